#include "shell/BarraLateral.h"

#include "shell/Acessibilidade.h"
#include "shell/AreaDeRolagem.h"
#include "shell/Efeitos.h"
#include "shell/Foco.h"
#include "shell/Icones.h"
#include "shell/Navegacao.h"
#include "shell/Tema.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace zuna {

namespace {

constexpr int larguraAberta = 250;
constexpr int larguraRecolhida = 64;
constexpr int duracaoDaAnimacao = 160;

QColor comAlfa(QColor c, int alfa)
{
    c.setAlpha(alfa);
    return c;
}

// The strips' and the sidebar's fill: the panel colour, more opaque.
QColor painelOpaco()
{
    QColor c = Tema::instancia()->painel();
    c.setAlpha(std::min(255, c.alpha() + 38));
    return c;
}

} // namespace

// ---------------------------------------------------------------- LinhaMenu

LinhaMenu::LinhaMenu(const QString& id, const QString& titulo, const QString& icone, int nivel, int acao,
                     bool temFilhos, QWidget* pai)
    : QWidget(pai)
    , id(id)
    , titulo(titulo)
    , icone(icone)
    , nivel(nivel)
    , acao(acao)
    , temFilhos(temFilhos)
{
    acessibilidade::instalar();
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The bar hands the one Tab stop of the menu to one of its entries.
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(nivel == 0 ? 36 : 30);
    setToolTip(titulo);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

bool LinhaMenu::definirMarcada(bool v)
{
    if (marcada == v)
        return false;
    marcada = v;
    update();
    return true;
}

bool LinhaMenu::definirAberta(bool v)
{
    if (aberta == v)
        return false;
    aberta = v;
    update();
    return true;
}

bool LinhaMenu::definirRecolhida(bool v)
{
    if (recolhida == v)
        return false;
    recolhida = v;
    update();
    return true;
}

void LinhaMenu::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton) {
        evento->accept();
        return;
    }
    QWidget::mousePressEvent(evento);
}

void LinhaMenu::mouseReleaseEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clicou(id);
}

void LinhaMenu::enterEvent(QEnterEvent* evento)
{
    Q_UNUSED(evento);
    emCima = true;
    update();
}

void LinhaMenu::leaveEvent(QEvent* evento)
{
    Q_UNUSED(evento);
    emCima = false;
    update();
}

void LinhaMenu::focusInEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusInEvent(evento);
}

void LinhaMenu::focusOutEvent(QFocusEvent* evento)
{
    update();
    QWidget::focusOutEvent(evento);
}

void LinhaMenu::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const bool destacada = marcada || emCima;

    QColor cor;
    if (acao == 1)
        cor = tema->atencao();
    else if (acao == 2)
        cor = tema->perigo();
    else
        cor = destacada ? tema->ciano() : tema->menuTexto();

    if (destacada) {
        p.fillRect(rect(), comAlfa(cor, 26));
        p.fillRect(QRect(0, 0, 3, h), cor);
    }

    const bool secao = nivel == 0;
    const int lado = secao ? 19 : 13;
    const int x = recolhida ? (w - lado) / 2 : (secao ? 14 : 26);
    const int y = (h - lado) / 2;
    icones::desenhar(p, QRect(x, y, lado, lado), secao ? icone : QStringLiteral("item"), cor);

    if (recolhida) {
        if (hasFocus())
            foco::pintarMarca(p, QRectF(rect()).adjusted(4, 0, -4, 0), 4);
        return;
    }

    p.setFont(secao ? tema->fonteTitulo(12) : tema->fonteMono(12, false));
    const int tx = x + lado + 10;
    const int margem = temFilhos ? 26 : 12;
    efeitos::textoComBrilho(p, QRectF(tx, 0, w - tx - margem, h), Qt::AlignLeft | Qt::AlignVCenter, titulo, cor,
                            destacada && tema->efeitosVivos(), 1);

    if (temFilhos && !aberta)
        icones::desenhar(p, QRect(w - 24, (h - 12) / 2, 12, 12), QStringLiteral("seta"),
                         comAlfa(cor, destacada ? 220 : 150));
    if (hasFocus())
        foco::pintarMarca(p, QRectF(rect()).adjusted(4, 0, -4, 0), 4);
}

// ---------------------------------------------------------------- MarcaCore

MarcaCore::MarcaCore(QWidget* pai)
    : QWidget(pai)
{
    setFixedHeight(66);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void MarcaCore::definirRecolhida(bool v)
{
    recolhida = v;
    update();
}

void MarcaCore::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ciano = tema->ciano();

    if (recolhida) {
        icones::desenhar(p, QRect((width() - 22) / 2, (height() - 22) / 2, 22, 22), QStringLiteral("marca"), ciano);
        return;
    }

    QFont fonte = tema->fonteTitulo(19);
    fonte.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QString texto = QStringLiteral("CORE");
    const int b = QFontMetrics(fonte).horizontalAdvance(texto);
    const int x = (width() - b - 32) / 2;
    icones::desenhar(p, QRect(x, (height() - 22) / 2, 22, 22), QStringLiteral("marca"), ciano);
    p.setFont(fonte);
    efeitos::textoComBrilho(p, QRectF(x + 32, 0, b + 4, height()), Qt::AlignLeft | Qt::AlignVCenter, texto, ciano,
                            tema->efeitosVivos(), 2);
}

// ---------------------------------------------------------------- RodapeSituacao

RodapeSituacao::Ponto RodapeSituacao::pontoDaFase(double fase)
{
    const double pulso = 1.0 - 2.0 * std::abs(fase - 0.5);
    QColor cor = Tema::instancia()->ciano();
    cor.setAlphaF(0.7 + 0.3 * pulso);
    return Ponto{cor, 5.0 * (0.9 + 0.2 * pulso)};
}

RodapeSituacao::RodapeSituacao(QWidget* pai)
    : QWidget(pai)
{
    setFixedHeight(44);
    idDoTimer = startTimer(80, Qt::CoarseTimer);
    setAttribute(Qt::WA_OpaquePaintEvent, painelOpaco().alpha() == 255);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        setAttribute(Qt::WA_OpaquePaintEvent, painelOpaco().alpha() == 255);
        esquecerCamadas();
        update();
    });
}

void RodapeSituacao::esquecerCamadas()
{
    camadaFixa = QPixmap();
    pontos.clear();
}

void RodapeSituacao::definirRecolhida(bool v)
{
    recolhida = v;
    camadaFixa = QPixmap();
    update();
}

void RodapeSituacao::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() != idDoTimer) {
        QWidget::timerEvent(evento);
        return;
    }
    fase += 0.04;
    if (fase >= 1.0)
        fase = 0.0;
    // The two phases around the middle of the cycle draw the same dot.
    const Ponto ponto = pontoDaFase(fase);
    if (ponto.cor.rgba() == corDoPontoPintado && qRound(ponto.raio * 1000.0) == raioDoPontoPintado)
        return;
    // Only the dot pulses: its square is all that changes.
    constexpr int lado = 28;
    const QPoint centro(recolhida ? width() / 2 : 18, height() / 2);
    update(QRect(centro - QPoint(lado / 2, lado / 2), QSize(lado, lado)).adjusted(-1, -1, 1, 1));
}

// The footer repaints 12.5 times a second in every theme. Its separator and
// text change only with the size, the theme and the width mode, and the dot
// takes one of the 25 phases of the pulse, so both are kept as pixmaps and a
// frame is two small copies.
void RodapeSituacao::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    const qreal escala = devicePixelRatioF();
    const int w = width();
    const int h = height();

    // Where the bar is opaque the footer is too: its fixed layer then starts
    // with the bar's own background beneath it, so a frame of the pulse
    // repaints the footer alone and not the bar behind it.
    const bool opaco = testAttribute(Qt::WA_OpaquePaintEvent);
    const int larguraDaBarra = parentWidget() ? parentWidget()->width() : w;
    if (camadaFixa.isNull() || tamanhoDaCamada != size() || escalaDaCamada != escala
        || larguraDaBarraNaCamada != larguraDaBarra) {
        tamanhoDaCamada = size();
        escalaDaCamada = escala;
        larguraDaBarraNaCamada = larguraDaBarra;
        QPixmap transparente(qMax(1, qRound(w * escala)), qMax(1, qRound(h * escala)));
        transparente.setDevicePixelRatio(escala);
        transparente.fill(Qt::transparent);
        QPainter c(&transparente);
        c.setRenderHint(QPainter::Antialiasing);
        QColor borda = tema->bordaGlow();
        borda.setAlpha(std::max(30, borda.alpha() / 2));
        c.setPen(QPen(borda, 1));
        c.drawLine(QPointF(0, 0), QPointF(w, 0));
        if (!recolhida) {
            c.setFont(tema->fonteMono(11, false));
            c.setPen(tema->textoFraco());
            c.drawText(QRect(32, 0, w - 38, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SISTEMA ONLINE"));
        }
        c.end();
        if (opaco) {
            // The bar's fill and its right edge line, as BarraLateral paints
            // them, then the footer's own layer over them as on the screen.
            camadaFixa = QPixmap(transparente.size());
            camadaFixa.setDevicePixelRatio(escala);
            camadaFixa.fill(Qt::transparent);
            QPainter o(&camadaFixa);
            o.fillRect(rect(), painelOpaco());
            o.setPen(QPen(tema->ciano(), 1));
            const double x = larguraDaBarra - 1 - this->x();
            o.drawLine(QPointF(x, -1), QPointF(x, h + 1));
            o.drawPixmap(0, 0, transparente);
        } else {
            camadaFixa = transparente;
        }
    }

    if (escalaDosPontos != escala) {
        escalaDosPontos = escala;
        pontos.clear();
    }
    // The dot is drawn around the centre of a square of whole pixels, so the
    // copy lands on the same pixel grid as drawing it in place.
    constexpr int lado = 28;
    const Ponto desenho = pontoDaFase(fase);
    QPixmap& ponto = pontos[fase];
    if (ponto.isNull()) {
        ponto = QPixmap(qRound(lado * escala), qRound(lado * escala));
        ponto.setDevicePixelRatio(escala);
        ponto.fill(Qt::transparent);
        QPainter c(&ponto);
        c.setRenderHint(QPainter::Antialiasing);
        const QPointF centro(lado / 2, lado / 2);
        c.setPen(Qt::NoPen);
        if (tema->efeitosVivos()) {
            c.setBrush(comAlfa(desenho.cor, 60));
            c.drawEllipse(centro, 2.2 * desenho.raio, 2.2 * desenho.raio);
        }
        c.setBrush(desenho.cor);
        c.drawEllipse(centro, desenho.raio, desenho.raio);
    }
    corDoPontoPintado = desenho.cor.rgba();
    raioDoPontoPintado = qRound(desenho.raio * 1000.0);

    QPainter p(this);
    p.drawPixmap(0, 0, camadaFixa);
    // h / 2.0 is a whole number for the fixed height of 44.
    const QPointF centro(recolhida ? w / 2 : 18, h / 2.0);
    p.drawPixmap(centro - QPointF(lado / 2, lado / 2), ponto);
}

// ---------------------------------------------------------------- BarraLateral

BarraLateral::BarraLateral(QWidget* pai)
    : QWidget(pai)
{
    setFixedWidth(larguraAberta);
    montar();
    ajustarOpacidade();
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        ajustarOpacidade();
        update();
    });
}

// Where the theme's sidebar colour is opaque, the bar covers every pixel it
// owns: saying so spares the window's backdrop a repaint beneath it each time
// something on the bar changes (the footer's pulse, 12.5 times a second).
void BarraLateral::ajustarOpacidade()
{
    setAttribute(Qt::WA_OpaquePaintEvent, painelOpaco().alpha() == 255);
}

void BarraLateral::montar()
{
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);

    marca = new MarcaCore(this);
    externo->addWidget(marca);

    const areaDeRolagem::Pagina pagina = areaDeRolagem::pagina(this, {0, 8, 0, 8}, 2);
    rolagem = pagina.area;
    // The entries take the focus, not the area around them.
    rolagem->setFocusPolicy(Qt::NoFocus);
    QWidget* miolo = pagina.conteudo;
    layoutLinhas = pagina.coluna;
    externo->addWidget(rolagem, 1);

    rodape = new RodapeSituacao(this);
    externo->addWidget(rodape);

    auto acrescentar = [this](LinhaMenu* linha) {
        connect(linha, &LinhaMenu::clicou, this, &BarraLateral::aoClicar);
        linha->installEventFilter(this);
        layoutLinhas->addWidget(linha);
        linhas.append(linha);
        linhasPorId.insert(linha->idDaLinha(), linha);
    };

    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        acrescentar(new LinhaMenu(secao.id, secao.titulo, secao.icone, 0, 0, !secao.itens.isEmpty(), miolo));
        for (const ItemDoMenu& item : secao.itens) {
            auto* linha = new LinhaMenu(item.id, item.titulo, QString(), 1, item.acao, false, miolo);
            linha->hide();
            acrescentar(linha);
            secaoDoItem.insert(item.id, secao.id);
        }
        if (!secao.itens.isEmpty())
            layoutLinhas->addSpacing(4);
    }
    layoutLinhas->addStretch(1);
    definirParada(linhas.value(0));
}

QList<LinhaMenu*> BarraLateral::linhasVisiveis() const
{
    QList<LinhaMenu*> visiveis;
    for (LinhaMenu* linha : linhas)
        if (!linha->isHidden())
            visiveis.append(linha);
    return visiveis;
}

void BarraLateral::definirParada(LinhaMenu* linha)
{
    if (!linha || linha == parada)
        return;
    if (parada)
        parada->setFocusPolicy(Qt::NoFocus);
    parada = linha;
    parada->setFocusPolicy(Qt::TabFocus);
}

void BarraLateral::manterParadaVisivel()
{
    // Items show only in the open group of a bar not collapsed. Called before
    // they are hidden: a focused entry that is about to hide hands the focus
    // to its group first.
    if (!parada || parada->nivelDaLinha() != 1 || (!recolhida && secaoDoItem.value(parada->idDaLinha()) == aberta))
        return;
    const bool tinhaFoco = parada->hasFocus();
    LinhaMenu* secao = linhasPorId.value(secaoDoItem.value(parada->idDaLinha()));
    definirParada(secao ? secao : linhas.value(0));
    if (tinhaFoco)
        parada->setFocus(Qt::OtherFocusReason);
}

void BarraLateral::focarMenu(Qt::FocusReason motivo)
{
    manterParadaVisivel();
    if (parada)
        parada->setFocus(motivo);
}

bool BarraLateral::eventFilter(QObject* alvo, QEvent* evento)
{
    auto* linha = qobject_cast<LinhaMenu*>(alvo);
    if (linha && evento->type() == QEvent::KeyPress)
        return teclaNaLinha(linha, static_cast<QKeyEvent*>(evento));
    if (linha && evento->type() == QEvent::FocusIn) {
        definirParada(linha);
        rolagem->ensureWidgetVisible(linha, 0, 0);
    }
    return QWidget::eventFilter(alvo, evento);
}

bool BarraLateral::teclaNaLinha(LinhaMenu* linha, QKeyEvent* evento)
{
    if ((evento->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const QList<LinhaMenu*> visiveis = linhasVisiveis();
    const int aqui = int(visiveis.indexOf(linha));
    auto focar = [](LinhaMenu* destino) {
        if (destino)
            destino->setFocus(Qt::OtherFocusReason);
        return true;
    };
    switch (evento->key()) {
    case Qt::Key_Up: return focar(visiveis.value(aqui - 1));
    case Qt::Key_Down: return focar(aqui + 1 < visiveis.size() ? visiveis.value(aqui + 1) : nullptr);
    case Qt::Key_Home: return focar(visiveis.value(0));
    case Qt::Key_End: return focar(visiveis.isEmpty() ? nullptr : visiveis.last());
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!evento->isAutoRepeat())
            aoClicar(linha->idDaLinha());
        return true;
    case Qt::Key_Right:
        if (!linha->temItens())
            return true;
        if (!linha->estaAberta() || recolhida) {
            aoClicar(linha->idDaLinha());
            return true;
        }
        return focar(aqui + 1 < visiveis.size() ? visiveis.value(aqui + 1) : nullptr);
    case Qt::Key_Left: {
        if (linha->temItens()) {
            if (linha->estaAberta())
                abrirGrupo(QString());
            return true;
        }
        LinhaMenu* secao = linhasPorId.value(secaoDoItem.value(linha->idDaLinha()));
        if (!secao)
            return true;
        abrirGrupo(QString());
        return true;
    }
    default: return false;
    }
}

void BarraLateral::aoClicar(const QString& id)
{
    LinhaMenu* linha = linhasPorId.value(id);
    if (!linha)
        return;
    if (!linha->temItens()) {
        emit escolheu(id);
        return;
    }
    if (recolhida)
        definirRecolhida(false);
    abrirGrupo(id == aberta ? QString() : id);
}

void BarraLateral::abrirGrupo(const QString& id)
{
    aberta = id;
    manterParadaVisivel();
    for (LinhaMenu* linha : std::as_const(linhas)) {
        if (linha->nivelDaLinha() == 1)
            linha->setVisible(!recolhida && secaoDoItem.value(linha->idDaLinha()) == id);
        else
            linha->definirAberta(linha->idDaLinha() == id);
    }
}

void BarraLateral::marcarAtivo(const QString& id)
{
    marcado = id;
    // Tab comes back to the entry of the screen shown, unless the focus is
    // on the menu now (the user is moving through it).
    LinhaMenu* doMarcado = linhasPorId.value(id);
    if (doMarcado && !(parada && parada->hasFocus()))
        definirParada(doMarcado);
    const QString secao = secaoDoItem.value(id);
    for (LinhaMenu* linha : std::as_const(linhas)) {
        const bool destacar = linha->idDaLinha() == id
            || (recolhida && linha->nivelDaLinha() == 0 && !secao.isEmpty() && linha->idDaLinha() == secao);
        linha->definirMarcada(destacar);
    }
    if (!secao.isEmpty() && secao != aberta)
        abrirGrupo(secao);
    else if (secao.isEmpty() && linhasPorId.contains(id) && !aberta.isEmpty())
        abrirGrupo(QString());
    manterParadaVisivel();
}

void BarraLateral::definirRecolhida(bool v)
{
    if (v == recolhida)
        return;
    recolhida = v;
    manterParadaVisivel();
    marca->definirRecolhida(v);
    rodape->definirRecolhida(v);
    for (LinhaMenu* linha : std::as_const(linhas)) {
        linha->definirRecolhida(v);
        if (linha->nivelDaLinha() == 1)
            linha->setVisible(!v && secaoDoItem.value(linha->idDaLinha()) == aberta);
    }
    marcarAtivo(marcado);

    if (animacao)
        animacao->stop();
    auto* nova = new QVariantAnimation(this);
    nova->setStartValue(width());
    nova->setEndValue(v ? larguraRecolhida : larguraAberta);
    nova->setDuration(duracaoDaAnimacao);
    nova->setEasingCurve(QEasingCurve::OutCubic);
    connect(nova, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& valor) { setFixedWidth(valor.toInt()); });
    animacao = nova;
    nova->start(QAbstractAnimation::DeleteWhenStopped);
}

void BarraLateral::paintEvent(QPaintEvent* evento)
{
    QPainter p(this);
    // The fill covers the repainted rectangles only, a few rows at a time:
    // the raster engine hands a tall translucent fill (neon) to its thread
    // pool, whose wake-ups cost more than the fill itself.
    constexpr int linhasPorFatia = 48;
    const QColor cor = painelOpaco();
    for (const QRect& parte : evento->region().intersected(rect())) {
        for (int y = parte.top(); y <= parte.bottom(); y += linhasPorFatia)
            p.fillRect(QRect(parte.left(), y, parte.width(), qMin(linhasPorFatia, parte.bottom() + 1 - y)), cor);
    }
    p.setPen(QPen(Tema::instancia()->ciano(), 1));
    p.drawLine(QPointF(width() - 1, 0), QPointF(width() - 1, height()));
}

} // namespace zuna
