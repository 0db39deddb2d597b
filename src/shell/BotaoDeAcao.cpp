#include "shell/BotaoDeAcao.h"

#include "core/Formatos.h"

#include "shell/Acessibilidade.h"
#include "shell/Foco.h"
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
    return corDaVariante(varianteAtual);
}

QColor BotaoDeAcao::corDaVariante(BotaoDeAcao::Variante variante)
{
    const Tema* t = Tema::instancia();
    switch (variante) {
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

void BotaoDeAcao::keyPressEvent(QKeyEvent* evento)
{
    if (!foco::pressionarComEnter(this, evento))
        QAbstractButton::keyPressEvent(evento);
}

void BotaoDeAcao::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, rect(), chaveDoIcone, varianteAtual, isEnabled(), sobre, isDown());
    if (hasFocus())
        foco::pintarMarca(p, rect(), 4);
}

void BotaoDeAcao::pintar(QPainter& p, const QRect& area, const QString& icone, BotaoDeAcao::Variante variante,
                         bool habilitado, bool sobre, bool pressionado)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = corDaVariante(variante);
    if (!habilitado)
        c.setAlpha(70);
    if (habilitado && (sobre || pressionado)) {
        QColor fundo = c;
        fundo.setAlpha(pressionado ? 70 : 40);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawRoundedRect(QRectF(area).adjusted(1, 1, -1, -1), 4, 4);
    }
    icones::desenhar(p, area.adjusted(6, 6, -6, -6), icone, c);
    p.restore();
}

DescricaoDaAcaoDeLinha descreverAcaoDeLinha(const QString& icone, const QString& alvo)
{
    // The hint's template: %1 is `alvo`, or, where the template reads "de",
    // "de" and `alvo` as Portuguese writes them ("do alvo", "desta máquina").
    struct Acao {
        const char* chave;
        const char* nome;
        const char* modelo;
        BotaoDeAcao::Variante variante;
        bool deAntesDoAlvo = false;
    };
    static const Acao acoes[] = {
        {"editar", "Editar", "Editar %1", BotaoDeAcao::Normal},
        {"remover", "Remover", "Remover %1", BotaoDeAcao::Perigo},
        {"detalhes", "Detalhes", "Ver os detalhes %1", BotaoDeAcao::Normal, true},
        {"configurar", "Configurar", "Configurar %1", BotaoDeAcao::Primaria},
        {"subir", "Subir", "Subir %1 na ordem", BotaoDeAcao::Normal},
        {"descer", "Descer", "Descer %1 na ordem", BotaoDeAcao::Normal},
        {"ligar", "Ligar", "Ligar %1", BotaoDeAcao::Primaria},
        {"parar", "Desligar", "Desligar %1", BotaoDeAcao::Atencao},
        {"reiniciar", "Reiniciar", "Reiniciar %1", BotaoDeAcao::Atencao},
        {"desconectar", "Derrubar", "Derrubar %1", BotaoDeAcao::Perigo},
        {"retratos", "Retratos", "Retratos %1", BotaoDeAcao::Normal},
        {"arranque", "Arranque", "Arranque %1", BotaoDeAcao::Normal},
        {"clonar", "Clonar", "Clonar %1", BotaoDeAcao::Normal},
        {"renomear", "Renomear", "Renomear %1", BotaoDeAcao::Normal},
        {"testar", "Testar", "Testar %1", BotaoDeAcao::Normal},
        {"instalar", "Instalar", "Instalar %1", BotaoDeAcao::Atencao},
        {"bloquear", "Bloquear", "Bloquear %1", BotaoDeAcao::Atencao},
        {"liberar", "Liberar", "Liberar %1", BotaoDeAcao::Primaria},
    };
    for (const Acao& a : acoes) {
        if (icone == QLatin1String(a.chave))
            return {QString::fromUtf8(a.nome),
                    QString::fromUtf8(a.modelo).arg(a.deAntesDoAlvo ? dominio::comDe(alvo) : alvo), a.variante};
    }
    return {alvo, alvo, BotaoDeAcao::Normal};
}

BotaoDeAcao* acaoDeLinha(const QString& icone, const QString& alvo, bool podeAlterar, QWidget* pai)
{
    const DescricaoDaAcaoDeLinha descricao = descreverAcaoDeLinha(icone, alvo);
    auto* botao = new BotaoDeAcao(icone, descricao.dica, descricao.variante, pai);
    foco::definirDisponivel(botao, podeAlterar);
    if (!podeAlterar && !Tela::podeAlterar())
        botao->setToolTip(QStringLiteral("Sua sessão é somente leitura."));
    return botao;
}

} // namespace zuna
