#pragma once

#include "core/Pedidos.h"
#include "shell/Rotulo.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace zuna {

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

protected:
    // The screen this page is on (nullptr while it is on none).
    Tela* tela() const;

    // The frame's notice line; nothing is shown while the page is on no screen.
    void mostrarAviso(const QString& texto, Rotulo::Cor cor = Rotulo::Ciano);
    void limparAviso();
    // As Tela::recusarSeSomenteLeitura; refuses also while on no screen.
    bool recusarSeSomenteLeitura(const QString& recusa = dominio::kSomenteLeitura);
    // As Tela::concluirAlteracao: message or error on the screen's notice
    // line, `depois`, then the reload of the page shown. A page on no screen
    // reloads itself. It acts only while this page is alive.
    dominio::AoAlterar concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois = {});
};

} // namespace zuna
