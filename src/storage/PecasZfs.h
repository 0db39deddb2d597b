#pragma once

#include "shell/BotaoCyber.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJsonValue;
class QWidget;

namespace zuna {

class TabelaDeWidgets;

// The pieces every tab of the ZFS panel builds its page, rows and destroy
// confirmations from, so the six tabs look and answer alike.
namespace pecaszfs {

// The header row of a tab page: the title (size 11, muted; wrapped when
// longer than 48 characters), a stretch, then the buttons in order.
QWidget* montarCabecalho(const QString& titulo, const QList<QWidget*>& botoes, QWidget* pai = nullptr);

// A tab's table: one column per label, every column sized to its contents
// except `colunaQueEstica`, which stretches (an index outside the columns
// stretches none); rows 34 px high.
TabelaDeWidgets* criarTabela(QWidget* pai, const QStringList& cabecalhos, int colunaQueEstica);

// A compact row button with its own tooltip `dica`, enabled exactly when
// `podeAlterar`. Disabled while the session is read-only, its tooltip names
// the action and why ("Destruir: sua sessão é somente leitura."); disabled
// for another reason, the caller says which (desabilitarComMotivo).
BotaoCyber* criarBotaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool podeAlterar,
                              const QString& dica = QString());

// A row's actions cell (the kit's one: margins 3/2/3/2, fixed-size buttons,
// a stretch after them). The cell takes the buttons over.
QWidget* montarCelulaDeAcoes(const QList<QWidget*>& botoes);

// The typed confirmation of every destructive action of the panel: the
// title, `texto` (rich text: values in it must already be escaped), "Isto
// não tem desfazer." and the word to type (compared raw, shown escaped).
// True only when the user confirmed.
bool confirmarDestruicao(QWidget* pai, const QString& titulo, const QString& texto, const QString& palavra);

// A byte count as the size columns show it: "—" for zero or less, "%1 B"
// below 1024, else one decimal in KB, MB, GB, TB or PB ("1.5 KB").
QString formatarTamanho(qint64 bytes);

// A stored value an editor could not read (a count "sete", a port
// "ssh"), as its field shows it: a text as it is, a number or a flag
// written out, anything else empty.
QString textoComoLido(const QJsonValue& valor);

} // namespace pecaszfs
} // namespace zuna
