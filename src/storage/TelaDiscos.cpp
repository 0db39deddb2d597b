#include "storage/TelaDiscos.h"

#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/TextoSeguro.h"
#include "storage/AbaDiscos.h"
#include "storage/AbaSaude.h"
#include "storage/PainelZfs.h"

#include <QVBoxLayout>

namespace zuna {

namespace {

const QString kPrecisaConfirmar = QStringLiteral("precisa_confirmar");
const QString kDadosNoDiscoCru = QStringLiteral("dados_no_disco_cru");

} // namespace

TelaDiscos::TelaDiscos(QWidget* pai) : Tela(QStringLiteral("discos"), QStringLiteral("Discos"), pai)
{
    montar();
}

void TelaDiscos::montar()
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("ARMAZENAMENTO"), this);
    caixa->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    status = new LinhaDeAviso(conteudo);
    coluna->addWidget(status);
    abas = new Abas(conteudo);
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);

    abaDiscos = new AbaDiscos(this);
    painelZfs = new PainelZfs(this);
    abaSaude = new AbaSaude(this);
    abas->acrescentar(QStringLiteral("discos"), QStringLiteral("Discos"), abaDiscos);
    abas->acrescentar(QStringLiteral("zfs"), QStringLiteral("ZFS"), painelZfs);
    abas->acrescentar(QStringLiteral("smart"), QStringLiteral("S.M.A.R.T."), abaSaude);
    connect(abas, &Abas::mudou, this, [this](const QString&) { recarregar(); });
}

void TelaDiscos::aoEntrar()
{
    status->limpar();
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    abaDiscos->ajustarAcesso(podeAlterar);
    abaSaude->ajustarAcesso(podeAlterar);
    recarregar();
}

void TelaDiscos::recarregar()
{
    const QString atual = abas->abaAtual();
    if (atual == QLatin1String("zfs"))
        painelZfs->recarregar();
    else if (atual == QLatin1String("smart"))
        abaSaude->recarregar();
    else
        abaDiscos->recarregar();
}

void TelaDiscos::mostrarStatus(const QString& texto, Rotulo::Cor cor)
{
    status->mostrar(texto, cor);
}

dominio::discos::AoAlterar TelaDiscos::concluir(Reenvio reenvio)
{
    return [this, reenvio = std::move(reenvio)](bool ok, const QString& mensagem, const QString& erro,
                                                  const QString& codigo) {
        aoConcluir(ok, mensagem, erro, codigo, reenvio);
    };
}

void TelaDiscos::aoConcluir(bool ok, const QString& mensagem, const QString& erro, const QString& codigo,
                            const Reenvio& reenvio)
{
    if (ok) {
        mostrarStatus(mensagem, Rotulo::Ok);
        recarregar();
        return;
    }
    const bool pedeConfirmacao = codigo == kPrecisaConfirmar || codigo == kDadosNoDiscoCru;
    if (pedeConfirmacao && reenvio.valido()) {
        // Copied: the dialog runs a nested loop while replies keep arriving.
        const Reenvio copia = reenvio;
        if (confirmarReenvio(erro, copia.disco))
            copia.enviar();
        return;
    }
    mostrarStatus(erro, Rotulo::Perigo);
    recarregar();
}

bool TelaDiscos::confirmarReenvio(const QString& erro, const QString& disco)
{
    Dialogo d(QStringLiteral("Confirmar em %1").arg(disco), this);
    d.acrescentarTexto(escaparHtml(erro), Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("<b>Isto apaga dados e não tem desfazer.</b>"), Rotulo::Perigo);
    d.exigirDigitar(disco);
    d.definirBotoes(QStringLiteral("Confirmar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

Rotulo* TelaDiscos::tituloDeSecao(const QString& texto, Rotulo::Cor cor)
{
    auto* r = new Rotulo(QStringLiteral("> ") + texto, 13, cor);
    r->definirNegrito(true);
    r->definirBrilho(true);
    return r;
}

bool TelaDiscos::confirmarApagamento(QWidget* pai, const QString& titulo, const QString& texto,
                                     const QString& palavra)
{
    Dialogo d(titulo, pai);
    d.acrescentarTexto(texto, Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("<b>Isto apaga dados e não tem desfazer.</b> Se houver algo importante aí, "
                                      "faça cópia antes."),
                       Rotulo::Perigo);
    d.exigirDigitar(palavra);
    d.definirBotoes(QStringLiteral("Confirmar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

} // namespace zuna
