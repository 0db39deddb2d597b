#pragma once

// The three request shapes every operation of the database module is built
// on. Internal to the module: the screen calls the named operations.

#include "core/Comando.h"
#include "core/Pedidos.h"
#include "databases/Bancos.h"

#include <QJsonObject>
#include <QString>

namespace zuna::dominio::bancos::detalhe {

// The object as compact JSON, keys in ascending order.
QString textoJson(const QJsonObject& objeto);

// A read: the tool, the verb and, when not empty, the argument as one word.
// `ler` fills the result from the reply's data; a failure gives T{} and the
// reply's error; so does a list whose elements none could be read
// (nenhumLegivel), never shown as an empty one. With `emSegundoPlano` the
// data is read on a pool thread (replies that can hold thousands of elements).
template <typename T>
void consultar(const QObject* contexto, Motor motor, const QString& verbo, const QString& argumento,
               T (*ler)(const QJsonObject&), AoLer<T> aoLer, bool emSegundoPlano = false)
{
    const QString linha = comando::montar(caminhoDaFerramenta(motor), verbo, argumento);
    LerRegistro<T> preencher = [ler](const QJsonObject& dados, T& registro) {
        registro = ler(dados);
        if constexpr (requires { registro.nenhumLegivel(); })
            return !registro.nenhumLegivel();
        else
            return true;
    };
    if (emSegundoPlano)
        pedirLeituraEmSegundoPlano<T>(linha, contexto, std::move(preencher), std::move(aoLer));
    else
        pedirLeitura<T>(linha, contexto, std::move(preencher), std::move(aoLer));
}

// How long a request may run in all: the session's default, or as long as it
// may stay silent when that is longer (a tool that answers only at the end).
int limiteTotalPara(int limiteDeSilencioMs);

// A change: the arguments as one compact JSON word on the command line.
void despachar(const QObject* contexto, Motor motor, const QString& verbo, const QJsonObject& argumentos,
               AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs = kSilencioPadraoMs);

// A change carrying a secret: `linha` ends in " -" and `entrada` (the JSON
// text) goes on standard input only.
void despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada, AoAlterar aoAlterar,
                       const QString& textoDeSucesso, int limiteDeSilencioMs = kSilencioPadraoMs);

} // namespace zuna::dominio::bancos::detalhe
