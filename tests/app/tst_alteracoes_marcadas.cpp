// Changes are sent as changes and say what they change: when the link drops
// right behind the appliance's answer, the connect screen names what the
// appliance confirmed in the words of what changed ("Ponte ponte7 criada"),
// not only that the link was lost, nor the tool's own word ("Pronto.").
// Those whose answer carries data (the assistant's settings, its manual, the
// rescue of an appliance, a base's export) and one change of each area.
// (Every test against the simulated appliance also fails on a change verb
// sent as a read, or as a change that does not say what it changes:
// apoio/SessaoDeTeste.h, vigiarAlteracoes.)
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "assistant/ZunaIa.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"
#include "dhcp_dns/Dns.h"
#include "firewall/Filtros.h"
#include "links/Failover.h"
#include "monitoring/Logs.h"
#include "network/Pontes.h"
#include "network/Rotas.h"
#include "ppp/ServidorL2tp.h"
#include "simulador/Cenario.h"
#include "storage/Zfs.h"
#include "system/Hora.h"
#include "tools/Descoberta.h"
#include "tools/ZunaTraf.h"

#include "principal/RegistroDeTestes.h"
#include <QSignalSpy>
#include <QTest>

using zuna::Sessao;
using zuna::teste::EquipamentoSimulado;
namespace dom = zuna::dominio;

// Sends the change `qual` names; `respondeu` is set when its answer came.
void pedirAlteracaoMarcadaDoTeste(const QString& qual, QObject* ctx, bool& respondeu)
{
    const auto fim = [&respondeu](bool, const QString&, const QString&) { respondeu = true; };
    if (qual == QLatin1String("gravar"))
        dom::zunaia::salvarConfiguracao(
            ctx, QString(), QString(), QStringLiteral("modelo-a"), {}, false,
            [&](const dom::ResultadoDeAlteracao&, const dom::zunaia::Configuracao&) { respondeu = true; });
    else if (qual == QLatin1String("manual"))
        dom::zunaia::atualizarManual(
            ctx, [&](bool, const dom::zunaia::EstadoDoManual&, const QString&) { respondeu = true; });
    else if (qual == QLatin1String("resgate"))
        dom::descoberta::resgatar(ctx, QStringLiteral("em0"), QStringLiteral("00:1a:2b:3c:4d:5e"),
                                  QStringLiteral("192.168.1.50"), QStringLiteral("24"), QStringLiteral("admin"),
                                  QStringLiteral("filial-2024"),
                                  [&](bool, const dom::descoberta::Resgate&, const QString&) { respondeu = true; });
    else if (qual == QLatin1String("exportar"))
        dom::bancos::exportar(ctx, dom::bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("full"),
                              [&](bool, const QString&, const QString&, const QString&) { respondeu = true; });
    else if (qual == QLatin1String("ponte"))
        dom::pontes::criar(ctx, QStringLiteral("ponte7"), fim);
    else if (qual == QLatin1String("rotas"))
        dom::rotas::reaplicar(ctx, fim);
    else if (qual == QLatin1String("filtros"))
        dom::filtros::zerarContadores(ctx, fim);
    else if (qual == QLatin1String("dns"))
        dom::dns::limparCache(ctx, fim);
    else if (qual == QLatin1String("failover"))
        dom::failover::iniciarMonitor(ctx, fim);
    else if (qual == QLatin1String("hora"))
        dom::hora::ntpBoot(ctx, true, fim);
    else if (qual == QLatin1String("zfs"))
        dom::zfs::executarScrub(ctx, fim);
    else if (qual == QLatin1String("l2tp"))
        dom::ppp::iniciarServidorL2tp(ctx, fim);
    else if (qual == QLatin1String("captura")) {
        dom::zunatraf::Alvo alvo;
        alvo.iface = QStringLiteral("em0");
        dom::zunatraf::pararMonitor(ctx, alvo, fim);
    } else if (qual == QLatin1String("logs"))
        dom::logs::salvarConfiguracao(ctx, 50, fim);
    else
        QFAIL(qPrintable(qual));
}

class TesteAlteracoesMarcadas : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void quedaLogoAtrasDaResposta_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("confirmado"); // what it changed, as the notice names it
        QTest::newRow("GRAVAR do assistente") << "gravar"
                                              << "ZUNA_IA"
                                              << "config-salvar"
                                              << "Configuração do Zuna IA gravada";
        QTest::newRow("manual do assistente") << "manual"
                                              << "ZUNA_IA"
                                              << "manual-atualizar"
                                              << "Manual do Zuna IA atualizado";
        QTest::newRow("resgate da descoberta")
            << "resgate"
            << "descoberta"
            << "configurar"
            << "Equipamento 00:1a:2b:3c:4d:5e resgatado: 192.168.1.50/24 configurado em em0";
        QTest::newRow("exportação de uma base") << "exportar"
                                                << "ServidorMariaDB"
                                                << "exportar"
                                                << "Cópia da base loja gravada no equipamento";
        QTest::newRow("ponte criada") << "ponte"
                                      << "ponte"
                                      << "criar"
                                      << "Ponte ponte7 criada";
        QTest::newRow("rotas reaplicadas") << "rotas"
                                           << "rotas"
                                           << "reaplicar"
                                           << "Rotas reaplicadas";
        QTest::newRow("contadores do filtro") << "filtros"
                                              << "firewall_filtros"
                                              << "zerar-contadores"
                                              << "Contadores das regras de filtro zerados";
        QTest::newRow("cache do DNS") << "dns"
                                      << "dns"
                                      << "cache-flush"
                                      << "Cache do DNS limpo";
        QTest::newRow("monitor do failover") << "failover"
                                             << "failover"
                                             << "daemon-iniciar"
                                             << "Monitor de failover iniciado";
        QTest::newRow("NTP no boot") << "hora"
                                     << "Hora"
                                     << "ntp-boot"
                                     << "NTP passa a subir no boot";
        QTest::newRow("verificação dos pools") << "zfs"
                                               << "zfs"
                                               << "scrub-executar"
                                               << "Verificação dos pools iniciada";
        QTest::newRow("servidor L2TP") << "l2tp"
                                       << "ppp"
                                       << ""
                                       << "Servidor L2TP iniciado";
        QTest::newRow("captura de tráfego") << "captura"
                                            << "ZunaTraf"
                                            << "monitor-parar"
                                            << "Captura de tráfego em em0 encerrada";
        QTest::newRow("limite dos registros") << "logs"
                                              << "Logs"
                                              << "config-salvar"
                                              << "Limite dos registros gravado: 50 MB";
    }

    void quedaLogoAtrasDaResposta()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        QFETCH(QString, confirmado);
        Sessao* s = Sessao::instancia();
        if (!s->conectado())
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
        QSignalSpy perdas(s, &Sessao::conexaoPerdida);
        QStringList naPerda;
        QObject ctx;
        connect(s, &Sessao::conexaoPerdida, &ctx, [&] { naPerda = s->desfechosAntesDaQueda(); });
        eq.definirFalha(ferramenta, verbo, zuna::sim::Falha::respostaEQueda());
        bool respondeu = false;
        pedirAlteracaoMarcadaDoTeste(qual, &ctx, respondeu);
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(perdas.size(), 1, 30000);
        eq.limparFalhas();
        // Only this change, by what it changed, whatever the tool answered.
        QCOMPARE(naPerda,
                 QStringList{QStringLiteral("Antes de a conexão cair, o equipamento confirmou: %1").arg(confirmado)});
    }
};

ZUNA_TESTE_MAIN(tst_alteracoes_marcadas, TesteAlteracoesMarcadas)
#include "tst_alteracoes_marcadas.moc"
