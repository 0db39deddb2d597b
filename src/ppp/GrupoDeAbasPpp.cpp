#include "ppp/GrupoDeAbasPpp.h"

#include "ppp/PecasPpp.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/Tela.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

GrupoDeAbasPpp::GrupoDeAbasPpp(const QString& nomeDaFaixa, QWidget* pai) : PaginaDeAba(pai)
{
    coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    abas = new Abas;
    abas->setObjectName(nomeDaFaixa);
    coluna->addWidget(abas, 1);
    connect(abas, &Abas::mudou, this, [this](const QString&) { trocouDeAba(); });
}

void GrupoDeAbasPpp::acrescentar(const QString& id, const QString& titulo, QWidget* pagina)
{
    pecasPpp::acrescentarAba(abas, id, titulo, pagina);
}

QWidget* GrupoDeAbasPpp::acrescentarAjuda(const QString& titulo, QString (*corpo)())
{
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA_SERVIDOR"), BotaoCyber::Neutra);
    ajuda->definirCompacto(true);
    connect(ajuda, &BotaoCyber::clicked, this, [this, titulo, corpo] { DialogoAjuda::mostrar(this, titulo, corpo()); });
    linha->addWidget(ajuda);
    coluna->insertLayout(0, linha);
    // Above the tabs on the screen: before them for Tab too. The row of tabs
    // opens this page's chain, so it goes in again after the button (a widget
    // taken in goes last in the chain, with what it holds).
    coluna->removeWidget(abas);
    abas->setParent(nullptr);
    abas->setParent(this);
    coluna->addWidget(abas, 1);
    return ajuda;
}

PaginaDeAba* GrupoDeAbasPpp::paginaDaFaixa() const
{
    return qobject_cast<PaginaDeAba*>(abas->paginaAtual());
}

void GrupoDeAbasPpp::aoEntrar()
{
    entrada = true;
    mostrada = paginaDaFaixa();
    if (mostrada)
        mostrada->aoEntrar();
}

void GrupoDeAbasPpp::aoSair()
{
    if (mostrada)
        mostrada->aoSair();
    mostrada = nullptr;
    entrada = false;
}

void GrupoDeAbasPpp::recarregar()
{
    if (PaginaDeAba* pagina = paginaDaFaixa())
        pagina->recarregar();
}

void GrupoDeAbasPpp::trocouDeAba()
{
    if (!entrada)
        return;
    if (mostrada) {
        mostrada->aoSair();
        Tela::soltarListasDe(mostrada, true);
    }
    mostrada = paginaDaFaixa();
    if (mostrada) {
        Tela::retomarListasDe(mostrada);
        mostrada->aoEntrar();
    }
}

} // namespace zuna
