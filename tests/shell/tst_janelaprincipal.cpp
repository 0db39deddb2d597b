#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BarraLateral.h"
#include "shell/CampoCyber.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Selo.h"
#include "shell/Tela.h"
#include "shell/TelaEmConstrucao.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace zuna;

namespace {

// A screen that writes down what the window calls on it.
class TelaEspia : public Tela {
public:
    TelaEspia(const QString& id, QStringList* diario, QWidget* pai)
        : Tela(id, id, pai)
        , diario(diario)
    {
        diario->append(QStringLiteral("criar ") + id);
    }
    void aoEntrar() override { diario->append(QStringLiteral("entrar ") + idDaTela()); }
    void aoSair() override { diario->append(QStringLiteral("sair ") + idDaTela()); }

private:
    QStringList* diario;
};

// A screen with a field and a text box, where a job may run.
class TelaComFormulario : public Tela {
public:
    TelaComFormulario(const EntradaDoMenu& e, QWidget* pai) : Tela(e.id, e.titulo, pai)
    {
        auto* caixa = new QVBoxLayout(this);
        campo = new CampoCyber(QStringLiteral("nome"), this);
        caixa->addWidget(campo);
        texto = new QPlainTextEdit(this);
        caixa->addWidget(texto);
    }
    CampoCyber* campo = nullptr;
    QPlainTextEdit* texto = nullptr;
};

// Writes down the screens shown (their ids) while it is installed.
class TelasMostradasNaLimpeza : public QObject {
public:
    QStringList mostradas;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* tela = qobject_cast<Tela*>(o))
                mostradas.append(tela->idDaTela());
        return false;
    }
};

} // namespace

class TesteJanelaPrincipal : public QObject {
    Q_OBJECT
private slots:
    void init();
    void idDesconhecidoNaoFazNada_data();
    void idDesconhecidoNaoFazNada();
    void entrarESair();
    void repetirSoReescreveOCaminho();
    void caminhos_data();
    void caminhos();
    void instanciasSeparadas();
    void limparSessao();
    void limparSessaoNaoMostraOutraTela_data();
    void limparSessaoNaoMostraOutraTela();
    void limparSemTelaSoLimpaAsFaixas();
    void identificacaoNasDuasFaixas();
    void temaEmCiclo();
    void botaoMenuRecolheABarra();
    void sairViraSinal();
    void sairPerguntaQuandoPerde_data();
    void sairPerguntaQuandoPerde();
    void escolhaNaBarraAbreATela();

private:
    QStringList diario;
    FabricaDeTelas fabricaEspia()
    {
        return [this](const EntradaDoMenu& e, QWidget* pai) -> Tela* { return new TelaEspia(e.id, &diario, pai); };
    }
};

void TesteJanelaPrincipal::init()
{
    diario.clear();
    Tema::instancia()->definirVariante(Tema::Neon);
}

void TesteJanelaPrincipal::idDesconhecidoNaoFazNada_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("grupo") << "sistema";
    QTest::newRow("fora do catálogo") << "nada";
    QTest::newRow("caixa diferente") << "Logs";
    QTest::newRow("vazio") << "";
}

void TesteJanelaPrincipal::idDesconhecidoNaoFazNada()
{
    QFETCH(QString, id);
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.mostrar(QStringLiteral("logs"));
    diario.clear();

    janela.mostrar(id);
    QVERIFY(diario.isEmpty());
    QCOMPARE(janela.idAtual(), QStringLiteral("logs"));
    QCOMPARE(janela.quantidadeDeTelas(), 1);
    QCOMPARE(janela.barraLateral()->idMarcado(), QStringLiteral("logs"));
    QCOMPARE(janela.faixaRodape()->caminhoMostrado(), QStringLiteral("SISTEMA / Logs"));
}

void TesteJanelaPrincipal::entrarESair()
{
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.mostrar(QStringLiteral("painel"));
    QCOMPARE(diario, QStringList({"criar painel", "entrar painel"}));

    diario.clear();
    janela.mostrar(QStringLiteral("logs"));
    QCOMPARE(diario, QStringList({"criar logs", "sair painel", "entrar logs"}));

    Tela* painel = janela.telaEmCache(QStringLiteral("painel"));
    diario.clear();
    janela.mostrar(QStringLiteral("painel"));
    QCOMPARE(diario, QStringList({"sair logs", "entrar painel"})); // same object, not built again
    QCOMPARE(janela.telaEmCache(QStringLiteral("painel")), painel);
    auto* pilha = painel->parentWidget();
    QVERIFY(qobject_cast<QStackedWidget*>(pilha));
    QCOMPARE(qobject_cast<QStackedWidget*>(pilha)->currentWidget(), painel);
}

void TesteJanelaPrincipal::repetirSoReescreveOCaminho()
{
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.mostrar(QStringLiteral("logs"));
    janela.faixaRodape()->definirCaminho(QString(), QStringLiteral("outro"));
    janela.barraLateral()->marcarAtivo(QStringLiteral("hora"));
    diario.clear();

    janela.mostrar(QStringLiteral("logs"));
    QVERIFY(diario.isEmpty());
    QCOMPARE(janela.faixaRodape()->caminhoMostrado(), QStringLiteral("SISTEMA / Logs"));
    QCOMPARE(janela.barraLateral()->idMarcado(), QStringLiteral("logs"));
}

void TesteJanelaPrincipal::caminhos_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("caminho");

    QTest::newRow("painel") << "painel" << "PAINEL";
    QTest::newRow("logs") << "logs" << "SISTEMA / Logs";
    QTest::newRow("reiniciar") << "reiniciar" << "SISTEMA / Reiniciar";
    QTest::newRow("ip") << "ip-config" << "REDE / IP";
    QTest::newRow("ia") << "ia" << "ZUNA IA";
    QTest::newRow("scanner") << "scanner" << "FERRAMENTAS / Scanner de Portas";
}

void TesteJanelaPrincipal::caminhos()
{
    QFETCH(QString, id);
    QFETCH(QString, caminho);
    JanelaPrincipal janela(nullptr);
    janela.mostrar(id);
    QCOMPARE(janela.faixaRodape()->caminhoMostrado(), caminho);
    QCOMPARE(janela.barraLateral()->idMarcado(), id);
    QCOMPARE(janela.idAtual(), id);
}

void TesteJanelaPrincipal::instanciasSeparadas()
{
    JanelaPrincipal janela(nullptr); // the placeholder for every entry
    const QStringList ids{"ping", "traceroute", "whois", "scanner", "reiniciar", "desligar"};
    QSet<Tela*> vistas;
    for (const QString& id : ids) {
        janela.mostrar(id);
        Tela* tela = janela.telaEmCache(id);
        QVERIFY(tela);
        QCOMPARE(tela->idDaTela(), id);
        vistas.insert(tela);
    }
    QCOMPARE(vistas.size(), ids.size());
    Tela* ping = janela.telaEmCache(QStringLiteral("ping"));
    janela.mostrar(QStringLiteral("ping"));
    QCOMPARE(janela.telaEmCache(QStringLiteral("ping")), ping);
    QCOMPARE(janela.quantidadeDeTelas(), ids.size());

    auto* reiniciar = qobject_cast<TelaEmConstrucao*>(janela.telaEmCache(QStringLiteral("reiniciar")));
    QVERIFY(reiniciar);
    QCOMPARE(reiniciar->tituloDaTela(), QStringLiteral("Reiniciar"));
}

void TesteJanelaPrincipal::limparSessao()
{
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.definirIdentificacao({QStringLiteral("10.0.0.1"), QStringLiteral("root"), QStringLiteral("ADMIN"), true});
    janela.mostrar(QStringLiteral("painel"));
    janela.mostrar(QStringLiteral("logs"));
    janela.mostrar(QStringLiteral("hora"));
    QPointer<Tela> painel = janela.telaEmCache(QStringLiteral("painel"));
    QPointer<Tela> hora = janela.telaEmCache(QStringLiteral("hora"));
    diario.clear();

    janela.limparSessao();
    QCOMPARE(diario, QStringList({"sair hora"})); // only the shown screen is left
    QVERIFY(janela.idAtual().isEmpty());
    QCOMPARE(janela.quantidadeDeTelas(), 0);
    QVERIFY(janela.faixaRodape()->sessaoMostrada().isEmpty());
    QCOMPARE(janela.faixaRodape()->caminhoMostrado(), QStringLiteral("SISTEMA / Hora")); // kept
    QVERIFY(!janela.faixaTopo()->findChild<Selo*>(QStringLiteral("seloPermissao"))->isVisibleTo(&janela));
    QTRY_VERIFY(painel.isNull() && hora.isNull()); // deleted later

    // a new session builds the screens anew
    diario.clear();
    janela.mostrar(QStringLiteral("hora"));
    QCOMPARE(diario, QStringList({"criar hora", "entrar hora"}));
}

void TesteJanelaPrincipal::limparSessaoNaoMostraOutraTela_data()
{
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("a primeira feita") << QStringLiteral("painel");
    QTest::newRow("uma do meio") << QStringLiteral("logs");
    QTest::newRow("a última feita") << QStringLiteral("hora");
}

// Taking the screens out never brings another one into view on the way: each
// screen shown costs its layout and, with a screen reader, an event for
// every widget in it, and the window is held meanwhile.
void TesteJanelaPrincipal::limparSessaoNaoMostraOutraTela()
{
    QFETCH(QString, mostrada);
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.resize(900, 600);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    for (const char* id : {"painel", "logs", "hora"})
        janela.mostrar(QString::fromLatin1(id));
    janela.mostrar(mostrada);
    QVERIFY(janela.telaEmCache(mostrada)->isVisible());

    TelasMostradasNaLimpeza filtro;
    qApp->installEventFilter(&filtro);
    janela.limparSessao();
    qApp->removeEventFilter(&filtro);
    QCOMPARE(filtro.mostradas, QStringList());
    QCOMPARE(janela.quantidadeDeTelas(), 0);
}

void TesteJanelaPrincipal::limparSemTelaSoLimpaAsFaixas()
{
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.definirIdentificacao({QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("P"), false});
    janela.limparSessao();
    QVERIFY(diario.isEmpty());
    QVERIFY(janela.faixaRodape()->sessaoMostrada().isEmpty());
}

void TesteJanelaPrincipal::identificacaoNasDuasFaixas()
{
    JanelaPrincipal janela(nullptr);
    janela.show();
    janela.definirIdentificacao({QStringLiteral("10.0.0.9"), QStringLiteral("ana"), QStringLiteral(""), true});
    QCOMPARE(janela.faixaRodape()->sessaoMostrada(), QStringLiteral("ana@10.0.0.9"));
    QVERIFY(janela.faixaTopo()->findChild<Selo*>(QStringLiteral("seloLeitura"))->isVisible());
}

void TesteJanelaPrincipal::temaEmCiclo()
{
    JanelaPrincipal janela(nullptr);
    auto* botao = janela.faixaTopo()->findChild<QAbstractButton*>(QStringLiteral("botaoTema"));
    QSignalSpy mudou(Tema::instancia(), &Tema::mudou);
    const QList<Tema::Variante> ciclo{Tema::Escuro, Tema::Claro, Tema::Neon, Tema::Escuro};
    const QStringList textos{"TEMA: ESCURO", "TEMA: CLARO", "TEMA: NEON", "TEMA: ESCURO"};
    for (int i = 0; i < ciclo.size(); ++i) {
        botao->click();
        QCOMPARE(Tema::instancia()->varianteAtual(), ciclo[i]);
        QCOMPARE(botao->text(), textos[i]);
    }
    QCOMPARE(mudou.size(), 4);
}

void TesteJanelaPrincipal::botaoMenuRecolheABarra()
{
    JanelaPrincipal janela(nullptr);
    auto* menu = janela.faixaTopo()->findChild<QAbstractButton*>(QStringLiteral("botaoMenu"));
    menu->click();
    QVERIFY(janela.barraLateral()->estaRecolhida());
    menu->click();
    QVERIFY(!janela.barraLateral()->estaRecolhida());
}

void TesteJanelaPrincipal::sairViraSinal()
{
    JanelaPrincipal janela(nullptr);
    QSignalSpy sair(&janela, &JanelaPrincipal::pediuSair);
    janela.faixaTopo()->findChild<QAbstractButton*>(QStringLiteral("botaoSair"))->click();
    QCOMPARE(sair.size(), 1);
}

// SAIR is one step while leaving loses nothing; while a job runs or typed
// text is unsaved, it asks first, naming them, and the question opens on
// Cancelar (Enter there keeps the session).
void TesteJanelaPrincipal::sairPerguntaQuandoPerde_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("nomeado");
    QTest::newRow("nada") << "nada" << QString();
    QTest::newRow("texto posto pela tela") << "posto" << QString();
    QTest::newRow("trabalho em andamento") << "trabalho"
                                           << "clonagem de web01";
    QTest::newRow("campo digitado") << "campo"
                                    << "Rotas";
    QTest::newRow("editor digitado") << "editor"
                                     << "Rotas";
}

void TesteJanelaPrincipal::sairPerguntaQuandoPerde()
{
    QFETCH(QString, caso);
    QFETCH(QString, nomeado);
    JanelaPrincipal janela(nullptr,
                           [](const EntradaDoMenu& e, QWidget* pai) -> Tela* { return new TelaComFormulario(e, pai); });
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(QStringLiteral("rotas"));
    auto* tela = static_cast<TelaComFormulario*>(janela.telaEmCache(QStringLiteral("rotas")));
    QVERIFY(tela);
    QCOMPARE(tela->tituloDaTela(), QStringLiteral("Rotas"));
    if (caso == QLatin1String("posto")) {
        tela->campo->setText(QStringLiteral("lido do equipamento"));
        tela->texto->setPlainText(QStringLiteral("lido do equipamento"));
    } else if (caso == QLatin1String("trabalho")) {
        QVERIFY(tela->comecarTrabalho(QStringLiteral("clonar"), QStringLiteral("clonagem de web01"),
                                      QStringLiteral("Clonando web01…")));
    } else if (caso == QLatin1String("campo")) {
        QTest::keyClicks(tela->campo, QStringLiteral("10.0.0.1"));
    } else if (caso == QLatin1String("editor")) {
        QTest::keyClicks(tela->texto, QStringLiteral("linha nova"));
    }

    QSignalSpy sair(&janela, &JanelaPrincipal::pediuSair);
    teste::UsuarioDeDialogos usuario;
    QString focado;
    usuario.responder([&focado](teste::DialogoAberto& d) {
        QWidget* w = d.dialogo()->focusWidget();
        auto* botao = qobject_cast<QAbstractButton*>(w);
        focado = botao ? botao->text() : QString();
        QTest::keyClick(w ? w : static_cast<QWidget*>(d.dialogo()), Qt::Key_Return);
    });
    auto* botaoSair = janela.faixaTopo()->findChild<QAbstractButton*>(QStringLiteral("botaoSair"));
    botaoSair->click();
    if (nomeado.isEmpty()) {
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(sair.size(), 1);
        return;
    }
    QCOMPARE(usuario.vistos().size(), 1);
    QCOMPARE(focado, QStringLiteral("Cancelar"));
    QVERIFY2(usuario.vistos().at(0).textos.join(QLatin1Char(' ')).contains(nomeado),
             qPrintable(usuario.vistos().at(0).textos.join(QLatin1Char(' '))));
    QCOMPARE(sair.size(), 0);

    // Confirmed, the session is left.
    usuario.confirmar();
    botaoSair->click();
    QCOMPARE(sair.size(), 1);
    tela->terminarOrdem(QStringLiteral("clonar"));
}

void TesteJanelaPrincipal::escolhaNaBarraAbreATela()
{
    JanelaPrincipal janela(nullptr, fabricaEspia());
    janela.resize(1280, 760);
    janela.show();
    janela.mostrar(QStringLiteral("painel"));
    emit janela.barraLateral()->escolheu(QStringLiteral("dns"));
    QCOMPARE(janela.idAtual(), QStringLiteral("dns"));
    QCOMPARE(janela.faixaRodape()->caminhoMostrado(), QStringLiteral("REDE / DNS"));
    QVERIFY(janela.barraLateral()->linha(QStringLiteral("dns"))->isVisible()); // its section opened
}

ZUNA_TESTE_MAIN(tst_janelaprincipal, TesteJanelaPrincipal)
#include "tst_janelaprincipal.moc"
