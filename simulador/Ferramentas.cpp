// The registration list: every tool the simulated appliance has.
// One line per tool, naming the class whose file ends with
// ZUNA_FABRICA_DE_FERRAMENTA(Classe) (see Ferramenta.h).
#include "simulador/Equipamento.h"
#include "simulador/ferramentas/system/Configuracoes.h"

#define ZUNA_FERRAMENTA(Classe)                                                                                \
    {                                                                                                          \
        extern std::unique_ptr<Ferramenta> criar##Classe();                                                    \
        e.registrar(criar##Classe());                                                                          \
    }

namespace zuna::sim {

void registrarFerramentas(Equipamento& e)
{
    // Login and transport checks
    ZUNA_FERRAMENTA(Autenticacao)
    ZUNA_FERRAMENTA(TesteDeTransporte)

    // Monitoring
    ZUNA_FERRAMENTA(Painel)
    ZUNA_FERRAMENTA(Recursos)
    ZUNA_FERRAMENTA(Logs)

    // System administration
    ZUNA_FERRAMENTA(Atualizador)
    ZUNA_FERRAMENTA(Hora)
    ZUNA_FERRAMENTA(Usuarios)
    ZUNA_FERRAMENTA(Reiniciar)
    ZUNA_FERRAMENTA(Desligar)
    ZUNA_FERRAMENTA(ServicoPainel)
    ZUNA_FERRAMENTA(AutenticacaoDoPainel)

    // Network
    ZUNA_FERRAMENTA(Interface)
    ZUNA_FERRAMENTA(FerramentaIp)
    ZUNA_FERRAMENTA(Ponte)
    ZUNA_FERRAMENTA(Rotas)
    acrescentarResgate(e); // the rescue-address verbs of the ip tool

    // Firewall
    ZUNA_FERRAMENTA(FirewallFiltros)
    ZUNA_FERRAMENTA(FirewallNat)
    ZUNA_FERRAMENTA(FirewallMangle)
    ZUNA_FERRAMENTA(FirewallListaEnderecos)

    // DHCP and DNS
    ZUNA_FERRAMENTA(Dns)

    // Links and bandwidth
    ZUNA_FERRAMENTA(WatchDog)
    ZUNA_FERRAMENTA(Failover)
    ZUNA_FERRAMENTA(ControleDeBanda)

    // PPP
    ZUNA_FERRAMENTA(FerramentaPpp)

    // Storage
    ZUNA_FERRAMENTA(Discos)
    ZUNA_FERRAMENTA(Zfs)

    // Virtual machines
    ZUNA_FERRAMENTA(Virtualizacao)

    // Network tools
    ZUNA_FERRAMENTA(Ping)
    ZUNA_FERRAMENTA(Traceroute)
    ZUNA_FERRAMENTA(Whois)
    ZUNA_FERRAMENTA(ScannerPortas)
    ZUNA_FERRAMENTA(IPScan)
    ZUNA_FERRAMENTA(ZunaTraf)
    ZUNA_FERRAMENTA(Descoberta)

    // Assistant
    ZUNA_FERRAMENTA(AssistenteZunaIa)

    // Service daemons (shared service model)
    ZUNA_FERRAMENTA(DhcpServer)
    ZUNA_FERRAMENTA(ServidorArquivos)
    ZUNA_FERRAMENTA(ServidorFTP)
    ZUNA_FERRAMENTA(ServidorWeb)
    ZUNA_FERRAMENTA(ServidorMariaDB)
    ZUNA_FERRAMENTA(ServidorPostgre)
    ZUNA_FERRAMENTA(ServidorFirebird)
}

} // namespace zuna::sim
