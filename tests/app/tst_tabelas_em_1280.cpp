// Every screen and tab of the factory (nested tabs too), in the real main
// window on a 1280×720 screen with the sidebar open, against the simulated
// appliance seeded with the long texts tables meet: the walk stops on each
// screen and tab once its reads are answered and measures every table in
// view. Each check is one function, and each prints its failures (screen,
// tab, table, column) before failing:
//   - every badge of every row in view lies whole inside its cell;
//   - every row action in view lies whole inside the table's view, and so
//     does every action column, the table scrolled to its left;
//   - the window, and every window the walk opens, stays inside 1280×720;
//   - the column that names the rows and the column that stretches keep a
//     readable width;
//   - every table shows a few rows;
//   - a text cut in its cell reads whole in its tooltip.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "app/TemaInicial.h"
#include "core/Sessao.h"
#include "principal/RegistroDeTestes.h"
#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

constexpr QSize kTela1280(1280, 720);
// A name reads when it shows whole, or at least this many characters of it.
constexpr int kLetrasLegiveis = 16;
// A table shows at least this many rows.
constexpr int kLinhasAMostrar = 3;
// A cell's text padding and the space between its badges, as the kit's
// delegate lays them out.
constexpr int kRecuoDoTexto1280 = 6;
constexpr int kEspacoEntreSelos1280 = 3;

// A firewall NAT rule whose 54-character name carries the ACESSO badge: it
// diverts the port the test's session came in through.
const QString kRegraLonga1280 = QStringLiteral("Desviar o SSH de quem vem da filial para o honeypot 01");

enum Ponto1280 { Selos, Acoes, Janelas, Nomes, Alturas, Dicas };

QString tituloDaColuna1280(const TabelaCyber* t, int coluna)
{
    return t->model()->headerData(coluna, Qt::Horizontal).toString();
}

// The part of a column inside the table's view, in pixels.
int larguraEmVista1280(const TabelaCyber* t, int coluna)
{
    const QHeaderView* h = t->horizontalHeader();
    const int esquerda = qMax(0, h->sectionViewportPosition(coluna));
    const int direita = qMin(t->viewport()->width(), h->sectionViewportPosition(coluna) + h->sectionSize(coluna));
    return qMax(0, direita - esquerda);
}

// The column the rows' names are in (the row's name as the table gives it).
int colunaDoNome1280(const TabelaCyber* t, const QList<int>& linhas)
{
    for (const int l : linhas) {
        const QString nome = t->nomeDaLinha(l);
        for (int c = 0; !nome.isEmpty() && c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c) && t->texto(l, c).simplified() == nome)
                return c;
    }
    return -1;
}

} // namespace

class TesteTabelasEm1280 : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<QStackedWidget> janela;
    PaginasDoModoNormal paginas;
    QMap<int, QStringList> falhas; // per Ponto1280, in the walk's order
    QMap<int, QSet<QString>> vistas;
    QSize tamanhoAoAbrir; // the window's size as the normal start-up builds it
    int paradas = 0;
    int tabelasMedidas = 0;

    void anotar(Ponto1280 ponto, const QString& texto)
    {
        if (vistas[ponto].contains(texto))
            return;
        vistas[ponto].insert(texto);
        falhas[ponto].append(texto);
    }

    void medirTabela(TabelaCyber* t, const QString& onde);
    void medir(const QString& onde);
    void percorrerAbas(QWidget* raiz, const QString& onde, QSet<const Abas*>& vistasAbas);
    void inspecionarNoIpScan(Tela* tela, const QString& onde);
    void fotografar(const QString& onde);
    void relatar(Ponto1280 ponto, const char* oQue);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void janelaAbreNaTela();
    void selosInteiros();
    void acoesNaVista();
    void janelasNaTela();
    void nomesLegiveis();
    void tabelasMostramLinhas();
    void cortadosTemDica();
};

void TesteTabelasEm1280::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    // A long rule name with the ACESSO badge on the NAT tab: the rule diverts
    // the port this session came in through.
    QJsonObject nat = eq->estado(QStringLiteral("/opt/zuna/bin/firewall_nat"));
    QJsonArray regras = nat.value(QStringLiteral("regras")).toArray();
    QJsonObject longa = regras.last().toObject();
    longa.insert(QStringLiteral("id"), 99);
    longa.insert(QStringLiteral("name"), kRegraLonga1280);
    longa.insert(QStringLiteral("action"), QStringLiteral("dst-nat"));
    longa.insert(QStringLiteral("dst_port"), QString::number(eq->porta()));
    longa.insert(QStringLiteral("to_address"), QStringLiteral("10.0.0.99"));
    longa.insert(QStringLiteral("to_port"), QStringLiteral("22"));
    regras.append(longa);
    nat.insert(QStringLiteral("regras"), regras);
    eq->definirEstado(QStringLiteral("/opt/zuna/bin/firewall_nat"), nat);

    janela = std::make_unique<QStackedWidget>();
    paginas = montarModoNormal(*janela);
    tamanhoAoAbrir = janela->size();
    janela->show();
    teste::UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key when asked
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    // The walk measures the main window at 1280×720 whatever size it opened
    // at (janelaAbreNaTela checks that).
    janela->resize(kTela1280);
    paginas.principal->barraLateral()->definirRecolhida(false);
    QVERIFY(teste::esperarSemPedidos());

    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
            QVERIFY2(teste::esperarSemPedidos(30000), qPrintable(item.id));
            teste::assentarJanela();
            medir(item.id);
            QSet<const Abas*> vistasAbas;
            percorrerAbas(tela, item.id, vistasAbas);
            if (item.id == QLatin1String("ipscan"))
                inspecionarNoIpScan(tela, item.id);
        }
    }
    qInfo().noquote() << QStringLiteral("%1 paradas, %2 tabelas medidas").arg(paradas).arg(tabelasMedidas);
    QVERIFY(paradas > 35);
    QVERIFY(tabelasMedidas > 35);
}

void TesteTabelasEm1280::cleanupTestCase()
{
    if (paginas.principal)
        paginas.principal->limparSessao();
    Sessao::instancia()->desconectar();
    janela.reset();
}

void TesteTabelasEm1280::percorrerAbas(QWidget* raiz, const QString& onde, QSet<const Abas*>& vistasAbas)
{
    const auto todas = raiz->findChildren<Abas*>();
    for (const QPointer<Abas> abas : todas) {
        if (!abas || vistasAbas.contains(abas.data()) || !abas->isVisible())
            continue;
        vistasAbas.insert(abas.data());
        for (int k = 0; abas && k < abas->quantidade(); ++k) {
            const QString aba = abas->idDa(k);
            abas->mostrar(aba);
            teste::esperarSemPedidos(30000);
            teste::assentarJanela();
            const QString aqui = QStringLiteral("%1/%2").arg(onde, aba);
            medir(aqui);
            if (abas)
                percorrerAbas(abas->paginaAtual() ? abas->paginaAtual() : raiz, aqui, vistasAbas);
        }
    }
}

// IP scan's port table shows only once a host is inspected: a sweep, then
// the first host's details.
void TesteTabelasEm1280::inspecionarNoIpScan(Tela* tela, const QString& onde)
{
    CampoCyber* rede = nullptr;
    for (CampoCyber* c : tela->findChildren<CampoCyber*>())
        if (c->accessibleName() == QLatin1String("Rede a varrer"))
            rede = c;
    BotaoCyber* varrer = nullptr;
    for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
        if (b->text() == QLatin1String("VARRER"))
            varrer = b;
    QVERIFY(rede && varrer);
    teste::UsuarioDeDialogos dialogos;
    for (int i = 0; i < 4; ++i)
        dialogos.confirmar(); // a network outside the appliance's, a long run
    rede->setText(QStringLiteral("192.168.1.0/24"));
    varrer->click();
    QVERIFY(teste::esperarSemPedidos(60000));
    TabelaCyber* equipamentos = nullptr;
    for (TabelaCyber* t : tela->findChildren<TabelaCyber*>())
        if (t->model()->headerData(0, Qt::Horizontal).toString() == QStringLiteral("ENDEREÇO"))
            equipamentos = t;
    QVERIFY(equipamentos);
    QTRY_VERIFY(equipamentos->rowCount() > 0);
    QVERIFY(equipamentos->acionar(0, QStringLiteral("detalhes")));
    QVERIFY(teste::esperarSemPedidos(60000));
    teste::assentarJanela();
    medir(onde + QStringLiteral("/detalhes"));
}

void TesteTabelasEm1280::medir(const QString& onde)
{
    ++paradas;
    // The window and every window the walk opened.
    const auto topos = QApplication::topLevelWidgets();
    for (const QWidget* w : topos) {
        if (!w->isVisible())
            continue;
        // The window's own area: its frame is the window system's.
        const QSize tamanho = w->size();
        if (tamanho.width() > kTela1280.width() || tamanho.height() > kTela1280.height())
            anotar(Janelas,
                   QStringLiteral("%1: %2 \"%3\" mede %4×%5")
                       .arg(onde, QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
                       .arg(tamanho.width())
                       .arg(tamanho.height()));
    }
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (minimo.width() > kTela1280.width() || minimo.height() > kTela1280.height())
        anotar(Janelas,
               QStringLiteral("%1: a janela pede ao menos %2×%3").arg(onde).arg(minimo.width()).arg(minimo.height()));

    const auto tabelas = paginas.principal->findChildren<TabelaCyber*>();
    for (TabelaCyber* t : tabelas)
        if (t->isVisible() && !t->visibleRegion().isEmpty())
            medirTabela(t, onde);
    fotografar(onde);
}

// With ZUNA_CAPTURAS set, the stops whose tables were laid out for this
// window are written as pictures of the whole window in the three themes
// ("1280-<tela>-<aba>-<tema>.png").
void TesteTabelasEm1280::fotografar(const QString& onde)
{
    static const QStringList paradas{
        QStringLiteral("usuarios"),        QStringLiteral("failover"),
        QStringLiteral("firewall/nat"),    QStringLiteral("firewall/filtros"),
        QStringLiteral("webserver/sites"), QStringLiteral("sgdb/mariadb/explorador"),
        QStringLiteral("recursos/discos"), QStringLiteral("discos/zfs/be"),
        QStringLiteral("discos/discos"),   QStringLiteral("ppp/pppoe/pppoe-server/psrv-profiles"),
        QStringLiteral("ipscan/detalhes")};
    if (teste::Captura::pasta().isEmpty() || !paradas.contains(onde))
        return;
    for (const int variante : {int(Tema::Neon), int(Tema::Escuro), int(Tema::Claro)}) {
        const teste::Captura captura(variante);
        teste::assentarJanela();
        QString nome = onde;
        nome.replace(QLatin1Char('/'), QLatin1Char('-'));
        QVERIFY(janela->grab().save(captura.arquivo(QStringLiteral("1280-") + nome)));
    }
}

void TesteTabelasEm1280::medirTabela(TabelaCyber* t, const QString& onde)
{
    ++tabelasMedidas;
    t->horizontalScrollBar()->setValue(0);
    teste::assentarJanela();
    const QString tabela = QStringLiteral("%1 %2").arg(onde, teste::nomeDaTabela(t));
    const QRect vista = t->viewport()->rect();
    const QHeaderView* cabecalho = t->horizontalHeader();
    const QList<int> linhas = teste::linhasEmVista(t);
    const QFontMetrics medida(t->font());

    // Rows shown: the table's view holds a few.
    const int alturaDaLinha = t->verticalHeader()->defaultSectionSize();
    if (vista.height() < kLinhasAMostrar * alturaDaLinha)
        anotar(Alturas,
               QStringLiteral("%1: mostra %2 px (%3 linha(s) de %4 px)")
                   .arg(tabela)
                   .arg(vista.height())
                   .arg(double(vista.height()) / alturaDaLinha, 0, 'f', 1)
                   .arg(alturaDaLinha));

    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        const QString coluna = QStringLiteral("%1 coluna %2").arg(tabela, tituloDaColuna1280(t, c));
        bool deAcoes = false;
        int acoesFora = 0;
        int selosCortados = 0;
        QString exemplo;
        for (const int l : linhas) {
            const QList<AcaoDaLinha> acoes = t->acoes(l, c);
            if (!acoes.isEmpty()) {
                deAcoes = true;
                for (const AcaoDaLinha& a : acoes) {
                    const QRect r = t->retanguloDaAcao(l, a.chave);
                    if (r.isEmpty() || !vista.contains(r)) {
                        ++acoesFora;
                        if (exemplo.isEmpty())
                            exemplo = QStringLiteral("\"%1\" na linha \"%2\"").arg(a.texto, t->nomeDaLinha(l));
                    }
                }
                continue; // a cell with actions shows no badges
            }
            const QList<SeloDaCelula> selos = t->selos(l, c);
            // A text cut in its cell reads whole in its tooltip (a summary
            // such as "a.com (+2)": its first word there, with the rest).
            const QString texto = t->texto(l, c);
            if (!texto.isEmpty() && selos.isEmpty()
                && medida.horizontalAdvance(texto) + 2 * kRecuoDoTexto1280 > cabecalho->sectionSize(c)
                && !t->model()
                        ->data(t->model()->index(l, c), Qt::ToolTipRole)
                        .toString()
                        .contains(texto.section(QLatin1Char(' '), 0, 0)))
                anotar(Dicas, QStringLiteral("%1: \"%2\" cortado, e a dica não o traz").arg(coluna, texto));
            const QList<QRect> lugares = t->retangulosDosSelos(l, c);
            const QRect celula = t->visualRect(t->model()->index(l, c)).intersected(vista);
            for (int i = 0; i < lugares.size(); ++i) {
                if (celula.contains(lugares.at(i)))
                    continue;
                ++selosCortados;
                if (exemplo.isEmpty())
                    exemplo = QStringLiteral("\"%1\" na linha \"%2\"")
                                  .arg(i < selos.size() ? selos.at(i).texto : QString(), t->nomeDaLinha(l));
            }
        }
        if (acoesFora > 0)
            anotar(Acoes,
                   QStringLiteral("%1: %2 ação(ões) fora da vista, como %3").arg(coluna).arg(acoesFora).arg(exemplo));
        if (deAcoes && cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c) > vista.width())
            anotar(Acoes,
                   QStringLiteral("%1: a coluna vai até %2 px, a vista tem %3")
                       .arg(coluna)
                       .arg(cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c))
                       .arg(vista.width()));
        if (selosCortados > 0)
            anotar(Selos,
                   QStringLiteral("%1: %2 selo(s) cortado(s), como %3").arg(coluna).arg(selosCortados).arg(exemplo));
    }

    // Readable widths: the column that names the rows and the one that
    // stretches show each text in view whole, or its first letters.
    QList<int> legiveis;
    if (const int nome = colunaDoNome1280(t, linhas); nome >= 0)
        legiveis << nome;
    for (int c = 0; c < t->columnCount(); ++c)
        if (!t->isColumnHidden(c) && cabecalho->sectionResizeMode(c) == QHeaderView::Stretch && !legiveis.contains(c))
            legiveis << c;
    for (const int c : std::as_const(legiveis)) {
        const int emVista = larguraEmVista1280(t, c);
        for (const int l : linhas) {
            if (!t->acoes(l, c).isEmpty())
                continue;
            const QString texto = t->texto(l, c);
            if (texto.isEmpty())
                continue;
            int precisa = 2 * kRecuoDoTexto1280
                + qMin(medida.horizontalAdvance(texto), medida.horizontalAdvance(texto.left(kLetrasLegiveis)));
            const QList<SeloDaCelula> selos = t->selos(l, c);
            for (const SeloDaCelula& s : selos)
                precisa += Selo::tamanhoPara(s.texto).width() + kEspacoEntreSelos1280;
            if (emVista < precisa) {
                anotar(Nomes,
                       QStringLiteral("%1 coluna %2: %3 px em vista, \"%4\" pede %5")
                           .arg(tabela, tituloDaColuna1280(t, c))
                           .arg(emVista)
                           .arg(texto)
                           .arg(precisa));
                break;
            }
        }
    }
}

void TesteTabelasEm1280::relatar(Ponto1280 ponto, const char* oQue)
{
    const QStringList lista = falhas.value(ponto);
    qInfo().noquote() << QStringLiteral("%1: %2").arg(QString::fromUtf8(oQue)).arg(lista.size());
    for (const QString& f : lista)
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(lista.isEmpty(), oQue);
}

void TesteTabelasEm1280::janelaAbreNaTela()
{
    // The offscreen platform was given a 1280×720 screen (see main below);
    // under a display the screen is what it is.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(tela.contains(QRect(tela.topLeft(), tamanhoAoAbrir)),
             qPrintable(QStringLiteral("a janela abre com %1×%2 numa tela de %3×%4")
                            .arg(tamanhoAoAbrir.width())
                            .arg(tamanhoAoAbrir.height())
                            .arg(tela.width())
                            .arg(tela.height())));
}

void TesteTabelasEm1280::selosInteiros()
{
    relatar(Selos, "selos cortados");
}

void TesteTabelasEm1280::acoesNaVista()
{
    relatar(Acoes, "ações fora da vista");
}

void TesteTabelasEm1280::janelasNaTela()
{
    relatar(Janelas, "janelas maiores que 1280×720");
}

void TesteTabelasEm1280::nomesLegiveis()
{
    relatar(Nomes, "nomes espremidos");
}

void TesteTabelasEm1280::tabelasMostramLinhas()
{
    relatar(Alturas, "tabelas que mostram menos de três linhas");
}

void TesteTabelasEm1280::cortadosTemDica()
{
    relatar(Dicas, "textos cortados sem o texto inteiro na dica");
}

static int executar_tst_tabelas_em_1280(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    isolada.usarTelaDe(kTela1280);
    QApplication app(argc, argv);
    prepararTema(app, QStringLiteral("neon")); // the style sheet the program runs with
    TesteTabelasEm1280 teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_tabelas_em_1280, executar_tst_tabelas_em_1280)

#include "tst_tabelas_em_1280.moc"
