#pragma once

#include <QList>
#include <QString>

namespace zuna {

// One entry inside a menu section.
struct ItemDoMenu {
    QString id;
    QString titulo;
    int fase = 0;
    int acao = 0; // 0 opens a screen, 1 restart, 2 power off (coloured as warning and danger)
};

// One top-level entry: either a screen of its own (no items) or a group.
struct SecaoDoMenu {
    QString id;
    QString titulo;
    QString icone;
    int fase = 0;
    QList<ItemDoMenu> itens;
};

// The result of looking an id up; all empty when not found.
struct EntradaDoMenu {
    bool encontrado = false;
    QString id;
    QString titulo;
    QString secao; // title of the holding section; empty for a section without items
    int fase = 0;
};

// The fixed menu catalogue: everything the main window can show.
namespace navegacao {

// The whole catalogue, built once; every call returns the same list.
const QList<SecaoDoMenu>& mapa();

// An item, or a section without items, by its exact id. Sections that only
// group items are never found.
EntradaDoMenu destino(const QString& id);

// The screen opened right after a login.
QString telaInicial();

} // namespace navegacao
} // namespace zuna
