#pragma once

#include "firewall/Nat.h"
#include "firewall/PecasDoEditor.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QTimer;

namespace zuna {

class CampoCyber;
class Dialogo;
class Rotulo;
class TelaFirewall;

// The NAT rule editor: three tabs ("general", "avancado", "action"), the
// translation fields the chosen protocol and action use, the live preview,
// the checks, the warning when the rule diverts the administrator's own
// connection, and the save. Building and reading the form need no exec().
class EditorDeNat {
public:
    struct Form {
        CampoCyber* nome = nullptr;
        CampoCyber* origem = nullptr;
        CampoCyber* destino = nullptr;
        CampoCyber* portaDestino = nullptr;
        CampoCyber* comentario = nullptr;
        CampoCyber* enderecoTraduzido = nullptr;
        CampoCyber* portaTraduzida = nullptr;
        CampoCyber* prefixoLog = nullptr;
        CampoCyber* horaInicio = nullptr;
        CampoCyber* horaFim = nullptr;
        QComboBox* cadeia = nullptr;
        QComboBox* protocolo = nullptr;
        QComboBox* acao = nullptr;
        QComboBox* interface = nullptr;
        QComboBox* estadoTcp = nullptr;
        QCheckBox* soFragmentos = nullptr;
        QCheckBox* registrar = nullptr;
        QCheckBox* habilitada = nullptr;
        SeletorDeDias* dias = nullptr;
        Rotulo* textoDaAcao = nullptr;
        CaixaDePrevia previa;
        QTimer* temporizador = nullptr;
        QString ultimoProtocolo;
    };

    EditorDeNat(TelaFirewall* tela, const dominio::nat::Regra& regra, bool novo);
    ~EditorDeNat();
    EditorDeNat(const EditorDeNat&) = delete;
    EditorDeNat& operator=(const EditorDeNat&) = delete;

    Dialogo* dialogo() const { return janela; }
    const Form& form() const { return *campos; }
    dominio::nat::Regra lerFormularioNat() const;
    QString validar() const;
    // Runs the dialog, the diversion warning and the save; `aoSalvar` gets the save's outcome.
    void executar(std::function<void(bool, const QString&, const QString&)> aoSalvar);

private:
    void atualizarCamposDaAcaoNat(bool protocoloMudou);
    void trocarCadeia();
    void pedirPrevia();

    TelaFirewall* tela;
    dominio::nat::Regra original;
    bool novo;
    QPointer<Dialogo> janela;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
