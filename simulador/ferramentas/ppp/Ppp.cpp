// "/opt/zuna/bin/ppp": the PPPoE and L2TP client connections and, for each of
// the two server families, the address pools, access profiles and dial-in
// users. The first word is the group ("pppoe-cliente", "l2tp-cliente",
// "pppoe-servidor", "l2tp-servidor"), the second the verb:
//
//   clients:  listar; salvar - (JSON on standard input: id 0 creates, any
//             other id replaces that record whole); remover, ativar and
//             desativar <id>
//   servers:  pools-ler, pool-salvar '<json>', pool-remover <id>;
//             profiles-ler, profile-salvar '<json>', profile-remover <id>;
//             secrets-ler, secret-salvar - (JSON on standard input; an
//             existing user saved with an empty password keeps the old one),
//             secret-remover <id>
//
// Every group is one verb of the server's table, so the tool checks the level
// itself: the change verbs are refused for a read-only account with the
// server's own text and code ("somente_leitura"). An unknown id is refused
// with "nao_encontrado"; a word that is not a decimal id or a JSON argument
// that is not an object with "argumento".
//
// State (tests replace it with eq.definirEstado("ppp", ...)):
//   "pppoe-cliente": {"clientes": [...], "proximo": n}
//   "l2tp-cliente":  {"clientes": [...], "proximo": n}
//   "pppoe-servidor" / "l2tp-servidor":
//                    {"pools": [...], "profiles": [...], "secrets": [...], "proximo": n}
// A client object is stored as it was saved, plus the link state the tool
// reports: "status" ("running"/"stopped"), "active_iface" and, when present,
// "conectado". A dial-in user's password is kept but never listed.
//
// Switches (top level of the state):
//   "sem_mensagem": true                 changes answer without "mensagem"
//   "respostas": {"<grupo> <verbo>": {}} that verb answers exactly these "dados"

#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"({
  "pppoe-cliente": {"proximo": 5, "clientes": [
    {"id": 1, "name": "provedor-a", "interface": "em0", "username": "cliente@provedor-a",
     "password": "senha-provedor-a", "service_name": "", "mtu": 1492, "mru": 1492,
     "use_peer_dns": true, "add_default_route": true, "auto_reconnect": true,
     "status": "running", "active_iface": "pppoe0", "conectado": true},
    {"id": 2, "name": "provedor-b", "interface": "em1", "username": "loja@provedor-b",
     "password": "senha-provedor-b", "service_name": "fibra", "mtu": 1480, "mru": 1480,
     "use_peer_dns": false, "add_default_route": false, "auto_reconnect": true,
     "status": "running", "active_iface": "", "conectado": false},
    {"id": 3, "name": "reserva", "interface": "em2", "username": "reserva",
     "password": "senha-reserva", "service_name": "", "mtu": 1492, "mru": 1492,
     "use_peer_dns": true, "add_default_route": false, "auto_reconnect": false,
     "status": "stopped", "active_iface": "", "conectado": false},
    {"id": 4, "name": "antigo", "interface": "em3", "username": "antigo",
     "password": "senha-antigo", "service_name": "", "mtu": 1492, "mru": 1492,
     "use_peer_dns": true, "add_default_route": false, "auto_reconnect": true,
     "status": "running", "active_iface": "pppoe3"}
  ]},
  "l2tp-cliente": {"proximo": 3, "clientes": [
    {"id": 1, "name": "matriz", "server": "vpn.matriz.example", "username": "filial",
     "password": "senha-l2tp", "ipsec_secret": "segredo-ipsec", "route_default": false,
     "status": "running", "active_iface": "ppp0"},
    {"id": 2, "name": "fornecedor", "server": "203.0.113.7", "username": "zuna",
     "password": "senha-fornecedor", "ipsec_secret": "", "route_default": false,
     "status": "stopped", "active_iface": ""}
  ]},
  "pppoe-servidor": {"proximo": 6,
    "pools": [
      {"id": 1, "name": "clientes", "range_start": "10.10.0.10", "range_end": "10.10.0.250", "comment": "bairro"},
      {"id": 2, "name": "empresas", "range_start": "10.20.0.10", "range_end": "10.20.0.50", "comment": ""}],
    "profiles": [
      {"id": 3, "name": "residencial", "local_address": "10.10.0.1", "remote_address_pool": "clientes",
       "dns_primary": "1.1.1.1", "dns_secondary": "8.8.8.8", "rate_limit_up": "10M", "rate_limit_down": "50M",
       "session_timeout": 0, "idle_timeout": 600, "comment": ""},
      {"id": 4, "name": "empresarial", "local_address": "10.20.0.1", "remote_address_pool": "empresas",
       "dns_primary": "1.1.1.1", "dns_secondary": "", "rate_limit_up": "", "rate_limit_down": "",
       "session_timeout": 86400, "idle_timeout": 0, "comment": "sem limite"}],
    "secrets": [
      {"id": 5, "username": "ana.silva", "password": "senha-ana", "profile": "residencial",
       "remote_address": "", "caller_id": "", "comment": "", "disabled": false}]
  },
  "l2tp-servidor": {"proximo": 4,
    "pools": [
      {"id": 1, "name": "vpn", "range_start": "172.16.50.10", "range_end": "172.16.50.100", "comment": ""}],
    "profiles": [
      {"id": 2, "name": "remoto", "local_address": "172.16.50.1", "remote_address_pool": "vpn",
       "dns_primary": "172.16.50.1", "dns_secondary": "", "rate_limit_up": "", "rate_limit_down": "",
       "session_timeout": 0, "idle_timeout": 0, "comment": ""}],
    "secrets": [
      {"id": 3, "username": "tecnico", "password": "senha-tecnico", "profile": "remoto",
       "remote_address": "172.16.50.20", "caller_id": "", "comment": "plantão", "disabled": true}]
  }
})";

const QString kProximo = QStringLiteral("proximo");

Resposta argumentoRuim(const QString& texto)
{
    return falha(texto, QStringLiteral("argumento"));
}

Resposta naoEncontrado(int id)
{
    return falha(QStringLiteral("Registro %1 não encontrado.").arg(id), QStringLiteral("nao_encontrado"));
}

Resposta mensagem(const QJsonObject& estado, const QString& texto)
{
    if (estado.value(QLatin1String("sem_mensagem")).toBool())
        return ok();
    return ok({{QStringLiteral("mensagem"), texto}});
}

// The decimal id word after the verb.
bool lerId(const Pedido& p, int* id)
{
    const QString palavra = p.argumento(1);
    bool ok = false;
    *id = palavra.toInt(&ok, 10);
    return ok && !palavra.isEmpty() && palavra.at(0).isDigit();
}

// The JSON object of a save: the standard input when the line ended in "-",
// else the word after the verb.
bool lerObjeto(const Pedido& p, QJsonObject* objeto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(p.comEntrada ? p.entrada : p.argumento(1).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *objeto = doc.object();
    return true;
}

int indiceDoId(const QJsonArray& lista, int id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).toObject().value(QLatin1String("id")).toInteger(-1) == id)
            return i;
    return -1;
}

struct SubVerbo {
    bool altera = false;
    // Works on the group's own object of the state.
    std::function<Resposta(const Pedido&, QJsonObject& grupo, const QJsonObject& estado)> fazer;
};

using Tabela = QMap<QString, SubVerbo>;

// Saves `novo` into the list `chave`: id 0 appends with the next id, any
// other id replaces that record whole. `manter` adjusts the stored object
// from the old one (null for a new record).
Resposta salvarNaLista(QJsonObject& grupo, const QString& chave, QJsonObject novo,
                       const std::function<void(QJsonObject& novo, const QJsonObject* antigo)>& manter)
{
    QJsonArray lista = grupo.value(chave).toArray();
    const QJsonValue valorDoId = novo.value(QLatin1String("id"));
    if (!valorDoId.isDouble())
        return argumentoRuim(QStringLiteral("Falta o id."));
    const int id = valorDoId.toInt(-1);
    if (id == 0) {
        const int proximo = qMax(1, grupo.value(kProximo).toInt(1));
        novo.insert(QStringLiteral("id"), proximo);
        grupo.insert(kProximo, proximo + 1);
        manter(novo, nullptr);
        lista.append(novo);
    } else {
        const int i = indiceDoId(lista, id);
        if (i < 0)
            return naoEncontrado(id);
        const QJsonObject antigo = lista.at(i).toObject();
        manter(novo, &antigo);
        lista.replace(i, novo);
    }
    grupo.insert(chave, lista);
    return ok();
}

Resposta removerDaLista(const Pedido& p, QJsonObject& grupo, const QString& chave)
{
    int id = 0;
    if (!lerId(p, &id))
        return argumentoRuim(QStringLiteral("Id inválido."));
    QJsonArray lista = grupo.value(chave).toArray();
    const int i = indiceDoId(lista, id);
    if (i < 0)
        return naoEncontrado(id);
    lista.removeAt(i);
    grupo.insert(chave, lista);
    return ok();
}

Tabela tabelaDeCliente(bool pppoe)
{
    Tabela t;
    t.insert(QStringLiteral("listar"),
             {false, [](const Pedido&, QJsonObject& g, const QJsonObject&) {
                  return ok({{QStringLiteral("clientes"), g.value(QLatin1String("clientes"))}});
              }});
    t.insert(QStringLiteral("salvar"),
             {true, [](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                  QJsonObject novo;
                  if (!p.comEntrada || !lerObjeto(p, &novo))
                      return argumentoRuim(QStringLiteral("Esperava o JSON na entrada."));
                  const Resposta r =
                      salvarNaLista(g, QStringLiteral("clientes"), novo, [](QJsonObject& n, const QJsonObject* antigo) {
                          // The link state belongs to the appliance.
                          for (const char* c : {"status", "active_iface", "conectado"}) {
                              n.remove(QLatin1String(c));
                              if (antigo && antigo->contains(QLatin1String(c)))
                                  n.insert(QLatin1String(c), antigo->value(QLatin1String(c)));
                          }
                          if (!antigo) {
                              n.insert(QStringLiteral("status"), QStringLiteral("stopped"));
                              n.insert(QStringLiteral("active_iface"), QString());
                          }
                      });
                  return r.status != 0 ? r : mensagem(e, QStringLiteral("Conexão salva."));
              }});
    t.insert(QStringLiteral("remover"), {true, [](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                                             const Resposta r = removerDaLista(p, g, QStringLiteral("clientes"));
                                             return r.status != 0 ? r
                                                                  : mensagem(e, QStringLiteral("Conexão removida."));
                                         }});
    for (const bool ativar : {true, false}) {
        t.insert(
            ativar ? QStringLiteral("ativar") : QStringLiteral("desativar"),
            {true, [ativar, pppoe](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                 int id = 0;
                 if (!lerId(p, &id))
                     return argumentoRuim(QStringLiteral("Id inválido."));
                 QJsonArray lista = g.value(QLatin1String("clientes")).toArray();
                 const int i = indiceDoId(lista, id);
                 if (i < 0)
                     return naoEncontrado(id);
                 QJsonObject c = lista.at(i).toObject();
                 c.insert(QStringLiteral("status"), ativar ? QStringLiteral("running") : QStringLiteral("stopped"));
                 c.insert(QStringLiteral("active_iface"),
                          ativar ? QStringLiteral("%1%2").arg(pppoe ? QStringLiteral("pppoe") : QStringLiteral("ppp"),
                                                              QString::number(id))
                                 : QString());
                 if (pppoe)
                     c.insert(QStringLiteral("conectado"), ativar);
                 lista.replace(i, c);
                 g.insert(QStringLiteral("clientes"), lista);
                 return mensagem(e,
                                 ativar ? QStringLiteral("Conexão ativada.") : QStringLiteral("Conexão desativada."));
             }});
    }
    return t;
}

void objetosDoServidor(Tabela& t, const QString& lerVerbo, const QString& prefixo, const QString& chave,
                       bool comEntrada, const QString& salvo, const QString& removido)
{
    t.insert(lerVerbo, {false, [chave, comEntrada](const Pedido&, QJsonObject& g, const QJsonObject&) {
                            QJsonArray lista = g.value(chave).toArray();
                            if (comEntrada) {
                                // Passwords are kept, never listed.
                                for (int i = 0; i < lista.size(); ++i) {
                                    QJsonObject o = lista.at(i).toObject();
                                    o.remove(QStringLiteral("password"));
                                    lista.replace(i, o);
                                }
                            }
                            return ok({{chave, lista}});
                        }});
    t.insert(prefixo + QStringLiteral("-salvar"),
             {true, [chave, comEntrada, salvo](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                  QJsonObject novo;
                  if (p.comEntrada != comEntrada || !lerObjeto(p, &novo))
                      return argumentoRuim(comEntrada ? QStringLiteral("Esperava o JSON na entrada.")
                                                      : QStringLiteral("Argumento inválido: esperava um objeto JSON."));
                  const Resposta r =
                      salvarNaLista(g, chave, novo, [comEntrada](QJsonObject& n, const QJsonObject* antigo) {
                          // An existing user saved with an empty password keeps the old one.
                          if (comEntrada && antigo && n.value(QLatin1String("password")).toString().isEmpty())
                              n.insert(QStringLiteral("password"), antigo->value(QLatin1String("password")));
                      });
                  return r.status != 0 ? r : mensagem(e, salvo);
              }});
    t.insert(prefixo + QStringLiteral("-remover"),
             {true, [chave, removido](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                  const Resposta r = removerDaLista(p, g, chave);
                  return r.status != 0 ? r : mensagem(e, removido);
              }});
}

Tabela tabelaDeServidor()
{
    Tabela t;
    objetosDoServidor(t, QStringLiteral("pools-ler"), QStringLiteral("pool"), QStringLiteral("pools"), false,
                      QStringLiteral("Faixa salva."), QStringLiteral("Faixa removida."));
    objetosDoServidor(t, QStringLiteral("profiles-ler"), QStringLiteral("profile"), QStringLiteral("profiles"), false,
                      QStringLiteral("Perfil salvo."), QStringLiteral("Perfil removido."));
    objetosDoServidor(t, QStringLiteral("secrets-ler"), QStringLiteral("secret"), QStringLiteral("secrets"), true,
                      QStringLiteral("Usuário salvo."), QStringLiteral("Usuário removido."));
    return t;
}

class FerramentaPpp : public Ferramenta {
public:
    FerramentaPpp() : Ferramenta(QStringLiteral("/opt/zuna/bin/ppp"), kSemente)
    {
        grupo(QStringLiteral("pppoe-cliente"), tabelaDeCliente(true));
        grupo(QStringLiteral("l2tp-cliente"), tabelaDeCliente(false));
        grupo(QStringLiteral("pppoe-servidor"), tabelaDeServidor());
        grupo(QStringLiteral("l2tp-servidor"), tabelaDeServidor());
    }

private:
    void grupo(const QString& nome, Tabela tabela)
    {
        verboDeLeitura(nome, [nome, tabela](const Pedido& p, QJsonObject& estado) {
            const QString verbo = p.argumento(0);
            const auto it = tabela.constFind(verbo);
            if (it == tabela.cend())
                return falha(verbo.isEmpty() ? QStringLiteral("Nenhum verbo informado.")
                                             : QStringLiteral("Verbo desconhecido: %1").arg(verbo),
                             QStringLiteral("verbo_desconhecido"));
            if (it->altera && p.nivel != QLatin1String("total"))
                return falha(QStringLiteral("Esta conta só tem acesso de leitura; a alteração foi recusada."),
                             QStringLiteral("somente_leitura"));
            const QJsonValue fixa =
                estado.value(QLatin1String("respostas")).toObject().value(QStringLiteral("%1 %2").arg(nome, verbo));
            if (fixa.isObject())
                return ok(fixa.toObject());
            QJsonObject g = estado.value(nome).toObject();
            const Resposta r = it->fazer(p, g, estado);
            if (r.status == 0)
                estado.insert(nome, g);
            return r;
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(FerramentaPpp)
} // namespace zuna::sim
