#pragma once

#include "shell/CorteOndeDifere.h"
#include "shell/TabelaCyber.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zuna {

// The rows of a TabelaCyber: plain values filled in one reset, with the
// screen's functions for the painted badges and actions of some columns.
// Display and accessible texts say a cell whole (its text, its badges'
// texts, its actions' names); the delegate paints them.
class ModeloDaTabela : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;

    bool nota(int linha) const;
    QString texto(int linha, int coluna) const;
    QList<SeloDaCelula> selosDe(int linha, int coluna) const;
    MarcaDaCelula marcaDe(int linha, int coluna) const;
    QString sufixoDe(int linha, int coluna) const;
    // What follows the cell's text and is never cut with it: its marker,
    // then its mark's sign.
    QString sinalDe(int linha, int coluna) const;
    QList<AcaoDaLinha> acoesDe(int linha, int coluna) const;
    // The cell's kit tone (a Rotulo::Cor as int), if it has one.
    std::optional<int> tom(int linha, int coluna) const;
    // The colour of its tone in the current theme, else its fixed colour.
    QColor cor(int linha, int coluna) const;
    // What a cell says in words: its text, its badges' texts, its actions'
    // names; `emVoz`, as assistive technology reads it: a mark by its words.
    QString textoFalado(int linha, int coluna, bool emVoz = false) const;
    // What assistive technology reads for a cell of actions: its text, then
    // each action's own words with the row's name, as the row's menu says them.
    QString acoesFaladas(int linha, int coluna) const;

    // The colour of a kit tone (a Rotulo::Cor as int) in the current theme.
    static QColor corDoTom(int tom);

private:
    // The cell's mark read by its words: the sign off the text (partes[0]),
    // the words after it.
    void lerMarca(int linha, int coluna, QStringList& partes) const;

public:
    // Takes `novas` as the rows; `novas` gets the previous ones.
    void reiniciar(QList<LinhaDaTabela>& novas);
    void tirarDoComeco(int quantas);
    // Appends novas[primeira…]; moves them when the caller gave its list up.
    void acrescentar(QList<LinhaDaTabela>& novas, qsizetype primeira);
    void mudarColunas(int quantas);
    void mudouTitulos();
    void mudouColuna(int coluna);

    QList<LinhaDaTabela> linhas;
    QStringList titulos;         // as shown (TabelaCyber::setHorizontalHeaderLabels)
    QStringList titulosInteiros; // per column, the tooltip of a title shown cut; empty when none was
    int colunas = 0;
    QHash<int, TabelaCyber::SelosDaLinha> selos;
    QHash<int, TabelaCyber::AcoesDaLinha> acoes;
    // The record's id of a row (TabelaCyber::definirIdDaLinha) and the ids
    // more than one row holds: the actions of those rows are refused.
    std::function<QString(int linha)> idDaLinha;
    QSet<QString> idsRepetidos;
    // The row's name (TabelaCyber::nomeDaLinha), for the actions read aloud.
    std::function<QString(int linha)> nomeDaLinha;
    // Per column, what rows [0, medidasAte) need (TabelaCyber measures
    // them); a new list, or other columns, start over.
    QList<MedidaDaColuna> medidas;
    qsizetype medidasAte = 0;
    void esquecerMedidas()
    {
        medidas.clear();
        medidasAte = 0;
        esquecerDiferencas();
    }

    // What tells the cell's shown text apart from the column's others
    // (corte::diferencasDaColuna), worked out for the whole column at its
    // first ask after a fill: at once for a short list, else on a pool
    // thread (its cost grows with the length of the texts), the cells cut
    // by their kind alone until it is done and `diferencasProntas` runs;
    // none for a column of more than kLinhasComDiferenca rows, whose texts
    // are cut by their kind alone.
    corte::Diferenca diferencaDe(int linha, int coluna) const;
    static constexpr int kLinhasComDiferenca = 5000;
    static constexpr int kLinhasComDiferencaNaHora = 500;
    std::function<void()> diferencasProntas;

private:
    // A column's texts and the signs of their marks, row by row (a note
    // row's empty).
    struct TextosDaColuna {
        QStringList textos;
        QStringList sinais;
    };
    TextosDaColuna textosDaColuna(int coluna) const;
    static QList<corte::Diferenca> diferencasDosTextos(const TextosDaColuna& textos);
    void calcularEmSegundoPlano(int coluna);
    void esquecerDiferencas();
    mutable QHash<int, QList<corte::Diferenca>> diferencas; // per column, per row
    QHash<int, int> diferencasPendentes;                    // per column asked, its request on a pool thread
    int ultimoPedidoDeDiferencas = 0;
};

} // namespace zuna
