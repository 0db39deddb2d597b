#pragma once

#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <utility>

class QWidget;

// Small pieces the file, FTP and web server screens share.
namespace zuna::servicos {

// A fixed text label: word-wrapped when the text is longer than 48 characters.
Rotulo* rotuloFixo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai);

// A row action that waits while an order on its record runs: unavailable,
// saying so, until the answer.
AcaoDaLinha emAndamento(AcaoDaLinha acao, bool andamento);
// A row action the screen refuses for its record: unavailable, saying which
// action and why ("Remover: <motivo>").
AcaoDaLinha recusada(AcaoDaLinha acao, const QString& motivo);

// A button of a change: available in a session that may change, with its
// own tooltip `dica`; otherwise unavailable, saying which action and why
// ("<acao>: sua sessão é somente leitura.").
void permitirAlteracao(QWidget* botao, bool pode, const QString& acao, const QString& dica = QString());

// What a save that changed nothing says: it sends nothing.
QString textoSemMudanca();

// "—" for a text that is blank.
QString ouTraco(const QString& texto);

} // namespace zuna::servicos
