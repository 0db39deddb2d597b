#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

// Restart and power-off ("/opt/zuna/bin/Reiniciar", "/opt/zuna/bin/Desligar"):
// whether an order is already pending, and the order itself. The appliance
// cuts the link while it goes down, so a reply lost after the command started
// counts as success; a failure before it started never does.
namespace zuna::dominio::energia {

enum class Acao { Reiniciar = 0, Desligar = 1 };

struct Estado {
    bool valido = false; // the reply held "acao"
    QString acao;
    bool pendente = false;
};

// "/opt/zuna/bin/Desligar" for Desligar, "/opt/zuna/bin/Reiniciar" otherwise.
QString ferramentaDa(Acao acao);
// "desligar" for Desligar, "reiniciar" otherwise.
QString verboDa(Acao acao);

Estado lerEstado(const QJsonObject& dados);

// What an order's reply means for the change callback: a lost reply after
// the command started counts as done (the appliance going down cuts the link).
ResultadoDeAlteracao lerResposta(Acao acao, const ResultadoDeAlteracao& resposta);

void pedirEstado(const QObject* contexto, Acao acao, AoLer<Estado> aoLer);
void executar(const QObject* contexto, Acao acao, AoAlterar aoAlterar, int limiteDeSilencioMs = kSilencioPadraoMs);

} // namespace zuna::dominio::energia
