#include "apoio/ExecucaoIsolada.h"

#include <QCoreApplication>
#include <QFile>

namespace zuna::teste {

ExecucaoIsolada::ExecucaoIsolada()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporaria.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(temporaria.filePath(QStringLiteral("dados"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Zuna"));
    QCoreApplication::setApplicationName(QStringLiteral("ZunaBox"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

} // namespace zuna::teste
