#include "firewall/CelulasDoFirewall.h"

#include <QThreadPool>

namespace zuna {
namespace {

QString contarPacotes(qint64 pacotes)
{
    if (pacotes > 999999)
        return QStringLiteral("%1 M").arg(double(pacotes) / 1000000.0, 0, 'f', 1);
    if (pacotes > 999)
        return QStringLiteral("%1 k").arg(double(pacotes) / 1000.0, 0, 'f', 1);
    return QString::number(pacotes);
}

} // namespace

QString formatarPosicao(int ordem, int numero, bool foraDoKernel, int segundo)
{
    if (numero <= 0)
        return QString::number(ordem);
    const QString parte = segundo > numero ? QStringLiteral("%1/%2").arg(numero).arg(segundo) : QString::number(numero);
    return QStringLiteral("%1  %2%3")
        .arg(QString::number(ordem), parte, foraDoKernel ? QStringLiteral("!") : QString());
}

QString dicaForaDoKernel()
{
    return QStringLiteral("“!” depois do número: esta regra ainda não está valendo no equipamento; ela passa a "
                          "valer depois de APLICAR.");
}

QString formatarTrafego(const MapaDeContadores& mapa, int id)
{
    if (!mapa.has_value() || !mapa->contains(id))
        return QStringLiteral("—");
    return formatarBytesCompacto(mapa->value(id).bytes);
}

QString descreverTrafego(const MapaDeContadores& mapa, int id)
{
    if (!mapa.has_value() || !mapa->contains(id))
        return QStringLiteral("Clique em CONTADORES para ler do equipamento.");
    const Trafego t = mapa->value(id);
    return QStringLiteral("%1 em %2 pacote(s) desde a última vez que os contadores foram zerados.")
        .arg(formatarBytesCompacto(t.bytes), contarPacotes(t.pacotes));
}

QString formatarBytesCompacto(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0");
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    static const char* const unidades[] = {"K", "M", "G", "T"};
    double valor = double(bytes) / 1024.0;
    int u = 0;
    while (valor >= 1024.0 && u < 3) {
        valor /= 1024.0;
        ++u;
    }
    return QStringLiteral("%1 %2").arg(QString::number(valor, 'f', valor < 10.0 ? 1 : 0), QLatin1String(unidades[u]));
}

} // namespace zuna
