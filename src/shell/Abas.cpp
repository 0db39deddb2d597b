#include "shell/Abas.h"

#include "core/OrigemDosPedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/Efeitos.h"
#include "shell/Foco.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace {

constexpr int alturaDaFaixa = 34;

bool ehTeclaDeAba(const QKeyEvent* evento)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    return (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)
        && (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp);
}

// Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+PgUp/PgDn belong to the tab strips: they
// reach the nearest strip around the focused control before the control
// itself sees them, so a chooser, a spin box or a text box never takes them
// for its own (a chooser would turn to its next item). Where no strip takes
// them, a control whose value they would change is left as it is.
class FiltroDasTeclasDeAba : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || repassando || !alvo->isWidgetType()
            || alvo != QApplication::focusWidget() || qobject_cast<Abas*>(alvo))
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (!ehTeclaDeAba(tecla))
            return false;
        for (QWidget* w = static_cast<QWidget*>(alvo)->parentWidget(); w; w = w->parentWidget()) {
            auto* abas = qobject_cast<Abas*>(w);
            if (abas && repassar(abas, tecla))
                return true;
            if (w->isWindow())
                break;
        }
        // A dialog's own buttons lie outside its strip: the keys still go to
        // it (the one strip of the dialog that no other strip holds).
        if (Abas* daJanela = faixaDoDialogo(static_cast<QWidget*>(alvo)); daJanela && repassar(daJanela, tecla))
            return true;
        const auto* controle = static_cast<QWidget*>(alvo);
        const QWidget* pai = controle->parentWidget();
        auto gira = [](const QObject* o) {
            return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o)
                || qobject_cast<const QAbstractSlider*>(o);
        };
        return gira(controle) || (pai && gira(pai));
    }

private:
    bool repassar(Abas* abas, const QKeyEvent* tecla)
    {
        QKeyEvent copia(tecla->type(), tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                        ushort(tecla->count()));
        copia.setAccepted(false);
        repassando = true;
        QCoreApplication::sendEvent(abas, &copia);
        repassando = false;
        return copia.isAccepted();
    }

    // The strip of the dialog that holds `focado` outside any strip: the
    // one in view that no other strip of the dialog holds; null when the
    // window is no dialog, or has none or several such strips.
    static Abas* faixaDoDialogo(QWidget* focado)
    {
        QWidget* janela = focado->window();
        if (!qobject_cast<QDialog*>(janela))
            return nullptr;
        Abas* achada = nullptr;
        const auto todas = janela->findChildren<Abas*>();
        for (Abas* abas : todas) {
            if (!abas->isVisible() || abas->isAncestorOf(focado))
                continue;
            bool dentroDeOutra = false;
            for (const QWidget* p = abas->parentWidget(); p && p != janela && !dentroDeOutra; p = p->parentWidget())
                dentroDeOutra = qobject_cast<const Abas*>(p) != nullptr;
            if (dentroDeOutra)
                continue;
            if (achada)
                return nullptr;
            achada = abas;
        }
        return achada;
    }

    bool repassando = false;
};

void instalarTeclasDeAba()
{
    static bool instalado = false;
    if (instalado || !qApp)
        return;
    instalado = true;
    qApp->installEventFilter(new FiltroDasTeclasDeAba(qApp));
}

} // namespace

Abas::Abas(QWidget* pai) : QWidget(pai)
{
    acessibilidade::instalar();
    instalarTeclasDeAba();
    // As Qt's tab bar: reached by Tab, never taken by a click on a page.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, alturaDaFaixa, 0, 0);
    disposicao->setSpacing(0);
    pilha = new QStackedWidget(this);
    disposicao->addWidget(pilha, 1);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        recalcular();
        update();
    });
}

QWidget* Abas::paginaAtual() const
{
    for (const Aba& aba : abas)
        if (aba.id == atual)
            return aba.pagina;
    return nullptr;
}

void Abas::acrescentar(const QString& id, const QString& titulo, QWidget* pagina)
{
    abas.append(Aba{id, titulo, pagina, 0, 0});
    pilha->addWidget(pagina);
    recalcular();
    if (atual.isEmpty()) {
        atual = id;
        pilha->setCurrentWidget(pagina);
    }
    update();
}

void Abas::mostrar(const QString& id)
{
    if (id == atual)
        return;
    for (int i = 0; i < abas.size(); ++i) {
        const Aba& aba = abas.at(i);
        if (aba.id == id) {
            atual = id;
            pilha->setCurrentWidget(aba.pagina);
            update();
            QAccessibleEvent selecionada(this, QAccessible::Selection);
            selecionada.setChild(i);
            QAccessible::updateAccessibility(&selecionada);
            if (hasFocus())
                anunciarFocoNaAba();
            // Showing a tab is entering it: what its page reads now (its
            // first read, the screen's reload for it) is a read of the
            // frame's, as entering the screen's is, so it never replaces
            // what the user typed there nor an outcome on the line.
            const Tela* moldura = nullptr;
            for (QWidget* w = parentWidget(); w && !moldura; w = w->isWindow() ? nullptr : w->parentWidget())
                moldura = qobject_cast<const Tela*>(w);
            const OrigemDosPedidos marca(moldura ? moldura : OrigemDosPedidos::atual());
            emit mudou(id);
            return;
        }
    }
}

void Abas::recalcular()
{
    const QFontMetrics m(Tema::instancia()->fonteMono(12, true));
    int x = 0;
    for (Aba& aba : abas) {
        aba.x = x;
        aba.largura = m.horizontalAdvance(aba.titulo) + 36;
        x += aba.largura;
    }
}

QRect Abas::retanguloDa(int indice) const
{
    if (indice < 0 || indice >= abas.size())
        return {};
    return QRect(abas.at(indice).x, 0, abas.at(indice).largura, alturaDaFaixa);
}

int Abas::abaEm(const QPointF& ponto) const
{
    const QPoint p = ponto.toPoint();
    if (p.y() < 0 || p.y() > alturaDaFaixa)
        return -1;
    for (int i = 0; i < abas.size(); ++i) {
        const Aba& aba = abas.at(i);
        if (aba.x <= p.x() && p.x() < aba.x + aba.largura)
            return i;
    }
    return -1;
}

int Abas::indiceAtual() const
{
    for (int i = 0; i < abas.size(); ++i)
        if (abas.at(i).id == atual)
            return i;
    return -1;
}

void Abas::andar(int passos, bool circular)
{
    const int n = int(abas.size());
    const int daqui = indiceAtual();
    if (n < 2 || daqui < 0)
        return;
    int destino = daqui + passos;
    if (circular)
        destino = ((destino % n) + n) % n;
    destino = std::clamp(destino, 0, n - 1);
    if (destino == daqui)
        return;
    QWidget* antes = paginaAtual();
    const bool focoNaPagina = antes && foco::temFoco(antes);
    mostrar(abas.at(destino).id);
    // The focus was on the page now hidden: it comes to the row, as in Qt's tab widget.
    if (focoNaPagina || !QApplication::focusWidget())
        setFocus(Qt::TabFocusReason);
}

void Abas::keyPressEvent(QKeyEvent* evento)
{
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    const int tecla = evento->key();
    if (mods & Qt::ControlModifier) {
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_PageDown || tecla == Qt::Key_PageUp) {
            const bool antes = tecla == Qt::Key_PageUp || tecla == Qt::Key_Backtab
                || (tecla == Qt::Key_Tab && (mods & Qt::ShiftModifier));
            if (abas.size() > 1) {
                andar(antes ? -1 : 1, true);
                evento->accept();
                return;
            }
        }
        evento->ignore();
        return;
    }
    if (hasFocus() && mods == Qt::NoModifier) {
        switch (tecla) {
        case Qt::Key_Left: andar(-1, false); return;
        case Qt::Key_Right: andar(1, false); return;
        case Qt::Key_Home: andar(-int(abas.size()), false); return;
        case Qt::Key_End: andar(int(abas.size()), false); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(evento);
}

void Abas::focusInEvent(QFocusEvent* evento)
{
    update(0, 0, width(), alturaDaFaixa);
    QWidget::focusInEvent(evento);
    anunciarFocoNaAba();
}

void Abas::anunciarFocoNaAba()
{
    // The row takes the focus as a whole: a screen reader hears the tab it
    // shows on, by its title, as on Qt's own tab bar.
    const int i = indiceAtual();
    if (i < 0)
        return;
    QAccessibleEvent foco(this, QAccessible::Focus);
    foco.setChild(i);
    QAccessible::updateAccessibility(&foco);
}

void Abas::focusOutEvent(QFocusEvent* evento)
{
    update(0, 0, width(), alturaDaFaixa);
    QWidget::focusOutEvent(evento);
}

void Abas::mousePressEvent(QMouseEvent* evento)
{
    const int i = abaEm(evento->position());
    if (i >= 0) {
        mostrar(abas.at(i).id);
        evento->accept();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void Abas::mouseMoveEvent(QMouseEvent* evento)
{
    const int i = abaEm(evento->position());
    if (i != sobre) {
        sobre = i;
        setCursor(i >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    QWidget::mouseMoveEvent(evento);
}

void Abas::leaveEvent(QEvent* evento)
{
    if (sobre != -1) {
        sobre = -1;
        update();
    }
    QWidget::leaveEvent(evento);
}

void Abas::paintEvent(QPaintEvent*)
{
    const Tema* t = Tema::instancia();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor linha = t->ciano();
    linha.setAlpha(64);
    p.setPen(QPen(linha, 1));
    p.drawLine(QPointF(0, 33.5), QPointF(width(), 33.5));
    p.setFont(t->fonteMono(12, true));
    for (int i = 0; i < abas.size(); ++i) {
        const Aba& aba = abas.at(i);
        const QRectF caixa(aba.x, 0, aba.largura, alturaDaFaixa);
        if (aba.id == atual) {
            p.fillRect(QRectF(aba.x, 32, aba.largura, 2), t->ciano());
            efeitos::textoComBrilho(p, caixa, Qt::AlignCenter, aba.titulo, t->ciano(), t->efeitosVivos(), 1);
            if (hasFocus())
                foco::pintarMarca(p, caixa.adjusted(2, 3, -2, -4), 4);
        } else if (i == sobre) {
            efeitos::textoComBrilho(p, caixa, Qt::AlignCenter, aba.titulo, t->texto(), false, 1);
        } else {
            efeitos::textoComBrilho(p, caixa, Qt::AlignCenter, aba.titulo, t->textoFraco(), false, 1);
        }
    }
}

} // namespace zuna
