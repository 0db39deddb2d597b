// "/opt/zuna/bin/firewall_mangle": the appliance's mangle rules, through the
// shared rule-set engine (ConjuntoDeRegras.h). Rule numbers from 5000; every
// value is a JSON string; "preview" takes the 11-key object; no
// "externa-remover" verb.
//
// Seed: a packet mark for the bandwidth queues (citing an address list), a
// DSCP change, a TTL change, a disabled connection mark and a "mark-routing"
// rule from any source that sends every administrator's connection to
// routing table 1.

#include "simulador/ferramentas/firewall/ConjuntoDeRegras.h"

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "config_aplicada": true,
  "regras": [
    {"id": 1, "name": "VoIP prioritário", "chain": "prerouting", "action": "mark-packet", "protocol": "udp",
     "src_address": "list:telefones", "dst_address": "any", "src_port": "", "dst_port": "5060",
     "in_interface": "em1", "out_interface": "any", "comment": "fila 1 do controle de banda", "enabled": true,
     "log": false, "log_prefix": "", "mark_value": "10", "dscp_value": "", "ttl_value": "", "routing_table": "",
     "packet_size": "", "packet_mark": "", "connection_mark": "", "connection_state": "new", "time_start": "",
     "time_end": "", "days_mask": 0, "_peso": 30},
    {"id": 2, "name": "Marcar DSCP EF", "chain": "postrouting", "action": "change-dscp", "protocol": "any",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "", "in_interface": "any",
     "out_interface": "em0", "comment": "", "enabled": true, "log": false, "log_prefix": "", "mark_value": "",
     "dscp_value": "46", "ttl_value": "", "routing_table": "", "packet_size": "", "packet_mark": "10",
     "connection_mark": "46", "connection_state": "", "time_start": "", "time_end": "", "days_mask": 0, "_peso": 20},
    {"id": 3, "name": "TTL fixo", "chain": "forward", "action": "change-ttl", "protocol": "any",
     "src_address": "10.10.0.0/24", "dst_address": "any", "src_port": "", "dst_port": "", "in_interface": "any",
     "out_interface": "any", "comment": "", "enabled": true, "log": false, "log_prefix": "", "mark_value": "",
     "dscp_value": "", "ttl_value": "64", "routing_table": "", "packet_size": "", "packet_mark": "",
     "connection_mark": "", "connection_state": "", "time_start": "", "time_end": "", "days_mask": 0},
    {"id": 4, "name": "Conexões grandes", "chain": "forward", "action": "mark-connection", "protocol": "tcp",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "", "in_interface": "any",
     "out_interface": "any", "comment": "", "enabled": false, "log": false, "log_prefix": "", "mark_value": "20",
     "dscp_value": "", "ttl_value": "", "routing_table": "", "packet_size": "1024-1500", "packet_mark": "",
     "connection_mark": "", "connection_state": "established", "time_start": "", "time_end": "",
     "days_mask": 0},
    {"id": 5, "name": "Saída pelo link 2", "chain": "prerouting", "action": "mark-routing", "protocol": "any",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "", "in_interface": "any",
     "out_interface": "any", "comment": "balanceamento", "enabled": true, "log": false, "log_prefix": "",
     "mark_value": "", "dscp_value": "", "ttl_value": "", "routing_table": "1", "packet_size": "",
     "packet_mark": "", "connection_mark": "", "connection_state": "", "time_start": "", "time_end": "",
     "days_mask": 0, "no_kernel": true, "_peso": 8}
  ]
})json";

FerramentaDeRegras::Opcoes opcoesDoMangle()
{
    FerramentaDeRegras::Opcoes o;
    for (const char* k :
         {"name", "chain", "action", "protocol", "src_address", "dst_address", "src_port", "dst_port", "in_interface",
          "out_interface", "mark_value", "dscp_value", "ttl_value", "routing_table", "packet_size", "packet_mark",
          "connection_mark", "connection_state", "log", "log_prefix", "time_start", "time_end", "days_mask", "comment",
          "enabled"})
        o.chaves.append(QString::fromLatin1(k));
    o.primeiroNumero = 5000;
    o.prefixoDoComando = QStringLiteral("ipfw -q add");
    return o;
}

class FirewallMangle : public FerramentaDeRegras {
public:
    FirewallMangle()
        : FerramentaDeRegras(QStringLiteral("/opt/zuna/bin/firewall_mangle"), kSemente, opcoesDoMangle())
    {
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(FirewallMangle)

} // namespace zuna::sim
