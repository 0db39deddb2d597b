// The storage editors that change a stored record, opened on a seeded one
// (counts stored as text) and confirmed without touching anything: the
// record the simulated appliance stores afterwards is exactly the one it had.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/TabelaDeWidgets.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/PainelZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

class TesteSemToqueDiscos : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<QString>("politica");
        QTest::newRow("política de snapshots")
            << R"({"dataset":"dados/backup","enabled":true,"recursive":false,"keep_frequent":4,"keep_hourly":24,)"
               R"("keep_daily":7,"keep_weekly":4,"keep_monthly":12,"comment":"cópias do servidor de arquivos"})";
        QTest::newRow("política com contagens em texto")
            << R"({"dataset":"dados/backup","enabled":false,"recursive":true,"keep_frequent":"4","keep_hourly":"24",)"
               R"("keep_daily":7,"keep_weekly":"4","keep_monthly":12,"comment":""})";
    }

    void editoresSemToque()
    {
        QFETCH(QString, politica);
        const QJsonObject semente = QJsonDocument::fromJson(politica.toUtf8()).object();
        QVERIFY(!semente.isEmpty());
        eq.ferramenta(QStringLiteral("discos"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado([&](QJsonObject& m) {
            m.insert(QStringLiteral("politicas"), QJsonArray{semente});
        });

        std::unique_ptr<TelaDiscos> tela(new TelaDiscos(nullptr));
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(teste::esperarSemPedidos());
        tela->painelZfs->abas->mostrar(QStringLiteral("autosnap"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();

        auto* tabela = tela->findChild<AbaAutoSnapZfs*>()->findChild<TabelaDeWidgets*>();
        QCOMPARE(tabela->rowCount(), 1);
        QAbstractButton* editar = nullptr;
        for (QAbstractButton* b : tabela->cellWidget(0, AbaAutoSnapZfs::ColAcoes)->findChildren<QAbstractButton*>())
            if (b->text().compare(QLatin1String("Editar"), Qt::CaseInsensitive) == 0)
                editar = b;
        QVERIFY(editar);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        editar->click();
        QVERIFY(teste::esperarSemPedidos());

        QCOMPARE(usuario.pendentes(), 0);
        int enviados = 0;
        for (const QString& l : eq.linhas())
            enviados += l.contains(QLatin1String("'autosnap-salvar'")) ? 1 : 0;
        QCOMPARE(enviados, 1);
        QCOMPARE(eq.estado(QStringLiteral("discos")).value(QLatin1String("politicas")).toArray(), QJsonArray{semente});
    }
};

} // namespace zuna

#include "tst_storage_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_storage_sem_toque, zuna::TesteSemToqueDiscos)
