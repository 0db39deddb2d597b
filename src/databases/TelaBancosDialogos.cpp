// The dialogs the explorer's buttons open: new objects, rename, drop,
// columns, data and definitions.
#include "databases/TelaBancos.h"

namespace zuna {

void TelaBancos::abrirNovaTabela(int)
{
}

void TelaBancos::abrirNovaVisao(int)
{
}

void TelaBancos::abrirNovoProcedimento(int)
{
}

void TelaBancos::abrirNovoGatilho(int)
{
}

void TelaBancos::abrirRenomearTabela(int, const QString&, const QString&)
{
}

void TelaBancos::confirmarDroparObjeto(int, const QString&, const dominio::bancos::ObjetoDoBanco&)
{
}

void TelaBancos::abrirColunas(int, const QString&, const QString&)
{
}

void TelaBancos::abrirDados(int, const QString&, const QString&)
{
}

void TelaBancos::abrirDefinicao(int, const QString&, const dominio::bancos::ObjetoDoBanco&)
{
}

} // namespace zuna
