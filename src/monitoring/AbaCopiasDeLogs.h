#pragma once

#include "monitoring/Logs.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"

#include <QList>
#include <QString>

namespace zuna {

class BotaoCyber;
class CampoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "Cópias guardadas" tab of the log viewer: the copies kept on the
// appliance (each row with its own "Ver" and "Apagar"), and the space they
// may use. Entering the tab reads both. Notices go to the frame's line;
// showing a copy's lines is the screen's, asked for through `pediuCopia`.
class AbaCopiasDeLogs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaCopiasDeLogs(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;

signals:
    // The user asked to see the lines of `arquivo`.
    void pediuCopia(const QString& arquivo);

private:
    void aplicarCopias(const QList<dominio::logs::Copia>& copias);
    void mostrarCopias(const QList<dominio::logs::Copia>& copias, QList<LinhaDaTabela>& linhas);
    void aplicarConfiguracao(const dominio::logs::Configuracao& c);
    void salvarMegabytes();
    void confirmarApagarCopia(QString arquivo);

    TabelaCyber* tabelaDeCopias = nullptr;
    CampoCyber* campoMegabytes = nullptr;
    BotaoCyber* botaoSalvar = nullptr; // enabled once a setting has been read
    Rotulo* faixa = nullptr;
    dominio::logs::Configuracao configuracao;
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
