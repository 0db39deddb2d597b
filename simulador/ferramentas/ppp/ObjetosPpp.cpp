// The address pools, access profiles and dial-in users of both server groups:
//   pools-ler, pool-salvar '<json>', pool-remover <id>;
//   profiles-ler, profile-salvar '<json>', profile-remover <id>;
//   secrets-ler, secret-salvar - (JSON on standard input; an existing user
//   saved with an empty password keeps the old one), secret-remover <id>.
// A dial-in user's password is kept but never listed.

#include "simulador/ferramentas/ppp/ApoioPpp.h"

namespace zuna::sim::ppp {
namespace {

// PPPoE: the pool "clientes" is used by two profiles; "residencial" is used by
// three users; "legado" names a pool that is gone and "corp" one that exists
// only in another letter case ("Corporativo"); "diego.lima" is blocked and
// "eva.rocha" names a profile that is gone.
constexpr const char* kSementePppoe = R"({"proximo": 20,
    "pools": [
      {"id": 1, "name": "clientes", "range_start": "10.10.0.10", "range_end": "10.10.0.250", "comment": "bairro"},
      {"id": 2, "name": "empresas", "range_start": "10.20.0.10", "range_end": "10.20.0.50", "comment": ""},
      {"id": 3, "name": "Corporativo", "range_start": "10.30.0.10", "range_end": "10.30.0.99", "comment": "   "}],
    "profiles": [
      {"id": 4, "name": "residencial", "local_address": "10.10.0.1", "remote_address_pool": "clientes",
       "dns_primary": "1.1.1.1", "dns_secondary": "8.8.8.8", "rate_limit_up": "10M", "rate_limit_down": "50M",
       "session_timeout": 0, "idle_timeout": 600, "comment": ""},
      {"id": 5, "name": "premium", "local_address": "10.10.0.1", "remote_address_pool": "clientes",
       "dns_primary": "1.1.1.1", "dns_secondary": "", "rate_limit_up": "50M", "rate_limit_down": "300M",
       "session_timeout": 0, "idle_timeout": 0, "comment": "plano de fibra"},
      {"id": 6, "name": "empresarial", "local_address": "10.20.0.1", "remote_address_pool": "empresas",
       "dns_primary": "1.1.1.1", "dns_secondary": "", "rate_limit_up": "", "rate_limit_down": "",
       "session_timeout": 86400, "idle_timeout": 0, "comment": "sem limite"},
      {"id": 7, "name": "legado", "local_address": "", "remote_address_pool": "antiga",
       "dns_primary": "", "dns_secondary": "", "rate_limit_up": "2M", "rate_limit_down": "",
       "session_timeout": 3600, "idle_timeout": 0, "comment": ""},
      {"id": 8, "name": "corp", "local_address": "10.30.0.1", "remote_address_pool": "corporativo",
       "dns_primary": "", "dns_secondary": "9.9.9.9", "rate_limit_up": "", "rate_limit_down": "",
       "session_timeout": 0, "idle_timeout": 0, "comment": ""}],
    "secrets": [
      {"id": 9, "username": "ana.silva", "password": "senha-ana", "profile": "residencial",
       "remote_address": "", "caller_id": "", "comment": "", "disabled": false},
      {"id": 10, "username": "bruno.costa", "password": "senha-bruno", "profile": "residencial",
       "remote_address": "10.10.0.20", "caller_id": "", "comment": "apartamento 12", "disabled": false},
      {"id": 11, "username": "carla.dias", "password": "senha-carla", "profile": "residencial",
       "remote_address": "", "caller_id": "00:1b:21:3a:4f:10", "comment": "", "disabled": false},
      {"id": 12, "username": "diego.lima", "password": "senha-diego", "profile": "empresarial",
       "remote_address": "", "caller_id": "", "comment": "inadimplente", "disabled": true},
      {"id": 13, "username": "eva.rocha", "password": "senha-eva", "profile": "promocao",
       "remote_address": "", "caller_id": "", "comment": "", "disabled": false}]
})";

constexpr const char* kSementeL2tp = R"({"proximo": 4,
    "pools": [
      {"id": 1, "name": "vpn", "range_start": "172.16.50.10", "range_end": "172.16.50.100", "comment": ""}],
    "profiles": [
      {"id": 2, "name": "remoto", "local_address": "172.16.50.1", "remote_address_pool": "vpn",
       "dns_primary": "172.16.50.1", "dns_secondary": "", "rate_limit_up": "", "rate_limit_down": "",
       "session_timeout": 0, "idle_timeout": 0, "comment": ""}],
    "secrets": [
      {"id": 3, "username": "tecnico", "password": "senha-tecnico", "profile": "remoto",
       "remote_address": "172.16.50.20", "caller_id": "", "comment": "plantão", "disabled": true}]
})";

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

} // namespace

void acrescentarObjetos(Tabela& t)
{
    objetosDoServidor(t, QStringLiteral("pools-ler"), QStringLiteral("pool"), QStringLiteral("pools"), false,
                      QStringLiteral("Faixa salva."), QStringLiteral("Faixa removida."));
    objetosDoServidor(t, QStringLiteral("profiles-ler"), QStringLiteral("profile"), QStringLiteral("profiles"), false,
                      QStringLiteral("Perfil salvo."), QStringLiteral("Perfil removido."));
    objetosDoServidor(t, QStringLiteral("secrets-ler"), QStringLiteral("secret"), QStringLiteral("secrets"), true,
                      QStringLiteral("Usuário salvo."), QStringLiteral("Usuário removido."));
}

QJsonObject sementeDeObjetos(bool pppoe)
{
    return objetoDoTexto(pppoe ? kSementePppoe : kSementeL2tp);
}

} // namespace zuna::sim::ppp
