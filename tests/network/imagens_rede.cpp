// Pictures of the network screens in the three themes, for a person to look at:
//
//   imagens_rede <pasta>
//
// Starts the simulated appliance in-process (with a few long and
// markup-looking names added to its network), shows each screen on the window
// background with the global style sheet, and writes <tela>-<tema>.png files,
// dialogs included, into <pasta>.
#include "apoio/SessaoDeTeste.h"

#include "network/AbaPlacas.h"
#include "network/AbaVlans.h"
#include "network/AbaVxlans.h"
#include "network/TelaInterfaces.h"
#include "network/TelaRotas.h"
#include "shell/Abas.h"
#include "shell/Dialogo.h"
#include "shell/FundoCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString pasta;
QString tema;

void fotografar(QWidget* w, const QString& nome)
{
    w->grab().save(QStringLiteral("%1/%2-%3.png").arg(pasta, nome, tema));
}

// The next dialog is photographed and left unanswered (cancelled).
void fotografarProximoDialogo(const QString& nome)
{
    zuna::Dialogo::definirGanchoDeTeste([nome](QDialog* d) {
        QTest::qWait(300);
        fotografar(d, nome);
    });
}

QJsonObject modeloDasFotos()
{
    QJsonObject m = zuna::sim::rede::estadoInicial();
    QJsonArray placas = m.value(QLatin1String("placas")).toArray();
    placas.append(QJsonObject{{"nome", "<b>vlan</b>11"}, {"tipo", "vlan"}, {"status", "active"}, {"ativa", true},
                              {"mac", "00:1b:21:3a:4f:10"}, {"mtu", 1500}, {"parent", "em1"}, {"vlan_id", 11},
                              {"rx_bytes", 123456789012.0}, {"tx_bytes", 98765},
                              {"enderecos", QJsonArray{QJsonObject{{"ip", "10.10.10.1"},
                                                                   {"mascara", "255.255.255.0"},
                                                                   {"primario", true}}}}});
    m.insert(QLatin1String("placas"), placas);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);

    zuna::teste::ChavesDeTeste chavesDoTeste;
    zuna::teste::EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"));
    if (!eq.iniciar() || !zuna::teste::entrarNaSessao(eq, QStringLiteral("admin"))) {
        qCritical("não conectou: %s", qPrintable(eq.erro()));
        return 1;
    }
    eq.definirEstado(QStringLiteral("interface"), modeloDasFotos());

    zuna::FundoCyber fundo;
    fundo.resize(1180, 720);
    auto* layout = new QVBoxLayout(&fundo);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* interfaces = new zuna::TelaInterfaces(&fundo);
    layout->addWidget(interfaces);
    fundo.show();

    for (const QString& nome : {QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")}) {
        tema = nome;
        zuna::Tema* t = zuna::Tema::instancia();
        t->definirVariante(zuna::Tema::varianteDoNome(nome));
        app.setStyleSheet(t->folhaDeEstilo());

        auto* abas = interfaces->findChild<zuna::Abas*>();
        abas->mostrar(QStringLiteral("placas"));
        interfaces->aoEntrar();
        QTest::qWait(1200);
        fotografar(&fundo, QStringLiteral("interfaces-placas"));

        auto* tabela = interfaces->findChild<zuna::TabelaCyber*>(QStringLiteral("tabelaPlacas"));
        const auto chave = [&](int linha) { tabela->acionar(linha, QStringLiteral("caixa")); };
        fotografarProximoDialogo(QStringLiteral("interfaces-desligar-conexao"));
        chave(1);
        QTest::qWait(600);
        fotografarProximoDialogo(QStringLiteral("interfaces-ligar"));
        chave(4);
        QTest::qWait(600);
        const auto placaChamada = [&](const QString& n) {
            for (const auto& p : interfaces->placasMostradas()) {
                if (p.nome == n)
                    return p;
            }
            return zuna::dominio::interfaces::Placa{};
        };
        fotografarProximoDialogo(QStringLiteral("interfaces-detalhes"));
        interfaces->abrirDetalhes(placaChamada(QStringLiteral("em1")));
        QTest::qWait(600);
        fotografarProximoDialogo(QStringLiteral("interfaces-configurar-conexao"));
        interfaces->abrirConfiguracao(placaChamada(QStringLiteral("em0")));
        QTest::qWait(600);
        fotografarProximoDialogo(QStringLiteral("interfaces-configurar-vlan"));
        interfaces->abrirConfiguracao(placaChamada(QStringLiteral("vlan10")));
        QTest::qWait(600);
        zuna::Dialogo::definirGanchoDeTeste({});

        abas->mostrar(QStringLiteral("vlans"));
        QTest::qWait(1200);
        fotografar(&fundo, QStringLiteral("interfaces-vlans"));
        auto* abaVlans = interfaces->findChild<zuna::AbaVlans*>();
        fotografarProximoDialogo(QStringLiteral("interfaces-nova-vlan"));
        abaVlans->abrirNovaVlan();
        fotografarProximoDialogo(QStringLiteral("interfaces-remover-vlan"));
        abaVlans->confirmarRemoverVlan(abaVlans->vlansMostradas().first());
        zuna::Dialogo::definirGanchoDeTeste({});

        abas->mostrar(QStringLiteral("vxlans"));
        QTest::qWait(1200);
        fotografar(&fundo, QStringLiteral("interfaces-vxlans"));
        auto* abaVxlans = interfaces->findChild<zuna::AbaVxlans*>();
        fotografarProximoDialogo(QStringLiteral("interfaces-novo-tunel"));
        abaVxlans->abrirNovaVxlan();
        fotografarProximoDialogo(QStringLiteral("interfaces-renomear-tunel"));
        abaVxlans->renomearVxlan(abaVxlans->vxlansMostradas().first());
        fotografarProximoDialogo(QStringLiteral("interfaces-remover-tunel"));
        abaVxlans->confirmarRemoverVxlan(abaVxlans->vxlansMostradas().first());
        zuna::Dialogo::definirGanchoDeTeste({});
    }
    // The routes screen, on its own background.
    zuna::FundoCyber fundoRotas;
    fundoRotas.resize(1180, 720);
    auto* layoutRotas = new QVBoxLayout(&fundoRotas);
    layoutRotas->setContentsMargins(16, 16, 16, 16);
    auto* rotas = new zuna::TelaRotas(&fundoRotas);
    layoutRotas->addWidget(rotas);
    fundo.hide();
    fundoRotas.show();
    for (const QString& nome : {QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")}) {
        tema = nome;
        zuna::Tema* t = zuna::Tema::instancia();
        t->definirVariante(zuna::Tema::varianteDoNome(nome));
        app.setStyleSheet(t->folhaDeEstilo());
        rotas->aoEntrar();
        QTest::qWait(1200);
        fotografar(&fundoRotas, QStringLiteral("rotas"));
        zuna::dominio::rotas::Rota r;
        r.destino = QStringLiteral("10.60.0.0/16");
        r.netif = QStringLiteral("em7");
        r.fib = 2;
        fotografarProximoDialogo(QStringLiteral("rotas-editar"));
        rotas->abrirRota(r, false);
        r.destino = QStringLiteral("default");
        r.gateway = QStringLiteral("192.168.10.254");
        fotografarProximoDialogo(QStringLiteral("rotas-remover-default"));
        rotas->confirmarRemocao(r);
        zuna::Dialogo::definirGanchoDeTeste({});
    }
    zuna::Sessao::instancia()->encerrar();
    return 0;
}
