#include "simulador/Palavras.h"

namespace zuna::sim {

namespace {

bool ehBranco(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool ehFimDePalavra(QChar c)
{
    return ehBranco(c) || c == QLatin1Char('\n') || c == QLatin1Char(';') || c == QLatin1Char('&')
        || c == QLatin1Char('|') || c == QLatin1Char('>') || c == QLatin1Char('<');
}

class Divisor {
public:
    explicit Divisor(const QString& t) : texto(t) {}

    Divisao dividir()
    {
        Divisao d;
        while (d.erro.isEmpty() && pos < texto.size()) {
            const QChar c = texto.at(pos);
            if (ehBranco(c)) {
                ++pos;
            } else if (c == QLatin1Char('#')) {
                while (pos < texto.size() && texto.at(pos) != QLatin1Char('\n'))
                    ++pos;
            } else if (c == QLatin1Char('\n') || c == QLatin1Char(';')) {
                ++pos;
                d.palavras.append({Palavra::Tipo::Operador, QStringLiteral(";")});
            } else if (c == QLatin1Char('&') || c == QLatin1Char('|')) {
                QString op(c);
                if (pos + 1 < texto.size() && texto.at(pos + 1) == c)
                    op += c;
                pos += op.size();
                d.palavras.append({Palavra::Tipo::Operador, op});
            } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
                lerRedirecao(QString(), d);
            } else {
                bool citada = false;
                QString palavra = lerPalavra(&citada, &d.erro);
                if (!d.erro.isEmpty())
                    break;
                // Digits right before > or < are the redirected descriptor (2>/dev/null).
                if (!citada && pos < texto.size()
                    && (texto.at(pos) == QLatin1Char('>') || texto.at(pos) == QLatin1Char('<'))
                    && soDigitos(palavra)) {
                    lerRedirecao(palavra, d);
                } else {
                    d.palavras.append({Palavra::Tipo::Palavra, palavra});
                }
            }
        }
        if (!d.erro.isEmpty())
            d.palavras.clear();
        return d;
    }

private:
    static bool soDigitos(const QString& s)
    {
        if (s.isEmpty())
            return false;
        for (const QChar c : s)
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        return true;
    }

    // One word from the current position up to an unquoted blank or operator.
    QString lerPalavra(bool* citada, QString* erro)
    {
        QString p;
        while (pos < texto.size()) {
            const QChar c = texto.at(pos);
            if (ehFimDePalavra(c))
                break;
            if (c == QLatin1Char('\'')) {
                *citada = true;
                const qsizetype fim = texto.indexOf(QLatin1Char('\''), pos + 1);
                if (fim < 0) {
                    *erro = QStringLiteral("aspas simples sem fechamento");
                    return {};
                }
                p += QStringView(texto).mid(pos + 1, fim - pos - 1);
                pos = fim + 1;
            } else if (c == QLatin1Char('"')) {
                *citada = true;
                ++pos;
                bool fechou = false;
                while (pos < texto.size()) {
                    const QChar d = texto.at(pos);
                    if (d == QLatin1Char('"')) {
                        fechou = true;
                        ++pos;
                        break;
                    }
                    if (d == QLatin1Char('$') || d == QLatin1Char('`')) {
                        *erro = QStringLiteral("expansão não suportada");
                        return {};
                    }
                    if (d == QLatin1Char('\\') && pos + 1 < texto.size()) {
                        const QChar e = texto.at(pos + 1);
                        if (e == QLatin1Char('$') || e == QLatin1Char('`') || e == QLatin1Char('"')
                            || e == QLatin1Char('\\')) {
                            p += e;
                            pos += 2;
                            continue;
                        }
                        if (e == QLatin1Char('\n')) {
                            pos += 2;
                            continue;
                        }
                    }
                    p += d;
                    ++pos;
                }
                if (!fechou) {
                    *erro = QStringLiteral("aspas duplas sem fechamento");
                    return {};
                }
            } else if (c == QLatin1Char('\\')) {
                *citada = true;
                if (pos + 1 >= texto.size()) {
                    ++pos;   // a lone backslash at the end stays as it is
                    p += c;
                } else if (texto.at(pos + 1) == QLatin1Char('\n')) {
                    pos += 2;
                } else {
                    p += texto.at(pos + 1);
                    pos += 2;
                }
            } else if (c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('(')
                       || c == QLatin1Char(')')) {
                *erro = QStringLiteral("recurso do shell não suportado: %1").arg(c);
                return {};
            } else {
                p += c;
                ++pos;
            }
        }
        return p;
    }

    // At '>' or '<': the operator, then its target word.
    void lerRedirecao(const QString& descritor, Divisao& d)
    {
        QString op(texto.at(pos));
        ++pos;
        if (pos < texto.size() && (texto.at(pos) == QLatin1Char('>') || texto.at(pos) == QLatin1Char('&'))
            && op == QLatin1String(">")) {
            op += texto.at(pos);
            ++pos;
        } else if (pos < texto.size() && texto.at(pos) == QLatin1Char('&') && op == QLatin1String("<")) {
            op += texto.at(pos);
            ++pos;
        }
        while (pos < texto.size() && ehBranco(texto.at(pos)))
            ++pos;
        bool citada = false;
        const QString alvo = pos < texto.size() && !ehFimDePalavra(texto.at(pos))
            ? lerPalavra(&citada, &d.erro) : QString();
        if (!d.erro.isEmpty())
            return;
        if (alvo.isEmpty()) {
            d.erro = QStringLiteral("redirecionamento sem destino");
            return;
        }
        d.palavras.append({Palavra::Tipo::Redirecao, descritor + op + alvo});
    }

    const QString& texto;
    qsizetype pos = 0;
};

} // namespace

Divisao dividirPalavras(const QString& linha)
{
    return Divisor(linha).dividir();
}

QString desembrulhar(const QString& comando)
{
    const Divisao d = dividirPalavras(comando);
    if (d.ok() && d.palavras.size() == 3) {
        const auto& p = d.palavras;
        if (p[0] == Palavra{Palavra::Tipo::Palavra, QStringLiteral("sh")}
            && p[1] == Palavra{Palavra::Tipo::Palavra, QStringLiteral("-c")}
            && p[2].tipo == Palavra::Tipo::Palavra)
            return p[2].texto;
    }
    return comando;
}

} // namespace zuna::sim
