// The long lists of an engine's page (bases, accounts, running queries, the
// explorer's objects) let go when the screen or the engine's tab is left,
// and come back whole: while left the table holds no rows and a change that
// needs the list opens nothing and sends nothing; on return every row is
// back, the selected row with them, and a row's action acts on its own
// record.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

#include <memory>

using zuna::TabelaCyber;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace listasDeBancos {

constexpr int kQuantos = TabelaCyber::kListaLonga;
const QString kMariaDb = QStringLiteral("ServidorMariaDB");

void semear(EquipamentoSimulado& eq, const QString& lista)
{
    QJsonObject e = eq.estado(kMariaDb);
    if (lista == QLatin1String("bases")) {
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        for (int i = 0; i < kQuantos; ++i)
            bases.append(
                QJsonObject{{QStringLiteral("nome"), QStringLiteral("cliente_%1").arg(i, 4, 10, QLatin1Char('0'))},
                            {QStringLiteral("tamanho"), 7364610.0},
                            {QStringLiteral("tabelas"), QJsonArray()}});
        e.insert(QStringLiteral("bases"), bases);
    } else if (lista == QLatin1String("objetos")) {
        QJsonArray tabelas;
        for (int i = 0; i < kQuantos; ++i)
            tabelas.append(
                QJsonObject{{QStringLiteral("nome"), QStringLiteral("tabela_%1").arg(i, 5, 10, QLatin1Char('0'))},
                            {QStringLiteral("motor"), QStringLiteral("InnoDB")},
                            {QStringLiteral("tamanho"), QStringLiteral("16.0 KB")},
                            {QStringLiteral("linhas"), 0},
                            {QStringLiteral("colunas"), QJsonArray()},
                            {QStringLiteral("registros"), QJsonArray()}});
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        bases.prepend(QJsonObject{{QStringLiteral("nome"), QStringLiteral("aaa_erp")},
                                  {QStringLiteral("tamanho"), QStringLiteral("2.1 GB")},
                                  {QStringLiteral("tabelas"), tabelas}});
        e.insert(QStringLiteral("bases"), bases);
    } else if (lista == QLatin1String("contas")) {
        QJsonArray contas = e.value(QLatin1String("contas")).toArray();
        for (int i = 0; i < kQuantos; ++i)
            contas.append(QJsonObject{{QStringLiteral("user"), QStringLiteral("app_%1").arg(i)},
                                      {QStringLiteral("host"), QStringLiteral("localhost")},
                                      {QStringLiteral("senha"), QStringLiteral("x")},
                                      {QStringLiteral("role"), false},
                                      {QStringLiteral("sistema"), false},
                                      {QStringLiteral("grants"), QJsonArray()}});
        e.insert(QStringLiteral("contas"), contas);
    } else {
        QJsonArray processos;
        for (int i = 0; i < kQuantos; ++i)
            processos.append(QJsonObject{{QStringLiteral("id"), 100 + i},
                                         {QStringLiteral("user"), QStringLiteral("app")},
                                         {QStringLiteral("host"), QStringLiteral("10.0.0.1:5000")},
                                         {QStringLiteral("db"), QStringLiteral("loja")},
                                         {QStringLiteral("command"), QStringLiteral("Query")},
                                         {QStringLiteral("state"), QStringLiteral("Sending data")},
                                         {QStringLiteral("info"), QStringLiteral("SELECT %1").arg(i)},
                                         {QStringLiteral("time"), 5}});
        e.insert(QStringLiteral("processos"), processos);
    }
    eq.definirEstado(kMariaDb, e);
}

} // namespace listasDeBancos

namespace zuna {

class TesteBancosListasLongas : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    static void esperar()
    {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(teste::esperarSemPedidos());
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init() { eq.ferramenta(listasDeBancos::kMariaDb)->redefinirEstado(); }

    // lista: the seed and table; porAba: leave through the engine's tab
    // (another engine shown) instead of the screen; registro and coluna: a
    // row; its "remover" ("interromper" for a query) action's dialog names it.
    void soltaAoSairEVoltaInteira_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("porAba");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<int>("coluna");
        QTest::newRow("bases") << "bases" << false << "cliente_1234" << int(PainelDeBasesBanco::ColBase);
        QTest::newRow("bases, deixando o motor")
            << "bases" << true << "cliente_1234" << int(PainelDeBasesBanco::ColBase);
        QTest::newRow("contas") << "contas" << false << "app_1234" << int(PainelDeContasBanco::ColConta);
        QTest::newRow("consultas, deixando o motor") << "consultas" << true << "1334" << 0;
        QTest::newRow("objetos do explorador")
            << "objetos" << false << "tabela_01234" << int(PainelDoExploradorBanco::ColNome);
    }
    void soltaAoSairEVoltaInteira()
    {
        QFETCH(QString, lista);
        QFETCH(bool, porAba);
        QFETCH(QString, registro);
        QFETCH(int, coluna);
        listasDeBancos::semear(eq, lista);
        auto tela = std::make_unique<TelaBancos>();
        tela->resize(1280, 800);
        tela->show();
        const TelaBancos::PaginaDoBanco& p = tela->paginasDoBanco()[0];
        tela->abasDeMotor->mostrar(p.chave);
        p.pagina->abas->mostrar(QStringLiteral("explorador"));
        tela->entrar();
        esperar();
        PaginaDoMotorDeBanco* pagina = p.pagina;
        TabelaCyber* tabela = lista == QLatin1String("bases") ? pagina->abaExplorador->painelDeBases->tabelaDeBases
            : lista == QLatin1String("contas")                ? pagina->painelDeContas->tabelaDeContas
            : lista == QLatin1String("consultas")             ? pagina->painelDeConsultas->tabelaDeConsultas
                                                              : p.tabelaDeEstrutura;
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasDeBancos::kQuantos, 20000);
        const int escolhida = teste::linhaNaTabela(tabela, registro, coluna);
        QVERIFY(escolhida >= 0);
        tabela->selecionarLinha(escolhida);

        // Left: the rows go, and what needs the list waits for it.
        if (porAba)
            tela->abasDeMotor->mostrar(tela->paginasDoBanco()[1].chave);
        else
            tela->sair();
        esperar();
        QCOMPARE(tabela->rowCount(), 0);
        eq.limparComandos();
        {
            UsuarioDeDialogos usuario;
            if (lista == QLatin1String("bases"))
                pagina->abaExplorador->painelDeBases->abrirBase();
            else if (lista == QLatin1String("contas"))
                pagina->painelDeContas->abrirConta();
            else if (lista == QLatin1String("objetos"))
                tela->abrirNovoGatilho(0);
            esperar();
            QCOMPARE(usuario.vistos().size(), 0);
            QCOMPARE(eq.linhas(), QStringList{});
        }

        // Back: every row, the one selected, and actions on their own records.
        if (porAba)
            tela->abasDeMotor->mostrar(p.chave);
        else
            tela->entrar();
        esperar();
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() >= listasDeBancos::kQuantos, 20000);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);
        QCOMPARE(tabela->texto(escolhida, coluna), registro);
        UsuarioDeDialogos usuario;
        QString visto;
        usuario.responder([&](DialogoAberto& d) {
            visto = d.titulo() + QLatin1Char('\n') + d.textos().join(QLatin1Char('\n'));
            d.cancelar();
        });
        // A running query is interrupted, the other records removed.
        QVERIFY(tabela->acionar(escolhida, lista == QLatin1String("consultas") ? QStringLiteral("interromper")
                                                                                 : QStringLiteral("remover")));
        esperar();
        QVERIFY2(visto.contains(registro), qPrintable(visto));
        tela->sair();
        esperar();
    }

    // The base choosers over a long list: the SQL console's offers every
    // base, the explorer's the bases of use; a read that shrinks the list
    // keeps the base chosen; a list with no base of use leaves the explorer
    // the one entry that says so, standing for no base.
    void seletoresDaListaLonga()
    {
        listasDeBancos::semear(eq, QStringLiteral("bases"));
        const QJsonArray semeadas = eq.estado(listasDeBancos::kMariaDb).value(QLatin1String("bases")).toArray();
        const auto nomesDe = [](const QJsonArray& bases) {
            QStringList nomes;
            for (const QJsonValue& b : bases)
                nomes << b.toObject().value(QLatin1String("nome")).toString();
            return nomes;
        };
        const auto deUso = [](const QStringList& nomes) {
            QStringList uso;
            for (const QString& n : nomes)
                if (!dominio::bancos::ehBaseDoSistema(dominio::bancos::MariaDB, n))
                    uso << n;
            return uso;
        };
        const auto oferecidas = [](const QComboBox* c) {
            QStringList dados;
            for (int i = 0; i < c->count(); ++i)
                dados << c->itemData(i).toString();
            return dados;
        };
        auto tela = std::make_unique<TelaBancos>();
        tela->resize(1280, 800);
        tela->show();
        const TelaBancos::PaginaDoBanco& p = tela->paginasDoBanco()[0];
        tela->abasDeMotor->mostrar(p.chave);
        QComboBox* sql = p.seletorDeBaseDoSql;
        QComboBox* explorador = p.pagina->abaExplorador->explorador->seletorDeBase;
        tela->entrar();
        esperar();
        const QStringList todas = nomesDe(semeadas);
        QTRY_COMPARE_WITH_TIMEOUT(sql->count(), int(todas.size()), 20000);
        QCOMPARE(oferecidas(sql), todas);
        QCOMPARE(oferecidas(explorador), deUso(todas));
        sql->setCurrentIndex(sql->findData(QStringLiteral("cliente_1234")));

        // Shrunk to the engine's own bases and a thousand of the others.
        QJsonArray menos;
        for (const QJsonValue& b : semeadas) {
            const QString nome = b.toObject().value(QLatin1String("nome")).toString();
            if (!nome.startsWith(QLatin1String("cliente_")) || nome >= QLatin1String("cliente_1000"))
                menos.append(b);
        }
        QJsonObject e = eq.estado(listasDeBancos::kMariaDb);
        e.insert(QStringLiteral("bases"), menos);
        eq.definirEstado(listasDeBancos::kMariaDb, e);
        tela->recarregarPagina(0);
        esperar();
        QTRY_COMPARE_WITH_TIMEOUT(sql->count(), int(menos.size()), 20000);
        QCOMPARE(oferecidas(sql), nomesDe(menos));
        QCOMPARE(sql->currentData().toString(), QStringLiteral("cliente_1234"));

        // None of use: the explorer offers the entry that says so, standing for no base.
        QJsonArray doMotor;
        for (const QJsonValue& b : semeadas)
            if (dominio::bancos::ehBaseDoSistema(dominio::bancos::MariaDB,
                                                 b.toObject().value(QLatin1String("nome")).toString()))
                doMotor.append(b);
        QVERIFY(!doMotor.isEmpty());
        e.insert(QStringLiteral("bases"), doMotor);
        eq.definirEstado(listasDeBancos::kMariaDb, e);
        tela->recarregarPagina(0);
        esperar();
        QTRY_COMPARE_WITH_TIMEOUT(sql->count(), int(doMotor.size()), 20000);
        QCOMPARE(explorador->count(), 1);
        QCOMPARE(explorador->currentText(), QStringLiteral("(nenhum banco — use CRIAR BANCO)"));
        QCOMPARE(explorador->currentData().toString(), QString());
        tela->sair();
        esperar();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_bancos_listas_longas, zuna::TesteBancosListasLongas)
#include "tst_bancos_listas_longas.moc"
