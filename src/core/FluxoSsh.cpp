// A stream on the SSH transport: a command whose output is handed over line
// by line as it comes, until it ends or its requester stops it.
#include "core/TransporteSsh.h"

#include "core/FluxoSsh.h"
#include "core/JanelaDeRecepcao.h"
#include "core/TransporteSshComum.h"

#include <libssh2.h>

#include <algorithm>

namespace zuna {

namespace {

constexpr qsizetype kLinhaMaxima = 1024 * 1024;

// Appends with geometric growth: a long line may arrive in many pieces.
void anexar(QByteArray& destino, const char* dados, qsizetype n)
{
    if (destino.capacity() < destino.size() + n)
        destino.reserve(std::max<qsizetype>(2 * destino.capacity(), destino.size() + n + 65536));
    destino.append(dados, n);
}

} // namespace

void ssh::entregarLinhas(QByteArray& pendente, const Transporte::AoLinha& aoLinha)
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

Resultado TransporteSsh::executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar)
{
    Resultado r;
    // With a channel kept for what follows: the stop of a stream whose output
    // outruns the link goes out at once, not behind that output.
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro, &r.iniciou, true);
    if (!canal)
        return r;
    const QDeadlineTimer sempre(QDeadlineTimer::Forever);
    bool parou = false, caiu = false, perdeu = false;
    while (libssh2_channel_send_eof(canal) == LIBSSH2_ERROR_EAGAIN) {
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            caiu = true;
            perdeu = e == Espera::Perdida;
            break;
        }
    }

    // One pending buffer per stream, so that a line of one never splices
    // into an unfinished line of the other.
    QByteArray pendentes[2];
    bool fim[2] = {false, false};
    const int fluxos[2] = {0, SSH_EXTENDED_DATA_STDERR};
    JanelaDeRecepcao janela;
    ssh::Recepcao recepcao(canal);
    QByteArray bloco;
    int grandeDemais = -1;
    const qint64 noEloNoInicio = bytesRecebidos;
    qint64 saida = 0;
    qint64 ultimaSaidaMs = 0;
    while (!caiu) {
        if (deveParar && deveParar()) {
            parou = true;
            break;
        }
        bool dados = false;
        recepcao.conceder(sessaoSsh, janela.tamanho());
        if (bloco.size() != janela.tamanho())
            bloco.resize(janela.tamanho());
        for (int i = 0; i < 2; ++i) {
            if (fim[i])
                continue;
            const ssize_t n = recepcao.ler(fluxos[i], bloco.data(), bloco.size());
            if (n > 0) {
                anexar(pendentes[i], bloco.constData(), n);
                ultimaSaidaMs = agoraMs();
                janela.tomou(n, ultimaSaidaMs);
                saida += n;
                dados = true;
            } else if (n == 0) {
                fim[i] = libssh2_channel_eof(canal) != 0;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                fim[i] = true;
                if (ssh::falhaDaConexao(int(n))) {
                    // What libssh2 had already read before the socket failed
                    // comes first (see rodar).
                    deixarOSoquete();
                    for (bool veio = true; veio;) {
                        veio = false;
                        recepcao.conceder(sessaoSsh, janela.tamanho());
                        for (int j = 0; j < 2; ++j) {
                            const ssize_t m = recepcao.ler(fluxos[j], bloco.data(), bloco.size());
                            if (m > 0) {
                                anexar(pendentes[j], bloco.constData(), m);
                                veio = true;
                            }
                        }
                    }
                    perder();
                    caiu = true;
                }
            }
        }
        if (caiu) {
            for (QByteArray& p : pendentes)
                ssh::entregarLinhas(p, aoLinha);
            break;
        }
        // Complete lines first: only an unfinished line counts for the limit.
        for (int i = 0; i < 2; ++i) {
            ssh::entregarLinhas(pendentes[i], aoLinha);
            if (pendentes[i].size() > kLinhaMaxima)
                grandeDemais = i;
        }
        if (grandeDemais >= 0) {
            r.erro = QStringLiteral("O equipamento mandou uma linha maior do que o esperado; "
                                    "o acompanhamento foi encerrado.");
            // The oversized piece is no line: it is not delivered.
            pendentes[grandeDemais].clear();
            break;
        }
        if (fim[0] && fim[1])
            break;
        if (dados)
            continue;
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            caiu = true;
            perdeu = e == Espera::Perdida;
        }
    }
    if (caiu && deveParar && deveParar()) {
        // Stopped on purpose (a logout shuts the connection down too).
        caiu = false;
        parou = true;
    }
    if (!parou) {
        // What is left is one unfinished line per stream; it is delivered whole.
        for (QByteArray& p : pendentes) {
            if (!p.isEmpty() && aoLinha)
                aoLinha(QString::fromUtf8(p));
        }
        if (caiu && r.erro.isEmpty()) {
            r.erro = foiInterrompido() ? ssh::encerrada()
                     : perdeu          ? mensagemDePerda()
                                       : QStringLiteral("A conexão com o equipamento caiu durante o acompanhamento. "
                                                        "Entre de novo para continuar.");
        }
    }
    if (fim[0] && fim[1])
        fecharCanal(canal, &r.codigo, recepcao.pendente);
    else
        desistirDoCanal(canal, recepcao.pendente, // stopped: its unread output is dropped as it comes
                        ssh::milesimosNoElo(bytesRecebidos - noEloNoInicio, saida),
                        saida > 0 && agoraMs() - ultimaSaidaMs < ssh::kSaidaChegandoMs);
    r.executou = r.erro.isEmpty();
    return r;
}

} // namespace zuna
