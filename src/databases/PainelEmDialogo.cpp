#include "databases/PainelEmDialogo.h"

#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PaginaDeAba.h"

#include <QPointer>
#include <QWidget>

namespace zuna {

void abrirPainelEmDialogo(QWidget* painel, const QString& titulo, QWidget* pai)
{
    if (!painel)
        return;
    QPointer<QWidget> guardado(painel);
    QPointer<QWidget> dono(painel->parentWidget());
    {
        Dialogo d(titulo, pai);
        // Wide enough for the panel's table; within a 1280x720 screen.
        d.setMinimumSize(880, 540);
        d.acrescentarWidget(painel);
        painel->show();
        // The outcome of what the panel sends shows in the dialog, where the
        // user is looking, not only on the screen's line behind it.
        auto* linha = new LinhaDeAviso(&d);
        linha->setObjectName(QStringLiteral("avisoDoPainel"));
        d.acrescentarWidget(linha);
        QPointer<PaginaDeAba> pagina = qobject_cast<PaginaDeAba*>(painel);
        if (pagina)
            pagina->mostrarAvisosTambemEm(linha);
        d.definirBotoes(QStringLiteral("Fechar"), BotaoCyber::Neutra, QString());
        d.exec();
        if (pagina)
            pagina->mostrarAvisosTambemEm(nullptr);
        // Back to its page before the dialog (its parent now) is destroyed.
        if (guardado) {
            guardado->hide();
            if (dono)
                guardado->setParent(dono);
            else
                delete guardado.data(); // its page is gone: nothing would own it
        }
    }
}

} // namespace zuna
