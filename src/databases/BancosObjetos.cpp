// What the database module knows about the objects inside a base: the
// engines' table and column options, the kinds, the structure read and the
// definition of one object.
#include "core/Leitura.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>

namespace zuna::dominio::bancos {

CapacidadesDeMotor capacidadesDeMotor(Motor motor)
{
    CapacidadesDeMotor c;
    switch (motor) {
    case PostgreSQL:
        c.renomeiaTabela = true;
        c.marcaChave = true;
        c.marcaObrigatoria = true;
        c.temValorPadrao = true;
        break;
    case Firebird:
        c.marcaObrigatoria = true;
        c.temValorPadrao = true;
        break;
    default:
        c.renomeiaTabela = true;
        c.escolheMotorDaTabela = true;
        c.temAutoIncremento = true;
        c.marcaChave = true;
        break;
    }
    return c;
}

QString nomeDoTipo(const ObjetoDoBanco& objeto)
{
    switch (objeto.tipo) {
    case TipoDeObjeto::Visao: return QStringLiteral("visão");
    case TipoDeObjeto::Rotina: return QStringLiteral("rotina");
    case TipoDeObjeto::Gatilho: return QStringLiteral("gatilho");
    default: return QStringLiteral("tabela");
    }
}

QString palavraDoTipo(const ObjetoDoBanco& objeto)
{
    switch (objeto.tipo) {
    case TipoDeObjeto::Gatilho: return QStringLiteral("trigger");
    case TipoDeObjeto::Rotina:
        return objeto.tipoDaRotina.compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("function")
            : QStringLiteral("procedure");
    case TipoDeObjeto::Visao: return QStringLiteral("view");
    default: return QStringLiteral("table");
    }
}

QString descreverObjeto(const ObjetoDoBanco& o)
{
    QStringList partes;
    switch (o.tipo) {
    case TipoDeObjeto::Rotina:
        if (!o.tipoDaRotina.isEmpty())
            partes << o.tipoDaRotina;
        if (!o.retorno.isEmpty())
            partes << QStringLiteral("devolve %1").arg(o.retorno);
        break;
    case TipoDeObjeto::Gatilho: {
        QString quando = o.momento;
        if (!o.evento.isEmpty())
            quando += QLatin1Char(' ') + o.evento;
        quando = quando.trimmed();
        if (!quando.isEmpty())
            partes << quando;
        if (!o.tabela.isEmpty())
            partes << QStringLiteral("em %1").arg(o.tabela);
        break;
    }
    case TipoDeObjeto::Visao: break;
    default:
        if (o.linhas >= 0)
            partes << QStringLiteral("%1 linha(s)").arg(o.linhas);
        for (const QString* p : {&o.tamanho, &o.motorDaTabela, &o.colacao})
            if (!p->isEmpty())
                partes << *p;
        break;
    }
    if (!o.criadoEm.isEmpty())
        partes << o.criadoEm;
    return partes.join(QStringLiteral("  ·  "));
}

QString validarNomeDeObjeto(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Escreva o nome.");
    if (n.size() > 64)
        return QStringLiteral("O nome tem no máximo 64 caracteres.");
    for (const QChar c : n) {
        const char16_t u = c.unicode();
        const bool aceito = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!aceito)
            return QStringLiteral("O nome aceita só letras, números e _ — sem espaço, ponto ou acento.");
    }
    if (n.front().isDigit())
        return QStringLiteral("O nome não pode começar com número.");
    return QString();
}

namespace {

ObjetoDoBanco lerObjetoDoBanco(const QJsonObject& e, TipoDeObjeto tipo)
{
    ObjetoDoBanco o;
    o.tipo = tipo;
    o.nome = leitura::texto(e, "name");
    if (o.nome.isEmpty())
        return o;
    o.motorDaTabela = leitura::texto(e, "engine");
    o.tamanho = leitura::texto(e, "size");
    o.colacao = leitura::texto(e, "collation");
    o.criadoEm = leitura::texto(e, "created");
    o.tipoDaRotina = leitura::texto(e, "type");
    o.retorno = leitura::texto(e, "returns_type");
    o.evento = leitura::texto(e, "event");
    o.tabela = leitura::texto(e, "table");
    o.momento = leitura::texto(e, "timing");
    o.corpo = leitura::texto(e, "body");
    if (leitura::contem(e, "rows_count"))
        o.linhas = leitura::inteiroLongo(e, "rows_count");
    return o;
}

} // namespace

leitura::ListaLida<ObjetoDoBanco> lerObjetos(const QJsonObject& dados, const char* chave, TipoDeObjeto tipo)
{
    leitura::ListaLida<ObjetoDoBanco> saida;
    leitura::lerListaOpcional(
            dados, chave, [tipo](const QJsonObject& e) { return lerObjetoDoBanco(e, tipo); },
            [](const ObjetoDoBanco& o) { return !o.nome.isEmpty(); }, saida);
    return saida;
}

Estrutura lerEstrutura(const QJsonObject& dados)
{
    Estrutura e;
    e.valido = !dados.isEmpty();
    for (const auto& [chave, tipo] :
         {std::pair{"tables", TipoDeObjeto::Tabela}, std::pair{"views", TipoDeObjeto::Visao},
          std::pair{"routines", TipoDeObjeto::Rotina}, std::pair{"triggers", TipoDeObjeto::Gatilho}}) {
        const leitura::ListaLida<ObjetoDoBanco> lidos = lerObjetos(dados, chave, tipo);
        e.objetos << lidos;
        e.ilegiveis += lidos.ilegiveis;
    }
    return e;
}

bool baseNaLista(const QList<Base>& bases, const QString& nome)
{
    for (const Base& b : bases)
        if (b.nome == nome.trimmed())
            return true;
    return false;
}

bool contaNaLista(const QList<Conta>& contas, const Conta& conta)
{
    for (const Conta& c : contas)
        if (c.usuario == conta.usuario && c.host == conta.host)
            return true;
    return false;
}

bool objetoNaEstrutura(const Estrutura& estrutura, TipoDeObjeto tipo, const QString& nome)
{
    for (const ObjetoDoBanco& o : estrutura.objetos)
        if (o.tipo == tipo && o.nome == nome)
            return true;
    return false;
}

bool tabelaRenomeada(const Estrutura& estrutura, const QString& antiga, const QString& nova)
{
    bool achada = false;
    for (const ObjetoDoBanco& o : estrutura.objetos) {
        if (o.tipo != TipoDeObjeto::Tabela)
            continue;
        if (o.nome == antiga)
            return false;
        achada = achada || o.nome == nova;
    }
    return achada;
}

void pedirEstrutura(const QObject* contexto, Motor motor, const QString& base, AoLer<Estrutura> aoLer)
{
    if (recusarSeNaoCabe(base.size(), contexto, aoLer))
        return;
    const QJsonObject argumento{{QStringLiteral("db"), base}};
    // A base may hold thousands of objects: read off the GUI thread.
    detalhe::consultar<Estrutura>(
        contexto, motor, QStringLiteral("objetos-listar"), detalhe::textoJson(argumento), &lerEstrutura,
        [base, aoLer = std::move(aoLer)](bool ok, const Estrutura& lida, const QString& erro) {
            if (!aoLer)
                return;
            Estrutura e = lida;
            e.base = base;
            aoLer(ok, e, erro);
        },
        true);
}

namespace {

QString lerDefinicao(const QJsonObject& dados)
{
    return leitura::texto(dados, "definicao");
}

} // namespace

void pedirDefinicao(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& tipo,
                    AoLer<QString> aoLer)
{
    const QJsonObject argumento{
        {QStringLiteral("db"), base}, {QStringLiteral("name"), nome}, {QStringLiteral("type"), tipo}};
    detalhe::consultar<QString>(contexto, motor, QStringLiteral("definicao"), detalhe::textoJson(argumento),
                                &lerDefinicao, std::move(aoLer));
}

} // namespace zuna::dominio::bancos
