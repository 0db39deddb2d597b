#include "shell/CabecalhoDaTabela.h"

#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QHelpEvent>
#include <QMetaObject>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <utility>

namespace zuna {

namespace {

// The split of a title's words on two lines whose longer line is shortest:
// the two lines, or nothing when the title is one word.
std::optional<std::pair<QString, QString>> emDuasLinhas(const QString& titulo,
                                                        const CabecalhoDaTabela::LarguraDaSecao& secao)
{
    const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() < 2)
        return std::nullopt;
    std::optional<std::pair<QString, QString>> melhor;
    int menor = 0;
    for (qsizetype k = 1; k < palavras.size(); ++k) {
        const QString primeira = palavras.first(k).join(QLatin1Char(' '));
        const QString segunda = palavras.sliced(k).join(QLatin1Char(' '));
        const int larga = std::max(secao(primeira), secao(segunda));
        if (!melhor || larga < menor) {
            melhor = std::pair{primeira, segunda};
            menor = larga;
        }
    }
    return melhor;
}

} // namespace

CabecalhoDaTabela::CabecalhoDaTabela(QWidget* pai) : QHeaderView(Qt::Horizontal, pai)
{
    setMinimumSectionSize(kMenorSecao);
    // A section resized may wrap or unwrap its title: the header's height
    // follows once the plan has set every column.
    connect(this, &QHeaderView::sectionResized, this, [this] {
        QMetaObject::invokeMethod(this, &CabecalhoDaTabela::conferirAltura, Qt::QueuedConnection);
    });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] {
        QMetaObject::invokeMethod(this, &CabecalhoDaTabela::conferirAltura, Qt::QueuedConnection);
    });
}

QString CabecalhoDaTabela::tituloQueCabe(const QString& titulo, int largura, const LarguraDaSecao& secao)
{
    if (titulo.isEmpty() || secao(titulo) <= largura)
        return titulo;
    if (const auto linhas = emDuasLinhas(titulo, secao)) {
        if (secao(linhas->first) <= largura && secao(linhas->second) <= largura)
            return linhas->first + QLatin1Char('\n') + linhas->second;
    }
    const QString curto = TabelaCyber::tituloCurto(titulo);
    if (secao(curto) <= largura)
        return curto;
    // Narrower still: as many of its first letters as fit beside the "…".
    const QChar reticencias(0x2026);
    for (qsizetype letras = std::min<qsizetype>(curto.size(), titulo.size()) - 1; letras > 0; --letras)
        if (secao(titulo.left(letras) + reticencias) <= largura)
            return titulo.left(letras) + reticencias;
    return QString(reticencias);
}

int CabecalhoDaTabela::larguraMaisEstreita(const QString& titulo, const LarguraDaSecao& secao)
{
    if (titulo.isEmpty())
        return 0;
    const int inteiro = secao(titulo);
    if (const auto linhas = emDuasLinhas(titulo, secao))
        return std::min(inteiro, std::max(secao(linhas->first), secao(linhas->second)));
    return std::min(inteiro, secao(TabelaCyber::tituloCurto(titulo)));
}

QString CabecalhoDaTabela::tituloInteiro(int secao) const
{
    return model() ? model()->headerData(secao, orientation(), Qt::DisplayRole).toString() : QString();
}

int CabecalhoDaTabela::secaoPara(const QString& texto) const
{
    // As the style lays out a section (its font, padding and margins): the
    // titles are painted in the style sheet's bold, not the widget's font.
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.text = texto;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opcao, QSize(), this).width();
}

QString CabecalhoDaTabela::tituloMostrado(int secao) const
{
    return tituloQueCabe(tituloInteiro(secao), sectionSize(secao),
                         [this](const QString& texto) { return secaoPara(texto); });
}

int CabecalhoDaTabela::secaoMaisEstreita(int secao) const
{
    return larguraMaisEstreita(tituloInteiro(secao), [this](const QString& texto) { return secaoPara(texto); });
}

void CabecalhoDaTabela::initStyleOptionForIndex(QStyleOptionHeader* opcao, int secao) const
{
    QHeaderView::initStyleOptionForIndex(opcao, secao);
    if (!opcao->text.isEmpty())
        opcao->text = tituloMostrado(secao);
}

QSize CabecalhoDaTabela::sectionSizeFromContents(int secao) const
{
    QSize tamanho = QHeaderView::sectionSizeFromContents(secao);
    if (duasLinhas) {
        QStyleOptionHeader opcao;
        initStyleOption(&opcao);
        opcao.text = QStringLiteral("M\nM");
        tamanho.setHeight(std::max(
            tamanho.height(), style()->sizeFromContents(QStyle::CT_HeaderSection, &opcao, QSize(), this).height()));
    }
    return tamanho;
}

bool CabecalhoDaTabela::algumEmDuasLinhas() const
{
    for (int s = 0; s < count(); ++s)
        if (!isSectionHidden(s) && tituloMostrado(s).contains(QLatin1Char('\n')))
            return true;
    return false;
}

void CabecalhoDaTabela::conferirAltura()
{
    const bool agora = algumEmDuasLinhas();
    if (agora == duasLinhas)
        return;
    duasLinhas = agora;
    // The size hint Qt keeps is measured again, and the view lays out anew.
    if (count() > 0)
        headerDataChanged(orientation(), 0, count() - 1);
    updateGeometry();
    emit geometriesChanged();
}

bool CabecalhoDaTabela::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ToolTip) {
        const auto* ajuda = static_cast<QHelpEvent*>(evento);
        const int secao = logicalIndexAt(ajuda->pos());
        if (secao >= 0) {
            const QString inteiro = tituloInteiro(secao);
            QString mostrado = tituloMostrado(secao);
            mostrado.replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (mostrado != inteiro) {
                // The title shortened: whole in its tooltip (the model's,
                // when the title itself was bounded).
                const QString dica = model()->headerData(secao, orientation(), Qt::ToolTipRole).toString();
                QToolTip::showText(ajuda->globalPos(), dica.isEmpty() ? dicaEmTextoSimples(inteiro) : dica, this);
                return true;
            }
        }
    }
    return QHeaderView::viewportEvent(evento);
}

} // namespace zuna
