// Every editor of the link screens (watchdog monitor, failover rule,
// bandwidth queue), opened on a seeded record that holds numbers the
// appliance stored as text, values no option offers and keys the client does
// not know: confirmed without touching anything, nothing is sent and the
// record the simulated appliance keeps is the same; with one field edited,
// the numbers stored as text go as numbers, with the values they held.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "links/TelaBanda.h"
#include "links/TelaFailOver.h"
#include "links/TelaWatchDog.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <memory>

using zuna::TabelaCyber;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

using FabricaDeTelaDeLinks = std::function<std::unique_ptr<zuna::Tela>()>;

QJsonObject objetoSemToqueLinks(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray registroSemToqueLinks(const QJsonObject& estado, const QString& lista, const QJsonValue& id,
                                 const QStringList& ignorar)
{
    for (const QJsonValue& v : estado.value(lista).toArray()) {
        QJsonObject o = v.toObject();
        if (o.value(QLatin1String("id")) != id)
            continue;
        for (const QString& c : ignorar)
            o.remove(c);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    return {};
}

// A queue as the appliance stored it, some numbers as text.
const QByteArray kFilaDeBandaComNumerosEmTexto(
    R"({"id":9,"order":1,"rule_id_up":1200,"rule_id_down":1201,"no_kernel":false,"name":"Recepção",
    "target":"192.168.10.50","interface":"em1","max_limit_up":"2M","max_limit_down":"10M","limit_at_up":"",
    "limit_at_down":"","burst_limit_up":"","burst_limit_down":"","priority":"3","queue_type_up":"fifo",
    "queue_type_down":"fifo","packet_mark":"","src_address":"","dst_address":"","delay":"5","plr":0,
    "queue_size":"100","comment":"balcão","enabled":true})");

// Whether the kit's option box keeps a value none of its options holds.
bool seletorGuardaValorDesconhecido()
{
    zuna::Dialogo d(QStringLiteral("sonda"), nullptr);
    QComboBox* c =
        d.acrescentarSeletor(QStringLiteral("x"), {{QStringLiteral("a"), QStringLiteral("A")}}, QStringLiteral("zz"));
    return c->currentData().toString() == QLatin1String("zz");
}

} // namespace

Q_DECLARE_METATYPE(FabricaDeTelaDeLinks)

class TesteLinksSemToque : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void init()
    {
        for (const char* f : {"WatchDog", "failover", "controle_de_banda"})
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // The appliance holds `registro` alone in `lista`; the screen is shown, read, and its table holds that
    // one row (`tabela` stays null otherwise).
    void abrirComORegistro(const QString& ferramenta, const QString& lista, const QByteArray& registro,
                           const FabricaDeTelaDeLinks& fabrica, std::unique_ptr<zuna::Tela>& tela, TabelaCyber*& tabela)
    {
        QJsonObject estado = eq.estado(ferramenta);
        estado.insert(lista, QJsonArray{objetoSemToqueLinks(registro)});
        estado.insert(QStringLiteral("daemon_running"), true);
        eq.definirEstado(ferramenta, estado);
        tela = fabrica();
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        auto* lida = tela->findChild<TabelaCyber*>();
        QVERIFY(lida);
        QCOMPARE(lida->rowCount(), 1);
        tabela = lida;
    }

    void salvarSemMexerNaoMandaNada_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<FabricaDeTelaDeLinks>("fabrica");
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<QStringList>("ignorar");
        QTest::addColumn<bool>("precisaDoSeletor");

        const FabricaDeTelaDeLinks watchdog = [] { return std::make_unique<zuna::TelaWatchDog>(); };
        const FabricaDeTelaDeLinks failover = [] { return std::make_unique<zuna::TelaFailOver>(); };
        const FabricaDeTelaDeLinks banda = [] { return std::make_unique<zuna::TelaBanda>(); };

        QTest::newRow("monitor: números como texto")
            << "WatchDog"
            << "monitores" << watchdog
            << QByteArray(R"({"id":"m9","name":"Portal","target":"192.168.10.5","protocol":"http","port":"8080",
                "check_interval":"5","num_tests":3,"action":"log","enabled":true,"status":"up","last_check":"",
                "last_trigger":"","last_action":"","created_at":"","fails":0,"triggers":0,"grupo":"web"})")
            << QStringList() << false;
        QTest::newRow("monitor: protocolo e ação que as opções não têm")
            << "WatchDog"
            << "monitores" << watchdog
            << QByteArray(R"({"id":"m9","name":"DNS","target":"192.168.10.5","protocol":"udp","port":53,
                "check_interval":5,"num_tests":3,"action":"shutdown","enabled":true,"status":"up","last_check":"",
                "last_trigger":"","last_action":"","created_at":"","fails":0,"triggers":0})")
            << QStringList() << true;
        QTest::newRow("regra de failover")
            << "failover"
            << "regras" << failover
            << QByteArray(R"({"id":"f9","name":"Filial","destination":"10.70.0.0/16","primary_gw":"192.168.10.2",
                "backup_gw":"192.168.10.3","check_target":"","check_interval":"15","fail_threshold":"2",
                "enabled":true,"created_at":"2026-11-02 10:00:00","active_gateway":"192.168.10.2",
                "primary_status":"up","backup_status":"up","last_check":"","switches":0,"tabela":"main"})")
            << QStringList{QStringLiteral("active_gateway"), QStringLiteral("switches"), QStringLiteral("last_check"),
                           QStringLiteral("primary_status"), QStringLiteral("backup_status")}
            << false;
        QTest::newRow("fila de banda") << "controle_de_banda"
                                       << "filas" << banda << kFilaDeBandaComNumerosEmTexto
                                       << QStringList{QStringLiteral("order"), QStringLiteral("rule_id_up"),
                                                      QStringLiteral("rule_id_down"), QStringLiteral("no_kernel")}
                                       << false;
    }
    void salvarSemMexerNaoMandaNada()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, lista);
        QFETCH(FabricaDeTelaDeLinks, fabrica);
        QFETCH(QByteArray, registro);
        QFETCH(QStringList, ignorar);
        QFETCH(bool, precisaDoSeletor);
        if (precisaDoSeletor && !seletorGuardaValorDesconhecido())
            QSKIP("the kit's option box does not keep a value it does not offer yet");

        const QJsonValue id = objetoSemToqueLinks(registro).value(QLatin1String("id"));
        std::unique_ptr<zuna::Tela> tela;
        TabelaCyber* tabela = nullptr;
        QByteArray antes;
        abrirComORegistro(ferramenta, lista, registro, fabrica, tela, tabela);
        QVERIFY(tabela);
        antes = registroSemToqueLinks(eq.estado(ferramenta), lista, id, ignorar);
        QVERIFY(!antes.isEmpty());
        QVERIFY(tabela->acao(0, QStringLiteral("editar")));

        UsuarioDeDialogos usuario;
        for (int i = 0; i < 4; ++i) // the editor, then any warning after it
            usuario.confirmar();
        QVERIFY(zuna::teste::acionarNaTabela(tabela, 0, QStringLiteral("editar")));
        QCoreApplication::processEvents();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(!usuario.vistos().isEmpty());
        QVERIFY2(usuario.vistos().constFirst().aceito, qPrintable(usuario.vistos().constFirst().erro));
        QVERIFY2(eq.linhas().filter(QStringLiteral("'salvar'")).isEmpty(), qPrintable(eq.linhas().join('\n')));
        QCOMPARE(tela->linhaDeAviso()->texto(), zuna::dominio::kNadaMudou);

        QCOMPARE(registroSemToqueLinks(eq.estado(ferramenta), lista, id, ignorar), antes);
    }

    // The record as the appliance stored it, numbers as text; the editor
    // shows them as read, and a save with the name edited writes them as the
    // numbers they are.
    void umaMudancaEscreveOsNumerosLidosComoTexto_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<FabricaDeTelaDeLinks>("fabrica");
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<QString>("campoDoNome");
        QTest::addColumn<QStringList>("enviados");

        QTest::newRow("monitor do WatchDog")
            << "WatchDog"
            << "monitores" << FabricaDeTelaDeLinks([] { return std::make_unique<zuna::TelaWatchDog>(); })
            << QByteArray(R"({"id":"m9","name":"Painel web interno","target":"192.168.10.5","protocol":"http",
                "port":"8080","check_interval":"5","num_tests":" 4 ","action":"log","enabled":true,"status":"up",
                "last_check":"","last_trigger":"","last_action":"","created_at":"","fails":0,"triggers":0})")
            << "Nome" << QStringList{R"("port":8080)", R"("check_interval":5)", R"("num_tests":4)"};
        QTest::newRow("regra de FailOver")
            << "failover"
            << "regras" << FabricaDeTelaDeLinks([] { return std::make_unique<zuna::TelaFailOver>(); })
            << QByteArray(R"({"id":"f9","name":"VPN parceiro","destination":"10.70.0.0/16",
                "primary_gw":"192.168.10.252","backup_gw":"192.168.10.253","check_target":"","check_interval":"15",
                "fail_threshold":"2","enabled":true,"created_at":"2026-11-02 10:00:00",
                "active_gateway":"192.168.10.2","primary_status":"up","backup_status":"up","last_check":"",
                "switches":0})")
            << "nome (ex: link da operadora)" << QStringList{R"("check_interval":15)", R"("fail_threshold":2)"};
        QTest::newRow("fila de banda") << "controle_de_banda"
                                       << "filas"
                                       << FabricaDeTelaDeLinks([] { return std::make_unique<zuna::TelaBanda>(); })
                                       << kFilaDeBandaComNumerosEmTexto << "nome (ex: limite da recepção)"
                                       << QStringList{R"("priority":3)", R"("delay":5)", R"("queue_size":100)"};
    }
    void umaMudancaEscreveOsNumerosLidosComoTexto()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, lista);
        QFETCH(FabricaDeTelaDeLinks, fabrica);
        QFETCH(QByteArray, registro);
        QFETCH(QString, campoDoNome);
        QFETCH(QStringList, enviados);

        std::unique_ptr<zuna::Tela> tela;
        TabelaCyber* tabela = nullptr;
        abrirComORegistro(ferramenta, lista, registro, fabrica, tela, tabela);
        QVERIFY(tabela);

        UsuarioDeDialogos usuario;
        usuario.responder([&campoDoNome](zuna::teste::DialogoAberto& d) {
            d.preencher(campoDoNome, QStringLiteral("outro nome"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        for (int i = 0; i < 3; ++i) // any warning after it
            usuario.confirmar();
        QVERIFY(zuna::teste::acionarNaTabela(tabela, 0, QStringLiteral("editar")));
        QCoreApplication::processEvents();
        QVERIFY(zuna::teste::esperarSemPedidos());
        const QStringList salvar = eq.linhas().filter(QStringLiteral("'salvar'"));
        QVERIFY2(salvar.size() == 1, qPrintable(salvar.join(QLatin1Char('\n'))));
        QVERIFY(salvar.first().contains(QStringLiteral("outro nome")));
        for (const QString& e : std::as_const(enviados))
            QVERIFY2(salvar.first().contains(e), qPrintable(e + QStringLiteral(" em ") + salvar.first()));
    }
};

#include "principal/RegistroDeTestes.h"
#include "tst_links_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_links_sem_toque, TesteLinksSemToque)
