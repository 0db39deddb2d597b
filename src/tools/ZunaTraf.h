#pragma once

#include "core/Leitura.h"
#include "tools/Ferramentas.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

// The traffic monitor's requests: "/opt/zuna/bin/ZunaTraf" captures the
// traffic of one card of the appliance and reports, per connection, who
// talks to whom and at what rate. "monitor" reads the latest sample of a
// capture the tool keeps running between calls; whoever starts one ends it
// with "monitor-parar" and the same target. The module keeps no state.
namespace zuna::dominio::zunatraf {

// What to capture; every field goes out under the key of its name, always all six.
struct Alvo {
    QString iface;
    QString proto; // "all", "tcp", "udp", "icmp" (any text is passed through)
    QString ports; // "80,443"; empty: every port
    QString host;  // one IPv4 address; empty: any
    int segundos = 2;
    int max_linhas = 40;
};

struct Placa {
    QString nome;
    bool primary = false;
};

// One connection of a sample: rates in bits per second, accumulated values in bytes.
struct Conexao {
    QString origem;
    QString porta_o; // "" or "*": none
    QString destino;
    QString porta_d;
    QString proto; // "" or "---": none
    qint64 tx_bps = 0;
    qint64 rx_bps = 0;
    qint64 acum_tx = 0;
    qint64 acum_rx = 0;
};

struct Amostra {
    bool valido = false; // the reply held "conexoes"
    bool aquecendo = false;
    QString iface;
    QString filtro;
    QString proto;
    int janela_s = 2;
    qint64 bloco = 0;
    QList<Conexao> conexoes;
    // Elements of "conexoes" that are no object: left out, counted, and said
    // beside the table; connections none readable make no sample (`valido`
    // false).
    qsizetype ilegiveis = 0;
    qint64 total_tx_bps = 0;
    qint64 total_rx_bps = 0;
    qint64 pico_tx_bps = 0;
    qint64 pico_rx_bps = 0;
    qint64 acum_tx_bytes = 0;
    qint64 acum_rx_bytes = 0;
};

// The cards as read; `placas.ilegiveis` counts the elements the chooser
// does not offer, and cards none readable are a failed read.
using AoLerPlacas = std::function<void(bool ok, const leitura::ListaLida<Placa>& placas, const QString& erro)>;
using AoLerAmostra = std::function<void(bool ok, const Amostra& amostra, const QString& erro)>;
using AoPararMonitor = std::function<void(bool ok, const QString& mensagem, const QString& erro)>;
using AoVerificar = ferramentas::AoVerificar;

// ZunaTraf interfaces
void pedirPlacas(const QObject* contexto, AoLerPlacas aoLer);
// ZunaTraf amostra '<target>': one complete sample.
void pedirAmostra(const QObject* contexto, const Alvo& alvo, AoLerAmostra aoLer);
// ZunaTraf monitor '<target>': the latest sample of the capture kept for the target.
void pedirMonitor(const QObject* contexto, const Alvo& alvo, AoLerAmostra aoLer);
// ZunaTraf monitor-parar '<target>'
void pararMonitor(const QObject* contexto, const Alvo& alvo, AoPararMonitor aoParar);
// ZunaTraf verificar
void verificar(const QObject* contexto, AoVerificar aoVerificar);

// The line of a verb that takes the target.
QString montarLinha(const QString& verbo, const Alvo& alvo);
QJsonObject alvoParaJson(const Alvo& alvo);
Amostra lerAmostra(const QJsonObject& dados);
// The cards of "interfaces": an element that is no object or has no name is
// left out and counted. `tem` says whether the reply held the list.
leitura::ListaLida<Placa> lerPlacas(const QJsonObject& dados, bool* tem = nullptr);

// (value, label): "all" Todos, "tcp", "udp", "icmp".
QList<QPair<QString, QString>> protocolos();

QString validarPlaca(const QString& placa);
QString validarPortas(const QString& portas);
QString validarEquipamento(const QString& host);

// "tudo que passa pela em0, só UDP (vídeo, jogos, DNS), nas portas 53"
QString descreverFiltro(const Alvo& alvo);
// Decimal steps: "999 b/s", "1.0 kb/s", "1.50 Mb/s", "2.50 Gb/s".
QString formatarTaxa(qint64 bitsPorSegundo);
// Binary steps up to GB: "1023 B", "1.0 KB", "1.0 MB", "1.00 GB".
QString formatarTamanho(qint64 bytes);
// Whether two targets capture the same traffic (interval and line limit aside).
bool mesmoAlvo(const Alvo& a, const Alvo& b);

} // namespace zuna::dominio::zunatraf
