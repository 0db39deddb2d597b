#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace zuna;

namespace {

QString nomeAcessivel(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<sem interface>");
}

QAccessible::Role papelAcessivel(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->role() : QAccessible::NoRole;
}

} // namespace

class TesteAcessibilidadeDoKit : public QObject {
    Q_OBJECT
private slots:
    void botoesPintados_data();
    void botoesPintados();
    void botaoDeAcaoPressionadoPelaInterface();
    void nomeDaLinhaNaTabela();
    void dicaDeBotaoDesativadoSemSessao();
    void abasComoListaDeAbas();
    void tabelaListaAsPartesQueAnuncia();
    void entradaDaBarraLateral();
    void textosPintados();
    void camposDoDialogoPelosRotulos();
    void campoPeloProprioNomeNaoPeloPainel();
};

void TesteAcessibilidadeDoKit::botoesPintados_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("papel");

    QTest::newRow("texto") << "cyber"
                           << "Salvar" << int(QAccessible::Button);
    QTest::newRow("texto de linha") << "linha"
                                    << "Bloquear" << int(QAccessible::Button);
    QTest::newRow("ícone de linha") << "acao"
                                    << "Editar esta conta" << int(QAccessible::Button);
    QTest::newRow("ícone sem modelo") << "acao-livre"
                                      << "Abrir o console" << int(QAccessible::Button);
    QTest::newRow("texto que marca") << "marcavel"
                                     << "Ativo" << int(QAccessible::CheckBox);
}

// The kit's buttons are painted QAbstractButtons: each is exposed as a button
// (or a check box) named by what it shows or does.
void TesteAcessibilidadeDoKit::botoesPintados()
{
    QFETCH(QString, tipo);
    QFETCH(QString, nome);
    QFETCH(int, papel);

    QWidget pai;
    QAbstractButton* b = nullptr;
    if (tipo == QLatin1String("cyber"))
        b = new BotaoCyber(QStringLiteral("Salvar"), &pai);
    else if (tipo == QLatin1String("linha"))
        b = botaoDeLinha(QStringLiteral("Bloquear"), BotaoCyber::Atencao, true, &pai);
    else if (tipo == QLatin1String("acao"))
        b = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("esta conta"), true, &pai);
    else if (tipo == QLatin1String("acao-livre"))
        b = acaoDeLinha(QStringLiteral("console"), QStringLiteral("Abrir o console"), true, &pai);
    else {
        b = new BotaoCyber(QStringLiteral("Ativo"), &pai);
        b->setCheckable(true);
        b->setChecked(true);
    }
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
    QVERIFY(i);
    QCOMPARE(int(i->role()), papel);
    QCOMPARE(i->text(QAccessible::Name), nome);
    QCOMPARE(i->parent()->object(), &pai);
    QVERIFY(QAccessible::queryAccessibleInterface(&pai)->indexOfChild(i) >= 0);
    if (papel == QAccessible::CheckBox)
        QVERIFY(i->state().checkable && i->state().checked);
}

void TesteAcessibilidadeDoKit::botaoDeAcaoPressionadoPelaInterface()
{
    QWidget pai;
    BotaoDeAcao* b = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta regra"), true, &pai);
    QSignalSpy clicou(b, &QAbstractButton::clicked);
    QAccessibleActionInterface* acoes = QAccessible::queryAccessibleInterface(b)->actionInterface();
    QVERIFY(acoes);
    QCOMPARE(acoes->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicou.count(), 1);

    b->setEnabled(false);
    QVERIFY(acoes->actionNames().isEmpty());
    acoes->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicou.count(), 1);
}

// The same action on two rows reads differently: the row's name comes from
// the cell when the screen gives it, else from the row's first text.
void TesteAcessibilidadeDoKit::nomeDaLinhaNaTabela()
{
    QTableWidget tabela;
    tabela.setColumnCount(3);
    tabela.resize(700, 300);
    tabela.setRowCount(3);
    tabela.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    tabela.setItem(0, 1, new QTableWidgetItem(QStringLiteral("Libera_loopback")));
    tabela.setItem(1, 0, new QTableWidgetItem(QStringLiteral("2")));
    tabela.setItem(1, 1, new QTableWidgetItem(QStringLiteral("Bloqueia_telnet")));
    tabela.setItem(2, 1, new QTableWidgetItem(QStringLiteral("   ")));

    QList<BotaoDeAcao*> editar;
    QList<BotaoCyber*> bloquear;
    for (int l = 0; l < 3; ++l) {
        editar.append(acaoDeLinha(QStringLiteral("editar"), QStringLiteral("esta regra"), true));
        bloquear.append(botaoDeLinha(QStringLiteral("Bloquear"), BotaoCyber::Atencao, true));
        const QString nome = l == 1 ? QStringLiteral("regra de telnet") : QString();
        // A cell of row widgets, named by the screen or not.
        auto* celula = new QWidget;
        if (!nome.isEmpty())
            celula->setProperty(acessibilidade::kPropriedadeNomeDaLinha, nome);
        auto* caixa = new QHBoxLayout(celula);
        caixa->addWidget(editar.last());
        caixa->addWidget(bloquear.last());
        tabela.setCellWidget(l, 2, celula);
    }
    tabela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabela));

    QCOMPARE(nomeAcessivel(editar[0]), QStringLiteral("Editar esta regra (1)"));
    QCOMPARE(nomeAcessivel(bloquear[0]), QStringLiteral("Bloquear (1)"));
    QCOMPARE(nomeAcessivel(editar[1]), QStringLiteral("Editar esta regra (regra de telnet)"));
    QCOMPARE(nomeAcessivel(bloquear[1]), QStringLiteral("Bloquear (regra de telnet)"));
    // A row with no text at all leaves the action alone.
    QCOMPARE(nomeAcessivel(editar[2]), QStringLiteral("Editar esta regra"));
    // The tooltip stays the action's own until shown; the accessible name is computed.
    QCOMPARE(editar[0]->toolTip(), QStringLiteral("Editar esta regra"));
}

// Without a session that may change (no login here), a disabled row action
// says why; its accessible name keeps the action. (A session that may change
// is walked in tests/app.)
void TesteAcessibilidadeDoKit::dicaDeBotaoDesativadoSemSessao()
{
    QWidget pai;
    BotaoDeAcao* b = acaoDeLinha(QStringLiteral("subir"), QStringLiteral("esta regra"), false, &pai);
    BotaoCyber* c = botaoDeLinha(QStringLiteral("Senha"), BotaoCyber::Neutra, false, &pai);
    QVERIFY(!b->isEnabled() && !c->isEnabled());
    QCOMPARE(b->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
    QCOMPARE(c->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
    QCOMPARE(nomeAcessivel(b), QStringLiteral("Subir esta regra na ordem"));
    QCOMPARE(nomeAcessivel(c), QStringLiteral("Senha"));
}

void TesteAcessibilidadeDoKit::abasComoListaDeAbas()
{
    Abas abas;
    auto* geral = new QWidget;
    auto* avancado = new QWidget;
    abas.acrescentar(QStringLiteral("geral"), QStringLiteral("GERAL"), geral);
    abas.acrescentar(QStringLiteral("avancado"), QStringLiteral("AVANÇADO"), avancado);
    abas.resize(600, 300);
    abas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&abas));
    QSignalSpy mudou(&abas, &Abas::mudou);

    QAccessibleInterface* lista = QAccessible::queryAccessibleInterface(&abas);
    QCOMPARE(lista->role(), QAccessible::PageTabList);
    QCOMPARE(lista->childCount(), 3); // two tabs, then the box of the page shown
    // The page sits in its box, which the strip lists: a screen reader asking
    // the box or the page where they sit finds them.
    QAccessibleInterface* caixa = lista->child(2);
    QCOMPARE(caixa->parent(), lista);
    QCOMPARE(lista->indexOfChild(caixa), 2);
    QAccessibleInterface* pagina = QAccessible::queryAccessibleInterface(geral);
    QCOMPARE(pagina->parent(), caixa);
    QVERIFY(caixa->indexOfChild(pagina) >= 0);
    QCOMPARE(caixa->child(caixa->indexOfChild(pagina)), pagina);

    QAccessibleInterface* primeira = lista->child(0);
    QAccessibleInterface* segunda = lista->child(1);
    QCOMPARE(primeira->role(), QAccessible::PageTab);
    QCOMPARE(primeira->text(QAccessible::Name), QStringLiteral("GERAL"));
    QCOMPARE(segunda->text(QAccessible::Name), QStringLiteral("AVANÇADO"));
    QCOMPARE(segunda->parent(), lista);
    QCOMPARE(lista->indexOfChild(segunda), 1);
    QCOMPARE(lista->child(1), segunda); // the same interface each time
    QVERIFY(primeira->state().selected);
    QVERIFY(!segunda->state().selected);
    QCOMPARE(primeira->rect().topLeft(), abas.mapToGlobal(QPoint(0, 0)));
    QCOMPARE(lista->childAt(segunda->rect().center().x(), segunda->rect().center().y()), segunda);

    segunda->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(abas.abaAtual(), QStringLiteral("avancado"));
    QCOMPARE(mudou.count(), 1);
    QVERIFY(segunda->state().selected);
    QCOMPARE(QAccessible::queryAccessibleInterface(avancado)->parent(), lista->child(2));

    // A tab added later is a child too.
    abas.acrescentar(QStringLiteral("log"), QStringLiteral("LOG"), new QWidget);
    QCOMPARE(lista->childCount(), 4);
    QCOMPARE(lista->child(2)->text(QAccessible::Name), QStringLiteral("LOG"));
}

// The widgets a kit table is made of (its viewport, header, scroll bars)
// announce themselves when shown: each is one the table lists, where it says,
// and Qt is never asked about a child it does not know. The cells stay where
// they were.
void TesteAcessibilidadeDoKit::tabelaListaAsPartesQueAnuncia()
{
    QStringList queixas;
    static QStringList* ouvidas = nullptr;
    ouvidas = &queixas;
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texto) {
            if (ouvidas && texto.contains(QLatin1String("Fix my children")))
                ouvidas->append(texto);
        });
    {
        TabelaCyber tabela;
        tabela.setColumnCount(2);
        tabela.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("VALOR")});
        QList<LinhaDaTabela> linhas;
        for (int i = 0; i < 60; ++i) {
            LinhaDaTabela l;
            l.textos = {QStringLiteral("linha %1").arg(i), QString::number(i)};
            linhas << l;
        }
        tabela.preencherEmLote(linhas);
        tabela.resize(300, 200); // rows beyond the view: a scroll bar shows
        tabela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabela));
        QAccessibleInterface* grade = QAccessible::queryAccessibleInterface(&tabela);
        QVERIFY(grade && grade->tableInterface());
        int partes = 0;
        for (QWidget* w : tabela.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            ++partes;
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            QVERIFY(i);
            QCOMPARE(i->parent(), grade);
            const int indice = grade->indexOfChild(i);
            QVERIFY2(indice >= 0, w->metaObject()->className());
            QCOMPARE(grade->child(indice), i);
        }
        QVERIFY(partes >= 3); // the viewport, the header and the scroll bar at least
        QAccessibleInterface* celula = grade->tableInterface()->cellAt(3, 0);
        QVERIFY(celula);
        QCOMPARE(celula->text(QAccessible::Name), QStringLiteral("linha 3"));
        QCOMPARE(celula->parent(), grade);
        QCOMPARE(grade->child(grade->indexOfChild(celula)), celula);
    }
    qInstallMessageHandler(anterior);
    ouvidas = nullptr;
    QVERIFY2(queixas.isEmpty(), qPrintable(queixas.join(QLatin1Char('\n'))));
}

void TesteAcessibilidadeDoKit::entradaDaBarraLateral()
{
    QWidget janela;
    BarraLateral barra(&janela);
    QSignalSpy escolheu(&barra, &BarraLateral::escolheu);
    LinhaMenu* painel = barra.linha(QStringLiteral("painel"));
    QVERIFY(painel);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(painel);
    QCOMPARE(i->role(), QAccessible::MenuItem);
    QVERIFY(!i->text(QAccessible::Name).isEmpty());
    QCOMPARE(i->text(QAccessible::Name), painel->tituloDaLinha());
    i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(escolheu.count(), 1);
    QCOMPARE(escolheu.at(0).at(0).toString(), QStringLiteral("painel"));
}

// Painted texts are exposed with what they show; a panel by its heading.
void TesteAcessibilidadeDoKit::textosPintados()
{
    QWidget pai;
    auto* rotulo = new Rotulo(QStringLiteral("Uso de CPU"), 12, Rotulo::Texto, &pai);
    auto* selo = new Selo(QStringLiteral("ATIVO"), Selo::Ok, &pai);
    auto* painel = new PainelCyber(QStringLiteral("MEMÓRIA"), &pai);
    QCOMPARE(papelAcessivel(rotulo), QAccessible::StaticText);
    QCOMPARE(nomeAcessivel(rotulo), QStringLiteral("Uso de CPU"));
    rotulo->definirTexto(QStringLiteral("Uso de disco"));
    QCOMPARE(nomeAcessivel(rotulo), QStringLiteral("Uso de disco"));
    QCOMPARE(nomeAcessivel(selo), QStringLiteral("ATIVO"));
    selo->definirTexto(QStringLiteral("PARADO"));
    QCOMPARE(nomeAcessivel(selo), QStringLiteral("PARADO"));
    QCOMPARE(papelAcessivel(painel), QAccessible::Grouping);
    QCOMPARE(nomeAcessivel(painel), QStringLiteral("MEMÓRIA"));
    // A card without a title is named by the heading it opens with.
    auto* cartao = new PainelCyber(&pai);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(new Rotulo(QStringLiteral("[ UPLINK_DE_REDE ]"), 11, Rotulo::Fraco));
    coluna->addWidget(new Rotulo(QStringLiteral("● em0"), 16, Rotulo::Ciano));
    cartao->definirConteudo(conteudo);
    QCOMPARE(nomeAcessivel(cartao), QStringLiteral("UPLINK DE REDE"));
}

// A field is named by its own label, else its own hint; the heading of its
// panel, which every field of the panel shares, only when it has neither.
void TesteAcessibilidadeDoKit::campoPeloProprioNomeNaoPeloPainel()
{
    QWidget pai;
    auto* raiz = new QVBoxLayout(&pai);
    auto* painel = new PainelCyber(QStringLiteral("PING"), &pai);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(new Rotulo(QStringLiteral("Testa se um endereço responde."), 11, Rotulo::Fraco));
    auto* linha = new QHBoxLayout;
    auto* destino = new CampoCyber(QStringLiteral("IP ou domínio (ex.: 8.8.8.8)"));
    auto* pacotes = new CampoCyber(QStringLiteral("4"));
    auto* semNada = new CampoCyber(QString());
    linha->addWidget(destino, 1);
    linha->addWidget(new Rotulo(QStringLiteral("Pacotes"), 11, Rotulo::Fraco));
    linha->addWidget(pacotes);
    coluna->addLayout(linha);
    auto* saida = new QPlainTextEdit;
    saida->setPlaceholderText(QStringLiteral("O resultado aparece aqui."));
    coluna->addWidget(saida);
    auto* outra = new QHBoxLayout;
    outra->addWidget(semNada);
    coluna->addLayout(outra);
    painel->definirConteudo(conteudo);
    raiz->addWidget(painel);

    acessibilidade::nomearCampos(&pai);
    QCOMPARE(nomeAcessivel(destino), QStringLiteral("IP ou domínio (ex.: 8.8.8.8)"));
    QCOMPARE(nomeAcessivel(pacotes), QStringLiteral("Pacotes"));
    QCOMPARE(nomeAcessivel(saida), QStringLiteral("O resultado aparece aqui."));
    QCOMPARE(nomeAcessivel(semNada), QStringLiteral("PING"));
    // Filled in, a field keeps the name it was given.
    destino->setText(QStringLiteral("10.0.0.1"));
    acessibilidade::nomearCampos(&pai);
    QCOMPARE(nomeAcessivel(destino), QStringLiteral("IP ou domínio (ex.: 8.8.8.8)"));
}

// The dialog's labels are painted: each field carries its label as its name,
// a field without a label its hint, and a relabelled row renames its field.
void TesteAcessibilidadeDoKit::camposDoDialogoPelosRotulos()
{
    Dialogo d(QStringLiteral("Nova conta"), nullptr);
    CampoCyber* usuario = d.acrescentarCampoRotulado(QStringLiteral("Usuário"), QStringLiteral("ex: maria"), false);
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("mínimo 8"), true);
    CampoCyber* solto = d.acrescentarCampo(QStringLiteral("Comentário"), false);
    QComboBox* nivel = d.acrescentarSeletor(QStringLiteral("Nível"), {{"total", "Total"}, {"leitura", "Leitura"}},
                                            QStringLiteral("total"));
    QPlainTextEdit* chaves = d.acrescentarCampoDeVariasLinhas(QStringLiteral("Chaves SSH"), QString(), 60);
    QCheckBox* ativa = d.acrescentarCaixa(QStringLiteral("Conta ativa"), true);
    d.abrirAba(QStringLiteral("rede"), QStringLiteral("REDE"));
    CampoCyber* endereco = d.acrescentarCampoRotulado(QStringLiteral("Endereço"), QString(), false);
    d.exigirDigitar(QStringLiteral("CRIAR"));
    d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));

    QCOMPARE(nomeAcessivel(usuario), QStringLiteral("Usuário"));
    QCOMPARE(nomeAcessivel(senha), QStringLiteral("Senha"));
    QCOMPARE(nomeAcessivel(solto), QStringLiteral("Comentário"));
    // A selector's name on Linux is its choice; its label is tied to it.
    QCOMPARE(nivel->accessibleName(), QStringLiteral("Nível"));
    QAccessibleInterface* rotuloDoNivel = nullptr;
    for (Rotulo* r : d.findChildren<Rotulo*>())
        if (r->texto() == QStringLiteral("Nível"))
            rotuloDoNivel = QAccessible::queryAccessibleInterface(r);
    QVERIFY(rotuloDoNivel);
    const auto relacoes = rotuloDoNivel->relations(QAccessible::Labelled);
    QCOMPARE(relacoes.size(), 1);
    QCOMPARE(relacoes.at(0).first->object(), nivel);
    QCOMPARE(nomeAcessivel(chaves), QStringLiteral("Chaves SSH"));
    QCOMPARE(nomeAcessivel(ativa), QStringLiteral("Conta ativa"));
    QCOMPARE(nomeAcessivel(endereco), QStringLiteral("Endereço"));
    QCOMPARE(nomeAcessivel(d.findChild<CampoCyber*>(QStringLiteral("campoDeDigitacao"))),
             QStringLiteral("Digite CRIAR para confirmar"));

    Dialogo::definirRotuloDe(usuario, QStringLiteral("Login"));
    QCOMPARE(nomeAcessivel(usuario), QStringLiteral("Login"));
    // A name the caller chose stays when the row is relabelled.
    senha->setAccessibleName(QStringLiteral("Senha nova"));
    Dialogo::definirRotuloDe(senha, QStringLiteral("Senha atual"));
    QCOMPARE(nomeAcessivel(senha), QStringLiteral("Senha nova"));

    // Every control of the dialog, its buttons and tabs included, has a name.
    d.show();
    const auto widgets = d.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QAccessible::Role r = i->role();
        if (r == QAccessible::Button || r == QAccessible::EditableText || r == QAccessible::ComboBox
            || r == QAccessible::CheckBox)
            QVERIFY2(!i->text(QAccessible::Name).isEmpty(), w->metaObject()->className());
    }
    QAccessibleInterface* abas = QAccessible::queryAccessibleInterface(d.findChild<Abas*>());
    QCOMPARE(abas->child(0)->text(QAccessible::Name), QStringLiteral("REDE"));
}

ZUNA_TESTE_MAIN(tst_acessibilidade_kit, TesteAcessibilidadeDoKit)
#include "tst_acessibilidade_kit.moc"
