#pragma once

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
    // Where a cell's actions lie in `celula`, in order.
    static QList<QRect> lugaresDasAcoes(const QRect& celula, const QList<AcaoDaLinha>& acoes);
    // A cell of text and badges as painted: the badges whole, right after
    // the text; the text gets the room they leave, cut short with "…"
    // where the column's kind cuts it (a path where its row differs,
    // `diferenca`, as cortarOndeDifere).
    static DisposicaoDaCelula disporTextoESelos(const QRect& celula, const QFontMetrics& medida, const QString& texto,
                                                const QList<SeloDaCelula>& selos,
                                                Qt::TextElideMode corte = Qt::ElideRight, int diferenca = -1,
                                                int comumNoFim = -1);
    // A path cut to `largura` where its row differs from the others: cut at
    // its start while what stays is longer than `comumNoFim` (the letters
    // it shares at its end with the text that ends most like it); else the
    // component that holds `diferenca` (where the two first differ) and the
    // path's end, each cut at its start ("…contas-a-pagar-2024…01_03.00").
    static QString cortarOndeDifere(const QFontMetrics& medida, const QString& texto, int largura, int diferenca,
                                    int comumNoFim);

private:
    static void pintarAcao(QPainter& p, const QRect& lugar, const AcaoDaLinha& a, bool sobre, bool pressionada);

    TabelaCyber* tabela;
};

} // namespace zuna
