// The monitoring area's large cases (the first one is the pattern for the
// others): processes, the resources' network and disk tabs, saved log copies
// and a long copy shown in the log view.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kRecursosGrande = QStringLiteral("Recursos");
const QString kLogsGrande = QStringLiteral("Logs");

void guardarEstado(teste::EquipamentoSimulado& eq, const QString& ferramenta, const QString& chave,
                   const QJsonValue& valor)
{
    QJsonObject estado = eq.estado(ferramenta);
    estado.insert(chave, valor);
    eq.definirEstado(ferramenta, estado);
}

void semearInterfacesDosRecursos(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("iface"), QStringLiteral("vlan%1").arg(i)},
                                 {QStringLiteral("ip"), QStringLiteral("10.%1.%2.1").arg(i / 256).arg(i % 256)},
                                 {QStringLiteral("mac"), QStringLiteral("02:00:00:00:%1:%2")
                                                             .arg((i >> 8) & 255, 2, 16, QLatin1Char('0'))
                                                             .arg(i & 255, 2, 16, QLatin1Char('0'))},
                                 {QStringLiteral("status"), QStringLiteral("active")},
                                 {QStringLiteral("mtu"), 1500},
                                 {QStringLiteral("rx_kbs"), 12.5 * i},
                                 {QStringLiteral("tx_kbs"), 3.5 * i},
                                 {QStringLiteral("rx_err"), i % 11 == 0 ? 3 : 0},
                                 {QStringLiteral("tx_err"), 0}});
    guardarEstado(eq, kRecursosGrande, QStringLiteral("rede"), QJsonObject{{QStringLiteral("interfaces"), lista}});
}

void semearDiscosDosRecursos(teste::EquipamentoSimulado& eq, int quantos)
{
    QJsonArray dispositivos;
    QJsonArray montagens;
    for (int i = 0; i < quantos; ++i) {
        dispositivos.append(QJsonObject{{QStringLiteral("dev"), QStringLiteral("da%1").arg(i)},
                                        {QStringLiteral("tps"), 4.5},
                                        {QStringLiteral("read_kbs"), 150.5},
                                        {QStringLiteral("write_kbs"), 820.0},
                                        {QStringLiteral("busy_pct"), 12.4}});
        montagens.append(QJsonObject{{QStringLiteral("mount"), QStringLiteral("/tanque/dados/%1").arg(i)},
                                     {QStringLiteral("fs"), QStringLiteral("zfs")},
                                     {QStringLiteral("total_b"), 1099511627776.0},
                                     {QStringLiteral("used_b"), 10995116277.76 * (i % 100)},
                                     {QStringLiteral("pct"), i % 100}});
    }
    guardarEstado(eq, kRecursosGrande, QStringLiteral("discos-io"),
                  QJsonObject{{QStringLiteral("devices"), dispositivos}, {QStringLiteral("montagens"), montagens}});
}

// `quantas` saved copies of `linhasPorCopia` lines each (the newest first),
// each line at least `letrasPorLinha` long.
void semearCopias(teste::EquipamentoSimulado& eq, int quantas, int linhasPorCopia, int letrasPorLinha = 0)
{
    const QString enchimento =
        letrasPorLinha > 20 ? QLatin1Char(' ') + QString(letrasPorLinha - 20, QLatin1Char('x')) : QString();
    QJsonArray entradas;
    for (int l = 0; l < linhasPorCopia; ++l)
        entradas.append(QJsonObject{{QStringLiteral("ts"), QStringLiteral("Dec 14 10:00:00")},
                                    {QStringLiteral("source"), QStringLiteral("messages")},
                                    {QStringLiteral("topic"), QStringLiteral("kernel")},
                                    {QStringLiteral("severity"), l % 50 == 0 ? QStringLiteral("err")
                                                                             : QStringLiteral("info")},
                                    {QStringLiteral("msg"),
                                     QStringLiteral("linha %1 da cópia%2").arg(QString::number(l), enchimento)}});
    QJsonArray copias;
    for (int i = 0; i < quantas; ++i)
        copias.append(QJsonObject{{QStringLiteral("arquivo"), QStringLiteral("copia-%1.log").arg(i)},
                                  {QStringLiteral("data"), QStringLiteral("2026-12-14 10:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
                                  {QStringLiteral("bytes"), 4096 + i},
                                  {QStringLiteral("linhas"), linhasPorCopia},
                                  {QStringLiteral("entries"), entradas}});
    guardarEstado(eq, kLogsGrande, QStringLiteral("copias"), copias);
}

std::function<void(Tela*)> mostrarAbaDeMonitoramento(const QString& id)
{
    return [id](Tela* tela) {
        if (auto* abas = tela->findChild<Abas*>())
            abas->mostrar(id);
    };
}

} // namespace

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
    QList<CasoGrande> casos{processos};
    casos.append({QStringLiteral("Recursos: 20000 interfaces"), QStringLiteral("recursos"),
                  [](teste::EquipamentoSimulado& eq) { semearInterfacesDosRecursos(eq, 20000); },
                  mostrarAbaDeMonitoramento(QStringLiteral("rede"))});
    casos.append({QStringLiteral("Recursos: 20000 discos e montagens"), QStringLiteral("recursos"),
                  [](teste::EquipamentoSimulado& eq) { semearDiscosDosRecursos(eq, 20000); },
                  mostrarAbaDeMonitoramento(QStringLiteral("discos"))});
    casos.append({QStringLiteral("Logs: 20000 cópias"), QStringLiteral("logs"),
                  [](teste::EquipamentoSimulado& eq) { semearCopias(eq, 20000, 1); },
                  mostrarAbaDeMonitoramento(QStringLiteral("copias"))});
    // A copy longer than the log view's bound, shown by its "Ver".
    casos.append({QStringLiteral("Logs: cópia de 100000 linhas"), QStringLiteral("logs"),
                  [](teste::EquipamentoSimulado& eq) { semearCopias(eq, 1, 100000); },
                  [](Tela* tela) {
                      if (auto* abas = tela->findChild<Abas*>())
                          abas->mostrar(QStringLiteral("copias"));
                      teste::esperarSemPedidos(120000);
                      if (auto* copias = tela->findChild<TabelaCyber*>(QStringLiteral("tabelaDeCopias")))
                          copias->acionar(0, QStringLiteral("Ver"));
                  }});
    // A copy of 7.7 MB in long lines, shown by its "Ver".
    casos.append({QStringLiteral("Logs: cópia de 7,7 MB em linhas longas"), QStringLiteral("logs"),
                  [](teste::EquipamentoSimulado& eq) { semearCopias(eq, 1, 20000, 385); },
                  [](Tela* tela) {
                      if (auto* abas = tela->findChild<Abas*>())
                          abas->mostrar(QStringLiteral("copias"));
                      teste::esperarSemPedidos(120000);
                      if (auto* copias = tela->findChild<TabelaCyber*>(QStringLiteral("tabelaDeCopias")))
                          copias->acionar(0, QStringLiteral("Ver"));
                  }});
    // DETALHAR over a memory reply whose "Quem mais consome" lists 20 000
    // processes.
    casos.append({QStringLiteral("Recursos: memória com 20000 processos em quem mais consome"),
                  QStringLiteral("recursos"),
                  [](teste::EquipamentoSimulado& eq) {
                      QJsonArray top;
                      for (int i = 0; i < 20000; ++i)
                          top.append(QJsonObject{{QStringLiteral("pid"), 1000 + i},
                                                 {QStringLiteral("comando"), QStringLiteral("httpd-%1").arg(i)},
                                                 {QStringLiteral("args"), QStringLiteral("httpd -k start")},
                                                 {QStringLiteral("mem_pct"), 0.2},
                                                 {QStringLiteral("rss_b"), 1048576}});
                      const QJsonObject resposta{
                          {QStringLiteral("ok"), true},
                          {QStringLiteral("dados"),
                           QJsonObject{{QStringLiteral("total_b"), 8589934592.0},
                                       {QStringLiteral("used_b"), 4294967296.0},
                                       {QStringLiteral("pct"), 50},
                                       {QStringLiteral("swap"), QJsonObject{{QStringLiteral("total_b"), 0}}},
                                       {QStringLiteral("top_mem"), top}}}};
                      sim::Falha propria = sim::Falha::lixo();
                      propria.texto = QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
                      eq.definirFalha(kRecursosGrande, QStringLiteral("memoria"), propria);
                  },
                  [](Tela* tela) {
                      auto* detalhar = tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"));
                      if (!detalhar)
                          return;
                      // The view is built, shown for a moment and closed.
                      Dialogo::definirGanchoDeTeste([](QDialog* d) {
                          deixarCorrer(500);
                          d->accept();
                      });
                      detalhar->click();
                      teste::esperarSemPedidos(120000);
                      deixarCorrer(300);
                      Dialogo::definirGanchoDeTeste({});
                  }});
    return casos;
}

} // namespace zuna::bancada
