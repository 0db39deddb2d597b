// The filter module's requests against the simulated appliance: the exact
// command lines, the JSON word as the tool received it, the success texts
// with and without the tool's "mensagem", failures and a read-only login.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Comando.h"
#include "core/Sessao.h"
#include "firewall/Filtros.h"
#include "simulador/Palavras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>
#include <memory>

using namespace zuna;
using namespace zuna::dominio::filtros;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kFiltros = QStringLiteral("firewall_filtros");
const QString kCaminho = QStringLiteral("'/opt/zuna/bin/firewall_filtros'");

struct Alteracao {
    bool chamado = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// The JSON word of a logged line (the third word), as the tool's shell reads it.
QJsonObject palavraJson(const QString& linha)
{
    const sim::Divisao d = sim::dividirPalavras(linha);
    if (!d.ok() || d.palavras.size() < 3)
        return {};
    return QJsonDocument::fromJson(d.palavras.at(2).texto.toUtf8()).object();
}

} // namespace

class TestePedidosDeFiltros : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<QObject> contexto;

    Alteracao alterar(const std::function<void(const QObject*, dominio::AoAlterar)>& pedir)
    {
        Alteracao a;
        pedir(contexto.get(), [&a](bool ok, const QString& m, const QString& e) { a = {true, ok, m, e}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(a.chamado, 10000); }();
        return a;
    }

    Quadro ler(bool* ok = nullptr, QString* erro = nullptr)
    {
        bool chamado = false;
        Quadro q;
        pedirQuadro(contexto.get(), [&](bool k, const Quadro& r, const QString& e) {
            chamado = true;
            q = r;
            if (ok)
                *ok = k;
            if (erro)
                *erro = e;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000); }();
        return q;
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
        contexto = std::make_unique<QObject>();
        eq.ferramenta(kFiltros)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void listar()
    {
        bool ok = false;
        const Quadro q = ler(&ok);
        QVERIFY(ok);
        QCOMPARE(eq.linhas(), QStringList{kCaminho + " 'listar'"});
        QVERIFY(q.valido);
        QCOMPARE(q.config_aplicada, 1);
        QCOMPARE(q.regras.size(), 8);
        QCOMPARE(q.regras.at(0).rule_id, 20000);
        QCOMPARE(q.regras.at(1).order, 2);
        QVERIFY(q.regras.at(0).keep_state);   // "sim"
        QVERIFY(q.regras.at(4).only_fragments); // 1
        QVERIFY(q.regras.at(5).no_kernel);
        QCOMPARE(q.externas.size(), 2);
        QCOMPARE(q.externas.at(1).num, 65535);
    }

    void listarComFalha()
    {
        eq.definirFalha(kFiltros, "listar", sim::Falha::okFalso("ocupado", "Firewall ocupado."));
        bool ok = true;
        QString erro;
        const Quadro q = ler(&ok, &erro);
        QVERIFY(!ok);
        QCOMPARE(erro, QStringLiteral("Firewall ocupado."));
        QVERIFY(!q.valido);
        QCOMPARE(q.config_aplicada, -1);
    }

    void contadoresCrescem()
    {
        QList<Contador> primeira, segunda;
        bool chamado = false;
        pedirContadores(contexto.get(), [&](bool ok, const QList<Contador>& c, const QString&) {
            QVERIFY(ok);
            primeira = c;
            chamado = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        chamado = false;
        pedirContadores(contexto.get(), [&](bool, const QList<Contador>& c, const QString&) {
            segunda = c;
            chamado = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
        QCOMPARE(eq.linhas(), (QStringList{kCaminho + " 'contadores'", kCaminho + " 'contadores'"}));
        QCOMPARE(primeira.size(), 8);
        QVERIFY(segunda.at(0).packets > primeira.at(0).packets);
        QCOMPARE(segunda.at(2).packets, 0);   // a rule that catches nothing

        const Alteracao z = alterar([](const QObject* c, dominio::AoAlterar cb) { zerarContadores(c, cb); });
        QVERIFY(z.ok);
        QCOMPARE(z.mensagem, QStringLiteral("Contadores zerados."));
        QCOMPARE(eq.linhas().last(), kCaminho + " 'zerar-contadores'");
    }

    // The JSON word: exactly the 24 keys, their types, and texts arriving intact.
    void salvarEPrever()
    {
        Regra r;
        r.name = QStringLiteral("  Bloquear 'teste' \"x\" $HOME `id` ção  ");
        r.chain = QStringLiteral("input");
        r.action = QStringLiteral("deny");
        r.comment = QStringLiteral("it's a 'quote' — ünïcode; $(rm -rf /) \\ fim");
        r.limit_src = 5;
        r.days_mask = 96;
        r.order = 9;
        r.rule_id = 20900;
        r.no_kernel = true;

        bool previsto = false;
        Previsao p;
        prever(contexto.get(), r, [&](bool ok, const Previsao& v, const QString&) {
            QVERIFY(ok);
            p = v;
            previsto = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(previsto, 10000);
        QVERIFY(p.valido);
        QVERIFY(p.gera_regra);
        QVERIFY(!p.comandos.isEmpty());
        QVERIFY(p.descricao.contains(r.name.trimmed()));

        const Alteracao a = alterar([&](const QObject* c, dominio::AoAlterar cb) { salvar(c, r, cb); });
        QVERIFY(a.ok);
        QCOMPARE(a.mensagem, QStringLiteral("Regra criada; aplique para valer."));   // the tool's own text

        const QStringList linhas = eq.linhas();
        QCOMPARE(linhas.size(), 2);
        const QString esperado = QString::fromUtf8(QJsonDocument(objetoDaRegra(r)).toJson(QJsonDocument::Compact));
        QCOMPARE(linhas.at(0), kCaminho + " 'preview' " + comando::citarArgumento(esperado));
        QCOMPARE(linhas.at(1), kCaminho + " 'salvar' " + comando::citarArgumento(esperado));

        for (const QString& verbo : {QStringLiteral("preview"), QStringLiteral("salvar")}) {
            const QJsonObject recebido =
                eq.estado(kFiltros).value("recebidos").toObject().value(verbo).toObject();
            QCOMPARE(recebido.size(), 24);
            QVERIFY(!recebido.contains("order"));
            QVERIFY(!recebido.contains("rule_id"));
            QVERIFY(!recebido.contains("no_kernel"));
            QCOMPARE(recebido.value("name").toString(), r.name);
            QCOMPARE(recebido.value("comment").toString(), r.comment);
            QVERIFY(recebido.value("id").isDouble());
            QCOMPARE(recebido.value("limit_src").toInt(), 5);
            QCOMPARE(recebido.value("days_mask").toInt(), 96);
            QVERIFY(recebido.value("enabled").isBool());
            QVERIFY(recebido.value("keep_state").isBool());
            QVERIFY(recebido.value("only_fragments").isBool());
            QVERIFY(recebido.value("log").isBool());
            QVERIFY(recebido.value("src_port").isString());
        }
        QCOMPARE(palavraJson(linhas.at(1)), objetoDaRegra(r));

        // An update: the tool answers without "mensagem".
        Quadro q = ler();
        Regra guardada = q.regras.last();
        QCOMPARE(guardada.name, r.name);
        QCOMPARE(guardada.comment, r.comment);
        guardada.comment = QStringLiteral("outro");
        const Alteracao b = alterar([&](const QObject* c, dominio::AoAlterar cb) { salvar(c, guardada, cb); });
        QVERIFY(b.ok);
        QCOMPARE(b.mensagem, QStringLiteral("Regra salva."));
        QCOMPARE(ler().config_aplicada, 0);
    }

    void previewRecusado()
    {
        Regra r;   // no name: the tool refuses it
        bool chamado = false;
        prever(contexto.get(), r, [&](bool ok, const Previsao& p, const QString& erro) {
            QVERIFY(!ok);
            QVERIFY(!p.valido);
            QCOMPARE(erro, QStringLiteral("Informe um nome para a regra."));
            chamado = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 10000);
    }

    void mudancas_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("qual");
        QTest::newRow("remover") << kCaminho + " 'remover' '{\"id\":3}'" << "Regra 3 removida." << 0;
        QTest::newRow("externa") << kCaminho + " 'externa-remover' '{\"num\":100}'" << "Regra externa 100 removida."
                                 << 1;
        QTest::newRow("ligar") << kCaminho + " 'alternar' '{\"enabled\":true,\"id\":4}'" << "Regra ligada." << 2;
        QTest::newRow("desligar") << kCaminho + " 'alternar' '{\"enabled\":false,\"id\":1}'" << "Regra desligada."
                                  << 3;
        QTest::newRow("aplicar") << kCaminho + " 'aplicar'" << "Configuração aplicada: 7 regra(s) em vigor." << 4;
        QTest::newRow("reordenar") << kCaminho + " 'reordenar' '{\"ordem\":[2,1,3,4,5,6,7,8]}'"
                                   << "Nova ordem gravada." << 5;
    }
    void mudancas()
    {
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        QFETCH(int, qual);
        const Alteracao a = alterar([qual](const QObject* c, dominio::AoAlterar cb) {
            switch (qual) {
            case 0: remover(c, 3, cb); break;
            case 1: removerExterna(c, 100, cb); break;
            case 2: alternar(c, 4, true, cb); break;
            case 3: alternar(c, 1, false, cb); break;
            case 4: aplicar(c, cb); break;
            case 5: reordenar(c, {2, 1, 3, 4, 5, 6, 7, 8}, cb); break;
            }
        });
        QVERIFY2(a.ok, qPrintable(a.erro));
        QCOMPARE(a.mensagem, mensagem);
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    // A loss names the rule a save created or changed, by its name and, once
    // it has one, its number, so two rules that read alike are told apart.
    void mudancaNomeiaARegra_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("dito");
        QTest::newRow("nova, com nome") << 0 << "bloquear ssh"
                                        << "Regra de filtro bloquear ssh criada";
        QTest::newRow("guardada, com nome") << 2 << "bloquear ssh"
                                            << "Regra de filtro nº 2 (bloquear ssh) alterada";
    }
    void mudancaNomeiaARegra()
    {
        QFETCH(int, id);
        QFETCH(QString, nome);
        QFETCH(QString, dito);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin"))); // a new login forgets the changes before
        Regra r;
        if (id != 0) {
            const Quadro q = ler();
            for (const Regra& guardada : q.regras)
                if (guardada.id == id)
                    r = guardada;
            QCOMPARE(r.id, id);
        }
        r.name = nome;
        r.chain = QStringLiteral("input");
        r.action = QStringLiteral("deny");
        r.src_address = QStringLiteral("10.9.0.0/16");
        r.dst_address.clear();
        r.rule_id = 0;
        const Alteracao a = alterar([&](const QObject* c, dominio::AoAlterar cb) { salvar(c, r, cb); });
        QVERIFY2(a.ok, qPrintable(a.erro));
        const QStringList desfechos = Sessao::instancia()->desfechosAntesDaQueda();
        QCOMPARE(desfechos.size(), 1);
        QVERIFY2(desfechos.first().endsWith(dito), qPrintable(desfechos.first()));
    }

    void recusasDaFerramenta()
    {
        Alteracao a = alterar([](const QObject* c, dominio::AoAlterar cb) { removerExterna(c, 65535, cb); });
        QVERIFY(!a.ok);
        QCOMPARE(a.mensagem, QString());
        QCOMPARE(a.erro, QStringLiteral("A regra 65535 é do próprio sistema (conjunto 31) e não pode ser removida."));
        a = alterar([](const QObject* c, dominio::AoAlterar cb) { reordenar(c, {1, 2}, cb); });
        QVERIFY(!a.ok);
        QCOMPARE(a.erro, QStringLiteral("A nova ordem precisa citar cada regra uma vez."));
        eq.definirFalha(kFiltros, "aplicar", sim::Falha::okFalso("ipfw", "ipfw recusou a regra 20300."));
        a = alterar([](const QObject* c, dominio::AoAlterar cb) { aplicar(c, cb); });
        QVERIFY(!a.ok);
        QCOMPARE(a.erro, QStringLiteral("ipfw recusou a regra 20300."));
    }

    void contextoDestruidoNaoChama()
    {
        eq.definirFalha(kFiltros, "listar", sim::Falha::atraso(300));
        bool chamado = false;
        pedirQuadro(contexto.get(), [&](bool, const Quadro&, const QString&) { chamado = true; });
        contexto.reset();
        QTRY_COMPARE_WITH_TIMEOUT(eq.linhas().size(), 1, 10000);
        // A later request on a live context comes back after the dropped one.
        contexto = std::make_unique<QObject>();
        ler();
        QVERIFY(!chamado);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        const Alteracao a = alterar([](const QObject* c, dominio::AoAlterar cb) { alternar(c, 4, true, cb); });
        QVERIFY(!a.ok);
        QCOMPARE(a.erro, QStringLiteral("Esta conta só tem acesso de leitura; a alteração foi recusada."));
        bool ok = false;
        ler(&ok);
        QVERIFY(ok);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_MAIN(tst_filtros_pedidos, TestePedidosDeFiltros)
#include "tst_filtros_pedidos.moc"
