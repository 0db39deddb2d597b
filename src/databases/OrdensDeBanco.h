#pragma once

#include "databases/Bancos.h"
#include "shell/Acessibilidade.h"

#include <QString>
#include <QWidget>

namespace zuna {

// The key of a change of the database screen among the screen's orders in
// flight (one at a time per key): the engine's, the operation's and, for a
// row's action, the record's own name, so the three engine pages never share
// an order and a row's action waits only for that row's.
inline QString chaveDeOrdemDeBanco(dominio::bancos::Motor motor, const QString& operacao,
                                   const QString& registro = QString())
{
    const QString chave = QStringLiteral("bancos/%1/%2").arg(QString::number(int(motor)), operacao);
    return registro.isEmpty() ? chave : chave + QLatin1Char('/') + registro;
}

// What a dialog-opening action says when the same change is still running.
inline QString textoDeOrdemEmAndamentoDeBanco()
{
    return QStringLiteral("Isto ainda está em andamento no equipamento — espere a resposta.");
}

// A change button that a read-only session cannot use: unavailable, saying
// which action and why; otherwise available with its own tooltip.
inline void liberarSeAltera(QWidget* botao, bool pode, const QString& acao, const QString& dica)
{
    if (!pode) {
        desabilitarComMotivo(botao, acao, QStringLiteral("sua sessão é somente leitura."));
        return;
    }
    botao->setAccessibleDescription(QString());
    botao->setEnabled(true);
    botao->setToolTip(dica);
}

} // namespace zuna
