#include "shell/FaixaRodape.h"

#include "shell/Efeitos.h"

#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QPainter>

namespace zuna {

FaixaRodape::FaixaRodape(QWidget* pai)
    : QWidget(pai)
{
    setFixedHeight(26);
    connect(Tema::instancia(), &Tema::mudou, this, &FaixaRodape::redesenhar);
}

void FaixaRodape::redesenhar()
{
    imagem = QPixmap();
    update();
}

void FaixaRodape::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    imagem = QPixmap();
}

void FaixaRodape::definirSessao(const Identificacao& identificacao)
{
    // Each name keeps to itself: a right-to-left one cannot turn
    // "usuario@host" around.
    sessao = identificacao.usuario.isEmpty()
        ? textoIsolado(identificacao.equipamento)
        : textoIsolado(identificacao.usuario) + QLatin1Char('@') + textoIsolado(identificacao.equipamento);
    redesenhar();
}

void FaixaRodape::definirCaminho(const QString& secao, const QString& titulo)
{
    caminho = secao.isEmpty() ? titulo : secao + QStringLiteral(" / ") + titulo;
    redesenhar();
}

void FaixaRodape::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    if (efeitos::camadaVencida(imagem, this)) {
        imagem = efeitos::camadaDe(this);
        const Tema* tema = Tema::instancia();
        QPainter p(&imagem);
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
    QPainter p(this);
    p.drawPixmap(0, 0, imagem);
}

} // namespace zuna
