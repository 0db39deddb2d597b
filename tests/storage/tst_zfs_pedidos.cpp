// The ZFS tool's pool, scrub, dataset and snapshot calls against the simulated
// appliance: the exact command lines, what each reply gives the caller, the
// list reads' edge cases, and round trips through the simulated tool.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/Discos.h"
#include "storage/Zfs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace zfs = zuna::dominio::zfs;
namespace dd = zuna::dominio::discos;

namespace {

QString linhaZfsPedidos(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

struct ResultadoZfsPedidos {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

using Chamada = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;

} // namespace

#include "principal/MetatiposDeTeste.h"

class TesteZfsPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    void fixarResposta(const QString& verbo, const QJsonObject& dados)
    {
        mudarModelo([&](QJsonObject& m) {
            QJsonObject r = m.value(QLatin1String("respostas_zfs")).toObject();
            r.insert(verbo, dados);
            m.insert(QStringLiteral("respostas_zfs"), r);
        });
    }

    ResultadoZfsPedidos alterar(const Chamada& chamada)
    {
        ResultadoZfsPedidos r;
        chamada(this, [&r](bool ok, const QString& mensagem, const QString& erro) { r = {true, ok, mensagem, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    template <typename T>
    std::tuple<bool, QList<T>, QString> lista(void (*pedir)(const QObject*, zfs::AoLerLista<T>))
    {
        bool chegou = false;
        std::tuple<bool, QList<T>, QString> saida;
        pedir(this, [&](bool ok, const QList<T>& l, const QString& erro) {
            chegou = true;
            saida = {ok, l, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    template <typename T>
    QStringList nomes(const QList<T>& l)
    {
        QStringList saida;
        for (const T& item : l)
            saida << item.nome;
        return saida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.definirEstado(QStringLiteral("discos"), zuna::sim::armazenamento::estadoInicial());
        eq.limparFalhas();
        eq.limparComandos();
    }

    // Every change of pools, scrub, datasets and snapshots: the line and the
    // success text when the reply has no "mensagem".
    void mudancas_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("sucesso");
        auto novaLinha = [](const char* resto) { return linhaZfsPedidos(QString::fromUtf8(resto)); };
        QTest::newRow("criar pool raidz1")
            << Chamada([](auto c, auto cb) { zfs::criarPool(c, "novo", zfs::Raidz1, {"ada2", "ada3", "ada9"}, cb); })
            << "pool-criar" << novaLinha(R"('pool-criar' '{"disks":["ada2","ada3","ada9"],"name":"novo","type":"raidz1"}')")
            << "Pool criado.";
        QTest::newRow("criar pool fora da faixa")
            << Chamada([](auto c, auto cb) { zfs::criarPool(c, "novo", zfs::Arranjo(7), {"ada2"}, cb); })
            << "pool-criar" << novaLinha(R"('pool-criar' '{"disks":["ada2"],"name":"novo","type":"stripe"}')")
            << "Pool criado.";
        QTest::newRow("criar pool sem discos")
            << Chamada([](auto c, auto cb) { zfs::criarPool(c, "novo", zfs::Mirror, {}, cb); })
            << "pool-criar" << novaLinha(R"('pool-criar' '{"disks":[],"name":"novo","type":"mirror"}')")
            << "Pool criado.";
        QTest::newRow("destruir pool") << Chamada([](auto c, auto cb) { zfs::destruirPool(c, "dados", cb); })
                                       << "pool-destruir" << novaLinha(R"('pool-destruir' '{"name":"dados"}')")
                                       << "Pool destruído.";
        QTest::newRow("verificar pool") << Chamada([](auto c, auto cb) { zfs::verificarPool(c, "dados", cb); })
                                        << "pool-scrub" << novaLinha(R"('pool-scrub' '{"name":"dados"}')")
                                        << "Verificação iniciada.";
        QTest::newRow("exportar pool") << Chamada([](auto c, auto cb) { zfs::exportarPool(c, "dados", cb); })
                                       << "pool-exportar" << novaLinha(R"('pool-exportar' '{"name":"dados"}')")
                                       << "Pool exportado.";
        QTest::newRow("importar pool") << Chamada([](auto c, auto cb) { zfs::importarPool(c, "velho", cb); })
                                       << "pool-importar" << novaLinha(R"('pool-importar' '{"name":"velho"}')")
                                       << "Pool importado.";
        QTest::newRow("agendar ligado") << Chamada([](auto c, auto cb) { zfs::agendarScrub(c, true, cb); })
                                        << "scrub-agendar" << novaLinha(R"('scrub-agendar' '{"enabled":true}')")
                                        << "Verificação mensal agendada.";
        QTest::newRow("agendar desligado") << Chamada([](auto c, auto cb) { zfs::agendarScrub(c, false, cb); })
                                           << "scrub-agendar" << novaLinha(R"('scrub-agendar' '{"enabled":false}')")
                                           << "Agendamento removido.";
        QTest::newRow("executar scrub") << Chamada([](auto c, auto cb) { zfs::executarScrub(c, cb); })
                                        << "scrub-executar" << novaLinha("'scrub-executar'")
                                        << "Verificação iniciada. Ela roda em segundo plano e leva horas.";
        QTest::newRow("criar dataset só nome")
            << Chamada([](auto c, auto cb) { zfs::criarDataset(c, "dados/x", "", "", cb); }) << "dataset-criar"
            << novaLinha(R"('dataset-criar' '{"name":"dados/x"}')") << "Dataset criado.";
        QTest::newRow("criar dataset com compressão")
            << Chamada([](auto c, auto cb) { zfs::criarDataset(c, "dados/x", "lz4", "", cb); }) << "dataset-criar"
            << novaLinha(R"('dataset-criar' '{"compression":"lz4","name":"dados/x"}')") << "Dataset criado.";
        QTest::newRow("criar dataset com cota")
            << Chamada([](auto c, auto cb) { zfs::criarDataset(c, "dados/x", "", "10G", cb); }) << "dataset-criar"
            << novaLinha(R"('dataset-criar' '{"name":"dados/x","quota":"10G"}')") << "Dataset criado.";
        QTest::newRow("destruir dataset") << Chamada([](auto c, auto cb) { zfs::destruirDataset(c, "dados/backup", cb); })
                                          << "dataset-destruir"
                                          << novaLinha(R"('dataset-destruir' '{"name":"dados/backup"}')")
                                          << "Dataset destruído.";
        QTest::newRow("alterar propriedade")
            << Chamada([](auto c, auto cb) { zfs::alterarPropriedade(c, "dados/backup", "quota", "none", cb); })
            << "dataset-set" << novaLinha(R"('dataset-set' '{"name":"dados/backup","property":"quota","value":"none"}')")
            << "Propriedade alterada.";
        QTest::newRow("criar snapshot") << Chamada([](auto c, auto cb) { zfs::criarSnapshot(c, "dados", "s1", false, cb); })
                                        << "snapshot-criar"
                                        << novaLinha(R"('snapshot-criar' '{"dataset":"dados","recursivo":false,"snapname":"s1"}')")
                                        << "Snapshot criado.";
        QTest::newRow("criar snapshot recursivo")
            << Chamada([](auto c, auto cb) { zfs::criarSnapshot(c, "dados", "s1", true, cb); }) << "snapshot-criar"
            << novaLinha(R"('snapshot-criar' '{"dataset":"dados","recursivo":true,"snapname":"s1"}')") << "Snapshot criado.";
        QTest::newRow("destruir snapshot")
            << Chamada([](auto c, auto cb) { zfs::destruirSnapshot(c, "dados/backup@2026-12-01", cb); })
            << "snapshot-destruir" << novaLinha(R"('snapshot-destruir' '{"name":"dados/backup@2026-12-01"}')")
            << "Snapshot destruído.";
        QTest::newRow("voltar ao snapshot")
            << Chamada([](auto c, auto cb) { zfs::voltarAoSnapshot(c, "dados/backup@2026-12-01", cb); })
            << "snapshot-rollback" << novaLinha(R"('snapshot-rollback' '{"name":"dados/backup@2026-12-01"}')")
            << "Dataset voltou ao estado do snapshot.";
        QTest::newRow("aspas no nome") << Chamada([](auto c, auto cb) { zfs::destruirPool(c, "it's", cb); })
                                       << "pool-destruir" << novaLinha(R"('pool-destruir' '{"name":"it'\''s"}')")
                                       << "Pool destruído.";
    }
    void mudancas()
    {
        QFETCH(Chamada, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, esperada);
        QFETCH(QString, sucesso);

        fixarResposta(verbo, {});
        ResultadoZfsPedidos r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{esperada});
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, sucesso);
        QCOMPARE(r.erro, QString());

        fixarResposta(verbo, {{QStringLiteral("mensagem"), QStringLiteral("Feito pelo equipamento.")}});
        QCOMPARE(alterar(chamada).mensagem, QStringLiteral("Feito pelo equipamento."));
        fixarResposta(verbo, {{QStringLiteral("mensagem"), 5}});
        QCOMPARE(alterar(chamada).mensagem, sucesso);

        eq.definirFalha(QStringLiteral("zfs"), verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Pool ocupado.")));
        r = alterar(chamada);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Pool ocupado."));
        QCOMPARE(r.mensagem, QString());
    }

    void leiturasDeLista_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("semChave");
        QTest::newRow("pools") << "pool-listar" << "pools" << "O equipamento respondeu, mas sem a lista de pools.";
        QTest::newRow("discos") << "pool-discos" << "discos" << "O equipamento respondeu, mas sem os discos.";
        QTest::newRow("datasets") << "dataset-listar" << "datasets" << "O equipamento respondeu, mas sem os datasets.";
        QTest::newRow("snapshots") << "snapshot-listar" << "snapshots"
                                   << "O equipamento respondeu, mas sem os snapshots.";
    }
    void leiturasDeLista()
    {
        QFETCH(QString, verbo);
        QFETCH(QString, chave);
        QFETCH(QString, semChave);
        const auto ler = [&]() -> std::tuple<bool, QStringList, QString> {
            if (verbo == QLatin1String("pool-listar")) {
                auto [ok, l, e] = lista<zfs::Pool>(zfs::pedirPools);
                return {ok, nomes(l), e};
            }
            if (verbo == QLatin1String("pool-discos")) {
                auto [ok, l, e] = lista<zfs::DiscoLivre>(zfs::pedirDiscosLivres);
                return {ok, nomes(l), e};
            }
            if (verbo == QLatin1String("dataset-listar")) {
                auto [ok, l, e] = lista<zfs::Dataset>(zfs::pedirDatasets);
                return {ok, nomes(l), e};
            }
            auto [ok, l, e] = lista<zfs::Snapshot>(zfs::pedirSnapshots);
            return {ok, nomes(l), e};
        };
        auto [ok, lidos, erro] = ler();
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(eq.linhas(), QStringList{linhaZfsPedidos(QStringLiteral("'%1'").arg(verbo))});
        QVERIFY(!lidos.isEmpty());

        fixarResposta(verbo, {});
        std::tie(ok, lidos, erro) = ler();
        QVERIFY(!ok);
        QCOMPARE(lidos, QStringList{});
        QCOMPARE(erro, semChave);
        fixarResposta(verbo, {{chave, QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}}}});
        std::tie(ok, lidos, erro) = ler();
        QVERIFY(!ok);
        QCOMPARE(erro, semChave);
        fixarResposta(verbo, {{chave, QJsonArray()}});
        std::tie(ok, lidos, erro) = ler();
        QVERIFY(ok);
        QCOMPARE(lidos, QStringList{});
        const QJsonArray elementos = QJsonDocument::fromJson(R"([{"name":"a"},{"name":""},{"name":null},{"size":5},
            {"name":7},3,"b",{"name":"c"}])").array();
        fixarResposta(verbo, {{chave, elementos}});
        std::tie(ok, lidos, erro) = ler();
        QVERIFY(ok);
        QCOMPARE(lidos, (QStringList{"a", "7", "c"}));

        eq.definirFalha(QStringLiteral("zfs"), verbo, zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Falhou.")));
        std::tie(ok, lidos, erro) = ler();
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Falhou."));
    }

    void saudeDoConjunto()
    {
        bool chegou = false;
        bool ok = false;
        QString saida;
        const auto pedir = [&](const QString& pool) {
            chegou = false;
            zfs::pedirSaudeDoConjunto(this, pool, [&](bool s, const QString& texto, const QString& erro) {
                chegou = true;
                ok = s;
                saida = s ? texto : erro;
            });
            QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        };
        pedir(QStringLiteral("dados"));
        QVERIFY(ok);
        QCOMPARE(eq.linhas(), QStringList{linhaZfsPedidos(QStringLiteral(R"('pool-status' '{"pool":"dados"}')"))});
        QVERIFY(saida.contains(QStringLiteral("  pool: dados\n state: ONLINE")));
        QVERIFY(saida.contains(QLatin1Char('\n')));
        eq.limparComandos();
        pedir(QStringLiteral(" dados "));
        QCOMPARE(eq.linhas(), QStringList{linhaZfsPedidos(QStringLiteral(R"('pool-status' '{"pool":" dados "}')"))});
        QVERIFY(!ok);
        pedir(QString());
        QCOMPARE(eq.linhas().last(), linhaZfsPedidos(QStringLiteral(R"('pool-status' '{"pool":""}')")));
        fixarResposta(QStringLiteral("pool-status"), {});
        pedir(QStringLiteral("dados"));
        QVERIFY(ok);
        QCOMPARE(saida, QString());
        fixarResposta(QStringLiteral("pool-status"), {{QStringLiteral("output"), 5}});
        pedir(QStringLiteral("dados"));
        QVERIFY(ok);
        QCOMPARE(saida, QString());
    }

    void estadoDoScrub_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("agendado");
        QTest::newRow("agendado") << QByteArray(R"({"scheduled":true})") << true << true;
        QTest::newRow("não agendado") << QByteArray(R"({"scheduled":false})") << true << false;
        QTest::newRow("nulo") << QByteArray(R"({"scheduled":null})") << true << false;
        QTest::newRow("número 1") << QByteArray(R"({"scheduled":1})") << true << true;
        QTest::newRow("texto off") << QByteArray(R"({"scheduled":"off"})") << true << false;
        QTest::newRow("sem a chave") << QByteArray(R"({"outra":true})") << false << false;
    }
    void estadoDoScrub()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        fixarResposta(QStringLiteral("scrub-status"), QJsonDocument::fromJson(dados).object());
        bool chegou = false;
        zfs::EstadoScrub estado;
        bool sucesso = false;
        QString erro;
        zfs::pedirEstadoDoScrub(this, [&](bool s, const zfs::EstadoScrub& e, const QString& mensagem) {
            chegou = true;
            sucesso = s;
            estado = e;
            erro = mensagem;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), QStringList{linhaZfsPedidos(QStringLiteral("'scrub-status'"))});
        QCOMPARE(sucesso, ok);
        QCOMPARE(estado.valido, ok);
        QTEST(estado.agendado, "agendado");
        QCOMPARE(erro, ok ? QString() : QStringLiteral("Não consegui ler o agendamento."));
    }

    // ---- Round trips through the simulated tool ----

    void poolCriadoUsaOsDiscos()
    {
        ResultadoZfsPedidos r = alterar([](auto c, auto cb) { zfs::criarPool(c, "espelho", zfs::Mirror, {"ada2"}, cb); });
        QVERIFY(!r.ok);   // a mirror takes two disks
        r = alterar([](auto c, auto cb) { zfs::criarPool(c, "espelho", zfs::Mirror, {"ada2", "ada1"}, cb); });
        QVERIFY(!r.ok);   // ada1 is in pool "dados"
        r = alterar([](auto c, auto cb) { zfs::criarPool(c, "espelho", zfs::Mirror, {"ada2", "ada3"}, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));

        auto [ok, pools, erro] = lista<zfs::Pool>(zfs::pedirPools);
        QVERIFY(ok);
        QCOMPARE(nomes(pools), (QStringList{"zroot", "dados", "arquivo", "espelho"}));
        QCOMPARE(pools[3].tamanho, qint64(1000204886016));   // a mirror holds its smallest disk
        QVERIFY(pools[3].tamanho > (qint64(1) << 32));
        QCOMPARE(pools[1].capacidade, 81);

        auto [ok2, livres, erro2] = lista<zfs::DiscoLivre>(zfs::pedirDiscosLivres);
        QVERIFY(ok2);
        QStringList emUso;
        for (const zfs::DiscoLivre& d : livres)
            if (d.emUso)
                emUso << d.nome;
        QVERIFY(emUso.contains(QStringLiteral("ada2")) && emUso.contains(QStringLiteral("ada3")));
        QVERIFY(!nomes(livres).contains(QStringLiteral("cd0")));

        // The disks tool sees the same machine.
        bool chegou = false;
        QList<dd::Disco> discos;
        dd::pedirDiscos(this, [&](bool, const QList<dd::Disco>& l, const QString&) {
            chegou = true;
            discos = l;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(discos[2].pool, QStringLiteral("espelho"));
        QVERIFY(discos[2].emUso);

        r = alterar([](auto c, auto cb) { zfs::destruirPool(c, "espelho", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { zfs::destruirPool(c, "zroot", cb); });
        QVERIFY(!r.ok);
        std::tie(ok2, livres, erro2) = lista<zfs::DiscoLivre>(zfs::pedirDiscosLivres);
        for (const zfs::DiscoLivre& d : livres)
            if (d.nome == QLatin1String("ada2"))
                QVERIFY(!d.emUso);
    }

    void exportarEImportar()
    {
        QVERIFY(alterar([](auto c, auto cb) { zfs::exportarPool(c, "dados", cb); }).ok);
        auto [ok, pools, erro] = lista<zfs::Pool>(zfs::pedirPools);
        QCOMPARE(nomes(pools), (QStringList{"zroot", "arquivo"}));
        auto [ok2, datasets, erro2] = lista<zfs::Dataset>(zfs::pedirDatasets);
        QVERIFY(!nomes(datasets).contains(QStringLiteral("dados/backup")));
        QVERIFY(!alterar([](auto c, auto cb) { zfs::importarPool(c, "zroot", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::importarPool(c, "dados", cb); }).ok);
        std::tie(ok, pools, erro) = lista<zfs::Pool>(zfs::pedirPools);
        QCOMPARE(nomes(pools), (QStringList{"zroot", "dados", "arquivo"}));
    }

    void scrubPorPoolEAgendamento()
    {
        QVERIFY(alterar([](auto c, auto cb) { zfs::verificarPool(c, "dados", cb); }).ok);
        auto [ok, pools, erro] = lista<zfs::Pool>(zfs::pedirPools);
        QVERIFY(pools[1].scrub.startsWith(QStringLiteral("verificação em andamento")));
        QVERIFY(!pools[0].scrub.startsWith(QStringLiteral("verificação em andamento")));
        QVERIFY(alterar([](auto c, auto cb) { zfs::executarScrub(c, cb); }).ok);
        std::tie(ok, pools, erro) = lista<zfs::Pool>(zfs::pedirPools);
        QVERIFY(pools[0].scrub.startsWith(QStringLiteral("verificação em andamento")));

        for (bool ligado : {false, true, false}) {
            QVERIFY(alterar([ligado](auto c, auto cb) { zfs::agendarScrub(c, ligado, cb); }).ok);
            bool chegou = false;
            zfs::EstadoScrub estado;
            zfs::pedirEstadoDoScrub(this, [&](bool, const zfs::EstadoScrub& e, const QString&) {
                chegou = true;
                estado = e;
            });
            QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
            QVERIFY(estado.valido);
            QCOMPARE(estado.agendado, ligado);
        }
    }

    void datasetCriadoAlteradoDestruido()
    {
        QVERIFY(alterar([](auto c, auto cb) { zfs::criarDataset(c, "dados/fotos", "zstd", "50G", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::criarDataset(c, "dados/fotos/2026", "", "", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::criarDataset(c, "dados/fotos", "", "", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::criarDataset(c, "nada/x", "", "", cb); }).ok);
        auto [ok, ds, erro] = lista<zfs::Dataset>(zfs::pedirDatasets);
        const int i = int(nomes(ds).indexOf(QStringLiteral("dados/fotos")));
        QVERIFY(i >= 0);
        QCOMPARE(ds[i].compressao, QStringLiteral("zstd"));
        QCOMPARE(ds[i].cota, QStringLiteral("50G"));
        QCOMPARE(ds[i].pontoDeMontagem, QStringLiteral("/dados/fotos"));
        QCOMPARE(ds[i + 1].compressao, QStringLiteral("zstd"));   // inherited

        QVERIFY(alterar([](auto c, auto cb) { zfs::alterarPropriedade(c, "dados/fotos", "compression", "lz4", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::alterarPropriedade(c, "dados/fotos", "cor", "azul", cb); }).ok);
        std::tie(ok, ds, erro) = lista<zfs::Dataset>(zfs::pedirDatasets);
        QCOMPARE(ds[i].compressao, QStringLiteral("lz4"));

        const ResultadoZfsPedidos comFilho = alterar([](auto c, auto cb) { zfs::destruirDataset(c, "dados/fotos", cb); });
        QVERIFY(!comFilho.ok);
        QCOMPARE(comFilho.erro, QStringLiteral("O dataset dados/fotos tem filhos: destrua-os antes."));
        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirDataset(c, "dados/fotos/2026", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirDataset(c, "dados/fotos", cb); }).ok);
        std::tie(ok, ds, erro) = lista<zfs::Dataset>(zfs::pedirDatasets);
        QVERIFY(!nomes(ds).contains(QStringLiteral("dados/fotos")));
    }

    void snapshotCriadoVoltadoDestruido()
    {
        QVERIFY(alterar([](auto c, auto cb) { zfs::criarSnapshot(c, "dados", "antes", true, cb); }).ok);
        auto [ok, snaps, erro] = lista<zfs::Snapshot>(zfs::pedirSnapshots);
        QVERIFY(nomes(snaps).contains(QStringLiteral("dados@antes")));
        QVERIFY(nomes(snaps).contains(QStringLiteral("dados/backup@antes")));   // recursive
        QVERIFY(alterar([](auto c, auto cb) { zfs::criarSnapshot(c, "dados/backup", "depois", false, cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::criarSnapshot(c, "dados/backup", "depois", false, cb); }).ok);

        // Rolling back goes only to a dataset's newest snapshot; the others stay.
        const ResultadoZfsPedidos antigo =
            alterar([](auto c, auto cb) { zfs::voltarAoSnapshot(c, "dados/backup@2026-12-08", cb); });
        QVERIFY(!antigo.ok);
        QCOMPARE(antigo.erro, QStringLiteral("dados/backup@2026-12-08 não é o snapshot mais recente de dados/backup: "
                                             "destrua antes antes, depois."));
        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirSnapshot(c, "dados/backup@depois", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirSnapshot(c, "dados/backup@antes", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::voltarAoSnapshot(c, "dados/backup@2026-12-08", cb); }).ok);
        std::tie(ok, snaps, erro) = lista<zfs::Snapshot>(zfs::pedirSnapshots);
        QCOMPARE(nomes(snaps), (QStringList{"dados/backup@2026-12-01", "dados/backup@2026-12-08", "dados@antes"}));
        QCOMPARE(snaps[0].dataset, QStringLiteral("dados/backup"));
        QCOMPARE(snaps[0].nomeDoSnapshot, QStringLiteral("2026-12-01"));
        QVERIFY(snaps[1].referenciado > (qint64(1) << 32));

        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirSnapshot(c, "dados/backup@2026-12-01", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::destruirSnapshot(c, "dados/backup@2026-12-01", cb); }).ok);
        std::tie(ok, snaps, erro) = lista<zfs::Snapshot>(zfs::pedirSnapshots);
        QCOMPARE(nomes(snaps), (QStringList{"dados/backup@2026-12-08", "dados@antes"}));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_zfs_pedidos, TesteZfsPedidos)
#include "tst_zfs_pedidos.moc"
