#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zuna"));
    QApplication::setApplicationName(QStringLiteral("ZunaBox"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Gerenciador do Zuna"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    return 0;
}
