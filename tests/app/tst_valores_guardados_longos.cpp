// Every screen of the factory and every dialog it opens, in the main window
// against an appliance whose every stored text is longer than a text field
// holds (32 767 characters). A field that shows a stored value keeps it
// whole while untouched and says it could not show it all; none cuts it
// silently, on a screen or in a dialog. A dialog that holds such a value,
// saved untouched, sends the appliance nothing. The dialogs are reached as
// a user reaches them: each button of the screen and of each of its tabs
// (outside tables), and Enter on the first row of each table (the row's
// main action).
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Every stored text: plain letters (no form refuses them for what they
// hold), longer than a text field's 32 767 characters.
constexpr int kLetrasDoValorGuardado = 40000;

QStringList mudancasDoEquipamento(EquipamentoSimulado& eq)
{
    QStringList mudancas;
    const QStringList linhas = eq.linhas();
    for (const QString& l : linhas)
        if (eq.equipamento().alteraAlgo(l))
            mudancas << l;
    return mudancas;
}

QString nomeDoCampoGuardado(const QLineEdit* c)
{
    QString nome = c->accessibleName();
    if (nome.isEmpty())
        nome = c->placeholderText();
    if (nome.isEmpty())
        nome = c->objectName();
    return QStringLiteral("campo \"%1\"").arg(nome.simplified().left(60));
}

// The fields under `raiz` that hold as much as they can without knowing
// they cut a stored value.
QStringList camposQueCortam(QWidget* raiz, const QString& onde)
{
    QStringList faltas;
    const auto campos = raiz->findChildren<QLineEdit*>();
    for (const QLineEdit* c : campos) {
        if (c->text().size() < c->maxLength())
            continue;
        const auto* cyber = qobject_cast<const CampoCyber*>(c);
        if (!cyber || cyber->valor() == cyber->text())
            faltas << QStringLiteral("%1: %2 cortou o valor guardado sem guardá-lo").arg(onde, nomeDoCampoGuardado(c));
        else if (c->toolTip().isEmpty())
            faltas << QStringLiteral("%1: %2 não diz que o valor é maior").arg(onde, nomeDoCampoGuardado(c));
    }
    return faltas;
}

bool guardaValorMaior(QDialog* dialogo)
{
    const auto campos = dialogo->findChildren<CampoCyber*>();
    for (const CampoCyber* c : campos)
        if (c->valor() != c->text())
            return true;
    return false;
}

} // namespace

class TesteValoresGuardadosLongos : public QObject {
    Q_OBJECT
private slots:
    void salvarSemMexerNaoMandaNada_data();
    void salvarSemMexerNaoMandaNada();
};

// Every other screen of the menu in each of the two tests.
void TesteValoresGuardadosLongos::salvarSemMexerNaoMandaNada_data()
{
    teste::linhasDaMetadeDoMenu(true);
}

void TesteValoresGuardadosLongos::salvarSemMexerNaoMandaNada()
{
    QFETCH(QString, id);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    for (const QString& caminho : eq.equipamento().caminhos())
        if (!caminho.contains(QLatin1String("Autenticacao")))
            eq.definirFalha(caminho, QString(), sim::Falha::hostil(QByteArray(kLetrasDoValorGuardado, 'g')));

    QStringList faltas;
    int salvos = 0;
    QSet<QString> salvosPorTitulo;
    // The dialog saved untouched, and the changes the appliance had
    // received before: what the screen sends once the dialog closed.
    QString tituloSalvo;
    qsizetype mudancasAntesDoSalvar = -1;
    UsuarioDeDialogos usuario;
    const auto responderCada = [&] {
        // Every dialog that opens, nested ones too: one that holds a value
        // longer than its field is saved untouched once, any other cancelled.
        for (int i = 0; i < 8; ++i)
            usuario.responder([&](DialogoAberto& d) {
                const QString titulo = d.titulo().left(80);
                faltas << camposQueCortam(d.dialogo(), titulo);
                if (!guardaValorMaior(d.dialogo()) || salvosPorTitulo.contains(titulo)) {
                    d.dialogo()->reject();
                    return;
                }
                salvosPorTitulo.insert(titulo);
                ++salvos;
                tituloSalvo = titulo;
                mudancasAntesDoSalvar = mudancasDoEquipamento(eq).size();
                d.confirmar();
                if (d.dialogo()->isVisible())
                    d.dialogo()->reject();
            });
    };
    const auto conferirSalvo = [&] {
        if (mudancasAntesDoSalvar < 0)
            return;
        teste::esperarSemPedidos(30000);
        const QStringList mudancas = mudancasDoEquipamento(eq);
        for (qsizetype k = mudancasAntesDoSalvar; k < mudancas.size(); ++k)
            faltas << QStringLiteral("%1: salvo sem mexer, mandou %2").arg(tituloSalvo, mudancas.at(k).left(160));
        mudancasAntesDoSalvar = -1;
    };

    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(id);
    QPointer<Tela> tela = janela.telaEmCache(id);
    QVERIFY2(tela, qPrintable(id));
    QVERIFY(teste::esperarSemPedidos(60000));

    QList<QAbstractButton*> vistos;
    const auto abrirOsDialogos = [&](const QString& onde) {
        if (!tela)
            return;
        faltas << camposQueCortam(tela, onde);
        const auto botoes = tela->findChildren<QAbstractButton*>();
        QList<QPointer<QAbstractButton>> aApertar;
        for (QAbstractButton* b : botoes)
            if ((qobject_cast<BotaoCyber*>(b) || qobject_cast<BotaoDeAcao*>(b)) && !teste::dentroDeTabela(b)
                && !vistos.contains(b))
                aApertar << b;
        for (const QPointer<QAbstractButton>& b : std::as_const(aApertar)) {
            if (!b || !b->isVisible() || !b->isEnabled() || !Sessao::instancia()->conectado())
                continue;
            vistos << b.data();
            teste::esperarSemPedidos(30000);
            responderCada();
            b->click();
            teste::esperarSemPedidos(30000);
            conferirSalvo();
            if (Sessao::instancia()->emCurso().bilhete != 0 && Sessao::instancia()->pedidosPendentes() == 0)
                Sessao::instancia()->pararFluxo();
            teste::esperarSemPedidos(30000);
        }
        const auto tabelas = tela->findChildren<TabelaCyber*>();
        for (TabelaCyber* t : tabelas) {
            if (!t->isVisible() || t->model()->rowCount() == 0 || !Sessao::instancia()->conectado())
                continue;
            teste::esperarSemPedidos(30000);
            responderCada();
            t->setFocus(Qt::TabFocusReason);
            t->setCurrentIndex(t->model()->index(0, 0));
            QTest::keyClick(t, Qt::Key_Return);
            teste::esperarSemPedidos(30000);
            conferirSalvo();
        }
    };

    abrirOsDialogos(id);
    faltas << teste::percorrerAbas(tela, abrirOsDialogos);

    eq.limparFalhas();
    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote() << QStringLiteral("%1: %2 diálogo(s) salvos sem mexer sobre valores longos").arg(id).arg(salvos);
    faltas.removeDuplicates();
    for (const QString& f : std::as_const(faltas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "a stored value longer than its field was cut or sent back (above)");
}

static int executar_tst_valores_guardados_longos(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteValoresGuardadosLongos>(0, argc, argv);
}
static int executar_tst_valores_guardados_longos_2(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteValoresGuardadosLongos>(1, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_valores_guardados_longos, executar_tst_valores_guardados_longos)
ZUNA_TESTE_PROPRIO(tst_valores_guardados_longos_2, executar_tst_valores_guardados_longos_2)

#include "tst_valores_guardados_longos.moc"
