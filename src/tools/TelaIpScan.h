#pragma once

#include "shell/Relatorio.h"
#include "shell/Tela.h"
#include "tools/Ferramentas.h"

class QPlainTextEdit;
class QHBoxLayout;
class QSplitter;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class PainelCyber;
class TabelaCyber;

// "ipscan": sweeps a network from the appliance and lists the hosts that
// answer; for one listed host at a time it runs an inspection (ports, who
// answers on each, the probable system, script output). Both are long runs
// that hold back every other request of the program: the screen warns before
// each, shows a busy line while it waits and starts no second one meanwhile.
// Every run is a change: a read-only session starts none.
class TelaIpScan : public Tela {
    Q_OBJECT
public:
    explicit TelaIpScan(QWidget* pai);

    ~TelaIpScan() override;

    void aoEntrar() override;

private:
    friend class TesteTelaIpScan;

    enum ColunaDeEquipamento { ColEndereco, ColNome, ColMac, ColFabricante, ColAcoes, NumColunasDeEquipamento };
    enum ColunaDePorta { ColPorta, ColEstado, ColServico, ColAtendente, NumColunasDePorta };

    void montar();
    void conferirSeExiste();
    void varrer();
    void pedirDetalhes(const QString& ip);
    void definirOcupado(bool ocupado, const QString& texto);
    void mostrarVarredura(const dominio::ferramentas::Varredura& v);
    void mostrarDetalhes(const dominio::ferramentas::DetalhesDoEquipamento& d);
    void estilizarScripts();
    // VARRER and the row buttons may start a run: not busy, the tool present, a session that may change.
    bool podeIniciar() const;
    // Why VARRER and the row buttons are off now; empty when they may start.
    QString motivoParaNaoIniciar() const;

    bool ocupado = false;
    bool faltaFerramenta = false;
    bool disponibilidadePerguntada = false;
    // Change with every sweep and inspection shown: rows built on a pool
    // thread for an older one are dropped.
    quint64 geracaoDaVarredura = 0;
    quint64 geracaoDaInspecao = 0;

    CampoCyber* campoRede = nullptr;
    BotaoCyber* botaoVarrer = nullptr;
    BotaoCyber* botaoParar = nullptr;
    Rotulo* linhaOcupado = nullptr;
    Rotulo* linhaFaltaFerramenta = nullptr;
    Rotulo* linhaResumo = nullptr;
    TabelaCyber* tabelaEquipamentos = nullptr;

    QSplitter* divisao = nullptr;
    PainelCyber* painelDetalhes = nullptr;
    Rotulo* linhaEndereco = nullptr;
    QWidget* fatos = nullptr;
    QHBoxLayout* linhaDeFatos = nullptr;
    Rotulo* linhaAlerta = nullptr;
    Rotulo* linhaSistemas = nullptr;
    Rotulo* linhaIlegiveisDaInspecao = nullptr; // the elements of the inspection's lists left out
    TabelaCyber* tabelaPortas = nullptr;
    CaixaDeSaida* caixaScripts = nullptr;
};

} // namespace zuna
