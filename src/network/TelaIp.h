#pragma once

#include "network/Enderecos.h"
#include "network/Interfaces.h"
#include "shell/Tela.h"
#include "system/Configuracoes.h"

#include <QList>
#include <QString>

#include <optional>

class QComboBox;

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class Selo;
class TabelaCyber;

// "ip-config": the IPv4 addresses of one network card. It marks the card and
// the address this session reaches the appliance through, warns when the card
// is switched off, and says whether the rescue address still keeps the
// appliance reachable. The rescue address and the card list are asked at once
// and their replies taken in any order; an address reply about a card that is
// no longer the chosen one is dropped.
class TelaIp : public Tela {
    Q_OBJECT
public:
    explicit TelaIp(QWidget* pai = nullptr);

    void aoEntrar() override;
    void ativarModoVitrine() override;

    void recarregar();
    void preencherPlacas(const QList<dominio::interfaces::Placa>& lista);
    void escolherPlaca(const QString& placa);
    void mostrarEnderecos(const dominio::ip::Enderecos& registro);

    // The address changes (DialogosDeIp.cpp). Each names the card on show
    // when it opens, works on copies of what it shows (a reload may redraw
    // the table while a dialog is open), sends nothing in a read-only session,
    // and ends with the outcome on the message line and a reload.
    void abrirAcrescentar();
    void abrirEditar(const dominio::ip::Endereco& endereco);
    void confirmarRemover(const dominio::ip::Endereco& endereco);
    void abrirDefinir();
    void abrirDhcp();

    // Before a change that can cut this session: when the card on show carries
    // the session's address, asks for the card's name to be typed, saying
    // whether the rescue address keeps the appliance reachable (`substituiTudo`:
    // the change takes every address off the card). True when the change must
    // not be sent.
    bool confirmarPlacaDaConexao(const QString& resumo, bool substituiTudo);

    // The role of an address in the "PAPEL" column.
    static QString papelDoEndereco(const dominio::ip::Endereco& endereco);

    // Rows shown at most (a card never has this many; the cap keeps a bad reply harmless).
    static constexpr int kMaxEnderecos = 256;
    // Addresses named at most in the single-address dialog (then "+N").
    static constexpr int kMaxEnderecosNoTexto = 16;

private:
    void montar();
    bool ehPlacaDaConexao(const dominio::ip::Enderecos& registro) const;
    // The same, for the card a dialog was opened on: the latest record when it
    // is still that card's, else the copy the dialog took.
    bool confirmarPlacaDaConexao(const dominio::ip::Enderecos& registro, const QString& resumo, bool substituiTudo);
    bool recusarSeSomenteLeitura();
    // A copy of the record on show for a change dialog; none in a read-only
    // session (said on the message line) or while no card is on show.
    std::optional<dominio::ip::Enderecos> registroParaAlterar();
    void concluir(bool ok, const QString& texto, const QString& erro);
    // The change callback that ends in concluir().
    dominio::AoAlterar aoConcluir();

    QComboBox* seletorDePlaca = nullptr;
    Selo* seloConexao = nullptr;
    Selo* seloDhcp = nullptr;
    BotaoCyber* botaoAcrescentar = nullptr;
    LinhaDeAviso* mensagem = nullptr;
    Rotulo* avisoDesligada = nullptr;
    Rotulo* avisoResgate = nullptr;
    TabelaCyber* tabela = nullptr;
    BotaoCyber* botaoDefinir = nullptr;
    BotaoCyber* botaoDhcp = nullptr;

    QList<dominio::interfaces::Placa> placas;
    dominio::ip::Enderecos atual;
    dominio::configuracoes::Resgate resgate;
    bool modoVitrine = false;
};

} // namespace zuna
