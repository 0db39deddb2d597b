#pragma once

#include <QByteArray>
#include <QString>

namespace zuna {

// The login of the connection in use: where it goes and with which account
// and password. The transport keeps it in memory, on the worker thread, for
// as long as the user's session lasts, so that it can put a new connection
// in place of one the appliance closed while idle, or of one stuck behind
// what given-up requests still send on a slow link, without asking the user
// again. Never stored, never logged; the password's bytes are overwritten
// when it is let go.
class LoginDaConexao {
public:
    LoginDaConexao() = default;
    ~LoginDaConexao() { apagar(); }
    LoginDaConexao(const LoginDaConexao&) = delete;
    LoginDaConexao& operator=(const LoginDaConexao&) = delete;

    void guardar(const QString& equipamento, int porta, const QString& usuario, const QString& senha);
    void apagar();
    bool guardado() const { return porta_ > 0; }

    const QString& equipamento() const { return equipamento_; }
    int porta() const { return porta_; }
    const QString& usuario() const { return usuario_; }
    // The password as text, for one login; the caller overwrites its copy
    // (apagarTexto) once it is done.
    QString senha() const { return QString::fromUtf8(senha_); }
    static void apagarTexto(QString& texto);

private:
    QString equipamento_;
    int porta_ = 0;
    QString usuario_;
    QByteArray senha_;
};

} // namespace zuna
