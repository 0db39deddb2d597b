#pragma once

// The SSH front of the simulated appliance (libssh server API): listens on
// 127.0.0.1 only, password logins against the appliance's accounts, one
// thread per SSH connection, one exec request per channel, many channels per
// connection. Standard error goes out as SSH extended data.
//
//   zuna::sim::Equipamento equipamento;
//   equipamento.acrescentarConta({"admin", senha, "total"});
//   zuna::sim::ServidorSsh servidor(equipamento);
//   if (!servidor.iniciar(pastaDaChave, 0, &erro)) ...;   // 0 = a free port
//   servidor.porta();
//   servidor.parar();                                       // also in the destructor
//
// parar() ends every connection at once (mid-command too) and returns after
// every thread has ended; iniciar() may be called again afterwards.

#include <QString>

#include <memory>

namespace zuna::sim {

class Equipamento;

class ServidorSsh {
public:
    explicit ServidorSsh(Equipamento& equipamento);
    ~ServidorSsh();
    ServidorSsh(const ServidorSsh&) = delete;
    ServidorSsh& operator=(const ServidorSsh&) = delete;

    // The host key is <pastaDaChave>/ssh_host_ed25519_key: generated there
    // (ed25519) on the first start, reused afterwards.
    bool iniciar(const QString& pastaDaChave, quint16 porta = 0, QString* erro = nullptr);
    void parar();

    bool rodando() const;
    quint16 porta() const;
    QString endereco() const { return QStringLiteral("127.0.0.1"); }
    QString impressaoDigital() const;   // "SHA256:..." of the host key
    QString chavePublica() const;       // "ssh-ed25519 AAAA..." (for a known_hosts line)
    int conexoesAbertas() const;
    // How long a new connection may take to finish its key exchange (10 s
    // unless changed); connections accepted afterwards get the new value.
    void definirPrazoDoAperto(int segundos);

private:
    struct Interno;
    std::unique_ptr<Interno> d;
};

} // namespace zuna::sim
