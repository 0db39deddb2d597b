#include "shell/PlanoDeLarguras.h"

#include <algorithm>

namespace zuna {

namespace {

// The order in which columns are served room: the texts that tell rows
// apart, then the short ones, then comments and lists.
int ordemDeServir(TipoDeColuna tipo)
{
    switch (tipo) {
    case TipoDeColuna::Nome:
    case TipoDeColuna::Endereco:
    case TipoDeColuna::Caminho: return 0;
    case TipoDeColuna::Comentario: return 2;
    default: return 1;
    }
}

// The order in which columns give way when the view is short: comments
// first, the name before an address or a path (its badges stay whole, its
// text gives way before an address is cut below what tells it apart).
int ordemDeCeder(TipoDeColuna tipo)
{
    switch (tipo) {
    case TipoDeColuna::Comentario: return 0;
    case TipoDeColuna::Nome: return 2;
    case TipoDeColuna::Endereco:
    case TipoDeColuna::Caminho: return 3;
    default: return 1;
    }
}

bool planejada(const PlanoDeLarguras::Coluna& c)
{
    return !c.oculta && c.fixa < 0 && c.tipo != TipoDeColuna::Acoes;
}

// A column whose text may be cut: it takes room a neighbour leaves blank.
bool cortavel(const PlanoDeLarguras::Coluna& c)
{
    return planejada(c) && c.tipo != TipoDeColuna::Numero && c.tipo != TipoDeColuna::Selos;
}

// Room a column holds past what its cells need (its title wrapped) goes to
// the columns still cut: the texts that tell rows apart first, the one that
// lacks least first. A text is never cut beside blank room.
void darOQueSobra(const QList<PlanoDeLarguras::Coluna>& colunas, QList<int>& largura)
{
    const qsizetype n = colunas.size();
    int sobra = 0;
    QList<int> sobras(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const PlanoDeLarguras::Coluna& c = colunas.at(i);
        if (planejada(c) && c.justa >= 0 && largura.at(i) > c.justa) {
            sobras[i] = largura.at(i) - c.justa;
            sobra += sobras.at(i);
        }
    }
    if (sobra <= 0)
        return;
    QList<qsizetype> cortadas;
    for (qsizetype i = 0; i < n; ++i)
        if (cortavel(colunas.at(i)) && largura.at(i) < colunas.at(i).inteira)
            cortadas.append(i);
    std::stable_sort(cortadas.begin(), cortadas.end(), [&](qsizetype a, qsizetype b) {
        const int oa = ordemDeServir(colunas.at(a).tipo);
        const int ob = ordemDeServir(colunas.at(b).tipo);
        if (oa != ob)
            return oa < ob;
        return colunas.at(a).inteira - largura.at(a) < colunas.at(b).inteira - largura.at(b);
    });
    int dada = 0;
    for (const qsizetype i : std::as_const(cortadas)) {
        const int falta = std::min(colunas.at(i).inteira - largura.at(i), sobra - dada);
        largura[i] += falta;
        dada += falta;
    }
    // Taken from the columns that held it, each down to its cells' need.
    for (qsizetype i = 0; i < n && dada > 0; ++i) {
        const int tirada = std::min(sobras.at(i), dada);
        largura[i] -= tirada;
        dada -= tirada;
    }
}

} // namespace

bool identifica(TipoDeColuna tipo)
{
    return ordemDeServir(tipo) == 0;
}

QList<int> PlanoDeLarguras::planejar(const QList<Coluna>& colunas, int vista)
{
    const qsizetype n = colunas.size();
    QList<int> largura(n, 0);
    int livre = vista;
    for (qsizetype i = 0; i < n; ++i) {
        const Coluna& c = colunas.at(i);
        if (c.oculta)
            continue;
        if (c.fixa >= 0)
            largura[i] = c.fixa;
        else if (c.tipo == TipoDeColuna::Acoes)
            largura[i] = std::max(c.piso, c.precisa); // whole, always
        else
            largura[i] = std::max(c.piso, c.minimo);
        livre -= largura.at(i);
    }

    if (livre < 0) {
        // The readable widths do not fit: comments give way first, then the
        // short texts, then the name, addresses and paths last, each group
        // in proportion to what each has over its floor; then every text
        // column down to its title. The actions never.
        int excesso = -livre;
        for (int ordem = 0; ordem <= 3 && excesso > 0; ++ordem) {
            qint64 folga = 0;
            for (qsizetype i = 0; i < n; ++i)
                if (planejada(colunas.at(i)) && ordemDeCeder(colunas.at(i).tipo) == ordem)
                    folga += largura.at(i) - colunas.at(i).piso;
            if (folga <= 0)
                continue;
            const int corte = int(std::min<qint64>(excesso, folga));
            int cortado = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const Coluna& c = colunas.at(i);
                if (!planejada(c) || ordemDeCeder(c.tipo) != ordem)
                    continue;
                const qint64 sua = largura.at(i) - c.piso;
                const int parte =
                    int(std::min({(qint64(corte) * sua + folga - 1) / folga, sua, qint64(corte - cortado)}));
                largura[i] -= parte;
                cortado += parte;
            }
            excesso -= cortado;
        }
        if (excesso > 0) {
            // Even the floors do not fit (a narrow pane): the text columns
            // down to their titles, in proportion, before anything lies past
            // the view's edge; the name last, so its first letters read while
            // another text could still give way. When even their titles would
            // not fit, the table scrolls sideways whatever they give up: they
            // keep their floors, so what tells the rows apart still shows.
            auto cede = [](const Coluna& c) {
                return planejada(c) && c.tipo != TipoDeColuna::Numero && c.tipo != TipoDeColuna::Selos && c.titulo > 0;
            };
            auto folgaDe = [&](bool nome) {
                qint64 folga = 0;
                for (qsizetype i = 0; i < n; ++i)
                    if (cede(colunas.at(i)) && (colunas.at(i).tipo == TipoDeColuna::Nome) == nome)
                        folga += std::max(0, largura.at(i) - colunas.at(i).titulo);
                return folga;
            };
            if (folgaDe(false) + folgaDe(true) >= excesso) {
                for (const bool nome : {false, true}) {
                    const qint64 folga = folgaDe(nome);
                    if (folga <= 0 || excesso <= 0)
                        continue;
                    const int corte = int(std::min<qint64>(excesso, folga));
                    int cortado = 0;
                    for (qsizetype i = 0; i < n; ++i) {
                        const Coluna& c = colunas.at(i);
                        if (!cede(c) || (c.tipo == TipoDeColuna::Nome) != nome)
                            continue;
                        const qint64 sua = std::max(0, largura.at(i) - c.titulo);
                        const int parte =
                            int(std::min({(qint64(corte) * sua + folga - 1) / folga, sua, qint64(corte - cortado)}));
                        largura[i] -= parte;
                        cortado += parte;
                    }
                    excesso -= cortado;
                }
            }
        }
        darOQueSobra(colunas, largura);
        return largura;
    }

    // Room to spare: the texts that tell rows apart first, then the short
    // ones, then comments; in each group the one that needs least first
    // (ordinary names whole before one long text), each up to its cap. What
    // is still left goes to the column that stretches: one long text (a
    // hostile name of megabytes) never takes it.
    QList<qsizetype> ordem;
    for (qsizetype i = 0; i < n; ++i)
        if (planejada(colunas.at(i)))
            ordem.append(i);
    std::stable_sort(ordem.begin(), ordem.end(), [&colunas](qsizetype a, qsizetype b) {
        const int oa = ordemDeServir(colunas.at(a).tipo);
        const int ob = ordemDeServir(colunas.at(b).tipo);
        if (oa != ob)
            return oa < ob;
        return colunas.at(a).precisa < colunas.at(b).precisa;
    });
    // The texts that tell rows apart share what is left evenly once it no
    // longer holds them all: one is never cut while another beside it is
    // whole and wider.
    for (qsizetype k = 0; k < ordem.size(); ++k) {
        const qsizetype i = ordem.at(k);
        const Coluna& c = colunas.at(i);
        int teto = c.precisa;
        if (identifica(c.tipo)) {
            int juntas = 0;
            qint64 soma = livre;
            for (qsizetype j = k; j < ordem.size() && identifica(colunas.at(ordem.at(j)).tipo); ++j) {
                ++juntas;
                soma += largura.at(ordem.at(j));
            }
            teto = int(std::min<qint64>(teto, soma / juntas));
        }
        const int dada = std::clamp(teto - largura.at(i), 0, livre);
        largura[i] += dada;
        livre -= dada;
    }
    // A column cut at its cap takes the rest it needs whole before the one
    // that stretches: the room would stand blank there.
    for (const qsizetype i : std::as_const(ordem)) {
        const Coluna& c = colunas.at(i);
        const int dada = std::clamp(c.inteira - largura.at(i), 0, livre);
        largura[i] += dada;
        livre -= dada;
    }
    for (qsizetype i = 0; i < n && livre > 0; ++i)
        if (planejada(colunas.at(i)) && colunas.at(i).estica) {
            largura[i] += livre;
            livre = 0;
        }
    darOQueSobra(colunas, largura);
    return largura;
}

int PlanoDeLarguras::colunaQueEstica(const QList<TipoDeColuna>& tipos, const QList<bool>& ocultas)
{
    auto visivel = [&ocultas](qsizetype i) { return i >= ocultas.size() || !ocultas.at(i); };
    for (qsizetype i = 0; i < tipos.size(); ++i)
        if (visivel(i) && tipos.at(i) == TipoDeColuna::Comentario)
            return int(i);
    for (qsizetype i = tipos.size() - 1; i >= 0; --i)
        if (visivel(i) && identifica(tipos.at(i)))
            return int(i);
    for (qsizetype i = tipos.size() - 1; i >= 0; --i)
        if (visivel(i) && tipos.at(i) == TipoDeColuna::Texto)
            return int(i);
    return -1;
}

} // namespace zuna
