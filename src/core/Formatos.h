#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The formatters of values the appliance reports, one rule each. A value that
// cannot be shown as it is (NaN, an infinity, a negative count or rate) is
// never printed as "nan" or "-3": each formatter says what it shows instead.
namespace zuna::dominio {

// "512 B", "1.5 KB", "3.2 GB"... stepping by 1024; a negative count is 0 B.
// A value that rounds to 1024.0 of a unit is said in the next one
// (1 073 741 823 bytes is "1.0 GB", never "1024.0 MB").
QString formatarBytes(qint64 bytes);

// A size the appliance sends as text ("3.6T", "232.9G", "8192M", "512K",
// "900", "1.5 GiB", "465.8 GB"), in bytes (units step by 1024); nothing
// when the text is no size.
std::optional<qint64> bytesDoTexto(const QString& texto);

// A size sent as text said in the client's one style (formatarBytes):
// "3.6T" is "3.6 TB"; a text that is no size comes back as it was.
QString tamanhoComoOCliente(const QString& texto);

// A rate in kilobytes per second: below 1024 "%1 KB/s" with one decimal,
// below 1048576 "%1 MB/s" with one decimal, then "%1 GB/s" with two.
// A rate that is not a finite non-negative number shows as 0.0 KB/s.
QString formatarTaxa(double kbPorSegundo);

// How a duration in seconds is worded (divisions are integer divisions):
enum class EstiloDeDuracao {
    // "02:03:04", and from a day on "1d 02:03:04" (the monitoring uptimes).
    Relogio,
    // "%1 min", "%1 h e %2 min", and from a day on "%1 dia(s) e %2 h" (the
    // service panel: seconds never shown, minutes dropped after a day).
    DiasEHoras,
    // "%1 s", "%1 min", "%1 h %2 min", "%1 d %2 h" (whole units, no padding).
    Unidades,
    // "%1 min", "%1h %2m" with two-digit minutes, "%1d %2h".
    Compacto,
};

// `segundos` below `minimo` shows `abaixoDoMinimo` (for instance "--" or the
// empty text for "no uptime").
QString formatarDuracao(qint64 segundos, EstiloDeDuracao estilo, qint64 minimo = 0,
                        const QString& abaixoDoMinimo = QString());

// A figure in fixed notation with `casas` decimals while it stays short; from
// 10^15 on (either sign), in scientific notation with four significant digits
// ("1.798e+308"), so a figure an appliance got wrong never widens a card.
// A value that is not a finite number shows as "--".
QString formatarDecimal(double valor, int casas);

// "%1%" with `casas` decimals (0: rounded to a whole number). A value that is
// not a finite non-negative number shows as 0.
QString formatarPercentual(double valor, int casas = 0);

// A whole number as Portuguese writes it, thousands grouped with a dot:
// "1.235", "-12.000.000" (never "1,235", whatever the system's language).
QString formatarInteiro(qint64 valor);

// "de" put before `resto`, contracted with the article or demonstrative that
// starts it, as Portuguese writes it: "o alvo" gives "do alvo", "esta
// máquina" "desta máquina", "isso" "disso"; any other start keeps "de "
// ("de um disco", "de 10.0.0.1"). Meant for fixed words of a template; a
// name that came from the appliance is never reworded.
QString comDe(const QString& resto);

// Lists put into a text, a notice or a dialog stay short whatever the
// appliance holds: the first `maximo` items, then one "+N" item for the rest.
inline constexpr int kItensNoTexto = 8;

// What a table says beside its rows when its list came with elements no
// reader could take ("1 regra não pôde ser lida.", "3 rotas não puderam ser
// lidas."): `umNome`/`variosNomes` name one and several, `feminino` gives
// "lida(s)" or "lido(s)". Empty for none.
QString textoDeIlegiveis(qsizetype quantos, const QString& umNome, const QString& variosNomes, bool feminino);
// A table's count line followed by the same words ("3 faixa(s).  ⚠ 1 faixa
// não pôde ser lida."); the count alone when every element was read.
QString contagemComIlegiveis(const QString& contagem, qsizetype quantos, const QString& umNome,
                             const QString& variosNomes, bool feminino);
QStringList itensLimitados(const QStringList& itens, int maximo = kItensNoTexto);
// The same joined with `separador` ("a, b, c +12").
QString listaLimitada(const QStringList& itens, const QString& separador, int maximo = kItensNoTexto);

// The most characters of one outside text (a name, an error, a message)
// that the client lays out or paints in one place. At the kit's smallest
// font 2000 characters run past 12 000 pixels, many times the widest
// screen, so a one-line place cut at its width never misses one; wrapped at
// 1280 pixels they make about fifteen lines, the most a notice or message can
// take before it crowds the screen; and laying them out takes well under a
// millisecond, where a name of 10 MB took seconds at every repaint.
inline constexpr int kLetrasNoTexto = 2000;

// `texto` when it holds at most `maximo` characters; else its first ones with
// "…" at the end, `maximo` in all (a pair of surrogates is never split).
QString textoLimitado(const QString& texto, int maximo = kLetrasNoTexto);

// `texto` without what could reorder or break the words around it: the
// direction controls (U+202A–202E, U+2066–2069, U+200E, U+200F, U+061C)
// removed, but for an isolate U+2068 … U+2069 closed on its own line (it
// moves nothing around it: a value set apart among other words by
// textoEntreIsolantes stays so); control characters (tab, line feed, carriage return…) and line or
// paragraph separators made spaces, line feeds kept where `variasLinhas`.
// The length is the caller's to bound first.
QString textoSemControles(const QString& texto, bool variasLinhas = false);

// `texto` (already without controls) set between U+2068 and U+2069 (first
// strong isolate … pop directional isolate) when it holds right-to-left
// letters or Arabic digits, so it keeps its own direction and cannot carry
// the words beside it along; one without them is returned as it is.
QString textoEntreIsolantes(const QString& texto);

// `texto` without a terminal's codes, which a program that expects a
// terminal prints around its words: a colour or cursor sequence (ESC [ …
// and its final letter), a title or other string sequence (ESC ] …, ESC P …,
// up to BEL or ESC \, or to the end when it never ends), and the short ones
// (ESC and one more character). The text between them stays as it was;
// other controls are textoSemControles's to clean.
QString textoSemCodigosDeTerminal(const QString& texto);

} // namespace zuna::dominio
