#include "shell/Icones.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <climits>
#include <cmath>

namespace zuna::icones {

namespace {

QHash<QString, QPixmap>& cache()
{
    static QHash<QString, QPixmap> pixmaps;
    return pixmaps;
}

int arredondar(double v)
{
    const double r = std::round(v);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

// Shapes that are filled and not outlined: brush in the pen's colour, no pen.
class Solido {
public:
    explicit Solido(QPainter& p) : p(p)
    {
        p.save();
        p.setBrush(p.pen().color());
        p.setPen(Qt::NoPen);
    }
    ~Solido() { p.restore(); }
    Solido(const Solido&) = delete;
    Solido& operator=(const Solido&) = delete;

private:
    QPainter& p;
};

// Filled and outlined: brush in the pen's colour, the 7-unit pen kept.
class Cheio {
public:
    explicit Cheio(QPainter& p) : p(p)
    {
        p.save();
        p.setBrush(p.pen().color());
    }
    ~Cheio() { p.restore(); }
    Cheio(const Cheio&) = delete;
    Cheio& operator=(const Cheio&) = delete;

private:
    QPainter& p;
};

void linha(QPainter& p, double x1, double y1, double x2, double y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void raios(QPainter& p, double de, double ate)
{
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(45.0 * i);
        const double c = std::cos(a);
        const double s = std::sin(a);
        linha(p, 50 + de * c, 50 - de * s, 50 + ate * c, 50 - ate * s);
    }
}

void brilho(QPainterPath& c, double cx, double cy, double r)
{
    const double k = 0.28 * r;
    c.moveTo(cx, cy - r);
    c.quadTo(cx + k, cy - k, cx + r, cy);
    c.quadTo(cx + k, cy + k, cx, cy + r);
    c.quadTo(cx - k, cy + k, cx - r, cy);
    c.quadTo(cx - k, cy - k, cx, cy - r);
    c.closeSubpath();
}

void desenharPorNome(QPainter& p, const QString& nome)
{
    if (nome == QLatin1String("painel")) {
        p.drawRoundedRect(QRectF(28, 6, 44, 26), 6, 6);
        linha(p, 50, 32, 50, 44);
        linha(p, 18, 44, 82, 44);
        linha(p, 18, 44, 18, 58);
        linha(p, 50, 44, 50, 58);
        linha(p, 82, 44, 82, 58);
        p.drawRoundedRect(QRectF(6, 58, 24, 24), 5, 5);
        p.drawRoundedRect(QRectF(38, 58, 24, 24), 5, 5);
        p.drawRoundedRect(QRectF(70, 58, 24, 24), 5, 5);
    } else if (nome == QLatin1String("sistema")) {
        raios(p, 29, 41);
        p.drawEllipse(QRectF(22, 22, 56, 56));
        p.drawEllipse(QRectF(39, 39, 22, 22));
    } else if (nome == QLatin1String("configuracoes")) {
        raios(p, 30, 41);
        QPainterPath anel;
        anel.setFillRule(Qt::OddEvenFill);
        anel.addEllipse(QRectF(18, 18, 64, 64));
        anel.addEllipse(QRectF(37, 37, 26, 26));
        Solido s(p);
        p.drawPath(anel);
    } else if (nome == QLatin1String("rede")) {
        p.drawArc(QRectF(32, 44, 36, 36), 35 * 16, 110 * 16);
        p.drawArc(QRectF(15, 27, 70, 70), 35 * 16, 110 * 16);
        p.drawArc(QRectF(-2, 10, 104, 104), 35 * 16, 110 * 16);
        Cheio c(p);
        p.drawEllipse(QRectF(45, 57, 10, 10));
    } else if (nome == QLatin1String("servidor")) {
        p.drawRoundedRect(QRectF(12, 20, 76, 26), 6, 6);
        p.drawRoundedRect(QRectF(12, 54, 76, 26), 6, 6);
        Cheio c(p);
        p.drawEllipse(QRectF(22, 29, 8, 8));
        p.drawEllipse(QRectF(22, 63, 8, 8));
    } else if (nome == QLatin1String("ferramentas")) {
        {
            p.save();
            QPen largo = p.pen();
            largo.setWidthF(9);
            p.setPen(largo);
            linha(p, 24, 80, 60, 44);
            p.restore();
        }
        p.drawArc(QRectF(48, 12, 40, 40), 210 * 16, 250 * 16);
        Solido s(p);
        p.translate(24, 80);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-9, -8, 18, 16), 4, 4);
    } else if (nome == QLatin1String("ia")) {
        QPainterPath c;
        brilho(c, 42, 56, 36);
        brilho(c, 78, 24, 18);
        Solido s(p);
        p.drawPath(c);
    } else if (nome == QLatin1String("marca")) {
        p.drawRoundedRect(QRectF(26, 26, 48, 48), 6, 6);
        p.drawRect(QRectF(42, 42, 16, 16));
        for (int q : {36, 50, 64}) {
            linha(p, q, 26, q, 12);
            linha(p, q, 74, q, 88);
            linha(p, 26, q, 12, q);
            linha(p, 74, q, 88, q);
        }
    } else if (nome == QLatin1String("seta")) {
        linha(p, 32, 42, 50, 60);
        linha(p, 50, 60, 68, 42);
    } else if (nome == QLatin1String("item")) {
        const QPointF losango[4] = {{50, 38}, {62, 50}, {50, 62}, {38, 50}};
        Solido s(p);
        p.drawPolygon(losango, 4);
    } else if (nome == QLatin1String("sair")) {
        p.drawArc(QRectF(20, 20, 60, 60), -60 * 16, 300 * 16);
        linha(p, 50, 12, 50, 46);
    } else if (nome == QLatin1String("tema")) {
        p.drawEllipse(QRectF(16, 16, 68, 68));
        QPainterPath metade;
        metade.moveTo(50, 50);
        metade.arcTo(QRectF(16, 16, 68, 68), 90, -180);
        metade.closeSubpath();
        Solido s(p);
        p.drawPath(metade);
    } else if (nome == QLatin1String("menu")) {
        for (int y : {30, 50, 70})
            linha(p, 20, y, 80, y);
    } else if (nome == QLatin1String("editar")) {
        linha(p, 24, 76, 30, 58);
        linha(p, 30, 58, 66, 22);
        linha(p, 66, 22, 78, 34);
        linha(p, 78, 34, 42, 70);
        linha(p, 42, 70, 24, 76);
    } else if (nome == QLatin1String("remover")) {
        linha(p, 22, 30, 78, 30);
        linha(p, 40, 30, 40, 20);
        linha(p, 40, 20, 60, 20);
        linha(p, 60, 20, 60, 30);
        linha(p, 30, 30, 34, 82);
        linha(p, 70, 30, 66, 82);
        linha(p, 34, 82, 66, 82);
        linha(p, 44, 42, 46, 70);
        linha(p, 56, 42, 54, 70);
    } else if (nome == QLatin1String("detalhes")) {
        p.drawEllipse(QRectF(18, 18, 64, 64));
        p.drawEllipse(QRectF(47.5, 27.5, 5, 5));
        linha(p, 50, 44, 50, 72);
    } else if (nome == QLatin1String("configurar")) {
        for (int y : {32, 50, 68})
            linha(p, 20, y, 80, y);
        p.drawEllipse(QRectF(29, 25, 14, 14));
        p.drawEllipse(QRectF(57, 43, 14, 14));
        p.drawEllipse(QRectF(35, 61, 14, 14));
    } else if (nome == QLatin1String("subir")) {
        linha(p, 50, 78, 50, 26);
        linha(p, 50, 26, 30, 46);
        linha(p, 50, 26, 70, 46);
    } else if (nome == QLatin1String("descer")) {
        linha(p, 50, 22, 50, 74);
        linha(p, 50, 74, 30, 54);
        linha(p, 50, 74, 70, 54);
    } else if (nome == QLatin1String("ligar")) {
        const QPointF triangulo[3] = {{34, 22}, {78, 50}, {34, 78}};
        Cheio c(p);
        p.drawPolygon(triangulo, 3);
    } else if (nome == QLatin1String("parar")) {
        Solido s(p);
        p.drawRect(QRectF(30, 24, 16, 52));
        p.drawRect(QRectF(54, 24, 16, 52));
    } else if (nome == QLatin1String("reiniciar")) {
        p.drawArc(QRectF(22, 22, 56, 56), 40 * 16, 280 * 16);
        linha(p, 72, 22, 72, 40);
        linha(p, 72, 40, 56, 38);
    } else if (nome == QLatin1String("retratos")) {
        p.drawRoundedRect(QRectF(14, 32, 72, 48), 8, 8);
        p.drawRect(QRectF(36, 22, 26, 10));
        p.drawEllipse(QRectF(36, 42, 28, 28));
    } else if (nome == QLatin1String("arranque")) {
        // The power sign: what comes up with the appliance (never the
        // triangle, which starts a thing now).
        p.drawArc(QRectF(20, 24, 60, 60), 125 * 16, 290 * 16);
        linha(p, 50, 14, 50, 50);
    } else if (nome == QLatin1String("bloquear") || nome == QLatin1String("liberar")) {
        // A padlock, shut or open: who may come in.
        {
            Cheio c(p);
            p.drawRoundedRect(QRectF(24, 46, 52, 38), 5, 5);
        }
        // Open, the shackle's right leg stops short of the body.
        QPainterPath argola;
        argola.moveTo(34, 46);
        argola.lineTo(34, 32);
        argola.arcTo(QRectF(34, 14, 32, 32), 180, -180);
        argola.lineTo(66, nome == QLatin1String("bloquear") ? 46 : 32);
        p.drawPath(argola);
    } else if (nome == QLatin1String("clonar")) {
        p.drawRoundedRect(QRectF(40, 16, 42, 50), 5, 5);
        linha(p, 30, 34, 18, 34);
        linha(p, 18, 34, 18, 84);
        linha(p, 18, 84, 60, 84);
        linha(p, 60, 84, 60, 76);
    } else if (nome == QLatin1String("renomear")) {
        p.drawRoundedRect(QRectF(12, 34, 76, 32), 5, 5);
        linha(p, 24, 50, 44, 50);
        linha(p, 62, 20, 62, 80);
        linha(p, 54, 20, 70, 20);
        linha(p, 54, 80, 70, 80);
    } else if (nome == QLatin1String("testar")) {
        // A pulse: the target answers now.
        const QPointF pulso[7] = {{10, 54}, {30, 54}, {40, 28}, {54, 76}, {64, 44}, {72, 54}, {90, 54}};
        p.drawPolyline(pulso, 7);
    } else if (nome == QLatin1String("instalar")) {
        // Down into the machine's disk.
        linha(p, 50, 14, 50, 62);
        linha(p, 32, 44, 50, 62);
        linha(p, 68, 44, 50, 62);
        linha(p, 18, 64, 18, 84);
        linha(p, 18, 84, 82, 84);
        linha(p, 82, 84, 82, 64);
    } else if (nome == QLatin1String("desconectar")) {
        linha(p, 38, 14, 38, 34);
        linha(p, 62, 14, 62, 34);
        QPainterPath corpo;
        corpo.moveTo(28, 34);
        corpo.lineTo(72, 34);
        corpo.lineTo(72, 50);
        corpo.arcTo(QRectF(28, 28, 44, 44), 0, -180);
        corpo.closeSubpath();
        {
            Cheio c(p);
            p.drawPath(corpo);
        }
        linha(p, 50, 72, 50, 88);
    }
}

} // namespace

QPixmap pixmap(const QString& nome, int lado, const QColor& cor, double escala)
{
    if (lado < 1)
        return QPixmap();
    if (escala <= 0.0)
        escala = 1.0;
    const QString chave = QStringLiteral("%1|%2|%3|").arg(nome, QString::number(lado), cor.name(QColor::HexArgb))
                          + QStringLiteral("%1").arg(escala, 0, 'g', -1);
    auto& guardados = cache();
    const auto achado = guardados.constFind(chave);
    if (achado != guardados.constEnd())
        return achado.value();

    const int n = arredondar(lado * escala);
    QPixmap imagem(n, n);
    imagem.setDevicePixelRatio(escala);
    imagem.fill(Qt::transparent);
    {
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 100.0, lado / 100.0);
        QPen caneta(cor, 7);
        caneta.setCapStyle(Qt::RoundCap);
        caneta.setJoinStyle(Qt::RoundJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        desenharPorNome(p, nome);
    }
    guardados.insert(chave, imagem);
    return imagem;
}

void desenhar(QPainter& p, const QRect& area, const QString& nome, const QColor& cor)
{
    const int lado = qMin(area.width(), area.height());
    if (lado < 1)
        return;
    const QPaintDevice* dispositivo = p.device();
    const double escala = dispositivo ? dispositivo->devicePixelRatioF() : 1.0;
    const QPoint canto(area.left() + (area.width() - lado) / 2, area.top() + (area.height() - lado) / 2);
    p.drawPixmap(canto, pixmap(nome, lado, cor, escala));
}

int tamanhoDoCache()
{
    return cache().size();
}

} // namespace zuna::icones
