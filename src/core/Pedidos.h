#pragma once

#include "core/Comando.h"
#include "core/Envelope.h"
#include "core/OrigemDosPedidos.h"
#include "core/Sessao.h"
#include "core/Transporte.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The two ways a domain module asks the appliance something, over
// zuna::Sessao. Every callback runs on the GUI thread, once, and only while
// `contexto` is alive: a context destroyed before the reply means nothing is
// called. Domain functions keep their own names and signatures and call these.
namespace zuna::dominio {

// A read's outcome: on success `registro` is the parsed record and `erro` is
// empty; on failure `erro` is never empty and `registro` is either T{} (the
// appliance said ok:false, or the transport failed) or the record as far as
// it was read (the answer lacked what the record needs).
template <typename T> using AoLer = std::function<void(bool ok, const T& registro, const QString& erro)>;

// What the list read right before a change was sent showed of it, for the
// check after an answer that never came (Tela::ConferenciaDoEditor): not
// read (or not asked), without the change as it was sent, or with it already.
enum class AntesDoEnvio { NaoLido, Ausente, Presente };

// A change's outcome: `mensagem` on success; `erro` (never empty) and the
// reply's short `codigo` (may be empty) on failure. `comandoIniciado` as in
// Envelope: false when the appliance never received the command. `mudanca`
// names the change in the user's words (its Sessao::Mudanca, else its
// success text), whatever the outcome; `antes`, what the editor's list
// showed of it right before it was sent.
struct ResultadoDeAlteracao {
    bool ok = false;
    QString mensagem;
    QString erro;
    QString codigo;
    bool comandoIniciado = false;
    QString mudanca;
    AntesDoEnvio antes = AntesDoEnvio::NaoLido;
};

// What the list read again after a change whose answer never came says of
// it, given what the list right before it was sent said (`antes`): made
// only when it was not there before and is there now; missing when the
// list read now does not show it; unknown when it was there already (an
// equal record the appliance may have refused to create again) or the list
// before was not read; not read when the list now could not be read.
enum class Conferido { Feita, Ausente, Incerta, NaoLida };
constexpr Conferido conferirAntesEDepois(AntesDoEnvio antes, bool lidaDepois, bool achadaDepois)
{
    if (!lidaDepois)
        return Conferido::NaoLida;
    if (!achadaDepois)
        return Conferido::Ausente;
    return antes == AntesDoEnvio::Ausente ? Conferido::Feita : Conferido::Incerta;
}

// The one callback shape of a change. It takes either a function of the whole
// result, `[](const ResultadoDeAlteracao& r)`, or the short form
// `[](bool ok, const QString& mensagem, const QString& erro)` that most screens
// need; both receive the same outcome. A default-constructed one is empty
// (false), and calling it then does nothing.
class AoAlterar {
public:
    AoAlterar() = default;
    AoAlterar(std::nullptr_t) { }

    template <typename F>
    requires(
        std::is_invocable_v<F&, bool, const QString&, const QString&> && !std::is_same_v<std::decay_t<F>, AoAlterar>)
        AoAlterar(F f)
        : funcao([f = std::move(f)](const ResultadoDeAlteracao& r) mutable { f(r.ok, r.mensagem, r.erro); })
    {
    }

    template <typename F>
    requires(
        std::is_invocable_v<
            F&,
            const ResultadoDeAlteracao&> && !std::is_invocable_v<F&, bool, const QString&, const QString&> && !std::is_same_v<std::decay_t<F>, AoAlterar>)
        AoAlterar(F f)
        : funcao(std::move(f))
    {
    }

    void operator()(const ResultadoDeAlteracao& r) const
    {
        if (funcao)
            funcao(r);
    }
    // A result without a code: local refusals and checks use this form.
    void operator()(bool ok, const QString& mensagem, const QString& erro) const
    {
        ResultadoDeAlteracao r;
        r.ok = ok;
        r.mensagem = mensagem;
        r.erro = erro;
        (*this)(r);
    }

    explicit operator bool() const { return static_cast<bool>(funcao); }

private:
    std::function<void(const ResultadoDeAlteracao&)> funcao;
};

// What a change's answer means, as pedirAlteracao hands it on: ok:true gives
// the data's "mensagem" when it is a JSON string (even an empty one), else
// `textoDeSucesso`; ok:false gives the reply's error and code.
ResultadoDeAlteracao lerAlteracao(const Envelope& e, const QString& textoDeSucesso = QString());

// The sentence the connect screen shows for a change answered before the
// connection was lost: what the appliance confirmed, or its refusal.
QString textoDoDesfecho(const ResultadoDeAlteracao& r);

// Fills `registro` from an ok:true answer's data; returns whether the data
// held what the record needs.
template <typename T> using LerRegistro = std::function<bool(const QJsonObject& dados, T& registro)>;

inline const QString kSomenteLeitura = QStringLiteral("Sua sessão é somente leitura.");
// A change whose outcome the client cannot know: its command started on the
// appliance and its answer never came (the appliance silent past the limit,
// or the link broken), so it may have been made.
inline bool desfechoIncerto(const ResultadoDeAlteracao& r)
{
    return !r.ok && r.comandoIniciado && r.codigo == QLatin1String("transporte");
}
// An editor confirmed as it was read: nothing is sent.
inline const QString kNadaMudou = QStringLiteral("Nada mudou; nada foi enviado ao equipamento.");
// Whether an editor gives its record back as it was read: the record and the
// one its stored reply (`lido`) reads into, both written as they would be
// sent, so a number read as text and left alone is no change. A record with
// nothing read (a new one) is always a change.
template <typename T, typename Escrever, typename Ler>
bool semMudancaDoLido(const T& registro, Escrever escrever, Ler ler)
{
    return !registro.lido.isEmpty() && escrever(registro) == escrever(ler(registro.lido));
}

// Whether `lista`, read after a save of `salvo` whose answer never came,
// holds it as it was sent. Both written by `escrever` (the object the save
// sends, from records read into their own types: a number the appliance
// wrote as text reads the same), compared on `campos` (every key but the
// id when empty). A record with an id (`chaveDoId` neither 0 nor empty) is
// looked for under its id; a new one on any record.
template <typename T, typename Escrever>
bool salvoNaListaComo(const QList<T>& lista, const T& salvo, Escrever escrever, const QStringList& campos = {},
                      const QString& chaveDoId = QStringLiteral("id"))
{
    const auto comparado = [&campos, &chaveDoId](QJsonObject o) {
        o.remove(chaveDoId);
        if (campos.isEmpty())
            return o;
        QJsonObject so;
        for (const QString& c : campos)
            so.insert(c, o.value(c));
        return so;
    };
    const QJsonObject enviado = escrever(salvo);
    const QJsonValue id = enviado.value(chaveDoId);
    const bool novo = id.isUndefined() || id.isNull() || (id.isDouble() && id.toDouble() == 0)
        || (id.isString() && id.toString().isEmpty());
    const QJsonObject esperado = comparado(enviado);
    for (const T& r : lista) {
        const QJsonObject lido = escrever(r);
        if (!novo && lido.value(chaveDoId) != id)
            continue;
        if (comparado(lido) == esperado)
            return true;
    }
    return false;
}

// Used when a module gives no text of its own for an answer without the data.
inline const QString kRespostaSemDados = QStringLiteral("O equipamento respondeu sem os dados esperados.");

// A read of a value that cannot go on one command line (a name of
// megabytes the appliance listed; comando::podeCaber) is answered with the
// transport's refusal, after the call returns as any answer, and its line
// is never built: quoting and encoding megabytes would hold the GUI thread
// for a line that never goes out. Returns whether it was refused so.
template <typename T> bool recusarSeNaoCabe(qsizetype letras, const QObject* contexto, const AoLer<T>& aoLer)
{
    if (comando::podeCaber(letras))
        return false;
    QMetaObject::invokeMethod(
        const_cast<QObject*>(contexto),
        [aoLer] {
            if (aoLer)
                aoLer(false, T{}, comando::motivoDaLinhaGrande(comando::kMaiorLinhaDeComando, true));
        },
        Qt::QueuedConnection);
    return true;
}

// For tests: the records of pedirLeituraEmSegundoPlano are built by
// `executor`, handed each read's work (which builds the record and posts it
// back to the GUI thread), instead of on the global pool; the test runs
// them on any thread, in the order it chooses. An empty one gives them back
// to the pool.
using ExecutorDeLeituras = std::function<void(std::function<void()> tarefa)>;
void definirExecutorDeLeituras(ExecutorDeLeituras executor);

namespace detalhe {

template <typename T> Sessao::Continuacao continuacaoDeLeitura(LerRegistro<T> ler, AoLer<T> aoLer, QString semDados)
{
    return [ler = std::move(ler), aoLer = std::move(aoLer), semDados = std::move(semDados)](Envelope e) {
        if (!aoLer)
            return;
        if (!e.ok) {
            aoLer(false, T{}, e.erro);
            return;
        }
        T registro{};
        const bool completo = ler ? ler(e.dados, registro) : true;
        if (completo)
            aoLer(true, registro, QString());
        else
            aoLer(false, registro, semDados.isEmpty() ? kRespostaSemDados : semDados);
    };
}

// A long list the callee did not keep (a screen left, a read overtaken)
// would be freed by the GUI thread: it goes to a pool thread instead. What
// the callee kept is shared and stays.
template <typename T> void soltarForaDaJanela(T&& registro)
{
    if constexpr (requires { registro.size(); }) {
        constexpr qsizetype kLonga = 1000;
        if (registro.size() >= kLonga) {
            QThreadPool::globalInstance()->start([velho = std::move(registro)]() mutable { velho = {}; });
            return;
        }
    }
}

// Runs a read's `tarefa` (its record built, then posted back) on a pool
// thread: the global pool, unless a test took them in hand.
void lerForaDaJanela(std::function<void()> tarefa);

// A record built on a pool thread and used, then freed, on the GUI thread.
// The queued call that carries it is handed over under Qt's own locks, which
// a race checker cannot see; the release and acquire of `pronta` say the same
// thing in a way it does see, so no suppression has to hide the hand-over.
// The destructor takes the flag too: a queued call dropped unrun (its
// receiver gone) frees the record on another thread as well.
template <typename T> struct EntregaDeRegistro {
    T registro{};
    bool completo = false;
    std::atomic<bool> pronta{false};

    EntregaDeRegistro() = default;
    EntregaDeRegistro(const EntregaDeRegistro&) = delete;
    EntregaDeRegistro& operator=(const EntregaDeRegistro&) = delete;
    ~EntregaDeRegistro() { (void)pronta.load(std::memory_order_acquire); }

    void entregar() { pronta.store(true, std::memory_order_release); }
    void receber() const { (void)pronta.load(std::memory_order_acquire); }
};

// The same with `ler` on a pool thread: the reply's data travels there, the
// record comes back to the GUI thread in a queued call, and `aoLer` runs
// there only while `contexto` is alive.
template <typename T>
Sessao::Continuacao continuacaoEmSegundoPlano(const QObject* contexto, LerRegistro<T> ler, AoLer<T> aoLer,
                                              QString semDados)
{
    return [guarda = QPointer<const QObject>(contexto), ler = std::move(ler), aoLer = std::move(aoLer),
            semDados = std::move(semDados)](Envelope e) {
        if (!aoLer)
            return;
        if (!e.ok) {
            aoLer(false, T{}, e.erro);
            return;
        }
        // The record comes back under the mark and the turn its read was
        // answered with.
        lerForaDaJanela([guarda, ler, aoLer, semDados, dados = std::move(e.dados),
                         origem = QPointer<const QObject>(OrigemDosPedidos::atual()),
                         vez = VezDoPedido::atual()]() mutable {
            auto entrega = std::make_shared<EntregaDeRegistro<T>>();
            entrega->completo = ler ? ler(dados, entrega->registro) : true;
            dados = QJsonObject();
            entrega->entregar();
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [guarda = std::move(guarda), aoLer = std::move(aoLer), semDados = std::move(semDados),
                 entrega = std::move(entrega), origem = std::move(origem), vez]() mutable {
                    entrega->receber();
                    const OrigemDosPedidos marca(origem.data());
                    const VezDoPedido vezDoPedido(vez);
                    if (guarda) {
                        if (entrega->completo)
                            aoLer(true, entrega->registro, QString());
                        else
                            aoLer(false, entrega->registro, semDados.isEmpty() ? kRespostaSemDados : semDados);
                    }
                    soltarForaDaJanela(std::move(entrega->registro));
                },
                Qt::QueuedConnection);
        });
    };
}

Sessao::Continuacao continuacaoDeAlteracao(AoAlterar aoAlterar, const QString& textoDeSucesso);

} // namespace detalhe

// Runs a read line. ok:true: `ler(dados, registro)` fills a fresh record;
// true gives aoLer(true, registro, ""), false gives aoLer(false, registro,
// semDados) ("O equipamento respondeu sem os dados esperados." when empty).
// ok:false: aoLer(false, T{}, the reply's error).
// T is always written out: pedirLeitura<Registro>(linha, this, ler, aoLer).
template <typename T>
void pedirLeitura(const QString& linha, const QObject* contexto, std::type_identity_t<LerRegistro<T>> ler,
                  std::type_identity_t<AoLer<T>> aoLer, const QString& semDados = QString(),
                  int limiteDeSilencioMs = kSilencioPadraoMs)
{
    Sessao::instancia()->executar(linha, contexto,
                                  detalhe::continuacaoDeLeitura<T>(std::move(ler), std::move(aoLer), semDados),
                                  limiteDeSilencioMs);
}

// The same for a reply whose reading takes long (thousands of elements):
// `ler` runs on a pool thread, so it may touch nothing but `dados` and its
// own copies; `aoLer` runs on the GUI thread as above. Its answer can come
// after the answers to later requests (VezDoPedido, current in `aoLer`, says
// which was asked first).
template <typename T>
void pedirLeituraEmSegundoPlano(const QString& linha, const QObject* contexto, std::type_identity_t<LerRegistro<T>> ler,
                                std::type_identity_t<AoLer<T>> aoLer, const QString& semDados = QString(),
                                int limiteDeSilencioMs = kSilencioPadraoMs)
{
    Sessao::instancia()->executar(
        linha, contexto, detalhe::continuacaoEmSegundoPlano<T>(contexto, std::move(ler), std::move(aoLer), semDados),
        limiteDeSilencioMs);
}

// The same with a JSON document (or any text) on standard input; `linha` ends
// in " -" (zuna::comando::montarComEntrada).
template <typename T>
void pedirLeituraComEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                            std::type_identity_t<LerRegistro<T>> ler, std::type_identity_t<AoLer<T>> aoLer,
                            const QString& semDados = QString(), int limiteDeSilencioMs = kSilencioPadraoMs)
{
    Sessao::instancia()->executarComEntrada(
        linha, entrada, contexto, detalhe::continuacaoDeLeitura<T>(std::move(ler), std::move(aoLer), semDados),
        limiteDeSilencioMs);
}

// Runs a change line. ok:true: aoAlterar(true, the data's "mensagem" when it
// is a JSON string (even an empty one), else textoDeSucesso, ""); ok:false:
// aoAlterar(false, "", the reply's error).
// Every change goes through these (or pedirAlteracaoComDados): the session
// sends it as a change (Sessao::executarAlteracao), so a loss right behind
// it still names what the appliance confirmed.
void pedirAlteracao(const QString& linha, const QObject* contexto, AoAlterar aoAlterar,
                    const QString& textoDeSucesso = QString(), int limiteDeSilencioMs = kSilencioPadraoMs,
                    int limiteTotalMs = kLimiteTotalPadraoMs);
void pedirAlteracaoComEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                              AoAlterar aoAlterar, const QString& textoDeSucesso = QString(),
                              int limiteDeSilencioMs = kSilencioPadraoMs, int limiteTotalMs = kLimiteTotalPadraoMs);

// A change whose answer holds a record the caller reads (the settings as the
// appliance stored them, the file a copy wrote): sent as a change like
// pedirAlteracao, answered as pedirLeitura. `textoDeSucesso` names the change
// in a loss notice when the answer has no "mensagem".
template <typename T>
void pedirAlteracaoComDados(const QString& linha, const QObject* contexto, std::type_identity_t<LerRegistro<T>> ler,
                            std::type_identity_t<AoLer<T>> aoLer, const QString& textoDeSucesso = QString(),
                            int limiteDeSilencioMs = kSilencioPadraoMs, int limiteTotalMs = kLimiteTotalPadraoMs)
{
    Sessao::instancia()->executarAlteracao(
        linha, contexto, detalhe::continuacaoDeLeitura<T>(std::move(ler), std::move(aoLer), QString()), textoDeSucesso,
        limiteDeSilencioMs, limiteTotalMs);
}
template <typename T>
void pedirAlteracaoComDadosEEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                                    std::type_identity_t<LerRegistro<T>> ler, std::type_identity_t<AoLer<T>> aoLer,
                                    const QString& textoDeSucesso = QString(),
                                    int limiteDeSilencioMs = kSilencioPadraoMs,
                                    int limiteTotalMs = kLimiteTotalPadraoMs)
{
    Sessao::instancia()->executarAlteracaoComEntrada(
        linha, entrada, contexto, detalhe::continuacaoDeLeitura<T>(std::move(ler), std::move(aoLer), QString()),
        textoDeSucesso, limiteDeSilencioMs, limiteTotalMs);
}

} // namespace zuna::dominio
