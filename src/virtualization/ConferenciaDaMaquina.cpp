// Whether a change of the virtual machines whose answer never came shows
// made in what the appliance lists again.
#include "virtualization/Virtualizacao.h"

#include <algorithm>

namespace zuna::dominio::virtualizacao {

namespace {

const Maquina* maquinaDeNome(const QList<Maquina>& maquinas, const QString& nome)
{
    const auto it = std::find_if(maquinas.cbegin(), maquinas.cend(),
                                 [nome = nome.trimmed()](const Maquina& m) { return m.nome == nome; });
    return it == maquinas.cend() ? nullptr : &*it;
}

template <typename T> const T* noIndice(const QList<T>& lista, int indice)
{
    const auto it =
        std::find_if(lista.cbegin(), lista.cend(), [indice](const T& elemento) { return elemento.indice == indice; });
    return it == lista.cend() ? nullptr : &*it;
}

// A "mac" the appliance draws itself ("auto", or none given) names no card.
bool macDado(const QString& mac)
{
    return !mac.trimmed().isEmpty() && mac.trimmed().compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0;
}

} // namespace

bool maquinaNaLista(const QList<Maquina>& maquinas, const NovaMaquina& nova)
{
    const Maquina* m = maquinaDeNome(maquinas, nova.nome);
    return m && m->processadores == nova.processadores && megabytesDaMemoria(m->memoria) == nova.memoriaMb;
}

bool editadaNaLista(const QList<Maquina>& maquinas, const QString& nome, const EdicaoDeMaquina& edicao)
{
    const Maquina* m = maquinaDeNome(maquinas, nome);
    if (!m)
        return false;
    if (edicao.processadores && m->processadores != *edicao.processadores)
        return false;
    if (edicao.memoriaMb && megabytesDaMemoria(m->memoria) != *edicao.memoriaMb)
        return false;
    return !edicao.vnc || (!m->vncIlegivel && m->vnc.isEmpty() != *edicao.vnc);
}

bool renomeadaNaLista(const QList<Maquina>& maquinas, const QString& antigo, const QString& novo)
{
    return maquinaDeNome(maquinas, novo) && !maquinaDeNome(maquinas, antigo);
}

bool arranqueNaLista(const QList<Maquina>& maquinas, const QString& nome, bool ligar)
{
    const Maquina* m = maquinaDeNome(maquinas, nome);
    return m && m->arranqueAutomatico == ligar;
}

bool ordemComo(const QList<ItemDeArranque>& ordem, int atraso, const QList<QString>& nomes, int atrasoPedido)
{
    if (atraso != atrasoPedido || ordem.size() != nomes.size())
        return false;
    for (qsizetype i = 0; i < ordem.size(); ++i)
        if (ordem.at(i).nome != nomes.at(i).trimmed())
            return false;
    return true;
}

bool redeNaLista(const QList<RedeVirtual>& redes, const QString& nome, const QString& placa, bool nat)
{
    return std::any_of(redes.cbegin(), redes.cend(), [&](const RedeVirtual& r) {
        return r.nome == nome.trimmed() && r.nat == nat && (nat || r.interface == placa.trimmed());
    });
}

bool retratoNaLista(const QList<Retrato>& retratos, const QString& nome, const QString& descricao)
{
    return std::any_of(retratos.cbegin(), retratos.cend(), [&](const Retrato& r) {
        return r.nome == nome.trimmed() && (descricao.trimmed().isEmpty() || r.descricao == descricao.trimmed());
    });
}

bool imagemInstalada(const QList<QString>& isos, const QString& caminho)
{
    return isos.contains(caminho.trimmed().section(QLatin1Char('/'), -1));
}

bool imagemRemovida(const QList<QString>& isos, const QString& nome)
{
    return !isos.contains(nome);
}

bool discoAcrescentado(const QList<DiscoDaMaquina>& antes, const QList<DiscoDaMaquina>& agora, const QString& tipo,
                       int gb)
{
    const auto contar = [&](const QList<DiscoDaMaquina>& discos) {
        return std::count_if(discos.cbegin(), discos.cend(), [&](const DiscoDaMaquina& d) {
            return !d.ehLeitor && d.tipo == tipo && (gb <= 0 || d.tamanhoGb == gb);
        });
    };
    return contar(agora) > contar(antes);
}

bool discoComTamanho(const QList<DiscoDaMaquina>& discos, int indice, int gb)
{
    const DiscoDaMaquina* d = noIndice(discos, indice);
    return d && d->tamanhoGb == gb;
}

bool discoComTipo(const QList<DiscoDaMaquina>& discos, int indice, const QString& tipo)
{
    const DiscoDaMaquina* d = noIndice(discos, indice);
    return d && d->tipo == tipo;
}

bool discoRemovido(const QList<DiscoDaMaquina>& discos, const QString& nome)
{
    return !nome.isEmpty()
        && std::none_of(discos.cbegin(), discos.cend(), [&nome](const DiscoDaMaquina& d) { return d.nome == nome; });
}

bool imagemNoLeitor(const QList<DiscoDaMaquina>& discos, int indice, const QString& imagem)
{
    return std::any_of(discos.cbegin(), discos.cend(), [&](const DiscoDaMaquina& d) {
        return d.ehLeitor && (indice < 0 || d.indice == indice) && d.imagem == imagem;
    });
}

bool placaAcrescentada(const QList<PlacaDaMaquina>& antes, const QList<PlacaDaMaquina>& agora, const QString& rede,
                       const QString& mac, const QString& tipo)
{
    const auto contar = [&](const QList<PlacaDaMaquina>& placas) {
        return std::count_if(placas.cbegin(), placas.cend(), [&](const PlacaDaMaquina& p) {
            return p.rede == rede.trimmed() && (!macDado(mac) || p.mac.compare(mac.trimmed(), Qt::CaseInsensitive) == 0)
                && (tipo.trimmed().isEmpty() || p.tipo == tipo.trimmed());
        });
    };
    return contar(agora) > contar(antes);
}

bool placaComo(const QList<PlacaDaMaquina>& placas, int indice, const QString& rede, const QString& tipo)
{
    const PlacaDaMaquina* p = noIndice(placas, indice);
    return p && (rede.isEmpty() || p->rede == rede) && (tipo.isEmpty() || p->tipo == tipo);
}

bool placaRemovida(const QList<PlacaDaMaquina>& antes, const QList<PlacaDaMaquina>& agora, const QString& mac)
{
    if (!macDado(mac))
        return agora.size() < antes.size();
    return std::none_of(agora.cbegin(), agora.cend(), [&mac](const PlacaDaMaquina& p) {
        return p.mac.compare(mac.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

} // namespace zuna::dominio::virtualizacao
