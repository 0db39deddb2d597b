#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// What a user operates: these must be named whenever they are enabled.
bool ehControle(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown: return true;
    default: return false;
    }
}

bool controleAtivo(QAccessibleInterface* i)
{
    const QAccessible::State s = i->state();
    return ehControle(i->role()) && !s.disabled && !s.invisible;
}

QString descreverAcessivel(QAccessibleInterface* i)
{
    QString classe = QStringLiteral("?");
    if (QObject* o = i->object())
        classe = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
    return QStringLiteral("%1 [papel %2, dica \"%3\"]")
        .arg(classe)
        .arg(int(i->role()))
        .arg(i->text(QAccessible::Description));
}

// The accessibility tree as a screen reader walks it, from `raiz` down. The
// widgets a table shows in its cells are no children of its cells in Qt's
// table interface: they are reached through the view's viewport.
void percorrerAcessiveis(QAccessibleInterface* raiz, QList<QAccessibleInterface*>& vistos, int profundidade = 0)
{
    if (!raiz || profundidade > 80 || raiz->state().invisible)
        return;
    vistos.append(raiz);
    if (auto* vista = qobject_cast<QAbstractItemView*>(raiz->object())) {
        const auto celulas = vista->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* celula : celulas)
            if (celula->isVisible())
                percorrerAcessiveis(QAccessible::queryAccessibleInterface(celula), vistos, profundidade + 1);
        // The cells themselves: a table may hold thousands, their text is the model's.
        return;
    }
    for (int k = 0; k < raiz->childCount(); ++k)
        percorrerAcessiveis(raiz->child(k), vistos, profundidade + 1);
}

// Names of the enabled controls of one row, whatever cell they sit in.
QStringList nomesDaLinha(const QAbstractItemView* vista, int linha)
{
    QStringList nomes;
    const QAbstractItemModel* modelo = vista->model();
    for (int c = 0; c < modelo->columnCount(); ++c) {
        QWidget* celula = vista->indexWidget(modelo->index(linha, c));
        if (!celula)
            continue;
        QList<QWidget*> widgets = celula->findChildren<QWidget*>();
        widgets.prepend(celula);
        for (QWidget* w : std::as_const(widgets))
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w); i && controleAtivo(i))
                nomes.append(i->text(QAccessible::Name));
    }
    return nomes;
}

// Everything wrong with what `janela` shows now, one line each.
QStringList faltasDeAcessibilidade(QWidget* janela, bool sessaoPodeAlterar)
{
    QStringList faltas;
    QList<QAccessibleInterface*> vistos;
    percorrerAcessiveis(QAccessible::queryAccessibleInterface(janela), vistos);
    for (QAccessibleInterface* i : std::as_const(vistos)) {
        if (!controleAtivo(i))
            continue;
        const QString nome = i->text(QAccessible::Name).trimmed();
        if (nome.isEmpty()) {
            faltas.append(QStringLiteral("sem nome: ") + descreverAcessivel(i));
            continue;
        }
        // Qt names a chooser or field with no name of its own by what it
        // holds: a screen reader then hears "America/Sao_Paulo", not what it is.
        QString valor;
        if (const auto* escolha = qobject_cast<const QComboBox*>(i->object()))
            valor = escolha->currentText().trimmed();
        else if (const auto* campo = qobject_cast<const QLineEdit*>(i->object()))
            valor = campo->text().trimmed();
        if (!valor.isEmpty() && nome == valor)
            faltas.append(QStringLiteral("nomeado pelo valor \"%1\": ").arg(valor) + descreverAcessivel(i));
    }

    const auto vistas = janela->findChildren<QAbstractItemView*>();
    for (const QAbstractItemView* vista : vistas) {
        if (!vista->isVisible() || !vista->model())
            continue;
        for (int l = 0; l < vista->model()->rowCount(); ++l) {
            const QStringList nomes = nomesDaLinha(vista, l);
            if (QSet<QString>(nomes.cbegin(), nomes.cend()).size() != nomes.size())
                faltas.append(QStringLiteral("nomes repetidos na linha %1 de %2: %3")
                                  .arg(l)
                                  .arg(vista->objectName(), nomes.join(QStringLiteral(" | "))));
        }
    }

    if (sessaoPodeAlterar) {
        const auto widgets = janela->findChildren<QWidget*>();
        for (const QWidget* w : widgets)
            if (!w->isEnabled() && w->toolTip().contains(QStringLiteral("somente leitura")))
                faltas.append(QStringLiteral("desativado com a dica de somente leitura: %1 %2")
                                  .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName()));
    }
    return faltas;
}

// Qt's complaint when it is asked where a child sits among children it does
// not list ("QAccessibleTable::indexOfChild Fix my children…").
QStringList* queixasDaQt = nullptr;
QtMessageHandler tratadorAnterior = nullptr;

void ouvirQueixas(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (queixasDaQt && texto.contains(QLatin1String("Fix my children")))
        queixasDaQt->append(texto);
    if (tratadorAnterior)
        tratadorAnterior(tipo, contexto, texto);
}

// Every widget a table or a tab strip holds announces itself when shown; a
// screen reader then asks where it sits among its parent's children. Each
// must be one its parent lists, at the index it gives.
QStringList furosNaArvore(QWidget* janela)
{
    QStringList furos;
    QStringList queixas;
    queixasDaQt = &queixas;
    tratadorAnterior = qInstallMessageHandler(ouvirQueixas);
    const auto widgets = janela->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        QWidget* pai = w->parentWidget();
        if (!w->isVisible() || !pai || (!qobject_cast<QAbstractItemView*>(pai) && !qobject_cast<Abas*>(pai)))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        QAccessibleInterface* p = i ? i->parent() : nullptr;
        if (!i || !p)
            continue;
        const int indice = p->indexOfChild(i);
        if (indice < 0 || p->child(indice) != i)
            furos << QStringLiteral("%1 (%2) anunciado com o índice %3 em %4")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                         .arg(indice)
                         .arg(QString::fromLatin1(pai->metaObject()->className()));
    }
    qInstallMessageHandler(tratadorAnterior);
    queixasDaQt = nullptr;
    for (const QString& q : std::as_const(queixas))
        furos << QStringLiteral("a Qt reclamou: ") + q;
    return furos;
}

// The kit's tables in view, each with the table interface a screen reader reads it through.
QList<std::pair<TabelaCyber*, QAccessibleTableInterface*>> gradesEmVista(QWidget* janela)
{
    QList<std::pair<TabelaCyber*, QAccessibleTableInterface*>> grades;
    const auto tabelas = janela->findChildren<TabelaCyber*>();
    for (TabelaCyber* t : tabelas) {
        if (!t->isVisible())
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(t);
        if (QAccessibleTableInterface* grade = i ? i->tableInterface() : nullptr)
            grades.append({t, grade});
    }
    return grades;
}

// The words of the kit's icons ("Editar", "Desligar"…): a painted action read
// by one of them alone says the icon, not the action.
QSet<QString> palavrasDeIcone()
{
    QSet<QString> palavras;
    for (const QString& chave : iconesDeAcao())
        palavras.insert(descreverAcaoDeLinha(chave, QString()).nome);
    return palavras;
}

// The icons worn on the screens walked for what they do not mean (their
// actions' words, with the table), by icon.
using SentidosDosIcones = QHash<QString, QSet<QString>>;

// The painted actions of the tables in view, as assistive technology reads
// their cells: each by its own words and its row's name, never by an icon's
// word alone.
QStringList acoesLidasPeloIcone(QWidget* janela, SentidosDosIcones& sentidos)
{
    static const QSet<QString> icones = palavrasDeIcone();
    QStringList faltas;
    for (const auto& [t, grade] : gradesEmVista(janela)) {
        // The first rows say it for all: every row's actions come from one provider.
        for (int l = 0; l < qMin(t->rowCount(), 20); ++l)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QList<AcaoDaLinha> acoes = t->acoes(l, c);
                if (acoes.isEmpty())
                    continue;
                QAccessibleInterface* celula = grade->cellAt(l, c);
                const QString lido = celula ? celula->text(QAccessible::Name) : QString();
                const QStringList partes = lido.split(QStringLiteral(", "));
                for (const AcaoDaLinha& a : acoes) {
                    // An icon is one action on every screen (the triangle
                    // starts a thing, the two bars stop it, the pencil
                    // changes it…): what the kit says it means.
                    if (a.forma == AcaoDaLinha::Forma::Icone) {
                        const QString palavras = a.palavrasNaLinha(QString());
                        const QStringList verbos = verbosDoIcone(a.chave);
                        if (std::none_of(verbos.cbegin(), verbos.cend(), [&](const QString& v) {
                                return palavras.startsWith(v)
                                    && (palavras.size() == v.size() || !palavras.at(v.size()).isLetter());
                            }))
                            sentidos[a.chave].insert(QStringLiteral("\"%1\" em %2").arg(palavras, t->objectName()));
                    }
                    for (const QString& parte : partes)
                        if (icones.contains(parte.trimmed()))
                            faltas << QStringLiteral("ação lida pela palavra do ícone \"%1\" na linha %2 de %3")
                                          .arg(parte, t->nomeDaLinha(l), t->objectName());
                }
            }
    }
    return faltas;
}

// A sign that ends a cell's text after a number or two spaces ("20360!",
// "Convidados  *") says something a newcomer cannot guess.
bool terminaEmSinal(const QString& texto)
{
    static const QRegularExpression sinal(QStringLiteral("(?:\\d|\\s\\s)[!*\u2020\u2021]$"));
    return sinal.match(texto).hasMatch();
}

// The marks of the tables in view explain themselves: each is the kit's
// (a sign no mark put there has no words), its words are read in the
// sign's place and its meaning is in the cell's tooltip.
QStringList marcasSemPalavras(QWidget* janela)
{
    QStringList faltas;
    for (const auto& [t, grade] : gradesEmVista(janela)) {
        for (int l = 0; l < qMin(t->rowCount(), 20); ++l)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QString texto = t->texto(l, c);
                const MarcaDaCelula m = t->marca(l, c);
                if (m.vazia()) {
                    if (terminaEmSinal(texto))
                        faltas << QStringLiteral("sinal sem palavras em \"%1\" (linha %2 de %3)")
                                      .arg(texto, t->nomeDaLinha(l), t->objectName());
                    continue;
                }
                QAccessibleInterface* celula = grade->cellAt(l, c);
                const QString lido = celula ? celula->text(QAccessible::Name) : QString();
                if (!lido.contains(m.palavras) || lido.contains(texto))
                    faltas << QStringLiteral("marca %1 lida como \"%2\" (linha %3 de %4)")
                                  .arg(m.naAjuda(), lido, t->nomeDaLinha(l), t->objectName());
                const QString dica = t->model()->index(l, c).data(Qt::ToolTipRole).toString();
                if (m.dica.isEmpty() || !dica.contains(m.dica))
                    faltas << QStringLiteral("marca %1 sem dica (linha %2 de %3)")
                                  .arg(m.naAjuda(), t->nomeDaLinha(l), t->objectName());
            }
    }
    return faltas;
}

// Every row menu's switch entry seen in the walk, with its state as
// assistive technology reads it.
QStringList* entradasDeChaveVistas = nullptr;

// The row menu's switch entries are heard with their state: each is a
// checkable entry, ticked when the row's switch is.
void olharChavesNoMenu(TabelaCyber* t, int l, QWidget* janela, QStringList& faltas)
{
    const QList<AcaoDaLinha> acoes = t->acoes(l);
    if (std::none_of(acoes.cbegin(), acoes.cend(),
                     [](const AcaoDaLinha& a) { return a.forma == AcaoDaLinha::Forma::Caixa; }))
        return;
    std::unique_ptr<QMenu> menu(t->menuDaLinha(l, janela));
    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(menu.get());
    if (!lista || lista->childCount() != acoes.size()) {
        faltas << QStringLiteral("menu da linha %1 de %2 sem uma entrada por ação")
                      .arg(t->nomeDaLinha(l), t->objectName());
        return;
    }
    for (int k = 0; k < acoes.size(); ++k) {
        const AcaoDaLinha& a = acoes.at(k);
        if (a.forma != AcaoDaLinha::Forma::Caixa)
            continue;
        QAccessibleInterface* entrada = lista->child(k);
        const QAccessible::State estado = entrada ? entrada->state() : QAccessible::State();
        const QString nome = entrada ? entrada->text(QAccessible::Name) : QString();
        const QString visto = QStringLiteral("%1: %2").arg(nome,
                                                           !estado.checkable    ? QStringLiteral("sem estado")
                                                               : estado.checked ? QStringLiteral("marcado")
                                                                                : QStringLiteral("não marcado"));
        if (entradasDeChaveVistas)
            entradasDeChaveVistas->append(visto);
        if (!estado.checkable || bool(estado.checked) != a.marcada)
            faltas << QStringLiteral("entrada de chave do menu \"%1\" com a chave %2 (%3)")
                          .arg(visto, a.marcada ? QStringLiteral("marcada") : QStringLiteral("desmarcada"),
                               t->objectName());
    }
}

// The switches and badges of the tables in view are heard with the state
// their look shows: a switch says whether it is ticked, and two cells that
// differ only by the colour of a badge are heard differently.
QStringList estadosNaoOuvidos(QWidget* janela)
{
    QStringList faltas;
    for (const auto& [t, grade] : gradesEmVista(janela)) {
        for (int l = 0; l < qMin(t->rowCount(), 20); ++l)
            olharChavesNoMenu(t, l, janela, faltas);
        for (int c = 0; c < t->columnCount(); ++c) {
            // What a cell shows but its badges' colours, by their colours: what is heard.
            QHash<QString, QHash<QString, QString>> ouvidos;
            for (int l = 0; l < qMin(t->rowCount(), 20); ++l) {
                QAccessibleInterface* celula = grade->cellAt(l, c);
                const QString lido = celula ? celula->text(QAccessible::Name) : QString();
                for (const AcaoDaLinha& a : t->acoes(l, c)) {
                    if (a.forma != AcaoDaLinha::Forma::Caixa)
                        continue;
                    const bool ditaMarcada = lido.contains(QStringLiteral(": marcado"));
                    const bool ditaDesmarcada = lido.contains(QStringLiteral(": não marcado"));
                    if (ditaMarcada == ditaDesmarcada || ditaMarcada != a.marcada)
                        faltas << QStringLiteral("chave %1 lida como \"%2\" (linha %3 de %4)")
                                      .arg(a.marcada ? QStringLiteral("marcada") : QStringLiteral("desmarcada"), lido,
                                           t->nomeDaLinha(l), t->objectName());
                }
                const QList<SeloDaCelula> selos = t->selos(l, c);
                if (selos.isEmpty())
                    continue;
                QString mostrado = t->texto(l, c);
                QString tons;
                for (const SeloDaCelula& s : selos) {
                    mostrado += QLatin1Char('|') + s.texto;
                    tons += QString::number(int(s.tom));
                }
                ouvidos[mostrado].insert(tons, lido);
            }
            for (auto it = ouvidos.cbegin(); it != ouvidos.cend(); ++it) {
                const QStringList lidos = it.value().values();
                if (QSet<QString>(lidos.cbegin(), lidos.cend()).size() != lidos.size())
                    faltas << QStringLiteral("selos de cores diferentes lidos iguais em %1, coluna %2: %3")
                                  .arg(t->objectName())
                                  .arg(c)
                                  .arg(lidos.join(QStringLiteral(" | ")));
            }
        }
    }
    return faltas;
}

// The alerts raised for assistive technology, as a screen reader hears them.
struct AlertaOuvido {
    QPointer<QObject> objeto;
    QAccessible::Role papel = QAccessible::NoRole;
    QString texto;
};
QList<AlertaOuvido>* alertasOuvidos = nullptr;

void ouvirAlertas(QAccessibleEvent* evento)
{
    if (!alertasOuvidos || evento->type() != QAccessible::Alert)
        return;
    QAccessibleInterface* i = evento->accessibleInterface();
    alertasOuvidos->append(
        {evento->object(), i ? i->role() : QAccessible::NoRole, i ? i->text(QAccessible::Name) : QString()});
}

// Every alert heard is one the role of its object says is an alert; the texts heard.
QStringList textosDosAlertas(const QList<AlertaOuvido>& alertas, QStringList& faltas)
{
    QStringList textos;
    for (const AlertaOuvido& a : alertas) {
        if (a.papel != QAccessible::AlertMessage)
            faltas << QStringLiteral("alerta \"%1\" num objeto de papel %2").arg(a.texto).arg(int(a.papel));
        textos << a.texto;
    }
    return textos;
}

// A role that tells a screen reader nothing of what a control is: a filler,
// a window. (A pane is what it is named: a screen, a box that scrolls.)
bool papelVazio(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Grouping:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::LayeredPane:
    case QAccessible::Separator: return true;
    default: return false;
    }
}

// What assistive technology meets when the keyboard focus is on `w`: the
// widget, or the part it reports as its focus (a table's cell, a tab).
QAccessibleInterface* focoAcessivel(QWidget* w)
{
    QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    if (i && w->hasFocus() && !qobject_cast<QAbstractItemView*>(w))
        if (QAccessibleInterface* parte = i->focusChild(); parte && parte != i)
            return parte;
    if (!i || !qobject_cast<QAbstractItemView*>(w))
        return i;
    // Qt tells a table's interface that its rows were filled again only
    // while assistive technology listens, which none does here: told now,
    // it answers with the cells of the rows shown, as it would to a reader.
    if (QAccessibleTableInterface* grade = i->tableInterface()) {
        QAccessibleTableModelChangeEvent refeita(w, QAccessibleTableModelChangeEvent::ModelReset);
        grade->modelChange(&refeita);
    }
    if (QAccessibleInterface* celula = i->focusChild())
        return celula;
    return i;
}

// Where the focus is, as a screen reader hears it: "" when it has a role and
// a name, else what is wrong with it.
QString focoSemNome(QWidget* w)
{
    if (!w)
        return QStringLiteral("sem foco");
    QAccessibleInterface* i = focoAcessivel(w);
    QString classe = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    if (const auto* vista = qobject_cast<const QAbstractItemView*>(w))
        classe += QStringLiteral(" (célula %1,%2 \"%3\")")
                      .arg(vista->currentIndex().row())
                      .arg(vista->currentIndex().column())
                      .arg(vista->currentIndex().data(Qt::AccessibleTextRole).toString());
    if (!i)
        return QStringLiteral("%1 sem interface").arg(classe);
    if (papelVazio(i->role()))
        return QStringLiteral("%1 com o papel %2").arg(classe).arg(int(i->role()));
    if (i->text(QAccessible::Name).trimmed().isEmpty())
        return QStringLiteral("%1 sem nome [papel %2]").arg(classe).arg(int(i->role()));
    return QString();
}

// The inner editor of a chooser or number box is reached through its owner.
bool parteDeOutroControle(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w->parentWidget())
        || qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
}

// Makes `janela` the active window, as the window manager does when a
// dialog over it closes: its focus comes back where it was.
void ativar(QWidget* janela)
{
    if (QApplication::activeWindow() == janela)
        return;
    janela->activateWindow();
    (void)QTest::qWaitForWindowActive(janela);
}

// Everything wrong with the dialog open now, as a screen reader meets it on
// each of its pages: every control named and not by its value (as on the
// screens), every control the keyboard reaches with a role and a name, every
// switch and check entry with its state, and the focus it opened on.
QStringList faltasDoDialogo(QDialog* dialogo, QWidget* focoAoAbrir)
{
    const QString titulo = dialogo->windowTitle();
    QStringList faltas;
    if (const QString falta = focoSemNome(focoAoAbrir); !falta.isEmpty())
        faltas << QStringLiteral("%1: abre com o foco em %2").arg(titulo, falta);
    QList<std::pair<QPointer<Abas>, QString>> paginas{{nullptr, QString()}};
    const auto abasDoDialogo = dialogo->findChildren<Abas*>();
    for (Abas* abas : abasDoDialogo)
        for (int k = 0; k < abas->quantidade(); ++k)
            paginas.append({abas, abas->idDa(k)});
    for (const auto& [abas, pagina] : std::as_const(paginas)) {
        if (abas)
            abas->mostrar(pagina);
        QCoreApplication::processEvents();
        for (const QString& falta : faltasDeAcessibilidade(dialogo, true))
            faltas << QStringLiteral("%1: %2").arg(titulo, falta);
        const auto widgets = dialogo->findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()
                || parteDeOutroControle(w))
                continue;
            // Where Tab lands, as a screen reader hears it then.
            w->setFocus(Qt::TabFocusReason);
            if (const QString falta = focoSemNome(w); !falta.isEmpty())
                faltas << QStringLiteral("%1: alcançado pelo Tab: %2").arg(titulo, falta);
            const auto* botao = qobject_cast<const QAbstractButton*>(w);
            if (!botao || !botao->isCheckable())
                continue;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            const QAccessible::State estado = i ? i->state() : QAccessible::State();
            if (!estado.checkable || bool(estado.checked) != botao->isChecked())
                faltas << QStringLiteral("%1: a chave \"%2\" (%3) não diz seu estado")
                              .arg(titulo, i ? i->text(QAccessible::Name) : botao->text(),
                                   botao->isChecked() ? QStringLiteral("marcada") : QStringLiteral("desmarcada"));
        }
    }
    return faltas;
}

} // namespace

class TesteAcessibilidade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cadaTelaENomeada_data();
    void cadaTelaENomeada();
    void desfechoEAnunciado();

private:
    std::unique_ptr<EquipamentoSimulado> eq;
};

void TesteAcessibilidade::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(), QStringLiteral("ADMIN"));
    eq->acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"), QString(), QStringLiteral("OPERADOR"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
}

void TesteAcessibilidade::cleanup()
{
    Sessao::instancia()->desconectar();
}

void TesteAcessibilidade::cadaTelaENomeada_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("podeAlterar");
    QTest::newRow("acesso total") << "admin" << true;
    QTest::newRow("só leitura") << "leitor" << false;
}

// Every screen of the menu and every tab of it, walked as a screen reader
// walks the window: each enabled control has a name, the controls of one table
// row have names of their own, and a session that may change is never told it
// is read-only by a disabled control.
void TesteAcessibilidade::cadaTelaENomeada()
{
    QFETCH(QString, usuario);
    QFETCH(bool, podeAlterar);

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 760);
    janela.show();
    UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key when asked
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    teste::preencherConexao(paginas, *eq, usuario);
    const QStringList naConexao = faltasDeAcessibilidade(&janela, podeAlterar);
    QVERIFY2(naConexao.isEmpty(), qPrintable(naConexao.join(QLatin1Char('\n'))));
    paginas.conexao->tentarConectar();
    QVERIFY(conectou.wait(8000));
    QCOMPARE(Tela::podeAlterar(), podeAlterar);

    QStringList faltas;
    QStringList entradasDeChave;
    entradasDeChaveVistas = &entradasDeChave;
    const auto semLista = qScopeGuard([] { entradasDeChaveVistas = nullptr; });
    SentidosDosIcones sentidos;
    const auto olharArvore = [&](const QString& onde) {
        for (const QString& furo : furosNaArvore(&janela))
            faltas.append(QStringLiteral("%1: %2").arg(onde, furo));
        for (const QString& falta : acoesLidasPeloIcone(&janela, sentidos))
            faltas.append(QStringLiteral("%1: %2").arg(onde, falta));
        for (const QString& falta : marcasSemPalavras(&janela))
            faltas.append(QStringLiteral("%1: %2").arg(onde, falta));
        for (const QString& falta : estadosNaoOuvidos(&janela))
            faltas.append(QStringLiteral("%1: %2").arg(onde, falta));
    };
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY2(tela, qPrintable(zuna::teste::telaQueSumiu(paginas, item.id)));
            for (const QString& falta : faltasDeAcessibilidade(&janela, podeAlterar))
                faltas.append(item.id + QStringLiteral(": ") + falta);
            olharArvore(item.id);

            // Each tab (the tabs inside a tab too) is chosen as assistive
            // technology chooses it: by its name, through its action.
            zuna::teste::ComoPercorrerAbas pelaAcao;
            pelaAcao.mostrar = [&faltas](Abas* abas, int k) {
                const QString onde = abas->idDa(k);
                QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(abas);
                QAccessibleInterface* aba = lista ? lista->child(k) : nullptr;
                if (!lista || lista->role() != QAccessible::PageTabList || !aba || aba->role() != QAccessible::PageTab
                    || aba->text(QAccessible::Name) != abas->tituloDa(k) || lista->indexOfChild(aba) != k) {
                    faltas << QStringLiteral("aba %1: não é a aba %2 da lista para a acessibilidade").arg(onde).arg(k);
                    abas->mostrar(abas->idDa(k));
                    return;
                }
                aba->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                if (abas->abaAtual() != abas->idDa(k) || !aba->state().selected)
                    faltas << QStringLiteral("aba %1: a ação de escolher não a mostrou").arg(onde);
            };
            faltas << zuna::teste::percorrerAbas(
                tela,
                [&](const QString& onde) {
                    for (const QString& falta : faltasDeAcessibilidade(&janela, podeAlterar))
                        faltas.append(QStringLiteral("%1: %2").arg(onde, falta));
                    olharArvore(onde);
                },
                pelaAcao);
        }
    }
    // One icon means one thing on every screen.
    for (auto it = sentidos.cbegin(); it != sentidos.cend(); ++it) {
        QStringList usos(it.value().cbegin(), it.value().cend());
        usos.sort();
        faltas << QStringLiteral("o ícone %1 (%2) usado para outra coisa: %3")
                      .arg(it.key(), verbosDoIcone(it.key()).join(QLatin1Char('/')), usos.join(QStringLiteral(", ")));
    }
    entradasDeChave.removeDuplicates();
    qInfo().noquote() << "entradas de chave nos menus das linhas:\n" << entradasDeChave.join(QLatin1Char('\n'));
    if (podeAlterar)
        QVERIFY2(!entradasDeChave.isEmpty(), "the walk met no row menu with a switch");
    faltas.removeDuplicates();
    for (const QString& falta : std::as_const(faltas))
        qWarning().noquote() << falta; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "the controls above are wrongly named or hinted");
}

// An outcome is said to a screen reader once: by the notice line of the
// screen shown, by the top strip when it comes to a screen left; the reload
// that follows it and a repaint say nothing more. The same outcome again is
// said again.
void TesteAcessibilidade::desfechoEAnunciado()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 760);
    janela.show();
    UsuarioDeDialogos dialogos;
    dialogos.confirmar();
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));

    QList<AlertaOuvido> alertas;
    alertasOuvidos = &alertas;
    const auto anterior = acessibilidade::definirOuvinteDeAlertas(ouvirAlertas);
    const auto restaurar = qScopeGuard([anterior] {
        acessibilidade::definirOuvinteDeAlertas(anterior);
        alertasOuvidos = nullptr;
    });

    emit paginas.principal->barraLateral()->escolheu(QStringLiteral("usuarios"));
    QPointer<Tela> usuarios = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
    QVERIFY(usuarios && usuarios->isVisible());
    QVERIFY(zuna::teste::esperarSemPedidos());
    alertas.clear(); // what entering said

    QStringList faltas;
    usuarios->concluir({true, QStringLiteral("Conta joana criada."), QString(), QString(), false});
    QVERIFY(zuna::teste::esperarSemPedidos()); // the reload after it
    usuarios->linhaDeAviso()->repaint();
    QCOMPARE(textosDosAlertas(alertas, faltas), QStringList{QStringLiteral("Conta joana criada.")});
    QCOMPARE(alertas.constFirst().objeto.data(), usuarios->linhaDeAviso());
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

    // The same outcome again, over the line that still shows it (a second
    // order that ended alike): said again, once.
    alertas.clear();
    usuarios->concluir({true, QStringLiteral("Conta joana criada."), QString(), QString(), false});
    QVERIFY(zuna::teste::esperarSemPedidos());
    QCOMPARE(textosDosAlertas(alertas, faltas), QStringList{QStringLiteral("Conta joana criada.")});
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));

    // A failure that comes once the screen was left.
    emit paginas.principal->barraLateral()->escolheu(QStringLiteral("hora"));
    QVERIFY(zuna::teste::esperarSemPedidos());
    QVERIFY(!usuarios->isVisible());
    alertas.clear();
    usuarios->concluir({false, QString(), QStringLiteral("A conta joana já existe."), QString(), false});
    QVERIFY(zuna::teste::esperarSemPedidos());
    const QStringList longe = textosDosAlertas(alertas, faltas);
    QCOMPARE(longe.size(), 1);
    QVERIFY2(longe.constFirst().contains(QStringLiteral("A conta joana já existe.")), qPrintable(longe.constFirst()));
    QCOMPARE(alertas.constFirst().objeto.data()->parent(), paginas.principal->faixaTopo());
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

static int executar_tst_acessibilidade(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteAcessibilidade teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_acessibilidade, executar_tst_acessibilidade)

// Every dialog the screens open, reached as a user reaches it (each button of
// the screen and of each of its tabs, Enter on the first row of each table
// and each other action of that row: teste::caminhosNaTela), walked as a
// screen reader walks it (faltasDoDialogo) and cancelled; once it closed,
// the focus lands on something with a role and a name. Every other screen in
// each of the two tests, which CTest runs side by side.
class TesteAcessibilidadeDosDialogos : public QObject {
    Q_OBJECT
private slots:
    void cadaDialogoENomeado_data();
    void cadaDialogoENomeado();
};

void TesteAcessibilidadeDosDialogos::cadaDialogoENomeado_data()
{
    QTest::addColumn<QString>("id");
    const QStringList ids = teste::telasComPerguntas();
    for (qsizetype k = 0; k < ids.size(); ++k)
        if (k % 2 == teste::metadeDoPasseio())
            QTest::newRow(qPrintable(ids.at(k))) << ids.at(k);
}

void TesteAcessibilidadeDosDialogos::cadaDialogoENomeado()
{
    QFETCH(QString, id);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    eq.equipamento().definirTempoDeReinicio(300);
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));

    QStringList faltas;
    QStringList titulos;
    UsuarioDeDialogos usuario;
    const auto olharCada = [&] {
        // Every dialog that opens, nested ones too, is walked and cancelled.
        while (usuario.pendentes() < 8)
            usuario.responder([&](DialogoAberto& d) {
                titulos << d.titulo();
                faltas << faltasDoDialogo(d.dialogo(), d.dialogo()->focusWidget());
                if (d.dialogo()->isVisible())
                    d.dialogo()->reject();
            });
    };

    // Restart and power-off ask as their screen opens.
    olharCada();
    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(id);
    QPointer<Tela> tela = janela.telaEmCache(id);
    QVERIFY2(tela, qPrintable(id));
    QVERIFY(teste::esperarSemPedidos(30000));

    QList<QAbstractButton*> vistos;
    const auto abrirOsDialogos = [&](const QString& onde) {
        const QList<teste::CaminhoNaTela> caminhos = teste::caminhosNaTela(tela, vistos, true);
        for (const teste::CaminhoNaTela& caminho : caminhos) {
            if (!tela)
                return;
            olharCada();
            // A keyboard user reaches the button before pressing it.
            ativar(&janela);
            if (auto* botao = qobject_cast<QAbstractButton*>(const_cast<QObject*>(caminho.alvo));
                caminho.botao && botao && botao->isVisible() && botao->isEnabled())
                botao->setFocus(Qt::TabFocusReason);
            const qsizetype antes = titulos.size();
            if (!caminho.seguir())
                continue;
            teste::esperarSemPedidos(30000);
            if (titulos.size() > antes) {
                // The window the dialog closed over is active again, as the window manager makes it.
                ativar(&janela);
                qInfo().noquote() << QStringLiteral("%1: %2 abriu %3")
                                         .arg(onde, caminho.nome, titulos.mid(antes).join(QStringLiteral(" | ")));
                if (const QString falta = focoSemNome(QApplication::focusWidget()); !falta.isEmpty())
                    faltas << QStringLiteral("%1: fechado \"%2\" (%3), o foco foi para %4")
                                  .arg(onde, titulos.constLast(), caminho.nome, falta);
            }
            if (caminho.botao && Sessao::instancia()->emCurso().bilhete != 0
                && Sessao::instancia()->pedidosPendentes() == 0)
                Sessao::instancia()->pararFluxo();
            teste::esperarSemPedidos(30000);
        }
    };
    abrirOsDialogos(id);
    faltas << teste::percorrerAbas(tela, abrirOsDialogos);

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote() << QStringLiteral("%1: %2 diálogo(s) percorridos").arg(id).arg(titulos.size());
    faltas.removeDuplicates();
    for (const QString& f : std::as_const(faltas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "a dialog's controls or focus are wrongly named (above)");
}

static int executar_tst_acessibilidade_dos_dialogos(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteAcessibilidadeDosDialogos>(0, argc, argv);
}
static int executar_tst_acessibilidade_dos_dialogos_2(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteAcessibilidadeDosDialogos>(1, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_acessibilidade_dos_dialogos, executar_tst_acessibilidade_dos_dialogos)
ZUNA_TESTE_PROPRIO(tst_acessibilidade_dos_dialogos_2, executar_tst_acessibilidade_dos_dialogos_2)

#include "tst_acessibilidade.moc"
