#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTableWidget>

namespace zuna {

// The kit's read-only row table, styled from the theme.
class TabelaCyber : public QTableWidget {
    Q_OBJECT
public:
    explicit TabelaCyber(QWidget* pai = nullptr);

    void aplicarEstilo();
    void definirMensagemVazia(const QString& mensagem);
    QString mensagemVazia() const { return mensagem; }

    // Appends a row with one item per text (as many as there are columns);
    // returns the new row's index.
    int acrescentarLinha(const QList<QString>& textos);
    void definirCorDaCelula(int linha, int coluna, const QColor& cor);

    // The style sheet the table applies in the current theme.
    static QString folhaDaTabela();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString mensagem;
};

} // namespace zuna
