#include "core/Envelope.h"

#include "core/Leitores.h"

#include "core/Formatos.h"
#include "core/Leitura.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <algorithm>
#include <string_view>

namespace zuna {

namespace {

const QString kMensagemDesconhecida = QStringLiteral("Erro desconhecido.");
constexpr int kCitacaoMaxima = 160;

Envelope semResposta()
{
    return Envelope::comErro(QStringLiteral("O equipamento não respondeu nada."), QStringLiteral("vazio"));
}

Envelope respostaInvalida(const QString& citacao)
{
    return Envelope::comErro(QStringLiteral("Resposta inválida do equipamento: %1").arg(citacao),
                             QStringLiteral("parse"));
}

bool objetoDeBytes(QByteArrayView bytes, QJsonObject* saida)
{
    QJsonParseError erro{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *saida = doc.object();
    return true;
}

bool objetoDe(const QString& texto, QJsonObject* saida)
{
    return objetoDeBytes(texto.toUtf8(), saida);
}

// The envelope an answer object stands for.
Envelope deObjeto(const QJsonObject& resposta)
{
    Envelope e;
    e.ok = resposta.value(QLatin1String("ok")).toBool(false);
    if (e.ok) {
        e.dados = resposta.value(QLatin1String("dados")).toObject();
    } else {
        // An error is only ever shown: a long one is cut here, once, so no
        // message, notice or table built from it carries its whole length.
        e.erro = dominio::textoLimitado(resposta.value(QLatin1String("erro")).toString());
        e.codigo = dominio::textoLimitado(resposta.value(QLatin1String("codigo")).toString(), kCitacaoMaxima);
        if (e.erro.isEmpty())
            e.erro = kMensagemDesconhecida;
    }
    return e;
}

// The code point that starts at `p` in valid UTF-8, and its length in bytes.
char32_t pontoDeCodigo(const uchar* p, qsizetype* tamanho)
{
    if (p[0] < 0x80) {
        *tamanho = 1;
        return p[0];
    }
    if (p[0] < 0xE0) {
        *tamanho = 2;
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    }
    if (p[0] < 0xF0) {
        *tamanho = 3;
        return char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    }
    *tamanho = 4;
    return char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
}

// `v` (valid UTF-8) without the leading and trailing white space that
// QString::trimmed removes from its decoded text.
QByteArrayView aparar(QByteArrayView v)
{
    const auto* p = reinterpret_cast<const uchar*>(v.data());
    qsizetype inicio = 0;
    qsizetype fim = v.size();
    while (inicio < fim) {
        qsizetype n = 0;
        if (!QChar::isSpace(pontoDeCodigo(p + inicio, &n)))
            break;
        inicio += n;
    }
    while (fim > inicio) {
        qsizetype k = fim - 1;
        while (k > inicio && (p[k] & 0xC0) == 0x80)
            --k;
        qsizetype n = 0;
        if (!QChar::isSpace(pontoDeCodigo(p + k, &n)))
            break;
        fim = k;
    }
    return v.sliced(inicio, fim - inicio);
}

// The first kCitacaoMaxima UTF-16 units of the decoded text `t` (valid
// UTF-8): every code point gives one unit per at most three bytes, so a
// prefix of 3 * kCitacaoMaxima bytes plus one code point is enough.
QString citacao(QByteArrayView t)
{
    qsizetype n = std::min<qsizetype>(t.size(), 3 * kCitacaoMaxima + 4);
    while (n < t.size() && (uchar(t.at(n)) & 0xC0) == 0x80)
        --n;
    return QString::fromUtf8(t.first(n)).left(kCitacaoMaxima);
}

// Where the terminal control sequences at the start of `v` end: ESC ] ...
// BEL (or ESC \), ESC [ parameters final, the two- and three-byte ESC
// sequences, and stray control characters. Works on bytes and on UTF-16 text
// alike: every code unit it looks at is ASCII.
int unidade(QStringView v, qsizetype i) { return v[i].unicode(); }
int unidade(QByteArrayView v, qsizetype i) { return uchar(v[i]); }

template <typename Visao>
qsizetype fimDaSequencia(Visao v)
{
    const qsizetype n = v.size();
    if (n == 0)
        return 0;
    const auto c = [&v](qsizetype i) { return unidade(v, i); };
    if (c(0) != 0x1B)
        return c(0) < 0x20 || c(0) == 0x7F ? 1 : 0;
    if (n == 1)
        return 1;
    const int tipo = c(1);
    if (tipo == ']' || tipo == 'P' || tipo == '_' || tipo == '^' || tipo == 'X') {
        // Operating system command and other strings: up to BEL or ESC \.
        for (qsizetype i = 2; i < n; ++i) {
            if (c(i) == 0x07)
                return i + 1;
            if (c(i) == 0x1B && i + 1 < n && c(i + 1) == '\\')
                return i + 2;
        }
        return n;
    }
    if (tipo == '[') {
        qsizetype i = 2;
        while (i < n && c(i) >= 0x20 && c(i) <= 0x3F)
            ++i;
        return i < n && c(i) >= 0x40 && c(i) <= 0x7E ? i + 1 : i;
    }
    if (tipo >= 0x20 && tipo <= 0x2F && n > 2 && c(2) >= 0x30 && c(2) <= 0x7E) // ESC ( B and the like
        return 3;
    return tipo < 0x80 ? 2 : 1;
}

// The line without the terminal control sequences (and blanks) before its text.
QString semSequencias(QString linha)
{
    for (;;) {
        const qsizetype fim = fimDaSequencia(QStringView(linha));
        if (fim == 0)
            return linha;
        linha = linha.mid(fim).trimmed();
    }
}

QByteArrayView semSequencias(QByteArrayView linha)
{
    for (;;) {
        const qsizetype fim = fimDaSequencia(linha);
        if (fim == 0)
            return linha;
        linha = aparar(linha.sliced(fim));
    }
}

} // namespace

Envelope Envelope::comErro(const QString& erro, const QString& codigo)
{
    Envelope e;
    e.erro = erro.isEmpty() ? kMensagemDesconhecida : erro;
    e.codigo = codigo;
    return e;
}

Envelope Envelope::deSaidaCrua(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return semResposta();

    QJsonObject resposta;
    bool achou = objetoDe(t, &resposta);
    if (!achou) {
        const QStringList linhas = t.split(QLatin1Char('\n'));
        for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
            const QString linha = semSequencias(it->trimmed());
            if (linha.startsWith(QLatin1Char('{')) && objetoDe(linha, &resposta)) {
                achou = true;
                break;
            }
        }
    }
    if (!achou)
        return respostaInvalida(t.left(kCitacaoMaxima));
    return deObjeto(resposta);
}

Envelope Envelope::deSaidaEmBytes(const QByteArray& bytes)
{
    // Decoding drops a leading byte order mark and replaces malformed
    // sequences; such outputs are rare and take the text path, so that both
    // paths always agree. Any other output is valid UTF-8, whose bytes are
    // exactly what the text path would encode again.
    if (bytes.startsWith("\xEF\xBB\xBF") || !QByteArrayView(bytes).isValidUtf8())
        return deSaidaCrua(QString::fromUtf8(bytes));

    const QByteArrayView t = aparar(bytes);
    if (t.isEmpty())
        return semResposta();

    QJsonObject resposta;
    bool achou = objetoDeBytes(t, &resposta);
    if (!achou) {
        // Line feeds never occur inside a multi-byte sequence, so the byte
        // lines are the decoded lines.
        const std::string_view texto(t.data(), size_t(t.size()));
        size_t fim = texto.size();
        for (;;) {
            const size_t quebra = fim == 0 ? std::string_view::npos : texto.rfind('\n', fim - 1);
            const size_t inicio = quebra == std::string_view::npos ? 0 : quebra + 1;
            const QByteArrayView linha =
                semSequencias(aparar(t.sliced(qsizetype(inicio), qsizetype(fim - inicio))));
            if (linha.startsWith('{') && objetoDeBytes(linha, &resposta)) {
                achou = true;
                break;
            }
            if (quebra == std::string_view::npos)
                break;
            fim = quebra;
        }
    }
    if (!achou)
        return respostaInvalida(citacao(t));
    return deObjeto(resposta);
}

namespace {

// Whether `o` is a whole answer: "ok" true, or "ok" false with an "erro" text.
bool ehRespostaInteira(const QJsonObject& o)
{
    const QJsonValue ok = o.value(QLatin1String("ok"));
    const QJsonValue erro = o.value(QLatin1String("erro"));
    return ok.isBool() && (ok.toBool() || (erro.isString() && !erro.toString().isEmpty()));
}

} // namespace

bool Envelope::respostaInteira(const QByteArray& saidaPadrao, Envelope* e)
{
    // The whole output as one object: an answer printed over several lines
    // (indented) is whole only when it parses whole.
    const QByteArrayView tudo = semSequencias(aparar(QByteArrayView(saidaPadrao)));
    if (tudo.startsWith('{') && tudo.endsWith('}')) {
        QJsonObject o;
        if (objetoDeBytes(tudo, &o)) {
            if (!ehRespostaInteira(o))
                return false;
            *e = deObjeto(o);
            return true;
        }
    }
    qsizetype fim = saidaPadrao.size();
    while (fim > 0) {
        const qsizetype quebra = saidaPadrao.lastIndexOf('\n', fim - 1);
        const QString linha = semSequencias(
            QString::fromUtf8(saidaPadrao.constData() + quebra + 1, fim - quebra - 1).trimmed());
        if (!linha.isEmpty()) {
            QJsonObject o;
            if (!linha.startsWith(QLatin1Char('{')) || !objetoDe(linha, &o))
                return false;
            if (!ehRespostaInteira(o))
                return false;
            *e = deObjeto(o);
            return true;
        }
        if (quebra < 0)
            break;
        fim = quebra;
    }
    return false;
}

QString Envelope::texto(const QString& chave, const QString& padrao) const
{
    const QJsonValue v = dados.value(chave);
    return v.isString() ? v.toString() : padrao;
}

bool Envelope::booleano(const QString& chave, bool padrao) const
{
    return dominio::booleanoTolerante(dados.value(chave)).value_or(padrao);
}

int Envelope::inteiro(const QString& chave, int padrao) const
{
    // A number that is not a whole 32-bit one reads as 0; anything else as `padrao`.
    const QJsonValue v = dados.value(chave);
    return v.isDouble() ? dominio::leitura::inteiro(v, 0) : padrao;
}

void Envelope::registrarTipo()
{
    qRegisterMetaType<Envelope>("zuna::Envelope");
}

} // namespace zuna
