// The simulated appliance's server under load and interruption, with
// in-process clients (libssh's client API) on threads of their own: many
// connections at once, many channels per connection, clients that vanish
// mid-stream, and stops with commands in progress. No process is forked, so
// this also runs under ThreadSanitizer.
#include "apoio/EquipamentoSimulado.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <libssh/libssh.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

using zuna::teste::EquipamentoSimulado;

namespace {

struct ExecucaoServidorConcorrente {
    QByteArray saida;
    QByteArray erro;
    int status = -1;
    bool ok = false;
};

// One SSH connection of a client, used by one thread.
class Cliente {
public:
    ~Cliente()
    {
        if (s) {
            ssh_disconnect(s);
            ssh_free(s);
        }
    }

    bool conectar(quint16 porta, const QString& usuario, const QString& senha, const QString& digital = {})
    {
        s = ssh_new();
        const int p = porta;
        const QByteArray u = usuario.toUtf8();
        const int nao = 0;
        long prazo = 20;
        ssh_options_set(s, SSH_OPTIONS_HOST, "127.0.0.1");
        ssh_options_set(s, SSH_OPTIONS_PORT, &p);
        ssh_options_set(s, SSH_OPTIONS_USER, u.constData());
        ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &nao);
        ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &prazo);
        const int sim = 1;   // as the application's own transport does
        ssh_options_set(s, SSH_OPTIONS_NODELAY, &sim);
        if (ssh_connect(s) != SSH_OK)
            return false;
        if (!digital.isEmpty() && impressaoDoServidor() != digital)
            return false;
        return ssh_userauth_password(s, nullptr, senha.toUtf8().constData()) == SSH_AUTH_SUCCESS;
    }

    QString impressaoDoServidor()
    {
        ssh_key chave = nullptr;
        if (ssh_get_server_publickey(s, &chave) != SSH_OK)
            return {};
        unsigned char* hash = nullptr;
        size_t n = 0;
        QString texto;
        if (ssh_get_publickey_hash(chave, SSH_PUBLICKEY_HASH_SHA256, &hash, &n) == SSH_OK) {
            char* t = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, n);
            texto = QString::fromLatin1(t);
            ssh_string_free_char(t);
            ssh_clean_pubkey_hash(&hash);
        }
        ssh_key_free(chave);
        return texto;
    }

    // Opens a channel, runs `comando`, reads both streams to their end, each
    // given up after `silencioMs` without a byte.
    ExecucaoServidorConcorrente executar(const QString& comando, const QByteArray& entrada = {}, int silencioMs = 20000)
    {
        ExecucaoServidorConcorrente e;
        ssh_channel c = abrir(comando);
        if (!c)
            return e;
        if (!entrada.isEmpty() && ssh_channel_write(c, entrada.constData(), uint32_t(entrada.size())) < 0)
            return fechar(c, e);
        ssh_channel_send_eof(c);
        // Standard output to its end, then what standard error left buffered
        // (the commands here print little on standard error).
        char buf[16384];
        for (int ehErro = 0; ehErro <= 1; ++ehErro) {
            int n;
            while ((n = ssh_channel_read_timeout(c, buf, sizeof buf, ehErro, silencioMs)) > 0)
                (ehErro ? e.erro : e.saida).append(buf, n);
            if (n < 0)
                return fechar(c, e);
        }
        e.ok = true;
        return fechar(c, e);
    }

    ssh_channel abrir(const QString& comando)
    {
        ssh_channel c = ssh_channel_new(s);
        if (!c)
            return nullptr;
        if (ssh_channel_open_session(c) != SSH_OK
            || ssh_channel_request_exec(c, comando.toUtf8().constData()) != SSH_OK) {
            ssh_channel_free(c);
            return nullptr;
        }
        return c;
    }

    ssh_session s = nullptr;

private:
    ExecucaoServidorConcorrente& fechar(ssh_channel c, ExecucaoServidorConcorrente& e)
    {
        ssh_channel_close(c);
        e.status = ssh_channel_get_exit_status(c);
        ssh_channel_free(c);
        return e;
    }
};

QString shServidorConcorrente(const QString& linha)
{
    QString s = linha;
    s.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("sh -c '") + s + QLatin1Char('\'');
}

const QString kSonda = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
const QString kLogin = QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null");

} // namespace

class TesteServidorConcorrente : public QObject {
    Q_OBJECT
    std::unique_ptr<EquipamentoSimulado> eq;
    QString senha;

private slots:
    void init()
    {
        eq = std::make_unique<EquipamentoSimulado>();
        senha = eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QStringLiteral("a'b\"c d"));
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    }
    void cleanup() { eq.reset(); }

    // The client's sequence: probe, login with the password on standard
    // input, then commands, each on a channel of its own.
    void canaisEmSequencia()
    {
        Cliente c;
        QVERIFY(c.conectar(eq->porta(), QStringLiteral("admin"), senha, eq->impressaoDigital()));
        QCOMPARE(c.executar(shServidorConcorrente(kSonda)).saida, QByteArray("__TEM__\n"));
        const QByteArray doc = QJsonDocument(QJsonObject{{"cliente", "box"}, {"senha", senha}, {"usuario", "admin"}})
                                   .toJson(QJsonDocument::Compact);
        const ExecucaoServidorConcorrente login = c.executar(shServidorConcorrente(kLogin), doc);
        QCOMPARE(QJsonDocument::fromJson(login.saida).object().value(QLatin1String("ok")), QJsonValue(true));
        for (int i = 0; i < 20; ++i) {
            const ExecucaoServidorConcorrente e = c.executar(shServidorConcorrente(QStringLiteral("echo %1").arg(i)));
            QVERIFY(e.ok);
            QCOMPARE(e.saida, QByteArray::number(i) + '\n');
            QCOMPARE(e.status, 0);
        }
        QCOMPARE(eq->linhas().size(), 22);
        QCOMPARE(eq->linhas().at(1), kLogin);
    }

    // Standard error comes as extended data, apart from the answer, with the
    // bytes of each stream in their order.
    void erroIntercaladoComRespostaGrande()
    {
        Cliente c;
        QVERIFY(c.conectar(eq->porta(), QStringLiteral("admin"), senha));
        const ExecucaoServidorConcorrente e = c.executar(shServidorConcorrente(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'erro-intercalado' "
                                                          "'{\"bytes\":20000}'")));
        QCOMPARE(e.saida.size(), 20000);
        QCOMPARE(QJsonDocument::fromJson(e.saida).object().value(QLatin1String("ok")), QJsonValue(true));
        QVERIFY(e.erro.startsWith("aviso 1\naviso 2\n"));
        QCOMPARE(e.erro.count('\n'), 8);
    }

    void muitasConexoesAoMesmoTempo()
    {
        constexpr int kClientes = 8;
        constexpr int kComandos = 6;
        std::atomic<int> certos{0};
        std::vector<std::thread> fios;
        const quint16 porta = eq->porta();
        for (int i = 0; i < kClientes; ++i) {
            fios.emplace_back([&, i] {
                Cliente c;
                if (!c.conectar(porta, QStringLiteral("admin"), senha))
                    return;
                for (int j = 0; j < kComandos; ++j) {
                    const QByteArray esperado = QByteArray::number(i * 100 + j) + '\n';
                    const ExecucaoServidorConcorrente e = c.executar(
                        shServidorConcorrente(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'eco-entrada' -")), esperado);
                    const QJsonObject dados =
                        QJsonDocument::fromJson(e.saida).object().value(QLatin1String("dados")).toObject();
                    if (dados.value(QLatin1String("entrada")).toString().toUtf8() == esperado)
                        ++certos;
                }
            });
        }
        for (auto& f : fios)
            f.join();
        QCOMPARE(certos.load(), kClientes * kComandos);
        QCOMPARE(eq->comandos().size(), kClientes * kComandos);
    }

    // Each connection has its own thread: a slow command on one does not
    // hold the others back (all four run at once; none can end before the
    // stop, and their clients wait for them).
    void comandoLentoNaoSeguraOsOutros()
    {
        std::vector<std::thread> fios;
        std::atomic<int> terminados{0};
        const quint16 porta = eq->porta();
        for (int i = 0; i < 4; ++i) {
            fios.emplace_back([&] {
                Cliente c;
                if (c.conectar(porta, QStringLiteral("admin"), senha))
                    c.executar(shServidorConcorrente(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'silencio' "
                                                                    "'{\"ms\":60000}'")),
                               {}, 120000);
                ++terminados;
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(eq->comandos().size(), 4, 30000);
        QCOMPARE(terminados.load(), 0);
        eq->parar();
        for (auto& f : fios)
            f.join();
        QCOMPARE(terminados.load(), 4);
    }

    // A client that disappears in the middle of an endless stream ends only
    // its own connection; a stop with a silent command in progress returns at once.
    void clienteSomeEServidorPara()
    {
        {
            Cliente c;
            QVERIFY(c.conectar(eq->porta(), QStringLiteral("admin"), senha));
            ssh_channel canal = c.abrir(shServidorConcorrente(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'sem-fim' "
                                                            "'{\"intervalo\":5}'")));
            QVERIFY(canal);
            char buf[256];
            QVERIFY(ssh_channel_read_timeout(canal, buf, sizeof buf, 0, 10000) > 0);
            QCOMPARE(eq->conexoesAbertas(), 1);
            ::shutdown(ssh_get_fd(c.s), SHUT_RDWR);   // gone without a goodbye
            ssh_channel_free(canal);
        }
        QTRY_COMPARE_WITH_TIMEOUT(eq->conexoesAbertas(), 0, 10000);
        eq->limparComandos();

        // Commands silent for longer than any test may last, whose clients
        // wait for their end: only the stop can end them.
        const int sono = 24 * 3600 * 1000;
        std::vector<std::thread> fios;
        std::atomic<int> terminados{0};
        const quint16 porta = eq->porta();
        for (int i = 0; i < 3; ++i) {
            fios.emplace_back([&] {
                Cliente c;
                if (c.conectar(porta, QStringLiteral("admin"), senha))
                    c.executar(shServidorConcorrente(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'silencio' "
                                                                    "'{\"ms\":%1}'")
                                                         .arg(sono)),
                               {}, 2 * sono);
                ++terminados;
            });
        }
        QTRY_COMPARE_WITH_TIMEOUT(eq->comandos().size(), 3, 30000);
        eq->parar();
        for (auto& f : fios)
            f.join();
        QCOMPARE(terminados.load(), 3);
        QCOMPARE(eq->conexoesAbertas(), 0);
    }

    void iniciarEPararMuitasVezes()
    {
        for (int i = 0; i < 30; ++i) {
            eq->parar();
            QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
            if (i % 10 == 0) {
                Cliente c;
                QVERIFY(c.conectar(eq->porta(), QStringLiteral("admin"), senha));
                QCOMPARE(c.executar(QStringLiteral("echo %1").arg(i)).saida, QByteArray::number(i) + '\n');
            }
        }
    }

    // Something that is not an SSH client: garbage ends its connection; a
    // silent one holds only its own thread, and a stop does not wait for it.
    void clientesQueNaoFalamSsh()
    {
        auto conectar = [this] {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(eq->porta());
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? fd : (::close(fd), -1);
        };
        // The garbage one first, until the server has closed it: the server
        // accepts one connection at a time, so counting open connections
        // while both were on their way could count the garbage one as the
        // silent one.
        const int lixo = conectar();
        QVERIFY(lixo >= 0);
        const char pedido[] = "GET / HTTP/1.0\r\n\r\n";
        QVERIFY(::write(lixo, pedido, sizeof pedido - 1) > 0);
        QVERIFY(QTest::qWaitFor([&] {
            char b[256];
            return ::recv(lixo, b, sizeof b, MSG_DONTWAIT) == 0;   // the server's end of file
        }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(eq->conexoesAbertas(), 0, 30000);

        // The silent one would hold its thread until the server gives its key
        // exchange up: that wait is made longer than any test may last, so a
        // stop that waited for it would never return.
        eq->definirPrazoDoAperto(24 * 3600);
        const int calado = conectar();
        QVERIFY(calado >= 0);
        QTRY_COMPARE_WITH_TIMEOUT(eq->conexoesAbertas(), 1, 30000);

        Cliente c;   // others are still served meanwhile
        QVERIFY(c.conectar(eq->porta(), QStringLiteral("admin"), senha));
        QCOMPARE(c.executar(QStringLiteral("echo ainda")).saida, QByteArray("ainda\n"));

        QCOMPARE(eq->conexoesAbertas(), 2); // the silent one is still held
        eq->parar();
        QCOMPARE(eq->conexoesAbertas(), 0);
        ::close(lixo);
        ::close(calado);
    }

    void senhaErradaERecusaRepetida()
    {
        Cliente errado;
        QVERIFY(!errado.conectar(eq->porta(), QStringLiteral("admin"), QStringLiteral("errada")));
        Cliente desconhecido;
        QVERIFY(!desconhecido.conectar(eq->porta(), QStringLiteral("ninguem"), senha));
        QVERIFY(eq->comandos().isEmpty());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_servidor_concorrente, TesteServidorConcorrente)
#include "tst_servidor_concorrente.moc"
