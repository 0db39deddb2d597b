#include "shell/Acessibilidade.h"

#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/Foco.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>

#include <utility>

namespace zuna::acessibilidade {

namespace {

constexpr char kPropriedadeCampoRotulado[] = "zunaCampoRotulado";
// Set on a label that says alerts (anunciar): its role is an alert message.
constexpr char kPropriedadeAlerta[] = "zunaAlerta";

// A row name longer than this is cut: it only has to tell rows apart.
constexpr int kMaximoDoNomeDaLinha = 80;

quint64 atos = 0;

void contarAtoDoUsuario()
{
    ++atos;
}

// Counts the user's presses, whichever window or widget takes them.
class ContadorDeAtos : public QObject {
public:
    using QObject::QObject;

protected:
    // A press reaches the window, then the widget: counted twice, which
    // changes nothing of "the user acted since".
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: ++atos; break;
        default: break;
        }
        return false;
    }
};

QString semAtalho(QString texto)
{
    // "&&" is a literal ampersand, a lone "&" marks the mnemonic.
    texto.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texto;
}

// Any painted button (QAbstractButton without a Qt subclass): a push button,
// or a check box when it can be checked, named by its accessible name or its
// text, followed by its table row.
class BotaoAcessivel : public QAccessibleWidget {
public:
    explicit BotaoAcessivel(QAbstractButton* b)
        : QAccessibleWidget(b, b->isCheckable() ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QAbstractButton* botao() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override
    {
        return botao()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString nome = botao()->accessibleName();
        if (nome.isEmpty())
            nome = semAtalho(botao()->text());
        if (nome.isEmpty())
            nome = botao()->toolTip();
        return comLinha(nome, nomeDaLinha(botao()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (botao()->isCheckable()) {
            s.checkable = true;
            s.checked = botao()->isChecked();
        }
        if (botao()->isDown())
            s.pressed = true;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!botao()->isEnabled())
            return {};
        return {botao()->isCheckable() ? toggleAction() : pressAction()};
    }

    void doAction(const QString& acao) override
    {
        if (botao()->isEnabled() && (acao == pressAction() || acao == toggleAction())) {
            contarAtoDoUsuario();
            botao()->click();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A painted widget that shows a text of its own (a label, a badge, a panel's
// heading): `nome` reads it.
class PintadoAcessivel : public QAccessibleWidget {
public:
    using LerNome = QString (*)(const QWidget*);
    PintadoAcessivel(QWidget* w, QAccessible::Role papel, LerNome nome) : QAccessibleWidget(w, papel), lerNome(nome) { }

    QAccessible::Role role() const override
    {
        if (widget()->property(kPropriedadeAlerta).toBool())
            return QAccessible::AlertMessage;
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return lerNome(widget());
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation tipo) const override
    {
        auto relacoes = QAccessibleWidget::relations(tipo);
        if (tipo & QAccessible::Labelled) {
            const auto campo = widget()->property(kPropriedadeCampoRotulado).value<QPointer<QWidget>>();
            if (campo)
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(campo.data()))
                    relacoes.append({i, QAccessible::Labelled});
        }
        return relacoes;
    }

private:
    LerNome lerNome;
};

// A plain label that says outcomes (a dialog's error line): an alert
// message named by its text, so a screen reader says it as it appears.
class AlertaAcessivel : public QAccessibleWidget {
public:
    explicit AlertaAcessivel(QLabel* l) : QAccessibleWidget(l, QAccessible::AlertMessage) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// One sidebar entry: a menu item named by its title; a section opens and
// closes, an item is checked while its screen is shown.
class EntradaDeMenuAcessivel : public QAccessibleWidget {
public:
    explicit EntradaDeMenuAcessivel(LinhaMenu* l) : QAccessibleWidget(l, QAccessible::MenuItem) { }

    LinhaMenu* linha() const { return static_cast<LinhaMenu*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && linha()->accessibleName().isEmpty())
            return linha()->tituloDaLinha();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (linha()->temItens()) {
            s.expandable = true;
            s.expanded = linha()->estaAberta();
            s.collapsed = !linha()->estaAberta();
        } else {
            s.checkable = true;
            s.checked = linha()->estaMarcada();
        }
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& acao) override
    {
        if (acao == pressAction())
            emit linha()->clicou(linha()->idDaLinha());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// One tab of an Abas row. It has no QObject of its own: the tab list owns it
// through the accessibility cache.
class AbaAcessivel : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AbaAcessivel(Abas* abas, int indice) : abas(abas), indice(indice) { }

    bool isValid() const override { return abas && indice < abas->quantidade(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* pai = parent();
        return pai ? pai->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(abas.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return abas->tituloDa(indice);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = abas->retanguloDa(indice);
        return QRect(abas->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = abas->abaAtual() == abas->idDa(indice);
        // The row takes the focus as a whole; the current tab is where it shows.
        s.focused = s.selected && abas->hasFocus();
        s.invisible = !abas->isVisible();
        s.disabled = !abas->isEnabled();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override
    {
        if (isValid() && acao == pressAction())
            abas->mostrar(abas->idDa(indice));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<Abas> abas;
    int indice;
};

// Abas as a tab list: its children are the tabs, then the box that holds
// the page shown (the page's own parent, which lists it in turn).
class AbasAcessiveis : public QAccessibleWidget {
public:
    explicit AbasAcessiveis(Abas* a) : QAccessibleWidget(a, QAccessible::PageTabList) { }

    ~AbasAcessiveis() override
    {
        for (QAccessible::Id id : std::as_const(idsDasAbas))
            QAccessible::deleteAccessibleInterface(id);
    }

    Abas* abas() const { return static_cast<Abas*>(widget()); }

    QWidget* pilha() const { return abas()->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly); }

    int childCount() const override { return abas()->quantidade() + (pilha() ? 1 : 0); }

    // The row takes the focus as a whole; the tab it shows on is where it is.
    QAccessibleInterface* focusChild() const override
    {
        if (abas()->hasFocus())
            for (int i = 0; i < abas()->quantidade(); ++i)
                if (abas()->idDa(i) == abas()->abaAtual())
                    return aba(i);
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* child(int i) const override
    {
        const int n = abas()->quantidade();
        if (i < 0)
            return nullptr;
        if (i < n)
            return aba(i);
        if (i == n && pilha())
            return QAccessible::queryAccessibleInterface(pilha());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        if (!filho)
            return -1;
        for (auto it = idsDasAbas.cbegin(); it != idsDasAbas.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == filho)
                return it.key() < abas()->quantidade() ? it.key() : -1;
        if (pilha() && filho->object() == pilha())
            return abas()->quantidade();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = abas()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < abas()->quantidade(); ++i)
            if (abas()->retanguloDa(i).contains(local))
                return aba(i);
        return QAccessibleWidget::childAt(x, y);
    }

private:
    QAccessibleInterface* aba(int i) const
    {
        auto it = idsDasAbas.constFind(i);
        if (it != idsDasAbas.cend())
            return QAccessible::accessibleInterface(it.value());
        auto* nova = new AbaAcessivel(abas(), i);
        idsDasAbas.insert(i, QAccessible::registerAccessibleInterface(nova));
        return nova;
    }

    mutable QHash<int, QAccessible::Id> idsDasAbas;
};

// Qt's own interface of a widget, answered through: the wrappers below
// change only what they say differently, and let Qt's go with them.
template <class W>
class SobreADaQt : public QAccessibleInterface {
public:
    SobreADaQt(W* widget, QAccessibleInterface* daQt) : widget(widget), daQt(daQt), idDaQt(QAccessible::uniqueId(daQt))
    {
    }
    ~SobreADaQt() override { QAccessible::deleteAccessibleInterface(idDaQt); }

    bool isValid() const override { return widget && daQt->isValid(); }
    QObject* object() const override { return widget.data(); }
    QWindow* window() const override { return daQt->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation r) const override
    {
        return daQt->relations(r);
    }
    QAccessibleInterface* focusChild() const override { return daQt->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return daQt->childAt(x, y); }
    QAccessibleInterface* parent() const override { return daQt->parent(); }
    int childCount() const override { return daQt->childCount(); }
    QAccessibleInterface* child(int i) const override { return daQt->child(i); }
    int indexOfChild(const QAccessibleInterface* filho) const override { return daQt->indexOfChild(filho); }

    QString text(QAccessible::Text t) const override { return daQt->text(t); }
    void setText(QAccessible::Text t, const QString& texto) override { daQt->setText(t, texto); }
    QRect rect() const override { return daQt->rect(); }
    QAccessible::Role role() const override { return daQt->role(); }
    QAccessible::State state() const override { return daQt->state(); }
    QColor foregroundColor() const override { return daQt->foregroundColor(); }
    QColor backgroundColor() const override { return daQt->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType tipo) override { return daQt->interface_cast(tipo); }

protected:
    QPointer<W> widget;
    QAccessibleInterface* daQt;

private:
    QAccessible::Id idDaQt;
};

// A kit table as Qt's own table interface sees it (its cells and headers),
// which it wraps, with the widgets the view is made of besides: its viewport,
// header, scroll bars and corner announce themselves when shown, and each
// has its place among the table's children after the cells (Qt's interface
// does not list them, and a screen reader asking where they sit would get
// nowhere).
class TabelaAcessivel : public SobreADaQt<QAbstractItemView> {
public:
    using SobreADaQt::SobreADaQt;

    // A kit table with no rows in view is named by what it shows instead
    // ("Lendo…", its failure, its empty message), unless it has a name of
    // its own: the keyboard reaches it, and a screen reader says something.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget && widget->accessibleName().isEmpty())
            if (const auto* tabela = qobject_cast<const TabelaCyber*>(widget.data()))
                if (const QString mostrada = tabela->mensagemMostrada(); !mostrada.isEmpty())
                    return textoLimpo(mostrada);
        return daQt->text(t);
    }

    int childCount() const override { return daQt->childCount() + int(partes().size()); }
    QAccessibleInterface* child(int i) const override
    {
        const int celulas = daQt->childCount();
        if (i < celulas)
            return daQt->child(i);
        const QList<QWidget*> lista = partes();
        return i - celulas < lista.size() ? QAccessible::queryAccessibleInterface(lista.at(i - celulas)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* filho) const override
    {
        if (!filho)
            return -1;
        if (QObject* o = filho->object(); o && o->isWidgetType()) {
            const int k = int(partes().indexOf(static_cast<QWidget*>(o)));
            if (k >= 0)
                return daQt->childCount() + k;
            if (o->parent() == widget.data())
                return -1; // a part hidden now
        }
        return daQt->indexOfChild(filho);
    }

    // The view's own widgets in view, in a fixed order.
    QList<QWidget*> partes() const
    {
        QList<QWidget*> lista;
        if (!widget)
            return lista;
        const auto filhos = widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : filhos)
            if (w->isVisible())
                lista.append(w);
        return lista;
    }
};

// A chooser as Qt's own interface sees it, but named by its own name and
// what it is set to ("Quem alcança o banco: só este equipamento"): on Linux
// Qt names a chooser by the value it shows alone and leaves what it is to a
// label relation a screen reader may not follow, and its list holds no
// chosen item until it was opened once. A new choice is heard as the new
// name (Qt's bridge says a chooser's change so). Its value stays its value.
class EscolhaAcessivel : public SobreADaQt<QComboBox> {
public:
    using SobreADaQt::SobreADaQt;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget && !widget->accessibleName().isEmpty()) {
            const QString valor = textoLimpo(widget->currentText()).simplified();
            if (valor.isEmpty() || widget->accessibleName() == valor)
                return widget->accessibleName();
            return QStringLiteral("%1: %2").arg(widget->accessibleName(), valor);
        }
        return daQt->text(t);
    }
};

// Set while the chooser wrapper asks Qt for its own interface of the chooser.
bool pedindoAEscolhaDaQt = false;

QAccessibleInterface* escolhaAcessivel(QComboBox* escolha)
{
    if (pedindoAEscolhaDaQt)
        return nullptr;
    pedindoAEscolhaDaQt = true;
    QAccessibleInterface* daQt = QAccessible::queryAccessibleInterface(escolha);
    pedindoAEscolhaDaQt = false;
    if (!daQt)
        return nullptr;
    return new EscolhaAcessivel(escolha, daQt);
}

// Set while the table wrapper asks Qt for its own interface of the view.
bool pedindoATabelaDaQt = false;

QAccessibleInterface* tabelaAcessivel(QAbstractItemView* vista)
{
    if (pedindoATabelaDaQt)
        return nullptr;
    pedindoATabelaDaQt = true;
    QAccessibleInterface* daQt = QAccessible::queryAccessibleInterface(vista);
    pedindoATabelaDaQt = false;
    if (!daQt)
        return nullptr;
    return new TabelaAcessivel(vista, daQt);
}

QString nomeDoRotulo(const QWidget* w)
{
    return textoLimpo(static_cast<const Rotulo*>(w)->texto(), true);
}

QString nomeDoSelo(const QWidget* w)
{
    return static_cast<const Selo*>(w)->texto();
}

// A panel is named by its title, or else by the heading its content opens
// with ("[ UPLINK_DE_REDE ]" reads "UPLINK DE REDE").
QString nomeDoPainel(const QWidget* w)
{
    const auto* painel = static_cast<const PainelCyber*>(w);
    if (!painel->titulo().isEmpty())
        return painel->titulo();
    const auto* cabecalho = painel->findChild<const Rotulo*>();
    if (!cabecalho)
        return {};
    QString nome = cabecalho->texto();
    nome.remove(QLatin1Char('[')).remove(QLatin1Char(']')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return nome.simplified();
}

QString nomeDaTela(const QWidget* w)
{
    return static_cast<const Tela*>(w)->tituloDaTela();
}

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return nullptr;
    if (classe == QLatin1String("QAbstractButton"))
        return new BotaoAcessivel(static_cast<QAbstractButton*>(w));
    if (classe == QLatin1String("zuna::Abas"))
        return new AbasAcessiveis(static_cast<Abas*>(w));
    if (classe == QLatin1String("zuna::LinhaMenu"))
        return new EntradaDeMenuAcessivel(static_cast<LinhaMenu*>(w));
    if (classe == QLatin1String("zuna::Rotulo"))
        return new PintadoAcessivel(w, QAccessible::StaticText, &nomeDoRotulo);
    if (classe == QLatin1String("zuna::Selo"))
        return new PintadoAcessivel(w, QAccessible::StaticText, &nomeDoSelo);
    if (classe == QLatin1String("zuna::PainelCyber"))
        return new PintadoAcessivel(w, QAccessible::Grouping, &nomeDoPainel);
    // A screen is a pane named by its title: the focus waits on it while a
    // control is busy and lands on it as a dialog closes.
    if (classe == QLatin1String("zuna::Tela"))
        return new PintadoAcessivel(w, QAccessible::Pane, &nomeDaTela);
    if (classe == QLatin1String("zuna::TabelaCyber"))
        return tabelaAcessivel(static_cast<QAbstractItemView*>(w));
    // A box of texts that scrolls and that the keys reach to scroll it (a
    // table's columns, a machine's disks in a dialog) is a pane named by
    // its name, as a screen: not a filler a screen reader passes in silence.
    if (classe == QLatin1String("QScrollArea") && (w->focusPolicy() & Qt::TabFocus))
        return new QAccessibleWidget(w, QAccessible::Pane);
    if (classe == QLatin1String("QComboBox"))
        return escolhaAcessivel(static_cast<QComboBox*>(w));
    if (classe == QLatin1String("QLabel") && w->property(kPropriedadeAlerta).toBool())
        return new AlertaAcessivel(static_cast<QLabel*>(w));
    return nullptr;
}

QString textoDaLinha(const QAbstractItemView* vista, const QModelIndex& indice)
{
    const QAbstractItemModel* modelo = vista->model();
    const auto* tabela = qobject_cast<const QTableView*>(vista);
    for (int c = 0; c < modelo->columnCount(indice.parent()); ++c) {
        if (c == indice.column() || (tabela && tabela->isColumnHidden(c)))
            continue;
        const QString texto = modelo->index(indice.row(), c, indice.parent()).data().toString().simplified();
        if (!texto.isEmpty())
            return texto;
    }
    return {};
}

// The index of `celula` in `vista`: where it stands, or else a search of the
// cells (a view not laid out yet has not placed its cell widgets).
QModelIndex indiceDaCelula(const QAbstractItemView* vista, const QWidget* celula)
{
    const QModelIndex ali = vista->indexAt(celula->geometry().center());
    if (ali.isValid() && vista->indexWidget(ali) == celula)
        return ali;
    const QAbstractItemModel* modelo = vista->model();
    for (int l = 0; l < modelo->rowCount(); ++l)
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QModelIndex i = modelo->index(l, c);
            if (vista->indexWidget(i) == celula)
                return i;
        }
    return {};
}

// The text of `w` when it is a label, else empty.
QString textoDeRotulo(const QWidget* w)
{
    if (!w)
        return {};
    if (const auto* r = qobject_cast<const Rotulo*>(w))
        return r->texto().simplified();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->textFormat() == Qt::RichText ? QString() : l->text().simplified();
    return {};
}

QWidget* widgetDoItem(QLayoutItem* item)
{
    return item ? item->widget() : nullptr;
}

// The label placed beside or above `campo` in `layout` (searched down its
// nested layouts), or nullptr.
QWidget* rotuloNoLayout(QLayout* layout, QWidget* campo)
{
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (QWidget* r = form->labelForField(campo))
            return r;
    }
    const int i = layout->indexOf(campo);
    if (i >= 0) {
        if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            if (coluna > 0)
                if (QWidget* r = widgetDoItem(grade->itemAtPosition(linha, coluna - 1)); !textoDeRotulo(r).isEmpty())
                    return r;
            if (linha > 0)
                if (QWidget* r = widgetDoItem(grade->itemAtPosition(linha - 1, coluna)); !textoDeRotulo(r).isEmpty())
                    return r;
            return nullptr;
        }
        if (qobject_cast<QBoxLayout*>(layout) && i > 0) {
            QWidget* r = widgetDoItem(layout->itemAt(i - 1));
            return textoDeRotulo(r).isEmpty() ? nullptr : r;
        }
        return nullptr;
    }
    for (int k = 0; k < layout->count(); ++k)
        if (QLayout* filho = layout->itemAt(k)->layout())
            if (QWidget* r = rotuloNoLayout(filho, campo))
                return r;
    return nullptr;
}

QString tituloDoPainel(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* painel = qobject_cast<const PainelCyber*>(p); painel && !painel->titulo().isEmpty())
            return painel->titulo();
    return {};
}

bool temRotuloQt(const QWidget* campo)
{
    const QWidget* pai = campo->parentWidget();
    if (!pai)
        return false;
    const auto rotulos = pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const QLabel* l : rotulos)
        if (l->buddy() == campo && !l->text().isEmpty())
            return true;
    return false;
}

void nomearCampo(QWidget* campo, const QString& dica)
{
    if (!campo->accessibleName().isEmpty() || temRotuloQt(campo))
        return;
    QString nome;
    if (QWidget* pai = campo->parentWidget()) {
        if (QWidget* rotulo = rotuloNoLayout(pai->layout(), campo)) {
            nome = textoDeRotulo(rotulo);
            if (qobject_cast<Rotulo*>(rotulo))
                rotular(rotulo, campo);
        }
    }
    // Without a label beside it, the field's own hint names it better than
    // the heading of its panel, which every field of the panel shares.
    if (nome.isEmpty())
        nome = dica.simplified();
    if (nome.isEmpty())
        nome = tituloDoPainel(campo);
    if (!nome.isEmpty())
        campo->setAccessibleName(nome);
}

} // namespace

void nomearCampos(QWidget* raiz)
{
    if (!raiz)
        return;
    const auto campos = raiz->findChildren<QWidget*>();
    for (QWidget* w : campos) {
        if (auto* linha = qobject_cast<QLineEdit*>(w)) {
            if (!qobject_cast<QComboBox*>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                nomearCampo(w, linha->placeholderText());
        } else if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
            nomearCampo(w, texto->placeholderText());
        } else if (auto* rico = qobject_cast<QTextEdit*>(w)) {
            nomearCampo(w, rico->placeholderText());
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
            nomearCampo(w, w->toolTip());
        } else if (auto* caixa = qobject_cast<QCheckBox*>(w); caixa && caixa->text().isEmpty()) {
            // A switch: named by what its hint says it does, on its row.
            if (caixa->accessibleName().isEmpty() && !caixa->toolTip().isEmpty())
                caixa->setAccessibleName(comLinha(caixa->toolTip(), nomeDaLinha(caixa)));
        }
    }
}

namespace {
OuvinteDeAlertas ouvinteDeAlertas = nullptr;
} // namespace

OuvinteDeAlertas definirOuvinteDeAlertas(OuvinteDeAlertas ouvinte)
{
    return std::exchange(ouvinteDeAlertas, ouvinte);
}

void definirComoAlerta(QWidget* rotulo)
{
    if (!rotulo)
        return;
    instalar();
    rotulo->setProperty(kPropriedadeAlerta, true);
}

void anunciar(QWidget* rotulo)
{
    if (!rotulo)
        return;
    instalar();
    rotulo->setProperty(kPropriedadeAlerta, true);
    QAccessibleEvent alerta(rotulo, QAccessible::Alert);
    if (ouvinteDeAlertas)
        ouvinteDeAlertas(&alerta);
    QAccessible::updateAccessibility(&alerta);
    // The Linux bridge (AT-SPI) passes no alert on: it passes a new name and
    // an object shown, which screen readers say for an alert that appears,
    // each time, also when the line already showed another outcome.
    QAccessibleEvent nome(rotulo, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nome);
    QAccessibleEvent mostrado(rotulo, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrado);
}

void instalar()
{
    static bool instalada = false;
    if (instalada)
        return;
    instalada = true;
    QAccessible::installFactory(&fabrica);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new ContadorDeAtos(app));
}

quint64 atosDoUsuario()
{
    return atos;
}

void nomeMudou(QWidget* w)
{
    if (!w || !w->accessibleName().isEmpty())
        return;
    QAccessibleEvent nome(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nome);
}

void rotular(QWidget* rotulo, QWidget* campo)
{
    if (rotulo && campo)
        rotulo->setProperty(kPropriedadeCampoRotulado, QVariant::fromValue(QPointer<QWidget>(campo)));
}

QString nomeDaLinha(const QWidget* controle)
{
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        const QVariant dado = w->property(kPropriedadeNomeDaLinha);
        if (dado.isValid())
            return dado.toString();
        const QWidget* pai = w->parentWidget();
        const auto* vista = pai ? qobject_cast<const QAbstractItemView*>(pai->parentWidget()) : nullptr;
        if (vista && vista->viewport() == pai) {
            const QModelIndex indice = indiceDaCelula(vista, w);
            return indice.isValid() ? textoDaLinha(vista, indice) : QString();
        }
    }
    return {};
}

QString comLinha(const QString& acao, const QString& linha)
{
    QString nome = textoLimpo(linha).simplified();
    if (nome.isEmpty() || acao.contains(nome))
        return acao;
    // Both ends stay: names that share a long start differ at their end.
    nome = textoComPontas(nome, kMaximoDoNomeDaLinha);
    return acao.isEmpty() ? nome : QStringLiteral("%1 (%2)").arg(acao, nome);
}

} // namespace zuna::acessibilidade

namespace zuna {

QString recusaSomenteLeitura(const QString& acao)
{
    const QString nome = acao.simplified();
    if (nome.isEmpty())
        return QStringLiteral("Sua sessão é somente leitura.");
    return QStringLiteral("%1: sua sessão é somente leitura.").arg(nome);
}

void desabilitarComMotivo(QWidget* controle, const QString& acao, const QString& motivo)
{
    if (!controle)
        return;
    const QString nome = acao.simplified();
    QString texto = motivo.simplified();
    if (texto.isEmpty())
        texto = QStringLiteral("indisponível agora.");
    const QString dica = nome.isEmpty() ? texto : QStringLiteral("%1: %2").arg(nome, texto);
    controle->setAccessibleDescription(dica);
    if (OrdensEmAndamento::adiarParaOFim(controle, false, dicaEmTextoSimples(dica)))
        return;
    foco::definirDisponivel(controle, false);
    definirDicaSimples(controle, dica);
}

} // namespace zuna
