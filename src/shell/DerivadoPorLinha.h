#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zuna {

// What a table's row functions (badges, actions) derive from a row's record
// (an order's key built from its name, a check of its name or address, a
// reason quoted in a hint), made once per fill instead of at every paint: a
// row is painted, read aloud and measured many times, and an appliance's
// name may be megabytes long. Each row's value is made the first time it is
// asked for and kept until the functions of the next fill replace this one;
// the row functions capture it by value (copies share what was made). Asked
// on the GUI thread only, like the row functions themselves.
//
//   const DerivadoPorLinha<QString> chaves(contas.size(), [contas](int linha) {
//       return chaveDaConta(contas.at(linha));
//   });
//   tabela->definirAcoes(ColAcoes, [this, contas, chaves](int linha) {
//       ... ordemEmAndamento(chaves(linha)) ...
//   });
//
// A value made off the GUI thread with the rows (tabelaEmLote::montarLinhas)
// is handed over whole with the list constructor.
template <typename T> class DerivadoPorLinha {
public:
    DerivadoPorLinha() = default;
    DerivadoPorLinha(qsizetype linhas, std::function<T(int linha)> derivar) : dados(std::make_shared<Dados>())
    {
        dados->derivar = std::move(derivar);
        dados->feitos.resize(linhas);
    }
    explicit DerivadoPorLinha(QList<T> feitos) : dados(std::make_shared<Dados>())
    {
        dados->feitos.reserve(feitos.size());
        for (T& f : feitos)
            dados->feitos.append(std::move(f));
    }

    qsizetype size() const { return dados ? dados->feitos.size() : 0; }

    // The row's value; a default one for a row out of this fill.
    const T& operator()(int linha) const
    {
        static const T vazio{};
        if (!dados || linha < 0 || linha >= dados->feitos.size())
            return vazio;
        std::optional<T>& feito = dados->feitos[linha];
        if (!feito) {
            if (!dados->derivar)
                return vazio;
            feito = dados->derivar(linha);
        }
        return *feito;
    }

private:
    struct Dados {
        std::function<T(int)> derivar;
        QList<std::optional<T>> feitos;
    };
    std::shared_ptr<Dados> dados;
};

} // namespace zuna
