#include "shell/Relatorio.h"

#include "core/ErroDeArquivo.h"
#include "core/Formatos.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zuna {

namespace {

// What one turn of the event loop puts into a box: at most this many
// characters of the output, and this many lines (each a block of the
// document to make).
constexpr qsizetype kLetrasPorFatia = 32 * 1024;
constexpr qsizetype kLinhasPorFatia = 250;

std::function<QString(const QString&)>& escolhaDeArquivo()
{
    static std::function<QString(const QString&)> escolher;
    return escolher;
}

void aplicarEstiloDaCaixa(QPlainTextEdit* caixa)
{
    const Tema* t = Tema::instancia();
    caixa->setFont(t->fonteMono(12, false));
    caixa->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; "
                                        "border-radius: 4px; padding: 4px; }")
                             .arg(Tema::qss(t->fundo()), Tema::qss(t->texto()), Tema::qss(t->bordaGlow())));
}

} // namespace

CaixaDeSaida::CaixaDeSaida(QWidget* pai) : QPlainTextEdit(pai)
{
    setObjectName(QStringLiteral("caixaDeSaida"));
    setReadOnly(true);
    // Read with the keys too: the arrows and Page keys move through it.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setPlaceholderText(QStringLiteral("(vazia)"));
    aplicarEstiloDaCaixa(this);
    connect(Tema::instancia(), &Tema::mudou, this, [this] { aplicarEstiloDaCaixa(this); });
}

void CaixaDeSaida::definirSaida(const QString& saida)
{
    inteira = saida;
    proximo = 0;
    deFora = 0;
    linhasPostas = 0;
    letrasPostas = 0;
    linhas.limpar();
    clear();
    continuar(++geracao);
}

void CaixaDeSaida::continuar(quint64 vez)
{
    if (vez != geracao)
        return; // another output took the box
    const QStringView resto = QStringView(inteira).mid(proximo);
    QStringView fatia = resto.left(kLetrasPorFatia);
    // As many lines as a turn makes: the slice ends after its last line feed.
    qsizetype quebras = 0;
    qsizetype fimDasLinhas = -1;
    for (qsizetype p = fatia.indexOf(QLatin1Char('\n')); p >= 0; p = fatia.indexOf(QLatin1Char('\n'), p + 1)) {
        // The line feed that would start a line past the bound, or past the turn's lines.
        if (linhasPostas + quebras >= kLinhasNoRelatorio - 1 || quebras >= kLinhasPorFatia) {
            fimDasLinhas = p;
            break;
        }
        ++quebras;
    }
    if (fimDasLinhas >= 0)
        fatia = fatia.left(fimDasLinhas);
    const bool noLimiteDeLinhas = fimDasLinhas >= 0 && linhasPostas + quebras >= kLinhasNoRelatorio - 1;
    const bool noLimiteDeLetras = letrasPostas + fatia.size() >= kLetrasNoRelatorio;
    if (noLimiteDeLetras)
        fatia = fatia.left(kLetrasNoRelatorio - letrasPostas);

    linhas.acrescentar(fatia.toString());
    const QString mostrado = linhas.retirar();
    if (!mostrado.isEmpty()) {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(mostrado);
    }
    proximo += fatia.size();
    linhasPostas += quebras;
    letrasPostas += fatia.size();
    deFora = linhas.letrasDeixadas();
    if (noLimiteDeLinhas || noLimiteDeLetras) {
        // The bound holds: what is left is counted, never laid out.
        deFora += inteira.size() - proximo;
        proximo = inteira.size();
    }
    emit avancou();
    if (!completa())
        QTimer::singleShot(0, this, [this, vez] { continuar(vez); });
}

QString CaixaDeSaida::comoCopiada(const QString& saida)
{
    QString copia;
    copia.reserve(saida.size());
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= saida.size(); ++i) {
        if (i < saida.size() && saida.at(i) != QLatin1Char('\n') && saida.at(i) != QLatin1Char('\t'))
            continue;
        copia += textoParaCopiar(saida.mid(inicio, i - inicio));
        if (i < saida.size())
            copia += saida.at(i);
        inicio = i + 1;
    }
    return copia;
}

void CaixaDeSaida::copiarTudo() const
{
    QGuiApplication::clipboard()->setText(comoCopiada(inteira));
}

void CaixaDeSaida::copiar()
{
    // A box given lines one by one (a live run) holds no output of its own: Qt's copy.
    if (!inteira.isEmpty()) {
        const QTextCursor c = textCursor();
        const bool tudo = !c.hasSelection()
                          || (c.selectionStart() == 0 && c.selectionEnd() >= document()->characterCount() - 1);
        if (tudo) {
            copiarTudo();
            return;
        }
    }
    QPlainTextEdit::copy();
}

void CaixaDeSaida::keyPressEvent(QKeyEvent* evento)
{
    if (evento == QKeySequence::Copy) {
        copiar();
        evento->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(evento);
}

QMenu* CaixaDeSaida::criarMenu(const QPoint& ponto)
{
    QMenu* menu = createStandardContextMenu(ponto);
    // Qt's Copy copies the text as shown: here it is the keys' copy, and it
    // copies with nothing selected too.
    for (QAction* acao : menu->actions()) {
        if (acao->objectName() != QLatin1String("edit-copy"))
            continue;
        acao->disconnect();
        acao->setEnabled(!inteira.isEmpty() || textCursor().hasSelection());
        connect(acao, &QAction::triggered, this, &CaixaDeSaida::copiar);
    }
    return menu;
}

void CaixaDeSaida::contextMenuEvent(QContextMenuEvent* evento)
{
    // As Qt's own box does: the menu pops up and goes with its closing, with
    // no loop of its own while replies keep arriving.
    QMenu* menu = criarMenu(evento->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
}

AvisoDaSaida::AvisoDaSaida(CaixaDeSaida* caixa, const QString& arquivo, QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("linhaDoAvisoDaSaida"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(8);
    auto* aviso = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    aviso->setObjectName(QStringLiteral("avisoDaSaida"));
    aviso->definirQuebraDeLinha(true);
    linha->addWidget(aviso, 1);
    auto* salvar = new BotaoCyber(QStringLiteral("SALVAR TUDO…"), BotaoCyber::Neutra, this);
    salvar->setObjectName(QStringLiteral("botaoSalvarTudo"));
    salvar->setAccessibleName(QStringLiteral("Salvar tudo de %1").arg(caixa->accessibleName()));
    linha->addWidget(salvar, 0, Qt::AlignTop);
    hide();
    acompanhar(caixa, aviso, salvar, arquivo);
    // The line shows with what it says; a new output hides it until known whole.
    connect(caixa, &CaixaDeSaida::avancou, this, [this, caixa] {
        if (caixa->letrasDeFora() <= 0)
            hide();
        else if (caixa->completa())
            show();
    });
}

void AvisoDaSaida::acompanhar(CaixaDeSaida* caixa, Rotulo* aviso, QWidget* salvar, const QString& arquivo)
{
    // The notice says what was left out once it is known whole; an output
    // shown whole says nothing.
    QObject::connect(caixa, &CaixaDeSaida::avancou, aviso, [caixa, aviso, salvar] {
        if (!caixa->completa() || caixa->letrasDeFora() <= 0) {
            if (caixa->letrasDeFora() <= 0) {
                aviso->hide();
                salvar->hide();
            }
            return;
        }
        aviso->definirCor(Rotulo::Atencao);
        aviso->definirTexto(
            QStringLiteral("Esta saída tem %1 caracteres e %2 deles não aparecem aqui (linhas longas demais ou saída "
                           "grande demais para a janela). COPIAR e SALVAR TUDO… levam a saída inteira.")
                .arg(dominio::formatarInteiro(caixa->saida().size()), dominio::formatarInteiro(caixa->letrasDeFora())));
        aviso->show();
        salvar->show();
    });
    const QString sugestao = arquivo.isEmpty() ? QStringLiteral("saida.txt") : arquivo;
    auto* botao = qobject_cast<QAbstractButton*>(salvar);
    if (!botao)
        return;
    QObject::connect(botao, &QAbstractButton::clicked, caixa, [caixa, aviso, sugestao] {
        QString caminho;
        if (escolhaDeArquivo()) {
            caminho = escolhaDeArquivo()(sugestao);
        } else {
            QFileDialog escolha(caixa->window(), QStringLiteral("Salvar a saída inteira"), QDir::homePath());
            escolha.setAcceptMode(QFileDialog::AcceptSave);
            escolha.setOption(QFileDialog::DontUseNativeDialog);
            escolha.selectFile(sugestao);
            if (Dialogo::executarModal(&escolha) == QDialog::Accepted)
                caminho = escolha.selectedFiles().value(0);
        }
        if (caminho.isEmpty())
            return;
        // Tens of megabytes are encoded and written away from the window.
        QPointer<Rotulo> alvo(aviso);
        QThreadPool::globalInstance()->start([texto = caixa->saida(), caminho, alvo] {
            QSaveFile arquivo(caminho);
            const bool ok =
                arquivo.open(QIODevice::WriteOnly) && arquivo.write(texto.toUtf8()) >= 0 && arquivo.commit();
            const QString erro = dominio::motivoDoErroDeArquivo(arquivo);
            QMetaObject::invokeMethod(
                qApp,
                [alvo, ok, caminho, erro] {
                    if (!alvo)
                        return;
                    alvo->definirCor(ok ? Rotulo::Ok : Rotulo::Perigo);
                    alvo->definirTexto(ok ? QStringLiteral("A saída inteira foi gravada em %1.").arg(caminho)
                                          : QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, erro));
                    alvo->show();
                },
                Qt::QueuedConnection);
        });
    });
}

Relatorio::Relatorio(const QString& titulo, QWidget* pai) : MolduraDeDialogo(titulo, 0.985, pai)
{
    setObjectName(QStringLiteral("relatorio"));
    QSize tamanho(900, 700);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = QSize(std::min(int(area.width() * 0.9), 900), std::min(int(area.height() * 0.9), 700));
    }
    resize(tamanho);

    conteudo = new QWidget(this);
    corpo = new QVBoxLayout(conteudo);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(8);
    raiz()->addWidget(conteudo, 1);

    auto* linha = new QHBoxLayout();
    linha->addStretch(1);
    auto* entendi = new BotaoCyber(QStringLiteral("ENTENDI"), BotaoCyber::Primaria, this);
    entendi->setObjectName(QStringLiteral("botaoEntendi"));
    linha->addWidget(entendi);
    raiz()->addLayout(linha);
    connect(entendi, &QAbstractButton::clicked, this, &QDialog::accept);
    // It opens on its first output (below), else on its one button: never
    // on nothing, which a screen reader would not say.
    entendi->setFocus(Qt::OtherFocusReason);
}

void Relatorio::acrescentarTexto(const QString& html)
{
    const Tema* t = Tema::instancia();
    auto* texto = new QLabel(html, conteudo);
    texto->setTextFormat(Qt::RichText);
    texto->setWordWrap(true);
    texto->setFont(t->fonteMono(12, false));
    texto->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(Tema::qss(t->texto())));
    corpo->addWidget(texto);
}

CaixaDeSaida* Relatorio::acrescentarSaida(const QString& rotulo, const QString& saida, const QString& arquivo)
{
    auto* cabeca = new QHBoxLayout();
    cabeca->setSpacing(8);
    auto* titulo = new Rotulo(rotulo, 12, Rotulo::Ciano, conteudo);
    titulo->definirNegrito(true);
    cabeca->addWidget(titulo, 1);
    auto* copiar = new BotaoCyber(QStringLiteral("COPIAR"), BotaoCyber::Neutra, conteudo);
    copiar->setObjectName(QStringLiteral("botaoCopiar"));
    copiar->setAccessibleName(QStringLiteral("Copiar %1").arg(rotulo));
    cabeca->addWidget(copiar);
    auto* salvar = new BotaoCyber(QStringLiteral("SALVAR TUDO…"), BotaoCyber::Neutra, conteudo);
    salvar->setObjectName(QStringLiteral("botaoSalvarTudo"));
    salvar->setAccessibleName(QStringLiteral("Salvar tudo de %1").arg(rotulo));
    salvar->hide();
    cabeca->addWidget(salvar);
    corpo->addLayout(cabeca);

    auto* caixa = new CaixaDeSaida(conteudo);
    caixa->setAccessibleName(rotulo);
    if (qobject_cast<BotaoCyber*>(focusWidget()))
        caixa->setFocus(Qt::OtherFocusReason);
    corpo->addWidget(caixa, 1);
    auto* aviso = new Rotulo(QString(), 11, Rotulo::Atencao, conteudo);
    aviso->setObjectName(QStringLiteral("avisoDaSaida"));
    aviso->definirQuebraDeLinha(true);
    aviso->hide();
    corpo->addWidget(aviso);

    connect(copiar, &QAbstractButton::clicked, caixa, &CaixaDeSaida::copiarTudo);
    AvisoDaSaida::acompanhar(caixa, aviso, salvar, arquivo);
    caixa->definirSaida(saida);
    return caixa;
}

int Relatorio::exec()
{
    return Dialogo::executarModal(this);
}

void Relatorio::mostrar(QWidget* pai, const QString& titulo, const QString& rotulo, const QString& saida,
                        const QString& html)
{
    Relatorio relatorio(titulo, pai);
    if (!html.isEmpty())
        relatorio.acrescentarTexto(html);
    relatorio.acrescentarSaida(rotulo, saida);
    relatorio.exec();
}

void Relatorio::definirEscolhaDeArquivo(std::function<QString(const QString&)> escolher)
{
    escolhaDeArquivo() = std::move(escolher);
}

} // namespace zuna
