#include "app/FabricaDeTelas.h"

#include "assistant/TelaZunaIa.h"
#include "databases/TelaBancos.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "links/TelaBanda.h"
#include "links/TelaFailOver.h"
#include "links/TelaWatchDog.h"
#include "firewall/TelaFirewall.h"
#include "monitoring/TelaLogs.h"
#include "monitoring/TelaPainel.h"
#include "monitoring/TelaRecursos.h"
#include "network/TelaInterfaces.h"
#include "network/TelaIp.h"
#include "network/TelaPontes.h"
#include "network/TelaRotas.h"
#include "ppp/TelaPpp.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/TelaEmConstrucao.h"
#include "storage/TelaDiscos.h"
#include "system/TelaConfiguracoes.h"
#include "system/TelaEnergia.h"
#include "system/TelaAtualizacoes.h"
#include "system/TelaHora.h"
#include "system/TelaUsuarios.h"
#include "system/TelaSenha.h"
#include "tools/TelaDescoberta.h"
#include "tools/TelaFerramenta.h"
#include "tools/TelaIpScan.h"
#include "tools/TelaZunaTraf.h"
#include "virtualization/TelaVirtualizacao.h"

namespace zuna {

// Each feature adds its screen here: one comparison of the whole id and the
// constructor call. "ping", "traceroute", "whois" and "scanner" each build
// their own tool screen, "reiniciar" and "desligar" their own power screen.
Tela* criarTela(const EntradaDoMenu& e, QWidget* pai)
{
    if (!e.encontrado)
        return nullptr;
    const QString& id = e.id;

    // Monitoring: "painel", "recursos", "logs".
    // System administration: "hora", "senha", "usuarios", "atualizacao", "reiniciar", "desligar", "configuracoes".
    // Network: "interfaces", "bridge", "ip-config", "rotas". Firewall: "firewall".
    // DHCP and DNS: "dhcp", "dns". Links and bandwidth: "failover", "banda", "watchdog". PPP: "ppp".
    // Storage: "discos". Services: "samba", "ftp", "webserver". Databases: "sgdb".
    // Virtual machines: "virtualizacao". Tools: "ping", "traceroute", "whois", "scanner", "ipscan", "zunatraf",
    // "busca". Assistant: "ia".

    if (id == QLatin1String("painel"))
        return new TelaPainel(pai);
    if (id == QLatin1String("recursos"))
        return new TelaRecursos(pai);
    if (id == QLatin1String("logs"))
        return new TelaLogs(pai);

    // System administration.
    if (id == QLatin1String("configuracoes"))
        return new TelaConfiguracoes(pai);
    if (id == QLatin1String("reiniciar"))
        return new TelaEnergia(dominio::energia::Acao::Reiniciar, pai);
    if (id == QLatin1String("desligar"))
        return new TelaEnergia(dominio::energia::Acao::Desligar, pai);
    if (id == QLatin1String("atualizacao"))
        return new TelaAtualizacoes(pai);
    if (id == QLatin1String("hora"))
        return new TelaHora(pai);
    if (id == QLatin1String("usuarios"))
        return new TelaUsuarios(pai);
    if (id == QLatin1String("senha"))
        return new TelaSenha(pai);

    // Network.
    if (id == QLatin1String("interfaces"))
        return new TelaInterfaces(pai);
    if (id == QLatin1String("rotas"))
        return new TelaRotas(pai);
    if (id == QLatin1String("ip-config"))
        return new TelaIp(pai);
    if (id == QLatin1String("bridge"))
        return new TelaPontes(pai);

    // Firewall.
    if (id == QLatin1String("firewall"))
        return new TelaFirewall(pai);

    // DHCP and DNS.
    if (id == QLatin1String("dhcp"))
        return new TelaDhcp(pai);
    if (id == QLatin1String("dns"))
        return new TelaDns(pai);

    // Links and bandwidth.
    if (id == QLatin1String("watchdog"))
        return new TelaWatchDog(pai);
    if (id == QLatin1String("failover"))
        return new TelaFailOver(pai);
    if (id == QLatin1String("banda"))
        return new TelaBanda(pai);

    // PPP.
    if (id == QLatin1String("ppp"))
        return new TelaPpp(pai);

    // Storage.
    if (id == QLatin1String("discos"))
        return new TelaDiscos(pai);

    // Services.
    if (id == QLatin1String("samba"))
        return new TelaServidorArquivos(pai);
    if (id == QLatin1String("ftp"))
        return new TelaServidorFtp(pai);
    if (id == QLatin1String("webserver"))
        return new TelaServidorWeb(pai);

    // Databases.
    if (id == QLatin1String("sgdb"))
        return new TelaBancos(pai);

    // Virtual machines.
    if (id == QLatin1String("virtualizacao"))
        return new TelaVirtualizacao(pai);

    // Network tools.
    if (id == QLatin1String("ping"))
        return new TelaFerramenta(dominio::ferramentas::Ping, id, pai);
    if (id == QLatin1String("traceroute"))
        return new TelaFerramenta(dominio::ferramentas::Traceroute, id, pai);
    if (id == QLatin1String("whois"))
        return new TelaFerramenta(dominio::ferramentas::Whois, id, pai);
    if (id == QLatin1String("scanner"))
        return new TelaFerramenta(dominio::ferramentas::ScannerPortas, id, pai);
    if (id == QLatin1String("ipscan"))
        return new TelaIpScan(pai);
    if (id == QLatin1String("zunatraf"))
        return new TelaZunaTraf(pai);
    if (id == QLatin1String("busca"))
        return new TelaDescoberta(pai);

    // Assistant.
    if (id == QLatin1String("ia"))
        return new TelaZunaIa(pai);

    // Not built yet: the placeholder.
    return new TelaEmConstrucao(id, e.titulo, e.secao, e.fase, pai);
}

} // namespace zuna
