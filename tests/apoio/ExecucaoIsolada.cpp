#include "apoio/ExecucaoIsolada.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuna::teste {

ExecucaoIsolada::ExecucaoIsolada()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporaria.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(temporaria.filePath(QStringLiteral("dados"))));
    QCoreApplication::setOrganizationName(QStringLiteral("Zuna"));
    QCoreApplication::setApplicationName(QStringLiteral("ZunaBox"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
}

void ExecucaoIsolada::usarTelaDe(const QSize& tamanho) const
{
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (!plataforma.isEmpty() && plataforma != "offscreen")
        return;
    const QString arquivo =
        temporaria.filePath(QStringLiteral("tela-%1x%2.json").arg(tamanho.width()).arg(tamanho.height()));
    const QJsonObject tela{{QStringLiteral("name"), QStringLiteral("tela-%1").arg(tamanho.width())},
                           {QStringLiteral("x"), 0},
                           {QStringLiteral("y"), 0},
                           {QStringLiteral("width"), tamanho.width()},
                           {QStringLiteral("height"), tamanho.height()},
                           {QStringLiteral("logicalDpi"), 96},
                           {QStringLiteral("logicalBaseDpi"), 96},
                           {QStringLiteral("dpr"), 1}};
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{tela}}}).toJson());
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo));
}

} // namespace zuna::teste
