#include "shell/BotaoDeAcao.h"

#include "shell/Acessibilidade.h"
#include "shell/Icones.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace zuna {

BotaoDeAcao::BotaoDeAcao(const QString& icone, const QString& dica, BotaoDeAcao::Variante variante, QWidget* pai)
    : QAbstractButton(pai), chaveDoIcone(icone), varianteAtual(variante), dica(dica)
{
    acessibilidade::instalar();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    definirDicaSimples(this, dica);
    setAccessibleName(dica);
    setFixedSize(28, 28);
}

bool BotaoDeAcao::event(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip && toolTip() == dicaEmTextoSimples(dica)) {
        const QString comALinha = acessibilidade::comLinha(dica, acessibilidade::nomeDaLinha(this));
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), dicaEmTextoSimples(comALinha), this);
        return true;
    }
    return QAbstractButton::event(evento);
}

QColor BotaoDeAcao::cor() const
{
    const Tema* t = Tema::instancia();
    switch (varianteAtual) {
    case Normal:
        return t->texto();
    case Primaria:
        return t->ciano();
    case Atencao:
        return t->atencao();
    case Perigo:
        return t->perigo();
    }
    return t->texto();
}

QSize BotaoDeAcao::sizeHint() const
{
    return QSize(28, 28);
}

void BotaoDeAcao::enterEvent(QEnterEvent* evento)
{
    sobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void BotaoDeAcao::leaveEvent(QEvent* evento)
{
    sobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void BotaoDeAcao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = cor();
    if (!isEnabled())
        c.setAlpha(70);
    if (isEnabled() && (sobre || isDown())) {
        QColor fundo = c;
        fundo.setAlpha(isDown() ? 70 : 40);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 4, 4);
    }
    icones::desenhar(p, QRect(6, 6, width() - 12, height() - 12), chaveDoIcone, c);
}

BotaoDeAcao* acaoDeLinha(const QString& icone, const QString& alvo, bool podeAlterar, QWidget* pai)
{
    struct Acao {
        const char* chave;
        const char* modelo;
        BotaoDeAcao::Variante variante;
    };
    static const Acao acoes[] = {
        {"editar", "Editar %1", BotaoDeAcao::Normal},
        {"remover", "Remover %1", BotaoDeAcao::Perigo},
        {"detalhes", "Ver os detalhes de %1", BotaoDeAcao::Normal},
        {"configurar", "Configurar %1", BotaoDeAcao::Primaria},
        {"subir", "Subir %1 na ordem", BotaoDeAcao::Normal},
        {"descer", "Descer %1 na ordem", BotaoDeAcao::Normal},
        {"ligar", "Ligar %1", BotaoDeAcao::Primaria},
        {"parar", "Desligar %1", BotaoDeAcao::Atencao},
        {"reiniciar", "Reiniciar %1", BotaoDeAcao::Atencao},
        {"desconectar", "Derrubar %1", BotaoDeAcao::Perigo},
        {"retratos", "Retratos %1", BotaoDeAcao::Normal},
        {"arranque", "Arranque %1", BotaoDeAcao::Normal},
        {"clonar", "Clonar %1", BotaoDeAcao::Normal},
        {"renomear", "Renomear %1", BotaoDeAcao::Normal},
    };
    QString dica = alvo;
    BotaoDeAcao::Variante variante = BotaoDeAcao::Normal;
    for (const Acao& a : acoes) {
        if (icone == QLatin1String(a.chave)) {
            dica = QString::fromUtf8(a.modelo).arg(alvo);
            variante = a.variante;
            break;
        }
    }
    auto* botao = new BotaoDeAcao(icone, dica, variante, pai);
    botao->setEnabled(podeAlterar);
    if (!podeAlterar && !Tela::podeAlterar())
        botao->setToolTip(QStringLiteral("Sua sessão é somente leitura."));
    return botao;
}

} // namespace zuna
