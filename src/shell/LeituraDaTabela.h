#pragma once

// A table tied to the read that fills it. A TabelaCyber says "Lendo…" until
// its first fill; when the read that would fill it fails, the table says the
// read's error instead, so it never keeps reading for good while the notice
// line tells the failure. The screen wraps the read's callback once, where it
// asks:
//
//   dominio::usuarios::listar(this, leituraDaTabela::dizerFalha(tabela,
//       [this](bool ok, const QList<Usuario>& lista, const QString& erro) {
//           if (!ok) {
//               mostrarAviso(erro, Rotulo::Perigo);
//               return;
//           }
//           preencher(lista);
//       }));
//
// A table no read fills (a console before its first command, an engine that
// is not running) shows its own empty text: semLeitura.

#include "core/Formatos.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <initializer_list>
#include <memory>
#include <tuple>
#include <utility>

namespace zuna::leituraDaTabela {

// After a failed read: each table of `tabelas` still reading (no fill since
// it was emptied) says `erro` (the kit's own sentence when it is empty), and
// one that said an earlier failure says this one. A table that shows rows
// keeps them and says they are the last read's, with this read's error
// (TabelaCyber::marcarLeituraAntiga, until its next fill), and one that
// shows its empty text after a good read keeps it.
void marcarFalha(const QList<QPointer<TabelaCyber>>& tabelas, const QString& erro);
inline void marcarFalha(TabelaCyber* tabela, const QString& erro)
{
    marcarFalha(QList<QPointer<TabelaCyber>>{tabela}, erro);
}

// The table shows `mensagem` (its empty text from now on) instead of
// "Lendo…" or an older read's failure: no read fills it now.
void semLeitura(TabelaCyber* tabela, const QString& mensagem);

// A change was made from the screen (or page) `raiz`: the rows its tables
// show may be stale now. The next read asked for each of them, when it fails,
// says its failure in the table in place of those rows (the frame calls it
// before the reload that follows a change).
void marcarMudanca(QWidget* raiz);

// What a table that depends on another list says when that list could not
// be read ("Não foi possível ler a lista de discos: <erro>").
QString listaNaoLida(const QString& lista, const QString& erro);

// What a change refused for want of the list `tabela` shows says: while the
// list is being read, `enquantoLe` ("Espere a lista de máquinas ser lida.");
// once its read failed, that no read will come by waiting ("Não foi possível
// ler a lista de máquinas; nada foi enviado. …"). `lista` names it with its
// article ("a lista de máquinas").
QString semALista(const TabelaCyber* tabela, const QString& lista, const QString& enquantoLe);

// The same where no table holds what the change waits for (a list kept
// beside the screen's tables, the settings a form shows): `falhou` says
// whether its last read failed rather than is still under way. `oQue` names
// it with its article ("a configuração", "as pontes").
QString semALeitura(bool falhou, const QString& oQue, const QString& enquantoLe);

// The tables one read fills, from the moment it is asked until its answer. A
// table that lets go of its list meanwhile (its screen was left) waits for
// the read its screen asks on coming back: an older read's failure is not
// said in it.
class TabelasDaLeitura {
public:
    explicit TabelasDaLeitura(std::initializer_list<TabelaCyber*> tabelas);
    ~TabelasDaLeitura();
    TabelasDaLeitura(const TabelasDaLeitura&) = delete;
    TabelasDaLeitura& operator=(const TabelasDaLeitura&) = delete;

    void falhou(const QString& erro);

private:
    QList<QPointer<TabelaCyber>> tabelas;
    // Those whose rows a change made stale when this read was asked.
    QList<bool> depoisDeMudanca;
    QList<QMetaObject::Connection> soltura;
};

// A read's callback that first runs `aoLer`, then, when the read failed,
// marks `tabelas` with its error (marcarFalha). `aoLer` is any callback whose
// first argument is the read's `ok` and whose last is its error
// (dominio::AoLer<T>, or a domain function's own shape with more values in
// between); the wrapper converts to it. Made when the read is asked.
template <typename F> auto dizerFalha(std::initializer_list<TabelaCyber*> tabelas, F aoLer)
{
    return [daLeitura = std::make_shared<TabelasDaLeitura>(tabelas),
            aoLer = std::move(aoLer)](bool ok, const auto&... resto) mutable {
        static_assert(sizeof...(resto) > 0, "the read's callback ends with its error");
        // The screen's own handling first: a screen that empties its table on
        // a failure still leaves it saying why.
        aoLer(ok, resto...);
        if (!ok)
            daLeitura->falhou(QString(std::get<sizeof...(resto) - 1>(std::tie(resto...))));
    };
}

template <typename F> auto dizerFalha(TabelaCyber* tabela, F aoLer)
{
    return dizerFalha({tabela}, std::move(aoLer));
}

// How the records a list's reply held that its table cannot show are named
// beside it (dominio::textoDeIlegiveis): "1 cópia não pôde ser lida.".
struct NomesDosIlegiveis {
    QString um;
    QString varios;
    bool feminino = false;
};

// The answer of the read that fills `tabela`, said by the screen or page
// `quadro` (a Tela or a PaginaDeAba) that asked it. Read: `preencher(lista)`,
// then, on the informational line, the records `lista` held that the table
// cannot show (its `ilegiveis`). Failed: the error on the notice line and in
// the table (`naTabela` there instead, when given).
//
//   leituraDaTabela::dizerResposta(this, tabela, ok, lista, erro,
//       {QStringLiteral("cópia"), QStringLiteral("cópias"), true},
//       [this](const auto& lidas) { aplicarCopias(lidas); });
template <typename Quadro, typename Lista, typename Preencher>
void dizerResposta(Quadro* quadro, TabelaCyber* tabela, bool ok, const Lista& lista, const QString& erro,
                   const NomesDosIlegiveis& nomes, Preencher preencher, const QString& naTabela = QString())
{
    if (ok) {
        preencher(lista);
        quadro->mostrarInformacao(dominio::textoDeIlegiveis(lista.ilegiveis, nomes.um, nomes.varios, nomes.feminino),
                                  Rotulo::Atencao);
        return;
    }
    quadro->mostrarAviso(erro, Rotulo::Perigo);
    tabela->marcarFalhaDeLeitura(naTabela.isEmpty() ? erro : naTabela);
}

} // namespace zuna::leituraDaTabela
