#pragma once

#include "firewall/Filtros.h"
#include "firewall/PecasDoEditor.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QTimer;
class QWidget;

namespace zuna {

class CampoCyber;
class Dialogo;
class Rotulo;
class TelaFirewall;

// The filter rule editor: a modal dialog of three tabs ("principal",
// "avancado", "acao") with a live preview, the checks on confirm, the warning
// when the rule would cut the administrator's own access, and the save.
// Building the form and reading it back need no exec(), so tests drive them
// directly; executar() runs the whole flow.
class EditorDeFiltro {
public:
    struct Form {
        CampoCyber* nome = nullptr;
        CampoCyber* origem = nullptr;
        CampoCyber* destino = nullptr;
        CampoCyber* portaOrigem = nullptr;
        CampoCyber* portaDestino = nullptr;
        CampoCyber* comentario = nullptr;
        QComboBox* cadeia = nullptr;
        QComboBox* protocolo = nullptr;
        QComboBox* acao = nullptr;
        QComboBox* interfaceEntrada = nullptr;
        QComboBox* interfaceSaida = nullptr;
        QComboBox* estadoTcp = nullptr;
        CampoCyber* prefixoLog = nullptr;
        CampoCyber* limiteOrigem = nullptr;
        CampoCyber* tiposIcmp = nullptr;
        CampoCyber* horaInicio = nullptr;
        CampoCyber* horaFim = nullptr;
        CampoCyber* alvo = nullptr;
        QCheckBox* manterEstado = nullptr;
        QCheckBox* soFragmentos = nullptr;
        QCheckBox* registrar = nullptr;
        QCheckBox* habilitada = nullptr;
        SeletorDeDias* dias = nullptr;
        Rotulo* textoDaAcao = nullptr;
        Rotulo* dicaDoAlvo = nullptr;
        QWidget* linhaMandarPara = nullptr;
        CaixaDePrevia previa;
        QTimer* temporizador = nullptr;
        QString ultimoProtocolo;   // the protocol the visibility rules last saw
    };

    EditorDeFiltro(TelaFirewall* tela, const dominio::filtros::Regra& regra, bool novo);
    ~EditorDeFiltro();
    EditorDeFiltro(const EditorDeFiltro&) = delete;
    EditorDeFiltro& operator=(const EditorDeFiltro&) = delete;

    Dialogo* dialogo() const { return janela; }
    const Form& form() const { return *campos; }

    dominio::filtros::Regra lerFormulario() const;
    QString validar() const;

    // Runs the dialog; on confirmation asks about a rule that cuts the
    // administrator's access, then saves with the screen as context and
    // reloads the screen when the answer comes.
    void executar();

private:
    void atualizarCamposDaAcao(bool protocoloMudou);
    void pedirPrevia();

    TelaFirewall* tela;
    dominio::filtros::Regra original;
    bool novo;
    QPointer<Dialogo> janela;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
