// Every editor of the network screens opened on a seeded record (numbers
// stored as text, a table or card no list offers) and confirmed without
// touching anything: nothing is sent, the notice line says so, and the record
// the simulated appliance stores is exactly the one it had. A route edited in
// one field goes with the numbers it was read with as text written as
// numbers.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "network/AbaPlacas.h"
#include "network/TelaInterfaces.h"
#include "network/TelaIp.h"
#include "network/TelaRotas.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kModeloSemToqueRede = QStringLiteral("/opt/zuna/bin/interface");

enum AcaoSemToqueRede { ConfigurarPlaca, EditarRota, EditarEndereco };

QJsonObject placaSemToqueRede(const QJsonObject& modelo, const QString& nome)
{
    for (const QJsonValue& v : modelo.value(QStringLiteral("placas")).toArray())
        if (v.toObject().value(QStringLiteral("nome")).toString() == nome)
            return v.toObject();
    return {};
}

QJsonObject rotaSemToqueRede(const QJsonObject& modelo, const QString& destino)
{
    for (const QJsonValue& v : modelo.value(QStringLiteral("rotas")).toArray())
        if (v.toObject().value(QStringLiteral("destino")).toString() == destino)
            return v.toObject();
    return {};
}

// The row of `tabela` whose first column reads `texto`.
int linhaSemToqueRede(zuna::TabelaCyber* tabela, int coluna, const QString& texto)
{
    for (int l = 0; l < tabela->rowCount(); ++l)
        if (tabela->texto(l, coluna).startsWith(texto))
            return l;
    return -1;
}

} // namespace

namespace zuna {

class TesteSemToqueRede : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("alvo");    // the card or the route's destination
        QTest::addColumn<QString>("mudanca"); // JSON put over the card or route in the model
        QTest::addColumn<int>("tabelas");     // the model's "fib_count"
        QTest::addColumn<QString>("aviso");   // what the notice line says

        const QString nadaNaPlaca = QStringLiteral("Nada foi alterado.");
        QTest::newRow("placa com MTU em texto") << int(ConfigurarPlaca) << "em1"
                                                << R"({"mtu":"9000"})" << 2 << nadaNaPlaca;
        QTest::newRow("placa com velocidade que a lista não tem")
            << int(ConfigurarPlaca) << "em1"
            << R"({"midia":"2500baseT <full-duplex>"})" << 2 << nadaNaPlaca;
        QTest::newRow("rota com MTU em texto") << int(EditarRota) << "10.50.0.0/16"
                                               << R"({"mtu":"1400","weight":0,"expire":0,"tunel":false})" << 2
                                               << dominio::kNadaMudou;
        QTest::newRow("rota com tabela em texto")
            << int(EditarRota) << "10.50.0.0/16" << R"({"fib":"1","mtu":1400,"weight":0,"expire":0,"tunel":false})"
            << 2 << dominio::kNadaMudou;
        QTest::newRow("rota numa tabela de muitas") << int(EditarRota) << "10.50.0.0/16"
                                                    << R"({"fib":1,"mtu":1400,"weight":0,"expire":0,"tunel":false})"
                                                    << 4096 << dominio::kNadaMudou;
        QTest::newRow("endereço da placa") << int(EditarEndereco) << "em1"
                                           << R"({})" << 2 << QStringLiteral("Nada mudou no endereço 192.168.10.1.");
    }

    void editoresSemToque()
    {
        QFETCH(int, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, mudanca);
        QFETCH(int, tabelas);
        QFETCH(QString, aviso);

        eq.ferramenta(kModeloSemToqueRede)->redefinirEstado();
        const QJsonObject sobre = QJsonDocument::fromJson(mudanca.toUtf8()).object();
        const char* lista = acao == EditarRota ? "rotas" : "placas";
        const char* chave = acao == EditarRota ? "destino" : "nome";
        eq.ferramenta(kModeloSemToqueRede)->alterarEstado([&](QJsonObject& m) {
            QJsonArray itens = m.value(QLatin1String(lista)).toArray();
            for (int i = 0; i < itens.size(); ++i) {
                QJsonObject o = itens[i].toObject();
                if (o.value(QLatin1String(chave)).toString() != alvo)
                    continue;
                for (auto it = sobre.begin(); it != sobre.end(); ++it)
                    o.insert(it.key(), it.value());
                itens[i] = o;
            }
            m.insert(QLatin1String(lista), itens);
            m.insert(QStringLiteral("fib_count"), tabelas);
        });
        const auto registro = [&] {
            const QJsonObject m = eq.estado(kModeloSemToqueRede);
            return acao == EditarRota ? rotaSemToqueRede(m, alvo) : placaSemToqueRede(m, alvo);
        };
        const QJsonObject antes = registro();
        QVERIFY(!antes.isEmpty());

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        std::unique_ptr<Tela> tela;
        if (acao == ConfigurarPlaca) {
            auto* t = new TelaInterfaces;
            tela.reset(t);
            tela->show();
            tela->aoEntrar();
            QVERIFY(teste::esperarSemPedidos());
            eq.limparComandos();
            dominio::interfaces::Placa placa;
            placa.nome = alvo;
            t->abrirConfiguracao(placa);
        } else if (acao == EditarRota) {
            tela.reset(new TelaRotas);
            tela->show();
            tela->aoEntrar();
            QVERIFY(teste::esperarSemPedidos());
            eq.limparComandos();
            auto* tabela = tela->findChild<TabelaCyber*>();
            const int l = linhaSemToqueRede(tabela, 0, alvo);
            QVERIFY(l >= 0);
            QVERIFY(tabela->acionar(l, QStringLiteral("editar")));
        } else {
            auto* t = new TelaIp;
            tela.reset(t);
            tela->show();
            tela->aoEntrar();
            QVERIFY(teste::esperarSemPedidos());
            t->findChild<QComboBox*>()->setCurrentIndex(t->findChild<QComboBox*>()->findData(alvo));
            QVERIFY(teste::esperarSemPedidos());
            eq.limparComandos();
            auto* tabela = t->findChild<TabelaCyber*>();
            QVERIFY(tabela->rowCount() > 0);
            QVERIFY(tabela->acionar(0, QStringLiteral("editar")));
        }
        // The row's buttons reach their editors queued.
        QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
        QVERIFY(teste::esperarSemPedidos());

        QCOMPARE(usuario.vistos().size(), 1); // no question after the editor either
        QVERIFY2(usuario.vistos().at(0).aceito, qPrintable(usuario.vistos().at(0).erro));
        QStringList mudancas;
        for (const QString& l : eq.linhas())
            if (!l.endsWith(QLatin1String("'listar'")) && !l.contains(QLatin1String("'interfaces'"))
                && !l.endsWith(QLatin1String("'config' 'em1'")))
                mudancas << l;
        QVERIFY2(mudancas.isEmpty(), qPrintable(mudancas.join(QLatin1Char('\n'))));
        QCOMPARE(tela->linhaDeAviso()->texto(), aviso);
        QCOMPARE(registro(), antes);
    }

    // A route stored with its MTU and table as text, edited in its gateway:
    // one change goes, with the MTU and the table as the numbers they are.
    void rotaEditadaEscreveNumeros()
    {
        eq.ferramenta(kModeloSemToqueRede)->redefinirEstado();
        eq.ferramenta(kModeloSemToqueRede)->alterarEstado([](QJsonObject& m) {
            QJsonArray itens = m.value(QLatin1String("rotas")).toArray();
            for (int i = 0; i < itens.size(); ++i) {
                QJsonObject o = itens[i].toObject();
                if (o.value(QLatin1String("destino")).toString() != QLatin1String("10.50.0.0/16"))
                    continue;
                o.insert(QStringLiteral("mtu"), QStringLiteral("1400"));
                o.insert(QStringLiteral("fib"), QStringLiteral("1"));
                itens[i] = o;
            }
            m.insert(QStringLiteral("rotas"), itens);
            m.insert(QStringLiteral("fib_count"), 2);
        });
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("gateway (vazio = direto pela placa)"), QStringLiteral("192.168.10.254"));
            QVERIFY(d.confirmar());
        });
        auto tela = std::make_unique<TelaRotas>();
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        auto* tabela = tela->findChild<TabelaCyber*>();
        const int l = linhaSemToqueRede(tabela, 0, QStringLiteral("10.50.0.0/16"));
        QVERIFY(l >= 0);
        QVERIFY(tabela->acionar(l, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY(teste::esperarSemPedidos());
        const QStringList editar = eq.linhas().filter(QStringLiteral("'editar'"));
        QCOMPARE(editar.size(), 1);
        for (const char* e : {R"("mtu":1400)", R"("fib":1)", R"("gateway":"192.168.10.254")"})
            QVERIFY2(editar.first().contains(QLatin1String(e)), qPrintable(editar.first()));
    }
};

} // namespace zuna

#include "tst_network_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_network_sem_toque, zuna::TesteSemToqueRede)
