// The file-server screen against the simulated appliance: the reads on entry,
// the shares table and its reason rows, the share editor's checks and the
// risk confirmation, removal, the accounts tab, the pending-changes warning
// across changes, service commands and APLICAR, a reload landing while a
// dialog is open, and a read-only session.
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaArquivosCompartilhamentos.h"
#include "services/AbaArquivosContas.h"
#include "services/TelaServidorArquivos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>

using zuna::AbaArquivosCompartilhamentos;
using zuna::AbaArquivosContas;
using zuna::BotaoDeAcao;
using zuna::Rotulo;
using zuna::AcaoDaLinha;
using zuna::TabelaCyber;
using zuna::TelaServidorArquivos;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace telaArq {

const QString kFerramenta = QStringLiteral("ServidorArquivos");

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorArquivos' ") + QString::fromUtf8(resto);
}

const QStringList kLeituras{linha("'status'"), linha("'compartilhamentos-listar'"), linha("'usuarios-listar'"),
                            linha("'config-ler'")};

QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

// Every request answered, the replies parsed on the pool handed back and handled.
void esperar()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(zuna::teste::esperarSemPedidos());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QVERIFY(zuna::teste::esperarSemPedidos());
}

QStringList textos(TabelaCyber* t, int r)
{
    return zuna::teste::textosDaLinha(t, r);
}

QList<AcaoDaLinha> acoes(TabelaCyber* t, int r, int coluna)
{
    return t->acoes(r, coluna);
}

// The text of the cell's first badge ("" when none).
QString selo(TabelaCyber* t, int r, int coluna)
{
    return t->selos(r, coluna).value(0).texto;
}

QString dica(TabelaCyber* t, int r, int coluna)
{
    return t->model()->index(r, coluna).data(Qt::ToolTipRole).toString();
}

// Clicks a button (or emits the click of a disabled one) and waits for what follows.
void clicar(QAbstractButton* b)
{
    QVERIFY(b);
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    esperar();
}

// Clicks the row's action painted in `coluna` at `indice` and waits for what follows.
void acionar(TabelaCyber* t, int r, int coluna, int indice)
{
    const QList<AcaoDaLinha> a = t->acoes(r, coluna);
    QVERIFY(indice < a.size());
    QVERIFY(zuna::teste::acionarNaTabela(t, r, a.at(indice).chave));
    QCoreApplication::processEvents();
    esperar();
}

} // namespace telaArq

class TesteTelaServidorArquivos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaServidorArquivos* tela = nullptr;

    void entrar()
    {
        tela->aoEntrar();
        telaArq::esperar();
    }
    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(telaArq::kFerramenta)->alterarEstado(mudar);
    }
    void definirShares(const QJsonArray& lista)
    {
        semear([&](QJsonObject& e) { e.insert(QStringLiteral("shares"), lista); });
    }
    QJsonArray sharesGuardados() const
    {
        return eq.estado(telaArq::kFerramenta).value(QLatin1String("shares")).toArray();
    }
    // What the appliance received besides the reads.
    QStringList mudancas() const
    {
        QStringList l;
        for (const QString& x : eq.linhas())
            if (!telaArq::kLeituras.contains(x))
                l << x;
        return l;
    }
    TabelaCyber* pastas() const { return tela->abaCompartilhamentos->tabelaPastas; }
    TabelaCyber* contas() const { return tela->abaContas->tabelaContas; }
    int linhaDe(TabelaCyber* t, int coluna, const QString& texto) const
    {
        return zuna::teste::linhaNaTabela(t, texto, coluna);
    }
    void clicarNaLinha(TabelaCyber* t, const QString& nome, int coluna, int nomeCol, int botao)
    {
        const int r = linhaDe(t, nomeCol, nome);
        QVERIFY2(r >= 0, qPrintable(nome));
        acionar(t, r, coluna, botao);
    }
    // The row's action, on its tab (a table must be shown to be clicked).
    void acionar(TabelaCyber* t, int r, int coluna, int indice)
    {
        tela->abas->mostrar(t == contas() ? QStringLiteral("contas") : QStringLiteral("pastas"));
        telaArq::acionar(t, r, coluna, indice);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.ferramenta(telaArq::kFerramenta)->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaServidorArquivos;
        tela->resize(1280, 720);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
        telaArq::esperar();
        if (zuna::Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // Entering sends the four reads and fills the tabs.
    void entradaLeTudo()
    {
        tela->mostrarMensagem(QStringLiteral("antiga"), Rotulo::Perigo);
        entrar();
        QCOMPARE(eq.linhas(), telaArq::kLeituras);
        QVERIFY(tela->rotuloMensagem->isHidden());
        QVERIFY(tela->rotuloPendencias->isHidden());
        QCOMPARE(tela->abas->abaAtual(), QStringLiteral("pastas"));
        QCOMPARE(tela->compartilhamentos.size(), 4);
        QCOMPARE(tela->abaCompartilhamentos->rotuloResumoDasPastas->texto(),
                 QStringLiteral("4 pasta(s) compartilhada(s)."));
        QCOMPARE(contas()->rowCount(), 4);
    }

    // The seeded shares: QUEM ENTRA, writable in atenção, the badge, the
    // reason rows spanning every column, the alert line and the tooltips.
    void tabelaDePastas()
    {
        entrar();
        TabelaCyber* t = pastas();
        const zuna::Tema* tema = zuna::Tema::instancia();
        using A = AbaArquivosCompartilhamentos;
        QCOMPARE(t->rowCount(), 7);
        QCOMPARE(telaArq::textos(t, 0),
                 (QStringList{"publico", "/HD_01/publico", "qualquer um (sem senha)", "não", "", ""}));
        QCOMPARE(telaArq::textos(t, 2).mid(0, 4),
                 (QStringList{"financeiro", "/HD_01/financeiro", "@financeiro maria", "SIM"}));
        QCOMPARE(t->corDaCelula(2, A::ColPodeEscrever), tema->atencao());
        QVERIFY(t->corDaCelula(0, A::ColPodeEscrever) != tema->atencao());
        // A share without reasons: the space tooltip; the badge.
        QCOMPARE(telaArq::dica(t, 2, A::ColPasta), QStringLiteral("412 GB livre de 931 GB (56% usado)"));
        QCOMPARE(telaArq::selo(t, 2, A::ColFunciona), QStringLiteral("SIM"));
        QCOMPARE(telaArq::selo(t, 3, A::ColFunciona), QStringLiteral("NÃO"));
        // Reasons: the folder in perigo with the reasons as tooltip, a note row below.
        QCOMPARE(t->corDaCelula(3, A::ColPasta), tema->perigo());
        QCOMPARE(telaArq::dica(t, 3, A::ColPasta),
                 QStringLiteral("a pasta /HD_02/backup não existe no equipamento\nquem pode entrar não existe: joao"));
        QCOMPARE(t->texto(4, 1), QString());
        QCOMPARE(t->texto(4, 0),
                 QStringLiteral("⚠  a pasta /HD_02/backup não existe no equipamento; quem pode "
                                "entrar não existe: joao"));
        QCOMPARE(t->corDaCelula(4, 0), tema->perigo());
        QVERIFY(t->acoes(4).isEmpty());
        QVERIFY(t->selos(4, A::ColFunciona).isEmpty());
        QCOMPARE(t->texto(6, 0),
                 QStringLiteral("⚠  aceita visitante SEM SENHA e permite escrita — qualquer um na rede pode apagar e "
                                "gravar aqui"));
        QCOMPARE(telaArq::acoes(t, 5, A::ColAcoes).size(), 2);
        QVERIFY(tela->abaCompartilhamentos->rotuloAlertaDasPastas->isVisible());
        QCOMPARE(tela->abaCompartilhamentos->rotuloAlertaDasPastas->texto(),
                 QStringLiteral("1 compartilhamento(s) NÃO funcionam como estão (usuário que não existe, pasta sem "
                                "permissão de gravação...). 2 compartilhamento(s) expõem mais do que o normal. O "
                                "motivo de cada um está escrito na linha."));
    }

    // QUEM ENTRA: a guest share says so whatever the lists hold; then the
    // users, then the machines, then everybody.
    void quemEntra_data()
    {
        QTest::addColumn<bool>("visitante");
        QTest::addColumn<QString>("usuarios");
        QTest::addColumn<QString>("maquinas");
        QTest::addColumn<QString>("texto");
        QTest::newRow("visitante") << true << "maria"
                                   << "10.0.0.0/8"
                                   << "qualquer um (sem senha)";
        QTest::newRow("usuários") << false << "@financeiro maria"
                                  << "10.0.0.0/8"
                                  << "@financeiro maria";
        QTest::newRow("máquinas") << false << ""
                                  << "192.168.1.0/24"
                                  << "192.168.1.0/24";
        QTest::newRow("ninguém limitado") << false << ""
                                          << ""
                                          << "qualquer um";
    }
    void quemEntra()
    {
        QFETCH(bool, visitante);
        QFETCH(QString, usuarios);
        QFETCH(QString, maquinas);
        zuna::dominio::arquivos::Compartilhamento c;
        c.guest_ok = visitante;
        c.valid_users = usuarios;
        c.hosts_allow = maquinas;
        QTEST(AbaArquivosCompartilhamentos::quemEntra(c), "texto");
    }

    // Appliance text shown as it is, markup included; a share that does not
    // work but says nothing and exposes nothing gets its badge and no reason row.
    void textosDoEquipamentoENaoFunciona()
    {
        definirShares({telaArq::json(R"({"id":1,"name":"<b>x</b>","path":"/HD_01/publico","valid_users":"ana",
                          "read_only":true,"ok":false,"problemas":[]})"),
                       telaArq::json(R"({"id":2,"name":"y","path":"/HD_01/publico","hosts_allow":"192.168.1.0/24",
                          "read_only":true})")});
        entrar();
        TabelaCyber* t = pastas();
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->texto(0, 0), QStringLiteral("<b>x</b>"));
        QCOMPARE(telaArq::dica(t, 0, 0), QStringLiteral("<b>x</b>"));
        QCOMPARE(telaArq::selo(t, 0, AbaArquivosCompartilhamentos::ColFunciona), QStringLiteral("NÃO"));
        QCOMPARE(t->texto(1, AbaArquivosCompartilhamentos::ColQuemEntra), QStringLiteral("192.168.1.0/24"));
        QCOMPARE(tela->abaCompartilhamentos->rotuloAlertaDasPastas->texto(),
                 QStringLiteral("1 compartilhamento(s) NÃO funcionam como estão (usuário que não existe, pasta sem "
                                "permissão de gravação...). O motivo de cada um está escrito na linha."));
        // An empty list hides the alert line.
        definirShares({});
        tela->recarregar();
        telaArq::esperar();
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(tela->abaCompartilhamentos->rotuloAlertaDasPastas->isHidden());
    }

    // The editor's checks in their order, each keeping the dialog open.
    void ordemDasConferencias()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova pasta compartilhada"));
            // The defaults of a new share.
            QCOMPARE(d.campo(QStringLiteral("Permissão de arquivo"))->text(), QStringLiteral("0664"));
            QCOMPARE(d.campo(QStringLiteral("Permissão de pasta"))->text(), QStringLiteral("0775"));
            QVERIFY(d.caixa(QStringLiteral("Aparecer na lista da rede"))->isChecked());
            QVERIFY(d.caixa(QStringLiteral("Somente leitura"))->isChecked());
            QVERIFY(!d.caixa(QStringLiteral("Aceitar visitante (sem senha)"))->isChecked());
            const QList<std::pair<QString, QString>> passos{
                {QStringLiteral("Permissão de arquivo=664"), QStringLiteral("Informe o nome do compartilhamento.")},
                {QStringLiteral("Nome na rede=a b"),
                 QStringLiteral("O nome na rede só aceita letras, números, _ e -.")},
                {QStringLiteral("Nome na rede=a[b"),
                 QStringLiteral("O nome não pode ter colchetes nem quebras de linha.")},
                {QStringLiteral("Nome na rede=Publico"), QStringLiteral("Informe a pasta a compartilhar.")},
                {QStringLiteral("Pasta=HD_01"),
                 QStringLiteral("A pasta precisa começar com \"/\" (caminho completo).")},
                {QStringLiteral("Pasta=/HD_01/novo"),
                 QStringLiteral("Permissão de arquivo: A permissão tem quatro dígitos e começa com 0 (ex.: 0664).")},
                {QStringLiteral("Comentário=a\tb"),
                 QStringLiteral("Comentário: sem quebra de linha nem caractere de controle.")},
                {QStringLiteral("Comentário=ok"),
                 QStringLiteral("Permissão de arquivo: A permissão tem quatro dígitos e começa com 0 (ex.: 0664).")},
                {QStringLiteral("Permissão de arquivo=0664"), QString()},
                {QStringLiteral("Permissão de pasta=0785"),
                 QStringLiteral("Permissão de pasta: Cada dígito da permissão vai de 0 a 7 (ex.: 0664).")},
                {QStringLiteral("Permissão de pasta=0775"),
                 QStringLiteral("Já existe um compartilhamento chamado \"Publico\".")},
            };
            for (const auto& [passo, esperado] : passos) {
                const qsizetype igual = passo.indexOf(QLatin1Char('='));
                d.preencher(passo.left(igual), passo.mid(igual + 1));
                if (esperado.isEmpty())
                    continue;
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), esperado);
            }
            d.cancelar();
        });
        telaArq::clicar(tela->abaCompartilhamentos->botaoAdicionarPasta);
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(mudancas().isEmpty());
    }

    // Risks: asked on every save that has them; the typed name only for a
    // writable share of the root, however the folder is spelled.
    void confirmacaoDosRiscos_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<bool>("visitante");
        QTest::addColumn<QStringList>("riscos");
        QTest::addColumn<bool>("digitar");
        const QString escrita = QStringLiteral(
            "• Ele entrega o DISCO INTEIRO com permissão de ESCRITA — quem entrar pode apagar o sistema.");
        QTest::newRow("raiz gravável") << "/" << false << false
                                       << QStringList{escrita,
                                                      "• Ele não limita usuários nem máquinas, e permite escrita."}
                                       << true;
        QTest::newRow("acima da raiz, gravável")
            << "/HD_01/../.." << false << false
            << QStringList{escrita, "• Ele não limita usuários nem máquinas, e permite escrita."} << true;
        QTest::newRow("raiz só leitura")
            << "/" << true << false
            << QStringList{"• Ele entrega o DISCO INTEIRO para leitura — inclusive configuração e arquivos do sistema."}
            << false;
        QTest::newRow("visitante só leitura")
            << "/HD_01/novo" << true << true << QStringList{"• Ele aceita visitante sem senha (só leitura)."} << false;
    }
    void confirmacaoDosRiscos()
    {
        QFETCH(QString, pasta);
        QFETCH(bool, somenteLeitura);
        QFETCH(bool, visitante);
        QFETCH(QStringList, riscos);
        QFETCH(bool, digitar);
        entrar();
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        const auto formulario = [&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome na rede"), QStringLiteral("Disco"));
            d.preencher(QStringLiteral("Pasta"), pasta);
            d.marcar(QStringLiteral("Somente leitura"), somenteLeitura);
            d.marcar(QStringLiteral("Aceitar visitante (sem senha)"), visitante);
            QVERIFY(d.confirmar());
        };
        // First refused: nothing is sent.
        usuario.responder(formulario);
        usuario.cancelar();
        telaArq::clicar(tela->abaCompartilhamentos->botaoAdicionarPasta);
        QVERIFY(mudancas().isEmpty());
        // Then accepted (the typed word in another case).
        usuario.responder(formulario);
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Confira o que este compartilhamento entrega"));
            QCOMPARE(d.textos().mid(0, riscos.size()), riscos);
            QCOMPARE(d.textos().value(riscos.size()),
                     QStringLiteral("Isso vale para todo mundo que alcança este equipamento pela rede."));
            if (digitar) {
                QVERIFY(!d.confirmar());
                QCOMPARE(d.erro(), QStringLiteral("Digite Disco para confirmar."));
                d.digitarConfirmacao(QStringLiteral("dISCO"));
            } else {
                QCOMPARE(d.textos().size(), riscos.size() + 1);
            }
            QVERIFY(d.confirmar());
        });
        telaArq::clicar(tela->abaCompartilhamentos->botaoAdicionarPasta);
        QCOMPARE(usuario.pendentes(), 0);
        QCOMPARE(mudancas().size(), 1);
        QVERIFY(mudancas().at(0).startsWith(telaArq::linha("'compartilhamento-salvar' '{")));
        // The folder goes out as typed.
        QCOMPARE(sharesGuardados().last().toObject().value(QLatin1String("path")).toString(), pasta);
        QVERIFY(tela->rotuloPendencias->isVisible());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Compartilhamento salvo."));
    }

    // Editing a share keeps what the form does not show, and a reload landing
    // while the dialog is open changes neither the share nor the name check.
    void edicaoComRecargaNoMeio()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([this](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Compartilhamento financeiro"));
            QCOMPARE(d.campo(QStringLiteral("Permissão de arquivo"))->text(), QStringLiteral("0660"));
            // Meanwhile another share takes the name "contas" and the table is rebuilt.
            semear([](QJsonObject& e) {
                QJsonArray l = e.value(QLatin1String("shares")).toArray();
                QJsonObject s = l.at(0).toObject();
                s.insert(QStringLiteral("name"), QStringLiteral("contas"));
                l.replace(0, s);
                e.insert(QStringLiteral("shares"), l);
            });
            tela->recarregar();
            telaArq::esperar();
            QCOMPARE(pastas()->texto(0, 0), QStringLiteral("contas"));
            d.preencher(QStringLiteral("Nome na rede"), QStringLiteral("contas"));
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("  Novo comentário "));
            QVERIFY(d.confirmar());
        });
        const int r = linhaDe(pastas(), 0, QStringLiteral("financeiro"));
        QVERIFY(r >= 0);
        acionar(pastas(), r, AbaArquivosCompartilhamentos::ColAcoes, 0);
        // The appliance refuses the name taken meanwhile: the editor opens
        // again on what was typed (here left unanswered: cancelled).
        QTRY_COMPARE(usuario.vistos().size(), 2);
        QVERIFY(usuario.vistos().at(0).aceito);
        QCOMPARE(usuario.vistos().at(1).titulo, QStringLiteral("Compartilhamento financeiro"));
        QVERIFY(!usuario.vistos().at(1).aceito);
        QCOMPARE(
            mudancas(),
            QStringList{telaArq::linha(
                R"('compartilhamento-salvar' '{"browseable":false,"comment":"Novo comentário","create_mask":"0660","directory_mask":"0770","force_create_mode":"0660","force_directory_mode":"","force_group":"financeiro","force_user":"","guest_ok":false,"hide_unreadable":"yes","hosts_allow":"192.168.1.0/24","hosts_deny":"","id":2,"name":"contas","path":"/HD_01/financeiro","read_list":"","read_only":false,"valid_users":"@financeiro maria","write_list":"maria"}')")});
    }

    // A share's actions are also its context menu, named by the share, and
    // act on the share the row showed.
    void menuDaLinha()
    {
        entrar();
        const int r = linhaDe(pastas(), 0, QStringLiteral("backup"));
        QVERIFY(r >= 0);
        QCOMPARE(zuna::teste::entradasDoMenu(pastas(), r),
                 (QStringList{QStringLiteral("Editar este compartilhamento (backup)"),
                              QStringLiteral("Remover este compartilhamento (backup)")}));
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        QVERIFY(zuna::teste::acionarPeloMenu(pastas(), r, QStringLiteral("remover")));
        telaArq::esperar();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).titulo, QStringLiteral("Remover o compartilhamento backup?"));
        QVERIFY(mudancas().isEmpty());
    }

    // Removal sends only the share's id; the warning stays until a good APLICAR.
    void remocaoEPendencias()
    {
        qint64 agora = 0;
        zuna::Tela::definirRelogioDaVista([&agora] { return agora; });
        const auto relogioDeVolta = qScopeGuard([] { zuna::Tela::definirRelogioDaVista({}); });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover o compartilhamento backup?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("A pasta /HD_02/backup deixa de ser vista pela rede."));
            QVERIFY(d.confirmar());
        });
        clicarNaLinha(pastas(), QStringLiteral("backup"), AbaArquivosCompartilhamentos::ColAcoes, 0, 1);
        QCOMPARE(mudancas(), QStringList{telaArq::linha(R"('compartilhamento-remover' '{"id":3}')")});
        QVERIFY(tela->rotuloPendencias->isVisible());
        QCOMPARE(tela->compartilhamentos.size(), 3);

        // Service commands leave the warning alone.
        eq.limparComandos();
        emit tela->painelDeServico->pediuParar();
        telaArq::esperar();
        emit tela->painelDeServico->pediuIniciar();
        telaArq::esperar();
        QCOMPARE(mudancas(), (QStringList{telaArq::linha("'parar'"), telaArq::linha("'iniciar'")}));
        QVERIFY(tela->rotuloPendencias->isVisible());

        // A failed APLICAR keeps it and enables the button again.
        eq.definirFalha(telaArq::kFerramenta, QStringLiteral("aplicar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("O smb.conf não passou.")));
        telaArq::clicar(tela->botaoAplicar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("O smb.conf não passou."));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(tela->rotuloPendencias->isVisible());
        QVERIFY(tela->botaoAplicar->isEnabled());
        // A good one hides it.
        eq.limparFalhas();
        eq.limparComandos();
        telaArq::clicar(tela->botaoAplicar);
        QCOMPARE(mudancas(), QStringList{telaArq::linha("'aplicar'")});
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Configuração aplicada."));
        QVERIFY(tela->rotuloPendencias->isHidden());
        // Leaving and entering again, once the outcome was seen, clears the
        // message line, not the warning.
        tela->mostrarPendencias(true);
        agora += zuna::Tela::kMsParaVerDesfecho;
        tela->sair();
        tela->entrar();
        telaArq::esperar();
        QVERIFY(tela->rotuloMensagem->isHidden());
        QVERIFY(tela->rotuloPendencias->isVisible());
    }

    // The accounts: badges, soft colour, the appliance's own account, the count.
    void tabelaDeContas()
    {
        entrar();
        TabelaCyber* t = contas();
        const zuna::Tema* tema = zuna::Tema::instancia();
        using C = AbaArquivosContas;
        QCOMPARE(telaArq::textos(t, 0).mid(1, 3), (QStringList{"maria", "Maria Aparecida Souza", "criada aqui"}));
        QCOMPARE(telaArq::textos(t, 2).mid(1, 3), (QStringList{"recepcao", "—", "criada aqui"}));
        QCOMPARE(telaArq::textos(t, 3).mid(1, 3),
                 (QStringList{"operador", "Operador do equipamento", "do equipamento"}));
        QCOMPARE(tela->abaContas->rotuloResumoDasContas->texto(), QStringLiteral("4 conta(s), 3 criada(s) aqui."));
        QCOMPARE(telaArq::selo(t, 0, C::ColSelo), QStringLiteral("LIBERADA"));
        QCOMPARE(telaArq::selo(t, 1, C::ColSelo), QStringLiteral("BLOQUEADA"));
        for (int c : {C::ColConta, C::ColNome, C::ColOrigem}) {
            QCOMPARE(t->corDaCelula(1, c), tema->textoFraco());
            QVERIFY(t->corDaCelula(0, c) != tema->textoFraco());
        }
        const QList<AcaoDaLinha> maria = telaArq::acoes(t, 0, C::ColAcoes);
        const QList<AcaoDaLinha> carlos = telaArq::acoes(t, 1, C::ColAcoes);
        const QList<AcaoDaLinha> operador = telaArq::acoes(t, 3, C::ColAcoes);
        QCOMPARE(maria.size(), 4);
        // Blocking has its own padlock icon (the pause icon switches things
        // off elsewhere) and is read by its words, never the icon's.
        QCOMPARE(maria.at(0).chave, QStringLiteral("bloquear"));
        QCOMPARE(carlos.at(0).chave, QStringLiteral("liberar"));
        QCOMPARE(t->model()->index(0, C::ColAcoes).data(Qt::AccessibleTextRole).toString().section(QLatin1Char(','), 0, 0),
                 QStringLiteral("Bloquear esta conta (não entra mais nas pastas) (maria)"));
        for (const AcaoDaLinha& a : maria)
            QVERIFY(a.habilitada);
        // The appliance's own account: every action unavailable, saying which and why.
        for (const AcaoDaLinha& a : operador) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, QStringLiteral("%1: %2").arg(a.texto, zuna::dominio::arquivos::validarContaPropria(
                                                                      zuna::dominio::arquivos::Conta())));
        }
        // Released at once, no dialog.
        eq.limparComandos();
        acionar(t, 1, C::ColAcoes, 0);
        QCOMPARE(mudancas(),
                 QStringList{telaArq::linha(R"('usuario-alternar' '{"enabled":true,"username":"carlos"}')")});
        QVERIFY(tela->rotuloPendencias->isVisible());
        // The appliance's own account is refused even if reached.
        eq.limparComandos();
        zuna::dominio::arquivos::Conta alheia;
        alheia.username = QStringLiteral("operador");
        tela->abaContas->confirmarRemocaoDaConta(alheia);
        tela->abaContas->trocarSenha(alheia);
        telaArq::esperar();
        QVERIFY(mudancas().isEmpty());
        QCOMPARE(tela->rotuloMensagem->texto(), zuna::dominio::arquivos::validarContaPropria(alheia));
    }

    // Creation: the checks in order, the duplicate name, the password on standard input.
    void criacaoDeConta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Nova conta de compartilhamento"));
            d.preencher(QStringLiteral("Conta"), QStringLiteral("ana b"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("O nome da conta só aceita letras, números, _ e -. Encontrei \" \"."));
            d.preencher(QStringLiteral("Conta"), QStringLiteral(" operador "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Informe a senha."));
            d.preencher(QStringLiteral("Senha"), QStringLiteral(" s3nh@ "));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("s3nh@"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral(" s3nh@ "));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Já existe uma conta chamada \"operador\"."));
            d.preencher(QStringLiteral("Conta"), QStringLiteral("Operador"));
            d.preencher(QStringLiteral("Nome da pessoa"), QStringLiteral(" Op Novo "));
            QVERIFY(d.confirmar());
        });
        telaArq::clicar(tela->abaContas->botaoCriarConta);
        QCOMPARE(mudancas(), QStringList{telaArq::linha("'usuario-adicionar' -")});
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Conta criada."));
        QCOMPARE(contas()->rowCount(), 5);
        const QJsonArray guardadas = eq.estado(telaArq::kFerramenta).value(QLatin1String("usuarios")).toArray();
        QCOMPARE(guardadas.last().toObject().value(QLatin1String("senha")).toString(), QStringLiteral(" s3nh@ "));
        QCOMPARE(guardadas.last().toObject().value(QLatin1String("full_name")).toString(), QStringLiteral("Op Novo"));
    }

    // Password change, full name, and removal typed in another case.
    void mudancasDeConta()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Trocar a senha de maria"));
            d.preencher(QStringLiteral("Nova senha"), QStringLiteral("nova"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("Nova"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("As duas senhas não são iguais."));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("nova"));
            QVERIFY(d.confirmar());
        });
        clicarNaLinha(contas(), QStringLiteral("maria"), AbaArquivosContas::ColAcoes, 1, 1);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.campo(QStringLiteral("Nome completo"))->text(), QStringLiteral("Maria Aparecida Souza"));
            d.preencher(QStringLiteral("Nome completo"), QStringLiteral("  "));
            QVERIFY(d.confirmar());
        });
        clicarNaLinha(contas(), QStringLiteral("maria"), AbaArquivosContas::ColAcoes, 1, 2);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Remover a conta recepcao?"));
            QVERIFY(!d.confirmar());
            d.digitarConfirmacao(QStringLiteral("RECEPCAO"));
            QVERIFY(d.confirmar());
        });
        clicarNaLinha(contas(), QStringLiteral("recepcao"), AbaArquivosContas::ColAcoes, 1, 3);
        QCOMPARE(mudancas(),
                 (QStringList{telaArq::linha("'usuario-senha' -"),
                              telaArq::linha(R"('usuario-nome' '{"full_name":"","username":"maria"}')"),
                              telaArq::linha(R"('usuario-remover' '{"username":"recepcao"}')")}));
        QCOMPARE(contas()->rowCount(), 3);
        QCOMPARE(contas()->texto(0, AbaArquivosContas::ColNome), QStringLiteral("—"));
    }

    // The full name the tool writes into the account files stays on one line,
    // on the account's full-name dialog and on the new account's.
    void nomeCompletoNumaLinha()
    {
        entrar();
        const QString erro = QStringLiteral("Nome completo: sem quebra de linha nem caractere de controle.");
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome completo"), QStringLiteral("Maria\nadmin users = root"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.preencher(QStringLiteral("Nome completo"), QStringLiteral("Maria\tSouza"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        clicarNaLinha(contas(), QStringLiteral("maria"), AbaArquivosContas::ColAcoes, 1, 2);
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("Conta"), QStringLiteral("ana"));
            d.preencher(QStringLiteral("Nome da pessoa"), QStringLiteral("Ana\r\nvalid users = x"));
            d.preencher(QStringLiteral("Senha"), QStringLiteral("s3nh@"));
            d.preencher(QStringLiteral("Repita a senha"), QStringLiteral("s3nh@"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), erro);
            d.cancelar();
        });
        telaArq::clicar(tela->abaContas->botaoCriarConta);
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(mudancas().isEmpty());
    }

    // A full name saved as it was sends nothing; blanks typed around it are
    // not a change either.
    void nomeCompletoSemMudanca()
    {
        entrar();
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome completo"), QStringLiteral(" Maria Aparecida Souza "));
            QVERIFY(d.confirmar());
        });
        clicarNaLinha(contas(), QStringLiteral("maria"), AbaArquivosContas::ColAcoes, 1, 2);
        QVERIFY(mudancas().isEmpty());
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Nada mudou; nada foi enviado ao equipamento."));
        QVERIFY(tela->rotuloPendencias->isHidden());
    }

    // A share listed without a number it can be named by is never saved as a
    // new one nor removed by a number it does not have.
    void compartilhamentoSemNumero_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::newRow("sem id") << QJsonValue();
        QTest::newRow("zero") << QJsonValue(0);
        QTest::newRow("palavra") << QJsonValue(QStringLiteral("sete"));
        QTest::newRow("fração") << QJsonValue(7.5);
    }
    void compartilhamentoSemNumero()
    {
        QFETCH(QJsonValue, id);
        QJsonObject share = telaArq::json(R"({"name":"docs","path":"/HD_01/publico","read_only":true})");
        if (!id.isUndefined())
            share.insert(QStringLiteral("id"), id);
        definirShares(QJsonArray{share});
        entrar();
        QCOMPARE(tela->compartilhamentos.size(), 1);
        const QString recusa = QStringLiteral("O equipamento listou o compartilhamento \"docs\" sem um número que o "
                                              "identifique; não dá para alterá-lo nem removê-lo por aqui.");
        UsuarioDeDialogos usuario;
        tela->abaCompartilhamentos->abrirCompartilhamento(tela->compartilhamentos.at(0), false);
        telaArq::esperar();
        QCOMPARE(tela->rotuloMensagem->texto(), recusa);
        tela->mostrarMensagem(QString(), Rotulo::Ok);
        tela->abaCompartilhamentos->confirmarRemocao(tela->compartilhamentos.at(0));
        telaArq::esperar();
        QCOMPARE(tela->rotuloMensagem->texto(), recusa);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(mudancas().isEmpty());
    }

    // A failed account read is silent and keeps the rows; a failed share read says so.
    void leiturasQueFalham()
    {
        entrar();
        eq.definirFalha(telaArq::kFerramenta, QStringLiteral("usuarios-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("contas fora do ar")));
        eq.definirFalha(telaArq::kFerramenta, QStringLiteral("compartilhamentos-listar"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("pastas fora do ar")));
        tela->recarregar();
        telaArq::esperar();
        QCOMPARE(contas()->rowCount(), 4);
        QCOMPARE(pastas()->rowCount(), 7);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("pastas fora do ar"));
    }

    // A read-only login: the same reads, nothing sent, every change refused.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        // Before any list arrives, the buttons are enabled but refuse.
        telaArq::clicar(tela->abaCompartilhamentos->botaoAdicionarPasta);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        telaArq::clicar(tela->botaoAplicar);
        entrar();
        QVERIFY(!tela->abaCompartilhamentos->botaoAdicionarPasta->isEnabled());
        QVERIFY(!tela->abaContas->botaoCriarConta->isEnabled());
        QVERIFY(!tela->botaoAplicar->isEnabled());
        QCOMPARE(pastas()->rowCount(), 7);
        for (const AcaoDaLinha& a : telaArq::acoes(pastas(), 0, AbaArquivosCompartilhamentos::ColAcoes)) {
            QVERIFY(!a.habilitada);
            QCOMPARE(a.dica, QStringLiteral("%1: sua sessão é somente leitura.").arg(a.texto));
            QVERIFY(zuna::teste::acionarNaTabela(pastas(), 0, a.chave));
        }
        tela->abas->mostrar(QStringLiteral("contas"));
        for (const AcaoDaLinha& a : telaArq::acoes(contas(), 0, AbaArquivosContas::ColAcoes)) {
            QVERIFY(!a.habilitada);
            QVERIFY(zuna::teste::acionarNaTabela(contas(), 0, a.chave));
        }
        telaArq::esperar();
        telaArq::clicar(tela->abaContas->botaoCriarConta);
        telaArq::clicar(tela->botaoAplicar);
        QCOMPARE(tela->rotuloMensagem->texto(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(tela->rotuloMensagem->corAtual(), zuna::Tema::instancia()->perigo());
        QVERIFY(usuario.vistos().isEmpty());
        QCOMPARE(eq.linhas(), telaArq::kLeituras);
    }

    void capturas_data() { zuna::teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (zuna::teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const zuna::teste::Captura captura(variante);
        semear([](QJsonObject& e) {
            QJsonArray l = e.value(QLatin1String("shares")).toArray();
            QJsonObject s = l.at(1).toObject();
            s.insert(QStringLiteral("name"), QStringLiteral("<b>financeiro</b>_e_contabilidade_com_nome_bem_comprido"));
            s.insert(QStringLiteral("path"),
                     QStringLiteral("/HD_01/financeiro/2026/notas fiscais & recibos/<i>arquivo</i>/"
                                    "mais/uma/pasta/muito/funda/para/ver/o/corte"));
            l.replace(1, s);
            e.insert(QStringLiteral("shares"), l);
            QJsonArray u = e.value(QLatin1String("usuarios")).toArray();
            u.append(
                QJsonObject{{"username", "conta_com_nome_longo_demais_para_a_coluna"},
                            {"full_name", "Nome <script>alert(1)</script> & muito comprido de uma pessoa qualquer"},
                            {"enabled", true},
                            {"is_zuna_smb", true}});
            e.insert(QStringLiteral("usuarios"), u);
        });
        entrar();
        tela->mostrarPendencias(true);
        tela->mostrarMensagem(QStringLiteral("Resposta comprida do equipamento que precisa quebrar a linha sem "
                                             "alargar a janela: <b>nada de marcação</b> & nada de corte."),
                              Rotulo::Ok);
        for (const QString& aba : {QStringLiteral("pastas"), QStringLiteral("contas")}) {
            tela->abas->mostrar(aba);
            telaArq::esperar();
            QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("arquivos-") + aba)));
        }
        UsuarioDeDialogos usuario;
        usuario.responder([&captura](DialogoAberto& d) {
            d.preencher(QStringLiteral("Nome na rede"), QStringLiteral("raiz"));
            d.preencher(QStringLiteral("Pasta"), QStringLiteral("/"));
            d.marcar(QStringLiteral("Somente leitura"), false);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("arquivos-dialogo"))));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&captura](DialogoAberto& d) {
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("arquivos-riscos"))));
            d.cancelar();
        });
        tela->abas->mostrar(QStringLiteral("pastas"));
        telaArq::clicar(tela->abaCompartilhamentos->botaoAdicionarPasta);
    }
};

ZUNA_TESTE_MAIN(tst_tela_servidor_arquivos, TesteTelaServidorArquivos)
#include "tst_tela_servidor_arquivos.moc"
