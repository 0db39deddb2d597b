#pragma once

#include "shell/Tela.h"
#include "system/Hora.h"

#include <QDateTime>

#include <functional>

class QComboBox;
class QTimerEvent;

namespace zuna {

class BotaoCyber;
class CampoCyber;
class Rotulo;
class Selo;

// "hora": the appliance's clock ticking once a second while the screen is
// shown, its time zone and up-time, the NTP service and boot switch, one
// synchronisation on demand and the clock set by hand. The shown time is the
// appliance's time of the last reply (read as a plain date and time, without
// the workstation's zone rules) plus the time elapsed since on a monotonic
// clock, so the workstation's zone and wall clock never move it.
class TelaHora : public Tela {
    Q_OBJECT
public:
    explicit TelaHora(QWidget* pai);

    void aoEntrar() override;
    void aoSair() override;

    // "yyyy-MM-dd HH:mm:ss" as a plain date and time (Qt::UTC time, no zone
    // rules); invalid when the text is not exactly that.
    static QDateTime lerDataHora(const QString& texto);

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    friend class TesteTelaHora;
    friend class TesteSistemaSemToque;

    void montar();
    QWidget* montarRelogio();
    QWidget* montarFuso();
    QWidget* montarNtp();
    QWidget* montarAjusteManual();

    void recarregar() override;
    void aplicarEstado(const dominio::hora::Estado& e);
    void aplicarFusos(const dominio::hora::Fusos& f);
    // Selects the zone the appliance reports, kept as an extra "(atual)" item
    // when the list lacks it; never over the user's own choice.
    void selecionarFusoLido();
    void atualizarBotaoDoFuso();
    void atualizarBotoesDoNtp();
    bool recusarSemEstadoDoNtp();
    void salvarFuso();
    void alternarServico();
    void alternarBoot();
    void sincronizarAgora();
    void confirmarAjusteManual();
    void mostrarHora();

    dominio::hora::Estado estado;
    bool leituraDoEstadoFalhou = false; // the last state read failed (else one is under way)
    QDateTime horaBase;
    qint64 marcoDaBaseMs = 0;
    int idDoRelogio = 0;
    bool fusosPedidos = false;
    bool fusosLidos = false;    // the zone list came (a save needs it and the state)
    QString fusoDaLista;        // the zone the list reply named as current
    bool fusoEscolhido = false; // the user picked a zone since the list came
    // Milliseconds on a monotonic clock; tests replace it.
    std::function<qint64()> relogioMonotonicoMs;

    Rotulo* rotuloHora = nullptr;
    Rotulo* rotuloData = nullptr;
    Rotulo* rotuloFuso = nullptr;
    Rotulo* rotuloTempoNoAr = nullptr;
    QComboBox* seletorDeFuso = nullptr;
    BotaoCyber* botaoAplicarFuso = nullptr;
    Selo* seloServico = nullptr;
    Selo* seloBoot = nullptr;
    BotaoCyber* botaoServico = nullptr;
    BotaoCyber* botaoBoot = nullptr;
    CampoCyber* campoServidor = nullptr;
    BotaoCyber* botaoSincronizar = nullptr;
    Rotulo* avisoSemNtpdate = nullptr;
    CampoCyber* campoManual = nullptr;
    BotaoCyber* botaoAcertar = nullptr;
};

} // namespace zuna
