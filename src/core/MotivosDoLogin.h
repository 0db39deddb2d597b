#pragma once

#include <QString>
#include <QStringList>

// Why a login did not get in, in the words the user reads. The transport
// finds out what happened; here it is worded, each case with its true
// reason.
namespace zuna::login {

// The shortest time an OpenSSH server gives a client to log in
// (LoginGraceTime is whole seconds; 0 means no limit): a connection it closed
// sooner was not closed for running out of that time.
inline constexpr qint64 kMenorTempoDeEntradaMs = 1000;

// Where the login stopped.
enum class Etapa {
    Chaves,  // the key exchange, before the host key was seen
    Metodos, // asking which ways in the appliance takes for the account
    Senha,   // after the password was sent
};

// What the transport saw of a login that did not get in.
struct Desfecho {
    Etapa etapa = Etapa::Senha;
    // The appliance answered the password with a refusal.
    bool recusada = false;
    // The appliance said the password has expired and must be changed.
    bool senhaExpirada = false;
    // After a refusal: whether the ways in were asked again, and what the
    // appliance then listed. A password it took while it still asks for
    // another way (publickey) is told apart from a wrong one so.
    bool metodosDepoisLidos = false;
    QStringList metodosDepois;
    // The way the password went in ("password", "keyboard-interactive").
    QString metodoUsado;
    // The appliance's own words: the text of its SSH disconnect message, and
    // what it said or asked in a keyboard-interactive login besides the
    // password. Raw, as they came.
    QString despedida;
    QString falas;
    // How long after the connection opened it ended; and whether the
    // appliance closed it (rather than the client giving up).
    qint64 msDesdeAConexao = 0;
    bool fechadaPeloEquipamento = false;
    // The first bytes were an SSH server's version line.
    bool eraUmServidorSsh = false;
};

QString naoConferem();

// The message for `d`; empty when the login stopped in the key exchange for
// a reason the caller words itself (no algorithm in common, not an SSH
// server, a connection cut short by the client).
QString mensagem(const Desfecho& d);

// Whether a close without a word at this point can be the appliance's login
// time running out.
bool tempoDeEntradaEsgotado(const Desfecho& d);

// The appliance's own words, as they go into one of the client's messages:
// terminal codes and controls removed, lines joined, at most a few hundred
// characters, set apart when they run right to left.
QString falaDoEquipamento(const QString& texto);

} // namespace zuna::login
