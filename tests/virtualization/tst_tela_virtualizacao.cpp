// The virtual machines screen against the simulated appliance: readiness,
// the machine and network tables with their row buttons, the power actions
// with their confirmations, a machine's information and the appliance's
// capacity, a reload while a row's dialog is open, a read-only run, and
// screenshots.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/AvisoDeEspera.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/AbaRedesVirtuais.h"
#include "virtualization/TelaVirtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QDialog>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <utility>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kToolTelaVm = QStringLiteral("Virtualizacao");
// What the frame says, under the outcome that holds the line, of a reply's
// dialog that never opened.
const QString kJanelaNaoAberta = QStringLiteral("A janela de uma resposta do equipamento não foi aberta: a tela foi "
                                                "deixada ou outra resposta tomou a vez dela. Peça de novo.");

QString linhaTelaVm(const QString& verbo, const QString& argumento = QString())
{
    QString l = QStringLiteral("'/opt/zuna/bin/Virtualizacao' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

const QStringList kRecargaTelaVm{linhaTelaVm(QStringLiteral("vm-listar")), linhaTelaVm(QStringLiteral("switch-listar")),
                                 linhaTelaVm(QStringLiteral("iso-listar"))};

QJsonObject maquinaTelaVm(const QString& nome, const QString& estado, int pid = 0, const QString& vnc = QString(),
                          const QString& memoria = QStringLiteral("2048M"))
{
    return QJsonObject{{QStringLiteral("name"), nome},     {QStringLiteral("datastore"), QStringLiteral("default")},
                       {QStringLiteral("loader"), "grub"}, {QStringLiteral("memory"), memoria},
                       {QStringLiteral("state"), estado},  {QStringLiteral("vnc"), vnc},
                       {QStringLiteral("cpu"), 2},         {QStringLiteral("pid"), pid}};
}

QStringList colunaTelaVm(zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

} // namespace

namespace zuna {

namespace vz = dominio::virtualizacao;

class TesteTelaVirtualizacao : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaVirtualizacao* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
    }

    void semear(const std::function<void(QJsonObject&)>& mudar) { eq.ferramenta(kToolTelaVm)->alterarEstado(mudar); }

    void definirMaquinas(const QJsonArray& maquinas)
    {
        semear([&](QJsonObject& e) { e.insert(QStringLiteral("maquinas"), maquinas); });
    }

    QString mensagem() const { return tela->linhaDeAviso()->isHidden() ? QString() : tela->linhaDeAviso()->texto(); }

    TabelaCyber* tabela() const { return tela->abaMaquinas->tabela; }

    // The row's actions as "chave+" (enabled) or "chave-": icon keys, or the
    // text of a text button.
    QStringList botoesDaLinha(int linha) const
    {
        QStringList saida;
        for (const AcaoDaLinha& a : tabela()->acoes(linha))
            saida << a.chave + (a.habilitada ? QLatin1Char('+') : QLatin1Char('-'));
        return saida;
    }

    // What the row's action says of itself (its tooltip).
    QString dica(int linha, const QString& chave) const
    {
        const std::optional<AcaoDaLinha> a = tabela()->acao(linha, chave);
        return a ? a->dica : QStringLiteral("(sem ação %1)").arg(chave);
    }

    // A click on the action where it is painted.
    bool clicar(int linha, const QString& chave) { return teste::acionarNaTabela(tabela(), linha, chave); }

    int linhaDe(const QString& nome) const
    {
        const QList<vz::Maquina>& l = tela->maquinas();
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).nome == nome)
                return i;
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().maquina().definirMovimento(false);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void init()
    {
        // A test that logged in read-only and failed half-way leaves that login.
        if (Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.ferramenta(kToolTelaVm)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaVirtualizacao;
        tela->resize(1280, 720);
        tela->show();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    // Creating a machine waits for the virtual networks it offers: while
    // their read is under way the line asks to wait; once it failed, it says
    // no read comes by waiting. Neither opens the dialog or sends anything.
    void criacaoSemAsRedes_data()
    {
        QTest::addColumn<bool>("falhou");
        QTest::addColumn<QString>("dito");
        QTest::newRow("lendo") << false << "Espere a lista de redes virtuais ser lida.";
        QTest::newRow("leitura falhou") << true
                                        << "Não foi possível ler a lista de redes virtuais; nada foi enviado. Saia "
                                           "desta tela e volte a ela para ler de novo.";
    }
    void criacaoSemAsRedes()
    {
        QFETCH(bool, falhou);
        QFETCH(QString, dito);
        eq.definirFalha(kToolTelaVm, QStringLiteral("switch-listar"),
                        falhou ? sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem acesso às redes."))
                               : sim::Falha::retida());
        tela->entrar();
        if (falhou)
            QVERIFY(teste::esperarSemPedidos());
        else
            QTRY_VERIFY_WITH_TIMEOUT(eq.retidas() > 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(tela->abaMaquinas->tabela->rowCount() > 0, 20000);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        tela->abrirCriacao();
        QCOMPARE(mensagem(), dito);
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList{});
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
    }

    // A long list (machines or networks) goes while the screen is left, and
    // with it what the dialogs choose from: creating a machine, the boot
    // order, the capacity and a new network open nothing and send nothing
    // until the screen is shown and read again. Back, every row returns with
    // the one selected, and a row's action acts on its own record.
    void listaLongaSoltaAoSairEVoltaInteira_data()
    {
        QTest::addColumn<bool>("redes");
        QTest::newRow("máquinas") << false;
        QTest::newRow("redes virtuais") << true;
    }
    void listaLongaSoltaAoSairEVoltaInteira()
    {
        QFETCH(bool, redes);
        const int quantos = TabelaCyber::kListaLonga;
        semear([&](QJsonObject& e) {
            QJsonArray maquinas;
            QJsonArray switches;
            for (int i = 0; i < quantos; ++i) {
                const QString n = QStringLiteral("%1%2")
                                      .arg(redes ? QStringLiteral("rede") : QStringLiteral("vm"))
                                      .arg(i, 5, 10, QLatin1Char('0'));
                if (redes)
                    switches.append(QJsonObject{{QStringLiteral("name"), n},
                                                {QStringLiteral("type"), QStringLiteral("standard")},
                                                {QStringLiteral("iface"), QString()},
                                                {QStringLiteral("subnet"), QString()},
                                                {QStringLiteral("nat"), false}});
                else
                    maquinas.append(maquinaTelaVm(n, QStringLiteral("stopped")));
            }
            e.insert(QStringLiteral("maquinas"), maquinas);
            e.insert(QStringLiteral("switches"), switches);
        });
        const QString registro = redes ? QStringLiteral("rede01234") : QStringLiteral("vm01234");
        TabelaCyber* t = redes ? tela->abaRedes->tabela : tela->abaMaquinas->tabela;
        if (redes)
            tela->abas->mostrar(QStringLiteral("redes"));
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY_WITH_TIMEOUT(t->rowCount() >= quantos, 20000);
        const int escolhida = teste::linhaNaTabela(t, registro);
        QVERIFY(escolhida >= 0);
        t->selecionarLinha(escolhida);

        tela->sair();
        QCOMPARE(t->rowCount(), 0);
        {
            eq.limparComandos();
            UsuarioDeDialogos usuario;
            tela->abrirCriacao();
            if (redes) {
                tela->abrirRede();
            } else {
                tela->abrirOrdemDeArranque();
                tela->mostrarCapacidade();
            }
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(usuario.vistos().size(), 0);
            QCOMPARE(eq.linhas(), QStringList{});
        }

        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY_WITH_TIMEOUT(t->rowCount() >= quantos, 20000);
        QCOMPARE(t->linhaSelecionada(), escolhida);
        QCOMPARE(t->texto(escolhida, 0), registro);
        UsuarioDeDialogos usuario;
        QString titulo;
        usuario.responder([&](DialogoAberto& d) {
            titulo = d.titulo();
            d.cancelar();
        });
        QVERIFY(teste::acionarNaTabela(t, escolhida, QStringLiteral("remover")));
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY2(titulo.endsWith(registro + QLatin1Char('?')), qPrintable(titulo));
        // Read again, the lists are offered once more.
        usuario.responder([](DialogoAberto& d) { d.cancelar(); });
        tela->abrirCriacao();
        QCOMPARE(usuario.vistos().size(), 2);
        tela->sair();
    }

    // A machine's order key tells machines apart, also names of megabytes
    // that differ only at their end, and stays short.
    void chaveDaOrdemDeNomesLongos()
    {
        const QString comeco = QString(3 * kLetrasMostradas, QLatin1Char('m'));
        const QStringList nomes{QStringLiteral("banco"), QStringLiteral("banco2"), comeco + QStringLiteral("a"),
                                comeco + QStringLiteral("b"), comeco + QStringLiteral("ab"),
                                QString(kLetrasMostradas, QLatin1Char('m'))};
        QSet<QString> chaves;
        for (const QString& nome : nomes) {
            const QString chave = AbaMaquinasVirtuais::ordemDaMaquina(nome);
            QCOMPARE(AbaMaquinasVirtuais::ordemDaMaquina(nome), chave);
            QVERIFY(chave.size() <= kLetrasMostradas + 40);
            chaves.insert(chave);
        }
        QCOMPARE(chaves.size(), nomes.size());
    }

    // One order in flight per machine: a second "Iniciar" while the first
    // answer is on its way sends nothing, and the first answer stays on the
    // notice line (not "…já está ligada.").
    void iniciarDuasVezesEnviaUmaOrdem()
    {
        entrar();
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-acao"), sim::Falha::retida());
        eq.limparComandos();
        const int linha = linhaDe(QStringLiteral("banco"));
        QVERIFY(clicar(linha, QStringLiteral("Iniciar")));
        tela->confirmarAcao(tela->maquinas().at(linha), QStringLiteral("iniciar"));
        QTRY_COMPARE(eq.retidas(), 1);
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        int acoes = 0;
        for (const QString& l : eq.linhas())
            acoes += l.contains(QLatin1String("'vm-acao'")) ? 1 : 0;
        QCOMPARE(acoes, 1);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QVERIFY(!mensagem().contains(QStringLiteral("já está ligada")));

        // Once answered, the machine takes orders again.
        QVERIFY(!tela->abaMaquinas->ordemEmAndamento(AbaMaquinasVirtuais::ordemDaMaquina(QStringLiteral("banco"))));
    }

    // An appliance that answers a power order with what it is doing
    // ("Ligando banco…") while the machine comes up on its own: once the
    // list read after it shows the machine in the state asked for, the
    // notice line says so, never the stale "Ligando…".
    void energiaEmCursoDaLugarAoEstado_data()
    {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("desfecho");
        QTest::newRow("iniciar") << "banco"
                                 << "Iniciar"
                                 << "Ligando banco…"
                                 << "banco ligada.";
        QTest::newRow("desligar") << "web01"
                                  << "parar"
                                  << "Desligando web01..."
                                  << "web01 desligada.";
    }
    void energiaEmCursoDaLugarAoEstado()
    {
        QFETCH(QString, maquina);
        QFETCH(QString, acao);
        QFETCH(QString, resposta);
        QFETCH(QString, desfecho);
        entrar();
        sim::Falha emCurso = sim::Falha::hostil(resposta.toUtf8());
        emCurso.vezes = 1;
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-acao"), emCurso);
        UsuarioDeDialogos usuario;
        if (acao == QLatin1String("parar"))
            usuario.confirmar(); // "Desligar a máquina web01?"
        QVERIFY(clicar(linhaDe(maquina), acao));
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE_WITH_TIMEOUT(mensagem(), desfecho, 10000);
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
    }

    // A read that opens a dialog opens it only while the screen is shown:
    // the user left before the answer, so nothing pops up over another screen.
    void dialogosSoComATelaMostrada_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("acao");
        QTest::newRow("retratos") << "vm-snapshot-listar"
                                  << "retratos";
        QTest::newRow("hardware") << "rede-listar"
                                  << "hardware";
        QTest::newRow("ordem de arranque") << "boot-listar"
                                           << "ordem";
        QTest::newRow("informações") << "vm-info"
                                     << "informacoes";
        QTest::newRow("capacidade") << "vm-hardware-ler"
                                    << "capacidade";
    }
    void dialogosSoComATelaMostrada()
    {
        QFETCH(QString, verbo);
        QFETCH(QString, acao);
        entrar();
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        const auto abrir = [&] {
            if (acao == QLatin1String("retratos"))
                tela->abrirRetratos(banco);
            else if (acao == QLatin1String("hardware"))
                tela->abrirHardware(banco);
            else if (acao == QLatin1String("ordem"))
                tela->abrirOrdemDeArranque();
            else if (acao == QLatin1String("informacoes"))
                tela->abrirInformacoes(banco);
            else
                tela->mostrarCapacidade();
        };
        UsuarioDeDialogos usuario;
        eq.definirFalha(kToolTelaVm, verbo, sim::Falha::atraso(600));
        abrir();
        tela->sair();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);

        // Shown again, the same read opens its dialog.
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        usuario.responder([](DialogoAberto& d) { d.apertarEsc(); });
        abrir();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
    }

    // A read opened while a long job runs never hides the job's progress
    // ("Lendo…"), and its answer, which comes after the job's, never clears
    // the job's outcome: a restore that failed still says why.
    void leituraNaoApagaOTrabalho_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("verbo");
        QTest::newRow("informações") << "informacoes"
                                     << "vm-info";
        QTest::newRow("retratos") << "retratos"
                                  << "vm-snapshot-listar";
        QTest::newRow("ordem de arranque") << "ordem"
                                           << "boot-listar";
        QTest::newRow("hardware") << "hardware"
                                  << "rede-listar";
    }
    void leituraNaoApagaOTrabalho()
    {
        QFETCH(QString, acao);
        QFETCH(QString, verbo);
        entrar();
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        const vz::Maquina win10 = tela->maquinas().at(linhaDe(QStringLiteral("win10")));
        const QString semEspaco = QStringLiteral("Sem espaço no volume para restaurar banco.");
        sim::Falha lenta = sim::Falha::okFalso(QStringLiteral("espaco"), semEspaco);
        lenta.atrasoMs = 400;
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-snapshot-restaurar"), lenta);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("banco"));
        tela->confirmarRestauroDeRetrato(banco, QStringLiteral("antes-da-atualizacao"));
        const QString restaurando = QStringLiteral("Restaurando banco… (discos grandes demoram)");
        QCOMPARE(mensagem(), restaurando);

        usuario.responder([](DialogoAberto& d) { d.apertarEsc(); });
        if (acao == QLatin1String("informacoes"))
            tela->abrirInformacoes(banco);
        else if (acao == QLatin1String("retratos"))
            tela->abrirRetratos(banco);
        else if (acao == QLatin1String("ordem"))
            tela->abrirOrdemDeArranque();
        else
            tela->abrirHardware(win10);
        QCOMPARE(mensagem(), restaurando);
        QVERIFY(teste::esperarSemPedidos());

        // The job was answered first, then the read, whose dialog opened.
        const QStringList linhas = eq.linhas();
        qsizetype restauro = -1;
        qsizetype leitura = -1;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (restauro < 0 && linhas.at(i).contains(QLatin1String("'vm-snapshot-restaurar'")))
                restauro = i;
            if (linhas.at(i).contains(QStringLiteral("'%1'").arg(verbo)))
                leitura = i;
        }
        QVERIFY2(restauro >= 0 && leitura > restauro, qPrintable(linhas.join(QLatin1Char('\n'))));
        // The refused restore opens its question again (left unanswered
        // here), besides the read's dialog.
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 3, 10000);
        QStringList titulos;
        for (const teste::DialogoVisto& v : usuario.vistos())
            titulos << v.titulo;
        QCOMPARE(titulos.count(QStringLiteral("Restaurar banco ao retrato antes-da-atualizacao?")), 2);
        QCOMPARE(mensagem(), semEspaco);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    // A read that waits behind a restore says, in the user's words, what it
    // waits for.
    void esperaNomeiaORestauro()
    {
        entrar();
        AvisoDeEspera::definirLimiarMs(100);
        const auto voltarLimiar = qScopeGuard([] { AvisoDeEspera::definirLimiarMs(0); });
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-snapshot-restaurar"), sim::Falha::retida());
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("banco"));
        tela->confirmarRestauroDeRetrato(tela->maquinas().at(linhaDe(QStringLiteral("banco"))),
                                         QStringLiteral("antes-da-atualizacao"));
        usuario.responder([](DialogoAberto& d) { d.apertarEsc(); });
        tela->abrirOrdemDeArranque();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->avisoDeEspera().isEmpty(), 5000);
        QVERIFY2(tela->avisoDeEspera().startsWith(
                     QStringLiteral("Esperando o equipamento terminar: restauração do retrato de banco (há ")),
                 qPrintable(tela->avisoDeEspera()));
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(tela->avisoDeEspera().isEmpty());
    }

    // A long job belongs to the frame: from the click on its progress says
    // what runs, a read opened meanwhile does not replace it, and it is there
    // again when the user comes back from another screen; its outcome, come
    // while the user was away, shows on coming back (the reload on entering
    // does not hide it), until the user has seen it.
    void trabalhoAtravessaASaida_data()
    {
        QTest::addColumn<QString>("trabalho");
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QString>("progresso");
        QTest::addColumn<QString>("desfecho");
        QTest::newRow("clonagem") << "clonar"
                                  << "vm-clonar"
                                  << "Clonando banco em banco2… (discos grandes demoram)"
                                  << "Máquina clonada.";
        QTest::newRow("retrato") << "retrato"
                                 << "vm-snapshot-criar"
                                 << "Tirando um retrato de banco… (discos grandes demoram)"
                                 << "Retrato criado.";
        QTest::newRow("restauro que falha") << "restaurar"
                                            << "vm-snapshot-restaurar"
                                            << "Restaurando banco… (discos grandes demoram)"
                                            << "A máquina banco não tem retrato chamado \"instalado\".";
    }
    void trabalhoAtravessaASaida()
    {
        QFETCH(QString, trabalho);
        QFETCH(QString, verbo);
        QFETCH(QString, progresso);
        QFETCH(QString, desfecho);
        qint64 agora = 0;
        Tela::definirRelogioDaVista([&agora] { return agora; });
        const auto relogioDeVolta = qScopeGuard([] { Tela::definirRelogioDaVista({}); });
        entrar();
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        sim::Falha lenta = trabalho == QLatin1String("restaurar") ? sim::Falha::okFalso(QStringLiteral("retrato"), desfecho)
                                                                   : sim::Falha();
        lenta.reter = true;   // the job runs until the test lets it end
        eq.definirFalha(kToolTelaVm, verbo, lenta);
        UsuarioDeDialogos usuario;
        if (trabalho == QLatin1String("clonar")) {
            usuario.responder([](DialogoAberto& d) {
                d.preencher(QStringLiteral("Nome do clone"), QStringLiteral("banco2"));
                QVERIFY(d.confirmar());
            });
            tela->abrirClonagem(banco);
        } else if (trabalho == QLatin1String("retrato")) {
            usuario.confirmar();
            tela->abrirRetratos(banco);
            QTRY_COMPARE(usuario.vistos().size(), 1);
        } else {
            usuario.digitarEConfirmar(QStringLiteral("banco"));
            tela->confirmarRestauroDeRetrato(banco, QStringLiteral("instalado"));
        }
        QTRY_COMPARE(eq.retidas(), 1);
        QVERIFY(!eq.linhas().filter(QStringLiteral("'%1'").arg(verbo)).isEmpty());
        QCOMPARE(mensagem(), progresso);
        tela->abrirInformacoes(banco);
        QCOMPARE(mensagem(), progresso);

        // To another screen and back while it runs.
        tela->sair();
        tela->entrar();
        QCOMPARE(mensagem(), progresso);

        // It ends while the user is on another screen. The information read
        // answers after it, with the screen left: the outcome keeps the line,
        // and that its dialog did not open is said under it, never in its place.
        tela->sair();
        eq.liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        // (Whether the information read was given up first depends on when
        // the worker took it; the outcome holds the line either way.)
        const QStringList linhas = mensagem().split(QLatin1Char('\n'));
        QCOMPARE(linhas.first(), desfecho);
        for (const QString& debaixo : linhas.mid(1))
            QCOMPARE(debaixo, kJanelaNaoAberta);

        // Seen (on view long enough): the next time the screen is entered
        // it is gone.
        agora += Tela::kMsParaVerDesfecho;
        tela->sair();
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mensagem(), QString());
    }

    // A rename's outcome stays when the list read that follows it fails: the
    // table says the failure instead of the old name.
    void renomeadaComLeituraQueFalha()
    {
        entrar();
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        const QString falhou = QStringLiteral("O hipervisor não respondeu.");
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-listar"), sim::Falha::okFalso(QStringLiteral("erro"), falhou));
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Novo nome"), QStringLiteral("banco2"));
            QVERIFY(d.confirmar());
        });
        tela->abrirRenomeacao(banco);
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(eq.linhas().contains(linhaTelaVm(QStringLiteral("vm-renomear"),
                                                 QStringLiteral(R"({"nome":"banco","novo_nome":"banco2"})"))));
        QCOMPARE(mensagem(), QStringLiteral("Máquina renomeada."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QCOMPARE(tabela()->rowCount(), 0);
        QCOMPARE(tabela()->mensagemMostrada(), falhou);
    }

    // Reads asked while a long job runs answer after it, one after the
    // other: their dialogs open one at a time, never over one another, the
    // one asked last in place of those that waited (on the pool as it is:
    // its records may come back in any order); the job's outcome stays.
    void umDialogoPorVez()
    {
        entrar();
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-snapshot-restaurar"), sim::Falha::atraso(400));
        UsuarioDeDialogos usuario;
        usuario.digitarEConfirmar(QStringLiteral("banco"));
        tela->confirmarRestauroDeRetrato(banco, QStringLiteral("antes-da-atualizacao"));
        int abertos = 0;
        int maisAbertos = 0;
        for (int i = 0; i < 3; ++i)
            usuario.responder([&](DialogoAberto& d) {
                maisAbertos = std::max(maisAbertos, ++abertos);
                // The other answers come while this dialog is on view.
                QVERIFY(teste::esperarSemPedidos());
                d.apertarEsc();
                --abertos;
            });
        tela->abrirInformacoes(banco);
        tela->abrirRetratos(banco);
        tela->abrirOrdemDeArranque();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE(usuario.vistos().size(), 3);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 3);
        QCOMPARE(maisAbertos, 1);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Máquina banco"));
        QCOMPARE(usuario.vistos().at(2).titulo, QStringLiteral("Ordem de arranque"));
        // The job's outcome stays; the dialog replaced is said under it.
        QCOMPARE(mensagem(), QStringLiteral("Máquina restaurada ao retrato.\n%1").arg(kJanelaNaoAberta));
    }

    // Two reads that open a dialog, asked in a row while another reply's
    // dialog is on view: whichever record comes back from the pool first,
    // the one asked last waits for its turn and opens, and the other is
    // said not opened, its row's order ended.
    void oUltimoPedidoTomaAVez_data()
    {
        QTest::addColumn<bool>("invertidas");
        QTest::newRow("na ordem dos pedidos") << false;
        QTest::newRow("a do último pedido antes") << true;
    }
    void oUltimoPedidoTomaAVez()
    {
        QFETCH(bool, invertidas);
        entrar();
        QList<std::function<void()>> lidas;
        dominio::definirExecutorDeLeituras([&lidas](std::function<void()> tarefa) { lidas.append(tarefa); });
        const auto devolverAoPool = qScopeGuard([] { dominio::definirExecutorDeLeituras({}); });
        const vz::Maquina banco = tela->maquinas().at(linhaDe(QStringLiteral("banco")));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            // The snapshots and the boot order are answered while the
            // information is on view; their records come back in the order
            // of the row.
            QTRY_COMPARE(lidas.size(), 2);
            if (invertidas)
                std::reverse(lidas.begin(), lidas.end());
            for (const std::function<void()>& ler : std::exchange(lidas, {}))
                ler();
            QVERIFY(teste::esperarSemPedidos());
            d.apertarEsc();
        });
        usuario.responder([](DialogoAberto& d) { d.apertarEsc(); });
        tela->abrirInformacoes(banco);
        tela->abrirRetratos(banco);
        tela->abrirOrdemDeArranque();
        QTRY_COMPARE(usuario.vistos().size(), 2);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Máquina banco"));
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Ordem de arranque"));
        QCOMPARE(mensagem(), kJanelaNaoAberta);
        QVERIFY(!tela->abaMaquinas->ordemEmAndamento(QStringLiteral("ler-retratos:banco")));
        QVERIFY(!tela->abaMaquinas->ordemEmAndamento(QStringLiteral("ler-ordem-de-arranque")));
    }

    // After a power order the appliance took, while the list still shows the
    // machine as it was, the list is read again until it shows the state
    // asked for, or the bound passes; the screen says it waits (a job of the
    // frame's), then what came of it. Leaving the screen does not stop it:
    // the window is told it still runs, the list is still read, and its
    // outcome comes as any job's, told to the window and on the notice line
    // back on the screen.
    void energiaLidaAteMudar_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::newRow("a máquina desliga depois") << "muda";
        QTest::newRow("a máquina não muda") << "fica";
        QTest::newRow("o usuário sai da tela e ela desliga") << "sai";
    }
    void energiaLidaAteMudar()
    {
        QFETCH(QString, fim);
        // The bound is set short only once the reads were seen, so that a
        // slow machine still reads three times before it passes.
        AbaMaquinasVirtuais::definirEsperaDeEnergia(50, 600000);
        const auto voltarEspera = qScopeGuard([] { AbaMaquinasVirtuais::definirEsperaDeEnergia(0, 0); });
        entrar();
        // The appliance takes the order but goes on listing web01 as running.
        semear([](QJsonObject& e) {
            QJsonObject respostas = e.value(QLatin1String("respostas")).toObject();
            respostas.insert(QStringLiteral("vm-listar"),
                             QJsonObject{{QStringLiteral("install"), e.value(QLatin1String("install"))},
                                         {QStringLiteral("vms"), e.value(QLatin1String("maquinas"))}});
            e.insert(QStringLiteral("respostas"), respostas);
        });
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(clicar(linhaDe(QStringLiteral("web01")), QStringLiteral("parar")));
        QTRY_COMPARE(mensagem(), QStringLiteral("Esperando web01 desligar…"));
        QCOMPARE(tela->trabalhoEmPalavras(), QStringLiteral("Esperando web01 desligar"));
        QTRY_VERIFY(eq.linhas().filter(QStringLiteral("'vm-listar'")).size() >= 3);
        if (fim == QLatin1String("muda")) {
            semear([](QJsonObject& e) { e.remove(QStringLiteral("respostas")); });
            QTRY_COMPARE(mensagem(), QStringLiteral("web01 desligada."));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
            QCOMPARE(dica(linhaDe(QStringLiteral("web01")), QStringLiteral("Cortar energia")),
                     QStringLiteral("(sem ação Cortar energia)"));
        } else if (fim == QLatin1String("fica")) {
            AbaMaquinasVirtuais::definirEsperaDeEnergia(50, 1000);
            QTRY_COMPARE(mensagem(), QStringLiteral("web01 não mudou em 1 s: continua ligada."));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Atencao);
        } else {
            QSignalSpy longe(tela, &Tela::desfechoLonge);
            tela->sair();
            QCOMPARE(longe.size(), 1);
            QCOMPARE(longe.at(0).at(0).toString(), QStringLiteral("Esperando web01 desligar…"));
            QCOMPARE(longe.at(0).at(1).value<Rotulo::Cor>(), Rotulo::Ciano);
            const qsizetype lidas = eq.linhas().filter(QStringLiteral("'vm-listar'")).size();
            QTRY_VERIFY(eq.linhas().filter(QStringLiteral("'vm-listar'")).size() >= lidas + 2);
            semear([](QJsonObject& e) { e.remove(QStringLiteral("respostas")); });
            QTRY_COMPARE(longe.size(), 2);
            QCOMPARE(longe.at(1).at(0).toString(), QStringLiteral("web01 desligada."));
            QCOMPARE(longe.at(1).at(1).value<Rotulo::Cor>(), Rotulo::Ok);
            tela->entrar();
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(mensagem(), QStringLiteral("web01 desligada."));
        }
        QVERIFY(tela->trabalhoEmPalavras().isEmpty());
        QVERIFY(!tela->abaMaquinas->relogioDeEnergia.isActive());
        QVERIFY(tela->abaMaquinas->esperasDeEnergia.isEmpty());
        QVERIFY(!tela->linhaDeInformacao()->texto().contains(QStringLiteral("Esperando web01")));
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!tela->abaMaquinas->relogioDeEnergia.isActive());
    }

    // The readiness of the appliance: notice, summary and "CRIAR_MÁQUINA";
    // the listed machines keep their rows and buttons in every state.
    void prontidao_data()
    {
        QTest::addColumn<QJsonValue>("install");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("resumo");
        QTest::addColumn<bool>("podeCriar");
        QTest::newRow("ok") << QJsonValue(QStringLiteral("ok")) << QString() << "3 máquina(s), 1 ligada(s)." << true;
        QTest::newRow("não instalada") << QJsonValue(QStringLiteral("not_installed"))
                                       << "O programa de virtualização não está instalado neste equipamento."
                                       << QString() << false;
        QTest::newRow("desativada") << QJsonValue(QStringLiteral("not_activated"))
                                    << "A virtualização está DESLIGADA neste equipamento (é o padrão de fábrica). Nada "
                                       "de máquinas virtuais funciona até ligá-la — use o botão de ligar a "
                                       "virtualização."
                                    << QString() << false;
        QTest::newRow("não preparada") << QJsonValue(QStringLiteral("not_initialized"))
                                       << "O programa de virtualização está instalado mas ainda não foi preparado — "
                                          "falta escolher onde as máquinas ficam guardadas."
                                       << QString() << false;
        QTest::newRow("outra palavra") << QJsonValue(QStringLiteral("OK"))
                                       << "Não consegui saber se a virtualização está pronta." << QString() << false;
    }
    void prontidao()
    {
        QFETCH(QJsonValue, install);
        QFETCH(QString, aviso);
        QFETCH(QString, resumo);
        QFETCH(bool, podeCriar);
        semear([&](QJsonObject& e) { e.insert(QStringLiteral("install"), install); });
        entrar();
        QCOMPARE(eq.linhas(), kRecargaTelaVm);
        QCOMPARE(tela->aviso->isHidden(), aviso.isEmpty());
        QCOMPARE(tela->aviso->texto(), aviso);
        QCOMPARE(tela->resumo->texto(), resumo);
        QCOMPARE(tela->abaMaquinas->botaoCriar->isEnabled(), podeCriar);
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColSituacao),
                 (QStringList{"ligada", "desligada", "desligada"}));
        QVERIFY(tabela()->acao(0, QStringLiteral("parar")));
        QCOMPARE(mensagem(), QString());
    }

    // No "install" at all: the list read fails, nothing is shown as read.
    void semProntidao()
    {
        semear([](QJsonObject& e) { e.remove(QStringLiteral("install")); });
        entrar();
        QCOMPARE(mensagem(), QStringLiteral("Não consegui ler as máquinas virtuais."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(tabela()->rowCount(), 0);
        QVERIFY(tela->abaMaquinas->botaoCriar->isEnabled());
    }

    // "Running" in capitals, and stopped with a pid, count as running; the
    // situation is drawn in the ok colour; memory in the client's unit style.
    void maquinasLigadas()
    {
        definirMaquinas({maquinaTelaVm("a", "Running"), maquinaTelaVm("b", "stopped", 12),
                         maquinaTelaVm("c", "stopped", 0, QString(), QStringLiteral("4G")),
                         maquinaTelaVm("d", "stopped", 0, QString(), QString())});
        entrar();
        QCOMPARE(tela->resumo->texto(), QStringLiteral("4 máquina(s), 2 ligada(s)."));
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColSituacao),
                 (QStringList{"ligada", "ligada", "desligada", "desligada"}));
        // Memory sent as "2048M" and "4G" reads in one unit style.
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColMemoria),
                 (QStringList{"2.0 GB", "2.0 GB", "4.0 GB", ""}));
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColProcessadores), (QStringList{"2", "2", "2", "2"}));
        QCOMPARE(tabela()->corDaCelula(1, AbaMaquinasVirtuais::ColSituacao), Tema::instancia()->ok());
        QCOMPARE(tabela()->corDaCelula(2, AbaMaquinasVirtuais::ColSituacao), Tema::instancia()->textoFraco());
        QCOMPARE(botoesDaLinha(1).mid(0, 3), (QStringList{"parar+", "reiniciar+", "Cortar energia+"}));
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColLigaSozinha),
                 (QStringList{"não", "não", "não", "não"}));
    }

    // A machine whose name is no text, or none, is said beside the count,
    // never dropped without a word; machines none of which could be read are
    // a failed read, never "0 máquina(s)".
    void maquinasIlegiveisDitas()
    {
        QJsonObject numerada = maquinaTelaVm(QStringLiteral("x"), QStringLiteral("stopped"));
        numerada.insert(QStringLiteral("name"), 12);
        QJsonObject semNome = maquinaTelaVm(QStringLiteral("x"), QStringLiteral("Running"));
        semNome.insert(QStringLiteral("name"), QJsonValue());
        definirMaquinas({maquinaTelaVm("a", "Running"), numerada, semNome, 7});
        entrar();
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColMaquina), QStringList{"a"});
        QCOMPARE(tela->resumo->texto(),
                 QStringLiteral("1 máquina(s), 1 ligada(s).  ⚠ 3 máquinas não puderam ser lidas."));

        definirMaquinas({semNome, numerada, 7});
        entrar();
        QCOMPARE(mensagem(), QStringLiteral("Não consegui ler as máquinas virtuais."));
        QCOMPARE(tabela()->rowCount(), 1);
    }

    // A machine with a remote screen shows its name once, with the badge;
    // its actions are named by that name, not by its state.
    void seloDeTela()
    {
        definirMaquinas({maquinaTelaVm("com-tela", "stopped", 0, QStringLiteral("0.0.0.0:5900")),
                         maquinaTelaVm("sem-tela", "stopped")});
        entrar();
        QCOMPARE(colunaTelaVm(tabela(), AbaMaquinasVirtuais::ColMaquina), (QStringList{"com-tela", "sem-tela"}));
        const QList<SeloDaCelula> selos = tabela()->selos(0, AbaMaquinasVirtuais::ColMaquina);
        QCOMPARE(selos.size(), 1);
        QCOMPARE(selos.first().texto, QStringLiteral("TELA"));
        QCOMPARE(selos.first().dica,
                 QStringLiteral("Esta máquina tem tela remota ligada — dá para vê-la pelo painel web."));
        QVERIFY(tabela()->selos(1, AbaMaquinasVirtuais::ColMaquina).isEmpty());
        QCOMPARE(tabela()->nomeDaLinha(0), QStringLiteral("com-tela"));
        const QStringList menu = teste::entradasDoMenu(tabela(), 0);
        QVERIFY(!menu.isEmpty());
        for (const QString& entrada : menu)
            QVERIFY2(entrada.contains(QStringLiteral("com-tela")) && !entrada.contains(QStringLiteral("desligada")),
                     qPrintable(entrada));
    }

    // Which row buttons exist, and which are enabled, by state and level.
    void botoesDaLinha_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QStringList>("botoes");
        QTest::newRow("ligada, total") << "running"
                                       << "admin" << QStringList{"parar+",    "reiniciar+", "Cortar energia+",
                                                                 "detalhes+", "retratos+",  "arranque+"};
        QTest::newRow("ligada, leitura") << "running"
                                         << "leitor" << QStringList{"parar-",    "reiniciar-", "Cortar energia-",
                                                                    "detalhes+", "retratos+",  "arranque-"};
        QTest::newRow("parada, total") << "stopped"
                                       << "admin"
                                       << QStringList{"Iniciar+", "detalhes+", "retratos+", "arranque+", "configurar+",
                                                      "editar+",  "instalar+", "clonar+",   "renomear+", "remover+"};
        QTest::newRow("parada, leitura") << "stopped"
                                         << "leitor"
                                         << QStringList{"Iniciar-",    "detalhes+", "retratos+", "arranque-",
                                                        "configurar-", "editar-",   "instalar-", "clonar-",
                                                        "renomear-",   "remover-"};
    }
    void botoesDaLinha()
    {
        QFETCH(QString, estado);
        QFETCH(QString, usuario);
        QFETCH(QStringList, botoes);
        QVERIFY(teste::entrarNaSessao(eq, usuario));
        definirMaquinas({maquinaTelaVm("m1", estado)});
        entrar();
        QCOMPARE(botoesDaLinha(0), botoes);
        const bool total = usuario == QLatin1String("admin");
        QCOMPARE(tela->abaMaquinas->botaoCriar->isEnabled(), total);
        QCOMPARE(tela->abaRedes->botaoCriar->isEnabled(), total);
        QCOMPARE(tela->abaMaquinas->botaoImagens->isEnabled(), total);
        for (BotaoCyber* b : {tela->abaMaquinas->botaoCapacidade, tela->abaMaquinas->botaoOrdem})
            QVERIFY(b->isEnabled());
        QCOMPARE(dica(0, QStringLiteral("detalhes")), QStringLiteral("Ver os detalhes desta máquina"));
        if (estado == QLatin1String("running"))
            QCOMPARE(dica(0, QStringLiteral("Cortar energia")), vz::descreverAcao(QStringLiteral("desligar")));
        if (!total) {
            // A disabled action says which action and why.
            QVERIFY2(dica(0, QStringLiteral("arranque")).endsWith(QStringLiteral(": sua sessão é somente leitura.")),
                     qPrintable(dica(0, QStringLiteral("arranque"))));
            QVERIFY(!tela->abaMaquinas->botaoCriar->toolTip().isEmpty());
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        } else {
            QCOMPARE(dica(0, QStringLiteral("arranque")), QStringLiteral("Arranque automático desta máquina no boot"));
        }
    }

    // The network table: "—" for what is empty, NAT as "SIM"/"não".
    void tabelaDeRedes()
    {
        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("switches"),
                     QJsonArray{QJsonObject{{QStringLiteral("name"), "lan"},
                                            {QStringLiteral("type"), "standard"},
                                            {QStringLiteral("iface"), "em0"},
                                            {QStringLiteral("subnet"), ""},
                                            {QStringLiteral("nat"), false}},
                                QJsonObject{{QStringLiteral("name"), "isolada"}, {QStringLiteral("nat"), true}},
                                QJsonObject{{QStringLiteral("type"), "sem nome"}}});
        });
        entrar();
        AbaRedesVirtuais* redes = tela->abaRedes;
        QCOMPARE(colunaTelaVm(redes->tabela, AbaRedesVirtuais::ColRede), (QStringList{"lan", "isolada"}));
        QCOMPARE(colunaTelaVm(redes->tabela, AbaRedesVirtuais::ColTipo), (QStringList{"standard", "—"}));
        QCOMPARE(colunaTelaVm(redes->tabela, AbaRedesVirtuais::ColPlaca), (QStringList{"em0", "—"}));
        QCOMPARE(colunaTelaVm(redes->tabela, AbaRedesVirtuais::ColFaixa), (QStringList{"—", "—"}));
        QCOMPARE(colunaTelaVm(redes->tabela, AbaRedesVirtuais::ColSaiPeloEquipamento), (QStringList{"não", "SIM"}));
        // The nameless one is said beside the count, never dropped without a word.
        QCOMPARE(redes->resumo->texto(), QStringLiteral("2 rede(s) virtual(is).  ⚠ 1 rede virtual não pôde ser lida."));
        QVERIFY(!tela->placasDoHospedeiro().isEmpty());
        QCOMPARE(tela->imagens().size(), 3);
        const std::optional<AcaoDaLinha> remover = redes->tabela->acao(1, QStringLiteral("remover"));
        QVERIFY(remover);
        QCOMPARE(remover->dica, QStringLiteral("Remover esta rede"));
        QCOMPARE(redes->tabela->nomeDaLinha(1), QStringLiteral("isolada"));
    }

    // Thousands of networks have their rows built off the GUI thread: a second
    // list that comes while the first one's rows are being built is the one
    // shown, each row acting on its own network, whichever build ends first.
    void redesLongasAUltimaListaVence()
    {
        const auto lista = [](const QString& prefixo, int quantas) {
            QList<vz::RedeVirtual> redes;
            for (int i = 0; i < quantas; ++i) {
                vz::RedeVirtual r;
                r.nome = QStringLiteral("%1%2").arg(prefixo).arg(i, 4, 10, QLatin1Char('0'));
                redes.append(r);
            }
            return redes;
        };
        tela->abas->mostrar(QStringLiteral("redes"));
        AbaRedesVirtuais* redes = tela->abaRedes;
        redes->preencher(lista(QStringLiteral("velha"), 3000), {});
        redes->preencher(lista(QStringLiteral("nova"), 1500), {});
        QTRY_COMPARE_WITH_TIMEOUT(redes->tabela->rowCount(), 1500, 20000);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(redes->tabela->rowCount(), 1500);
        // The count is the rows shown.
        QCOMPARE(redes->resumo->texto(), QStringLiteral("1500 rede(s) virtual(is)."));
        QCOMPARE(redes->tabela->texto(1499, AbaRedesVirtuais::ColRede), QStringLiteral("nova1499"));
        UsuarioDeDialogos usuario;
        QString titulo;
        usuario.responder([&](DialogoAberto& d) {
            titulo = d.titulo();
            d.cancelar();
        });
        QVERIFY(teste::acionarNaTabela(redes->tabela, 700, QStringLiteral("remover")));
        QVERIFY2(titulo.endsWith(QStringLiteral("nova0700?")), qPrintable(titulo));
    }

    // One name for one action: each of a row's actions has its own name, and
    // the hint and the power cut's advice name actions the row has.
    void umNomePorAcao_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("citada"); // the action the screen's words send the user to
        QTest::newRow("parada") << "stopped"
                                << "Instalar";
        QTest::newRow("ligada") << "running"
                                << "Desligar";
    }
    void umNomePorAcao()
    {
        QFETCH(QString, estado);
        QFETCH(QString, citada);
        definirMaquinas({maquinaTelaVm("m1", estado)});
        entrar();
        QStringList nomes;
        for (const AcaoDaLinha& a : tabela()->acoes(0))
            nomes << a.texto;
        QCOMPARE(QSet<QString>(nomes.cbegin(), nomes.cend()).size(), nomes.size());
        QVERIFY2(nomes.contains(citada), qPrintable(nomes.join(',')));
        QVERIFY2(!nomes.contains(QStringLiteral("Ligar")), qPrintable(nomes.join(',')));
        QString palavras;
        if (estado == QLatin1String("stopped")) {
            for (const Rotulo* r : tela->abaMaquinas->findChildren<Rotulo*>())
                palavras += r->texto() + QLatin1Char('\n');
        } else {
            UsuarioDeDialogos usuario;
            usuario.responder([&](DialogoAberto& d) {
                palavras = d.textos().join(QLatin1Char('\n'));
                d.cancelar();
            });
            QVERIFY(clicar(0, QStringLiteral("Cortar energia")));
            QCOMPARE(usuario.pendentes(), 0);
        }
        QVERIFY2(palavras.contains(QStringLiteral("use %1").arg(citada)), qPrintable(palavras));
    }

    // "Iniciar" sends at once; "parar" and "reiniciar" ask, their confirm naming the act;
    // "desligar" only with the typed name. Each confirmed action reloads.
    void acoesDeEnergia_data()
    {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("iniciar") << "banco"
                                 << "Iniciar"
                                 << "iniciar" << QString();
        QTest::newRow("parar") << "web01"
                               << "parar"
                               << "parar"
                               << "Desligar a máquina web01?";
        QTest::newRow("reiniciar") << "web01"
                                   << "reiniciar"
                                   << "reiniciar"
                                   << "Reiniciar a máquina web01?";
        QTest::newRow("cortar energia") << "web01"
                                        << "Cortar energia"
                                        << "desligar"
                                        << "Cortar a energia de web01?";
    }
    void acoesDeEnergia()
    {
        QFETCH(QString, maquina);
        QFETCH(QString, chave);
        QFETCH(QString, op);
        QFETCH(QString, titulo);
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        // The confirm says the act the title asks.
        QString confirmaCom;
        const auto lerOBotao = [&confirmaCom](DialogoAberto& d) {
            confirmaCom = d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"))->text();
        };
        if (op == QLatin1String("desligar")) {
            usuario.responder([&lerOBotao](DialogoAberto& d) {
                lerOBotao(d);
                d.digitarConfirmacao(QStringLiteral("web0"));
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), QStringLiteral("Digite web01 para confirmar."));
                d.digitarConfirmacao(QStringLiteral("  WEB01 "));
                QVERIFY(d.confirmar());
            });
        } else if (!titulo.isEmpty()) {
            usuario.responder([&lerOBotao](DialogoAberto& d) {
                lerOBotao(d);
                QVERIFY(d.confirmar());
            });
        }
        QVERIFY(clicar(linhaDe(maquina), chave));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 QStringList{linhaTelaVm(QStringLiteral("vm-acao"),
                                         QStringLiteral(R"({"nome":"%1","op":"%2"})").arg(maquina, op))}
                     + kRecargaTelaVm);
        if (titulo.isEmpty()) {
            QCOMPARE(usuario.vistos().size(), 0);
        } else {
            QCOMPARE(usuario.vistos().size(), 1);
            QCOMPARE(usuario.vistos().first().titulo, titulo);
            // The action's words open the question as a sentence: a capital first, a full stop last.
            const QString primeira = usuario.vistos().first().textos.first();
            QVERIFY2(primeira.at(0).isUpper() && primeira.endsWith(QLatin1Char('.')), qPrintable(primeira));
            QCOMPARE(primeira.toLower(), vz::descreverAcao(op).toLower() + QLatin1Char('.'));
            QVERIFY2(titulo.startsWith(confirmaCom.section(QLatin1Char(' '), 0, 0)), qPrintable(confirmaCom));
        }
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QVERIFY2(mensagem().startsWith(QStringLiteral("M")) || mensagem().startsWith(QStringLiteral("E")),
                 qPrintable(mensagem()));
        const bool ligada = vz::estaLigada(tela->maquinas().at(linhaDe(maquina)));
        QCOMPARE(ligada, op == QLatin1String("iniciar") || op == QLatin1String("reiniciar"));
    }

    // Cancelling any dialog sends nothing and does not reload.
    void cancelarNaoEnvia_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("parar") << "parar";
        QTest::newRow("reiniciar") << "reiniciar";
        QTest::newRow("cortar energia") << "Cortar energia";
    }
    void cancelarNaoEnvia()
    {
        QFETCH(QString, chave);
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        QVERIFY(clicar(0, chave));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(mensagem(), QString());
    }

    // A refused action shows the appliance's error and still reloads.
    void acaoRecusada()
    {
        entrar();
        eq.limparComandos();
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-acao"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("O hipervisor está ocupado.")));
        QVERIFY(clicar(linhaDe(QStringLiteral("banco")), QStringLiteral("Iniciar")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(mensagem(), QStringLiteral("O hipervisor está ocupado."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(eq.linhas().mid(1), kRecargaTelaVm);
    }

    // A reload that rebuilds the table while a row's dialog is open: the
    // action still goes to the machine whose row opened the dialog.
    void recargaDuranteODialogo()
    {
        entrar();
        const int linhaWeb = linhaDe(QStringLiteral("web01"));
        QCOMPARE(linhaWeb, 0);
        eq.limparComandos();
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-listar"), sim::Falha::atraso(200));
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            // The list changes under the dialog: web01 is no longer first.
            definirMaquinas({maquinaTelaVm("outra", "running"), maquinaTelaVm("web01", "running")});
            tela->recarregar();
            QVERIFY(teste::esperarSemPedidos());
            QCOMPARE(linhaDe(QStringLiteral("web01")), 1);
            tela->recarregar();
            QVERIFY(teste::esperarSemPedidos());
            d.digitarConfirmacao(QStringLiteral("web01"));
            QVERIFY(d.confirmar());
        });
        QVERIFY(clicar(linhaWeb, QStringLiteral("Cortar energia")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(eq.linhas().contains(
            linhaTelaVm(QStringLiteral("vm-acao"), QStringLiteral(R"({"nome":"web01","op":"desligar"})"))));
        QCOMPARE(mensagem(), QStringLiteral("Energia da máquina \"web01\" cortada."));
        QVERIFY(vz::estaLigada(tela->maquinas().at(linhaDe(QStringLiteral("outra")))));
        QVERIFY(!vz::estaLigada(tela->maquinas().at(linhaDe(QStringLiteral("web01")))));
    }

    // Information: a stopped machine shows the description alone; a running
    // one adds its usage (when the usage lists it) and the appliance's line.
    void informacoes_data()
    {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<QJsonObject>("uso");
        QTest::addColumn<QString>("extra");
        QTest::newRow("parada") << "banco" << QJsonObject() << QString();
        QTest::newRow("ligada com uso")
            << "web01"
            << QJsonObject{{QStringLiteral("vms"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), "web01"},
                                                   {QStringLiteral("state"), "running"},
                                                   {QStringLiteral("cpu_pct"), 12.6},
                                                   {QStringLiteral("mem_mb"), 1536},
                                                   {QStringLiteral("uptime_s"), 3725}}}},
                           {QStringLiteral("host"),
                            QJsonObject{{QStringLiteral("load_1m"), 0.5}, {QStringLiteral("mem_livre_mb"), 4096}}}}
            << "\nUSO AGORA\n  processador : 13%\n  memória em uso: 1536 MB\n  ligada há   : 1h 02m\n"
               "  equipamento : carga 0.50 · 4096 MB livres\n";
        QTest::newRow("ligada sem a entrada dela")
            << "web01"
            << QJsonObject{{QStringLiteral("vms"),
                            QJsonArray{
                                QJsonObject{{QStringLiteral("name"), "web01"}, {QStringLiteral("state"), "Running"}}}},
                           {QStringLiteral("host"),
                            QJsonObject{{QStringLiteral("load_1m"), 1.25}, {QStringLiteral("mem_livre_mb"), 100}}}}
            << "  equipamento : carga 1.25 · 100 MB livres\n";
        QTest::newRow("ligada, uso vazio")
            << "web01" << QJsonObject{{QStringLiteral("vms"), QJsonArray()}} << QString();
    }
    void informacoes()
    {
        QFETCH(QString, maquina);
        QFETCH(QJsonObject, uso);
        QFETCH(QString, extra);
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("respostas"),
                     QJsonObject{{QStringLiteral("vm-stats"), uso},
                                 {QStringLiteral("vm-info"),
                                  QJsonObject{{QStringLiteral("nome"), maquina},
                                              {QStringLiteral("cpu"), 2},
                                              {QStringLiteral("nota"), "<b>&x</b>"}}}});
        });
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        QVERIFY(clicar(linhaDe(maquina), QStringLiteral("detalhes")));
        QCOMPARE(mensagem(), QStringLiteral("Lendo %1…").arg(maquina));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().first().titulo, QStringLiteral("Máquina %1").arg(maquina));
        // The report shows the text whole, under its heading.
        const QString esperado =
            QStringLiteral("Informações\ncpu: 2\nnome: %1\nnota: <b>&x</b>\n").arg(maquina) + extra;
        QCOMPARE(usuario.vistos().first().textoDaAjuda, esperado);
        QStringList esperadas{linhaTelaVm(QStringLiteral("vm-info"), QStringLiteral(R"({"nome":"%1"})").arg(maquina))};
        if (maquina == QLatin1String("web01"))
            esperadas << linhaTelaVm(QStringLiteral("vm-stats"));
        QCOMPARE(eq.linhas(), esperadas);
        QCOMPARE(mensagem(), QString());
    }

    void informacoesQueFalham()
    {
        entrar();
        eq.definirFalha(kToolTelaVm, QStringLiteral("vm-info"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem informações.")));
        UsuarioDeDialogos usuario;
        QVERIFY(clicar(0, QStringLiteral("detalhes")));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(mensagem(), QStringLiteral("Sem informações."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    void tempoLigada_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("59 s") << qint64(59) << "0 min";
        QTest::newRow("3599 s") << qint64(3599) << "59 min";
        QTest::newRow("3600 s") << qint64(3600) << "1h 00m";
        QTest::newRow("86399 s") << qint64(86399) << "23h 59m";
        QTest::newRow("86400 s") << qint64(86400) << "1d 0h";
        QTest::newRow("dias e horas") << qint64(273784) << "3d 4h";
    }
    void tempoLigada()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        QCOMPARE(AbaMaquinasVirtuais::formatarTempoLigada(segundos), texto);
    }

    // The capacity view: what the listed machines ask for (names shown as
    // written, markup included), and the appliance's own lines.
    void capacidade_data()
    {
        QTest::addColumn<QJsonArray>("maquinas");
        QTest::addColumn<QStringList>("trechos");
        QTest::addColumn<QStringList>("ausentes");
        QTest::newRow("sem máquinas")
            << QJsonArray()
            << QStringList{"Pedido pelas 0 máquina(s) desta lista: 0 processador(es) no total.", "memória não",
                           "maquinas: 0\n", "processadores: 8\n"}
            << QStringList{"proc.", "Máquina parada não usa memória"};
        QTest::newRow("com máquinas")
            << QJsonArray{maquinaTelaVm("<b>x</b>", "running"),
                          maquinaTelaVm("vazia", "stopped", 0, QString(), QString())}
            << QStringList{"Pedido pelas 2 máquina(s) desta lista: 4 processador(es) no total.",
                           "<b>x</b>",
                           "2048M",
                           "ligada",
                           "vazia",
                           "—",
                           "parada",
                           "Máquina parada não usa memória agora",
                           "maquinas_ligadas: 1\n"}
            << QStringList{};
    }
    void capacidade()
    {
        QFETCH(QJsonArray, maquinas);
        QFETCH(QStringList, trechos);
        QFETCH(QStringList, ausentes);
        definirMaquinas(maquinas);
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->abaMaquinas->botaoCapacidade->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaTelaVm(QStringLiteral("vm-hardware-ler"), QStringLiteral("{}"))});
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().first().titulo, QStringLiteral("Capacidade do equipamento"));
        const QString texto = usuario.vistos().first().textoDaAjuda;
        for (const QString& t : trechos)
            QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral("\n---\n") + texto));
        for (const QString& t : ausentes)
            QVERIFY2(!texto.contains(t), qPrintable(t));
    }

    // A read-only login: every change is refused before anything is sent.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        for (const QString& op : {QStringLiteral("iniciar"), QStringLiteral("parar"), QStringLiteral("reiniciar"),
                                  QStringLiteral("desligar")}) {
            tela->mostrarSituacao(QString(), false);
            tela->confirmarAcao(tela->maquinas().first(), op);
            QCOMPARE(mensagem(), dominio::kSomenteLeitura);
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        }
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{});
        QCOMPARE(usuario.vistos().size(), 0);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    // Both tabs with long and hostile names, for a person to look at.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        definirMaquinas({maquinaTelaVm("web01", "running", 4211, QStringLiteral("0.0.0.0:5900")),
                         maquinaTelaVm("banco-de-dados-da-contabilidade-com-um-nome-muito-comprido-que-nao-acaba-nunca",
                                       "stopped", 0, QStringLiteral("0.0.0.0:5901"), QStringLiteral("16G")),
                         maquinaTelaVm("<b>hostil</b>&amp;", "stopped", 0, QString(), QString()),
                         maquinaTelaVm("win10", "Running", 0, QString(), QStringLiteral("8G"))});
        semear([](QJsonObject& e) {
            e.insert(QStringLiteral("ordem"), QJsonArray{"web01"});
            QJsonArray redes = e.value(QStringLiteral("switches")).toArray();
            redes.append(
                QJsonObject{{QStringLiteral("name"), "rede-de-laboratorio-com-nome-longo-demais-para-a-coluna"},
                            {QStringLiteral("type"), "<i>vlan</i>"},
                            {QStringLiteral("subnet"), "192.168.200.0/24"},
                            {QStringLiteral("nat"), true}});
            e.insert(QStringLiteral("switches"), redes);
        });
        entrar();
        tela->mostrarSituacao(QStringLiteral("Energia da máquina \"web01\" cortada."), false);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("virtualizacao-maquinas"))));
        tela->abas->mostrar(QStringLiteral("redes"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("virtualizacao-redes"))));
        semear([](QJsonObject& e) { e.insert(QStringLiteral("install"), QStringLiteral("not_activated")); });
        tela->abas->mostrar(QStringLiteral("maquinas"));
        tela->recarregar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("virtualizacao-desativada"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_virtualizacao, zuna::TesteTelaVirtualizacao)
#include "tst_tela_virtualizacao.moc"
