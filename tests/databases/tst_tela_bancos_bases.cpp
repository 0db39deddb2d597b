// The bases panel of the database screen against the simulated appliance:
// rows, badges and buttons, the base choosers, and the create, remove, copy
// and restore dialogs; a read-only login; pictures in the three themes.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QString linhaDeBases(const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorMariaDB' ") + resto;
}

// The row's actions in painted order: manutenção, cópia, restaurar, remover.
QList<zuna::AcaoDaLinha> acoesDaLinhaDeBases(zuna::TabelaCyber* t, int linha)
{
    return t->acoes(linha, zuna::PainelDeBasesBanco::ColAcoes);
}

const char* const kChavesDeBases[] = {"manutencao", "copia", "restaurar", "remover"};

// Runs the row's action `i` (in painted order) as a click would.
bool acionarNaBase(zuna::TabelaCyber* t, int linha, int i)
{
    return t->acionar(linha, QLatin1String(kChavesDeBases[i]));
}

int linhaDaBase(zuna::TabelaCyber* t, const QString& nome)
{
    return zuna::teste::linhaNaTabela(t, nome, zuna::PainelDeBasesBanco::ColBase);
}

QStringList itensDoSeletorDeBases(const QComboBox* c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s << c->itemText(i);
    return s;
}

} // namespace

namespace zuna {

class TesteTelaBancosBases : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    PainelDeBasesBanco* painel() const { return tela->paginas[0].pagina->abaExplorador->painelDeBases; }
    TabelaCyber* tabela() const { return painel()->tabelaDeBases; }

    void mudarBases(const std::function<void(QJsonArray&)>& mudanca)
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        QJsonArray bases = e.value(QLatin1String("bases")).toArray();
        mudanca(bases);
        e.insert(QStringLiteral("bases"), bases);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
    }

    // The requests, then the lists read off the GUI thread.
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
        tela->paginas[0].pagina->abas->mostrar(QStringLiteral("explorador"));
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

    void linhasSelosEBotoes()
    {
        entrar();
        TabelaCyber* t = tabela();
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(painel()->resumoDeBases->texto(), QStringLiteral("6 banco(s), 2 de uso."));
        const int loja = linhaDaBase(t, QStringLiteral("loja"));
        const int financeiro = linhaDaBase(t, QStringLiteral("financeiro"));
        const int mysql = linhaDaBase(t, QStringLiteral("mysql"));
        const int schema = linhaDaBase(t, QStringLiteral("information_schema"));
        QCOMPARE(t->texto(loja, PainelDeBasesBanco::ColTamanho), QStringLiteral("48.2 MB"));
        QCOMPARE(t->texto(loja, PainelDeBasesBanco::ColTabelas), QStringLiteral("4"));
        // A size the tool sends as a number of bytes, in the units of the other lists.
        QCOMPARE(t->texto(financeiro, PainelDeBasesBanco::ColTamanho), QStringLiteral("9.0 MB"));
        QCOMPARE(t->texto(schema, PainelDeBasesBanco::ColTabelas), QStringLiteral("—"));

        // The engine's own bases: badge, greyed texts, protected actions.
        QVERIFY(t->selos(loja, PainelDeBasesBanco::ColSelo).isEmpty());
        const QList<SeloDaCelula> selos = t->selos(mysql, PainelDeBasesBanco::ColSelo);
        QCOMPARE(selos.size(), 1);
        QCOMPARE(selos.first().texto, QStringLiteral("DO MOTOR"));
        QCOMPARE(selos.first().dica,
                 QStringLiteral("Esta base é do próprio MariaDB. Apagá-la não remove dados de ninguém: "
                                "quebra o servidor de banco."));
        for (int c : {PainelDeBasesBanco::ColBase, PainelDeBasesBanco::ColTamanho, PainelDeBasesBanco::ColTabelas}) {
            QCOMPARE(t->corDaCelula(mysql, c), Tema::instancia()->textoFraco());
            QVERIFY(t->corDaCelula(loja, c) != Tema::instancia()->textoFraco());
        }

        // Each action is named by what it does, the row's name added.
        const QList<AcaoDaLinha> deUso = acoesDaLinhaDeBases(t, loja);
        QCOMPARE(deUso.size(), 4);
        for (const AcaoDaLinha& a : deUso)
            QVERIFY(a.habilitada);
        QCOMPARE(deUso[0].dica, QStringLiteral("Conferir, analisar, compactar ou reparar as tabelas"));
        QCOMPARE(deUso[1].dica, QStringLiteral("Gerar uma cópia de segurança desta base no equipamento"));
        QCOMPARE(deUso[2].dica, QStringLiteral("Restaurar uma cópia de volta para esta base"));
        QCOMPARE(deUso[3].dica, QStringLiteral("Remover esta base"));
        QCOMPARE(teste::entradasDoMenu(t, loja),
                 (QStringList{"Conferir, analisar, compactar ou reparar as tabelas (loja)",
                              "Gerar uma cópia de segurança desta base no equipamento (loja)",
                              "Restaurar uma cópia de volta para esta base (loja)", "Remover esta base (loja)"}));

        // A disabled action says which and why.
        const QList<AcaoDaLinha> doMotor = acoesDaLinhaDeBases(t, mysql);
        QVERIFY(!doMotor[0].habilitada);
        QCOMPARE(doMotor[0].dica,
                 QStringLiteral("Manutenção: esta base é do próprio MariaDB e não passa por manutenção por aqui."));
        QVERIFY(doMotor[1].habilitada); // a system base can still be copied
        QVERIFY(!doMotor[2].habilitada);
        QCOMPARE(doMotor[2].dica,
                 QStringLiteral("Restaurar: esta base é do próprio MariaDB e não pode ser removida por aqui."));
        QVERIFY(!doMotor[3].habilitada);
        QCOMPARE(doMotor[3].dica,
                 QStringLiteral("Remover: esta base é do próprio MariaDB e não pode ser removida por aqui."));
        QVERIFY(painel()->botaoCriarBase->isEnabled());

        // The maintenance action hands the row's own base on.
        QSignalSpy manutencao(painel(), &PainelDeBasesBanco::pediuManutencao);
        QVERIFY(acionarNaBase(t, loja, 0));
        QCOMPARE(manutencao.size(), 1);
        QCOMPARE(manutencao.first().first().value<bancos::Base>().nome, QStringLiteral("loja"));
    }

    // Bases the list holds without a name are said beside the count; a list
    // of bases none readable is a failed read, never "0 banco(s)".
    void basesIlegiveisDitas()
    {
        mudarBases([](QJsonArray& b) {
            b.append(QJsonObject{{QStringLiteral("nome"), QJsonValue()}});
            b.append(QJsonObject{{QStringLiteral("nome"), 7}});
        });
        entrar();
        QCOMPARE(tabela()->rowCount(), 6);
        QCOMPARE(painel()->resumoDeBases->texto(),
                 QStringLiteral("6 banco(s), 2 de uso.  ⚠ 2 bancos não puderam ser lidos."));

        mudarBases([](QJsonArray& b) { b = QJsonArray{QJsonObject{{QStringLiteral("nome"), QJsonValue()}}}; });
        entrar();
        QCOMPARE(tabela()->rowCount(), 6); // the last read's rows, said to be so
        QVERIFY(!painel()->resumoDeBases->texto().startsWith(QStringLiteral("0 banco(s)")));
        QVERIFY(tabela()->mensagemVazia() != tabela()->mensagemMostrada());
    }

    void semBases()
    {
        mudarBases([](QJsonArray& b) { b = QJsonArray(); });
        QComboBox explorador, sql, manutencao;
        Rotulo resumo(QString(), 12, Rotulo::Texto);
        painel()->definirSeletores(&explorador, &resumo, &sql, &manutencao);
        entrar();
        QCOMPARE(tabela()->rowCount(), 0);
        QVERIFY(!tabela()->mensagemVazia().isEmpty());
        QCOMPARE(painel()->resumoDeBases->texto(), QStringLiteral("0 banco(s), 0 de uso."));
        QCOMPARE(itensDoSeletorDeBases(&explorador), QStringList{QStringLiteral("(nenhum banco — use CRIAR BANCO)")});
        QCOMPARE(resumo.texto(),
                 QStringLiteral("Não há banco de uso neste motor. Clique em CRIAR BANCO, aqui do lado "
                                "ou na lista acima."));
        QCOMPARE(itensDoSeletorDeBases(&sql), QStringList{QStringLiteral("(nenhum banco — crie um no Explorador)")});
        QCOMPARE(itensDoSeletorDeBases(&manutencao),
                 QStringList{QStringLiteral("(nenhum banco — crie um no Explorador)")});
        QVERIFY(explorador.currentData().toString().isEmpty());
    }

    void seletoresGuardamAEscolha()
    {
        QComboBox explorador, sql;
        Rotulo resumo(QStringLiteral("do explorador"), 12, Rotulo::Texto);
        painel()->definirSeletores(&explorador, &resumo, &sql, nullptr);
        entrar();
        // The explorer lists only bases of use; the others, every base.
        QCOMPARE(itensDoSeletorDeBases(&explorador), (QStringList{"loja", "financeiro"}));
        QCOMPARE(itensDoSeletorDeBases(&sql),
                 (QStringList{"loja", "financeiro", "mysql", "information_schema", "performance_schema", "sys"}));
        QCOMPARE(resumo.texto(), QStringLiteral("do explorador"));
        explorador.setCurrentIndex(1);
        sql.setCurrentIndex(2);
        QSignalSpy mudouExplorador(&explorador, &QComboBox::currentIndexChanged);
        QSignalSpy mudouSql(&sql, &QComboBox::currentIndexChanged);
        tela->recarregar();
        QVERIFY(esperarTudo());
        QCOMPARE(explorador.currentText(), QStringLiteral("financeiro"));
        QCOMPARE(sql.currentText(), QStringLiteral("mysql"));
        // A base that is gone gives way to the first item, silently.
        mudarBases([](QJsonArray& b) { b.removeAt(1); });
        tela->recarregar();
        QVERIFY(esperarTudo());
        QCOMPARE(explorador.currentText(), QStringLiteral("loja"));
        QCOMPARE(sql.currentText(), QStringLiteral("mysql"));
        QCOMPARE(mudouExplorador.size(), 0);
        QCOMPARE(mudouSql.size(), 0);
        // Only system bases: the explorer has none of use.
        mudarBases([](QJsonArray& b) { b.removeAt(0); });
        tela->recarregar();
        QVERIFY(esperarTudo());
        QCOMPARE(itensDoSeletorDeBases(&explorador), QStringList{QStringLiteral("(nenhum banco — use CRIAR BANCO)")});
        QCOMPARE(sql.count(), 4);
    }

    void criar()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova base no MariaDB"));
            d.preencher(QStringLiteral("Nome da base"), QStringLiteral(" LOJA "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe uma base chamada \"LOJA\"."));
            d.preencher(QStringLiteral("Nome da base"), QStringLiteral("minha-base"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(),
                     QStringLiteral("O nome da base só aceita letras, números e _ — sem espaço, acento, ponto "
                                    "ou traço."));
            d.preencher(QStringLiteral("Nome da base"), QStringLiteral(" vendas "));
            QVERIFY(d.confirmar());
        });
        painel()->botaoCriarBase->click();
        QVERIFY(esperarTudo());
        // The bases read right before the creation, the creation, the reload.
        QCOMPARE(eq.linhas().value(0), linhaDeBases(QStringLiteral("'bancos-listar'")));
        QCOMPARE(eq.linhas().value(1), linhaDeBases(QStringLiteral(R"('banco-criar' '{"name":"vendas"}')")));
        QCOMPARE(eq.linhas().value(2), linhaDeBases(QStringLiteral("'bancos-listar'")));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Base vendas criada."));
        QVERIFY(linhaDaBase(tabela(), QStringLiteral("vendas")) >= 0);
    }

    void remover()
    {
        mudarBases([](QJsonArray& b) {
            b.append(QJsonObject{{"nome", "a<b>x</b>"}, {"tamanho", ""}, {"tabelas", QJsonArray()}});
        });
        entrar();
        UsuarioDeDialogos usuario;
        // A system base is refused before any dialog.
        painel()->confirmarRemocaoDaBase({QStringLiteral("mysql"), QString(), 0});
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Esta base é do próprio MariaDB e não pode ser removida."));
        QVERIFY(usuario.vistos().isEmpty());

        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a base a<b>x</b>?"));
            // The name is shown as it is, never as markup.
            QCOMPARE(d.textos().value(0), QStringLiteral("Tudo que está dentro de a<b>x</b> é apagado."));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite a<b>x</b> para confirmar."));
            d.cancelar();
        });
        const int hostil = linhaDaBase(tabela(), QStringLiteral("a<b>x</b>"));
        QVERIFY(hostil >= 0);
        QVERIFY(acionarNaBase(tabela(), hostil, 3));
        QVERIFY(eq.linhas().isEmpty());

        usuario.responder([](DialogoAberto& d) {
            d.digitarConfirmacao(QStringLiteral(" LOJA "));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 3));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0), linhaDeBases(QStringLiteral(R"('banco-dropar' '{"name":"loja"}')")));
        QCOMPARE(linhaDaBase(tabela(), QStringLiteral("loja")), -1);
    }

    // Tables the list cannot name are said beside the copy's count; tables
    // none readable are a failed read, never "no table at all".
    void copiaComTabelasIlegiveis()
    {
        const auto tabelasDaLoja = [this](const std::function<void(QJsonArray&)>& mudar) {
            QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
            QJsonArray bases = e.value(QLatin1String("bases")).toArray();
            for (qsizetype i = 0; i < bases.size(); ++i) {
                QJsonObject b = bases.at(i).toObject();
                if (b.value(QLatin1String("nome")).toString() != QLatin1String("loja"))
                    continue;
                QJsonArray tabelas = b.value(QLatin1String("tabelas")).toArray();
                mudar(tabelas);
                b.insert(QStringLiteral("tabelas"), tabelas);
                bases.replace(i, b);
            }
            e.insert(QStringLiteral("bases"), bases);
            eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        };
        tabelasDaLoja([](QJsonArray& t) { t.append(QJsonObject{{QStringLiteral("nome"), QJsonValue()}}); });
        entrar();
        UsuarioDeDialogos usuario;
        QStringList textos;
        usuario.responder([&textos](DialogoAberto& d) {
            textos = d.textos();
            d.cancelar();
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 1));
        QVERIFY(esperarTudo());
        QCOMPARE(textos.value(0), QStringLiteral("A cópia leva 4 tabela(s). ⚠ 1 tabela não pôde ser lida."));

        tabelasDaLoja([](QJsonArray& t) {
            t = QJsonArray{QJsonObject{{QStringLiteral("nome"), QJsonValue()}}, QJsonObject()};
        });
        usuario.responder([&textos](DialogoAberto& d) {
            textos = d.textos();
            d.cancelar();
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 1));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY2(textos.value(0).startsWith(QStringLiteral("O arquivo é gravado")),
                 qPrintable(textos.join(QLatin1Char('|'))));
    }

    void copia()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Cópia de segurança de loja"));
            QCOMPARE(d.textos().value(0), QStringLiteral("A cópia leva 4 tabela(s)."));
            d.escolher(QStringLiteral("O que guardar"), QStringLiteral("csv"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 1));
        QVERIFY(esperarTudo());
        // No reload after a copy.
        QCOMPARE(eq.linhas(),
                 (QStringList{
                     linhaDeBases(QStringLiteral(R"('export-tabelas-listar' '{"db":"loja"}')")),
                     linhaDeBases(QStringLiteral(R"('exportar' '{"all_tables":true,"db":"loja","formato":"csv"}')"))}));
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Cópia de loja gerada. O arquivo ficou em: /var/backups/zuna/loja-1.csv.tar.gz"));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);

        // An empty base warns; a failed table read opens the dialog without the count.
        eq.limparComandos();
        usuario.responder([](DialogoAberto& d) {
            QVERIFY2(d.textos().value(0).contains(QStringLiteral("não tem tabela nenhuma")),
                     qPrintable(d.textos().join(QLatin1Char('|'))));
            d.cancelar();
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("sys")), 1));
        QVERIFY(esperarTudo());
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("export-tabelas-listar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("Falhou.")));
        usuario.responder([](DialogoAberto& d) {
            QVERIFY2(d.textos().value(0).startsWith(QStringLiteral("O arquivo é gravado")),
                     qPrintable(d.textos().join(QLatin1Char('|'))));
            d.cancelar();
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 1));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(eq.linhas().size(), 2); // the two table reads; no copy
    }

    // A copy that ends while the user is on another screen: its progress
    // holds the line while it runs, and its outcome shows when the user
    // comes back, the reload on entering notwithstanding.
    void copiaTerminadaForaApareceAoVoltar()
    {
        entrar();
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("exportar"), sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 1));
        QTRY_COMPARE(usuario.vistos().size(), 1);
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Gerando a cópia de loja…"));
        tela->sair();
        tela->entrar();
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Gerando a cópia de loja…"));
        tela->sair();
        eq.limparFalhas();   // the copy is done while the user is away
        QVERIFY(esperarTudo());
        tela->entrar();
        QVERIFY(esperarTudo());
        QVERIFY(!tela->linhaDeAviso()->isHidden());
        QVERIFY2(tela->linhaDeAviso()->texto().startsWith(QStringLiteral("Cópia de loja gerada. O arquivo ficou em: ")),
                 qPrintable(tela->linhaDeAviso()->texto()));
    }

    void restauracao_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("gz");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  " << false << "Informe o caminho do arquivo.";
        QTest::newRow("sem barra") << "var/backups/x.sql" << false << "Use o caminho completo, começando com /.";
        QTest::newRow("sobe de pasta") << "/var/backups/../../etc/shadow" << false
                                       << "Use o caminho completo, sem \"..\".";
        QTest::newRow("gz em maiusculas sem marcar")
            << "/var/X.SQL.GZ" << false << "O arquivo termina em .gz — marque \"está compactado\".";
        QTest::newRow("marcado sem gz") << "/var/x.sql" << true
                                        << "O arquivo não termina em .gz — desmarque \"está compactado\".";
        QTest::newRow("quebra de linha") << "/var/x\n.sql" << false
                                         << "Arquivo no equipamento: sem quebra de linha nem caractere de controle.";
    }

    void restauracao()
    {
        QFETCH(QString, caminho);
        QFETCH(bool, gz);
        QFETCH(QString, erro);
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Restaurar uma cópia em loja"));
            d.preencher(QStringLiteral("Arquivo no equipamento"), caminho);
            d.marcar(QStringLiteral("O arquivo está compactado (.gz)"), gz);
            // The typed name comes first.
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite loja para confirmar."));
            d.digitarConfirmacao(QStringLiteral("loja"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 2));
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(eq.linhas().isEmpty());
    }

    void restauracaoDeUmaCopia()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        painel()->montarCopia({QStringLiteral("financeiro"), QString(), 3}, {}, false);
        QVERIFY(esperarTudo());
        const QString arquivo = QStringLiteral("/var/backups/zuna/financeiro-1.sql.gz");
        QVERIFY(tela->linhaDeAviso()->texto().endsWith(arquivo));
        eq.limparComandos();
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Arquivo no equipamento"), QStringLiteral("  ") + arquivo);
            d.marcar(QStringLiteral("O arquivo está compactado (.gz)"), true);
            d.digitarConfirmacao(QStringLiteral("LOJA"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(acionarNaBase(tabela(), linhaDaBase(tabela(), QStringLiteral("loja")), 2));
        QVERIFY(esperarTudo());
        QCOMPARE(eq.linhas().value(0),
                 linhaDeBases(QStringLiteral(R"('importar' '{"caminho":"%1","db":"loja","gz":true}')").arg(arquivo)));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Cópia restaurada."));
        // Reloaded: loja now holds the copy's three tables.
        QCOMPARE(tabela()->texto(linhaDaBase(tabela(), QStringLiteral("loja")), PainelDeBasesBanco::ColTabelas),
                 QStringLiteral("3"));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        // Every change unavailable, each saying which and why.
        QVERIFY(!painel()->botaoCriarBase->isEnabled());
        QCOMPARE(painel()->botaoCriarBase->toolTip(), QStringLiteral("Criar banco: sua sessão é somente leitura."));
        const int loja = linhaDaBase(tabela(), QStringLiteral("loja"));
        const QList<AcaoDaLinha> acoes = acoesDaLinhaDeBases(tabela(), loja);
        const QStringList nomes{"Manutenção", "Cópia de segurança", "Restaurar", "Remover"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!acoes[i].habilitada);
            QCOMPARE(acoes[i].dica, nomes[i] + QStringLiteral(": sua sessão é somente leitura."));
            QVERIFY(!acionarNaBase(tabela(), loja, i));
        }
        QCOMPARE(acoesDaLinhaDeBases(tabela(), linhaDaBase(tabela(), QStringLiteral("mysql")))[3].dica,
                 QStringLiteral("Remover: sua sessão é somente leitura."));
        UsuarioDeDialogos usuario;
        const bancos::Base base{QStringLiteral("loja"), QString(), 4};
        painel()->abrirBase();
        painel()->confirmarRemocaoDaBase(base);
        painel()->abrirCopia(base);
        painel()->abrirRestauracao(base);
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudarBases([](QJsonArray& b) {
            b.append(
                QJsonObject{{"nome", "base_com_um_nome_muito_comprido_que_vem_do_equipamento_<b>x</b>_e_nao_acaba"},
                            {"tamanho", 123456789012.0},
                            {"tabelas", QJsonArray()}});
        });
        tela->show();
        entrar();
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("bancos-bases"))));
        UsuarioDeDialogos usuario;
        const auto fotografar = [&captura](const QString& nome) {
            return [&captura, nome](DialogoAberto& d) {
                d.dialogo()->adjustSize();
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(nome)));
                d.cancelar();
            };
        };
        usuario.responder(fotografar(QStringLiteral("bancos-bases-criar")));
        painel()->abrirBase();
        usuario.responder(fotografar(QStringLiteral("bancos-bases-remover")));
        painel()->confirmarRemocaoDaBase({QStringLiteral("loja"), QString(), 4});
        usuario.responder(fotografar(QStringLiteral("bancos-bases-copia")));
        painel()->montarCopia({QStringLiteral("sys"), QString(), 0}, {}, true);
        usuario.responder(fotografar(QStringLiteral("bancos-bases-restaurar")));
        painel()->abrirRestauracao({QStringLiteral("loja"), QString(), 4});
        QCOMPARE(usuario.pendentes(), 0);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_bancos_bases, zuna::TesteTelaBancosBases)
#include "tst_tela_bancos_bases.moc"
