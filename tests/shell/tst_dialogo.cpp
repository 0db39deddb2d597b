#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "core/Formatos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace {

QLabel* rotuloDeErro(QDialog* d)
{
    return d->findChild<QLabel*>(QStringLiteral("rotuloDeErro"));
}

BotaoCyber* botao(QDialog* d, const char* nome)
{
    return d->findChild<BotaoCyber*>(QLatin1String(nome));
}

} // namespace

class TesteDialogo : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void formularioPreenchidoEAceito()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Nova conta"), nullptr);
        d.acrescentarTexto(QStringLiteral("Crie a conta <b>agora</b>."), Rotulo::Texto);
        CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Usuário"), QStringLiteral("ex: maria"), false);
        CampoCyber* senha = d.acrescentarCampo(QStringLiteral("senha"), true);
        QCheckBox* ativa = d.acrescentarCaixa(QStringLiteral("Conta ativa"), false);
        QComboBox* nivel = d.acrescentarSeletor(QStringLiteral("Nível"),
                                                {{QStringLiteral("total"), QStringLiteral("Total")},
                                                 {QStringLiteral("leitura"), QStringLiteral("Só leitura")}},
                                                QStringLiteral("total"));
        QPlainTextEdit* notas = d.acrescentarCampoDeVariasLinhas(QStringLiteral("Notas"), QStringLiteral("a\nb"), 80);
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Ok, QStringLiteral("Voltar"));

        QCOMPARE(senha->echoMode(), QLineEdit::Password);
        QCOMPARE(notas->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(notas->minimumHeight(), 80);
        QCOMPARE(notas->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(botao(&d, "botaoConfirmar")->text(), QStringLiteral("Criar"));
        QCOMPARE(botao(&d, "botaoCancelar")->text(), QStringLiteral("Voltar"));

        QSignalSpy editado(nome, &QLineEdit::textEdited);
        usuario.responder([](DialogoAberto& a) {
            QCOMPARE(a.titulo(), QStringLiteral("Nova conta"));
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Crie a conta agora.")});
            a.preencher(QStringLiteral("Usuário"), QStringLiteral("joão"));
            a.preencher(QStringLiteral("senha"), QStringLiteral("s3gr3d0"));
            a.marcar(QStringLiteral("Conta ativa"), true);
            a.escolher(QStringLiteral("Nível"), QStringLiteral("leitura"));
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(nome->text(), QStringLiteral("joão"));
        QCOMPARE(senha->text(), QStringLiteral("s3gr3d0"));
        QVERIFY(ativa->isChecked());
        QCOMPARE(nivel->currentData().toString(), QStringLiteral("leitura"));
        QCOMPARE(editado.count(), 1);   // the seam types like a user
        QCOMPARE(usuario.pendentes(), 0);
        QVERIFY(usuario.vistos().at(0).aceito);
    }

    void palavraExigida_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("exata") << QStringLiteral("REMOVER") << true;
        QTest::newRow("minusculas") << QStringLiteral("remover") << true;
        QTest::newRow("brancos em volta") << QStringLiteral("  Remover \t") << true;
        QTest::newRow("letra a mais") << QStringLiteral("REMOVERR") << false;
        QTest::newRow("vazio") << QString() << false;
        QTest::newRow("so brancos") << QStringLiteral("   ") << false;
        QTest::newRow("branco no meio") << QStringLiteral("REMO VER") << false;
    }

    void palavraExigida()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, aceita);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Remover"), nullptr);
        d.exigirDigitar(QStringLiteral("REMOVER"));
        d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Digite REMOVER para confirmar:")});
            QVERIFY(a.campo(QStringLiteral("REMOVER")));   // the word is the field's placeholder
            a.digitarConfirmacao(digitado);
            QCOMPARE(a.confirmar(), aceita);
            if (!aceita) {
                QCOMPARE(a.erro(), QStringLiteral("Digite REMOVER para confirmar."));
                QVERIFY(a.dialogo()->isVisible());        // still open, input kept
                QCOMPARE(a.campo(QStringLiteral("REMOVER"))->text(), digitado);
                a.cancelar();
            }
        });
        QCOMPARE(d.exec(), aceita ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void palavraAntesDaConferencia()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Apagar"), nullptr);
        int conferencias = 0;
        QString problema = QStringLiteral("O nome não pode ficar vazio.");
        d.exigirDigitar(QStringLiteral("APAGAR"));
        d.definirConferencia([&] {
            ++conferencias;
            return problema;
        });
        d.definirBotoes(QStringLiteral("Apagar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            a.digitarConfirmacao(QStringLiteral("apaga"));
            QVERIFY(!a.confirmar());
            QCOMPARE(a.erro(), QStringLiteral("Digite APAGAR para confirmar."));
            QCOMPARE(conferencias, 0);
            a.digitarConfirmacao(QStringLiteral("apagar"));
            QVERIFY(!a.confirmar());
            QCOMPARE(a.erro(), problema);
            QCOMPARE(conferencias, 1);
            problema.clear();
            QVERIFY(a.confirmar());
            QCOMPARE(conferencias, 2);
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    void conferenciaVaziaAceitaDePrimeira()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Salvar"), nullptr);
        d.definirConferencia([] { return QString(); });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.confirmar();
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(rotuloDeErro(&d)->isHidden());
    }

    void mensagemDaConferenciaEhTextoSimples()
    {
        // Check messages quote what the user typed; markup in them must show as typed.
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Nome"), nullptr);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false);
        d.definirConferencia([campo] { return QStringLiteral("Nome inválido: %1").arg(campo->text()); });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([](DialogoAberto& a) {
            a.preencher(QStringLiteral("Nome"), QStringLiteral("<img src=x><b>oi</b>"));
            QVERIFY(!a.confirmar());
            QCOMPARE(a.erro(), QStringLiteral("Nome inválido: <img src=x><b>oi</b>"));
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(rotuloDeErro(&d)->textFormat(), Qt::PlainText);
    }

    void palavraComMarcacaoAparecEscapada()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Remover"), nullptr);
        d.exigirDigitar(QStringLiteral("<b>x</b>&y"));
        d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        usuario.responder([](DialogoAberto& a) {
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Digite <b>x</b>&y para confirmar:")});
            a.digitarConfirmacao(QStringLiteral("<B>X</B>&Y"));   // compared raw, any case
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // The word a typed confirmation asks for is the name as the dialog shows
    // it: bounded, one line, without direction controls and without what
    // shows nothing. The field's hint, its accessible name, the prompt and the
    // error line hold that word; typed as shown (or pasted as read) it confirms.
    void palavraComoMostrada_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("seVazia");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("digitada");
        QTest::newRow("direção virada") << QStringLiteral("vm\u202Etxt") << QString() << QStringLiteral("vmtxt")
                                        << QStringLiteral("VMTXT");
        QTest::newRow("espaço de largura zero") << QStringLiteral("vm\u200B1") << QString() << QStringLiteral("vm1")
                                                << QStringLiteral("vm1");
        QTest::newRow("controles") << QStringLiteral("a\tb\nc") << QString() << QStringLiteral("a b c")
                                   << QStringLiteral("a b c");
        QTest::newRow("direita para a esquerda") << QStringLiteral("\u05D0 10 20 \u05D1") << QString()
                                                 << QStringLiteral("\u05D0 10 20 \u05D1")
                                                 << QStringLiteral("\u05D0 10 20 \u05D1");
        QTest::newRow("colado como lido") << QStringLiteral("vm\u202E\u200B1") << QString() << QStringLiteral("vm1")
                                          << QStringLiteral("vm\u202E\u200B1");
        const QString enorme(10 * 1024 * 1024, QLatin1Char('v'));
        QTest::newRow("10 MB") << enorme << QString() << dominio::textoLimitado(enorme, kLetrasMostradas)
                               << dominio::textoLimitado(enorme, kLetrasMostradas);
        // What shows as a blank is typed as a space; an accent, composed or not.
        QTest::newRow("espaço sem quebra")
            << QStringLiteral("web\u00A001") << QString() << QStringLiteral("web\u00A001") << QStringLiteral("web 01");
        QTest::newRow("preenchimento hangul")
            << QStringLiteral("vm\u3164a") << QString() << QStringLiteral("vm\u3164a") << QStringLiteral("VM A");
        QTest::newRow("brancos seguidos") << QStringLiteral("a\u3000\u00A0 b") << QString()
                                          << QStringLiteral("a\u3000\u00A0 b") << QStringLiteral("a b");
        QTest::newRow("acento combinado")
            << QStringLiteral("cafe\u0301") << QString() << QStringLiteral("cafe\u0301") << QStringLiteral("caf\u00E9");
        QTest::newRow("acento composto, digitado em partes")
            << QStringLiteral("caf\u00E9") << QString() << QStringLiteral("caf\u00E9") << QStringLiteral("CAFE\u0301");
        // The whole name as read, pasted: cut and cleaned as the word shown.
        const QString cru = QStringLiteral("\u202E") + QString(9000, QLatin1Char('n')) + QStringLiteral("\n;fim");
        QTest::newRow("nome cru colado") << cru << QString() << dominio::textoLimitado(cru, kLetrasMostradas).mid(1)
                                         << cru;
        QTest::newRow("só o que não se vê") << QStringLiteral("\u200B\u202E\u2067") << QStringLiteral("disco 2")
                                            << QStringLiteral("disco 2") << QStringLiteral("DISCO 2");
    }
    void palavraComoMostrada()
    {
        QFETCH(QString, nome);
        QFETCH(QString, seVazia);
        QFETCH(QString, mostrada);
        QFETCH(QString, digitada);
        const auto vira = [](const QString& t) {
            return t.contains(QChar(0x202E)) || t.contains(QChar(0x200B)) || t.contains(QChar(0x2067))
                || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\t'));
        };
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Cortar energia"), nullptr);
        d.exigirDigitar(nome, seVazia);
        d.definirBotoes(QStringLiteral("Cortar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        QCOMPARE(d.palavraDeConfirmacao(), mostrada);
        auto* campo = d.findChild<CampoCyber*>(QStringLiteral("campoDeDigitacao"));
        QVERIFY(campo);
        QCOMPARE(campo->placeholderText(), mostrada);
        QVERIFY(!vira(campo->accessibleName()));
        QVERIFY(campo->accessibleName().contains(mostrada));
        QVERIFY(campo->accessibleName().size() <= kLetrasMostradas + 40);
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.textos().size(), 1);
            QVERIFY(!vira(a.textos().at(0)));
            // A paragraph's plain text writes every blank as a space.
            const auto comoNoParagrafo = [](QString t) {
                for (QChar& c : t)
                    if (c.isSpace())
                        c = QLatin1Char(' ');
                return t;
            };
            QVERIFY(comoNoParagrafo(a.textos().at(0)).contains(comoNoParagrafo(mostrada)));
            a.digitarConfirmacao(QStringLiteral("outra"));
            QVERIFY(!a.confirmar());
            QVERIFY(!vira(a.erro()));
            QVERIFY(a.erro().contains(mostrada));
            a.digitarConfirmacao(digitada);
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // A check's message quotes appliance text: the error line holds it
    // bounded and clean.
    void mensagemDaConferenciaLimpa()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Nome"), nullptr);
        const QString hostil = QStringLiteral("falhou \u202Eabc\n") + QString(50000, QLatin1Char('x'));
        d.definirConferencia([&hostil] { return hostil; });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([](DialogoAberto& a) {
            QVERIFY(!a.confirmar());
            QVERIFY(a.erro().startsWith(QStringLiteral("falhou abc\nxxx")));
            QVERIFY(a.erro().size() <= kLetrasMostradas);
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }

    // An object listed without a name still asks for a word: the caller's
    // fallback, else a fixed one; a blank field never confirms.
    void palavraVaziaNuncaAceita_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("seVazia");
        QTest::addColumn<QString>("pedida");
        QTest::newRow("vazia com alternativa") << QString() << QStringLiteral("sda 2") << QStringLiteral("sda 2");
        QTest::newRow("so brancos com alternativa")
            << QStringLiteral("  \t") << QStringLiteral("em1") << QStringLiteral("em1");
        QTest::newRow("vazia sem alternativa") << QString() << QString() << QStringLiteral("CONFIRMAR");
        QTest::newRow("ambas em branco") << QStringLiteral(" ") << QStringLiteral("  ") << QStringLiteral("CONFIRMAR");
        QTest::newRow("a propria cortada") << QStringLiteral(" dados ") << QStringLiteral("x") << QStringLiteral("dados");
    }

    void palavraVaziaNuncaAceita()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, seVazia);
        QFETCH(QString, pedida);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Remover"), nullptr);
        d.exigirDigitar(palavra, seVazia);
        d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        QCOMPARE(d.palavraDeConfirmacao(), pedida);
        usuario.responder([&](DialogoAberto& a) {
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Digite %1 para confirmar:").arg(pedida)});
            QVERIFY(!a.confirmar());   // nothing typed
            QCOMPARE(a.erro(), QStringLiteral("Digite %1 para confirmar.").arg(pedida));
            a.digitarConfirmacao(QStringLiteral("   "));
            QVERIFY(!a.confirmar());
            a.digitarConfirmacao(pedida.toLower());
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // Every row label is whole on screen: the column widens to the longest
    // label, and one longer still wraps with room for all its lines.
    void rotulosNuncaCortados_data()
    {
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<bool>("comAbas");
        QTest::newRow("curto") << QStringLiteral("Nome") << false;
        QTest::newRow("falhas seguidas") << QStringLiteral("Falhas seguidas para") << false;
        QTest::newRow("o que fazer") << QStringLiteral("O que fazer quando cair") << true;
        QTest::newRow("muito longo quebra")
            << QStringLiteral("Intervalo entre duas verificações seguidas do mesmo alvo remoto") << false;
    }

    void rotulosNuncaCortados()
    {
        QFETCH(QString, rotulo);
        QFETCH(bool, comAbas);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Monitor"), nullptr);
        if (comAbas)
            d.abrirAba(QStringLiteral("a"), QStringLiteral("A"));
        d.acrescentarCampoRotulado(QStringLiteral("Alvo"), QString(), false);
        CampoCyber* campo = d.acrescentarCampoRotulado(rotulo, QString(), false);
        d.acrescentarSeletor(QStringLiteral("Ação"), {{QStringLiteral("log"), QStringLiteral("Registrar")}},
                             QStringLiteral("log"));
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            auto* r = campo->parentWidget()->findChild<Rotulo*>();
            QVERIFY(r);
            const QFontMetrics m(Tema::instancia()->fonteMono(12, false));
            const int precisa = m.horizontalAdvance(rotulo);
            if (precisa <= r->width()) {
                QVERIFY(!r->hasHeightForWidth());
            } else {
                // Wrapped: its height holds every line at the width it got.
                QVERIFY(r->hasHeightForWidth());
                QVERIFY2(r->height() >= r->heightForWidth(r->width()),
                         qPrintable(QStringLiteral("%1 < %2").arg(r->height()).arg(r->heightForWidth(r->width()))));
                QVERIFY(r->heightForWidth(r->width()) > m.height() + 4);
            }
            // Every row's label shares one column.
            for (auto* outro : a.dialogo()->findChildren<Rotulo*>())
                if (outro != r && outro->parentWidget()->property("zunaLinhaDoDialogo").toBool())
                    QCOMPARE(outro->width(), r->width());
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // The error line takes its own room: shown, it pushes the rows apart or the
    // dialog grows; no row is painted over.
    void linhaDeErroNaoCobreCampos()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Faixa"), nullptr);
        d.abrirAba(QStringLiteral("p"), QStringLiteral("Principal"));
        for (int i = 0; i < 6; ++i)
            d.acrescentarCampoRotulado(QStringLiteral("Campo %1").arg(i), QString(), false);
        CampoCyber* comentario = d.acrescentarCampoRotulado(QStringLiteral("Comentário"), QString(), false);
        const QString problema = QStringLiteral("Comentário: sem quebra de linha nem caractere de controle. ")
                                 + QStringLiteral("Corrija o campo e tente outra vez, ").repeated(4);
        d.definirConferencia([&] { return problema; });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            QDialog* dlg = a.dialogo();
            const int antes = dlg->height();
            QVERIFY(!a.confirmar());
            QCoreApplication::processEvents();
            QLabel* erro = rotuloDeErro(dlg);
            QVERIFY(erro->isVisible());
            QVERIFY(dlg->height() > antes);
            QVERIFY(erro->height() >= erro->heightForWidth(erro->width()));
            const QRect areaDoErro(erro->mapTo(dlg, QPoint(0, 0)), erro->size());
            const QRect areaDoCampo(comentario->mapTo(dlg, QPoint(0, 0)), comentario->size());
            QVERIFY(!areaDoErro.intersects(areaDoCampo));
            const QRect botoes(botao(dlg, "botaoConfirmar")->mapTo(dlg, QPoint(0, 0)),
                               botao(dlg, "botaoConfirmar")->size());
            QVERIFY(!areaDoErro.intersects(botoes));
            QVERIFY(dlg->rect().contains(botoes));
            a.cancelar();
        });
        d.exec();
    }

    // A warning a caller shows after the dialog opened gets its own room: the
    // dialog grows, nothing is drawn over the buttons, nothing needs scrolling.
    void linhaMostradaDepoisGanhaEspaco()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Monitor"), nullptr);
        d.acrescentarCampoRotulado(QStringLiteral("Alvo"), QString(), false);
        auto* aviso = new QLabel(QStringLiteral("Reiniciar o equipamento derruba tudo que ele atende. ").repeated(5));
        aviso->setWordWrap(true);
        aviso->hide();
        d.acrescentarWidget(aviso);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            QDialog* dlg = a.dialogo();
            const int antes = dlg->height();
            aviso->setMinimumHeight(aviso->heightForWidth(440));
            aviso->show();
            QTRY_VERIFY(dlg->height() > antes);
            auto* rolagem = dlg->findChild<QScrollArea*>(QStringLiteral("rolagemDoDialogo"));
            QTRY_COMPARE(rolagem->verticalScrollBar()->maximum(), 0);
            const QRect areaDoAviso(aviso->mapTo(dlg, QPoint(0, 0)), aviso->size());
            QVERIFY(areaDoAviso.bottom() < botao(dlg, "botaoConfirmar")->mapTo(dlg, QPoint(0, 0)).y());
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // Content taller than the screen scrolls inside the dialog; the buttons stay on screen.
    void maisAltoQueATelaRola()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Usuários do perfil"), nullptr);
        for (int i = 0; i < 120; ++i)
            d.acrescentarCampoRotulado(QStringLiteral("Campo %1").arg(i), QString(), false);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            QDialog* dlg = a.dialogo();
            const int tela = dlg->screen()->availableGeometry().height();
            QVERIFY2(dlg->minimumHeight() <= tela, qPrintable(QString::number(dlg->minimumHeight())));
            QVERIFY(dlg->height() <= tela);
            auto* rolagem = dlg->findChild<QScrollArea*>(QStringLiteral("rolagemDoDialogo"));
            QVERIFY(rolagem);
            QVERIFY(rolagem->verticalScrollBar()->maximum() > 0);
            QVERIFY(dlg->rect().contains(QRect(botao(dlg, "botaoConfirmar")->mapTo(dlg, QPoint(0, 0)),
                                               botao(dlg, "botaoConfirmar")->size())));
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    // Enter in a field confirms through the checks; in a dialog whose
    // confirm is the button's alone (a costly create) it only says what the
    // checks refuse, and the button confirms.
    void enterEmCampoConfirma_data()
    {
        QTest::addColumn<bool>("soPeloBotao");
        QTest::newRow("formulário") << false;
        QTest::newRow("só pelo botão") << true;
    }
    void enterEmCampoConfirma()
    {
        QFETCH(bool, soPeloBotao);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Nome"), nullptr);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("ex: copia"), false);
        d.definirConferencia([campo] {
            return campo->text().isEmpty() ? QStringLiteral("Informe o nome.") : QString();
        });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (soPeloBotao)
            d.confirmarSoPeloBotao();
        usuario.responder([soPeloBotao](DialogoAberto& a) {
            QCOMPARE(a.dialogo()->focusWidget(), a.campo(QStringLiteral("Nome")));
            QVERIFY(!a.confirmarComEnter(QStringLiteral("Nome")));
            QCOMPARE(a.erro(), QStringLiteral("Informe o nome."));
            a.preencher(QStringLiteral("ex: copia"), QStringLiteral("copia-1"));
            QCOMPARE(a.confirmarComEnter(QStringLiteral("Nome")), !soPeloBotao);
            if (soPeloBotao)
                QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
    }

    void saidasSemConfirmar_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("esc") << 0;
        QTest::newRow("cancelar") << 1;
        QTest::newRow("deixado aberto") << 2;
        QTest::newRow("sem resposta") << 3;
    }

    void saidasSemConfirmar()
    {
        QFETCH(int, modo);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Algo"), nullptr);
        int conferencias = 0;
        d.exigirDigitar(QStringLiteral("SIM"));
        d.definirConferencia([&] {
            ++conferencias;
            return QString();
        });
        d.definirBotoes(QStringLiteral("Ok"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (modo != 3) {
            usuario.responder([modo](DialogoAberto& a) {
                a.digitarConfirmacao(QStringLiteral("sim"));
                if (modo == 0)
                    a.apertarEsc();
                else if (modo == 1)
                    a.cancelar();
            });
        }
        QSignalSpy rejeitado(&d, &QDialog::rejected);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(conferencias, 0);
        QCOMPARE(rejeitado.count(), 1);
        QVERIFY(!d.isVisible());
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos().at(0).respondido, modo != 3);
        QVERIFY(!usuario.vistos().at(0).aceito);
    }

    // A stored value no option offers is kept as an extra "(atual)" entry and
    // comes back unchanged; only an empty value falls to the first option.
    void seletor_data()
    {
        QTest::addColumn<QString>("atual");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("itens");
        QTest::newRow("segundo") << QStringLiteral("b") << 1 << 3;
        QTest::newRow("desconhecido fica como atual") << QStringLiteral("udp") << 3 << 4;
        QTest::newRow("caixa diferente nao casa") << QStringLiteral("B") << 3 << 4;
        QTest::newRow("texto mostrado nao casa") << QStringLiteral("Opção B") << 3 << 4;
        QTest::newRow("vazio fica o primeiro") << QString() << 0 << 3;
    }

    void seletor()
    {
        QFETCH(QString, atual);
        QFETCH(int, indice);
        QFETCH(int, itens);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Escolha"), nullptr);
        QComboBox* s = d.acrescentarSeletor(QStringLiteral("Opção"),
                                            {{QStringLiteral("a"), QStringLiteral("Opção A")},
                                             {QStringLiteral("b"), QStringLiteral("Opção B")},
                                             {QStringLiteral("c"), QStringLiteral("Opção C")}},
                                            atual);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QCOMPARE(s->count(), itens);
        QCOMPARE(s->currentIndex(), indice);
        QCOMPARE(s->itemText(1), QStringLiteral("Opção B"));
        QCOMPARE(s->itemData(1).toString(), QStringLiteral("b"));
        QCOMPARE(s->minimumContentsLength(), 12);
        if (itens == 4)
            QCOMPARE(s->itemText(3), QStringLiteral("%1 (atual)").arg(atual));
        // Confirmed untouched, the value read is the value sent back.
        usuario.responder([](DialogoAberto& a) { QVERIFY(a.confirmar()); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QCOMPARE(s->currentData().toString(), atual.isEmpty() ? QStringLiteral("a") : atual);
    }

    void coresDosTextos_data()
    {
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("esperada");
        const Tema* t = Tema::instancia();
        QTest::newRow("ciano") << int(Rotulo::Ciano) << Tema::qss(t->ciano());
        QTest::newRow("magenta vira texto") << int(Rotulo::Magenta) << Tema::qss(t->texto());
        QTest::newRow("roxo vira texto") << int(Rotulo::Roxo) << Tema::qss(t->texto());
        QTest::newRow("fraco") << int(Rotulo::Fraco) << Tema::qss(t->textoFraco());
        QTest::newRow("ok") << int(Rotulo::Ok) << Tema::qss(t->ok());
        QTest::newRow("atencao") << int(Rotulo::Atencao) << Tema::qss(t->atencao());
        QTest::newRow("perigo") << int(Rotulo::Perigo) << Tema::qss(t->perigo());
    }

    void coresDosTextos()
    {
        QFETCH(int, cor);
        QFETCH(QString, esperada);
        Dialogo d(QStringLiteral("Cores"), nullptr);
        d.acrescentarTexto(QStringLiteral("um texto"), static_cast<Rotulo::Cor>(cor));
        QLabel* l = nullptr;
        for (QLabel* candidato : d.findChildren<QLabel*>())
            if (candidato->text() == QLatin1String("um texto"))
                l = candidato;
        QVERIFY(l);
        QCOMPARE(l->styleSheet(), QStringLiteral("QLabel { color: %1; background: transparent; }").arg(esperada));
        QVERIFY(l->wordWrap());
        QCOMPARE(l->textFormat(), Qt::RichText);
        QCOMPARE(l->minimumWidth(), 476);
    }

    void abasComAlturasIguais()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Regra"), nullptr);
        d.acrescentarTexto(QStringLiteral("Acima das abas."), Rotulo::Texto);
        QCOMPARE(d.minimumWidth(), 520);
        d.abrirAba(QStringLiteral("principal"), QStringLiteral("Principal"));
        CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false);
        d.abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
        for (int i = 0; i < 8; ++i)
            d.acrescentarCampoRotulado(QStringLiteral("Campo %1").arg(i), QString(), false);
        d.abrirAba(QStringLiteral("acao"), QStringLiteral("Ação"));
        d.acrescentarSecao(QStringLiteral("REGISTRO"));
        QCheckBox* log = d.acrescentarCaixa(QStringLiteral("Registrar"), true);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));

        QCOMPARE(d.minimumWidth(), 660);
        auto* abas = d.findChild<Abas*>();
        QVERIFY(abas);
        QList<QWidget*> paginas;
        for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(log)})
            QVERIFY(w->parentWidget());
        paginas << nome->parentWidget()->parentWidget() << log->parentWidget();
        const int altura = paginas[0]->minimumHeight();
        QVERIFY(altura > 8 * 20);   // the tallest page (eight rows) sets it
        QCOMPARE(paginas[1]->minimumHeight(), altura);
        QCOMPARE(abas->minimumHeight(), altura + 34);
        // Rows built after the first tab get the wider label column.
        auto* rotulo = nome->parentWidget()->findChild<Rotulo*>();
        QCOMPARE(rotulo->minimumWidth(), 190);
        QVERIFY(d.minimumHeight() >= d.layout()->minimumSize().height());
        QVERIFY(d.minimumHeight() >= altura + 34);

        usuario.responder([](DialogoAberto& a) {
            QCOMPARE(a.textos(), QStringList{QStringLiteral("Acima das abas.")});
            a.mostrarAba(QStringLiteral("acao"));
            a.marcar(QStringLiteral("Registrar"), false);
            QVERIFY(a.confirmar());
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(!log->isChecked());
    }

    void linhasERotulos()
    {
        Dialogo d(QStringLiteral("Linhas"), nullptr);
        CampoCyber* noCorpo = d.acrescentarCampo(QStringLiteral("solto"), false);
        CampoCyber* rotulado = d.acrescentarCampoRotulado(QStringLiteral("Alvo"), QString(), false);
        d.abrirAba(QStringLiteral("a"), QStringLiteral("A"));
        CampoCyber* soltoNaAba = d.acrescentarCampo(QStringLiteral("solto na aba"), false);
        QCheckBox* caixa = d.acrescentarCaixa(QStringLiteral("caixa"), false);
        d.definirBotoes(QStringLiteral("Ok"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));

        Dialogo::definirRotuloDe(rotulado, QStringLiteral("Destino"));
        QCOMPARE(rotulado->parentWidget()->findChild<Rotulo*>()->texto(), QStringLiteral("Destino"));
        Dialogo::definirRotuloDe(nullptr, QStringLiteral("x"));   // ignored

        Dialogo::mostrarLinhaDe(rotulado, false);
        QVERIFY(rotulado->parentWidget()->isHidden());
        QVERIFY(!rotulado->isHidden());
        Dialogo::mostrarLinhaDe(rotulado, true);
        QVERIFY(!rotulado->parentWidget()->isHidden());

        Dialogo::mostrarLinhaDe(noCorpo, false);   // its parent is the dialog: the field alone
        QVERIFY(noCorpo->isHidden());
        QVERIFY(!d.isHidden() || !d.isVisible());

        // A bare field on a tab page hides alone; the page and its other fields stay.
        Dialogo::mostrarLinhaDe(soltoNaAba, false);
        QVERIFY(soltoNaAba->isHidden());
        QVERIFY(!soltoNaAba->parentWidget()->isHidden());
        QVERIFY(!caixa->isHidden());
        Dialogo::mostrarLinhaDe(nullptr, false);   // ignored
    }

    // A field with no label row is named by its hint: once filled, the hint
    // still shows after the text (a policy's "4 / 24 / 7" says what each is),
    // and never over a text that fills the field.
    void campoSemRotuloMantemADica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("dicaVista");
        QTest::newRow("curto") << QStringLiteral("4") << true;
        QTest::newRow("enche o campo") << QString(200, QLatin1Char('9')) << false;
    }
    void campoSemRotuloMantemADica()
    {
        QFETCH(QString, texto);
        QFETCH(bool, dicaVista);
        Dialogo d(QStringLiteral("Política"), nullptr);
        CampoCyber* campo = d.acrescentarCampo(QStringLiteral("instantâneos por hora"), false);
        QVERIFY(campo->dicaVisivelPreenchido());
        campo->resize(420, 34);
        campo->setText(texto);
        const QImage comDica = campo->grab().toImage();
        campo->manterDicaVisivel(false);
        const QImage semDica = campo->grab().toImage();
        QCOMPARE(comDica != semDica, dicaVista);
        // A labelled field keeps the plain look.
        CampoCyber* rotulado = d.acrescentarCampoRotulado(QStringLiteral("Alvo"), QStringLiteral("ex: 4"), false);
        QVERIFY(!rotulado->dicaVisivelPreenchido());
    }

    // A title naming a long outside object neither widens the dialog nor is lost:
    // it is cut on screen and whole in the tooltip, as plain text.
    void tituloLongoNaoAlarga()
    {
        const QString nome = QStringLiteral("<b>placa</b>-") + QString(300, QLatin1Char('x'));
        Dialogo curto(QStringLiteral("Conexão"), nullptr);
        curto.acrescentarCampo(QStringLiteral("campo"), false);
        Dialogo longo(QStringLiteral("Conexão ") + nome, nullptr);
        longo.acrescentarCampo(QStringLiteral("campo"), false);
        QCOMPARE(longo.minimumSizeHint().width(), curto.minimumSizeHint().width());
        auto* titulo = longo.findChild<Rotulo*>(QStringLiteral("tituloDoDialogo"));
        QVERIFY(titulo);
        QCOMPARE(titulo->toolTip(), dicaEmTextoSimples(QStringLiteral("Conexão ") + nome));
    }

    // A name quoted in the title keeps the title's words in their order: its
    // direction controls and line feeds never reach the title, its label or
    // the window's name.
    void tituloNaoViraOsDizeres()
    {
        Dialogo d(QStringLiteral("Remover o registro ABC-DEF\u202E\nx?"), nullptr);
        auto* titulo = d.findChild<Rotulo*>(QStringLiteral("tituloDoDialogo"));
        QVERIFY(titulo);
        for (const QString& t : {d.windowTitle(), titulo->texto()}) {
            QCOMPARE(t, QStringLiteral("Remover o registro ABC-DEF x?"));
        }
    }

    // A chooser's entries that came from outside show bounded and clean, and
    // stand for the whole value: opening it never measures megabytes.
    void seletorComNomeEnorme()
    {
        const QString enorme = QStringLiteral("base\u202E\n") + QString(10 * 1024 * 1024, QLatin1Char('b'))
            + QStringLiteral("-fim");
        Dialogo d(QStringLiteral("Escolha"), nullptr);
        QComboBox* s = d.acrescentarSeletor(QStringLiteral("Base"), {{enorme, enorme}}, QStringLiteral("outra"));
        QCOMPARE(s->count(), 2);
        for (int i = 0; i < s->count(); ++i) {
            QVERIFY2(s->itemText(i).size() <= kLetrasNaEscolha, qPrintable(QString::number(s->itemText(i).size())));
            QVERIFY(!s->itemText(i).contains(QChar(0x202E)));
            QVERIFY(!s->itemText(i).contains(QLatin1Char('\n')));
            QVERIFY(s->itemData(i, Qt::ToolTipRole).toString().size() <= 2 * kLetrasNaDica);
        }
        QVERIFY(s->itemText(0).endsWith(QStringLiteral("-fim")));
        QCOMPARE(s->itemData(0).toString(), enorme);
        QCOMPARE(s->itemText(1), QStringLiteral("outra (atual)"));
    }

    // A box of several lines holds bounded lines; a stored line it had to cut
    // goes back whole on an untouched save, and the box says so. Once edited,
    // it holds what the user sees; typing given back after a refusal counts
    // as edited (setting a box's text marks its document unmodified). Built
    // from one text or from the lines kept apart, alike.
    void caixaDeVariasLinhasCortaSemPerder_data()
    {
        QTest::addColumn<bool>("emLinhas");
        QTest::newRow("um texto") << false;
        QTest::newRow("linhas") << true;
    }
    void caixaDeVariasLinhasCortaSemPerder()
    {
        QFETCH(bool, emLinhas);
        const auto acrescentar = [emLinhas](Dialogo& d, const QStringList& linhas) {
            return emLinhas ? d.acrescentarCampoDeVariasLinhas(QStringLiteral("Endereços"), linhas, 100)
                            : d.acrescentarCampoDeVariasLinhas(QStringLiteral("Endereços"),
                                                               linhas.join(QLatin1Char('\n')), 100);
        };
        const QString longa = QString(3 * kLetrasPorLinha, QLatin1Char('a'));
        const QStringList linhas{QStringLiteral("10.0.0.1"), longa, QStringLiteral("10.0.0.2")};
        const QString guardado = linhas.join(QLatin1Char('\n'));
        Dialogo d(QStringLiteral("Lista"), nullptr);
        const int rotulosAntes = int(d.findChildren<Rotulo*>().size());
        QPlainTextEdit* caixa = acrescentar(d, linhas);
        const QStringList mostradas = caixa->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(mostradas.size(), 3);
        for (const QString& linha : mostradas)
            QVERIFY(linha.size() <= kLetrasPorLinha + 40);
        QVERIFY(mostradas.at(1).endsWith(QStringView(kFimDeLinhaCortada)));
        QCOMPARE(int(d.findChildren<Rotulo*>().size()), rotulosAntes + 2); // its label and the note
        QVERIFY(!Dialogo::variasLinhasEditadas(caixa));
        QCOMPARE(Dialogo::textoDeVariasLinhas(caixa), guardado);
        caixa->moveCursor(QTextCursor::End);
        caixa->insertPlainText(QStringLiteral("\n10.0.0.3"));
        QVERIFY(Dialogo::variasLinhasEditadas(caixa));
        QCOMPARE(Dialogo::textoDeVariasLinhas(caixa), caixa->toPlainText());

        // The typing of that box, given back to the editor opened again.
        const Dialogo::Digitacao digitada = d.digitacao();
        Dialogo deNovo(QStringLiteral("Lista"), nullptr);
        QPlainTextEdit* reaberta = acrescentar(deNovo, linhas);
        deNovo.devolverDigitacao(digitada);
        QCOMPARE(reaberta->toPlainText(), caixa->toPlainText());
        QCOMPARE(Dialogo::textoDeVariasLinhas(reaberta), caixa->toPlainText());

        // A control character in a line is not shown, and the line as stored
        // goes back while untouched.
        const QStringList comControle{QStringLiteral("10.0.0.1"), QStringLiteral("a\u202Eb")};
        Dialogo limpo(QStringLiteral("Lista"), nullptr);
        QPlainTextEdit* caixaLimpa = acrescentar(limpo, comControle);
        QVERIFY(!caixaLimpa->toPlainText().contains(QChar(0x202E)));
        QCOMPARE(Dialogo::textoDeVariasLinhas(caixaLimpa), comControle.join(QLatin1Char('\n')));

        Dialogo curto(QStringLiteral("Lista"), nullptr);
        const int antes = int(curto.findChildren<Rotulo*>().size());
        QPlainTextEdit* simples = acrescentar(curto, {QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(simples->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(int(curto.findChildren<Rotulo*>().size()), antes + 1); // no note
        QCOMPARE(Dialogo::textoDeVariasLinhas(simples), QStringLiteral("a\nb"));
    }

    // Whether the user's typing is in a dialog, as exec() found it: what a
    // dialog closed from outside (a lost link) would lose. Values the form
    // was built with are not typing; a password counts without its text
    // being kept; typing given back after a refusal counts as it stands.
    void digitacaoNoDialogo_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("digitado");
        QTest::newRow("nada tocado") << "nada" << false;
        QTest::newRow("campo digitado") << "nome" << true;
        QTest::newRow("digitado e desfeito") << "desfeito" << false;
        QTest::newRow("senha digitada") << "senha" << true;
        QTest::newRow("caixa marcada") << "caixa" << true;
        QTest::newRow("outra escolha") << "escolha" << true;
        QTest::newRow("digitação devolvida") << "devolvida" << true;
    }
    void digitacaoNoDialogo()
    {
        QFETCH(QString, acao);
        QFETCH(bool, digitado);
        Dialogo d(QStringLiteral("Nova conta"), nullptr);
        CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false);
        nome->setText(QStringLiteral("lido"));
        CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QString(), true);
        QCheckBox* caixa = d.acrescentarCaixa(QStringLiteral("Ativa"), false);
        QComboBox* escolha = d.acrescentarSeletor(
            QStringLiteral("Grupo"), {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("B")}},
            QStringLiteral("a"));
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (acao == QLatin1String("devolvida")) {
            Dialogo antes(QStringLiteral("Nova conta"), nullptr);
            antes.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false)->setText(QStringLiteral("maria"));
            d.devolverDigitacao(antes.digitacao());
        }
        QVERIFY(!d.temDigitacao() || acao == QLatin1String("devolvida"));
        UsuarioDeDialogos usuario;
        bool visto = false;
        usuario.responder([&](teste::DialogoAberto& aberto) {
            if (acao == QLatin1String("nome") || acao == QLatin1String("desfeito")) {
                nome->deselect();
                nome->end(false);
                QTest::keyClicks(nome, QStringLiteral("x"));
            }
            if (acao == QLatin1String("desfeito"))
                QTest::keyClick(nome, Qt::Key_Backspace);
            if (acao == QLatin1String("senha"))
                QTest::keyClicks(senha, QStringLiteral("s3nha"));
            if (acao == QLatin1String("caixa"))
                caixa->click();
            if (acao == QLatin1String("escolha"))
                escolha->setCurrentIndex(1);
            visto = d.temDigitacao();
            aberto.cancelar();
        });
        d.exec();
        QCOMPARE(visto, digitado);
    }

    // A stored value longer than a field holds comes back whole while the
    // field is untouched (so an untouched form sends nothing); edited, the
    // field's text is the value.
    void campoComValorLongoDemais_data()
    {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("cabe") << 100 << true;
        QTest::newRow("no limite") << 32767 << true;
        QTest::newRow("longo demais") << 40000 << false;
    }
    void campoComValorLongoDemais()
    {
        QFETCH(int, tamanho);
        QFETCH(bool, cabe);
        const QString guardado = QString(tamanho, QLatin1Char('c'));
        CampoCyber campo;
        campo.definirValor(guardado);
        QCOMPARE(campo.valor(), guardado);
        QCOMPARE(campo.toolTip().isEmpty(), cabe);
        campo.setFocus();
        campo.end(false);
        campo.backspace();
        QCOMPARE(campo.valor(), campo.text());
        QVERIFY(campo.valor().size() < tamanho);
        campo.definirValor(QStringLiteral("curto"));
        QCOMPARE(campo.valor(), QStringLiteral("curto"));
    }

    // A dialog opens at the middle of the window it belongs to, with a
    // position of its own (a plain window manager puts a window without one
    // at a corner): a dialog of a screen at its main window's, one without a
    // parent at the active window's; inside the screen when it is larger.
    void abreNoMeioDaJanela_data()
    {
        QTest::addColumn<QRect>("janela");
        QTest::addColumn<bool>("filhoDaTela"); // parent: a widget inside the window, not the window
        QTest::addColumn<bool>("semPai");
        // Inside the test's screen (the offscreen one is 800×600).
        QTest::newRow("janela na tela toda") << QRect(0, 0, 800, 600) << false << false;
        QTest::newRow("janela deslocada, pai dentro dela") << QRect(120, 60, 660, 520) << true << false;
        QTest::newRow("sem pai: a janela ativa") << QRect(60, 90, 700, 480) << false << true;
    }
    void abreNoMeioDaJanela()
    {
        QFETCH(QRect, janela);
        QFETCH(bool, filhoDaTela);
        QFETCH(bool, semPai);
        QWidget principal;
        principal.setGeometry(janela);
        auto* tela = new QWidget(&principal);
        tela->setGeometry(10, 10, 200, 100);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QApplication::setActiveWindow(&principal);
        QTRY_COMPARE(QApplication::activeWindow(), &principal);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("No meio"), semPai ? nullptr : filhoDaTela ? tela : &principal);
        d.acrescentarTexto(QStringLiteral("Um texto qualquer."), Rotulo::Texto);
        d.definirBotoes(QStringLiteral("Ok"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QRect aberto;
        bool posicaoPropria = false;
        usuario.responder([&](DialogoAberto& a) {
            aberto = a.dialogo()->frameGeometry();
            posicaoPropria = a.dialogo()->testAttribute(Qt::WA_Moved);
            a.cancelar();
        });
        d.exec();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(posicaoPropria);
        const QPoint diferenca = aberto.center() - principal.frameGeometry().center();
        QVERIFY2(diferenca.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 para a janela %5,%6 %7x%8")
                                .arg(aberto.x()).arg(aberto.y()).arg(aberto.width()).arg(aberto.height())
                                .arg(janela.x()).arg(janela.y()).arg(janela.width()).arg(janela.height())));
    }

    void arrastar()
    {
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Arrastar"), nullptr);
        d.definirBotoes(QStringLiteral("Ok"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([](DialogoAberto& a) {
            QDialog* dlg = a.dialogo();
            dlg->move(100, 100);
            const QPoint inicio = dlg->pos();
            const QPoint local(30, 30);
            const QPointF global = dlg->mapToGlobal(local);
            QMouseEvent aperto(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dlg, &aperto);
            const QPointF destino = global + QPointF(40, 25);
            QMouseEvent movimento(QEvent::MouseMove, dlg->mapFromGlobal(destino), destino, Qt::NoButton,
                                  Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(dlg, &movimento);
            QCOMPARE(dlg->pos(), inicio + QPoint(40, 25));
            // Without the left button held nothing moves.
            QMouseEvent solto(QEvent::MouseMove, QPointF(5, 5), dlg->mapToGlobal(QPointF(5, 5)) + QPointF(50, 50),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(dlg, &solto);
            QCOMPARE(dlg->pos(), inicio + QPoint(40, 25));
            a.cancelar();
        });
        QCOMPARE(d.exec(), int(QDialog::Rejected));
    }

    void variantesDoBotao_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QByteArray>("cor");
        QTest::newRow("primaria") << int(BotaoCyber::Primaria) << QByteArray("ciano");
        QTest::newRow("neutra") << int(BotaoCyber::Neutra) << QByteArray("textoFraco");
        QTest::newRow("atencao") << int(BotaoCyber::Atencao) << QByteArray("atencao");
        QTest::newRow("perigo") << int(BotaoCyber::Perigo) << QByteArray("perigo");
        QTest::newRow("ok") << int(BotaoCyber::Ok) << QByteArray("ok");
        // Unknown variants fall back to the plain confirm colour, not to the
        // nearest known one (above 4 that would be the success colour).
        QTest::newRow("5 desconhecida") << 5 << QByteArray("ciano");
        QTest::newRow("99 desconhecida") << 99 << QByteArray("ciano");
        QTest::newRow("-1 desconhecida") << -1 << QByteArray("ciano");
    }

    void variantesDoBotao()
    {
        QFETCH(int, variante);
        QFETCH(QByteArray, cor);
        const Tema* t = Tema::instancia();
        const QColor esperada = cor == "ciano"        ? t->ciano()
                                : cor == "textoFraco" ? t->textoFraco()
                                : cor == "atencao"    ? t->atencao()
                                : cor == "perigo"     ? t->perigo()
                                                      : t->ok();
        Dialogo d(QStringLiteral("Botões"), nullptr);
        d.definirBotoes(QStringLiteral("Ir"), variante, QStringLiteral("Não"));
        QCOMPARE(botao(&d, "botaoConfirmar")->corDaVariante(), esperada);
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        Dialogo d(QStringLiteral("Remover o conjunto tanque?"), nullptr);
        d.acrescentarTexto(QStringLiteral("O conjunto <b>tanque</b> e todos os seus datasets serão apagados."),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Não há como desfazer."), Rotulo::Perigo);
        d.acrescentarCaixa(QStringLiteral("Apagar também os snapshots"), true);
        d.exigirDigitar(QStringLiteral("tanque"));
        d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            a.digitarConfirmacao(QStringLiteral("tanq"));
            a.confirmar();
            a.dialogo()->adjustSize();
            QVERIFY(a.dialogo()->grab().save(captura.arquivo(QStringLiteral("dialogo"))));
        });
        d.exec();

        // A question, as it opens: on Cancelar, its focus mark shown.
        Dialogo pergunta(QStringLiteral("Desligar a máquina web01?"), nullptr);
        pergunta.acrescentarTexto(QStringLiteral("Pede ao sistema da máquina que se desligue."), Rotulo::Texto);
        pergunta.acrescentarTexto(QStringLiteral("Quem estiver usando esta máquina virtual perde a sessão."),
                                  Rotulo::Atencao);
        pergunta.definirBotoes(QStringLiteral("Desligar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            QTRY_VERIFY(QApplication::activeWindow() == a.dialogo());
            QVERIFY(a.dialogo()->grab().save(captura.arquivo(QStringLiteral("dialogo-pergunta"))));
        });
        pergunta.exec();

        // Long labels, a kept "(atual)" value and an error line over hostile text.
        Dialogo f(QStringLiteral("Editar monitor <b>x</b>") + QString(80, QLatin1Char('y')), nullptr);
        f.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false)->setText(QStringLiteral("<i>dns</i>"));
        f.acrescentarSeletor(QStringLiteral("Como testar"), {{QStringLiteral("icmp"), QStringLiteral("ping (icmp)")}},
                             QStringLiteral("udp"));
        f.acrescentarCampoRotulado(QStringLiteral("Falhas seguidas para agir"), QString(), false);
        f.acrescentarSeletor(QStringLiteral("O que fazer quando cair"),
                             {{QStringLiteral("log"), QStringLiteral("só anotar")}}, QStringLiteral("shutdown"));
        f.acrescentarCampoRotulado(QStringLiteral("Comentário"), QString(), false);
        f.definirConferencia([] {
            return QStringLiteral("Comentário: sem quebra de linha nem caractere de controle. <script>") +
                   QString(120, QLatin1Char('z'));
        });
        f.definirBotoes(QStringLiteral("Gravar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        usuario.responder([&](DialogoAberto& a) {
            a.confirmar();
            QCoreApplication::processEvents();
            QVERIFY(a.dialogo()->grab().save(captura.arquivo(QStringLiteral("dialogo-rotulos"))));
        });
        f.exec();
    }
};

ZUNA_TESTE_MAIN(tst_dialogo, TesteDialogo)
#include "tst_dialogo.moc"
