#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/EnderecoDoEquipamento.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TelaConexao.h"
#include "shell/Tema.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include "principal/RegistroDeTestes.h"
#include <QtEndian>

#include <algorithm>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString linhaDeLogin = QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null");

// A well-formed key blob of type `tipo` that is not the simulator's.
QByteArray chaveAlheia(const QByteArray& tipo = "ssh-ed25519")
{
    QByteArray blob;
    auto texto = [&blob](const QByteArray& s) {
        char n[4];
        qToBigEndian<quint32>(quint32(s.size()), n);
        blob.append(n, 4);
        blob.append(s);
    };
    texto(tipo);
    texto(QByteArray(32, '\x5a'));
    return blob;
}

// A TCP port on 127.0.0.1 that takes connections (the kernel completes them)
// and never says a word: no SSH banner ever comes.
class PortaMuda {
public:
    PortaMuda()
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t t = sizeof a;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), t) == 0 && ::listen(fd, 8) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &t) == 0)
            numero = ntohs(a.sin_port);
    }
    ~PortaMuda()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int porta() const { return numero; }
    bool temConexao() const
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

private:
    int fd = -1;
    int numero = 0;
};

} // namespace

class TesteTelaConexao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void camposLidosDaConfiguracao();
    void conferencias_data();
    void conferencias();
    void enderecoLimpoVoltaAoCampo();
    void esperaENadaDeSegundoLogin();
    void loginGuardaOsCamposMasNuncaASenha();
    void falhaMostraAMensagemEGuardaNada();
    void chaveDesconhecidaPerguntaEGuarda();
    void chaveRecusadaNaoMandaSenha();
    void chaveMudadaSoComOEnderecoDigitado();
    void chaveDeOutroTipoENovaNaoMudada();
    void senhaSoAparecendoEnquantoSegura();
    void avisoEmTextoSimples();
    void avisosLongosCabemNoPainel_data();
    void avisosLongosCabemNoPainel();
    void cancelarDuranteAConexao();
    void impressaoComoEscrita_data();
    void impressaoComoEscrita();
    void listaNumLinkERecusada();
    void capturas_data();
    void capturas();

private:
    void conferirAvisoInteiro();
    void preencher(const QString& endereco, const QString& usuario, const QString& senha, const QString& porta);
    void clicarEntrar() { QTest::mouseClick(tela->findChild<BotaoCyber*>("botaoEntrar"), Qt::LeftButton); }
    CampoCyber* campo(const char* nome) { return tela->findChild<CampoCyber*>(QLatin1String(nome)); }
    void confiarNaChaveDoSimulador();
    bool loginChegou() const { return eq->linhas().contains(linhaDeLogin); }

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<TelaConexao> tela;
    QString senha;
};

void TesteTelaConexao::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    senha = eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(),
                                 QStringLiteral("ADMINISTRADOR"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
}

void TesteTelaConexao::init()
{
    QSettings().clear();
    QFile::remove(chaves::arquivo());
    eq->limparComandos();
    tela = std::make_unique<TelaConexao>();
    tela->resize(800, 600);
    tela->show();
}

void TesteTelaConexao::cleanup()
{
    tela.reset();
    Sessao::instancia()->desconectar();
}

void TesteTelaConexao::preencher(const QString& endereco, const QString& usuario, const QString& senhaDigitada,
                                 const QString& porta)
{
    campo("campoEquipamento")->setText(endereco);
    campo("campoUsuario")->setText(usuario);
    campo("campoSenha")->setText(senhaDigitada);
    campo("campoPorta")->setText(porta);
}

void TesteTelaConexao::confiarNaChaveDoSimulador()
{
    ChaveDoEquipamento chave;
    chave.equipamento = eq->endereco();
    chave.porta = eq->porta();
    chave.tipo = QStringLiteral("ssh-ed25519");
    chave.chave = QByteArray::fromBase64(eq->chavePublica().section(QLatin1Char(' '), 1, 1).toLatin1());
    QString erro;
    QVERIFY2(chaves::gravar(chave, &erro), qPrintable(erro));
}

void TesteTelaConexao::camposLidosDaConfiguracao()
{
    // nothing stored: the defaults
    QVERIFY(campo("campoEquipamento")->text().isEmpty());
    QCOMPARE(campo("campoUsuario")->text(), QStringLiteral("root"));
    QCOMPARE(campo("campoPorta")->text(), QStringLiteral("22"));
    QCOMPARE(campo("campoSenha")->echoMode(), QLineEdit::Password);
    QCOMPARE(campo("campoSenha")->placeholderText(), QStringLiteral("senha do equipamento"));

    QSettings config;
    config.setValue("conexao/equipamento", "10.9.8.7");
    config.setValue("conexao/usuario", "maria");
    config.setValue("conexao/porta", "2222");
    TelaConexao outra;
    QCOMPARE(outra.findChild<CampoCyber*>("campoEquipamento")->text(), QStringLiteral("10.9.8.7"));
    QCOMPARE(outra.findChild<CampoCyber*>("campoUsuario")->text(), QStringLiteral("maria"));
    QCOMPARE(outra.findChild<CampoCyber*>("campoPorta")->text(), QStringLiteral("2222"));
}

void TesteTelaConexao::conferencias_data()
{
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");

    const QString semEndereco = QStringLiteral("Diga o endereço do equipamento.");
    const QString semUsuario = QStringLiteral("Diga o usuário.");
    const QString semSenha = QStringLiteral("Diga a senha.");
    QTest::newRow("tudo vazio: o endereço primeiro") << "" << "" << "" << semEndereco;
    QTest::newRow("endereço só de espaços") << "   " << "root" << "x" << semEndereco;
    QTest::newRow("só o esquema sobra vazio") << "http://" << "root" << "x" << semEndereco;
    QTest::newRow("sem usuário nem senha: o usuário") << "10.0.0.1" << "" << "" << semUsuario;
    QTest::newRow("usuário só de espaços") << "10.0.0.1" << "  " << "x" << semUsuario;
    QTest::newRow("sem senha") << "10.0.0.1" << "root" << "" << semSenha;
}

void TesteTelaConexao::conferencias()
{
    QFETCH(QString, endereco);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);

    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    preencher(endereco, usuario, senha, QStringLiteral("22"));
    clicarEntrar();
    QCOMPARE(tela->textoDoAviso(), mensagem);
    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->perigo());
    QVERIFY(!tela->ocupada());
    QVERIFY(tela->findChild<BotaoCyber*>("botaoEntrar")->isEnabled());
    QTest::qWait(50);
    QCOMPARE(concluida.size(), 0); // nothing was sent
}

void TesteTelaConexao::enderecoLimpoVoltaAoCampo()
{
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    UsuarioDeDialogos usuario; // the key question, if it comes, is cancelled
    preencher(QStringLiteral(" HTTPS://127.0.0.1:%1/painel ").arg(eq->porta()), QStringLiteral("admin"), senha,
              QString::number(eq->porta()));
    clicarEntrar();
    QCOMPARE(campo("campoEquipamento")->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(campo("campoPorta")->text(), QString::number(eq->porta())); // the port field is untouched
    QCOMPARE(tela->textoDoAviso(),
             QStringLiteral("Tirei o \"http://\" — aqui vai só o endereço. Falando com o equipamento..."));
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000));
}

void TesteTelaConexao::esperaENadaDeSegundoLogin()
{
    confiarNaChaveDoSimulador();
    eq->definirFalha(QStringLiteral("Autenticacao"), QStringLiteral("login"), sim::Falha::atraso(400));
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();

    auto* botao = tela->findChild<BotaoCyber*>("botaoEntrar");
    QVERIFY(tela->ocupada());
    QVERIFY(!botao->isEnabled());
    QCOMPARE(botao->text(), QStringLiteral("CONECTANDO..."));
    QCOMPARE(tela->textoDoAviso(), QStringLiteral("Falando com o equipamento..."));

    // Enter in a field while waiting starts nothing
    QTest::keyClick(campo("campoSenha"), Qt::Key_Return);
    tela->tentarConectar();
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000));
    eq->limparFalhas();
    QCOMPARE(concluida.size(), 1);
    QTest::qWait(100);
    QCOMPARE(concluida.size(), 1);
    QCOMPARE(eq->linhas().count(linhaDeLogin), 1);
    QVERIFY(botao->isEnabled());
    QCOMPARE(botao->text(), QStringLiteral("ENTRAR"));
}

void TesteTelaConexao::loginGuardaOsCamposMasNuncaASenha()
{
    confiarNaChaveDoSimulador();
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);
    preencher(QStringLiteral("127.0.0.1/qualquer"), QStringLiteral(" admin "), senha,
              QStringLiteral(" %1 ").arg(eq->porta()));
    QTest::keyClick(campo("campoPorta"), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));

    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->ok());
    QVERIFY(campo("campoSenha")->text().isEmpty());
    QSettings config;
    QCOMPARE(config.value("conexao/equipamento").toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(config.value("conexao/usuario").toString(), QStringLiteral("admin"));
    QCOMPARE(config.value("conexao/porta").toString(), QString::number(eq->porta()));
    config.sync();
    QFile arquivo(config.fileName());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(!arquivo.readAll().contains(senha.toUtf8()));
    QVERIFY(Sessao::instancia()->conectado());
    QCOMPARE(Sessao::instancia()->porta(), int(eq->porta()));
}

void TesteTelaConexao::falhaMostraAMensagemEGuardaNada()
{
    confiarNaChaveDoSimulador();
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);
    preencher(eq->endereco(), QStringLiteral("admin"), QStringLiteral("errada"), QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000));
    const QString mensagem = concluida.at(0).at(1).toString();
    QVERIFY(!mensagem.isEmpty());
    QCOMPARE(tela->textoDoAviso(), mensagem);
    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->perigo());
    QCOMPARE(conectou.size(), 0);
    QCOMPARE(campo("campoSenha")->text(), QStringLiteral("errada")); // what was typed stays
    QVERIFY(!QSettings().contains("conexao/equipamento"));
}

void TesteTelaConexao::chaveDesconhecidaPerguntaEGuarda()
{
    UsuarioDeDialogos usuario;
    usuario.responder([this](DialogoAberto& d) {
        QCOMPARE(d.titulo(), QStringLiteral("Confiar neste equipamento?"));
        const QString tudo = d.textos().join(QLatin1Char('\n'));
        QVERIFY2(tudo.contains(eq->impressaoDigital()), qPrintable(tudo));
        QVERIFY(tudo.contains(QStringLiteral("ssh-ed25519")));
        QVERIFY(tudo.contains(QStringLiteral("127.0.0.1")));
        QVERIFY(d.confirmar());
    });
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));
    QCOMPARE(usuario.vistos().size(), 1);
    QCOMPARE(usuario.pendentes(), 0);

    QFile arquivo(chaves::arquivo());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conhecidos = arquivo.readAll();
    QVERIFY(conhecidos.contains(eq->chavePublica().section(QLatin1Char(' '), 1, 1).toLatin1()));

    // second login: no question
    Sessao::instancia()->desconectar();
    tela->hide();
    tela->show();
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));
    QCOMPARE(usuario.vistos().size(), 1);
}

void TesteTelaConexao::chaveRecusadaNaoMandaSenha()
{
    UsuarioDeDialogos usuario;
    // Behind the question, the first contact is said in a neutral tone:
    // nothing is wrong yet.
    QColor corAtras;
    usuario.responder([this, &corAtras](DialogoAberto& d) {
        QVERIFY(tela->textoDoAviso().contains(QStringLiteral("ainda não é conhecido")));
        corAtras = tela->findChild<Rotulo*>("aviso")->corAtual();
        d.cancelar();
    });
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 20000);
    QVERIFY(!usuario.vistos()[0].aceito);
    QTest::qWait(100);

    QCOMPARE(concluida.size(), 1);
    QVERIFY(!tela->ocupada());
    QVERIFY(!Sessao::instancia()->conectado());
    QVERIFY(eq->linhas().isEmpty()); // never logged in, so nothing ran
    QVERIFY(!QFile::exists(chaves::arquivo()) || QFile(chaves::arquivo()).size() == 0);
    QVERIFY(tela->textoDoAviso().contains(QStringLiteral("senha não foi enviada")));
    QCOMPARE(corAtras, Tema::instancia()->texto());
    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->texto());
}

void TesteTelaConexao::chaveMudadaSoComOEnderecoDigitado()
{
    ChaveDoEquipamento antiga;
    antiga.equipamento = eq->endereco();
    antiga.porta = eq->porta();
    antiga.tipo = QStringLiteral("ssh-ed25519");
    antiga.chave = chaveAlheia();
    QString erro;
    QVERIFY2(chaves::gravar(antiga, &erro), qPrintable(erro));

    UsuarioDeDialogos usuario;
    usuario.responder([this](DialogoAberto& d) {
        QCOMPARE(d.titulo(), QStringLiteral("A chave do equipamento mudou"));
        const QString tudo = d.textos().join(QLatin1Char('\n'));
        QVERIFY(tudo.contains(eq->impressaoDigital()));
        QVERIFY(tudo.contains(chaves::impressaoSha256(chaveAlheia())));
        QVERIFY(!d.confirmar()); // not without typing the address
        d.digitarConfirmacao(QStringLiteral("10.0.0.1"));
        QVERIFY(!d.confirmar());
        d.cancelar();
    });
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty(); }, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 20000);
    QTest::qWait(100);
    QCOMPARE(conectou.size(), 0);
    QVERIFY(eq->linhas().isEmpty());
    // the appliance's whole message, last sentence included, stays readable in the panel
    QVERIFY(tela->textoDoAviso().endsWith(QStringLiteral("A senha não foi enviada.")));
    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->perigo()); // a changed key alarms
    conferirAvisoInteiro();
    QFile arquivo(chaves::arquivo());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains(chaveAlheia().toBase64()));
    arquivo.close();

    // typing the address replaces the stored key and logs in
    usuario.digitarEConfirmar(QStringLiteral(" 127.0.0.1 "));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));
    QCOMPARE(usuario.vistos().size(), 2);
    QVERIFY(usuario.vistos()[1].aceito);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conhecidos = arquivo.readAll();
    QVERIFY(!conhecidos.contains(chaveAlheia().toBase64()));
    QVERIFY(conhecidos.contains(eq->chavePublica().section(QLatin1Char(' '), 1, 1).toLatin1()));
}

// The appliance shows an Ed25519 key where an ECDSA one was kept (it no
// longer has that one): a new key to confirm, with the kept type named, not
// the changed-key alarm; confirmed, it is kept beside the other.
void TesteTelaConexao::chaveDeOutroTipoENovaNaoMudada()
{
    ChaveDoEquipamento antiga;
    antiga.equipamento = eq->endereco();
    antiga.porta = eq->porta();
    antiga.tipo = QStringLiteral("ecdsa-sha2-nistp256");
    antiga.chave = chaveAlheia("ecdsa-sha2-nistp256");
    QString erro;
    QVERIFY2(chaves::gravar(antiga, &erro), qPrintable(erro));

    UsuarioDeDialogos usuario;
    QColor corAtras;
    usuario.responder([this, &corAtras](DialogoAberto& d) {
        QCOMPARE(d.titulo(), QStringLiteral("Confiar neste equipamento?"));
        const QString tudo = d.textos().join(QLatin1Char('\n'));
        QVERIFY2(tudo.contains(eq->impressaoDigital()), qPrintable(tudo));
        QVERIFY2(tudo.contains(QStringLiteral("ecdsa-sha2-nistp256")), qPrintable(tudo));
        QVERIFY2(!tudo.contains(QStringLiteral("primeira vez")), qPrintable(tudo));
        QVERIFY(tela->textoDoAviso().contains(QStringLiteral("ecdsa-sha2-nistp256")));
        corAtras = tela->findChild<Rotulo*>("aviso")->corAtual();
        QVERIFY(d.confirmar()); // no address to type: not the changed-key question
    });
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));
    QCOMPARE(usuario.vistos().size(), 1);
    QCOMPARE(corAtras, Tema::instancia()->texto());
    QFile arquivo(chaves::arquivo());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray conhecidos = arquivo.readAll();
    QVERIFY(conhecidos.contains(antiga.chave.toBase64()));
    QVERIFY(conhecidos.contains(eq->chavePublica().section(QLatin1Char(' '), 1, 1).toLatin1()));
}

void TesteTelaConexao::senhaSoAparecendoEnquantoSegura()
{
    CampoCyber* campoSenha = campo("campoSenha");
    campoSenha->setText(QStringLiteral("segredo"));
    auto* olho = tela->findChild<QAbstractButton*>("botaoVerSenha");
    QVERIFY(olho);
    QCOMPARE(olho->toolTip(), QStringLiteral("Segure para ver a senha"));

    QTest::mousePress(olho, Qt::LeftButton);
    QCOMPARE(campoSenha->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(olho, Qt::LeftButton);
    QCOMPARE(campoSenha->echoMode(), QLineEdit::Password);

    // shown again (after a logout): password cleared and hidden
    QTest::mousePress(olho, Qt::LeftButton);
    tela->hide();
    tela->show();
    QCOMPARE(campoSenha->echoMode(), QLineEdit::Password);
    QVERIFY(campoSenha->text().isEmpty());
    QVERIFY(tela->textoDoAviso().isEmpty());
}

void TesteTelaConexao::avisoEmTextoSimples()
{
    auto* aviso = tela->findChild<Rotulo*>("aviso");
    tela->mostrarAviso(QStringLiteral("<b>x</b>"), true);
    QCOMPARE(aviso->texto(), QStringLiteral("<b>x</b>"));
}

// The whole status line lies inside the panel, below the fields and beside
// no button, and every line of it fits the label's width and height.
void TesteTelaConexao::conferirAvisoInteiro()
{
    QCoreApplication::processEvents();
    auto* aviso = tela->findChild<Rotulo*>("aviso");
    auto* painel = tela->findChild<PainelCyber*>();
    QVERIFY(aviso && painel);
    const QRect avisoNaTela(aviso->mapTo(tela.get(), QPoint(0, 0)), aviso->size());
    const QRect areaDoPainel = painel->areaConteudo().translated(painel->pos());
    QVERIFY2(areaDoPainel.contains(avisoNaTela),
             qPrintable(QStringLiteral("aviso %1,%2 %3x%4 fora do painel %5,%6 %7x%8")
                            .arg(avisoNaTela.x()).arg(avisoNaTela.y()).arg(avisoNaTela.width())
                            .arg(avisoNaTela.height()).arg(areaDoPainel.x()).arg(areaDoPainel.y())
                            .arg(areaDoPainel.width()).arg(areaDoPainel.height())));
    QVERIFY(tela->rect().contains(painel->geometry()));

    QList<QWidget*> outros;
    for (CampoCyber* c : tela->findChildren<CampoCyber*>())
        outros << c;
    for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
        outros << b;
    QVERIFY(outros.size() >= 6);
    for (QWidget* w : std::as_const(outros)) {
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(tela.get(), QPoint(0, 0)), w->size());
        QVERIFY2(!r.intersects(avisoNaTela), qPrintable(w->objectName()));
    }

    // Every line of it, long words broken where they must be, within the
    // label's width and height.
    QTextLayout disposicao(aviso->texto(), Tema::instancia()->fonteMono(11, false));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicao.setTextOption(opcao);
    qreal altura = 0;
    disposicao.beginLayout();
    for (QTextLine linha = disposicao.createLine(); linha.isValid(); linha = disposicao.createLine()) {
        linha.setLineWidth(aviso->width());
        QVERIFY2(linha.naturalTextWidth() <= aviso->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(linha.naturalTextWidth()).arg(aviso->width())));
        altura += linha.height();
    }
    disposicao.endLayout();
    QVERIFY2(altura <= aviso->height(), qPrintable(QStringLiteral("%1 > %2").arg(altura).arg(aviso->height())));
}

void TesteTelaConexao::avisosLongosCabemNoPainel_data()
{
    QTest::addColumn<QString>("texto");
    const QString guardada = chaves::impressaoSha256(chaveAlheia());
    const QString recebida = QStringLiteral("SHA256:") + QString(43, QLatin1Char('W'));
    QTest::newRow("chave mudou")
        << QStringLiteral("A chave do equipamento mudou desde a última conexão: pode ser outro aparelho se passando "
                          "por ele. Guardada: ecdsa-sha2-nistp521 %1. Recebida: ecdsa-sha2-nistp521 %2. "
                          "A senha não foi enviada.")
               .arg(guardada, recebida);
    QTest::newRow("chave desconhecida")
        << QStringLiteral("Este equipamento ainda não é conhecido. Confira a impressão digital da chave dele "
                          "(ecdsa-sha2-nistp521 %1) antes de confiar nele; a senha não foi enviada.")
               .arg(recebida);
    QString nome;
    while (nome.size() < 253)
        nome += QStringLiteral("segmento-de-nome-longo.");
    nome.truncate(253);
    QTest::newRow("nome de 253 caracteres")
        << QStringLiteral("Não encontrei o equipamento \"%1\" na rede.").arg(nome);
    QTest::newRow("ipv6 recusado")
        << QStringLiteral("O equipamento fe80:abcd:ef01:2345:6789:abcd:ef01:2345%enp0s31f6xyz não aceitou a conexão "
                          "na porta 65535.");
    QTest::newRow("interface ipv6") << limparEndereco(QStringLiteral("zuna%01")).erro;
    QTest::newRow("marcacao") << QStringLiteral("<b>negrito</b> ").repeated(30).trimmed();
}

void TesteTelaConexao::avisosLongosCabemNoPainel()
{
    QFETCH(QString, texto);
    QVERIFY(!texto.isEmpty());
    auto* painel = tela->findChild<PainelCyber*>();
    tela->mostrarAviso(QStringLiteral("Diga a senha."), true);
    QCoreApplication::processEvents();
    const int alturaComum = painel->height();
    QVERIFY(alturaComum >= 340);
    for (const QSize tamanho : {QSize(800, 600), QSize(0, 0)}) { // (0, 0): the screen's minimum
        tela->resize(tamanho);
        tela->mostrarAviso(texto, true);
        QCOMPARE(tela->textoDoAviso(), texto);
        conferirAvisoInteiro();
        if (QTest::currentTestFailed())
            return;
    }
    // ZUNA_FOTOS=<folder>: pictures of each long message at the screen's minimum size in the three themes.
    if (const QString fotos = qEnvironmentVariable("ZUNA_FOTOS"); !fotos.isEmpty()) {
        Tema* tema = Tema::instancia();
        const Tema::Variante antes = tema->varianteAtual();
        for (const Tema::Variante v : {Tema::Neon, Tema::Escuro, Tema::Claro}) {
            tema->definirVariante(v);
            qApp->setStyleSheet(tema->folhaDeEstilo());
            QTest::qWait(100);
            tela->grab().save(fotos + QStringLiteral("/conexao-aviso-%1-%2.png")
                                          .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'),
                                               tema->nomeDaVariante()));
        }
        tema->definirVariante(antes);
        qApp->setStyleSheet(tema->folhaDeEstilo());
    }
    // A short message afterwards gives the panel its usual size back.
    tela->mostrarAviso(QStringLiteral("Diga a senha."), true);
    QCoreApplication::processEvents();
    QCOMPARE(painel->height(), alturaComum);
}

// A login held by a peer that never answers is given up with CANCELAR at
// once; the screen is ready again and the next login does not wait.
void TesteTelaConexao::cancelarDuranteAConexao()
{
    confiarNaChaveDoSimulador();
    PortaMuda mudo;
    QVERIFY(mudo.porta() > 0);
    auto* cancelar = tela->findChild<BotaoCyber*>("botaoCancelar");
    auto* entrar = tela->findChild<BotaoCyber*>("botaoEntrar");
    QVERIFY(cancelar);
    QVERIFY(!cancelar->isVisible());
    QSignalSpy conectou(tela.get(), &TelaConexao::conectou);

    preencher(QStringLiteral("127.0.0.1"), QStringLiteral("admin"), senha, QString::number(mudo.porta()));
    clicarEntrar();
    QVERIFY(tela->ocupada());
    QVERIFY(cancelar->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(mudo.temConexao(), 10000);
    // ZUNA_FOTOS=<folder>: pictures of the waiting screen in the three themes.
    if (const QString fotos = qEnvironmentVariable("ZUNA_FOTOS"); !fotos.isEmpty()) {
        Tema* tema = Tema::instancia();
        const Tema::Variante antes = tema->varianteAtual();
        for (const Tema::Variante v : {Tema::Neon, Tema::Escuro, Tema::Claro}) {
            tema->definirVariante(v);
            qApp->setStyleSheet(tema->folhaDeEstilo());
            QTest::qWait(200);
            tela->grab().save(fotos + QStringLiteral("/conexao-cancelar-%1.png").arg(tema->nomeDaVariante()));
        }
        tema->definirVariante(antes);
        qApp->setStyleSheet(tema->folhaDeEstilo());
    }
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QVERIFY(!tela->ocupada());
    QVERIFY(!cancelar->isVisible());
    QVERIFY(entrar->isEnabled());
    QCOMPARE(entrar->text(), QStringLiteral("ENTRAR"));
    QCOMPARE(tela->textoDoAviso(), QStringLiteral("Conexão cancelada. Nada foi guardado."));

    preencher(QStringLiteral("127.0.0.1"), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !conectou.isEmpty(); }, 20000));
    QCOMPARE(tela->textoDoAviso(), QStringLiteral("Conectado."));
    QCOMPARE(QSettings().value("conexao/porta").toString(), QString::number(eq->porta()));
}

// A fingerprint and a path longer than a line: the status breaks them where
// it must, and reads (to assistive technology too) exactly as written, so a
// fingerprint read or copied from it compares.
void TesteTelaConexao::impressaoComoEscrita_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("impressão digital")
        << QStringLiteral("Este equipamento ainda não é conhecido. Confira a impressão digital da chave dele "
                          "(ssh-ed25519 %1) antes de confiar nele; a senha não foi enviada.")
               .arg(chaves::impressaoSha256(chaveAlheia()));
    QTest::newRow("caminho da lista")
        << QStringLiteral("Não consegui ler a lista de equipamentos conhecidos (%1); confira ou apague esse arquivo.")
               .arg(QStringLiteral("/home/operador-de-rede/.local/share/ZunaBox/dados-da-filial-centro/known_hosts"));
}

void TesteTelaConexao::impressaoComoEscrita()
{
    QFETCH(QString, texto);
    tela->resize(800, 600);
    tela->mostrarAviso(texto, true);
    QWidget* aviso = tela->findChild<QWidget*>("aviso");
    QVERIFY(aviso);
    QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(aviso);
    QVERIFY(acessivel);
    QCOMPARE(acessivel->text(QAccessible::Name), texto);
    QVERIFY(!acessivel->text(QAccessible::Name).contains(QChar(0x200B)));
    conferirAvisoInteiro();
}

// A link planted where the known hosts live: refused, with what to do, before
// the password; the link's target is neither trusted nor rewritten.
void TesteTelaConexao::listaNumLinkERecusada()
{
    QTemporaryDir outra;
    QVERIFY(outra.isValid());
    const QString alvo = outra.filePath(QStringLiteral("alheio"));
    {
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const auto modoAlheio =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(alvo, modoAlheio));
    QFile::remove(chaves::arquivo());
    QVERIFY(QDir().mkpath(QFileInfo(chaves::arquivo()).absolutePath()));
    QVERIFY(QFile::link(alvo, chaves::arquivo()));

    UsuarioDeDialogos usuario;
    usuario.confirmar(); // were the key asked about, it would be trusted
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QVERIFY(QTest::qWaitFor([&] { return !concluida.isEmpty() && !tela->ocupada(); }, 20000));
    QVERIFY2(tela->textoDoAviso().contains(QStringLiteral("link simbólico")), qPrintable(tela->textoDoAviso()));
    QCOMPARE(tela->findChild<Rotulo*>("aviso")->corAtual(), Tema::instancia()->perigo());
    QCOMPARE(usuario.vistos().size(), 0);
    QVERIFY(!loginChegou());
    QFile f(alvo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().isEmpty());
    QCOMPARE(QFile::permissions(alvo) & 0x7077, modoAlheio);
    QVERIFY(QFileInfo(chaves::arquivo()).isSymLink());
}

void TesteTelaConexao::capturas_data()
{
    teste::Captura::temas();
}

// Writes images to look at when ZUNA_CAPTURAS names a folder: the connect
// screen at 1280 x 720 with the first-contact question over it.
void TesteTelaConexao::capturas()
{
    if (teste::Captura::pasta().isEmpty())
        QSKIP("ZUNA_CAPTURAS não definida");
    QFETCH(int, variante);
    const teste::Captura captura(variante);
    tela->resize(1280, 720);
    QPixmap foto;
    UsuarioDeDialogos usuario;
    usuario.responder([&](DialogoAberto& d) {
        QVERIFY(QTest::qWaitForWindowExposed(d.dialogo()));
        foto = tela->grab();
        QPainter pintor(&foto);
        pintor.drawPixmap(tela->mapFromGlobal(d.dialogo()->mapToGlobal(QPoint(0, 0))), d.dialogo()->grab());
        pintor.end();
        d.cancelar();
    });
    QSignalSpy concluida(Sessao::instancia(), &Sessao::conexaoConcluida);
    preencher(eq->endereco(), QStringLiteral("admin"), senha, QString::number(eq->porta()));
    clicarEntrar();
    QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 20000);
    QVERIFY(!foto.isNull());
    QVERIFY(foto.save(captura.arquivo(QStringLiteral("conexao-primeiro-contato"))));
}

static int executar_tst_telaconexao(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;   // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteTelaConexao teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_telaconexao, executar_tst_telaconexao)

#include "tst_telaconexao.moc"
