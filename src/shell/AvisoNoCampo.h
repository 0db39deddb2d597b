#pragma once

#include "core/Pedidos.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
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
// field shows its error beside it. A refusal also keeps what the fields
// hold (manterDigitacao), a save that went through lets it go.
void aplicar(const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r);

// What the user typed in a form whose save was refused stays until a save
// of it goes through (or the fields go): the reads the frame asks itself
// (entering the screen, the reload after a change: OrigemDosPedidos) may
// fill the form with what the appliance holds, and what they put in a kept
// field is put back to the typing once their answer was handled; a change
// anywhere else (the user's) becomes the value kept. Fields are read and
// written through their user property (text, checked, currentText, value,
// plainText).
void manterDigitacao(const CamposDoFormulario& campos);
void soltarDigitacao(const CamposDoFormulario& campos);
// Whether `campo` keeps a refused typing.
bool digitacaoMantida(const QWidget* campo);

// The text fields under `raiz` (outside its dialogs) that the user types in
// keep what he typed as manterDigitacao does, from his first keystroke: a
// read of the frame's (the first read of a form, the reload after a change)
// never replaces a field he touched, whether or not it was saved. Only his
// own typing counts; the frame calls it on entering a screen and on a change
// of tab, and a field is followed once.
void seguirDigitacao(QWidget* raiz);

// The secret fields of `campos` (passwords) that hold a typing as a save
// leaves. A secret is never kept once its screen is left: a refusal that
// finds one of them emptied since asks for it again (pedirSegredosDeNovo).
QList<QPointer<QWidget>> segredosDigitados(const CamposDoFormulario& campos);
// `r`, and when it is a refusal and one of `segredos` was emptied since it
// was typed, the reason goes on to say that the secret is typed again.
dominio::ResultadoDeAlteracao pedirSegredosDeNovo(const QList<QPointer<QWidget>>& segredos,
                                                  const dominio::ResultadoDeAlteracao& r);

// An editor dialog opened again after a refusal (PaginaDeAba::concluirEditor),
// once its fields are built: the appliance's reason beside the field of
// `campos` it names (its tab shown), else as a paragraph of `dialogo` in
// view whichever tab shows (above its tabs). Nothing when `r` is no refusal;
// an answer that never came (dominio::desfechoIncerto) is said as a warning,
// not as a refusal.
void mostrarRecusa(Dialogo& dialogo, const CamposDoFormulario& campos, const dominio::ResultadoDeAlteracao& r);

// What an editor refused needs to open again: what the user typed in it
// (Dialogo::digitacao) and the refusal. A default one is no refusal.
struct EdicaoRecusada {
    QList<std::pair<QString, QVariant>> digitada;
    dominio::ResultadoDeAlteracao recusa{true, {}, {}, {}, false};
    // The editor opens again after a refusal: what the user typed and why it
    // was refused come back whatever the screen's reads are doing, so an
    // editor's guard about data not read (yet, or again) holds back new
    // edits only, never this one.
    bool reaberta() const { return !recusa.ok; }
};
// An editor built again from the same record: the typing back in its
// fields (Dialogo::devolverDigitacao), then the reason (mostrarRecusa).
// Nothing when `recusada` holds no refusal.
void reabrirDialogo(Dialogo& dialogo, const CamposDoFormulario& campos, const EdicaoRecusada& recusada);

} // namespace avisoNoCampo

} // namespace zuna
