// The card list: its reader as one table over a fixture reply, the test of
// the own connection, and what the simulated appliance receives and answers.
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "network/Interfaces.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarInterface(); // the simulated tool, to put back after a stand-in
}

namespace ifs = zuna::dominio::interfaces;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

namespace {

const char* const kResposta = R"json({"interfaces": [
  {"nome": "em0", "tipo": "ethernet", "status": "active", "ip_primario": "10.0.0.1", "ip_cidr": "10.0.0.1/24",
   "mac": "00:11:22:33:44:55", "flags": "UP", "descricao": "LAN", "parent": "", "ativa": true, "cidr": 24,
   "qtd_ips": 2, "mtu": 1500, "vlan_id": 0, "rx_bytes": 1.9e3, "tx_bytes": 12, "rx_packets": 7.9,
   "tx_packets": -3.7},
  {"tipo": "ethernet", "ativa": true},
  {"nome": "", "ativa": true},
  {"nome": 5, "ativa": true},
  "nem-objeto",
  {"nome": "vlan10", "tipo": 7, "status": null, "ip_primario": 10, "ativa": 1, "cidr": "24", "qtd_ips": 2.5,
   "mtu": "1500", "vlan_id": 10, "parent": "em0", "rx_bytes": "100", "tx_bytes": 1e30},
  {"nome": "lo0", "tipo": "loopback", "ativa": false, "mtu": 3000000000}
]})json";

QList<ifs::Placa> lidas()
{
    QList<ifs::Placa> placas;
    ifs::lerPlacas(QJsonDocument::fromJson(kResposta).object(), placas);
    return placas;
}

} // namespace

class TestePlacas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    Leitura<QList<ifs::Placa>> lerDoEquipamento()
    {
        return esperarLeitura<QList<ifs::Placa>>([this](auto cb) { ifs::pedirPlacas(&contexto, cb); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.limparComandos();
        eq.limparFalhas();
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
    }

    void leitura_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");
        // The order of the array is kept and nameless elements are skipped.
        QTest::newRow("primeira") << 0 << "nome" << QVariant(QStringLiteral("em0"));
        QTest::newRow("segunda") << 1 << "nome" << QVariant(QStringLiteral("vlan10"));
        QTest::newRow("terceira") << 2 << "nome" << QVariant(QStringLiteral("lo0"));
        QTest::newRow("ip_cidr") << 0 << "ipCidr" << QVariant(QStringLiteral("10.0.0.1/24"));
        QTest::newRow("rx 1.9e3") << 0 << "rxBytes" << QVariant(qint64(1900));
        QTest::newRow("pacotes truncados") << 0 << "rxPackets" << QVariant(qint64(7));
        QTest::newRow("negativo truncado") << 0 << "txPackets" << QVariant(qint64(-3));
        QTest::newRow("ativa true") << 0 << "ativa" << QVariant(true);
        QTest::newRow("ativa 1 é verdade") << 1 << "ativa" << QVariant(true);
        // An MTU stored as text is shown: the card's dialog keeps it instead of asking for it again.
        QTest::newRow("mtu em texto") << 1 << "mtu" << QVariant(1500);
        QTest::newRow("qtd_ips 2.5") << 1 << "qtdIps" << QVariant(0);
        QTest::newRow("cidr em texto") << 1 << "cidr" << QVariant(0);
        QTest::newRow("tipo numero") << 1 << "tipo" << QVariant(QString());
        QTest::newRow("ip numero") << 1 << "ipPrimario" << QVariant(QString());
        QTest::newRow("vlan_id") << 1 << "vlanId" << QVariant(10);
        QTest::newRow("parent") << 1 << "parent" << QVariant(QStringLiteral("em0"));
        QTest::newRow("bytes em texto") << 1 << "rxBytes" << QVariant(qint64(0));
        QTest::newRow("bytes enormes saturam") << 1 << "txBytes" << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("mtu alem de 32 bits") << 2 << "mtu" << QVariant(0);
    }
    void leitura()
    {
        QFETCH(int, indice);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        const QList<ifs::Placa> placas = lidas();
        QCOMPARE(placas.size(), 3);
        const ifs::Placa& p = placas.at(indice);
        const QMap<QString, QVariant> campos{
            {"nome", p.nome},           {"tipo", p.tipo},          {"ipPrimario", p.ipPrimario},
            {"ipCidr", p.ipCidr},       {"parent", p.parent},      {"ativa", p.ativa},
            {"cidr", p.cidr},           {"qtdIps", p.qtdIps},      {"mtu", p.mtu},
            {"vlanId", p.vlanId},       {"rxBytes", p.rxBytes},    {"txBytes", p.txBytes},
            {"rxPackets", p.rxPackets}, {"txPackets", p.txPackets}};
        QVERIFY2(campos.contains(campo), qPrintable(campo));
        QCOMPARE(campos.value(campo), esperado);
    }

    void formaDaResposta_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("quantas");
        QTest::addColumn<QString>("erro");
        const QString sem = QStringLiteral("O equipamento respondeu, mas sem as placas.");
        QTest::newRow("lista vazia") << QByteArray(R"({"interfaces": []})") << true << 0 << "";
        QTest::newRow("sem a chave") << QByteArray(R"({"placas": []})") << false << 0 << sem;
        QTest::newRow("objeto") << QByteArray(R"({"interfaces": {"nome": "em0"}})") << false << 0 << sem;
    }
    void formaDaResposta()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        QFETCH(int, quantas);
        QFETCH(QString, erro);
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/interface"),
                                                     QStringList{QStringLiteral("listar")});
        fixa->definirEstado({{QStringLiteral("listar"),
                              QJsonObject{{"ok", true}, {"dados", QJsonDocument::fromJson(dados).object()}}}});
        eq.equipamento().registrar(std::move(fixa));
        const auto r = lerDoEquipamento();
        QCOMPARE(r.ok, ok);
        QCOMPARE(r.registro.size(), quantas);
        QCOMPARE(r.erro, erro);
        eq.equipamento().registrar(zuna::sim::criarInterface());
    }

    void ehPlacaDaConexao_data()
    {
        QTest::addColumn<QString>("ipPrimario");
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("igual") << "10.0.0.1"
                               << "10.0.0.1" << true;
        QTest::newRow("porta e brancos") << "10.0.0.1"
                                         << "  10.0.0.1:22 " << true;
        QTest::newRow("zeros a esquerda") << "10.0.0.1"
                                          << "010.000.000.001" << false;
        QTest::newRow("vazio com placa vazia") << ""
                                               << "" << false;
        QTest::newRow("brancos com placa vazia") << ""
                                                 << "   " << false;
        QTest::newRow("outro") << "10.0.0.1"
                               << "10.0.0.2" << false;
        QTest::newRow("nome") << "10.0.0.1"
                              << "caixa.local" << false;
        QTest::newRow("dois pontos no inicio") << ":22"
                                               << ":22" << true;
    }
    void ehPlacaDaConexao()
    {
        QFETCH(QString, ipPrimario);
        QFETCH(QString, equipamento);
        QFETCH(bool, esperado);
        ifs::Placa p;
        p.ipPrimario = ipPrimario;
        QCOMPARE(ifs::ehPlacaDaConexao(p, equipamento), esperado);
    }

    void listaDoEquipamento()
    {
        const auto r = lerDoEquipamento();
        QVERIFY(r.ok);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/interface' 'listar'"});
        QStringList nomes;
        for (const ifs::Placa& p : r.registro)
            nomes << p.nome;
        QCOMPARE(nomes, (QStringList{"lo0", "em0", "em1", "em2", "em3", "vlan10", "vlan20", "vlan40", "vxlan0",
                                     "vxlan1", "vxlan2", "bridge0", "pppoe0", "pppoe2", "pppoe3", "ppp0", "ng0", "ng1",
                                     "ng2", "ng3"}));   // vlan30 is only in the saved configuration
        const ifs::Placa em1 = r.registro.at(2);
        QCOMPARE(em1.ipPrimario, QStringLiteral("192.168.10.1"));
        QCOMPARE(em1.ipCidr, QStringLiteral("192.168.10.1/24"));
        QCOMPARE(em1.qtdIps, 3);
        QCOMPARE(em1.rxBytes, qint64(5368709120));
        QVERIFY(ifs::ehPlacaDaConexao(r.registro.at(1), zuna::Sessao::instancia()->equipamento()));
        QVERIFY(!r.registro.at(4).ativa);
    }

    void ligarEDesligar_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("ativa");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("desligar") << "em1" << false << "'/opt/zuna/bin/interface' 'desativar' 'em1'"
                                  << "Placa em1 desativada.";
        QTest::newRow("ligar") << "em3" << true << "'/opt/zuna/bin/interface' 'ativar' 'em3'"
                               << "Placa em3 ativada.";
    }
    void ligarEDesligar()
    {
        QFETCH(QString, placa);
        QFETCH(bool, ativa);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        const auto r = esperarAlteracao([&](auto cb) { ifs::definirAtiva(&contexto, placa, ativa, cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(eq.linhas(), QStringList{linha});
        const auto lista = lerDoEquipamento();
        for (const ifs::Placa& p : lista.registro) {
            if (p.nome == placa)
                QCOMPARE(p.ativa, ativa);
        }
    }

    void mensagemDaAlteracao_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("sem mensagem") << QJsonObject{} << "Placa desativada.";
        QTest::newRow("mensagem x") << QJsonObject{{"mensagem", "x"}} << "x";
        QTest::newRow("mensagem vazia") << QJsonObject{{"mensagem", ""}} << "";
        QTest::newRow("mensagem numero") << QJsonObject{{"mensagem", 3}} << "Placa desativada.";
    }
    void mensagemDaAlteracao()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(QString, esperada);
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/interface"),
                                                     QStringList{QStringLiteral("desativar")});
        fixa->definirEstado({{QStringLiteral("desativar"), QJsonObject{{"ok", true}, {"dados", dados}}}});
        eq.equipamento().registrar(std::move(fixa));
        const auto r =
            esperarAlteracao([&](auto cb) { ifs::definirAtiva(&contexto, QStringLiteral("em1"), false, cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, esperada);
        QVERIFY(r.erro.isEmpty());
        eq.equipamento().registrar(zuna::sim::criarInterface());
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("erro");
        QTest::newRow("placa desconhecida") << "admin"
                                            << "em9"
                                            << "Placa em9 não encontrada.";
        QTest::newRow("somente leitura") << "leitor"
                                         << "em1"
                                         << "";
    }
    void recusas()
    {
        QFETCH(QString, conta);
        QFETCH(QString, placa);
        QFETCH(QString, erro);
        QVERIFY(zuna::teste::entrarNaSessao(eq, conta));
        eq.limparComandos();
        const auto r = esperarAlteracao([&](auto cb) { ifs::definirAtiva(&contexto, placa, false, cb); });
        QVERIFY(!r.ok);
        QVERIFY(r.mensagem.isEmpty());
        if (!erro.isEmpty())
            QCOMPARE(r.erro, erro);
        QVERIFY(!r.erro.isEmpty());
        QCOMPARE(lerDoEquipamento().registro.at(2).ativa, true);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void contextoDestruido()
    {
        bool chamado = false;
        {
            QObject efemero;
            ifs::pedirPlacas(&efemero, [&](bool, const QList<ifs::Placa>&, const QString&) { chamado = true; });
        }
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 1, 10000);
        lerDoEquipamento(); // a later reply arrives, so the first one was dropped
        QVERIFY(!chamado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_interfaces_placas, TestePlacas)
#include "tst_interfaces_placas.moc"
