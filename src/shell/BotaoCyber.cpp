#include "shell/BotaoCyber.h"

#include "core/Pedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/Efeitos.h"
#include "shell/Foco.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zuna {

BotaoCyber::BotaoCyber(const QString& texto, QWidget* pai) : BotaoCyber(texto, Primaria, pai) {}

BotaoCyber::BotaoCyber(const QString& texto, BotaoCyber::Variante v, QWidget* pai)
    : QAbstractButton(pai), variante(v)
{
    acessibilidade::instalar();
    setText(texto);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void BotaoCyber::definirVariante(BotaoCyber::Variante v)
{
    variante = v;
    update();
}

QColor BotaoCyber::corDaVariante() const
{
    return corDaVariante(variante);
}

QColor BotaoCyber::corDaVariante(BotaoCyber::Variante variante)
{
    const Tema* t = Tema::instancia();
    switch (variante) {
    case Primaria:
        return t->ciano();
    case Neutra:
        return t->textoFraco();
    case Atencao:
        return t->atencao();
    case Perigo:
        return t->perigo();
    case Ok:
        return t->ok();
    }
    return t->ciano();
}

void BotaoCyber::definirCompacto(bool valor)
{
    compacto = valor;
    updateGeometry();
    update();
}

QSize BotaoCyber::sizeHint() const
{
    return tamanhoPara(text(), compacto);
}

QSize BotaoCyber::tamanhoPara(const QString& texto, bool compacto)
{
    const QFontMetrics m(Tema::instancia()->fonteMono(12, true));
    const int largura = m.horizontalAdvance(texto) + (compacto ? 14 : 34);
    return QSize(largura, compacto ? 22 : 30);
}

void BotaoCyber::enterEvent(QEnterEvent* evento)
{
    sobre = isEnabled();
    update();
    QAbstractButton::enterEvent(evento);
}

void BotaoCyber::leaveEvent(QEvent* evento)
{
    sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void BotaoCyber::keyPressEvent(QKeyEvent* evento)
{
    if (!foco::pressionarComEnter(this, evento))
        QAbstractButton::keyPressEvent(evento);
}

void BotaoCyber::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, rect(), text(), variante, isEnabled(), sobre, isDown());
    if (hasFocus())
        foco::pintarMarca(p, QRectF(rect()).adjusted(2, 2, -2, -2), 4);
}

void BotaoCyber::pintar(QPainter& p, const QRect& area, const QString& texto, BotaoCyber::Variante variante,
                        bool habilitado, bool sobre, bool pressionado)
{
    const Tema* t = Tema::instancia();
    p.save();
    // The hover glow is drawn around the frame; it never reaches past the
    // button's own area.
    p.setClipRect(area, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caixa = QRectF(area).adjusted(1, 1, -1, -1);
    QPainterPath contorno;
    contorno.addRoundedRect(caixa, 6, 6);

    const bool ativo = habilitado;
    const QColor c = ativo ? corDaVariante(variante) : efeitos::comAlfa(t->textoFraco(), 120);
    const bool realce = sobre && ativo;

    if (realce && t->efeitosVivos()) {
        static const int alfas[5] = {3, 6, 9, 12, 16};
        static const int larguras[5] = {10, 8, 6, 4, 2};
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 5; ++i) {
            p.setPen(QPen(efeitos::comAlfa(c, alfas[i]), larguras[i]));
            p.drawPath(contorno);
        }
    }

    const int alfaFundo = !ativo ? 12 : pressionado ? 70 : realce ? 45 : 24;
    p.setPen(Qt::NoPen);
    p.setBrush(efeitos::comAlfa(c, alfaFundo));
    p.drawPath(contorno);

    const int alfaBorda = !ativo ? 90 : realce ? 255 : 190;
    p.setPen(QPen(efeitos::comAlfa(c, alfaBorda), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(contorno);

    // The hover glow stays on the frame: a halo around the letters would blur
    // them at this size.
    p.setFont(t->fonteMono(12, true));
    p.setPen(c);
    p.drawText(caixa, Qt::AlignCenter, texto);
    p.restore();
}

BotaoCyber* botaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool podeAlterar, QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    foco::definirDisponivel(b, podeAlterar);
    if (!podeAlterar && !Tela::podeAlterar())
        b->setToolTip(dominio::kSomenteLeitura);
    return b;
}

} // namespace zuna
