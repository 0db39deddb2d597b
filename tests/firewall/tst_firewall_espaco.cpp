// The firewall screen with hostile texts on hundreds of rules and lists (and
// just past each table's cap where a text says what was left out): the
// screen's minimum size does not grow with the data, the filter table keeps
// room for names and rows at 1280×720, the rule editors fit that screen, and
// the texts that list things stay bounded. Pictures in the three themes.

#include "ApoioDoFirewall.h"
#include "BancadaDoFirewall.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "firewall/AbaFiltros.h"
#include "firewall/AbaListas.h"
#include "firewall/AbaMangle.h"
#include "firewall/AbaNat.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/Rotulo.h"

#include "principal/RegistroDeTestes.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

using namespace zuna;
using namespace zuna::teste::firewall;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kFerramentaListas = QStringLiteral("FireWall_ListaEnderecos");
// What the main window leaves a screen at 1280×720 with the side menu open.
const QSize kAreaDaTela(1040, 640);

QString textoHostil(int i, int tamanho)
{
    QString t = QStringLiteral("<b>regra %1</b> %2 ").arg(i).arg(QStringLiteral("&amp; <i>x</i>"));
    while (t.size() < tamanho)
        t += QStringLiteral("muito-longo-");
    return t.left(tamanho);
}

QJsonObject filtrosGrandes(int regras, int externas)
{
    QJsonArray lista;
    for (int i = 1; i <= regras; ++i) {
        dominio::filtros::Regra r = regra(i, textoHostil(i, 120), i % 3 ? "allow" : "deny", i % 5 != 0);
        r.src_address = QStringLiteral("list:%1").arg(QString(60, QLatin1Char('a' + i % 26)));
        r.dst_address = QStringLiteral("10.%1.%2.0/24").arg(i / 256 % 256).arg(i % 256);
        r.dst_port = QStringLiteral("1000-2000,3000,4000-4100,5000,6000,7000,8000,9000");
        r.comment = textoHostil(i, 200);
        lista.append(dominio::filtros::objetoDaRegra(r));
    }
    QJsonArray fora;
    for (int i = 1; i <= externas; ++i)
        fora.append(QJsonObject{{"num", 100 + i}, {"set", 0}, {"texto", textoHostil(i, 220)}});
    return QJsonObject{{"config_aplicada", false}, {"regras", lista}, {"externas", fora}};
}

QJsonObject listasGrandes(int quantas)
{
    QJsonArray listas;
    for (int i = 1; i <= quantas; ++i)
        listas.append(QJsonObject{{"id", i},
                                  {"name", QStringLiteral("lista_%1_%2").arg(i).arg(QString(30, QLatin1Char('z')))},
                                  {"comment", textoHostil(i, 150)},
                                  {"updated_at", "2026-12-01 10:15"},
                                  {"entries", QJsonArray{QJsonObject{{"address", "10.0.0.1"}, {"comment", ""}}}}});
    return QJsonObject{{"limits", QJsonObject{{"max_lists", 5000}, {"max_entries_per_list", 200}}},
                       {"proximo_id", quantas + 1},
                       {"listas", listas}};
}

} // namespace

class TesteFirewallEspaco : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFirewall> tela;

    // Shows the tab and waits for its reads; a test stops on false
    // (QVERIFY(mostrar(...))) instead of reading a screen that never filled.
    [[nodiscard]] bool mostrar(const QString& aba)
    {
        mostrarOuRecarregar(*tela, aba);
        if (!teste::esperarSemPedidos(60000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }
    // A few hundred rules and lists with the long hostile texts: enough for
    // any growth of the minimum size or of a row with the data to show.
    void semearHostil()
    {
        eq.definirEstado(kFiltros, filtrosGrandes(kRegrasHostis, 60));
        eq.definirEstado(kFerramentaListas, listasGrandes(kListasHostis));
    }
    static constexpr int kRegrasHostis = 300;
    static constexpr int kListasHostis = 300;

private slots:
    void initTestCase()
    {
        const QString falha = ligarEquipamento(chavesDoTeste, eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { encerrar(tela); }
    void init()
    {
        recomecar(eq, {kFiltros, kNat, kMangle, kFerramentaListas}, tela, kAreaDaTela);
        tela->show();
    }
    void cleanup() { tela.reset(); }

    // The minimum size of each tab with the large seed is the default seed's.
    void tamanhoMinimoNaoCresce_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::newRow("filtros") << "filtros";
        QTest::newRow("listas") << "listas";
    }
    void tamanhoMinimoNaoCresce()
    {
        QFETCH(QString, aba);
        QVERIFY(mostrar(aba));
        const QSize padrao = tela->minimumSizeHint();
        semearHostil();
        QVERIFY(mostrar(aba));
        const QSize grande = tela->minimumSizeHint();
        QVERIFY2(grande.width() <= padrao.width() + 8 && grande.height() <= padrao.height() + 8,
                 qPrintable(QStringLiteral("%1x%2 com a semente padrão, %3x%4 com a grande")
                                .arg(padrao.width())
                                .arg(padrao.height())
                                .arg(grande.width())
                                .arg(grande.height())));
        QVERIFY(grande.width() <= kAreaDaTela.width());
        QVERIFY(grande.height() <= kAreaDaTela.height());
    }

    // The texts that list things say the first few and "+N"; the tables hold
    // every rule and list, the last one as reachable as the first.
    void textosQueListamSaoLimitados()
    {
        semearHostil();
        QVERIFY(mostrar("filtros"));
        AbaFiltros* a = tela->abaDeFiltros();
        const QString externas = a->textoDasExternas()->texto();
        QCOMPARE(externas.count(QStringLiteral("\n  #")), AbaFiltros::kExternasNoTexto - 1);
        QVERIFY(externas.contains(QStringLiteral("\n  +%1\n").arg(60 - AbaFiltros::kExternasNoTexto + 1)));
        for (const QString& linha : externas.split(QLatin1Char('\n')))
            if (linha.startsWith(QStringLiteral("  #")))
                QVERIFY(linha.size() <= AbaFiltros::kLarguraDaExterna + 10);
        QCOMPARE(a->resumo()->texto(),
                 QStringLiteral("%1 regra(s), %2 ligada(s).").arg(kRegrasHostis).arg(kRegrasHostis - kRegrasHostis / 5));
        QCOMPARE(a->tabela()->rowCount(), kRegrasHostis);
        for (int linha : {0, kRegrasHostis - 1}) {
            const std::optional<AcaoDaLinha> editar = a->tabela()->acao(linha, QStringLiteral("editar"));
            QVERIFY(editar && editar->habilitada);
        }
        QVERIFY(mostrar("listas"));
        QCOMPARE(tela->abaDeListas()->tabela()->rowCount(), kListasHostis);
        QVERIFY(!tela->abaDeListas()->resumo()->texto().contains(QStringLiteral("de fora")));
        const std::optional<AcaoDaLinha> remover =
            tela->abaDeListas()->tabela()->acao(kListasHostis - 1, QStringLiteral("remover"));
        QVERIFY(remover && remover->habilitada);

        // The counters report: one row per counter up to its cap, then "+N".
        QList<dominio::filtros::Contador> contadores;
        for (int i = 1; i <= 2000; ++i)
            contadores.append({i, i % 7, i * 100});
        UsuarioDeDialogos usuario;
        QString html;
        usuario.responder([&html](DialogoAberto& d) {
            html = d.htmlDaAjuda();
            d.confirmar();
        });
        QVERIFY(mostrar("filtros"));
        a->guardarContadores(contadores);
        QCOMPARE(html.count(QStringLiteral("<tr>")), AbaFiltros::kContadoresNoRelatorio + 1);
        QVERIFY(html.contains(QStringLiteral("+%1").arg(2000 - AbaFiltros::kContadoresNoRelatorio)));
    }

    // At 1280×720 the filter table shows more than a handful of rows and the
    // name column keeps room; no hostile text widens a column past the
    // table's cap; a cut cell carries its whole text as a tooltip.
    void tabelaDeFiltrosUsavel()
    {
        semearHostil();
        QVERIFY(mostrar("filtros"));
        TabelaCyber* t = tela->abaDeFiltros()->tabela();
        QTRY_VERIFY(t->viewport()->height() > 0);
        const int linhas = t->viewport()->height() / t->verticalHeader()->defaultSectionSize();
        QVERIFY2(linhas >= 7, qPrintable(QString::number(linhas)));
        QVERIFY2(t->columnWidth(AbaDeRegras::ColNome) >= 180, qPrintable(QString::number(t->columnWidth(1))));
        for (int c : {AbaDeRegras::ColOnde, AbaDeRegras::ColAcao, AbaDeRegras::ColDe, AbaDeRegras::ColPara,
                      AbaDeRegras::ColDetalhe})
            QVERIFY(t->columnWidth(c) <= TabelaCyber::kLarguraMaximaPadrao);
        // Nothing pushed the actions off to the right.
        QVERIFY(t->horizontalScrollBar()->maximum() == 0 || !t->horizontalScrollBar()->isVisible());
        QVERIFY(t->rowCount() > 1);
        const QString nome = t->model()->index(1, AbaDeRegras::ColNome).data(Qt::ToolTipRole).toString();
        QVERIFY2(nome.contains(QStringLiteral("<b>regra 2")), qPrintable(nome));
    }

    // The rule editors, Salvar and Cancelar included, fit a 1280×720 screen.
    void editoresCabemNaTela_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::newRow("filtros") << "filtros";
        QTest::newRow("nat") << "nat";
        QTest::newRow("mangle") << "mangle";
    }
    void editoresCabemNaTela()
    {
        QFETCH(QString, aba);
        QVERIFY(mostrar(aba));
        UsuarioDeDialogos usuario;
        int altura = 0;
        usuario.responder([&altura](DialogoAberto& d) {
            altura = d.dialogo()->sizeHint().height();
            d.cancelar();
        });
        if (aba == QLatin1String("filtros")) {
            QVERIFY(!tela->abaDeFiltros()->quadro().regras.isEmpty());
            tela->abaDeFiltros()->abrirRegra(tela->abaDeFiltros()->quadro().regras.first(), false);
        } else if (aba == QLatin1String("nat")) {
            QVERIFY(!tela->abaDeNat()->quadro().regras.isEmpty());
            tela->abaDeNat()->abrirRegraNat(tela->abaDeNat()->quadro().regras.first(), false);
        } else {
            QVERIFY(!tela->abaDeMangle()->quadro().regras.isEmpty());
            tela->abaDeMangle()->abrirRegraMangle(tela->abaDeMangle()->quadro().regras.first(), false);
        }
        QVERIFY2(altura > 0 && altura <= 700, qPrintable(QString::number(altura)));
    }

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        semearHostil();
        QVERIFY(mostrar("filtros"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-grande-filtros"))));
        QVERIFY(mostrar("listas"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("firewall-grande-listas"))));
        QVERIFY(mostrar("mangle"));
        QVERIFY(!tela->abaDeMangle()->quadro().regras.isEmpty());
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            QTest::qWait(100);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("firewall-grande-editor-mangle"))));
            d.cancelar();
        });
        tela->abaDeMangle()->abrirRegraMangle(tela->abaDeMangle()->quadro().regras.first(), false);
    }
};

ZUNA_TESTE_MAIN(tst_firewall_espaco, TesteFirewallEspaco)
#include "tst_firewall_espaco.moc"
