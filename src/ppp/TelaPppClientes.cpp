// The PPPoE and L2TP client sub-tabs.
#include "ppp/TelaPpp.h"

#include <QWidget>

namespace zuna {

namespace ppp = dominio::ppp;

QWidget* TelaPpp::montarAbaClientesPppoe()
{
    return new QWidget;
}

void TelaPpp::aplicarClientesPppoe(const QList<ppp::ClientePppoe>&) {}
void TelaPpp::abrirPppoe(const ppp::ClientePppoe&, bool) {}
void TelaPpp::alternarPppoe(const ppp::ClientePppoe&) {}
void TelaPpp::confirmarRemoverPppoe(const ppp::ClientePppoe&) {}

QWidget* TelaPpp::montarAbaClientesL2tp()
{
    return new QWidget;
}

void TelaPpp::aplicarClientesL2tp(const QList<ppp::ClienteL2tp>&) {}
void TelaPpp::abrirL2tp(const ppp::ClienteL2tp&, bool) {}
void TelaPpp::alternarL2tp(const ppp::ClienteL2tp&) {}
void TelaPpp::confirmarRemoverL2tp(const ppp::ClienteL2tp&) {}

void TelaPpp::concluirAlteracaoDeCliente(bool ok, const QString& mensagem, const QString& erro)
{
    mostrarStatus(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
    recarregar();
}

} // namespace zuna
