#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

// The appliance's update tool ("/opt/zuna/bin/Atualizador"): whether a newer
// system version or newer appliance programs may be applied, the release
// notes, the update job's state and log, starting the update (with the
// fallback for tools older than the start verb) and clearing the job's log.
namespace zuna::dominio::atualizacoes {

struct Versao {
    int codigo = 0; // 0: no such version
    QString versao; // from "vercao" (the tool's own spelling)
    QString descricao;
};

struct Disponibilidade {
    bool valido = false; // the reply held "atual"
    Versao atual;
    Versao ultima;
    bool temAtualizacao = false;
    bool liberado = true;
    QString nivel;
    QString observacao;
    bool liberadoZuna = false;
    bool liberadoPacotes = false;
    bool zunaPendente = false;
    int pacotesPendentes = -1; // -1: unknown
    QString novidades;
};

struct Trabalho {
    bool valido = false; // the reply held "estado"
    QString estado;      // "parado", "executando", "reiniciando", "concluido", "erro"
    QString fase;        // "zuna", "pacotes", "vms", "reinicio"
    QString log;
    bool reiniciando = false;
};

inline const QString kIniciada = QStringLiteral("Atualização iniciada. Acompanhe pelo registro abaixo.");
inline const QString kEmAndamento = QStringLiteral("Já existe uma atualização em andamento.");

Versao lerVersao(const QJsonObject& o);
Disponibilidade lerDisponibilidade(const QJsonObject& dados);
Trabalho lerTrabalho(const QJsonObject& dados);

// What an update would apply now, as short phrases (the Zuna version, the programs).
QStringList descreverPendencias(const Disponibilidade& d);

// The line that starts an older tool's "atualizar-liberado" detached and answers success at once.
QString linhaDeReserva();

void verificar(const QObject* contexto, AoLer<Disponibilidade> aoTerminar);
void pedirNovidades(const QObject* contexto, AoLer<QString> aoTerminar);
void pedirEstado(const QObject* contexto, AoLer<Trabalho> aoTerminar);
// "status" first: a running or restarting job refuses; otherwise "atualizar-iniciar", and on
// "verbo_desconhecido" the fallback line. The message on success is always kIniciada.
void iniciarAtualizacao(const QObject* contexto, AoAlterar aoTerminar);
void limpar(const QObject* contexto, AoAlterar aoTerminar);

} // namespace zuna::dominio::atualizacoes
