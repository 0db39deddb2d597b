// A machine's disks and optical drives, and the stored images offered for
// the drives.
#include "virtualization/Virtualizacao.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>

#include <algorithm>
#include <climits>

namespace zuna::dominio::virtualizacao {

namespace ltd = zuna::dominio::leitura;

namespace detalhe {

bool temIndice(const QJsonValue& elemento)
{
    if (!elemento.isObject())
        return false;
    const std::optional<int> i = inteiroTolerante(ltd::valor(elemento.toObject(), "index"));
    return i && *i >= 0;
}

} // namespace detalhe

DiscoDaMaquina lerDiscoDaMaquina(const QJsonObject& o)
{
    DiscoDaMaquina d;
    d.indice = detalhe::inteiroTolerante(leitura::valor(o, "index")).value_or(0);
    d.nome = ltd::texto(o, "name");
    d.tipo = ltd::texto(o, "type");
    d.tamanho = ltd::texto(o, "size");
    d.tamanhoGb = ltd::inteiro(o, "size_gb", 0);
    d.ehLeitor = ltd::booleano(o, "cdrom", false);
    d.imagem = ltd::texto(o, "iso");
    return d;
}

bool lerDiscosDaMaquina(const QJsonObject& dados, ltd::ListaLida<DiscoDaMaquina>& discos)
{
    ltd::ContagemDaLista contagem;
    for (const QJsonValue& v : ltd::lista(dados, "disks")) {
        const bool legivel = detalhe::temIndice(v) && !ltd::booleanoIlegivel(v.toObject(), "cdrom");
        contagem.contar(legivel);
        if (legivel)
            discos.append(lerDiscoDaMaquina(v.toObject()));
    }
    discos.ilegiveis = contagem.ilegiveis;
    // Drives came and none could be named: a failed read, never a machine
    // without drives.
    return !contagem.nenhumLegivel();
}

void pedirDiscos(const QObject* contexto, const QString& nome, AoLerDiscos aoLer)
{
    struct Discos {
        ltd::ListaLida<DiscoDaMaquina> discos;
        QList<QString> imagens;
    };
    pedirLeituraEmSegundoPlano<Discos>(
        detalhe::linha(QStringLiteral("disco-listar"), ltd::jsonCompacto(montarObjetoDaMaquina(nome))), contexto,
        [](const QJsonObject& dados, Discos& d) {
            d.imagens = ltd::textos(dados, "isos");
            return lerDiscosDaMaquina(dados, d.discos);
        },
        [aoLer = std::move(aoLer)](bool ok, const Discos& d, const QString& erro) {
            if (aoLer)
                aoLer(ok, d.discos, d.imagens, int(std::min<qsizetype>(d.discos.ilegiveis, INT_MAX)), erro);
        });
}

bool ehDiscoDeArranque(const DiscoDaMaquina& disco, const QList<DiscoDaMaquina>& discos)
{
    for (const DiscoDaMaquina& d : discos)
        if (!d.ehLeitor)
            return d.indice == disco.indice;
    return false;
}

void adicionarDisco(const QObject* contexto, const QString& nome, const QString& tipo, int gb, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Disco de %2 GB acrescentado na máquina %1").arg(nome, QString::number(gb)));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("tipo"), tipo);
    o.insert(QStringLiteral("gb"), gb);
    despacharJson(contexto, QStringLiteral("disco-adicionar"), o, std::move(aoTerminar),
                  QStringLiteral("Disco acrescentado."));
}

void editarDisco(const QObject* contexto, const QString& nome, int indice, const QString& tipo, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %2 da máquina %1 alterado").arg(nome, QString::number(indice)));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    o.insert(QStringLiteral("tipo"), tipo);
    despacharJson(contexto, QStringLiteral("disco-editar"), o, std::move(aoTerminar),
                  QStringLiteral("Disco alterado."));
}

void expandirDisco(const QObject* contexto, const QString& nome, int indice, int gb, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %2 da máquina %1 expandido para %3 GB")
                                   .arg(nome, QString::number(indice), QString::number(gb)));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    o.insert(QStringLiteral("gb"), gb);
    despacharJson(contexto, QStringLiteral("disco-expandir"), o, std::move(aoTerminar),
                  QStringLiteral("Disco aumentado."));
}

void removerDisco(const QObject* contexto, const QString& nome, int indice, const QString& nomeEsperado,
                  AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %2 da máquina %1 removido").arg(nome, nomeEsperado));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    if (!nomeEsperado.trimmed().isEmpty())
        o.insert(QStringLiteral("nome_esperado"), nomeEsperado.trimmed());
    despacharJson(contexto, QStringLiteral("disco-remover"), o, std::move(aoTerminar),
                  QStringLiteral("Disco removido."));
}

void montarImagem(const QObject* contexto, const QString& nome, const QString& imagem, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Imagem %2 posta na máquina %1").arg(nome, imagem));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("iso"), imagem.trimmed());
    despacharJson(contexto, QStringLiteral("disco-cdrom-montar"), o, std::move(aoTerminar),
                  QStringLiteral("Imagem montada."));
}

void trocarImagem(const QObject* contexto, const QString& nome, int indice, const QString& imagem, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Imagem da unidade %2 da máquina %1 trocada por %3").arg(nome, QString::number(indice), imagem));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    o.insert(QStringLiteral("iso"), imagem.trimmed());
    despacharJson(contexto, QStringLiteral("disco-cdrom-trocar"), o, std::move(aoTerminar),
                  QStringLiteral("Imagem trocada."));
}

void ejetarImagem(const QObject* contexto, const QString& nome, int indice, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Imagem da unidade %2 da máquina %1 ejetada").arg(nome, QString::number(indice)));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    despacharJson(contexto, QStringLiteral("disco-cdrom-ejetar"), o, std::move(aoTerminar),
                  QStringLiteral("Imagem ejetada."));
}

} // namespace zuna::dominio::virtualizacao
