#pragma once

// What the PPP editors and forms check before anything is sent. Each check
// returns "" when the value is acceptable and otherwise the sentence to show;
// a form stops at the first non-empty answer. Lengths are counted in UTF-16
// units of the trimmed text. The last three are warnings about names that
// point at nothing (or at a pool in use): the screens show or confirm them.

#include "ppp/Ppp.h"

#include <QList>
#include <QString>

namespace zuna::dominio::ppp {

// Client connections.
QString validarNomeDaConexao(const QString& texto);
QString validarUsuarioDoProvedor(const QString& texto);
QString validarSenhaDoProvedor(const QString& texto);
QString validarEnderecoDoServidor(const QString& texto);
QString validarMtu(const QString& texto);

// Names and passwords of server objects.
QString validarNome(const QString& texto);
QString validarUsuario(const QString& texto);
QString validarSenha(const QString& texto);

// Numbers of the server forms.
QString validarMaximoDeSessoes(const QString& texto);
QString validarIntervaloDeVerificacao(const QString& texto);
QString validarPortaDeConsole(const QString& texto);
QString validarPortaDeEscuta(const QString& texto);

// A pool's address range.
QString validarFaixa(const PoolDeEnderecos& pool);

// Duplicate names; the record being edited is skipped by its (non-zero) id.
QString validarFaixaRepetida(const QList<PoolDeEnderecos>& pools, const PoolDeEnderecos& pool);
QString validarPerfilRepetido(const QList<PerfilDeAcesso>& perfis, const PerfilDeAcesso& perfil);
QString validarUsuarioRepetido(const QList<UsuarioQueDisca>& usuarios, const UsuarioQueDisca& usuario);

// References.
QString validarFaixaDoPerfil(const QList<PoolDeEnderecos>& pools, const PerfilDeAcesso& perfil);
QString avisarFaixaEmUso(const QList<PerfilDeAcesso>& perfis, const QString& nomeDaFaixa);
QString validarPerfilDoUsuario(const QList<PerfilDeAcesso>& perfis, const UsuarioQueDisca& usuario);

// The trimmed text as a base-10 integer (optional sign); `ok` false and 0
// when it is empty, not a number or outside 32 bits.
int textoParaInteiro(const QString& texto, bool* ok);

// The trimmed text as an IPv4 address, first octet most significant; 0 when
// it is not one.
quint32 enderecoComoNumero(const QString& texto);

} // namespace zuna::dominio::ppp
