#pragma once

#include "links/Watchdog.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <memory>

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class Selo;
class TabelaCyber;

// "watchdog": the appliance's network watchdog. The service badge and
// sentence, one row per monitor (state, what is tested, when it acts, what it
// does — with a danger badge for switched-on monitors that restart the network
// or the appliance), per-row test, switch, edit and remove, the monitor
// editor (EditorDeMonitor.h) and the one-off test. Notices, the read-only
// refusal and the end of every change go through the frame; every change
// reads the board again.
class TelaWatchDog : public Tela {
    Q_OBJECT
public:
    explicit TelaWatchDog(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;
    void aplicarQuadro(const dominio::watchdog::Quadro& quadro);
    // The rows of `monitores` (plain values: built off the GUI thread for a long list).
    static QList<LinhaDaTabela> montarLinhas(const QList<dominio::watchdog::Monitor>& monitores);
    // One row's actions: test, switch, edit (its main action) and remove.
    QList<AcaoDaLinha> acoesDaLinha(const dominio::watchdog::Monitor& m, bool pode);
    // The end of every change: the frame's completion.
    void aoConcluir(bool ok, const QString& mensagem, const QString& erro) { concluirAlteracao()(ok, mensagem, erro); }
    void alternar(const dominio::watchdog::Monitor& monitor);
    void confirmarRemocao(const dominio::watchdog::Monitor& monitor);
    // The monitor editor; after a refusal, on what the user typed (`recusada`).
    void abrirMonitor(const dominio::watchdog::Monitor& monitor, bool novo,
                      const avisoNoCampo::EdicaoRecusada& recusada = {});
    void testarAgora(const dominio::watchdog::Monitor& monitor);

    int ultimaLeitura = 0; // the board read last asked for

private:
    friend class TesteTelaWatchDog;

    enum Coluna { ColEstado, ColNome, ColAlvo, ColQuando, ColAcao, ColAcoes, NumColunas };

    void montar();
    void mostrarLinhas(const QList<dominio::watchdog::Monitor>& monitores, QList<LinhaDaTabela>& linhas, bool pode);

    int geracaoDasLinhas = 0; // of the last fill asked: an older build is dropped
    // The list the table's rows act on; the one it replaces is let go off
    // the GUI thread.
    std::shared_ptr<const void> listaDasLinhas;

    Selo* seloDoServico = nullptr;
    Rotulo* frase = nullptr;
    BotaoCyber* botaoNovo = nullptr;
    LinhaDeAviso* situacao = nullptr; // the frame's notice line
    Rotulo* resumo = nullptr;
    QString resumoMostrado; // the summary of the rows shown
    TabelaCyber* tabela = nullptr;
};

} // namespace zuna
