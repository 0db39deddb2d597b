#include "ppp/TelaPpp.h"

#include "ppp/GrupoDeAbasPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"

#include <QVBoxLayout>

namespace zuna {

using dominio::ppp::Familia;

TelaPpp::TelaPpp(QWidget* pai) : Tela(QStringLiteral("ppp"), QStringLiteral("PPP"), pai)
{
    listasPppoe = new ListasDaFamiliaPpp(Familia::Pppoe, this);
    listasL2tp = new ListasDaFamiliaPpp(Familia::L2tp, this);
    montar();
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

    coluna->addWidget(pecasPpp::rotulo(
        QStringLiteral("Conexões discadas: o equipamento LIGANDO para um provedor, ou ATENDENDO quem liga para ele."),
        11, Rotulo::Fraco));

    status = linhaDeAviso();
    status->setObjectName(QStringLiteral("status"));
    coluna->addWidget(status);

    abas = new Abas;
    abas->setObjectName(QStringLiteral("abas"));
    pecasPpp::acrescentarAba(abas, QStringLiteral("pppoe"), QStringLiteral("PPPOE"), montarAbaPppoe());
    pecasPpp::acrescentarAba(abas, QStringLiteral("l2tp"), QStringLiteral("L2TP"), montarAbaL2tp());
    coluna->addWidget(abas, 1);

    painel->definirConteudo(conteudo);
    usarAbas(abas);
}

QWidget* TelaPpp::montarAbaPppoe()
{
    auto* grupo = new GrupoDeAbasPpp(QStringLiteral("abasPppoe"));
    abasPppoe = grupo->faixa();
    grupo->acrescentar(QStringLiteral("pppoe-client"), QStringLiteral("PPPoE Client"), montarAbaClientesPppoe());
    grupo->acrescentar(QStringLiteral("pppoe-server"), QStringLiteral("PPPoE Server"), montarServidorPppoe());
    return grupo;
}

QWidget* TelaPpp::montarAbaL2tp()
{
    auto* grupo = new GrupoDeAbasPpp(QStringLiteral("abasL2tp"));
    abasL2tp = grupo->faixa();
    grupo->acrescentar(QStringLiteral("l2tp-client"), QStringLiteral("L2TP Cliente"), montarAbaClientesL2tp());
    grupo->acrescentar(QStringLiteral("l2tp-server"), QStringLiteral("L2TP Server"), montarServidorL2tp());
    return grupo;
}

QWidget* TelaPpp::montarAbaClientesPppoe()
{
    abaClientesPppoe = new AbaPppClientesPppoe;
    tabelaPppoe = abaClientesPppoe->tabelaPppoe;
    botaoNovaPppoe = abaClientesPppoe->botaoNovaPppoe;
    return abaClientesPppoe;
}

QWidget* TelaPpp::montarAbaClientesL2tp()
{
    abaClientesL2tp = new AbaPppClientesL2tp;
    tabelaL2tp = abaClientesL2tp->tabelaL2tp;
    botaoNovaL2tp = abaClientesL2tp->botaoNovaL2tp;
    return abaClientesL2tp;
}

QWidget* TelaPpp::montarServidorPppoe()
{
    auto* grupo = new GrupoDeAbasPpp(QStringLiteral("abasServidorPppoe"));
    grupo->acrescentarAjuda(ajuda::tituloPppServidor(), &ajuda::corpoPppServidor)
        ->setObjectName(QStringLiteral("ajudaServidorPppoe"));
    abasServidorPppoe = grupo->faixa();
    grupo->acrescentar(QStringLiteral("psrv-servers"), QStringLiteral("Servidores"), montarAbaServidores());
    grupo->acrescentar(QStringLiteral("psrv-profiles"), QStringLiteral("Perfis"), montarAbaPerfis(Familia::Pppoe));
    grupo->acrescentar(QStringLiteral("psrv-secrets"), QStringLiteral("Usuários"), montarAbaUsuarios(Familia::Pppoe));
    grupo->acrescentar(QStringLiteral("psrv-pools"), QStringLiteral("Pool IP"), montarAbaPools(Familia::Pppoe));
    grupo->acrescentar(QStringLiteral("psrv-active"), QStringLiteral("Conexões"), montarAbaSessoes(Familia::Pppoe));
    return grupo;
}

QWidget* TelaPpp::montarAbaServidores()
{
    abaServidoresPppoe = new AbaPppServidoresPppoe(listasPppoe);
    return abaServidoresPppoe;
}

QWidget* TelaPpp::montarServidorL2tp()
{
    auto* grupo = new GrupoDeAbasPpp(QStringLiteral("abasServidorL2tp"));
    grupo->acrescentarAjuda(ajuda::tituloL2tpServidor(), &ajuda::corpoL2tpServidor);
    abasServidorL2tp = grupo->faixa();
    grupo->acrescentar(QStringLiteral("lsrv-config"), QStringLiteral("Configuração"), montarAbaConfigL2tp());
    grupo->acrescentar(QStringLiteral("lsrv-profiles"), QStringLiteral("Perfis"), montarAbaPerfis(Familia::L2tp));
    grupo->acrescentar(QStringLiteral("lsrv-secrets"), QStringLiteral("Usuários"), montarAbaUsuarios(Familia::L2tp));
    grupo->acrescentar(QStringLiteral("lsrv-pools"), QStringLiteral("Pool IP"), montarAbaPools(Familia::L2tp));
    grupo->acrescentar(QStringLiteral("lsrv-active"), QStringLiteral("Conexões"), montarAbaSessoes(Familia::L2tp));
    return grupo;
}

QWidget* TelaPpp::montarAbaConfigL2tp()
{
    abaServidorL2tp = new AbaPppServidorL2tp(listasL2tp);
    seloL2tp = abaServidorL2tp->seloL2tp;
    resumoL2tp = abaServidorL2tp->resumoL2tp;
    botaoServidorL2tp = abaServidorL2tp->botaoServidorL2tp;
    linhaDosServicosL2tp = abaServidorL2tp->linhaDosServicosL2tp;
    return abaServidorL2tp;
}

QWidget* TelaPpp::montarAbaPools(Familia familia)
{
    auto* pagina = new AbaPppPools(listasDaFamilia(familia));
    (familia == Familia::Pppoe ? poolsPppoe : poolsL2tp) = pagina;
    return pagina;
}

QWidget* TelaPpp::montarAbaPerfis(Familia familia)
{
    auto* pagina = new AbaPppPerfis(listasDaFamilia(familia));
    (familia == Familia::Pppoe ? perfisPppoe : perfisL2tp) = pagina;
    return pagina;
}

QWidget* TelaPpp::montarAbaUsuarios(Familia familia)
{
    auto* pagina = new AbaPppUsuarios(listasDaFamilia(familia));
    (familia == Familia::Pppoe ? usuariosPppoe : usuariosL2tp) = pagina;
    return pagina;
}

QWidget* TelaPpp::montarAbaSessoes(Familia familia)
{
    auto* pagina = new AbaPppSessoes(listasDaFamilia(familia));
    if (familia == Familia::Pppoe) {
        sessoesPppoe = pagina;
    } else {
        sessoesL2tp = pagina;
        avisoChecagemL2tp = pagina->avisoChecagemL2tp;
        linhaTuneisPresos = pagina->linhaTuneisPresos;
        avisoTuneisPresos = pagina->avisoTuneisPresos;
        botaoLiberar = pagina->botaoLiberar;
        avisoIpsecSemResposta = pagina->avisoIpsecSemResposta;
    }
    return pagina;
}

void TelaPpp::aoEntrar()
{
    limparAviso();
    Tela::aoEntrar();
}

QString TelaPpp::chaveVisivel() const
{
    const QString topo = abas->abaAtual();
    if (topo == QLatin1String("pppoe")) {
        if (abasPppoe->abaAtual() == QLatin1String("pppoe-client"))
            return abasPppoe->abaAtual();
        return abasServidorPppoe->abaAtual();
    }
    if (topo == QLatin1String("l2tp")) {
        if (abasL2tp->abaAtual() == QLatin1String("l2tp-client"))
            return abasL2tp->abaAtual();
        return abasServidorL2tp->abaAtual();
    }
    return {};
}

void TelaPpp::recarregarPools(Familia f)
{
    listasDaFamilia(f)->lerPools(this, [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); });
}

void TelaPpp::recarregarPerfis(Familia f)
{
    listasDaFamilia(f)->lerPerfis(this, [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); });
}

void TelaPpp::recarregarUsuarios(Familia f)
{
    listasDaFamilia(f)->lerUsuarios(this, [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); });
}

} // namespace zuna
