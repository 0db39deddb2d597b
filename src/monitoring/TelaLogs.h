#pragma once

#include "monitoring/Logs.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

class QComboBox;
class QTimer;

namespace zuna {

class AbaCopiasDeLogs;
class Abas;
class BotaoCyber;
class CampoCyber;
class TabelaCyber;

// "logs": the appliance's logs. The "Registros" tab reads a source (the
// system's own logs together, or one log), follows it live by polling and
// searches a word in it; the "Cópias guardadas" tab (AbaCopiasDeLogs) lists,
// shows and deletes saved copies and sets the space they may use. Saving a
// copy and clearing a log start from the "Registros" tab. The log table is
// filled in one batch and keeps at most kMaxLinhasAoVivo rows (the newest).
//
// Every read, poll and search reply carries the reply generation of
// `acompanhamento` current when it was sent, and is ignored once that
// generation has passed, so a slow reply never overwrites a newer view.
class TelaLogs : public Tela {
    Q_OBJECT
public:
    explicit TelaLogs(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;
    void recarregar() override;

    // The table keeps at most this many of the newest rows (live follow, copies).
    static constexpr int kMaxLinhasAoVivo = 5000;
    // Lines of a first read of one log.
    static constexpr int kLinhasDaLeitura = 500;
    // Poll interval of the live follow.
    static constexpr int kIntervaloAoVivoMs = 3000;
    // The most hits the appliance returns per search (per log for the system source).
    static constexpr int kMaxResultadosDaBusca = 100;

private:
    void montar();
    QWidget* montarAbaRegistros();

    void carregarEntradas();
    void buscarNovidades();
    void fazerBusca();
    void alternarAoVivo();
    void recomecarAoVivo();
    void pararAoVivo();
    void aplicarArquivos(const QList<dominio::logs::Arquivo>& lista);
    void atualizarBotaoLimpar();
    // Returns how many of the oldest lines did not fit in the table. `total`
    // counts the lines of the reply when only the newest came as records.
    int aplicarEntradas(const QList<dominio::logs::Entrada>& entradas, bool ehBusca, qsizetype total = -1);
    // Fills the table with the rows of the newest of `recebidas` entries
    // (`total` lines in all); returns how many lines are not shown.
    int preencherComEntradas(QList<LinhaDaTabela> linhas, qsizetype recebidas, qsizetype total);
    void avisarFalhaDeLeitura(const QString& texto);
    void limparAvisoDeLeitura();

    void verCopia(const QString& arquivo);
    // The copy's name editor; a refused copy opens it again on the name typed.
    void abrirSalvarCopia(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarLimpar();
    void concluirLimpeza(const QString& fonte, bool sistema, bool ok, const QString& mensagem, const QString& erro);
    QString fonteEscolhida() const;

    Abas* abas = nullptr;
    AbaCopiasDeLogs* abaCopias = nullptr;
    QComboBox* fontes = nullptr;
    CampoCyber* busca = nullptr;
    TabelaCyber* tabela = nullptr;
    Rotulo* situacao = nullptr;
    BotaoCyber* botaoGuardar = nullptr;
    BotaoCyber* botaoLimpar = nullptr;
    QList<dominio::logs::Arquivo> arquivos;
    BotaoCyber* botaoAoVivo = nullptr;
    QTimer* temporizador = nullptr;
    bool acompanhando = false;
    dominio::logs::Acompanhamento acompanhamento;
    QString avisoDeLeitura; // the notice of a failed read, while it is the one shown
    bool mostrandoCopia = false;
    bool linhasDescartadas = false; // the follow dropped its oldest rows
};

} // namespace zuna
