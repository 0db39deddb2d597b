// The assistant's settings opened on stored settings the form does not fully
// know (a model the account no longer offers or that is not a text, allowed
// accounts the appliance does not list, a number and an empty name among
// them, a provider user with blanks at its ends, keys the form does not show,
// an accounts list that could not be read) and saved without touching
// anything: nothing is sent and the simulated appliance's record is the same
// afterwards.

#include "apoio/SessaoDeTeste.h"
#include "assistant/AbaAjustesZunaIa.h"
#include "assistant/TelaZunaIa.h"
#include "shell/BotaoCyber.h"
#include "shell/Rotulo.h"
#include "simulador/Ferramenta.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThreadPool>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

class TesteAssistenteSemToque : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    static bool esperarTudo()
    {
        do {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone(10000);
            QCoreApplication::processEvents();
        } while (Sessao::instancia()->pedidosPendentes() != 0);
        return true;
    }
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& linha : eq.linhas())
            if (linha.contains(QLatin1String("config-salvar")))
                l << linha;
        return l;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
        eq.acrescentarConta(QStringLiteral("operador"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void gravarSemMexer_data()
    {
        QTest::addColumn<QByteArray>("guardado"); // keys put over the simulated tool's seed
        QTest::addColumn<bool>("semContas");      // the accounts read fails
        QTest::addColumn<QString>("mensagem");
        const QString nada = QStringLiteral("Nada mudou: os ajustes continuam como estavam.");
        QTest::newRow("como lidos") << QByteArray("{}") << false << nada;
        QTest::newRow("modelo que a conta não oferece mais")
            << QByteArray(R"({"modelo": "zuna-antigo"})") << false << nada;
        QTest::newRow("modelo que não é texto")
            << QByteArray(R"({"modelo": 42})") << false << "Escolha um modelo (BUSCAR MODELOS).";
        QTest::newRow("liberados que as contas não listam, número e vazio")
            << QByteArray(R"({"liberados": ["fantasma", 7, "", "operador", {"x": 1}]})") << false << nada;
        QTest::newRow("liberados que não são lista") << QByteArray(R"({"liberados": "operador"})") << false << nada;
        QTest::newRow("usuário com brancos nas pontas")
            << QByteArray(R"({"usuario": " equipamento@zuna "})") << false << nada;
        QTest::newRow("chaves que o formulário não mostra")
            << QByteArray(R"({"temperatura": 0.2, "limites": {"tokens": 4000}, "provedor": {"nome": "nuvem"}})")
            << false << nada;
        QTest::newRow("contas não lidas")
            << QByteArray(R"({"liberados": ["operador", "fantasma"]})") << true << nada;
    }
    void gravarSemMexer()
    {
        QFETCH(QByteArray, guardado);
        QFETCH(bool, semContas);
        QFETCH(QString, mensagem);
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("Usuarios"))->redefinirEstado();
        eq.limparFalhas();
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->alterarEstado([&](QJsonObject& e) {
            const QJsonObject por = QJsonDocument::fromJson(guardado).object();
            for (auto it = por.begin(); it != por.end(); ++it)
                e.insert(it.key(), it.value());
        });
        if (semContas)
            eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                            sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("tool down")));
        const QJsonObject antes = eq.estado(QStringLiteral("ZUNA_IA"));

        TelaZunaIa tela(nullptr);
        tela.resize(1280, 720);
        tela.show();
        eq.limparComandos();
        tela.aoEntrar();
        QVERIFY(esperarTudo());
        QVERIFY(!eq.linhas().isEmpty()); // the settings were read

        tela.abaAjustes()->botaoGravar->click();
        QVERIFY(esperarTudo());
        QCOMPARE(tela.abaAjustes()->linhaDeSituacao->texto(), mensagem);
        QCOMPARE(mudancas(), QStringList());
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")), antes);
        tela.aoSair();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_assistant_sem_toque, zuna::TesteAssistenteSemToque)
#include "tst_assistant_sem_toque.moc"
