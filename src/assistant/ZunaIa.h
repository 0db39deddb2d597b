#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The client side of the chat assistant that runs on the appliance
// ("/opt/zuna/bin/ZUNA_IA"): its settings (the AI provider account, the model
// in use, the appliance accounts allowed to use it), the provider's models,
// balance and account test, the manual the assistant answers from, and the
// rules of who may administer and who may converse. The conversation itself
// is in assistant/ConversaZunaIa.h.
//
// Every request runs through zuna::Sessao with the caller's context object;
// the callback runs on the GUI thread, once, only while that object lives.
// A failed reply gives false, an empty record and the reply's error
// unchanged. The provider password travels only in the document on standard
// input, never on a command line.
namespace zuna::dominio::zunaia {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/ZUNA_IA");
inline const QString kFerramentaDeUsuarios = QStringLiteral("/opt/zuna/bin/Usuarios");

// The assistant's settings as the appliance keeps them.
struct Configuracao {
    bool valido = false;           // the reply held "provedor"
    QString usuario;               // user of the AI provider account
    bool senhaConfigurada = false; // a provider password is stored (it never comes back)
    QString modelo;                // id of the model in use
    QStringList liberados;         // appliance accounts allowed to use the assistant
};

// One model the provider account may use.
struct Modelo {
    QString id;
    QString descricao;
    QString moeda;
    double precoMilhao = 0; // price per million tokens
    bool temPreco = false;  // "preco_milhao" was a JSON number
};

// The manual the assistant answers from.
struct EstadoDoManual {
    QString origem;    // "site", or anything else for the built-in manual
    qint64 versao = 0; // as a rule YYYYMMDDhhmm
    int secoes = 0;
    qint64 checado = 0; // seconds since the epoch of the last check; 0 = never
    QString erro;       // problem of the last check
    QString mensagem;   // the tool's message, passed on
};

Configuracao lerConfiguracao(const QJsonObject& dados);
EstadoDoManual lerEstadoDoManual(const QJsonObject& dados);
Modelo lerModelo(const QJsonObject& o);

// {"usuario": the session's user, "nivel": its permission text}: built fresh
// for every request. The appliance decides rights from the login itself;
// this is what the assistant is told about who is asking.
QJsonObject objetoDaSessao();
// {"sessao": objetoDaSessao()}: every document this module sends starts here.
QJsonObject pedidoComSessao();
// Compact JSON, keys in ascending order.
QString textoCompacto(const QJsonObject& o);

// "<tool> <verbo> -", unquoted: the three requests whose document (and the
// provider password) goes on standard input.
QString linhaComEntrada(const QString& verbo);
// The standard-input documents of config-salvar and of modelos/testar.
QJsonObject documentoDeSalvar(const QString& usuario, const QString& senha, const QString& modelo,
                              const QStringList& liberados, bool enviarLiberados);
QJsonObject documentoDaConta(const QString& usuario, const QString& senha);

using AoLerConfiguracao = AoLer<Configuracao>;
using AoLerModelos = AoLer<QList<Modelo>>;
using AoTestar = std::function<void(bool ok, int modelos, const QString& erro)>;
using AoLerContas = AoLer<QStringList>;
using AoLerTexto = AoLer<QString>;
using AoLerManual = AoLer<EstadoDoManual>;

void pedirConfiguracao(const QObject* contexto, AoLerConfiguracao callback);
// The save's outcome as every change's (the reply's codigo with it: an answer
// that never came may have been made, desfechoIncerto), and, when it went
// through, the settings the appliance keeps now (valido false when the
// answer held none).
using AoGravarConfiguracao = std::function<void(const ResultadoDeAlteracao& r, const Configuracao& gravada)>;
void salvarConfiguracao(const QObject* contexto, const QString& usuario, const QString& senha, const QString& modelo,
                        const QStringList& liberados, bool enviarLiberados, AoGravarConfiguracao callback);
void pedirModelos(const QObject* contexto, const QString& usuario, const QString& senha, AoLerModelos callback);
void testar(const QObject* contexto, const QString& usuario, const QString& senha, AoTestar callback);
// The appliance accounts that can be allowed ("root" and empty names left out).
void pedirContas(const QObject* contexto, AoLerContas callback);
// The provider balance as a text ("USD 12.50", or the tool's own text).
void pedirSaldo(const QObject* contexto, AoLerTexto callback);
void pedirManual(const QObject* contexto, AoLerManual callback);
void atualizarManual(const QObject* contexto, AoLerManual callback);

// The accounts of a Usuarios "listar" reply, as pedirContas gives them.
QStringList lerContas(const QJsonObject& dados);
// The balance text of a saldo reply's data.
QString textoDoSaldo(const QJsonObject& dados);

// "<id> — <moeda> <preço> por milhão de tokens" (pt-BR, 6 significant
// digits), or the id alone when the model has no price.
QString textoDeModelo(const Modelo& m);
QString textoDoManual(const EstadoDoManual& e);

// The session's user is "root", or its permission text is ADMINISTRADOR or
// PROGRAMADOR. What the screen offers; the appliance decides again.
bool podeAdministrar();
// An administrator, or a user listed in the settings read.
bool podeConversar(const Configuracao& c);

// Empty when valid.
QString validarUsuarioDaConta(const QString& usuario);
QString validarSenhaDaConta(const QString& senha);

} // namespace zuna::dominio::zunaia
