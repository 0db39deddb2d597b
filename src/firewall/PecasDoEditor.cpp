#include "firewall/PecasDoEditor.h"

#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace zuna {

QList<QPair<QString, QString>> montarOpcoesDeInterface(const QStringList& placas, const QString& atual)
{
    QList<QPair<QString, QString>> opcoes{{QStringLiteral("any"), QStringLiteral("any — qualquer uma")}};
    for (const QString& p : placas)
        opcoes.append({p, p});
    if (!atual.isEmpty() && atual != QLatin1String("any") && !placas.contains(atual))
        opcoes.append({atual, QStringLiteral("%1 (indisponível)").arg(atual)});
    return opcoes;
}

QString valorDoSeletor(const QComboBox* seletor)
{
    return seletor->currentData().toString();
}

QList<QPair<QString, QString>> comValorGuardado(QList<QPair<QString, QString>> opcoes, const QString& atual)
{
    if (atual.isEmpty())
        return opcoes;
    for (const auto& o : opcoes)
        if (o.first == atual)
            return opcoes;
    opcoes.append({atual, QStringLiteral("%1 (atual)").arg(atual)});
    return opcoes;
}

namespace {

const char* const kDias[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};

} // namespace

SeletorDeDias::SeletorDeDias(int mascara) : QWidget(nullptr)
{
    const Tema* tema = Tema::instancia();
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(4);
    auto* rotulo = new Rotulo(QStringLiteral("Dias da semana"), 12, Rotulo::Texto, this);
    rotulo->setFixedWidth(190);
    linha->addWidget(rotulo);
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(kDias[i]), this);
        c->setFont(tema->fonteMono(11, false));
        c->setStyleSheet(tema->estiloCaixaDeSelecao());
        c->setChecked((mascara >> i) & 1);
        caixas.append(c);
        linha->addWidget(c);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);

    auto* predefinicoes = new QHBoxLayout;
    predefinicoes->setContentsMargins(0, 0, 0, 0);
    predefinicoes->setSpacing(6);
    predefinicoes->addSpacing(190);
    const QList<QPair<QString, int>> botoes{
        {QStringLiteral("Seg-Sex"), 31}, {QStringLiteral("Todos"), 127}, {QStringLiteral("Nenhum"), 0}};
    for (const auto& [texto, valor] : botoes) {
        auto* b = new BotaoCyber(texto, BotaoCyber::Neutra, this);
        b->definirCompacto(true);
        const int m = valor;
        connect(b, &QAbstractButton::clicked, this, [this, m] { aplicarPredefinicao(m); });
        predefinicoes->addWidget(b);
        predefinidos.append(b);
    }
    predefinicoes->addStretch(1);
    coluna->addLayout(predefinicoes);
}

SeletorDeDias::~SeletorDeDias() = default;

int SeletorDeDias::mascara() const
{
    int m = 0;
    for (int i = 0; i < caixas.size(); ++i)
        if (caixas.at(i)->isChecked())
            m |= 1 << i;
    return m;
}

void SeletorDeDias::definirAoMudar(std::function<void()> aoMudar)
{
    for (QCheckBox* c : caixas)
        connect(c, &QCheckBox::toggled, this, [aoMudar](bool) { aoMudar(); });
}

QList<QWidget*> SeletorDeDias::botoesDePredefinicao() const
{
    QList<QWidget*> b;
    for (BotaoCyber* p : predefinidos)
        b.append(p);
    return b;
}

void SeletorDeDias::aplicarPredefinicao(int m)
{
    for (int i = 0; i < caixas.size(); ++i)
        caixas.at(i)->setChecked((m >> i) & 1);
}

CaixaDePrevia criarCaixaDePrevia()
{
    const Tema* tema = Tema::instancia();
    CaixaDePrevia p;
    p.caixa = new QWidget;
    auto* coluna = new QVBoxLayout(p.caixa);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    auto* titulo = new Rotulo(QStringLiteral("▸ PRÉVIA (o que esta regra vai fazer)"), 12, Rotulo::Ok, p.caixa);
    titulo->definirNegrito(true);
    coluna->addWidget(titulo);

    // The appliance's texts are shown as they are: plain text.
    p.descricao = new QLabel(QStringLiteral("Preencha os campos para ver a prévia."), p.caixa);
    p.descricao->setTextFormat(Qt::PlainText);
    p.descricao->setWordWrap(true);
    p.descricao->setFont(tema->fonteMono(12, false));
    p.descricao->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; border: 1px solid %2; "
                                              "border-radius: 4px; padding: 6px; }")
                                   .arg(Tema::qss(tema->ok()), Tema::qss(tema->bordaGlow())));
    coluna->addWidget(p.descricao);

    p.comandos = new QLabel(p.caixa);
    p.comandos->setTextFormat(Qt::PlainText);
    p.comandos->setWordWrap(true);
    p.comandos->setFont(tema->fonteMono(11, false));
    p.comandos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p.comandos->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Tema::qss(tema->textoFraco())));
    coluna->addWidget(p.comandos);
    return p;
}

void mostrarPrevia(const CaixaDePrevia& previa, const QString& descricao, const QStringList& comandos, bool geraRegra)
{
    previa.descricao->setText(descricao);
    previa.comandos->setText(
        geraRegra ? comandos.join(QLatin1Char('\n'))
                  : QStringLiteral("(esta regra não vira comando nenhum — normalmente por estar desligada)"));
}

void mostrarErroDePrevia(const CaixaDePrevia& previa, const QString& erro)
{
    previa.descricao->setText(erro);
    previa.comandos->clear();
}

QTimer* criarTemporizadorDePrevia(QDialog* dialogo, std::function<void()> aoVencer)
{
    auto* t = new QTimer(dialogo);
    t->setSingleShot(true);
    t->setInterval(kEsperaDaPrevia);
    QObject::connect(t, &QTimer::timeout, dialogo, std::move(aoVencer));
    return t;
}

void reiniciarAoMudar(QTimer* timer, const QList<QLineEdit*>& campos, const QList<QComboBox*>& seletores,
                      const QList<QCheckBox*>& caixas)
{
    const auto reiniciar = [timer] { timer->start(); };
    for (QLineEdit* c : campos)
        QObject::connect(c, &QLineEdit::textChanged, timer, reiniciar);
    for (QComboBox* s : seletores)
        QObject::connect(s, &QComboBox::currentIndexChanged, timer, reiniciar);
    for (QCheckBox* c : caixas)
        QObject::connect(c, &QCheckBox::toggled, timer, reiniciar);
}

QString validarNumero(const QString& texto, const QString& rotulo, int minimo, int maximo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int valor = t.toInt(&ok, 10);
    if (!ok)
        return QStringLiteral("%1: digite um número.").arg(rotulo);
    if (valor < minimo || valor > maximo)
        return QStringLiteral("%1 fora da faixa: vai de %2 a %3.")
            .arg(rotulo, QString::number(minimo), QString::number(maximo));
    return {};
}

QString validarHora(const QString& texto, const QString& qual)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    static const QRegularExpression padrao(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = padrao.match(t);
    if (!m.hasMatch())
        return QStringLiteral("Hora de %1 fora do formato: use HH:MM (ex.: 08:00).").arg(qual);
    if (m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
        return QStringLiteral("Hora de %1 não existe: a hora vai até 23 e o minuto até 59.").arg(qual);
    return {};
}

QString validarAgendamento(const QString& inicio, const QString& fim, int dias)
{
    QString erro = validarHora(inicio, QStringLiteral("início"));
    if (erro.isEmpty())
        erro = validarHora(fim, QStringLiteral("fim"));
    if (!erro.isEmpty())
        return erro;
    const bool temInicio = !inicio.trimmed().isEmpty();
    const bool temFim = !fim.trimmed().isEmpty();
    if (!temInicio && !temFim && dias <= 0)
        return {};
    if (!temInicio || !temFim)
        return QStringLiteral("Agendamento pela metade: preencha as DUAS horas (início e fim) ou deixe as duas em "
                              "branco. Do jeito que está, a regra valeria 24 horas por dia.");
    if (dias <= 0)
        return QStringLiteral("Agendamento sem dia marcado: escolha ao menos um dia da semana (ou limpe as horas). "
                              "Do jeito que está, a regra valeria 24 horas por dia.");
    return {};
}

} // namespace zuna
