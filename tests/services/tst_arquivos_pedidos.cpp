// The file server's calls against the simulated appliance: every command line
// exactly as the appliance receives it, passwords only on standard input and
// kept exactly as typed, the success texts, the readers over real replies, the
// tool's refusals and stored-versus-live shares.
#include "ApoioServicos.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Comando.h"
#include "core/Sessao.h"
#include "services/Arquivos.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace arquivos = zuna::dominio::arquivos;

namespace pedArquivos {

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorArquivos' ") + QString::fromUtf8(resto);
}

struct Resultado {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// Runs one change and waits for its callback.
Resultado alterar(const std::function<void(const QObject*, zuna::dominio::AoAlterar)>& chamada)
{
    Resultado r;
    QObject contexto;
    chamada(&contexto, [&r](bool ok, const QString& m, const QString& e) {
        r.chegou = true;
        r.ok = ok;
        r.mensagem = m;
        r.erro = e;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

template <typename T> struct Lido {
    bool chegou = false;
    bool ok = false;
    QList<T> lista;
    QString erro;
};

} // namespace pedArquivos

using ChamadaDeArquivos = zuna::teste::servicos::Chamada;

class TesteArquivosPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    QJsonObject estado() const { return eq.estado(QStringLiteral("ServidorArquivos")); }
    QJsonObject conta(const QString& nome) const
    {
        for (const QJsonValue& v : estado().value(QLatin1String("usuarios")).toArray())
            if (v.toObject().value(QLatin1String("username")).toString() == nome)
                return v.toObject();
        return {};
    }
    pedArquivos::Lido<arquivos::Compartilhamento> lerCompartilhamentos()
    {
        pedArquivos::Lido<arquivos::Compartilhamento> l;
        QObject contexto;
        arquivos::pedirCompartilhamentos(&contexto, [&l](bool ok, const auto& lista, const QString& erro) {
            l = {true, ok, lista, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(l.chegou, 10000); }();
        return l;
    }
    pedArquivos::Lido<arquivos::Conta> lerContas()
    {
        pedArquivos::Lido<arquivos::Conta> l;
        QObject contexto;
        arquivos::pedirContas(&contexto, [&l](bool ok, const auto& lista, const QString& erro) {
            l = {true, ok, lista, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(l.chegou, 10000); }();
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void init()
    {
        eq.ferramenta(QStringLiteral("ServidorArquivos"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // Every change: the command line as received and the fixed success text.
    void linhasDasAlteracoes_data()
    {
        using Chamada = ChamadaDeArquivos;
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");

        arquivos::Compartilhamento novo;
        novo.name = QStringLiteral("  docs ");
        novo.path = QStringLiteral(" /HD_01/o'brien ");
        novo.comment = QStringLiteral(" Pasta do setor ");
        novo.hide_unreadable = QStringLiteral("no");
        novo.ok = false;
        novo.problemas = {QStringLiteral("nunca enviado")};
        QTest::newRow("salvar novo")
            << Chamada([novo](const QObject* c, auto cb) { arquivos::salvarCompartilhamento(c, novo, cb); })
            << pedArquivos::linha(
                   R"('compartilhamento-salvar' '{"browseable":false,"comment":"Pasta do setor","create_mask":"0664","directory_mask":"0775","force_create_mode":"","force_directory_mode":"","force_group":"","force_user":"","guest_ok":false,"hide_unreadable":"no","hosts_allow":"","hosts_deny":"","id":0,"name":"docs","path":"/HD_01/o'\''brien","read_list":"","read_only":true,"valid_users":"","write_list":""}')")
            << "Compartilhamento salvo.";
        QTest::newRow("remover") << Chamada([](const QObject* c, auto cb) {
            arquivos::removerCompartilhamento(c, 3, cb);
        }) << pedArquivos::linha(R"('compartilhamento-remover' '{"id":3}')")
                                 << "Compartilhamento removido.";
        QTest::newRow("aplicar") << Chamada([](const QObject* c, auto cb) { arquivos::aplicar(c, cb); })
                                 << pedArquivos::linha("'aplicar'") << "Configuração aplicada.";
        QTest::newRow("bloquear") << Chamada([](const QObject* c, auto cb) {
            arquivos::alternarConta(c, QStringLiteral(" maria "), false, cb);
        }) << pedArquivos::linha(R"('usuario-alternar' '{"enabled":false,"username":"maria"}')")
                                  << "Conta bloqueada.";
        QTest::newRow("liberar") << Chamada([](const QObject* c, auto cb) {
            arquivos::alternarConta(c, QStringLiteral("carlos"), true, cb);
        }) << pedArquivos::linha(R"('usuario-alternar' '{"enabled":true,"username":"carlos"}')")
                                 << "Conta liberada.";
        QTest::newRow("nome completo") << Chamada([](const QObject* c, auto cb) {
            arquivos::definirNomeCompleto(c, QStringLiteral("maria"), QStringLiteral("  Maria S. "), cb);
        }) << pedArquivos::linha(R"('usuario-nome' '{"full_name":"Maria S.","username":"maria"}')")
                                       << "Nome atualizado.";
        QTest::newRow("remover conta") << Chamada([](const QObject* c, auto cb) {
            arquivos::removerConta(c, QStringLiteral(" carlos"), cb);
        }) << pedArquivos::linha(R"('usuario-remover' '{"username":"carlos"}')")
                                       << "Conta removida.";
        QTest::newRow("criar conta") << Chamada([](const QObject* c, auto cb) {
            arquivos::adicionarConta(c, QStringLiteral(" ana "), QStringLiteral(" Ana "),
                                     QStringLiteral(" s3nh@ secreta "), cb);
        }) << pedArquivos::linha("'usuario-adicionar' -")
                                     << "Conta criada.";
        QTest::newRow("trocar senha") << Chamada([](const QObject* c, auto cb) {
            arquivos::trocarSenha(c, QStringLiteral("maria"), QStringLiteral(" s3nh@ secreta "), cb);
        }) << pedArquivos::linha("'usuario-senha' -")
                                      << "Senha trocada.";
    }
    void linhasDasAlteracoes()
    {
        QFETCH(ChamadaDeArquivos, chamada);
        const pedArquivos::Resultado r = pedArquivos::alterar(chamada);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "mensagem");
        QTEST(eq.linhas().value(0), "linha");
        QCOMPARE(eq.linhas().size(), 1);
        // No password ever reaches a command line.
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("s3nh@")));
    }

    // The password on standard input exactly as typed, blanks included.
    void senhaNaEntrada()
    {
        pedArquivos::Resultado r = pedArquivos::alterar([](const QObject* c, auto cb) {
            arquivos::adicionarConta(c, QStringLiteral(" ana "), QStringLiteral(" Ana Lima "),
                                     QStringLiteral(" s3nh@ secreta "), cb);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(conta(QStringLiteral("ana")).value(QLatin1String("senha")).toString(),
                 QStringLiteral(" s3nh@ secreta "));
        QCOMPARE(conta(QStringLiteral("ana")).value(QLatin1String("full_name")).toString(), QStringLiteral("Ana Lima"));
        r = pedArquivos::alterar([](const QObject* c, auto cb) {
            arquivos::trocarSenha(c, QStringLiteral(" ana"), QStringLiteral("\tnova "), cb);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(conta(QStringLiteral("ana")).value(QLatin1String("senha")).toString(), QStringLiteral("\tnova "));
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("nova")) && !l.contains(QLatin1String("secreta")), qPrintable(l));
    }

    // Reads over the tool's replies: the check results, the failures.
    void leituras()
    {
        const auto lidos = lerCompartilhamentos();
        QVERIFY(lidos.ok);
        QCOMPARE(eq.linhas().value(0), pedArquivos::linha("'compartilhamentos-listar'"));
        QCOMPARE(lidos.lista.size(), 4);
        const arquivos::Compartilhamento& backup = lidos.lista.at(2);
        QCOMPARE(backup.name, QStringLiteral("backup"));
        QVERIFY(!backup.ok);
        QVERIFY(!backup.pasta_existe);
        QCOMPARE(backup.problemas.size(), 2);
        QCOMPARE(backup.faltando, QStringLiteral("joao"));
        QCOMPARE(lidos.lista.at(0).espaco_livre, QStringLiteral("412 GB"));
        QVERIFY(lidos.lista.at(0).ok);

        const auto contas = lerContas();
        QVERIFY(contas.ok);
        QCOMPARE(eq.linhas().value(1), pedArquivos::linha("'usuarios-listar'"));
        QCOMPARE(contas.lista.size(), 4);
        QVERIFY(!contas.lista.at(3).is_zuna_smb);
        QVERIFY(!contas.lista.at(1).enabled);

        // Shares that are no array: a failure with the module's text.
        QJsonObject e = estado();
        e.insert(QStringLiteral("shares"), QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}});
        eq.definirEstado(QStringLiteral("ServidorArquivos"), e);
        const auto semLista = lerCompartilhamentos();
        QVERIFY(!semLista.ok);
        QVERIFY(semLista.lista.isEmpty());
        QCOMPARE(semLista.erro, QStringLiteral("Não consegui ler os compartilhamentos."));
        // Accounts that are no array: a success with none.
        e.insert(QStringLiteral("usuarios"), QStringLiteral("nada"));
        eq.definirEstado(QStringLiteral("ServidorArquivos"), e);
        const auto semContas = lerContas();
        QVERIFY(semContas.ok);
        QVERIFY(semContas.lista.isEmpty());

        // The tool's own failure reaches the callback unchanged.
        eq.definirFalha(QStringLiteral("ServidorArquivos"), QStringLiteral("usuarios-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Tente de novo.")));
        const auto falhou = lerContas();
        QVERIFY(!falhou.ok);
        QCOMPARE(falhou.erro, QStringLiteral("Tente de novo."));
    }

    // Stored, then live only after aplicar; id 0 creates, another id replaces.
    void guardadoEAplicado()
    {
        arquivos::Compartilhamento c;
        c.name = QStringLiteral("novo");
        c.path = QStringLiteral("/HD_01/publico");
        QVERIFY(pedArquivos::alterar([c](const QObject* ctx, auto cb) {
                    arquivos::salvarCompartilhamento(ctx, c, cb);
                }).ok);
        QCOMPARE(estado().value(QLatin1String("shares")).toArray().size(), 5);
        QVERIFY(!estado().contains(QLatin1String("ativo")));
        const auto lidos = lerCompartilhamentos();
        const arquivos::Compartilhamento salvo = lidos.lista.last();
        QCOMPARE(salvo.id, 5);
        QVERIFY(salvo.caminho_duplicado);

        arquivos::Compartilhamento editado = salvo;
        editado.comment = QStringLiteral("mudado");
        QVERIFY(pedArquivos::alterar([editado](const QObject* ctx, auto cb) {
                    arquivos::salvarCompartilhamento(ctx, editado, cb);
                }).ok);
        QCOMPARE(estado().value(QLatin1String("shares")).toArray().size(), 5);
        QVERIFY(pedArquivos::alterar([](const QObject* ctx, auto cb) { arquivos::aplicar(ctx, cb); }).ok);
        QCOMPARE(estado().value(QLatin1String("ativo")).toObject().value(QLatin1String("shares")),
                 estado().value(QLatin1String("shares")));
        QVERIFY(pedArquivos::alterar([](const QObject* ctx, auto cb) {
                    arquivos::removerCompartilhamento(ctx, 5, cb);
                }).ok);
        QCOMPARE(estado().value(QLatin1String("shares")).toArray().size(), 4);
        QCOMPARE(estado().value(QLatin1String("ativo")).toObject().value(QLatin1String("shares")).toArray().size(), 5);
    }

    // The settings: the read, a save that changes one key sends the rest back
    // as read, and an empty data object is a read without the settings.
    void configuracao()
    {
        arquivos::ConfiguracaoGlobal lida;
        bool chegou = false;
        QObject contexto;
        const auto ler = [&] {
            chegou = false;
            arquivos::pedirConfiguracaoGlobal(&contexto,
                                              [&](bool ok, const arquivos::ConfiguracaoGlobal& c, const QString&) {
                                                  QVERIFY(ok);
                                                  lida = c;
                                                  chegou = true;
                                              });
            QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        };
        ler();
        QCOMPARE(eq.linhas(), QStringList{pedArquivos::linha("'config-ler'")});
        QVERIFY(lida.valido);
        QCOMPARE(lida.workgroup, QStringLiteral("ESCRITORIO"));
        QCOMPARE(lida.os_level, QStringLiteral("20"));
        QCOMPARE(lida.max_log_size, 5000);
        QCOMPARE(lida.veto_files, QStringLiteral("/.DS_Store/Thumbs.db/"));

        const QJsonObject antes = estado().value(QLatin1String("config")).toObject();
        arquivos::ConfiguracaoGlobal mudada = lida;
        mudada.workgroup = QStringLiteral(" CASA ");
        eq.limparComandos();
        const pedArquivos::Resultado r = pedArquivos::alterar(
            [mudada](const QObject* c, auto cb) { arquivos::salvarConfiguracaoGlobal(c, mudada, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Configuração salva."));
        QJsonObject esperado = antes;
        esperado.insert(QStringLiteral("workgroup"), QStringLiteral("CASA"));
        QCOMPARE(eq.linhas(),
                 QStringList{pedArquivos::linha("'config-salvar' ")
                             + zuna::comando::citarArgumento(
                                 QString::fromUtf8(QJsonDocument(esperado).toJson(QJsonDocument::Compact)))});
        QCOMPARE(estado().value(QLatin1String("config")).toObject(), esperado);

        QJsonObject e = estado();
        e.insert(QStringLiteral("config_vazia"), true);
        eq.definirEstado(QStringLiteral("ServidorArquivos"), e);
        ler();
        QVERIFY(!lida.valido);
        QVERIFY(lida.encrypt_passwords);
    }

    // The tool refuses to touch an account it did not create, and a read-only login.
    void recusasDaFerramenta()
    {
        pedArquivos::Resultado r = pedArquivos::alterar(
            [](const QObject* c, auto cb) { arquivos::removerConta(c, QStringLiteral("operador"), cb); });
        QVERIFY(!r.ok);
        QVERIFY(!conta(QStringLiteral("operador")).isEmpty());
        r = pedArquivos::alterar([](const QObject* c, auto cb) {
            arquivos::adicionarConta(c, QStringLiteral("operador"), QString(), QStringLiteral("x"), cb);
        });
        QVERIFY(!r.ok);

        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        r = pedArquivos::alterar([](const QObject* c, auto cb) { arquivos::removerCompartilhamento(c, 1, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(estado().value(QLatin1String("shares")).toArray().size(), 4);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_arquivos_pedidos, TesteArquivosPedidos)
#include "tst_arquivos_pedidos.moc"
