// The DHCP checks, one table each: what passes, and the exact message of
// each refusal (the first fault found, in the order the checks run).
#include "dhcp_dns/Dhcp.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

namespace dhcp = zuna::dominio::dhcp;

namespace {

using Checagem = QString (*)(const QString&);

dhcp::Faixa faixaBoa()
{
    dhcp::Faixa f;
    f.interface = QStringLiteral("em1");
    f.network = QStringLiteral("192.168.10.0");
    f.netmask = QStringLiteral("255.255.255.0");
    f.range_start = QStringLiteral("192.168.10.100");
    f.range_end = QStringLiteral("192.168.10.200");
    f.gateway = QStringLiteral("192.168.10.1");
    return f;
}

QString naoIpv4(const QString& texto)
{
    return QStringLiteral("\"%1\" não é um endereço IPv4 válido (use algo como 192.168.1.10).").arg(texto);
}

dhcp::Reserva reserva(int id, const QString& nome, const QString& mac, const QString& ip)
{
    dhcp::Reserva r;
    r.id = id;
    r.hostname = nome;
    r.mac = mac;
    r.ip = ip;
    return r;
}

} // namespace

class TesteDhcpChecagens : public QObject {
    Q_OBJECT

private slots:
    void camposSimples_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        enum { Placa, Maquina, Dominio, Destino, TempoFaixa, TempoGeral, Comentario, Mac };
        const QString letraRuimDaPlaca = QStringLiteral("O nome da placa tem um caractere que não serve: \"%1\".");
        const QString tempoFaixa =
            QStringLiteral("O tempo de aluguel vai de 0 (usar o geral) a 31536000 segundos (um ano).");
        const QString tempoGeral = QStringLiteral("O tempo de aluguel geral vai de 30 a 31536000 segundos (um ano).");

        QTest::newRow("placa com brancos em volta") << int(Placa) << "  em0 "
                                                    << "";
        QTest::newRow("placa vm-nat") << int(Placa) << "vm-nat"
                                      << "";
        QTest::newRow("placa vazia") << int(Placa) << "   "
                                     << "Escolha a placa de rede.";
        QTest::newRow("placa começa com dígito")
            << int(Placa) << "0em"
            << "O nome da placa começa com \"0\" — ele precisa começar com uma letra (ex.: vtnet0, vm-nat).";
        QTest::newRow("placa com branco dentro") << int(Placa) << "em 0" << letraRuimDaPlaca.arg(QStringLiteral(" "));
        QTest::newRow("placa acentuada") << int(Placa) << "plác0" << letraRuimDaPlaca.arg(QStringLiteral("á"));
        QTest::newRow("placa dígito e acento: o acento vence")
            << int(Placa) << "1é" << letraRuimDaPlaca.arg(QStringLiteral("é"));

        QTest::newRow("máquina") << int(Maquina) << "-pc_01"
                                 << "";
        QTest::newRow("máquina vazia") << int(Maquina) << ""
                                       << "Informe o nome da máquina.";
        QTest::newRow("máquina com ponto") << int(Maquina) << "pc.lan"
                                           << "O nome só aceita letras, números, _ e -. Encontrei \".\".";

        QTest::newRow("domínio vazio") << int(Dominio) << ""
                                       << "";
        QTest::newRow("domínio") << int(Dominio) << "escritorio.lan"
                                 << "";
        QTest::newRow("domínio com barra") << int(Dominio) << "a/b"
                                           << "O domínio tem um caractere que não serve: \"/\".";

        QTest::newRow("destino local7") << int(Destino) << "local7"
                                        << "";
        QTest::newRow("destino vazio") << int(Destino) << ""
                                       << "";
        QTest::newRow("destino com hífen") << int(Destino) << "local-7"
                                           << "O destino do registro só aceita letras e números. Encontrei \"-\".";

        QTest::newRow("tempo da faixa vazio") << int(TempoFaixa) << ""
                                              << "";
        QTest::newRow("tempo da faixa 0") << int(TempoFaixa) << "0"
                                          << "";
        QTest::newRow("tempo da faixa um ano") << int(TempoFaixa) << "31536000"
                                               << "";
        QTest::newRow("tempo da faixa um ano e 1") << int(TempoFaixa) << "31536001" << tempoFaixa;
        QTest::newRow("tempo da faixa -1") << int(TempoFaixa) << "-1" << tempoFaixa;
        QTest::newRow("tempo da faixa 60s") << int(TempoFaixa) << "60s" << tempoFaixa;
        QTest::newRow("tempo da faixa além de 32 bits") << int(TempoFaixa) << "99999999999" << tempoFaixa;

        QTest::newRow("tempo geral vazio") << int(TempoGeral) << " "
                                           << "Informe o tempo de aluguel.";
        QTest::newRow("tempo geral 29") << int(TempoGeral) << "29" << tempoGeral;
        QTest::newRow("tempo geral 30") << int(TempoGeral) << "30"
                                        << "";
        QTest::newRow("tempo geral um ano") << int(TempoGeral) << " 31536000 "
                                            << "";

        QTest::newRow("comentário de 200") << int(Comentario) << QString(200, QLatin1Char('x')) << "";
        QTest::newRow("comentário de 200 com brancos")
            << int(Comentario) << QStringLiteral("  %1  ").arg(QString(200, QLatin1Char('x'))) << "";
        QTest::newRow("comentário de 201")
            << int(Comentario) << QString(201, QLatin1Char('x')) << "O comentário passa de 200 letras.";
        // A line feed in the comment would start a block of its own in the server's file.
        const QString umaLinha = QStringLiteral("Comentário: sem quebra de linha nem caractere de controle.");
        QTest::newRow("comentário com quebra de linha")
            << int(Comentario) << QStringLiteral("lab\nhost intruso { hardware ethernet 0:1:2:3:4:5; }") << umaLinha;
        QTest::newRow("comentário com tabulação") << int(Comentario) << QStringLiteral("a\tb") << umaLinha;
        QTest::newRow("comentário com retorno de carro") << int(Comentario) << QStringLiteral("a\rb") << umaLinha;
        QTest::newRow("comentário com NUL")
            << int(Comentario) << QString(QStringLiteral("a") + QChar(0) + "b") << umaLinha;
        QTest::newRow("comentário acentuado")
            << int(Comentario) << QStringLiteral("Impressora do 2º andar — sala") << "";

        const QString macRuim = QStringLiteral("Endereço físico inválido — use algo como AA:BB:CC:DD:EE:FF.");
        QTest::newRow("mac vazio") << int(Mac) << "" << macRuim;
        QTest::newRow("mac curto") << int(Mac) << "aa:bb:cc:dd:ee" << macRuim;
        QTest::newRow("mac bom") << int(Mac) << "aabbccddeeff"
                                 << "";
    }

    void camposSimples()
    {
        QFETCH(int, qual);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        const Checagem checagens[] = {dhcp::validarPlaca,        dhcp::validarNomeDaMaquina,
                                      dhcp::validarDominio,      dhcp::validarDestinoDoRegistro,
                                      dhcp::validarTempoDaFaixa, dhcp::validarTempoGeral,
                                      dhcp::validarComentario,   dhcp::validarMac};
        QCOMPARE(checagens[qual](valor), esperado);
    }

    void normalizarMac_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        const QString forma = QStringLiteral("AA:BB:CC:0D:0E:FF");
        QTest::newRow("hífens") << "aa-bb-cc-0d-0e-ff" << forma;
        QTest::newRow("pontos a cada quatro") << "aabb.cc0d.0eff" << forma;
        QTest::newRow("dois-pontos") << "AA:BB:CC:0D:0E:FF" << forma;
        QTest::newRow("sem separador, minúsculas") << "aabbcc0d0eff" << forma;
        QTest::newRow("letras que não são hex são puladas") << "xaa:bb:cc:0d:0e:ffz" << forma;
        QTest::newRow("com brancos em volta") << "  aabbcc0d0eff  " << forma;
        QTest::newRow("catorze dígitos") << "aabbcc0d0eff12"
                                         << "";
        QTest::newRow("treze dígitos") << "aabbcc0d0eff1"
                                       << "";
        QTest::newRow("dez dígitos") << "aabbcc0d0e"
                                     << "";
        QTest::newRow("vazio") << ""
                               << "";
    }

    void normalizarMac()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QCOMPARE(dhcp::normalizarMac(digitado), esperado);
    }

    // One row per message, in the order the steps run: each row breaks only
    // the step it names, so an earlier step that fired would show.
    void validarFaixa_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("campo2");
        QTest::addColumn<QString>("valor2");
        QTest::addColumn<QString>("esperado");
        const QString nada;
        QTest::newRow("boa") << nada << nada << nada << nada << "";
        QTest::newRow("rede") << "network"
                              << "192.168.10" << nada << nada << "Rede: " + naoIpv4(QStringLiteral("192.168.10"));
        QTest::newRow("primeiro") << "range_start"
                                  << "x" << nada << nada
                                  << "Primeiro endereço da faixa: " + naoIpv4(QStringLiteral("x"));
        QTest::newRow("último") << "range_end"
                                << "300.1.1.1" << nada << nada
                                << "Último endereço da faixa: " + naoIpv4(QStringLiteral("300.1.1.1"));
        QTest::newRow("caminho vazio") << "gateway"
                                       << "" << nada << nada << "Caminho padrão: Informe o endereço.";
        QTest::newRow("dns principal") << "dns_primary"
                                       << "8.8.8" << nada << nada
                                       << "DNS principal: " + naoIpv4(QStringLiteral("8.8.8"));
        QTest::newRow("dns reserva") << "dns_secondary"
                                     << "a.b" << nada << nada << "DNS reserva: " + naoIpv4(QStringLiteral("a.b"));
        QTest::newRow("hora") << "ntp_server"
                              << "pool.ntp.org" << nada << nada
                              << "Servidor de hora: " + naoIpv4(QStringLiteral("pool.ntp.org"));
        QTest::newRow("brancos nos opcionais passam") << "dns_primary"
                                                      << "   "
                                                      << "ntp_server"
                                                      << " "
                                                      << "";
        QTest::newRow("invertida") << "range_start"
                                   << "192.168.10.201" << nada << nada
                                   << "O primeiro endereço da faixa (192.168.10.201) vem depois do último "
                                      "(192.168.10.200).";
        QTest::newRow("fora da rede")
            << "range_end"
            << "192.168.11.20"
            << "network"
            << " 192.168.10.0 "
            << "A faixa 192.168.10.100 – 192.168.11.20 cai fora da rede 192.168.10.0/255.255.255.0. Nenhuma máquina "
               "receberia esses endereços.";
        QTest::newRow("máscara como prefixo não serve aqui")
            << "netmask"
            << "24" << nada << nada << "\"24\" não é uma máscara válida (use algo como 255.255.255.0).";
        QTest::newRow("máscara não contígua")
            << "netmask"
            << "255.0.255.0" << nada << nada << "\"255.0.255.0\" não é uma máscara contígua (algo como 255.255.255.0).";
        QTest::newRow("caminho fora")
            << "gateway"
            << "10.0.0.1" << nada << nada
            << "O caminho padrão 10.0.0.1 está fora da rede 192.168.10.0/255.255.255.0. Quem recebesse esta "
               "configuração ficaria sem saída para fora da rede local.";
        QTest::newRow("rede com bits de máquina")
            << "network"
            << "192.168.10.5" << nada << nada
            << "192.168.10.5 não é o endereço da rede para a máscara 255.255.255.0 — o servidor recusaria esta "
               "configuração. Para esta faixa, o endereço da rede é 192.168.10.0.";
        QTest::newRow("caminho dentro")
            << "gateway"
            << "192.168.10.150" << nada << nada
            << "O caminho padrão 192.168.10.150 está DENTRO da faixa 192.168.10.100 – 192.168.10.200. O endereço do "
               "roteador seria entregue a alguma máquina da rede, e os dois passariam a responder pelo mesmo IP. "
               "Ajuste a faixa para que ela não inclua o caminho padrão.";
        QTest::newRow("endereço da rede")
            << "range_start"
            << "192.168.10.0"
            << "gateway"
            << "192.168.10.254"
            << "A faixa 192.168.10.0 – 192.168.10.200 inclui 192.168.10.0, que é o endereço DA REDE e não pode ser "
               "entregue a ninguém. Comece a faixa no endereço seguinte.";
        QTest::newRow("broadcast")
            << "range_end"
            << "192.168.10.255" << nada << nada
            << "A faixa 192.168.10.100 – 192.168.10.255 inclui 192.168.10.255, que é o endereço de BROADCAST desta "
               "rede e não pode ser entregue a ninguém. Termine a faixa no endereço anterior.";
    }

    void validarFaixa()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, campo2);
        QFETCH(QString, valor2);
        QFETCH(QString, esperado);
        dhcp::Faixa f = faixaBoa();
        const auto mudar = [&f](const QString& nome, const QString& v) {
            QString* alvos[] = {&f.network, &f.netmask,     &f.range_start,   &f.range_end,
                                &f.gateway, &f.dns_primary, &f.dns_secondary, &f.ntp_server};
            const QStringList nomes{"network", "netmask",     "range_start",   "range_end",
                                    "gateway", "dns_primary", "dns_secondary", "ntp_server"};
            if (!nome.isEmpty())
                *alvos[nomes.indexOf(nome)] = v;
        };
        mudar(campo, valor);
        mudar(campo2, valor2);
        QCOMPARE(dhcp::validarFaixa(f), esperado);
    }

    void faixaBarra31PodeEntregarARede()
    {
        dhcp::Faixa f;
        f.network = QStringLiteral("10.0.0.0");
        f.netmask = QStringLiteral("255.255.255.254");
        f.range_start = QStringLiteral("10.0.0.0");
        f.range_end = QStringLiteral("10.0.0.0");
        f.gateway = QStringLiteral("10.0.0.1");
        QCOMPARE(dhcp::validarFaixa(f), QString());
    }

    void avisoDePlacaComFaixa_data()
    {
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("anterior");
        QTest::addColumn<QString>("esperado");
        const QString aviso = QStringLiteral("A placa em1 já tem uma faixa (192.168.10.100 – 192.168.10.200). Salvar "
                                             "aqui SUBSTITUI aquela faixa — ela não é guardada em outro lugar.");
        QTest::newRow("mesma placa em outra caixa") << "EM1"
                                                    << " em1 "
                                                    << "";
        QTest::newRow("nova numa placa com faixa") << " em1 "
                                                   << "" << aviso;
        QTest::newRow("mudada para a placa de outra, noutra caixa")
            << "Em1"
            << "em2" << QString(aviso).replace(QStringLiteral("placa em1"), QStringLiteral("placa Em1"));
        QTest::newRow("placa livre") << "em9"
                                     << "em1"
                                     << "";
    }

    void avisoDePlacaComFaixa()
    {
        QFETCH(QString, placa);
        QFETCH(QString, anterior);
        QFETCH(QString, esperado);
        dhcp::Faixa outra = faixaBoa();
        outra.interface = QStringLiteral("em2");
        outra.range_start = QStringLiteral("10.0.0.5");
        const QList<dhcp::Faixa> carregadas{faixaBoa(), outra};
        dhcp::Faixa nova = faixaBoa();
        nova.interface = placa;
        QCOMPARE(dhcp::avisoDePlacaComFaixa(carregadas, nova, anterior), esperado);
    }

    void validarReservaDuplicada_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nova e livre") << 0 << "00:11:22:33:44:99"
                                      << "192.168.10.99"
                                      << "";
        QTest::newRow("ela mesma, sem mudança") << 7 << "aa:bb:cc:00:11:22"
                                                << "192.168.10.20"
                                                << "";
        QTest::newRow("nova com o mac em outra caixa")
            << 0 << "aabbcc001122"
            << "192.168.10.99"
            << "O endereço físico AA:BB:CC:00:11:22 já está reservado para \"impressora\".";
        QTest::newRow("nova com o ip de outra") << 0 << "00:11:22:33:44:99"
                                                << " 192.168.10.30 "
                                                << "O endereço 192.168.10.30 já está reservado para \"nas\".";
        // The first reservation matches by IP before the second one is looked at.
        QTest::newRow("a primeira reserva que bate decide")
            << 0 << "00:1B:21:3C:4D:5E"
            << "192.168.10.20"
            << "O endereço 192.168.10.20 já está reservado para \"impressora\".";
    }

    void validarReservaDuplicada()
    {
        QFETCH(int, id);
        QFETCH(QString, mac);
        QFETCH(QString, ip);
        QFETCH(QString, esperado);
        const QList<dhcp::Reserva> carregadas{
            reserva(7, QStringLiteral("impressora"), QStringLiteral("AA:BB:CC:00:11:22"),
                    QStringLiteral("192.168.10.20")),
            reserva(8, QStringLiteral("nas"), QStringLiteral("00:1B:21:3C:4D:5E"), QStringLiteral("192.168.10.30")),
        };
        QCOMPARE(dhcp::validarReservaDuplicada(carregadas, reserva(id, QStringLiteral("x"), mac, ip)), esperado);
    }

    void avisoDeReservaForaDasFaixas_data()
    {
        QTest::addColumn<bool>("comFaixas");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem faixas") << false << "172.16.0.9"
                                    << "";
        QTest::newRow("dentro da rede, fora do trecho") << true << "192.168.10.20"
                                                        << "";
        QTest::newRow("na rede de uma faixa desligada") << true << "10.20.0.9"
                                                        << "";
        QTest::newRow("não é endereço") << true << "abc"
                                        << "";
        QTest::newRow("fora de todas")
            << true << " 172.16.0.9 "
            << "O endereço 172.16.0.9 não pertence a nenhuma das faixas configuradas. A reserva é guardada, mas "
               "nenhuma máquina vai recebê-la.";
    }

    void avisoDeReservaForaDasFaixas()
    {
        QFETCH(bool, comFaixas);
        QFETCH(QString, ip);
        QFETCH(QString, esperado);
        dhcp::Faixa desligada = faixaBoa();
        desligada.network = QStringLiteral("10.20.0.0");
        desligada.netmask = QStringLiteral("/24");
        desligada.enabled = false;
        dhcp::Faixa semMascara = faixaBoa();
        semMascara.network = QStringLiteral("172.16.0.0");
        semMascara.netmask = QString();
        const QList<dhcp::Faixa> faixas =
            comFaixas ? QList<dhcp::Faixa>{faixaBoa(), desligada, semMascara} : QList<dhcp::Faixa>{};
        QCOMPARE(dhcp::avisoDeReservaForaDasFaixas(faixas, reserva(0, QStringLiteral("x"), QString(), ip)), esperado);
    }

    void prefixoDaMascara_data()
    {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<int>("prefixo");
        QTest::newRow("24") << "255.255.255.0" << 24;
        QTest::newRow("/30") << "/30" << 30;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << 0;
        QTest::newRow("32") << "255.255.255.255" << 32;
        QTest::newRow("não contígua") << "255.0.255.0" << 0;
    }

    void prefixoDaMascara()
    {
        QFETCH(QString, mascara);
        QFETCH(int, prefixo);
        QCOMPARE(dhcp::prefixoDaMascara(mascara), prefixo);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_dhcp_checagens, TesteDhcpChecagens)
#include "tst_dhcp_checagens.moc"
