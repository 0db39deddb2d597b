#pragma once

#include "databases/Bancos.h"

#include <QString>

class QCheckBox;
class QComboBox;

namespace zuna {

class CampoCyber;

// One server variable on the Servidor tab: its catalogue entry and the one
// widget that edits it (a line edit for numbers and text, a choice box, a
// check box). It remembers what the last fill put in the widget, so a save
// can tell the values the user touched from those it must send back as read.
struct CampoDeVariavel {
    dominio::bancos::VariavelDoServidor variavel;
    CampoCyber* campo = nullptr;
    QComboBox* caixaDeOpcoes = nullptr;
    QCheckBox* caixaDeMarcar = nullptr;

    // What the fill left in the widget; `preenchido` false before any fill.
    bool preenchido = false;
    QString textoPreenchido;
    QString opcaoPreenchida;
    bool marcadaPreenchida = false;

    // Whether the widget no longer shows what the fill put there.
    bool tocado() const;
    // The widget's value as the JSON value a save sends.
    QJsonValue valorDoCampo() const;
};

} // namespace zuna
