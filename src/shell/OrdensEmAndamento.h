#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace zuna {

// The orders of one screen that are in flight: a change (or a long job, a
// stream) counts from the click that sends it until its answer. While an
// order is in flight its key cannot start again, and the button that sent it
// (if any) is unavailable, its tooltip saying the order is running. When the
// order ends the button gets back the availability and the tooltip the screen
// last gave it: a screen that enables or disables the button, or changes its
// tooltip, while the order runs is heard, and its wish applies at the end.
// The focus the button (or a control inside it) had at the click waits on
// the screen itself meanwhile, never on another control (one that changes
// the appliance, one Enter away), and comes back to that very control once
// it is available again (foco::definirDisponivel) — as the order ends, or
// when the screen's own reasons let it go later — unless the user moved it.
//
// Every order ends when the session ends (logout, or the link found lost), so
// no button stays unavailable into the next login.
//
// The screen frame (Tela) owns one; screens use it through the frame.
class OrdensEmAndamento : public QObject {
    Q_OBJECT
public:
    explicit OrdensEmAndamento(QObject* pai = nullptr);
    ~OrdensEmAndamento() override;

    // False, with nothing changed, while `chave` is in flight. Otherwise marks
    // it in flight and makes `botao` unavailable until the end.
    bool comecar(const QString& chave, QWidget* botao = nullptr);
    // Asked at each paint of a row's action, with a key that may quote a name
    // of megabytes: the few orders in flight are compared (sizes first)
    // instead of hashing the whole key every time.
    bool emAndamento(const QString& chave) const
    {
        for (auto o = ordens.cbegin(); o != ordens.cend(); ++o)
            if (o.key() == chave)
                return true;
        return false;
    }
    bool algumaEmAndamento() const { return !ordens.isEmpty(); }
    // The number of the order in flight under `chave` (0 when none): a late
    // end of an order that was already ended (by the session's end) never
    // ends a newer one under the same key.
    quint64 numero(const QString& chave) const;

    // Ends the order `chave` (the one numbered `numero`, when not 0).
    void terminar(const QString& chave, quint64 numero = 0);
    void terminarTodas();

    // The tooltip of a button while its order runs.
    static QString dicaEmAndamento(const QWidget* botao);

    // For a screen's own reasons applied to a button while an order holds
    // it: when `botao` is held, records that it shall be `habilitado` with
    // the tooltip `dica` once its orders end, and gives true (the button is
    // left as it is meanwhile); false when no order holds it.
    static bool adiarParaOFim(QWidget* botao, bool habilitado, const QString& dica);

signals:
    void mudaram();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Ordem {
        quint64 numero = 0;
        QPointer<QWidget> botao;
    };
    // What a button was before its first order, kept up to date with what
    // the screen asks of it meanwhile.
    struct Botao {
        QPointer<QWidget> widget;
        bool habilitado = true;
        QString dica;
        int ordens = 0;
        QMetaObject::Connection aoDestruir;
    };

    void prender(QWidget* botao);
    void soltar(QWidget* botao);
    void aplicarEmAndamento(QWidget* botao);

    QHash<QString, Ordem> ordens;
    QHash<const QWidget*, Botao> botoes;
    quint64 contador = 0;
    // Set while this object itself changes a button, so its own changes are
    // not taken for the screen's.
    bool mudandoBotao = false;
};

} // namespace zuna
