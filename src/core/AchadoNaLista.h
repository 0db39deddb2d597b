#pragma once

// Whether a list read again after a save whose answer never came
// (dominio::desfechoIncerto) shows the save made: the pieces of the
// predicates each area keeps beside its reader (say ppp::salvoNaLista).

#include <QJsonObject>
#include <QLatin1String>
#include <QList>

#include <algorithm>
#include <initializer_list>

namespace zuna::dominio {

// Whether `lista` holds `salvo` as it was sent: a record `mesmo` names whose
// fields, written as a save writes them (`escrever`), equal `salvo`'s. Both
// go through the same writing after the record was read into its own types,
// so a number or a flag the appliance writes its own way (a number as text)
// compares by its value. The keys of `semComparar` are left out: the id a
// new record only gets from the appliance, a password it never lists.
//     return achadoComoEnviado(lista, salvo, objetoDoPool, [&](const Pool& p) {
//         return salvo.id == 0 || p.id == salvo.id;
//     }, {"id"});
template <typename T, typename Escrever, typename Mesmo>
bool achadoComoEnviado(const QList<T>& lista, const T& salvo, Escrever escrever, Mesmo mesmo,
                       std::initializer_list<const char*> semComparar = {})
{
    const auto comparavel = [semComparar](QJsonObject o) {
        for (const char* chave : semComparar)
            o.remove(QLatin1String(chave));
        return o;
    };
    const QJsonObject esperado = comparavel(escrever(salvo));
    return std::any_of(lista.cbegin(), lista.cend(),
                       [&](const T& r) { return mesmo(r) && comparavel(escrever(r)) == esperado; });
}

// Whether no record of `lista` is the one `mesmo` names: a removal made.
template <typename T, typename Mesmo> bool ausenteDaLista(const QList<T>& lista, Mesmo mesmo)
{
    return std::none_of(lista.cbegin(), lista.cend(), mesmo);
}

} // namespace zuna::dominio
