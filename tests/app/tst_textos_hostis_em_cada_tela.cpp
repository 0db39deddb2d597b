// Every screen and tab against an appliance whose every text is hostile:
// each text value of every tool's reply (at any depth) is a direction
// override, line feeds, markup and thousands of characters of one word. On
// each stop, with every chooser opened once: no widget holds more of that
// word than the kit shows in one place, no accessible name either, and no
// direction control reaches a text shown among the client's own words.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// The hostile word, longer than any one place shows.
constexpr int kLetrasDaPalavraHostil = 2500;
QString palavraHostil()
{
    return QString(kLetrasDaPalavraHostil, QLatin1Char('h'));
}
QString textoHostilDeCadaResposta()
{
    return QStringLiteral("hostil\u202E\n<b>x</b>\r\t") + palavraHostil() + QStringLiteral("\u2067\nfim\u202E");
}

// More of the hostile word than one place shows.
const QString& demaisDaPalavra()
{
    static const QString demais(kLetrasMostradas + 1, QLatin1Char('h'));
    return demais;
}

// A direction control that turns the words around it (the kit's own
// isolation, U+2068…U+2069, is not one).
bool viraOsDizeres(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || u == 0x2066 || u == 0x2067 || u == 0x200E || u == 0x200F || u == 0x061C;
    });
}

QString nomeDoWidget(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// What is wrong with the texts the window's widgets in view hold, one line each.
QStringList faltasDeTexto(QWidget* janela)
{
    QStringList faltas;
    const auto conferir = [&faltas](const QWidget* w, const QString& onde, const QString& texto, bool umaLinha) {
        if (texto.contains(demaisDaPalavra()))
            faltas << QStringLiteral("%1 %2: texto de %3 caracteres").arg(nomeDoWidget(w), onde).arg(texto.size());
        if (viraOsDizeres(texto))
            faltas << QStringLiteral("%1 %2: controle de direção").arg(nomeDoWidget(w), onde);
        if (umaLinha && texto.contains(QLatin1Char('\n')))
            faltas << QStringLiteral("%1 %2: quebra de linha numa linha só").arg(nomeDoWidget(w), onde);
    };
    const auto todos = janela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        conferir(w, QStringLiteral("nome acessível"), w->accessibleName(), false);
        if (const auto* r = qobject_cast<const Rotulo*>(w))
            conferir(w, QStringLiteral("texto"), r->textoDesenhado(), !r->hasHeightForWidth());
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            conferir(w, QStringLiteral("texto"), l->text(), false);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            conferir(w, QStringLiteral("texto"), b->text(), true);
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            conferir(w, QStringLiteral("caixa"), p->toPlainText(), false);
        else if (const auto* e = qobject_cast<const QTextEdit*>(w))
            conferir(w, QStringLiteral("caixa"), e->toPlainText(), false);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < std::min(c->count(), 200); ++i)
                conferir(w, QStringLiteral("item %1").arg(i), c->itemText(i), true);
    }
    if (viraOsDizeres(janela->windowTitle()))
        faltas << QStringLiteral("título da janela: controle de direção");
    return faltas;
}

// Opens and closes every chooser in view: none measures more than it shows.
void abrirEscolhas(QWidget* janela)
{
    const auto escolhas = janela->findChildren<QComboBox*>();
    for (QComboBox* c : escolhas) {
        if (!c->isVisible() || !c->isEnabled() || c->count() == 0)
            continue;
        c->showPopup();
        QCoreApplication::processEvents();
        c->hidePopup();
    }
}

} // namespace

class TesteTextosHostisEmCadaTela : public QObject {
    Q_OBJECT

private slots:
    void cadaTelaComTextosHostis()
    {
        EquipamentoSimulado eq;
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QStackedWidget janela;
        PaginasDoModoNormal paginas = montarModoNormal(janela);
        janela.resize(1280, 720);
        janela.show();
        // Trusts the simulator's key when asked; a dialog opened later is
        // closed unchanged.
        teste::UsuarioDeDialogos dialogos;
        dialogos.confirmar();
        QVERIFY(teste::entrarPelaConexao(paginas, eq));
        QVERIFY(teste::esperarSemPedidos());
        // Every tool but the login answers with hostile texts from here on.
        for (const QString& caminho : eq.equipamento().caminhos())
            if (!caminho.contains(QLatin1String("Autenticacao")))
                eq.definirFalha(caminho, QString(), sim::Falha::hostil(textoHostilDeCadaResposta().toUtf8()));

        QStringList faltas;
        const auto medir = [&](const QString& onde) {
            abrirEscolhas(&janela);
            for (const QString& f : faltasDeTexto(&janela))
                faltas << QStringLiteral("%1: %2").arg(onde, f);
        };
        for (const SecaoDoMenu& secao : navegacao::mapa()) {
            QList<ItemDoMenu> entradas = secao.itens;
            if (entradas.isEmpty())
                entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
            for (const ItemDoMenu& item : entradas) {
                emit paginas.principal->barraLateral()->escolheu(item.id);
                QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
                QVERIFY2(tela, qPrintable(item.id));
                QVERIFY(teste::esperarSemPedidos(60000));
                QVERIFY2(tela, qPrintable(teste::telaQueSumiu(paginas, item.id)));
                teste::assentarJanela();
                medir(item.id);
                faltas << teste::percorrerAbas(tela, medir);
            }
        }
        eq.limparFalhas();
        faltas.removeDuplicates();
        for (const QString& f : std::as_const(faltas))
            qWarning().noquote() << f; // QTest cuts a long failure message
        if (paginas.principal)
            paginas.principal->limparSessao();
        Sessao::instancia()->desconectar();
        QVERIFY2(faltas.isEmpty(), "the widgets above hold a hostile text unbounded or uncleaned");
    }
};

static int executar_tst_textos_hostis_em_cada_tela(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TesteTextosHostisEmCadaTela teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_textos_hostis_em_cada_tela, executar_tst_textos_hostis_em_cada_tela)

#include "tst_textos_hostis_em_cada_tela.moc"
