#include "shell/LinhaDeAviso.h"

#include "shell/TextoSeguro.h"

namespace zuna {

LinhaDeAviso::LinhaDeAviso(QWidget* pai) : Rotulo(QString(), 12, Rotulo::Perigo, pai)
{
    definirNegrito(true);
    definirQuebraDeLinha(true);
    definirLinhasMaximas(kLinhasMaximas);
    hide();
}

void LinhaDeAviso::mostrar(const QString& texto, Rotulo::Cor cor)
{
    tom = cor;
    definirCor(cor);
    // A notice names what the appliance sent among its own words: no
    // direction control in a name turns the rest of the line around.
    definirTexto(textoLimpo(texto, true));
    setVisible(!texto.isEmpty());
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
}

} // namespace zuna
