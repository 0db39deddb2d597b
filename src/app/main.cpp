#include "app/ModoNormal.h"
#include "shell/TelaMostruario.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QSettings>

namespace {

const char* const chaveDoTema = "interface/tema";

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZunaBox"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setOrganizationName(QStringLiteral("Zuna"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gerenciador do Zuna"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption opcaoTema(QStringLiteral("tema"),
                                       QStringLiteral("Tema visual: neon (padrão), escuro ou claro."),
                                       QStringLiteral("nome"), QStringLiteral("neon"));
    const QCommandLineOption opcaoMostruario(
        QStringLiteral("mostruario"), QStringLiteral("Abre a vitrine visual sem conectar em equipamento nenhum."));
    parser.addOption(opcaoTema);
    parser.addOption(opcaoMostruario);
    parser.process(app);

    const QString nomeDoTema = parser.isSet(opcaoTema)
                                   ? parser.value(opcaoTema)
                                   : QSettings().value(QLatin1String(chaveDoTema), QStringLiteral("neon")).toString();
    zuna::Tema* tema = zuna::Tema::instancia();
    tema->definirVariante(zuna::Tema::varianteDoNome(nomeDoTema));
    app.setStyleSheet(tema->folhaDeEstilo());

    // Only later changes are stored: a theme chosen on the command line is not.
    QObject::connect(tema, &zuna::Tema::mudou, &app, [&app, tema] {
        app.setStyleSheet(tema->folhaDeEstilo());
        QSettings().setValue(QLatin1String(chaveDoTema), tema->nomeDaVariante());
    });

    if (parser.isSet(opcaoMostruario)) {
        zuna::TelaMostruario mostruario;
        mostruario.setWindowTitle(QStringLiteral("Zuna — mostruário visual"));
        mostruario.resize(1200, 680);
        mostruario.show();
        return app.exec();
    }
    return zuna::executarModoNormal(app);
}
