// Every editor the screens of the factory open, in the main window against
// the simulated appliance, its save refused: the typing and the reason come
// back. The dialogs are reached as a user reaches them (each button of the
// screen and of each of its tabs, Enter on the first row of each table and
// each other action of that row: teste::caminhosNaTela), and every change the session sends is refused by
// the appliance. A dialog with text fields is an editor when confirming it
// sends a change: the walk types into its fields (values each field takes),
// confirms it (and any question between it and the save), and then
//   - while the user stays, the editor opens again on what was typed, with
//     the appliance's reason;
//   - once more, the user going to another screen as the save leaves: the
//     top strip says the refusal, nothing opens over the other screen, and
//     back on the screen the editor opens again on the typing, with the
//     reason;
//   - and once more so, the appliance slow to answer the screen's reads when
//     the user comes back: the editor opens again while they still wait;
//   - and once more, the appliance silent past the limit (its answer never
//     comes): no refusal is said (the notice line warns, or says it was
//     done), the editor opens again on the typing with its reason in the
//     warning tone, never the refusal's, or not at all when the check after
//     it found the change made, and one change went out for the intention;
//     confirmed again as it asks, it reads the appliance before it sends
//     its one change again;
//   - and once more, the appliance making the change and then silent: the
//     screen finds it made, says so and opens no editor, and no second
//     change goes out;
//   - and once more, the same typing (a record made by the way before, as
//     typed, is there already) refused by the appliance, the refusal never
//     heard: the screen never says the change was made;
//   - and once more, a field the editor shows filled cleared and confirmed,
//     the appliance silent and the change never made: the editor opens
//     again (a record that still holds the field is not the change sent).
//     (Except the editors whose change no read can show, kSemConferencia.)
// An editor that closes and loses the typing fails the walk, named by its
// screen and title. Questions with no field to type in are not editors: one
// that a button opens by itself is cancelled.
// The walk is split by the menu's sections so that CTest runs them side by
// side.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Navegacao.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"
#include "simulador/Equipamento.h"
#include "simulador/Palavras.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <functional>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

const QString kErroDaRecusa = QStringLiteral("Recusado pelo equipamento de teste.");
// While set, the changes the walk sends get no answer at all: held on the
// appliance until the client gives up on them (kSilencioDaRecusa).
bool semRespostaDaRecusa = false;
// ... and, with it, are made first (sim::Falha::feitaSemResposta).
bool feitaSemRespostaDaRecusa = false;
// ... or, with it, are refused by the appliance, the refusal held
// (sim::Falha::recusadaSemResposta).
bool recusadaSemRespostaDaRecusa = false;
constexpr int kSilencioDaRecusa = 400;

// Editors, by screen and the start of their title, whose change no read of
// the appliance shows, so no check follows an answer that never came: a
// password, a copy the appliance names itself, the address given to another
// machine; and the screens whose editors do not check yet.
struct SemConferencia {
    const char* tela;
    const char* titulo; // "" = every editor of the screen
};
const SemConferencia kSemConferencia[] = {
    {"usuarios", "Trocar a senha de "},
    {"sgdb", "Trocar a senha do administrador"},
    {"logs", "Guardar uma cópia"},
    {"busca", "Dar endereço a "},
    {"samba", "Trocar a senha de "},
    {"ftp", "Trocar a senha de "},
    {"discos", "Ajustar "},
    {"virtualizacao", "Instalar sistema em "},
};

bool conferivelNaRecusa(const QString& tela, const QString& titulo)
{
    for (const SemConferencia& s : kSemConferencia)
        if (tela == QLatin1String(s.tela) && titulo.startsWith(QString::fromUtf8(s.titulo)))
            return false;
    return true;
}
const QString kSenhaDaRecusa = QStringLiteral("Segredo#2026x");

QString semAcentoDaRecusa(const QString& texto)
{
    QString simples;
    for (const QChar c : texto.toLower().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c;
    return simples;
}

// The label of the dialog's row a field sits in, when it sits in one.
QString rotuloDoCampoDaRecusa(const QWidget* campo)
{
    const QWidget* linha = campo->parentWidget();
    if (!linha || !linha->property("zunaLinhaDoDialogo").toBool())
        return QString();
    for (const QObject* filho : linha->children())
        if (const auto* r = qobject_cast<const Rotulo*>(filho))
            return r->texto();
    return QString();
}

QLineEdit* palavraExigida(QDialog* d)
{
    return d->findChild<QLineEdit*>(QStringLiteral("campoDeDigitacao"));
}

// Where the user types: one-line fields (passwords too), multi-line boxes
// and number boxes the user can change, in the order the dialog built them;
// never the word a confirmation asks for.
QList<QWidget*> camposDeTextoDaRecusa(QDialog* d)
{
    QList<QWidget*> campos;
    const auto todos = d->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isEnabled() || qobject_cast<QComboBox*>(w->parentWidget())
            || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (auto* l = qobject_cast<QLineEdit*>(w)) {
            if (!l->isReadOnly() && l->objectName() != QLatin1String("campoDeDigitacao"))
                campos << w;
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            if (!p->isReadOnly())
                campos << w;
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            if (!s->isReadOnly())
                campos << w;
        }
    }
    return campos;
}

bool ehSenhaDaRecusa(const QWidget* w)
{
    const auto* l = qobject_cast<const QLineEdit*>(w);
    return l && l->echoMode() != QLineEdit::Normal;
}

QString valorDoCampoDaRecusa(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (const auto* s = qobject_cast<const QSpinBox*>(w))
        return QString::number(s->value());
    return QString();
}

void digitarNoCampoDaRecusa(QWidget* w, const QString& valor)
{
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        // clear + insert behave as typing (textEdited, validator, length).
        l->clear();
        l->insert(valor);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(valor);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        s->setValue(valor.toInt());
    }
}

// What the user sees of the typing to compare: passwords are never given back.
QStringList digitacaoVisivel(const QList<QWidget*>& campos)
{
    QStringList valores;
    for (const QWidget* w : campos)
        if (!ehSenhaDaRecusa(w))
            valores << valorDoCampoDaRecusa(w);
    return valores;
}

QString nomeDoCampoDaRecusa(const QWidget* w)
{
    QString nome = rotuloDoCampoDaRecusa(w);
    if (nome.isEmpty())
        if (const auto* l = qobject_cast<const QLineEdit*>(w))
            nome = l->placeholderText();
    if (nome.isEmpty())
        nome = w->accessibleName();
    return nome;
}

// Values a field takes, the preferred first: what it holds changed a little
// (a number, an address, a name), else what its label and hint suggest; what
// it held last.
// Values fields of a few editors take where the kind of value does not
// show in the label: what a user who read the screen's help would type.
struct ValorConhecido {
    const char* campo; // the row's label, or the hint of a field without one
    const char* valor;
};
const ValorConhecido kValoresConhecidos[] = {
    {"destino (default ou 10.0.0.0/8)", "10.88.0.0/16"},
    {"Origem (de onde vem)", "10.77.0.0/24"},
    {"Destino (para onde vai)", "any"},
    {"Porta de origem", ""},
    {"Porta de destino", ""},
    {"Limite por origem", ""},
    {"Tipos de ICMP", ""},
    {"Traduzir p/ porta", ""},
    {"Tamanho do pacote", ""},
    {"Casar marca do pacote", ""},
    {"Casar marca da conexão", ""},
    {"Rede", "10.77.0.0"},
    {"Máscara", "255.255.255.0"},
    {"Caminho padrão", "10.77.0.1"},
    {"Servidor de hora", "10.77.0.1"},
    {"Domínio", "zuna.lan"},
    {"AAAA-MM-DD HH:MM", "2026-08-10 14:31"},
};

QStringList valoresParaOCampo(const QWidget* w, int ordem);

// A known value first, then what valoresParaOCampo finds.
QStringList valoresComOsConhecidos(const QWidget* w, int ordem)
{
    QStringList valores = valoresParaOCampo(w, ordem);
    QString nome = rotuloDoCampoDaRecusa(w);
    if (nome.isEmpty())
        if (const auto* l = qobject_cast<const QLineEdit*>(w))
            nome = l->placeholderText();
    for (const ValorConhecido& v : kValoresConhecidos)
        if (nome == QString::fromUtf8(v.campo)) {
            valores.removeAll(QString::fromUtf8(v.valor));
            valores.prepend(QString::fromUtf8(v.valor));
        }
    return valores;
}

QStringList valoresParaOCampo(const QWidget* w, int ordem)
{
    if (ehSenhaDaRecusa(w))
        return {kSenhaDaRecusa};
    const QString atual = valorDoCampoDaRecusa(w);
    if (const auto* s = qobject_cast<const QSpinBox*>(w))
        return {QString::number(s->value() < s->maximum() ? s->value() + 1 : s->value() - 1), atual};
    QStringList valores;
    const QString dica =
        qobject_cast<const QLineEdit*>(w) ? qobject_cast<const QLineEdit*>(w)->placeholderText() : QString();
    const QString sobre =
        (rotuloDoCampoDaRecusa(w) + QLatin1Char(' ') + dica + QLatin1Char(' ') + w->accessibleName()).toLower();
    const QString t = atual.trimmed();
    if (qobject_cast<const QPlainTextEdit*>(w)) {
        // A list or a document: what it holds stays; empty, one line.
        if (!t.isEmpty())
            return {atual};
        if (sobre.contains(QLatin1String("endere")) || sobre.contains(QLatin1String("ip")))
            return {QStringLiteral("10.77.0.%1").arg(10 + ordem), QString()};
        return {QStringLiteral("zuna77"), QString()};
    }
    if (!t.isEmpty()) {
        static const QRegularExpression numero(QStringLiteral("^\\d{1,9}$"));
        static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.)(\\d{1,3})$"));
        static const QRegularExpression taxa(QStringLiteral("^(\\d{1,6})([kKmMgGtT])$"));
        static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}[:-]){5}([0-9A-Fa-f]{2})$"));
        if (numero.match(t).hasMatch()) {
            const qint64 n = t.toLongLong();
            valores << QString::number(n + 1) << QString::number(n > 0 ? n - 1 : n + 2);
        } else if (const auto m = ipv4.match(t); m.hasMatch()) {
            const int d = m.captured(2).toInt();
            valores << m.captured(1) + QString::number(d >= 250 ? d - 1 : d + 1)
                    << QStringLiteral("10.77.0.%1").arg(10 + ordem);
        } else if (const auto m2 = taxa.match(t); m2.hasMatch()) {
            valores << QString::number(m2.captured(1).toInt() + 1) + m2.captured(2);
        } else if (mac.match(t).hasMatch()) {
            const int ultimo = t.right(2).toInt(nullptr, 16);
            valores << t.left(t.size() - 2) + QStringLiteral("%1").arg((ultimo + 1) % 256, 2, 16, QLatin1Char('0'));
        } else if (!t.contains(QLatin1Char('/')) || t.startsWith(QLatin1Char('/'))) {
            valores << t + QStringLiteral("2");
        }
    }
    // An example the hint gives, a value of the kind the label names.
    static const QRegularExpression exemplo(QStringLiteral("ex\\.?:\\s*([^,)—;]+)"));
    if (const auto m = exemplo.match(dica); m.hasMatch())
        valores << m.captured(1).trimmed();
    if (!dica.isEmpty() && !dica.contains(QLatin1Char(' ')) && !dica.contains(QLatin1Char('.'))
        && dica != QLatin1String("…"))
        valores << dica;
    // A range the hint gives ("5 a 300"): its first number.
    static const QRegularExpression faixa(QStringLiteral("(\\d+)\\s+a\\s+(\\d+)"));
    if (const auto m = faixa.match(dica); m.hasMatch())
        valores << m.captured(1);
    const auto fala = [&sobre](std::initializer_list<const char*> palavras) {
        for (const char* p : palavras)
            if (sobre.contains(QString::fromUtf8(p)))
                return true;
        return false;
    };
    if (fala({"hora"}))
        valores << (fala({"fim", "até"}) ? QStringLiteral("18:00") : QStringLiteral("08:00"));
    else if (fala({"mtu"}))
        valores << QStringLiteral("1400");
    else if (fala({"vlan", "vni"}))
        valores << QStringLiteral("77");
    else if (fala({"porta", "port"}))
        valores << QStringLiteral("8081");
    else if (fala({"físico", "mac"}))
        valores << QStringLiteral("02:00:00:00:77:01");
    else if (fala({"rede", "faixa", "cidr", "/24", "destino"}))
        valores << QStringLiteral("10.77.0.0/24");
    else if (fala({"endereço", "ip", "gateway", "dns", "servidor", "alvo", "início", "inicio", "fim"}))
        valores << QStringLiteral("10.77.0.%1").arg(10 + ordem);
    else if (fala({"máscara", "bits", "prefixo"}))
        valores << QStringLiteral("24");
    else if (fala({"tamanho", "cota", "size"}))
        valores << QStringLiteral("10G");
    else if (fala({"subida", "descida", "limite", "taxa", "velocidade"}))
        valores << QStringLiteral("5M");
    else if (fala({"e-mail", "email"}))
        valores << QStringLiteral("zuna@exemplo.com.br");
    else if (fala({"caminho", "pasta", "path", "diretório", "arquivo"}))
        valores << QStringLiteral("/mnt/zuna77");
    else if (fala({"minutos", "segundos", "intervalo", "dias", "horas", "quantidade", "máximo", "mínimo", "número",
                   "tempo", "prioridade", "peso"}))
        valores << QStringLiteral("5");
    // Last, what the field held; empty, a word or nothing.
    if (t.isEmpty())
        valores << QStringLiteral("zuna77") << QString();
    else
        valores << atual;
    valores.removeDuplicates();
    return valores;
}

// The words of a field's label (its hint when it has none), lower case
// and without accents, as a complaint of the dialog may quote them.
QStringList palavrasDoCampoDaRecusa(const QWidget* w)
{
    static const QStringList vazias{QStringLiteral("para"),     QStringLiteral("por"),  QStringLiteral("com"),
                                    QStringLiteral("dos"),      QStringLiteral("das"),  QStringLiteral("que"),
                                    QStringLiteral("opcional"), QStringLiteral("vazio")};
    QString texto = rotuloDoCampoDaRecusa(w);
    if (texto.isEmpty())
        if (const auto* l = qobject_cast<const QLineEdit*>(w))
            texto = l->placeholderText();
    QStringList palavras;
    for (const QString& p :
         semAcentoDaRecusa(texto).split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts))
        if (p.size() >= 3 && !vazias.contains(p))
            palavras << p;
    return palavras;
}

// Types into the editor's fields values they take and confirms it: true
// once the dialog accepted. Each field gets its first value; while the
// dialog complains, the field its complaint names (by the words of its
// label) takes its next value; a complaint that names none ticks a box or
// moves a chooser (each once), then each field in turn takes its next
// value. A field that tried every value goes back to its first.
bool preencherEConfirmar(DialogoAberto& d, const QList<QWidget*>& campos)
{
    if (QLineEdit* palavra = palavraExigida(d.dialogo())) {
        palavra->clear();
        palavra->insert(palavra->placeholderText());
    }
    QList<QStringList> valores;
    QList<int> escolhidos;
    for (QWidget* w : campos) {
        valores << valoresComOsConhecidos(w, int(valores.size()));
        escolhidos << 0;
        digitarNoCampoDaRecusa(w, valores.constLast().constFirst());
    }
    QList<QPointer<QWidget>> outros;
    const auto todos = d.dialogo()->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isEnabled())
            continue;
        if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->isChecked())
            outros << w;
        else if (auto* e = qobject_cast<QComboBox*>(w); e && e->count() > 1)
            outros << w;
    }
    qsizetype vez = 0;
    qsizetype outro = 0;
    const auto resta = [&](qsizetype i) { return escolhidos.at(i) < valores.at(i).size(); };
    const auto adiante = [&](qsizetype i) {
        ++escolhidos[i];
        digitarNoCampoDaRecusa(campos.at(i), valores.at(i).at(resta(i) ? escolhidos.at(i) : 0));
    };
    for (int tentativa = 0; tentativa < 80; ++tentativa) {
        if (d.confirmar())
            return true;
        const QString queixa = semAcentoDaRecusa(d.erro());
        if (qEnvironmentVariableIsSet("ZUNA_PASSEIO_DEPURAR"))
            qInfo().noquote() << "queixa:" << d.erro() << digitacaoVisivel(campos);
        qsizetype citado = -1;
        qsizetype melhor = 0;
        for (qsizetype i = 0; i < campos.size(); ++i) {
            if (!resta(i))
                continue;
            qsizetype quantas = 0;
            for (const QString& p : palavrasDoCampoDaRecusa(campos.at(i)))
                if (queixa.contains(p))
                    ++quantas;
            if (quantas > melhor) {
                melhor = quantas;
                citado = i;
            }
        }
        if (citado >= 0) {
            adiante(citado);
            continue;
        }
        if (outro < outros.size()) {
            QWidget* w = outros.at(outro++);
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setChecked(true);
            else if (auto* e = qobject_cast<QComboBox*>(w))
                e->setCurrentIndex((e->currentIndex() + 1) % e->count());
            continue;
        }
        for (qsizetype k = 0; citado < 0 && k < campos.size(); ++k) {
            const qsizetype i = (vez + k) % campos.size();
            if (resta(i))
                citado = i;
        }
        if (citado < 0)
            return false;
        vez = citado + 1;
        adiante(citado);
    }
    return false;
}

// Clears the first field that holds something (a password never) which
// the dialog takes empty, and confirms it: true once it accepted.
bool limparUmCampoEConfirmar(DialogoAberto& d, const QList<QWidget*>& campos)
{
    for (QWidget* w : campos) {
        const QString antes = valorDoCampoDaRecusa(w);
        if (ehSenhaDaRecusa(w) || qobject_cast<QSpinBox*>(w) || antes.trimmed().isEmpty())
            continue;
        digitarNoCampoDaRecusa(w, QString());
        if (d.confirmar())
            return true;
        digitarNoCampoDaRecusa(w, antes);
    }
    return false;
}

// Until the top strip says the refusal (or the session is gone).
void esperarARecusaNaFaixa(JanelaPrincipal& janela)
{
    (void)QTest::qWaitFor(
        [&janela] {
            return janela.faixaTopo()->desfechoMostrado().contains(kErroDaRecusa) || !Sessao::instancia()->conectado();
        },
        20000);
}

// Closes the dialog as Escape would, whatever its buttons.
void fecharDaRecusa(DialogoAberto& d)
{
    if (d.dialogo()->isVisible())
        d.dialogo()->reject();
}

// The dialog says, in the warning tone (not the refusal's, the error
// line's), that the answer of its save never came.
bool mostraAIncerteza(DialogoAberto& d)
{
    const auto* linhaDeErro = d.dialogo()->findChild<QLabel*>(QStringLiteral("rotuloDeErro"));
    const auto todos = d.dialogo()->findChildren<QLabel*>();
    for (const QLabel* l : todos)
        if ((l->text().contains(QLatin1String("demorou demais")) || l->text().contains(QStringLiteral("não veio")))
            && l != linhaDeErro && (!linhaDeErro || l->styleSheet() != linhaDeErro->styleSheet()))
            return true;
    return false;
}

// The dialog shows the appliance's reason as it opens: as a paragraph, or
// beside a field, in view (not on a tab the dialog does not show).
bool mostraARecusa(DialogoAberto& d)
{
    // (Said in the screen's words around it: "Falhou ao mudar MTU: <reason>".)
    const auto todos = d.dialogo()->findChildren<QWidget*>();
    for (const QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        const auto* rotulo = qobject_cast<const QLabel*>(w);
        if (rotulo && rotulo->text().contains(kErroDaRecusa))
            return true;
        if (w->accessibleDescription().contains(kErroDaRecusa))
            return true;
    }
    return false;
}

// The dialog says that the appliance was read after an answer that never
// came and the change typed is not there.
bool mostraAConferenciaAusente(DialogoAberto& d)
{
    const auto todos = d.dialogo()->findChildren<QLabel*>();
    for (const QLabel* l : todos)
        if (l->text().contains(Tela::kEdicaoConferidaAusente))
            return true;
    return false;
}

// The dialog says that the appliance was read after an answer that never
// came and shows the change typed, as it did before the save was sent: it
// may have been made.
bool mostraAConferenciaIncerta(DialogoAberto& d)
{
    const auto todos = d.dialogo()->findChildren<QLabel*>();
    for (const QLabel* l : todos)
        if (l->text().contains(Tela::kEdicaoConferidaIncerta))
            return true;
    return false;
}

} // namespace

class BaseDaRecusaEmCadaEditor : public QObject {
    Q_OBJECT

protected:
    // One way followed: the editor it opened and what became of its save.
    struct Tentativa {
        bool longe = false;
        QString editor;                       // the editor's title, once one was typed into
        QStringList digitada;                 // what its fields showed as it was confirmed
        QString naoAceitou;                   // why it never accepted what the walk typed
        QString naoPodeNestaLinha;            // why it cannot save on the row it was opened on, whatever is typed
        bool enviada = false;                 // a change went out after it
        bool voltou = false;                  // (longe) the user is back on the screen
        int reaberturas = 0;                  // times it opened again after the save
        int reaberturasLonge = 0;             // ... while the user was on another screen
        bool semResposta = false;             // its save gets no answer at all
        bool feita = false;                   // ... and is made all the same
        bool limpar = false;                  // a filled field is cleared instead of typing into each
        bool nadaALimpar = false;             // ... and none could be
        bool conferivel = false;              // the screen looks for its change after an answer that never came
        bool reconfirmada = false;            // opened again without an answer, it was confirmed again
        bool conferidaAusente = false;        // ... saying the check found nothing of it on the appliance
        bool conferidaIncerta = false;        // ... saying it was there before it was sent, as after
        qsizetype linhasNaReconfirmacao = -1; // lines the appliance had received then
        qsizetype linhasNoReenvio = -1;       // ... as its second change left
        int envios = 0;                       // changes sent after it
        QStringList faltas;
    };

    // The appliance started with its administrator, the session logged in
    // as him; false when a step failed.
    static bool entrarComoAdministrador(EquipamentoSimulado& eq)
    {
        eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
        if (!eq.iniciar())
            return false;
        eq.equipamento().definirTempoDeReinicio(300);
        return teste::entrarNaSessao(eq, QStringLiteral("admin"));
    }

    // The window shown at 1280x720 on the screen `id`, its reads answered.
    static Tela* mostrarNaJanelaDaRecusa(JanelaPrincipal& janela, const QString& id)
    {
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(id);
        Tela* tela = janela.telaEmCache(id);
        return tela && teste::esperarSemPedidos(30000) ? tela : nullptr;
    }

    // Every change the session sends to `eq` is refused once by the
    // appliance (kErroDaRecusa); `aoEnviar` runs as each one leaves.
    static void recusarCadaAlteracao(EquipamentoSimulado& eq, std::function<void()> aoEnviar)
    {
        teste::vigiarAlteracoes(
            eq, [alvo = QPointer<EquipamentoSimulado>(&eq), aoEnviar = std::move(aoEnviar)](const QString& comando) {
                const sim::Divisao divisao = sim::dividirPalavras(sim::desembrulhar(comando));
                QStringList palavras;
                for (const sim::Palavra& p : divisao.palavras)
                    if (p.tipo == sim::Palavra::Tipo::Palavra && palavras.size() < 3)
                        palavras << p.texto;
                if (alvo && !palavras.isEmpty()) {
                    sim::Falha recusa = !semRespostaDaRecusa
                        ? sim::Falha::okFalso(QStringLiteral("recusado"), kErroDaRecusa)
                        : feitaSemRespostaDaRecusa    ? sim::Falha::feitaSemResposta()
                        : recusadaSemRespostaDaRecusa ? sim::Falha::recusadaSemResposta(QStringLiteral("existe"),
                                                                                          kErroDaRecusa)
                                                      : sim::Falha::retida();
                    recusa.vezes = 1;
                    // Keyed by the verb and the word after it: the list
                    // the editor's check reads right before the change
                    // shares the tool (and a group's word) with it.
                    QString verbo = palavras.value(1);
                    if (verbo == QLatin1String("-"))
                        verbo.clear();
                    else if (palavras.size() > 2)
                        verbo += QLatin1Char(' ') + palavras.at(2);
                    alvo->definirFalha(palavras.first(), verbo, recusa);
                }
                aoEnviar();
            });
    }

    // The user goes to the screen `outra` once the call that sends a save
    // has returned: the save's answer comes while he is there.
    static void irParaOutraTela(const QPointer<JanelaPrincipal>& janela, const QString& outra)
    {
        QMetaObject::invokeMethod(
            janela,
            [janela, outra] {
                if (janela)
                    janela->mostrar(outra);
            },
            Qt::QueuedConnection);
    }

    // The screens of the menu sections `secoes`, one row each; with `so`,
    // only those screens, and never those in `sem`.
    static void linhasDasSecoes(const QStringList& secoes, const QStringList& so = {}, const QStringList& sem = {})
    {
        QTest::addColumn<QString>("id");
        for (const SecaoDoMenu& secao : navegacao::mapa()) {
            if (!secoes.contains(secao.id))
                continue;
            QList<ItemDoMenu> entradas = secao.itens;
            if (entradas.isEmpty())
                entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
            for (const ItemDoMenu& item : entradas)
                if (item.acao == 0 // restart and power-off only ask a question
                    && (so.isEmpty() || so.contains(item.id)) && !sem.contains(item.id))
                    QTest::newRow(qPrintable(item.id)) << item.id;
        }
    }

    // Each dialog that opens while a way is followed.
    void atender(DialogoAberto& d)
    {
        Tentativa* t = atual;
        if (!t) {
            fecharDaRecusa(d);
            return;
        }
        const QString titulo = d.titulo();
        if (!t->editor.isEmpty() && t->enviada && titulo == t->editor) {
            // The editor again, after the refusal.
            ++t->reaberturas;
            if (t->longe && !t->voltou)
                ++t->reaberturasLonge;
            const QStringList agora = digitacaoVisivel(camposDeTextoDaRecusa(d.dialogo()));
            if (agora != t->digitada)
                t->faltas << QStringLiteral(
                                 "\"%1\" abriu de novo sem o que foi digitado (digitado: [%2]; mostrado: [%3])")
                                 .arg(titulo, t->digitada.join(QLatin1String(" | ")), agora.join(QLatin1String(" | ")));
            if (t->semResposta) {
                if (!mostraAIncerteza(d))
                    t->faltas << QStringLiteral("\"%1\" abriu de novo sem dizer, em tom de aviso, que a resposta não "
                                                "veio (mostrou: [%2])")
                                     .arg(titulo, d.textos().join(QLatin1String(" | ")));
                if (mostraARecusa(d))
                    t->faltas << QStringLiteral("\"%1\" abriu de novo com o motivo de uma recusa").arg(titulo);
            } else if (!mostraARecusa(d))
                t->faltas << QStringLiteral("\"%1\" abriu de novo sem dizer por que o equipamento recusou").arg(titulo);
            if (t->reaberturas == 1) {
                t->conferidaAusente = mostraAConferenciaAusente(d);
                t->conferidaIncerta = mostraAConferenciaIncerta(d);
            }
            if (t->semResposta && t->conferivel && t->reaberturas == 1 && equipamentoAtual) {
                // Confirmed again, as it asks: it reads before it sends.
                t->linhasNaReconfirmacao = equipamentoAtual->linhas().size();
                t->reconfirmada = d.confirmar();
                if (t->reconfirmada)
                    return;
            }
            fecharDaRecusa(d);
            return;
        }
        if (!t->editor.isEmpty()) {
            // A question between the editor and its save: yes.
            if (QLineEdit* palavra = palavraExigida(d.dialogo())) {
                palavra->clear();
                palavra->insert(palavra->placeholderText());
            }
            if (d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar")))
                d.confirmar();
            fecharDaRecusa(d);
            return;
        }
        const QList<QWidget*> campos = camposDeTextoDaRecusa(d.dialogo());
        if (campos.isEmpty()) {
            // No field to type in: a step that only chooses goes on, a
            // question (or anything asking for a typed word) is cancelled.
            const bool escolhe = !d.dialogo()->findChildren<QComboBox*>().isEmpty()
                || !d.dialogo()->findChildren<QCheckBox*>().isEmpty()
                || !d.dialogo()->findChildren<QRadioButton*>().isEmpty();
            if (escolhe && !palavraExigida(d.dialogo())
                && d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar")) && d.confirmar())
                return;
            fecharDaRecusa(d);
            return;
        }
        t->editor = titulo;
        if (t->limpar) {
            if (!limparUmCampoEConfirmar(d, campos)) {
                t->nadaALimpar = true;
                fecharDaRecusa(d);
                return;
            }
            t->digitada = digitacaoVisivel(campos);
            return;
        }
        if (!preencherEConfirmar(d, campos)) {
            QStringList nomes;
            for (const QWidget* w : campos)
                nomes << nomeDoCampoDaRecusa(w);
            // A complaint that names no field is about the row the editor
            // was opened on (a running machine has no snapshot taken):
            // no typing saves it there.
            // (A word the title holds too names the object, not the field.)
            const QString queixa = semAcentoDaRecusa(d.erro());
            const QString doTitulo = semAcentoDaRecusa(titulo);
            bool citaCampo = false;
            for (const QWidget* w : campos)
                for (const QString& p : palavrasDoCampoDaRecusa(w))
                    citaCampo = citaCampo || (queixa.contains(p) && !doTitulo.contains(p));
            (citaCampo ? t->naoAceitou : t->naoPodeNestaLinha) =
                QStringLiteral("%1 (campos: %2)").arg(d.erro(), nomes.join(QLatin1String(", ")));
            fecharDaRecusa(d);
            return;
        }
        t->digitada = digitacaoVisivel(campos);
    }

    void percorrer()
    {
        QFETCH(QString, id);

        EquipamentoSimulado eq;
        QVERIFY2(entrarComoAdministrador(eq), qPrintable(eq.erro()));

        JanelaPrincipal janela(nullptr, criarTela);
        QPointer<JanelaPrincipal> janelaViva(&janela);
        // Another screen to go to while a save is on its way.
        const QString outra = id == QLatin1String("senha") ? QStringLiteral("hora") : QStringLiteral("senha");

        // Every change the session sends is refused once by the appliance.
        recusarCadaAlteracao(eq, [this, janelaViva, outra, &eq] {
            Tentativa* t = atual;
            if (t && !t->editor.isEmpty() && ++t->envios == 2)
                t->linhasNoReenvio = eq.linhas().size();
            if (!t || t->editor.isEmpty() || t->enviada)
                return;
            t->enviada = true;
            // The user leaves as the save goes out: its answer comes while
            // he is on another screen.
            if (t->longe)
                irParaOutraTela(janelaViva, outra);
        });

        UsuarioDeDialogos usuario;
        usuarioAtual = &usuario;
        equipamentoAtual = &eq;
        const auto responderACada = [&] {
            while (usuario.pendentes() < 12)
                usuario.responder([this](DialogoAberto& d) { atender(d); });
        };
        QPointer<Tela> tela = mostrarNaJanelaDaRecusa(janela, id);
        QVERIFY2(tela, qPrintable(id));

        QStringList faltas;
        QStringList editores;
        QStringList reenviaramFeitas; // editors that sent a change made whose answer never came once more
        QList<QAbstractButton*> seguidos;
        QSet<std::pair<const QObject*, QString>> percorridos;
        std::function<void(const QString&)> seguirOsCaminhos;
        const auto seguirCada = [&](const QString& onde) {
            // Twice: a button a row's choice made available (a disk chosen) is followed the second time.
            for (int rodada = 0; rodada < 2; ++rodada)
                seguirOsCaminhos(onde);
        };
        seguirOsCaminhos = [&](const QString& onde) {
            const QList<teste::CaminhoNaTela> caminhos = teste::caminhosNaTela(tela, seguidos, true);
            for (const teste::CaminhoNaTela& caminho : caminhos) {
                if (!tela)
                    return;
                // A table shown on every tab is walked once.
                const auto chave = std::pair{caminho.alvo, caminho.nome};
                if (!caminho.botao && percorridos.contains(chave))
                    continue;
                // Staying on the screen.
                Tentativa perto;
                atual = &perto;
                responderACada();
                const qsizetype vistosAntes = usuario.vistos().size();
                const bool seguiu = caminho.seguir();
                if (seguiu)
                    percorridos.insert(chave);
                teste::esperarSemPedidos(30000);
                if (seguiu && perto.enviada)
                    (void)QTest::qWaitFor(
                        [&perto] { return perto.reaberturas > 0 || !Sessao::instancia()->conectado(); }, 20000);
                atual = nullptr;
                if (caminho.botao && Sessao::instancia()->emCurso().bilhete != 0
                    && Sessao::instancia()->pedidosPendentes() == 0)
                    Sessao::instancia()->pararFluxo();
                teste::esperarSemPedidos(30000);
                if (usuario.vistos().size() > vistosAntes) {
                    QStringList titulos;
                    for (qsizetype v = vistosAntes; v < usuario.vistos().size(); ++v)
                        titulos << usuario.vistos().at(v).titulo;
                    qInfo().noquote() << QStringLiteral("%1: %2 abriu %3").arg(onde, caminho.nome, titulos.join(" | "));
                }
                if (!seguiu || perto.editor.isEmpty())
                    continue;
                const QString nome = QStringLiteral("%1: \"%2\" (%3)").arg(onde, perto.editor, caminho.nome);
                if (!perto.naoPodeNestaLinha.isEmpty()) {
                    qInfo().noquote() << nome << "não salva nesta linha:" << perto.naoPodeNestaLinha;
                    continue;
                }
                if (!perto.naoAceitou.isEmpty()) {
                    faltas << QStringLiteral("%1: o passeio não achou o que digitar: %2").arg(nome, perto.naoAceitou);
                    continue;
                }
                if (!perto.enviada) {
                    qInfo().noquote() << nome << "não mandou alteração";
                    continue;
                }
                editores << nome;
                QStringList destas;
                if (perto.reaberturas == 0)
                    destas << QStringLiteral("%1: fechou com a recusa e perdeu o que foi digitado").arg(nome);
                for (const QString& f : std::as_const(perto.faltas))
                    destas << QStringLiteral("%1: %2").arg(nome, f);

                // The user on another screen when the refusal comes.
                Tentativa longe;
                longe.longe = true;
                atual = &longe;
                responderACada();
                if (!caminho.seguir()) {
                    destas << QStringLiteral("%1: não abriu de novo pelo mesmo caminho").arg(nome);
                } else {
                    teste::esperarSemPedidos(30000);
                    if (longe.editor != perto.editor || !longe.enviada) {
                        destas
                            << QStringLiteral("%1: pelo mesmo caminho, outro diálogo (\"%2\")").arg(nome, longe.editor);
                    } else {
                        esperarARecusaNaFaixa(janela);
                        if (!janela.faixaTopo()->desfechoMostrado().contains(kErroDaRecusa))
                            destas << QStringLiteral("%1: a recusa não apareceu na faixa do topo (\"%2\")")
                                          .arg(nome, janela.faixaTopo()->desfechoMostrado());
                        if (longe.reaberturasLonge > 0)
                            destas << QStringLiteral("%1: abriu de novo sobre outra tela").arg(nome);
                        longe.voltou = true;
                        janela.mostrar(id);
                        teste::esperarSemPedidos(30000);
                        (void)QTest::qWaitFor(
                            [&longe] { return longe.reaberturas > 0 || !Sessao::instancia()->conectado(); }, 20000);
                        if (longe.reaberturas == 0)
                            destas << QStringLiteral("%1: recusado com o usuário em outra tela, não abriu de novo na "
                                                     "volta")
                                          .arg(nome);
                        for (const QString& f : std::as_const(longe.faltas))
                            destas << QStringLiteral("%1 (com o usuário em outra tela): %2").arg(nome, f);
                        destas << voltarComLeituraLenta(caminho, nome, perto.editor, eq, janela, id);
                        destas << semRespostaNenhuma(caminho, nome, perto.editor, janela, id);
                        if (conferivelNaRecusa(id, perto.editor)) {
                            destas << feitaSemResposta(caminho, nome, perto.editor, janela, id, reenviaramFeitas);
                            destas << semRespostaCalada(caminho, nome, janela, id, Calada::JaEstava);
                            destas << semRespostaCalada(caminho, nome, janela, id, Calada::CampoLimpo);
                        }
                    }
                }
                atual = nullptr;
                if (janela.idAtual() != id) {
                    janela.mostrar(id);
                    teste::esperarSemPedidos(30000);
                }
                faltas << destas;
            }
        };

        seguirCada(id);
        faltas << teste::percorrerAbas(tela, seguirCada);
        atual = nullptr;

        usuarioAtual = nullptr;
        equipamentoAtual = nullptr;
        janela.limparSessao();
        Sessao::instancia()->desconectar();
        QTest::qWait(0);

        qInfo().noquote() << QStringLiteral("%1: %2 editor(es) que mandam alteração: %3")
                                 .arg(id)
                                 .arg(editores.size())
                                 .arg(editores.join(QLatin1String("; ")));
        qInfo().noquote() << QStringLiteral("%1: %2 editor(es) mandaram de novo uma alteração feita cuja resposta não "
                                            "veio: %3")
                                 .arg(id)
                                 .arg(reenviaramFeitas.size())
                                 .arg(reenviaramFeitas.join(QLatin1String("; ")));
        faltas.removeDuplicates();
        for (const QString& f : std::as_const(faltas))
            qWarning().noquote() << f; // QTest cuts a long failure message
        QVERIFY2(faltas.isEmpty(), "an editor lost what the user typed after a refusal (above)");
    }

    // The way followed once more, refused with the user on another screen;
    // back on the screen, its reads wait on a slow appliance until the
    // editor opened again (or gave up).
    QStringList voltarComLeituraLenta(const teste::CaminhoNaTela& caminho, const QString& nome, const QString& editor,
                                      EquipamentoSimulado& eq, JanelaPrincipal& janela, const QString& id)
    {
        QStringList destas;
        if (janela.idAtual() != id) {
            janela.mostrar(id);
            teste::esperarSemPedidos(30000);
        }
        Tentativa lendo;
        lendo.longe = true;
        atual = &lendo;
        while (usuarioAtual && usuarioAtual->pendentes() < 12)
            usuarioAtual->responder([this](DialogoAberto& d) { atender(d); });
        if (!caminho.seguir()) {
            atual = nullptr;
            return {QStringLiteral("%1: não abriu de novo pelo mesmo caminho (leitura lenta)").arg(nome)};
        }
        teste::esperarSemPedidos(30000);
        if (lendo.editor != editor || !lendo.enviada) {
            atual = nullptr;
            return {QStringLiteral("%1: pelo mesmo caminho, outro diálogo (\"%2\", leitura lenta)")
                        .arg(nome, lendo.editor)};
        }
        esperarARecusaNaFaixa(janela);
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = true; });
        lendo.voltou = true;
        janela.mostrar(id);
        (void)QTest::qWaitFor([&lendo] { return lendo.reaberturas > 0 || !Sessao::instancia()->conectado(); }, 20000);
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = false; });
        eq.equipamento().liberarRetidas();
        teste::esperarSemPedidos(30000);
        if (lendo.reaberturas == 0)
            destas << QStringLiteral("%1: recusado com o usuário em outra tela, não abriu de novo na volta enquanto a "
                                     "leitura da tela esperava")
                          .arg(nome);
        for (const QString& f : std::as_const(lendo.faltas))
            destas << QStringLiteral("%1 (de volta com a leitura esperando): %2").arg(nome, f);
        atual = nullptr;
        return destas;
    }

    // The way followed once more, the save getting no answer at all (held
    // on the appliance past the client's limit, so never made): the notice
    // line warns, never as a refusal; the editor opens again on the typing
    // with the warning; one change went out.
    QStringList semRespostaNenhuma(const teste::CaminhoNaTela& caminho, const QString& nome, const QString& editor,
                                   JanelaPrincipal& janela, const QString& id)
    {
        if (janela.idAtual() != id) {
            janela.mostrar(id);
            teste::esperarSemPedidos(30000);
        }
        Tentativa calada;
        calada.semResposta = true;
        calada.conferivel = conferivelNaRecusa(id, editor);
        atual = &calada;
        while (usuarioAtual && usuarioAtual->pendentes() < 12)
            usuarioAtual->responder([this](DialogoAberto& d) { atender(d); });
        semRespostaDaRecusa = true;
        Sessao::limitarSilencioDasAlteracoes(kSilencioDaRecusa);
        const bool seguiu = caminho.seguir();
        teste::esperarSemPedidos(30000);
        if (seguiu && calada.enviada)
            (void)QTest::qWaitFor([&calada] { return calada.reaberturas > 0 || !Sessao::instancia()->conectado(); },
                                  20000);
        teste::esperarSemPedidos(30000);
        // Confirmed again, its change again without an answer: it opens once more.
        if (calada.reconfirmada && calada.envios >= 2)
            (void)QTest::qWaitFor([&calada] { return calada.reaberturas > 1 || !Sessao::instancia()->conectado(); },
                                  20000);
        teste::esperarSemPedidos(30000);
        semRespostaDaRecusa = false;
        Sessao::limitarSilencioDasAlteracoes(0);
        atual = nullptr;
        if (!seguiu)
            return {QStringLiteral("%1: não abriu de novo pelo mesmo caminho (sem resposta)").arg(nome)};
        if (calada.editor != editor || !calada.enviada)
            return {QStringLiteral("%1: pelo mesmo caminho, outro diálogo (\"%2\", sem resposta)")
                        .arg(nome, calada.editor)};
        QStringList destas;
        // One change for the intention, and one more for the confirm of the
        // editor opened again, after a read of what the appliance holds
        // (none when it shows the change as it did before the first).
        const int esperados = calada.reconfirmada && !calada.conferidaIncerta ? 2 : 1;
        if (calada.envios != esperados)
            destas << QStringLiteral("%1: %2 alterações enviadas por %3 confirmação(ões), sem resposta")
                          .arg(nome)
                          .arg(calada.envios)
                          .arg(esperados);
        if (calada.reconfirmada && calada.envios >= 2 && calada.linhasNoReenvio <= calada.linhasNaReconfirmacao)
            destas << QStringLiteral("%1: confirmado de novo depois de uma resposta que não veio, mandou a alteração "
                                     "sem ler antes o que o equipamento tem")
                          .arg(nome);
        if (calada.reaberturas == 0)
            destas << QStringLiteral("%1: sem resposta, não abriu de novo com o que foi digitado").arg(nome);
        if (Tela* tela = janela.telaEmCache(id); tela && tela->linhaDeAviso()->cor() == Rotulo::Perigo)
            destas << QStringLiteral("%1: sem resposta, a linha diz como recusa: %2")
                          .arg(nome, tela->linhaDeAviso()->texto());
        for (const QString& f : std::as_const(calada.faltas))
            destas << QStringLiteral("%1 (sem resposta): %2").arg(nome, f);
        return destas;
    }

    // The way followed once more, the appliance making the change and then
    // silent past the client's limit: the screen reads and finds it made,
    // the line says so, no editor opens, and no second change goes out.
    // An editor that sent it again is added to `reenviaram`.
    QStringList feitaSemResposta(const teste::CaminhoNaTela& caminho, const QString& nome, const QString& editor,
                                 JanelaPrincipal& janela, const QString& id, QStringList& reenviaram)
    {
        if (janela.idAtual() != id) {
            janela.mostrar(id);
            teste::esperarSemPedidos(30000);
        }
        Tentativa feita;
        feita.semResposta = true;
        feita.feita = true;
        feita.conferivel = true;
        atual = &feita;
        while (usuarioAtual && usuarioAtual->pendentes() < 12)
            usuarioAtual->responder([this](DialogoAberto& d) { atender(d); });
        semRespostaDaRecusa = true;
        feitaSemRespostaDaRecusa = true;
        Sessao::limitarSilencioDasAlteracoes(kSilencioDaRecusa);
        const auto ditaFeita = [&janela, id] {
            Tela* tela = janela.telaEmCache(id);
            return tela && tela->linhaDeAviso()->texto().contains(Tela::kEdicaoConferidaFeita);
        };
        const bool seguiu = caminho.seguir();
        teste::esperarSemPedidos(30000);
        if (seguiu && feita.enviada)
            (void)QTest::qWaitFor(
                [&] { return feita.reaberturas > 0 || ditaFeita() || !Sessao::instancia()->conectado(); }, 20000);
        teste::esperarSemPedidos(30000);
        semRespostaDaRecusa = false;
        feitaSemRespostaDaRecusa = false;
        Sessao::limitarSilencioDasAlteracoes(0);
        atual = nullptr;
        if (!seguiu)
            return {QStringLiteral("%1: não abriu de novo pelo mesmo caminho (feita sem resposta)").arg(nome)};
        if (feita.editor != editor || !feita.enviada)
            return {QStringLiteral("%1: pelo mesmo caminho, outro diálogo (\"%2\", feita sem resposta)")
                        .arg(nome, feita.editor)};
        QStringList destas;
        const QString naLinha = janela.telaEmCache(id) ? janela.telaEmCache(id)->linhaDeAviso()->texto() : QString();
        if (feita.reaberturas > 0 && feita.conferidaIncerta) {
            // What was typed was there before the save was sent (made by an
            // editor walked earlier): nothing says this one made it.
            qInfo().noquote() << nome << "já estava antes do envio: conferida e incerta";
            if (feita.envios != 1)
                destas << QStringLiteral("%1: conferida e incerta, %2 alterações saíram").arg(nome).arg(feita.envios);
        } else if (feita.reaberturas > 0 && feita.conferidaAusente) {
            // The appliance ran the change and did not make it (its own
            // refusal, unheard): the screen read it and found nothing, so
            // the editor opened again, and its confirm read once more
            // before its one change.
            qInfo().noquote() << nome
                              << "o equipamento não fez a alteração (recusa dele, sem resposta): conferida "
                                 "e ausente";
            if (feita.envios != (feita.reconfirmada ? 2 : 1))
                destas << QStringLiteral("%1: conferida e ausente, %2 alterações saíram").arg(nome).arg(feita.envios);
            if (feita.reconfirmada && feita.envios >= 2 && feita.linhasNoReenvio <= feita.linhasNaReconfirmacao)
                destas << QStringLiteral("%1: conferida e ausente, confirmada de novo mandou sem ler antes").arg(nome);
        } else {
            if (feita.envios != 1) {
                reenviaram << nome;
                destas << QStringLiteral("%1: a alteração foi feita e a resposta não veio, e %2 alterações saíram por "
                                         "uma intenção")
                              .arg(nome)
                              .arg(feita.envios);
            }
            if (feita.reaberturas > 0)
                destas << QStringLiteral("%1: a alteração foi feita e a resposta não veio, e o editor abriu de novo")
                              .arg(nome);
            if (!naLinha.contains(Tela::kEdicaoConferidaFeita))
                destas << QStringLiteral("%1: a alteração foi feita e a resposta não veio, e a linha não diz que foi "
                                         "feita (diz: %2)")
                              .arg(nome, naLinha);
        }
        for (const QString& f : std::as_const(feita.faltas))
            destas << QStringLiteral("%1 (feita sem resposta): %2").arg(nome, f);
        return destas;
    }

    // The two silent conditions after the one that made the change: the
    // same typing, now there before it is sent, refused with the refusal
    // held (JaEstava); a filled field cleared, the change never made
    // (CampoLimpo). Neither is ever said to be made; the editor opens again.
    enum class Calada { JaEstava, CampoLimpo };
    QStringList semRespostaCalada(const teste::CaminhoNaTela& caminho, const QString& nome, JanelaPrincipal& janela,
                                  const QString& id, Calada modo)
    {
        if (janela.idAtual() != id) {
            janela.mostrar(id);
            teste::esperarSemPedidos(30000);
        }
        const QString condicao =
            modo == Calada::JaEstava ? QStringLiteral("já estava, recusada sem resposta")
                                     : QStringLiteral("campo limpo, não feita, sem resposta");
        Tentativa calada;
        calada.semResposta = true;
        calada.conferivel = true;
        calada.limpar = modo == Calada::CampoLimpo;
        atual = &calada;
        while (usuarioAtual && usuarioAtual->pendentes() < 12)
            usuarioAtual->responder([this](DialogoAberto& d) { atender(d); });
        semRespostaDaRecusa = true;
        recusadaSemRespostaDaRecusa = modo == Calada::JaEstava;
        Sessao::limitarSilencioDasAlteracoes(kSilencioDaRecusa);
        const auto naLinha = [&janela, id] {
            Tela* tela = janela.telaEmCache(id);
            return tela ? tela->linhaDeAviso()->texto() : QString();
        };
        bool ditaFeita = false;
        const bool seguiu = caminho.seguir();
        teste::esperarSemPedidos(30000);
        if (seguiu && calada.enviada)
            (void)QTest::qWaitFor(
                [&] {
                    ditaFeita = ditaFeita || naLinha().contains(Tela::kEdicaoConferidaFeita);
                    return calada.reaberturas > 0 || ditaFeita || !Sessao::instancia()->conectado();
                },
                20000);
        teste::esperarSemPedidos(30000);
        if (calada.reconfirmada && calada.envios >= 2)
            (void)QTest::qWaitFor([&calada] { return calada.reaberturas > 1 || !Sessao::instancia()->conectado(); },
                                  20000);
        teste::esperarSemPedidos(30000);
        ditaFeita = ditaFeita || naLinha().contains(Tela::kEdicaoConferidaFeita);
        semRespostaDaRecusa = false;
        recusadaSemRespostaDaRecusa = false;
        Sessao::limitarSilencioDasAlteracoes(0);
        atual = nullptr;
        if (!seguiu)
            return {QStringLiteral("%1: não abriu de novo pelo mesmo caminho (%2)").arg(nome, condicao)};
        // (The change made by the way before may have renamed the record
        // the editor is titled by.)
        if (calada.editor.isEmpty() || calada.nadaALimpar || !calada.enviada) {
            qInfo().noquote() << nome << "sem alteração a mandar (" << condicao << ")";
            return {};
        }
        QStringList destas;
        if (ditaFeita)
            destas << QStringLiteral("%1: %2, e a linha diz que foi feita (%3)").arg(nome, condicao, naLinha());
        if (calada.reaberturas == 0)
            destas << QStringLiteral("%1: %2, e o editor não abriu de novo com o que foi digitado")
                          .arg(nome, condicao);
        if (calada.envios > (calada.reconfirmada ? 2 : 1))
            destas << QStringLiteral("%1: %2, e %3 alterações saíram").arg(nome, condicao).arg(calada.envios);
        if (Tela* tela = janela.telaEmCache(id); tela && tela->linhaDeAviso()->cor() == Rotulo::Perigo)
            destas << QStringLiteral("%1: %2, a linha diz como recusa: %3").arg(nome, condicao, naLinha());
        for (const QString& f : std::as_const(calada.faltas))
            destas << QStringLiteral("%1 (%2): %3").arg(nome, condicao, f);
        return destas;
    }

    Tentativa* atual = nullptr;
    UsuarioDeDialogos* usuarioAtual = nullptr;
    EquipamentoSimulado* equipamentoAtual = nullptr;
};

// SISTEMA, the dashboard, the assistant and the settings.
class TesteRecusaEmCadaEditor : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data()
    {
        linhasDasSecoes({QStringLiteral("painel"), QStringLiteral("sistema"), QStringLiteral("ia"),
                         QStringLiteral("configuracoes")});
    }
    void editorVoltaComADigitacao() { percorrer(); }
};

// REDE, in three: the cards, bridges, addresses and routes; PPP; the links,
// names, bandwidth and firewall.
const QStringList kRedePpp{QStringLiteral("ppp")};
const QStringList kRedeEnlaces{QStringLiteral("failover"), QStringLiteral("dns"), QStringLiteral("banda"),
                               QStringLiteral("firewall")};

class TesteRecusaEmCadaEditorDaRede : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data()
    {
        linhasDasSecoes({QStringLiteral("rede")}, {}, kRedePpp + kRedeEnlaces);
    }
    void editorVoltaComADigitacao() { percorrer(); }
};

class TesteRecusaEmCadaEditorDoPpp : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data() { linhasDasSecoes({QStringLiteral("rede")}, kRedePpp); }
    void editorVoltaComADigitacao() { percorrer(); }
};

class TesteRecusaEmCadaEditorDosEnlaces : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data() { linhasDasSecoes({QStringLiteral("rede")}, kRedeEnlaces); }
    void editorVoltaComADigitacao() { percorrer(); }
};

class TesteRecusaEmCadaEditorDoServidor : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data()
    {
        linhasDasSecoes({QStringLiteral("servidor")}, {}, {QStringLiteral("sgdb"), QStringLiteral("virtualizacao")});
    }
    void editorVoltaComADigitacao() { percorrer(); }
};

// The database and virtual machine screens hold most of the server's
// editors: tests of their own.
class TesteRecusaEmCadaEditorDosBancos : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data() { linhasDasSecoes({QStringLiteral("servidor")}, {QStringLiteral("sgdb")}); }
    void editorVoltaComADigitacao() { percorrer(); }
};

class TesteRecusaEmCadaEditorDasMaquinas : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data()
    {
        linhasDasSecoes({QStringLiteral("servidor")}, {QStringLiteral("virtualizacao")});
    }
    void editorVoltaComADigitacao() { percorrer(); }
};

class TesteRecusaEmCadaEditorDasFerramentas : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data() { linhasDasSecoes({QStringLiteral("ferramentas")}); }
    void editorVoltaComADigitacao() { percorrer(); }
};

namespace {

// A button of a page that saves what the page's fields hold, by its words.
bool gravaOFormulario(const QAbstractButton* b)
{
    static const QStringList palavras{QStringLiteral("salvar"), QStringLiteral("gravar"), QStringLiteral("trocar"),
                                      QStringLiteral("acertar")};
    const QString texto = semAcentoDaRecusa(b->text().trimmed());
    for (const QString& p : palavras)
        if (texto.startsWith(p))
            return true;
    return false;
}

// The fields of the screen's page in view the user types in (never those in
// a table or a dialog, nor a chooser's or a number box's own editor).
QList<QWidget*> camposDaPaginaDoFormulario(Tela* tela)
{
    QList<QWidget*> campos;
    const auto todos = tela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != tela->window() || teste::dentroDeTabela(w)
            || qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (auto* l = qobject_cast<QLineEdit*>(w); l && !l->isReadOnly())
            campos << w;
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w); p && !p->isReadOnly())
            campos << w;
        else if (auto* s = qobject_cast<QSpinBox*>(w); s && !s->isReadOnly())
            campos << w;
    }
    return campos;
}

// How deep the nearest widget holding both `a` and `b` sits.
int ancestralComumDoFormulario(const QWidget* a, const QWidget* b)
{
    QList<const QWidget*> deA;
    QList<const QWidget*> deB;
    for (const QWidget* p = a; p; p = p->parentWidget())
        deA.prepend(p);
    for (const QWidget* p = b; p; p = p->parentWidget())
        deB.prepend(p);
    int comum = 0;
    while (comum < deA.size() && comum < deB.size() && deA.at(comum) == deB.at(comum))
        ++comum;
    return comum;
}

// A value that differs from `atual` only at its end, up to `tamanho`
// characters.
QString valorLongoDoFormulario(const QString& atual, int tamanho)
{
    static const QString enchimento = QStringLiteral("zuna7");
    QString valor = atual;
    while (valor.size() < tamanho)
        valor += enchimento.at(valor.size() % enchimento.size());
    return valor.left(tamanho);
}

// The lengths of the long values a field is tried with, the longest first:
// its bound when it has one, else long lines.
QList<int> tamanhosLongosDoFormulario(const QWidget* campo)
{
    const QString atual = valorDoCampoDaRecusa(campo).trimmed();
    static const QRegularExpression curto(QStringLiteral(
        "^(\\d+|\\d{1,3}(\\.\\d{1,3}){3}(/\\d+)?|([0-9A-Fa-f]{2}[:-]){5}[0-9A-Fa-f]{2}|\\d+[kKmMgGtT])$"));
    // A number, an address, a rate: it takes no long value.
    if (qobject_cast<const QSpinBox*>(campo) || ehSenhaDaRecusa(campo) || curto.match(atual).hasMatch())
        return {};
    QList<int> tamanhos;
    if (const auto* l = qobject_cast<const QLineEdit*>(campo); l && l->maxLength() < 32767)
        tamanhos << qMax(1, l->maxLength() - 1);
    for (const int t : {240, 120, 63, 40})
        if (t > atual.size() && (tamanhos.isEmpty() || t < tamanhos.first()))
            tamanhos << t;
    return tamanhos;
}

} // namespace

// The pages and forms that save, in the main window against the simulated
// appliance: on every screen and each of its tabs, each button of the page
// that saves what its fields hold (by its words: salvar, gravar, trocar,
// acertar) with the fields nearest it. The walk edits one field (a value
// that differs from the stored one only at its end; then a long one, near
// the field's bound, where the field takes one), saves, and the appliance
// refuses:
//   - the user staying on the screen;
//   - the user going to another screen as the save leaves: the top strip
//     says "Falhou — …", and back on the screen;
//   - and so, the screen's reads waiting on a slow appliance as he comes
//     back, and then answering.
// Each time the notice line says the reason, the field keeps what was typed
// and no other change went out. A password is never kept once its screen
// was left: refused while the user was away, its field is empty and the
// line asks for it again.
// A button that opens a dialog with fields is an editor's (the walk of
// every editor has it).
class BaseDaRecusaEmCadaFormulario : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT

protected:
    // The forms each screen must show the walk (where, and the button) and
    // whose save the walk must get sent, so that one it stops finding or
    // sending fails it.
    static QStringList formulariosEsperados(const QString& id)
    {
        static const QHash<QString, QStringList> esperados{
            {QStringLiteral("senha"), {QStringLiteral("senha: Trocar minha senha")}},
            {QStringLiteral("hora"), {QStringLiteral("hora: Acertar relógio")}},
            {QStringLiteral("logs"), {QStringLiteral("logs/copias: Salvar")}},
            {QStringLiteral("ppp"), {QStringLiteral("ppp/l2tp/l2tp-server: SALVAR")}},
            {QStringLiteral("dns"), {QStringLiteral("dns/resolver: Salvar"), QStringLiteral("dns/servidor: Salvar")}},
            {QStringLiteral("samba"), {QStringLiteral("samba/config: SALVAR")}},
            {QStringLiteral("sgdb"),
             {QStringLiteral("sgdb/mariadb: SALVAR E TESTAR"), QStringLiteral("sgdb/postgre: SALVAR E TESTAR"),
              QStringLiteral("sgdb/firebird: SALVAR E TESTAR")}},
            {QStringLiteral("ftp"), {QStringLiteral("ftp/config: SALVAR")}},
            {QStringLiteral("dhcp"), {QStringLiteral("dhcp/geral: SALVAR_OPÇÕES")}},
            {QStringLiteral("webserver"), {QStringLiteral("webserver/geral: SALVAR_OPÇÕES")}},
            {QStringLiteral("ia"), {QStringLiteral("ia/ajustes: GRAVAR")}},
        };
        return esperados.value(id);
    }

    // One save tried: what went out, and what the dialogs between were.
    struct EnvioDoFormulario {
        bool longe = false;
        int alteracoes = 0;
        bool abriuEditor = false;
    };

    // The way a form of the page saves: its button and its fields.
    struct Formulario {
        QString nome; // "screen/tab: button"
        QPointer<QAbstractButton> botao;
        QList<QPointer<QWidget>> campos;
    };

    // The forms of the page in view: each save button with the fields
    // nearer to it than to any other.
    static QList<Formulario> formulariosDaPagina(Tela* tela, const QString& onde)
    {
        QList<Formulario> formularios;
        for (const QPointer<QAbstractButton>& b : teste::botoesAoAlcance(tela))
            if (b && gravaOFormulario(b))
                formularios.append({QStringLiteral("%1: %2").arg(onde, b->text().trimmed()), b, {}});
        for (QWidget* campo : camposDaPaginaDoFormulario(tela)) {
            qsizetype melhor = -1;
            int profundidade = 0;
            for (qsizetype i = 0; i < formularios.size(); ++i) {
                const int p = ancestralComumDoFormulario(campo, formularios.at(i).botao);
                if (p > profundidade) {
                    profundidade = p;
                    melhor = i;
                }
            }
            if (melhor >= 0)
                formularios[melhor].campos << campo;
        }
        return formularios;
    }

    // Each dialog between a save and its sending: a question is answered
    // yes (with the word it asks for), a dialog with fields is an editor's
    // and is closed.
    void atenderNoFormulario(DialogoAberto& d)
    {
        if (!camposDeTextoDaRecusa(d.dialogo()).isEmpty()) {
            if (envio)
                envio->abriuEditor = true;
            fecharDaRecusa(d);
            return;
        }
        if (QLineEdit* palavra = palavraExigida(d.dialogo())) {
            palavra->clear();
            palavra->insert(palavra->placeholderText());
        }
        if (!envio || !d.dialogo()->findChild<QAbstractButton*>(QStringLiteral("botaoConfirmar")) || !d.confirmar())
            fecharDaRecusa(d);
    }

    // Types `valor` into `campo` (and the secret into every password field
    // of the form when `senhas`), saves, and waits for the save's answer
    // where the user is. Gives what went out.
    EnvioDoFormulario gravar(JanelaPrincipal& janela, const QString& id, const Formulario& f, QWidget* campo,
                             const QString& valor, bool senhas, bool longe)
    {
        EnvioDoFormulario e;
        e.longe = longe;
        envio = &e;
        if (janela.idAtual() != id) {
            janela.mostrar(id);
            teste::esperarSemPedidos(30000);
        }
        if (campo && !ehSenhaDaRecusa(campo))
            digitarNoCampoDaRecusa(campo, valor);
        for (const QPointer<QWidget>& c : f.campos)
            if (c && ehSenhaDaRecusa(c) && (senhas || c == campo))
                digitarNoCampoDaRecusa(c, kSenhaDaRecusa);
        while (usuarioAtual && usuarioAtual->pendentes() < 6)
            usuarioAtual->responder([this](DialogoAberto& d) { atenderNoFormulario(d); });
        if (f.botao && f.botao->isVisible() && f.botao->isEnabled())
            f.botao->click();
        teste::esperarSemPedidos(30000);
        if (e.alteracoes > 0) {
            if (longe)
                esperarARecusaNaFaixa(janela);
            else if (Tela* tela = janela.telaEmCache(id))
                (void)QTest::qWaitFor(
                    [tela = QPointer<Tela>(tela)] {
                        return !tela || tela->linhaDeAviso()->texto().contains(kErroDaRecusa)
                            || !Sessao::instancia()->conectado();
                    },
                    20000);
        }
        envio = nullptr;
        return e;
    }

    // What the page shows after a refusal of what was typed: the reason on
    // the notice line, the typing in its field, no other change sent, a
    // password either kept or asked again (always asked again when the
    // screen was left).
    static QStringList conferirRecusa(const QString& nome, Tela* tela, const Formulario& f, QWidget* campo,
                                      const QString& digitado, bool senhas, const EnvioDoFormulario& e)
    {
        QStringList faltas;
        if (!tela)
            return {QStringLiteral("%1: a tela foi fechada").arg(nome)};
        const QString linha = tela->linhaDeAviso()->texto();
        if (!linha.contains(kErroDaRecusa))
            faltas << QStringLiteral("%1: a linha de aviso não diz a recusa (\"%2\")").arg(nome, linha);
        if (campo && !ehSenhaDaRecusa(campo) && valorDoCampoDaRecusa(campo) != digitado)
            faltas << QStringLiteral("%1: o campo \"%2\" não guardou o que foi digitado (digitado: \"%3\"; mostrado: "
                                     "\"%4\")")
                          .arg(nome, nomeDoCampoDaRecusa(campo), digitado, valorDoCampoDaRecusa(campo));
        for (const QPointer<QWidget>& c : f.campos) {
            if (!c || !ehSenhaDaRecusa(c) || (!senhas && c != campo))
                continue;
            const QString senha = valorDoCampoDaRecusa(c);
            const bool pedeDeNovo = linha.contains(QLatin1String("de novo"));
            if (e.longe && !senha.isEmpty())
                faltas << QStringLiteral("%1: a senha \"%2\" ficou no campo depois que a tela foi deixada")
                              .arg(nome, nomeDoCampoDaRecusa(c));
            else if (senha.isEmpty() && !pedeDeNovo)
                faltas << QStringLiteral("%1: a senha \"%2\" foi apagada sem que a tela a peça de novo (\"%3\")")
                              .arg(nome, nomeDoCampoDaRecusa(c), linha);
        }
        if (e.alteracoes != 1)
            faltas
                << QStringLiteral("%1: %2 alterações saíram, não só a gravação recusada").arg(nome).arg(e.alteracoes);
        return faltas;
    }

    // One condition of one form: the save refused with the user staying,
    // away, or away while the screen's reads wait as he comes back.
    enum class Condicao { Ficando, Longe, LongeComLeituraRetida };

    QStringList tentarNaCondicao(JanelaPrincipal& janela, EquipamentoSimulado& eq, const QString& id,
                                 const Formulario& f, QWidget* campo, const QString& valor, bool senhas,
                                 Condicao condicao, const QString& nome)
    {
        const bool longe = condicao != Condicao::Ficando;
        const EnvioDoFormulario e = gravar(janela, id, f, campo, valor, senhas, longe);
        if (e.alteracoes == 0)
            return {QStringLiteral("%1: a gravação não saiu desta vez").arg(nome)};
        QStringList faltas;
        if (longe) {
            const QString faixa = janela.faixaTopo()->desfechoMostrado();
            if (!faixa.startsWith(QStringLiteral("Falhou — ")) || !faixa.contains(kErroDaRecusa))
                faltas << QStringLiteral("%1: a faixa do topo não diz a recusa (\"%2\")").arg(nome, faixa);
            if (condicao == Condicao::LongeComLeituraRetida)
                eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = true; });
            janela.mostrar(id);
            teste::assentarJanela();
            if (condicao == Condicao::LongeComLeituraRetida) {
                // The screen's reads of coming back wait on the appliance.
                if (Sessao::instancia()->pedidosPendentes() > 0
                    && !QTest::qWaitFor(
                        [&eq] { return eq.equipamento().retidas() > 0 || !Sessao::instancia()->conectado(); }, 30000))
                    faltas << QStringLiteral("%1: as leituras da volta não ficaram retidas").arg(nome);
                teste::assentarJanela();
                for (const QString& falta : conferirRecusa(nome + QStringLiteral(" (leitura esperando)"),
                                                           janela.telaEmCache(id), f, campo, valor, senhas, e))
                    faltas << falta;
                eq.equipamento().alterarCenario([](sim::Cenario& c) { c.segurarLeituras = false; });
                eq.equipamento().liberarRetidas();
            }
            teste::esperarSemPedidos(30000);
            teste::assentarJanela();
        }
        faltas << conferirRecusa(nome, janela.telaEmCache(id), f, campo, valor, senhas, e);
        return faltas;
    }

    // Finds the field of `f` whose edit its button sends (one of its values
    // that differ from the stored one at the end, the other fields as they
    // are; the form's passwords typed too when one alone does not go), the
    // first try refused with the user staying and checked. Empty `campo`
    // when nothing the walk types goes out.
    struct Escolha {
        QPointer<QWidget> campo;
        QString valor;
        bool senhas = false;
        QStringList faltas;
        QString motivo; // why nothing went out
    };

    Escolha escolherCampo(JanelaPrincipal& janela, const QString& id, const Formulario& f)
    {
        Escolha escolha;
        QList<QWidget*> candidatos;
        for (const QPointer<QWidget>& c : f.campos)
            if (c && !ehSenhaDaRecusa(c))
                candidatos << c;
        // A form of passwords alone: the secret in each of them.
        if (candidatos.isEmpty() && !f.campos.isEmpty())
            candidatos << f.campos.first();
        for (QWidget* campo : std::as_const(candidatos)) {
            const QString guardado = valorDoCampoDaRecusa(campo);
            QStringList valores;
            if (ehSenhaDaRecusa(campo))
                valores << kSenhaDaRecusa;
            // What it holds (empty, the value its hint shows: the clock's
            // time) with its last digit changed.
            else if (const QString base = guardado.isEmpty() && qobject_cast<const QLineEdit*>(campo)
                         ? qobject_cast<const QLineEdit*>(campo)->placeholderText()
                         : guardado;
                     !base.isEmpty() && base.back().isDigit())
                valores << base.left(base.size() - 1) + QString::number((base.back().digitValue() + 1) % 10);
            if (!ehSenhaDaRecusa(campo))
                for (const QString& v : valoresComOsConhecidos(campo, 0))
                    if (v != guardado && valores.size() < 4)
                        valores << v;
            valores.removeDuplicates();
            for (const QString& valor : std::as_const(valores)) {
                for (const bool senhas : {false, true}) {
                    Tela* tela = janela.telaEmCache(id);
                    const EnvioDoFormulario e = gravar(janela, id, f, campo, valor, senhas, false);
                    if (e.abriuEditor) {
                        escolha.motivo = QStringLiteral("abre um editor");
                        return escolha;
                    }
                    if (e.alteracoes > 0) {
                        escolha.campo = campo;
                        escolha.valor = valor;
                        escolha.senhas = senhas;
                        escolha.faltas = conferirRecusa(
                            QStringLiteral("%1 [%2 = \"%3\", na tela]").arg(f.nome, nomeDoCampoDaRecusa(campo), valor),
                            tela, f, campo, valor, senhas, e);
                        return escolha;
                    }
                    if (tela)
                        escolha.motivo = tela->linhaDeAviso()->texto();
                    if (qEnvironmentVariableIsSet("ZUNA_PASSEIO_DEPURAR"))
                        qInfo().noquote()
                            << f.nome << nomeDoCampoDaRecusa(campo) << valor << "não saiu:" << escolha.motivo;
                }
            }
            // Back to what it held: the next field alone is tried.
            if (!ehSenhaDaRecusa(campo))
                digitarNoCampoDaRecusa(campo, guardado);
        }
        return escolha;
    }

    void percorrerFormularios()
    {
        QFETCH(QString, id);

        EquipamentoSimulado eq;
        QVERIFY2(entrarComoAdministrador(eq), qPrintable(eq.erro()));

        JanelaPrincipal janela(nullptr, criarTela);
        QPointer<JanelaPrincipal> janelaViva(&janela);
        const QString outra = id == QLatin1String("ping") ? QStringLiteral("whois") : QStringLiteral("ping");
        recusarCadaAlteracao(eq, [this, janelaViva, outra] {
            if (!envio)
                return;
            if (++envio->alteracoes == 1 && envio->longe)
                irParaOutraTela(janelaViva, outra);
        });

        UsuarioDeDialogos usuario;
        usuarioAtual = &usuario;
        QPointer<Tela> tela = mostrarNaJanelaDaRecusa(janela, id);
        QVERIFY2(tela, qPrintable(id));

        QStringList faltas;
        QStringList vistos;
        QStringList enviados;
        QSet<const QAbstractButton*> botoesVistos;
        const auto naPagina = [&](const QString& onde) {
            if (!tela)
                return;
            for (const Formulario& f : formulariosDaPagina(tela, onde)) {
                // A form shown on every tab is walked once.
                if (!tela || !f.botao || botoesVistos.contains(f.botao))
                    continue;
                botoesVistos.insert(f.botao);
                vistos << f.nome;
                if (f.campos.isEmpty()) {
                    qInfo().noquote() << f.nome << "não tem campos seus";
                    continue;
                }
                const Escolha escolha = escolherCampo(janela, id, f);
                if (!escolha.campo) {
                    qInfo().noquote() << f.nome << "não mandou alteração:"
                                      << (escolha.motivo.isEmpty() ? QStringLiteral("(nada dito)") : escolha.motivo);
                    continue;
                }
                enviados << f.nome;
                QWidget* campo = escolha.campo;
                const QString doCampo = nomeDoCampoDaRecusa(campo);
                QStringList destas = escolha.faltas;
                // Tries: the value that went out, a long one where the field
                // takes one (the first length that goes out), and the form's
                // passwords typed too where it has some.
                struct Caso {
                    QString valor;
                    bool senhas = false;
                    QString qual;
                };
                const auto qualDe = [](const QString& valor, bool senhas) {
                    return (valor.size() > 40 ? QStringLiteral("%1 caracteres").arg(valor.size())
                                              : QStringLiteral("\"%1\"").arg(valor))
                        + (senhas ? QStringLiteral(", com a senha") : QString());
                };
                QList<Caso> casos{{escolha.valor, escolha.senhas, qualDe(escolha.valor, escolha.senhas)}};
                const QList<int> tamanhos = tamanhosLongosDoFormulario(campo);
                bool longoFicando = false;
                for (const int tamanho : tamanhos) {
                    const QString longo = valorLongoDoFormulario(escolha.valor, tamanho);
                    const EnvioDoFormulario e = gravar(janela, id, f, campo, longo, escolha.senhas, false);
                    if (e.alteracoes == 0)
                        continue;
                    casos.append({longo, escolha.senhas, qualDe(longo, escolha.senhas)});
                    longoFicando = true;
                    destas << conferirRecusa(
                        QStringLiteral("%1 [%2 = %3, na tela]").arg(f.nome, doCampo, casos.constLast().qual), tela, f,
                        campo, longo, escolha.senhas, e);
                    break;
                }
                if (!tamanhos.isEmpty() && !longoFicando)
                    qInfo().noquote() << f.nome << "não mandou um valor longo em" << doCampo;
                bool temSenha = false;
                for (const QPointer<QWidget>& c : f.campos)
                    temSenha = temSenha || (c && ehSenhaDaRecusa(c));
                if (temSenha && !escolha.senhas) {
                    const EnvioDoFormulario e = gravar(janela, id, f, campo, escolha.valor, true, false);
                    casos.append({escolha.valor, true, qualDe(escolha.valor, true)});
                    destas << (e.alteracoes == 0
                                   ? QStringList{QStringLiteral("%1 [%2 = %3, na tela]: a gravação não saiu")
                                                     .arg(f.nome, doCampo, casos.constLast().qual)}
                                   : conferirRecusa(QStringLiteral("%1 [%2 = %3, na tela]")
                                                        .arg(f.nome, doCampo, casos.constLast().qual),
                                                    tela, f, campo, escolha.valor, true, e));
                }
                QStringList tentados;
                for (const Caso& caso : std::as_const(casos)) {
                    tentados << caso.qual;
                    destas << tentarNaCondicao(
                        janela, eq, id, f, campo, caso.valor, caso.senhas, Condicao::Longe,
                        QStringLiteral("%1 [%2 = %3, em outra tela]").arg(f.nome, doCampo, caso.qual));
                    destas << tentarNaCondicao(janela, eq, id, f, campo, caso.valor, caso.senhas,
                                               Condicao::LongeComLeituraRetida,
                                               QStringLiteral("%1 [%2 = %3, de volta com a leitura esperando]")
                                                   .arg(f.nome, doCampo, caso.qual));
                }
                qInfo().noquote() << QStringLiteral("%1 [%2: %3]: %4")
                                         .arg(f.nome, doCampo, tentados.join(QLatin1String("; ")),
                                              destas.isEmpty() ? QStringLiteral("passou")
                                                               : QStringLiteral("%1 falta(s)").arg(destas.size()));
                faltas << destas;
                if (tela && janela.idAtual() != id) {
                    janela.mostrar(id);
                    teste::esperarSemPedidos(30000);
                }
            }
        };
        // A screen with tabs shows its forms on them.
        if (tela->findChildren<Abas*>().isEmpty())
            naPagina(id);
        faltas << teste::percorrerAbas(tela, naPagina);
        if (!tela)
            faltas << QStringLiteral("a tela %1 foi fechada durante o passeio").arg(id);

        for (const QString& esperado : formulariosEsperados(id))
            if (!enviados.contains(esperado))
                faltas << QStringLiteral("%1: o passeio não achou este formulário, ou não o fez gravar").arg(esperado);

        usuarioAtual = nullptr;
        janela.limparSessao();
        Sessao::instancia()->desconectar();
        QTest::qWait(0);

        qInfo().noquote() << QStringLiteral("%1: botões que gravam: %2; gravaram: %3")
                                 .arg(id, vistos.join(QLatin1String("; ")), enviados.join(QLatin1String("; ")));
        faltas.removeDuplicates();
        for (const QString& f : std::as_const(faltas))
            qWarning().noquote() << f; // QTest cuts a long failure message
        QVERIFY2(faltas.isEmpty(), "a page lost what the user typed, or did not say the refusal (above)");
    }

    EnvioDoFormulario* envio = nullptr;
};

// SISTEMA, the dashboard, the tools, the assistant and the settings.
class TesteRecusaEmCadaFormulario : public BaseDaRecusaEmCadaFormulario {
    Q_OBJECT
private slots:
    void formularioGuardaADigitacao_data()
    {
        linhasDasSecoes({QStringLiteral("painel"), QStringLiteral("sistema"), QStringLiteral("ferramentas"),
                         QStringLiteral("ia"), QStringLiteral("configuracoes")});
    }
    void formularioGuardaADigitacao() { percorrerFormularios(); }
};

class TesteRecusaEmCadaFormularioDaRede : public BaseDaRecusaEmCadaFormulario {
    Q_OBJECT
private slots:
    void formularioGuardaADigitacao_data() { linhasDasSecoes({QStringLiteral("rede")}); }
    void formularioGuardaADigitacao() { percorrerFormularios(); }
};

class TesteRecusaEmCadaFormularioDoServidor : public BaseDaRecusaEmCadaFormulario {
    Q_OBJECT
private slots:
    void formularioGuardaADigitacao_data() { linhasDasSecoes({QStringLiteral("servidor")}); }
    void formularioGuardaADigitacao() { percorrerFormularios(); }
};

template <typename Classe> static int executarRecusaEmCadaEditor(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    Classe teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditor>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_rede, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDaRede>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_ppp, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDoPpp>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_enlaces, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDosEnlaces>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_servidor, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDoServidor>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_bancos, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDosBancos>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_maquinas, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDasMaquinas>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_ferramentas,
                   executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDasFerramentas>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_formulario, executarRecusaEmCadaEditor<TesteRecusaEmCadaFormulario>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_formulario_rede, executarRecusaEmCadaEditor<TesteRecusaEmCadaFormularioDaRede>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_formulario_servidor,
                   executarRecusaEmCadaEditor<TesteRecusaEmCadaFormularioDoServidor>)

#include "tst_recusa_em_cada_editor.moc"
