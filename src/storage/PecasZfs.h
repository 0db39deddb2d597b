#pragma once

#include "shell/BotaoCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJsonValue;
class QWidget;

namespace zuna {

// The pieces every tab of the ZFS panel builds its page, rows and destroy
// confirmations from, so the six tabs look and answer alike.
namespace pecaszfs {

// The header row of a tab page: the title (size 11, muted; wrapped when
// longer than 48 characters), a stretch, then the buttons in order.
QWidget* montarCabecalho(const QString& titulo, const QList<QWidget*>& botoes, QWidget* pai = nullptr);

// The header buttons of a tab that change the appliance: unavailable to a
// read-only session, each saying which action and why ("CRIAR DATASET: sua
// sessão é somente leitura."). Their handlers refuse as well.
void indisponiveisSeSomenteLeitura(const QList<BotaoCyber*>& botoes);

// A tab's table: one column per label (the tab says what each is); rows
// 34 px high.
TabelaCyber* criarTabela(QWidget* pai, const QStringList& cabecalhos);

// Every tab reads its list again each time it is shown: a long one goes
// when the tab (or its screen) is left, whole — the table's rows, what its
// row functions captured, and through `soltar` what the page keeps beside
// them (the records, the lists its dialogs choose from, with a newer read
// on its way dropped). Each fill sets the row functions again.
void soltarAoDeixar(TabelaCyber* tabela, QObject* dono, std::function<void()> soltar);

// A row's compact text button, painted by the table: its own tooltip `dica`,
// available exactly when `podeAlterar`. Unavailable while the session is
// read-only, its tooltip names the action and why ("Destruir: sua sessão é
// somente leitura."); unavailable for another reason, the caller says which
// (desabilitarAcao).
AcaoDaLinha acaoDeTexto(const QString& texto, BotaoCyber::Variante variante, bool podeAlterar,
                        std::function<void()> acionar, const QString& dica = QString());
// Makes a row action unavailable, saying which action and why ("<acao>: <motivo>").
void desabilitarAcao(AcaoDaLinha& acao, const QString& nome, const QString& motivo);

// The typed confirmation of every destructive action of the panel: the
// title, `texto` (rich text: values in it must already be escaped), "Isto
// não tem desfazer." and the word to type (compared raw, shown escaped).
// `ato` is the confirm's word, naming the act. True only when the user
// confirmed.
bool confirmarDestruicao(QWidget* pai, const QString& titulo, const QString& texto, const QString& palavra,
                         const QString& ato);

// A byte count as the size columns show it: formatarBytes ("0 B", "1.5 KB"),
// "—" for a negative count (none read).
QString formatarTamanho(qint64 bytes);

// A stored value an editor could not read (a count "sete", a port
// "ssh"), as its field shows it: a text as it is, a number or a flag
// written out, anything else empty.
QString textoComoLido(const QJsonValue& valor);

// The check of a snapshot's creation whose answer never came: `nome` of
// `dataset` looked for among the snapshots (one that was there before the
// creation was sent never counts as made by it: Tela::concluirEditor).
Tela::ConferenciaDoEditor conferenciaDoSnapshot(const QString& dataset, const QString& nome);

} // namespace pecaszfs
} // namespace zuna
