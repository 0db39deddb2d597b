#pragma once

#include "monitoring/AbaDiscosIo.h"
#include "monitoring/AbaProcessos.h"
#include "monitoring/AbaRedeRecursos.h"
#include "monitoring/AbaSensores.h"
#include "monitoring/AbaSistemaRecursos.h"
#include "monitoring/Recursos.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QHash>
#include <QList>
#include <QString>

class QVBoxLayout;

namespace zuna {

class Abas;
class BarraProgresso;
class PaginaDeAba;

// "recursos": what the appliance uses right now and what it is made of. A
// summary strip refreshed every 2500 ms while the screen is shown, and five
// tabs: processes (with the detail and ending a process), network, disk I/O,
// sensors and the hardware. The screen holds the strip, the notice line and
// the memory view; each tab is a PaginaDeAba of its own (AbaProcessos,
// AbaRedeRecursos, AbaDiscosIo, AbaSensores, AbaSistemaRecursos) and is told when it is entered.
class TelaRecursos : public Tela {
    Q_OBJECT
public:
    explicit TelaRecursos(QWidget* pai = nullptr);

    // The memory view lists this many of the appliance's top consumers; the
    // rest are counted.
    static constexpr int kProcessosNaMemoria = 20;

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
    void trocarDeAba();
    void aplicarResumo(const Resumo& r);
    void aplicarDetalhes(const dominio::recursos::Detalhes& detalhes);
    void mostrarMemoria(QWidget* botao);

    static QWidget* criarLinha(const QString& chave, Rotulo** lugar, Rotulo::Cor cor);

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
    Rotulo* rotuloRedeIlegivel = nullptr; // the cards the totals leave out, when any
    Rotulo* rotuloLeitura = nullptr;
    Rotulo* rotuloEscrita = nullptr;
    Rotulo* subtitulo = nullptr;
    LinhaDeAviso* aviso = nullptr;
    Abas* abas = nullptr;
    AbaProcessos* abaProcessos = nullptr;
    AbaRedeRecursos* abaRede = nullptr;
    AbaDiscosIo* abaDiscos = nullptr;
    AbaSensores* abaSensores = nullptr;
    AbaSistemaRecursos* abaSistema = nullptr;
    QHash<QString, PaginaDeAba*> paginas; // by tab id
    // The tab told it was entered, and not yet that it was left.
    PaginaDeAba* paginaMostrada = nullptr;
    int temporizador = 0;
    bool detalhesPedidos = false;

    // A summary request is unanswered: the next tick is skipped.
    bool resumoPendente = false;
    // The screen was left (aoSair, and no aoEntrar since): a memory reply that
    // arrives now opens no dialog over another screen.
    bool deixada = false;
};

} // namespace zuna
