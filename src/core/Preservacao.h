#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace zuna::dominio {

// A settings object or record about to be sent, with each key whose value as
// read was of another JSON type: one the reader understood ("151" for a
// number, "OFF" for a boolean: lidoDizOMesmo) goes in the type the save
// writes (151, false); only one it could not understand ("abc" for a number,
// "talvez" for a boolean) goes back exactly as read, unless the value to send
// differs from what the data as read would send (the user edited that field).
//   enviado: the object built from the form; lido: the reply's data as read;
//   semEdicao: the object built from `lido` parsed again, untouched.
QJsonObject preservarNaoEntendidos(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao);

// One field at a time, for a form that knows which field was edited: the
// value a save sends for a field the user did not edit. `doFormulario` (the
// field's value, in the type the save writes) when `lido` (the value exactly
// as read) says the same read tolerantly, else `lido` unchanged. A value
// absent from the read gives `doFormulario`.
QJsonValue valorIntocado(const QJsonValue& lido, const QJsonValue& doFormulario);

// What the last fill of a form put in each of its fields, by the field's
// name, so that a save tells the fields the user edited from those left as
// read. Only an edited field is judged by the form's rules and sent as
// typed; a field left as read goes back as read, even when the appliance
// holds a value those rules would refuse.
//   preenchidos.lembrar("workgroup", campoGrupo->text());   // after the fill
//   if (preenchidos.editado("workgroup", campoGrupo->text()))
//       erro = validarGrupoDeTrabalho(campoGrupo->text());
class CamposPreenchidos {
public:
    // `valor`: what the field shows right after the fill.
    void lembrar(const QString& campo, const QVariant& valor);
    // Every field forgotten: each counts as edited until filled again.
    void esquecer();
    // Whether the field shows something other than what the last fill put
    // there; a field never filled counts as edited.
    bool editado(const QString& campo, const QVariant& agora) const;

private:
    QHash<QString, QVariant> lembrados;
};

} // namespace zuna::dominio
