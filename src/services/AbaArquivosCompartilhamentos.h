#pragma once

#include "services/Arquivos.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The file server's "Compartilhamentos" tab: the shares with who may enter,
// whether they may write and whether they work, a reason row under each
// share that exposes more than usual or does not work, and the share editor
// with its risk confirmation. Changes go out through the screen's frame and
// say so with mudancaGravada on success.
class AbaArquivosCompartilhamentos : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColNome, ColPasta, ColQuemEntra, ColPodeEscrever, ColFunciona, ColAcoes, NumColunas };

    explicit AbaArquivosCompartilhamentos(QWidget* pai = nullptr);

    // A share list read: the count, the alert line and the table.
    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void aplicarCompartilhamentos(const QList<dominio::arquivos::Compartilhamento>& lista, qsizetype ilegiveis = 0);
    // The share editor (ADICIONAR_PASTA: a new default share, `novo` true).
    void abrirCompartilhamento(dominio::arquivos::Compartilhamento compartilhamento, bool novo);
    void confirmarRemocao(dominio::arquivos::Compartilhamento compartilhamento);

    // "QUEM ENTRA" of a share.
    static QString quemEntra(const dominio::arquivos::Compartilhamento& c);

    Rotulo* rotuloResumoDasPastas = nullptr;
    qsizetype pastasMostradas = 0;    // what the summary counts: the shares of the rows shown
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
    BotaoCyber* botaoAdicionarPasta = nullptr;
    Rotulo* rotuloAlertaDasPastas = nullptr;
    TabelaCyber* tabelaPastas = nullptr;

signals:
    // A change was stored (not yet in force).
    void mudancaGravada();

private:
    // The editor on `mostrado`: the share as read, or what the user had
    // typed when the appliance refused it (`recusa`, the reason shown).
    void editarCompartilhamento(const dominio::arquivos::Compartilhamento& original, bool novo,
                                const dominio::arquivos::Compartilhamento& mostrado,
                                const dominio::ResultadoDeAlteracao& recusa);
    // The risk confirmation; true to go on with the save.
    bool confirmarRiscos(const dominio::arquivos::Compartilhamento& c);
    // The reply of the order `chave`: its outcome, and mudancaGravada on success.
    dominio::AoAlterar resposta(const QString& chave);
    static QString chaveDe(const dominio::arquivos::Compartilhamento& c, bool novo);
    // The alert line and the rows built for `lista`.
    void mostrarPastas(const QList<dominio::arquivos::Compartilhamento>& lista, QList<LinhaDaTabela>& linhas,
                       const QList<int>& origem, int naoFuncionam, int expoem);
    int geracaoDasLinhas = 0;

    QList<dominio::arquivos::Compartilhamento> lidos;
    bool listaLida = false;
};

} // namespace zuna
