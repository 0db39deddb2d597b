#pragma once

#include "shell/Relatorio.h"
#include "shell/Tela.h"
#include "tools/AoVivo.h"
#include "tools/Ferramentas.h"

#include <QStringList>

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;

// "ping", "traceroute", "whois" and "scanner": one class built once per tool.
// It takes a destination (and, for ping and the port scanner, a second
// value), runs the tool once on the appliance and shows its text output; ping
// and traceroute can instead run live, line by line, in the session's single
// live-stream slot. A one-shot run holds back every other request of the
// program, so the screen says how long it takes and asks before long ones.
// Every run is a change: a read-only session starts none.
class TelaFerramenta : public Tela {
    Q_OBJECT
public:
    TelaFerramenta(dominio::ferramentas::Qual qual, const QString& id, QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

private:
    friend class TesteTelaFerramenta;

    void montar();
    void estilizarSaida();
    void conferirSeExiste();
    QJsonObject montarParametros() const;
    void mostrarSituacao(const QString& texto, bool erro);
    void rodar();
    void transmitir();
    void pararTudo();
    void mostrarEvento(const dominio::ferramentas::EventoAoVivo& evento);
    void mostrarResultado(const dominio::ferramentas::Resultado& resultado);
    void aoMarcarAoVivo(bool marcada);
    // Back to rest after a run: hint hidden, EXECUTAR as the session and the tool allow, PARAR off.
    void voltarAoRepouso();
    // PARAR is offered only during a live run; otherwise its tooltip says why not.
    void definirParar(bool ligado);
    bool podeExecutar() const;
    // Why EXECUTAR (TRANSMITIR) is off now; empty when it may run.
    QString motivoParaNaoExecutar() const;
    // EXECUTAR on, or off with its reason as tooltip.
    void aplicarExecutar();
    // The output box. A live run's lines wait a few tens of milliseconds and
    // go in together (descarregarSaida); a long one-shot text goes in slices.
    void limparSaida(int maximoDeLinhas);
    void acrescentarNaSaida(const QString& linha);
    void agendarDescarga();
    void descarregarSaida(bool tudo = false);
    void mostrarEstatisticas();
    void mostrarDescartadas();
    void mostrarTextoEmFatias(const QString& texto);

    const dominio::ferramentas::Qual qual;
    bool ocupado = false;
    bool aoVivo = false;
    bool faltaFerramenta = false;
    bool disponibilidadePerguntada = false;
    dominio::ferramentas::EstatisticasAoVivo estatisticas;
    QStringList linhasPendentes;
    bool descargaAgendada = false;
    // The box shows a live run (until it is emptied again): the session's
    // count of skipped lines is this run's.
    bool contarDescartadas = false;

    CampoCyber* campoDestino = nullptr;
    Rotulo* rotuloSegundo = nullptr;
    CampoCyber* campoSegundo = nullptr;
    QCheckBox* caixaAoVivo = nullptr;
    BotaoCyber* botaoExecutar = nullptr;
    BotaoCyber* botaoParar = nullptr;
    Rotulo* linhaDica = nullptr;
    Rotulo* linhaFaltaFerramenta = nullptr;
    Rotulo* linhaEstatisticas = nullptr;
    CaixaDeSaida* caixaSaida = nullptr;
};

} // namespace zuna
