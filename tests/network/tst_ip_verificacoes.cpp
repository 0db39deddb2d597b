// The IPv4 checks: one table per function, the validators' messages compared
// whole so that the order of the checks shows.
#include "network/Ip.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace ip = zuna::dominio::ip;

namespace {

QString invalido(const QString& t)
{
    return QStringLiteral("\"%1\" não é um endereço IPv4 válido (use algo como 192.168.1.10).").arg(t);
}
QString mascaraInvalida(const QString& t)
{
    return QStringLiteral("\"%1\" não é uma máscara válida (use algo como 255.255.255.0).").arg(t);
}
QString naoContigua(const QString& t)
{
    return QStringLiteral("\"%1\" não é uma máscara contígua (algo como 255.255.255.0).").arg(t);
}
const QString kZero =
    QStringLiteral("0.0.0.0 não é um endereço de placa — no sistema ele significa REMOVER o endereço.");
QString loopback(const QString& a)
{
    return QStringLiteral("%1 é um endereço de loopback (127.x.x.x): ele só existe dentro do próprio equipamento.")
        .arg(a);
}
QString reservado(const QString& a)
{
    return QStringLiteral("%1 está numa faixa reservada (240 em diante) e não pode ser usado numa placa.").arg(a);
}
QString multicast(const QString& a)
{
    return QStringLiteral("%1 é um endereço de multicast (224 a 239): identifica um grupo, não um equipamento.")
        .arg(a);
}
QString rede(const QString& a)
{
    return QStringLiteral("%1 é o endereço da REDE (o primeiro da faixa) e não pode ser usado numa placa. "
                          "Use um endereço entre o primeiro e o último.")
        .arg(a);
}
QString broadcast(const QString& a)
{
    return QStringLiteral("%1 é o endereço de BROADCAST (o último da faixa) e não pode ser usado numa placa.").arg(a);
}

} // namespace

class TesteIp : public QObject {
    Q_OBJECT

private slots:
    void canonico_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "10.1.0.1" << "10.1.0.1";
        QTest::newRow("zeros e brancos") << "  001.002.003.004 \t" << "1.2.3.4";
        QTest::newRow("zero a esquerda") << "1.2.3.04" << "1.2.3.4";
        QTest::newRow("192.168.001.010") << " 192.168.001.010 " << "192.168.1.10";
        QTest::newRow("limites") << "0.0.0.0" << "0.0.0.0";
        QTest::newRow("255") << "255.255.255.255" << "255.255.255.255";
        QTest::newRow("quatro digitos") << "1.2.3.0004" << "";
        QTest::newRow("branco no meio") << "1.2. 3.4" << "";
        QTest::newRow("tres partes") << "1.2.3" << "";
        QTest::newRow("cinco partes") << "1.2.3.4.5" << "";
        QTest::newRow("parte vazia") << "1..2.3" << "";
        QTest::newRow("ponto no fim") << "1.2.3.4." << "";
        QTest::newRow("256") << "256.1.1.1" << "";
        QTest::newRow("com prefixo") << "1.2.3.4/24" << "";
        QTest::newRow("com porta") << "1.2.3.4:22" << "";
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("sinal") << "+1.2.3.4" << "";
        QTest::newRow("negativo") << "-1.2.3.4" << "";
        QTest::newRow("digito arabe") << QStringLiteral("1.2.3.\u0664") << "";
        QTest::newRow("digito de largura total") << QStringLiteral("1.2.3.\uFF14") << "";
        QTest::newRow("nome") << "roteador" << "";
    }
    void canonico()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ip::ipv4Canonico(texto), esperado);
    }

    void semPorta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("porta") << "10.0.0.1:2222" << "10.0.0.1";
        QTest::newRow("brancos") << "  10.0.0.1:22  " << "10.0.0.1";
        QTest::newRow("sem porta") << " 10.0.0.1 " << "10.0.0.1";
        QTest::newRow("dois pontos no inicio") << ":22" << ":22";
        QTest::newRow("ipv6 corta no primeiro") << "fe80::1" << "fe80";
        QTest::newRow("nome com porta") << "caixa.local:22" << "caixa.local";
        QTest::newRow("vazio") << "" << "";
    }
    void semPorta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ip::semPorta(texto), esperado);
    }

    void mesmoEndereco_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("porta e zeros") << "10.0.0.1:22" << "010.000.000.001" << true;
        QTest::newRow("brancos") << " 10.0.0.1 " << "10.0.0.1" << true;
        QTest::newRow("diferentes") << "10.0.0.1" << "10.0.0.2" << false;
        QTest::newRow("nomes iguais") << "caixa" << "caixa" << false;
        QTest::newRow("vazios") << "" << "" << false;
        QTest::newRow("um vazio") << "10.0.0.1" << "" << false;
    }
    void mesmoEndereco()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, esperado);
        QCOMPARE(ip::mesmoEndereco(a, b), esperado);
        QCOMPARE(ip::mesmoEndereco(b, a), esperado);
    }

    void validarIpv4_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("valido") << "192.168.1.10" << "";
        QTest::newRow("zeros a esquerda") << "192.168.001.010" << "";
        QTest::newRow("vazio") << "" << "Informe o endereço.";
        QTest::newRow("brancos") << "   " << "Informe o endereço.";
        QTest::newRow("cita sem aparar") << " 300.1.1.1" << invalido(QStringLiteral(" 300.1.1.1"));
        QTest::newRow("prefixo") << "10.0.0.1/24" << invalido(QStringLiteral("10.0.0.1/24"));
        QTest::newRow("porcento no texto") << "%1.%2" << invalido(QStringLiteral("%1.%2"));
    }
    void validarIpv4()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ip::validarIpv4(texto), esperado);
    }

    void validarMascara_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("/24") << "255.255.255.0" << "";
        QTest::newRow("zero") << "0.0.0.0" << "";
        QTest::newRow("tudo") << "255.255.255.255" << "";
        QTest::newRow("/31") << "255.255.255.254" << "";
        QTest::newRow("vazio") << "" << "Informe a máscara.";
        QTest::newRow("brancos") << "  " << "Informe a máscara.";
        QTest::newRow("prefixo com barra") << "/24" << mascaraInvalida(QStringLiteral("/24"));
        QTest::newRow("prefixo") << "24" << mascaraInvalida(QStringLiteral("24"));
        QTest::newRow("nao contigua") << " 255.0.255.0" << naoContigua(QStringLiteral(" 255.0.255.0"));
        QTest::newRow("buraco no fim") << "255.255.255.253" << naoContigua(QStringLiteral("255.255.255.253"));
        QTest::newRow("comeca com zero") << "0.255.255.255" << naoContigua(QStringLiteral("0.255.255.255"));
    }
    void validarMascara()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ip::validarMascara(texto), esperado);
    }

    void normalizarMascara_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("/24") << "/24" << "255.255.255.0";
        QTest::newRow("24") << " 24 " << "255.255.255.0";
        QTest::newRow("pontuada") << "255.255.255.0" << "255.255.255.0";
        QTest::newRow("barra e pontuada") << "/255.255.255.0" << "255.255.255.0";
        QTest::newRow("zeros a esquerda") << "255.255.255.000" << "255.255.255.0";
        QTest::newRow("0") << "0" << "0.0.0.0";
        QTest::newRow("1") << "1" << "128.0.0.0";
        QTest::newRow("31") << "/31" << "255.255.255.254";
        QTest::newRow("32") << "32" << "255.255.255.255";
        QTest::newRow("12") << "12" << "255.240.0.0";
        QTest::newRow("33") << "33" << "";
        QTest::newRow("-1") << "-1" << "";
        QTest::newRow("barra sozinha") << "/" << "";
        QTest::newRow("duas barras") << "//24" << "";
        QTest::newRow("nao contigua") << "255.0.255.0" << "";
        QTest::newRow("letras") << "abc" << "";
        QTest::newRow("numero enorme") << "99999999999" << "";
        QTest::newRow("vazio") << "" << "";
    }
    void normalizarMascara()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ip::normalizarMascara(texto), esperado);
    }

    void validarEnderecoDePlaca_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("valido") << "192.168.1.10" << "/24" << "";
        QTest::newRow("vazio") << "" << "/24" << "Informe o endereço.";
        QTest::newRow("invalido") << "192.168.1" << "/24" << invalido(QStringLiteral("192.168.1"));
        QTest::newRow("zero antes da mascara") << "0.0.0.0" << "/24" << kZero;
        QTest::newRow("zero com zeros") << "000.0.00.0" << "" << kZero;
        QTest::newRow("loopback canonico") << "127.000.000.001" << "" << loopback(QStringLiteral("127.0.0.1"));
        QTest::newRow("reservado 255") << "255.255.255.255" << "" << reservado(QStringLiteral("255.255.255.255"));
        QTest::newRow("reservado 240") << "240.0.0.1" << "/24" << reservado(QStringLiteral("240.0.0.1"));
        QTest::newRow("multicast 224") << "224.0.0.1" << "" << multicast(QStringLiteral("224.0.0.1"));
        QTest::newRow("multicast 239") << "239.255.255.250" << "" << multicast(QStringLiteral("239.255.255.250"));
        QTest::newRow("223 aceito") << "223.1.1.1" << "" << "";
        QTest::newRow("rede /24") << "192.168.1.0" << "/24" << rede(QStringLiteral("192.168.1.0"));
        QTest::newRow("rede pontuada") << "10.0.0.0" << "255.0.0.0" << rede(QStringLiteral("10.0.0.0"));
        QTest::newRow("broadcast") << "192.168.1.255" << "255.255.255.0" << broadcast(QStringLiteral("192.168.1.255"));
        QTest::newRow("broadcast /30") << "10.0.0.3" << "30" << broadcast(QStringLiteral("10.0.0.3"));
        QTest::newRow("rede sem mascara") << "192.168.1.0" << "" << "";
        QTest::newRow("mascara inutilizavel") << "192.168.1.0" << "255.0.255.0" << "";
        QTest::newRow("/31 rede") << "10.0.0.0" << "/31" << "";
        QTest::newRow("/31 broadcast") << "10.0.0.1" << "31" << "";
        QTest::newRow("/32") << "10.0.0.1" << "/32" << "";
        QTest::newRow("/0 aceito") << "10.0.0.1" << "0" << "";
        QTest::newRow("0.x aceito") << "0.1.2.3" << "/8" << "";
        QTest::newRow("link-local aceito") << "169.254.1.1" << "/16" << "";
    }
    void validarEnderecoDePlaca()
    {
        QFETCH(QString, endereco);
        QFETCH(QString, mascara);
        QFETCH(QString, esperado);
        QCOMPARE(ip::validarEnderecoDePlaca(endereco, mascara), esperado);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_ip_verificacoes, TesteIp)
#include "tst_ip_verificacoes.moc"
