// The SSH transport's login, once the host key is trusted: by password or
// keyboard-interactive, and what the appliance said or asked meanwhile, kept
// to tell the user why a login did not get in.
#include "core/TransporteSsh.h"

#include "core/Formatos.h"
#include "core/MotivosDoLogin.h"

#include <libssh2.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/types.h>

namespace zuna {

namespace {

// A round of keyboard-interactive questions: the password answers the
// hidden one (see responderNoLogin). libssh2 frees each answer with its
// default allocator (free).
LIBSSH2_USERAUTH_KBDINT_RESPONSE_FUNC(responderPerguntas)
{
    auto* transporte = static_cast<TransporteSsh*>(*abstract);
    if (name && name_len > 0)
        transporte->falarNoLogin(QByteArray(name, name_len));
    if (instruction && instruction_len > 0)
        transporte->falarNoLogin(QByteArray(instruction, instruction_len));
    for (int i = 0; i < num_prompts; ++i) {
        const QByteArray pergunta(prompts[i].text, qsizetype(prompts[i].length));
        const QByteArray resposta = transporte->responderNoLogin(pergunta, prompts[i].echo == 0);
        responses[i].text = static_cast<char*>(std::malloc(size_t(std::max<qsizetype>(resposta.size(), 1))));
        responses[i].length = 0;
        if (responses[i].text && !resposta.isEmpty()) {
            std::memcpy(responses[i].text, resposta.constData(), size_t(resposta.size()));
            responses[i].length = unsigned(resposta.size());
        }
    }
}

} // namespace

bool TransporteSsh::autenticar(const QString& usuario, const QString& senha, const QDeadlineTimer& prazo, QString* erro)
{
    const QByteArray u = usuario.toUtf8();
    // What is seen of a login that does not get in, for its message.
    auto desfecho = [&](login::Etapa etapa) {
        login::Desfecho d;
        d.etapa = etapa;
        d.despedida = despedidaDoEquipamento;
        d.fechadaPeloEquipamento = soqueteFechadoPeloEquipamento();
        d.eraUmServidorSsh = true;
        d.msDesdeAConexao = relogioDaConexao.elapsed();
        return d;
    };
    // The ways in the appliance takes for this account now; null when it
    // gave none (or the connection ended).
    auto metodosAceitos = [&]() -> char* {
        char* lista = nullptr;
        while (!(lista = libssh2_userauth_list(sessaoSsh, u.constData(), unsigned(u.size())))
               && libssh2_session_last_errno(sessaoSsh) == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        return lista;
    };
    auto separados = [](const char* lista) {
        return QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    char* lista = metodosAceitos();
    if (!lista) {
        // An account that needs nothing to come in.
        if (libssh2_userauth_authenticated(sessaoSsh))
            return true;
        *erro = login::mensagem(desfecho(login::Etapa::Metodos));
        return false;
    }
    const QStringList metodos = separados(lista);

    // A refusal of the password is told apart from a password the appliance
    // took while it also asks for another way in (it then no longer lists
    // the way just used), and from a connection it closed after the password:
    // OpenSSH does that when its account check fails (with PAM: /etc/nologin
    // during maintenance, a locked or expired account), after a notice that
    // libssh2 1.10 does not hand over.
    auto recusa = [&](int rc, const QString& metodo, const QString& falas) {
        login::Desfecho d = desfecho(login::Etapa::Senha);
        d.metodoUsado = metodo;
        d.falas = falas;
        d.recusada = rc == LIBSSH2_ERROR_AUTHENTICATION_FAILED;
        d.senhaExpirada = rc == LIBSSH2_ERROR_PASSWORD_EXPIRED;
        if (d.recusada && !foiInterrompido() && !prazo.hasExpired()) {
#if LIBSSH2_VERSION_NUM < 0x010b00
            // libssh2 1.10 keeps the list it gave in the session and frees
            // only the last one it gave: the first is freed here, as the
            // next question is about to take its place.
            libssh2_free(sessaoSsh, lista);
            lista = nullptr;
#endif
            if (const char* depois = metodosAceitos()) {
                d.metodosDepoisLidos = true;
                d.metodosDepois = separados(depois);
            } else {
                // The question may have ended the connection (too many tries).
                d.despedida = despedidaDoEquipamento;
            }
        }
        return login::mensagem(d);
    };
    const QByteArray s = senha.toUtf8();
    int rc = LIBSSH2_ERROR_AUTHENTICATION_FAILED;
    if (metodos.contains(QLatin1String("password"))) {
        while ((rc = libssh2_userauth_password_ex(sessaoSsh, u.constData(), unsigned(u.size()), s.constData(),
                                                  unsigned(s.size()), nullptr))
               == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        if (rc != 0)
            *erro = recusa(rc, QStringLiteral("password"), QString());
        return rc == 0;
    }
    if (metodos.contains(QLatin1String("keyboard-interactive"))) {
        // The questions are answered by responderPerguntas, with the password.
        senhaDoLogin = &s;
        senhaDada = false;
        falasDoLogin.clear();
        while ((rc = libssh2_userauth_keyboard_interactive_ex(sessaoSsh, u.constData(), unsigned(u.size()),
                                                              &responderPerguntas))
               == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        senhaDoLogin = nullptr;
        const QString falas = falasDoLogin.join(QLatin1Char('\n'));
        falasDoLogin.clear();
        if (rc == 0)
            return true;
        *erro = recusa(rc, QStringLiteral("keyboard-interactive"), falas);
        return false;
    }
    QStringList nomes;
    for (const QString& m : dominio::itensLimitados(metodos))
        nomes << dominio::textoSemControles(dominio::textoLimitado(m, 64));
    *erro = QStringLiteral("O equipamento não aceita entrar com senha: os métodos que ele aceita são %1. "
                           "Este programa entra só com usuário e senha; habilite no equipamento o login por senha "
                           "(password ou keyboard-interactive).")
                .arg(nomes.join(QStringLiteral(", ")));
    return false;
}

QByteArray TransporteSsh::responderNoLogin(const QByteArray& pergunta, bool oculta)
{
    if (oculta && senhaDoLogin && !senhaDada) {
        senhaDada = true;
        return *senhaDoLogin;
    }
    falarNoLogin(pergunta);
    return {};
}

void TransporteSsh::falarNoLogin(const QByteArray& fala)
{
    // Bounded however many rounds the appliance asks.
    constexpr qsizetype kMaiorFala = 4096;
    const QString texto = QString::fromUtf8(fala.left(kMaiorFala)).trimmed();
    if (!texto.isEmpty() && falasDoLogin.size() < 16)
        falasDoLogin << texto;
}

void TransporteSsh::guardarDespedida(const QByteArray& descricao)
{
    constexpr qsizetype kMaiorDespedida = 4096;
    despedidaDoEquipamento = QString::fromUtf8(descricao.left(kMaiorDespedida));
}

QString TransporteSsh::falaDoEquipamento(const QString& texto)
{
    return login::falaDoEquipamento(texto);
}

bool TransporteSsh::soqueteFechadoPeloEquipamento() const
{
    if (soquete < 0)
        return false;
    char c = 0;
    const ssize_t n = ::recv(soquete, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && (errno == ECONNRESET || errno == EPIPE));
}

} // namespace zuna
