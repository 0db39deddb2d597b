#include "assistant/TelaZunaIa.h"

#include "assistant/AbaAjustesZunaIa.h"
#include "assistant/AbaConversaZunaIa.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"

#include <QVBoxLayout>

namespace zuna {

namespace ia = dominio::zunaia;

TelaZunaIa::TelaZunaIa(QWidget* pai) : Tela(QStringLiteral("ia"), QStringLiteral("ZUNA IA"), pai)
{
    montar();
}

void TelaZunaIa::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("ZUNA_IA"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(linhaDeAviso());
    coluna->addWidget(linhaDeInformacao());

    abas = new Abas(conteudo);
    conversa = new AbaConversaZunaIa;
    ajustes = new AbaAjustesZunaIa;
    abas->acrescentar(QStringLiteral("conversa"), QStringLiteral("CONVERSA"), conversa);
    abas->acrescentar(QStringLiteral("ajustes"), QStringLiteral("AJUSTES"), ajustes);
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);
    usarAbas(abas);

    connect(ajustes, &AbaAjustesZunaIa::configuracaoGravada, this, &TelaZunaIa::aplicarConfiguracao);
}

void TelaZunaIa::aoEntrar()
{
    Tela::aoEntrar();
    limparAviso();
    limparInformacao();
    conversa->limparErro();
    ajustes->limparSituacao();
    aplicarNivel();
    if (conversa->ocupada())
        return;
    recarregar();
}

void TelaZunaIa::aoSair()
{
    conversa->pararAoSair();
    ajustes->limparSenha();
    Tela::aoSair();
}

void TelaZunaIa::recarregar()
{
    ia::pedirConfiguracao(this, [this](bool ok, const ia::Configuracao& c, const QString& erro) {
        if (!ok) {
            // Each tab says it; GRAVAR waits for a read that worked.
            ajustes->esquecerLeitura(erro);
            conversa->mostrarErro(erro);
            ajustes->mostrarSituacao(erro, Rotulo::Perigo);
            return;
        }
        aplicarConfiguracao(c);
        if (!ia::podeAdministrar())
            return;
        ajustes->carregarContas();
        ajustes->carregarSaldo();
        ajustes->carregarManual();
        if (!c.usuario.isEmpty() && c.senhaConfigurada)
            ajustes->carregarModelosAoEntrar();
    });
}

void TelaZunaIa::aplicarConfiguracao(const ia::Configuracao& c)
{
    ajustes->aplicarConfiguracao(c);
    conversa->aplicarConfiguracao(c);
    ajustes->aplicarNivel();
}

void TelaZunaIa::aplicarNivel()
{
    ajustes->aplicarNivel();
    conversa->aplicarNivel();
}

void TelaZunaIa::perguntar()
{
    conversa->perguntar();
}
void TelaZunaIa::parar()
{
    conversa->parar();
}
void TelaZunaIa::limparConversa()
{
    conversa->limparConversa();
}
void TelaZunaIa::decidirAcao(bool confirmar)
{
    conversa->decidirAcao(confirmar);
}
void TelaZunaIa::salvarAjustes()
{
    ajustes->salvarAjustes();
}

} // namespace zuna
