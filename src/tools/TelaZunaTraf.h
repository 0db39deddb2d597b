#pragma once

#include "shell/Tela.h"
#include "tools/ZunaTraf.h"

class QComboBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Grafico;
class Selo;
class TabelaCyber;

// "zunatraf": who exchanges data through one card of the appliance, and how
// fast. One sample at a time (UMA LEITURA), or a live follow (ACOMPANHAR):
// the appliance keeps a capture running between calls and the screen reads
// its latest sample on a coarse timer, at most one read in flight; every
// capture it starts is ended ("monitor-parar") when the user stops, when the
// target changes and when the screen is left. Every reading is a change: a
// read-only session starts none.
class TelaZunaTraf : public Tela {
    Q_OBJECT
public:
    explicit TelaZunaTraf(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    friend class TesteTelaZunaTraf;

    enum ColunaDeConexao { ColDe, ColPara, ColProto, ColSaindo, ColEntrando, NumColunasDeConexao };

    void montar();
    dominio::zunatraf::Alvo alvoDoFormulario() const;
    void atualizarDescricao();
    void conferirSeExiste();
    void mostrarPlacas(const dominio::leitura::ListaLida<dominio::zunatraf::Placa>& placas);
    void umaLeitura();
    void acompanhar();
    void ler();
    void parar(bool avisar);
    void mostrarAmostra(const dominio::zunatraf::Amostra& amostra);
    void mostrarAvisoDoTrafego(const QString& texto);
    void aplicarRegraDosBotoes();
    // The form's target checked by the three validators: the first message, or "".
    QString conferirAlvo(const dominio::zunatraf::Alvo& alvo) const;

    bool acompanhando = false;
    bool verificado = false;
    bool ferramentaAusente = false;
    int idDoTimer = 0;
    int aquecimentos = 0;
    int errosSeguidos = 0;
    dominio::zunatraf::Alvo alvoEmUso;
    bool monitorAtivo = false;
    // A "monitor" request of the current follow waits for its answer: a tick meanwhile sends nothing.
    bool monitorEmVoo = false;
    // An "amostra" request waits for its answer: UMA LEITURA stays off.
    bool leituraEmVoo = false;
    // Changes at every ACOMPANHAR and every stop: a reply sent under another
    // value belongs to a follow (or a reading) no longer shown, and is dropped.
    quint64 geracaoDoAcompanhamento = 0;
    // The form's ports or host fail their check during a follow: the message,
    // kept on the warning line while the capture goes on with the last target.
    QString erroDoFormulario;
    // Changes with every sample shown and every start: rows built on a pool
    // thread for an older sample are dropped.
    quint64 geracaoDaTabela = 0;
    qint64 picoSaida = 0;
    qint64 picoEntrada = 0;

    QComboBox* listaPlacas = nullptr;
    QString placaLembrada;         // chosen when a long card list was let go
    qsizetype placasIlegiveis = 0; // cards of the last read the chooser does not offer
    QComboBox* listaProtocolos = nullptr;
    QComboBox* listaIntervalos = nullptr;
    CampoCyber* campoPortas = nullptr;
    CampoCyber* campoEquipamento = nullptr;
    Selo* selo = nullptr;
    BotaoCyber* botaoUmaLeitura = nullptr;
    BotaoCyber* botaoAcompanhar = nullptr;
    BotaoCyber* botaoParar = nullptr;
    Rotulo* linhaDescricao = nullptr;
    Rotulo* linhaFaltaPrograma = nullptr;
    Rotulo* valorSaindo = nullptr;
    Rotulo* valorEntrando = nullptr;
    Rotulo* valorJuntos = nullptr;
    Rotulo* valorPico = nullptr;
    Rotulo* valorAcumulado = nullptr;
    Grafico* grafico = nullptr;
    Rotulo* linhaResumo = nullptr;
    TabelaCyber* tabela = nullptr;
};

} // namespace zuna
