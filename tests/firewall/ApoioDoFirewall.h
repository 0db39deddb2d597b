#pragma once

// Small helpers of the firewall screen tests: fixture rules, the row buttons
// of a table, the texts of a column.

#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "firewall/Filtros.h"
#include "firewall/Mangle.h"
#include "firewall/Nat.h"
#include "shell/TabelaCyber.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QTest>

#include <optional>

namespace zuna::teste::firewall {

inline const QString kFiltros = QStringLiteral("firewall_filtros");
inline const QString kLinhaFiltros = QStringLiteral("'/opt/zuna/bin/firewall_filtros' ");
inline const QString kListarPlacas = QStringLiteral("'/opt/zuna/bin/interface' 'listar'");

inline dominio::filtros::Regra regra(int id, const QString& nome, const QString& acao = QStringLiteral("allow"),
                                     bool ligada = true)
{
    dominio::filtros::Regra r;
    r.id = id;
    r.order = id;
    r.name = nome;
    r.chain = QStringLiteral("input");
    r.action = acao;
    r.protocol = QStringLiteral("tcp");
    r.enabled = ligada;
    return r;
}

// A rule that blocks SSH to `endereco` on `porta`.
inline dominio::filtros::Regra regraQueTranca(int id, const QString& nome, const QString& endereco, int porta)
{
    dominio::filtros::Regra r = regra(id, nome, QStringLiteral("deny"));
    r.src_address = QStringLiteral("any");
    r.dst_address = endereco;
    r.dst_port = QString::number(porta);
    return r;
}

inline QJsonObject objetoArmazenado(const dominio::filtros::Regra& r)
{
    QJsonObject o = dominio::filtros::objetoDaRegra(r);
    return o;
}

// The state of the simulated filter tool holding exactly `regras`.
inline QJsonObject estadoDeFiltros(const QList<dominio::filtros::Regra>& regras, bool aplicada = true)
{
    QJsonArray lista;
    for (const auto& r : regras)
        lista.append(objetoArmazenado(r));
    return QJsonObject{{QStringLiteral("config_aplicada"), aplicada},
                       {QStringLiteral("regras"), lista},
                       {QStringLiteral("externas"), QJsonArray()}};
}

// A row action of a rule table as the tests handle it.
using AcaoNaLinha = zuna::teste::AcaoNaTabela;

inline QList<AcaoNaLinha> botoesDaLinha(TabelaCyber* t, int linha)
{
    QList<AcaoNaLinha> saida;
    for (const AcaoDaLinha& a : t->acoes(linha))
        saida.append(AcaoNaLinha{t, linha, a, true});
    return saida;
}

inline AcaoNaLinha botao(TabelaCyber* t, int linha, const QString& icone)
{
    if (const std::optional<AcaoDaLinha> a = t->acao(linha, icone))
        return AcaoNaLinha{t, linha, *a, true};
    return AcaoNaLinha{t, linha, {}, false};
}

inline QStringList coluna(const TabelaCyber* t, int c)
{
    return textosDaColuna(t, c);
}

// The tooltip of a cell, as the table gives it.
inline QString dica(const TabelaCyber* t, int linha, int c)
{
    return t->model()->index(linha, c).data(Qt::ToolTipRole).toString();
}

// The texts of the badges in a cell.
inline QStringList selos(const TabelaCyber* t, int linha, int c)
{
    QStringList saida;
    for (const SeloDaCelula& s : t->selos(linha, c))
        saida << s.texto;
    return saida;
}

inline const QString kNat = QStringLiteral("firewall_nat");
inline const QString kLinhaNat = QStringLiteral("'/opt/zuna/bin/firewall_nat' ");

inline dominio::nat::Regra regraNat(int id, const QString& nome, const QString& cadeia = QStringLiteral("dstnat"),
                                    const QString& acao = QStringLiteral("dst-nat"), bool ligada = true)
{
    dominio::nat::Regra r;
    r.id = id;
    r.order = id;
    r.name = nome;
    r.chain = cadeia;
    r.action = acao;
    r.protocol = QStringLiteral("tcp");
    r.enabled = ligada;
    return r;
}

inline QJsonObject estadoDeNat(const QList<dominio::nat::Regra>& regras, bool aplicada = true)
{
    QJsonArray lista;
    for (const auto& r : regras)
        lista.append(dominio::nat::objetoDaRegra(r));
    return QJsonObject{{QStringLiteral("config_aplicada"), aplicada}, {QStringLiteral("regras"), lista}};
}

inline const QString kMangle = QStringLiteral("firewall_mangle");
inline const QString kLinhaMangle = QStringLiteral("'/opt/zuna/bin/firewall_mangle' ");

inline dominio::mangle::Regra regraMangle(int id, const QString& nome,
                                          const QString& acao = QStringLiteral("mark-packet"), bool ligada = true)
{
    dominio::mangle::Regra r;
    r.id = id;
    r.order = id;
    r.name = nome;
    r.chain = QStringLiteral("prerouting");
    r.action = acao;
    r.protocol = QStringLiteral("any");
    r.enabled = ligada;
    return r;
}

inline QJsonObject estadoDeMangle(const QList<dominio::mangle::Regra>& regras, bool aplicada = true)
{
    QJsonArray lista;
    for (const auto& r : regras)
        lista.append(dominio::mangle::objetoDaRegra(r));
    return QJsonObject{{QStringLiteral("config_aplicada"), aplicada}, {QStringLiteral("regras"), lista}};
}

// The lines the appliance received for one tool, the reads left out.
inline QStringList mudancasEm(const QStringList& linhas, const QString& prefixo)
{
    QStringList s;
    for (const QString& l : linhas)
        if (l.startsWith(prefixo) && !l.startsWith(prefixo + "'listar'") && !l.startsWith(prefixo + "'contadores'")
            && !l.startsWith(prefixo + "'preview'"))
            s << l;
    return s;
}

// The next rule editor confirmed with its comment changed: a stored rule
// confirmed as it was read sends nothing.
inline void confirmarComMudanca(UsuarioDeDialogos& usuario)
{
    usuario.responder([](DialogoAberto& d) {
        d.preencher(QStringLiteral("Comentário"), QStringLiteral("mudada no teste"));
        QVERIFY2(d.confirmar(), qPrintable(d.erro()));
    });
}

} // namespace zuna::teste::firewall
