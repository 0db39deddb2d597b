// The DHCP module against the simulated appliance: how each reply is read
// (by JSON type, lease times and flags also from their text; a table of small
// fixtures seeded into the tool), the exact command lines of the changes, and what each callback receives.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "dhcp_dns/Dhcp.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace dhcp = zuna::dominio::dhcp;

namespace {

const QString kTool = QStringLiteral("DHCP_Server");

QJsonObject json(const QString& texto)
{
    QJsonParseError erro{};
    const QJsonObject o = QJsonDocument::fromJson(texto.toUtf8(), &erro).object();
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON inválido: %s", qPrintable(texto));
    return o;
}

QString linha(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/DHCP_Server' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

// The whole record in one line, so a table row can state it.
QString descrever(const dhcp::Config& c)
{
    QStringList partes;
    partes << QStringLiteral("%1 %2 %3 %4 %5")
                  .arg(c.global.enabled ? "on" : "off", c.global.authoritative ? "auth" : "noauth")
                  .arg(c.global.default_lease_time)
                  .arg(c.global.max_lease_time)
                  .arg(c.global.log_facility);
    for (const dhcp::Faixa& f : c.subnets)
        partes << QStringLiteral("[%1 %2 %3 %4 %5 %6]")
                      .arg(f.id)
                      .arg(f.interface.isEmpty() ? QStringLiteral("-") : f.interface,
                           f.network.isEmpty() ? QStringLiteral("-") : f.network)
                      .arg(f.lease_time)
                      .arg(f.enabled ? "on" : "off", f.comment);
    return partes.join(QLatin1Char(' '));
}

QString descrever(const QList<dhcp::Reserva>& lista)
{
    QStringList partes;
    for (const dhcp::Reserva& r : lista)
        partes
            << QStringLiteral("[%1 %2 %3 %4]").arg(QString::number(r.id), r.hostname, r.ip, r.enabled ? "on" : "off");
    return partes.join(QLatin1Char(' '));
}

} // namespace

class TesteDhcpPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void semear(const QString& texto) { eq.definirEstado(kTool, json(texto)); }

    // The verb answers ok with exactly `dados` (the tool's "respostas_fixas").
    void fixar(const QString& verbo, const QString& dados)
    {
        eq.ferramenta(kTool)->alterarEstado([&](QJsonObject& estado) {
            QJsonObject fixas = estado.value(QLatin1String("respostas_fixas")).toObject();
            fixas.insert(verbo, json(dados));
            estado.insert(QStringLiteral("respostas_fixas"), fixas);
        });
    }

    static void esperar() { QTRY_COMPARE_WITH_TIMEOUT(zuna::Sessao::instancia()->pedidosPendentes(), 0, 10000); }

    struct Alteracao {
        bool chamado = false;
        bool ok = false;
        QString mensagem;
        QString erro;
    };

    zuna::dominio::AoAlterar guardar(Alteracao& a)
    {
        return [&a](bool ok, const QString& m, const QString& e) { a = Alteracao{true, ok, m, e}; };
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
        eq.ferramenta(kTool)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void lerConfig_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("esperado");
        const QString padrao = QStringLiteral("off auth 86400 172800 local7");
        QTest::newRow("vazio: os padrões") << "{}" << padrao;
        QTest::newRow("tudo certo")
            << R"({"global":{"enabled":true,"authoritative":false,"default_lease_time":600,"max_lease_time":7200,
                  "log_facility":"local3"},
                  "subnets":[{"id":4,"interface":"em0","network":"10.0.0.0","lease_time":60,"enabled":false,
                  "comment":"c"}]})"
            << "on noauth 600 7200 local3 [4 em0 10.0.0.0 60 off c]";
        // A time stored as text is shown (and goes back as that text unless edited).
        QTest::newRow("tempo como texto") << R"({"global":{"default_lease_time":"3600"}})"
                                          << "off auth 3600 172800 local7";
        QTest::newRow("tempo fracionário") << R"({"global":{"default_lease_time":3600.5}})" << padrao;
        QTest::newRow("tempo inteiro") << R"({"global":{"default_lease_time":3600}})"
                                       << "off auth 3600 172800 local7";
        QTest::newRow("tempo além de 32 bits") << R"({"global":{"max_lease_time":4294967296}})" << padrao;
        QTest::newRow("destino vazio") << R"({"global":{"log_facility":""}})" << padrao;
        QTest::newRow("destino numérico") << R"({"global":{"log_facility":7}})" << padrao;
        QTest::newRow("destino com brancos fica como veio") << R"({"global":{"log_facility":" local1 "}})"
                                                            << "off auth 86400 172800  local1 ";
        // The usual words and 1/0 for a flag say what they say.
        QTest::newRow("enabled como texto") << R"({"global":{"enabled":"true","authoritative":0}})"
                                            << "on noauth 86400 172800 local7";
        // A range whose flag says neither on nor off is counted, never shown on.
        QTest::newRow("faixa com flag que não diz nada é contada")
            << R"({"subnets":[{"id":1,"interface":"em1","enabled":"talvez"},{"id":2,"interface":"em2"}]})"
            << padrao + " [2 em2 - 0 on ] (1 ilegíveis)";
        QTest::newRow("faixa sem enabled está ligada; enabled \"false\" desligada")
            << R"({"subnets":[{"id":1,"interface":"em1"},{"id":2,"interface":"em2","enabled":"false"}]})"
            << padrao + " [1 em1 - 0 on ] [2 em2 - 0 off ]";
        QTest::newRow("placa numérica ainda é listada")
            << R"({"subnets":[{"id":1,"interface":5,"network":"10.0.0.0"}]})" << padrao + " [1 - 10.0.0.0 0 on ]";
        // An element that is no object is no range: counted, not shown as one of defaults.
        QTest::newRow("elemento que não é objeto")
            << R"({"subnets":[7,{"id":2,"interface":"em2"},null]})" << padrao + " [2 em2 - 0 on ] (2 ilegíveis)";
        QTest::newRow("subnets dentro de global não vale")
            << R"({"global":{"enabled":true,"subnets":[{"id":1,"interface":"em1"}]}})"
            << "on auth 86400 172800 local7";
        QTest::newRow("id fracionário") << R"({"subnets":[{"id":1.5,"interface":"em1","lease_time":"60"}]})"
                                        << padrao + " [0 em1 - 60 on ]";
    }

    void lerConfig()
    {
        QFETCH(QString, estado);
        QFETCH(QString, esperado);
        semear(estado);
        bool chamado = false;
        bool ok = false;
        QString lido;
        dhcp::pedirConfig(this, [&](bool o, const dhcp::Config& c, const QString& erro) {
            chamado = true;
            ok = o;
            lido = descrever(c);
            if (c.subnets.ilegiveis > 0)
                lido += QStringLiteral(" (%1 ilegíveis)").arg(c.subnets.ilegiveis);
            QVERIFY(erro.isEmpty());
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QVERIFY(ok);
        QCOMPARE(lido, esperado);
        QCOMPARE(eq.linhas(), QStringList{linha(QStringLiteral("config-ler"))});
    }

    // A general flag that says neither on nor off is no answer: the read
    // fails instead of showing the server off.
    void lerConfigComFlagQueNaoDizNada()
    {
        semear(QStringLiteral(R"({"global":{"enabled":"talvez","authoritative":"x"}})"));
        bool chamado = false;
        bool ok = true;
        QString erro;
        dhcp::pedirConfig(this, [&](bool o, const dhcp::Config&, const QString& e) {
            chamado = true;
            ok = o;
            erro = e;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("O equipamento respondeu sem a configuração do DHCP."));
    }

    void lerReservas_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("ok");
        QTest::newRow("sem chave") << "{}"
                                   << "" << true;
        QTest::newRow("enabled como texto diz o que diz")
            << R"({"reservas":[{"id":3,"hostname":"pc","ip":"10.0.0.3","enabled":"false"},
                               {"id":4,"hostname":"nb","ip":"10.0.0.4","enabled":false}]})"
            << "[3 pc 10.0.0.3 off] [4 nb 10.0.0.4 off]" << true;
        // A reservation is acted on by its id: one written as text is that
        // id, one without an id is counted, and a list of none readable is
        // a failed read, never "Nenhuma reserva".
        QTest::newRow("id em texto") << R"({"reservas":[{"id":"3","hostname":"pc"},{"id":null,"hostname":"nb"}]})"
                                     << "[3 pc  on] (1 ilegíveis)" << true;
        QTest::newRow("enabled que não diz nada é contada")
            << R"({"reservas":[{"id":3,"hostname":"pc","enabled":"talvez"},{"id":4,"hostname":"nb"}]})"
            << "[4 nb  on] (1 ilegíveis)" << true;
        // The simulated appliance answers an empty list for a stored one that is no list.
        QTest::newRow("lista que não é lista") << R"({"reservas":{"id":1}})"
                                               << "" << true;
        QTest::newRow("elemento que não é objeto") << R"({"reservas":["x"]})"
                                                   << "" << false;
    }

    void lerReservas()
    {
        QFETCH(QString, estado);
        QFETCH(QString, esperado);
        QFETCH(bool, ok);
        semear(estado);
        bool chamado = false;
        bool lidoOk = false;
        QString lido;
        dhcp::pedirReservas(this,
                            [&](bool o, const zuna::dominio::leitura::ListaLida<dhcp::Reserva>& lista, const QString&) {
                                chamado = true;
                                lidoOk = o;
                                lido = descrever(lista);
                                if (lista.ilegiveis > 0)
                                    lido += QStringLiteral(" (%1 ilegíveis)").arg(lista.ilegiveis);
                            });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(lidoOk, ok);
        if (ok)
            QCOMPARE(lido, esperado);
    }

    void lerAlugueis()
    {
        semear(R"({"subnets":[{"interface":"em1","range_start":"10.0.0.10","range_end":"10.0.0.11","enabled":true}],
                   "reservas":[{"id":1},{"id":2}],
                   "leases":[{"ip":"10.0.0.10","mac":"AA","hostname":7,"starts":"s","ends":"e","state":"active"},
                             {"ip":"10.0.0.11"}]})");
        bool chamado = false;
        dhcp::pedirAlugueis(
            this,
            [&](bool ok, const QList<dhcp::Aluguel>& lista, const dhcp::ResumoDeAlugueis& r, const QString& erro) {
                chamado = true;
                QVERIFY(ok);
                QVERIFY(erro.isEmpty());
                QCOMPARE(lista.size(), 2);
                QCOMPARE(lista[0].ip, QStringLiteral("10.0.0.10"));
                QCOMPARE(lista[0].hostname, QString());
                QCOMPARE(lista[0].state, QStringLiteral("active"));
                QCOMPARE(r.reservas_fixas, 2);
                QCOMPARE(r.pools.size(), 1);
                QCOMPARE(r.pools[0].interface, QStringLiteral("em1"));
                QCOMPARE(r.pools[0].capacidade, 2);
                QCOMPARE(r.pools[0].usados, 2);
                QCOMPARE(r.pools[0].livres, 0);
            });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
    }

    // A failed read hands over the defaults and the tool's own error text.
    void leiturasQueFalham()
    {
        eq.definirFalha(kTool, QString(),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O dhcpd está ocupado.")));
        int respostas = 0;
        dhcp::pedirConfig(this, [&](bool ok, const dhcp::Config& c, const QString& erro) {
            ++respostas;
            QVERIFY(!ok);
            QCOMPARE(descrever(c), QStringLiteral("off auth 86400 172800 local7"));
            QCOMPARE(erro, QStringLiteral("O dhcpd está ocupado."));
        });
        dhcp::pedirReservas(this, [&](bool ok, const QList<dhcp::Reserva>& lista, const QString& erro) {
            ++respostas;
            QVERIFY(!ok);
            QVERIFY(lista.isEmpty());
            QCOMPARE(erro, QStringLiteral("O dhcpd está ocupado."));
        });
        dhcp::pedirAlugueis(
            this,
            [&](bool ok, const QList<dhcp::Aluguel>& lista, const dhcp::ResumoDeAlugueis& r, const QString& erro) {
                ++respostas;
                QVERIFY(!ok);
                QVERIFY(lista.isEmpty());
                QCOMPARE(r.reservas_fixas, 0);
                QVERIFY(r.pools.isEmpty());
                QCOMPARE(erro, QStringLiteral("O dhcpd está ocupado."));
            });
        QTRY_COMPARE_WITH_TIMEOUT(respostas, 3, 10000);
    }

    // A reply for a context that is gone calls nothing.
    void contextoDestruido()
    {
        eq.definirFalha(kTool, QStringLiteral("config-ler"), zuna::sim::Falha::atraso(200));
        bool chamado = false;
        {
            QObject contexto;
            dhcp::pedirConfig(&contexto, [&](bool, const dhcp::Config&, const QString&) { chamado = true; });
        }
        esperar();
        QVERIFY(!chamado);
    }

    void linhasDasAlteracoes_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("faixa: chaves em ordem, aparadas, máscara do prefixo, comentário cortado")
            << 0
            << linha(QStringLiteral("subnet-salvar"),
                     QStringLiteral(R"({"subnet":{"comment":"%1","dns_primary":"","dns_secondary":"8.8.8.8",)"
                                    R"("domain_name":"lan","enabled":false,"gateway":"10.0.0.1","id":0,)"
                                    R"("interface":"em9","lease_time":0,"netmask":"255.255.255.0",)"
                                    R"("network":"10.0.0.0","ntp_server":"","range_end":"10.0.0.20",)"
                                    R"("range_start":"10.0.0.10"}})")
                         .arg(QString(200, QLatin1Char('c'))));
        QTest::newRow("reserva: mac normal, apóstrofo intacto")
            << 1
            << linha(QStringLiteral("reserva-salvar"),
                     QStringLiteral(R"({"lease":{"comment":"sala d'\''água","enabled":true,"hostname":"pc-1","id":0,)"
                                    R"("interface":"","ip":"10.0.0.50","mac":"AA:BB:CC:DD:EE:0F"}})"));
        QTest::newRow("opções gerais sem envelope")
            << 2
            << linha(QStringLiteral("config-salvar-global"),
                     QStringLiteral(R"({"authoritative":false,"default_lease_time":600,"enabled":true,)"
                                    R"("log_facility":"local3","max_lease_time":7200})"));
        QTest::newRow("remover faixa só com a placa")
            << 3 << linha(QStringLiteral("subnet-remover"), QStringLiteral(R"({"interface":"bridge0"})"));
        QTest::newRow("desligar faixa: enabled primeiro")
            << 4 << linha(QStringLiteral("subnet-alternar"), QStringLiteral(R"({"enabled":false,"interface":"bridge0"})"));
        QTest::newRow("remover reserva só com o id")
            << 5 << linha(QStringLiteral("reserva-remover"), QStringLiteral(R"({"id":2})"));
        QTest::newRow("ligar reserva") << 6
                                       << linha(QStringLiteral("reserva-alternar"),
                                                QStringLiteral(R"({"enabled":true,"id":3})"));
        QTest::newRow("aplicar: duas palavras") << 7 << linha(QStringLiteral("aplicar"));
        QTest::newRow("testar: duas palavras") << 8 << linha(QStringLiteral("testar"));
    }

    void linhasDasAlteracoes()
    {
        QFETCH(int, qual);
        QFETCH(QString, esperada);
        bool chamado = false;
        const zuna::dominio::AoAlterar fim = [&](bool, const QString&, const QString&) { chamado = true; };
        switch (qual) {
        case 0: {
            dhcp::Faixa f;
            f.interface = QStringLiteral(" em9 ");
            f.network = QStringLiteral(" 10.0.0.0 ");
            f.netmask = QStringLiteral("24");
            f.range_start = QStringLiteral("10.0.0.10");
            f.range_end = QStringLiteral("10.0.0.20 ");
            f.gateway = QStringLiteral("10.0.0.1");
            f.dns_primary = QStringLiteral("  ");
            f.dns_secondary = QStringLiteral("8.8.8.8");
            f.domain_name = QStringLiteral("lan ");
            f.enabled = false;
            f.comment = QStringLiteral("  %1  ").arg(QString(250, QLatin1Char('c')));
            dhcp::salvarFaixa(this, f, fim);
            break;
        }
        case 1: {
            dhcp::Reserva r;
            r.hostname = QStringLiteral(" pc-1");
            r.mac = QStringLiteral("aabbccddee0f");
            r.ip = QStringLiteral("10.0.0.50 ");
            r.comment = QStringLiteral("sala d'água");
            dhcp::salvarReserva(this, r, fim);
            break;
        }
        case 2: {
            dhcp::OpcoesGerais o;
            o.enabled = true;
            o.authoritative = false;
            o.default_lease_time = 600;
            o.max_lease_time = 7200;
            o.log_facility = QStringLiteral(" local3 ");
            dhcp::salvarOpcoesGerais(this, o, fim);
            break;
        }
        case 3:
            dhcp::removerFaixa(this, QStringLiteral(" bridge0 "), fim);
            break;
        case 4:
            dhcp::alternarFaixa(this, QStringLiteral("bridge0 "), false, fim);
            break;
        case 5:
            dhcp::removerReserva(this, 2, fim);
            break;
        case 6:
            dhcp::alternarReserva(this, 3, true, fim);
            break;
        case 7:
            dhcp::aplicar(this, [&](bool, bool, const QString&, const QString&) { chamado = true; });
            break;
        case 8:
            dhcp::testar(this, [&](bool, bool, const QString&, const QString&, const QString&) { chamado = true; });
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(eq.linhas(), QStringList{esperada});
    }

    // The comment reaches the tool exactly as typed (trimmed): quotes, $ and
    // a line feed included.
    void comentarioChegaIntacto()
    {
        const QString comentario = QStringLiteral("d'água \"x\" $HOME `id`\nfim");
        dhcp::Reserva r;
        r.hostname = QStringLiteral("pc");
        r.mac = QStringLiteral("00:11:22:33:44:55");
        r.ip = QStringLiteral("192.168.10.77");
        r.comment = comentario;
        Alteracao a;
        dhcp::salvarReserva(this, r, guardar(a));
        QTRY_VERIFY_WITH_TIMEOUT(a.chamado, 10000);
        QVERIFY2(a.ok, qPrintable(a.erro));
        const QJsonArray lista = eq.estado(kTool).value(QLatin1String("reservas")).toArray();
        QCOMPARE(lista.last().toObject().value(QLatin1String("comment")).toString(), comentario);
    }

    void mensagensDasAlteracoes_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem mensagem: o texto fixo") << "{}" << true << "Faixa desligada."
                                                    << "";
        QTest::newRow("mensagem do equipamento") << R"({"mensagem":"Feito."})" << true << "Feito."
                                                 << "";
        QTest::newRow("mensagem vazia fica vazia") << R"({"mensagem":""})" << true << ""
                                                   << "";
        QTest::newRow("mensagem numérica: o texto fixo") << R"({"mensagem":3})" << true << "Faixa desligada."
                                                         << "";
        QTest::newRow("falha") << "falha" << false << ""
                               << "Placa ocupada.";
    }

    void mensagensDasAlteracoes()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, ok);
        QFETCH(QString, mensagem);
        QFETCH(QString, erro);
        if (resposta == QLatin1String("falha"))
            eq.definirFalha(kTool, QStringLiteral("subnet-alternar"),
                            zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Placa ocupada.")));
        else
            fixar(QStringLiteral("subnet-alternar"), resposta);
        Alteracao a;
        dhcp::alternarFaixa(this, QStringLiteral("em1"), false, guardar(a));
        QTRY_VERIFY_WITH_TIMEOUT(a.chamado, 10000);
        QCOMPARE(a.ok, ok);
        QCOMPARE(a.mensagem, mensagem);
        QCOMPARE(a.erro, erro);
    }

    void aplicarETestar()
    {
        struct {
            bool chamado = false, ok = false, rodando = false;
            QString mensagem;
        } ap;
        dhcp::aplicar(this, [&](bool ok, bool rodando, const QString& m, const QString&) {
            ap = {true, ok, rodando, m};
        });
        QTRY_VERIFY_WITH_TIMEOUT(ap.chamado, 10000);
        QVERIFY(ap.ok);
        QVERIFY(ap.rodando);
        QVERIFY(!ap.mensagem.isEmpty());

        // Without "running" or "mensagem": not running, the fixed text.
        fixar(QStringLiteral("aplicar"), QStringLiteral("{}"));
        ap = {};
        dhcp::aplicar(this, [&](bool ok, bool rodando, const QString& m, const QString&) {
            ap = {true, ok, rodando, m};
        });
        QTRY_VERIFY_WITH_TIMEOUT(ap.chamado, 10000);
        QVERIFY(ap.ok);
        QVERIFY(!ap.rodando);
        QCOMPARE(ap.mensagem, QStringLiteral("Configuração aplicada."));

        // "running" written as a word is that flag; one that says neither is
        // never "the service did not start".
        struct {
            bool chamado = false, ok = false, rodando = false;
            QString erro;
        } palavra;
        const auto aplicarCom = [&](const char* resposta) {
            fixar(QStringLiteral("aplicar"), QString::fromUtf8(resposta));
            palavra = {};
            dhcp::aplicar(this, [&](bool ok, bool rodando, const QString&, const QString& e) {
                palavra = {true, ok, rodando, e};
            });
        };
        aplicarCom(R"({"running":"sim"})");
        QTRY_VERIFY_WITH_TIMEOUT(palavra.chamado, 10000);
        QVERIFY(palavra.ok);
        QVERIFY(palavra.rodando);
        aplicarCom(R"({"running":"talvez"})");
        QTRY_VERIFY_WITH_TIMEOUT(palavra.chamado, 10000);
        QVERIFY(!palavra.ok);
        QCOMPARE(palavra.erro, QStringLiteral("A configuração foi gravada, mas não consegui ler se o serviço subiu."));

        // "valido" written as a word is that flag.
        fixar(QStringLiteral("testar"), QStringLiteral(R"({"valido":"true","output":"x","conf":5})"));
        bool chamado = false;
        dhcp::testar(this, [&](bool ok, bool valido, const QString& saida, const QString& conf, const QString&) {
            chamado = true;
            QVERIFY(ok);
            QVERIFY(valido);
            QCOMPARE(saida, QStringLiteral("x"));
            QCOMPARE(conf, QString());
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_dhcp_pedidos, TesteDhcpPedidos)
#include "tst_dhcp_pedidos.moc"
