#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real OpenSSH server on 127.0.0.1 for tests and the benchmark: its own
// configuration and host key in a temporary folder, password login for one
// local account whose random password is set for this run only (and locked
// again when the server stops). Needs root and the openssh-server package.
// One server at a time owns an account, also across processes: a second test
// run (another build folder) waits for the first instead of resetting its
// password.
class ServidorSshd {
public:
    explicit ServidorSshd(const QString& conta);
    ~ServidorSshd();

    // Lines of sshd_config that go ahead of the fixture's own (sshd takes the
    // first value of each keyword), e.g. "RekeyLimit 1M". Before iniciar.
    void definirLinhasDeConfiguracao(const QString& linhas) { linhasExtras = linhas; }

    // Starts the server; on failure returns false with the reason.
    bool iniciar(QString* motivo);
    // Replaces the host key (a new ed25519 key) and restarts the server.
    bool trocarChave(QString* motivo);
    // Restarts the server with `linhas` in place of those given to
    // definirLinhasDeConfiguracao (HostKey lines add keys).
    bool reconfigurar(const QString& linhas, QString* motivo);
    // With a text, the next start runs sshd in a mount namespace of its own
    // whose /etc (an overlay of the machine's, changed nowhere else) holds
    // /etc/nologin with that text, as an appliance under maintenance does.
    // Needs unshare and overlayfs. Empty: the machine's own /etc again.
    void definirManutencao(const QByteArray& aviso) { avisoDeManutencao = aviso; }
    void parar();

    int porta() const { return portaAtual; }
    QString usuario() const { return conta; }
    QString senha() const { return senhaAtual; }
    QString pasta() const { return dir ? dir->path() : QString(); }
    QString chavePublica() const; // path of the current host key's .pub file
    // What the server logged so far (LogLevel VERBOSE), and where.
    QString registro();
    QString arquivoDoRegistro() const { return pasta() + QStringLiteral("/sshd.log"); }

    // "SHA256:..." as ssh-keygen -lf prints it for a public key file.
    static QString impressaoDoArquivo(const QString& arquivoPub);
    // Makes a fresh key pair in `pasta`; returns the .pub path ("" on failure).
    static QString gerarChave(const QString& pasta, const QString& nome, const QString& tipo);

    // Whether a failure to start must fail the test (CI) or may skip it.
    static bool obrigatorio();

private:
    bool prepararConta(QString* motivo);
    bool travarConta(QString* motivo);
    bool subir(QString* motivo);

    QString conta;
    QString linhasExtras;
    QString senhaAtual;
    int portaAtual = 0;
    int geracao = 0;
    QByteArray avisoDeManutencao; // see definirManutencao
    int trava = -1; // descriptor holding the account's lock (flock) while this server owns it
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> processo;
};

// In a test: starts `servidor` or skips/fails with the reason.
#define ZUNA_EXIGIR_SSHD(servidor)                                                        \
    do {                                                                                  \
        QString motivo_;                                                                  \
        if (!(servidor).iniciar(&motivo_)) {                                              \
            if (ServidorSshd::obrigatorio())                                              \
                QFAIL(qPrintable(QStringLiteral("sshd não subiu: ") + motivo_));          \
            QSKIP(qPrintable(QStringLiteral("sshd indisponível, teste pulado: ") + motivo_)); \
        }                                                                                 \
    } while (false)
