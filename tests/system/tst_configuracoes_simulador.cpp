// The settings module against the simulated appliance: exact command lines,
// the refusals made inside the call, and the success texts.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/system/Configuracoes.h"
#include "system/Configuracoes.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
namespace cf = zuna::dominio::configuracoes;
using zuna::teste::EquipamentoSimulado;

namespace {

struct RecebidoConfiguracoesSimulador {
    bool chamado = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

dominio::AoAlterar anotarConfiguracoesSimulador(RecebidoConfiguracoesSimulador& r)
{
    return [&r](bool ok, const QString& m, const QString& e) { r = {true, ok, m, e}; };
}

// A stand-in ServicoPainel whose changes answer a fixed data object.
class PainelFixo : public sim::Ferramenta {
public:
    explicit PainelFixo(const QJsonObject& dados) : Ferramenta(QStringLiteral("/opt/zuna/bin/ServicoPainel"), "{}")
    {
        for (const char* v : {"ativar", "desativar"})
            verboDeAlteracao(QString::fromLatin1(v), [dados](const sim::Pedido&, QJsonObject&) { return sim::ok(dados); });
    }
};

} // namespace

class TesteConfiguracoesNoEquipamento : public QObject {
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
        sim::acrescentarResgate(eq.equipamento());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init() { eq.limparComandos(); }

    void cartaoEmBrancoOuDesligarNaoEnviam_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazia") << "" << cf::kEscolhaAPlaca;
        QTest::newRow("brancos") << "   " << cf::kEscolhaAPlaca;
        QTest::newRow("desligar") << " desligar " << cf::kPlacaDesligar;
    }
    void cartaoEmBrancoOuDesligarNaoEnviam()
    {
        QFETCH(QString, placa);
        QFETCH(QString, erro);
        RecebidoConfiguracoesSimulador r;
        cf::ligarResgate(&contexto, placa, anotarConfiguracoesSimulador(r));
        QVERIFY(r.chamado);   // inside the call
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    void linhasDeComando()
    {
        RecebidoConfiguracoesSimulador r[6];
        cf::ligarResgate(&contexto, QStringLiteral("  em2 "), anotarConfiguracoesSimulador(r[0]));
        cf::desligarResgate(&contexto, anotarConfiguracoesSimulador(r[1]));
        cf::definirPainelWeb(&contexto, false, anotarConfiguracoesSimulador(r[2]));
        cf::definirPainelWeb(&contexto, true, anotarConfiguracoesSimulador(r[3]));
        cf::definirAcessoAoPainel(&contexto, QStringLiteral("joao"), true, anotarConfiguracoesSimulador(r[4]));
        cf::definirAcessoAoPainel(&contexto, QStringLiteral("d'ávila"), false, anotarConfiguracoesSimulador(r[5]));
        for (RecebidoConfiguracoesSimulador& x : r)
            QTRY_VERIFY_WITH_TIMEOUT(x.chamado, 10000);
        QCOMPARE(eq.linhas(), (QStringList{
                                  "'/opt/zuna/bin/ip' 'resgate' 'em2'",
                                  "'/opt/zuna/bin/ip' 'resgate' 'desligar'",
                                  "'/opt/zuna/bin/ServicoPainel' 'desativar'",
                                  "'/opt/zuna/bin/ServicoPainel' 'ativar'",
                                  R"('/opt/zuna/bin/Autenticacao' 'permitir' '{"usuario":"joao"}')",
                                  R"('/opt/zuna/bin/Autenticacao' 'revogar' '{"usuario":"d'\''ávila"}')",
                              }));
        QVERIFY2(r[0].ok, qPrintable(r[0].erro));
        QCOMPARE(r[0].mensagem, QStringLiteral("Endereço de emergência ligado em em2."));
        QVERIFY(r[4].ok);
        QVERIFY(!r[5].ok);   // the tool does not know that account
        QCOMPARE(r[5].erro, QStringLiteral("A conta d'ávila não existe."));
    }

    void leituras()
    {
        int chamados = 0;
        RecebidoConfiguracoesSimulador r;
        cf::ligarResgate(&contexto, QStringLiteral("em1"), anotarConfiguracoesSimulador(r));
        cf::pedirResgate(&contexto, [&](bool ok, const cf::Resgate& g, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QVERIFY(g.ligado);
            QCOMPARE(g.interface, QStringLiteral("em1"));
            QCOMPARE(g.ip, QStringLiteral("169.254.77.1"));
        });
        cf::pedirPlacas(&contexto, [&](bool ok, const QList<cf::Placa>& placas, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QVERIFY(placas.size() >= 3);
            QCOMPARE(placas.at(1).nome, QStringLiteral("em0"));
            QCOMPARE(placas.at(1).ipPrimario, QStringLiteral("127.0.0.1"));
        });
        cf::pedirPainelWeb(&contexto, [&](bool ok, const cf::PainelWeb& p, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QCOMPARE(p.porta, 8443);
        });
        cf::pedirAcessoAoPainel(&contexto, [&](bool ok, const cf::AcessoAoPainel& a, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QCOMPARE(a.grupo, QStringLiteral("zuna-painel"));
        });
        QTRY_COMPARE_WITH_TIMEOUT(chamados, 4, 10000);
        QCOMPARE(eq.linhas().mid(1), (QStringList{"'/opt/zuna/bin/ip' 'resgate'", "'/opt/zuna/bin/ip' 'interfaces'",
                                                  "'/opt/zuna/bin/ServicoPainel' 'status'",
                                                  "'/opt/zuna/bin/Autenticacao' 'listar'"}));
    }

    void mensagemVaziaOuAusente_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vazia") << QJsonObject{{QStringLiteral("mensagem"), QString()}} << QString();
        QTest::newRow("ausente") << QJsonObject{} << QStringLiteral("Painel web ligado.");
        QTest::newRow("número") << QJsonObject{{QStringLiteral("mensagem"), 2}} << QStringLiteral("Painel web ligado.");
    }
    void mensagemVaziaOuAusente()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(QString, mensagem);
        eq.equipamento().registrar(std::make_unique<PainelFixo>(dados));
        RecebidoConfiguracoesSimulador r;
        cf::definirPainelWeb(&contexto, true, anotarConfiguracoesSimulador(r));
        QTRY_VERIFY_WITH_TIMEOUT(r.chamado, 10000);
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.erro, QString());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_configuracoes_simulador, TesteConfiguracoesNoEquipamento)
#include "tst_configuracoes_simulador.moc"
