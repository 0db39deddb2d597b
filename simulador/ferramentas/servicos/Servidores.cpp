// The appliance tools that run a daemon, each with the shared service
// model (ServicoSimulado.h). Their own verbs (settings, accounts, sites...)
// are added to these classes by the screens that need them.
#include "simulador/ferramentas/servicos/ServicoSimulado.h"

namespace zuna::sim {

namespace {

using Opcoes = FerramentaDeServico::Opcoes;

// DHCP_Server (with its DHCP verbs) lives in ferramentas/dhcp_dns/DhcpServer.cpp,
// ServidorArquivos (shares and accounts) in ServidorArquivos.cpp, ServidorFTP in
// ServidorFtp.cpp.

// Up now but not at boot: the panel's warning case.
class ServidorWeb : public FerramentaDeServico {
public:
    ServidorWeb()
        : FerramentaDeServico(QStringLiteral("/opt/zuna/bin/ServidorWeb"),
                              R"({"servico":{"rodando":true,"instalado":true,"sobe_no_boot":false,
                                  "versao":"Apache 2.4.58","segundos_no_ar":2700}})",
                              Opcoes{})
    {
    }
};

// The three database servers live in ferramentas/databases/.

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ServidorWeb)

} // namespace zuna::sim
