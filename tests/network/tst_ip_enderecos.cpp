// The addresses of a card: the reader as one table, the exact words of every
// change as the simulated appliance receives them, the own-connection test,
// and each change read back from the appliance.
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "network/Enderecos.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>
#include <QJsonDocument>
#include "principal/RegistroDeTestes.h"

namespace ip = zuna::dominio::ip;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarFerramentaIp();
}

using Chamada = std::function<void(const QObject*, ip::Enderecos*, zuna::dominio::AoAlterar)>;
Q_DECLARE_METATYPE(Chamada)

class TesteEnderecos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    Leitura<ip::Enderecos> ler(const QString& placa)
    {
        return esperarLeitura<ip::Enderecos>([&](auto cb) { ip::pedirEnderecos(&contexto, placa, cb); });
    }
    QStringList ips(const QString& placa)
    {
        QStringList r;
        for (const ip::Endereco& e : ler(placa).registro.enderecos)
            r << QStringLiteral("%1/%2%3").arg(e.ip, QString::number(e.cidr), e.primario ? QStringLiteral("*") : QString());
        return r;
    }
    void comResgateEm(const QString& placa)
    {
        QJsonObject m = eq.estado(QStringLiteral("interface"));
        QJsonObject p = zuna::sim::rede::placa(m, placa);
        QJsonArray lista = p.value(QLatin1String("enderecos")).toArray();
        lista.append(QJsonObject{{"ip", "10.254.254.254"}, {"mascara", "255.255.255.252"}, {"primario", false},
                                 {"resgate", true}});
        p.insert(QLatin1String("enderecos"), lista);
        zuna::sim::rede::gravarPlaca(m, p);
        eq.definirEstado(QStringLiteral("interface"), m);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(QStringLiteral("interface"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void leitor_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("esperado");   // interface|dhcp|dns,rota,manter|ip/mascara/cidr/primario;...
        QTest::newRow("lista vazia") << QByteArray(R"({"enderecos": []})") << true << "|0|1,1,0|";
        QTest::newRow("sem a lista") << QByteArray(R"({"interface": "em0", "dhcp": true})") << false << "|0|1,1,0|";
        QTest::newRow("lista texto") << QByteArray(R"({"enderecos": "x"})") << false << "|0|1,1,0|";
        QTest::newRow("lista de objetos por endereço")
            << QByteArray(R"({"enderecos": {"10.0.0.9": {"mascara": "255.0.0.0"}}})") << true
            << "|0|1,1,0|10.0.0.9/255.0.0.0/0/0";
        QTest::newRow("opcoes 0 e 1") << QByteArray(R"({"enderecos": [], "dhcp_opcoes": {"dns": 0, "manter": 1}})")
                                      << true << "|0|0,1,1|";
        QTest::newRow("opcoes em palavras") << QByteArray(R"({"enderecos": [], "dhcp_opcoes": {"dns": false, "rota": "não", "manter": "sim"}})")
                                            << true << "|0|0,0,1|";
        QTest::newRow("opcoes nao objeto") << QByteArray(R"({"enderecos": [], "dhcp_opcoes": [1]})") << true
                                           << "|0|1,1,0|";
        QTest::newRow("dhcp 1 e verdade") << QByteArray(R"({"enderecos": [], "dhcp": 1, "interface": "em1"})")
                                          << true << "em1|1|1,1,0|";
        QTest::newRow("dhcp que nao diz") << QByteArray(R"({"enderecos": [], "dhcp": "talvez"})") << false
                                          << "|0|1,1,0|";
        QTest::newRow("enderecos") << QByteArray(R"({"interface": "em1", "dhcp": true, "enderecos": [
                {"ip": "10.0.0.1", "mascara": "255.255.255.0", "cidr": 24, "primario": true},
                {"mascara": "255.0.0.0"}, {"ip": ""}, {"ip": 5}, 7,
                {"ip": "10.0.0.2", "mascara": 24, "cidr": "24", "primario": 1}]})")
                                   << true << "em1|1|1,1,0|10.0.0.1/255.255.255.0/24/1;10.0.0.2//0/1";
    }
    void leitor()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, esperado);
        const ip::Enderecos e = ip::lerEnderecos(QJsonDocument::fromJson(dados).object());
        QStringList enderecos;
        for (const ip::Endereco& x : e.enderecos)
            enderecos << QStringLiteral("%1/%2/%3/%4").arg(x.ip, x.mascara, QString::number(x.cidr),
                                                           QString::number(x.primario));
        const QString texto = QStringLiteral("%1|%2|%3,%4,%5|%6")
                                  .arg(e.interface, QString::number(e.dhcp), QString::number(e.opcoesDhcp.dns),
                                       QString::number(e.opcoesDhcp.rota), QString::number(e.opcoesDhcp.manter),
                                       enderecos.join(QLatin1Char(';')));
        QCOMPARE(e.valido, valido);
        QCOMPARE(texto, esperado);
    }

    void opcoesPadrao()
    {
        const ip::OpcoesDhcp o;
        QVERIFY(o.dns && o.rota && !o.manter);
    }

    void linhas_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("linha");
        const auto linha = [](const char* resto) {
            return QStringLiteral("'/opt/zuna/bin/ip' ") + QString::fromUtf8(resto);
        };
        QTest::newRow("adicionar /24") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("/24"), cb);
        }) << linha("'adicionar' 'em2' '10.5.0.1' '255.255.255.0'");
        QTest::newRow("adicionar 24") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("24"), cb);
        }) << linha("'adicionar' 'em2' '10.5.0.1' '255.255.255.0'");
        QTest::newRow("adicionar pontuada") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("255.255.255.0"), cb);
        }) << linha("'adicionar' 'em2' '10.5.0.1' '255.255.255.0'");
        QTest::newRow("adicionar mascara ilegivel") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("255.0.255.0"), cb);
        }) << linha("'adicionar' 'em2' '10.5.0.1' ''");
        QTest::newRow("palavras como dadas") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral(" em2 "), QStringLiteral("010.5.0.1"), QStringLiteral(" /16 "), cb);
        }) << linha("'adicionar' ' em2 ' '010.5.0.1' '255.255.0.0'");
        QTest::newRow("editar") << Chamada([](auto c, auto, auto cb) {
            ip::editar(c, QStringLiteral("em1"), QStringLiteral("192.168.10.2"), QStringLiteral("192.168.10.3"),
                       QStringLiteral("/24"), cb);
        }) << linha("'editar' 'em1' '192.168.10.2' '192.168.10.3' '255.255.255.0'");
        QTest::newRow("remover") << Chamada([](auto c, auto, auto cb) {
            ip::remover(c, QStringLiteral("em1"), QStringLiteral("10.20.0.1"), cb);
        }) << linha("'remover' 'em1' '10.20.0.1'");
        QTest::newRow("definir") << Chamada([](auto c, auto, auto cb) {
            ip::definir(c, QStringLiteral("em1"), QStringLiteral("192.168.50.1"), QStringLiteral("/30"), cb);
        }) << linha("'definir' 'em1' '192.168.50.1' '255.255.255.252'");
        QTest::newRow("dhcp padrao") << Chamada([](auto c, auto, auto cb) {
            ip::usarDhcp(c, QStringLiteral("em2"), ip::OpcoesDhcp{}, cb);
        }) << linha("'dhcp' 'em2' '1' '1' '0'");
        QTest::newRow("dhcp manter sem dns") << Chamada([](auto c, auto, auto cb) {
            ip::usarDhcp(c, QStringLiteral("em2"), ip::OpcoesDhcp{false, true, true}, cb);
        }) << linha("'dhcp' 'em2' '0' '1' '1'");
        QTest::newRow("enderecos de placa vazia") << Chamada([](auto c, auto, auto cb) {
            ip::pedirEnderecos(c, QString(), [cb](bool ok, const ip::Enderecos&, const QString& e) { cb(ok, {}, e); });
        }) << linha("'enderecos' ''");
    }
    void linhas()
    {
        QFETCH(Chamada, chamada);
        QFETCH(QString, linha);
        esperarAlteracao([&](auto cb) { chamada(&contexto, nullptr, cb); });
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    void cadaMudancaAparece()
    {
        QCOMPARE(ips(QStringLiteral("em2")), QStringList());
        auto r = esperarAlteracao([&](auto cb) {
            ip::adicionar(&contexto, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("/24"), cb);
        });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Endereço 10.5.0.1 acrescentado em em2."));
        QCOMPARE(ips(QStringLiteral("em2")), QStringList{"10.5.0.1/24*"});

        r = esperarAlteracao([&](auto cb) {
            ip::adicionar(&contexto, QStringLiteral("em2"), QStringLiteral("10.6.0.1"), QStringLiteral("16"), cb);
        });
        QCOMPARE(ips(QStringLiteral("em2")), (QStringList{"10.5.0.1/24*", "10.6.0.1/16"}));

        r = esperarAlteracao([&](auto cb) {
            ip::editar(&contexto, QStringLiteral("em2"), QStringLiteral("10.6.0.1"), QStringLiteral("10.7.0.1"),
                       QStringLiteral("/8"), cb);
        });
        QVERIFY(r.ok);
        QCOMPARE(ips(QStringLiteral("em2")), (QStringList{"10.5.0.1/24*", "10.7.0.1/8"}));

        r = esperarAlteracao([&](auto cb) {
            ip::remover(&contexto, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), cb);
        });
        QVERIFY(r.ok);
        QCOMPARE(ips(QStringLiteral("em2")), QStringList{"10.7.0.1/8*"});

        // The card list sees the same model.
        QJsonObject em2 = zuna::sim::rede::placaListada(
            zuna::sim::rede::placa(eq.estado(QStringLiteral("interface")), QStringLiteral("em2")));
        QCOMPARE(em2.value(QLatin1String("ip_cidr")).toString(), QStringLiteral("10.7.0.1/8"));
    }

    void definirERemoveOResgate()
    {
        comResgateEm(QStringLiteral("em1"));
        QCOMPARE(ips(QStringLiteral("em1")).size(), 4);
        const auto r = esperarAlteracao([&](auto cb) {
            ip::definir(&contexto, QStringLiteral("em1"), QStringLiteral("192.168.50.1"), QStringLiteral("/24"), cb);
        });
        QVERIFY(r.ok);
        QCOMPARE(ips(QStringLiteral("em1")), QStringList{"192.168.50.1/24*"});
    }

    void dhcp_data()
    {
        QTest::addColumn<bool>("manter");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("sem manter") << false << QStringList{"10.99.0.10/24*"};
        QTest::newRow("mantendo") << true
                                  << QStringList{"192.168.10.1/24*", "192.168.10.2/24", "10.20.0.1/16",
                                                 "10.254.254.254/30", "10.99.0.10/24"};
    }
    void dhcp()
    {
        QFETCH(bool, manter);
        QFETCH(QStringList, esperado);
        comResgateEm(QStringLiteral("em1"));
        const auto r = esperarAlteracao([&](auto cb) {
            ip::usarDhcp(&contexto, QStringLiteral("em1"), ip::OpcoesDhcp{false, true, manter}, cb);
        });
        QVERIFY(r.ok);
        const auto lidos = ler(QStringLiteral("em1"));
        QVERIFY(lidos.registro.dhcp);
        QVERIFY(!lidos.registro.opcoesDhcp.dns);
        QVERIFY(lidos.registro.opcoesDhcp.rota);
        QCOMPARE(lidos.registro.opcoesDhcp.manter, manter);
        QCOMPARE(ips(QStringLiteral("em1")), esperado);
    }

    void recusas_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("erro");
        QTest::newRow("placa desconhecida") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em9"), QStringLiteral("10.5.0.1"), QStringLiteral("/24"), cb);
        }) << "Placa em9 não encontrada.";
        QTest::newRow("endereco ja existe") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("192.168.10.2"), QStringLiteral("/24"), cb);
        }) << "O endereço 192.168.10.2 já está na placa em1.";
        QTest::newRow("mascara inutilizavel") << Chamada([](auto c, auto, auto cb) {
            ip::adicionar(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("255.0.255.0"), cb);
        }) << "Informe a máscara.";
        QTest::newRow("remover o que nao ha") << Chamada([](auto c, auto, auto cb) {
            ip::remover(c, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), cb);
        }) << "O endereço 10.5.0.1 não está na placa em2.";
        QTest::newRow("enderecos de placa desconhecida") << Chamada([](auto c, auto, auto cb) {
            ip::pedirEnderecos(c, QStringLiteral("em9"),
                               [cb](bool ok, const ip::Enderecos& e, const QString& erro) {
                                   QVERIFY(!e.valido);
                                   cb(ok, {}, erro);
                               });
        }) << "Placa em9 não encontrada.";
    }
    void recusas()
    {
        QFETCH(Chamada, chamada);
        QFETCH(QString, erro);
        const auto antes = eq.estado(QStringLiteral("interface"));
        const auto r = esperarAlteracao([&](auto cb) { chamada(&contexto, nullptr, cb); });
        QVERIFY(!r.ok);
        QVERIFY(r.mensagem.isEmpty());
        QCOMPARE(r.erro, erro);
        QCOMPARE(eq.estado(QStringLiteral("interface")), antes);
    }

    void somenteLeituraRecusada()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const auto r = esperarAlteracao([&](auto cb) {
            ip::adicionar(&contexto, QStringLiteral("em2"), QStringLiteral("10.5.0.1"), QStringLiteral("/24"), cb);
        });
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(ler(QStringLiteral("em2")).ok);   // reads work as usual
        QCOMPARE(ips(QStringLiteral("em2")), QStringList());
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void mensagem_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("sem mensagem") << QJsonObject{} << "Endereço removido.";
        QTest::newRow("texto") << QJsonObject{{"mensagem", "Feito."}} << "Feito.";
        QTest::newRow("vazia") << QJsonObject{{"mensagem", ""}} << "";
    }
    void mensagem()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(QString, esperada);
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/ip"), QStringList{"remover"});
        fixa->definirEstado({{QStringLiteral("remover"), QJsonObject{{"ok", true}, {"dados", dados}}}});
        eq.equipamento().registrar(std::move(fixa));
        const auto r = esperarAlteracao(
            [&](auto cb) { ip::remover(&contexto, QStringLiteral("em1"), QStringLiteral("10.20.0.1"), cb); });
        eq.equipamento().registrar(zuna::sim::criarFerramentaIp());
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, esperada);
    }

    // What a card's addresses, read after a change whose answer never
    // came, show of it: the address in any spelling, the mask as the
    // appliance wrote it (dotted, or only the prefix length) or as typed.
    void conferenciaDaPlaca_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("mudanca"); // acrescentar|editar|definir|dhcp
        QTest::addColumn<bool>("feita");
        const QByteArray duas = R"({"interface": "em0", "enderecos": [
            {"ip": "10.0.0.5", "mascara": "255.255.255.0", "cidr": 24},
            {"ip": "10.0.0.9", "mascara": 24, "cidr": 24}]})";
        const QByteArray uma = R"({"interface": "em0", "enderecos": [{"ip": "10.0.0.9", "cidr": 24}]})";
        QTest::newRow("acrescentado, máscara só no prefixo") << duas << "acrescentar" << true;
        QTest::newRow("acrescentado com outra máscara") << QByteArray(R"({"enderecos": [
            {"ip": "10.0.0.9", "mascara": "255.255.0.0", "cidr": 16}]})")
                                                        << "acrescentar" << false;
        QTest::newRow("não acrescentado")
            << QByteArray(R"({"enderecos": [{"ip": "10.0.0.5", "cidr": 24}]})") << "acrescentar" << false;
        QTest::newRow("editado, o antigo ainda lá") << duas << "editar" << false;
        QTest::newRow("editado") << uma << "editar" << true;
        QTest::newRow("definido com outro ainda lá") << duas << "definir" << false;
        QTest::newRow("definido") << uma << "definir" << true;
        QTest::newRow("dhcp com as escolhas")
            << QByteArray(R"({"enderecos": [], "dhcp": true, "dhcp_opcoes": {"dns": 1, "rota": 0, "manter": 1}})")
            << "dhcp" << true;
        QTest::newRow("dhcp com outras escolhas")
            << QByteArray(R"({"enderecos": [], "dhcp": true, "dhcp_opcoes": {"dns": 1, "rota": 1, "manter": 1}})")
            << "dhcp" << false;
        QTest::newRow("sem dhcp") << QByteArray(R"({"enderecos": [], "dhcp": false})") << "dhcp" << false;
    }
    void conferenciaDaPlaca()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, mudanca);
        QFETCH(bool, feita);
        const ip::Enderecos lidos = ip::lerEnderecos(QJsonDocument::fromJson(dados).object());
        // What was typed: "010.0.0.9" is 10.0.0.9; "/24" is 255.255.255.0.
        const QString digitado = QStringLiteral("010.0.0.9");
        const QString mascara = QStringLiteral("/24");
        bool achada = false;
        if (mudanca == QLatin1String("acrescentar"))
            achada = ip::temEndereco(lidos, digitado, mascara);
        else if (mudanca == QLatin1String("editar"))
            achada = ip::editadoNaPlaca(lidos, QStringLiteral("10.0.0.5"), digitado, mascara);
        else if (mudanca == QLatin1String("definir"))
            achada = ip::soComEndereco(lidos, digitado, mascara);
        else
            achada = ip::dhcpComo(lidos, ip::OpcoesDhcp{true, false, true});
        QCOMPARE(achada, feita);
    }

    void temEnderecoDaConexao_data()
    {
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("com porta") << "10.0.0.5:2222" << true << true;
        QTest::newRow("forma canonica") << "010.0.0.5" << true << true;
        QTest::newRow("brancos") << "  10.0.0.5 " << true << true;
        QTest::newRow("secundario") << "192.168.0.9" << true << true;
        QTest::newRow("outro") << "10.0.0.6" << true << false;
        QTest::newRow("registro invalido") << "10.0.0.5" << false << false;
        QTest::newRow("vazio") << "  " << true << false;
        QTest::newRow("nome igual") << "caixa" << true << true;
    }
    void temEnderecoDaConexao()
    {
        QFETCH(QString, equipamento);
        QFETCH(bool, valido);
        QFETCH(bool, esperado);
        ip::Enderecos e;
        e.valido = valido;
        e.enderecos = {{QStringLiteral("10.0.0.5"), QStringLiteral("255.255.255.0"), 24, true},
                       {QStringLiteral("192.168.0.9"), QStringLiteral("255.255.255.0"), 24, false},
                       {QStringLiteral("caixa"), QString(), 0, false}};
        QCOMPARE(ip::temEnderecoDaConexao(e, equipamento), esperado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ip_enderecos, TesteEnderecos)
#include "tst_ip_enderecos.moc"
