#include "firewall/Listas.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "network/Ip.h"

#include <QJsonArray>

namespace zuna::dominio::listas {

namespace l = leitura;

Lista lerLista(const QJsonObject& o)
{
    Lista lista;
    // Also as text ("3" is 3): the list is removed by it.
    lista.id = inteiroTolerante(l::valor(o, "id")).value_or(0);
    lista.name = l::texto(o, "name");
    lista.comment = l::texto(o, "comment");
    lista.updatedAt = l::texto(o, "updated_at");
    for (const QJsonValue& v : l::lista(o, "entries")) {
        const QJsonObject e = v.toObject();
        Entrada entrada{l::texto(e, "address"), l::texto(e, "comment")};
        if (!entrada.address.isEmpty())
            lista.entries.append(entrada);
        else
            lista.entradasIlegiveis.append(v);
    }
    return lista;
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    // A list is cited by rules by its name: one without it is counted.
    leitura::ListaLida<Lista> listas;
    if (!l::lerLista(
            dados, {"listas", "id"}, lerLista, [](const Lista& lista) { return !lista.name.isEmpty(); }, listas))
        return q;
    q.ilegiveis = listas.ilegiveis;
    for (const Lista& lista : listas)
        q.entradasIlegiveis += lista.entradasIlegiveis.size();
    q.listas = std::move(listas);
    const QJsonObject limites = l::objeto(dados, "limits");
    q.maxLists = l::inteiro(limites, "max_lists");
    q.maxEntriesPerList = l::inteiro(limites, "max_entries_per_list");
    q.valido = true;
    return q;
}

QJsonObject objetoDaLista(const Lista& lista)
{
    QJsonArray entradas;
    for (const Entrada& e : lista.entries)
        entradas.append(QJsonObject{{QStringLiteral("address"), e.address}, {QStringLiteral("comment"), e.comment}});
    for (const QJsonValue& e : lista.entradasIlegiveis)
        entradas.append(e);
    return QJsonObject{{QStringLiteral("comment"), lista.comment},
                       {QStringLiteral("entries"), entradas},
                       {QStringLiteral("id"), lista.id},
                       {QStringLiteral("name"), lista.name}};
}

QString linhaDeSalvar(const Lista& lista)
{
    return comando::montar(kFerramenta, QStringLiteral("salvar"), l::jsonCompacto(objetoDaLista(lista)));
}

namespace {

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoTerminar,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montar(kFerramenta, verbo, argumento), contexto, std::move(aoTerminar), textoDeSucesso);
}

} // namespace

bool salvaNaLista(const QList<Lista>& listas, const Lista& salva)
{
    return salvoNaListaComo(listas, salva, objetoDaLista);
}

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoReceber)
{
    // Up to a thousand lists of many addresses each: read off the GUI thread.
    pedirLeituraEmSegundoPlano<Quadro>(
        comando::montar(kFerramenta, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, Quadro& q) {
            q = lerQuadro(dados);
            return q.valido;
        },
        std::move(aoReceber), kSemListas);
}

void salvar(const QObject* contexto, const Lista& lista, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue((lista.id == 0 ? QStringLiteral("Lista de endereços %1 criada")
                                              : QStringLiteral("Lista de endereços %1 alterada"))
                                   .arg(lista.name.trimmed()));
    despachar(contexto, QStringLiteral("salvar"), l::jsonCompacto(objetoDaLista(lista)), std::move(aoTerminar),
              QStringLiteral("Lista salva."));
}

void aplicar(const QObject* contexto, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Listas de endereços aplicadas"));
    despachar(contexto, QStringLiteral("aplicar"), QString(), std::move(aoTerminar),
              QStringLiteral("Listas aplicadas."));
}

void remover(const QObject* contexto, int id, bool forcar, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Lista de endereços nº %1 removida").arg(QString::number(id)));
    QJsonObject o{{QStringLiteral("id"), id}};
    if (forcar)
        o.insert(QStringLiteral("force"), true);
    despachar(contexto, QStringLiteral("remover"), l::jsonCompacto(o), std::move(aoTerminar),
              QStringLiteral("Lista removida."));
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome da lista.");
    if (t.size() >= 40)
        return QStringLiteral("O nome da lista é longo demais (máximo 39).");
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok)
            return QStringLiteral("Use só letras sem acento, números, hífen e sublinhado no nome da lista.");
    }
    return {};
}

QString validarEntrada(const QString& entrada)
{
    const QString t = entrada.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço.");
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return ip::validarIpv4(t);
    const QString prefixo = t.mid(barra + 1);
    if (prefixo.isEmpty() || prefixo.size() > 2)
        return QStringLiteral("A máscara vai de 0 a 32.");
    for (const QChar c : prefixo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("A máscara é um número (ex: /24).");
    if (prefixo.toInt() > 32)
        return QStringLiteral("A máscara vai de 0 a 32.");
    return ip::validarIpv4(t.left(barra));
}

} // namespace zuna::dominio::listas
