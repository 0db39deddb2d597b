#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

class QComboBox;
class QPlainTextEdit;

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaDeWidgets;

// The "Console SQL" tab of an engine page: one base chosen, one SQL command
// typed and run on the appliance. A plain read runs at once; anything that
// may change data asks first, since nothing here can be undone. A query
// shows its rows; any other command its affected-row count, and the page's
// explorer is read again (it may have created or dropped objects).
class AbaConsoleSqlBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancosConsole;

public:
    // Rows of one result shown at most; a notice says how many were left out.
    static constexpr int kMaximoDeLinhas = 10000;

    explicit AbaConsoleSqlBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    // The base chosen; empty when none (no item, or the placeholder).
    QString baseEscolhida() const;
    // The EXECUTAR button.
    void rodarSqlDaAba();
    void mostrarResultado(const dominio::bancos::ResultadoDeSql& resultado);

    QComboBox* seletorDeBaseDoSql = nullptr;
    QPlainTextEdit* editorDeSql = nullptr;
    Rotulo* resumoDoSql = nullptr;
    TabelaDeWidgets* tabelaDoSql = nullptr;
    BotaoCyber* botaoExecutar = nullptr;

signals:
    // A command that is not a query ran: the base's objects may have changed.
    void executouAlteracao();

private:
    void montar();
    void aplicarEstilo();
    void definirResumo(const QString& texto, Rotulo::Cor cor);

    const dominio::bancos::Motor motor;
    Rotulo* avisoDeCorte = nullptr;
};

} // namespace zuna
