#include "assistant/ModeloDeLiberados.h"

#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QPainter>

namespace zuna {

ModeloDeLiberados::ModeloDeLiberados(QObject* pai) : QAbstractListModel(pai)
{
}

void ModeloDeLiberados::definirContas(const QStringList& contas, const QStringList& marcadas)
{
    beginResetModel();
    lista = contas;
    indices.clear();
    indices.reserve(lista.size());
    mostrados.clear();
    mostrados.reserve(lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        indices.insert(lista.at(i), i);
        mostrados.append(textoLimpo(lista.at(i)));
    }
    marcas.clear();
    marcadasPorLinha = QList<bool>(lista.size(), false);
    for (const QString& c : marcadas)
        if (const auto it = indices.constFind(c); it != indices.constEnd()) {
            marcas.insert(c);
            marcadasPorLinha[*it] = true;
        }
    endResetModel();
}

void ModeloDeLiberados::marcarSomente(const QStringList& marcadas)
{
    marcas.clear();
    marcadasPorLinha.fill(false);
    for (const QString& c : marcadas)
        if (const auto it = indices.constFind(c); it != indices.constEnd()) {
            marcas.insert(c);
            marcadasPorLinha[*it] = true;
        }
    if (!lista.isEmpty())
        emit dataChanged(index(0), index(int(lista.size()) - 1), {Qt::CheckStateRole});
}

void ModeloDeLiberados::marcar(const QString& conta, bool marcada)
{
    const auto it = indices.constFind(conta);
    if (it == indices.constEnd() || marcas.contains(conta) == marcada)
        return;
    if (marcada)
        marcas.insert(conta);
    else
        marcas.remove(conta);
    marcadasPorLinha[*it] = marcada;
    emit dataChanged(index(*it), index(*it), {Qt::CheckStateRole});
}

QStringList ModeloDeLiberados::marcadas() const
{
    QStringList saida;
    for (const QString& c : lista)
        if (marcas.contains(c))
            saida << c;
    return saida;
}

int ModeloDeLiberados::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(lista.size());
}

QVariant ModeloDeLiberados::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= lista.size())
        return {};
    const int linha = indice.row();
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return mostrados.value(linha);
    case Qt::CheckStateRole: return marcadasPorLinha.value(linha) ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool ModeloDeLiberados::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::CheckStateRole || !indice.isValid() || indice.row() >= lista.size())
        return false;
    marcar(lista.at(indice.row()), valor.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags ModeloDeLiberados::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void ListaDeLiberados::definirMensagem(const QString& novo)
{
    texto = novo;
    setAccessibleDescription(novo);
    viewport()->update();
}

void ListaDeLiberados::paintEvent(QPaintEvent* evento)
{
    QListView::paintEvent(evento);
    if (texto.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    QPainter p(viewport());
    p.setFont(font());
    p.setPen(Tema::instancia()->textoFraco());
    p.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               texto);
}

} // namespace zuna
