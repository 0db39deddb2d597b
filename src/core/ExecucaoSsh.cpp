// A command on the SSH transport: its line and input sent, both output
// streams read as they come within the command's limits (silence, total
// time, size), its outcome; and the read buffers kept between commands.
#include "core/TransporteSsh.h"

#include "core/GuardaDeMemoria.h"
#include "core/JanelaDeRecepcao.h"
#include "core/TransporteSshComum.h"

#include <QElapsedTimer>

#include <libssh2.h>

#include <algorithm>
#include <utility>

namespace zuna {

namespace {

// A command's read size also follows what has arrived so far: a short answer
// is read in small pieces, a large one in pieces as large as the window,
// far fewer calls into libssh2 (each of which first drains the socket).
constexpr qsizetype kBlocoComandoMinimo = 4096;
// The largest read buffer kept between commands.
constexpr qsizetype kReservaMaxima = 32 * 1024 * 1024;
constexpr qsizetype kReservaFolgada = 4 * 1024 * 1024;
// More bytes than the answers to keep-alives make in a command's silence
// limit: a reply is on its way.
constexpr qint64 kAndamentoMinimo = 1024;
constexpr qsizetype kMiB = 1024 * 1024;

QString tamanhoLegivel(qsizetype bytes)
{
    if (bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(QString::number(bytes / kMiB));
    return QStringLiteral("%1 bytes").arg(QString::number(bytes));
}

// Reads what the channel holds on `fluxo` straight into the end of
// `destino`, which grows geometrically up to `teto` bytes, at most
// `maiorBloco` bytes at a time.
ssize_t lerNoFim(const ssh::Recepcao& recepcao, int fluxo, QByteArray& destino, qsizetype teto, qsizetype maiorBloco)
{
    const qsizetype tamanho = destino.size();
    const qsizetype bloco = std::clamp(tamanho, kBlocoComandoMinimo, std::max(maiorBloco, kBlocoComandoMinimo));
    if (destino.capacity() - tamanho < bloco)
        destino.reserve(std::max(std::min(2 * destino.capacity(), teto + bloco), tamanho + bloco));
    destino.resize(tamanho + bloco); // within the capacity: nothing is allocated or written
    const ssize_t n = recepcao.ler(fluxo, destino.data() + tamanho, bloco);
    destino.resize(tamanho + std::max<ssize_t>(n, 0));
    return n;
}

} // namespace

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
    r.iniciou = iniciou;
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

Resultado TransporteSsh::executar(const QString& comando, int limiteDeSilencioMs, int limiteTotalMs)
{
    return rodar(comando, nullptr, limiteDeSilencioMs, limiteTotalMs).decodificado();
}

Resultado TransporteSsh::executarComEntrada(const QString& comando, const QString& entrada, int limiteDeSilencioMs,
                                            int limiteTotalMs)
{
    return rodar(comando, &entrada, limiteDeSilencioMs, limiteTotalMs).decodificado();
}

ResultadoBruto TransporteSsh::executarBruto(const QString& comando, const QString* entrada, int limiteDeSilencioMs,
                                            int limiteTotalMs, DeveParar desistir)
{
    return rodar(comando, entrada, limiteDeSilencioMs, limiteTotalMs, desistir);
}

QString TransporteSsh::mensagemDeDesistencia()
{
    return QStringLiteral("A leitura foi deixada de lado: a tela que a pediu foi fechada.");
}

ResultadoBruto TransporteSsh::rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs,
                                    int limiteTotalMs, const DeveParar& desistir)
{
    ResultadoBruto r;
    struct Desistencia {
        const DeveParar*& atual;
        ~Desistencia() { atual = nullptr; }
    } desistencia{desistirAgora};
    if (desistir)
        desistirAgora = &desistir;
    if (desistiu()) {
        r.erro = mensagemDeDesistencia();
        return r;
    }
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro, &r.iniciou);
    if (!canal)
        return r;

    const qint64 silencio = limiteDeSilencioMs > 0 ? limiteDeSilencioMs : kSilencioPadraoMs;
    const QDeadlineTimer prazoTotal(limiteTotalMs > 0 ? limiteTotalMs : kLimiteTotalPadraoMs);
    const QString demorou =
        QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele.");
    const QString passouDoTempo = QStringLiteral("O equipamento passou do tempo máximo desta operação (%1 s); "
                                                 "ela pode ter continuado nele.")
                                      .arg(ssh::segundos(limiteTotalMs > 0 ? limiteTotalMs : kLimiteTotalPadraoMs));
    enum class Fim { Normal, Caiu, Perdida, Encerrada, Silencio, Tempo, Grande, Desistida };
    Fim fim = Fim::Normal;
    auto porEspera = [](Espera e) {
        return e == Espera::Abandonada ? Fim::Encerrada : e == Espera::Perdida ? Fim::Perdida : Fim::Tempo;
    };

    if (entrada && !entrada->isEmpty()) {
        const QByteArray bytes = entrada->toUtf8();
        qsizetype posicao = 0;
        QDeadlineTimer semAndar(silencio);
        while (posicao < bytes.size()) {
            const ssize_t n = libssh2_channel_write_ex(canal, 0, bytes.constData() + posicao,
                                                       size_t(bytes.size() - posicao));
            if (n > 0) {
                posicao += n;
                semAndar.setRemainingTime(silencio);
                continue;
            }
            if (n != LIBSSH2_ERROR_EAGAIN) {
                if (ssh::falhaDaConexao(int(n)))
                    perder();
                break;
            }
            if (semAndar.hasExpired() || esperar(prazoTotal) != Espera::Pronta)
                break;
        }
        if (posicao < bytes.size()) {
            fecharCanal(canal, &r.codigo);
            r.codigo = -1;
            r.erro = foiInterrompido() ? ssh::encerrada()
                                       : QStringLiteral("A conexão caiu no meio do envio; nada foi alterado.");
            return r;
        }
    }
    int rc;
    while ((rc = libssh2_channel_send_eof(canal)) == LIBSSH2_ERROR_EAGAIN) {
        const Espera e = esperar(prazoTotal);
        if (e != Espera::Pronta) {
            fim = porEspera(e);
            break;
        }
    }
    const bool eofFalhou = rc < 0 && rc != LIBSSH2_ERROR_EAGAIN && ssh::falhaDaConexao(rc);

    // Both streams are read without blocking, each into its own buffer; the
    // order of arrival is noted so that the combined text can be rebuilt.
    // The silence limit counts from the last byte, the overall limit from the
    // start; the reply as a whole is capped.
    if (memoria::tomarReservasOciosas()) {
        qsizetype soltos = 0;
        for (QByteArray& reserva : reservas) {
            soltos += reserva.capacity();
            reserva = QByteArray();
        }
        if (soltos >= memoria::kRespostaGrande)
            devolverMemoriaQuandoOcioso();
    }
    for (QByteArray& reserva : reservas)
        reserva.resize(0); // keeps the memory, unless an earlier result still shares it
    QByteArray* fluxos[2] = {&reservas[0], &reservas[1]};
    const int ids[2] = {0, SSH_EXTENDED_DATA_STDERR};
    bool terminou[2] = {false, false};
    const qsizetype teto = std::max<qsizetype>(limites.maiorResposta, 1);
    JanelaDeRecepcao janela;
    ssh::Recepcao recepcao(canal);
    auto ler = [&](int i) {
        const ssize_t n = lerNoFim(recepcao, ids[i], *fluxos[i], teto, janela.tamanho());
        if (n > 0) {
            janela.tomou(n, agoraMs());
            if (!r.ordem.empty() && r.ordem.back().first == i)
                r.ordem.back().second += n;
            else
                r.ordem.emplace_back(i, n);
            if (fluxos[0]->size() + fluxos[1]->size() > teto)
                fim = Fim::Grande;
        }
        return n;
    };
    // The link broke. libssh2 reports the socket's failure before it hands
    // out the packets it had already read: the command's last words, maybe
    // its whole answer, which came right before the close. They are taken
    // in first; then the connection counts as lost.
    auto caiu = [&] {
        deixarOSoquete();
        for (bool veio = true; veio && fim != Fim::Grande;) {
            veio = false;
            // The grant goes nowhere now; it only lets libssh2 hand out what it holds.
            recepcao.conceder(sessaoSsh, janela.tamanho());
            for (int i = 0; i < 2 && fim != Fim::Grande; ++i)
                veio = ler(i) > 0 || veio;
        }
        perder();
        if (fim == Fim::Normal)
            fim = Fim::Caiu;
    };
    if (eofFalhou)
        caiu();
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoDado = 0;
    qint64 bytesNoUltimoDado = bytesRecebidos;
    const qint64 noEloNoInicio = bytesRecebidos;
    while (fim == Fim::Normal && !(terminou[0] && terminou[1])) {
        if (desistiu()) {
            fim = Fim::Desistida;
            break;
        }
        bool dados = false;
        recepcao.conceder(sessaoSsh, janela.tamanho());
        for (int i = 0; i < 2 && fim == Fim::Normal; ++i) {
            if (terminou[i])
                continue;
            const ssize_t n = ler(i);
            if (n > 0) {
                dados = true;
            } else if (n == 0) {
                // Nothing now; the stream is over only at its end of file.
                terminou[i] = libssh2_channel_eof(canal) != 0;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                terminou[i] = true;
                if (ssh::falhaDaConexao(int(n)))
                    caiu();
            }
        }
        if (fim != Fim::Normal)
            break;
        if (dados) {
            ultimoDado = relogio.elapsed();
            bytesNoUltimoDado = bytesRecebidos;
            exigirSinal = false;
            if (prazoTotal.hasExpired())
                fim = Fim::Tempo;
            continue;
        }
        if (terminou[0] && terminou[1])
            break;
        qint64 resta = silencio - (relogio.elapsed() - ultimoDado);
        if (resta <= 0 && bytesRecebidos - bytesNoUltimoDado > kAndamentoMinimo) {
            // Not silent: more has come than keep-alive answers make, a
            // packet of this reply still on its way over a slow link (libssh2
            // hands a packet's data out only once the whole packet is in).
            ultimoDado = relogio.elapsed();
            bytesNoUltimoDado = bytesRecebidos;
            resta = silencio;
        }
        if (resta <= 0) {
            // Slow, or gone? When the appliance answered a keep-alive of
            // this command lately, the command is slow. Otherwise a
            // keep-alive decides: answered, the command is slow; unanswered
            // within its limit, the connection is lost (see vigiar).
            if (ultimoLembrete >= 0 && !lembreteSemResposta()
                && relogioDaConexao.elapsed() - ultimoSinal < limites.intervaloDeVidaMs) {
                fim = Fim::Silencio;
                break;
            }
            exigirSinal = true;
            resta = ssh::kEsperaDoFluxoMs;
        }
        QDeadlineTimer espera(std::min(resta, std::max<qint64>(prazoTotal.remainingTime(), 0)));
        const Espera e = esperar(espera);
        if (e == Espera::Prazo) {
            if (prazoTotal.hasExpired())
                fim = Fim::Tempo;
            continue; // the silence limit is checked above
        }
        if (e != Espera::Pronta)
            fim = porEspera(e);
    }

    exigirSinal = false;
    if (fim == Fim::Normal || fim == Fim::Caiu || fim == Fim::Perdida)
        fecharCanal(canal, &r.codigo, recepcao.pendente);
    else
        desistirDoCanal(canal, recepcao.pendente, // what it still sends is dropped before the next opening
                        ssh::milesimosNoElo(bytesRecebidos - noEloNoInicio, fluxos[0]->size() + fluxos[1]->size()),
                        !r.ordem.empty() && relogio.elapsed() - ultimoDado < ssh::kSaidaChegandoMs);
    memoria::lembrarRespostaGrande(reservas[0].size() + reservas[1].size());
    for (int i = 0; i < 2; ++i) {
        QByteArray& reserva = reservas[i];
        QByteArray& saida = i == 0 ? r.saidaPadrao : r.saidaErro;
        // Nor is a buffer grown by one long list kept while the replies need
        // less than half of it (a dashboard read every few seconds); the
        // result takes it, cut to its size.
        const bool folgada = reserva.capacity() > kReservaFolgada && reserva.capacity() > 2 * reserva.size();
        if (!perdida && reserva.capacity() <= kReservaMaxima && !folgada) {
            if (!reserva.isEmpty())
                saida = reserva;
            continue;
        }
        if (!reserva.isEmpty()) {
            saida = std::exchange(reserva, QByteArray());
            saida.squeeze();
        }
        reserva = QByteArray();
    }
    if (foiInterrompido())
        fim = Fim::Encerrada;
    switch (fim) {
    case Fim::Normal:
        r.executou = true;
        break;
    case Fim::Encerrada:
        r.erro = ssh::encerrada();
        break;
    case Fim::Silencio:
        r.expirou = true;
        r.erro = demorou;
        break;
    case Fim::Tempo:
        r.expirou = true;
        r.erro = passouDoTempo;
        break;
    case Fim::Grande:
        // What was read is no answer: nothing of it is kept.
        r.saidaPadrao.clear();
        r.saidaErro.clear();
        r.ordem.clear();
        r.erro = QStringLiteral("O equipamento mandou uma resposta grande demais (mais de %1); "
                                "a leitura foi interrompida.")
                     .arg(tamanhoLegivel(teto));
        break;
    case Fim::Desistida:
        r.saidaPadrao.clear();
        r.saidaErro.clear();
        r.ordem.clear();
        r.erro = mensagemDeDesistencia();
        break;
    case Fim::Caiu:
        r.erro = QStringLiteral("A conexão com o equipamento caiu antes do fim da resposta. "
                                "Entre de novo para continuar.");
        break;
    case Fim::Perdida:
        r.erro = mensagemDePerda();
        break;
    }
    if (!r.executou)
        r.codigo = -1;
    return r;
}

} // namespace zuna
