#pragma once

namespace zuna::menusDoQt {

// From now on, every menu Qt builds by itself (a text box's right-click
// menu, the file chooser's) is drawn in the theme as the kit's row menus
// are (Tema::folhaDoMenu, the theme of the moment it opens) and, like them,
// carries a name for assistive technology: the name of the widget it
// belongs to (its nearest named owner, else its window's title). A menu
// that has its own style sheet (the kit's) is left as
// it is. Calling it again does nothing.
void acompanharOTema();

} // namespace zuna::menusDoQt
