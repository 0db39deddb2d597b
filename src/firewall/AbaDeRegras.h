#pragma once

#include "core/Pedidos.h"
#include "firewall/AbaDoFirewall.h"
#include "firewall/CelulasDoFirewall.h"
#include "firewall/ProtocoloDeRegras.h"
#include "shell/Rotulo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/TextoSeguro.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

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

    // Rows of the table at most; the rest is counted in the summary.
    static constexpr int kLimiteDeLinhas = 2000;
    // The widest a column of the rule table grows to its contents (the name
    // takes what is left; a cut cell ends in "…" and has its tooltip).
    static constexpr int kLarguraMaximaDaColuna = 140;

    // The appliance's card names, handed by the screen, for the rule
    // editors' interface choices.
    void definirPlacas(const QStringList& nomes) { nomesDasPlacas = nomes; }
    const QStringList& placas() const { return nomesDasPlacas; }

    TabelaDeWidgets* tabela() const { return tabelaDeRegras; }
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

    // Shows ColTrafego when the map has entries; `colunas` become interactive
    // at `largura` while it is shown and size to their contents otherwise.
    void ajustarColunaDeTrafego(const QList<int>& colunas, int largura);
    // "NOVA REGRA" and "APLICAR" for the session's level; `comDica` adds the read-only tooltip.
    void ajustarBotoesDeAlteracao(bool comDica);
    // Not-applied banner for config_aplicada 0.
    void ajustarBanner(int configAplicada);
    // The lockout warning for `n` rules (`texto` with %1), hidden for 0.
    void ajustarAvisoDeAcesso(int n, const QString& texto);

    // Row widgets (badges, action buttons) are built only for the rows in
    // view and a margin around them, and for the others as the table scrolls
    // into them: a few thousand cell widgets would stall the GUI for a second.
    // `montar(linha)` builds the widgets of one row; call after every fill.
    // Runs `encher` (the batch fill and the items' tooltips) with the header's
    // automatic sizing off, then puts it back: each item change would
    // otherwise re-measure whole columns.
    void encherSemMedir(const std::function<void()>& encher);
    void montarWidgetsSobDemanda(std::function<void(int linha)> montar);

    // The content columns (where, action, from, to, detail) at their contents' width, up to
    // kLarguraMaximaDaColuna; the ones the traffic column narrows keep that width.
    void medirColunas();

    void guardarMapa(const QList<std::pair<int, Trafego>>& contadores);
    void descartarMapa() { mapa.reset(); }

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
    // "CONTADORES": the reading through `pedir`, then `guardar`.
    void lerContadoresCom(PedirContadores pedir, std::function<void(const QList<dominio::regras::Contador>&)> guardar);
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
    // Runs a rule editor (`executar`: true when it sent the rule, with the
    // callback it is given): a new rule is one order in flight on NOVA REGRA;
    // an edit is sent as it is.
    void salvarPeloEditor(bool novo, const std::function<bool(dominio::AoAlterar)>& executar);

    // A row's action buttons after `antes`: "subir", "descer", "parar"/"ligar", "editar", "remover".
    struct AcoesDaLinha {
        std::function<void(int passo)> mover;
        std::function<void()> alternar;
        std::function<void()> editar;
        std::function<void()> remover;
    };
    QWidget* montarAcoesDaLinha(QList<QWidget*> antes, int linha, int total, bool pode, bool ligada,
                                const AcoesDaLinha& acoes, const QString& nomeDaRegra = QString());
    // The name cell of a rule that reaches the session: the name and the "ACESSO" badge with `dica`.
    void marcarAcesso(int linha, const QString& nome, const QString& dica);
    // The summary, with the rows the table left out.
    void mostrarResumo(QString resumo, int deixadas);

    // How a tab draws its rules: ColOnde to ColDetalhe come from `colunas`;
    // "#", the name, the traffic and the actions are the same in every tab. A rule that
    // `alcanca` the administrator's connection shows its name with the "ACESSO"
    // badge (tooltip `dicaDeAcesso`); a rule that is off is muted; `tons` adds a
    // tab's own tones first; the action column's tooltip is `dicaDaAcao`.
    template <typename Regra> struct Desenho {
        bool (*alcanca)(const Regra& regra, const QString& endereco, int porta) = nullptr;
        std::function<QStringList(const Regra&)> colunas;
        std::function<void(const Regra&, LinhaDaTabelaDeWidgets&)> tons;
        QString (*dicaDaAcao)(const QString& acao) = nullptr;
        QString dicaDeAcesso;
        std::function<QWidget*(const Regra&, int linha, int total, bool pode)> acoes;
    };
    // Fills the table from `regras` (the tab's own list, which outlives the
    // table's rows) in one batch, and the summary.
    template <typename Regra> void desenharRegras(const QList<Regra>& regras, const Desenho<Regra>& desenho, bool pode);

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
    TabelaDeWidgets* tabelaDeRegras = nullptr;
    MapaDeContadores mapa;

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

    QStringList nomesDasPlacas;
    QList<int> colunasEstreitadas; // by the traffic column, while it is shown
    QString dicaDoAplicar;         // APLICAR's tooltip while the refusal's text replaces it
    WidgetsEmVista* widgetsEmVista = nullptr;
    QList<int> ordemEnviada;
    int movimentosEmVoo = 0;
    int geracaoDoPedido = 0;
    int geracaoQueAssenta = 0;
    int geracaoMostrada = 0;
    bool quadroLido = false;
    bool aplicacaoEmCurso = false;
};

template <typename Q>
void AbaDeRegras::pedirQuadroCom(void (*pedir)(const QObject*, dominio::AoLer<Q>),
                                 std::function<void(const Q&)> aplicarQuadro, std::function<void()> semQuadro)
{
    const int geracao = proximaGeracao();
    QPointer<AbaDeRegras> aba(this);
    pedir(contexto(), [this, aba, geracao, aplicarQuadro, semQuadro](bool ok, const Q& q, const QString& erro) {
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
    });
}

template <typename Q>
void AbaDeRegras::lerEAplicar(void (*pedir)(const QObject*, dominio::AoLer<Q>),
                              std::function<void(const Q&)> aplicarQuadro, std::function<void()> confirmar)
{
    if (recusarSeSomenteLeitura() || !podeComecarAplicacao())
        return;
    aplicacaoEmCurso = true; // the button stays off while the table is read and the question is open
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
void AbaDeRegras::desenharRegras(const QList<Regra>& regras, const Desenho<Regra>& desenho, bool pode)
{
    const QString endereco = enderecoDaSessao();
    const int porta = portaDaSessao();
    // Rows past the cap are only counted: building them would cost as much as the ones shown.
    const qsizetype mostradas = std::min<qsizetype>(regras.size(), kLimiteDeLinhas);
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(mostradas);
    QList<bool> marcadas;
    marcadas.reserve(mostradas);
    for (qsizetype i = 0; i < mostradas; ++i) {
        const Regra& r = regras.at(i);
        const bool marca = desenho.alcanca(r, endereco, porta);
        marcadas.append(marca);
        int segundo = 0;
        if constexpr (requires { r.rule_id_fim; })
            segundo = r.rule_id_fim;
        LinhaDaTabelaDeWidgets l;
        l.textos = QStringList{formatarPosicao(r.order, r.rule_id, r.no_kernel, segundo), marca ? QString() : r.name}
            + desenho.colunas(r) + QStringList{formatarTrafego(mapa, r.id), QString()};
        if (desenho.tons)
            desenho.tons(r, l);
        if (!r.enabled)
            for (int c = ColPosicao; c < ColAcoes; ++c)
                l.definirTom(c, Rotulo::Fraco);
        l.dado = r.id;
        linhas.append(std::move(l));
    }
    TabelaDeWidgets* t = tabelaDeRegras;
    int deixadas = 0;
    encherSemMedir([&] {
        deixadas = t->preencherEmLote(linhas, kLimiteDeLinhas) + int(regras.size() - mostradas);
        for (int i = 0; i < t->rowCount(); ++i) {
            const Regra& r = regras.at(i);
            const QString dica = desenho.dicaDaAcao(r.action);
            if (!dica.isEmpty())
                t->item(i, ColAcao)->setToolTip(dica);
            // Texts a narrow column may cut carry their whole text.
            for (int c : {int(ColNome), int(ColDe), int(ColPara), int(ColDetalhe)})
                if (QTableWidgetItem* item = t->item(i, c); item && !item->text().isEmpty())
                    item->setToolTip(dicaEmTextoSimples(item->text()));
            t->item(i, ColTrafego)->setToolTip(descreverTrafego(mapa, r.id));
        }
    });
    medirColunas();
    const int total = int(regras.size());
    const QList<Regra>* lista = &regras;
    montarWidgetsSobDemanda([this, lista, marcadas, pode, total, desenho](int i) {
        const Regra& r = lista->at(i);
        if (marcadas.at(i))
            marcarAcesso(i, r.name, desenho.dicaDeAcesso);
        tabelaDeRegras->setCellWidget(i, ColAcoes, desenho.acoes(r, i, total, pode));
    });
    const int ligadas = dominio::regras::contarLigadas(regras);
    mostrarResumo(QStringLiteral("%1 regra(s), %2 ligada(s).").arg(regras.size()).arg(ligadas), deixadas);
}

} // namespace zuna
