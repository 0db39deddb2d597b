#pragma once

// The firewall's named address lists, through
// "/opt/zuna/bin/FireWall_ListaEnderecos". Rules cite a list as "list:NOME".

#include "core/Pedidos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace zuna::dominio::listas {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/FireWall_ListaEnderecos");

struct Entrada {
    QString address;
    QString comment;
};

struct Lista {
    int id = 0;
    QString name;
    QString comment;
    QString updatedAt; // "updated_at": shown, never sent
    QList<Entrada> entries;
    // Entries as they came that hold no address the client reads: said
    // beside the list, and sent back unchanged by a save.
    QJsonArray entradasIlegiveis;
};

struct Quadro {
    bool valido = false;
    QList<Lista> listas;
    qsizetype ilegiveis = 0;          // lists left out (no name): said beside the table
    qsizetype entradasIlegiveis = 0;  // the shown lists' entries without an address
    int maxLists = 0;
    int maxEntriesPerList = 0; // 0: no limit
};

Lista lerLista(const QJsonObject& o);
Quadro lerQuadro(const QJsonObject& dados);
// "comment", "entries", "id", "name" (keys in alphabetical order on the line);
// the entries it could not read go back after the others, as they came.
QJsonObject objetoDaLista(const Lista& l);
// The command line "salvar" sends for `l` (to check it fits one request).
QString linhaDeSalvar(const Lista& l);

inline const QString kSemListas = QStringLiteral("Não consegui ler as listas.");

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoReceber);
void salvar(const QObject* contexto, const Lista& lista, AoAlterar aoTerminar);
// Whether `listas`, read after a save whose answer never came, hold `salva`
// as it was sent: name, comment and addresses, on the list of its id (a new
// one: on any).
bool salvaNaLista(const QList<Lista>& listas, const Lista& salva);
void aplicar(const QObject* contexto, AoAlterar aoTerminar);
void remover(const QObject* contexto, int id, bool forcar, AoAlterar aoTerminar);

QString validarNome(const QString& nome);
QString validarEntrada(const QString& entrada);

} // namespace zuna::dominio::listas
