#include "shell/AvisoNoCampo.h"

#include "core/OrigemDosPedidos.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVariant>

namespace zuna::avisoNoCampo {

namespace {

const char* const kPropriedade = "zunaAvisoNoCampo";
const char* const kDescricaoAnterior = "zunaDescricaoAntesDoAviso";

// The box layout under `layout` whose own items hold `widget`.
QBoxLayout* caixaQueContem(QLayout* layout, const QWidget* widget, int* indice)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            auto* caixa = qobject_cast<QBoxLayout*>(layout);
            if (caixa)
                *indice = i;
            return caixa;
        }
        if (item->layout())
            if (QBoxLayout* dentro = caixaQueContem(item->layout(), widget, indice))
                return dentro;
    }
    return nullptr;
}

Rotulo* rotuloDe(const QWidget* campo)
{
    return qobject_cast<Rotulo*>(campo->property(kPropriedade).value<QObject*>());
}

// A kept typing lives on a guard object under its field (gone with the
// field, or when the typing is let go), which holds the value.
const char* const kNomeDaGuarda = "zunaDigitacaoMantida";
const char* const kValorMantido = "zunaValorMantido";

QObject* guardaDe(const QWidget* campo)
{
    return campo ? campo->findChild<QObject*>(QLatin1String(kNomeDaGuarda), Qt::FindDirectChildrenOnly) : nullptr;
}

void campoMudou(QWidget* campo)
{
    QObject* guarda = guardaDe(campo);
    if (!guarda)
        return;
    const QMetaProperty propriedade = campo->metaObject()->userProperty();
    if (!OrigemDosPedidos::atual()) {
        // The user's own change (or the screen's): it is what is kept now.
        guarda->setProperty(kValorMantido, propriedade.read(campo));
        return;
    }
    // A read of the frame filled the field: the typing goes back once the
    // answer was handled (what the answer noted as read stays its own).
    QMetaObject::invokeMethod(
        guarda,
        [campo = QPointer<QWidget>(campo), guarda] {
            if (!campo)
                return;
            const QMetaProperty p = campo->metaObject()->userProperty();
            const QVariant mantido = guarda->property(kValorMantido);
            if (p.read(campo) != mantido)
                p.write(campo, mantido);
        },
        Qt::QueuedConnection);
}

void seguirMudancas(QWidget* campo, QObject* guarda)
{
    const auto mudou = [campo] { campoMudou(campo); };
    if (auto* linha = qobject_cast<QLineEdit*>(campo))
        QObject::connect(linha, &QLineEdit::textChanged, guarda, mudou);
    else if (auto* botao = qobject_cast<QAbstractButton*>(campo))
        QObject::connect(botao, &QAbstractButton::toggled, guarda, mudou);
    else if (auto* escolha = qobject_cast<QComboBox*>(campo))
        QObject::connect(escolha, &QComboBox::currentTextChanged, guarda, mudou);
    else if (auto* numero = qobject_cast<QSpinBox*>(campo))
        QObject::connect(numero, &QSpinBox::valueChanged, guarda, mudou);
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(campo))
        QObject::connect(real, &QDoubleSpinBox::valueChanged, guarda, mudou);
    else if (auto* texto = qobject_cast<QPlainTextEdit*>(campo))
        QObject::connect(texto, &QPlainTextEdit::textChanged, guarda, mudou);
    else if (auto* rico = qobject_cast<QTextEdit*>(campo))
        QObject::connect(rico, &QTextEdit::textChanged, guarda, mudou);
}

} // namespace

QString campoNomeado(const dominio::ResultadoDeAlteracao& r, const CamposDoFormulario& campos)
{
    if (r.ok)
        return QString();
    for (const auto& [chave, campo] : campos)
        if (campo && !chave.isEmpty() && r.codigo == chave)
            return chave;
    qsizetype primeiro = -1;
    QString nomeado;
    for (const auto& [chave, campo] : campos) {
        if (!campo || chave.isEmpty())
            continue;
        const qsizetype onde = r.erro.indexOf(QLatin1Char('"') + chave + QLatin1Char('"'));
        if (onde >= 0 && (primeiro < 0 || onde < primeiro)) {
            primeiro = onde;
            nomeado = chave;
        }
    }
    return nomeado;
}

void mostrar(QWidget* campo, const QString& texto)
{
    if (!campo)
        return;
    if (texto.isEmpty()) {
        limpar(campo);
        return;
    }
    Rotulo* rotulo = rotuloDe(campo);
    if (!rotulo) {
        QWidget* pai = campo->parentWidget();
        int indice = -1;
        QBoxLayout* caixa = pai && pai->layout() ? caixaQueContem(pai->layout(), campo, &indice) : nullptr;
        if (!caixa)
            return;
        rotulo = new Rotulo(QString(), 11, Rotulo::Perigo, pai);
        rotulo->setObjectName(QStringLiteral("avisoNoCampo"));
        rotulo->definirQuebraDeLinha(true);
        caixa->insertWidget(indice + 1, rotulo, 1);
        campo->setProperty(kPropriedade, QVariant::fromValue(static_cast<QObject*>(rotulo)));
        campo->setProperty(kDescricaoAnterior, campo->accessibleDescription());
    }
    rotulo->definirTexto(texto);
    rotulo->show();
    campo->setAccessibleDescription(texto);
}

void limpar(QWidget* campo)
{
    if (!campo)
        return;
    Rotulo* rotulo = rotuloDe(campo);
    if (!rotulo)
        return;
    campo->setProperty(kPropriedade, QVariant());
    campo->setAccessibleDescription(campo->property(kDescricaoAnterior).toString());
    campo->setProperty(kDescricaoAnterior, QVariant());
    rotulo->hide();
    rotulo->deleteLater();
}

QString texto(const QWidget* campo)
{
    const Rotulo* rotulo = campo ? rotuloDe(campo) : nullptr;
    return rotulo ? rotulo->texto() : QString();
}

void manterDigitacao(const CamposDoFormulario& campos)
{
    for (const auto& par : campos) {
        QWidget* campo = par.second;
        if (!campo || !campo->metaObject()->userProperty().isValid())
            continue;
        QObject* guarda = guardaDe(campo);
        if (!guarda) {
            guarda = new QObject(campo);
            guarda->setObjectName(QLatin1String(kNomeDaGuarda));
            seguirMudancas(campo, guarda);
        }
        guarda->setProperty(kValorMantido, campo->metaObject()->userProperty().read(campo));
    }
}

void soltarDigitacao(const CamposDoFormulario& campos)
{
    for (const auto& par : campos)
        delete guardaDe(par.second);
}

bool digitacaoMantida(const QWidget* campo)
{
    return guardaDe(campo) != nullptr;
}

void seguirDigitacao(QWidget* raiz)
{
    static const char* const kSeguido = "zunaDigitacaoSeguida";
    const auto todos = raiz->findChildren<QWidget*>();
    for (QWidget* campo : todos) {
        auto* linha = qobject_cast<QLineEdit*>(campo);
        auto* texto = qobject_cast<QPlainTextEdit*>(campo);
        if ((!linha && !texto) || campo->property(kSeguido).toBool())
            continue;
        campo->setProperty(kSeguido, true);
        bool emDialogo = false;
        for (const QWidget* w = campo->parentWidget(); w && w != raiz && !emDialogo; w = w->parentWidget())
            emDialogo = qobject_cast<const QDialog*>(w) != nullptr;
        if (emDialogo)
            continue;
        // The user's edit (none a read of the frame's makes): his typing is
        // kept from now on.
        const auto editado = [campo] {
            if (!OrigemDosPedidos::atual() && !digitacaoMantida(campo))
                manterDigitacao({{QString(), campo}});
        };

        // Typing only: a box or a chooser may act at once (a switch that
        // sends its change), and then shows what the appliance holds.
        if (linha) {
            // A spin box's or a chooser's own editor is theirs.
            const QObject* pai = linha->parent();
            if (!pai || (!pai->inherits("QAbstractSpinBox") && !pai->inherits("QComboBox")))
                QObject::connect(linha, &QLineEdit::textEdited, campo, editado);
        } else {
            // (A box the screen fills, a log, changes too: only one the user
            // can type in and has the focus.)
            QObject::connect(texto, &QPlainTextEdit::textChanged, campo, [texto, editado] {
                if (!texto->isReadOnly() && texto->hasFocus())
                    editado();
            });
        }
    }
}

void aplicar(const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r)
{
    if (r.ok)
        soltarDigitacao(campos);
    else
        manterDigitacao(campos);
    for (const auto& par : campos)
        limpar(par.second);
    const QString chave = campoNomeado(r, campos);
    if (chave.isEmpty())
        return;
    for (const auto& [k, campo] : campos)
        if (k == chave)
            mostrar(campo, r.erro);
}

QList<QPointer<QWidget>> segredosDigitados(const CamposDoFormulario& campos)
{
    QList<QPointer<QWidget>> segredos;
    for (const auto& par : campos) {
        auto* linha = qobject_cast<QLineEdit*>(par.second.data());
        if (linha && linha->echoMode() != QLineEdit::Normal && !linha->text().isEmpty())
            segredos << linha;
    }
    return segredos;
}

dominio::ResultadoDeAlteracao pedirSegredosDeNovo(const QList<QPointer<QWidget>>& segredos,
                                                  const dominio::ResultadoDeAlteracao& r)
{
    if (r.ok || dominio::desfechoIncerto(r))
        return r;
    for (const QPointer<QWidget>& segredo : segredos) {
        const auto* linha = qobject_cast<const QLineEdit*>(segredo.data());
        if (linha && linha->text().isEmpty()) {
            dominio::ResultadoDeAlteracao dito = r;
            dito.erro = QStringLiteral("%1 A senha não fica guardada: digite-a de novo.").arg(r.erro);
            return dito;
        }
    }
    return r;
}

void mostrarRecusa(Dialogo& dialogo, const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r)
{
    if (r.ok)
        return;
    // An answer that never came is no refusal: the change may have been
    // made, and the editor says so as a warning, in view.
    if (dominio::desfechoIncerto(r)) {
        dialogo.acrescentarTextoEmVista(escaparHtml(r.erro), Rotulo::Atencao);
        return;
    }
    // In view as the editor opens again, whichever tab it has: the reason
    // above its tabs, or the tab of the field it names shown.
    const QString chave = campoNomeado(r, campos);
    if (chave.isEmpty()) {
        dialogo.acrescentarTextoEmVista(escaparHtml(r.erro), Rotulo::Perigo);
        return;
    }
    aplicar(campos, r);
    for (const auto& [k, campo] : campos)
        if (k == chave) {
            dialogo.mostrarAbaDe(campo);
            return;
        }
}

void reabrirDialogo(Dialogo& dialogo, const CamposDoFormulario& campos, const EdicaoRecusada& recusada)
{
    if (recusada.recusa.ok)
        return;
    dialogo.devolverDigitacao(recusada.digitada);
    mostrarRecusa(dialogo, campos, recusada.recusa);
}

} // namespace zuna::avisoNoCampo
