// The session against the simulated appliance: tickets, contexts, the access
// level, the stream slot.
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Sessao.h"

#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTimer>

#include <functional>
#include <memory>

using zuna::Envelope;
using zuna::Sessao;
using zuna::teste::EquipamentoSimulado;
namespace cmd = zuna::comando;

namespace {
const QString kTesteSessaoSimulador = QStringLiteral("/opt/zuna/bin/TesteDeTransporte");
QString linhaSessaoSimulador(const QString& verbo, const QJsonObject& arg = {})
{
    return cmd::montar(kTesteSessaoSimulador, verbo,
                       arg.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(arg).toJson(QJsonDocument::Compact)));
}
// Short limits, for as long as it lives (the worker reads them when it connects).
class AjustesCurtosSessaoSimulador {
public:
    explicit AjustesCurtosSessaoSimulador(const std::function<void(zuna::AjustesDoTransporte&)>& mudar)
        : antes(zuna::TransporteSsh::ajustes())
    {
        zuna::AjustesDoTransporte a = antes;
        mudar(a);
        zuna::TransporteSsh::definirAjustes(a);
    }
    ~AjustesCurtosSessaoSimulador() { zuna::TransporteSsh::definirAjustes(antes); }

private:
    zuna::AjustesDoTransporte antes;
};

// A TCP peer on 127.0.0.1 that is no SSH server: it accepts and then either
// keeps sending lines that are no SSH banner, or says nothing at all.
class ParHostil : public QObject {
public:
    explicit ParHostil(bool ruidoso)
    {
        servidor.listen(QHostAddress::LocalHost);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = servidor.nextPendingConnection())
                clientes << s;
        });
        if (ruidoso) {
            connect(&relogio, &QTimer::timeout, this, [this] {
                for (QTcpSocket* s : std::as_const(clientes)) {
                    if (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 65536)
                        s->write(QByteArray("ruido que nao e faixa de ssh\r\n").repeated(200));
                }
            });
            relogio.start(2);
        }
    }
    quint16 porta() const { return servidor.serverPort(); }
    qsizetype conexoes() const { return clientes.size(); }

private:
    QTcpServer servidor;
    QTimer relogio;
    QList<QTcpSocket*> clientes;
};

} // namespace

class TesteSessaoSimulador : public QObject {
    Q_OBJECT

    EquipamentoSimulado eq;
    QTemporaryDir pasta;
    Sessao* s = nullptr;

    bool entrar(const QString& usuario)
    {
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->conectar(eq.endereco(), eq.porta(), usuario, eq.senhaDe(usuario));
        return QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000) && concluida.at(0).at(0).toBool();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        eq.acrescentarConta(QStringLiteral("vazio"), QString());
        eq.acrescentarConta(QStringLiteral("maiusculo"), QStringLiteral("Total"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        const QString arquivo = pasta.path() + QStringLiteral("/known_hosts");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[127.0.0.1]:%1 %2\n").arg(QString::number(eq.porta()), eq.chavePublica()).toUtf8());
        f.close();
        zuna::chaves::definirArquivo(arquivo);
        s = Sessao::instancia();
    }

    void bilhetesComecamEmUmEFluxosDividemOContador()
    {
        QCOMPARE(s->proximoBilhete(), quint64(1));
        QObject ctx;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status"), &ctx, [&](Envelope) { respondeu = true; });
        QCOMPARE(s->proximoBilhete(), quint64(2));
        s->executarEmFluxo(linhaSessaoSimulador("crlf"), &ctx, {}, {});
        QCOMPARE(s->proximoBilhete(), quint64(3));
        QTRY_VERIFY(respondeu);
    }

    void nivelDeAcesso_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("podeAlterar");
        QTest::newRow("total") << "admin" << "total" << true;
        QTest::newRow("leitura") << "leitor" << "leitura" << false;
        // Anything but exactly "total" is read-only, an empty level above all.
        QTest::newRow("nivel vazio") << "vazio" << "" << false;
        QTest::newRow("Total com maiuscula") << "maiusculo" << "Total" << false;
    }
    void nivelDeAcesso()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nivel);
        QFETCH(bool, podeAlterar);
        QVERIFY(entrar(usuario));
        QCOMPARE(s->usuario(), usuario);
        QCOMPARE(s->nivel(), nivel);
        QCOMPARE(s->podeAlterar(), podeAlterar);
        QCOMPARE(s->somenteLeitura(), !podeAlterar);
    }

    void contextosDescartados()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        auto some = std::make_unique<QObject>();
        QObject fica;
        bool chamouSome = false, chamouNulo = false, chamouFica = false;
        s->executar(linhaSessaoSimulador("silencio", {{"ms", 200}}), some.get(), [&](Envelope) { chamouSome = true; });
        s->executar(linhaSessaoSimulador("status"), nullptr, [&](Envelope) { chamouNulo = true; });
        s->executar(linhaSessaoSimulador("status"), &fica, [&](Envelope e) { chamouFica = e.ok; });
        some.reset();
        QTRY_VERIFY(chamouFica);
        QCOMPARE(s->pedidosPendentes(), 0);
        QVERIFY(!chamouSome);
        QVERIFY(!chamouNulo);
    }

    void fluxoUnicoParadaEDesconexao()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        int linhas = 0, fins = 0;
        bool okFinal = false;
        QString erroFinal = QStringLiteral("?");
        auto aoTerminar = [&](bool ok, const QString& erro) {
            ++fins;
            okFinal = ok;
            erroFinal = erro;
        };
        s->executarEmFluxo(linhaSessaoSimulador("sem-fim", {{"intervalo", 20}}), &ctx, [&](const QString&) { ++linhas; }, aoTerminar);
        QString recusa;
        s->executarEmFluxo(linhaSessaoSimulador("crlf"), &ctx, {}, [&](bool, const QString& e) { recusa = e; });
        QCOMPARE(recusa,
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de começar este."));
        QTRY_VERIFY(linhas >= 3);
        QElapsedTimer relogio;
        relogio.start();
        s->pararFluxo();
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 10000); // the stream itself never ends
        QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(okFinal);
        QCOMPARE(erroFinal, QString());

        // desconectar during a stream: desconectou at once, then the stream ends well.
        linhas = 0;
        s->executarEmFluxo(linhaSessaoSimulador("sem-fim", {{"intervalo", 20}}), &ctx, [&](const QString&) { ++linhas; }, aoTerminar);
        QTRY_VERIFY(linhas >= 2);
        QSignalSpy saiu(s, &Sessao::desconectou);
        s->desconectar();
        QCOMPARE(saiu.size(), 1);
        QTRY_COMPARE(fins, 2);
        QVERIFY(okFinal);
        QTRY_COMPARE(eq.conexoesAbertas(), 0);
    }

    // A stream whose context goes away stops at once, even when it is silent:
    // the worker is free for the next request long before the next line.
    void contextoDestruidoParaFluxoSilencioso()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        auto ctx = std::make_unique<QObject>();
        int linhas = 0;
        bool terminou = false;
        eq.limparComandos();
        s->executarEmFluxo(linhaSessaoSimulador("fluxo", {{"linhas", -1}, {"intervalo", 60000}}), ctx.get(),
                           [&](const QString&) { ++linhas; }, [&](bool, const QString&) { terminou = true; });
        QTRY_COMPARE_WITH_TIMEOUT(linhas, 1, 10000); // the first line, then silence
        ctx.reset();
        QObject outro;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &outro, [&](Envelope e) { respondeu = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 10000);
        QVERIFY(!terminou);
        QCOMPARE(linhas, 1);

        // Without a context nobody sees a line: it stops right away too.
        respondeu = false;
        s->executarEmFluxo(linhaSessaoSimulador("fluxo", {{"linhas", -1}, {"intervalo", 60000}}), nullptr, {}, {});
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &outro, [&](Envelope e) { respondeu = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 10000);
    }

    // Logging out abandons a command that trickles: the new login and its
    // requests never wait for it.
    void sairDuranteComandoQueGoteja()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        Envelope abandonado;
        bool respondeu = false;
        eq.limparComandos();
        s->executar(linhaSessaoSimulador("gotejar", {{"intervalo", 200}}), &ctx, [&](Envelope e) {
            abandonado = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000); // it runs on the appliance
        QElapsedTimer relogio;
        relogio.start();
        s->desconectar();
        QVERIFY(entrar(QStringLiteral("admin")));
        bool ok = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) { ok = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
        QVERIFY2(relogio.elapsed() < 15000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(respondeu);
        QVERIFY(!abandonado.ok);
        QCOMPARE(abandonado.erro, QStringLiteral("A conexão com o equipamento foi encerrada."));
        QCOMPARE(abandonado.codigo, QStringLiteral("transporte"));
        QVERIFY(abandonado.comandoIniciado);
    }

    // A dropped or black-holed connection marks the session disconnected,
    // says so once, and every later request and stream fails at once with
    // one message that asks the user to enter again.
    void conexaoPerdida_data()
    {
        QTest::addColumn<bool>("buracoNegro");
        QTest::newRow("queda") << false;
        QTest::newRow("buraco negro") << true;
    }
    void conexaoPerdida()
    {
        QFETCH(bool, buracoNegro);
        AjustesCurtosSessaoSimulador curtos([](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 500;
            a.limiteDeVidaMs = 5000;
        });
        QVERIFY(entrar(QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        eq.definirFalha("TesteDeTransporte", "status", buracoNegro ? zuna::sim::Falha::congelar()
                                                                   : zuna::sim::Falha::queda());
        QObject ctx;
        bool respondeu = false;
        bool conectadoNaResposta = true;
        s->executar(linhaSessaoSimulador("status"), &ctx, [&](Envelope e) {
            respondeu = !e.ok && e.codigo == QLatin1String("transporte");
            conectadoNaResposta = s->conectado();
        });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        eq.limparFalhas();
        QVERIFY(!conectadoNaResposta); // already known when the reply comes
        QVERIFY(!s->conectado());
        QCOMPARE(perdas.size(), 1);
        const QString perdida = zuna::TransporteSsh::mensagemDePerda();
        QCOMPARE(perdas.at(0).at(0).toString(), perdida);
        QCOMPARE(s->nivel(), QString());
        QVERIFY(s->somenteLeitura());

        Envelope depois;
        respondeu = false;
        QString fimDoFluxo;
        s->executar(linhaSessaoSimulador("status"), &ctx, [&](Envelope e) {
            depois = e;
            respondeu = true;
        });
        s->executarEmFluxo(linhaSessaoSimulador("fluxo"), &ctx, {}, [&](bool, const QString& erro) { fimDoFluxo = erro; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu && !fimDoFluxo.isEmpty(), 10000);
        QCOMPARE(depois.erro, perdida);
        QCOMPARE(fimDoFluxo, perdida);
        QCOMPARE(perdas.size(), 1);
    }

    // A peer that is no SSH server holds the connect no longer than its
    // deadline: noise for a banner is given up after a bounded amount of it,
    // silence at the deadline. Cancelling works at any point: the next login
    // never waits for the abandoned one.
    void parQueNaoEServidorSsh_data()
    {
        QTest::addColumn<bool>("ruidoso");
        QTest::addColumn<int>("prazo");
        QTest::addColumn<QString>("mensagem");
        // The noise is cut off by its amount, long before a deadline of 20 s.
        QTest::newRow("ruido no lugar da faixa")
            << true << 20000 << QStringLiteral("O equipamento respondeu, mas não é um acesso seguro válido.");
        QTest::newRow("mudo") << false << 2000
                              << QStringLiteral("O equipamento não completou a conexão em 2 s. Confira o endereço "
                                                "e a porta e tente de novo.");
    }
    void parQueNaoEServidorSsh()
    {
        QFETCH(bool, ruidoso);
        QFETCH(int, prazo);
        QFETCH(QString, mensagem);
        ParHostil par(ruidoso);
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        {
            AjustesCurtosSessaoSimulador curtos([prazo](zuna::AjustesDoTransporte& a) { a.prazoDeConexaoMs = prazo; });
            QElapsedTimer relogio;
            relogio.start();
            s->conectar(QStringLiteral("127.0.0.1"), par.porta(), QStringLiteral("admin"), QStringLiteral("x"));
            QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 1, 15000);
            QVERIFY(!concluida.at(0).at(0).toBool());
            QCOMPARE(concluida.at(0).at(1).toString(), mensagem);
            QVERIFY2(relogio.elapsed() < 12000, qPrintable(QString::number(relogio.elapsed())));
        }

        // With the normal deadline, cancelled while the peer holds it (a
        // noisy peer may already have been given up by then).
        const qsizetype antes = par.conexoes();
        s->conectar(QStringLiteral("127.0.0.1"), par.porta(), QStringLiteral("admin"), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(par.conexoes() > antes, 10000);
        s->cancelarConexao();
        concluida.clear();
        QElapsedTimer relogio;
        relogio.start();
        s->conectar(eq.endereco(), eq.porta(), QStringLiteral("admin"), eq.senhaDe(QStringLiteral("admin")));
        QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 1, 10000);
        QVERIFY(concluida.at(0).at(0).toBool()); // the only answer is the new login's
        QVERIFY(s->conectado());
        QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));
    }

    // A connection the appliance closes while the client is idle is noticed
    // without any request. Last: it restarts the appliance.
    void quedaComOClienteParado()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        const quint16 porta = eq.porta();
        eq.parar();
        QTRY_VERIFY_WITH_TIMEOUT(!s->conectado(), 10000);
        QCOMPARE(perdas.size(), 1);
        QVERIFY2(eq.iniciar(porta), qPrintable(eq.erro()));
        QVERIFY(entrar(QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador, TesteSessaoSimulador)
#include "tst_sessao_simulador.moc"
