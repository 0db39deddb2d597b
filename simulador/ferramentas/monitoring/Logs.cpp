#include "simulador/ferramentas/monitoring/Logs.h"

#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zuna::sim::logs {

namespace {

constexpr int kPorRotacao = 100000;     // cursor = rotacoes * kPorRotacao + lines in the file
constexpr int kPassoMs = 3000;          // one growth step
constexpr int kMaxPassos = 200;         // growth after a long idle is bounded
constexpr int kLinhasDoPrimeiroCursor = 100;
constexpr int kMaxResultados = 100;

struct Modelo {
    const char* assunto;
    const char* gravidade;
    const char* mensagem;
};

struct Definicao {
    const char* nome;
    const char* caminho;
    const char* formato;   // "syslog" or "bruto" (the message is the whole line)
    double ritmo;          // lines per step
    QList<Modelo> modelos;
};

const QList<Definicao>& definicoes()
{
    static const QList<Definicao> d{
        {"messages", "/var/log/messages", "syslog", 0.6,
         {{"kernel", "info", "em0: link state changed to UP"},
          {"ntpd", "notice", "ntpd[733]: clock step +0.031 s"},
          {"kernel", "WARNING", "em2: link state changed to DOWN"},
          {"kernel", "crit", "em2: watchdog timeout -- resetting"}}},
        {"security", "/var/log/security", "syslog", 0.4,
         {{"sshd", "info", "sshd[%1]: Accepted password for root from 192.168.0.10 port 51234 ssh2"},
          {"sshd", "aviso", "sshd[%1]: Failed password for invalid user admin from 203.0.113.7 port 4711 ssh2"},
          {"ipfw", "warning", "ipfw: 100 Deny TCP 203.0.113.7:4444 10.0.0.1:22 in via em0"}}},
        {"auth", "/var/log/auth.log", "syslog", 0.2,
         {{"sshd", "info", "sshd[%1]: Connection closed by 192.168.0.10 port 51234"},
          {"su", "ERROR", "su: BAD SU operador to root on /dev/pts/%1"}}},
        {"cron", "/var/log/cron", "syslog", 0.34,
         {{"cron", "info", "/usr/sbin/cron[%1]: (root) CMD (/usr/libexec/atrun)"},
          {"cron", "info", "/usr/sbin/cron[%1]: (operator) CMD (/usr/libexec/save-entropy)"}}},
        {"maillog", "/var/log/maillog", "syslog", 0.1,
         {{"postfix", "info", "postfix/qmgr[%1]: 4F2A1: removed"},
          {"postfix", "warning", "postfix/smtpd[%1]: warning: hostname mail.example does not resolve"}}},
        {"apache_acesso", "/var/log/httpd-access.log", "bruto", 0.8,
         {{"httpd", "info", "192.168.0.%1 - - \"GET /painel HTTP/1.1\" 200 5120"},
          {"httpd", "info", "192.168.0.%1 - - \"POST /api/login HTTP/1.1\" 302 0"},
          {"httpd", "warning", "203.0.113.%1 - - \"GET /wp-admin HTTP/1.1\" 404 196"}}},
        {"apache_erro", "/var/log/httpd-error.log", "bruto", 0.1,
         {{"httpd", "error", "[core:error] [pid %1] AH00128: File does not exist: /usr/local/www/favicon.ico"}}},
        {"ipsec", "/var/log/charon.log", "syslog", 0.15,
         {{"charon", "info", "charon[%1]: 09[IKE] IKE_SA filial[3] established"},
          {"charon", "warning", "charon[%1]: 12[IKE] retransmit 2 of request with message ID 7"}}},
        {"l2tp", "/var/log/mpd5_l2tp.log", "syslog", 0.2,
         {{"mpd", "info", "mpd[%1]: [L2-1] L2TP: Incoming call from 198.51.100.20"},
          {"mpd", "notice", "mpd[%1]: [L2-1] Link: DOWN event"}}},
        {"pppoe", "/var/log/mpd5_pppoe.log", "syslog", 0.2,
         {{"mpd", "info", "mpd[%1]: [PPPoE-1] Link: UP event"},
          {"mpd", "error", "mpd[%1]: [PPPoE-1] PPPoE: connection timeout after 9 seconds"}}},
        {"samba", "/var/log/samba4/log.smbd", "syslog", 0.1,
         {{"smbd", "info", "smbd[%1]: connect to service publico initially as user nobody"}}},
        {"firebird", "/var/log/firebird/firebird.log", "syslog", 0.05,
         {{"firebird", "info", "firebird[%1]: Database /var/db/firebird/empresa.fdb: shutdown complete"}}},
    };
    return d;
}

const Definicao* definicaoDe(const QString& nome)
{
    for (const Definicao& d : definicoes()) {
        if (nome == QLatin1String(d.nome))
            return &d;
    }
    return nullptr;
}

QString carimbo(const QDateTime& quando)
{
    const QLocale c = QLocale::c();
    return QStringLiteral("%1 %2 %3")
        .arg(c.toString(quando.date(), QStringLiteral("MMM")))
        .arg(quando.date().day(), 2)
        .arg(quando.time().toString(QStringLiteral("HH:mm:ss")));
}

// The line as the file holds it; syslog lines carry the machine's name.
QString textoDaLinha(const QJsonObject& log, const QJsonObject& linha, const QString& host)
{
    const QString msg = linha.value(QLatin1String("msg")).toString();
    if (log.value(QLatin1String("formato")).toString() == QLatin1String("bruto"))
        return msg;
    return QStringLiteral("%1 %2 %3").arg(linha.value(QLatin1String("ts")).toString(), host, msg);
}

int indiceDoLog(const QJsonArray& logs, const QString& nome)
{
    for (int i = 0; i < logs.size(); ++i) {
        if (logs.at(i).toObject().value(QLatin1String("nome")).toString() == nome)
            return i;
    }
    return -1;
}

int cursorDe(const QJsonObject& log)
{
    return log.value(QLatin1String("rotacoes")).toInt() * kPorRotacao
         + int(log.value(QLatin1String("linhas")).toArray().size());
}

void rotacionarLog(QJsonObject& log)
{
    log.insert(QLatin1String("rotacoes"), log.value(QLatin1String("rotacoes")).toInt() + 1);
    log.insert(QLatin1String("linhas"), QJsonArray());
}

void acrescentarNoLog(QJsonObject& log, QJsonObject linha)
{
    QJsonArray linhas = log.value(QLatin1String("linhas")).toArray();
    const int limite = log.value(QLatin1String("rotacionarEm")).toInt(400);
    if (limite > 0 && linhas.size() >= limite) {
        rotacionarLog(log);
        linhas = QJsonArray();
    }
    linhas.append(linha);
    log.insert(QLatin1String("linhas"), linhas);
}

// The next made-up line of a log, from its models.
QJsonObject linhaInventada(QJsonObject& log, const QDateTime& quando)
{
    const Definicao* d = definicaoDe(log.value(QLatin1String("nome")).toString());
    const int seq = log.value(QLatin1String("seq")).toInt();
    log.insert(QLatin1String("seq"), seq + 1);
    if (!d || d->modelos.isEmpty())
        return {{QStringLiteral("ts"), carimbo(quando)}, {QStringLiteral("topic"), QStringLiteral("sistema")},
                {QStringLiteral("severity"), QStringLiteral("info")}, {QStringLiteral("msg"), QStringLiteral("...")}};
    // Ordinary lines most of the time; the later models (warnings, errors) now and then.
    const int n = int(d->modelos.size());
    const int i = (seq % 5 == 4) ? (seq / 5) % n : (seq % 7 == 6 ? n - 1 : 0);
    const Modelo& m = d->modelos.at(i);
    QString msg = QString::fromUtf8(m.mensagem);
    if (msg.contains(QLatin1String("%1")))
        msg = msg.arg(1000 + (seq * 37) % 9000);
    return {{QStringLiteral("ts"), carimbo(quando)}, {QStringLiteral("topic"), QString::fromUtf8(m.assunto)},
            {QStringLiteral("severity"), QString::fromUtf8(m.gravidade)}, {QStringLiteral("msg"), msg}};
}

// Grows every log by the 3-second steps passed since the last growth.
void avancar(QJsonObject& estado)
{
    if (!estado.value(QLatin1String("relogio")).toBool())
        return;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    const qint64 ultimo = qint64(estado.value(QLatin1String("ultimoAvanco")).toDouble());
    if (ultimo <= 0 || agora < ultimo) {
        estado.insert(QLatin1String("ultimoAvanco"), double(agora));
        return;
    }
    const qint64 passos = std::min<qint64>((agora - ultimo) / kPassoMs, kMaxPassos);
    if (passos <= 0)
        return;
    estado.insert(QLatin1String("ultimoAvanco"), double(ultimo + passos * kPassoMs));
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    for (int i = 0; i < logs.size(); ++i) {
        QJsonObject log = logs.at(i).toObject();
        if (!log.value(QLatin1String("existe")).toBool())
            continue;
        double resto = log.value(QLatin1String("resto")).toDouble()
                     + double(passos) * log.value(QLatin1String("ritmo")).toDouble();
        const int novas = int(std::floor(resto));
        resto -= novas;
        log.insert(QLatin1String("resto"), resto);
        for (int k = 0; k < novas; ++k) {
            const QDateTime quando = QDateTime::fromMSecsSinceEpoch(ultimo + (passos * kPassoMs * (k + 1)) / novas);
            acrescentarNoLog(log, linhaInventada(log, quando));
        }
        logs.replace(i, log);
    }
    estado.insert(QLatin1String("logs"), logs);
}

QJsonObject entradaDe(const QJsonObject& log, const QJsonObject& linha)
{
    QJsonObject e = linha;
    e.insert(QStringLiteral("source"), log.value(QLatin1String("nome")));
    return e;
}

QJsonArray entradasDesde(const QJsonObject& log, qsizetype inicio)
{
    const QJsonArray linhas = log.value(QLatin1String("linhas")).toArray();
    QJsonArray saida;
    for (qsizetype i = std::max<qsizetype>(0, inicio); i < linhas.size(); ++i)
        saida.append(entradaDe(log, linhas.at(i).toObject()));
    return saida;
}

// The log named by the request, or a failure to answer with.
bool acharLog(const QJsonObject& estado, const QString& nome, QJsonObject& log, Resposta& falhou)
{
    const QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, nome);
    if (nome.isEmpty()) {
        falhou = falha(QStringLiteral("Informe o registro."), QStringLiteral("validacao"));
        return false;
    }
    if (i < 0) {
        falhou = falha(QStringLiteral("Registro desconhecido: %1.").arg(nome), QStringLiteral("registro_desconhecido"));
        return false;
    }
    log = logs.at(i).toObject();
    const QString caminho = log.value(QLatin1String("path")).toString();
    if (!log.value(QLatin1String("existe")).toBool()) {
        falhou = falha(QStringLiteral("O arquivo %1 não existe neste equipamento.").arg(caminho),
                       QStringLiteral("nao_existe"));
        return false;
    }
    if (!log.value(QLatin1String("legivel")).toBool()) {
        falhou = falha(QStringLiteral("Sem permissão para ler %1.").arg(caminho), QStringLiteral("sem_permissao"));
        return false;
    }
    return true;
}

// A whole JSON number, or nothing.
bool inteiroDe(const QJsonObject& arg, const char* chave, qint64& valor)
{
    const QJsonValue v = arg.value(QLatin1String(chave));
    if (!v.isDouble() || std::trunc(v.toDouble()) != v.toDouble() || std::abs(v.toDouble()) > 9.0e15)
        return false;
    valor = qint64(v.toDouble());
    return true;
}

QString erroDoNome(const QString& nome)
{
    if (nome.isEmpty())
        return QStringLiteral("Dê um nome para a cópia.");
    if (nome.size() > 64)
        return QStringLiteral("O nome passa de 64 caracteres.");
    for (const char32_t c : nome.toUcs4()) {
        if (c == U'.' || c == U'-' || c == U'_' || QChar::isLetterOrNumber(c))
            continue;
        return QStringLiteral("Nome de cópia inválido.");
    }
    if (nome.contains(QLatin1String("..")) || nome.startsWith(QLatin1Char('.')))
        return QStringLiteral("Nome de cópia inválido.");
    return {};
}

qint64 bytesDasCopias(const QJsonArray& copias)
{
    qint64 total = 0;
    for (const QJsonValue& c : copias)
        total += qint64(c.toObject().value(QLatin1String("bytes")).toDouble());
    return total;
}

// Drops the oldest copies (the array is oldest first) until they fit; the
// copy named `manter` stays. Answers how many went.
int despejar(QJsonArray& copias, qint64 limite, const QString& manter)
{
    int saiu = 0;
    while (bytesDasCopias(copias) > limite) {
        int i = 0;
        while (i < copias.size() && copias.at(i).toObject().value(QLatin1String("arquivo")).toString() == manter)
            ++i;
        if (i >= copias.size())
            break;
        copias.removeAt(i);
        ++saiu;
    }
    return saiu;
}

constexpr qint64 kMegabyte = 1024 * 1024;

QJsonObject estadoInicialDe(const QDateTime& agora);

// The seed text, made once: every later reset goes back to this state.
const QByteArray& textoDaSemente()
{
    static const QByteArray texto = QJsonDocument(estadoInicialDe(QDateTime::currentDateTime()))
                                        .toJson(QJsonDocument::Compact);
    return texto;
}

class Logs : public Ferramenta {
public:
    Logs() : Ferramenta(QStringLiteral("/opt/zuna/bin/Logs"), textoDaSemente().constData())
    {

        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& estado) {
            avancar(estado);
            QJsonArray lista;
            for (const QJsonValue& v : estado.value(QLatin1String("logs")).toArray()) {
                const QJsonObject log = v.toObject();
                const bool existe = log.value(QLatin1String("existe")).toBool();
                lista.append(QJsonObject{
                    {QStringLiteral("nome"), log.value(QLatin1String("nome"))},
                    {QStringLiteral("path"), log.value(QLatin1String("path"))},
                    {QStringLiteral("existe"), existe},
                    {QStringLiteral("legivel"), existe && log.value(QLatin1String("legivel")).toBool()},
                    {QStringLiteral("linhas"), existe ? log.value(QLatin1String("linhas")).toArray().size() : 0},
                });
            }
            return ok({{QStringLiteral("logs"), lista}});
        });

        verboDeLeitura(QStringLiteral("ler"), [](const Pedido& p, QJsonObject& estado) {
            avancar(estado);
            const QJsonObject arg = p.argumentoJson();
            QJsonObject log;
            Resposta falhou;
            if (!acharLog(estado, arg.value(QLatin1String("log")).toString(), log, falhou))
                return falhou;
            qint64 linhas = 0;
            if (!inteiroDe(arg, "linhas", linhas) || linhas < 1 || linhas > 10000)
                return falha(QStringLiteral("Informe de 1 a 10000 linhas."), QStringLiteral("validacao"));
            const qsizetype total = log.value(QLatin1String("linhas")).toArray().size();
            return ok({{QStringLiteral("entries"), entradasDesde(log, total - linhas)}});
        });

        verboDeLeitura(QStringLiteral("incremental"), [](const Pedido& p, QJsonObject& estado) {
            avancar(estado);
            const QJsonObject arg = p.argumentoJson();
            QJsonObject log;
            Resposta falhou;
            if (!acharLog(estado, arg.value(QLatin1String("log")).toString(), log, falhou))
                return falhou;
            qint64 cursor = 0;
            if (!inteiroDe(arg, "cursor", cursor))
                return falha(QStringLiteral("Cursor inválido."), QStringLiteral("validacao"));
            const qsizetype total = log.value(QLatin1String("linhas")).toArray().size();
            const int rotacoes = log.value(QLatin1String("rotacoes")).toInt();
            QJsonArray entradas;
            bool rodou = false;
            if (cursor <= 0) {
                entradas = entradasDesde(log, total - kLinhasDoPrimeiroCursor);
            } else if (cursor / kPorRotacao != rotacoes || cursor % kPorRotacao > total) {
                rodou = true;     // the file the cursor points into was archived
                entradas = entradasDesde(log, 0);
            } else {
                entradas = entradasDesde(log, cursor % kPorRotacao);
            }
            return ok({{QStringLiteral("entries"), entradas},
                       {QStringLiteral("cursor"), cursorDe(log)},
                       {QStringLiteral("rotated"), rodou}});
        });

        verboDeLeitura(QStringLiteral("buscar"), [](const Pedido& p, QJsonObject& estado) {
            avancar(estado);
            const QJsonObject arg = p.argumentoJson();
            const QString palavra = arg.value(QLatin1String("palavra")).toString();
            const QString alvo = arg.value(QLatin1String("log")).toString();
            if (palavra.trimmed().isEmpty())
                return falha(QStringLiteral("Informe a palavra."), QStringLiteral("validacao"));
            QList<QJsonObject> logs;
            if (alvo == QLatin1String("todos")) {
                for (const QJsonValue& v : estado.value(QLatin1String("logs")).toArray()) {
                    const QJsonObject log = v.toObject();
                    if (log.value(QLatin1String("existe")).toBool() && log.value(QLatin1String("legivel")).toBool())
                        logs.append(log);
                }
            } else {
                QJsonObject log;
                Resposta falhou;
                if (!acharLog(estado, alvo, log, falhou))
                    return falhou;
                logs.append(log);
            }
            const QString host = Maquina::de(p).hostname();
            // Newest hits of each log, newest first, shared out in turns up
            // to the cap; each log's hits then in file order.
            QList<QList<QJsonObject>> achados;
            for (const QJsonObject& log : logs) {
                QList<QJsonObject> deste;
                const QJsonArray linhas = log.value(QLatin1String("linhas")).toArray();
                for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
                    const QString texto = textoDaLinha(log, linhas.at(i).toObject(), host);
                    if (texto.contains(palavra, Qt::CaseInsensitive))
                        deste.append({{QStringLiteral("texto"), texto},
                                      {QStringLiteral("arquivo"), log.value(QLatin1String("path"))},
                                      {QStringLiteral("linha"), int(i + 1)}});
                }
                achados.append(deste);
            }
            QList<int> tomados(achados.size(), 0);
            int total = 0;
            for (bool algum = true; algum && total < kMaxResultados;) {
                algum = false;
                for (int i = 0; i < achados.size() && total < kMaxResultados; ++i) {
                    if (tomados[i] < achados[i].size()) {
                        ++tomados[i];
                        ++total;
                        algum = true;
                    }
                }
            }
            QJsonArray resultados;
            for (int i = 0; i < achados.size(); ++i) {
                for (int k = tomados[i] - 1; k >= 0; --k)
                    resultados.append(achados[i].at(k));
            }
            return ok({{QStringLiteral("resultados"), resultados}});
        });

        verboDeLeitura(QStringLiteral("salvos-listar"), [](const Pedido&, QJsonObject& estado) {
            QJsonArray lista;
            const QJsonArray copias = estado.value(QLatin1String("copias")).toArray();
            for (qsizetype i = copias.size() - 1; i >= 0; --i) {
                QJsonObject c = copias.at(i).toObject();
                c.remove(QLatin1String("entries"));
                lista.append(c);
            }
            return ok({{QStringLiteral("salvos"), lista}});
        });

        verboDeLeitura(QStringLiteral("salvos-ler"), [](const Pedido& p, QJsonObject& estado) {
            const QString arquivo = p.argumentoJson().value(QLatin1String("arquivo")).toString();
            for (const QJsonValue& v : estado.value(QLatin1String("copias")).toArray()) {
                const QJsonObject c = v.toObject();
                if (c.value(QLatin1String("arquivo")).toString() == arquivo)
                    return ok({{QStringLiteral("entries"), c.value(QLatin1String("entries")).toArray()}});
            }
            return falha(QStringLiteral("A cópia %1 não existe.").arg(arquivo), QStringLiteral("nao_existe"));
        });

        verboDeAlteracao(QStringLiteral("salvar"), [](const Pedido& p, QJsonObject& estado) {
            avancar(estado);
            const QString nome = p.argumentoJson().value(QLatin1String("nome")).toString();
            const QString erro = erroDoNome(nome);
            if (!erro.isEmpty())
                return falha(erro, QStringLiteral("validacao"));
            QJsonArray copias = estado.value(QLatin1String("copias")).toArray();
            QString arquivo = nome + QStringLiteral(".log");
            for (int n = 2; std::any_of(copias.begin(), copias.end(), [&](const QJsonValue& c) {
                     return c.toObject().value(QLatin1String("arquivo")).toString() == arquivo;
                 });
                 ++n)
                arquivo = QStringLiteral("%1-%2.log").arg(nome, QString::number(n));
            const QString host = Maquina::de(p).hostname();
            QJsonArray entradas;
            qint64 bytes = 0;
            for (const QJsonValue& v : estado.value(QLatin1String("logs")).toArray()) {
                const QJsonObject log = v.toObject();
                if (!log.value(QLatin1String("existe")).toBool() || !log.value(QLatin1String("legivel")).toBool())
                    continue;
                for (const QJsonValue& l : log.value(QLatin1String("linhas")).toArray()) {
                    entradas.append(entradaDe(log, l.toObject()));
                    bytes += textoDaLinha(log, l.toObject(), host).toUtf8().size() + 1;
                }
            }
            const qint64 limite = qint64(estado.value(QLatin1String("config")).toObject()
                                             .value(QLatin1String("max_mb")).toInt()) * kMegabyte;
            if (bytes > limite)
                return falha(QStringLiteral("A cópia passaria do espaço reservado para as cópias."),
                             QStringLiteral("sem_espaco"));
            copias.append(QJsonObject{
                {QStringLiteral("arquivo"), arquivo},
                {QStringLiteral("data"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                {QStringLiteral("bytes"), double(bytes)},
                {QStringLiteral("linhas"), entradas.size()},
                {QStringLiteral("entries"), entradas},
            });
            const int saiu = despejar(copias, limite, arquivo);
            estado.insert(QLatin1String("copias"), copias);
            QString msg = QStringLiteral("Cópia %1 guardada.").arg(arquivo);
            if (saiu > 0)
                msg += QStringLiteral(" %1 cópia(s) antiga(s) saíram para abrir espaço.").arg(saiu);
            return ok({{QStringLiteral("mensagem"), msg}, {QStringLiteral("arquivo"), arquivo}});
        });

        verboDeAlteracao(QStringLiteral("salvos-apagar"), [](const Pedido& p, QJsonObject& estado) {
            const QString arquivo = p.argumentoJson().value(QLatin1String("arquivo")).toString();
            QJsonArray copias = estado.value(QLatin1String("copias")).toArray();
            for (int i = 0; i < copias.size(); ++i) {
                if (copias.at(i).toObject().value(QLatin1String("arquivo")).toString() == arquivo) {
                    copias.removeAt(i);
                    estado.insert(QLatin1String("copias"), copias);
                    return ok({{QStringLiteral("mensagem"), QStringLiteral("Cópia %1 apagada.").arg(arquivo)}});
                }
            }
            return falha(QStringLiteral("A cópia %1 não existe.").arg(arquivo), QStringLiteral("nao_existe"));
        });

        verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& estado) {
            return ok(estado.value(QLatin1String("config")).toObject());
        });

        verboDeAlteracao(QStringLiteral("config-salvar"), [](const Pedido& p, QJsonObject& estado) {
            QJsonObject config = estado.value(QLatin1String("config")).toObject();
            const int minimo = config.value(QLatin1String("min")).toInt(1);
            const int maximo = config.value(QLatin1String("max")).toInt(2048);
            qint64 mb = 0;
            if (!inteiroDe(p.argumentoJson(), "max_mb", mb) || mb < minimo || mb > maximo)
                return falha(QStringLiteral("O espaço das cópias deve ficar entre %1 e %2 MB.").arg(minimo).arg(maximo),
                             QStringLiteral("validacao"));
            config.insert(QLatin1String("max_mb"), int(mb));
            estado.insert(QLatin1String("config"), config);
            QJsonArray copias = estado.value(QLatin1String("copias")).toArray();
            const int saiu = despejar(copias, mb * kMegabyte, {});
            estado.insert(QLatin1String("copias"), copias);
            QString msg = QStringLiteral("Espaço das cópias: %1 MB.").arg(mb);
            if (saiu > 0)
                msg += QStringLiteral(" %1 cópia(s) antiga(s) saíram.").arg(saiu);
            return ok({{QStringLiteral("mensagem"), msg}});
        });

        verboDeAlteracao(QStringLiteral("limpar"), [](const Pedido& p, QJsonObject& estado) {
            avancar(estado);
            const QString alvo = p.argumentoJson().value(QLatin1String("log")).toString();
            // The system source clears what it shows of its own, not the VPN logs.
            const QStringList nomes = alvo == QLatin1String("sistema")
                                          ? QStringList{QStringLiteral("security"), QStringLiteral("messages")}
                                          : QStringList{alvo};
            QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
            for (const QString& nome : nomes) {
                QJsonObject log;
                Resposta falhou;
                if (!acharLog(estado, nome, log, falhou))
                    return falhou;
            }
            for (const QString& nome : nomes) {
                const int i = indiceDoLog(logs, nome);
                QJsonObject log = logs.at(i).toObject();
                rotacionarLog(log);
                logs.replace(i, log);
            }
            estado.insert(QLatin1String("logs"), logs);
            const QString msg = nomes.size() > 1
                                    ? QStringLiteral("Registros %1 limpos.").arg(nomes.join(QStringLiteral(" e ")))
                                    : QStringLiteral("Registro %1 limpo.").arg(alvo);
            return ok({{QStringLiteral("mensagem"), msg}});
        });
    }
};

QJsonObject logVazio(const Definicao& d)
{
    return {{QStringLiteral("nome"), QString::fromLatin1(d.nome)},
            {QStringLiteral("path"), QString::fromLatin1(d.caminho)},
            {QStringLiteral("existe"), true},
            {QStringLiteral("legivel"), true},
            {QStringLiteral("rotacoes"), 0},
            {QStringLiteral("ritmo"), d.ritmo},
            {QStringLiteral("resto"), 0.0},
            {QStringLiteral("rotacionarEm"), 400},
            {QStringLiteral("formato"), QString::fromLatin1(d.formato)},
            {QStringLiteral("seq"), 0},
            {QStringLiteral("linhas"), QJsonArray()}};
}

QJsonObject configPadrao()
{
    return {{QStringLiteral("max_mb"), 50}, {QStringLiteral("min"), 1}, {QStringLiteral("max"), 2048}};
}

QJsonObject estadoInicialDe(const QDateTime& agora)
{
    QJsonArray logs;
    for (const Definicao& d : definicoes()) {
        QJsonObject log = logVazio(d);
        // About an hour of history, spread back from now.
        const int n = std::max(4, int(d.ritmo * 120));
        for (int k = 0; k < n; ++k)
            acrescentarNoLog(log, linhaInventada(log, agora.addSecs(-qint64(n - k) * 3600 / n)));
        logs.append(log);
    }
    // An appliance without PPPoE: its log file was never created.
    const int pppoe = indiceDoLog(logs, QStringLiteral("pppoe"));
    QJsonObject semPppoe = logs.at(pppoe).toObject();
    semPppoe.insert(QLatin1String("existe"), false);
    semPppoe.insert(QLatin1String("linhas"), QJsonArray());
    logs.replace(pppoe, semPppoe);
    return {{QStringLiteral("relogio"), true},
            {QStringLiteral("ultimoAvanco"), 0},
            {QStringLiteral("logs"), logs},
            {QStringLiteral("copias"), QJsonArray()},
            {QStringLiteral("config"), configPadrao()}};
}

} // namespace

QJsonObject estadoInicial()
{
    return estadoInicialDe(QDateTime::currentDateTime());
}

QJsonObject estadoDeTeste(int linhasPorLog)
{
    QJsonObject estado{{QStringLiteral("relogio"), false},
                       {QStringLiteral("ultimoAvanco"), 0},
                       {QStringLiteral("logs"), QJsonArray()},
                       {QStringLiteral("copias"), QJsonArray()},
                       {QStringLiteral("config"), configPadrao()}};
    QJsonArray logs;
    for (const Definicao& d : definicoes())
        logs.append(logVazio(d));
    estado.insert(QLatin1String("logs"), logs);
    for (const Definicao& d : definicoes()) {
        for (int k = 1; k <= linhasPorLog; ++k)
            acrescentar(estado, QString::fromLatin1(d.nome), QStringLiteral("%1 linha %2").arg(d.nome).arg(k));
    }
    return estado;
}

void acrescentar(QJsonObject& estado, const QString& log, const QString& mensagem, const QString& gravidade,
                 const QString& assunto)
{
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    if (i < 0)
        return;
    QJsonObject l = logs.at(i).toObject();
    acrescentarNoLog(l, {{QStringLiteral("ts"), carimbo(QDateTime::currentDateTime())},
                         {QStringLiteral("topic"), assunto},
                         {QStringLiteral("severity"), gravidade},
                         {QStringLiteral("msg"), mensagem}});
    logs.replace(i, l);
    estado.insert(QLatin1String("logs"), logs);
}

void acrescentarVarias(QJsonObject& estado, const QString& log, int quantas, const QString& prefixo,
                       const QString& gravidade)
{
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    if (i < 0)
        return;
    QJsonObject l = logs.at(i).toObject();
    const QString ts = carimbo(QDateTime::currentDateTime());
    const int limite = l.value(QLatin1String("rotacionarEm")).toInt(400);
    QJsonArray linhas = l.value(QLatin1String("linhas")).toArray();
    for (int k = 0; k < quantas; ++k) {
        if (limite > 0 && linhas.size() >= limite) {
            rotacionarLog(l);
            linhas = QJsonArray();
        }
        linhas.append(QJsonObject{{QStringLiteral("ts"), ts},
                                  {QStringLiteral("topic"), QStringLiteral("teste")},
                                  {QStringLiteral("severity"), gravidade},
                                  {QStringLiteral("msg"), QStringLiteral("%1 %2").arg(prefixo, QString::number(k))}});
    }
    l.insert(QLatin1String("linhas"), linhas);
    logs.replace(i, l);
    estado.insert(QLatin1String("logs"), logs);
}

void definirRotacao(QJsonObject& estado, const QString& log, int linhas)
{
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    if (i < 0)
        return;
    QJsonObject l = logs.at(i).toObject();
    l.insert(QLatin1String("rotacionarEm"), linhas);
    logs.replace(i, l);
    estado.insert(QLatin1String("logs"), logs);
}

void rotacionar(QJsonObject& estado, const QString& log)
{
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    if (i < 0)
        return;
    QJsonObject l = logs.at(i).toObject();
    rotacionarLog(l);
    logs.replace(i, l);
    estado.insert(QLatin1String("logs"), logs);
}

void definirAcesso(QJsonObject& estado, const QString& log, bool existe, bool legivel)
{
    QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    if (i < 0)
        return;
    QJsonObject l = logs.at(i).toObject();
    l.insert(QLatin1String("existe"), existe);
    l.insert(QLatin1String("legivel"), legivel);
    logs.replace(i, l);
    estado.insert(QLatin1String("logs"), logs);
}

int contarLinhas(const QJsonObject& estado, const QString& log)
{
    const QJsonArray logs = estado.value(QLatin1String("logs")).toArray();
    const int i = indiceDoLog(logs, log);
    return i < 0 ? 0 : int(logs.at(i).toObject().value(QLatin1String("linhas")).toArray().size());
}

} // namespace zuna::sim::logs

namespace zuna::sim {
using logs::Logs;
ZUNA_FABRICA_DE_FERRAMENTA(Logs)
} // namespace zuna::sim
