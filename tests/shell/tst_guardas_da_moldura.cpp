// The frame's guards, against the simulated appliance: one order in flight
// (a second click sends nothing; the button comes back after the answer, an
// error, a lost link or a logout), the informational line that never hides a
// change's outcome, dialogs only from the screen and page shown, and the
// note of a request that waits behind a long one.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/AvisoDeEspera.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PaginaDeAba.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace zuna;
namespace servico = zuna::dominio::servico;

namespace {

const QString kWebDasGuardas = QStringLiteral("/opt/zuna/bin/ServidorWeb");
const QString kLinhaDeIniciar = QStringLiteral("'/opt/zuna/bin/ServidorWeb' 'iniciar'");

// A page whose button sends a change the way a handler is written.
class PaginaDeOrdem : public PaginaDeAba {
public:
    BotaoCyber* botao = nullptr;
    int recargas = 0;
    int enviadas = 0;
    QList<dominio::ResultadoDeAlteracao> resultados;

    PaginaDeOrdem()
    {
        auto* coluna = new QVBoxLayout(this);
        botao = new BotaoCyber(QStringLiteral("LIGAR"), this);
        botao->setToolTip(QStringLiteral("Liga o servidor web."));
        coluna->addWidget(botao);
        connect(botao, &BotaoCyber::clicked, this, &PaginaDeOrdem::ligar);
    }

    void recarregar() override { ++recargas; }

    void ligar()
    {
        if (recusarSeSomenteLeitura() || !comecarOrdem(QStringLiteral("ligar"), botao))
            return;
        ++enviadas;
        servico::iniciar(this, kWebDasGuardas,
                         concluirOrdem(QStringLiteral("ligar"),
                                       [this](const dominio::ResultadoDeAlteracao& r) { resultados.append(r); }),
                         servico::Verbos);
    }

    // The same change as a long job, named in the user's words.
    void ligarComoTrabalho()
    {
        if (!comecarTrabalho(QStringLiteral("ligar"), QStringLiteral("partida do servidor web"),
                             QStringLiteral("Ligando o servidor web…"), botao))
            return;
        servico::iniciar(this, kWebDasGuardas, concluirOrdem(QStringLiteral("ligar")), servico::Verbos);
    }

    // A read of its own (for the waiting note).
    void ler()
    {
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/Samba"),
                             [](bool, const servico::Estado&, const QString&) {});
    }

    // A button that reads before its dialog opens, as a handler is written:
    // the order from the press, the dialog through the order.
    void lerEAbrir()
    {
        const QString chave = QStringLiteral("ler-e-abrir");
        if (!comecarOrdem(chave, botao))
            return;
        ++leiturasPedidas;
        servico::pedirEstado(this, kWebDasGuardas, [this, chave](bool ok, const servico::Estado&, const QString&) {
            if (!ok) {
                terminarOrdem(chave);
                return;
            }
            abrirDialogoDaOrdem(
                chave, [this] { ++dialogosAbertos; }, [this] { ++dialogosDesistidos; });
        });
    }
    int leiturasPedidas = 0;
    int dialogosAbertos = 0;
    int dialogosDesistidos = 0;

    using PaginaDeAba::abrirDialogoDaOrdem;
    using PaginaDeAba::abrirDialogoDaResposta;
    using PaginaDeAba::abrirDialogoDaRespostaDaTela;
    using PaginaDeAba::abrirDialogoDaRespostaJa;
    using PaginaDeAba::avisarLeitura;
    using PaginaDeAba::comecarOrdem;
    using PaginaDeAba::comecarTrabalho;
    using PaginaDeAba::concluirOrdem;
    using PaginaDeAba::limparAvisoDeLeitura;
    using PaginaDeAba::mostrarAviso;
    using PaginaDeAba::mostrarErroDeLeitura;
    using PaginaDeAba::mostrarInformacao;
    using PaginaDeAba::mostrarProgresso;
    using PaginaDeAba::terminarOrdem;
};

class TelaDeOrdens : public Tela {
public:
    Abas* abas = nullptr;
    PaginaDeOrdem* primeira = nullptr;
    PaginaDeOrdem* segunda = nullptr;

    explicit TelaDeOrdens(bool colocarInformacao = true)
        : Tela(QStringLiteral("guardas"), QStringLiteral("Guardas"), nullptr)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(linhaDeAviso());
        if (colocarInformacao)
            coluna->addWidget(linhaDeInformacao());
        abas = new Abas(this);
        primeira = new PaginaDeOrdem;
        segunda = new PaginaDeOrdem;
        abas->acrescentar(QStringLiteral("a"), QStringLiteral("A"), primeira);
        abas->acrescentar(QStringLiteral("b"), QStringLiteral("B"), segunda);
        coluna->addWidget(abas);
        usarAbas(abas);
    }
};

int vezesEnviada(const QStringList& linhas, const QString& linha)
{
    return int(linhas.count(linha));
}

} // namespace

class TesteGuardasDaMoldura : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    teste::EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }

    void init()
    {
        eq.limparFalhas();
        eq.limparComandos();
        if (!Sessao::instancia()->conectado() || Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        AvisoDeEspera::definirLimiarMs(0);
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    // A second click while the first answer is delayed sends nothing; the
    // button is unavailable, saying the order runs, until the answer (a
    // success, an error, a link lost on the way, a logout), then it is back
    // as it was.
    void segundoCliqueNaoEnviaOutraOrdem_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::newRow("sucesso") << QStringLiteral("sucesso");
        QTest::newRow("erro") << QStringLiteral("erro");
        QTest::newRow("conexao perdida") << QStringLiteral("queda");
        QTest::newRow("saida da sessao") << QStringLiteral("saida");
    }
    void segundoCliqueNaoEnviaOutraOrdem()
    {
        QFETCH(QString, fim);
        sim::Falha falha = sim::Falha::atraso(1500);
        if (fim == QLatin1String("erro"))
            falha = sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O servidor está ocupado."));
        else if (fim == QLatin1String("queda"))
            falha = sim::Falha::queda();
        falha.atrasoMs = 1500;
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), falha);

        TelaDeOrdens tela;
        tela.entrar();
        PaginaDeOrdem* p = tela.primeira;
        QSignalSpy mudaram(p, &PaginaDeAba::ordensMudaram);
        p->botao->click();
        QVERIFY(!p->botao->isEnabled());
        QVERIFY(p->botao->toolTip().contains(QStringLiteral("LIGAR: em andamento")));
        QVERIFY(tela.ordemEmAndamento(QStringLiteral("ligar")));
        QCOMPARE(mudaram.size(), 1);
        // The second click: on the button (unavailable) and straight into the
        // handler, as a key press or a context menu would.
        p->botao->click();
        p->ligar();
        QCOMPARE(p->enviadas, 1);
        QTRY_COMPARE(vezesEnviada(eq.linhas(), kLinhaDeIniciar), 1);

        if (fim == QLatin1String("saida")) {
            Sessao::instancia()->desconectar();
            // Back at once, without waiting for an answer that never comes.
            QVERIFY(p->botao->isEnabled());
        } else {
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(p->resultados.size(), 1);
            QCOMPARE(p->resultados.first().ok, fim == QLatin1String("sucesso"));
            // A change whose answer the lost link never brought may have been
            // made: said as a warning, not a failure.
            QCOMPARE(tela.linhaDeAviso()->cor(),
                     fim == QLatin1String("sucesso")     ? Rotulo::Ok
                         : fim == QLatin1String("queda") ? Rotulo::Atencao
                                                         : Rotulo::Perigo);
            QCOMPARE(p->recargas, 1);
        }
        QVERIFY(p->botao->isEnabled());
        QCOMPARE(p->botao->toolTip(), QStringLiteral("Liga o servidor web."));
        QVERIFY(!tela.ordemEmAndamento(QStringLiteral("ligar")));
        QCOMPARE(mudaram.size(), 2);
        QCOMPARE(vezesEnviada(eq.linhas(), kLinhaDeIniciar), 1);

        // After a new login the button works again.
        if (!Sessao::instancia()->conectado())
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.limparFalhas();
        p->botao->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(vezesEnviada(eq.linhas(), kLinhaDeIniciar), 2);
        QVERIFY(p->botao->isEnabled());
    }

    // A button that reads before its dialog opens is one intention from the
    // press: while its read waits behind a long request of another screen,
    // the button is busy and says so, a second press (on the button or
    // straight into the handler) asks nothing, and one dialog opens; or none,
    // when the screen or the page was left or the read failed, and the
    // button is back either way.
    void leituraAntesDoDialogoEUmaIntencao_data()
    {
        QTest::addColumn<QString>("quem");
        QTest::addColumn<QString>("fim");
        QTest::newRow("tela") << QStringLiteral("tela") << QStringLiteral("abre");
        QTest::newRow("tela deixada") << QStringLiteral("tela") << QStringLiteral("sair");
        QTest::newRow("página") << QStringLiteral("pagina") << QStringLiteral("abre");
        QTest::newRow("página deixada pela outra aba") << QStringLiteral("pagina") << QStringLiteral("outra aba");
        QTest::newRow("leitura recusada") << QStringLiteral("pagina") << QStringLiteral("erro");
    }
    void leituraAntesDoDialogoEUmaIntencao()
    {
        QFETCH(QString, quem);
        QFETCH(QString, fim);
        const QString linhaDaLeitura = QStringLiteral("'/opt/zuna/bin/ServidorWeb' 'status'");
        // The long request that holds the queue, and the read behind it.
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::atraso(1500));
        if (fim == QLatin1String("erro"))
            eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("status"),
                            sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Ocupado.")));
        TelaDeOrdens tela;
        tela.entrar();
        TelaDeOrdens outra;
        outra.primeira->ligar();
        PaginaDeOrdem* p = tela.primeira;
        const QString chave = QStringLiteral("ler-e-abrir");
        int dialogosDaTela = 0;
        int desistidosDaTela = 0;
        std::function<void()> pressionar;
        if (quem == QLatin1String("tela")) {
            pressionar = [&] {
                if (!tela.comecarOrdem(chave, p->botao))
                    return;
                ++p->leiturasPedidas;
                servico::pedirEstado(&tela, kWebDasGuardas, [&](bool, const servico::Estado&, const QString&) {
                    tela.abrirDialogoDaOrdem(
                        chave, [&] { ++dialogosDaTela; }, [&] { ++desistidosDaTela; });
                });
            };
        } else {
            pressionar = [p] { p->lerEAbrir(); };
        }
        disconnect(p->botao, &BotaoCyber::clicked, p, &PaginaDeOrdem::ligar);
        connect(p->botao, &BotaoCyber::clicked, p, [&] { pressionar(); });

        p->botao->click();
        QCOMPARE(p->leiturasPedidas, 1);
        QVERIFY(!p->botao->isEnabled());
        QVERIFY(p->botao->toolTip().contains(QStringLiteral("em andamento")));
        p->botao->click();
        pressionar();
        QCOMPARE(p->leiturasPedidas, 1);
        if (fim == QLatin1String("sair"))
            tela.sair();
        else if (fim == QLatin1String("outra aba"))
            tela.abas->mostrar(QStringLiteral("b"));
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela.ordemEmAndamento(chave));
        QVERIFY(p->botao->isEnabled());
        QCOMPARE(vezesEnviada(eq.linhas(), kLinhaDeIniciar), 1);
        // Leaving may give the read up before it was sent; it never goes twice.
        const bool deixada = fim == QLatin1String("sair") || fim == QLatin1String("outra aba");
        if (deixada)
            QVERIFY(vezesEnviada(eq.linhas(), linhaDaLeitura) <= 1);
        else
            QCOMPARE(vezesEnviada(eq.linhas(), linhaDaLeitura), 1);
        const int abertos = quem == QLatin1String("tela") ? dialogosDaTela : p->dialogosAbertos;
        const int desistidos = quem == QLatin1String("tela") ? desistidosDaTela : p->dialogosDesistidos;
        QCOMPARE(abertos, fim == QLatin1String("abre") ? 1 : 0);
        QVERIFY(desistidos <= (deixada ? 1 : 0));
        eq.limparFalhas();
    }

    // What the screen does to the button while the order runs applies at
    // its end, and the button stays unavailable meanwhile.
    void botaoSegueOQueATelaPediuDurante()
    {
        TelaDeOrdens tela;
        BotaoCyber* b = tela.primeira->botao;
        QVERIFY(tela.comecarOrdem(QStringLiteral("x"), b));
        b->setEnabled(true);
        QVERIFY(!b->isEnabled());
        b->setToolTip(QStringLiteral("Outra dica."));
        QVERIFY(b->toolTip().contains(QStringLiteral("em andamento")));
        tela.terminarOrdem(QStringLiteral("x"));
        QVERIFY(b->isEnabled());
        QCOMPARE(b->toolTip(), QStringLiteral("Outra dica."));

        QVERIFY(tela.comecarOrdem(QStringLiteral("x"), b));
        desabilitarComMotivo(b, QStringLiteral("LIGAR"), QStringLiteral("Escolha um site antes."));
        QVERIFY(b->toolTip().contains(QStringLiteral("em andamento")));
        tela.terminarOrdem(QStringLiteral("x"));
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->toolTip(), QStringLiteral("LIGAR: Escolha um site antes."));

        // Two orders on one button: it comes back when the last ends.
        b->setEnabled(true);
        QVERIFY(tela.comecarOrdem(QStringLiteral("a"), b));
        QVERIFY(tela.comecarOrdem(QStringLiteral("b"), b));
        tela.terminarOrdem(QStringLiteral("a"));
        QVERIFY(!b->isEnabled());
        tela.terminarOrdem(QStringLiteral("b"));
        QVERIFY(b->isEnabled());
    }

    // An answer that comes after its order was ended (the session ended
    // meanwhile) does not end the newer order under the same key.
    void respostaAtrasadaNaoTerminaOrdemNova()
    {
        TelaDeOrdens tela;
        BotaoCyber* b = tela.primeira->botao;
        QVERIFY(tela.comecarOrdem(QStringLiteral("ligar"), b));
        const dominio::AoAlterar velha = tela.concluirOrdem(QStringLiteral("ligar"));
        tela.terminarOrdem(QStringLiteral("ligar"));
        QVERIFY(tela.comecarOrdem(QStringLiteral("ligar"), b));
        velha(true, QStringLiteral("Feito."), QString());
        QVERIFY(tela.ordemEmAndamento(QStringLiteral("ligar")));
        QVERIFY(!b->isEnabled());
        QCOMPARE(tela.linhaDeAviso()->texto(), QStringLiteral("Feito."));
    }

    // The outcome of a change stays on the notice line whatever
    // informational note comes after it, and the note stays too.
    void informacaoNuncaEscondeOResultado_data()
    {
        QTest::addColumn<bool>("colocada");
        QTest::newRow("linha colocada pela tela") << true;
        QTest::newRow("linha colocada pela moldura") << false;
    }
    void informacaoNuncaEscondeOResultado()
    {
        QFETCH(bool, colocada);
        TelaDeOrdens tela(colocada);
        tela.resize(600, 400);
        tela.show();
        tela.entrar();
        const QString limite = QStringLiteral("Mostrando os primeiros 2000 snapshots; +100 ficaram de fora.");
        QVERIFY(tela.comecarOrdem(QStringLiteral("reverter")));
        tela.concluirOrdem(QStringLiteral("reverter"))(false, QString(), QStringLiteral("Reversão recusada."));
        tela.primeira->mostrarInformacao(limite, Rotulo::Atencao);
        QCOMPARE(tela.linhaDeAviso()->texto(), QStringLiteral("Reversão recusada."));
        QCOMPARE(tela.linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(tela.linhaDeAviso()->isVisible());
        QCOMPARE(tela.linhaDeInformacao()->texto(), limite);
        QVERIFY(tela.linhaDeInformacao()->isVisible());
        // Right under the notice line.
        auto* coluna = qobject_cast<QVBoxLayout*>(tela.layout());
        QVERIFY(coluna);
        QCOMPARE(coluna->indexOf(tela.linhaDeInformacao()), coluna->indexOf(tela.linhaDeAviso()) + 1);

        // A later success replaces the error; the note stays.
        tela.concluir(dominio::ResultadoDeAlteracao{true, QStringLiteral("Revertido."), {}, {}, true});
        QCOMPARE(tela.linhaDeAviso()->texto(), QStringLiteral("Revertido."));
        QCOMPARE(tela.linhaDeInformacao()->texto(), limite);
        tela.limparInformacao();
        QVERIFY(tela.linhaDeInformacao()->isHidden());
        QCOMPARE(tela.linhaDeAviso()->texto(), QStringLiteral("Revertido."));
    }

    // What may replace what on the notice line. Each row is a sequence of
    // steps, one letter each: O starts the order "restaurar", P shows its
    // progress, F and S end it with an error or a success, T ends it with
    // no outcome; L opens a read ("Lendo…"), C is the read's answer, E the
    // read's failure; A is the screen's own notice. An order's progress and
    // its outcome outrank a read's passing notice; an outcome the user saw
    // before opening a read gives way to it.
    void avisoDeOrdemSuperaLeitura_data()
    {
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cor");
        const QString progresso = QStringLiteral("Restaurando banco…");
        const QString erro = QStringLiteral("Sem espaço no volume.");
        const QString feito = QStringLiteral("Máquina restaurada ao retrato.");
        const QString lendo = QStringLiteral("Lendo…");
        const QString falhaDaLeitura = QStringLiteral("Não consegui ler.");
        const int ok = Rotulo::Ok;
        const int perigo = Rotulo::Perigo;
        QTest::newRow("leitura sozinha") << "L" << lendo << ok;
        QTest::newRow("resposta da leitura") << "LC" << QString() << ok;
        QTest::newRow("falha da leitura") << "LE" << falhaDaLeitura << perigo;
        QTest::newRow("leitura durante o progresso") << "OPL" << progresso << ok;
        QTest::newRow("resposta durante o progresso") << "OPLC" << progresso << ok;
        QTest::newRow("falha de leitura durante o progresso") << "OPLE" << progresso << ok;
        QTest::newRow("erro do trabalho e depois a resposta") << "OPLFC" << erro << perigo;
        QTest::newRow("erro do trabalho e depois a falha da leitura") << "OPLFE" << erro << perigo;
        QTest::newRow("sucesso sem progresso e depois a resposta") << "OLSC" << feito << ok;
        QTest::newRow("leitura aberta depois do erro") << "OPFL" << lendo << ok;
        QTest::newRow("resposta de leitura aberta depois do erro") << "OPFLC" << QString() << ok;
        QTest::newRow("falha de leitura aberta depois do erro") << "OPFLE" << falhaDaLeitura << perigo;
        QTest::newRow("ordem terminada sem desfecho") << "OPTL" << lendo << ok;
        QTest::newRow("progresso de uma ordem anterior de mesma chave") << "OPTOLC" << QString() << ok;
        QTest::newRow("aviso da tela dá lugar à leitura") << "ALC" << QString() << ok;
    }
    void avisoDeOrdemSuperaLeitura()
    {
        QFETCH(QString, passos);
        QFETCH(QString, texto);
        QFETCH(int, cor);
        TelaDeOrdens tela;
        tela.resize(600, 400);
        tela.show();
        tela.entrar();
        const QString ordem = QStringLiteral("restaurar");
        PaginaDeOrdem* pagina = tela.primeira;
        for (QChar passo : passos) {
            switch (passo.unicode()) {
            case u'O': QVERIFY(pagina->comecarOrdem(ordem)); break;
            case u'P': pagina->mostrarProgresso(ordem, QStringLiteral("Restaurando banco…")); break;
            case u'F': pagina->concluirOrdem(ordem)(false, QString(), QStringLiteral("Sem espaço no volume.")); break;
            case u'S':
                pagina->concluirOrdem(ordem)(true, QStringLiteral("Máquina restaurada ao retrato."), QString());
                break;
            case u'T': pagina->terminarOrdem(ordem); break;
            case u'L': pagina->avisarLeitura(QStringLiteral("Lendo…")); break;
            case u'C': pagina->limparAvisoDeLeitura(); break;
            case u'E': pagina->mostrarErroDeLeitura(QStringLiteral("Não consegui ler.")); break;
            case u'A': pagina->mostrarAviso(QStringLiteral("Espere a lista ser lida."), Rotulo::Atencao); break;
            default: QFAIL("passo desconhecido");
            }
        }
        const LinhaDeAviso* linha = tela.linhaDeAviso();
        QCOMPARE(linha->isHidden() ? QString() : linha->texto(), texto);
        QCOMPARE(linha->isHidden(), texto.isEmpty());
        if (!texto.isEmpty())
            QCOMPARE(int(linha->cor()), cor);
    }

    // A reply may open a dialog only while its screen is shown, and for a
    // page only while it is the page shown; otherwise its fallback runs.
    void dialogoSoNaTelaMostrada()
    {
        TelaDeOrdens tela;
        const auto naTela = [&tela] {
            QString visto;
            tela.abrirDialogoDaResposta([&] { visto = QStringLiteral("abriu"); }, {},
                                        [&] { visto = QStringLiteral("não"); });
            return visto;
        };
        const auto naPagina = [](PaginaDeOrdem* pagina) {
            QString visto;
            pagina->abrirDialogoDaResposta([&] { visto = QStringLiteral("abriu"); },
                                           [&] { visto = QStringLiteral("não"); });
            return visto;
        };
        const QString abriu = QStringLiteral("abriu");
        const QString nao = QStringLiteral("não");
        tela.entrar();
        QCOMPARE(naTela(), abriu);
        QCOMPARE(naPagina(tela.primeira), abriu);
        QCOMPARE(naPagina(tela.segunda), nao);
        tela.abas->mostrar(QStringLiteral("b"));
        QCOMPARE(naPagina(tela.primeira), nao);
        QCOMPARE(naPagina(tela.segunda), abriu);
        tela.sair();
        QCOMPARE(naTela(), nao);
        QCOMPARE(naPagina(tela.segunda), nao);
        tela.entrar();
        QCOMPARE(naPagina(tela.segunda), abriu);
    }

    // A modal dialog the user opened (a confirmation, an editor) is never
    // covered by the dialog of a reply asked from outside it: that one waits
    // and opens once the user closed theirs, or says its outcome on the
    // notice line when by then its screen (or page) is no longer shown or a
    // later reply took its place; a question that cannot wait is not asked.
    // A panel shown inside the user's dialog opens its replies' dialogs over
    // it, at once. `pedinte`: who asks the reply's dialog (the screen, the
    // page shown, a panel that opens for the screen, the page's question
    // that cannot wait; "duas": two reads of the screen). `dentro`: the
    // panel sits in the user's dialog and reads while it is open; otherwise
    // the read was sent before the user opened it. `durante`: what the user
    // does through their dialog (leave the screen, show another tab).
    void dialogoDoUsuarioNaoFicaPorBaixo_data()
    {
        QTest::addColumn<QString>("pedinte");
        QTest::addColumn<bool>("dentro");
        QTest::addColumn<QString>("durante");
        QTest::addColumn<QString>("esperado");
        const QString depois = QStringLiteral("usuário abriu|usuário fechou|resposta 1 abriu");
        const QString recusada = QStringLiteral("usuário abriu|resposta 1: não|usuário fechou");
        QTest::newRow("tela: a resposta espera") << "tela" << false << "" << depois;
        QTest::newRow("página mostrada: a resposta espera") << "pagina" << false << "" << depois;
        QTest::newRow("painel que abre pela tela: a resposta espera") << "painel" << false << "" << depois;
        QTest::newRow("duas respostas: a última espera, a outra diz o desfecho")
            << "duas" << false << ""
            << "usuário abriu|resposta 1: não|usuário fechou|resposta 2 abriu";
        QTest::newRow("pergunta que não espera: não é feita") << "ja" << false << "" << recusada;
        QTest::newRow("painel dentro do diálogo do usuário: abre por cima")
            << "painel" << true << ""
            << "usuário abriu|resposta 1 abriu|usuário fechou";
        QTest::newRow("tela deixada pelo diálogo: o desfecho na linha") << "tela" << false << "sair" << recusada;
        QTest::newRow("outra aba mostrada pelo diálogo: o desfecho na linha")
            << "pagina" << false << "aba"
            << "usuário abriu|usuário fechou|resposta 1: não";
    }
    void dialogoDoUsuarioNaoFicaPorBaixo()
    {
        QFETCH(QString, pedinte);
        QFETCH(bool, dentro);
        QFETCH(QString, durante);
        QFETCH(QString, esperado);
        TelaDeOrdens tela;
        tela.resize(600, 400);
        tela.show();
        tela.entrar();
        auto* painel = new PaginaDeOrdem;
        painel->setParent(&tela);
        painel->hide();
        QStringList eventos;

        // A read whose reply opens a dialog, asked the way each one asks it.
        int leituras = 0;
        const auto ler = [&] {
            const int n = ++leituras;
            QObject* contexto = pedinte == QLatin1String("painel") ? static_cast<QObject*>(painel) : tela.primeira;
            servico::pedirEstado(
                contexto, QStringLiteral("/opt/zuna/bin/Samba"), [&, n](bool, const servico::Estado&, const QString&) {
                    const auto abrir = [&tela, &eventos, n] {
                        eventos << QStringLiteral("resposta %1 abriu").arg(n);
                        DialogoAjuda::mostrar(&tela, QStringLiteral("Estado do Samba"), QStringLiteral("<p>Lido.</p>"));
                    };
                    const auto senao = [&tela, &eventos, n] {
                        eventos << QStringLiteral("resposta %1: não").arg(n);
                        tela.mostrarAviso(QStringLiteral("Estado do Samba lido."), Rotulo::Ok);
                    };
                    if (pedinte == QLatin1String("pagina"))
                        tela.primeira->abrirDialogoDaResposta(abrir, senao);
                    else if (pedinte == QLatin1String("painel"))
                        painel->abrirDialogoDaRespostaDaTela(abrir, senao);
                    else if (pedinte == QLatin1String("ja")) {
                        if (!tela.primeira->abrirDialogoDaRespostaJa(abrir))
                            senao();
                    } else
                        tela.abrirDialogoDaResposta(abrir, {}, senao);
                });
        };

        teste::UsuarioDeDialogos usuario;
        usuario.responder([&](teste::DialogoAberto& d) {
            eventos << QStringLiteral("usuário abriu");
            if (dentro)
                ler();
            // The replies come while the user's dialog is open.
            QVERIFY(teste::esperarSemPedidos());
            if (durante == QLatin1String("sair"))
                tela.sair();
            else if (durante == QLatin1String("aba"))
                tela.abas->mostrar(QStringLiteral("b"));
            QVERIFY(teste::esperarSemPedidos());
            d.cancelar();
        });
        if (!dentro) {
            ler();
            if (pedinte == QLatin1String("duas"))
                ler();
        }
        {
            Dialogo doUsuario(QStringLiteral("Remover a conta?"), &tela);
            if (dentro) {
                doUsuario.acrescentarWidget(painel);
                painel->show();
            }
            doUsuario.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
            QCOMPARE(doUsuario.exec(), int(QDialog::Rejected));
            eventos << QStringLiteral("usuário fechou");
            if (dentro)
                painel->setParent(&tela);
        }
        QTRY_COMPARE(eventos.join(QLatin1Char('|')), esperado);
        // Nothing more opens afterwards.
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eventos.join(QLatin1Char('|')), esperado);
        if (esperado.contains(QLatin1String(": não")))
            QCOMPARE(tela.linhaDeAviso()->texto(), QStringLiteral("Estado do Samba lido."));
    }

    // A disabled action says which action and why.
    void motivoNomeiaAAcao()
    {
        QCOMPARE(recusaSomenteLeitura(QStringLiteral("EXECUTAR")),
                 QStringLiteral("EXECUTAR: sua sessão é somente leitura."));
        QWidget pai;
        auto* b = new BotaoCyber(QStringLiteral("VARRER"), &pai);
        desabilitarComMotivo(b, QStringLiteral("VARRER"), QStringLiteral("Informe a faixa de endereços."));
        QVERIFY(!b->isEnabled());
        QCOMPARE(b->toolTip(), QStringLiteral("VARRER: Informe a faixa de endereços."));
        QCOMPARE(b->accessibleDescription(), b->toolTip());
    }

    // A request that waits behind a slow one: the screen that asked says so
    // on its informational line, what runs in the user's words (the job of
    // the screen that asked it, else that screen's name; never the tool and
    // its verb) and since when, and nothing once its turn came; the notice
    // line and the screen's own note are kept.
    void avisoDeEsperaAtrasDeUmPedidoLento_data()
    {
        QTest::addColumn<bool>("comoTrabalho");
        QTest::addColumn<QString>("oQue");
        QTest::newRow("um trabalho") << true << "partida do servidor web";
        QTest::newRow("uma ordem sem nome") << false << "um pedido da tela Guardas";
    }
    void avisoDeEsperaAtrasDeUmPedidoLento()
    {
        QFETCH(bool, comoTrabalho);
        QFETCH(QString, oQue);
        AvisoDeEspera::definirLimiarMs(300);
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::retida());
        TelaDeOrdens lenta;
        TelaDeOrdens esperando;
        lenta.entrar();
        esperando.entrar();
        esperando.mostrarAviso(QStringLiteral("Salvo."), Rotulo::Ok);
        esperando.mostrarInformacao(QStringLiteral("3 conexões agora."));

        if (comoTrabalho)
            lenta.primeira->ligarComoTrabalho();
        else
            lenta.primeira->ligar();
        esperando.primeira->ler();
        QTRY_VERIFY_WITH_TIMEOUT(!esperando.avisoDeEspera().isEmpty(), 5000);
        QVERIFY2(esperando.avisoDeEspera().startsWith(
                     QStringLiteral("Esperando o equipamento terminar: %1 (há ").arg(oQue)),
                 qPrintable(esperando.avisoDeEspera()));
        QCOMPARE(esperando.linhaDeInformacao()->texto(),
                 QStringLiteral("3 conexões agora.\n") + esperando.avisoDeEspera());
        // The one running its own request waits behind nobody.
        QVERIFY(lenta.avisoDeEspera().isEmpty());
        QCOMPARE(esperando.linhaDeAviso()->texto(), QStringLiteral("Salvo."));
        // It counts on while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(esperando.avisoDeEspera().contains(QStringLiteral("(há 1 s)")), 5000);

        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(esperando.avisoDeEspera().isEmpty());
        QCOMPARE(esperando.linhaDeInformacao()->texto(), QStringLiteral("3 conexões agora."));
        QCOMPARE(esperando.linhaDeAviso()->texto(), QStringLiteral("Salvo."));
    }

    // Short waits say nothing.
    void esperaCurtaNaoDizNada()
    {
        // A threshold no wait here comes near, however slow the machine.
        AvisoDeEspera::definirLimiarMs(3600 * 1000);
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::retida());
        TelaDeOrdens lenta;
        TelaDeOrdens esperando;
        bool disse = false;
        int olhadas = 0;
        QTimer olho;
        connect(&olho, &QTimer::timeout, this, [&] {
            ++olhadas;
            disse = disse || !esperando.avisoDeEspera().isEmpty();
        });
        olho.start(20);
        lenta.primeira->ligar();
        esperando.primeira->ler();
        QTRY_COMPARE(eq.retidas(), 1);
        // Looked at a dozen times while the read waits, and a few after.
        const int antes = olhadas;
        QTRY_VERIFY(olhadas >= antes + 12);
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        const int depois = olhadas;
        QTRY_VERIFY(olhadas >= depois + 5);
        QVERIFY(!disse);
        QVERIFY(esperando.linhaDeInformacao()->texto().isEmpty());
    }

    void textoDeEspera_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("Esperando o equipamento terminar: X (há 0 s)");
        QTest::newRow("segundos") << qint64(59999) << QStringLiteral("Esperando o equipamento terminar: X (há 59 s)");
        QTest::newRow("um minuto") << qint64(60000) << QStringLiteral("Esperando o equipamento terminar: X (há 1 min)");
        QTest::newRow("minutos") << qint64(179000) << QStringLiteral("Esperando o equipamento terminar: X (há 2 min)");
    }
    void textoDeEspera()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, texto);
        QCOMPARE(AvisoDeEspera::texto(QStringLiteral("X"), ms), texto);
    }

    void descricaoDoComando_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("ferramenta e verbo") << QStringLiteral("'/opt/zuna/bin/Bancos' 'exportar' '{\"base\":\"x y\"}'")
                                            << QStringLiteral("Bancos exportar");
        QTest::newRow("verbo com hífen") << QStringLiteral("'/opt/zuna/bin/Virtual' 'vm-snapshot-restaurar' '{}'")
                                         << QStringLiteral("Virtual vm-snapshot-restaurar");
        QTest::newRow("sem aspas") << QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null")
                                   << QStringLiteral("Autenticacao login");
        QTest::newRow("argumento JSON no lugar do verbo") << QStringLiteral("'/opt/zuna/bin/X' '{\"a\":1}'")
                                                         << QStringLiteral("X");
        QTest::newRow("entrada padrão") << QStringLiteral("'/opt/zuna/bin/X' -") << QStringLiteral("X");
        QTest::newRow("vazio") << QString() << QString();
    }
    void descricaoDoComando()
    {
        QFETCH(QString, comando);
        QFETCH(QString, descricao);
        QCOMPARE(Sessao::descreverComando(comando), descricao);
    }

    // What runs, while the rest of a request given up holds it up: whose
    // rest it is, on which screen, and at most how much is left when known.
    void oQueRodaAtrasDeUmResto_data()
    {
        QTest::addColumn<bool>("fluxo");
        QTest::addColumn<bool>("comTela");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("oQue");
        QTest::newRow("acompanhamento parado")
            << true << true << qint64(8192) << "os dados do acompanhamento parado na tela Guardas, faltam até 8.0 KB";
        QTest::newRow("leitura deixada, quanto falta sem saber")
            << false << true << qint64(0) << "o resto da leitura deixada na tela Guardas";
        QTest::newRow("tela que já se foi")
            << false << false << qint64(1536) << "o resto da leitura deixada, faltam até 1.5 KB";
    }
    void oQueRodaAtrasDeUmResto()
    {
        QFETCH(bool, fluxo);
        QFETCH(bool, comTela);
        QFETCH(qint64, bytes);
        QFETCH(QString, oQue);
        TelaDeOrdens tela;
        Sessao::EmCurso curso;
        curso.bilhete = 7;
        curso.descricao = QStringLiteral("Hora ler");
        curso.contexto = &tela;
        curso.restoBilhete = 5;
        curso.restoDeFluxo = fluxo;
        curso.restoContexto = comTela ? tela.primeira : nullptr;
        curso.restoBytes = bytes;
        QCOMPARE(AvisoDeEspera::oQueRoda(curso), oQue);
        curso.restoBilhete = 0;
        QCOMPARE(AvisoDeEspera::oQueRoda(curso), QStringLiteral("um pedido da tela Guardas"));
    }

    // The caller's description wins over the tool and verb, for what is
    // asked while it lives.
    void descricaoDoChamador()
    {
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("iniciar"), sim::Falha::atraso(800));
        TelaDeOrdens tela;
        {
            Sessao::Descricao d(QStringLiteral("a partida do servidor web"));
            tela.primeira->ligar();
        }
        tela.primeira->ler();
        QCOMPARE(Sessao::instancia()->emCurso().descricao, QStringLiteral("a partida do servidor web"));
        QCOMPARE(Sessao::instancia()->emEspera().size(), 1);
        QCOMPARE(Sessao::instancia()->emEspera().first().contexto.data(), tela.primeira);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(Sessao::instancia()->emCurso().bilhete, quint64(0));
        QVERIFY(Sessao::instancia()->emEspera().isEmpty());
    }
};

ZUNA_TESTE_MAIN(tst_guardas_da_moldura, TesteGuardasDaMoldura)
#include "tst_guardas_da_moldura.moc"
