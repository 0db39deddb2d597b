// The long lists of the disks screen let go when their screen, their tab or
// (inside the ZFS panel) their own tab is left, and come back whole: while
// left the table holds no rows and a change that needs the list opens
// nothing and sends nothing; on return every row is back, the selected row
// with them, and a row's action acts on its own record.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"
#include "storage/AbaAutoSnapZfs.h"
#include "storage/AbaSnapshotsZfs.h"
#include "storage/PainelZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

using zuna::TabelaCyber;
using zuna::TelaDiscos;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace listasDeDiscos {

constexpr int kQuantos = TabelaCyber::kListaLonga;
const QString kDiscos = QStringLiteral("/opt/zuna/bin/discos");

void semearLista(EquipamentoSimulado& eq, const QString& chave, const std::function<QJsonObject(int)>& fazer)
{
    QJsonArray lista;
    for (int i = 0; i < kQuantos; ++i)
        lista.append(fazer(i));
    QJsonObject estado = eq.estado(kDiscos);
    if (chave == QLatin1String("listar")) {
        QJsonObject respostas = estado.value(QStringLiteral("respostas")).toObject();
        respostas.insert(chave, QJsonObject{{QStringLiteral("discos"), lista}});
        estado.insert(QStringLiteral("respostas"), respostas);
    } else {
        estado.insert(chave, lista);
    }
    eq.definirEstado(kDiscos, estado);
}

QString dataset(int i)
{
    return QStringLiteral("dados/c%1").arg(i);
}

QJsonObject objetoDoDataset(int i)
{
    return {{QStringLiteral("name"), dataset(i)},       {QStringLiteral("mountpoint"), QLatin1Char('/') + dataset(i)},
            {QStringLiteral("compression"), "lz4"},     {QStringLiteral("quota"), "none"},
            {QStringLiteral("compressratio"), "1.00x"}, {QStringLiteral("used"), 1073741824.0},
            {QStringLiteral("avail"), 1992864825344.0}, {QStringLiteral("refer"), 1073741824.0}};
}

void semear(EquipamentoSimulado& eq, const QString& lista)
{
    if (lista == QLatin1String("discos"))
        semearLista(eq, QStringLiteral("listar"), [](int i) {
            return QJsonObject{{QStringLiteral("name"), QStringLiteral("da%1").arg(i)},
                               {QStringLiteral("model"), QStringLiteral("LUN %1").arg(i)},
                               {QStringLiteral("size"), "2.0T"},
                               {QStringLiteral("tipo"), "disco"},
                               {QStringLiteral("esquema"), "GPT"},
                               {QStringLiteral("livre"), "1.0T"},
                               {QStringLiteral("particoes"), 0},
                               {QStringLiteral("montagens"), 0},
                               {QStringLiteral("em_uso"), false},
                               {QStringLiteral("pode_particionar"), true}};
        });
    else if (lista == QLatin1String("saude"))
        semearLista(eq, QStringLiteral("smart"), [](int i) {
            return QJsonObject{{QStringLiteral("device"), QStringLiteral("da%1").arg(i)},
                               {QStringLiteral("type"), "HDD"},
                               {QStringLiteral("model"), QStringLiteral("LUN %1").arg(i)},
                               {QStringLiteral("serial"), QStringLiteral("SN%1").arg(i)},
                               {QStringLiteral("health"), "PASSOU"},
                               {QStringLiteral("severity"), 0},
                               {QStringLiteral("temp_c"), 30},
                               {QStringLiteral("power_on_hours"), 1000},
                               {QStringLiteral("reallocated"), 0},
                               {QStringLiteral("pending"), 0},
                               {QStringLiteral("wear_level"), -1}};
        });
    else if (lista == QLatin1String("pools"))
        semearLista(eq, QStringLiteral("pools"), [](int i) {
            return QJsonObject{{QStringLiteral("name"), QStringLiteral("tank%1").arg(i)},
                               {QStringLiteral("health"), "ONLINE"},
                               {QStringLiteral("scrub"), QString()},
                               {QStringLiteral("size"), 3985729650688.0},
                               {QStringLiteral("alloc"), 39857296506.0},
                               {QStringLiteral("free"), 3945872354182.0},
                               {QStringLiteral("cap"), 1},
                               {QStringLiteral("type"), "mirror"},
                               {QStringLiteral("disks"), QJsonArray{QStringLiteral("da%1").arg(i)}}};
        });
    else if (lista == QLatin1String("datasets"))
        semearLista(eq, QStringLiteral("datasets"), objetoDoDataset);
    else if (lista == QLatin1String("snapshots")) {
        semearLista(eq, QStringLiteral("datasets"), objetoDoDataset);
        semearLista(eq, QStringLiteral("snapshots"), [](int i) {
            return QJsonObject{{QStringLiteral("name"), dataset(i) + QStringLiteral("@foto")},
                               {QStringLiteral("dataset"), dataset(i)},
                               {QStringLiteral("snapname"), "foto"},
                               {QStringLiteral("creation"), "01/12/2026 10:00"},
                               {QStringLiteral("used"), 65536.0},
                               {QStringLiteral("refer"), 1073741824.0}};
        });
    } else if (lista == QLatin1String("autosnap")) {
        semearLista(eq, QStringLiteral("datasets"), objetoDoDataset);
        semearLista(eq, QStringLiteral("politicas"), [](int i) {
            return QJsonObject{{QStringLiteral("dataset"), dataset(i)}, {QStringLiteral("enabled"), true},
                               {QStringLiteral("recursive"), false},    {QStringLiteral("keep_frequent"), 4},
                               {QStringLiteral("keep_hourly"), 24},     {QStringLiteral("keep_daily"), 7},
                               {QStringLiteral("keep_weekly"), 4},      {QStringLiteral("keep_monthly"), 12}};
        });
    } else if (lista == QLatin1String("repl"))
        semearLista(eq, QStringLiteral("destinos"), [](int i) {
            return QJsonObject{{QStringLiteral("id"), i + 1},
                               {QStringLiteral("name"), QStringLiteral("filial-%1").arg(i)},
                               {QStringLiteral("source_dataset"), dataset(i)},
                               {QStringLiteral("target_dataset"), QStringLiteral("copias/c%1").arg(i)},
                               {QStringLiteral("remote_user"), "replica"},
                               {QStringLiteral("remote_host"), "10.0.0.20"},
                               {QStringLiteral("remote_port"), 22},
                               {QStringLiteral("recursive"), true},
                               {QStringLiteral("enabled"), true}};
        });
    else
        semearLista(eq, QStringLiteral("bes"), [](int i) {
            return QJsonObject{
                {QStringLiteral("name"), i == 0 ? QStringLiteral("default") : QStringLiteral("antes-%1").arg(i)},
                {QStringLiteral("active"), i == 0 ? "NR" : "-"},
                {QStringLiteral("mountpoint"), i == 0 ? "/" : "-"},
                {QStringLiteral("created"), "2026-11-01 21:05"},
                {QStringLiteral("space"), "10M"}};
        });
}

// The table of `pagina` that holds the most rows (a page's other table, the
// partitions or the attributes, holds few).
TabelaCyber* tabelaMaior(QWidget* pagina)
{
    TabelaCyber* maior = nullptr;
    for (TabelaCyber* t : pagina->findChildren<TabelaCyber*>())
        if (!maior || t->rowCount() > maior->rowCount())
            maior = t;
    return maior;
}

} // namespace listasDeDiscos

namespace zuna {

class TesteStorageListasLongas : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    static void esperar()
    {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(teste::esperarSemPedidos());
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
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
    void init() { eq.ferramenta(listasDeDiscos::kDiscos)->redefinirEstado(); }

    // lista: the seed; aba: the screen's tab; zfs: the panel's tab (or "");
    // sairPor: "tela" leaves the screen, else the tab (of the screen or of
    // the panel) shown instead; registro and acao: a row and the action
    // whose dialog names it ("" for a table without actions).
    void soltaAoSairEVoltaInteira_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("zfs");
        QTest::addColumn<QString>("sairPor");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("acao");
        const QString z = QStringLiteral("zfs");
        QTest::newRow("discos, deixando a tela") << "discos"
                                                 << "discos"
                                                 << ""
                                                 << "tela"
                                                 << "da1234"
                                                 << "";
        QTest::newRow("discos, deixando a aba") << "discos"
                                                << "discos"
                                                << ""
                                                << "smart"
                                                << "da1234"
                                                << "";
        QTest::newRow("saúde, deixando a aba") << "saude"
                                               << "smart"
                                               << ""
                                               << "discos"
                                               << "da1234"
                                               << "";
        QTest::newRow("pools") << "pools" << z << "pools"
                               << "tela"
                               << "tank1234"
                               << "Destruir";
        QTest::newRow("datasets, deixando a aba do ZFS") << "datasets" << z << "datasets"
                                                         << "pools"
                                                         << "dados/c1234"
                                                         << "Destruir";
        QTest::newRow("snapshots") << "snapshots" << z << "snapshots"
                                   << "tela"
                                   << "dados/c1234@foto"
                                   << "Destruir";
        QTest::newRow("auto-snap, deixando a aba do ZFS") << "autosnap" << z << "autosnap"
                                                          << "be"
                                                          << "dados/c1234"
                                                          << "Remover";
        QTest::newRow("replicação, deixando a aba da tela") << "repl" << z << "repl"
                                                            << "discos"
                                                            << "filial-1234"
                                                            << "Editar";
        QTest::newRow("ambientes de boot") << "bes" << z << "be"
                                           << "tela"
                                           << "antes-1234"
                                           << "DESTRUIR";
    }
    void soltaAoSairEVoltaInteira()
    {
        QFETCH(QString, lista);
        QFETCH(QString, aba);
        QFETCH(QString, zfs);
        QFETCH(QString, sairPor);
        QFETCH(QString, registro);
        QFETCH(QString, acao);
        listasDeDiscos::semear(eq, lista);
        auto tela = std::make_unique<TelaDiscos>();
        tela->resize(1280, 800);
        tela->show();
        tela->abas->mostrar(aba);
        if (!zfs.isEmpty())
            tela->painelZfs->abas->mostrar(zfs);
        tela->entrar();
        esperar();
        QWidget* pagina = zfs.isEmpty() ? tela->abas->paginaAtual() : tela->painelZfs->abas->paginaAtual();
        QTRY_VERIFY_WITH_TIMEOUT(listasDeDiscos::tabelaMaior(pagina)->rowCount() >= listasDeDiscos::kQuantos, 20000);
        TabelaCyber* tabela = listasDeDiscos::tabelaMaior(pagina);
        const int escolhida = teste::linhaNaTabela(tabela, registro);
        QVERIFY(escolhida >= 0);
        tabela->selecionarLinha(escolhida);
        esperar();

        // Left: the rows go, and what needs the list waits for it.
        if (sairPor == QLatin1String("tela"))
            tela->sair();
        else if (!zfs.isEmpty() && sairPor != QLatin1String("discos"))
            tela->painelZfs->abas->mostrar(sairPor);
        else
            tela->abas->mostrar(sairPor);
        esperar();
        QCOMPARE(tabela->rowCount(), 0);
        eq.limparComandos();
        {
            UsuarioDeDialogos usuario;
            if (auto* snapshots = qobject_cast<AbaSnapshotsZfs*>(pagina))
                snapshots->abrirCriarSnapshot();
            if (auto* politicas = qobject_cast<AbaAutoSnapZfs*>(pagina))
                politicas->abrirPolitica({}, true);
            esperar();
            QCOMPARE(usuario.vistos().size(), 0);
        }

        // Back: every row, the one selected, and actions on their own records.
        if (sairPor == QLatin1String("tela")) {
            tela->entrar();
        } else {
            tela->abas->mostrar(aba);
            if (!zfs.isEmpty())
                tela->painelZfs->abas->mostrar(zfs);
        }
        esperar();
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasDeDiscos::kQuantos, 20000);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);
        QCOMPARE(tabela->texto(escolhida, 0), registro);
        if (!acao.isEmpty()) {
            UsuarioDeDialogos usuario;
            QString visto;
            usuario.responder([&](DialogoAberto& d) {
                visto = d.titulo() + QLatin1Char('\n') + d.textos().join(QLatin1Char('\n'));
                d.cancelar();
            });
            QVERIFY(teste::acionarNaTabela(tabela, escolhida, acao));
            esperar();
            QVERIFY2(visto.contains(registro), qPrintable(visto));
        }
        tela->sair();
        esperar();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_storage_listas_longas, zuna::TesteStorageListasLongas)
#include "tst_storage_listas_longas.moc"
