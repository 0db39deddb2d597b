#pragma once

#include "core/Pedidos.h"
#include "shell/Rotulo.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zuna {

class Abas;
class LinhaDeAviso;
class PaginaDeAba;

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
//    notices go through mostrarAviso/limparAviso);
//  - the one read-only refusal (recusarSeSomenteLeitura: the message, and
//    nothing is sent);
//  - the completion of a change (concluirAlteracao: its message or error on
//    the notice line, then the reload of what is shown, only while the
//    screen is still the shown one);
//  - with tabs (usarAbas), aoEntrar/aoSair passed to the page shown.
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

    // With tabs, both pass the call to the page shown; without, they do
    // nothing. Screens that override them call the base when they use tabs.
    virtual void aoEntrar();
    virtual void aoSair();
    virtual void ativarModoVitrine();
    virtual void recarregar();

    const QString& idDaTela() const { return id; }
    const QString& tituloDaTela() const { return titulo; }

    // --- The frame ---
    LinhaDeAviso* linhaDeAviso() const { return aviso; }
    void mostrarAviso(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);
    void limparAviso();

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

private:
    void trocouDeAba();

    const QString id;
    const QString titulo;
    LinhaDeAviso* aviso = nullptr;
    QPointer<Abas> abasDaTela;
    QPointer<PaginaDeAba> paginaMostrada;
    bool estaMostrada = true;
};

} // namespace zuna
