#include "shell/FaixaRodape.h"

#include "shell/Tema.h"

#include <QPainter>

namespace zuna {

FaixaRodape::FaixaRodape(QWidget* pai)
    : QWidget(pai)
{
    setFixedHeight(26);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void FaixaRodape::definirSessao(const Identificacao& identificacao)
{
    sessao = identificacao.usuario.isEmpty()
        ? identificacao.equipamento
        : identificacao.usuario + QLatin1Char('@') + identificacao.equipamento;
    update();
}

void FaixaRodape::definirCaminho(const QString& secao, const QString& titulo)
{
    caminho = secao.isEmpty() ? titulo : secao + QStringLiteral(" / ") + titulo;
    update();
}

void FaixaRodape::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    QPainter p(this);
    QColor linha = tema->bordaGlow();
    linha.setAlpha(std::max(30, linha.alpha() / 2));
    p.setPen(QPen(linha, 1));
    p.drawLine(QPointF(0, 0), QPointF(width(), 0));

    p.setFont(tema->fonteMono(11, false));
    p.setPen(tema->textoFraco());
    const QRect area = rect().adjusted(18, 0, -18, 0);
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caminho);
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, sessao);
}

} // namespace zuna
