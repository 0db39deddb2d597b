#include "shell/Tela.h"

#include "core/OrigemDosPedidos.h"
#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/AvisoDeEspera.h"
#include "shell/Dialogo.h"
#include "shell/EditorQueReabre.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace zuna {

namespace {

bool layoutContem(QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && layoutContem(item->layout(), widget)))
            return true;
    }
    return false;
}

// The modal dialog on view over `pedinte` (one that is neither `pedinte`
// nor holds it), which a reply's dialog of `pedinte` must not open over;
// nullptr when there is none.
QWidget* dialogoPorCimaDe(const QWidget* pedinte)
{
    QWidget* topo = QApplication::activeModalWidget();
    if (!topo) {
        const QList<QDialog*> abertos = Dialogo::dialogosAbertos();
        if (!abertos.isEmpty())
            topo = abertos.last();
    }
    if (!topo || topo == pedinte || topo->isAncestorOf(pedinte))
        return nullptr;
    return topo;
}

bool estaEmAlgumLayout(const QWidget* widget)
{
    const QWidget* pai = widget->parentWidget();
    return pai && pai->layout() && layoutContem(pai->layout(), widget);
}

// The innermost column (a vertical box) under `layout` that holds `widget`,
// directly or in a row of it, and the place of that item in it.
QBoxLayout* colunaQueContem(QLayout* layout, const QWidget* widget, int* indice)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        const bool direto = item->widget() == widget;
        if (!direto && !(item->layout() && layoutContem(item->layout(), widget)))
            continue;
        if (!direto)
            if (QBoxLayout* dentro = colunaQueContem(item->layout(), widget, indice))
                return dentro;
        auto* caixa = qobject_cast<QBoxLayout*>(layout);
        if (caixa && (caixa->direction() == QBoxLayout::TopToBottom || caixa->direction() == QBoxLayout::BottomToTop)) {
            *indice = i;
            return caixa;
        }
        return nullptr;
    }
    return nullptr;
}

std::function<qint64()>& relogioDaVista()
{
    static std::function<qint64()> relogio;
    return relogio;
}

} // namespace

// Notes every key and mouse button pressed on a screen, or on a window
// opened from it (a dialog, a menu): the outcome on view there is seen.
class AcaoNaTela : public QObject {
public:
    using QObject::QObject;
    static void instalar()
    {
        static bool instalado = false;
        if (instalado || !qApp)
            return;
        instalado = true;
        qApp->installEventFilter(new AcaoNaTela(qApp));
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo == QEvent::KeyPress || tipo == QEvent::MouseButtonPress) && alvo->isWidgetType())
            for (QWidget* w = static_cast<QWidget*>(alvo); w; w = w->parentWidget())
                if (auto* tela = qobject_cast<Tela*>(w)) {
                    if (tela->estaMostrada)
                        tela->usuarioAgiu();
                    break;
                }
        return false;
    }
};

void Tela::definirRelogioDaVista(std::function<qint64()> relogio)
{
    relogioDaVista() = std::move(relogio);
}

qint64 Tela::agoraNaVista()
{
    const std::function<qint64()>& relogio = relogioDaVista();
    return relogio ? relogio() : Sessao::relogioMs();
}

Tela::Tela(const QString& id, const QString& titulo, QWidget* pai)
    : QWidget(pai), id(id), titulo(titulo), aviso(new LinhaDeAviso(this)), informacao(new LinhaDeAviso(this))
{
    // The jobs still running when the session ends are noted before the
    // session's end ends their orders (the orders hear of it after this).
    Sessao* s = Sessao::instancia();
    connect(s, &Sessao::desconectou, this, &Tela::anotarTrabalhosDeixados);
    connect(s, &Sessao::conexaoPerdida, this, &Tela::anotarTrabalhosDeixados);
    // The session went on over a new connection: said once, by the screen
    // shown, as a read's notice (an order's progress or outcome keeps the
    // line).
    connect(s, &Sessao::conexaoRefeita, this, [this](const QString& texto) {
        if (estaMostrada && isVisible() && !avisoDeOrdem() && !desfechoPorVer())
            escreverAviso(DonoDoAviso::Leitura, texto, Rotulo::Ciano);
    });
    ordens = new OrdensEmAndamento(this);
    informacao->setObjectName(QStringLiteral("linhaDeInformacao"));
    informacao->definirAlerta(false); // counts and live figures, not outcomes
    connect(ordens, &OrdensEmAndamento::mudaram, this, &Tela::acompanharTrabalhos);
    connect(ordens, &OrdensEmAndamento::mudaram, this, &Tela::ordensMudaram);
    AvisoDeEspera::instalar();
    AcaoNaTela::instalar();
    foco::instalar();
    foco::definirLugarDeEspera(this);
}

void Tela::entrar()
{
    estaMostrada = true;
    // Entering a screen empties its notice line of ordinary notices; a job's
    // progress and an outcome the user has not seen stay.
    if (!desfechoPorVer() && !progressoEmCurso())
        escreverAviso(DonoDoAviso::Tela, QString(), aviso->cor());
    retomarListasDe(this);
    {
        const QPointer<Tela> viva(this);
        const OrigemDosPedidos marca(this);
        ++leiturasDaMoldura;
        aoEntrar();
        if (!viva)
            return;
        --leiturasDaMoldura;
    }
    // Whatever the screen did on entering, a job in flight shows its
    // progress and an outcome not seen yet shows; from now on it is on
    // view, and seen once it was for long enough or the user acted here.
    if (donoDoAviso == DonoDoAviso::Desfecho) {
        if (!desfechoVisto) {
            desfechoNotado = false;
            vistoDesdeMs = agoraNaVista();
        }
        desfechoVisto = true;
    } else if (!progressoEmCurso())
        mostrarTrabalhoEmCurso();
    // Fields are named by the labels a sighted user reads beside them.
    acessibilidade::nomearCampos(this);
    // What the user types is kept over the reads of the frame's.
    avisoNoCampo::seguirDigitacao(this);
    reabrirEditoresRecusados();
}

void Tela::reabrirEditoresRecusados()
{
    // Once the reads of entering were asked and the window shows the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!estaMostrada)
                return;
            for (const std::function<void()>& reabrir : std::exchange(editoresAReabrir, {}))
                reabrirEditor(reabrir);
            for (PaginaDeAba* pagina : findChildren<PaginaDeAba*>())
                pagina->reabrirEditoresRecusados();
        },
        Qt::QueuedConnection);
}

void Tela::sair()
{
    guardarDesfechoNaoNotado();
    estaMostrada = false;
    // A job goes on while the user is elsewhere: the top strip says so,
    // until its outcome (or one not seen yet) takes its place.
    if (!desfechoPorVer() && !sessaoEncerrada && !trabalhos.isEmpty())
        if (const QString progresso = trabalhos.constLast().progresso; !progresso.isEmpty())
            emit desfechoLonge(progresso, Rotulo::Ciano);
    aoSair();
    // What it was reading is not worth the link any more (on a slow one the
    // next screen would wait for it). Not while one of its orders is in
    // flight: a change or a job may go on through reads of its own.
    if (Sessao* sessao = Sessao::seCriada(); sessao && !ordens->algumaEmAndamento())
        sessao->desistirDasLeiturasDe(this);
    soltarListasDe(this, false);
    // A reply's dialog still waiting is not opened over another screen.
    desistirDoDialogoEmEspera();
}

void Tela::guardarDesfechoNaoNotado()
{
    if (!estaMostrada || donoDoAviso != DonoDoAviso::Desfecho || !desfechoVisto || desfechoNotado
        || agoraNaVista() - vistoDesdeMs >= kMsParaVerDesfecho)
        return;
    // Left before it could be read: it waits for the user as one that came
    // while he was away.
    desfechoVisto = false;
    if (!sessaoEncerrada && !desfechoParaLonge.isEmpty())
        emit desfechoLonge(desfechoParaLonge, aviso->cor());
}

void Tela::retomarListasDe(QWidget* mostrado)
{
    for (TabelaCyber* tabela : mostrado->findChildren<TabelaCyber*>())
        tabela->telaRetomada();
}

void Tela::soltarListasDe(QWidget* deixado, bool aba)
{
    // Long lists read again on return are let go meanwhile.
    bool soltou = false;
    for (TabelaCyber* tabela : deixado->findChildren<TabelaCyber*>())
        soltou = tabela->telaDeixada(aba) || soltou;
    if (soltou)
        devolverMemoriaQuandoOcioso();
}

void Tela::aoEntrar()
{
    paginaMostrada = paginaAtual();
    if (paginaMostrada)
        paginaMostrada->aoEntrar();
}

void Tela::aoSair()
{
    if (paginaMostrada)
        paginaMostrada->aoSair();
    paginaMostrada = nullptr;
}

void Tela::ativarModoVitrine()
{
}

void Tela::recarregar()
{
    if (PaginaDeAba* pagina = paginaAtual())
        pagina->recarregar();
}

void Tela::mostrarAviso(const QString& texto, Rotulo::Cor cor)
{
    // An outcome the user has not seen is kept while the screen is left, and
    // against what the screen does on entering.
    if (guardarDesfecho())
        return;
    // What the frame's own reads say (entering, the reload after a change)
    // never replaces a job's progress or a change's outcome: a failure or a
    // warning is said beside it, the rest waits for the next notice.
    // An outcome that said the thing was still under way ("Ligando
    // fw-lab…") gives way to what the read that follows shows of it.
    if (avisoDeOrdem() && leituraDaMoldura() && !(desfechoEmCurso() && !texto.isEmpty())) {
        if (!texto.isEmpty() && (cor == Rotulo::Perigo || cor == Rotulo::Atencao))
            dizerAoLadoDoAviso(texto);
        return;
    }
    if (texto.isEmpty())
        limparOuMostrarTrabalho();
    else
        escreverAviso(DonoDoAviso::Tela, texto, cor);
}

void Tela::limparAviso()
{
    mostrarAviso(QString());
}

void Tela::limparOuMostrarTrabalho()
{
    if (!mostrarTrabalhoEmCurso())
        escreverAviso(DonoDoAviso::Tela, QString(), aviso->cor());
}

void Tela::escreverAviso(DonoDoAviso dono, const QString& texto, Rotulo::Cor cor)
{
    donoDoAviso = texto.isEmpty() ? DonoDoAviso::Tela : dono;
    emCurso = false;
    ++numeroDoAviso;
    textoDoAviso = texto;
    ditosAoLado.clear();
    if (texto.isEmpty())
        aviso->limpar();
    else
        // An order's outcome is said each time, also when it repeats the last.
        aviso->mostrar(texto, cor,
                       dono == DonoDoAviso::Desfecho ? LinhaDeAviso::Dizer::Sempre : LinhaDeAviso::Dizer::SeNovo);
}

bool Tela::leituraDaMoldura() const
{
    return leiturasDaMoldura > 0 || OrigemDosPedidos::atual() == this;
}

void Tela::dizerAoLadoDoAviso(const QString& texto, bool daLeitura)
{
    // Once the read's handling is over: a table that says the failure in
    // its place (leituraDaTabela::dizerFalha) says it already.
    QMetaObject::invokeMethod(
        this,
        [this, texto, daLeitura, numero = numeroDoAviso] {
            const QString linha = daLeitura ? QStringLiteral("Ao ler de novo: %1").arg(texto) : texto;
            // The line says it already (a refusal and the read after it
            // failing alike), or it changed meanwhile.
            if (numero != numeroDoAviso || !avisoDeOrdem() || texto == textoDoAviso || ditosAoLado.contains(linha))
                return;
            if (daLeitura)
                // The table's words may be the line's without the list's name
                // ("Não foi possível ler a lista de reservas: <erro>").
                for (const TabelaCyber* tabela : findChildren<TabelaCyber*>()) {
                    const QString naTabela = tabela->mensagemMostrada();
                    if (tabela->isVisibleTo(this) && !naTabela.isEmpty()
                        && (naTabela == texto || texto.endsWith(QStringLiteral(": ") + naTabela)))
                        return;
                }
            ditosAoLado.append(linha);
            const QStringList linhas = QStringList{textoDoAviso} + ditosAoLado;
            // An outcome that went well, read back badly, asks for attention.
            const Rotulo::Cor cor = aviso->cor() == Rotulo::Perigo ? Rotulo::Perigo : Rotulo::Atencao;
            aviso->mostrar(linhas.join(QLatin1Char('\n')), cor);
        },
        Qt::QueuedConnection);
}

bool Tela::progressoEmCurso() const
{
    // A progress line holds only while its own order runs (not a later one
    // under the same key).
    return donoDoAviso == DonoDoAviso::Progresso && ordens->numero(ordemDoProgresso) == numeroDoProgresso;
}

bool Tela::avisoDeOrdem() const
{
    return donoDoAviso == DonoDoAviso::Desfecho || progressoEmCurso();
}

bool Tela::desfechoEmCurso() const
{
    return donoDoAviso == DonoDoAviso::Desfecho && emCurso;
}

bool Tela::dizEmCurso(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.endsWith(QChar(0x2026)) || t.endsWith(QLatin1String("..."));
}

bool Tela::desfechoPorVer() const
{
    return donoDoAviso == DonoDoAviso::Desfecho && !desfechoVisto;
}

bool Tela::guardarDesfecho() const
{
    return desfechoPorVer() && (!estaMostrada || leiturasDaMoldura > 0);
}

const Tela::Trabalho* Tela::trabalhoDe(const QString& chave, quint64 numero) const
{
    for (const Trabalho& t : trabalhos)
        if (t.chave == chave && t.numero == numero)
            return &t;
    return nullptr;
}

void Tela::mostrarProgresso(const QString& chave, const QString& texto, Rotulo::Cor cor)
{
    const quint64 numero = ordens->numero(chave);
    if (numero != 0) {
        // The order is a job from now on: its progress holds the line
        // whenever the screen is shown, until its end.
        auto it = std::find_if(trabalhos.begin(), trabalhos.end(),
                               [&](const Trabalho& t) { return t.chave == chave && t.numero == numero; });
        if (it == trabalhos.end())
            it = trabalhos.insert(trabalhos.end(), Trabalho{chave, numero, QString(), QString(), cor});
        it->progresso = texto;
        it->cor = cor;
    }
    if (guardarDesfecho())
        return;
    // No such order in flight: a notice of the screen's like any other.
    escreverAviso(numero == 0 ? DonoDoAviso::Tela : DonoDoAviso::Progresso, texto, cor);
    ordemDoProgresso = chave;
    numeroDoProgresso = numero;
}

bool Tela::comecarTrabalho(const QString& chave, const QString& nome, const QString& progresso, QWidget* botao)
{
    if (!comecarOrdem(chave, botao))
        return false;
    trabalhos.append(Trabalho{chave, ordens->numero(chave), nome, progresso, Rotulo::Ok});
    mostrarProgresso(chave, progresso);
    return true;
}

void Tela::concluirTrabalho(const QString& chave, const QString& texto, Rotulo::Cor cor)
{
    const quint64 numero = ordens->numero(chave);
    if (numero == 0)
        return;
    const QString trabalho = nomeDoTrabalho(chave, numero);
    ordens->terminar(chave, numero);
    escreverDesfecho(texto, cor, trabalho);
}

void Tela::anotarTrabalhosDeixados()
{
    if (sessaoEncerrada)
        return;
    deixados = trabalhosDeixados();
    sessaoEncerrada = true;
}

QStringList Tela::trabalhosDeixados() const
{
    if (sessaoEncerrada)
        return deixados;
    // The session is ending now: the jobs in flight are the ones it leaves.
    QStringList nomes;
    for (const Trabalho& t : trabalhos) {
        const QString nome = t.nome.isEmpty() ? QString(t.progresso).remove(QChar(0x2026)).trimmed() : t.nome;
        if (!nome.isEmpty() && !nomes.contains(nome))
            nomes.append(nome);
    }
    return nomes;
}

bool Tela::daSessaoAtual(quint64 numero)
{
    return Sessao::instancia()->sessaoAtual() == numero;
}

QString Tela::trabalhoEmPalavras() const
{
    for (const Trabalho& t : trabalhos) {
        if (!t.nome.isEmpty())
            return t.nome;
        QString progresso = t.progresso.trimmed();
        if (progresso.endsWith(QChar(0x2026)))
            progresso.chop(1);
        if (!progresso.isEmpty())
            return progresso;
    }
    return {};
}

void Tela::acompanharTrabalhos()
{
    const qsizetype antes = trabalhos.size();
    trabalhos.removeIf([this](const Trabalho& t) { return ordens->numero(t.chave) != t.numero; });
    // The job whose progress the line showed ended with no outcome: another
    // one still running takes the line, else it empties (the progress of a
    // job that ended is stale).
    if (trabalhos.size() != antes && donoDoAviso == DonoDoAviso::Progresso && !progressoEmCurso())
        limparOuMostrarTrabalho();
    // While the screen is left, the top strip follows its jobs.
    if (trabalhos.size() != antes && !estaMostrada && !desfechoPorVer() && !sessaoEncerrada) {
        if (trabalhos.isEmpty())
            emit andamentoLongeAcabou();
        else if (const QString progresso = trabalhos.constLast().progresso; !progresso.isEmpty())
            emit desfechoLonge(progresso, Rotulo::Ciano);
    }
}

bool Tela::mostrarTrabalhoEmCurso()
{
    if (trabalhos.isEmpty())
        return false;
    const Trabalho t = trabalhos.constLast();
    escreverAviso(DonoDoAviso::Progresso, t.progresso, t.cor);
    ordemDoProgresso = t.chave;
    numeroDoProgresso = t.numero;
    return true;
}

void Tela::avisarLeitura(const QString& texto, Rotulo::Cor cor)
{
    // An outcome on the line was there before the user opened the read: it
    // was seen, and gives way. A progress still running keeps the line, and
    // so does an outcome not seen yet, or any outcome against the frame's
    // own reads.
    if (progressoEmCurso() || desfechoPorVer() || (leiturasDaMoldura > 0 && avisoDeOrdem()))
        return;
    if (!mostrarTrabalhoEmCurso())
        escreverAviso(DonoDoAviso::Leitura, texto, cor);
}

void Tela::limparAvisoDeLeitura()
{
    if (!avisoDeOrdem())
        limparOuMostrarTrabalho();
}

void Tela::mostrarErroDeLeitura(const QString& erro)
{
    if (!avisoDeOrdem())
        escreverAviso(DonoDoAviso::Leitura, erro, Rotulo::Perigo);
    else if (!erro.isEmpty())
        dizerAoLadoDoAviso(erro);
}

void Tela::mostrarInformacao(const QString& texto, Rotulo::Cor cor)
{
    textoDeInformacao = texto;
    corDeInformacao = cor;
    mostrarLinhaDeInformacao();
}

void Tela::limparInformacao()
{
    mostrarInformacao(QString(), corDeInformacao);
}

void Tela::definirAvisoDeEspera(const QString& texto)
{
    if (texto == textoDeEspera)
        return;
    textoDeEspera = texto;
    mostrarLinhaDeInformacao();
}

void Tela::mostrarLinhaDeInformacao()
{
    QStringList partes;
    if (!textoDeInformacao.isEmpty())
        partes << textoDeInformacao;
    if (!textoDeEspera.isEmpty())
        partes << textoDeEspera;
    if (!partes.isEmpty())
        colocarLinhaDeInformacao();
    const Rotulo::Cor cor = textoDeInformacao.isEmpty() && !textoDeEspera.isEmpty() ? Rotulo::Atencao
                                                                                    : corDeInformacao;
    informacao->mostrar(partes.join(QLatin1Char('\n')), cor);
    // A line that has no place in the screen's layout would sit over its
    // top-left corner: it stays hidden then (its text is still there).
    if (!estaEmAlgumLayout(informacao))
        informacao->hide();
}

void Tela::colocarLinhaDeInformacao()
{
    if (estaEmAlgumLayout(informacao))
        return;
    QWidget* pai = aviso->parentWidget();
    int indice = -1;
    QBoxLayout* coluna = pai && pai->layout() ? colunaQueContem(pai->layout(), aviso, &indice) : nullptr;
    if (coluna && indice >= 0)
        coluna->insertWidget(indice + 1, informacao);
}

bool Tela::comecarOrdem(const QString& chave, QWidget* botao)
{
    return ordens->comecar(chave, botao);
}

bool Tela::ordemEmAndamento(const QString& chave) const
{
    return ordens->emAndamento(chave);
}

dominio::AoAlterar Tela::concluirOrdem(const QString& chave,
                                       std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                       Recarga recarga)
{
    const quint64 numero = ordens->numero(chave);
    return [tela = QPointer<Tela>(this), chave, numero, recarga,
            depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        const QString trabalho = tela->nomeDoTrabalho(chave, numero);
        if (numero != 0)
            tela->ordens->terminar(chave, numero);
        tela->escreverDesfecho(r, trabalho);
        if (depois)
            depois(r);
        // The rows shown are stale now, also on a screen left meanwhile: the
        // read that fills them next, when it fails, says so in their place.
        if (tela && r.ok && recarga == Recarga::Sim)
            leituraDaTabela::marcarMudanca(tela);
        if (tela && tela->mostrada() && recarga == Recarga::Sim) {
            const OrigemDosPedidos marca(tela);
            ++tela->leiturasDaMoldura;
            tela->recarregar();
            if (tela)
                --tela->leiturasDaMoldura;
        }
    };
}

dominio::AoAlterar Tela::concluirGravacao(const QString& chave, CamposDoFormulario campos,
                                          std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    const quint64 numero = ordens->numero(chave);
    // The secrets typed as the save leaves are asked again by a refusal
    // that comes once they were forgotten (the screen was left).
    const QList<QPointer<QWidget>> segredos = avisoNoCampo::segredosDigitados(campos);
    return [tela = QPointer<Tela>(this), chave, numero, campos = std::move(campos), depois = std::move(depois),
            segredos](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        // A long job's outcome keeps its name, as concluirOrdem's.
        const QString trabalho = tela->nomeDoTrabalho(chave, numero);
        if (numero != 0)
            tela->ordens->terminar(chave, numero);
        tela->concluirFormulario(campos, depois, trabalho)(avisoNoCampo::pedirSegredosDeNovo(segredos, r));
    };
}

QString Tela::nomeDoTrabalho(const QString& chave, quint64 numero) const
{
    const Trabalho* t = numero != 0 ? trabalhoDe(chave, numero) : nullptr;
    return t ? t->nome : QString();
}

dominio::AoAlterar Tela::concluirFormulario(CamposDoFormulario campos,
                                            std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                            const QString& trabalho)
{
    return [tela = QPointer<Tela>(this), campos = std::move(campos), depois = std::move(depois),
            trabalho](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        avisoNoCampo::aplicar(campos, r);
        if (r.ok) {
            tela->concluirAlteracaoDe(trabalho, depois)(r);
            return;
        }
        // A refusal is an outcome like a job's: it waits for the user, and
        // one that comes while the screen is left is told where the user is.
        tela->escreverDesfecho(r, trabalho);
        if (depois)
            depois(r);
        // One that may have been made: what the appliance holds is read
        // again (the typing stays over it), now while the screen is shown,
        // else on entering it.
        if (tela && dominio::desfechoIncerto(r) && tela->mostrada()) {
            const OrigemDosPedidos marca(tela);
            ++tela->leiturasDaMoldura;
            tela->recarregar();
            if (tela)
                --tela->leiturasDaMoldura;
        }
    };
}

dominio::AoAlterar Tela::concluirEditor(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                        std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                        const QString& chave, ConferenciaDoEditor conferir)
{
    return concluirGravacao(chave, {},
                            editorQueReabre::aoConcluir(donoDoEditor(), std::move(reabrir), std::move(depois),
                                                        std::move(conferir)));
}

editorQueReabre::Dono Tela::donoDoEditor()
{
    editorQueReabre::Dono dono;
    dono.vivo = this;
    dono.contexto = contextoDaOrdem();
    dono.reabrir = [this](std::function<void()> reabrir) { reabrirEditor(std::move(reabrir)); };
    dono.avisar = [this](const QString& texto) { escreverDesfecho(texto, Rotulo::Atencao, QString()); };
    dono.dizerFeita = [this](const dominio::ResultadoDeAlteracao& r) { dizerEdicaoFeita(r); };
    dono.terminarOrdem = [this](const QString& chave) { terminarOrdem(chave); };
    dono.abrirDialogo = [this](std::function<void()> abrir, std::function<void()> senao) {
        abrirDialogoDaResposta(std::move(abrir), {}, std::move(senao));
    };
    dono.avisarNaoEnviada = [this](const QString& pedido) { return avisarEdicaoNaoEnviada(pedido); };
    return dono;
}

const QString Tela::kEdicaoConferidaFeita =
    QStringLiteral("A resposta do equipamento não veio, mas ele mostra a alteração feita.");
const QString Tela::kEdicaoConferidaAusente =
    QStringLiteral("A resposta do equipamento não veio e o que foi digitado não está nele; nada foi enviado de "
                   "novo. Confira e confirme outra vez.");
const QString Tela::kEdicaoNaoConferida =
    QStringLiteral("A resposta do equipamento não veio e não foi possível ler o que ele tem agora; nada foi enviado "
                   "de novo. Confira antes de confirmar outra vez.");

const QString Tela::kEdicaoConferidaIncerta =
    QStringLiteral("pode ter sido feita; confira na lista. Nada foi enviado de novo.");

QString Tela::textoDaEdicaoFeita(const dominio::ResultadoDeAlteracao& r)
{
    return r.mudanca.isEmpty() ? kEdicaoConferidaFeita
                               : QStringLiteral("%1. %2").arg(r.mudanca, kEdicaoConferidaFeita);
}

QString Tela::textoDaEdicaoIncerta(const dominio::ResultadoDeAlteracao& r)
{
    const QString oQue = r.mudanca.isEmpty() ? QStringLiteral("a alteração")
                                             : QStringLiteral("a alteração (%1)").arg(r.mudanca);
    const QString porque = r.antes == dominio::AntesDoEnvio::NaoLido
        ? QStringLiteral("não foi possível ler a lista dele antes do envio")
        : QStringLiteral("a lista dele já mostrava o mesmo antes do envio");
    return QStringLiteral("A resposta do equipamento não veio e %1: %2 %3").arg(porque, oQue, kEdicaoConferidaIncerta);
}

void Tela::dizerEdicaoFeita(const dominio::ResultadoDeAlteracao& r)
{
    escreverDesfecho(textoDaEdicaoFeita(r), Rotulo::Ok, QString());
    leituraDaTabela::marcarMudanca(this);
    if (mostrada()) {
        const QPointer<Tela> viva(this);
        const OrigemDosPedidos marca(this);
        ++leiturasDaMoldura;
        recarregar();
        if (viva)
            --leiturasDaMoldura;
    }
}

void Tela::enviarDoEditor(const avisoNoCampo::EdicaoRecusada& recusada, const ConferenciaDoEditor& conferir,
                          std::function<void()> enviar,
                          std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir, const QString& chave)
{
    editorQueReabre::enviar(donoDoEditor(), recusada, conferir, std::move(enviar), std::move(reabrir), chave);
}

void Tela::reabrirEditor(std::function<void()> reabrir)
{
    abrirDialogoDaResposta(reabrir, {}, [tela = QPointer<Tela>(this), reabrir] {
        if (tela)
            tela->editoresAReabrir.append(reabrir);
    });
}

void Tela::terminarOrdem(const QString& chave)
{
    ordens->terminar(chave);
}

bool Tela::podeAbrirDialogo(const QWidget* pedinte) const
{
    return estaMostrada && !dialogoDeRespostaAberto && !dialogoPorCimaDe(pedinte);
}

void Tela::abrirDialogoDaResposta(std::function<void()> abrir, std::function<bool()> podeAbrir,
                                  std::function<void()> senao)
{
    abrirDialogoDaRespostaDe(this, std::move(abrir), std::move(podeAbrir), std::move(senao));
}

void Tela::abrirDialogoDaOrdem(const QString& chave, std::function<void()> abrir, std::function<void()> senao)
{
    const quint64 numero = ordens->numero(chave);
    // A dialog still waiting for its turn when the session ends never opens
    // in the next one.
    abrirDialogoDaRespostaDe(
        this,
        [this, chave, numero, sessao = Sessao::instancia()->sessaoAtual(), abrir = std::move(abrir)] {
            ordens->terminar(chave, numero);
            if (daSessaoAtual(sessao))
                abrir();
        },
        {},
        [tela = QPointer<Tela>(this), chave, numero, senao = std::move(senao)] {
            if (tela)
                tela->ordens->terminar(chave, numero);
            if (senao)
                senao();
            else if (tela)
                tela->avisarDialogoNaoAberto();
        });
}

bool Tela::abrirDialogoDaRespostaJa(std::function<void()> abrir, std::function<bool()> podeAbrir)
{
    return abrirDialogoDaRespostaJaDe(this, std::move(abrir), std::move(podeAbrir));
}

void Tela::abrirDialogoDaRespostaDe(QWidget* pedinte, std::function<void()> abrir, std::function<bool()> podeAbrir,
                                    std::function<void()> senao)
{
    // In an answer, its turn; outside of one (a call queued after it, the
    // screen entered again), it is asked now: after every request sent.
    const quint64 vez = VezDoPedido::atual() ? VezDoPedido::atual() : Sessao::instancia()->proximoBilhete();
    abrirDialogoNaVez(vez, pedinte, std::move(abrir), std::move(podeAbrir), std::move(senao));
}

void Tela::abrirDialogoNaVez(quint64 vez, QWidget* pedinte, std::function<void()> abrir,
                             std::function<bool()> podeAbrir, std::function<void()> senao)
{
    // One on view (another reply's, or one the user opened over the one
    // who asked): this one waits, in place of one waiting already that was
    // asked before it (or with it). The user's latest intention is the one
    // that waits, by the order the requests were asked in, not by the order
    // their answers came back in (a record read on the pool may come back
    // after a later request's): one asked before the one waiting gives way
    // to it, whenever its answer comes.
    QWidget* porCima = pedinte && estaMostrada && !dialogoDeRespostaAberto ? dialogoPorCimaDe(pedinte) : nullptr;
    if (pedinte && estaMostrada && (dialogoDeRespostaAberto || porCima)) {
        if (haDialogoEmEspera && vez < vezDoEmEspera) {
            desistirDoDialogo(senao);
            return;
        }
        desistirDoDialogoEmEspera();
        pedinteDoEmEspera = pedinte;
        vezDoEmEspera = vez;
        haDialogoEmEspera = true;
        dialogoEmEspera = std::move(abrir);
        podeAbrirOEmEspera = std::move(podeAbrir);
        senaoDoEmEspera = std::move(senao);
        if (porCima)
            esperarFecharDialogo(porCima);
        return;
    }
    if (!abrirDialogoDaRespostaJaDe(pedinte, std::move(abrir), std::move(podeAbrir)))
        desistirDoDialogo(senao);
}

void Tela::desistirDoDialogo(const std::function<void()>& senao)
{
    if (senao)
        senao();
    else
        avisarDialogoNaoAberto();
}

void Tela::avisarDialogoNaoAberto()
{
    avisarNaoAberto(QStringLiteral("A janela de uma resposta do equipamento não foi aberta: a tela foi deixada "
                                   "ou outra resposta tomou a vez dela. Peça de novo."));
}

QString Tela::textoDaEdicaoNaoEnviada(const QString& pedido)
{
    return QStringLiteral("A pergunta sobre %1 não foi aberta: a tela foi deixada ou outra resposta tomou a vez dela. "
                          "Nada foi gravado; o editor abre de novo com o que você digitou.")
        .arg(pedido);
}

void Tela::perguntarAntesDeEnviar(std::function<bool()> perguntar, std::function<void()> enviar, const QString& pedido,
                                  std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                  const QString& chave)
{
    editorQueReabre::perguntarAntesDeEnviar(donoDoEditor(), std::move(perguntar), std::move(enviar), pedido,
                                            std::move(reabrir), chave);
}

QString Tela::avisarEdicaoNaoEnviada(const QString& pedido)
{
    const QString texto = textoDaEdicaoNaoEnviada(pedido);
    avisarNaoAberto(texto);
    return texto;
}

void Tela::avisarNaoAberto(const QString& texto)
{
    // A job's progress, an outcome not seen yet, or any outcome the user has
    // in view keeps the line: it is said under it (and, while the screen is
    // left with no outcome of its own waiting, in the top strip). Otherwise
    // it is an outcome of its own, kept until seen.
    if (!progressoEmCurso() && !desfechoPorVer() && !(estaMostrada && avisoDeOrdem())) {
        escreverDesfecho(texto, Rotulo::Atencao, QString());
        return;
    }
    dizerAoLadoDoAviso(texto, false);
    if (!estaMostrada && !desfechoPorVer() && !sessaoEncerrada)
        emit desfechoLonge(texto, Rotulo::Atencao);
}

bool Tela::abrirDialogoDaRespostaJaDe(QWidget* pedinte, std::function<void()> abrir, std::function<bool()> podeAbrir)
{
    // A page gone while its reply waited opens nothing.
    if (!pedinte || !podeAbrirDialogo(pedinte) || (podeAbrir && !podeAbrir()))
        return false;
    const QPointer<Tela> viva(this);
    dialogoDeRespostaAberto = true;
    {
        // What the user asks from the dialog is an intention of its own,
        // later than the answer that opened it.
        const VezDoPedido nova(0);
        abrir();
    }
    if (!viva)
        return true;
    dialogoDeRespostaAberto = false;
    if (!dialogoEmEspera)
        return true;
    // The one waiting opens once this one's call has returned.
    ++numeroDaEspera;
    haDialogoEmEspera = false;
    QTimer::singleShot(0, this,
                       [this, vez = vezDoEmEspera, quem = std::exchange(pedinteDoEmEspera, {}),
                        proximo = std::exchange(dialogoEmEspera, {}), pode = std::exchange(podeAbrirOEmEspera, {}),
                        senao = std::exchange(senaoDoEmEspera, {})] {
                           abrirDialogoNaVez(vez, quem.data(), proximo, pode, senao);
                       });
    return true;
}

void Tela::esperarFecharDialogo(QWidget* dialogo)
{
    const quint64 vez = ++numeroDaEspera;
    // Everything is asked again then: the screen and page still shown, no
    // other dialog on view.
    const auto retomar = [this, vez] {
        if (vez != numeroDaEspera || !dialogoEmEspera)
            return;
        ++numeroDaEspera;
        haDialogoEmEspera = false;
        abrirDialogoNaVez(vezDoEmEspera, std::exchange(pedinteDoEmEspera, {}).data(),
                          std::exchange(dialogoEmEspera, {}), std::exchange(podeAbrirOEmEspera, {}),
                          std::exchange(senaoDoEmEspera, {}));
    };
    auto* caixa = qobject_cast<QDialog*>(dialogo);
    if (caixa && Dialogo::dialogosAbertos().contains(caixa)) {
        Dialogo::quandoFechar(caixa, this, retomar);
        return;
    }
    // A modal window outside the kit: when it finishes or goes.
    if (caixa)
        connect(caixa, &QDialog::finished, this, retomar, Qt::QueuedConnection);
    connect(dialogo, &QObject::destroyed, this, retomar, Qt::QueuedConnection);
}

void Tela::desistirDoDialogoEmEspera()
{
    ++numeroDaEspera;
    pedinteDoEmEspera = nullptr;
    dialogoEmEspera = {};
    podeAbrirOEmEspera = {};
    // Nothing was waiting: nothing to say.
    if (!std::exchange(haDialogoEmEspera, false))
        return;
    desistirDoDialogo(std::exchange(senaoDoEmEspera, {}));
}

bool Tela::podeAlterar()
{
    return Sessao::instancia()->podeAlterar();
}

bool Tela::recusarSeSomenteLeitura(const QString& recusa)
{
    if (podeAlterar())
        return false;
    mostrarAviso(recusa, Rotulo::Perigo);
    return true;
}

dominio::AoAlterar Tela::concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    return concluirAlteracaoDe(QString(), std::move(depois));
}

dominio::AoAlterar Tela::concluirAlteracaoDe(const QString& trabalho,
                                             std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    return [tela = QPointer<Tela>(this), trabalho, depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        tela->escreverDesfecho(r, trabalho);
        if (depois)
            depois(r);
        if (tela && r.ok)
            leituraDaTabela::marcarMudanca(tela);
        if (tela && tela->mostrada()) {
            const OrigemDosPedidos marca(tela);
            ++tela->leiturasDaMoldura;
            tela->recarregar();
            if (tela)
                --tela->leiturasDaMoldura;
        }
    };
}

void Tela::escreverDesfecho(const dominio::ResultadoDeAlteracao& r, const QString& trabalho)
{
    escreverDesfecho(textoDoDesfecho(r), corDoDesfecho(r), trabalho);
}

QString Tela::textoDoDesfecho(const dominio::ResultadoDeAlteracao& r)
{
    if (dominio::desfechoIncerto(r))
        return QStringLiteral("A alteração pode ter sido feita; confira. %1").arg(r.erro);
    return r.ok ? r.mensagem : r.erro;
}

Rotulo::Cor Tela::corDoDesfecho(const dominio::ResultadoDeAlteracao& r)
{
    return r.ok ? Rotulo::Ok : dominio::desfechoIncerto(r) ? Rotulo::Atencao : Rotulo::Perigo;
}

void Tela::escreverDesfecho(const QString& texto, Rotulo::Cor cor, const QString& trabalho)
{
    // An empty message (the tool's own, as it may be) hides the line.
    if (texto.isEmpty()) {
        // Nothing to see: an outcome not seen yet stays, a job running shows.
        if (!guardarDesfecho())
            limparOuMostrarTrabalho();
        return;
    }
    escreverAviso(DonoDoAviso::Desfecho, texto, cor);
    // A success that says it is still under way (the appliance's "Ligando
    // fw-lab…" as the answer of a start): the read that follows says how it
    // ended (mostrarAviso), and it never stays over that.
    emCurso = cor == Rotulo::Ok && dizEmCurso(texto);
    desfechoVisto = estaMostrada;
    desfechoNotado = false;
    vistoDesdeMs = agoraNaVista();
    desfechoParaLonge = trabalho.isEmpty() ? texto : QStringLiteral("%1: %2").arg(trabalho, texto);
    // An answer that comes after the screen's session ended (its request
    // given up) belongs to that session: the window hears nothing of it.
    if (!estaMostrada && !sessaoEncerrada)
        emit desfechoLonge(desfechoParaLonge, cor);
}

void Tela::concluir(const dominio::ResultadoDeAlteracao& resultado)
{
    concluirAlteracao()(resultado);
}

void Tela::usarAbas(Abas* abas)
{
    abasDaTela = abas;
    connect(abas, &Abas::mudou, this, [this](const QString&) { trocouDeAba(); });
}

PaginaDeAba* Tela::paginaAtual() const
{
    return abasDaTela ? qobject_cast<PaginaDeAba*>(abasDaTela->paginaAtual()) : nullptr;
}

void Tela::trocouDeAba()
{
    if (!estaMostrada)
        return;
    if (paginaMostrada) {
        paginaMostrada->aoSair();
        soltarListasDe(paginaMostrada, true);
    }
    paginaMostrada = paginaAtual();
    if (paginaMostrada) {
        retomarListasDe(paginaMostrada);
        paginaMostrada->aoEntrar();
        if (paginaMostrada)
            avisoNoCampo::seguirDigitacao(paginaMostrada);
    }
    reabrirEditoresRecusados();
}

} // namespace zuna
