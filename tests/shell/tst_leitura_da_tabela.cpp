#include "core/Pedidos.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <memory>

using namespace zuna;

namespace {

const QString kLendo = QStringLiteral("Lendo…");
const QString kVazia = QStringLiteral("Nenhuma regra.");

QList<LinhaDaTabela> duasLinhas()
{
    LinhaDaTabela a;
    a.textos = {QStringLiteral("a")};
    LinhaDaTabela b;
    b.textos = {QStringLiteral("b")};
    return {a, b};
}

// A table in one of the states a read can find it in.
enum class Antes { Lendo, ComLinhas, VaziaLida, Falhou };

void colocarEm(TabelaCyber& tabela, Antes antes)
{
    tabela.setColumnCount(1);
    tabela.definirMensagemVazia(kVazia);
    switch (antes) {
    case Antes::Lendo: break;
    case Antes::ComLinhas: tabela.preencherEmLote(duasLinhas()); break;
    case Antes::VaziaLida: tabela.preencherEmLote({}); break;
    case Antes::Falhou: tabela.marcarFalhaDeLeitura(QStringLiteral("Falha de antes.")); break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Antes)

class TstLeituraDaTabela : public QObject {
    Q_OBJECT
private slots:
    // A failed read is said in a table still reading (or saying an older
    // failure); rows and the empty text of a good read stay.
    void falhaDizONaTabela_data()
    {
        QTest::addColumn<Antes>("antes");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<int>("linhas");
        QTest::newRow("lendo: o erro") << Antes::Lendo << "Tente de novo."
                                       << "Tente de novo." << 0;
        QTest::newRow("lendo, sem texto: a frase do kit")
            << Antes::Lendo << QString() << "Não foi possível ler esta lista." << 0;
        QTest::newRow("com linhas: ficam") << Antes::ComLinhas << "Tente de novo." << QString() << 2;
        QTest::newRow("vazia lida: o texto de vazia") << Antes::VaziaLida << "Tente de novo." << kVazia << 0;
        QTest::newRow("falhou antes: a falha nova") << Antes::Falhou << "Tente de novo."
                                                    << "Tente de novo." << 0;
    }
    void falhaDizONaTabela()
    {
        QFETCH(Antes, antes);
        QFETCH(QString, erro);
        QFETCH(QString, mostrada);
        QFETCH(int, linhas);
        TabelaCyber tabela;
        colocarEm(tabela, antes);
        int chamadas = 0;
        dominio::AoLer<int> aoLer =
            leituraDaTabela::dizerFalha(&tabela, [&](bool, const int&, const QString&) { ++chamadas; });
        aoLer(false, 0, erro);
        QCOMPARE(chamadas, 1);
        QCOMPARE(tabela.mensagemMostrada(), mostrada);
        QCOMPARE(tabela.rowCount(), linhas);
    }

    // Rows of an earlier read kept after a failed re-read say so: under the
    // rows, in their summary and to assistive technology, with the read's
    // error; the next fill is the current list again.
    void linhasDaLeituraAnteriorDitas()
    {
        TabelaCyber tabela;
        Rotulo resumo(QString(), 11, Rotulo::Fraco);
        tabela.definirResumo(&resumo, [](int linhas) { return QStringLiteral("%1 regra(s).").arg(linhas); });
        colocarEm(tabela, Antes::ComLinhas);
        tabela.resize(600, 300);
        tabela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabela));
        QCOMPARE(resumo.texto(), QStringLiteral("2 regra(s)."));
        const int alturaDasLinhas = tabela.viewport()->height();
        dominio::AoLer<int> aoLer = leituraDaTabela::dizerFalha(&tabela, [](bool, const int&, const QString&) {});
        aoLer(false, 0, QStringLiteral("Tempo esgotado."));
        QCOMPARE(tabela.rowCount(), 2);
        const QString dito = QStringLiteral("A lista mostra a última leitura: a nova falhou — Tempo esgotado.");
        QCOMPARE(tabela.avisoDeLeituraAntiga(), dito);
        QCOMPARE(resumo.texto(), QStringLiteral("2 regra(s). Lista da última leitura: a nova falhou."));
        QCOMPARE(tabela.accessibleDescription(), dito);
        auto* faixa = tabela.findChild<Rotulo*>(QStringLiteral("faixaDeLeituraAntiga"));
        QVERIFY(faixa && faixa->isVisible());
        QCOMPARE(faixa->texto(), dito);
        // Under the rows, not over them: the rows' view gave it room.
        QTRY_VERIFY(tabela.viewport()->height() < alturaDasLinhas);
        QVERIFY(faixa->geometry().top() > tabela.viewport()->geometry().bottom());

        tabela.preencherEmLote(duasLinhas());
        QVERIFY(tabela.avisoDeLeituraAntiga().isEmpty());
        QCOMPARE(resumo.texto(), QStringLiteral("2 regra(s)."));
        QVERIFY(faixa->isHidden());
        QTRY_COMPARE(tabela.viewport()->height(), alturaDasLinhas);
    }

    // The screen's own handling runs first, with every value of the reply; a
    // screen that empties its table on a failure still leaves it saying why.
    // A good read leaves the table to the screen.
    void telaPrimeiroComCadaValor()
    {
        TabelaCyber tabela;
        colocarEm(tabela, Antes::ComLinhas);
        QStringList vistos;
        std::function<void(bool, const QList<int>&, const QString&, const QString&)> aoLer =
            leituraDaTabela::dizerFalha(
                &tabela, [&](bool ok, const QList<int>& lista, const QString& resumo, const QString& erro) {
                    vistos << QStringLiteral("%1 %2 %3 %4").arg(ok).arg(lista.size()).arg(resumo, erro);
                    if (!ok) {
                        QCOMPARE(tabela.rowCount(), 2); // not marked yet
                        tabela.limparLendo();
                    }
                });
        aoLer(false, {}, QStringLiteral("r"), QStringLiteral("Sem acesso."));
        QCOMPARE(vistos, QStringList{QStringLiteral("0 0 r Sem acesso.")});
        QCOMPARE(tabela.mensagemMostrada(), QStringLiteral("Sem acesso."));

        tabela.limparLendo();
        aoLer(true, {1, 2}, QStringLiteral("r"), QString());
        QCOMPARE(tabela.mensagemMostrada(), kLendo); // the screen fills it, not the wrapper
    }

    // One read fills several tables: each says the failure.
    void variasTabelas()
    {
        TabelaCyber lista;
        TabelaCyber detalhe;
        colocarEm(lista, Antes::Lendo);
        colocarEm(detalhe, Antes::Lendo);
        dominio::AoLer<int> aoLer =
            leituraDaTabela::dizerFalha({&lista, &detalhe}, [](bool, const int&, const QString&) {});
        aoLer(false, 0, QStringLiteral("Caiu."));
        QCOMPARE(lista.mensagemMostrada(), QStringLiteral("Caiu."));
        QCOMPARE(detalhe.mensagemMostrada(), QStringLiteral("Caiu."));
    }

    // A table that let go of its list while the read was on its way waits
    // for the read asked on coming back: the old read's failure is not said.
    // A table gone by the answer is skipped.
    void soltaOuApagadaNaoRecebeAFalha()
    {
        TabelaCyber tabela;
        colocarEm(tabela, Antes::Lendo);
        tabela.soltarAoSair(1);
        tabela.preencherEmLote(duasLinhas());
        dominio::AoLer<int> aoLer = leituraDaTabela::dizerFalha(&tabela, [](bool, const int&, const QString&) {});
        QVERIFY(tabela.telaDeixada());
        QVERIFY(tabela.lendo());
        aoLer(false, 0, QStringLiteral("Velha."));
        QCOMPARE(tabela.mensagemMostrada(), kLendo);

        // Asked after the list was let go: its failure is said.
        dominio::AoLer<int> nova = leituraDaTabela::dizerFalha(&tabela, [](bool, const int&, const QString&) {});
        nova(false, 0, QStringLiteral("Nova."));
        QCOMPARE(tabela.mensagemMostrada(), QStringLiteral("Nova."));

        auto apagada = std::make_unique<TabelaCyber>();
        dominio::AoLer<int> semTabela =
            leituraDaTabela::dizerFalha(apagada.get(), [](bool, const int&, const QString&) {});
        apagada.reset();
        semTabela(false, 0, QStringLiteral("Ninguém."));
    }

    // A table no read fills shows its own text, never "Lendo…"; rows it
    // holds stay, and the text is its empty text from then on.
    void semLeituraMostraOTexto()
    {
        TabelaCyber tabela;
        tabela.setColumnCount(1);
        QCOMPARE(tabela.mensagemMostrada(), kLendo);
        leituraDaTabela::semLeitura(&tabela, QStringLiteral("Nenhuma consulta rodada ainda."));
        QCOMPARE(tabela.mensagemMostrada(), QStringLiteral("Nenhuma consulta rodada ainda."));

        tabela.preencherEmLote(duasLinhas());
        leituraDaTabela::semLeitura(&tabela, QStringLiteral("Escolha uma base."));
        QCOMPARE(tabela.rowCount(), 2);
        tabela.preencherEmLote({});
        QCOMPARE(tabela.mensagemMostrada(), QStringLiteral("Escolha uma base."));
    }
};

ZUNA_TESTE_MAIN(tst_leitura_da_tabela, TstLeituraDaTabela)
#include "tst_leitura_da_tabela.moc"
