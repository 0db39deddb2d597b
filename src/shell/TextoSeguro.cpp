#include "shell/TextoSeguro.h"

#include <QTextDocument>
#include <QWidget>

namespace zuna {

QString dicaEmTextoSimples(const QString& texto)
{
    if (!Qt::mightBeRichText(texto))
        return texto;
    return Qt::convertFromPlainText(texto, Qt::WhiteSpaceNormal);
}

void definirDicaSimples(QWidget* widget, const QString& texto)
{
    if (widget)
        widget->setToolTip(dicaEmTextoSimples(texto));
}

} // namespace zuna
