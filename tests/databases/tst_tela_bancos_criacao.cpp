// Creating, renaming and dropping objects from the database screen's
// explorer against the simulated appliance: the refusals before any dialog,
// the forms per engine and their checks, SQL areas that start empty, the
// drop texts per kind; every accepted dialog reloads the page and the
// structure, except a refused creation, which opens its editor again; a
// read-only login; pictures in the three themes.

#include "LojaDeTeste.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/BancosTabelas.h"
#include "databases/TelaBancos.h"
#include "shell/LinhaDeAviso.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QStringList valoresDoSeletorDeCriacao(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; c && i < c->count(); ++i)
        s << c->itemData(i).toString();
    return s;
}

bancos::ObjetoDoBanco objetoDeCriacao(bancos::TipoDeObjeto tipo, const QString& nome, qint64 linhas = -1,
                                      const QString& tipoDaRotina = QString())
{
    bancos::ObjetoDoBanco o;
    o.tipo = tipo;
    o.nome = nome;
    o.linhas = linhas;
    o.tipoDaRotina = tipoDaRotina;
    return o;
}

} // namespace

Q_DECLARE_METATYPE(bancos::ObjetoDoBanco)

namespace zuna {

class TesteTelaBancosCriacao : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    static QString linhaDeCriacao(int motor, const QString& resto) { return teste::linhaDaLoja(motor, resto); }

    static bool esperarTudo() { return teste::esperarRespostasDaLoja(); }

    // Base "loja" on every engine with the tables `tabelas` and a view.
    void prepararMotores(const QStringList& tabelas = {QStringLiteral("clientes"), QStringLiteral("pedidos")})
    {
        QJsonArray lista;
        for (const QString& t : tabelas)
            lista.append(QJsonObject{
                {QStringLiteral("nome"), t},
                {QStringLiteral("linhas"), 3},
                {QStringLiteral("colunas"), QJsonArray{QJsonObject{{"nome", "id"}, {"tipo", "int"}, {"chave", "PRI"}}}},
                {QStringLiteral("registros"), QJsonArray()}});
        teste::ligarMotoresComLoja(eq,
                                   QJsonObject{{QStringLiteral("tabelas"), lista},
                                               {QStringLiteral("visoes"),
                                                QJsonArray{QJsonObject{{"nome", "ativos"}, {"corpo", "SELECT 1"}}}}});
    }

    // The screen on engine `motor`, with "loja" chosen unless told not to,
    // then a clean log.
    void entrar(int motor = 0, bool escolherBase = true)
    {
        if (escolherBase) {
            QVERIFY(teste::entrarNaLoja(*tela, motor));
        } else {
            tela->entrar();
            QVERIFY(esperarTudo());
        }
        eq.limparComandos();
    }

    // After a change from the explorer: the page and the structure of the
    // base were read again.
    void conferirRecarga(int motor)
    {
        const QStringList depois = eq.linhas().mid(1);
        QVERIFY2(depois.contains(linhaDeCriacao(motor, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))),
                 qPrintable(depois.join(QLatin1Char('\n'))));
        QVERIFY(depois.contains(linhaDeCriacao(motor, QStringLiteral("'bancos-listar'"))));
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
        for (const char* f : teste::kFerramentasDaLoja)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        prepararMotores();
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

    // Refusals that come before any dialog: a read-only session (every
    // method), no base chosen (the creations), a trigger on a base whose
    // structure has views but no tables.
    void recusasAntesDoDialogo()
    {
        UsuarioDeDialogos usuario;
        const auto criacoes = [this] {
            tela->abrirNovaTabela(0);
            tela->abrirNovaVisao(0);
            tela->abrirNovoProcedimento(0);
            tela->abrirNovoGatilho(0);
        };

        QJsonObject semBases = eq.estado(QStringLiteral("ServidorMariaDB"));
        semBases.insert(QStringLiteral("bases"), QJsonArray());
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), semBases);
        entrar(0, false);
        QVERIFY(tela->baseEscolhida(0).isEmpty());
        criacoes();
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Escolha uma base primeiro."));
        delete tela;
        QVERIFY(esperarTudo());

        prepararMotores({});
        tela = new TelaBancos;
        entrar();
        tela->abrirNovoGatilho(0);
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Esta base não tem tabela nenhuma — um gatilho precisa de uma."));
        delete tela;
        QVERIFY(esperarTudo());

        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        prepararMotores();
        tela = new TelaBancos;
        entrar();
        criacoes();
        tela->abrirRenomearTabela(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        tela->confirmarDroparObjeto(0, QStringLiteral("loja"),
                                    objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "clientes"));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // A base's objects that could not be read: the list says so, and a
    // trigger, which needs the base's tables, is refused saying that waiting
    // brings nothing.
    void gatilhoSemAEstrutura()
    {
        UsuarioDeDialogos usuario;
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("objetos-listar"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Estrutura indisponível.")));
        tela->entrar();
        QVERIFY(esperarTudo());
        QComboBox* seletor = tela->paginasDoBanco()[0].seletorDeBase;
        seletor->setCurrentIndex(seletor->findData(QStringLiteral("loja")));
        QCOMPARE(tela->baseEscolhida(0), QStringLiteral("loja"));
        tela->carregarEstrutura(0);
        QVERIFY(esperarTudo());
        eq.limparComandos();
        // The list says the failure, not the hint to choose a base.
        const TabelaCyber* estrutura = tela->paginasDoBanco()[0].tabelaDeEstrutura;
        QVERIFY2(estrutura->leituraFalhou(), qPrintable(estrutura->mensagemMostrada()));
        QVERIFY2(estrutura->mensagemMostrada().contains(QStringLiteral("Estrutura indisponível.")),
                 qPrintable(estrutura->mensagemMostrada()));
        tela->abrirNovoGatilho(0);
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Não foi possível ler a lista de objetos de loja; nada foi enviado. Saia desta tela e "
                                "volte a ela para ler de novo."));
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
    }

    // The new table's form per engine, accepted as built, and the key box
    // unchecked on MariaDB.
    void novaTabela_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<bool>("desmarcarChave");
        QTest::addColumn<QString>("linha");
        QTest::newRow("mariadb como veio")
            << 0 << false
            << R"j('tabela-criar' '{"columns":[{"auto_increment":true,"name":"id","not_null":true,"primary_key":true,"type":"INT"}],"db":"loja","engine":"InnoDB","table":"vendas"}')j";
        QTest::newRow("mariadb sem chave")
            << 0 << true
            << R"j('tabela-criar' '{"columns":[{"auto_increment":true,"name":"id","not_null":false,"primary_key":false,"type":"INT"}],"db":"loja","engine":"InnoDB","table":"vendas"}')j";
        QTest::newRow("postgre")
            << 1 << false
            << R"j('tabela-criar' '{"columns":[{"name":"id","not_null":true,"primary_key":true,"type":"INTEGER"}],"db":"loja","table":"vendas"}')j";
        QTest::newRow("firebird")
            << 2 << false
            << R"j('tabela-criar' '{"columns":[{"name":"id","not_null":false,"type":"INTEGER"}],"db":"loja","table":"vendas"}')j";
    }

    void novaTabela()
    {
        QFETCH(int, motor);
        QFETCH(bool, desmarcarChave);
        QFETCH(QString, linha);
        entrar(motor);
        const bancos::CapacidadesDeMotor pode = bancos::capacidadesDeMotor(static_cast<bancos::Motor>(motor));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova tabela em loja"));
            QCOMPARE(d.seletor(QStringLiteral("Motor da tabela")) != nullptr, pode.escolheMotorDaTabela);
            if (pode.escolheMotorDaTabela)
                QCOMPARE(d.seletor(QStringLiteral("Motor da tabela"))->currentData().toString(),
                         QStringLiteral("InnoDB"));
            QCOMPARE(d.campo(QStringLiteral("1ª coluna — nome"))->text(), QStringLiteral("id"));
            QCOMPARE(d.seletor(QStringLiteral("1ª coluna — tipo"))->currentIndex(), 0);
            QCOMPARE(d.caixa(QStringLiteral("É a chave da tabela")) != nullptr, pode.marcaChave);
            QCOMPARE(d.caixa(QStringLiteral("Numera sozinha (auto_increment)")) != nullptr, pode.temAutoIncremento);
            if (pode.marcaChave)
                QVERIFY(d.caixa(QStringLiteral("É a chave da tabela"))->isChecked());
            if (desmarcarChave)
                d.marcar(QStringLiteral("É a chave da tabela"), false);
            d.preencher(QStringLiteral("Nome da tabela"), QStringLiteral("  vendas "));
            QVERIFY(d.confirmar());
        });
        tela->abrirNovaTabela(motor);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        // The objects read right before the creation, then the creation.
        QCOMPARE(eq.linhas().value(0), linhaDeCriacao(motor, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')")));
        QCOMPARE(eq.linhas().value(1), linhaDeCriacao(motor, linha));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Tabela criada."));
        conferirRecarga(motor);
    }

    // The checks in order: the table name first with its own message, then
    // the first column's name as "Coluna: …"; nothing is sent meanwhile.
    void validacaoDaNovaTabela()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            const QString comprida(65, QLatin1Char('c'));
            d.preencher(QStringLiteral("Nome da tabela"), QStringLiteral("tem espaço"));
            d.preencher(QStringLiteral("1ª coluna — nome"), comprida);
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), bancos::validarNomeDeObjeto(QStringLiteral("tem espaço")));
            QVERIFY(!d.erro().isEmpty());
            d.preencher(QStringLiteral("Nome da tabela"), QStringLiteral("vendas"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Coluna: %1").arg(bancos::validarNomeDeObjeto(comprida)));
            QVERIFY(!bancos::validarNomeDeObjeto(comprida).isEmpty());
            d.cancelar();
        });
        tela->abrirNovaTabela(0);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(eq.linhas().isEmpty());
    }

    // A view and a procedure: the SQL area starts empty with the example as
    // a placeholder, an empty body is refused, the body goes trimmed.
    void visaoEProcedimento_data()
    {
        QTest::addColumn<bool>("visao");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("exemplo");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        // Quotes and the line break inside travel as typed (JSON, then one
        // shell word).
        const QString corpo = QStringLiteral("\"sql\":\"SELECT '\\''a'\\'' AS \\\"b\\\"\\nFROM pedidos\"");
        QTest::newRow("visao") << true << "Nova visão em loja"
                               << "SELECT id, nome FROM clientes WHERE ativo = 1"
                               << QStringLiteral("'view-criar' '{\"db\":\"loja\",\"name\":\"recentes\",%1}'").arg(corpo)
                               << "Visão criada.";
        QTest::newRow("procedimento")
            << false << "Novo procedimento em loja"
            << "BEGIN\n  UPDATE pedidos SET fechado = 1 WHERE mes = 1;\nEND"
            << QStringLiteral("'procedure-criar' '{\"db\":\"loja\",\"name\":\"recentes\",%1}'").arg(corpo)
            << "Procedimento criado.";
    }

    void visaoEProcedimento()
    {
        QFETCH(bool, visao);
        QFETCH(QString, titulo);
        QFETCH(QString, exemplo);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), titulo);
            QCOMPARE(d.areasDeTexto().size(), 1);
            QPlainTextEdit* area = d.areasDeTexto().first();
            QCOMPARE(area->toPlainText(), QString());
            QCOMPARE(area->placeholderText(), exemplo);
            d.preencher(QStringLiteral("Nome"), QStringLiteral(" recentes "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), bancos::validarSql(QString()));
            area->setPlainText(QStringLiteral("\n  SELECT 'a' AS \"b\"\nFROM pedidos  \n"));
            QVERIFY(d.confirmar());
        });
        if (visao)
            tela->abrirNovaVisao(0);
        else
            tela->abrirNovoProcedimento(0);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0), linhaDeCriacao(0, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')")));
        QCOMPARE(eq.linhas().value(1), linhaDeCriacao(0, linha));
        QCOMPARE(tela->linhaDeAviso()->texto(), mensagem);
        conferirRecarga(0);
    }

    void gatilho()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Novo gatilho em loja"));
            QCOMPARE(valoresDoSeletorDeCriacao(d.seletor(QStringLiteral("Na tabela"))),
                     QStringList({"clientes", "pedidos"}));
            QCOMPARE(d.seletor(QStringLiteral("Quando"))->currentData().toString(), QStringLiteral("AFTER"));
            QCOMPARE(d.seletor(QStringLiteral("No quê"))->currentData().toString(), QStringLiteral("INSERT"));
            QCOMPARE(d.areasDeTexto().first()->toPlainText(), QString());
            QCOMPARE(d.areasDeTexto().first()->placeholderText(),
                     QStringLiteral("INSERT INTO auditoria (quando) VALUES (NOW());"));
            d.preencher(QStringLiteral("Nome"), QStringLiteral("log_pedido"));
            d.escolher(QStringLiteral("Na tabela"), QStringLiteral("pedidos"));
            d.escolher(QStringLiteral("No quê"), QStringLiteral("DELETE"));
            d.areasDeTexto().first()->setPlainText(QStringLiteral("SET @apagados = @apagados + 1;"));
            QVERIFY(d.confirmar());
        });
        tela->abrirNovoGatilho(0);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0), linhaDeCriacao(0, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')")));
        QCOMPARE(
            eq.linhas().value(1),
            linhaDeCriacao(
                0,
                QStringLiteral(
                    R"j('trigger-criar' '{"db":"loja","event":"DELETE","name":"log_pedido","sql":"SET @apagados = @apagados + 1;","table":"pedidos","timing":"AFTER"}')j")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Gatilho criado."));
        conferirRecarga(0);
    }

    // Renaming: the same name (blanks around it too) is refused; a change of
    // letter case goes; the table's name is escaped in the text only.
    void renomear()
    {
        prepararMotores({QStringLiteral("a<b&c"), QStringLiteral("clientes")});
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Renomear a tabela a<b&c"));
            QVERIFY(d.textosCrus().first().contains(QLatin1String("<b>a&lt;b&amp;c</b>")));
            d.cancelar();
        });
        tela->abrirRenomearTabela(0, QStringLiteral("loja"), QStringLiteral("a<b&c"));
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Nome novo"))->text(), QString());
            QCOMPARE(d.campo(QStringLiteral("Nome novo"))->placeholderText(), QStringLiteral("clientes"));
            d.preencher(QStringLiteral("Nome novo"), QStringLiteral("  clientes "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome novo é igual ao atual."));
            d.preencher(QStringLiteral("Nome novo"), QStringLiteral(" Clientes "));
            QVERIFY(d.confirmar());
        });
        tela->abrirRenomearTabela(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0), linhaDeCriacao(0, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')")));
        QCOMPARE(
            eq.linhas().value(1),
            linhaDeCriacao(
                0,
                QStringLiteral(R"('tabela-renomear' '{"db":"loja","new_name":"Clientes","orig_name":"clientes"}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Tabela renomeada."));
        conferirRecarga(0);
    }

    // The drop texts per kind; only a table asks for its name typed; the row
    // count line appears from one row up.
    void droparObjeto_data()
    {
        QTest::addColumn<bancos::ObjetoDoBanco>("objeto");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("linha");
        const QString apagada =
            QStringLiteral("A tabela pedidos e TODOS os dados dentro dela são apagados. Não há desfazer.");
        const QString erro = QStringLiteral("Se algum sistema grava nesta tabela, ele passa a dar erro imediatamente.");
        const QString digite = QStringLiteral("Digite pedidos para confirmar:");
        const QString tabela = QStringLiteral(R"('tabela-dropar' '{"db":"loja","table":"pedidos"}')");
        QTest::newRow("tabela sem contagem") << objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "pedidos", -1)
                                             << QStringList({apagada, erro, digite}) << tabela;
        QTest::newRow("tabela vazia") << objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "pedidos", 0)
                                      << QStringList({apagada, erro, digite}) << tabela;
        QTest::newRow("tabela com 1250 linhas")
            << objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "pedidos", 1250)
            << QStringList({apagada, QStringLiteral("Ela tem 1250 linha(s) gravada(s) agora."), erro, digite})
            << tabela;
        QTest::newRow("visao") << objetoDeCriacao(bancos::TipoDeObjeto::Visao, "ativos")
                               << QStringList({"Uma visão não guarda dado: só a consulta guardada se perde. As tabelas "
                                               "por baixo continuam intactas."})
                               << R"('objeto-dropar' '{"db":"loja","kind":"view","name":"ativos"}')";
        QTest::newRow("funcao") << objetoDeCriacao(bancos::TipoDeObjeto::Rotina, "soma", -1, "FUNCTION")
                                << QStringList({"O que chamar esta rotina pelo nome passa a dar erro."})
                                << R"('objeto-dropar' '{"db":"loja","kind":"function","name":"soma"}')";
        QTest::newRow("procedimento") << objetoDeCriacao(bancos::TipoDeObjeto::Rotina, "fecha", -1, "PROCEDURE")
                                      << QStringList({"O que chamar esta rotina pelo nome passa a dar erro."})
                                      << R"('objeto-dropar' '{"db":"loja","kind":"procedure","name":"fecha"}')";
        QTest::newRow("gatilho") << objetoDeCriacao(bancos::TipoDeObjeto::Gatilho, "log")
                                 << QStringList({"A tabela continua como está — o que se perde é a ação automática "
                                                 "que este gatilho fazia."})
                                 << R"('objeto-dropar' '{"db":"loja","kind":"trigger","name":"log"}')";
    }

    void droparObjeto()
    {
        QFETCH(bancos::ObjetoDoBanco, objeto);
        QFETCH(QStringList, textos);
        QFETCH(QString, linha);
        entrar();
        const bool tabela = objeto.tipo == bancos::TipoDeObjeto::Tabela;
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a %1 %2?").arg(bancos::nomeDoTipo(objeto), objeto.nome));
            QCOMPARE(d.textos(), textos);
            if (tabela) {
                QVERIFY(!d.confirmar());
                d.digitarConfirmacao(QStringLiteral(" PEDIDOS "));
            }
            QVERIFY(d.confirmar());
        });
        tela->confirmarDroparObjeto(0, QStringLiteral("loja"), objeto);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(0), linhaDeCriacao(0, linha));
        conferirRecarga(0);
    }

    // Names with "<" and "&": escaped in the texts, as they are in the title.
    void droparNomeComMarcacao()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a tabela <x&y>?"));
            QVERIFY(d.textosCrus().first().contains(QLatin1String("<b>&lt;x&amp;y&gt;</b>")));
            QCOMPARE(d.textos().first(),
                     QStringLiteral("A tabela <x&y> e TODOS os dados dentro dela são apagados. Não há desfazer."));
            d.cancelar();
        });
        tela->confirmarDroparObjeto(0, QStringLiteral("loja"), objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "<x&y>"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(eq.linhas().isEmpty());
    }

    // The row's base, not the chooser's: a table of "loja" is dropped in
    // "loja" even after the chooser moved to another base.
    void baseDaLinhaVale()
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        bases.append(QJsonObject{{"nome", "outra"}, {"tamanho", "0 B"}, {"tabelas", QJsonArray()}});
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        entrar();
        QComboBox* seletor = tela->paginasDoBanco()[0].seletorDeBase;
        seletor->setCurrentIndex(seletor->findData(QStringLiteral("outra")));
        QVERIFY(esperarTudo());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("pedidos"));
        tela->confirmarDroparObjeto(0, QStringLiteral("loja"),
                                    objetoDeCriacao(bancos::TipoDeObjeto::Tabela, "pedidos"));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0),
                 linhaDeCriacao(0, QStringLiteral(R"('tabela-dropar' '{"db":"loja","table":"pedidos"}')")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Tabela removida."));
    }

    // A refused creation shows the tool's error and opens the editor again
    // on what the user typed, the SQL included, with the reason; nothing is
    // read in between. Cancelled then, nothing more is sent.
    void recusaReabreOEditor()
    {
        entrar();
        const QString erro = QStringLiteral("Erro de sintaxe perto de 'FORM'.");
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("view-criar"),
                        sim::Falha::okFalso(QStringLiteral("sql"), erro));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("v"));
            d.areasDeTexto().first()->setPlainText(QStringLiteral("SELECT * FORM x"));
            QVERIFY(d.confirmar());
        });
        QString nomeDeNovo, sqlDeNovo;
        QStringList textosDeNovo, linhasAoReabrir;
        usuario.responder([&](DialogoAberto& d) {
            linhasAoReabrir = eq.linhas();
            nomeDeNovo = d.campo(QStringLiteral("Nome"))->text();
            sqlDeNovo = d.areasDeTexto().value(0) ? d.areasDeTexto().first()->toPlainText() : QString();
            textosDeNovo = d.textos();
            d.cancelar();
        });
        tela->abrirNovaVisao(0);
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        QVERIFY(esperarTudo());
        QCOMPARE(tela->linhaDeAviso()->texto(), erro);
        // The objects read right before the creation, the refused creation.
        QCOMPARE(linhasAoReabrir.size(), 2);
        QVERIFY2(linhasAoReabrir.last().contains(QLatin1String("'view-criar'")), qPrintable(linhasAoReabrir.last()));
        QCOMPARE(nomeDeNovo, QStringLiteral("v"));
        QCOMPARE(sqlDeNovo, QStringLiteral("SELECT * FORM x"));
        QVERIFY2(textosDeNovo.contains(erro), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        QCOMPARE(eq.linhas(), linhasAoReabrir);
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        const QString comprido =
            QStringLiteral("tabela_de_nome_muito_comprido_que_o_equipamento_mandou_<b>sem</b>_parar_de_crescer_x");
        prepararMotores({comprido, QStringLiteral("pedidos")});
        tela->show();
        entrar();
        UsuarioDeDialogos usuario;
        const auto fotografar = [&captura](const QString& nome) {
            return [&captura, nome](DialogoAberto& d) {
                QVERIFY(d.dialogo()->height() <= 720);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(nome)));
                d.cancelar();
            };
        };
        usuario.responder(fotografar(QStringLiteral("bancos-nova-tabela")));
        tela->abrirNovaTabela(0);
        usuario.responder(fotografar(QStringLiteral("bancos-nova-visao")));
        tela->abrirNovaVisao(0);
        usuario.responder(fotografar(QStringLiteral("bancos-novo-procedimento")));
        tela->abrirNovoProcedimento(0);
        usuario.responder(fotografar(QStringLiteral("bancos-novo-gatilho")));
        tela->abrirNovoGatilho(0);
        usuario.responder(fotografar(QStringLiteral("bancos-dropar-tabela")));
        tela->confirmarDroparObjeto(0, QStringLiteral("loja"),
                                    objetoDeCriacao(bancos::TipoDeObjeto::Tabela, comprido, 1250));
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_criacao, zuna::TesteTelaBancosCriacao)
#include "tst_tela_bancos_criacao.moc"
