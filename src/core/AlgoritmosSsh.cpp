#include "core/AlgoritmosSsh.h"

#include "core/Formatos.h"

#include <QtEndian>

#include <libssh2.h>

namespace zuna::algoritmos {

namespace {

// OpenSSH's client defaults (ssh -Q / ssh -G of OpenSSH 9.2), in its order;
// only those libssh2 has are offered.
const char* const kTrocasPadrao[] = {
    "sntrup761x25519-sha512@openssh.com",
    "curve25519-sha256",
    "curve25519-sha256@libssh.org",
    "ecdh-sha2-nistp256",
    "ecdh-sha2-nistp384",
    "ecdh-sha2-nistp521",
    "diffie-hellman-group-exchange-sha256",
    "diffie-hellman-group16-sha512",
    "diffie-hellman-group18-sha512",
    "diffie-hellman-group14-sha256",
};
const char* const kChavesPadrao[] = {
    "ssh-ed25519", "ecdsa-sha2-nistp256", "ecdsa-sha2-nistp384", "ecdsa-sha2-nistp521", "rsa-sha2-512", "rsa-sha2-256",
};
const char* const kCifrasPadrao[] = {
    "chacha20-poly1305@openssh.com", "aes128-ctr", "aes192-ctr", "aes256-ctr", "aes128-gcm@openssh.com",
    "aes256-gcm@openssh.com",
};
const char* const kMacsPadrao[] = {
    "umac-64-etm@openssh.com",
    "umac-128-etm@openssh.com",
    "hmac-sha2-256-etm@openssh.com",
    "hmac-sha2-512-etm@openssh.com",
    "hmac-sha1-etm@openssh.com",
    "umac-64@openssh.com",
    "umac-128@openssh.com",
    "hmac-sha2-256",
    "hmac-sha2-512",
    "hmac-sha1",
};

template <std::size_t N> QStringList listaDe(const char* const (&nomes)[N])
{
    QStringList lista;
    for (const char* nome : nomes)
        lista << QLatin1String(nome);
    return lista;
}

int metodoDe(Tipo tipo)
{
    switch (tipo) {
    case Tipo::TrocaDeChaves: return LIBSSH2_METHOD_KEX;
    case Tipo::ChaveDoEquipamento: return LIBSSH2_METHOD_HOSTKEY;
    case Tipo::Cifra: return LIBSSH2_METHOD_CRYPT_CS;
    case Tipo::Mac: return LIBSSH2_METHOD_MAC_CS;
    }
    return LIBSSH2_METHOD_KEX;
}

QStringList padraoDe(Tipo tipo)
{
    switch (tipo) {
    case Tipo::TrocaDeChaves: return listaDe(kTrocasPadrao);
    case Tipo::ChaveDoEquipamento: return listaDe(kChavesPadrao);
    case Tipo::Cifra: return listaDe(kCifrasPadrao);
    case Tipo::Mac: return listaDe(kMacsPadrao);
    }
    return {};
}

// Everything libssh2 has of one kind, weak ones included.
QStringList suportados(LIBSSH2_SESSION* sessao, Tipo tipo)
{
    const char** nomes = nullptr;
    const int n = libssh2_session_supported_algs(sessao, metodoDe(tipo), &nomes);
    QStringList lista;
    for (int i = 0; i < n; ++i)
        lista << QString::fromLatin1(nomes[i]);
    if (nomes)
        libssh2_free(sessao, nomes);
    return lista;
}

QStringList comuns(const QStringList& nossa, const QStringList& deles)
{
    QStringList r;
    for (const QString& nome : nossa) {
        if (deles.contains(nome))
            r << nome;
    }
    return r;
}

// The algorithm names of this client's own lists for a host-key type kept in
// the known-hosts file.
QStringList algoritmosDaChave(const QString& tipoGuardado)
{
    if (tipoGuardado == QLatin1String("ssh-rsa"))
        return {QStringLiteral("rsa-sha2-512"), QStringLiteral("rsa-sha2-256")};
    return {tipoGuardado};
}

bool definir(LIBSSH2_SESSION* sessao, int metodo, const QStringList& lista)
{
    if (lista.isEmpty())
        return false;
    const QByteArray texto = lista.join(QLatin1Char(',')).toLatin1();
    return libssh2_session_method_pref(sessao, metodo, texto.constData()) == 0;
}

// Reads a big-endian uint32 at `pos`; false past the end.
bool lerNumero(const QByteArray& dados, qsizetype& pos, quint32* valor)
{
    if (pos < 0 || dados.size() - pos < 4)
        return false;
    *valor = qFromBigEndian<quint32>(dados.constData() + pos);
    pos += 4;
    return true;
}

bool lerLista(const QByteArray& dados, qsizetype& pos, QStringList* lista)
{
    quint32 n = 0;
    if (!lerNumero(dados, pos, &n) || qsizetype(n) > dados.size() - pos)
        return false;
    const QByteArray texto = dados.mid(pos, qsizetype(n));
    pos += qsizetype(n);
    lista->clear();
    for (const QByteArray& nome : texto.split(',')) {
        if (!nome.isEmpty())
            *lista << QString::fromLatin1(nome);
    }
    return true;
}

// A name from the server, as it goes into a message.
QString nomeMostrado(const QString& nome)
{
    return dominio::textoSemControles(dominio::textoLimitado(nome, 64));
}

QString listaMostrada(const QStringList& nomes)
{
    QStringList limpos;
    for (const QString& n : dominio::itensLimitados(nomes))
        limpos << nomeMostrado(n);
    return limpos.join(QStringLiteral(", "));
}

// What a server lists beside its algorithms: markers of protocol extensions.
bool eMarcador(const QString& nome)
{
    return nome.startsWith(QLatin1String("ext-info-")) || nome.startsWith(QLatin1String("kex-strict-"));
}

QStringList semMarcadores(const QStringList& nomes)
{
    QStringList r;
    for (const QString& n : nomes) {
        if (!eMarcador(n))
            r << n;
    }
    return r;
}

QStringList unidas(const QStringList& a, const QStringList& b)
{
    QStringList r = a;
    for (const QString& n : b) {
        if (!r.contains(n))
            r << n;
    }
    return r;
}

} // namespace

bool preferir(LIBSSH2_SESSION* sessao, const QStringList& tiposConhecidos)
{
    QStringList chaves = oferecidos(sessao, Tipo::ChaveDoEquipamento);
    QStringList primeiras;
    for (const QString& tipo : tiposConhecidos) {
        for (const QString& nome : algoritmosDaChave(tipo)) {
            if (chaves.contains(nome) && !primeiras.contains(nome))
                primeiras << nome;
        }
    }
    for (const QString& nome : primeiras)
        chaves.removeAll(nome);
    chaves = primeiras + chaves;

    const QStringList cifras = oferecidos(sessao, Tipo::Cifra);
    const QStringList macs = oferecidos(sessao, Tipo::Mac);
    return definir(sessao, LIBSSH2_METHOD_KEX, oferecidos(sessao, Tipo::TrocaDeChaves))
        && definir(sessao, LIBSSH2_METHOD_HOSTKEY, chaves) && definir(sessao, LIBSSH2_METHOD_CRYPT_CS, cifras)
        && definir(sessao, LIBSSH2_METHOD_CRYPT_SC, cifras) && definir(sessao, LIBSSH2_METHOD_MAC_CS, macs)
        && definir(sessao, LIBSSH2_METHOD_MAC_SC, macs);
}

QStringList oferecidos(LIBSSH2_SESSION* sessao, Tipo tipo)
{
    return comuns(padraoDe(tipo), suportados(sessao, tipo));
}

OfertaDoServidor ofertaRecebida(const QByteArray& inicio)
{
    OfertaDoServidor oferta;
    // Lines before the version line are allowed; the first packet follows it.
    qsizetype pos = 0;
    for (;;) {
        const qsizetype fim = inicio.indexOf('\n', pos);
        if (fim < 0)
            return oferta;
        const bool versao = inicio.mid(pos, 4) == "SSH-";
        pos = fim + 1;
        if (versao)
            break;
    }
    quint32 tamanho = 0;
    if (!lerNumero(inicio, pos, &tamanho) || tamanho < 2 || qsizetype(tamanho) > inicio.size() - pos)
        return oferta;
    const quint8 enchimento = quint8(inicio.at(pos));
    if (enchimento >= tamanho - 1)
        return oferta;
    const QByteArray carga = inicio.mid(pos + 1, qsizetype(tamanho) - enchimento - 1);
    constexpr char kKexinit = 20;
    constexpr qsizetype kBiscoito = 16;
    if (carga.isEmpty() || carga.at(0) != kKexinit)
        return oferta;
    qsizetype p = 1 + kBiscoito;
    QStringList* listas[] = {&oferta.trocaDeChaves,       &oferta.chaves,
                             &oferta.cifrasParaOServidor, &oferta.cifrasDoServidor,
                             &oferta.macsParaOServidor,   &oferta.macsDoServidor};
    for (QStringList* lista : listas) {
        if (!lerLista(carga, p, lista))
            return OfertaDoServidor();
    }
    oferta.lida = true;
    return oferta;
}

QString semAcordo(LIBSSH2_SESSION* sessao, const OfertaDoServidor& servidor)
{
    if (!servidor.lida)
        return {};
    struct Parte {
        Tipo tipo;
        const char* fracos; // the kind, before the weak names it insisted on
        const char* nenhum; // "nenhum/nenhuma ..." of the kind
        QStringList ida, volta;
    };
    const Parte partes[] = {
        {Tipo::TrocaDeChaves, "troca de chaves", "nenhum método de troca de chaves", servidor.trocaDeChaves,
         servidor.trocaDeChaves},
        {Tipo::ChaveDoEquipamento, "chave do equipamento", "nenhum tipo de chave do equipamento", servidor.chaves,
         servidor.chaves},
        {Tipo::Cifra, "cifra", "nenhuma cifra", servidor.cifrasParaOServidor, servidor.cifrasDoServidor},
        {Tipo::Mac, "MAC (verificação de integridade)", "nenhum MAC (verificação de integridade)",
         servidor.macsParaOServidor, servidor.macsDoServidor},
    };
    QStringList fracos;
    QStringList frases;
    bool outrosFracos = false; // weak algorithms of a kind other than the host key
    bool semChave = false;     // no host-key type in common
    for (const Parte& parte : partes) {
        const QStringList nossos = oferecidos(sessao, parte.tipo);
        const QStringList ida = semMarcadores(parte.ida);
        const QStringList volta = semMarcadores(parte.volta);
        if (!comuns(nossos, ida).isEmpty() && !comuns(nossos, volta).isEmpty())
            continue;
        const QStringList deles = unidas(ida, volta);
        // What libssh2 could have used but this client does not offer.
        QStringList recusados;
        for (const QString& nome : comuns(deles, suportados(sessao, parte.tipo))) {
            if (!nossos.contains(nome))
                recusados << nome;
        }
        semChave = semChave || parte.tipo == Tipo::ChaveDoEquipamento;
        if (!recusados.isEmpty()) {
            fracos << QStringLiteral("%1 %2").arg(QString::fromUtf8(parte.fracos), listaMostrada(recusados));
            outrosFracos = outrosFracos || parte.tipo != Tipo::ChaveDoEquipamento;
            continue;
        }
        frases << QStringLiteral("O equipamento e este programa não têm %1 em comum: o equipamento aceita %2; "
                                 "este programa usa %3.")
                      .arg(QString::fromUtf8(parte.nenhum),
                           deles.isEmpty() ? QStringLiteral("nenhum") : listaMostrada(deles),
                           nossos.join(QStringLiteral(", ")));
    }
    if (!fracos.isEmpty()) {
        frases.prepend(QStringLiteral("O equipamento só aceita algoritmos fracos, que este programa não usa por "
                                      "segurança: %1.%2")
                           .arg(fracos.join(QStringLiteral("; ")),
                                outrosFracos ? QStringLiteral(" Ative no equipamento algoritmos atuais.") : QString()));
    }
    // A server with an RSA host key only (OpenSSH's stock setup on some
    // systems) is reached once it has a key of a type this client takes:
    // turning algorithms on in its settings does not give it one.
    if (semChave) {
        frases << QStringLiteral("Dê ao equipamento uma chave de identificação Ed25519 ou ECDSA: no OpenSSH, "
                                 "ssh-keygen -A cria as que faltam, e o sshd passa a usá-las ao reiniciar.");
    }
    return frases.join(QLatin1Char(' '));
}

} // namespace zuna::algoritmos
