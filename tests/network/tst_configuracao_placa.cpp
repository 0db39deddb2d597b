// A card's settings: the checks and readers as tables, the exact words of
// every change as the simulated appliance receives them, and the run that
// applies several changes in order.
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "network/ConfiguracaoDaPlaca.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>

namespace ifs = zuna::dominio::interfaces;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

using Mudanca = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;
#include "principal/MetatiposDeTeste.h"

class TesteConfiguracaoDaPlaca : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    QJsonObject placaNoModelo(const QString& nome) const
    {
        return zuna::sim::rede::placa(eq.estado(QStringLiteral("interface")), nome);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq, zuna::teste::rede::Contas::SoAdmin));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void validarMtu_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString inteiro = QStringLiteral("O MTU é um número inteiro.");
        const QString faixa = QStringLiteral("O MTU precisa ficar entre 68 e 16384 (o comum é 1500).");
        QTest::newRow("1500 com brancos") << " 1500 "
                                          << "";
        QTest::newRow("68") << "68"
                            << "";
        QTest::newRow("16384") << "16384"
                               << "";
        QTest::newRow("0068") << "0068"
                              << "";
        QTest::newRow("67") << "67" << faixa;
        QTest::newRow("16385") << "16385" << faixa;
        QTest::newRow("sinal") << "+1500" << inteiro;
        QTest::newRow("branco no meio") << "15 00" << inteiro;
        QTest::newRow("enorme") << "99999999999" << inteiro;
        QTest::newRow("digito arabe") << QStringLiteral("\u0661\u0665\u0660\u0660") << inteiro;
        QTest::newRow("vazio") << ""
                               << "Informe o MTU.";
    }
    void validarMtu()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarMtu(texto), erro);
    }

    void validarDescricao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString hifens = QStringLiteral(
            "\"--\" não pode ser usado como descrição — para remover a descrição, deixe o campo em branco.");
        QTest::newRow("200") << QString(200, QLatin1Char('a')) << "";
        QTest::newRow("201") << QString(201, QLatin1Char('a')) << "A descrição é longa demais (máximo 200 caracteres).";
        QTest::newRow("dois hifens") << "--" << hifens;
        QTest::newRow("dois hifens com brancos") << "  -- " << hifens;
        QTest::newRow("tres hifens") << "---"
                                     << "";
        QTest::newRow("tab") << "LAN\tB"
                             << "Descrição: sem quebra de linha nem caractere de controle.";
        QTest::newRow("quebra") << "LAN\nB"
                                << "Descrição: sem quebra de linha nem caractere de controle.";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("acentos") << QStringLiteral("LAN-ESCRITÓRIO <b>") << "";
    }
    void validarDescricao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarDescricao(texto), erro);
    }

    void validarMac_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString formato = QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF.");
        const QString hexa = QStringLiteral("O endereço físico só tem dígitos de 0 a 9 e letras de A a F.");
        QTest::newRow("minusculas") << " 00:1b:21:3a:4f:10 "
                                    << "";
        QTest::newRow("maiusculas") << "02:AB:CD:EF:01:23"
                                    << "";
        QTest::newRow("grupo") << "01:00:5e:00:00:01"
                               << "Este endereço é de grupo (o primeiro número é ímpar), não de placa. Com ele a placa "
                                  "não recebe resposta de ninguém.";
        QTest::newRow("hifens") << "00-1b-21-3a-4f-10" << formato;
        QTest::newRow("cinco partes") << "00:1b:21:3a:4f" << formato;
        QTest::newRow("um G") << "00:1b:2G:3a:4f:10" << hexa;
        QTest::newRow("tres caracteres") << "00:1b:21:3a4:4f:10" << formato;
        QTest::newRow("G antes de tres") << "0G:1b2:21:3a:4f:10" << hexa;
        QTest::newRow("vazio") << " "
                               << "Informe o endereço físico.";
    }
    void validarMac()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarMac(texto), erro);
    }

    void validarNovoNome_data()
    {
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("ponto e sublinhado") << "LAN_2.b"
                                            << "";
        QTest::newRow("15") << "abcdefghijklmno"
                            << "";
        QTest::newRow("16") << "abcdefghijklmnop"
                            << "O nome da placa vai até 15 letras.";
        QTest::newRow("hifen") << "lan-2"
                               << "Nome de placa inválido.";
        QTest::newRow("igual com brancos") << " em1 "
                                           << "O novo nome é igual ao atual.";
        QTest::newRow("igual em outra caixa") << "EM1"
                                              << "";
        QTest::newRow("vazio") << "  "
                               << "Informe o novo nome.";
    }
    void validarNovoNome()
    {
        QFETCH(QString, novo);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarNovoNome(novo, QStringLiteral("em1")), erro);
    }

    void avisoDeConexaoPropria()
    {
        ifs::Placa p;
        p.nome = QStringLiteral("em0");
        p.ipPrimario = QStringLiteral("10.0.0.1");
        QVERIFY(ifs::avisoDeConexaoPropria(p, QStringLiteral("10.0.0.2"), QStringLiteral("x")).isEmpty());
        QVERIFY(ifs::avisoDeConexaoPropria(p, QString(), QStringLiteral("x")).isEmpty());
        QCOMPARE(ifs::avisoDeConexaoPropria(p, QStringLiteral(" 10.0.0.1:22 "), QStringLiteral("nos ajustes dela")),
                 QStringLiteral("Você está conectado ao equipamento POR ESTA PLACA (em0). Mexer nos ajustes dela pode "
                                "derrubar a sua conexão na hora — e, se derrubar, a tela não vai conseguir nem dizer "
                                "que deu errado: a resposta simplesmente não volta."));
    }

    void leitorDaConfiguracao()
    {
        const auto ler = [](const char* json) {
            return ifs::lerConfiguracaoDaPlaca(QJsonDocument::fromJson(json).object());
        };
        const ifs::ConfiguracaoDaPlaca c = ler(R"({"is_vlan": true, "is_fisica": 1,
            "midias_disponiveis": ["autoselect", 3, "100baseTX"], "parents_disponiveis": ["em0"],
            "atual": {"nome": "vlan10", "descricao": "Câmeras", "mtu": "1500", "mac": "aa", "media": "autoselect",
                      "media_opcoes": "", "promiscuo": true, "vlan_id": 10, "parent": "em1", "flags": "UP",
                      "status": "active", "is_vlan": false}})");
        QVERIFY(c.valido);
        QVERIFY(c.isVlan);
        QVERIFY(c.isFisica); // 1 says yes
        QCOMPARE(c.mtu, 1500); // stored as text: shown, so an untouched dialog sends nothing
        QCOMPARE(c.midiasDisponiveis, (QStringList{"autoselect", "100baseTX"}));
        QCOMPARE(c.parentsDisponiveis, QStringList{"em0"});
        QVERIFY(c.promiscuo);
        QCOMPARE(c.vlanId, 10);
        QCOMPARE(c.parent, QStringLiteral("em1"));
        QCOMPARE(c.descricao, QStringLiteral("Câmeras"));
        const ifs::ConfiguracaoDaPlaca dentro = ler(R"({"atual": {"nome": "em1", "is_vlan": true}})");
        QVERIFY(dentro.valido);
        QVERIFY(!dentro.isVlan);
        const ifs::ConfiguracaoDaPlaca vazia = ler(R"({"atual": {}, "midias_disponiveis": ["a"], "is_vlan": true})");
        QVERIFY(!vazia.valido);
        QVERIFY(vazia.midiasDisponiveis.isEmpty());
        QVERIFY(!vazia.isVlan);
        QVERIFY(!ler(R"({"atual": []})").valido);
    }

    void linhasDeDetalhes()
    {
        const auto linhas = ifs::linhasDeDetalhes(QJsonDocument::fromJson(R"({
            "config": {"estado": false, "mac": "  ", "ip": "<b>10.0.0.1</b>", "mascara": null, "velocidade": [1],
                       "conexao": true},
            "estatisticas": {"pacotes_recebidos": 1234.9, "erros_entrada": 0, "rx_bytes": 5368709120,
                             "tx_bytes": "7 "}})")
                                                      .object());
        QStringList texto;
        for (const auto& l : linhas)
            texto << QStringLiteral("%1=%2").arg(l.first, l.second);
        QCOMPARE(texto,
                 (QStringList{"Estado=não", "Endereço=<b>10.0.0.1</b>", "Cabo=sim", "Pacotes recebidos=1234",
                              "Erros na entrada=0", "Bytes recebidos=5368709120", "Bytes enviados=7"}));
        const auto comHardware = ifs::linhasDeDetalhes(
            QJsonDocument::fromJson(R"({"hardware": {"fabricante": "Intel", "dispositivo": "I350"}})").object());
        QCOMPARE(comHardware.size(), 2);
        QCOMPARE(comHardware.at(1).first, QStringLiteral("Modelo"));
    }

    void leiturasDoEquipamento()
    {
        const auto c = esperarLeitura<ifs::ConfiguracaoDaPlaca>(
            [&](auto cb) { ifs::pedirConfiguracao(&contexto, QStringLiteral("em1"), cb); });
        QVERIFY(c.ok);
        QCOMPARE(c.registro.mtu, 9000);
        QVERIFY(c.registro.isFisica);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/interface' 'config' 'em1'"});
        const auto semPlaca = esperarLeitura<ifs::ConfiguracaoDaPlaca>(
            [&](auto cb) { ifs::pedirConfiguracao(&contexto, QStringLiteral("em9"), cb); });
        QVERIFY(!semPlaca.ok);
        QCOMPARE(semPlaca.erro, QStringLiteral("Placa em9 não encontrada."));
        const auto d =
            esperarLeitura<QJsonObject>([&](auto cb) { ifs::pedirDetalhes(&contexto, QStringLiteral("em2"), cb); });
        QVERIFY(d.ok);
        QVERIFY(!d.registro.contains(QLatin1String("hardware")));
        QCOMPARE(eq.linhas().last(), QStringLiteral("'/opt/zuna/bin/interface' 'detalhes' 'em2'"));
    }

    void mudancas_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("chave"); // the card key the change shows in ("" = none)
        QTest::addColumn<QJsonValue>("valor");
        const QString p = QStringLiteral("'/opt/zuna/bin/interface' ");
        QTest::newRow("descricao") << Mudanca([](auto c, auto cb) {
            ifs::definirDescricao(c, QStringLiteral("em1"), QStringLiteral(" LAN 2 "), cb);
        }) << p + "'descricao' 'em1' ' LAN 2 '"
                                   << "descricao" << QJsonValue(" LAN 2 ");
        QTest::newRow("descricao vazia") << Mudanca([](auto c, auto cb) {
            ifs::definirDescricao(c, QStringLiteral("em1"), QString(), cb);
        }) << p + "'descricao' 'em1' ''"
                                         << "descricao" << QJsonValue("");
        QTest::newRow("mtu") << Mudanca([](auto c, auto cb) { ifs::definirMtu(c, QStringLiteral("em1"), 1400, cb); })
                             << p + "'mtu' 'em1' '1400'"
                             << "mtu" << QJsonValue(1400);
        QTest::newRow("mac") << Mudanca([](auto c, auto cb) {
            ifs::definirMac(c, QStringLiteral("em1"), QStringLiteral(" 02:AA:00:00:00:01 "), cb);
        }) << p + "'mac' 'em1' '02:AA:00:00:00:01'"
                             << "mac" << QJsonValue("02:aa:00:00:00:01");
        QTest::newRow("media sem opcoes") << Mudanca([](auto c, auto cb) {
            ifs::definirMidia(c, QStringLiteral("em1"), QStringLiteral(" 100baseTX "), QStringLiteral("  "), cb);
        }) << p + "'media' 'em1' '100baseTX'"
                                          << "midia" << QJsonValue("100baseTX");
        QTest::newRow("media com opcoes") << Mudanca([](auto c, auto cb) {
            ifs::definirMidia(c, QStringLiteral("em1"), QStringLiteral("100baseTX"), QStringLiteral("full-duplex"), cb);
        }) << p + "'media' 'em1' '100baseTX' 'full-duplex'"
                                          << "midia_opcoes" << QJsonValue("full-duplex");
        QTest::newRow("promiscuo") << Mudanca([](auto c, auto cb) {
            ifs::definirPromiscuo(c, QStringLiteral("em1"), true, cb);
        }) << p + "'promiscuo' 'em1' 'on'"
                                   << "promiscuo" << QJsonValue(true);
        QTest::newRow("vlan-reconfig") << Mudanca([](auto c, auto cb) {
            ifs::reconfigurarVlan(c, QStringLiteral("vlan10"), 11, QStringLiteral(" em2 "), cb);
        }) << p + "'vlan-reconfig' 'vlan10' '11' 'em2'"
                                       << "" << QJsonValue();
        QTest::newRow("nome sem aparar") << Mudanca([](auto c, auto cb) {
            ifs::definirMtu(c, QStringLiteral(" em1"), 1400, cb);
        }) << p + "'mtu' ' em1' '1400'"
                                         << "" << QJsonValue();
    }
    void mudancas()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, linha);
        QFETCH(QString, chave);
        QFETCH(QJsonValue, valor);
        esperarAlteracao([&](auto cb) { mudanca(&contexto, cb); });
        QCOMPARE(eq.linhas(), QStringList{linha});
        if (!chave.isEmpty())
            QCOMPARE(placaNoModelo(QStringLiteral("em1")).value(chave), valor);
    }

    void renomearEmTodaParte()
    {
        const auto r = esperarAlteracao(
            [&](auto cb) { ifs::renomear(&contexto, QStringLiteral("em1"), QStringLiteral(" wan0 "), cb); });
        QVERIFY(r.ok);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/interface' 'renomear' 'em1' 'wan0'"});
        QVERIFY(placaNoModelo(QStringLiteral("em1")).isEmpty());
        QCOMPARE(placaNoModelo(QStringLiteral("wan0")).value(QLatin1String("mtu")).toInt(), 9000);
        QCOMPARE(placaNoModelo(QStringLiteral("vlan10")).value(QLatin1String("parent")).toString(),
                 QStringLiteral("wan0"));
    }

    void sequencia()
    {
        // Three steps; the second fails: the third is never sent.
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("mtu"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("MTU recusado.")));
        QList<ifs::PassoDeAplicacao> passos{
            {QStringLiteral("descrição"),
             [this](auto cb) { ifs::definirDescricao(&contexto, QStringLiteral("em1"), QStringLiteral("x"), cb); }},
            {QStringLiteral("MTU"), [this](auto cb) { ifs::definirMtu(&contexto, QStringLiteral("em1"), 1400, cb); }},
            {QStringLiteral("nome da placa"),
             [this](auto cb) { ifs::renomear(&contexto, QStringLiteral("em1"), QStringLiteral("wan0"), cb); }}};
        bool chegou = false;
        QString texto;
        ifs::aplicarEmSequencia(passos, [&](bool ok, const QString&, const QString& erro) {
            QVERIFY(!ok);
            texto = erro;
            chegou = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(texto,
                 QStringLiteral("Falhou ao mudar MTU: MTU recusado. — o que já tinha sido aplicado (descrição) "
                                "continua aplicado."));
        QCOMPARE(eq.linhas().size(), 2);
    }

    void sequenciaLiberadaComOContexto()
    {
        eq.definirFalha(QStringLiteral("interface"), QStringLiteral("mtu"), zuna::sim::Falha::atraso(300));
        auto sentinela = std::make_shared<int>(0);
        bool chamado = false;
        {
            QObject efemero;
            QList<ifs::PassoDeAplicacao> passos{{QStringLiteral("MTU"), [&efemero, sentinela](auto cb) {
                                                     ifs::definirMtu(&efemero, QStringLiteral("em1"), 1400, cb);
                                                 }}};
            ifs::aplicarEmSequencia(passos, [&](bool, const QString&, const QString&) { chamado = true; });
        }
        // The reply arrives for a context that is gone: nothing is called, and the run is freed.
        QTRY_COMPARE_WITH_TIMEOUT(sentinela.use_count(), 1L, 10000);
        QTest::qWait(500);
        QVERIFY(!chamado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_configuracao_placa, TesteConfiguracaoDaPlaca)
#include "tst_configuracao_placa.moc"
