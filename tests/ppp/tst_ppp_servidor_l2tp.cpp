// The L2TP server's records, checks and texts, and its eight calls against the
// simulated appliance: exact command lines, the secret only on standard input,
// the whole configuration on every save, and the read rules of each reply.

#include "ApoioPpp.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "ppp/ServidorL2tp.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace ppp = zuna::dominio::ppp;

using zuna::teste::ppp::compacto;
using zuna::teste::ppp::objetoDe;

namespace {

QString linhaPppServidorL2tp(const char* verbo)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' 'l2tp-servidor' '%1'").arg(QLatin1String(verbo));
}

// Every field of a configuration, untouched, for comparing whole records.
QJsonObject campos(const ppp::ServidorL2tp& s)
{
    QJsonObject o = ppp::montarJsonDoServidorL2tp(s);
    o.insert(QStringLiteral("listen_address"), s.enderecoDeEscuta);
    o.insert(QStringLiteral("default_profile"), s.perfilPadrao);
    o.insert(QStringLiteral("dns_primary"), s.dnsPrimario);
    o.insert(QStringLiteral("dns_secondary"), s.dnsSecundario);
    o.insert(QStringLiteral("ipsec_psk"), s.segredoIpsec);
    return o;
}

const char* kPadroes = R"({"enabled":false,"load_on_boot":false,"listen_address":"","listen_port":1701,
    "default_profile":"","max_sessions":100,"mtu":1460,"mru":1460,"auth_pap":false,"auth_chap":true,
    "auth_mschap":true,"auth_mschapv2":true,"keepalive":30,"dns_primary":"","dns_secondary":"",
    "proxy_arp":false,"tcp_mss_fix":false,"l2tp_hello_interval":60,"l2tp_length_bit":false,
    "l2tp_hidden_avps":false,"ipsec_enabled":false,"ipsec_psk":""})";

QJsonObject padroesCom(const QJsonObject& mudancas)
{
    QJsonObject o = objetoDe(kPadroes);
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

const QString kSegredoDaSementePppServidorL2tp = QStringLiteral("segredo-do-servidor-l2tp");
const QString kSegredoNovo = QStringLiteral("  n0vo segr3do  ");

using Alteracao = std::function<void(const QObject*, ppp::AoConcluir)>;
using ChamadaPppServidorL2tp = std::function<void(QObject*)>;

} // namespace

#include "principal/MetatiposDeTeste.h"
Q_DECLARE_METATYPE(ChamadaPppServidorL2tp)

class TestePppServidorL2tp : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarGrupo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado([&](QJsonObject& e) {
            QJsonObject g = e.value(QLatin1String("l2tp-servidor")).toObject();
            mudar(g);
            e.insert(QStringLiteral("l2tp-servidor"), g);
        });
    }

    void fixarResposta(const char* verbo, const QJsonObject& dados)
    {
        zuna::teste::ppp::fixarResposta(eq, QStringLiteral("l2tp-servidor %1").arg(QLatin1String(verbo)), dados);
    }

    QJsonObject grupo() { return eq.estado(QStringLiteral("ppp")).value(QLatin1String("l2tp-servidor")).toObject(); }

    template <typename R, typename Pedir> std::tuple<bool, R, QString> ler(Pedir pedir)
    {
        bool chegou = false;
        std::tuple<bool, R, QString> saida;
        pedir(this, [&](bool ok, const R& r, const QString& erro) {
            chegou = true;
            saida = {ok, r, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    struct Sessoes {
        bool chegou = false;
        bool ok = false;
        QList<ppp::SessaoAtiva> lista;
        ppp::DiagnosticoL2tp diagnostico;
        QString erro;
    };
    Sessoes lerSessoes()
    {
        Sessoes s;
        ppp::pedirSessoesL2tp(
            this, [&](bool ok, const QList<ppp::SessaoAtiva>& l, const ppp::DiagnosticoL2tp& d, const QString& erro) {
                s = {true, ok, l, d, erro};
            });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(s.chegou, 10000); }();
        return s;
    }

    std::tuple<bool, QString, QString> alterar(const Alteracao& a)
    {
        bool chegou = false;
        std::tuple<bool, QString, QString> saida;
        a(this, [&](bool ok, const QString& m, const QString& e) {
            chegou = true;
            saida = {ok, m, e};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init() { zuna::teste::ppp::recomecar(eq); }
    // No secret ever on a command line the appliance received.
    void cleanup()
    {
        for (const QString& l : eq.linhas()) {
            QVERIFY2(!l.contains(kSegredoDaSementePppServidorL2tp), qPrintable(l));
            QVERIFY2(!l.contains(kSegredoNovo.trimmed()), qPrintable(l));
        }
    }

    // ---- readers

    void estado_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QList<bool>>("flags"); // rodando, xl2tpd, mpd5, ipsec
        QTest::addColumn<QString>("estatisticas");
        QTest::newRow("tudo de pé") << objetoDe(R"({"running":true,"xl2tpd":true,"mpd5":true,"ipsec":true,
            "stats":"3 túneis"})") << true
                                    << QList<bool>{true, true, true, true} << "3 túneis";
        QTest::newRow("no ar, daemons caídos")
            << objetoDe(R"({"running":true,"xl2tpd":false})") << true << QList<bool>{true, false, false, false} << "";
        QTest::newRow("running em texto") << objetoDe(R"({"running":"sim","xl2tpd":true,"stats":5})") << true
                                          << QList<bool>{true, true, false, false} << "";
        QTest::newRow("running nulo") << objetoDe(R"({"running":null,"mpd5":1,"ipsec":true})") << true
                                      << QList<bool>{false, false, true, true} << "";
        QTest::newRow("sem running") << objetoDe(R"({"xl2tpd":true,"mpd5":true,"stats":"x"})") << false
                                     << QList<bool>{false, false, false, false} << "";
        // A flag that says neither word: the state is unknown, never "stopped".
        QTest::newRow("running ilegível") << objetoDe(R"({"running":"talvez","xl2tpd":true})") << false
                                          << QList<bool>{false, false, false, false} << "";
        QTest::newRow("daemon ilegível") << objetoDe(R"({"running":true,"mpd5":2})") << false
                                         << QList<bool>{false, false, false, false} << "";
    }
    void estado()
    {
        QFETCH(QJsonObject, dados);
        const ppp::EstadoDoServidorL2tp e = ppp::lerEstadoDoServidorL2tp(dados);
        QTEST(e.valido, "valido");
        QTEST((QList<bool>{e.rodando, e.xl2tpdRodando, e.mpd5Rodando, e.ipsecRodando}), "flags");
        QTEST(e.estatisticas, "estatisticas");
    }

    void configuracao_data()
    {
        QTest::addColumn<QJsonObject>("config");
        QTest::addColumn<QJsonObject>("esperado");
        QTest::newRow("vazia: os padrões") << QJsonObject() << objetoDe(kPadroes);
        QTest::newRow("completa, textos como vieram")
            << objetoDe(R"({"enabled":true,"load_on_boot":true,"listen_address":" 10.0.0.1 ","listen_port":1702,
                "default_profile":"vpn ","max_sessions":0,"mtu":1400,"mru":1300,"auth_pap":true,"auth_chap":false,
                "auth_mschap":false,"auth_mschapv2":false,"keepalive":0,"dns_primary":"1.1.1.1",
                "dns_secondary":"9.9.9.9","proxy_arp":true,"tcp_mss_fix":true,"l2tp_hello_interval":15,
                "l2tp_length_bit":true,"l2tp_hidden_avps":true,"ipsec_enabled":true,"ipsec_psk":" s3gr3do "})")
            << objetoDe(R"({"enabled":true,"load_on_boot":true,"listen_address":" 10.0.0.1 ","listen_port":1702,
                "default_profile":"vpn ","max_sessions":0,"mtu":1400,"mru":1300,"auth_pap":true,"auth_chap":false,
                "auth_mschap":false,"auth_mschapv2":false,"keepalive":0,"dns_primary":"1.1.1.1",
                "dns_secondary":"9.9.9.9","proxy_arp":true,"tcp_mss_fix":true,"l2tp_hello_interval":15,
                "l2tp_length_bit":true,"l2tp_hidden_avps":true,"ipsec_enabled":true,"ipsec_psk":" s3gr3do "})");
        QTest::newRow("tipos errados: os padrões")
            << objetoDe(R"({"enabled":2,"listen_port":"1702/udp","max_sessions":12.5,"mtu":3000000000,
                "auth_chap":"talvez","auth_mschapv2":[false],"keepalive":null,"listen_address":7,"ipsec_psk":12345678,
                "l2tp_hello_interval":"30s"})")
            << objetoDe(kPadroes);
        QTest::newRow("bandeiras como palavras")
            << objetoDe(R"({"enabled":1,"auth_chap":0,"auth_mschapv2":"false","proxy_arp":"Sim","tcp_mss_fix":"ON"})")
            << padroesCom(objetoDe(R"({"enabled":true,"auth_chap":false,"auth_mschapv2":false,"proxy_arp":true,
                "tcp_mss_fix":true})"));
        QTest::newRow("porta decimal") << objetoDe(R"({"listen_port":1701.5})") << objetoDe(kPadroes);
    }
    void configuracao()
    {
        QFETCH(QJsonObject, config);
        QFETCH(QJsonObject, esperado);
        QCOMPARE(compacto(campos(ppp::lerServidorL2tp(config))), compacto(esperado));
    }

    void listaDeTextos_data()
    {
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QStringList>("esperada");
        QTest::addColumn<qsizetype>("ilegiveis"); // elements that are no name: counted
        QTest::newRow("aparada, na ordem")
            << QJsonValue(QJsonArray{QStringLiteral("  "), QStringLiteral(" cliente-a "), 5, QStringLiteral("b"),
                                     QJsonValue(), QJsonObject(), QStringLiteral("\tc\n")})
            << QStringList{QStringLiteral("cliente-a"), QStringLiteral("b"), QStringLiteral("c")} << qsizetype(4);
        QTest::newRow("texto solto") << QJsonValue(QStringLiteral("a, b")) << QStringList() << qsizetype(0);
        QTest::newRow("objeto") << QJsonValue(QJsonObject{{QStringLiteral("0"), QStringLiteral("a")}}) << QStringList()
                                << qsizetype(0);
        QTest::newRow("ausente") << QJsonValue(QJsonValue::Undefined) << QStringList() << qsizetype(0);
    }
    void listaDeTextos()
    {
        QFETCH(QJsonValue, valor);
        qsizetype ilegiveis = -1;
        QTEST(ppp::lerListaDeTextos(valor, &ilegiveis), "esperada");
        QTEST(ilegiveis, "ilegiveis");
    }

    // The diagnosis is read only from an object, and says only what holds.
    void diagnostico_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("presos");
        QTest::addColumn<QString>("falha");
        QTest::addColumn<QString>("ipsec");
        const QString falha = QStringLiteral("Não consegui listar os túneis do servidor (netgraph): a checagem de "
                                             "túneis presos não é confiável agora.");
        QTest::newRow("três presos") << objetoDe(R"({"diagnostico":{"orfaos":[" a ","b","c"]}})") << true
                                     << "3 túnel(is) preso(s) de uma execução anterior do serviço L2TP. Estes "
                                        "clientes não conseguem conectar: a, b, c"
                                     << ""
                                     << "";
        QTest::newRow("checagem falhou, nada preso")
            << objetoDe(R"({"diagnostico":{"orfaos":[],"orfaos_erro":true}})") << true << "" << falha << "";
        QTest::newRow("orfaos_erro em texto")
            << objetoDe(R"({"diagnostico":{"orfaos_erro":"true"}})") << true << "" << falha << "";
        QTest::newRow("orfaos_erro não em texto") << objetoDe(R"({"diagnostico":{"orfaos_erro":"Não"}})") << true << ""
                                                  << ""
                                                  << "";
        // Neither word: the check cannot be trusted, never read as a good one.
        QTest::newRow("orfaos_erro ilegível")
            << objetoDe(R"({"diagnostico":{"orfaos_erro":"talvez"}})") << true << "" << falha << "";
        QTest::newRow("ipsec sem resposta")
            << objetoDe(R"({"diagnostico":{"ipsec_sem_resposta":["198.51.100.7"," 10.0.0.2",""]}})") << true << ""
            << ""
            << "IPsec sem resposta: 198.51.100.7, 10.0.0.2 — o IPsec conecta, mas o L2TP não responde a esse(s) "
               "cliente(s).  ⚠ 1 nome de cliente não pôde ser lido.";
        // A tunnel or a client whose name came as no text is there all the
        // same: counted and said, never left out of the notice.
        QTest::newRow("presos sem nome legível")
            << objetoDe(R"({"diagnostico":{"orfaos":[null,7,"a",{"nome":"b"}]}})") << true
            << "4 túnel(is) preso(s) de uma execução anterior do serviço L2TP. Estes clientes não conseguem "
               "conectar: a  ⚠ 3 nomes de cliente não puderam ser lidos."
            << ""
            << "";
        QTest::newRow("nenhum nome legível")
            << objetoDe(R"({"diagnostico":{"orfaos":[null,7],"ipsec_sem_resposta":[["10.0.0.2"]]}})") << true
            << "2 túnel(is) preso(s) de uma execução anterior do serviço L2TP.  ⚠ 2 nomes de cliente não puderam "
               "ser lidos."
            << ""
            << "IPsec sem resposta — o IPsec conecta, mas o L2TP não responde a 1 cliente(s).  ⚠ 1 nome de cliente "
               "não pôde ser lido.";
        QTest::newRow("texto com marcação fica como veio")
            << objetoDe(R"({"diagnostico":{"orfaos":["<b>%1</b>"]}})") << true
            << "1 túnel(is) preso(s) de uma execução anterior do serviço L2TP. Estes clientes não conseguem "
               "conectar: <b>%1</b>"
            << ""
            << "";
        QTest::newRow("diagnostico em lista")
            << objetoDe(R"({"diagnostico":[{"orfaos":["a"],"orfaos_erro":true,"ipsec_sem_resposta":["b"]}]})") << false
            << ""
            << ""
            << "";
        QTest::newRow("sem diagnostico") << objetoDe(R"({"orfaos":["a"]})") << false << ""
                                         << ""
                                         << "";
    }
    void diagnostico()
    {
        QFETCH(QJsonObject, dados);
        const ppp::DiagnosticoL2tp d = ppp::lerDiagnosticoL2tp(dados);
        QTEST(d.valido, "valido");
        QTEST(ppp::descreverTuneisPresos(d), "presos");
        QTEST(ppp::descreverFalhaNaChecagem(d), "falha");
        QTEST(ppp::descreverIpsecSemResposta(d), "ipsec");
    }

    void liberacao_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("texto");
        QTest::newRow("parcial") << objetoDe(R"({"liberados":2,"restantes":1,"mensagem":"x"})") << true
                                 << "2 túnel(is) preso(s) liberado(s); 1 não saíram.";
        QTest::newRow("nenhum saiu") << objetoDe(R"({"liberados":0,"restantes":2})") << true
                                     << "0 túnel(is) preso(s) liberado(s); 2 não saíram.";
        QTest::newRow("todos") << objetoDe(R"({"liberados":3,"restantes":0})") << true
                               << "3 túnel(is) preso(s) liberado(s). Os clientes afetados reconectam na próxima "
                                  "tentativa.";
        QTest::newRow("nenhum preso") << objetoDe(R"({"liberados":0})") << true << "Nenhum túnel preso.";
        QTest::newRow("liberados decimal")
            << objetoDe(R"({"liberados":1.5,"restantes":"2"})") << true << "Nenhum túnel preso.";
        QTest::newRow("liberados em texto, com mensagem")
            << objetoDe(R"({"liberados":"2","restantes":1,"mensagem":"Dois túneis liberados."})") << false
            << "Dois túneis liberados.";
        QTest::newRow("liberados em texto, sem mensagem")
            << objetoDe(R"({"liberados":"2","restantes":1})") << false << "Túneis presos liberados.";
        QTest::newRow("vazia") << QJsonObject() << false << "Túneis presos liberados.";
    }
    void liberacao()
    {
        QFETCH(QJsonObject, dados);
        const ppp::LiberacaoDeTuneis l = ppp::lerLiberacaoDeTuneis(dados);
        QTEST(l.valido, "valido");
        QTEST(ppp::descreverLiberacao(l), "texto");
    }

    // ---- checks

    void segredo_data()
    {
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<QString>("erro");
        const QString tamanho = QStringLiteral("O segredo do IPsec tem de 8 a 64 caracteres.");
        const QString caractere =
            QStringLiteral("O segredo do IPsec não pode ter aspas, contrabarra nem caractere de controle.");
        QTest::newRow("oito ASCII") << "abcdefgh"
                                    << "";
        QTest::newRow("sete ASCII") << "abcdefg" << tamanho;
        QTest::newRow("vazio") << "" << tamanho;
        QTest::newRow("64 ASCII") << QString(64, u'x') << "";
        QTest::newRow("65 ASCII") << QString(65, u'x') << tamanho;
        QTest::newRow("oito brancos") << "        "
                                      << "";
        QTest::newRow("brancos em volta contam") << " abcdef "
                                                 << "";
        // The length is counted in UTF-8 bytes.
        QTest::newRow("oito caracteres, dois acentos (10 bytes)") << QStringLiteral("senhação") << "";
        QTest::newRow("seis caracteres, dois acentos (8 bytes)") << QStringLiteral("çãabcd") << "";
        QTest::newRow("cinco caracteres, dois acentos (7 bytes)") << QStringLiteral("çãabc") << tamanho;
        QTest::newRow("64 caracteres com um acento (65 bytes)") << QString(63, u'x') + QStringLiteral("é") << tamanho;
        QTest::newRow("63 caracteres com um acento (64 bytes)") << QString(62, u'x') + QStringLiteral("é") << "";
        QTest::newRow("aspas simples") << "it's-a-secret"
                                       << "";
        QTest::newRow("aspas duplas") << "say\"hello\"" << caractere;
        QTest::newRow("contrabarra") << "abc\\defgh" << caractere;
        QTest::newRow("tabulação") << "abc\tdefgh" << caractere;
        QTest::newRow("DEL") << QStringLiteral("abcdefgh") + QChar(0x7f) << caractere;
        QTest::newRow("nova linha") << "abcd\nefgh" << caractere;
        QTest::newRow("curto e com aspas: o tamanho primeiro") << "a\"b" << tamanho;
    }
    void segredo()
    {
        QFETCH(QString, segredo);
        QTEST(ppp::validarSegredoDoIpsec(segredo), "erro");
    }

    void servidor_data()
    {
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<bool>("ipsec");
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<QString>("erro");
        const QString prefixo = QStringLiteral(
            "Para ligar o servidor, o Zuna exige o segredo do IPsec mesmo com a cifra desligada — Windows, macOS, "
            "iOS e Android não entram em L2TP sem ele. ");
        QTest::newRow("desligado sem segredo") << false << false << ""
                                               << "";
        QTest::newRow("desligado, ipsec, segredo ruim") << false << true << "a\"b"
                                                        << "";
        QTest::newRow("ligado sem ipsec nem segredo")
            << true << false << "" << prefixo + QStringLiteral("O segredo do IPsec tem de 8 a 64 caracteres.");
        QTest::newRow("ligado com segredo com contrabarra") << true << true << "abc\\defgh"
                                                            << prefixo
                + QStringLiteral("O segredo do IPsec não pode ter aspas, contrabarra nem caractere de controle.");
        QTest::newRow("ligado com segredo bom, sem ipsec") << true << false << "abcdefgh"
                                                           << "";
        QTest::newRow("ligado com oito brancos") << true << true << "        "
                                                 << "";
    }
    void servidor()
    {
        QFETCH(bool, ligado);
        QFETCH(bool, ipsec);
        QFETCH(QString, segredo);
        ppp::ServidorL2tp s;
        s.ligado = ligado;
        s.ipsecLigado = ipsec;
        s.segredoIpsec = segredo;
        QTEST(ppp::validarServidorL2tp(s), "erro");
    }

    // 21 keys without the secret; the four texts trimmed; the hello interval
    // written from the record.
    void documento()
    {
        ppp::ServidorL2tp s;
        s.enderecoDeEscuta = QStringLiteral(" 10.0.0.1 ");
        s.perfilPadrao = QStringLiteral(" remoto ");
        s.dnsPrimario = QStringLiteral("\t1.1.1.1");
        s.dnsSecundario = QStringLiteral("8.8.8.8 ");
        s.intervaloDeHello = 17;
        s.segredoIpsec = QStringLiteral("não vai aqui");
        const QJsonObject o = ppp::montarJsonDoServidorL2tp(s);
        QCOMPARE(o.size(), 21);
        QVERIFY(!o.contains(QLatin1String("ipsec_psk")));
        QCOMPARE(compacto(o), compacto([] {
                     QJsonObject e = padroesCom(objetoDe(R"({"listen_address":"10.0.0.1","default_profile":"remoto",
                         "dns_primary":"1.1.1.1","dns_secondary":"8.8.8.8","l2tp_hello_interval":17})"));
                     e.remove(QStringLiteral("ipsec_psk"));
                     return e;
                 }()));
    }

    // ---- calls

    void linhas_data()
    {
        QTest::addColumn<ChamadaPppServidorL2tp>("chamada");
        QTest::addColumn<QString>("esperada");
        using Ch = ChamadaPppServidorL2tp;
        const auto nada = [](bool, const QString&, const QString&) {};
        QTest::newRow("status") << Ch([](QObject* c) {
            ppp::pedirEstadoL2tp(c, [](bool, const ppp::EstadoDoServidorL2tp&, const QString&) {});
        }) << linhaPppServidorL2tp("status");
        QTest::newRow("iniciar") << Ch([nada](QObject* c) { ppp::iniciarServidorL2tp(c, nada); })
                                 << linhaPppServidorL2tp("iniciar");
        QTest::newRow("parar") << Ch([nada](QObject* c) { ppp::pararServidorL2tp(c, nada); })
                               << linhaPppServidorL2tp("parar");
        QTest::newRow("config-ler") << Ch([](QObject* c) {
            ppp::pedirServidorL2tp(c, [](bool, const ppp::ServidorL2tp&, const QString&) {});
        }) << linhaPppServidorL2tp("config-ler");
        QTest::newRow("config-salvar") << Ch([nada](QObject* c) {
            ppp::ServidorL2tp s;
            s.segredoIpsec = kSegredoNovo;
            ppp::salvarServidorL2tp(c, s, nada);
        }) << linhaPppServidorL2tp("config-salvar") + QStringLiteral(" -");
        QTest::newRow("aplicar") << Ch([nada](QObject* c) { ppp::aplicarServidorL2tp(c, nada); })
                                 << linhaPppServidorL2tp("aplicar");
        QTest::newRow("ativos") << Ch([](QObject* c) {
            ppp::pedirSessoesL2tp(
                c, [](bool, const QList<ppp::SessaoAtiva>&, const ppp::DiagnosticoL2tp&, const QString&) {});
        }) << linhaPppServidorL2tp("ativos");
        QTest::newRow("limpar-orfaos") << Ch([](QObject* c) {
            ppp::liberarTuneisPresosL2tp(c, [](bool, const ppp::LiberacaoDeTuneis&, const QString&) {});
        }) << linhaPppServidorL2tp("limpar-orfaos");
    }
    void linhas()
    {
        QFETCH(ChamadaPppServidorL2tp, chamada);
        QFETCH(QString, esperada);
        chamada(this);
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas(), QStringList{esperada}, 10000);
    }

    // The whole record travels on standard input: 22 keys, the secret with its
    // blanks, the addresses trimmed, the hello interval read carried over.
    void salvarNaEntrada()
    {
        auto [ok, lido, erro] = ler<ppp::ServidorL2tp>(&ppp::pedirServidorL2tp);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lido.segredoIpsec, kSegredoDaSementePppServidorL2tp);
        mudarGrupo([](QJsonObject& g) {
            QJsonObject c = g.value(QLatin1String("config")).toObject();
            c.insert(QStringLiteral("l2tp_hello_interval"), 45);
            g.insert(QStringLiteral("config"), c);
        });
        std::tie(ok, lido, erro) = ler<ppp::ServidorL2tp>(&ppp::pedirServidorL2tp);
        QCOMPARE(lido.intervaloDeHello, 45);
        lido.segredoIpsec = kSegredoNovo;
        lido.enderecoDeEscuta = QStringLiteral("  203.0.113.1 ");
        lido.dnsSecundario = QStringLiteral(" 9.9.9.9");
        eq.limparComandos();
        const auto [salvo, mensagem, erroDoSalvar] =
            alterar([lido](const QObject* c, ppp::AoConcluir cb) { ppp::salvarServidorL2tp(c, lido, cb); });
        QVERIFY2(salvo, qPrintable(erroDoSalvar));
        QCOMPARE(eq.linhas(), QStringList{linhaPppServidorL2tp("config-salvar") + QStringLiteral(" -")});
        const QJsonObject guardado = grupo().value(QLatin1String("config")).toObject();
        QCOMPARE(guardado.size(), 22);
        QCOMPARE(guardado.value(QLatin1String("ipsec_psk")).toString(), kSegredoNovo);
        QCOMPARE(guardado.value(QLatin1String("listen_address")).toString(), QStringLiteral("203.0.113.1"));
        QCOMPARE(guardado.value(QLatin1String("dns_secondary")).toString(), QStringLiteral("9.9.9.9"));
        QCOMPARE(guardado.value(QLatin1String("l2tp_hello_interval")).toInt(), 45);
        QCOMPARE(guardado.value(QLatin1String("default_profile")).toString(), QStringLiteral("remoto"));
    }

    void pedirEstado_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<bool>("xl2tpd");
        QTest::addColumn<QString>("erro");
        QTest::newRow("no ar") << objetoDe(R"({"running":true,"xl2tpd":true})") << true << true << true << "";
        QTest::newRow("running em texto")
            << objetoDe(R"({"running":"sim","xl2tpd":true})") << true << true << true << "";
        // Without "running" nothing else is read.
        QTest::newRow("sem running") << objetoDe(R"({"xl2tpd":true})") << false << false << false
                                     << "Não consegui ler o servidor L2TP.";
    }
    void pedirEstado()
    {
        QFETCH(QJsonObject, dados);
        fixarResposta("status", dados);
        const auto [ok, e, erro] = ler<ppp::EstadoDoServidorL2tp>(&ppp::pedirEstadoL2tp);
        QTEST(ok, "ok");
        QTEST(e.rodando, "rodando");
        QTEST(e.xl2tpdRodando, "xl2tpd");
        QTEST(erro, "erro");
    }

    // A configuration reply without its object is a failed read, never the defaults.
    void pedirConfiguracao_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erro");
        QTest::newRow("com config") << objetoDe(R"({"config":{"enabled":true,"ipsec_psk":"abcdefgh"}})") << true << "";
        QTest::newRow("sem config") << objetoDe(R"({"mensagem":"ok"})") << false
                                    << "Não consegui ler a configuração do servidor L2TP.";
        QTest::newRow("config em texto") << objetoDe(R"({"config":"{}"})") << false
                                         << "Não consegui ler a configuração do servidor L2TP.";
        QTest::newRow("config em lista") << objetoDe(R"({"config":[{"enabled":true}]})") << false
                                         << "Não consegui ler a configuração do servidor L2TP.";
        QTest::newRow("bandeiras em palavras")
            << objetoDe(R"({"config":{"enabled":"sim","ipsec_enabled":"off","ipsec_psk":"abcdefgh"}})") << true << "";
        // A flag that says neither on nor off: never a form that shows it off.
        QTest::newRow("bandeira ilegível")
            << objetoDe(R"({"config":{"enabled":true,"ipsec_enabled":"talvez","ipsec_psk":"abcdefgh"}})") << false
            << "Não consegui ler a configuração do servidor L2TP.";
        QTest::newRow("bandeira comum ilegível")
            << objetoDe(R"({"config":{"enabled":true,"auth_chap":2,"ipsec_psk":"abcdefgh"}})") << false
            << "Não consegui ler a configuração do servidor L2TP.";
    }
    void pedirConfiguracao()
    {
        QFETCH(QJsonObject, dados);
        QFETCH(bool, ok);
        fixarResposta("config-ler", dados);
        const auto [lido, s, erro] = ler<ppp::ServidorL2tp>(&ppp::pedirServidorL2tp);
        QCOMPARE(lido, ok);
        QTEST(erro, "erro");
        QCOMPARE(s.ligado, ok);
        QCOMPARE(s.segredoIpsec, ok ? QStringLiteral("abcdefgh") : QString());
    }

    void pedirSessoes()
    {
        // The seed: two sessions and one stuck tunnel.
        Sessoes s = lerSessoes();
        QVERIFY2(s.ok, qPrintable(s.erro));
        QCOMPARE(s.lista.size(), 2);
        QCOMPARE(s.lista.first().usuario, QStringLiteral("tecnico"));
        QCOMPARE(s.lista.first().origem, QStringLiteral("198.51.100.23"));
        QCOMPARE(s.lista.first().bundle, QStringLiteral("B1"));
        QVERIFY(s.diagnostico.valido);
        QCOMPARE(s.diagnostico.orfaos, QStringList{QStringLiteral("203.0.113.50")});

        // Neither key: an empty list and no diagnosis, with success.
        fixarResposta("ativos", QJsonObject());
        s = lerSessoes();
        QVERIFY(s.ok);
        QVERIFY(s.lista.isEmpty());
        QVERIFY(!s.diagnostico.valido);

        // A refusal: nothing of either, the error unchanged.
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("netgraph"), QStringLiteral("Falhou <ngctl>.")));
        s = lerSessoes();
        QVERIFY(!s.ok);
        QVERIFY(s.lista.isEmpty());
        QVERIFY(!s.diagnostico.valido);
        QCOMPARE(s.erro, QStringLiteral("Falhou <ngctl>."));
    }

    // The simulated tool's release: full, partial, none and the old text shape.
    void liberar_data()
    {
        QTest::addColumn<QJsonArray>("orfaos");
        QTest::addColumn<QJsonArray>("teimosos");
        QTest::addColumn<bool>("comoTexto");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("sobraram");
        const QJsonArray dois{QStringLiteral("203.0.113.50"), QStringLiteral("203.0.113.51")};
        QTest::newRow("todos") << dois << QJsonArray() << false
                               << "2 túnel(is) preso(s) liberado(s). Os clientes afetados reconectam na próxima "
                                  "tentativa."
                               << 0;
        QTest::newRow("parcial") << dois << QJsonArray{QStringLiteral("203.0.113.51")} << false
                                 << "1 túnel(is) preso(s) liberado(s); 1 não saíram." << 1;
        QTest::newRow("nenhum") << QJsonArray() << QJsonArray() << false << "Nenhum túnel preso." << 0;
        QTest::newRow("liberados em texto") << dois << QJsonArray() << true << "2 de 2 túneis presos liberados." << 0;
    }
    void liberar()
    {
        QFETCH(QJsonArray, orfaos);
        QFETCH(QJsonArray, teimosos);
        QFETCH(bool, comoTexto);
        mudarGrupo([&](QJsonObject& g) {
            g.insert(QStringLiteral("diagnostico"), QJsonObject{{QStringLiteral("orfaos"), orfaos}});
            g.insert(QStringLiteral("orfaos_teimosos"), teimosos);
            g.insert(QStringLiteral("liberados_como_texto"), comoTexto);
        });
        const auto [ok, l, erro] = ler<ppp::LiberacaoDeTuneis>(&ppp::liberarTuneisPresosL2tp);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(l.valido, !comoTexto);
        QTEST(ppp::descreverLiberacao(l), "texto");
        QTEST(int(lerSessoes().diagnostico.orfaos.size()), "sobraram");
    }

    // Without "mensagem" each change gives its own success text.
    void textosDeSucesso_data()
    {
        QTest::addColumn<Alteracao>("alteracao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("iniciar") << Alteracao(&ppp::iniciarServidorL2tp) << "Servidor L2TP iniciado.";
        QTest::newRow("parar") << Alteracao(&ppp::pararServidorL2tp) << "Servidor L2TP parado.";
        QTest::newRow("aplicar") << Alteracao(&ppp::aplicarServidorL2tp) << "Servidor L2TP aplicado.";
        QTest::newRow("salvar") << Alteracao([](const QObject* c, ppp::AoConcluir cb) {
            ppp::ServidorL2tp s;
            s.segredoIpsec = kSegredoNovo;
            ppp::salvarServidorL2tp(c, s, cb);
        }) << "Servidor L2TP salvo.";
    }
    void textosDeSucesso()
    {
        QFETCH(Alteracao, alteracao);
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("sem_mensagem"), true);
        });
        const auto [ok, mensagem, erro] = alterar(alteracao);
        QVERIFY2(ok, qPrintable(erro));
        QTEST(mensagem, "texto");
    }

    // The simulated service: start refused while the configuration is off,
    // apply then stops it; stop drops the daemons.
    void servico()
    {
        mudarGrupo([](QJsonObject& g) {
            QJsonObject c = g.value(QLatin1String("config")).toObject();
            c.insert(QStringLiteral("enabled"), false);
            g.insert(QStringLiteral("config"), c);
        });
        auto [ok, mensagem, erro] = alterar(&ppp::iniciarServidorL2tp);
        QVERIFY(!ok);
        QVERIFY2(erro.contains(QStringLiteral("desligado")), qPrintable(erro));
        std::tie(ok, mensagem, erro) = alterar(&ppp::aplicarServidorL2tp);
        QVERIFY(ok);
        auto [lido, e, erroDoEstado] = ler<ppp::EstadoDoServidorL2tp>(&ppp::pedirEstadoL2tp);
        QVERIFY(lido && e.valido && !e.rodando && !e.xl2tpdRodando && !e.mpd5Rodando && !e.ipsecRodando);
        QVERIFY(lerSessoes().lista.isEmpty());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ppp_servidor_l2tp, TestePppServidorL2tp)
#include "tst_ppp_servidor_l2tp.moc"
