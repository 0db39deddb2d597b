// The network tools module without the appliance: names, estimates and their
// wording, the out-of-network test, the validators, the readers of each reply
// and the command lines.

#include "core/Transporte.h"
#include "tools/Descoberta.h"
#include "tools/Ferramentas.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace fe = zuna::dominio::ferramentas;

namespace {

QJsonObject jsonDasChecagens(const char* texto)
{
    return QJsonDocument::fromJson(QByteArray(texto)).object();
}

const QString kUseSo = QStringLiteral("Use só um endereço (192.168.1.1) ou um nome (servidor.local).");
const QString kFaixa = QStringLiteral("A faixa é como 1-1024, com números de 1 a 65535.");
const QString kPorta = QStringLiteral("A porta vai de 1 a 65535.");

} // namespace

class TesteFerramentasChecagens : public QObject {
    Q_OBJECT
private slots:
    void nomesECaminhos_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("aoVivo");
        QTest::newRow("ping") << 0 << "Ping"
                              << "/opt/zuna/bin/Ping" << true;
        QTest::newRow("traceroute") << 1 << "Traceroute"
                                    << "/opt/zuna/bin/Traceroute" << true;
        QTest::newRow("whois") << 2 << "Whois"
                               << "/opt/zuna/bin/Whois" << false;
        QTest::newRow("scanner") << 3 << "Scanner de Portas"
                                 << "/opt/zuna/bin/ScannerPortas" << false;
        QTest::newRow("ipscan") << 4 << "IP Scan"
                                << "/opt/zuna/bin/IPScan" << false;
        QTest::newRow("fora") << 5 << ""
                              << "" << false;
        QTest::newRow("negativo") << -1 << ""
                                  << "" << false;
    }
    void nomesECaminhos()
    {
        QFETCH(int, qual);
        QFETCH(QString, nome);
        QFETCH(QString, caminho);
        QFETCH(bool, aoVivo);
        const auto q = static_cast<fe::Qual>(qual);
        QCOMPARE(fe::nomeDaFerramenta(q), nome);
        QCOMPARE(fe::caminhoDaFerramenta(q), caminho);
        QCOMPARE(fe::temModoAoVivo(q), aoVivo);
    }

    void estimativa_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QByteArray>("parametros");
        QTest::addColumn<int>("segundos");
        QTest::newRow("ping sem count") << 0 << QByteArray("{}") << 6;
        QTest::newRow("ping 100") << 0 << QByteArray(R"({"count":100})") << 102;
        QTest::newRow("ping count texto") << 0 << QByteArray(R"({"count":"100"})") << 6;
        QTest::newRow("ping count fracionario") << 0 << QByteArray(R"({"count":2.5})") << 6;
        QTest::newRow("ping com timeout") << 0 << QByteArray(R"({"count":10,"timeout":5})") << 15;
        QTest::newRow("ping no limite do int") << 0 << QByteArray(R"({"count":2147483647,"timeout":5})") << 2147483647;
        QTest::newRow("traceroute") << 1 << QByteArray("{}") << 30;
        QTest::newRow("whois") << 2 << QByteArray("{}") << 5;
        QTest::newRow("scanner sem portas") << 3 << QByteArray("{}") << 15;
        QTest::newRow("scanner 80") << 3 << QByteArray(R"({"ports":"80"})") << 15;
        QTest::newRow("scanner 1-1024") << 3 << QByteArray(R"({"ports":"1-1024"})") << 25;
        QTest::newRow("scanner 1-65535") << 3 << QByteArray(R"({"ports":"1-65535"})") << 1315;
        QTest::newRow("scanner 1024-1") << 3 << QByteArray(R"({"ports":"1024-1"})") << 15;
        QTest::newRow("scanner -80") << 3 << QByteArray(R"({"ports":"-80"})") << 15;
        QTest::newRow("scanner x-100") << 3 << QByteArray(R"({"ports":"x-100"})") << 7;
        QTest::newRow("ipscan") << 4 << QByteArray("{}") << 40;
        QTest::newRow("outro") << 9 << QByteArray("{}") << 10;
    }
    void estimativa()
    {
        QFETCH(int, qual);
        QFETCH(QByteArray, parametros);
        QFETCH(int, segundos);
        QCOMPARE(fe::estimarSegundos(static_cast<fe::Qual>(qual), QJsonDocument::fromJson(parametros).object()),
                 segundos);
    }

    void duracao_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << "cerca de 0 segundos";
        QTest::newRow("59") << 59 << "cerca de 59 segundos";
        QTest::newRow("60") << 60 << "cerca de 1 minuto(s)";
        QTest::newRow("61") << 61 << "cerca de 2 minuto(s)";
        QTest::newRow("120") << 120 << "cerca de 2 minuto(s)";
        QTest::newRow("1315") << 1315 << "cerca de 22 minuto(s)";
    }
    void duracao()
    {
        QFETCH(int, segundos);
        QFETCH(QString, texto);
        QCOMPARE(fe::descreverDuracao(segundos), texto);
        QCOMPARE(fe::segundosDaInspecao(), 120);
    }

    // The core gives up a request silent for 20 s; the tools answer only at the end.
    void limitesDeUmaExecucao_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<int>("silencio");
        QTest::addColumn<int>("total");
        QTest::newRow("curta") << 0 << 30000 << zuna::kLimiteTotalPadraoMs;
        QTest::newRow("whois") << 5 << 40000 << zuna::kLimiteTotalPadraoMs;
        QTest::newRow("varredura") << 40 << 110000 << zuna::kLimiteTotalPadraoMs;
        QTest::newRow("inspeção") << 120 << 270000 << 270000;
        QTest::newRow("todas as portas") << 1315 << 2660000 << 2660000;
    }
    void limitesDeUmaExecucao()
    {
        QFETCH(int, segundos);
        QFETCH(int, silencio);
        QFETCH(int, total);
        QCOMPARE(fe::limiteDeSilencioMs(segundos), silencio);
        QCOMPARE(fe::limiteTotalMs(segundos), total);
        QVERIFY(fe::limiteDeSilencioMs(segundos) >= zuna::kSilencioPadraoMs);
    }
    void limitesEmEscala()
    {
        fe::definirMilissegundosPorSegundo(10);
        QCOMPARE(fe::limiteDeSilencioMs(0), 300);
        QCOMPARE(fe::limiteDeSilencioMs(40), 1100);
        QCOMPARE(fe::limiteTotalMs(40), zuna::kLimiteTotalPadraoMs / 100);
        fe::definirMilissegundosPorSegundo(1000);
        QCOMPARE(fe::limiteDeSilencioMs(40), 110000);
    }

    void foraDaRede_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("fora");
        QTest::newRow("vazio") << "   " << false;
        QTest::newRow("pública") << "8.8.8.8" << true;
        QTest::newRow("pública com brancos") << "  200.160.2.3 " << true;
        QTest::newRow("10/8") << "10.1.2.3" << false;
        QTest::newRow("172.31 limite") << "172.31.255.255" << false;
        QTest::newRow("172.32 fora") << "172.32.0.1" << true;
        QTest::newRow("192.168") << "192.168.0.7" << false;
        QTest::newRow("169.254") << "169.254.9.9" << false;
        QTest::newRow("loopback") << "127.0.0.1" << false;
        QTest::newRow("loopback longe") << "127.8.9.10" << false;
        QTest::newRow("ipv6") << "2001:4860:4860::8888" << false;
        QTest::newRow("ipv6 local") << "fe80::1" << false;
        QTest::newRow("nome sem ponto") << "impressora" << false;
        QTest::newRow(".lan") << "nas.lan" << false;
        QTest::newRow(".local") << "servidor.local" << false;
        QTest::newRow(".LAN maiúsculo") << "nas.LAN" << true;
        QTest::newRow("domínio") << "exemplo.com.br" << true;
        QTest::newRow("rede com prefixo") << "10.0.0.0/8" << true;
    }
    void foraDaRede()
    {
        QFETCH(QString, destino);
        QFETCH(bool, fora);
        QCOMPARE(fe::estaForaDaRede(destino), fora);
    }

    void indisponibilidade_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("texto");
        QTest::newRow("tudo") << "nmap"
                              << "/usr/bin/nmap"
                              << "Esta ferramenta não funciona neste equipamento: o nmap não está instalado. O Zuna o "
                                 "procura em /usr/bin/nmap.";
        QTest::newRow("sem caminho") << "nmap"
                                     << ""
                                     << "Esta ferramenta não funciona neste equipamento: o nmap não está instalado.";
        QTest::newRow("sem nome") << ""
                                  << "/usr/bin/x"
                                  << "Esta ferramenta não funciona neste equipamento: o programa que ela usa não está "
                                     "instalado. O Zuna o procura em /usr/bin/x.";
        QTest::newRow("com %1") << "%1"
                                << "%2"
                                << "Esta ferramenta não funciona neste equipamento: o %1 não está instalado. O Zuna o "
                                   "procura em %2.";
    }
    void indisponibilidade()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, caminho);
        QFETCH(QString, texto);
        fe::Disponibilidade d;
        d.valido = true;
        d.ferramenta = ferramenta;
        d.caminho = caminho;
        QCOMPARE(fe::explicarIndisponibilidade(d), texto);
    }

    void atendente_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("texto");
        QTest::newRow("os três") << " OpenSSH "
                                 << "9.2p1"
                                 << "protocol 2.0"
                                 << "OpenSSH 9.2p1 protocol 2.0";
        QTest::newRow("sem versão") << "nginx"
                                    << "  "
                                    << "Ubuntu"
                                    << "nginx Ubuntu";
        QTest::newRow("só extra") << ""
                                  << ""
                                  << " x "
                                  << "x";
        QTest::newRow("nada") << ""
                              << ""
                              << ""
                              << "";
    }
    void atendente()
    {
        QFETCH(QString, produto);
        QFETCH(QString, versao);
        QFETCH(QString, extra);
        QFETCH(QString, texto);
        fe::PortaInspecionada p;
        p.produto = produto;
        p.versao = versao;
        p.extra = extra;
        QCOMPARE(fe::descreverAtendente(p), texto);
    }

    void destino_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  "
                               << "Informe o endereço ou o nome do destino.";
        QTest::newRow("ipv4") << "192.168.1.1"
                              << "";
        QTest::newRow("brancos em volta") << "  8.8.8.8  "
                                          << "";
        QTest::newRow("ipv6") << "fe80::1"
                              << "";
        QTest::newRow("rede") << "192.168.1.0/24"
                              << "";
        QTest::newRow("nome") << "meu_host-1.lan"
                              << "";
        QTest::newRow("253") << QString(253, QLatin1Char('a')) << "";
        QTest::newRow("254") << QString(254, QLatin1Char('a')) << "O destino é longo demais.";
        QTest::newRow("branco dentro") << "8.8 .8.8" << kUseSo;
        QTest::newRow("acento") << "café.lan" << kUseSo;
        QTest::newRow("arroba") << "a@b.com" << kUseSo;
        QTest::newRow("ponto e vírgula") << "8.8.8.8;reboot" << kUseSo;
        QTest::newRow("traço inicial") << "-oX" << kUseSo;
        QTest::newRow("traço inicial após brancos") << "  --help" << kUseSo;
        QTest::newRow("traço no meio") << "meu-host"
                                       << "";
    }
    void destino()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(fe::validarDestino(texto), erro);
    }

    void dominio_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << " "
                               << "Informe o domínio a consultar.";
        QTest::newRow("sem ponto") << "localhost"
                                   << "Informe um domínio completo (ex: exemplo.com.br).";
        QTest::newRow("bom") << " zuna.com.br "
                             << "";
        QTest::newRow("branco dentro") << "zuna .com.br" << kUseSo;
        QTest::newRow("traço inicial") << "-h.com" << kUseSo;
        QTest::newRow("longo") << QString(250, QLatin1Char('a')) + QStringLiteral(".com")
                               << "O destino é longo demais.";
    }
    void dominio()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(fe::validarDominio(texto), erro);
    }

    void pacotes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("valido");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("100") << 100 << true;
        QTest::newRow("101") << 101 << false;
        QTest::newRow("-5") << -5 << false;
    }
    void pacotes()
    {
        QFETCH(int, n);
        QFETCH(bool, valido);
        QCOMPARE(fe::validarPacotes(n), valido ? QString() : QStringLiteral("A quantidade de pacotes vai de 1 a 100."));
    }

    void portas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  "
                               << "";
        QTest::newRow("80") << " 80 "
                            << "";
        QTest::newRow("65535") << "65535"
                               << "";
        QTest::newRow("0") << "0" << kPorta;
        QTest::newRow("65536") << "65536" << kPorta;
        QTest::newRow("123456") << "123456" << kPorta;
        QTest::newRow("lista") << "22,80" << kPorta;
        QTest::newRow("letras") << "http" << kPorta;
        QTest::newRow("1-1024") << "1-1024"
                                << "";
        QTest::newRow("80-80") << "80-80"
                               << "";
        QTest::newRow("1024-1") << "1024-1"
                                << "Na faixa, o primeiro número é o menor.";
        QTest::newRow("traço inicial") << "-80" << kFaixa;
        QTest::newRow("traço final") << "80-" << kFaixa;
        QTest::newRow("dois traços") << "1-2-3" << kFaixa;
        QTest::newRow("acima") << "1-70000" << kFaixa;
        QTest::newRow("zero na faixa") << "0-10" << kFaixa;
        QTest::newRow("branco dentro") << "1 -10" << kFaixa;
    }
    void portas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(fe::validarPortas(texto), erro);
    }

    void resultado_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("saida");
        QTest::newRow("saida") << QByteArray(R"({"saida":"PING ok","raw":"x"})") << true << "PING ok";
        QTest::newRow("raw") << QByteArray(R"({"raw":"domain: x"})") << true << "domain: x";
        QTest::newRow("saida não texto, raw texto") << QByteArray(R"({"saida":5,"raw":"x"})") << true << "";
        QTest::newRow("sem nenhum") << QByteArray(R"({"codigo":0})") << true << "";
        QTest::newRow("vazio") << QByteArray("{}") << false << "";
    }
    void resultado()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, saida);
        const QJsonObject o = QJsonDocument::fromJson(dados).object();
        const fe::Resultado r = fe::Resultado::doJson(o);
        QCOMPARE(r.valido, valido);
        QCOMPARE(r.saida, saida);
        QCOMPARE(r.dados, valido ? o : QJsonObject());
    }

    void disponibilidade_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("disponivel");
        QTest::addColumn<QString>("ferramenta");
        QTest::newRow("instalado") << QByteArray(R"({"disponivel":true,"ferramenta":"nmap","caminho":"/b"})") << true
                                   << true << "nmap";
        QTest::newRow("ausente") << QByteArray(R"({"disponivel":false,"ferramenta":"nmap"})") << true << false
                                 << "nmap";
        QTest::newRow("texto sim") << QByteArray(R"({"disponivel":"sim","ferramenta":"nmap"})") << true << true
                                   << "nmap";
        QTest::newRow("texto true") << QByteArray(R"({"disponivel":"true"})") << true << true << "";
        QTest::newRow("1") << QByteArray(R"({"disponivel":1})") << true << true << "";
        QTest::newRow("sem a chave") << QByteArray(R"({"ferramenta":"nmap"})") << false << false << "";
        QTest::newRow("ferramenta não texto")
            << QByteArray(R"({"disponivel":true,"ferramenta":7})") << true << true << "";
    }
    void disponibilidade()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(bool, disponivel);
        QFETCH(QString, ferramenta);
        const fe::Disponibilidade d = fe::Disponibilidade::doJson(QJsonDocument::fromJson(dados).object());
        QCOMPARE(d.valido, valido);
        QCOMPARE(d.disponivel, disponivel);
        QCOMPARE(d.ferramenta, ferramenta);
    }

    void varredura()
    {
        const fe::Varredura v = fe::Varredura::doJson(jsonDasChecagens(R"({"rede":"10.0.0.0/24","hosts":[
            {"ip":"10.0.0.1","mac":"AA:BB","vendor":"Zuna","hostname":"gw"},
            {"mac":"CC:DD","hostname":"sem ip"},
            {"ip":"","hostname":"ip vazio"},
            {"ip":7},
            "texto",
            {"ip":"10.0.0.9","mac":5,"vendor":null}
        ]})"));
        QVERIFY(v.valido);
        QCOMPARE(v.rede, QStringLiteral("10.0.0.0/24"));
        QCOMPARE(v.equipamentos.size(), 2);
        QCOMPARE(v.equipamentos[0].ip, QStringLiteral("10.0.0.1"));
        QCOMPARE(v.equipamentos[0].mac, QStringLiteral("AA:BB"));
        QCOMPARE(v.equipamentos[0].fabricante, QStringLiteral("Zuna"));
        QCOMPARE(v.equipamentos[0].nome, QStringLiteral("gw"));
        QCOMPARE(v.equipamentos[1].ip, QStringLiteral("10.0.0.9"));
        QCOMPARE(v.equipamentos[1].mac, QString());
        QCOMPARE(v.equipamentos[1].fabricante, QString());

        const fe::Varredura naoLista = fe::Varredura::doJson(jsonDasChecagens(R"({"rede":"x","hosts":{}})"));
        QVERIFY(naoLista.valido);
        QCOMPARE(naoLista.rede, QStringLiteral("x"));
        QVERIFY(naoLista.equipamentos.isEmpty());

        const fe::Varredura semHosts = fe::Varredura::doJson(jsonDasChecagens(R"({"rede":"x"})"));
        QVERIFY(!semHosts.valido);
        QCOMPARE(semHosts.rede, QString());
    }

    void detalhes()
    {
        const fe::DetalhesDoEquipamento d = fe::DetalhesDoEquipamento::doJson(jsonDasChecagens(R"({
            "ip":"10.0.0.1","state":"up","hostname":"gw","mac":"AA","vendor":"Zuna","latency":0.004,
            "os":[{"name":"Linux 5.X","accuracy":96},{"accuracy":90},{"name":"","accuracy":80},{"name":"BSD","accuracy":"7"}],
            "ports":[{"port":22,"protocol":"tcp","state":"open","service":"ssh","product":"OpenSSH","version":"9","extra":"p2"},
                     {},
                     "lixo",
                     {"port":"80","state":5}],
            "scripts":[{"port":22,"name":"ssh-hostkey","output":"k"},{"port":80,"output":"sem nome"},{"port":1.5,"name":"x","output":7}]
        })"));
        QVERIFY(d.valido);
        QCOMPARE(d.ip, QStringLiteral("10.0.0.1"));
        QCOMPARE(d.estado, QStringLiteral("up"));
        QCOMPARE(d.nome, QStringLiteral("gw"));
        QCOMPARE(d.mac, QStringLiteral("AA"));
        QCOMPARE(d.fabricante, QStringLiteral("Zuna"));
        QCOMPARE(d.latencia, QString()); // a number is not the text this field holds

        QCOMPARE(d.sistemas.size(), 2);
        QCOMPARE(d.sistemas[0].nome, QStringLiteral("Linux 5.X"));
        QCOMPARE(d.sistemas[0].certeza, 96);
        QCOMPARE(d.sistemas[1].nome, QStringLiteral("BSD"));
        QCOMPARE(d.sistemas[1].certeza, 7);          // a percent written as text is read
        QCOMPARE(d.sistemasIlegiveis, qsizetype(2)); // the guesses without a name

        // An empty object is an empty port; an element that is no object is
        // counted, never shown as a port it does not say.
        QCOMPARE(d.portas.size(), 3);
        QCOMPARE(d.portasIlegiveis, qsizetype(1));
        QCOMPARE(d.portas[0].numero, 22);
        QCOMPARE(d.portas[0].protocolo, QStringLiteral("tcp"));
        QCOMPARE(d.portas[0].estado, QStringLiteral("open"));
        QCOMPARE(d.portas[0].servico, QStringLiteral("ssh"));
        QCOMPARE(d.portas[0].produto, QStringLiteral("OpenSSH"));
        QCOMPARE(d.portas[0].versao, QStringLiteral("9"));
        QCOMPARE(d.portas[0].extra, QStringLiteral("p2"));
        QCOMPARE(d.portas[1].numero, 0);
        QCOMPARE(d.portas[1].estado, QString());
        QCOMPARE(d.portas[2].numero, 80); // a port written as text is read
        QCOMPARE(d.portas[2].estado, QString());

        QCOMPARE(d.scripts.size(), 2);
        QCOMPARE(d.scripts[0].nome, QStringLiteral("ssh-hostkey"));
        QCOMPARE(d.scripts[0].porta, 22);
        QCOMPARE(d.scripts[0].saida, QStringLiteral("k"));
        QCOMPARE(d.scripts[1].porta, 0);
        QCOMPARE(d.scripts[1].saida, QString());
        QCOMPARE(d.scriptsIlegiveis, qsizetype(1));
        QCOMPARE(d.textoDosIlegiveis(),
                 QStringLiteral("2 palpites de sistema não puderam ser lidos. 1 porta não pôde "
                                "ser lida. 1 saída de script não pôde ser lida."));

        QVERIFY(!fe::DetalhesDoEquipamento::doJson({}).valido);
    }

    // A flag as the appliance may write it: the discovery self-test's "bpf"
    // and "cripto", a tool's "disponivel".
    void flagsComoOEquipamentoEscreve_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<bool>("legivel"); // false: neither yes nor no, the reply is unread
        QTest::newRow("true") << "true" << true << true;
        QTest::newRow("texto true") << R"("true")" << true << true;
        QTest::newRow("texto TRUE") << R"("TRUE")" << true << true;
        QTest::newRow("yes") << R"("yes")" << true << true;
        QTest::newRow("Sim") << R"("Sim")" << true << true;
        QTest::newRow("texto 1") << R"("1")" << true << true;
        QTest::newRow("numero 1") << "1" << true << true;
        QTest::newRow("false") << "false" << false << true;
        QTest::newRow("texto no") << R"("no")" << false << true;
        QTest::newRow("texto 0") << R"("0")" << false << true;
        QTest::newRow("numero 0") << "0" << false << true;
        QTest::newRow("null") << "null" << false << true;
        QTest::newRow("talvez") << R"("talvez")" << false << false;
    }
    void flagsComoOEquipamentoEscreve()
    {
        QFETCH(QString, valor);
        QFETCH(bool, esperado);
        QFETCH(bool, legivel);
        const auto resposta = [&](const char* chaves) {
            QString texto = QStringLiteral("{");
            for (const QString& c : QString::fromLatin1(chaves).split(QLatin1Char(',')))
                texto += QStringLiteral(R"("%1":%2,)").arg(c, valor);
            texto.chop(1);
            return jsonDasChecagens(qPrintable(texto + QLatin1Char('}')));
        };
        const zuna::dominio::descoberta::Autoteste a = zuna::dominio::descoberta::lerAutoteste(resposta("bpf,cripto"));
        const fe::Disponibilidade d = fe::Disponibilidade::doJson(resposta("disponivel"));
        if (!legivel) {
            QVERIFY(!a.valido);
            QVERIFY(!d.valido);
            return;
        }
        QVERIFY(a.valido);
        QCOMPARE(a.bpf, esperado);
        QCOMPARE(a.cripto, esperado);
        QVERIFY(d.valido);
        QCOMPARE(d.disponivel, esperado);
    }

    void linhas_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("executar vazio") << fe::linhaDeExecutar(fe::Whois, {})
                                        << "'/opt/zuna/bin/Whois' 'executar' '{}'";
        QTest::newRow("executar ping") << fe::linhaDeExecutar(
            fe::Ping, {{QStringLiteral("target"), QStringLiteral("8.8.8.8")}, {QStringLiteral("count"), 3}})
                                       << "'/opt/zuna/bin/Ping' 'executar' '{\"count\":3,\"target\":\"8.8.8.8\"}'";
        QTest::newRow("executar ipscan") << fe::linhaDeExecutar(fe::IPScan, {})
                                         << "'/opt/zuna/bin/IPScan' 'descobrir' '{}'";
        QTest::newRow("descobrir") << fe::linhaDeDescobrir(QStringLiteral("  192.168.1.0/24 "))
                                   << "'/opt/zuna/bin/IPScan' 'descobrir' '{\"rede\":\"192.168.1.0/24\"}'";
        QTest::newRow("detalhes") << fe::linhaDeDetalhes(QStringLiteral(" 10.0.0.1\t"))
                                  << "'/opt/zuna/bin/IPScan' 'detalhes' '{\"ip\":\"10.0.0.1\"}'";
        QTest::newRow("aspas no alvo") << fe::linhaDeExecutar(fe::Ping,
                                                              {{QStringLiteral("target"), QStringLiteral("a'b")}})
                                       << "'/opt/zuna/bin/Ping' 'executar' '{\"target\":\"a'\\''b\"}'";
    }
    void linhas()
    {
        QFETCH(QString, linha);
        QFETCH(QString, esperada);
        QCOMPARE(linha, esperada);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_ferramentas_checagens, TesteFerramentasChecagens)
#include "tst_ferramentas_checagens.moc"
