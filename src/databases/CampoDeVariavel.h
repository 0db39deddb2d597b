#pragma once

#include "core/Preservacao.h"
#include "databases/Bancos.h"

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;

namespace zuna {

class CampoCyber;

// One server variable on the Servidor tab: its catalogue entry and the one
// widget that edits it (a line edit for numbers and text, a choice box, a
// check box). The tab remembers what its last fill put in each widget
// (dominio::CamposPreenchidos, by the variable's key), so a save tells the
// values the user touched from those it must send back as read.
struct CampoDeVariavel {
    dominio::bancos::VariavelDoServidor variavel;
    CampoCyber* campo = nullptr;
    QComboBox* caixaDeOpcoes = nullptr;
    QCheckBox* caixaDeMarcar = nullptr;

    // What the widget shows: the check state, the chosen option's value or
    // the text.
    QVariant valorMostrado() const;
    // Whether the widget no longer shows what the last fill put there.
    bool tocado(const dominio::CamposPreenchidos& preenchidos) const;
    // The widget's value as the JSON value a save sends.
    QJsonValue valorDoCampo() const;
};

} // namespace zuna
