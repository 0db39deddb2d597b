#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuna::dominio::bancos {

namespace {

// Letters, digits and _ of ASCII only, after trimming.
QString validarNomeSimples(const QString& nome, const char* vazio, const char* invalido)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QString::fromUtf8(vazio);
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool aceito =
            (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!aceito)
            return QString::fromUtf8(invalido);
    }
    return QString();
}

QStringList basesDoSistema(Motor motor)
{
    switch (motor) {
    case PostgreSQL: return {QStringLiteral("postgres"), QStringLiteral("template0"), QStringLiteral("template1")};
    case Firebird:
        return {QStringLiteral("security3.fdb"), QStringLiteral("security4.fdb"), QStringLiteral("security5.fdb")};
    default:
        return {QStringLiteral("mysql"), QStringLiteral("information_schema"), QStringLiteral("performance_schema"),
                QStringLiteral("sys")};
    }
}

QJsonObject identificacaoDaConta(const Conta& conta)
{
    return {{QStringLiteral("username"), conta.usuario.trimmed()}, {QStringLiteral("host"), conta.host.trimmed()}};
}

} // namespace

Base Base::doJson(const QJsonObject& o)
{
    Base b;
    b.nome = leitura::texto(o, "name");
    const QJsonValue tamanho = leitura::valor(o, "size");
    if (tamanho.isString())
        b.tamanho = tamanho.toString();
    else if (tamanho.isDouble() && std::isfinite(tamanho.toDouble()) && tamanho.toDouble() >= 0) {
        // A count of bytes, shown in the units the other lists use.
        const double d = tamanho.toDouble();
        b.tamanho = formatarBytes(d >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(std::llround(d)));
    }
    b.tabelas = leitura::inteiro(o, "tables");
    return b;
}

Conta Conta::doJson(const QJsonObject& o)
{
    Conta c;
    c.usuario = leitura::texto(o, "user");
    if (c.usuario.isEmpty())
        c.usuario = leitura::texto(o, "username");
    c.host = leitura::texto(o, "host");
    c.papel = lerBooleano(o, "role");
    c.sistema = lerBooleano(o, "sistema");
    return c;
}

QString validarNomeDaBase(const QString& nome)
{
    return validarNomeSimples(nome, "Informe o nome da base.",
                              "O nome da base só aceita letras, números e _ — sem espaço, acento, ponto ou traço.");
}

QString validarNomeDaConta(const QString& nome)
{
    return validarNomeSimples(nome, "Informe o nome da conta.",
                              "O nome da conta só aceita letras, números e _ — sem espaço, acento, ponto ou traço.");
}

QString validarSenha(const QString& senha)
{
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha.");
    for (const QChar c : senha)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A senha tem um caractere de controle que não serve.");
    return QString();
}

QString validarBaseNova(const QList<Base>& bases, const QString& nome)
{
    const QString t = nome.trimmed();
    for (const Base& b : bases)
        if (b.nome.compare(t, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Já existe uma base chamada \"%1\".").arg(t);
    return QString();
}

QString validarContaNova(const QList<Conta>& contas, const Conta& nova)
{
    const QString usuario = nova.usuario.trimmed();
    const QString host = nova.host.trimmed();
    for (const Conta& c : contas)
        if (c.usuario == usuario && c.host == host)
            return QStringLiteral("Já existe a conta \"%1\" vindo de \"%2\".").arg(usuario, host);
    return QString();
}

namespace {
// Whether `nome`, trimmed, is `reservado` in any case. Compared in place: a
// name of megabytes read from the appliance costs nothing (no lower-case
// copy of it), as these run for each base at each fill.
bool mesmoNome(const QString& nome, const QString& reservado)
{
    const QStringView t = QStringView(nome).trimmed();
    return t.size() == reservado.size() && t.compare(reservado, Qt::CaseInsensitive) == 0;
}
} // namespace

bool ehBaseDoSistema(Motor motor, const QString& nome)
{
    const QStringList sistema = basesDoSistema(motor);
    return std::any_of(sistema.cbegin(), sistema.cend(), [&](const QString& s) { return mesmoNome(nome, s); });
}

bool ehContaDeAdministrador(Motor motor, const QString& nome)
{
    return mesmoNome(nome, contaDeAdministrador(motor));
}

OpcoesDeTexto privilegiosPredefinidos()
{
    return {
        {QStringLiteral("SELECT"), QStringLiteral("Só ler os dados")},
        {QStringLiteral("SELECT, INSERT, UPDATE, DELETE"),
         QStringLiteral("Ler e mexer nos dados (sem mudar a estrutura)")},
        {QStringLiteral("ALL PRIVILEGES"), QStringLiteral("Tudo nesta base — inclusive apagá-la")},
    };
}

leitura::ListaLida<Base> lerBases(const QJsonObject& dados)
{
    leitura::ListaLida<Base> saida;
    leitura::lerListaOpcional(
            dados, "bancos", &Base::doJson, [](const Base& b) { return !b.nome.isEmpty(); }, saida);
    return saida;
}

leitura::ListaLida<Conta> lerContas(const QJsonObject& dados)
{
    leitura::ListaLida<Conta> saida;
    leitura::lerListaOpcional(
            dados, "usuarios", &Conta::doJson, [](const Conta& c) { return !c.usuario.isEmpty(); }, saida);
    return saida;
}

namespace {

// One grant as the dialog lists it: a text, or an object's "texto", or its
// privilege on its relation; empty when the element says none of these.
QString textoDaPermissao(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (!v.isObject())
        return QString();
    const QJsonObject o = v.toObject();
    const QString texto = leitura::texto(o, "texto");
    if (!texto.isEmpty())
        return texto;
    QString privilegio = leitura::texto(o, "privilegio_nome");
    if (privilegio.isEmpty())
        privilegio = leitura::texto(o, "privilege");
    const QString relacao = leitura::texto(o, "relation");
    if (!relacao.isEmpty())
        return QStringLiteral("GRANT %1 ON %2").arg(privilegio, relacao);
    return privilegio;
}

} // namespace

leitura::ListaLida<QString> lerPermissoes(const QJsonObject& dados)
{
    leitura::ListaLida<QString> saida;
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : leitura::lista(dados, "grants")) {
        const QString texto = textoDaPermissao(v);
        contagem.contar(!texto.isEmpty());
        if (!texto.isEmpty())
            saida << texto;
    }
    saida.ilegiveis = contagem.ilegiveis;
    return saida;
}

// An account as a loss notice names it: "app@localhost".
static QString nomeNaMudanca(const Conta& conta)
{
    return conta.host.isEmpty() ? conta.usuario : QStringLiteral("%1@%2").arg(conta.usuario, conta.host);
}

void pedirBases(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Base>> aoLer)
{
    detalhe::consultar<leitura::ListaLida<Base>>(contexto, motor, QStringLiteral("bancos-listar"), QString(), &lerBases,
                                                 std::move(aoLer), true);
}

void pedirContas(const QObject* contexto, Motor motor, AoLer<leitura::ListaLida<Conta>> aoLer)
{
    detalhe::consultar<leitura::ListaLida<Conta>>(contexto, motor, QStringLiteral("usuarios-listar"), QString(),
                                                  &lerContas, std::move(aoLer), true);
}

void pedirPermissoes(const QObject* contexto, Motor motor, const Conta& conta, AoLer<leitura::ListaLida<QString>> aoLer)
{
    const QJsonObject argumento{{QStringLiteral("username"), conta.usuario}, {QStringLiteral("host"), conta.host}};
    detalhe::consultar<leitura::ListaLida<QString>>(contexto, motor, QStringLiteral("grants-listar"),
                                                    detalhe::textoJson(argumento), &lerPermissoes, std::move(aoLer));
}

void criarBase(const QObject* contexto, Motor motor, const QString& nome, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Base %1 criada").arg(nome.trimmed()));
    detalhe::despachar(contexto, motor, QStringLiteral("banco-criar"), {{QStringLiteral("name"), nome.trimmed()}},
                       std::move(aoAlterar), QStringLiteral("Base criada."));
}

void removerBase(const QObject* contexto, Motor motor, const QString& nome, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Base %1 removida").arg(nome.trimmed()));
    detalhe::despachar(contexto, motor, QStringLiteral("banco-dropar"), {{QStringLiteral("name"), nome.trimmed()}},
                       std::move(aoAlterar), QStringLiteral("Base removida."));
}

void criarConta(const QObject* contexto, Motor motor, const Conta& conta, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta %1 criada").arg(nomeNaMudanca(conta)));
    QJsonObject o = identificacaoDaConta(conta);
    o.insert(QStringLiteral("password"), senha);
    detalhe::despacharComSenha(contexto,
                               comando::montarComEntrada(caminhoDaFerramenta(motor), QStringLiteral("usuario-criar")),
                               detalhe::textoJson(o), std::move(aoAlterar), QStringLiteral("Conta criada."));
}

void removerConta(const QObject* contexto, Motor motor, const Conta& conta, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta %1 removida").arg(nomeNaMudanca(conta)));
    detalhe::despachar(contexto, motor, QStringLiteral("usuario-dropar"), identificacaoDaConta(conta),
                       std::move(aoAlterar), QStringLiteral("Conta removida."));
}

void trocarSenha(const QObject* contexto, Motor motor, const Conta& conta, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Senha da conta %1 trocada").arg(nomeNaMudanca(conta)));
    QJsonObject o = identificacaoDaConta(conta);
    o.insert(QStringLiteral("password"), senha);
    detalhe::despacharComSenha(contexto,
                               comando::montarComEntrada(caminhoDaFerramenta(motor), QStringLiteral("usuario-senha")),
                               detalhe::textoJson(o), std::move(aoAlterar), QStringLiteral("Senha trocada."));
}

void concederPermissao(const QObject* contexto, Motor motor, const Conta& conta, const QString& base,
                       const QString& privilegios, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Permissão da conta %1 em %2 concedida").arg(nomeNaMudanca(conta), base.trimmed()));
    QJsonObject o = identificacaoDaConta(conta);
    o.insert(QStringLiteral("database"), base.trimmed());
    o.insert(QStringLiteral("privileges"), privilegios.trimmed());
    detalhe::despachar(contexto, motor, QStringLiteral("grant-conceder"), o, std::move(aoAlterar),
                       QStringLiteral("Permissão concedida."));
}

void revogarPermissao(const QObject* contexto, Motor motor, const Conta& conta, const QString& base,
                      AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Permissão da conta %1 em %2 retirada").arg(nomeNaMudanca(conta), base.trimmed()));
    QJsonObject o = identificacaoDaConta(conta);
    o.insert(QStringLiteral("database"), base.trimmed());
    detalhe::despachar(contexto, motor, QStringLiteral("grant-revogar"), o, std::move(aoAlterar),
                       QStringLiteral("Permissão retirada."));
}

} // namespace zuna::dominio::bancos
