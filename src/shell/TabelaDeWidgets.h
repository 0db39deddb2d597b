#pragma once

#include "shell/Rotulo.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <functional>
#include <optional>

namespace zuna {

// One row of a batch fill (TabelaDeWidgets::preencherEmLote/acrescentarEmLote).
struct LinhaDaTabelaDeWidgets {
    QStringList textos;                     // one per column; missing ones stay empty
    QList<QColor> cores;                    // per column, fixed; an invalid colour is the table's own
    QList<std::optional<Rotulo::Cor>> tons; // per column, a kit tone that follows the theme (wins over cores)
    QVariant dado;                          // Qt::UserRole of column 0

    void definirTom(int coluna, Rotulo::Cor tom)
    {
        while (tons.size() <= coluna)
            tons.append(std::nullopt);
        tons[coluna] = tom;
    }
};

// The kit's former row table: a QTableWidget whose row buttons and badges
// are widgets set into cells. Screens keep it only until they move onto
// TabelaCyber, the view over a model.
class TabelaDeWidgets : public QTableWidget {
    Q_OBJECT
public:
    explicit TabelaDeWidgets(QWidget* pai = nullptr);

    void aplicarEstilo();
    void definirMensagemVazia(const QString& mensagem);
    QString mensagemVazia() const { return mensagem; }

    // Appends a row with one item per text (as many as there are columns);
    // returns the new row's index.
    int acrescentarLinha(const QList<QString>& textos);
    void definirCorDaCelula(int linha, int coluna, const QColor& cor);

    // Large tables. Rows are set in one go, with updates, sorting and the
    // table's signals off while filling; at most `limite` rows are kept and
    // the count of rows left out is returned, for the screen's notice. Cell
    // widgets (row buttons) are the screen's to set afterwards, on the rows kept.
    enum class Manter { Primeiras, Ultimas };
    // Replaces every row; keeps the first or the last `limite` of `linhas`.
    int preencherEmLote(const QList<LinhaDaTabelaDeWidgets>& linhas, int limite, Manter manter = Manter::Primeiras);
    // Appends `linhas` and drops the oldest rows beyond `limite`; returns how
    // many rows (old or new) were dropped.
    int acrescentarEmLote(const QList<LinhaDaTabelaDeWidgets>& linhas, int limite);

    // Row widgets (badges, buttons, check boxes) for a table that can be long:
    // `montar(linha)` runs for every row the table holds now, the first
    // kLinhasDeUmaVez rows at once and the rest in slices of a few
    // milliseconds on later turns of the event loop, so hundreds of rows of
    // widgets never stall the window. `aoTerminar` runs after the last row.
    // A new fill (preencherEmLote, acrescentarEmLote) or a new call drops what
    // is left of the previous one; nothing runs after the table is gone.
    static constexpr int kLinhasDeUmaVez = 25;
    void montarWidgetsDasLinhas(std::function<void(int linha)> montar, std::function<void()> aoTerminar = {});
    // True while rows still wait for their widgets.
    bool montandoWidgets() const { return bool(montarLinha); }

    // The colour a cell's text is drawn in now: its kit tone in the current
    // theme, else its fixed colour, else invalid (the table's own).
    QColor corDaCelula(int linha, int coluna) const;

    // The item role that holds a cell's kit tone (a Rotulo::Cor as int).
    static constexpr int kPapelDoTom = Qt::UserRole + 0x100;

    // The style sheet the table applies in the current theme.
    static QString folhaDaTabela();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void colocarLinhas(const QList<LinhaDaTabelaDeWidgets>& linhas, qsizetype primeira, qsizetype quantas, int linhaInicial);
    void montarProximasLinhas(quint64 geracao, bool primeira);
    void pararWidgets();

    QString mensagem;
    std::function<void(int)> montarLinha;
    std::function<void()> aoTerminarWidgets;
    int proximaLinhaDeWidget = 0;
    quint64 geracaoDosWidgets = 0;
};

} // namespace zuna
