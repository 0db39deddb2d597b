#pragma once

#include "core/Pedidos.h"
#include "shell/AvisoNoCampo.h"
#include "shell/Tela.h"

#include <QPointer>
#include <QString>

#include <functional>

// The save of an editor dialog, once for the screen's own editors and for
// those of its tab pages (Tela::concluirEditor, enviarDoEditor and
// perguntarAntesDeEnviar, and PaginaDeAba's): a refusal opens the editor
// again on what the user typed, a save whose answer never came is checked
// against the list read before it and after it, and a question given up
// between an editor and its sending says so and opens the editor again.
namespace zuna::editorQueReabre {

// What differs between the two: where the editor belongs. Every function
// acts on that screen or page, and is called only while `vivo` is alive
// (or from the answer of a read of `contexto`, which lives as long).
struct Dono {
    QPointer<QObject> vivo;
    // Its contextoDaOrdem: the check's reads are part of the order.
    const QObject* contexto = nullptr;
    // Opens an editor as its reply's dialog now, else when it is shown again.
    std::function<void(std::function<void()>)> reabrir;
    // What a check says, in the warning tone, on its notice line.
    std::function<void(const QString&)> avisar;
    // The change was found made: said as done, and what shows is read again.
    std::function<void(const dominio::ResultadoDeAlteracao&)> dizerFeita;
    std::function<void(const QString& chave)> terminarOrdem;
    // Its reply's dialog (`abrir`), or `senao` when that never opens.
    std::function<void(std::function<void()> abrir, std::function<void()> senao)> abrirDialogo;
    // Says that the question about `pedido` was given up; gives the text back.
    std::function<QString(const QString& pedido)> avisarNaoEnviada;
};

// What runs after the save's own completion (the `depois` of concluirGravacao),
// made right before the save is sent: the check's list is read now.
std::function<void(const dominio::ResultadoDeAlteracao&)>
aoConcluir(const Dono& dono, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
           std::function<void(const dominio::ResultadoDeAlteracao&)> depois, Tela::ConferenciaDoEditor conferir);

// Tela::enviarDoEditor.
void enviar(const Dono& dono, const avisoNoCampo::EdicaoRecusada& recusada, const Tela::ConferenciaDoEditor& conferir,
            std::function<void()> enviar, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
            const QString& chave);

// Tela::perguntarAntesDeEnviar.
void perguntarAntesDeEnviar(const Dono& dono, std::function<bool()> perguntar, std::function<void()> enviar,
                            const QString& pedido, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                            const QString& chave);

} // namespace zuna::editorQueReabre
