#pragma once

#include <optional>
#include <tuple>

#include "dhcp_dns/Dhcp.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include <QList>
#include <QSet>

class QCheckBox;

namespace zuna {

class AbaEmUsoDhcp;
class AbaFaixasDhcp;
class AbaGeralDhcp;
class AbaReservasDhcp;
class Abas;
class AvisoDeAplicar;
class BotaoCyber;
class CampoCyber;
class LinhaDeAviso;
class PainelDeServico;
class Rotulo;
class TabelaCyber;

// "dhcp": the appliance's DHCP server. The service panel (start, stop,
// restart, help; no boot switch), the state row with TESTAR and APLICAR,
// the notice line, the pending-changes and no-range notices, and four tabs:
// the ranges, the reservations, the leases handed out now and the general
// options. The screen reads, hands each tab what it shows and runs what the
// tabs ask for; every change reports on the notice line and reloads; saved
// changes take effect only after APLICAR. No timer, no live stream.
class TelaDhcp : public Tela {
    Q_OBJECT
public:
    explicit TelaDhcp(QWidget* pai = nullptr);

    void aoEntrar() override;

    // The service state, the configuration and the reservations; the leases
    // too while the tab "emuso" is shown.
    void recarregar() override;

    void aplicarEstado(const dominio::servico::Estado& estado, int ativos, bool pendente);
    void aplicarConfig(const dominio::dhcp::Config& config);
    void aplicarReservas(const dominio::leitura::ListaLida<dominio::dhcp::Reserva>& reservas);
    void aplicarAlugueis(const QList<dominio::dhcp::Aluguel>& alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    // Editors and actions (each refuses first in a read-only session).
    // The editors; after a refusal, on what the user typed (`recusada`).
    void abrirFaixa(const dominio::dhcp::Faixa& faixa, bool nova, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaFaixa(const dominio::dhcp::Faixa& faixa);
    void abrirReserva(const dominio::dhcp::Reserva& reserva, bool nova,
                      const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaReserva(const dominio::dhcp::Reserva& reserva);
    void salvarGeral();
    void pedirAplicar();
    void pedirTestar();

private:
    friend class TesteTelaDhcp;
    friend class TesteEditoresDhcp;

    void montar();
    // The outcome of a change: its message or its error on the notice line,
    // then a reload. A saved change (`pendente`) also shows the
    // pending-changes notice when it succeeds.
    // With `ordem`, the callback of the order of this key started with
    // comecarOrdem; with `formulario` too, the save of that form: a refusal
    // keeps what the user typed and reloads nothing (Tela::concluirGravacao).
    // `mudada`: the key of the range or reservation it changes, marked as
    // waiting for APLICAR once it succeeds.
    dominio::AoAlterar aoAlterar(bool pendente = true, const QString& ordem = {},
                                 const CamposDoFormulario& formulario = {}, const QString& mudada = {});
    // The same for an editor's save: a refusal opens it again (`reabrir`,
    // Tela::concluirEditor); `chave`, the order it ends; `conferir`, the
    // check of a save whose answer never came.
    dominio::AoAlterar aoEditar(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                const QString& chave = {}, ConferenciaDoEditor conferir = {},
                                const QString& mudada = {});
    // The add and save buttons follow the session and the reads they depend on.
    void habilitarAlteracoes();
    // True (with the message shown) while the configuration, and the
    // reservations when asked, have not been read successfully.
    bool recusarSemLeitura(bool precisaDasReservas);
    void alternarFaixa(const dominio::dhcp::Faixa& faixa);
    void alternarReserva(const dominio::dhcp::Reserva& reserva);

    PainelDeServico* painel = nullptr;
    Abas* abas = nullptr;
    LinhaDeAviso* mensagem = nullptr; // the frame's notice line
    AvisoDeAplicar* avisoPendente = nullptr;
    // The appliance's last status said saved changes wait for APLICAR.
    bool pendenteNoEquipamento = false;
    // The ranges and reservations changed here since the appliance last had
    // nothing waiting (AbaFaixasDhcp::chaveDaFaixa, AbaReservasDhcp::chaveDaReserva).
    QSet<QString> mudadasAqui;
    Rotulo* situacao = nullptr;
    Rotulo* avisoSemFaixa = nullptr;
    BotaoCyber* botaoTestar = nullptr;
    BotaoCyber* botaoAplicar = nullptr;
    AbaFaixasDhcp* abaFaixas = nullptr;
    AbaReservasDhcp* abaReservas = nullptr;
    AbaEmUsoDhcp* abaEmUso = nullptr;
    AbaGeralDhcp* abaGeral = nullptr;

    // The tabs' widgets, under the names the screen gives them; the tabs own
    // and fill them.
    Rotulo* resumoFaixas = nullptr;
    Rotulo* resumoReservas = nullptr;
    Rotulo* resumoEmUso = nullptr;
    TabelaCyber* tabelaFaixas = nullptr;
    TabelaCyber* tabelaReservas = nullptr;
    TabelaCyber* tabelaEmUso = nullptr;
    BotaoCyber* botaoAdicionarFaixa = nullptr;
    BotaoCyber* botaoAdicionarReserva = nullptr;
    BotaoCyber* botaoAtualizar = nullptr;
    BotaoCyber* botaoSalvarOpcoes = nullptr;
    QCheckBox* caixaEntregar = nullptr;
    QCheckBox* caixaAutoritativo = nullptr;
    CampoCyber* campoAluguelPadrao = nullptr;
    CampoCyber* campoAluguelMaximo = nullptr;
    CampoCyber* campoRegistro = nullptr;

    dominio::dhcp::Config config;
    bool configLida = false; // the last configuration read succeeded
    QList<dominio::dhcp::Reserva> reservasLidas;
    bool reservasLidasOk = false; // the last reservations read succeeded
    // Bumped when a long list is let go while left: a read of it asked before shows nothing.
    int solturasDaConfig = 0;
    int solturasDasReservas = 0;
    int solturasDosAlugueis = 0;
    // The last status read, said again when the list it counts fails to
    // read (its count goes) or reads again (it comes back).
    std::optional<std::tuple<dominio::servico::Estado, int, bool>> estadoLido;
    bool alugueisNaoLidos = false; // the last read of the addresses in use failed
};

} // namespace zuna
