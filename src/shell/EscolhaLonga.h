#pragma once

#include "shell/TabelaCyber.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

namespace zuna {

// One entry of a chooser: the text it shows and the value it stands for
// (empty: the text itself).
struct ItemDeEscolha {
    QString texto;
    QString dado;
    // An entry that stands for nothing (one that says the list is empty):
    // its value is the empty text.
    bool semValor = false;

    const QString& valor() const
    {
        static const QString nenhum;
        return semValor ? nenhum : dado.isEmpty() ? texto : dado;
    }
};

// The most characters of one entry a chooser shows, and measures when it
// opens: a name of megabytes took seconds to measure at each click.
inline constexpr int kLetrasNaEscolha = 200;

// `texto` as a chooser shows it: cleaned (textoLimpo) and, when longer than
// kLetrasNaEscolha, its start and end ("começo…fim").
QString textoDeEscolha(const QString& texto);

// Adds (or inserts at `posicao`) an entry whose text came from the appliance
// or quotes it: shown as textoDeEscolha, the whole text in its tooltip when
// cut, `dado` kept whole as its data (what a choice stands for).
void acrescentarItem(QComboBox* escolha, const QString& texto, const QVariant& dado);
void inserirItem(QComboBox* escolha, int posicao, const QString& texto, const QVariant& dado);

// A chooser's entries as plain values. A QComboBox's own model makes an item
// object per entry and announces each insertion: 60 000 cards took 400 ms of
// the GUI thread to go in one by one. This one takes the whole list in one
// step; the view asks only for the rows it shows.
class ModeloDeEscolhas : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void substituir(QList<ItemDeEscolha> itens);

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    bool insertRows(int linha, int quantas, const QModelIndex& pai = {}) override;
    bool removeRows(int linha, int quantas, const QModelIndex& pai = {}) override;

private:
    QList<ItemDeEscolha> itens;
};

// Puts `itens` in the chooser (each shown as textoDeEscolha, its value kept
// whole as its data; it gets a ModeloDeEscolhas the first time, its
// list views rows of one height) and selects the entry standing for
// `escolhida`, else the first. No signal of the chooser fires on the way;
// returns the row selected (-1: the list is empty).
int preencherEscolha(QComboBox* escolha, QList<ItemDeEscolha> itens, const QString& escolhida);
// The two halves of preencherEscolha: the entries made as a chooser shows
// them (touches no widget: hundreds of thousands are made on a pool thread),
// then put in the chooser as they are.
QList<ItemDeEscolha> escolhasMostradas(QList<ItemDeEscolha> itens);
int preencherEscolhaPronta(QComboBox* escolha, QList<ItemDeEscolha> prontas, const QString& escolhida);

// A chooser filled from a list the screen reads again each time it is shown
// (the appliance's cards, say) lets go of its choices while the screen is
// left, from TabelaCyber::kListaLonga of them on: thousands of items hold
// tens of megabytes. Returns the choice made (its data, or its text when it
// has none) for the refill to select again; an empty text when the chooser
// was kept as it was.
QString soltarEscolhaLonga(QComboBox* escolha);

} // namespace zuna
