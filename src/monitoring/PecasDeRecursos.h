#pragma once

#include "shell/Rotulo.h"

#include <QString>
#include <QStringList>

class QBoxLayout;
class QScrollArea;
class QWidget;

namespace zuna {

class TabelaCyber;

// Small widget pieces the resources screen and its tabs build alike.
namespace pecasRecursos {

// "> TITULO", size 13, bold, with the glow.
Rotulo* titulo(const QString& texto, Rotulo::Cor cor);

// A frameless, transparent vertical scroll area holding an empty widget.
QScrollArea* rolagem(QWidget* pai);

// Removes and deletes every widget of `caixa` (spacers and stretches too).
void esvaziar(QBoxLayout* caixa);

// A table with its object name, columns and empty-table message.
TabelaCyber* novaTabela(const char* nome, const QStringList& colunas, const QString& vazia);

} // namespace pecasRecursos
} // namespace zuna
