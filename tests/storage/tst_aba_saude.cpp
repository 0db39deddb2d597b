// The SMART health tab of the disks screen: the readers and the measure
// format, the health and attribute tables, the selection guard, the
// self-tests, and a read-only run, against the simulated appliance.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "AcoesDaCelula.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/storage/Armazenamento.h"
#include "storage/AbaSaude.h"
#include "storage/TelaDiscos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace dd = zuna::dominio::discos;

namespace {

QString linhaAbaSaude(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/discos' ") + resto;
}

const QString kListarAbaSaude = linhaAbaSaude(QStringLiteral("'smart-listar'"));

QString linhaDeDetalhe(const QString& dispositivo)
{
    return linhaAbaSaude(QStringLiteral(R"('smart-detalhes' '{"device":"%1"}')").arg(dispositivo));
}

QString linhaDeTeste(const QString& dispositivo, const char* tipo)
{
    return linhaAbaSaude(QStringLiteral(R"('smart-teste' '{"device":"%1","kind":"%2"}')").arg(dispositivo, QLatin1String(tipo)));
}

QStringList colunaAbaSaude(const zuna::TabelaCyber* t, int c)
{
    QStringList saida;
    for (int l = 0; l < t->rowCount(); ++l)
        saida << t->texto(l, c);
    return saida;
}

QJsonObject objetoAbaSaude(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

namespace zuna {

class TesteAbaSaude : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaDiscos* tela = nullptr;

    AbaSaude* aba() const { return tela->abaSaude; }

    void entrarNaAba()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->abas->mostrar(QStringLiteral("smart"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }

    void escolher(const QString& dispositivo)
    {
        const int l = int(colunaAbaSaude(aba()->tabelaSaude, 0).indexOf(dispositivo));
        QVERIFY2(l >= 0, qPrintable(dispositivo));
        aba()->tabelaSaude->selecionarLinha(l);
    }

    void mudarModelo(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("discos"))->alterarEstado(mudar);
    }

    void entrarComo(const QString& usuario)
    {
        if (Sessao::instancia()->usuario() != usuario)
            QVERIFY(teste::entrarNaSessao(eq, usuario));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        entrarComo(QStringLiteral("admin"));
        eq.definirEstado(QStringLiteral("discos"), sim::armazenamento::estadoInicial());
        eq.limparFalhas();
        tela = new TelaDiscos(nullptr);
        tela->resize(1280, 760);
        eq.limparComandos();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // ---- Readers and the measure format ----

    // A disk without a device is said on the information line, never
    // dropped without a word; disks none of which could be read are a
    // failed read over the rows read before.
    void discosIlegiveisDitos()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonArray smart = m.value(QLatin1String("smart")).toArray();
            smart.append(QJsonObject{{QStringLiteral("model"), QStringLiteral("sem dispositivo")}});
            m.insert(QStringLiteral("smart"), smart);
        });
        entrarNaAba();
        const int linhas = aba()->tabelaSaude->rowCount();
        QVERIFY(linhas > 0);
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("1 disco não pôde ser lido."));

        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("smart"), QJsonArray{QJsonObject{{QStringLiteral("device"), QJsonValue()}}, 3});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("O equipamento respondeu, mas sem os dados de saúde."));
        QCOMPARE(aba()->tabelaSaude->rowCount(), linhas);
    }
    void medidas_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("sufixo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("41.6 graus") << QByteArray(R"({"v":41.6})") << " °C" << "42 °C";
        QTest::newRow("38.4 graus") << QByteArray(R"({"v":38.4})") << " °C" << "38 °C";
        QTest::newRow("12000 horas") << QByteArray(R"({"v":12000})") << " h" << "12000 h";
        QTest::newRow("muitas horas") << QByteArray(R"({"v":1234567})") << " h" << "1234567 h";
        QTest::newRow("zero realocados") << QByteArray(R"({"v":0})") << "" << "0";
        QTest::newRow("ausente") << QByteArray("{}") << " °C" << "—";
        QTest::newRow("nulo") << QByteArray(R"({"v":null})") << " °C" << "—";
        QTest::newRow("texto com dígitos") << QByteArray(R"({"v":"38"})") << " °C" << "—";
        QTest::newRow("booleano") << QByteArray(R"({"v":true})") << "" << "—";
    }
    void medidas()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, sufixo);
        const dominio::TalvezNumero n = dominio::TalvezNumero::doJson(QJsonDocument::fromJson(json).object(), "v");
        QTEST(AbaSaude::formatarMedida(n.tem, n.valor, sufixo), "texto");
    }

    void leituraDaSaude()
    {
        const dd::SaudeDisco s = dd::lerSaude(objetoAbaSaude(R"({"device":"ada1","model":"M","serial":123456789,
            "health":"ATENÇÃO","severity":"atencao","temp_c":"38","power_on_hours":41234.0,"reallocated":8,
            "pending":null,"wear_level":3})"));
        QCOMPARE(s.dispositivo, QStringLiteral("ada1"));
        QCOMPARE(s.serie, QStringLiteral("1.23457e+08"));
        QVERIFY(!s.temperatura.tem);
        QVERIFY(s.horasLigado.tem);
        QCOMPARE(s.horasLigado.valor, 41234.0);
        QCOMPARE(s.realocados.valor, 8.0);
        QVERIFY(!s.pendentes.tem);
        QVERIFY(s.desgaste.tem);
    }

    void leituraDoDetalhe_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("atributos");
        QTest::newRow("sem attrs") << QByteArray(R"({"device":"ada0"})") << false << 0;
        QTest::newRow("attrs texto") << QByteArray(R"({"device":"ada0","attrs":"x"})") << false << 0;
        QTest::newRow("attrs vazia") << QByteArray(R"({"attrs":[]})") << true << 0;
        QTest::newRow("elementos estranhos") << QByteArray(R"({"attrs":[1,{"id":"5"},{}]})") << true << 3;
    }
    void leituraDoDetalhe()
    {
        QFETCH(QByteArray, json);
        const dd::DetalheSmart d = dd::lerDetalheSmart(QJsonDocument::fromJson(json).object());
        QTEST(d.valido, "valido");
        QTEST(int(d.atributos.size()), "atributos");
        if (!d.valido)
            QCOMPARE(d.dispositivo, QString());
        for (const dd::AtributoSmart& a : d.atributos)
            QCOMPARE(a.id, 0);
        const dd::AtributoSmart a = dd::lerDetalheSmart(objetoAbaSaude(R"({"attrs":[{"id":194,"name":"T","raw":41.6,
            "value":59,"worst":45.5,"critical_attr":1,"thresh":"000"}]})")).atributos.first();
        QCOMPARE(a.bruto, QStringLiteral("41.6"));
        QCOMPARE(a.pior, 0);
        QVERIFY(a.critico); // 1 says yes
        QCOMPARE(a.limite, QStringLiteral("000"));
    }

    // ---- The tab against the simulated appliance ----

    void tabelaDeSaude()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        tela->abas->mostrar(QStringLiteral("smart"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kListarAbaSaude});
        QCOMPARE(colunaAbaSaude(aba()->tabelaSaude, 0), (QStringList{"ada0", "ada1", "ada4"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaSaude, 4), (QStringList{"42 °C", "—", "—"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaSaude, 5), (QStringList{"12000 h", "41234 h", "—"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaSaude, 6), (QStringList{"0", "8", "152"}));
        QCOMPARE(aba()->tabelaAtributos->rowCount(), 0);
        QCOMPARE(aba()->tabelaAtributos->mensagemVazia(), QStringLiteral("Escolha um disco na lista acima."));
    }

    void corDaSaude_data()
    {
        QTest::addColumn<QString>("severidade");
        QTest::addColumn<QString>("cor");
        QTest::newRow("critico") << "critico" << "perigo";
        QTest::newRow("atencao") << "atencao" << "atencao";
        QTest::newRow("CRITICO em maiúsculas") << "CRITICO" << "ok";
        QTest::newRow("vazia") << "" << "ok";
        QTest::newRow("outra") << "bom" << "ok";
    }
    void corDaSaude()
    {
        QFETCH(QString, severidade);
        QFETCH(QString, cor);
        dd::SaudeDisco s;
        s.dispositivo = QStringLiteral("ada9");
        s.severidade = severidade;
        aba()->mostrarSaude({s});
        const QColor esperada = cor == QLatin1String("perigo")    ? Tema::instancia()->perigo()
                                : cor == QLatin1String("atencao") ? Tema::instancia()->atencao()
                                                                  : Tema::instancia()->ok();
        QCOMPARE(aba()->tabelaSaude->corDaCelula(0, 3), esperada);
    }

    void listaSemDiscosFalha()
    {
        entrarNaAba();
        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("respostas"), QJsonObject{{QStringLiteral("smart-listar"), QJsonObject{}}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("O equipamento respondeu, mas sem os dados de saúde."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(aba()->tabelaSaude->rowCount(), 3);

        mudarModelo([](QJsonObject& m) {
            m.insert(QStringLiteral("respostas"),
                     QJsonObject{{QStringLiteral("smart-listar"), QJsonObject{{QStringLiteral("discos"), QJsonArray()}}}});
        });
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba()->tabelaSaude->rowCount(), 0);
        QCOMPARE(aba()->tabelaSaude->mensagemVazia(),
                 QStringLiteral("Nenhum disco informa dados de saúde neste equipamento."));
    }

    void atributosDoEscolhido()
    {
        entrarNaAba();
        escolher(QStringLiteral("ada0"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaDeDetalhe(QStringLiteral("ada0"))});
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 0), (QStringList{"5", "9", "194"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 1),
                 (QStringList{"Setores realocados", "Power_On_Hours", "Temperatura"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 2), (QStringList{"100", "97", "59"}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 5), (QStringList{"0", "12000", "41.6"}));
        QCOMPARE(teste::dicaDaCelula(aba()->tabelaAtributos, 0, 1), QStringLiteral("Setores ruins trocados por reservas."));
        // Without an explanation, the tooltip is the cell's whole text.
        QCOMPARE(teste::dicaDaCelula(aba()->tabelaAtributos, 1, 1), aba()->tabelaAtributos->texto(1, 1));
        QVERIFY(!aba()->tabelaAtributos->corDaCelula(0, 1).isValid());   // "ok" is not coloured

        escolher(QStringLiteral("ada4"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba()->tabelaAtributos->corDaCelula(0, 1), Tema::instancia()->perigo());
        QCOMPARE(aba()->tabelaAtributos->corDaCelula(1, 1), Tema::instancia()->atencao());

        // A reload of the health table keeps the attributes and asks nothing more.
        eq.limparComandos();
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{kListarAbaSaude});
        QCOMPARE(aba()->tabelaAtributos->rowCount(), 2);
    }

    // An attribute whose critical mark says neither yes nor no is left out
    // and said beside the tables, with the disks the list could not read.
    void atributosIlegiveisDitos()
    {
        mudarModelo([](QJsonObject& m) {
            QJsonObject todos = m.value(QLatin1String("smart_attrs")).toObject();
            QJsonArray attrs = todos.value(QLatin1String("ada0")).toArray();
            attrs.append(QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("name"), QStringLiteral("Seek")},
                                     {QStringLiteral("critical_attr"), QStringLiteral("talvez")}});
            todos.insert(QStringLiteral("ada0"), attrs);
            m.insert(QStringLiteral("smart_attrs"), todos);
        });
        entrarNaAba();
        QCOMPARE(tela->linhaDeInformacao()->texto(), QString());
        escolher(QStringLiteral("ada0"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 0), (QStringList{"5", "9", "194"}));
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("1 atributo não pôde ser lido."));

        // Another disk whose attributes all read: the word goes.
        escolher(QStringLiteral("ada4"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaDeInformacao()->texto(), QString());
    }

    // Choosing A and then B: only B's attributes show.
    void escolhaMaisRecenteVence()
    {
        entrarNaAba();
        eq.definirFalha(QStringLiteral("discos"), QStringLiteral("smart-detalhes"), sim::Falha::atraso(400));
        escolher(QStringLiteral("ada0"));
        escolher(QStringLiteral("ada1"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaDeDetalhe(QStringLiteral("ada0")), linhaDeDetalhe(QStringLiteral("ada1"))}));
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 5), QStringList{"8"});
    }

    void detalheQueNaoServe_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sobre outro disco") << "smart_detalhe_de" << QJsonValue(QStringLiteral("ada9"))
                                           << "O equipamento respondeu sobre ada9, e o disco escolhido é ada1 — nada "
                                              "foi mostrado.";
        QTest::newRow("sem atributos") << "smart_sem_attrs" << QJsonValue(true)
                                       << "Este disco não devolveu os atributos de saúde.";
    }
    void detalheQueNaoServe()
    {
        QFETCH(QString, chave);
        QFETCH(QJsonValue, valor);
        entrarNaAba();
        escolher(QStringLiteral("ada0"));
        QVERIFY(teste::esperarSemPedidos());
        mudarModelo([&](QJsonObject& m) { m.insert(chave, valor); });
        escolher(QStringLiteral("ada1"));
        QVERIFY(teste::esperarSemPedidos());
        QTEST(tela->linhaDeAviso()->texto(), "mensagem");
        QVERIFY(!tela->linhaDeAviso()->isHidden());
        QCOMPARE(colunaAbaSaude(aba()->tabelaAtributos, 0), (QStringList{"5", "9", "194"}));
    }

    void testesDoDisco()
    {
        entrarNaAba();
        aba()->botaoTesteRapido->click();
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Escolha um disco."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});

        escolher(QStringLiteral("ada1"));
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        aba()->botaoTesteRapido->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaDeTeste(QStringLiteral("ada1"), "short"), kListarAbaSaude}));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Teste rápido iniciado em ada1."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        // The reload keeps the disk chosen.
        QCOMPARE(aba()->tabelaSaude->texto(aba()->tabelaSaude->linhaSelecionada(), 0), QStringLiteral("ada1"));

        eq.limparComandos();
        aba()->botaoTesteCompleto->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaDeTeste(QStringLiteral("ada1"), "long"), kListarAbaSaude}));
        const QJsonArray testes = eq.estado(QStringLiteral("discos")).value(QLatin1String("smart_testes")).toArray();
        QCOMPARE(testes.size(), 2);
        QCOMPARE(testes.at(1).toObject().value(QLatin1String("kind")).toString(), QStringLiteral("long"));
    }

    void somenteLeitura()
    {
        entrarComo(QStringLiteral("leitor"));
        entrarNaAba();
        QVERIFY(!aba()->botaoTesteRapido->isEnabled());
        QVERIFY(!aba()->botaoTesteCompleto->isEnabled());
        QCOMPARE(aba()->tabelaSaude->rowCount(), 3);
        escolher(QStringLiteral("ada0"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aba()->tabelaAtributos->rowCount(), 3);
        eq.limparComandos();
        aba()->testar(dd::Curto);
        aba()->testar(dd::Longo);
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
    }

    void ajuda()
    {
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        for (auto* b : aba()->findChildren<BotaoCyber*>())
            if (b->text() == QLatin1String("AJUDA_S.M.A.R.T."))
                b->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("AJUDA — S.M.A.R.T."));
        QVERIFY(!usuario.vistos()[0].textoDaAjuda.isEmpty());
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        tela->show();
        entrarNaAba();
        escolher(QStringLiteral("ada4"));
        QVERIFY(teste::esperarSemPedidos());
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("discos-smart"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_aba_saude, zuna::TesteAbaSaude)
#include "tst_aba_saude.moc"
