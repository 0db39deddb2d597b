#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Selo.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <utility>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Calls `aoFechar` when the first dialog is hidden.
class FiltroDoFechamentoModoNormal : public QObject {
public:
    explicit FiltroDoFechamentoModoNormal(std::function<void()> f) : aoFechar(std::move(f)) { }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && qobject_cast<QDialog*>(o) && aoFechar)
            std::exchange(aoFechar, {})();
        return false;
    }

private:
    std::function<void()> aoFechar;
};

} // namespace

class TesteModoNormal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void comecaNaConexao();
    void entrarESair_data();
    void entrarESair();
    void cadaEntradaDoMenuAbre();
    void conexaoPerdidaVoltaParaAConexao_data();
    void conexaoPerdidaVoltaParaAConexao();
    void conexaoPerdidaComDialogoAberto_data();
    void conexaoPerdidaComDialogoAberto();
    void alteracaoConfirmadaAntesDaQueda();
    void alteracaoSemRespostaNomeadaEDitaNoLogin();
    void alteracaoEmCursoAoSairDitaNoLogin_data();
    void alteracaoEmCursoAoSairDitaNoLogin();
    void capturas_data();
    void capturas();

private:
    void entrar(const PaginasDoModoNormal& paginas, const QString& usuario, const QString& senha);
    std::unique_ptr<EquipamentoSimulado> eq;
    QString senhaAdmin;
    QString senhaLeitor;
    QString senhaOperador;
};

void TesteModoNormal::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    senhaAdmin = eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(),
                                      QStringLiteral("ADMINISTRADOR"));
    senhaLeitor = eq->acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"), QString(),
                                       QStringLiteral("OPERADOR"));
    senhaOperador = eq->acrescentarConta(QStringLiteral("op%2x"), QStringLiteral("total"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    teste::vigiarAlteracoes(*eq);
}

void TesteModoNormal::cleanup()
{
    Sessao::instancia()->desconectar();
}

void TesteModoNormal::comecaNaConexao()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Zuna"));
    // 1280×760, never more than the room the screen leaves for windows.
    QCOMPARE(janela.size(), QSize(1280, 760).boundedTo(janela.screen()->availableGeometry().size()));
    QCOMPARE(tamanhoInicialDaJanela(nullptr), QSize(1280, 760));
    QCOMPARE(janela.count(), 2);
    QCOMPARE(janela.widget(0), paginas.conexao);
    QCOMPARE(janela.widget(1), paginas.principal);
    QCOMPARE(janela.currentWidget(), paginas.conexao);
    QVERIFY(paginas.principal->idAtual().isEmpty());
}

void TesteModoNormal::entrarESair_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("seloLeitura");

    QTest::newRow("acesso total") << "admin"
                                  << "Zuna — 127.0.0.1 (admin)" << false;
    QTest::newRow("só leitura") << "leitor"
                                << "Zuna — 127.0.0.1 (leitor, só leitura)" << true;
    QTest::newRow("por cento no nome") << "op%2x"
                                       << "Zuna — 127.0.0.1 (op%2x)" << false;
}

void TesteModoNormal::entrarESair()
{
    QFETCH(QString, usuario);
    QFETCH(QString, titulo);
    QFETCH(bool, seloLeitura);

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();

    UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key the first time it is asked
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq->endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(usuario);
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(eq->senhaDe(usuario));
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq->porta()));
    paginas.conexao->tentarConectar();

    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    QCOMPARE(janela.windowTitle(), titulo);
    QCOMPARE(paginas.principal->idAtual(), QStringLiteral("painel"));
    QCOMPARE(paginas.principal->faixaRodape()->caminhoMostrado(), QStringLiteral("PAINEL"));
    QCOMPARE(paginas.principal->faixaRodape()->sessaoMostrada(), usuario + QStringLiteral("@127.0.0.1"));
    QCOMPARE(paginas.principal->faixaTopo()->findChild<Selo*>("seloLeitura")->isVisible(), seloLeitura);

    paginas.principal->mostrar(QStringLiteral("logs"));
    QPointer<Tela> painel = paginas.principal->telaEmCache(QStringLiteral("painel"));
    QPointer<Tela> logs = paginas.principal->telaEmCache(QStringLiteral("logs"));
    QVERIFY(painel && logs);

    // SAIR: connect screen back with an empty password, title back, every screen gone
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(QStringLiteral("sobrou"));
    paginas.principal->faixaTopo()->findChild<QAbstractButton*>("botaoSair")->click();
    QCOMPARE(janela.currentWidget(), paginas.conexao);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Zuna"));
    QVERIFY(paginas.conexao->findChild<CampoCyber*>("campoSenha")->text().isEmpty());
    QVERIFY(!Sessao::instancia()->conectado());
    QCOMPARE(paginas.principal->quantidadeDeTelas(), 0);
    QTRY_VERIFY(painel.isNull() && logs.isNull());

    // what the connect screen stored for the next start
    QSettings config;
    QCOMPARE(config.value("conexao/usuario").toString(), usuario);
    QCOMPARE(config.value("conexao/equipamento").toString(), QStringLiteral("127.0.0.1"));
}

void TesteModoNormal::cadaEntradaDoMenuAbre()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 760);
    janela.show();
    UsuarioDeDialogos dialogos; // the key is already trusted; any other dialog is cancelled
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq->endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(QStringLiteral("admin"));
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senhaAdmin);
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq->porta()));
    paginas.conexao->tentarConectar();
    QVERIFY(conectou.wait(8000));

    int abertas = 0;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QCOMPARE(paginas.principal->idAtual(), item.id);
            Tela* tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
            QTest::qWait(20); // let the screen's first replies arrive
            ++abertas;
        }
    }
    QCOMPARE(abertas, 35);
    QCOMPARE(paginas.principal->quantidadeDeTelas(), 35);
    paginas.principal->faixaTopo()->findChild<QAbstractButton*>("botaoSair")->click();
    QCOMPARE(janela.currentWidget(), paginas.conexao);
}

void TesteModoNormal::conexaoPerdidaVoltaParaAConexao_data()
{
    QTest::addColumn<bool>("congelar"); // the appliance freezes, or its SSH server goes away
    QTest::newRow("equipamento congelado") << true;
    QTest::newRow("servidor parou") << false;
}

// A lost connection is handled once, by the window: it leaves the session as
// SAIR does and shows the connect screen, filled in as after SAIR, with the
// loss message; nothing more is asked of the session.
void TesteModoNormal::conexaoPerdidaVoltaParaAConexao()
{
    QFETCH(bool, congelar);
    const AjustesDoTransporte antes = TransporteSsh::ajustes();
    AjustesDoTransporte curtos = antes;
    curtos.intervaloDeVidaMs = 1000;
    curtos.limiteDeVidaMs = 3000;
    TransporteSsh::definirAjustes(curtos);

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();
    UsuarioDeDialogos dialogos;
    dialogos.confirmar();
    Sessao* sessao = Sessao::instancia();
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq->endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(QStringLiteral("admin"));
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senhaAdmin);
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq->porta()));
    paginas.conexao->tentarConectar();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    TransporteSsh::definirAjustes(antes); // read at the login only
    paginas.principal->mostrar(QStringLiteral("logs"));
    QPointer<Tela> painel = paginas.principal->telaEmCache(QStringLiteral("painel"));
    QPointer<Tela> logs = paginas.principal->telaEmCache(QStringLiteral("logs"));
    QVERIFY(painel && logs);

    QSignalSpy saidas(sessao, &Sessao::desconectou);
    QSignalSpy perdas(sessao, &Sessao::conexaoPerdida);
    const quint16 porta = eq->porta();
    if (congelar)
        eq->congelarConexoes(true);
    else
        eq->parar();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.conexao, 20000);
    const quint64 proximo = sessao->proximoBilhete();

    QCOMPARE(perdas.size(), 1);
    QCOMPARE(saidas.size(), 1); // left once, as SAIR leaves
    QVERIFY(!sessao->conectado());
    QCOMPARE(paginas.conexao->textoDoAviso(), TransporteSsh::mensagemDePerda());
    QCOMPARE(janela.windowTitle(), QStringLiteral("Zuna"));
    QCOMPARE(paginas.principal->quantidadeDeTelas(), 0);
    QTRY_VERIFY(painel.isNull() && logs.isNull());
    QCOMPARE(paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->text(), eq->endereco());
    QCOMPARE(paginas.conexao->findChild<CampoCyber*>("campoUsuario")->text(), QStringLiteral("admin"));
    QCOMPARE(paginas.conexao->findChild<CampoCyber*>("campoPorta")->text(), QString::number(porta));
    QVERIFY(paginas.conexao->findChild<CampoCyber*>("campoSenha")->text().isEmpty());

    // Nothing more is sent: no request after the loss, and the message stays.
    QTest::qWait(1500);
    QCOMPARE(sessao->proximoBilhete(), proximo);
    QCOMPARE(paginas.conexao->textoDoAviso(), TransporteSsh::mensagemDePerda());
    QCOMPARE(perdas.size(), 1);
    QCOMPARE(saidas.size(), 1);

    if (congelar)
        eq->congelarConexoes(false);
    else
        QVERIFY2(eq->iniciar(porta), qPrintable(eq->erro()));
    // Entering again works.
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senhaAdmin);
    paginas.conexao->tentarConectar();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
}

void TesteModoNormal::entrar(const PaginasDoModoNormal& paginas, const QString& usuario, const QString& senha)
{
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq->endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(usuario);
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senha);
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq->porta()));
    paginas.conexao->tentarConectar();
}

void TesteModoNormal::conexaoPerdidaComDialogoAberto_data()
{
    QTest::addColumn<bool>("congelar"); // the appliance freezes, or its SSH server goes away
    QTest::addColumn<bool>("digitar");  // the user typed into the form before the loss
    QTest::newRow("servidor parou") << false << false;
    QTest::newRow("equipamento congelado") << true << false;
    QTest::newRow("servidor parou, com digitação") << false << true;
}

// The loss arrives while a form runs its own event loop (a real exec(), no
// dialog test seam) on a screen: the dialog is closed first, before the main
// window and its screens are taken down, the program goes on, the connect
// screen says so once, the screens go only after the dialog's exec() has
// returned, and nothing more is asked of the session. What the user had
// typed into the form is named with the loss, never dropped unsaid.
void TesteModoNormal::conexaoPerdidaComDialogoAberto()
{
    QFETCH(bool, congelar);
    QFETCH(bool, digitar);
    const AjustesDoTransporte antes = TransporteSsh::ajustes();
    AjustesDoTransporte curtos = antes;
    curtos.intervaloDeVidaMs = 1000;
    curtos.limiteDeVidaMs = 3000;
    TransporteSsh::definirAjustes(curtos);

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();
    {
        UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // the host key, when asked
        entrar(paginas, QStringLiteral("admin"), senhaAdmin);
        QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    }                                     // from here on every dialog waits in its own event loop
    TransporteSsh::definirAjustes(antes); // read at the login only
    Sessao* sessao = Sessao::instancia();
    paginas.principal->mostrar(QStringLiteral("usuarios"));
    QPointer<Tela> usuarios = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
    QPointer<Tela> painel = paginas.principal->telaEmCache(QStringLiteral("painel"));
    QVERIFY(usuarios && painel);
    QVERIFY(teste::esperarSemPedidos());
    BotaoCyber* novaConta = nullptr;
    for (BotaoCyber* b : usuarios->findChildren<BotaoCyber*>()) {
        if (b->text() == QStringLiteral("NOVA CONTA"))
            novaConta = b;
    }
    QVERIFY(novaConta && novaConta->isEnabled());

    QSignalSpy saidas(sessao, &Sessao::desconectou);
    QSignalSpy perdas(sessao, &Sessao::conexaoPerdida);
    const quint16 porta = eq->porta();
    QPointer<QDialog> aberto;
    int nivelNoDialogo = -1;
    bool telaVivaNoDialogo = false;
    // What the window showed, and which screen was shown, when the dialog went.
    QWidget* paginaAoFechar = nullptr;
    QString telaAoFechar;
    FiltroDoFechamentoModoNormal aoFechar([&] {
        paginaAoFechar = janela.currentWidget();
        telaAoFechar = paginas.principal->idAtual();
    });
    qApp->installEventFilter(&aoFechar);
    QTimer::singleShot(0, novaConta, [novaConta] { novaConta->click(); });
    // Runs inside the form's exec(): the link goes away under it.
    QTimer::singleShot(300, &janela, [&] {
        aberto = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        nivelNoDialogo = QThread::currentThread()->loopLevel();
        if (digitar && aberto)
            if (auto* campo = aberto->findChild<QLineEdit*>())
                QTest::keyClicks(campo, QStringLiteral("maria"));
        if (congelar)
            eq->congelarConexoes(true);
        else
            eq->parar();
    });
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.conexao, 30000);
    telaVivaNoDialogo = !usuarios.isNull(); // the form's handler has returned only now
    const quint64 proximo = sessao->proximoBilhete();

    qApp->removeEventFilter(&aoFechar);
    QVERIFY(nivelNoDialogo >= 1);
    QVERIFY(aberto.isNull()); // closed, and its exec() returned (it lived on the handler's stack)
    QCOMPARE(paginaAoFechar, static_cast<QWidget*>(paginas.principal));
    QCOMPARE(telaAoFechar, QStringLiteral("usuarios"));
    QVERIFY(telaVivaNoDialogo);
    QCOMPARE(perdas.size(), 1);
    QCOMPARE(saidas.size(), 1);
    QVERIFY(!sessao->conectado());
    const QString dito = digitar ? TransporteSsh::mensagemDePerda()
                                       + QStringLiteral("\nO que foi digitado e não gravado se perdeu com a conexão: "
                                                        "“Nova conta do equipamento” (Usuários).")
                                 : TransporteSsh::mensagemDePerda();
    QCOMPARE(paginas.conexao->textoDoAviso(), dito);
    QCOMPARE(paginas.principal->quantidadeDeTelas(), 0);
    QTRY_VERIFY(usuarios.isNull() && painel.isNull());
    QCOMPARE(paginas.principal->telasPorSoltar(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    QTest::qWait(1500);
    QCOMPARE(sessao->proximoBilhete(), proximo);
    QCOMPARE(paginas.conexao->textoDoAviso(), dito);
    QCOMPARE(perdas.size(), 1);
    QCOMPARE(saidas.size(), 1);

    if (congelar)
        eq->congelarConexoes(false);
    else
        QVERIFY2(eq->iniciar(porta), qPrintable(eq->erro()));
    UsuarioDeDialogos dialogos;
    entrar(paginas, QStringLiteral("admin"), senhaAdmin);
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    QVERIFY(paginas.principal->telaEmCache(QStringLiteral("painel")));
}

// The appliance created the account and answered whole, then the link
// dropped: the connect screen says what the appliance confirmed, then that
// the connection was lost; nothing more is sent.
void TesteModoNormal::alteracaoConfirmadaAntesDaQueda()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();
    {
        UsuarioDeDialogos chave;
        chave.confirmar(); // the host key, when asked
        entrar(paginas, QStringLiteral("admin"), senhaAdmin);
        QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    }
    UsuarioDeDialogos dialogos;
    Sessao* sessao = Sessao::instancia();
    paginas.principal->mostrar(QStringLiteral("usuarios"));
    QPointer<Tela> usuarios = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
    QVERIFY(usuarios);
    QVERIFY(teste::esperarSemPedidos());
    BotaoCyber* novaConta = nullptr;
    for (BotaoCyber* b : usuarios->findChildren<BotaoCyber*>()) {
        if (b->text() == QStringLiteral("NOVA CONTA"))
            novaConta = b;
    }
    QVERIFY(novaConta);

    QSignalSpy perdas(sessao, &Sessao::conexaoPerdida);
    eq->definirFalha(QStringLiteral("Usuarios"), QStringLiteral("criar"), sim::Falha::respostaEQueda());
    eq->limparComandos();
    dialogos.responder([](teste::DialogoAberto& d) {
        d.preencher(QStringLiteral("usuário (ex: joana)"), QStringLiteral("joana"));
        d.preencher(QStringLiteral("senha (mínimo 6)"), QStringLiteral("s3nha-boa"));
        d.preencher(QStringLiteral("repita a senha"), QStringLiteral("s3nha-boa"));
        QVERIFY(d.confirmar());
    });
    novaConta->click();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.conexao, 20000);
    eq->limparFalhas();
    const QStringList enviados = eq->linhas();
    const quint64 proximo = sessao->proximoBilhete();

    QCOMPARE(perdas.size(), 1);
    const QString aviso = paginas.conexao->textoDoAviso();
    // Named by what it changed, not by the tool's bare "Conta criada."
    QVERIFY2(aviso.startsWith(QStringLiteral("Antes de a conexão cair, o equipamento confirmou: Usuário joana criado")),
             qPrintable(aviso));
    QVERIFY2(aviso.endsWith(QStringLiteral("\n") + TransporteSsh::mensagemDePerda()), qPrintable(aviso));
    QVERIFY2(enviados.contains(QStringLiteral("'/opt/zuna/bin/Usuarios' 'criar' -")),
             qPrintable(enviados.join(QLatin1Char('|'))));
    QTRY_VERIFY(usuarios.isNull());

    QTest::qWait(1500);
    QCOMPARE(eq->linhas(), enviados);
    QCOMPARE(sessao->proximoBilhete(), proximo);
    QCOMPARE(paginas.conexao->textoDoAviso(), aviso);

    // A new login starts clean: the next loss says only that.
    entrar(paginas, QStringLiteral("admin"), senhaAdmin);
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    QVERIFY(sessao->desfechosAntesDaQueda().isEmpty());
}

// The appliance got the account's creation and the link dropped before its
// answer: the connect screen names the change (in the words of what it
// changes) and its screen; the same account's next login is told it in the
// top strip, with the way to that screen; a later login is not, and another
// account never is.
void TesteModoNormal::alteracaoSemRespostaNomeadaEDitaNoLogin()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();
    Sessao* sessao = Sessao::instancia();
    const QString tituloDaTela = navegacao::destino(QStringLiteral("usuarios")).titulo;
    // Logs in as `usuario`, and (while `conta` is given) asks for that new
    // account while the appliance drops the link before answering.
    const auto entrarECriar = [&](const QString& usuario, const QString& senha, const QString& conta) {
        {
            UsuarioDeDialogos chave;
            chave.confirmar(); // the host key, when asked
            entrar(paginas, usuario, senha);
            QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
        }
        if (conta.isEmpty())
            return;
        paginas.principal->mostrar(QStringLiteral("usuarios"));
        QPointer<Tela> usuarios = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
        QVERIFY(usuarios);
        QVERIFY(teste::esperarSemPedidos());
        BotaoCyber* novaConta = nullptr;
        for (BotaoCyber* b : usuarios->findChildren<BotaoCyber*>())
            if (b->text() == QStringLiteral("NOVA CONTA"))
                novaConta = b;
        QVERIFY(novaConta);
        UsuarioDeDialogos dialogos;
        dialogos.responder([conta](teste::DialogoAberto& d) {
            d.preencher(QStringLiteral("usuário (ex: joana)"), conta);
            d.preencher(QStringLiteral("senha (mínimo 6)"), QStringLiteral("s3nha-boa"));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral("s3nha-boa"));
            QVERIFY(d.confirmar());
        });
        eq->definirFalha(QStringLiteral("Usuarios"), QStringLiteral("criar"), sim::Falha::queda());
        novaConta->click();
        QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.conexao, 20000);
        eq->limparFalhas();
    };
    const QString semResposta = QStringLiteral("A alteração «Usuário %1 criado»");

    entrarECriar(QStringLiteral("admin"), senhaAdmin, QStringLiteral("joana"));
    const QString aviso = paginas.conexao->textoDoAviso();
    QVERIFY2(aviso.startsWith(semResposta.arg(QStringLiteral("joana"))
                              + QStringLiteral(", pedida na tela %1, chegou ao equipamento, mas a resposta dele não "
                                               "veio antes de a conexão cair: ela pode ter sido feita.")
                                    .arg(tituloDaTela)),
             qPrintable(aviso));

    // The same account, next: told, with the way to the screen.
    entrarECriar(QStringLiteral("admin"), senhaAdmin, QString());
    QString faixa = paginas.principal->faixaTopo()->desfechoMostrado();
    QVERIFY2(faixa.contains(semResposta.arg(QStringLiteral("joana"))) && faixa.contains(tituloDaTela),
             qPrintable(faixa));

    // A session that ended without a loss leaves nothing to tell.
    sessao->desconectar();
    QTRY_COMPARE(janela.currentWidget(), paginas.conexao);
    entrarECriar(QStringLiteral("admin"), senhaAdmin, QString());
    faixa = paginas.principal->faixaTopo()->desfechoMostrado();
    QVERIFY2(!faixa.contains(QStringLiteral("joana")), qPrintable(faixa));

    // Another account is never told.
    sessao->desconectar();
    QTRY_COMPARE(janela.currentWidget(), paginas.conexao);
    entrarECriar(QStringLiteral("admin"), senhaAdmin, QStringLiteral("paulo"));
    QVERIFY2(paginas.conexao->textoDoAviso().startsWith(semResposta.arg(QStringLiteral("paulo"))),
             qPrintable(paginas.conexao->textoDoAviso()));
    entrarECriar(QStringLiteral("op%2x"), senhaOperador, QString());
    faixa = paginas.principal->faixaTopo()->desfechoMostrado();
    QVERIFY2(!faixa.contains(QStringLiteral("paulo")), qPrintable(faixa));
}

void TesteModoNormal::alteracaoEmCursoAoSairDitaNoLogin_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<bool>("dita");
    QTest::newRow("a mesma conta") << "marta"
                                   << "admin" << true;
    QTest::newRow("outra conta") << "rui"
                                 << "op%2x" << false;
}

// SAIR while the appliance still runs a change (the user confirmed leaving
// it): its answer never comes, so the next login of the same account says it
// may have been made, with the way to its screen, as after a loss; any other
// account hears nothing of it.
void TesteModoNormal::alteracaoEmCursoAoSairDitaNoLogin()
{
    QFETCH(QString, conta);
    QFETCH(QString, depois);
    QFETCH(bool, dita);
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.show();
    {
        UsuarioDeDialogos chave;
        chave.confirmar(); // the host key, when asked
        entrar(paginas, QStringLiteral("admin"), senhaAdmin);
        QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    }
    paginas.principal->mostrar(QStringLiteral("usuarios"));
    QPointer<Tela> usuarios = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
    QVERIFY(usuarios);
    QVERIFY(teste::esperarSemPedidos());
    BotaoCyber* novaConta = nullptr;
    for (BotaoCyber* b : usuarios->findChildren<BotaoCyber*>())
        if (b->text() == QStringLiteral("NOVA CONTA"))
            novaConta = b;
    QVERIFY(novaConta);
    {
        UsuarioDeDialogos dialogos;
        dialogos.responder([conta](teste::DialogoAberto& d) {
            d.preencher(QStringLiteral("usuário (ex: joana)"), conta);
            d.preencher(QStringLiteral("senha (mínimo 6)"), QStringLiteral("s3nha-boa"));
            d.preencher(QStringLiteral("repita a senha"), QStringLiteral("s3nha-boa"));
            QVERIFY(d.confirmar());
        });
        eq->definirFalha(QStringLiteral("Usuarios"), QStringLiteral("criar"), sim::Falha::retida());
        novaConta->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq->retidas(), 1, 20000);
    }
    {
        UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // "Sair da sessão?"
        paginas.principal->faixaTopo()->findChild<QAbstractButton*>("botaoSair")->click();
        QCOMPARE(dialogos.vistos().size(), 1);
    }
    QCOMPARE(janela.currentWidget(), paginas.conexao);
    eq->limparFalhas();
    eq->liberarRetidas();

    {
        UsuarioDeDialogos chave;
        chave.confirmar();
        entrar(paginas, depois, depois == QLatin1String("admin") ? senhaAdmin : senhaOperador);
        QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    }
    const QString faixa = paginas.principal->faixaTopo()->desfechoMostrado();
    const QString mudanca = QStringLiteral("A alteração «Usuário %1 criado»").arg(conta);
    if (dita)
        QVERIFY2(faixa.contains(mudanca
                                + QStringLiteral(" chegou ao equipamento antes de a sessão ser encerrada, "
                                                 "mas a resposta dele não veio: ela pode ter sido feita; "
                                                 "confira."))
                     && faixa.contains(navegacao::destino(QStringLiteral("usuarios")).titulo),
                 qPrintable(faixa));
    else
        QVERIFY2(!faixa.contains(conta), qPrintable(faixa));
}

void TesteModoNormal::capturas_data()
{
    teste::Captura::temas();
}

// Writes images to look at when ZUNA_CAPTURAS names a folder: the connect
// screen at 1280 x 720 after the appliance went away.
void TesteModoNormal::capturas()
{
    if (teste::Captura::pasta().isEmpty())
        QSKIP("ZUNA_CAPTURAS não definida");
    QFETCH(int, variante);
    const teste::Captura captura(variante);
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 720);
    janela.show();
    UsuarioDeDialogos dialogos;
    dialogos.confirmar();
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq->endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(QStringLiteral("admin"));
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senhaAdmin);
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq->porta()));
    paginas.conexao->tentarConectar();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.principal, 8000);
    const quint16 porta = eq->porta();
    eq->parar();
    QTRY_COMPARE_WITH_TIMEOUT(janela.currentWidget(), paginas.conexao, 20000);
    QTest::qWait(300);
    QVERIFY(janela.grab().save(captura.arquivo(QStringLiteral("conexao-perdida"))));
    QVERIFY2(eq->iniciar(porta), qPrintable(eq->erro()));
}

static int executar_tst_modonormal(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteModoNormal teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_modonormal, executar_tst_modonormal)

#include "tst_modonormal.moc"
