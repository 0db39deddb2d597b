#include "shell/MenusDoQt.h"

#include "shell/Tema.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace zuna::menusDoQt {

namespace {

constexpr char kMenuDoQt[] = "zunaMenuDoQt";

class Acompanhante : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // Polished before it is measured and shown: the theme's sheet sets
        // its size too.
        if (evento->type() == QEvent::Polish)
            if (auto* menu = qobject_cast<QMenu*>(objeto))
                vestir(menu);
        return false;
    }

private:
    static void vestir(QMenu* menu)
    {
        const bool nosso = menu->property(kMenuDoQt).toBool();
        if (!menu->styleSheet().isEmpty() && !nosso)
            return; // the kit's own menu
        menu->setProperty(kMenuDoQt, true);
        const QString folha = Tema::instancia()->folhaDoMenu();
        if (menu->styleSheet() != folha)
            menu->setStyleSheet(folha);
        if (!menu->accessibleName().isEmpty())
            return;
        // A text box's menu belongs to its viewport: the name is the box's.
        QString nome;
        for (const QWidget* dono = menu->parentWidget(); dono && nome.isEmpty(); dono = dono->parentWidget())
            nome = dono->isWindow() ? dono->windowTitle() : dono->accessibleName();
        if (!nome.isEmpty())
            menu->setAccessibleName(nome);
    }
};

} // namespace

void acompanharOTema()
{
    static QObject* acompanhante = nullptr;
    if (acompanhante || !qApp)
        return;
    acompanhante = new Acompanhante(qApp);
    qApp->installEventFilter(acompanhante);
}

} // namespace zuna::menusDoQt
