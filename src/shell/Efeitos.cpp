#include "shell/Efeitos.h"

#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zuna::efeitos {

namespace {

int arredondar(double v)
{
    const double r = std::round(v); // half away from zero
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

QPainterPath contorno(const QRectF& area, int raio)
{
    QPainterPath caminho;
    caminho.addRoundedRect(area, raio, raio, Qt::AbsoluteSize);
    return caminho;
}

} // namespace

QColor comAlfa(QColor c, int alfa)
{
    c.setAlpha(alfa);
    return c;
}

QPixmap camadaDe(const QWidget* w, int altura)
{
    const qreal escala = w->devicePixelRatioF();
    QPixmap camada(qMax(1, qRound(w->width() * escala)), qMax(1, qRound((altura < 0 ? w->height() : altura) * escala)));
    camada.setDevicePixelRatio(escala);
    camada.fill(Qt::transparent);
    return camada;
}

bool camadaVencida(const QPixmap& camada, const QWidget* w)
{
    return camada.isNull() || camada.devicePixelRatio() != w->devicePixelRatioF()
        || camada.deviceIndependentSize().toSize() != w->size();
}

QImage gradePerspectiva(const QSize& tamanho, const QColor& cor, double escala)
{
    const double w = tamanho.width();
    const double h = tamanho.height();
    QImage grade(qMax(0, arredondar(w * escala)), qMax(0, arredondar(h * escala)), QImage::Format_ARGB32_Premultiplied);
    if (grade.isNull())
        return grade;
    grade.setDevicePixelRatio(escala);
    grade.fill(Qt::transparent);

    QPainter p(&grade);
    p.setRenderHint(QPainter::Antialiasing);
    // (x, y) -> (x / (1 + y/900), y / (1 + y/900)), then moved to the upper third.
    const QTransform projecao(1, 0, 0, 0, 1, 1.0 / 900.0, 0, 0, 1);
    p.setTransform(projecao * QTransform::fromTranslate(w / 2.0, 0.3 * h));
    p.setPen(QPen(cor, 1.0));
    for (double x = -2 * w; x <= 2 * w; x += 30)
        p.drawLine(QPointF(x, 0), QPointF(x, 2 * h));
    for (double y = 0; y <= 2 * h; y += 30)
        p.drawLine(QPointF(-2 * w, y), QPointF(2 * w, y));
    return grade;
}

void vinheta(QPainter& p, const QRectF& area, const QColor& cor)
{
    QRadialGradient gradiente(area.center(), 0.62 * qMax(area.width(), area.height()));
    gradiente.setColorAt(0.2, comAlfa(cor, 0));
    gradiente.setColorAt(0.8, cor);
    p.fillRect(area, gradiente);
}

void painelComGlow(QPainter& p, const QRectF& area, int raio, const QColor& preenchimento, const QColor& borda,
                   bool brilho)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath caminho = contorno(area, raio);
    const int a = borda.alpha();

    if (brilho) {
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 6; ++i) {
            p.setPen(QPen(comAlfa(borda, int(a * 0.1 * i / 6)), 14 - 2 * i));
            p.drawPath(caminho);
        }
    }

    p.setPen(Qt::NoPen);
    p.setBrush(preenchimento);
    p.drawPath(caminho);

    if (brilho) {
        p.setClipPath(caminho, Qt::ReplaceClip);
        p.setBrush(Qt::NoBrush);
        for (int k = 4; k >= 1; --k) {
            p.setPen(QPen(comAlfa(borda, int(a * 0.06 * k * 0.25)), 3 * (5 - k)));
            p.drawPath(caminho);
        }
        p.setClipping(false);
    }

    p.setPen(QPen(borda, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(caminho);
    p.restore();
}

void molduraComGlow(QPixmap& camada, int raio, const QColor& preenchimento, const QColor& borda, bool brilho)
{
    const qreal escala = camada.devicePixelRatio();
    const QSize tamanho = camada.deviceIndependentSize().toSize();
    const int inteira = qRound(escala);
    // From this far inside an edge on (the inset, the corner's radius and
    // the glow on both sides of the border) the frame is the same line.
    const int canto = raio + 12;
    const int lado = 2 * canto + 1;
    const bool esticavel =
        inteira >= 1 && qFuzzyCompare(escala, qreal(inteira)) && tamanho.width() >= lado && tamanho.height() >= lado;
    if (!esticavel) {
        // A fractional scale would move the far corners by part of a pixel.
        QPainter p(&camada);
        painelComGlow(p, QRectF(1.5, 1.5, tamanho.width() - 3, tamanho.height() - 3), raio, preenchimento, borda,
                      brilho);
        return;
    }

    struct Molde {
        int raio;
        QRgb preenchimento;
        QRgb borda;
        bool brilho;
        int escala;
        QImage imagem;
    };
    // One per theme and scale in practice; painting is on the GUI thread.
    static QList<Molde> moldes;
    auto molde = std::find_if(moldes.begin(), moldes.end(), [&](const Molde& m) {
        return m.raio == raio && m.preenchimento == preenchimento.rgba() && m.borda == borda.rgba()
            && m.brilho == brilho && m.escala == inteira;
    });
    if (molde == moldes.end()) {
        if (moldes.size() >= 8)
            moldes.removeFirst();
        QImage imagem(lado * inteira, lado * inteira, QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(inteira);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        painelComGlow(p, QRectF(1.5, 1.5, lado - 3, lado - 3), raio, preenchimento, borda, brilho);
        p.end();
        moldes.append({raio, preenchimento.rgba(), borda.rgba(), brilho, inteira, imagem});
        molde = moldes.end() - 1;
    }

    // Nine parts: the corners as they are, the edges and the middle
    // stretched from the picture's middle row and column.
    const int largura = tamanho.width();
    const int altura = tamanho.height();
    const int alvoX[4] = {0, canto, largura - canto, largura};
    const int alvoY[4] = {0, canto, altura - canto, altura};
    const int fonte[4] = {0, canto, canto + 1, lado};
    QPainter p(&camada);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const QRectF alvo(alvoX[i], alvoY[j], alvoX[i + 1] - alvoX[i], alvoY[j + 1] - alvoY[j]);
            const QRectF de(fonte[i] * inteira, fonte[j] * inteira, (fonte[i + 1] - fonte[i]) * inteira,
                            (fonte[j + 1] - fonte[j]) * inteira);
            p.drawImage(alvo, molde->imagem, de);
        }
    }
}

void brilhoPassante(QPainter& p, const QRectF& area, int raio, double fase, const QColor& cor)
{
    if (fase < 0.0 || fase > 1.0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(contorno(area, raio), Qt::ReplaceClip);

    const double b = area.width() / 2.0;
    const double x = area.left() - b + fase * 2.0 * area.width();
    QLinearGradient gradiente(QPointF(x, 0), QPointF(x + b, 0));
    gradiente.setColorAt(0.0, comAlfa(cor, 0));
    gradiente.setColorAt(0.5, comAlfa(cor, 51));
    gradiente.setColorAt(1.0, comAlfa(cor, 0));
    // The band leans: each row is moved left by 0.36 y. The shear belongs
    // to the brush, so the band goes down as plain rectangles, each row's
    // colour taken from the gradient at the same point as under a sheared
    // painter; past its two edges the gradient is clear.
    const QTransform inclinacao(1, 0, -0.36, 1, 0, 0);
    QBrush pincel(gradiente);
    pincel.setTransform(inclinacao);

    // The raster engine hands any fill of more than about a hundred spans to
    // its thread pool and waits for it; for a band a few hundred rows tall,
    // run 44 times a second, waking those threads costs far more than the
    // fill. So the band goes down in slices of a few device rows, cut on whole
    // rows so that the slices meet without a seam, each as wide as the band
    // within its rows.
    const QTransform dispositivo = p.deviceTransform();
    if (dispositivo.type() > QTransform::TxScale || dispositivo.m11() <= 0.0 || dispositivo.m22() <= 0.0) {
        p.fillRect(area, pincel);
        p.restore();
        return;
    }
    // The slice's sides on whole device pixels, so that it is filled as a
    // plain rectangle (the clip gives the frame's own soft edges).
    const auto faixaEntre = [&](double topo, double base) {
        const double esquerda = qMax(area.left(), x - 0.36 * base - 1.0);
        const double direita = qMin(area.right(), x + b - 0.36 * topo + 1.0);
        const double e = std::floor(esquerda * dispositivo.m11() + dispositivo.dx());
        const double d = std::ceil(direita * dispositivo.m11() + dispositivo.dx());
        return QRectF(QPointF((e - dispositivo.dx()) / dispositivo.m11(), topo),
                      QPointF((d - dispositivo.dx()) / dispositivo.m11(), base));
    };
    constexpr int linhasPorFatia = 12;
    const double escala = dispositivo.m22();
    const double deslocamento = dispositivo.dy();
    const auto paraDispositivo = [&](double y) { return y * escala + deslocamento; };
    const auto doDispositivo = [&](double y) { return (y - deslocamento) / escala; };
    const int primeira = int(std::floor(paraDispositivo(area.top())));
    const int ultima = int(std::ceil(paraDispositivo(area.bottom())));
    for (int linha = primeira; linha < ultima; linha += linhasPorFatia) {
        // Whole device rows: the clip alone softens the area's top and bottom.
        const double topo = doDispositivo(linha);
        const double base = doDispositivo(qMin(linha + linhasPorFatia, ultima));
        if (base <= topo)
            continue;
        const QRectF faixa = faixaEntre(topo, base);
        if (faixa.width() > 0)
            p.fillRect(faixa, pincel);
    }
    p.restore();
}

void textoComBrilho(QPainter& p, const QRectF& area, int alinhamento, const QString& texto, const QColor& cor,
                    bool brilho, int raio)
{
    static const int vizinhos[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    if (brilho && raio >= 1) {
        if (raio >= 2) {
            p.setPen(comAlfa(cor, 40));
            for (int i = -raio; i <= raio; ++i) {
                for (int j = -raio; j <= raio; ++j) {
                    if (i != 0 || j != 0)
                        p.drawText(area.translated(i, j), alinhamento, texto);
                }
            }
            p.setPen(comAlfa(cor, 70));
        } else {
            p.setPen(comAlfa(cor, 55));
        }
        for (const auto& d : vizinhos)
            p.drawText(area.translated(d[0], d[1]), alinhamento, texto);
    }
    p.setPen(cor);
    p.drawText(area, alinhamento, texto);
}

} // namespace zuna::efeitos
