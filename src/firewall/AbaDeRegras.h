#pragma once

#include "core/Pedidos.h"
#include "firewall/AbaDoFirewall.h"
#include "firewall/CelulasDoFirewall.h"
#include "firewall/EditorDeRegras.h"
#include "firewall/ProtocoloDeRegras.h"
#include "shell/BotaoCyber.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QVBoxLayout;

namespace zuna {

class BotaoCyber;
class Dialogo;

// What the filter, NAT and mangle tabs share: the page (toolbar with the
// summary and the buttons, the lockout warning, the not-applied banner, the
// table of nine columns with "#" first, "TRÁFEGO" seventh and "AÇÕES"
// last), the counters map and the TRÁFEGO column, and moving a rule.
//
// Moves: each move swaps the rule with its neighbour in the order last sent
// (not in the table last read) until the reload that follows the last move
// has arrived, so two quick moves never undo each other.
// Runs a heap dialog modally; false when it was not accepted or its owner
// went away while it was open (the dialog is deleted either way).
bool executarDialogo(QPointer<Dialogo> dialogo);
// The zero-counters question over `pai`; true when the user confirmed.
bool perguntarZerarContadores(QWidget* pai);

class AbaDeRegras : public AbaDoFirewall {
    Q_OBJECT
public:
    // The columns of the three rule tables. "#", the name, the chain, the
    // action and the source are the same in every tab; ColPara and ColDetalhe
    // are each tab's own (filter: destination and protocol; NAT: destination
    // and translation; mangle: value and the mark it matches).
    enum Coluna { ColPosicao, ColNome, ColOnde, ColAcao, ColDe, ColPara, ColDetalhe, ColTrafego, ColAcoes, NumColunas };

    explicit AbaDeRegras(QWidget* pai = nullptr);

    // The appliance's card names, handed by the screen, for the rule
    // editors' interface choices.
    void definirPlacas(const QStringList& nomes) { nomesDasPlacas = nomes; }
    const QStringList& placas() const { return nomesDasPlacas; }

    TabelaCyber* tabela() const { return tabelaDeRegras; }
    Rotulo* resumo() const { return linhaDeResumo; }
    Rotulo* avisoDeAcesso() const { return linhaDeAcesso; }
    Rotulo* avisoPendente() const { return linhaPendente; }
    BotaoCyber* botaoContadores() const { return contadores; }
    BotaoCyber* botaoZerar() const { return zerar; }
    BotaoCyber* botaoAplicar() const { return aplicar; }
    BotaoCyber* botaoNovaRegra() const { return novaRegra; }
    const MapaDeContadores& mapaDeContadores() const { return mapa; }

protected:
    struct Configuracao {
        QString (*tituloDaAjuda)() = nullptr;
        QString (*corpoDaAjuda)() = nullptr; // read at each click: the colours of the theme then
        QStringList colunas;                 // the headers, in the order of Coluna
        QString mensagemVazia;
        QStringList explicacoes; // texts under the toolbar (size 11, muted)
    };
    // Builds the page; returns the layout where a tab puts its extra rows
    // (between the banner and the table).
    QVBoxLayout* montarPagina(const Configuracao& c);

    // The toolbar's targets.
    virtual void mostrarContadores() = 0;
    virtual void zerarOsContadores() = 0;
    virtual void aplicarNoEquipamento() = 0;
    virtual void abrirNovaRegra() = 0;

    // Shows ColTrafego when the map has entries.
    void ajustarColunaDeTrafego();
    // "NOVA REGRA", "ZERAR" and "APLICAR" for the session's level; `comDica`
    // adds the read-only tooltip to NOVA REGRA and APLICAR (ZERAR always has it).
    void ajustarBotoesDeAlteracao(bool comDica);
    // A button that changes the appliance: unavailable to a read-only session,
    // its tooltip saying why; back with its own tooltip (kept in `dicaPropria`)
    // for a session that may change.
    static void ajustarBotaoDeAlteracao(BotaoCyber* botao, bool pode, QString& dicaPropria);
    // Not-applied banner for config_aplicada 0.
    void ajustarBanner(int configAplicada);
    // The lockout warning for `n` rules (`texto` with %1), hidden for 0.
    void ajustarAvisoDeAcesso(int n, const QString& texto);

    void guardarMapa(const QList<std::pair<int, Trafego>>& contadores);
    void descartarMapa() { mapa.reset(); }

    // False from the moment a long table was let go (see regrasSoltas) to
    // the next table drawn: a redraw without a new reading (the counters,
    // say) must not draw the emptied copy as if the appliance had no rules.
    bool temRegras() const { return !regrasForamSoltas; }
    // A long table let go because the tab or the screen was left: the tab
    // lets go of its own copies of the rules (the table, the row functions
    // and the rules they act on are gone already).
    virtual void regrasSoltas() = 0;

    // Moving: the ids in the order to build on (the pending order while a
    // move is unsettled, else `idsDoQuadro`), and the bookkeeping around the
    // reorder request. `enviar` sends the order with the caller's callback.
    void moverNaOrdem(int id, int passo, const QList<int>& idsDoQuadro,
                      const std::function<void(const QList<int>&, dominio::AoAlterar)>& enviar);
    // Call when a table arrives: a reload requested after the last move settles the order.
    void quadroChegou(int geracao);
    // Call before each table request; returns its generation.
    int proximaGeracao() { return ++geracaoDoPedido; }

    // The requests of a rule tool, with the tab's own handling around them.
    using PedirContadores = void (*)(const QObject*, dominio::AoLer<QList<dominio::regras::Contador>>);
    using Alterar = void (*)(const QObject*, dominio::AoAlterar);
    using AlterarRegra = void (*)(const QObject*, int, dominio::AoAlterar);
    using Reordenar = void (*)(const QObject*, const QList<int>&, dominio::AoAlterar);

    // Asks the table with `pedir`; one that arrives settles the moves and goes
    // to `aplicarQuadro`, a failure to the notice line (and APLICAR waits for
    // the next good table). A table answered after a newer request was
    // answered is dropped. `semQuadro`, when given, runs instead of
    // `aplicarQuadro` when no table came of this request.
    template <typename Q>
    void pedirQuadroCom(void (*pedir)(const QObject*, dominio::AoLer<Q>), std::function<void(const Q&)> aplicarQuadro,
                        std::function<void()> semQuadro = {});
    // "APLICAR": refused in a read-only session and while the table has not
    // been read (or its last reading failed); else the table is read again,
    // drawn with `aplicarQuadro`, and `confirmar` runs with the rules just
    // read, so the lock-out count never runs over an old or empty table. One
    // application at a time: the button stays off until it is answered.
    template <typename Q>
    void lerEAplicar(void (*pedir)(const QObject*, dominio::AoLer<Q>), std::function<void(const Q&)> aplicarQuadro,
                     std::function<void()> confirmar);
    // "CONTADORES": the reading through `pedir`, then `guardar`. From the
    // press until what it shows is shown the reading is the button's order
    // (chaveDosContadores), so a second press asks nothing again; a `guardar`
    // that opens a window (`abreJanela`) ends it as the window opens
    // (abrirDialogoDaOrdem), else it ends once `guardar` ran.
    void lerContadoresCom(PedirContadores pedir, std::function<void(const QList<dominio::regras::Contador>&)> guardar,
                          bool abreJanela = false);
    QString chaveDosContadores() const { return ordem(QStringLiteral("contadores")); }
    // The reading into the map; with `vazioSemMapa` an empty reading leaves no map.
    void guardarContadoresNoMapa(const QList<dominio::regras::Contador>& lista, bool vazioSemMapa);
    // "ZERAR": the read-only refusal, the confirmation, `zerarContadores`, and
    // on success no map and the table drawn again (no reload: the rules did not change).
    void zerarCom(Alterar zerarContadores, std::function<void()> redesenhar);
    // "APLICAR": the confirmation (for `n` rules that reach the session, `perigo`
    // with %1 for `n`, `atencao` when not empty, and typing the address), then `aplicarRegras`.
    void confirmarAplicacao(const QString& titulo, const QString& texto, int n, const QString& perigo,
                            const QString& atencao, Alterar aplicarRegras);
    // "remover": the confirmation "Remover a regra <nome>?" with `texto` and, when
    // not empty, `aviso` in `tom`, then `removerRegra`.
    void confirmarRemocaoCom(const QString& nome, int id, const QString& texto, const QString& aviso, Rotulo::Cor tom,
                             AlterarRegra removerRegra);
    // One step up or down of the rule `id` among `ids` (the table's order), through `reordenar`.
    void moverCom(int id, int passo, const QList<int>& ids, Reordenar reordenar);
    // The ids of `regras`, in order.
    template <typename Regra> static QList<int> idsDe(const QList<Regra>& regras);
    // How many of `regras` reach the session's address and port, as `alcanca` says.
    template <typename Regra>
    static int contarNaSessao(const QList<Regra>& regras, bool (*alcanca)(const Regra&, const QString&, int));
    // A change's callback: its message or error on the notice line, then the
    // screen read again (while the tab lives).
    dominio::AoAlterar aoMudar();
    // The key of this tab's order `acao` (the firewall's tabs share the
    // screen's orders).
    QString ordem(const QString& acao) const;
    // Runs a rule editor (`executar`: the save it confirmed, if any): a new
    // rule is one order in flight on NOVA REGRA; an edit is sent as it is. A
    // refusal opens the editor again (`reabrir`, with what the user typed
    // and the refusal: the tab builds the editor from the same rule and
    // calls EditorDeRegras::reabrirCom). A save whose answer never came is
    // looked for in the tab's rules: made, it is told done; else the editor
    // opens again, and its confirm (`recusa` that outcome) looks once more
    // before it sends (Tela::enviarDoEditor).
    using DigitacaoDaRegra = QList<std::pair<QString, QVariant>>;
    void salvarPeloEditor(bool novo, EditorDeRegras& editor, const dominio::ResultadoDeAlteracao& recusa,
                          const std::function<std::optional<EditorDeRegras::Salvamento>()>& executar,
                          std::function<void(const DigitacaoDaRegra&, const dominio::ResultadoDeAlteracao&)> reabrir);

    // A row's actions after `antes`: "subir", "descer", "parar"/"ligar",
    // "editar" (the row's main action), "remover". Moving is off at the ends
    // of the table.
    struct AcoesDaRegra {
        std::function<void(int passo)> mover;
        std::function<void()> alternar;
        std::function<void()> editar;
        std::function<void()> remover;
    };
    QList<AcaoDaLinha> montarAcoesDaLinha(QList<AcaoDaLinha> antes, int linha, int total, bool pode, bool ligada,
                                          const AcoesDaRegra& acoes);

    // How a tab draws its rules: ColOnde to ColDetalhe come from `colunas`;
    // "#", the name, the traffic and the actions are the same in every tab. A rule that
    // `alcanca` the administrator's connection shows its name with the "ACESSO"
    // badge (tooltip `dicaDeAcesso`) and is counted in the warning `textoDeAcesso`; a rule that is off is muted
    // and its name carries the badge "DESLIGADA"; `tons` adds a
    // tab's own tones first; the action column's tooltip is `dicaDaAcao`.
    template <typename Regra> struct Desenho {
        bool (*alcanca)(const Regra& regra, const QString& endereco, int porta) = nullptr;
        std::function<QStringList(const Regra&)> colunas;
        std::function<void(const Regra&, LinhaDaTabela&)> tons;
        QString (*dicaDaAcao)(const QString& acao) = nullptr;
        QString dicaDeAcesso;
        QString textoDeAcesso; // the lock-out warning, %1 for how many rules `alcanca`
        std::function<QList<AcaoDaLinha>(const Regra&, int linha, int total, bool pode)> acoes;
        int ilegiveis = 0; // rules of the list that could not be read, said in the summary
    };
    // Fills the table from a copy of `regras` in one batch (the rows built on
    // a pool thread for a long table; `colunas`, `tons`, `alcanca` and
    // `dicaDaAcao` run there and touch nothing but the rule), and the summary.
    // Each row's actions act on the rule the row showed.
    template <typename Regra> void desenharRegras(const QList<Regra>& regras, const Desenho<Regra>& desenho, bool pode);
    // The rows of `regras` and which of them reach the session.
    template <typename Regra> struct Montagem {
        QList<LinhaDaTabela> linhas;
        QList<bool> marcadas;
    };
    template <typename Regra>
    static Montagem<Regra> montarLinhas(const QList<Regra>& regras, const Desenho<Regra>& desenho,
                                        const QString& endereco, int porta, const MapaDeContadores& contagem);
    template <typename Regra>
    void mostrarLinhas(const QList<Regra>& regras, const Desenho<Regra>& desenho, Montagem<Regra>& montagem, bool pode);

    // The order last sent, while a move is unsettled (tests read it).
public:
    const QList<int>& ordemPendente() const { return ordemEnviada; }
    // Whether the last table request brought a table.
    bool quadroFoiLido() const { return quadroLido; }
    // The refusal of a change that needs the rules read first.
    static inline const QString kRegrasNaoLidas =
        QStringLiteral("As regras ainda não foram lidas do equipamento. Clique em ATUALIZAR e tente de novo.");

protected:
    Rotulo* linhaDeResumo = nullptr;
    Rotulo* linhaDeAcesso = nullptr;
    Rotulo* linhaPendente = nullptr;
    BotaoCyber* contadores = nullptr;
    BotaoCyber* zerar = nullptr;
    BotaoCyber* aplicar = nullptr;
    BotaoCyber* novaRegra = nullptr;
    TabelaCyber* tabelaDeRegras = nullptr;
    MapaDeContadores mapa;
    QString dicaDoZerar; // ZERAR's own tooltip while a read-only session has it say why

private:
    const QObject* contexto() const;
    // False, with the error on the notice line, for a failed reading.
    bool leituraOk(bool ok, const QString& erro);
    // A table request answered without a table: APLICAR waits for a good one.
    void semQuadroLido();
    // "APLICAR" on only while it may act: a session that may change, the table read, no application pending.
    void ajustarAplicar(bool comDica);
    // Whether APLICAR may start now; else the refusal on the notice line.
    bool podeComecarAplicacao();
    void aplicacaoTerminou();
    // Leaving a long table: every copy let go, the table unread (APLICAR
    // waits for the next reading) and a reading still on its way dropped.
    void soltarRegras();

    QStringList nomesDasPlacas;
    QString dicaDoAplicar;    // APLICAR's tooltip while the refusal's text replaces it
    int geracaoDasLinhas = 0; // of the last fill asked: a slower, older build is dropped
    // The rules the rows act on; the list it replaces is let go on a pool
    // thread once the table no longer holds it (freeing 100 000 rules is a
    // stall of its own).
    std::shared_ptr<const void> regrasDasLinhas;
    QList<int> ordemEnviada;
    int movimentosEmVoo = 0;
    int geracaoDoPedido = 0;
    int geracaoQueAssenta = 0;
    int geracaoMostrada = 0;
    // What the summary counts: the rules of the rows shown.
    int regrasMostradas = 0;
    int ligadasMostradas = 0;
    int ilegiveisMostradas = 0;
    bool quadroLido = false;
    bool regrasForamSoltas = false;
    bool aplicacaoEmCurso = false;
};

template <typename Q>
void AbaDeRegras::pedirQuadroCom(void (*pedir)(const QObject*, dominio::AoLer<Q>),
                                 std::function<void(const Q&)> aplicarQuadro, std::function<void()> semQuadro)
{
    const int geracao = proximaGeracao();
    QPointer<AbaDeRegras> aba(this);
    pedir(contexto(),
          leituraDaTabela::dizerFalha(
              tabelaDeRegras, [this, aba, geracao, aplicarQuadro, semQuadro](bool ok, const Q& q, const QString& erro) {
                  if (!aba)
                      return;
                  // Tables are read off the GUI thread: an older one can come after a newer one.
                  const bool antigo = geracao < geracaoMostrada;
                  if (antigo || !leituraOk(ok, erro)) {
                      if (semQuadro)
                          semQuadro();
                      return;
                  }
                  geracaoMostrada = geracao;
                  quadroLido = true;
                  quadroChegou(geracao);
                  aplicarQuadro(q);
              }));
}

template <typename Q>
void AbaDeRegras::lerEAplicar(void (*pedir)(const QObject*, dominio::AoLer<Q>),
                              std::function<void(const Q&)> aplicarQuadro, std::function<void()> confirmar)
{
    if (recusarSeSomenteLeitura() || !podeComecarAplicacao())
        return;
    // One order from the click on: a second click while the table is read or
    // the question is open sends nothing.
    if (!comecarOrdem(ordem(QStringLiteral("aplicar")), aplicar))
        return;
    aplicacaoEmCurso = true;
    ajustarAplicar(false);
    pedirQuadroCom<Q>(
        pedir,
        [this, aplicarQuadro, confirmar](const Q& q) {
            aplicarQuadro(q);
            confirmar();
        },
        [this] { aplicacaoTerminou(); });
}

template <typename Regra> QList<int> AbaDeRegras::idsDe(const QList<Regra>& regras)
{
    QList<int> ids;
    ids.reserve(regras.size());
    for (const Regra& r : regras)
        ids.append(r.id);
    return ids;
}

template <typename Regra>
int AbaDeRegras::contarNaSessao(const QList<Regra>& regras, bool (*alcanca)(const Regra&, const QString&, int))
{
    const QString endereco = enderecoDaSessao();
    const int porta = portaDaSessao();
    int n = 0;
    for (const Regra& r : regras)
        if (alcanca(r, endereco, porta))
            ++n;
    return n;
}

template <typename Regra>
AbaDeRegras::Montagem<Regra> AbaDeRegras::montarLinhas(const QList<Regra>& regras, const Desenho<Regra>& desenho,
                                                       const QString& endereco, int porta,
                                                       const MapaDeContadores& contagem)
{
    Montagem<Regra> m;
    m.linhas.reserve(regras.size());
    m.marcadas.reserve(regras.size());
    for (const Regra& r : regras) {
        m.marcadas.append(desenho.alcanca(r, endereco, porta));
        int segundo = 0;
        if constexpr (requires { r.rule_id_fim; })
            segundo = r.rule_id_fim;
        LinhaDaTabela l;
        // The "!" of a rule not in force yet is the kit's mark (marcar below).
        l.textos = QStringList{formatarPosicao(r.order, r.rule_id, false, segundo), r.name} + desenho.colunas(r)
            + QStringList{formatarTrafego(contagem, r.id), QString()};
        l.dicas.resize(NumColunas);
        l.dicas[ColNome] = r.name; // the name cell has the badge: a cut name is whole here
        l.dicas[ColAcao] = desenho.dicaDaAcao(r.action);
        l.dicas[ColTrafego] = descreverTrafego(contagem, r.id);
        if (r.no_kernel && r.rule_id > 0)
            l.marcar(ColPosicao,
                     marcaForaDeVigor(QStringLiteral("esta regra"),
                                      QStringLiteral("O equipamento a informa fora do kernel; a marca sai quando ele a "
                                                     "puser no kernel.")));
        if (desenho.tons)
            desenho.tons(r, l);
        if (!r.enabled)
            for (int c = ColPosicao; c < ColAcoes; ++c)
                l.definirTom(c, Rotulo::Fraco);
        l.dado = r.id;
        m.linhas.append(std::move(l));
    }
    return m;
}

template <typename Regra>
void AbaDeRegras::mostrarLinhas(const QList<Regra>& regras, const Desenho<Regra>& desenho, Montagem<Regra>& montagem,
                                bool pode)
{
    TabelaCyber* t = tabelaDeRegras;
    t->definirIdDaLinha([regras](int linha) { return QString::number(regras.value(linha).id); });
    const QList<bool> marcadas = montagem.marcadas;
    QList<bool> desligadas;
    desligadas.reserve(regras.size());
    for (const Regra& r : regras)
        desligadas.append(!r.enabled);
    const QString dicaDeAcesso = desenho.dicaDeAcesso;
    // A rule that is off says so in its row, in words as well as muted.
    t->definirSelos(ColNome, [marcadas, desligadas, dicaDeAcesso](int linha) -> QList<SeloDaCelula> {
        QList<SeloDaCelula> selos;
        if (marcadas.value(linha))
            selos.append(SeloDaCelula{QStringLiteral("ACESSO"), Selo::Atencao, dicaDeAcesso});
        if (desligadas.value(linha))
            selos.append(SeloDaCelula{QStringLiteral("DESLIGADA"), Selo::Fraco,
                                      QStringLiteral("Regra desligada: está gravada, mas não age.")});
        return selos;
    });
    t->definirAcoes(
        ColAcoes,
        [aba = QPointer<AbaDeRegras>(this), regras, acoes = desenho.acoes, pode](int linha) -> QList<AcaoDaLinha> {
            if (!aba || linha < 0 || linha >= regras.size())
                return {};
            return acoes(regras.at(linha), linha, int(regras.size()), pode);
        });
    std::shared_ptr<const void> velhas = std::exchange(regrasDasLinhas, std::make_shared<const QList<Regra>>(regras));
    regrasMostradas = int(regras.size());
    ligadasMostradas = dominio::regras::contarLigadas(regras);
    ilegiveisMostradas = desenho.ilegiveis;
    t->preencherEmLote(std::move(montagem.linhas));
    ajustarAvisoDeAcesso(int(montagem.marcadas.count(true)), desenho.textoDeAcesso);
    tabelaEmLote::soltarEmSegundoPlano(std::move(velhas));
}

template <typename Regra>
void AbaDeRegras::desenharRegras(const QList<Regra>& regras, const Desenho<Regra>& desenho, bool pode)
{
    regrasForamSoltas = false;
    const int geracao = ++geracaoDasLinhas;
    const QString endereco = enderecoDaSessao();
    const int porta = portaDaSessao();
    // What the pool thread reads is its own copy; the tab's rows are swapped
    // in one step when it is done (unless a newer fill was asked meanwhile).
    tabelaEmLote::montarLinhas<Montagem<Regra>>(
        this, regras.size(),
        [regras, desenho, endereco, porta, contagem = mapa] {
            return montarLinhas(regras, desenho, endereco, porta, contagem);
        },
        [this, regras, desenho, geracao, pode](Montagem<Regra>& montagem) {
            if (geracao == geracaoDasLinhas)
                mostrarLinhas(regras, desenho, montagem, pode);
        });
}

} // namespace zuna
