#include "shell/CorteOndeDifere.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include <QRegularExpression>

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

// Where a cut never falls, though a separator lies there: inside a number
// with its thousands dots, its decimal comma and its unit ("1.234.567",
// "12,5 %", "500 Mbps") and inside an address's prefix or port ("/32",
// ":443"). Kept, such a value is whole; else it is left out whole: a
// number cut reads as another number. Entry k is true when the place
// before letter k lies inside one.
QList<bool> lugaresPresos(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral(
        R"((?<![\w.,])\d+(?:\.\d{3})*(?:,\d+)?(?: ?(?:%|[KMGTPE]i?B(?:/s)?|[kKMGT]?bps|[KMGT]b|ms|min))?(?![\w]|[.,]\d))"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression prefixo(QStringLiteral(R"((?<=[\da-fA-F.:])/\d{1,3}(?![\w./]))"));
    static const QRegularExpression porta(QStringLiteral(R"((?<=[\w\]]):\d{1,5}(?![\w.:/]))"));
    static const QRegularExpression ipv4(QStringLiteral(R"(^\d{1,3}(?:\.\d{1,3}){3}$)"));
    const int n = int(texto.size());
    QList<bool> presos(n + 1, false);
    if (n > 4096)
        return presos; // a hostile text: bounded before it is shown anyway
    const auto prender = [&presos](qsizetype de, qsizetype ate) {
        for (qsizetype k = de + 1; k < ate; ++k)
            presos[k] = true;
    };
    for (auto it = numero.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString valor = m.captured(0);
        // "192.168.120.100" is an address, whose octets are its parts;
        // "1.234.567.890" is a number.
        if (ipv4.match(valor).hasMatch()) {
            bool endereco = true;
            for (const QString& octeto : valor.split(QLatin1Char('.')))
                endereco = endereco && octeto.toInt() <= 255;
            if (endereco)
                continue;
        }
        prender(m.capturedStart(0), m.capturedEnd(0));
    }
    for (auto it = prefixo.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        prender(m.capturedStart(0), m.capturedEnd(0));
    }
    // A port after a host or an IPv4 address ("10.0.0.1:443", "[::1]:443"),
    // never a group of an IPv6 address nor of a MAC.
    for (auto it = porta.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringView antes = QStringView(texto).left(m.capturedStart(0));
        const qsizetype inicio = antes.lastIndexOf(QLatin1Char(' ')) + 1;
        const QStringView endereco = antes.mid(inicio);
        if (endereco.endsWith(QLatin1Char(']')) || !endereco.contains(QLatin1Char(':')))
            prender(m.capturedStart(0), m.capturedEnd(0));
    }
    return presos;
}

// The most letters of `lado` (one end of a cut) given up to fall between
// parts: a few.
int maisPerdidas(int lado)
{
    return std::max(4, lado / 3);
}

// The neighbours, each once. One bettered by another on both ends still
// counts: a cut that shows the middle where the other differs need not show
// where this one does.
QList<Vizinho> fronteira(QList<Vizinho> vizinhos)
{
    std::sort(vizinhos.begin(), vizinhos.end(), [](const Vizinho& a, const Vizinho& b) {
        return a.comeco != b.comeco ? a.comeco > b.comeco : a.fim > b.fim;
    });
    vizinhos.erase(std::unique(vizinhos.begin(), vizinhos.end()), vizinhos.end());
    return vizinhos;
}

// A text cut to its first `a` and its last `b` letters.
class Corte {
public:
    Corte(const QString& texto, int espaco, const Medida& medida)
        : texto(texto), espaco(espaco), medida(medida), presos(lugaresPresos(texto))
    {
    }

    // Whether a start of `a` letters (an end of `b`) falls inside a value
    // that is kept whole or not at all.
    bool comecoPreso(int a) const { return a > 0 && a < tamanho() && presos.at(a); }
    bool fimPreso(int b) const { return b > 0 && b < tamanho() && presos.at(tamanho() - b); }
    // The start (end) shortened to the edge of such a value.
    int comecoSolto(int a) const
    {
        while (comecoPreso(a))
            --a;
        return a;
    }
    int fimSolto(int b) const
    {
        while (fimPreso(b))
            --b;
        return b;
    }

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
        return a >= tamanho() || (a > 0 && !comecoPreso(a) && separa(texto.at(a)) && !separa(texto.at(a - 1)));
    }
    bool comecoDeParte(int b) const
    {
        const int k = tamanho() - b;
        if (k <= 0)
            return true;
        if (fimPreso(b))
            return false;
        // A port or a prefix starts with its separator (":443", "/32").
        if (k + 1 < tamanho() && presos.at(k + 1) && separa(texto.at(k)))
            return true;
        if (separa(texto.at(k - 1)))
            return !separa(texto.at(k));
        // A run of separators: a path's "/", or a run of two or more ("::/64").
        return separa(texto.at(k))
            && (texto.at(k) == QLatin1Char('/') || (k + 1 < tamanho() && separa(texto.at(k + 1))));
    }

    // A start grown past what it needs (`precisa`) cut back to where a part
    // ends, when that costs few letters; the same for an end.
    int comecoNaParte(int a, int precisa) const
    {
        const int perda = maisPerdidas(a);
        for (int ate = a; ate >= std::max(precisa, 1) && a - ate <= perda; --ate)
            if (fimDeParte(ate))
                return ate;
        return a;
    }
    int fimNaParte(int b, int precisa) const
    {
        const int perda = maisPerdidas(b);
        for (int desde = b; desde >= std::max(precisa, 1) && b - desde <= perda; --desde)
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

    // Whether a start (an end) of that many letters reads: none, whole
    // parts, or the floor's letters; never a letter alone.
    bool comecoLegivel(int a) const
    {
        return a <= 0
            || (a >= 2 && !comecoPreso(a)
                && ((!soInteiras && a >= kLetrasSemAjuste) || a >= tamanho() || fimDeParte(a)));
    }
    bool fimLegivel(int b) const
    {
        return b <= 0
            || (b >= 2 && !fimPreso(b)
                && ((!soInteiras && b >= kLetrasSemAjuste) || b >= tamanho() || comecoDeParte(b)));
    }
    // The least start (end) that reads and holds `a` (`b`) letters; -1: none
    // short of the whole text.
    int comecoLegivelDesde(int a) const
    {
        for (int x = std::max(0, a); x < tamanho(); ++x)
            if (comecoLegivel(x))
                return x;
        return -1;
    }
    int fimLegivelDesde(int b) const
    {
        for (int x = std::max(0, b); x < tamanho(); ++x)
            if (fimLegivel(x))
                return x;
        return -1;
    }
    // The longest start (end) of at most `a` (`b`) letters that reads, and
    // not shorter than `minimo`.
    int comecoLegivelAte(int a, int minimo) const
    {
        for (int x = a; x > minimo; --x)
            if (comecoLegivel(x))
                return x;
        return minimo;
    }
    int fimLegivelAte(int b, int minimo) const
    {
        for (int x = b; x > minimo; --x)
            if (fimLegivel(x))
                return x;
        return minimo;
    }

    QString com(int a, int b) const
    {
        a = comecoSolto(a);
        b = fimSolto(b);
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
    const QList<bool> presos;
    // Whether a part reads only whole (else the floor's letters do too).
    bool soInteiras = false;
};

// "…<where it differs>…<its end>": a window of whole parts over places where
// it differs from its neighbours (each neighbour's first difference from
// its start or from its end), then, for the neighbours the window does not
// tell apart, as much of its end as does, in parts that read, and the rest
// of the room; empty when no such cut fits.
QString pelasPartesQueDiferem(const QString& texto, int largura, const Diferenca& diferenca, const Medida& medida,
                              bool caminho)
{
    const auto componente = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('@'); };
    const int n = int(texto.size());
    // A text that shares neither its first nor its last letter reads apart
    // from any window of parts: only the others count here.
    const auto conta = [](const Vizinho& v) { return v.comeco > 0 || v.fim > 0; };
    QList<int> lugares;
    for (const Vizinho& v : diferenca.vizinhos)
        if (conta(v))
            for (const int lugar : {v.comeco, n - 1 - v.fim})
                if (lugar >= 0 && lugar < n && !lugares.contains(lugar))
                    lugares.append(lugar);
    std::sort(lugares.begin(), lugares.end());
    if (lugares.isEmpty())
        return {};
    const QString reticencias(QChar(0x2026));
    const int el = medida(reticencias);
    const Corte todo(texto, largura, medida);
    const auto largo = [&](int d, int a, int f) {
        return (d > 0 ? el : 0) + medida(texto.mid(d, a - d)) + el + medida(texto.right(f));
    };
    // The window [de, ate) widened to whole parts, and never one letter.
    const auto inteira = [&](int de, int ate) {
        // A number or a prefix in the window is whole in it.
        const auto solta = [&] {
            while (de > 0 && (!separa(texto.at(de - 1)) || todo.presos.at(de)))
                --de;
            while (ate < n && (!separa(texto.at(ate)) || todo.presos.at(ate)))
                ++ate;
        };
        solta();
        if (ate - de < 2) {
            while (ate < n && separa(texto.at(ate)))
                ++ate;
            solta();
        }
        return std::pair{de, ate};
    };
    // The end the window leaves to tell apart: past every neighbour it
    // does not.
    const auto fimQuePrecisa = [&](int de, int ate) {
        int fim = 0;
        for (const Vizinho& v : diferenca.vizinhos) {
            const bool mostra =
                !conta(v) || (v.comeco >= de && v.comeco < ate) || (n - 1 - v.fim >= de && n - 1 - v.fim < ate);
            if (!mostra)
                fim = std::max(fim, v.fim + 1);
        }
        return fim > 0 ? todo.fimLegivelDesde(fim) : 0;
    };
    // Every window from one place to another, the narrowest that fits.
    int melhor = -1;
    int de = 0;
    int ate = 0;
    int fimMinimo = 0;
    for (qsizetype i = 0; i < lugares.size(); ++i)
        for (qsizetype j = i; j < lugares.size(); ++j) {
            const auto [d, a] = inteira(lugares.at(i), lugares.at(j) + 1);
            if (medida(texto.mid(d, a - d)) > largura)
                break;
            const int fim = fimQuePrecisa(d, a);
            if (fim < 0 || a >= n - fim)
                continue; // the window runs into the end: that is an end alone
            const int custo = largo(d, a, fim);
            if (custo <= largura && (melhor < 0 || custo < melhor)) {
                melhor = custo;
                de = d;
                ate = a;
                fimMinimo = fim;
            }
        }
    if (melhor < 0)
        return {};
    // Else the window reads after the text's start when that fits: "Plano
    // 17…500 Mbps", never "…17…500 Mbps", a scrap that says nothing.
    if (!caminho && de > 0 && largo(0, ate, fimMinimo) <= largura)
        de = 0;
    // A path's window starts at its component when that fits beside a
    // readable end.
    if (caminho) {
        int inicio = de;
        while (inicio > 0 && !componente(texto.at(inicio - 1)))
            --inicio;
        const int fimLegivel = std::max(fimMinimo, std::min(6, n - ate - 1));
        if (inicio < de && largo(inicio, ate, fimLegivel) <= largura)
            de = inicio;
    }
    // The end takes the rest, in parts that read.
    const QString antes = (de > 0 ? reticencias : QString()) + texto.mid(de, ate - de);
    const QString depois = texto.mid(ate);
    const Corte doFim(depois, largura - medida(antes) - el, medida);
    int b = std::max(fimMinimo, doFim.maiorFim(0));
    b = std::max(fimMinimo, doFim.fimNaParte(b, fimMinimo));
    b = doFim.fimLegivelAte(b, fimMinimo);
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
        const int b = corte.fimSolto(corte.fimNaParte(corte.maiorFim(0), 1));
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

// A date with its hour ("17/12/2026 10:15:41", "2026-12-17 10:15"): too
// narrow for it whole, it gives up its seconds first, then its year, never
// its hour; its seconds stay where they tell the row apart. Nothing when the
// text is no such date.
std::optional<QString> cortarData(const QString& texto, int largura, const Diferenca& diferenca, const Medida& medida)
{
    static const QRegularExpression forma(
        QStringLiteral(R"(^(?:(\d{2}[/.]\d{2})([/.]\d{4})|(\d{4}-)(\d{2}-\d{2}))([ T]\d{2}:\d{2})(:\d{2})?(.*)$)"));
    if (texto.size() > 40 || texto.isEmpty() || !texto.at(0).isDigit())
        return std::nullopt;
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const bool iso = m.capturedStart(3) >= 0;
    // Each piece: its place in the text and whether a form keeps it.
    struct Pedaco {
        int grupo;
        bool ano;
        bool segundos;
    };
    const QList<Pedaco> pedacos = iso
        ? QList<Pedaco>{{3, true, false}, {4, false, false}, {5, false, false}, {6, false, true}, {7, false, false}}
        : QList<Pedaco>{{1, false, false}, {2, true, false}, {5, false, false}, {6, false, true}, {7, false, false}};
    const auto montar = [&](bool comAno, bool comSegundos, QList<std::pair<int, int>>* trechos) {
        QString saida;
        for (const Pedaco& p : pedacos) {
            if ((p.ano && !comAno) || (p.segundos && !comSegundos) || m.capturedStart(p.grupo) < 0)
                continue;
            trechos->append({int(m.capturedStart(p.grupo)), int(m.capturedEnd(p.grupo))});
            saida += m.captured(p.grupo);
        }
        return saida;
    };
    const int n = int(texto.size());
    std::optional<QString> primeira;
    for (const auto& [comAno, comSegundos] :
         {std::pair{true, false}, std::pair{false, true}, std::pair{false, false}}) {
        if (comSegundos && m.capturedStart(6) < 0)
            continue;
        QList<std::pair<int, int>> trechos;
        const QString curta = montar(comAno, comSegundos, &trechos);
        if (medida(curta) > largura)
            continue;
        if (mostraOndeDifere(trechos, n, diferenca))
            return curta;
        if (!primeira)
            primeira = curta;
    }
    return primeira;
}

// The cut as its kind reads it (below).
QString cortarPorPartes(const QString& texto, int largura, TipoDeColuna tipo, const Diferenca& diferenca,
                        const Medida& medida);

// Whether a cut keeps only scraps: no start, or an end that is a few
// letters of a word ("o)" of "(administração)", "A" of "2024A").
bool soFragmentos(const QString& texto, const QString& cortado)
{
    const QChar reticencias(0x2026);
    if (cortado == texto || !cortado.contains(reticencias))
        return false;
    if (cortado.startsWith(reticencias))
        return true;
    const QString fim = cortado.section(reticencias, -1);
    if (fim.isEmpty() || fim.size() >= kLetrasSemAjuste || !texto.endsWith(fim))
        return false;
    const qsizetype antes = texto.size() - fim.size() - 1;
    return antes >= 0 && !separa(texto.at(antes));
}

// "Plano Residencial…17…", "VPN-CAMPINAS…2024A", "Conta…administração)":
// the text's start in whole parts, then the whole part (or run of parts)
// where it differs from every neighbour, then "…" unless that part ends the
// text; a separator alone after it (")") is kept. Empty when no such cut
// fits, or when no part tells the text apart.
QString comecoEPalavraQueDifere(const QString& texto, int largura, const Diferenca& diferenca, const Medida& medida)
{
    const int n = int(texto.size());
    if (n > 4096 || diferenca.vizinhos.isEmpty())
        return {};
    const QList<bool> presos = lugaresPresos(texto);
    const auto conta = [](const Vizinho& v) { return v.comeco > 0 || v.fim > 0; };
    QList<int> lugares;
    for (const Vizinho& v : diferenca.vizinhos)
        if (conta(v))
            for (const int lugar : {v.comeco, n - 1 - v.fim})
                if (lugar > 0 && lugar < n && !lugares.contains(lugar))
                    lugares.append(lugar);
    std::sort(lugares.begin(), lugares.end());
    const QString reticencias(QChar(0x2026));
    // A part ends where a separator follows a letter, outside a number or a
    // prefix kept whole.
    const auto fimDeParte = [&](int k) {
        return k > 0 && k < n && !presos.at(k) && separa(texto.at(k)) && !separa(texto.at(k - 1));
    };
    QString melhor;
    int menorJanela = -1;
    for (qsizetype i = 0; i < lugares.size(); ++i)
        for (qsizetype j = i; j < lugares.size(); ++j) {
            int de = lugares.at(i);
            int ate = lugares.at(j) + 1;
            while (de > 0 && (!separa(texto.at(de - 1)) || presos.at(de)))
                --de;
            while (ate < n && (!separa(texto.at(ate)) || presos.at(ate)))
                ++ate;
            if (de <= 0 || ate - de < 2 || !mostraOndeDifere({{0, 1}, {de, ate}}, n, diferenca))
                continue;
            int termino = ate;
            while (termino < n && separa(texto.at(termino)) && !texto.at(termino).isSpace())
                ++termino;
            if (termino < n)
                termino = ate;
            const QString janela = texto.mid(de, termino - de);
            const QString depois = termino < n ? reticencias : QString();
            const int larguraDaJanela = medida(janela);
            const int resta = largura - larguraDaJanela - medida(reticencias) - medida(depois);
            if (resta <= 0 || (menorJanela >= 0 && larguraDaJanela >= menorJanela))
                continue;
            // The longest start of whole parts that fits beside it; two
            // letters at least.
            int comeco = -1;
            for (int k = de - 1; k >= 2; --k)
                if (fimDeParte(k) && medida(texto.left(k)) <= resta) {
                    comeco = k;
                    break;
                }
            if (comeco < 0 || !mostraOndeDifere({{0, comeco}, {de, termino}}, n, diferenca))
                continue;
            const bool junto =
                std::all_of(texto.cbegin() + comeco, texto.cbegin() + de, [](QChar c) { return separa(c); });
            const QString cortado =
                junto ? texto.left(termino) + depois : texto.left(comeco) + reticencias + janela + depois;
            if (medida(cortado) > largura)
                continue;
            melhor = cortado;
            menorJanela = larguraDaJanela;
        }
    return melhor;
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

    if (const std::optional<QString> data = cortarData(texto, largura, diferenca, medida))
        return *data;

    const QString usual = cortarPorPartes(texto, largura, tipo, diferenca, medida);
    // A name, a short text or a comment reads from its start: a cut without
    // it, or that ends in a scrap of a word ("…17…500 Mbps", "…2024…A",
    // "Conta de…o)"), says nothing a person reads; the start and the whole
    // part where the row differs do ("Plano…17…", "VPN…2024A").
    if (tipo != TipoDeColuna::Caminho && tipo != TipoDeColuna::Endereco && soFragmentos(texto, usual)) {
        const QString legivel = comecoEPalavraQueDifere(texto, largura, diferenca, medida);
        if (!legivel.isEmpty())
            return legivel;
    }
    return usual;
}

namespace {

QString cortarPorPartes(const QString& texto, int largura, TipoDeColuna tipo, const Diferenca& diferenca,
                        const Medida& medida)
{
    const QString reticencias(QChar(0x2026));
    const int espaco = largura - medida(reticencias);
    Corte corte(texto, espaco, medida);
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
    // The end is what tells a path and an address apart first: their end
    // alone comes first. A name and the rest read from their start: their
    // start alone first, then with the fewest letters of their end.
    const bool peloFim = tipo == TipoDeColuna::Caminho || tipo == TipoDeColuna::Endereco;
    std::stable_sort(opcoes.begin(), opcoes.end(), [peloFim](const Precisa& x, const Precisa& y) {
        return peloFim ? (x.a != y.a ? x.a < y.a : x.b > y.b) : (x.b != y.b ? x.b < y.b : x.a > y.a);
    });

    // From the least start and end that read, the rest of the room as the
    // kind reads; a part that would not read stays as it was.
    const auto preencher = [&](int a0, int b0) {
        int a = a0;
        int b = b0;
        const auto peloComeco = [&] { a = corte.comecoLegivelAte(corte.comecoNaParte(corte.maiorComeco(b), a0), a0); };
        const auto pelaPonta = [&] { b = corte.fimLegivelAte(corte.fimNaParte(corte.maiorFim(a), b0), b0); };
        switch (tipo) {
        case TipoDeColuna::Caminho:
            // A path: as much of its end as fits; its start only where it
            // tells the row apart.
            pelaPonta();
            if (b == 0)
                peloComeco();
            break;
        case TipoDeColuna::Endereco:
            // An address keeps both ends: its end (whole parts, or what
            // tells the row apart) half of the room at most, its start the
            // rest.
            b = std::max(b0, corte.fimLegivelAte(corte.fimEmPartes(corte.maiorFim(a) / 2), b0));
            peloComeco();
            if (a == a0)
                pelaPonta();
            break;
        default:
            // A name and the rest read from their start; their end only
            // where it tells the row apart, or where their start would not
            // read.
            peloComeco();
            if (a == 0)
                pelaPonta();
            break;
        }
        return corte.com(a, b);
    };

    // What tells it apart in whole parts first; else the parts where it
    // differs, then as much of its end as fits ("…pagar-2024…01_03.00");
    // else the floor's letters where a part is not whole.
    const auto peloQueDifere = [&](bool soInteiras) -> std::optional<QString> {
        Corte& escolha = corte;
        escolha.soInteiras = soInteiras;
        std::optional<std::pair<int, int>> achada;
        for (const Precisa& p : std::as_const(opcoes)) {
            const int a0 = corte.comecoLegivelDesde(p.a);
            const int b0 = corte.fimLegivelDesde(p.b);
            if (a0 >= 0 && b0 >= 0 && corte.cabe(a0, b0)) {
                achada = std::pair{a0, b0};
                break;
            }
        }
        escolha.soInteiras = false;
        if (achada)
            return preencher(achada->first, achada->second);
        return std::nullopt;
    };
    if (const std::optional<QString> inteiro = peloQueDifere(true))
        return *inteiro;
    if (const QString pelasPartes = pelasPartesDoTipo(texto, largura, tipo, diferenca, medida); !pelasPartes.isEmpty())
        return pelasPartes;
    if (const std::optional<QString> pelasLetras = peloQueDifere(false))
        return *pelasLetras;
    // Narrower than the floor (a pane too narrow for its columns' floors):
    // no part of a few letters reads anyway, and telling the row apart is
    // what is left: the least that does, its start or end filled.
    if (largura < medida(QString(kLetrasSemAjuste, QLatin1Char('n')) + reticencias)) {
        for (const Precisa& p : std::as_const(opcoes))
            if (corte.cabe(p.a, p.b)) {
                const int b = peloFim ? corte.fimNaParte(corte.maiorFim(p.a), p.b) : p.b;
                const int a = corte.comecoNaParte(corte.maiorComeco(b), p.a);
                return corte.com(a, b);
            }
        // Else the letter where it differs from the text that ends most
        // like it, then as much of its end as fits.
        const Vizinho* maisParecido = nullptr;
        for (const Vizinho& v : diferenca.vizinhos)
            if (v.fim < n && (!maisParecido || v.fim > maisParecido->fim))
                maisParecido = &v;
        if (maisParecido && maisParecido->fim > 0) {
            // The part it falls in when that fits, else its letters from
            // there; never a separator alone.
            int de = n - 1 - maisParecido->fim;
            int ate = de + 1;
            while (ate < n && separa(texto.at(ate - 1)))
                ++ate;
            int inicio = de;
            int termino = ate;
            while (inicio > 0 && !separa(texto.at(inicio - 1)))
                --inicio;
            while (termino < n && !separa(texto.at(termino)))
                ++termino;
            if (termino < n
                && medida(reticencias + texto.mid(inicio, termino - inicio) + reticencias + texto.right(1))
                    <= largura) {
                de = inicio;
                ate = termino;
            }
            const QString antes = (de > 0 ? reticencias : QString()) + texto.mid(de, ate - de) + reticencias;
            const QString depois = texto.mid(ate);
            const Corte doFim(depois, largura - medida(antes), medida);
            const int b = doFim.maiorFim(0);
            if (b > 0)
                return antes + depois.right(b);
        }
    }
    // Nothing that tells it apart from every other reads in this width: what
    // reads and tells it apart from most of them, filled by its kind (its
    // tooltip has it whole); a cell too narrow for a whole part shows what
    // fits.
    const auto quantasSepara = [&diferenca](int a, int b) {
        return std::count_if(diferenca.vizinhos.cbegin(), diferenca.vizinhos.cend(),
                             [a, b](const Vizinho& v) { return v.comeco < a || v.fim < b; });
    };
    std::pair<int, int> melhor{0, 0};
    qsizetype separadas = 0;
    for (const Vizinho& v : diferenca.vizinhos)
        for (const auto& [pa, pb] : {std::pair{v.comeco + 1, 0}, std::pair{0, v.fim + 1}}) {
            const int a0 = pa > 0 ? corte.comecoLegivelDesde(pa) : 0;
            const int b0 = pb > 0 ? corte.fimLegivelDesde(pb) : 0;
            if (a0 < 0 || b0 < 0 || !corte.cabe(a0, b0))
                continue;
            const qsizetype quantas = quantasSepara(a0, b0);
            const bool preferida = peloFim ? b0 > 0 : a0 > 0;
            if (quantas > separadas || (quantas == separadas && quantas > 0 && preferida)) {
                melhor = {a0, b0};
                separadas = quantas;
            }
        }
    // Above all, apart from the text most like it (that shares most of its
    // start and end): where the start or the end chosen leaves it alike, a
    // window of whole parts where the two differ.
    const Vizinho* maisParecido = nullptr;
    for (const Vizinho& v : diferenca.vizinhos)
        if (!maisParecido || v.comeco + v.fim > maisParecido->comeco + maisParecido->fim)
            maisParecido = &v;
    if (maisParecido && maisParecido->comeco >= melhor.first && maisParecido->fim >= melhor.second) {
        const QString janela = pelasPartesDoTipo(texto, largura, tipo, Diferenca{{*maisParecido}}, medida);
        if (janela.size() > 1)
            return janela;
    }
    const QString legivel = preencher(melhor.first, melhor.second);
    if (legivel.size() > 1)
        return legivel;
    return peloFim ? corte.com(0, corte.maiorFim(0)) : corte.com(corte.maiorComeco(0), 0);
}

} // namespace

} // namespace zuna::corte
