#pragma once

#include <QWidget>

namespace zuna {

// Base of one tab's page on a screen with tabs. The screen builds one page per
// tab (each a class with its own header and members), adds them to its
// zuna::Abas, and is the only caller of the two operations: aoEntrar when the
// page becomes the one shown (and when the screen is entered with it shown),
// aoSair when another tab is chosen or the screen is left while it is shown.
// Both do nothing by default.
class PaginaDeAba : public QWidget {
    Q_OBJECT
public:
    explicit PaginaDeAba(QWidget* pai = nullptr);

    virtual void aoEntrar();
    virtual void aoSair();
};

} // namespace zuna
