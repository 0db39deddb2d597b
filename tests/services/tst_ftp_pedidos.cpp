// The FTP module against the simulated appliance: every verb's command line
// exactly as received, passwords only on standard input and kept as typed,
// the success texts, the readers over real replies and the tool's rules
// (accounts it did not create, listed sessions only, the two logs).
#include "ApoioServicos.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "services/Ftp.h"
#include "shell/Servico.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
using zuna::teste::servicos::Chamada;
namespace ftp = zuna::dominio::ftp;

namespace pedFtp {

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorFTP' ") + QString::fromUtf8(resto);
}

template <typename T> struct Lido {
    bool chegou = false;
    bool ok = false;
    T valor{};
    QString erro;
};

template <typename T, typename Pedir> Lido<T> ler(Pedir pedir)
{
    Lido<T> l;
    QObject contexto;
    pedir(&contexto, [&l](bool ok, const T& valor, const QString& erro) { l = {true, ok, valor, erro}; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(l.chegou, 10000); }();
    return l;
}

} // namespace pedFtp

class TesteFtpPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    QJsonObject estado() const { return eq.estado(QStringLiteral("ServidorFTP")); }
    QJsonObject conta(const QString& nome) const
    {
        for (const QJsonValue& v : estado().value(QLatin1String("usuarios")).toArray())
            if (v.toObject().value(QLatin1String("username")).toString() == nome)
                return v.toObject();
        return {};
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
        eq.ferramenta(QStringLiteral("ServidorFTP"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void linhasDasAlteracoes_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        ftp::Configuracao c;
        c.server_name = QStringLiteral(" Arquivos ");
        c.default_root = QStringLiteral(" ");
        c.passive_ports_min = 60000;
        c.passive_ports_max = 60100;
        c.timeout_stalled = 3600;
        QTest::newRow("salvar")
            << Chamada([c](const QObject* x, auto cb) { ftp::salvarConfiguracao(x, c, cb); })
            << pedFtp::linha(
                   R"('config-salvar' '{"allow_overwrite":false,"default_root":"~","masquerade_address":"","max_clients":10,"max_instances":30,"passive_ports_max":60100,"passive_ports_min":60000,"port":21,"root_login":false,"server_name":"Arquivos","timeout_idle":0,"timeout_no_transfer":0,"timeout_stalled":3600,"umask":"","use_ipv6":false}')")
            << "Configuração salva.";
        QTest::newRow("aplicar") << Chamada([](const QObject* x, auto cb) { ftp::aplicar(x, cb); })
                                 << pedFtp::linha("'aplicar'") << "Configuração aplicada.";
        QTest::newRow("setup") << Chamada([](const QObject* x, auto cb) { ftp::reescreverConfiguracao(x, cb); })
                               << pedFtp::linha("'setup'") << "Configuração reescrita.";
        QTest::newRow("criar") << Chamada([](const QObject* x, auto cb) {
            ftp::adicionarConta(x, QStringLiteral(" carla "), QStringLiteral(" s3nh@ "), cb);
        }) << pedFtp::linha("'usuario-adicionar' -")
                               << "Conta criada.";
        QTest::newRow("senha") << Chamada([](const QObject* x, auto cb) {
            ftp::trocarSenha(x, QStringLiteral("ana "), QStringLiteral(" s3nh@ "), cb);
        }) << pedFtp::linha("'usuario-senha' -")
                               << "Senha trocada.";
        QTest::newRow("dar ssh") << Chamada([](const QObject* x, auto cb) {
            ftp::alternarAcessoSsh(x, QStringLiteral(" ana"), true, cb);
        }) << pedFtp::linha(R"('usuario-alternar' '{"enabled":true,"username":"ana"}')")
                                 << "Acesso SSH liberado para esta conta.";
        QTest::newRow("tirar ssh") << Chamada([](const QObject* x, auto cb) {
            ftp::alternarAcessoSsh(x, QStringLiteral("backup"), false, cb);
        }) << pedFtp::linha(R"('usuario-alternar' '{"enabled":false,"username":"backup"}')")
                                   << "Acesso SSH removido: a conta volta a ser só FTP.";
        QTest::newRow("remover") << Chamada([](const QObject* x, auto cb) {
            ftp::removerConta(x, QStringLiteral(" visitante "), cb);
        }) << pedFtp::linha(R"('usuario-remover' '{"username":"visitante"}')")
                                 << "Conta removida.";
        QTest::newRow("derrubar") << Chamada([](const QObject* x, auto cb) { ftp::derrubarSessao(x, 4802, cb); })
                                  << pedFtp::linha(R"('sessao-derrubar' '{"pid":4802}')") << "Sessão derrubada.";
    }
    void linhasDasAlteracoes()
    {
        QFETCH(Chamada, chamada);
        const auto r = zuna::teste::servicos::alterar(chamada);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(eq.linhas().size(), 1);
        QTEST(eq.linhas().value(0), "linha");
        QVERIFY(!eq.linhas().value(0).contains(QLatin1String("s3nh@")));
    }

    // What the tool did with each change.
    void efeitosNoEquipamento()
    {
        using zuna::teste::servicos::alterar;
        QVERIFY(alterar([](const QObject* x, auto cb) {
                    ftp::adicionarConta(x, QStringLiteral(" carla "), QStringLiteral(" s3nh@ "), cb);
                }).ok);
        QCOMPARE(conta(QStringLiteral("carla")).value(QLatin1String("senha")).toString(), QStringLiteral(" s3nh@ "));
        QVERIFY(alterar([](const QObject* x, auto cb) {
                    ftp::alternarAcessoSsh(x, QStringLiteral("carla"), true, cb);
                }).ok);
        auto contas = pedFtp::ler<QList<ftp::Conta>>([](const QObject* x, auto cb) { ftp::pedirContas(x, cb); });
        QVERIFY(contas.ok);
        QCOMPARE(contas.valor.last().username, QStringLiteral("carla"));
        QVERIFY(contas.valor.last().acessoSsh);
        QVERIFY(alterar([](const QObject* x, auto cb) {
                    ftp::alternarAcessoSsh(x, QStringLiteral("carla"), false, cb);
                }).ok);
        contas = pedFtp::ler<QList<ftp::Conta>>([](const QObject* x, auto cb) { ftp::pedirContas(x, cb); });
        QVERIFY(!contas.valor.last().acessoSsh);

        // Accounts it did not create, and protected ones, are refused.
        for (const char* alheia : {"root", "suporte", "www"}) {
            const auto r =
                alterar([alheia](const QObject* x, auto cb) { ftp::removerConta(x, QString::fromLatin1(alheia), cb); });
            QVERIFY2(!r.ok, alheia);
            QVERIFY(!conta(QString::fromLatin1(alheia)).isEmpty());
        }
        // A session not listed is refused; a listed one goes.
        QVERIFY(!alterar([](const QObject* x, auto cb) { ftp::derrubarSessao(x, 1, cb); }).ok);
        QVERIFY(alterar([](const QObject* x, auto cb) { ftp::derrubarSessao(x, 4711, cb); }).ok);
        const auto sessoes =
            pedFtp::ler<QList<ftp::SessaoDeFtp>>([](const QObject* x, auto cb) { ftp::pedirSessoes(x, cb); });
        QCOMPARE(sessoes.valor.size(), 1);
        QCOMPARE(sessoes.valor.at(0).pid, 4802);
        QVERIFY(sessoes.valor.at(0).file.isEmpty());

        QVERIFY(alterar([](const QObject* x, auto cb) { ftp::reescreverConfiguracao(x, cb); }).ok);
        QCOMPARE(estado().value(QLatin1String("reescritas")).toInt(), 1);
    }

    void leituras()
    {
        const auto c = pedFtp::ler<ftp::Configuracao>([](const QObject* x, auto cb) { ftp::pedirConfiguracao(x, cb); });
        QVERIFY(c.ok && c.valor.valido);
        QCOMPARE(c.valor.passive_ports_min, 49152);
        QCOMPARE(c.valor.timeout_no_transfer, 900);
        const auto contas = pedFtp::ler<QList<ftp::Conta>>([](const QObject* x, auto cb) { ftp::pedirContas(x, cb); });
        QCOMPARE(contas.valor.size(), 6);
        QVERIFY(contas.valor.at(0).protegido);
        QVERIFY(!contas.valor.at(1).motivo.size());
        QVERIFY(contas.valor.at(4).acessoSsh);
        eq.limparComandos();
        const auto acessos = pedFtp::ler<QStringList>(
            [](const QObject* x, auto cb) { ftp::pedirRegistros(x, QStringLiteral("access"), 2, cb); });
        QCOMPARE(eq.linhas(), QStringList{pedFtp::linha(R"('logs' '{"linhas":2,"tipo":"access"}')")});
        QCOMPARE(acessos.valor.size(), 2);
        QVERIFY(acessos.valor.at(1).contains(QLatin1String("<script>")));
        const auto movidos = pedFtp::ler<QStringList>(
            [](const QObject* x, auto cb) { ftp::pedirRegistros(x, QStringLiteral("transfer"), 200, cb); });
        QCOMPARE(movidos.valor.size(), 2);
        const auto outro = pedFtp::ler<QStringList>(
            [](const QObject* x, auto cb) { ftp::pedirRegistros(x, QStringLiteral("access "), 200, cb); });
        QVERIFY(!outro.ok);

        // The state counts the sessions.
        const auto e = pedFtp::ler<zuna::dominio::servico::Estado>(
            [](const QObject* x, auto cb) { zuna::dominio::servico::pedirEstado(x, ftp::kProgramaFtp, cb); });
        QCOMPARE(e.valor.dados.value(QLatin1String("connected_users")).toInt(), 2);

        // A failed read gives the defaults and the tool's error.
        eq.definirFalha(QStringLiteral("ServidorFTP"), QStringLiteral("config-ler"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("sem acesso")));
        const auto falhou =
            pedFtp::ler<ftp::Configuracao>([](const QObject* x, auto cb) { ftp::pedirConfiguracao(x, cb); });
        QVERIFY(!falhou.ok);
        QCOMPARE(falhou.erro, QStringLiteral("sem acesso"));
        QCOMPARE(falhou.valor.default_root, QStringLiteral("~"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ftp_pedidos, TesteFtpPedidos)
#include "tst_ftp_pedidos.moc"
