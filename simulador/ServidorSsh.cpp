#include "simulador/ServidorSsh.h"

#include "simulador/Equipamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace zuna::sim {

namespace {

constexpr int kMaxTentativas = 5;                        // password attempts per connection
constexpr auto kPrazoDoLogin = std::chrono::seconds(30); // to finish the login
constexpr qsizetype kMaxEntrada = 64 * 1024 * 1024;      // standard input kept per command
constexpr int kLimiteDoEsvaziamentoMs = 10000;           // flushing before a simulated drop
constexpr int kFatia = 50;                               // ms per poll while idle or waiting
constexpr int kPassoAoServir = 20;                       // ms between polls while a reply is made

using Relogio = std::chrono::steady_clock;

// One channel of a connection, from its opening to its closing.
struct CanalAberto {
    ssh_channel canal = nullptr;
    ssh_channel_callbacks_struct cb{};
    const Equipamento* equipamento = nullptr;
    QString comando;
    QByteArray entrada;
    bool temExec = false;
    bool leEntrada = false;
    bool eof = false;
    bool fechado = false; // the client closed it
    bool executado = false;
};

} // namespace

struct ServidorSsh::Interno {
    Equipamento& equipamento;
    explicit Interno(Equipamento& e) : equipamento(e) { }

    // One SSH connection: its thread and the descriptor kept to end it from outside.
    struct Conexao {
        int guarda = -1; // the accepted socket (libssh owns a duplicate); shut down to end the connection
        std::thread fio;
        std::atomic<bool> terminou{false};
    };

    std::atomic<bool> parando{false};
    std::atomic<long> prazoDoAperto{10}; // seconds
    int escuta = -1;
    int despertar[2] = {-1, -1};
    quint16 portaEscutada = 0;
    QString caminhoDaChave;
    QString digital;
    QString publica;
    ssh_bind bind = nullptr;
    std::thread aceitador;
    mutable std::mutex trava; // guards conexoes
    std::list<std::unique_ptr<Conexao>> conexoes;

    void aceitar();
    void recolherTerminadas(bool todas);
    void atender(ssh_session s, Conexao* c);
};

namespace {

// State of one connection's thread, reached from libssh's callbacks.
struct Atendimento {
    Equipamento& equipamento;
    const std::atomic<bool>& parando;
    ssh_session sessao;
    int guarda;
    ssh_event evento = nullptr;
    QString usuario;
    bool autenticado = false;
    bool derrubada = false;
    int tentativas = 0;
    std::list<CanalAberto> canais;

    bool conectada() const
    {
        return !parando.load() && !derrubada && ssh_is_connected(sessao)
            && !(ssh_get_status(sessao) & (SSH_CLOSED | SSH_CLOSED_ERROR));
    }
};

// Whether the appliance is frozen now: nothing is read or answered meanwhile.
bool congelado(const Equipamento& e)
{
    return e.ligadoNoCenario(&Cenario::congelarConexoes);
}

int aoSenha(ssh_session, const char* usuario, const char* senha, void* dados)
{
    auto* a = static_cast<Atendimento*>(dados);
    const QString u = QString::fromUtf8(usuario);
    if (!a->autenticado && a->equipamento.autenticar(u, QString::fromUtf8(senha))) {
        a->usuario = u;
        a->autenticado = true;
        return SSH_AUTH_SUCCESS;
    }
    ++a->tentativas;
    return SSH_AUTH_DENIED;
}

int aoDados(ssh_session, ssh_channel, void* dados, uint32_t tamanho, int ehErro, void* usuario)
{
    auto* c = static_cast<CanalAberto*>(usuario);
    if (!ehErro && c->entrada.size() + qsizetype(tamanho) <= kMaxEntrada)
        c->entrada.append(static_cast<const char*>(dados), qsizetype(tamanho));
    return int(tamanho);
}

void aoFimDaEntrada(ssh_session, ssh_channel, void* usuario)
{
    static_cast<CanalAberto*>(usuario)->eof = true;
}

void aoFechar(ssh_session, ssh_channel, void* usuario)
{
    static_cast<CanalAberto*>(usuario)->fechado = true;
}

int aoExec(ssh_session, ssh_channel, const char* comando, void* usuario)
{
    auto* c = static_cast<CanalAberto*>(usuario);
    if (c->temExec || c->equipamento->ligadoNoCenario(&Cenario::recusarComandos))
        return 1; // one command per channel
    c->temExec = true;
    c->comando = QString::fromUtf8(comando);
    // A line ending in "-" waits for its standard input to the end.
    c->leEntrada = c->equipamento->leEntrada(c->comando);
    return 0;
}

ssh_channel aoAbrirCanal(ssh_session sessao, void* dados)
{
    auto* a = static_cast<Atendimento*>(dados);
    if (!a->autenticado || a->equipamento.ligadoNoCenario(&Cenario::recusarCanais))
        return nullptr;
    ssh_channel canal = ssh_channel_new(sessao);
    if (!canal)
        return nullptr;
    CanalAberto& c = a->canais.emplace_back();
    c.canal = canal;
    c.equipamento = &a->equipamento;
    c.cb.userdata = &c;
    c.cb.channel_data_function = aoDados;
    c.cb.channel_eof_function = aoFimDaEntrada;
    c.cb.channel_close_function = aoFechar;
    c.cb.channel_exec_request_function = aoExec;
    ssh_callbacks_init(&c.cb);
    ssh_set_channel_callbacks(canal, &c.cb);
    return canal;
}

// The channel side of a running command.
class TerminalSsh : public Terminal {
public:
    TerminalSsh(Atendimento& a, CanalAberto& c) : at(a), canal(c) { }

    bool escrever(const QByteArray& dados) override { return mandar(dados, false); }
    bool escreverErro(const QByteArray& dados) override { return mandar(dados, true); }

    bool esperar(int ms) override
    {
        const auto limite = Relogio::now() + std::chrono::milliseconds(std::max(ms, 0));
        while (aberto()) {
            const auto falta = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count();
            if (falta <= 0)
                return true;
            if (congelado(at.equipamento))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            else
                ssh_event_dopoll(at.evento, int(std::min<long long>(falta, kFatia)));
        }
        return false;
    }

    bool aberto() const override { return at.conectada() && !canal.fechado && ssh_channel_is_open(canal.canal); }

    void definirStatus(int s) override { status = s; }

    void derrubarConexao() override
    {
        // What was written before the drop goes out with it: libssh may
        // still hold the last packets (it sends them once its poll finds the
        // socket writable), and the shutdown would leave them unsent. Bounded,
        // for a client that stopped reading.
        const auto limite = Relogio::now() + std::chrono::milliseconds(kLimiteDoEsvaziamentoMs);
        while ((ssh_get_poll_flags(at.sessao) & SSH_WRITE_PENDING) && at.conectada() && Relogio::now() < limite)
            ssh_event_dopoll(at.evento, kFatia);
        at.derrubada = true;
        ::shutdown(at.guarda, SHUT_RDWR);
    }

    void reterAteDerrubar() override
    {
        // The kernel holds the last, partial segment until the shutdown,
        // which sends it with the close.
        const int sim = 1;
        ::setsockopt(at.guarda, IPPROTO_TCP, TCP_CORK, &sim, sizeof sim);
    }

    // The reply is made on a thread of its own while this one polls the
    // connection, as between the pieces of a stream.
    void servindo(const std::function<void()>& fazer) override
    {
        std::mutex trava;
        std::condition_variable pronto;
        bool feito = false;
        std::thread fio([&] {
            fazer();
            {
                std::lock_guard guarda(trava);
                feito = true;
            }
            pronto.notify_one();
        });
        for (;;) {
            {
                std::unique_lock espera(trava);
                if (pronto.wait_for(espera, std::chrono::milliseconds(kPassoAoServir), [&] { return feito; }))
                    break;
            }
            // What came meanwhile (a keep-alive, another channel's request)
            // is answered now, without waiting for more.
            if (!congelado(at.equipamento) && at.conectada())
                ssh_event_dopoll(at.evento, 0);
        }
        fio.join();
    }

    // Nothing on this connection is read or answered meanwhile: the client's
    // bytes pile up in the socket, as behind a dead link.
    void congelar(int ms) override
    {
        const auto limite = Relogio::now() + std::chrono::milliseconds(ms);
        while (!at.parando.load() && (ms < 0 || Relogio::now() < limite))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    int status = 0;

private:
    bool mandar(const QByteArray& dados, bool erro)
    {
        qsizetype enviado = 0;
        while (enviado < dados.size()) {
            if (!aberto())
                return false;
            const uint32_t n = uint32_t(std::min<qsizetype>(dados.size() - enviado, 1 << 20));
            const int r = erro ? ssh_channel_write_stderr(canal.canal, dados.constData() + enviado, n)
                               : ssh_channel_write(canal.canal, dados.constData() + enviado, n);
            if (r < 0)
                return false;
            enviado += r;
        }
        return aberto();
    }

    Atendimento& at;
    CanalAberto& canal;
};

bool prontoParaRodar(const CanalAberto& c)
{
    return c.temExec && !c.executado && !c.fechado && (!c.leEntrada || c.eof);
}

// The host key: read when present, otherwise generated and written (0600) first.
ssh_key carregarOuGerarChave(const QString& caminho, QString* erro)
{
    ssh_key chave = nullptr;
    const QByteArray arquivo = QFile::encodeName(caminho);
    if (QFileInfo::exists(caminho)) {
        if (ssh_pki_import_privkey_file(arquivo.constData(), nullptr, nullptr, nullptr, &chave) != SSH_OK) {
            *erro = QStringLiteral("não consegui ler a chave do servidor em %1").arg(caminho);
            return nullptr;
        }
        return chave;
    }
    if (ssh_pki_generate(SSH_KEYTYPE_ED25519, 0, &chave) != SSH_OK) {
        *erro = QStringLiteral("não consegui gerar a chave ed25519 do servidor");
        return nullptr;
    }
    // Written under a temporary name and renamed, so a half-written key is never read.
    const QByteArray temporario = arquivo + ".tmp" + QByteArray::number(qint64(::getpid()));
    const mode_t antes = ::umask(077);
    const int r = ssh_pki_export_privkey_file(chave, nullptr, nullptr, nullptr, temporario.constData());
    ::umask(antes);
    if (r != SSH_OK || ::rename(temporario.constData(), arquivo.constData()) != 0) {
        ::unlink(temporario.constData());
        ssh_key_free(chave);
        *erro = QStringLiteral("não consegui gravar a chave do servidor em %1").arg(caminho);
        return nullptr;
    }
    return chave;
}

} // namespace

namespace {

// A peer that is no SSH server: lines of garbage for as long as the client
// reads them, never a banner. Ends when the client hangs up or the server stops.
void inundar(int soquete, const std::atomic<bool>& parando)
{
    const QByteArray lixo = QByteArray("isto nao e a faixa de um servidor ssh 0123456789\r\n").repeated(256);
    while (!parando.load()) {
        pollfd p{soquete, POLLOUT, 0};
        const int r = ::poll(&p, 1, kFatia);
        if (r < 0 || (r > 0 && (p.revents & (POLLERR | POLLHUP))))
            return;
        if (r > 0 && ::send(soquete, lixo.constData(), size_t(lixo.size()), MSG_NOSIGNAL | MSG_DONTWAIT) < 0
            && errno != EAGAIN && errno != EWOULDBLOCK)
            return;
    }
}

} // namespace

void ServidorSsh::Interno::atender(ssh_session s, Conexao* conexao)
{
    if (equipamento.ligadoNoCenario(&Cenario::inundarAntesDaFaixa)) {
        inundar(conexao->guarda, parando);
        ssh_free(s);
        conexao->terminou = true;
        return;
    }
    Atendimento a{equipamento, parando, s, conexao->guarda};

    ssh_server_callbacks_struct cb{};
    cb.userdata = &a;
    cb.auth_password_function = aoSenha;
    cb.channel_open_request_session_function = aoAbrirCanal;
    ssh_callbacks_init(&cb);
    ssh_set_server_callbacks(s, &cb);
    ssh_set_auth_methods(s, SSH_AUTH_METHOD_PASSWORD);
    long prazo = prazoDoAperto;
    ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &prazo);

    if (ssh_handle_key_exchange(s) == SSH_OK) {
        a.evento = ssh_event_new();
        ssh_event_add_session(a.evento, s);
        const auto inicio = Relogio::now();
        while (a.conectada() && a.tentativas < kMaxTentativas
               && (a.autenticado || Relogio::now() - inicio < kPrazoDoLogin)) {
            if (congelado(equipamento)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            auto it = std::find_if(a.canais.begin(), a.canais.end(), prontoParaRodar);
            if (it == a.canais.end()) {
                ssh_event_dopoll(a.evento, kFatia);
            } else {
                CanalAberto& c = *it;
                c.executado = true;
                TerminalSsh t(a, c);
                equipamento.executar(c.comando, a.usuario, c.leEntrada ? c.entrada : QByteArray(), t);
                c.entrada.clear();
                if (t.aberto()) {
                    ssh_channel_request_send_exit_status(c.canal, t.status);
                    ssh_channel_send_eof(c.canal);
                    ssh_channel_close(c.canal);
                }
            }
            // Channels that are over on both sides are let go.
            for (auto i = a.canais.begin(); i != a.canais.end();) {
                if (i->fechado && (i->executado || !i->temExec)) {
                    ssh_remove_channel_callbacks(i->canal, &i->cb);
                    ssh_channel_free(i->canal);
                    i = a.canais.erase(i);
                } else {
                    ++i;
                }
            }
        }
        ssh_event_remove_session(a.evento, s);
        ssh_event_free(a.evento);
    }
    for (CanalAberto& c : a.canais)
        ssh_remove_channel_callbacks(c.canal, &c.cb);
    if (!a.derrubada && ssh_is_connected(s))
        ssh_disconnect(s);
    ssh_free(s); // frees the channels and closes libssh's socket
    conexao->terminou = true;
}

void ServidorSsh::Interno::recolherTerminadas(bool todas)
{
    std::list<std::unique_ptr<Conexao>> prontas;
    {
        std::lock_guard trancado(trava);
        for (auto it = conexoes.begin(); it != conexoes.end();) {
            if (todas || (*it)->terminou) {
                prontas.push_back(std::move(*it));
                it = conexoes.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : prontas) {
        if (c->fio.joinable())
            c->fio.join();
        ::close(c->guarda);
    }
}

void ServidorSsh::Interno::aceitar()
{
    while (!parando) {
        pollfd fds[2] = {{escuta, POLLIN, 0}, {despertar[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, 1000);
        recolherTerminadas(false);
        if (parando)
            break;
        if (r <= 0 || !(fds[0].revents & POLLIN))
            continue;
        const int soquete = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (soquete < 0)
            continue;
        // Small packets (exit status, end of file, close) go out at once, not after the peer's delayed ACK.
        const int um = 1;
        ::setsockopt(soquete, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
        const int copia = ::fcntl(soquete, F_DUPFD_CLOEXEC, 0);
        ssh_session s = copia >= 0 ? ssh_new() : nullptr;
        if (!s || ssh_bind_accept_fd(bind, s, copia) != SSH_OK) {
            if (s)
                ssh_free(s);
            if (copia >= 0)
                ::close(copia);
            ::close(soquete);
            continue;
        }
        auto conexao = std::make_unique<Conexao>();
        conexao->guarda = soquete;
        Conexao* c = conexao.get();
        std::lock_guard trancado(trava);
        conexoes.push_back(std::move(conexao));
        c->fio = std::thread([this, s, c] { atender(s, c); });
    }
}

ServidorSsh::ServidorSsh(Equipamento& equipamento) : d(std::make_unique<Interno>(equipamento))
{
}

ServidorSsh::~ServidorSsh()
{
    parar();
}

bool ServidorSsh::iniciar(const QString& pastaDaChave, quint16 porta, QString* erro)
{
    parar();
    QString motivo;
    auto falhar = [&](const QString& m) {
        motivo = m;
        if (erro)
            *erro = motivo;
        parar();
        return false;
    };

    if (!QDir().mkpath(pastaDaChave))
        return falhar(QStringLiteral("não consegui criar a pasta da chave %1").arg(pastaDaChave));
    d->caminhoDaChave = QDir(pastaDaChave).absoluteFilePath(QStringLiteral("ssh_host_ed25519_key"));
    ssh_key chave = carregarOuGerarChave(d->caminhoDaChave, &motivo);
    if (!chave)
        return falhar(motivo);
    unsigned char* hash = nullptr;
    size_t tamanho = 0;
    if (ssh_get_publickey_hash(chave, SSH_PUBLICKEY_HASH_SHA256, &hash, &tamanho) == SSH_OK) {
        char* texto = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, tamanho);
        d->digital = QString::fromLatin1(texto);
        ssh_string_free_char(texto);
        ssh_clean_pubkey_hash(&hash);
    }
    char* base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(chave, &base64) == SSH_OK) {
        d->publica = QStringLiteral("ssh-ed25519 ") + QString::fromLatin1(base64);
        ssh_string_free_char(base64);
    }
    ssh_key_free(chave);

    d->bind = ssh_bind_new();
    const QByteArray arquivo = QFile::encodeName(d->caminhoDaChave);
    if (!d->bind || ssh_bind_options_set(d->bind, SSH_BIND_OPTIONS_HOSTKEY, arquivo.constData()) != SSH_OK)
        return falhar(QStringLiteral("não consegui preparar o servidor SSH"));

    d->escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->escuta < 0)
        return falhar(QStringLiteral("não consegui abrir o soquete"));
    const int um = 1;
    ::setsockopt(d->escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(d->escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || ::listen(d->escuta, 64) != 0)
        return falhar(QStringLiteral("a porta %1 de 127.0.0.1 não está livre").arg(porta));
    socklen_t n = sizeof endereco;
    ::getsockname(d->escuta, reinterpret_cast<sockaddr*>(&endereco), &n);
    d->portaEscutada = ntohs(endereco.sin_port);
    if (::pipe2(d->despertar, O_CLOEXEC | O_NONBLOCK) != 0)
        return falhar(QStringLiteral("não consegui criar o canal interno"));

    d->parando = false;
    d->aceitador = std::thread([this] { d->aceitar(); });
    return true;
}

void ServidorSsh::parar()
{
    d->parando = true;
    if (d->despertar[1] >= 0) {
        const char c = 1;
        [[maybe_unused]] const auto r = ::write(d->despertar[1], &c, 1);
    }
    if (d->aceitador.joinable())
        d->aceitador.join();
    {
        // Ends every connection at once: their threads see the socket closed.
        std::lock_guard trancado(d->trava);
        for (auto& c : d->conexoes)
            ::shutdown(c->guarda, SHUT_RDWR);
    }
    d->recolherTerminadas(true);
    for (int* fd : {&d->escuta, &d->despertar[0], &d->despertar[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (d->bind) {
        ssh_bind_free(d->bind);
        d->bind = nullptr;
    }
    d->portaEscutada = 0;
}

bool ServidorSsh::rodando() const
{
    return d->aceitador.joinable() && !d->parando;
}

quint16 ServidorSsh::porta() const
{
    return d->portaEscutada;
}

QString ServidorSsh::impressaoDigital() const
{
    return d->digital;
}

QString ServidorSsh::chavePublica() const
{
    return d->publica;
}

void ServidorSsh::definirPrazoDoAperto(int segundos)
{
    d->prazoDoAperto = segundos;
}

int ServidorSsh::conexoesAbertas() const
{
    std::lock_guard trancado(d->trava);
    return int(std::count_if(d->conexoes.begin(), d->conexoes.end(), [](const auto& c) { return !c->terminou; }));
}

} // namespace zuna::sim
