#pragma once

#include "monitoring/Logs.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"

#include <QList>
#include <QString>

namespace zuna {

class BotaoCyber;
class CampoCyber;
class TabelaDeWidgets;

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

    // Copies shown at most (each row carries its own buttons).
    static constexpr int kMaxCopiasNaTabela = 200;

signals:
    // The user asked to see the lines of `arquivo`.
    void pediuCopia(const QString& arquivo);

private:
    void aplicarCopias(const QList<dominio::logs::Copia>& copias);
    void aplicarConfiguracao(const dominio::logs::Configuracao& c);
    void salvarMegabytes();
    void confirmarApagarCopia(QString arquivo);

    TabelaDeWidgets* tabelaDeCopias = nullptr;
    CampoCyber* campoMegabytes = nullptr;
    BotaoCyber* botaoSalvar = nullptr; // enabled once a setting has been read
    Rotulo* faixa = nullptr;
    dominio::logs::Configuracao configuracao;
};

} // namespace zuna
