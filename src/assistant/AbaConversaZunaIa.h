#pragma once

#include "assistant/ConversaZunaIa.h"
#include "assistant/ZunaIa.h"
#include "shell/PaginaDeAba.h"
#include "shell/TextoSeguro.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFrame;
class QPlainTextEdit;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;
class Selo;

// The assistant screen's tab "conversa": the user asks, the assistant's
// answer streams into the view, the tokens used are counted, and a change
// the assistant proposes waits on a card for CONFIRMAR or CANCELAR. The
// whole history stays here (never saved); the newest turns that fit one
// command line, at most 20, are sent with each question. Errors go to the
// tab's own error line, which nothing of the settings tab writes over. The
// settings it gates on are handed to it (aplicarConfiguracao).
class AbaConversaZunaIa : public PaginaDeAba {
    Q_OBJECT
public:
    static constexpr int kMaximoDeFalas = 20;

    explicit AbaConversaZunaIa(QWidget* pai = nullptr);

    // The settings read or saved: the model badge, the error line emptied, the gating.
    void aplicarConfiguracao(const dominio::zunaia::Configuracao& c);
    // Enables asking exactly when the user may converse, the settings are
    // complete, no chat runs and no proposal waits; says why not.
    void aplicarNivel();

    void perguntar();
    void enviarConversa();
    void parar();
    void limparConversa();
    void decidirAcao(bool confirmar);
    void mostrarConversa();
    void mostrarAcao();
    // Leaving the screen: a running chat is asked to stop.
    void pararAoSair();
    // The tab's error line: shown with a text, hidden when empty.
    void mostrarErro(const QString& texto);
    void limparErro();

    // A chat runs or a decision waits: the screen then skips its reload.
    bool ocupada() const { return conversando || decidindo; }
    bool configuracaoCompleta() const;
    bool acaoPendente() const { return acaoId.size() == 16; }

    // The view's text for a history and an answer still arriving: every
    // turn cleaned and in bounded lines (textoEmLinhasLimitadas).
    static QString textoDaConversa(const QList<dominio::zunaia::Fala>& falas, const QString& respostaParcial);
    // The proposed command as the card shows it: exactly as it will run,
    // every hidden character written out. Empty when it is too long to be
    // read whole on the card: the proposal can then only be cancelled.
    static QString comandoNoCartao(const QString& comando);

    const QList<dominio::zunaia::Fala>& historico() const { return falas; }
    qint64 tokens() const { return totalDeTokens; }

    Selo* seloModelo = nullptr;
    Rotulo* linhaDeStatus = nullptr;
    Rotulo* linhaDeTokens = nullptr;
    BotaoCyber* botaoLimpar = nullptr;
    Rotulo* linhaDeErro = nullptr;
    QPlainTextEdit* vistaDaConversa = nullptr;
    QFrame* cartaoAcao = nullptr;
    Rotulo* rotuloMotivo = nullptr;
    Rotulo* rotuloDetalhe = nullptr;
    Rotulo* rotuloNota = nullptr;
    BotaoCyber* botaoConfirmar = nullptr;
    BotaoCyber* botaoCancelar = nullptr;
    CampoCyber* campoPergunta = nullptr;
    BotaoCyber* botaoPerguntar = nullptr;
    BotaoCyber* botaoParar = nullptr;

private:
    friend class TesteTelaZunaIa;

    void montar();
    void aplicarTema();
    void aoEvento(const dominio::zunaia::EventoDaConversa& e);
    void aoTerminar(bool ok, const QString& erro);
    void aoDecidir(bool confirmar, bool ok, const dominio::zunaia::ResultadoDaAcao& r, const QString& erro);
    void esquecerAcao();
    void mostrarNota(const QString& texto, int cor);
    bool podeConfirmar() const;
    // The view follows the answer at most every few tens of milliseconds.
    void agendarConversa();

    QList<dominio::zunaia::Fala> falas;
    // What the view shows of each turn of `falas` (same order), made once.
    QStringList falasMostradas;
    QString respostaParcial;
    TextoEmLinhasLimitadas parcialMostrada; // respostaParcial as the view shows it
    QString acaoId;
    QString acaoComando;
    QString acaoComandoMostrado; // comandoNoCartao(acaoComando)
    QString acaoMotivo;
    bool conversando = false;
    bool decidindo = false;
    // This chat brought an answer, a proposal or an error (else the user is told it did not answer).
    bool respondeu = false;
    // The user stopped this chat (PARAR, or leaving the screen).
    bool paradaPedida = false;
    qint64 totalDeTokens = 0;
    dominio::zunaia::Configuracao configuracao;
    bool vistaAgendada = false;
    QString textoNaVista; // what the view holds, as mostrarConversa last wrote it
};

} // namespace zuna
