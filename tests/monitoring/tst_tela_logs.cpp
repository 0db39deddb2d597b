// The log viewer against the simulated appliance: reading, live follow,
// search, copies, the size setting and clearing, driven as a user would and
// checked by what the appliance received and what the screen shows.
#include "LinhasDeLogs.h"

#include "apoio/SessaoDeTeste.h"

#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "monitoring/TelaLogs.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTimer>

using zuna::BotaoCyber;
using zuna::Rotulo;
using zuna::TabelaCyber;
using zuna::TelaLogs;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
using zuna::teste::linhaDeLogs;
using zuna::teste::linhasDeLogs;
namespace simlogs = zuna::sim::logs;

class TesteTelaLogs : public QObject {
    Q_OBJECT
private:
    EquipamentoSimulado eq;
    zuna::teste::ChavesDeTeste chavesDoTeste;
    TelaLogs* tela = nullptr;

    // ---- the screen's parts ----
    template <typename T>
    T* parte(const char* nome) const
    {
        T* w = tela->findChild<T*>(QString::fromLatin1(nome));
        if (!w)
            qFatal("sem %s", nome);
        return w;
    }
    QComboBox* fontes() const { return parte<QComboBox>("fontes"); }
    TabelaCyber* tabela() const { return parte<TabelaCyber>("tabela"); }
    TabelaCyber* copias() const { return parte<TabelaCyber>("tabelaDeCopias"); }
    QString situacao() const { return parte<Rotulo>("situacao")->texto(); }
    Rotulo* aviso() const { return parte<Rotulo>("aviso"); }
    QString textoDoAviso() const { return aviso()->isVisibleTo(tela) ? aviso()->texto() : QString(); }
    BotaoCyber* botao(const char* nome) const { return parte<BotaoCyber>(nome); }
    QTimer* temporizador() const { return tela->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly); }
    QString celula(int linha, int coluna) const
    {
        if (linha < 0 || linha >= tabela()->rowCount() || coluna < 0 || coluna >= tabela()->columnCount())
            return QStringLiteral("<nada>");
        return tabela()->texto(linha, coluna);
    }

    QJsonObject estado() const { return eq.estado(QStringLiteral("Logs")); }
    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = estado();
        f(s);
        eq.definirEstado(QStringLiteral("Logs"), s);
    }
    int contar(const QString& verbo) const
    {
        const QString prefixo = linhaDeLogs(verbo);
        int n = 0;
        for (const QString& l : linhasDeLogs(eq))
            n += (l == prefixo || l.startsWith(prefixo + QLatin1Char(' '))) ? 1 : 0;
        return n;
    }

    // Forgets the command log once every request sent so far was answered.
    void limparComandos()
    {
        QTRY_COMPARE(zuna::Sessao::instancia()->pedidosPendentes(), 0);
        eq.limparComandos();
    }

    // Enters the screen and waits for the system source to be shown.
    void entrar()
    {
        tela->aoEntrar();
        QTRY_COMPARE(fontes()->count(), 13);
        QTRY_VERIFY(situacao().startsWith(QStringLiteral("Segurança, mensagens e VPN")));
        limparComandos();
    }
    void escolher(const QString& fonte)
    {
        const int i = fontes()->findData(fonte);
        QVERIFY2(i >= 0, qPrintable(fonte));
        fontes()->setCurrentIndex(i);
    }
    void escolherELer(const QString& fonte)
    {
        escolher(fonte);
        QTRY_VERIFY(situacao().startsWith(QStringLiteral("Mostrando")) || situacao().startsWith(QStringLiteral("Este")));
    }
    void ligarAoVivo()
    {
        botao("botaoAoVivo")->click();
        QVERIFY(temporizador());
        temporizador()->setInterval(30);   // the 3-second poll, shortened for the test
    }
    void procurar(const QString& palavra)
    {
        parte<zuna::CampoCyber>("busca")->setText(palavra);
        botao("botaoProcurar")->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void init()
    {
        eq.definirEstado(QStringLiteral("Logs"), simlogs::estadoDeTeste(3));
        eq.limparFalhas();
        limparComandos();
        tela = new TelaLogs(nullptr);
        tela->resize(1100, 700);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::esperarSemPedidos()); // late replies of the deleted screen are dropped
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // ---- reading ----

    void primeiraEntradaLeOSistema()
    {
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("pppoe"), false, false); });
        QCOMPARE(fontes()->count(), 0);
        QVERIFY(linhasDeLogs(eq).isEmpty());   // nothing is asked before the screen is entered
        tela->aoEntrar();
        QTRY_COMPARE(tabela()->rowCount(), 9);
        QCOMPARE(linhasDeLogs(eq),
                 (QStringList{linhaDeLogs(QStringLiteral("listar")),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"l2tp"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"pppoe"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"security"})"),
                              linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"messages"})")}));
        QCOMPARE(fontes()->itemText(0), QStringLiteral("Sistema (segurança + mensagens + VPN)"));
        QCOMPARE(fontes()->currentData().toString(), QStringLiteral("sistema"));
        QCOMPARE(fontes()->itemText(fontes()->findData(QStringLiteral("cron"))), QStringLiteral("cron  (3 linhas)"));
        QCOMPARE(fontes()->itemText(fontes()->findData(QStringLiteral("pppoe"))), QStringLiteral("pppoe  (sem acesso)"));
        QCOMPARE(situacao(), QStringLiteral("Segurança, mensagens e VPN — as últimas linhas de cada registro (9 no total)."));
        QCOMPARE(celula(0, 1), QStringLiteral("l2tp"));     // log after log, in the source's order
        QCOMPARE(celula(8, 4), QStringLiteral("messages linha 3"));
        QCOMPARE(textoDoAviso(), QString());                 // a missing VPN log is not a failure
        QCOMPARE(botao("botaoLimpar")->text(), QStringLiteral("Limpar segurança e mensagens"));
    }

    void lerUmRegistroComSuasCores()
    {
        mudar([](QJsonObject& s) {
            simlogs::acrescentar(s, QStringLiteral("cron"), QStringLiteral("quase"), QStringLiteral("Warning"));
            simlogs::acrescentar(s, QStringLiteral("cron"), QStringLiteral("quebrou"), QStringLiteral(" ERR "));
        });
        entrar();
        escolherELer(QStringLiteral("cron"));
        QCOMPARE(linhasDeLogs(eq), QStringList{linhaDeLogs(QStringLiteral("ler"), R"({"linhas":500,"log":"cron"})")});
        QCOMPARE(tabela()->rowCount(), 5);
        QCOMPARE(situacao(), QStringLiteral("Mostrando as últimas 5 linha(s)."));
        QCOMPARE(celula(0, 1), QStringLiteral("cron"));
        QCOMPARE(botao("botaoLimpar")->text(), QStringLiteral("Limpar este registro"));
        const zuna::Tema* t = zuna::Tema::instancia();
        QCOMPARE(tabela()->corDaCelula(3, 3), t->atencao());
        QVERIFY(tabela()->corDaCelula(3, 4) != t->perigo());
        QCOMPARE(tabela()->corDaCelula(4, 3), t->perigo());
        QCOMPARE(tabela()->corDaCelula(4, 4), t->perigo());
        QVERIFY(tabela()->corDaCelula(0, 3) != t->atencao());

        mudar([](QJsonObject& s) { simlogs::rotacionar(s, QStringLiteral("cron")); });
        botao("botaoAtualizar")->click();
        QTRY_COMPARE(situacao(), QStringLiteral("Este registro está vazio."));
        QCOMPARE(tabela()->rowCount(), 0);
    }

    void registroEscolhidoQueSumiuVoltaAoSistema()
    {
        entrar();
        escolherELer(QStringLiteral("cron"));
        mudar([](QJsonObject& s) {
            QJsonArray logs = s.value(QStringLiteral("logs")).toArray();
            logs.removeAt(3);   // "cron"
            s.insert(QStringLiteral("logs"), logs);
        });
        limparComandos();
        tela->aoEntrar();
        QTRY_COMPARE(fontes()->count(), 12);
        QCOMPARE(fontes()->currentData().toString(), QStringLiteral("sistema"));
        QTRY_COMPARE(contar(QStringLiteral("incremental")), 4);
    }

    // Logs the list held and the screen cannot offer (no name, no object) are
    // said beside it; a later list with none clears the word.
    void registrosIlegiveisSaoDitos()
    {
        entrar();
        QCOMPARE(tela->linhaDeInformacao()->texto(), QString());
        const QJsonArray antes = estado().value(QStringLiteral("logs")).toArray();
        mudar([](QJsonObject& s) {
            QJsonArray logs = s.value(QStringLiteral("logs")).toArray();
            logs.append(QJsonObject{{QStringLiteral("nome"), QString()}});
            logs.append(7);
            s.insert(QStringLiteral("logs"), logs);
        });
        tela->aoEntrar();
        QTRY_COMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("2 registros não puderam ser lidos."));
        QCOMPARE(fontes()->count(), 13);   // the ones that could be read are all offered

        mudar([&antes](QJsonObject& s) { s.insert(QStringLiteral("logs"), antes); });
        tela->aoEntrar();
        QTRY_COMPARE(tela->linhaDeInformacao()->texto(), QString());
        QCOMPARE(fontes()->count(), 13);
    }

    void falhaDeLeituraSomeNaProximaBoa()
    {
        entrar();
        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("cron"), true, false); });
        escolher(QStringLiteral("cron"));
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("Sem permissão para ler /var/log/cron."));
        QCOMPARE(aviso()->corAtual(), zuna::Tema::instancia()->perigo());
        QCOMPARE(tabela()->rowCount(), 12);   // the system's rows stay

        mudar([](QJsonObject& s) { simlogs::definirAcesso(s, QStringLiteral("cron"), true, true); });
        botao("botaoAtualizar")->click();
        QTRY_COMPARE(tabela()->rowCount(), 3);
        QCOMPARE(textoDoAviso(), QString());
    }

    void sistemaQueRespondeEmParte_data()
    {
        QTest::addColumn<QStringList>("ilegiveis");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("situacao");
        QTest::newRow("segurança falha")
            << QStringList{"security"} << 9
            << "Não consegui ler parte dos registros do sistema (security: Sem permissão para ler /var/log/security.)."
            << "As últimas linhas dos registros que responderam (9 no total).";
        QTest::newRow("nada responde")
            << QStringList{"l2tp", "pppoe", "security", "messages"} << 12
            << "Não consegui ler os registros do sistema (security: Sem permissão para ler /var/log/security.; "
               "messages: Sem permissão para ler /var/log/messages.)."
            << "A leitura dos registros do sistema falhou — a tabela não foi atualizada.";
    }
    void sistemaQueRespondeEmParte()
    {
        QFETCH(QStringList, ilegiveis);
        entrar();
        mudar([&](QJsonObject& s) {
            for (const QString& log : ilegiveis)
                simlogs::definirAcesso(s, log, true, false);
        });
        botao("botaoAtualizar")->click();
        QTRY_VERIFY(!textoDoAviso().isEmpty());
        QTEST(textoDoAviso(), "aviso");
        QTEST(situacao(), "situacao");
        QTEST(tabela()->rowCount(), "linhas");
    }

    // ---- live follow ----

    void aoVivoCresceERecomecaNaRotacao()
    {
        entrar();
        escolherELer(QStringLiteral("cron"));
        parte<zuna::CampoCyber>("busca")->setText(QStringLiteral("algo"));
        limparComandos();
        ligarAoVivo();
        QCOMPARE(parte<zuna::CampoCyber>("busca")->text(), QString());
        QCOMPARE(botao("botaoAoVivo")->text(), QStringLiteral("PARAR"));
        QCOMPARE(tabela()->rowCount(), 0);   // a follow starts from an empty table
        QTRY_COMPARE(tabela()->rowCount(), 3);
        QCOMPARE(linhasDeLogs(eq).first(),
                 linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"cron"})"));
        QCOMPARE(situacao(), QStringLiteral("Acompanhando ao vivo — 3 linha(s)."));

        mudar([](QJsonObject& s) { simlogs::acrescentarVarias(s, QStringLiteral("cron"), 2, QStringLiteral("nova")); });
        QTRY_COMPARE(tabela()->rowCount(), 5);
        QCOMPARE(celula(4, 4), QStringLiteral("nova 1"));
        QVERIFY(linhasDeLogs(eq).contains(linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":3,"log":"cron"})")));

        mudar([](QJsonObject& s) {
            simlogs::rotacionar(s, QStringLiteral("cron"));
            simlogs::acrescentar(s, QStringLiteral("cron"), QStringLiteral("arquivo novo"));
        });
        QTRY_COMPARE(textoDoAviso(),
                     QStringLiteral("O sistema arquivou este registro e começou outro — recomeçando a leitura."));
        QCOMPARE(tabela()->rowCount(), 1);
        QCOMPARE(celula(0, 4), QStringLiteral("arquivo novo"));

        botao("botaoAoVivo")->click();
        QCOMPARE(situacao(), QStringLiteral("Acompanhamento parado."));
        QCOMPARE(botao("botaoAoVivo")->text(), QStringLiteral("AO VIVO"));
        QVERIFY(!temporizador()->isActive());
    }

    void aoVivoDoSistemaAvisaARotacaoDeUmRegistro()
    {
        entrar();
        ligarAoVivo();
        QTRY_COMPARE(tabela()->rowCount(), 12);
        mudar([](QJsonObject& s) {
            simlogs::rotacionar(s, QStringLiteral("security"));
            simlogs::acrescentar(s, QStringLiteral("security"), QStringLiteral("sshd novo"));
        });
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("O sistema arquivou o registro security e começou outro — as linhas "
                                                    "novas dele seguem aqui."));
        QCOMPARE(tabela()->rowCount(), 13);   // nothing removed
        QCOMPARE(celula(12, 4), QStringLiteral("sshd novo"));

        // Another source while following: the follow starts over from an empty table.
        limparComandos();
        escolher(QStringLiteral("auth"));
        QCOMPARE(botao("botaoAoVivo")->text(), QStringLiteral("PARAR"));
        QTRY_COMPARE(celula(0, 1), QStringLiteral("auth"));
        QCOMPARE(tabela()->rowCount(), 3);
        QVERIFY(linhasDeLogs(eq).contains(linhaDeLogs(QStringLiteral("incremental"), R"({"cursor":0,"log":"auth"})")));
    }

    void respostaLentaNaoDobraOPedidoNemVoltaDepois()
    {
        entrar();
        escolherELer(QStringLiteral("cron"));
        // The poll stays out until the test lets it go.
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("incremental"), zuna::sim::Falha::retida());
        limparComandos();
        ligarAoVivo();
        QTRY_COMPARE(eq.retidas(), 1);
        QSignalSpy tiques(temporizador(), &QTimer::timeout);
        QTRY_VERIFY(tiques.size() >= 12); // ticks of the shortened timer while it is out
        QCOMPARE(contar(QStringLiteral("incremental")), 1);
        // "Atualizar" while the poll is out (its read goes once the poll's
        // answer came): that late answer must not touch the table nor start
        // another poll.
        QCOMPARE(tabela()->rowCount(), 0);
        botao("botaoAtualizar")->click();
        eq.limparFalhas();   // the poll's answer goes, and any later request unheld
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(contar(QStringLiteral("ler")), 1);
        QCOMPARE(tabela()->rowCount(), 3);
        QCOMPARE(situacao(), QStringLiteral("Mostrando as últimas 3 linha(s)."));
        QCOMPARE(contar(QStringLiteral("incremental")), 1);
    }

    void aoVivoQueFalhaNumRegistroParaELeUmaVez()
    {
        entrar();
        escolherELer(QStringLiteral("cron"));
        ligarAoVivo();
        QTRY_COMPARE(tabela()->rowCount(), 3);
        limparComandos();
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("incremental"),
                        zuna::sim::Falha::okFalso(QStringLiteral("cursor"), QStringLiteral("Cursor perdido.")));
        const QString avisoDoAoVivo = QStringLiteral("Este registro não pode ser acompanhado ao vivo (cron: Cursor "
                                                     "perdido.). Mostrando as últimas linhas.");
        QTRY_COMPARE(textoDoAviso(), avisoDoAoVivo);
        QCOMPARE(botao("botaoAoVivo")->text(), QStringLiteral("AO VIVO"));
        QTRY_COMPARE(contar(QStringLiteral("ler")), 1);
        QTRY_COMPARE(situacao(), QStringLiteral("Mostrando as últimas 3 linha(s)."));
        QTest::qWait(100);
        QCOMPARE(contar(QStringLiteral("incremental")), 1);
        QCOMPARE(textoDoAviso(), avisoDoAoVivo);   // not a read failure: the good read keeps it
    }

    void aoVivoGuardaSoAsLinhasMaisNovas()
    {
        entrar();
        mudar([](QJsonObject& s) { simlogs::definirRotacao(s, QStringLiteral("cron"), 0); });
        escolherELer(QStringLiteral("cron"));
        ligarAoVivo();
        QTRY_COMPARE(tabela()->rowCount(), 3);
        mudar([](QJsonObject& s) {
            simlogs::acrescentarVarias(s, QStringLiteral("cron"), TelaLogs::kMaxLinhasAoVivo + 10, QStringLiteral("l"));
        });
        QTRY_VERIFY_WITH_TIMEOUT(situacao().contains(QStringLiteral("as mais antigas saíram")), 15000);
        QCOMPARE(tabela()->rowCount(), TelaLogs::kMaxLinhasAoVivo);
        QCOMPARE(celula(0, 4), QStringLiteral("l 10"));
        QCOMPARE(celula(TelaLogs::kMaxLinhasAoVivo - 1, 4), QStringLiteral("l %1").arg(TelaLogs::kMaxLinhasAoVivo + 9));
        QCOMPARE(situacao(), QStringLiteral("Acompanhando ao vivo — as 5000 linhas mais recentes; as mais antigas saíram "
                                            "da tabela."));
        mudar([](QJsonObject& s) { simlogs::acrescentar(s, QStringLiteral("cron"), QStringLiteral("mais uma")); });
        QTRY_COMPARE(celula(TelaLogs::kMaxLinhasAoVivo - 1, 4), QStringLiteral("mais uma"));
        QCOMPARE(tabela()->rowCount(), TelaLogs::kMaxLinhasAoVivo);
    }

    void sairParaOAoVivoEVoltarNaoRecomeca()
    {
        entrar();
        ligarAoVivo();
        QTRY_VERIFY(situacao().startsWith(QStringLiteral("Acompanhando")));
        tela->aoSair();
        QVERIFY(!temporizador()->isActive());
        QCOMPARE(botao("botaoAoVivo")->text(), QStringLiteral("AO VIVO"));
        limparComandos();
        tela->aoEntrar();
        QTRY_COMPARE(contar(QStringLiteral("incremental")), 4);   // read once
        QTest::qWait(100);
        QCOMPARE(contar(QStringLiteral("incremental")), 4);
    }

    // ---- search ----

    void busca_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<int>("agulhas");   // lines with "agulha" added to cron and security
        QTest::addColumn<QStringList>("enviados");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("situacao");
        const QStringList doSistema{R"({"log":"l2tp","palavra":"%1"})", R"({"log":"pppoe","palavra":"%1"})",
                                    R"({"log":"security","palavra":"%1"})", R"({"log":"messages","palavra":"%1"})"};
        QTest::newRow("um registro") << "cron" << "linha 2" << 0 << QStringList{R"({"log":"cron","palavra":"%1"})"}
                                     << 1 << "1 linha(s) encontrada(s).";
        QTest::newRow("99 resultados") << "cron" << "agulha" << 99 << QStringList{R"({"log":"cron","palavra":"%1"})"}
                                       << 99 << "99 linha(s) encontrada(s).";
        QTest::newRow("no limite") << "cron" << "agulha" << 100 << QStringList{R"({"log":"cron","palavra":"%1"})"}
                                   << 100
                                   << "As 100 linhas mais recentes com \"agulha\" — o equipamento devolve no máximo "
                                      "100 por busca; refine a palavra para ver as outras.";
        QTest::newRow("nada num registro") << "cron" << "zzz" << 0 << QStringList{R"({"log":"cron","palavra":"%1"})"}
                                           << 0 << "Nada encontrado para \"zzz\" neste registro.";
        QTest::newRow("nada no sistema") << "sistema" << "zzz" << 0 << doSistema << 0
                                         << "Nada encontrado para \"zzz\" nos registros do sistema.";
        QTest::newRow("sistema sem limite") << "sistema" << "linha 1" << 0 << doSistema << 4
                                            << "4 linha(s) encontrada(s).";
        QTest::newRow("sistema no limite de um registro")
            << "sistema" << "agulha" << 100 << doSistema << 100
            << "Até 100 linhas com \"agulha\" em cada registro do sistema (as mais recentes de cada um) — refine a "
               "palavra para ver as outras.";
    }
    void busca()
    {
        QFETCH(QString, fonte);
        QFETCH(QString, palavra);
        QFETCH(int, agulhas);
        QFETCH(QStringList, enviados);
        mudar([&](QJsonObject& s) {
            simlogs::acrescentarVarias(s, QStringLiteral("cron"), agulhas, QStringLiteral("agulha"));
            simlogs::acrescentarVarias(s, QStringLiteral("security"), agulhas, QStringLiteral("agulha"));
        });
        entrar();
        if (fonte != QLatin1String("sistema"))
            escolherELer(fonte);
        limparComandos();
        procurar(palavra);
        QTRY_VERIFY(situacao().contains(QStringLiteral("encontrad")) || situacao().contains(QStringLiteral("Até"))
                    || situacao().startsWith(QStringLiteral("As ")));
        QStringList esperadas;
        for (const QString& a : enviados)
            esperadas << linhaDeLogs(QStringLiteral("buscar"), a.arg(palavra));
        QCOMPARE(linhasDeLogs(eq), esperadas);
        QTEST(tabela()->rowCount(), "linhas");
        QTEST(situacao(), "situacao");
        if (QTest::currentDataTag() == QByteArray("um registro"))
            QCOMPARE(celula(0, 1), QStringLiteral("cron:2"));
    }

    void buscaVaziaLeDeNovoEBuscaQueFalhaGuardaATabela()
    {
        entrar();
        escolherELer(QStringLiteral("cron"));
        limparComandos();
        procurar(QStringLiteral("   "));
        QTRY_COMPARE(contar(QStringLiteral("ler")), 1);
        QCOMPARE(contar(QStringLiteral("buscar")), 0);

        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("buscar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Busca indisponível.")));
        procurar(QStringLiteral("linha"));
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("Busca indisponível."));
        QCOMPARE(tabela()->rowCount(), 3);
    }

    void respostaAtrasadaNaoCobreABusca()
    {
        entrar();
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("ler"), zuna::sim::Falha::atraso(400));
        escolher(QStringLiteral("cron"));        // a slow read...
        procurar(QStringLiteral("linha 1"));     // ...overtaken by a search
        QTRY_COMPARE(situacao(), QStringLiteral("1 linha(s) encontrada(s)."));
        QCOMPARE(contar(QStringLiteral("ler")), 1);
        QTest::qWait(100);
        QCOMPARE(tabela()->rowCount(), 1);
        QCOMPARE(situacao(), QStringLiteral("1 linha(s) encontrada(s)."));
    }

    // ---- copies ----

    void guardarVerEApagarUmaCopia()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Guardar uma cópia dos registros"));
            d.preencher(QStringLiteral("nome da cópia (ex: antes-da-mudanca)"), QStringLiteral("a b"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Use só letras, números, ponto, hífen ou sublinhado."));
            d.preencher(QStringLiteral("nome da cópia (ex: antes-da-mudanca)"), QStringLiteral(" antes-da-mudanca "));
            QVERIFY(d.confirmar());
        });
        botao("botaoGuardar")->click();
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("Cópia antes-da-mudanca.log guardada."));
        QCOMPARE(aviso()->corAtual(), zuna::Tema::instancia()->ok());
        QCOMPARE(linhasDeLogs(eq).first(), linhaDeLogs(QStringLiteral("salvar"), R"({"nome":"antes-da-mudanca"})"));

        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), 1);
        QCOMPARE(copias()->texto(0, 0), QStringLiteral("antes-da-mudanca.log"));
        QCOMPARE(copias()->texto(0, 2), QStringLiteral("36"));
        QTRY_COMPARE(parte<zuna::CampoCyber>("campoMegabytes")->text(), QStringLiteral("50"));
        QCOMPARE(parte<Rotulo>("faixa")->texto(), QStringLiteral("entre 1 e 2048 MB"));

        // "Ver" shows the copy on the first tab; the list reload leaves it there.
        limparComandos();
        QVERIFY(zuna::teste::acionarNaTabela(copias(), 0, QStringLiteral("Ver")));
        QTRY_COMPARE(situacao(), QStringLiteral("Conteúdo da cópia antes-da-mudanca.log (36 linha(s))."));
        QCOMPARE(parte<zuna::Abas>("abas")->abaAtual(), QStringLiteral("registros"));
        QTRY_COMPARE(contar(QStringLiteral("listar")), 1);
        QTest::qWait(100);
        QCOMPARE(tabela()->rowCount(), 36);
        QCOMPARE(contar(QStringLiteral("incremental")) + contar(QStringLiteral("ler")), 0);

        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), 1);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Apagar a cópia?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("A cópia antes-da-mudanca.log será apagada do equipamento."));
            QVERIFY(d.confirmar());
        });
        QVERIFY(zuna::teste::acionarNaTabela(copias(), 0, QStringLiteral("Apagar")));
        QTRY_COMPARE(copias()->rowCount(), 0);
        QVERIFY(linhasDeLogs(eq).contains(
            linhaDeLogs(QStringLiteral("salvos-apagar"), R"({"arquivo":"antes-da-mudanca.log"})")));
        QCOMPARE(textoDoAviso(), QStringLiteral("Cópia antes-da-mudanca.log apagada."));
        QCOMPARE(usuario.pendentes(), 0);
    }

    void nomesDoEquipamentoSaemEscapadosNosDialogos()
    {
        mudar([](QJsonObject& s) {
            s.insert(QStringLiteral("copias"),
                     QJsonArray{QJsonObject{{"arquivo", "<b>x</b>&.log"}, {"data", "ontem"}, {"bytes", 10},
                                            {"linhas", 1}, {"entries", QJsonArray()}}});
            QJsonArray logs = s.value(QStringLiteral("logs")).toArray();
            QJsonObject estranho = logs.at(3).toObject();
            estranho.insert(QStringLiteral("nome"), QStringLiteral("x<i>y"));
            estranho.insert(QStringLiteral("path"), QStringLiteral("/var/log/estranho"));
            logs.append(estranho);
            s.insert(QStringLiteral("logs"), logs);
        });
        UsuarioDeDialogos usuario;
        tela->aoEntrar();
        QTRY_COMPARE(fontes()->count(), 14);
        escolherELer(QStringLiteral("x<i>y"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Limpar o registro x<i>y?"));
            QCOMPARE(d.textosCrus().value(0),
                     QStringLiteral("O registro <b>x&lt;i&gt;y</b> tem <b>3</b> linha(s). Todas serão apagadas."));
            d.marcar(QStringLiteral("Guardar uma cópia antes de limpar"), false);
            d.digitarConfirmacao(QStringLiteral("X<I>Y"));   // the raw name, in any letter case
            QVERIFY(d.confirmar());
        });
        limparComandos();
        botao("botaoLimpar")->click();
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("Registro x<i>y limpo."));
        QCOMPARE(linhasDeLogs(eq).first(), linhaDeLogs(QStringLiteral("limpar"), R"({"log":"x<i>y"})"));

        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), 1);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textosCrus().value(0),
                     QStringLiteral("A cópia <b>&lt;b&gt;x&lt;/b&gt;&amp;.log</b> será apagada do equipamento."));
            d.cancelar();
        });
        limparComandos();
        QVERIFY(zuna::teste::acionarNaTabela(copias(), 0, QStringLiteral("Apagar")));
        QTest::qWait(50);
        QCOMPARE(contar(QStringLiteral("salvos-apagar")), 0);
    }

    void tamanhoDasCopias_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("faixa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("enviado");   // empty: nothing is sent
        QTest::addColumn<QString>("aviso");
        const QByteArray completa = R"({"max_mb":50,"min":1,"max":2048})";
        QTest::newRow("texto") << completa << "entre 1 e 2048 MB" << "abc" << ""
                               << "Informe um número entre 1 e 2048 MB.";
        QTest::newRow("acima do máximo") << completa << "entre 1 e 2048 MB" << "4096" << ""
                                         << "Informe um número entre 1 e 2048 MB.";
        QTest::newRow("abaixo do mínimo") << completa << "entre 1 e 2048 MB" << "0" << ""
                                          << "Informe um número entre 1 e 2048 MB.";
        QTest::newRow("fora de 32 bits") << completa << "entre 1 e 2048 MB" << "99999999999" << ""
                                         << "Informe um número entre 1 e 2048 MB.";
        QTest::newRow("válido") << completa << "entre 1 e 2048 MB" << " 100 " << R"({"max_mb":100})"
                                << "Espaço das cópias: 100 MB.";
        QTest::newRow("sem limites enviados") << QByteArray(R"({"max_mb":50})") << "" << "70" << R"({"max_mb":70})"
                                              << "Espaço das cópias: 70 MB.";
        QTest::newRow("só o máximo") << QByteArray(R"({"max_mb":5,"max":10})") << "até 10 MB" << "11" << ""
                                     << "Informe um número até 10 MB.";
        QTest::newRow("só o mínimo, texto") << QByteArray(R"({"max_mb":5,"min":2})") << "a partir de 2 MB" << "x" << ""
                                            << "Informe um número a partir de 2 MB.";
        // Left as read, or the same number typed again, sends nothing; the
        // numbers the appliance stored as text are read as numbers, and a
        // change goes as a number.
        const QString nada = zuna::dominio::kNadaMudou;
        QTest::newRow("intocado") << completa << "entre 1 e 2048 MB" << "50" << "" << nada;
        QTest::newRow("o mesmo número de novo") << completa << "entre 1 e 2048 MB" << " 050 " << "" << nada;
        const QByteArray emTexto = R"({"max_mb":" 80 ","min":"1","max":"2048"})";
        QTest::newRow("em texto, intocado") << emTexto << "entre 1 e 2048 MB" << "80" << "" << nada;
        QTest::newRow("em texto, mudado") << emTexto << "entre 1 e 2048 MB" << "90" << R"({"max_mb":90})"
                                          << "Espaço das cópias: 90 MB.";
        QTest::newRow("em texto, acima do máximo") << emTexto << "entre 1 e 2048 MB" << "4096" << ""
                                                   << "Informe um número entre 1 e 2048 MB.";
        QTest::newRow("valor que não é número, intocado")
            << QByteArray(R"({"max_mb":"muito","min":1,"max":2048})") << "entre 1 e 2048 MB" << "muito" << "" << nada;
    }
    void tamanhoDasCopias()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, digitado);
        QFETCH(QString, enviado);
        mudar([&](QJsonObject& s) {
            s.insert(QStringLiteral("config"), QJsonDocument::fromJson(config).object());
        });
        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_VERIFY(!parte<zuna::CampoCyber>("campoMegabytes")->text().isEmpty());
        QTEST(parte<Rotulo>("faixa")->texto(), "faixa");
        limparComandos();
        parte<zuna::CampoCyber>("campoMegabytes")->setText(digitado);
        botao("botaoSalvarMegabytes")->click();
        QTRY_VERIFY(!textoDoAviso().isEmpty());
        QTEST(textoDoAviso(), "aviso");
        if (enviado.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(contar(QStringLiteral("config-salvar")), 0);
        } else {
            QCOMPARE(linhasDeLogs(eq).first(), linhaDeLogs(QStringLiteral("config-salvar"), enviado));
            QTRY_COMPARE(contar(QStringLiteral("config-ler")), 1);   // reloaded after the change
        }
    }

    // ---- clearing ----

    void limparOSistemaComCopia()
    {
        UsuarioDeDialogos usuario;
        entrar();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Limpar os registros do sistema?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("Os registros security e messages têm 6 linha(s). Todas serão "
                                                         "apagadas."));
            QVERIFY(d.caixa(QStringLiteral("Guardar uma cópia antes de limpar"))->isChecked());
            QVERIFY(!d.confirmar());                 // the typed word is required
            d.digitarConfirmacao(QStringLiteral(" SISTEMA "));
            QVERIFY(d.confirmar());
        });
        botao("botaoLimpar")->click();
        QTRY_VERIFY(textoDoAviso().startsWith(QStringLiteral("Registros security e messages limpos.")));
        QCOMPARE(textoDoAviso(), QStringLiteral("Registros security e messages limpos. Os registros da VPN continuam — "
                                                "as linhas deles voltam a aparecer."));
        const QStringList enviados = linhasDeLogs(eq);
        QVERIFY(enviados.value(0).startsWith(linhaDeLogs(QStringLiteral("salvar"))
                                             + QStringLiteral(" '{\"nome\":\"antes-de-limpar-sistema-20")));
        QCOMPARE(enviados.value(1), linhaDeLogs(QStringLiteral("limpar"), R"({"log":"sistema"})"));
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("security")), 0);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("l2tp")), 3);
        // The reload reads the source again: only the VPN's lines are left.
        QTRY_COMPARE(tabela()->rowCount(), 6);
    }

    void limparSemCopia()
    {
        UsuarioDeDialogos usuario;
        entrar();
        escolherELer(QStringLiteral("cron"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Limpar o registro cron?"));
            d.marcar(QStringLiteral("Guardar uma cópia antes de limpar"), false);
            d.digitarConfirmacao(QStringLiteral("cron"));
            QVERIFY(d.confirmar());
        });
        limparComandos();
        botao("botaoLimpar")->click();
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("Registro cron limpo."));
        QCOMPARE(linhasDeLogs(eq).first(), linhaDeLogs(QStringLiteral("limpar"), R"({"log":"cron"})"));
        QCOMPARE(contar(QStringLiteral("salvar")), 0);
        QTRY_COMPARE(situacao(), QStringLiteral("Este registro está vazio."));

        usuario.cancelar();
        limparComandos();
        botao("botaoLimpar")->click();
        QTest::qWait(50);
        QCOMPARE(contar(QStringLiteral("limpar")), 0);
    }

    void copiaQueFalhaNaoLimpa()
    {
        UsuarioDeDialogos usuario;
        entrar();
        escolherELer(QStringLiteral("cron"));
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("salvar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("sem_espaco"), QStringLiteral("Disco cheio.")));
        usuario.digitarEConfirmar(QStringLiteral("cron"));
        limparComandos();
        botao("botaoLimpar")->click();
        QTRY_COMPARE(textoDoAviso(), QStringLiteral("A cópia falhou (Disco cheio.). O registro NÃO foi limpo."));
        QTest::qWait(50);
        QCOMPARE(contar(QStringLiteral("limpar")), 0);
        QCOMPARE(contar(QStringLiteral("listar")), 0);   // nothing reloaded
        QCOMPARE(tabela()->rowCount(), 3);
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("cron")), 3);
    }

    void limpezaQueFalhaDepoisDaCopiaDizOndeEla()
    {
        UsuarioDeDialogos usuario;
        entrar();
        escolherELer(QStringLiteral("cron"));
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("limpar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Arquivo em uso")));
        usuario.digitarEConfirmar(QStringLiteral("cron"));
        limparComandos();
        botao("botaoLimpar")->click();
        QTRY_VERIFY(textoDoAviso().startsWith(QStringLiteral("A cópia foi criada")));
        QVERIFY2(QRegularExpression(QStringLiteral("^A cópia foi criada, mas o registro NÃO foi limpo: Arquivo em uso\\. "
                                                   "A cópia ficou guardada no equipamento \\(Cópia "
                                                   "antes-de-limpar-cron-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.log "
                                                   "guardada\\.\\)\\.$"))
                     .match(textoDoAviso())
                     .hasMatch(),
                 qPrintable(textoDoAviso()));
        QTRY_COMPARE(contar(QStringLiteral("listar")), 1);   // reloaded
        QCOMPARE(simlogs::contarLinhas(estado(), QStringLiteral("cron")), 3);
    }

    // With "security" unreadable, a "sistema" search still shows what the
    // other logs found, names the failed log and writes its status.
    void buscaDoSistemaComFalhaParcial()
    {
        entrar();
        mudar([](QJsonObject& s) {
            QJsonArray logs = s.value(QStringLiteral("logs")).toArray();
            for (qsizetype i = 0; i < logs.size(); ++i) {
                QJsonObject log = logs.at(i).toObject();
                if (log.value(QStringLiteral("nome")).toString() == QLatin1String("security")) {
                    log.insert(QStringLiteral("existe"), false);
                    logs[i] = log;
                }
            }
            s.insert(QStringLiteral("logs"), logs);
        });
        const QString antes = situacao();
        procurar(QStringLiteral("e"));
        QTRY_VERIFY(situacao() != antes);
        QVERIFY2(situacao().contains(QStringLiteral("encontrada")) || situacao().startsWith(QStringLiteral("Até")),
                 qPrintable(situacao()));
        QVERIFY(tabela()->rowCount() > 0);
        for (int r = 0; r < tabela()->rowCount(); ++r)
            QVERIFY(!celula(r, 1).startsWith(QStringLiteral("security")));
        QVERIFY2(textoDoAviso().contains(QStringLiteral("security:")), qPrintable(textoDoAviso()));
        QCOMPARE(aviso()->corAtual(), zuna::Tema::instancia()->atencao());
    }

    // A saved copy larger than the table shows its newest lines, up to the
    // follow's cap, and says so; elements that are no lines (no stamp, no
    // message) neither take a row nor count, among the newest or the older.
    void copiaGrande()
    {
        constexpr int total = TelaLogs::kMaxLinhasAoVivo + 1200;
        QJsonArray entradas;
        for (int i = 0; i < total; ++i) {
            if (i % 1000 == 500)
                entradas.append(QJsonObject{{"topic", "vazia"}});
            entradas.append(QJsonObject{{"ts", "Dec 13 12:00:00"}, {"msg", QStringLiteral("linha %1").arg(i)}});
        }
        entradas.append(QJsonObject{});
        mudar([&](QJsonObject& s) {
            s.insert(QStringLiteral("copias"),
                     QJsonArray{QJsonObject{{"arquivo", "grande.log"}, {"data", "hoje"}, {"bytes", 100000},
                                            {"linhas", total}, {"entries", entradas}}});
        });
        entrar();
        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), 1);
        QVERIFY(zuna::teste::acionarNaTabela(copias(), 0, QStringLiteral("Ver")));
        QTRY_VERIFY(situacao().startsWith(QStringLiteral("Conteúdo da cópia grande.log")));
        QCOMPARE(situacao(), QStringLiteral("Conteúdo da cópia grande.log (%1 linha(s)). Mostrando as últimas %2.")
                                 .arg(QString::number(total), QString::number(TelaLogs::kMaxLinhasAoVivo)));
        QCOMPARE(tabela()->rowCount(), TelaLogs::kMaxLinhasAoVivo);
        QCOMPARE(celula(0, 4), QStringLiteral("linha 1200"));
        QCOMPARE(celula(TelaLogs::kMaxLinhasAoVivo - 1, 4), QStringLiteral("linha %1").arg(total - 1));
    }

    // Hundreds of saved copies: every one is a row, and the last row's "Ver"
    // and "Apagar" act on the last copy.
    void todasAsCopias()
    {
        constexpr int quantas = 260;
        QJsonArray lista;
        for (int i = 0; i < quantas; ++i)
            lista.append(QJsonObject{{"arquivo", QStringLiteral("c%1.log").arg(i)},
                                     {"data", "hoje"},
                                     {"bytes", 10},
                                     {"linhas", 1},
                                     {"entries", QJsonArray{QJsonObject{{"ts", "Dec 13 12:00:00"},
                                                                        {"msg", QStringLiteral("da cópia %1").arg(i)}}}}});
        mudar([&](QJsonObject& s) { s.insert(QStringLiteral("copias"), lista); });
        entrar();
        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), quantas);
        // The appliance lists the newest first: the last row is the first copy.
        const int ultima = quantas - 1;
        QCOMPARE(copias()->texto(ultima, 0), QStringLiteral("c0.log"));
        QVERIFY(zuna::teste::acionarNaTabela(copias(), ultima, QStringLiteral("Ver")));
        QTRY_COMPARE(situacao(), QStringLiteral("Conteúdo da cópia c0.log (1 linha(s))."));
        QCOMPARE(celula(0, 4), QStringLiteral("da cópia 0"));

        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), quantas);
        limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(zuna::teste::acionarPeloMenu(copias(), ultima, QStringLiteral("Apagar")));
        QTRY_VERIFY(linhasDeLogs(eq).contains(
            linhaDeLogs(QStringLiteral("salvos-apagar"), QStringLiteral(R"({"arquivo":"c0.log"})"))));
    }

    // Until the appliance's setting has arrived, nothing can be saved.
    void tamanhoSemLeituraNaoEnvia()
    {
        eq.definirFalha(QStringLiteral("Logs"), QStringLiteral("config-ler"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem configuração.")));
        entrar();
        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(contar(QStringLiteral("config-ler")), 1);
        limparComandos();
        QVERIFY(!botao("botaoSalvarMegabytes")->isEnabled());
        parte<zuna::CampoCyber>("campoMegabytes")->setText(QStringLiteral("-7"));
        botao("botaoSalvarMegabytes")->setEnabled(true);   // even when reached
        botao("botaoSalvarMegabytes")->click();
        QTest::qWait(50);
        QCOMPARE(contar(QStringLiteral("config-salvar")), 0);
        eq.limparFalhas();
    }

    // A long word from the user or the appliance wraps the status and notice
    // lines; it never widens the window.
    void textosLongosNaoAlargam()
    {
        tela->resize(1280, 760);
        entrar();
        const QString longo = QStringLiteral("x").repeated(300);
        auto* campo = parte<zuna::CampoCyber>("busca");
        campo->setText(longo);
        emit campo->returnPressed();
        QTRY_VERIFY(situacao().contains(longo));
        QVERIFY2(tela->minimumSizeHint().width() < 1280, qPrintable(QString::number(tela->minimumSizeHint().width())));
        parte<zuna::LinhaDeAviso>("aviso")->mostrar(QStringLiteral("erro muito longo ").repeated(30), Rotulo::Perigo);
        QVERIFY2(tela->minimumSizeHint().width() < 1280, qPrintable(QString::number(tela->minimumSizeHint().width())));
    }

    // ---- read-only sessions: last, it reconnects ----

    void somenteLeituraNaoEnviaAlteracoes()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        mudar([](QJsonObject& s) {
            s.insert(QStringLiteral("copias"),
                     QJsonArray{QJsonObject{{"arquivo", "antiga.log"}, {"data", "ontem"}, {"bytes", 10},
                                            {"linhas", 1}, {"entries", QJsonArray{QJsonObject{{"msg", "oi"}}}}}});
        });
        UsuarioDeDialogos usuario;
        entrar();
        QVERIFY(!botao("botaoGuardar")->isEnabled());
        QVERIFY(!botao("botaoLimpar")->isEnabled());
        // Even when reached, the handlers refuse before any dialog or request.
        for (const char* nome : {"botaoGuardar", "botaoLimpar"}) {
            mostrarAvisoVazio();
            botao(nome)->setEnabled(true);
            botao(nome)->click();
            QCOMPARE(textoDoAviso(), QStringLiteral("Sua sessão é somente leitura."));
        }
        parte<zuna::Abas>("abas")->mostrar(QStringLiteral("copias"));
        QTRY_COMPARE(copias()->rowCount(), 1);
        QTRY_VERIFY(!parte<zuna::CampoCyber>("campoMegabytes")->text().isEmpty());
        const std::optional<zuna::AcaoDaLinha> apagar = copias()->acao(0, QStringLiteral("Apagar"));
        QVERIFY(apagar);
        QVERIFY(!apagar->habilitada);
        QCOMPARE(apagar->dica, QStringLiteral("Apagar: sua sessão é somente leitura."));
        QVERIFY(!zuna::teste::acionarPeloMenu(copias(), 0, QStringLiteral("Apagar")));
        apagar->acionar(false); // even if it were reached, the tab refuses
        QVERIFY(!botao("botaoSalvarMegabytes")->isEnabled());
        QCOMPARE(botao("botaoSalvarMegabytes")->toolTip(), QStringLiteral("Salvar: sua sessão é somente leitura."));
        botao("botaoSalvarMegabytes")->setEnabled(true); // even when reached
        botao("botaoSalvarMegabytes")->click();
        QCOMPARE(textoDoAviso(), QStringLiteral("Sua sessão é somente leitura."));
        QTest::qWait(50);
        QVERIFY(usuario.vistos().isEmpty());
        for (const char* verbo : {"salvar", "limpar", "salvos-apagar", "config-salvar"})
            QCOMPARE(contar(QString::fromLatin1(verbo)), 0);

        // Reading still works, "Ver" included.
        QVERIFY(zuna::teste::acionarNaTabela(copias(), 0, QStringLiteral("Ver")));
        QTRY_COMPARE(situacao(), QStringLiteral("Conteúdo da cópia antiga.log (1 linha(s))."));
    }

private:
    void mostrarAvisoVazio() { aviso()->definirTexto(QString()); }
};

ZUNA_TESTE_MAIN(tst_tela_logs, TesteTelaLogs)
#include "tst_tela_logs.moc"
