// The SQL console of the database screen against the simulated appliance:
// the result grid of a query, a change with its count and the explorer read
// again, what asks before running, the refusals, errors, a big result, the
// editor following the theme, and pictures in the three themes.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaConsoleSqlBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString linhaDoConsole(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorMariaDB' ") + resto;
}

QString sqlNaLinha(const QString& base, const QString& sql)
{
    return linhaDoConsole(
        QStringLiteral("'sql-executar' '%1'")
            .arg(QString::fromUtf8(
                QJsonDocument(QJsonObject{{"db", base}, {"sql", sql}}).toJson(QJsonDocument::Compact))));
}

QStringList cabecalhosDoConsole(zuna::TabelaCyber* t)
{
    QStringList s;
    for (int c = 0; c < t->columnCount(); ++c)
        s << t->model()->headerData(c, Qt::Horizontal).toString();
    return s;
}

QList<QStringList> celulasDoConsole(zuna::TabelaCyber* t)
{
    QList<QStringList> linhas;
    for (int l = 0; l < t->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < t->columnCount(); ++c)
            linha << t->texto(l, c);
        linhas << linha;
    }
    return linhas;
}

const QString kCorteDoConsole =
    QStringLiteral("  ⚠️ O equipamento CORTOU o resultado — há mais linhas do que ele devolve de uma vez.");

} // namespace

namespace zuna {

class TesteTelaBancosConsole : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    AbaConsoleSqlBanco* console() const { return tela->paginas[0].abaSql; }
    TabelaCyber* grade() const { return console()->tabelaDoSql; }
    QString resumo() const { return console()->resumoDoSql->texto(); }
    QString aviso() const { return tela->linhaDeAviso()->texto(); }

    void mudarEstado(const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        mudanca(e);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
    }

    // The next "sql-executar" answers `dados` (the command still runs).
    void responderSql(const char* dados)
    {
        mudarEstado([dados](QJsonObject& e) {
            e.insert(QStringLiteral("respostas"),
                     QJsonObject{{QStringLiteral("sql-executar"), QJsonDocument::fromJson(dados).object()}});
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

    void entrar()
    {
        tela->entrar();
        QVERIFY(esperarTudo());
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("sql"));
        eq.limparComandos();
    }

    void rodar(const QString& sql, const QString& base = QStringLiteral("loja"))
    {
        QComboBox* c = console()->seletorDeBaseDoSql;
        c->setCurrentIndex(c->findData(base));
        console()->editorDeSql->setPlainText(sql);
        console()->botaoExecutar->click();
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

    void comecoVazio()
    {
        entrar();
        // Every base of the engine, system ones too.
        QCOMPARE(console()->seletorDeBaseDoSql->count(), 6);
        QCOMPARE(console()->editorDeSql->toPlainText(), QString());
        QCOMPARE(console()->editorDeSql->placeholderText(), QStringLiteral("SELECT * FROM clientes LIMIT 10"));
        QCOMPARE(resumo(), QStringLiteral("O resultado aparece aqui."));
        QCOMPARE(cabecalhosDoConsole(grade()), QStringList{"RESULTADO"});
        // Said before any command runs, not "Lendo…".
        QCOMPARE(grade()->mensagemMostrada(),
                 QStringLiteral("Nenhuma consulta rodada ainda.\n\nEscreva o comando acima e clique em EXECUTAR."));
    }

    // A read runs at once, trimmed, on the base chosen.
    void consulta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        rodar(QStringLiteral("\n\n  select id, nome, email from clientes where cidade = 'Curitiba'  \n"));
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas(),
                 QStringList{linhaDoConsole(
                     QStringLiteral(R"('sql-executar' '{"db":"loja","sql":"select id, nome, email from clientes where )"
                                    R"(cidade = '\''Curitiba'\''"}')"))});
        QCOMPARE(cabecalhosDoConsole(grade()), (QStringList{"id", "nome", "email"}));
        QCOMPARE(celulasDoConsole(grade()),
                 (QList<QStringList>{{"1", "Ana Souza", "ana@exemplo.com.br"}, {"3", "Carla Dias", "(nulo)"}}));
        QCOMPARE(resumo(), QStringLiteral("2 linha(s)."));
        QVERIFY(aviso().isEmpty());
    }

    // Rows shorter or longer than the column names, the tool's cut, and a
    // query without columns.
    void formasDaGrade_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QStringList>("cabecalhos");
        QTest::addColumn<QList<QStringList>>("celulas");
        QTest::addColumn<QString>("resumo");
        QTest::newRow("curtas, longas e cortadas")
            << QByteArray(R"({"type":"query","columns":["a","b"],"rows":[[1],[1,2,3],[null,"x"],[]],
                             "total":90,"limited":true})")
            << QStringList{"a", "b"} << QList<QStringList>{{"1", ""}, {"1", "2"}, {"(nulo)", "x"}, {"", ""}}
            << QStringLiteral("4 linha(s).") + kCorteDoConsole;
        QTest::newRow("sem colunas") << QByteArray(R"({"type":"query","columns":[],"rows":[]})")
                                     << QStringList{"RESULTADO"} << QList<QStringList>{} << "0 linha(s).";
        QTest::newRow("linhas sem colunas") << QByteArray(R"({"type":"query","rows":[[1,2]]})")
                                            << QStringList{"RESULTADO"} << QList<QStringList>{{""}} << "1 linha(s).";
    }
    void formasDaGrade()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QStringList, cabecalhos);
        QFETCH(QList<QStringList>, celulas);
        QFETCH(QString, resumo);
        entrar();
        rodar(QStringLiteral("SELECT * FROM clientes"));
        QCOMPARE(grade()->rowCount(), 5);
        const QByteArray copia = dados;
        responderSql(copia.constData());
        rodar(QStringLiteral("SELECT * FROM clientes"));
        QCOMPARE(cabecalhosDoConsole(grade()), cabecalhos);
        QCOMPARE(celulasDoConsole(grade()), celulas);
        QCOMPARE(this->resumo(), resumo);
    }

    // Ctrl+C on a result's cell copies the value whole, whatever the grid
    // shows of it, and clean.
    void copiaACelulaInteira()
    {
        entrar();
        const QString longo = QStringLiteral("texto longo ").repeated(428) + QStringLiteral("fim\u202E");
        QVERIFY(longo.size() > 5000);
        const QByteArray dados = QJsonDocument(QJsonObject{{QStringLiteral("type"), QStringLiteral("query")},
                                                           {QStringLiteral("columns"), QJsonArray{"id", "nota"}},
                                                           {QStringLiteral("rows"), QJsonArray{QJsonArray{1, longo}}}})
                                     .toJson(QJsonDocument::Compact);
        responderSql(dados.constData());
        rodar(QStringLiteral("SELECT * FROM clientes"));
        QVERIFY2(grade()->rowCount() == 1, qPrintable(resumo() + QLatin1Char('|') + aviso()));
        grade()->setFocus();
        grade()->setCurrentIndex(grade()->model()->index(0, 1));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grade(), Qt::Key_C, Qt::ControlModifier);
        // Whole, with the direction control written out.
        QVERIFY(QGuiApplication::clipboard()->text()
                == QStringLiteral("texto longo ").repeated(428) + QStringLiteral("fim⟨U+202E⟩"));
    }

    // Column titles come from the query: each header, and the explorer's
    // data dialog, shows them bounded and clean, the whole title in the
    // header's tooltip.
    void titulosDoResultado()
    {
        entrar();
        const QString longo = QStringLiteral("inicio_") + QString(100000, QLatin1Char('c')) + QStringLiteral("_fim");
        const QString virado = QStringLiteral("total\u202E\nde linhas");
        const QJsonObject resposta{{QStringLiteral("type"), QStringLiteral("query")},
                                   {QStringLiteral("columns"), QJsonArray{longo, virado}},
                                   {QStringLiteral("rows"), QJsonArray{QJsonArray{1, 2}}}};
        const QByteArray dados = QJsonDocument(resposta).toJson(QJsonDocument::Compact);
        responderSql(dados.constData());
        rodar(QStringLiteral("SELECT * FROM clientes"));
        const QStringList titulos = cabecalhosDoConsole(grade());
        QCOMPARE(titulos.size(), 2);
        QVERIFY2(titulos.at(0).size() <= kLetrasDoTitulo, qPrintable(QString::number(titulos.at(0).size())));
        QVERIFY(titulos.at(0).startsWith(QLatin1String("inicio_")));
        QVERIFY(titulos.at(0).endsWith(QLatin1String("_fim")));
        QCOMPARE(titulos.at(1), QStringLiteral("total de linhas"));
        const QString dica = grade()->model()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString();
        QVERIFY2(dica.size() > kLetrasDoTitulo, qPrintable(dica.left(80)));
        QVERIFY(!grade()->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QChar(0x202E)));
    }

    // A change asks first; confirmed, it shows its count and message,
    // empties the grid and reads the explorer again.
    void alteracao()
    {
        entrar();
        rodar(QStringLiteral("SELECT * FROM clientes"));
        QCOMPARE(grade()->rowCount(), 5);
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("explorador"));
        tela->carregarEstrutura(0);
        QVERIFY(esperarTudo());
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("sql"));
        eq.limparComandos();

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Rodar este comando em loja?"));
            QCOMPARE(d.textos(),
                     (QStringList{"O comando roda direto no banco, como está escrito. Não há desfazer.",
                                  "Um UPDATE ou DELETE sem WHERE pega a tabela inteira — é o acidente mais comum "
                                  "aqui."}));
            QVERIFY(d.confirmar());
        });
        rodar(QStringLiteral("DROP TABLE estoque"));
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas(),
                 (QStringList{sqlNaLinha(QStringLiteral("loja"), QStringLiteral("DROP TABLE estoque")),
                              linhaDoConsole(QStringLiteral(R"('objetos-listar' '{"db":"loja"}')"))}));
        QCOMPARE(resumo(), QStringLiteral("0 linha(s) afetada(s).  Tabela estoque removida."));
        QCOMPARE(grade()->rowCount(), 0);
        QCOMPARE(cabecalhosDoConsole(grade()), (QStringList{"id", "nome", "email", "cidade", "ativo"}));
        QCOMPARE(tela->objetosDaBase(0).size(), 8);

        usuario.responder([](DialogoAberto& d) { QVERIFY(d.confirmar()); });
        rodar(QStringLiteral("UPDATE clientes SET ativo = 0 WHERE cidade = 'Curitiba'"));
        QCOMPARE(resumo(), QStringLiteral("2 linha(s) afetada(s).  2 linha(s) alterada(s)."));
    }

    // What asks first, and that cancelling leaves everything as it was.
    void cancelar_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("update") << "UPDATE t SET a = 1";
        QTest::newRow("desc") << "DESC clientes";
        QTest::newRow("segundo comando") << "SELECT 1; DROP TABLE clientes";
        QTest::newRow("into") << "SELECT * INTO copia FROM clientes";
        QTest::newRow("explain analyze") << "EXPLAIN ANALYZE DELETE FROM clientes";
        QTest::newRow("comentário") << "-- nota\nSELECT 1";
    }
    void cancelar()
    {
        QFETCH(QString, sql);
        entrar();
        rodar(QStringLiteral("SELECT id FROM produtos"));
        const QList<QStringList> antes = celulasDoConsole(grade());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        rodar(sql);
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(!usuario.vistos().first().aceito);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(resumo(), QStringLiteral("3 linha(s)."));
        QCOMPARE(celulasDoConsole(grade()), antes);
        QVERIFY(aviso().isEmpty());
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<bool>("semBases");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("somente leitura") << "leitor" << false << "SELECT 1"
                                         << "Sua sessão é somente leitura.";
        QTest::newRow("sem base") << "admin" << true << "SELECT 1"
                                  << "Escolha uma base primeiro.";
        QTest::newRow("texto vazio") << "admin" << false << " \n "
                                     << "Escreva o comando SQL.";
        const QString grande = QStringLiteral("O comando passa de 32 KB depois de preparado para o envio, que é o "
                                              "limite do equipamento (aspas, acentos e quebras de linha ocupam mais "
                                              "de um byte).");
        QTest::newRow("grande demais") << "admin" << false << QString(33000, QLatin1Char('x')) << grande;
        // Far below 32 000 characters, but each apostrophe is quoted twice on the line.
        QTest::newRow("apóstrofos demais")
            << "admin" << false << QStringLiteral("SELECT '%1'").arg(QString(2600, QLatin1Char('\''))) << grande;
    }
    void recusas()
    {
        QFETCH(QString, conta);
        QFETCH(bool, semBases);
        QFETCH(QString, sql);
        QFETCH(QString, aviso);
        QVERIFY(teste::entrarNaSessao(eq, conta));
        if (semBases)
            mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("bases"), QJsonArray()); });
        entrar();
        UsuarioDeDialogos usuario;
        rodar(sql);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(this->aviso(), aviso);
        QCOMPARE(resumo(), QStringLiteral("O resultado aparece aqui."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // Before the first bases read the chooser is empty: nothing is sent.
    void antesDasBases()
    {
        console()->editorDeSql->setPlainText(QStringLiteral("SELECT 1"));
        console()->rodarSqlDaAba();
        QVERIFY(esperarTudo());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(aviso(), QStringLiteral("Escolha uma base primeiro."));
    }

    // The console opens on a base of use, wherever the engine lists its own
    // bases; with only the engine's own, on the first of them.
    void abreNumaBaseDeUso_data()
    {
        QTest::addColumn<QStringList>("ordem");
        QTest::addColumn<QString>("escolhida");
        QTest::newRow("as do motor primeiro")
            << QStringList{"mysql", "information_schema", "financeiro", "loja"} << "financeiro";
        QTest::newRow("só as do motor") << QStringList{"mysql", "information_schema"} << "mysql";
    }
    void abreNumaBaseDeUso()
    {
        QFETCH(QStringList, ordem);
        QFETCH(QString, escolhida);
        mudarEstado([&ordem](QJsonObject& e) {
            QJsonArray todas = e.value(QLatin1String("bases")).toArray(), escolhidas;
            for (const QString& nome : ordem)
                for (const QJsonValue& b : todas)
                    if (b.toObject().value(QLatin1String("nome")).toString() == nome)
                        escolhidas.append(b);
            e.insert(QStringLiteral("bases"), escolhidas);
        });
        entrar();
        QCOMPARE(console()->seletorDeBaseDoSql->count(), ordem.size());
        QCOMPARE(console()->baseEscolhida(), escolhida);
    }

    // The engine's error once, on the notice line; the result line and the
    // grid say the command failed, and a grid that showed rows keeps them.
    void erroDoMotor_data()
    {
        QTest::addColumn<bool>("comResultadoAntes");
        QTest::newRow("primeiro comando") << false;
        QTest::newRow("depois de uma consulta") << true;
    }
    void erroDoMotor()
    {
        QFETCH(bool, comResultadoAntes);
        entrar();
        if (comResultadoAntes)
            rodar(QStringLiteral("SELECT id FROM produtos"));
        rodar(QStringLiteral("SELECT * FROM sumida"));
        const QString erro = QStringLiteral("ERROR 1146 (42S02) at line 1: Table 'loja.sumida' doesn't exist");
        QCOMPARE(aviso(), erro);
        QCOMPARE(console()->resumoDoSql->corAtual(), Tema::instancia()->perigo());
        QVERIFY2(!resumo().contains(QLatin1String("ERROR 1146")), qPrintable(resumo()));
        if (comResultadoAntes) {
            QCOMPARE(resumo(), QStringLiteral("O comando falhou; a grade ainda mostra o resultado do anterior."));
            QCOMPARE(grade()->rowCount(), 3);
        } else {
            QCOMPARE(resumo(), QStringLiteral("O comando falhou."));
            QCOMPARE(grade()->rowCount(), 0);
            QCOMPARE(grade()->mensagemMostrada(), QStringLiteral("O comando falhou: nenhum resultado."));
        }
        // A good command afterwards says its own result, not the failure.
        rodar(QStringLiteral("SELECT id FROM produtos WHERE id < 0"));
        QCOMPARE(resumo(), QStringLiteral("0 linha(s)."));
        QCOMPARE(grade()->mensagemMostrada(), QStringLiteral("A consulta não trouxe nenhuma linha."));
    }

    // A result of many screenfuls (2 000 rows of 10 columns) is read off the
    // GUI thread and fills the grid whole, the last cell included. (The
    // window's stalls over a result of 20 000 rows are the bench's: "Bancos:
    // console SQL com 20000 linhas".)
    void resultadoGrande()
    {
        const int linhas = 2000;
        const int colunas = 10;
        mudarEstado([](QJsonObject& e) {
            e.insert(QStringLiteral("limite_de_linhas_sql"), 20000);
            QJsonArray bases = e.value(QLatin1String("bases")).toArray();
            QJsonObject loja = bases.at(0).toObject();
            QJsonArray tabelas = loja.value(QLatin1String("tabelas")).toArray();
            QJsonArray nomes;
            for (int c = 0; c < colunas; ++c)
                nomes.append(QJsonObject{{"nome", QStringLiteral("coluna_%1").arg(c)}, {"tipo", "varchar(40)"}});
            QJsonArray registros;
            for (int l = 0; l < linhas; ++l) {
                QJsonArray r;
                for (int c = 0; c < colunas; ++c)
                    r.append(c == 0 ? QJsonValue(l) : QJsonValue(QStringLiteral("valor %1.%2").arg(l).arg(c)));
                registros.append(r);
            }
            tabelas.append(QJsonObject{{"nome", "grande"}, {"colunas", nomes}, {"registros", registros}});
            loja.insert(QStringLiteral("tabelas"), tabelas);
            bases.replace(0, loja);
            e.insert(QStringLiteral("bases"), bases);
        });
        tela->show();
        entrar();
        console()->seletorDeBaseDoSql->setCurrentIndex(console()->seletorDeBaseDoSql->findData(QStringLiteral("loja")));
        console()->editorDeSql->setPlainText(QStringLiteral("SELECT * FROM grande"));

        console()->botaoExecutar->click();
        // The grid is filled from the answer: once it is handled, every row is there.
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(grade()->rowCount(), linhas);
        QCOMPARE(grade()->columnCount(), colunas);
        QCOMPARE(grade()->texto(linhas - 1, 9), QStringLiteral("valor 1999.9"));
        QCOMPARE(resumo(), QStringLiteral("2000 linha(s)."));
    }

    // The editor's colours follow the theme.
    void editorSegueOTema()
    {
        Tema* tema = Tema::instancia();
        const Tema::Variante antes = tema->varianteAtual();
        for (Tema::Variante v : {Tema::Claro, Tema::Neon}) {
            tema->definirVariante(v);
            QVERIFY2(console()->editorDeSql->styleSheet().contains(QStringLiteral("background: ")
                                                                   + Tema::qss(tema->fundo())),
                     qPrintable(console()->editorDeSql->styleSheet()));
            QVERIFY(
                console()->editorDeSql->styleSheet().contains(QStringLiteral("color: ") + Tema::qss(tema->texto())));
        }
        tema->definirVariante(antes);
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
        QTest::qWait(30);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-console-vazio"))));
        responderSql(R"({"type":"query",
            "columns":["id","nome_de_coluna_muito_comprido_<b>com_html</b>_que_vem_do_equipamento","c"],
            "rows":[[1,"<i>texto</i> com marcação que deve aparecer como está, e é comprido o bastante para passar da coluna",null],
                    [2,"linha\ncom quebra",true],[3,"curta"]],
            "total":5000,"limited":true})");
        rodar(QStringLiteral("SELECT * FROM clientes\nWHERE nome <> 'x'\nLIMIT 3"));
        QTest::qWait(30);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-console-consulta"))));
        mudarEstado([](QJsonObject& e) { e.remove(QStringLiteral("respostas")); });
        rodar(QStringLiteral("SELECT <b>x</b> FROM ") + QString(300, QLatin1Char('z')));
        QTest::qWait(30);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-console-erro"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            d.dialogo()->adjustSize();
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("bancos-console-confirmar"))));
            d.cancelar();
        });
        rodar(QStringLiteral("DELETE FROM clientes"));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_console, zuna::TesteTelaBancosConsole)
#include "tst_tela_bancos_console.moc"
