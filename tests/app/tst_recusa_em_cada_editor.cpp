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
//     the user comes back: the editor opens again while they still wait.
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

// The dialog shows the appliance's reason: as a paragraph, or beside a field.
bool mostraARecusa(DialogoAberto& d)
{
    // (Said in the screen's words around it: "Falhou ao mudar MTU: <reason>".)
    for (const QString& t : d.textos())
        if (t.contains(kErroDaRecusa))
            return true;
    const auto todos = d.dialogo()->findChildren<QWidget*>();
    for (const QWidget* w : todos)
        if (w->accessibleDescription().contains(kErroDaRecusa))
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
        QString editor;            // the editor's title, once one was typed into
        QStringList digitada;      // what its fields showed as it was confirmed
        QString naoAceitou;        // why it never accepted what the walk typed
        QString naoPodeNestaLinha; // why it cannot save on the row it was opened on, whatever is typed
        bool enviada = false;      // a change went out after it
        bool voltou = false;       // (longe) the user is back on the screen
        int reaberturas = 0;       // times it opened again after the save
        int reaberturasLonge = 0;  // ... while the user was on another screen
        QStringList faltas;
    };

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
            if (!mostraARecusa(d))
                t->faltas << QStringLiteral("\"%1\" abriu de novo sem dizer por que o equipamento recusou").arg(titulo);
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
        eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().definirTempoDeReinicio(300);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));

        JanelaPrincipal janela(nullptr, criarTela);
        QPointer<JanelaPrincipal> janelaViva(&janela);
        // Another screen to go to while a save is on its way.
        const QString outra = id == QLatin1String("senha") ? QStringLiteral("hora") : QStringLiteral("senha");

        // Every change the session sends is refused once by the appliance.
        teste::vigiarAlteracoes(
            eq, [this, alvo = QPointer<EquipamentoSimulado>(&eq), janelaViva, outra](const QString& comando) {
                const sim::Divisao divisao = sim::dividirPalavras(sim::desembrulhar(comando));
                QStringList palavras;
                for (const sim::Palavra& p : divisao.palavras)
                    if (p.tipo == sim::Palavra::Tipo::Palavra && palavras.size() < 2)
                        palavras << p.texto;
                if (alvo && !palavras.isEmpty()) {
                    sim::Falha recusa = sim::Falha::okFalso(QStringLiteral("recusado"), kErroDaRecusa);
                    recusa.vezes = 1;
                    const QString verbo = palavras.value(1);
                    alvo->definirFalha(palavras.first(), verbo == QLatin1String("-") ? QString() : verbo, recusa);
                }
                Tentativa* t = atual;
                if (!t || t->editor.isEmpty() || t->enviada)
                    return;
                t->enviada = true;
                // The user leaves as the save goes out: its answer comes while
                // he is on another screen.
                if (t->longe)
                    QMetaObject::invokeMethod(
                        janelaViva,
                        [janelaViva, outra] {
                            if (janelaViva)
                                janelaViva->mostrar(outra);
                        },
                        Qt::QueuedConnection);
            });

        UsuarioDeDialogos usuario;
        usuarioAtual = &usuario;
        const auto responderACada = [&] {
            while (usuario.pendentes() < 12)
                usuario.responder([this](DialogoAberto& d) { atender(d); });
        };
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(id);
        QPointer<Tela> tela = janela.telaEmCache(id);
        QVERIFY2(tela, qPrintable(id));
        QVERIFY(teste::esperarSemPedidos(30000));

        QStringList faltas;
        QStringList editores;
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
        janela.limparSessao();
        Sessao::instancia()->desconectar();
        QTest::qWait(0);

        qInfo().noquote() << QStringLiteral("%1: %2 editor(es) que mandam alteração: %3")
                                 .arg(id)
                                 .arg(editores.size())
                                 .arg(editores.join(QLatin1String("; ")));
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

    Tentativa* atual = nullptr;
    UsuarioDeDialogos* usuarioAtual = nullptr;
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

class TesteRecusaEmCadaEditorDaRede : public BaseDaRecusaEmCadaEditor {
    Q_OBJECT
private slots:
    void editorVoltaComADigitacao_data() { linhasDasSecoes({QStringLiteral("rede")}); }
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
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_servidor, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDoServidor>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_bancos, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDosBancos>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_maquinas, executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDasMaquinas>)
ZUNA_TESTE_PROPRIO(tst_recusa_em_cada_editor_ferramentas,
                   executarRecusaEmCadaEditor<TesteRecusaEmCadaEditorDasFerramentas>)

#include "tst_recusa_em_cada_editor.moc"
