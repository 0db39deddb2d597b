#pragma once

class QCoreApplication;

namespace zuna {

// Qt's own words (the file chooser, a text box's right-click menu, the
// Yes/No of its questions) in Brazilian Portuguese, as the rest of the
// program: Qt's translations from the system's Qt folder (Debian's
// qt6-translations-l10n), installed on `app`. False, with a warning on the
// console, when the system has none: Qt's dialogs then speak English.
bool carregarTraducoesDoQt(QCoreApplication& app);

} // namespace zuna
