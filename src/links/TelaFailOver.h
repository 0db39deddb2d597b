#pragma once

#include "links/Failover.h"
#include "shell/Tela.h"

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
    void recarregar();
    void aplicarQuadro(const dominio::failover::Quadro& q);
    void aoConcluir(bool ok, const QString& mensagem, const QString& erro);
    void alternarMonitor();
    void alternarRegra(const dominio::failover::Regra& regra);
    void confirmarRemocao(const dominio::failover::Regra& regra);
    void abrirRegra(const dominio::failover::Regra& regra, bool nova);

    static constexpr int kLimite = 500;

private:
    friend class TesteTelaFailOver;

    void montar();
    static bool podeAlterar();
    bool recusarSeSomenteLeitura();
    void mostrar(const QString& texto, bool sucesso);
    // A yes/no question over the screen; true only when accepted and the
    // screen is still there.
    bool perguntar(const QString& titulo, const QList<std::pair<QString, int>>& textos, const QString& confirmar,
                   int variante, const QString& palavra = QString());

    dominio::failover::Quadro quadro;
    Selo* seloDoMonitor = nullptr;
    Rotulo* frase = nullptr;
    BotaoCyber* botaoMonitor = nullptr;
    BotaoCyber* botaoNova = nullptr;
    LinhaDeAviso* aviso = nullptr;
    LinhaDeAviso* resultado = nullptr;
    TabelaCyber* tabela = nullptr;
};

} // namespace zuna
