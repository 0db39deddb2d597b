#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "shell/Servico.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QObject;

// The appliance's web server, through its tool "/opt/zuna/bin/ServidorWeb":
// the general options and the sites (which folder answers for which name on
// which port), stored by the "-salvar" verbs and made live by "aplicar"; the
// tool's state says whether stored changes wait. The same server may also
// serve the appliance's administration panel, whose folder, port and name no
// site may take. Stateless.
namespace zuna::dominio::servidorweb {

inline const QString kProgramaWeb = QStringLiteral("/opt/zuna/bin/ServidorWeb");
inline const QString kPastaDoPainel = QStringLiteral("/usr/local/www/zuna");
inline constexpr int kPortaDoPainel = 8080;
inline const QString kNomeDoPainel = QStringLiteral("zuna-painel");

struct Site {
    int id = 0; // 0: not stored yet
    QString server_name;
    QString server_alias;  // other names, separated by blanks
    QString document_root; // an absolute path
    int port = 80;
    bool php_enabled = true;
    QString allow_override = QStringLiteral("All");
    bool enabled = true;
    QString comment;
    QJsonObject lido; // the element as read (empty for a site not stored yet)
};

struct Config {
    bool valido = true;  // false: a flag read as no word (the read fails)
    bool enabled = true; // false: only the administration panel is served
    QString server_admin;
    QString server_name;
    bool keepalive = true;
    int timeout = 60;
    QString server_tokens = QStringLiteral("Prod");
    bool server_signature = false;
    // An element that is no object is left out and counted; sites came and
    // none readable fail the read.
    leitura::ListaLida<Site> vhosts;
    QJsonObject lido; // the reply's data as read (values of types the reader could not use go back as they were)
};

using Opcoes = QList<std::pair<QString, QString>>; // (value, label)
Opcoes opcoesAllowOverride();
Opcoes opcoesServerTokens();

Site lerSite(const QJsonObject& o);
Config lerConfig(const QJsonObject& dados);

using AoLerEstadoDoWeb =
    std::function<void(bool ok, const servico::Estado& estado, bool pendente, const QString& erro)>;
using AoTestar =
    std::function<void(bool ok, bool sintaxeOk, const QString& saida, const QString& config, const QString& erro)>;

// ---- Reads (allowed in every session) ----

void pedirConfig(const QObject* contexto, AoLer<Config> aoLer);
// The service state and whether stored changes wait for "aplicar".
void pedirEstadoDoWeb(const QObject* contexto, AoLerEstadoDoWeb aoLer);
// The configuration the tool would write, checked; the server is not touched.
void testar(const QObject* contexto, AoTestar aoTestar);

// ---- Changes (stored; in force after aplicar) ----

void salvarSite(const QObject* contexto, const Site& site, AoAlterar aoAlterar);
void removerSite(const QObject* contexto, int id, AoAlterar aoAlterar);
void alternarSite(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar);
void salvarOpcoesGerais(const QObject* contexto, const Config& config, AoAlterar aoAlterar);
void aplicar(const QObject* contexto, AoAlterar aoAlterar);

// A cleaned copy: names and folder trimmed, the folder resolved ("//", "."
// and ".." taken out, no trailing "/"), aliases one blank apart, the comment
// trimmed and cut to 200 characters, an empty allow_override made "All".
Site normalizarSite(const Site& site);
// The "vhost" object salvarSite sends (the normalised site); for a site that
// was read, each key the user did not touch goes back as read
// (servicos::conservarIntocados).
QJsonObject objetoDoSite(const Site& site);
// Whether saving `editado` would send exactly what saving the stored
// `original` untouched would: nothing to send.
bool siteSemMudanca(const Site& original, const Site& editado);
// Whether `sites`, read after a save whose answer never came, hold `salvo`
// as it was sent (normalised): every value the editor sets, on the site of
// its id (a new one: on any).
bool salvoNaLista(const QList<Site>& sites, const Site& salvo);
// The same for the general options.
bool opcoesSemMudanca(const Config& lida, const Config& editada);
// The object salvarOpcoesGerais sends (the sites are not sent); an option
// read with a type the reader could not use goes back as read unless its
// field was edited.
QJsonObject objetoDasOpcoes(const Config& config);

// ---- Rules ----

QString validarNomeDoSite(const QString& texto);
QString validarApelidos(const QString& texto);
// Judges the folder the path names, however it is spelled.
QString validarPastaDoSite(const QString& texto);
QString validarPortaDoSite(const QString& texto);
QString validarComentario(const QString& texto);
QString validarSiteRepetido(const QList<Site>& sites, const Site& site);
// A stored site is changed, switched and removed by its number: one read
// without a number it can be named by cannot be.
QString validarNumeroDoSite(const Site& site);
QString validarNomeDoServidor(const QString& texto);
QString validarEmail(const QString& texto);
QString validarTempoLimite(const QString& texto);

} // namespace zuna::dominio::servidorweb
