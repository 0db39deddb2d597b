#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The appliance's DNS through its tool "/opt/zuna/bin/dns": the resolver the
// appliance itself uses, its local caching server, the local records that
// server answers with, and its cache. Replies are read by JSON type (a text
// only from a string, a whole number from an integral number within 32 bits);
// the server's flags and numbers also from their text ("on", "3600"). Changes
// send what they are given; the screen runs the checks below first.
namespace zuna::dominio::dns {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/dns");

struct Resolver {
    bool valido = false; // the reply held the array "nameservers"
    QStringList nameservers;
    QString domain;
    QString search; // read only, never sent back
};

struct Servidor {
    bool valido = false; // the reply held "enabled" (any JSON type)
    bool enabled = false;
    bool running = false;
    bool allow_remote = false;
    int max_ttl = 0;
    int num_threads = 0;
    int cache_size = 0;
    // The reply as read: a value the reader could not understand goes back
    // from it unless the user edited its field.
    QJsonObject lido;
};

struct RegistroLocal {
    int id = 0;
    QString name;
    QString type;
    QString address;
    QString comment;
    bool enabled = true; // read only, never sent back
};

struct EntradaDeCache {
    QString name;
    QString type;
    QString data;
    qint64 ttl = 0;
};

void pedirResolver(const QObject* contexto, AoLer<Resolver> callback);
void pedirServidor(const QObject* contexto, AoLer<Servidor> callback);
// The lists of an "estaticos-listar" and a "cache-listar" reply: an element
// without a name (or no object) is counted in the list's `ilegiveis`, an id
// written as text ("3") is that id; false when the list is missing, or when
// it holds elements and none could be read.
bool lerRegistros(const QJsonObject& dados, leitura::ListaLida<RegistroLocal>& lista);
bool lerCache(const QJsonObject& dados, leitura::ListaLida<EntradaDeCache>& lista);
void pedirRegistros(const QObject* contexto, AoLer<leitura::ListaLida<RegistroLocal>> callback);
void pedirCache(const QObject* contexto, AoLer<leitura::ListaLida<EntradaDeCache>> callback);

// Whether `editado`, the record an editor gives back, is `lido` as read: the
// texts the save writes (trimmed) and the id are the same.
bool mesmoRegistro(const RegistroLocal& lido, const RegistroLocal& editado);
// Whether `registros`, read after a save whose answer never came, hold
// `salvo` as it was sent (a new one, id 0: under any id).
bool salvoNaLista(const QList<RegistroLocal>& registros, const RegistroLocal& salvo);
// Whether the server settings about to be saved are those read (`lido`),
// numbers read as text compared as the numbers they are.
bool semMudanca(const Servidor& servidor);
// Whether the resolver about to be saved is the one read: the same servers
// in the same order, and the same domain.
bool semMudanca(const Resolver& lido, const QStringList& nameservers, const QString& domain);

void salvarResolver(const QObject* contexto, const QStringList& nameservers, const QString& domain, AoAlterar callback);
// Refuses at once, sending nothing, when `servidor` was never read (valido false).
void salvarServidor(const QObject* contexto, const Servidor& servidor, AoAlterar callback);
void salvarRegistro(const QObject* contexto, const RegistroLocal& registro, AoAlterar callback);
void removerRegistro(const QObject* contexto, int id, AoAlterar callback);
void limparCache(const QObject* contexto, AoAlterar callback);

// Checks: an empty text passes, anything else is the message to show.
QStringList tiposDeRegistro();
QString dicaDoDado(const QString& tipo);
QString validarNome(const QString& nome);
QString validarDominio(const QString& dominio);
QString validarServidor(const QString& endereco);
QString validarDado(const QString& tipo, const QString& dado);
// The note beside a record: one line, like every text of the server's files.
QString validarComentario(const QString& comentario);
QString validarTtlMaximo(int segundos);
QString validarProcessos(int quantidade);
QString validarMemoriaDoCache(int megabytes);

// The example names used in placeholders and messages alike.
inline const QString kDominioDeExemplo = QStringLiteral("empresa.lan");
inline const QString kNomeDeExemplo = QStringLiteral("servidor.empresa.lan");
inline const QString kCorreioDeExemplo = QStringLiteral("mail.empresa.lan");
inline const QString kSipDeExemplo = QStringLiteral("sip.empresa.lan");

} // namespace zuna::dominio::dns
