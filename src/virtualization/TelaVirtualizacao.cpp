#include "virtualization/TelaVirtualizacao.h"

#include "core/Formatos.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "virtualization/AbaMaquinasVirtuais.h"
#include "virtualization/AbaRedesVirtuais.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace vz = dominio::virtualizacao;

TelaVirtualizacao::TelaVirtualizacao(QWidget* pai)
    : Tela(QStringLiteral("virtualizacao"), QStringLiteral("Virtualização"), pai)
{
    montar();
}

void TelaVirtualizacao::montar()
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("VIRTUALIZACAO"), this);
    caixa->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* descricao =
        new Rotulo(QStringLiteral("Máquinas virtuais são computadores inteiros rodando dentro deste equipamento."), 11,
                   Rotulo::Fraco, conteudo);
    descricao->definirQuebraDeLinha(true);
    coluna->addWidget(descricao);

    auto* linhaDoResumo = new QHBoxLayout;
    resumo = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    linhaDoResumo->addWidget(resumo);
    linhaDoResumo->addStretch(1);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA"), BotaoCyber::Neutra, conteudo);
    ajuda->definirCompacto(true);
    linhaDoResumo->addWidget(ajuda);
    coluna->addLayout(linhaDoResumo);
    connect(ajuda, &BotaoCyber::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloVm(), ajuda::corpoVm()); });

    aviso = new Rotulo(QString(), 12, Rotulo::Atencao, conteudo);
    aviso->definirNegrito(true);
    aviso->definirQuebraDeLinha(true);
    aviso->hide();
    coluna->addWidget(aviso);

    coluna->addWidget(linhaDeAviso());

    abas = new Abas(conteudo);
    abaMaquinas = new AbaMaquinasVirtuais(abas);
    abaRedes = new AbaRedesVirtuais(abas);
    abas->acrescentar(QStringLiteral("maquinas"), QStringLiteral("Máquinas"), abaMaquinas);
    abas->acrescentar(QStringLiteral("redes"), QStringLiteral("Redes virtuais"), abaRedes);
    usarAbas(abas);
    abaMaquinas->definirLeituraDasMaquinas([this] { lerMaquinas(); });
    // The count speaks of the machines the table shows: none while none are
    // (a reload that failed after a change, a long list let go).
    abaMaquinas->tabelaDasMaquinas()->definirResumo(resumo, [this](int) { return resumoDasMaquinas; });
    connect(abaRedes, &AbaRedesVirtuais::redesSoltas, abaMaquinas, &AbaMaquinasVirtuais::soltarRedes);
    abaMaquinas->definirTabelaDasRedes(abaRedes->tabelaDasRedes());
    coluna->addWidget(abas, 1);
    painel->definirConteudo(conteudo);
}

void TelaVirtualizacao::aoEntrar()
{
    Tela::aoEntrar();
    recarregar();
}

void TelaVirtualizacao::recarregar()
{
    lerMaquinas();
    // Each list is read off the GUI thread, so two reloads' answers may come
    // in either order: an answer older than the one shown is dropped.
    const quint64 pedido = leiturasPedidas;
    vz::pedirRedes(
        this,
        leituraDaTabela::dizerFalha(abaRedes->tabelaDasRedes(),
                                    [this, pedido](bool ok, const dominio::leitura::ListaLida<vz::RedeVirtual>& redes,
                                                   const QList<QString>& placas, const QString&) {
                                        if (!ok || pedido < redesMostradas)
                                            return;
                                        redesMostradas = pedido;
                                        preencherRedes(redes, placas, redes.ilegiveis);
                                    }));
    vz::pedirIsos(this, [this, pedido](bool ok, const dominio::leitura::ListaLida<QString>& isos, const QString& erro) {
        if (pedido < imagensMostradas)
            return;
        if (!ok) {
            abaMaquinas->imagensNaoLidas(erro);
            return;
        }
        imagensMostradas = pedido;
        listaDeImagens = isos;
        abaMaquinas->definirImagens(isos, isos.ilegiveis);
    });
}

void TelaVirtualizacao::lerMaquinas()
{
    const quint64 pedido = ++leiturasPedidas;
    // The rows of thousands of machines, and how many run, are worked out
    // where the list is read.
    using Preparado = std::pair<QList<LinhaDaTabela>, int>;
    vz::pedirQuadroPreparado<Preparado>(
        this,
        [](const vz::Quadro& quadro) {
            return Preparado(AbaMaquinasVirtuais::linhasDasMaquinas(quadro.maquinas), vz::contarLigadas(quadro));
        },
        leituraDaTabela::dizerFalha(
            abaMaquinas->tabelaDasMaquinas(),
            [this, pedido](bool ok, const vz::Quadro& quadro, const Preparado& preparado, const QString& erro) {
                if (pedido < maquinasMostradas) {
                    abaMaquinas->leituraDasMaquinasTerminou(false);
                    return;
                }
                // The table says the failure; a change's outcome or a job's
                // progress keeps the notice line.
                if (!ok) {
                    mostrarErroDeLeitura(erro);
                } else {
                    maquinasMostradas = pedido;
                    preencherMaquinas(quadro, preparado.first, preparado.second);
                }
                abaMaquinas->leituraDasMaquinasTerminou(ok);
            }));
}

void TelaVirtualizacao::mostrarSituacao(const QString& texto, bool erro)
{
    mostrarAviso(texto, erro ? Rotulo::Perigo : Rotulo::Ok);
}

const QList<vz::Maquina>& TelaVirtualizacao::maquinas() const
{
    return abaMaquinas->maquinas();
}

const QList<vz::RedeVirtual>& TelaVirtualizacao::redes() const
{
    return abaRedes->redes();
}

const QList<QString>& TelaVirtualizacao::placasDoHospedeiro() const
{
    return abaRedes->placasDoHospedeiro();
}

void TelaVirtualizacao::preencherMaquinas(const vz::Quadro& quadro)
{
    preencherMaquinas(quadro, AbaMaquinasVirtuais::linhasDasMaquinas(quadro.maquinas), vz::contarLigadas(quadro));
}

void TelaVirtualizacao::preencherMaquinas(const vz::Quadro& quadro, const QList<LinhaDaTabela>& linhas, int ligadas)
{
    const QString prontidao = vz::textoDaProntidao(quadro);
    resumoDasMaquinas = prontidao.isEmpty()
        ? QStringLiteral("%1 máquina(s), %2 ligada(s).").arg(quadro.maquinas.size()).arg(ligadas)
        : QString();
    // Beside the count: the machines the list held that no row shows.
    if (const QString ilegiveis =
            dominio::textoDeIlegiveis(quadro.ilegiveis, QStringLiteral("máquina"), QStringLiteral("máquinas"), true);
        !ilegiveis.isEmpty())
        resumoDasMaquinas += (resumoDasMaquinas.isEmpty() ? QString() : QStringLiteral("  ⚠ ")) + ilegiveis;
    abaMaquinas->preencher(quadro, linhas);
    aviso->definirTexto(prontidao);
    aviso->setVisible(!prontidao.isEmpty());
}

void TelaVirtualizacao::preencherRedes(const QList<vz::RedeVirtual>& redes, const QList<QString>& placas,
                                       qsizetype ilegiveis)
{
    abaRedes->preencher(redes, placas, ilegiveis);
    abaMaquinas->definirRedes(redes);
}

void TelaVirtualizacao::confirmarAcao(const vz::Maquina& maquina, const QString& op)
{
    abaMaquinas->confirmarAcao(maquina, op);
}

void TelaVirtualizacao::abrirInformacoes(const vz::Maquina& maquina)
{
    abaMaquinas->abrirInformacoes(maquina);
}

void TelaVirtualizacao::mostrarCapacidade()
{
    abaMaquinas->mostrarCapacidade();
}

void TelaVirtualizacao::abrirCriacao()
{
    abaMaquinas->abrirCriacao();
}

void TelaVirtualizacao::abrirEdicao(const vz::Maquina& maquina)
{
    abaMaquinas->abrirEdicao(maquina);
}

void TelaVirtualizacao::abrirClonagem(const vz::Maquina& maquina)
{
    abaMaquinas->abrirClonagem(maquina);
}

void TelaVirtualizacao::abrirRenomeacao(const vz::Maquina& maquina)
{
    abaMaquinas->abrirRenomeacao(maquina);
}

void TelaVirtualizacao::abrirInstalacao(const vz::Maquina& maquina)
{
    abaMaquinas->abrirInstalacao(maquina);
}

void TelaVirtualizacao::confirmarRemocao(const vz::Maquina& maquina)
{
    abaMaquinas->confirmarRemocao(maquina);
}

void TelaVirtualizacao::abrirImagens()
{
    abaMaquinas->abrirImagens();
}

void TelaVirtualizacao::removerImagemComSegundoPasso(const QString& nome, dominio::AoAlterar aoTerminar)
{
    abaMaquinas->removerImagemComSegundoPasso(nome, std::move(aoTerminar));
}

void TelaVirtualizacao::abrirRede()
{
    abaRedes->abrirRede();
}

void TelaVirtualizacao::confirmarRemocaoDaRede(const vz::RedeVirtual& rede)
{
    abaRedes->confirmarRemocaoDaRede(rede);
}

void TelaVirtualizacao::abrirRetratos(const vz::Maquina& maquina)
{
    abaMaquinas->abrirRetratos(maquina);
}

void TelaVirtualizacao::confirmarRestauroDeRetrato(const vz::Maquina& maquina, const QString& retrato)
{
    abaMaquinas->confirmarRestauroDeRetrato(maquina, retrato);
}

void TelaVirtualizacao::abrirArranque(const vz::Maquina& maquina)
{
    abaMaquinas->abrirArranque(maquina);
}

void TelaVirtualizacao::abrirHardware(const vz::Maquina& maquina)
{
    abaMaquinas->abrirHardware(maquina);
}

void TelaVirtualizacao::montarHardware(const vz::Maquina& maquina, const QList<vz::DiscoDaMaquina>& discos,
                                       const QList<QString>& imagens, const QList<vz::PlacaDaMaquina>& placas,
                                       const QList<vz::RedeVirtual>& redes, int ignorados)
{
    abaMaquinas->montarHardware(maquina, discos, imagens, placas, redes, ignorados);
}

void TelaVirtualizacao::abrirOrdemDeArranque()
{
    abaMaquinas->abrirOrdemDeArranque();
}

} // namespace zuna
