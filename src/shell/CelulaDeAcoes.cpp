#include "shell/CelulaDeAcoes.h"

#include "shell/Acessibilidade.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QWidget>

namespace zuna {

QWidget* celulaDeAcoes(const QList<QWidget*>& widgets, AlinhamentoDaCelula alinhamento, const QString& nomeDaLinha)
{
    auto* celula = new QWidget;
    if (!nomeDaLinha.isEmpty())
        celula->setProperty(acessibilidade::kPropriedadeNomeDaLinha, nomeDaLinha);
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(3);
    if (alinhamento != AlinhamentoDaCelula::Esquerda)
        linha->addStretch();
    for (QWidget* w : widgets) {
        // A switch shows no text: what its hint says it does names it.
        if (auto* caixa = qobject_cast<QCheckBox*>(w);
            caixa && caixa->text().isEmpty() && caixa->accessibleName().isEmpty())
            caixa->setAccessibleName(acessibilidade::comLinha(caixa->toolTip(), nomeDaLinha));
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(w);
    }
    if (alinhamento != AlinhamentoDaCelula::Direita)
        linha->addStretch();
    return celula;
}

} // namespace zuna
