// The time module against the simulated appliance: the exact command lines and
// what the callbacks get from the tool's replies.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/Ferramenta.h"
#include "system/Hora.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
namespace hr = zuna::dominio::hora;
using zuna::teste::EquipamentoSimulado;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarHora();
}

namespace {

struct RecebidoHoraSimulador {
    bool chamado = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

dominio::AoAlterar anotarHoraSimulador(RecebidoHoraSimulador& r)
{
    return [&r](bool ok, const QString& m, const QString& e) { r = {true, ok, m, e}; };
}

// A stand-in Hora whose verbs answer fixed objects.
class HoraFixa : public sim::Ferramenta {
public:
    explicit HoraFixa(const QByteArray& resposta) : Ferramenta(QStringLiteral("/opt/zuna/bin/Hora"), "{}")
    {
        const QJsonObject o = QJsonDocument::fromJson(resposta).object();
        for (const char* v : {"estado", "timezone-listar", "ntp-sincronizar"})
            verboDeLeitura(QString::fromLatin1(v), [o](const sim::Pedido&, QJsonObject&) { return sim::objeto(o); });
    }
};

} // namespace

class TesteHoraNoEquipamento : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.equipamento().maquina().redefinir(); // the clock and its zone are the machine's
        eq.equipamento().registrar(sim::criarHora());
        eq.limparComandos();
    }

    void linhasDeComando()
    {
        RecebidoHoraSimulador r[9];
        hr::definirHora(&contexto, QStringLiteral("  2026-08-10   14:30 "), anotarHoraSimulador(r[0]));
        hr::definirFuso(&contexto, QStringLiteral("America/Recife"), anotarHoraSimulador(r[1]));
        hr::ntpServico(&contexto, 0, anotarHoraSimulador(r[2]));
        hr::ntpServico(&contexto, 1, anotarHoraSimulador(r[3]));
        hr::ntpServico(&contexto, 2, anotarHoraSimulador(r[4]));
        hr::ntpBoot(&contexto, true, anotarHoraSimulador(r[5]));
        hr::ntpBoot(&contexto, false, anotarHoraSimulador(r[6]));
        hr::ntpSincronizar(&contexto, QStringLiteral("   "), anotarHoraSimulador(r[7]));
        hr::ntpSincronizar(&contexto, QStringLiteral("  b.ntp.br "), anotarHoraSimulador(r[8]));
        for (RecebidoHoraSimulador& x : r)
            QTRY_VERIFY_WITH_TIMEOUT(x.chamado, 10000);
        QCOMPARE(eq.linhas(), (QStringList{
                                  "'/opt/zuna/bin/Hora' 'definir-hora' '2026-08-10   14:30'",
                                  "'/opt/zuna/bin/Hora' 'timezone-definir' 'America/Recife'",
                                  "'/opt/zuna/bin/Hora' 'ntp-servico' 'iniciar'",
                                  "'/opt/zuna/bin/Hora' 'ntp-servico' 'parar'",
                                  "'/opt/zuna/bin/Hora' 'ntp-servico' 'reiniciar'",
                                  "'/opt/zuna/bin/Hora' 'ntp-boot' 'on'",
                                  "'/opt/zuna/bin/Hora' 'ntp-boot' 'off'",
                                  "'/opt/zuna/bin/Hora' 'ntp-sincronizar'",
                                  "'/opt/zuna/bin/Hora' 'ntp-sincronizar' 'b.ntp.br'",
                              }));
        QVERIFY(r[0].ok);
        QCOMPARE(r[1].mensagem, QStringLiteral("Fuso alterado para America/Recife."));
        QCOMPARE(r[7].mensagem, QStringLiteral("Relógio sincronizado com a.ntp.br."));
        QCOMPARE(r[8].mensagem, QStringLiteral("Relógio sincronizado com b.ntp.br."));
    }

    void leituras()
    {
        bool chamado = false;
        hr::pedirEstado(&contexto, [&](bool ok, const hr::Estado& e, const QString& erro) {
            chamado = true;
            QVERIFY2(ok, qPrintable(erro));
            QCOMPARE(e.nomeDoFuso, QStringLiteral("America/Sao_Paulo"));
            QVERIFY(e.ntpRodando);
            QVERIFY(e.temNtpdate);
            QCOMPARE(e.dataHora.size(), 19);
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        chamado = false;
        hr::pedirFusos(&contexto, [&](bool ok, const hr::Fusos& f, const QString&) {
            chamado = true;
            QVERIFY(ok);
            QCOMPARE(f.atual, QStringLiteral("America/Sao_Paulo"));
            QVERIFY(f.zonas.contains(QStringLiteral("UTC")));
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(eq.linhas(), (QStringList{"'/opt/zuna/bin/Hora' 'estado'", "'/opt/zuna/bin/Hora' 'timezone-listar'"}));
    }

    void respostasIncompletas_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("erroDoEstado");
        QTest::addColumn<QString>("erroDosFusos");
        QTest::addColumn<QString>("erroDaSincronizacao");
        QTest::newRow("sem dados") << QByteArray(R"({"ok":true,"dados":{}})")
                                   << "O equipamento respondeu, mas sem a hora."
                                   << "O equipamento respondeu, mas sem a lista de fusos."
                                   << "Não consegui sincronizar com .";
        QTest::newRow("recusa") << QByteArray(R"({"ok":false,"erro":"Relógio travado.","codigo":"x"})")
                                << "Relógio travado." << "Relógio travado." << "Relógio travado.";
    }
    void respostasIncompletas()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, erroDoEstado);
        QFETCH(QString, erroDosFusos);
        QFETCH(QString, erroDaSincronizacao);
        eq.equipamento().registrar(std::make_unique<HoraFixa>(resposta));
        int chamados = 0;
        hr::pedirEstado(&contexto, [&](bool ok, const hr::Estado& e, const QString& erro) {
            ++chamados;
            QVERIFY(!ok);
            QVERIFY(!e.valido);
            QCOMPARE(erro, erroDoEstado);
        });
        hr::pedirFusos(&contexto, [&](bool ok, const hr::Fusos&, const QString& erro) {
            ++chamados;
            QVERIFY(!ok);
            QCOMPARE(erro, erroDosFusos);
        });
        RecebidoHoraSimulador r;
        hr::ntpSincronizar(&contexto, QString(), anotarHoraSimulador(r));
        QTRY_VERIFY_WITH_TIMEOUT(r.chamado && chamados == 2, 10000);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(r.erro, erroDaSincronizacao);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_hora_simulador, TesteHoraNoEquipamento)
#include "tst_hora_simulador.moc"
