#pragma once

#include "network/ConfiguracaoDaPlaca.h"

namespace zuna {

class TelaInterfaces;

// The two per-card dialogs of the interfaces screen's cards tab: a card's
// details (read-only, also in read-only sessions) and its configuration,
// applied one setting at a time, the rename last. Each request works on its
// own copy of the card it was opened for. Reports go to the screen's notice
// line; an applied configuration ends in the screen's reload.
class DialogosDePlaca {
public:
    explicit DialogosDePlaca(TelaInterfaces& tela) : tela(tela) {}

    void abrirDetalhes(const dominio::interfaces::Placa& placa);
    void abrirConfiguracao(const dominio::interfaces::Placa& placa);
    void montarConfiguracao(const dominio::interfaces::Placa& placa,
                            const dominio::interfaces::ConfiguracaoDaPlaca& configuracao);

private:
    TelaInterfaces& tela;
};

} // namespace zuna
