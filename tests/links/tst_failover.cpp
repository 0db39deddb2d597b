// The failover module's pure parts: reading the board, the checks with the
// address test, and the predicates the screen and the editor use.
#include "links/Failover.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace fo = zuna::dominio::failover;

namespace {

fo::Regra regra(const QString& id, const QString& destino, bool ligada, const QString& primario = {},
                const QString& reserva = {}, const QString& ativo = {})
{
    fo::Regra r;
    r.id = id;
    r.destination = destino;
    r.enabled = ligada;
    r.primary_gw = primario;
    r.backup_gw = reserva;
    r.active_gateway = ativo;
    return r;
}

} // namespace

class TesteFailover : public QObject {
    Q_OBJECT

private slots:
    void lerQuadro_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazia e rodando") << QByteArray(R"({"regras":[],"daemon_running":true})") << "1 1";
        QTest::newRow("regras nulas") << QByteArray(R"({"regras":null,"daemon_running":true})") << "0 0";
        QTest::newRow("ids") << QByteArray(R"({"regras":[{"name":"a"},{"id":"","name":"b"},5,{"id":"x","name":"c"}]})")
                             << "1 0 | x c 10 3 0";
        QTest::newRow("enabled ausente: desligada; 1 ou texto: como dizem")
            << QByteArray(R"({"regras":[{"id":"a"},{"id":"b","enabled":1},{"id":"c","enabled":"true"},
                             {"id":"d","enabled":true}]})")
            << "1 0 | a  10 3 0 | b  10 3 1 | c  10 3 1 | d  10 3 1";
        QTest::newRow("intervalo 30.0, 30.5, texto")
            << QByteArray(R"({"regras":[{"id":"a","check_interval":30.0},{"id":"b","check_interval":30.5},
                             {"id":"c","check_interval":"30","fail_threshold":7}]})")
            << "1 0 | a  30 3 0 | b  10 3 0 | c  30 7 0";
    }

    void lerQuadro()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        const fo::Quadro q = fo::lerQuadro(QJsonDocument::fromJson(dados).object());
        QStringList partes{QStringLiteral("%1 %2").arg(q.valido).arg(q.daemon_running)};
        for (const fo::Regra& r : q.regras)
            partes << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(r.id, r.name)
                          .arg(r.check_interval)
                          .arg(r.fail_threshold)
                          .arg(r.enabled);
        QCOMPARE(partes.join(QStringLiteral(" | ")), esperado);
        QVERIFY(fo::Regra{}.enabled);   // a new rule is on
    }

    void validarDestino_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("esperado");
        const QString invalido = QStringLiteral("Destino inválido. Use \"default\" ou um endereço (ex: 10.0.0.0/8).");
        for (const char* bom : {"default", "  default ", "10.0.0.0/8", "10.0.0.0/0", "2001:db8::/32", "10.0.0.0/64",
                                "192.168.1.1", "::1"})
            QTest::addRow("aceita %s", bom) << bom << "";
        QTest::newRow("vazio") << " " << "Informe o destino (use \"default\" para todo o resto).";
        QTest::newRow("Default") << "Default" << invalido;
        QTest::newRow("zona") << "fe80::1%em0" << invalido;
        QTest::newRow("IPv4 curto") << "10.1" << invalido;
        QTest::newRow("barra vazia") << "10.0.0.0/" << "Máscara inválida depois da barra.";
        QTest::newRow("0024") << "10.0.0.0/0024" << "Máscara inválida depois da barra.";
        QTest::newRow("2a") << "10.0.0.0/2a" << "A máscara é um número (ex: /24).";
        QTest::newRow("duas barras") << "10.0.0.1/8/9" << "A máscara é um número (ex: /24).";
        QTest::newRow("129") << "10.0.0.0/129" << "A máscara vai de 0 a 128.";
        QTest::newRow("10.0/8") << "10.0/8" << "O endereço antes da barra é inválido.";
        QTest::newRow("só a barra") << "/24" << "O endereço antes da barra é inválido.";
    }

    void validarDestino()
    {
        QFETCH(QString, destino);
        QFETCH(QString, esperado);
        QCOMPARE(fo::validarDestino(destino), esperado);
    }

    void outrasChecagens()
    {
        QCOMPARE(fo::validarNome(QString(63, 'a')), QString());
        QCOMPARE(fo::validarNome(QString(64, 'a')), QStringLiteral("O nome é longo demais (máximo 63 caracteres)."));
        QCOMPARE(fo::validarNome(QStringLiteral("  a ")), QString());
        QCOMPARE(fo::validarNome(QStringLiteral("  ")), QStringLiteral("Informe um nome para a regra."));
        QCOMPARE(fo::validarGateway(QStringLiteral("  "), QStringLiteral("principal")),
                 QStringLiteral("Informe o gateway principal."));
        QCOMPARE(fo::validarGateway(QStringLiteral("10.0.1"), QStringLiteral("de reserva")),
                 QStringLiteral("O gateway de reserva não é um endereço válido."));
        QCOMPARE(fo::validarGateway(QStringLiteral(" 10.0.0.1 "), QStringLiteral("principal")), QString());
        QCOMPARE(fo::validarAlvo(QString()), QString());
        QCOMPARE(fo::validarAlvo(QStringLiteral("gw.lan")),
                 QStringLiteral("O alvo de checagem precisa ser um endereço (deixe em branco para usar o principal)."));
        for (int s : {5, 300})
            QCOMPARE(fo::validarIntervalo(s), QString());
        for (int s : {4, 301})
            QCOMPARE(fo::validarIntervalo(s), QStringLiteral("O intervalo entre checagens vai de 5 a 300 segundos."));
        for (int f : {1, 10})
            QCOMPARE(fo::validarFalhas(f), QString());
        for (int f : {0, 11})
            QCOMPARE(fo::validarFalhas(f), QStringLiteral("O número de falhas seguidas vai de 1 a 10."));
        QVERIFY(!fo::ehEndereco(QStringLiteral("10.1.2")));
        QVERIFY(!fo::ehEndereco(QStringLiteral("10..1.2")));
        QVERIFY(!fo::ehEndereco(QStringLiteral("fe80::1%em0")));
        QVERIFY(fo::ehEndereco(QStringLiteral("fe80::1")));
    }

    void predicados()
    {
        QVERIFY(fo::estaNaReserva(regra("a", "default", true, "1.1.1.1", "2.2.2.2", "2.2.2.2")));
        QVERIFY(!fo::estaNaReserva(regra("a", "default", true, "1.1.1.1", "1.1.1.1", "1.1.1.1")));
        QVERIFY(!fo::estaNaReserva(regra("a", "default", true, "1.1.1.1", "2.2.2.2", "")));
        QVERIFY(!fo::estaNaReserva(regra("a", "default", true, "1.1.1.1", "2.2.2.2", "1.1.1.1")));

        QVERIFY(!fo::mesmoGateway(QString(), QString()));
        QVERIFY(fo::mesmoGateway(QStringLiteral(" 10.0.0.1"), QStringLiteral("10.0.0.1 ")));
        QVERIFY(!fo::mesmoGateway(QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.01")));

        const QList<fo::Regra> regras{regra("a", "default", true), regra("b", "10.0.0.0/8", false),
                                      regra("c", " 172.16.0.0/12", true)};
        QVERIFY(fo::destinoJaVigiado(regras, QStringLiteral(" default "), QString()));
        QVERIFY(!fo::destinoJaVigiado(regras, QStringLiteral("default"), QStringLiteral("a")));
        QVERIFY(!fo::destinoJaVigiado(regras, QStringLiteral("10.0.0.0/8"), QString()));
        QVERIFY(!fo::destinoJaVigiado(regras, QStringLiteral("172.16.0.0/12"), QString()));
        QVERIFY(!fo::destinoJaVigiado(regras, QStringLiteral("  "), QString()));

        QCOMPARE(fo::segundosAteTrocar(300, 10), qint64(3000));
        QCOMPARE(fo::segundosAteTrocar(0, 5), qint64(0));
        QCOMPARE(fo::segundosAteTrocar(61, 2), qint64(122));

        fo::Quadro q;
        q.regras = {regra("a", "d", true, "1", "2", "2"), regra("b", "d", false, "1", "2", "2"), regra("c", "d", true)};
        QCOMPARE(fo::contarLigadas(q), 2);
        QCOMPARE(fo::contarNaReserva(q), 2);
        QVERIFY(fo::ehDestinoPadrao(regra("a", "default", true)));
        QVERIFY(!fo::ehDestinoPadrao(regra("a", " default", true)));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_failover, TesteFailover)
#include "tst_failover.moc"
