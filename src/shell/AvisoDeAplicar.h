#pragma once

#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QPointer>

namespace zuna {

class LinhaDeAviso;

// The notice that changes were saved on the appliance and are not in force
// until APLICAR ("Há mudanças gravadas que ainda NÃO estão valendo…"): bold,
// word-wrapped, in the warning tone. It shows while changes are pending,
// except while the screen's notice line says so itself (the appliance's own
// "Falta APLICAR." as a change's outcome): said once, not twice.
class AvisoDeAplicar : public Rotulo {
    Q_OBJECT
public:
    AvisoDeAplicar(const QString& texto, LinhaDeAviso* linha, QWidget* pai = nullptr);

    // Whether saved changes wait for APLICAR.
    void definirPendente(bool pendente);
    bool pendente() const { return pendentes; }

    // Whether a notice already tells the user to apply: it names the
    // APLICAR button (and is no failure).
    static bool dizQueFaltaAplicar(const QString& texto, Rotulo::Cor cor);

private:
    void atualizar();

    QPointer<LinhaDeAviso> linha;
    bool pendentes = false;
};

// The badge beside a row's saved state while changes wait for APLICAR,
// when this client made the row's: "PENDENTE", in the warning tone, so the
// rows changed here stand apart from the others (the appliance says that
// changes wait, not which).
SeloDaCelula seloAAplicar();

} // namespace zuna
