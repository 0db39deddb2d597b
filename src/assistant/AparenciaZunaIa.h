#pragma once

#include "shell/Rotulo.h"

#include <QString>

class QWidget;

// What the two tabs of the assistant screen share in looks.
namespace zuna::zunaia {

// The outside AI service the appliance's assistant talks to.
inline const QString kNomeDoProvedor = QStringLiteral("NuvemIA");

// A label of the screen: word-wrapped from the start when its text is longer
// than 48 characters.
Rotulo* rotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai, bool negrito = false);

// Word wrap for a label of the screen, its minimum height one line.
void quebrarLinhas(Rotulo* r);

// The text boxes of the screen (conversation view, allowed-accounts list):
// the theme's font of 12 px and a box in the theme's colours. `extra` is
// appended to the style sheet.
void estilizarCaixa(QWidget* caixa, const QString& extra = QString());

// "#rrggbb" for style sheets.
QString corEmQss(const QColor& cor);

} // namespace zuna::zunaia
