#include "shell/EnderecoDoEquipamento.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

namespace {
const QString notaEsquema = QStringLiteral("Tirei o \"http://\" — aqui vai só o endereço.");
const QString notaCaminho = QStringLiteral("Tirei o caminho depois da barra.");
const QString notaPorta = QStringLiteral("Tirei a porta do endereço — ela vai no campo Porta.");
} // namespace

class TesteEndereco : public QObject {
    Q_OBJECT
private slots:
    void limpeza_data();
    void limpeza();
    void porta_data();
    void porta();
    void zonaIpv6_data();
    void zonaIpv6();
};

void TesteEndereco::limpeza_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("nota");
    QTest::addColumn<bool>("mudou");

    QTest::newRow("simples") << "192.168.0.1" << "192.168.0.1" << "" << false;
    QTest::newRow("espaços em volta") << "  host.lan \t" << "host.lan" << "" << false;
    QTest::newRow("só espaços") << "   " << "" << "" << false;
    QTest::newRow("vazio") << "" << "" << "" << false;
    QTest::newRow("http") << "http://10.0.0.1" << "10.0.0.1" << notaEsquema << true;
    QTest::newRow("https maiúsculo e caminho") << "HTTPS://host/painel" << "host" << notaEsquema << true;
    QTest::newRow("HtTp misto") << "HtTp://host" << "host" << notaEsquema << true;
    QTest::newRow("caminho") << "host/x/y" << "host" << notaCaminho << true;
    QTest::newRow("barra no fim") << "host/" << "host" << notaCaminho << true;
    QTest::newRow("ipv4 com porta") << "10.1.2.3:2222" << "10.1.2.3" << notaPorta << true;
    QTest::newRow("esquema, ipv4 e porta") << "https://10.1.2.3:8443/x" << "10.1.2.3" << notaEsquema << true;
    QTest::newRow("caminho e porta") << "10.1.2.3:80/admin" << "10.1.2.3" << notaCaminho << true;
    QTest::newRow("nome com porta fica") << "host.lan:2222" << "host.lan:2222" << "" << false;
    QTest::newRow("quatro dígitos num grupo") << "1000.1.1.1:22" << "1000.1.1.1:22" << "" << false;
    QTest::newRow("três grupos") << "10.1.2:22" << "10.1.2:22" << "" << false;
    QTest::newRow("porta vazia") << "10.1.2.3:" << "10.1.2.3:" << "" << false;
    QTest::newRow("esquema sem nada") << "http://" << "" << notaEsquema << true;
    QTest::newRow("só caminho") << "/painel" << "" << notaCaminho << true;
    QTest::newRow("ftp não é esquema") << "ftp://host" << "ftp:" << notaCaminho << true;
    QTest::newRow("espaços e esquema") << "  http://host  " << "host" << notaEsquema << true;
}

void TesteEndereco::limpeza()
{
    QFETCH(QString, digitado);
    QFETCH(QString, endereco);
    QFETCH(QString, nota);
    QFETCH(bool, mudou);

    const EnderecoLimpo r = limparEndereco(digitado);
    QCOMPARE(r.endereco, endereco);
    QCOMPARE(r.nota, nota);
    QCOMPARE(r.mudou, mudou);
}

void TesteEndereco::porta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("porta");

    QTest::newRow("padrão") << "22" << 22;
    QTest::newRow("outra") << "2222" << 2222;
    QTest::newRow("espaços") << " 2200 " << 2200;
    QTest::newRow("letras") << "abc" << 22;
    QTest::newRow("vazio") << "" << 22;
    QTest::newRow("zero") << "0" << 22;
    QTest::newRow("negativa") << "-5" << 22;
    QTest::newRow("fora de 32 bits") << "4294967318" << 22;
    QTest::newRow("acima de 65535 segue") << "70000" << 70000; // the session turns it into 22
    QTest::newRow("hexadecimal") << "0x16" << 22;
    QTest::newRow("decimal com ponto") << "22.5" << 22;
}

void TesteEndereco::porta()
{
    QFETCH(QString, texto);
    QFETCH(int, porta);
    QCOMPARE(portaDoCampo(texto), porta);
}

// A "%" is an IPv6 zone (an interface of this computer) or nothing: anything
// else is refused before a connection is tried, and a zone is kept as typed.
void TesteEndereco::zonaIpv6_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<bool>("aceito");

    QTest::newRow("link-local com interface") << "fe80::1%eth0" << "fe80::1%eth0" << true;
    QTest::newRow("interface numerada") << "fe80::12%3" << "fe80::12%3" << true;
    QTest::newRow("letra maiuscula mantida") << "FE80::1%Wlan0" << "FE80::1%Wlan0" << true;
    QTest::newRow("interface com ponto e traco") << "fe80::1%br-lan.10" << "fe80::1%br-lan.10" << true;
    QTest::newRow("ipv6 sem zona") << "2001:db8::1" << "2001:db8::1" << true;
    QTest::newRow("zona vazia") << "fe80::1%" << "fe80::1%" << false;
    QTest::newRow("zona com espaco") << "fe80::1%eth0 x" << "fe80::1%eth0 x" << false;
    QTest::newRow("zona com virgula") << "fe80::1%eth0,outro" << "fe80::1%eth0,outro" << false;
    QTest::newRow("zona com placeholder") << "fe80::1%%1" << "fe80::1%%1" << false;
    QTest::newRow("zona longa demais") << "fe80::1%abcdefghijklmnop" << "fe80::1%abcdefghijklmnop" << false;
    QTest::newRow("por cento num nome") << "host%1" << "host%1" << false;
    QTest::newRow("por cento num ipv4") << "10.0.0.1%eth0" << "10.0.0.1%eth0" << false;
}

void TesteEndereco::zonaIpv6()
{
    QFETCH(QString, digitado);
    QFETCH(QString, endereco);
    QFETCH(bool, aceito);
    const EnderecoLimpo r = limparEndereco(digitado);
    QCOMPARE(r.endereco, endereco);
    QCOMPARE(r.erro.isEmpty(), aceito);
    if (!aceito)
        QVERIFY(r.erro.startsWith(QStringLiteral("Endereço inválido:")));
}

ZUNA_TESTE_GUILESS_MAIN(tst_endereco, TesteEndereco)
#include "tst_endereco.moc"
