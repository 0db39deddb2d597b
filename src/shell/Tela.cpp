#include "shell/Tela.h"

#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/AvisoDeEspera.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"

#include <QBoxLayout>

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

} // namespace

Tela::Tela(const QString& id, const QString& titulo, QWidget* pai)
    : QWidget(pai), id(id), titulo(titulo), aviso(new LinhaDeAviso(this)), informacao(new LinhaDeAviso(this)),
      ordens(new OrdensEmAndamento(this))
{
    informacao->setObjectName(QStringLiteral("linhaDeInformacao"));
    connect(ordens, &OrdensEmAndamento::mudaram, this, &Tela::ordensMudaram);
    AvisoDeEspera::instalar();
    foco::instalar();
}

void Tela::entrar()
{
    estaMostrada = true;
    retomarListasDe(this);
    aoEntrar();
    // Fields are named by the labels a sighted user reads beside them.
    acessibilidade::nomearCampos(this);
}

void Tela::sair()
{
    estaMostrada = false;
    aoSair();
    soltarListasDe(this, false);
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
    escreverAviso(DonoDoAviso::Tela, texto, cor);
}

void Tela::limparAviso()
{
    escreverAviso(DonoDoAviso::Tela, QString(), aviso->cor());
}

void Tela::escreverAviso(DonoDoAviso dono, const QString& texto, Rotulo::Cor cor)
{
    donoDoAviso = texto.isEmpty() ? DonoDoAviso::Tela : dono;
    if (texto.isEmpty())
        aviso->limpar();
    else
        aviso->mostrar(texto, cor);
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

void Tela::mostrarProgresso(const QString& chave, const QString& texto, Rotulo::Cor cor)
{
    const quint64 numero = ordens->numero(chave);
    // No such order in flight: a notice of the screen's like any other.
    escreverAviso(numero == 0 ? DonoDoAviso::Tela : DonoDoAviso::Progresso, texto, cor);
    ordemDoProgresso = chave;
    numeroDoProgresso = numero;
}

void Tela::avisarLeitura(const QString& texto, Rotulo::Cor cor)
{
    // An outcome on the line was there before the user opened the read: it
    // was seen, and gives way. A progress still running keeps the line.
    if (!progressoEmCurso())
        escreverAviso(DonoDoAviso::Leitura, texto, cor);
}

void Tela::limparAvisoDeLeitura()
{
    if (!avisoDeOrdem())
        limparAviso();
}

void Tela::mostrarErroDeLeitura(const QString& erro)
{
    if (!avisoDeOrdem())
        escreverAviso(DonoDoAviso::Leitura, erro, Rotulo::Perigo);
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
                                       std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    const quint64 numero = ordens->numero(chave);
    return [tela = QPointer<Tela>(this), chave, numero,
            concluirDepois = concluirAlteracao(std::move(depois))](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        if (numero != 0)
            tela->ordens->terminar(chave, numero);
        concluirDepois(r);
    };
}

dominio::AoAlterar Tela::concluirGravacao(const QString& chave, CamposDoFormulario campos,
                                          std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    const quint64 numero = ordens->numero(chave);
    return [tela = QPointer<Tela>(this), chave, numero,
            concluirDepois =
                concluirFormulario(std::move(campos), std::move(depois))](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        if (numero != 0)
            tela->ordens->terminar(chave, numero);
        concluirDepois(r);
    };
}

dominio::AoAlterar Tela::concluirFormulario(CamposDoFormulario campos,
                                            std::function<void(const dominio::ResultadoDeAlteracao&)> depois)
{
    return [tela = QPointer<Tela>(this), campos = std::move(campos),
            depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        avisoNoCampo::aplicar(campos, r);
        if (r.ok) {
            tela->concluirAlteracao(depois)(r);
            return;
        }
        tela->escreverAviso(DonoDoAviso::Desfecho, r.erro, Rotulo::Perigo);
        if (depois)
            depois(r);
    };
}

void Tela::terminarOrdem(const QString& chave)
{
    ordens->terminar(chave);
}

bool Tela::podeAbrirDialogo() const
{
    return estaMostrada;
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
    return [tela = QPointer<Tela>(this), depois = std::move(depois)](const dominio::ResultadoDeAlteracao& r) {
        if (!tela)
            return;
        // An empty message (the tool's own, as it may be) hides the line.
        if (r.ok)
            tela->escreverAviso(DonoDoAviso::Desfecho, r.mensagem, Rotulo::Ok);
        else
            tela->escreverAviso(DonoDoAviso::Desfecho, r.erro, Rotulo::Perigo);
        if (depois)
            depois(r);
        if (tela && tela->mostrada())
            tela->recarregar();
    };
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
    }
}

} // namespace zuna
