#pragma once

#include "shell/AvisoDeAplicar.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include <QString>

class QHBoxLayout;
class QVBoxLayout;

namespace zuna {

class Abas;
class BotaoCyber;
class PainelDeServico;
class Rotulo;

// The frame of the file, FTP and web server screens: one titled panel
// holding the service panel (start, stop, restart, boot, help), a row of
// buttons ending in APLICAR, the notice line, the informational line, the
// pending-changes warning and the tabs. Changes are stored by the tool and take effect on APLICAR. The
// service panel comes first; each screen lays out the other pieces (and its
// own lines) in its constructor, in its own order, on coluna().
//
// recarregar sets the panel's permission, reads the service state and then
// calls lerDados for the screen's own reads. A service command shows its
// outcome and reloads, never touching the pending warning; a change of a tab
// shows the warning on success; a good APLICAR hides it, a failed one keeps
// it. Service commands and APLICAR are orders: one in flight at a time.
class TelaDeServico : public Tela {
    Q_OBJECT
public:
    struct Identidade {
        QString id;             // the menu id
        QString titulo;         // the screen's title
        QString tituloDoPainel; // the framed panel's title
        QString programa;       // the tool's full path
        QString nomeDoServico;  // for the service panel: "O %1 está parado."
        QString serve;          // "O equipamento deixa de atender %1."
        QString tituloDaAjuda;
        QString (*corpoDaAjuda)() = nullptr; // made at each click: the colours of the theme then
        QString dicaDeAplicar;     // APLICAR's tooltip
        bool comPendencias = true; // shows the pending-changes warning
    };

    TelaDeServico(const Identidade& identidade, QWidget* pai);

    // Empties the notice line, then reloads everything.
    void aoEntrar() override;
    void recarregar() override;
    void pedirAplicar();

    // The notice line (the screen's `rotuloMensagem`).
    void mostrarMensagem(const QString& texto, Rotulo::Cor cor) { mostrarAviso(texto, cor); }
    void mostrarPendencias(bool visivel);
    bool pendenciasVisiveis() const;

    PainelDeServico* painelDeServico = nullptr;
    BotaoCyber* botaoAplicar = nullptr;
    Rotulo* rotuloMensagem = nullptr;
    AvisoDeAplicar* rotuloPendencias = nullptr;
    Abas* abas = nullptr;

protected:
    // The state read (by default the service module's, shown by aplicarEstado).
    virtual void lerEstado();
    // The screen's own reads, after the state's.
    virtual void lerDados() = 0;
    // The tool's "aplicar".
    virtual void enviarAplicar(dominio::AoAlterar aoAlterar) = 0;
    // The state read succeeded (the default shows it on the panel).
    virtual void aplicarEstado(const dominio::servico::Estado& estado);

    // APLICAR available exactly in a session that may change; otherwise it
    // says which action and why.
    void permitirAplicar();

    // The page's column: the panel and the rows above the tabs.
    QVBoxLayout* coluna() const { return colunaDaPagina; }
    // The row APLICAR ends (a stretch, then APLICAR); a screen inserts its
    // own buttons before APLICAR.
    QHBoxLayout* linhaDeBotoes() const { return linhaBotoes; }
    const QString& programa() const { return identidade.programa; }

private:
    Identidade identidade;
    QVBoxLayout* colunaDaPagina = nullptr;
    QHBoxLayout* linhaBotoes = nullptr;
};

} // namespace zuna
