#include "firewall/EditorDeNat.h"

#include "firewall/ChecagensDeFiltros.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

namespace zuna {

namespace nat = dominio::nat;

namespace {

EditorDeRegras::Opcoes opcoesDeAcao(const QString& cadeia)
{
    return EditorDeRegras::opcoesDeAcoes(nat::acoesDaCadeia(cadeia), &nat::textoDaAcao);
}

} // namespace

EditorDeNat::EditorDeNat(QWidget* pai, const QStringList& placas, const nat::Regra& regra, bool n)
    : EditorDeRegras(pai, placas, n, std::make_shared<Form>(), QStringLiteral("Nova regra de NAT"), regra.name,
                     QStringLiteral("NAT reescreve endereços: <b>srcnat</b> troca de onde o pacote parece vir, "
                                    "<b>dstnat</b> troca para onde ele vai.")),
      original(regra),
      campos(std::static_pointer_cast<Form>(comuns))
{
    Form& f = *campos;
    Dialogo* d = janela;

    d->abrirAba(QStringLiteral("general"), QStringLiteral("General"));
    acrescentarNome(QStringLiteral("ex: Masquerade_WAN"));
    const QString cadeia = regra.chain.isEmpty() ? QStringLiteral("srcnat") : regra.chain;
    acrescentarCadeia({{QStringLiteral("srcnat"), QStringLiteral("srcnat — saída, reescreve de onde veio")},
                       {QStringLiteral("dstnat"), QStringLiteral("dstnat — entrada, reescreve para onde vai")}},
                      cadeia);
    acrescentarOrigemEDestino(QStringLiteral("any, me, IP público ou list:NOME"));
    acrescentarProtocolo(nat::protocolos(), regra.protocol);
    acrescentarPortas(false, QStringLiteral("80 ou 80-443"));
    f.interface = acrescentarInterface(QStringLiteral("Interface de saída"), regra.out_interface, QString());
    acrescentarComentario();
    acrescentarRegistroEHabilitada(regra.log, regra.enabled);

    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    d->acrescentarSecao(QStringLiteral("CONDIÇÕES EXTRAS"));
    const QString estado = regra.tcp_state.isEmpty() ? QStringLiteral("any") : regra.tcp_state;
    f.estadoTcp = d->acrescentarSeletor(
        QStringLiteral("Estado do TCP"),
        comValorGuardado(palavras({QStringLiteral("any"), QStringLiteral("established"), QStringLiteral("setup")}),
                         estado),
        estado);
    f.soFragmentos =
        d->acrescentarCaixa(QStringLiteral("Só pacotes fragmentados (only fragments)"), regra.only_fragments);
    d->acrescentarSecao(QStringLiteral("REGISTRO"));
    acrescentarPrefixoLog(QStringLiteral("ex: SNAT_WAN"));
    acrescentarAgendamento(regra.days_mask);

    d->abrirAba(QStringLiteral("action"), QStringLiteral("Action"));
    const Opcoes acoes = opcoesDeAcao(cadeia);
    acrescentarAcao(QStringLiteral("O que faz (action)"), acoes,
                    regra.action.isEmpty() ? acoes.first().first : regra.action);
    f.enderecoTraduzido =
        d->acrescentarCampoRotulado(QStringLiteral("Traduzir p/ endereço"), QStringLiteral("ex: 10.0.0.50"), false);
    f.portaTraduzida =
        d->acrescentarCampoRotulado(QStringLiteral("Traduzir p/ porta"), QStringLiteral("ex: 22"), false);
    acrescentarPrevia();

    f.enderecoTraduzido->definirValor(regra.to_address);
    f.portaTraduzida->definirValor(regra.to_port);
    preencherComuns(regra);

    const auto atualizar = [this](bool protocoloMudou) { atualizarCamposDaAcaoNat(protocoloMudou); };
    ligarFormulario(
        {f.nome, f.origem, f.destino, f.portaDestino, f.comentario, f.enderecoTraduzido, f.portaTraduzida, f.prefixoLog,
         f.horaInicio, f.horaFim},
        {f.interface, f.estadoTcp}, {f.soFragmentos, f.registrar, f.habilitada}, [this] { pedirPrevia(); }, atualizar,
        [this] { return validar(); });
    QObject::connect(f.cadeia, &QComboBox::currentIndexChanged, d,
                     [this, atualizar] { trocarCadeia(&opcoesDeAcao, atualizar); });
    atualizarCamposDaAcaoNat(false);
    semEdicao = nat::objetoDaRegra(lerFormularioNat());
}

void EditorDeNat::atualizarCamposDaAcaoNat(bool protocoloMudou)
{
    Form& f = *campos;
    const QString acao = valorDoSeletor(f.acao);
    const QString cadeia = valorDoSeletor(f.cadeia);
    const bool tcpOuUdp = ajustarPortas(protocoloMudou);
    Dialogo::mostrarLinhaDe(f.enderecoTraduzido,
                            acao == QLatin1String("netmap") || acao == QLatin1String("dst-nat")
                                || acao == QLatin1String("src-nat"));
    Dialogo::mostrarLinhaDe(f.portaTraduzida,
                            tcpOuUdp && (acao == QLatin1String("dst-nat") || acao == QLatin1String("redirect")));
    if (acao == QLatin1String("netmap")) {
        f.enderecoTraduzido->setPlaceholderText(QStringLiteral("rede de destino, ex: 10.0.0.0/24"));
    } else if (acao == QLatin1String("redirect")) {
        f.portaTraduzida->setPlaceholderText(QStringLiteral("porta no próprio equipamento, ex: 3128"));
    } else if (acao == QLatin1String("dst-nat")) {
        f.enderecoTraduzido->setPlaceholderText(QStringLiteral("IP interno do servidor, ex: 10.0.0.50"));
        f.portaTraduzida->setPlaceholderText(QStringLiteral("porta interna, ex: 22"));
    } else if (acao == QLatin1String("src-nat")) {
        f.enderecoTraduzido->setPlaceholderText(QStringLiteral("IP público fixo de saída, ex: 200.100.50.10"));
    }
    f.textoDaAcao->definirTexto(nat::textoDaAcao(acao));
    if (cadeia == QLatin1String("dstnat")) {
        Dialogo::definirRotuloDe(f.interface, QStringLiteral("Interface de entrada"));
        f.interface->setToolTip(QStringLiteral("A placa por onde o pacote CHEGA e em que a tradução acontece. Em "
                                               "\"any\", o Zuna usa a interface pela qual este equipamento fala com a "
                                               "internet."));
    } else {
        Dialogo::definirRotuloDe(f.interface, QStringLiteral("Interface de saída"));
        f.interface->setToolTip(QStringLiteral("A placa por onde o pacote SAI e em que a tradução acontece. Em "
                                               "\"any\", o Zuna usa a interface pela qual este equipamento fala com a "
                                               "internet."));
    }
    f.temporizador->start();
}

nat::Regra EditorDeNat::lerFormularioNat() const
{
    const Form& f = *campos;
    nat::Regra r = original;
    lerComuns(r);
    r.to_address = f.enderecoTraduzido->valor().trimmed();
    r.to_port = f.portaTraduzida->valor().trimmed();
    r.out_interface = valorDoSeletor(f.interface);
    r.tcp_state = valorDoSeletor(f.estadoTcp);
    r.only_fragments = f.soFragmentos->isChecked();
    return r;
}

QString EditorDeNat::validar() const
{
    const Form& f = *campos;
    for (const QString& erro :
         {nat::validarNome(f.nome->valor()), validarLinhas(),
          nat::validarAcao(valorDoSeletor(f.acao), valorDoSeletor(f.cadeia)),
          dominio::filtros::validarEndereco(f.origem->valor(), QStringLiteral("origem")),
          dominio::filtros::validarEndereco(f.destino->valor(), QStringLiteral("destino")),
          dominio::filtros::validarPortas(f.portaDestino->valor(), QStringLiteral("destino")),
          validarAgendamento(f.horaInicio->valor(), f.horaFim->valor(), f.dias->mascara()),
          nat::validarTraducao(valorDoSeletor(f.acao), f.enderecoTraduzido->valor(), f.portaTraduzida->valor())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeNat::pedirPrevia()
{
    nat::prever(janela, lerFormularioNat(), aoPrever());
}

std::optional<EditorDeRegras::Salvamento> EditorDeNat::executar()
{
    const std::optional<nat::Regra> regra = confirmarRegra(
        [this] { return lerFormularioNat(); }, &nat::objetoDaRegra, &nat::afetaAdministracao,
        {QStringLiteral("Esta regra desvia a sua conexão"),
         QStringLiteral("Ela reescreve o destino da porta pela qual você administra este equipamento (%1)."),
         QStringLiteral("Ao aplicar, a sua próxima conexão pode cair em OUTRA máquina — e o sintoma é confuso, porque "
                        "alguma coisa responde.")});
    return salvamento(regra, &nat::salvar, &nat::pedirQuadro, &nat::objetoDaRegra);
}

} // namespace zuna
