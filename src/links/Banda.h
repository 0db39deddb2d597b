#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The appliance's bandwidth queues through its tool
// "/opt/zuna/bin/controle_de_banda": an ordered list of queues (the first that
// matches a packet handles it), each limiting an address, a network, "any" or
// a packet mark in both directions. Fields the client does not edit travel
// back unchanged in every save.
namespace zuna::dominio::banda {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/controle_de_banda");

struct Fila {
    int id = 0;
    int order = 0;          // reply only
    int rule_id_up = 0;     // reply only
    int rule_id_down = 0;   // reply only
    bool no_kernel = false; // reply only
    QString name;
    QString target;
    QString interface;
    QString max_limit_up;
    QString max_limit_down;
    QString limit_at_up;
    QString limit_at_down;
    QString burst_limit_up;
    QString burst_limit_down;
    int priority = 8;
    QString queue_type_up;
    QString queue_type_down;
    QString packet_mark;
    QString src_address;
    QString dst_address;
    int delay = 0;
    QString plr; // a read gives "0" when missing
    int queue_size = 50;
    QString comment;
    bool enabled = true; // a read without "enabled" gives false
    // The queue as read (empty for a new one): a value the user left as it
    // was goes back in its own JSON type.
    QJsonObject lido;
};

struct Trafego {
    bool valido = false;
    qint64 upload_bytes = 0;
    qint64 download_bytes = 0;
};

Fila lerFila(const QJsonObject& o);
Trafego lerTrafego(const QJsonObject& dados);
// The 21-member object "salvar" sends.
QJsonObject objetoDaFila(const Fila& fila);

// The queues of a "listar" reply: an element that is no object, or a queue
// without an id (read also from text: "3"), is left out and counted in
// `ilegiveis`; false when the list is missing, or when it holds elements and
// none could be read.
bool lerFilas(const QJsonObject& dados, leitura::ListaLida<Fila>& filas);
void pedirFilas(const QObject* contexto, AoLer<leitura::ListaLida<Fila>> aoResponder);
void pedirTrafego(const QObject* contexto, int id, AoLer<Trafego> aoResponder);
// -1: the last list had no "config_aplicada"; 0: the saved list differs from what is in force; 1: applied.
int configAplicada();

void salvar(const QObject* contexto, const Fila& fila, AoAlterar aoResponder);
// An edited queue that would send what its record as read sends: nothing
// needs to go.
bool semMudanca(const Fila& fila);
// Whether `filas`, read after a save whose answer never came, hold `salva`
// as typed: the name, target, limits, priority and comment the editor sets,
// on the queue of its id (a new one: on any).
bool salvaNaLista(const QList<Fila>& filas, const Fila& salva);
void remover(const QObject* contexto, int id, AoAlterar aoResponder);
void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoResponder);
void aplicar(const QObject* contexto, AoAlterar aoResponder);
void reordenar(const QObject* contexto, const QList<int>& ordem, AoAlterar aoResponder);

bool temGarantiaOuRajada(const Fila& fila);
bool indicaProblema(const QString& mensagem);
bool taxaValida(const QString& taxa);
QString validarNome(const QString& nome);
// The comment: one line, without control characters.
QString validarComentario(const QString& comentario);
QString validarTaxa(const QString& valor, const QString& rotulo);
QString validarAlvo(const QString& alvo, const QString& marca);
bool ehEnderecoOuRede(const QString& texto);

} // namespace zuna::dominio::banda
