#include "network/Pontes.h"

#include "core/Comando.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::pontes {

namespace le = zuna::dominio::leitura;

namespace {

const QString kFerramentaPonte = QStringLiteral("/opt/zuna/bin/ponte");

void despachar(const QObject* contexto, const QString& verbo, const QStringList& palavras, AoAlterar aoTerminar,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montarVarios(kFerramentaPonte, verbo, palavras), contexto, std::move(aoTerminar),
                   textoDeSucesso);
}

bool caractereAceito(QChar c)
{
    if (c.unicode() < 128)
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('.')
            || c == QLatin1Char('_');
    return c.isLetterOrNumber();
}

} // namespace

bool lerPontes(const QJsonObject& dados, le::ListaLida<Ponte>& pontes)
{
    const auto lerPonte = [](const QJsonObject& o) {
        Ponte p;
        p.nome = le::texto(o, "nome");
        p.status = le::texto(o, "status");
        p.mac = le::texto(o, "mac");
        p.descricao = le::texto(o, "descricao");
        p.mtu = le::inteiro(o, "mtu");
        for (const QJsonValue& m : le::lista(o, {"membros", "nome"})) {
            const QJsonObject mo = m.toObject();
            Membro membro;
            membro.nome = le::texto(mo, "nome");
            if (membro.nome.isEmpty()) {
                ++p.membrosIlegiveis;
                continue;
            }
            membro.flags = le::texto(mo, "flags");
            p.membros.append(membro);
        }
        return p;
    };
    // A bridge is acted on by its name: one without it is counted.
    return le::lerLista(
        dados, {"pontes", "nome"}, lerPonte, [](const Ponte& p) { return !p.nome.isEmpty(); }, pontes);
}

void pedirPontes(const QObject* contexto, AoLer<le::ListaLida<Ponte>> aoTerminar)
{
    // Thousands of bridges and ports take long to read: that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<le::ListaLida<Ponte>>(comando::montar(kFerramentaPonte, QStringLiteral("listar")), contexto,
                                             lerPontes, std::move(aoTerminar),
                                             QStringLiteral("O equipamento respondeu, mas sem as pontes."));
}

void criar(const QObject* contexto, const QString& nome, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ponte %1 criada").arg(nome.trimmed()));
    despachar(contexto, QStringLiteral("criar"), {nome.trimmed()}, std::move(aoTerminar),
              QStringLiteral("Ponte criada."));
}

void remover(const QObject* contexto, const QString& nome, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ponte %1 removida").arg(nome));
    despachar(contexto, QStringLiteral("remover"), {nome}, std::move(aoTerminar), QStringLiteral("Ponte removida."));
}

void adicionarMembro(const QObject* contexto, const QString& ponte, const QString& placa, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa %1 posta na ponte %2").arg(placa, ponte));
    despachar(contexto, QStringLiteral("membro-adicionar"), {ponte, placa}, std::move(aoTerminar),
              QStringLiteral("Placa acrescentada à ponte."));
}

void removerMembro(const QObject* contexto, const QString& ponte, const QString& placa, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa %1 retirada da ponte %2").arg(placa, ponte));
    despachar(contexto, QStringLiteral("membro-remover"), {ponte, placa}, std::move(aoTerminar),
              QStringLiteral("Placa removida da ponte."));
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome da ponte.");
    if (t.size() >= 16)
        return QStringLiteral("O nome da placa pode ter no máximo 15 caracteres.");
    for (const QChar c : t) {
        if (!caractereAceito(c))
            return QStringLiteral("Use só letras, números, hífen, ponto ou sublinhado.");
    }
    // The name is a positional word of the tool, which could take it for an option.
    if (t.startsWith(QLatin1Char('-')))
        return QStringLiteral("O nome da ponte não pode começar com hífen.");
    return QString();
}

bool temMembro(const Ponte& ponte, const QString& placa)
{
    for (const Membro& m : ponte.membros) {
        if (m.nome == placa)
            return true;
    }
    return false;
}

bool contemPlaca(const Ponte& ponte, const QString& placa)
{
    return !placa.isEmpty() && (ponte.nome == placa || temMembro(ponte, placa));
}

bool ponteNaLista(const QList<Ponte>& pontes, const QString& nome)
{
    for (const Ponte& p : pontes)
        if (p.nome == nome.trimmed())
            return true;
    return false;
}

} // namespace zuna::dominio::pontes
