// The session against the simulated appliance: tickets, contexts, the access
// level, the stream slot.
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Sessao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zuna::Envelope;
using zuna::Sessao;
using zuna::teste::EquipamentoSimulado;
namespace cmd = zuna::comando;

namespace {
const QString kTeste = QStringLiteral("/opt/zuna/bin/TesteDeTransporte");
QString linha(const QString& verbo, const QJsonObject& arg = {})
{
    return cmd::montar(kTeste, verbo,
                       arg.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(arg).toJson(QJsonDocument::Compact)));
}
} // namespace

class TesteSessaoSimulador : public QObject {
    Q_OBJECT

    EquipamentoSimulado eq;
    QTemporaryDir pasta;
    Sessao* s = nullptr;

    bool entrar(const QString& usuario)
    {
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        s->conectar(eq.endereco(), eq.porta(), usuario, eq.senhaDe(usuario));
        return concluida.wait(10000) && concluida.at(0).at(0).toBool();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        const QString arquivo = pasta.path() + QStringLiteral("/known_hosts");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[127.0.0.1]:%1 %2\n").arg(QString::number(eq.porta()), eq.chavePublica()).toUtf8());
        f.close();
        zuna::chaves::definirArquivo(arquivo);
        s = Sessao::instancia();
    }

    void bilhetesComecamEmUmEFluxosDividemOContador()
    {
        QCOMPARE(s->proximoBilhete(), quint64(1));
        QObject ctx;
        bool respondeu = false;
        s->executar(linha("status"), &ctx, [&](Envelope) { respondeu = true; });
        QCOMPARE(s->proximoBilhete(), quint64(2));
        s->executarEmFluxo(linha("crlf"), &ctx, {}, {});
        QCOMPARE(s->proximoBilhete(), quint64(3));
        QTRY_VERIFY(respondeu);
    }

    void nivelDeAcesso_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("podeAlterar");
        QTest::newRow("total") << "admin" << "total" << true;
        QTest::newRow("leitura") << "leitor" << "leitura" << false;
    }
    void nivelDeAcesso()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, nivel);
        QFETCH(bool, podeAlterar);
        QVERIFY(entrar(usuario));
        QCOMPARE(s->usuario(), usuario);
        QCOMPARE(s->nivel(), nivel);
        QCOMPARE(s->podeAlterar(), podeAlterar);
        QCOMPARE(s->somenteLeitura(), !podeAlterar);
    }

    void contextosDescartados()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        auto some = std::make_unique<QObject>();
        QObject fica;
        bool chamouSome = false, chamouNulo = false, chamouFica = false;
        s->executar(linha("silencio", {{"ms", 200}}), some.get(), [&](Envelope) { chamouSome = true; });
        s->executar(linha("status"), nullptr, [&](Envelope) { chamouNulo = true; });
        s->executar(linha("status"), &fica, [&](Envelope e) { chamouFica = e.ok; });
        some.reset();
        QTRY_VERIFY(chamouFica);
        QCOMPARE(s->pedidosPendentes(), 0);
        QVERIFY(!chamouSome);
        QVERIFY(!chamouNulo);
    }

    void fluxoUnicoParadaEDesconexao()
    {
        QVERIFY(entrar(QStringLiteral("admin")));
        QObject ctx;
        int linhas = 0, fins = 0;
        bool okFinal = false;
        QString erroFinal = QStringLiteral("?");
        auto aoTerminar = [&](bool ok, const QString& erro) {
            ++fins;
            okFinal = ok;
            erroFinal = erro;
        };
        s->executarEmFluxo(linha("sem-fim", {{"intervalo", 20}}), &ctx, [&](const QString&) { ++linhas; }, aoTerminar);
        QString recusa;
        s->executarEmFluxo(linha("crlf"), &ctx, {}, [&](bool, const QString& e) { recusa = e; });
        QCOMPARE(recusa,
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de começar este."));
        QTRY_VERIFY(linhas >= 3);
        QElapsedTimer relogio;
        relogio.start();
        s->pararFluxo();
        QTRY_COMPARE(fins, 1);
        QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(okFinal);
        QCOMPARE(erroFinal, QString());

        // desconectar during a stream: desconectou at once, then the stream ends well.
        linhas = 0;
        s->executarEmFluxo(linha("sem-fim", {{"intervalo", 20}}), &ctx, [&](const QString&) { ++linhas; }, aoTerminar);
        QTRY_VERIFY(linhas >= 2);
        QSignalSpy saiu(s, &Sessao::desconectou);
        s->desconectar();
        QCOMPARE(saiu.size(), 1);
        QTRY_COMPARE(fins, 2);
        QVERIFY(okFinal);
        QTRY_COMPARE(eq.conexoesAbertas(), 0);
    }
};

QTEST_GUILESS_MAIN(TesteSessaoSimulador)
#include "tst_sessao_simulador.moc"
