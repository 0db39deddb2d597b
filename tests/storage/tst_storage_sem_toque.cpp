// The storage editors that change a stored record (automatic snapshot
// policy, replication target, dataset properties, a boot environment's
// name), opened on a seeded one (keys the form does not know, values stored
// as text or in a type no field holds, values no option offers) and
// confirmed without touching anything, or with a number typed again as it
// was: nothing is sent, the screen says so, and the record the simulated
// appliance stores afterwards is exactly the one it had. Changed, the counts
// stored as text go as numbers.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "AcoesDaCelula.h"
#include "core/Pedidos.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/AbaBesZfs.h"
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

    // The storage model with `registro` as the only one of `lista` (the
    // model then in `antes`), and the ZFS panel's tab `aba` shown and read,
    // the commands of the reading forgotten.
    std::unique_ptr<TelaDiscos> abrirNaAba(const QString& lista, const QJsonObject& registro, const QString& aba,
                                           QJsonObject* antes = nullptr)
    {
        eq.ferramenta(QStringLiteral("discos"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado([&](QJsonObject& m) {
            m.insert(lista, QJsonArray{registro});
        });
        if (antes)
            *antes = eq.estado(QStringLiteral("discos"));
        std::unique_ptr<TelaDiscos> tela(new TelaDiscos(nullptr));
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        bool lido = teste::esperarSemPedidos();
        tela->abas->mostrar(QStringLiteral("zfs"));
        lido = teste::esperarSemPedidos() && lido;
        tela->painelZfs->abas->mostrar(aba);
        lido = teste::esperarSemPedidos() && lido;
        if (!lido)
            QTest::qFail("a leitura da tela não terminou", __FILE__, __LINE__);
        eq.limparComandos();
        return tela;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<QString>("lista");   // the storage model's list the record is seeded into
        QTest::addColumn<QString>("registro"); // the seeded record
        QTest::addColumn<QString>("aba");     // the ZFS panel's tab
        QTest::addColumn<QString>("botao");   // the row button that opens the editor
        QTest::addColumn<QStringList>("digitar"); // "Rótulo=texto" typed before confirming
        QTest::addColumn<QString>("aviso");
        const QString nada = QStringLiteral("Nada foi alterado.");

        QTest::newRow("política de snapshots")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":true,"recursive":false,"keep_frequent":4,"keep_hourly":24,)"
               R"("keep_daily":7,"keep_weekly":4,"keep_monthly":12,"comment":"cópias do servidor de arquivos"})"
            << "autosnap" << "Editar"
            << QStringList() << nada;
        QTest::newRow("política com contagens em texto e chaves desconhecidas")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":"no","recursive":"yes","keep_frequent":"4","keep_hourly":"24",)"
               R"("keep_daily":7,"keep_weekly":" 4 ","keep_monthly":12,"comment":"","label_prefix":"auto",)"
               R"("holds":{"daily":true}})"
            << "autosnap" << "Editar"
            << QStringList() << nada;
        QTest::newRow("política com valores que nenhum campo guarda")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":"talvez","recursive":null,"keep_frequent":-2,)"
               R"("keep_hourly":2.5,"keep_daily":"sete","keep_weekly":3000000000,"keep_monthly":{"max":12},)"
               R"("comment":["a","b"]})"
            << "autosnap" << "Editar"
            << QStringList() << nada;
        QTest::newRow("destino com porta e flags em texto")
            << "destinos"
            << R"({"id":1,"name":"filial","source_dataset":"dados/backup","target_dataset":"copia/matriz",)"
               R"("remote_user":"replica","remote_host":"203.0.113.20","remote_port":"2222","remote_pass":"x",)"
               R"("recursive":"no","enabled":"yes","last_run":"","last_status":"","last_message":"",)"
               R"("compression":"lz4","bandwidth_limit":"10M"})"
            << "repl" << "Editar"
            << QStringList() << nada;
        QTest::newRow("destino com valores que nenhum campo guarda")
            << "destinos"
            << R"({"id":"1","name":"filial","source_dataset":"dados/backup","target_dataset":7,)"
               R"("remote_user":{"nome":"replica"},"remote_host":"203.0.113.20","remote_port":"ssh",)"
               R"("remote_pass":"x","recursive":2,"enabled":"talvez"})"
            << "repl" << "Editar"
            << QStringList() << nada;
        QTest::newRow("destino sem porta")
            << "destinos"
            << R"({"id":1,"name":"filial","source_dataset":"dados/backup","target_dataset":"copia/matriz",)"
               R"("remote_user":"replica","remote_host":"203.0.113.20","recursive":true,"enabled":false})"
            << "repl" << "Editar"
            << QStringList() << nada;
        QTest::newRow("dataset com compressão que a lista não tem e cota em número")
            << "datasets"
            << R"({"name":"dados/arquivo","mountpoint":"legacy","compression":"zle","quota":10737418240,)"
               R"("compressratio":"1.00x","used":"98304","avail":1073741824,"refer":98304,"origin":"x@y"})"
            << "datasets" << "Ajustar"
            << QStringList() << nada;
        QTest::newRow("dataset sem compressão nem montagem")
            << "datasets"
            << R"({"name":"dados/vazio","compression":"","quota":"none","used":0,"avail":0})"
            << "datasets" << "Ajustar"
            << QStringList() << nada;
        // The same numbers typed again, and a blank added to the note.
        QTest::newRow("política com contagens em texto digitadas de novo")
            << "politicas"
            << R"({"dataset":"dados/backup","enabled":true,"recursive":false,"keep_frequent":"4",)"
               R"("keep_hourly":" 24 ","keep_daily":7,"keep_weekly":4,"keep_monthly":12,"comment":"cópias"})"
            << "autosnap" << "Editar"
            << QStringList{"Por hora=24", "A cada 15 minutos= 04", "Observação=cópias "}
            << nada;
        QTest::newRow("destino com a porta em texto digitada de novo")
            << "destinos"
            << R"({"id":1,"name":"filial","source_dataset":"dados/backup","target_dataset":"copia/matriz",)"
               R"("remote_user":"replica","remote_host":"203.0.113.20","remote_port":"2222","recursive":false,)"
               R"("enabled":true})"
            << "repl" << "Editar" << QStringList{"Porta= 2222"} << nada;
        QTest::newRow("ambiente de boot com o mesmo nome")
            << "bes"
            << R"({"name":"antes-da-atualizacao","active":"-","mountpoint":"-","created":"2026-11-30 21:05",)"
               R"("space":"812M"})"
            << "be" << "renomear" << QStringList{"Nome novo= antes-da-atualizacao "} << zuna::dominio::kNadaMudou;
    }

    // Changed, the counts the appliance stored as text go as numbers; the
    // ones the user did not touch keep their values.
    void politicaMudadaEscreveNumeros()
    {
        std::unique_ptr<TelaDiscos> tela = abrirNaAba(
            QStringLiteral("politicas"),
            QJsonDocument::fromJson(R"({"dataset":"dados/backup","enabled":"yes","recursive":"no","keep_frequent":"4",)"
                                    R"("keep_hourly":" 24 ","keep_daily":7,"keep_weekly":"4","keep_monthly":12,)"
                                    R"("comment":""})")
                .object(),
            QStringLiteral("autosnap"));
        auto* tabela = tela->findChild<AbaAutoSnapZfs*>()->findChild<TabelaCyber*>();
        QVERIFY(tabela);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Por dia"), QStringLiteral("10"));
            QVERIFY(d.confirmar());
        });
        teste::AcaoDaCelula editar;
        for (const teste::AcaoDaCelula& b : teste::acoesDaCelula(tabela, 0, AbaAutoSnapZfs::ColAcoes))
            if (b.text().compare(QStringLiteral("Editar"), Qt::CaseInsensitive) == 0)
                editar = b;
        QVERIFY(editar);
        editar->click();
        QVERIFY(teste::esperarSemPedidos());
        const QStringList salvar = eq.linhas().filter(QStringLiteral("'autosnap-salvar'"));
        QCOMPARE(salvar.size(), 1);
        for (const char* enviado :
             {R"("keep_daily":10)", R"("keep_frequent":4)", R"("keep_hourly":24)", R"("keep_weekly":4)",
              R"("enabled":true)", R"("recursive":false)"})
            QVERIFY2(salvar.first().contains(QLatin1String(enviado)), qPrintable(salvar.first()));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
    }

    void editoresSemToque()
    {
        QFETCH(QString, lista);
        QFETCH(QString, registro);
        QFETCH(QString, aba);
        QFETCH(QString, botao);
        QFETCH(QStringList, digitar);
        QFETCH(QString, aviso);
        const QJsonObject semente = QJsonDocument::fromJson(registro.toUtf8()).object();
        QVERIFY(!semente.isEmpty());
        QJsonObject antes;
        std::unique_ptr<TelaDiscos> tela = abrirNaAba(lista, semente, aba, &antes);

        TabelaCyber* tabela = nullptr;
        int colunaDeAcoes = 0;
        if (aba == QLatin1String("autosnap")) {
            tabela = tela->findChild<AbaAutoSnapZfs*>()->findChild<TabelaCyber*>();
            colunaDeAcoes = AbaAutoSnapZfs::ColAcoes;
        } else if (aba == QLatin1String("repl")) {
            tabela = tela->findChild<AbaReplicacaoZfs*>()->findChild<TabelaCyber*>();
            colunaDeAcoes = AbaReplicacaoZfs::ColAcoes;
        } else if (aba == QLatin1String("be")) {
            tabela = tela->findChild<AbaBesZfs*>()->findChild<TabelaCyber*>();
            colunaDeAcoes = AbaBesZfs::ColAcoes;
        } else {
            tabela = tela->findChild<AbaDatasetsZfs*>()->findChild<TabelaCyber*>();
            colunaDeAcoes = AbaDatasetsZfs::ColAcoes;
        }
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 1);
        teste::AcaoDaCelula editar;
        for (const teste::AcaoDaCelula& b : teste::acoesDaCelula(tabela, 0, colunaDeAcoes))
            if (b.text().compare(botao, Qt::CaseInsensitive) == 0 || b.acao.chave == botao)
                editar = b;
        QVERIFY(editar);
        UsuarioDeDialogos usuario;
        usuario.responder([&digitar](DialogoAberto& d) {
            for (const QString& c : digitar)
                d.preencher(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        editar->click();
        QVERIFY(teste::esperarSemPedidos());

        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(usuario.vistos().value(0).aceito);
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(tela->linhaDeAviso()->texto(), aviso);
        QCOMPARE(eq.estado(QStringLiteral("discos")).value(lista), antes.value(lista));
    }
};

} // namespace zuna

#include "tst_storage_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_storage_sem_toque, zuna::TesteSemToqueDiscos)
