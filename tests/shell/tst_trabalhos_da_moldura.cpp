// Long jobs belong to the frame: a job's progress shows whenever its screen
// is shown, its outcome stays until the user has seen it, one that ends while
// the user is on another screen is said in the top strip with a way back,
// and the replies' dialogs open one at a time.
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QPointer>
#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace zuna;

namespace {

const QString kRestaurandoNaMoldura = QStringLiteral("Restaurando banco…");
const QString kClonandoNaMoldura = QStringLiteral("Clonando web01…");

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
        QTest::newRow("visto, vai embora na volta seguinte") << "OXFNXNC" << QString();
        QTest::newRow("visto, dá lugar à leitura que o usuário abre") << "OXFNL" << QStringLiteral("Lendo…");
        QTest::newRow("um aviso comum some na volta") << "AXNC" << QString();
        QTest::newRow("outro trabalho em curso volta depois de um desfecho visto") << "OQFLC" << kClonandoNaMoldura;
        QTest::newRow("o trabalho em curso ao voltar, depois do desfecho do outro") << "OQSXNC" << kClonandoNaMoldura;
        QTest::newRow("o desfecho do segundo trabalho") << "OQSK" << QStringLiteral("Máquina clonada.");
    }
    void linhaAoSairEVoltar()
    {
        QFETCH(QString, passos);
        QFETCH(QString, texto);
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
            default: QFAIL("passo desconhecido");
            }
        }
        QCOMPARE(tela.linha(), texto);
    }

    // A job that ends while the user is on another screen is said in the
    // top strip, with its name and outcome; "VER", reached by the keyboard,
    // opens its screen, which shows the outcome, and the strip lets it go.
    void desfechoLongeNaFaixa()
    {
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
        QCOMPARE(topo->desfechoMostrado(), QString());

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
        QCOMPARE(topo->maisDesfechosMostrado(), QString());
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
};

ZUNA_TESTE_MAIN(tst_trabalhos_da_moldura, TesteTrabalhosDaMoldura)
#include "tst_trabalhos_da_moldura.moc"
