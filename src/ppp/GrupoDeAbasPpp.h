#pragma once

#include "shell/PaginaDeAba.h"

#include <QPointer>
#include <QString>

class QVBoxLayout;

namespace zuna {

class Abas;

// A page of the PPP screen that holds a strip of its own: the top pages
// "pppoe" and "l2tp" and the two server pages, whose sub-tabs are pages in
// turn. It is to its strip what the frame is to the screen's: aoEntrar,
// aoSair and recarregar go to the page its strip shows, and a change of its
// strip while it is entered leaves the old page and enters the new one.
class GrupoDeAbasPpp : public PaginaDeAba {
    Q_OBJECT
public:
    // `nomeDaFaixa` names the strip (for tests).
    explicit GrupoDeAbasPpp(const QString& nomeDaFaixa, QWidget* pai = nullptr);

    Abas* faixa() const { return abas; }
    // Adds a tab whose page is named after its id.
    void acrescentar(const QString& id, const QString& titulo, QWidget* pagina);
    // A compact "AJUDA_SERVIDOR" button in a row over the strip, at its
    // right, that opens the help `titulo` / `corpo` (made at each click: the
    // colours of the theme then); returns it.
    QWidget* acrescentarAjuda(const QString& titulo, QString (*corpo)());

    void aoEntrar() override;
    void aoSair() override;
    void recarregar() override;

private:
    PaginaDeAba* paginaDaFaixa() const;
    void trocouDeAba();

    QVBoxLayout* coluna = nullptr;
    Abas* abas = nullptr;
    QPointer<PaginaDeAba> mostrada;
    bool entrada = false;
};

} // namespace zuna
