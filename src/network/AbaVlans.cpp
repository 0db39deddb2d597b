#include "network/AbaVlans.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSet>
#include <QVBoxLayout>

namespace zuna {

using dominio::interfaces::Placa;
using dominio::interfaces::Vlan;
namespace ifs = dominio::interfaces;

AbaVlans::AbaVlans(QWidget* pai) : PaginaDeAba(pai)
{
    auto* vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 10, 0, 0);
    vertical->setSpacing(6);

    auto* topo = new QHBoxLayout;
    auto* explicacao = new Rotulo(
        QStringLiteral("Uma VLAN separa redes que compartilham o mesmo cabo. Ela vive em cima de uma placa física."),
        11, Rotulo::Fraco, this);
    explicacao->definirQuebraDeLinha(true);
    topo->addWidget(explicacao);
    topo->addStretch();
    botaoNovaVlan = new BotaoCyber(QStringLiteral("NOVA VLAN"), BotaoCyber::Primaria, this);
    botaoNovaVlan->setObjectName(QStringLiteral("botaoNovaVlan"));
    botaoNovaVlan->definirCompacto(true);
    connect(botaoNovaVlan, &BotaoCyber::clicked, this, [this] { abrirNovaVlan(); });
    topo->addWidget(botaoNovaVlan);
    vertical->addLayout(topo);

    tabelaVlans = new TabelaCyber(this);
    tabelaVlans->setObjectName(QStringLiteral("tabelaVlans"));
    tabelaVlans->setColumnCount(NumColunas);
    tabelaVlans->setHorizontalHeaderLabels({QString(), QStringLiteral("NOME"), QStringLiteral("INTERFACE PAI"),
                                            QStringLiteral("VLAN ID"), QStringLiteral("IP/PREFIXO"),
                                            QStringLiteral("AÇÕES")});
    tabelaVlans->definirTipoDaColuna(ColSelos, TipoDeColuna::Selos);
    tabelaVlans->definirTipoDaColuna(ColVlanId, TipoDeColuna::Numero);
    tabelaVlans->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaVlans->verticalHeader()->setDefaultSectionSize(34);
    tabelaVlans->definirMensagemVazia(QStringLiteral("Nenhuma VLAN.\n\nServem para separar redes que usam o mesmo "
                                                     "cabo — cada VLAN se comporta como uma placa própria."));
    tabelaVlans->definirColunaDoNome(ColNome);
    // Read again each time this tab is shown: a long list is let go while it
    // is left, and no change acts on it until it is read again.
    tabelaEmLote::soltarAoSair(
        tabelaVlans, this, geracaoDasLinhas, vlans,
        [this] {
            vlansLidas = false;
            ++solturas;
        },
        TabelaCyber::Soltar::AoDeixarAAba);
    vertical->addWidget(tabelaVlans, 1);
    // Under the table: the elements its list held that no row shows.
    resumoVlans = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    resumoVlans->setObjectName(QStringLiteral("resumoVlans"));
    resumoVlans->definirQuebraDeLinha(true);
    resumoVlans->hide();
    tabelaVlans->definirResumo(resumoVlans, [this](int) {
        return dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("VLAN"), QStringLiteral("VLANs"), true);
    });
    vertical->addWidget(resumoVlans);
}

void AbaVlans::recarregar()
{
    ifs::pedirVlans(
        this, [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<Vlan>& lista, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            if (ok) {
                ilegiveisLidas = lista.ilegiveis;
                preencherVlans(lista);
            } else {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaVlans->marcarFalhaDeLeitura(erro);
            }
        });
}

void AbaVlans::preencherVlans(const QList<Vlan>& lista)
{
    vlans = lista;
    vlansLidas = true;
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    const QString equipamento = Sessao::instancia()->equipamento();
    foco::definirDisponivel(botaoNovaVlan, podeAlterar);
    botaoNovaVlan->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);

    // Thousands of VLANs: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, lista.size(),
        [lista] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(lista.size());
            for (const Vlan& v : lista) {
                LinhaDaTabela l;
                l.textos = {QString(),
                            v.nome,
                            v.parent,
                            QString::number(v.vlanId),
                            v.ip.isEmpty() ? QStringLiteral("(sem endereço)") : v.ip,
                            QString()};
                if (v.status != QLatin1String("active")) {
                    for (int c = ColNome; c <= ColEndereco; ++c)
                        l.definirTom(c, Rotulo::Fraco);
                }
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, lista, ilegiveis = ilegiveisLidas](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            resumoVlans->setVisible(ilegiveis > 0);
            mostrarLinhas(lista, linhas);
        });
}

namespace {

// The cards this session reaches the appliance through.
QStringList cartoesDaConexao(const QList<Placa>& placas)
{
    const QString equipamento = Sessao::instancia()->equipamento();
    QStringList nomes;
    for (const Placa& p : placas)
        if (ifs::ehPlacaDaConexao(p, equipamento))
            nomes << p.nome;
    return nomes;
}

} // namespace

void AbaVlans::definirPlacas(const QList<Placa>& lista)
{
    placas = lista;
    if (vlansLidas && cartoesDaConexao(placas) != placasDaConexao)
        preencherVlans(vlans);
}

void AbaVlans::mostrarLinhas(const QList<Vlan>& lista, QList<LinhaDaTabela>& linhas)
{
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    placasDaConexao = cartoesDaConexao(placas);
    const QSet<QString> daConexao(placasDaConexao.cbegin(), placasDaConexao.cend());
    tabelaVlans->definirChaveDaLinha([lista](int linha) { return lista.value(linha).nome; });
    // Whether each VLAN sits on the session's card, checked once for this fill.
    const DerivadoPorLinha<bool> naConexao(
        lista.size(), [lista, daConexao](int linha) { return daConexao.contains(lista.at(linha).parent); });
    tabelaVlans->definirSelos(ColSelos, [lista, naConexao](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const Vlan& v = lista.at(linha);
        const bool noAr = v.status == QLatin1String("active");
        QList<SeloDaCelula> selos{SeloDaCelula{noAr ? QStringLiteral("NO AR") : QStringLiteral("FORA"),
                                               noAr ? Selo::Ok : Selo::Fraco, QString()}};
        if (!v.existe)
            selos << SeloDaCelula{QStringLiteral("SÓ NO ARRANQUE"), Selo::Atencao, QString()};
        else if (!v.persistida)
            selos << SeloDaCelula{QStringLiteral("SOME NO REINÍCIO"), Selo::Perigo, QString()};
        if (naConexao(linha))
            selos << SeloDaCelula{QStringLiteral("NA SUA PLACA"), Selo::Ciano,
                                  QStringLiteral("Esta VLAN está na placa por onde você fala com o equipamento.")};
        return selos;
    });
    tabelaVlans->definirAcoes(ColAcoes, [this, lista, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const Vlan v = lista.at(linha);
        return {AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta placa"), podeAlterar, [this, v] {
            QMetaObject::invokeMethod(
                this, [this, v] { confirmarRemoverVlan(v); }, Qt::QueuedConnection);
        })};
    });
    tabelaVlans->preencherEmLote(std::move(linhas));
}

void AbaVlans::abrirNovaVlan(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QList<std::pair<QString, QString>> opcoes;
    for (const Placa& p : std::as_const(placas)) {
        if (p.tipo == QLatin1String("loopback") || p.vlanId > 0)
            continue;
        opcoes.append({p.nome, p.ipCidr.isEmpty() ? p.nome : QStringLiteral("%1  (%2)").arg(p.nome, p.ipCidr)});
    }
    if (opcoes.isEmpty()) {
        mostrarAviso(QStringLiteral("Não há placa física disponível para criar uma VLAN."), Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Nova VLAN"), this);
    d.acrescentarTexto(QStringLiteral("A VLAN vira uma placa nova, montada em cima da placa escolhida. O nome dela é "
                                      "criado pelo equipamento."),
                       Rotulo::Texto);
    CampoCyber* numero = d.acrescentarCampo(QStringLiteral("número da VLAN (1 a 4094)"), false);
    QComboBox* pai = d.acrescentarSeletor(QStringLiteral("Placa pai"), opcoes, QString());
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    const QList<Vlan> copia = vlans;
    d.definirConferencia([numero, pai, copia] {
        const QString erro = ifs::validarVlanId(numero->valor());
        if (!erro.isEmpty())
            return erro;
        const int id = numero->valor().trimmed().toInt();
        const QString placa = pai->currentData().toString();
        for (const Vlan& v : copia) {
            if (v.vlanId == id && v.parent == placa)
                return QStringLiteral("Já existe a VLAN %1 em %2.").arg(QString::number(id), placa);
        }
        return QString();
    });
    d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const int id = numero->valor().trimmed().toInt();
    const QString placa = pai->currentData().toString();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirNovaVlan({digitada, r}); };
    // A create whose answer never came is looked for in the VLANs: the tag on that card.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<Vlan>>(
        ifs::pedirVlans, [id, placa](const QList<Vlan>& lista) { return ifs::vlanNaLista(lista, id, placa); });
    enviarDoEditor(
        recusada, conferir,
        [this, id, placa, reabrir, conferir] {
            ifs::criarVlan(this, id, placa, concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

void AbaVlans::confirmarRemoverVlan(const Vlan& vlan)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover a VLAN %1?").arg(vlan.nome), this);
    d.acrescentarTexto(QStringLiteral("A placa virtual <b>%1</b> deixa de existir.").arg(escaparHtml(vlan.nome)),
                       Rotulo::Texto);
    if (!vlan.ip.isEmpty())
        d.acrescentarTexto(QStringLiteral("O endereço <b>%1</b> sai junto — quem alcançava o equipamento por ele "
                                          "perde o acesso.")
                               .arg(escaparHtml(vlan.ip)),
                           Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ifs::removerVlan(this, vlan.nome, concluirAlteracao());
}

} // namespace zuna
