#include "shell/AvisoNoCampo.h"

#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QBoxLayout>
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

void aplicar(const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r)
{
    for (const auto& par : campos)
        limpar(par.second);
    const QString chave = campoNomeado(r, campos);
    if (chave.isEmpty())
        return;
    for (const auto& [k, campo] : campos)
        if (k == chave)
            mostrar(campo, r.erro);
}

void mostrarRecusa(Dialogo& dialogo, const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r)
{
    if (r.ok)
        return;
    if (campoNomeado(r, campos).isEmpty())
        dialogo.acrescentarTexto(escaparHtml(r.erro), Rotulo::Perigo);
    else
        aplicar(campos, r);
}

} // namespace zuna::avisoNoCampo
