#pragma once

#include "firewall/EditorDeRegras.h"
#include "firewall/Nat.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;

namespace zuna {

class CampoCyber;

// The NAT rule editor: three tabs ("general", "avancado", "action"), the
// translation fields the chosen protocol and action use, the live preview,
// the checks, the warning when the rule diverts the administrator's own
// connection, and the save. Building and reading the form need no exec().
class EditorDeNat : public EditorDeRegras {
public:
    struct Form : Campos {
        CampoCyber* enderecoTraduzido = nullptr;
        CampoCyber* portaTraduzida = nullptr;
        QComboBox* interface = nullptr;
        QComboBox* estadoTcp = nullptr;
        QCheckBox* soFragmentos = nullptr;
    };

    // `pai` is the dialogs' parent and the save's context; `placas`, the
    // appliance's card names for the interface choice.
    EditorDeNat(QWidget* pai, const QStringList& placas, const dominio::nat::Regra& regra, bool novo);

    const Form& form() const { return *campos; }
    dominio::nat::Regra lerFormularioNat() const;
    QString validar() const;
    // Runs the dialog and the diversion warning: the save of the rule
    // confirmed (none when nothing is to be sent).
    std::optional<Salvamento> executar();

private:
    void atualizarCamposDaAcaoNat(bool protocoloMudou);
    void pedirPrevia();

    dominio::nat::Regra original;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
