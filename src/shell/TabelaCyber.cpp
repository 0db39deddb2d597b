#include "shell/TabelaCyber.h"

#include "shell/CabecalhoDaTabela.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "core/TransporteSsh.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CabecalhoDaTabela.h"
#include "shell/DelegadoDaTabela.h"
#include "shell/FilaDePassos.h"
#include "shell/ModeloDaTabela.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QThreadPool>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <limits>
#include <utility>

namespace zuna {

namespace {

constexpr int kAlturaDaLinha = DelegadoDaTabela::kAlturaDaLinha;
constexpr int kRecuoDaNotaX = DelegadoDaTabela::kRecuoDaNotaX;
constexpr int kRecuoDaNotaY = DelegadoDaTabela::kRecuoDaNotaY;
// Previous rows beyond this many are freed off the GUI thread.
constexpr qsizetype kLinhasParaSoltarAParte = 2000;
// A fill of up to this many rows is measured at once; a longer one in steps.
constexpr qsizetype kLinhasMedidasNaHora = 500;

QString lendoTexto()
{
    return QStringLiteral("Lendo…");
}

QString falhaPadrao()
{
    return QStringLiteral("Não foi possível ler esta lista.");
}

// "Remover: sua sessão é somente leitura."
QString motivoSomenteLeitura(const QString& acao)
{
    QString motivo = dominio::kSomenteLeitura;
    if (!motivo.isEmpty())
        motivo[0] = motivo.at(0).toLower();
    return acao.isEmpty() ? dominio::kSomenteLeitura : QStringLiteral("%1: %2").arg(acao, motivo);
}

// What a row action does, in its own words (AcaoDaLinha::oQueFaz). A hint
// that goes on to say when to use it ("… — use quando …") gives its first
// clause; the tooltip keeps the rest. Asked at every paint of the row (its
// accessible name): a hint that quotes a long appliance text is read only
// as far as a tooltip shows.
QString palavrasProprias(const AcaoDaLinha& a)
{
    // A switch named apart from its hint is said by what it switches ("Placa
    // ligada"), its state by its tick: the hint says what a click does.
    if (a.forma == AcaoDaLinha::Forma::Caixa && !a.texto.isEmpty() && a.texto != a.oQueFaz)
        return a.texto;
    if (a.habilitada && !a.dica.isEmpty()) {
        const QStringView dica = QStringView(a.dica).left(kLetrasNaDica);
        const qsizetype fim = dica.indexOf(u" — ");
        return (fim < 0 ? dica : dica.left(fim)).toString();
    }
    if (!a.oQueFaz.isEmpty())
        return a.oQueFaz;
    return a.texto.isEmpty() ? a.dica : a.texto;
}

// A text button is said and listed by the word it shows, so that whoever
// says that word finds it: words that do not start with it ("Compressão, cota
// e …" for "Ajustar") give way to the word itself, and the hint stays its
// description.
QString palavrasDaAcao(const AcaoDaLinha& a)
{
    QString palavras = palavrasProprias(a);
    if (a.forma != AcaoDaLinha::Forma::Texto)
        return palavras;
    const QString mostrada = a.texto.simplified();
    if (!mostrada.isEmpty() && !palavras.simplified().startsWith(mostrada, Qt::CaseInsensitive))
        palavras = mostrada;
    return palavras;
}

// A row menu's entry is one line of at most this many characters: a name
// the appliance sent (any length, any character) never makes the menu wider
// than the window nor splits an entry; the entry's tooltip has it whole.
constexpr int kLetrasDaEntrada = 96;

QString entradaDeUmaLinha(const QString& texto)
{
    // A tab would start the entry's shortcut column, a line feed a second
    // line; a direction override or embedding in a name would turn the rest
    // of the entry around ("Alterar onde artne nimda"). The end stays: it
    // names the row.
    return textoComPontas(textoLimpo(texto), kLetrasDaEntrada);
}

} // namespace

// ---------------------------------------------------------------------------
// Marks

QString MarcaDaCelula::naAjuda() const
{
    return QStringLiteral("\u201c%1\u201d").arg(sinal.trimmed());
}

MarcaDaCelula marcaForaDeVigor(const QString& oQue, const QString& comoValer)
{
    return {QStringLiteral("!"), QStringLiteral("ainda não está valendo"),
            QStringLiteral("\u201c!\u201d depois do número: %1 ainda não está valendo no equipamento. %2")
                .arg(oQue, comoValer)};
}

MarcaDaCelula marcaGuardadaSemEfeito(const QString& quais, const QString& explicacao)
{
    return {QStringLiteral("  *"), QStringLiteral("com %1 gravadas sem efeito").arg(quais),
            QStringLiteral("\u201c*\u201d depois do nome: %1").arg(explicacao)};
}

QString sufixoDeMais(qsizetype quantos)
{
    return QStringLiteral(" (+%1)").arg(quantos);
}

void LinhaDaTabela::acrescentarSufixo(int coluna, const QString& sufixo)
{
    if (coluna < 0 || sufixo.isEmpty())
        return;
    while (textos.size() <= coluna)
        textos.append(QString());
    while (sufixos.size() <= coluna)
        sufixos.append(QString());
    textos[coluna] += sufixo;
    sufixos[coluna] = sufixo;
}

void LinhaDaTabela::marcar(int coluna, const MarcaDaCelula& marca)
{
    if (coluna < 0 || marca.vazia())
        return;
    while (textos.size() <= coluna)
        textos.append(QString());
    while (dicas.size() <= coluna)
        dicas.append(QString());
    while (marcas.size() <= coluna)
        marcas.append(MarcaDaCelula());
    // The cell's own tooltip (else its text), then what the sign means.
    const QString propria = dicas.at(coluna).isEmpty() ? textos.at(coluna) : dicas.at(coluna);
    dicas[coluna] = propria.isEmpty() ? marca.dica : QStringLiteral("%1\n%2").arg(propria, marca.dica);
    textos[coluna] += marca.sinal;
    marcas[coluna] = marca;
}

// ---------------------------------------------------------------------------
// Row actions

QString AcaoDaLinha::palavrasNaLinha(const QString& nomeDaLinha) const
{
    // Simplified as the row's name is, so words that carry the name (a tab
    // or a line feed in it) are seen to and not named twice.
    return acessibilidade::comLinha(palavrasDaAcao(*this).simplified(), nomeDaLinha);
}

QString AcaoDaLinha::entradaNaLinha(const QString& nomeDaLinha) const
{
    return entradaDeUmaLinha(palavrasNaLinha(nomeDaLinha));
}

AcaoDaLinha AcaoDaLinha::icone(const QString& chave, const QString& alvo, bool podeAlterar,
                               std::function<void()> acionar)
{
    const DescricaoDaAcaoDeLinha descricao = descreverAcaoDeLinha(chave, alvo);
    AcaoDaLinha a;
    a.forma = Forma::Icone;
    a.chave = chave;
    a.texto = descricao.nome;
    a.oQueFaz = descricao.dica;
    a.variante = descricao.variante;
    a.habilitada = podeAlterar;
    a.dica = !podeAlterar && !Tela::podeAlterar() ? motivoSomenteLeitura(a.texto) : descricao.dica;
    a.acionar = [acionar = std::move(acionar)](bool) {
        if (acionar)
            acionar();
    };
    return a;
}

AcaoDaLinha AcaoDaLinha::botao(const QString& texto, int variante, bool podeAlterar, std::function<void()> acionar)
{
    AcaoDaLinha a;
    a.forma = Forma::Texto;
    a.chave = texto;
    a.texto = texto;
    a.variante = variante;
    a.habilitada = podeAlterar;
    if (!podeAlterar && !Tela::podeAlterar())
        a.dica = motivoSomenteLeitura(texto);
    a.acionar = [acionar = std::move(acionar)](bool) {
        if (acionar)
            acionar();
    };
    return a;
}

AcaoDaLinha AcaoDaLinha::caixa(bool marcada, const QString& dica, bool podeAlterar,
                               std::function<void(bool marcada)> acionar)
{
    AcaoDaLinha a;
    a.forma = Forma::Caixa;
    a.chave = QStringLiteral("caixa");
    a.texto = dica;
    a.oQueFaz = dica;
    a.marcada = marcada;
    a.habilitada = podeAlterar;
    a.dica = !podeAlterar && !Tela::podeAlterar() ? motivoSomenteLeitura(dica) : dica;
    a.acionar = std::move(acionar);
    return a;
}

// ---------------------------------------------------------------------------
// The table

TabelaCyber::TabelaCyber(QWidget* pai) : QTableView(pai), modelo(new ModeloDaTabela(this))
{
    // Named by its message to assistive technology (the kit's interface).
    acessibilidade::instalar();
    setModel(modelo);
    modelo->nomeDaLinha = [this](int linha) { return nomeDaLinha(linha); };
    // What tells thousands of rows apart comes in a step: the cells cut
    // again with it.
    modelo->diferencasProntas = [this] { viewport()->update(); };
    setShowGrid(false);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setMouseTracking(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(kAlturaDaLinha);
    // Titles wrap or shorten in a narrow column (the plan gives a column
    // what its cells need), and a check box's column is no wider than it.
    setHorizontalHeader(new CabecalhoDaTabela(this));
    QHeaderView* cabecalho = horizontalHeader();
    cabecalho->setHighlightSections(false);
    // Every column is the table's to size (PlanoDeLarguras), and the user's
    // once dragged.
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setStretchLastSection(false);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Qt's own measure by contents looks at the rows in view only (the
    // table measures its columns itself, over every row, in steps).
    cabecalho->setResizeContentsPrecision(0);
    // A column the user sizes by hand keeps that width from then on.
    connect(cabecalho, &QHeaderView::sectionResized, this, [this](int coluna, int, int) {
        if (!ajustandoLarguras && horizontalHeader()->sectionResizeMode(coluna) == QHeaderView::Interactive)
            aMao.insert(coluna);
    });
    // Rows that come into view before every row was measured are measured
    // at once.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (medirEmVista())
            ajustarLarguras();
    });
    setItemDelegate(new DelegadoDaTabela(this));
    setAccessibleDescription(mensagemMostrada());
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (trocando)
            return;
        const int linha = linhaSelecionada();
        chaveSelecionada = linha >= 0 ? std::optional<QString>(chaveDaLinha(linha)) : std::nullopt;
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
        if (trocando)
            return;
        chaveAtual = atual.isValid() ? std::optional<QString>(chaveDaLinha(atual.row())) : std::nullopt;
    });
    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        aplicarEstilo();
        ajustarNotas();
        medirDeNovo();
        viewport()->update();
    });
}

TabelaCyber::~TabelaCyber() = default;

QString TabelaCyber::folhaDaTabela()
{
    const Tema* t = Tema::instancia();
    const bool claro = t->varianteAtual() == Tema::Claro;
    const QColor alternada = claro ? QColor(245, 247, 250) : t->fundo().lighter(180);
    const QColor cabecalho = claro ? QColor(233, 237, 243) : t->fundo().lighter(260);
    const QColor ciano = t->ciano();
    return QStringLiteral("QTableView { background: transparent; color: %1; border: none;"
                          "             alternate-background-color: %2;"
                          "             gridline-color: transparent; }"
                          "QTableView::item { padding: 4px 6px; border: none; }"
                          "QTableView::item:selected { background: rgba(%3,%4,%5,60); color: %1; }"
                          "QHeaderView { background: transparent; }"
                          "QHeaderView::section { background: %6; color: %7;"
                          "                       border: none; border-bottom: 1px solid %8;"
                          "                       padding: 6px 6px 6px 8px; font-weight: bold;"
                          "                       text-align: left; }")
        .arg(t->texto().name(), alternada.name())
        .arg(ciano.red())
        .arg(ciano.green())
        .arg(ciano.blue())
        .arg(cabecalho.name(), t->texto().name(), ciano.darker(300).name());
}

void TabelaCyber::aplicarEstilo()
{
    const QFont fonte = Tema::instancia()->fonteMono(12, false);
    setFont(fonte);
    horizontalHeader()->setFont(fonte);
    setStyleSheet(folhaDaTabela());
}

void TabelaCyber::definirMensagemVazia(const QString& texto)
{
    mensagem = texto;
    mensagemMudou();
}

void TabelaCyber::mensagemMudou()
{
    if (idsPorContar)
        contarIdsRepetidos();
    // A failed read's message is the appliance's: bounded and cleaned like
    // the notice line above the table, painted and read alike. Repeated ids
    // are said beside the rows too, in the summary line when there is one.
    const QString repetidos = avisoDeIdsRepetidos();
    const bool repetidosNoResumo = !repetidos.isEmpty() && rotuloDoResumo && textoDoResumo;
    const auto juntar = [](const QString& a, const QString& b) {
        return a.isEmpty() ? b : (b.isEmpty() ? a : a + QLatin1Char(' ') + b);
    };
    const QString antiga = juntar(avisoDeLeituraAntiga(), repetidosNoResumo ? QString() : repetidos);
    const QString dito = juntar(avisoDeLeituraAntiga(), repetidos);
    const QString agora = textoLimpo(dito.isEmpty() ? mensagemMostrada() : dito, true);
    if (accessibleDescription() != agora) {
        // Without a name of its own the table is named by its message: rows
        // that come take "Lendo…" or the empty text away from its name too
        // (said first: what follows is heard with the new name).
        acessibilidade::nomeMudou(this);
        setAccessibleDescription(agora);
    }
    viewport()->update();
    if (rotuloDoResumo && textoDoResumo) {
        // Rows shown, or a read that came back empty: the summary speaks of
        // them; otherwise (reading, failed, let go) it says nothing.
        const bool mostra = rowCount() > 0 || estado == Estado::Lida;
        QString resumo = mostra ? textoDoResumo(rowCount()) : QString();
        if (!resumo.isEmpty() && !avisoDeLeituraAntiga().isEmpty())
            resumo += QStringLiteral(" Lista da última leitura: a nova falhou.");
        if (repetidosNoResumo)
            resumo = resumo.isEmpty() ? repetidos : resumo + QStringLiteral("  ⚠ ") + repetidos;
        rotuloDoResumo->definirTexto(resumo);
    }
    // Under the rows, inside the table's frame, while they are an earlier read's.
    if (!antiga.isEmpty() && !faixaDeLeituraAntiga) {
        faixaDeLeituraAntiga = new Rotulo(QString(), 11, Rotulo::Atencao, this);
        faixaDeLeituraAntiga->setObjectName(QStringLiteral("faixaDeLeituraAntiga"));
        faixaDeLeituraAntiga->definirQuebraDeLinha(true);
        faixaDeLeituraAntiga->definirLinhasMaximas(2);
    }
    if (faixaDeLeituraAntiga) {
        faixaDeLeituraAntiga->definirTexto(textoLimpo(antiga, true));
        faixaDeLeituraAntiga->setVisible(!antiga.isEmpty());
        posicionarFaixaDeLeituraAntiga();
    }
}

void TabelaCyber::marcarLeituraAntiga(const QString& erro)
{
    falhaSobreAsLinhas = erro.trimmed().isEmpty() ? falhaPadrao() : erro.trimmed();
    mensagemMudou();
}

QString TabelaCyber::avisoDeLeituraAntiga() const
{
    if (falhaSobreAsLinhas.isEmpty() || rowCount() == 0)
        return {};
    return QStringLiteral("A lista mostra a última leitura: a nova falhou — %1").arg(falhaSobreAsLinhas);
}

void TabelaCyber::updateGeometries()
{
    QTableView::updateGeometries();
    posicionarFaixaDeLeituraAntiga();
}

void TabelaCyber::posicionarFaixaDeLeituraAntiga()
{
    const QMargins margens = viewportMargins();
    const bool mostra = faixaDeLeituraAntiga && !faixaDeLeituraAntiga->isHidden();
    const int largura = qMax(0, viewport()->width() + margens.left() + margens.right());
    const int altura = mostra ? faixaDeLeituraAntiga->heightForWidth(qMax(1, largura - 16)) + 8 : 0;
    // Qt's own layout of the view sets the margins of its headers; the
    // strip takes its height under the rows.
    if (margens.bottom() != altura)
        setViewportMargins(margens.left(), margens.top(), margens.right(), altura);
    if (!mostra)
        return;
    const QRect vista = viewport()->geometry();
    faixaDeLeituraAntiga->setGeometry(vista.left() - margens.left() + 8, vista.bottom() + 1 + 4, largura - 16,
                                      altura - 8);
    faixaDeLeituraAntiga->raise();
}

void TabelaCyber::definirResumo(Rotulo* rotulo, std::function<QString(int linhas)> texto)
{
    rotuloDoResumo = rotulo;
    textoDoResumo = std::move(texto);
    mensagemMudou();
}

QString TabelaCyber::mensagemMostrada() const
{
    if (rowCount() > 0)
        return {};
    switch (estado) {
    case Estado::Lendo: return lendoTexto();
    case Estado::Falhou: return falha;
    case Estado::Lida: break;
    }
    return mensagem;
}

void TabelaCyber::marcarFalhaDeLeitura(const QString& texto)
{
    // Over rows an earlier read filled: they stay, said to be that read's.
    if (rowCount() > 0) {
        marcarLeituraAntiga(texto);
        return;
    }
    falha = texto.isEmpty() ? falhaPadrao() : texto;
    estado = Estado::Falhou;
    mensagemMudou();
}

void TabelaCyber::setColumnCount(int colunas)
{
    colunas = qMax(0, colunas);
    const int antes = modelo->colunas;
    if (colunas == antes)
        return;
    modelo->mudarColunas(colunas);
    largurasDosTitulos.clear();
    medirAoVoltar();
    aMao.clear();
    ajustarNotas();
}

void TabelaCyber::setHorizontalHeaderLabels(const QStringList& titulos)
{
    // A title may come from the appliance (a query's columns): the header
    // lays out and paints it at every repaint, so it is bounded and
    // cleaned like the rest; cut, it is whole in its tooltip.
    QStringList mostrados;
    mostrados.reserve(titulos.size());
    modelo->titulosInteiros.clear();
    for (const QString& t : titulos) {
        mostrados << tituloDeColuna(t);
        if (mostrados.last() != t) {
            modelo->titulosInteiros.resize(titulos.size());
            modelo->titulosInteiros[mostrados.size() - 1] = dicaEmTextoSimples(t);
        }
    }
    modelo->titulos = mostrados;
    modelo->mudouTitulos();
    largurasDosTitulos.clear();
    alargarAteOTitulo();
    ajustarLarguras();
}

int TabelaCyber::columnCount() const
{
    return modelo->colunas;
}

int TabelaCyber::rowCount() const
{
    return int(modelo->linhas.size());
}

// ---------------------------------------------------------------------------
// Fills

int TabelaCyber::preencherEmLote(QList<LinhaDaTabela> linhas, int limite, Manter manter)
{
    const qsizetype total = linhas.size();
    qsizetype deixadas = 0;
    if (limite >= 0 && total > limite) {
        deixadas = total - limite;
        const qsizetype primeira = manter == Manter::Ultimas ? deixadas : 0;
        if (!linhas.isDetached()) // the caller keeps its list: copy only the rows kept
            linhas = linhas.mid(primeira, limite);
        else if (primeira > 0)
            linhas.remove(0, primeira);
        else
            linhas.resize(limite);
    }
    trocarLinhas(std::move(linhas), false);
    return int(deixadas);
}

int TabelaCyber::acrescentarEmLote(QList<LinhaDaTabela> linhas, int limite)
{
    return trocarLinhas(std::move(linhas), true, limite);
}

void TabelaCyber::limparLendo()
{
    trocarLinhas({}, false);
    estado = Estado::Lendo;
    mensagemMudou();
}

void TabelaCyber::soltarAoSair(int linhas, Soltar quando)
{
    soltarAPartirDe = qMax(0, linhas);
    soltarQuando = quando;
}

bool TabelaCyber::telaDeixada(bool aba)
{
    if (soltarAPartirDe <= 0 || (aba && soltarQuando != Soltar::AoDeixarAAba))
        return false;
    deixada = true;
    if (rowCount() < soltarAPartirDe)
        return false;
    soltarLista();
    return true;
}

void TabelaCyber::telaRetomada()
{
    deixada = false;
}

void TabelaCyber::soltarLista()
{
    const std::pair<int, int> rolagem{verticalScrollBar()->value(), horizontalScrollBar()->value()};
    limparLendo();
    // Qt's row header keeps its per-row array at the longest list it held
    // (1 MiB for 100 000 rows), empty table or not: a new one, set up alike,
    // takes its place.
    const QHeaderView* velho = verticalHeader();
    auto* novo = new QHeaderView(Qt::Vertical, this);
    novo->setMinimumSectionSize(velho->minimumSectionSize());
    novo->setDefaultSectionSize(velho->defaultSectionSize());
    novo->setVisible(!velho->isHidden());
    setVerticalHeader(novo);
    rolagemGuardada = rolagem;
    emit listaSolta();
}

void TabelaCyber::soltarFuncoesDasLinhas()
{
    // What they captured can be the last copy of 100 000 records: it is
    // freed on a worker thread, as the rows are.
    struct Funcoes {
        QList<SelosDaLinha> selos;
        QList<AcoesDaLinha> acoes;
        std::function<QString(int)> chave;
        std::function<QString(int)> id;
    } velhas;
    for (auto it = modelo->selos.begin(); it != modelo->selos.end(); ++it)
        velhas.selos.append(std::exchange(*it, {}));
    for (auto it = modelo->acoes.begin(); it != modelo->acoes.end(); ++it)
        velhas.acoes.append(std::exchange(*it, {}));
    velhas.chave = std::exchange(chave, {});
    velhas.id = std::exchange(modelo->idDaLinha, {});
    modelo->idsRepetidos.clear();
    repetidosEmOrdem.clear();
    QThreadPool::globalInstance()->start([velhas = std::move(velhas)]() mutable { velhas = {}; });
    pressionada = {};
    acaoPressionada.reset();
    sobre = {};
    viewport()->update();
}

int TabelaCyber::trocarLinhas(QList<LinhaDaTabela> linhas, bool acrescentando, int limite)
{
    pressionada = {};
    acaoPressionada.reset();
    dentroDaPressionada = false;
    sobre = {};
    estado = Estado::Lida;
    falhaSobreAsLinhas.clear();
    idsPorContar = true;
    const auto rolagem = std::exchange(rolagemGuardada, std::nullopt);
    if (acrescentando) {
        const qsizetype novas = linhas.size();
        const qsizetype teto = limite < 0 ? std::numeric_limits<qsizetype>::max() : qsizetype(limite);
        const qsizetype antigas = modelo->linhas.size();
        const qsizetype novasMantidas = qMin(novas, teto);
        const qsizetype antigasMantidas = qMin(antigas, teto - novasMantidas);
        modelo->tirarDoComeco(int(antigas - antigasMantidas));
        modelo->acrescentar(linhas, novas - novasMantidas);
        medirPasso();
        ajustarNotas();
        mensagemMudou();
        return int((antigas - antigasMantidas) + (novas - novasMantidas));
    }

    const int rolagemVertical = rolagem ? rolagem->first : verticalScrollBar()->value();
    const int rolagemHorizontal = rolagem ? rolagem->second : horizontalScrollBar()->value();
    const int selecionadaAntes = linhaSelecionada();
    const int atualAntes = currentIndex().row();
    const int colunaAntes = std::max(0, currentIndex().column());
    trocando = true;
    modelo->reiniciar(linhas);
    ajustarNotas(rolagemVertical);
    updateGeometries();
    if (chaveSelecionada) {
        const int linha = procurarChave(*chaveSelecionada, selecionadaAntes);
        if (linha >= 0) {
            const QModelIndex indice = modelo->index(linha, 0);
            // Back on the cell it was on: the keys go on from there.
            selectionModel()->setCurrentIndex(modelo->index(linha, std::min(colunaAntes, modelo->columnCount() - 1)),
                                              QItemSelectionModel::NoUpdate);
            selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    const int criada = devolverLinhaAtual(atualAntes, colunaAntes);
    verticalScrollBar()->setValue(rolagemVertical);
    horizontalScrollBar()->setValue(rolagemHorizontal);
    // The record a change created is shown, at the column the user looks at.
    if (criada >= 0)
        scrollTo(modelo->index(criada, std::max(0, columnAt(viewport()->rect().left()))));
    trocando = false;
    // The rows in view first, then every row: a short list at once, a long
    // one in steps once the event loop is back (the fill stays cheap).
    medirEmVista();
    if (modelo->linhas.size() <= kLinhasMedidasNaHora)
        medirPasso();
    else
        medirAoVoltar(false);
    alargarAteOTitulo();
    ajustarLarguras();
    mensagemMudou();
    // `linhas` now holds the previous rows. Freeing 100 000 of them takes
    // longer than the fill itself: they are let go on a worker thread (they
    // are plain values, their texts shared through atomic counts).
    if (linhas.size() > kLinhasParaSoltarAParte)
        QThreadPool::globalInstance()->start([velhas = std::move(linhas)]() mutable { velhas.clear(); });
    // A long list read while its screen was left (the read was on its way)
    // goes too, once the screen that filled it is done with the fill.
    if (deixada) {
        if (isVisible()) {
            deixada = false;
        } else if (rowCount() >= soltarAPartirDe) {
            QTimer::singleShot(0, this, [this] {
                if (deixada && !isVisible() && rowCount() >= soltarAPartirDe) {
                    soltarLista();
                    devolverMemoriaQuandoOcioso();
                }
            });
        }
    }
    return 0;
}

int TabelaCyber::devolverLinhaAtual(int atualAntes, int colunaAntes)
{
    const int n = modelo->rowCount();
    const int coluna = std::min(colunaAntes, std::max(0, modelo->columnCount() - 1));
    // A fill resets the model, and Qt's current cell with it: a row that
    // had the keys without being selected (the focus came back to the
    // table, a click on an action) gets them back, or its place does when
    // its record went. The row menu key and Enter never find no row.
    if (!currentIndex().isValid() && atualAntes >= 0 && n > 0) {
        int linha = chaveAtual ? procurarChave(*chaveAtual, atualAntes) : -1;
        if (linha < 0)
            linha = std::min(atualAntes, n - 1);
        selectionModel()->setCurrentIndex(modelo->index(linha, coluna), QItemSelectionModel::NoUpdate);
    }
    int criada = -1;
    if (const auto antes = std::exchange(chavesAntesDaMudanca, std::nullopt)) {
        for (int l = 0; l < n; ++l) {
            if (antes->contains(chaveDaLinha(l)))
                continue;
            const QModelIndex indice = modelo->index(l, coluna);
            selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
            selectionModel()->select(modelo->index(l, 0),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            chaveSelecionada = chaveDaLinha(l);
            criada = l;
            break;
        }
    }
    const QModelIndex atual = currentIndex();
    chaveAtual = atual.isValid() ? std::optional<QString>(chaveDaLinha(atual.row())) : std::nullopt;
    return criada;
}

void TabelaCyber::lembrarLinhasAntesDaMudanca()
{
    // Rows not read yet tell nothing of what the change made.
    if (estado != Estado::Lida) {
        chavesAntesDaMudanca.reset();
        return;
    }
    QSet<QString> chaves;
    const int n = rowCount();
    chaves.reserve(n);
    for (int l = 0; l < n; ++l)
        chaves.insert(chaveDaLinha(l));
    chavesAntesDaMudanca = std::move(chaves);
}

QString TabelaCyber::chaveDaLinha(int linha) const
{
    if (chave)
        return chave(linha);
    return modelo->texto(linha, 0);
}

int TabelaCyber::procurarChave(const QString& procurada, int provavel) const
{
    const int n = rowCount();
    if (provavel >= 0 && provavel < n && chaveDaLinha(provavel) == procurada)
        return provavel;
    if (!chave) {
        // The default key, the first text, compared in place.
        for (int l = 0; l < n; ++l) {
            const QStringList& textos = modelo->linhas.at(l).textos;
            if (textos.isEmpty() ? procurada.isEmpty() : textos.first() == procurada)
                return l;
        }
        return -1;
    }
    for (int l = 0; l < n; ++l)
        if (chave(l) == procurada)
            return l;
    return -1;
}

bool TabelaCyber::notaNaLinha(int linha) const
{
    return modelo->nota(linha);
}

int TabelaCyber::alturaDaNota(int linha) const
{
    const int largura = qMax(40, larguraDasNotas - 2 * kRecuoDaNotaX);
    const QFontMetrics medida(font());
    const QString texto = textoMostrado(modelo->texto(linha, 0));
    // Most notes are one short line: its advance is far cheaper to take than
    // a wrapped layout.
    if (!texto.contains(QLatin1Char('\n')) && medida.horizontalAdvance(texto) <= largura)
        return qMax(kAlturaDaLinha, medida.height() + 2 * kRecuoDaNotaY);
    const QRect medido = medida.boundingRect(QRect(0, 0, largura, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, texto);
    return qMax(kAlturaDaLinha, medido.height() + 2 * kRecuoDaNotaY);
}

void TabelaCyber::ajustarNotas(int perto)
{
    // Spans are kept for note rows only: any other span would cost every
    // paint and hit test of a long table.
    clearSpans();
    // The width the rows will have once the vertical bar a long list needs
    // shows: the bar showing after the fill changes no note's height.
    larguraDasNotas = larguraParaPlanejar();
    const int colunas = columnCount();
    const int n = rowCount();
    if (perto < 0)
        perto = qMax(0, rowAt(0));
    perto = qBound(0, perto, qMax(0, n - 1));
    // The notes from the first row in view on come first, then those above.
    QList<int> depois;
    QList<int> antes;
    // A refill keeps the rows' heights by place: a row where a note was
    // takes an ordinary row's height back.
    const int padrao = verticalHeader()->defaultSectionSize();
    for (int l = 0; l < n; ++l) {
        if (!modelo->linhas.at(l).nota) {
            if (rowHeight(l) != padrao)
                setRowHeight(l, padrao);
            continue;
        }
        if (colunas > 1)
            setSpan(l, 0, 1, colunas);
        (l < perto ? antes : depois).append(l);
    }
    depois.append(antes);
    notasPorMedir = std::move(depois);
    proximaNota = 0;
    alturasDasNotas.clear();
    // As many rows as the window could show at their least height: every
    // row in view, whatever the table's place in it, and no more.
    const int cabem = window()->height() / qMax(1, qMin(padrao, int(kAlturaDaLinha))) + 1;
    emVista = {perto, perto + qBound(1, cabem, kNotasEmVista)};
    medirNotas();
}

void TabelaCyber::medirNotas(const QDeadlineTimer& prazo)
{
    // Measuring a wrapped note shapes its whole text: thousands of them
    // would hold the event loop for a tenth of a second. The rows in view
    // are measured at once, the rest in short steps; scrolling goes by rows,
    // so a row measured late never moves the rows in view.
    const int n = rowCount();
    while (proximaNota < notasPorMedir.size()) {
        const int l = notasPorMedir.at(proximaNota);
        const bool vista = l >= emVista.first && l < emVista.second;
        if (!vista && prazo.hasExpired())
            break;
        ++proximaNota;
        // A row list changed since comes with its own pass; a row that is
        // no longer a note is left to it.
        if (l >= n || !modelo->linhas.at(l).nota)
            continue;
        // Long lists repeat their notes ("sem acesso", a reason): each text
        // is measured once per pass.
        const QString texto = modelo->texto(l, 0);
        auto altura = alturasDasNotas.constFind(texto);
        if (altura == alturasDasNotas.constEnd())
            altura = alturasDasNotas.insert(texto, alturaDaNota(l));
        if (rowHeight(l) != *altura)
            setRowHeight(l, *altura);
    }
    if (proximaNota < notasPorMedir.size()) {
        filaDePassos::agendar(this, PassoDasNotas, [this](const QDeadlineTimer& prazo) { medirNotas(prazo); });
        return;
    }
    notasPorMedir = {};
    proximaNota = 0;
    alturasDasNotas = {};
}

// ---------------------------------------------------------------------------
// Painted contents

void TabelaCyber::definirSelos(int coluna, SelosDaLinha selos)
{
    modelo->selos.insert(coluna, std::move(selos));
    medirAoVoltar();
    modelo->mudouColuna(coluna);
    viewport()->update();
}

void TabelaCyber::definirAcoes(int coluna, AcoesDaLinha acoes)
{
    modelo->acoes.insert(coluna, std::move(acoes));
    medirAoVoltar();
    if (coluna < columnCount())
        horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
    pressionada = {};
    acaoPressionada.reset();
    sobre = {};
    modelo->mudouColuna(coluna);
    viewport()->update();
}

void TabelaCyber::definirChaveDaLinha(std::function<QString(int)> funcao)
{
    chave = std::move(funcao);
}

void TabelaCyber::definirIdDaLinha(std::function<QString(int)> funcao)
{
    if (!chave)
        chave = funcao;
    modelo->idDaLinha = std::move(funcao);
    idsPorContar = true;
    mensagemMudou();
}

void TabelaCyber::contarIdsRepetidos()
{
    idsPorContar = false;
    repetidosEmOrdem.clear();
    modelo->idsRepetidos.clear();
    if (!modelo->idDaLinha)
        return;
    QHash<QString, int> vezes;
    const int n = rowCount();
    vezes.reserve(n);
    for (int l = 0; l < n; ++l) {
        if (modelo->nota(l))
            continue;
        const QString id = modelo->idDaLinha(l);
        if (!id.isEmpty() && ++vezes[id] == 2) {
            repetidosEmOrdem.append(id);
            modelo->idsRepetidos.insert(id);
        }
    }
}

QString TabelaCyber::avisoDeIdsRepetidos() const
{
    if (repetidosEmOrdem.isEmpty() || rowCount() == 0)
        return {};
    QStringList ids;
    for (const QString& id : repetidosEmOrdem)
        ids.append(textoComPontas(id, 40));
    return QStringLiteral("Mais de uma linha com o mesmo id (%1): as ações dessas linhas estão recusadas, pois "
                          "poderiam cair no outro registro.")
        .arg(dominio::listaLimitada(ids, QStringLiteral(", "), 8));
}

void TabelaCyber::mostrarAoMenos(int linhas)
{
    setMinimumHeight(horizontalHeader()->sizeHint().height() + linhas * verticalHeader()->defaultSectionSize()
                     + 2 * frameWidth());
}

void TabelaCyber::definirColunaDoNome(int coluna)
{
    colunaDoNome = coluna;
    ajustarLarguras();
}

QString TabelaCyber::texto(int linha, int coluna) const
{
    return modelo->texto(linha, coluna);
}

QVariant TabelaCyber::dado(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return {};
    return modelo->linhas.at(linha).dado;
}

QString TabelaCyber::nomeDaLinha(int linha) const
{
    // Cleaned as every name put beside other words; a long one keeps both
    // ends, which tell rows apart.
    const auto limpo = [this, linha](int coluna) {
        return textoLimpo(textoComPontas(modelo->texto(linha, coluna), kLetrasMostradas)).simplified();
    };
    QString nome = limpo(colunaDoNome);
    for (int c = 0; nome.isEmpty() && c < columnCount(); ++c)
        nome = limpo(c);
    return nome;
}

QList<SeloDaCelula> TabelaCyber::selos(int linha, int coluna) const
{
    return modelo->selosDe(linha, coluna);
}

QString TabelaCyber::sufixo(int linha, int coluna) const
{
    return modelo->sufixoDe(linha, coluna);
}

MarcaDaCelula TabelaCyber::marca(int linha, int coluna) const
{
    return modelo->marcaDe(linha, coluna);
}

QList<AcaoDaLinha> TabelaCyber::acoes(int linha) const
{
    QList<AcaoDaLinha> todas;
    for (int c = 0; c < columnCount(); ++c)
        if (modelo->acoes.contains(c))
            todas += modelo->acoesDe(linha, c);
    return todas;
}

QList<AcaoDaLinha> TabelaCyber::acoes(int linha, int coluna) const
{
    return modelo->acoesDe(linha, coluna);
}

std::optional<AcaoDaLinha> TabelaCyber::acao(int linha, const QString& procurada) const
{
    for (const AcaoDaLinha& a : acoes(linha))
        if (a.chave == procurada)
            return a;
    return std::nullopt;
}

QRect TabelaCyber::retanguloDaAcao(int linha, const QString& procurada) const
{
    if (linha < 0 || linha >= rowCount())
        return {};
    const_cast<TabelaCyber*>(this)->executeDelayedItemsLayout();
    for (int c = 0; c < columnCount(); ++c) {
        if (!modelo->acoes.contains(c) || isColumnHidden(c))
            continue;
        const QList<AcaoDaLinha> daCelula = modelo->acoesDe(linha, c);
        const QList<QRect> lugares = DelegadoDaTabela::lugaresDasAcoes(visualRect(modelo->index(linha, c)), daCelula);
        for (int i = 0; i < daCelula.size(); ++i) {
            if (daCelula.at(i).chave != procurada)
                continue;
            const QRect lugar = lugares.at(i);
            return viewport()->rect().contains(lugar.center()) ? lugar : QRect();
        }
    }
    return {};
}


bool TabelaCyber::acionar(int linha, const QString& procurada)
{
    const std::optional<AcaoDaLinha> a = acao(linha, procurada);
    if (!a || !a->habilitada || !a->acionar)
        return false;
    const auto funcao = a->acionar;
    funcao(a->forma == AcaoDaLinha::Forma::Caixa ? !a->marcada : false);
    return true;
}

QMenu* TabelaCyber::menuDaLinha(int linha, QWidget* pai)
{
    auto* menu = new QMenu(pai);
    menu->setToolTipsVisible(true);
    menu->setStyleSheet(Tema::instancia()->folhaDoMenu());
    menu->setAccessibleName(nomeDaLinha(linha));
    const QString nome = nomeDaLinha(linha);
    for (const AcaoDaLinha& a : acoes(linha)) {
        // The entry says what the action does and on what; a disabled one
        // says why in its tooltip.
        const QString palavras = palavrasDaAcao(a);
        const QString inteira = a.palavrasNaLinha(nome);
        QString texto = entradaDeUmaLinha(inteira);
        // Cut short, the tooltip has the entry whole.
        QString dica = texto == inteira ? QString() : inteira;
        if (!a.dica.isEmpty() && a.dica != palavras)
            dica = dica.isEmpty() ? a.dica : dica + QLatin1Char('\n') + a.dica;
        texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entrada = menu->addAction(texto);
        entrada->setEnabled(a.habilitada);
        if (!dica.isEmpty()) {
            entrada->setToolTip(dicaEmTextoSimples(dica));
            entrada->setStatusTip(textoLimpo(dica));
        }
        const bool caixa = a.forma == AcaoDaLinha::Forma::Caixa;
        if (caixa) {
            entrada->setCheckable(true);
            entrada->setChecked(a.marcada);
        }
        connect(entrada, &QAction::triggered, menu, [a, caixa](bool marcada) {
            if (!a.habilitada || !a.acionar)
                return;
            const auto funcao = a.acionar;
            funcao(caixa ? marcada : false);
        });
    }
    return menu;
}

int TabelaCyber::linhaSelecionada() const
{
    const QModelIndexList linhas = selectionModel()->selectedRows();
    return linhas.isEmpty() ? -1 : linhas.constFirst().row();
}

void TabelaCyber::selecionarLinha(int linha)
{
    if (linha < 0 || linha >= rowCount()) {
        clearSelection();
        return;
    }
    const QModelIndex indice = modelo->index(linha, 0);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QColor TabelaCyber::corDaCelula(int linha, int coluna) const
{
    return modelo->cor(linha, coluna);
}

// ---------------------------------------------------------------------------
// Events

void TabelaCyber::paintEvent(QPaintEvent* evento)
{
    QTableView::paintEvent(evento);
    const Tema* t = Tema::instancia();
    QPainter p(viewport());
    if (hasFocus()) {
        // The keyboard is here: a frame round the view and one round the
        // current row.
        const QColor marca = t->ciano();
        p.setPen(QPen(marca, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
        const QModelIndex atual = currentIndex();
        if (atual.isValid()) {
            QRect linha = visualRect(atual);
            linha.setLeft(0);
            linha.setRight(viewport()->width() - 1);
            p.setPen(QPen(marca, 1, Qt::DashLine));
            p.drawRect(linha.adjusted(2, 0, -3, -1));
        }
    }
    const QString texto = mensagemMostrada();
    if (texto.isEmpty())
        return;
    p.setFont(t->fonteMono(12, false));
    p.setPen(t->textoFraco());
    p.drawText(viewport()->rect().adjusted(12, 12, -12, -12), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               textoLimpo(texto, true));
}

void TabelaCyber::focusInEvent(QFocusEvent* evento)
{
    // The focus lands on a cell that says something: a screen reader hears
    // where it is. Coming back (a dialog closed, an order done) or by the
    // keys, a current cell that is empty (a row with no badge) or none at
    // all (the rows were read again) gives way to its row's name; a click
    // puts the current cell where it clicks.
    if (evento->reason() != Qt::MouseFocusReason && modelo->rowCount() > 0) {
        QModelIndex atual = currentIndex();
        if (!atual.isValid())
            atual = moveCursor(MoveNext, Qt::NoModifier);
        if (atual.isValid()) {
            const QModelIndex falado = celulaQueFala(atual.row(), atual.column());
            if (falado.isValid() && falado != currentIndex())
                selectionModel()->setCurrentIndex(falado, QItemSelectionModel::NoUpdate);
        }
    }
    QTableView::focusInEvent(evento);
    viewport()->update();
}

QModelIndex TabelaCyber::celulaQueFala(int linha, int coluna) const
{
    const auto fala = [this, linha](int c) {
        const QModelIndex i = modelo->index(linha, c);
        return i.isValid() && !isColumnHidden(c) && !modelo->data(i, Qt::AccessibleTextRole).toString().isEmpty();
    };
    if (fala(coluna))
        return modelo->index(linha, coluna);
    if (fala(colunaDoNome))
        return modelo->index(linha, colunaDoNome);
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (fala(c))
            return modelo->index(linha, c);
    return modelo->index(linha, coluna);
}

void TabelaCyber::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    viewport()->update();
}

void TabelaCyber::showEvent(QShowEvent* evento)
{
    QTableView::showEvent(evento);
    // Shown (a tab opened): the widths planned for the view's width, now
    // and once its layout is done.
    ajustarLarguras();
    QMetaObject::invokeMethod(this, &TabelaCyber::ajustarLarguras, Qt::QueuedConnection);
}

void TabelaCyber::currentChanged(const QModelIndex& atual, const QModelIndex& anterior)
{
    // Assistive technology hears the focus on a cell only while the table
    // has the keyboard's focus, and not when a refill puts it back on the
    // row it was on (a re-read every few seconds would say it each time).
    if (hasFocus() && !trocando)
        QTableView::currentChanged(atual, anterior);
    else
        QAbstractItemView::currentChanged(atual, anterior);
    // The current row's mark spans the row: repainted whole.
    viewport()->update();
}

TabelaCyber::PosicaoDaAcao TabelaCyber::acaoEm(const QPoint& ponto) const
{
    const QModelIndex indice = indexAt(ponto);
    if (!indice.isValid() || !modelo->acoes.contains(indice.column()))
        return {};
    const QList<AcaoDaLinha> daCelula = modelo->acoesDe(indice.row(), indice.column());
    const QList<QRect> lugares = DelegadoDaTabela::lugaresDasAcoes(visualRect(indice), daCelula);
    for (int i = 0; i < lugares.size(); ++i)
        if (lugares.at(i).contains(ponto))
            return {indice.row(), indice.column(), i};
    return {};
}

std::optional<AcaoDaLinha> TabelaCyber::acaoNa(const PosicaoDaAcao& posicao) const
{
    if (!posicao.valida())
        return std::nullopt;
    const QList<AcaoDaLinha> daCelula = modelo->acoesDe(posicao.linha, posicao.coluna);
    if (posicao.indice < 0 || posicao.indice >= daCelula.size())
        return std::nullopt;
    return daCelula.at(posicao.indice);
}

void TabelaCyber::atualizarCelula(int linha, int coluna)
{
    if (linha >= 0 && linha < rowCount())
        viewport()->update(visualRect(modelo->index(linha, coluna)));
}

void TabelaCyber::mousePressEvent(QMouseEvent* evento)
{
    const PosicaoDaAcao aqui = acaoEm(evento->position().toPoint());
    if (!aqui.valida()) {
        QTableView::mousePressEvent(evento);
        return;
    }
    // A press on a painted action is the action's, not the row's.
    evento->accept();
    if (evento->button() != Qt::LeftButton)
        return;
    const std::optional<AcaoDaLinha> a = acaoNa(aqui);
    if (!a || !a->habilitada)
        return;
    pressionada = aqui;
    acaoPressionada = a;
    dentroDaPressionada = true;
    atualizarCelula(aqui.linha, aqui.coluna);
}

void TabelaCyber::mouseReleaseEvent(QMouseEvent* evento)
{
    if (!pressionada.valida()) {
        QTableView::mouseReleaseEvent(evento);
        return;
    }
    evento->accept();
    if (evento->button() != Qt::LeftButton)
        return;
    const PosicaoDaAcao era = std::exchange(pressionada, PosicaoDaAcao{});
    std::optional<AcaoDaLinha> a = std::exchange(acaoPressionada, std::nullopt);
    dentroDaPressionada = false;
    atualizarCelula(era.linha, era.coluna);
    if (acaoEm(evento->position().toPoint()) != era || !a || !a->habilitada || !a->acionar)
        return;
    // What the press found runs: the row's own record, as it was drawn.
    const auto funcao = a->acionar;
    funcao(a->forma == AcaoDaLinha::Forma::Caixa ? !a->marcada : false);
}

void TabelaCyber::mouseMoveEvent(QMouseEvent* evento)
{
    const PosicaoDaAcao aqui = acaoEm(evento->position().toPoint());
    if (aqui != sobre) {
        const PosicaoDaAcao antes = std::exchange(sobre, aqui);
        atualizarCelula(antes.linha, antes.coluna);
        atualizarCelula(aqui.linha, aqui.coluna);
        const std::optional<AcaoDaLinha> a = acaoNa(aqui);
        if (a && a->habilitada)
            viewport()->setCursor(Qt::PointingHandCursor);
        else
            viewport()->unsetCursor();
    }
    if (pressionada.valida()) {
        const bool dentro = aqui == pressionada;
        if (dentro != dentroDaPressionada) {
            dentroDaPressionada = dentro;
            atualizarCelula(pressionada.linha, pressionada.coluna);
        }
        evento->accept();
        return;
    }
    QTableView::mouseMoveEvent(evento);
}

void TabelaCyber::mouseDoubleClickEvent(QMouseEvent* evento)
{
    if (acaoEm(evento->position().toPoint()).valida()) {
        // A second click on an action is a click again, as on a button.
        mousePressEvent(evento);
        return;
    }
    const QModelIndex indice = indexAt(evento->position().toPoint());
    if (evento->button() == Qt::LeftButton && indice.isValid()) {
        evento->accept();
        ativarLinha(indice.row());
        return;
    }
    QTableView::mouseDoubleClickEvent(evento);
}

void TabelaCyber::leaveEvent(QEvent* evento)
{
    if (sobre.valida()) {
        const PosicaoDaAcao antes = std::exchange(sobre, PosicaoDaAcao{});
        atualizarCelula(antes.linha, antes.coluna);
        viewport()->unsetCursor();
    }
    QTableView::leaveEvent(evento);
}

void TabelaCyber::ativarLinha(int linha)
{
    if (linha < 0 || linha >= rowCount() || modelo->nota(linha))
        return;
    std::optional<AcaoDaLinha> principal;
    for (const AcaoDaLinha& a : acoes(linha))
        if (a.principal) {
            principal = a;
            break;
        }
    if (principal) {
        if (!principal->habilitada) {
            // Nothing else tells a keyboard user why: the reason shows at the row.
            if (!principal->dica.isEmpty()) {
                const QRect lugar = visualRect(modelo->index(linha, 0));
                QToolTip::showText(viewport()->mapToGlobal(lugar.bottomLeft()), dicaEmTextoSimples(principal->dica),
                                   viewport());
            }
            return;
        }
        if (!principal->acionar)
            return;
        const QPointer<TabelaCyber> viva(this);
        const auto funcao = principal->acionar;
        funcao(principal->forma == AcaoDaLinha::Forma::Caixa ? !principal->marcada : false);
        if (!viva) // the action closed the screen
            return;
    }
    emit linhaAtivada(linha);
}

void TabelaCyber::keyPressEvent(QKeyEvent* evento)
{
    // Qt copies what the cell shows (bounded, cleaned): the user copies the
    // value whole, with what the cell does not show written out.
    if (evento == QKeySequence::Copy) {
        evento->accept();
        if (currentIndex().isValid())
            QGuiApplication::clipboard()->setText(
                textoParaCopiar(texto(currentIndex().row(), currentIndex().column())));
        return;
    }
    const int linha = currentIndex().isValid() ? currentIndex().row() : linhaSelecionada();
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (linha >= 0 && evento->modifiers() == Qt::NoModifier) {
            evento->accept();
            ativarLinha(linha);
            return;
        }
        break;
    case Qt::Key_Menu:
        if (linha >= 0) {
            evento->accept();
            abrirMenu(linha, lugarDoMenu(linha));
            return;
        }
        break;
    case Qt::Key_F10:
        if (linha >= 0 && evento->modifiers() == Qt::ShiftModifier) {
            evento->accept();
            abrirMenu(linha, lugarDoMenu(linha));
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(evento);
}

void TabelaCyber::contextMenuEvent(QContextMenuEvent* evento)
{
    int linha = -1;
    if (evento->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex indice = indexAt(evento->pos());
        linha = indice.isValid() ? indice.row() : -1;
        if (linha >= 0)
            selecionarLinha(linha);
    } else {
        linha = currentIndex().isValid() ? currentIndex().row() : linhaSelecionada();
    }
    if (linha < 0) {
        evento->ignore();
        return;
    }
    evento->accept();
    QPoint onde = evento->globalPos();
    if (evento->reason() != QContextMenuEvent::Mouse)
        onde = lugarDoMenu(linha);
    abrirMenu(linha, onde);
}

QPoint TabelaCyber::lugarDoMenu(int linha) const
{
    // Under the row, at its first column in view: column 0 may be scrolled
    // out (its place then lies left of the table, over the sidebar).
    const QRect vista = viewport()->rect();
    const QRect celula = visualRect(modelo->index(linha, qMax(0, columnAt(vista.left()))));
    const QPoint ponto(qBound(vista.left(), celula.left(), vista.right()),
                       qBound(vista.top(), celula.bottom(), vista.bottom()));
    return viewport()->mapToGlobal(ponto);
}

void TabelaCyber::abrirMenu(int linha, const QPoint& global)
{
    QMenu* menu = menuDaLinha(linha, this);
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    // Not exec(): no nested event loop, so a refill or the table's end while
    // the menu is open finds nothing waiting on the stack.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
}

bool TabelaCyber::viewportEvent(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::ToolTip: {
        auto* ajuda = static_cast<QHelpEvent*>(evento);
        const QPoint ponto = ajuda->pos();
        const QModelIndex indice = indexAt(ponto);
        QString dica;
        QRect area;
        if (const PosicaoDaAcao aqui = acaoEm(ponto); aqui.valida()) {
            if (const std::optional<AcaoDaLinha> a = acaoNa(aqui)) {
                const QString propria = a->dica.isEmpty() ? a->texto : a->dica;
                dica = a->habilitada ? acessibilidade::comLinha(propria, nomeDaLinha(aqui.linha)) : propria;
            }
            area = visualRect(indice);
        } else if (indice.isValid() && !modelo->nota(indice.row())) {
            const int linha = indice.row();
            const int coluna = indice.column();
            area = visualRect(indice);
            if (modelo->selos.contains(coluna)) {
                const QList<SeloDaCelula> daCelula = modelo->selosDe(linha, coluna);
                const QList<QRect> lugares = retangulosDosSelos(linha, coluna);
                for (int i = 0; i < daCelula.size() && dica.isEmpty(); ++i)
                    if (lugares.at(i).contains(ponto))
                        dica = daCelula.at(i).dica.isEmpty() ? daCelula.at(i).texto : daCelula.at(i).dica;
            }
            if (dica.isEmpty())
                dica = dicaDoTexto(linha, coluna);
        }
        if (dica.isEmpty()) {
            QToolTip::hideText();
            evento->ignore();
            return true;
        }
        QToolTip::showText(ajuda->globalPos(), dicaEmTextoSimples(dica), viewport(), area);
        return true;
    }
    case QEvent::Leave:
        if (sobre.valida()) {
            const PosicaoDaAcao antes = std::exchange(sobre, PosicaoDaAcao{});
            atualizarCelula(antes.linha, antes.coluna);
            viewport()->unsetCursor();
        }
        break;
    case QEvent::Resize:
        alargarAteOTitulo();
        ajustarLarguras();
        // A note's height follows the width alone: a change of height, or
        // the vertical bar showing, leaves the notes as they are.
        if (larguraParaPlanejar() != larguraDasNotas
            && std::any_of(modelo->linhas.cbegin(), modelo->linhas.cend(), [](const LinhaDaTabela& l) { return l.nota; }))
            QMetaObject::invokeMethod(
                this, [this] { ajustarNotas(); }, Qt::QueuedConnection);
        break;
    default: break;
    }
    return QTableView::viewportEvent(evento);
}

} // namespace zuna
