// The updates module against the simulated appliance: the start chain as the
// appliance receives it, and the reads.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/Ferramenta.h"
#include "system/Atualizacoes.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
namespace at = zuna::dominio::atualizacoes;
using zuna::teste::EquipamentoSimulado;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarAtualizador();
}

namespace {
const QString kStatus = QStringLiteral("'/opt/zuna/bin/Atualizador' 'status'");
const QString kIniciar = QStringLiteral("'/opt/zuna/bin/Atualizador' 'atualizar-iniciar'");
} // namespace

class TesteAtualizacoesNoEquipamento : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = eq.estado(QStringLiteral("Atualizador"));
        f(s);
        eq.definirEstado(QStringLiteral("Atualizador"), s);
    }
    void trabalho(const QString& estado)
    {
        mudar([&](QJsonObject& s) {
            s.insert(QStringLiteral("trabalho"), QJsonObject{{QStringLiteral("estado"), estado}});
        });
    }
    struct Fim {
        bool chamado = false;
        bool ok = false;
        QString mensagem;
        QString erro;
    };
    Fim iniciar()
    {
        Fim f;
        at::iniciarAtualizacao(&contexto, [&f](bool ok, const QString& m, const QString& e) { f = {true, ok, m, e}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(f.chamado, 10000); }();
        return f;
    }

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
        eq.equipamento().registrar(sim::criarAtualizador());
        eq.limparFalhas();
        eq.limparComandos();
    }

    void emAndamentoRecusa_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("executando") << "executando";
        QTest::newRow("reiniciando") << "reiniciando";
    }
    void emAndamentoRecusa()
    {
        QFETCH(QString, estado);
        trabalho(estado);
        const Fim f = iniciar();
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, at::kEmAndamento);
        QCOMPARE(eq.linhas(), QStringList{kStatus});
    }

    void outrosEstadosIniciam_data()
    {
        QTest::addColumn<QString>("estado");   // empty: the status read fails
        QTest::newRow("parado") << "parado";
        QTest::newRow("concluido") << "concluido";
        QTest::newRow("erro") << "erro";
        QTest::newRow("status falhou") << "";
    }
    void outrosEstadosIniciam()
    {
        QFETCH(QString, estado);
        if (estado.isEmpty())
            eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("status"),
                            sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("sem status")));
        else
            trabalho(estado);
        const Fim f = iniciar();
        QVERIFY2(f.ok, qPrintable(f.erro));
        QCOMPARE(f.mensagem, at::kIniciada);   // the tool's own "mensagem" is not used
        QCOMPARE(eq.linhas(), (QStringList{kStatus, kIniciar}));
    }

    void ferramentaAntigaUsaALinhaDeReserva()
    {
        mudar([](QJsonObject& s) { s.insert(QStringLiteral("ferramenta_antiga"), true); });
        const Fim f = iniciar();
        QCOMPARE(eq.linhas(), (QStringList{kStatus, kIniciar, at::linhaDeReserva()}));
        // The job goes to the background and the line's own echo answers success.
        QVERIFY2(f.ok, qPrintable(f.erro));
        QVERIFY(eq.estado(QStringLiteral("Atualizador")).contains(QLatin1String("iniciado_em_ms")));
    }

    void outraRecusaDoInicio()
    {
        eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("atualizar-iniciar"),
                        sim::Falha::okFalso(QStringLiteral("sem_espaco"), QStringLiteral("Disco cheio.")));
        const Fim f = iniciar();
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, QStringLiteral("Disco cheio."));
        QCOMPARE(eq.linhas(), (QStringList{kStatus, kIniciar}));
    }

    void leiturasELimpeza()
    {
        int chamados = 0;
        at::verificar(&contexto, [&](bool ok, const at::Disponibilidade& d, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QCOMPARE(d.atual.versao, QStringLiteral("4.1"));
            QCOMPARE(d.ultima.codigo, 42);
            QCOMPARE(d.pacotesPendentes, 7);
        });
        at::pedirNovidades(&contexto, [&](bool ok, const QString& texto, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QVERIFY(texto.startsWith(QStringLiteral("Versão 4.2")));
        });
        at::limpar(&contexto, [&](bool ok, const QString& m, const QString&) {
            ++chamados;
            QVERIFY(ok);
            QCOMPARE(m, QStringLiteral("Registro apagado."));
        });
        QTRY_COMPARE_WITH_TIMEOUT(chamados, 3, 10000);
        QCOMPARE(eq.linhas(), (QStringList{"'/opt/zuna/bin/Atualizador' 'verificar'",
                                           "'/opt/zuna/bin/Atualizador' 'novidades'",
                                           "'/opt/zuna/bin/Atualizador' 'limpar'"}));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_atualizacoes_simulador, TesteAtualizacoesNoEquipamento)
#include "tst_atualizacoes_simulador.moc"
