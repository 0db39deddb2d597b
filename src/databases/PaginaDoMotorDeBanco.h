#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"
#include "shell/Servico.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class AbaConsoleSqlBanco;
class AbaExploradorBanco;
class AbaManutencaoBanco;
class AbaServidorBanco;
class PainelDeConsultasBanco;
class PainelDeContasBanco;
class PainelDeServico;
class Rotulo;

// One engine's page of the database screen: the service panel with its
// help, the stop warning, the summary line, the engine's accounts and
// running-queries panels (kept hidden; the Servidor tab shows them in a
// dialog) and the four tabs. Every reply it asks for comes back to this page,
// whichever engine is shown by then.
class PaginaDoMotorDeBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancos;
    friend class TesteTelaBancosAjustes;
    friend class TesteTelaBancosBases;
    friend class TesteTelaBancosPaineis;
    friend class TesteTelaBancosManutencao;
    friend class TesteBancosListasLongas;

public:
    PaginaDoMotorDeBanco(dominio::bancos::Motor motor, const QString& chave, QWidget* pai = nullptr);

    // Entering the page reloads it; the tab shown inside gets aoEntrar/aoSair.
    void aoEntrar() override;
    void aoSair() override;
    // Reads this engine again: the bases, the accounts, the connection
    // settings, the server variables, the running queries, then the state.
    void recarregar() override;

    void mostrarEstadoDoServidor(const dominio::servico::Estado& estado);
    void mostrarBases(const QList<dominio::bancos::Base>& bases, qsizetype ilegiveis = 0);
    void preencherConsultas(const QList<dominio::bancos::Processo>& processos, qsizetype ilegiveis = 0);

    dominio::bancos::Motor motor() const { return qual; }
    const QString& chave() const { return chaveDaPagina; }
    const QString& nome() const { return nomeDoMotor; }
    const QString& ferramenta() const { return caminho; }

    PainelDeServico* painel = nullptr;
    Rotulo* resumo = nullptr;
    PainelDeContasBanco* painelDeContas = nullptr;
    PainelDeConsultasBanco* painelDeConsultas = nullptr;
    Abas* abas = nullptr;
    AbaServidorBanco* abaServidor = nullptr;
    AbaExploradorBanco* abaExplorador = nullptr;
    AbaConsoleSqlBanco* abaSql = nullptr;
    AbaManutencaoBanco* abaManutencao = nullptr;

private:
    void montar();
    void ligarPainelDeServico();
    PaginaDeAba* abaInterna() const;
    void trocarAbaInterna();

    const dominio::bancos::Motor qual;
    const QString chaveDaPagina;
    const QString nomeDoMotor;
    const QString caminho;
    PaginaDeAba* abaInternaMostrada = nullptr;
    bool mostrada = false;
};

} // namespace zuna
