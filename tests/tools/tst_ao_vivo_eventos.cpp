// The live mode's reading without the appliance: which lines are events, the
// text of each event kind with its exact blanks, and the running ping
// statistics.

#include "tools/AoVivo.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

namespace fe = zuna::dominio::ferramentas;

class TesteAoVivoEventos : public QObject {
    Q_OBJECT
private slots:
    void leitura_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("evento") << R"({"tipo":"timeout","seq":3})" << true << "timeout";
        QTest::newRow("brancos antes") << "   \t{\"tipo\":\"fim\"}  " << true << "fim";
        QTest::newRow("vazia") << "" << false << "";
        QTest::newRow("só brancos") << "   " << false << "";
        QTest::newRow("texto") << "PING 8.8.8.8 56(84) bytes" << false << "";
        QTest::newRow("lista") << R"([{"tipo":"fim"}])" << false << "";
        QTest::newRow("objeto vazio") << "{}" << false << "";
        QTest::newRow("sem tipo") << R"({"seq":1})" << false << "";
        QTest::newRow("tipo vazio") << R"({"tipo":""})" << false << "";
        QTest::newRow("tipo número") << R"({"tipo":3})" << false << "";
        QTest::newRow("json quebrado") << R"({"tipo":"fim")" << false << "";
        QTest::newRow("tipo desconhecido") << R"({"tipo":"novidade"})" << true << "novidade";
        QTest::newRow("utf-8") << R"({"tipo":"aviso","mensagem":"não há rota"})" << true << "aviso";
    }
    void leitura()
    {
        QFETCH(QString, linha);
        QFETCH(bool, valido);
        QFETCH(QString, tipo);
        const fe::EventoAoVivo e = fe::lerEvento(linha);
        QCOMPARE(e.valido, valido);
        QCOMPARE(e.tipo, tipo);
        QCOMPARE(e.dados.isEmpty(), !valido);
        if (valido)
            QCOMPARE(e.dados.value(QLatin1String("tipo")).toString(), tipo);
    }

    void textos_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("texto");
        QTest::newRow("inicio contínuo 1")
            << R"({"tipo":"inicio","alvo":"8.8.8.8","continuo":1,"count":0})"
            << "Enviando pacotes para 8.8.8.8 sem parar — use PARAR quando quiser encerrar.";
        QTest::newRow("inicio contínuo 0") << R"({"tipo":"inicio","alvo":"8.8.8.8","continuo":0,"count":4})"
                                           << "Enviando 4 pacote(s) para 8.8.8.8.";
        QTest::newRow("inicio contínuo true") << R"({"tipo":"inicio","alvo":"a.lan","continuo":true,"count":5})"
                                              << "Enviando 5 pacote(s) para a.lan.";
        QTest::newRow("inicio traceroute") << R"({"tipo":"inicio","alvo":"a.lan","max_ttl":30})"
                                           << "Traçando o caminho até a.lan (até 30 saltos).";
        QTest::newRow("resposta") << R"({"tipo":"resposta","seq":2,"bytes":64,"tempo":12.5,"ttl":57})"
                                  << "pacote 2: 64 bytes em 12.500 ms  (ttl 57)";
        QTest::newRow("resposta sem ttl") << R"({"tipo":"resposta","seq":2,"bytes":64,"tempo":0.1234})"
                                          << "pacote 2: 64 bytes em 0.123 ms";
        QTest::newRow("tempo texto") << R"({"tipo":"resposta","seq":7,"bytes":64,"tempo":"12.5"})"
                                     << "pacote 7: 64 bytes em sem tempo medido";
        QTest::newRow("sem tempo") << R"({"tipo":"resposta","seq":7,"bytes":64,"ttl":"x"})"
                                   << "pacote 7: 64 bytes em sem tempo medido  (ttl 0)";
        QTest::newRow("repetida") << R"({"tipo":"resposta","seq":3,"dup":true,"tempo":1})"
                                  << "pacote 3: resposta repetida";
        QTest::newRow("dup texto") << R"({"tipo":"resposta","seq":3,"dup":"true","bytes":8,"tempo":1})"
                                   << "pacote 3: resposta repetida";
        QTest::newRow("timeout") << R"({"tipo":"timeout","seq":9})"
                                 << "pacote 9: não voltou";
        QTest::newRow("resumo")
            << R"({"tipo":"resumo","enviados":4,"recebidos":3,"perda":25,"min":1.2,"avg":2.25,"max":4})"
            << "Resumo: 4.0 enviados, 3.0 recebidos, 25.0% de perda; tempo mínimo 1.200 ms, médio "
               "2.250 ms, máximo 4.000 ms";
        QTest::newRow("resumo avg 0") << R"({"tipo":"resumo","enviados":2,"recebidos":0,"perda":100,"avg":0})"
                                      << "Resumo: 2.0 enviados, 0.0 recebidos, 100.0% de perda";
        QTest::newRow("resumo sem avg") << R"({"tipo":"resumo","enviados":3,"recebidos":2,"perda":33.333})"
                                        << "Resumo: 3.0 enviados, 2.0 recebidos, 33.3% de perda";
        QTest::newRow("hop num 0") << R"({"tipo":"hop","num":0,"texto":"traceroute to x, 30 hops max"})"
                                   << "traceroute to x, 30 hops max";
        QTest::newRow("hop sem num") << R"({"tipo":"hop","texto":"linha pronta"})"
                                     << "linha pronta";
        QTest::newRow("hop") << R"({"tipo":"hop","num":2,"host":"100.64.0.1","tempos":["4.1 ms","4.3 ms","4.0 ms"]})"
                             << "2. 100.64.0.1   4.1 ms  4.3 ms  4.0 ms";
        QTest::newRow("hop sem host") << R"({"tipo":"hop","num":3,"host":"","tempos":[]})"
                                      << "3. sem resposta";
        QTest::newRow("hop tempos números") << R"({"tipo":"hop","num":4,"host":"h","tempos":[1.5,"2 ms"]})"
                                            << "4. h     2 ms";
        QTest::newRow("fim") << R"({"tipo":"fim"})"
                             << "Caminho traçado.";
        QTest::newRow("aviso") << R"({"tipo":"aviso","mensagem":"rota lenta"})"
                               << "rota lenta";
        QTest::newRow("erro") << R"({"tipo":"erro","mensagem":"<b>falhou</b>"})"
                              << "<b>falhou</b>";
        QTest::newRow("outro") << R"({"tipo":"novidade","mensagem":"x"})"
                               << "";
    }
    void textos()
    {
        QFETCH(QString, linha);
        QFETCH(QString, texto);
        const fe::EventoAoVivo e = fe::lerEvento(linha);
        QVERIFY(e.valido);
        QCOMPARE(fe::textoDoEvento(e), texto);
    }

    // Lines fed in order; the statistics and their summary afterwards.
    void estatisticas_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<int>("enviados");
        QTest::addColumn<int>("responderam");
        QTest::addColumn<int>("perdidos");
        QTest::addColumn<double>("melhor");
        QTest::addColumn<double>("pior");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("nada") << QStringList{R"({"tipo":"inicio","continuo":1})"} << 0 << 0 << 0 << -1.0 << -1.0 << "";
        QTest::newRow("3 respostas e 1 perdido")
            << QStringList{R"({"tipo":"resposta","seq":1,"tempo":10})", R"({"tipo":"timeout","seq":2})",
                           R"({"tipo":"resposta","seq":3,"tempo":20})", R"({"tipo":"resposta","seq":4,"tempo":15})"}
            << 4 << 3 << 1 << 10.0 << 20.0
            << "4 enviados · 3 responderam · 25.0% de perda   ·   agora 15.0 ms · melhor 10.0 · média 15.0 · pior 20.0";
        QTest::newRow("1 perdido de 3") << QStringList{R"({"tipo":"timeout","seq":1})",
                                                       R"({"tipo":"resposta","seq":2})",
                                                       R"({"tipo":"resposta","seq":3,"tempo":"7"})"}
                                        << 3 << 2 << 1 << -1.0 << -1.0 << "3 enviados · 2 responderam · 33.3% de perda";
        QTest::newRow("primeiro tempo 0")
            << QStringList{R"({"tipo":"resposta","seq":1,"tempo":0})", R"({"tipo":"resposta","seq":2,"tempo":3})"} << 2
            << 2 << 0 << 0.0 << 3.0
            << "2 enviados · 2 responderam · 0.0% de perda   ·   agora 3.0 ms · melhor 0.0 · média 1.5 · pior 3.0";
        QTest::newRow("repetida não conta")
            << QStringList{R"({"tipo":"resposta","seq":1,"tempo":5})",
                           R"({"tipo":"resposta","seq":1,"dup":true,"tempo":1})", R"({"tipo":"resumo","enviados":9})",
                           R"({"tipo":"hop","num":1})"}
            << 1 << 1 << 0 << 5.0 << 5.0
            << "1 enviados · 1 responderam · 0.0% de perda   ·   agora 5.0 ms · melhor 5.0 · média 5.0 · pior 5.0";
    }
    void estatisticas()
    {
        QFETCH(QStringList, linhas);
        QFETCH(int, enviados);
        QFETCH(int, responderam);
        QFETCH(int, perdidos);
        QFETCH(double, melhor);
        QFETCH(double, pior);
        QFETCH(QString, resumo);
        fe::EstatisticasAoVivo e;
        for (const QString& l : linhas)
            fe::acumularEvento(e, fe::lerEvento(l));
        QCOMPARE(e.enviados, enviados);
        QCOMPARE(e.responderam, responderam);
        QCOMPARE(e.perdidos, perdidos);
        QCOMPARE(e.melhor, melhor);
        QCOMPARE(e.pior, pior);
        QCOMPARE(fe::resumirEstatisticas(e), resumo);
    }

    void linhaDeTransmitir()
    {
        QCOMPARE(fe::linhaDeTransmitir(
                     fe::Ping, {{QStringLiteral("target"), QStringLiteral("8.8.8.8")}, {QStringLiteral("count"), 0}}),
                 QStringLiteral("'/opt/zuna/bin/Ping' 'transmitir' '{\"count\":0,\"target\":\"8.8.8.8\"}'"));
        QCOMPARE(fe::linhaDeTransmitir(fe::Traceroute, {}),
                 QStringLiteral("'/opt/zuna/bin/Traceroute' 'transmitir' '{}'"));
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_ao_vivo_eventos, TesteAoVivoEventos)
#include "tst_ao_vivo_eventos.moc"
