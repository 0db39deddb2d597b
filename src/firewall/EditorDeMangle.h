#pragma once

#include "firewall/Mangle.h"
#include "firewall/PecasDoEditor.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QTimer;

namespace zuna {

class CampoCyber;
class Dialogo;
class Rotulo;
class TelaFirewall;

// The mangle rule editor: three tabs ("general", "avancado", "action"), one
// value box whose field follows the chosen action (the other value fields of
// the rule stay as they were), the live preview, the checks, the warning when
// the rule sends the administrator's connection to another routing table,
// and the save. Building and reading the form need no exec().
class EditorDeMangle {
public:
    struct Form {
        CampoCyber* nome = nullptr;
        CampoCyber* origem = nullptr;
        CampoCyber* destino = nullptr;
        CampoCyber* portaOrigem = nullptr;
        CampoCyber* portaDestino = nullptr;
        CampoCyber* comentario = nullptr;
        CampoCyber* tamanhoDoPacote = nullptr;
        CampoCyber* marcaDoPacote = nullptr;
        CampoCyber* marcaDaConexao = nullptr;
        CampoCyber* valor = nullptr;
        CampoCyber* prefixoLog = nullptr;
        CampoCyber* horaInicio = nullptr;
        CampoCyber* horaFim = nullptr;
        QComboBox* cadeia = nullptr;
        QComboBox* protocolo = nullptr;
        QComboBox* acao = nullptr;
        QComboBox* interfaceEntrada = nullptr;
        QComboBox* interfaceSaida = nullptr;
        QComboBox* estadoDaConexao = nullptr;
        QCheckBox* registrar = nullptr;
        QCheckBox* habilitada = nullptr;
        SeletorDeDias* dias = nullptr;
        Rotulo* textoDaAcao = nullptr;
        CaixaDePrevia previa;
        QTimer* temporizador = nullptr;
        QString ultimoProtocolo;
    };

    EditorDeMangle(TelaFirewall* tela, const dominio::mangle::Regra& regra, bool novo);
    ~EditorDeMangle();
    EditorDeMangle(const EditorDeMangle&) = delete;
    EditorDeMangle& operator=(const EditorDeMangle&) = delete;

    Dialogo* dialogo() const { return janela; }
    const Form& form() const { return *campos; }
    dominio::mangle::Regra lerFormularioMangle() const;
    QString validar() const;
    void executar(std::function<void(bool, const QString&, const QString&)> aoSalvar);

private:
    void atualizarCamposMangle(bool protocoloMudou);
    void trocarCadeia();
    void pedirPrevia();

    TelaFirewall* tela;
    dominio::mangle::Regra original;
    bool novo;
    QPointer<Dialogo> janela;
    std::shared_ptr<Form> campos;
};

} // namespace zuna
