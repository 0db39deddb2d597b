// The simulated appliance over SSH, driven by a client nobody here wrote:
// OpenSSH's ssh (with sshpass), on loopback, through the test fixture.
#include "apoio/ClienteOpenSsh.h"
#include "apoio/EquipamentoSimulado.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::sim::Falha;
using zuna::teste::EquipamentoSimulado;

namespace {

// A tool with a change verb, for the read-only refusal.
class Anotacoes : public zuna::sim::Ferramenta {
public:
    Anotacoes() : Ferramenta(QStringLiteral("/opt/zuna/bin/Anotacoes"), "{\"texto\":\"\"}")
    {
        verboDeLeitura(QStringLiteral("ler"), [](const zuna::sim::Pedido&, QJsonObject& e) { return zuna::sim::ok(e); });
        verboDeAlteracao(QStringLiteral("gravar"), [](const zuna::sim::Pedido& p, QJsonObject& e) {
            e.insert(QStringLiteral("texto"), p.argumentoJson().value(QLatin1String("texto")));
            return zuna::sim::ok(e);
        });
    }
};

QString citar(const QString& palavra)
{
    QString s = palavra;
    s.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// The exec request the client sends for a command line: sh -c '<line>'.
QString comoOClienteManda(const QString& linha)
{
    return QStringLiteral("sh -c ") + citar(linha);
}

struct Execucao {
    QByteArray saida;
    QByteArray erro;
    int status = -1;
};

QJsonObject objeto(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

} // namespace

class TesteServidorSsh : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;
    QString senhaAdmin;
    QString senhaLeitor;

    zuna::teste::AcessoSsh acesso(const QString& usuario, const QString& senha) const
    {
        return {eq->porta(), eq->chavePublica(), usuario, senha};
    }

    void prepararSsh(QProcess& p, const QString& usuario, const QString& senha, const QString& comando)
    {
        zuna::teste::iniciarOpenSsh(p, acesso(usuario, senha), comando);
    }

    Execucao ssh(const QString& comando, const QByteArray& entrada = {}, const QString& usuario = QStringLiteral("admin"),
                 QString senha = {})
    {
        if (senha.isNull())
            senha = usuario == QLatin1String("admin") ? senhaAdmin : senhaLeitor;
        const zuna::teste::ResultadoSsh r = zuna::teste::rodarComOpenSsh(acesso(usuario, senha), comando, entrada);
        return {r.saida, r.erro, r.status};
    }

private slots:
    void initTestCase()
    {
        if (!zuna::teste::openSshDisponivel())
            QSKIP("ssh ou sshpass não instalados (scripts/test os instala)");
    }

    void init()
    {
        eq = std::make_unique<EquipamentoSimulado>();
        eq->equipamento().registrar(std::make_unique<Anotacoes>());
        senhaAdmin = eq->acrescentarConta(QStringLiteral("admin"));
        senhaLeitor = eq->acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
        QVERIFY(eq->porta() > 0);
    }

    void cleanup() { eq.reset(); }

    void sonda()
    {
        const QString linha = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
        const Execucao e = ssh(comoOClienteManda(linha));
        QCOMPARE(e.erro, QByteArray());
        QCOMPARE(e.saida, QByteArray("__TEM__\n"));
        QCOMPARE(e.status, 0);
        QCOMPARE(eq->linhas(), QStringList{linha});
        QCOMPARE(eq->comandos().first().usuario, QStringLiteral("admin"));
        QCOMPARE(eq->comandos().first().bruto, comoOClienteManda(linha));

        eq->semFerramentaDeLogin(true);
        QCOMPARE(ssh(comoOClienteManda(linha)).saida, QByteArray("__NAO_TEM__\n"));
        eq->semFerramentaDeLogin(false);
        eq->semComandos(true);
        QCOMPARE(ssh(comoOClienteManda(linha)).saida, QByteArray());
    }

    // The password travels on standard input; the log never holds it.
    void ferramentaDeLogin()
    {
        const QString linha = QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null");
        const QByteArray doc = QJsonDocument(QJsonObject{{"cliente", "box"}, {"senha", senhaAdmin},
                                                         {"usuario", "admin"}}).toJson(QJsonDocument::Compact);
        const Execucao e = ssh(comoOClienteManda(linha), doc);
        QCOMPARE(e.status, 0);
        QCOMPARE(objeto(e.saida),
                 QJsonObject({{"ok", true},
                              {"dados", QJsonObject{{"usuario", "admin"}, {"permissao", "ADMINISTRADOR"},
                                                    {"nivel", "total"}}}}));
        const QByteArray errado = QJsonDocument(QJsonObject{{"cliente", "box"}, {"senha", "x"}, {"usuario", "admin"}})
                                      .toJson(QJsonDocument::Compact);
        const QJsonObject recusa = objeto(ssh(comoOClienteManda(linha), errado).saida);
        QCOMPARE(recusa.value(QLatin1String("ok")), QJsonValue(false));
        QCOMPARE(recusa.value(QLatin1String("erro")).toString(), QStringLiteral("Usuário ou senha inválidos para o Zuna."));
        for (const auto& c : eq->comandos())
            QVERIFY(!c.bruto.contains(senhaAdmin));
    }

    // Quotes, apostrophes, blanks and non-ASCII text survive both quotings,
    // and the standard input arrives whole.
    void linhaCitadaEEntrada()
    {
        const QString argumento = QStringLiteral("{\"a\":\"it's  \\\"x\\\" ação\"}");
        const QString linha = citar(QStringLiteral("/opt/zuna/bin/TesteDeTransporte")) + QLatin1Char(' ')
            + citar(QStringLiteral("eco-entrada")) + QLatin1Char(' ') + citar(argumento) + QLatin1Char(' ')
            + citar(QString()) + QStringLiteral(" -");
        QByteArray entrada;
        for (int i = 0; i < 5000; ++i)
            entrada += "linha " + QByteArray::number(i) + " 'aspas' \"duplas\" ção\n";
        const Execucao e = ssh(comoOClienteManda(linha), entrada);
        const QJsonObject dados = objeto(e.saida).value(QLatin1String("dados")).toObject();
        QCOMPARE(dados.value(QLatin1String("argumentos")).toArray(), QJsonArray({argumento, QString()}));
        QCOMPARE(dados.value(QLatin1String("entrada")).toString().toUtf8(), entrada);
        QCOMPARE(eq->linhas(), QStringList{linha});
    }

    // Standard error travels as extended data, apart from standard output.
    void erroPadraoSeparado()
    {
        const Execucao e = ssh(comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'so-erro'")));
        QCOMPARE(e.saida, QByteArray());
        QCOMPARE(objeto(e.erro).value(QLatin1String("ok")), QJsonValue(true));
        const Execucao nada = ssh(comoOClienteManda(QStringLiteral("'/opt/zuna/bin/Nada' 'x'")));
        QCOMPARE(nada.status, 127);
        QCOMPARE(nada.erro, QByteArray("sh: 1: /opt/zuna/bin/Nada: not found\n"));
        const Execucao status = ssh(
            comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'status' '{\"status\":3}'")));
        QCOMPARE(status.status, 3);
        QCOMPARE(objeto(status.saida).value(QLatin1String("ok")), QJsonValue(true));
    }

    void senhaErrada()
    {
        const Execucao e = ssh(QStringLiteral("echo oi"), {}, QStringLiteral("admin"), QStringLiteral("errada"));
        QVERIFY(e.status != 0);
        QCOMPARE(e.saida, QByteArray());
        eq->recusarSenhas(true);
        QVERIFY(ssh(QStringLiteral("echo oi")).status != 0);
        eq->recusarSenhas(false);
        QCOMPARE(ssh(QStringLiteral("echo oi")).saida, QByteArray("oi\n"));
        QCOMPARE(eq->linhas(), QStringList{"echo oi"});
    }

    void somenteLeitura()
    {
        const QString gravar = QStringLiteral("'/opt/zuna/bin/Anotacoes' 'gravar' '{\"texto\":\"x\"}'");
        const QJsonObject recusa = objeto(ssh(comoOClienteManda(gravar), {}, QStringLiteral("leitor")).saida);
        QCOMPARE(recusa.value(QLatin1String("codigo")).toString(), QStringLiteral("somente_leitura"));
        QCOMPARE(eq->estado(QStringLiteral("Anotacoes")), QJsonObject({{"texto", ""}}));
        QCOMPARE(objeto(ssh(comoOClienteManda(QStringLiteral("'/opt/zuna/bin/Anotacoes' 'ler'")), {},
                            QStringLiteral("leitor")).saida).value(QLatin1String("ok")),
                 QJsonValue(true));
        QCOMPARE(objeto(ssh(comoOClienteManda(gravar)).saida).value(QLatin1String("ok")), QJsonValue(true));
        QCOMPARE(eq->estado(QStringLiteral("Anotacoes")), QJsonObject({{"texto", "x"}}));
        QCOMPARE(eq->comandos().first().usuario, QStringLiteral("leitor"));
    }

    void respostaDeVariosMiB()
    {
        const Execucao e =
            ssh(comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'grande' '{\"bytes\":3500000}'")));
        QCOMPARE(e.saida.size(), 3500000);
        QCOMPARE(objeto(e.saida).value(QLatin1String("ok")), QJsonValue(true));
    }

    void conexaoDerrubada()
    {
        eq->definirFalha(QStringLiteral("TesteDeTransporte"), QStringLiteral("lista"), Falha::queda());
        const Execucao e = ssh(comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'lista'")));
        QCOMPARE(e.saida, QByteArray());
        QCOMPARE(e.status, 255);
        QTRY_COMPARE_WITH_TIMEOUT(eq->conexoesAbertas(), 0, 10000);
        QCOMPARE(ssh(QStringLiteral("echo ainda")).saida, QByteArray("ainda\n"));
    }

    void variasConexoesAoMesmoTempo()
    {
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int i = 0; i < 6; ++i) {
            auto p = std::make_unique<QProcess>();
            prepararSsh(*p, QStringLiteral("admin"), senhaAdmin,
                        comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'silencio' '{\"ms\":300}'")));
            p->closeWriteChannel();
            processos.push_back(std::move(p));
        }
        for (auto& p : processos) {
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(objeto(p->readAllStandardOutput()).value(QLatin1String("ok")), QJsonValue(true));
        }
        QCOMPARE(eq->linhas().size(), 6);
    }

    // A client that goes away in the middle of an endless stream ends only its
    // own connection.
    void clienteSomeNoMeioDoFluxo()
    {
        QProcess p;
        prepararSsh(p, QStringLiteral("admin"), senhaAdmin,
                    comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'sem-fim' '{\"intervalo\":20}'")));
        p.closeWriteChannel();
        QByteArray lido;
        QTRY_VERIFY_WITH_TIMEOUT((lido += p.readAllStandardOutput()).contains("sem fim 3\n"), 10000);
        QCOMPARE(eq->conexoesAbertas(), 1);
        p.kill();
        QVERIFY(p.waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(eq->conexoesAbertas(), 0, 10000);
        QCOMPARE(ssh(QStringLiteral("echo depois")).saida, QByteArray("depois\n"));
    }

    // Stopping with a command in progress ends its connection at once.
    void pararComComandoEmAndamento()
    {
        QSignalSpy recebidos(eq.get(), &EquipamentoSimulado::comandoRecebido);
        QProcess p;
        const int sono = 60000;
        QElapsedTimer relogio;
        relogio.start();
        prepararSsh(
            p, QStringLiteral("admin"), senhaAdmin,
            comoOClienteManda(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'silencio' '{\"ms\":%1}'").arg(sono)));
        p.closeWriteChannel();
        QVERIFY(recebidos.wait(30000));
        QCOMPARE(recebidos.first().at(0).toString(), QStringLiteral("admin"));
        eq->parar();
        // Ended by the stop, before the command could end, counted from
        // before it was sent.
        QVERIFY2(relogio.elapsed() < sono, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(p.waitForFinished(10000));
        QVERIFY(p.exitCode() != 0);
    }

    // The host key is made once per folder and kept; the server starts and
    // stops many times.
    void reiniciarMantemAChave()
    {
        const QString digital = eq->impressaoDigital();
        QVERIFY(digital.startsWith(QLatin1String("SHA256:")));
        QVERIFY(eq->chavePublica().startsWith(QLatin1String("ssh-ed25519 ")));
        const QFile chave(QDir(eq->pastaDaChave()).filePath(QStringLiteral("ssh_host_ed25519_key")));
        QVERIFY(chave.exists());
        QCOMPARE(chave.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        for (int i = 0; i < 20; ++i) {
            eq->parar();
            QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
        }
        QCOMPARE(eq->impressaoDigital(), digital);
        QCOMPARE(ssh(QStringLiteral("echo ok")).saida, QByteArray("ok\n"));

        // Another folder, another key: a client that knows this one refuses it.
        EquipamentoSimulado outro;
        QVERIFY(outro.iniciar());
        QVERIFY(outro.impressaoDigital() != digital);
        zuna::teste::AcessoSsh trocado = acesso(QStringLiteral("admin"), senhaAdmin);
        trocado.chavePublica = outro.chavePublica();
        const zuna::teste::ResultadoSsh r = zuna::teste::rodarComOpenSsh(trocado, QStringLiteral("echo ok"));
        QCOMPARE(r.status, 255);
        QCOMPARE(r.saida, QByteArray());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_servidor_ssh, TesteServidorSsh)
#include "tst_servidor_ssh.moc"
