// Table maintenance on the database screen against the simulated appliance:
// the table label rule and its hint, the Manutenção tab (its choosers, its
// own line, EXECUTAR) and the maintenance dialog of the bases panel; a
// read-only login; pictures in the three themes.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/AbaManutencaoBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QString linhaDeManutencao(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorMariaDB' ") + resto;
}

QStringList itensDaManutencao(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s << c->itemText(i);
    return s;
}

} // namespace

namespace zuna {

class TesteTelaBancosManutencao : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    AbaManutencaoBanco* aba() const { return tela->paginas[0].pagina->abaManutencao; }

    static bool esperarTudo()
    {
        // A reply read off the GUI thread can start the next request: a few
        // rounds until nothing is left.
        for (int volta = 0; volta < 4; ++volta) {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
        return teste::esperarSemPedidos();
    }

    void entrar()
    {
        tela->entrar();
        QVERIFY(esperarTudo());
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("manutencao"));
        eq.limparComandos();
    }

    void escolherBase(const QString& base)
    {
        aba()->seletorDeBaseDaManutencao->setCurrentIndex(aba()->seletorDeBaseDaManutencao->findData(base));
    }

    void tirarBase(const QString& nome)
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases;
        for (const QJsonValue& v : e.value(QLatin1String("bases")).toArray())
            if (v.toObject().value(QLatin1String("nome")).toString() != nome)
                bases.append(v);
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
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

    void init()
    {
        eq.ferramenta(QStringLiteral("ServidorMariaDB"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaBancos;
        tela->resize(1280, 720);
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(esperarTudo());
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void rotulosDeTabela_data()
    {
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("livre");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<bool>("recuperavel");
        QTest::newRow("com espaco") << "16 KB"
                                    << "4 MB"
                                    << "clientes  —  16 KB  (4 MB a recuperar)" << true;
        QTest::newRow("zero") << "16 KB"
                              << "0"
                              << "clientes  —  16 KB" << false;
        QTest::newRow("zero com unidade") << "16 KB"
                                          << "0 B"
                                          << "clientes  —  16 KB" << false;
        QTest::newRow("vazio") << "16 KB"
                               << ""
                               << "clientes  —  16 KB" << false;
        QTest::newRow("brancos em volta") << ""
                                          << "  2 MB "
                                          << "clientes  (2 MB a recuperar)" << true;
        QTest::newRow("zero colado conta") << ""
                                           << "0B"
                                           << "clientes  (0B a recuperar)" << true;
        QTest::newRow("sem tamanho") << ""
                                     << ""
                                     << "clientes" << false;
    }

    void rotulosDeTabela()
    {
        QFETCH(QString, tamanho);
        QFETCH(QString, livre);
        bancos::Tabela t;
        t.nome = QStringLiteral("clientes");
        t.tamanho = tamanho;
        t.espacoLivre = livre;
        bool recuperavel = false;
        QTEST(AbaManutencaoBanco::rotuloDaTabela(t, &recuperavel), "rotulo");
        QTEST(recuperavel, "recuperavel");
    }

    void primeiraComEspaco()
    {
        const auto tabela = [](const char* nome, const char* livre) {
            bancos::Tabela t;
            t.nome = QLatin1String(nome);
            t.espacoLivre = QLatin1String(livre);
            return t;
        };
        QCOMPARE(AbaManutencaoBanco::primeiraRecuperavel(
                     {tabela("primeira", "0 B"), tabela("segunda", "1 MB"), tabela("terceira", "9 MB")}),
                 QStringLiteral("segunda"));
        QCOMPARE(AbaManutencaoBanco::primeiraRecuperavel({tabela("a", "0")}), QString());
    }

    void executarLogoAoEntrarVaiEmTodas()
    {
        entrar();
        QCOMPARE(aba()->seletorDeBaseDaManutencao->currentData().toString(), QStringLiteral("loja"));
        QCOMPARE(aba()->seletorDeTabela->count(), 0);
        QCOMPARE(aba()->seletorDeOperacao->currentData().toString(), QStringLiteral("check"));
        aba()->executarManutencaoDaAba();
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Executando a manutenção em todas as tabelas de loja…"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0),
                 linhaDeManutencao(QStringLiteral(R"('manutencao-op' '{"action":"check","db":"loja","tables":[]}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("check em 4 tabela(s) de loja: OK."));
        QVERIFY(eq.linhas().contains(linhaDeManutencao(QStringLiteral("'bancos-listar'"))));
    }

    void escolherBaseEnche()
    {
        entrar();
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas(),
                 QStringList{linhaDeManutencao(QStringLiteral(R"('manutencao-tabelas' '{"db":"financeiro"}')"))});
        QCOMPARE(itensDaManutencao(aba()->seletorDeTabela),
                 (QStringList{"todas as tabelas da base", "lancamentos  —  8.5 MB", "contas  —  16.0 KB",
                              "log_antigo  —  512.0 KB  (120.0 KB a recuperar)"}));
        QCOMPARE(aba()->statusDaManutencao->texto(),
                 QStringLiteral("3 tabela(s) nesta base.  Há espaço a recuperar em pelo menos uma (log_antigo) — é "
                                "nela que compactar faz diferença."));

        // One table and another operation.
        eq.limparComandos();
        aba()->seletorDeTabela->setCurrentIndex(2);
        aba()->seletorDeOperacao->setCurrentIndex(aba()->seletorDeOperacao->findData(QStringLiteral("optimize")));
        aba()->executarManutencaoDaAba();
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Executando a manutenção em financeiro.contas…"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0),
                 linhaDeManutencao(QStringLiteral(
                     R"('manutencao-op' '{"action":"optimize","db":"financeiro","tables":["contas"]}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("optimize em 1 tabela(s) de financeiro: OK."));
    }

    // Tables the list cannot offer are said beside the count; tables none
    // readable are a failed read, never a base without tables.
    void tabelasIlegiveisDitas()
    {
        const auto tabelasDoFinanceiro = [this](const std::function<void(QJsonArray&)>& mudar) {
            QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
            QJsonArray bases = e.value(QLatin1String("bases")).toArray();
            for (qsizetype i = 0; i < bases.size(); ++i) {
                QJsonObject b = bases.at(i).toObject();
                if (b.value(QLatin1String("nome")).toString() != QLatin1String("financeiro"))
                    continue;
                QJsonArray tabelas = b.value(QLatin1String("tabelas")).toArray();
                mudar(tabelas);
                b.insert(QStringLiteral("tabelas"), tabelas);
                bases.replace(i, b);
            }
            e.insert(QStringLiteral("bases"), bases);
            eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        };
        tabelasDoFinanceiro([](QJsonArray& t) {
            t.append(QJsonObject{{QStringLiteral("nome"), QJsonValue()}});
            t.append(QJsonObject{{QStringLiteral("nome"), 12}});
        });
        entrar();
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QCOMPARE(aba()->seletorDeTabela->count(), 4);
        QCOMPARE(aba()->statusDaManutencao->texto(),
                 QStringLiteral("3 tabela(s) nesta base.  ⚠ 2 tabelas não puderam ser lidas.  Há espaço a recuperar em "
                                "pelo menos uma (log_antigo) — é nela que compactar faz diferença."));

        tabelasDoFinanceiro([](QJsonArray& t) {
            t = QJsonArray{QJsonObject{{QStringLiteral("nome"), QJsonValue()}},
                           QJsonObject{{QStringLiteral("nome"), QJsonArray()}}};
        });
        escolherBase(QStringLiteral("loja"));
        QVERIFY(esperarTudo());
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QCOMPARE(itensDaManutencao(aba()->seletorDeTabela), QStringList{QStringLiteral("todas as tabelas da base")});
        const QString status = aba()->statusDaManutencao->texto();
        QVERIFY2(!status.isEmpty() && !status.startsWith(QStringLiteral("0 tabela")), qPrintable(status));
    }

    void leituraQueFalhaFicaNaLinhaDaAba()
    {
        entrar();
        escolherBase(QStringLiteral("sys"));
        QVERIFY(esperarTudo());
        QCOMPARE(itensDaManutencao(aba()->seletorDeTabela), QStringList{QStringLiteral("todas as tabelas da base")});
        QCOMPARE(aba()->statusDaManutencao->texto(),
                 QStringLiteral("Não consegui abrir sys.sys_config: a tabela está marcada como corrompida."));
        QVERIFY(tela->linhaDeAviso()->isHidden());
    }

    void baseDeMentiraRecusada()
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        e.insert(QStringLiteral("bases"), QJsonArray());
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        entrar();
        QCOMPARE(itensDaManutencao(aba()->seletorDeBaseDaManutencao),
                 QStringList{QStringLiteral("(nenhum banco — crie um no Explorador)")});
        aba()->executarManutencaoDaAba();
        QVERIFY(esperarTudo());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Escolha uma base primeiro."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    void duasTrocasRapidasFicamComASegunda()
    {
        entrar();
        escolherBase(QStringLiteral("financeiro"));
        escolherBase(QStringLiteral("loja"));
        QVERIFY(esperarTudo());
        QCOMPARE(aba()->seletorDeTabela->count(), 5);
        QCOMPARE(aba()->seletorDeTabela->itemData(1).toString(), QStringLiteral("clientes"));
        QCOMPARE(aba()->statusDaManutencao->texto(),
                 QStringLiteral("4 tabela(s) nesta base.  Há espaço a recuperar em pelo menos uma (pedidos) — é nela "
                                "que compactar faz diferença."));
    }

    void recargaQueTrocaABaseReleAsTabelas()
    {
        entrar();
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        tirarBase(QStringLiteral("financeiro"));
        eq.limparComandos();
        tela->recarregar();
        QVERIFY(esperarTudo());
        QCOMPARE(aba()->seletorDeBaseDaManutencao->currentData().toString(), QStringLiteral("loja"));
        QVERIFY(eq.linhas().contains(linhaDeManutencao(QStringLiteral(R"('manutencao-tabelas' '{"db":"loja"}')"))));
        QCOMPARE(aba()->seletorDeTabela->itemData(1).toString(), QStringLiteral("clientes"));
    }

    void dialogoDaLinhaDaBase()
    {
        entrar();
        PainelDeBasesBanco* bases = tela->paginas[0].pagina->abaExplorador->painelDeBases;
        TabelaCyber* t = bases->tabelaDeBases;
        const int financeiro = teste::linhaNaTabela(t, QStringLiteral("financeiro"), PainelDeBasesBanco::ColBase);
        QVERIFY(financeiro >= 0);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Manutenção da base financeiro"));
            QCOMPARE(d.seletor(QStringLiteral("O que fazer"))->currentData().toString(), QStringLiteral("check"));
            QComboBox* tabela = d.seletor(QStringLiteral("Em qual tabela"));
            QCOMPARE(tabela->currentText(), QStringLiteral("todas as tabelas da base"));
            QCOMPARE(tabela->count(), 4);
            QVERIFY(d.textos().contains(QStringLiteral("3 tabela(s) nesta base.")));
            QVERIFY(
                d.textos().contains(QStringLiteral("Há espaço a recuperar em pelo menos uma tabela (log_antigo) — é "
                                                   "nela que compactar faz diferença.")));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("repair"));
            d.escolher(QStringLiteral("Em qual tabela"), QStringLiteral("contas"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(t->acionar(financeiro, QStringLiteral("manutencao")));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0),
                 linhaDeManutencao(QStringLiteral(R"('manutencao-tabelas' '{"db":"financeiro"}')")));
        QCOMPARE(eq.linhas().value(1),
                 linhaDeManutencao(
                     QStringLiteral(R"('manutencao-op' '{"action":"repair","db":"financeiro","tables":["contas"]}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("repair em 1 tabela(s) de financeiro: OK."));

        // All tables, and a table read that fails opens no dialog.
        eq.limparComandos();
        usuario.confirmar();
        aba()->abrirManutencao({QStringLiteral("loja"), QString(), 4});
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(1),
                 linhaDeManutencao(QStringLiteral(R"('manutencao-op' '{"action":"check","db":"loja","tables":[]}')")));
        usuario.esquecer();
        aba()->abrirManutencao({QStringLiteral("sys"), QString(), 0});
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Não consegui abrir sys.sys_config: a tabela está marcada como corrompida."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        UsuarioDeDialogos usuario;
        aba()->executarManutencaoDaAba();
        aba()->abrirManutencao({QStringLiteral("loja"), QString(), 4});
        QVERIFY(esperarTudo());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        // Reading the tables still works.
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QCOMPARE(aba()->seletorDeTabela->count(), 4);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        tela->show();
        entrar();
        escolherBase(QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QTest::qWait(30);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-manutencao"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            d.dialogo()->adjustSize();
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("bancos-manutencao-dialogo"))));
            d.cancelar();
        });
        aba()->abrirManutencao({QStringLiteral("loja"), QString(), 4});
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_manutencao, zuna::TesteTelaBancosManutencao)
#include "tst_tela_bancos_manutencao.moc"
