// The seven appliance tools that run a daemon, each with the shared service
// model (ServicoSimulado.h). Their own verbs (settings, accounts, sites...)
// are added to these classes by the screens that need them.
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

namespace zuna::sim {

namespace {

using Opcoes = FerramentaDeServico::Opcoes;

// DHCP_Server (with its DHCP verbs) lives in ferramentas/dhcp_dns/DhcpServer.cpp,
// ServidorArquivos (shares and accounts) in ServidorArquivos.cpp, ServidorFTP in
// ServidorFtp.cpp, ServidorWeb (sites and general options) in ServidorWeb.cpp.

class ServidorMariaDB : public FerramentaDeServico {
public:
    ServidorMariaDB()
        : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorMariaDB"),
                              R"({"servico":{"rodando":true,"instalado":true,"sobe_no_boot":true,
                                  "versao":"10.11.6-MariaDB","segundos_no_ar":190000}})",
                              Opcoes{})
    {
    }
};

// Not installed on this appliance.
class ServidorPostgre : public FerramentaDeServico {
public:
    ServidorPostgre()
        : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorPostgre"),
                              R"({"servico":{"rodando":false,"instalado":false,"sobe_no_boot":false,
                                  "versao":"","segundos_no_ar":0}})",
                              Opcoes{})
    {
    }
};

// Marked to start at boot but stopped: the panel's other warning case.
class ServidorFirebird : public FerramentaDeServico {
public:
    ServidorFirebird()
        : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorFirebird"),
                              R"({"servico":{"rodando":false,"instalado":true,"sobe_no_boot":true,
                                  "versao":"Firebird 3.0.11","segundos_no_ar":0}})",
                              Opcoes{false, true, true})
    {
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorMariaDB)
ZUNA_FABRICA_DE_FERRAMENTA(ServidorPostgre)
ZUNA_FABRICA_DE_FERRAMENTA(ServidorFirebird)

} // namespace zuna::sim
