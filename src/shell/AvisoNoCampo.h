#pragma once

#include "core/Pedidos.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <utility>

namespace zuna {

class Dialogo;

// A form's fields by the key of the settings each one edits ("log_level").
using CamposDoFormulario = QList<std::pair<QString, QPointer<QWidget>>>;

// What the appliance says about one field of a form, shown beside it.
namespace avisoNoCampo {

// The key of `campos` a refusal names: the reply's codigo when it is one of
// the keys, else the first key the error quotes ('O valor de "log_level" vai
// de 0 a 10.'); empty when it names none.
QString campoNomeado(const dominio::ResultadoDeAlteracao& r, const CamposDoFormulario& campos);

// Shows `texto` in the danger tone right after `campo`, in the row of the
// layout that holds it (a field in no box layout shows nothing); the text is
// also the field's accessible description while it shows.
void mostrar(QWidget* campo, const QString& texto);
void limpar(QWidget* campo);
// What shows beside `campo` (empty: nothing).
QString texto(const QWidget* campo);

// A save's answer: every field's notice goes away; a refusal that names a
// field shows its error beside it.
void aplicar(const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r);

// An editor dialog opened again after a refusal (PaginaDeAba::concluirEditor),
// once its fields are built: the appliance's reason beside the field of
// `campos` it names, else as a paragraph added to `dialogo`. Nothing when
// `r` is no refusal.
void mostrarRecusa(Dialogo& dialogo, const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r);

} // namespace avisoNoCampo

} // namespace zuna
