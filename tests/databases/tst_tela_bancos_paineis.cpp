// The accounts and running-queries panels of the database screen against
// the simulated appliance: rows, badges and marks, the account dialogs,
// interrupting a query (also from inside the panel's own dialog), a
// read-only login, and pictures of both panel dialogs in the three themes.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaServidorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QDialog>
#include <QJsonArray>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QString linhaDosPaineis(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorMariaDB' ") + resto;
}

int linhaDosPaineisCom(zuna::TabelaCyber* t, int coluna, const QString& texto)
{
    return zuna::teste::linhaNaTabela(t, texto, coluna);
}

QList<zuna::AcaoDaLinha> acoesDosPaineis(zuna::TabelaCyber* t, int linha, int coluna)
{
    return linha < 0 ? QList<zuna::AcaoDaLinha>() : t->acoes(linha, coluna);
}

QString seloDosPaineis(zuna::TabelaCyber* t, int linha)
{
    const QList<zuna::SeloDaCelula> selos = t->selos(linha, 0);
    return selos.isEmpty() ? QString() : selos.first().texto;
}

// The tooltip a cell shows (its own, else its whole text).
QString dicaDaCelulaDosPaineis(zuna::TabelaCyber* t, int linha, int coluna)
{
    return t->model()->data(t->model()->index(linha, coluna), Qt::ToolTipRole).toString();
}

const char* const kChavesDaConta[] = {"editar", "senha", "remover"};

} // namespace

namespace zuna {

class TesteTelaBancosPaineis : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    PainelDeContasBanco* contas() const { return tela->paginas[0].pagina->painelDeContas; }
    PainelDeConsultasBanco* consultas() const { return tela->paginas[0].pagina->painelDeConsultas; }
    TabelaCyber* tabelaDeContas() const { return contas()->tabelaDeContas; }
    TabelaCyber* tabelaDeConsultas() const { return consultas()->tabelaDeConsultas; }

    static bool esperarTudo()
    {
        // A reply read off the GUI thread can start the next request: a few
        // rounds until nothing is left.
        for (int volta = 0; volta < 4; ++volta) {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
        return teste::esperarSemPedidos();
    }

    void mudarMariaDb(const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        mudanca(e);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
    }

    QJsonObject contaNoSimulador(const QString& usuario) const
    {
        for (const QJsonValue& v :
             eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("contas")).toArray())
            if (v.toObject().value(QLatin1String("user")).toString() == usuario)
                return v.toObject();
        return {};
    }

    void entrar()
    {
        tela->entrar();
        QVERIFY(esperarTudo());
        eq.limparComandos();
    }

    // Runs the action `qual` (permissões, senha, remover) of the account's row.
    bool acionarNaConta(const char* usuario, int qual) const
    {
        const int linha =
            linhaDosPaineisCom(tabelaDeContas(), PainelDeContasBanco::ColConta, QLatin1String(usuario));
        return linha >= 0 && tabelaDeContas()->acionar(linha, QLatin1String(kChavesDaConta[qual]));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void init()
    {
        eq.ferramenta(QStringLiteral("ServidorMariaDB"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaBancos;
        tela->resize(1280, 720);
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(esperarTudo());
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    // --- Accounts -------------------------------------------------------------

    void contasDoSimulador()
    {
        entrar();
        TabelaCyber* t = tabelaDeContas();
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(contas()->resumoDeContas->texto(), QStringLiteral("5 conta(s) — 2 entram de qualquer máquina."));
        const int root = linhaDosPaineisCom(t, PainelDeContasBanco::ColConta, QStringLiteral("root"));
        const int app = linhaDosPaineisCom(t, PainelDeContasBanco::ColConta, QStringLiteral("app_loja"));
        const int rel = linhaDosPaineisCom(t, PainelDeContasBanco::ColConta, QStringLiteral("relatorios"));
        const int backup = linhaDosPaineisCom(t, PainelDeContasBanco::ColConta, QStringLiteral("backup"));
        const int sys = linhaDosPaineisCom(t, PainelDeContasBanco::ColConta, QStringLiteral("mariadb.sys"));
        QCOMPARE(t->texto(root, PainelDeContasBanco::ColOrigem), QStringLiteral("localhost"));
        QCOMPARE(t->texto(app, PainelDeContasBanco::ColOrigem), QStringLiteral("%  (qualquer máquina)"));
        QCOMPARE(t->texto(rel, PainelDeContasBanco::ColOrigem), QStringLiteral("192.168.%  (qualquer máquina)"));
        QCOMPARE(t->texto(backup, PainelDeContasBanco::ColOrigem), QStringLiteral("—"));
        const QString dica =
            QStringLiteral("Qualquer máquina que alcance o equipamento pode tentar entrar com esta conta.");
        for (int l : {app, rel}) {
            QCOMPARE(t->corDaCelula(l, PainelDeContasBanco::ColOrigem), Tema::instancia()->atencao());
            QCOMPARE(dicaDaCelulaDosPaineis(t, l, PainelDeContasBanco::ColOrigem), dica);
        }
        QVERIFY(t->corDaCelula(root, PainelDeContasBanco::ColOrigem) != Tema::instancia()->atencao());
        QCOMPARE(dicaDaCelulaDosPaineis(t, root, PainelDeContasBanco::ColOrigem), QStringLiteral("localhost"));

        QCOMPARE(seloDosPaineis(t, root), QStringLiteral("ADMIN"));
        QCOMPARE(seloDosPaineis(t, sys), QStringLiteral("SISTEMA"));
        QVERIFY(seloDosPaineis(t, app).isEmpty());
        QVERIFY(acoesDosPaineis(t, sys, PainelDeContasBanco::ColAcoes).isEmpty());

        const QList<AcaoDaLinha> doAdmin = acoesDosPaineis(t, root, PainelDeContasBanco::ColAcoes);
        QCOMPARE(doAdmin.size(), 3);
        QVERIFY(doAdmin[0].habilitada);
        QVERIFY(doAdmin[1].habilitada);
        QVERIFY(!doAdmin[2].habilitada);
        QCOMPARE(doAdmin[2].dica,
                 QStringLiteral("Remover: a conta de administração do banco não pode ser removida por aqui "
                                "— sem ela o painel para de falar com o banco."));
        const QList<AcaoDaLinha> deApp = acoesDosPaineis(t, app, PainelDeContasBanco::ColAcoes);
        QCOMPARE(deApp[0].dica, QStringLiteral("Ver e mudar as permissões desta conta"));
        QCOMPARE(deApp[1].dica, QStringLiteral("Trocar a senha desta conta"));
        QCOMPARE(deApp[2].dica, QStringLiteral("Remover esta conta"));
        QVERIFY(deApp[2].habilitada);
        // Each action named by what it does and by its row.
        QCOMPARE(teste::entradasDoMenu(t, app),
                 (QStringList{"Ver e mudar as permissões desta conta (app_loja)",
                              "Trocar a senha desta conta (app_loja)", "Remover esta conta (app_loja)"}));
        QVERIFY(contas()->botaoCriarConta->isEnabled());
    }

    void selos_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("papel");
        QTest::addColumn<bool>("sistema");
        QTest::addColumn<QString>("selo");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<bool>("acoes");
        QTest::newRow("administrador")
            << "ROOT" << false << false << "ADMIN"
            << "É a conta que administra o MariaDB — o painel usa ela para falar com o banco." << true;
        QTest::newRow("papel") << "leitura" << true << false << "ROLE"
                               << "É um papel (role) do servidor, não uma conta de acesso." << false;
        QTest::newRow("interna") << "mariadb.sys" << false << true << "SISTEMA"
                                 << "Conta interna do MariaDB — o servidor precisa dela para funcionar." << false;
        QTest::newRow("papel ganha de interna") << "x" << true << true << "ROLE"
                                                << "É um papel (role) do servidor, não uma conta de acesso." << false;
        QTest::newRow("administrador marcado interno") << "root" << false << true << "SISTEMA"
                                                       << "Conta interna do MariaDB — o servidor precisa dela para "
                                                          "funcionar."
                                                       << false;
        QTest::newRow("comum") << "app" << false << false << ""
                               << "" << true;
    }

    void selos()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, papel);
        QFETCH(bool, sistema);
        QFETCH(QString, selo);
        QFETCH(QString, dica);
        QFETCH(bool, acoes);
        contas()->mostrarContas({{usuario, QStringLiteral("localhost"), papel, sistema}});
        QVERIFY(esperarTudo());
        TabelaCyber* t = tabelaDeContas();
        QCOMPARE(seloDosPaineis(t, 0), selo);
        if (!selo.isEmpty())
            QCOMPARE(t->selos(0, 0).first().dica, dica);
        QCOMPARE(!acoesDosPaineis(t, 0, PainelDeContasBanco::ColAcoes).isEmpty(), acoes);
        QCOMPARE(contas()->resumoDeContas->texto(), QStringLiteral("1 conta(s), todas só de dentro do equipamento."));
        contas()->mostrarContas({});
        QVERIFY(esperarTudo());
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(), QStringLiteral("Nenhuma conta."));
        QCOMPARE(contas()->resumoDeContas->texto(), QStringLiteral("0 conta(s), todas só de dentro do equipamento."));
    }

    void criarConta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conta no MariaDB"));
            d.preencher(QStringLiteral("Conta"), QStringLiteral("app-loja"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(),
                     QStringLiteral("O nome da conta só aceita letras, números e _ — sem espaço, acento, "
                                    "ponto ou traço."));
            d.preencher(QStringLiteral("Conta"), QStringLiteral(" app_loja "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe a senha."));
            d.preencher(QStringLiteral("Senha"), QStringLiteral("Segredo1"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("segredo1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("Segredo1"));
            d.escolher(QStringLiteral("Entra de onde"), QStringLiteral("%"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe a conta \"app_loja\" vindo de \"%\"."));
            // The same user from another place is another account.
            d.escolher(QStringLiteral("Entra de onde"), QStringLiteral("localhost"));
            QVERIFY(d.confirmar());
        });
        contas()->botaoCriarConta->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), 1); // no second question for "localhost"
        // The accounts read right before the creation, then the creation.
        QCOMPARE(eq.linhas().value(0), linhaDosPaineis(QStringLiteral("'usuarios-listar'")));
        QCOMPARE(eq.linhas().value(1), linhaDosPaineis(QStringLiteral("'usuario-criar' -")));
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("Segredo1")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Conta criada."));
        QCOMPARE(tabelaDeContas()->rowCount(), 6);
    }

    void contaDeQualquerMaquinaPerguntaDeNovo_data()
    {
        QTest::addColumn<bool>("aceitar");
        QTest::newRow("cancelada") << false;
        QTest::newRow("aceita") << true;
    }

    void contaDeQualquerMaquinaPerguntaDeNovo()
    {
        QFETCH(bool, aceitar);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Conta"), QStringLiteral("remoto"));
            d.escolher(QStringLiteral("Entra de onde"), QStringLiteral("%"));
            d.preencher(QStringLiteral("Senha"), QStringLiteral(" c0m espaço"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral(" c0m espaço"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([aceitar](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Esta conta poderá entrar de qualquer máquina"));
            QVERIFY(d.textos().value(0).contains(QLatin1String("remoto")));
            if (aceitar)
                QVERIFY(d.confirmar());
            else
                d.cancelar();
        });
        contas()->abrirConta();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.vistos().size(), 2);
        if (!aceitar) {
            QVERIFY(eq.linhas().isEmpty());
            return;
        }
        QCOMPARE(contaNoSimulador(QStringLiteral("remoto")).value(QLatin1String("host")).toString(),
                 QStringLiteral("%"));
        QCOMPARE(contaNoSimulador(QStringLiteral("remoto")).value(QLatin1String("senha")).toString(),
                 QStringLiteral(" c0m espaço"));
    }

    void trocarSenha_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<bool>("avisoDoPainel");
        QTest::newRow("administrador") << "root" << true;
        QTest::newRow("comum") << "app_loja" << false;
    }

    void trocarSenha()
    {
        QFETCH(QString, conta);
        QFETCH(bool, avisoDoPainel);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha de %1").arg(conta));
            QCOMPARE(d.textos().join(QLatin1Char(' ')).contains(QLatin1String("painel web")), avisoDoPainel);
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("Nova1"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("nova1"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("Nova1"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaConta(conta.toLatin1().constData(), 1));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0), linhaDosPaineis(QStringLiteral("'usuario-senha' -")));
        QCOMPARE(contaNoSimulador(conta).value(QLatin1String("senha")).toString(), QStringLiteral("Nova1"));
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("Nova1")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Senha trocada."));
    }

    void removerConta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        // The administration account is refused before any dialog.
        contas()->confirmarRemocaoDaConta({QStringLiteral("root"), QStringLiteral("localhost"), false, false});
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("A conta de administração do MariaDB não pode ser removida por aqui."));
        QVERIFY(usuario.vistos().isEmpty());
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a conta app_loja?"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite app_loja para confirmar."));
            d.digitarConfirmacao(QStringLiteral(" APP_LOJA "));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaConta("app_loja", 2));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0),
                 linhaDosPaineis(QStringLiteral(R"('usuario-dropar' '{"host":"%","username":"app_loja"}')")));
        QVERIFY(contaNoSimulador(QStringLiteral("app_loja")).isEmpty());
        QCOMPARE(tabelaDeContas()->rowCount(), 4);
    }

    void permissoes()
    {
        // A grant text the appliance writes is shown as text, never as markup.
        mudarMariaDb([](QJsonObject& e) {
            QJsonArray contasSemeadas = e.value(QLatin1String("contas")).toArray();
            for (qsizetype i = 0; i < contasSemeadas.size(); ++i) {
                QJsonObject c = contasSemeadas.at(i).toObject();
                if (c.value(QLatin1String("user")).toString() == QLatin1String("relatorios")) {
                    c.insert(QStringLiteral("grants"),
                             QJsonArray{QJsonObject{{"base", "<b>forte</b>"}, {"privilegios", "SELECT"}}});
                    contasSemeadas.replace(i, c);
                }
            }
            e.insert(QStringLiteral("contas"), contasSemeadas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Permissões de relatorios"));
            QCOMPARE(d.textos().value(1),
                     QStringLiteral("GRANT SELECT ON `<b>forte</b>`.* TO 'relatorios'@'192.168.%'"));
            QVERIFY(d.textosCrus().value(1).contains(QLatin1String("&lt;b&gt;")));
            d.cancelar();
        });
        QVERIFY(acionarNaConta("relatorios", 0));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas(),
                 QStringList{linhaDosPaineis(
                     QStringLiteral(R"('grants-listar' '{"host":"192.168.%","username":"relatorios"}')"))});

        // "*.*": the warning, once; grant sends its keys.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().filter(QStringLiteral("todas as bases")).size(), 1);
            QCOMPARE(d.textos().value(0), QStringLiteral("Hoje esta conta já pode:"));
            d.escolher(QStringLiteral("Base"), QStringLiteral("financeiro"));
            d.escolher(QStringLiteral("O que pode fazer"), QStringLiteral("SELECT"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaConta("root", 0));
        QVERIFY(esperarTudo());
        QCOMPARE(
            eq.linhas().value(1),
            linhaDosPaineis(QStringLiteral(
                R"('grant-conceder' '{"database":"financeiro","host":"localhost","privileges":"SELECT","username":"root"}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Permissão concedida."));

        // Revoking sends no privileges.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().filter(QStringLiteral("todas as bases")).isEmpty());
            d.marcar(QStringLiteral("Retirar a permissão desta conta nesta base"), true);
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaConta("app_loja", 0));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(1),
                 linhaDosPaineis(
                     QStringLiteral(R"('grant-revogar' '{"database":"loja","host":"%","username":"app_loja"}')")));

        // A failed grants read still opens the dialog, with its error.
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("grants-listar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Falhou <feio>.")));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().value(0), QStringLiteral("Não consegui ler as permissões atuais: Falhou <feio>."));
            d.cancelar();
        });
        QVERIFY(acionarNaConta("backup", 0));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    // A grant whose answer never came may have been made: the editor that
    // opens again reads the account's grants again, so what it says the
    // account may do today is what the appliance holds now.
    void permissoesReabertasDepoisDeUmaRespostaQueNaoVeio()
    {
        entrar();
        Sessao::limitarSilencioDasAlteracoes(300);
        sim::Falha calada = sim::Falha::feitaSemResposta();
        calada.vezes = 1;
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("grant-conceder"), calada);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(d.textos().filter(QStringLiteral("`financeiro`")).isEmpty());
            d.escolher(QStringLiteral("Base"), QStringLiteral("financeiro"));
            d.escolher(QStringLiteral("O que pode fazer"), QStringLiteral("SELECT"));
            QVERIFY(d.confirmar());
        });
        QStringList reaberta;
        usuario.responder([&reaberta](DialogoAberto& d) {
            reaberta = d.textos();
            d.cancelar();
        });
        QVERIFY(acionarNaConta("app_loja", 0));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 2, 20000);
        QVERIFY(esperarTudo());
        Sessao::limitarSilencioDasAlteracoes(0);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Permissões de app_loja"));
        QCOMPARE(reaberta.value(0), QStringLiteral("Hoje esta conta já pode:"));
        QVERIFY2(!reaberta.filter(QStringLiteral("GRANT SELECT ON `financeiro`.*")).isEmpty(),
                 qPrintable(reaberta.join(QLatin1Char('\n'))));
        QCOMPARE(eq.linhas().filter(QStringLiteral("'grants-listar'")).size(), 2);
    }

    // 400 grants: the first ones and how many more, a dialog that fits the
    // screen, and the "*.*" warning even when that grant is past the first.
    // The accounts panel shown in its own dialog: the grants of an account
    // asked there open over that dialog at once (the panel is inside it).
    void permissoesDeDentroDoDialogoDeUsuarios()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this, &usuario](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Usuários do MariaDB"));
            usuario.responder([](DialogoAberto& permissoes) {
                QCOMPARE(permissoes.titulo(), QStringLiteral("Permissões de relatorios"));
                permissoes.cancelar();
            });
            QVERIFY(acionarNaConta("relatorios", 0));
            QVERIFY(esperarTudo());
            QCOMPARE(usuario.pendentes(), 0);
            QVERIFY(d.confirmar());
        });
        BotaoCyber* usuarios = nullptr;
        for (auto* b : tela->paginas[0].abaServidor->findChildren<BotaoCyber*>())
            if (b->text() == QStringLiteral("USUÁRIOS"))
                usuarios = b;
        QVERIFY(usuarios);
        usuarios->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Permissões de relatorios"));
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Usuários do MariaDB"));
    }

    void permissoesLongas()
    {
        mudarMariaDb([](QJsonObject& e) {
            QJsonArray contasSemeadas = e.value(QLatin1String("contas")).toArray();
            for (qsizetype i = 0; i < contasSemeadas.size(); ++i) {
                QJsonObject c = contasSemeadas.at(i).toObject();
                if (c.value(QLatin1String("user")).toString() != QLatin1String("relatorios"))
                    continue;
                QJsonArray grants;
                for (int g = 0; g < 399; ++g)
                    grants.append(QJsonObject{{"base", QStringLiteral("base_%1").arg(g)}, {"privilegios", "SELECT"}});
                grants.append(QJsonObject{{"base", "*"}, {"privilegios", "USAGE"}});
                c.insert(QStringLiteral("grants"), grants);
                contasSemeadas.replace(i, c);
            }
            e.insert(QStringLiteral("contas"), contasSemeadas);
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            const QStringList textos = d.textos();
            QCOMPARE(textos.filter(QStringLiteral("GRANT ")).size(), 8);
            QVERIFY2(textos.contains(QStringLiteral("+392")), qPrintable(textos.join(QLatin1Char('\n'))));
            QCOMPARE(textos.filter(QStringLiteral("todas as bases")).size(), 1);
            d.dialogo()->adjustSize();
            QVERIFY2(d.dialogo()->height() < 720, qPrintable(QString::number(d.dialogo()->height())));
            d.cancelar();
        });
        QVERIFY(acionarNaConta("relatorios", 0));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    void permissoesSemBaseDeUso()
    {
        mudarMariaDb([](QJsonObject& e) {
            QJsonArray so;
            for (const QJsonValue& v : e.value(QLatin1String("bases")).toArray())
                if (!QStringList{"loja", "financeiro"}.contains(v.toObject().value(QLatin1String("nome")).toString()))
                    so.append(v);
            e.insert(QStringLiteral("bases"), so);
        });
        entrar();
        UsuarioDeDialogos usuario;
        QVERIFY(acionarNaConta("app_loja", 0));
        QVERIFY(esperarTudo());
        // The grants were read, then the dialog refused.
        QCOMPARE(eq.linhas().size(), 1);
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Não há nenhuma base de uso no MariaDB para dar permissão."));
    }

    // --- Running queries ------------------------------------------------------

    // One process per row: id|user|host|db|command|info|time, then the cells
    // shown and whether it counts as long-running.
    void linhasDeConsultas_data()
    {
        QTest::addColumn<QString>("processo");
        QTest::addColumn<QStringList>("celulas"); // Nº, CONTA, DE ONDE, BASE, HÁ, O QUE ESTÁ FAZENDO
        QTest::addColumn<bool>("longa");
        QTest::newRow("longa") << "5|app|10.0.0.2|loja|Query|SELECT SLEEP(100)|45"
                               << QStringList{"5", "app", "10.0.0.2", "loja", "45 s", "SELECT SLEEP(100)"} << true;
        QTest::newRow("30 conta") << "6|app|h|b|Query|SELECT 1|30"
                                  << QStringList{"6", "app", "h", "b", "30 s", "SELECT 1"} << true;
        QTest::newRow("29 nao") << "7|app|h|b|Query|SELECT 1|29"
                                << QStringList{"7", "app", "h", "b", "29 s", "SELECT 1"} << false;
        QTest::newRow("parada com comando")
            << "8|app|h|b|Sleep||600" << QStringList{"8", "app", "h", "b", "600 s", "Sleep"} << false;
        QTest::newRow("info so brancos usa comando")
            << "9|app|h|b|Sleep|   |600" << QStringList{"9", "app", "h", "b", "600 s", "Sleep"} << false;
        QTest::newRow("parada e vazia") << "0||||||0" << QStringList{"0", "—", "—", "—", "—", "(parada)"} << false;
    }

    void linhasDeConsultas()
    {
        QFETCH(QString, processo);
        QFETCH(QStringList, celulas);
        QFETCH(bool, longa);
        const QStringList c = processo.split(QLatin1Char('|'));
        bancos::Processo p;
        p.id = c[0].toInt();
        p.usuario = c[1];
        p.host = c[2];
        p.base = c[3];
        p.comando = c[4];
        p.info = c[5];
        p.tempo = c[6].toInt();
        bancos::Processo curta;
        curta.id = 99;
        curta.comando = QStringLiteral("Sleep");
        consultas()->preencherConsultas({p, curta, curta});
        QVERIFY(esperarTudo());
        TabelaCyber* t = tabelaDeConsultas();
        QCOMPARE(t->rowCount(), 3);
        QStringList lidas;
        for (int col = 0; col < PainelDeConsultasBanco::ColAcoes; ++col)
            lidas << t->texto(0, col);
        QCOMPARE(lidas, celulas);
        QCOMPARE(dicaDaCelulaDosPaineis(t, 0, PainelDeConsultasBanco::ColFazendo), celulas.last());
        QCOMPARE(t->corDaCelula(0, PainelDeConsultasBanco::ColHa) == Tema::instancia()->atencao(), longa);
        QCOMPARE(consultas()->resumoDeConsultas->texto(),
                 longa ? QStringLiteral("3 em execução — 1 há mais de 30 segundos.")
                       : QStringLiteral("3 em execução."));
        consultas()->preencherConsultas({});
        QVERIFY(esperarTudo());
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(), QStringLiteral("Nada em execução agora."));
        QCOMPARE(consultas()->resumoDeConsultas->texto(), QStringLiteral("0 em execução."));
    }

    void textoDaConsultaComoTexto()
    {
        bancos::Processo p;
        p.id = 1;
        p.info = QStringLiteral("SELECT '<b>negrito</b>' FROM t");
        consultas()->preencherConsultas({p});
        QVERIFY(esperarTudo());
        // The text as it came; the table shows it, and its tooltip, as plain text.
        QCOMPARE(tabelaDeConsultas()->texto(0, PainelDeConsultasBanco::ColFazendo), p.info);
        QCOMPARE(dicaDaCelulaDosPaineis(tabelaDeConsultas(), 0, PainelDeConsultasBanco::ColFazendo), p.info);
    }

    void interromperDeDentroDoPainel()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this, &usuario](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Consultas em execução no MariaDB"));
            TabelaCyber* t = tabelaDeConsultas();
            const int linha = linhaDosPaineisCom(t, PainelDeConsultasBanco::ColId, QStringLiteral("12"));
            usuario.responder([](DialogoAberto& confirmacao) {
                QCOMPARE(confirmacao.titulo(), QStringLiteral("Interromper a consulta nº 12?"));
                QCOMPARE(confirmacao.textos().value(0),
                         QStringLiteral("A consulta de app_loja na base loja é interrompida agora."));
                QVERIFY(confirmacao.confirmar());
            });
            QVERIFY(t->acionar(linha, QStringLiteral("interromper")));
            // The reload rebuilds the rows while the panel's dialog is open.
            QVERIFY(esperarTudo());
            QCOMPARE(linhaDosPaineisCom(t, PainelDeConsultasBanco::ColId, QStringLiteral("12")), -1);
            QVERIFY(d.confirmar());
        });
        BotaoCyber* processos = nullptr;
        for (auto* b : tela->paginas[0].abaServidor->findChildren<BotaoCyber*>())
            if (b->text() == QLatin1String("PROCESSOS"))
                processos = b;
        QVERIFY(processos);
        processos->click();
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0), linhaDosPaineis(QStringLiteral(R"('processo-matar' '{"id":12}')")));
        QVERIFY(eq.linhas().contains(linhaDosPaineis(QStringLiteral("'processos-listar'"))));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Consulta 12 interrompida."));
        QVERIFY(consultas()->isHidden());
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        QVERIFY(!contas()->botaoCriarConta->isEnabled());
        QCOMPARE(contas()->botaoCriarConta->toolTip(), QStringLiteral("Criar conta: sua sessão é somente leitura."));
        for (const AcaoDaLinha& a : acoesDosPaineis(tabelaDeContas(), 0, PainelDeContasBanco::ColAcoes)) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, a.texto + QStringLiteral(": sua sessão é somente leitura."));
        }
        const QList<AcaoDaLinha> parar = acoesDosPaineis(tabelaDeConsultas(), 0, PainelDeConsultasBanco::ColAcoes);
        QVERIFY(!parar.value(0).habilitada);
        QCOMPARE(parar.value(0).dica, QStringLiteral("Interromper: sua sessão é somente leitura."));
        QVERIFY(!tabelaDeConsultas()->acionar(0, QStringLiteral("interromper")));
        UsuarioDeDialogos usuario;
        const bancos::Conta conta{QStringLiteral("app_loja"), QStringLiteral("%"), false, false};
        contas()->abrirConta();
        contas()->trocarSenhaDaConta(conta);
        contas()->confirmarRemocaoDaConta(conta);
        contas()->abrirPermissoes(conta);
        consultas()->confirmarMatarProcesso(consultas()->consultas().value(0));
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // The grants dialog offers the page's bases: once their read failed, no
    // read comes by waiting; the line says so and nothing opens or changes.
    void permissoesSemAsBases()
    {
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("bancos-listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem acesso às bases.")));
        entrar();
        UsuarioDeDialogos usuario;
        const bancos::Conta conta{QStringLiteral("app_loja"), QStringLiteral("%"), false, false};
        contas()->abrirPermissoes(conta);
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(
            tela->linhaDeAviso()->texto(),
            QStringLiteral("Não foi possível ler a lista de bases; nada foi enviado. Saia desta tela e volte a ela "
                           "para ler de novo."));
        for (const QString& l : eq.linhas())
            QVERIFY2(l.contains(QLatin1String("'grants-listar'")), qPrintable(l));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarMariaDb([](QJsonObject& e) {
            QJsonArray p = e.value(QLatin1String("processos")).toArray();
            p.append(QJsonObject{
                {"id", 31},
                {"user", "conta_com_nome_comprido_<b>demais</b>"},
                {"host", "10.0.0.99:40000"},
                {"db", "loja"},
                {"command", "Query"},
                {"time", 1200},
                {"info", QStringLiteral("SELECT ") + QStringLiteral("coluna, ").repeated(40) + "x FROM t"}});
            e.insert(QStringLiteral("processos"), p);
        });
        tela->show();
        entrar();
        UsuarioDeDialogos usuario;
        for (const char* nome : {"USUÁRIOS", "PROCESSOS"}) {
            const QString texto = QString::fromUtf8(nome);
            usuario.responder([&captura, texto](DialogoAberto& d) {
                d.dialogo()->adjustSize();
                QTest::qWait(20);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(texto == QStringLiteral("USUÁRIOS")
                                                                     ? QStringLiteral("bancos-usuarios")
                                                                     : QStringLiteral("bancos-processos"))));
                d.confirmar();
            });
            for (auto* b : tela->paginas[0].abaServidor->findChildren<BotaoCyber*>())
                if (b->text() == texto)
                    b->click();
        }
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_paineis, zuna::TesteTelaBancosPaineis)
#include "tst_tela_bancos_paineis.moc"
