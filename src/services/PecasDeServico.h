#pragma once

#include "shell/Rotulo.h"

#include <QList>
#include <QString>

class QTableWidget;
#include <QStringList>
class QWidget;

// Small pieces the file, FTP and web server screens share.
namespace zuna::servicos {

// The cell holder of the service tables: badges and row buttons side by
// side, each at its own size, with a stretch after them.
QWidget* celula(const QList<QWidget*>& widgets);

// A fixed text label: word-wrapped when the text is longer than 48 characters.
Rotulo* rotuloFixo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai);

// Headers, row height 34, every column sized to its contents but `esticada`.
void formatarTabela(QTableWidget* tabela, const QStringList& cabecalhos, int esticada);

// A button of a change: available in a session that may change, with its
// own tooltip `dica`; otherwise unavailable, saying which action and why
// ("<acao>: sua sessão é somente leitura.").
void permitirAlteracao(QWidget* botao, bool pode, const QString& acao, const QString& dica = QString());

// What a save that changed nothing says: it sends nothing.
QString textoSemMudanca();

// "—" for a text that is blank.
QString ouTraco(const QString& texto);

} // namespace zuna::servicos
