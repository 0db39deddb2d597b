#pragma once

#include "monitoring/Recursos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class TabelaCyber;
struct LinhaDaTabela;

// The "Discos I/O" tab of the resources screen: the disks' activity and the
// mounted file systems' space, read again each time the tab is entered.
class AbaDiscosIo : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaDiscosIo(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aplicarDiscos(const dominio::recursos::DiscosIo& discos);

private:
    friend class TesteTelaRecursos;

    struct Linhas {
        QList<LinhaDaTabela> dispositivos;
        QList<LinhaDaTabela> montagens;
    };

    TabelaCyber* tabelaDispositivos = nullptr;
    TabelaCyber* tabelaMontagens = nullptr;
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
