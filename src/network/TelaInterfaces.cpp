#include "network/TelaInterfaces.h"

#include "core/Sessao.h"
#include "network/AbaPlacas.h"
#include "network/AbaVlans.h"
#include "network/AbaVxlans.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QVBoxLayout>

namespace zuna {

using dominio::interfaces::Placa;
namespace ifs = dominio::interfaces;

TelaInterfaces::TelaInterfaces(QWidget* pai) : Tela(QStringLiteral("interfaces"), QStringLiteral("Interfaces"), pai)
{
    montar();
}

void TelaInterfaces::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);

    auto* painel = new PainelCyber(QStringLiteral("INTERFACES_DE_REDE"), this);
    raiz->addWidget(painel, 1);
    auto* conteudo = new QWidget;
    auto* vertical = new QVBoxLayout(conteudo);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(8);

    situacao = linhaDeAviso();
    situacao->setObjectName(QStringLiteral("situacao"));
    vertical->addWidget(situacao);

    abas = new Abas(conteudo);
    abaPlacas = new AbaPlacas;
    abaVlans = new AbaVlans;
    abaVxlans = new AbaVxlans;
    abas->acrescentar(QStringLiteral("placas"), QStringLiteral("Placas"), abaPlacas);
    abas->acrescentar(QStringLiteral("vlans"), QStringLiteral("VLANs"), abaVlans);
    abas->acrescentar(QStringLiteral("vxlans"), QStringLiteral("VXLANs"), abaVxlans);
    vertical->addWidget(abas, 1);
    painel->definirConteudo(conteudo);

    usarAbas(abas);
    connect(abas, &Abas::mudou, this, [this] { recarregar(); });
    // The cards let go while the screen is left go whole: the tabs' copies
    // too, as before the first read.
    connect(abaPlacas->tabela(), &TabelaCyber::listaSolta, this, [this] {
        ++solturas;
        abaVlans->definirPlacas({});
        abaVxlans->definirPlacas({});
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(placas, {}));
    });
    connect(abaPlacas, &AbaPlacas::pediuAlternar, this, &TelaInterfaces::alternarPlaca);
    connect(abaPlacas, &AbaPlacas::pediuDetalhes, this, &TelaInterfaces::abrirDetalhes);
    connect(abaPlacas, &AbaPlacas::pediuConfiguracao, this, &TelaInterfaces::abrirConfiguracao);
}

void TelaInterfaces::aoEntrar()
{
    Tela::aoEntrar();
    limparAviso();
    recarregar();
}

void TelaInterfaces::recarregar()
{
    // The card list is read off the GUI thread, so its reply may be handled
    // after a later one: the shown tab's own list is asked once the cards are
    // in place (or their read failed).
    ifs::pedirPlacas(
        this, [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<Placa>& lista, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            leituraDaTabela::dizerResposta(this, abaPlacas->tabela(), ok, lista, erro,
                                           {QStringLiteral("placa de rede"), QStringLiteral("placas de rede"), true},
                                           [this](const auto& lidas) { preencherPlacas(lidas); });
            Tela::recarregar();
        });
}

void TelaInterfaces::preencherPlacas(const QList<Placa>& lista)
{
    placas = lista;
    abaVlans->definirPlacas(placas);
    abaVxlans->definirPlacas(placas);
    abaPlacas->preencher(placas, podeAlterar(), Sessao::instancia()->equipamento());
}

void TelaInterfaces::alternarPlaca(const Placa& placa)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString nome = escaparHtml(placa.nome);
    Dialogo d(placa.ativa ? QStringLiteral("Desligar a placa %1?").arg(placa.nome)
                          : QStringLiteral("Ligar a placa %1?").arg(placa.nome),
              this);
    if (placa.ativa) {
        d.acrescentarTexto(QStringLiteral("A placa <b>%1</b> para de funcionar. Tudo que passa por ela — endereços, "
                                          "rotas, serviços — sai do ar.")
                               .arg(nome),
                           Rotulo::Texto);
        if (ifs::ehPlacaDaConexao(placa, Sessao::instancia()->equipamento())) {
            d.acrescentarTexto(QStringLiteral("<b>É por esta placa que você está falando com o equipamento agora.</b> "
                                              "Desligando-a, você perde o acesso na hora — e não há como religá-la "
                                              "à distância."),
                               Rotulo::Perigo);
            d.acrescentarTexto(QStringLiteral("Para voltar, alguém precisa estar perto do equipamento, ou usar outra "
                                              "placa que ainda esteja de pé."),
                               Rotulo::Atencao);
            d.exigirDigitar(placa.nome);
        }
        d.definirBotoes(QStringLiteral("Desligar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    } else {
        d.acrescentarTexto(QStringLiteral("A placa <b>%1</b> volta a funcionar.").arg(nome), Rotulo::Texto);
        d.definirBotoes(QStringLiteral("Ligar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    }
    if (d.exec() != QDialog::Accepted)
        return;
    ifs::definirAtiva(this, placa.nome, !placa.ativa, concluirAlteracao());
}

} // namespace zuna
