#include "databases/CartaoDoServidorBanco.h"

#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QVBoxLayout>

namespace zuna {

CartaoDoServidorBanco::CartaoDoServidorBanco(const QString& legenda, QWidget* pai) : QWidget(pai)
{
    // The border is this card's own: the selector keeps it off the labels.
    setObjectName(QStringLiteral("cartaoDoServidor"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(10, 6, 10, 6);
    coluna->setSpacing(2);
    coluna->addWidget(new Rotulo(legenda, 10, Rotulo::Fraco, this));
    rotuloDoValor = new Rotulo(QStringLiteral("—"), 14, Rotulo::Ciano, this);
    rotuloDoValor->definirNegrito(true);
    rotuloDoValor->definirCorte(true);
    coluna->addWidget(rotuloDoValor);
    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, &CartaoDoServidorBanco::aplicarEstilo);
}

void CartaoDoServidorBanco::aplicarEstilo()
{
    setStyleSheet(QStringLiteral("QWidget#cartaoDoServidor { border: 1px solid %1; border-radius: 6px; }")
                      .arg(Tema::qss(Tema::instancia()->bordaGlow())));
}

} // namespace zuna
