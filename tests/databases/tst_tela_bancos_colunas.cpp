// The columns, data and definition dialogs of the database screen against
// the simulated appliance: the column lines with their marks, the column
// form per engine, removing a key column, the first rows of a table and an
// object's code; a read-only login; pictures in the three themes.

#include "LojaDeTeste.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/BancosTabelas.h"
#include "databases/TelaBancos.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QJsonArray jsonDeColunas(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// The columns the marks are read from, in the engine's own spellings.
const char* const kColunasComMarcas = R"j([
  {"nome": "id", "tipo": "int(11)", "chave": "PRI", "nulo": "NO", "padrao": "0", "extra": "auto_increment"},
  {"nome": "apelido", "tipo": "varchar(255)", "chave": "PK", "nulo": "N", "padrao": "null", "extra": ""},
  {"nome": "obs", "tipo": "mediumtext", "chave": "", "nulo": true, "padrao": "NULL", "extra": ""},
  {"nome": "<b>x</b>", "tipo": "text", "chave": "PRIMARY KEY", "nulo": "false", "padrao": "<i>&", "extra": "on <now>"}
])j";

QStringList valoresDoSeletorDeColunas(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; c && i < c->count(); ++i)
        s << c->itemData(i).toString();
    return s;
}

} // namespace

namespace zuna {

class TesteTelaBancosColunas : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    static QString linhaDeColunas(int motor, const QString& resto) { return teste::linhaDaLoja(motor, resto); }

    static bool esperarTudo() { return teste::esperarRespostasDaLoja(); }

    // Base "loja" on every engine, its table "clientes" with `colunas` and
    // `registros`.
    void prepararMotores(const QJsonArray& colunas, const QJsonArray& registros = {})
    {
        const QJsonObject tabela{{QStringLiteral("nome"), QStringLiteral("clientes")},
                                 {QStringLiteral("linhas"), registros.size()},
                                 {QStringLiteral("colunas"), colunas},
                                 {QStringLiteral("registros"), registros}};
        teste::ligarMotoresComLoja(eq, QJsonObject{{QStringLiteral("tabelas"), QJsonArray{tabela}}});
    }

    // The screen on engine `motor` with "loja" chosen, then a clean log.
    void entrar(int motor = 0)
    {
        QVERIFY(teste::entrarNaLoja(*tela, motor));
        eq.limparComandos();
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
        prepararMotores(jsonDeColunas(kColunasComMarcas));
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

    // One line per column with its marks: the engine's spellings of key and
    // NOT NULL, a default "NULL" left out but "null" shown, appliance text
    // shown as it came.
    void colunasComMarcas()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Colunas de clientes"));
            // As written (the marks after two spaces), then as shown.
            QCOMPARE(
                d.textosCrus().mid(1, 4),
                QStringList({
                    QStringLiteral("id — int(11)  (chave, obrigatória, padrão 0, auto_increment)"),
                    QStringLiteral("apelido — varchar(255)  (chave, obrigatória, padrão null)"),
                    QStringLiteral("obs — mediumtext"),
                    QStringLiteral(
                        "&lt;b&gt;x&lt;/b&gt; — text  (chave, obrigatória, padrão &lt;i&gt;&amp;, on &lt;now&gt;)"),
                }));
            const QStringList textos = d.textos();
            QCOMPARE(textos.value(0), QStringLiteral("4 coluna(s):"));
            QCOMPARE(textos.value(4), QStringLiteral("<b>x</b> — text (chave, obrigatória, padrão <i>&, on <now>)"));
            QVERIFY(!textos.contains(QStringLiteral("Sua sessão é somente leitura.")));
            QComboBox* coluna = d.seletor(QStringLiteral("Coluna"));
            QCOMPARE(valoresDoSeletorDeColunas(coluna), QStringList({"id", "apelido", "obs", "<b>x</b>"}));
            QCOMPARE(coluna->currentText(), QStringLiteral("id — int(11)"));
            QCOMPARE(valoresDoSeletorDeColunas(d.seletor(QStringLiteral("O que fazer"))),
                     QStringList({"nova", "editar", "dropar"}));
            QCOMPARE(d.seletor(QStringLiteral("O que fazer"))->currentData().toString(), QStringLiteral("nova"));
            d.cancelar();
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(
            eq.linhas(),
            QStringList(linhaDeColunas(0, QStringLiteral(R"('colunas-listar' '{"db":"loja","table":"clientes"}')"))));
    }

    void tabelaSemColunas()
    {
        prepararMotores(QJsonArray());
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos(), QStringList(QStringLiteral("Esta tabela não tem coluna nenhuma.")));
            QVERIFY(!d.seletor(QStringLiteral("Coluna")));
            QCOMPARE(valoresDoSeletorDeColunas(d.seletor(QStringLiteral("O que fazer"))), QStringList({"nova"}));
            d.cancelar();
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    // The form of a new column holds the fields its engine supports, and
    // what it sends carries only that engine's keys.
    void colunaNovaPorMotor_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<bool>("numera");
        QTest::addColumn<bool>("obrigatoria");
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<QString>("linha");
        QTest::newRow("mariadb")
            << 0 << true << true << false << false
            << R"j('coluna-adicionar' '{"auto_increment":false,"col_name":"preco","col_type":"INT","db":"loja","primary_key":false,"table":"clientes"}')j";
        QTest::newRow("postgre")
            << 1 << true << false << true << true
            << R"j('coluna-adicionar' '{"col_name":"preco","col_type":"INTEGER","db":"loja","default_val":"5","not_null":true,"primary_key":false,"table":"clientes"}')j";
        QTest::newRow("firebird")
            << 2 << false << false << true << true
            << R"j('coluna-adicionar' '{"col_name":"preco","col_type":"INTEGER","db":"loja","default_val":"5","not_null":true,"table":"clientes"}')j";
    }

    void colunaNovaPorMotor()
    {
        QFETCH(int, motor);
        QFETCH(bool, chave);
        QFETCH(bool, numera);
        QFETCH(bool, obrigatoria);
        QFETCH(bool, padrao);
        QFETCH(QString, linha);
        entrar(motor);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("nova"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova coluna em clientes"));
            QCOMPARE(d.campo(QStringLiteral("Nome"))->text(), QString());
            QCOMPARE(d.seletor(QStringLiteral("Tipo"))->currentIndex(), 0);
            QCOMPARE(d.caixa(QStringLiteral("É a chave da tabela")) != nullptr, chave);
            QCOMPARE(d.caixa(QStringLiteral("Numera sozinha (auto_increment)")) != nullptr, numera);
            QCOMPARE(d.caixa(QStringLiteral("Obrigatória (não aceita vazio)")) != nullptr, obrigatoria);
            QCOMPARE(d.campo(QStringLiteral("Valor padrão")) != nullptr, padrao);
            if (chave)
                QVERIFY(!d.caixa(QStringLiteral("É a chave da tabela"))->isChecked());
            d.preencher(QStringLiteral("Nome"), QStringLiteral(" preco "));
            if (obrigatoria) {
                QVERIFY(!d.caixa(QStringLiteral("Obrigatória (não aceita vazio)"))->isChecked());
                d.marcar(QStringLiteral("Obrigatória (não aceita vazio)"), true);
            }
            if (padrao)
                d.preencher(QStringLiteral("Valor padrão"), QStringLiteral(" 5 "));
            QVERIFY(d.confirmar());
        });
        tela->abrirColunas(motor, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        // (The columns read right before the change come just before it.)
        const QStringList linhas = eq.linhas();
        QCOMPARE(linhas.value(1), linhaDeColunas(motor, QStringLiteral(R"('colunas-listar' '{"db":"loja","table":"clientes"}')")));
        QCOMPARE(linhas.value(2), linhaDeColunas(motor, linha));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Coluna acrescentada."));
        // The page and the structure of the base are read again.
        QVERIFY(linhas.mid(3).contains(linhaDeColunas(motor, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))));
        QVERIFY(linhas.mid(3).contains(linhaDeColunas(motor, QStringLiteral("'bancos-listar'"))));
    }

    // Changing a column: the chooser starts on the catalogue type the column
    // has (any letter case) or on the column's own type, kept as "(o atual)";
    // MariaDB sends no NOT NULL or default, so the server keeps them, and the
    // key the form does not show goes back as read.
    void alterarColuna_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("textoDoTipo");
        QTest::addColumn<QString>("linha");
        QTest::newRow("tipo do catalogo")
            << "apelido"
            << "VARCHAR(255) — texto curto"
            << R"j('coluna-editar' '{"auto_increment":false,"col_type":"VARCHAR(255)","db":"loja","new_name":"apelido_novo","orig_name":"apelido","primary_key":true,"table":"clientes"}')j";
        QTest::newRow("tipo fora do catalogo")
            << "obs"
            << "mediumtext  (o atual)"
            << R"j('coluna-editar' '{"auto_increment":false,"col_type":"mediumtext","db":"loja","new_name":"obs_novo","orig_name":"obs","primary_key":false,"table":"clientes"}')j";
        QTest::newRow("auto_increment marcado")
            << "id"
            << "int(11)  (o atual)"
            << R"j('coluna-editar' '{"auto_increment":true,"col_type":"int(11)","db":"loja","new_name":"id_novo","orig_name":"id","primary_key":true,"table":"clientes"}')j";
    }

    void alterarColuna()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, textoDoTipo);
        QFETCH(QString, linha);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), coluna);
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("editar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Alterar a coluna %1").arg(coluna));
            QCOMPARE(d.campo(QStringLiteral("Nome"))->text(), coluna);
            QCOMPARE(d.seletor(QStringLiteral("Tipo"))->currentText(), textoDoTipo);
            QVERIFY(!d.caixa(QStringLiteral("É a chave da tabela")));
            QCOMPARE(d.seletor(QStringLiteral("Tipo"))->count(),
                     bancos::tiposDeColuna(bancos::MariaDB).size()
                         + (textoDoTipo.endsWith(QLatin1String("(o atual)")) ? 1 : 0));
            d.preencher(QStringLiteral("Nome"), coluna + QStringLiteral("_novo"));
            QVERIFY(d.confirmar());
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().value(2), linhaDeColunas(0, linha));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Coluna alterada."));

        // What the form did not carry stayed as it was on the server.
        QList<bancos::ColunaDaTabela> lidas;
        bancos::pedirColunas(this, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"),
                             [&lidas](bool, const QList<bancos::ColunaDaTabela>& l, const QString&) { lidas = l; });
        QVERIFY(esperarTudo());
        bool achou = false;
        for (const bancos::ColunaDaTabela& c : lidas)
            if (c.nome == coluna + QStringLiteral("_novo")) {
                achou = true;
                QCOMPARE(bancos::ehChave(c), coluna != QLatin1String("obs"));
                QCOMPARE(bancos::aceitaNulo(c), coluna == QLatin1String("obs"));
            }
        QVERIFY(achou);
    }

    // A rename on PostgreSQL sends the whole column: the key, NOT NULL and
    // the default it has go back as read.
    void renomearMantemOQueAColunaTem()
    {
        entrar(1);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), QStringLiteral("id"));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("editar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QVERIFY(!d.caixa(QStringLiteral("É a chave da tabela")));
            QVERIFY(d.caixa(QStringLiteral("Obrigatória (não aceita vazio)"))->isChecked());
            QCOMPARE(d.campo(QStringLiteral("Valor padrão"))->text(), QStringLiteral("0"));
            d.preencher(QStringLiteral("Nome"), QStringLiteral("codigo"));
            QVERIFY(d.confirmar());
        });
        tela->abrirColunas(1, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(
            eq.linhas().value(2),
            linhaDeColunas(
                1,
                QStringLiteral(
                    R"j('coluna-editar' '{"col_type":"int(11)","db":"loja","default_val":"0","new_name":"codigo","not_null":true,"orig_name":"id","primary_key":true,"table":"clientes"}')j")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Coluna alterada."));
    }

    // "Valor padrão" is written into the table's definition: one line.
    void valorPadraoSemControle()
    {
        entrar(1);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), QStringLiteral("id"));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("editar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Valor padrão"), QStringLiteral("0\n); DROP TABLE x; --"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Valor padrão: sem quebra de linha nem caractere de controle."));
            d.cancelar();
        });
        tela->abrirColunas(1, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("'coluna-editar'")), qPrintable(l));
    }

    void autoIncrementoSemChave()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("numero"));
            d.marcar(QStringLiteral("Numera sozinha (auto_increment)"), true);
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Uma coluna que numera sozinha tem de ser a chave da tabela."));
            d.preencher(QStringLiteral("Nome"), QString());
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), bancos::validarNomeDeObjeto(QString()));
            d.cancelar();
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().size(), 1);
    }

    // Removing a key column warns about the key and needs the name typed
    // (any letter case); a column that is not a key gets no such warning.
    void removerColuna_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("chave") << "id" << true;
        QTest::newRow("comum") << "obs" << false;
    }

    void removerColuna()
    {
        QFETCH(QString, coluna);
        QFETCH(bool, aviso);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), coluna);
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("dropar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a coluna %1?").arg(coluna));
            QCOMPARE(d.textos().value(0),
                     QStringLiteral("A coluna %1 sai da tabela clientes e tudo o que estiver gravado nela se perde.")
                         .arg(coluna));
            QCOMPARE(d.textos().join(QLatin1Char('\n')).contains(QStringLiteral("Esta é a CHAVE da tabela")), aviso);
            d.digitarConfirmacao(QStringLiteral("outra"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral(" ") + coluna.toUpper() + QStringLiteral(" "));
            QVERIFY(d.confirmar());
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(
            eq.linhas().value(1),
            linhaDeColunas(
                0,
                QStringLiteral(R"('coluna-dropar' '{"col_name":"%1","db":"loja","table":"clientes"}')").arg(coluna)));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Coluna removida."));
        QVERIFY(eq.linhas().mid(2).contains(linhaDeColunas(0, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))));
    }

    // A refused change shows the tool's error and opens the column form
    // again on what the user typed, with the reason; nothing is read in
    // between. Fixed and confirmed, it is sent again and the page reloads.
    void mudancaRecusadaReabreOFormulario()
    {
        entrar();
        const QString erro = QStringLiteral("Tipo recusado pelo servidor.");
        sim::Falha recusa = sim::Falha::okFalso(QStringLiteral("sql"), erro);
        recusa.vezes = 1;
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("coluna-adicionar"), recusa);
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome"), QStringLiteral("numero"));
            d.marcar(QStringLiteral("É a chave da tabela"), true);
            QVERIFY(d.confirmar());
        });
        QString nomeDeNovo;
        bool chaveDeNovo = false;
        QStringList textosDeNovo, linhasAoReabrir;
        usuario.responder([&](DialogoAberto& d) {
            linhasAoReabrir = eq.linhas();
            nomeDeNovo = d.campo(QStringLiteral("Nome"))->text();
            chaveDeNovo = d.caixa(QStringLiteral("É a chave da tabela"))->isChecked();
            textosDeNovo = d.textos();
            d.preencher(QStringLiteral("Nome"), QStringLiteral("quantidade"));
            QVERIFY(d.confirmar());
        });
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        QVERIFY(esperarTudo());
        // The columns read, read again right before the change, the refused
        // change, and nothing else.
        QCOMPARE(linhasAoReabrir.size(), 3);
        QVERIFY2(linhasAoReabrir.last().contains(QLatin1String("'coluna-adicionar'")),
                 qPrintable(linhasAoReabrir.join(QLatin1Char('\n'))));
        QCOMPARE(nomeDeNovo, QStringLiteral("numero"));
        QVERIFY(chaveDeNovo);
        QVERIFY2(textosDeNovo.contains(erro), qPrintable(textosDeNovo.join(QLatin1Char('\n'))));
        // The second save, after the columns read right before it.
        QVERIFY(eq.linhas().value(4).contains(QLatin1String("quantidade")));
        QVERIFY(eq.linhas().mid(5).contains(linhaDeColunas(0, QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Coluna acrescentada."));
    }

    void leituraQueFalhaNaoAbreDialogo()
    {
        entrar();
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QString(),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Servidor ocupado.")));
        UsuarioDeDialogos usuario;
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Servidor ocupado."));
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        bancos::ObjetoDoBanco visao;
        visao.tipo = bancos::TipoDeObjeto::Visao;
        visao.nome = QStringLiteral("v");
        tela->abrirDefinicao(0, QStringLiteral("loja"), visao);
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
    }

    // The first rows in the kit's table: the count paragraph, every cell
    // whole as a value (a long one cut where its row differs, whole in its
    // tooltip and copy), markup shown as text, NULL as "(nulo)".
    void dadosDaTabela()
    {
        const QString longa = QStringLiteral("https://exemplo/") + QString(150, QLatin1Char('a'));
        prepararMotores(jsonDeColunas(R"j([{"nome": "id", "tipo": "int"}, {"nome": "<i>nome</i>", "tipo": "text"}])j"),
                        QJsonArray{QJsonArray{1, longa + QStringLiteral("1")},
                                   QJsonArray{2, longa + QStringLiteral("2")}, QJsonArray{3, QStringLiteral("<b>")},
                                   QJsonArray{4, QJsonValue()}});
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Dados de clientes"));
            const QString texto = d.textos().join(QLatin1Char('\n'));
            // The rows shown are the ones there are, not the limit asked for.
            QVERIFY2(texto.contains(QLatin1String("A tabela tem 4 linha(s). Mostrando as primeiras 4.")),
                     qPrintable(texto));
            QVERIFY(texto.contains(QStringLiteral("Esta janela só MOSTRA.")));
            QVERIFY(!texto.contains(QStringLiteral("além das")));
            auto* grade = d.dialogo()->findChild<TabelaCyber*>(QStringLiteral("tabelaDeDados"));
            QVERIFY(grade);
            QCOMPARE(grade->rowCount(), 4);
            QCOMPARE(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("<i>nome</i>"));
            QCOMPARE(grade->texto(0, 1), longa + QStringLiteral("1"));
            QCOMPARE(grade->texto(2, 1), QStringLiteral("<b>"));
            QCOMPARE(grade->texto(3, 1), QStringLiteral("(nulo)"));
            // Two values alike for 166 letters read apart.
            QVERIFY(grade->textoCortado(0, 1));
            QVERIFY2(grade->textoNaCelula(0, 1) != grade->textoNaCelula(1, 1), qPrintable(grade->textoNaCelula(0, 1)));
            QVERIFY(grade->dicaDoTexto(0, 1).contains(longa + QStringLiteral("1")));
            QVERIFY(d.confirmar());
        });
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(),
                 QStringList(linhaDeColunas(
                     0, QStringLiteral(R"('tabela-dados' '{"db":"loja","limit":50,"offset":0,"table":"clientes"}')"))));

        // An empty table: no count paragraph, a table that says it is empty.
        prepararMotores(jsonDeColunas(R"j([{"nome": "id", "tipo": "int"}])j"));
        usuario.responder([](DialogoAberto& d) {
            QVERIFY(!d.textos().join(QLatin1Char('\n')).contains(QLatin1String("A tabela tem")));
            auto* grade = d.dialogo()->findChild<TabelaCyber*>(QStringLiteral("tabelaDeDados"));
            QVERIFY(grade);
            QCOMPARE(grade->rowCount(), 0);
            QVERIFY(d.confirmar());
        });
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);

        // A table with more rows than the dialog asks for: the first 50.
        QJsonArray muitas;
        for (int i = 0; i < 60; ++i)
            muitas.append(QJsonArray{i});
        prepararMotores(jsonDeColunas(R"j([{"nome": "id", "tipo": "int"}])j"), muitas);
        usuario.responder([](DialogoAberto& d) {
            QVERIFY2(d.textos()
                         .join(QLatin1Char('\n'))
                         .contains(QLatin1String("A tabela tem 60 linha(s). Mostrando as primeiras 50.")),
                     qPrintable(d.textos().join(QLatin1Char('\n'))));
            QCOMPARE(d.dialogo()->findChild<TabelaCyber*>(QStringLiteral("tabelaDeDados"))->rowCount(), 50);
            QVERIFY(d.confirmar());
        });
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    // An appliance that sends 5 000 rows of 20 columns for the 50 asked:
    // the 50 show, and the dialog says how many more came.
    void dadosAlemDoPedido()
    {
        prepararMotores(jsonDeColunas(R"j([{"nome": "id", "tipo": "int"}])j"));
        QJsonArray colunas;
        for (int c = 0; c < 20; ++c)
            colunas.append(QStringLiteral("c%1").arg(c));
        QJsonArray linhas;
        for (int l = 0; l < 5000; ++l) {
            QJsonArray celulas;
            for (int c = 0; c < 20; ++c)
                celulas.append(QStringLiteral("valor %1.%2").arg(l).arg(c));
            linhas.append(celulas);
        }
        const QJsonObject resposta{{QStringLiteral("ok"), true},
                                   {QStringLiteral("dados"),
                                    QJsonObject{{QStringLiteral("columns"), colunas},
                                                {QStringLiteral("rows"), linhas},
                                                {QStringLiteral("total"), 5000}}}};
        // The appliance's own answer, whatever it was asked.
        sim::Falha propria = sim::Falha::lixo();
        propria.texto = QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("tabela-dados"), propria);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            const QString texto = d.textos().join(QLatin1Char('\n'));
            QVERIFY2(texto.contains(QStringLiteral("O equipamento mandou mais 4.950 linha(s) além das 50 pedidas")),
                     qPrintable(texto));
            auto* grade = d.dialogo()->findChild<TabelaCyber*>(QStringLiteral("tabelaDeDados"));
            QVERIFY(grade);
            QCOMPARE(grade->rowCount(), 50);
            QCOMPARE(grade->columnCount(), 20);
            QCOMPARE(grade->texto(49, 19), QStringLiteral("valor 49.19"));
            QVERIFY(d.confirmar());
        });
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    // A result wider than the window lays out, its columns named or not:
    // the first kColunasMostradas show, and the dialog says how many came
    // and how many were left out.
    void colunasDemaisDitas_data()
    {
        QTest::addColumn<bool>("comNomes");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("dito"); // empty: nothing left out, nothing said
        QTest::newRow("2 000 colunas com nome")
            << true << 2000 << "O resultado tem 2.000 colunas: só as primeiras 256 aparecem aqui; as outras "
                               "1.744 ficaram de fora.";
        QTest::newRow("2 000 colunas sem nome")
            << false << 2000 << "O resultado tem 2.000 colunas: só as primeiras 256 aparecem aqui; as outras "
                                "1.744 ficaram de fora.";
        QTest::newRow("257 com nome") << true << 257
                                      << "O resultado tem 257 colunas: só as primeiras 256 aparecem aqui; as outras 1 "
                                         "ficaram de fora.";
        QTest::newRow("256 com nome: todas") << true << 256 << "";
    }
    void colunasDemaisDitas()
    {
        QFETCH(bool, comNomes);
        QFETCH(int, largura);
        QFETCH(QString, dito);
        prepararMotores(jsonDeColunas(R"j([{"nome": "id", "tipo": "int"}])j"));
        QJsonArray colunas;
        if (comNomes)
            for (int c = 0; c < largura; ++c)
                colunas.append(QStringLiteral("c%1").arg(c));
        QJsonArray linhas;
        for (int l = 0; l < 50; ++l) {
            QJsonArray celulas;
            for (int c = 0; c < largura; ++c)
                celulas.append(QStringLiteral("%1.%2").arg(l).arg(c));
            linhas.append(celulas);
        }
        const QJsonObject resposta{{QStringLiteral("ok"), true},
                                   {QStringLiteral("dados"),
                                    QJsonObject{{QStringLiteral("columns"), colunas},
                                                {QStringLiteral("rows"), linhas},
                                                {QStringLiteral("total"), 50}}}};
        sim::Falha propria = sim::Falha::lixo();
        propria.texto = QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("tabela-dados"), propria);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            const QString texto = d.textos().join(QLatin1Char('\n'));
            if (dito.isEmpty())
                QVERIFY2(!texto.contains(QStringLiteral("ficaram de fora")), qPrintable(texto));
            else
                QVERIFY2(texto.contains(dito), qPrintable(texto));
            auto* grade = d.dialogo()->findChild<TabelaCyber*>(QStringLiteral("tabelaDeDados"));
            QVERIFY(grade);
            const int mostradas = qMin(largura, int(TelaBancos::kColunasMostradas));
            QCOMPARE(grade->rowCount(), 50);
            QCOMPARE(grade->columnCount(), mostradas);
            QCOMPARE(grade->texto(49, mostradas - 1), QStringLiteral("49.%1").arg(mostradas - 1));
            if (comNomes)
                QCOMPARE(grade->model()->headerData(mostradas - 1, Qt::Horizontal).toString(),
                         QStringLiteral("c%1").arg(mostradas - 1));
            QVERIFY(d.confirmar());
        });
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }

    void linhasDaGrade_data()
    {
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QList<QStringList>>("linhas");
        QTest::addColumn<QList<QStringList>>("textos");
        QTest::newRow("vazia") << QStringList() << QList<QStringList>() << QList<QStringList>();
        QTest::newRow("células além dos nomes, linha curta")
            << QStringList({"a", "b"}) << QList<QStringList>({{"1", "2", "3"}, {"4"}})
            << QList<QStringList>({{"1", "2"}, {"4", ""}});
        QTest::newRow("sem nomes: a linha mais larga") << QStringList() << QList<QStringList>({{"1"}, {"2", "x&y"}})
                                                       << QList<QStringList>({{"1", ""}, {"2", "x&y"}});
    }
    void linhasDaGrade()
    {
        QFETCH(QStringList, colunas);
        QFETCH(QList<QStringList>, linhas);
        QFETCH(QList<QStringList>, textos);
        bancos::Grade grade;
        grade.valido = true;
        grade.colunas = colunas;
        grade.linhas = linhas;
        QList<QStringList> feitos;
        for (const LinhaDaTabela& l : TelaBancos::linhasDaGrade(grade))
            feitos.append(l.textos);
        QCOMPARE(feitos, textos);
    }

    // The code of a long routine shows whole and copies whole.
    void definicaoInteira()
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        QJsonObject loja = bases.at(0).toObject();
        loja.insert(QStringLiteral("rotinas"),
                    QJsonArray{QJsonObject{{"nome", "longa"}, {"tipo", "PROCEDURE"}, {"corpo", "SELECT 1;"}}});
        bases.replace(0, loja);
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        entrar();
        const QString codigo = teste::saidaComum();
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("definicao"),
                        sim::Falha::hostil(codigo.toUtf8()));
        bancos::ObjetoDoBanco rotina;
        rotina.tipo = bancos::TipoDeObjeto::Rotina;
        rotina.nome = QStringLiteral("longa");
        rotina.tipoDaRotina = QStringLiteral("PROCEDURE");
        UsuarioDeDialogos usuario;
        usuario.responder([&codigo](DialogoAberto& d) {
            d.conferirSaidaInteira(codigo);
            QVERIFY(d.confirmar());
        });
        tela->abrirDefinicao(0, QStringLiteral("loja"), rotina);
        QVERIFY(esperarTudo());
        eq.limparFalhas();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    // A trigger's firing line, the code escaped, and a definition that came
    // back empty.
    void definicoes()
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        QJsonObject loja = bases.at(0).toObject();
        loja.insert(QStringLiteral("gatilhos"),
                    QJsonArray{QJsonObject{{"nome", "log_cliente"},
                                           {"tabela", "clientes"},
                                           {"momento", "AFTER"},
                                           {"evento", "INSERT"},
                                           {"corpo", "INSERT INTO log VALUES ('<novo>');"}}});
        loja.insert(QStringLiteral("rotinas"),
                    QJsonArray{QJsonObject{{"nome", "vazia"}, {"tipo", "PROCEDURE"}, {"corpo", "  "}}});
        bases.replace(0, loja);
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        entrar();

        bancos::ObjetoDoBanco gatilho;
        gatilho.tipo = bancos::TipoDeObjeto::Gatilho;
        gatilho.nome = QStringLiteral("log_cliente");
        gatilho.tabela = QStringLiteral("clientes");
        gatilho.momento = QStringLiteral("AFTER");
        gatilho.evento = QStringLiteral("INSERT");
        gatilho.corpo = QStringLiteral("INSERT INTO log VALUES ('<novo>');");
        bancos::ObjetoDoBanco rotina;
        rotina.tipo = bancos::TipoDeObjeto::Rotina;
        rotina.nome = QStringLiteral("vazia");
        rotina.tipoDaRotina = QStringLiteral("PROCEDURE");

        UsuarioDeDialogos usuario;
        usuario.responder([&gatilho](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("gatilho log_cliente"));
            const QString texto = d.textoDaAjuda();
            QVERIFY2(texto.startsWith(QStringLiteral("Dispara %1.").arg(bancos::descreverObjeto(gatilho).simplified())),
                     qPrintable(texto));
            QVERIFY(texto.contains(QLatin1String("INSERT INTO log VALUES ('<novo>');")));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&rotina](DialogoAberto& d) {
            QCOMPARE(d.titulo(), bancos::nomeDoTipo(rotina) + QStringLiteral(" vazia"));
            QCOMPARE(d.textoDaAjuda().trimmed(), QStringLiteral("O equipamento não devolveu o código deste objeto."));
            QVERIFY(d.confirmar());
        });
        tela->abrirDefinicao(0, QStringLiteral("loja"), gatilho);
        QVERIFY(esperarTudo());
        tela->abrirDefinicao(0, QStringLiteral("loja"), rotina);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(
            eq.linhas(),
            QStringList({linhaDeColunas(
                             0, QStringLiteral(R"('definicao' '{"db":"loja","name":"log_cliente","type":"trigger"}')")),
                         linhaDeColunas(
                             0, QStringLiteral(R"('definicao' '{"db":"loja","name":"vazia","type":"procedure"}')"))}));
    }

    // Read-only: the columns still list, "Continuar" only refuses; data and
    // definitions work; nothing is changed.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.textos().last(), QStringLiteral("Sua sessão é somente leitura."));
            QVERIFY(d.seletor(QStringLiteral("Coluna")));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("dropar"));
            QVERIFY(d.confirmar());
        });
        usuario.confirmar();
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        usuario.confirmar();
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        bancos::ObjetoDoBanco tabela;
        tabela.nome = QStringLiteral("clientes");
        tela->abrirDefinicao(0, QStringLiteral("loja"), tabela);
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(usuario.vistos().size(), 3);
        QCOMPARE(usuario.vistos()[1].titulo, QStringLiteral("Dados de clientes"));
        QCOMPARE(usuario.vistos()[2].titulo, QStringLiteral("tabela clientes"));
        QVERIFY(usuario.vistos()[2].textoDaAjuda.contains(QLatin1String("CREATE TABLE")));
        for (const QString& l : eq.linhas())
            QVERIFY2(l.contains(QLatin1String("'colunas-listar'")) || l.contains(QLatin1String("'tabela-dados'"))
                         || l.contains(QLatin1String("'definicao'")),
                     qPrintable(l));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        const QString comprido =
            QStringLiteral("coluna_de_nome_muito_comprido_que_o_equipamento_mandou_<b>sem</b>_parar_");
        QJsonArray colunas = jsonDeColunas(kColunasComMarcas);
        for (int i = 0; i < 14; ++i)
            colunas.append(QJsonObject{{"nome", comprido + QString::number(i)},
                                       {"tipo", "varchar(255) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci"},
                                       {"padrao", "<script>alert(1)</script>"},
                                       {"nulo", "NO"}});
        QJsonArray registros;
        for (int i = 0; i < 8; ++i)
            registros.append(QJsonArray{i, QString(200, QLatin1Char('x')), QJsonValue(), "<b>negrito?</b>"});
        QJsonArray quatro = jsonDeColunas(kColunasComMarcas);
        prepararMotores(quatro, registros);
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        QJsonObject loja = bases.at(0).toObject();
        QJsonArray tabelas = loja.value(QLatin1String("tabelas")).toArray();
        QJsonObject larga = tabelas.at(0).toObject();
        larga.insert(QStringLiteral("nome"), QStringLiteral("larga"));
        larga.insert(QStringLiteral("colunas"), colunas);
        tabelas.append(larga);
        loja.insert(QStringLiteral("tabelas"), tabelas);
        bases.replace(0, loja);
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        tela->show();
        entrar();
        UsuarioDeDialogos usuario;
        const auto fotografar = [&captura](const QString& nome) {
            return [&captura, nome](DialogoAberto& d) {
                QVERIFY(d.dialogo()->height() <= 720);
                QVERIFY(d.dialogo()->width() <= 1280);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(nome)));
                // The data dialog has only "ENTENDI".
                if (nome.endsWith(QLatin1String("dados")))
                    d.confirmar();
                else
                    d.cancelar();
            };
        };
        usuario.responder(fotografar(QStringLiteral("bancos-colunas")));
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("larga"));
        QVERIFY(esperarTudo());
        usuario.responder([](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), QStringLiteral("obs"));
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("editar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder(fotografar(QStringLiteral("bancos-coluna-formulario")));
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        usuario.responder(fotografar(QStringLiteral("bancos-dados")));
        tela->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_colunas, zuna::TesteTelaBancosColunas)
#include "tst_tela_bancos_colunas.moc"
