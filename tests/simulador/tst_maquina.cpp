// The one machine behind the simulated tools: the dashboard, resources and
// logs tools answer the same name, uptime and network cards (the network
// model's), follow a change of any of them, move with time, and a signal that
// ends a process reaches the dashboard's services. Tools reading each other's
// state at once never lock each other out.
#include "TerminalGravado.h"
#include "simulador/Equipamento.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace zuna::sim;

namespace {

using TerminalDeTesteMaquina = zuna::teste::TerminalGravado;

QString shMaquina(const QString& linha)
{
    QString citada = linha;
    citada.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("sh -c '%1'").arg(citada);
}

QStringList nomes(const QJsonArray& lista, const char* chave)
{
    QStringList r;
    for (const QJsonValue& v : lista)
        r << v.toObject().value(QLatin1String(chave)).toString();
    return r;
}

} // namespace

class TesteMaquina : public QObject {
    Q_OBJECT

    std::unique_ptr<Equipamento> eq;

    // The "dados" of one tool run by "admin"; fails the test on ok:false.
    QJsonObject dados(const QString& linha)
    {
        TerminalDeTesteMaquina t;
        eq->executar(shMaquina(linha), QStringLiteral("admin"), {}, t);
        const QJsonObject o = QJsonDocument::fromJson(t.saida).object();
        if (!o.value(QLatin1String("ok")).toBool())
            qWarning("%s -> %s", qPrintable(linha), t.saida.constData());
        return o.value(QLatin1String("dados")).toObject();
    }
    QJsonObject painel() { return dados(QStringLiteral("/opt/zuna/bin/Painel resumo")); }
    QJsonObject recursos(const QString& verbo) { return dados(QStringLiteral("/opt/zuna/bin/Recursos ") + verbo); }

    // The host word of every syslog line the logs tool finds for `palavra`.
    QStringList hostsNosLogs(const QString& palavra)
    {
        const QJsonArray achados =
            dados(QStringLiteral("/opt/zuna/bin/Logs buscar '{\"log\":\"todos\",\"palavra\":\"%1\"}'").arg(palavra))
                .value(QLatin1String("resultados"))
                .toArray();
        QStringList r;
        for (const QJsonValue& v : achados)
            r << v.toObject().value(QLatin1String("texto")).toString().mid(16).section(QLatin1Char(' '), 0, 0);
        r.removeDuplicates();
        return r;
    }

private slots:
    void init()
    {
        eq = std::make_unique<Equipamento>();
        eq->acrescentarConta({QStringLiteral("admin"), QStringLiteral("x")});
    }

    void mesmaMaquinaEmTodasAsFerramentas()
    {
        eq->maquina().definirMovimento(false);
        const QJsonObject sistema = painel().value(QLatin1String("sistema")).toObject();
        QCOMPARE(sistema.value(QLatin1String("hostname")).toString(), eq->maquina().hostname());
        QCOMPARE(recursos(QStringLiteral("detalhes")).value(QLatin1String("hostname")).toString(),
                 eq->maquina().hostname());
        QCOMPARE(hostsNosLogs(QStringLiteral("link state")), QStringList{eq->maquina().hostname()});
        QCOMPARE(sistema.value(QLatin1String("uptime_sec")).toDouble(),
                 recursos(QStringLiteral("resumo")).value(QLatin1String("uptime_sec")).toDouble());

        // The cards are the network model's, in its order, in every list.
        const QStringList placas =
            nomes(dados(QStringLiteral("/opt/zuna/bin/interface listar")).value(QLatin1String("interfaces")).toArray(),
                  "nome");
        QVERIFY(placas.contains(QStringLiteral("em0")));
        QCOMPARE(nomes(painel().value(QLatin1String("rede")).toObject().value(QLatin1String("interfaces")).toArray(),
                       "iface"),
                 placas);
        QCOMPARE(nomes(recursos(QStringLiteral("rede")).value(QLatin1String("interfaces")).toArray(), "iface"), placas);
        QCOMPARE(nomes(recursos(QStringLiteral("resumo")).value(QLatin1String("rede")).toArray(), "iface"), placas);

        // A new name, a new card and a new default route reach every tool.
        eq->maquina().alterar(
            [](QJsonObject& e) { e.insert(QStringLiteral("hostname"), QStringLiteral("outra-caixa")); });
        eq->ferramenta(rede::kFerramentaDoModelo)->alterarEstado([](QJsonObject& modelo) {
            QJsonObject nova = rede::placa(modelo, QStringLiteral("em2"));
            nova.insert(QStringLiteral("nome"), QStringLiteral("em9"));
            rede::gravarPlaca(modelo, nova);
            QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
            QJsonObject padrao = rotas.at(0).toObject();
            padrao.insert(QStringLiteral("gateway"), QStringLiteral("192.168.10.250"));
            rotas.replace(0, padrao);
            modelo.insert(QStringLiteral("rotas"), rotas);
        });
        const QJsonObject depois = painel();
        QCOMPARE(depois.value(QLatin1String("sistema")).toObject().value(QLatin1String("hostname")).toString(),
                 QStringLiteral("outra-caixa"));
        QCOMPARE(depois.value(QLatin1String("sistema")).toObject().value(QLatin1String("gateway")).toString(),
                 QStringLiteral("192.168.10.250"));
        QCOMPARE(recursos(QStringLiteral("detalhes")).value(QLatin1String("hostname")).toString(),
                 QStringLiteral("outra-caixa"));
        QCOMPARE(hostsNosLogs(QStringLiteral("link state")), QStringList{QStringLiteral("outra-caixa")});
        QVERIFY(
            nomes(depois.value(QLatin1String("rede")).toObject().value(QLatin1String("interfaces")).toArray(), "iface")
                .contains(QStringLiteral("em9")));
        QVERIFY(nomes(recursos(QStringLiteral("rede")).value(QLatin1String("interfaces")).toArray(), "iface")
                    .contains(QStringLiteral("em9")));
    }

    // The volumes are the storage model's mounted datasets and file systems,
    // the same on the dashboard and in the resources' mounts.
    void volumesDoArmazenamento()
    {
        eq->maquina().definirMovimento(false);
        const QStringList doPainel = nomes(painel().value(QLatin1String("discos")).toArray(), "montagem");
        QVERIFY2(doPainel.contains(QStringLiteral("/")) && doPainel.contains(QStringLiteral("/dados")),
                 qPrintable(doPainel.join(u' ')));
        QCOMPARE(nomes(recursos(QStringLiteral("discos-io")).value(QLatin1String("montagens")).toArray(), "mount"),
                 doPainel);
        QStringList discos;
        for (const QJsonValue& v :
             eq->ferramenta(QStringLiteral("discos"))->estado().value(QLatin1String("discos")).toArray())
            discos << v.toObject().value(QLatin1String("name")).toString();
        QCOMPARE(nomes(recursos(QStringLiteral("detalhes")).value(QLatin1String("discos")).toArray(), "dev"), discos);
    }

    // Readings move between two reads on a running machine, and the uptime
    // and the clock go on; the two tools' uptimes stay together.
    void valoresMudamComOTempo()
    {
        const QJsonObject antes = painel();
        const QJsonArray processosAntes =
            recursos(QStringLiteral("processos")).value(QLatin1String("processos")).toArray();
        const auto uptime = [](const QJsonObject& r) {
            return r.value(QLatin1String("sistema")).toObject().value(QLatin1String("uptime_sec")).toDouble();
        };
        QTRY_VERIFY_WITH_TIMEOUT(uptime(painel()) >= uptime(antes) + 2, 10000);
        const QJsonObject depois = painel();
        QVERIFY(depois.value(QLatin1String("sistema")).toObject().value(QLatin1String("data_hora"))
                != antes.value(QLatin1String("sistema")).toObject().value(QLatin1String("data_hora")));
        // Read between two reads of the panel, whatever time passes between them.
        const double doResumo = recursos(QStringLiteral("resumo")).value(QLatin1String("uptime_sec")).toDouble();
        const double doPainelDepois = uptime(painel());
        QVERIFY2(doResumo >= uptime(depois) - 1 && doResumo <= doPainelDepois + 1,
                 qPrintable(QStringLiteral("%1 <= %2 <= %3").arg(uptime(depois)).arg(doResumo).arg(doPainelDepois)));
        QVERIFY(recursos(QStringLiteral("processos")).value(QLatin1String("processos")).toArray() != processosAntes);
        QVERIFY(depois.value(QLatin1String("rede")) != antes.value(QLatin1String("rede")));

        // Still, two reads are the same.
        eq->maquina().definirMovimento(false);
        QCOMPARE(painel(), painel());
    }

    // A signal from the resources tool ends the machine's process: the
    // dashboard counts one process less and its service goes off.
    void sinalChegaAoPainel()
    {
        eq->maquina().definirMovimento(false);
        const auto dhcp = [this]() {
            for (const QJsonValue& v : painel().value(QLatin1String("servicos")).toArray())
                if (v.toObject().value(QLatin1String("nome")).toString() == QLatin1String("dhcpd"))
                    return v.toObject().value(QLatin1String("ativo")).toBool();
            return false;
        };
        const int total = painel().value(QLatin1String("processos")).toObject().value(QLatin1String("total")).toInt();
        QVERIFY(dhcp());
        dados(QStringLiteral("/opt/zuna/bin/Recursos processo-matar '{\"pid\":1455,\"sinal\":\"TERM\"}'"));
        QVERIFY(!dhcp());
        QCOMPARE(painel().value(QLatin1String("processos")).toObject().value(QLatin1String("total")).toInt(),
                 total - 1);
        QCOMPARE(recursos(QStringLiteral("resumo")).value(QLatin1String("procs")).toInt(), total - 1);
        eq->maquina().redefinir();
        QVERIFY(dhcp());
    }

    // Tools that read the machine and the models while others change them
    // all finish.
    void leiturasAoMesmoTempoNaoTravam()
    {
        const QStringList linhas{
            QStringLiteral("/opt/zuna/bin/Painel resumo"),
            QStringLiteral("/opt/zuna/bin/Recursos rede"),
            QStringLiteral("/opt/zuna/bin/Recursos discos-io"),
            QStringLiteral("/opt/zuna/bin/Logs buscar '{\"log\":\"todos\",\"palavra\":\"em0\"}'"),
            QStringLiteral("/opt/zuna/bin/interface listar"),
            QStringLiteral("/opt/zuna/bin/interface desativar em3"),
            QStringLiteral("/opt/zuna/bin/interface ativar em3"),
        };
        std::atomic<int> feitos{0};
        std::vector<std::thread> fios;
        for (int f = 0; f < 6; ++f)
            fios.emplace_back([&, f] {
                for (int i = 0; i < 30; ++i) {
                    TerminalDeTesteMaquina t;
                    eq->executar(shMaquina(linhas.at((f + i) % linhas.size())), QStringLiteral("admin"), {}, t);
                    if (t.saida.startsWith("{\"") || t.saida.contains("\"ok\""))
                        ++feitos;
                    if (f == 0)
                        eq->maquina().alterar(
                            [i](QJsonObject& e) { e.insert(QStringLiteral("uptime_sec"), 1000 + i); });
                }
            });
        for (std::thread& t : fios)
            t.join();
        QCOMPARE(feitos.load(), 6 * 30);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_maquina, TesteMaquina)
#include "tst_maquina.moc"
