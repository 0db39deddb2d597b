// "/opt/zuna/bin/firewall_filtros": the appliance's filter rules, through the
// shared rule-set engine (ConjuntoDeRegras.h). Rule numbers from 20000.
//
// Seed: an administration rule for the LAN, public web, a block list, two
// rules that would cut an SSH administrator off (one on, one off), a rule
// sent with the tolerant booleans as the tool writes them ("sim", 1), a
// skip to the NAT rules flagged "no_kernel", and two rules the tool did not
// create (one of the system's set 31, which cannot be removed).

#include "simulador/ferramentas/firewall/ConjuntoDeRegras.h"

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "config_aplicada": true,
  "proximo_id": 9,
  "regras": [
    {"id": 1, "name": "Administração pela LAN", "chain": "input", "action": "allow", "protocol": "tcp",
     "src_address": "192.168.0.0/24", "dst_address": "any", "src_port": "", "dst_port": "22",
     "in_interface": "em0", "out_interface": "any", "comment": "SSH só da rede interna", "tcp_state": "setup",
     "action_target": "", "log": false, "enabled": true, "keep_state": "sim", "log_prefix": "", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": false, "_peso": 40},
    {"id": 2, "name": "Web público", "chain": "input", "action": "allow", "protocol": "tcp",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "80,443",
     "in_interface": "any", "out_interface": "any", "comment": "", "tcp_state": "any",
     "action_target": "", "log": false, "enabled": true, "keep_state": true, "log_prefix": "", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 50, "days_mask": 0, "only_fragments": false, "_peso": 120},
    {"id": 3, "name": "Lista negra", "chain": "input", "action": "deny", "protocol": "ip",
     "src_address": "list:bloqueados", "dst_address": "192.168.0.10", "src_port": "", "dst_port": "80",
     "in_interface": "em0", "out_interface": "any", "comment": "", "tcp_state": "",
     "action_target": "", "log": true, "enabled": true, "keep_state": false, "log_prefix": "NEGRA", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": false, "_peso": 0},
    {"id": 4, "name": "Bloquear SSH de fora", "chain": "input", "action": "deny", "protocol": "tcp",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "22",
     "in_interface": "em1", "out_interface": "any", "comment": "desligada até revisar", "tcp_state": "",
     "action_target": "", "log": false, "enabled": false, "keep_state": false, "log_prefix": "", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": false, "_peso": 0},
    {"id": 5, "name": "Recusar fragmentos", "chain": "input", "action": "reject", "protocol": "udp",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "",
     "in_interface": "any", "out_interface": "any", "comment": "", "tcp_state": "",
     "action_target": "", "log": false, "enabled": true, "keep_state": 0, "log_prefix": "", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": 1, "_peso": 0},
    {"id": 6, "name": "Pular para o NAT", "chain": "forward", "action": "skipto", "protocol": "any",
     "src_address": "10.10.0.0/24", "dst_address": "any", "src_port": "", "dst_port": "",
     "in_interface": "em1", "out_interface": "em0", "comment": "", "tcp_state": "",
     "action_target": "30000", "log": false, "enabled": true, "keep_state": false, "log_prefix": "", "icmp_types": "",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": false,
     "no_kernel": true, "_peso": 15},
    {"id": 7, "name": "Registrar ping", "chain": "input", "action": "log", "protocol": "icmp",
     "src_address": "any", "dst_address": "any", "src_port": "", "dst_port": "",
     "in_interface": "any", "out_interface": "any", "comment": "", "tcp_state": "",
     "action_target": "", "log": true, "enabled": true, "keep_state": false, "log_prefix": "PING", "icmp_types": "8",
     "time_start": "", "time_end": "", "limit_src": 0, "days_mask": 0, "only_fragments": false, "_peso": 7},
    {"id": 8, "name": "Fechar à noite", "chain": "input", "action": "deny", "protocol": "",
     "src_address": "any", "dst_address": "", "src_port": "", "dst_port": "",
     "in_interface": "any", "out_interface": "any", "comment": "fora do expediente", "tcp_state": "",
     "action_target": "", "log": false, "enabled": true, "keep_state": false, "log_prefix": "", "icmp_types": "",
     "time_start": "22:00", "time_end": "06:00", "limit_src": 0, "days_mask": 31, "only_fragments": false,
     "_peso": 0}
  ],
  "externas": [
    {"num": 100, "set": 0, "texto": "00100 allow ip from any to any via lo0"},
    {"num": 65535, "set": 31, "texto": "65535 deny ip from any to any"}
  ]
})json";

FerramentaDeRegras::Opcoes opcoesDosFiltros()
{
    FerramentaDeRegras::Opcoes o;
    o.chaves = {QStringLiteral("name"),          QStringLiteral("chain"),       QStringLiteral("action"),
                QStringLiteral("protocol"),      QStringLiteral("src_address"), QStringLiteral("dst_address"),
                QStringLiteral("src_port"),      QStringLiteral("dst_port"),    QStringLiteral("in_interface"),
                QStringLiteral("out_interface"), QStringLiteral("comment"),     QStringLiteral("tcp_state"),
                QStringLiteral("action_target"), QStringLiteral("log"),         QStringLiteral("enabled"),
                QStringLiteral("keep_state"),    QStringLiteral("log_prefix"),  QStringLiteral("icmp_types"),
                QStringLiteral("time_start"),    QStringLiteral("time_end"),    QStringLiteral("limit_src"),
                QStringLiteral("days_mask"),     QStringLiteral("only_fragments")};
    o.primeiroNumero = 20000;
    o.temExternas = true;
    o.prefixoDoComando = QStringLiteral("ipfw -q add");
    return o;
}

class FirewallFiltros : public FerramentaDeRegras {
public:
    FirewallFiltros()
        : FerramentaDeRegras(QStringLiteral("/opt/zuna/bin/firewall_filtros"), kSemente, opcoesDosFiltros())
    {
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(FirewallFiltros)

} // namespace zuna::sim
