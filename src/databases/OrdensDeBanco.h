#pragma once

#include "databases/Bancos.h"
#include "shell/Acessibilidade.h"
#include "shell/TabelaCyber.h"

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

// Why a change is unavailable to a read-only session, after "<acao>: ".
inline QString motivoSomenteLeituraDeBanco()
{
    return QStringLiteral("sua sessão é somente leitura.");
}

// A row's icon action of the database screen, named by what it does (the
// row's name is added by the table): available when `habilitada` and its
// order is not running; otherwise its tooltip says "<nome>: <motivo>" (or
// that it is running).
inline AcaoDaLinha acaoDeLinhaDeBanco(const QString& icone, const QString& nome, const QString& dica,
                                      bool habilitada, const QString& motivo, bool emAndamento,
                                      std::function<void()> acionar)
{
    AcaoDaLinha a = AcaoDaLinha::icone(icone, nome, true, std::move(acionar));
    a.texto = nome;
    a.oQueFaz = dica;
    a.habilitada = habilitada && !emAndamento;
    if (!habilitada)
        a.dica = QStringLiteral("%1: %2").arg(nome, motivo);
    else if (emAndamento)
        a.dica = QStringLiteral("%1: em andamento, aguardando a resposta do equipamento.").arg(nome);
    else
        a.dica = dica;
    return a;
}

} // namespace zuna
