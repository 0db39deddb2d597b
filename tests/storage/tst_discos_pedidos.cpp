// The disks tool's calls against the simulated appliance: the exact command
// lines, what each reply gives the caller, and the simulated tool's effects.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/Discos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace dd = zuna::dominio::discos;

namespace {

QString linha(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/discos' ") + resto;
}

struct Resultado {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
    QString codigo;
};

using ChamadaDiscosPedidos = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;

} // namespace

Q_DECLARE_METATYPE(ChamadaDiscosPedidos)

class TesteDiscosPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    QJsonObject modelo() const { return eq.estado(QStringLiteral("discos")); }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        QJsonObject m = modelo();
        mudar(m);
        eq.definirEstado(QStringLiteral("discos"), m);
    }

    Resultado alterar(const ChamadaDiscosPedidos& chamada)
    {
        Resultado r;
        chamada(this, [&r](const zuna::dominio::ResultadoDeAlteracao& resultado) {
            r = {true, resultado.ok, resultado.mensagem, resultado.erro, resultado.codigo};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    template <typename T>
    std::tuple<bool, T, QString> ler(void (*pedir)(const QObject*, zuna::dominio::AoLer<T>, dd::NoFundo<T>))
    {
        return ler<T>(std::function<void(const QObject*, zuna::dominio::AoLer<T>)>(
            [pedir](const QObject* c, zuna::dominio::AoLer<T> aoLer) { pedir(c, std::move(aoLer), {}); }));
    }

    template <typename T>
    std::tuple<bool, T, QString> ler(const std::function<void(const QObject*, zuna::dominio::AoLer<T>)>& pedir)
    {
        bool chegou = false;
        std::tuple<bool, T, QString> saida;
        pedir(this, [&](bool ok, const T& registro, const QString& erro) {
            chegou = true;
            saida = {ok, registro, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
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

    void listaDoEquipamento()
    {
        const auto [ok, lista, erro] = ler<zuna::dominio::leitura::ListaLida<dd::Disco>>(dd::pedirDiscos);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(eq.linhas(), QStringList{linha(QStringLiteral("'listar'"))});
        QStringList nomes;
        for (const dd::Disco& d : lista)
            nomes << d.nome;
        QCOMPARE(nomes, (QStringList{"ada0", "ada1", "ada2", "ada3", "da0", "cd0", "ada4"}));
        QCOMPARE(lista[0].tamanho, QStringLiteral("465.8 GB"));
        QCOMPARE(lista[1].tamanho, QStringLiteral("1.8 TB"));
        QVERIFY(lista[0].sistema && lista[0].emUso && !lista[0].podeParticionar);
        QVERIFY(lista[1].emUso);
        QVERIFY(!lista[2].emUso);
        QCOMPARE(lista[2].esquema, QString());
        QCOMPARE(lista[4].particoes, 2);
        QCOMPARE(lista[4].montagens, 2);
        QCOMPARE(lista[5].tipo, QStringLiteral("optico"));
    }

    void detalheDoEquipamento()
    {
        const auto pedir = [](const QObject* c, zuna::dominio::AoLer<dd::Info> cb) { dd::pedirInfo(c, QStringLiteral("ada4"), cb); };
        const auto [ok, info, erro] = ler<dd::Info>(pedir);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(eq.linhas(), QStringList{linha(QStringLiteral(R"('info' '{"disk":"ada4"}')"))});
        QCOMPARE(info.livres, 3);
        QCOMPARE(info.livreMaior, QStringLiteral("53.6 GB"));
        QCOMPARE(info.livreTotal, QStringLiteral("123.6 GB"));
        QCOMPARE(info.particoes.size(), 2);
        QCOMPARE(info.hardware.first(), (dd::LinhaDeHardware{"Modelo", "Kingston A400 240GB"}));
    }

    void montagensDoEquipamento()
    {
        bool chegou = false;
        QList<dd::MontagemDisco> montadas, outras;
        dd::pedirMontagens(this, [&](bool ok, const QList<dd::MontagemDisco>& m, const QList<dd::MontagemDisco>& o,
                                     const QString&) {
            chegou = ok;
            montadas = m;
            outras = o;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), QStringList{linha(QStringLiteral("'montagens'"))});
        QCOMPARE(montadas.size(), 3);
        QVERIFY(!montadas[0].desmontavel);
        QVERIFY(montadas[2].desmontavel);
        QCOMPARE(montadas[2].dispositivo, QStringLiteral("/dev/da0s2"));
        QCOMPARE(outras.size(), 2);
        QVERIFY(!outras[0].desmontavel);
    }

    // A reply that is ok but lacks its part gives the read's own text.
    void respostaSemOsDados_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("erro");
        const QString semLista = QStringLiteral("O equipamento respondeu, mas sem a lista de discos.");
        const QString semDisco = QStringLiteral("O equipamento respondeu, mas sem os dados do disco.");
        const QString semMontagens = QStringLiteral("O equipamento respondeu, mas sem as montagens.");
        QTest::newRow("listar sem discos") << "listar" << QByteArray("{}") << semLista;
        // An object holding no records, or a text, where the list belongs: no list.
        QTest::newRow("listar com objeto") << "listar" << QByteArray(R"({"discos":{"ada0":1}})") << semLista;
        QTest::newRow("listar com texto") << "listar" << QByteArray(R"({"discos":"[]"})") << semLista;
        QTest::newRow("listar vazia") << "listar" << QByteArray(R"({"discos":[]})") << QString();
        QTest::newRow("info sem nada") << "info" << QByteArray(R"({"hardware":{},"tipo":"hdd"})") << semDisco;
        QTest::newRow("info com particoes vazia") << "info" << QByteArray(R"({"hardware":{},"particoes":[]})")
                                                  << QString();
        QTest::newRow("montagens sem mounts") << "montagens" << QByteArray(R"({"outras":[]})") << semMontagens;
        QTest::newRow("montagens sem outras") << "montagens" << QByteArray(R"({"mounts":[]})") << QString();
    }
    void respostaSemOsDados()
    {
        QFETCH(QString, verbo);
        QFETCH(QByteArray, dados);
        QFETCH(QString, erro);
        mudarModelo([&](QJsonObject& m) {
            m.insert(QStringLiteral("respostas"), QJsonObject{{verbo, QJsonDocument::fromJson(dados).object()}});
        });
        bool chegou = false;
        bool ok = false;
        QString recebido;
        const auto aoLer = [&](bool sucesso, const QString& e) {
            chegou = true;
            ok = sucesso;
            recebido = e;
        };
        if (verbo == QLatin1String("listar"))
            dd::pedirDiscos(this, [&](bool s, const QList<dd::Disco>& l, const QString& e) {
                QVERIFY(l.isEmpty());
                aoLer(s, e);
            });
        else if (verbo == QLatin1String("info"))
            dd::pedirInfo(this, QStringLiteral("ada0"), [&](bool s, const dd::Info&, const QString& e) { aoLer(s, e); });
        else
            dd::pedirMontagens(this, [&](bool s, const QList<dd::MontagemDisco>&, const QList<dd::MontagemDisco>& o,
                                         const QString& e) {
                QVERIFY(o.isEmpty());
                aoLer(s, e);
            });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(ok, erro.isEmpty());
        QCOMPARE(recebido, erro);
    }

    // A disk without a name is counted, never dropped without a word; disks
    // none of which could be read are a failed read, never an empty table.
    void discosSemNomeContados()
    {
        const auto [ok0, antes, erro0] = ler<zuna::dominio::leitura::ListaLida<dd::Disco>>(dd::pedirDiscos);
        QVERIFY2(ok0, qPrintable(erro0));
        mudarModelo([](QJsonObject& m) {
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            discos.append(QJsonObject{{QStringLiteral("name"), QString()}});
            m.insert(QStringLiteral("discos"), discos);
        });
        const auto [ok, lista, erro] = ler<zuna::dominio::leitura::ListaLida<dd::Disco>>(dd::pedirDiscos);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lista.size(), antes.size());
        QCOMPARE(lista.ilegiveis, qsizetype(1));

        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("discos"), QJsonArray{QJsonObject{{QStringLiteral("name"), QString()}}});
        });
        const auto [nenhumOk, nenhum, erroNenhum] = ler<zuna::dominio::leitura::ListaLida<dd::Disco>>(dd::pedirDiscos);
        QVERIFY(!nenhumOk);
        QCOMPARE(erroNenhum, QStringLiteral("O equipamento respondeu, mas sem a lista de discos."));
    }

    void falhaDoEquipamentoChegaComOCodigo()
    {
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Tente de novo.")));
        const auto [ok, lista, erro] = ler<zuna::dominio::leitura::ListaLida<dd::Disco>>(dd::pedirDiscos);
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Tente de novo."));
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("limpar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("precisa_confirmar"), QStringLiteral("Confirme.")));
        const Resultado r = alterar([](const QObject* c, zuna::dominio::AoAlterar cb) { dd::limparDisco(c, "ada2", cb, 0); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Confirme."));
        QCOMPARE(r.codigo, QStringLiteral("precisa_confirmar"));
        QCOMPARE(r.mensagem, QString());
    }

    // Every change: its exact line, keys sorted, numbers as JSON numbers.
    void linhasDasMudancas_data()
    {
        QTest::addColumn<ChamadaDiscosPedidos>("chamada");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("montar") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::montar(c, "da0s2", cb); })
                                << linha(R"('montar' '{"partition":"da0s2"}')");
        QTest::newRow("desmontar") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::desmontar(c, "da0s1", cb); })
                                   << linha(R"('desmontar' '{"partition":"da0s1"}')");
        QTest::newRow("teste curto") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::testarSmart(c, "ada0", dd::Curto, cb); })
                                     << linha(R"('smart-teste' '{"device":"ada0","kind":"short"}')");
        QTest::newRow("teste longo") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::testarSmart(c, "ada0", dd::Longo, cb); })
                                     << linha(R"('smart-teste' '{"device":"ada0","kind":"long"}')");
        QTest::newRow("teste de tipo estranho")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::testarSmart(c, "ada0", dd::TipoDeTeste(7), cb); })
            << linha(R"('smart-teste' '{"device":"ada0","kind":"short"}')");
        QTest::newRow("formatar") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::formatar(c, "ada4p2", "msdos", cb); })
                                  << linha(R"('formatar' '{"fs":"msdos","partition":"ada4p2"}')");
        QTest::newRow("criar sem tamanho")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::criarParticao(c, "ada4", "freebsd-ufs", "", cb); })
            << linha(R"('particao-criar' '{"disk":"ada4","size":"","type":"freebsd-ufs"}')");
        QTest::newRow("criar com tamanho")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::criarParticao(c, "ada4", "freebsd-zfs", "10G", cb); })
            << linha(R"('particao-criar' '{"disk":"ada4","size":"10G","type":"freebsd-zfs"}')");
        QTest::newRow("remover") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::removerParticao(c, "ada4", 2, cb); })
                                 << linha(R"('particao-remover' '{"disk":"ada4","index":2}')");
        QTest::newRow("limpar 0") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::limparDisco(c, "ada4", cb, 0); })
                                  << linha(R"('limpar' '{"confirmar":0,"disk":"ada4"}')");
        QTest::newRow("limpar 1") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::limparDisco(c, "ada4", cb, 1); })
                                  << linha(R"('limpar' '{"confirmar":1,"disk":"ada4"}')");
        QTest::newRow("inicializar mbr")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::inicializarDisco(c, "ada2", dd::Mbr, cb, 0); })
            << linha(R"('inicializar' '{"confirmar":0,"disk":"ada2","esquema":"MBR"}')");
        QTest::newRow("inicializar gpt")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::inicializarDisco(c, "ada3", dd::Gpt, cb, 1); })
            << linha(R"('inicializar' '{"confirmar":1,"disk":"ada3","esquema":"GPT"}')");
        QTest::newRow("inicializar de tipo estranho")
            << ChamadaDiscosPedidos([](auto c, auto cb) { dd::inicializarDisco(c, "ada2", dd::TipoDeTabela(9), cb, 0); })
            << linha(R"('inicializar' '{"confirmar":0,"disk":"ada2","esquema":"GPT"}')");
        QTest::newRow("aspas no nome") << ChamadaDiscosPedidos([](auto c, auto cb) { dd::montar(c, "it's", cb); })
                                       << linha(R"('montar' '{"partition":"it'\''s"}')");
    }
    void linhasDasMudancas()
    {
        QFETCH(ChamadaDiscosPedidos, chamada);
        QFETCH(QString, esperada);
        const Resultado r = alterar(chamada);
        QVERIFY(r.chegou);
        QCOMPARE(eq.linhas(), QStringList{esperada});
    }

    void mensagemDaMudanca_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("com mensagem") << QString() << QStringLiteral("Partição ada4p1 montada em /mnt/ada4p1.");
        QTest::newRow("sem mensagem") << QStringLiteral("sem_mensagem") << QStringLiteral("Pronto.");
        QTest::newRow("mensagem vazia") << QStringLiteral("mensagem_vazia") << QString();
    }
    void mensagemDaMudanca()
    {
        QFETCH(QString, chave);
        if (!chave.isEmpty())
            mudarModelo([&](QJsonObject& m) { m.insert(chave, true); });
        const Resultado r = alterar([](auto c, auto cb) { dd::montar(c, "ada4p1", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.codigo, QString());
    }

    // The simulated tool answers as the screen expects it to.
    void ferramentaSimulada()
    {
        Resultado r = alterar([](auto c, auto cb) { dd::limparDisco(c, "ada4", cb, 0); });
        QCOMPARE(r.codigo, QStringLiteral("precisa_confirmar"));
        r = alterar([](auto c, auto cb) { dd::limparDisco(c, "ada4", cb, 1); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { dd::inicializarDisco(c, "ada3", dd::Mbr, cb, 0); });
        QCOMPARE(r.codigo, QStringLiteral("dados_no_disco_cru"));
        r = alterar([](auto c, auto cb) { dd::inicializarDisco(c, "ada3", dd::Mbr, cb, 1); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { dd::limparDisco(c, "ada0", cb, 1); });
        QCOMPARE(r.codigo, QStringLiteral("protegido"));
        r = alterar([](auto c, auto cb) { dd::criarParticao(c, "ada3", "freebsd-ufs", "100G", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { dd::criarParticao(c, "ada3", "freebsd-ufs", "", cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        r = alterar([](auto c, auto cb) { dd::criarParticao(c, "ada3", "freebsd-ufs", "", cb); });
        QCOMPARE(r.codigo, QStringLiteral("sem_espaco"));
        const auto pedir = [](const QObject* c, zuna::dominio::AoLer<dd::Info> cb) { dd::pedirInfo(c, QStringLiteral("ada3"), cb); };
        const auto [ok, info, erro] = ler<dd::Info>(pedir);
        QVERIFY(ok);
        QCOMPARE(info.esquema, QStringLiteral("MBR"));
        QCOMPARE(info.particoes.size(), 2);
        QCOMPARE(info.particoes[0].rotulo, QStringLiteral("ada3s1"));
        QCOMPARE(info.particoes[0].tamanho, QStringLiteral("100.0 GB"));
        QCOMPARE(info.livres, 0);
    }

    void somenteLeituraRecusadoPeloEquipamento()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const Resultado r = alterar([](auto c, auto cb) { dd::montar(c, "da0s2", cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.codigo, QStringLiteral("somente_leitura"));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_discos_pedidos, TesteDiscosPedidos)
#include "tst_discos_pedidos.moc"
