#pragma once

// Pictures a widget test writes for a person to look at, one per theme, only
// when the environment variable ZUNA_CAPTURAS names a folder:
//
//   void capturas_data() { zuna::teste::Captura::temas(); }
//
//   // Writes images to look at when ZUNA_CAPTURAS names a folder.
//   void capturas()
//   {
//       if (zuna::teste::Captura::pasta().isEmpty())
//           QSKIP("ZUNA_CAPTURAS não definida");
//       QFETCH(int, variante);
//       const zuna::teste::Captura captura(variante);   // the row's theme, with the global style sheet
//       ...
//       QVERIFY(widget.grab().save(captura.arquivo(QStringLiteral("painel"))));   // <pasta>/painel-neon.png
//   }
//
// The theme and the application's style sheet go back to what they were when
// the Captura ends, also when a check fails half-way.

#include "shell/Tema.h"

#include <QString>

namespace zuna::teste {

class Captura {
public:
    // The data column "variante" (int, a Tema::Variante): one row a theme, "neon", "escuro" and "claro".
    static void temas();
    // ZUNA_CAPTURAS; empty when not set (the test skips).
    static QString pasta();

    explicit Captura(int variante);
    ~Captura();

    Captura(const Captura&) = delete;
    Captura& operator=(const Captura&) = delete;

    // "<pasta>/<nome>-<tema>.png", the theme as Tema names it.
    QString arquivo(const QString& nome) const;

private:
    Tema::Variante varianteAnterior;
    QString folhaAnterior;
};

} // namespace zuna::teste
