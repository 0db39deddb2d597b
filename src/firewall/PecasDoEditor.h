#pragma once

// The pieces the three rule editors (filter, NAT, mangle) are built from:
// the interface choice, the day-of-week selector, the live preview box with
// its 400 ms debounce, and the checks of optional numbers and times.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QTimer;

namespace zuna {

class BotaoCyber;

// (value, shown text) pairs: "any" first, then the cards, then the stored
// card marked "(indisponível)" when it is none of them (exact comparison).
QList<QPair<QString, QString>> montarOpcoesDeInterface(const QStringList& placas, const QString& atual);

// The value (Qt::UserRole data) of a combo's current option.
QString valorDoSeletor(const QComboBox* seletor);

// A combo's option list with `atual` kept: when `atual` is not empty and is
// no option's value, it is appended as "%1 (atual)" so that an edit sends
// back what the user did not touch.
QList<QPair<QString, QString>> comValorGuardado(QList<QPair<QString, QString>> opcoes, const QString& atual);

// Seven day boxes "Seg".."Dom" (bit 0..6 of a mask) and the presets
// "Seg-Sex", "Todos", "Nenhum". Bits above 6 are ignored.
class SeletorDeDias : public QWidget {
    Q_OBJECT
public:
    explicit SeletorDeDias(int mascara);
    ~SeletorDeDias() override;

    int mascara() const;
    // `aoMudar` runs once per box that changes state.
    void definirAoMudar(std::function<void()> aoMudar);

    // For tests: the boxes in day order and the three preset buttons.
    const QList<QCheckBox*>& caixasDosDias() const { return caixas; }
    QList<QWidget*> botoesDePredefinicao() const;

private:
    void aplicarPredefinicao(int mascara);

    QList<QCheckBox*> caixas;
    QList<BotaoCyber*> predefinidos;
};

// The preview box: a title, the appliance's description, the command lines.
// Both texts are shown as plain text.
struct CaixaDePrevia {
    QWidget* caixa = nullptr;
    QLabel* descricao = nullptr;
    QLabel* comandos = nullptr;
};
CaixaDePrevia criarCaixaDePrevia();
void mostrarPrevia(const CaixaDePrevia& previa, const QString& descricao, const QStringList& comandos, bool geraRegra);
// A failed preview: the error in the description, no commands.
void mostrarErroDePrevia(const CaixaDePrevia& previa, const QString& erro);

// The editors' debounce: one single-shot 400 ms timer, a child of the dialog.
// Every field change restarts it; its timeout asks the preview.
QTimer* criarTemporizadorDePrevia(QDialog* dialogo, std::function<void()> aoVencer);
// Connects the change signals of the fields to restarting `timer`.
void reiniciarAoMudar(QTimer* timer, const QList<QLineEdit*>& campos, const QList<QComboBox*>& seletores,
                      const QList<QCheckBox*>& caixas);

inline constexpr int kEsperaDaPrevia = 400;

QString validarNumero(const QString& texto, const QString& rotulo, int minimo, int maximo);
QString validarHora(const QString& texto, const QString& qual);
QString validarAgendamento(const QString& inicio, const QString& fim, int dias);

} // namespace zuna
