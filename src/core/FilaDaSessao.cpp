// The session's account of what the appliance runs now for this client and
// which requests wait behind it (Sessao::emCurso, Sessao::emEspera).
#include "core/Sessao.h"

#include "core/Formatos.h"
#include "core/MudancaPedida.h"
#include "core/Trabalhador.h"

#include <QElapsedTimer>

#include <atomic>

#include <algorithm>
#include <utility>

namespace zuna {

namespace {

// The words of a command line as the shell reads them: single quotes,
// backslashes and plain characters, split on blanks. Only the first
// `quantas` words are read.
QStringList palavrasDoComando(const QString& comando, int quantas)
{
    QStringList palavras;
    QString atual;
    bool temPalavra = false;
    for (qsizetype i = 0; i < comando.size() && palavras.size() < quantas; ++i) {
        const QChar c = comando.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype fim = comando.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype ate = fim < 0 ? comando.size() : fim;
            atual += comando.mid(i + 1, ate - i - 1);
            temPalavra = true;
            i = ate;
        } else if (c == QLatin1Char('\\') && i + 1 < comando.size()) {
            atual += comando.at(++i);
            temPalavra = true;
        } else if (c.isSpace()) {
            if (temPalavra)
                palavras << atual;
            atual.clear();
            temPalavra = false;
        } else {
            atual += c;
            temPalavra = true;
        }
    }
    if (temPalavra && palavras.size() < quantas)
        palavras << atual;
    return palavras;
}

} // namespace

namespace {

std::atomic<qint64> adiantamentoDoRelogio{0};
std::atomic<int> silencioDasAlteracoesEmTeste{0};

} // namespace

qint64 Sessao::relogioMs()
{
    static QElapsedTimer relogio = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return relogio.elapsed() + adiantamentoDoRelogio.load(std::memory_order_relaxed);
}

void Sessao::adiantarRelogio(qint64 ms)
{
    adiantamentoDoRelogio.fetch_add(ms, std::memory_order_relaxed);
}

void Sessao::limitarSilencioDasAlteracoes(int ms)
{
    silencioDasAlteracoesEmTeste.store(ms, std::memory_order_relaxed);
}

int Sessao::silencioDaAlteracao(int limiteDeSilencioMs)
{
    const int teste = silencioDasAlteracoesEmTeste.load(std::memory_order_relaxed);
    return teste > 0 ? std::min(teste, limiteDeSilencioMs) : limiteDeSilencioMs;
}

QString Sessao::nomeDaMudanca(const QString& oQue)
{
    // One line: control characters (line breaks, tabs) and the invisible
    // ones that reorder or hide text become blanks.
    QString limpo;
    limpo.reserve(std::min<qsizetype>(oQue.size(), qsizetype(kLetrasDaMudanca) * 4));
    for (qsizetype i = 0; i < oQue.size() && limpo.size() < qsizetype(kLetrasDaMudanca) * 4; ++i) {
        const QChar c = oQue.at(i);
        const QChar::Category categoria = c.category();
        const bool invisivel = categoria == QChar::Other_Control || categoria == QChar::Other_Format
                               || categoria == QChar::Separator_Line || categoria == QChar::Separator_Paragraph;
        limpo.append(invisivel ? QChar(u' ') : c);
    }
    return dominio::textoLimitado(limpo.simplified(), kLetrasDaMudanca);
}

namespace {

// The name the session gives the change asked now (mudancaPedida), as
// mudancaPedidaAgora tells it. GUI thread only, like the session.
QString& nomeDaMudancaAgora()
{
    static QString nome;
    return nome;
}

} // namespace

QString mudancaPedidaAgora()
{
    return nomeDaMudancaAgora();
}

Sessao::Mudanca::Mudanca(const QString& oQue)
{
    Sessao* s = Sessao::instancia();
    anterior = s->mudancaPedida;
    s->mudancaPedida = nomeDaMudanca(oQue);
    nomeDaMudancaAgora() = s->mudancaPedida;
}

Sessao::Mudanca::~Mudanca()
{
    Sessao::instancia()->mudancaPedida = anterior;
    nomeDaMudancaAgora() = anterior;
}

QString Sessao::descreverComando(const QString& comando)
{
    const QStringList palavras = palavrasDoComando(comando, 2);
    if (palavras.isEmpty())
        return QString();
    QString ferramenta = palavras.first();
    ferramenta = ferramenta.mid(ferramenta.lastIndexOf(QLatin1Char('/')) + 1).left(60);
    if (palavras.size() < 2)
        return ferramenta;
    // The verb, when the second word is one (not a JSON argument, not "-").
    const QString verbo = palavras.at(1);
    const bool ehVerbo = !verbo.isEmpty() && verbo.size() <= 40 &&
                         std::all_of(verbo.cbegin(), verbo.cend(), [](QChar c) {
                             return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                                    c == QLatin1Char('.');
                         }) &&
                         verbo.at(0).isLetter();
    return ehVerbo ? QStringLiteral("%1 %2").arg(ferramenta, verbo) : ferramenta;
}

Sessao::Descricao::Descricao(const QString& descricao)
{
    Sessao* s = Sessao::instancia();
    anterior = s->descricaoPedida;
    s->descricaoPedida = descricao;
}

Sessao::Descricao::~Descricao()
{
    Sessao::instancia()->descricaoPedida = anterior;
}

void Sessao::anotarNaFila(quint64 bilhete, const QString& comando, const QObject* contexto,
                          const QString* textoDeAlteracao)
{
    NaFila n;
    n.descricao = descricaoPedida.isEmpty() ? descreverComando(comando) : descricaoPedida;
    n.porPalavras = !descricaoPedida.isEmpty();
    n.contexto = contexto;
    n.pedidoMs = relogioMs();
    n.alteracao = textoDeAlteracao != nullptr;
    n.sessao = numeroDaSessao;
    if (textoDeAlteracao) {
        n.textoDeSucesso = *textoDeAlteracao;
        n.mudanca = mudancaPedida;
    }
    fila.insert(bilhete, n);
    emit filaMudou();
}

void Sessao::retirarDaFila(quint64 bilhete)
{
    if (fila.remove(bilhete) == 0)
        return;
    ultimoFimMs = relogioMs();
    emit filaMudou();
}

bool Sessao::aindaNaFila(quint64 bilhete) const
{
    // A request dropped without an answer (the session closed) is no longer
    // run by anyone, nor one of a session that ended (it is being given up).
    const auto naFila = fila.constFind(bilhete);
    if (naFila == fila.cend() || naFila->sessao != numeroDaSessao)
        return false;
    return pendentes.contains(bilhete) || (acompanhando && fluxo.bilhete == bilhete);
}

Sessao::EmCurso Sessao::emCurso() const
{
    EmCurso r;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
        if (!aindaNaFila(it.key()))
            continue;
        r.bilhete = it.key();
        r.descricao = it->descricao;
        r.porPalavras = it->porPalavras;
        r.contexto = it->contexto;
        // It started when the one before it ended, or when it was asked.
        r.desdeMs = std::max(it->pedidoMs, ultimoFimMs);
        break;
    }
    if (r.bilhete && trabalhador) {
        const RestoDesistido resto = trabalhador->restoDesistido();
        for (const Desistido& d : desistidos) {
            if (resto.bilhete && d.bilhete == resto.bilhete) {
                r.restoBilhete = d.bilhete;
                r.restoContexto = d.contexto;
                r.restoDeFluxo = d.fluxo;
                r.restoBytes = resto.bytes;
                break;
            }
        }
    }
    return r;
}

void Sessao::lembrarDesistencia(quint64 bilhete, const QObject* contexto, bool deFluxo)
{
    if (!bilhete)
        return;
    for (const Desistido& d : std::as_const(desistidos))
        if (d.bilhete == bilhete)
            return;
    if (desistidos.size() >= kMaisDesistidos)
        desistidos.removeFirst();
    desistidos.append(Desistido{bilhete, contexto, deFluxo});
}

qint64 Sessao::ultimoByteRecebido() const
{
    // On this session's clock (the session set it as the transport's).
    return trabalhador ? trabalhador->ultimoByteRecebidoMs() : 0;
}

QList<Sessao::EmCurso> Sessao::alteracoesSemResposta() const
{
    QList<EmCurso> r;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
        if (!it->alteracao || !aindaNaFila(it.key()))
            continue;
        EmCurso e;
        e.bilhete = it.key();
        e.descricao = it->descricao;
        e.mudanca = it->mudanca;
        e.porPalavras = it->porPalavras;
        e.contexto = it->contexto;
        e.desdeMs = it->pedidoMs;
        r.append(e);
    }
    return r;
}

QList<Sessao::EmEspera> Sessao::emEspera() const
{
    QList<EmEspera> r;
    bool primeiro = true;
    for (auto it = fila.cbegin(); it != fila.cend(); ++it) {
        if (!aindaNaFila(it.key()))
            continue;
        if (primeiro) {
            primeiro = false;
            continue;
        }
        r.append(EmEspera{it.key(), it->contexto, it->pedidoMs});
    }
    return r;
}

} // namespace zuna
