#include "app/ModoNormal.h"
#include "app/TemaInicial.h"
#include "app/TraducoesDoQt.h"
#include "shell/MenusDoQt.h"
#include "shell/TelaMostruario.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZunaBox"));
    QApplication::setApplicationVersion(QStringLiteral(ZUNA_VERSAO));   // from CMake project()
    QApplication::setOrganizationName(QStringLiteral("Zuna"));
    zuna::carregarTraducoesDoQt(app);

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

    zuna::prepararTema(app, parser.isSet(opcaoTema) ? parser.value(opcaoTema) : QString());
    zuna::menusDoQt::acompanharOTema();

    if (parser.isSet(opcaoMostruario)) {
        zuna::TelaMostruario mostruario;
        mostruario.setWindowTitle(QStringLiteral("Zuna — mostruário visual"));
        mostruario.resize(1200, 680);
        mostruario.show();
        return app.exec();
    }
    return zuna::executarModoNormal(app);
}
