#include "core/Envelope.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <cmath>
#include <limits>

namespace zuna {

namespace {

const QString kMensagemDesconhecida = QStringLiteral("Erro desconhecido.");
constexpr int kCitacaoMaxima = 160;

bool objetoDe(const QString& texto, QJsonObject* saida)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    *saida = doc.object();
    return true;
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
        return comErro(QStringLiteral("O equipamento não respondeu nada."), QStringLiteral("vazio"));

    QJsonObject resposta;
    bool achou = objetoDe(t, &resposta);
    if (!achou) {
        const QStringList linhas = t.split(QLatin1Char('\n'));
        for (auto it = linhas.crbegin(); it != linhas.crend(); ++it) {
            const QString linha = it->trimmed();
            if (linha.startsWith(QLatin1Char('{')) && objetoDe(linha, &resposta)) {
                achou = true;
                break;
            }
        }
    }
    if (!achou) {
        return comErro(QStringLiteral("Resposta inválida do equipamento: %1").arg(t.left(kCitacaoMaxima)),
                       QStringLiteral("parse"));
    }

    Envelope e;
    e.ok = resposta.value(QLatin1String("ok")).toBool(false);
    if (e.ok) {
        e.dados = resposta.value(QLatin1String("dados")).toObject();
    } else {
        e.erro = resposta.value(QLatin1String("erro")).toString();
        e.codigo = resposta.value(QLatin1String("codigo")).toString();
        if (e.erro.isEmpty())
            e.erro = kMensagemDesconhecida;
    }
    return e;
}

QString Envelope::texto(const QString& chave, const QString& padrao) const
{
    const QJsonValue v = dados.value(chave);
    return v.isString() ? v.toString() : padrao;
}

bool Envelope::booleano(const QString& chave, bool padrao) const
{
    const QJsonValue v = dados.value(chave);
    return v.isBool() ? v.toBool() : padrao;
}

int Envelope::inteiro(const QString& chave, int padrao) const
{
    const QJsonValue v = dados.value(chave);
    if (!v.isDouble())
        return padrao;
    const double d = v.toDouble();
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(d);
}

void Envelope::registrarTipo()
{
    qRegisterMetaType<Envelope>("zuna::Envelope");
}

} // namespace zuna
