#pragma once
// What the tests of the real main window share: logging in as a user would
// (the connect screen's fields filled in and its button's work done),
// looking at its tables and buttons, and walking a screen's tabs.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace zuna::teste {

// A walk of the menu split in two tests that CTest runs side by side, each
// over every other entry: the half this process walks (0 or 1).
inline int& metadeDoPasseio()
{
    static int metade = 0;
    return metade;
}

// Every entry of the menu, in its order, a section without items counting
// as one entry of its own.
inline QList<ItemDoMenu> entradasDoMenu()
{
    QList<ItemDoMenu> todas;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        if (secao.itens.isEmpty())
            todas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        todas.append(secao.itens);
    }
    return todas;
}

// The menu entries of this process's half: every other one.
inline QList<ItemDoMenu> entradasDaMetadeDoMenu()
{
    QList<ItemDoMenu> metade;
    int posicao = 0;
    for (const ItemDoMenu& item : entradasDoMenu())
        if (posicao++ % 2 == metadeDoPasseio())
            metade.append(item);
    return metade;
}

// The data rows ("id") of the menu entries of this process's half; with
// `soTelas`, not the entries that only ask a question (restart, power-off).
inline void linhasDaMetadeDoMenu(bool soTelas)
{
    QTest::addColumn<QString>("id");
    for (const ItemDoMenu& item : entradasDaMetadeDoMenu())
        if (!soTelas || item.acao == 0)
            QTest::newRow(qPrintable(item.id)) << item.id;
}

// Runs the walk `Teste` over the half `metade` of the menu, with settings and
// known hosts in a folder of their own.
template <typename Teste>
int executarMetadeDoPasseio(int metade, int argc, char* argv[])
{
    metadeDoPasseio() = metade;
    ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    Teste teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}

inline void preencherConexao(const PaginasDoModoNormal& paginas, const EquipamentoSimulado& eq,
                             const QString& usuario = QStringLiteral("admin"))
{
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq.endereco());
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(usuario);
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(eq.senhaDe(usuario));
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq.porta()));
}

// True once the connect screen said it connected, within `ms`. The caller
// answers the dialog that asks to trust the appliance's key.
inline bool entrarPelaConexao(const PaginasDoModoNormal& paginas, const EquipamentoSimulado& eq,
                              const QString& usuario = QStringLiteral("admin"), int ms = 30000)
{
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    preencherConexao(paginas, eq, usuario);
    paginas.conexao->tentarConectar();
    return conectou.wait(ms);
}

// For a walk's failure when the screen it holds went away under it: the
// session ended (a loss, say, on a machine too busy for the link's limits),
// and the connect screen says why.
inline QString telaQueSumiu(const PaginasDoModoNormal& paginas, const QString& id)
{
    return QStringLiteral("a tela %1 foi fechada durante o passeio; a tela de conexão diz: \"%2\"")
        .arg(id, paginas.conexao ? paginas.conexao->textoDoAviso() : QString());
}

// Refuses every read verb of every tool but the login, with `erro`: the
// screens' reads all fail.
inline void recusarCadaLeitura(EquipamentoSimulado& eq, const QString& erro)
{
    const QStringList caminhos = eq.equipamento().caminhos();
    for (const QString& caminho : caminhos) {
        const sim::Ferramenta* f = eq.ferramenta(caminho);
        if (!f)
            continue;
        const QStringList verbos = f->verbos();
        for (const QString& verbo : verbos)
            if (const sim::Ferramenta::Verbo* v = f->verbo(verbo); v && !v->altera && verbo != QLatin1String("login"))
                eq.definirFalha(caminho, verbo, sim::Falha::okFalso(QStringLiteral("recusado"), erro));
    }
}

// Settles what the last step posted: layouts, column widths, repaints.
inline void assentarJanela()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A table's name in a failure: its columns' titles.
inline QString nomeDaTabela(const TabelaCyber* t)
{
    QStringList titulos;
    for (int c = 0; c < t->columnCount() && titulos.size() < 4; ++c)
        titulos << t->model()->headerData(c, Qt::Horizontal).toString();
    return QStringLiteral("[%1]").arg(titulos.join(QLatin1Char('|')));
}

// The rows wholly in view, top to bottom (the last one may show only its
// top half). A note row (a remark that spans every column) has no cells to
// measure.
inline QList<int> linhasEmVista(const TabelaCyber* t)
{
    QList<int> linhas;
    const int primeira = t->rowAt(0);
    if (primeira < 0)
        return linhas;
    int ultima = t->rowAt(t->viewport()->height() - 1);
    if (ultima < 0)
        ultima = t->rowCount() - 1;
    for (int l = primeira; l <= ultima; ++l)
        if (!t->isRowHidden(l) && t->columnSpan(l, 0) <= 1
            && t->rowViewportPosition(l) + t->rowHeight(l) <= t->viewport()->height())
            linhas << l;
    return linhas;
}

// A button's name as a user meets it: its accessible name, else its text,
// else its tooltip, else its class.
inline QString nomeDoBotao(const QAbstractButton* b)
{
    QString nome = b->accessibleName();
    if (nome.isEmpty())
        nome = b->text();
    if (nome.isEmpty())
        nome = b->toolTip();
    if (nome.isEmpty())
        nome = QString::fromLatin1(b->metaObject()->className());
    return nome.simplified();
}

// Whether `w` is painted inside a table (its row actions are reached through
// the table, not as buttons of the screen).
inline bool dentroDeTabela(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The kit's buttons of the screen a user can press now.
inline QList<QPointer<QAbstractButton>> botoesAoAlcance(Tela* tela)
{
    QList<QPointer<QAbstractButton>> botoes;
    const auto todos = tela->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : todos) {
        if (!qobject_cast<BotaoCyber*>(b) && !qobject_cast<BotaoDeAcao*>(b))
            continue;
        if (b->isVisible() && b->isEnabled() && !dentroDeTabela(b))
            botoes << b;
    }
    return botoes;
}

// One way a user opens what the screen offers: a kit button of the screen
// (outside tables), or Enter on the first row of a table (the row's main
// action, as a user runs it from the keyboard). `seguir` does it now and
// gives false, doing nothing, when it cannot be done now: the button or
// table is gone, hidden or unavailable, the table is empty, or the session
// ended. It may be followed again (the same button, the same row).
struct CaminhoNaTela {
    QString nome;
    bool botao = false;
    std::function<bool()> seguir;
    const QObject* alvo = nullptr; // the button or the table
};

// How many of a table's first rows caminhosNaTela looks at for actions.
constexpr int kLinhasComAcoes = 20;

// The ways the screen offers as its current tab shows it, in order: its
// buttons first (each once across calls: a button followed goes into
// `seguidos`, which the caller keeps for the whole walk of the screen), then
// each table's first row; with `acoesDasLinhas`, also each other action
// (not a switch) of the table's first rows, chosen from the menu of the
// first row that offers it.
inline QList<CaminhoNaTela> caminhosNaTela(Tela* tela, QList<QAbstractButton*>& seguidos, bool acoesDasLinhas = false)
{
    QList<CaminhoNaTela> caminhos;
    if (!tela)
        return caminhos;
    const auto botoes = tela->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : botoes) {
        if ((!qobject_cast<BotaoCyber*>(b) && !qobject_cast<BotaoDeAcao*>(b)) || dentroDeTabela(b)
            || seguidos.contains(b))
            continue;
        caminhos.append({nomeDoBotao(b), true,
                         [b = QPointer<QAbstractButton>(b), &seguidos] {
                             if (!b || !b->isVisible() || !b->isEnabled() || !Sessao::instancia()->conectado())
                                 return false;
                             if (!seguidos.contains(b.data()))
                                 seguidos << b.data();
                             b->click();
                             return true;
                         },
                         b});
    }
    const auto tabelas = tela->findChildren<TabelaCyber*>();
    for (TabelaCyber* t : tabelas)
        caminhos.append({QStringLiteral("Enter na primeira linha de %1").arg(nomeDaTabela(t)), false,
                         [t = QPointer<TabelaCyber>(t)] {
                             if (!t || !t->isVisible() || t->model()->rowCount() == 0
                                 || !Sessao::instancia()->conectado())
                                 return false;
                             t->setFocus(Qt::TabFocusReason);
                             t->setCurrentIndex(t->model()->index(0, 0));
                             QTest::keyClick(t, Qt::Key_Return);
                             return true;
                         },
                         t});
    for (TabelaCyber* t : tabelas) {
        if (!acoesDasLinhas || !t->isVisible() || t->model()->rowCount() == 0)
            continue;
        // Each action of the first rows, on the first row that offers it.
        QStringList chaves;
        for (int linha = 0; linha < qMin(t->model()->rowCount(), kLinhasComAcoes); ++linha) {
            const QList<AcaoDaLinha> acoes = t->acoes(linha);
            for (const AcaoDaLinha& acao : acoes) {
                if (acao.principal || acao.forma == AcaoDaLinha::Forma::Caixa || !acao.habilitada
                    || chaves.contains(acao.chave))
                    continue;
                chaves << acao.chave;
                caminhos.append({QStringLiteral("%1 numa linha de %2").arg(acao.texto, nomeDaTabela(t)), false,
                                 [t = QPointer<TabelaCyber>(t), chave = acao.chave] {
                                     if (!t || !t->isVisible() || !Sessao::instancia()->conectado())
                                         return false;
                                     for (int l = 0; l < qMin(t->model()->rowCount(), kLinhasComAcoes); ++l) {
                                         const std::optional<AcaoDaLinha> a = t->acao(l, chave);
                                         if (a && a->habilitada && !a->principal)
                                             return acionarPeloMenu(t, l, chave);
                                     }
                                     return false;
                                 },
                                 t});
            }
        }
    }
    return caminhos;
}

// The screens a walk of every question opens, by id: each entry of the menu
// that opens a screen, then restart and power-off, whose question is asked
// as their screen opens (their menu entries ask it over the screen shown).
inline QStringList telasComPerguntas()
{
    QStringList ids;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas)
            if (item.acao == 0)
                ids << item.id;
    }
    ids << QStringLiteral("reiniciar") << QStringLiteral("desligar");
    return ids;
}

// How `percorrerAbas` goes through a screen's tabs.
struct ComoPercorrerAbas {
    // Leaves out the tab each strip shows when the walk reaches it (the
    // caller's step on the screen, or on the enclosing tab, covered it; the
    // strips inside its page are walked all the same) and, once a strip is
    // walked, shows that tab again.
    bool soAsOutras = false;
    // Runs just before a tab is shown.
    std::function<void(const QString& onde)> antesDeMostrar;
    // Shows the tab `indice` of `abas` as the walk's user does (assistive
    // technology through the tab's action, say); by default `Abas::mostrar`.
    std::function<void(Abas* abas, int indice)> mostrar;
    // Runs just after a tab is shown, before any event is handled: before
    // any read the tab started is answered or any timer it started ticks.
    std::function<void(const QString& onde)> aoMostrar;
};

namespace detalhe {

// The strips of tabs in view under `raiz` in its window, not inside another
// strip under `raiz` (those are reached through their own tab).
inline QList<QPointer<Abas>> faixasEmVista(QWidget* raiz)
{
    QList<QPointer<Abas>> faixas;
    const auto todas = raiz->findChildren<Abas*>();
    for (Abas* abas : todas) {
        if (!abas->isVisible() || abas->window() != raiz->window())
            continue;
        bool dentroDeOutra = false;
        for (const QWidget* p = abas->parentWidget(); p && p != raiz && !dentroDeOutra; p = p->parentWidget())
            dentroDeOutra = qobject_cast<const Abas*>(p) != nullptr;
        if (!dentroDeOutra)
            faixas << abas;
    }
    return faixas;
}

// One level of the walk: the strips in view under `raiz`, each tab followed
// by the strips inside its page; each strip met goes into `percorridas`.
inline void percorrerAbasDe(const QPointer<Tela>& tela, QWidget* raiz, const QString& onde,
                            const std::function<void(const QString&)>& fazer, const ComoPercorrerAbas& como,
                            QSet<const Abas*>& percorridas)
{
    const QList<QPointer<Abas>> faixas = faixasEmVista(raiz);
    for (const QPointer<Abas>& abas : faixas) {
        if (!tela || !abas || !abas->isVisible())
            continue;
        percorridas.insert(abas.data());
        const QString primeira = abas->abaAtual();
        QStringList vistas;
        if (como.soAsOutras) {
            // The tab shown already: only the strips inside it.
            vistas << primeira;
            if (QWidget* pagina = abas->paginaAtual())
                percorrerAbasDe(tela, pagina, onde + QLatin1Char('/') + primeira, fazer, como, percorridas);
        }
        // By index, read again at each step: a tab that comes with a read is
        // walked too.
        for (int k = 0; tela && abas && k < abas->quantidade(); ++k) {
            const QString aba = abas->idDa(k);
            if (vistas.contains(aba))
                continue;
            vistas << aba;
            const QString aqui = onde + QLatin1Char('/') + aba;
            if (como.antesDeMostrar)
                como.antesDeMostrar(aqui);
            if (como.mostrar)
                como.mostrar(abas, k);
            else
                abas->mostrar(aba);
            if (como.aoMostrar)
                como.aoMostrar(aqui);
            esperarSemPedidos(30000);
            if (!tela)
                return;
            if (!abas)
                break;
            qInfo().noquote() << "aba" << aqui;
            fazer(aqui);
            if (!tela)
                return;
            if (!abas)
                break;
            // What `fazer` did may have shown another tab: the strips inside
            // this one are reached through it.
            if (abas->abaAtual() != aba) {
                abas->mostrar(aba);
                esperarSemPedidos(30000);
            }
            if (tela && abas && abas->abaAtual() == aba && abas->paginaAtual())
                percorrerAbasDe(tela, abas->paginaAtual(), aqui, fazer, como, percorridas);
        }
        if (como.soAsOutras && tela && abas && abas->abaAtual() != primeira) {
            abas->mostrar(primeira);
            esperarSemPedidos(30000);
        }
    }
}

} // namespace detalhe

// Every tab a user can reach on `tela`, each once, in order: each strip of
// tabs in view, and the strips inside a tab's page as soon as that tab is
// shown (the storage screen's ZFS tabs, each database engine's tabs, PPP's
// three rows), each walked right after its tab. Each tab is shown as a user
// shows it, its reads answered (`esperarSemPedidos`), and then
// `fazer(onde)` runs, `onde` naming it as "screen/tab/tab inside" (and
// logged as "aba <onde>", the walk's path to read in its output). A strip
// of a dialog the screen opened is not the screen's; the walk stops when
// the screen goes away. Gives the strips of the screen the walk could not
// reach (one the screen keeps hidden, say), each as "screen: abas [Título|
// Título] fora do passeio", for the walk to count as failures: no tab goes
// untried unnoticed.
[[nodiscard]] inline QStringList percorrerAbas(Tela* tela, const std::function<void(const QString& onde)>& fazer,
                                               const ComoPercorrerAbas& como = {})
{
    QStringList foraDoPasseio;
    if (!tela)
        return foraDoPasseio;
    const QPointer<Tela> viva(tela);
    QSet<const Abas*> percorridas;
    detalhe::percorrerAbasDe(viva, tela, tela->idDaTela(), fazer, como, percorridas);
    if (!viva)
        return foraDoPasseio;
    const auto todas = tela->findChildren<Abas*>();
    for (const Abas* abas : todas) {
        if (abas->window() != tela->window() || percorridas.contains(abas))
            continue;
        QStringList titulos;
        for (int k = 0; k < abas->quantidade(); ++k)
            titulos << abas->tituloDa(k);
        foraDoPasseio
            << QStringLiteral("%1: abas [%2] fora do passeio").arg(tela->idDaTela(), titulos.join(QLatin1Char('|')));
    }
    return foraDoPasseio;
}

} // namespace zuna::teste
