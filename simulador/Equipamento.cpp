#include "simulador/Equipamento.h"

#include "simulador/Palavras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <vector>

namespace zuna::sim {

QString Conta::permissaoEfetiva() const
{
    if (!permissao.isEmpty())
        return permissao;
    return nivel == QLatin1String("total") ? QStringLiteral("ADMINISTRADOR") : QStringLiteral("SOMENTE LEITURA");
}

struct Equipamento::Interno {
    mutable std::mutex trava; // guards everything below but the tools' own state
    std::map<QString, std::unique_ptr<Ferramenta>> ferramentas;
    // Replaced tools stay alive: a command may still be running on one.
    std::vector<std::unique_ptr<Ferramenta>> substituidas;
    QList<Conta> contas;
    Cenario cenario;
    QList<ComandoRecebido> comandos;
    std::function<void(const ComandoRecebido&)> observador;
    std::unique_ptr<Maquina> maquina; // its own lock; set before the tools are registered
    qint64 foraDesde = 0;             // logins refused in [foraDesde, foraAte) (epoch ms; foraAte -1: for good)
    qint64 foraAte = 0;
    int reinicioMs = 20000;
    quint64 liberacoes = 0; // one more each time the held answers are let go
    int retidas = 0;        // answers held now
};

namespace {

// A terminal that sends what one simple command prints where its
// redirections say (2>/dev/null, >/dev/null, 2>&1) and keeps its status.
class Redirecionado : public Terminal {
public:
    explicit Redirecionado(Terminal& t) : base(t) { }

    bool escrever(const QByteArray& dados) override { return descartarSaida ? base.aberto() : base.escrever(dados); }
    bool escreverErro(const QByteArray& dados) override
    {
        if (descartarErro)
            return base.aberto();
        return erroNaSaida ? escrever(dados) : base.escreverErro(dados);
    }
    bool esperar(int ms) override { return base.esperar(ms); }
    bool aberto() const override { return base.aberto(); }
    void definirStatus(int s) override { status = s; }
    void derrubarConexao() override { base.derrubarConexao(); }
    void reterAteDerrubar() override { base.reterAteDerrubar(); }
    void congelar(int ms) override { base.congelar(ms); }
    void servindo(const std::function<void()>& fazer) override { base.servindo(fazer); }

    Terminal& base;
    bool descartarSaida = false;
    bool descartarErro = false;
    bool erroNaSaida = false;
    int status = 0;
};

// Output of a shell that cannot parse the line, as dash words it.
void erroDeSintaxe(Terminal& t, const QString& motivo)
{
    t.escreverErro(QStringLiteral("sh: 1: Syntax error: %1\n").arg(motivo).toUtf8());
    t.definirStatus(2);
}

QByteArray enchimento(qint64 bytes)
{
    return QByteArray(static_cast<qsizetype>(std::max<qint64>(bytes, 0)), 'x');
}

// The normal answer made about `bytes` long, still one JSON object when it was one.
QByteArray inchar(const QByteArray& saida, qint64 bytes)
{
    QJsonParseError e;
    QJsonDocument doc = QJsonDocument::fromJson(saida, &e);
    if (e.error == QJsonParseError::NoError && doc.isObject()) {
        QJsonObject o = doc.object();
        o.insert(QStringLiteral("enchimento"), QString::fromLatin1(enchimento(bytes - saida.size())));
        return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    return enchimento(bytes - saida.size()) + '\n' + saida;
}

// `valor` with every text in it replaced by `texto`, keys and other values kept.
QJsonValue hostilizarValor(const QJsonValue& valor, const QString& texto)
{
    if (valor.isString())
        return texto;
    if (valor.isArray()) {
        QJsonArray a = valor.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            a.replace(i, hostilizarValor(a.at(i), texto));
        return a;
    }
    if (valor.isObject()) {
        QJsonObject o = valor.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = hostilizarValor(it.value(), texto);
        return o;
    }
    return valor;
}

// A text no person types: a direction override, line feeds, markup, and
// more characters than any one place shows.
const QString kTextoHostil = QStringLiteral("hostil\u202E\n<b>x</b>\r\t") + QString(3000, QLatin1Char('h'))
    + QStringLiteral("\u2067\nfim\u202E");

// The normal answer with every text under "dados" made `texto`.
QByteArray hostilizar(const QByteArray& saida, const QByteArray& texto)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(saida, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        return saida;
    QJsonObject o = doc.object();
    if (o.contains(QLatin1String("dados")))
        o.insert(QStringLiteral("dados"),
                 hostilizarValor(o.value(QLatin1String("dados")),
                                 texto.isEmpty() ? kTextoHostil : QString::fromUtf8(texto)));
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// `valor` with every JSON boolean in it written as `verdadeiro` or `falso`.
QJsonValue booleanosComoValor(const QJsonValue& valor, const QJsonValue& verdadeiro, const QJsonValue& falso)
{
    if (valor.isBool())
        return valor.toBool() ? verdadeiro : falso;
    if (valor.isArray()) {
        QJsonArray a = valor.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            a.replace(i, booleanosComoValor(a.at(i), verdadeiro, falso));
        return a;
    }
    if (valor.isObject()) {
        QJsonObject o = valor.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            it.value() = booleanosComoValor(it.value(), verdadeiro, falso);
        return o;
    }
    return valor;
}

// The normal answer with every flag under "dados" written as one of the two
// words of `texto` ("sim\nnão" when empty), or numbers when both are.
QByteArray booleanosComo(const QByteArray& saida, const QByteArray& texto)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(saida, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        return saida;
    const QStringList palavras = QString::fromUtf8(texto.isEmpty() ? QByteArray("sim\nnão") : texto).split(u'\n');
    const QString v = palavras.value(0);
    const QString f = palavras.value(1);
    bool numeroV = false;
    bool numeroF = false;
    const double nv = v.toDouble(&numeroV);
    const double nf = f.toDouble(&numeroF);
    const bool numeros = numeroV && numeroF;
    QJsonObject o = doc.object();
    if (o.contains(QLatin1String("dados")))
        o.insert(QStringLiteral("dados"),
                 booleanosComoValor(o.value(QLatin1String("dados")), numeros ? QJsonValue(nv) : QJsonValue(v),
                                    numeros ? QJsonValue(nf) : QJsonValue(f)));
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

// The normal answer with its message made `texto`.
QByteArray comMensagem(const QByteArray& saida, const QByteArray& texto)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(saida, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        return saida;
    QJsonObject o = doc.object();
    QJsonObject dados = o.value(QLatin1String("dados")).toObject();
    dados.insert(QStringLiteral("mensagem"), QString::fromUtf8(texto));
    o.insert(QStringLiteral("dados"), dados);
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

const QByteArray kLixo = "<html><body><h1>502 Bad Gateway</h1></body></html>\nisto nao e JSON {\n";
const QByteArray kRuido = "aviso: a biblioteca libzuna.so.3 esta desatualizada\n";

} // namespace

Equipamento::Equipamento() : d(std::make_unique<Interno>())
{
    d->maquina = std::make_unique<Maquina>(this);
    registrarFerramentas(*this);
}

Equipamento::~Equipamento() = default;

void Equipamento::registrar(std::unique_ptr<Ferramenta> f)
{
    f->instalarEm(this);
    std::lock_guard trancado(d->trava);
    auto& lugar = d->ferramentas[f->caminho()];
    if (lugar)
        d->substituidas.push_back(std::move(lugar));
    lugar = std::move(f);
}

Ferramenta* Equipamento::ferramenta(const QString& nomeOuCaminho) const
{
    std::lock_guard trancado(d->trava);
    const auto it = d->ferramentas.find(caminhoDaFerramenta(nomeOuCaminho));
    return it == d->ferramentas.end() ? nullptr : it->second.get();
}

Maquina& Equipamento::maquina() const
{
    return *d->maquina;
}

QStringList Equipamento::caminhos() const
{
    std::lock_guard trancado(d->trava);
    QStringList lista;
    for (const auto& [caminho, f] : d->ferramentas)
        lista << caminho;
    return lista;
}

bool Equipamento::semear(const QString& nomeOuCaminho, const QByteArray& json, QString* erro)
{
    Ferramenta* f = ferramenta(nomeOuCaminho);
    if (!f) {
        if (erro)
            *erro = QStringLiteral("ferramenta desconhecida: %1").arg(nomeOuCaminho);
        return false;
    }
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject()) {
        if (erro)
            *erro = e.error != QJsonParseError::NoError ? e.errorString() : QStringLiteral("não é um objeto JSON");
        return false;
    }
    f->definirEstado(doc.object());
    return true;
}

void Equipamento::acrescentarConta(const Conta& c)
{
    std::lock_guard trancado(d->trava);
    for (Conta& existente : d->contas) {
        if (existente.usuario == c.usuario) {
            existente = c;
            return;
        }
    }
    d->contas.append(c);
}

std::optional<Conta> Equipamento::conta(const QString& usuario) const
{
    std::lock_guard trancado(d->trava);
    for (const Conta& c : d->contas)
        if (c.usuario == usuario)
            return c;
    return std::nullopt;
}

QList<Conta> Equipamento::contas() const
{
    std::lock_guard trancado(d->trava);
    return d->contas;
}

void Equipamento::removerConta(const QString& usuario)
{
    std::lock_guard trancado(d->trava);
    d->contas.removeIf([&usuario](const Conta& c) { return c.usuario == usuario; });
}

bool Equipamento::autenticar(const QString& usuario, const QString& senha) const
{
    {
        std::lock_guard trancado(d->trava);
        if (d->cenario.recusarSenhas)
            return false;
        const auto c = std::find_if(d->contas.cbegin(), d->contas.cend(),
                                    [&usuario](const Conta& c) { return c.usuario == usuario; });
        if (c == d->contas.cend() || c->senha != senha)
            return false;
    }
    if (!noAr())
        return false;
    // The accounts tool's table decides whether the account is blocked (its
    // lock taken without this object's).
    if (const Ferramenta* contas = ferramenta(QStringLiteral("/opt/zuna/bin/Usuarios")))
        for (const QJsonValue& v : contas->estado().value(QLatin1String("usuarios")).toArray())
            if (v.toObject().value(QLatin1String("usuario")).toString() == usuario)
                return !v.toObject().value(QLatin1String("bloqueado")).toBool();
    return true;
}

void Equipamento::foraDoAr(qint64 desdeMs, qint64 ateMs)
{
    std::lock_guard trancado(d->trava);
    d->foraDesde = desdeMs;
    d->foraAte = ateMs;
}

bool Equipamento::noAr() const
{
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    std::lock_guard trancado(d->trava);
    if (d->foraDesde == 0 || agora < d->foraDesde)
        return true;
    return d->foraAte >= 0 && agora >= d->foraAte;
}

void Equipamento::religar()
{
    foraDoAr(0, 0);
}

int Equipamento::tempoDeReinicio() const
{
    std::lock_guard trancado(d->trava);
    return d->reinicioMs;
}

void Equipamento::definirTempoDeReinicio(int ms)
{
    std::lock_guard trancado(d->trava);
    d->reinicioMs = std::max(0, ms);
}

Cenario Equipamento::cenario() const
{
    std::lock_guard trancado(d->trava);
    return d->cenario;
}

bool Equipamento::ligadoNoCenario(bool Cenario::*campo) const
{
    std::lock_guard trancado(d->trava);
    return d->cenario.*campo;
}

void Equipamento::definirCenario(const Cenario& c)
{
    std::lock_guard trancado(d->trava);
    d->cenario = c;
}

void Equipamento::alterarCenario(const std::function<void(Cenario&)>& mudar)
{
    std::lock_guard trancado(d->trava);
    mudar(d->cenario);
}

void Equipamento::definirFalha(const QString& nomeOuCaminho, const QString& verbo, const Falha& f)
{
    std::lock_guard trancado(d->trava);
    d->cenario.falhas[caminhoDaFerramenta(nomeOuCaminho)][verbo] = f;
}

void Equipamento::limparFalhas()
{
    std::lock_guard trancado(d->trava);
    d->cenario.falhas.clear();
    ++d->liberacoes;
}

int Equipamento::retidas() const
{
    std::lock_guard trancado(d->trava);
    return d->retidas;
}

void Equipamento::liberarRetidas()
{
    std::lock_guard trancado(d->trava);
    ++d->liberacoes;
}

bool Equipamento::esperarLiberacao(Terminal& t) const
{
    quint64 vez = 0;
    {
        std::lock_guard trancado(d->trava);
        vez = d->liberacoes;
        ++d->retidas;
    }
    bool aberto = true;
    for (;;) {
        {
            std::lock_guard trancado(d->trava);
            if (d->liberacoes != vez)
                break;
        }
        // Serves the connection meanwhile (keep-alives, other channels).
        if (!t.esperar(20)) {
            aberto = false;
            break;
        }
    }
    std::lock_guard trancado(d->trava);
    --d->retidas;
    return aberto;
}

QList<ComandoRecebido> Equipamento::comandos() const
{
    std::lock_guard trancado(d->trava);
    return d->comandos;
}

QStringList Equipamento::linhas() const
{
    std::lock_guard trancado(d->trava);
    QStringList l;
    for (const ComandoRecebido& c : d->comandos)
        l << c.linha;
    return l;
}

void Equipamento::limparComandos()
{
    std::lock_guard trancado(d->trava);
    d->comandos.clear();
}

void Equipamento::aoReceber(std::function<void(const ComandoRecebido&)> observador)
{
    std::lock_guard trancado(d->trava);
    d->observador = std::move(observador);
}

bool Equipamento::leEntrada(const QString& comando) const
{
    const Divisao div = dividirPalavras(desembrulhar(comando));
    const auto& p = div.palavras;
    // A tool verb that reads a plain line of standard input.
    if (p.size() >= 2 && p[0].tipo == Palavra::Tipo::Palavra && p[1].tipo == Palavra::Tipo::Palavra)
        if (const Ferramenta* f = ferramenta(p[0].texto))
            if (const Ferramenta::Verbo* v = f->verbo(p[1].texto); v && v->leEntrada)
                return true;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (p[i].tipo != Palavra::Tipo::Palavra || p[i].texto != QLatin1String("-") || i == 0)
            continue;
        // "-" is the last word of its simple command (redirections may follow).
        qsizetype j = i + 1;
        while (j < p.size() && p[j].tipo == Palavra::Tipo::Redirecao)
            ++j;
        if (j == p.size() || p[j].tipo == Palavra::Tipo::Operador)
            return true;
    }
    return false;
}

namespace {

const Ferramenta::Verbo* verboDoComando(const Equipamento& eq, const QString& linha)
{
    const Divisao div = dividirPalavras(linha);
    const auto& p = div.palavras;
    if (p.size() >= 2 && p[0].tipo == Palavra::Tipo::Palavra && p[1].tipo == Palavra::Tipo::Palavra)
        if (const Ferramenta* f = eq.ferramenta(p[0].texto))
            return f->verbo(p[1].texto);
    return nullptr;
}

} // namespace

bool Equipamento::alteraAlgo(const QString& comando) const
{
    const Ferramenta::Verbo* v = verboDoComando(*this, desembrulhar(comando));
    return v && v->altera;
}

bool Equipamento::alteraOQueGuarda(const QString& comando) const
{
    const Ferramenta::Verbo* v = verboDoComando(*this, desembrulhar(comando));
    return v && v->altera && !v->fluxo;
}

namespace {

struct Simples {
    QStringList palavras;
    QStringList redirecoes;
    bool emSegundoPlano = false; // ended in "&": the shell does not wait for it (status 0)
};

// Runs one tool: faults, unknown verbs, the read-only refusal, then the verb.
void rodarFerramenta(const Equipamento& eq, Ferramenta& f, const QStringList& palavras, const QString& usuario,
                     const QByteArray& entrada, std::optional<Falha> falha, Terminal& t)
{
    Pedido p;
    p.programa = palavras.value(0);
    QStringList resto = palavras.mid(1);
    if (!resto.isEmpty() && resto.last() == QLatin1String("-")) {
        p.comEntrada = true;
        p.entrada = entrada;
        resto.removeLast();
    }
    p.verbo = resto.value(0);
    p.argumentos = resto.mid(1);
    p.usuario = usuario;
    p.nivel = eq.conta(usuario).value_or(Conta{}).nivel;
    p.equipamento = &eq;

    if (falha && falha->atrasoMs > 0 && !t.esperar(falha->atrasoMs))
        return;
    const Falha::Tipo tipo = falha ? falha->tipo : Falha::Tipo::Nenhuma;
    auto escreverResposta = [&t, &falha](const Resposta& r) {
        if (falha && falha->quedaAposResposta)
            t.reterAteDerrubar();
        if (!r.erro.isEmpty())
            t.escreverErro(r.erro);
        if (!r.saida.isEmpty())
            t.escrever(r.saida);
        t.definirStatus(r.status);
        if (falha && falha->quedaAposResposta && t.aberto()) {
            // The whole answer goes out with the close, before the exit
            // status and the end of the channel: the client meets the answer
            // and the closed socket in the same read.
            t.derrubarConexao();
        }
    };
    switch (tipo) {
    case Falha::Tipo::Queda: t.derrubarConexao(); return;
    case Falha::Tipo::OkFalso:
        // A refusal may be held too (calarAposFazer): nothing changed, and
        // the client never hears why.
        if (falha->calarAposFazer && !eq.esperarLiberacao(t))
            return; // the client hung up
        escreverResposta(sim::falha(falha->erro, falha->codigo));
        return;
    case Falha::Tipo::Lixo: escreverResposta(bruta(falha->texto.isEmpty() ? kLixo : falha->texto, {}, 1)); return;
    case Falha::Tipo::Vazia: t.definirStatus(0); return;
    case Falha::Tipo::Ruido: t.escrever(falha->texto.isEmpty() ? kRuido : falha->texto); break;
    case Falha::Tipo::Congelar:
        t.congelar(falha->duracaoMs);
        if (!t.aberto())
            return;
        break;
    case Falha::Tipo::Nenhuma:
    case Falha::Tipo::Enorme:
    case Falha::Tipo::Hostil:
    case Falha::Tipo::Mensagem:
    case Falha::Tipo::Palavras: break;
    }

    const Ferramenta::Verbo* v = f.verbo(p.verbo);
    if (v && !v->altera && !v->fluxo && eq.ligadoNoCenario(&Cenario::segurarLeituras) && !eq.esperarLiberacao(t))
        return;
    if (v && v->leEntrada)
        p.entrada = entrada;
    if (!v) {
        escreverResposta(sim::falha(p.verbo.isEmpty() ? QStringLiteral("Nenhum verbo informado.")
                                                      : QStringLiteral("Verbo desconhecido: %1").arg(p.verbo),
                                    QStringLiteral("verbo_desconhecido")));
        return;
    }
    if (v->altera && p.nivel != QLatin1String("total")) {
        escreverResposta(sim::falha(QStringLiteral("Esta conta só tem acesso de leitura; a alteração foi recusada."),
                                    QStringLiteral("somente_leitura")));
        return;
    }
    if (v->fluxo) {
        t.definirStatus(0);
        v->fluxo(p, t);
        return;
    }
    Resposta r;
    t.servindo([&] {
        r = f.executar(*v, p);
        if (tipo == Falha::Tipo::Enorme)
            r.saida = inchar(r.saida, falha->bytes);
        if (tipo == Falha::Tipo::Hostil)
            r.saida = hostilizar(r.saida, falha->texto);
        if (tipo == Falha::Tipo::Mensagem)
            r.saida = comMensagem(r.saida, falha->texto);
        if (tipo == Falha::Tipo::Palavras)
            r.saida = booleanosComo(r.saida, falha->texto);
    });
    if (falha && falha->calarAposFazer && !eq.esperarLiberacao(t))
        return; // the client hung up
    escreverResposta(r);
}

} // namespace

void Equipamento::executar(const QString& comando, const QString& usuario, const QByteArray& entrada, Terminal& t)
{
    ComandoRecebido registro{usuario, desembrulhar(comando), comando, QDateTime::currentDateTimeUtc()};
    std::function<void(const ComandoRecebido&)> observador;
    Cenario cen;
    {
        std::lock_guard trancado(d->trava);
        d->comandos.append(registro);
        observador = d->observador;
        cen = d->cenario;
    }
    if (observador)
        observador(registro);

    if (cen.semComandos) {
        t.definirStatus(1);
        return;
    }
    if (!cen.faixa.isEmpty())
        t.escrever(cen.faixa);

    const Divisao div = dividirPalavras(registro.linha);
    if (!div.ok()) {
        erroDeSintaxe(t, div.erro);
        return;
    }

    // A list of simple commands joined by && || ;
    QList<std::pair<QString, Simples>> lista; // operator before it ("" for the first), command
    QString operador;
    Simples atual;
    auto fechar = [&]() -> bool {
        if (atual.palavras.isEmpty())
            return false;
        lista.append({operador, atual});
        atual = {};
        return true;
    };
    for (const Palavra& p : div.palavras) {
        switch (p.tipo) {
        case Palavra::Tipo::Palavra: atual.palavras << p.texto; break;
        case Palavra::Tipo::Redirecao: atual.redirecoes << p.texto; break;
        case Palavra::Tipo::Operador:
            if (p.texto == QLatin1String("&")) {
                // A job put in the background: run to its end here (the
                // tools are quick), its output where its redirections say.
                atual.emSegundoPlano = true;
                if (!fechar()) {
                    erroDeSintaxe(t, QStringLiteral("\"&\" unexpected"));
                    return;
                }
                operador = QStringLiteral(";");
                break;
            }
            if (p.texto != QLatin1String("&&") && p.texto != QLatin1String("||") && p.texto != QLatin1String(";")) {
                erroDeSintaxe(t, QStringLiteral("\"%1\" não é suportado aqui").arg(p.texto));
                return;
            }
            if (!fechar()) {
                erroDeSintaxe(t, QStringLiteral("\"%1\" unexpected").arg(p.texto));
                return;
            }
            operador = p.texto;
            break;
        }
    }
    if (!fechar() && !operador.isEmpty() && operador != QLatin1String(";")) {
        erroDeSintaxe(t, QStringLiteral("end of file unexpected"));
        return;
    }

    int status = 0;
    for (auto [op, cmd] : lista) {
        if ((op == QLatin1String("&&") && status != 0) || (op == QLatin1String("||") && status == 0))
            continue;
        // "nohup X": X, which ignores the hang-up it would not get here anyway.
        if (cmd.palavras.size() > 1 && cmd.palavras.first() == QLatin1String("nohup"))
            cmd.palavras.removeFirst();
        if (!t.aberto())
            return;
        Redirecionado r(t);
        bool redirecaoValida = true;
        for (const QString& red : cmd.redirecoes) {
            if (red == QLatin1String("2>/dev/null"))
                r.descartarErro = true;
            else if (red == QLatin1String(">/dev/null") || red == QLatin1String("1>/dev/null"))
                r.descartarSaida = true;
            else if (red == QLatin1String("2>&1"))
                r.erroNaSaida = true;
            else if (red == QLatin1String("</dev/null") || red == QLatin1String("0</dev/null"))
                continue; // no standard input, as the tools that need none
            else
                redirecaoValida = false;
        }
        if (!redirecaoValida) {
            t.escreverErro(QByteArrayLiteral("sh: 1: cannot create: Read-only file system\n"));
            status = 2;
            continue;
        }

        const QString& nome = cmd.palavras.first();
        if (nome == QLatin1String("echo")) {
            r.escrever(cmd.palavras.mid(1).join(QLatin1Char(' ')).toUtf8() + '\n');
            r.status = 0;
        } else if (nome == QLatin1String("true") || nome == QLatin1String(":")) {
            r.status = 0;
        } else if (nome == QLatin1String("false")) {
            r.status = 1;
        } else if (nome == QLatin1String("test") || nome == QLatin1String("[")) {
            QStringList args = cmd.palavras.mid(1);
            if (nome == QLatin1String("[") && !args.isEmpty() && args.last() == QLatin1String("]"))
                args.removeLast();
            if (args.size() == 2
                && (args[0] == QLatin1String("-x") || args[0] == QLatin1String("-e")
                    || args[0] == QLatin1String("-f"))) {
                const QString caminho = args[1];
                const bool existe =
                    ferramenta(caminho) && caminho.startsWith(QLatin1Char('/')) && !cen.ausentes.contains(caminho);
                const bool executavel = existe && !cen.semPermissao.contains(caminho);
                r.status = (args[0] == QLatin1String("-x") ? executavel : existe) ? 0 : 1;
            } else {
                r.escreverErro(QByteArrayLiteral("sh: 1: test: unexpected operator\n"));
                r.status = 2;
            }
        } else {
            Ferramenta* f =
                nome.startsWith(QLatin1Char('/')) && !cen.ausentes.contains(nome) ? ferramenta(nome) : nullptr;
            if (!f) {
                r.escreverErro(QStringLiteral("sh: 1: %1: not found\n").arg(nome).toUtf8());
                r.status = 127;
            } else if (cen.semPermissao.contains(nome)) {
                r.escreverErro(QStringLiteral("sh: 1: %1: Permission denied\n").arg(nome).toUtf8());
                r.status = 126;
            } else {
                // Takes one run of a counted fault, if any applies.
                std::optional<Falha> falha;
                {
                    std::lock_guard trancado(d->trava);
                    auto ferr = d->cenario.falhas.find(nome);
                    if (ferr != d->cenario.falhas.end()) {
                        const QString verbo = cmd.palavras.value(1);
                        // A fault set for the verb and its first word (a
                        // tool whose verb is a group: "pppoe-cliente salvar")
                        // is the narrower one.
                        auto it = cmd.palavras.size() > 2
                            ? ferr->find(verbo + QLatin1Char(' ') + cmd.palavras.at(2))
                            : ferr->end();
                        if (it == ferr->end())
                            it = ferr->find(verbo == QLatin1String("-") ? QString() : verbo);
                        if (it == ferr->end())
                            it = ferr->find(QString());
                        if (it != ferr->end()) {
                            falha = *it;
                            if (it->vezes > 0 && --it->vezes == 0)
                                ferr->erase(it);
                        }
                    }
                }
                if (falha && falha->reter && !esperarLiberacao(r))
                    return; // the client hung up
                rodarFerramenta(*this, *f, cmd.palavras, usuario, entrada, falha, r);
            }
        }
        status = cmd.emSegundoPlano ? 0 : r.status;
    }
    t.definirStatus(status);
}

} // namespace zuna::sim
