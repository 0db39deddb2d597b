// One simulated machine, whatever tool tells it: a change made through one
// tool (a service stopped, an account's panel access, the clock, a failover
// switch, a PPP link) shows in every other tool that reports it; every card a
// tool names is a card of the network model; refusals that protect that
// story (unknown cards, the appliance's own address as a gateway, a list a
// rule still cites); and the logins the account table and the restarts allow.
#include "TerminalGravado.h"
#include "simulador/Equipamento.h"

#include "principal/RegistroDeTestes.h"
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace zuna::sim;

namespace {

using TerminalInteira = zuna::teste::TerminalGravado;

QString shInteira(const QString& linha)
{
    QString citada = linha;
    citada.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("sh -c '%1'").arg(citada);
}

// A value inside a reply by a path of "/"-separated steps: a key, or
// "chave=valor" for the element of an array whose key has that text ("%2F"
// stands for a "/" inside a step).
// Undefined when a step finds nothing.
QJsonValue noCaminho(QJsonValue v, const QString& caminho)
{
    for (QString passo : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        passo.replace(QLatin1String("%2F"), QLatin1String("/"));
        const qsizetype igual = passo.indexOf(QLatin1Char('='));
        if (igual < 0) {
            v = v.toObject().value(passo);
            continue;
        }
        const QString chave = passo.left(igual);
        const QString valor = passo.mid(igual + 1);
        QJsonValue achado(QJsonValue::Undefined);
        for (const QJsonValue& item : v.toArray())
            if (item.toObject().value(chave).toVariant().toString() == valor) {
                achado = item;
                break;
            }
        v = achado;
    }
    return v;
}

QString textoDoValor(const QJsonValue& v)
{
    if (v.isUndefined())
        return QStringLiteral("(nada)");
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

class TesteMaquinaInteira : public QObject {
    Q_OBJECT

    std::unique_ptr<Equipamento> eq;

    TerminalInteira rodar(const QString& linha, const QByteArray& entrada = {})
    {
        TerminalInteira t;
        eq->executar(shInteira(linha), QStringLiteral("admin"), entrada, t);
        return t;
    }
    QJsonObject resposta(const QString& linha, const QByteArray& entrada = {})
    {
        return QJsonDocument::fromJson(rodar(linha, entrada).saida).object();
    }

private slots:
    void init()
    {
        eq = std::make_unique<Equipamento>();
        eq->maquina().definirMovimento(false);
        Conta admin;
        admin.usuario = QStringLiteral("admin");
        admin.senha = QStringLiteral("s3nha");
        eq->acrescentarConta(admin);
    }

    void cleanup() { eq.reset(); }

    void umaMudancaEmCadaFerramenta_data()
    {
        QTest::addColumn<QString>("mudanca"); // command line(s), ";"-free; empty: the seed as it is
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("esperado");

        const QString painel = QStringLiteral("/opt/zuna/bin/Painel resumo");
        const QString web = QStringLiteral("/opt/zuna/bin/Autenticacao listar");
        const QString contas = QStringLiteral("/opt/zuna/bin/Usuarios listar");
        const QString listar = QStringLiteral("/opt/zuna/bin/interface listar");

        // Services: each service tool and the dashboard's table.
        QTest::newRow("DHCP parado: painel") << R"(/opt/zuna/bin/DHCP_Server servico '{"acao":"stop"}')" << QByteArray()
                                             << painel << "dados/servicos/nome=dhcpd/ativo"
                                             << "false";
        QTest::newRow("DHCP parado: processos") << R"(/opt/zuna/bin/DHCP_Server servico '{"acao":"stop"}')"
                                                << QByteArray() << "/opt/zuna/bin/Recursos processos"
                                                << "dados/processos/comando=dhcpd"
                                                << "(nada)";
        QTest::newRow("dhcpd morto: ferramenta do DHCP")
            << R"(/opt/zuna/bin/Recursos processo-matar '{"pid":1455,"sinal":"TERM"}')" << QByteArray()
            << "/opt/zuna/bin/DHCP_Server status"
            << "dados/running"
            << "false";
        QTest::newRow("DNS local desligado: painel")
            << R"(/opt/zuna/bin/dns unbound-salvar '{"enable":false,"allow_remote":false,"max_ttl":86400,"num_threads":2,"cache_size":64}')"
            << QByteArray() << painel << "dados/servicos/nome=unbound/ativo"
            << "false";
        QTest::newRow("failover parado: painel")
            << "/opt/zuna/bin/failover daemon-parar" << QByteArray() << painel << "dados/servicos/nome=failover/ativo"
            << "false";
        QTest::newRow("L2TP parado: painel")
            << "/opt/zuna/bin/ppp l2tp-servidor parar" << QByteArray() << painel << "dados/servicos/nome=mpd5/ativo"
            << "false";
        QTest::newRow("mpd5 morto: ferramenta PPP")
            << R"(/opt/zuna/bin/Recursos processo-matar '{"pid":1310,"sinal":"KILL"}')" << QByteArray()
            << "/opt/zuna/bin/ppp l2tp-servidor status"
            << "dados/mpd5"
            << "false";
        QTest::newRow("FTP iniciado: painel")
            << "/opt/zuna/bin/ServidorFTP iniciar" << QByteArray() << painel << "dados/servicos/nome=ftpd/ativo"
            << "true";
        QTest::newRow("arquivos no ar: painel") << "" << QByteArray() << painel << "dados/servicos/nome=samba/ativo"
                                                << "true";
        QTest::newRow("web parado: painel")
            << "/opt/zuna/bin/ServidorWeb parar" << QByteArray() << painel << "dados/servicos/nome=nginx/ativo"
            << "false";
        QTest::newRow("MariaDB parado: painel")
            << "/opt/zuna/bin/ServidorMariaDB parar" << QByteArray() << painel << "dados/servicos/nome=mariadb/ativo"
            << "false";

        // Accounts: one table for the accounts tool and the web panel's list.
        QTest::newRow("painel desligado: lista do painel web")
            << R"(/opt/zuna/bin/Usuarios painel '{"usuario":"maria","liberar":false}')" << QByteArray() << web
            << "dados/usuarios/usuario=maria/permitido"
            << "false";
        QTest::newRow("conta nova: lista do painel web")
            << "/opt/zuna/bin/Usuarios criar -"
            << QByteArray(R"({"usuario":"carla","senha":"x1y2z3","nome":"Carla","painel":true,"samba":false})") << web
            << "dados/usuarios/usuario=carla/permitido"
            << "true";
        QTest::newRow("contas semeadas: lista do painel web")
            << "" << QByteArray() << web << "dados/usuarios/usuario=operador/permitido"
            << "true";
        QTest::newRow("conta do sistema fora da lista do painel web")
            << "" << QByteArray() << web << "dados/usuarios/usuario=root"
            << "(nada)";
        QTest::newRow("revogada no painel web: ferramenta de contas")
            << R"(/opt/zuna/bin/Autenticacao revogar '{"usuario":"joao"}')" << QByteArray() << contas
            << "dados/usuarios/usuario=joao/painel"
            << "false";
        QTest::newRow("conta removida: lista do painel web") << R"(/opt/zuna/bin/Usuarios remover '{"usuario":"ana"}')"
                                                             << QByteArray() << web << "dados/usuarios/usuario=ana"
                                                             << "(nada)";

        // One clock for the time tool and the dashboard.
        QTest::newRow("relógio: hora") << "" << QByteArray() << "/opt/zuna/bin/Hora estado"
                                       << "dados/datetime_br"
                                       << "\"13/12/2026 08:00:00\"";
        QTest::newRow("relógio: painel") << "" << QByteArray() << painel << "dados/sistema/data_hora"
                                         << "\"13/12/2026 08:00:00\"";
        QTest::newRow("hora acertada: painel") << "/opt/zuna/bin/Hora definir-hora '2030-01-01 10:00'" << QByteArray()
                                               << painel << "dados/sistema/data_hora"
                                               << "\"01/01/2030 10:00:00\"";
        QTest::newRow("fuso trocado: painel")
            << "/opt/zuna/bin/Hora timezone-definir UTC" << QByteArray() << painel << "dados/sistema/data_hora"
            << "\"13/12/2026 11:00:00\"";

        // Failover through the routes model.
        QTest::newRow("gateway do failover: rota padrão")
            << "/opt/zuna/bin/failover listar" << QByteArray() << "/opt/zuna/bin/rotas listar"
            << "dados/rotas/destino=default/gateway"
            << "\"192.168.10.254\"";
        QTest::newRow("troca do failover: rota")
            << "/opt/zuna/bin/failover listar" << QByteArray() << "/opt/zuna/bin/rotas listar"
            << "dados/rotas/destino=10.50.0.0%2F16/gateway"
            << "\"192.168.10.252\"";

        // PPP links are cards.
        QTest::newRow("PPPoE desligado: placa some")
            << "/opt/zuna/bin/ppp pppoe-cliente desativar 1" << QByteArray() << listar << "dados/interfaces/nome=pppoe0"
            << "(nada)";
        QTest::newRow("L2TP ligado: placa aparece")
            << "/opt/zuna/bin/ppp l2tp-cliente ativar 2" << QByteArray() << listar << "dados/interfaces/nome=ppp2/tipo"
            << "\"ppp\"";
        QTest::newRow("sessão derrubada: placa some") << "/opt/zuna/bin/ppp pppoe-servidor desconectar em1 L-2"
                                                      << QByteArray() << listar << "dados/interfaces/nome=ng1"
                                                      << "(nada)";

        // A bridge in the seed.
        QTest::newRow("ponte semeada") << "" << QByteArray() << "/opt/zuna/bin/ponte listar"
                                       << "dados/pontes/nome=bridge0/membros/nome=em2/nome"
                                       << "\"em2\"";
    }

    void umaMudancaEmCadaFerramenta()
    {
        QFETCH(QString, mudanca);
        QFETCH(QByteArray, entrada);
        QFETCH(QString, leitura);
        QFETCH(QString, caminho);
        QFETCH(QString, esperado);

        if (!mudanca.isEmpty()) {
            const TerminalInteira t = rodar(mudanca, entrada);
            QVERIFY2(t.status == 0, qPrintable(mudanca + QStringLiteral(" -> ") + QString::fromUtf8(t.saida + t.erro)));
        }
        const QJsonObject r = resposta(leitura);
        QVERIFY2(r.value(QLatin1String("ok")).toBool(), qPrintable(QJsonDocument(r).toJson(QJsonDocument::Compact)));
        QCOMPARE(textoDoValor(noCaminho(r, caminho)), esperado);
    }

    // Every card a tool names (services on a card, clients, sessions, routes,
    // failover, DHCP ranges, bridge members, the dashboard's traffic) is a
    // card "interface listar" lists; a DHCP range sits on a card with an
    // address in that range's network.
    void cadaPlacaCitadaExiste()
    {
        QSet<QString> placas;
        QMap<QString, QStringList> enderecos;
        for (const QJsonValue& v : resposta(QStringLiteral("/opt/zuna/bin/interface listar"))
                                       .value("dados")
                                       .toObject()
                                       .value("interfaces")
                                       .toArray()) {
            const QString nome = v.toObject().value(QLatin1String("nome")).toString();
            placas.insert(nome);
            enderecos[nome] << v.toObject().value(QLatin1String("ip_primario")).toString();
        }

        QList<std::pair<QString, QString>> citadas; // (where, card)
        const auto citar = [&](const QString& onde, const QJsonValue& v) {
            const QString nome = v.toString().trimmed();
            if (!nome.isEmpty() && nome != QLatin1String("any"))
                citadas.append({onde, nome});
        };
        const auto dados = [&](const QString& linha) { return resposta(linha).value("dados").toObject(); };

        for (const char* grupo : {"pppoe-cliente", "l2tp-cliente"})
            for (const QJsonValue& c :
                 dados(QStringLiteral("/opt/zuna/bin/ppp %1 listar").arg(grupo)).value("clientes").toArray()) {
                citar(QStringLiteral("%1 interface").arg(grupo), c.toObject().value("interface"));
                citar(QStringLiteral("%1 active_iface").arg(grupo), c.toObject().value("active_iface"));
            }
        for (const QJsonValue& s :
             dados(QStringLiteral("/opt/zuna/bin/ppp pppoe-servidor config-ler")).value("servers").toArray()) {
            const QString placa = s.toObject().value("interface").toString();
            citar(QStringLiteral("servidor PPPoE"), placa);
            for (const QJsonValue& sessao :
                 dados(QStringLiteral("/opt/zuna/bin/ppp pppoe-servidor ativos %1").arg(placa))
                     .value("sessions")
                     .toArray())
                citar(QStringLiteral("sessão PPPoE"), sessao.toObject().value("interface"));
        }
        for (const QJsonValue& sessao :
             dados(QStringLiteral("/opt/zuna/bin/ppp l2tp-servidor ativos")).value("sessions").toArray())
            citar(QStringLiteral("sessão L2TP"), sessao.toObject().value("interface"));
        for (const QJsonValue& r : dados(QStringLiteral("/opt/zuna/bin/rotas listar")).value("rotas").toArray())
            if (r.toObject().value("ativa").toBool())
                citar(QStringLiteral("rota ativa"), r.toObject().value("netif"));
        for (const QJsonValue& p : dados(QStringLiteral("/opt/zuna/bin/ponte listar")).value("pontes").toArray())
            for (const QJsonValue& m : p.toObject().value("membros").toArray())
                citar(QStringLiteral("membro de ponte"), m.toObject().value("nome"));
        for (const QJsonValue& i : dados(QStringLiteral("/opt/zuna/bin/Painel resumo")).value("interfaces").toArray())
            citar(QStringLiteral("painel"), i.toObject().value("iface"));
        const QJsonArray faixas =
            dados(QStringLiteral("/opt/zuna/bin/DHCP_Server config-ler")).value("subnets").toArray();
        for (const QJsonValue& f : faixas)
            citar(QStringLiteral("faixa DHCP"), f.toObject().value("interface"));

        QVERIFY(citadas.size() > 10);
        for (const auto& [onde, placa] : std::as_const(citadas))
            QVERIFY2(placas.contains(placa),
                     qPrintable(QStringLiteral("%1: %2 não está em interface listar").arg(onde, placa)));

        QVERIFY(!faixas.isEmpty());
        for (const QJsonValue& f : faixas) {
            const QString placa = f.toObject().value("interface").toString();
            const QString rede = f.toObject().value("network").toString();
            const QString prefixo = rede.left(rede.lastIndexOf(QLatin1Char('.')) + 1);
            QVERIFY2(!enderecos.value(placa)
                          .filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefixo)))
                          .isEmpty(),
                     qPrintable(QStringLiteral("a faixa %1 está em %2, sem endereço nessa rede").arg(rede, placa)));
        }
    }

    void recusasQueGuardamOModelo_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("codigo");

        QTest::newRow("cliente PPPoE em placa desconhecida")
            << "/opt/zuna/bin/ppp pppoe-cliente salvar -"
            << QByteArray(R"({"id":0,"name":"novo","interface":"igb7","username":"u","password":"p"})")
            << "nao_encontrada";
        QTest::newRow("servidor PPPoE em placa desconhecida")
            << R"(/opt/zuna/bin/ppp pppoe-servidor config-salvar '{"interface":"em9","enabled":true}')" << QByteArray()
            << "nao_encontrada";
        QTest::newRow("gateway que é endereço do equipamento")
            << R"(/opt/zuna/bin/failover salvar '{"id":"","name":"x","destination":"default","primary_gw":"192.168.10.2","backup_gw":"192.168.10.250","check_target":"","check_interval":10,"fail_threshold":3,"enabled":true}')"
            << QByteArray() << "validacao";
        QTest::newRow("lista citada só por uma regra de mangle")
            << R"(/opt/zuna/bin/FireWall_ListaEnderecos remover '{"id":3}')" << QByteArray() << "em_uso";
    }

    void recusasQueGuardamOModelo()
    {
        QFETCH(QString, linha);
        QFETCH(QByteArray, entrada);
        QFETCH(QString, codigo);
        const QJsonObject r = resposta(linha, entrada);
        QCOMPARE(r.value(QLatin1String("ok")).toBool(true), false);
        QCOMPARE(r.value(QLatin1String("codigo")).toString(), codigo);
    }

    // A card the network model has is accepted where the unknown one was not.
    void placaConhecidaAceita()
    {
        const QJsonObject r = resposta(QStringLiteral("/opt/zuna/bin/ppp pppoe-cliente salvar -"),
                                       R"({"id":0,"name":"novo","interface":"em2","username":"u","password":"p"})");
        QVERIFY2(r.value(QLatin1String("ok")).toBool(), qPrintable(QJsonDocument(r).toJson(QJsonDocument::Compact)));
    }

    // Logins follow the account table and the restarts.
    void loginsDaTabelaDeContas_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<bool>("entra");
        QTest::newRow("conta comum") << "" << true;
        QTest::newRow("bloqueada") << R"(/opt/zuna/bin/Usuarios bloquear '{"usuario":"ana"}')" << false;
        QTest::newRow("bloqueada e liberada") << R"(/opt/zuna/bin/Usuarios desbloquear '{"usuario":"ana"}')" << true;
        QTest::newRow("removida") << R"(/opt/zuna/bin/Usuarios remover '{"usuario":"ana"}')" << false;
    }

    void loginsDaTabelaDeContas()
    {
        QFETCH(QString, mudanca);
        QFETCH(bool, entra);
        Conta ana;
        ana.usuario = QStringLiteral("ana");
        ana.senha = QStringLiteral("an4");
        eq->acrescentarConta(ana);
        if (QByteArray(QTest::currentDataTag()) == "bloqueada e liberada")
            QCOMPARE(rodar(QStringLiteral(R"(/opt/zuna/bin/Usuarios bloquear '{"usuario":"ana"}')")).status, 0);
        if (!mudanca.isEmpty())
            QCOMPARE(rodar(mudanca).status, 0);
        QCOMPARE(eq->autenticar(QStringLiteral("ana"), QStringLiteral("an4")), entra);
        QVERIFY(eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")));
    }

    void nivelDoClienteNaTabelaDeContas()
    {
        Conta ana;
        ana.usuario = QStringLiteral("ana");
        ana.senha = QStringLiteral("an4");
        eq->acrescentarConta(ana);
        QCOMPARE(
            rodar(
                QStringLiteral(
                    R"(/opt/zuna/bin/Usuarios acesso '{"usuario":"ana","acesso":{"web":"total","mobile":"total","box":"leitura","terminal":"nenhum"}}')"))
                .status,
            0);
        QCOMPARE(eq->conta(QStringLiteral("ana"))->nivel, QStringLiteral("leitura"));
    }

    // A restart refuses logins for the set time, then takes them again; a
    // power-off until the appliance is switched on.
    void reinicioVoltaDepoisDoTempo_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<bool>("volta");
        QTest::newRow("reiniciar") << "Reiniciar" << true;
        QTest::newRow("desligar") << "Desligar" << false;
    }

    void reinicioVoltaDepoisDoTempo()
    {
        QFETCH(QString, ferramenta);
        QFETCH(bool, volta);
        eq->definirTempoDeReinicio(1000);
        const TerminalInteira t = rodar(QStringLiteral("/opt/zuna/bin/%1 executar").arg(ferramenta));
        QVERIFY2(t.saida.contains("\"ok\":true"), t.saida.constData());
        QVERIFY(!eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")));
        QThread::msleep(1300);
        QCOMPARE(eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")), volta);
        eq->religar();
        QVERIFY(eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")));
    }

    // The update's restart step refuses logins only while it lasts.
    void atualizacaoReiniciaEVolta()
    {
        eq->semear(QStringLiteral("Atualizador"), R"({"escala_ms": 400, "tem_atualizacao": true})");
        QVERIFY(rodar(QStringLiteral("/opt/zuna/bin/Atualizador atualizar-iniciar")).saida.contains("\"ok\":true"));
        QVERIFY(eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")));
        QTRY_VERIFY_WITH_TIMEOUT(!eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(eq->autenticar(QStringLiteral("admin"), QStringLiteral("s3nha")), 5000);
    }

    // The older tools' start line: the job in the background, then the echo.
    void linhaDeReservaDasAtualizacoes()
    {
        const TerminalInteira t = rodar(
            QStringLiteral("nohup '/opt/zuna/bin/Atualizador' 'atualizar-liberado' < /dev/null > /dev/null 2>&1 & "
                           "echo '{\"ok\":true,\"dados\":{\"iniciado\":true}}'"));
        QCOMPARE(t.erro, QByteArray());
        QCOMPARE(t.saida, QByteArray("{\"ok\":true,\"dados\":{\"iniciado\":true}}\n"));
        QCOMPARE(t.status, 0);
        QVERIFY(eq->ferramenta(QStringLiteral("Atualizador"))->estado().contains(QLatin1String("iniciado_em_ms")));
    }

    // A test that seeds a service tool's running flag seeds the machine's table.
    void sementeDaFerramentaChegaAoPainel()
    {
        QVERIFY(eq->semear(
            QStringLiteral("ServidorFTP"),
            R"({"servico":{"rodando":true,"instalado":true,"sobe_no_boot":false,"versao":"1.3.8","segundos_no_ar":3700}})"));
        QCOMPARE(textoDoValor(noCaminho(resposta(QStringLiteral("/opt/zuna/bin/Painel resumo")),
                                        QStringLiteral("dados/servicos/nome=ftpd/ativo"))),
                 QStringLiteral("true"));
        QCOMPARE(textoDoValor(noCaminho(resposta(QStringLiteral("/opt/zuna/bin/ServidorFTP status")),
                                        QStringLiteral("dados/running"))),
                 QStringLiteral("true"));
    }
};

ZUNA_TESTE_MAIN(tst_maquina_inteira, TesteMaquinaInteira)
#include "tst_maquina_inteira.moc"
