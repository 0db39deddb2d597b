#pragma once

#include "shell/Rotulo.h"

#include <QString>
#include <QStringList>

class QBoxLayout;
class QScrollArea;
class QWidget;

namespace zuna {

class TabelaDeWidgets;

// Small widget pieces the resources screen and its tabs build alike.
namespace pecasRecursos {

// The most rows a tab's table shows of what the appliance lists.
inline constexpr int kMaximoDeLinhas = 1000;

// The notice for a table that left rows out ("" when none was).
QString textoDeLinhasDeixadas(int deixadas, int mostradas);

// "> TITULO", size 13, bold, with the glow.
Rotulo* titulo(const QString& texto, Rotulo::Cor cor);

// A frameless, transparent vertical scroll area holding an empty widget.
QScrollArea* rolagem(QWidget* pai);

// Removes and deletes every widget of `caixa` (spacers and stretches too).
void esvaziar(QBoxLayout* caixa);

// A table with its object name, columns and empty-table message.
TabelaDeWidgets* novaTabela(const char* nome, const QStringList& colunas, const QString& vazia);

} // namespace pecasRecursos
} // namespace zuna
