#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QList>
#include <QString>

class QObject;

// The appliance's network bridges ("/opt/zuna/bin/ponte"): the bridges with
// their member cards, creating and removing one, adding and taking out a
// member; the check of a new bridge's name and two membership tests.
namespace zuna::dominio::pontes {

struct Membro {
    QString nome;
    QString flags;
};

struct Ponte {
    QString nome;
    QString status;
    QString mac;
    QString descricao;
    int mtu = 0;
    QList<Membro> membros;
    qsizetype membrosIlegiveis = 0; // members without a name, left out
};

// The bridges of one "pontes" list; nameless bridges are left out and
// counted in `pontes.ilegiveis`, nameless members in their bridge's
// `membrosIlegiveis`. False when `dados` holds no such list, or bridges came
// and none could be read.
bool lerPontes(const QJsonObject& dados, leitura::ListaLida<Ponte>& pontes);

void pedirPontes(const QObject* contexto, AoLer<leitura::ListaLida<Ponte>> aoTerminar);

void criar(const QObject* contexto, const QString& nome, AoAlterar aoTerminar); // the name trimmed
// Whether `pontes`, read after a create whose answer never came, hold one named `nome`.
bool ponteNaLista(const QList<Ponte>& pontes, const QString& nome);
void remover(const QObject* contexto, const QString& nome, AoAlterar aoTerminar); // the name as given
void adicionarMembro(const QObject* contexto, const QString& ponte, const QString& placa, AoAlterar aoTerminar);
void removerMembro(const QObject* contexto, const QString& ponte, const QString& placa, AoAlterar aoTerminar);

// Empty when `nome` (trimmed) may name a new bridge, else the message. Whether
// the name is taken is the tool's to say.
QString validarNome(const QString& nome);

// Some member is named `placa` exactly.
bool temMembro(const Ponte& ponte, const QString& placa);
// `placa` is not empty and is the bridge itself or one of its members.
bool contemPlaca(const Ponte& ponte, const QString& placa);

} // namespace zuna::dominio::pontes
