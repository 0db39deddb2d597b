#pragma once

#include <QWidget>

namespace zuna {

class FundoCyber;
class PainelCyber;

// Window of the showcase mode: one static sample screen built from the widget
// kit with fixed data, so that each theme can be seen without an appliance.
// It talks to nothing.
class TelaMostruario : public QWidget {
    Q_OBJECT
public:
    explicit TelaMostruario(QWidget* pai = nullptr);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void montar();

    FundoCyber* fundo = nullptr;
    PainelCyber* painel = nullptr;
    QWidget* conteudo = nullptr;
};

} // namespace zuna
