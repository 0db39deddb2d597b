#include "shell/LinhaDeAviso.h"

#include "shell/Acessibilidade.h"
#include "shell/TextoSeguro.h"

namespace zuna {

LinhaDeAviso::LinhaDeAviso(QWidget* pai) : Rotulo(QString(), 12, Rotulo::Perigo, pai)
{
    definirNegrito(true);
    definirQuebraDeLinha(true);
    hide();
}

void LinhaDeAviso::mostrar(const QString& texto, Rotulo::Cor cor, Dizer dizer)
{
    tom = cor;
    definirCor(cor);
    // The same words again are an answer to a new press when the user acted
    // since they were said, or when they are an order's outcome.
    const bool mesmo = !isHidden() && textoLimpo(texto, true) == this->texto();
    const bool novo = !texto.isEmpty()
        && (!mesmo || dizer == Dizer::Sempre || acessibilidade::atosDoUsuario() != atosAoDizer);
    // A notice names what the appliance sent among its own words: no
    // direction control in a name turns the rest of the line around.
    definirTexto(textoLimpo(texto, true));
    setVisible(!texto.isEmpty());
    // What is under way is said by what follows; a line in a screen not
    // shown is said by the window's top strip.
    const QString aparado = texto.trimmed();
    const bool emCurso = aparado.endsWith(QChar(0x2026)) || aparado.endsWith(QLatin1String("..."));
    if (novo && alertas && !emCurso && isVisible()) {
        atosAoDizer = acessibilidade::atosDoUsuario();
        acessibilidade::anunciar(this);
    }
    emit mudou();
}

void LinhaDeAviso::guardarEspaco()
{
    QSizePolicy politica = sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    setSizePolicy(politica);
}

void LinhaDeAviso::limpar()
{
    definirTexto(QString());
    hide();
    emit mudou();
}

} // namespace zuna
