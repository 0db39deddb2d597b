// TabelaCyber's columns: what every row needs, measured in steps; the share
// of the view each column gets from the width plan (PlanoDeLarguras); and a
// cell's text as its column cuts it, for the paint, the tooltip and tests.
#include "shell/TabelaCyber.h"

#include "shell/CabecalhoDaTabela.h"
#include "shell/DelegadoDaTabela.h"
#include "shell/ModeloDaTabela.h"
#include "shell/TextoSeguro.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zuna {

// ---------------------------------------------------------------------------
// Caps and floors

void TabelaCyber::definirLarguraMaxima(int coluna, int largura)
{
    largurasMaximas.insert(coluna, largura);
    ajustarLarguras();
}

int TabelaCyber::larguraMaxima(int coluna) const
{
    // An address or a path has twice the room.
    const TipoDeColuna tipo = tipoDaColuna(coluna);
    const bool identificador = tipo == TipoDeColuna::Endereco || tipo == TipoDeColuna::Caminho;
    return largurasMaximas.value(coluna, identificador ? 2 * kLarguraMaximaPadrao : kLarguraMaximaPadrao);
}

void TabelaCyber::definirLarguraMinima(int coluna, int largura)
{
    largurasMinimas.insert(coluna, largura);
    ajustarLarguras();
}

int TabelaCyber::larguraMinima(int coluna) const
{
    const int titulo = std::max(larguraDoTitulo(coluna), horizontalHeader()->minimumSectionSize());
    if (const auto daTela = largurasMinimas.constFind(coluna); daTela != largurasMinimas.constEnd())
        return std::max(titulo, *daTela);
    return limitesDaColuna(coluna).minimo;
}

int TabelaCyber::larguraDoTitulo(int coluna) const
{
    if (coluna < 0 || coluna >= columnCount()
        || modelo->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty())
        return 0;
    if (const auto medida = largurasDosTitulos.constFind(coluna); medida != largurasDosTitulos.constEnd())
        return *medida;
    const int largura = horizontalHeader()->sectionSizeHint(coluna);
    largurasDosTitulos.insert(coluna, largura);
    return largura;
}

QString TabelaCyber::tituloCurto(const QString& titulo)
{
    QString curto = titulo.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (curto.size() > kLetrasDoTituloCurto + 1)
        curto.truncate(kLetrasDoTituloCurto);
    return curto.size() < titulo.trimmed().size() ? curto + QChar(0x2026) : curto;
}

int TabelaCyber::larguraDoTituloCurto(int coluna) const
{
    const int inteiro = larguraDoTitulo(coluna);
    if (inteiro <= 0)
        return 0;
    const auto* cabecalho = qobject_cast<const CabecalhoDaTabela*>(horizontalHeader());
    if (!cabecalho)
        return inteiro;
    return std::min(inteiro, cabecalho->secaoMaisEstreita(coluna));
}

// ---------------------------------------------------------------------------
// Measures of every row

int TabelaCyber::margemDoTexto() const
{
    if (margemMedida >= 0)
        return margemMedida;
    ensurePolished();
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    opcao.features |= QStyleOptionViewItem::HasDisplay;
    opcao.text = QStringLiteral("M");
    // The style lays out the text's exact advance rounded up.
    const int letra = int(std::ceil(QFontMetricsF(opcao.font).horizontalAdvance(opcao.text)));
    // What the style adds to a text's advance, and what a cell keeps beside
    // the room its text is painted in (the delegate's disporCelula: the
    // style's text area inside its margins): the larger. A column as wide
    // as a text's advance and this shows it whole.
    const int comTexto = style()->sizeFromContents(QStyle::CT_ItemViewItem, &opcao, QSize(), this).width();
    opcao.rect = QRect(0, 0, 500, DelegadoDaTabela::kAlturaDaLinha);
    const int margem = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int area = style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, this).width() - 2 * margem;
    margemMedida = std::max({0, comTexto - letra, opcao.rect.width() - area});
    return margemMedida;
}

namespace {

// A column of more distinct texts than this is free text.
constexpr int kPalavrasFixas = 8;

// A state or an action word ("desligada", "REINICIAR O SERVIÇO"): short, a
// few words, no digits.
bool pareceUmaPalavra(const QString& texto)
{
    if (texto.size() > 24 || texto.count(QLatin1Char(' ')) > 3)
        return false;
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); });
}

// "17/12/2026 10:15:41", "2026-12-17 10:15": a date with its hour.
bool pareceUmaData(const QString& texto)
{
    if (texto.size() < 11 || texto.size() > 40 || !texto.at(0).isDigit() || !texto.at(1).isDigit())
        return false;
    const qsizetype hora = texto.indexOf(QLatin1Char(':'));
    return hora > 8 && (texto.at(2) == QLatin1Char('/') || texto.at(4) == QLatin1Char('-'));
}

} // namespace

bool TabelaCyber::medirLinhas(qsizetype primeira, qsizetype fim) const
{
    const int colunas = columnCount();
    if (modelo->medidas.size() != colunas)
        modelo->medidas.resize(colunas);
    fim = qMin(fim, modelo->linhas.size());
    if (primeira >= fim || colunas == 0)
        return false;
    const QFontMetrics medida(font());
    const int margem = margemDoTexto();
    // A cell is one line: a text of several shows its first, and "…" after
    // it. A long text is measured as the cell shows it, bounded (a name of
    // 10 MB took seconds).
    auto larguraDoTexto = [&medida](const QString& texto) {
        return medida.horizontalAdvance(DelegadoDaTabela::linhaDaCelula(texto));
    };
    bool cresceu = false;
    for (qsizetype l = primeira; l < fim; ++l) {
        const LinhaDaTabela& linha = modelo->linhas.at(l);
        if (linha.nota)
            continue; // a note spans the table and says nothing of a column
        for (int c = 0; c < colunas; ++c) {
            const QString texto = c < linha.textos.size() ? linha.textos.at(c) : QString();
            int celula = 0;
            int selos = 0;
            int selosInteiros = 0;
            if (modelo->acoes.contains(c)) {
                const QList<AcaoDaLinha> acoes = modelo->acoesDe(int(l), c);
                celula = acoes.isEmpty() && !texto.isEmpty() ? larguraDoTexto(texto) + margem
                                                             : DelegadoDaTabela::larguraDasAcoes(acoes);

            } else if (modelo->selos.contains(c)) {
                const QList<SeloDaCelula> daCelula = modelo->selosDe(int(l), c);
                // Badges take room from a text only in a cell that has one:
                // a column whose badges stand alone (a danger badge in place
                // of the action's words) keeps no text's floor beside them.
                selos = texto.isEmpty() ? 0 : DelegadoDaTabela::larguraDosSelos(daCelula);
                selosInteiros = daCelula.isEmpty() ? 0 : DelegadoDaTabela::larguraComSelos(0, daCelula);
                celula = DelegadoDaTabela::larguraComSelos(texto.isEmpty() ? 0 : larguraDoTexto(texto), daCelula);
            } else if (!texto.isEmpty()) {
                celula = larguraDoTexto(texto) + margem;
            }
            MedidaDaColuna& m = modelo->medidas[c];
            if (!texto.isEmpty() && !modelo->acoes.contains(c)) {
                // Fixed words and dates, each shown as its first line.
                const QString mostrado =
                    texto.size() > 40 ? QString() : texto.section(QLatin1Char('\n'), 0, 0).trimmed();
                if (!m.textoLivre && !m.palavras.contains(mostrado)) {
                    if (m.palavras.size() >= kPalavrasFixas || !pareceUmaPalavra(mostrado) || mostrado.isEmpty()) {
                        m.textoLivre = true;
                        m.palavras.clear();
                    } else {
                        m.palavras.append(mostrado);
                    }
                    cresceu = true;
                }
                // A text without digits ("—", "nunca") says no date.
                const bool semDigitos =
                    std::none_of(mostrado.cbegin(), mostrado.cend(), [](QChar ch) { return ch.isDigit(); });
                if (!m.semData && !semDigitos) {
                    const bool data = pareceUmaData(mostrado);
                    m.semData = !data;
                    cresceu = cresceu || m.semData || !m.algumaData;
                    m.algumaData = m.algumaData || data;
                }
            }
            if (celula > m.celula) {
                m.celula = celula;
                cresceu = true;
            }
            if (selos > m.selos) {
                m.selos = selos;
                cresceu = true;
            }
            if (selosInteiros > m.selosInteiros) {
                m.selosInteiros = selosInteiros;
                cresceu = true;
            }
        }
    }
    return cresceu;
}

bool TabelaCyber::medirEmVista() const
{
    if (modelo->medidasAte >= modelo->linhas.size())
        return false;
    const int primeira = qMax(0, verticalHeader()->visualIndexAt(0));
    int ultima = verticalHeader()->visualIndexAt(viewport()->height());
    if (ultima < 0)
        ultima = rowCount() - 1;
    return medirLinhas(primeira, qMin(ultima + 1, primeira + kLinhasEmVistaMedidas));
}

void TabelaCyber::medirPasso(const QDeadlineTimer& prazo)
{
    // Measuring 100 000 rows shapes every text: the rows are measured in
    // short steps, so the event loop is never held long, and the widths
    // follow as the widest rows are found. The deadline is looked at after
    // each row: a row of many columns costs a good part of a millisecond.
    const qsizetype n = modelo->linhas.size();
    bool cresceu = false;
    while (modelo->medidasAte < n) {
        const qsizetype fim = modelo->medidasAte + 1;
        cresceu = medirLinhas(modelo->medidasAte, fim) || cresceu;
        modelo->medidasAte = fim;
        if (prazo.hasExpired())
            break;
    }
    if (modelo->medidasAte < n)
        medirAoVoltar(false);
    if (cresceu)
        ajustarLarguras();
}

void TabelaCyber::medirDeNovo()
{
    // A change of theme or font, or of what the columns paint: every row again.
    modelo->esquecerMedidas();
    margemMedida = -1;
    largurasDosTitulos.clear();
    medirEmVista();
    medirPasso();
    ajustarLarguras();
}

void TabelaCyber::medirAoVoltar(bool deNovo)
{
    // What the columns paint changed: every row is measured again once the
    // event loop is back (a screen sets its badges and actions, then fills).
    if (deNovo)
        modelo->esquecerMedidas();
    filaDePassos::agendar(this, PassoDasLinhas, [this](const QDeadlineTimer& prazo) { medirPasso(prazo); });
}

MedidaDaColuna TabelaCyber::medidaDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < modelo->medidas.size() ? modelo->medidas.at(coluna) : MedidaDaColuna{};
}

int TabelaCyber::larguraDeLetras(int letras) const
{
    return QFontMetrics(font()).horizontalAdvance(QString(letras, QLatin1Char('n'))) + margemDoTexto();
}

// ---------------------------------------------------------------------------
// Sharing the view

void TabelaCyber::definirTipoDaColuna(int coluna, TipoDeColuna tipo)
{
    tipos.insert(coluna, tipo);
    ajustarLarguras();
    viewport()->update();
}

TipoDeColuna TabelaCyber::tipoDaColuna(int coluna) const
{
    if (const auto dito = tipos.constFind(coluna); dito != tipos.constEnd())
        return *dito;
    if (modelo->acoes.contains(coluna))
        return TipoDeColuna::Acoes;
    return coluna == colunaDoNome ? TipoDeColuna::Nome : TipoDeColuna::Texto;
}

TabelaCyber::LimitesDaColuna TabelaCyber::limitesDaColuna(int coluna) const
{
    const MedidaDaColuna m = medidaDaColuna(coluna);
    const int titulo = qMax(larguraDoTitulo(coluna), horizontalHeader()->minimumSectionSize());
    // A floor never holds a whole title: the header wraps or shortens it.
    const int tituloEstreito = qMax(larguraDoTituloCurto(coluna), horizontalHeader()->minimumSectionSize());
    const TipoDeColuna tipo = tipoDaColuna(coluna);
    const bool nome = tipo == TipoDeColuna::Nome;
    const bool identificador = tipo == TipoDeColuna::Endereco || tipo == TipoDeColuna::Caminho;
    // Badges are never cut: the widest row of them, whatever rows show, as
    // the cell lays them when its text gives way.
    const int selos = m.selosInteiros;
    // What its widest cell needs, up to its cap (an address or a path has
    // twice the room): one long text (a hostile name) never claims more.
    const int teto = larguraMaxima(coluna);
    const int precisa = std::max({titulo, selos, qMin(m.celula, teto)});
    LimitesDaColuna limites;
    // A state, an action or a date is read whole or not at all: a column of
    // a few fixed words, or of dates, gets its widest before free text gets
    // more, and never gives way.
    const bool palavrasFixas = !m.textoLivre && !m.palavras.isEmpty();
    const bool datas = m.algumaData && !m.semData;
    // What its cells need whole, its title at its narrowest.
    const int celulas = std::max({tituloEstreito, selos, qMin(m.celula, teto)});
    if (tipo == TipoDeColuna::Texto && (palavrasFixas || datas) && !largurasMinimas.contains(coluna)) {
        limites.minimo = precisa;
        limites.piso = celulas;
        limites.precisa = precisa;
        return limites;
    }
    if (const auto daTela = largurasMinimas.constFind(coluna); daTela != largurasMinimas.constEnd()) {
        // A minimum of its own (or the whole of a shorter text) is kept.
        limites.minimo = std::max({titulo, selos, qMin(precisa, *daTela)});
        limites.piso = limites.minimo;
    } else if (tipo == TipoDeColuna::Numero || tipo == TipoDeColuna::Selos) {
        // A number keeps its unit, badges are whole. A "number" longer than
        // kLetrasLegiveis letters is no number (a hostile text in its
        // place): it gives way with the short texts, down to those letters.
        limites.minimo = precisa;
        limites.piso = tipo == TipoDeColuna::Selos
            ? celulas
            : qMin(celulas, std::max({tituloEstreito, larguraDeLetras(kLetrasLegiveis)}));
    } else {
        // A readable width (a name's wider, beside its badges; an address
        // or a path whole up to kLetrasDoEndereco letters, beside its
        // badges), or the whole of a shorter text; when even those do not
        // fit, down to the floor's letters beside its badges, and only when
        // the floors do not fit either, down to its title.
        const int textoDosSelos = nome || identificador ? m.selos : 0;
        // A short text (a date, a state) reads whole up to kLetrasLegiveis
        // letters; a comment gives way from kLarguraLegivel, or from the
        // floor's letters when they are wider.
        // Cut, every text keeps the floor's letters beside the "…": a part
        // shorter reads as a fragment.
        const int reticencias = QFontMetrics(font()).horizontalAdvance(QChar(0x2026));
        const int letras = m.selos + larguraDeLetras(kLetrasLegiveis) + reticencias;
        const bool curto = tipo == TipoDeColuna::Texto && precisa <= larguraDeLetras(kLetrasLegiveis);
        const int legivel = identificador ? textoDosSelos + larguraDeLetras(kLetrasDoEndereco)
            : nome                        ? textoDosSelos + kLarguraLegivelDoNome
            : curto                       ? std::max(kLarguraLegivel, precisa)
                                          : std::max(kLarguraLegivel, letras);
        limites.minimo = std::max({titulo, selos, qMin(precisa, legivel)});
        limites.piso = qMin(limites.minimo, std::max({tituloEstreito, selos, qMin(precisa, letras)}));
        limites.titulo = std::max(tituloEstreito, selos);
    }
    limites.precisa = qMax(limites.minimo, precisa);
    return limites;
}

bool TabelaCyber::larguraDoKit(int coluna) const
{
    if (coluna < 0 || coluna >= columnCount())
        return false;
    const QHeaderView* cabecalho = horizontalHeader();
    // Qt's own ceiling (a header nobody capped answers it).
    constexpr int kTetoDoQt = 1048575;
    if (cabecalho->maximumSectionSize() < kTetoDoQt)
        return false;
    const QHeaderView::ResizeMode modo = cabecalho->sectionResizeMode(coluna);
    if (modelo->acoes.contains(coluna))
        return modo == QHeaderView::ResizeToContents || (modo == QHeaderView::Interactive && !aMao.contains(coluna));
    return modo == QHeaderView::Interactive && !aMao.contains(coluna);
}

bool TabelaCyber::daTabela(int coluna) const
{
    const QHeaderView::ResizeMode modo = horizontalHeader()->sectionResizeMode(coluna);
    if (modo == QHeaderView::ResizeToContents || modo == QHeaderView::Stretch)
        return true;
    return modo == QHeaderView::Interactive && !aMao.contains(coluna);
}

int TabelaCyber::larguraParaPlanejar() const
{
    int largura = viewport()->width();
    // Rows taller than the view: the vertical bar will show and take its
    // width; planned for the view it leaves, no column lies under it.
    const QScrollBar* barra = verticalScrollBar();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !barra->isVisible()
        && verticalHeader()->length() > viewport()->height())
        largura -= barra->sizeHint().width();
    return qMax(0, largura);
}

QList<int> TabelaCyber::planejarLarguras() const
{
    const int n = columnCount();
    const QHeaderView* cabecalho = horizontalHeader();
    QList<PlanoDeLarguras::Coluna> colunas(n);
    QList<TipoDeColuna> tiposDoPlano(n);
    QList<bool> ocultas(n);
    bool esticaPeloModo = false;
    for (int c = 0; c < n; ++c) {
        PlanoDeLarguras::Coluna& coluna = colunas[c];
        coluna.tipo = tipoDaColuna(c);
        coluna.oculta = isColumnHidden(c);
        tiposDoPlano[c] = coluna.tipo;
        ocultas[c] = coluna.oculta;
        if (coluna.oculta)
            continue;
        if (!daTabela(c)) {
            coluna.fixa = cabecalho->sectionSize(c); // the user's width
            continue;
        }
        const bool esticada = cabecalho->sectionResizeMode(c) == QHeaderView::Stretch;
        if (modelo->acoes.contains(c) && !esticada) {
            // The actions whole, always: the widest row of them.
            coluna.tipo = TipoDeColuna::Acoes;
            coluna.precisa = std::max({medidaDaColuna(c).celula, larguraDoTitulo(c), cabecalho->minimumSectionSize()});
            continue;
        }
        if (coluna.tipo == TipoDeColuna::Acoes)
            coluna.tipo = TipoDeColuna::Texto; // a column of actions with none yet
        const LimitesDaColuna limites = limitesDaColuna(c);
        coluna.piso = limites.piso;
        coluna.titulo = limites.titulo;
        coluna.minimo = limites.minimo;
        coluna.precisa = limites.precisa;
        // Past its cap, up to twice it: one long text never takes the view.
        const MedidaDaColuna m = medidaDaColuna(c);
        coluna.inteira = qMin(m.celula, 2 * larguraMaxima(c));
        // Room past its cells (its title shortened) goes to a column cut;
        // never below the header's least width, which the header keeps.
        if (!largurasMinimas.contains(c))
            coluna.justa =
                std::max({m.celula, m.selosInteiros, larguraDoTituloCurto(c), cabecalho->minimumSectionSize()});
        coluna.estica = esticada;
        esticaPeloModo = esticaPeloModo || esticada;
    }
    if (!esticaPeloModo) {
        const int estica = PlanoDeLarguras::colunaQueEstica(tiposDoPlano, ocultas);
        if (estica >= 0 && colunas.at(estica).fixa < 0)
            colunas[estica].estica = true;
    }
    QList<int> plano = PlanoDeLarguras::planejar(colunas, larguraParaPlanejar());
    for (int c = 0; c < n; ++c)
        if (colunas.at(c).oculta || colunas.at(c).fixa >= 0)
            plano[c] = -1;
    return plano;
}

void TabelaCyber::ajustarLarguras()
{
    if (!isVisible() || viewport()->width() <= 0 || ajustandoLarguras)
        return;
    const QList<int> plano = planejarLarguras();
    QHeaderView* cabecalho = horizontalHeader();
    const QScopedValueRollback ajustando(ajustandoLarguras, true);
    for (int c = 0; c < plano.size(); ++c)
        if (plano.at(c) >= 0 && cabecalho->sectionResizeMode(c) != QHeaderView::Stretch
            && cabecalho->sectionSize(c) != plano.at(c))
            cabecalho->resizeSection(c, plano.at(c));
}

void TabelaCyber::alargarAteOTitulo()
{
    QHeaderView* cabecalho = horizontalHeader();
    const QScopedValueRollback ajustando(ajustandoLarguras, true);
    for (int c = 0; c < columnCount(); ++c) {
        const QHeaderView::ResizeMode modo = cabecalho->sectionResizeMode(c);
        if (modo != QHeaderView::Interactive && modo != QHeaderView::Fixed)
            continue;
        const int titulo = larguraDoTitulo(c);
        if (!isColumnHidden(c) && cabecalho->sectionSize(c) < titulo)
            cabecalho->resizeSection(c, titulo);
    }
}

int TabelaCyber::sizeHintForColumn(int coluna) const
{
    if (coluna < 0 || coluna >= columnCount())
        return -1;
    if (isVisible() && viewport()->width() > 0) {
        const int planejada = planejarLarguras().value(coluna, -1);
        if (planejada >= 0)
            return planejada;
    }
    // Not shown yet: what the column needs whole, up to its cap.
    const MedidaDaColuna m = medidaDaColuna(coluna);
    if (modelo->acoes.contains(coluna))
        return qMax(m.celula, larguraDoTitulo(coluna));
    return limitesDaColuna(coluna).precisa;
}

// ---------------------------------------------------------------------------
// A cell's text as painted

DisposicaoDaCelula TabelaCyber::textoESelos(int linha, int coluna) const
{
    // The cell as the view paints it: the same option, the same measure.
    const QModelIndex indice = modelo->index(linha, coluna);
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    opcao.rect = visualRect(indice);
    const auto* delegado = static_cast<DelegadoDaTabela*>(itemDelegate());
    delegado->initStyleOption(&opcao, indice);
    return delegado->disporCelula(opcao, linha, coluna);
}

QList<QRect> TabelaCyber::retangulosDosSelos(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount() || !modelo->selos.contains(coluna) || modelo->nota(linha))
        return {};
    const_cast<TabelaCyber*>(this)->executeDelayedItemsLayout();
    return textoESelos(linha, coluna).selos;
}

bool TabelaCyber::textoCortado(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount() || coluna < 0 || coluna >= columnCount() || modelo->nota(linha))
        return false;
    if (modelo->texto(linha, coluna).isEmpty())
        return false;
    const_cast<TabelaCyber*>(this)->executeDelayedItemsLayout();
    if (modelo->acoes.contains(coluna) && !modelo->acoesDe(linha, coluna).isEmpty())
        return false; // the actions show, not the text
    return textoESelos(linha, coluna).cortado;
}

QString TabelaCyber::dicaDoTexto(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount() || coluna < 0)
        return {};
    // The cell's own hint; a text cut short is there whole too, whole up to
    // what a tooltip shows (dicaEmTextoSimples).
    const LinhaDaTabela& l = modelo->linhas.at(linha);
    QString dica = coluna < l.dicas.size() ? l.dicas.at(coluna) : QString();
    const QString texto = dominio::textoLimitado(modelo->texto(linha, coluna), kLetrasNaDica);
    if (textoCortado(linha, coluna) && !dica.contains(texto))
        dica = dica.isEmpty() ? texto : texto + QLatin1Char('\n') + dica;
    return dica;
}

QString TabelaCyber::textoNaCelula(int linha, int coluna) const
{
    if (linha < 0 || linha >= rowCount() || coluna < 0 || coluna >= columnCount() || modelo->nota(linha))
        return {};
    const_cast<TabelaCyber*>(this)->executeDelayedItemsLayout();
    return textoESelos(linha, coluna).texto;
}

} // namespace zuna
