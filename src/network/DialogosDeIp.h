#pragma once

#include "network/Enderecos.h"
#include "shell/AvisoNoCampo.h"
#include "system/Configuracoes.h"

#include <QString>

#include <optional>

class QWidget;

namespace zuna {

class Tela;

// The IP address screen's change dialogs: add, change and remove an address,
// give the card one single address, ask for an address by DHCP, and the
// confirmation asked before a change on the card this session goes through.
//
// Each dialog names the card on show when it opens and works on copies of
// what it shows (a reload may redraw the table while a dialog is open). They
// read the screen's record on show and its last rescue-address record, handed
// to them by reference, and reach the screen only through its frame: nothing
// is sent in a read-only session (the refusal on the notice line), and every
// change ends with its outcome on the notice line and a reload.
class DialogosDeIp {
public:
    DialogosDeIp(Tela& tela, const dominio::ip::Enderecos& atual, const dominio::configuracoes::Resgate& resgate)
        : tela(tela), atual(atual), resgate(resgate)
    {
    }

    // The three card-wide changes are one order each on the screen: once
    // the dialog is accepted, `botao` is unavailable until the answer, and
    // a second order of the same kind is not sent while one runs.
    // A refusal opens the dialog again on what the user typed (`recusada`).
    void abrirAcrescentar(QWidget* botao = nullptr, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirEditar(const dominio::ip::Endereco& endereco, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemover(const dominio::ip::Endereco& endereco);
    void abrirDefinir(QWidget* botao = nullptr, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirDhcp(QWidget* botao = nullptr, const avisoNoCampo::EdicaoRecusada& recusada = {});

    // Before a change that can cut this session: when the card on show carries
    // the session's address, asks for the card's name to be typed, saying
    // whether the rescue address keeps the appliance reachable (`substituiTudo`:
    // the change takes every address off the card). True when the change must
    // not be sent.
    bool confirmarPlacaDaConexao(const QString& resumo, bool substituiTudo);

    // Why the settings' rescue address is not removed here.
    static inline const QString kResgateNaoSeRemove =
        QStringLiteral("Este é o endereço de emergência: ele é ligado e desligado em Configurações, não aqui.");

    // Addresses named at most in the single-address dialog (then "+N").
    static constexpr int kMaxEnderecosNoTexto = 16;

private:
    // The same, for the card a dialog was opened on: the latest record when it
    // is still that card's, else the copy the dialog took.
    bool confirmarPlacaDaConexao(const dominio::ip::Enderecos& registro, const QString& resumo, bool substituiTudo);
    // A copy of the record on show for a change dialog; none in a read-only
    // session (said on the notice line) or while no card is on show.
    std::optional<dominio::ip::Enderecos> registroParaAlterar();

    Tela& tela;
    const dominio::ip::Enderecos& atual;
    const dominio::configuracoes::Resgate& resgate;
};

} // namespace zuna
