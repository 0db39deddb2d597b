#include "apoio_gui/UsuarioDeDialogos.h"

#include "shell/Dialogo.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include "shell/Abas.h"

namespace zuna::teste {

namespace {

void falhar(const QString& mensagem)
{
    QTest::qFail(qPrintable(mensagem), __FILE__, __LINE__);
}

// The label of the row a field sits in, when it sits in one.
QString rotuloDaLinha(const QWidget* campo)
{
    // Only the row widgets the dialog builds (acrescentarCampoRotulado, acrescentarSeletor).
    const QWidget* linha = campo->parentWidget();
    if (!linha || linha == campo->window() || !linha->property("zunaLinhaDoDialogo").toBool())
        return QString();
    for (const QObject* filho : linha->children()) {
        if (const auto* r = qobject_cast<const Rotulo*>(filho))
            return r->texto();
    }
    return QString();
}

QList<QLabel*> paragrafos(const QDialog* d)
{
    QList<QLabel*> lista;
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (l->objectName() != QLatin1String("rotuloDeErro"))
            lista.append(l);
    }
    return lista;
}

QString comoTextoSimples(const QLabel* l)
{
    if (l->textFormat() == Qt::PlainText)
        return l->text();
    return QTextDocumentFragment::fromHtml(l->text()).toPlainText();
}

} // namespace

DialogoAberto::DialogoAberto(QDialog* dialogo) : alvo(dialogo) {}

QString DialogoAberto::titulo() const
{
    return alvo->windowTitle();
}

QStringList DialogoAberto::textos() const
{
    QStringList lista;
    for (const QLabel* l : paragrafos(alvo))
        lista.append(comoTextoSimples(l));
    return lista;
}

QStringList DialogoAberto::textosCrus() const
{
    QStringList lista;
    for (const QLabel* l : paragrafos(alvo))
        lista.append(l->text());
    return lista;
}

QString DialogoAberto::erro() const
{
    const auto* l = alvo->findChild<QLabel*>(QStringLiteral("rotuloDeErro"));
    return (l && !l->isHidden()) ? l->text() : QString();
}

QString DialogoAberto::textoDaAjuda() const
{
    if (const auto* n = alvo->findChild<QTextBrowser*>(QStringLiteral("navegador")))
        return n->toPlainText();
    // A report: its paragraphs, headings and outputs in order, each output
    // once every slice of it is in.
    if (qobject_cast<Relatorio*>(alvo)) {
        QStringList partes;
        for (QWidget* w : alvo->findChildren<QWidget*>()) {
            if (w->objectName() == QLatin1String("tituloDoDialogo"))
                continue;
            if (auto* caixa = qobject_cast<CaixaDeSaida*>(w)) {
                if (!QTest::qWaitFor([caixa] { return caixa->completa(); }, 60000))
                    falhar(QStringLiteral("A saída \"%1\" não terminou de entrar.").arg(caixa->accessibleName()));
                partes << (caixa->saida().isEmpty() ? caixa->placeholderText() : caixa->toPlainText());
            } else if (const auto* r = qobject_cast<const Rotulo*>(w)) {
                if (!r->isHidden())
                    partes << r->texto();
            } else if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->isHidden()) {
                partes << QTextDocumentFragment::fromHtml(l->text()).toPlainText();
            }
        }
        return partes.join(QLatin1Char('\n'));
    }
    return {};
}

QString DialogoAberto::htmlDaAjuda() const
{
    const auto* n = alvo->findChild<QTextBrowser*>(QStringLiteral("navegador"));
    return n ? n->toHtml() : QString();
}

QString saidaComum()
{
    QString saida;
    for (int i = 0; i < 280; ++i)
        saida += QStringLiteral("host estacao-%1 { mac 00:11:22:33:%2:%3; fixed-address 10.30.1.%4; }\n")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i / 256, 2, 16, QLatin1Char('0'))
                     .arg(i % 256, 2, 16, QLatin1Char('0'))
                     .arg(i % 250 + 1);
    saida += QStringLiteral("# fim");
    return saida;
}

void DialogoAberto::conferirSaidaInteira(const QString& texto) const
{
    const QList<CaixaDeSaida*> caixas = alvo->findChildren<CaixaDeSaida*>();
    const QList<QAbstractButton*> copiar = alvo->findChildren<QAbstractButton*>(QStringLiteral("botaoCopiar"));
    if (caixas.isEmpty() || copiar.size() != caixas.size()) {
        falhar(QStringLiteral("O diálogo \"%1\" não é um relatório com COPIAR em cada saída.").arg(titulo()));
        return;
    }
    bool achou = false;
    for (qsizetype i = 0; i < caixas.size(); ++i) {
        CaixaDeSaida* caixa = caixas.at(i);
        if (!QTest::qWaitFor([caixa] { return caixa->completa(); }, 60000)) {
            falhar(QStringLiteral("A saída \"%1\" não terminou de entrar.").arg(caixa->accessibleName()));
            return;
        }
        const QString nome = QStringLiteral("\"%1\" de \"%2\"").arg(caixa->accessibleName(), titulo());
        if (caixa->letrasDeFora() != 0 || caixa->toPlainText() != textoEmLinhasLimitadas(caixa->saida())) {
            falhar(QStringLiteral("A saída %1 não aparece inteira (%2 caracteres de fora).")
                       .arg(nome)
                       .arg(caixa->letrasDeFora()));
            return;
        }
        achou = achou || caixa->toPlainText().contains(texto);
        QGuiApplication::clipboard()->clear();
        copiar.at(i)->click();
        if (QGuiApplication::clipboard()->text() != caixa->saida()) {
            falhar(QStringLiteral("COPIAR da saída %1 não copia a saída inteira.").arg(nome));
            return;
        }
    }
    if (!achou)
        falhar(QStringLiteral("Nenhuma saída de \"%1\" mostra o texto inteiro de %2 caracteres.")
                   .arg(titulo())
                   .arg(texto.size()));
}

QLineEdit* DialogoAberto::campo(const QString& chave) const
{
    const QList<QLineEdit*> campos = alvo->findChildren<QLineEdit*>();
    for (QLineEdit* c : campos) {
        // Line edits that belong to a combo box are not fields of the form.
        if (!qobject_cast<QComboBox*>(c->parentWidget()) && rotuloDaLinha(c) == chave)
            return c;
    }
    for (QLineEdit* c : campos) {
        if (!qobject_cast<QComboBox*>(c->parentWidget()) && c->placeholderText() == chave)
            return c;
    }
    return nullptr;
}

QComboBox* DialogoAberto::seletor(const QString& rotulo) const
{
    for (QComboBox* c : alvo->findChildren<QComboBox*>()) {
        if (rotuloDaLinha(c) == rotulo)
            return c;
    }
    return nullptr;
}

QCheckBox* DialogoAberto::caixa(const QString& texto) const
{
    for (QCheckBox* c : alvo->findChildren<QCheckBox*>()) {
        if (c->text() == texto)
            return c;
    }
    return nullptr;
}

QList<QPlainTextEdit*> DialogoAberto::areasDeTexto() const
{
    return alvo->findChildren<QPlainTextEdit*>();
}

void DialogoAberto::preencher(const QString& rotuloOuDica, const QString& texto)
{
    QLineEdit* c = campo(rotuloOuDica);
    if (!c) {
        falhar(QStringLiteral("Nenhum campo com o rótulo ou a dica \"%1\" no diálogo \"%2\".")
                   .arg(rotuloOuDica, titulo()));
        return;
    }
    // clear + insert behave as typing: textChanged and textEdited fire, the
    // validator and the length limit apply.
    c->setFocus();
    c->clear();
    c->insert(texto);
}

void DialogoAberto::escolher(const QString& rotulo, const QString& valor)
{
    QComboBox* s = seletor(rotulo);
    if (!s) {
        falhar(QStringLiteral("Nenhum seletor \"%1\" no diálogo \"%2\".").arg(rotulo, titulo()));
        return;
    }
    const int i = s->findData(valor);
    if (i < 0) {
        falhar(QStringLiteral("O seletor \"%1\" não tem a opção de valor \"%2\".").arg(rotulo, valor));
        return;
    }
    s->setCurrentIndex(i);
}

void DialogoAberto::marcar(const QString& texto, bool marcada)
{
    QCheckBox* c = caixa(texto);
    if (!c) {
        falhar(QStringLiteral("Nenhuma caixa \"%1\" no diálogo \"%2\".").arg(texto, titulo()));
        return;
    }
    if (c->isChecked() != marcada)
        c->click();
}

void DialogoAberto::digitarConfirmacao(const QString& palavra)
{
    auto* c = alvo->findChild<QLineEdit*>(QStringLiteral("campoDeDigitacao"));
    if (!c) {
        falhar(QStringLiteral("O diálogo \"%1\" não pede uma palavra.").arg(titulo()));
        return;
    }
    c->setFocus();
    c->clear();
    c->insert(palavra);
}

void DialogoAberto::mostrarAba(const QString& id)
{
    auto* abas = alvo->findChild<Abas*>();
    if (!abas) {
        falhar(QStringLiteral("O diálogo \"%1\" não tem abas.").arg(titulo()));
        return;
    }
    abas->mostrar(id);
}

bool DialogoAberto::confirmar()
{
    auto* b = alvo->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar"));
    if (!b)
        b = alvo->findChild<QAbstractButton*>(QStringLiteral("botaoEntendi"));
    if (!b) {
        falhar(QStringLiteral("O diálogo \"%1\" não tem botão de confirmar.").arg(titulo()));
        return false;
    }
    b->click();
    return aceito();
}

bool DialogoAberto::confirmarComEnter(const QString& rotuloOuDica)
{
    QLineEdit* c = campo(rotuloOuDica);
    if (!c) {
        falhar(QStringLiteral("Nenhum campo \"%1\" para apertar Enter no diálogo \"%2\".")
                   .arg(rotuloOuDica, titulo()));
        return false;
    }
    QTest::keyClick(c, Qt::Key_Return);
    return aceito();
}

void DialogoAberto::cancelar()
{
    auto* b = alvo->findChild<QAbstractButton*>(QStringLiteral("botaoCancelar"));
    if (!b) {
        falhar(QStringLiteral("O diálogo \"%1\" não tem botão de cancelar.").arg(titulo()));
        return;
    }
    b->click();
}

void DialogoAberto::apertarEsc()
{
    QTest::keyClick(alvo, Qt::Key_Escape);
}

bool DialogoAberto::aceito() const
{
    return !alvo->isVisible() && alvo->result() == QDialog::Accepted;
}

UsuarioDeDialogos::UsuarioDeDialogos()
{
    Dialogo::definirGanchoDeTeste([this](QDialog* d) { atender(d); });
}

UsuarioDeDialogos::~UsuarioDeDialogos()
{
    Dialogo::definirGanchoDeTeste({});
}

void UsuarioDeDialogos::responder(Resposta resposta)
{
    fila.append(std::move(resposta));
}

void UsuarioDeDialogos::confirmar()
{
    responder([](DialogoAberto& d) {
        if (!d.confirmar())
            falhar(QStringLiteral("O diálogo \"%1\" não aceitou: %2").arg(d.titulo(), d.erro()));
    });
}

void UsuarioDeDialogos::cancelar()
{
    responder([](DialogoAberto& d) { d.cancelar(); });
}

void UsuarioDeDialogos::digitarEConfirmar(const QString& palavra)
{
    responder([palavra](DialogoAberto& d) {
        d.digitarConfirmacao(palavra);
        if (!d.confirmar())
            falhar(QStringLiteral("O diálogo \"%1\" não aceitou a palavra \"%2\": %3")
                       .arg(d.titulo(), palavra, d.erro()));
    });
}

void UsuarioDeDialogos::atender(QDialog* dialogo)
{
    DialogoAberto aberto(dialogo);
    DialogoVisto visto;
    visto.titulo = aberto.titulo();
    visto.textos = aberto.textos();
    visto.textoDaAjuda = aberto.textoDaAjuda();
    if (!fila.isEmpty()) {
        // Take the answer out first: it may open another dialog itself.
        const Resposta resposta = fila.takeFirst();
        visto.respondido = true;
        resposta(aberto);
    }
    visto.erro = aberto.erro();
    visto.aceito = aberto.aceito();
    historico.append(visto);
}

} // namespace zuna::teste
