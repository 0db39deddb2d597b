#pragma once

// The current theme's colour for a role name, so a data table can say which
// colour a widget must show ("ciano", "magenta", "roxo", "texto", "fraco",
// "ok", "atencao", "perigo"); an unknown name gives an invalid QColor.
// Read from the theme at the moment of the call, so it follows a change of theme.
//
//   QTest::newRow("3 perigo") << 3 << "perigo";
//   ...
//   QCOMPARE(botao.corDaVariante(), zuna::teste::corDoPapel(papel));

#include <QColor>
#include <QString>

namespace zuna::teste {

QColor corDoPapel(const QString& papel);

} // namespace zuna::teste
