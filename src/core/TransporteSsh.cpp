#include "core/TransporteSsh.h"

#include "core/Comando.h"

#include <QElapsedTimer>
#include <QMutexLocker>

#include <libssh2.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace zuna {

namespace {

constexpr int kJanelaDoCanal = 2 * 1024 * 1024;
constexpr int kPacoteDoCanal = 32768;
// A command's read size follows what has arrived so far: a short answer is
// read in small pieces, a large one in pieces of up to 256 KiB, far fewer
// calls into libssh2 (each of which first drains the socket).
constexpr qsizetype kBlocoComandoMinimo = 4096;
constexpr qsizetype kBlocoComandoMaximo = 256 * 1024;
constexpr int kBlocoFluxo = 8192;
// The largest read buffer kept between commands.
constexpr qsizetype kReservaMaxima = 32 * 1024 * 1024;
constexpr qsizetype kLinhaMaxima = 1024 * 1024;
constexpr int kEsperaDoFluxoMs = 200;
// How long closing a channel waits for the appliance to confirm.
constexpr int kFechamentoMs = 250;
// How long the goodbye may take when disconnecting.
constexpr int kDespedidaMs = 2000;

QString semConexao() { return QStringLiteral("Sem conexão com o equipamento."); }
QString encerrada() { return QStringLiteral("A conexão com o equipamento foi encerrada."); }

// Validates the line before anything is sent.
bool linhaAceitavel(const QString& comando, QString* erro)
{
    if (comando::temCaractereNulo(comando)) {
        *erro = QStringLiteral("O comando tem um caractere nulo e não pode ser enviado ao equipamento.");
        return false;
    }
    const qsizetype tamanho = comando::tamanhoNoEnvio(comando);
    if (tamanho > comando::kMaiorLinhaDeComando) {
        *erro = QStringLiteral("O comando ficou grande demais para ser enviado ao equipamento "
                               "(%1 bytes; o limite é %2). Nada foi enviado.")
                    .arg(tamanho)
                    .arg(comando::kMaiorLinhaDeComando);
        return false;
    }
    return true;
}

// Reads what the channel holds on `fluxo` straight into the end of
// `destino`, which grows geometrically.
ssize_t lerNoFim(LIBSSH2_CHANNEL* canal, int fluxo, QByteArray& destino)
{
    const qsizetype tamanho = destino.size();
    const qsizetype bloco = std::clamp(tamanho, kBlocoComandoMinimo, kBlocoComandoMaximo);
    if (destino.capacity() - tamanho < bloco)
        destino.reserve(std::max(2 * destino.capacity(), tamanho + bloco));
    destino.resize(tamanho + bloco); // within the capacity: nothing is allocated or written
    const ssize_t n = libssh2_channel_read_ex(canal, fluxo, destino.data() + tamanho, size_t(bloco));
    destino.resize(tamanho + std::max<ssize_t>(n, 0));
    return n;
}

// Appends with geometric growth: a long line may arrive in many pieces.
void anexar(QByteArray& destino, const char* dados, qsizetype n)
{
    if (destino.capacity() < destino.size() + n)
        destino.reserve(std::max<qsizetype>(2 * destino.capacity(), destino.size() + n + 65536));
    destino.append(dados, n);
}

// Takes every complete line out of `pendente` and hands each non-empty one,
// without its line feed and one trailing carriage return, to `aoLinha`.
void entregarLinhas(QByteArray& pendente, const Transporte::AoLinha& aoLinha)
{
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = pendente.indexOf('\n', inicio);
        if (fim < 0)
            break;
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && pendente.at(fim - 1) == '\r')
            --tamanho;
        if (tamanho > 0 && aoLinha)
            aoLinha(QString::fromUtf8(pendente.constData() + inicio, tamanho));
        inicio = fim + 1;
    }
    if (inicio > 0)
        pendente.remove(0, inicio);
}

} // namespace

TransporteSsh::TransporteSsh()
{
    libssh2_init(0);
}

TransporteSsh::~TransporteSsh()
{
    desconectar();
    libssh2_exit();
}

bool TransporteSsh::conectado() const
{
    return sessaoSsh != nullptr;
}

QByteArray TransporteSsh::textoRemoto(const QString& comando)
{
    return (QStringLiteral("sh -c ") + comando::citarArgumento(comando)).toUtf8();
}

void TransporteSsh::interromper()
{
    QMutexLocker trava(&travaDoSoquete);
    interrompido.store(1, std::memory_order_relaxed);
    if (soquete >= 0)
        ::shutdown(soquete, SHUT_RDWR);
}

void TransporteSsh::fecharSoquete()
{
    QMutexLocker trava(&travaDoSoquete);
    if (soquete >= 0) {
        ::close(soquete);
        soquete = -1;
    }
}

void TransporteSsh::desconectar()
{
    if (sessaoSsh) {
        libssh2_session_set_blocking(sessaoSsh, 1);
        libssh2_session_set_timeout(sessaoSsh, foiInterrompido() ? 1 : kDespedidaMs);
        libssh2_session_disconnect_ex(sessaoSsh, SSH_DISCONNECT_BY_APPLICATION, "ate logo", "");
        libssh2_session_free(sessaoSsh); // frees the channels set aside too
        sessaoSsh = nullptr;
        canaisPorFechar.clear();
    }
    for (QByteArray& reserva : reservas)
        reserva = QByteArray();
    fecharSoquete();
}

int TransporteSsh::conectarSoquete(const QString& equipamento, int porta, QString* erro)
{
    addrinfo dicas{};
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const QByteArray no = equipamento.toUtf8();
    const QByteArray servico = QByteArray::number(porta);
    if (getaddrinfo(no.constData(), servico.constData(), &dicas, &lista) != 0 || !lista) {
        if (lista)
            freeaddrinfo(lista);
        if (erro) *erro = QStringLiteral("Não encontrei o equipamento \"%1\" na rede.").arg(equipamento);
        return -1;
    }

    int fd = -1;
    for (addrinfo* a = lista; a && !foiInterrompido(); a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        {
            QMutexLocker trava(&travaDoSoquete);
            if (foiInterrompido()) {
                ::close(s);
                break;
            }
            soquete = s;
        }
        // Connect without blocking, so that the wait can be cut short at exit.
        const int flags = ::fcntl(s, F_GETFL, 0);
        ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
        bool ligou = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        if (!ligou && errno == EINPROGRESS) {
            QElapsedTimer relogio;
            relogio.start();
            while (!foiInterrompido() && relogio.elapsed() < kSilencioPadraoMs) {
                pollfd p{s, POLLOUT, 0};
                const int n = ::poll(&p, 1, 100);
                if (n < 0 && errno != EINTR)
                    break;
                if (n > 0) {
                    int falha = 0;
                    socklen_t t = sizeof falha;
                    ligou = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &falha, &t) == 0 && falha == 0;
                    break;
                }
            }
        }
        if (ligou && !foiInterrompido()) {
            ::fcntl(s, F_SETFL, flags);
            fd = s;
            break;
        }
        fecharSoquete();
    }
    freeaddrinfo(lista);
    if (fd < 0 && erro) {
        *erro = foiInterrompido()
                    ? encerrada()
                    : QStringLiteral("O equipamento %1 não aceitou a conexão na porta %2.").arg(equipamento).arg(porta);
    }
    return fd;
}

bool TransporteSsh::conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                             QString* erro)
{
    desconectar();
    chave = ChaveDoEquipamento();
    const int efetiva = (porta >= 1 && porta <= 65535) ? porta : 22;
    auto falhar = [&](const QString& mensagem) {
        desconectar();
        if (erro) *erro = mensagem;
        return false;
    };
    if (foiInterrompido())
        return falhar(encerrada());

    QString mensagem;
    if (conectarSoquete(equipamento, efetiva, &mensagem) < 0)
        return falhar(mensagem);

    const int um = 1;
    ::setsockopt(soquete, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);

    sessaoSsh = libssh2_session_init_ex(nullptr, nullptr, nullptr, nullptr);
    if (!sessaoSsh)
        return falhar(QStringLiteral("Não consegui iniciar a conversa segura."));
    libssh2_session_set_timeout(sessaoSsh, kSilencioPadraoMs);
    libssh2_session_set_blocking(sessaoSsh, 1);
    if (libssh2_session_handshake(sessaoSsh, soquete) != 0) {
        return falhar(foiInterrompido()
                          ? encerrada()
                          : QStringLiteral("O equipamento respondeu, mas não é um acesso seguro válido."));
    }

    // The password goes only to an appliance whose key the user trusts.
    ChaveDoEquipamento apresentada;
    if (!chaves::conferir(sessaoSsh, equipamento, efetiva, &apresentada, &mensagem))
        return falhar(mensagem);
    chave = apresentada;
    switch (chave.situacao) {
    case ChaveDoEquipamento::Situacao::Confiavel:
        break;
    case ChaveDoEquipamento::Situacao::Desconhecida:
        return falhar(QStringLiteral("Este equipamento ainda não é conhecido. Confira a impressão digital "
                                     "da chave dele (%1 %2) antes de confiar nele; a senha não foi enviada.")
                          .arg(chave.tipo, chave.impressao));
    case ChaveDoEquipamento::Situacao::Mudou:
        return falhar(QStringLiteral("A chave do equipamento mudou desde a última conexão: pode ser outro "
                                     "aparelho se passando por ele. Guardada: %1 %2. Recebida: %3 %4. "
                                     "A senha não foi enviada.")
                          .arg(chave.tipoGuardado, chave.impressaoGuardada, chave.tipo, chave.impressao));
    }

    const QByteArray u = usuario.toUtf8();
    const QByteArray s = senha.toUtf8();
    if (libssh2_userauth_password_ex(sessaoSsh, u.constData(), unsigned(u.size()), s.constData(),
                                     unsigned(s.size()), nullptr)
        != 0) {
        return falhar(foiInterrompido() ? encerrada()
                                        : QStringLiteral("Usuário ou senha do equipamento não conferem."));
    }
    return true;
}

LIBSSH2_CHANNEL* TransporteSsh::abrirCanal(const QString& comando, QString* erro)
{
    if (!linhaAceitavel(comando, erro))
        return nullptr;
    if (!sessaoSsh) {
        *erro = semConexao();
        return nullptr;
    }
    if (foiInterrompido()) {
        *erro = encerrada();
        return nullptr;
    }
    recolherCanais();
    libssh2_session_set_blocking(sessaoSsh, 1);
    libssh2_session_set_timeout(sessaoSsh, kSilencioPadraoMs);
    LIBSSH2_CHANNEL* canal = libssh2_channel_open_ex(sessaoSsh, "session", 7, kJanelaDoCanal, kPacoteDoCanal,
                                                     nullptr, 0);
    if (!canal) {
        *erro = QStringLiteral("O equipamento não abriu o canal de comando.");
        return nullptr;
    }
    const QByteArray texto = textoRemoto(comando);
    if (libssh2_channel_process_startup(canal, "exec", 4, texto.constData(), unsigned(texto.size())) != 0) {
        libssh2_channel_free(canal);
        *erro = QStringLiteral("O equipamento recusou o comando.");
        return nullptr;
    }
    return canal;
}

void TransporteSsh::fecharCanal(LIBSSH2_CHANNEL* canal, int* codigo)
{
    // Ask the appliance to close and wait briefly for its confirmation. A
    // command that is still running (a silent one that outlived its limit,
    // a stopped stream) may keep the appliance from confirming until it ends;
    // such a channel is set aside and freed by a later operation, so that no
    // caller ever waits for it.
    libssh2_session_set_blocking(sessaoSsh, 0);
    QElapsedTimer relogio;
    relogio.start();
    int rc = libssh2_channel_close(canal);
    while (rc == LIBSSH2_ERROR_EAGAIN && !foiInterrompido()) {
        const qint64 resta = kFechamentoMs - relogio.elapsed();
        if (resta <= 0 || !esperarNoSoquete(int(resta)))
            break;
        rc = libssh2_channel_close(canal);
    }
    if (rc == LIBSSH2_ERROR_EAGAIN) {
        canaisPorFechar.push_back(canal);
    } else {
        *codigo = libssh2_channel_get_exit_status(canal);
        if (libssh2_channel_free(canal) == LIBSSH2_ERROR_EAGAIN)
            canaisPorFechar.push_back(canal);
    }
    libssh2_session_set_blocking(sessaoSsh, 1);
    libssh2_session_set_timeout(sessaoSsh, kSilencioPadraoMs);
}

void TransporteSsh::recolherCanais()
{
    if (canaisPorFechar.empty())
        return;
    libssh2_session_set_blocking(sessaoSsh, 0);
    std::vector<LIBSSH2_CHANNEL*> ainda;
    for (LIBSSH2_CHANNEL* c : canaisPorFechar) {
        if (libssh2_channel_free(c) == LIBSSH2_ERROR_EAGAIN)
            ainda.push_back(c);
    }
    canaisPorFechar.swap(ainda);
    libssh2_session_set_blocking(sessaoSsh, 1);
}

bool TransporteSsh::esperarNoSoquete(int ms)
{
    if (soquete < 0)
        return false;
    short eventos = 0;
    if (!sessaoSsh) {
        eventos = POLLIN;
    } else {
        const int direcoes = libssh2_session_block_directions(sessaoSsh);
        if (direcoes != LIBSSH2_SESSION_BLOCK_OUTBOUND)
            eventos |= POLLIN;
        if (direcoes & LIBSSH2_SESSION_BLOCK_OUTBOUND)
            eventos |= POLLOUT;
    }
    pollfd p{soquete, eventos, 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0)
        return errno == EINTR;
    return true;
}

QByteArray ResultadoBruto::saida() const
{
    if (saidaErro.isEmpty())
        return saidaPadrao;
    if (saidaPadrao.isEmpty())
        return saidaErro;
    const QByteArray* fluxos[2] = {&saidaPadrao, &saidaErro};
    QByteArray junto;
    junto.reserve(saidaPadrao.size() + saidaErro.size());
    qsizetype posicao[2] = {0, 0};
    for (const auto& [i, n] : ordem) {
        junto.append(fluxos[i]->constData() + posicao[i], n);
        posicao[i] += n;
    }
    return junto;
}

Resultado ResultadoBruto::decodificado() const
{
    Resultado r;
    r.executou = executou;
    r.codigo = codigo;
    r.expirou = expirou;
    r.erro = erro;
    r.saidaPadrao = QString::fromUtf8(saidaPadrao);
    r.saidaErro = QString::fromUtf8(saidaErro);
    if (saidaErro.isEmpty())
        r.saida = r.saidaPadrao;
    else if (saidaPadrao.isEmpty())
        r.saida = r.saidaErro;
    else
        r.saida = QString::fromUtf8(saida());
    return r;
}

Resultado TransporteSsh::executar(const QString& comando, int limiteDeSilencioMs)
{
    return rodar(comando, nullptr, limiteDeSilencioMs).decodificado();
}

Resultado TransporteSsh::executarComEntrada(const QString& comando, const QString& entrada, int limiteDeSilencioMs)
{
    return rodar(comando, &entrada, limiteDeSilencioMs).decodificado();
}

ResultadoBruto TransporteSsh::executarBruto(const QString& comando, const QString* entrada, int limiteDeSilencioMs)
{
    return rodar(comando, entrada, limiteDeSilencioMs);
}

ResultadoBruto TransporteSsh::rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs)
{
    ResultadoBruto r;
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro);
    if (!canal)
        return r;

    if (entrada && !entrada->isEmpty()) {
        const QByteArray bytes = entrada->toUtf8();
        qsizetype posicao = 0;
        while (posicao < bytes.size()) {
            const ssize_t n = libssh2_channel_write_ex(canal, 0, bytes.constData() + posicao,
                                                       size_t(bytes.size() - posicao));
            if (n == LIBSSH2_ERROR_EAGAIN)
                continue;
            if (n <= 0)
                break;
            posicao += n;
        }
        if (posicao < bytes.size()) {
            fecharCanal(canal, &r.codigo);
            r.codigo = -1;
            r.erro = QStringLiteral("A conexão caiu no meio do envio; nada foi alterado.");
            return r;
        }
    }
    libssh2_channel_send_eof(canal);

    // Both streams are read without blocking, each into its own buffer; the
    // order of arrival is noted so that the combined text can be rebuilt.
    // The silence limit counts from the last byte.
    libssh2_session_set_blocking(sessaoSsh, 0);
    const qint64 limite = limiteDeSilencioMs > 0 ? limiteDeSilencioMs : kSilencioPadraoMs;
    for (QByteArray& reserva : reservas)
        reserva.resize(0); // keeps the memory, unless an earlier result still shares it
    QByteArray* fluxos[2] = {&reservas[0], &reservas[1]};
    const int ids[2] = {0, SSH_EXTENDED_DATA_STDERR};
    bool fim[2] = {false, false};
    bool caiu = false;
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoDado = 0;
    while (!(fim[0] && fim[1])) {
        bool dados = false;
        for (int i = 0; i < 2; ++i) {
            if (fim[i])
                continue;
            const ssize_t n = lerNoFim(canal, ids[i], *fluxos[i]);
            if (n > 0) {
                if (!r.ordem.empty() && r.ordem.back().first == i)
                    r.ordem.back().second += n;
                else
                    r.ordem.emplace_back(i, n);
                dados = true;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                fim[i] = true;
                caiu = caiu || n < 0;
            }
        }
        if (dados) {
            ultimoDado = relogio.elapsed();
            continue;
        }
        if (fim[0] && fim[1])
            break;
        if (foiInterrompido()) {
            caiu = true;
            break;
        }
        const qint64 resta = limite - (relogio.elapsed() - ultimoDado);
        if (resta <= 0) {
            r.expirou = true;
            break;
        }
        if (!esperarNoSoquete(int(std::min<qint64>(resta, kEsperaDoFluxoMs)))) {
            caiu = true;
            break;
        }
    }

    fecharCanal(canal, &r.codigo);
    if (!reservas[0].isEmpty())
        r.saidaPadrao = reservas[0];
    if (!reservas[1].isEmpty())
        r.saidaErro = reservas[1];
    for (QByteArray& reserva : reservas) {
        if (reserva.capacity() > kReservaMaxima)
            reserva = QByteArray();
    }
    if (foiInterrompido()) {
        r.erro = encerrada();
    } else if (r.expirou) {
        r.erro = QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele.");
    } else if (caiu) {
        r.erro = QStringLiteral("A conexão com o equipamento caiu antes do fim da resposta.");
    } else {
        r.executou = true;
    }
    if (!r.executou)
        r.codigo = -1;
    return r;
}

Resultado TransporteSsh::executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar)
{
    Resultado r;
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro);
    if (!canal)
        return r;
    libssh2_channel_send_eof(canal);
    libssh2_session_set_timeout(sessaoSsh, 0);
    libssh2_session_set_blocking(sessaoSsh, 0);

    // One pending buffer per stream, so that a line of one never splices
    // into an unfinished line of the other.
    QByteArray pendentes[2];
    bool fim[2] = {false, false};
    const int fluxos[2] = {0, SSH_EXTENDED_DATA_STDERR};
    char bloco[kBlocoFluxo];
    bool parou = false, caiu = false;
    for (;;) {
        if (deveParar && deveParar()) {
            parou = true;
            break;
        }
        bool dados = false;
        for (int i = 0; i < 2; ++i) {
            if (fim[i])
                continue;
            const ssize_t n = libssh2_channel_read_ex(canal, fluxos[i], bloco, sizeof bloco);
            if (n > 0) {
                anexar(pendentes[i], bloco, n);
                dados = true;
            } else if (n == 0) {
                fim[i] = libssh2_channel_eof(canal) != 0;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                fim[i] = true;
                caiu = true;
            }
        }
        // Complete lines first: only an unfinished line counts for the limit.
        bool grandeDemais = false;
        for (QByteArray& p : pendentes) {
            entregarLinhas(p, aoLinha);
            grandeDemais = grandeDemais || p.size() > kLinhaMaxima;
        }
        if (grandeDemais) {
            r.erro = QStringLiteral("O equipamento mandou uma linha maior do que o esperado; "
                                    "o acompanhamento foi encerrado.");
            break;
        }
        if (fim[0] && fim[1])
            break;
        if (dados)
            continue;
        if (foiInterrompido() || !esperarNoSoquete(kEsperaDoFluxoMs)) {
            caiu = true;
            break;
        }
    }
    if (!parou) {
        // What is left is one unfinished line per stream; it is delivered whole.
        for (QByteArray& p : pendentes) {
            if (!p.isEmpty() && aoLinha)
                aoLinha(QString::fromUtf8(p));
        }
        if (caiu && r.erro.isEmpty()) {
            r.erro = foiInterrompido() ? encerrada()
                                       : QStringLiteral("A conexão com o equipamento caiu durante o acompanhamento.");
        }
    }
    fecharCanal(canal, &r.codigo);
    r.executou = r.erro.isEmpty();
    return r;
}

} // namespace zuna
