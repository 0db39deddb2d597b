#pragma once

#include "shell/Relatorio.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "system/Atualizacoes.h"

#include <functional>

class QPlainTextEdit;
class QTimerEvent;

namespace zuna {

class BotaoCyber;
class LinhaDeAviso;
class PainelCyber;
class Rotulo;
class Selo;

// "atualizacao": installed and published versions, what an update would
// apply, the release notes, and an update job followed every 2000 ms (one
// job-state request at a time) through the appliance's restart, when the
// link is lost and the user must log in again.
class TelaAtualizacoes : public Tela {
    Q_OBJECT
public:
    explicit TelaAtualizacoes(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

    static constexpr int kIntervaloMs = 2000;
    // The log view holds the job's last lines only: a log of megabytes would
    // stall the window while the view lays it out.
    static constexpr int kLinhasDoRegistro = 1000;
    static constexpr qint64 kJanelaDoInicioMs = 60000;

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    friend class TesteTelaAtualizacoes;

    void montar();
    QWidget* montarQuadro();
    QWidget* montarNovidades();
    QWidget* montarAndamento();
    CaixaDeSaida* criarCaixaDeTexto(int altura);

    void procurar();
    void consultarAndamento();
    void mostrarDisponibilidade(const dominio::atualizacoes::Disponibilidade& d);
    void mostrarFalhaDaConsulta(const QString& erro);
    void mostrarNovidades(const QString& texto);
    void mostrarAndamento(const dominio::atualizacoes::Trabalho& t);
    void mostrarRegistro(const QString& log);
    void atualizarControles();
    void confirmarAtualizacao();
    void confirmarLimpeza();
    void ligarTimer();
    void desligarTimer();

    dominio::atualizacoes::Disponibilidade disponibilidade;
    bool podeAtualizar = false;
    QString nota;
    QString estado = QStringLiteral("parado");
    bool acompanhando = false;
    int falhasSeguidas = 0;
    qint64 semRespostaDesdeMs = 0;
    bool consultando = false;
    bool recemIniciada = false;
    bool inicioNaoVisto = true; // since the accepted start, the job was never seen running
    qint64 iniciadaEmMs = 0;
    int idDoTimer = 0;
    bool naTela = false;                     // between aoEntrar and aoSair: only then does the polling run
    QString registroMostrado;                // the job's log as the view holds it
    TextoEmLinhasLimitadas registroEmLinhas; // what the view holds of it: clean, in bounded lines
    // Milliseconds on a monotonic clock (the start window, the no-reply seconds); tests replace it.
    std::function<qint64()> relogioMs;

    LinhaDeAviso* rotuloAviso = nullptr;
    Rotulo* rotuloInstalada = nullptr;
    Rotulo* rotuloPublicada = nullptr;
    Rotulo* rotuloSituacao = nullptr;
    Rotulo* rotuloProgramas = nullptr;
    BotaoCyber* botaoProcurar = nullptr;
    BotaoCyber* botaoAtualizar = nullptr;
    Rotulo* rotuloNota = nullptr;
    Rotulo* rotuloUltimaConsulta = nullptr;
    PainelCyber* painelNovidades = nullptr;
    CaixaDeSaida* textoNovidades = nullptr;
    PainelCyber* painelAndamento = nullptr;
    Selo* seloAndamento = nullptr;
    Rotulo* rotuloFase = nullptr;
    BotaoCyber* botaoLimpar = nullptr;
    QPlainTextEdit* textoRegistro = nullptr;
};

} // namespace zuna
