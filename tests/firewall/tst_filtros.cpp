// The filter module's pure side: reading the tool's replies, the word tables,
// the validators, the pattern matchers and the self-lockout predicate.

#include "firewall/ChecagensDeFiltros.h"
#include "firewall/Filtros.h"
#include "firewall/ProtocoloDeRegras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::dominio;
using namespace zuna::dominio::filtros;

namespace {

QJsonObject json(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("JSON de teste inválido: %s", qPrintable(erro.errorString()));
    return d.object();
}

// The rule every lockout row starts from: it blocks SSH to 192.168.1.1.
Regra regraQueTranca()
{
    Regra r;
    r.enabled = true;
    r.action = QStringLiteral("deny");
    r.chain = QStringLiteral("input");
    r.protocol = QStringLiteral("tcp");
    r.src_address = QStringLiteral("192.168.1.0/24");
    r.dst_address = QStringLiteral("any");
    r.dst_port = QStringLiteral("22");
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Regra)

class TesteFiltros : public QObject {
    Q_OBJECT

private slots:
    // An id written as text is that id; the rules without a usable id are
    // left out and counted.
    void lerQuadroDescartaIdsInvalidos()
    {
        const Quadro q = lerQuadro(json(R"({"config_aplicada": true, "regras": [
            {"name": "sem id"}, {"id": 0}, {"id": -3}, 5, {"id": 7, "name": "ok"}, {"id": 7.5}, {"id": "8"}],
            "externas": [{"num": 0, "texto": "zero"}, "texto", {"num": 12}, {"num": 13, "set": 31, "texto": "x"}]})"));
        QVERIFY(q.valido);
        QCOMPARE(q.config_aplicada, 1);
        QCOMPARE(q.regras.size(), 2);
        QCOMPARE(q.regras.at(0).id, 7);
        QCOMPARE(q.regras.at(0).name, QStringLiteral("ok"));
        QCOMPARE(q.regras.at(1).id, 8);
        QCOMPARE(q.ilegiveis, 5);
        QCOMPARE(q.externas.size(), 2);
        QCOMPARE(q.externas.at(0).num, 12);
        QCOMPARE(q.externas.at(0).texto, QString());
        QCOMPARE(q.externas.at(1).set, 31);
    }

    void lerQuadroSemRegras()
    {
        const Quadro q = lerQuadro(json(R"({"config_aplicada": false, "externas": [{"num": 12, "texto": "x"}]})"));
        QVERIFY(!q.valido);
        QCOMPARE(q.config_aplicada, 0);
        QVERIFY(q.externas.isEmpty());
        QVERIFY(q.regras.isEmpty());
    }

    void configAplicada_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<int>("esperado");
        QTest::newRow("ausente") << QByteArray(R"({"regras": []})") << -1;
        QTest::newRow("null") << QByteArray(R"({"regras": [], "config_aplicada": null})") << 0;
        QTest::newRow("1") << QByteArray(R"({"regras": [], "config_aplicada": 1})") << 1;
        QTest::newRow("false") << QByteArray(R"({"regras": [], "config_aplicada": false})") << 0;
        QTest::newRow("true") << QByteArray(R"({"regras": [], "config_aplicada": true})") << 1;
        QTest::newRow("texto true") << QByteArray(R"({"regras": [], "config_aplicada": "true"})") << 1;
        QTest::newRow("texto não") << QByteArray(R"({"regras": [], "config_aplicada": "não"})") << 0;
    }
    void configAplicada()
    {
        QFETCH(QByteArray, dados);
        QFETCH(int, esperado);
        QCOMPARE(lerQuadro(json(dados)).config_aplicada, esperado);
    }

    // Flags from the usual words and 1/0 (no_kernel too: a rule kept out of
    // the kernel is never shown in force); numbers only whole and in 32 bits.
    void lerRegraTiposDeValor()
    {
        const Regra r = lerRegra(json(R"({"id": 3, "order": 2.0, "rule_id": 3000000000, "no_kernel": "true",
            "enabled": 1, "log": "sim", "keep_state": "sim", "only_fragments": 1, "limit_src": 10.5,
            "days_mask": 127, "name": "  com espaços  ", "src_port": 22, "comment": null})"));
        QCOMPARE(r.id, 3);
        QCOMPARE(r.order, 2);
        QCOMPARE(r.rule_id, 0);
        QVERIFY(r.no_kernel);
        QVERIFY(r.enabled);
        QVERIFY(r.log);
        QVERIFY(r.keep_state);
        QVERIFY(r.only_fragments);
        QCOMPARE(r.limit_src, 0);
        QCOMPARE(r.days_mask, 127);
        QCOMPARE(r.name, QStringLiteral("  com espaços  "));
        QCOMPARE(r.src_port, QStringLiteral("22")); // a port given as a number is shown
        QCOMPARE(r.comment, QString());
    }

    void lerRegraTolerantes_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("sim") << QByteArray(R"("sim")") << true;
        QTest::newRow("Yes com espaço") << QByteArray(R"(" Yes ")") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("não") << QByteArray(R"("não")") << false;
        QTest::newRow("talvez") << QByteArray(R"("talvez")") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void lerRegraTolerantes()
    {
        QFETCH(QByteArray, valor);
        QFETCH(bool, esperado);
        const Regra r = lerRegra(json("{\"keep_state\": " + valor + ", \"only_fragments\": " + valor
                                      + ", \"enabled\": " + valor + ", \"log\": " + valor + "}"));
        QCOMPARE(r.keep_state, esperado);
        QCOMPARE(r.only_fragments, esperado);
        QCOMPARE(r.enabled, esperado);
        QCOMPARE(r.log, esperado);
    }

    // Numbers the appliance wrote as text are read, and a save writes them as numbers.
    void numerosEmTexto()
    {
        const Regra r = lerRegra(json(R"({"id": 3, "limit_src": " 50 ", "days_mask": "62"})"));
        QCOMPARE(r.limit_src, 50);
        QCOMPARE(r.days_mask, 62);
        QCOMPARE(objetoDaRegra(r).value(QStringLiteral("limit_src")), QJsonValue(50));
        QCOMPARE(objetoDaRegra(r).value(QStringLiteral("days_mask")), QJsonValue(62));
        QCOMPARE(lerRegra(json(R"({"days_mask": "seg"})")).days_mask, 0);
    }

    void regraNovaComecaLigada()
    {
        QVERIFY(Regra{}.enabled);
        QVERIFY(!lerRegra(QJsonObject{}).enabled);
    }

    void contadores()
    {
        const QList<Contador> c = regras::lerContadores<Contador>(json(R"({"contadores": [
            {"id": 1, "packets": 1.9e3, "bytes": "12"}, 7, {"id": 2, "packets": -4.7, "bytes": 1e30}]})"));
        QCOMPARE(c.size(), 3);
        QCOMPARE(c.at(0).id, 1);
        QCOMPARE(c.at(0).packets, 1900);
        QCOMPARE(c.at(0).bytes, 0);
        QCOMPARE(c.at(1).id, 0);
        QCOMPARE(c.at(1).packets, 0);
        QCOMPARE(c.at(2).packets, -4);
        QCOMPARE(c.at(2).bytes, std::numeric_limits<qint64>::max());
        QVERIFY(regras::lerContadores<Contador>(json(R"({})")).isEmpty());
    }

    void previsao()
    {
        const Previsao p = regras::lerPrevisao<Previsao>(
            json(R"({"descricao": "bloqueia", "gera_regra": 1, "comandos": ["a", 2, "b", null, "c"]})"));
        QVERIFY(p.valido);
        QCOMPARE(p.descricao, QStringLiteral("bloqueia"));
        QVERIFY(p.gera_regra);
        QCOMPARE(p.comandos, (QStringList{"a", "b", "c"}));
        const Previsao vazia = regras::lerPrevisao<Previsao>(QJsonObject{});
        QVERIFY(vazia.valido);
        QVERIFY(vazia.comandos.isEmpty());
    }

    // The 24 keys with their JSON types, and nothing else.
    void objetoDaRegraPadrao()
    {
        const QJsonObject o = objetoDaRegra(Regra{});
        const QStringList chaves{"id", "name", "chain", "action", "protocol", "src_address", "dst_address",
                                 "src_port", "dst_port", "in_interface", "out_interface", "comment", "tcp_state",
                                 "action_target", "log", "enabled", "keep_state", "log_prefix", "icmp_types",
                                 "time_start", "time_end", "limit_src", "days_mask", "only_fragments"};
        QStringList ordenadas = chaves;
        ordenadas.sort();
        QCOMPARE(o.keys(), ordenadas);
        for (const QString& k : chaves) {
            const QJsonValue v = o.value(k);
            if (k == "id" || k == "limit_src" || k == "days_mask")
                QVERIFY2(v.isDouble() && v.toInt() == 0, qPrintable(k));
            else if (k == "log" || k == "enabled" || k == "keep_state" || k == "only_fragments")
                QVERIFY2(v.isBool() && v.toBool() == (k == "enabled"), qPrintable(k));
            else
                QVERIFY2(v.isString() && v.toString().isEmpty(), qPrintable(k));
        }
    }

    void tabelas()
    {
        QCOMPARE(protocolos().size(), 17);
        QCOMPARE(acoes().first(), QStringLiteral("allow"));
        QCOMPARE(estadosTcp(), (QStringList{"any", "established", "setup"}));
        QCOMPARE(descreverAcao("reject"), QStringLiteral("recusa avisando — a falha é imediata do outro lado"));
        QCOMPARE(descreverAcao("Allow"), QString());
    }

    void validarNomeCadeiaAcao()
    {
        QCOMPARE(validarNome("   "), QStringLiteral("Informe um nome para a regra."));
        QCOMPARE(validarNome(QString(127, 'a')), QString());
        QCOMPARE(validarNome(QString(128, 'a')), QStringLiteral("O nome é longo demais (máximo 127 caracteres)."));
        QCOMPARE(validarNome("  " + QString(127, 'a') + "  "), QString());
        const QString cadeia = QStringLiteral("Escolha onde a regra age: entrada, repasse ou saída.");
        QCOMPARE(validarCadeia("Input"), cadeia);
        QCOMPARE(validarCadeia(" input"), cadeia);
        QCOMPARE(validarCadeia(""), cadeia);
        QCOMPARE(validarCadeia("forward"), QString());
        QCOMPARE(validarAcao("fwd"), QString());
        QCOMPARE(validarAcao("drop"), QStringLiteral("Ação inválida."));
        QCOMPARE(validarProtocolo("etherip"), QString());
        QCOMPARE(validarProtocolo("TCP"), QStringLiteral("Protocolo inválido."));
    }

    void validarEndereco_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        const QString lista = QStringLiteral("Informe o nome da lista depois de \"list:\".");
        const QString mascara = QStringLiteral("A máscara do endereço de origem vai de 0 a 32.");
        const QString endereco = QStringLiteral(
            "Endereço de origem inválido. Use \"any\", um endereço, uma rede (10.0.0.0/8) ou \"list:NOME\".");
        QTest::newRow("any") << "any" << QString();
        QTest::newRow("vazio") << "" << QString();
        QTest::newRow("me") << " me " << QString();
        QTest::newRow("lista com espaços") << "  list:clientes  " << QString();
        QTest::newRow("rede") << "10.0.0.0/8" << QString();
        QTest::newRow("bits de host") << "10.0.0.1/8" << QString();
        QTest::newRow("endereço") << "192.168.1.10" << QString();
        QTest::newRow("list: sozinho") << "list:" << lista;
        QTest::newRow("/33") << "10.0.0.1/33" << mascara;
        QTest::newRow("barra vazia") << "10.0.0.0/" << mascara;
        QTest::newRow("/x") << "10.0.0.0/x" << mascara;
        QTest::newRow("/8 sozinho") << "/8" << endereco;
        QTest::newRow("300.1.1.1") << "300.1.1.1" << endereco;
        QTest::newRow("ANY") << "ANY" << endereco;
        QTest::newRow("nome") << "servidor" << endereco;
    }
    void validarEndereco()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(filtros::validarEndereco(valor, QStringLiteral("origem")), esperado);
    }

    void validarPortas_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        const QString ordem = QStringLiteral("Na faixa de porta de destino, o primeiro número é o menor.");
        const QString faixa = QStringLiteral("Faixa de porta de destino inválida.");
        const QString limite = QStringLiteral("Porta de destino vai de 1 a 65535.");
        const QString invalida = QStringLiteral("Porta de destino inválida.");
        const QString numero = QStringLiteral("Porta de destino é um número (ou 22,80 ou 20-25).");
        QTest::newRow("lista") << "22,80" << QString();
        QTest::newRow("faixa") << "20-25" << QString();
        QTest::newRow("faixa de um") << "80-80" << QString();
        QTest::newRow("vírgulas duplas") << "80,,443" << QString();
        QTest::newRow("any") << " any " << QString();
        QTest::newRow("invertida") << "25-20" << ordem;
        QTest::newRow("três peças") << "1-2-3" << faixa;
        QTest::newRow("0") << "0" << limite;
        QTest::newRow("65536") << "65536" << limite;
        QTest::newRow("99999") << "99999" << limite;
        QTest::newRow("segunda fora") << "80-70000" << limite;
        QTest::newRow("123456") << "123456" << invalida;
        QTest::newRow("-80") << "-80" << invalida;
        QTest::newRow("brancos entre vírgulas") << "22,   ,80" << invalida;
        QTest::newRow("8o") << "8o" << numero;
        QTest::newRow("espaços no traço") << "20 - 25" << numero;
    }
    void validarPortas()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(filtros::validarPortas(valor, QStringLiteral("destino")), esperado);
    }

    void validarPortaComProtocolo()
    {
        const QString msg =
            QStringLiteral("Porta só existe em TCP e UDP. Escolha um dos dois, ou deixe a porta em branco.");
        QCOMPARE(filtros::validarPortaComProtocolo("any", "", "icmp"), QString());
        QCOMPARE(filtros::validarPortaComProtocolo("", "22", "any"), msg);
        QCOMPARE(filtros::validarPortaComProtocolo("1024", "", "icmp"), msg);
        QCOMPARE(filtros::validarPortaComProtocolo("", "22", "udp"), QString());
        QCOMPARE(filtros::validarPortaComProtocolo("", "22", " tcp"), msg);
    }

    void validarAlvo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("inicio");   // the start of the message; "" = valid
        QTest::newRow("skipto 30000") << "skipto" << "30000" << QString();
        QTest::newRow("skipto 20000") << "skipto" << " 20000 " << QString();
        QTest::newRow("skipto 19999") << "skipto" << "19999" << "O \"pular para\" só anda para frente";
        QTest::newRow("skipto 65535") << "skipto" << "65535" << "O número do \"pular para\" vai de 1 a 65534.";
        QTest::newRow("skipto 0") << "skipto" << "0" << "O número do \"pular para\" vai de 1 a 65534.";
        QTest::newRow("skipto enorme") << "skipto" << "99999999999" << "O número do \"pular para\" vai de 1";
        QTest::newRow("skipto 3e4") << "skipto" << "3e4" << "O destino do \"pular para\" é um número.";
        QTest::newRow("skipto vazio") << "skipto" << " " << "A ação \"pular para\" precisa";
        QTest::newRow("fwd porta") << "fwd" << "10.0.0.5:8080" << QString();
        QTest::newRow("fwd porta ruim") << "fwd" << "10.0.0.5:abc" << QString();
        QTest::newRow("fwd nome") << "fwd" << "servidor" << "O destino do desvio precisa ser um endereço";
        QTest::newRow("fwd vazio") << "fwd" << "" << "A ação \"desviar\" precisa do destino";
        QTest::newRow("allow qualquer") << "allow" << "lixo" << QString();
    }
    void validarAlvo()
    {
        QFETCH(QString, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, inicio);
        const QString m = filtros::validarAlvo(acao, alvo);
        if (inicio.isEmpty())
            QCOMPARE(m, QString());
        else
            QVERIFY2(m.startsWith(inicio), qPrintable(m));
    }

    void casaEndereco_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("casa");
        QTest::newRow("rede /24") << "192.168.1.0/24" << "192.168.1.10" << true;
        QTest::newRow("outra rede") << "192.168.2.0/24" << "192.168.1.10" << false;
        QTest::newRow("/32 igual") << "192.168.1.10/32" << "192.168.1.10" << true;
        QTest::newRow("/32 outro") << "192.168.1.11/32" << "192.168.1.10" << false;
        QTest::newRow("0.0.0.0/8") << "0.0.0.0/8" << "0.1.2.3" << false;
        QTest::newRow("/0") << "10.0.0.0/0" << "172.16.0.1" << true;
        QTest::newRow("lista") << "list:qualquer" << "8.8.8.8" << true;
        QTest::newRow("any") << "any" << "8.8.8.8" << true;
        QTest::newRow("vazio") << "" << "8.8.8.8" << true;
        QTest::newRow("me") << "me" << "8.8.8.8" << true;
        QTest::newRow("endereço vazio") << "any" << "  " << false;
        QTest::newRow("me sem endereço") << "me" << "" << false;
        QTest::newRow("zeros à esquerda") << "192.168.001.010" << "192.168.1.10" << true;
        QTest::newRow("prefixo inválido") << "192.168.1.0/40" << "192.168.1.10" << false;
        QTest::newRow("nome") << "servidor" << "servidor" << false;
    }
    void casaEndereco()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, endereco);
        QFETCH(bool, casa);
        QCOMPARE(filtros::casaEndereco(padrao, endereco), casa);
    }

    void casaPorta_data()
    {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("casa");
        QTest::newRow("faixa e lista 22") << "20-25,80" << 22 << true;
        QTest::newRow("faixa e lista 80") << "20-25,80" << 80 << true;
        QTest::newRow("faixa e lista 26") << "20-25,80" << 26 << false;
        QTest::newRow("vazio") << "" << 4242 << true;
        QTest::newRow("any") << "any" << 1 << true;
        QTest::newRow("-22") << "-22" << 22 << false;
        QTest::newRow("2222") << "2222" << 22 << false;
        QTest::newRow("com espaços") << " 22 , 80 " << 80 << true;
    }
    void casaPorta()
    {
        QFETCH(QString, padrao);
        QFETCH(int, porta);
        QFETCH(bool, casa);
        QCOMPARE(filtros::casaPorta(padrao, porta), casa);
    }

    // One locking rule; each row changes one condition.
    void bloqueiaSeuAcesso_data()
    {
        QTest::addColumn<Regra>("regra");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("tranca");
        const Regra base = regraQueTranca();
        const QString eq = QStringLiteral("192.168.1.1");
        Regra r;
        QTest::newRow("tranca") << base << eq << 22 << true;
        r = base; r.enabled = false;
        QTest::newRow("desligada") << r << eq << 22 << false;
        r = base; r.chain = "forward";
        QTest::newRow("repasse") << r << eq << 22 << false;
        r = base; r.protocol = "udp";
        QTest::newRow("udp") << r << eq << 22 << false;
        r = base; r.protocol = " ";
        QTest::newRow("protocolo em branco") << r << eq << 22 << true;
        r = base; r.protocol = "ip";
        QTest::newRow("ip") << r << eq << 22 << true;
        r = base; r.dst_port = "80";
        QTest::newRow("porta 80") << r << eq << 22 << false;
        r = base; r.src_address = "10.0.0.0/8";
        QTest::newRow("outra rede") << r << eq << 22 << false;
        r = base; r.action = "reject";
        QTest::newRow("reject") << r << eq << 22 << true;
        r = base; r.action = "allow";
        QTest::newRow("allow") << r << eq << 22 << false;
        QTest::newRow("porta 0 vale 22") << base << eq << 0 << true;
        QTest::newRow("porta -1 vale 22") << base << eq << -1 << true;
        QTest::newRow("sua porta 2222") << base << eq << 2222 << false;
        QTest::newRow("endereço vazio") << base << QString() << 22 << false;
        r = base; r.dst_address = "me";
        QTest::newRow("destino me") << r << eq << 22 << true;
        r = base; r.dst_address = "192.168.1.2";
        QTest::newRow("outro destino") << r << eq << 22 << false;
        r = base; r.src_address = "list:admins"; r.dst_port = "";
        QTest::newRow("lista, qualquer porta") << r << eq << 22 << true;
        r = base; r.dst_port = "20-25";
        QTest::newRow("faixa") << r << eq << 22 << true;
    }
    void bloqueiaSeuAcesso()
    {
        QFETCH(Regra, regra);
        QFETCH(QString, endereco);
        QFETCH(int, porta);
        QFETCH(bool, tranca);
        QCOMPARE(filtros::bloqueiaSeuAcesso(regra, endereco, porta), tranca);
    }

    void predicadosPequenos()
    {
        Regra r = regraQueTranca();
        QVERIFY(bloqueia(r));
        QVERIFY(ageNaEntrada(r));
        r.action = "Deny";
        QVERIFY(!bloqueia(r));
        Regra desligada;
        desligada.enabled = false;
        QCOMPARE(contarLigadas({r, desligada, Regra{}}), 2);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_filtros, TesteFiltros)
#include "tst_filtros.moc"
