#pragma once

#include "network/ConfiguracaoDaPlaca.h"
#include "shell/AvisoNoCampo.h"

namespace zuna {

class Tela;

// The two per-card dialogs of the interfaces screen's cards tab: a card's
// details (read-only, also in read-only sessions) and its configuration,
// applied one setting at a time, the rename last. Each request works on its
// own copy of the card it was opened for. They reach the screen only through
// its frame: the notice line, the read-only refusal and the end of a change,
// whose reload reads the cards again.
class DialogosDePlaca {
public:
    explicit DialogosDePlaca(Tela& tela) : tela(tela) { }

    void abrirDetalhes(const dominio::interfaces::Placa& placa);
    void abrirConfiguracao(const dominio::interfaces::Placa& placa);
    // The configuration dialog; a refused step opens it again on what was
    // typed (built from the same configuration as read), with the reason.
    void montarConfiguracao(const dominio::interfaces::Placa& placa,
                            const dominio::interfaces::ConfiguracaoDaPlaca& configuracao,
                            const avisoNoCampo::EdicaoRecusada& recusada = {});

private:
    Tela& tela;
};

} // namespace zuna
