#include "shell/EditorQueReabre.h"

#include "core/Sessao.h"

#include <QMetaObject>

#include <memory>
#include <utility>

namespace zuna::editorQueReabre {

namespace {

// Whether the session numbered `numero` is still the current one: an editor
// refused once its session ended (its screens are gone) does not open again.
bool daSessaoAtual(quint64 numero)
{
    return Sessao::instancia()->sessaoAtual() == numero;
}

// The list of an editor's check, read as its save is about to be sent.
struct ListaAntesDoEnvio {
    bool respondida = false;
    dominio::AntesDoEnvio antes = dominio::AntesDoEnvio::NaoLido;
    std::function<void()> aoResponder;
};

std::shared_ptr<ListaAntesDoEnvio> lerAntesDoEnvio(const QObject* contexto, const Tela::ConferenciaDoEditor& conferir)
{
    auto lista = std::make_shared<ListaAntesDoEnvio>();
    conferir(contexto, [lista](bool lida, bool achada) {
        lista->antes = !lida ? dominio::AntesDoEnvio::NaoLido
            : achada         ? dominio::AntesDoEnvio::Presente
                             : dominio::AntesDoEnvio::Ausente;
        lista->respondida = true;
        if (auto seguir = std::exchange(lista->aoResponder, {}))
            seguir();
    });
    return lista;
}

// `seguir(r)` with what `lista` showed in r.antes, once it answered.
void comAListaAntes(const std::shared_ptr<ListaAntesDoEnvio>& lista, dominio::ResultadoDeAlteracao r,
                    std::function<void(const dominio::ResultadoDeAlteracao&)> seguir)
{
    // Without a check, nothing was read before.
    if (!lista) {
        seguir(r);
        return;
    }
    if (lista->respondida) {
        r.antes = lista->antes;
        seguir(r);
        return;
    }
    // A list read off the GUI thread may answer after the change did.
    lista->aoResponder = [lista = std::weak_ptr<ListaAntesDoEnvio>(lista), r, seguir = std::move(seguir)]() mutable {
        if (const auto l = lista.lock())
            r.antes = l->antes;
        seguir(r);
    };
}

// After a save of an editor whose answer `r` never came (`r.antes`: what
// the list showed right before it was sent): `conferir` reads (with
// `contexto`), then `feita()` when the change shows made, else
// `senao(motivo, conferido)` with the reason the editor opens again with
// (warning tone: still dominio::desfechoIncerto).
void conferirDesfecho(
    const QObject* contexto, const Tela::ConferenciaDoEditor& conferir, const dominio::ResultadoDeAlteracao& r,
    std::function<void()> feita,
    std::function<void(const dominio::ResultadoDeAlteracao& motivo, dominio::Conferido conferido)> senao)
{
    conferir(contexto, [r, feita = std::move(feita), senao = std::move(senao)](bool lida, bool achada) {
        const dominio::Conferido conferido = dominio::conferirAntesEDepois(r.antes, lida, achada);
        if (conferido == dominio::Conferido::Feita) {
            feita();
            return;
        }
        // Still an outcome not known: the editor says it in the warning tone.
        dominio::ResultadoDeAlteracao motivo = r;
        motivo.erro = conferido == dominio::Conferido::NaoLida ? Tela::kEdicaoNaoConferida
            : conferido == dominio::Conferido::Ausente          ? Tela::kEdicaoConferidaAusente
                                                                : Tela::textoDaEdicaoIncerta(r);
        senao(motivo, conferido);
    });
}

} // namespace

std::function<void(const dominio::ResultadoDeAlteracao&)>
aoConcluir(const Dono& dono, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
           std::function<void(const dominio::ResultadoDeAlteracao&)> depois, Tela::ConferenciaDoEditor conferir)
{
    // The check's list, read now: before the save this callback is made for.
    std::shared_ptr<ListaAntesDoEnvio> antes = conferir ? lerAntesDoEnvio(dono.contexto, conferir) : nullptr;
    return [dono, reabrir = std::move(reabrir), depois = std::move(depois), conferir = std::move(conferir),
            antes = std::move(antes),
            sessao = Sessao::instancia()->sessaoAtual()](const dominio::ResultadoDeAlteracao& r) {
        if (depois)
            depois(r);
        if (!dono.vivo || r.ok || !reabrir || !daSessaoAtual(sessao))
            return;
        const auto reabrirNaVez = [dono, reabrir, sessao](const dominio::ResultadoDeAlteracao& motivo) {
            // Queued: the reply's own handling ends first.
            QMetaObject::invokeMethod(
                dono.vivo.data(),
                [dono, reabrir, motivo, sessao] {
                    if (daSessaoAtual(sessao))
                        dono.reabrir([reabrir, motivo] { reabrir(motivo); });
                },
                Qt::QueuedConnection);
        };
        if (!dominio::desfechoIncerto(r) || !conferir) {
            reabrirNaVez(r);
            return;
        }
        comAListaAntes(antes, r, [dono, sessao, conferir, reabrirNaVez](const dominio::ResultadoDeAlteracao& r) {
            if (!dono.vivo || !daSessaoAtual(sessao))
                return;
            conferirDesfecho(
                dono.contexto, conferir, r,
                [dono, sessao, r] {
                    if (dono.vivo && daSessaoAtual(sessao))
                        dono.dizerFeita(r);
                },
                [dono, sessao, reabrirNaVez](const dominio::ResultadoDeAlteracao& motivo, dominio::Conferido) {
                    if (!dono.vivo || !daSessaoAtual(sessao))
                        return;
                    dono.avisar(motivo.erro);
                    reabrirNaVez(motivo);
                });
        });
    };
}

void enviar(const Dono& dono, const avisoNoCampo::EdicaoRecusada& recusada, const Tela::ConferenciaDoEditor& conferir,
            std::function<void()> enviar, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
            const QString& chave)
{
    if (!conferir || !dominio::desfechoIncerto(recusada.recusa)) {
        enviar();
        return;
    }
    conferirDesfecho(
        dono.contexto, conferir, recusada.recusa,
        [dono, chave, r = recusada.recusa] {
            if (!chave.isEmpty())
                dono.terminarOrdem(chave);
            dono.dizerFeita(r);
        },
        [dono, chave, enviar = std::move(enviar),
         reabrir = std::move(reabrir)](const dominio::ResultadoDeAlteracao& motivo, dominio::Conferido conferido) {
            if (conferido == dominio::Conferido::Ausente) {
                enviar();
                return;
            }
            if (!chave.isEmpty())
                dono.terminarOrdem(chave);
            dono.avisar(motivo.erro);
            // Shown again as it was before: sending it again would make
            // nothing; the user looks at the list.
            if (reabrir && conferido == dominio::Conferido::NaoLida)
                dono.reabrir([reabrir, motivo] { reabrir(motivo); });
        });
}

void perguntarAntesDeEnviar(const Dono& dono, std::function<bool()> perguntar, std::function<void()> enviar,
                            const QString& pedido, std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                            const QString& chave)
{
    dono.abrirDialogo(
        [dono, perguntar = std::move(perguntar), enviar = std::move(enviar), chave] {
            if (perguntar())
                enviar();
            else if (dono.vivo && !chave.isEmpty())
                dono.terminarOrdem(chave);
        },
        [dono, pedido, reabrir = std::move(reabrir), chave] {
            if (!dono.vivo)
                return;
            if (!chave.isEmpty())
                dono.terminarOrdem(chave);
            const QString texto = dono.avisarNaoEnviada(pedido);
            if (reabrir)
                dono.reabrir([reabrir, texto] {
                    reabrir(dominio::ResultadoDeAlteracao{false, {}, texto, {}, false});
                });
        });
}

} // namespace zuna::editorQueReabre
