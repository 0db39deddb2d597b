#pragma once

#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace zuna {

class Abas;
class BarraProgresso;
class BotaoCyber;
class TabelaCyber;

// "recursos": what the appliance uses right now and what it is made of. A
// summary strip refreshed every 2500 ms while the screen is shown, and five
// tabs: processes (with the detail and ending a process), network, disk I/O,
// sensors and the hardware. The implementation is spread over three files:
// TelaRecursos.cpp (frame, strip, timer, memory view), AbaProcessos.cpp and
// AbaDispositivos.cpp (network, disks, sensors, system).
class TelaRecursos : public Tela {
    Q_OBJECT
public:
    explicit TelaRecursos(QWidget* pai = nullptr);

protected:
    void timerEvent(QTimerEvent* evento) override;

public:
    void aoEntrar() override;
    void aoSair() override;

    static QString formatarTaxa(double kbs);

private:
    friend class TesteTelaRecursos;
    using Resumo = dominio::recursos::Resumo;

    void montar();
    QWidget* montarCartoes();

    void pedirResumoAgora();
    void pedirDaAbaAtual();
    void aplicarResumo(const Resumo& r);
    void mostrarMemoria();
    void mostrarAviso(const QString& texto, Rotulo::Cor cor);
    static void esvaziar(QBoxLayout* caixa);

    static Rotulo* criarTitulo(const QString& titulo, Rotulo::Cor cor);
    static QWidget* criarLinha(const QString& chave, Rotulo** lugar, Rotulo::Cor cor);
    static QScrollArea* criarRolagem(QWidget* pai);

    // Processos
    QWidget* montarAbaProcessos();
    void escolherOrdem(dominio::recursos::Ordem nova);
    void aplicarProcessos(const dominio::recursos::ListaProcessos& lista);
    void aoMudarSelecao();
    void mostrarDetalheDoProcesso(int pid);
    void acrescentarLinhaDeDetalhe(const QString& chave, const QString& valor);
    void confirmarMorte(dominio::recursos::Sinal sinal);
    void habilitarBotoesDoProcesso(bool habilitar);
    void mostrarPainelVazio();

    // Rede, Discos I/O, Sensores, Sistema
    QWidget* montarAbaRede();
    QWidget* montarAbaDiscos();
    QWidget* montarAbaSensores();
    QWidget* montarAbaSistema();
    void aplicarRede(const QList<dominio::recursos::InterfaceRede>& interfaces);
    void aplicarDiscos(const dominio::recursos::DiscosIo& discos);
    void aplicarSensores(const dominio::recursos::Sensores& sensores);
    void aplicarDetalhes(const dominio::recursos::Detalhes& detalhes);
    void acrescentarGrupoDeSensores(const QString& titulo, const QList<dominio::recursos::Temperatura>& lista);
    void acrescentarLinhaDeSistema(const QString& chave, const QString& valor);

    Rotulo* rotuloCpu = nullptr;
    Rotulo* rotuloNucleos = nullptr;
    Rotulo* rotuloCarga1 = nullptr;
    Rotulo* rotuloCarga5 = nullptr;
    Rotulo* rotuloCarga15 = nullptr;
    QVBoxLayout* caixaDeNucleos = nullptr;
    QList<BarraProgresso*> barrasDeNucleo;
    BarraProgresso* barraMemoria = nullptr;
    BarraProgresso* barraSwap = nullptr;
    Rotulo* textoMemoria = nullptr;
    Rotulo* textoSwap = nullptr;
    Rotulo* rotuloLigada = nullptr;
    Rotulo* rotuloProcessos = nullptr;
    Rotulo* rotuloRx = nullptr;
    Rotulo* rotuloTx = nullptr;
    Rotulo* rotuloLeitura = nullptr;
    Rotulo* rotuloEscrita = nullptr;
    Rotulo* subtitulo = nullptr;
    Rotulo* aviso = nullptr;
    Abas* abas = nullptr;
    TabelaCyber* tabelaProcessos = nullptr;
    TabelaCyber* tabelaRede = nullptr;
    TabelaCyber* tabelaDispositivos = nullptr;
    TabelaCyber* tabelaMontagens = nullptr;
    QVBoxLayout* caixaSensores = nullptr;
    QVBoxLayout* caixaSistema = nullptr;
    QVBoxLayout* caixaDetalhe = nullptr;
    BotaoCyber* botaoEncerrar = nullptr;
    BotaoCyber* botaoForcar = nullptr;
    dominio::recursos::Ordem ordem = dominio::recursos::Ordem::PorCpu;
    int pidEscolhido = 0;
    QString nomeEscolhido;
    int temporizador = 0;
    bool detalhesPedidos = false;

    // A summary request is unanswered: the next tick is skipped.
    bool resumoPendente = false;
    // The memory view is being read or shown: "DETALHAR" does nothing.
    bool memoriaAberta = false;
    // The process whose details the panel shows (and `nomeEscolhido` names).
    int pidDoDetalhe = 0;
    // A signal was sent and its reply has not arrived.
    bool sinalPendente = false;
};

} // namespace zuna
