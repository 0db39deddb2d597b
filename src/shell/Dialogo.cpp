#include "shell/Dialogo.h"

#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/EscolhaLonga.h"
#include "shell/Foco.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace {

QList<QVariant> retratoDosCampos(const QDialog* dialogo);

constexpr int larguraDoTexto = 476; // the dialog's 520 less the margins
constexpr const char* propriedadeDeLinha = "zunaLinhaDoDialogo";
// How far the label column widens for its longest label before that label wraps.
constexpr int alargamentoDoRotulo = 100;
// The word asked for when neither the caller nor its fallback names the object.
constexpr const char* palavraDeReserva = "CONFIRMAR";

// What a typed confirmation asks for and compares: the text as the kit shows
// it (bounded, one line, no direction or control characters) without the
// characters that show nothing at all (zero-width spaces and joiners, other
// format characters), which no one can type from what they see; trimmed.
QString palavraDigitavel(const QString& texto)
{
    QString palavra = textoLimpo(texto);
    palavra.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return palavra.trimmed();
}

// Letters that show as a blank: the Hangul fillers and the braille blank.
bool preenchimentoInvisivel(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x115F || u == 0x1160 || u == 0x3164 || u == 0xFFA0 || u == 0x2800;
}

// What is compared of a typed word and of the word asked for: both as
// palavraDigitavel leaves them, then as a person reads them: composed the
// one way (NFC: "e" with a combining acute is "é"), every blank (a no-break
// space, an ideographic space, a filler that shows as one) a plain space,
// runs of them one, in any letter case. A name pasted as read is cut and
// cleaned as the word shown was, so it compares equal too.
QString palavraComparavel(const QString& texto)
{
    QString palavra = palavraDigitavel(texto).normalized(QString::NormalizationForm_C);
    for (QChar& c : palavra) {
        if (c.isSpace() || preenchimentoInvisivel(c))
            c = QLatin1Char(' ');
    }
    return palavra.simplified().toCaseFolded();
}

int larguraDeRotulo(const QString& texto)
{
    return QFontMetrics(Tema::instancia()->fonteMono(12, false)).horizontalAdvance(texto) + 2;
}

// Fits a row's label to a column of `coluna` pixels: one line when it fits,
// otherwise wrapped, with the row tall enough for every line.
void encaixarRotulo(Rotulo* r, int coluna)
{
    r->setMinimumWidth(coluna);
    r->setMaximumWidth(coluna);
    const bool quebra = larguraDeRotulo(r->texto()) > coluna;
    r->definirQuebraDeLinha(quebra);
    r->setMinimumHeight(quebra ? r->heightForWidth(coluna) : 0);
}

Rotulo* rotuloDaLinha(QWidget* linha)
{
    if (!linha || !linha->property(propriedadeDeLinha).toBool())
        return nullptr;
    return linha->findChild<Rotulo*>(QString(), Qt::FindDirectChildrenOnly);
}

Dialogo::GanchoDeTeste& gancho()
{
    static Dialogo::GanchoDeTeste g;
    return g;
}

// A dialog whose exec() runs; `fim` is destroyed once exec() returned.
struct DialogoEmExecucao {
    QPointer<QDialog> dialogo;
    QObject* fim = nullptr;
};

QList<DialogoEmExecucao>& emExecucao()
{
    static QList<DialogoEmExecucao> abertos;
    return abertos;
}

// Keeps `dialogo` among the open ones while it lives (the span of exec()).
class MarcaDeExecucao {
public:
    explicit MarcaDeExecucao(QDialog* dialogo) { emExecucao().append({QPointer<QDialog>(dialogo), &fim}); }
    ~MarcaDeExecucao()
    {
        emExecucao().removeIf([this](const DialogoEmExecucao& d) { return d.fim == &fim; });
    }
    MarcaDeExecucao(const MarcaDeExecucao&) = delete;
    MarcaDeExecucao& operator=(const MarcaDeExecucao&) = delete;

private:
    QObject fim;
};

QColor corDoTexto(Rotulo::Cor cor)
{
    const Tema* t = Tema::instancia();
    switch (cor) {
    case Rotulo::Ciano: return t->ciano();
    case Rotulo::Fraco: return t->textoFraco();
    case Rotulo::Ok: return t->ok();
    case Rotulo::Atencao: return t->atencao();
    case Rotulo::Perigo: return t->perigo();
    default: return t->texto();
    }
}

} // namespace

Dialogo::Dialogo(const QString& titulo, QWidget* pai) : MolduraDeDialogo(titulo, 0.98, pai)
{
    setMinimumWidth(520);
    QVBoxLayout* raiz = this->raiz();

    // The content scrolls when it is taller than the screen; the title, the
    // error line and the buttons stay in view.
    rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("rolagemDoDialogo"));
    // The fields inside take the focus, not the area; it still scrolls to
    // the field Tab reaches.
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    rolagem->setStyleSheet(
        QStringLiteral("QScrollArea#rolagemDoDialogo, QWidget#conteudoDoDialogo { background: transparent; }"));
    conteudo = new QWidget();
    conteudo->setObjectName(QStringLiteral("conteudoDoDialogo"));
    conteudo->setAutoFillBackground(false);
    corpo = new QVBoxLayout(conteudo);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(8);
    rolagem->setWidget(conteudo);
    raiz->addWidget(rolagem, 1);
    conteudoAtual = corpo;
    conteudo->installEventFilter(this);

    // Check messages quote what the user typed: plain text only.
    rotuloDeErro = criarTexto(QString(), Rotulo::Perigo, Qt::PlainText);
    rotuloDeErro->setObjectName(QStringLiteral("rotuloDeErro"));
    acessibilidade::definirComoAlerta(rotuloDeErro);
    rotuloDeErro->hide();
    raiz->addWidget(rotuloDeErro);
    raiz->addSpacing(4);

    auto* linhaDeBotoes = new QHBoxLayout();
    linhaDeBotoes->setSpacing(8);
    linhaDeBotoes->addStretch(1);
    botaoCancelar = new BotaoCyber(QStringLiteral("Cancelar"), BotaoCyber::Neutra, this);
    botaoCancelar->setObjectName(QStringLiteral("botaoCancelar"));
    botaoConfirmar = new BotaoCyber(QStringLiteral("Confirmar"), BotaoCyber::Primaria, this);
    botaoConfirmar->setObjectName(QStringLiteral("botaoConfirmar"));
    linhaDeBotoes->addWidget(botaoCancelar);
    linhaDeBotoes->addWidget(botaoConfirmar);
    raiz->addLayout(linhaDeBotoes);

    connect(botaoCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(botaoConfirmar, &QAbstractButton::clicked, this, &Dialogo::aoConfirmar);
}

QLabel* Dialogo::criarTexto(const QString& texto, Rotulo::Cor cor, Qt::TextFormat formato)
{
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    rotulo->setTextFormat(formato);
    rotulo->setFont(Tema::instancia()->fonteMono(12, false));
    rotulo->setMinimumWidth(larguraDoTexto);
    rotulo->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Tema::qss(corDoTexto(cor))));
    const int altura = rotulo->heightForWidth(larguraDoTexto);
    if (altura > 0)
        rotulo->setMinimumHeight(altura);
    return rotulo;
}

QWidget* Dialogo::criarLinha(const QString& rotulo, QWidget* campo)
{
    auto* linha = new QWidget();
    linha->setProperty(propriedadeDeLinha, true);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(10);
    auto* r = new Rotulo(rotulo, 12, Rotulo::Texto, linha);
    // The label is painted: the field carries its text as its name.
    if (campo->accessibleName().isEmpty())
        campo->setAccessibleName(rotulo);
    acessibilidade::rotular(r, campo);
    // definirBotoes widens the column to the longest label; until then a label
    // longer than the column wraps instead of being cut.
    encaixarRotulo(r, larguraDoRotulo);
    caixa->addWidget(r);
    caixa->addWidget(campo, 1);
    conteudoAtual->addWidget(linha);
    return linha;
}

void Dialogo::acrescentarTexto(const QString& texto, Rotulo::Cor cor)
{
    conteudoAtual->addWidget(criarTexto(texto, cor, Qt::RichText));
}

CampoCyber* Dialogo::acrescentarCampo(const QString& dica, bool senha)
{
    auto* campo = new CampoCyber(dica);
    if (senha)
        campo->setEchoMode(QLineEdit::Password);
    // With no label, the hint the field shows is what names it: it stays in
    // view once the field is filled.
    campo->setAccessibleName(campo->placeholderText());
    campo->manterDicaVisivel(true);
    connect(campo, &QLineEdit::returnPressed, this, &Dialogo::aoEnterNoCampo);
    conteudoAtual->addWidget(campo);
    return campo;
}

CampoCyber* Dialogo::acrescentarCampoRotulado(const QString& rotulo, const QString& dica, bool senha)
{
    auto* campo = new CampoCyber(dica);
    if (senha)
        campo->setEchoMode(QLineEdit::Password);
    connect(campo, &QLineEdit::returnPressed, this, &Dialogo::aoEnterNoCampo);
    criarLinha(rotulo, campo);
    return campo;
}

void Dialogo::acrescentarWidget(QWidget* w)
{
    if (w)
        conteudoAtual->addWidget(w);
}

QCheckBox* Dialogo::acrescentarCaixa(const QString& texto, bool marcada)
{
    auto* caixa = new QCheckBox(texto);
    caixa->setChecked(marcada);
    caixa->setFont(Tema::instancia()->fonteMono(12, false));
    caixa->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
    conteudoAtual->addWidget(caixa);
    return caixa;
}

namespace {
// The property of a box of several lines that holds the stored text it cut.
constexpr char kTextoGuardado[] = "zunaTextoGuardado";
// The text a box of several lines was given, to tell an untouched box.
constexpr char kTextoMostrado[] = "zunaTextoMostrado";
} // namespace

QPlainTextEdit* Dialogo::acrescentarCampoDeVariasLinhas(const QString& rotulo, const QString& texto, int alturaMinima)
{
    const QString mostrado = textoEmLinhasLimitadas(texto);
    const bool cortado = mostrado != texto;
    return criarCampoDeVariasLinhas(rotulo, mostrado, cortado ? QVariant(texto) : QVariant(), alturaMinima);
}

QPlainTextEdit* Dialogo::acrescentarCampoDeVariasLinhas(const QString& rotulo, const QStringList& linhas,
                                                       int alturaMinima)
{
    QString mostrado;
    bool cortado = false;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i > 0)
            mostrado += QLatin1Char('\n');
        // Each line on its own: what it shows is bounded, and comparing it with
        // the line stops at the first difference (or at once, on the lengths).
        const QString linha = textoEmLinhasLimitadas(linhas.at(i));
        cortado = cortado || linha != linhas.at(i);
        mostrado += linha;
    }
    return criarCampoDeVariasLinhas(rotulo, mostrado, cortado ? QVariant(linhas) : QVariant(), alturaMinima);
}

QPlainTextEdit* Dialogo::criarCampoDeVariasLinhas(const QString& rotulo, const QString& mostrado,
                                                  const QVariant& guardado, int alturaMinima)
{
    const Tema* t = Tema::instancia();
    if (!rotulo.isEmpty())
        conteudoAtual->addWidget(new Rotulo(rotulo, 12, Rotulo::Texto));
    auto* editor = new QPlainTextEdit(mostrado);
    editor->setProperty(kTextoMostrado, mostrado);
    editor->setFont(t->fonteMono(12, false));
    editor->setMinimumHeight(alturaMinima);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next field, as everywhere in the dialog.
    editor->setTabChangesFocus(true);
    editor->setAccessibleName(rotulo);
    editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                         "border-radius: 4px; padding: 4px; }")
                              .arg(Tema::qss(t->fundo()), Tema::qss(t->texto()), Tema::qss(t->bordaGlow())));
    conteudoAtual->addWidget(editor);
    if (guardado.isValid()) {
        // Only what the box cannot show differs: the stored text goes back
        // as it was unless the user edits the box.
        editor->setProperty(kTextoGuardado, guardado);
        auto* aviso =
            new Rotulo(QStringLiteral("Linhas longas demais aparecem cortadas aqui. Sem edição nesta caixa, o conteúdo "
                                      "guardado fica como está; editada, vale o que ela mostra."),
                       11, Rotulo::Atencao);
        aviso->definirQuebraDeLinha(true);
        conteudoAtual->addWidget(aviso);
    }
    return editor;
}

bool Dialogo::variasLinhasEditadas(const QPlainTextEdit* editor)
{
    // Text set in code (typing given back after a refusal) leaves the
    // document unmodified: what the box holds against what it was given says
    // it.
    return editor
           && (editor->document()->isModified() || editor->toPlainText() != editor->property(kTextoMostrado).toString());
}

QString Dialogo::textoDeVariasLinhas(const QPlainTextEdit* editor)
{
    if (!editor)
        return {};
    const QVariant guardado = editor->property(kTextoGuardado);
    if (guardado.isValid() && !variasLinhasEditadas(editor)) {
        if (guardado.metaType() == QMetaType::fromType<QStringList>())
            return guardado.toStringList().join(QLatin1Char('\n'));
        return guardado.toString();
    }
    return editor->toPlainText();
}

QComboBox* Dialogo::acrescentarSeletor(const QString& rotulo, const QList<std::pair<QString, QString>>& opcoes,
                                       const QString& atual)
{
    auto* seletor = new QComboBox();
    seletor->setFont(Tema::instancia()->fonteMono(12, false));
    seletor->setStyleSheet(Tema::instancia()->estiloSeletor());
    seletor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletor->setMinimumContentsLength(12);
    int escolhido = -1;
    for (const auto& [valor, texto] : opcoes) {
        if (escolhido < 0 && valor == atual)
            escolhido = seletor->count();
        acrescentarItem(seletor, texto, valor);
    }
    // A stored value no option offers stays the choice, as it was read: the
    // first option in its place would rewrite a setting the user never saw.
    if (escolhido < 0 && !atual.isEmpty()) {
        escolhido = seletor->count();
        acrescentarItem(seletor, QStringLiteral("%1 (atual)").arg(atual), atual);
    }
    if (escolhido >= 0)
        seletor->setCurrentIndex(escolhido);
    criarLinha(rotulo, seletor);
    return seletor;
}

void Dialogo::abrirAba(const QString& id, const QString& titulo)
{
    if (!abas) {
        abas = new Abas(this);
        corpo->addWidget(abas, 1);
        setMinimumWidth(std::max(minimumWidth(), 660));
        larguraDoRotulo = 190;
    }
    auto* pagina = new QWidget();
    auto* caixa = new QVBoxLayout(pagina);
    caixa->setContentsMargins(0, 12, 0, 0);
    caixa->setSpacing(8);
    abas->acrescentar(id, titulo, pagina);
    paginas.append(pagina);
    conteudoAtual = caixa;
}

void Dialogo::acrescentarTextoEmVista(const QString& texto, Rotulo::Cor cor)
{
    if (!abas) {
        acrescentarTexto(texto, cor);
        return;
    }
    corpo->insertWidget(corpo->indexOf(abas), criarTexto(texto, cor, Qt::RichText));
}

void Dialogo::mostrarAbaDe(const QWidget* campo)
{
    for (qsizetype i = 0; abas && campo && i < paginas.size(); ++i)
        if (paginas.at(i)->isAncestorOf(campo)) {
            abas->mostrar(abas->idDa(int(i)));
            return;
        }
}

void Dialogo::acrescentarSecao(const QString& titulo)
{
    auto* secao = new Rotulo(QStringLiteral("▸ ") + titulo, 12, Rotulo::Ciano);
    secao->definirNegrito(true);
    conteudoAtual->addWidget(secao);
}

void Dialogo::definirRotuloDe(QWidget* campo, const QString& texto)
{
    if (!campo || !campo->parentWidget())
        return;
    if (auto* rotulo = campo->parentWidget()->findChild<Rotulo*>()) {
        if (campo->accessibleName() == rotulo->texto())
            campo->setAccessibleName(texto);
        rotulo->definirTexto(texto);
        // A longer text may need a wider column or a second line.
        if (auto* dialogo = qobject_cast<Dialogo*>(campo->window())) {
            dialogo->ajustarRotulos();
            dialogo->ajustarAltura();
        } else if (rotuloDaLinha(campo->parentWidget()) == rotulo) {
            encaixarRotulo(rotulo, rotulo->maximumWidth());
        }
    }
}

void Dialogo::mostrarLinhaDe(QWidget* campo, bool visivel)
{
    if (!campo)
        return;
    QWidget* pai = campo->parentWidget();
    // Only the row widgets this dialog builds stand for a field; hiding any
    // other parent (a tab page, the dialog) would hide far more than the field.
    if (pai && pai != campo->window() && pai->property(propriedadeDeLinha).toBool())
        pai->setVisible(visivel);
    else
        campo->setVisible(visivel);
}

void Dialogo::exigirDigitar(const QString& palavra, const QString& seVazia)
{
    // The word as the dialog shows it is the word asked for: what is typed is
    // compared with it, trimmed, so a word of blanks would accept an empty field.
    QString escolhida = palavraDigitavel(palavra);
    if (escolhida.isEmpty())
        escolhida = palavraDigitavel(seVazia);
    if (escolhida.isEmpty())
        escolhida = QString::fromLatin1(palavraDeReserva);
    palavraExigida = escolhida;
    acrescentarTexto(QStringLiteral("Digite %1 para confirmar:").arg(escaparHtml(escolhida)), Rotulo::Fraco);
    campoDeDigitacao = acrescentarCampo(escolhida, false);
    campoDeDigitacao->setObjectName(QStringLiteral("campoDeDigitacao"));
    campoDeDigitacao->setAccessibleName(
        QStringLiteral("Digite %1 para confirmar").arg(dominio::textoEntreIsolantes(escolhida)));
}

void Dialogo::definirConferencia(std::function<QString()> conferir)
{
    conferencia = std::move(conferir);
}

void Dialogo::definirBotoes(const QString& confirmar, int variante, const QString& cancelar)
{
    botaoConfirmar->setText(confirmar);
    // A variant the button does not know gets the plain confirm colour: never
    // the success colour, which would dress an unknown action as a safe one.
    const bool conhecida = variante >= BotaoCyber::Primaria && variante <= BotaoCyber::Ok;
    botaoConfirmar->definirVariante(conhecida ? static_cast<BotaoCyber::Variante>(variante) : BotaoCyber::Primaria);
    botaoCancelar->setText(cancelar);
    // No cancel text: a dialog with only the confirm button ("Fechar").
    botaoCancelar->setVisible(!cancelar.isEmpty());

    ajustarRotulos();
    if (!paginas.isEmpty()) {
        int altura = 0;
        for (QWidget* pagina : paginas) {
            auto* caixa = static_cast<QVBoxLayout*>(pagina->layout());
            caixa->addStretch(1);
            int h = pagina->sizeHint().height();
            if (caixa->hasHeightForWidth())
                h = std::max(h, caixa->heightForWidth(616));
            altura = std::max(altura, h);
        }
        for (QWidget* pagina : paginas)
            pagina->setMinimumHeight(altura);
        abas->setMinimumHeight(altura + 34);
    }

    ajustarAltura();
}

void Dialogo::ajustarRotulos()
{
    QList<Rotulo*> rotulos;
    int coluna = larguraDoRotulo;
    for (QWidget* linha : conteudo->findChildren<QWidget*>()) {
        if (Rotulo* r = rotuloDaLinha(linha)) {
            rotulos.append(r);
            coluna = std::max(coluna, larguraDeRotulo(r->texto()));
        }
    }
    coluna = std::min(coluna, larguraDoRotulo + alargamentoDoRotulo);
    for (Rotulo* r : rotulos)
        encaixarRotulo(r, coluna);
}

void Dialogo::ajustarAltura()
{
    const QMargins margens = raiz()->contentsMargins();
    corpo->activate();
    const QSize minimoDoConteudo = conteudo->minimumSizeHint();
    const int largura = std::max({minimoDoConteudo.width(), minimumWidth() - margens.left() - margens.right(),
                                  width() - margens.left() - margens.right()});
    int alturaDoConteudo = minimoDoConteudo.height();
    if (conteudo->hasHeightForWidth())
        alturaDoConteudo = std::max(alturaDoConteudo, conteudo->heightForWidth(largura));

    // Everything but the content: title, error line, buttons, margins.
    rolagem->setMinimumSize(minimoDoConteudo.width(), 1);
    layout()->activate();
    const int resto = layout()->minimumSize().height() - 1;
    const QScreen* tela = screen();
    const int alturaDaTela = tela ? tela->availableGeometry().height() : 720;
    const int limite = std::max(120, alturaDaTela - resto);
    const bool rola = alturaDoConteudo > limite;
    rolagem->setVerticalScrollBarPolicy(rola ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    rolagem->setMinimumSize(minimoDoConteudo.width() + (rola ? rolagem->verticalScrollBar()->sizeHint().width() : 0),
                            std::min(alturaDoConteudo, limite));
    layout()->activate();
    setMinimumHeight(layout()->minimumSize().height());
    if (height() < minimumHeight())
        resize(width(), minimumHeight());
}

bool Dialogo::eventFilter(QObject* alvo, QEvent* evento)
{
    // Coalesced: the content asks for a new layout many times in a row.
    if (alvo == conteudo && evento->type() == QEvent::LayoutRequest && isVisible() && !ajusteMarcado) {
        ajusteMarcado = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                ajusteMarcado = false;
                ajustarAltura();
            },
            Qt::QueuedConnection);
    }
    return MolduraDeDialogo::eventFilter(alvo, evento);
}

void Dialogo::showEvent(QShowEvent* evento)
{
    // Enter presses the focused button or confirms, nothing else: no push
    // button the content holds is default (Qt picks one as the dialog shows,
    // right after this). Buttons added later are caught as they are polished
    // or focused (foco::instalar).
    const auto botoes = findChildren<QPushButton*>();
    for (QPushButton* b : botoes) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The screen the dialog opens on bounds its height.
    ajustarAltura();
    MolduraDeDialogo::showEvent(evento);
    ordenarFoco();
}

namespace {

// What a user fills or picks in a dialog, as opposed to its buttons and tabs.
bool ehCampoDoDialogo(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QCheckBox*>(w)
        || qobject_cast<const QRadioButton*>(w);
}

bool recebeTabNoDialogo(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

// Whether `w` is part of what the dialog offers: enabled and not hidden,
// though it may be on a tab page not shown yet.
bool presenteNoConteudo(const QWidget* w, const QWidget* conteudo)
{
    if (!w->isEnabled())
        return false;
    for (const QWidget* p = w; p && p != conteudo; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget()))
            return false;
    return true;
}

} // namespace

void Dialogo::ordenarFoco()
{
    // The buttons were made with the dialog, before any content: Tab would
    // visit them first. They go after the last widget of the content.
    QWidget* ultimo = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != botaoCancelar && w != botaoConfirmar)
            ultimo = w;
    if (ultimo)
        QWidget::setTabOrder(ultimo, botaoCancelar);
    QWidget::setTabOrder(botaoCancelar, botaoConfirmar);

    if (focoInicialDado)
        return;
    focoInicialDado = true;
    // A question opens on Cancelar, whatever its confirm's colour or word;
    // only the word it asks to type comes first.
    if (ehPergunta() && recebeTabNoDialogo(botaoCancelar)) {
        if (campoDeDigitacao && recebeTabNoDialogo(campoDeDigitacao))
            foco::focarSemEscolha(campoDeDigitacao);
        else
            botaoCancelar->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (conteudo->isAncestorOf(w) && ehCampoDoDialogo(w) && recebeTabNoDialogo(w)) {
            // The field the dialog opens on is not the user's choice yet: the
            // wheel over it scrolls the dialog until it is clicked or tabbed into.
            foco::focarSemEscolha(w);
            return;
        }
    }
    // A report: its one button.
    botaoConfirmar->setFocus(Qt::TabFocusReason);
}

bool Dialogo::ehPergunta() const
{
    const auto filhos = conteudo->findChildren<QWidget*>();
    for (const QWidget* w : filhos)
        if (w != campoDeDigitacao && foco::ehLugarDeDigitar(w) && presenteNoConteudo(w, conteudo))
            return false;
    return true;
}

void Dialogo::confirmarAltera()
{
    alteraOEquipamento = true;
    if (!Tela::podeAlterar())
        desabilitarComMotivo(botaoConfirmar, botaoConfirmar->text(), QStringLiteral("sua sessão é somente leitura."));
}

void Dialogo::mostrarErro(const QString& texto, bool jaLimpo)
{
    // A check's message may quote an appliance's text: bounded and cleaned
    // like any notice. The kit's own message comes clean, its word isolated.
    rotuloDeErro->setText(jaLimpo ? texto : textoLimpo(texto, true));
    const QMargins margens = raiz()->contentsMargins();
    const int largura = std::max(larguraDoTexto, width() - margens.left() - margens.right());
    rotuloDeErro->setMinimumHeight(rotuloDeErro->heightForWidth(largura));
    rotuloDeErro->show();
    acessibilidade::anunciar(rotuloDeErro);
    // The error line takes room: the dialog is laid out again and grows (or its
    // content scrolls) instead of painting the line over the rows.
    ajustarAltura();
}

void Dialogo::confirmarSoPeloBotao()
{
    soPeloBotao = true;
}

void Dialogo::aoEnterNoCampo()
{
    if (!soPeloBotao) {
        aoConfirmar();
        return;
    }
    // What the confirm would refuse is said at once; what it would send waits
    // for the confirm button itself.
    conferir();
}

void Dialogo::aoConfirmar()
{
    if (conferir())
        accept();
}

bool Dialogo::conferir()
{
    if (alteraOEquipamento && !Tela::podeAlterar()) {
        mostrarErro(recusaSomenteLeitura(botaoConfirmar->text()), true);
        return false;
    }
    if (!palavraExigida.isEmpty()) {
        // The cleaning bounds what it reads first: a paste of megabytes costs
        // no more than the word shown.
        const QString campo = campoDeDigitacao ? campoDeDigitacao->text() : QString();
        const QString digitada = palavraComparavel(campo);
        if (digitada.isEmpty() || digitada != palavraComparavel(palavraExigida)) {
            mostrarErro(QStringLiteral("Digite %1 para confirmar.").arg(dominio::textoEntreIsolantes(palavraExigida)),
                        true);
            return false;
        }
    }
    if (conferencia) {
        const QString problema = conferencia();
        if (!problema.isEmpty()) {
            mostrarErro(problema);
            return false;
        }
    }
    return true;
}

QSize Dialogo::sizeHint() const
{
    return QDialog::sizeHint().expandedTo(minimumSize());
}

QSize Dialogo::minimumSizeHint() const
{
    return QDialog::minimumSizeHint().expandedTo(minimumSize());
}

int Dialogo::exec()
{
    camposAoAbrir = retratoDosCampos(this);
    abertoPorExec = true;
    return executarModal(this);
}

void Dialogo::definirGanchoDeTeste(GanchoDeTeste g)
{
    gancho() = std::move(g);
}

int Dialogo::executarModal(QDialog* dialogo)
{
    const MarcaDeExecucao marca(dialogo);
    if (!gancho())
        return dialogo->QDialog::exec();

    // Copy: the hook may replace itself while it answers.
    const GanchoDeTeste responder = gancho();
    bool terminou = false;
    int resultado = QDialog::Rejected;
    const auto conexao = connect(dialogo, &QDialog::finished, dialogo, [&](int r) {
        terminou = true;
        resultado = r;
    });
    dialogo->setResult(QDialog::Rejected);
    dialogo->show();
    responder(dialogo);
    disconnect(conexao);
    if (!terminou) {
        dialogo->reject();
        resultado = QDialog::Rejected;
    }
    dialogo->hide();
    return resultado;
}

QList<QDialog*> Dialogo::dialogosAbertos()
{
    QList<QDialog*> abertos;
    for (const DialogoEmExecucao& d : std::as_const(emExecucao()))
        if (d.dialogo)
            abertos.append(d.dialogo.data());
    return abertos;
}

void Dialogo::quandoFechar(QDialog* dialogo, QObject* contexto, std::function<void()> aoFechar)
{
    // Queued: it runs after the code that follows exec() (the dialog's own
    // outcome) and outside any nested event loop that code runs.
    const auto depois = [contexto = QPointer<QObject>(contexto), aoFechar = std::move(aoFechar)] {
        if (contexto)
            QMetaObject::invokeMethod(contexto.data(), aoFechar, Qt::QueuedConnection);
    };
    for (const DialogoEmExecucao& d : std::as_const(emExecucao()))
        if (d.dialogo == dialogo) {
            connect(d.fim, &QObject::destroyed, contexto, depois);
            return;
        }
    depois();
}

namespace {

// The fields of `dialogo` whose user property holds what the user typed or
// chose, in the order they were built; nullptr in place of a password.
QList<QWidget*> camposDeDigitacao(const QDialog* dialogo)
{
    QList<QWidget*> campos;
    for (QWidget* w : dialogo->findChildren<QWidget*>()) {
        // The line inside a chooser or a number box is the chooser's.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (auto* linha = qobject_cast<QLineEdit*>(w)) {
            if (linha->isReadOnly())
                continue;
            campos.append(linha->echoMode() == QLineEdit::Normal ? w : nullptr);
        } else if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
            if (botao->isCheckable())
                campos.append(w);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QSpinBox*>(w) || qobject_cast<QDoubleSpinBox*>(w)) {
            campos.append(w);
        } else if (auto* texto = qobject_cast<QPlainTextEdit*>(w)) {
            if (!texto->isReadOnly())
                campos.append(w);
        } else if (auto* rico = qobject_cast<QTextEdit*>(w)) {
            if (!rico->isReadOnly())
                campos.append(w);
        }
    }
    return campos;
}

QVariant valorDigitado(const QWidget* campo)
{
    // A chooser by its choice (the value behind it when it has one).
    if (auto* escolha = qobject_cast<const QComboBox*>(campo))
        if (!escolha->isEditable() && escolha->currentIndex() >= 0)
            return escolha->currentData().isValid() ? escolha->currentData() : QVariant(escolha->currentText());
    return campo->metaObject()->userProperty().read(campo);
}

void devolverValor(QWidget* campo, const QVariant& valor)
{
    if (auto* escolha = qobject_cast<QComboBox*>(campo); escolha && !escolha->isEditable()) {
        int indice = escolha->findData(valor);
        if (indice < 0)
            indice = escolha->findText(valor.toString());
        if (indice >= 0 && indice != escolha->currentIndex())
            escolha->setCurrentIndex(indice);
        return;
    }
    // Only what differs is written: a box left half-ticked stays so.
    const QMetaProperty propriedade = campo->metaObject()->userProperty();
    if (propriedade.read(campo) != valor)
        propriedade.write(campo, valor);
}

// What each field holds, a password by whether it is filled (never its
// text): a picture to compare with a later one.
QList<QVariant> retratoDosCampos(const QDialog* dialogo)
{
    QList<QVariant> retrato;
    for (const QWidget* w : dialogo->findChildren<QWidget*>()) {
        if (auto* linha = qobject_cast<const QLineEdit*>(w); linha && linha->echoMode() != QLineEdit::Normal
            && !linha->isReadOnly() && !qobject_cast<QComboBox*>(w->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            retrato.append(!linha->text().isEmpty());
    }
    for (const QWidget* campo : camposDeDigitacao(dialogo))
        if (campo)
            retrato.append(valorDigitado(campo));
    return retrato;
}

} // namespace

Dialogo::Digitacao Dialogo::digitacao() const
{
    Digitacao valores;
    for (const QWidget* campo : camposDeDigitacao(this))
        valores.append(campo ? std::pair{QString::fromLatin1(campo->metaObject()->className()), valorDigitado(campo)}
                             : std::pair{QString(), QVariant()});
    return valores;
}

bool Dialogo::temDigitacao() const
{
    return digitacaoDevolvida || (abertoPorExec && retratoDosCampos(this) != camposAoAbrir);
}

void Dialogo::devolverDigitacao(const Digitacao& digitacao)
{
    digitacaoDevolvida = digitacaoDevolvida || !digitacao.isEmpty();
    const QList<QWidget*> campos = camposDeDigitacao(this);
    for (qsizetype i = 0; i < campos.size() && i < digitacao.size(); ++i) {
        QWidget* campo = campos.at(i);
        const auto& [classe, valor] = digitacao.at(i);
        if (campo && valor.isValid() && classe == QLatin1String(campo->metaObject()->className()))
            devolverValor(campo, valor);
    }
}

} // namespace zuna
