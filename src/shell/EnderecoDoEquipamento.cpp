#include "shell/EnderecoDoEquipamento.h"

#include <QRegularExpression>

namespace zuna {

EnderecoLimpo limparEndereco(const QString& digitado)
{
    EnderecoLimpo r;
    r.endereco = digitado.trimmed();
    if (r.endereco.isEmpty())
        return r;

    auto anotar = [&r](const QString& nota) {
        if (r.nota.isEmpty())
            r.nota = nota;
        r.mudou = true;
    };

    if (r.endereco.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || r.endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        r.endereco = r.endereco.mid(r.endereco.indexOf(QLatin1String("//")) + 2);
        anotar(QStringLiteral("Tirei o \"http://\" — aqui vai só o endereço."));
    }

    const qsizetype barra = r.endereco.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        r.endereco.truncate(barra);
        anotar(QStringLiteral("Tirei o caminho depois da barra."));
    }

    static const QRegularExpression ipComPorta(QStringLiteral("^(\\d{1,3}(?:\\.\\d{1,3}){3}):(\\d+)$"));
    const QRegularExpressionMatch m = ipComPorta.match(r.endereco);
    if (m.hasMatch()) {
        r.endereco = m.captured(1);
        anotar(QStringLiteral("Tirei a porta do endereço — ela vai no campo Porta."));
    }
    return r;
}

int portaDoCampo(const QString& texto)
{
    bool ok = false;
    const int porta = texto.trimmed().toInt(&ok, 10);
    return ok && porta > 0 ? porta : 22;
}

} // namespace zuna
