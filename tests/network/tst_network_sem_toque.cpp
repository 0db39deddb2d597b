// Every editor of the network screens opened on a seeded record (numbers
// stored as text, a table or card no list offers) and confirmed without
// touching anything: the record the simulated appliance stores afterwards is
// exactly the one it had, or nothing was sent.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "network/AbaPlacas.h"
#include "network/TelaInterfaces.h"
#include "network/TelaIp.h"
#include "network/TelaRotas.h"
#include "shell/BotaoDeAcao.h"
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
        QTest::addColumn<QString>("verbo");   // the change verb, when one is sent
        QTest::addColumn<int>("tabelas");     // the model's "fib_count"

        QTest::newRow("placa com MTU em texto") << int(ConfigurarPlaca) << "em1"
                                                << R"({"mtu":"9000"})" << QString() << 2;
        QTest::newRow("placa com velocidade que a lista não tem")
            << int(ConfigurarPlaca) << "em1"
            << R"({"midia":"2500baseT <full-duplex>"})" << QString() << 2;
        QTest::newRow("rota com MTU em texto") << int(EditarRota) << "10.50.0.0/16"
                                               << R"({"mtu":"1400","weight":0,"expire":0,"tunel":false})"
                                               << "editar" << 2;
        QTest::newRow("rota numa tabela de muitas") << int(EditarRota) << "10.50.0.0/16"
                                                    << R"({"fib":1,"mtu":1400,"weight":0,"expire":0,"tunel":false})"
                                                    << "editar" << 4096;
        // An untouched address needs no change at all.
        QTest::newRow("endereço da placa") << int(EditarEndereco) << "em1"
                                           << R"({})" << QString() << 2;
    }

    void editoresSemToque()
    {
        QFETCH(int, acao);
        QFETCH(QString, alvo);
        QFETCH(QString, mudanca);
        QFETCH(QString, verbo);
        QFETCH(int, tabelas);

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
        QVERIFY(teste::esperarSemPedidos());
        QTest::qWait(50);
        QVERIFY(teste::esperarSemPedidos());

        QVERIFY(!usuario.vistos().isEmpty());
        QVERIFY2(usuario.vistos().at(0).aceito, qPrintable(usuario.vistos().at(0).erro));
        QStringList mudancas;
        for (const QString& l : eq.linhas())
            if (!verbo.isEmpty() && l.contains(QStringLiteral("'%1'").arg(verbo)))
                mudancas << l;
        QCOMPARE(mudancas.size(), verbo.isEmpty() ? 0 : 1);
        QCOMPARE(registro(), antes);
    }
};

} // namespace zuna

#include "tst_network_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_network_sem_toque, zuna::TesteSemToqueRede)
