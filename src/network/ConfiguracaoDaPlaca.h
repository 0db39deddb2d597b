#pragma once

#include "core/Pedidos.h"
#include "network/Interfaces.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QObject;

// One card's settings ("/opt/zuna/bin/interface"): its editable configuration
// and hardware details, the checks of what the configuration dialog edits,
// the warning before touching the card of the own connection, one change
// command per setting, and the run that applies several of them in order.
// The card name is always sent as given, never trimmed.
namespace zuna::dominio::interfaces {

struct ConfiguracaoDaPlaca {
    bool valido = false; // the reply held a non-empty "atual"
    QString nome;
    bool isVlan = false;
    bool isFisica = false;
    QString descricao;
    int mtu = 0;
    QString mac;
    QString media;
    QString mediaOpcoes;
    bool promiscuo = false;
    int vlanId = 0;
    QString parent;
    QString flags;
    QString status;
    QStringList midiasDisponiveis;
    QStringList parentsDisponiveis;
};

// "is_vlan", "is_fisica" and the two lists are read beside "atual", the rest
// inside it. Nothing is read when "atual" is missing or empty.
ConfiguracaoDaPlaca lerConfiguracaoDaPlaca(const QJsonObject& dados);

// The labelled rows of a details reply, in a fixed order; empty values left out.
QList<QPair<QString, QString>> linhasDeDetalhes(const QJsonObject& dados);

void pedirConfiguracao(const QObject* contexto, const QString& placa, AoLer<ConfiguracaoDaPlaca> aoTerminar);
void pedirDetalhes(const QObject* contexto, const QString& placa, AoLer<QJsonObject> aoTerminar);

QString validarMtu(const QString& texto);
QString validarDescricao(const QString& texto);
QString validarMac(const QString& texto);
QString validarNovoNome(const QString& novo, const QString& atual);

// Empty unless the card carries this session; `oQue` says what is touched.
QString avisoDeConexaoPropria(const Placa& placa, const QString& equipamento, const QString& oQue);

void definirDescricao(const QObject* contexto, const QString& placa, const QString& descricao, AoAlterar aoTerminar);
void definirMtu(const QObject* contexto, const QString& placa, int mtu, AoAlterar aoTerminar);
void definirMac(const QObject* contexto, const QString& placa, const QString& mac, AoAlterar aoTerminar);
void definirMidia(const QObject* contexto, const QString& placa, const QString& media, const QString& opcoes,
                  AoAlterar aoTerminar);
void definirPromiscuo(const QObject* contexto, const QString& placa, bool ligado, AoAlterar aoTerminar);
void renomear(const QObject* contexto, const QString& placa, const QString& novoNome, AoAlterar aoTerminar);
void reconfigurarVlan(const QObject* contexto, const QString& placa, int vlanId, const QString& parent,
                      AoAlterar aoTerminar);

// What a run of the configuration dialog asked of a card: each setting it
// changes (the others stay unset).
struct ConfiguracaoPedida {
    std::optional<QString> descricao;
    std::optional<int> mtu;
    std::optional<QString> mac;
    std::optional<QString> media;
    std::optional<bool> promiscuo;
    std::optional<int> vlanId;
    std::optional<QString> parent;
};
// Whether the card's configuration, read after a run whose answer never
// came, holds every setting of `pedida` (the description trimmed, the
// physical address in any letter case).
bool configuracaoFeita(const ConfiguracaoDaPlaca& lida, const ConfiguracaoPedida& pedida);

// One setting of an apply run: a short label and the change it sends.
struct PassoDeAplicacao {
    QString rotulo;
    std::function<void(AoAlterar)> enviar;
};

// Sends the steps one at a time, each after the previous one's reply, and
// stops at the first failure. `aoTerminar` gets the outcome in the words for
// the user ("Aplicado: descrição, MTU." as the message, or "Falhou ao mudar
// MTU: …" as the error, with the failed step's code; a step whose answer
// never came, "Sem resposta ao mudar MTU: …"). The run is owned only by the
// callback of the step in flight: when a step's reply is dropped (its context
// is gone), the run ends silently and is freed.
void aplicarEmSequencia(QList<PassoDeAplicacao> passos, AoAlterar aoTerminar);

} // namespace zuna::dominio::interfaces
