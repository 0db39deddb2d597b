// The accounts module's requests against the simulated appliance: the exact
// command lines, passwords only on standard input, what the callbacks get,
// and a changed password being the one the next login needs.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/Ferramenta.h"
#include "system/Usuarios.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using namespace zuna::dominio::usuarios;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kUsuarios = QStringLiteral("Usuarios");

struct Recebido {
    bool chamado = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

zuna::dominio::AoAlterar anotar(Recebido& r)
{
    return [&r](bool ok, const QString& mensagem, const QString& erro) {
        r = {true, ok, mensagem, erro};
    };
}

// A stand-in Usuarios whose "listar" answers a fixed object.
class ListaFixa : public sim::Ferramenta {
public:
    explicit ListaFixa(const QJsonObject& resposta) : Ferramenta(QStringLiteral("/opt/zuna/bin/Usuarios"), "{}")
    {
        verboDeLeitura(QStringLiteral("listar"), [resposta](const sim::Pedido&, QJsonObject&) { return sim::objeto(resposta); });
    }
};

} // namespace

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarUsuarios();
}

class TesteUsuariosNoEquipamento : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    void esperar(Recebido& r)
    {
        QTRY_VERIFY_WITH_TIMEOUT(r.chamado, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.equipamento().registrar(sim::criarUsuarios());
        eq.limparFalhas();
        eq.limparComandos();
    }

    void listaDoEquipamento()
    {
        bool chamado = false;
        Lista lista;
        pedirLista(&contexto, [&](bool ok, const Lista& l, const QString& erro) {
            chamado = true;
            QVERIFY(ok);
            QVERIFY(erro.isEmpty());
            lista = l;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/Usuarios' 'listar'"});
        QVERIFY(lista.valido);
        QVERIFY(lista.sambaDisponivel);
        QCOMPARE(lista.grupoPainel, QStringLiteral("zuna-painel"));
        QVERIFY(lista.contas.size() >= 5);
    }

    void listaSemContas_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erro");
        QTest::newRow("dados vazios") << QByteArray(R"({"ok":true,"dados":{}})") << false << kSemLista;
        QTest::newRow("sem usuarios") << QByteArray(R"({"ok":true,"dados":{"grupo_painel":"g"}})") << false << kSemLista;
        QTest::newRow("lista vazia") << QByteArray(R"({"ok":true,"dados":{"usuarios":[]}})") << true << QString();
        QTest::newRow("recusa") << QByteArray(R"({"ok":false,"erro":"Sem acesso ao cadastro.","codigo":"x"})") << false
                                << QStringLiteral("Sem acesso ao cadastro.");
    }
    void listaSemContas()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(bool, ok);
        QFETCH(QString, erro);
        eq.equipamento().registrar(std::make_unique<ListaFixa>(QJsonDocument::fromJson(resposta).object()));
        bool chamado = false;
        pedirLista(&contexto, [&](bool okRecebido, const Lista& l, const QString& erroRecebido) {
            chamado = true;
            QCOMPARE(okRecebido, ok);
            QCOMPARE(erroRecebido, erro);
            QCOMPARE(l.valido, ok);
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
    }

    // Every change's exact line; the five argument forms carry the JSON as
    // the third word (keys sorted), the two password forms end in "-".
    void linhasDasAlteracoes()
    {
        Acesso acesso;
        definirNivelDoCanal(acesso, QStringLiteral("web"), Nivel::Leitura);
        Recebido r[8];
        criar(&contexto, NovaConta{QStringLiteral("novo"), QString(), QStringLiteral("s3gredo!"), true, false}, anotar(r[0]));
        trocarSenha(&contexto, QStringLiteral("maria"), QStringLiteral(" outra senha "), anotar(r[1]));
        editar(&contexto, QStringLiteral("maria"), QStringLiteral("Maria D'Ávila"), anotar(r[2]));
        definirBloqueio(&contexto, QStringLiteral("joao"), true, anotar(r[3]));
        definirBloqueio(&contexto, QStringLiteral("joao"), false, anotar(r[4]));
        definirPainel(&contexto, QStringLiteral("ana"), true, anotar(r[5]));
        definirAcesso(&contexto, QStringLiteral("ana"), acesso, anotar(r[6]));
        remover(&contexto, QStringLiteral("operador"), anotar(r[7]));
        for (Recebido& x : r) {
            esperar(x);
            QVERIFY2(x.ok, qPrintable(x.erro));
            QVERIFY(!x.mensagem.isEmpty());
        }
        const QStringList esperado{
            "'/opt/zuna/bin/Usuarios' 'criar' -",
            "'/opt/zuna/bin/Usuarios' 'senha' -",
            R"('/opt/zuna/bin/Usuarios' 'editar' '{"nome":"Maria D'\''Ávila","usuario":"maria"}')",
            R"('/opt/zuna/bin/Usuarios' 'bloquear' '{"usuario":"joao"}')",
            R"('/opt/zuna/bin/Usuarios' 'desbloquear' '{"usuario":"joao"}')",
            R"('/opt/zuna/bin/Usuarios' 'painel' '{"liberar":true,"usuario":"ana"}')",
            R"('/opt/zuna/bin/Usuarios' 'acesso' '{"acesso":{"box":"total","mobile":"total","terminal":"total","web":"leitura"},"usuario":"ana"}')",
            R"('/opt/zuna/bin/Usuarios' 'remover' '{"usuario":"operador"}')",
        };
        QCOMPARE(eq.linhas(), esperado);
        for (const sim::ComandoRecebido& c : eq.comandos()) {
            QVERIFY(!c.bruto.contains(QLatin1String("s3gredo")));
            QVERIFY(!c.bruto.contains(QLatin1String("outra senha")));
        }

        // What the tool took from standard input and the arguments.
        const QJsonArray contas = eq.estado(kUsuarios).value(QLatin1String("usuarios")).toArray();
        QJsonObject novo, ana;
        bool temOperador = false;
        for (const QJsonValue& v : contas) {
            const QString u = v.toObject().value(QLatin1String("usuario")).toString();
            if (u == QLatin1String("novo"))
                novo = v.toObject();
            if (u == QLatin1String("ana"))
                ana = v.toObject();
            temOperador = temOperador || u == QLatin1String("operador");
        }
        QCOMPARE(novo.value(QLatin1String("nome")).toString(), QString());
        QVERIFY(novo.value(QLatin1String("painel")).toBool());
        QVERIFY(!novo.value(QLatin1String("samba")).toBool());
        QVERIFY(ana.value(QLatin1String("painel")).toBool());
        QCOMPARE(ana.value(QLatin1String("acesso")).toObject().value(QLatin1String("web")).toString(),
                 QStringLiteral("leitura"));
        QVERIFY(!temOperador);
        QCOMPARE(eq.senhaDe(QStringLiteral("novo")), QStringLiteral("s3gredo!"));
        QCOMPARE(eq.senhaDe(QStringLiteral("maria")), QStringLiteral(" outra senha "));
    }

    void mensagemDaResposta_data()
    {
        QTest::addColumn<QJsonValue>("semMensagem");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("com mensagem") << QJsonValue(false) << QStringLiteral("Nome atualizado.");
        QTest::newRow("sem mensagem") << QJsonValue(true) << QStringLiteral("Pronto.");
        QTest::newRow("mensagem numérica") << QJsonValue(42) << QStringLiteral("Pronto.");
    }
    void mensagemDaResposta()
    {
        QFETCH(QJsonValue, semMensagem);
        QFETCH(QString, mensagem);
        QJsonObject estado = eq.estado(kUsuarios);
        estado.insert(QStringLiteral("sem_mensagem"), semMensagem);
        eq.definirEstado(kUsuarios, estado);
        Recebido r;
        editar(&contexto, QStringLiteral("joao"), QStringLiteral("João"), anotar(r));
        esperar(r);
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.erro, QString());
    }

    void recusasDaFerramenta_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("erro");
        QTest::newRow("conta existe") << 0 << "Já existe uma conta maria.";
        QTest::newRow("conta desconhecida") << 1 << "A conta fulano não existe neste equipamento.";
        QTest::newRow("conta do sistema") << 2 << "A conta zuna é do sistema e não pode ser removida.";
    }
    void recusasDaFerramenta()
    {
        QFETCH(int, qual);
        QFETCH(QString, erro);
        Recebido r;
        if (qual == 0)
            criar(&contexto, NovaConta{QStringLiteral("maria"), QString(), QStringLiteral("123456"), true, false}, anotar(r));
        else if (qual == 1)
            definirBloqueio(&contexto, QStringLiteral("fulano"), true, anotar(r));
        else
            remover(&contexto, QStringLiteral("zuna"), anotar(r));
        esperar(r);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(r.erro, erro);
    }

    // The password sent with "senha" is the one the next login needs.
    void senhaNovaValeNoProximoLogin()
    {
        Recebido r;
        trocarSenha(&contexto, QStringLiteral("admin"), QStringLiteral("n0va senha"), anotar(r));
        esperar(r);
        QVERIFY(r.ok);
        QVERIFY(!teste::entrarNaSessao(eq.endereco(), eq.porta(), QStringLiteral("admin"), QStringLiteral("antiga")));
        QVERIFY(teste::entrarNaSessao(eq.endereco(), eq.porta(), QStringLiteral("admin"), QStringLiteral("n0va senha")));
    }

    void somenteLeituraRecusaNoEquipamento()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        Recebido r;
        remover(&contexto, QStringLiteral("joao"), anotar(r));
        esperar(r);
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_usuarios_simulador, TesteUsuariosNoEquipamento)
#include "tst_usuarios_simulador.moc"
