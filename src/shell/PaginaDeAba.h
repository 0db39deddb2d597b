#pragma once

#include "core/Pedidos.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zuna {

class LinhaDeAviso;
class OrdensEmAndamento;
class Tela;

// Base of one tab's page on a screen with tabs. The screen builds one page
// per tab (each a class with its own header and members), adds them to its
// zuna::Abas and hands the tabs to its frame (Tela::usarAbas), which calls
// aoEntrar when the page becomes the one shown (and when the screen is
// entered with it shown) and aoSair when another tab is chosen or the screen
// is left while it is shown. recarregar reads again what the page shows; the
// frame calls it after a change completes. All three do nothing by default.
//
// A page reaches its screen only through the frame below: the notice line,
// the read-only refusal and the completion of a change. It never names its
// concrete screen; data of a sibling tab that it needs is handed to it.
class PaginaDeAba : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDeAba(QWidget* pai = nullptr);

    virtual void aoEntrar();
    virtual void aoSair();
    virtual void recarregar();

    // As Tela::ordemEmAndamento (a page on no screen keeps its own orders).
    bool ordemEmAndamento(const QString& chave) const;

    // The frame's notice line; nothing is shown while the page is on no screen.
    // Public as the screen's are (the kit's read helpers say a read's answer
    // through them: leituraDaTabela::dizerResposta).
    void mostrarAviso(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);
    // The informational line of the screen (Tela::mostrarInformacao): caps,
    // counts and live counters go here, never to the notice line.
    void mostrarInformacao(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);

    // A page shown inside a dialog that stays open while it sends changes:
    // while `linha` is set, the page's notices and the outcome of each change
    // it completes (concluirAlteracao, concluirOrdem, concluirGravacao) show
    // on that line too, where the user is looking, and not only on the
    // screen's line behind the dialog. nullptr when the dialog closes.
    void mostrarAvisosTambemEm(LinhaDeAviso* linha);

signals:
    // As Tela::ordensMudaram, for the orders of this page's screen.
    void ordensMudaram();

protected:
    // The screen this page is on (nullptr while it is on none).
    Tela* tela() const;

    void limparAviso();
    // As Tela's: an order's progress and its outcome outrank a read's
    // passing notice.
    void mostrarProgresso(const QString& chave, const QString& texto, Rotulo::Cor cor = Rotulo::Ok);
    void avisarLeitura(const QString& texto, Rotulo::Cor cor = Rotulo::Ok);
    void limparAvisoDeLeitura();
    void mostrarErroDeLeitura(const QString& erro);
    // As Tela::recusarSeSomenteLeitura; refuses also while on no screen.
    bool recusarSeSomenteLeitura(const QString& recusa = dominio::kSomenteLeitura);
    // As Tela::concluirAlteracao: message or error on the screen's notice
    // line, `depois`, then the reload of the page shown. A page on no screen
    // reloads itself. It acts only while this page is alive.
    dominio::AoAlterar concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {});

    void limparInformacao();

    // One order in flight, as Tela::comecarOrdem, concluirOrdem and
    // terminarOrdem, on the screen's orders (keys are the screen's: use keys
    // of this page's own). A page on no screen keeps its own orders and, at
    // their end, reloads itself.
    bool comecarOrdem(const QString& chave, QWidget* botao = nullptr);
    // As Tela::comecarTrabalho (a page on no screen: an order, its progress
    // unsaid).
    bool comecarTrabalho(const QString& chave, const QString& nome, const QString& progresso, QWidget* botao = nullptr);
    dominio::AoAlterar concluirOrdem(const QString& chave,
                                     std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                     Tela::Recarga recarga = Tela::Recarga::Sim);
    void terminarOrdem(const QString& chave);
    // As Tela::concluirTrabalho (a page on no screen: the order ends, and
    // the text goes to its own line).
    void concluirTrabalho(const QString& chave, const QString& texto, Rotulo::Cor cor);
    // As Tela::concluirGravacao: a refused save keeps the form as the user
    // left it (with the reason beside the field it names); only a save that
    // succeeded reloads.
    dominio::AoAlterar concluirGravacao(const QString& chave, CamposDoFormulario campos,
                                        std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {});

    // As Tela::abrirDialogoDaResposta, while this page is the one shown (a
    // page on no screen: at once, while it is visible); the only way a
    // reply of the page opens a modal dialog.
    void abrirDialogoDaResposta(std::function<void()> abrir, std::function<void()> senao = {});
    // The same for a page that opens dialogs for its screen whichever of
    // the screen's tabs is shown (a panel shown on a hidden tab or in a
    // dialog of its own, a tab that another tab's rows act on): only the
    // screen counts.
    void abrirDialogoDaRespostaDaTela(std::function<void()> abrir, std::function<void()> senao = {});
    // The same for the dialog of a click that read before it (the order
    // `chave` started before the read, Tela::abrirDialogoDaOrdem): the
    // order ends as the dialog opens, or when it never does (`senao`, else
    // the frame says the dialog was not opened).
    void abrirDialogoDaOrdemDaTela(const QString& chave, std::function<void()> abrir,
                                   std::function<void()> senao = {});
    // The same for a button of this page, while the page is the one shown
    // (as abrirDialogoDaResposta): the click started the order `chave`
    // (comecarOrdem) before it read, so a second press asks nothing again;
    // the order ends as the dialog opens, or when it never does (`senao`,
    // else the frame says the dialog was not opened).
    void abrirDialogoDaOrdem(const QString& chave, std::function<void()> abrir, std::function<void()> senao = {});
    // As Tela::abrirDialogoDaRespostaJa: a question that cannot wait.
    bool abrirDialogoDaRespostaJa(std::function<void()> abrir);
    // The save of an editor dialog, closed by the time its reply comes (the
    // change's callback, as concluirGravacao: a refusal reads nothing again;
    // `chave` the order started for it, if any): after `depois`, a refusal
    // opens the editor again, `reabrir(r)` on what the user typed and with
    // the appliance's reason (avisoNoCampo::mostrarRecusa), as a reply's
    // dialog (abrirDialogoDaResposta: while this page is alive and the one
    // shown) once the reply's own handling is over. An editor refused while
    // its page is not the one shown (the user went to another screen or
    // tab) opens again when the page is shown again: the refusal waits as
    // an outcome on the notice line (in the top strip meanwhile).
    //     salvar(this, s, concluirEditor([this, s](const dominio::ResultadoDeAlteracao& recusa) {
    //         editar(s, recusa);
    //     }));
    // With `conferir`, a save whose answer never came is checked as
    // Tela::concluirEditor's.
    dominio::AoAlterar concluirEditor(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                      std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                      const QString& chave = QString(), Tela::ConferenciaDoEditor conferir = {});
    // As Tela::enviarDoEditor (the editor opens again as reabrirEditor's).
    void enviarDoEditor(const avisoNoCampo::EdicaoRecusada& recusada, const Tela::ConferenciaDoEditor& conferir,
                        std::function<void()> enviar, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                        const QString& chave = QString());
    // As Tela::perguntarAntesDeEnviar, for this page (its dialog as
    // abrirDialogoDaResposta's, the editor as reabrirEditor's).
    void perguntarAntesDeEnviar(std::function<bool()> perguntar, std::function<void()> enviar, const QString& pedido,
                                std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                const QString& chave = QString());
    // As Tela::contextoDaOrdem: the reads of an order of this page, never
    // given up when its screen is left.
    const QObject* contextoDaOrdem() const { return &contextoDeOrdem; }

    // The same for an editor of a page that opens its dialogs for its screen
    // whichever of the screen's tabs or dialogs shows it (a panel shown in a
    // dialog of its own or beside another tab's content, as
    // abrirDialogoDaRespostaDaTela): a refusal opens the editor again at
    // once while the screen is shown, else when the user comes back to the
    // screen, even while the page itself is not on view.
    dominio::AoAlterar concluirEditorDaTela(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                            std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {},
                                            const QString& chave = QString(), Tela::ConferenciaDoEditor conferir = {});

    // `reabrir` (an editor on what the user typed) opens as a reply's
    // dialog now or, when it cannot (the page is not shown), the next time
    // the page is shown; concluirEditor does it after a refusal, and a
    // question that stands between an editor and its save does it when it
    // is given up.
    void reabrirEditor(std::function<void()> reabrir);
    // The same with the screen's rule (concluirEditorDaTela): now while the
    // screen is shown, else the next time the screen is.
    void reabrirEditorDaTela(std::function<void()> reabrir);
    // As Tela::avisarDialogoNaoAberto (nothing while on no screen).
    void avisarDialogoNaoAberto();
    // As Tela::avisarEdicaoNaoEnviada (on no screen: the text alone).
    QString avisarEdicaoNaoEnviada(const QString& pedido);

private:
    friend class Tela;

    // concluirEditor (daTela false) and concluirEditorDaTela (true).
    dominio::AoAlterar concluirEditorQueReabre(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                               std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                               const QString& chave, bool daTela, Tela::ConferenciaDoEditor conferir);
    // The record of an editor's save was found as typed: said as done.
    void dizerEdicaoFeita(const dominio::ResultadoDeAlteracao& r);
    // The page as the owner of its editors (`daTela`: they open again by
    // the screen's rule, as concluirEditorDaTela's).
    editorQueReabre::Dono donoDoEditor(bool daTela);

    // The page is the one its screen shows (a page on no screen: visible).
    bool mostradaNaTela() const;
    // The editors waiting for the page to be shown again open (the frame
    // calls it on entering the screen and on a change of tab).
    void reabrirEditoresRecusados();

    // Whether a reply may open a modal dialog now: its screen is the one
    // shown, no other reply's dialog is on view nor a modal dialog over
    // this page (one it is not inside), and this page is the page shown on
    // it (a page on no screen: while it is visible).
    bool podeAbrirDialogo() const;

    // The orders in use: the screen's, or this page's own while on none;
    // ordensMudaram follows them.
    OrdensEmAndamento* ordensEmUso() const;

    // A change's outcome (or a notice) on the dialog's line, if any.
    void escreverNaLinhaPropria(const QString& texto, Rotulo::Cor cor);
    void mostrarDesfechoNaLinhaPropria(const dominio::ResultadoDeAlteracao& r);

    QPointer<LinhaDeAviso> linhaPropria;
    QList<std::function<void()>> editoresAReabrir;
    mutable OrdensEmAndamento* ordensProprias = nullptr;
    mutable QPointer<QObject> ordensSeguidas;
    mutable QMetaObject::Connection seguindoOrdens;
    // Out of the screen's tree: see contextoDaOrdem.
    QObject contextoDeOrdem;
};

} // namespace zuna
