#pragma once

#include "monitoring/Resumo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

class QGridLayout;
class QTimerEvent;
class QVBoxLayout;

namespace zuna {

class BarraProgresso;
class Grafico;

// The dashboard ("painel"): the appliance's health at a glance. One summary
// request every 3000 ms while shown (never two in flight) and a 1000 ms local
// clock that advances the uptime between summaries.
class TelaPainel : public Tela {
    Q_OBJECT
public:
    explicit TelaPainel(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

    // The most entries of each list shown as widgets (enough for real
    // machines); the rest is counted in a "+N" line.
    static constexpr int kMaxTop = 10;
    static constexpr int kMaxNucleos = 64;
    static constexpr int kMaxDiscos = 32;
    static constexpr int kMaxInterfaces = 32;
    static constexpr int kMaxServicos = 32;

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    friend class TesteTelaPainel;
    friend class TesteTelaPainelSimulado;

    struct CelulaDeNucleo {
        Rotulo* nome = nullptr;
        BarraProgresso* barra = nullptr;
        Rotulo* valor = nullptr;
    };
    struct LinhaDeDisco {
        Rotulo* montagem = nullptr;
        Rotulo* detalhe = nullptr;
        BarraProgresso* barra = nullptr;
    };
    struct LinhaDeServico {
        Rotulo* ponto = nullptr;
        Rotulo* nome = nullptr;
        int estado = -1; // the `ativo` the colours show (-1: none yet, 2: not read)
    };
    struct PainelDeInterface {
        Rotulo* ip = nullptr;
        Grafico* grafico = nullptr;
        Rotulo* rx = nullptr;
        Rotulo* tx = nullptr;
    };

    void montar();
    QWidget* montarNoAlvo();
    QWidget* montarSistemaOperacional();
    QWidget* montarUplink();
    QWidget* montarRecursos();
    QWidget* montarArmazenamento();
    QWidget* montarProcessos();
    QWidget* montarServicos();
    QWidget* montarRede();

    void pedir();
    void mostrarErro(const QString& erro);

    void aplicar(const dominio::Resumo& r);
    void atualizarUptime();
    void refazerNucleos(int n, int resto);
    void refazerDiscos(const QList<dominio::DiscoInfo>& lista, int resto);
    void refazerServicos(const QList<dominio::ServicoInfo>& lista, int resto);
    void refazerInterfaces(const QList<dominio::InterfaceInfo>& lista, int resto);
    // Drops what the screen would not show (on the reading thread).
    static void soOQueSeMostra(dominio::Resumo& r);

    Rotulo* rotuloHost = nullptr;
    Rotulo* rotuloModelo = nullptr;
    Rotulo* rotuloUptime = nullptr;
    Rotulo* rotuloDataHora = nullptr;
    Rotulo* rotuloGateway = nullptr;
    Rotulo* rotuloKernel = nullptr;
    Rotulo* rotuloSistema = nullptr;
    Rotulo* rotuloArquitetura = nullptr;
    Rotulo* rotuloLink = nullptr;
    Rotulo* rotuloLatencia = nullptr;
    Rotulo* rotuloConexoes = nullptr;
    Rotulo* rotuloCpu = nullptr;
    Rotulo* rotuloCarga = nullptr;
    Rotulo* rotuloSensores = nullptr;
    Rotulo* rotuloProcessos = nullptr;
    BarraProgresso* barraCpu = nullptr;
    QGridLayout* gradeNucleos = nullptr;
    QList<CelulaDeNucleo> nucleos;
    Rotulo* rotuloMemPct = nullptr;
    Rotulo* rotuloMemDetalhe = nullptr;
    BarraProgresso* barraMem = nullptr;
    Rotulo* rotuloSwapPct = nullptr;
    Rotulo* rotuloSwapDetalhe = nullptr;
    BarraProgresso* barraSwap = nullptr;
    Rotulo* rotuloLeitura = nullptr;
    Rotulo* rotuloEscrita = nullptr;
    QVBoxLayout* listaDiscos = nullptr;
    QList<LinhaDeDisco> discos;
    QString chaveDiscos;
    QVBoxLayout* listaTopCpu = nullptr;
    QVBoxLayout* listaTopMem = nullptr;
    QList<Rotulo*> rotulosTopCpu;
    QList<Rotulo*> rotulosTopMem;
    QGridLayout* gradeServicos = nullptr;
    QList<LinhaDeServico> servicos;
    QString chaveServicos;
    int restoDeNucleos = 0;
    // "+N" lines of the lists cut short (null until first needed).
    Rotulo* maisTopCpu = nullptr;
    Rotulo* maisTopMem = nullptr;
    Rotulo* rotuloRxTotal = nullptr;
    Rotulo* rotuloTxTotal = nullptr;
    QGridLayout* gradeInterfaces = nullptr;
    QHash<QString, PainelDeInterface> interfaces;
    QString chaveInterfaces;
    LinhaDeAviso* rotuloErro = nullptr;
    QElapsedTimer relogio;
    qint64 segundosNoAr = 0;
    int temporizadorResumo = 0;
    int temporizadorUptime = 0;
    bool pendente = false;
    // Since the summary request in flight was sent.
    QElapsedTimer desdeOPedido;
    // The link and uptime show that the appliance is not answering (a poll
    // unanswered for too long, or a failed one) until the next good summary.
    bool semResposta = false;
    void marcarSemResposta(bool falhou);
};

} // namespace zuna
