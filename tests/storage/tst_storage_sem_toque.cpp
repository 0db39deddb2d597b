// The storage editors that change a stored record (automatic snapshot
// policy, replication target, dataset properties), opened on a seeded one
// (keys the form does not know, values stored as text or in a type no field
// holds, values no option offers) and confirmed without touching anything:
// nothing is sent, the screen says so, and the record the simulated
// appliance stores afterwards is exactly the one it had.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaDeWidgets.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/AbaDatasetsZfs.h"
#include "storage/AbaReplicacaoZfs.h"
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
        QTest::addColumn<QString>("lista");   // the storage model's list the record is seeded into
        QTest::addColumn<QString>("registro"); // the seeded record
        QTest::addColumn<QString>("aba");     // the ZFS panel's tab
        QTest::addColumn<QString>("botao");   // the row button that opens the editor

        QTest::newRow("política de snapshots")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":true,"recursive":false,"keep_frequent":4,"keep_hourly":24,)"
               R"("keep_daily":7,"keep_weekly":4,"keep_monthly":12,"comment":"cópias do servidor de arquivos"})"
            << "autosnap" << "Editar";
        QTest::newRow("política com contagens em texto e chaves desconhecidas")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":"no","recursive":"yes","keep_frequent":"4","keep_hourly":"24",)"
               R"("keep_daily":7,"keep_weekly":" 4 ","keep_monthly":12,"comment":"","label_prefix":"auto",)"
               R"("holds":{"daily":true}})"
            << "autosnap" << "Editar";
        QTest::newRow("política com valores que nenhum campo guarda")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":"talvez","recursive":null,"keep_frequent":-2,)"
               R"("keep_hourly":2.5,"keep_daily":"sete","keep_weekly":3000000000,"keep_monthly":{"max":12},)"
               R"("comment":["a","b"]})"
            << "autosnap" << "Editar";
        QTest::newRow("destino com porta e flags em texto")
            << "destinos"
            << R"({"id":1,"name":"filial","source_dataset":"dados/backup","target_dataset":"copia/matriz",)"
               R"("remote_user":"replica","remote_host":"203.0.113.20","remote_port":"2222","remote_pass":"x",)"
               R"("recursive":"no","enabled":"yes","last_run":"","last_status":"","last_message":"",)"
               R"("compression":"lz4","bandwidth_limit":"10M"})"
            << "repl" << "Editar";
        QTest::newRow("destino com valores que nenhum campo guarda")
            << "destinos"
            << R"({"id":"1","name":"filial","source_dataset":"dados/backup","target_dataset":7,)"
               R"("remote_user":{"nome":"replica"},"remote_host":"203.0.113.20","remote_port":"ssh",)"
               R"("remote_pass":"x","recursive":2,"enabled":"talvez"})"
            << "repl" << "Editar";
        QTest::newRow("destino sem porta")
            << "destinos"
            << R"({"id":1,"name":"filial","source_dataset":"dados/backup","target_dataset":"copia/matriz",)"
               R"("remote_user":"replica","remote_host":"203.0.113.20","recursive":true,"enabled":false})"
            << "repl" << "Editar";
        QTest::newRow("dataset com compressão que a lista não tem e cota em número")
            << "datasets"
            << R"({"name":"dados/arquivo","mountpoint":"legacy","compression":"zle","quota":10737418240,)"
               R"("compressratio":"1.00x","used":"98304","avail":1073741824,"refer":98304,"origin":"x@y"})"
            << "datasets" << "Ajustar";
        QTest::newRow("dataset sem compressão nem montagem")
            << "datasets"
            << R"({"name":"dados/vazio","compression":"","quota":"none","used":0,"avail":0})"
            << "datasets" << "Ajustar";
    }

    void editoresSemToque()
    {
        QFETCH(QString, lista);
        QFETCH(QString, registro);
        QFETCH(QString, aba);
        QFETCH(QString, botao);
        const QJsonObject semente = QJsonDocument::fromJson(registro.toUtf8()).object();
        QVERIFY(!semente.isEmpty());
        eq.ferramenta(QStringLiteral("discos"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado([&](QJsonObject& m) {
            m.insert(lista, QJsonArray{semente});
        });
        const QJsonObject antes = eq.estado(QStringLiteral("discos"));

        std::unique_ptr<TelaDiscos> tela(new TelaDiscos(nullptr));
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->abas->mostrar(QStringLiteral("zfs"));
        QVERIFY(teste::esperarSemPedidos());
        tela->painelZfs->abas->mostrar(aba);
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();

        TabelaDeWidgets* tabela = nullptr;
        int colunaDeAcoes = 0;
        if (aba == QLatin1String("autosnap")) {
            tabela = tela->findChild<AbaAutoSnapZfs*>()->findChild<TabelaDeWidgets*>();
            colunaDeAcoes = AbaAutoSnapZfs::ColAcoes;
        } else if (aba == QLatin1String("repl")) {
            tabela = tela->findChild<AbaReplicacaoZfs*>()->findChild<TabelaDeWidgets*>();
            colunaDeAcoes = AbaReplicacaoZfs::ColAcoes;
        } else {
            tabela = tela->findChild<AbaDatasetsZfs*>()->findChild<TabelaDeWidgets*>();
            colunaDeAcoes = AbaDatasetsZfs::ColAcoes;
        }
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 1);
        QAbstractButton* editar = nullptr;
        for (QAbstractButton* b : tabela->cellWidget(0, colunaDeAcoes)->findChildren<QAbstractButton*>())
            if (b->text().compare(botao, Qt::CaseInsensitive) == 0)
                editar = b;
        QVERIFY(editar);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        editar->click();
        QVERIFY(teste::esperarSemPedidos());

        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(usuario.vistos().value(0).aceito);
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Nada foi alterado."));
        QCOMPARE(eq.estado(QStringLiteral("discos")).value(lista), antes.value(lista));
    }
};

} // namespace zuna

#include "tst_storage_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_storage_sem_toque, zuna::TesteSemToqueDiscos)
