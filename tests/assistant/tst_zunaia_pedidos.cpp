// The assistant's requests against the simulated ZUNA_IA: the exact command
// lines and standard-input documents, what each reply gives, the chat stream
// and its stop, the proposals, and who the appliance lets save, confirm and
// converse whatever the client claims.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "assistant/ConversaZunaIa.h"
#include "assistant/ZunaIa.h"
#include "core/Sessao.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace ia = zuna::dominio::zunaia;

namespace {

template <typename T> struct RespostaIa {
    bool chegou = false;
    bool ok = false;
    T registro{};
    QString erro;
};

// What one chat stream delivered.
struct ConversaColhida {
    QList<ia::EventoDaConversa> eventos;
    bool terminou = false;
    bool ok = false;
    QString erro;
};

QJsonArray roteiroIa(std::initializer_list<QJsonValue> passos)
{
    return QJsonArray{QJsonObject{{QStringLiteral("passos"), QJsonArray(passos)}}};
}

} // namespace

class TesteZunaIaPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    template <typename T, typename Pedir> RespostaIa<T> esperar(Pedir pedir)
    {
        RespostaIa<T> r;
        pedir([&r](bool ok, const T& registro, const QString& erro) { r = {true, ok, registro, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    // A save's answer as a read's: its outcome's error, and the settings kept.
    static ia::AoGravarConfiguracao gravacaoIa(const ia::AoLerConfiguracao& f)
    {
        return [f](const zuna::dominio::ResultadoDeAlteracao& r, const ia::Configuracao& c) { f(r.ok, c, r.erro); };
    }

    void mudarIa(const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->alterarEstado(f);
    }
    void usarRoteiro(const QJsonArray& roteiros)
    {
        mudarIa([&](QJsonObject& e) { e.insert(QStringLiteral("roteiros"), roteiros); });
    }

    ConversaColhida conversarAteOFim(const QList<ia::Fala>& falas)
    {
        ConversaColhida c;
        ia::conversar(
            this, falas, [&c](const ia::EventoDaConversa& e) { c.eventos.append(e); },
            [&c](bool ok, const QString& mensagem, const QString& erro) {
                c.terminou = true;
                c.ok = ok;
                c.erro = erro;
                QVERIFY(mensagem.isEmpty());
            });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(c.terminou, 10000); }();
        return c;
    }

    // A proposal made by the "reinici" script; its id.
    QString proporAcao()
    {
        const ConversaColhida c = conversarAteOFim({{QStringLiteral("user"), QStringLiteral("reinicie o dns"), false}});
        for (const ia::EventoDaConversa& e : c.eventos)
            if (e.tipo == ia::EventoDaConversa::acao)
                return e.id;
        return QString();
    }

    bool entrar(const QString& usuario) { return zuna::teste::entrarNaSessao(eq, usuario); }

private slots:
    void initTestCase()
    {
        QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste));
        eq.acrescentarConta(QStringLiteral("operador"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
        eq.acrescentarConta(QStringLiteral("ana"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
        eq.acrescentarConta(QStringLiteral("chefe"), QStringLiteral("leitura"), {}, QStringLiteral("ADMINISTRADOR"));
        eq.acrescentarConta(QStringLiteral("dev"), QStringLiteral("total"), {}, QStringLiteral(" programador "));
        eq.acrescentarConta(QStringLiteral("root"), QStringLiteral("total"), {}, QStringLiteral("OPERADOR"));
        eq.acrescentarConta(QStringLiteral("adm"), QStringLiteral("total"), {}, QStringLiteral("ADMIN"));
    }
    void init()
    {
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(entrar(QStringLiteral("admin")));
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        eq.ferramenta(QStringLiteral("Usuarios"))->redefinirEstado();
        eq.equipamento().maquina().definirMovimento(false);
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void linhasExatas_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("linha");
        const QString q = QStringLiteral("'/opt/zuna/bin/ZUNA_IA' ");
        const QString sessao = QStringLiteral(R"({"sessao":{"nivel":"ADMINISTRADOR","usuario":"admin"}})");
        QTest::newRow("config-ler") << 0 << q + "'config-ler'";
        QTest::newRow("config-salvar") << 1 << "/opt/zuna/bin/ZUNA_IA config-salvar -";
        QTest::newRow("modelos") << 2 << "/opt/zuna/bin/ZUNA_IA modelos -";
        QTest::newRow("testar") << 3 << "/opt/zuna/bin/ZUNA_IA testar -";
        QTest::newRow("contas") << 4 << "'/opt/zuna/bin/Usuarios' 'listar'";
        QTest::newRow("saldo") << 5 << q + "'saldo'";
        QTest::newRow("manual-status") << 6 << q + "'manual-status'";
        QTest::newRow("manual-atualizar") << 7 << q + "'manual-atualizar' '" + sessao + "'";
        QTest::newRow("acao-cancelar") << 8 << q + R"('acao-cancelar' '{"id":" it'\''s ",)" + sessao.mid(1) + "'";
    }
    void linhasExatas()
    {
        QFETCH(int, qual);
        bool chegou = false;
        auto fim = [&chegou](auto&&...) { chegou = true; };
        const QString senha = QStringLiteral("S3nh@ 'secreta'");
        switch (qual) {
        case 0: ia::pedirConfiguracao(this, fim); break;
        case 1:
            ia::salvarConfiguracao(this, QStringLiteral("equipamento@zuna"), senha, QStringLiteral("zuna-pro"), {},
                                   false, fim);
            break;
        case 2: ia::pedirModelos(this, QStringLiteral("equipamento@zuna"), senha, fim); break;
        case 3: ia::testar(this, QStringLiteral("equipamento@zuna"), senha, fim); break;
        case 4: ia::pedirContas(this, fim); break;
        case 5: ia::pedirSaldo(this, fim); break;
        case 6: ia::pedirManual(this, fim); break;
        case 7: ia::atualizarManual(this, fim); break;
        case 8: ia::resolverAcao(this, QStringLiteral(" it's "), false, fim); break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QFETCH(QString, linha);
        QCOMPARE(eq.linhas(), QStringList{linha});
        for (const auto& c : eq.comandos())
            QVERIFY2(!c.bruto.contains(QStringLiteral("S3nh@")), qPrintable(c.bruto));
    }

    void documentos_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("liberados");
        QTest::addColumn<bool>("enviarLiberados");
        QTest::addColumn<QString>("documento");
        const QString s = QStringLiteral(R"("sessao":{"nivel":"ADMINISTRADOR","usuario":"admin"})");
        QTest::newRow("salvar completo") << 0 << " u@z "
                                         << " s "
                                         << " m " << QStringList{"b", "a"} << true
                                         << R"({"liberados":["b","a"],"modelo":"m","senha":" s ",)" + s
                + R"(,"usuario":"u@z"})";
        QTest::newRow("salvar em branco") << 0 << "   "
                                          << ""
                                          << "" << QStringList{"a"} << false << R"({"modelo":"",)" + s + "}";
        QTest::newRow("senha de espaços")
            << 0 << "u"
            << "   "
            << "m" << QStringList{} << true
            << R"({"liberados":[],"modelo":"m","senha":"   ",)" + s + R"(,"usuario":"u"})";
        QTest::newRow("conta sem senha") << 1 << "u"
                                         << ""
                                         << "" << QStringList{} << false << "{" + s + R"(,"usuario":"u"})";
        QTest::newRow("conta com senha") << 1 << ""
                                         << "x"
                                         << "ignorado" << QStringList{"a"} << true << R"({"senha":"x",)" + s + "}";
    }
    void documentos()
    {
        QFETCH(int, forma);
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(QString, modelo);
        QFETCH(QStringList, liberados);
        QFETCH(bool, enviarLiberados);
        const QJsonObject d = forma == 0 ? ia::documentoDeSalvar(usuario, senha, modelo, liberados, enviarLiberados)
                                         : ia::documentoDaConta(usuario, senha);
        QTEST(ia::textoCompacto(d), "documento");
    }

    void salvarChegaAoEquipamento()
    {
        const auto r = esperar<ia::Configuracao>([&](ia::AoLerConfiguracao f) {
            ia::salvarConfiguracao(this, QStringLiteral(" outra@zuna "), QStringLiteral("nova senha"),
                                   QStringLiteral("zuna-leve"), {QStringLiteral("ana")}, true, gravacaoIa(f));
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(r.registro.valido);
        QCOMPARE(r.registro.usuario, QStringLiteral("outra@zuna"));
        QCOMPARE(r.registro.liberados, QStringList{QStringLiteral("ana")});
        const QJsonObject e = eq.estado(QStringLiteral("ZUNA_IA"));
        QCOMPARE(e.value(QLatin1String("senha")).toString(), QStringLiteral("nova senha"));
        QCOMPARE(e.value(QLatin1String("modelo")).toString(), QStringLiteral("zuna-leve"));

        // Without a password and without the list: both stay as stored.
        const auto r2 = esperar<ia::Configuracao>([&](ia::AoLerConfiguracao f) {
            ia::salvarConfiguracao(this, QStringLiteral("outra@zuna"), QString(), QStringLiteral("zuna-pro"),
                                   {QStringLiteral("joao")}, false, gravacaoIa(f));
        });
        QVERIFY(r2.ok);
        QCOMPARE(r2.registro.liberados, QStringList{QStringLiteral("ana")});
        QVERIFY(r2.registro.senhaConfigurada);
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("senha")).toString(),
                 QStringLiteral("nova senha"));
    }

    void leituras()
    {
        auto c = esperar<ia::Configuracao>([&](ia::AoLerConfiguracao f) { ia::pedirConfiguracao(this, f); });
        QVERIFY(c.ok);
        QCOMPARE(c.registro.usuario, QStringLiteral("equipamento@zuna"));
        QVERIFY(c.registro.senhaConfigurada);
        QCOMPARE(c.registro.modelo, QStringLiteral("zuna-pro"));

        mudarIa([](QJsonObject& e) { e.remove(QStringLiteral("provedor")); });
        c = esperar<ia::Configuracao>([&](ia::AoLerConfiguracao f) { ia::pedirConfiguracao(this, f); });
        QVERIFY(!c.ok);
        QCOMPARE(c.erro, QStringLiteral("O equipamento não devolveu a configuração do Zuna IA."));
        QVERIFY(!c.registro.valido);

        const auto contas = esperar<QStringList>([&](ia::AoLerContas f) { ia::pedirContas(this, f); });
        QVERIFY(contas.ok);
        QCOMPARE(contas.registro, (QStringList{"zuna", "admin", "maria", "joao", "ana", "operador"}));

        auto saldo = esperar<QString>([&](ia::AoLerTexto f) { ia::pedirSaldo(this, f); });
        QCOMPARE(saldo.registro, QStringLiteral("USD 12.50"));
        mudarIa([](QJsonObject& e) {
            e.insert(QStringLiteral("saldo"), QStringLiteral("n/d"));
            e.remove(QStringLiteral("moeda"));
        });
        saldo = esperar<QString>([&](ia::AoLerTexto f) { ia::pedirSaldo(this, f); });
        QCOMPARE(saldo.registro, QStringLiteral("n/d"));

        const auto manual = esperar<ia::EstadoDoManual>([&](ia::AoLerManual f) { ia::pedirManual(this, f); });
        QVERIFY(manual.ok);
        QCOMPARE(manual.registro.versao, Q_INT64_C(202511201030));
        QCOMPARE(manual.registro.checado, Q_INT64_C(0));
        const auto novo = esperar<ia::EstadoDoManual>([&](ia::AoLerManual f) { ia::atualizarManual(this, f); });
        QVERIFY(novo.ok);
        QCOMPARE(novo.registro.versao, Q_INT64_C(202512010930));
        QVERIFY(novo.registro.checado > 0);
        QCOMPARE(novo.registro.mensagem, QStringLiteral("Manual atualizado a partir do site."));
    }

    void modelosETeste()
    {
        // No password sent: the stored one is used.
        auto m = esperar<QList<ia::Modelo>>(
            [&](ia::AoLerModelos f) { ia::pedirModelos(this, QStringLiteral("equipamento@zuna"), QString(), f); });
        QVERIFY2(m.ok, qPrintable(m.erro));
        QCOMPARE(m.registro.size(), 4);
        QCOMPARE(m.registro.at(0).id, QStringLiteral("zuna-pro"));
        QVERIFY(!m.registro.at(3).temPreco);

        bool chegou = false;
        int n = -1;
        ia::testar(this, QString(), QString(), [&](bool ok, int modelos, const QString&) {
            chegou = ok;
            n = modelos;
        });
        QTRY_VERIFY(chegou);
        QCOMPARE(n, 4);

        m = esperar<QList<ia::Modelo>>([&](ia::AoLerModelos f) {
            ia::pedirModelos(this, QStringLiteral("equipamento@zuna"), QStringLiteral("errada"), f);
        });
        QVERIFY(!m.ok);
        QCOMPARE(m.erro, QStringLiteral("O provedor recusou a conta: usuário ou senha errados."));
        QVERIFY(m.registro.isEmpty());

        mudarIa([](QJsonObject& e) {
            e.insert(QStringLiteral("modelos"),
                     QJsonArray{QJsonObject{{QStringLiteral("id"), QString()}}, 5,
                                QJsonObject{{QStringLiteral("id"), QStringLiteral("b")}},
                                QJsonObject{{QStringLiteral("id"), QStringLiteral("a")}}});
        });
        m = esperar<QList<ia::Modelo>>([&](ia::AoLerModelos f) { ia::pedirModelos(this, QString(), QString(), f); });
        QVERIFY(m.ok);
        QCOMPARE(m.registro.size(), 2);
        QCOMPARE(m.registro.at(0).id, QStringLiteral("b"));
        QCOMPARE(m.registro.at(1).id, QStringLiteral("a"));
    }

    void falhaPassaOErro()
    {
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QString(),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("<b>%1</b>")));
        const auto c = esperar<ia::EstadoDoManual>([&](ia::AoLerManual f) { ia::pedirManual(this, f); });
        QVERIFY(!c.ok);
        QCOMPARE(c.erro, QStringLiteral("<b>%1</b>"));
        const auto s = esperar<QString>([&](ia::AoLerTexto f) { ia::pedirSaldo(this, f); });
        QVERIFY(!s.ok);
        QVERIFY(s.registro.isEmpty());
    }

    void conversaEmOrdem()
    {
        const QString pergunta = QStringLiteral("d'água, ação \"%1\" e 100% ok?");
        const ConversaColhida c = conversarAteOFim(
            {{QStringLiteral("user"), pergunta, false}, {QStringLiteral("assistant"), QString(), false}});
        QVERIFY(c.ok);
        QVERIFY(c.erro.isEmpty());
        QList<ia::EventoDaConversa::Tipo> tipos;
        for (const auto& e : c.eventos)
            tipos << e.tipo;
        QCOMPARE(tipos,
                 (QList<ia::EventoDaConversa::Tipo>{ia::EventoDaConversa::pensando, ia::EventoDaConversa::mensagem,
                                                    ia::EventoDaConversa::mensagem, ia::EventoDaConversa::uso,
                                                    ia::EventoDaConversa::fim}));
        QCOMPARE(c.eventos.at(1).texto, QStringLiteral("Você perguntou: ") + pergunta);
        QCOMPARE(c.eventos.at(3).tokens, Q_INT64_C(1235));
        QCOMPARE(eq.linhas().size(), 1);
        QCOMPARE(eq.linhas().first(),
                 QStringLiteral(
                     "'/opt/zuna/bin/ZUNA_IA' 'chat' "
                     "'{\"messages\":[{\"content\":\"d'\\''água, ação \\\"%1\\\" e 100% ok?\",\"role\":\"user\"}],"
                     "\"sessao\":{\"nivel\":\"ADMINISTRADOR\",\"usuario\":\"admin\"}}'"));
    }

    void pedidoDaConversa()
    {
        QCOMPARE(ia::textoCompacto(ia::pedidoDeConversa({})),
                 QStringLiteral(R"({"messages":[],"sessao":{"nivel":"ADMINISTRADOR","usuario":"admin"}})"));
        const QJsonArray m = ia::pedidoDeConversa({{QStringLiteral("user"), QStringLiteral("a"), false},
                                                   {QStringLiteral("assistant"), QString(), false},
                                                   {QStringLiteral("assistant"), QStringLiteral("r"), true}})
                                 .value(QLatin1String("messages"))
                                 .toArray();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.at(1).toObject(),
                 (QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("content"), QStringLiteral("r")}}));
    }

    void pararTerminaLogo()
    {
        usarRoteiro(roteiroIa({QJsonObject{{QStringLiteral("texto"), QStringLiteral("começo")}},
                               QJsonObject{{QStringLiteral("esperar"), 20000}},
                               QJsonObject{{QStringLiteral("texto"), QStringLiteral("nunca")}}}));
        ConversaColhida c;
        ia::conversar(
            this, {{QStringLiteral("user"), QStringLiteral("oi"), false}},
            [&c](const ia::EventoDaConversa& e) { c.eventos.append(e); },
            [&c](bool ok, const QString&, const QString& erro) {
                c.terminou = true;
                c.ok = ok;
                c.erro = erro;
            });
        QTRY_COMPARE_WITH_TIMEOUT(c.eventos.size(), 1, 10000);
        // Ended by the stop, not by the script's 20 s pause running out: the
        // last text never comes.
        ia::pararConversa();
        QTRY_VERIFY_WITH_TIMEOUT(c.terminou, 15000);
        QVERIFY(c.ok);
        QVERIFY(c.erro.isEmpty());
        QCOMPARE(c.eventos.size(), 1);
    }

    void outroFluxoRecusaAntesDeVoltar()
    {
        usarRoteiro(roteiroIa({QJsonObject{{QStringLiteral("esperar"), 20000}}}));
        bool primeiroTerminou = false;
        zuna::Sessao::instancia()->executarEmFluxo(
            QStringLiteral("'/opt/zuna/bin/Ping' 'transmitir' '{\"target\":\"10.0.0.1\"}'"), this,
            [](const QString&) {}, [&](bool, const QString&) { primeiroTerminou = true; });
        bool terminou = false;
        QString erro;
        bool ok = true;
        ia::conversar(this, {{QStringLiteral("user"), QStringLiteral("oi"), false}}, {},
                      [&](bool o, const QString&, const QString& e) {
                          terminou = true;
                          ok = o;
                          erro = e;
                      });
        QVERIFY(terminou);
        QVERIFY(!ok);
        QCOMPARE(erro,
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de "
                                "começar este."));
        zuna::Sessao::instancia()->pararFluxo();
        QTRY_VERIFY_WITH_TIMEOUT(primeiroTerminou, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    void confirmarECancelar_data()
    {
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<bool>("sucessoDaAcao");
        QTest::addColumn<bool>("executado");
        QTest::addColumn<QString>("palavra");
        QTest::newRow("confirmar") << true << true << true << "CONFIRMOU";
        QTest::newRow("confirmar, a ação falha") << true << false << true << "CONFIRMOU";
        QTest::newRow("cancelar") << false << true << false << "CANCELOU";
    }
    void confirmarECancelar()
    {
        QFETCH(bool, confirmar);
        QFETCH(bool, sucessoDaAcao);
        if (!sucessoDaAcao)
            usarRoteiro(roteiroIa({QJsonObject{
                {QStringLiteral("acao"),
                 QJsonObject{{QStringLiteral("comando"), QStringLiteral("c")}, {QStringLiteral("sucesso"), false}}}}}));
        const QString id = proporAcao();
        QCOMPARE(id.size(), 16);
        const auto r =
            esperar<ia::ResultadoDaAcao>([&](ia::AoResolverAcao f) { ia::resolverAcao(this, id, confirmar, f); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.registro.executado, "executado");
        QTEST(r.registro.sucesso, "sucessoDaAcao");
        QFETCH(QString, palavra);
        QVERIFY2(r.registro.mensagemParaIa.contains(palavra), qPrintable(r.registro.mensagemParaIa));
        // Once decided, the proposal is gone.
        const auto de_novo =
            esperar<ia::ResultadoDaAcao>([&](ia::AoResolverAcao f) { ia::resolverAcao(this, id, confirmar, f); });
        QVERIFY(!de_novo.ok);
        QVERIFY(de_novo.erro.contains(QStringLiteral("nao existe mais")));
    }

    void acaoQueSeFoi_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("erro");
        QTest::newRow("não existe") << 0 << "A ação 0000000000000000 nao existe mais.";
        QTest::newRow("expirou") << 1 << "A ação expirou; peça de novo.";
        QTest::newRow("outra sessão") << 2 << "Esta ação foi proposta em outra sessao.";
        QTest::newRow("ilegível") << 3 << "Pedido ilegivel: informe a ação.";
    }
    void acaoQueSeFoi()
    {
        QFETCH(int, caso);
        QString id = proporAcao();
        QCOMPARE(id.size(), 16);
        mudarIa([&](QJsonObject& e) {
            QJsonObject acoes = e.value(QLatin1String("acoes")).toObject();
            QJsonObject a = acoes.value(id).toObject();
            if (caso == 1)
                a.insert(QStringLiteral("criada"), 0);
            if (caso == 2)
                a.insert(QStringLiteral("usuario"), QStringLiteral("outro"));
            acoes.insert(id, a);
            e.insert(QStringLiteral("acoes"), acoes);
        });
        if (caso == 0)
            id = QStringLiteral("0000000000000000");
        if (caso == 3)
            id.clear();
        const auto r =
            esperar<ia::ResultadoDaAcao>([&](ia::AoResolverAcao f) { ia::resolverAcao(this, id, false, f); });
        QVERIFY(!r.ok);
        QTEST(r.erro, "erro");
        QVERIFY(!r.registro.executado && !r.registro.sucesso && r.registro.mensagemParaIa.isEmpty());
    }

    // The appliance decides from the login, not from the "sessao" it is sent.
    void direitosDoEquipamento_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("salva");
        QTest::addColumn<bool>("conversa");
        QTest::newRow("admin") << "admin" << true << true;
        QTest::newRow("root, permissão qualquer") << "root" << true << true;
        QTest::newRow("programador") << "dev" << true << true;
        QTest::newRow("administrador só leitura") << "chefe" << false << true;
        QTest::newRow("leitor") << "leitor" << false << false;
        QTest::newRow("liberado") << "operador" << false << true;
        QTest::newRow("não liberado") << "ana" << false << false;
    }
    void direitosDoEquipamento()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, salva);
        QFETCH(bool, conversa);
        // A proposal made by this same login, so only the rights decide.
        mudarIa([&](QJsonObject& e) {
            e.insert(QStringLiteral("acoes"),
                     QJsonObject{
                         {QStringLiteral("abcdefabcdefabcd"),
                          QJsonObject{{QStringLiteral("comando"), QStringLiteral("c")},
                                      {QStringLiteral("usuario"), usuario},
                                      {QStringLiteral("criada"),
                                       QJsonValue(qint64(eq.equipamento().maquina().relogio().toSecsSinceEpoch()))}}}});
        });
        QVERIFY(entrar(usuario));
        eq.limparComandos();
        const QString forjada = QStringLiteral(R"({"sessao":{"nivel":"ADMINISTRADOR","usuario":"root"},)");

        bool chegou = false;
        zuna::Envelope salvar;
        // Lines written by hand, not by a domain function: they say what they change themselves.
        const zuna::Sessao::Mudanca oQue(QStringLiteral("Sessão forjada enviada ao Zuna IA"));
        zuna::Sessao::instancia()->executarAlteracaoComEntrada(
            ia::linhaComEntrada(QStringLiteral("config-salvar")),
            forjada + R"("modelo":"zuna-leve","senha":"roubada","usuario":"x"})", this, [&](zuna::Envelope e) {
                salvar = e;
                chegou = true;
            });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(salvar.ok, salva);
        QCOMPARE(eq.estado(QStringLiteral("ZUNA_IA")).value(QLatin1String("senha")).toString() == "roubada", salva);

        chegou = false;
        zuna::Envelope confirmar;
        zuna::Sessao::instancia()->executarAlteracao(QStringLiteral("'/opt/zuna/bin/ZUNA_IA' 'acao-confirmar' '")
                                                         + forjada + R"("id":"abcdefabcdefabcd"}')",
                                                     this, [&](zuna::Envelope e) {
                                                         confirmar = e;
                                                         chegou = true;
                                                     });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(confirmar.ok, salva);

        const ConversaColhida c = conversarAteOFim({{QStringLiteral("user"), QStringLiteral("oi"), false}});
        QVERIFY(c.ok);
        const bool recusada = !c.eventos.isEmpty() && c.eventos.first().tipo == ia::EventoDaConversa::erro;
        QCOMPARE(!recusada, conversa);
        if (recusada)
            QCOMPARE(c.eventos.first().texto, QStringLiteral("Seu usuário não está liberado para usar o Zuna IA."));

        // Cancelling stays open to every login.
        mudarIa([&](QJsonObject& e) {
            e.insert(QStringLiteral("acoes"),
                     QJsonObject{
                         {QStringLiteral("abcdefabcdefabcd"),
                          QJsonObject{{QStringLiteral("comando"), QStringLiteral("c")},
                                      {QStringLiteral("usuario"), usuario},
                                      {QStringLiteral("criada"),
                                       QJsonValue(qint64(eq.equipamento().maquina().relogio().toSecsSinceEpoch()))}}}});
        });
        const auto cancelar = esperar<ia::ResultadoDaAcao>(
            [&](ia::AoResolverAcao f) { ia::resolverAcao(this, QStringLiteral("abcdefabcdefabcd"), false, f); });
        QVERIFY2(cancelar.ok, qPrintable(cancelar.erro));
    }

    void quemAdministra_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("administra");
        QTest::addColumn<bool>("conversaSemLer");
        QTest::addColumn<bool>("conversaLida");
        QTest::newRow("admin") << "admin" << true << true << true;
        QTest::newRow("root") << "root" << true << true << true;
        QTest::newRow("programador com espaços") << "dev" << true << true << true;
        QTest::newRow("administrador só leitura") << "chefe" << true << true << true;
        QTest::newRow("liberado") << "operador" << false << false << true;
        QTest::newRow("não liberado") << "ana" << false << false << false;
        QTest::newRow("ADMIN não é administrador") << "adm" << false << false << false;
    }
    void quemAdministra()
    {
        QFETCH(QString, usuario);
        QVERIFY(entrar(usuario));
        QTEST(ia::podeAdministrar(), "administra");
        ia::Configuracao c;
        c.liberados = QStringList{QStringLiteral("operador")};
        QTEST(ia::podeConversar(c), "conversaSemLer");
        c.valido = true;
        QTEST(ia::podeConversar(c), "conversaLida");
    }
};

ZUNA_TESTE_MAIN(tst_zunaia_pedidos, TesteZunaIaPedidos)
#include "tst_zunaia_pedidos.moc"
