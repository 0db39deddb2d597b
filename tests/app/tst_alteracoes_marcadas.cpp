// Changes whose answer carries data (the assistant's settings, its manual, the
// rescue of an appliance, a base's export) are sent as changes: when the
// link drops right behind the appliance's answer, the connect screen still
// says what the appliance confirmed, not only that the link was lost. (Every
// test against the simulated appliance also fails on a change verb sent as a
// read: apoio/SessaoDeTeste.h, vigiarAlteracoes.)
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "assistant/ZunaIa.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"
#include "simulador/Cenario.h"
#include "tools/Descoberta.h"

#include "principal/RegistroDeTestes.h"
#include <QSignalSpy>
#include <QTest>

using zuna::Sessao;
using zuna::teste::EquipamentoSimulado;
namespace dom = zuna::dominio;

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
        QTest::newRow("resgate da descoberta") << "resgate"
                                               << "descoberta"
                                               << "configurar"
                                               << "zuna-filial respondeu: 192.168.1.50/24 configurado";
        QTest::newRow("exportação de uma base") << "exportar"
                                                << "ServidorMariaDB"
                                                << "exportar"
                                                << "";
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
        if (qual == QLatin1String("gravar"))
            dom::zunaia::salvarConfiguracao(
                &ctx, QString(), QString(), QStringLiteral("modelo-a"), {}, false,
                [&](bool, const dom::zunaia::Configuracao&, const QString&) { respondeu = true; });
        else if (qual == QLatin1String("manual"))
            dom::zunaia::atualizarManual(
                &ctx, [&](bool, const dom::zunaia::EstadoDoManual&, const QString&) { respondeu = true; });
        else if (qual == QLatin1String("resgate"))
            dom::descoberta::resgatar(&ctx, QStringLiteral("em0"), QStringLiteral("00:1a:2b:3c:4d:5e"),
                                      QStringLiteral("192.168.1.50"), QStringLiteral("24"), QStringLiteral("admin"),
                                      QStringLiteral("filial-2024"),
                                      [&](bool, const dom::descoberta::Resgate&, const QString&) { respondeu = true; });
        else
            dom::bancos::exportar(&ctx, dom::bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("full"),
                                  [&](bool, const QString&, const QString&, const QString&) { respondeu = true; });
        QTRY_VERIFY_WITH_TIMEOUT(respondeu, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(perdas.size(), 1, 30000);
        eq.limparFalhas();
        const QString dito = naPerda.join(QLatin1Char('\n'));
        QVERIFY2(dito.startsWith(QStringLiteral("Antes de a conexão cair, o equipamento confirmou")), qPrintable(dito));
        QVERIFY2(dito.contains(confirmado), qPrintable(dito));
    }
};

ZUNA_TESTE_MAIN(tst_alteracoes_marcadas, TesteAlteracoesMarcadas)
#include "tst_alteracoes_marcadas.moc"
