#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;

namespace zuna {

// The host key an appliance presented, and how it compares with the one kept
// for that address and port in the known-hosts file.
struct ChaveDoEquipamento {
    enum class Situacao {
        Confiavel,   // known and matching: the login goes on
        Desconhecida, // never seen (kept keys of other types aside): the user must confirm the fingerprint
        Mudou,       // differs from the stored one of its type: refused unless the user replaces it
    };

    Situacao situacao = Situacao::Desconhecida;
    QString equipamento;        // address as given to conectar
    int porta = 22;             // effective port
    QString tipo;               // "ssh-ed25519", "ecdsa-sha2-nistp256", "ssh-rsa", ...
    QString impressao;          // "SHA256:" + base64 without padding, as OpenSSH prints it
    // Mudou: the stored key of that type. Desconhecida: a key of another
    // type kept for the same address and port (empty when none is), as
    // OpenSSH tells a key of a new type from a changed one.
    QString tipoGuardado;
    QString impressaoGuardada;
    QByteArray chave;           // the key blob exactly as the appliance sent it

    bool valida() const { return !chave.isEmpty() && !equipamento.isEmpty(); }
};

// The known-hosts file (OpenSSH format) kept in the application's data folder.
// Entries are "host" for port 22 and "[host]:port" otherwise.
namespace chaves {

// The file in use: QStandardPaths::AppDataLocation + "/known_hosts", unless
// another was set (tests). Safe from any thread.
QString arquivo();
void definirArquivo(const QString& caminho); // empty: back to the default

// "host" or "[host]:port", host in lower case (an IPv6 zone after "%" kept as
// given). Different addresses or ports never give the same name.
QString nomeDoHost(const QString& equipamento, int porta);

// "SHA256:" + base64 (no padding) of the SHA-256 of the key blob.
QString impressaoSha256(const QByteArray& chave);

// The algorithm name at the head of a key blob ("" when malformed).
QString tipoDaChave(const QByteArray& chave);

// After the handshake on `sessao`: compares the presented key with the file.
// Returns false (with the message in `erro`) when the check itself could not
// be made; the caller must then stop before authenticating.
bool conferir(LIBSSH2_SESSION* sessao, const QString& equipamento, int porta, ChaveDoEquipamento* chave,
              QString* erro);

// The same comparison for a key blob `apresentada` (what conferir does once
// it has the key): the same type's kept key decides between Confiavel and
// Mudou; a key of a type not kept is Desconhecida, naming a kept key of
// another type when there is one.
bool conferirChave(const QString& equipamento, int porta, const QByteArray& apresentada, ChaveDoEquipamento* chave,
                   QString* erro);

// Why a login stops at the key `chave` (empty when it is Confiavel): the
// password is not sent before the user confirms it.
QString mensagemDaChave(const ChaveDoEquipamento& chave);

// The types of the keys kept for that address and port ("ssh-ed25519",
// "ecdsa-sha2-nistp256", ...), in the file's order; empty when none is kept
// or the file cannot be read (conferir then says why).
QStringList tiposGuardados(const QString& equipamento, int porta);

// Keeps `chave` for its host. A key the user confirmed as new (Desconhecida)
// goes beside the host's kept keys of other types, as OpenSSH adds it; one
// that replaces a changed key (Mudou) takes the place of every stored key of
// that host. Returns false with a message when the file cannot be written.
// The new list goes to a file created beside the old one (owner's read and
// write only) and takes its name: no existing file has its mode changed.
// A file or folder that is a symbolic link is neither read (conferir fails
// too) nor written: false, with a message that says so.
bool gravar(const ChaveDoEquipamento& chave, QString* erro);

} // namespace chaves
} // namespace zuna

Q_DECLARE_METATYPE(zuna::ChaveDoEquipamento)
