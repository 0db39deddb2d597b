#pragma once

#include "services/ServidorWeb.h"
#include "shell/PaginaDeAba.h"

#include <QList>
#include <QSet>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The web server's "Sites" tab: the sites of the last configuration read,
// the site editor (its checks keep the administration panel and the system
// folders from being published, however a path is spelled), the switch and
// the removal. Changes are stored; mudancaGravada says so.
class AbaWebSites : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColSelo, ColSite, ColApelidos, ColPasta, ColPorta, ColPhp, ColComentario, ColAcoes, NumColunas };

    explicit AbaWebSites(QWidget* pai = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void aplicarSites(const QList<dominio::servidorweb::Site>& sites, qsizetype ilegiveis = 0);
    void abrirSite(dominio::servidorweb::Site site, bool novo);
    void alternarSite(dominio::servidorweb::Site site);
    void confirmarRemocao(dominio::servidorweb::Site site);
    // Whether the appliance says saved changes wait for APLICAR (its
    // status): while they do, no row and no count says a site is on the air.
    void definirPendenteNoEquipamento(bool pendente);

    Rotulo* rotuloContagem = nullptr;
    QString contagemMostrada;         // of the fill the table shows
    qsizetype ilegiveisMostrados = 0; // elements of the list shown that no row shows
    BotaoCyber* botaoAdicionarSite = nullptr;
    TabelaCyber* tabelaSites = nullptr;

signals:
    void mudancaGravada();

private:
    // The editor of `original` showing `mostrado`; after a refusal (`recusa`
    // not ok), what the user had typed and the appliance's reason.
    void editarSite(const dominio::servidorweb::Site& original, bool novo, const dominio::servidorweb::Site& mostrado,
                    const dominio::ResultadoDeAlteracao& recusa);
    // The reply of the order `chave`: its outcome, and mudancaGravada on success.
    dominio::AoAlterar resposta(const QString& chave);
    static QString chaveDe(const dominio::servidorweb::Site& site, bool novo);
    // The count line and the rows built for `sites`.
    void mostrarSites(const QList<dominio::servidorweb::Site>& sites, QList<LinhaDaTabela>& linhas);
    int geracaoDasLinhas = 0;

    bool pendenteNoEquipamento = false;
    // The sites changed here since the appliance last had nothing waiting
    // (chaveDaMudanca: a new site has no id until the appliance gives one).
    QSet<QString> mudadosAqui;
    static QString chaveDaMudanca(const dominio::servidorweb::Site& site);
    // The badges and the count of the rows of `sites`, as the appliance's
    // pending flag says; a site changed here says PENDENTE.
    void marcarEstados(const QList<dominio::servidorweb::Site>& sites);

    QList<dominio::servidorweb::Site> lidos;
    bool listaLida = false;
};

} // namespace zuna
