#include "core/ChavesConhecidas.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QtEndian>

#include <libssh2.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace zuna::chaves {

namespace {

QMutex& travaDoArquivo()
{
    static QMutex trava;
    return trava;
}

QString& arquivoDefinido()
{
    static QString caminho;
    return caminho;
}

int bitDoTipo(int tipoLibssh2)
{
    switch (tipoLibssh2) {
    case LIBSSH2_HOSTKEY_TYPE_RSA: return LIBSSH2_KNOWNHOST_KEY_SSHRSA;
    case LIBSSH2_HOSTKEY_TYPE_DSS: return LIBSSH2_KNOWNHOST_KEY_SSHDSS;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_256: return LIBSSH2_KNOWNHOST_KEY_ECDSA_256;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_384: return LIBSSH2_KNOWNHOST_KEY_ECDSA_384;
    case LIBSSH2_HOSTKEY_TYPE_ECDSA_521: return LIBSSH2_KNOWNHOST_KEY_ECDSA_521;
    case LIBSSH2_HOSTKEY_TYPE_ED25519: return LIBSSH2_KNOWNHOST_KEY_ED25519;
    default: return 0;
    }
}

int bitDoNome(const QString& tipo)
{
    if (tipo == QLatin1String("ssh-rsa")) return LIBSSH2_KNOWNHOST_KEY_SSHRSA;
    if (tipo == QLatin1String("ssh-dss")) return LIBSSH2_KNOWNHOST_KEY_SSHDSS;
    if (tipo == QLatin1String("ecdsa-sha2-nistp256")) return LIBSSH2_KNOWNHOST_KEY_ECDSA_256;
    if (tipo == QLatin1String("ecdsa-sha2-nistp384")) return LIBSSH2_KNOWNHOST_KEY_ECDSA_384;
    if (tipo == QLatin1String("ecdsa-sha2-nistp521")) return LIBSSH2_KNOWNHOST_KEY_ECDSA_521;
    if (tipo == QLatin1String("ssh-ed25519")) return LIBSSH2_KNOWNHOST_KEY_ED25519;
    return 0;
}

struct LiberarColecao {
    void operator()(LIBSSH2_KNOWNHOSTS* h) const { libssh2_knownhost_free(h); }
};
using Colecao = std::unique_ptr<LIBSSH2_KNOWNHOSTS, LiberarColecao>;

struct LiberarSessao {
    void operator()(LIBSSH2_SESSION* s) const { libssh2_session_free(s); }
};

QString mensagemDeLeitura(const QString& caminho)
{
    return QStringLiteral("Não consegui ler a lista de equipamentos conhecidos (%1); "
                          "confira ou apague esse arquivo.")
        .arg(QDir::toNativeSeparators(caminho));
}

// The file is read and written where it stands: a symbolic link in its
// place, or in its folder's, would have the client trust the keys of
// whatever file it points at and rewrite that file. Such a path is refused,
// with what to do about it.
bool caminhoSemAtalho(const QString& caminho, QString* erro)
{
    const QFileInfo arquivo(caminho);
    const QFileInfo pasta(arquivo.absolutePath());
    if (!arquivo.isSymLink() && !pasta.isSymLink())
        return true;
    if (erro) {
        *erro = arquivo.isSymLink()
            ? QStringLiteral("A lista de equipamentos conhecidos (%1) é um link simbólico para outro arquivo; por "
                             "segurança não a leio nem a gravo. Apague esse link e conecte de novo.")
                  .arg(QDir::toNativeSeparators(caminho))
            : QStringLiteral("A pasta da lista de equipamentos conhecidos (%1) é um link simbólico para outro lugar; "
                             "por segurança não leio nem gravo a lista ali. Troque esse link por uma pasta e conecte "
                             "de novo.")
                  .arg(QDir::toNativeSeparators(pasta.filePath()));
    }
    return false;
}

// Reads the file into `hosts`. A missing file is an empty list.
bool lerArquivo(LIBSSH2_KNOWNHOSTS* hosts, const QString& caminho, QString* erro)
{
    if (!caminhoSemAtalho(caminho, erro))
        return false;
    if (!QFileInfo::exists(caminho))
        return true;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = mensagemDeLeitura(caminho);
        return false;
    }
    // Line by line, so that a line libssh2 cannot parse (a key type it does
    // not know, say) fails the check rather than silently hiding a host.
    while (!f.atEnd()) {
        const QByteArray linha = f.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        if (libssh2_knownhost_readline(hosts, linha.constData(), size_t(linha.size()),
                                       LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0) {
            if (erro) *erro = mensagemDeLeitura(caminho);
            return false;
        }
    }
    return true;
}

bool escreverTudo(int fd, const QByteArray& conteudo)
{
    qsizetype feito = 0;
    while (feito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

// Puts `conteudo` in place of the file at `caminho`: written to a new file
// of the same folder, created here (never an existing file nor a link's
// target) with the owner's read and write only, then renamed over the old
// name, which replaces the entry itself and follows no link. A failure
// leaves the old file as it was.
bool substituirArquivo(const QString& caminho, const QByteArray& conteudo)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    const QByteArray destino = QFile::encodeName(caminho);
    for (int tentativa = 0; tentativa < 16; ++tentativa) {
        const QByteArray temporario =
            QFile::encodeName(QStringLiteral("%1/.known_hosts.%2")
                                  .arg(pasta, QString::number(QRandomGenerator::global()->generate64(), 36)));
        const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        bool ok = ::fchmod(fd, 0600) == 0 && escreverTudo(fd, conteudo) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok && ::rename(temporario.constData(), destino.constData()) == 0)
            return true;
        ::unlink(temporario.constData());
        return false;
    }
    return false;
}

QByteArray linhaDe(LIBSSH2_KNOWNHOSTS* hosts, libssh2_knownhost* entrada)
{
    std::vector<char> buf(16384);
    size_t tamanho = 0;
    if (libssh2_knownhost_writeline(hosts, entrada, buf.data(), buf.size(), &tamanho,
                                    LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0)
        return {};
    return QByteArray(buf.data(), qsizetype(tamanho));
}

int conferirEm(LIBSSH2_KNOWNHOSTS* hosts, const QByteArray& nome, const QByteArray& chave, int bit,
               libssh2_knownhost** achada)
{
    return libssh2_knownhost_checkp(hosts, nome.constData(), -1, chave.constData(), size_t(chave.size()),
                                    LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | bit, achada);
}

} // namespace

QString arquivo()
{
    QMutexLocker trava(&travaDoArquivo());
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/known_hosts");
}

void definirArquivo(const QString& caminho)
{
    QMutexLocker trava(&travaDoArquivo());
    arquivoDefinido() = caminho;
}

QString nomeDoHost(const QString& equipamento, int porta)
{
    QString host = equipamento.trimmed();
    // An IPv6 zone names an interface of this computer, whose name tells
    // letter case apart: only the address before it is put in lower case.
    const qsizetype zona = host.indexOf(QLatin1Char('%'));
    host = zona < 0 ? host.toLower() : host.left(zona).toLower() + host.mid(zona);
    if (porta == 22)
        return host;
    // One multi-argument arg: a "%1" inside the address is never taken for
    // the port's placeholder.
    return QStringLiteral("[%1]:%2").arg(host, QString::number(porta));
}

QString impressaoSha256(const QByteArray& chave)
{
    const QByteArray resumo = QCryptographicHash::hash(chave, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:")
        + QString::fromLatin1(resumo.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

QString tipoDaChave(const QByteArray& chave)
{
    if (chave.size() < 4)
        return {};
    const quint32 n = qFromBigEndian<quint32>(chave.constData());
    if (n == 0 || n > 64 || qsizetype(n) > chave.size() - 4)
        return {};
    return QString::fromLatin1(chave.constData() + 4, qsizetype(n));
}

bool conferir(LIBSSH2_SESSION* sessao, const QString& equipamento, int porta, ChaveDoEquipamento* chave,
              QString* erro)
{
    size_t tamanho = 0;
    int tipo = 0;
    const char* bruta = libssh2_session_hostkey(sessao, &tamanho, &tipo);
    if (!bruta || tamanho == 0 || bitDoTipo(tipo) == 0) {
        if (erro) *erro = QStringLiteral("O equipamento não apresentou uma chave de identificação que eu saiba conferir.");
        return false;
    }
    return conferirChave(equipamento, porta, QByteArray(bruta, qsizetype(tamanho)), chave, erro);
}

bool conferirChave(const QString& equipamento, int porta, const QByteArray& apresentada, ChaveDoEquipamento* chave,
                   QString* erro)
{
    ChaveDoEquipamento c;
    c.equipamento = equipamento;
    c.porta = porta;
    c.chave = apresentada;
    c.tipo = tipoDaChave(c.chave);
    c.impressao = impressaoSha256(c.chave);
    const int bit = bitDoNome(c.tipo);
    if (bit == 0) {
        if (erro) *erro = QStringLiteral("O equipamento não apresentou uma chave de identificação que eu saiba conferir.");
        return false;
    }

    std::unique_ptr<LIBSSH2_SESSION, LiberarSessao> sessao(libssh2_session_init());
    Colecao hosts(sessao ? libssh2_knownhost_init(sessao.get()) : nullptr);
    if (!hosts) {
        if (erro) *erro = QStringLiteral("Não consegui conferir a chave do equipamento.");
        return false;
    }
    if (!lerArquivo(hosts.get(), arquivo(), erro))
        return false;

    const auto guardada = [&c](const libssh2_knownhost* achada) {
        if (achada && achada->key) {
            const QByteArray blob = QByteArray::fromBase64(QByteArray(achada->key));
            c.tipoGuardado = tipoDaChave(blob);
            c.impressaoGuardada = impressaoSha256(blob);
        }
    };
    const QByteArray nome = nomeDoHost(equipamento, porta).toUtf8();
    libssh2_knownhost* achada = nullptr;
    switch (conferirEm(hosts.get(), nome, c.chave, bit, &achada)) {
    case LIBSSH2_KNOWNHOST_CHECK_MATCH:
        c.situacao = ChaveDoEquipamento::Situacao::Confiavel;
        break;
    case LIBSSH2_KNOWNHOST_CHECK_MISMATCH:
        c.situacao = ChaveDoEquipamento::Situacao::Mudou;
        guardada(achada);
        break;
    case LIBSSH2_KNOWNHOST_CHECK_NOTFOUND:
        // No key of this type is kept: a new key to confirm, as for OpenSSH,
        // also when the host has one of another type (an appliance that
        // gained or dropped a key type, a kept type this client no longer
        // offers). That one is named; it is no proof of an impostor.
        c.situacao = ChaveDoEquipamento::Situacao::Desconhecida;
        achada = nullptr;
        if (conferirEm(hosts.get(), nome, c.chave, 0, &achada) == LIBSSH2_KNOWNHOST_CHECK_MISMATCH)
            guardada(achada);
        break;
    default:
        if (erro) *erro = QStringLiteral("Não consegui conferir a chave do equipamento.");
        return false;
    }
    if (chave) *chave = c;
    return true;
}

QString mensagemDaChave(const ChaveDoEquipamento& chave)
{
    switch (chave.situacao) {
    case ChaveDoEquipamento::Situacao::Confiavel:
        return {};
    case ChaveDoEquipamento::Situacao::Desconhecida:
        if (!chave.tipoGuardado.isEmpty()) {
            return QStringLiteral("O equipamento apresentou uma chave %1 que este computador ainda não conhece; "
                                  "para este endereço ele guardou uma chave de outro tipo (%2). Confira a impressão "
                                  "digital da chave nova (%1 %3) antes de confiar nela; a senha não foi enviada.")
                .arg(chave.tipo, chave.tipoGuardado, chave.impressao);
        }
        return QStringLiteral("Este equipamento ainda não é conhecido. Confira a impressão digital "
                              "da chave dele (%1 %2) antes de confiar nele; a senha não foi enviada.")
            .arg(chave.tipo, chave.impressao);
    case ChaveDoEquipamento::Situacao::Mudou:
        return QStringLiteral("A chave do equipamento mudou desde a última conexão: pode ser outro "
                              "aparelho se passando por ele. Guardada: %1 %2. Recebida: %3 %4. "
                              "A senha não foi enviada.")
            .arg(chave.tipoGuardado, chave.impressaoGuardada, chave.tipo, chave.impressao);
    }
    return {};
}

QStringList tiposGuardados(const QString& equipamento, int porta)
{
    std::unique_ptr<LIBSSH2_SESSION, LiberarSessao> sessao(libssh2_session_init());
    if (!sessao)
        return {};
    Colecao hosts(libssh2_knownhost_init(sessao.get()));
    if (!hosts || !lerArquivo(hosts.get(), arquivo(), nullptr))
        return {};
    const QByteArray nome = nomeDoHost(equipamento, porta).toUtf8();
    // Each entry alone, checked against the host's name with a key that no
    // entry holds: a mismatch is an entry of this host (hashed ones too).
    const QByteArray nenhuma(32, '\0');
    QStringList tipos;
    libssh2_knownhost* entrada = nullptr;
    libssh2_knownhost* anterior = nullptr;
    while (libssh2_knownhost_get(hosts.get(), &entrada, anterior) == 0) {
        anterior = entrada;
        const QByteArray linha = linhaDe(hosts.get(), entrada);
        Colecao sozinha(libssh2_knownhost_init(sessao.get()));
        if (linha.isEmpty() || !sozinha
            || libssh2_knownhost_readline(sozinha.get(), linha.constData(), size_t(linha.size()),
                                          LIBSSH2_KNOWNHOST_FILE_OPENSSH)
                != 0
            || conferirEm(sozinha.get(), nome, nenhuma, 0, nullptr) != LIBSSH2_KNOWNHOST_CHECK_MISMATCH
            || !entrada->key)
            continue;
        const QString tipo = tipoDaChave(QByteArray::fromBase64(QByteArray(entrada->key)));
        if (!tipo.isEmpty() && !tipos.contains(tipo))
            tipos << tipo;
    }
    return tipos;
}

bool gravar(const ChaveDoEquipamento& chave, QString* erro)
{
    const QString caminho = arquivo();
    const QString falhaDeEscrita =
        QStringLiteral("Não consegui guardar a chave do equipamento em %1.").arg(QDir::toNativeSeparators(caminho));
    const int bit = bitDoNome(tipoDaChave(chave.chave));
    if (!chave.valida() || bit == 0) {
        if (erro) *erro = QStringLiteral("Chave do equipamento inválida; conecte de novo para lê-la outra vez.");
        return false;
    }

    std::unique_ptr<LIBSSH2_SESSION, LiberarSessao> sessao(libssh2_session_init());
    if (!sessao) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    Colecao atual(libssh2_knownhost_init(sessao.get()));
    Colecao nova(libssh2_knownhost_init(sessao.get()));
    if (!atual || !nova) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    if (!lerArquivo(atual.get(), caminho, erro))
        return false;

    const QByteArray nome = nomeDoHost(chave.equipamento, chave.porta).toUtf8();
    QByteArray conteudo;
    // Keep every entry that is not for this host (hashed ones included: each
    // entry is checked alone against the host's name).
    libssh2_knownhost* entrada = nullptr;
    libssh2_knownhost* anterior = nullptr;
    while (libssh2_knownhost_get(atual.get(), &entrada, anterior) == 0) {
        anterior = entrada;
        const QByteArray linha = linhaDe(atual.get(), entrada);
        if (linha.isEmpty())
            continue;
        Colecao sozinha(libssh2_knownhost_init(sessao.get()));
        if (!sozinha
            || libssh2_knownhost_readline(sozinha.get(), linha.constData(), size_t(linha.size()),
                                          LIBSSH2_KNOWNHOST_FILE_OPENSSH) != 0) {
            conteudo += linha;
            continue;
        }
        if (conferirEm(sozinha.get(), nome, chave.chave, 0, nullptr) == LIBSSH2_KNOWNHOST_CHECK_NOTFOUND) {
            conteudo += linha;
            continue;
        }
        // This host's: a new key goes beside the kept ones of other types.
        if (chave.situacao == ChaveDoEquipamento::Situacao::Desconhecida && entrada->key
            && tipoDaChave(QByteArray::fromBase64(QByteArray(entrada->key))) != tipoDaChave(chave.chave))
            conteudo += linha;
    }

    libssh2_knownhost* acrescentada = nullptr;
    if (libssh2_knownhost_addc(nova.get(), nome.constData(), nullptr, chave.chave.constData(),
                               size_t(chave.chave.size()), nullptr, 0,
                               LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | bit, &acrescentada)
            != 0
        || !acrescentada) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    const QByteArray linhaNova = linhaDe(nova.get(), acrescentada);
    if (linhaNova.isEmpty()) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    conteudo += linhaNova;

    QMutexLocker trava(&travaDoArquivo());
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    // Again, now that the folder is there: what stands at the path now is
    // what the rename replaces.
    if (!caminhoSemAtalho(caminho, erro))
        return false;
    if (!substituirArquivo(caminho, conteudo)) {
        if (erro) *erro = falhaDeEscrita;
        return false;
    }
    return true;
}

} // namespace zuna::chaves
