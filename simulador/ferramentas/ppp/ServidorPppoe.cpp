// What only the "pppoe-servidor" group has: its servers (one per network card,
// the card being the key) and the sessions connected to them.
//
//   config-ler                      {"servers": [...]}, each as it was saved
//   config-salvar '<json>'          keyed by "interface" (any letter case): replaces
//                                   that card's server, or adds one
//   config-remover <placa>          the configuration, its files and its sessions go
//   config-ativar / config-desativar <placa>
//                                   "enabled"; switching off drops the card's sessions
//   aplicar <placa>                 writes the card's files again from the configuration
//   limpar <placa>                  deletes the card's files (the configuration stays);
//                                   the card's sessions drop
//   ativos <placa>                  {"sessions": [...]} of that card
//   desconectar <placa> <link>      drops one session of that card
// Cards are compared trimmed and in any letter case. A card without a server
// is refused ("nao_encontrado"), as is an unknown link.
//
// Group state: "servers": [...], "arquivos": [cards whose files are on disk],
// "sessions": {"<placa>": [...]}.
// Switches (top level of the state):
//   "sessoes_sem_link": true     sessions are listed without "link"
//   "sessoes_sem_uptime": true   sessions are listed without "uptime"
//   "servidor_sem_placa": true   config-ler adds an entry without "interface"
//   "sessoes_indisponiveis": true  ativos is refused ("indisponivel")

#include "simulador/ferramentas/network/ModeloDeRede.h"
#include "simulador/ferramentas/ppp/ApoioPpp.h"

namespace zuna::sim::ppp {
namespace {

constexpr const char* kSementeDoServidor = R"({
  "servers": [
    {"interface": "em1", "enabled": true, "service_name": "zuna", "ac_name": "zuna-ac",
     "default_profile": "residencial", "max_sessions": 200, "mtu": 1480, "mru": 1480, "mrru": 0,
     "auth_pap": false, "auth_chap": true, "auth_mschap": true, "keepalive": 30,
     "dns_primary": "1.1.1.1", "dns_secondary": "8.8.8.8", "one_session_per_user": true,
     "proxy_arp": false, "tcp_mss_fix": true, "console_port": 0},
    {"interface": "em3", "enabled": false, "service_name": "", "ac_name": "",
     "default_profile": "", "max_sessions": 50, "mtu": 1492, "mru": 1492, "mrru": 1600,
     "auth_pap": false, "auth_chap": true, "auth_mschap": false, "keepalive": 10,
     "dns_primary": "", "dns_secondary": "", "one_session_per_user": false,
     "proxy_arp": true, "tcp_mss_fix": false, "console_port": 5005}],
  "arquivos": ["em1", "em3"],
  "sessions": {
    "em1": [
      {"ip": "10.10.0.11", "usuario": "ana.silva", "bundle": "B-1", "from": "00:1a:2b:3c:4d:5e",
       "mac": "00:1a:2b:3c:4d:5e", "interface": "ng0", "link": "L-1", "uptime": 5400},
      {"ip": "10.10.0.12", "usuario": "bruno", "bundle": "B-2", "from": "00:1a:2b:3c:4d:60",
       "mac": "00:1a:2b:3c:4d:60", "interface": "ng1", "link": "L-2", "uptime": 42}],
    "em3": []}
})";

const QString kServidores = QStringLiteral("servers");
const QString kArquivos = QStringLiteral("arquivos");
const QString kSessoes = QStringLiteral("sessions");

int indiceDaPlaca(const QJsonArray& servidores, const QString& placa)
{
    for (int i = 0; i < servidores.size(); ++i) {
        const QString p = servidores.at(i).toObject().value(QLatin1String("interface")).toString().trimmed();
        if (!placa.isEmpty() && p.compare(placa.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Resposta placaDesconhecida(const QString& placa)
{
    return falha(QStringLiteral("Não há servidor PPPoE na placa \"%1\".").arg(placa), QStringLiteral("nao_encontrado"));
}

// The stored card name of the server for the card word, or empty.
QString placaDoServidor(const QJsonObject& grupo, const QString& palavra)
{
    const QJsonArray servidores = grupo.value(kServidores).toArray();
    const int i = indiceDaPlaca(servidores, palavra);
    return i < 0 ? QString() : servidores.at(i).toObject().value(QLatin1String("interface")).toString();
}

void derrubarSessoes(QJsonObject& grupo, const QString& placa)
{
    QJsonObject sessoes = grupo.value(kSessoes).toObject();
    if (sessoes.contains(placa)) {
        sessoes.insert(placa, QJsonArray());
        grupo.insert(kSessoes, sessoes);
    }
}

void marcarArquivos(QJsonObject& grupo, const QString& placa, bool existem)
{
    QJsonArray arquivos = grupo.value(kArquivos).toArray();
    for (int i = arquivos.size() - 1; i >= 0; --i)
        if (arquivos.at(i).toString() == placa)
            arquivos.removeAt(i);
    if (existem)
        arquivos.append(placa);
    grupo.insert(kArquivos, arquivos);
}

// A verb on one existing card: `fazer` gets the stored card name.
SubVerbo naPlaca(
    bool altera,
    std::function<Resposta(QJsonObject& grupo, const QString& placa, const Pedido& p, const QJsonObject& estado)> fazer)
{
    return {altera, [fazer](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                const QString placa = placaDoServidor(g, p.argumento(1));
                if (placa.isEmpty())
                    return placaDesconhecida(p.argumento(1));
                return fazer(g, placa, p, e);
            }};
}

} // namespace

void acrescentarServidorPppoe(Tabela& t)
{
    t.insert(QStringLiteral("config-ler"),
             {false, [](const Pedido&, QJsonObject& g, const QJsonObject& e) {
                  QJsonArray servidores = g.value(kServidores).toArray();
                  if (e.value(QLatin1String("servidor_sem_placa")).toBool())
                      servidores.append(QJsonObject{{QStringLiteral("service_name"), QStringLiteral("orfao")},
                                                    {QStringLiteral("enabled"), true}});
                  return ok({{kServidores, servidores}});
              }});
    t.insert(QStringLiteral("config-salvar"),
             {true, [](const Pedido& p, QJsonObject& g, const QJsonObject& e) {
                  QJsonObject novo;
                  if (p.comEntrada || !lerObjeto(p, &novo))
                      return argumentoRuim(QStringLiteral("Argumento inválido: esperava um objeto JSON."));
                  const QString placa = novo.value(QLatin1String("interface")).toString().trimmed();
                  if (placa.isEmpty())
                      return argumentoRuim(QStringLiteral("Informe a placa do servidor."));
                  if (!placaExiste(p, placa))
                      return rede::placaDesconhecida(placa);
                  QJsonArray servidores = g.value(kServidores).toArray();
                  const int i = indiceDaPlaca(servidores, placa);
                  if (i < 0) {
                      servidores.append(novo);
                  } else {
                      const QString antiga = servidores.at(i).toObject().value(QLatin1String("interface")).toString();
                      if (antiga != placa) {
                          derrubarSessoes(g, antiga);
                          marcarArquivos(g, antiga, false);
                      }
                      servidores.replace(i, novo);
                  }
                  g.insert(kServidores, servidores);
                  return mensagem(e, QStringLiteral("Servidor salvo."));
              }});
    t.insert(QStringLiteral("config-remover"),
             naPlaca(true, [](QJsonObject& g, const QString& placa, const Pedido&, const QJsonObject& e) {
                 QJsonArray servidores = g.value(kServidores).toArray();
                 servidores.removeAt(indiceDaPlaca(servidores, placa));
                 g.insert(kServidores, servidores);
                 QJsonObject sessoes = g.value(kSessoes).toObject();
                 sessoes.remove(placa);
                 g.insert(kSessoes, sessoes);
                 marcarArquivos(g, placa, false);
                 return mensagem(e, QStringLiteral("Servidor removido."));
             }));
    for (const bool ligar : {true, false}) {
        t.insert(ligar ? QStringLiteral("config-ativar") : QStringLiteral("config-desativar"),
                 naPlaca(true, [ligar](QJsonObject& g, const QString& placa, const Pedido&, const QJsonObject& e) {
                     QJsonArray servidores = g.value(kServidores).toArray();
                     const int i = indiceDaPlaca(servidores, placa);
                     QJsonObject s = servidores.at(i).toObject();
                     s.insert(QStringLiteral("enabled"), ligar);
                     servidores.replace(i, s);
                     g.insert(kServidores, servidores);
                     if (!ligar)
                         derrubarSessoes(g, placa);
                     return mensagem(
                         e, ligar ? QStringLiteral("Servidor ligado.") : QStringLiteral("Servidor desligado."));
                 }));
    }
    t.insert(QStringLiteral("aplicar"),
             naPlaca(true, [](QJsonObject& g, const QString& placa, const Pedido&, const QJsonObject& e) {
                 marcarArquivos(g, placa, true);
                 return mensagem(e, QStringLiteral("Servidor aplicado."));
             }));
    t.insert(QStringLiteral("limpar"),
             naPlaca(true, [](QJsonObject& g, const QString& placa, const Pedido&, const QJsonObject& e) {
                 marcarArquivos(g, placa, false);
                 derrubarSessoes(g, placa);
                 return mensagem(e, QStringLiteral("Arquivos do servidor removidos."));
             }));
    t.insert(QStringLiteral("ativos"),
             naPlaca(false, [](QJsonObject& g, const QString& placa, const Pedido&, const QJsonObject& e) {
                 if (e.value(QLatin1String("sessoes_indisponiveis")).toBool())
                     return falha(QStringLiteral("Não consegui falar com o serviço PPPoE."),
                                  QStringLiteral("indisponivel"));
                 QJsonArray sessoes = g.value(kSessoes).toObject().value(placa).toArray();
                 const bool semLink = e.value(QLatin1String("sessoes_sem_link")).toBool();
                 const bool semUptime = e.value(QLatin1String("sessoes_sem_uptime")).toBool();
                 for (int i = 0; i < sessoes.size(); ++i) {
                     QJsonObject s = sessoes.at(i).toObject();
                     if (semLink)
                         s.remove(QStringLiteral("link"));
                     if (semUptime)
                         s.remove(QStringLiteral("uptime"));
                     sessoes.replace(i, s);
                 }
                 return ok({{kSessoes, sessoes}});
             }));
    t.insert(QStringLiteral("desconectar"),
             naPlaca(true, [](QJsonObject& g, const QString& placa, const Pedido& p, const QJsonObject& e) {
                 const QString link = p.argumento(2);
                 QJsonObject todas = g.value(kSessoes).toObject();
                 QJsonArray sessoes = todas.value(placa).toArray();
                 for (int i = 0; i < sessoes.size(); ++i) {
                     if (!link.isEmpty() && sessoes.at(i).toObject().value(QLatin1String("link")).toString() == link) {
                         sessoes.removeAt(i);
                         todas.insert(placa, sessoes);
                         g.insert(kSessoes, todas);
                         return mensagem(e, QStringLiteral("Sessão derrubada."));
                     }
                 }
                 return falha(QStringLiteral("Nenhuma sessão com o link \"%1\" na placa %2.").arg(link, placa),
                              QStringLiteral("nao_encontrado"));
             }));
}

void sementeDoServidorPppoe(QJsonObject& grupo)
{
    const QJsonObject semente = objetoDoTexto(kSementeDoServidor);
    for (auto it = semente.begin(); it != semente.end(); ++it)
        grupo.insert(it.key(), it.value());
}

} // namespace zuna::sim::ppp
