// The own-password screen against the simulated appliance: what it refuses,
// what it sends (the password only on standard input), what it shows, and a
// changed password being the one the next login needs.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"
#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"
#include "system/TelaSenha.h"

#include <QDialog>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarAutenticacao();
std::unique_ptr<Ferramenta> criarUsuarios();
}

namespace {

// A login tool that checks the password but names no account ("usuario": "").
class LoginSemNome : public zuna::sim::Ferramenta {
public:
    LoginSemNome() : Ferramenta(QStringLiteral("/opt/zuna/bin/Autenticacao"), nullptr)
    {
        verboDeLeitura(QStringLiteral("login"), [](const zuna::sim::Pedido& p, QJsonObject&) {
            const QJsonObject doc = p.argumentoJson();
            const auto conta = p.equipamento->conta(doc.value(QLatin1String("usuario")).toString());
            if (!conta || conta->senha != doc.value(QLatin1String("senha")).toString())
                return zuna::sim::falha(QStringLiteral("Usuário ou senha inválidos para o Zuna."),
                                        QStringLiteral("credenciais"));
            return zuna::sim::ok({{QStringLiteral("usuario"), QString()},
                                  {QStringLiteral("permissao"), QStringLiteral("ADMINISTRADOR")},
                                  {QStringLiteral("nivel"), QStringLiteral("total")}});
        });
    }
};

const QString kFerramenta = QStringLiteral("'/opt/zuna/bin/Usuarios' 'senha' -");

} // namespace

namespace zuna {

class TesteTelaSenha : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaSenha* tela = nullptr;

    QString aviso() const { return tela->situacao->isVisibleTo(tela) ? tela->situacao->texto() : QString(); }
    Rotulo::Cor tom() const { return tela->situacao->cor(); }
    void digitar(const QString& senha, const QString& repetir)
    {
        tela->campoSenha->setText(senha);
        tela->campoRepetir->setText(repetir);
    }
    void apertarEnter() { QTest::keyClick(tela->campoRepetir, Qt::Key_Return); }
    QStringList trocas() const
    {
        QStringList l;
        for (const QString& linha : eq.linhas())
            if (linha.contains(QLatin1String("Usuarios")))
                l << linha;
        return l;
    }
    void entrarComo(const QString& usuario)
    {
        QVERIFY(teste::entrarNaSessao(eq, usuario));
        eq.limparComandos();
        tela->aoEntrar();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QStringLiteral("antiga-1"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        eq.equipamento().registrar(sim::criarAutenticacao());
        eq.equipamento().registrar(sim::criarUsuarios());
        eq.limparFalhas();
        eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QStringLiteral("antiga-1"));
        tela = new TelaSenha(nullptr);
        tela->resize(900, 600);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void entradaMostraAConta()
    {
        entrarComo(QStringLiteral("admin"));
        QCOMPARE(tela->linhaDaConta->texto(), QStringLiteral("Conta: admin"));
        QVERIFY(tela->botaoTrocar->isEnabled());
        QCOMPARE(aviso(), QString());
        QVERIFY(eq.linhas().isEmpty());   // nothing is read on entry
    }

    // A long account name neither widens the screen nor is lost: cut on screen, whole in the tooltip.
    void contaLongaNaoAlarga()
    {
        entrarComo(QStringLiteral("admin"));
        const int larguraCurta = tela->minimumSizeHint().width();
        const QString longa = QStringLiteral("conta-") + QString(114, QLatin1Char('x'));
        eq.acrescentarConta(longa, QStringLiteral("total"), QStringLiteral("antiga-1"));
        entrarComo(longa);
        QCOMPARE(tela->linhaDaConta->texto(), QStringLiteral("Conta: %1").arg(longa));
        QVERIFY(tela->linhaDaConta->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored);
        QVERIFY2(tela->minimumSizeHint().width() <= larguraCurta + 4,
                 qPrintable(QStringLiteral("%1 > %2").arg(tela->minimumSizeHint().width()).arg(larguraCurta)));
        QCOMPARE(tela->linhaDaConta->toolTip(), dicaEmTextoSimples(QStringLiteral("Conta: %1").arg(longa)));
    }

    void semNomeDeContaNaoTroca()
    {
        eq.equipamento().registrar(std::make_unique<LoginSemNome>());
        // The helper expects the session to name the account it logged in with; here it names none.
        teste::entrarNaSessao(eq, QStringLiteral("admin"));
        QVERIFY(Sessao::instancia()->conectado());
        QCOMPARE(Sessao::instancia()->usuario(), QString());
        eq.limparComandos();
        tela->aoEntrar();
        QCOMPARE(tela->linhaDaConta->texto(), QStringLiteral("Conta deste equipamento"));
        QVERIFY(!tela->botaoTrocar->isEnabled());
        QCOMPARE(aviso(), QStringLiteral("Este equipamento não informou com qual conta você entrou, então não dá para "
                                         "trocar a senha por aqui."));
        QCOMPARE(tom(), Rotulo::Perigo);
        UsuarioDeDialogos usuario;
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo1"));
        apertarEnter();
        QTest::qWait(200);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(trocas().isEmpty());
    }

    void somenteLeituraNaoEnviaNada()
    {
        entrarComo(QStringLiteral("leitor"));
        QCOMPARE(tela->linhaDaConta->texto(), QStringLiteral("Conta: leitor"));
        QVERIFY(!tela->botaoTrocar->isEnabled());
        QCOMPARE(aviso(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tom(), Rotulo::Perigo);
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo1"));
        apertarEnter();
        QTest::qWait(200);
        QCOMPARE(usuario.pendentes(), 1);   // no dialog opened
        QCOMPARE(aviso(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(trocas().isEmpty());
    }

    void senhasRecusadasAntesDeEnviar_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("repetir");
        QTest::addColumn<QString>("erro");
        QTest::newRow("diferentes") << "segredo1" << "segredo2" << "As duas senhas não são iguais.";
        QTest::newRow("curta") << "abc" << "abc" << "A senha precisa de pelo menos 6 caracteres.";
        QTest::newRow("espaço a mais") << "segredo1" << "segredo1 " << "As duas senhas não são iguais.";
    }
    void senhasRecusadasAntesDeEnviar()
    {
        QFETCH(QString, senha);
        QFETCH(QString, repetir);
        QFETCH(QString, erro);
        entrarComo(QStringLiteral("admin"));
        UsuarioDeDialogos usuario;
        digitar(senha, repetir);
        tela->botaoTrocar->click();
        QCOMPARE(aviso(), erro);
        QCOMPARE(tom(), Rotulo::Perigo);
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(100);
        QVERIFY(trocas().isEmpty());
    }

    void canceladoNaoEnviaEGuardaOsCampos()
    {
        entrarComo(QStringLiteral("admin"));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo1"));
        apertarEnter();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Trocar a sua senha?"));
        QTest::qWait(100);
        QVERIFY(trocas().isEmpty());
        QCOMPARE(tela->campoSenha->text(), QStringLiteral("segredo1"));
    }

    // Blanks around the password are part of it; success empties both
    // fields, shows the appliance's message, and the next login needs it.
    void trocaComSucesso()
    {
        entrarComo(QStringLiteral("admin"));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        const QString nova = QStringLiteral("  n0va senha ");
        digitar(nova, nova);
        apertarEnter();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].textos,
                 (QStringList{QStringLiteral("A senha da conta admin vai mudar."),
                              QStringLiteral("Você continua nesta sessão, mas a senha nova é a que vale no próximo "
                                             "login — em todos os programas do Zuna.")}));
        QTRY_COMPARE_WITH_TIMEOUT(aviso(), QStringLiteral("Senha de admin trocada."), 10000);
        QCOMPARE(tom(), Rotulo::Ok);
        QCOMPARE(tela->campoSenha->text(), QString());
        QCOMPARE(tela->campoRepetir->text(), QString());
        QCOMPARE(trocas(), QStringList{kFerramenta});
        for (const sim::ComandoRecebido& c : eq.comandos())
            QVERIFY(!c.bruto.contains(QLatin1String("n0va")));
        QVERIFY(Sessao::instancia()->conectado());   // the session stays open
        QVERIFY(!teste::entrarNaSessao(eq.endereco(), eq.porta(), QStringLiteral("admin"), QStringLiteral("antiga-1")));
        QVERIFY(teste::entrarNaSessao(eq.endereco(), eq.porta(), QStringLiteral("admin"), nova));
    }

    void recusaDoEquipamentoGuardaOsCampos()
    {
        entrarComo(QStringLiteral("admin"));
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("senha"),
                        sim::Falha::okFalso(QStringLiteral("politica"), QStringLiteral("Senha fraca demais.")));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo1"));
        tela->botaoTrocar->click();
        QTRY_COMPARE_WITH_TIMEOUT(aviso(), QStringLiteral("A senha não foi trocada: Senha fraca demais."), 10000);
        QCOMPARE(tom(), Rotulo::Perigo);
        QCOMPARE(tela->campoSenha->text(), QStringLiteral("segredo1"));
        QCOMPARE(tela->campoRepetir->text(), QStringLiteral("segredo1"));
    }

    void sairLimpaOsCampos()
    {
        entrarComo(QStringLiteral("admin"));
        digitar(QStringLiteral("meio digitada"), QStringLiteral("meio"));
        tela->aoSair();
        tela->aoEntrar();
        QCOMPARE(tela->campoSenha->text(), QString());
        QCOMPARE(tela->campoRepetir->text(), QString());
    }

    void capturas_data() { teste::Captura::temas(); }
    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        entrarComo(QStringLiteral("admin"));
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo2"));
        tela->botaoTrocar->click();
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("senha"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("senha-dialogo"))));
            d.cancelar();
        });
        digitar(QStringLiteral("segredo1"), QStringLiteral("segredo1"));
        tela->botaoTrocar->click();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_senha, zuna::TesteTelaSenha)
#include "tst_tela_senha.moc"
