#include "firewall/EditorDeMangle.h"

#include "firewall/ChecagensDeFiltros.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

namespace zuna {

namespace mangle = dominio::mangle;

namespace {

EditorDeRegras::Opcoes opcoesDeAcaoDeMangle(const QString& cadeia)
{
    return EditorDeRegras::opcoesDeAcoes(mangle::acoesDaCadeia(cadeia), &mangle::textoDaAcao);
}

} // namespace

EditorDeMangle::EditorDeMangle(QWidget* pai, const QStringList& placas, const mangle::Regra& regra, bool n)
    : EditorDeRegras(pai, placas, n, std::make_shared<Form>(), QStringLiteral("Nova regra de mangle"), regra.name,
                     QStringLiteral("Mangle marca e classifica tráfego — não bloqueia nada. Para usar no Controle de "
                                    "Banda, escolha <b>mark-packet</b> e anote o número da marca.")),
      original(regra),
      campos(std::static_pointer_cast<Form>(comuns))
{
    Form& f = *campos;
    Dialogo* d = janela;
    const QString cadeia = regra.chain.isEmpty() ? QStringLiteral("prerouting") : regra.chain;
    const QString acao = regra.action.isEmpty() ? QStringLiteral("mark-packet") : regra.action;

    d->abrirAba(QStringLiteral("general"), QStringLiteral("General"));
    acrescentarNome(QStringLiteral("ex: Mark_PPPoE_Download"));
    acrescentarCadeia(palavras(mangle::cadeias()), cadeia);
    acrescentarOrigemEDestino(QStringLiteral("any, me, 10.0.0.0/8 ou list:NOME"));
    acrescentarProtocolo(mangle::protocolos(), regra.protocol);
    acrescentarPortas(true, QStringLiteral("80 ou 80-443 ou 80,443"));
    f.interfaceEntrada = acrescentarInterface(QStringLiteral("Interface de entrada"), regra.in_interface,
                                              QStringLiteral("Por onde o pacote CHEGA (vira `recv` no ipfw)."));
    f.interfaceSaida = acrescentarInterface(QStringLiteral("Interface de saída"), regra.out_interface,
                                            QStringLiteral("Por onde o pacote SAI (vira `xmit` no ipfw)."));
    f.estadoDaConexao = d->acrescentarSeletor(
        QStringLiteral("Estado da conexão"),
        comValorGuardado({{QString(), QStringLiteral("any")},
                          {QStringLiteral("new"), QStringLiteral("new — abertura da conexão (SYN)")},
                          {QStringLiteral("established"), QStringLiteral("established — conexão já aberta")}},
                         regra.connection_state),
        regra.connection_state);
    acrescentarComentario();

    // The size and mark matchers sit in "Avançado": with them in "General" the
    // dialog is taller than a 1280×720 screen and its buttons fall off it.
    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    f.tamanhoDoPacote =
        d->acrescentarCampoRotulado(QStringLiteral("Tamanho do pacote"), QStringLiteral("em bytes, ex: 1024"), false);
    f.marcaDoPacote = d->acrescentarCampoRotulado(QStringLiteral("Casar marca do pacote"),
                                                  QStringLiteral("1 a 65534 — pacotes já marcados"), false);
    f.marcaDaConexao = d->acrescentarCampoRotulado(QStringLiteral("Casar marca da conexão"),
                                                   QStringLiteral("0 a 63 (DSCP) — conexões já marcadas"), false);
    d->acrescentarSecao(QStringLiteral("REGISTRO"));
    acrescentarPrefixoLog(QStringLiteral("ex: MARK_VOIP"));
    acrescentarAgendamento(regra.days_mask);

    d->abrirAba(QStringLiteral("action"), QStringLiteral("Action"));
    acrescentarAcao(QStringLiteral("O que carimba (action)"), opcoesDeAcaoDeMangle(cadeia), acao);
    f.valor = d->acrescentarCampoRotulado(QStringLiteral("Valor da ação"), mangle::rotuloDoValor(acao), false);
    acrescentarPrevia();
    acrescentarRegistroEHabilitada(regra.log, regra.enabled);

    f.tamanhoDoPacote->definirValor(regra.packet_size);
    f.marcaDoPacote->definirValor(regra.packet_mark);
    f.marcaDaConexao->definirValor(regra.connection_mark);
    f.valor->definirValor(mangle::valorDaAcao(regra, acao));
    preencherComuns(regra);

    const auto atualizar = [this](bool protocoloMudou) { atualizarCamposMangle(protocoloMudou); };
    ligarFormulario(
        {f.nome, f.origem, f.destino, f.portaOrigem, f.portaDestino, f.comentario, f.tamanhoDoPacote, f.marcaDoPacote,
         f.marcaDaConexao, f.valor, f.prefixoLog, f.horaInicio, f.horaFim},
        {f.interfaceEntrada, f.interfaceSaida, f.estadoDaConexao}, {f.registrar, f.habilitada},
        [this] { pedirPrevia(); }, atualizar, [this] { return validar(); });
    QObject::connect(f.cadeia, &QComboBox::currentIndexChanged, d,
                     [this, atualizar] { trocarCadeia(&opcoesDeAcaoDeMangle, atualizar); });
    atualizarCamposMangle(false);
    semEdicao = mangle::objetoDaRegra(lerFormularioMangle());
}

void EditorDeMangle::atualizarCamposMangle(bool protocoloMudou)
{
    Form& f = *campos;
    const QString acao = valorDoSeletor(f.acao);
    ajustarPortas(protocoloMudou);
    Dialogo::mostrarLinhaDe(f.valor,
                            acao != QLatin1String("passthrough") && acao != QLatin1String("accept")
                                && acao != QLatin1String("log"));
    f.valor->setPlaceholderText(mangle::rotuloDoValor(acao));
    f.textoDaAcao->definirTexto(mangle::textoDaAcao(acao));
    f.temporizador->start();
}

mangle::Regra EditorDeMangle::lerFormularioMangle() const
{
    const Form& f = *campos;
    mangle::Regra r = original;
    lerComuns(r);
    r.in_interface = valorDoSeletor(f.interfaceEntrada);
    r.out_interface = valorDoSeletor(f.interfaceSaida);
    r.connection_state = valorDoSeletor(f.estadoDaConexao);
    r.packet_size = f.tamanhoDoPacote->valor().trimmed();
    r.packet_mark = f.marcaDoPacote->valor().trimmed();
    r.connection_mark = f.marcaDaConexao->valor().trimmed();
    mangle::definirValorDaAcao(r, r.action, f.valor->valor().trimmed());
    return r;
}

QString EditorDeMangle::validar() const
{
    const Form& f = *campos;
    for (const QString& erro :
         {mangle::validarNome(f.nome->valor()), validarLinhas(),
          mangle::validarAcao(valorDoSeletor(f.acao), valorDoSeletor(f.cadeia)),
          dominio::filtros::validarEndereco(f.origem->valor(), QStringLiteral("origem")),
          dominio::filtros::validarEndereco(f.destino->valor(), QStringLiteral("destino")),
          dominio::filtros::validarPortas(f.portaOrigem->valor(), QStringLiteral("origem")),
          dominio::filtros::validarPortas(f.portaDestino->valor(), QStringLiteral("destino")),
          mangle::validarTamanhoDoPacote(f.tamanhoDoPacote->valor()),
          validarNumero(f.marcaDoPacote->valor(), QStringLiteral("Casar marca do pacote"), 1, 65534),
          validarNumero(f.marcaDaConexao->valor(), QStringLiteral("Casar marca da conexão"), 0, 63),
          validarAgendamento(f.horaInicio->valor(), f.horaFim->valor(), f.dias->mascara()),
          mangle::validarValor(valorDoSeletor(f.acao), f.valor->valor())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeMangle::pedirPrevia()
{
    mangle::prever(janela, lerFormularioMangle(), aoPrever());
}

std::optional<EditorDeRegras::Salvamento> EditorDeMangle::executar()
{
    const std::optional<mangle::Regra> regra = confirmarRegra(
        [this] { return lerFormularioMangle(); }, &mangle::objetoDaRegra, &mangle::afetaAdministracao,
        {QStringLiteral("Esta regra muda o caminho da sua conexão"),
         QStringLiteral("Ela manda o tráfego que envolve <b>%1</b> para outra tabela de rotas."),
         QStringLiteral("Se essa tabela não tiver o caminho de volta, o efeito é o mesmo de um bloqueio — só que nada "
                        "aqui diz \"bloquear\".")});
    return salvamento(regra, &mangle::salvar, &mangle::pedirQuadro, &mangle::objetoDaRegra);
}

} // namespace zuna
