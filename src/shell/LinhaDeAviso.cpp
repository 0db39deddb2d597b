#include "shell/LinhaDeAviso.h"

namespace zuna {

LinhaDeAviso::LinhaDeAviso(QWidget* pai) : Rotulo(QString(), 12, Rotulo::Perigo, pai)
{
    definirNegrito(true);
    definirQuebraDeLinha(true);
    hide();
}

void LinhaDeAviso::mostrar(const QString& texto, Rotulo::Cor cor)
{
    tom = cor;
    definirCor(cor);
    definirTexto(texto);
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
