#include "shell/EscolhaLonga.h"

#include "shell/TextoSeguro.h"

#include "shell/TabelaEmLote.h"

#include <QListView>
#include <QSignalBlocker>

namespace zuna {

void ModeloDeEscolhas::substituir(QList<ItemDeEscolha> novos)
{
    beginResetModel();
    std::swap(itens, novos);
    endResetModel();
    // Freeing thousands of texts is a stall of its own.
    tabelaEmLote::soltarEmSegundoPlano(std::move(novos));
}

int ModeloDeEscolhas::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(itens.size());
}

QVariant ModeloDeEscolhas::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= itens.size())
        return {};
    const ItemDeEscolha& item = itens.at(indice.row());
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole: return item.texto;
    case Qt::UserRole: return item.valor();
    default: return {};
    }
}

bool ModeloDeEscolhas::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.row() >= itens.size())
        return false;
    ItemDeEscolha& item = itens[indice.row()];
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        item.texto = valor.toString();
    else if (papel == Qt::UserRole) {
        item.dado = valor.toString();
        // An entry given an empty value stands for nothing, as in Qt's own model.
        item.semValor = item.dado.isEmpty();
    }
    else
        return false;
    emit dataChanged(indice, indice, {papel});
    return true;
}

bool ModeloDeEscolhas::insertRows(int linha, int quantas, const QModelIndex& pai)
{
    if (pai.isValid() || linha < 0 || linha > itens.size() || quantas <= 0)
        return false;
    beginInsertRows(pai, linha, linha + quantas - 1);
    itens.insert(linha, quantas, ItemDeEscolha{});
    endInsertRows();
    return true;
}

bool ModeloDeEscolhas::removeRows(int linha, int quantas, const QModelIndex& pai)
{
    if (pai.isValid() || linha < 0 || quantas <= 0 || linha + quantas > itens.size())
        return false;
    if (linha == 0 && quantas == itens.size()) {
        substituir({});
        return true;
    }
    beginRemoveRows(pai, linha, linha + quantas - 1);
    itens.remove(linha, quantas);
    endRemoveRows();
    return true;
}

QString textoDeEscolha(const QString& texto)
{
    return textoCurto(texto, kLetrasNaEscolha);
}

void inserirItem(QComboBox* escolha, int posicao, const QString& texto, const QVariant& dado)
{
    const QString mostrado = textoDeEscolha(texto);
    escolha->insertItem(posicao, mostrado, dado);
    if (mostrado != texto) {
        const int onde = posicao < 0 || posicao > escolha->count() - 1 ? escolha->count() - 1 : posicao;
        escolha->setItemData(onde, dicaEmTextoSimples(texto), Qt::ToolTipRole);
    }
}

void acrescentarItem(QComboBox* escolha, const QString& texto, const QVariant& dado)
{
    inserirItem(escolha, escolha->count(), texto, dado);
}

int preencherEscolha(QComboBox* escolha, QList<ItemDeEscolha> itens, const QString& escolhida)
{
    return preencherEscolhaPronta(escolha, escolhasMostradas(std::move(itens)), escolhida);
}

QList<ItemDeEscolha> escolhasMostradas(QList<ItemDeEscolha> itens)
{
    // Shown bounded and clean; the value stays whole.
    for (ItemDeEscolha& item : itens) {
        QString mostrado = textoDeEscolha(item.texto);
        if (mostrado == item.texto)
            continue;
        if (item.dado.isEmpty())
            item.dado = item.texto;
        item.texto = std::move(mostrado);
    }
    return itens;
}

int preencherEscolhaPronta(QComboBox* escolha, QList<ItemDeEscolha> itens, const QString& escolhida)
{
    const QSignalBlocker bloqueio(escolha);
    auto* modelo = qobject_cast<ModeloDeEscolhas*>(escolha->model());
    if (!modelo) {
        modelo = new ModeloDeEscolhas(escolha);
        escolha->setModel(modelo);
        // The popup then lays out only the rows in view.
        if (auto* lista = qobject_cast<QListView*>(escolha->view()))
            lista->setUniformItemSizes(true);
    }
    int indice = -1;
    for (qsizetype i = 0; i < itens.size() && indice < 0; ++i) {
        if (itens.at(i).valor() == escolhida)
            indice = int(i);
    }
    if (indice < 0 && !itens.isEmpty())
        indice = 0;
    modelo->substituir(std::move(itens));
    escolha->setCurrentIndex(indice);
    return indice;
}

QString soltarEscolhaLonga(QComboBox* escolha)
{
    if (escolha->count() < TabelaCyber::kListaLonga)
        return {};
    const QVariant dado = escolha->currentData();
    const QString escolhida = dado.isValid() ? dado.toString() : escolha->currentText();
    const QSignalBlocker bloqueio(escolha);
    escolha->clear();
    return escolhida;
}

} // namespace zuna
