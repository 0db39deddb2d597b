#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QVBoxLayout;
class QWidget;

namespace zuna {

class CampoCyber;

// Pieces the DHCP screen, its tabs and its editors share.
namespace pecasDhcp {

// A themed check box (size 12, not bold).
QCheckBox* criarCaixaDeMarcar(QWidget* pai, const QString& texto, bool marcada);

// Appends to `coluna` a labelled field row (label 260 px wide, the field
// stretched) and returns the field.
CampoCyber* criarLinhaDeCampo(QWidget* pagina, QVBoxLayout* coluna, const QString& rotulo, const QString& dica);

// The layout of a tab page: vertical, margins 0 except 8 at the top, spacing 8.
QVBoxLayout* colunaDaPagina(QWidget* pagina);

// "—" for an empty value.
QString ouTraco(const QString& texto);

// The trimmed text as a whole 32-bit number; 0 when it is none.
int numeroOuZero(const QString& texto);

} // namespace pecasDhcp
} // namespace zuna
