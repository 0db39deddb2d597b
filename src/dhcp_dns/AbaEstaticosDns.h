#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaDeWidgets;

// The DNS screen's tab "estaticos": the local records and NOVO REGISTRO.
// The tab draws what the screen hands it and asks for the actions; each
// row's buttons ask with the row's own copy of its record.
class AbaEstaticosDns : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColNome, ColTipo, ColEndereco, ColComentario, ColAcoes, NumColunas };

    explicit AbaEstaticosDns(QWidget* pai = nullptr);

    // Rebuilds the table (at most kLimite rows; the notice line says how
    // many were left out); NOVO REGISTRO and the row buttons act only when
    // `podeAlterar`.
    void mostrar(const QList<dominio::dns::RegistroLocal>& registros, bool podeAlterar);

    static constexpr int kLimite = 500;

    BotaoCyber* botaoNovo() const { return botaoNovoRegistro; }
    TabelaDeWidgets* tabela() const { return tabelaDeRegistros; }
    Rotulo* limite() const { return rotuloDoLimite; }

signals:
    void pediuNovo();
    void pediuEditar(const dominio::dns::RegistroLocal& registro);
    void pediuRemover(const dominio::dns::RegistroLocal& registro);

private:
    BotaoCyber* botaoNovoRegistro = nullptr;
    TabelaDeWidgets* tabelaDeRegistros = nullptr;
    Rotulo* rotuloDoLimite = nullptr; // "A tabela mostra os primeiros N registros (+M)."
};

} // namespace zuna
