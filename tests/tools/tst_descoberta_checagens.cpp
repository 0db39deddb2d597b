// The discovery module without the appliance: validators, readers, the
// self-test's explanation and the rescue's command line and standard input.

#include "core/Transporte.h"
#include "tools/Descoberta.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace ds = zuna::dominio::descoberta;

namespace {

QJsonObject jsonDaBusca(const char* texto)
{
    return QJsonDocument::fromJson(QByteArray(texto)).object();
}

} // namespace

class TesteDescobertaChecagens : public QObject {
    Q_OBJECT
private slots:
    // The card a search starts on: up and not loopback, by its type or its flags.
    void placaInicial_data()
    {
        // Each card as "name type status on flags" (on: 1 or 0; "-" for empty).
        QTest::addColumn<QStringList>("placas");
        QTest::addColumn<QString>("inicial");
        QTest::newRow("loopback primeiro")
            << QStringList{"lo0 loopback active 1 UP,LOOPBACK,RUNNING", "em0 ethernet active 1 UP,BROADCAST,RUNNING"}
            << "em0";
        QTest::newRow("loopback só nas flags")
            << QStringList{"lo1 - active 1 UP,LOOPBACK", "em1 ethernet active 1 UP,RUNNING"} << "em1";
        QTest::newRow("a desligada fica para depois")
            << QStringList{"lo0 loopback active 1 LOOPBACK", "em0 ethernet down 0 BROADCAST",
                           "em1 ethernet active 1 UP"}
            << "em1";
        QTest::newRow("sem cabo não serve")
            << QStringList{"em0 ethernet no_carrier 1 UP", "em1 ethernet active 1 UP"} << "em1";
        QTest::newRow("nenhuma ligada") << QStringList{"lo0 loopback active 1 LOOPBACK", "em3 ethernet down 0 -"}
                                        << "em3";
        QTest::newRow("só loopback") << QStringList{"lo0 loopback active 1 LOOPBACK"} << "lo0";
        QTest::newRow("nenhuma placa") << QStringList{} << "";
    }
    void placaInicial()
    {
        QFETCH(QStringList, placas);
        QFETCH(QString, inicial);
        QList<zuna::dominio::interfaces::Placa> lidas;
        for (const QString& descricao : placas) {
            const QStringList partes = descricao.split(QLatin1Char(' '));
            zuna::dominio::interfaces::Placa p;
            p.nome = partes.at(0);
            p.tipo = partes.at(1) == QLatin1String("-") ? QString() : partes.at(1);
            p.status = QString(partes.at(2)).replace(QLatin1Char('_'), QLatin1Char(' '));
            p.ativa = partes.at(3) == QLatin1String("1");
            p.flags = partes.at(4) == QLatin1String("-") ? QString() : partes.at(4);
            lidas.append(p);
        }
        QCOMPARE(ds::placaInicialDaBusca(lidas), inicial);
    }

    void placa_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazia") << "   "
                               << "Escolha por qual placa de rede do equipamento procurar.";
        QTest::newRow("comum") << " eth0 "
                               << "";
        QTest::newRow("vlan com ponto") << "eth0.100"
                                        << "";
        QTest::newRow("traço e sublinhado") << "br-lan_2"
                                            << "";
        QTest::newRow("outro alfabeto") << "сеть0"
                                        << "";
        QTest::newRow("espaço") << "eth 0"
                                << "Nome de placa inválido.";
        QTest::newRow("dois pontos") << "eth0:1"
                                     << "Nome de placa inválido.";
        QTest::newRow("aspas") << "eth0'"
                               << "Nome de placa inválido.";
        QTest::newRow("traço inicial") << "-v"
                                       << "Nome de placa inválido.";
    }
    void placa()
    {
        QFETCH(QString, placa);
        QFETCH(QString, erro);
        QCOMPARE(ds::validarPlaca(placa), erro);
    }

    void espera_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<bool>("valida");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("15") << 15 << true;
        QTest::newRow("16") << 16 << false;
    }
    void espera()
    {
        QFETCH(int, segundos);
        QFETCH(bool, valida);
        QCOMPARE(ds::validarEspera(segundos),
                 valida ? QString() : QStringLiteral("O tempo de espera vai de 1 a 15 segundos."));
    }

    // Each row breaks one value of a good rescue; the first failing check speaks.
    void resgate_data()
    {
        QTest::addColumn<QStringList>("valores"); // placa, mac, ip, cidr, usuario, senha
        QTest::addColumn<QString>("erro");
        const QStringList bom{"eth0", "00:1a:2b:3c:4d:5e", "192.168.1.250", "24", "root", "s3nha"};
        auto com = [&bom](int i, const QString& v) {
            QStringList l = bom;
            l[i] = v;
            return l;
        };
        const QString ip = QStringLiteral("Endereço IP inválido (IPv4).");
        const QString mascara = QStringLiteral("Máscara inválida: use um número de 1 a 32.");
        QTest::newRow("bom") << bom << "";
        QTest::newRow("mac maiúsculo e brancos") << com(1, " 00:1A:2B:3C:4D:5E ") << "";
        QTest::newRow("placa vazia antes de tudo")
            << QStringList{"", "x", "x", "x", "", ""} << "Escolha por qual placa de rede do equipamento procurar.";
        QTest::newRow("placa inválida") << com(0, "eth 0") << "Nome de placa inválido.";
        QTest::newRow("mac com traços") << com(1, "00-1a-2b-3c-4d-5e")
                                        << "Endereço físico inválido (use aa:bb:cc:dd:ee:ff).";
        QTest::newRow("mac curto") << com(1, "00:1a:2b:3c:4d") << "Endereço físico inválido (use aa:bb:cc:dd:ee:ff).";
        QTest::newRow("ip de três partes") << com(2, "192.168.1") << ip;
        QTest::newRow("ip com 256") << com(2, "192.168.1.256") << ip;
        QTest::newRow("ip com quatro dígitos") << com(2, "192.168.1.0010") << ip;
        QTest::newRow("ip com brancos") << com(2, " 10.0.0.1 ") << "";
        QTest::newRow("ip vazio") << com(2, "") << ip;
        // A word the tool would take for an option, or read otherwise than typed.
        QTest::newRow("ip com sinal de menos") << com(2, "-0.1.2.3") << ip;
        QTest::newRow("ip com sinal de mais") << com(2, "+1.2.3.4") << ip;
        QTest::newRow("ip com branco dentro") << com(2, "1. 2.3.4") << ip;
        QTest::newRow("ip com dígitos de outro alfabeto") << com(2, "١.2.3.4") << ip;
        QTest::newRow("prefixo 0") << com(3, "0") << mascara;
        QTest::newRow("prefixo 33") << com(3, "33") << mascara;
        QTest::newRow("prefixo texto") << com(3, "/24") << mascara;
        QTest::newRow("prefixo 32") << com(3, " 32 ") << "";
        QTest::newRow("prefixo com sinal") << com(3, "+24") << mascara;
        QTest::newRow("prefixo negativo") << com(3, "-8") << mascara;
        QTest::newRow("usuário vazio") << com(4, "  ") << "Informe o usuário do equipamento.";
        QTest::newRow("usuário com espaço") << com(4, "ro ot") << "Nome de usuário inválido.";
        QTest::newRow("usuário como opção") << com(4, "-oProxyCommand") << "Nome de usuário inválido.";
        QTest::newRow("senha vazia") << com(5, "") << "Informe a senha do equipamento que vai receber o endereço.";
        QTest::newRow("senha só de brancos") << com(5, "   ") << "";
        const QString controle =
            QStringLiteral("A senha não pode ter quebra de linha nem outro caractere de controle.");
        QTest::newRow("senha com quebra de linha") << com(5, "s3nha\nroot") << controle;
        QTest::newRow("senha com retorno") << com(5, "s3nha\r") << controle;
        QTest::newRow("senha com tabulação") << com(5, "s3\tnha") << controle;
    }
    void resgate()
    {
        QFETCH(QStringList, valores);
        QFETCH(QString, erro);
        QCOMPARE(ds::validarResgate(valores[0], valores[1], valores[2], valores[3], valores[4], valores[5]), erro);
    }

    void busca()
    {
        const ds::Busca b = ds::lerBusca(jsonDaBusca(R"({"interface":"eth0","equipamentos":[
            {"mac":"00:1A:2B:3C:4D:5E","nome":"zuna","kernel":"Linux","ips":"10.0.0.2/24"},
            {"mac":"","nome":"sem mac"},{"nome":"sem mac também"},"texto",
            {"mac":"aa:bb:cc:dd:ee:ff","ips":5}]})"));
        QVERIFY(b.valido);
        QCOMPARE(b.interface, QStringLiteral("eth0"));
        QCOMPARE(b.equipamentos.size(), 2);
        QCOMPARE(b.equipamentos[0].kernel, QStringLiteral("Linux"));
        QCOMPARE(b.equipamentos[1].ips, QString());

        const ds::Busca vazia = ds::lerBusca(jsonDaBusca(R"({"interface":"eth1","equipamentos":[]})"));
        QVERIFY(vazia.valido);
        QVERIFY(vazia.equipamentos.isEmpty());
        QVERIFY(!ds::lerBusca(jsonDaBusca(R"({"interface":"eth1"})")).valido);
    }

    void autoteste_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("explicacao");
        QTest::newRow("tudo bem") << QByteArray(R"({"bpf":true,"cripto":true,"mensagem":"ok"})") << true << "";
        QTest::newRow("sem bpf")
            << QByteArray(R"({"bpf":false,"cripto":true})") << true
            << "Este equipamento não deu acesso à captura de rede. A busca por rede física não vai "
               "achar nada neste equipamento.";
        QTest::newRow("sem bpf com mensagem") << QByteArray(R"({"bpf":false,"mensagem":"Sem /dev/bpf."})") << true
                                              << "Sem /dev/bpf. A busca por rede física não vai achar nada neste "
                                                 "equipamento.";
        QTest::newRow("cripto falhou") << QByteArray(R"({"bpf":true,"cripto":false})") << true
                                       << "O autoteste de criptografia deste equipamento falhou. A busca continua "
                                          "funcionando; o que fica indisponível é dar endereço a um equipamento pelo "
                                          "endereço físico dele.";
        // The flag as the tool may write it.
        QTest::newRow("bpf texto") << QByteArray(R"({"bpf":"true","cripto":true})") << true << "";
        QTest::newRow("sem bpf na resposta") << QByteArray(R"({"cripto":false})") << false << "";
    }
    void autoteste()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, explicacao);
        const ds::Autoteste a = ds::lerAutoteste(QJsonDocument::fromJson(dados).object());
        QCOMPARE(a.valido, valido);
        QCOMPARE(ds::explicarAutoteste(a), explicacao);
    }

    void resgateLido_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::newRow("completo") << QByteArray(R"({"mac":"aa","ip":"10.0.0.9","cidr":"24","mensagem":"ok"})") << true;
        QTest::newRow("sem ip") << QByteArray(R"({"mac":"aa","mensagem":"ok"})") << false;
        QTest::newRow("ip em branco") << QByteArray(R"({"mac":"aa","ip":"  "})") << false;
        QTest::newRow("sem mac") << QByteArray(R"({"ip":"10.0.0.9"})") << false;
    }
    void resgateLido()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QCOMPARE(ds::lerResgate(QJsonDocument::fromJson(dados).object()).valido, valido);
    }

    void linhasEEntrada()
    {
        QCOMPARE(ds::linhaDeProcurar(QStringLiteral(" eth0 "), 15),
                 QStringLiteral("'/opt/zuna/bin/descoberta' 'procurar' 'eth0' '15'"));
        QCOMPARE(ds::linhaDeResgatar(QStringLiteral(" eth0"), QStringLiteral(" 00:1A:2B:3C:4D:5E "),
                                     QStringLiteral(" 10.0.0.9 "), QStringLiteral("24 "), QStringLiteral(" root ")),
                 QStringLiteral(
                     "'/opt/zuna/bin/descoberta' 'configurar' 'eth0' '00:1a:2b:3c:4d:5e' '10.0.0.9' '24' 'root'"));
        QCOMPARE(ds::entradaDoResgate(QStringLiteral(" a senha ")), QStringLiteral(" a senha \n"));
        QCOMPARE(ds::limiteDeSilencioDaBuscaMs(15), 45000);
        QVERIFY(ds::limiteDeSilencioDaBuscaMs(1) >= zuna::kSilencioPadraoMs);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_descoberta_checagens, TesteDescobertaChecagens)
#include "tst_descoberta_checagens.moc"
