#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Discos.h"

#include <QString>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "S.M.A.R.T." tab of the disks screen: every disk's health summary, the
// short and long self-tests of the disk chosen there, and that disk's
// attributes.
class AbaSaude : public PaginaDeAba {
    Q_OBJECT
    friend class TesteAbaSaude;

public:
    // Columns of the health and attribute tables.
    enum ColunaDeSaude {
        ColDispositivo,
        ColModelo,
        ColSerie,
        ColSaude,
        ColTemperatura,
        ColHorasLigado,
        ColRealocados,
        NumColunasDeSaude
    };
    enum ColunaDeAtributo { ColId, ColAtributo, ColValor, ColPior, ColLimite, ColBruto, NumColunasDeAtributo };

    explicit AbaSaude(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar();
    void ajustarAcesso(bool podeAlterar);

    // Refills the health table (rows built here; the reload builds them on a pool thread).
    void mostrarSaude(const QList<dominio::discos::SaudeDisco>& lista);
    void mostrarSaude(QList<LinhaDaTabela> linhas);
    static LinhaDaTabela linhaDeSaude(const dominio::discos::SaudeDisco& saude);
    void pedirDetalheDoSelecionado();
    void mostrarAtributos(const dominio::discos::DetalheSmart& detalhe);
    static QString formatarMedida(bool tem, double valor, const QString& sufixo);

private:
    void testar(dominio::discos::TipoDeTeste tipo);

    TabelaCyber* tabelaSaude = nullptr;
    TabelaCyber* tabelaAtributos = nullptr;
    BotaoCyber* botaoTesteRapido = nullptr;
    BotaoCyber* botaoTesteCompleto = nullptr;
    QString dispositivoDaSaude;
    // What the information line says of the disk list and of the chosen
    // disk's attributes that could not be read (each empty when none).
    QString ilegiveisDaLista;
    QString ilegiveisDosAtributos;
    void mostrarIlegiveis();
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
