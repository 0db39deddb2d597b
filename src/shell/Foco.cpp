#include "shell/Foco.h"

#include "shell/Tema.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

namespace zuna::foco {

namespace {

// A control whose value the wheel turns.
bool giraComARoda(const QObject* o)
{
    if (qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    return qobject_cast<const QAbstractSlider*>(o) && !qobject_cast<const QScrollBar*>(o);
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
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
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
        if (evento->type() == QEvent::Polish) {
            if (giraComARoda(alvo)) {
                auto* w = static_cast<QWidget*>(alvo);
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            } else if (alvo->metaObject() == &QScrollArea::staticMetaObject) {
                soltarFocoDaArea(static_cast<QScrollArea*>(alvo));
            }
            return false;
        }
        if (evento->type() == QEvent::Resize && anel && alvo == anel->parentWidget()) {
            anel->setGeometry(static_cast<QWidget*>(alvo)->rect());
            return false;
        }
        if (evento->type() != QEvent::Wheel || !giraComARoda(alvo))
            return false;
        auto* controle = static_cast<QWidget*>(alvo);
        if (temFoco(controle))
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
