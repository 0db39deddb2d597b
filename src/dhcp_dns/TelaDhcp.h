#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include <QList>

namespace zuna {

class AbaEmUsoDhcp;
class AbaFaixasDhcp;
class AbaGeralDhcp;
class AbaReservasDhcp;
class Abas;
class BotaoCyber;
class LinhaDeAviso;
class PainelDeServico;
class PaginaDeAba;
class Rotulo;

// "dhcp": the appliance's DHCP server. The service panel (start, stop,
// restart, help; no boot switch), the state row with TESTAR and APLICAR,
// the message line, the pending-changes and no-range notices, and four tabs:
// the ranges, the reservations, the leases handed out now and the general
// options. Every change reports on the message line and reloads; saved
// changes take effect only after APLICAR. No timer, no live stream.
class TelaDhcp : public Tela {
    Q_OBJECT
public:
    explicit TelaDhcp(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;

    // The service state, the configuration and the reservations; the leases
    // too while the tab "emuso" is shown.
    void recarregar();

    void aplicarEstado(const dominio::servico::Estado& estado, int ativos, bool pendente);
    void aplicarConfig(const dominio::dhcp::Config& config);
    void aplicarReservas(const QList<dominio::dhcp::Reserva>& reservas);
    void aplicarAlugueis(const QList<dominio::dhcp::Aluguel>& alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    // Editors and actions (each refuses first in a read-only session).
    void abrirFaixa(const dominio::dhcp::Faixa& faixa, bool nova);
    void confirmarRemocaoDaFaixa(const dominio::dhcp::Faixa& faixa);
    void abrirReserva(const dominio::dhcp::Reserva& reserva, bool nova);
    void confirmarRemocaoDaReserva(const dominio::dhcp::Reserva& reserva);
    void salvarGeral();
    void pedirAplicar();
    void pedirTestar();

private:
    friend class TesteTelaDhcp;
    friend class TesteEditoresDhcp;

    void montar();
    static bool podeAlterar();
    // The read-only refusal on the message line; true when refused.
    bool recusarSeSomenteLeitura();
    void mostrarMensagem(const QString& texto, bool sucesso);
    // The outcome of every change: the message or the error, then a reload.
    void aoAlterar(bool ok, const QString& mensagem, const QString& erro);
    // The outcome of a service command: its message or error, then a reload.
    void aoAlterarServico(bool ok, const QString& mensagem, const QString& erro);
    void alternarFaixa(const dominio::dhcp::Faixa& faixa);
    void alternarReserva(const dominio::dhcp::Reserva& reserva);
    void mudarDeAba(const QString& id);
    PaginaDeAba* paginaDaAba(const QString& id) const;

    PainelDeServico* painel = nullptr;
    Abas* abas = nullptr;
    LinhaDeAviso* mensagem = nullptr;
    Rotulo* avisoPendente = nullptr;
    Rotulo* situacao = nullptr;
    Rotulo* avisoSemFaixa = nullptr;
    BotaoCyber* botaoTestar = nullptr;
    BotaoCyber* botaoAplicar = nullptr;
    AbaFaixasDhcp* abaFaixas = nullptr;
    AbaReservasDhcp* abaReservas = nullptr;
    AbaEmUsoDhcp* abaEmUso = nullptr;
    AbaGeralDhcp* abaGeral = nullptr;
    QString abaMostrada;

    dominio::dhcp::Config config;
    bool configLida = false;   // a configuration read has succeeded
    QList<dominio::dhcp::Reserva> reservasLidas;
    bool aplicando = false;    // an apply is waiting for its reply
    bool testando = false;     // a test is waiting for its reply
};

} // namespace zuna
