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
// The server groups' verbs and seed live in ObjetosPpp.cpp, ServidorPppoe.cpp
// and ServidorL2tp.cpp (see ApoioPpp.h).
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
//   "recusas": {"<grupo> <verbo>": "texto"} that verb fails with this error

#include "simulador/ferramentas/ppp/ApoioPpp.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zuna::sim {
namespace {

using namespace zuna::sim::ppp;

// PPPoE clients: the default route, connected ("provedor-a"); running but
// still dialling ("provedor-b"); stopped while the appliance still reports an
// interface ("reserva"); running without a "conectado" key ("antigo").
constexpr const char* kSementeDeClientes = R"({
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
     "status": "stopped", "active_iface": "pppoe2", "conectado": false},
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
  ]}
})";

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

Tabela tabelaDeServidor(bool pppoe)
{
    Tabela t;
    acrescentarObjetos(t);
    if (pppoe)
        acrescentarServidorPppoe(t);
    else
        acrescentarServidorL2tp(t);
    return t;
}

// The whole seed: the client groups here, each server group from its files.
const QByteArray& sementeDoPpp()
{
    static const QByteArray texto = [] {
        QJsonObject raiz = objetoDoTexto(kSementeDeClientes);
        QJsonObject pppoe = sementeDeObjetos(true);
        sementeDoServidorPppoe(pppoe);
        raiz.insert(QStringLiteral("pppoe-servidor"), pppoe);
        QJsonObject l2tp = sementeDeObjetos(false);
        sementeDoServidorL2tp(l2tp);
        raiz.insert(QStringLiteral("l2tp-servidor"), l2tp);
        return QJsonDocument(raiz).toJson(QJsonDocument::Compact);
    }();
    return texto;
}

class FerramentaPpp : public Ferramenta {
public:
    FerramentaPpp() : Ferramenta(QStringLiteral("/opt/zuna/bin/ppp"), sementeDoPpp().constData())
    {
        grupo(QStringLiteral("pppoe-cliente"), tabelaDeCliente(true));
        grupo(QStringLiteral("l2tp-cliente"), tabelaDeCliente(false));
        grupo(QStringLiteral("pppoe-servidor"), tabelaDeServidor(true));
        grupo(QStringLiteral("l2tp-servidor"), tabelaDeServidor(false));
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
            const QJsonValue recusa =
                estado.value(QLatin1String("recusas")).toObject().value(QStringLiteral("%1 %2").arg(nome, verbo));
            if (recusa.isString())
                return falha(recusa.toString(), QStringLiteral("falha"));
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
