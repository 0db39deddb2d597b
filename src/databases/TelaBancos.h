#pragma once

#include "databases/Bancos.h"
#include "shell/Rotulo.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class AbaServidorBanco;
class PaginaDoMotorDeBanco;
class PainelDeServico;

// "sgdb": the appliance's three database servers, one engine page each
// (MariaDB, PostgreSQL, Firebird) chosen on the engine tab strip. Each page
// holds the engine's service panel, its summary line and the tabs
// "Servidor", "Explorador", "Console SQL" and "Manutenção"; every page and
// tab reports on the screen's one notice line. Entering the screen or
// choosing an engine reloads that engine's page; the other pages keep what
// they last showed. No timer, no live stream.
class TelaBancos : public Tela {
    Q_OBJECT
    friend class TesteTelaBancos;
    friend class TesteTelaBancosAjustes;
    friend class TesteTelaBancosBases;
    friend class TesteTelaBancosPaineis;
    friend class TesteTelaBancosManutencao;

public:
    // One engine page: who it is and where its widgets are. The widgets are
    // owned by their Qt parents.
    struct PaginaDoBanco {
        QString chave;      // "mariadb", "postgre", "firebird": also the engine tab's id
        QString nome;       // the engine's display name
        QString ferramenta; // the engine tool's path
        dominio::bancos::Motor motor = dominio::bancos::MariaDB;
        PaginaDoMotorDeBanco* pagina = nullptr;
        PainelDeServico* painel = nullptr;
        Rotulo* resumo = nullptr;
        AbaServidorBanco* abaServidor = nullptr;
        QWidget* painelDeContas = nullptr;
        QWidget* painelDeConsultas = nullptr;
    };

    explicit TelaBancos(QWidget* pai = nullptr);

    // Clears the notice line and reloads the current engine.
    void aoEntrar() override;

    const QList<PaginaDoBanco>& paginasDoBanco() const { return paginas; }
    // The page index of the engine tab shown.
    int paginaMostrada() const;

    // The notice line every page reports on; an empty text hides it.
    void mostrarStatus(const QString& texto, Rotulo::Cor cor);
    // The state of the engine whose page key is `chave`.
    void mostrarEstadoDoServidor(const QString& chave, const dominio::servico::Estado& estado);
    void abrirResetDeAdministrador(int indice);
    void salvarAjustes(int indice);
    // Shows an engine page's hidden panel in a dialog with only "Fechar"; the
    // panel goes back to its page, hidden, when the dialog closes.
    static void abrirPainelEmDialogo(QWidget* painel, const QString& titulo, QWidget* pai);

private:
    void montar();
    QWidget* montarBanco(int indice);

    Abas* abasDeMotor = nullptr;
    QList<PaginaDoBanco> paginas;
};

} // namespace zuna
