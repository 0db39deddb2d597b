// The DNS module against the simulated appliance: how each reply is read
// (fixtures the tool answers as they are), the nine command lines exactly,
// and a record's text reaching the tool unchanged.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "dhcp_dns/Dns.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace dns = zuna::dominio::dns;

namespace {

const QString kToolDnsPedidos = QStringLiteral("dns");

QString linhaDnsPedidos(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/dns' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

} // namespace

class TesteDnsPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // The verb answers ok with exactly `dados`.
    void fixar(const QString& verbo, const QByteArray& dados)
    {
        eq.ferramenta(kToolDnsPedidos)->alterarEstado([&](QJsonObject& estado) {
            QJsonObject fixas = estado.value(QLatin1String("respostas_fixas")).toObject();
            fixas.insert(verbo, QJsonDocument::fromJson(dados).object());
            estado.insert(QStringLiteral("respostas_fixas"), fixas);
        });
    }

    struct Leitura {
        bool chamado = false;
        bool ok = false;
        QString descricao;
        QString erro;
    };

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
        eq.ferramenta(kToolDnsPedidos)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void leituras_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("erro");
        QTest::newRow("servidores misturados")
            << "resolver-listar" << QByteArray(R"({"nameservers":["1.1.1.1",5,"9.9.9.9"],"domain":"d","search":"s"})")
            << true << "1 [1.1.1.1|9.9.9.9] d s"
            << "";
        QTest::newRow("servidores nulos")
            << "resolver-listar" << QByteArray(R"({"nameservers":null,"domain":"d","search":"s"})") << false << "0 []  "
            << "Não consegui ler os servidores de DNS.";
        QTest::newRow("enabled nulo") << "unbound-status" << QByteArray(R"({"enabled":null,"running":true})") << true
                                      << "1 0 1 0 0 0 0"
                                      << "";
        QTest::newRow("sem enabled") << "unbound-status" << QByteArray(R"({"running":true,"max_ttl":60})") << false
                                     << "0 0 0 0 0 0 0"
                                     << "Não consegui ler o servidor de DNS.";
        QTest::newRow("max_ttl 3600.0") << "unbound-status" << QByteArray(R"({"enabled":true,"max_ttl":3600.0})")
                                        << true << "1 1 0 0 3600 0 0"
                                        << "";
        QTest::newRow("max_ttl 3600.5") << "unbound-status" << QByteArray(R"({"enabled":true,"max_ttl":3600.5})")
                                        << true << "1 1 0 0 0 0 0"
                                        << "";
        QTest::newRow("flags como palavras")
            << "unbound-status" << QByteArray(R"({"enabled":"on","running":"1","allow_remote":"No"})") << true
            << "1 1 1 0 0 0 0"
            << "";
        // Stored as text: shown, and sent as the number it is.
        QTest::newRow("max_ttl texto") << "unbound-status" << QByteArray(R"({"enabled":true,"max_ttl":"3600"})") << true
                                       << "1 1 0 0 3600 0 0"
                                       << "";
        QTest::newRow("max_ttl 2^32") << "unbound-status" << QByteArray(R"({"enabled":true,"max_ttl":4294967296})")
                                      << true << "1 1 0 0 0 0 0"
                                      << "";
        QTest::newRow("registros sem nome e não-objetos")
            << "estaticos-listar"
            << QByteArray(R"({"registros":[{"id":1,"name":"a","type":"A"},{"id":2,"name":""},7,{"id":3},
                             {"id":4,"name":"b","enabled":"false"},{"id":5,"name":"c","enabled":false}]})")
            << true << "1:a:A:1 4:b::0 5:c::0 (3 ilegíveis)"
            << "";
        // An id written as text is that id (the record is removed by it).
        QTest::newRow("id em texto") << "estaticos-listar" << QByteArray(R"({"registros":[{"id":"7","name":"a"}]})")
                                     << true << "7:a::1"
                                     << "";
        // Records came and none could be read: a failed read, never "Nenhum registro local".
        QTest::newRow("registros todos ilegíveis")
            << "estaticos-listar" << QByteArray(R"({"registros":[{"id":1},null,{"id":2,"name":5}]})") << false << ""
            << "Não consegui ler os registros locais.";
        // Records keyed by id are those records; a text where the list belongs is no list.
        QTest::newRow("registros como objeto")
            << "estaticos-listar" << QByteArray(R"({"registros":{"r9":{"id":9,"name":"x","type":"A"},"r2":{"id":2}}})")
            << true << "9:x:A:1 (1 ilegíveis)"
            << "";
        QTest::newRow("registros em texto") << "estaticos-listar" << QByteArray(R"({"registros":"[]"})") << false << ""
                                            << "Não consegui ler os registros locais.";
        QTest::newRow("registros vazios") << "estaticos-listar" << QByteArray(R"({"registros":[]})") << true << ""
                                          << "";
        QTest::newRow("ttl truncado")
            << "cache-listar"
            << QByteArray(R"({"entradas":[{"name":"a","ttl":59.9},{"name":"b","ttl":-1.5},{"name":"c","ttl":"30"},
                             {"name":"","ttl":5}]})")
            << true << "a=59 b=-1 c=0 (1 ilegíveis)"
            << "";
        QTest::newRow("entradas todas ilegíveis")
            << "cache-listar" << QByteArray(R"({"entradas":[{"name":""},7]})") << false << ""
            << "Não consegui ler o cache.";
        QTest::newRow("entradas ausentes") << "cache-listar" << QByteArray("{}") << false << ""
                                           << "Não consegui ler o cache.";
    }

    void leituras()
    {
        QFETCH(QString, verbo);
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        QFETCH(QString, lido);
        QFETCH(QString, erro);
        fixar(verbo, dados);
        Leitura l;
        if (verbo == QLatin1String("resolver-listar")) {
            dns::pedirResolver(this, [&](bool o, const dns::Resolver& r, const QString& e) {
                l = {true, o,
                     QStringLiteral("%1 [%2] %3 %4")
                         .arg(QString::number(r.valido), r.nameservers.join('|'), r.domain, r.search),
                     e};
            });
        } else if (verbo == QLatin1String("unbound-status")) {
            dns::pedirServidor(this, [&](bool o, const dns::Servidor& s, const QString& e) {
                l = {true, o,
                     QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(s.valido)
                         .arg(s.enabled)
                         .arg(s.running)
                         .arg(s.allow_remote)
                         .arg(s.max_ttl)
                         .arg(s.num_threads)
                         .arg(s.cache_size),
                     e};
            });
        } else if (verbo == QLatin1String("estaticos-listar")) {
            dns::pedirRegistros(
                this,
                [&](bool o, const zuna::dominio::leitura::ListaLida<dns::RegistroLocal>& lista, const QString& e) {
                    QStringList partes;
                    for (const auto& r : lista)
                        partes << QStringLiteral("%1:%2:%3:%4")
                                      .arg(QString::number(r.id), r.name, r.type, QString::number(r.enabled));
                    if (o && lista.ilegiveis > 0)
                        partes << QStringLiteral("(%1 ilegíveis)").arg(lista.ilegiveis);
                    l = {true, o, partes.join(' '), e};
                });
        } else {
            dns::pedirCache(
                this,
                [&](bool o, const zuna::dominio::leitura::ListaLida<dns::EntradaDeCache>& lista, const QString& e) {
                    QStringList partes;
                    for (const auto& c : lista)
                        partes << QStringLiteral("%1=%2").arg(c.name, QString::number(c.ttl));
                    if (o && lista.ilegiveis > 0)
                        partes << QStringLiteral("(%1 ilegíveis)").arg(lista.ilegiveis);
                    l = {true, o, partes.join(' '), e};
                });
        }
        QTRY_VERIFY_WITH_TIMEOUT(l.chamado, 10000);
        QCOMPARE(l.ok, ok);
        QCOMPARE(l.descricao, lido);
        QCOMPARE(l.erro, erro);
        QCOMPARE(eq.linhas(), QStringList{linhaDnsPedidos(verbo)});
    }

    void linhas_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("resolver") << 0
                                  << linhaDnsPedidos(
                                         QStringLiteral("resolver-salvar"),
                                         QStringLiteral(R"({"domain":" lan ","nameservers":["1.1.1.1","::1"]})"));
        QTest::newRow("servidor: enable, nunca running")
            << 1
            << linhaDnsPedidos(QStringLiteral("unbound-salvar"),
                               QStringLiteral(R"({"allow_remote":true,"cache_size":64,"enable":false,"max_ttl":3600,)"
                                              R"("num_threads":2})"));
        QTest::newRow("registro sem enabled")
            << 2
            << linhaDnsPedidos(QStringLiteral("estaticos-salvar"),
                               QStringLiteral(R"({"address":"10.0.0.9","comment":"c","id":0,"name":"pc","type":"A"})"));
        QTest::newRow("remover") << 3
                                 << linhaDnsPedidos(QStringLiteral("estaticos-remover"), QStringLiteral(R"({"id":7})"));
        QTest::newRow("flush: duas palavras") << 4 << linhaDnsPedidos(QStringLiteral("cache-flush"));
    }

    void linhas()
    {
        QFETCH(int, qual);
        QFETCH(QString, esperada);
        bool chamado = false;
        const zuna::dominio::AoAlterar fim = [&](bool, const QString&, const QString&) { chamado = true; };
        dns::Servidor s;
        s.valido = true;
        s.running = true;
        s.allow_remote = true;
        s.max_ttl = 3600;
        s.num_threads = 2;
        s.cache_size = 64;
        dns::RegistroLocal r;
        r.name = QStringLiteral("pc");
        r.type = QStringLiteral("A");
        r.address = QStringLiteral("10.0.0.9");
        r.comment = QStringLiteral("c");
        r.enabled = false;
        switch (qual) {
        case 0:
            dns::salvarResolver(this, {QStringLiteral("1.1.1.1"), QStringLiteral("::1")}, QStringLiteral(" lan "), fim);
            break;
        case 1: dns::salvarServidor(this, s, fim); break;
        case 2: dns::salvarRegistro(this, r, fim); break;
        case 3: dns::removerRegistro(this, 7, fim); break;
        case 4: dns::limparCache(this, fim); break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(eq.linhas(), QStringList{esperada});
    }

    void servidorNuncaLidoNaoEnvia()
    {
        bool chamado = false;
        dns::salvarServidor(this, dns::Servidor{}, [&](bool ok, const QString& m, const QString& e) {
            chamado = true;
            QVERIFY(!ok);
            QVERIFY(m.isEmpty());
            QCOMPARE(e, QStringLiteral("Ainda não li o servidor de DNS. Aguarde a tela carregar."));
        });
        QVERIFY(chamado); // at once, before returning
        QTest::qWait(50);
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void mensagens_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("vazia fica vazia") << QByteArray(R"({"mensagem":""})") << "";
        QTest::newRow("sem mensagem") << QByteArray("{}") << "Registro removido.";
    }

    void mensagens()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, mensagem);
        fixar(QStringLiteral("estaticos-remover"), dados);
        bool chamado = false;
        dns::removerRegistro(this, 1, [&](bool ok, const QString& m, const QString&) {
            chamado = true;
            QVERIFY(ok);
            QCOMPARE(m, mensagem);
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
    }

    // A TXT value with an apostrophe, $, quotes and a line feed is stored as sent.
    void textoChegaIntacto()
    {
        const QString valor = QStringLiteral("v=x 'a' \"b\" $HOME `id` \\n\nlinha 2");
        dns::RegistroLocal r;
        r.name = QStringLiteral("t.lan");
        r.type = QStringLiteral("TXT");
        r.address = valor;
        bool chamado = false;
        dns::salvarRegistro(this, r, [&](bool ok, const QString&, const QString& e) {
            chamado = true;
            QVERIFY2(ok, qPrintable(e));
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        const QJsonArray lista = eq.estado(kToolDnsPedidos).value(QLatin1String("registros")).toArray();
        QCOMPARE(lista.last().toObject().value(QLatin1String("address")).toString(), valor);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_dns_pedidos, TesteDnsPedidos)
#include "tst_dns_pedidos.moc"
