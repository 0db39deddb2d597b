#pragma once

#include "shell/FilaDePassos.h"
#include "shell/PlanoDeLarguras.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <optional>

class QMenu;

namespace zuna {

class ModeloDaTabela;
struct DisposicaoDaCelula;

// A sign after a cell's text that says something of the row ("20360!": the
// rule is not in force yet). A sign alone says nothing to a newcomer nor to
// a screen reader: the kit puts it after the text (LinhaDaTabela::marcar),
// its words are in the cell's tooltip and are read in its place, and the
// screen's help names it (“!”). The kit's marks: marcaForaDeVigor,
// marcaGuardadaSemEfeito.
struct MarcaDaCelula {
    QString sinal;    // put after the text as is ("!", "  *")
    QString palavras; // what assistive technology reads instead ("ainda não está valendo")
    QString dica;     // the tooltip: what it means and what makes it go
    // The sign as the help names it, between quotes: “!”.
    QString naAjuda() const;
    bool vazia() const { return sinal.isEmpty(); }
};

// "!" after a number: `oQue` ("esta regra") is stored but not in force on
// the appliance yet; `comoValer` says what puts it in force.
MarcaDaCelula marcaForaDeVigor(const QString& oQue, const QString& comoValer);
// "  *" after a name: the row holds values the appliance stores but does
// not apply; `quais` names them ("banda garantida ou rajada").
MarcaDaCelula marcaGuardadaSemEfeito(const QString& quais, const QString& explicacao);
// " (+2)" after the first of several (aliases, addresses): how many more
// the cell does not show (LinhaDaTabela::acrescentarSufixo).
QString sufixoDeMais(qsizetype quantos);

// One row of a fill (TabelaCyber::preencherEmLote/acrescentarEmLote). Rows are
// plain values: build them off the GUI thread for long lists. A refill may
// free the previous rows on a worker thread, so `dado` holds a value (a
// number, a text, a plain struct), never something tied to the GUI thread.
struct LinhaDaTabela {
    QStringList textos;                     // one per column; missing ones stay empty
    QList<QColor> cores;                    // per column, fixed; an invalid colour is the table's own
    QList<std::optional<Rotulo::Cor>> tons; // per column, a kit tone that follows the theme (wins over cores)
    QVariant dado;                          // Qt::UserRole of column 0
    QStringList dicas;                      // per column, a tooltip (plain text); none: the cell's whole text
    // A note row (a reason, a remark under the row above): textos[0] spans
    // every column and wraps inside the table's width.
    bool nota = false;
    QList<MarcaDaCelula> marcas; // per column, through marcar
    QStringList sufixos;         // per column, through acrescentarSufixo

    // Puts the mark after the column's text: its sign shows, its words are
    // the tooltip (after the cell's own) and what is read in its place.
    void marcar(int coluna, const MarcaDaCelula& marca);
    // Puts a marker after the column's text that reads as it is ("(+2)",
    // sufixoDeMais): it is part of the text, but a cut never takes it; it
    // stays whole after the text as badges do. Before marcar, when both.
    void acrescentarSufixo(int coluna, const QString& sufixo);

    void definirTom(int coluna, Rotulo::Cor tom)
    {
        while (tons.size() <= coluna)
            tons.append(std::nullopt);
        tons[coluna] = tom;
    }
};

// What a column's rows need, measured over every row of a fill.
struct MedidaDaColuna {
    int celula = 0; // the widest cell shown whole: its text's first line and its badges, or its actions
    int selos = 0;  // the widest row of badges beside a text, as the room they take from it
    // The narrowest cell that shows every row's badges whole (its text cut
    // away beside them), as the delegate lays them.
    int selosInteiros = 0;
    // A column of a few fixed words (a state, an action: "desligada",
    // "REINICIAR O SERVIÇO") holds them here; one text more, or one that
    // is no such word, makes it free text. A column whose every text is a
    // date with its hour is one of dates.
    QStringList palavras;
    bool textoLivre = false;
    bool algumaData = false;
    bool semData = false;
};

// A badge painted in a cell, in the look of zuna::Selo.
struct SeloDaCelula {
    QString texto;
    Selo::Tom tom = Selo::Ok;
    QString dica; // tooltip; none: the text
    // Half the side padding: for a row of several short words (one per
    // item of a set) that would otherwise crowd the other columns.
    bool compacto = false;
};

// One action of a row, painted in its cell in the look of the kit's widgets
// and offered in the row's context menu with the same name and state.
struct AcaoDaLinha {
    enum class Forma {
        Icone, // a 28 x 28 icon button (the look of BotaoDeAcao); `chave` is the icon key
        Texto, // a compact text button (the look of BotaoCyber); `texto` is its text
        Caixa, // a check box (a switch); `marcada` is its state, the click passes the new state
    };
    Forma forma = Forma::Icone;
    QString chave;    // tests and lookups: the icon key, or the text button's own word
    QString texto;    // what the action is called: the text button's text, the icon's action ("Editar")
    int variante = 0; // BotaoDeAcao::Variante for Icone, BotaoCyber::Variante for Texto
    bool habilitada = true;
    // Tooltip and accessible description. A disabled action says here which
    // action and why ("Remover: sua sessão é somente leitura.").
    QString dica;
    bool marcada = false;   // Caixa
    bool principal = false; // Enter (and a double click) on the row runs it
    // What the action does, in its own words ("Remover esta conta"): its
    // entry in the row's menu, with the row's name. Empty: the hint of an
    // enabled action, else its name. A screen that gives an enabled action a
    // hint of its own and disables it with a reason sets it.
    QString oQueFaz;
    std::function<void(bool marcada)> acionar; // the new state for Caixa; ignored otherwise

    // What the action does in its own words, with the row's name ("Bloquear
    // esta conta (joana)"), never the icon's word: whole, and as one bounded
    // line, which is both its entry in the row's menu and the name assistive
    // technology reads for it where it is painted.
    QString palavrasNaLinha(const QString& nomeDaLinha) const;
    QString entradaNaLinha(const QString& nomeDaLinha) const;

    // A row icon action for `alvo` ("esta regra"): name, hint and colour from
    // the icon key as acaoDeLinha gives them; disabled with the read-only
    // reason when `podeAlterar` is false.
    static AcaoDaLinha icone(const QString& chave, const QString& alvo, bool podeAlterar,
                             std::function<void()> acionar);
    // A row text button ("Senha", "Bloquear").
    static AcaoDaLinha botao(const QString& texto, int variante, bool podeAlterar, std::function<void()> acionar);
    // A row switch; `dica` says what it switches.
    static AcaoDaLinha caixa(bool marcada, const QString& dica, bool podeAlterar,
                             std::function<void(bool marcada)> acionar);
};

// What a row action does, run once the click that asked for it is over (a
// dialog it opens is not opened inside the table's mouse handling), and only
// while `tela` lives.
template <typename T> std::function<void()> depoisDoClique(T* tela, std::function<void(T*)> fazer)
{
    return [tela = QPointer<T>(tela), fazer = std::move(fazer)] {
        QMetaObject::invokeMethod(
            tela.data(),
            [tela, fazer] {
                if (tela)
                    fazer(tela.data());
            },
            Qt::QueuedConnection);
    };
}

// The kit's row table: a view over a model, styled from the theme. Texts,
// tones, tooltips, badges and row actions are painted by its delegate, so a
// fill of 100 000 rows costs one model reset. Every row is reachable; the
// row's actions are also its context menu (right click, the Menu key,
// Shift+F10), Enter runs the row's main action and Tab leaves the table.
// Assistive technology reads every row and cell with its text (badges and
// actions included).
//
// Until its first fill the table says it is reading ("Lendo…"); the empty
// message shows only after a fill with no rows, and a failed read says so
// (marcarFalhaDeLeitura) until the next fill. A failed read over rows already
// shown keeps them and says under them, and in the summary line, that they
// are the last read's (marcarLeituraAntiga). What it
// says is also its accessible description, so a screen reader says it too.
//
// The table shares its view's width out among its columns from what each
// column is (definirTipoDaColuna: a name, an address, a path, a comment, a
// number, badges, actions) and what every row needs (measured at each fill,
// in steps for a long list, and again when the theme changes), never from
// the rows in view alone; the plan itself is PlanoDeLarguras. The widths
// are planned for the view left once the scroll bars show. The action
// columns keep their whole width and every badge is whole; each text column
// gets a readable width (a name a wider one, beside its badges), then the
// texts that tell rows apart (names, addresses, paths) get what they need
// before comments and lists do; what is left goes to one column (the first
// comment). When the readable widths do not fit, comments give way first,
// then the short texts, then the name, addresses and paths last, down to
// their titles. A text cut short is cut where its row differs from the
// others of its column, whatever its kind (corte::cortar), and reads whole in
// its tooltip: the paint, the tooltip and textoNaCelula take one measure. A
// screen never sets a width; a column the user sized by hand keeps its width
// (the view scrolls).
class TabelaCyber : public QTableView {
    Q_OBJECT
public:
    explicit TabelaCyber(QWidget* pai = nullptr);
    ~TabelaCyber() override;

    void aplicarEstilo();
    void definirMensagemVazia(const QString& mensagem);
    QString mensagemVazia() const { return mensagem; }
    // The text painted over the rows now ("Lendo…", the failure, the empty
    // message), or empty when rows show.
    QString mensagemMostrada() const;
    // The read's error, said until the next fill (the kit's own sentence
    // only when the error is empty). Over rows an earlier read filled, the
    // rows stay and are said to be that read's (marcarLeituraAntiga).
    void marcarFalhaDeLeitura(const QString& erro);
    bool lendo() const { return estado == Estado::Lendo; }
    // Whether the table says a failed read (marcarFalhaDeLeitura) in place of rows.
    bool leituraFalhou() const { return estado == Estado::Falhou; }
    // A read failed while the rows of an earlier one show: they stay, and
    // until the next fill the table says under them that they are the last
    // read's ("A lista mostra a última leitura: a nova falhou — <erro>"),
    // its summary line adds so too, and both are read by assistive
    // technology.
    void marcarLeituraAntiga(const QString& erro);
    // What the table says about its rows being an earlier read's (empty:
    // they are the last read's).
    QString avisoDeLeituraAntiga() const;

    // Columns. The same names as QTableWidget's, so screens set them as before.
    void setColumnCount(int colunas);
    void setHorizontalHeaderLabels(const QStringList& titulos);
    int columnCount() const;
    int rowCount() const;
    // A column never grows past its cap because of one long cell (default
    // kLarguraMaximaPadrao, twice that for an address or a path; the action
    // columns are as wide as their actions). The kit's own knobs, like the
    // minimum below: a screen never sets them, it says what the column is.
    static constexpr int kLarguraMaximaPadrao = 360;
    void definirLarguraMaxima(int coluna, int largura);
    int larguraMaxima(int coluna) const;
    // How narrow a text column gets before the others give way (default:
    // kLarguraLegivel, kLarguraLegivelDoNome for the name column plus the
    // room of its badges, or the whole of a shorter text, and never less
    // than its title or its badges). A screen's own minimum never gives way.
    static constexpr int kLarguraLegivel = 90;
    // A title gives way down to its first word, at most this many letters,
    // and "…" ("PROCES…", "LIGA…"): a column wider than its cells only for
    // its title gives that room to a column cut.
    static constexpr int kLetrasDoTituloCurto = 6;
    static QString tituloCurto(const QString& titulo);
    static constexpr int kLarguraLegivelDoNome = 160;
    // When even those do not fit, a text cut keeps this many letters beside
    // its badges.
    static constexpr int kLetrasLegiveis = kLetrasDoPiso;
    // An address or a path reads whole up to this many letters before the
    // short texts and comments are served.
    static constexpr int kLetrasDoEndereco = 24;
    void definirLarguraMinima(int coluna, int largura);
    int larguraMinima(int coluna) const;
    // What a column is: the kit sizes and cuts it from that. Unsaid: the
    // name column is a name, a column of actions is actions, the rest short
    // texts.
    void definirTipoDaColuna(int coluna, TipoDeColuna tipo);
    TipoDeColuna tipoDaColuna(int coluna) const;
    // Whether the column's width is the kit's plan: false for a column
    // sized by hand (or by code outside the kit), one whose resize mode was
    // changed, or one capped by the header.
    bool larguraDoKit(int coluna) const;

    // A line that sums the table's rows up ("10 máquina(s), 3 ligada(s).").
    // The table writes it from `texto` (given the rows shown) after each
    // fill and empties it while no fill's rows show (reading, a failed
    // read, a list let go), so it never speaks of rows the table does not
    // show.
    void definirResumo(Rotulo* rotulo, std::function<QString(int linhas)> texto);
    // The line definirResumo gave (none: nullptr).
    Rotulo* resumo() const { return rotuloDoResumo; }

    // Fills. Both keep the selected row (by its key, see definirChaveDaLinha)
    // and the scroll position across a refill. `limite` < 0 keeps every row;
    // a bounded log or live view passes its bound and gets how many rows
    // were left out.
    enum class Manter { Primeiras, Ultimas };
    int preencherEmLote(QList<LinhaDaTabela> linhas, int limite = -1, Manter manter = Manter::Primeiras);
    // Appends `linhas` and drops the oldest rows beyond `limite` (< 0: none);
    // returns how many rows (old or new) were dropped.
    int acrescentarEmLote(QList<LinhaDaTabela> linhas, int limite = -1);
    // Empties the table and shows it reading again.
    void limparLendo();
    // A table whose list is read again each time its screen is shown can
    // let go of a long list while the screen is left: from `linhas` rows on,
    // leaving empties it, "Lendo…" until the next fill, which comes back to
    // the row selected and the place scrolled to. 0: never (the default; a
    // table whose rows the user made, such as a scan's results, keeps them).
    // A table on a tab page that reads it again each time the page is shown
    // lets go of it on leaving the page too (AoDeixarAAba). The screen keeps
    // the records behind those rows: it lets go of them too when the table
    // says so (listaSolta), so the list is gone whole
    // (tabelaEmLote::soltarAoSair does both).
    static constexpr int kListaLonga = 2000;
    enum class Soltar { AoDeixarATela, AoDeixarAAba };
    void soltarAoSair(int linhas, Soltar quando = Soltar::AoDeixarATela);
    // Its screen (aba false) or its tab page (aba true) was left
    // (Tela::soltarListasDe calls it); true when the table let go of its list.
    // A long fill that comes while it is left and hidden (a read that was on
    // its way) is let go too, once the fill is over.
    bool telaDeixada(bool aba = false);
    // Its screen or tab page is shown again (Tela::retomarListasDe).
    void telaRetomada();
    // The row functions (badges, actions, key) let go of the records they
    // captured. For a screen that sets them again at each fill, when its
    // list is let go: until the next fill the rows have no badges or actions.
    void soltarFuncoesDasLinhas();

    // Painted contents of a column, asked for the rows painted, read or
    // clicked only. Each function must answer from what it captured at the
    // fill (a copy of the records), never from the screen's current state:
    // a row's action acts on the record the row showed.
    using SelosDaLinha = std::function<QList<SeloDaCelula>(int linha)>;
    using AcoesDaLinha = std::function<QList<AcaoDaLinha>(int linha)>;
    void definirSelos(int coluna, SelosDaLinha selos);
    void definirAcoes(int coluna, AcoesDaLinha acoes);
    // Note rows have neither badges nor actions: the functions are not asked
    // for them.
    // The key that identifies a row across refills (default: its first text).
    // Set it before the fill it keys: the fill looks the selected row up by it.
    void definirChaveDaLinha(std::function<QString(int linha)> chave);
    // The id of the record a row's actions act on (what they send). Rows
    // whose ids repeat in one fill have every action refused, with the
    // reason in its hint, and the table says the repeated ids in its
    // summary line (else under its rows) and its accessible description.
    // An empty id is no id. It keys the rows across refills too when no key
    // was set. Answer from what was captured at the fill, as the row
    // functions below do.
    void definirIdDaLinha(std::function<QString(int linha)> id);
    // The ids more than one row holds now, in the order of their first row.
    QStringList idsRepetidos() const { return repetidosEmOrdem; }
    // What the table says of them ("" when none repeat).
    QString avisoDeIdsRepetidos() const;
    // The column whose text names a row in its actions' names and tooltips
    // ("Remover (joana)"); default 0.
    void definirColunaDoNome(int coluna);
    // The table is never laid out shorter than its heading and `linhas` whole
    // rows of its own height (set the rows' height first).
    void mostrarAoMenos(int linhas);

    // What a row holds, for the screen, the menu and tests.
    QString texto(int linha, int coluna) const;
    QVariant dado(int linha) const;
    QString nomeDaLinha(int linha) const;
    QList<SeloDaCelula> selos(int linha, int coluna) const;
    // The marker after the cell's text (LinhaDaTabela::acrescentarSufixo).
    QString sufixo(int linha, int coluna) const;
    // The cell's mark (LinhaDaTabela::marcar); empty when it has none.
    MarcaDaCelula marca(int linha, int coluna) const;
    QList<AcaoDaLinha> acoes(int linha) const; // every column's, in column order
    QList<AcaoDaLinha> acoes(int linha, int coluna) const;
    std::optional<AcaoDaLinha> acao(int linha, const QString& chave) const;
    // Where an action is painted now (viewport coordinates; empty when the
    // row is not in view: scrollTo first).
    QRect retanguloDaAcao(int linha, const QString& chave) const;
    // Where a cell's badges are painted now (viewport coordinates), in order.
    QList<QRect> retangulosDosSelos(int linha, int coluna) const;
    // Whether the cell's text is painted cut short ("…"): its tooltip then
    // holds it whole.
    bool textoCortado(int linha, int coluna) const;
    // The tooltip of the cell's text: its own hint, with the text first when
    // the cell shows it cut.
    QString dicaDoTexto(int linha, int coluna) const;
    // The cell's text as painted now: cut where its column cuts it.
    QString textoNaCelula(int linha, int coluna) const;
    // Runs the action as a click on it would; false when the row has no such
    // action or it is disabled.
    bool acionar(int linha, const QString& chave);
    // The row's context menu (the caller owns it).
    QMenu* menuDaLinha(int linha, QWidget* pai = nullptr);
    int linhaSelecionada() const;
    void selecionarLinha(int linha);
    // A change of the user's was made (leituraDaTabela::marcarMudanca): the
    // next fill's first row whose key these rows lack (the record just
    // created) becomes the current and selected row, scrolled into view, so
    // the keys and the row menu act on it.
    void lembrarLinhasAntesDaMudanca();

    // The colour a cell's text is drawn in now: its kit tone in the current
    // theme, else its fixed colour, else invalid (the table's own).
    QColor corDaCelula(int linha, int coluna) const;

    // The item role that holds a cell's kit tone (a Rotulo::Cor as int).
    static constexpr int kPapelDoTom = Qt::UserRole + 0x100;

    // The style sheet the table applies in the current theme.
    static QString folhaDaTabela();

signals:
    // The row's main action ran (Enter or a double click).
    void linhaAtivada(int linha);
    // The table let go of its rows because its screen was left (soltarAoSair).
    void listaSolta();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    bool viewportEvent(QEvent* evento) override;
    void updateGeometries() override;
    // A column sized to contents: its share of the view.
    int sizeHintForColumn(int coluna) const override;

private:
    friend class DelegadoDaTabela;
    enum class Estado { Lendo, Lida, Falhou };
    // One painted action: its row, column and place in its cell.
    struct PosicaoDaAcao {
        int linha = -1;
        int coluna = -1;
        int indice = -1;
        bool valida() const { return linha >= 0; }
        bool operator==(const PosicaoDaAcao&) const = default;
    };
    int trocarLinhas(QList<LinhaDaTabela> linhas, bool acrescentando, int limite = -1);
    PosicaoDaAcao acaoEm(const QPoint& ponto) const;
    // The painted layout of a cell of text and badges.
    DisposicaoDaCelula textoESelos(int linha, int coluna) const;
    std::optional<AcaoDaLinha> acaoNa(const PosicaoDaAcao& posicao) const;
    void atualizarCelula(int linha, int coluna);
    void ativarLinha(int linha);
    void abrirMenu(int linha, const QPoint& global);
    // Where the keyboard opens the row's menu, in global coordinates.
    QPoint lugarDoMenu(int linha) const;
    // The message changed: painted again and said to assistive technology.
    void mensagemMudou();
    int larguraDoTitulo(int coluna) const;
    // Its title at its narrowest: its words on two lines, or one word
    // shortened (`tituloCurto`); the header shows it so, and its tooltip
    // has it whole.
    int larguraDoTituloCurto(int coluna) const;
    // Measures (kept in the model): rows [primeira, fim) added to the
    // columns' measures, true when one grew; the rows in view; a step of
    // the rows not measured yet (the rest follows from the event loop).
    int margemDoTexto() const;
    bool medirLinhas(qsizetype primeira, qsizetype fim) const;
    bool medirEmVista() const;
    // Steps run from the GUI thread's queue of steps (filaDePassos); called
    // at once, a step takes a slice of its own.
    void medirPasso(const QDeadlineTimer& prazo = QDeadlineTimer(filaDePassos::kFatiaMs));
    // Every row again, now (a change of theme or font) or once the event
    // loop is back (what the columns paint changed); `deNovo` false goes on
    // with the rows not measured yet.
    void medirDeNovo();
    void medirAoVoltar(bool deNovo = true);
    MedidaDaColuna medidaDaColuna(int coluna) const;
    int larguraDeLetras(int letras) const;
    // A column's floor, readable width and need (see the class comment).
    struct LimitesDaColuna {
        int piso = 0;
        int minimo = 0;
        int precisa = 0;
        int titulo = 0; // when even the floors do not fit (0: its floor)
    };
    LimitesDaColuna limitesDaColuna(int coluna) const;
    // Whether the table shares this column's width out.
    bool daTabela(int coluna) const;
    // Each column's share of the view (-1: a width the table keeps as is).
    QList<int> planejarLarguras() const;
    // The view's width the plan shares: what is left once the vertical
    // scroll bar shows, before it shows.
    int larguraParaPlanejar() const;
    void ajustarLarguras();
    // Interactive columns narrower than their title take its width.
    void alargarAteOTitulo();
    // `perto`: the first row in view once the fill is over (-1: as now).
    void ajustarNotas(int perto = -1);
    void medirNotas(const QDeadlineTimer& prazo = QDeadlineTimer(filaDePassos::kFatiaMs));
    int alturaDaNota(int linha) const;
    QString chaveDaLinha(int linha) const;
    int procurarChave(const QString& chave, int provavel) const;
    bool notaNaLinha(int linha) const;

    ModeloDaTabela* modelo = nullptr;
    QString mensagem;
    QString falha;
    Estado estado = Estado::Lendo;
    QString falhaSobreAsLinhas; // the error of a read that failed over an earlier read's rows
    Rotulo* faixaDeLeituraAntiga = nullptr;
    void posicionarFaixaDeLeituraAntiga();
    // The cell of `linha` a screen reader hears something on: (linha, coluna)
    // when it says anything, else the row's name, else its first cell that does.
    QModelIndex celulaQueFala(int linha, int coluna) const;
    std::function<QString(int)> chave;
    bool idsPorContar = false;     // rows or ids changed since the repeated ids were counted
    QStringList repetidosEmOrdem;  // the ids more than one row holds
    void contarIdsRepetidos();
    std::optional<QString> chaveSelecionada; // of the row selected now, taken when it was selected
    std::optional<QString> chaveAtual;       // of the current row (the keys' row), taken when it moved
    std::optional<QSet<QString>> chavesAntesDaMudanca; // lembrarLinhasAntesDaMudanca
    // After a fill, before the scroll goes back: the current row back where
    // the keys were, and the row a change created made current (returned;
    // -1: none).
    int devolverLinhaAtual(int atualAntes, int colunaAntes);
    bool trocando = false;                   // a fill is on: the selection it clears is not the user's
    int colunaDoNome = 0;
    QHash<int, int> largurasMaximas;
    QHash<int, int> largurasMinimas;
    QHash<int, TipoDeColuna> tipos;
    QPointer<Rotulo> rotuloDoResumo;
    std::function<QString(int)> textoDoResumo;
    QSet<int> aMao; // the columns sized by hand
    bool ajustandoLarguras = false;
    mutable QHash<int, int> largurasDosTitulos;
    mutable int margemMedida = -1;
    static constexpr int kLinhasEmVistaMedidas = 100;
    enum PassoAgendado { PassoDasLinhas, PassoDasNotas };
    PosicaoDaAcao sobre;                        // the action under the mouse
    PosicaoDaAcao pressionada;                  // the action pressed and not yet released
    std::optional<AcaoDaLinha> acaoPressionada; // what the press found, run at the release
    bool dentroDaPressionada = false;
    int soltarAPartirDe = 0;
    Soltar soltarQuando = Soltar::AoDeixarATela;
    bool deixada = false; // its screen or tab page was left and not shown since
    void soltarLista();
    std::optional<std::pair<int, int>> rolagemGuardada; // where a list let go while hidden was scrolled
    // Note rows whose height is still to be measured, in order, and the
    // heights measured in this pass by text.
    static constexpr int kNotasEmVista = 100; // from the first row in view, at most: measured at once
    QList<int> notasPorMedir;
    qsizetype proximaNota = 0;
    std::pair<int, int> emVista; // rows [first, second)
    int larguraDasNotas = 0;     // the rows' width the notes were measured for
    QHash<QString, int> alturasDasNotas;
};

} // namespace zuna
