#pragma once

#include "core/Pedidos.h"
#include "firewall/PecasDoEditor.h"
#include "firewall/ProtocoloDeRegras.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Tela.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QTimer;

namespace zuna {

class CampoCyber;
class Dialogo;
class Rotulo;

// What the filter, NAT and mangle rule editors share: the dialog, the fields
// the three have in common and the rows that build them, the ports that
// follow the protocol, the action list that follows the chain, the live
// preview, the confirm run with the warning about the administrator's own
// connection, and reading the common fields back. Each editor builds its
// tabs in its own order from these rows and adds its own fields.
class EditorDeRegras {
public:
    using Opcoes = QList<QPair<QString, QString>>;

    struct Campos {
        CampoCyber* nome = nullptr;
        CampoCyber* origem = nullptr;
        CampoCyber* destino = nullptr;
        CampoCyber* portaOrigem = nullptr; // not in every editor
        CampoCyber* portaDestino = nullptr;
        CampoCyber* comentario = nullptr;
        CampoCyber* prefixoLog = nullptr;
        CampoCyber* horaInicio = nullptr;
        CampoCyber* horaFim = nullptr;
        QComboBox* cadeia = nullptr;
        QComboBox* protocolo = nullptr;
        QComboBox* acao = nullptr;
        QCheckBox* registrar = nullptr;
        QCheckBox* habilitada = nullptr;
        SeletorDeDias* dias = nullptr;
        Rotulo* textoDaAcao = nullptr;
        CaixaDePrevia previa;
        QTimer* temporizador = nullptr;
        QString ultimoProtocolo; // the protocol the visibility rules last saw
    };

    virtual ~EditorDeRegras();
    EditorDeRegras(const EditorDeRegras&) = delete;
    EditorDeRegras& operator=(const EditorDeRegras&) = delete;

    Dialogo* dialogo() const { return janela; }

    // What a confirmed editor saves: `enviar` sends the rule (its dialog may
    // be gone by then), and `conferir` looks for it in the tab's rules as it
    // was sent, after a save whose answer never came.
    struct Salvamento {
        std::function<void(dominio::AoAlterar)> enviar;
        Tela::ConferenciaDoEditor conferir;
    };

    // An editor opened again after the appliance refused its rule: built
    // from the same rule as the first time, it is given back what the user
    // typed, and the appliance's reason beside the field it names. Before
    // executar.
    void reabrirCom(const QList<std::pair<QString, QVariant>>& digitada, const dominio::ResultadoDeAlteracao& recusa);
    // What the user typed, as the dialog was confirmed (empty before).
    const QList<std::pair<QString, QVariant>>& digitacaoConfirmada() const { return confirmada; }
    // Whether the dialog was confirmed on a stored rule left as it was read
    // (or typed back to it): nothing is sent then.
    bool confirmadoSemMudanca() const { return semMudanca; }

    // Each word as its own value and text.
    static Opcoes palavras(const QStringList& lista);
    // Each action with its description ("acao — texto"; the bare word when it has none).
    static Opcoes opcoesDeAcoes(const QStringList& acoes, QString (*descrever)(const QString& acao));

protected:
    // The dialog over `pai` (also the save's context): `tituloNovo` for a new
    // rule, else "Regra <nome>", and the introduction under the title.
    // `placas` are the appliance's card names for the interface choices.
    EditorDeRegras(QWidget* pai, const QStringList& placas, bool novo, std::shared_ptr<Campos> campos,
                   const QString& tituloNovo, const QString& nomeDaRegra, const QString& introducao);

    // The rows, each in the tab open at the call.
    void acrescentarNome(const QString& exemplo);
    void acrescentarCadeia(const Opcoes& opcoes, const QString& cadeia);
    void acrescentarOrigemEDestino(const QString& exemploDeDestino);
    void acrescentarProtocolo(const QStringList& protocolos, const QString& guardado);
    // "Porta de origem" only when `comOrigem`.
    void acrescentarPortas(bool comOrigem, const QString& exemploDeDestino);
    // An interface choice: "any", the cards, the stored one; `dica` as tooltip when not empty.
    QComboBox* acrescentarInterface(const QString& rotulo, const QString& guardada, const QString& dica);
    void acrescentarComentario();
    void acrescentarPrefixoLog(const QString& exemplo);
    void acrescentarAgendamento(int mascara);
    void acrescentarAcao(const QString& rotulo, const Opcoes& opcoes, const QString& acao);
    void acrescentarPrevia();
    // "Registrar no log…" (off for a new rule) and "Regra habilitada" (on for a new rule).
    void acrescentarRegistroEHabilitada(bool registrar, bool habilitada);

    // The live preview, the checks on confirm and the buttons: every change of
    // the listed fields, of the days, of the action and of the protocol
    // restarts the preview timer, whose end runs `pedirPrevia`; a change of
    // the action or of the protocol runs `atualizar(protocoloMudou)` first.
    void ligarFormulario(const QList<QLineEdit*>& campos, const QList<QComboBox*>& seletores,
                         const QList<QCheckBox*>& caixas, std::function<void()> pedirPrevia,
                         std::function<void(bool protocoloMudou)> atualizar, std::function<QString()> validar);

    // Ports belong to TCP and UDP. They are emptied only when the user picks
    // another protocol: a stored rule whose ports do not fit its protocol
    // opens with them in view, and the check on confirm says why. True for TCP or UDP.
    bool ajustarPortas(bool protocoloMudou);
    // A chain change rebuilds the action list from `opcoesDaCadeia`, keeping
    // the chosen action when the new chain has it, and runs `atualizar(false)`.
    void trocarCadeia(const std::function<Opcoes(const QString&)>& opcoesDaCadeia,
                      const std::function<void(bool)>& atualizar);

    // Shows a preview answer in the preview box (while the fields live).
    dominio::AoLer<dominio::regras::Previsao> aoPrever() const;

    // The warning about a rule that reaches the administrator's own
    // connection; `texto` has %1 for the session's address.
    struct AvisoDeAcesso {
        QString titulo;
        QString texto;
        QString perigo;
    };
    // Runs the dialog; on confirmation reads the rule with `ler` and, when
    // `alcanca` says it reaches the session's address and port, asks with
    // `aviso`. The rule to save, or none when the user gave up or `pai` went,
    // or when a stored rule comes back as `objeto` made it from the
    // untouched form (confirmadoSemMudanca).
    template <typename Regra, typename Ler>
    std::optional<Regra> confirmarRegra(Ler ler, QJsonObject (*objeto)(const Regra&),
                                        bool (*alcanca)(const Regra&, const QString&, int), const AvisoDeAcesso& aviso);

    // The save of `regra` (none: nothing to save) by the area's `salvar`,
    // looked for in the `regras` of its `pedirQuadro` as `objeto` writes it.
    template <typename Quadro, typename Regra>
    std::optional<Salvamento> salvamento(const std::optional<Regra>& regra,
                                         void (*salvar)(const QObject*, const Regra&, dominio::AoAlterar,
                                                        const QJsonObject&),
                                         void (*pedirQuadro)(const QObject*, dominio::AoLer<Quadro>),
                                         QJsonObject (*objeto)(const Regra&)) const;

    // The rule's values in the common fields (a new rule starts from "any").
    template <typename Regra> void preencherComuns(const Regra& regra);
    // The common fields into `r` (a new rule goes with id 0).
    template <typename Regra> void lerComuns(Regra& r) const;

    QPointer<QWidget> pai;
    QList<std::pair<QString, QVariant>> confirmada;
    const QStringList placas;
    bool novo;
    QPointer<Dialogo> janela;
    std::shared_ptr<Campos> comuns;
    // What the form sends while nobody touched it (each editor sets it once
    // its fields are filled): the save keeps, against it, the keys the form
    // could not read.
    QJsonObject semEdicao;
    bool semMudanca = false;

    // The free texts the appliance writes into its rule files (name,
    // comment, log prefix) on one line each; "" when they are.
    QString validarLinhas() const;

private:
    // True when the dialog was confirmed and `pai` is still there.
    bool executarDialogo();
    // Whether `alcanca` holds for the session's address and port.
    static bool alcancaASessao(const std::function<bool(const QString&, int)>& alcanca);
    // True when the user saves anyway.
    bool aceitarAviso(const AvisoDeAcesso& aviso);

    static void definirTexto(CampoCyber* campo, const QString& texto);
    static QString textoDe(const CampoCyber* campo); // trimmed
    static bool caixaMarcada(const QCheckBox* caixa);
};

template <typename Regra, typename Ler>
std::optional<Regra> EditorDeRegras::confirmarRegra(Ler ler, QJsonObject (*objeto)(const Regra&),
                                                    bool (*alcanca)(const Regra&, const QString&, int),
                                                    const AvisoDeAcesso& aviso)
{
    semMudanca = false;
    if (!executarDialogo())
        return std::nullopt;
    Regra regra = ler();
    if (!novo && !semEdicao.isEmpty() && objeto(regra) == semEdicao) {
        semMudanca = true;
        return std::nullopt;
    }
    if (alcancaASessao([&](const QString& endereco, int porta) { return alcanca(regra, endereco, porta); })
        && !aceitarAviso(aviso))
        return std::nullopt;
    return regra;
}

template <typename Quadro, typename Regra>
std::optional<EditorDeRegras::Salvamento> EditorDeRegras::salvamento(
    const std::optional<Regra>& regra,
    void (*salvar)(const QObject*, const Regra&, dominio::AoAlterar, const QJsonObject&),
    void (*pedirQuadro)(const QObject*, dominio::AoLer<Quadro>), QJsonObject (*objeto)(const Regra&)) const
{
    if (!regra)
        return std::nullopt;
    return Salvamento{[contexto = pai, r = *regra, lida = semEdicao, salvar](dominio::AoAlterar fim) {
                          salvar(contexto, r, std::move(fim), lida);
                      },
                      conferenciaPorLeitura<Quadro>(pedirQuadro, [r = *regra, objeto](const Quadro& q) {
                          return dominio::salvoNaListaComo(q.regras, r, objeto);
                      })};
}

template <typename Regra> void EditorDeRegras::preencherComuns(const Regra& regra)
{
    Campos& f = *comuns;
    definirTexto(f.nome, regra.name);
    definirTexto(f.origem, novo ? QStringLiteral("any") : regra.src_address);
    definirTexto(f.destino, novo ? QStringLiteral("any") : regra.dst_address);
    if constexpr (requires { regra.src_port; })
        definirTexto(f.portaOrigem, regra.src_port);
    definirTexto(f.portaDestino, regra.dst_port);
    definirTexto(f.comentario, regra.comment);
    definirTexto(f.prefixoLog, regra.log_prefix);
    definirTexto(f.horaInicio, regra.time_start);
    definirTexto(f.horaFim, regra.time_end);
    f.ultimoProtocolo = valorDoSeletor(f.protocolo);
}

template <typename Regra> void EditorDeRegras::lerComuns(Regra& r) const
{
    const Campos& f = *comuns;
    if (novo)
        r.id = 0;
    r.name = textoDe(f.nome);
    r.chain = valorDoSeletor(f.cadeia);
    r.action = valorDoSeletor(f.acao);
    r.protocol = valorDoSeletor(f.protocolo);
    r.src_address = textoDe(f.origem);
    r.dst_address = textoDe(f.destino);
    if constexpr (requires { r.src_port; })
        r.src_port = textoDe(f.portaOrigem);
    r.dst_port = textoDe(f.portaDestino);
    r.comment = textoDe(f.comentario);
    r.log_prefix = textoDe(f.prefixoLog);
    r.time_start = textoDe(f.horaInicio);
    r.time_end = textoDe(f.horaFim);
    r.days_mask = f.dias->mascara();
    r.log = caixaMarcada(f.registrar);
    r.enabled = caixaMarcada(f.habilitada);
}

} // namespace zuna
