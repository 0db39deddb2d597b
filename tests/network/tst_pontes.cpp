// Bridges: the name check and the membership tests as tables, the reader over
// a fixture reply, the exact words of every change, and each change read back
// from the simulated appliance (where a bridge is also a card).
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "network/Interfaces.h"
#include "network/Pontes.h"

#include <QJsonDocument>
#include "principal/RegistroDeTestes.h"

namespace pontes = zuna::dominio::pontes;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarPonte();
}

using Mudanca = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;
#include "principal/MetatiposDeTeste.h"

class TestePontes : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    QList<pontes::Ponte> listar()
    {
        const auto r = esperarLeitura<QList<pontes::Ponte>>([&](auto cb) { pontes::pedirPontes(&contexto, cb); });
        [&] { QVERIFY2(r.ok, qPrintable(r.erro)); }();
        return r.registro;
    }
    QStringList descrever()
    {
        QStringList r;
        for (const pontes::Ponte& p : listar()) {
            QStringList membros;
            for (const pontes::Membro& m : p.membros)
                membros << m.nome;
            r << QStringLiteral("%1(%2)").arg(p.nome, membros.join(QLatin1Char(',')));
        }
        return r;
    }
    zuna::teste::rede::Alteracao mudar(const Mudanca& m)
    {
        return esperarAlteracao([&](auto cb) { m(&contexto, cb); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq, zuna::teste::rede::Contas::SoAdmin));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparComandos();
    }

    void validarNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        const QString caracteres = QStringLiteral("Use só letras, números, hífen, ponto ou sublinhado.");
        QTest::newRow("brancos") << "   " << "Informe o nome da ponte.";
        QTest::newRow("15") << "ponte0123456789" << "";
        QTest::newRow("16") << "ponte01234567890" << "O nome da placa pode ter no máximo 15 caracteres.";
        QTest::newRow("15 com brancos em volta") << "  ponte0123456789 " << "";
        QTest::newRow("pontos e sublinhado") << "br-0.lan_1" << "";
        QTest::newRow("branco no meio") << "br 0" << caracteres;
        QTest::newRow("barra") << "br/0" << caracteres;
        QTest::newRow("dois pontos") << "br:0" << caracteres;
        QTest::newRow("cedilha") << QStringLiteral("ponteç") << "";
        QTest::newRow("hifen no inicio") << "-br0" << "O nome da ponte não pode começar com hífen.";
        QTest::newRow("hifen no meio") << "br-0" << "";
    }
    void validarNome()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QCOMPARE(pontes::validarNome(nome), erro);
    }

    void pertinencia_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<bool>("membro");
        QTest::addColumn<bool>("contem");
        QTest::newRow("membro") << "em0" << true << true;
        QTest::newRow("caixa diferente") << "EM0" << false << false;
        QTest::newRow("a propria ponte") << "bridge0" << false << true;
        QTest::newRow("vazio") << "" << false << false;
        QTest::newRow("com branco") << "em0 " << false << false;
    }
    void pertinencia()
    {
        QFETCH(QString, placa);
        QFETCH(bool, membro);
        QFETCH(bool, contem);
        pontes::Ponte p;
        p.nome = QStringLiteral("bridge0");
        p.membros = {{QStringLiteral("em0"), QString()}, {QStringLiteral("em1"), QString()}};
        QCOMPARE(pontes::temMembro(p, placa), membro);
        QCOMPARE(pontes::contemPlaca(p, placa), contem);
        QVERIFY(!pontes::temMembro(pontes::Ponte{}, QString()));
    }

    void leitor()
    {
        zuna::dominio::leitura::ListaLida<pontes::Ponte> lista;
        QVERIFY(pontes::lerPontes(QJsonDocument::fromJson(R"({"pontes": [
            {"nome": "bridge0", "status": "active", "mac": "02:00:00:00:00:01", "descricao": "LAN", "mtu": 1500,
             "membros": [{"nome": "em0", "flags": "LEARNING"}, {"flags": "X"}, {"nome": ""}, 3, {"nome": "em1"}]},
            {"status": "active"}, {"nome": 7}, "x",
            {"nome": "bridge1", "mtu": "1500"},
            {"nome": "bridge2", "membros": {"nome": "em2"}, "mtu": 9000.5}
        ]})").object(), lista));
        QCOMPARE(lista.size(), 3);
        // The bridges and members left out are counted, to be said.
        QCOMPARE(lista.ilegiveis, qsizetype(3));
        QCOMPARE(lista.at(0).membrosIlegiveis, qsizetype(3));
        QCOMPARE(lista.at(0).nome, QStringLiteral("bridge0"));
        QCOMPARE(lista.at(0).mac, QStringLiteral("02:00:00:00:00:01"));
        QCOMPARE(lista.at(0).descricao, QStringLiteral("LAN"));
        QCOMPARE(lista.at(0).mtu, 1500);
        QCOMPARE(lista.at(0).membros.size(), 2);
        QCOMPARE(lista.at(0).membros.at(0).flags, QStringLiteral("LEARNING"));
        QCOMPARE(lista.at(0).membros.at(1).nome, QStringLiteral("em1"));
        QCOMPARE(lista.at(1).mtu, 0);
        QVERIFY(lista.at(1).membros.isEmpty());
        QCOMPARE(lista.at(2).mtu, 0);
        QVERIFY(lista.at(2).membros.isEmpty());
        zuna::dominio::leitura::ListaLida<pontes::Ponte> nada;
        QVERIFY(!pontes::lerPontes(QJsonDocument::fromJson(R"({"pontes": "x"})").object(), nada));
        QVERIFY(pontes::lerPontes(QJsonDocument::fromJson(R"({"pontes": []})").object(), nada));
        QVERIFY(nada.isEmpty());
        // Bridges keyed by their names are those bridges; none readable is a
        // failed read.
        zuna::dominio::leitura::ListaLida<pontes::Ponte> porNome;
        QVERIFY(pontes::lerPontes(QJsonDocument::fromJson(R"({"pontes": {"br9": {"mtu": 1500}}})").object(), porNome));
        QCOMPARE(porNome.size(), 1);
        QCOMPARE(porNome.at(0).nome, QStringLiteral("br9"));
        zuna::dominio::leitura::ListaLida<pontes::Ponte> nenhuma;
        QVERIFY(!pontes::lerPontes(QJsonDocument::fromJson(R"({"pontes": [{"mtu": 1}, 7]})").object(), nenhuma));
    }

    void linhas_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("linha");
        QTest::newRow("criar apara") << Mudanca([](auto c, auto cb) { pontes::criar(c, QStringLiteral("  br0 "), cb); })
                                     << "'/opt/zuna/bin/ponte' 'criar' 'br0'";
        QTest::newRow("remover como dado")
            << Mudanca([](auto c, auto cb) { pontes::remover(c, QStringLiteral(" br0 "), cb); })
            << "'/opt/zuna/bin/ponte' 'remover' ' br0 '";
        QTest::newRow("membro adicionar") << Mudanca([](auto c, auto cb) {
            pontes::adicionarMembro(c, QStringLiteral(" bridge0"), QStringLiteral("em1 "), cb);
        }) << "'/opt/zuna/bin/ponte' 'membro-adicionar' ' bridge0' 'em1 '";
        QTest::newRow("membro remover") << Mudanca([](auto c, auto cb) {
            pontes::removerMembro(c, QStringLiteral("bridge0"), QStringLiteral("em1"), cb);
        }) << "'/opt/zuna/bin/ponte' 'membro-remover' 'bridge0' 'em1'";
    }
    void linhas()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, linha);
        mudar(mudanca);
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    void vidaDeUmaPonte()
    {
        QCOMPARE(descrever(), QStringList{"bridge0(em2)"}); // the seeded guests' bridge
        auto r = mudar([](auto c, auto cb) { pontes::remover(c, QStringLiteral("bridge0"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(descrever(), QStringList());
        r = mudar([](auto c, auto cb) { pontes::criar(c, QStringLiteral("bridge0"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Ponte bridge0 criada."));
        QCOMPARE(descrever(), QStringList{"bridge0()"});

        r = mudar([](auto c, auto cb) { pontes::adicionarMembro(c, QStringLiteral("bridge0"), QStringLiteral("em2"), cb); });
        QVERIFY(r.ok);
        r = mudar([](auto c, auto cb) { pontes::adicionarMembro(c, QStringLiteral("bridge0"), QStringLiteral("em3"), cb); });
        QCOMPARE(descrever(), QStringList{"bridge0(em2,em3)"});

        // The bridge is a card too.
        const auto placas = esperarLeitura<QList<zuna::dominio::interfaces::Placa>>(
            [&](auto cb) { zuna::dominio::interfaces::pedirPlacas(&contexto, cb); });
        QCOMPARE(placas.registro.last().nome, QStringLiteral("bridge0"));
        QCOMPARE(placas.registro.last().tipo, QStringLiteral("bridge"));

        r = mudar([](auto c, auto cb) { pontes::removerMembro(c, QStringLiteral("bridge0"), QStringLiteral("em2"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(descrever(), QStringList{"bridge0(em3)"});
        r = mudar([](auto c, auto cb) { pontes::remover(c, QStringLiteral("bridge0"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(descrever(), QStringList());
    }

    void recusas_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nome em uso") << Mudanca([](auto c, auto cb) { pontes::criar(c, QStringLiteral("em1"), cb); })
                                     << "Já existe uma placa chamada em1.";
        QTest::newRow("placa ja em ponte") << Mudanca([](auto c, auto cb) {
            pontes::adicionarMembro(c, QStringLiteral("bridge1"), QStringLiteral("em2"), cb);
        }) << "A placa em2 já está na ponte bridge0.";
        QTest::newRow("ponte desconhecida") << Mudanca([](auto c, auto cb) {
            pontes::adicionarMembro(c, QStringLiteral("bridge9"), QStringLiteral("em1"), cb);
        }) << "Ponte bridge9 não encontrada.";
        QTest::newRow("placa desconhecida") << Mudanca([](auto c, auto cb) {
            pontes::adicionarMembro(c, QStringLiteral("bridge0"), QStringLiteral("em9"), cb);
        }) << "Placa em9 não encontrada.";
        QTest::newRow("remover placa que nao e ponte")
            << Mudanca([](auto c, auto cb) { pontes::remover(c, QStringLiteral("em1"), cb); })
            << "Ponte em1 não encontrada.";
        QTest::newRow("tirar quem nao e membro") << Mudanca([](auto c, auto cb) {
            pontes::removerMembro(c, QStringLiteral("bridge1"), QStringLiteral("em1"), cb);
        }) << "A placa em1 não está na ponte bridge1.";
    }
    void recusas()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, erro);
        mudar([](auto c, auto cb) { pontes::criar(c, QStringLiteral("bridge0"), cb); });
        mudar([](auto c, auto cb) { pontes::criar(c, QStringLiteral("bridge1"), cb); });
        mudar([](auto c, auto cb) { pontes::adicionarMembro(c, QStringLiteral("bridge0"), QStringLiteral("em2"), cb); });
        const QStringList antes = descrever();
        const auto r = mudar(mudanca);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QCOMPARE(descrever(), antes);
    }

    void mensagem_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("sem mensagem") << QJsonObject{} << "Ponte criada.";
        QTest::newRow("texto") << QJsonObject{{"mensagem", "Feito."}} << "Feito.";
        QTest::newRow("vazia") << QJsonObject{{"mensagem", ""}} << "";
    }
    void mensagem()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(QString, esperada);
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/ponte"),
                                                     QStringList{"criar", "listar"});
        fixa->definirEstado({{QStringLiteral("criar"), QJsonObject{{"ok", true}, {"dados", dados}}},
                             {QStringLiteral("listar"), QJsonObject{{"ok", true}, {"dados", QJsonObject{}}}}});
        eq.equipamento().registrar(std::move(fixa));
        const auto r = mudar([](auto c, auto cb) { pontes::criar(c, QStringLiteral("br0"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, esperada);
        const auto semLista = esperarLeitura<QList<pontes::Ponte>>([&](auto cb) { pontes::pedirPontes(&contexto, cb); });
        QVERIFY(!semLista.ok);
        QCOMPARE(semLista.erro, QStringLiteral("O equipamento respondeu, mas sem as pontes."));
        eq.equipamento().registrar(zuna::sim::criarPonte());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_pontes, TestePontes)
#include "tst_pontes.moc"
