#include "shell/Abas.h"

#include "shell/Acessibilidade.h"
#include "shell/Efeitos.h"
#include "shell/Tema.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zuna {

namespace {

constexpr int alturaDaFaixa = 34;

} // namespace

Abas::Abas(QWidget* pai) : QWidget(pai)
{
    acessibilidade::instalar();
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
        } else if (i == sobre) {
            efeitos::textoComBrilho(p, caixa, Qt::AlignCenter, aba.titulo, t->texto(), false, 1);
        } else {
            efeitos::textoComBrilho(p, caixa, Qt::AlignCenter, aba.titulo, t->textoFraco(), false, 1);
        }
    }
}

} // namespace zuna
