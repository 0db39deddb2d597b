#include "network/CelulaDeTabela.h"

#include <QHBoxLayout>
#include <QWidget>

namespace zuna {

QWidget* montarCelula(const QList<QWidget*>& widgets, bool centrar)
{
    auto* celula = new QWidget;
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(3);
    if (centrar)
        linha->addStretch();
    for (QWidget* w : widgets) {
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(w);
    }
    linha->addStretch();
    return celula;
}

} // namespace zuna
