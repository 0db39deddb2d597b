#pragma once

#include "links/Failover.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <memory>

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class Selo;
class TabelaCyber;

// "failover": the appliance's gateway failover. The monitor daemon's badge,
// sentence and start/stop button, a warning when the daemon and the rules
// disagree, one row per rule with the gateway in use (warning colour when it
// is on the backup path), and per-row switch, edit and remove. Every change
// reads the board again.
class TelaFailOver : public Tela {
    Q_OBJECT
public:
    explicit TelaFailOver(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;
    void aplicarQuadro(const dominio::failover::Quadro& q);
    // The end of every change: the frame's completion.
    void aoConcluir(bool ok, const QString& mensagem, const QString& erro) { concluirAlteracao()(ok, mensagem, erro); }
    void alternarMonitor();
    void alternarRegra(const dominio::failover::Regra& regra);
    void confirmarRemocao(const dominio::failover::Regra& regra);
    // The rule editor; after a refusal, on what the user typed (`recusada`).
    void abrirRegra(const dominio::failover::Regra& regra, bool nova,
                    const avisoNoCampo::EdicaoRecusada& recusada = {});

private:
    friend class TesteTelaFailOver;

    enum Coluna {
        ColNome,
        ColDestino,
        ColPrimario,
        ColBackup,
        ColAtivo,
        ColUltimoCheck,
        ColTrocas,
        ColAcao,
        NumColunas
    };

    void montar();
    // A yes/no question over the screen; true only when accepted and the
    // screen is still there.
    bool perguntar(const QString& titulo, const QList<std::pair<QString, int>>& textos, const QString& confirmar,
                   int variante, const QString& palavra = QString());

    // One row's actions: switch, edit (its main action) and remove.
    QList<AcaoDaLinha> acoesDaLinha(const dominio::failover::Regra& r, bool pode);
    static QList<LinhaDaTabela> montarLinhas(const QList<dominio::failover::Regra>& regras);

    dominio::failover::Quadro quadro;
    int geracaoDasLinhas = 0; // of the last fill asked: an older build is dropped
    // The list the table's rows act on; the one it replaces is let go off
    // the GUI thread.
    std::shared_ptr<const void> listaDasLinhas;
    // Whether the last "listar" succeeded: a new rule's checks (one switched-on
    // rule per destination) rest on it.
    bool quadroLido = false;
    bool leituraDoQuadroFalhou = false; // the last read failed (else one is under way)
    // The rules were let go while the screen was left and are not read
    // again yet: the monitor's button waits for them.
    bool regrasSoltas = false;
    int ultimaLeitura = 0; // the board read last asked for
    Selo* seloDoMonitor = nullptr;
    Rotulo* frase = nullptr;
    BotaoCyber* botaoMonitor = nullptr;
    BotaoCyber* botaoNova = nullptr;
    LinhaDeAviso* aviso = nullptr;     // what the board says: the monitor and the rules disagree
    LinhaDeAviso* resultado = nullptr; // the frame's notice line
    TabelaCyber* tabela = nullptr;
};

} // namespace zuna
