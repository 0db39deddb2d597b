#pragma once

#include "shell/Tela.h"

namespace zuna {

class PainelCyber;

// The screen of a menu entry that has no screen of its own yet: says so, when
// it is planned, and where to do the task meanwhile. Loads nothing.
class TelaEmConstrucao : public Tela {
    Q_OBJECT
public:
    TelaEmConstrucao(const QString& id, const QString& titulo, const QString& secao, int fase, QWidget* pai);

    // "SECAO/TITULO_EM_CAIXA_ALTA", or the upper-cased title alone without a section.
    static QString tituloDoPainel(const QString& titulo, const QString& secao);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    PainelCyber* painel = nullptr;
    QWidget* conteudo = nullptr;
};

} // namespace zuna
