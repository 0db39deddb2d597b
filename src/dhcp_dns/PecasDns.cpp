#include "dhcp_dns/PecasDns.h"

#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zuna::pecasDns {

QVBoxLayout* colunaDaPagina(QWidget* pagina, int espaco)
{
    auto* c = new QVBoxLayout(pagina);
    c->setContentsMargins(0, 10, 0, 0);
    c->setSpacing(espaco);
    return c;
}

Rotulo* nota(const QString& texto, QWidget* pai)
{
    auto* r = new Rotulo(texto, 11, Rotulo::Fraco, pai);
    r->definirQuebraDeLinha(true);
    return r;
}

QWidget* campoComRotulo(const QString& rotulo, QWidget* campo)
{
    auto* w = new QWidget;
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(3);
    auto* r = new Rotulo(rotulo, 11, Rotulo::Fraco, w);
    if (rotulo.size() > 48)
        r->definirQuebraDeLinha(true);
    c->addWidget(r);
    c->addWidget(campo);
    return w;
}

QCheckBox* caixaDeMarcar(const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    const auto estilo = [c] {
        c->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
        c->setFont(Tema::instancia()->fonteMono(12, false));
    };
    estilo();
    // Set once, the box would keep the colours of the theme it was built in.
    QObject::connect(Tema::instancia(), &Tema::mudou, c, estilo);
    return c;
}

} // namespace zuna::pecasDns
