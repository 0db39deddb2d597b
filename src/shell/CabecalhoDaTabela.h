#pragma once

#include <QHeaderView>
#include <QString>

#include <functional>

namespace zuna {

// The header of the kit's tables. A column narrower than its title shows it
// on two lines, its words split where the longer line is shortest; narrower
// still, its first word shortened ("PROCES…"), or its end cut: the tooltip
// has the title whole. The header grows a line while a title is wrapped, so
// the columns' width plan owes nothing to their titles' length.
class CabecalhoDaTabela : public QHeaderView {
    Q_OBJECT
public:
    explicit CabecalhoDaTabela(QWidget* pai = nullptr);

    // The least section width a column may get (a check box and its
    // margins): Qt's own floor of 70 px held short columns wide and pushed
    // tables past their view.
    static constexpr int kMenorSecao = 28;

    // The width of a section whose label is `texto`, as the style lays it.
    using LarguraDaSecao = std::function<int(const QString& texto)>;
    // `titulo` as a section `largura` pixels wide shows it.
    static QString tituloQueCabe(const QString& titulo, int largura, const LarguraDaSecao& secao);
    // The least section width that shows `titulo` in whole words on two
    // lines, or shortened when it is one word.
    static int larguraMaisEstreita(const QString& titulo, const LarguraDaSecao& secao);

    // The title of a column as painted now; the least section width it
    // reads in (whole words on two lines, or shortened); the width of a
    // section whose label is `texto`.
    QString tituloMostrado(int secao) const;
    int secaoMaisEstreita(int secao) const;
    int secaoPara(const QString& texto) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* opcao, int secao) const override;
    QSize sectionSizeFromContents(int secao) const override;
    bool viewportEvent(QEvent* evento) override;

private:
    QString tituloInteiro(int secao) const;
    bool algumEmDuasLinhas() const;
    void conferirAltura();
    bool duasLinhas = false;
};

} // namespace zuna
