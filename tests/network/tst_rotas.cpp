// Routes: the pure checks as tables, the readers, the JSON argument of every
// change as the simulated appliance receives it, and each change read back.
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "network/Rotas.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>

namespace rotas = zuna::dominio::rotas;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarRotas();
}

using Mudanca = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;
#include "principal/MetatiposDeTeste.h"

class TesteRotas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    QStringList listar()
    {
        const auto r = esperarLeitura<QList<rotas::Rota>>([&](auto cb) { rotas::pedirRotas(&contexto, cb); });
        QStringList s;
        for (const rotas::Rota& x : r.registro)
            s << QStringLiteral("%1@%2%3").arg(x.destino, QString::number(x.fib), x.ativa ? "" : "!");
        return s;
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
        eq.equipamento().registrar(zuna::sim::criarRotas());
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparComandos();
    }

    void separarDestino_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<int>("prefixo");
        QTest::newRow("rede") << "10.0.0.0/8"
                              << "10.0.0.0" << 8;
        QTest::newRow("sem barra") << " 10.1.2.3 "
                                   << "10.1.2.3" << -1;
        QTest::newRow("33") << "10.0.0.0/33"
                            << "10.0.0.0" << -1;
        QTest::newRow("letra") << "10.0.0.0/x"
                               << "10.0.0.0" << -1;
        QTest::newRow("vazio depois") << "10.0.0.0/"
                                      << "10.0.0.0" << -1;
        QTest::newRow("0") << "0.0.0.0/0"
                           << "0.0.0.0" << 0;
        QTest::newRow("32") << "10.0.0.5/32"
                            << "10.0.0.5" << 32;
        QTest::newRow("negativo") << "10.0.0.0/-1"
                                  << "10.0.0.0" << -1;
    }
    void separarDestino()
    {
        QFETCH(QString, destino);
        QFETCH(QString, endereco);
        QFETCH(int, prefixo);
        const auto r = rotas::separarDestino(destino);
        QCOMPARE(r.endereco, endereco);
        QCOMPARE(r.prefixo, prefixo);
    }

    void cobreEndereco_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("cobre");
        QTest::newRow("default") << "default"
                                 << "qualquer.coisa" << true;
        QTest::newRow("Default") << "Default"
                                 << "10.0.0.5" << false;
        QTest::newRow("porta cortada") << "10.0.0.0/8"
                                       << " 10.2.3.4:2222 " << true;
        QTest::newRow("fora") << "10.0.0.0/8"
                              << "11.0.0.1" << false;
        QTest::newRow("endereco unico") << "10.0.0.5"
                                        << "10.0.0.5" << true;
        QTest::newRow("outro unico") << "10.0.0.5"
                                     << "10.0.0.6" << false;
        QTest::newRow("nome") << "0.0.0.0/0"
                              << "caixa.local" << false;
        QTest::newRow("prefixo 0") << "0.0.0.0/0"
                                   << "203.0.113.9" << true;
        QTest::newRow("prefixo 32 igual") << "10.0.0.5/32"
                                          << "10.0.0.5" << true;
        QTest::newRow("prefixo 32 outro") << "10.0.0.5/32"
                                          << "10.0.0.4" << false;
        QTest::newRow("vazio") << "10.0.0.0/8"
                               << "" << false;
        QTest::newRow("destino invalido") << "rede/8"
                                          << "10.0.0.1" << false;
        QTest::newRow("ipv6 conta como zero") << "::1/0"
                                              << "10.0.0.1" << true;
    }
    void cobreEndereco()
    {
        QFETCH(QString, destino);
        QFETCH(QString, endereco);
        QFETCH(bool, cobre);
        QCOMPARE(rotas::cobreEndereco(destino, endereco), cobre);
    }

    void validarDestino_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString faixa = QStringLiteral("O tamanho da faixa precisa ficar entre /0 e /32.");
        QTest::newRow("DEFAULT") << "DEFAULT"
                                 << "";
        QTest::newRow("rede com brancos") << " 10.0.0.0/8 "
                                          << "";
        QTest::newRow("endereco que nao e rede") << "10.1.2.3/8"
                                                 << "";
        QTest::newRow("33") << "10.0.0.0/33" << faixa;
        QTest::newRow("barra vazia") << "10.0.0.0/" << faixa;
        QTest::newRow("tres partes") << "10.0.0/8"
                                     << QStringLiteral(
                                            "Use \"default\" ou um destino como 10.0.0.0/8. (\"10.0.0\" não é "
                                            "um endereço IPv4 válido (use algo como 192.168.1.10).)");
        QTest::newRow("so prefixo") << "/8"
                                    << QStringLiteral("Use \"default\" ou um destino como 10.0.0.0/8. (Informe o "
                                                      "endereço.)");
        QTest::newRow("vazio") << "  "
                               << "Informe o destino.";
    }
    void validarDestino()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(rotas::validarDestino(texto), erro);
    }

    void validarGateway_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  "
                               << "";
        QTest::newRow("valido") << " 192.168.1.1 "
                                << "";
        QTest::newRow("invalido") << "192.168.1"
                                  << QStringLiteral("\"192.168.1\" não é um endereço IPv4 válido (use algo como "
                                                    "192.168.1.10).");
    }
    void validarGateway()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(rotas::validarGateway(texto), erro);
    }

    void leitor()
    {
        QList<rotas::Rota> lista;
        QVERIFY(rotas::lerRotas(QJsonDocument::fromJson(R"({"rotas": [
            {"destino": "default", "gateway": "1.1.1.1", "netif": "em0", "fib": 1, "mtu": 1400, "ativa": true,
             "sistema": false, "tunel": true, "persistente": true, "weight": 2, "expire": 30},
            {"gateway": "x"}, {"destino": 5}, "x",
            {"destino": "10.0.0.0/8", "mtu": "1400", "ativa": 1, "fib": 1.5, "gateway": 3},
            {"destino": "10.1.0.0/16", "fib": "2"}
        ]})")
                                    .object(),
                                lista));
        QCOMPARE(lista.size(), 3);
        QCOMPARE(lista.at(0).fib, 1);
        QVERIFY(lista.at(0).tunel && lista.at(0).persistente && lista.at(0).ativa);
        QCOMPARE(lista.at(0).weight, 2);
        QCOMPARE(lista.at(1).mtu, 1400); // stored as text: an edit keeps it (it went out as "no MTU" before)
        // ...and goes back as the number it is.
        QCOMPARE(rotas::paraJson(lista.at(1)).value(QStringLiteral("mtu")), QJsonValue(1400));
        QVERIFY(lista.at(1).ativa); // 1 says yes
        QCOMPARE(lista.at(1).fib, 0);
        QVERIFY(lista.at(1).gateway.isEmpty());
        QCOMPARE(lista.at(2).fib, 2); // a table written as text is that table
        QList<rotas::Rota> nada;
        QVERIFY(!rotas::lerRotas(QJsonDocument::fromJson(R"({"rotas": "x"})").object(), nada));
        // Routes keyed by anything are those routes.
        QVERIFY(rotas::lerRotas(QJsonDocument::fromJson(R"({"rotas": {"r1": {"destino": "default"}}})").object(), nada));
        QCOMPARE(nada.size(), 1);
    }

    void placasEFibs_data()
    {
        QTest::addColumn<QJsonValue>("fibCount");
        QTest::addColumn<int>("fibs");
        QTest::newRow("0") << QJsonValue(0) << 1;
        QTest::newRow("-3") << QJsonValue(-3) << 1;
        QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << 1;
        QTest::newRow("4") << QJsonValue(4) << 4;
        QTest::newRow("texto") << QJsonValue("4") << 1;
    }
    void placasEFibs()
    {
        QFETCH(QJsonValue, fibCount);
        QFETCH(int, fibs);
        QJsonObject dados{{"interfaces", QJsonArray{"em0", 3, "em1"}}};
        if (!fibCount.isUndefined())
            dados.insert(QStringLiteral("fib_count"), fibCount);
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/rotas"), QStringList{"interfaces"});
        fixa->definirEstado({{QStringLiteral("interfaces"), QJsonObject{{"ok", true}, {"dados", dados}}}});
        eq.equipamento().registrar(std::move(fixa));
        const auto r = esperarLeitura<rotas::PlacasEFibs>([&](auto cb) { rotas::pedirPlacasEFibs(&contexto, cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.registro.fibs, fibs);
        QCOMPARE(r.registro.placas, (QStringList{"em0", "em1"}));
    }

    void placasEFibsDoEquipamento()
    {
        const auto r = esperarLeitura<rotas::PlacasEFibs>([&](auto cb) { rotas::pedirPlacasEFibs(&contexto, cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.registro.fibs, 2);
        QVERIFY(r.registro.placas.contains(QStringLiteral("em1")));
        QVERIFY(!r.registro.placas.contains(QStringLiteral("vlan30")));
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/rotas' 'interfaces'"});
    }

    void argumentos_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("linha");
        const QString p = QStringLiteral("'/opt/zuna/bin/rotas' ");
        QTest::newRow("so destino e fib") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("10.9.0.0/16");
            rotas::adicionar(c, r, cb);
        }) << p + R"('adicionar' '{"destino":"10.9.0.0/16","fib":0}')";
        QTest::newRow("com gateway placa e mtu") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("10.9.0.0/16");
            r.gateway = QStringLiteral("192.168.1.1");
            r.netif = QStringLiteral("em1");
            r.mtu = 1400;
            r.fib = 1;
            r.flags = QStringLiteral("UGS");
            r.ativa = true;
            rotas::adicionar(c, r, cb);
        }) << p + R"('adicionar' '{"destino":"10.9.0.0/16","fib":1,"gateway":"192.168.1.1","interface":"em1","mtu":1400}')";
        QTest::newRow("editar") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("172.20.0.0/16");
            r.gateway = QStringLiteral("  ");
            r.tipo = QStringLiteral("estatica");
            r.weight = 3;
            r.expire = 0;
            rotas::editar(c, r, cb);
        }) << p + R"('editar' '{"destino":"172.20.0.0/16","fib":0,"gateway":"  ","tipo":"estatica","weight":3}')";
        QTest::newRow("remover tabela 0")
            << Mudanca([](auto c, auto cb) { rotas::remover(c, QStringLiteral("default"), 0, cb); })
            << p + R"('remover' '{"destino":"default","fib":0}')";
        QTest::newRow("reaplicar") << Mudanca([](auto c, auto cb) { rotas::reaplicar(c, cb); }) << p + "'reaplicar'";
        QTest::newRow("limpar") << Mudanca([](auto c, auto cb) { rotas::limparInativas(c, cb); })
                                << p + "'limpar-inativas'";
    }
    void argumentos()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, linha);
        esperarAlteracao([&](auto cb) { mudanca(&contexto, cb); });
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    void mudancasLidasDeVolta()
    {
        const QStringList inicio = listar();
        QCOMPARE(inicio,
                 (QStringList{"default@0", "10.50.0.0/16@1", "127.0.0.0/8@0", "172.20.0.0/16@0!", "10.60.0.0/16@2!",
                              "192.168.10.0/24@0", "127.0.0.1@0"}));
        rotas::Rota r;
        r.destino = QStringLiteral("10.9.0.0/16");
        r.netif = QStringLiteral("em2");
        auto a = esperarAlteracao([&](auto cb) { rotas::adicionar(&contexto, r, cb); });
        QVERIFY(a.ok);
        QCOMPARE(a.mensagem, QStringLiteral("Rota para 10.9.0.0/16 adicionada."));
        QVERIFY(listar().contains(QStringLiteral("10.9.0.0/16@0")));
        // An edit that changes the table names a route of the new table: refused.
        r.fib = 1;
        a = esperarAlteracao([&](auto cb) { rotas::editar(&contexto, r, cb); });
        QVERIFY(!a.ok);
        QCOMPARE(a.erro, QStringLiteral("Não há rota para 10.9.0.0/16 nessa tabela."));
        a = esperarAlteracao([&](auto cb) { rotas::remover(&contexto, QStringLiteral("10.9.0.0/16"), 0, cb); });
        QVERIFY(a.ok);
        QVERIFY(!listar().join(QLatin1Char(' ')).contains(QLatin1String("10.9.0.0")));

        // em3 comes back: reaplicar makes its route active; limpar deletes the one whose card is gone.
        QJsonObject m = eq.estado(QStringLiteral("interface"));
        QJsonArray placas = m.value(QLatin1String("placas")).toArray();
        for (int i = 0; i < placas.size(); ++i) {
            QJsonObject p = placas.at(i).toObject();
            if (p.value(QLatin1String("nome")).toString() == QLatin1String("em3")) {
                p.insert(QLatin1String("ativa"), true);
                placas.replace(i, p);
            }
        }
        m.insert(QLatin1String("placas"), placas);
        eq.definirEstado(QStringLiteral("interface"), m);
        QVERIFY(esperarAlteracao([&](auto cb) { rotas::reaplicar(&contexto, cb); }).ok);
        QVERIFY(listar().contains(QStringLiteral("172.20.0.0/16@0")));
        QVERIFY(esperarAlteracao([&](auto cb) { rotas::limparInativas(&contexto, cb); }).ok);
        QVERIFY(!listar().join(QLatin1Char(' ')).contains(QLatin1String("10.60.0.0")));
    }

    // The check after an answer that never came: the route the appliance
    // lists, written its way, against the route an add or an edit sent.
    void rotaNaListaComoEnviada_data()
    {
        QTest::addColumn<QString>("listada");
        QTest::addColumn<QString>("enviada");
        QTest::addColumn<bool>("nova");
        QTest::addColumn<bool>("achada");
        const auto rota = [](QString destino, QString gateway = {}, QString placa = {}, int mtu = 0) {
            return QString::fromUtf8(QJsonDocument(QJsonObject{{"destino", destino}, {"gateway", gateway},
                                                               {"netif", placa}, {"mtu", mtu}, {"fib", 0}})
                                         .toJson(QJsonDocument::Compact));
        };
        // Destinations.
        QTest::newRow("/32 listado sem o prefixo") << rota("10.123.5.7") << rota("10.123.5.7/32") << true << true;
        QTest::newRow("sem prefixo listado com /32") << rota("10.123.5.7/32") << rota("10.123.5.7") << true << true;
        QTest::newRow("máscara com pontos") << rota("10.0.0.0/255.0.0.0") << rota("10.0.0.0/8") << true << true;
        QTest::newRow("zeros à esquerda") << rota("010.000.000.000/8") << rota("10.0.0.0/8") << true << true;
        QTest::newRow("default e 0.0.0.0/0") << rota("0.0.0.0/0") << rota("default") << true << true;
        QTest::newRow("outro prefixo") << rota("10.0.0.0/16") << rota("10.0.0.0/8") << true << false;
        QTest::newRow("host não é a rede") << rota("10.123.5.0/24") << rota("10.123.5.7") << true << false;
        // Gateways and cleared fields.
        QTest::newRow("gateway escrito de outro jeito")
            << rota("192.0.2.0/24", "10.0.0.001") << rota("192.0.2.0/24", "10.0.0.1") << true << true;
        QTest::newRow("outro gateway") << rota("192.0.2.0/24", "10.0.0.2") << rota("192.0.2.0/24", "10.0.0.1")
                                       << true << false;
        QTest::newRow("nova sem placa: a do equipamento")
            << rota("192.0.2.0/24", "10.0.0.1", "em0") << rota("192.0.2.0/24", "10.0.0.1") << true << true;
        QTest::newRow("edição que limpa o MTU, ainda 1400")
            << rota("172.20.0.0/16", "", "", 1400) << rota("172.20.0.0/16") << false << false;
        QTest::newRow("edição que limpa o MTU, limpo")
            << rota("172.20.0.0/16") << rota("172.20.0.0/16", "", "", 0) << false << true;
        QTest::newRow("edição que limpa o gateway, ainda lá")
            << rota("172.20.0.0/16", "10.0.0.1", "em0") << rota("172.20.0.0/16", "", "em0") << false << false;
        QTest::newRow("edição que limpa a placa, ainda lá")
            << rota("172.20.0.0/16", "10.0.0.1", "em0") << rota("172.20.0.0/16", "10.0.0.1") << false << false;
        QTest::newRow("MTU como texto")
            << QStringLiteral(R"({"destino":"172.20.0.0/16","mtu":"1400","fib":0})")
            << rota("172.20.0.0/16", "", "", 1400) << false << true;
    }
    void rotaNaListaComoEnviada()
    {
        QFETCH(QString, listada);
        QFETCH(QString, enviada);
        QFETCH(bool, nova);
        QFETCH(bool, achada);
        QList<rotas::Rota> lista;
        QVERIFY(rotas::lerRotas(QJsonObject{{"rotas", QJsonArray{QJsonDocument::fromJson(listada.toUtf8()).object()}}},
                                lista));
        QList<rotas::Rota> enviadas;
        QVERIFY(rotas::lerRotas(QJsonObject{{"rotas", QJsonArray{QJsonDocument::fromJson(enviada.toUtf8()).object()}}},
                                enviadas));
        QCOMPARE(rotas::rotaNaLista(lista, enviadas.first(), nova), achada);
    }

    void recusas_data()
    {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("erro");
        QTest::newRow("duplicada") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("default");
            rotas::adicionar(c, r, cb);
        }) << "Já existe uma rota para default na tabela 0.";
        QTest::newRow("placa desconhecida") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("10.9.0.0/16");
            r.netif = QStringLiteral("em9");
            rotas::adicionar(c, r, cb);
        }) << "Placa em9 não encontrada.";
        QTest::newRow("tabela fora") << Mudanca([](auto c, auto cb) {
            rotas::Rota r;
            r.destino = QStringLiteral("10.9.0.0/16");
            r.fib = 2;
            rotas::adicionar(c, r, cb);
        }) << "A tabela 2 não existe (há 2).";
        QTest::newRow("rota desconhecida")
            << Mudanca([](auto c, auto cb) { rotas::remover(c, QStringLiteral("10.9.0.0/16"), 0, cb); })
            << "Não há rota para 10.9.0.0/16 nessa tabela.";
        QTest::newRow("rota do sistema") << Mudanca([](auto c, auto cb) {
            rotas::remover(c, QStringLiteral("127.0.0.1"), 0, cb);
        }) << "Não há rota para 127.0.0.1 nessa tabela.";
    }
    void recusas()
    {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, erro);
        const QStringList antes = listar();
        const auto r = esperarAlteracao([&](auto cb) { mudanca(&contexto, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QCOMPARE(listar(), antes);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_rotas, TesteRotas)
#include "tst_rotas.moc"
