#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Discos.h"

#include <QString>

namespace zuna {

class BotaoCyber;
class TabelaDeWidgets;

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

    void mostrarSaude(const QList<dominio::discos::SaudeDisco>& lista);
    void pedirDetalheDoSelecionado();
    void mostrarAtributos(const dominio::discos::DetalheSmart& detalhe);
    static QString formatarMedida(bool tem, double valor, const QString& sufixo);

    static constexpr int kMaximoDeLinhas = 256;

private:
    void testar(dominio::discos::TipoDeTeste tipo);

    TabelaDeWidgets* tabelaSaude = nullptr;
    TabelaDeWidgets* tabelaAtributos = nullptr;
    BotaoCyber* botaoTesteRapido = nullptr;
    BotaoCyber* botaoTesteCompleto = nullptr;
    QString dispositivoDaSaude;
};

} // namespace zuna
