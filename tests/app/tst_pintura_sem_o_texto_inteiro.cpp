// Every screen and tab against an appliance whose every text is one long
// word. A table (any list view) asks its model for a row's texts, badges
// and actions at every paint; after a fill has been painted once, none of
// those asks may do work that grows with the length of the row's texts:
// each of them, on every row in view of every view in view, allocates less
// than one copy of the word. A key or check a screen derives from a name (an
// order's key, "is this the system's base?") is made once per fill, never
// per paint.
//
// Allocations are counted through the sanitizer's allocator hooks (the test
// run is sanitized); a build without them has nothing to count with and
// skips.
#include "NaJanelaPrincipal.h"
#include "apoio/ContaAlocacoes.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTest>

#include <cstddef>
#include <functional>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// The hostile word: far longer than anything the kit shows in one place
// (a few thousand characters, several of them in a cell's spoken text), so
// one copy of it (two bytes a letter) stands out of the kit's own bounded
// work.
constexpr int kLetrasDaPalavraLonga = 100000;
QString textoLongoDeCadaResposta()
{
    return QStringLiteral("longo\u202E\n") + QString(kLetrasDaPalavraLonga, QLatin1Char('p')) + QStringLiteral("\nfim");
}

// What a paint of a row asks of a view: every role of each cell; of the
// kit's table, also the cell's badges and actions and the row's name.
struct PedidoDaPintura {
    QString nome;
    std::function<void(const QAbstractItemView*, int linha, int coluna)> fazer;
    bool soDaTabela = false;
};

const QList<PedidoDaPintura>& pedidosDaPintura()
{
    static const QList<PedidoDaPintura> pedidos = [] {
        QList<PedidoDaPintura> p;
        const QList<std::pair<QString, int>> papeis{{QStringLiteral("texto"), Qt::DisplayRole},
                                                    {QStringLiteral("texto falado"), Qt::AccessibleTextRole},
                                                    {QStringLiteral("dica"), Qt::ToolTipRole},
                                                    {QStringLiteral("descrição falada"), Qt::AccessibleDescriptionRole},
                                                    {QStringLiteral("marca"), Qt::CheckStateRole},
                                                    {QStringLiteral("ícone"), Qt::DecorationRole},
                                                    {QStringLiteral("cor"), Qt::ForegroundRole},
                                                    {QStringLiteral("tom"), TabelaCyber::kPapelDoTom},
                                                    {QStringLiteral("dado"), Qt::UserRole}};
        for (const auto& [nome, papel] : papeis)
            p.append({nome, [papel = papel](const QAbstractItemView* v, int linha, int coluna) {
                          const QVariant valor = v->model()->data(v->model()->index(linha, coluna), papel);
                          Q_UNUSED(valor);
                      }});
        p.append({QStringLiteral("selos"),
                  [](const QAbstractItemView* v, int linha, int coluna) {
                      Q_UNUSED(static_cast<const TabelaCyber*>(v)->selos(linha, coluna));
                  },
                  true});
        p.append({QStringLiteral("ações"),
                  [](const QAbstractItemView* v, int linha, int coluna) {
                      Q_UNUSED(static_cast<const TabelaCyber*>(v)->acoes(linha, coluna));
                  },
                  true});
        p.append({QStringLiteral("nome da linha"),
                  [](const QAbstractItemView* v, int linha, int) {
                      Q_UNUSED(static_cast<const TabelaCyber*>(v)->nomeDaLinha(linha));
                  },
                  true});
        return p;
    }();
    return pedidos;
}

// The rows a view shows now, top to bottom.
QList<int> linhasMostradas(const QAbstractItemView* v)
{
    if (const auto* t = qobject_cast<const TabelaCyber*>(v))
        return teste::linhasEmVista(t);
    QList<int> linhas;
    const QAbstractItemModel* m = v->model();
    const QModelIndex primeira = v->indexAt(QPoint(1, 1));
    for (int l = primeira.isValid() ? primeira.row() : 0; m && l < m->rowCount(); ++l) {
        if (v->visualRect(m->index(l, 0)).top() >= v->viewport()->height())
            break;
        linhas << l;
    }
    return linhas;
}

// The asks of a paint that allocate a copy of the word or more, on every
// row in view of every item view in view (the first paint, which may make
// what a fill derives, is done before measuring).
QStringList pinturasQueCrescem(QWidget* janela, int* vistasMedidas)
{
    QStringList faltas;
    const auto vistas = janela->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* v : vistas) {
        // A header paints its titles, not the rows' texts.
        if (qobject_cast<QHeaderView*>(v) || !v->isVisible() || !v->model() || v->model()->rowCount() == 0)
            continue;
        const QList<int> linhas = linhasMostradas(v);
        if (linhas.isEmpty())
            continue;
        ++*vistasMedidas;
        const bool daTabela = qobject_cast<const TabelaCyber*>(v) != nullptr;
        const int colunas = v->model()->columnCount();
        const QString nomeDaVista = daTabela ? teste::nomeDaTabela(static_cast<const TabelaCyber*>(v))
                                             : QString::fromLatin1(v->metaObject()->className());
        v->viewport()->repaint();
        for (const int l : linhas)
            for (int c = 0; c < colunas; ++c)
                for (const PedidoDaPintura& p : pedidosDaPintura())
                    if (daTabela || !p.soDaTabela)
                        p.fazer(v, l, c);
        for (const int l : linhas)
            for (int c = 0; c < colunas; ++c)
                for (const PedidoDaPintura& p : pedidosDaPintura()) {
                    if (!daTabela && p.soDaTabela)
                        continue;
                    const std::size_t bytes = teste::bytesAlocadosEm([&] { p.fazer(v, l, c); });
                    if (bytes >= 2 * std::size_t(kLetrasDaPalavraLonga))
                        faltas << QStringLiteral("%1 linha %2 coluna %3 (%4): %5 bytes a cada pintura")
                                      .arg(nomeDaVista)
                                      .arg(l)
                                      .arg(c)
                                      .arg(p.nome)
                                      .arg(bytes);
                }
    }
    return faltas;
}

} // namespace

class TestePinturaSemOTextoInteiro : public QObject {
    Q_OBJECT

private slots:
    void cadaTabelaPintaSemOTextoInteiro()
    {
        if (!teste::alocacoesContaveis())
            QSKIP("this build has no allocator hooks to count with");
        EquipamentoSimulado eq;
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QStackedWidget janela;
        PaginasDoModoNormal paginas = montarModoNormal(janela);
        janela.resize(1280, 720);
        janela.show();
        teste::UsuarioDeDialogos dialogos;
        dialogos.confirmar();
        QVERIFY(teste::entrarPelaConexao(paginas, eq));
        QVERIFY(teste::esperarSemPedidos());
        for (const QString& caminho : eq.equipamento().caminhos())
            if (!caminho.contains(QLatin1String("Autenticacao")))
                eq.definirFalha(caminho, QString(), sim::Falha::hostil(textoLongoDeCadaResposta().toUtf8()));

        QStringList faltas;
        int vistasMedidas = 0;
        const auto medir = [&](const QString& onde) {
            for (const QString& f : pinturasQueCrescem(&janela, &vistasMedidas))
                faltas << QStringLiteral("%1: %2").arg(onde, f);
        };
        // Every other entry of the menu: the other half is the second test,
        // which CTest runs beside this one.
        for (const ItemDoMenu& item : teste::entradasDaMetadeDoMenu()) {
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela, qPrintable(item.id));
            QVERIFY(teste::esperarSemPedidos(180000));
            QVERIFY2(tela, qPrintable(teste::telaQueSumiu(paginas, item.id)));
            teste::assentarJanela();
            medir(item.id);
            faltas << teste::percorrerAbas(tela, medir);
        }
        eq.limparFalhas();
        faltas.removeDuplicates();
        for (const QString& f : std::as_const(faltas))
            qWarning().noquote() << f;
        if (paginas.principal)
            paginas.principal->limparSessao();
        Sessao::instancia()->desconectar();
        // The walk reached views with rows of the long texts.
        QVERIFY(vistasMedidas > 0);
        QVERIFY2(faltas.isEmpty(), "the asks above do work on the whole text at every paint");
    }
};

static int executar_tst_pintura_sem_o_texto_inteiro(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TestePinturaSemOTextoInteiro>(0, argc, argv);
}
static int executar_tst_pintura_sem_o_texto_inteiro_2(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TestePinturaSemOTextoInteiro>(1, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_pintura_sem_o_texto_inteiro, executar_tst_pintura_sem_o_texto_inteiro)
ZUNA_TESTE_PROPRIO(tst_pintura_sem_o_texto_inteiro_2, executar_tst_pintura_sem_o_texto_inteiro_2)

#include "tst_pintura_sem_o_texto_inteiro.moc"
