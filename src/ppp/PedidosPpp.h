#pragma once

// Internal to the PPP module: the request shapes every ppp/*.cpp file sends
// through. Not for screens.
//
//   read:                   tool path, group, verb (each quoted)
//   change with words:      tool path, group, verb, then one quoted word each
//   change with a document: tool path, group, verb, then the bare word -; the
//                           compact JSON (with the password or the secret)
//                           goes on standard input only

#include "core/Comando.h"
#include "core/Pedidos.h"
#include "ppp/Ppp.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zuna::dominio::ppp::interno {

// The object as compact JSON: one argument word or one standard-input document.
QString textoCompacto(const QJsonObject& o);

// "pppoe-servidor" for 0, "l2tp-servidor" for any other value.
QString grupoDe(Familia familia);

// The line of a change whose document travels on standard input.
QString linhaComEntrada(const QString& grupo, const QString& verbo);

// A read: tool path, group and verb, each quoted.
template <typename T>
void consultar(const QObject* contexto, const QString& grupo, const QString& verbo, LerRegistro<T> ler, AoLer<T> aoLer,
               const QString& semDados = QString())
{
    pedirLeitura<T>(comando::montarVarios(kFerramenta, grupo, {verbo}), contexto, std::move(ler), std::move(aoLer),
                    semDados);
}

// A change whose arguments travel as words of the command line.
void despachar(const QObject* contexto, const QString& grupo, const QString& verbo, const QList<QString>& palavras,
               AoConcluir aoConcluir, const QString& textoDeSucesso);

// A change whose JSON document travels on standard input; `linha` ends in -.
void despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada, AoConcluir aoConcluir,
                       const QString& textoDeSucesso);

} // namespace zuna::dominio::ppp::interno
