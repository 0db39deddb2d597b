#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"

class QComboBox;
class QPlainTextEdit;

namespace zuna {

class BotaoCyber;
class Rotulo;

// The "Console SQL" tab of an engine page: one base chosen, one SQL command
// typed and run on the appliance. A plain read runs at once; anything that
// may change data asks first, since nothing here can be undone. A query
// shows its rows; any other command its affected-row count, and the page's
// explorer is read again (it may have created or dropped objects).
class AbaConsoleSqlBanco : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaBancosConsole;

public:
    explicit AbaConsoleSqlBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    // The base chosen; empty when none (no item, or the placeholder).
    QString baseEscolhida() const;
    // The EXECUTAR button.
    void rodarSqlDaAba();
    // The summary at once; a query's rows (every one the appliance sent) once
    // they are built off the GUI thread.
    void mostrarResultado(const dominio::bancos::ResultadoDeSql& resultado);

    QComboBox* seletorDeBaseDoSql = nullptr;
    QPlainTextEdit* editorDeSql = nullptr;
    Rotulo* resumoDoSql = nullptr;
    TabelaCyber* tabelaDoSql = nullptr;
    BotaoCyber* botaoExecutar = nullptr;

signals:
    // A command that is not a query ran: the base's objects may have changed.
    void executouAlteracao();

private:
    void montar();
    void aplicarEstilo();
    void definirResumo(const QString& texto, Rotulo::Cor cor);

    void preencherGrade(const QStringList& colunas, QList<LinhaDaTabela> linhas);

    const dominio::bancos::Motor motor;
    quint64 preenchimentos = 0; // the result whose rows the grid waits for
};

} // namespace zuna
