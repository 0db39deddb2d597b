#include "shell/OrdensEmAndamento.h"

#include "core/Sessao.h"
#include "shell/Foco.h"
#include "shell/TextoSeguro.h"

#include <QAbstractButton>
#include <QEvent>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

namespace zuna {

namespace {

// The tracker that holds a button, on the button itself.
constexpr char kPropriedadeDasOrdens[] = "zunaOrdensEmAndamento";

} // namespace

OrdensEmAndamento::OrdensEmAndamento(QObject* pai) : QObject(pai)
{
    Sessao* sessao = Sessao::instancia();
    connect(sessao, &Sessao::desconectou, this, &OrdensEmAndamento::terminarTodas);
    connect(sessao, &Sessao::conexaoPerdida, this, [this](const QString&) { terminarTodas(); });
}

OrdensEmAndamento::~OrdensEmAndamento()
{
    // Buttons that outlive their screen (they seldom do) are given back.
    QSignalBlocker bloqueio(this);
    terminarTodas();
}

QString OrdensEmAndamento::dicaEmAndamento(const QWidget* botao)
{
    QString nome = botao ? botao->accessibleName() : QString();
    if (nome.isEmpty())
        if (const auto* b = qobject_cast<const QAbstractButton*>(botao))
            nome = b->text();
    nome = nome.trimmed();
    const QString estado = QStringLiteral("em andamento, aguardando a resposta do equipamento.");
    if (nome.isEmpty())
        return QStringLiteral("Em andamento, aguardando a resposta do equipamento.");
    return QStringLiteral("%1: %2").arg(nome, estado);
}

quint64 OrdensEmAndamento::numero(const QString& chave) const
{
    const auto it = ordens.constFind(chave);
    return it == ordens.constEnd() ? 0 : it->numero;
}

bool OrdensEmAndamento::comecar(const QString& chave, QWidget* botao)
{
    if (ordens.contains(chave))
        return false;
    Ordem ordem;
    ordem.numero = ++contador;
    ordem.botao = botao;
    ordens.insert(chave, ordem);
    if (botao)
        prender(botao);
    emit mudaram();
    return true;
}

void OrdensEmAndamento::terminar(const QString& chave, quint64 numero)
{
    const auto it = ordens.find(chave);
    if (it == ordens.end() || (numero != 0 && it->numero != numero))
        return;
    const QPointer<QWidget> botao = it->botao;
    ordens.erase(it);
    if (botao)
        soltar(botao);
    emit mudaram();
}

void OrdensEmAndamento::terminarTodas()
{
    if (ordens.isEmpty())
        return;
    const auto todas = ordens;
    ordens.clear();
    for (const Ordem& o : todas)
        if (o.botao)
            soltar(o.botao);
    emit mudaram();
}

void OrdensEmAndamento::prender(QWidget* botao)
{
    auto it = botoes.find(botao);
    if (it == botoes.end()) {
        Botao b;
        b.widget = botao;
        // What the screen asked of the button itself (not what a disabled
        // parent makes of it).
        b.habilitado = !botao->testAttribute(Qt::WA_ForceDisabled);
        b.dica = botao->toolTip();
        it = botoes.insert(botao, b);
        botao->installEventFilter(this);
        botao->setProperty(kPropriedadeDasOrdens, QVariant::fromValue<QObject*>(this));
        it->aoDestruir = connect(botao, &QObject::destroyed, this, [this, botao] { botoes.remove(botao); });
    }
    ++it->ordens;
    aplicarEmAndamento(botao);
}

void OrdensEmAndamento::aplicarEmAndamento(QWidget* botao)
{
    // Made unavailable through the kit, which parks the focus the button (or
    // the control inside it that was pressed) held where keys change nothing,
    // and gives it back whenever the control is available again: at the end
    // of the order, or later, when the screen's own reasons let it go.
    mudandoBotao = true;
    foco::definirDisponivel(botao, false);
    definirDicaSimples(botao, dicaEmAndamento(botao));
    mudandoBotao = false;
}

void OrdensEmAndamento::soltar(QWidget* botao)
{
    auto it = botoes.find(botao);
    if (it == botoes.end())
        return;
    if (--it->ordens > 0)
        return;
    const Botao b = it.value();
    botoes.erase(it);
    botao->removeEventFilter(this);
    botao->setProperty(kPropriedadeDasOrdens, QVariant());
    disconnect(b.aoDestruir);
    mudandoBotao = true;
    botao->setToolTip(b.dica);
    foco::definirDisponivel(botao, b.habilitado);
    mudandoBotao = false;
}

bool OrdensEmAndamento::adiarParaOFim(QWidget* botao, bool habilitado, const QString& dica)
{
    if (!botao)
        return false;
    auto* dono = qobject_cast<OrdensEmAndamento*>(botao->property(kPropriedadeDasOrdens).value<QObject*>());
    if (!dono)
        return false;
    auto it = dono->botoes.find(botao);
    if (it == dono->botoes.end())
        return false;
    it->habilitado = habilitado;
    it->dica = dica;
    return true;
}

bool OrdensEmAndamento::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (mudandoBotao || (tipo != QEvent::EnabledChange && tipo != QEvent::ToolTipChange))
        return QObject::eventFilter(objeto, evento);
    auto* botao = qobject_cast<QWidget*>(objeto);
    auto it = botao ? botoes.find(botao) : botoes.end();
    if (it == botoes.end())
        return QObject::eventFilter(objeto, evento);
    // The screen changed the button while its order runs: what it asked
    // applies at the end; until then the button stays unavailable.
    if (tipo == QEvent::EnabledChange) {
        it->habilitado = !botao->testAttribute(Qt::WA_ForceDisabled);
        if (botao->isEnabled()) {
            mudandoBotao = true;
            foco::definirDisponivel(botao, false);
            mudandoBotao = false;
        }
    } else {
        it->dica = botao->toolTip();
        mudandoBotao = true;
        definirDicaSimples(botao, dicaEmAndamento(botao));
        mudandoBotao = false;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace zuna
