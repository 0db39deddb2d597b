#include "shell/CelulaDeAcoes.h"

#include <QHBoxLayout>
#include <QWidget>

namespace zuna {

QWidget* celulaDeAcoes(const QList<QWidget*>& widgets, AlinhamentoDaCelula alinhamento)
{
    auto* celula = new QWidget;
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(3);
    if (alinhamento != AlinhamentoDaCelula::Esquerda)
        linha->addStretch();
    for (QWidget* w : widgets) {
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(w);
    }
    if (alinhamento != AlinhamentoDaCelula::Direita)
        linha->addStretch();
    return celula;
}

} // namespace zuna
