// What a screen reader hears on the real accessibility bus (AT-SPI), not
// only Qt's own hook: the test runs itself again on a virtual display with a
// session bus of its own and the accessibility bridge on, and a listener
// (tests/app/ouvinte_atspi.py) prints each event it hears. Every outcome is
// heard as it comes: two in a row on one screen's notice line, a refusal
// inside an editor, a log search's count, the same refusal twice, the
// connect screen's refusals and the loss of the link; a chooser says what it
// is set to, a table drops its "empty" name once rows come, a banner that
// asks for APLICAR is said as an alert and a badge is heard changing.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/AvisoDeAplicar.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTcpServer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <csignal>
#include <memory>
#include <string>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Set in the run that is on the bus.
constexpr char kNoBarramento[] = "ZUNA_TESTE_NO_BARRAMENTO";
// Why this run has no accessibility bus (empty: it has one).
QString motivoSemBarramento;
// A listener's wait for what it hears: far past what a loaded machine takes.
constexpr int kEsperaDoOuvinte = 60000;

// Starts a virtual display on a free number and runs this same test again
// inside a session bus of its own; returns that run's exit code, or -1 with
// `motivo` when there is nothing to run it on.
int rodarNoBarramento(int argc, char** argv, QString& motivo)
{
    for (const char* programa : {"Xvfb", "dbus-run-session"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) {
            motivo = QStringLiteral("sem %1 (pacotes xvfb, dbus)").arg(QString::fromLatin1(programa));
            return -1;
        }
    }
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        motivo = QStringLiteral("o executável do teste não se acha");
        return -1;
    }
    exe[n] = '\0';
    int canal[2];
    if (pipe(canal) != 0) {
        motivo = QStringLiteral("pipe falhou");
        return -1;
    }
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        close(canal[0]);
        const std::string fd = std::to_string(canal[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(canal[1]);
    std::string tela;
    char c = 0;
    while (read(canal[0], &c, 1) == 1 && c != '\n')
        tela += c;
    close(canal[0]);
    if (xvfb < 0 || tela.empty()) {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        motivo = QStringLiteral("o Xvfb não abriu uma tela");
        return -1;
    }
    setenv("DISPLAY", (":" + tela).c_str(), 1);
    setenv(kNoBarramento, "1", 1);
    std::vector<std::string> palavras{"dbus-run-session", "--", exe, "tst_leitor_de_tela"};
    for (int i = 1; i < argc; ++i)
        palavras.emplace_back(argv[i]);
    const pid_t filho = fork();
    if (filho == 0) {
        std::vector<char*> args;
        for (std::string& p : palavras)
            args.push_back(p.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int estado = 0;
    if (filho > 0)
        waitpid(filho, &estado, 0);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    if (filho < 0) {
        motivo = QStringLiteral("fork falhou");
        return -1;
    }
    if (WIFEXITED(estado) && WEXITSTATUS(estado) != 127)
        return WEXITSTATUS(estado);
    if (WIFEXITED(estado)) {
        motivo = QStringLiteral("dbus-run-session não rodou");
        return -1;
    }
    std::fprintf(stderr, "o teste no barramento terminou pelo sinal %d\n", WTERMSIG(estado));
    return 1;
}

BotaoCyber* botaoDoLeitor(QWidget* raiz, const QString& texto)
{
    const auto botoes = raiz->findChildren<BotaoCyber*>();
    for (BotaoCyber* b : botoes)
        if (b->text() == texto && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

class TesteLeitorDeTela : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void doisDesfechosNaMesmaTela();
    void contagemDaBusca();
    void tabelaSoAnunciaOFocoQueTem();
    void mesmaRecusaDuasVezes();
    void conexaoDizRecusasEPerda();
    void escolhaDizOValor();
    void tabelaPerdeONomeDeVaziaComAsLinhas();
    void faixaESeloMudando();

private:
    // The lines heard since `desde` of `evento` (a prefix) whose name is `nome`.
    QStringList ouvidos(const QString& evento, const QString& nome, qsizetype desde) const;
    // Says `texto` on a label of its own and waits until the listener heard
    // it: whatever the program sent before is heard by then. Returns the
    // listener's line count at that point.
    qsizetype marcar(QWidget* onde, const QString& texto);
    // The focus events on table cells heard between two lines.
    QStringList focosEmCelulas(qsizetype desde, qsizetype ate) const;

    void abrir(const QString& id);
    // Whether the listener heard, since line `desde`, `texto` said as an
    // alert shows (state-changed:showing on it) or as its new name.
    bool ouviu(const QString& texto, qsizetype desde) const;
    QStringList ouvidoDesde(qsizetype desde) const;

    QProcess ouvinte;
    QStringList linhas;
    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<JanelaPrincipal> janela;
};

void TesteLeitorDeTela::initTestCase()
{
    if (!motivoSemBarramento.isEmpty())
        QSKIP(qPrintable(QStringLiteral("sem barramento de acessibilidade: ") + motivoSemBarramento));
    connect(&ouvinte, &QProcess::readyReadStandardOutput, this, [this] {
        while (ouvinte.canReadLine())
            linhas << QString::fromUtf8(ouvinte.readLine()).trimmed();
    });
    ouvinte.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ouvinte.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUNA_OUVINTE_ATSPI)});
    QVERIFY2(ouvinte.waitForStarted(kEsperaDoOuvinte), qPrintable(ouvinte.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!linhas.filter(QRegularExpression(QStringLiteral("^(PRONTO|SEM BARRAMENTO)"))).isEmpty()
                                 || ouvinte.state() == QProcess::NotRunning,
                             kEsperaDoOuvinte);
    const QStringList sem = linhas.filter(QStringLiteral("SEM BARRAMENTO"));
    if (!sem.isEmpty())
        QSKIP(qPrintable(sem.first()));
    QVERIFY2(linhas.contains(QStringLiteral("PRONTO")), qPrintable(linhas.join(QLatin1Char('\n'))));

    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(), QStringLiteral("ADMIN"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));

    // The bridge learns of the listener through the bus: a plain label
    // (Qt's own, which says its new name) changed until it is heard once;
    // from then on every outcome counts.
    QLabel prova(QStringLiteral("ouvinte pronto"));
    prova.show();
    int vez = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            prova.setText(QStringLiteral("ouvinte pronto %1").arg(++vez));
            return !linhas.filter(QStringLiteral("ouvinte pronto")).isEmpty();
        }(),
        kEsperaDoOuvinte);
}

qsizetype TesteLeitorDeTela::marcar(QWidget* onde, const QString& texto)
{
    // Inside the window under test (another window would take its focus),
    // a plain label of Qt's own, which says its new name.
    QLabel marca(onde);
    marca.show();
    const qsizetype desde = linhas.size();
    marca.setText(texto);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(ouviu(texto, desde), kEsperaDoOuvinte); }();
    return linhas.size();
}

QStringList TesteLeitorDeTela::focosEmCelulas(qsizetype desde, qsizetype ate) const
{
    QStringList focos;
    for (const QString& l : linhas.mid(desde, ate - desde))
        if (l.contains(QLatin1String("\ttable cell\t")) && l.contains(QLatin1String("focus")))
            focos << l;
    return focos;
}

void TesteLeitorDeTela::cleanupTestCase()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    if (eq)
        Sessao::instancia()->desconectar();
    if (ouvinte.state() != QProcess::NotRunning) {
        ouvinte.closeWriteChannel();
        if (!ouvinte.waitForFinished(kEsperaDoOuvinte))
            ouvinte.kill();
        ouvinte.waitForFinished(kEsperaDoOuvinte);
    }
}

void TesteLeitorDeTela::abrir(const QString& id)
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    QVERIFY(teste::entrarNaSessao(*eq, QStringLiteral("admin")));
    janela = std::make_unique<JanelaPrincipal>(nullptr, criarTela);
    janela->resize(1280, 720);
    janela->show();
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    janela->mostrar(id);
    QVERIFY(janela->telaEmCache(id));
    QVERIFY(teste::esperarSemPedidos());
    teste::assentarJanela();
}

QStringList TesteLeitorDeTela::ouvidoDesde(qsizetype desde) const
{
    return linhas.mid(desde).filter(QStringLiteral("OUVI"));
}

QStringList TesteLeitorDeTela::ouvidos(const QString& evento, const QString& nome, qsizetype desde) const
{
    QStringList achados;
    for (const QString& l : linhas.mid(desde)) {
        const QStringList campos = l.split(QLatin1Char('\t'));
        if (campos.size() >= 5 && campos.at(0) == QLatin1String("OUVI") && campos.at(1).startsWith(evento)
            && campos.at(3) == nome.simplified())
            achados << l;
    }
    return achados;
}

bool TesteLeitorDeTela::ouviu(const QString& texto, qsizetype desde) const
{
    const QString nome = texto.simplified();
    for (const QString& l : linhas.mid(desde)) {
        const QStringList campos = l.split(QLatin1Char('\t'));
        if (campos.size() < 5 || campos.at(0) != QLatin1String("OUVI") || campos.at(3) != nome)
            continue;
        const QString& evento = campos.at(1);
        if ((evento == QLatin1String("object:state-changed:showing") && campos.at(4) == QLatin1String("1"))
            || evento == QLatin1String("object:property-change:accessible-name"))
            return true;
    }
    return false;
}

// The VLANs of the cards screen: two new VLANs in a row, each outcome on the
// notice line that already shows the one before, then the editor refuses a
// VLAN that exists, inside the editor. Each is heard.
void TesteLeitorDeTela::doisDesfechosNaMesmaTela()
{
    abrir(QStringLiteral("interfaces"));
    Tela* tela = janela->telaEmCache(QStringLiteral("interfaces"));
    for (Abas* abas : tela->findChildren<Abas*>())
        abas->mostrar(QStringLiteral("vlans"));
    QVERIFY(teste::esperarSemPedidos());
    teste::assentarJanela();
    BotaoCyber* nova = botaoDoLeitor(tela, QStringLiteral("NOVA VLAN"));
    QVERIFY(nova);
    LinhaDeAviso* aviso = tela->linhaDeAviso();
    QStringList ditos;
    for (const char* numero : {"98", "99"}) {
        const qsizetype desde = linhas.size();
        UsuarioDeDialogos usuario;
        usuario.responder([numero](DialogoAberto& d) {
            d.preencher(QStringLiteral("número da VLAN (1 a 4094)"), QString::fromLatin1(numero));
            d.escolher(QStringLiteral("Placa pai"), QStringLiteral("em1"));
            QVERIFY(d.confirmar());
        });
        nova->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(aviso->isVisible() && aviso->texto().contains(QString::fromLatin1(numero)));
        const QString texto = aviso->texto();
        QTRY_VERIFY2_WITH_TIMEOUT(
            ouviu(texto, desde),
            qPrintable(
                QStringLiteral("não ouviu \"%1\"; ouviu:\n%2").arg(texto, ouvidoDesde(desde).join(QLatin1Char('\n')))),
            kEsperaDoOuvinte);
        ditos << texto;
        qInfo().noquote() << "ouvido:" << ouvidoDesde(desde).filter(texto.simplified()).join(QStringLiteral(" | "));
    }
    QCOMPARE(ditos.size(), 2);
    QVERIFY(ditos.at(0) != ditos.at(1));

    const qsizetype desde = linhas.size();
    const QString recusa = QStringLiteral("Já existe a VLAN 99 em em1.");
    bool ouvida = false;
    UsuarioDeDialogos usuario;
    usuario.responder([&](DialogoAberto& d) {
        d.preencher(QStringLiteral("número da VLAN (1 a 4094)"), QStringLiteral("99"));
        d.escolher(QStringLiteral("Placa pai"), QStringLiteral("em1"));
        QVERIFY(!d.confirmar());
        QCOMPARE(d.erro(), recusa);
        // Heard while the editor is open, as the user reads it.
        QTRY_VERIFY_WITH_TIMEOUT(ouviu(recusa, desde), kEsperaDoOuvinte);
        ouvida = true;
        d.cancelar();
    });
    nova->click();
    QVERIFY(teste::esperarSemPedidos());
    qInfo().noquote() << "ouvido:" << ouvidoDesde(desde).filter(recusa).join(QStringLiteral(" | "));
    QVERIFY2(ouvida, qPrintable(ouvidoDesde(desde).join(QLatin1Char('\n'))));
}

// A log search: its count is heard as it comes, and so is the next one.
void TesteLeitorDeTela::contagemDaBusca()
{
    abrir(QStringLiteral("logs"));
    Tela* tela = janela->telaEmCache(QStringLiteral("logs"));
    CampoCyber* busca = nullptr;
    for (CampoCyber* c : tela->findChildren<CampoCyber*>())
        if (c->placeholderText().startsWith(QLatin1String("procurar")))
            busca = c;
    QVERIFY(busca);
    QStringList contagens;
    for (const char* palavra : {"a", "zzz-nada-assim"}) {
        const qsizetype desde = linhas.size();
        busca->setText(QString::fromLatin1(palavra));
        busca->setFocus(Qt::TabFocusReason);
        QTest::keyClick(busca, Qt::Key_Return);
        QVERIFY(teste::esperarSemPedidos());
        Rotulo* situacao = nullptr;
        QTRY_VERIFY([&] {
            for (Rotulo* r : tela->findChildren<Rotulo*>())
                // This search's answer, not the one before still shown.
                if (r->isVisible() && (contagens.isEmpty() || r->texto() != contagens.last())
                    && (r->texto().endsWith(QLatin1String("encontrada(s)."))
                        || r->texto().contains(QLatin1String("Nada encontrado"))
                        || r->texto().contains(QLatin1String("mais recentes com"))))
                    situacao = r;
            return situacao != nullptr;
        }());
        const QString texto = situacao->texto();
        const auto contar = qScopeGuard([&] {
            if (!ouviu(texto, desde))
                for (const QString& l : ouvidoDesde(desde))
                    qWarning().noquote() << "ouvido:" << l;
        });
        QTRY_VERIFY2_WITH_TIMEOUT(
            ouviu(texto, desde),
            qPrintable(
                QStringLiteral("não ouviu \"%1\"; ouviu:\n%2").arg(texto, ouvidoDesde(desde).join(QLatin1Char('\n')))),
            kEsperaDoOuvinte);
        qInfo().noquote() << "ouvido:" << ouvidoDesde(desde).filter(texto.simplified()).join(QStringLiteral(" | "));
        contagens << texto;
    }
    QVERIFY(contagens.at(0) != contagens.at(1));
}

// A table says the focus on a cell only while it holds the keyboard's focus
// and the user moved it: not while the keys are in another field, and not
// when a refill (a re-read every few seconds) puts it back on the row it
// was on.
void TesteLeitorDeTela::tabelaSoAnunciaOFocoQueTem()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    QWidget quadro;
    auto* caixa = new QVBoxLayout(&quadro);
    auto* campo = new CampoCyber(QStringLiteral("procurar"), &quadro);
    auto* tabela = new TabelaCyber(&quadro);
    caixa->addWidget(campo);
    caixa->addWidget(tabela);
    tabela->setColumnCount(2);
    tabela->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ESTADO")});
    tabela->definirChaveDaLinha([tabela](int linha) { return tabela->texto(linha, 0); });
    const auto preencher = [tabela](const QString& estado) {
        QList<LinhaDaTabela> novas;
        for (const char* nome : {"vm-a", "vm-b", "vm-c"}) {
            LinhaDaTabela l;
            l.textos = {QString::fromLatin1(nome), estado};
            novas << l;
        }
        tabela->preencherEmLote(novas);
    };
    preencher(QStringLiteral("ligando"));
    quadro.resize(600, 400);
    quadro.show();
    quadro.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&quadro));

    // The keys are in the search field: a row chosen by the program is
    // no focus anyone moved.
    campo->setFocus(Qt::TabFocusReason);
    qsizetype desde = marcar(&quadro, QStringLiteral("marca: no campo"));
    tabela->selecionarLinha(1);
    qsizetype ate = marcar(&quadro, QStringLiteral("marca: linha escolhida"));
    QVERIFY2(focosEmCelulas(desde, ate).isEmpty(), qPrintable(focosEmCelulas(desde, ate).join(QLatin1Char('\n'))));

    // In the table, the focus moved to another row: heard on the cell it reached.
    tabela->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tabela->hasFocus());
    desde = marcar(&quadro, QStringLiteral("marca: na tabela"));
    // (the row the keys reach, set as the arrow sets it)
    tabela->selectionModel()->setCurrentIndex(tabela->model()->index(2, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QCOMPARE(tabela->currentIndex().row(), 2);
    ate = marcar(&quadro, QStringLiteral("marca: seta"));
    const QStringList naSeta = focosEmCelulas(desde, ate);
    qInfo().noquote() << "ouvido na seta:" << naSeta.join(QStringLiteral(" | "));
    QVERIFY2(!naSeta.filter(QStringLiteral("vm-c")).isEmpty(),
             qPrintable(linhas.mid(desde, ate - desde).join(QLatin1Char('\n'))));

    // The re-read every few seconds: the same rows, a state that changed.
    desde = ate;
    for (const char* estado : {"ligada", "desligando", "desligada"})
        preencher(QString::fromLatin1(estado));
    ate = marcar(&quadro, QStringLiteral("marca: releituras"));
    QVERIFY2(focosEmCelulas(desde, ate).isEmpty(), qPrintable(focosEmCelulas(desde, ate).join(QLatin1Char('\n'))));
    QCOMPARE(tabela->currentIndex().row(), 2);
    QVERIFY(tabela->hasFocus());
}

// The same refusal twice in a row, each an answer to a press of the same
// button (the time screen's Sincronizar with a server word it refuses): heard
// both times, not only the first.
void TesteLeitorDeTela::mesmaRecusaDuasVezes()
{
    abrir(QStringLiteral("hora"));
    Tela* tela = janela->telaEmCache(QStringLiteral("hora"));
    BotaoCyber* sincronizar = botaoDoLeitor(tela, QStringLiteral("Sincronizar"));
    QVERIFY(sincronizar);
    CampoCyber* servidor = nullptr;
    for (CampoCyber* c : tela->findChildren<CampoCyber*>())
        if (c->placeholderText().startsWith(QLatin1String("servidor")))
            servidor = c;
    QVERIFY(servidor);
    servidor->setText(QStringLiteral("-x"));
    const QString recusa = QStringLiteral("Informe o nome ou o endereço do servidor.");
    for (int vez = 1; vez <= 2; ++vez) {
        const qsizetype desde = linhas.size();
        QTest::mouseClick(sincronizar, Qt::LeftButton);
        QCOMPARE(tela->linhaDeAviso()->texto(), recusa);
        QTRY_VERIFY2_WITH_TIMEOUT(ouviu(recusa, desde),
                                  qPrintable(QStringLiteral("vez %1; ouviu:\n%2")
                                                 .arg(vez)
                                                 .arg(ouvidoDesde(desde).join(QLatin1Char('\n')))),
                                  kEsperaDoOuvinte);
    }
    QVERIFY(teste::esperarSemPedidos());
}

// The connect screen says why a login did not happen (a field missing,
// twice; a wrong password; a port nobody answers on) and, after a login, that
// the link was lost: each heard as it shows.
void TesteLeitorDeTela::conexaoDizRecusasEPerda()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    Sessao::instancia()->desconectar();
    QStackedWidget pilha;
    const PaginasDoModoNormal paginas = montarModoNormal(pilha);
    pilha.resize(1280, 720);
    pilha.show();
    pilha.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&pilha));
    UsuarioDeDialogos dialogos; // the appliance's key, if it is asked about
    for (int i = 0; i < 4; ++i)
        dialogos.confirmar();
    TelaConexao* conexao = paginas.conexao;
    const auto campo = [conexao](const char* nome) { return conexao->findChild<CampoCyber*>(QLatin1String(nome)); };
    auto* entrar = conexao->findChild<BotaoCyber*>(QStringLiteral("botaoEntrar"));
    QVERIFY(entrar);
    campo("campoEquipamento")->setText(eq->endereco());
    campo("campoUsuario")->setText(QStringLiteral("admin"));
    campo("campoPorta")->setText(QString::number(eq->porta()));

    const auto ouvirOAviso = [&](const char* caso, qsizetype desde) {
        const QString aviso = conexao->textoDoAviso();
        QVERIFY2(!aviso.isEmpty(), caso);
        QTRY_VERIFY2_WITH_TIMEOUT(ouviu(aviso, desde),
                                  qPrintable(QStringLiteral("%1: não ouviu \"%2\"; ouviu:\n%3")
                                                 .arg(QString::fromLatin1(caso), aviso,
                                                      ouvidoDesde(desde).join(QLatin1Char('\n')))),
                                  kEsperaDoOuvinte);
        qInfo().noquote() << caso << "ouvido:" << ouvidoDesde(desde).filter(aviso.simplified()).join(" | ");
    };

    // No password, twice.
    for (const char* caso : {"sem senha", "sem senha de novo"}) {
        campo("campoSenha")->clear();
        const qsizetype desde = linhas.size();
        QTest::mouseClick(entrar, Qt::LeftButton);
        QCOMPARE(conexao->textoDoAviso(), QStringLiteral("Diga a senha."));
        ouvirOAviso(caso, desde);
    }

    // A wrong password; a port nobody answers on.
    QSignalSpy concluidas(Sessao::instancia(), &Sessao::conexaoConcluida);
    QTcpServer fechado;
    QVERIFY(fechado.listen(QHostAddress::LocalHost));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    for (const auto& [caso, porta, senha] :
         {std::tuple{"senha errada", eq->porta(), QStringLiteral("errada")},
          std::tuple{"porta recusada", portaFechada, eq->senhaDe(QStringLiteral("admin"))}}) {
        campo("campoPorta")->setText(QString::number(porta));
        campo("campoSenha")->setText(senha);
        const qsizetype desde = linhas.size();
        concluidas.clear();
        QTest::mouseClick(entrar, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!conexao->ocupada() && !concluidas.isEmpty(), kEsperaDoOuvinte);
        QCOMPARE(pilha.currentWidget(), conexao);
        ouvirOAviso(caso, desde);
    }

    // In, then the link drops: the loss is said on the connect screen.
    campo("campoPorta")->setText(QString::number(eq->porta()));
    campo("campoSenha")->setText(eq->senhaDe(QStringLiteral("admin")));
    QTest::mouseClick(entrar, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pilha.currentWidget(), paginas.principal, kEsperaDoOuvinte);
    QVERIFY(teste::esperarSemPedidos());
    const quint16 porta = eq->porta();
    const qsizetype desde = linhas.size();
    eq->parar();
    QTRY_COMPARE_WITH_TIMEOUT(pilha.currentWidget(), conexao, kEsperaDoOuvinte);
    QTRY_VERIFY_WITH_TIMEOUT(conexao->textoDoAviso().contains(TransporteSsh::mensagemDePerda()), kEsperaDoOuvinte);
    ouvirOAviso("conexão perdida", desde);
    QVERIFY2(eq->iniciar(porta), qPrintable(eq->erro()));
}

// A chooser named by what it chooses says what it is set to: on the focus
// and on each new choice, before its list was ever opened.
void TesteLeitorDeTela::escolhaDizOValor()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    QWidget quadro;
    auto* caixa = new QVBoxLayout(&quadro);
    auto* campo = new CampoCyber(QStringLiteral("porta"), &quadro);
    auto* rotulo = new Rotulo(QStringLiteral("Quem alcança o banco"), 11, Rotulo::Texto, &quadro);
    auto* escolha = new QComboBox(&quadro);
    escolha->addItems({QStringLiteral("só este equipamento (127.0.0.1)"), QStringLiteral("toda a rede (0.0.0.0)")});
    caixa->addWidget(campo);
    caixa->addWidget(rotulo);
    caixa->addWidget(escolha);
    // Named as the screens name it: by the label above it.
    acessibilidade::nomearCampos(&quadro);
    QCOMPARE(escolha->accessibleName(), QStringLiteral("Quem alcança o banco"));
    quadro.resize(500, 200);
    quadro.show();
    quadro.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&quadro));
    campo->setFocus(Qt::TabFocusReason);
    qsizetype desde = marcar(&quadro, QStringLiteral("marca: no campo"));

    escolha->setFocus(Qt::TabFocusReason);
    const QString noFoco = QStringLiteral("Quem alcança o banco: só este equipamento (127.0.0.1)");
    QTRY_VERIFY2_WITH_TIMEOUT(!ouvidos(QStringLiteral("focus:"), noFoco, desde).isEmpty()
                                  || !ouvidos(QStringLiteral("object:state-changed:focused"), noFoco, desde).isEmpty(),
                              qPrintable(ouvidoDesde(desde).join(QLatin1Char('\n'))), kEsperaDoOuvinte);

    desde = linhas.size();
    escolha->setCurrentIndex(1);
    const QString mudada = QStringLiteral("Quem alcança o banco: toda a rede (0.0.0.0)");
    QTRY_VERIFY2_WITH_TIMEOUT(!ouvidos(QStringLiteral("object:property-change:accessible-name"), mudada, desde).isEmpty(),
                              qPrintable(ouvidoDesde(desde).join(QLatin1Char('\n'))), kEsperaDoOuvinte);
}

// A table empty for now is named by its message; once rows come it is no
// longer: the listener hears the name change and the focus that comes back
// to it is not heard as "empty".
void TesteLeitorDeTela::tabelaPerdeONomeDeVaziaComAsLinhas()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    QWidget quadro;
    auto* caixa = new QVBoxLayout(&quadro);
    auto* campo = new CampoCyber(QStringLiteral("filtro"), &quadro);
    auto* tabela = new TabelaCyber(&quadro);
    caixa->addWidget(campo);
    caixa->addWidget(tabela);
    tabela->setColumnCount(2);
    tabela->setHorizontalHeaderLabels({QStringLiteral("ORIGEM"), QStringLiteral("BYTES")});
    const QString vazia = QStringLiteral("Nada capturado ainda.");
    tabela->definirMensagemVazia(vazia);
    tabela->preencherEmLote({});
    quadro.resize(600, 400);
    quadro.show();
    quadro.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&quadro));
    tabela->setFocus(Qt::TabFocusReason);
    qsizetype desde = marcar(&quadro, QStringLiteral("marca: na tabela vazia"));
    QVERIFY2(!linhas.filter(QLatin1String("\ttable\t") + vazia).isEmpty(),
             qPrintable(linhas.mid(linhas.size() - 20).join(QLatin1Char('\n'))));

    QList<LinhaDaTabela> novas;
    for (int i = 0; i < 40; ++i) {
        LinhaDaTabela l;
        l.textos = {QStringLiteral("10.0.0.%1").arg(i + 1), QString::number(100 * i)};
        novas << l;
    }
    desde = linhas.size();
    tabela->preencherEmLote(novas);
    campo->setFocus(Qt::TabFocusReason);
    tabela->setFocus(Qt::TabFocusReason);
    const qsizetype ate = marcar(&quadro, QStringLiteral("marca: com linhas"));
    const QStringList ouvidas = linhas.mid(desde, ate - desde);
    QVERIFY2(!ouvidas.filter(QStringLiteral("\tobject:property-change:accessible-name\ttable\t")).isEmpty(),
             qPrintable(ouvidas.join(QLatin1Char('\n'))));
    QVERIFY2(ouvidas.filter(vazia).isEmpty(), qPrintable(ouvidas.join(QLatin1Char('\n'))));
}

// What says a state: the banner asking for APLICAR is said as an alert as
// it appears (after the save's outcome), and a badge's new word is heard.
void TesteLeitorDeTela::faixaESeloMudando()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    QWidget quadro;
    auto* caixa = new QVBoxLayout(&quadro);
    auto* linha = new LinhaDeAviso(&quadro);
    const QString textoDaFaixa = QStringLiteral("Há mudanças gravadas que ainda NÃO estão valendo. Clique em APLICAR.");
    auto* faixa = new AvisoDeAplicar(textoDaFaixa, linha, &quadro);
    auto* selo = new Selo(QStringLiteral("NO AR"), Selo::Ok, &quadro);
    caixa->addWidget(linha);
    caixa->addWidget(faixa);
    caixa->addWidget(selo);
    quadro.resize(600, 300);
    quadro.show();
    quadro.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&quadro));
    qsizetype desde = marcar(&quadro, QStringLiteral("marca: antes"));

    linha->mostrar(QStringLiteral("Faixa 10.0.0.100 – 10.0.0.200 salva."), Rotulo::Ok);
    faixa->definirPendente(true);
    QTRY_VERIFY2_WITH_TIMEOUT(!ouvidos(QStringLiteral("object:state-changed:showing"), textoDaFaixa, desde)
                                   .filter(QStringLiteral("\talert\t"))
                                   .isEmpty(),
                              qPrintable(ouvidoDesde(desde).join(QLatin1Char('\n'))), kEsperaDoOuvinte);

    desde = linhas.size();
    selo->definirTexto(QStringLiteral("PARADO"));
    selo->definirTom(Selo::Perigo);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !ouvidos(QStringLiteral("object:property-change:accessible-name"), QStringLiteral("PARADO"), desde).isEmpty(),
        qPrintable(ouvidoDesde(desde).join(QLatin1Char('\n'))), kEsperaDoOuvinte);
}

static int executar_tst_leitor_de_tela(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet(kNoBarramento)) {
        const int r = rodarNoBarramento(argc, argv, motivoSemBarramento);
        if (r >= 0)
            return r;
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TesteLeitorDeTela teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_leitor_de_tela, executar_tst_leitor_de_tela)

#include "tst_leitor_de_tela.moc"
