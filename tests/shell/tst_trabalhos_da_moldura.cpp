// Long jobs belong to the frame: a job's progress shows whenever its screen
// is shown, its outcome stays until the user has seen it, one that ends while
// the user is on another screen is said in the top strip with a way back,
// and the replies' dialogs open one at a time.
#include "core/OrigemDosPedidos.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace zuna;

namespace {

const QString kRestaurandoNaMoldura = QStringLiteral("Restaurando banco…");
const QString kClonandoNaMoldura = QStringLiteral("Clonando web01…");
const QString kLigandoNaMoldura = QStringLiteral("Ligando fw-lab…");

// A screen that, like the real ones, reloads on entering: a read that says
// "Lendo…" and whose answer comes later (steps C and E of the table).
class TelaDeTrabalhos : public Tela {
public:
    explicit TelaDeTrabalhos(const QString& id = QStringLiteral("trabalhos"),
                             const QString& titulo = QStringLiteral("Trabalhos"), QWidget* pai = nullptr)
        : Tela(id, titulo, pai)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(linhaDeAviso());
        coluna->addStretch(1);
    }

    void aoEntrar() override
    {
        limparAviso();
        avisarLeitura(QStringLiteral("Lendo…"));
    }

    QString linha() const { return linhaDeAviso()->isHidden() ? QString() : linhaDeAviso()->texto(); }
};

// A tab with a settings form (its field filled with what the appliance
// holds each time the tab is entered, as the frame's read would) and an
// editor dialog (standing in: it records what it reopens on).
class PaginaDeRecusas : public PaginaDeAba {
public:
    explicit PaginaDeRecusas(QWidget* pai = nullptr) : PaginaDeAba(pai)
    {
        auto* coluna = new QVBoxLayout(this);
        campo = new CampoCyber(QStringLiteral("nome"), this);
        coluna->addWidget(campo);
        senha = new CampoCyber(QStringLiteral("senha"), this);
        senha->setEchoMode(QLineEdit::Password);
        coluna->addWidget(senha);
    }
    void aoEntrar() override { campo->setText(guardado); }
    // A secret is never kept once the page is left.
    void aoSair() override { senha->clear(); }
    void recarregar() override
    {
        ++recargas;
        campo->setText(guardado);
    }

    dominio::AoAlterar salvarFormulario()
    {
        return concluirGravacao(QString(), {{QStringLiteral("server_name"), campo}});
    }
    dominio::AoAlterar salvarFormularioComSenha()
    {
        return concluirGravacao(QString(),
                                {{QStringLiteral("server_name"), campo}, {QStringLiteral("password"), senha}});
    }
    dominio::AoAlterar salvarEditor(const QString& digitado)
    {
        return concluirEditor([this, digitado](const dominio::ResultadoDeAlteracao& r) {
            reabertos << QStringLiteral("%1|%2").arg(digitado, r.erro);
        });
    }
    // The same editor opened for the screen (a panel that may sit on a
    // hidden tab or in a dialog of its own).
    dominio::AoAlterar salvarEditorDaTela(const QString& digitado)
    {
        return concluirEditorDaTela([this, digitado](const dominio::ResultadoDeAlteracao& r) {
            reabertos << QStringLiteral("%1|%2").arg(digitado, r.erro);
        });
    }
    // An editor whose save is a long job (a clone); empty when one runs.
    dominio::AoAlterar salvarTrabalho(const QString& digitado)
    {
        if (!comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"), kClonandoNaMoldura))
            return {};
        return concluirEditor(
            [this, digitado](const dominio::ResultadoDeAlteracao& r) {
                reabertos << QStringLiteral("%1|%2").arg(digitado, r.erro);
            },
            {}, QStringLiteral("clonar"));
    }
    void perguntar()
    {
        abrirDialogoDaResposta([this] { reabertos << QStringLiteral("pergunta"); });
    }

    CampoCyber* campo = nullptr;
    CampoCyber* senha = nullptr;
    QString guardado = QStringLiteral("Servidor guardado");
    QStringList reabertos;
    int recargas = 0;
};

class TelaDeRecusas : public Tela {
public:
    TelaDeRecusas(const QString& id, const QString& titulo, QWidget* pai) : Tela(id, titulo, pai)
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->addWidget(linhaDeAviso());
        auto* abas = new Abas(this);
        primeira = new PaginaDeRecusas(this);
        segunda = new PaginaDeRecusas(this);
        abas->acrescentar(QStringLiteral("primeira"), QStringLiteral("Primeira"), primeira);
        abas->acrescentar(QStringLiteral("segunda"), QStringLiteral("Segunda"), segunda);
        coluna->addWidget(abas);
        usarAbas(abas);
        this->abas = abas;
    }
    QString linha() const { return linhaDeAviso()->isHidden() ? QString() : linhaDeAviso()->texto(); }

    Abas* abas = nullptr;
    PaginaDeRecusas* primeira = nullptr;
    PaginaDeRecusas* segunda = nullptr;
};

// The main window, every screen a TelaDeTrabalhos but "ppp", a
// TelaDeRecusas, which it shows.
struct JanelaDeRecusas {
    QPointer<TelaDeRecusas> ppp;
    JanelaPrincipal janela{nullptr, [this](const EntradaDoMenu& e, QWidget* pai) -> Tela* {
                               if (e.id == QLatin1String("ppp"))
                                   return ppp = new TelaDeRecusas(e.id, e.titulo, pai);
                               return new TelaDeTrabalhos(e.id, e.titulo, pai);
                           }};
    JanelaDeRecusas()
    {
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(QStringLiteral("ppp"));
    }
};

dominio::ResultadoDeAlteracao desfechoDaMoldura(bool ok, const QString& texto)
{
    dominio::ResultadoDeAlteracao r;
    r.ok = ok;
    (ok ? r.mensagem : r.erro) = texto;
    return r;
}

} // namespace

class TesteTrabalhosDaMoldura : public QObject {
    Q_OBJECT

private slots:
    // What the notice line shows along a sequence of steps, one letter
    // each: O starts the job "restaurar", Q the job "clonar"; F and S end
    // the first with an error or a success, K ends the second; X leaves the
    // screen, N enters it again (its reload says "Lendo…"); L opens a read,
    // C is a read's answer, E a read's failure; A is the screen's own notice.
    // T ends the first job with no outcome (a stream's end); V ends it with a
    // success that says it is still under way, as an appliance answers a
    // start it runs on its own; R is the frame's reload answering with what
    // it shows of it ("fw-lab ligada."). W lets the time an outcome needs
    // on view pass; P is a key the user presses on the screen.
    void linhaAoSairEVoltar_data()
    {
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("texto");
        const QString erro = QStringLiteral("Sem espaço no volume.");
        const QString feito = QStringLiteral("Máquina restaurada ao retrato.");
        QTest::newRow("o progresso volta com a tela") << "OXN" << kRestaurandoNaMoldura;
        QTest::newRow("o progresso fica depois da leitura da entrada") << "OXNC" << kRestaurandoNaMoldura;
        QTest::newRow("o erro de um trabalho que acabou fora espera a volta") << "OXFN" << erro;
        QTest::newRow("... e fica depois da resposta da leitura da entrada") << "OXFNC" << erro;
        QTest::newRow("... e depois da falha da leitura da entrada") << "OXFNE" << erro;
        QTest::newRow("o sucesso de um trabalho que acabou fora espera a volta") << "OXSN" << feito;
        QTest::newRow("leituras e avisos da tela enquanto fora não o apagam") << "OXFLEAN" << erro;
        QTest::newRow("visto, vai embora na volta seguinte") << "OXFNWXNC" << QString();
        QTest::newRow("deixado de relance, espera a volta seguinte") << "OXFNXNC" << erro;
        QTest::newRow("o que chega na tela e é deixado de relance espera a volta") << "OFXNC" << erro;
        QTest::newRow("... e fica até ser visto") << "OFXNXNWXNC" << QString();
        QTest::newRow("o usuário agiu na tela depois dele: visto") << "OFPXNC" << QString();
        QTest::newRow("uma tecla antes dele não o faz visto") << "OPFXNC" << erro;
        QTest::newRow("visto, dá lugar à leitura que o usuário abre") << "OXFNL" << QStringLiteral("Lendo…");
        QTest::newRow("um aviso comum some na volta") << "AXNC" << QString();
        QTest::newRow("outro trabalho em curso volta depois de um desfecho visto") << "OQFLC" << kClonandoNaMoldura;
        QTest::newRow("o trabalho em curso ao voltar, depois do desfecho do outro") << "OQSWXNC" << kClonandoNaMoldura;
        QTest::newRow("o desfecho do segundo trabalho") << "OQSK" << QStringLiteral("Máquina clonada.");
        QTest::newRow("um trabalho que acaba sem desfecho leva o progresso") << "OT" << QString();
        QTest::newRow("... e o outro trabalho em curso mostra o seu") << "QOT" << kClonandoNaMoldura;
        QTest::newRow("... também na volta à tela") << "OXTNC" << QString();
        QTest::newRow("um desfecho que diz que ainda está indo") << "OV" << kLigandoNaMoldura;
        QTest::newRow("... dá lugar ao que a leitura seguinte mostra") << "OVR" << QStringLiteral("fw-lab ligada.");
        QTest::newRow("... também quando acabou fora da tela") << "OXVNR" << QStringLiteral("fw-lab ligada.");
        QTest::newRow("... e fica contra uma leitura que só responde") << "OVC" << kLigandoNaMoldura;
        QTest::newRow("um desfecho acabado fica contra a leitura")
            << "OSR" << QStringLiteral("Máquina restaurada ao retrato.");
    }
    void linhaAoSairEVoltar()
    {
        QFETCH(QString, passos);
        QFETCH(QString, texto);
        qint64 agora = 0;
        Tela::definirRelogioDaVista([&agora] { return agora; });
        const auto relogioDeVolta = qScopeGuard([] { Tela::definirRelogioDaVista({}); });
        TelaDeTrabalhos tela;
        tela.resize(600, 300);
        tela.show();
        tela.entrar();
        tela.limparAvisoDeLeitura();
        const QString restaurar = QStringLiteral("restaurar");
        const QString clonar = QStringLiteral("clonar");
        dominio::AoAlterar fimDoRestauro;
        dominio::AoAlterar fimDoClone;
        for (QChar passo : passos) {
            switch (passo.unicode()) {
            case u'O':
                QVERIFY(tela.comecarTrabalho(restaurar, QStringLiteral("restauração de banco"), kRestaurandoNaMoldura));
                fimDoRestauro = tela.concluirOrdem(restaurar);
                break;
            case u'Q':
                QVERIFY(tela.comecarTrabalho(clonar, QStringLiteral("clonagem de web01"), kClonandoNaMoldura));
                fimDoClone = tela.concluirOrdem(clonar);
                break;
            case u'F': fimDoRestauro(desfechoDaMoldura(false, QStringLiteral("Sem espaço no volume."))); break;
            case u'S': fimDoRestauro(desfechoDaMoldura(true, QStringLiteral("Máquina restaurada ao retrato."))); break;
            case u'K': fimDoClone(desfechoDaMoldura(true, QStringLiteral("Máquina clonada."))); break;
            case u'X': tela.sair(); break;
            case u'N': tela.entrar(); break;
            case u'L': tela.avisarLeitura(QStringLiteral("Lendo…")); break;
            case u'C': tela.limparAvisoDeLeitura(); break;
            case u'E': tela.mostrarErroDeLeitura(QStringLiteral("Não consegui ler.")); break;
            case u'A': tela.mostrarAviso(QStringLiteral("Espere a lista ser lida."), Rotulo::Atencao); break;
            case u'T': tela.terminarOrdem(restaurar); break;
            case u'V': fimDoRestauro(desfechoDaMoldura(true, kLigandoNaMoldura)); break;
            case u'W': agora += Tela::kMsParaVerDesfecho; break;
            case u'P': QTest::keyClick(&tela, Qt::Key_Shift); break;
            case u'R': {
                const OrigemDosPedidos marca(&tela);
                tela.mostrarAviso(QStringLiteral("fw-lab ligada."), Rotulo::Ok);
                break;
            }
            default: QFAIL("passo desconhecido");
            }
        }
        QCOMPARE(tela.linha(), texto);
    }

    // A job still running on a screen the user left is said in the top
    // strip as under way; once it ends there, its name and outcome take
    // that place; "VER", reached by the keyboard, opens its screen, which
    // shows the outcome, and the strip lets it go. One that ends with no
    // outcome (a stream's end) is no longer said to run.
    void desfechoLongeNaFaixa_data()
    {
        QTest::addColumn<bool>("comDesfecho");
        QTest::newRow("termina com desfecho") << true;
        QTest::newRow("termina sem desfecho") << false;
    }
    void desfechoLongeNaFaixa()
    {
        QFETCH(bool, comDesfecho);
        QList<QPointer<TelaDeTrabalhos>> feitas;
        JanelaPrincipal janela(nullptr, [&feitas](const EntradaDoMenu& e, QWidget* pai) -> Tela* {
            auto* t = new TelaDeTrabalhos(e.id, e.titulo, pai);
            feitas.append(t);
            return t;
        });
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(QStringLiteral("virtualizacao"));
        auto* vm = static_cast<TelaDeTrabalhos*>(janela.telaEmCache(QStringLiteral("virtualizacao")));
        QVERIFY(vm->comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"), kClonandoNaMoldura));
        const dominio::AoAlterar fim = vm->concluirOrdem(QStringLiteral("clonar"));
        janela.mostrar(QStringLiteral("ping"));
        FaixaTopo* topo = janela.faixaTopo();
        QCOMPARE(topo->desfechoMostrado(), QStringLiteral("Em andamento — Virtualização: %1").arg(kClonandoNaMoldura));
        if (!comDesfecho) {
            vm->terminarOrdem(QStringLiteral("clonar"));
            QCOMPARE(topo->desfechoMostrado(), QString());
            return;
        }

        fim(desfechoDaMoldura(false, QStringLiteral("Sem espaço no volume.")));
        QCOMPARE(topo->desfechoMostrado(),
                 QStringLiteral("Falhou — Virtualização: clonagem de web01: Sem espaço no volume."));
        auto* ver = topo->findChild<BotaoCyber*>(QStringLiteral("botaoDesfecho"));
        QVERIFY(ver && ver->isVisible());
        QVERIFY(ver->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(ver, Qt::Key_Space);
        QCOMPARE(janela.idAtual(), QStringLiteral("virtualizacao"));
        QCOMPARE(topo->desfechoMostrado(), QString());
        QCOMPARE(vm->linha(), QStringLiteral("Sem espaço no volume."));
    }

    // The strip says the outcome in words, in all the room it has at
    // 1280×720 (nothing left empty beside VER), whether it failed, and how
    // many more wait.
    void faixaDizODesfechoEmPalavras()
    {
        JanelaPrincipal janela(nullptr, [](const EntradaDoMenu& e, QWidget* pai) -> Tela* {
            return new TelaDeTrabalhos(e.id, e.titulo, pai);
        });
        janela.resize(1280, 720);
        janela.show();
        janela.definirIdentificacao({QStringLiteral("10.0.0.1"), QStringLiteral("admin"),
                                     QStringLiteral("ADMINISTRADOR"), false});
        janela.mostrar(QStringLiteral("virtualizacao"));
        auto* vm = static_cast<TelaDeTrabalhos*>(janela.telaEmCache(QStringLiteral("virtualizacao")));
        QVERIFY(vm->comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"), kClonandoNaMoldura));
        const dominio::AoAlterar fimDoClone = vm->concluirOrdem(QStringLiteral("clonar"));
        janela.mostrar(QStringLiteral("sgdb"));
        auto* bancos = static_cast<TelaDeTrabalhos*>(janela.telaEmCache(QStringLiteral("sgdb")));
        QVERIFY(bancos->comecarTrabalho(QStringLiteral("copia"), QStringLiteral("cópia de loja"),
                                        QStringLiteral("Gerando a cópia de loja…")));
        const dominio::AoAlterar fimDaCopia = bancos->concluirOrdem(QStringLiteral("copia"));
        janela.mostrar(QStringLiteral("ping"));
        FaixaTopo* topo = janela.faixaTopo();

        const QString semEspaco = QStringLiteral("Sem espaço no volume tanque/vm para a cópia dos discos de web01; "
                                                 "libere espaço ou escolha outro destino.");
        fimDoClone(desfechoDaMoldura(false, semEspaco));
        QCOMPARE(topo->desfechoMostrado(),
                 QStringLiteral("Falhou — Virtualização: clonagem de web01: %1").arg(semEspaco));
        // The copy still running is the other one.
        QCOMPARE(topo->maisDesfechosMostrado(), QStringLiteral("mais 1 esperando"));
        auto* texto = topo->findChild<Rotulo*>(QStringLiteral("rotuloDesfecho"));
        auto* ver = topo->findChild<BotaoCyber*>(QStringLiteral("botaoDesfecho"));
        auto* mais = topo->findChild<Rotulo*>(QStringLiteral("rotuloMaisDesfechos"));
        auto* usuario = topo->findChild<Rotulo*>(QStringLiteral("rotuloUsuario"));
        QVERIFY(texto && ver && mais && usuario);
        // The words run up to VER, and VER (or the count) sits beside the
        // user's name: no room is left empty while the text is cut.
        const auto vaoAteOUsuario = [&] {
            const QWidget* ultimo = mais->isVisible() ? static_cast<QWidget*>(mais) : ver;
            return usuario->geometry().left() - ultimo->geometry().right();
        };
        QTRY_VERIFY2(vaoAteOUsuario() <= 2 * 10 + 1, qPrintable(QString::number(vaoAteOUsuario())));
        QCOMPARE(ver->geometry().left() - texto->geometry().right(), 10 + 1);

        fimDaCopia(desfechoDaMoldura(true, QStringLiteral("Cópia gravada em /var/backups/loja.sql.")));
        QCOMPARE(topo->desfechoMostrado(),
                 QStringLiteral("Concluído — Banco de Dados: cópia de loja: Cópia gravada em /var/backups/loja.sql."));
        QCOMPARE(topo->maisDesfechosMostrado(), QStringLiteral("mais 1 esperando"));
        QTRY_VERIFY2(vaoAteOUsuario() <= 2 * 10 + 1, qPrintable(QString::number(vaoAteOUsuario())));
        // Seen on its screen, the newest goes, and the one before shows.
        janela.mostrar(QStringLiteral("sgdb"));
        QCOMPARE(topo->desfechoMostrado(),
                 QStringLiteral("Falhou — Virtualização: clonagem de web01: %1").arg(semEspaco));
        QCOMPARE(topo->maisDesfechosMostrado(), QString());
    }

    // A session's outcomes stay in it. After SAIR, what the old screens'
    // requests answer (the clone's request given up: "encerrada") reaches
    // the strip no more, and no job left running is said to have failed:
    // the same account's next session on the same appliance hears it was
    // left running, with the way to its screen; any other hears nothing.
    void desfechosFicamNaSessao_data()
    {
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("faixa");
        const QString deixado =
            QStringLiteral("Atenção — Virtualização: clonagem de web01 ficou em andamento quando a sessão anterior "
                           "terminou; confira como terminou.");
        QTest::newRow("a mesma conta") << QStringLiteral("10.0.0.1") << QStringLiteral("admin") << deixado;
        QTest::newRow("outra conta") << QStringLiteral("10.0.0.1") << QStringLiteral("leitor") << QString();
        QTest::newRow("outro equipamento") << QStringLiteral("10.0.0.2") << QStringLiteral("admin") << QString();
    }
    void desfechosFicamNaSessao()
    {
        QFETCH(QString, equipamento);
        QFETCH(QString, usuario);
        QFETCH(QString, faixa);
        JanelaPrincipal janela(nullptr, [](const EntradaDoMenu& e, QWidget* pai) -> Tela* {
            return new TelaDeTrabalhos(e.id, e.titulo, pai);
        });
        // As the program does: SAIR ends the session, and the window lets
        // its screens go.
        connect(Sessao::instancia(), &Sessao::desconectou, &janela, [&janela] { janela.limparSessao(); });
        janela.resize(1280, 720);
        janela.show();
        janela.definirIdentificacao({QStringLiteral("10.0.0.1"), QStringLiteral("admin"),
                                     QStringLiteral("ADMINISTRADOR"), false});
        janela.mostrar(QStringLiteral("virtualizacao"));
        auto* vm = static_cast<TelaDeTrabalhos*>(janela.telaEmCache(QStringLiteral("virtualizacao")));
        QVERIFY(vm->comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"), kClonandoNaMoldura));
        const dominio::AoAlterar fimDoClone = vm->concluirOrdem(QStringLiteral("clonar"));
        janela.mostrar(QStringLiteral("ping"));
        FaixaTopo* topo = janela.faixaTopo();

        Sessao::instancia()->desconectar();
        // The old screen is not deleted yet when its given-up request answers.
        fimDoClone(desfechoDaMoldura(false, QStringLiteral("A conexão com o equipamento foi encerrada.")));
        QCOMPARE(topo->desfechoMostrado(), QString());

        janela.definirIdentificacao({equipamento, usuario, QStringLiteral("ADMINISTRADOR"), usuario != QLatin1String("admin")});
        janela.mostrar(QStringLiteral("painel"));
        QCOMPARE(topo->desfechoMostrado(), faixa);
        if (faixa.isEmpty())
            return;
        auto* ver = topo->findChild<BotaoCyber*>(QStringLiteral("botaoDesfecho"));
        QVERIFY(ver && ver->isVisible());
        QTest::keyClick(ver, Qt::Key_Space);
        QCOMPARE(janela.idAtual(), QStringLiteral("virtualizacao"));
        QCOMPARE(topo->desfechoMostrado(), QString());
        // The new screen never says the job failed.
        auto* nova = static_cast<TelaDeTrabalhos*>(janela.telaEmCache(QStringLiteral("virtualizacao")));
        QVERIFY(nova && nova != vm);
        QCOMPARE(nova->linha(), QStringLiteral("Lendo…"));
    }

    // A refusal is an outcome like a job's: one that comes while the user is
    // on another screen is said in the top strip, waits on the notice line,
    // and its editor opens again on the typing when the user comes back; a
    // form keeps its typing over the read that fills it on entering. The
    // same while the user stays: the editor opens again at once.
    void recusaEsperaAVolta_data()
    {
        QTest::addColumn<bool>("longe");
        QTest::newRow("fica na tela") << false;
        QTest::newRow("em outra tela") << true;
    }
    void recusaEsperaAVolta()
    {
        QFETCH(bool, longe);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        PaginaDeRecusas* pagina = ppp->primeira;
        QCOMPARE(pagina->campo->text(), QStringLiteral("Servidor guardado"));
        pagina->campo->setText(QStringLiteral("Servidor digitado"));
        const dominio::AoAlterar fimDoFormulario = pagina->salvarFormulario();
        const dominio::AoAlterar fimDoEditor = pagina->salvarEditor(QStringLiteral("faixa digitada"));
        if (longe)
            janela.mostrar(QStringLiteral("ping"));
        const QString recusa = QStringLiteral("O equipamento recusou a faixa.");
        fimDoFormulario(desfechoDaMoldura(false, QStringLiteral("O nome \"server_name\" é longo demais.")));
        fimDoEditor(desfechoDaMoldura(false, recusa));
        FaixaTopo* topo = janela.faixaTopo();
        if (longe) {
            QCOMPARE(topo->desfechoMostrado(), QStringLiteral("Falhou — PPP: %1").arg(recusa));
            QCoreApplication::processEvents();
            QCOMPARE(pagina->reabertos, QStringList());
            janela.mostrar(QStringLiteral("ppp"));
            QCOMPARE(topo->desfechoMostrado(), QString());
        }
        QTRY_COMPARE_WITH_TIMEOUT(pagina->reabertos, QStringList{QStringLiteral("faixa digitada|%1").arg(recusa)},
                                  10000);
        QCOMPARE(ppp->linha(), recusa);
        QTRY_COMPARE_WITH_TIMEOUT(pagina->campo->text(), QStringLiteral("Servidor digitado"), 10000);

        // The typing kept follows the user's edits, and a reload of the
        // frame's puts it back over what is stored, until a save goes through.
        pagina->campo->setText(QStringLiteral("Servidor corrigido"));
        janela.mostrar(QStringLiteral("ping"));
        janela.mostrar(QStringLiteral("ppp"));
        QTRY_COMPARE_WITH_TIMEOUT(pagina->campo->text(), QStringLiteral("Servidor corrigido"), 10000);
        pagina->salvarFormulario()(desfechoDaMoldura(true, QStringLiteral("Salvo.")));
        janela.mostrar(QStringLiteral("ping"));
        janela.mostrar(QStringLiteral("ppp"));
        QCOMPARE(pagina->campo->text(), QStringLiteral("Servidor guardado"));
        QCoreApplication::processEvents();
        QCOMPARE(pagina->campo->text(), QStringLiteral("Servidor guardado"));
    }

    // A form saved with a password typed: refused once the user left (the
    // page forgot the password), the reason asks for it again, on the line
    // and in the strip; refused while he stays (the password still there),
    // or with no password typed, the reason alone.
    void senhaEsquecidaEPedidaDeNovo_data()
    {
        QTest::addColumn<bool>("longe");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("pedeDeNovo");
        QTest::newRow("em outra tela") << true << QStringLiteral("Segredo#2026x") << true;
        QTest::newRow("fica na tela") << false << QStringLiteral("Segredo#2026x") << false;
        QTest::newRow("em outra tela, sem senha digitada") << true << QString() << false;
    }
    void senhaEsquecidaEPedidaDeNovo()
    {
        QFETCH(bool, longe);
        QFETCH(QString, digitada);
        QFETCH(bool, pedeDeNovo);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        PaginaDeRecusas* pagina = ppp->primeira;
        pagina->campo->setText(QStringLiteral("Servidor digitado"));
        pagina->senha->setText(digitada);
        const dominio::AoAlterar fim = pagina->salvarFormularioComSenha();
        if (longe)
            janela.mostrar(QStringLiteral("ping"));
        const QString recusa = QStringLiteral("Senha fraca.");
        fim(desfechoDaMoldura(false, recusa));
        const QString dito =
            pedeDeNovo ? QStringLiteral("%1 A senha não fica guardada: digite-a de novo.").arg(recusa) : recusa;
        if (longe) {
            QCOMPARE(janela.faixaTopo()->desfechoMostrado(), QStringLiteral("Falhou — PPP: %1").arg(dito));
            janela.mostrar(QStringLiteral("ppp"));
        }
        QCOMPARE(ppp->linha(), dito);
        QCOMPARE(pagina->senha->text(), longe ? QString() : digitada);
        QTRY_COMPARE_WITH_TIMEOUT(pagina->campo->text(), QStringLiteral("Servidor digitado"), 10000);
    }

    // A change whose answer never came once its command had started (the
    // appliance silent past the limit) may have been made: no failure, but
    // a warning that asks to check, on the line and in the strip; the page
    // reads again while shown (the typing of a form stays over it), and an
    // editor opens again on its typing.
    void desfechoIncertoPedeConferencia_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("longe");
        for (const bool longe : {false, true})
            for (const char* como : {"formulario", "editor", "ordem"})
                QTest::addRow("%s%s", como, longe ? ", em outra tela" : "") << QString::fromLatin1(como) << longe;
    }
    void desfechoIncertoPedeConferencia()
    {
        QFETCH(QString, como);
        QFETCH(bool, longe);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        PaginaDeRecusas* pagina = ppp->primeira;
        pagina->campo->setText(QStringLiteral("Servidor digitado"));
        dominio::AoAlterar fim;
        if (como == QLatin1String("formulario")) {
            fim = pagina->salvarFormulario();
        } else if (como == QLatin1String("editor")) {
            fim = pagina->salvarEditor(QStringLiteral("faixa digitada"));
        } else {
            QVERIFY(ppp->comecarOrdem(QStringLiteral("aplicar")));
            fim = ppp->concluirOrdem(QStringLiteral("aplicar"));
        }
        const int recargasAntes = pagina->recargas;
        if (longe)
            janela.mostrar(QStringLiteral("ping"));

        const QString demorou =
            QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele.");
        dominio::ResultadoDeAlteracao r = desfechoDaMoldura(false, demorou);
        r.codigo = QStringLiteral("transporte");
        r.comandoIniciado = true;
        fim(r);
        const QString dito = QStringLiteral("A alteração pode ter sido feita; confira. %1").arg(demorou);
        FaixaTopo* topo = janela.faixaTopo();
        if (longe) {
            QCOMPARE(topo->desfechoMostrado(), QStringLiteral("Atenção — PPP: %1").arg(dito));
            janela.mostrar(QStringLiteral("ppp"));
        } else {
            QCOMPARE(pagina->recargas, recargasAntes + 1);
        }
        QCOMPARE(ppp->linha(), dito);
        QCOMPARE(ppp->linhaDeAviso()->cor(), Rotulo::Atencao);
        if (como == QLatin1String("formulario"))
            QTRY_COMPARE_WITH_TIMEOUT(pagina->campo->text(), QStringLiteral("Servidor digitado"), 10000);
        if (como == QLatin1String("editor"))
            QTRY_COMPARE_WITH_TIMEOUT(pagina->reabertos, QStringList{QStringLiteral("faixa digitada|%1").arg(demorou)},
                                      10000);
    }

    // An editor whose save is a long job (a clone from its dialog), of the
    // screen or of a tab: its outcome, come while the user is on another
    // screen, is said in the top strip with the job's name, as any job's;
    // refused, the editor opens again when the user is back.
    void trabalhoDeUmEditor_data()
    {
        QTest::addColumn<bool>("daPagina");
        QTest::addColumn<bool>("ok");
        QTest::newRow("da tela, recusado") << false << false;
        QTest::newRow("da tela, feito") << false << true;
        QTest::newRow("de uma aba, recusado") << true << false;
        QTest::newRow("de uma aba, feito") << true << true;
    }
    void trabalhoDeUmEditor()
    {
        QFETCH(bool, daPagina);
        QFETCH(bool, ok);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        QStringList reabertosDaTela;
        dominio::AoAlterar fim;
        if (daPagina) {
            fim = ppp->primeira->salvarTrabalho(QStringLiteral("web02"));
        } else {
            QVERIFY(ppp->comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"),
                                         kClonandoNaMoldura));
            fim = ppp->concluirEditor(
                [&reabertosDaTela](const dominio::ResultadoDeAlteracao& r) {
                    reabertosDaTela << QStringLiteral("web02|%1").arg(r.erro);
                },
                {}, QStringLiteral("clonar"));
        }
        QVERIFY(fim);
        QCOMPARE(ppp->linha(), kClonandoNaMoldura);
        janela.mostrar(QStringLiteral("ping"));
        const QString texto = ok ? QStringLiteral("Máquina clonada.") : QStringLiteral("Sem espaço no volume.");
        fim(desfechoDaMoldura(ok, texto));
        QCOMPARE(janela.faixaTopo()->desfechoMostrado(),
                 QStringLiteral("%1 — PPP: clonagem de web01: %2").arg(ok ? QStringLiteral("Concluído") : QStringLiteral("Falhou"),
                                                                       texto));
        QVERIFY(!ppp->ordemEmAndamento(QStringLiteral("clonar")));
        janela.mostrar(QStringLiteral("ppp"));
        QCOMPARE(ppp->linha(), texto);
        const QStringList esperados = ok ? QStringList() : QStringList{QStringLiteral("web02|%1").arg(texto)};
        QTRY_COMPARE_WITH_TIMEOUT(daPagina ? ppp->primeira->reabertos : reabertosDaTela, esperados, 10000);
        QCoreApplication::processEvents();
        QCOMPARE(daPagina ? ppp->primeira->reabertos : reabertosDaTela, esperados);
    }

    // An editor of a page that opens its dialogs for the screen (a panel in
    // a dialog of its own, or on a tab not shown): refused, it opens again
    // at once while the screen is shown, whichever tab is; refused while the
    // user is on another screen, as soon as he is back on this one.
    void editorDaTelaReabreEmQualquerAba_data()
    {
        QTest::addColumn<bool>("longe");
        QTest::newRow("fica na tela, em outra aba") << false;
        QTest::newRow("em outra tela") << true;
    }
    void editorDaTelaReabreEmQualquerAba()
    {
        QFETCH(bool, longe);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        const dominio::AoAlterar fim = ppp->primeira->salvarEditorDaTela(QStringLiteral("conta digitada"));
        ppp->abas->mostrar(QStringLiteral("segunda"));
        if (longe)
            janela.mostrar(QStringLiteral("ping"));
        fim(desfechoDaMoldura(false, QStringLiteral("Conta em uso.")));
        if (longe) {
            QCoreApplication::processEvents();
            QCOMPARE(ppp->primeira->reabertos, QStringList());
            QCOMPARE(janela.faixaTopo()->desfechoMostrado(), QStringLiteral("Falhou — PPP: Conta em uso."));
            janela.mostrar(QStringLiteral("ppp"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ppp->primeira->reabertos, QStringList{QStringLiteral("conta digitada|Conta em uso.")},
                                  10000);
        QCOMPARE(ppp->abas->abaAtual(), QStringLiteral("segunda"));
        QCOMPARE(ppp->segunda->reabertos, QStringList());
    }

    // An editor refused while its tab is not the one shown opens again
    // when that tab is; a reply's dialog given up with nothing of its own
    // to say is said by the frame: as an outcome of its own, or, when an
    // outcome the user has not seen holds the line, under it (that outcome
    // stays, and stays the one the top strip says).
    void recusaEmOutraAbaEDialogoDesistido_data()
    {
        QTest::addColumn<bool>("outraRecusa");
        QTest::newRow("nada por ver") << false;
        QTest::newRow("uma recusa por ver") << true;
    }
    void recusaEmOutraAbaEDialogoDesistido()
    {
        QFETCH(bool, outraRecusa);
        JanelaDeRecusas comRecusas;
        JanelaPrincipal& janela = comRecusas.janela;
        QPointer<TelaDeRecusas>& ppp = comRecusas.ppp;
        QVERIFY(ppp);
        const dominio::AoAlterar fim = ppp->primeira->salvarEditor(QStringLiteral("usuario digitado"));
        ppp->abas->mostrar(QStringLiteral("segunda"));
        fim(desfechoDaMoldura(false, QStringLiteral("Nome em uso.")));
        QCoreApplication::processEvents();
        QCOMPARE(ppp->primeira->reabertos, QStringList());
        QCOMPARE(ppp->segunda->reabertos, QStringList());
        ppp->abas->mostrar(QStringLiteral("primeira"));
        QTRY_COMPARE_WITH_TIMEOUT(ppp->primeira->reabertos,
                                  QStringList{QStringLiteral("usuario digitado|Nome em uso.")}, 10000);
        // The user answers the editor opened again: the refusal was seen.
        QTest::keyClick(ppp->primeira, Qt::Key_Shift);

        const QString naoAberta = QStringLiteral("A janela de uma resposta do equipamento não foi aberta: a tela foi "
                                                 "deixada ou outra resposta tomou a vez dela. Peça de novo.");
        const QString recusa = QStringLiteral("Faixa em uso.");
        const dominio::AoAlterar outro = ppp->primeira->salvarEditor(QStringLiteral("faixa digitada"));
        janela.mostrar(QStringLiteral("ping"));
        if (outraRecusa)
            outro(desfechoDaMoldura(false, recusa));
        ppp->primeira->perguntar();
        QCOMPARE(ppp->primeira->reabertos.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(janela.faixaTopo()->desfechoMostrado(),
                                  outraRecusa ? QStringLiteral("Falhou — PPP: %1").arg(recusa)
                                              : QStringLiteral("Atenção — PPP: %1").arg(naoAberta),
                                  10000);
        janela.mostrar(QStringLiteral("ppp"));
        QTRY_COMPARE_WITH_TIMEOUT(ppp->linha(),
                                  outraRecusa ? QStringLiteral("%1\n%2").arg(recusa, naoAberta) : naoAberta, 10000);
    }

    // One reply's dialog at a time: replies that come while one is on view
    // wait for it; the latest replaces one still waiting; none opens once
    // the screen was left. One that never opens runs its fallback instead,
    // so its reply can still say its outcome.
    void umDialogoDeRespostaPorVez()
    {
        TelaDeTrabalhos tela;
        tela.entrar();
        QStringList abertos;
        QStringList desistidos;
        int abertosAgora = 0;
        int maisAbertos = 0;
        const auto dialogo = [&](const QString& nome, std::function<void()> durante = {}) {
            return [&, nome, durante] {
                abertos << nome;
                maisAbertos = std::max(maisAbertos, ++abertosAgora);
                if (durante)
                    durante();
                --abertosAgora;
            };
        };
        const auto desistir = [&](const QString& nome) { return [&, nome] { desistidos << nome; }; };
        const auto abreJa = [&] { return tela.abrirDialogoDaRespostaJa([] {}); };
        tela.abrirDialogoDaResposta(dialogo(QStringLiteral("retratos"), [&] {
            QVERIFY(!abreJa());
            tela.abrirDialogoDaResposta(dialogo(QStringLiteral("informações")), {},
                                        desistir(QStringLiteral("informações")));
            tela.abrirDialogoDaResposta(dialogo(QStringLiteral("capacidade")), {},
                                        desistir(QStringLiteral("capacidade")));
            QCOMPARE(desistidos, QStringList{QStringLiteral("informações")});
        }));
        QTRY_COMPARE(abertos, (QStringList{QStringLiteral("retratos"), QStringLiteral("capacidade")}));
        QCOMPARE(maisAbertos, 1);
        QCOMPARE(desistidos, QStringList{QStringLiteral("informações")});
        QVERIFY(abreJa());

        // Left before its turn: it never opens, and its fallback runs.
        abertos.clear();
        desistidos.clear();
        tela.abrirDialogoDaResposta(dialogo(QStringLiteral("ordem"), [&] {
            tela.abrirDialogoDaResposta(dialogo(QStringLiteral("hardware")), {}, desistir(QStringLiteral("hardware")));
            tela.sair();
            QCOMPARE(desistidos, QStringList{QStringLiteral("hardware")});
        }));
        tela.entrar();
        QCoreApplication::processEvents();
        QCOMPARE(abertos, QStringList{QStringLiteral("ordem")});
        QCOMPARE(desistidos, QStringList{QStringLiteral("hardware")});
    }

    // Of two replies' dialogs that come while another is on view, the one
    // whose request was asked last waits and opens, whatever order the
    // replies came in (a record read on the pool may come back after a
    // later request's); the other gives way and runs its fallback. One
    // asked outside any reply is asked now, after every request sent. What
    // the user asks from a reply's dialog is an intention of its own.
    void esperaODoUltimoPedido_data()
    {
        QTest::addColumn<quint64>("vezDoPrimeiro");
        QTest::addColumn<quint64>("vezDoSegundo");
        QTest::addColumn<QString>("aberto");
        QTest::addColumn<QString>("desistido");
        QTest::newRow("na ordem dos pedidos") << quint64(1) << quint64(2) << "segundo" << "primeiro";
        QTest::newRow("o do último pedido antes") << quint64(2) << quint64(1) << "primeiro" << "segundo";
        QTest::newRow("da mesma resposta") << quint64(1) << quint64(1) << "segundo" << "primeiro";
        QTest::newRow("fora de uma resposta, depois") << quint64(1) << quint64(0) << "segundo" << "primeiro";
    }
    void esperaODoUltimoPedido()
    {
        QFETCH(quint64, vezDoPrimeiro);
        QFETCH(quint64, vezDoSegundo);
        QFETCH(QString, aberto);
        QFETCH(QString, desistido);
        TelaDeTrabalhos tela;
        tela.entrar();
        QStringList abertos;
        QStringList desistidos;
        quint64 vezNoDialogo = 3;
        const auto responder = [&](quint64 vez, const QString& nome) {
            const VezDoPedido resposta(vez);
            tela.abrirDialogoDaResposta([&, nome] { abertos << nome; }, {}, [&, nome] { desistidos << nome; });
        };
        {
            const VezDoPedido resposta(3);
            tela.abrirDialogoDaResposta([&] {
                abertos << QStringLiteral("na tela");
                vezNoDialogo = VezDoPedido::atual();
                responder(vezDoPrimeiro, QStringLiteral("primeiro"));
                responder(vezDoSegundo, QStringLiteral("segundo"));
                QCOMPARE(desistidos, QStringList{desistido});
            });
        }
        QTRY_COMPARE(abertos, (QStringList{QStringLiteral("na tela"), aberto}));
        QCOMPARE(desistidos, QStringList{desistido});
        QCOMPARE(vezNoDialogo, quint64(0));
        QCOMPARE(VezDoPedido::atual(), quint64(0));
    }
};

ZUNA_TESTE_MAIN(tst_trabalhos_da_moldura, TesteTrabalhosDaMoldura)
#include "tst_trabalhos_da_moldura.moc"
