#include "databases/PainelDoBanco.h"

#include "databases/OrdensDeBanco.h"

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

bool PainelDoBanco::recusarSeEmAndamento(const QString& chave)
{
    if (!ordemEmAndamento(chave))
        return false;
    mostrarAviso(textoDeOrdemEmAndamentoDeBanco(), Rotulo::Atencao);
    return true;
}

void PainelDoBanco::recarregarTela()
{
    if (Tela* t = tela())
        t->recarregar();
}

} // namespace zuna
