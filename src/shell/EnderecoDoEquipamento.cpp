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

    const qsizetype zona = r.endereco.indexOf(QLatin1Char('%'));
    if (zona >= 0) {
        static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f.]*:[0-9A-Fa-f:.]*$"));
        static const QRegularExpression interface(QStringLiteral("^[A-Za-z0-9_.-]{1,15}$"));
        if (!ipv6.match(r.endereco.left(zona)).hasMatch() || !interface.match(r.endereco.mid(zona + 1)).hasMatch()) {
            r.erro = QStringLiteral("Endereço inválido: depois de um endereço IPv6, o \"%\" indica a interface deste "
                                    "computador (por exemplo fe80::1%eth0); em qualquer outro lugar ele não vale.");
        }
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
