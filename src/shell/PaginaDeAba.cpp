#include "shell/PaginaDeAba.h"

#include "shell/EditorQueReabre.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/Tela.h"

#include <QPointer>

#include <utility>

namespace zuna {

PaginaDeAba::PaginaDeAba(QWidget* pai) : QWidget(pai)
{
}

void PaginaDeAba::aoEntrar()
{
}

void PaginaDeAba::aoSair()
{
}

void PaginaDeAba::recarregar()
{
}

Tela* PaginaDeAba::tela() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<Tela*>(w))
            return t;
    return nullptr;
}

void PaginaDeAba::mostrarAvisosTambemEm(LinhaDeAviso* linha)
{
    linhaPropria = linha;
}

void PaginaDeAba::escreverNaLinhaPropria(const QString& texto, Rotulo::Cor cor)
{
    if (!linhaPropria)
        return;
    if (texto.isEmpty())
        linhaPropria->limpar();
    else
        linhaPropria->mostrar(texto, cor);
}

void PaginaDeAba::mostrarDesfechoNaLinhaPropria(const dominio::ResultadoDeAlteracao& r)
{
    escreverNaLinhaPropria(Tela::textoDoDesfecho(r), Tela::corDoDesfecho(r));
}

void PaginaDeAba::mostrarAviso(const QString& texto, Rotulo::Cor cor)
{
    escreverNaLinhaPropria(texto, cor);
    if (Tela* t = tela())
        t->mostrarAviso(texto, cor);
}

void PaginaDeAba::limparAviso()
{
    escreverNaLinhaPropria(QString(), Rotulo::Ciano);
    if (Tela* t = tela())
        t->limparAviso();
}

void PaginaDeAba::mostrarProgresso(const QString& chave, const QString& texto, Rotulo::Cor cor)
{
    if (Tela* t = tela())
        t->mostrarProgresso(chave, texto, cor);
}

void PaginaDeAba::avisarLeitura(const QString& texto, Rotulo::Cor cor)
{
    if (Tela* t = tela())
        t->avisarLeitura(texto, cor);
}

void PaginaDeAba::limparAvisoDeLeitura()
{
    if (Tela* t = tela())
        t->limparAvisoDeLeitura();
}

void PaginaDeAba::mostrarErroDeLeitura(const QString& erro)
{
    if (Tela* t = tela())
        t->mostrarErroDeLeitura(erro);
}

bool PaginaDeAba::recusarSeSomenteLeitura(const QString& recusa)
{
    const bool recusou = tela() ? tela()->recusarSeSomenteLeitura(recusa) : !Tela::podeAlterar();
    if (recusou)
        escreverNaLinhaPropria(recusa, Rotulo::Perigo);
    return recusou;
}

dominio::AoAlterar PaginaDeAba::concluirAlteracao(std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    return [pagina = QPointer<PaginaDeAba>(this), depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!pagina)
            return;
        pagina->mostrarDesfechoNaLinhaPropria(r);
        if (Tela* t = pagina->tela()) {
            t->concluirAlteracao(depois)(r);
            return;
        }
        if (depois)
            depois(r);
        if (pagina)
            pagina->recarregar();
    };
}

void PaginaDeAba::mostrarInformacao(const QString& texto, Rotulo::Cor cor)
{
    if (Tela* t = tela())
        t->mostrarInformacao(texto, cor);
}

void PaginaDeAba::limparInformacao()
{
    if (Tela* t = tela())
        t->limparInformacao();
}

OrdensEmAndamento* PaginaDeAba::ordensEmUso() const
{
    OrdensEmAndamento* emUso = nullptr;
    if (Tela* t = tela()) {
        emUso = t->ordens;
    } else {
        if (!ordensProprias)
            ordensProprias = new OrdensEmAndamento(const_cast<PaginaDeAba*>(this));
        emUso = ordensProprias;
    }
    if (ordensSeguidas != emUso) {
        disconnect(seguindoOrdens);
        seguindoOrdens =
            connect(emUso, &OrdensEmAndamento::mudaram, const_cast<PaginaDeAba*>(this), &PaginaDeAba::ordensMudaram);
        ordensSeguidas = emUso;
    }
    return emUso;
}

bool PaginaDeAba::comecarOrdem(const QString& chave, QWidget* botao)
{
    return ordensEmUso()->comecar(chave, botao);
}

bool PaginaDeAba::ordemEmAndamento(const QString& chave) const
{
    return ordensEmUso()->emAndamento(chave);
}

bool PaginaDeAba::comecarTrabalho(const QString& chave, const QString& nome, const QString& progresso, QWidget* botao)
{
    if (Tela* t = tela()) {
        ordensEmUso();
        return t->comecarTrabalho(chave, nome, progresso, botao);
    }
    return comecarOrdem(chave, botao);
}

void PaginaDeAba::abrirDialogoDaResposta(std::function<void()> abrir, std::function<void()> senao)
{
    Tela* t = tela();
    if (!t) {
        if (isVisible())
            abrir();
        else if (senao)
            senao();
        return;
    }
    // Asked by this page: a dialog the page is inside (a panel shown in a
    // dialog) does not hold its replies back; one over it does.
    t->abrirDialogoDaRespostaDe(
        this, std::move(abrir), [pagina = QPointer<PaginaDeAba>(this)] { return pagina && pagina->podeAbrirDialogo(); },
        std::move(senao));
}

void PaginaDeAba::abrirDialogoDaRespostaDaTela(std::function<void()> abrir, std::function<void()> senao)
{
    if (Tela* t = tela())
        t->abrirDialogoDaRespostaDe(this, std::move(abrir), {}, std::move(senao));
    else
        abrirDialogoDaResposta(std::move(abrir), std::move(senao));
}

void PaginaDeAba::abrirDialogoDaOrdemDaTela(const QString& chave, std::function<void()> abrir,
                                            std::function<void()> senao)
{
    const QPointer<PaginaDeAba> pagina(this);
    abrirDialogoDaRespostaDaTela(
        [pagina, chave, abrir = std::move(abrir)] {
            if (pagina)
                pagina->terminarOrdem(chave);
            abrir();
        },
        [pagina, chave, senao = std::move(senao)] {
            if (pagina)
                pagina->terminarOrdem(chave);
            if (senao)
                senao();
            else if (pagina)
                pagina->avisarDialogoNaoAberto();
        });
}

void PaginaDeAba::abrirDialogoDaOrdem(const QString& chave, std::function<void()> abrir, std::function<void()> senao)
{
    const QPointer<PaginaDeAba> pagina(this);
    abrirDialogoDaResposta(
        [pagina, chave, abrir = std::move(abrir)] {
            if (pagina)
                pagina->terminarOrdem(chave);
            abrir();
        },
        [pagina, chave, senao = std::move(senao)] {
            if (pagina)
                pagina->terminarOrdem(chave);
            if (senao)
                senao();
            else if (pagina)
                pagina->avisarDialogoNaoAberto();
        });
}

bool PaginaDeAba::abrirDialogoDaRespostaJa(std::function<void()> abrir)
{
    Tela* t = tela();
    if (!t) {
        if (!isVisible())
            return false;
        abrir();
        return true;
    }
    return t->abrirDialogoDaRespostaJaDe(this, std::move(abrir), [this] { return podeAbrirDialogo(); });
}

dominio::AoAlterar PaginaDeAba::concluirEditor(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                               std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                               const QString& chave, Tela::ConferenciaDoEditor conferir)
{
    return concluirEditorQueReabre(std::move(reabrir), std::move(depois), chave, false, std::move(conferir));
}

dominio::AoAlterar PaginaDeAba::concluirEditorDaTela(std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                                     std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                                     const QString& chave, Tela::ConferenciaDoEditor conferir)
{
    return concluirEditorQueReabre(std::move(reabrir), std::move(depois), chave, true, std::move(conferir));
}

dominio::AoAlterar PaginaDeAba::concluirEditorQueReabre(
    std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
    std::function<void(const dominio::ResultadoDeAlteracao&)> depois, const QString& chave, bool daTela,
    Tela::ConferenciaDoEditor conferir)
{
    return concluirGravacao(chave, {},
                            editorQueReabre::aoConcluir(donoDoEditor(daTela), std::move(reabrir), std::move(depois),
                                                        std::move(conferir)));
}

editorQueReabre::Dono PaginaDeAba::donoDoEditor(bool daTela)
{
    editorQueReabre::Dono dono;
    dono.vivo = this;
    dono.contexto = contextoDaOrdem();
    dono.reabrir = [this, daTela](std::function<void()> reabrir) {
        if (daTela)
            reabrirEditorDaTela(std::move(reabrir));
        else
            reabrirEditor(std::move(reabrir));
    };
    dono.avisar = [this](const QString& texto) {
        if (Tela* t = tela())
            t->escreverDesfecho(texto, Rotulo::Atencao, QString());
        else
            escreverNaLinhaPropria(texto, Rotulo::Atencao);
    };
    dono.dizerFeita = [this](const dominio::ResultadoDeAlteracao& r) { dizerEdicaoFeita(r); };
    dono.terminarOrdem = [this](const QString& chave) { terminarOrdem(chave); };
    dono.abrirDialogo = [this](std::function<void()> abrir, std::function<void()> senao) {
        abrirDialogoDaResposta(std::move(abrir), std::move(senao));
    };
    dono.avisarNaoEnviada = [this](const QString& pedido) { return avisarEdicaoNaoEnviada(pedido); };
    return dono;
}

void PaginaDeAba::dizerEdicaoFeita(const dominio::ResultadoDeAlteracao& r)
{
    if (Tela* t = tela()) {
        t->dizerEdicaoFeita(r);
        return;
    }
    escreverNaLinhaPropria(Tela::textoDaEdicaoFeita(r), Rotulo::Ok);
    recarregar();
}

void PaginaDeAba::enviarDoEditor(const avisoNoCampo::EdicaoRecusada& recusada,
                                 const Tela::ConferenciaDoEditor& conferir, std::function<void()> enviar,
                                 std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                 const QString& chave)
{
    editorQueReabre::enviar(donoDoEditor(false), recusada, conferir, std::move(enviar), std::move(reabrir), chave);
}

void PaginaDeAba::reabrirEditor(std::function<void()> reabrir)
{
    abrirDialogoDaResposta(reabrir, [pagina = QPointer<PaginaDeAba>(this), reabrir] {
        if (pagina)
            pagina->editoresAReabrir.append(reabrir);
    });
}

void PaginaDeAba::reabrirEditorDaTela(std::function<void()> reabrir)
{
    Tela* t = tela();
    if (!t) {
        reabrirEditor(std::move(reabrir));
        return;
    }
    // Whichever tab or dialog of the screen shows the page: asked by the
    // page (a dialog it is inside does not hold it back), kept by the screen
    // until the user is back on it.
    t->abrirDialogoDaRespostaDe(this, reabrir, {}, [tela = QPointer<Tela>(t), reabrir] {
        if (tela)
            tela->editoresAReabrir.append(reabrir);
    });
}

void PaginaDeAba::avisarDialogoNaoAberto()
{
    if (Tela* t = tela())
        t->avisarDialogoNaoAberto();
}

void PaginaDeAba::perguntarAntesDeEnviar(std::function<bool()> perguntar, std::function<void()> enviar,
                                         const QString& pedido,
                                         std::function<void(const dominio::ResultadoDeAlteracao&)> reabrir,
                                         const QString& chave)
{
    editorQueReabre::perguntarAntesDeEnviar(donoDoEditor(false), std::move(perguntar), std::move(enviar), pedido,
                                            std::move(reabrir), chave);
}

QString PaginaDeAba::avisarEdicaoNaoEnviada(const QString& pedido)
{
    if (Tela* t = tela())
        return t->avisarEdicaoNaoEnviada(pedido);
    const QString texto = Tela::textoDaEdicaoNaoEnviada(pedido);
    escreverNaLinhaPropria(texto, Rotulo::Atencao);
    return texto;
}

void PaginaDeAba::reabrirEditoresRecusados()
{
    // Only on the page shown: another page's dialog waiting keeps its turn.
    if (editoresAReabrir.isEmpty() || !mostradaNaTela())
        return;
    for (const std::function<void()>& reabrir : std::exchange(editoresAReabrir, {}))
        reabrirEditor(reabrir);
}

dominio::AoAlterar PaginaDeAba::concluirOrdem(const QString& chave,
                                              std::function<void(const dominio::ResultadoDeAlteracao&)> depois,
                                              Tela::Recarga recarga)
{
    // On a screen, the screen's completion: a job's outcome keeps its name.
    if (Tela* t = tela()) {
        ordensEmUso();
        return [pagina = QPointer<PaginaDeAba>(this), concluir = t->concluirOrdem(chave, std::move(depois), recarga)](
                   const dominio::ResultadoDeAlteracao& r) {
            if (!pagina)
                return;
            pagina->mostrarDesfechoNaLinhaPropria(r);
            concluir(r);
        };
    }
    OrdensEmAndamento* ordens = ordensEmUso();
    const quint64 numero = ordens->numero(chave);
    return [pagina = QPointer<PaginaDeAba>(this), ordens = QPointer<OrdensEmAndamento>(ordens), chave, numero, recarga,
            depois, concluirDepois = concluirAlteracao(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!pagina)
            return;
        if (ordens && numero != 0)
            ordens->terminar(chave, numero);
        if (recarga == Tela::Recarga::Sim) {
            concluirDepois(r);
            return;
        }
        if (depois)
            depois(r);
    };
}

dominio::AoAlterar PaginaDeAba::concluirGravacao(const QString& chave, CamposDoFormulario campos,
                                                 std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    OrdensEmAndamento* ordens = ordensEmUso();
    const quint64 numero = ordens->numero(chave);
    // The secrets typed as the save leaves are asked again by a refusal
    // that comes once they were forgotten.
    const QList<QPointer<QWidget>> segredos = avisoNoCampo::segredosDigitados(campos);
    return [pagina = QPointer<PaginaDeAba>(this), ordens = QPointer<OrdensEmAndamento>(ordens), chave, numero,
            campos = std::move(campos), depois = std::move(depois),
            segredos](const dominio::ResultadoDeAlteracao& resposta) {
        if (!pagina)
            return;
        const dominio::ResultadoDeAlteracao r = avisoNoCampo::pedirSegredosDeNovo(segredos, resposta);
        Tela* t = pagina->tela();
        // A long job's outcome keeps its name (the screen's orders are in use).
        const QString trabalho = t ? t->nomeDoTrabalho(chave, numero) : QString();
        if (ordens && numero != 0)
            ordens->terminar(chave, numero);
        pagina->mostrarDesfechoNaLinhaPropria(r);
        if (t) {
            t->concluirFormulario(campos, depois, trabalho)(r);
            return;
        }
        avisoNoCampo::aplicar(campos, r);
        if (depois)
            depois(r);
        if (r.ok && pagina)
            pagina->recarregar();
    };
}

void PaginaDeAba::terminarOrdem(const QString& chave)
{
    ordensEmUso()->terminar(chave);
}

void PaginaDeAba::concluirTrabalho(const QString& chave, const QString& texto, Rotulo::Cor cor)
{
    if (Tela* t = tela()) {
        ordensEmUso();
        t->concluirTrabalho(chave, texto, cor);
        return;
    }
    if (!ordensEmUso()->emAndamento(chave))
        return;
    terminarOrdem(chave);
    escreverNaLinhaPropria(texto, cor);
}

bool PaginaDeAba::podeAbrirDialogo() const
{
    Tela* t = tela();
    if (!t)
        return isVisible();
    return t->podeAbrirDialogo(this) && mostradaNaTela();
}

bool PaginaDeAba::mostradaNaTela() const
{
    Tela* t = tela();
    if (!t)
        return isVisible();
    // The page shown on the screen's tabs is this one or holds it.
    const PaginaDeAba* mostrada = t->paginaAtual();
    if (mostrada && mostrada != this && !mostrada->isAncestorOf(this))
        return false;
    // Tabs of a page's own: on a screen on view, only the one on view.
    return !t->isVisible() || isVisible();
}

} // namespace zuna
