// "/opt/zuna/bin/firewall_nat": the appliance's NAT rules, through the shared
// rule-set engine (ConjuntoDeRegras.h). Rule numbers from 30000; a rule may
// take a block of numbers ("rule_id_fim"). No "externa-remover" verb.
//
// Seed: internet sharing (masquerade) citing an address list, two port
// forwards (one a block of three numbers), a disabled netmap, and a redirect
// of SSH on the appliance's own address that diverts an administrator who
// connects on port 22.

#include "simulador/ferramentas/firewall/ConjuntoDeRegras.h"

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "config_aplicada": true,
  "regras": [
    {"id": 1, "name": "Internet da LAN", "chain": "srcnat", "action": "masquerade", "protocol": "any",
     "src_address": "list:rede_interna", "dst_address": "any", "dst_port": "", "to_address": "", "to_port": "",
     "out_interface": "em0", "comment": "compartilha a internet", "log": false, "enabled": true, "log_prefix": "",
     "tcp_state": "", "time_start": "", "time_end": "", "days_mask": 0, "only_fragments": false, "_peso": 90},
    {"id": 2, "name": "Câmeras", "chain": "dstnat", "action": "dst-nat", "protocol": "tcp",
     "src_address": "any", "dst_address": "200.10.20.30", "dst_port": "8000-8002", "to_address": "10.10.0.50",
     "to_port": "", "out_interface": "any", "comment": "", "log": false, "enabled": true, "log_prefix": "",
     "tcp_state": "", "time_start": "", "time_end": "", "days_mask": 0, "only_fragments": false,
     "_bloco": 3, "_peso": 12},
    {"id": 3, "name": "Servidor web interno", "chain": "dstnat", "action": "dst-nat", "protocol": "tcp",
     "src_address": "any", "dst_address": "200.10.20.30", "dst_port": "443", "to_address": "10.10.0.20",
     "to_port": "8443", "out_interface": "any", "comment": "", "log": true, "enabled": true, "log_prefix": "WEB",
     "tcp_state": "", "time_start": "", "time_end": "", "days_mask": 0, "only_fragments": "sim", "_peso": 0},
    {"id": 4, "name": "Filial", "chain": "srcnat", "action": "netmap", "protocol": "any",
     "src_address": "10.20.0.0/24", "dst_address": "any", "dst_port": "", "to_address": "172.16.20.0/24",
     "to_port": "", "out_interface": "em1", "comment": "", "log": false, "enabled": false, "log_prefix": "",
     "tcp_state": "", "time_start": "", "time_end": "", "days_mask": 0, "only_fragments": false},
    {"id": 5, "name": "Desviar SSH", "chain": "dstnat", "action": "redirect", "protocol": "tcp",
     "src_address": "any", "dst_address": "any", "dst_port": "22", "to_address": "", "to_port": "2222",
     "out_interface": "any", "comment": "honeypot", "log": false, "enabled": true, "log_prefix": "",
     "tcp_state": "", "time_start": "", "time_end": "", "days_mask": 0, "only_fragments": false,
     "no_kernel": true, "_peso": 4}
  ]
})json";

FerramentaDeRegras::Opcoes opcoesDoNat()
{
    FerramentaDeRegras::Opcoes o;
    o.chaves = {QStringLiteral("name"),       QStringLiteral("chain"),         QStringLiteral("action"),
                QStringLiteral("protocol"),   QStringLiteral("src_address"),   QStringLiteral("dst_address"),
                QStringLiteral("dst_port"),   QStringLiteral("to_address"),    QStringLiteral("to_port"),
                QStringLiteral("out_interface"), QStringLiteral("comment"),    QStringLiteral("log"),
                QStringLiteral("enabled"),    QStringLiteral("log_prefix"),    QStringLiteral("tcp_state"),
                QStringLiteral("time_start"), QStringLiteral("time_end"),      QStringLiteral("days_mask"),
                QStringLiteral("only_fragments")};
    o.primeiroNumero = 30000;
    o.prefixoDoComando = QStringLiteral("ipfw -q nat");
    return o;
}

class FirewallNat : public FerramentaDeRegras {
public:
    FirewallNat() : FerramentaDeRegras(QStringLiteral("/opt/zuna/bin/firewall_nat"), kSemente, opcoesDoNat()) {}
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(FirewallNat)

} // namespace zuna::sim
