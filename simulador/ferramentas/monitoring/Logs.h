#pragma once

// The simulated "/opt/zuna/bin/Logs": twelve logs that grow with time and
// rotate, cursors for the incremental read, literal-word search, saved copies
// bounded by a size setting, and clearing.
//
// Its state (a JSON object, see Ferramenta::estado) looks like this:
//
//   {"relogio": true,                  // the logs grow with wall-clock time
//    "ultimoAvanco": 0,                // ms since the epoch of the last growth
//    "logs": [{"nome": "messages", "path": "/var/log/messages", "existe": true,
//              "legivel": true, "rotacoes": 0, "ritmo": 0.5, "resto": 0,
//              "rotacionarEm": 400, "formato": "syslog", "seq": 0,
//              "linhas": [{"ts": "...", "topic": "...", "severity": "...", "msg": "..."}]}, ...],
//    "copias": [{"arquivo": "x.log", "data": "...", "bytes": 1, "linhas": 1, "entries": [...]}],
//    "config": {"max_mb": 50, "min": 1, "max": 2048}}
//
// A cursor is rotacoes * 100000 + the number of lines of the current file;
// a rotation (or a clear) starts a new file, so an older cursor reads
// "rotated" and the new file from its start. Each request first grows the
// logs by the time passed ("ritmo" lines per 3-second step) unless "relogio"
// is false. Copies are listed newest first and, when their bytes pass
// max_mb, the oldest go.
//
// A syslog line's text (search hits, copy sizes) carries the machine's host
// name (simulador/Maquina.h), so it is the one the other tools answer.
//
// The helpers below let tests build and change a state without knowing more.

#include <QJsonObject>
#include <QString>

namespace zuna::sim::logs {

// The state the tool starts with: every log with some lines, the clock on.
QJsonObject estadoInicial();

// A still state for tests: the clock off, every log present and readable with
// `linhasPorLog` lines ("<log> linha <n>", severity "info"), no copies,
// max_mb 50 between 1 and 2048.
QJsonObject estadoDeTeste(int linhasPorLog = 3);

// Appends one line to a log of `estado`; it rotates when it reaches its limit.
void acrescentar(QJsonObject& estado, const QString& log, const QString& mensagem,
                 const QString& gravidade = QStringLiteral("info"), const QString& assunto = QStringLiteral("teste"));
// Appends `quantas` lines "<prefixo> <n>" (n from 0) at once.
void acrescentarVarias(QJsonObject& estado, const QString& log, int quantas, const QString& prefixo,
                       const QString& gravidade = QStringLiteral("info"));
// Lines after which a log rotates by itself; 0 never.
void definirRotacao(QJsonObject& estado, const QString& log, int linhas);
// Archives the current file of a log and starts an empty one.
void rotacionar(QJsonObject& estado, const QString& log);
// Sets a log's flags (a missing or unreadable file fails every read of it).
void definirAcesso(QJsonObject& estado, const QString& log, bool existe, bool legivel);
// Lines in the current file of a log.
int contarLinhas(const QJsonObject& estado, const QString& log);

} // namespace zuna::sim::logs
