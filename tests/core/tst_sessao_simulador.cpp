// The session against the simulated appliance: tickets, contexts, the access
// level, the stream slot.
#include "apoio/ContaAlocacoes.h"
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/JanelaDeRecepcao.h"
#include "core/Pedidos.h"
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
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <time.h>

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

// The process's resident memory (kB) and CPU time (ms), for the figures a
// test prints.
qint64 memoriaResidenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n')) {
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
// Milliseconds of processor time the calling thread has used: what the GUI
// thread itself worked, leaving out the time a loaded machine kept it waiting.
qint64 tempoDoFioDaSessaoMs()
{
    timespec agora{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &agora);
    return qint64(agora.tv_sec) * 1000 + agora.tv_nsec / 1000000;
}

qint64 tempoDeCpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000;
}

// A TCP relay on 127.0.0.1 to the simulated appliance that can pass the
// appliance's bytes slowly: `passo` bytes every 100 ms, or every given
// interval (0: all at once). The
// other way goes at full speed. Runs on the test's thread (QTRY_*, qWait).
class ElosLento : public QObject {
public:
    explicit ElosLento(quint16 destino)
        : destino(destino)
    {
        servidor.listen(QHostAddress::LocalHost);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* cliente = servidor.nextPendingConnection()) {
                auto* equipamento = new QTcpSocket(cliente);
                equipamento->connectToHost(QHostAddress::LocalHost, this->destino);
                if (!equipamento->waitForConnected(5000)) {
                    cliente->close();
                    continue;
                }
                pares.append({cliente, equipamento, QByteArray()});
                const qsizetype i = pares.size() - 1;
                connect(cliente, &QTcpSocket::readyRead, this,
                        [cliente, equipamento] { equipamento->write(cliente->readAll()); });
                connect(equipamento, &QTcpSocket::readyRead, this, [this, i, equipamento] {
                    pares[i].paraOCliente += equipamento->readAll();
                    if (passo == 0)
                        passar();
                });
                connect(cliente, &QTcpSocket::disconnected, equipamento, &QTcpSocket::disconnectFromHost);
                connect(equipamento, &QTcpSocket::disconnected, cliente, &QTcpSocket::disconnectFromHost);
            }
        });
        connect(&relogio, &QTimer::timeout, this, &ElosLento::passar);
        relogio.start(100);
    }
    quint16 porta() const { return servidor.serverPort(); }
    void definirPasso(int bytes, int intervaloMs = 100)
    {
        passo = bytes;
        if (relogio.interval() != intervaloMs)
            relogio.start(intervaloMs);
        passar();
    }
    qint64 passados() const { return total; }
    // The appliance's bytes still held back.
    qsizetype porPassar() const
    {
        qsizetype n = 0;
        for (const Par& p : pares)
            n += p.paraOCliente.size();
        return n;
    }

private:
    struct Par {
        QTcpSocket* cliente;
        QTcpSocket* equipamento;
        QByteArray paraOCliente;
    };
    void passar()
    {
        for (Par& p : pares) {
            const qsizetype n = passo == 0 ? p.paraOCliente.size() : std::min<qsizetype>(passo, p.paraOCliente.size());
            if (n == 0 || p.cliente->state() != QAbstractSocket::ConnectedState)
                continue;
            p.cliente->write(p.paraOCliente.left(n));
            p.paraOCliente.remove(0, n);
            total += n;
        }
    }

    quint16 destino;
    QTcpServer servidor;
    QTimer relogio;
    QList<Par> pares;
    int passo = 0;
    qint64 total = 0;
};

} // namespace

// What every class of this file shares: the simulated appliance, its key
// trusted, and the session.
class BaseDaSessaoSimulador : public QObject {
    Q_OBJECT

protected:
    EquipamentoSimulado eq;
    QTemporaryDir pasta;
    Sessao* s = nullptr;

    // Logs in as admin through the relay, the appliance's key trusted there.
    bool entrarPor(const ElosLento& elos)
    {
        QFile f(pasta.path() + QStringLiteral("/known_hosts"));
        if (!f.open(QIODevice::Append))
            return false;
        f.write(QStringLiteral("[127.0.0.1]:%1 %2\n").arg(QString::number(elos.porta()), eq.chavePublica()).toUtf8());
        f.close();
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->conectar(QStringLiteral("127.0.0.1"), elos.porta(), QStringLiteral("admin"), eq.senhaDe("admin"));
        return QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000) && concluida.at(0).at(0).toBool();
    }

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
};

class TesteSessaoSimulador : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:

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

    // A line that cannot go out (a value of megabytes the appliance listed,
    // sent back in a read) is refused with the transport's words, after the
    // call returns as any answer, and nothing of it is sent or queued; the
    // session serves the next request. Refusing it costs the calling thread
    // no copy of the line.
    void linhaGrandeDemaisRecusadaSemCopia()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        const QString enorme = linhaSessaoSimulador("status", {{"nome", QString(4 * 1024 * 1024, QLatin1Char('n'))}});
        QObject ctx;
        std::optional<Envelope> resposta;
        const std::size_t bytes = zuna::teste::bytesAlocadosEm(
            [&] { s->executar(enorme, &ctx, [&](Envelope e) { resposta = std::move(e); }); });
        QVERIFY(!resposta);
        QCOMPARE(s->pedidosPendentes(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(resposta.has_value(), 20000);
        QVERIFY(!resposta->ok);
        QVERIFY2(resposta->erro.startsWith(QStringLiteral("O comando ficou grande demais")), qPrintable(resposta->erro));
        QCOMPARE(resposta->codigo, QStringLiteral("transporte"));
        QVERIFY(!resposta->comandoIniciado);
        if (zuna::teste::alocacoesContaveis())
            QVERIFY2(bytes < std::size_t(enorme.size()), qPrintable(QString::number(bytes)));
        bool serviu = false;
        s->executar(linhaSessaoSimulador("status"), &ctx, [&](Envelope e) { serviu = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(serviu, 20000);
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
        s->pararFluxo();
        const int linhasNaParada = linhas;
        // "sem-fim" never ends by itself: its end can only be the stop's.
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 10000);
        QCOMPARE(linhas, linhasNaParada); // not one line shown after the stop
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
        // A trickle is never silent and never ends by itself: only its
        // overall limit would end it.
        QElapsedTimer relogio;
        relogio.start();
        s->executar(linhaSessaoSimulador("gotejar", {{"intervalo", 200}}), &ctx, [&](Envelope e) {
            abandonado = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(!eq.linhas().isEmpty(), 10000); // it runs on the appliance
        s->desconectar();
        // Given up, it runs for nobody: no screen of the next session is
        // told to wait behind it.
        QCOMPARE(s->emCurso().bilhete, quint64(0));
        QVERIFY(entrar(QStringLiteral("admin")));
        bool ok = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) { ok = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
        QVERIFY2(relogio.elapsed() < zuna::kLimiteTotalPadraoMs, qPrintable(QString::number(relogio.elapsed())));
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

    // A frozen link: the changes before the loss are counted from its last
    // byte, not from when its silence was found too long, so a change
    // confirmed right before the freeze is named however long that took.
    void quedaContadaDoUltimoByte()
    {
        AjustesCurtosSessaoSimulador curtos([](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 1000;
            a.limiteDeVidaMs = 2000;
        });
        QVERIFY(entrar(QStringLiteral("admin")));
        QStringList naPerda;
        QObject ctx;
        connect(s, &Sessao::conexaoPerdida, &ctx, [&] { naPerda = s->desfechosAntesDaQueda(); });
        bool respondeu = false;
        {
            const Sessao::Mudanca oQue(QStringLiteral("Regra de filtro bloquear-ssh criada"));
            zuna::dominio::pedirAlteracao(
                linhaSessaoSimulador("status", {{"status", 0}}), &ctx,
                [&](bool, const QString&, const QString&) { respondeu = true; }, QStringLiteral("feito"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        eq.congelarConexoes(true);
        // The clock runs on near the end of the window while the silence
        // (at least 3 s more) is waited out.
        Sessao::adiantarRelogio(Sessao::kJanelaDaQuedaMs - 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!s->conectado(), 60000);
        eq.congelarConexoes(false);
        QCOMPARE(naPerda,
                 QStringList{QStringLiteral("Antes de a conexão cair, o equipamento confirmou: Regra de filtro "
                                            "bloquear-ssh criada")});
    }

    // What the connect screen says after a request that met the loss: a
    // change whose whole answer came right before the close is reported as
    // the appliance's word; a change the appliance accepted and whose answer
    // never came may have been made; a read that met the loss adds nothing.
    void desfechoDaUltimaAlteracao_data()
    {
        QTest::addColumn<bool>("alteracao");
        QTest::addColumn<bool>("comResposta"); // the whole answer, then the close; else the close alone
        QTest::addColumn<QStringList>("desfechos");
        // Named by what it changes, as its caller said it.
        const QString podeTerSido =
            QStringLiteral("A alteração «Regra de filtro bloquear-ssh criada» chegou ao equipamento, mas a resposta "
                           "dele não veio antes de a conexão cair: ela pode ter sido feita. Confira depois de entrar "
                           "de novo.");
        QTest::newRow("alteração, queda sem resposta") << true << false << QStringList{podeTerSido};
        QTest::newRow("leitura, queda sem resposta") << false << false << QStringList{};
        // The close comes in the same moment as the answer.
        QTest::newRow("alteração, resposta e queda logo atrás")
            << true << true
            << QStringList{QStringLiteral(
                   "Antes de a conexão cair, o equipamento confirmou: Regra de filtro bloquear-ssh criada")};
        QTest::newRow("leitura, resposta e queda logo atrás") << false << true << QStringList{};
    }
    void desfechoDaUltimaAlteracao()
    {
        QFETCH(bool, alteracao);
        QFETCH(bool, comResposta);
        QFETCH(QStringList, desfechos);
        QVERIFY(entrar(QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QStringList naPerda;
        QObject ctx;
        connect(s, &Sessao::conexaoPerdida, &ctx, [&] { naPerda = s->desfechosAntesDaQueda(); });
        eq.definirFalha("TesteDeTransporte", "status",
                        comResposta ? zuna::sim::Falha::respostaEQueda() : zuna::sim::Falha::queda());
        bool respondeu = false;
        const QString linha = linhaSessaoSimulador("status", {{"status", 0}});
        if (alteracao) {
            const Sessao::Mudanca oQue(QStringLiteral("Regra de filtro bloquear-ssh criada"));
            zuna::dominio::pedirAlteracao(linha, &ctx, [&](bool, const QString&, const QString&) { respondeu = true; },
                                          QStringLiteral("feito"));
        } else
            s->executar(linha, &ctx, [&](Envelope) { respondeu = true; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        eq.limparFalhas();
        QCOMPARE(perdas.size(), 1);
        QCOMPARE(naPerda, desfechos);
        QVERIFY(entrar(QStringLiteral("admin")));
        QCOMPARE(s->desfechosAntesDaQueda(), QStringList{}); // a new login forgets them
    }

    // A change that cuts the link (a firewall rule, a new address) is
    // answered in full, and the link may still carry a read or two before
    // it goes: the connect screen names every change the appliance
    // confirmed in the last 30 s of the session, whether or not a read came
    // after it, each by what it changed (the caller's words), the first 8
    // and then "+N"; none from before.
    // Steps: "A:<mensagem>" a change confirmed, "M:<o que mudou>|<mensagem>"
    // one whose caller said what it changes, "R:<erro>" a change refused,
    // "L" a read that succeeds, "O" one of another requester (a strip's
    // polling), "T" 31 s passing; then a read that meets the loss.
    void confirmadasAntesDaQueda_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QStringList>("desfechos");
        const QString confirmou = QStringLiteral("Antes de a conexão cair, o equipamento confirmou: %1");
        QTest::newRow("alteração, a leitura seguinte cai")
            << QStringList{QStringLiteral("A:Regra aplicada.")}
            << QStringList{confirmou.arg(QStringLiteral("Regra aplicada."))};
        QTest::newRow("leitura boa depois da alteração")
            << QStringList{QStringLiteral("A:Regra aplicada."), QStringLiteral("L")}
            << QStringList{confirmou.arg(QStringLiteral("Regra aplicada."))};
        QTest::newRow("leitura boa de outro pedinte depois da alteração")
            << QStringList{QStringLiteral("A:Regra aplicada."), QStringLiteral("O")}
            << QStringList{confirmou.arg(QStringLiteral("Regra aplicada."))};
        QTest::newRow("alteração depois de uma leitura boa")
            << QStringList{QStringLiteral("L"), QStringLiteral("A:Regra aplicada.")}
            << QStringList{confirmou.arg(QStringLiteral("Regra aplicada."))};
        QTest::newRow("duas alterações") << QStringList{QStringLiteral("A:Regra aplicada."),
                                                        QStringLiteral("A:Endereço trocado.")}
                                         << QStringList{
                                                confirmou.arg(QStringLiteral("Regra aplicada; Endereço trocado."))};
        QTest::newRow("alteração recusada") << QStringList{QStringLiteral("R:Porta em uso.")} << QStringList{};
        QTest::newRow("alteração de mais de 30 s atrás")
            << QStringList{QStringLiteral("A:Configuração gravada."), QStringLiteral("M:Conta app@localhost criada|Conta criada."),
                           QStringLiteral("T")}
            << QStringList{};
        QTest::newRow("só as dos últimos 30 s")
            << QStringList{QStringLiteral("A:Configuração gravada."), QStringLiteral("T"),
                           QStringLiteral("M:Conta app@localhost criada|Conta criada.")}
            << QStringList{confirmou.arg(QStringLiteral("Conta app@localhost criada"))};
        QTest::newRow("cada uma pelo que mudou")
            << QStringList{QStringLiteral("M:Conta app@localhost criada|Conta criada."), QStringLiteral("L"),
                           QStringLiteral("M:Usuário maria bloqueado|Pronto.")}
            << QStringList{confirmou.arg(QStringLiteral("Conta app@localhost criada; Usuário maria bloqueado"))};
        QTest::newRow("o que mudou, numa linha só")
            << QStringList{QStringLiteral("M:Conta a\nb\u202ec criada\t|Conta criada.")}
            << QStringList{confirmou.arg(QStringLiteral("Conta a b c criada"))};
        QStringList dez;
        QStringList oito;
        for (int i = 1; i <= 10; ++i) {
            dez << QStringLiteral("A:Alteração %1.").arg(i);
            if (i <= 8)
                oito << QStringLiteral("Alteração %1").arg(i);
        }
        QTest::newRow("dez alterações") << dez
                                        << QStringList{
                                               confirmou.arg(oito.join(QStringLiteral("; ")) + QStringLiteral("; +2"))};
    }
    void confirmadasAntesDaQueda()
    {
        QFETCH(QStringList, passos);
        QFETCH(QStringList, desfechos);
        QVERIFY(entrar(QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QStringList naPerda;
        QObject ctx;
        QObject outro;
        connect(s, &Sessao::conexaoPerdida, &ctx, [&] { naPerda = s->desfechosAntesDaQueda(); });
        const auto resposta = [](const QJsonObject& o) {
            return QJsonObject{{"saida", QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) + "\n"}};
        };
        for (const QString& passo : passos) {
            if (passo == QLatin1String("L") || passo == QLatin1String("O")) {
                s->executar(linhaSessaoSimulador("ecoar", resposta({{"ok", true}, {"dados", QJsonObject{}}})),
                            passo == QLatin1String("L") ? &ctx : &outro, [](Envelope) {});
                continue;
            }
            if (passo == QLatin1String("T")) {
                // The answers so far came; then the time passes.
                QTRY_COMPARE_WITH_TIMEOUT(s->pedidosPendentes(), qsizetype(0), 30000);
                Sessao::adiantarRelogio(Sessao::kJanelaDaQuedaMs + 1000);
                continue;
            }
            const bool aceita = !passo.startsWith(QLatin1String("R:"));
            QString texto = passo.mid(2);
            std::optional<Sessao::Mudanca> oQue;
            if (passo.startsWith(QLatin1String("M:"))) {
                const qsizetype barra = texto.lastIndexOf(QLatin1Char('|'));
                oQue.emplace(texto.left(barra));
                texto = texto.mid(barra + 1);
            }
            const QJsonObject r = aceita ? QJsonObject{{"ok", true}, {"dados", QJsonObject{{"mensagem", texto}}}}
                                         : QJsonObject{{"ok", false}, {"erro", texto}, {"codigo", "ocupado"}};
            zuna::dominio::pedirAlteracao(linhaSessaoSimulador("ecoar", resposta(r)), &ctx, {});
        }
        eq.definirFalha("TesteDeTransporte", "status", zuna::sim::Falha::queda());
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [](Envelope) {});
        QTRY_COMPARE_WITH_TIMEOUT(perdas.size(), 1, 30000);
        eq.limparFalhas();
        QCOMPARE(naPerda, desfechos);
        QVERIFY(entrar(QStringLiteral("admin")));
        QCOMPARE(s->desfechosAntesDaQueda(), QStringList{}); // a new login forgets them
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
        // The noise is cut off by its amount, long before a deadline of 60 s:
        // past the deadline the message would be the deadline's.
        QTest::newRow("ruido no lugar da faixa")
            << true << 60000 << QStringLiteral("O equipamento respondeu, mas não é um acesso seguro válido.");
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
            // The message tells which ended the connect: the deadline or the noise.
            AjustesCurtosSessaoSimulador curtos([prazo](zuna::AjustesDoTransporte& a) { a.prazoDeConexaoMs = prazo; });
            s->conectar(QStringLiteral("127.0.0.1"), par.porta(), QStringLiteral("admin"), QStringLiteral("x"));
            QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 1, prazo + 20000);
            QVERIFY(!concluida.at(0).at(0).toBool());
            QCOMPARE(concluida.at(0).at(1).toString(), mensagem);
        }

        // Cancelled while the peer holds it (a noisy peer may already have
        // been given up by then): the new login comes before the abandoned
        // one's deadline could end it.
        AjustesCurtosSessaoSimulador longo([](zuna::AjustesDoTransporte& a) { a.prazoDeConexaoMs = 120000; });
        QElapsedTimer relogio;
        relogio.start();
        const qsizetype antes = par.conexoes();
        s->conectar(QStringLiteral("127.0.0.1"), par.porta(), QStringLiteral("admin"), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(par.conexoes() > antes, 10000);
        s->cancelarConexao();
        concluida.clear();
        s->conectar(eq.endereco(), eq.porta(), QStringLiteral("admin"), eq.senhaDe(QStringLiteral("admin")));
        QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 1, 20000);
        QVERIFY(concluida.at(0).at(0).toBool()); // the only answer is the new login's
        QVERIFY(s->conectado());
        QVERIFY2(relogio.elapsed() < 120000, qPrintable(QString::number(relogio.elapsed())));
    }

    // A connection the appliance closes while the client is idle is noticed
    // without any request. Last: it restarts the appliance.
    // A stream that floods faster than its lines are shown: the lines come
    // in order, in batches that leave the GUI thread free (a 10 ms timer
    // keeps ticking), the lines waiting to be shown stay bounded (the oldest
    // are dropped and counted), and after pararFluxo not one more line is
    // shown; the end follows at once.
    void fluxoQueInunda()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        qint64 mostradas = 0, depoisDaParada = 0, ultimoNumero = 0;
        bool emOrdem = true, parado = false, okFinal = false;
        int fins = 0;
        const auto aoLinha = [&](const QString& l) {
            if (parado)
                ++depoisDaParada;
            ++mostradas;
            const qint64 n = l.mid(6).toLongLong(); // "linha N"
            emOrdem = emOrdem && n > ultimoNumero;
            ultimoNumero = n;
            QElapsedTimer custo; // a screen that takes 0.2 ms per line
            custo.start();
            while (custo.nsecsElapsed() < 200000) {
            }
        };
        s->executarEmFluxo(linhaSessaoSimulador("enxurrada"), &ctx, aoLinha, [&](bool ok, const QString&) {
            ++fins;
            okFinal = ok;
        });
        QTRY_VERIFY_WITH_TIMEOUT(mostradas > 200, 20000);

        // Between two ticks, the GUI thread's own processor time: a batch
        // of lines too large shows there whatever else the machine runs.
        qint64 anterior = tempoDoFioDaSessaoMs(), maiorIntervalo = 0;
        qsizetype maisEsperando = 0;
        int batidas = 0;
        QTimer batida;
        connect(&batida, &QTimer::timeout, &ctx, [&] {
            ++batidas;
            const qint64 agora = tempoDoFioDaSessaoMs();
            maiorIntervalo = std::max(maiorIntervalo, agora - anterior);
            anterior = agora;
            maisEsperando = std::max(maisEsperando, s->linhasPorMostrar());
        });
        batida.start(10);
        const qint64 antes = mostradas;
        const qint64 memoriaAntes = memoriaResidenteKb();
        const qint64 cpuAntes = tempoDeCpuMs();
        QElapsedTimer janela;
        janela.start();
        // About 3 s of ticks on an idle machine; as long as it takes on a busy one.
        QTRY_VERIFY_WITH_TIMEOUT(batidas >= 300 && mostradas > antes && s->linhasDescartadas() > 0, 120000);
        batida.stop();
        qInfo("%lld ms de enxurrada, %d batidas: %lld linhas mostradas, %lld descartadas, maior trabalho entre "
              "batidas %lld ms, no máximo %lld esperando; CPU %lld ms; memória %lld -> %lld kB",
              janela.elapsed(), batidas, mostradas - antes, s->linhasDescartadas(), maiorIntervalo,
              qint64(maisEsperando), tempoDeCpuMs() - cpuAntes, memoriaAntes, memoriaResidenteKb());
        QVERIFY2(maiorIntervalo < 300, qPrintable(QString::number(maiorIntervalo)));
        QVERIFY(maisEsperando <= zuna::Trabalhador::kMaisLinhasEsperando);
        QVERIFY(emOrdem);

        QElapsedTimer parada;
        parada.start();
        parado = true;
        s->pararFluxo();
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 10000);
        qInfo("fim do acompanhamento %lld ms depois de PARAR", parada.elapsed());
        const qint64 cpuDepois = tempoDeCpuMs();
        QTest::qWait(1000);
        qInfo("1 s depois de PARAR: CPU %lld ms; memória %lld kB", tempoDeCpuMs() - cpuDepois, memoriaResidenteKb());
        QCOMPARE(depoisDaParada, 0);
        QVERIFY(okFinal);
        QCOMPARE(s->linhasPorMostrar(), 0);

        // The slot is free and the connection fine.
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) { respondeu = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 10000);
    }

    // A whole stream (an answer being written) that comes faster than a slow
    // screen shows it loses nothing: every line, in order, before the end,
    // with no more waiting to be shown than a live stream's bound; the
    // appliance's output waits instead. Stopped while the reading waits, it
    // ends at once and the connection serves the next request.
    void fluxoInteiroNaoPerdeLinhas()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        const auto telaLenta = [] {
            QElapsedTimer custo; // 0.2 ms per line
            custo.start();
            while (custo.nsecsElapsed() < 200000) {
            }
        };
        QStringList linhas;
        qsizetype maisEsperando = 0;
        bool terminou = false;
        qsizetype linhasNoFim = -1;
        s->executarEmFluxo(
            linhaSessaoSimulador("fluxo", {{"linhas", 5000}, {"intervalo", 0}}), &ctx,
            [&](const QString& l) {
                linhas << l;
                maisEsperando = std::max(maisEsperando, s->linhasPorMostrar());
                telaLenta();
            },
            [&](bool ok, const QString&) {
                terminou = ok;
                linhasNoFim = linhas.size();
            },
            Sessao::Fluxo::Inteiro);
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 60000);
        QCOMPARE(linhasNoFim, 5000);
        for (int i = 0; i < linhas.size(); ++i)
            QCOMPARE(linhas.at(i), QStringLiteral("linha %1").arg(i + 1));
        QCOMPARE(s->linhasDescartadas(), 0);
        QVERIFY2(maisEsperando <= 2 * zuna::Trabalhador::kMaisLinhasEsperando,
                 qPrintable(QString::number(maisEsperando)));

        // An endless flood, stopped while the worker waits for the screen.
        qint64 depoisDaParada = 0;
        bool parado = false;
        int fins = 0;
        s->executarEmFluxo(
            linhaSessaoSimulador("enxurrada"), &ctx,
            [&](const QString&) {
                depoisDaParada += parado ? 1 : 0;
                telaLenta();
            },
            [&](bool, const QString&) { ++fins; }, Sessao::Fluxo::Inteiro);
        QTRY_VERIFY_WITH_TIMEOUT(s->linhasPorMostrar() > 0, 20000);
        QTest::qWait(500);
        // The flood never ends by itself: the stop ends it, and not one line
        // is shown after it.
        parado = true;
        s->pararFluxo();
        QTRY_COMPARE_WITH_TIMEOUT(fins, 1, 10000);
        QCOMPARE(depoisDaParada, 0);
        QCOMPARE(s->linhasDescartadas(), 0);
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) { respondeu = e.ok; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 10000);
    }

    // The lines of a stream that ends come to the last one before the end,
    // in order, also when they came in one burst.
    void fluxoCurtoEntregaTudoAntesDoFim()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        QStringList linhas;
        bool terminou = false;
        qsizetype linhasNoFim = -1;
        s->executarEmFluxo(
            linhaSessaoSimulador("fluxo", {{"linhas", 300}, {"intervalo", 0}}), &ctx,
            [&](const QString& l) { linhas << l; },
            [&](bool ok, const QString&) {
                terminou = ok;
                linhasNoFim = linhas.size();
            });
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 10000);
        QCOMPARE(linhasNoFim, 300);
        QCOMPARE(linhas.first(), QStringLiteral("linha 1"));
        QCOMPARE(linhas.last(), QStringLiteral("linha 300"));
        QCOMPARE(s->linhasDescartadas(), 0);
    }

    // Lines of hundreds of kilobytes come one per batch: the GUI thread's
    // work on one is never added to another's in the same turn of its loop.
    // The first line's work holds the GUI thread while the rest arrive, so
    // the next batch finds them all waiting.
    void linhasLongasUmaPorVez()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        QStringList linhas;
        int seguidas = 0;
        int maisSeguidas = 0;
        bool terminou = false;
        const int enchimento = int(Sessao::kLetrasPorFatia);
        s->executarEmFluxo(
            linhaSessaoSimulador("fluxo", {{"linhas", 6}, {"intervalo", 0}, {"enchimento", enchimento}}), &ctx,
            [&](const QString& l) {
                if (linhas.isEmpty())
                    QThread::msleep(300);
                linhas << l.left(12);
                // Reset by the loop's next turn: counts the lines of one batch.
                if (seguidas++ == 0)
                    QTimer::singleShot(0, &ctx, [&] { seguidas = 0; });
                maisSeguidas = std::max(maisSeguidas, seguidas);
                QVERIFY(l.size() > enchimento);
            },
            [&](bool ok, const QString&) { terminou = ok; }, Sessao::Fluxo::Inteiro);
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 60000);
        QCOMPARE(linhas.size(), 6);
        QCOMPARE(linhas.last(), QStringLiteral("linha 6 eeee"));
        QCOMPARE(maisSeguidas, 1);
    }

    // A live stream whose output outruns a slow link: stopping it sends the
    // tool's stop at once, ahead of the stream's output still on its way
    // (the appliance has it while that output is still held back), and the
    // link lives on.
    void pararFluxoPassaAFrenteDoQueFaltaChegar()
    {
        const QString ping = QStringLiteral("/opt/zuna/bin/Ping");
        const QJsonObject antes = eq.estado(ping);
        QJsonObject rapido = antes;
        rapido.insert(QStringLiteral("intervaloMs"), 1);
        rapido.insert(QStringLiteral("rajada"), 4);
        eq.definirEstado(ping, rapido);
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject ctx;

        elos.definirPasso(20); // 200 bytes a second
        qint64 linhas = 0;
        bool terminou = false;
        bool terminouBem = false;
        s->executarEmFluxo(
            cmd::montar(ping, QStringLiteral("transmitir"), QStringLiteral("{\"count\":0,\"target\":\"10.0.0.1\"}")),
            &ctx, [&](const QString&) { ++linhas; },
            [&](bool ok, const QString&) {
                terminou = true;
                terminouBem = ok;
            });
        // A backlog of the stream's output builds up in the link (as much as
        // the channel's window lets the appliance send ahead).
        QTRY_VERIFY_WITH_TIMEOUT(linhas > 0 && elos.porPassar() > 4 * 1024, 60000);

        const QString linhaParar = cmd::montar(ping, QStringLiteral("parar"));
        eq.limparComandos();
        QElapsedTimer relogio;
        relogio.start();
        s->pararFluxo();
        Envelope parada;
        bool parou = false;
        const Sessao::Mudanca oQue(QStringLiteral("Ping interrompido"));
        s->executarAlteracao(linhaParar, &ctx, [&](Envelope e) {
            parada = e;
            parou = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 30000);
        QVERIFY(terminouBem);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linhaParar), 40000);
        qInfo("parar recebido %lld ms depois do pedido, %lld bytes do fluxo ainda por passar",
              relogio.elapsed(), qint64(elos.porPassar()));
        // It got there while the stream's output was still held back.
        QVERIFY2(elos.porPassar() > 0, qPrintable(QString::number(elos.porPassar())));
        QCOMPARE(perdas.size(), 0);

        elos.definirPasso(0);
        QTRY_VERIFY_WITH_TIMEOUT(parou, 60000);
        QVERIFY2(parada.ok, qPrintable(parada.erro));
        Envelope depois;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) {
            depois = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QVERIFY2(depois.ok, qPrintable(depois.erro));
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());
        s->desconectar();
        eq.definirEstado(ping, antes);
    }

    // A stream stopped or a read left on a slow link: what the appliance had
    // already sent of it still comes, ahead of the next answer, and that is
    // bounded by the channel's window, kept small while the link is slow.
    // Meanwhile the session says what runs waits for: the rest of that
    // request, whose it was, and at most how much of it is left.
    void desistenciaNumEloLento_data()
    {
        QTest::addColumn<bool>("fluxo");
        QTest::newRow("acompanhamento parado") << true;
        QTest::newRow("leitura deixada") << false;
    }
    void desistenciaNumEloLento()
    {
        QFETCH(bool, fluxo);
        // Far less than the 2 MiB a channel's window used to let through.
        constexpr qint64 kMaisDrenados = 64 * 1024;
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject tela;
        QObject outra;
        QSignalSpy refeitas(s, &Sessao::conexaoRefeita);
        elos.definirPasso(200); // 2 KB/s
        const qint64 inicio = elos.passados();
        bool deixadaRespondida = false;
        if (fluxo) {
            s->executarEmFluxo(linhaSessaoSimulador("enxurrada"), &tela, [](const QString&) {},
                               [&](bool, const QString&) { deixadaRespondida = true; });
        } else {
            s->executar(
                linhaSessaoSimulador("grande", {{"bytes", 2 * 1024 * 1024}}), &tela,
                [&](Envelope) { deixadaRespondida = true; }, 600000, 900000);
        }
        // Well into it: the appliance keeps as much on its way as it may.
        QTRY_VERIFY_WITH_TIMEOUT(elos.passados() - inicio > 12 * 1024, 60000);

        const qint64 antes = elos.passados();
        if (fluxo)
            s->pararFluxo();
        else
            s->desistirDasLeiturasDe(&tela);
        Envelope proxima;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &outra, [&](Envelope e) {
            proxima = e;
            respondeu = true;
        });
        // What runs now waits for the rest of the request given up, or, when
        // that would take longer than a new connection, runs on a new one.
        Sessao::EmCurso curso;
        QTRY_VERIFY_WITH_TIMEOUT((curso = s->emCurso()).restoBilhete != 0 || respondeu, 30000);
        if (curso.restoBilhete == 0) {
            QTRY_COMPARE_WITH_TIMEOUT(refeitas.size(), 1, 30000);
        } else {
            QCOMPARE(curso.restoDeFluxo, fluxo);
            QCOMPARE(curso.restoContexto.data(), &tela);
            QVERIFY2(curso.restoBytes > 0 && curso.restoBytes <= kMaisDrenados,
                     qPrintable(QString::number(curso.restoBytes)));
        }

        QTRY_VERIFY_WITH_TIMEOUT(respondeu || elos.passados() - antes > kMaisDrenados, 120000);
        const qint64 drenados = elos.passados() - antes;
        qInfo("%lld bytes passaram entre a desistência e a resposta seguinte; o resto anunciado era de até %lld",
              drenados, curso.restoBytes);
        QVERIFY2(drenados <= kMaisDrenados, qPrintable(QString::number(drenados)));
        QVERIFY(respondeu);
        QVERIFY2(proxima.ok, qPrintable(proxima.erro));
        QCOMPARE(proxima.inteiro(QStringLiteral("status"), -1), 0);
        QTRY_VERIFY_WITH_TIMEOUT(deixadaRespondida, 30000);
        QCOMPARE(s->emCurso().restoBilhete, quint64(0));
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());
        s->desconectar();
    }

    // When the link's last byte came, on the session's own clock: after an
    // answer, between the request and now; it stays where it was while the
    // link brings nothing.
    void ultimoByteRecebidoNoRelogioDaSessao()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        const qint64 antes = Sessao::relogioMs();
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("silencio", {{"ms", 300}}), &ctx, [&](Envelope) { respondeu = true; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        const qint64 ultimo = s->ultimoByteRecebido();
        QVERIFY2(ultimo >= antes && ultimo <= Sessao::relogioMs(),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(antes).arg(ultimo).arg(Sessao::relogioMs())));
        // A minute passes on the session's clock with nothing on the link.
        Sessao::adiantarRelogio(60000);
        const qint64 depois = s->ultimoByteRecebido();
        QVERIFY2(depois >= ultimo && depois < ultimo + 60000,
                 qPrintable(QStringLiteral("%1 %2").arg(ultimo).arg(depois)));
        QVERIFY(Sessao::relogioMs() - depois >= 60000);
        s->desconectar();
    }

    // A screen left gives up its reads: the one running stops at once (its
    // command would have stayed silent for minutes), the one waiting is never
    // sent, and both are answered, in order, with "desistida". Its change and
    // another requester's read run and are answered as ever, on the same
    // connection.
    void desistirDasLeiturasDeUmaTela()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject tela;
        QObject tabela(&tela);
        QObject outra;
        const QString longa = linhaSessaoSimulador("silencio", {{"ms", 600000}});
        const QString daTela = linhaSessaoSimulador("status", {{"status", 1}});
        const QString mudanca = linhaSessaoSimulador("status", {{"status", 2}});
        const QString alheia = linhaSessaoSimulador("status", {{"status", 3}});
        eq.limparComandos();
        QList<Envelope> respostas(4);
        QList<int> ordem;
        auto anotar = [&](int i) {
            return [&, i](Envelope e) {
                respostas[i] = e;
                ordem << i;
            };
        };
        s->executar(longa, &tabela, anotar(0), 600000, 900000);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(longa), 30000);
        s->executar(daTela, &tela, anotar(1));
        s->executarAlteracao(mudanca, &tela, anotar(2));
        s->executar(alheia, &outra, anotar(3));

        s->desistirDasLeiturasDe(&tela);
        // Long before the running command's 600 s.
        QTRY_COMPARE_WITH_TIMEOUT(ordem.size(), 4, 120000);
        QCOMPARE(ordem, (QList<int>{0, 1, 2, 3}));
        for (int i : {0, 1}) {
            QCOMPARE(respostas[i].codigo, QStringLiteral("desistida"));
            QCOMPARE(respostas[i].erro, zuna::TransporteSsh::mensagemDeDesistencia());
        }
        QVERIFY2(respostas[2].ok, qPrintable(respostas[2].erro));
        QCOMPARE(respostas[2].inteiro(QStringLiteral("status"), -1), 2);
        QVERIFY2(respostas[3].ok, qPrintable(respostas[3].erro));
        QCOMPARE(respostas[3].inteiro(QStringLiteral("status"), -1), 3);
        QVERIFY(!eq.linhas().contains(daTela));
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());
        s->desconectar();
    }

    // A reply whose bytes keep coming over a slow link is not silent, even
    // while no whole packet of it has come yet: it arrives whole, past the
    // request's silence limit. A command that says nothing on a live link is
    // still given up at its limit.
    void respostaQueGotejaNaoESilencio()
    {
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject ctx;
        elos.definirPasso(200); // 2000 bytes a second: about 12 s for this reply
        Envelope e;
        bool respondeu = false;
        QElapsedTimer relogio;
        relogio.start();
        const int limite = 5000; // a stall of the relay shorter than this is no silence
        s->executar(
            linhaSessaoSimulador("grande", {{"bytes", 24000}}), &ctx,
            [&](Envelope x) {
                e = x;
                respondeu = true;
            },
            limite);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 120000);
        QVERIFY2(e.ok, qPrintable(e.erro));
        QVERIFY2(relogio.elapsed() > limite, qPrintable(QString::number(relogio.elapsed())));

        elos.definirPasso(0);
        respondeu = false;
        s->executar(
            linhaSessaoSimulador("silencio", {{"ms", 60000}}), &ctx,
            [&](Envelope x) {
                e = x;
                respondeu = true;
            },
            1500);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QCOMPARE(e.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
        QCOMPARE(perdas.size(), 0);
        s->desconectar();
    }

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

// Links that trickle for longer than libssh2's own 60 s waits: over a minute
// each, so each is a class of its own and CTest runs them side by side.
class TesteElosQueGoteja : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:
    // A link that trickles is slow, not lost: a request waits behind several
    // KiB still on their way, longer than libssh2's own wait for an answer;
    // it may fail, but never as a lost connection, and once the bytes come
    // faster the next request is answered on the same connection.
    void elosQueGotejaNaoEPerdido()
    {
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject ctx;

        elos.definirPasso(8); // 80 bytes a second from the appliance
        // A reply of several KiB with a short silence limit: given up as slow
        // while its bytes still trickle in.
        Envelope primeiro;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("grande", {{"bytes", 6000}}), &ctx, [&](Envelope e) {
            primeiro = e;
            respondeu = true;
        }, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 60000);
        QCOMPARE(primeiro.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));

        QElapsedTimer relogio;
        relogio.start();
        Envelope segundo;
        respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) {
            segundo = e;
            respondeu = true;
        }, 150000);
        // Past libssh2's own 60 s wait for the channel, the bytes still trickling.
        QVERIFY(QTest::qWaitFor([&] { return respondeu || !perdas.isEmpty(); }, 120000));
        elos.definirPasso(0);
        qInfo("segunda resposta %lld ms depois do pedido: %s", relogio.elapsed(),
              qPrintable(segundo.ok ? QStringLiteral("ok") : segundo.erro));
        QVERIFY2(segundo.ok, qPrintable(segundo.erro));
        QCOMPARE(segundo.inteiro(QStringLiteral("status"), -1), 0);
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());

        Envelope terceiro;
        respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) {
            terceiro = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QVERIFY2(terceiro.ok, qPrintable(terceiro.erro));
        QCOMPARE(terceiro.inteiro(QStringLiteral("status"), -1), 0);
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());
        s->desconectar();
    }
};

class TesteRespostaDesistidaComPausas : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:
    // A reply given up on a link whose bytes come with pauses longer than a
    // moment: what is left of it still comes for longer than libssh2 waits
    // for a channel's opening (60 s). The next request waits for it and is
    // answered on the same connection, never taken for a loss.
    void respostaDesistidaComPausasNaoCustaOElo()
    {
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject ctx;

        elos.definirPasso(100, 800); // 125 bytes a second, 0.8 s between pieces: about 80 s for this reply
        Envelope primeiro;
        bool respondeu = false;
        s->executar(
            linhaSessaoSimulador("grande", {{"bytes", 10000}}), &ctx,
            [&](Envelope e) {
                primeiro = e;
                respondeu = true;
            },
            1000);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 60000);
        QCOMPARE(primeiro.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
        const qsizetype restante = elos.porPassar();

        Envelope segundo;
        respondeu = false;
        s->executar(
            linhaSessaoSimulador("status", {{"status", 0}}), &ctx,
            [&](Envelope e) {
                segundo = e;
                respondeu = true;
            },
            150000, 400000);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(QTest::qWaitFor([&] { return respondeu || !perdas.isEmpty(); }, 400000));
        qInfo("%lld bytes por passar quando a leitura foi desistida; o pedido seguinte respondeu em %lld ms",
              qint64(restante), relogio.elapsed());
        QCOMPARE(perdas.size(), 0);
        QVERIFY2(segundo.ok, qPrintable(segundo.erro));
        QCOMPARE(segundo.inteiro(QStringLiteral("status"), -1), 0);
        QVERIFY(s->conectado());

        elos.definirPasso(0);
        Envelope terceiro;
        respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) {
            terceiro = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QVERIFY2(terceiro.ok, qPrintable(terceiro.erro));
        QCOMPARE(perdas.size(), 0);
        s->desconectar();
    }
};

class TesteGotejandoComOClienteParado : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:
    // A reply given up as slow goes on trickling in while the client is idle,
    // for longer than libssh2's own 60 s wait for an answer: the link lives
    // as long as its bytes come, and the next request is answered on the same
    // connection. A link that freezes while such a reply is on its way is
    // still found lost within the keep-alive limits.
    void gotejandoComOClienteParado_data()
    {
        QTest::addColumn<bool>("congelar");
        QTest::newRow("goteja") << false;
        QTest::newRow("congela") << true;
    }
    void gotejandoComOClienteParado()
    {
        QFETCH(bool, congelar);
        AjustesCurtosSessaoSimulador curtos([](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 1000;
            a.limiteDeVidaMs = 3000;
        });
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject ctx;

        // 100 bytes a second: what the channel's window let the appliance
        // send ahead (several KB) takes over a minute.
        elos.definirPasso(10);
        Envelope primeiro;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("grande", {{"bytes", 12000}}), &ctx, [&](Envelope e) {
            primeiro = e;
            respondeu = true;
        }, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QCOMPARE(primeiro.erro,
                 QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele."));
        QVERIFY2(elos.porPassar() > 6500, qPrintable(QString::number(elos.porPassar())));

        if (congelar) {
            // What was on its way arrives; then nothing more, not even the
            // end of that reply's channel.
            // Found by the short keep-alives, before the usual ones (30 s in
            // all) could have found it.
            eq.congelarConexoes(true);
            elos.definirPasso(0);
            QElapsedTimer relogio;
            relogio.start();
            QTRY_COMPARE_WITH_TIMEOUT(perdas.size(), 1, 60000);
            const zuna::AjustesDoTransporte usuais;
            QVERIFY2(relogio.elapsed() < usuais.intervaloDeVidaMs + usuais.limiteDeVidaMs,
                     qPrintable(QString::number(relogio.elapsed())));
            eq.congelarConexoes(false);
            QVERIFY(!s->conectado());
            return;
        }
        QElapsedTimer relogio;
        relogio.start();
        QTRY_VERIFY_WITH_TIMEOUT(elos.porPassar() == 0 || !perdas.isEmpty(), 150000);
        qInfo("o resto da resposta levou %lld ms", relogio.elapsed());
        QCOMPARE(perdas.size(), 0);
        QVERIFY2(relogio.elapsed() > 62000, qPrintable(QString::number(relogio.elapsed())));
        QTest::qWait(2000); // a few more rounds of the idle watch
        QCOMPARE(perdas.size(), 0);
        QVERIFY(s->conectado());

        Envelope depois;
        respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &ctx, [&](Envelope e) {
            depois = e;
            respondeu = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QVERIFY2(depois.ok, qPrintable(depois.erro));
        QCOMPARE(depois.inteiro(QStringLiteral("status"), -1), 0);
        QCOMPARE(perdas.size(), 0);
        s->desconectar();
    }
};

// Links whose bytes come with pauses of several seconds: minutes each, so a
// class of its own that CTest runs beside the others.
class TesteLeituraDeixadaEntrePausas : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:
    // A read left mid-way on a link that brings the appliance's bytes in
    // pieces with pauses of several seconds: what is still on its way of it
    // is bounded by its window, the next request is answered on the same
    // connection, and the link, which keeps delivering, is never taken for
    // lost. On the slowest link that rest takes longer than libssh2 waits
    // for a channel's opening (60 s): the opening goes out again, once the
    // answer to the one given up has come, for as long as the link delivers.
    void leituraDeixadaEntrePausas_data()
    {
        QTest::addColumn<int>("pedaco");
        QTest::addColumn<int>("intervaloMs");
        QTest::newRow("8 KB a cada 6 s") << 8192 << 6000;
        QTest::newRow("400 bytes a cada 8 s") << 400 << 8000;
    }
    void leituraDeixadaEntrePausas()
    {
        QFETCH(int, pedaco);
        QFETCH(int, intervaloMs);
        constexpr qint64 kMaisDrenados = 32 * 1024;
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject tela;
        QObject outra;
        elos.definirPasso(pedaco, intervaloMs);
        const qint64 inicio = elos.passados();
        bool deixadaRespondida = false;
        s->executar(
            linhaSessaoSimulador("grande", {{"bytes", 400 * 1024}}), &tela,
            [&](Envelope) { deixadaRespondida = true; }, 600000, 900000);
        QTRY_VERIFY_WITH_TIMEOUT(elos.passados() - inicio > 0, 30000);

        const qint64 antes = elos.passados();
        s->desistirDasLeiturasDe(&tela);
        Envelope proxima;
        bool respondeu = false;
        s->executar(
            linhaSessaoSimulador("status", {{"status", 0}}), &outra,
            [&](Envelope e) {
                proxima = e;
                respondeu = true;
            },
            600000, 900000);
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(QTest::qWaitFor(
            [&] { return respondeu || !perdas.isEmpty() || elos.passados() - antes > kMaisDrenados; }, 600000));
        const qint64 drenados = elos.passados() - antes;
        qInfo("%lld bytes passaram entre a desistência e a resposta seguinte, em %lld ms", drenados,
              relogio.elapsed());
        QCOMPARE(perdas.size(), 0);
        QVERIFY2(drenados <= kMaisDrenados, qPrintable(QString::number(drenados)));
        QVERIFY(respondeu);
        QVERIFY2(proxima.ok, qPrintable(proxima.erro));
        QCOMPARE(proxima.inteiro(QStringLiteral("status"), -1), 0);
        QTRY_VERIFY_WITH_TIMEOUT(deixadaRespondida, 30000);
        QVERIFY(s->conectado());
        s->desconectar();
    }
};

// A link that slows down in the middle of a stream: a minute or so, a class
// of its own that CTest runs beside the others.
class TesteEloQueFicaLento : public BaseDaSessaoSimulador {
    Q_OBJECT

private slots:
    // A stream begun on a fast link, which earns the largest window, and the
    // link then falls to 100 KB/s. What the fast link had been granted still
    // comes at the new pace, but nothing more is granted meanwhile: once
    // more than that has passed at the new pace, what is on the link (what
    // PARAR must drain) is a few seconds' worth of it, and so is what passes
    // between PARAR and the next answer.
    void fluxoRapidoQueFicaLento()
    {
        constexpr int kPasso = 10240; // every 100 ms
        constexpr qint64 kRitmo = 10 * kPasso;
        constexpr qint64 kPoucosSegundos = 3 * kRitmo;
        ElosLento elos(eq.porta());
        QVERIFY(entrarPor(elos));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QObject tela;
        QObject outra;
        bool terminou = false;
        s->executarEmFluxo(
            linhaSessaoSimulador("enxurrada"), &tela, [](const QString&) {},
            [&](bool, const QString&) { terminou = true; });
        QTRY_VERIFY_WITH_TIMEOUT(elos.passados() > 32 * 1024 * 1024, 300000);

        elos.definirPasso(kPasso);
        const qint64 naQueda = elos.passados();
        const qint64 lentos = zuna::JanelaDeRecepcao::kMaxima + 1024 * 1024;
        QTRY_VERIFY_WITH_TIMEOUT(elos.passados() - naQueda > lentos, 600000);
        qInfo("%lld bytes no elo depois de %lld passarem no ritmo lento", qint64(elos.porPassar()),
              elos.passados() - naQueda);
        QVERIFY2(elos.porPassar() <= kPoucosSegundos, qPrintable(QString::number(elos.porPassar())));

        const qint64 antes = elos.passados();
        s->pararFluxo();
        Envelope proxima;
        bool respondeu = false;
        s->executar(linhaSessaoSimulador("status", {{"status", 0}}), &outra, [&](Envelope e) {
            proxima = e;
            respondeu = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return respondeu || elos.passados() - antes > 4 * kPoucosSegundos; }, 600000));
        const qint64 drenados = elos.passados() - antes;
        qInfo("%lld bytes passaram entre PARAR e a resposta seguinte", drenados);
        QVERIFY2(drenados <= kPoucosSegundos, qPrintable(QString::number(drenados)));
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 60000);
        QVERIFY2(proxima.ok, qPrintable(proxima.erro));
        QTRY_VERIFY_WITH_TIMEOUT(terminou, 30000);
        QCOMPARE(perdas.size(), 0);
        s->desconectar();
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador, TesteSessaoSimulador)
ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador_elo_que_fica_lento, TesteEloQueFicaLento)
ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador_leitura_deixada_entre_pausas, TesteLeituraDeixadaEntrePausas)
ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador_elos_que_gotejam, TesteElosQueGoteja)
ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador_resposta_desistida, TesteRespostaDesistidaComPausas)
ZUNA_TESTE_GUILESS_MAIN(tst_sessao_simulador_gotejando_parado, TesteGotejandoComOClienteParado)
#include "tst_sessao_simulador.moc"
