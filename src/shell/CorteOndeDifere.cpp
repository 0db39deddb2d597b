#include "shell/CorteOndeDifere.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace zuna::corte {

namespace {

// Texts beside each one, in each order, whose start and end are compared
// with its own: the nearest few tell where it differs most.
constexpr int kVizinhosPorLado = 4;

int comumNoComeco(const QString& x, const QString& y)
{
    qsizetype i = 0;
    const qsizetype n = std::min(x.size(), y.size());
    while (i < n && x.at(i) == y.at(i))
        ++i;
    return int(i);
}

int comumNoFim(const QString& x, const QString& y)
{
    qsizetype i = 0;
    const qsizetype n = std::min(x.size(), y.size());
    while (i < n && x.at(x.size() - 1 - i) == y.at(y.size() - 1 - i))
        ++i;
    return int(i);
}

// Where one part of a value ends and the next starts: a word, an octet, a
// component, a field.
bool separa(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '.':
    case ':':
    case '/':
    case '@':
    case '-':
    case '_':
    case ',':
    case ';':
    case '(':
    case ')':
    case '[':
    case ']':
    case '=': return true;
    default: return false;
    }
}

// The most letters of `lado` (one end of a cut showing `mostradas`) given up
// to fall between parts: a few, and none below kLetrasSemAjuste once it
// shows that many (a column at its floor shows them all).
int maisPerdidas(int lado, int mostradas)
{
    const int poucas = std::max(4, lado / 3);
    return mostradas < kLetrasSemAjuste ? poucas : std::min(poucas, mostradas - kLetrasSemAjuste);
}

// The neighbours that no other betters on both ends.
QList<Vizinho> fronteira(QList<Vizinho> vizinhos)
{
    std::sort(vizinhos.begin(), vizinhos.end(), [](const Vizinho& a, const Vizinho& b) {
        return a.comeco != b.comeco ? a.comeco > b.comeco : a.fim > b.fim;
    });
    QList<Vizinho> saida;
    int maiorFim = -1;
    for (const Vizinho& v : std::as_const(vizinhos))
        if (v.fim > maiorFim) {
            saida.append(v);
            maiorFim = v.fim;
        }
    return saida;
}

// A text cut to its first `a` and its last `b` letters.
class Corte {
public:
    Corte(const QString& texto, int espaco, const Medida& medida) : texto(texto), espaco(espaco), medida(medida) { }

    int tamanho() const { return int(texto.size()); }
    int largura(int a, int b) const { return medida(texto.left(a)) + medida(texto.right(b)); }
    bool cabe(int a, int b) const { return a + b < tamanho() && largura(a, b) <= espaco; }

    // The most letters of its start (end) that fit beside the other end.
    int maiorComeco(int b) const
    {
        int baixo = 0;
        int alto = tamanho() - 1 - b;
        if (alto < 0 || !cabe(0, b))
            return 0;
        while (baixo < alto) {
            const int meio = (baixo + alto + 1) / 2;
            if (cabe(meio, b))
                baixo = meio;
            else
                alto = meio - 1;
        }
        return baixo;
    }
    int maiorFim(int a) const
    {
        int baixo = 0;
        int alto = tamanho() - 1 - a;
        if (alto < 0 || !cabe(a, 0))
            return 0;
        while (baixo < alto) {
            const int meio = (baixo + alto + 1) / 2;
            if (cabe(a, meio))
                baixo = meio;
            else
                alto = meio - 1;
        }
        return baixo;
    }

    // A start of `a` letters carried on to the end of its part, as far as
    // it fits beside the end.
    int comecoAteAParte(int a, int b) const
    {
        if (a <= 0)
            return a;
        int ate = a;
        while (ate < tamanho() - b && !separa(texto.at(ate)))
            ++ate;
        return ate > a && cabe(ate, b) ? ate : a;
    }
    int fimDesdeAParte(int a, int b) const
    {
        if (b <= 0)
            return b;
        int desde = b;
        while (desde < tamanho() - a && !separa(texto.at(tamanho() - 1 - desde)))
            ++desde;
        return desde > b && cabe(a, desde) ? desde : b;
    }

    // Where a start may end: at the end of the text or of a word ("2001:db8"
    // before ":cafe"); where an end may start: at the start of the text, of
    // a word ("noite") or of a run of separators after one ("::/64").
    bool fimDeParte(int a) const
    {
        return a >= tamanho() || (a > 0 && separa(texto.at(a)) && !separa(texto.at(a - 1)));
    }
    bool comecoDeParte(int b) const
    {
        const int k = tamanho() - b;
        if (k <= 0)
            return true;
        if (separa(texto.at(k - 1)))
            return !separa(texto.at(k));
        // A run of separators: a path's "/", or a run of two or more ("::/64").
        return separa(texto.at(k))
            && (texto.at(k) == QLatin1Char('/') || (k + 1 < tamanho() && separa(texto.at(k + 1))));
    }

    // A start grown past what it needs (`precisa`) cut back to where a part
    // ends, when that costs few letters; the same for an end.
    int comecoNaParte(int a, int precisa, int b = 0) const
    {
        const int perda = maisPerdidas(a, a + b);
        for (int ate = a; ate > precisa && a - ate <= perda; --ate)
            if (fimDeParte(ate))
                return ate;
        return a;
    }
    int fimNaParte(int b, int precisa, int a = 0) const
    {
        const int perda = maisPerdidas(b, a + b);
        for (int desde = b; desde > precisa && b - desde <= perda; --desde)
            if (comecoDeParte(desde))
                return desde;
        return b;
    }

    // The longest end of at most `b` letters made of whole parts (0: none).
    int fimEmPartes(int b) const
    {
        for (int desde = std::min(b, tamanho()); desde > 0; --desde)
            if (comecoDeParte(desde))
                return desde;
        return 0;
    }

    QString com(int a, int b) const
    {
        // A pair of UTF-16 units is never split.
        if (a > 0 && a < tamanho() && texto.at(a - 1).isHighSurrogate())
            --a;
        if (b > 0 && b < tamanho() && texto.at(tamanho() - b).isLowSurrogate())
            --b;
        return texto.left(a) + QChar(0x2026) + texto.right(b);
    }

    const QString& texto;
    const int espaco;
    const Medida& medida;
};

// "…<where it differs>…<its end>": a window over the places where it differs
// from its neighbours (counted from its end) that its end does not hold,
// widened to whole parts when they fit (a path's components first), then as
// much of its end as fits; empty when no such cut fits.
QString pelasPartesQueDiferem(const QString& texto, int largura, const Diferenca& diferenca, const Medida& medida,
                              bool caminho)
{
    const auto componente = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('@'); };
    const int n = int(texto.size());
    QList<int> lugares;
    for (const Vizinho& v : diferenca.vizinhos)
        if (v.fim < n && !lugares.contains(n - 1 - v.fim))
            lugares.append(n - 1 - v.fim);
    std::sort(lugares.begin(), lugares.end());
    const QString reticencias(QChar(0x2026));
    const int el = medida(reticencias);
    // The first `j` places in the window, the others in the end: the
    // narrowest that fits.
    int melhor = -1;
    int menor = 0;
    for (int j = 1; j <= lugares.size(); ++j) {
        const int de = lugares.first();
        const int ate = lugares.at(j - 1) + 1;
        const int fim = j < lugares.size() ? n - lugares.at(j) : 0;
        if (ate >= n - fim)
            continue; // the window runs into the end: that is an end alone
        const int custo = (de > 0 ? el : 0) + medida(texto.mid(de, ate - de)) + el + medida(texto.right(fim));
        if (custo <= largura && (melhor < 0 || custo < menor)) {
            melhor = j;
            menor = custo;
        }
    }
    if (melhor < 0)
        return {};
    int de = lugares.first();
    int ate = lugares.at(melhor - 1) + 1;
    const int fimMinimo = melhor < lugares.size() ? n - lugares.at(melhor) : 0;
    const auto largo = [&](int d, int a, int f) {
        return (d > 0 ? el : 0) + medida(texto.mid(d, a - d)) + el + medida(texto.right(f));
    };
    // Whole parts where they fit beside a readable end (a path's components,
    // else any part): the window's start, then its end.
    const int fimLegivel = std::max(fimMinimo, std::min(6, n - ate - 1));
    for (const bool porComponente : {true, false}) {
        if (porComponente && !caminho)
            continue;
        int inicio = de;
        while (inicio > 0 && !(porComponente ? componente(texto.at(inicio - 1)) : separa(texto.at(inicio - 1))))
            --inicio;
        if (largo(inicio, ate, fimLegivel) <= largura) {
            de = inicio;
            break;
        }
    }
    for (const bool porComponente : {true, false}) {
        if (porComponente && !caminho)
            continue;
        int termino = ate;
        while (termino < n - fimMinimo - 1
               && !(porComponente ? componente(texto.at(termino)) : separa(texto.at(termino))))
            ++termino;
        if (termino < n - fimLegivel && largo(de, termino, fimLegivel) <= largura) {
            ate = termino;
            break;
        }
    }
    // The end takes the rest.
    const QString antes = (de > 0 ? reticencias : QString()) + texto.mid(de, ate - de);
    const QString depois = texto.mid(ate);
    const Corte doFim(depois, largura - medida(antes) - el, medida);
    int b = std::max(fimMinimo, doFim.maiorFim(0));
    b = std::max(fimMinimo, doFim.fimNaParte(b, fimMinimo, int(antes.size())));
    if (b <= 0)
        return {};
    return antes + reticencias + depois.right(b);
}

QString pelasPartesDoTipo(const QString& texto, int largura, TipoDeColuna tipo, const Diferenca& diferenca,
                          const Medida& medida)
{
    return pelasPartesQueDiferem(texto, largura, diferenca, medida, tipo == TipoDeColuna::Caminho);
}

// Whether a cut that shows the letters in `trechos` ([de, ate) each) shows,
// for every neighbour, a place where the text differs from it.
bool mostraOndeDifere(const QList<std::pair<int, int>>& trechos, int n, const Diferenca& diferenca)
{
    const auto mostra = [&trechos](int lugar) {
        return std::any_of(trechos.cbegin(), trechos.cend(),
                           [lugar](const auto& t) { return lugar >= t.first && lugar < t.second; });
    };
    return std::all_of(diferenca.vizinhos.cbegin(), diferenca.vizinhos.cend(), [&](const Vizinho& v) {
        return (v.comeco < n && mostra(v.comeco)) || (v.fim < n && mostra(n - 1 - v.fim));
    });
}

// A range "a a b": " a " stays, each address keeps its end, and what shows
// of each tells the row apart; empty when no such cut fits.
QString cortarFaixa(const QString& texto, qsizetype meio, int largura, const Diferenca& diferenca, const Medida& medida)
{
    const int n = int(texto.size());
    const QString primeiro = texto.left(meio);
    const QString segundo = texto.mid(meio + 3);
    const QString ligacao = texto.mid(meio, 3);
    const QString reticencias(QChar(0x2026));
    const int espaco = largura - medida(ligacao);
    // Each address cut at its start to `w` pixels, from the start of a part:
    // how many of its letters show (-1: none fit).
    const auto fimDe = [&](const QString& endereco, int w) {
        if (medida(endereco) <= w)
            return int(endereco.size());
        const Corte corte(endereco, w - medida(reticencias), medida);
        const int b = corte.fimNaParte(corte.maiorFim(0), 1);
        return b > 0 ? b : -1;
    };
    const auto comLetras = [&](const QString& endereco, int letras) {
        return letras >= endereco.size() ? endereco : reticencias + endereco.right(letras);
    };
    // The first address whole while the second keeps a third of the room;
    // half of the room each; the second whole.
    QList<int> primeiras;
    if (medida(primeiro) <= espaco - std::min(espaco / 3, medida(segundo)))
        primeiras << int(primeiro.size());
    primeiras << fimDe(primeiro, espaco / 2);
    if (medida(segundo) < espaco)
        primeiras << fimDe(primeiro, espaco - medida(segundo));
    QString primeiraQueCabe;
    for (const int a : std::as_const(primeiras)) {
        if (a < 0)
            continue;
        const QString inicio = comLetras(primeiro, a);
        const int b = fimDe(segundo, espaco - medida(inicio));
        if (b < 0)
            continue;
        const QString faixa = inicio + ligacao + comLetras(segundo, b);
        if (primeiraQueCabe.isEmpty())
            primeiraQueCabe = faixa;
        if (mostraOndeDifere({{int(meio) - a, int(meio) + 3}, {n - b, n}}, n, diferenca))
            return faixa;
    }
    // None tells the row apart: the usual cut does, when it must.
    return diferenca.vizinhos.isEmpty() ? primeiraQueCabe : QString();
}

} // namespace

QList<Diferenca> diferencasDaColuna(const QStringList& textos)
{
    const int n = int(textos.size());
    QList<Diferenca> saida(n);
    if (n < 2)
        return saida;
    QList<int> porComeco(n);
    std::iota(porComeco.begin(), porComeco.end(), 0);
    QList<int> porFim = porComeco;
    std::sort(porComeco.begin(), porComeco.end(), [&textos](int a, int b) { return textos.at(a) < textos.at(b); });
    std::sort(porFim.begin(), porFim.end(), [&textos](int a, int b) {
        const QString& x = textos.at(a);
        const QString& y = textos.at(b);
        return std::lexicographical_compare(x.crbegin(), x.crend(), y.crbegin(), y.crend());
    });
    QList<int> lugarNoFim(n);
    for (int i = 0; i < n; ++i)
        lugarNoFim[porFim.at(i)] = i;

    // Texts the same lie side by side in both orders: a run of them is
    // passed in one step, and its rows share what tells them apart.
    const auto pontasDasCorridas = [&textos, n](const QList<int>& ordem, QList<int>& inicio, QList<int>& fim) {
        inicio.resize(n);
        fim.resize(n);
        for (int i = 0; i < n; ++i)
            inicio[i] = i > 0 && textos.at(ordem.at(i)) == textos.at(ordem.at(i - 1)) ? inicio.at(i - 1) : i;
        for (int i = n - 1; i >= 0; --i)
            fim[i] = i + 1 < n && textos.at(ordem.at(i)) == textos.at(ordem.at(i + 1)) ? fim.at(i + 1) : i;
    };
    QList<int> inicioNoComeco, fimNoComeco, inicioNoFim, fimNoFim;
    pontasDasCorridas(porComeco, inicioNoComeco, fimNoComeco);
    pontasDasCorridas(porFim, inicioNoFim, fimNoFim);

    for (int i = 0; i < n;) {
        const int texto = porComeco.at(i);
        const QString& este = textos.at(texto);
        QList<Vizinho> vizinhos;
        // Past the few nearest in each order, no text shares more of its
        // start (end) than the first one left out: one bound covers them.
        int alemNoComeco = -1;
        int alemNoFim = -1;
        const auto olhar = [&](const QList<int>& ordem, const QList<int>& inicio, const QList<int>& fim, int lugar,
                               bool peloComeco) {
            for (const int passo : {-1, 1}) {
                int k = passo < 0 ? inicio.at(lugar) - 1 : fim.at(lugar) + 1;
                for (int tomados = 0; k >= 0 && k < n; ++tomados) {
                    const QString& outro = textos.at(ordem.at(k));
                    if (tomados == kVizinhosPorLado) {
                        int& alem = peloComeco ? alemNoComeco : alemNoFim;
                        alem = std::max(alem, peloComeco ? comumNoComeco(este, outro) : comumNoFim(este, outro));
                        break;
                    }
                    vizinhos.append(Vizinho{comumNoComeco(este, outro), comumNoFim(este, outro)});
                    k = passo < 0 ? inicio.at(k) - 1 : fim.at(k) + 1;
                }
            }
        };
        olhar(porComeco, inicioNoComeco, fimNoComeco, i, true);
        olhar(porFim, inicioNoFim, fimNoFim, lugarNoFim.at(texto), false);
        if (alemNoComeco >= 0 || alemNoFim >= 0)
            vizinhos.append(Vizinho{std::max(0, alemNoComeco), std::max(0, alemNoFim)});
        const Diferenca d{fronteira(std::move(vizinhos))};
        const int ultima = fimNoComeco.at(i);
        for (int j = i; j <= ultima; ++j)
            saida[porComeco.at(j)] = d;
        i = ultima + 1;
    }
    return saida;
}

QString cortar(const QString& texto, int largura, TipoDeColuna tipo, const Diferenca& diferenca, const Medida& medida)
{
    if (medida(texto) <= largura)
        return texto;
    const QString reticencias(QChar(0x2026));
    const int espaco = largura - medida(reticencias);
    if (espaco <= 0)
        return medida(reticencias) <= largura ? reticencias : QString();

    if (tipo == TipoDeColuna::Endereco) {
        const qsizetype meio = texto.indexOf(QLatin1String(" a "));
        if (meio > 0 && texto.indexOf(QLatin1String(" a "), meio + 1) < 0) {
            const QString faixa = cortarFaixa(texto, meio, largura, diferenca, medida);
            if (!faixa.isEmpty())
                return faixa;
        }
    }

    const Corte corte(texto, espaco, medida);
    const int n = corte.tamanho();

    // What each way of telling the text apart needs: `b` letters of its end
    // and then `a` of its start, more than any neighbour that shares that
    // much of its end shares of its start.
    struct Precisa {
        int a = 0;
        int b = 0;
    };
    QList<Precisa> opcoes;
    QList<int> fins{0};
    for (const Vizinho& v : diferenca.vizinhos)
        fins.append(v.fim + 1);
    for (const int b : std::as_const(fins)) {
        int a = 0;
        for (const Vizinho& v : diferenca.vizinhos)
            if (v.fim >= b)
                a = std::max(a, v.comeco + 1);
        if (a + b < n)
            opcoes.append(Precisa{a, b});
    }
    // The end is what tells a path and an address apart first; a name and
    // the rest read from their start.
    const bool peloFim = tipo == TipoDeColuna::Caminho || tipo == TipoDeColuna::Endereco;
    std::optional<Precisa> escolhida;
    int menor = 0;
    for (const Precisa& p : std::as_const(opcoes)) {
        if (!corte.cabe(p.a, p.b))
            continue;
        const int custo = corte.largura(p.a, p.b);
        const bool melhor =
            !escolhida || custo < menor || (custo == menor && (peloFim ? p.b > escolhida->b : p.a > escolhida->a));
        if (melhor) {
            escolhida = p;
            menor = custo;
        }
    }

    if (!escolhida) {
        // Not even the least that tells it apart fits beside its start: the
        // parts where it differs, then as much of its end as fits
        // ("…pagar-2024…01_03.00"); else its end.
        const QString pelasPartes = pelasPartesDoTipo(texto, largura, tipo, diferenca, medida);
        return pelasPartes.isEmpty() ? corte.com(0, corte.fimNaParte(corte.maiorFim(0), 1)) : pelasPartes;
    }

    int a = corte.comecoAteAParte(escolhida->a, escolhida->b);
    int b = corte.fimDesdeAParte(a, escolhida->b);
    if (a == 0 && b > 0 && !corte.comecoDeParte(b)) {
        // Its end alone tells it apart, but only from inside a part
        // ("…ar-2024@…"): the parts where it differs whole, when they fit.
        const QString pelasPartes = pelasPartesDoTipo(texto, largura, tipo, diferenca, medida);
        if (!pelasPartes.isEmpty())
            return pelasPartes;
    }
    switch (tipo) {
    case TipoDeColuna::Caminho:
        // A path: as much of its end as fits; its start only where it
        // tells the row apart.
        b = corte.fimNaParte(corte.maiorFim(a), escolhida->b, a);
        break;
    case TipoDeColuna::Endereco: {
        // An address keeps both ends: its end (whole parts, or what tells
        // the row apart) half of the room at most, its start the rest.
        b = std::max(b, corte.fimEmPartes(corte.maiorFim(a) / 2));
        a = corte.comecoNaParte(corte.maiorComeco(b), escolhida->a, b);
        break;
    }
    default:
        // A name and the rest read from their start; their end only where
        // it tells the row apart.
        a = corte.comecoNaParte(corte.maiorComeco(b), escolhida->a, b);
        break;
    }
    return corte.com(a, b);
}

} // namespace zuna::corte
