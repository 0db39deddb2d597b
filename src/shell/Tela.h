#pragma once

#include "core/Pedidos.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Rotulo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace zuna {

class Abas;
class LinhaDeAviso;
class OrdensEmAndamento;
class PaginaDeAba;
namespace editorQueReabre {
struct Dono;
}

// Base of every screen of the main window, and the frame its pages share.
//
// The main window is the only caller of entrar/sair, which mark the screen
// shown or left and call the virtual operations:
//  - aoEntrar: the screen has just become the shown one (also right after it
//    was built). Load data, start timers and live streams here.
//  - aoSair: the screen is being left, or the session ends while it is shown.
//    Stop timers and live streams here.
//  - ativarModoVitrine: the screen shows fixed sample data instead of asking
//    the appliance (screens that support it override it).
//  - recarregar: reads again what the screen shows. By default the page of
//    the tab shown (usarAbas); screens without tabs override it.
// A screen lives in the window's cache between visits and is deleted when the
// session ends.
//
// The frame owns what every screen needs once:
//  - the one notice line (linhaDeAviso(), placed by the screen in its layout;
//    notices go through mostrarAviso/limparAviso), on which an order's
//    progress and outcome outrank a read's passing notice (mostrarProgresso,
//    avisarLeitura, limparAvisoDeLeitura, mostrarErroDeLeitura);
//  - the one read-only refusal (recusarSeSomenteLeitura: the message, and
//    nothing is sent);
//  - the completion of a change (concluirAlteracao: its message or error on
//    the notice line, then the reload of what is shown, only while the
//    screen is still the shown one);
//  - with tabs (usarAbas), aoEntrar/aoSair passed to the page shown;
//  - one order in flight (comecarOrdem/concluirOrdem/terminarOrdem): a
//    change's button is unavailable from the click until its answer, and a
//    second click sends nothing;
//  - a second line for informational notes (linhaDeInformacao: caps, counts,
//    live counters), so that they never replace a change's outcome;
//  - long jobs (comecarTrabalho): their progress shows whenever the screen
//    is shown, their outcome stays until the user has seen it, and one that
//    ends while the screen is left is told to the window (desfechoLonge);
//  - one reply's dialog at a time (abrirDialogoDaResposta), and only while
//    the screen is shown;
//  - the note that a request of this screen waits behind another one that
//    the appliance is still running (on the informational line).
//
// Entering a screen empties its notice line of ordinary notices (the
// screen's own, a read's, an outcome already seen); a job's progress and an
// outcome not seen yet stay.
//
// The reads the frame asks itself (entering the screen, or a tab as it is
// shown; the reload after a change) and
// those their answers ask never replace a job's progress or a change's
// outcome, whatever the screen does with their answers (mostrarAviso,
// limparAviso, mostrarErroDeLeitura): their failure is said in the table it
// leaves unfilled (leituraDaTabela::dizerFalha) or, else, under the outcome
// on the same line ("Ao ler de novo: ...").
class Tela : public QWidget {
    Q_OBJECT
public:
    Tela(const QString& id, const QString& titulo, QWidget* pai);

    // Called by the main window: mark the screen shown (or left) and call
    // aoEntrar (aoSair). A screen counts as shown from its construction
    // until the first sair.
    void entrar();
    void sair();
    bool mostrada() const { return estaMostrada; }

    // A screen (aba false) or a tab page (aba true) was left: its tables
    // that read their list again when shown let go of a long one
    // (TabelaCyber::soltarAoSair). The frame calls it on leaving a screen and
    // on changing its tab; a screen with a tab strip of its own calls it for
    // the page its strip leaves.
    static void soltarListasDe(QWidget* deixado, bool aba);
    // The screen or tab page is shown again: its tables keep what they are
    // filled with (the frame calls it on entering a screen and a tab; a screen
    // with a strip of its own calls it for the page its strip shows).
    static void retomarListasDe(QWidget* mostrado);

    // With tabs, both pass the call to the page shown; without, they do
    // nothing. Screens that override them call the base when they use tabs.
    virtual void aoEntrar();
    virtual void aoSair();
    virtual void ativarModoVitrine();
    virtual void recarregar();

    const QString& idDaTela() const { return id; }
    const QString& tituloDaTela() const { return titulo; }

    // --- The frame ---
    // The notice line: a change's outcome (concluirAlteracao, concluirOrdem),
    // errors, refusals and the screen's own notices about what it does.
    LinhaDeAviso* linhaDeAviso() const { return aviso; }
    // The screen's own notice (a refusal, a check that failed, what it
    // does): it replaces whatever the line shows; limparAviso empties it.
    // What a read's answer says of an outcome that was still under way
    // (desfechoEmCurso) replaces it, also from the frame's own reads.
    void mostrarAviso(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);
    void limparAviso();
    // The line shows a change's outcome that says the thing is still under
    // way (a success whose message ends in "…", as an appliance answers a
    // start it runs on its own): the next read of what it changed says how
    // it ended, with mostrarAviso.
    bool desfechoEmCurso() const;
    // A text that says something is still going on: it ends in "…" or "...".
    static bool dizEmCurso(const QString& texto);

    // An order's progress and its outcome outrank a read's passing notice.
    // A long job's progress holds the line while its order runs, until its
    // outcome (concluirOrdem) replaces it; an outcome holds the line until
    // the user opens something else. A read opened while the progress shows
    // does not put "Lendo…" over it, and a read's answer never clears nor
    // replaces a progress or an outcome (a read opened after the outcome was
    // shown takes the line: the user has seen the outcome):
    //     avisarLeitura(QStringLiteral("Lendo %1…").arg(nome));
    //     pedir(this, ..., [this](bool ok, ...) {
    //         if (!ok) return mostrarErroDeLeitura(erro);
    //         limparAvisoDeLeitura();
    //         ...
    //     });
    // The progress of the order `chave` in flight ("Restaurando banco…").
    // Shown after comecarOrdem; once the order ended without an outcome
    // (terminarOrdem) it holds the line no more.
    void mostrarProgresso(const QString& chave, const QString& texto, Rotulo::Cor cor = Rotulo::Ok);
    // A read the user opened says it is reading, unless an order's progress
    // holds the line (an outcome on the line was seen before the user opened
    // the read: it gives way). While a job runs, its progress shows instead.
    // The reads the frame itself opens (entering the screen, the reload after
    // a change) never take the line from a progress or an outcome.
    void avisarLeitura(const QString& texto, Rotulo::Cor cor = Rotulo::Ok);
    // A read's answer came: the line is emptied unless an order's progress
    // or an outcome holds it.
    void limparAvisoDeLeitura();
    // A read failed: its error, unless an order's progress or an outcome
    // holds the line.
    void mostrarErroDeLeitura(const QString& erro);

    // The informational line: notes about what is shown that stay true
    // across changes (a cap: "Mostrando os primeiros 2000 snapshots…", a
    // count, a live counter). They go here and only here, never to the
    // notice line, so a change's outcome or an error on the notice line is
    // never replaced by them, and they are never lost to one either. The
    // screen places it in its layout (as a rule right under the notice
    // line; a screen that did not is given that place when the line first
    // shows something). Hidden while empty; guardarEspaco keeps its room.
    LinhaDeAviso* linhaDeInformacao() const { return informacao; }
    void mostrarInformacao(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);
    void limparInformacao();

    // While a request of this screen (or of a page or a widget of it) has
    // waited longer than a few seconds behind one the appliance is still
    // running, the informational line says what runs and for how long
    // ("Esperando o equipamento terminar: … (há 2 min)"), after the screen's
    // own note; an empty text takes it away. Set by the frame's watcher
    // (shell/AvisoDeEspera.h), never by screens.
    void definirAvisoDeEspera(const QString& texto);
    QString avisoDeEspera() const { return textoDeEspera; }

    // --- One order in flight ---
    // Every change, long job or stream that a click sends is an order with a
    // key of this screen ("salvar", "remover:" + the row's name, ...; pages
    // of one screen share the keys, so each uses its own). The handler
    // starts it before sending anything:
    //     if (recusarSeSomenteLeitura() || !comecarOrdem("exportar", botaoExportar))
    //         return;
    //     dominio::bancos::exportar(this, ..., concluirOrdem("exportar"));
    // comecarOrdem gives false, and the handler sends nothing, while the
    // order is in flight (a second click). Otherwise the order is in flight
    // and `botao` (if any) is unavailable until its end, its tooltip saying
    // it is running; at the end it gets back the availability and tooltip
    // that the screen gave it last. Meanwhile the button stays unavailable
    // whatever the screen does; what the screen asked meanwhile applies at
    // the end: foco::definirDisponivel, a new tooltip, desabilitarComMotivo.
    // A screen never disables a button with a plain setEnabled: only the
    // kit does (foco::definirDisponivel, desabilitarComMotivo, an order),
    // so the focus it held waits and comes back (shell/Foco.h).
    bool comecarOrdem(const QString& chave, QWidget* botao = nullptr);
    bool ordemEmAndamento(const QString& chave) const;
    // A long job (a clone, a snapshot, a copy of a base...): the order
    // `chave` as comecarOrdem, with what it is in the user's words. `nome`
    // ("clonagem de web01") names it to the requests that wait behind it and
    // in the window when it ends while the screen is left; `progresso`
    // ("Clonando web01…") holds the notice line while it runs, also across
    // leaving and entering the screen, until its outcome (concluirOrdem).
    //     if (!comecarTrabalho("clonar", "clonagem de web01", "Clonando web01…", botao))
    //         return;
    //     dominio::vm::clonar(this, ..., concluirOrdem("clonar"));
    bool comecarTrabalho(const QString& chave, const QString& nome, const QString& progresso, QWidget* botao = nullptr);
    // Ends the job `chave` (comecarTrabalho) that watches something on the
    // appliance until it shows what was asked, with what came of it in
    // words and tone ("web01 desligada.", Ok; "web01 não mudou em 120 s:
    // continua ligada.", Atencao): an outcome as every other (on the notice
    // line until seen; in the top strip while the screen is left). Nothing
    // is read again.
    void concluirTrabalho(const QString& chave, const QString& texto, Rotulo::Cor cor);
    // The jobs (their names) that were still running when the session of
    // this screen ended (while it ends: those in flight): their outcome
    // never comes to it.
    QStringList trabalhosDeixados() const;
    // The oldest job of this screen in flight, in the user's words (its
    // name, else its progress); empty when none.
    QString trabalhoEmPalavras() const;
    // The change's callback for an order started with comecarOrdem: ends
    // the order (the button is back), then completes as concluirAlteracao
    // (message or error on the notice line, `depois`, the reload of what is
    // shown). Made after comecarOrdem; an answer that comes after its order
    // was already ended (the session ended meanwhile) never ends a newer one.
    // `recarga` Nao: a job that changes nothing the screen shows (a copy
    // of a base) ends with its outcome and no reload.
    enum class Recarga { Sim, Nao };
    dominio::AoAlterar concluirOrdem(const QString& chave,
                                     std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                     Recarga recarga = Recarga::Sim);
    // The save of a form the user typed (settings): as concluirOrdem, except
    // that only a save that succeeded reloads. A refused one leaves the form
    // as the user left it, with the appliance's reason on the notice line and
    // beside the field it names (`campos`, avisoNoCampo::campoNomeado), so
    // the user fixes that value and saves again. A password among `campos`
    // typed for the save and forgotten before its refusal came (the screen
    // was left) is asked again in the reason (avisoNoCampo::
    // pedirSegredosDeNovo). The order may be a long job (comecarTrabalho):
    // its outcome keeps the job's name, as concluirOrdem's.
    dominio::AoAlterar concluirGravacao(const QString& chave, CamposDoFormulario campos,
                                        std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {});
    // The save of an editor dialog of the screen, as PaginaDeAba's: after
    // `depois`, a refusal opens the editor again (`reabrir(r)`, on what the
    // user typed: Dialogo::digitacao, avisoNoCampo::reabrirDialogo) as a
    // reply's dialog, at once while the screen is shown, else when the user
    // comes back to it (the refusal waits on the notice line meanwhile and
    // is said in the top strip).
    //     const Dialogo::Digitacao digitada = d.digitacao();
    //     salvar(this, rota, concluirEditor([this, rota, digitada](const dominio::ResultadoDeAlteracao& r) {
    //         editar(rota, {digitada, r});
    //     }));
    //
    // A save whose answer never came (dominio::desfechoIncerto) may have
    // been made: it is no refusal. With `conferir`, the list it reads is
    // read right before the save is sent (the session runs requests in
    // order: it shows the appliance before the change), and again after the
    // answer never came; both say whether they show the record as the user
    // sent it (dominio::conferirAntesEDepois). Absent before and shown
    // after, the change is told done, by its name, and no editor opens;
    // otherwise the editor opens again on the typing under the warning tone,
    // never sent again by itself (its save checks once more:
    // enviarDoEditor): not shown after, it says the change is missing;
    // shown before as well (or the list before not read), that it may have
    // been made and to check.
    using ConferenciaDoEditor =
        std::function<void(const QObject* contexto, std::function<void(bool lida, bool achada)> responder)>;
    dominio::AoAlterar concluirEditor(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                      std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                      const QString& chave = QString(), ConferenciaDoEditor conferir = {});
    // `reabrir` opens as a reply's dialog now or, when it cannot (the
    // screen is left), once the screen is shown again.
    void reabrirEditor(std::function<void()> reabrir);
    // The save of an editor: `enviar` sends it. An editor opened again after
    // a save whose answer never came (`recusada` holds that outcome and what
    // the list showed before it) reads the appliance first (`conferir`, a
    // read of the order: contextoDaOrdem) and sends only when the record is
    // still not there as typed: found, and absent before the first save, it
    // is told done and nothing is sent; found, and there before too (or not
    // known), nothing is sent and the line says it may have been made;
    // not read, nothing is sent and the editor opens again (`reabrir`)
    // saying so. The order `chave` (if any) ends when nothing is sent. Any
    // other save sends at once.
    void enviarDoEditor(const avisoNoCampo::EdicaoRecusada& recusada, const ConferenciaDoEditor& conferir,
                        std::function<void()> enviar, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                        const QString& chave = QString());
    // A question between an editor's save and its sending, asked from the
    // answer of a read of the order (contextoDaOrdem): as a reply's dialog
    // (never over another screen); `perguntar` gives whether the user goes
    // on, and `enviar` then sends. Given up (the user left, another reply's
    // dialog took its turn), nothing is sent: the frame says so
    // (avisarEdicaoNaoEnviada, `pedido` in the user's words) and the editor
    // opens again on the typing (`reabrir`). The order `chave` (if any) ends
    // when nothing is sent.
    void perguntarAntesDeEnviar(std::function<bool()> perguntar, std::function<void()> enviar, const QString& pedido,
                                std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                const QString& chave = QString());
    // The context of the reads an order asks before it sends (the list a
    // save checks against, the settings a removal starts from): they are
    // part of the order, so leaving the screen never gives them up as it
    // gives up the screen's own reads; their answers come while the screen
    // lives.
    const QObject* contextoDaOrdem() const { return &contextoDeOrdem; }
    // What the frame says of such a save: the record found as typed, not
    // there before (after the change's name: textoDaEdicaoFeita); not
    // found, under the warning tone; the check not read; found but there
    // before as well, or not known before (textoDaEdicaoIncerta).
    static const QString kEdicaoConferidaFeita;
    static const QString kEdicaoConferidaAusente;
    static const QString kEdicaoNaoConferida;
    static const QString kEdicaoConferidaIncerta;
    static QString textoDaEdicaoFeita(const dominio::ResultadoDeAlteracao& r);
    static QString textoDaEdicaoIncerta(const dominio::ResultadoDeAlteracao& r);

    // Ends an order that has no AoAlterar: a stream's end, a long job's last
    // reply, a local refusal or a cancelled dialog after comecarOrdem.
    void terminarOrdem(const QString& chave);
    // Every order ends when the session ends (logout, or the link lost).

    // A reply's dialog, one at a time: the only way a reply opens a modal
    // dialog. `abrir` runs now when the screen is shown and no other reply's
    // dialog is on view, nor a modal dialog the user opened (a confirmation,
    // an editor) that the one who asked is not inside (a page placed in that
    // dialog opens over it); while one is, it waits for that one to close,
    // one at a time: the dialog of a later request replaces one still
    // waiting, and one of an earlier request gives way to the one waiting
    // (the order the requests were asked in, not the order their answers
    // came back in: VezDoPedido). It never opens once the screen was left
    // (nor when `podeAbrir` says no: a page that is no longer the one
    // shown); `senao` then runs instead, as soon as that is known (at once,
    // on leaving the screen, when a later one takes its turn), so a reply
    // whose dialog never opens still says its outcome. Without a
    // `senao`, the frame says that a reply's dialog was not opened, as an
    // outcome (on the notice line until seen; in the top strip while the
    // screen is left), or under the job's progress or the outcome that holds
    // the line, so no reply is dropped unsaid:
    //     pedir(this, ..., [this](bool ok, const Dados& dados, const QString& erro) {
    //         if (!ok) return mostrarAviso(erro, Rotulo::Perigo);
    //         abrirDialogoDaResposta([this, dados] { DialogoAjuda::mostrar(this, ...); });
    //     });
    // `abrir` may run after the reply's call returned: it captures copies.
    void abrirDialogoDaResposta(std::function<void()> abrir, std::function<bool()> podeAbrir = {},
                                std::function<void()> senao = {});
    // The dialog of a click that must read before it opens (the list a
    // copy dialog shows) is one intention: the click starts the order
    // `chave` before it asks (comecarOrdem), so that while the read waits,
    // behind a long job of another screen say, its button is busy and says
    // so, and a second press asks nothing again. The read's answer opens
    // the dialog through this: the order ends as the dialog opens (a modal
    // dialog takes every press from then on; what it sends is an order of
    // its own), or when it never does (`senao` then runs; without one, the
    // frame says the dialog was not opened, as abrirDialogoDaResposta).
    //     if (!comecarOrdem("copia", botao)) return;
    //     pedirTabelas(this, ..., [this](bool ok, ...) {
    //         abrirDialogoDaOrdem("copia", [this, ...] { montarCopia(...); });
    //     });
    void abrirDialogoDaOrdem(const QString& chave, std::function<void()> abrir, std::function<void()> senao = {});
    // A question a request's own steps need answered before they go on (it
    // cannot wait): `abrir` runs now, as a reply's dialog, when one could
    // open now (as above, with no dialog on view over the one who asked),
    // and gives true; otherwise nothing runs and it gives false
    // (the caller then goes on as if the user said no).
    bool abrirDialogoDaRespostaJa(std::function<void()> abrir, std::function<bool()> podeAbrir = {});
    // What the frame says of a reply's dialog given up with no `senao` of
    // its own (a `senao` that adds to it calls it too): an outcome of its
    // own, or, while a job's progress or a change's outcome holds the notice
    // line, a line under it (the outcome stays).
    void avisarDialogoNaoAberto();
    // What the notice line says of a change's outcome, and in which tone:
    // the message of a success, the error of a refusal; one whose outcome
    // cannot be known (dominio::desfechoIncerto) is no failure: it says the
    // change may have been made and asks to check, in the warning tone.
    static QString textoDoDesfecho(const dominio::ResultadoDeAlteracao& r);
    static Rotulo::Cor corDoDesfecho(const dominio::ResultadoDeAlteracao& r);
    // The same for a question between an editor and its save, given up:
    // the text names the request (`pedido`, in the user's words: "a troca de
    // nome da faixa a para b"), says nothing was saved and that the editor
    // opens again on what was typed; it is given back, for the editor to
    // show as its reason.
    QString avisarEdicaoNaoEnviada(const QString& pedido);
    static QString textoDaEdicaoNaoEnviada(const QString& pedido);

    // An outcome shown on the notice line counts as seen once it has been
    // on view for kMsParaVerDesfecho while the screen is shown, or once the
    // user pressed a key or a mouse button on the screen (or a dialog of
    // it) after it came. Until then, leaving the screen keeps it as one not
    // seen: the top strip says it meanwhile (desfechoLonge), and it is on
    // the notice line again when the user comes back.
    static constexpr qint64 kMsParaVerDesfecho = 4000;
    // The clock that counts it, in ms (by default Sessao::relogioMs); tests
    // set their own. An empty function restores the default.
    static void definirRelogioDaVista(std::function<qint64()> relogio);

    // Whether the session may change things (its level is "total").
    static bool podeAlterar();
    // True, with `recusa` (the read-only message unless a screen has its
    // own) on the notice line, when the session may not change things: the
    // caller then sends nothing.
    bool recusarSeSomenteLeitura(const QString& recusa = dominio::kSomenteLeitura);

    // A change's callback that shows its message (Ok tone; an empty message
    // hides the line) or its error (Perigo), runs `depois` with the
    // result, then reloads what is shown (recarregar) when the screen is
    // still the shown one. It acts only while this screen is alive.
    dominio::AoAlterar concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {});
    // The same for a result at hand.
    void concluir(const dominio::ResultadoDeAlteracao& resultado);

    // Tabs whose pages are PaginaDeAba: the frame passes aoEntrar/aoSair to
    // the page shown (also on a change of tab while the screen is shown) and
    // recarregar reloads it.
    void usarAbas(Abas* abas);
    PaginaDeAba* paginaAtual() const;

signals:
    // An order started or ended: row actions painted from ordemEmAndamento
    // repaint.
    void ordensMudaram();
    // An outcome came while the screen is left (what, with the job's name
    // when it was one): the window says it where the user is, with a way to
    // come here. A screen left while a job of it runs, with no outcome of
    // its own waiting, says the job's progress so, in the Ciano tone, until
    // its outcome comes; andamentoLongeAcabou when its last job ended with
    // none (the progress said is stale).
    void desfechoLonge(const QString& texto, Rotulo::Cor cor);
    void andamentoLongeAcabou();

private:
    friend class PaginaDeAba;

    friend class AcaoNaTela;

    void trocouDeAba();
    void anotarTrabalhosDeixados();
    // The user pressed a key or a mouse button on the screen.
    void usuarioAgiu() { desfechoNotado = true; }
    // On leaving: an outcome on view that does not count as seen yet is
    // kept as one not seen, and said in the top strip.
    void guardarDesfechoNaoNotado();
    static qint64 agoraNaVista();
    // Whether the session numbered `numero` is still the current one.
    static bool daSessaoAtual(quint64 numero);
    // Whether a reply of `pedinte` (this screen, or a page on it) may open a
    // modal dialog now: only while the screen is the one shown, no other
    // reply's dialog is on view, and no modal dialog is open over `pedinte`
    // (one the user opened; a page inside that dialog opens over it).
    // Screens and pages never ask it: they open through
    // abrirDialogoDaResposta.
    bool podeAbrirDialogo(const QWidget* pedinte) const;
    // abrirDialogoDaResposta and abrirDialogoDaRespostaJa for `pedinte`.
    void abrirDialogoDaRespostaDe(QWidget* pedinte, std::function<void()> abrir, std::function<bool()> podeAbrir,
                                  std::function<void()> senao);
    // ... for a dialog of the user's intention `vez` (VezDoPedido): of two
    // waiting, the later intention's.
    void abrirDialogoNaVez(quint64 vez, QWidget* pedinte, std::function<void()> abrir,
                           std::function<bool()> podeAbrir, std::function<void()> senao);
    bool abrirDialogoDaRespostaJaDe(QWidget* pedinte, std::function<void()> abrir, std::function<bool()> podeAbrir);
    // The reply's dialog waiting is tried again once `dialogo` (a modal
    // dialog over the one who asked it) has closed.
    void esperarFecharDialogo(QWidget* dialogo);
    // The reply's dialog waiting for its turn gives way (the screen was
    // left, or a later one replaces it): its `senao` runs.
    void desistirDoDialogoEmEspera();
    // The screen as the owner of its editors (concluirEditor, enviarDoEditor,
    // perguntarAntesDeEnviar).
    editorQueReabre::Dono donoDoEditor();
    // The change `r` was found made: said as done, by its name, and what
    // shows is read again.
    void dizerEdicaoFeita(const dominio::ResultadoDeAlteracao& r);
    // avisarDialogoNaoAberto's placing of `texto`.
    void avisarNaoAberto(const QString& texto);
    // A reply's dialog given up: its `senao`, else avisarDialogoNaoAberto.
    void desistirDoDialogo(const std::function<void()>& senao);
    // After entering the screen or changing its tab: the editors refused
    // while their page was not shown open again (PaginaDeAba::concluirEditor).
    void reabrirEditoresRecusados();
    // concluirGravacao without the order: a refusal reloads nothing.
    // `trabalho`: the name of the long job the save was (its outcome is
    // said with it, as concluirOrdem says a job's).
    dominio::AoAlterar concluirFormulario(CamposDoFormulario campos,
                                          std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                          const QString& trabalho = QString());
    // concluirAlteracao for the outcome of the job named `trabalho` (empty:
    // no job).
    dominio::AoAlterar concluirAlteracaoDe(const QString& trabalho,
                                           std::function<void(const dominio::ResultadoDeAlteracao&)> depois);
    void mostrarLinhaDeInformacao();
    void colocarLinhaDeInformacao();

    // Who put what the notice line shows.
    enum class DonoDoAviso { Tela, Leitura, Progresso, Desfecho };
    void escreverAviso(DonoDoAviso dono, const QString& texto, Rotulo::Cor cor);
    // The frame's own reads are being asked or answered: those of entering,
    // the reload after a change, and the reads their answers ask
    // (OrigemDosPedidos).
    bool leituraDaMoldura() const;
    // A read's failure (or warning) while a progress or an outcome holds the
    // line: said under it, on the same line ("Ao ler de novo: ..."), unless a
    // table shown says it. Not `daLeitura`: a note of the frame's, said as it is.
    void dizerAoLadoDoAviso(const QString& texto, bool daLeitura = true);
    // The line shows the progress of an order still in flight.
    bool progressoEmCurso() const;
    // ... or that, or an outcome.
    bool avisoDeOrdem() const;
    // The line shows an outcome the user has not seen yet.
    bool desfechoPorVer() const;
    // ... and it is kept: the screen is left, or the frame runs its aoEntrar.
    bool guardarDesfecho() const;
    // An outcome on the line (`trabalho`: the job's name, when it was one).
    void escreverDesfecho(const dominio::ResultadoDeAlteracao& r, const QString& trabalho);
    void escreverDesfecho(const QString& texto, Rotulo::Cor cor, const QString& trabalho);
    // The jobs in flight are the orders still running under their number.
    void acompanharTrabalhos();
    // The line shows the progress of the newest job in flight, if any: true
    // when one runs.
    bool mostrarTrabalhoEmCurso();
    // Empties the line, unless a job runs: its progress then.
    void limparOuMostrarTrabalho();

    struct Trabalho {
        QString chave;
        quint64 numero = 0;
        QString nome;
        QString progresso;
        Rotulo::Cor cor = Rotulo::Ok;
    };
    const Trabalho* trabalhoDe(const QString& chave, quint64 numero) const;
    // The name of the job that order `numero` of `chave` is, if it is one.
    QString nomeDoTrabalho(const QString& chave, quint64 numero) const;

    const QString id;
    const QString titulo;
    // The session of the screen ended (logout, the link lost), and the jobs
    // left running then.
    bool sessaoEncerrada = false;
    QStringList deixados;
    LinhaDeAviso* aviso = nullptr;
    DonoDoAviso donoDoAviso = DonoDoAviso::Tela;
    // What escreverAviso put on the line last, its count, and the reads'
    // failures said beside it since.
    QString textoDoAviso;
    quint64 numeroDoAviso = 0;
    QStringList ditosAoLado;
    QString ordemDoProgresso;
    quint64 numeroDoProgresso = 0;
    // The jobs in flight, oldest first.
    QList<Trabalho> trabalhos;
    // The outcome on the line has been on view while the screen was shown.
    bool desfechoVisto = true;
    // ... and counts as seen (kMsParaVerDesfecho): the user acted on the
    // screen since it came into view (at vistoDesdeMs), if not that long.
    bool desfechoNotado = true;
    qint64 vistoDesdeMs = 0;
    // How the top strip says it (with the job's name, when it was one).
    QString desfechoParaLonge;
    // ... and it says the thing is still under way (desfechoEmCurso).
    bool emCurso = false;
    // The frame's own reads are running (entering, the reload after a change).
    int leiturasDaMoldura = 0;
    // A reply's dialog is on view, and the one waiting for it (or for a
    // dialog the user opened) to close, with who asked it and its turn; the
    // number of the wait, so that a wait given up never brings back a later
    // one.
    bool dialogoDeRespostaAberto = false;
    QPointer<QWidget> pedinteDoEmEspera;
    quint64 vezDoEmEspera = 0;
    quint64 numeroDaEspera = 0;
    std::function<void()> dialogoEmEspera;
    std::function<bool()> podeAbrirOEmEspera;
    std::function<void()> senaoDoEmEspera;
    bool haDialogoEmEspera = false;
    // Editors of the screen's own refused while it was left.
    QList<std::function<void()>> editoresAReabrir;
    LinhaDeAviso* informacao = nullptr;
    QString textoDeInformacao;
    Rotulo::Cor corDeInformacao = Rotulo::Ciano;
    QString textoDeEspera;
    OrdensEmAndamento* ordens = nullptr;
    QPointer<Abas> abasDaTela;
    QPointer<PaginaDeAba> paginaMostrada;
    bool estaMostrada = true;
    // Out of the screen's tree: see contextoDaOrdem.
    QObject contextoDeOrdem;
};

} // namespace zuna
