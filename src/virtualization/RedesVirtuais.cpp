// The virtual networks into which the machines' cards are plugged.
#include "virtualization/Virtualizacao.h"

#include "core/Formatos.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::virtualizacao {

namespace ltr = zuna::dominio::leitura;

RedeVirtual lerRedeVirtual(const QJsonObject& o)
{
    RedeVirtual r;
    r.nome = ltr::texto(o, "name");
    r.tipo = ltr::texto(o, "type");
    r.interface = ltr::texto(o, "iface");
    r.portas = ltr::texto(o, "ports");
    r.subrede = ltr::texto(o, "subnet");
    r.nat = ltr::booleano(o, "nat", false);
    return r;
}

bool lerRedes(const QJsonObject& dados, ltr::ListaLida<RedeVirtual>& redes)
{
    // A reply without the list reads as no network, as it always did.
    if (!ltr::ehLista(dados, "switches"))
        return true;
    return ltr::lerLista(
        dados, "switches", lerRedeVirtual,
        [](const RedeVirtual& r, const QJsonObject& o) {
            return !r.nome.isEmpty() && !ltr::booleanoIlegivel(o, "nat");
        },
        redes);
}

void pedirRedes(const QObject* contexto, AoLerRedes aoLer)
{
    struct Redes {
        ltr::ListaLida<RedeVirtual> redes;
        QList<QString> placas;
    };
    pedirLeituraEmSegundoPlano<Redes>(
        detalhe::linha(QStringLiteral("switch-listar")), contexto,
        [](const QJsonObject& dados, Redes& r) {
            if (!lerRedes(dados, r.redes))
                return false;
            for (const QJsonValue& v : ltr::lista(dados, "host_nics"))
                r.placas.append(ltr::texto(v.toObject(), "name"));
            return true;
        },
        [aoLer = std::move(aoLer)](bool ok, const Redes& r, const QString& erro) {
            if (aoLer)
                aoLer(ok, r.redes, r.placas, erro);
        });
}

QString validarNomeDaRede(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Informe o nome da rede.");
    for (QChar c : n) {
        const char16_t u = c.unicode();
        const bool aceito = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'.' || u == u'_' || u == u'-';
        if (!aceito)
            return QStringLiteral("O nome da rede só aceita letras, números, ponto, _ e -. Encontrei \"%1\".").arg(c);
    }
    return {};
}

void criarRede(const QObject* contexto, const QString& nome, const QString& placa, bool nat, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rede virtual %1 criada").arg(nome.trimmed()));
    QJsonObject o{{QStringLiteral("nome"), nome.trimmed()}, {QStringLiteral("nat"), nat}};
    if (!placa.trimmed().isEmpty())
        o.insert(QStringLiteral("iface"), placa.trimmed());
    despacharJson(contexto, QStringLiteral("switch-criar"), o, std::move(aoTerminar), QStringLiteral("Rede criada."));
}

void removerRede(const QObject* contexto, const QString& nome, bool forcar, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rede virtual %1 removida").arg(nome));
    QJsonObject o{{QStringLiteral("nome"), nome.trimmed()}};
    if (forcar)
        o.insert(QStringLiteral("forcar"), true);
    despacharJson(contexto, QStringLiteral("switch-remover"), o, std::move(aoTerminar),
                  QStringLiteral("Rede removida."));
}

QString limitarNomesDoTexto(const QString& texto)
{
    const qsizetype dois = texto.lastIndexOf(QLatin1String(": "));
    if (dois < 0)
        return texto;
    QString nomes = texto.mid(dois + 2);
    const bool ponto = nomes.endsWith(QLatin1Char('.'));
    if (ponto)
        nomes.chop(1);
    const QStringList lista = nomes.split(QLatin1String(", "));
    if (lista.size() <= kItensNoTexto)
        return texto;
    return texto.left(dois + 2) + listaLimitada(lista, QStringLiteral(", "))
        + (ponto ? QStringLiteral(".") : QString());
}

bool estaEmUso(const QString& erro)
{
    return erro.contains(QLatin1String("em uso"), Qt::CaseInsensitive);
}

} // namespace zuna::dominio::virtualizacao
