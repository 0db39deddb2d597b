// The PPPoE servers and their sessions against the simulated ppp tool: every
// command line exactly as the appliance receives it (cards and links
// trimmed), the server reader's defaults and skips, the session reader, the
// time-on-line text, round trips and the tool's refusals.

#include "ApoioPpp.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "ppp/ServidoresPppoe.h"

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

QString linhaPppServidorPppoe(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' 'pppoe-servidor' ") + QString::fromUtf8(resto);
}

// Every field of the records, under its JSON key, to compare whole records.
QJsonObject comoJson(const ppp::ServidorPppoe& s)
{
    return {{QStringLiteral("interface"), s.placa},
            {QStringLiteral("enabled"), s.ligado},
            {QStringLiteral("service_name"), s.nomeDoServico},
            {QStringLiteral("ac_name"), s.nomeDoConcentrador},
            {QStringLiteral("default_profile"), s.perfilPadrao},
            {QStringLiteral("max_sessions"), s.maximoDeSessoes},
            {QStringLiteral("mtu"), s.mtu},
            {QStringLiteral("mru"), s.mru},
            {QStringLiteral("mrru"), s.mrru},
            {QStringLiteral("auth_pap"), s.authPap},
            {QStringLiteral("auth_chap"), s.authChap},
            {QStringLiteral("auth_mschap"), s.authMschap},
            {QStringLiteral("keepalive"), s.intervaloDeVerificacao},
            {QStringLiteral("dns_primary"), s.dnsPrimario},
            {QStringLiteral("dns_secondary"), s.dnsSecundario},
            {QStringLiteral("one_session_per_user"), s.umaSessaoPorUsuario},
            {QStringLiteral("proxy_arp"), s.proxyArp},
            {QStringLiteral("tcp_mss_fix"), s.ajusteDeMss},
            {QStringLiteral("console_port"), s.portaDeConsole}};
}

QJsonObject comoJson(const ppp::SessaoAtiva& s)
{
    return {{QStringLiteral("ip"), s.ip},         {QStringLiteral("usuario"), s.usuario},
            {QStringLiteral("bundle"), s.bundle}, {QStringLiteral("from"), s.origem},
            {QStringLiteral("mac"), s.mac},       {QStringLiteral("interface"), s.interface},
            {QStringLiteral("link"), s.link},     {QStringLiteral("uptime"), s.tempoNoAr}};
}

template <typename T> QByteArray listaCompacta(const QList<T>& lista)
{
    QJsonArray a;
    for (const T& x : lista)
        a.append(comoJson(x));
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// A bare server entry, as the defaults read it.
const char* kPadraoDe(const char* placa)
{
    static QByteArray texto;
    texto = QByteArray(R"({"ac_name":"","auth_chap":true,"auth_mschap":true,"auth_pap":false,"console_port":0,)"
                       R"("default_profile":"","dns_primary":"","dns_secondary":"","enabled":false,"interface":")")
        + placa
        + R"(","keepalive":30,"max_sessions":100,"mrru":0,"mru":1480,"mtu":1480,"one_session_per_user":false,)"
          R"("proxy_arp":false,"service_name":"","tcp_mss_fix":false})";
    return texto.constData();
}

ppp::ServidorPppoe servidorNovo()
{
    ppp::ServidorPppoe s;
    s.placa = QStringLiteral("  em2 ");
    s.ligado = true;
    s.nomeDoServico = QStringLiteral(" o'brien ");
    s.nomeDoConcentrador = QStringLiteral(" ac ");
    s.perfilPadrao = QStringLiteral(" residencial ");
    s.maximoDeSessoes = 300;
    s.mtu = 1400;
    s.mru = 1450;
    s.mrru = 1600;
    s.authPap = true;
    s.authChap = false;
    s.authMschap = true;
    s.intervaloDeVerificacao = 0;
    s.dnsPrimario = QStringLiteral(" 9.9.9.9");
    s.dnsSecundario = QStringLiteral("1.0.0.1 ");
    s.umaSessaoPorUsuario = true;
    s.proxyArp = true;
    s.ajusteDeMss = true;
    s.portaDeConsole = 5010;
    return s;
}

struct ResultadoPppServidorPppoe {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

using Alteracao = std::function<void(const QObject*, ppp::AoConcluir)>;

} // namespace

#include "principal/MetatiposDeTeste.h"

class TestePppServidorPppoe : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarEstado(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado(mudar);
    }

    void fixarResposta(const QString& verbo, const QJsonObject& dados)
    {
        zuna::teste::ppp::fixarResposta(eq, QStringLiteral("pppoe-servidor ") + verbo, dados);
    }

    QJsonObject grupo() { return eq.estado(QStringLiteral("ppp")).value(QLatin1String("pppoe-servidor")).toObject(); }

    ResultadoPppServidorPppoe alterar(const Alteracao& a)
    {
        ResultadoPppServidorPppoe r;
        a(this, [&r](bool ok, const QString& mensagem, const QString& erro) { r = {true, ok, mensagem, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    template <typename T> std::tuple<bool, QList<T>, QString> ler(const std::function<void(ppp::AoLerLista<T>)>& pedir)
    {
        bool chegou = false;
        std::tuple<bool, QList<T>, QString> saida;
        pedir([&](bool ok, const QList<T>& l, const QString& erro) {
            chegou = true;
            saida = {ok, l, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    std::tuple<bool, QList<ppp::ServidorPppoe>, QString> lerServidores()
    {
        return ler<ppp::ServidorPppoe>([this](auto cb) { ppp::pedirServidoresPppoe(this, cb); });
    }

    std::tuple<bool, QList<ppp::SessaoAtiva>, QString> lerSessoesDe(const QString& placa)
    {
        return ler<ppp::SessaoAtiva>([this, placa](auto cb) { ppp::pedirSessoesPppoe(this, placa, cb); });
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

    // Every call of the group: the exact line, cards and links trimmed, and
    // the success text it gives when the reply has no "mensagem".
    void linhas_data()
    {
        QTest::addColumn<Alteracao>("alteracao");
        QTest::addColumn<QString>("esperada");
        QTest::addColumn<QString>("sucesso");
        auto alt = [](const char* nome, Alteracao a, const char* resto, const char* sucesso) {
            QTest::newRow(nome) << std::move(a) << linhaPppServidorPppoe(resto) << QString::fromUtf8(sucesso);
        };
        alt(
            "salvar", [](auto c, auto cb) { ppp::salvarServidorPppoe(c, servidorNovo(), cb); },
            R"('config-salvar' '{"ac_name":"ac","auth_chap":false,"auth_mschap":true,"auth_pap":true,)"
            R"("console_port":5010,"default_profile":"residencial","dns_primary":"9.9.9.9","dns_secondary":"1.0.0.1",)"
            R"("enabled":true,"interface":"em2","keepalive":0,"max_sessions":300,"mrru":1600,"mru":1450,"mtu":1400,)"
            R"("one_session_per_user":true,"proxy_arp":true,"service_name":"o'\''brien","tcp_mss_fix":true}')",
            "Servidor salvo.");
        alt(
            "remover", [](auto c, auto cb) { ppp::removerServidorPppoe(c, QStringLiteral(" em3\t"), cb); },
            "'config-remover' 'em3'", "Servidor removido.");
        alt(
            "ligar", [](auto c, auto cb) { ppp::ligarServidorPppoe(c, QStringLiteral(" em3 "), true, cb); },
            "'config-ativar' 'em3'", "Servidor ligado.");
        alt(
            "desligar", [](auto c, auto cb) { ppp::ligarServidorPppoe(c, QStringLiteral("em1 "), false, cb); },
            "'config-desativar' 'em1'", "Servidor desligado.");
        alt(
            "aplicar", [](auto c, auto cb) { ppp::aplicarServidorPppoe(c, QStringLiteral(" em1"), cb); },
            "'aplicar' 'em1'", "Servidor aplicado.");
        alt(
            "limpar", [](auto c, auto cb) { ppp::limparServidorPppoe(c, QStringLiteral(" em1 "), cb); },
            "'limpar' 'em1'", "Arquivos do servidor removidos.");
        alt(
            "desconectar",
            [](auto c, auto cb) {
                ppp::desconectarSessaoPppoe(c, QStringLiteral(" em1 "), QStringLiteral(" L-2 "), cb);
            },
            "'desconectar' 'em1' 'L-2'", "Sessão derrubada.");
    }
    void linhas()
    {
        QFETCH(Alteracao, alteracao);
        QFETCH(QString, esperada);
        mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("sem_mensagem"), true); });
        const ResultadoPppServidorPppoe r = alterar(alteracao);
        QCOMPARE(eq.linhas(), QStringList{esperada});
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "sucesso");
    }

    // The reads: the card word trimmed (an empty card still sent, as '';
    // a quote inside it quoted as one word).
    void linhasDeLeitura()
    {
        QVERIFY(std::get<0>(lerServidores()));
        lerSessoesDe(QStringLiteral(" em1 "));
        lerSessoesDe(QStringLiteral("   "));
        lerSessoesDe(QStringLiteral("o'x"));
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaPppServidorPppoe("'config-ler'"), linhaPppServidorPppoe("'ativos' 'em1'"),
                              linhaPppServidorPppoe("'ativos' ''"), linhaPppServidorPppoe(R"('ativos' 'o'\''x')")}));
    }

    // The server reader: entries without a card are left out, everything
    // else falls back to the record's defaults, one key at a time.
    void leitorDeServidores_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QByteArray>("lista");
        QTest::newRow("sem a lista") << QJsonObject() << QByteArray("[]");
        QTest::newRow("só a placa") << objetoDe(R"({"servers":[{"interface":"em1"}]})")
                                    << QByteArray("[") + kPadraoDe("em1") + "]";
        QTest::newRow("sem placa, placa vazia, placa numérica, não objeto")
            << objetoDe(R"({"servers":[{"enabled":true},{"interface":""},{"interface":7},"em0",null,)"
                        R"({"interface":"em4"}]})")
            << QByteArray("[") + kPadraoDe("em4") + "]";
        QTest::newRow("tipos errados dão os padrões")
            << objetoDe(R"({"servers":[{"interface":"em5","enabled":null,"max_sessions":"300 sessões","mtu":1400.5,)"
                        R"("mru":null,"keepalive":true,"console_port":5e9,"service_name":5,"dns_primary":["1.1.1.1"]}]})")
            << QByteArray("[") + kPadraoDe("em5") + "]";
        QTest::newRow("bandeiras como palavras")
            << objetoDe(R"({"servers":[{"interface":"em5","enabled":1,"auth_chap":0,"auth_mschap":"false",)"
                        R"("auth_pap":"true","proxy_arp":"SIM","tcp_mss_fix":"yes"}]})")
            << QByteArray("[")
                + QByteArray(kPadraoDe("em5"))
                      .replace(R"("auth_chap":true,"auth_mschap":true,"auth_pap":false)",
                               R"("auth_chap":false,"auth_mschap":false,"auth_pap":true)")
                      .replace(R"("enabled":false)", R"("enabled":true)")
                      .replace(R"("proxy_arp":false)", R"("proxy_arp":true)")
                      .replace(R"("tcp_mss_fix":false)", R"("tcp_mss_fix":true)")
                + "]";
        QTest::newRow("placa com espaços fica como veio")
            << objetoDe(R"({"servers":[{"interface":" em6 "}]})") << QByteArray("[") + kPadraoDe(" em6 ") + "]";
        QTest::newRow("completo")
            << objetoDe(R"({"servers":[{"interface":"em2","enabled":true,"service_name":"s","ac_name":"a",)"
                        R"("default_profile":"p","max_sessions":7,"mtu":600,"mru":700,"mrru":1600,"auth_pap":true,)"
                        R"("auth_chap":false,"auth_mschap":false,"keepalive":0,"dns_primary":"1.1.1.1",)"
                        R"("dns_secondary":"8.8.8.8","one_session_per_user":true,"proxy_arp":true,)"
                        R"("tcp_mss_fix":true,"console_port":5005,"extra":1}]})")
            << QByteArray(R"([{"ac_name":"a","auth_chap":false,"auth_mschap":false,"auth_pap":true,)"
                          R"("console_port":5005,"default_profile":"p","dns_primary":"1.1.1.1",)"
                          R"("dns_secondary":"8.8.8.8","enabled":true,"interface":"em2","keepalive":0,)"
                          R"("max_sessions":7,"mrru":1600,"mru":700,"mtu":600,"one_session_per_user":true,)"
                          R"("proxy_arp":true,"service_name":"s","tcp_mss_fix":true}])");
    }
    void leitorDeServidores()
    {
        QFETCH(QJsonObject, dados);
        fixarResposta(QStringLiteral("config-ler"), dados);
        const auto [ok, lista, erro] = lerServidores();
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(erro, QString());
        QTEST(listaCompacta(lista), "lista");
    }

    // A server whose flag says neither on nor off is counted, never shown
    // with the default; a list that is no list, or none readable, fails.
    void servidoresIlegiveis_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("lista");
        QTest::newRow("lista em texto") << objetoDe(R"({"servers":"em1"})") << false << QByteArray("[]");
        QTest::newRow("objeto que não guarda servidores")
            << objetoDe(R"({"servers":{"interface":"em1"}})") << false << QByteArray("[]");
        QTest::newRow("bandeiras ilegíveis ao lado de um bom")
            << objetoDe(R"({"servers":[{"interface":"em5","enabled":2},{"interface":"em6","auth_chap":"talvez"},)"
                        R"({"interface":"em7","auth_mschap":[false]},{"interface":"em8","one_session_per_user":{}},)"
                        R"({"interface":"em1"}]})")
            << true << QByteArray("[") + kPadraoDe("em1") + "]";
        QTest::newRow("nenhum legível")
            << objetoDe(R"({"servers":[{"interface":"em5","tcp_mss_fix":"talvez"}]})") << false << QByteArray("[]");
    }
    void servidoresIlegiveis()
    {
        QFETCH(QJsonObject, dados);
        fixarResposta(QStringLiteral("config-ler"), dados);
        const auto [ok, lista, erro] = lerServidores();
        QTEST(ok, "ok");
        QCOMPARE(erro.isEmpty(), ok);
        if (ok)
            QTEST(listaCompacta(lista), "lista");
    }

    // The tool's own switch: an entry without a card among the seed's.
    void servidorSemPlacaNoEquipamento()
    {
        mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("servidor_sem_placa"), true); });
        const auto [ok, lista, erro] = lerServidores();
        QVERIFY(ok);
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista.at(0).placa, QStringLiteral("em1"));
        QCOMPARE(lista.at(1).placa, QStringLiteral("em3"));
    }

    void lerSessoes_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<int>("ilegiveis");
        QTest::addColumn<bool>("ok");
        QTest::newRow("sem a lista") << QJsonObject() << QByteArray("[]") << 0 << true;
        QTest::newRow("lista de outro tipo") << objetoDe(R"({"sessions":"nenhuma"})") << QByteArray("[]") << 1 << false;
        QTest::newRow("completa")
            << objetoDe(R"({"sessions":[{"ip":"10.0.0.2","usuario":"ana","bundle":"B-1","from":"aa:bb",)"
                        R"("mac":"aa:bb","interface":"ng0","link":"L-1","uptime":3661}]})")
            << QByteArray(R"([{"bundle":"B-1","from":"aa:bb","interface":"ng0","ip":"10.0.0.2","link":"L-1",)"
                          R"("mac":"aa:bb","uptime":3661,"usuario":"ana"}])")
            << 0 << true;
        // Every object is a session; an element that is none is counted; an
        // uptime written as text is read.
        QTest::newRow("não objeto contado; sem uptime e tipos errados")
            << objetoDe(R"({"sessions":[{"usuario":"b"},{"usuario":7,"link":null,"uptime":"60"},"x",)"
                        R"({"uptime":1.5},{"uptime":0}]})")
            << QByteArray(
                   R"([{"bundle":"","from":"","interface":"","ip":"","link":"","mac":"","uptime":-1,"usuario":"b"},)"
                   R"({"bundle":"","from":"","interface":"","ip":"","link":"","mac":"","uptime":60,"usuario":""},)"
                   R"({"bundle":"","from":"","interface":"","ip":"","link":"","mac":"","uptime":-1,"usuario":""},)"
                   R"({"bundle":"","from":"","interface":"","ip":"","link":"","mac":"","uptime":0,"usuario":""}])")
            << 1 << true;
        QTest::newRow("nenhuma legível") << objetoDe(R"({"sessions":["x",null,[{"usuario":"b"}]]})") << QByteArray("[]")
                                         << 3 << false;
    }
    void lerSessoes()
    {
        QFETCH(QJsonObject, dados);
        zuna::dominio::leitura::ListaLida<ppp::SessaoAtiva> sessoes;
        QTEST(ppp::lerSessoes(dados, sessoes), "ok");
        QTEST(listaCompacta(sessoes), "lista");
        QTEST(int(sessoes.ilegiveis), "ilegiveis");
    }

    void formatarTempoNoAr_data()
    {
        QTest::addColumn<int>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("-1") << -1 << "";
        QTest::newRow("muito negativo") << std::numeric_limits<int>::min() << "";
        QTest::newRow("0") << 0 << "0 s";
        QTest::newRow("59") << 59 << "59 s";
        QTest::newRow("60") << 60 << "1 min";
        QTest::newRow("3599") << 3599 << "59 min";
        QTest::newRow("3600") << 3600 << "1 h 0 min";
        QTest::newRow("86399") << 86399 << "23 h 59 min";
        QTest::newRow("86400") << 86400 << "1 d 0 h";
        QTest::newRow("1 d 1 h 1 s") << 86400 + 3600 + 1 << "1 d 1 h";
        QTest::newRow("máximo") << std::numeric_limits<int>::max() << "24855 d 3 h";
    }
    void formatarTempoNoAr()
    {
        QFETCH(int, segundos);
        QTEST(ppp::formatarTempoNoAr(segundos), "texto");
    }

    // The sessions of one card, and the tool's switches for sessions without
    // a link or a time on line.
    void sessoesDoEquipamento_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("tempo");
        QTest::newRow("como vêm") << QString() << "L-1" << 5400;
        QTest::newRow("sem link") << "sessoes_sem_link"
                                  << "" << 5400;
        QTest::newRow("sem uptime") << "sessoes_sem_uptime"
                                    << "L-1" << -1;
    }
    void sessoesDoEquipamento()
    {
        QFETCH(QString, chave);
        if (!chave.isEmpty())
            mudarEstado([&](QJsonObject& e) { e.insert(chave, true); });
        const auto [ok, lista, erro] = lerSessoesDe(QStringLiteral(" em1 "));
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lista.size(), 2);
        QCOMPARE(lista.at(0).usuario, QStringLiteral("ana.silva"));
        QTEST(lista.at(0).link, "link");
        QTEST(lista.at(0).tempoNoAr, "tempo");
        const auto [ok3, vazia, erro3] = lerSessoesDe(QStringLiteral("em3"));
        QVERIFY2(ok3, qPrintable(erro3));
        QVERIFY(vazia.isEmpty());
    }

    // Saving a new card adds a server that reads back as it was sent; saving
    // a card that has one (in another letter case) replaces it.
    void idaEVolta()
    {
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarServidorPppoe(c, servidorNovo(), cb); }).ok);
        auto [ok, lista, erro] = lerServidores();
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lista.size(), 3);
        ppp::ServidorPppoe esperado = servidorNovo();
        esperado.placa = QStringLiteral("em2");
        esperado.nomeDoServico = QStringLiteral("o'brien");
        esperado.nomeDoConcentrador = QStringLiteral("ac");
        esperado.perfilPadrao = QStringLiteral("residencial");
        esperado.dnsPrimario = QStringLiteral("9.9.9.9");
        esperado.dnsSecundario = QStringLiteral("1.0.0.1");
        QCOMPARE(compacto(comoJson(lista.at(2))), compacto(comoJson(esperado)));

        ppp::ServidorPppoe outro = lista.at(0);
        outro.placa = QStringLiteral("EM1");
        outro.maximoDeSessoes = 9;
        QVERIFY(alterar([outro](auto c, auto cb) { ppp::salvarServidorPppoe(c, outro, cb); }).ok);
        std::tie(ok, lista, erro) = lerServidores();
        QCOMPARE(lista.size(), 3);
        QCOMPARE(lista.at(0).placa, QStringLiteral("EM1"));
        QCOMPARE(lista.at(0).maximoDeSessoes, 9);
    }

    // What each server action leaves on the simulated appliance.
    void acoesNoEquipamento()
    {
        auto arquivos = [this] { return grupo().value(QLatin1String("arquivos")).toArray().toVariantList(); };
        QVERIFY(alterar([](auto c, auto cb) { ppp::limparServidorPppoe(c, QStringLiteral("em1"), cb); }).ok);
        QCOMPARE(arquivos(), (QVariantList{QStringLiteral("em3")}));
        QCOMPARE(std::get<1>(lerServidores()).size(), 2); // the configuration stays
        QVERIFY(std::get<1>(lerSessoesDe(QStringLiteral("em1"))).isEmpty());

        QVERIFY(alterar([](auto c, auto cb) { ppp::aplicarServidorPppoe(c, QStringLiteral("em1"), cb); }).ok);
        QCOMPARE(arquivos(), (QVariantList{QStringLiteral("em3"), QStringLiteral("em1")}));

        QVERIFY(alterar([](auto c, auto cb) { ppp::ligarServidorPppoe(c, QStringLiteral("em3"), true, cb); }).ok);
        QVERIFY(std::get<1>(lerServidores()).at(1).ligado);

        QVERIFY(alterar([](auto c, auto cb) { ppp::removerServidorPppoe(c, QStringLiteral("em3"), cb); }).ok);
        const auto lista = std::get<1>(lerServidores());
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0).placa, QStringLiteral("em1"));
        QCOMPARE(arquivos(), (QVariantList{QStringLiteral("em1")}));
    }

    void derrubarSessao()
    {
        const ResultadoPppServidorPppoe r = alterar(
            [](auto c, auto cb) { ppp::desconectarSessaoPppoe(c, QStringLiteral("em1"), QStringLiteral("L-1"), cb); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Sessão derrubada."));
        const auto lista = std::get<1>(lerSessoesDe(QStringLiteral("em1")));
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.at(0).link, QStringLiteral("L-2"));
    }

    // A card without a server (or an unknown link) is refused: the tool's
    // error reaches the caller unchanged, with an empty message or list.
    void recusas_data()
    {
        QTest::addColumn<Alteracao>("alteracao");
        QTest::newRow("remover") << Alteracao(
            [](auto c, auto cb) { ppp::removerServidorPppoe(c, QStringLiteral("em9"), cb); });
        QTest::newRow("ligar") << Alteracao(
            [](auto c, auto cb) { ppp::ligarServidorPppoe(c, QStringLiteral("em9"), true, cb); });
        QTest::newRow("aplicar") << Alteracao(
            [](auto c, auto cb) { ppp::aplicarServidorPppoe(c, QStringLiteral("em9"), cb); });
        QTest::newRow("limpar") << Alteracao(
            [](auto c, auto cb) { ppp::limparServidorPppoe(c, QStringLiteral(""), cb); });
        QTest::newRow("desconectar placa") << Alteracao(
            [](auto c, auto cb) { ppp::desconectarSessaoPppoe(c, QStringLiteral("em9"), QStringLiteral("L-1"), cb); });
        QTest::newRow("desconectar link") << Alteracao(
            [](auto c, auto cb) { ppp::desconectarSessaoPppoe(c, QStringLiteral("em1"), QStringLiteral("L-9"), cb); });
    }
    void recusas()
    {
        QFETCH(Alteracao, alteracao);
        const QJsonObject antes = grupo();
        const ResultadoPppServidorPppoe r = alterar(alteracao);
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QVERIFY(!r.erro.isEmpty());
        QCOMPARE(grupo(), antes);
    }

    void leiturasRecusadas()
    {
        const auto [ok, lista, erro] = lerSessoesDe(QStringLiteral("em9"));
        QVERIFY(!ok);
        QVERIFY(lista.isEmpty());
        QCOMPARE(erro, QStringLiteral("Não há servidor PPPoE na placa \"em9\"."));

        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço <ocupado> %1.")));
        const auto [ok2, lista2, erro2] = lerServidores();
        QVERIFY(!ok2);
        QVERIFY(lista2.isEmpty());
        QCOMPARE(erro2, QStringLiteral("Serviço <ocupado> %1."));
    }

    // A read-only login reads, and the tool refuses every change.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const QJsonObject antes = grupo();
        QVERIFY(std::get<0>(lerServidores()));
        QVERIFY(std::get<0>(lerSessoesDe(QStringLiteral("em1"))));
        const ResultadoPppServidorPppoe r =
            alterar([](auto c, auto cb) { ppp::salvarServidorPppoe(c, servidorNovo(), cb); });
        QVERIFY(!r.ok);
        const ResultadoPppServidorPppoe d = alterar(
            [](auto c, auto cb) { ppp::desconectarSessaoPppoe(c, QStringLiteral("em1"), QStringLiteral("L-1"), cb); });
        QVERIFY(!d.ok);
        QCOMPARE(grupo(), antes);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ppp_servidor_pppoe, TestePppServidorPppoe)
#include "tst_ppp_servidor_pppoe.moc"
