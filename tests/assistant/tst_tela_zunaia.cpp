// The assistant screen against the simulated ZUNA_IA: the conversation view,
// what is sent with each question, tokens, stops and errors, the proposal
// card and its decisions, who may do what, the settings form and its checks,
// leaving the screen, and pictures of both tabs.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "assistant/AbaAjustesZunaIa.h"
#include "assistant/AbaConversaZunaIa.h"
#include "assistant/ModeloDeLiberados.h"
#include "assistant/TelaZunaIa.h"
#include "core/Comando.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <ctime>
#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

namespace ia = dominio::zunaia;
using ia::Fala;

namespace {

QJsonObject passoIa(const char* chave, const QJsonValue& v)
{
    return QJsonObject{{QLatin1String(chave), v}};
}

QList<Fala> historicoDeTelaIa(int n, int tamanho = 4)
{
    QList<Fala> falas;
    for (int i = 0; i < n; ++i)
        falas.append(Fala{i % 2 ? QStringLiteral("assistant") : QStringLiteral("user"),
                          QStringLiteral("fala %1 ").arg(i) + QString(tamanho, QLatin1Char('x')), false});
    return falas;
}

// The longest the GUI thread may work without answering: 50 ms, more in an
// instrumented build (the sanitizers slow every instruction down, and on a
// machine running more tests than it has cores the pieces that arrived while
// the thread waited for a core are handled in one go: 418 ms once, on two
// cores running four tests, against 120 to 160 ms otherwise).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kTrabalhoMaximoIaMs = 600;
// While an answer streams, what piled up while the thread waited for a core
// is handled in one go, so a loaded machine makes that go longer (605 ms once,
// beside a whole build, against 120 to 160 ms otherwise). A view written out
// again for every piece, the fault this guards against, costs that for each
// of the hundreds of pieces a go can hold.
constexpr qint64 kTrabalhoPorPulsoIaMs = 2000;
#else
constexpr qint64 kTrabalhoMaximoIaMs = 50;
constexpr qint64 kTrabalhoPorPulsoIaMs = 50;
#endif

// Processor time of the calling thread, in milliseconds.
qint64 tempoDoFioIa()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The turns the appliance received in a chat line.
int falasNaLinhaIa(const QString& linha)
{
    const int inicio = linha.indexOf(QLatin1Char('{'));
    QString json = linha.mid(inicio, linha.size() - inicio - 1);
    json.replace(QStringLiteral("'\\''"), QStringLiteral("'"));
    return QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("messages")).toArray().size();
}

} // namespace

class TesteTelaZunaIa : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaZunaIa> tela;

    // Every request answered, the replies read on pool threads included.
    static bool esperarTudo()
    {
        do {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone(10000);
            QCoreApplication::processEvents();
        } while (Sessao::instancia()->pedidosPendentes() != 0);
        return true;
    }

    AbaConversaZunaIa* conversa() const { return tela->abaConversa(); }
    AbaAjustesZunaIa* ajustes() const { return tela->abaAjustes(); }
    // The allowed-accounts list, through its view's model as the user's clicks reach it.
    QAbstractItemModel* contas() const { return ajustes()->listaDeLiberados->model(); }
    QString conta(int linha) const { return contas()->index(linha, 0).data().toString(); }
    Qt::CheckState marca(int linha) const
    {
        return contas()->index(linha, 0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    void marcar(const QString& nome, bool marcada)
    {
        const QModelIndexList achadas =
            contas()->match(contas()->index(0, 0), Qt::DisplayRole, nome, 1, Qt::MatchExactly);
        QCOMPARE(achadas.size(), 1);
        QVERIFY(contas()->flags(achadas.at(0)) & Qt::ItemIsUserCheckable);
        QVERIFY(contas()->setData(achadas.at(0), marcada ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
    // Each tab's own line: the conversation's errors, the settings' outcomes and warnings.
    QString erro() const
    {
        return conversa()->linhaDeErro->isVisibleTo(conversa()) ? conversa()->linhaDeErro->texto() : QString();
    }
    QString informacao() const
    {
        return tela->linhaDeInformacao()->isVisibleTo(tela.get()) ? tela->linhaDeInformacao()->texto() : QString();
    }
    QString situacao() const
    {
        return ajustes()->linhaDeSituacao->isVisibleTo(ajustes()->formulario) ? ajustes()->linhaDeSituacao->texto()
                                                                              : QString();
    }

    void mudarIa(const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->alterarEstado(f);
    }
    void usarRoteiro(const QJsonArray& passos)
    {
        mudarIa([&](QJsonObject& e) {
            e.insert(QStringLiteral("roteiros"), QJsonArray{QJsonObject{{QStringLiteral("passos"), passos}}});
        });
    }
    void abrir(const QString& usuario = QStringLiteral("admin"))
    {
        tela.reset();
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
        tela = std::make_unique<TelaZunaIa>(nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(esperarTudo());
        eq.limparComandos();
    }
    void perguntar(const QString& texto)
    {
        conversa()->campoPergunta->setText(texto);
        conversa()->botaoPerguntar->click();
    }
    void esperarFim()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!conversa()->ocupada(), 10000);
        QVERIFY(esperarTudo());
    }
    QStringList linhasComVerbo(const QString& verbo) const
    {
        QStringList saida;
        for (const QString& l : eq.linhas())
            if (l.contains(verbo))
                saida << l;
        return saida;
    }
    // A proposal from the "reinici" script, with its card shown.
    void proporAcao()
    {
        perguntar(QStringLiteral("reinicie o dns"));
        esperarFim();
        QVERIFY(conversa()->acaoPendente());
        QVERIFY(conversa()->cartaoAcao->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
        eq.acrescentarConta(QStringLiteral("chefe"), QStringLiteral("leitura"), {}, QStringLiteral("ADMINISTRADOR"));
        eq.acrescentarConta(QStringLiteral("operador"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
        eq.acrescentarConta(QStringLiteral("ana"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
        // A system in another language: the numbers shown still group as Portuguese does.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void init()
    {
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("Usuarios"))->redefinirEstado();
        eq.limparFalhas();
        abrir();
    }
    void cleanup()
    {
        tela.reset();
        QVERIFY(esperarTudo());
    }
    void cleanupTestCase()
    {
        tela.reset();
        Sessao::instancia()->encerrar();
    }

    void textoDaConversa_data()
    {
        QTest::addColumn<QList<Fala>>("falas");
        QTest::addColumn<QString>("parcial");
        QTest::addColumn<QString>("texto");
        const QString u = QStringLiteral("user");
        const QString a = QStringLiteral("assistant");
        QTest::newRow("vazia") << QList<Fala>{} << ""
                               << "";
        QTest::newRow("oi e olá") << QList<Fala>{{u, "oi", false}, {a, "olá", false}} << ""
                                  << "Você:\noi\n\nZuna IA:\nolá\n";
        QTest::newRow("resposta chegando") << QList<Fala>{{u, "oi", false}} << "Ol"
                                           << "Você:\noi\n\nZuna IA:\nOl";
        QTest::newRow("só a parcial") << QList<Fala>{} << "a\nb"
                                      << "Zuna IA:\na\nb";
        QTest::newRow("papel desconhecido é o assistente") << QList<Fala>{{"system", "x", false}} << ""
                                                           << "Zuna IA:\nx\n";
        QTest::newRow("confirmou") << QList<Fala>{{u, "O administrador CONFIRMOU", true}} << ""
                                   << "— mudança confirmada pelo administrador —\n";
        QTest::newRow("cancelou") << QList<Fala>{{a, "ele CANCELOU", true}} << ""
                                  << "— mudança cancelada pelo administrador —\n";
        QTest::newRow("confirmou vence cancelou") << QList<Fala>{{u, "CANCELOU e CONFIRMOU", true}} << ""
                                                  << "— mudança confirmada pelo administrador —\n";
        QTest::newRow("texto de reserva") << QList<Fala>{{u, "Mudança confirmada e executada.", true}} << ""
                                          << "— ação processada —\n";
        QTest::newRow("minúsculas não contam") << QList<Fala>{{u, "confirmou", true}} << ""
                                               << "— ação processada —\n";
        QTest::newRow("resultado e resposta")
            << QList<Fala>{{u, "CONFIRMOU", true}, {a, "Pronto.\nFeito.", false}} << "mais"
            << "— mudança confirmada pelo administrador —\n\nZuna IA:\nPronto.\nFeito.\n\nZuna IA:\nmais";
    }
    void textoDaConversa()
    {
        QFETCH(QList<Fala>, falas);
        QFETCH(QString, parcial);
        QTEST(AbaConversaZunaIa::textoDaConversa(falas, parcial), "texto");
    }

    void conversaSimples()
    {
        const QString pergunta = QStringLiteral("d'água \"%1\" ok?");
        perguntar(QStringLiteral("  ") + pergunta + QStringLiteral("  "));
        esperarFim();
        QCOMPARE(conversa()->vistaDaConversa->toPlainText(),
                 AbaConversaZunaIa::textoDaConversa(conversa()->historico(), QString()));
        QCOMPARE(conversa()->historico().size(), 2);
        QCOMPARE(conversa()->historico().at(0).texto, pergunta);
        QVERIFY(conversa()->historico().at(1).texto.startsWith(QStringLiteral("Você perguntou: ") + pergunta));
        QCOMPARE(conversa()->linhaDeTokens->texto(), QStringLiteral("1.235 tokens"));
        QVERIFY(conversa()->campoPergunta->text().isEmpty());
        QVERIFY(conversa()->campoPergunta->isEnabled());
        QVERIFY(conversa()->linhaDeStatus->texto().isEmpty());

        // Two uso events add up; LIMPAR starts again at zero.
        perguntar(QStringLiteral("de novo"));
        esperarFim();
        QCOMPARE(conversa()->linhaDeTokens->texto(), QStringLiteral("2.470 tokens"));
        conversa()->botaoLimpar->click();
        QCOMPARE(conversa()->linhaDeTokens->texto(), QStringLiteral("0 tokens"));
        QVERIFY(conversa()->historico().isEmpty());
        QVERIFY(conversa()->vistaDaConversa->toPlainText().isEmpty());

        // Enter in a blank field sends nothing.
        eq.limparComandos();
        conversa()->campoPergunta->setText(QStringLiteral("   "));
        QTest::keyClick(conversa()->campoPergunta, Qt::Key_Return);
        QVERIFY(esperarTudo());
        QVERIFY(eq.linhas().isEmpty());
    }

    void quantasFalasVao_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("enviadas");
        QTest::addColumn<QString>("status");
        QTest::newRow("20 inteiras") << 19 << 4 << 20
                                     << "Pensando… enquanto isto acontece, o programa não atende outras telas.";
        QTest::newRow("21 vão 20") << 20 << 4 << 20 << "Pensando… (a conversa ficou longa: vão as últimas 20 falas)";
        // Turns of 3000 characters: about ten fit one command line.
        QTest::newRow("linha longa demais") << 20 << 3000 << -1 << "";
    }
    void quantasFalasVao()
    {
        QFETCH(int, antes);
        QFETCH(int, tamanho);
        QFETCH(int, enviadas);
        usarRoteiro({passoIa("texto", QStringLiteral("ok")), passoIa("esperar", 20000)});
        conversa()->falas = historicoDeTelaIa(antes, tamanho);
        perguntar(QStringLiteral("e agora?"));
        QTRY_VERIFY_WITH_TIMEOUT(!conversa()->respostaParcial.isEmpty(), 10000);
        const QStringList linhas = linhasComVerbo(QStringLiteral("'chat'"));
        QCOMPARE(linhas.size(), 1);
        const int n = falasNaLinhaIa(linhas.first());
        if (enviadas > 0) {
            QCOMPARE(n, enviadas);
            QTEST(conversa()->linhaDeStatus->texto(), "status");
        } else {
            QVERIFY2(n > 1 && n < 20, qPrintable(QString::number(n)));
            QVERIFY(comando::cabeNumaLinha(linhas.first()));
            QVERIFY(!comando::cabeNumaLinha(ia::linhaDaConversa(conversa()->falas.mid(antes + 1 - n - 1))));
            QCOMPARE(conversa()->linhaDeStatus->texto(),
                     QStringLiteral("Pensando… (a conversa ficou longa: vão as últimas %1 falas)").arg(n));
        }
        // The whole history stays on screen.
        QCOMPARE(conversa()->historico().size(), antes + 1);
        conversa()->botaoParar->click();
        esperarFim();
        QVERIFY(erro().isEmpty());
    }

    void historicoLongoNaoTravaAoPerguntar()
    {
        // Answers each longer than a command line: the question goes alone,
        // and finding that out must not write the long history out again
        // for every turn left behind.
        usarRoteiro({passoIa("texto", QStringLiteral("ok")), passoIa("esperar", 20000)});
        conversa()->falas = historicoDeTelaIa(19, 100000);
        conversa()->mostrarConversa();
        const qint64 antes = tempoDoFioIa();
        perguntar(QStringLiteral("e agora?"));
        const qint64 trabalho = tempoDoFioIa() - antes;
        QTRY_VERIFY_WITH_TIMEOUT(!conversa()->respostaParcial.isEmpty(), 10000);
        const QStringList linhas = linhasComVerbo(QStringLiteral("'chat'"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(falasNaLinhaIa(linhas.first()), 1);
        QCOMPARE(conversa()->linhaDeStatus->texto(),
                 QStringLiteral("Pensando… (a conversa ficou longa: vão as últimas 1 falas)"));
        QVERIFY2(trabalho <= kTrabalhoMaximoIaMs, qPrintable(QStringLiteral("%1 ms").arg(trabalho)));
        conversa()->botaoParar->click();
        esperarFim();
    }

    void pararGuardaAParcial()
    {
        usarRoteiro(
            {passoIa("pensando", QString()), passoIa("texto", QStringLiteral("metade da")), passoIa("esperar", 20000)});
        perguntar(QStringLiteral("oi"));
        QTRY_VERIFY_WITH_TIMEOUT(conversa()->vistaDaConversa->toPlainText().endsWith(QStringLiteral("metade da")),
                                 10000);
        QCOMPARE(conversa()->linhaDeStatus->texto(), QStringLiteral("Pensando…"));
        QVERIFY(!conversa()->campoPergunta->isEnabled());
        QVERIFY(conversa()->botaoParar->isEnabled());
        conversa()->botaoLimpar->click(); // ignored while the answer comes
        QCOMPARE(conversa()->historico().size(), 1);
        conversa()->botaoParar->click();
        QCOMPARE(conversa()->linhaDeStatus->texto(), QStringLiteral("Encerrando…"));
        QVERIFY(!conversa()->botaoParar->isEnabled());
        esperarFim();
        QCOMPARE(conversa()->historico().last().texto, QStringLiteral("metade da\n[resposta interrompida]"));
        QVERIFY(conversa()->vistaDaConversa->toPlainText().endsWith(
            QStringLiteral("metade da\n[resposta interrompida]\n")));
        QVERIFY(erro().isEmpty());
        QVERIFY(conversa()->campoPergunta->isEnabled());
    }

    void erroNoMeioDoFluxo()
    {
        usarRoteiro({passoIa("pensando", QStringLiteral("Lendo os registros")),
                     passoIa("erro", QStringLiteral("<b>sem disco</b>")), passoIa("esperar", 300),
                     passoIa("texto", QStringLiteral("continua")), passoIa("fim", true)});
        perguntar(QStringLiteral("oi"));
        QTRY_COMPARE_WITH_TIMEOUT(erro(), QStringLiteral("<b>sem disco</b>"), 10000);
        QCOMPARE(conversa()->linhaDeStatus->texto(), QStringLiteral("Lendo os registros…"));
        esperarFim();
        QCOMPARE(conversa()->historico().last().texto, QStringLiteral("continua"));
        QCOMPARE(erro(), QStringLiteral("<b>sem disco</b>"));
    }

    // A chat that ends without an answer, a proposal or an error (the tool died
    // with a message on its standard error only, or said "done" with no text):
    // the user is told the question was not answered.
    void conversaSemResposta_data()
    {
        QTest::addColumn<QJsonArray>("passos");
        QTest::newRow("nada na saída") << QJsonArray{passoIa("erroPadrao", QStringLiteral("Traceback: KeyError"))};
        QTest::newRow("só pensando e fim") << QJsonArray{passoIa("pensando", QStringLiteral("Lendo")),
                                                         passoIa("uso", QJsonArray{10, 0}), passoIa("fim", true)};
        QTest::newRow("linhas que não são eventos")
            << QJsonArray{QStringLiteral("aviso: sem rede"), passoIa("linha", QJsonObject{{"x", 1}})};
    }
    void conversaSemResposta()
    {
        QFETCH(QJsonArray, passos);
        usarRoteiro(passos);
        perguntar(QStringLiteral("oi"));
        esperarFim();
        QCOMPARE(erro(),
                 QStringLiteral("O Zuna IA não respondeu a esta pergunta. Tente de novo; se continuar, veja "
                                "os registros do equipamento."));
        QCOMPARE(conversa()->historico().size(), 1);
        QVERIFY(conversa()->campoPergunta->isEnabled());

        // An answer on the next try clears it.
        mudarIa([](QJsonObject& e) { e.remove(QStringLiteral("roteiros")); });
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        perguntar(QStringLiteral("e agora?"));
        esperarFim();
        QCOMPARE(erro(), QString());
        QCOMPARE(conversa()->historico().last().papel, QStringLiteral("assistant"));
    }

    void outroFluxoNaSessao()
    {
        bool terminou = false;
        Sessao::instancia()->executarEmFluxo(
            QStringLiteral("'/opt/zuna/bin/Ping' 'transmitir' '{\"target\":\"10.0.0.1\"}'"), this,
            [](const QString&) {}, [&](bool, const QString&) { terminou = true; });
        perguntar(QStringLiteral("oi"));
        QCOMPARE(erro(),
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de "
                                "começar este."));
        QVERIFY(!conversa()->ocupada());
        QVERIFY(conversa()->campoPergunta->isEnabled());
        QCOMPARE(conversa()->historico().size(), 1);
        Sessao::instancia()->pararFluxo();
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 10000);
    }

    void sairParaAConversa()
    {
        usarRoteiro({passoIa("texto", QStringLiteral("a")), passoIa("esperar", 20000)});
        ajustes()->campoSenha->setText(QStringLiteral("segredo"));
        perguntar(QStringLiteral("oi"));
        QTRY_VERIFY_WITH_TIMEOUT(!conversa()->vistaDaConversa->toPlainText().endsWith(QStringLiteral("oi\n")), 10000);
        // Entering while conversing reads nothing.
        eq.limparComandos();
        tela->aoEntrar();
        QTest::qWait(200);
        QVERIFY(linhasComVerbo(QStringLiteral("config-ler")).isEmpty());
        // Leaving ends the conversation, well before the script's 20 s pause.
        tela->sair();
        QTRY_VERIFY_WITH_TIMEOUT(!conversa()->ocupada(), 15000);
        QVERIFY(ajustes()->campoSenha->text().isEmpty());
    }

    void cartaoDeProposta()
    {
        usarRoteiro({passoIa("acao", QJsonObject{{QStringLiteral("comando"), QStringLiteral("rm -rf /tmp/x")}}),
                     passoIa("esperar", 20000)});
        perguntar(QStringLiteral("limpe"));
        QTRY_VERIFY_WITH_TIMEOUT(conversa()->acaoPendente(), 10000);
        QVERIFY(!conversa()->cartaoAcao->isVisible());
        conversa()->botaoParar->click();
        esperarFim();
        QVERIFY(conversa()->cartaoAcao->isVisible());
        QCOMPARE(conversa()->rotuloMotivo->texto(), QStringLiteral("Mudança no equipamento."));
        QCOMPARE(conversa()->rotuloDetalhe->texto(), QStringLiteral("detalhe técnico: rm -rf /tmp/x"));
        QCOMPARE(conversa()->historico().last().texto,
                 QStringLiteral("Propus uma mudança e aguardo a confirmação do administrador: "));
        QVERIFY(!conversa()->campoPergunta->isEnabled());
        QVERIFY(conversa()->botaoConfirmar->isEnabled());
        QVERIFY(!conversa()->rotuloNota->isVisible());
    }

    // The command the administrator approves reads as the one that runs:
    // every hidden character written out, the reason and the answer cleaned
    // like any appliance text; a command too long to read whole on the card
    // can only be cancelled.
    void cartaoMostraOComandoComoRoda_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<bool>("confirmavel");
        QTest::newRow("override")
            << QStringLiteral("svc '{\"acao\":\"restart\"}' \u202E# enigan")
            << QStringLiteral("detalhe técnico: svc '{\"acao\":\"restart\"}' ⟨U+202E⟩# enigan") << true;
        QTest::newRow("linha escondida") << QStringLiteral("ls\nrm -rf /x")
                                         << QStringLiteral("detalhe técnico: ls⟨U+000A⟩rm -rf /x") << true;
        QTest::newRow("direita para a esquerda")
            << QStringLiteral("svc '{\"comentario\":\"\u05D1 10 20 \u05D2\"}' '\u05D0' '\u05D1'")
            << QStringLiteral("detalhe técnico: svc '{\"comentario\":\"⟨U+05D1⟩ 10 20 ⟨U+05D2⟩\"}' '⟨U+05D0⟩' "
                              "'⟨U+05D1⟩'")
            << true;
        QTest::newRow("longo demais")
            << QString(5000, QLatin1Char('x'))
            << QStringLiteral("detalhe técnico: o comando proposto tem 5.000 caracteres, longo demais para ser lido "
                              "aqui.")
            << false;
    }
    void cartaoMostraOComandoComoRoda()
    {
        QFETCH(QString, comando);
        usarRoteiro({passoIa("texto", QStringLiteral("CPU 12.5%\u202E normal")),
                     passoIa("acao", QJsonObject{{QStringLiteral("comando"), comando},
                                                 {QStringLiteral("motivo"), QStringLiteral("Motivo \u202EABC-DEF")}})});
        perguntar(QStringLiteral("reinicie"));
        esperarFim();
        QVERIFY(conversa()->cartaoAcao->isVisible());
        QTEST(conversa()->rotuloDetalhe->textoDesenhado(), "detalhe");
        QCOMPARE(conversa()->rotuloMotivo->textoDesenhado(), QStringLiteral("Motivo ABC-DEF"));
        QVERIFY(conversa()->vistaDaConversa->toPlainText().contains(QStringLiteral("CPU 12.5% normal")));
        QVERIFY(!conversa()->vistaDaConversa->toPlainText().contains(QChar(0x202E)));
        QFETCH(bool, confirmavel);
        QCOMPARE(conversa()->botaoConfirmar->isEnabled(), confirmavel);
        QVERIFY(conversa()->botaoCancelar->isEnabled());
        QCOMPARE(conversa()->rotuloNota->isVisible(), !confirmavel);
        eq.limparComandos();
        conversa()->decidirAcao(true); // even asked directly, an unreadable command is not approved
        QVERIFY(esperarTudo());
        QCOMPARE(linhasComVerbo(QStringLiteral("acao-confirmar")).isEmpty(), !confirmavel);
        esperarFim();
    }

    // An answer of megabytes in one line, streamed, holds a bounded line in
    // the view.
    void respostaEnormeEmLinhasLimitadas()
    {
        usarRoteiro({QJsonObject{{QStringLiteral("pedacos"), 10},
                                 {QStringLiteral("texto"), QString(20000, QLatin1Char('z'))}}});
        perguntar(QStringLiteral("fale"));
        esperarFim();
        const QStringList linhas = conversa()->vistaDaConversa->toPlainText().split(QLatin1Char('\n'));
        for (const QString& l : linhas)
            QVERIFY2(l.size() <= kLetrasPorLinha + 40, qPrintable(QString::number(l.size())));
        QVERIFY(conversa()->vistaDaConversa->toPlainText().contains(QString::fromUtf16(kFimDeLinhaCortada)));
        // The history keeps the answer whole, every piece in its order (the
        // script ends the stream without its end mark).
        QCOMPARE(conversa()->historico().last().texto,
                 QString(200000, QLatin1Char('z')) + QStringLiteral("\n[resposta interrompida]"));
    }

    void decidir_data()
    {
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<bool>("sucesso");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("marca");
        QTest::newRow("confirmada") << true << true << "Mudança confirmada e executada." << int(Rotulo::Ok)
                                    << "— mudança confirmada pelo administrador —";
        QTest::newRow("confirmada, falhou") << true << false << "Confirmada, mas o Zuna recusou ou falhou."
                                            << int(Rotulo::Atencao) << "— mudança confirmada pelo administrador —";
        QTest::newRow("cancelada") << false << true << "Mudança cancelada. Nada foi alterado." << int(Rotulo::Ok)
                                   << "— mudança cancelada pelo administrador —";
    }
    void decidir()
    {
        QFETCH(bool, confirmar);
        QFETCH(bool, sucesso);
        if (!sucesso)
            mudarIa([](QJsonObject& e) {
                QJsonArray r = e.value(QLatin1String("roteiros")).toArray();
                r.prepend(QJsonObject{{QStringLiteral("quando"), QStringLiteral("reinici")},
                                      {QStringLiteral("passos"),
                                       QJsonArray{passoIa("acao",
                                                          QJsonObject{{QStringLiteral("comando"), QStringLiteral("c")},
                                                                      {QStringLiteral("sucesso"), false}})}}});
                e.insert(QStringLiteral("roteiros"), r);
            });
        proporAcao();
        eq.limparComandos();
        (confirmar ? conversa()->botaoConfirmar : conversa()->botaoCancelar)->click();
        QCOMPARE(conversa()->rotuloNota->texto(),
                 confirmar ? QStringLiteral("Executando…") : QStringLiteral("Cancelando…"));
        QVERIFY(!conversa()->botaoLimpar->isEnabled());
        esperarFim();
        QTEST(conversa()->rotuloNota->texto(), "nota");
        QFETCH(int, cor);
        const Rotulo amostra(QString(), 12, static_cast<Rotulo::Cor>(cor));
        QCOMPARE(conversa()->rotuloNota->corAtual(), amostra.corAtual());
        QVERIFY(!conversa()->botaoConfirmar->isVisible());
        QVERIFY(conversa()->cartaoAcao->isVisible());
        QVERIFY(!conversa()->acaoPendente());
        // The outcome went to the assistant, which answered.
        const QStringList chats = linhasComVerbo(QStringLiteral("'chat'"));
        QCOMPARE(chats.size(), 1);
        QVERIFY(chats.first().contains(confirmar ? QStringLiteral("CONFIRMOU") : QStringLiteral("CANCELOU")));
        QFETCH(QString, marca);
        QVERIFY(conversa()->vistaDaConversa->toPlainText().contains(marca));
        QVERIFY(conversa()->campoPergunta->isEnabled());
    }

    void decisaoQueFalha_data()
    {
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("sumiu");
        QTest::newRow("expirou") << "A ação expirou; peça de novo." << true;
        QTest::newRow("não existe mais") << "A ação X nao existe mais." << true;
        QTest::newRow("outra sessão") << "proposta em outra sessao" << true;
        QTest::newRow("ilegível") << "Pedido ilegivel." << true;
        QTest::newRow("acentuado não conta") << "A ação não existe mais." << false;
        QTest::newRow("outra falha") << "<b>Falha temporária</b>" << false;
    }
    void decisaoQueFalha()
    {
        QFETCH(QString, erro);
        QFETCH(bool, sumiu);
        proporAcao();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("acao-confirmar"),
                        sim::Falha::okFalso(QStringLiteral("x"), erro));
        conversa()->botaoConfirmar->click();
        esperarFim();
        QCOMPARE(conversa()->rotuloNota->texto(), erro);
        QCOMPARE(conversa()->acaoPendente(), !sumiu);
        QCOMPARE(conversa()->botaoConfirmar->isVisible(), !sumiu);
        QCOMPARE(conversa()->botaoConfirmar->isEnabled(), !sumiu);
        QCOMPARE(conversa()->botaoCancelar->isEnabled(), !sumiu);
        QCOMPARE(conversa()->campoPergunta->isEnabled(), sumiu);
        QVERIFY(linhasComVerbo(QStringLiteral("'chat'")).isEmpty());
    }

    void limparComProposta_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("cancela");
        QTest::newRow("administrador") << "admin" << true;
        QTest::newRow("liberado") << "operador" << false;
    }
    void limparComProposta()
    {
        QFETCH(QString, usuario);
        abrir(usuario);
        proporAcao();
        eq.limparComandos();
        conversa()->botaoLimpar->click();
        QVERIFY(!conversa()->cartaoAcao->isVisible());
        QVERIFY(conversa()->historico().isEmpty());
        QVERIFY(conversa()->campoPergunta->isEnabled());
        QVERIFY(esperarTudo());
        QTEST(!linhasComVerbo(QStringLiteral("acao-cancelar")).isEmpty(), "cancela");
    }

    // What each of the four kinds of session may do on the screen.
    void quemPodeOQue_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("formulario");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("erroDeEntrada");
        QTest::addColumn<QString>("situacaoDeEntrada");
        QTest::addColumn<QStringList>("pedidos");
        const QStringList tudo{"'/opt/zuna/bin/ZUNA_IA' 'config-ler'", "'/opt/zuna/bin/Usuarios' 'listar'",
                               "'/opt/zuna/bin/ZUNA_IA' 'saldo'", "'/opt/zuna/bin/ZUNA_IA' 'manual-status'",
                               "/opt/zuna/bin/ZUNA_IA modelos -"};
        const QStringList soConfig{"'/opt/zuna/bin/ZUNA_IA' 'config-ler'"};
        const QString modelos = QStringLiteral("4 modelo(s) liberado(s) para esta conta.");
        QTest::newRow("administrador") << "admin" << true << true << true << "" << modelos << tudo;
        QTest::newRow("administrador só leitura") << "chefe" << true << true << false << "" << modelos << tudo;
        QTest::newRow("liberado") << "operador" << false << true << false << ""
                                  << "" << soConfig;
        QTest::newRow("não liberado") << "ana" << false << false << false
                                      << "Seu usuário não está liberado para usar o Zuna IA. Peça ao administrador."
                                      << "" << soConfig;
        // The model count is a note of the screen's informational line; the settings' own line stays empty.
    }
    void quemPodeOQue()
    {
        QFETCH(QString, usuario);
        tela.reset();
        QVERIFY(teste::entrarNaSessao(eq, usuario));
        eq.limparComandos();
        abrirSemLimpar();
        QTEST(eq.linhas(), "pedidos");
        QTEST(!ajustes()->formulario->isHidden(), "formulario");
        QCOMPARE(ajustes()->avisoSoAdministrador->isHidden(), !ajustes()->formulario->isHidden());

        QTEST(conversa()->campoPergunta->isEnabled(), "pergunta");
        QTEST(erro(), "erroDeEntrada");
        QTEST(informacao(), "situacaoDeEntrada");
        QCOMPARE(situacao(), QString());

        QFETCH(bool, pergunta);
        if (pergunta) {
            proporAcao();
            QFETCH(bool, confirma);
            QCOMPARE(conversa()->botaoConfirmar->isEnabled(), confirma);
            QCOMPARE(conversa()->rotuloNota->isVisible(), !confirma);
            if (!confirma) {
                QCOMPARE(conversa()->rotuloNota->texto(),
                         QStringLiteral("Sua sessão é somente leitura: só é possível cancelar."));
                // Even called directly, a confirmation is not sent.
                eq.limparComandos();
                tela->decidirAcao(true);
                QVERIFY(esperarTudo());
                QVERIFY(linhasComVerbo(QStringLiteral("acao-confirmar")).isEmpty());
            }
            conversa()->botaoCancelar->click();
            esperarFim();
            QCOMPARE(conversa()->rotuloNota->texto(), QStringLiteral("Mudança cancelada. Nada foi alterado."));
        } else {
            conversa()->campoPergunta->setText(QStringLiteral("oi"));
            tela->perguntar();
            QVERIFY(esperarTudo());
            QVERIFY(conversa()->historico().isEmpty());
        }

        // GRAVAR (of a changed password): only an administrator with full access reaches the appliance.
        eq.limparComandos();
        ajustes()->campoSenha->setText(QStringLiteral("segredo-da-conta"));
        tela->salvarAjustes();
        QVERIFY(esperarTudo());
        const bool grava = usuario == QLatin1String("admin");
        QCOMPARE(!linhasComVerbo(QStringLiteral("config-salvar")).isEmpty(), grava);
        if (usuario == QLatin1String("chefe"))
            QCOMPARE(situacao(), QStringLiteral("Sua sessão é somente leitura."));
        if (!ia::podeAdministrar())
            QCOMPARE(situacao(), QStringLiteral("Só o administrador configura o Zuna IA."));
        tela.reset();
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void ajustesAposLer()
    {
        // Fields named by their own labels, never by the panel's title.
        QCOMPARE(conversa()->vistaDaConversa->accessibleName(), QStringLiteral("Conversa"));
        QCOMPARE(conversa()->campoPergunta->accessibleName(), QStringLiteral("Pergunta"));
        QCOMPARE(ajustes()->listaDeLiberados->accessibleName(), QStringLiteral("Usuários liberados"));
        QCOMPARE(ajustes()->campoUsuario->text(), QStringLiteral("equipamento@zuna"));
        QVERIFY(ajustes()->campoSenha->text().isEmpty());
        QCOMPARE(ajustes()->campoSenha->placeholderText(), QStringLiteral("já gravada — em branco mantém"));
        QCOMPARE(ajustes()->caixaModelo->count(), 4);
        QCOMPARE(ajustes()->caixaModelo->currentData().toString(), QStringLiteral("zuna-pro"));
        QCOMPARE(ajustes()->caixaModelo->itemText(0), QStringLiteral("zuna-pro — USD 2,5 por milhão de tokens"));
        QCOMPARE(ajustes()->caixaModelo->itemText(3), QStringLiteral("zuna-teste"));
        QCOMPARE(ajustes()->caixaModelo->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Rápido e barato."));
        QCOMPARE(conversa()->seloModelo->texto(), QStringLiteral("ZUNA-PRO"));
        QCOMPARE(ajustes()->linhaDeSaldo->texto(), QStringLiteral("Saldo da conta: USD 12.50"));
        QVERIFY(ajustes()->linhaDoConhecimento->texto().startsWith(
            QStringLiteral("Conhecimento da IA: Manual do site, versão 20/11/2025 10:30 · 42 seções")));
        QCOMPARE(contas()->rowCount(), 6);
        QCOMPARE(conta(5), QStringLiteral("operador"));
        QCOMPARE(marca(5), Qt::Checked);
        QCOMPARE(marca(0), Qt::Unchecked);
        QCOMPARE(informacao(), QStringLiteral("4 modelo(s) liberado(s) para esta conta."));
        QCOMPARE(situacao(), QString());
        QCOMPARE(erro(), QString());

        // Without a stored password, with a model the combo does not know yet.
        mudarIa([](QJsonObject& e) {
            e.insert(QStringLiteral("senha"), QString());
            e.insert(QStringLiteral("modelo"), QStringLiteral("zuna-novo"));
        });
        abrir();
        QCOMPARE(ajustes()->campoSenha->placeholderText(), QStringLiteral("senha da conta"));
        QCOMPARE(ajustes()->caixaModelo->count(), 1);
        QCOMPARE(ajustes()->caixaModelo->currentText(), QStringLiteral("zuna-novo"));
        QCOMPARE(conversa()->seloModelo->texto(), QStringLiteral("ZUNA-NOVO"));
        QVERIFY(!conversa()->campoPergunta->isEnabled());
        QCOMPARE(erro(),
                 QStringLiteral("O Zuna IA ainda não está configurado: informe a conta e o modelo na aba AJUSTES."));
    }

    void gravar_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<int>("caso"); // 0 as read, 1 no model, 2 settings not read
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("em branco, mesmo usuário") << "  equipamento@zuna "
                                                  << "" << 0 << "Ajustes gravados.";
        QTest::newRow("em branco, outro usuário") << "outra@zuna"
                                                  << "" << 0 << "Informe a senha da conta.";
        QTest::newRow("outro usuário com senha") << "outra@zuna"
                                                 << "nova" << 0 << "Ajustes gravados.";
        QTest::newRow("usuário inválido antes da senha") << "a:b"
                                                         << "" << 0 << "O usuário da conta não pode ter ':'.";
        QTest::newRow("senha inválida") << "equipamento@zuna"
                                        << "a\tb" << 0 << "A senha tem caracteres inválidos.";
        QTest::newRow("sem modelo") << "equipamento@zuna"
                                    << "" << 1 << "Escolha um modelo (BUSCAR MODELOS).";
        QTest::newRow("senha antes do modelo") << "outra@zuna"
                                               << "" << 1 << "Informe a senha da conta.";
        QTest::newRow("configuração não lida")
            << "equipamento@zuna"
            << "x" << 2 << "A configuração atual não foi lida; volte à tela e tente de novo.";
    }
    void gravar()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(int, caso);
        if (caso == 2) {
            eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-ler"),
                            sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem leitura.")));
            abrir();
            QCOMPARE(erro(), QStringLiteral("Sem leitura."));
            QCOMPARE(situacao(), QStringLiteral("Sem leitura."));
            ajustes()->caixaModelo->addItem(QStringLiteral("m"), QStringLiteral("m"));
        }
        if (caso == 1)
            ajustes()->caixaModelo->clear();
        if (contas()->rowCount() > 0)
            marcar(conta(0), true);
        ajustes()->campoUsuario->setText(usuario);
        ajustes()->campoSenha->setText(senha);
        eq.limparComandos();
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QTEST(situacao(), "mensagem");
        const bool gravou = situacao() == QLatin1String("Ajustes gravados.");
        QCOMPARE(eq.linhas(), gravou ? QStringList{"/opt/zuna/bin/ZUNA_IA config-salvar -"} : QStringList{});
        const QJsonObject e = eq.estado(QStringLiteral("ZUNA_IA"));
        QCOMPARE(e.value(QLatin1String("senha")).toString(),
                 gravou && !senha.isEmpty() ? senha : QStringLiteral("segredo-da-conta"));
        if (gravou) {
            QCOMPARE(e.value(QLatin1String("liberados")).toArray(), (QJsonArray{"zuna", "operador"}));
            QVERIFY(ajustes()->campoSenha->text().isEmpty());
            QCOMPARE(ajustes()->campoUsuario->text(), usuario.trimmed());
        }
    }

    // A save refused while the user is on another screen is the frame's
    // outcome, as an editor's: told to the window meanwhile, on the notice
    // line when he is back, with the account he typed kept over the reads of
    // entering; the password is not kept, and the refusal asks for it again.
    void gravacaoRecusadaLonge()
    {
        ajustes()->campoUsuario->setText(QStringLiteral("outra@zuna"));
        ajustes()->campoSenha->setText(QStringLiteral("nova"));
        sim::Falha recusa =
            sim::Falha::okFalso(QStringLiteral("conta"), QStringLiteral("Conta recusada pelo provedor."));
        recusa.reter = true;
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-salvar"), recusa);
        QSignalSpy longe(tela.get(), &Tela::desfechoLonge);
        ajustes()->botaoGravar->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        tela->sair();
        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(esperarTudo());
        const QString dito =
            QStringLiteral("Conta recusada pelo provedor. A senha não fica guardada: digite-a de novo.");
        QCOMPARE(longe.size(), 1);
        QCOMPARE(longe.at(0).at(0).toString(), dito);

        tela->entrar();
        QVERIFY(esperarTudo());
        QCOMPARE(tela->linhaDeAviso()->texto(), dito);
        QCOMPARE(ajustes()->campoUsuario->text(), QStringLiteral("outra@zuna"));
        QCOMPARE(ajustes()->campoSenha->text(), QString());
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("senha")).toString(),
                 QStringLiteral("segredo-da-conta"));
    }

    // The model chosen in a refused save stays chosen, as the account typed
    // does: over the reads of entering again (the settings, the models'
    // list) and over BUSCAR MODELOS, whether the refusal came while the user
    // stayed or while he was on another screen; a later save sends it.
    void modeloEscolhidoFicaAposRecusa_data()
    {
        QTest::addColumn<bool>("longe");
        QTest::newRow("ficando na tela") << false;
        QTest::newRow("em outra tela") << true;
    }
    void modeloEscolhidoFicaAposRecusa()
    {
        QFETCH(bool, longe);
        QComboBox* caixa = ajustes()->caixaModelo;
        QCOMPARE(caixa->currentData().toString(), QStringLiteral("zuna-pro"));
        const int outro = caixa->findData(QStringLiteral("zuna-teste"));
        QVERIFY(outro >= 0);
        caixa->setCurrentIndex(outro);
        sim::Falha recusa =
            sim::Falha::okFalso(QStringLiteral("modelo"), QStringLiteral("Modelo recusado pelo provedor."));
        recusa.reter = longe;
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-salvar"), recusa);
        ajustes()->botaoGravar->click();
        if (longe) {
            QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
            tela->sair();
            eq.limparFalhas();
            eq.equipamento().liberarRetidas();
        }
        QVERIFY(esperarTudo());
        eq.limparFalhas();
        if (!longe) {
            QCOMPARE(situacao(), QStringLiteral("Modelo recusado pelo provedor."));
            tela->sair();
            QVERIFY(esperarTudo());
        }
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("modelo")).toString(),
                 QStringLiteral("zuna-pro"));

        tela->entrar();
        QVERIFY(esperarTudo());
        if (longe)
            QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Modelo recusado pelo provedor."));
        QCOMPARE(caixa->currentData().toString(), QStringLiteral("zuna-teste"));
        ajustes()->botaoBuscarModelos->click();
        QVERIFY(esperarTudo());
        QCOMPARE(caixa->currentData().toString(), QStringLiteral("zuna-teste"));
        QCOMPARE(caixa->findData(QStringLiteral("zuna-pro")), 0);

        eq.limparComandos();
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("modelo")).toString(),
                 QStringLiteral("zuna-teste"));
    }

    void gravadoSemConfiguracaoNaResposta()
    {
        // The appliance saved but answered without the settings: the form stays as typed.
        mudarIa([](QJsonObject& e) { e.remove(QStringLiteral("provedor")); });
        ajustes()->campoSenha->setText(QStringLiteral("nova"));
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QCOMPARE(ajustes()->campoSenha->text(), QStringLiteral("nova"));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("senha")).toString(), QStringLiteral("nova"));
    }

    void temaNovo()
    {
        const teste::Captura tema(Tema::Claro);
        const QString atencao = Tema::instancia()->atencao().name();
        QVERIFY(conversa()->cartaoAcao->styleSheet().contains(atencao));
        QVERIFY(conversa()->vistaDaConversa->styleSheet().contains(Tema::instancia()->texto().name()));
        QVERIFY(ajustes()->listaDeLiberados->styleSheet().contains(Tema::instancia()->ciano().name()));
    }

    // The accounts not read: the warning stays however the models answer, and
    // a save keeps the stored list (it is not sent).
    void contasQueFalham()
    {
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("tool down")));
        const QString semContas = QStringLiteral("Não consegui ler as contas (tool down): a lista de liberados atual "
                                                 "será mantida ao gravar.");
        abrir();
        QVERIFY(!ajustes()->contasForamLidas());
        QCOMPARE(situacao(), semContas); // the model count that came after did not cover it
        QCOMPARE(ajustes()->caixaModelo->count(), 4);

        // A failed model list joins the warning; neither covers the other.
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("modelos"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Provedor fora do ar.")));
        abrir();
        QCOMPARE(situacao(), semContas + QStringLiteral("\nProvedor fora do ar."));
        eq.limparFalhas();

        // A stored list the form could not even show whole stays as it was.
        const QJsonArray guardados{"operador", 7, ""};
        mudarIa([&](QJsonObject& e) { e.insert(QStringLiteral("liberados"), guardados); });
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("tool down")));
        abrir();
        ajustes()->campoSenha->setText(QStringLiteral("nova"));
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("senha")).toString(), QStringLiteral("nova"));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("liberados")).toArray(), guardados);
    }

    // A settings read that fails on a later entry: GRAVAR waits for a good one
    // instead of saving what the earlier read showed.
    void releituraQueFalha()
    {
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-ler"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem leitura.")));
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Sem leitura."));
        QCOMPARE(erro(), QStringLiteral("Sem leitura."));
        ajustes()->campoSenha->setText(QStringLiteral("nova"));
        eq.limparComandos();
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("A configuração atual não foi lida; volte à tela e tente de novo."));
        QVERIFY(eq.linhas().isEmpty());

        eq.limparFalhas();
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(esperarTudo());
        ajustes()->campoSenha->setText(QStringLiteral("nova"));
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
    }

    // The allowed accounts the accounts read did not list stay allowed; a save
    // that changed no check mark does not send the list at all.
    void liberadosQueAsContasNaoListam()
    {
        mudarIa([](QJsonObject& e) {
            e.insert(QStringLiteral("liberados"), QJsonArray{"fantasma", "operador", "antiga"});
        });
        abrir();
        marcar(QStringLiteral("ana"), true);
        marcar(QStringLiteral("operador"), false);
        eq.limparComandos();
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("liberados")).toArray(),
                 (QJsonArray{"ana", "fantasma", "antiga"}));

        // Only the model changes: the list is not sent, so a stored list the form
        // cannot show whole (here with a number and an empty name) stays as it is.
        const QJsonArray guardados{"fantasma", 7, "", "antiga", "ana"};
        mudarIa([&](QJsonObject& e) { e.insert(QStringLiteral("liberados"), guardados); });
        abrir();
        ajustes()->caixaModelo->setCurrentIndex(1);
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("liberados")).toArray(), guardados);
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("modelo")).toString(),
                 QStringLiteral("zuna-leve"));
    }

    // The allowed accounts stored as one text are understood: ticking another
    // account keeps them.
    void liberadosGuardadosEmTexto_data()
    {
        QTest::addColumn<QString>("guardados");
        QTest::addColumn<QJsonArray>("gravados");
        QTest::newRow("um nome") << "operador" << QJsonArray{"ana", "operador"};
        QTest::newRow("nomes por virgula") << "operador,fantasma" << QJsonArray{"ana", "operador", "fantasma"};
    }
    void liberadosGuardadosEmTexto()
    {
        QFETCH(QString, guardados);
        mudarIa([&](QJsonObject& e) { e.insert(QStringLiteral("liberados"), guardados); });
        abrir();
        marcar(QStringLiteral("ana"), true);
        eq.limparComandos();
        ajustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Ajustes gravados."));
        QTEST(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("liberados")).toArray(), "gravados");
    }

    void buscarModelos()
    {
        ajustes()->caixaModelo->setCurrentIndex(2);
        mudarIa([](QJsonObject& e) {
            QJsonArray m = e.value(QLatin1String("modelos")).toArray();
            m.removeAt(0);
            e.insert(QStringLiteral("modelos"), m);
        });
        ajustes()->botaoBuscarModelos->click();
        QCOMPARE(informacao(), QStringLiteral("Perguntando à NuvemIA quais modelos a conta tem…"));
        QVERIFY(!ajustes()->botaoBuscarModelos->isEnabled()); // one list asked at a time
        QVERIFY(esperarTudo());
        QCOMPARE(ajustes()->caixaModelo->count(), 3);
        QCOMPARE(ajustes()->caixaModelo->currentData().toString(), QStringLiteral("zuna-max"));
        QCOMPARE(informacao(), QStringLiteral("3 modelo(s) liberado(s) para esta conta."));
        QVERIFY(ajustes()->botaoBuscarModelos->isEnabled());

        // The model in use, no longer offered, stays chosen.
        ajustes()->caixaModelo->setCurrentIndex(0);
        mudarIa([](QJsonObject& e) {
            QJsonArray m = e.value(QLatin1String("modelos")).toArray();
            m.removeAt(0);
            e.insert(QStringLiteral("modelos"), m);
        });
        ajustes()->botaoBuscarModelos->click();
        QVERIFY(esperarTudo());
        QCOMPARE(ajustes()->caixaModelo->currentData().toString(), QStringLiteral("zuna-leve"));
        QCOMPARE(ajustes()->caixaModelo->currentText(), QStringLiteral("zuna-leve (atual)"));

        mudarIa([](QJsonObject& e) { e.insert(QStringLiteral("modelos"), QJsonArray{}); });
        ajustes()->botaoBuscarModelos->click();
        QVERIFY(esperarTudo());
        QCOMPARE(ajustes()->caixaModelo->count(), 0);
        QCOMPARE(situacao(), QStringLiteral("A conta não tem nenhum modelo liberado."));
        ajustes()->botaoGravar->click();
        QCOMPARE(situacao(), QStringLiteral("Escolha um modelo (BUSCAR MODELOS)."));

        // A refusal leaves the combo as it was.
        ajustes()->campoSenha->setText(QStringLiteral("errada"));
        ajustes()->botaoBuscarModelos->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("O provedor recusou a conta: usuário ou senha errados."));
    }

    void testarConta()
    {
        ajustes()->campoUsuario->setText(QStringLiteral("a:b"));
        eq.limparComandos();
        ajustes()->botaoTestar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("O usuário da conta não pode ter ':'."));
        QVERIFY(eq.linhas().isEmpty());
        ajustes()->campoUsuario->setText(QStringLiteral("equipamento@zuna"));
        ajustes()->botaoTestar->click();
        QCOMPARE(situacao(), QStringLiteral("Testando…"));
        QVERIFY(esperarTudo());
        QCOMPARE(situacao(), QStringLiteral("Conectado: conta aceita, 4 modelo(s) liberado(s)."));
        QCOMPARE(eq.linhas(), QStringList{"/opt/zuna/bin/ZUNA_IA testar -"});
    }

    void atualizarConhecimento()
    {
        ajustes()->botaoAtualizarConhecimento->click();
        QVERIFY(!ajustes()->botaoAtualizarConhecimento->isEnabled());
        QCOMPARE(ajustes()->linhaDoConhecimento->texto(), QStringLiteral("Conferindo o site do Zuna…"));
        QVERIFY(esperarTudo());
        QVERIFY(ajustes()->botaoAtualizarConhecimento->isEnabled());
        QVERIFY(ajustes()->linhaDoConhecimento->texto().startsWith(QStringLiteral(
            "Manual atualizado a partir do site. — Manual do site, versão 01/12/2025 09:30 · 44 seções")));
    }

    // The view is rewritten from the whole history while a long answer
    // streams; the GUI thread must keep answering.
    void respostaLongaNaoTrava()
    {
        usarRoteiro(
            {QJsonObject{{QStringLiteral("pedacos"), 5000}, {QStringLiteral("texto"), QStringLiteral("pedaço ")}},
             passoIa("fim", true)});
        conversa()->falas = historicoDeTelaIa(199, 200);
        // Between two ticks of a 5 ms timer: the wall time, and the GUI
        // thread's own processor time (what it worked, leaving out the time
        // a loaded machine kept it waiting).
        qint64 maior = 0;
        qint64 maiorTrabalho = 0;
        qint64 trabalhoAntes = tempoDoFioIa();
        QElapsedTimer desdeOUltimo;
        QEventLoop laco;
        QTimer pulso;
        connect(&pulso, &QTimer::timeout, this, [&] {
            maior = std::max(maior, desdeOUltimo.restart());
            const qint64 agora = tempoDoFioIa();
            maiorTrabalho = std::max(maiorTrabalho, agora - trabalhoAntes);
            trabalhoAntes = agora;
            if (!conversa()->ocupada())
                laco.quit();
        });
        pulso.start(5);
        desdeOUltimo.start();
        perguntar(QStringLiteral("conte uma história longa"));
        // A plain event loop: the pauses of QTRY's own waiting would count as stalls.
        QTimer::singleShot(60000, &laco, &QEventLoop::quit);
        laco.exec();
        pulso.stop();
        QVERIFY(!conversa()->ocupada());
        QCOMPARE(conversa()->historico().last().texto, QStringLiteral("pedaço ").repeated(5000));
        QCOMPARE(conversa()->vistaDaConversa->toPlainText(),
                 AbaConversaZunaIa::textoDaConversa(conversa()->historico(), QString()));
        qInfo("maior intervalo entre dois pulsos: %lld ms de relógio, %lld ms de trabalho do fio da interface", maior,
              maiorTrabalho);
        QVERIFY2(maiorTrabalho <= kTrabalhoPorPulsoIaMs, qPrintable(QString::number(maiorTrabalho)));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarIa([](QJsonObject& e) {
            e.insert(QStringLiteral("modelo"),
                     QStringLiteral("zuna-pro-com-um-nome-de-modelo-bem-comprido-e-hostil-<b>x</b>"));
            e.insert(QStringLiteral("saldo"), QStringLiteral("<i>saldo</i> %1 muito comprido ").repeated(10));
        });
        abrir();
        conversa()->falas = historicoDeTelaIa(6, 120);
        proporAcao();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zunaia-conversa"))));
        tela->mostrarAviso(
            QStringLiteral("Uma mensagem de erro bem comprida vinda do equipamento, <b>sem</b> markup: ").repeated(3),
            Rotulo::Perigo);
        conversa()->botaoLimpar->click();
        QVERIFY(esperarTudo());
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zunaia-conversa-vazia"))));
        auto* abas = tela->findChild<Abas*>();
        QVERIFY(abas);
        abas->mostrar(QStringLiteral("ajustes"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zunaia-ajustes"))));
    }

private:
    void abrirSemLimpar()
    {
        tela = std::make_unique<TelaZunaIa>(nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(esperarTudo());
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_zunaia, zuna::TesteTelaZunaIa)
#include "tst_tela_zunaia.moc"
