// The monitoring area's large case, and the pattern for the others.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

QList<CasoGrande> casosDeExemplo()
{
    CasoGrande processos;
    processos.nome = QStringLiteral("Recursos: 5000 processos");
    processos.tela = QStringLiteral("recursos");
    processos.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray lista;
        for (int i = 0; i < 5000; ++i)
            lista.append(
                QJsonObject{{QStringLiteral("pid"), 1000 + i},
                            {QStringLiteral("ppid"), 1},
                            {QStringLiteral("user"), QStringLiteral("www")},
                            {QStringLiteral("estado"), QStringLiteral("S")},
                            {QStringLiteral("tty"), QStringLiteral("-")},
                            {QStringLiteral("comando"), QStringLiteral("httpd")},
                            {QStringLiteral("args"), QStringLiteral("httpd -k start -f /etc/httpd/%1.conf").arg(i)},
                            {QStringLiteral("cpu_pct"), 0.1},
                            {QStringLiteral("mem_pct"), 0.2},
                            {QStringLiteral("rss_b"), 1048576},
                            {QStringLiteral("vsz_b"), 4194304},
                            {QStringLiteral("tempo"), QStringLiteral("0:01")},
                            {QStringLiteral("nice"), 0}});
        QJsonObject estado = eq.estado(QStringLiteral("Recursos"));
        estado.insert(QStringLiteral("processos"), lista);
        eq.definirEstado(QStringLiteral("Recursos"), estado);
    };
    return {processos};
}

} // namespace zuna::bancada
