#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DNS screen's tab "estaticos": the local records and NOVO REGISTRO.
// The tab draws what the screen hands it and asks for the actions; each
// row's buttons ask with the row's own copy of its record.
class AbaEstaticosDns : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColNome, ColTipo, ColEndereco, ColComentario, ColAcoes, NumColunas };

    explicit AbaEstaticosDns(QWidget* pai = nullptr);

    // Rebuilds the table (its rows built on a pool thread, the newest call
    // wins); NOVO REGISTRO and the row buttons act only when `podeAlterar`.
    void mostrar(const QList<dominio::dns::RegistroLocal>& registros, bool podeAlterar);

    // The records the list held that could not be read, said under the
    // table from the next fill on.
    void definirIlegiveis(qsizetype quantos) { ilegiveisMostrados = quantos; }

    BotaoCyber* botaoNovo() const { return botaoNovoRegistro; }
    TabelaCyber* tabela() const { return tabelaDeRegistros; }

signals:
    void pediuNovo();
    void pediuEditar(const dominio::dns::RegistroLocal& registro);
    void pediuRemover(const dominio::dns::RegistroLocal& registro);

private:
    BotaoCyber* botaoNovoRegistro = nullptr;
    TabelaCyber* tabelaDeRegistros = nullptr;
    QList<dominio::dns::RegistroLocal> mostrados; // what the rows show (their actions act on these copies)
    int geracao = 0;                              // of the newest fill asked for
    qsizetype ilegiveisMostrados = 0;             // elements of the list read that no row shows
};

} // namespace zuna
