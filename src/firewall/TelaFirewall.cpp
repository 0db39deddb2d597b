#include "firewall/TelaFirewall.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "network/Interfaces.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zuna {

TelaFirewall::TelaFirewall(QWidget* pai) : Tela(QStringLiteral("firewall"), QStringLiteral("FireWall"), pai)
{
    montar();
}

void TelaFirewall::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("FIREWALL"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    linhaDeMensagem = new LinhaDeAviso(conteudo);
    coluna->addWidget(linhaDeMensagem);

    abas = new Abas(conteudo);
    abaFiltros = new AbaFiltros(this);
    abaNat = new AbaNat(this);
    abaMangle = new AbaMangle(this);
    abaListas = new AbaListas(this);
    abas->acrescentar(QStringLiteral("filtros"), QStringLiteral("Filtros"), abaFiltros);
    abas->acrescentar(QStringLiteral("nat"), QStringLiteral("NAT"), abaNat);
    abas->acrescentar(QStringLiteral("mangle"), QStringLiteral("Mangle"), abaMangle);
    abas->acrescentar(QStringLiteral("listas"), QStringLiteral("Listas"), abaListas);
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);

    connect(abas, &Abas::mudou, this, &TelaFirewall::aoMudarDeAba);
}

AbaDoFirewall* TelaFirewall::abaAtual() const
{
    const QString id = abas->abaAtual();
    if (id == QLatin1String("filtros"))
        return abaFiltros;
    if (id == QLatin1String("nat"))
        return abaNat;
    if (id == QLatin1String("mangle"))
        return abaMangle;
    if (id == QLatin1String("listas"))
        return abaListas;
    return nullptr;
}

void TelaFirewall::aoMudarDeAba(const QString&)
{
    if (abaMostrada)
        abaMostrada->aoSair();
    abaMostrada = abaAtual();
    if (abaMostrada)
        abaMostrada->aoEntrar();
    recarregar();
}

void TelaFirewall::aoEntrar()
{
    linhaDeMensagem->limpar();
    abaMostrada = abaAtual();
    if (abaMostrada)
        abaMostrada->aoEntrar();
    if (modoVitrine)
        return;
    pedirAsPlacas();
    recarregar();
}

void TelaFirewall::aoSair()
{
    if (abaMostrada)
        abaMostrada->aoSair();
}

void TelaFirewall::ativarModoVitrine()
{
    modoVitrine = true;
    for (PainelCyber* p : findChildren<PainelCyber*>())
        p->definirAnimado(false);
}

void TelaFirewall::pedirAsPlacas()
{
    QPointer<TelaFirewall> viva(this);
    dominio::interfaces::pedirPlacas(
        this, [this, viva](bool ok, const QList<dominio::interfaces::Placa>& lista, const QString&) {
            if (!viva || !ok)
                return;
            nomesDasPlacas.clear();
            for (const dominio::interfaces::Placa& p : lista)
                nomesDasPlacas.append(p.nome);
        });
}

void TelaFirewall::recarregar()
{
    if (modoVitrine)
        return;
    if (nomesDasPlacas.isEmpty())
        pedirAsPlacas();
    if (AbaDoFirewall* aba = abaAtual())
        aba->recarregar();
}

bool TelaFirewall::podeAlterar()
{
    return Sessao::instancia()->podeAlterar();
}

QString TelaFirewall::enderecoDaSessao()
{
    return Sessao::instancia()->equipamento();
}

int TelaFirewall::portaDaSessao()
{
    return Sessao::instancia()->porta();
}

bool TelaFirewall::recusarSomenteLeitura()
{
    if (podeAlterar())
        return false;
    linhaDeMensagem->mostrar(dominio::kSomenteLeitura, Rotulo::Perigo);
    return true;
}

void TelaFirewall::mostrarResultado(bool ok, const QString& mensagem, const QString& erro)
{
    if (ok)
        linhaDeMensagem->mostrar(mensagem, Rotulo::Ok);
    else
        linhaDeMensagem->mostrar(erro, Rotulo::Perigo);
}

void TelaFirewall::mostrarErro(const QString& erro)
{
    linhaDeMensagem->mostrar(erro, Rotulo::Perigo);
}

bool TelaFirewall::confirmarZerarContadores()
{
    if (recusarSomenteLeitura())
        return false;
    QPointer<TelaFirewall> viva(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Zerar a contagem de pacotes?"), this);
    d->acrescentarTexto(QStringLiteral("A contagem volta a zero e começa a medir a partir de agora."), Rotulo::Texto);
    d->acrescentarTexto(QStringLiteral("As regras não são tocadas — só a contagem."), Rotulo::Fraco);
    d->definirBotoes(QStringLiteral("Zerar"), BotaoCyber::Neutra, QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    if (!viva || !d)
        return false;
    delete d.data();
    return resultado == QDialog::Accepted;
}

} // namespace zuna
