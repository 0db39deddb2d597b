#include "assistant/ZunaIa.h"

#include "core/Comando.h"
#include "core/Envelope.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Sessao.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

namespace zuna::dominio::zunaia {

namespace le = leitura;

namespace {

// Reads `ler` of an ok reply on the GUI thread; a failed one gives T{} and the error.
template <typename T>
Sessao::Continuacao continuacaoSimples(std::function<T(const QJsonObject&)> ler, AoLer<T> callback)
{
    return [ler = std::move(ler), callback = std::move(callback)](Envelope e) {
        if (!callback)
            return;
        if (!e.ok) {
            callback(false, T{}, e.erro);
            return;
        }
        callback(true, ler(e.dados), QString());
    };
}

QList<Modelo> lerModelos(const QJsonObject& dados)
{
    QList<Modelo> modelos;
    for (const Modelo& m : le::objetos(dados, "modelos", lerModelo))
        if (!m.id.isEmpty())
            modelos.append(m);
    return modelos;
}

} // namespace

Configuracao lerConfiguracao(const QJsonObject& dados)
{
    Configuracao c;
    if (!le::contem(dados, "provedor"))
        return c;
    c.valido = true;
    c.usuario = le::texto(dados, "usuario");
    c.senhaConfigurada = lerBooleano(dados, "senha_configurada");
    c.modelo = le::texto(dados, "modelo");
    // A list of names, or the names in one text separated by commas
    // ("operador,fantasma"), as the tool may have stored them.
    const QJsonValue liberados = le::valor(dados, "liberados");
    QStringList nomes;
    if (liberados.isString()) {
        nomes = liberados.toString().split(QLatin1Char(','));
    } else {
        for (const QJsonValue& v : liberados.toArray())
            nomes << (v.isString() ? v.toString() : QString());
    }
    for (const QString& nome : std::as_const(nomes)) {
        const QString n = liberados.isString() ? nome.trimmed() : nome;
        if (!n.isEmpty())
            c.liberados.append(n);
    }
    return c;
}

EstadoDoManual lerEstadoDoManual(const QJsonObject& dados)
{
    EstadoDoManual e;
    e.origem = le::texto(dados, "origem");
    e.versao = le::inteiroLongo(dados, "versao");
    e.secoes = le::inteiro(dados, "secoes");
    e.checado = le::inteiroLongo(dados, "checado");
    e.erro = le::texto(dados, "erro");
    e.mensagem = le::texto(dados, "mensagem");
    return e;
}

Modelo lerModelo(const QJsonObject& o)
{
    Modelo m;
    m.id = le::texto(o, "id");
    m.descricao = le::texto(o, "descricao");
    m.moeda = le::texto(o, "moeda");
    m.precoMilhao = le::decimal(o, "preco_milhao", 0.0, &m.temPreco);
    return m;
}

QJsonObject objetoDaSessao()
{
    const Sessao* s = Sessao::instancia();
    return QJsonObject{{QStringLiteral("usuario"), s->usuario()}, {QStringLiteral("nivel"), s->permissao()}};
}

QJsonObject pedidoComSessao()
{
    return QJsonObject{{QStringLiteral("sessao"), objetoDaSessao()}};
}

QString textoCompacto(const QJsonObject& o)
{
    return le::jsonCompacto(o);
}

QString linhaComEntrada(const QString& verbo)
{
    return QStringLiteral("%1 %2 -").arg(kFerramenta, verbo);
}

QJsonObject documentoDaConta(const QString& usuario, const QString& senha)
{
    QJsonObject d = pedidoComSessao();
    const QString u = usuario.trimmed();
    if (!u.isEmpty())
        d.insert(QStringLiteral("usuario"), u);
    if (!senha.isEmpty())
        d.insert(QStringLiteral("senha"), senha);
    return d;
}

QJsonObject documentoDeSalvar(const QString& usuario, const QString& senha, const QString& modelo,
                              const QStringList& liberados, bool enviarLiberados)
{
    QJsonObject d = documentoDaConta(usuario, senha);
    d.insert(QStringLiteral("modelo"), modelo.trimmed());
    if (enviarLiberados)
        d.insert(QStringLiteral("liberados"), QJsonArray::fromStringList(liberados));
    return d;
}

void pedirConfiguracao(const QObject* contexto, AoLerConfiguracao callback)
{
    Sessao::instancia()->executar(
        comando::montar(kFerramenta, QStringLiteral("config-ler")), contexto,
        [callback = std::move(callback)](Envelope e) {
            if (!callback)
                return;
            if (!e.ok) {
                callback(false, Configuracao{}, e.erro);
                return;
            }
            const Configuracao c = lerConfiguracao(e.dados);
            if (!c.valido)
                callback(false, c, QStringLiteral("O equipamento não devolveu a configuração do Zuna IA."));
            else
                callback(true, c, QString());
        });
}

void salvarConfiguracao(const QObject* contexto, const QString& usuario, const QString& senha, const QString& modelo,
                        const QStringList& liberados, bool enviarLiberados, AoGravarConfiguracao callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do Zuna IA gravada"));
    const QString gravados = QStringLiteral("Ajustes gravados.");
    Sessao::instancia()->executarAlteracaoComEntrada(
        linhaComEntrada(QStringLiteral("config-salvar")),
        textoCompacto(documentoDeSalvar(usuario, senha, modelo, liberados, enviarLiberados)), contexto,
        [callback = std::move(callback), gravados](Envelope e) {
            if (!callback)
                return;
            ResultadoDeAlteracao r = lerAlteracao(e, gravados);
            // The tool answers with the settings, not a message of its own.
            if (r.ok)
                r.mensagem = gravados;
            callback(r, r.ok ? lerConfiguracao(e.dados) : Configuracao{});
        },
        gravados);
}

void pedirModelos(const QObject* contexto, const QString& usuario, const QString& senha, AoLerModelos callback)
{
    pedirLeituraComEntrada<QList<Modelo>>(
        linhaComEntrada(QStringLiteral("modelos")), textoCompacto(documentoDaConta(usuario, senha)), contexto,
        [](const QJsonObject& dados, QList<Modelo>& modelos) {
            modelos = lerModelos(dados);
            return true;
        },
        std::move(callback));
}

void testar(const QObject* contexto, const QString& usuario, const QString& senha, AoTestar callback)
{
    Sessao::instancia()->executarComEntrada(linhaComEntrada(QStringLiteral("testar")),
                                            textoCompacto(documentoDaConta(usuario, senha)), contexto,
                                            [callback = std::move(callback)](Envelope e) {
                                                if (!callback)
                                                    return;
                                                if (!e.ok)
                                                    callback(false, 0, e.erro);
                                                else
                                                    callback(true, e.inteiro(QStringLiteral("modelos"), 0), QString());
                                            });
}

QStringList lerContas(const QJsonObject& dados)
{
    QStringList contas;
    for (const QJsonValue& v : le::lista(dados, "usuarios")) {
        const QString nome = le::texto(v.toObject(), "usuario");
        if (!nome.isEmpty() && nome != QLatin1String("root"))
            contas.append(nome);
    }
    return contas;
}

void pedirContas(const QObject* contexto, AoLerContas callback)
{
    // An appliance may hold thousands of accounts: read on a pool thread.
    pedirLeituraEmSegundoPlano<QStringList>(
        comando::montar(kFerramentaDeUsuarios, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, QStringList& contas) {
            contas = lerContas(dados);
            return true;
        },
        std::move(callback));
}

QString textoDoSaldo(const QJsonObject& dados)
{
    const QJsonValue v = le::valor(dados, "saldo");
    QString valor;
    if (v.isDouble())
        valor = QString::number(v.toDouble(), 'f', 2);
    else if (v.isString())
        valor = v.toString();
    const QString moeda = le::texto(dados, "moeda");
    return moeda.isEmpty() ? valor : moeda + QLatin1Char(' ') + valor;
}

void pedirSaldo(const QObject* contexto, AoLerTexto callback)
{
    Sessao::instancia()->executar(comando::montar(kFerramenta, QStringLiteral("saldo")), contexto,
                                  continuacaoSimples<QString>(textoDoSaldo, std::move(callback)));
}

void pedirManual(const QObject* contexto, AoLerManual callback)
{
    Sessao::instancia()->executar(comando::montar(kFerramenta, QStringLiteral("manual-status")), contexto,
                                  continuacaoSimples<EstadoDoManual>(lerEstadoDoManual, std::move(callback)));
}

void atualizarManual(const QObject* contexto, AoLerManual callback)
{
    // The appliance fetches and stores a new manual: a change.
    const Sessao::Mudanca oQue(QStringLiteral("Manual do Zuna IA atualizado"));
    Sessao::instancia()->executarAlteracao(
        comando::montar(kFerramenta, QStringLiteral("manual-atualizar"), textoCompacto(pedidoComSessao())), contexto,
        continuacaoSimples<EstadoDoManual>(lerEstadoDoManual, std::move(callback)));
}

QString textoDeModelo(const Modelo& m)
{
    if (!m.temPreco)
        return m.id;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 — %2 %3 por milhão de tokens").arg(m.id, m.moeda, brasil.toString(m.precoMilhao, 'g', 6));
}

QString textoDoManual(const EstadoDoManual& e)
{
    QString v = QString::number(e.versao);
    if (v.size() >= 12)
        v = QStringLiteral("%1/%2/%3 %4:%5").arg(v.mid(6, 2), v.mid(4, 2), v.mid(0, 4), v.mid(8, 2), v.mid(10, 2));
    QString texto = e.origem == QLatin1String("site")
        ? QStringLiteral("Manual do site, versão %1 · %2 seções").arg(v, QString::number(e.secoes))
        : QStringLiteral("Manual embutido no programa · %1 seções").arg(e.secoes);
    if (e.checado != 0)
        texto += QStringLiteral(" · conferido em %1")
                     .arg(QDateTime::fromSecsSinceEpoch(e.checado).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    else
        texto += QStringLiteral(" · nunca conferido");
    if (!e.erro.isEmpty())
        texto += QStringLiteral(" · \u26A0 ") + e.erro;
    return texto;
}

bool podeAdministrar()
{
    const Sessao* s = Sessao::instancia();
    if (s->usuario() == QLatin1String("root"))
        return true;
    const QString p = s->permissao().trimmed().toUpper();
    return p == QLatin1String("ADMINISTRADOR") || p == QLatin1String("PROGRAMADOR");
}

bool podeConversar(const Configuracao& c)
{
    if (podeAdministrar())
        return true;
    return c.valido && c.liberados.contains(Sessao::instancia()->usuario());
}

QString validarUsuarioDaConta(const QString& usuario)
{
    const QString u = usuario.trimmed();
    if (u.isEmpty())
        return QStringLiteral("Informe o usuário da conta.");
    if (u.size() > 120)
        return QStringLiteral("O usuário da conta é longo demais.");
    if (u.contains(QLatin1Char(':')))
        return QStringLiteral("O usuário da conta não pode ter ':'.");
    if (temCaractereDeControle(u))
        return QStringLiteral("O usuário da conta tem caracteres inválidos.");
    return QString();
}

QString validarSenhaDaConta(const QString& senha)
{
    if (senha.size() > 250)
        return QStringLiteral("A senha é longa demais.");
    if (temCaractereDeControle(senha))
        return QStringLiteral("A senha tem caracteres inválidos.");
    return QString();
}

} // namespace zuna::dominio::zunaia
