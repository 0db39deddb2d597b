#pragma once

#include "firewall/EditorDeRegras.h"
#include "firewall/Mangle.h"

#include <functional>
#include <memory>

class QComboBox;

namespace zuna {

class CampoCyber;

// The mangle rule editor: three tabs ("general", "avancado", "action"), one
// value box whose field follows the chosen action (the other value fields of
// the rule stay as they were), the live preview, the checks, the warning when
// the rule sends the administrator's connection to another routing table,
// and the save. Building and reading the form need no exec().
class EditorDeMangle : public EditorDeRegras {
public:
    struct Form : Campos {
        CampoCyber* tamanhoDoPacote = nullptr;
        CampoCyber* marcaDoPacote = nullptr;
        CampoCyber* marcaDaConexao = nullptr;
        CampoCyber* valor = nullptr;
        QComboBox* interfaceEntrada = nullptr;
        QComboBox* interfaceSaida = nullptr;
        QComboBox* estadoDaConexao = nullptr;
    };

    // `pai` is the dialogs' parent and the save's context; `placas`, the
    // appliance's card names for the interface choice.
    EditorDeMangle(QWidget* pai, const QStringList& placas, const dominio::mangle::Regra& regra, bool novo);

    const Form& form() const { return *campos; }
    dominio::mangle::Regra lerFormularioMangle() const;
    QString validar() const;
    // Runs the dialog and the warning: the save of the rule confirmed (none
    // when nothing is to be sent).
    std::optional<Salvamento> executar();

private:
    void atualizarCamposMangle(bool protocoloMudou);
    void pedirPrevia();

    dominio::mangle::Regra original;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
