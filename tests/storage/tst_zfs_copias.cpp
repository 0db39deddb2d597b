// The ZFS tool's automatic snapshots, replication targets and boot
// environments against the simulated appliance: readers, exact command lines,
// the password kept off every command line, and round trips.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/Zfs.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace zfs = zuna::dominio::zfs;

namespace {

QString linhaZfsCopias(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/zfs' ") + resto;
}

struct ResultadoZfsCopias {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

using Chamada = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;

const QString kSenha = QStringLiteral("s3nh@-R3m0ta 'x'");

} // namespace

#include "principal/MetatiposDeTeste.h"

class TesteZfsCopias : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    void fixarResposta(const QString& verbo, const QByteArray& dados)
    {
        mudarModelo([&](QJsonObject& m) {
            m.insert(QStringLiteral("respostas_zfs"), QJsonObject{{verbo, QJsonDocument::fromJson(dados).object()}});
        });
    }

    ResultadoZfsCopias alterar(const Chamada& chamada)
    {
        ResultadoZfsCopias r;
        chamada(this, [&r](bool ok, const QString& mensagem, const QString& erro) { r = {true, ok, mensagem, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    struct Politicas {
        bool ok = false;
        QList<zfs::Politica> politicas;
        QList<QString> datasets;
        QString erro;
    };
    Politicas politicas()
    {
        bool chegou = false;
        Politicas p;
        zfs::pedirPoliticas(this,
                            [&](bool ok, const QList<zfs::Politica>& l, const QList<QString>& d, const QString& e) {
                                chegou = true;
                                p = {ok, l, d, e};
                            });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return p;
    }

    std::tuple<bool, QList<zfs::Destino>, QString> destinos()
    {
        bool chegou = false;
        std::tuple<bool, QList<zfs::Destino>, QString> saida;
        zfs::pedirDestinos(this, [&](bool ok, const QList<zfs::Destino>& l, const QString& e) {
            chegou = true;
            saida = {ok, l, e};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    std::tuple<bool, zfs::ListaBes, QString> bes()
    {
        bool chegou = false;
        std::tuple<bool, zfs::ListaBes, QString> saida;
        zfs::pedirBes(this, [&](bool ok, const zfs::ListaBes& l, const QString& e) {
            chegou = true;
            saida = {ok, l, e};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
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

    // ---- Automatic snapshots ----

    void lerPoliticas()
    {
        fixarResposta(QStringLiteral("autosnap-listar"), R"({"policies":[
            {"dataset":"","keep_hourly":24},
            {"dataset":"a","keep_hourly":24.0,"keep_daily":2.5,"keep_weekly":"24","keep_monthly":-1,
             "keep_frequent":3000000000,"enabled":true,"recursive":1,"comment":7},
            {"keep_hourly":1},
            {"dataset":"b","enabled":"true"}],
            "datasets":["a","",5,"b",null]})");
        const Politicas p = politicas();
        QCOMPARE(eq.linhas(), QStringList{linhaZfsCopias(QStringLiteral("'autosnap-listar'"))});
        QVERIFY(p.ok);
        QCOMPARE(p.politicas.size(), 2);
        const zfs::Politica& a = p.politicas[0];
        QCOMPARE(a.dataset, QStringLiteral("a"));
        QCOMPARE(a.manterPorHora, 24);
        QCOMPARE(a.manterPorDia, 0);
        QCOMPARE(a.manterPorSemana, 24); // stored as text: read for what it says
        QCOMPARE(a.manterPorMes, -1);
        QCOMPARE(a.manterFrequentes, 0);
        QVERIFY(a.ativa);
        QVERIFY(a.recursiva);
        QCOMPARE(a.comentario, QStringLiteral("7"));
        // What no field can hold goes back as read.
        QCOMPARE(a.ilegiveis, (QStringList{"keep_frequent", "keep_daily"}));
        QVERIFY(p.politicas[1].ativa);
        QVERIFY(p.politicas[1].ilegiveis.isEmpty());
        QCOMPARE(p.datasets, (QList<QString>{"a", "", "b"}));

        fixarResposta(QStringLiteral("autosnap-listar"), R"({"policies":[]})");
        const Politicas semDatasets = politicas();
        QVERIFY(semDatasets.ok);
        QVERIFY(semDatasets.datasets.isEmpty());

        fixarResposta(QStringLiteral("autosnap-listar"), R"({"policies":{"a":1},"datasets":["a"]})");
        const Politicas falha = politicas();
        QVERIFY(!falha.ok);
        QCOMPARE(falha.erro, QStringLiteral("O equipamento respondeu, mas sem as políticas."));
        QVERIFY(falha.datasets.isEmpty());
    }

    void mudancas_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("sucesso");
        zfs::Politica p;
        p.dataset = QStringLiteral("dados/backup");
        p.ativa = true;
        p.manterPorHora = 24;
        p.manterPorSemana = 4;
        QTest::newRow("salvar política")
            << Chamada([p](auto c, auto cb) { zfs::salvarPolitica(c, p, cb); }) << "autosnap-salvar"
            << linhaZfsCopias(
                   R"('autosnap-salvar' '{"comment":"","dataset":"dados/backup","enabled":true,"keep_daily":0,)"
                   R"("keep_frequent":0,"keep_hourly":24,"keep_monthly":0,"keep_weekly":4,"recursive":false}')")
            << "Política salva.";
        QTest::newRow("remover política")
            << Chamada([](auto c, auto cb) { zfs::removerPolitica(c, "dados/backup", cb); }) << "autosnap-remover"
            << linhaZfsCopias(R"('autosnap-remover' '{"dataset":"dados/backup"}')") << "Política removida.";
        QTest::newRow("aplicar") << Chamada([](auto c, auto cb) { zfs::aplicarAgendamento(c, cb); })
                                 << "autosnap-aplicar" << linhaZfsCopias("'autosnap-aplicar'")
                                 << "Agendamento aplicado.";
        QTest::newRow("executar") << Chamada([](auto c, auto cb) { zfs::executarAgendamento(c, cb); })
                                  << "autosnap-executar" << linhaZfsCopias("'autosnap-executar'")
                                  << "Execução disparada.";
        QTest::newRow("remover destino") << Chamada([](auto c, auto cb) { zfs::removerDestino(c, 3, cb); })
                                         << "repl-remover" << linhaZfsCopias(R"('repl-remover' '{"id":3}')")
                                         << "Destino removido.";
        QTest::newRow("testar destino") << Chamada([](auto c, auto cb) { zfs::testarDestino(c, 1, cb); })
                                        << "repl-testar" << linhaZfsCopias(R"('repl-testar' '{"id":1}')")
                                        << "Destino alcançado.";
        QTest::newRow("replicar") << Chamada([](auto c, auto cb) { zfs::executarReplicacao(c, 0, cb); })
                                  << "repl-executar" << linhaZfsCopias(R"('repl-executar' '{"id":0}')")
                                  << "Replicação iniciada.";
        QTest::newRow("criar be") << Chamada([](auto c, auto cb) { zfs::criarBe(c, "antes-da-atualizacao", cb); })
                                  << "be-criar" << linhaZfsCopias(R"('be-criar' '{"name":"antes-da-atualizacao"}')")
                                  << "Ambiente criado.";
        QTest::newRow("ativar be") << Chamada([](auto c, auto cb) { zfs::ativarBe(c, "x", cb); }) << "be-ativar"
                                   << linhaZfsCopias(R"('be-ativar' '{"name":"x"}')")
                                   << "Ambiente marcado para o próximo boot.";
        QTest::newRow("destruir be") << Chamada([](auto c, auto cb) { zfs::destruirBe(c, "x", cb); }) << "be-destruir"
                                     << linhaZfsCopias(R"('be-destruir' '{"name":"x"}')") << "Ambiente destruído.";
        QTest::newRow("montar be") << Chamada([](auto c, auto cb) { zfs::montarBe(c, "antes-da-atualizacao", cb); })
                                   << "be-montar" << linhaZfsCopias(R"('be-montar' '{"nome":"antes-da-atualizacao"}')")
                                   << "Versão montada.";
        QTest::newRow("desmontar be") << Chamada([](auto c, auto cb) { zfs::desmontarBe(c, "x", cb); })
                                      << "be-desmontar" << linhaZfsCopias(R"('be-desmontar' '{"nome":"x"}')")
                                      << "Versão desmontada.";
        QTest::newRow("renomear be") << Chamada([](auto c, auto cb) { zfs::renomearBe(c, "a", "b", cb); })
                                     << "be-renomear" << linhaZfsCopias(R"('be-renomear' '{"new":"b","old":"a"}')")
                                     << "Ambiente renomeado.";
        QTest::newRow("renomear be igual")
            << Chamada([](auto c, auto cb) { zfs::renomearBe(c, "a", "a", cb); }) << "be-renomear"
            << linhaZfsCopias(R"('be-renomear' '{"new":"a","old":"a"}')") << "Ambiente renomeado.";
    }
    void mudancas()
    {
        QFETCH(Chamada, chamada);
        QFETCH(QString, verbo);
        QFETCH(QString, esperada);
        QFETCH(QString, sucesso);
        fixarResposta(verbo, "{}");
        const ResultadoZfsCopias r = alterar(chamada);
        QCOMPARE(eq.linhas(), QStringList{esperada});
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, sucesso);
        eq.definirFalha(QStringLiteral("zfs"), verbo,
                        zuna::sim::Falha::okFalso(QStringLiteral("c"), QStringLiteral("Não.")));
        const ResultadoZfsCopias f = alterar(chamada);
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, QStringLiteral("Não."));
    }

    void politicaIdaEVolta()
    {
        zfs::Politica p;
        p.dataset = QStringLiteral("dados");
        p.ativa = true;
        p.recursiva = true;
        p.manterPorDia = 7;
        p.comentario = QStringLiteral("diária");
        QVERIFY(alterar([p](auto c, auto cb) { zfs::salvarPolitica(c, p, cb); }).ok);
        Politicas lidas = politicas();
        QCOMPARE(lidas.politicas.size(), 2);
        QCOMPARE(lidas.politicas[1].dataset, QStringLiteral("dados"));
        QVERIFY(lidas.politicas[1].recursiva);
        QCOMPARE(lidas.politicas[1].manterPorDia, 7);
        QCOMPARE(lidas.politicas[1].comentario, QStringLiteral("diária"));
        QVERIFY(lidas.datasets.contains(QStringLiteral("dados/backup")));

        QVERIFY(alterar([](auto c, auto cb) { zfs::aplicarAgendamento(c, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::executarAgendamento(c, cb); }).ok);
        const QJsonObject m = eq.estado(QStringLiteral("discos"));
        QCOMPARE(m.value(QLatin1String("autosnap_aplicacoes")).toInt(), 1);
        QCOMPARE(m.value(QLatin1String("autosnap_execucoes")).toInt(), 1);

        QVERIFY(alterar([](auto c, auto cb) { zfs::removerPolitica(c, "dados", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::removerPolitica(c, "dados", cb); }).ok);
        QCOMPARE(politicas().politicas.size(), 1);
    }

    // ---- Replication ----

    void lerDestinos()
    {
        QCOMPARE(zfs::Destino{}.portaRemota, 22);
        QCOMPARE(zfs::Destino{}.id, 0);
        fixarResposta(QStringLiteral("repl-listar"), R"({"destinations":[
            {"id":4,"name":"sem porta","remote_pass":"p"},
            {"id":"5","name":""},
            {"id":6.5,"name":"porta em texto","remote_port":"2222","enabled":true,"recursive":"true",
             "last_run":"ontem","last_status":"erro","last_message":"Sem rota."}]})");
        auto [ok, lista, erro] = destinos();
        QVERIFY(ok);
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista[0].id, 4);
        QCOMPARE(lista[0].portaRemota, 0);
        QCOMPARE(lista[0].senhaRemota, QStringLiteral("p"));
        QCOMPARE(lista[1].id, 0);
        QCOMPARE(lista[1].portaRemota, 2222);
        QVERIFY(lista[1].ativo);
        QVERIFY(lista[1].recursivo);
        QVERIFY(lista[1].ilegiveis.isEmpty());
        QCOMPARE(lista[1].ultimaMensagem, QStringLiteral("Sem rota."));
        fixarResposta(QStringLiteral("repl-listar"), R"({"destinos":[]})");
        std::tie(ok, lista, erro) = destinos();
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("O equipamento respondeu, mas sem os destinos."));
    }

    void documentoDoDestino()
    {
        zfs::Destino d;
        d.nome = QStringLiteral("filial");
        d.senhaRemota = kSenha;
        d.ultimaExecucao = QStringLiteral("ontem");
        const QJsonObject doc = zfs::documentoDoDestino(d);
        QCOMPARE(doc.keys(),
                 (QStringList{"enabled", "id", "name", "recursive", "remote_host", "remote_pass", "remote_port",
                              "remote_user", "source_dataset", "target_dataset"}));
        QVERIFY(doc.value(QLatin1String("id")).isDouble());
        QCOMPARE(doc.value(QLatin1String("remote_port")).toInt(), 22);
        QCOMPARE(doc.value(QLatin1String("remote_pass")).toString(), kSenha);
        QVERIFY(doc.value(QLatin1String("enabled")).isBool());
    }

    // The documents sent back: what was understood in the tool's types; what
    // no field could hold, exactly as read.
    void documentosComOQueFoiLido()
    {
        const QJsonObject politica = QJsonDocument::fromJson(R"({"dataset":"d","enabled":"yes","recursive":"x",
            "keep_frequent":"4","keep_hourly":24,"keep_daily":"sete","keep_weekly":" 4 ","keep_monthly":12,
            "comment":{"a":1},"label":"auto"})")
                                         .object();
        const QJsonObject enviada = zfs::documentoDaPolitica(zfs::lerPolitica(politica));
        QCOMPARE(enviada.value(QLatin1String("enabled")), QJsonValue(true));
        QCOMPARE(enviada.value(QLatin1String("recursive")), QJsonValue(QStringLiteral("x")));
        QCOMPARE(enviada.value(QLatin1String("keep_frequent")), QJsonValue(4));
        QCOMPARE(enviada.value(QLatin1String("keep_weekly")), QJsonValue(4));
        QCOMPARE(enviada.value(QLatin1String("keep_daily")), QJsonValue(QStringLiteral("sete")));
        QCOMPARE(enviada.value(QLatin1String("comment")), politica.value(QLatin1String("comment")));
        QVERIFY(!enviada.contains(QLatin1String("label")));

        const QJsonObject destino = QJsonDocument::fromJson(R"({"id":"3","name":"n","remote_port":"2222",
            "enabled":"YES","recursive":0,"remote_user":["x"]})")
                                        .object();
        zfs::Destino lido = zfs::lerDestino(destino);
        QCOMPARE(lido.id, 3);
        const QJsonObject enviado = zfs::documentoDoDestino(lido);
        QCOMPARE(enviado.value(QLatin1String("id")), QJsonValue(3));
        QCOMPARE(enviado.value(QLatin1String("remote_port")), QJsonValue(2222));
        QCOMPARE(enviado.value(QLatin1String("enabled")), QJsonValue(true));
        QCOMPARE(enviado.value(QLatin1String("recursive")), QJsonValue(false));
        QCOMPARE(enviado.value(QLatin1String("remote_user")), destino.value(QLatin1String("remote_user")));
        // An editor that changed the field takes its key off the list.
        lido.ilegiveis.removeAll(QStringLiteral("remote_user"));
        lido.usuarioRemoto = QStringLiteral("replica");
        QCOMPARE(zfs::documentoDoDestino(lido).value(QLatin1String("remote_user")),
                 QJsonValue(QStringLiteral("replica")));
    }

    void salvarDestinoPelaEntrada()
    {
        zfs::Destino d;
        d.nome = QStringLiteral("nuvem");
        d.datasetDeOrigem = QStringLiteral("dados/backup");
        d.datasetDeDestino = QStringLiteral("copias/zuna");
        d.usuarioRemoto = QStringLiteral("replica");
        d.servidorRemoto = QStringLiteral("198.51.100.7");
        d.senhaRemota = kSenha;
        d.ativo = true;
        ResultadoZfsCopias r = alterar([d](auto c, auto cb) { zfs::salvarDestino(c, d, cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Destino salvo."));
        QCOMPARE(eq.linhas(), QStringList{linhaZfsCopias(QStringLiteral("'repl-salvar' -"))});
        for (const auto& c : eq.comandos()) {
            QVERIFY(!c.linha.contains(QStringLiteral("s3nh@")));
            QVERIFY(!c.bruto.contains(QStringLiteral("s3nh@")));
        }

        // The listing never gives the password back; saving the listed record
        // (its password empty) keeps the stored one.
        auto [ok, lista, erro] = destinos();
        QVERIFY(ok);
        QCOMPARE(lista.size(), 2);
        zfs::Destino salvo = lista[1];
        QCOMPARE(salvo.id, 2);
        QCOMPARE(salvo.portaRemota, 22);
        QCOMPARE(salvo.senhaRemota, QString());
        salvo.portaRemota = 2200;
        QVERIFY(alterar([salvo](auto c, auto cb) { zfs::salvarDestino(c, salvo, cb); }).ok);
        std::tie(ok, lista, erro) = destinos();
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista[1].portaRemota, 2200);
        QCOMPARE(lista[1].senhaRemota, QString());
        const QJsonArray guardados = eq.estado(QStringLiteral("discos")).value(QLatin1String("destinos")).toArray();
        QCOMPARE(guardados.at(1).toObject().value(QLatin1String("remote_pass")).toString(), kSenha);

        fixarResposta(QStringLiteral("repl-salvar"), R"({"mensagem":"Guardado."})");
        QCOMPARE(alterar([salvo](auto c, auto cb) { zfs::salvarDestino(c, salvo, cb); }).mensagem,
                 QStringLiteral("Guardado."));
        for (const auto& c : eq.comandos())
            QVERIFY(!c.bruto.contains(QStringLiteral("s3nh@")));
    }

    void testarEReplicar()
    {
        QVERIFY(alterar([](auto c, auto cb) { zfs::testarDestino(c, 1, cb); }).ok);
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("repl_inalcancavel"), QJsonArray{1}); });
        const ResultadoZfsCopias r = alterar([](auto c, auto cb) { zfs::testarDestino(c, 1, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Não consegui alcançar 203.0.113.20 na porta 2222."));
        QVERIFY(!alterar([](auto c, auto cb) { zfs::testarDestino(c, 9, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::executarReplicacao(c, 1, cb); }).ok);
        auto [ok, lista, erro] = destinos();
        QCOMPARE(lista[0].ultimaSituacao, QStringLiteral("em andamento"));
        QVERIFY(alterar([](auto c, auto cb) { zfs::removerDestino(c, 1, cb); }).ok);
        std::tie(ok, lista, erro) = destinos();
        QVERIFY(ok);
        QVERIFY(lista.isEmpty());
    }

    // ---- Boot environments ----

    void lerAmbientes_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("naoSuportado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("sem suporte com bes") << QByteArray(R"({"bes":[],"unsupported":true,"mensagem":"Sem ZFS."})")
                                             << true << true << "Sem ZFS." << QStringList{};
        QTest::newRow("sem suporte sem bes")
            << QByteArray(R"({"unsupported":true,"mensagem":"Sem ZFS."})") << false << false << "" << QStringList{};
        QTest::newRow("unsupported 1") << QByteArray(R"({"bes":[],"unsupported":1})") << true << true << ""
                                       << QStringList{};
        QTest::newRow("unsupported texto")
            << QByteArray(R"({"bes":[],"unsupported":"true"})") << true << true << "" << QStringList{};
        QTest::newRow("unsupported palavra desconhecida")
            << QByteArray(R"({"bes":[],"unsupported":"talvez"})") << true << false << "" << QStringList{};
        // Environments keyed by name are those environments; values that are
        // no records are no list.
        QTest::newRow("bes objeto") << QByteArray(R"({"bes":{"a":1}})") << false << false << "" << QStringList{};
        QTest::newRow("bes objeto de registros") << QByteArray(R"({"bes":{"x":{"name":"default","active":"NR"}}})")
                                                 << true << false << "" << QStringList{"default"};
        QTest::newRow("elementos") << QByteArray(R"({"bes":[{"name":"default","active":"NR"},{"active":"N"},
                                          {"name":""},{"name":3}]})")
                                   << true << false << "" << QStringList{"default", "3"};
    }
    void lerAmbientes()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        fixarResposta(QStringLiteral("be-listar"), dados);
        auto [sucesso, lista, erro] = bes();
        QCOMPARE(eq.linhas(), QStringList{linhaZfsCopias(QStringLiteral("'be-listar'"))});
        QCOMPARE(sucesso, ok);
        QCOMPARE(lista.valido, ok);
        QTEST(lista.naoSuportado, "naoSuportado");
        QTEST(lista.mensagem, "mensagem");
        QStringList nomes;
        for (const zfs::Be& b : lista.bes)
            nomes << b.nome;
        QTEST(nomes, "nomes");
        QCOMPARE(erro, ok ? QString() : QStringLiteral("O equipamento respondeu, mas sem os ambientes."));
        if (!nomes.isEmpty())
            QCOMPARE(lista.bes[0].ativo, QStringLiteral("NR"));
    }

    void ambientesIdaEVolta()
    {
        auto [ok, lista, erro] = bes();
        QVERIFY(ok);
        QCOMPARE(lista.bes.size(), 3);
        QCOMPARE(lista.bes[0].ativo, QStringLiteral("NR"));
        QCOMPARE(lista.bes[1].espaco, QStringLiteral("812M"));

        QVERIFY(alterar([](auto c, auto cb) { zfs::criarBe(c, "teste", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::ativarBe(c, "teste", cb); }).ok);
        std::tie(ok, lista, erro) = bes();
        QCOMPARE(lista.bes[0].ativo, QStringLiteral("N"));
        QCOMPARE(lista.bes[3].ativo, QStringLiteral("R"));
        QCOMPARE(lista.bes[3].espaco, QStringLiteral("6.1G")); // a copy of the running one
        const ResultadoZfsCopias rodando = alterar([](auto c, auto cb) { zfs::destruirBe(c, "default", cb); });
        QVERIFY(!rodando.ok);
        QCOMPARE(rodando.erro, QStringLiteral("O ambiente default é o sistema em execução."));

        // Each verb reads its own key: "nome" to mount, "name" to destroy.
        QVERIFY(alterar([](auto c, auto cb) { zfs::montarBe(c, "antes-da-atualizacao", cb); }).ok);
        std::tie(ok, lista, erro) = bes();
        QCOMPARE(lista.bes[1].pontoDeMontagem, QStringLiteral("/tmp/be_mount.antes-da-atualizacao"));
        QVERIFY(alterar([](auto c, auto cb) { zfs::desmontarBe(c, "antes-da-atualizacao", cb); }).ok);
        QVERIFY(!alterar([](auto c, auto cb) { zfs::renomearBe(c, "teste", "teste", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::renomearBe(c, "antes-da-atualizacao", "velho", cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { zfs::destruirBe(c, "velho", cb); }).ok);
        std::tie(ok, lista, erro) = bes();
        QCOMPARE(lista.bes.size(), 3);
        QCOMPARE(lista.bes[2].nome, QStringLiteral("teste"));

        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("bes_sem_suporte"), true); });
        std::tie(ok, lista, erro) = bes();
        QVERIFY(ok);
        QVERIFY(lista.naoSuportado);
        QVERIFY(!lista.mensagem.isEmpty());
        QVERIFY(lista.bes.isEmpty());
        mudarModelo([](QJsonObject& m) { m.insert(QStringLiteral("bes_quebrado"), true); });
        std::tie(ok, lista, erro) = bes();
        QVERIFY(!ok);
        QVERIFY(!lista.naoSuportado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_zfs_copias, TesteZfsCopias)
#include "tst_zfs_copias.moc"
