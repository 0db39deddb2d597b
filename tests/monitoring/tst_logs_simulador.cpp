// The logs module against the simulated appliance: what each request sends,
// how replies become records, the fan-out of the system source, and what the
// simulated Logs tool does with cursors, rotation, search, copies and clearing.
#include "LinhasDeLogs.h"

#include "apoio/SessaoDeTeste.h"

#include "monitoring/Logs.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

using namespace zuna::dominio::logs;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::linhaDeLogs;
using zuna::teste::linhasDeLogs;
namespace simlogs = zuna::sim::logs;

class TesteLogsSimulador : public QObject {
    Q_OBJECT
private:
    EquipamentoSimulado eq;
    zuna::teste::ChavesDeTeste chavesDoTeste;
    QObject* contexto = nullptr;

    QJsonObject estado() const { return eq.estado(QStringLiteral("Logs")); }
    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = estado();
        f(s);
        eq.definirEstado(QStringLiteral("Logs"), s);
    }

    NovidadesDaFonte lerFonte(const QString& fonte, const QMap<QString, int>& cursores = {})
    {
        NovidadesDaFonte r;
        bool chegou = false;
        pedirNovidadesDaFonte(contexto, fonte, cursores, [&](const NovidadesDaFonte& n) {
            r = n;
            chegou = true;
        });
        [&] { QTRY_VERIFY(chegou); }();
        return r;
    }

    struct Leitura {
        bool ok = false;
        QList<Entrada> entradas;
        QString erro;
    };
    Leitura procurar(const QString& palavra, const QString& log)
    {
        Leitura r;
        bool chegou = false;
        buscar(contexto, palavra, log, {}, [&](bool ok, const QList<Entrada>& e, const QString& erro) {
            r = {ok, e, erro};
            chegou = true;
        });
        [&] { QTRY_VERIFY(chegou); }();
        return r;
    }

    struct Alteracao {
        bool ok = false;
        QString mensagem;
        QString erro;
    };
    template <typename F> Alteracao alterar(F chamar)
    {
        Alteracao r;
        bool chegou = false;
        chamar([&](bool ok, const QString& m, const QString& e) {
            r = {ok, m, e};
            chegou = true;
        });
        [&] { QTRY_VERIFY(chegou); }();
        return r;
    }

    QList<Copia> copias()
    {
        QList<Copia> r;
        bool chegou = false;
        pedirCopias(contexto, [&](bool ok, const QList<Copia>& c, const QString& erro) {
            QVERIFY2(ok, qPrintable(erro));
            r = c;
            chegou = true;
        });
        [&] { QTRY_VERIFY(chegou); }();
        return r;
    }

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
        contexto = new QObject;
        eq.definirEstado(QStringLiteral("Logs"), simlogs::estadoDeTeste(3));
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup() { delete contexto; }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void listaDosRegistros()
    {
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("pppoe"), false, false); });
        QList<Arquivo> lista;
        bool chegou = false;
        pedirArquivos(contexto, [&](bool ok, const QList<Arquivo>& a, const QString&) {
            QVERIFY(ok);
            lista = a;
            chegou = true;
        });
        QTRY_VERIFY(chegou);
        QCOMPARE(linhasDeLogs(eq), QStringList{linhaDeLogs(QStringLiteral("listar"))});
        QCOMPARE(lista.size(), 12);
        QCOMPARE(lista.first().nome, QStringLiteral("messages"));
        QCOMPARE(lista.first().caminho, QStringLiteral("/var/log/messages"));
        QCOMPARE(lista.first().linhas, 3);
        QVERIFY(lista.first().existe && lista.first().legivel);
        QCOMPARE(lista.at(9).nome, QStringLiteral("pppoe"));
        QVERIFY(!lista.at(9).existe);
        QCOMPARE(lista.last().nome, QStringLiteral("firebird"));
    }

    void lerUmRegistro()
    {
        QList<Entrada> entradas;
        bool chegou = false;
        pedirEntradas(contexto, QStringLiteral("cron"), 2, [&](bool ok, const QList<Entrada>& e, const QString&) {
            QVERIFY(ok);
            entradas = e;
            chegou = true;
        });
        QTRY_VERIFY(chegou);
        QCOMPARE(linhasDeLogs(eq), QStringList{linhaDeLogs(QStringLiteral("ler"), R"({"linhas":2,"log":"cron"})")});
        QCOMPARE(entradas.size(), 2);
        QCOMPARE(entradas.last().mensagem, QStringLiteral("cron linha 3"));
        QCOMPARE(entradas.last().fonte, QStringLiteral("cron"));
        QVERIFY(!entradas.last().quando.isEmpty());

        // A log the appliance cannot read fails with the tool's own message.
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("cron"), true, false); });
        QString erro;
        chegou = false;
        pedirEntradas(contexto, QStringLiteral("cron"), 500, [&](bool ok, const QList<Entrada>& e, const QString& m) {
            QVERIFY(!ok);
            QVERIFY(e.isEmpty());
            erro = m;
            chegou = true;
        });
        QTRY_VERIFY(chegou);
        QCOMPARE(erro, QStringLiteral("Sem permissão para ler /var/log/cron."));
    }

    void fonteVaziaNaoEnviaNada()
    {
        bool chamado = false;
        QMap<QString, int> cursores{{QStringLiteral("cron"), 4}};
        pedirNovidadesDaFonte(contexto, QString(), cursores, [&](const NovidadesDaFonte& n) {
            chamado = true;
            QCOMPARE(n.erro, QStringLiteral("Escolha um registro."));
            QCOMPARE(n.cursores, cursores);
            QVERIFY(n.entradas.isEmpty() && !n.algumRespondeu);
        });
        QVERIFY(chamado); // before returning
        QTest::qWait(50);
        QVERIFY(linhasDeLogs(eq).isEmpty());
    }

    void acompanharUmRegistroComCrescimentoERotacao()
    {
        NovidadesDaFonte n = lerFonte(QStringLiteral("messages"));
        QCOMPARE(linhasDeLogs(eq),
                 QStringList{linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"messages"})")});
        QCOMPARE(n.entradas.size(), 3);
        QVERIFY(n.erro.isEmpty());
        QVERIFY(n.algumRespondeu);
        QVERIFY(n.cursores.contains(QStringLiteral("messages")));

        mudar([](QJsonObject& s) {
            simlogs::acrescentar(s, QStringLiteral("messages"), QStringLiteral("nova 1"));
            simlogs::acrescentar(s, QStringLiteral("messages"), QStringLiteral("nova 2"));
        });
        n = lerFonte(QStringLiteral("messages"), n.cursores);
        QCOMPARE(n.entradas.size(), 2);
        QCOMPARE(n.entradas.first().mensagem, QStringLiteral("nova 1"));
        QVERIFY(n.arquivados.isEmpty());

        n = lerFonte(QStringLiteral("messages"), n.cursores); // nothing new
        QVERIFY(n.entradas.isEmpty());

        mudar([](QJsonObject& s) {
            simlogs::rotacionar(s, QStringLiteral("messages"));
            simlogs::acrescentar(s, QStringLiteral("messages"), QStringLiteral("depois da rotação"));
        });
        const QMap<QString, int> antes = n.cursores;
        n = lerFonte(QStringLiteral("messages"), antes);
        QCOMPARE(n.arquivados, QStringList{QStringLiteral("messages")});
        QCOMPARE(n.entradas.size(), 1);
        QCOMPARE(n.entradas.first().mensagem, QStringLiteral("depois da rotação"));
        QVERIFY(n.cursores.value(QStringLiteral("messages")) != antes.value(QStringLiteral("messages")));
    }

    void sistemaLeQuatroRegistrosEmOrdem()
    {
        const QMap<QString, int> cursores{{QStringLiteral("security"), 2}, {QStringLiteral("cron"), 9}};
        const NovidadesDaFonte n = lerFonte(QStringLiteral("sistema"), cursores);
        QCOMPARE(linhasDeLogs(eq),
                 (QStringList{linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"l2tp"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"pppoe"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":2,"log":"security"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"messages"})")}));
        QStringList fontes;
        for (const Entrada& e : n.entradas)
            fontes << e.fonte;
        QCOMPARE(fontes,
                 (QStringList{"l2tp", "l2tp", "l2tp", "pppoe", "pppoe", "pppoe", "security", "messages", "messages",
                              "messages"}));
        QCOMPARE(n.cursores.value(QStringLiteral("cron")), 9); // kept as sent
        QVERIFY(n.erro.isEmpty());
    }

    void sistemaComFalhas_data()
    {
        QTest::addColumn<QStringList>("semArquivo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("algumRespondeu");
        QTest::newRow("VPN ausente") << QStringList{"l2tp", "pppoe"} << "" << true;
        QTest::newRow("segurança ausente")
            << QStringList{"security"} << "security: O arquivo /var/log/security não existe neste equipamento." << true;
        QTest::newRow("nada do sistema") << QStringList{"security", "messages", "pppoe"}
                                         << "security: O arquivo /var/log/security não existe neste equipamento.; "
                                            "messages: O arquivo /var/log/messages não existe neste equipamento."
                                         << false;
    }
    void sistemaComFalhas()
    {
        QFETCH(QStringList, semArquivo);
        mudar([&](QJsonObject& s) {
            for (const QString& log : semArquivo)
                simlogs::definirAcesso(s, log, false, false);
        });
        const NovidadesDaFonte n = lerFonte(QStringLiteral("sistema"), {{QStringLiteral("pppoe"), 5}});
        QTEST(n.erro, "erro");
        QTEST(n.algumRespondeu, "algumRespondeu");
        if (semArquivo.contains(QStringLiteral("pppoe")))
            QCOMPARE(n.cursores.value(QStringLiteral("pppoe")), 5); // a failed log keeps its cursor
    }

    void buscaEnviaORegistroCerto_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QStringList>("enviados");
        QTest::newRow("todos") << "" << QStringList{R"({"log":"todos","palavra":"linha 2"})"};
        QTest::newRow("um registro") << "auth" << QStringList{R"({"log":"auth","palavra":"linha 2"})"};
        QTest::newRow("sistema") << "sistema"
                                 << QStringList{R"({"log":"l2tp","palavra":"linha 2"})",
                                                R"({"log":"pppoe","palavra":"linha 2"})",
                                                R"({"log":"security","palavra":"linha 2"})",
                                                R"({"log":"messages","palavra":"linha 2"})"};
    }
    void buscaEnviaORegistroCerto()
    {
        QFETCH(QString, log);
        QFETCH(QStringList, enviados);
        const Leitura r = procurar(QStringLiteral("linha 2"), log);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QStringList esperadas;
        for (const QString& a : enviados)
            esperadas << linhaDeLogs(QStringLiteral("buscar"), a);
        QCOMPARE(linhasDeLogs(eq), esperadas);
        // One hit per log searched, each named by its file and line number.
        QCOMPARE(r.entradas.size(), log.isEmpty() ? 12 : enviados.size());
        for (const Entrada& e : r.entradas) {
            QCOMPARE(e.linha, 2);
            QVERIFY(!e.fonte.isEmpty());
        }
        if (log == QLatin1String("sistema")) {
            QCOMPARE(r.entradas.first().fonte, QStringLiteral("l2tp"));
            QCOMPARE(r.entradas.last().fonte, QStringLiteral("messages"));
            QVERIFY(r.entradas.last().mensagem.endsWith(QLatin1String("messages linha 2")));
            QVERIFY(!r.entradas.last().quando.isEmpty()); // the syslog stamp was split off
        }
    }

    void buscaNoSistemaComFalhas()
    {
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("pppoe"), false, false); });
        Leitura r = procurar(QStringLiteral("linha"), QStringLiteral("sistema"));
        QVERIFY(r.ok); // a missing VPN log does not count
        QCOMPARE(r.entradas.size(), 9);
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("security"), true, false); });
        r = procurar(QStringLiteral("linha"), QStringLiteral("sistema"));
        QVERIFY(!r.ok);
        QVERIFY(r.entradas.isEmpty());
        QCOMPARE(r.erro, QStringLiteral("security: Sem permissão para ler /var/log/security."));
    }

    void buscaDevolveNoMaximoCemDasMaisRecentes()
    {
        mudar([](QJsonObject& s) {
            for (int i = 0; i < 150; ++i)
                simlogs::acrescentar(s, QStringLiteral("cron"), QStringLiteral("agulha %1").arg(i));
        });
        const Leitura r = procurar(QStringLiteral("AGULHA"), QStringLiteral("cron"));
        QVERIFY(r.ok);
        QCOMPARE(r.entradas.size(), 100);
        QCOMPARE(r.entradas.first().linha, 54); // 3 seeded lines, then the hits 50..149
        QCOMPARE(r.entradas.last().linha, 153);
        QVERIFY(r.entradas.last().mensagem.endsWith(QLatin1String("agulha 149")));
    }

    void copiasGuardarVerApagar()
    {
        const Alteracao s = alterar([&](AoAlterar f) { salvarCopia(contexto, QStringLiteral("  antes  "), f); });
        QVERIFY2(s.ok, qPrintable(s.erro));
        QCOMPARE(s.mensagem, QStringLiteral("Cópia antes.log guardada."));
        QCOMPARE(linhasDeLogs(eq).last(), linhaDeLogs(QStringLiteral("salvar"), R"({"nome":"antes"})"));

        const QList<Copia> lista = copias();
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().arquivo, QStringLiteral("antes.log"));
        QCOMPARE(lista.first().linhas, 36);
        QVERIFY(lista.first().bytes > 0);
        QVERIFY(!lista.first().data.isEmpty());

        QList<Entrada> conteudo;
        bool chegou = false;
        pedirConteudoDaCopia(contexto, QStringLiteral("antes.log"),
                             [&](bool ok, const QList<Entrada>& e, const QString&) {
                                 QVERIFY(ok);
                                 conteudo = e;
                                 chegou = true;
                             });
        QTRY_VERIFY(chegou);
        QCOMPARE(linhasDeLogs(eq).last(), linhaDeLogs(QStringLiteral("salvos-ler"), R"({"arquivo":"antes.log"})"));
        QCOMPARE(conteudo.size(), 36);

        const Alteracao a = alterar([&](AoAlterar f) { apagarCopia(contexto, QStringLiteral("antes.log"), f); });
        QVERIFY(a.ok);
        QCOMPARE(linhasDeLogs(eq).last(), linhaDeLogs(QStringLiteral("salvos-apagar"), R"({"arquivo":"antes.log"})"));
        QVERIFY(copias().isEmpty());
        const Alteracao de_novo = alterar([&](AoAlterar f) { apagarCopia(contexto, QStringLiteral("antes.log"), f); });
        QVERIFY(!de_novo.ok);
        QVERIFY(de_novo.mensagem.isEmpty());
        QCOMPARE(de_novo.erro, QStringLiteral("A cópia antes.log não existe."));
    }

    void copiasMaisAntigasSaemQuandoPassamDoEspaco()
    {
        mudar([](QJsonObject& s) {
            QJsonArray copias;
            for (const char* nome : {"velha.log", "media.log"})
                copias.append(QJsonObject{{"arquivo", QString::fromLatin1(nome)},
                                          {"data", "2026-01-01 00:00:00"},
                                          {"bytes", 600000},
                                          {"linhas", 10},
                                          {"entries", QJsonArray()}});
            s.insert(QStringLiteral("copias"), copias);
            s.insert(QStringLiteral("config"), QJsonObject{{"max_mb", 1}, {"min", 1}, {"max", 10}});
        });
        const Alteracao s = alterar([&](AoAlterar f) { salvarCopia(contexto, QStringLiteral("nova"), f); });
        QVERIFY(s.ok);
        QVERIFY2(s.mensagem.contains(QStringLiteral("1 cópia(s) antiga(s) saíram")), qPrintable(s.mensagem));
        QStringList nomes;
        for (const Copia& c : copias())
            nomes << c.arquivo;
        QCOMPARE(nomes, (QStringList{"nova.log", "media.log"})); // newest first
    }

    void tamanhoDasCopias()
    {
        Configuracao lida;
        bool chegou = false;
        pedirConfiguracao(contexto, [&](bool ok, const Configuracao& c, const QString&) {
            QVERIFY(ok);
            lida = c;
            chegou = true;
        });
        QTRY_VERIFY(chegou);
        QVERIFY(lida.valida && lida.temMinimo && lida.temMaximo);
        QCOMPARE(lida.maxMb, 50);
        QCOMPARE(lida.maximo, 2048);

        const Alteracao certo = alterar([&](AoAlterar f) { salvarConfiguracao(contexto, 80, f); });
        QVERIFY(certo.ok);
        QCOMPARE(linhasDeLogs(eq).last(), linhaDeLogs(QStringLiteral("config-salvar"), R"({"max_mb":80})"));
        QCOMPARE(estado().value(QStringLiteral("config")).toObject().value(QStringLiteral("max_mb")).toInt(), 80);
        const Alteracao fora = alterar([&](AoAlterar f) { salvarConfiguracao(contexto, 0, f); });
        QVERIFY(!fora.ok);
        QCOMPARE(fora.erro, QStringLiteral("O espaço das cópias deve ficar entre 1 e 2048 MB."));
    }

    void limparOSistemaPoupaAVpn()
    {
        const Alteracao r = alterar([&](AoAlterar f) { limpar(contexto, QStringLiteral("sistema"), f); });
        QVERIFY(r.ok);
        QCOMPARE(linhasDeLogs(eq).last(), linhaDeLogs(QStringLiteral("limpar"), R"({"log":"sistema"})"));
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("security")), 0);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("messages")), 0);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("l2tp")), 3);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("pppoe")), 3);

        const Alteracao um = alterar([&](AoAlterar f) { limpar(contexto, QStringLiteral("cron"), f); });
        QCOMPARE(um.mensagem, QStringLiteral("Registro cron limpo."));
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("cron")), 0);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("auth")), 3);
    }

    void falhaDaFerramentaChegaComOErro()
    {
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("limpar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Tente de novo.")));
        const Alteracao r = alterar([&](AoAlterar f) { limpar(contexto, QStringLiteral("cron"), f); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Tente de novo."));
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("cron")), 3);
    }

    // Clearing with a copy kept first: the copy, then the clear; a failed
    // copy clears nothing; a failed clear says the copy is kept.
    void limparGuardandoCopia_data()
    {
        QTest::addColumn<QString>("falhaEm");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhasDepois");
        QTest::addColumn<int>("comandos");
        QTest::newRow("tudo certo") << "" << int(LimpezaComCopia::Limpo) << "Registro cron limpo." << 0 << 2;
        QTest::newRow("a cópia falha") << "salvar" << int(LimpezaComCopia::CopiaFalhou)
                                       << "A cópia falhou (Sem espaço.). O registro NÃO foi limpo." << 3 << 1;
        QTest::newRow("a limpeza falha")
            << "limpar" << int(LimpezaComCopia::LimpezaFalhou)
            << "A cópia foi criada, mas o registro NÃO foi limpo: Sem espaço.. A cópia ficou guardada no equipamento "
               "(Cópia antes-de-limpar-cron-2026-01-02_03-04-05.log guardada.)."
            << 3 << 2;
    }
    void limparGuardandoCopia()
    {
        QFETCH(QString, falhaEm);
        QFETCH(int, resultado);
        QFETCH(QString, texto);
        QFETCH(int, linhasDepois);
        QFETCH(int, comandos);
        if (!falhaEm.isEmpty())
            eq.definirFalha(QStringLiteral("Logs"), falhaEm,
                            zuna::sim::Falha::okFalso(QStringLiteral("cheio"), QStringLiteral("Sem espaço.")));
        const QString nome =
            nomeDaCopiaAntesDeLimpar(QStringLiteral("cron"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(nome, QStringLiteral("antes-de-limpar-cron-2026-01-02_03-04-05"));

        LimpezaComCopia r;
        bool chegou = false;
        zuna::dominio::logs::limparGuardandoCopia(contexto, QStringLiteral("cron"), nome,
                                                  [&](const LimpezaComCopia& l) {
                                                      r = l;
                                                      chegou = true;
                                                  });
        QTRY_VERIFY(chegou);
        QCOMPARE(int(r.resultado), resultado);
        QCOMPARE(r.resultado == LimpezaComCopia::Limpo ? r.mensagem : r.erro, texto);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("cron")), linhasDepois);
        const QStringList enviadas = linhasDeLogs(eq);
        QCOMPARE(enviadas.size(), comandos);
        QCOMPARE(enviadas.first(),
                 linhaDeLogs(QStringLiteral("salvar"), R"({"nome":"antes-de-limpar-cron-2026-01-02_03-04-05"})"));
        if (comandos > 1)
            QCOMPARE(enviadas.at(1), linhaDeLogs(QStringLiteral("limpar"), R"({"log":"cron"})"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_logs_simulador, TesteLogsSimulador)
#include "tst_logs_simulador.moc"
