// The DNS checks, one table each, seeded from the edge cases of their rules.
#include "dhcp_dns/Dns.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

namespace dns = zuna::dominio::dns;

class TesteDnsChecagens : public QObject {
    Q_OBJECT

private slots:
    void nomesEDominios_data()
    {
        QTest::addColumn<bool>("ehDominio");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        const QString caractereNome =
            QStringLiteral("Use só letras sem acento, números, ponto, hífen e sublinhado no nome.");
        QTest::newRow("nome com brancos") << false << "  nas.empresa.lan "
                                          << "";
        QTest::newRow("nome 253") << false << QString(253, 'a') << "";
        QTest::newRow("nome 254") << false << QString(254, 'a') << "O nome é longo demais (máximo 253).";
        QTest::newRow("nome _sip._udp") << false << "_sip._udp"
                                        << "";
        QTest::newRow("nome ponto só") << false << "."
                                       << "";
        QTest::newRow("nome vazio") << false << "   "
                                    << "Informe o nome.";
        QTest::newRow("nome a..b") << false << "a..b"
                                   << "O nome não pode ter dois pontos seguidos.";
        QTest::newRow("nome -a") << false << "-a"
                                 << "O nome não pode começar nem terminar com hífen.";
        QTest::newRow("nome acentuado") << false << "está" << caractereNome;
        QTest::newRow("domínio vazio") << true << ""
                                       << "";
        QTest::newRow("domínio brancos") << true << "   "
                                         << "";
        QTest::newRow("domínio a_b") << true << "a_b"
                                     << "Use só letras sem acento, números, ponto e hífen no domínio.";
        QTest::newRow("domínio a-") << true << "a-"
                                    << "O domínio não pode começar nem terminar com hífen.";
        QTest::newRow("domínio a..b") << true << "a..b"
                                      << "O domínio não pode ter dois pontos seguidos.";
        QTest::newRow("domínio 254") << true << QString(254, 'a') << "O domínio é longo demais (máximo 253).";
    }

    void nomesEDominios()
    {
        QFETCH(bool, ehDominio);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(ehDominio ? dns::validarDominio(valor) : dns::validarNome(valor), esperado);
    }

    void servidores_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("::1") << "::1"
                             << "";
        QTest::newRow("cauda IPv4") << "::ffff:192.168.1.1"
                                    << "";
        QTest::newRow("completo") << "2001:0db8:0000:0000:0000:0000:0000:0001"
                                  << "";
        QTest::newRow("IPv4") << " 8.8.8.8 "
                              << "";
        QTest::newRow("zona") << "fe80::1%em0"
                              << "\"fe80::1%em0\" não é um endereço válido (use IPv4 ou IPv6).";
        QTest::newRow("nome") << "dns.google"
                              << "\"dns.google\" não é um endereço válido (use IPv4 ou IPv6).";
        QTest::newRow("IPv4 curto") << "10.1"
                                    << "\"10.1\" não é um endereço válido (use IPv4 ou IPv6).";
        QTest::newRow("vazio") << " "
                               << "Informe o endereço do servidor.";
    }

    void servidores()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(dns::validarServidor(valor), esperado);
    }

    void dados_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("dado");
        QTest::addColumn<QString>("esperado");
        const QString mx = QStringLiteral("Um registro MX é \"prioridade nome\" (ex: 10 mail.empresa.lan) — e o nome "
                                          "precisa ter ponto.");
        const QString srv = QStringLiteral("Um registro SRV é \"prioridade peso porta nome\" (ex: 0 5 5060 "
                                           "sip.empresa.lan).");
        const QString cname = QStringLiteral("Um registro %1 aponta para um NOME (ex: servidor.empresa.lan).");
        QTest::newRow("A vazio") << "A"
                                 << "  "
                                 << "Informe o destino do registro.";
        QTest::newRow("mx minúsculo") << "mx"
                                      << "10 a.b"
                                      << "Tipo de registro desconhecido: mx.";
        QTest::newRow("A ruim") << "A"
                                << " 300.1.1.1 "
                                << "Um registro A aponta para um endereço IPv4. \"300.1.1.1\" não é um endereço IPv4 "
                                   "válido (use algo como 192.168.1.10).";
        QTest::newRow("A bom") << "A"
                               << "10.0.0.1"
                               << "";
        QTest::newRow("AAAA com IPv4") << "AAAA"
                                       << "10.0.0.1"
                                       << "Um registro AAAA aponta para um endereço IPv6 (ex: 2001:db8::1).";
        QTest::newRow("AAAA com zona") << "AAAA"
                                       << "fe80::1%em0"
                                       << "Um registro AAAA aponta para um endereço IPv6 (ex: 2001:db8::1).";
        QTest::newRow("AAAA bom") << "AAAA"
                                  << "2001:db8::1"
                                  << "";
        for (const char* bom : {"10 a.b", "a.b", "10a.b", "999 a.b", "10\ta.b"})
            QTest::addRow("MX %s", bom) << "MX" << bom << "";
        for (const char* ruim : {"1234 a.b", "10 a", "10 -a.b", "10 a..b"})
            QTest::addRow("MX ruim %s", ruim) << "MX" << ruim << mx;
        for (const char* tipo : {"CNAME", "NS", "PTR"}) {
            for (const char* bom : {"a", "a.b", "a.b."})
                QTest::addRow("%s %s", tipo, bom) << tipo << bom << "";
            for (const char* ruim : {".", "a-", "a-."})
                QTest::addRow("%s ruim %s", tipo, ruim) << tipo << ruim << cname.arg(QLatin1String(tipo));
        }
        QTest::newRow("CNAME 254") << "CNAME" << QString(254, 'a') << cname.arg(QStringLiteral("CNAME"));
        QTest::newRow("SRV") << "SRV"
                             << "0 5 5060 a.b"
                             << "";
        QTest::newRow("SRV ponto final") << "SRV"
                                         << "0 5 5060 a.b."
                                         << "";
        QTest::newRow("SRV porta grande, hífen") << "SRV"
                                                 << "0 5 99999 -a"
                                                 << "";
        QTest::newRow("SRV brancos e tabs") << "SRV"
                                            << "0  \t5\t\t5060   a.b"
                                            << "";
        QTest::newRow("SRV três pedaços") << "SRV"
                                          << "0 5 5060" << srv;
        QTest::newRow("SRV porta de seis") << "SRV"
                                           << "0 5 123456 a" << srv;
        QTest::newRow("SRV sublinhado") << "SRV"
                                        << "0 5 5060 a_b" << srv;
        QTest::newRow("SRV alvo ponto") << "SRV"
                                        << "0 5 5060 ." << srv;
        QTest::newRow("TXT 1024") << "TXT" << QStringLiteral("  %1  ").arg(QString(1024, 'x')) << "";
        QTest::newRow("TXT 1025") << "TXT" << QString(1025, 'x') << "O texto é longo demais (máximo 1024).";
        QTest::newRow("TXT qualquer") << "TXT"
                                      << "d'água \"$x\" fim"
                                      << "";
        // The record is one line of the server's file: a line feed would add a line of its own.
        QTest::newRow("TXT com quebra de linha") << "TXT"
                                                 << "d'água \"$x\"\nlocal-data: \"banco.lan A 6.6.6.6\""
                                                 << "Texto do registro: sem quebra de linha nem caractere de controle.";
        QTest::newRow("TXT com tabulação") << "TXT"
                                           << "a\tb"
                                           << "Texto do registro: sem quebra de linha nem caractere de controle.";
    }

    void dados()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, dado);
        QFETCH(QString, esperado);
        QCOMPARE(dns::validarDado(tipo, dado), esperado);
    }

    void numeros_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<int>("valor");
        QTest::addColumn<bool>("valido");
        for (const auto& [v, ok] : {std::pair{59, false}, {60, true}, {86400, true}, {86401, false}, {-60, false}})
            QTest::addRow("ttl %d", v) << 0 << v << ok;
        for (const auto& [v, ok] : {std::pair{0, false}, {1, true}, {16, true}, {17, false}, {-1, false}})
            QTest::addRow("processos %d", v) << 1 << v << ok;
        for (const auto& [v, ok] : {std::pair{0, false}, {1, true}, {512, true}, {513, false}, {-5, false}})
            QTest::addRow("memória %d", v) << 2 << v << ok;
    }

    void numeros()
    {
        QFETCH(int, qual);
        QFETCH(int, valor);
        QFETCH(bool, valido);
        const QString mensagens[] = {
            QStringLiteral("O tempo máximo de cache vai de 60 a 86400 segundos (1 minuto a 1 dia)."),
            QStringLiteral("O número de processos vai de 1 a 16."),
            QStringLiteral("A memória do cache vai de 1 a 512 MB."),
        };
        const QString r = qual == 0 ? dns::validarTtlMaximo(valor)
            : qual == 1             ? dns::validarProcessos(valor)
                                    : dns::validarMemoriaDoCache(valor);
        QCOMPARE(r, valido ? QString() : mensagens[qual]);
    }

    void dicas()
    {
        QCOMPARE(dns::tiposDeRegistro(), (QStringList{"A", "AAAA", "CNAME", "MX", "TXT", "PTR", "SRV", "NS"}));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("TXT")), QStringLiteral("texto livre"));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("txt")), QStringLiteral("ex: servidor.empresa.lan"));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("CNAME")), QStringLiteral("ex: servidor.empresa.lan"));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("MX")), QStringLiteral("ex: 10 mail.empresa.lan"));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("SRV")), QStringLiteral("ex: 0 5 5060 sip.empresa.lan"));
        QCOMPARE(dns::dicaDoDado(QStringLiteral("A")), QStringLiteral("ex: 192.168.1.50"));
        // The examples the messages name are the ones the placeholders show.
        QVERIFY(dns::validarDado(QStringLiteral("MX"), QStringLiteral("x")).contains(dns::dicaDoDado("MX").mid(4)));
        QVERIFY(dns::validarDado(QStringLiteral("SRV"), QStringLiteral("x")).contains(dns::dicaDoDado("SRV").mid(4)));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_dns_checagens, TesteDnsChecagens)
#include "tst_dns_checagens.moc"
