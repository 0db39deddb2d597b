#pragma once

#include <QString>
#include <QStringList>

class QCheckBox;
class QVBoxLayout;
class QWidget;

namespace zuna {

class Rotulo;

// Pieces the DNS screen's tabs share.
namespace pecasDns {

// The layout of a tab page: vertical, margins 0 except 10 at the top.
QVBoxLayout* colunaDaPagina(QWidget* pagina, int espaco);

// A muted note (size 11, word-wrapped).
Rotulo* nota(const QString& texto, QWidget* pai);

// A caption above a field (the caption wraps only past 48 characters).
QWidget* campoComRotulo(const QString& rotulo, QWidget* campo);

// A check box in the theme's style and font, following theme changes.
QCheckBox* caixaDeMarcar(const QString& texto, QWidget* pai);

} // namespace pecasDns
} // namespace zuna
