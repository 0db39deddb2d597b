#include "shell/FaixaTopo.h"

#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/Foco.h"
#include "shell/Icones.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>

namespace zuna {

// ---------------------------------------------------------------- BotaoIcone

BotaoIcone::BotaoIcone(const QString& icone, const QString& dica, QWidget* pai)
    : QAbstractButton(pai)
    , icone(icone)
{
    acessibilidade::instalar();
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(dica);
    setFixedSize(34, 34);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void BotaoIcone::enterEvent(QEnterEvent* evento)
{
    Q_UNUSED(evento);
    emCima = true;
    update();
}

void BotaoIcone::leaveEvent(QEvent* evento)
{
    Q_UNUSED(evento);
    emCima = false;
    update();
}

void BotaoIcone::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (emCima) {
        QColor fundo = tema->ciano();
        fundo.setAlpha(30);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 6, 6);
    }
    icones::desenhar(p, rect().adjusted(8, 8, -8, -8), icone, tema->ciano());
    if (hasFocus())
        foco::pintarMarca(p, rect(), 6);
}

void BotaoIcone::keyPressEvent(QKeyEvent* evento)
{
    if (!foco::pressionarComEnter(this, evento))
        QAbstractButton::keyPressEvent(evento);
}

// ---------------------------------------------------------------- FaixaTopo

FaixaTopo::FaixaTopo(QWidget* pai)
    : QWidget(pai)
{
    setFixedHeight(58);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
    // The button names the theme in use, whoever changed it.
    connect(Tema::instancia(), &Tema::mudou, this, &FaixaTopo::atualizarBotaoTema);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(10);

    auto* menu = new BotaoIcone(QStringLiteral("menu"), QStringLiteral("Recolher/mostrar o menu"), this);
    menu->setObjectName(QStringLiteral("botaoMenu"));
    connect(menu, &BotaoIcone::clicked, this, &FaixaTopo::pediuRecolher);
    layout->addWidget(menu);

    auto* marca = new Rotulo(QStringLiteral("Zuna"), 17, Rotulo::Magenta, this);
    marca->setObjectName(QStringLiteral("marca"));
    marca->definirNegrito(true);
    marca->definirBrilho(true);
    marca->definirEspacamento(2);
    layout->addWidget(marca);

    const QString versao = QCoreApplication::applicationVersion();
    if (!versao.isEmpty()) {
        const QString data = QStringLiteral(__DATE__);
        const QString hora = QStringLiteral(__TIME__);
        auto* rotuloVersao = new Rotulo(QStringLiteral("v%1 · %2").arg(versao, data), 10, Rotulo::Fraco, this);
        rotuloVersao->setObjectName(QStringLiteral("versao"));
        rotuloVersao->setToolTip(QStringLiteral("Compilado em %1 às %2").arg(data, hora));
        layout->addWidget(rotuloVersao);
    }

    seloPermissao = new Selo(QString(), Selo::Ciano, this);
    seloPermissao->setObjectName(QStringLiteral("seloPermissao"));
    seloPermissao->hide();
    layout->addWidget(seloPermissao);

    seloLeitura = new Selo(QStringLiteral("SÓ LEITURA"), Selo::Atencao, this);
    seloLeitura->setObjectName(QStringLiteral("seloLeitura"));
    seloLeitura->hide();
    layout->addWidget(seloLeitura);

    // An outcome of another screen, and the way there.
    rotuloDesfecho = new Rotulo(QString(), 11, Rotulo::Ok, this);
    rotuloDesfecho->setObjectName(QStringLiteral("rotuloDesfecho"));
    rotuloDesfecho->definirCorte(true);
    rotuloDesfecho->hide();
    layout->addWidget(rotuloDesfecho, 1);
    botaoDesfecho = new BotaoCyber(QStringLiteral("VER"), BotaoCyber::Neutra, this);
    botaoDesfecho->setObjectName(QStringLiteral("botaoDesfecho"));
    botaoDesfecho->definirCompacto(true);
    botaoDesfecho->hide();
    connect(botaoDesfecho, &BotaoCyber::clicked, this, [this] {
        if (!desfechos.isEmpty())
            emit pediuIrPara(desfechos.constLast().id);
    });
    layout->addWidget(botaoDesfecho);
    // How many more outcomes wait behind the one shown.
    rotuloMaisDesfechos = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    rotuloMaisDesfechos->setObjectName(QStringLiteral("rotuloMaisDesfechos"));
    rotuloMaisDesfechos->hide();
    layout->addWidget(rotuloMaisDesfechos);

    // Pushes the user and the buttons to the right while no outcome shows;
    // an outcome takes that room itself (mostrarDesfecho).
    layout->addStretch(1);
    indiceDoVao = layout->count() - 1;

    rotuloUsuario = new Rotulo(QString(), 12, Rotulo::Ciano, this);
    rotuloUsuario->setObjectName(QStringLiteral("rotuloUsuario"));
    rotuloUsuario->definirNegrito(true);
    rotuloUsuario->definirBrilho(true);
    layout->addWidget(rotuloUsuario);

    botaoTema = new BotaoCyber(QString(), BotaoCyber::Neutra, this);
    botaoTema->setObjectName(QStringLiteral("botaoTema"));
    connect(botaoTema, &BotaoCyber::clicked, this, &FaixaTopo::pediuTrocarTema);
    atualizarBotaoTema();
    layout->addWidget(botaoTema);

    auto* sair = new BotaoCyber(QStringLiteral("SAIR"), BotaoCyber::Perigo, this);
    sair->setObjectName(QStringLiteral("botaoSair"));
    connect(sair, &BotaoCyber::clicked, this, &FaixaTopo::pediuSair);
    layout->addWidget(sair);
}

void FaixaTopo::definirSessao(const Identificacao& identificacao)
{
    rotuloUsuario->definirTexto(textoIsolado(identificacao.usuario));
    seloPermissao->definirTexto(textoIsolado(identificacao.permissao));
    seloPermissao->setVisible(!identificacao.permissao.isEmpty());
    seloLeitura->setVisible(identificacao.somenteLeitura
                            && !identificacao.permissao.contains(QLatin1String("LEITURA"), Qt::CaseInsensitive));
}

void FaixaTopo::avisarDesfecho(const QString& id, const QString& titulo, const QString& texto, Rotulo::Cor cor)
{
    desfechos.removeIf([&](const DesfechoLonge& d) { return d.id == id; });
    // Whether it failed is said in words, not only by the colour. Said in
    // the label, its tooltip and its accessible name: bounded and clean once,
    // here.
    const QString como = cor == Rotulo::Perigo ? QStringLiteral("Falhou")
                         : cor == Rotulo::Ok    ? QStringLiteral("Concluído")
                         : cor == Rotulo::Ciano ? QStringLiteral("Em andamento")
                                                : QStringLiteral("Atenção");
    desfechos.append({id, titulo, textoLimpo(QStringLiteral("%1 — %2: %3").arg(como, titulo, texto)), cor});
    mostrarDesfecho();
    acessibilidade::anunciar(rotuloDesfecho);
}

void FaixaTopo::esquecerDesfecho(const QString& id)
{
    if (desfechos.removeIf([&](const DesfechoLonge& d) { return d.id == id; }) > 0)
        mostrarDesfecho();
}

void FaixaTopo::esquecerAndamento(const QString& id)
{
    if (desfechos.removeIf([&](const DesfechoLonge& d) { return d.id == id && d.cor == Rotulo::Ciano; }) > 0)
        mostrarDesfecho();
}

void FaixaTopo::esquecerDesfechos()
{
    desfechos.clear();
    mostrarDesfecho();
}

QString FaixaTopo::desfechoMostrado() const
{
    return rotuloDesfecho->isHidden() ? QString() : rotuloDesfecho->texto();
}

void FaixaTopo::mostrarDesfecho()
{
    const bool algum = !desfechos.isEmpty();
    const DesfechoLonge d = algum ? desfechos.constLast() : DesfechoLonge{};
    rotuloDesfecho->definirTexto(d.texto);
    rotuloDesfecho->definirCor(d.cor);
    definirDicaSimples(rotuloDesfecho, d.texto);
    rotuloDesfecho->setAccessibleName(d.texto);
    definirDicaSimples(botaoDesfecho, algum ? QStringLiteral("Abre a tela %1").arg(d.titulo) : QString());
    botaoDesfecho->setAccessibleName(algum ? QStringLiteral("Ver em %1").arg(d.titulo) : QString());
    rotuloDesfecho->setVisible(algum);
    botaoDesfecho->setVisible(algum);
    const qsizetype mais = desfechos.size() - 1;
    const QString textoMais = mais <= 0 ? QString()
                              : mais == 1 ? QStringLiteral("mais 1 esperando")
                                          : QStringLiteral("mais %1 esperando").arg(mais);
    rotuloMaisDesfechos->definirTexto(textoMais);
    definirDicaSimples(rotuloMaisDesfechos, mais <= 0 ? QString()
                                            : QStringLiteral("Cada um sai daqui quando a tela dele é aberta."));
    rotuloMaisDesfechos->setAccessibleName(textoMais);
    rotuloMaisDesfechos->setVisible(mais > 0);
    // The outcome's words take the room beside VER, cut only where the
    // strip ends.
    if (auto* caixa = qobject_cast<QBoxLayout*>(layout()))
        caixa->setStretch(indiceDoVao, algum ? 0 : 1);
}

QString FaixaTopo::maisDesfechosMostrado() const
{
    return rotuloMaisDesfechos->isHidden() ? QString() : rotuloMaisDesfechos->texto();
}

void FaixaTopo::atualizarBotaoTema()
{
    botaoTema->setText(QStringLiteral("TEMA: %1").arg(Tema::instancia()->nomeDaVariante().toUpper()));
    botaoTema->setToolTip(QStringLiteral("Troca entre neon, escuro e claro"));
    botaoTema->updateGeometry();
}

void FaixaTopo::paintEvent(QPaintEvent* evento)
{
    Q_UNUSED(evento);
    const Tema* tema = Tema::instancia();
    QPainter p(this);
    QColor fundo = tema->painel();
    fundo.setAlpha(fundo.alpha() < 217 ? fundo.alpha() + 38 : 255);
    p.fillRect(rect(), fundo);
    p.setPen(QPen(tema->magenta(), 1));
    p.drawLine(QPointF(0, height() - 1), QPointF(width(), height() - 1));
}

} // namespace zuna
