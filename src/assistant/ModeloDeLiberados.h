#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QStringList>

namespace zuna {

// The appliance accounts of the assistant's settings tab, each with its
// check mark (allowed to use the assistant). A list view shows it; however
// many accounts the appliance has, filling it or setting every mark is one
// reset of the model, never one widget per account.
class ModeloDeLiberados : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModeloDeLiberados(QObject* pai = nullptr);

    // The accounts in the given order, each checked when `marcadas` holds it.
    void definirContas(const QStringList& contas, const QStringList& marcadas);
    // Every mark again: checked exactly the accounts `marcadas` holds.
    void marcarSomente(const QStringList& marcadas);
    void marcar(const QString& conta, bool marcada);

    const QStringList& contas() const { return lista; }
    bool listada(const QString& conta) const { return indices.contains(conta); }
    bool marcada(const QString& conta) const { return marcas.contains(conta); }
    // The checked accounts, in the list's order.
    QStringList marcadas() const;

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    QStringList lista;
    QHash<QString, int> indices;
    QSet<QString> marcas;
    // Per row, made at each fill and mark: what the row shows (cleaned and
    // bounded) and its mark. A row is painted many times, and an account's
    // name may be megabytes long.
    QStringList mostrados;
    QList<bool> marcadasPorLinha;
};

// The list that shows them. Empty, it says why: "Lendo…" while the
// accounts are read, the read's error when it failed (also its accessible
// description).
class ListaDeLiberados : public QListView {
public:
    using QListView::QListView;
    void definirMensagem(const QString& texto);
    QString mensagem() const { return texto; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString texto;
};

} // namespace zuna
