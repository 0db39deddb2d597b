#pragma once

#include "services/ServidorWeb.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaDeWidgets;

// The web server's "Sites" tab: the sites of the last configuration read,
// the site editor (its checks keep the administration panel and the system
// folders from being published, however a path is spelled), the switch and
// the removal. Changes are stored; mudancaGravada says so.
class AbaWebSites : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColSelo, ColSite, ColApelidos, ColPasta, ColPorta, ColPhp, ColComentario, ColAcoes, NumColunas };
    static constexpr int kLimiteDeLinhas = 2000;

    explicit AbaWebSites(QWidget* pai = nullptr);

    void aplicarSites(const QList<dominio::servidorweb::Site>& sites);
    void abrirSite(dominio::servidorweb::Site site, bool novo);
    void alternarSite(dominio::servidorweb::Site site);
    void confirmarRemocao(dominio::servidorweb::Site site);

    Rotulo* rotuloContagem = nullptr;
    BotaoCyber* botaoAdicionarSite = nullptr;
    TabelaDeWidgets* tabelaSites = nullptr;

signals:
    void mudancaGravada();

private:
    dominio::AoAlterar resposta();

    QList<dominio::servidorweb::Site> lidos;
    bool listaLida = false;
};

} // namespace zuna
