#include "databases/PainelDoBanco.h"

#include "shell/Rotulo.h"
#include "shell/Tela.h"

namespace zuna {

PainelDoBanco::PainelDoBanco(QWidget* pai) : QWidget(pai)
{
}

Tela* PainelDoBanco::tela() const
{
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* t = qobject_cast<Tela*>(p))
            return t;
    return nullptr;
}

QWidget* PainelDoBanco::janela()
{
    if (Tela* t = tela())
        return t;
    return window();
}

bool PainelDoBanco::recusarSeSomenteLeitura()
{
    if (Tela* t = tela())
        return t->recusarSeSomenteLeitura();
    return !Tela::podeAlterar();
}

void PainelDoBanco::mostrarStatus(const QString& texto, bool ok)
{
    if (Tela* t = tela())
        t->mostrarAviso(texto, ok ? Rotulo::Ok : Rotulo::Perigo);
}

dominio::AoAlterar PainelDoBanco::concluir()
{
    if (Tela* t = tela())
        return t->concluirAlteracao();
    return {};
}

void PainelDoBanco::recarregarTela()
{
    if (Tela* t = tela())
        t->recarregar();
}

} // namespace zuna
