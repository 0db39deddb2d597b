#include "app/TemaInicial.h"

#include "shell/Tema.h"

#include <QApplication>
#include <QSettings>

namespace zuna {

namespace {
const QLatin1String chaveDoTema("interface/tema");
} // namespace

void prepararTema(QApplication& app, const QString& nomeDaLinhaDeComando)
{
    const QString nome = !nomeDaLinhaDeComando.isEmpty()
                             ? nomeDaLinhaDeComando
                             : QSettings().value(chaveDoTema, QStringLiteral("neon")).toString();
    Tema* tema = Tema::instancia();
    tema->definirVariante(Tema::varianteDoNome(nome));
    app.setStyleSheet(tema->folhaDeEstilo());

    // Only later changes are stored: a theme chosen on the command line is not.
    QObject::connect(tema, &Tema::mudou, &app, [&app, tema] {
        app.setStyleSheet(tema->folhaDeEstilo());
        QSettings().setValue(chaveDoTema, tema->nomeDaVariante());
    });
}

} // namespace zuna
