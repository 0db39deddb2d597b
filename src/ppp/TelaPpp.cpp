#include "ppp/TelaPpp.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "ppp/ServidorL2tp.h"
#include "ppp/ServidoresPppoe.h"
#include "shell/Abas.h"
#include "shell/PainelCyber.h"

#include <QHBoxLayout>
#include <QSizePolicy>
#include <QVBoxLayout>

namespace zuna {

using dominio::ppp::Familia;

namespace {

// Longer descriptive labels wrap; shorter ones stay on one line.
constexpr int kRotuloDeUmaLinha = 48;

} // namespace

TelaPpp::TelaPpp(QWidget* pai) : Tela(QStringLiteral("ppp"), QStringLiteral("PPP"), pai)
{
    montar();
}

bool TelaPpp::podeAlterar()
{
    return !Sessao::instancia()->somenteLeitura();
}

bool TelaPpp::recusarSomenteLeitura()
{
    if (podeAlterar())
        return false;
    mostrarStatus(dominio::kSomenteLeitura, Rotulo::Perigo);
    return true;
}

dominio::ppp::AoConcluir TelaPpp::aoConcluirAlteracao()
{
    return [this](bool ok, const QString& mensagem, const QString& erro) {
        mostrarStatus(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
        recarregar();
    };
}

Rotulo* TelaPpp::rotuloDaTela(const QString& texto, int tamanho, Rotulo::Cor cor)
{
    auto* r = new Rotulo(texto, tamanho, cor);
    if (texto.size() > kRotuloDeUmaLinha)
        r->definirQuebraDeLinha(true);
    return r;
}

void TelaPpp::acrescentarAba(Abas* abas, const QString& id, const QString& titulo, QWidget* pagina)
{
    pagina->setObjectName(id);
    abas->acrescentar(id, titulo, pagina);
}

void TelaPpp::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto* painel = new PainelCyber(QStringLiteral("PPP"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    coluna->addWidget(rotuloDaTela(
        QStringLiteral("Conexões discadas: o equipamento LIGANDO para um provedor, ou ATENDENDO quem liga para ele."),
        11, Rotulo::Fraco));

    status = new Rotulo(QString(), 12, Rotulo::Perigo);
    status->setObjectName(QStringLiteral("status"));
    status->definirNegrito(true);
    status->definirQuebraDeLinha(true);
    status->hide();
    coluna->addWidget(status);

    abas = new Abas;
    abas->setObjectName(QStringLiteral("abas"));
    acrescentarAba(abas, QStringLiteral("pppoe"), QStringLiteral("PPPOE"), montarAbaPppoe());
    acrescentarAba(abas, QStringLiteral("l2tp"), QStringLiteral("L2TP"), montarAbaL2tp());
    coluna->addWidget(abas, 1);

    painel->definirConteudo(conteudo);

    connect(abas, &Abas::mudou, this, [this](const QString&) { recarregar(); });
}

QWidget* TelaPpp::montarAbaPppoe()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    abasPppoe = new Abas;
    abasPppoe->setObjectName(QStringLiteral("abasPppoe"));
    acrescentarAba(abasPppoe, QStringLiteral("pppoe-client"), QStringLiteral("PPPoE Client"), montarAbaClientesPppoe());
    acrescentarAba(abasPppoe, QStringLiteral("pppoe-server"), QStringLiteral("PPPoE Server"), montarServidorPppoe());
    coluna->addWidget(abasPppoe, 1);
    connect(abasPppoe, &Abas::mudou, this, [this](const QString&) { recarregar(); });
    return pagina;
}

QWidget* TelaPpp::montarAbaL2tp()
{
    auto* pagina = new QWidget;
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    abasL2tp = new Abas;
    abasL2tp->setObjectName(QStringLiteral("abasL2tp"));
    acrescentarAba(abasL2tp, QStringLiteral("l2tp-client"), QStringLiteral("L2TP Cliente"), montarAbaClientesL2tp());
    acrescentarAba(abasL2tp, QStringLiteral("l2tp-server"), QStringLiteral("L2TP Server"), montarServidorL2tp());
    coluna->addWidget(abasL2tp, 1);
    connect(abasL2tp, &Abas::mudou, this, [this](const QString&) { recarregar(); });
    return pagina;
}

void TelaPpp::aoEntrar()
{
    mostrarStatus(QString(), Rotulo::Ok);
    recarregar();
}

void TelaPpp::aoSair()
{
    esquecerSegredoDigitadoL2tp();
}

void TelaPpp::mostrarStatus(const QString& texto, int tom)
{
    status->definirTexto(texto);
    status->definirCor(static_cast<Rotulo::Cor>(tom));
    status->setVisible(!texto.isEmpty());
}

QWidget* TelaPpp::celulaDeWidgets(const QList<QWidget*>& widgets)
{
    auto* celula = new QWidget;
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(3);
    for (QWidget* w : widgets) {
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(w);
    }
    linha->addStretch(1);
    return celula;
}

QString TelaPpp::chaveVisivel() const
{
    const QString topo = abas->abaAtual();
    if (topo == QLatin1String("pppoe")) {
        if (abasPppoe->abaAtual() == QLatin1String("pppoe-client"))
            return abasPppoe->abaAtual();
        return abasServidorPppoe ? abasServidorPppoe->abaAtual() : QString();
    }
    if (topo == QLatin1String("l2tp")) {
        if (abasL2tp->abaAtual() == QLatin1String("l2tp-client"))
            return abasL2tp->abaAtual();
        return abasServidorL2tp ? abasServidorL2tp->abaAtual() : QString();
    }
    return {};
}

void TelaPpp::recarregar()
{
    namespace ppp = dominio::ppp;
    const QString chave = chaveVisivel();
    const auto erroNoStatus = [this](const QString& erro) { mostrarStatus(erro, Rotulo::Perigo); };

    if (chave == QLatin1String("pppoe-client")) {
        dominio::interfaces::pedirPlacas(
            this, [this](bool ok, const QList<dominio::interfaces::Placa>& lidas, const QString&) {
                if (ok)
                    placas = lidas;
            });
        ppp::pedirClientesPppoe(
            this, [this, erroNoStatus](bool ok, const QList<ppp::ClientePppoe>& lista, const QString& erro) {
                if (ok)
                    aplicarClientesPppoe(lista);
                else
                    erroNoStatus(erro);
            });
    } else if (chave == QLatin1String("l2tp-client")) {
        ppp::pedirClientesL2tp(
            this, [this, erroNoStatus](bool ok, const QList<ppp::ClienteL2tp>& lista, const QString& erro) {
                if (ok)
                    aplicarClientesL2tp(lista);
                else
                    erroNoStatus(erro);
            });
    } else if (chave == QLatin1String("lsrv-config")) {
        ppp::pedirEstadoL2tp(
            this, [this, erroNoStatus](bool ok, const ppp::EstadoDoServidorL2tp& estado, const QString& erro) {
                if (ok)
                    mostrarEstadoL2tp(estado);
                else
                    erroNoStatus(erro);
            });
        recarregarPerfis(Familia::L2tp);
        ppp::pedirServidorL2tp(this,
                               [this, erroNoStatus](bool ok, const ppp::ServidorL2tp& config, const QString& erro) {
                                   if (ok)
                                       mostrarConfigL2tp(config);
                                   else
                                       erroNoStatus(erro);
                               });
    } else if (chave == QLatin1String("psrv-servers")) {
        recarregarPerfis(Familia::Pppoe);
        ppp::pedirServidoresPppoe(
            this, [this, erroNoStatus](bool ok, const QList<ppp::ServidorPppoe>& lista, const QString& erro) {
                if (ok)
                    aplicarServidoresPppoe(lista);
                else
                    erroNoStatus(erro);
            });
    } else if (chave == QLatin1String("psrv-profiles") || chave == QLatin1String("lsrv-profiles")) {
        const Familia f = chave.startsWith(QLatin1String("psrv-")) ? Familia::Pppoe : Familia::L2tp;
        recarregarPools(f);
        recarregarPerfis(f);
    } else if (chave == QLatin1String("psrv-secrets") || chave == QLatin1String("lsrv-secrets")) {
        const Familia f = chave.startsWith(QLatin1String("psrv-")) ? Familia::Pppoe : Familia::L2tp;
        recarregarPerfis(f);
        recarregarUsuarios(f);
    } else if (chave == QLatin1String("psrv-pools") || chave == QLatin1String("lsrv-pools")) {
        recarregarPools(chave.startsWith(QLatin1String("psrv-")) ? Familia::Pppoe : Familia::L2tp);
    } else if (chave == QLatin1String("psrv-active")) {
        // The servers, then (chained) the sessions of the first server's card.
        recarregarConexoesPppoe();
    } else if (chave == QLatin1String("lsrv-active")) {
        ppp::pedirSessoesL2tp(this,
                              [this](bool ok, const QList<ppp::SessaoAtiva>& sessoes,
                                     const ppp::DiagnosticoL2tp& diagnostico, const QString& erro) {
                                  if (ok) {
                                      aplicarSessoes(Familia::L2tp, sessoes);
                                      mostrarDiagnosticoL2tp(diagnostico);
                                  } else {
                                      mostrarErroDeSessoes(Familia::L2tp, erro);
                                  }
                              });
    }
}

} // namespace zuna
