#include "shell/Foco.h"

#include "shell/Tema.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace zuna::foco {

namespace {

// A control whose value the wheel turns.
bool giraComARoda(const QObject* o)
{
    if (qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    return qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o);
}

// Set on a chooser, spin box or slider: whether the user chose to focus it
// (a click, Tab or Shift+Tab), so the wheel may turn it.
constexpr char kRodaLiberada[] = "zunaRodaLiberada";

// The control a focused widget belongs to (a spin box for its editor).
QWidget* controleQueGira(QWidget* w)
{
    if (giraComARoda(w))
        return w;
    QWidget* pai = w ? w->parentWidget() : nullptr;
    return pai && giraComARoda(pai) ? pai : nullptr;
}

// Whether the focus came from something the user did to reach this very
// control. The focus coming back from a popup or another window keeps what
// it was; any other (a dialog opening on it, a screen moving it, a shortcut
// that jumps to a region and lands on whatever control it was left on) is
// not the user's choice of it.
void anotarMotivo(QWidget* controle, Qt::FocusReason motivo)
{
    switch (motivo) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason: controle->setProperty(kRodaLiberada, true); break;
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason: break;
    default: controle->setProperty(kRodaLiberada, false); break;
    }
}

// --- Unavailable controls ---

// Depth of the kit's own changes of availability (definirDisponivel).
int mudancasDoKit = 0;
QStringList desabilitadosFora;
// Marks a screen as the place where the focus waits.
constexpr char kLugarDeEspera[] = "zunaLugarDeEspera";

// A control made unavailable that had the focus, and where the focus waits.
struct Espera {
    QPointer<QWidget> controle;
    QPointer<QWidget> lugar;
};
QList<Espera> esperas;
// The control that held a window's focus when the window lost it (to a
// dialog, another program): disabling it then moves the window's focus
// with no focus change the application hears of.
QHash<const QWidget*, QPointer<QWidget>> focoDaJanelaInativa;

// A button one presses (not a check box, a radio button, nor the arrows Qt
// puts on its own tab bars and calendars).
bool ehBotaoDeApertar(const QObject* o)
{
    return qobject_cast<const QAbstractButton*>(o) && !qobject_cast<const QCheckBox*>(o)
        && !qobject_cast<const QRadioButton*>(o) && !qobject_cast<const QToolButton*>(o);
}

QString descreverControle(const QWidget* w)
{
    QString nome = w->accessibleName();
    if (nome.isEmpty())
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            nome = b->text();
    if (nome.isEmpty())
        nome = w->objectName();
    if (nome.isEmpty())
        nome = QString::fromLatin1(w->metaObject()->className());
    QString onde;
    for (const QWidget* p = w->parentWidget(); p && onde.isEmpty(); p = p->parentWidget())
        if (p->property(kLugarDeEspera).toBool() || p->isWindow())
            onde = p->windowTitle().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->windowTitle();
    return QStringLiteral("%1: %2").arg(onde, nome);
}

// Where the focus of `controle` waits: the screen that holds it, else its
// window (a dialog, the main window). Keys there change nothing.
QWidget* lugarDeEspera(QWidget* controle)
{
    for (QWidget* w = controle->parentWidget(); w; w = w->parentWidget()) {
        if (!w->isEnabled())
            continue;
        if (w->property(kLugarDeEspera).toBool() || w->isWindow())
            return w;
    }
    return nullptr;
}

void esperarEm(QWidget* controle, QWidget* lugar)
{
    // Only the control pressed last takes the focus back: an older wait in
    // the same window (an order still running while the user pressed
    // another control) gives up, or its end would hand the focus to the
    // old control and the next Enter would press it again.
    const QWidget* janela = controle->window();
    esperas.removeIf([controle, janela](const Espera& e) {
        return !e.controle || !e.lugar || e.controle == controle || e.controle->window() == janela;
    });
    lugar->setFocus(Qt::OtherFocusReason);
    focoDaJanelaInativa.remove(lugar->window());
    esperas.append(Espera{controle, lugar});
}

// `controle` is available again: the focus that waits for it comes back,
// unless it went elsewhere meanwhile.
void devolverFoco(QWidget* controle)
{
    for (qsizetype i = 0; i < esperas.size(); ++i) {
        if (esperas.at(i).controle != controle)
            continue;
        const QPointer<QWidget> lugar = esperas.takeAt(i).lugar;
        if (lugar && controle->isVisible() && controle->isEnabled() && controle->window()->focusWidget() == lugar)
            controle->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// `antes` lost the focus to `agora`: when it lost it by being made
// unavailable, the focus waits instead of staying on `agora` (the next
// control in the Tab chain, perhaps one that changes the appliance).
void aoMudarOFoco(QWidget* antes, QWidget* agora)
{
    if (agora)
        focoDaJanelaInativa.remove(agora->window());
    if (!antes)
        return;
    // The focus leaves the place where it waited for another control of the
    // same window: the user went on, and the controls that waited there no
    // longer take it back.
    if (agora && agora->window() == antes->window())
        esperas.removeIf([antes](const Espera& e) { return !e.lugar || e.lugar == antes; });
    const bool mesmaJanela = !agora || agora->window() == antes->window();
    if (!antes->isEnabled() && antes->isVisible() && mesmaJanela) {
        if (QWidget* lugar = lugarDeEspera(antes))
            if (lugar != agora)
                esperarEm(antes, lugar);
        return;
    }
    // Hidden with the focus (its page rebuilt, its row replaced), a button
    // hands it on as well: it waits on the screen, if that is shown.
    if (!antes->isVisible() && antes->window()->isVisible() && mesmaJanela && ehBotaoDeApertar(antes)) {
        QWidget* lugar = lugarDeEspera(antes);
        if (lugar && lugar != agora && lugar->isVisible()
            && !(agora && lugar->isAncestorOf(agora) && !ehBotaoDeApertar(agora)))
            lugar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!agora || agora->window() != antes->window()) {
        focoDaJanelaInativa.removeIf([](const auto& par) { return !par.value(); });
        focoDaJanelaInativa.insert(antes->window(), antes);
    }
}

// A control's availability changed.
void aoMudarDisponibilidade(QWidget* w)
{
    if (w->isEnabled()) {
        devolverFoco(w);
        return;
    }
    if (mudancasDoKit == 0 && ehBotaoDeApertar(w) && w->testAttribute(Qt::WA_ForceDisabled)) {
        const QString descricao = descreverControle(w);
        qWarning("botão desabilitado fora do kit: %s", qUtf8Printable(descricao));
        if (!desabilitadosFora.contains(descricao))
            desabilitadosFora.append(descricao);
    }
    // Behind a dialog: Qt has moved the window's focus to the next control,
    // which gets it as the dialog closes.
    // (A window counts as active while a dialog of its own is: what tells
    // is whether the application's focus is in it.)
    QWidget* janela = w->window();
    const QWidget* focado = QApplication::focusWidget();
    if (janela == w || (focado && focado->window() == janela) || focoDaJanelaInativa.value(janela) != w)
        return;
    // Qt gave the window's focus to another control (none when there was
    // none to give it to, and a place where it waits already stays).
    const QWidget* agora = janela->focusWidget();
    if (!agora || agora->property(kLugarDeEspera).toBool() || agora == janela)
        return;
    if (QWidget* lugar = lugarDeEspera(w))
        esperarEm(w, lugar);
}

// No push button of a dialog is its default: Qt makes the first one default
// (and any focused one, while it is auto-default), and Enter anywhere in the
// dialog, a check box or a chooser included, then clicks it.
void semBotaoPadrao(QWidget* w)
{
    auto* botao = qobject_cast<QPushButton*>(w);
    if (!botao || !qobject_cast<QDialog*>(botao->window()))
        return;
    botao->setAutoDefault(false);
    botao->setDefault(false);
}

// A drop-down list opens whole up to the screen's height: Qt's ten rows (or
// a menu-like popup sized around the current row) hide items of short lists.
void listaInteira(QComboBox* escolha)
{
    // A screen that chose how many rows its list shows keeps its choice.
    if (escolha->maxVisibleItems() != 10)
        return;
    const QScreen* tela = escolha->screen();
    const int altura = tela ? tela->availableGeometry().height() : 1080;
    const int linha = std::max(1, QFontMetrics(escolha->font()).height());
    escolha->setMaxVisibleItems(std::max(10, altura / linha));
}

void mostrarBarraDaLista(QComboBox* escolha)
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(escolha);
    opcao.editable = escolha->isEditable();
    if (!escolha->style()->styleHint(QStyle::SH_ComboBox_Popup, &opcao, escolha))
        escolha->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The focused control is shown by every scrolling area that holds it
// (innermost first), however the focus came (Tab from outside the area, a
// shortcut, the program): Qt scrolls only for Tab inside the area.
void mostrarNaRolagem(QWidget* focado)
{
    QWidget* alvo = focado;
    if (QWidget* controle = controleQueGira(focado))
        alvo = controle;
    for (QWidget* w = alvo->parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(alvo))
            continue;
        QWidget* vista = area->viewport();
        const QRect naVista(alvo->mapTo(vista, QPoint(0, 0)), alvo->size());
        // A control taller than the view (a table) is not moved about.
        if (!vista->rect().contains(naVista) && alvo->height() <= vista->height())
            area->ensureWidgetVisible(alvo);
    }
}

// A form's scrolling area is no stop of its own for Tab: the controls in it
// are, and the area scrolls to the one Tab reaches. An area of text alone
// keeps the focus, so the keyboard still scrolls it.
void soltarFocoDaArea(QScrollArea* area)
{
    QWidget* miolo = area->widget();
    if (!miolo || area->focusPolicy() == Qt::NoFocus)
        return;
    const auto dentro = miolo->findChildren<QWidget*>();
    for (const QWidget* w : dentro) {
        if (w->focusPolicy() & Qt::TabFocus) {
            area->setFocusPolicy(Qt::NoFocus);
            return;
        }
    }
}

// A text area (a log, a command's output, an SQL editor) draws no focus of
// its own: while it has the focus, a ring in the kit's look lies over it.
bool ehAreaDeTexto(const QObject* o)
{
    return qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o)
        || (o && o->metaObject() == &QScrollArea::staticMetaObject);
}

class AnelSobreArea : public QWidget {
public:
    explicit AnelSobreArea(QWidget* area) : QWidget(area)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(area->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        pintarMarca(p, rect(), 4);
    }
};

// The wheel over an unfocused control scrolls what holds it. Qt gives the
// focus to a chooser on the wheel (Qt::WheelFocus) before the control sees
// the event, so those controls lose that policy as they are first shown.
class FiltroDoFoco : public QObject {
public:
    explicit FiltroDoFoco(QObject* pai) : QObject(pai)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
            aoMudarOFoco(antes, agora);
            agora = QApplication::focusWidget();
            if (anel && anel->parentWidget() != agora) {
                anel->hide();
                anel->deleteLater();
            }
            if (!agora || !ehAreaDeTexto(agora) || (anel && anel->parentWidget() == agora))
                return;
            anel = new AnelSobreArea(agora);
            anel->show();
            anel->raise();
        });
    }

private:
    QPointer<AnelSobreArea> anel;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn && alvo->isWidgetType()) {
            auto* w = static_cast<QWidget*>(alvo);
            semBotaoPadrao(w);
            // Only the real focus: a dialog sends its focused widget a FocusIn
            // "by Tab" of its own as it shows, before its window is active.
            if (QApplication::focusWidget() != w)
                return false;
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            if (QWidget* controle = controleQueGira(w))
                anotarMotivo(controle, motivo);
            // A click lands on what the user sees; the focus coming back from
            // a popup or another window is not arriving anywhere new.
            if (motivo != Qt::MouseFocusReason && motivo != Qt::PopupFocusReason
                && motivo != Qt::ActiveWindowFocusReason)
                mostrarNaRolagem(w);
            return false;
        }
        // A click on a chooser that already has the focus (a dialog opened
        // on it) is the user choosing it as well.
        if (evento->type() == QEvent::MouseButtonPress && alvo->isWidgetType()) {
            if (QWidget* controle = controleQueGira(static_cast<QWidget*>(alvo)))
                controle->setProperty(kRodaLiberada, true);
            return false;
        }
        // A chooser's list as it drops down: its scroll bar shows when the
        // list is longer than the screen (Qt leaves it off when the view was
        // made before the style sheet chose the drop-down list).
        if (evento->type() == QEvent::Show && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()) {
            if (auto* escolha = qobject_cast<QComboBox*>(alvo->parent()))
                mostrarBarraDaLista(escolha);
            return false;
        }
        if (evento->type() == QEvent::Polish) {
            semBotaoPadrao(static_cast<QWidget*>(alvo));
            if (giraComARoda(alvo)) {
                auto* w = static_cast<QWidget*>(alvo);
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
                if (auto* escolha = qobject_cast<QComboBox*>(alvo))
                    listaInteira(escolha);
            } else if (alvo->metaObject() == &QScrollArea::staticMetaObject) {
                soltarFocoDaArea(static_cast<QScrollArea*>(alvo));
            }
            return false;
        }
        if (evento->type() == QEvent::EnabledChange && alvo->isWidgetType()) {
            aoMudarDisponibilidade(static_cast<QWidget*>(alvo));
            return false;
        }
        if (evento->type() == QEvent::Resize && anel && alvo == anel->parentWidget()) {
            anel->setGeometry(static_cast<QWidget*>(alvo)->rect());
            return false;
        }
        if (evento->type() != QEvent::Wheel || !giraComARoda(alvo))
            return false;
        auto* controle = static_cast<QWidget*>(alvo);
        if (temFoco(controle) && controle->property(kRodaLiberada).toBool())
            return false;
        auto* roda = static_cast<QWheelEvent*>(evento);
        for (QWidget* w = controle->parentWidget(); w; w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area)
                continue;
            QWidget* destino = area->viewport();
            const QPointF ponto = destino->mapFromGlobal(controle->mapToGlobal(roda->position()));
            QWheelEvent copia(ponto, roda->globalPosition(), roda->pixelDelta(), roda->angleDelta(), roda->buttons(),
                              roda->modifiers(), roda->phase(), roda->inverted(), roda->source(),
                              roda->pointingDevice());
            QCoreApplication::sendEvent(destino, &copia);
            break;
        }
        // Taken either way: the control itself never turns.
        roda->accept();
        return true;
    }
};

} // namespace

void instalar()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    qApp->installEventFilter(new FiltroDoFoco(qApp));
}

void focarSemEscolha(QWidget* w)
{
    if (!w)
        return;
    w->setFocus(Qt::TabFocusReason);
    if (QWidget* controle = controleQueGira(QApplication::focusWidget()))
        controle->setProperty(kRodaLiberada, false);
    else if (QWidget* proprio = controleQueGira(w))
        proprio->setProperty(kRodaLiberada, false);
}

void definirDisponivel(QWidget* controle, bool disponivel)
{
    if (!controle)
        return;
    // The focus of its window, on it or inside it, waits before Qt hands it
    // on: the window may be behind a dialog, where no focus change is heard.
    QWidget* janela = controle->window();
    QWidget* focado = janela->focusWidget();
    if (!disponivel && controle->isEnabled() && janela != controle && focado
        && (focado == controle || controle->isAncestorOf(focado)))
        if (QWidget* lugar = lugarDeEspera(controle))
            esperarEm(focado, lugar);
    ++mudancasDoKit;
    controle->setEnabled(disponivel);
    --mudancasDoKit;
}

void definirLugarDeEspera(QWidget* w)
{
    if (w)
        w->setProperty(kLugarDeEspera, true);
}

QStringList desabilitadosForaDoKit()
{
    return desabilitadosFora;
}

bool ehLugarDeDigitar(const QWidget* w)
{
    if (!w)
        return false;
    const QWidget* pai = w->parentWidget();
    if (qobject_cast<const QComboBox*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai))
        return false;
    if (const auto* linha = qobject_cast<const QLineEdit*>(w))
        return !linha->isReadOnly();
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(w))
        return !texto->isReadOnly();
    if (const auto* rico = qobject_cast<const QTextEdit*>(w))
        return !rico->isReadOnly();
    if (const auto* escolha = qobject_cast<const QComboBox*>(w))
        return escolha->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

bool temFoco(const QWidget* w)
{
    const QWidget* focado = QApplication::focusWidget();
    return w && focado && (focado == w || w->isAncestorOf(focado));
}

void pintarMarca(QPainter& p, const QRectF& area, qreal raio)
{
    const Tema* t = Tema::instancia();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QRectF anel = area.adjusted(1, 1, -1, -1);
    QPainterPath contorno;
    contorno.addRoundedRect(anel, raio, raio);
    if (t->efeitosVivos()) {
        QColor halo = t->ciano();
        halo.setAlpha(60);
        p.setPen(QPen(halo, 5));
        p.drawPath(contorno);
    }
    p.setPen(QPen(t->ciano(), 2));
    p.drawPath(contorno);
    p.restore();
}

void porAntes(QWidget* w, QWidget* depoisDele)
{
    // The nearest control before it that takes the focus (Qt orders only those).
    QWidget* anterior = depoisDele->previousInFocusChain();
    while (anterior && anterior != depoisDele && anterior->focusPolicy() == Qt::NoFocus
           && !anterior->isAncestorOf(depoisDele))
        anterior = anterior->previousInFocusChain();
    if (!anterior || anterior == w || anterior == depoisDele)
        return;
    // Qt puts a widget after all that the first one holds: behind a plain
    // control, `w` lands right before `depoisDele`.
    if (!anterior->isAncestorOf(depoisDele))
        QWidget::setTabOrder(anterior, w);
}

bool pressionarComEnter(QAbstractButton* botao, QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers outros = evento->modifiers() & ~Qt::KeypadModifier;
    if (!enter || outros != Qt::NoModifier || !botao->isEnabled())
        return false;
    evento->accept();
    if (!evento->isAutoRepeat())
        botao->click();
    return true;
}

} // namespace zuna::foco
