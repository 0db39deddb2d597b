#include "shell/Tela.h"

#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

Tela::Tela(const QString& id, const QString& titulo, QWidget* pai)
    : QWidget(pai), id(id), titulo(titulo), aviso(new LinhaDeAviso(this))
{
}

void Tela::entrar()
{
    estaMostrada = true;
    aoEntrar();
    // Fields are named by the labels a sighted user reads beside them.
    acessibilidade::nomearCampos(this);
}

void Tela::sair()
{
    estaMostrada = false;
    aoSair();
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
    aviso->mostrar(texto, cor);
}

void Tela::limparAviso()
{
    aviso->limpar();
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
            tela->mostrarAviso(r.mensagem, Rotulo::Ok);
        else
            tela->mostrarAviso(r.erro, Rotulo::Perigo);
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
    if (paginaMostrada)
        paginaMostrada->aoSair();
    paginaMostrada = paginaAtual();
    if (paginaMostrada)
        paginaMostrada->aoEntrar();
}

} // namespace zuna
