#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QKeyEvent;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace zuna {

// One row of the sidebar menu: a section (level 0) or an item (level 1).
class LinhaMenu : public QWidget {
    Q_OBJECT
public:
    LinhaMenu(const QString& id, const QString& titulo, const QString& icone, int nivel, int acao, bool temFilhos,
              QWidget* pai);

    const QString& idDaLinha() const { return id; }
    const QString& tituloDaLinha() const { return titulo; }
    int nivelDaLinha() const { return nivel; }
    bool temItens() const { return temFilhos; }

    bool estaMarcada() const { return marcada; }
    bool estaAberta() const { return aberta; }
    bool estaRecolhida() const { return recolhida; }

    // Each returns whether the flag changed; the row repaints itself then.
    bool definirMarcada(bool v);
    bool definirAberta(bool v);
    bool definirRecolhida(bool v);

signals:
    void clicou(const QString& id);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QString id;
    QString titulo;
    QString icone;
    int nivel;
    int acao;
    bool temFilhos;
    bool marcada = false;
    bool aberta = false;
    bool emCima = false;
    bool recolhida = false;
};

// The brand at the top of the sidebar.
class MarcaCore : public QWidget {
    Q_OBJECT
public:
    explicit MarcaCore(QWidget* pai);
    void definirRecolhida(bool v);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool recolhida = false;
};

// The pulsing "SISTEMA ONLINE" footer.
class RodapeSituacao : public QWidget {
    Q_OBJECT
public:
    explicit RodapeSituacao(QWidget* pai);
    void definirRecolhida(bool v);
    double faseDoPulso() const { return fase; }

protected:
    void timerEvent(QTimerEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    // The pulsing dot of a phase.
    struct Ponto {
        QColor cor;
        double raio;
    };
    static Ponto pontoDaFase(double fase);

    double fase = 0.0;
    int idDoTimer = 0;
    bool recolhida = false;
    void esquecerCamadas();

    // Painted parts kept between frames (see paintEvent), with what the
    // fixed layer was drawn for.
    QPixmap camadaFixa;
    QSize tamanhoDaCamada;
    qreal escalaDaCamada = 0.0;
    int larguraDaBarraNaCamada = -1;
    QHash<double, QPixmap> pontos;
    qreal escalaDosPontos = 0.0;
    // How the dot last painted looked (colour, radius in 1/1000 px): a tick
    // whose phase draws the same dot asks for no frame.
    QRgb corDoPontoPintado = 0;
    int raioDoPontoPintado = -1;
};

// The main window's left column: brand, the menu built from the catalogue,
// and the footer. Sections with items open like an accordion, one at a time.
// 250 px wide, or 64 px with icons only when collapsed.
//
// The menu is one stop of the Tab chain, as a tree is: Tab lands on the
// entry of the screen shown (or the entry last focused), Up and Down (Home,
// End) move between the entries in view, Enter and Space open one, Right
// opens a group (then goes to its first entry) and Left closes it (from an
// entry inside, back to the group).
class BarraLateral : public QWidget {
    Q_OBJECT
public:
    explicit BarraLateral(QWidget* pai);

    void definirRecolhida(bool v);
    bool estaRecolhida() const { return recolhida; }
    void marcarAtivo(const QString& id);

    const QString& idMarcado() const { return marcado; }
    const QString& secaoAberta() const { return aberta; }
    LinhaMenu* linha(const QString& id) const { return linhasPorId.value(id); }
    // Puts the keyboard focus on the menu's one stop of the Tab chain.
    void focarMenu(Qt::FocusReason motivo = Qt::OtherFocusReason);
    // The entry that takes the focus when Tab reaches the menu.
    LinhaMenu* paradaDeFoco() const { return parada; }

signals:
    void escolheu(const QString& id);

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void ajustarOpacidade();
    bool teclaNaLinha(LinhaMenu* linha, QKeyEvent* evento);
    // The entries in view, top to bottom.
    QList<LinhaMenu*> linhasVisiveis() const;
    void definirParada(LinhaMenu* linha);
    // After a group opened or closed: the stop stays on an entry in view.
    void manterParadaVisivel();
    void montar();
    void aoClicar(const QString& id);
    void abrirGrupo(const QString& id);

    QList<LinhaMenu*> linhas;
    QHash<QString, LinhaMenu*> linhasPorId;
    QHash<QString, QString> secaoDoItem;
    MarcaCore* marca = nullptr;
    RodapeSituacao* rodape = nullptr;
    QVBoxLayout* layoutLinhas = nullptr;
    QScrollArea* rolagem = nullptr;
    LinhaMenu* parada = nullptr;
    QPointer<QVariantAnimation> animacao;
    QString marcado;
    QString aberta;
    bool recolhida = false;
};

} // namespace zuna
