#pragma once

// The engine behind the simulated appliance's rule-set tools
// (firewall_filtros, firewall_nat, firewall_mangle): one ordered rule table
// per tool, answered with the verbs every one of those tools shares:
//
//   listar                         -> {"config_aplicada", "regras": [...], "externas": [...] (filters)}
//   contadores                     -> {"contadores": [{"id","packets","bytes"}...]}; counters grow per call
//   preview '{rule}'               -> {"descricao","gera_regra","comandos"}; an invalid rule is refused
//   salvar '{rule}'                   id 0 creates, an existing id replaces
//   remover '{"id"}'
//   alternar '{"id","enabled"}'
//   aplicar                           config_aplicada true again
//   reordenar '{"ordem":[ids]}'       only a permutation of every id
//   zerar-contadores
//   externa-remover '{"num"}'         (filters only) a rule of set 31 is refused
//
// Every change but "aplicar" turns "config_aplicada" false. Every verb except
// listar, contadores and preview is a change, so a read-only login is refused.
//
// State (seedable): "config_aplicada" (bool), "regras" (array of rule objects
// in the tool's keys; "order", "rule_id", "rule_id_fim" are worked out when
// listed; a rule may carry "no_kernel" and the engine's own keys "_peso"
// (packets added per counters read; 0 keeps the counter at 0) and "_bloco"
// (how many appliance numbers the rule takes)), "externas" (filters),
// "contadores" ({"<id>": {"packets","bytes"}}), "proximo_id" and
// "recebidos" ({"<verb>": the last argument object that verb received}, so a
// test can read the JSON word as the tool got it).

#include "simulador/Ferramenta.h"

namespace zuna::sim {

class FerramentaDeRegras : public Ferramenta {
public:
    struct Opcoes {
        QStringList chaves;          // the rule keys the tool keeps from "salvar" (besides "id")
        int primeiroNumero = 20000;  // the appliance number of the first rule
        int passo = 100;             // between two rules' numbers
        bool temExternas = false;    // "externas" in listar and the "externa-remover" verb
        QString prefixoDoComando;    // what the preview's command lines start with
    };

    FerramentaDeRegras(QString caminho, const char* sementeJson, Opcoes opcoes);

private:
    Resposta listar(const QJsonObject& estado) const;
    Resposta contadores(QJsonObject& estado) const;
    Resposta preview(const Pedido& p, QJsonObject& estado) const;
    Resposta salvar(const Pedido& p, QJsonObject& estado) const;
    Resposta remover(const Pedido& p, QJsonObject& estado) const;
    Resposta alternar(const Pedido& p, QJsonObject& estado) const;
    Resposta reordenar(const Pedido& p, QJsonObject& estado) const;
    Resposta removerExterna(const Pedido& p, QJsonObject& estado) const;

    QString conferir(const QJsonObject& regra) const;
    QStringList comandosDe(const QJsonObject& regra, int numero) const;

    Opcoes opcoes;
};

} // namespace zuna::sim
