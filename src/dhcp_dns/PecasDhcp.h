#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QVBoxLayout;
class QWidget;

namespace zuna {

class CampoCyber;
class TabelaCyber;

// Pieces the DHCP screen's tabs share.
namespace pecasDhcp {

// A table cell holding badges or a row of buttons: a horizontal box (margins
// 3, 2, 3, 2, spacing 3), each widget at a fixed size, then a stretch. The
// table takes ownership once the cell widget is set.
QWidget* celulaComWidgets(const QList<QWidget*>& widgets);

// A themed check box (size 12, not bold).
QCheckBox* criarCaixaDeMarcar(QWidget* pai, const QString& texto, bool marcada);

// Appends to `coluna` a labelled field row (label 260 px wide, the field
// stretched) and returns the field.
CampoCyber* criarLinhaDeCampo(QWidget* pagina, QVBoxLayout* coluna, const QString& rotulo, const QString& dica);

// The layout of a tab page: vertical, margins 0 except 8 at the top, spacing 8.
QVBoxLayout* colunaDaPagina(QWidget* pagina);

// The table shape of the three table tabs: 34 px rows, every column fitted
// to its contents but `esticada`, which takes the remaining width.
void formatarTabela(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada, bool elidirNoMeio);

// "—" for an empty value.
QString ouTraco(const QString& texto);

} // namespace pecasDhcp
} // namespace zuna
