// Every screen of the factory and every tab (nested ones too) opened in the
// main window at 1280×720, once with every read of the simulated appliance
// refused and once with the appliance as it is seeded. Once nothing is
// pending, no table in view may still say "Lendo…": each ends with rows, its
// empty text or the failure of its read. With the reads refused, no list
// says the kit's generic sentence instead of the read's error, nor invites
// to choose from a list that could not be read ("Escolha…"), and the
// assistant's list of allowed accounts says the failure too. Read whole and
// then again with every read refused, a table that keeps the rows of the
// first read says they are the last read's.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "assistant/ModeloDeLiberados.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kLendoNaTabela = QStringLiteral("Lendo…");
const QString kErroDaLeitura = QStringLiteral("Leitura recusada pelo equipamento.");

// What names a table in a failure: its headers.
QString nomeDaTabela(const TabelaCyber* tabela)
{
    QStringList titulos;
    const QAbstractItemModel* modelo = tabela->model();
    for (int c = 0; modelo && c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    QString nome = titulos.join(QLatin1Char('|'));
    if (!tabela->objectName().isEmpty())
        nome = tabela->objectName() + QLatin1Char(' ') + nome;
    return QStringLiteral("[%1]").arg(nome);
}

// Walks a screen: the page shown, then every tab of every tab strip in view,
// each tab's own strips included.
class Passeio {
public:
    explicit Passeio(Tela* tela) : tela(tela) { }

    void percorrer(const QString& onde)
    {
        if (!tela)
            return;
        teste::esperarSemPedidos(30000);
        QCoreApplication::sendPostedEvents();
        olhar(onde);
        const auto todas = tela->findChildren<Abas*>();
        for (const QPointer<Abas> abas : todas) {
            if (!tela || !abas || !abas->isVisible() || vistas.contains(abas.data()))
                continue;
            vistas.insert(abas.data());
            for (int k = 0; abas && k < abas->quantidade(); ++k) {
                const QString aba = abas->idDa(k);
                abas->mostrar(aba);
                percorrer(onde + QLatin1Char('/') + aba);
            }
        }
    }

    QStringList lendo; // "where [headers]" of each table left reading, where it was first seen so
    int olhadas = 0;   // tables seen in view (each once)
    // "where [headers]: what it says" of each list that, its reads refused,
    // says neither rows nor the read's error but the generic sentence or an
    // invitation to choose.
    QStringList semOErro;

private:
    void olhar(const QString& onde)
    {
        const auto tabelas = tela->findChildren<TabelaCyber*>();
        for (const TabelaCyber* tabela : tabelas) {
            if (!tabela->isVisible())
                continue;
            if (!olhadasAqui.contains(tabela)) {
                olhadasAqui.insert(tabela);
                ++olhadas;
                // What each list says in place of rows, to look at.
                if (const QString dita = tabela->mensagemMostrada(); !dita.isEmpty())
                    qInfo().noquote() << onde << nomeDaTabela(tabela) << "diz:" << dita.simplified();
            }
            const QString dita = tabela->mensagemMostrada();
            if ((dita == QLatin1String("Não foi possível ler esta lista.") || dita.startsWith(QLatin1String("Escolha")))
                && !semOErroAqui.contains(tabela)) {
                semOErroAqui.insert(tabela);
                semOErro << QStringLiteral("%1 %2: %3").arg(onde, nomeDaTabela(tabela), dita);
            }
            if (tabela->mensagemMostrada() != kLendoNaTabela || lendoAqui.contains(tabela))
                continue;
            lendoAqui.insert(tabela);
            lendo << QStringLiteral("%1 %2").arg(onde, nomeDaTabela(tabela));
        }
        for (const ListaDeLiberados* lista : tela->findChildren<ListaDeLiberados*>())
            if (lista->isVisible() && lista->model()->rowCount() == 0 && !lista->mensagem().contains(kErroDaLeitura)
                && !semOErroAqui.contains(lista)) {
                semOErroAqui.insert(lista);
                semOErro << QStringLiteral("%1 %2: \"%3\"").arg(onde, lista->accessibleName(), lista->mensagem());
            }
    }

    QPointer<Tela> tela;
    QSet<const Abas*> vistas;
    QSet<const TabelaCyber*> olhadasAqui;
    QSet<const TabelaCyber*> lendoAqui;
    QSet<const QObject*> semOErroAqui;
};

} // namespace

class TesteTabelasDizemALeitura : public QObject {
    Q_OBJECT
private slots:
    void nenhumaTabelaFicaLendo_data();
    void nenhumaTabelaFicaLendo();
};

void TesteTabelasDizemALeitura::nenhumaTabelaFicaLendo_data()
{
    QTest::addColumn<bool>("recusar");
    QTest::addColumn<bool>("releitura"); // read whole, then read again with every read refused
    QTest::newRow("leituras recusadas") << true << false;
    QTest::newRow("equipamento de fábrica") << false << false;
    QTest::newRow("releitura recusada") << false << true;
}

void TesteTabelasDizemALeitura::nenhumaTabelaFicaLendo()
{
    QFETCH(bool, recusar);
    QFETCH(bool, releitura);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    if (recusar)
        teste::recusarCadaLeitura(eq, kErroDaLeitura);

    teste::UsuarioDeDialogos dialogos; // a dialog a reply opens is cancelled

    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();

    QStringList lendo;
    QStringList semOErro;
    QStringList semAviso; // tables that kept an earlier read's rows without saying so
    int olhadas = 0;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            janela.mostrar(item.id);
            Tela* tela = janela.telaEmCache(item.id);
            QVERIFY2(tela, qPrintable(item.id));
            Passeio passeio(tela);
            passeio.percorrer(item.id);
            lendo << passeio.lendo;
            semOErro << passeio.semOErro;
            olhadas += passeio.olhadas;
            if (releitura && tela) {
                // The page shown, read again with every read refused: a
                // table that keeps rows says they are the last read's.
                teste::recusarCadaLeitura(eq, kErroDaLeitura);
                tela->recarregar();
                teste::esperarSemPedidos(30000);
                QCoreApplication::sendPostedEvents();
                if (tela)
                    for (const TabelaCyber* tabela : tela->findChildren<TabelaCyber*>())
                        if (tabela->isVisible() && tabela->rowCount() > 0 && tabela->avisoDeLeituraAntiga().isEmpty())
                            semAviso << QStringLiteral("%1 %2").arg(item.id, nomeDaTabela(tabela));
                eq.limparFalhas();
            }
            QVERIFY2(Sessao::instancia()->conectado(), qPrintable(item.id));
        }
    }

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote()
        << QStringLiteral("%1 tabela(s) em vista; %2 ainda dizem \"Lendo…\"").arg(olhadas).arg(lendo.size());
    for (const QString& l : std::as_const(lendo))
        qWarning().noquote() << "  Lendo…:" << l; // QTest cuts a long failure message
    QVERIFY2(lendo.isEmpty(), "tables still say they are reading once nothing is pending (above)");
    for (const QString& l : std::as_const(semOErro))
        qWarning().noquote() << "  sem o erro da leitura:" << l;
    if (recusar)
        QVERIFY2(semOErro.isEmpty(), "lists whose read was refused do not say its error (above)");
    for (const QString& l : std::as_const(semAviso))
        qWarning().noquote() << "  linhas antigas sem aviso:" << l;
    QVERIFY2(semAviso.isEmpty(),
             "tables keep an earlier read's rows after a refused re-read without saying so (above)");
}

static int executar_tst_tabelas_dizem_a_leitura(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteTabelasDizemALeitura teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_tabelas_dizem_a_leitura, executar_tst_tabelas_dizem_a_leitura)

#include "tst_tabelas_dizem_a_leitura.moc"
