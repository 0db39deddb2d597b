#pragma once

// The daemon model shared by the simulated appliance's service tools (DHCP,
// file, FTP, web and database servers): running, installed, start at boot,
// version and uptime, behind the verbs the client's service module sends:
//
//   status                                  -> {"running", "pkg_installed", boot key, "version", uptime key}
//   iniciar | parar | reiniciar             (Dialeto 0 tools)
//   servico '{"acao":"start|stop|restart"}' (Dialeto 1 tools: DHCP_Server)
//   boot '{"enabled":true|false}'           (tools with a start-at-boot switch)
//
// The model lives in the tool's state under "servico", so a test can seed it:
//
//   equipamento.semear("ServidorFTP", R"({"servico":{"rodando":true,"instalado":true,
//        "sobe_no_boot":false,"versao":"1.3.8","segundos_no_ar":3700}})");
//
// Keys: "rodando", "instalado" (false: every change fails with "nao_instalado"),
// "sobe_no_boot", "versao" (empty: no "version" in the status), "segundos_no_ar",
// "antiga" (true: an older tool that knows only "status", so every change verb
// answers "verbo_desconhecido" as the appliance does for verbs it lacks).
// A tool adds its own verbs next to these by deriving from FerramentaDeServico.

#include "simulador/Ferramenta.h"

namespace zuna::sim {

class FerramentaDeServico : public Ferramenta {
public:
    struct Opcoes {
        bool verboServico = false;   // "servico {acao}" instead of iniciar/parar/reiniciar
        bool temBoot = true;         // has the "boot" verb
        bool grafiaCurta = false;    // status says "boot"/"uptime" instead of "boot_enabled"/"uptime_seconds"
    };

    FerramentaDeServico(QString caminho, const char* sementeJson, Opcoes opcoes);

    // The status object in this tool's spelling, from a state.
    QJsonObject status(const QJsonObject& estado) const;

private:
    Opcoes opcoes;
};

} // namespace zuna::sim
