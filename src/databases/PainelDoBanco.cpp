#include "databases/PainelDoBanco.h"

#include "shell/Rotulo.h"
#include "shell/Tela.h"

namespace zuna {

PainelDoBanco::PainelDoBanco(QWidget* pai) : PaginaDeAba(pai)
{
}

QWidget* PainelDoBanco::janela()
{
    if (Tela* t = tela())
        return t;
    return window();
}

void PainelDoBanco::mostrarStatus(const QString& texto, bool ok)
{
    mostrarAviso(texto, ok ? Rotulo::Ok : Rotulo::Perigo);
}

dominio::AoAlterar PainelDoBanco::concluir()
{
    return tela() ? concluirAlteracao() : dominio::AoAlterar();
}

void PainelDoBanco::recarregarTela()
{
    if (Tela* t = tela())
        t->recarregar();
}

} // namespace zuna
