// The resources screen against the simulated appliance (what it asks, when,
// and what it shows), the end-of-process flow through the dialog seam, and
// the rendering of each reading handed to the screen directly.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Leitores.h"
#include "core/Sessao.h"
#include "monitoring/TelaRecursos.h"
#include "shell/Abas.h"
#include "shell/BarraProgresso.h"
#include "shell/BotaoCyber.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLayout>
#include <QScrollArea>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QThreadPool>
#include <QTimerEvent>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace rec = zuna::dominio::recursos;

namespace {

const QString kFerramenta = QStringLiteral("Recursos");
const QString kPrefixo = QStringLiteral("'/opt/zuna/bin/Recursos' ");

QString linha(const QString& resto)
{
    return kPrefixo + resto;
}

QString linhaDeProcessos(const char* ordem)
{
    return linha(QStringLiteral(R"('processos' '{"limite":200,"ordenar":"%1"}')").arg(QLatin1String(ordem)));
}

QString linhaDeDetalhe(int pid)
{
    return linha(QStringLiteral(R"('processo-detalhe' '{"pid":%1}')").arg(pid));
}

QString linhaDeSinal(int pid, const char* sinal)
{
    return linha(QStringLiteral(R"('processo-matar' '{"pid":%1,"sinal":"%2"}')").arg(pid).arg(QLatin1String(sinal)));
}

// The texts a box layout shows, one entry per item: a label's text, or the
// labels of a row joined by "=".
QStringList textosDe(QLayout* caixa)
{
    QStringList saida;
    for (int i = 0; i < caixa->count(); ++i) {
        QWidget* w = caixa->itemAt(i)->widget();
        if (!w)
            continue;
        if (auto* r = qobject_cast<zuna::Rotulo*>(w)) {
            saida << r->texto();
            continue;
        }
        QStringList partes;
        for (auto* r : w->findChildren<zuna::Rotulo*>(Qt::FindDirectChildrenOnly))
            partes << r->texto();
        saida << partes.join(QLatin1Char('='));
    }
    return saida;
}

QStringList coluna(const zuna::TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

QJsonObject jsonTelaRecursos(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

} // namespace

namespace zuna {

class TesteTelaRecursos : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaRecursos* tela = nullptr;

    // The screen's own 2.5 s timer is put away at once: on a loaded machine
    // its ticks would add summaries to the requests a test compares. Tests
    // send the ticks themselves.
    void entrar()
    {
        tela->aoEntrar();
        afastarOTemporizador();
        QVERIFY(zuna::teste::esperarSemPedidos());
    }
    void afastarOTemporizador()
    {
        tela->killTimer(tela->temporizador);
        tela->temporizador = tela->startTimer(3600 * 1000);
    }

    int linhaDoPid(int pid) const { return int(coluna(tela->abaProcessos->tabelaProcessos, 0).indexOf(QString::number(pid))); }

    void escolher(int pid)
    {
        const int l = linhaDoPid(pid);
        QVERIFY2(l >= 0, qPrintable(QStringLiteral("PID %1 fora da tabela").arg(pid)));
        tela->abaProcessos->tabelaProcessos->selecionarLinha(l);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    QStringList detalhe() const { return textosDe(tela->abaProcessos->caixaDetalhe); }

    QColor corDoAviso() const { return tela->aviso->corAtual(); }

    // Changes a process of the machine's table, which the tool answers from.
    void alterarProcesso(int pid, const QJsonObject& mudancas)
    {
        eq.equipamento().maquina().alterar([&](QJsonObject& estado) {
            QJsonArray lista = estado.value(QLatin1String("processos")).toArray();
            for (qsizetype i = 0; i < lista.size(); ++i) {
                QJsonObject p = lista.at(i).toObject();
                if (p.value(QLatin1String("pid")).toInt() != pid)
                    continue;
                for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
                    p.insert(it.key(), it.value());
                lista.replace(i, p);
            }
            estado.insert(QStringLiteral("processos"), lista);
        });
    }

    void trocarLeitura(const char* verbo, const QByteArray& dados)
    {
        eq.ferramenta(kFerramenta)->alterarEstado(
            [&](QJsonObject& estado) { estado.insert(QLatin1String(verbo), jsonTelaRecursos(dados)); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void cleanupTestCase()
    {
        Sessao::instancia()->encerrar();
    }
    void init()
    {
        if (Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        eq.ferramenta(kFerramenta)->redefinirEstado();
        // The machine the tool answers from, at its seed and still.
        eq.equipamento().maquina().redefinir();
        eq.equipamento().maquina().definirMovimento(false);
        eq.limparFalhas();
        tela = new TelaRecursos(nullptr);
        tela->resize(1280, 760);
        eq.limparComandos();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // ---- Against the simulated appliance ----

    void antesDeEntrarNadaEPedido()
    {
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("--%"));
        for (Rotulo* r : {tela->rotuloNucleos, tela->rotuloCarga1, tela->rotuloCarga15, tela->textoMemoria,
                          tela->textoSwap, tela->rotuloLigada, tela->rotuloProcessos, tela->rotuloRx, tela->rotuloEscrita})
            QCOMPARE(r->texto(), QStringLiteral("--"));
        QCOMPARE(tela->caixaDeNucleos->count(), 0);
        QCOMPARE(tela->abaProcessos->tabelaProcessos->mensagemVazia(), QStringLiteral("Carregando os processos…"));
        QCOMPARE(textosDe(tela->abaSistema->caixaSistema), QStringList{QStringLiteral("Carregando…")});
        QCOMPARE(tela->abas->abaAtual(), QStringLiteral("proc"));
        QCOMPARE(tela->temporizador, 0);
        QVERIFY(tela->aviso->isHidden());
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);
    }

    void entrarLeResumoHardwareEProcessos()
    {
        entrar();
        QCOMPARE(eq.linhas(), (QStringList{linha("'resumo'"), linha("'detalhes'"), linhaDeProcessos("cpu")}));
        QVERIFY(tela->temporizador != 0);
        QVERIFY(tela->aviso->isHidden());

        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("33%"));
        QCOMPARE(tela->rotuloNucleos->texto(), QStringLiteral("4"));
        QCOMPARE(tela->rotuloCarga1->texto(), QStringLiteral("0.84"));
        QCOMPARE(tela->rotuloCarga5->texto(), QStringLiteral("0.77"));
        QCOMPARE(tela->rotuloCarga15->texto(), QStringLiteral("0.69"));
        QCOMPARE(tela->barrasDeNucleo.size(), 4);
        QCOMPARE(tela->barrasDeNucleo.at(0)->valor(), 31);
        QCOMPARE(tela->barraMemoria->valor(), 41);
        QCOMPARE(tela->textoMemoria->texto(), QStringLiteral("3.3 GB de 8.0 GB  (41%)"));
        // The machine sends a fractional swap percentage (0.4): read as 0.
        QCOMPARE(tela->textoSwap->texto(), QStringLiteral("16.4 MB de 4.0 GB  (0%)"));
        QCOMPARE(tela->rotuloLigada->texto(), QStringLiteral("15d 01:00:00"));
        QCOMPARE(tela->rotuloProcessos->texto(), QStringLiteral("16"));
        QCOMPARE(tela->rotuloRx->texto(), QStringLiteral("5.9 MB/s"));
        QCOMPARE(tela->rotuloTx->texto(), QStringLiteral("2.9 MB/s"));
        QVERIFY(tela->rotuloRedeIlegivel->isHidden());
        QCOMPARE(tela->rotuloLeitura->texto(), QStringLiteral("184.5 KB/s"));
        QCOMPARE(tela->rotuloEscrita->texto(), QStringLiteral("612.5 KB/s"));
        QCOMPARE(tela->subtitulo->texto(), QStringLiteral("zuna-borda-01  ·  FreeBSD 14.1-RELEASE-p5  ·  amd64"));

        QCOMPARE(tela->abaProcessos->tabelaProcessos->rowCount(), 16);
        QCOMPARE(coluna(tela->abaProcessos->tabelaProcessos, 0).mid(0, 3), (QStringList{"1204", "977", "813"}));
        const int nginx = linhaDoPid(812);
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(nginx, 1), QStringLiteral("root"));
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(nginx, 2), QStringLiteral("0.3"));
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(nginx, 4), dominio::formatarBytes(34340864));
        // No arguments: the command name stands in.
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(nginx, 5), QStringLiteral("nginx"));
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(linhaDoPid(813), 5), QStringLiteral("nginx: worker process"));
    }

    // Only the summary is refreshed; leaving stops the timer; coming back
    // reads the summary and the current tab again, not the hardware.
    void temporizadorESaida()
    {
        entrar();
        afastarOTemporizador();
        const int id = tela->temporizador;
        eq.limparComandos();
        QTimerEvent outro(id + 1000);
        QCoreApplication::sendEvent(tela, &outro);
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);
        QTimerEvent tique(id);
        QCoreApplication::sendEvent(tela, &tique);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linha("'resumo'")});

        tela->aoSair();
        QCOMPARE(tela->temporizador, 0);
        eq.limparComandos();
        entrar();
        QVERIFY(tela->temporizador != 0);
        QCOMPARE(eq.linhas(), (QStringList{linha("'resumo'"), linhaDeProcessos("cpu")}));
    }

    // Behind a slow appliance the ticks do not pile up summary requests.
    void tiquePuladoEnquantoOResumoNaoChega()
    {
        eq.definirFalha(kFerramenta, QStringLiteral("resumo"), sim::Falha::atraso(400));
        tela->aoEntrar();
        afastarOTemporizador();
        QTimerEvent tique(tela->temporizador);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendEvent(tela, &tique);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linha("'resumo'")), 1);
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("33%"));

        eq.limparFalhas();
        QCoreApplication::sendEvent(tela, &tique);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(linha("'resumo'")), 2);
    }

    // Each tab asks only for its own data; "Sistema" asks nothing.
    void cadaAbaLeSoOQueMostra_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("proc") << "proc" << linhaDeProcessos("cpu");
        QTest::newRow("rede") << "rede" << linha("'rede'");
        QTest::newRow("discos") << "discos" << linha("'discos-io'");
        QTest::newRow("sensores") << "sensores" << linha("'sensores'");
        QTest::newRow("sistema") << "sistema" << QString();
    }
    void cadaAbaLeSoOQueMostra()
    {
        QFETCH(QString, aba);
        QFETCH(QString, esperada);
        entrar();
        tela->abas->mostrar(aba == QLatin1String("sistema") ? QStringLiteral("rede") : QStringLiteral("sistema"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        tela->abas->mostrar(aba);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), esperada.isEmpty() ? QStringList() : QStringList{esperada});

        // Entering the screen again reads the summary and that same tab.
        tela->aoSair();
        eq.limparComandos();
        entrar();
        QStringList aoVoltar{linha("'resumo'")};
        if (!esperada.isEmpty())
            aoVoltar << esperada;
        QCOMPARE(eq.linhas(), aoVoltar);
    }

    void abasMostramOQueChegou()
    {
        entrar();
        tela->abas->mostrar(QStringLiteral("rede"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        // The network model's cards, in its order.
        QCOMPARE(coluna(tela->abaRede->tabelaRede, 0), (QStringList{"lo0", "em0", "em1", "em2", "em3", "vlan10", "vlan20",
                                                                    "vlan40", "vxlan0", "vxlan1", "vxlan2", "bridge0",
                                                                    "pppoe0", "pppoe2", "pppoe3", "ppp0", "ng0", "ng1",
                                                                    "ng2", "ng3"}));
        QCOMPARE(coluna(tela->abaRede->tabelaRede, 6).mid(0, 3), (QStringList{"0 / 0", "0 / 0", "0 / 3"}));
        QCOMPARE(tela->abaRede->tabelaRede->texto(0, 2), QStringLiteral("—"));
        tela->abas->mostrar(QStringLiteral("discos"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(coluna(tela->abaDiscos->tabelaDispositivos, 0), (QStringList{"ada0", "ada1", "ada2", "ada3", "da0", "ada4"}));
        QCOMPARE(coluna(tela->abaDiscos->tabelaMontagens, 0),
                 (QStringList{"/", "/dados", "/dados/backup", "/mnt/pendrive", "/media/FOTOS"}));
        tela->abas->mostrar(QStringLiteral("sensores"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(textosDe(tela->abaSensores->caixaSensores).mid(0, 2),
                 (QStringList{QStringLiteral("> PROCESSADOR"), QStringLiteral("0=46.0 °C")}));
        QVERIFY(textosDe(tela->abaSistema->caixaSistema).contains(QStringLiteral("Nome da máquina=zuna-borda-01")));
    }

    // The hardware is read once per screen, and again on a later entry only
    // after a failure; meanwhile "Sistema" keeps "Carregando…".
    void hardwareLidoUmaVez()
    {
        eq.definirFalha(kFerramenta, QStringLiteral("detalhes"),
                        sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Falhou o hardware.")));
        entrar();
        QVERIFY(!tela->aviso->isHidden());
        QCOMPARE(tela->aviso->texto(), QStringLiteral("Falhou o hardware."));
        QCOMPARE(corDoAviso(), Tema::instancia()->perigo());
        QCOMPARE(textosDe(tela->abaSistema->caixaSistema), QStringList{QStringLiteral("Carregando…")});
        QVERIFY(tela->subtitulo->texto().isEmpty());

        tela->aoSair();
        eq.limparFalhas();
        eq.limparComandos();
        entrar();
        QVERIFY(eq.linhas().contains(linha("'detalhes'")));
        QVERIFY(textosDe(tela->abaSistema->caixaSistema).contains(QStringLiteral("Kernel=GENERIC")));

        tela->aoSair();
        eq.limparComandos();
        entrar();
        QVERIFY(!eq.linhas().contains(linha("'detalhes'")));
    }

    // A failed tab read shows its error until the next good summary.
    void falhaDeAbaAteOProximoResumo()
    {
        entrar();
        eq.definirFalha(kFerramenta, QStringLiteral("rede"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem acesso às interfaces.")));
        tela->abas->mostrar(QStringLiteral("rede"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(!tela->aviso->isHidden());
        QCOMPARE(tela->aviso->texto(), QStringLiteral("Sem acesso às interfaces."));
        QCOMPARE(tela->abaRede->tabelaRede->rowCount(), 0);
        QTimerEvent tique(tela->temporizador);
        QCoreApplication::sendEvent(tela, &tique);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->aviso->isHidden());
    }

    void ordemDaLista()
    {
        entrar();
        eq.limparComandos();
        tela->findChild<BotaoCyber*>(QStringLiteral("ordenarCpu"))->click();
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);

        tela->findChild<BotaoCyber*>(QStringLiteral("ordenarPid"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcessos("pid")});
        QCOMPARE(coluna(tela->abaProcessos->tabelaProcessos, 0).mid(0, 4), (QStringList{"1", "412", "588", "640"}));

        eq.limparComandos();
        tela->findChild<BotaoCyber*>(QStringLiteral("ordenarMem"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcessos("mem")});
        QCOMPARE(coluna(tela->abaProcessos->tabelaProcessos, 0).mid(0, 4), (QStringList{"1204", "977", "877", "813"}));

        eq.limparComandos();
        tela->findChild<BotaoCyber*>(QStringLiteral("atualizarLista"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcessos("mem")});
    }

    void detalheDoProcesso()
    {
        entrar();
        QVERIFY(!tela->abaProcessos->botaoEncerrar->isEnabled() && !tela->abaProcessos->botaoForcar->isEnabled());
        eq.limparComandos();
        escolher(812);
        QCOMPARE(eq.linhas(), QStringList{linhaDeDetalhe(812)});
        QCOMPARE(detalhe(), (QStringList{"PID=812", "Pai (PPID)=1", "Dono=root", "Comando=nginx", "Estado=Ss",
                                         "%CPU=0.3", "%MEM=0.4", "Residente=" + dominio::formatarBytes(34340864),
                                         "Virtual=" + dominio::formatarBytes(61440000), "Prioridade=20", "Nice=0",
                                         "Threads=1", "Arquivos abertos=14", "Esperando por=kqread"}));
        QCOMPARE(tela->abaProcessos->nomeEscolhido, QStringLiteral("nginx"));
        QVERIFY(tela->abaProcessos->botaoEncerrar->isEnabled() && tela->abaProcessos->botaoForcar->isEnabled());

        // The list comes again: the row is selected again, nothing is asked.
        eq.limparComandos();
        tela->findChild<BotaoCyber*>(QStringLiteral("atualizarLista"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linhaDeProcessos("cpu")});
        QCOMPARE(tela->abaProcessos->tabelaProcessos->linhaSelecionada(), linhaDoPid(812));
        QCOMPARE(tela->abaProcessos->pidEscolhido, 812);

        // Gone from the list: no row selected, the panel keeps the details.
        eq.equipamento().maquina().alterar([](QJsonObject& estado) {
            QJsonArray lista = estado.value(QLatin1String("processos")).toArray();
            for (qsizetype i = lista.size() - 1; i >= 0; --i)
                if (lista.at(i).toObject().value(QLatin1String("pid")).toInt() == 812)
                    lista.removeAt(i);
            estado.insert(QStringLiteral("processos"), lista);
        });
        tela->findChild<BotaoCyber*>(QStringLiteral("atualizarLista"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(linhaDoPid(812), -1);
        QCOMPARE(tela->abaProcessos->tabelaProcessos->linhaSelecionada(), -1);
        QCOMPARE(detalhe().first(), QStringLiteral("PID=812"));
    }

    void detalheSemLinhasOpcionais()
    {
        alterarProcesso(3050, jsonTelaRecursos(R"({"threads":0,"fds":0,"wchan":""})"));
        entrar();
        escolher(3050);
        const QStringList d = detalhe();
        QVERIFY(d.contains(QStringLiteral("Argumentos=top -S")));
        for (const QString& chave : {QStringLiteral("Threads="), QStringLiteral("Arquivos abertos="),
                                     QStringLiteral("Esperando por=")})
            QVERIFY2(!d.join(QLatin1Char('|')).contains(chave), qPrintable(chave));
    }

    void detalheQueFalha()
    {
        entrar();
        eq.definirFalha(kFerramenta, QStringLiteral("processo-detalhe"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Processo sumiu.")));
        escolher(812);
        QCOMPARE(detalhe(), QStringList{QStringLiteral("Processo sumiu.")});
        QVERIFY(!tela->abaProcessos->botaoEncerrar->isEnabled());
        QVERIFY(tela->abaProcessos->nomeEscolhido.isEmpty());
        QCOMPARE(tela->abaProcessos->pidEscolhido, 812);
    }

    // The buttons wait for the chosen process's own details; a late reply
    // about another process changes nothing.
    void detalheDeOutroProcessoIgnorado()
    {
        entrar();
        escolher(812);
        QVERIFY(tela->abaProcessos->botaoEncerrar->isEnabled());

        eq.definirFalha(kFerramenta, QStringLiteral("processo-detalhe"), sim::Falha::atraso(200));
        tela->abaProcessos->tabelaProcessos->selecionarLinha(linhaDoPid(1204));
        QVERIFY(!tela->abaProcessos->botaoEncerrar->isEnabled() && !tela->abaProcessos->botaoForcar->isEnabled());
        QVERIFY(tela->abaProcessos->nomeEscolhido.isEmpty());
        tela->abaProcessos->tabelaProcessos->selecionarLinha(linhaDoPid(977));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(detalhe().first(), QStringLiteral("PID=977"));
        QCOMPARE(tela->abaProcessos->nomeEscolhido, QStringLiteral("php-fpm"));

        // A reply for 812 while 977 is chosen.
        tela->abaProcessos->mostrarDetalheDoProcesso(812);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(detalhe().first(), QStringLiteral("PID=977"));
        QCOMPARE(tela->abaProcessos->nomeEscolhido, QStringLiteral("php-fpm"));
    }

    void encerrarOuForcar_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("enviada");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("TERM") << "botaoEncerrar" << "Encerrar nginx?"
                              << QStringList{"Enviar TERM para nginx (PID 812).",
                                             "TERM pede que o processo termine — ele ainda consegue salvar estado e "
                                             "fechar o que abriu.",
                                             "Se este processo for um serviço do equipamento, ele pode parar de "
                                             "atender até ser religado."}
                              << linhaDeSinal(812, "TERM") << "Sinal TERM enviado ao processo 812 (nginx).";
        QTest::newRow("KILL") << "botaoForcar" << "Forçar o fim de nginx?"
                              << QStringList{"Enviar KILL para nginx (PID 812).",
                                             "KILL é abrupto: o processo não salva o que está fazendo e não tem como "
                                             "se despedir. Prefira Encerrar quando der.",
                                             "Se este processo for um serviço do equipamento, ele pode parar de "
                                             "atender até ser religado."}
                              << linhaDeSinal(812, "KILL") << "Sinal KILL enviado ao processo 812 (nginx).";
    }
    void encerrarOuForcar()
    {
        QFETCH(QString, botao);
        QFETCH(QString, titulo);
        QFETCH(QStringList, textos);
        QFETCH(QString, enviada);
        QFETCH(QString, aviso);
        entrar();
        // No 3 s summary in between: its line and its clearing of the notice
        // would race with what the signal's reply sends and shows.
        tela->killTimer(tela->temporizador);
        tela->temporizador = 0;
        escolher(812);
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->findChild<BotaoCyber*>(botao)->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, titulo);
        QCOMPARE(usuario.vistos()[0].textos, textos);
        QVERIFY(usuario.vistos()[0].aceito);

        QCOMPARE(eq.linhas(), (QStringList{enviada, linhaDeProcessos("cpu")}));
        QCOMPARE(tela->aviso->texto(), aviso);
        QCOMPARE(corDoAviso(), Tema::instancia()->ok());
        QCOMPARE(detalhe(), QStringList{QStringLiteral("Escolha um processo na lista.")});
        QCOMPARE(tela->abaProcessos->pidEscolhido, 0);
        QVERIFY(!tela->abaProcessos->botaoEncerrar->isEnabled() && !tela->abaProcessos->botaoForcar->isEnabled());
        QCOMPARE(linhaDoPid(812), -1);
        QCOMPARE(tela->abaProcessos->tabelaProcessos->rowCount(), 15);
    }

    // The process the dialog names is the one signalled, even when the
    // selection moves while the dialog is open.
    void sinalVaiAoPidDoDialogo()
    {
        entrar();
        escolher(812);
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            tela->abaProcessos->tabelaProcessos->selecionarLinha(linhaDoPid(1204));
            QVERIFY(d.confirmar());
        });
        eq.limparComandos();
        tela->abaProcessos->botaoEncerrar->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Encerrar nginx?"));
        QCOMPARE(eq.linhas(), (QStringList{linhaDeDetalhe(1204), linhaDeSinal(812, "TERM"), linhaDeProcessos("cpu")}));
        QVERIFY(linhaDoPid(1204) >= 0);
    }

    // Any appliance user can name a process; its name is text, never markup.
    void nomeComMarcacaoNoDialogo()
    {
        alterarProcesso(812, jsonTelaRecursos(R"({"comando":"<i>web</i> & cia","args":""})"));
        entrar();
        escolher(812);
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        tela->abaProcessos->botaoForcar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Forçar o fim de <i>web</i> & cia?"));
        QCOMPARE(usuario.vistos()[0].textos.first(), QStringLiteral("Enviar KILL para <i>web</i> & cia (PID 812)."));
        QCOMPARE(tela->abaProcessos->tabelaProcessos->texto(linhaDoPid(812), 5), QStringLiteral("<i>web</i> & cia"));
    }

    void cancelarNaoEnviaNada()
    {
        entrar();
        escolher(812);
        const QStringList antes = detalhe();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        tela->abaProcessos->botaoForcar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(detalhe(), antes);
        QVERIFY(tela->abaProcessos->botaoEncerrar->isEnabled() && tela->abaProcessos->botaoForcar->isEnabled());
    }

    // The appliance's refusal is shown; the panel empties and the list comes again.
    void recusaDoEquipamento_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("sumiu");
        QTest::addColumn<QString>("erro");
        QTest::newRow("sem permissão") << 1 << false
                                       << "Operação não permitida: o processo 1 não pode receber sinais.";
        QTest::newRow("já terminou") << 977 << true << "Nenhum processo com o PID 977.";
    }
    void recusaDoEquipamento()
    {
        QFETCH(int, pid);
        QFETCH(bool, sumiu);
        QFETCH(QString, erro);
        entrar();
        escolher(pid);
        if (sumiu) {
            eq.ferramenta(kFerramenta)->alterarEstado([pid](QJsonObject& estado) {
                QJsonArray lista = estado.value(QLatin1String("processos")).toArray();
                for (qsizetype i = lista.size() - 1; i >= 0; --i)
                    if (lista.at(i).toObject().value(QLatin1String("pid")).toInt() == pid)
                        lista.removeAt(i);
                estado.insert(QStringLiteral("processos"), lista);
            });
        }
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->abaProcessos->botaoEncerrar->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), (QStringList{linhaDeSinal(pid, "TERM"), linhaDeProcessos("cpu")}));
        QCOMPARE(tela->aviso->texto(), erro);
        QCOMPARE(corDoAviso(), Tema::instancia()->perigo());
        QCOMPARE(detalhe(), QStringList{QStringLiteral("Escolha um processo na lista.")});
        QCOMPARE(linhaDoPid(pid) >= 0, !sumiu);
    }

    // A read-only session sees the details but can end nothing, and the
    // screen refuses by itself before anything is sent.
    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        escolher(812);
        QCOMPARE(detalhe().first(), QStringLiteral("PID=812"));
        QVERIFY(!tela->abaProcessos->botaoEncerrar->isEnabled() && !tela->abaProcessos->botaoForcar->isEnabled());
        QCOMPARE(tela->abaProcessos->botaoEncerrar->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tela->abaProcessos->botaoForcar->toolTip(), QStringLiteral("Sua sessão é somente leitura."));

        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->abaProcessos->confirmarMorte(rec::Sinal::Kill);
        QCOMPARE(tela->aviso->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(corDoAviso(), Tema::instancia()->perigo());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), 0);
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(linhaDoPid(812) >= 0);
    }

    // Cards without a name are left out of the totals and of the Rede tab,
    // and both say how many.
    void interfacesSemNomeSaoDitas()
    {
        trocarLeitura("resumo", R"({"ncpu":2,"rede":[{"iface":"em0","rx_kbs":1024,"tx_kbs":0},{"rx_kbs":99999},7]})");
        trocarLeitura("rede", R"({"interfaces":[{"iface":"em0"},{"ip":"10.0.0.9"}]})");
        entrar();
        QCOMPARE(tela->rotuloRx->texto(), QStringLiteral("1.0 MB/s"));
        QVERIFY(!tela->rotuloRedeIlegivel->isHidden());
        QCOMPARE(tela->rotuloRedeIlegivel->texto(), QStringLiteral("2 interfaces não puderam ser lidas."));
        tela->abas->mostrar(QStringLiteral("rede"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(coluna(tela->abaRede->tabelaRede, 0), QStringList{QStringLiteral("em0")});
        QCOMPARE(tela->linhaDeInformacao()->texto(), QStringLiteral("1 interface não pôde ser lida."));

        // Every card named again: the words go.
        trocarLeitura("resumo", R"({"ncpu":2,"rede":[{"iface":"em0","rx_kbs":1024}]})");
        tela->aoSair();
        entrar();
        QVERIFY(tela->rotuloRedeIlegivel->isHidden());
    }

    // Once a list has come, an empty one or a failure says so.
    void listaVaziaOuIlegivel()
    {
        eq.ferramenta(kFerramenta)->alterarEstado(
            [](QJsonObject& estado) { estado.insert(QStringLiteral("processos"), QJsonArray()); });
        entrar();
        QCOMPARE(tela->abaProcessos->tabelaProcessos->rowCount(), 0);
        QCOMPARE(tela->abaProcessos->tabelaProcessos->mensagemVazia(), QStringLiteral("Nenhum processo na lista."));

        eq.definirFalha(kFerramenta, QStringLiteral("processos"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("ps falhou.")));
        tela->findChild<BotaoCyber*>(QStringLiteral("atualizarLista"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tela->abaProcessos->tabelaProcessos->mensagemVazia(), QStringLiteral("Não consegui ler a lista de processos."));
        QCOMPARE(tela->aviso->texto(), QStringLiteral("ps falhou."));
    }

    void falhaDaListaMantemAsLinhas()
    {
        entrar();
        eq.definirFalha(kFerramenta, QStringLiteral("processos"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("ps falhou.")));
        tela->findChild<BotaoCyber*>(QStringLiteral("atualizarLista"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tela->abaProcessos->tabelaProcessos->rowCount(), 16);
        QCOMPARE(tela->aviso->texto(), QStringLiteral("ps falhou."));
    }

    void vistaDaMemoria_data()
    {
        QTest::addColumn<QByteArray>("memoria");
        QTest::addColumn<QStringList>("tem");
        QTest::addColumn<QStringList>("naoTem");
        const QString alerta = QStringLiteral("Com swap em uso");
        QTest::newRow("sem swap")
            << QByteArray(R"({"total_b":1073741824,"used_b":536870912,"pct":50,"swap":{"total_b":0}})")
            << QStringList{"Instalada", "1.0 GB", "512.0 MB", "(50%)", "Swap: não há."}
            << QStringList{"Quem mais consome", alerta};
        QTest::newRow("swap parada")
            << QByteArray(R"({"total_b":1073741824,"swap":{"total_b":2147483648,"used_b":0}})")
            << QStringList{"Swap: 0 B de 2.0 GB em uso."} << QStringList{alerta, "não há"};
        QTest::newRow("swap em uso")
            << QByteArray(R"({"total_b":1073741824,"swap":{"total_b":2147483648,"used_b":1048576}})")
            << QStringList{"Swap: 1.0 MB de 2.0 GB em uso.", alerta} << QStringList{};
        QTest::newRow("nome com marcação")
            << QByteArray(R"({"total_b":1,"top_mem":[{"pid":7,"comando":"<b>x</b> & <i>y","rss_b":2048,"mem_pct":1.25}]})")
            << QStringList{"Quem mais consome", "<b>x</b> & <i>y (pid 7)", "2.0 KB"} << QStringList{};
        // Thousands of consumers: the first ones, and how many more there are.
        QJsonArray muitos;
        for (int i = 1; i <= 20000; ++i)
            muitos.append(QJsonObject{{QStringLiteral("pid"), i},
                                      {QStringLiteral("comando"), QStringLiteral("p%1").arg(i)},
                                      {QStringLiteral("rss_b"), 1024},
                                      {QStringLiteral("mem_pct"), 0.1}});
        QTest::newRow("20 000 na lista")
            << QJsonDocument(QJsonObject{{QStringLiteral("total_b"), 1}, {QStringLiteral("top_mem"), muitos}})
                   .toJson(QJsonDocument::Compact)
            << QStringList{"p1 (pid 1)", QStringLiteral("p%1 (pid %1)").arg(TelaRecursos::kProcessosNaMemoria),
                           "+19.980 processo(s) da lista do equipamento não aparecem aqui"}
            << QStringList{QStringLiteral("p%1 (pid").arg(TelaRecursos::kProcessosNaMemoria + 1)};
    }
    void vistaDaMemoria()
    {
        QFETCH(QByteArray, memoria);
        QFETCH(QStringList, tem);
        QFETCH(QStringList, naoTem);
        trocarLeitura("memoria", memoria);
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Memória do equipamento"));
        const QString texto = usuario.vistos()[0].textoDaAjuda;
        for (const QString& t : tem)
            QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral(" ausente em: ") + texto));
        for (const QString& t : naoTem)
            QVERIFY2(!texto.contains(t), qPrintable(t));
        QVERIFY(!tela->ordemEmAndamento(QStringLiteral("memoria")));
    }

    // Pressing "DETALHAR" again before the reply opens no second view.
    void detalharNaoEmpilha()
    {
        eq.definirFalha(kFerramenta, QStringLiteral("memoria"), sim::Falha::atraso(200));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        usuario.confirmar();
        auto* botao = tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"));
        botao->click();
        botao->click();
        botao->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{linha("'memoria'")});
        QCOMPARE(usuario.vistos().size(), 1);

        botao->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(usuario.vistos().size(), 2);
    }

    // A memory reply that arrives after the user left the screen opens nothing.
    void memoriaDepoisDeSair()
    {
        eq.definirFalha(kFerramenta, QStringLiteral("memoria"), sim::Falha::atraso(300));
        entrar();
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"))->click();
        tela->aoSair();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(!tela->ordemEmAndamento(QStringLiteral("memoria")));
    }

    // Long outside texts never take the screen's minimum width past the window's.
    void textosLongosNaoAlargam_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("texto");
        const QString palavras = QStringLiteral("Falha ao ler os contadores do kernel: ").repeated(11);
        QTest::newRow("aviso com palavras") << "aviso" << palavras;
        QTest::newRow("aviso de uma palavra") << "aviso" << QStringLiteral("x").repeated(405);
        QTest::newRow("nome da máquina") << "subtitulo" << QStringLiteral("zuna-").repeated(80);
    }
    void textosLongosNaoAlargam()
    {
        QFETCH(QString, onde);
        QFETCH(QString, texto);
        if (onde == QLatin1String("aviso")) {
            tela->aviso->mostrar(texto, Rotulo::Perigo);
        } else {
            rec::Detalhes d;
            d.hostname = texto;
            d.valido = true;
            tela->aplicarDetalhes(d);
            QVERIFY(tela->subtitulo->toolTip().remove(QLatin1Char('\n')).contains(texto));
        }
        QVERIFY2(tela->minimumSizeHint().width() < 1280, qPrintable(QString::number(tela->minimumSizeHint().width())));
    }

    void falhaDaMemoria()
    {
        eq.definirFalha(kFerramenta, QStringLiteral("memoria"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem memória para contar.")));
        UsuarioDeDialogos usuario;
        tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"))->click();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(tela->aviso->texto(), QStringLiteral("Sem memória para contar."));
        QVERIFY(!tela->ordemEmAndamento(QStringLiteral("memoria")));
    }

    void telaDestruidaComPedidosNoCaminho()
    {
        eq.definirFalha(kFerramenta, QString(), sim::Falha::atraso(150));
        tela->aoEntrar();
        delete tela;
        tela = nullptr;
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // ---- Rendering, with the records handed over directly ----

    void cargaMedia_data()
    {
        QTest::addColumn<QList<double>>("carga");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("uma") << QList<double>{0.5} << QStringList{"0.50", "--", "--"};
        QTest::newRow("três") << QList<double>{1, 2.345, 10} << QStringList{"1.00", "2.35", "10.00"};
        QTest::newRow("nenhuma") << QList<double>{} << QStringList{"--", "--", "--"};
    }
    void cargaMedia()
    {
        QFETCH(QList<double>, carga);
        QFETCH(QStringList, textos);
        rec::Resumo r;
        r.cargaMedia = carga;
        tela->aplicarResumo(r);
        QCOMPARE((QStringList{tela->rotuloCarga1->texto(), tela->rotuloCarga5->texto(), tela->rotuloCarga15->texto()}),
                 textos);
    }

    void ligadaHa_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "--";
        QTest::newRow("negativo") << qint64(-5) << "--";
        QTest::newRow("59 s") << qint64(59) << "00:00:59";
        QTest::newRow("quase um dia") << qint64(86399) << "23:59:59";
        QTest::newRow("um dia") << qint64(86400) << "1d 00:00:00";
        QTest::newRow("1d 01:01:01") << qint64(90061) << "1d 01:01:01";
        QTest::newRow("muitos dias") << qint64(400 * 86400 + 5) << "400d 00:00:05";
    }
    void ligadaHa()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        rec::Resumo r;
        r.segundosNoAr = segundos;
        tela->aplicarResumo(r);
        QCOMPARE(tela->rotuloLigada->texto(), texto);
    }

    void formatarTaxa_data()
    {
        QTest::addColumn<double>("kbs");
        QTest::addColumn<QString>("texto");
        QTest::newRow("negativa") << -3.0 << "0.0 KB/s";
        QTest::newRow("quase 1024") << 1023.96 << "1024.0 KB/s";
        QTest::newRow("1024") << 1024.0 << "1.0 MB/s";
        QTest::newRow("abaixo de 1 GB") << 1048575.0 << "1024.0 MB/s";
        QTest::newRow("1 GB") << 1048576.0 << "1.00 GB/s";
    }
    void formatarTaxa()
    {
        QFETCH(double, kbs);
        QFETCH(QString, texto);
        QCOMPARE(TelaRecursos::formatarTaxa(kbs), texto);
    }

    // Core rows are rebuilt only when the number of cores changes.
    void linhasDosNucleos()
    {
        rec::Resumo r;
        r.cpuPorNucleo = {10, 20, 30, 40};
        tela->aplicarResumo(r);
        QCOMPARE(tela->caixaDeNucleos->count(), 4);
        QStringList rotulos;
        for (int i = 0; i < 4; ++i)
            rotulos << tela->caixaDeNucleos->itemAt(i)->widget()->findChild<Rotulo*>()->texto();
        QCOMPARE(rotulos, (QStringList{"0", "1", "2", "3"}));
        const QList<BarraProgresso*> antes = tela->barrasDeNucleo;

        r.cpuPorNucleo = {50, 60, 70, 80};
        tela->aplicarResumo(r);
        QCOMPARE(tela->barrasDeNucleo, antes);
        QCOMPARE(tela->barrasDeNucleo.at(3)->valor(), 80);

        r.cpuPorNucleo = {5, 6};
        tela->aplicarResumo(r);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(tela->caixaDeNucleos->count(), 2);
        QCOMPARE(tela->barrasDeNucleo.size(), 2);
        QCOMPARE(tela->barrasDeNucleo.at(1)->valor(), 6);
    }

    void tabelaDeRede()
    {
        rec::InterfaceRede vazia;
        vazia.iface = QStringLiteral("tun0");
        vazia.mtu = 1400;
        vazia.txErros = 3;
        rec::InterfaceRede limpa;
        limpa.iface = QStringLiteral("em0");
        limpa.ip = QStringLiteral("10.0.0.1");
        limpa.mac = QStringLiteral("00:11:22:33:44:55");
        limpa.estado = QStringLiteral("active");
        limpa.rxKbs = 2048;
        tela->abaRede->aplicarRede({vazia, limpa});
        QCOMPARE(tela->abaRede->tabelaRede->rowCount(), 2);
        QStringList primeira;
        for (int c = 0; c < 8; ++c)
            primeira << tela->abaRede->tabelaRede->texto(0, c);
        QCOMPARE(primeira, (QStringList{"tun0", "—", "—", "1400", "0.0 KB/s", "0.0 KB/s", "0 / 3", "—"}));
        QCOMPARE(tela->abaRede->tabelaRede->corDaCelula(0, 6), Tema::instancia()->atencao());
        QCOMPARE(tela->abaRede->tabelaRede->texto(1, 6), QStringLiteral("0 / 0"));
        QVERIFY(!tela->abaRede->tabelaRede->corDaCelula(1, 6).isValid());
        QCOMPARE(tela->abaRede->tabelaRede->texto(1, 4), QStringLiteral("2.0 MB/s"));

        tela->abaRede->aplicarRede({});
        QCOMPARE(tela->abaRede->tabelaRede->rowCount(), 0);
        QCOMPARE(tela->abaRede->tabelaRede->mensagemVazia(), QStringLiteral("Nenhuma interface de rede."));
    }

    void tabelasDeDiscos()
    {
        rec::DiscosIo d;
        d.dispositivos = {{QStringLiteral("ada0"), 0, 1.5, 2048, 12.345}};
        d.montagens = {{QStringLiteral("/a"), QStringLiteral("zfs"), 100, 85, 85},
                       {QStringLiteral("/b"), QStringLiteral("ufs"), 100, 60, 60},
                       {QStringLiteral("/c"), QString(), 2048, 0, 59}};
        tela->abaDiscos->aplicarDiscos(d);
        QStringList dispositivo;
        for (int c = 0; c < 5; ++c)
            dispositivo << tela->abaDiscos->tabelaDispositivos->texto(0, c);
        QCOMPARE(dispositivo, (QStringList{"ada0", "0.0", "1.5 KB/s", "2.0 MB/s", "12.3%"}));
        QCOMPARE(coluna(tela->abaDiscos->tabelaMontagens, 4), (QStringList{"85%", "60%", "59%"}));
        QCOMPARE(coluna(tela->abaDiscos->tabelaMontagens, 2).last(), QStringLiteral("2.0 KB"));
        const Tema* t = Tema::instancia();
        QCOMPARE(tela->abaDiscos->tabelaMontagens->corDaCelula(0, 4), t->perigo());
        QCOMPARE(tela->abaDiscos->tabelaMontagens->corDaCelula(1, 4), t->atencao());
        QCOMPARE(tela->abaDiscos->tabelaMontagens->corDaCelula(2, 4), t->ciano());

        tela->abaDiscos->aplicarDiscos({});
        QCOMPARE(tela->abaDiscos->tabelaDispositivos->rowCount(), 0);
        QCOMPARE(tela->abaDiscos->tabelaMontagens->rowCount(), 0);
        QCOMPARE(tela->abaDiscos->tabelaDispositivos->mensagemVazia(), QStringLiteral("Nenhum disco medido."));
        QCOMPARE(tela->abaDiscos->tabelaMontagens->mensagemVazia(), QStringLiteral("Nenhum sistema de arquivos montado."));
    }

    void sensores_data()
    {
        QTest::addColumn<QStringList>("cpu");
        QTest::addColumn<QStringList>("acpi");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("só placa") << QStringList{} << QStringList{"tz0", "tz1"}
                                  << QStringList{"> PLACA (ACPI)", "tz0=40.0 °C", "tz1=40.0 °C"};
        QTest::newRow("os dois") << QStringList{"0"} << QStringList{"tz0"}
                                 << QStringList{"> PROCESSADOR", "0=40.0 °C", "> PLACA (ACPI)", "tz0=40.0 °C"};
        QTest::newRow("nenhum") << QStringList{} << QStringList{}
                                << QStringList{"Esta máquina não expõe sensores de temperatura.",
                                               "Não é falha: muitos equipamentos (inclusive máquinas virtuais) "
                                               "simplesmente não têm esse dado para dar."};
    }
    void sensores()
    {
        QFETCH(QStringList, cpu);
        QFETCH(QStringList, acpi);
        QFETCH(QStringList, textos);
        rec::Sensores s;
        s.valido = true;
        for (const QString& n : cpu)
            s.cpu.append({n, 40});
        for (const QString& n : acpi)
            s.acpi.append({n, 39.96});
        tela->abaSensores->aplicarSensores(s);
        QCOMPARE(textosDe(tela->abaSensores->caixaSensores), textos);
    }

    void sistema()
    {
        rec::Detalhes d;
        d.valido = true;
        d.hostname = QStringLiteral("caixa");
        d.sistemaOperacional = QStringLiteral("FreeBSD 14.1");
        d.arquitetura = QStringLiteral("arm64");
        d.nucleos = 2;
        d.memTotal = 1073741824;
        d.discos = {{QStringLiteral("ada0"), QString(), 0}, {QStringLiteral("ada1"), QStringLiteral("Dados"), 2048}};
        d.usb = {QStringLiteral("<Teclado>")};
        tela->aplicarDetalhes(d);
        QCOMPARE(tela->subtitulo->texto(), QStringLiteral("caixa  ·  FreeBSD 14.1  ·  arm64"));
        QCOMPARE(textosDe(tela->abaSistema->caixaSistema),
                 (QStringList{"Nome da máquina=caixa", "Sistema=FreeBSD 14.1", "Kernel=", "Arquitetura=arm64",
                              "Processador=", "Núcleos=2", "Temperatura=esta máquina não informa",
                              "Memória instalada=1.0 GB", "Swap=0 B", "> DISCOS FÍSICOS", "ada0=sem mídia",
                              "Dados=2.0 KB", "> USB", "<Teclado>"}));

        d.temperaturaC = {true, 51.26};
        d.discos.clear();
        d.usb.clear();
        tela->aplicarDetalhes(d);
        const QStringList textos = textosDe(tela->abaSistema->caixaSistema);
        QVERIFY(textos.contains(QStringLiteral("Temperatura=51.3 °C")));
        QVERIFY(!textos.contains(QStringLiteral("> DISCOS FÍSICOS")));
        QVERIFY(!textos.contains(QStringLiteral("> USB")));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_recursos, zuna::TesteTelaRecursos)
#include "tst_tela_recursos.moc"
