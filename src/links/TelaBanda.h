#pragma once

#include "links/Banda.h"
#include "shell/AvisoNoCampo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <memory>

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class Rotulo;
class TabelaCyber;

// "banda": the appliance's bandwidth queues, in the order they match. Count
// line, notes (guaranteed/burst values not applied, a limit not in force, an
// order not applied yet), REAPLICAR TUDO, NOVA FILA, one row per queue with
// its rule numbers, target, maxima, priority and kind, and per-row move,
// traffic, switch, edit and remove. Every change reads the list again.
class TelaBanda : public Tela {
    Q_OBJECT
public:
    explicit TelaBanda(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;
    void aplicarFilas(const dominio::leitura::ListaLida<dominio::banda::Fila>& filas);
    // The end of a change: a saved queue whose limit the tool reports as not
    // in force shows the limit warning instead of a success; then the
    // frame's completion.
    void aoConcluir(bool ok, const QString& mensagem, const QString& erro);
    void aplicarNoEquipamento();
    void moverFila(const dominio::banda::Fila& fila, int passo);
    void alternarFila(const dominio::banda::Fila& fila);
    void confirmarRemocao(const dominio::banda::Fila& fila);
    // The queue editor; a refused save opens it again on what was typed.
    void abrirFila(const dominio::banda::Fila& fila, bool nova, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void mostrarTrafego(const dominio::banda::Fila& fila);

    // "%1 B" up to 1023 (negative counts unchanged), else KB, MB, GB or TB with one decimal.
    static QString textoDeBytes(qint64 bytes);

    int ultimaLeitura = 0; // the list read last asked for

private:
    friend class TesteTelaBanda;

    enum Coluna { ColPosicao, ColNome, ColAlvo, ColSubida, ColDescida, ColPrioridade, ColTipo, ColAcoes, NumColunas };

    void montar();
    static QList<LinhaDaTabela> montarLinhas(const QList<dominio::banda::Fila>& filas);
    // One row's actions: up, down, traffic, switch, edit (its main action) and remove.
    QList<AcaoDaLinha> acoesDaLinha(const dominio::banda::Fila& f, int linha, qsizetype quantas, bool pode);
    // A change's answer as the user is told it: a saved queue whose limit is
    // not in force shows the limit warning, and the line stays empty.
    dominio::ResultadoDeAlteracao resultadoDaFila(dominio::ResultadoDeAlteracao resultado);
    bool perguntar(const QString& titulo, const QList<std::pair<QString, int>>& textos, const QString& confirmar,
                   int variante);

    LinhaDeAviso* mensagem = nullptr; // the frame's notice line
    Rotulo* contagem = nullptr;
    int ligadasMostradas = 0; // what the summary counts beside the queues shown
    qsizetype ilegiveisMostradas = 0; // the queues of that list no row shows
    Rotulo* avisoDeGarantia = nullptr;
    Rotulo* avisoDeLimite = nullptr;
    Rotulo* avisoDeOrdem = nullptr;
    BotaoCyber* botaoReaplicar = nullptr;
    BotaoCyber* botaoNovaFila = nullptr;
    TabelaCyber* tabela = nullptr;
    QList<dominio::banda::Fila> filas;
    int geracaoDasLinhas = 0; // of the last fill asked: an older build is dropped
    // The list the table's rows act on; the one it replaces is let go off
    // the GUI thread.
    std::shared_ptr<const void> listaDasLinhas;
};

} // namespace zuna
