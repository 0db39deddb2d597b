// The order in which the appliance starts its machines, the delay between two
// starts, and one machine's automatic start. Both changes use "boot-salvar",
// with argument shapes that never share a key.
#include "virtualization/Virtualizacao.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::virtualizacao {

namespace lta = zuna::dominio::leitura;

OrdemDeArranque lerOrdemDeArranque(const QJsonObject& dados)
{
    OrdemDeArranque ordem;
    lta::ContagemDaLista contagem;
    for (const QJsonValue& v : lta::lista(dados, "ordem")) {
        const QJsonObject o = v.toObject();
        ItemDeArranque item;
        item.nome = lta::texto(o, "nome");
        item.existe = lta::booleano(o, "existe", true);
        const bool legivel = v.isObject() && !item.nome.isEmpty() && !lta::booleanoIlegivel(o, "existe");
        contagem.contar(legivel);
        if (legivel)
            ordem.itens.append(item);
    }
    ordem.itens.ilegiveis = contagem.ilegiveis;
    ordem.atraso = detalhe::inteiroTolerante(leitura::valor(dados, "atraso_s")).value_or(kAtrasoPadrao);
    return ordem;
}

void pedirOrdemDeArranque(const QObject* contexto, AoLerOrdemDeArranque aoLer)
{
    pedirLeituraEmSegundoPlano<OrdemDeArranque>(
        detalhe::linha(QStringLiteral("boot-listar")), contexto,
        [](const QJsonObject& dados, OrdemDeArranque& ordem) {
            ordem = lerOrdemDeArranque(dados);
            // Machines came and none could be read: a failed read, never an
            // empty order (saving it would drop them all).
            return ordem.itens.ilegiveis == 0 || !ordem.itens.isEmpty();
        },
        [aoLer = std::move(aoLer)](bool ok, const OrdemDeArranque& ordem, const QString& erro) {
            if (aoLer)
                aoLer(ok, ordem.itens, ordem.atraso, erro);
        });
}

void gravarOrdemDeArranque(const QObject* contexto, const QList<QString>& nomes, int atraso, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ordem de arranque das máquinas gravada"));
    QJsonArray ordem;
    for (const QString& nome : nomes)
        ordem.append(nome.trimmed());
    const QJsonObject argumento{{QStringLiteral("ordem"), ordem}, {QStringLiteral("atraso_s"), atraso}};
    despacharJson(contexto, QStringLiteral("boot-salvar"), argumento, std::move(aoTerminar),
                  QStringLiteral("Ordem de arranque gravada."));
}

void definirArranqueAutomatico(const QObject* contexto, const QString& nome, bool ligar, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue((ligar ? QStringLiteral("Máquina %1 passa a ligar com o equipamento")
                                      : QStringLiteral("Máquina %1 não liga mais com o equipamento"))
                                   .arg(nome));
    QJsonObject argumento = montarObjetoDaMaquina(nome);
    argumento.insert(QStringLiteral("autostart"), ligar);
    despacharJson(contexto, QStringLiteral("boot-salvar"), argumento, std::move(aoTerminar),
                  ligar ? QStringLiteral("A máquina passa a ligar no boot.")
                        : QStringLiteral("A máquina não liga mais no boot."));
}

} // namespace zuna::dominio::virtualizacao
