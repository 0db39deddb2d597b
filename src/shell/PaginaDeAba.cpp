#include "shell/PaginaDeAba.h"

#include "shell/Tela.h"

#include <QPointer>

namespace zuna {

PaginaDeAba::PaginaDeAba(QWidget* pai) : QWidget(pai)
{
}

void PaginaDeAba::aoEntrar()
{
}

void PaginaDeAba::aoSair()
{
}

void PaginaDeAba::recarregar()
{
}

Tela* PaginaDeAba::tela() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<Tela*>(w))
            return t;
    return nullptr;
}

void PaginaDeAba::mostrarAviso(const QString& texto, Rotulo::Cor cor)
{
    if (Tela* t = tela())
        t->mostrarAviso(texto, cor);
}

void PaginaDeAba::limparAviso()
{
    if (Tela* t = tela())
        t->limparAviso();
}

bool PaginaDeAba::recusarSeSomenteLeitura(const QString& recusa)
{
    if (Tela* t = tela())
        return t->recusarSeSomenteLeitura(recusa);
    return !Tela::podeAlterar();
}

dominio::AoAlterar PaginaDeAba::concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    return [pagina = QPointer<PaginaDeAba>(this), depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!pagina)
            return;
        if (Tela* t = pagina->tela()) {
            t->concluirAlteracao(depois)(r);
            return;
        }
        if (depois)
            depois(r);
        if (pagina)
            pagina->recarregar();
    };
}

} // namespace zuna
