// Qt's own dialogs and menus as the program starts them: the file chooser of
// SALVAR TUDO…, its questions and a text box's right-click menu speak
// Portuguese (Qt's translations loaded as main() loads them), the menu is
// drawn in the theme and assistive technology finds it named, and a file
// that cannot be written says why in Portuguese.
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/TraducoesDoQt.h"
#include "shell/BotaoCyber.h"
#include "shell/MenusDoQt.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace {

// A menu entry as a person reads it: no "&" mark, no shortcut after the tab.
QString entradaLida(const QAction* a)
{
    QString texto = a->text().section(QLatin1Char('\t'), 0, 0);
    texto.remove(QLatin1Char('&'));
    return texto;
}

// A report whose output is too long for its box: SALVAR TUDO… shows.
QString saidaLongaDoQt()
{
    return QStringLiteral("começo\n") + QString(3 * kLetrasPorLinha, QLatin1Char('x')) + QStringLiteral("\nfim");
}

} // namespace

class TesteDialogosDoQt : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(carregarTraducoesDoQt(*QCoreApplication::instance()),
                 "as traduções do Qt (qt6-translations-l10n) não foram carregadas");
        menusDoQt::acompanharOTema();
    }
    void cleanup() { Relatorio::definirEscolhaDeArquivo({}); }

    // SALVAR TUDO… opens Qt's own (non-native) file chooser: its labels and
    // buttons are Portuguese, and so are the Yes/No of Qt's questions.
    void escolhaDeArquivoEmPortugues()
    {
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), saidaLongaDoQt());
        QTRY_VERIFY(caixa->completa());
        auto* salvar = r.findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
        QVERIFY(salvar && !salvar->isHidden());
        QStringList rotulos;
        QStringList botoes;
        bool viuEscolha = false;
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& a) {
            auto* escolha = qobject_cast<QFileDialog*>(a.dialogo());
            QVERIFY(escolha);
            viuEscolha = true;
            QVERIFY(escolha->testOption(QFileDialog::DontUseNativeDialog));
            for (const QLabel* l : escolha->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    rotulos << l->text().remove(QLatin1Char('&'));
            for (const QAbstractButton* b : escolha->findChild<QDialogButtonBox*>()->buttons())
                botoes << b->text().remove(QLatin1Char('&'));
            escolha->reject();
        });
        salvar->click();
        QVERIFY(viuEscolha);
        // Qt's English words, never shown; their Portuguese, shown.
        for (const QString& ingles :
             {QStringLiteral("Look in:"), QStringLiteral("File name:"), QStringLiteral("Files of type:")})
            QVERIFY2(!rotulos.contains(ingles), qPrintable(rotulos.join(QLatin1String(" | "))));
        QVERIFY2(rotulos.contains(QStringLiteral("Nome do arquivo:")), qPrintable(rotulos.join(QLatin1String(" | "))));
        QVERIFY2(botoes.contains(QStringLiteral("Salvar")) && botoes.contains(QStringLiteral("Cancelar")),
                 qPrintable(botoes.join(QLatin1String(" | "))));

        // The question "… already exists. Do you want to replace it?" is
        // asked with Qt's Yes and No.
        QMessageBox pergunta;
        pergunta.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(pergunta.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
        QCOMPARE(pergunta.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
        QVERIFY(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                != QStringLiteral("%1 already exists.\nDo you want to replace it?"));
    }

    // A text box's right-click menu: Portuguese entries, the theme's colours
    // (not the platform's white menu), and a named menu of named entries
    // for assistive technology, as the kit's row menus.
    void menuDaCaixaDeTexto_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void menuDaCaixaDeTexto()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), QStringLiteral("uma linha\noutra\n"));
        QTRY_VERIFY(caixa->completa());
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        const QPoint ponto = caixa->viewport()->rect().center();
        QContextMenuEvent clique(QContextMenuEvent::Mouse, ponto, caixa->viewport()->mapToGlobal(ponto));
        QApplication::sendEvent(caixa->viewport(), &clique);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QTRY_VERIFY(menu->isVisible() && menu->width() > 0);

        QStringList entradas;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator())
                entradas << entradaLida(a);
        QVERIFY2(entradas.contains(QStringLiteral("Copiar")), qPrintable(entradas.join(QLatin1String(" | "))));
        QVERIFY2(entradas.contains(QStringLiteral("Selecionar tudo"))
                     || entradas.contains(QStringLiteral("Selecionar Tudo")),
                 qPrintable(entradas.join(QLatin1String(" | "))));
        for (const QString& ingles : {QStringLiteral("Copy"), QStringLiteral("Select All")})
            QVERIFY(!entradas.contains(ingles));

        QCOMPARE(menu->styleSheet(), Tema::instancia()->folhaDoMenu());
        const QImage imagem = menu->grab().toImage();
        const QColor fundo = imagem.pixelColor(imagem.width() - 3, imagem.height() - 3);
        const QColor esperado = variante == Tema::Claro ? QColor(255, 255, 255) : Tema::instancia()->painel();
        QCOMPARE(fundo.name(), esperado.name());

        QAccessibleInterface* acessivel = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(acessivel);
        QCOMPARE(acessivel->role(), QAccessible::PopupMenu);
        QCOMPARE(acessivel->text(QAccessible::Name), caixa->accessibleName());
        QStringList lidas;
        for (int i = 0; i < acessivel->childCount(); ++i)
            if (acessivel->child(i)->role() == QAccessible::MenuItem)
                lidas << acessivel->child(i)->text(QAccessible::Name).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(lidas.contains(QStringLiteral("Copiar")), qPrintable(lidas.join(QLatin1String(" | "))));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        Tema::instancia()->definirVariante(Tema::Neon);
    }

    // A file the system refuses: the report says why in Portuguese words.
    void gravacaoRecusadaEmPortugues()
    {
        Relatorio::definirEscolhaDeArquivo(
            [](const QString&) { return QStringLiteral("/nao-existe-esta-pasta/zuna/saida.txt"); });
        Relatorio r(QStringLiteral("Teste"), nullptr);
        CaixaDeSaida* caixa = r.acrescentarSaida(QStringLiteral("Resposta"), saidaLongaDoQt());
        QTRY_VERIFY(caixa->completa());
        r.findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"))->click();
        auto* aviso = r.findChild<Rotulo*>(QStringLiteral("avisoDaSaida"));
        QTRY_VERIFY_WITH_TIMEOUT(aviso->texto().startsWith(QStringLiteral("Não foi possível gravar")), 30000);
        QCOMPARE(aviso->texto(),
                 QStringLiteral("Não foi possível gravar /nao-existe-esta-pasta/zuna/saida.txt: a pasta não existe"));
    }
};

ZUNA_TESTE_MAIN(tst_dialogos_do_qt, TesteDialogosDoQt)
#include "tst_dialogos_do_qt.moc"
