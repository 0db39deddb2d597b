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
std::optional<std::pair<QString, QString>> emDuasLinhas(const QString& titulo, const QFontMetrics& medida)
{
    const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() < 2)
        return std::nullopt;
    std::optional<std::pair<QString, QString>> melhor;
    int menor = 0;
    for (qsizetype k = 1; k < palavras.size(); ++k) {
        const QString primeira = palavras.first(k).join(QLatin1Char(' '));
        const QString segunda = palavras.sliced(k).join(QLatin1Char(' '));
        const int larga = std::max(medida.horizontalAdvance(primeira), medida.horizontalAdvance(segunda));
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

QString CabecalhoDaTabela::tituloQueCabe(const QString& titulo, int largura, const QFontMetrics& medida)
{
    if (titulo.isEmpty() || medida.horizontalAdvance(titulo) <= largura)
        return titulo;
    if (const auto linhas = emDuasLinhas(titulo, medida)) {
        if (medida.horizontalAdvance(linhas->first) <= largura && medida.horizontalAdvance(linhas->second) <= largura)
            return linhas->first + QLatin1Char('\n') + linhas->second;
    }
    const QString curto = TabelaCyber::tituloCurto(titulo);
    if (medida.horizontalAdvance(curto) <= largura)
        return curto;
    return medida.elidedText(titulo, Qt::ElideRight, std::max(0, largura));
}

int CabecalhoDaTabela::larguraMaisEstreita(const QString& titulo, const QFontMetrics& medida)
{
    if (titulo.isEmpty())
        return 0;
    const int inteiro = medida.horizontalAdvance(titulo);
    if (const auto linhas = emDuasLinhas(titulo, medida))
        return std::min(inteiro,
                        std::max(medida.horizontalAdvance(linhas->first), medida.horizontalAdvance(linhas->second)));
    return std::min(inteiro, medida.horizontalAdvance(TabelaCyber::tituloCurto(titulo)));
}

QFontMetrics CabecalhoDaTabela::medidaDoTitulo() const
{
    // The titles are painted bold (the table's style sheet).
    QFont fonte = font();
    fonte.setBold(true);
    return QFontMetrics(fonte);
}

QString CabecalhoDaTabela::tituloInteiro(int secao) const
{
    return model() ? model()->headerData(secao, orientation(), Qt::DisplayRole).toString() : QString();
}

int CabecalhoDaTabela::margemDoRotulo() const
{
    // What the style adds to a title's advance for its section.
    const QString prova = QStringLiteral("MMMM");
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.text = prova;
    opcao.fontMetrics = medidaDoTitulo();
    const QSize tamanho = style()->sizeFromContents(QStyle::CT_HeaderSection, &opcao, QSize(), this);
    return std::max(0, tamanho.width() - medidaDoTitulo().horizontalAdvance(prova));
}

QString CabecalhoDaTabela::tituloMostrado(int secao) const
{
    return tituloQueCabe(tituloInteiro(secao), sectionSize(secao) - margemDoRotulo(), medidaDoTitulo());
}

int CabecalhoDaTabela::secaoMaisEstreita(int secao) const
{
    const QString titulo = tituloInteiro(secao);
    if (titulo.isEmpty())
        return 0;
    return larguraMaisEstreita(titulo, medidaDoTitulo()) + margemDoRotulo();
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
    if (duasLinhas)
        tamanho.setHeight(tamanho.height() + medidaDoTitulo().lineSpacing());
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
