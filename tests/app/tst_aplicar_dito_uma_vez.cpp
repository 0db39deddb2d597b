#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// The texts in view on `tela` that tell the user to apply (its buttons aside).
QStringList pedemAplicar(Tela* tela)
{
    static const QRegularExpression aplicar(QStringLiteral("\\baplicar\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList textos;
    for (const Rotulo* r : tela->findChildren<Rotulo*>())
        if (r->isVisible() && aplicar.match(r->texto()).hasMatch())
            textos << r->texto();
    return textos;
}

// The first table in view on `tela` with a row that has one of `chaves`,
// the first of them found first; `linha` and `chave` say where and which.
TabelaCyber* tabelaComAcao(Tela* tela, const QStringList& chaves, int& linha, QString& chave)
{
    for (const QString& c : chaves)
        for (TabelaCyber* t : tela->findChildren<TabelaCyber*>()) {
            if (!t->isVisible())
                continue;
            for (int l = 0; l < t->rowCount(); ++l)
                if (t->acao(l, c)) {
                    linha = l;
                    chave = c;
                    return t;
                }
        }
    return nullptr;
}

} // namespace

class TesteAplicarDitoUmaVez : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ditoUmaVez_data();
    void ditoUmaVez();

private:
    // What `t` (the screen `tela`) shows after a change saved and not
    // applied, whose row is named `nome`.
    void conferirLinhasSemVigor(Tela* t, const QString& tela, const QString& nome);
    std::unique_ptr<EquipamentoSimulado> eq;
};

// An appliance of its own for each case: nothing waits for APLICAR at the start.
void TesteAplicarDitoUmaVez::init()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(), QStringLiteral("ADMIN"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
}

void TesteAplicarDitoUmaVez::cleanup()
{
    Sessao::instancia()->desconectar();
    eq.reset();
}

void TesteAplicarDitoUmaVez::ditoUmaVez_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("ferramenta");
    QTest::addColumn<QString>("verbo");
    QTest::addColumn<QStringList>("acoes");
    QTest::addColumn<QString>("mensagem"); // empty: the appliance's own, which does not say it
    QTest::newRow("dhcp, falta aplicar") << "dhcp"
                                         << "DHCP_Server"
                                         << "subnet-alternar" << QStringList{"ligar", "parar"}
                                         << "Faixa alterada. Falta APLICAR.";
    QTest::newRow("arquivos, clique em aplicar") << "samba"
                                                 << "ServidorArquivos"
                                                 << "compartilhamento-remover" << QStringList{"remover"}
                                                 << "Compartilhamento removido. Clique em APLICAR para valer.";
    QTest::newRow("web, entra no ar") << "webserver"
                                      << "ServidorWeb"
                                      << "vhost-alternar" << QStringList{"ligar", "parar"}
                                      << "Site gravado: entra no ar quando você clicar em APLICAR.";
    QTest::newRow("dhcp, mensagem que não diz") << "dhcp"
                                                << "DHCP_Server"
                                                << "subnet-alternar" << QStringList{"ligar", "parar"} << "";
    QTest::newRow("web, mensagem que não diz") << "webserver"
                                               << "ServidorWeb"
                                               << "vhost-alternar" << QStringList{"ligar", "parar"} << "";
}

// A change saved and not applied is said once, whoever says it: the
// appliance's message on the notice line when it says so, else the screen's
// own line; once the message is gone (the screen entered again), the
// screen's line says it.
void TesteAplicarDitoUmaVez::ditoUmaVez()
{
    QFETCH(QString, tela);
    QFETCH(QString, ferramenta);
    QFETCH(QString, verbo);
    QFETCH(QStringList, acoes);
    QFETCH(QString, mensagem);

    qint64 agora = 0;
    Tela::definirRelogioDaVista([&agora] { return agora; });
    const auto relogioDeVolta = qScopeGuard([] { Tela::definirRelogioDaVista({}); });
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 760);
    janela.show();
    UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // the simulator's key
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    if (!mensagem.isEmpty())
        eq->definirFalha(ferramenta, verbo, sim::Falha::mensagem(mensagem));

    emit paginas.principal->barraLateral()->escolheu(tela);
    QPointer<Tela> t = paginas.principal->telaEmCache(tela);
    QVERIFY(t && t->isVisible());
    QVERIFY(teste::esperarSemPedidos());
    QCOMPARE(pedemAplicar(t), QStringList());

    QString chave;
    int linha = -1;
    TabelaCyber* tabela = tabelaComAcao(t, acoes, linha, chave);
    QVERIFY2(tabela, qPrintable(acoes.join(QLatin1Char('/'))));
    const QString nome = tabela->nomeDaLinha(linha);
    dialogos.confirmar(); // a removal asks
    QVERIFY(teste::acionarNaTabela(tabela, linha, chave));
    QVERIFY(teste::esperarSemPedidos());
    QVERIFY2(t->linhaDeAviso()->cor() != Rotulo::Perigo, qPrintable(t->linhaDeAviso()->texto()));
    const QStringList ditos = pedemAplicar(t);
    if (!teste::Captura::pasta().isEmpty()) {
        const teste::Captura captura(Tema::Claro);
        teste::assentarJanela();
        QVERIFY(janela.grab().save(
            captura.arquivo(QStringLiteral("aplicar-%1-%2").arg(tela, mensagem.isEmpty() ? "sem" : "com"))));
    }
    QCOMPARE(ditos.size(), 1);
    if (!mensagem.isEmpty())
        QCOMPARE(ditos.constFirst(), mensagem);

    // Entered again once the message was seen (on view long enough): it is
    // gone, the screen's line says it.
    agora += Tela::kMsParaVerDesfecho;
    emit paginas.principal->barraLateral()->escolheu(QStringLiteral("hora"));
    QVERIFY(teste::esperarSemPedidos());
    emit paginas.principal->barraLateral()->escolheu(tela);
    QVERIFY(teste::esperarSemPedidos());
    const QStringList depois = pedemAplicar(t);
    QCOMPARE(depois.size(), 1);
    QVERIFY2(depois.constFirst().contains(QStringLiteral("NÃO estão valendo")), qPrintable(depois.constFirst()));

    // The appliance says changes wait for APLICAR, not which: no row says
    // it is in force, each says what is saved, and no count counts rows
    // in force. The same in this session and in a new one (the same
    // appliance, the screen built anew).
    if (tela == QLatin1String("samba"))
        return;
    conferirLinhasSemVigor(t, tela, nome);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy saiu(Sessao::instancia(), &Sessao::desconectou);
    Sessao::instancia()->desconectar();
    QTRY_VERIFY_WITH_TIMEOUT(!saiu.isEmpty() && !t, 30000);
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    emit paginas.principal->barraLateral()->escolheu(tela);
    QPointer<Tela> nova = paginas.principal->telaEmCache(tela);
    QVERIFY(nova && nova->isVisible());
    QVERIFY(teste::esperarSemPedidos());
    conferirLinhasSemVigor(nova, tela, nome);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pedemAplicar(nova).size(), 1);
}

void TesteAplicarDitoUmaVez::conferirLinhasSemVigor(Tela* t, const QString& tela, const QString& nome)
{
    static const QStringList emVigor{QStringLiteral("LIGADA"), QStringLiteral("NO AR")};
    TabelaCyber* tabela = nullptr;
    int linha = -1;
    for (TabelaCyber* candidata : t->findChildren<TabelaCyber*>())
        if (candidata->isVisible())
            for (int l = 0; l < candidata->rowCount(); ++l)
                if (candidata->nomeDaLinha(l) == nome) {
                    tabela = candidata;
                    linha = l;
                }
    QVERIFY2(tabela, qPrintable(nome));
    QStringList selosDaLinha;
    for (int c = 0; c < tabela->columnCount(); ++c) {
        for (const SeloDaCelula& s : tabela->selos(linha, c))
            selosDaLinha << s.texto;
        for (int l = 0; l < tabela->rowCount(); ++l)
            for (const SeloDaCelula& s : tabela->selos(l, c))
                QVERIFY2(!emVigor.contains(s.texto), qPrintable(QStringLiteral("linha %1: %2").arg(l).arg(s.texto)));
    }
    // The row changed here says it is saved, and beside that only that it
    // waits for APLICAR.
    // (DHCP and web mark the rows changed here until the appliance's next
    // read says nothing waits; the file server does not.)
    QVERIFY2(!selosDaLinha.isEmpty() && selosDaLinha.size() <= 2, qPrintable(selosDaLinha.join(QLatin1Char(','))));
    QVERIFY2(selosDaLinha.constFirst().startsWith(QLatin1String("GRAVAD")), qPrintable(selosDaLinha.constFirst()));
    if (selosDaLinha.size() == 2)
        QCOMPARE(selosDaLinha.at(1), QStringLiteral("PENDENTE"));
    // A count of what is in force ("4 site(s), 3 no ar.", "2 faixa(s), 1
    // ligada(s).") is never in view; the count says what is saved.
    static const QRegularExpression contagem(QStringLiteral("(site\\(s\\), \\d+ no ar|faixa\\(s\\), \\d+ ligada)"));
    QStringList contagens;
    for (const Rotulo* r : t->findChildren<Rotulo*>())
        if (r->isVisible()
            && r->texto().contains(QLatin1String(tela == QLatin1String("dhcp") ? "faixa(s)" : "site(s)")))
            contagens << r->texto();
    QCOMPARE(contagens.size(), 1);
    QVERIFY2(!contagem.match(contagens.constFirst()).hasMatch(), qPrintable(contagens.constFirst()));
    QVERIFY2(contagens.constFirst().contains(QStringLiteral("NÃO valem")), qPrintable(contagens.constFirst()));
}

static int executar_tst_aplicar_dito_uma_vez(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TesteAplicarDitoUmaVez teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_aplicar_dito_uma_vez, executar_tst_aplicar_dito_uma_vez)

#include "tst_aplicar_dito_uma_vez.moc"
