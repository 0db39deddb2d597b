#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// The appliance settings: the rescue address ("/opt/zuna/bin/ip", verbs
// "resgate" and "interfaces"), the web panel service
// ("/opt/zuna/bin/ServicoPainel") and who may enter the web panel
// ("/opt/zuna/bin/Autenticacao"). Replies are read strictly by JSON type.
// Nothing here tests the session's level: the screen refuses first.
namespace zuna::dominio::configuracoes {

struct Resgate {
    bool valido = false; // the reply held "ligado"
    bool ligado = false;
    QString interface;
    QString ip;
    QString mascara;
    QString padrao;
    QString mensagem;
};

struct Placa {
    QString nome;
    QString tipo;
    QString ipPrimario;
    bool ativa = false;
};

struct PainelWeb {
    bool valido = false; // the reply held "instalado"
    bool instalado = false;
    bool ativo = false;
    bool rodando = false;
    int porta = 0;
    qint64 segundosNoAr = 0;
    bool configOk = false;
    QString avisoDesativar;
};

struct ContaDoPainel {
    QString usuario;
    QString nome;
    int uid = 0;
    bool permitido = false;
    bool sempre = false;
};

struct AcessoAoPainel {
    bool valido = false; // "usuarios" was a list, and held a readable account when it held any
    QString grupo;
    bool grupoExiste = false;
    QList<ContaDoPainel> usuarios;
    qsizetype ilegiveis = 0; // accounts left out: said beside the table
};

inline const QString kEscolhaAPlaca =
    QStringLiteral("Escolha em qual placa de rede o endereço de emergência deve ficar.");
inline const QString kPlacaDesligar =
    QStringLiteral("Uma placa chamada \"desligar\" não pode receber o endereço de emergência.");

Resgate lerResgate(const QJsonObject& dados);
PainelWeb lerPainelWeb(const QJsonObject& dados);
AcessoAoPainel lerAcessoAoPainel(const QJsonObject& dados);
// The card list of "ip interfaces"; false when "interfaces" is not an array.
bool lerPlacas(const QJsonObject& dados, QList<Placa>& placas);

void pedirResgate(const QObject* contexto, AoLer<Resgate> aoLer);
void pedirPlacas(const QObject* contexto, AoLer<QList<Placa>> aoLer);
void pedirPainelWeb(const QObject* contexto, AoLer<PainelWeb> aoLer);
void pedirAcessoAoPainel(const QObject* contexto, AoLer<AcessoAoPainel> aoLer);

// A blank card name, or the card named exactly "desligar" (the tool's word for
// switching the address off), is refused inside the call, before it returns.
void ligarResgate(const QObject* contexto, const QString& placa, AoAlterar aoAlterar);
void desligarResgate(const QObject* contexto, AoAlterar aoAlterar);
void definirPainelWeb(const QObject* contexto, bool ligar, AoAlterar aoAlterar);
void definirAcessoAoPainel(const QObject* contexto, const QString& usuario, bool permitir, AoAlterar aoAlterar);

} // namespace zuna::dominio::configuracoes
