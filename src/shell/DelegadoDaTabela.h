#pragma once

#include "shell/CorteOndeDifere.h"
#include "shell/TabelaCyber.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QStyledItemDelegate>

class QFontMetrics;

namespace zuna {

// Where a cell's text and badges are painted.
struct DisposicaoDaCelula {
    QRect areaDoTexto;
    QString texto; // as painted: whole, cut short or empty
    bool cortado = false;
    QList<QRect> selos;
};

// Paints a TabelaCyber's cells: texts in their tones, note rows wrapped
// across the table, badges in the look of zuna::Selo and row actions in the
// look of the kit's buttons. It also says where a cell's badges and actions
// lie, so the view's clicks and tooltips find what was painted there.
class DelegadoDaTabela : public QStyledItemDelegate {
public:
    // Padding of a note row's text, as the style sheet's item padding.
    static constexpr int kRecuoDaNotaX = 6;
    static constexpr int kRecuoDaNotaY = 4;
    static constexpr int kAlturaDaLinha = 28;

    explicit DelegadoDaTabela(TabelaCyber* tabela);

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

    // Where a note's text goes in its spanned cell: inside the table's width.
    QRect areaDaNota(const QRect& celula) const;

    // The room a cell's badges take from its text (with the gap before them
    // and the cell's right margin); 0 without badges.
    static int larguraDosSelos(const QList<SeloDaCelula>& selos);
    // The width a row of actions takes, margins included.
    static int larguraDasAcoes(const QList<AcaoDaLinha>& acoes);
    // The width a cell of text (`larguraDoTexto` its advance, 0 for none)
    // and badges needs to show both whole.
    static int larguraComSelos(int larguraDoTexto, const QList<SeloDaCelula>& selos);
    // What a cell shows of `texto` when it has the room: the first line,
    // cleaned and bounded, and "…" after it when more lines follow. Columns
    // are measured by it, so the mark never cuts the line it follows.
    static QString linhaDaCelula(const QString& texto);
    // Where a cell's actions lie in `celula`, in order.
    static QList<QRect> lugaresDasAcoes(const QRect& celula, const QList<AcaoDaLinha>& acoes);
    // A cell of text and badges as painted: the badges whole, right after
    // the text; the text gets the room they leave, cut short with "…"
    // where it tells its row apart (corte::cortar); a mark's sign
    // (`sinal`) after the text stays whole after the cut.
    static DisposicaoDaCelula disporTextoESelos(const QRect& celula, const QFontMetrics& medida, const QString& texto,
                                                const QList<SeloDaCelula>& selos,
                                                TipoDeColuna tipo = TipoDeColuna::Texto,
                                                const corte::Diferenca& diferenca = {}, const QString& sinal = {});
    // A cell as painted, `opcao` as the view gives it (initStyleOption
    // done): where its text lies, what of it shows, its badges. The paint,
    // the tooltip and the table's answers (textoCortado, textoNaCelula)
    // all take this one measure.
    DisposicaoDaCelula disporCelula(const QStyleOptionViewItem& opcao, int linha, int coluna) const;

private:
    static void pintarAcao(QPainter& p, const QRect& lugar, const AcaoDaLinha& a, bool sobre, bool pressionada);

    TabelaCyber* tabela;
};

} // namespace zuna
