// Every help page says what its screen has. In the real main window, logged
// in to the simulated appliance as it is seeded, each screen with a help
// button is opened and every tab of it shown; each help button's page is read
// as it opens. The controls a page names in capitals ("NOVA REGRA", a column,
// a badge, a row action) are on its screen, and every button in capitals of
// the part of the screen the help button belongs to is named in its page.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "principal/RegistroDeTestes.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Words a page writes in capitals that name no control: record types and
// protocols.
const QSet<QString> kTermosDaAjuda{QStringLiteral("AAAA"), QStringLiteral("CNAME"), QStringLiteral("DNSSEC")};

// Pages about part of their screen only: the engines' settings, on a screen
// that holds the bases, accounts and consoles as well.
const QSet<QString> kAjudasDeUmaParte{QStringLiteral("AJUDA — MARIADB"), QStringLiteral("AJUDA — POSTGRESQL"),
                                      QStringLiteral("AJUDA — FIREBIRD")};

QString espacosUnicos(const QString& texto)
{
    return texto.simplified();
}

// A name in capitals: no small letter, at least four letters.
bool ehNomeEmMaiusculas(const QString& texto)
{
    int letras = 0;
    for (const QChar c : texto) {
        if (c.isLower())
            return false;
        letras += c.isLetter() ? 1 : 0;
    }
    return letras >= 4;
}

// The controls a page names: its bold texts in capitals.
QStringList nomesDaAjuda(const QString& html)
{
    QStringList nomes;
    static const QRegularExpression negrito(QStringLiteral("<b(?: [^>]*)?>([^<]*)</b>"));
    static const QRegularExpression soNome(QStringLiteral("^[\\p{Lu}_ ]+$"));
    for (auto it = negrito.globalMatch(html); it.hasNext();) {
        const QString nome = espacosUnicos(it.next().captured(1));
        if (soNome.match(nome).hasMatch() && ehNomeEmMaiusculas(nome) && !kTermosDaAjuda.contains(nome)
            && !nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

QString textoDaPagina(const QString& html)
{
    QTextDocument documento;
    documento.setHtml(html);
    return espacosUnicos(documento.toPlainText());
}

// The catalogue's page of a title, as written (the viewer rewrites its markup).
QString paginaDoCatalogo(const QString& titulo)
{
    using namespace zuna::ajuda;
    const std::pair<QString (*)(), QString (*)()> topicos[] = {
        {tituloZfs, corpoZfs},
        {tituloSmart, corpoSmart},
        {tituloDns, corpoDns},
        {tituloFwFiltros, corpoFwFiltros},
        {tituloFwNat, corpoFwNat},
        {tituloFwMangle, corpoFwMangle},
        {tituloDhcp, corpoDhcp},
        {tituloArquivos, corpoArquivos},
        {tituloFtp, corpoFtp},
        {tituloWeb, corpoWeb},
        {tituloMariaDb, corpoMariaDb},
        {tituloPostgre, corpoPostgre},
        {tituloFirebird, corpoFirebird},
        {tituloVm, corpoVm},
        {tituloWatchdog, corpoWatchdog},
        {tituloPppServidor, corpoPppServidor},
        {tituloL2tpServidor, corpoL2tpServidor},
    };
    for (const auto& [tituloDoTopico, corpo] : topicos)
        if (tituloDoTopico() == titulo)
            return corpo();
    return QString();
}

bool dentroDoPainelDeServico(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const PainelDeServico*>(w))
            return true;
    return false;
}

struct PaginaAberta {
    QString titulo;
    QString texto;            // as the dialog showed it
    QString html;             // the catalogue's page of the title
    QPointer<QWidget> escopo; // the part of the screen its button belongs to
};

// What a table shows that its page must explain: its row actions in their
// own words, its badges and the marks after its numbers.
struct TabelaVista {
    QPointer<QWidget> tabela;
    QSet<QString> acoes;
    QSet<QString> selos;
    bool marcaForaDeVigor = false; // a number ending in "!"
};

// How a page names a row action: a text button by its text, an icon by the
// action's own words, without what its parenthesis adds ("Bloquear esta
// conta (não entra mais nas pastas)").
QString palavrasDaAcaoNaAjuda(const AcaoDaLinha& a)
{
    if (a.forma == AcaoDaLinha::Forma::Texto)
        return a.texto.simplified();
    QString palavras = a.palavrasNaLinha(QString()).simplified();
    if (palavras.endsWith(QLatin1Char(')')))
        if (const qsizetype abre = palavras.lastIndexOf(QStringLiteral(" (")); abre > 0)
            palavras.truncate(abre);
    return palavras;
}

struct BotaoVisto {
    QPointer<QWidget> botao;
    QString nome; // its text up to a colon (the rest is a value it shows)
};

bool esperarAjudas()
{
    for (int volta = 0; volta < 3; ++volta) {
        if (!zuna::teste::esperarSemPedidos())
            return false;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
    }
    return zuna::teste::esperarSemPedidos();
}

} // namespace

class TesteAjudaDizATela : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<QStackedWidget> janela;
    PaginasDoModoNormal paginas;

    // What one screen showed while walked.
    Tela* tela = nullptr;
    UsuarioDeDialogos* usuario = nullptr;
    QSet<QString> textos;
    QList<BotaoVisto> botoes;
    QHash<QWidget*, TabelaVista> tabelas;
    QList<PaginaAberta> ajudas;
    QSet<QWidget*> botoesDeAjudaAbertos;
    QSet<Abas*> abasPercorridas;

    void coletar()
    {
        for (QWidget* w : tela->findChildren<QWidget*>()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                textos.insert(b->text());
            else if (auto* r = qobject_cast<Rotulo*>(w))
                textos.insert(r->texto());
            else if (auto* s = qobject_cast<Selo*>(w))
                textos.insert(s->texto());
            else if (auto* l = qobject_cast<QLabel*>(w))
                textos.insert(l->text());
            else if (auto* a = qobject_cast<Abas*>(w))
                for (int k = 0; k < a->quantidade(); ++k)
                    textos.insert(a->tituloDa(k));
            if (auto* t = qobject_cast<TabelaCyber*>(w)) {
                for (int c = 0; c < t->columnCount(); ++c)
                    textos.insert(t->model()->headerData(c, Qt::Horizontal).toString());
                TabelaVista& vista = tabelas[t];
                vista.tabela = t;
                for (int l = 0; l < t->rowCount(); ++l) {
                    for (const AcaoDaLinha& a : t->acoes(l)) {
                        textos.insert(a.texto);
                        if (a.forma != AcaoDaLinha::Forma::Caixa)
                            vista.acoes.insert(palavrasDaAcaoNaAjuda(a));
                    }
                    for (int c = 0; c < t->columnCount(); ++c) {
                        for (const SeloDaCelula& s : t->selos(l, c)) {
                            textos.insert(s.texto);
                            if (ehNomeEmMaiusculas(s.texto))
                                vista.selos.insert(s.texto);
                        }
                        const QString texto = t->texto(l, c);
                        if (texto.endsWith(QLatin1Char('!')) && texto.at(0).isDigit())
                            vista.marcaForaDeVigor = true;
                    }
                }
            }
            auto* botao = qobject_cast<BotaoCyber*>(w);
            if (!botao || !botao->isVisible())
                continue;
            const QString nome = botao->text().section(QLatin1Char(':'), 0, 0).trimmed();
            if (nome.startsWith(QLatin1String("AJUDA")))
                abrirAjuda(botao);
            else if (ehNomeEmMaiusculas(nome) && !dentroDoPainelDeServico(botao))
                botoes.append({botao, nome});
        }
    }

    void abrirAjuda(BotaoCyber* botao)
    {
        if (botoesDeAjudaAbertos.contains(botao))
            return;
        botoesDeAjudaAbertos.insert(botao);
        PaginaAberta pagina;
        usuario->responder([&pagina](DialogoAberto& d) {
            pagina.titulo = d.titulo();
            pagina.texto = espacosUnicos(d.textoDaAjuda());
            d.confirmar();
        });
        botao->click();
        QCOMPARE(usuario->pendentes(), 0);
        // A service's help speaks for its whole screen; another, for the part
        // that holds its button.
        pagina.escopo = dentroDoPainelDeServico(botao) ? static_cast<QWidget*>(tela) : botao->parentWidget();
        pagina.html = paginaDoCatalogo(pagina.titulo);
        ajudas.append(pagina);
    }

    // Every tab shown in turn, the tabs inside a tab too.
    void percorrer()
    {
        coletar();
        for (Abas* abas : tela->findChildren<Abas*>()) {
            if (!abas->isVisible() || abasPercorridas.contains(abas))
                continue;
            abasPercorridas.insert(abas);
            for (int k = 0; k < abas->quantidade(); ++k) {
                abas->mostrar(abas->idDa(k));
                QVERIFY(esperarAjudas());
                teste::assentarJanela();
                percorrer();
            }
        }
    }

private slots:
    void initTestCase()
    {
        eq = std::make_unique<EquipamentoSimulado>();
        eq->acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
        janela = std::make_unique<QStackedWidget>();
        paginas = montarModoNormal(*janela);
        janela->resize(1280, 720);
        janela->show();
        UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // trust the simulator's key when asked
        QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    }

    void cleanupTestCase()
    {
        Sessao::instancia()->desconectar();
        janela.reset();
    }

    void cadaAjudaDizASuaTela_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("quantas"); // the help pages the screen opens
        QTest::newRow("discos") << "discos" << 2;
        QTest::newRow("dns") << "dns" << 1;
        QTest::newRow("firewall") << "firewall" << 3;
        QTest::newRow("dhcp") << "dhcp" << 1;
        QTest::newRow("arquivos") << "samba" << 1;
        QTest::newRow("ftp") << "ftp" << 1;
        QTest::newRow("web") << "webserver" << 1;
        QTest::newRow("bancos") << "sgdb" << 3;
        QTest::newRow("virtualização") << "virtualizacao" << 1;
        QTest::newRow("watchdog") << "watchdog" << 1;
        QTest::newRow("ppp") << "ppp" << 2;
    }
    void cadaAjudaDizASuaTela()
    {
        QFETCH(QString, menu);
        QFETCH(int, quantas);
        textos.clear();
        botoes.clear();
        tabelas.clear();
        ajudas.clear();
        botoesDeAjudaAbertos.clear();
        abasPercorridas.clear();
        emit paginas.principal->barraLateral()->escolheu(menu);
        tela = paginas.principal->telaEmCache(menu);
        QVERIFY2(tela && tela->isVisible(), qPrintable(menu));
        QVERIFY(esperarAjudas());
        teste::assentarJanela();
        UsuarioDeDialogos dialogos; // a question the walk did not expect is cancelled
        usuario = &dialogos;
        percorrer();
        usuario = nullptr;
        QCOMPARE(ajudas.size(), quantas);

        for (const PaginaAberta& pagina : std::as_const(ajudas)) {
            // The button shows its topic's page of the catalogue.
            QVERIFY2(!pagina.html.isEmpty(), qPrintable(pagina.titulo));
            QCOMPARE(pagina.texto, textoDaPagina(pagina.html));
            QStringList ausentes;
            for (const QString& nome : nomesDaAjuda(pagina.html)) {
                const bool naTela =
                    std::any_of(textos.cbegin(), textos.cend(), [&nome](const QString& t) { return t.contains(nome); });
                if (!naTela)
                    ausentes << nome;
            }
            QVERIFY2(
                ausentes.isEmpty(),
                qPrintable(QStringLiteral("%1 cita o que a tela não tem: %2").arg(pagina.titulo, ausentes.join(", "))));
            if (kAjudasDeUmaParte.contains(pagina.titulo))
                continue;
            QVERIFY(pagina.escopo);
            // The rows of the tables it speaks for: each action in its own
            // words, each badge and the mark of a rule not in force yet.
            QStringList naoExplicados;
            const QString textoMinusculo = pagina.texto.toLower();
            for (const TabelaVista& t : std::as_const(tabelas)) {
                if (!t.tabela || !pagina.escopo->isAncestorOf(t.tabela))
                    continue;
                for (const QString& acao : t.acoes)
                    if (!textoMinusculo.contains(acao.toLower()))
                        naoExplicados << QStringLiteral("a ação \"%1\"").arg(acao);
                for (const QString& selo : t.selos)
                    if (!pagina.texto.contains(selo))
                        naoExplicados << QStringLiteral("o selo %1").arg(selo);
                if (t.marcaForaDeVigor && !pagina.texto.contains(QStringLiteral("“!”")))
                    naoExplicados << QStringLiteral("a marca “!”");
            }
            naoExplicados.removeDuplicates();
            naoExplicados.sort();
            for (const QString& n : std::as_const(naoExplicados))
                qWarning().noquote() << pagina.titulo << "não explica" << n;
            QVERIFY2(naoExplicados.isEmpty(),
                     qPrintable(QStringLiteral("%1 não explica o que as linhas mostram").arg(pagina.titulo)));
            QStringList omitidos;
            for (const BotaoVisto& b : std::as_const(botoes))
                if (b.botao && pagina.escopo->isAncestorOf(b.botao) && !pagina.texto.contains(b.nome)
                    && !omitidos.contains(b.nome))
                    omitidos << b.nome;
            QVERIFY2(omitidos.isEmpty(),
                     qPrintable(QStringLiteral("%1 não diz o que fazem: %2").arg(pagina.titulo, omitidos.join(", "))));
        }
    }
};

static int executar_tst_ajuda_diz_a_tela(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TesteAjudaDizATela teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_ajuda_diz_a_tela, executar_tst_ajuda_diz_a_tela)

#include "tst_ajuda_diz_a_tela.moc"
