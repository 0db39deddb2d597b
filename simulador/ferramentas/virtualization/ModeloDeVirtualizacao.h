#pragma once

// The machine model of the simulated "/opt/zuna/bin/Virtualizacao" (its state
// is described in Virtualizacao.cpp): the seed, the helpers its verbs share,
// and the verbs kept in files of their own. Everything here runs under the
// tool's lock, on the tool's state.

#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace zuna::sim::vm {

extern const char* const kSementeVirtualizacao;

inline const QLatin1String kMaquinasVm("maquinas");
inline const QLatin1String kOrdemVm("ordem");

// A JSON string of `o`, else "".
QString textoVm(const QJsonObject& o, const char* chave);
// The index of the machine named `nome`; -1 when none.
int acharMaquinaVm(const QJsonArray& maquinas, const QString& nome, Qt::CaseSensitivity caso = Qt::CaseSensitive);
bool ligadaVm(const QJsonObject& m);
// The machine starts with the appliance: its name is in the boot order.
bool naOrdemVm(const QJsonObject& estado, const QString& nome);
// "2048M" -> 2048, "2G" -> 2048; anything else 0.
int megabytesVm(const QJsonValue& memoria);
QString memoriaEscritaVm(int mb);
Resposta semMaquinaVm(const QString& nome);
Resposta ligadaRecusaVm(const QString& nome);
Resposta nomeRuimVm();
bool nomeAceitoVm(const QString& nome);
// `texto` is in the list (its strings, or each object's `chave`).
bool temTextoNaListaVm(const QJsonArray& lista, const QString& texto, const char* chave = nullptr);
QString novoVncVm(QJsonObject& estado);
void ligarVm(QJsonObject& estado, QJsonObject& m);
void desligarVm(QJsonObject& m);
// A MAC no card of the appliance has yet.
QString macNovaVm(QJsonObject& estado);
// The machine's configuration as the appliance's flat key/text file.
QJsonObject configuracaoVm(const QJsonObject& m);
QJsonObject descricaoVm(const QJsonObject& estado, const QJsonObject& m);
bool tipoDeDiscoVm(const QString& tipo);
bool leitorVm(const QJsonObject& disco);
QString nomeDeDiscoNovoVm(const QJsonArray& discos);
// The size in GB of a file on the appliance; nullopt when there is none.
std::optional<int> arquivoVm(const QJsonObject& estado, const QString& caminho);
std::optional<Resposta> imagemGuardadaVm(const QJsonObject& estado, const QString& iso);
// The drives as "disco-listar" reports them.
QJsonArray listaDeDiscosVm(const QJsonObject& m);

using MudancaDeMaquinaVm = std::function<std::optional<Resposta>(QJsonObject& maquina, QJsonObject& estado)>;
// Runs `mudar` on the stopped machine "nome" of `arg` and keeps the result
// unless it refuses.
Resposta naMaquinaParada(const QJsonObject& arg, QJsonObject& estado, const MudancaDeMaquinaVm& mudar);
// The same on the drive "idx" of that machine: a disk, or an optical drive.
Resposta noDiscoVm(const QJsonObject& arg, QJsonObject& estado, bool leitor,
                   const std::function<std::optional<Resposta>(QJsonObject& disco)>& mudar);

// Virtual networks and the machines' cards (RedesEPlacasVm.cpp).
Resposta listarRedesVm(const Pedido& p, QJsonObject& estado);
Resposta criarRedeVm(const Pedido& p, QJsonObject& estado);
Resposta removerRedeVm(const Pedido& p, QJsonObject& estado);
Resposta listarPlacasVm(const Pedido& p, QJsonObject& estado);
Resposta adicionarPlacaVm(const Pedido& p, QJsonObject& estado);
Resposta editarPlacaVm(const Pedido& p, QJsonObject& estado);
Resposta removerPlacaVm(const Pedido& p, QJsonObject& estado);

// Snapshots (RetratosVm.cpp).
Resposta listarRetratosVm(const Pedido& p, QJsonObject& estado);
Resposta criarRetratoVm(const Pedido& p, QJsonObject& estado);
Resposta restaurarRetratoVm(const Pedido& p, QJsonObject& estado);
Resposta removerRetratoVm(const Pedido& p, QJsonObject& estado);

} // namespace zuna::sim::vm
