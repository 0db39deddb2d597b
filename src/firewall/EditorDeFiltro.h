#pragma once

#include "firewall/EditorDeRegras.h"
#include "firewall/Filtros.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QWidget;

namespace zuna {

class CampoCyber;
class Rotulo;

// The filter rule editor: a modal dialog of three tabs ("principal",
// "avancado", "acao") with a live preview, the checks on confirm, the warning
// when the rule would cut the administrator's own access, and the save.
// Building the form and reading it back need no exec(), so tests drive them
// directly; executar() runs the whole flow up to the save.
class EditorDeFiltro : public EditorDeRegras {
public:
    struct Form : Campos {
        QComboBox* interfaceEntrada = nullptr;
        QComboBox* interfaceSaida = nullptr;
        QComboBox* estadoTcp = nullptr;
        CampoCyber* limiteOrigem = nullptr;
        CampoCyber* tiposIcmp = nullptr;
        CampoCyber* alvo = nullptr;
        QCheckBox* manterEstado = nullptr;
        QCheckBox* soFragmentos = nullptr;
        Rotulo* dicaDoAlvo = nullptr;
        QWidget* linhaMandarPara = nullptr;
    };

    // `pai` is the dialogs' parent and the save's context; `placas`, the
    // appliance's card names for the interface choices.
    EditorDeFiltro(QWidget* pai, const QStringList& placas, const dominio::filtros::Regra& regra, bool novo);

    const Form& form() const { return *campos; }

    dominio::filtros::Regra lerFormulario() const;
    QString validar() const;

    // Runs the dialog; on confirmation asks about a rule that cuts the
    // administrator's access: the save of the rule confirmed (none when
    // nothing is to be sent).
    std::optional<Salvamento> executar();

private:
    void atualizarCamposDaAcao(bool protocoloMudou);
    void pedirPrevia();

    dominio::filtros::Regra original;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
