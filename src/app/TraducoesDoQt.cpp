#include "app/TraducoesDoQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zuna {

bool carregarTraducoesDoQt(QCoreApplication& app)
{
    // "qt_pt_BR" gathers the Qt modules' catalogues (qtbase among them).
    auto* traducao = new QTranslator(&app);
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                        pasta)) {
        delete traducao;
        qWarning("As traduções do Qt não estão em %s (pacote qt6-translations-l10n): as janelas do próprio Qt "
                 "ficam em inglês.",
                 qPrintable(pasta));
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

} // namespace zuna
