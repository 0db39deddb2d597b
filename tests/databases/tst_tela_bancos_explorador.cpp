// The explorer of the database screen against the simulated appliance: the
// rows and buttons of each kind of object on each engine, the summaries, an
// empty base, a read-only login, and the rows always acting on the base they
// were drawn for (a removed base, a late reply, a silent change of choice).

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using zuna::teste::EquipamentoSimulado;
namespace bancos = zuna::dominio::bancos;

namespace {

using ExploradorDeTeste = zuna::PainelDoExploradorBanco;

QString linhaDoExplorador(const char* ferramenta, const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/%1' %2").arg(QLatin1String(ferramenta), resto);
}

QList<zuna::AcaoDaLinha> acoesDoExplorador(zuna::TabelaCyber* t, int linha)
{
    return t->acoes(linha, ExploradorDeTeste::ColAcoes);
}

QStringList iconesDoExplorador(zuna::TabelaCyber* t, int linha)
{
    QStringList s;
    for (const zuna::AcaoDaLinha& a : acoesDoExplorador(t, linha))
        s << a.chave;
    return s;
}

QStringList colunaDoExplorador(zuna::TabelaCyber* t, int coluna)
{
    return zuna::teste::textosDaColuna(t, coluna);
}

QString dicaDoExplorador(zuna::TabelaCyber* t, int linha, int coluna)
{
    return t->model()->data(t->model()->index(linha, coluna), Qt::ToolTipRole).toString();
}

void escolherSemSinal(QComboBox* c, const QString& base)
{
    const QSignalBlocker bloqueio(c);
    c->setCurrentIndex(c->findData(base));
}

} // namespace

namespace zuna {

class TesteTelaBancosExplorador : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    PainelDoExploradorBanco* explorador(int i = 0) const { return tela->paginas[i].explorador; }
    TabelaCyber* lista(int i = 0) const { return explorador(i)->tabelaDeEstrutura; }

    void mudarEstado(const QString& ferramenta, const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(ferramenta);
        mudanca(e);
        eq.definirEstado(ferramenta, e);
    }

    void mudarBases(const QString& ferramenta, const std::function<void(QJsonArray&)>& mudanca)
    {
        mudarEstado(ferramenta, [&mudanca](QJsonObject& e) {
            QJsonArray bases = e.value(QLatin1String("bases")).toArray();
            mudanca(bases);
            e.insert(QStringLiteral("bases"), bases);
        });
    }

    void ligarFirebird()
    {
        mudarEstado(QStringLiteral("ServidorFirebird"), [](QJsonObject& e) {
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            s.insert(QStringLiteral("rodando"), true);
            e.insert(QStringLiteral("servico"), s);
        });
    }

    static bool esperarTudo()
    {
        for (int volta = 0; volta < 4; ++volta) {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
        return teste::esperarSemPedidos();
    }

    // Enters the screen on engine page `i`, shows its Explorador tab and
    // reads the structure of `base`.
    void abrir(int i, const QString& base)
    {
        tela->entrar();
        if (i != 0)
            tela->abasDeMotor->mostrar(tela->paginas[i].chave);
        QVERIFY(esperarTudo());
        tela->paginas[i].pagina->abas->mostrar(QStringLiteral("explorador"));
        QComboBox* c = explorador(i)->seletorDeBase;
        QVERIFY(c->findData(base) >= 0);
        eq.limparComandos();
        if (c->currentData().toString() == base)
            tela->carregarEstrutura(i);
        else
            c->setCurrentIndex(c->findData(base)); // the user's choice reads it
        QVERIFY(esperarTudo());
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
        for (const char* f : {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"})
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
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

    // The first visit: the chooser is still empty when the page reads, so
    // the hint shows and nothing is asked until a base is chosen.
    void primeiraVisita()
    {
        tela->entrar();
        QVERIFY(esperarTudo());
        // The first fill chose a base: its structure is read once and shown.
        const QString leitura =
            linhaDoExplorador("ServidorMariaDB", QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"));
        QCOMPARE(explorador()->seletorDeBase->currentData().toString(), QStringLiteral("loja"));
        QCOMPARE(eq.linhas().count(leitura), 1);
        QCOMPARE(lista()->rowCount(), 9);
        QCOMPARE(tela->estruturaDaPagina(0).base, QStringLiteral("loja"));
        QVERIFY(explorador()->resumoDaEstrutura->texto().startsWith(QLatin1String("9 objeto(s)")));
        // A reload that keeps the chosen base reads it once more, not twice.
        eq.limparComandos();
        tela->recarregar();
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().count(leitura), 1);
        QCOMPARE(lista()->rowCount(), 9);
    }

    void linhasEBotoes()
    {
        abrir(0, QStringLiteral("financeiro"));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaDoExplorador("ServidorMariaDB",
                                               QStringLiteral(R"('objetos-listar' '{"db":"financeiro"}')"))});
        eq.limparComandos();
        explorador()->seletorDeBase->setCurrentIndex(explorador()->seletorDeBase->findData(QStringLiteral("loja")));
        QVERIFY(esperarTudo());
        QCOMPARE(
            eq.linhas(),
            QStringList{linhaDoExplorador("ServidorMariaDB", QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))});
        eq.limparComandos();
        TabelaCyber* t = lista();
        QCOMPARE(
            colunaDoExplorador(t, ExploradorDeTeste::ColTipo),
            (QStringList{"tabela", "tabela", "tabela", "tabela", "visão", "rotina", "rotina", "gatilho", "gatilho"}));
        QCOMPARE(colunaDoExplorador(t, ExploradorDeTeste::ColNome),
                 (QStringList{"clientes", "pedidos", "produtos", "estoque", "clientes_ativos", "total_do_cliente",
                              "fechar_mes", "baixa_estoque", "confere_email"}));
        QCOMPARE(t->texto(0, ExploradorDeTeste::ColDetalhe),
                 QStringLiteral("12840 linha(s)  ·  1.5 MB  ·  InnoDB  ·  utf8mb4_general_ci  ·  2024-02-11 09:30"));
        QCOMPARE(t->texto(7, ExploradorDeTeste::ColDetalhe), QStringLiteral("AFTER INSERT  ·  em pedidos"));
        QCOMPARE(dicaDoExplorador(t, 1, ExploradorDeTeste::ColNome), QStringLiteral("pedidos"));
        QCOMPARE(dicaDoExplorador(t, 7, ExploradorDeTeste::ColDetalhe), QStringLiteral("AFTER INSERT  ·  em pedidos"));
        QCOMPARE(explorador()->resumoDaEstrutura->texto(),
                 QStringLiteral("9 objeto(s): 4 tabela(s) e 5 entre visões, rotinas e gatilhos."));

        QCOMPARE(iconesDoExplorador(t, 0), (QStringList{"configurar", "detalhes", "renomear", "remover"}));
        for (int linha : {4, 5, 7})
            QCOMPARE(iconesDoExplorador(t, linha), (QStringList{"detalhes", "remover"}));
        for (const AcaoDaLinha& a : acoesDoExplorador(t, 0))
            QVERIFY(a.habilitada);
        // Each action named by what it does and by its row.
        QCOMPARE(teste::entradasDoMenu(t, 0),
                 (QStringList{"Ver e mudar as colunas desta tabela (clientes)",
                              "Ver as primeiras linhas desta tabela (clientes)", "Mudar o nome desta tabela (clientes)",
                              "Remover este objeto do banco (clientes)"}));
        for (BotaoCyber* b : explorador()->botoesDeCriacao)
            QVERIFY(b->isEnabled());
        QCOMPARE(tela->objetosDaBase(0).size(), 9);
        QCOMPARE(tela->estruturaDaPagina(0).base, QStringLiteral("loja"));
        QCOMPARE(tela->baseEscolhida(0), QStringLiteral("loja"));

        // Each row button hands on the base and the object of its row; the
        // dialogs they open are cancelled.
        teste::UsuarioDeDialogos usuario;
        QSignalSpy colunas(explorador(), &PainelDoExploradorBanco::pediuColunas);
        QSignalSpy dados(explorador(), &PainelDoExploradorBanco::pediuDados);
        QSignalSpy renomear(explorador(), &PainelDoExploradorBanco::pediuRenomearTabela);
        QSignalSpy dropar(explorador(), &PainelDoExploradorBanco::pediuDroparObjeto);
        QSignalSpy definicao(explorador(), &PainelDoExploradorBanco::pediuDefinicao);
        QSignalSpy novo(explorador(), &PainelDoExploradorBanco::pediuNovoObjeto);
        for (const AcaoDaLinha& a : acoesDoExplorador(t, 1))
            QVERIFY(t->acionar(1, a.chave));
        QVERIFY(t->acionar(5, QStringLiteral("detalhes")));
        QCOMPARE(colunas.value(0), (QVariantList{"loja", "pedidos"}));
        QCOMPARE(dados.value(0), (QVariantList{"loja", "pedidos"}));
        QCOMPARE(renomear.value(0), (QVariantList{"loja", "pedidos"}));
        QCOMPARE(dropar.size(), 1);
        QCOMPARE(dropar.value(0).value(0).toString(), QStringLiteral("loja"));
        QCOMPARE(dropar.value(0).value(1).value<bancos::ObjetoDoBanco>().nome, QStringLiteral("pedidos"));
        QCOMPARE(definicao.size(), 1);
        const auto rotina = definicao.value(0).value(1).value<bancos::ObjetoDoBanco>();
        QCOMPARE(rotina.nome, QStringLiteral("total_do_cliente"));
        QCOMPARE(bancos::palavraDoTipo(rotina), QStringLiteral("function"));
        for (BotaoCyber* b : explorador()->botoesDeCriacao)
            b->click();
        QCOMPARE(novo.size(), 4);
        QCOMPARE(novo.value(3).value(0).value<bancos::TipoDeObjeto>(), bancos::TipoDeObjeto::Gatilho);
        // Nothing of this changes anything: only the reads of the columns,
        // the rows and the code are sent.
        QVERIFY(esperarTudo());
        for (const QString& l : eq.linhas())
            QVERIFY2(l.contains(QLatin1String("'colunas-listar'")) || l.contains(QLatin1String("'tabela-dados'"))
                         || l.contains(QLatin1String("'definicao'")),
                     qPrintable(l));
    }

    // Firebird cannot rename a table: the note shows and no row offers it.
    void firebirdSemRenomear()
    {
        ligarFirebird();
        abrir(2, QStringLiteral("ESTOQUE.FDB"));
        QVERIFY(!eq.linhas().isEmpty());
        QCOMPARE(eq.linhas().constFirst(),
                 linhaDoExplorador("ServidorFirebird", QStringLiteral(R"('objetos-listar' '{"db":"ESTOQUE.FDB"}')")));
        TabelaCyber* t = lista(2);
        QCOMPARE(colunaDoExplorador(t, ExploradorDeTeste::ColNome),
                 (QStringList{"PRODUTOS", "MOVIMENTOS", "BAIXAR_ESTOQUE", "MOVIMENTOS_BI"}));
        QCOMPARE(t->texto(0, ExploradorDeTeste::ColDetalhe), QStringLiteral("5230 linha(s)"));
        QCOMPARE(iconesDoExplorador(t, 0), (QStringList{"configurar", "detalhes", "remover"}));
        QCOMPARE(iconesDoExplorador(t, 1), (QStringList{"configurar", "detalhes", "remover"}));
        bool nota = false;
        for (Rotulo* r : explorador(2)->findChildren<Rotulo*>())
            nota = nota || r->texto().startsWith(QStringLiteral("Neste motor não é possível RENOMEAR tabela"));
        QVERIFY(nota);
        for (Rotulo* r : explorador(0)->findChildren<Rotulo*>())
            QVERIFY(!r->texto().startsWith(QStringLiteral("Neste motor não é possível RENOMEAR tabela")));
        QCOMPARE(explorador(2)->resumoDaEstrutura->texto(),
                 QStringLiteral("4 objeto(s): 2 tabela(s) e 2 entre visões, rotinas e gatilhos."));
    }

    void baseVazia()
    {
        mudarBases(QStringLiteral("ServidorMariaDB"), [](QJsonArray& b) {
            b.append(QJsonObject{{"nome", "vazia"}, {"tamanho", "16.0 KB"}, {"tabelas", QJsonArray()}});
        });
        abrir(0, QStringLiteral("loja"));
        QCOMPARE(lista()->rowCount(), 9);
        explorador()->seletorDeBase->setCurrentIndex(explorador()->seletorDeBase->findData(QStringLiteral("vazia")));
        QVERIFY(esperarTudo());
        QCOMPARE(lista()->rowCount(), 0);
        QCOMPARE(lista()->mensagemVazia(), QStringLiteral("Nada nesta base ainda.\n\nUse NOVA TABELA para começar."));
        QCOMPARE(explorador()->resumoDaEstrutura->texto(),
                 QStringLiteral("0 objeto(s): 0 tabela(s) e 0 entre visões, rotinas e gatilhos."));
        QVERIFY(tela->objetosDaBase(0).isEmpty());
        QCOMPARE(tela->estruturaDaPagina(0).base, QStringLiteral("vazia"));
    }

    // A failed read keeps the list and says why.
    void falhaNaLeitura()
    {
        abrir(0, QStringLiteral("loja"));
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("objetos-listar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Servidor ocupado.")));
        tela->carregarEstrutura(0);
        QVERIFY(esperarTudo());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Servidor ocupado."));
        QCOMPARE(lista()->rowCount(), 9);
        QCOMPARE(tela->objetosDaBase(0).size(), 9);
    }

    // A read-only login: every creation button of the tab is unavailable and
    // says why, whether the structure, or even the bases, could be read.
    void somenteLeituraSemCriar_data()
    {
        QTest::addColumn<QString>("verboQueFalha"); // empty: every read answers
        QTest::newRow("estrutura lida") << QString();
        QTest::newRow("estrutura não lida") << QStringLiteral("objetos-listar");
        QTest::newRow("bases não lidas") << QStringLiteral("bancos-listar");
    }
    void somenteLeituraSemCriar()
    {
        QFETCH(QString, verboQueFalha);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        if (!verboQueFalha.isEmpty())
            eq.definirFalha(QStringLiteral("ServidorMariaDB"), verboQueFalha,
                            sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Servidor ocupado.")));
        tela->entrar();
        QVERIFY(esperarTudo());
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("explorador"));
        QVERIFY(esperarTudo());
        QList<BotaoCyber*> criacao = explorador()->botoesDeCriacao;
        for (BotaoCyber* b : explorador()->findChildren<BotaoCyber*>())
            if (b->text() == QLatin1String("CRIAR BANCO"))
                criacao << b;
        QCOMPARE(criacao.size(), 6); // the explorer's four and two CRIAR BANCO (the bases' and the controls')
        for (BotaoCyber* b : std::as_const(criacao)) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            const QString acao = b->text() == QLatin1String("CRIAR BANCO") ? QStringLiteral("Criar banco") : b->text();
            QCOMPARE(b->toolTip(), acao + QStringLiteral(": sua sessão é somente leitura."));
        }
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // The bases could not be read: no base to make anything in, so the
    // explorer's creation buttons are unavailable and say why, and nothing
    // asks to choose a base from the empty chooser; the list says the failure.
    void basesNaoLidasSemCriar()
    {
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("bancos-listar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Servidor ocupado.")));
        tela->entrar();
        QVERIFY(esperarTudo());
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("explorador"));
        QVERIFY(esperarTudo());
        QCOMPARE(explorador()->seletorDeBase->count(), 0);
        QVERIFY2(lista()->mensagemMostrada().contains(QLatin1String("Servidor ocupado.")),
                 qPrintable(lista()->mensagemMostrada()));
        QCOMPARE(explorador()->resumoDaEstrutura->texto(), QString());
        QCOMPARE(explorador()->botoesDeCriacao.size(), 4);
        for (BotaoCyber* b : std::as_const(explorador()->botoesDeCriacao)) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            QCOMPARE(b->toolTip(), b->text() + QStringLiteral(": escolha uma base primeiro."));
        }

        // The bases read again: a base is chosen and the buttons come back.
        eq.limparFalhas();
        tela->recarregar();
        QVERIFY(esperarTudo());
        QVERIFY(!explorador()->baseEscolhida().isEmpty());
        for (BotaoCyber* b : std::as_const(explorador()->botoesDeCriacao))
            QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        abrir(0, QStringLiteral("loja"));
        const QList<AcaoDaLinha> botoes = acoesDoExplorador(lista(), 0);
        QCOMPARE(botoes.size(), 4);
        QVERIFY(botoes[0].habilitada);
        QVERIFY(botoes[1].habilitada);
        for (int i : {2, 3}) {
            QVERIFY(!botoes[i].habilitada);
            QCOMPARE(botoes[i].dica, botoes[i].texto + QStringLiteral(": sua sessão é somente leitura."));
        }
        const QList<AcaoDaLinha> visao = acoesDoExplorador(lista(), 4);
        QVERIFY(visao[0].habilitada);
        QVERIFY(!visao[1].habilitada);
        QVERIFY(!lista()->acionar(4, QStringLiteral("remover")));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // The chosen base is removed: after the reload no row of it remains and
    // nothing drawn for it can be acted on.
    void baseRemovida_data()
    {
        QTest::addColumn<bool>("sobraOutra");
        QTest::newRow("outra base fica escolhida") << true;
        QTest::newRow("nenhuma base de uso sobra") << false;
    }
    void baseRemovida()
    {
        QFETCH(bool, sobraOutra);
        abrir(0, QStringLiteral("loja"));
        QCOMPARE(lista()->rowCount(), 9);
        mudarBases(QStringLiteral("ServidorMariaDB"), [sobraOutra](QJsonArray& b) {
            for (qsizetype i = b.size() - 1; i >= 0; --i) {
                const QString nome = b.at(i).toObject().value(QLatin1String("nome")).toString();
                if (nome == QLatin1String("loja") || (!sobraOutra && nome == QLatin1String("financeiro")))
                    b.removeAt(i);
            }
        });
        eq.limparComandos();
        tela->recarregar();
        QVERIFY(esperarTudo());
        if (sobraOutra) {
            // The base the refill chose is read and shown.
            QCOMPARE(tela->baseEscolhida(0), QStringLiteral("financeiro"));
            QVERIFY(eq.linhas().contains(
                linhaDoExplorador("ServidorMariaDB", QStringLiteral(R"('objetos-listar' '{"db":"financeiro"}')"))));
            QCOMPARE(lista()->rowCount(), 3);
            QCOMPARE(tela->estruturaDaPagina(0).base, QStringLiteral("financeiro"));
            QVERIFY(explorador()->resumoDaEstrutura->texto().startsWith(QLatin1String("3 objeto(s)")));
        } else {
            QCOMPARE(lista()->rowCount(), 0);
            QVERIFY(tela->objetosDaBase(0).isEmpty());
            QVERIFY(tela->estruturaDaPagina(0).base.isEmpty());
            QCOMPARE(tela->baseEscolhida(0), QString());
            QCOMPARE(explorador()->resumoDaEstrutura->texto(),
                     QStringLiteral("Não há banco de uso neste motor. Clique em CRIAR BANCO, aqui do lado ou na lista "
                                    "acima."));
        }
        // The reload read the old base silently; its failure is not shown.
        QVERIFY(!tela->linhaDeAviso()->texto().contains(QLatin1String("loja")));
    }

    // A structure that arrives for a base no longer chosen is not shown.
    void respostaAtrasada()
    {
        abrir(0, QStringLiteral("financeiro"));
        QCOMPARE(lista()->rowCount(), 3);
        escolherSemSinal(explorador()->seletorDeBase, QStringLiteral("loja"));
        tela->carregarEstrutura(0);
        escolherSemSinal(explorador()->seletorDeBase, QStringLiteral("financeiro"));
        QVERIFY(esperarTudo());
        QVERIFY(eq.linhas().contains(
            linhaDoExplorador("ServidorMariaDB", QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))));
        QCOMPARE(colunaDoExplorador(lista(), ExploradorDeTeste::ColNome),
                 (QStringList{"lancamentos", "contas", "log_antigo"}));
        QCOMPARE(tela->estruturaDaPagina(0).base, QStringLiteral("financeiro"));
    }

    // Rows drawn for one base act on it even when the chooser shows another.
    void linhaLevaSuaBase()
    {
        abrir(0, QStringLiteral("loja"));
        escolherSemSinal(explorador()->seletorDeBase, QStringLiteral("financeiro"));
        QSignalSpy dropar(explorador(), &PainelDoExploradorBanco::pediuDroparObjeto);
        QSignalSpy renomear(explorador(), &PainelDoExploradorBanco::pediuRenomearTabela);
        teste::UsuarioDeDialogos usuario;
        QVERIFY(lista()->acionar(2, QStringLiteral("remover")));
        QVERIFY(lista()->acionar(2, QStringLiteral("renomear")));
        QCOMPARE(dropar.value(0).value(0).toString(), QStringLiteral("loja"));
        QCOMPARE(renomear.value(0), (QVariantList{"loja", "produtos"}));
    }

    // The link drops on the read a row's dialog needs first (the columns,
    // the first rows, the code): no dialog opens on a read that failed,
    // the screen says so in Portuguese and nothing is sent to change.
    void quedaNaLeituraDoDialogo_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("verbo");
        QTest::newRow("colunas") << 0 << QStringLiteral("configurar") << QStringLiteral("colunas-listar");
        QTest::newRow("dados") << 0 << QStringLiteral("detalhes") << QStringLiteral("tabela-dados");
        QTest::newRow("código") << 5 << QStringLiteral("detalhes") << QStringLiteral("definicao");
    }
    void quedaNaLeituraDoDialogo()
    {
        QFETCH(int, linha);
        QFETCH(QString, acao);
        QFETCH(QString, verbo);
        abrir(0, QStringLiteral("loja"));
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), verbo, sim::Falha::queda());
        eq.limparComandos();
        teste::UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(lista()->acionar(linha, acao));
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(!Sessao::instancia()->conectado());
        const QString aviso = tela->linhaDeAviso()->texto();
        QVERIFY2(aviso.contains(QStringLiteral("conexão"), Qt::CaseInsensitive), qPrintable(aviso));
        QCOMPARE(eq.linhas().size(), 1);
        QVERIFY(eq.linhas().constFirst().contains(verbo));
        eq.limparFalhas();
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarBases(QStringLiteral("ServidorMariaDB"), [](QJsonArray& b) {
            QJsonObject loja = b.at(0).toObject();
            QJsonArray tabelas = loja.value(QLatin1String("tabelas")).toArray();
            tabelas.append(QJsonObject{
                {"nome", "tabela_com_um_nome_muito_comprido_que_vem_do_equipamento_<b>negrito</b>_e_nao_acaba_mais"},
                {"motor", "InnoDB <i>x</i>"},
                {"tamanho", "1.0 TB"},
                {"colacao", "utf8mb4_unicode_520_ci_com_um_nome_de_colacao_que_nao_cabe_na_coluna_de_jeito_nenhum"},
                {"linhas", 123456789012.0}});
            loja.insert(QStringLiteral("tabelas"), tabelas);
            b.replace(0, loja);
        });
        tela->show();
        abrir(0, QStringLiteral("loja"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-explorador"))));
        ligarFirebird();
        abrir(2, QStringLiteral("ESTOQUE.FDB"));
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-explorador-firebird"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_explorador, zuna::TesteTelaBancosExplorador)
#include "tst_tela_bancos_explorador.moc"
