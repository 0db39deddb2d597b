#include "firewall/EditorDeFiltro.h"

#include "core/Leitura.h"
#include "firewall/ChecagensDeFiltros.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTimer>

namespace zuna {

namespace fil = dominio::filtros;

namespace {

QString ouPadrao(const QString& guardado, const char* padrao)
{
    return guardado.isEmpty() ? QString::fromLatin1(padrao) : guardado;
}

} // namespace

EditorDeFiltro::EditorDeFiltro(QWidget* pai, const QStringList& placas, const fil::Regra& regra, bool n)
    : EditorDeRegras(pai, placas, n, std::make_shared<Form>(), QStringLiteral("Nova regra de filtro"), regra.name,
                     QStringLiteral("As regras são avaliadas em ordem. A primeira que combinar decide o que "
                                    "acontece com o pacote.")),
      original(regra),
      campos(std::static_pointer_cast<Form>(comuns))
{
    Form& f = *campos;
    Dialogo* d = janela;

    // Principal
    d->abrirAba(QStringLiteral("principal"), QStringLiteral("Principal"));
    acrescentarNome(QStringLiteral("ex: Bloquear_Acesso_Externo"));
    acrescentarCadeia({{QStringLiteral("forward"), QStringLiteral("forward — repasse, atravessa o equipamento")},
                       {QStringLiteral("input"), QStringLiteral("input — entra, para o próprio equipamento")},
                       {QStringLiteral("output"), QStringLiteral("output — sai, partindo do equipamento")}},
                      ouPadrao(regra.chain, "forward"));
    acrescentarOrigemEDestino(QStringLiteral("any, me, 10.0.0.0/8 ou list:NOME"));
    acrescentarProtocolo(fil::protocolos(), regra.protocol);
    acrescentarPortas(true, QStringLiteral("80 ou 80-443 ou 80,443"));
    f.interfaceEntrada = acrescentarInterface(QStringLiteral("Interface de entrada"), regra.in_interface,
                                              QStringLiteral("Por onde o pacote CHEGA (vira `recv` no ipfw). Usada nas "
                                                             "chains input e forward; em output ela é ignorada."));
    f.interfaceSaida = acrescentarInterface(QStringLiteral("Interface de saída"), regra.out_interface,
                                            QStringLiteral("Por onde o pacote SAI (vira `xmit` no ipfw). Usada nas "
                                                           "chains output e forward; em input ela é ignorada."));
    acrescentarComentario();

    // Avançado
    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    acrescentarPrefixoLog(QStringLiteral("ex: DROP_EXTERNO"));
    const QString estado = ouPadrao(regra.tcp_state, "any");
    f.estadoTcp = d->acrescentarSeletor(QStringLiteral("Estado do TCP"),
                                        comValorGuardado(palavras(fil::estadosTcp()), estado), estado);
    f.limiteOrigem =
        d->acrescentarCampoRotulado(QStringLiteral("Limite por origem"), QStringLiteral("0 = sem limite"), false);
    f.tiposIcmp =
        d->acrescentarCampoRotulado(QStringLiteral("Tipos de ICMP"), QStringLiteral("ex: 0,8,11 (só com ICMP)"), false);
    f.manterEstado = d->acrescentarCaixa(
        QStringLiteral("Manter estado da conexão (keep-state) — a volta passa sozinha"), regra.keep_state);
    f.soFragmentos =
        d->acrescentarCaixa(QStringLiteral("Só pacotes fragmentados (only fragments)"), regra.only_fragments);
    acrescentarAgendamento(regra.days_mask);

    // Ação
    d->abrirAba(QStringLiteral("acao"), QStringLiteral("Ação"));
    acrescentarAcao(QStringLiteral("O que faz (action)"), opcoesDeAcoes(fil::acoes(), &fil::descreverAcao),
                    ouPadrao(regra.action, "reject"));
    f.alvo = d->acrescentarCampoRotulado(QStringLiteral("Alvo da ação"), QStringLiteral("só para skipto e fwd"), false);
    f.linhaMandarPara = new QWidget;
    {
        auto* linha = new QHBoxLayout(f.linhaMandarPara);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(6);
        auto* rotulo = new Rotulo(QStringLiteral("Mandar para:"), 12, Rotulo::Texto, f.linhaMandarPara);
        rotulo->setFixedWidth(190);
        linha->addWidget(rotulo);
        for (const auto& [texto, numero] :
             QList<QPair<QString, QString>>{{QStringLiteral("NAT (30000)"), QStringLiteral("30000")},
                                            {QStringLiteral("Pular tudo (65000)"), QStringLiteral("65000")}}) {
            auto* b = new BotaoCyber(texto, BotaoCyber::Neutra, f.linhaMandarPara);
            b->definirCompacto(true);
            CampoCyber* alvo = f.alvo;
            const QString n = numero;
            QObject::connect(b, &QAbstractButton::clicked, alvo, [alvo, n] { alvo->definirValor(n); });
            linha->addWidget(b);
        }
        linha->addStretch(1);
    }
    d->acrescentarWidget(f.linhaMandarPara);
    f.dicaDoAlvo = new Rotulo(QString(), 11, Rotulo::Fraco);
    f.dicaDoAlvo->definirQuebraDeLinha(true);
    d->acrescentarWidget(f.dicaDoAlvo);
    acrescentarPrevia();
    acrescentarRegistroEHabilitada(regra.log, regra.enabled);

    // The rule's values.
    // The limit as listed, also when the tool gave it as text ("50").
    const QString limite = regra.lido.contains(QLatin1String("limit_src"))
        ? dominio::leitura::textoOuNumero(regra.lido, "limit_src").trimmed()
        : QString::number(regra.limit_src);
    f.limiteOrigem->definirValor(novo || limite.isEmpty() || limite == QLatin1String("0") ? QString() : limite);
    f.tiposIcmp->definirValor(regra.icmp_types);
    f.alvo->definirValor(regra.action_target);
    preencherComuns(regra);

    ligarFormulario(
        {f.nome, f.origem, f.destino, f.portaOrigem, f.portaDestino, f.comentario, f.prefixoLog, f.limiteOrigem,
         f.tiposIcmp, f.horaInicio, f.horaFim, f.alvo},
        {f.cadeia, f.interfaceEntrada, f.interfaceSaida, f.estadoTcp},
        {f.manterEstado, f.soFragmentos, f.registrar, f.habilitada}, [this] { pedirPrevia(); },
        [this](bool protocoloMudou) { atualizarCamposDaAcao(protocoloMudou); }, [this] { return validar(); });
    atualizarCamposDaAcao(false);
    semEdicao = fil::objetoDaRegra(lerFormulario());
}

void EditorDeFiltro::atualizarCamposDaAcao(bool protocoloMudou)
{
    Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    ajustarPortas(protocoloMudou);
    Dialogo::mostrarLinhaDe(f.tiposIcmp, protocolo == QLatin1String("icmp"));

    const bool pula = acao == QLatin1String("skipto");
    const bool desvia = acao == QLatin1String("fwd");
    Dialogo::mostrarLinhaDe(f.alvo, pula || desvia);
    f.linhaMandarPara->setVisible(pula);
    if (pula) {
        f.alvo->setPlaceholderText(QStringLiteral("ex: 30000 (começo do NAT)"));
        f.dicaDoAlvo->definirTexto(QStringLiteral(
            "Pula direto para a regra com esse número. Só vale para FRENTE: como esta é uma regra de filtro "
            "(20000+), apontar para Mangle (5000) ou Banda (10000) não faz nada — o pacote segue como se o skipto "
            "não existisse. O número de cada regra está na coluna # da lista."));
    } else if (desvia) {
        f.alvo->setPlaceholderText(QStringLiteral("ex: 10.0.0.5 ou 10.0.0.5:8080"));
        f.dicaDoAlvo->definirTexto(
            QStringLiteral("Encaminha os pacotes que casarem para este endereço, com porta opcional."));
    } else {
        f.dicaDoAlvo->definirTexto(QString());
    }
    f.dicaDoAlvo->setVisible(!f.dicaDoAlvo->texto().isEmpty());
    f.textoDaAcao->definirTexto(fil::descreverAcao(acao));
    f.temporizador->start();
}

fil::Regra EditorDeFiltro::lerFormulario() const
{
    const Form& f = *campos;
    fil::Regra r = original;
    lerComuns(r);
    r.action_target = f.alvo->valor().trimmed();
    r.icmp_types = f.tiposIcmp->valor().trimmed();
    r.in_interface = valorDoSeletor(f.interfaceEntrada);
    r.out_interface = valorDoSeletor(f.interfaceSaida);
    r.tcp_state = valorDoSeletor(f.estadoTcp);
    bool ok = false;
    const int limite = f.limiteOrigem->valor().trimmed().toInt(&ok, 10);
    r.limit_src = ok ? limite : 0;
    r.keep_state = f.manterEstado->isChecked();
    r.only_fragments = f.soFragmentos->isChecked();
    return r;
}

QString EditorDeFiltro::validar() const
{
    const Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    for (const QString& erro :
         {fil::validarNome(f.nome->valor()), validarLinhas(), fil::validarCadeia(valorDoSeletor(f.cadeia)),
          fil::validarAcao(acao), fil::validarProtocolo(protocolo),
          fil::validarEndereco(f.origem->valor(), QStringLiteral("origem")),
          fil::validarEndereco(f.destino->valor(), QStringLiteral("destino")),
          fil::validarPortas(f.portaOrigem->valor(), QStringLiteral("origem")),
          fil::validarPortas(f.portaDestino->valor(), QStringLiteral("destino")),
          fil::validarPortaComProtocolo(f.portaOrigem->valor(), f.portaDestino->valor(), protocolo),
          validarNumero(f.limiteOrigem->valor(), QStringLiteral("Limite por origem"), 0, 65535),
          validarAgendamento(f.horaInicio->valor(), f.horaFim->valor(), f.dias->mascara()),
          fil::validarAlvo(acao, f.alvo->valor())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeFiltro::pedirPrevia()
{
    fil::prever(janela, lerFormulario(), aoPrever());
}

std::optional<EditorDeRegras::Salvamento> EditorDeFiltro::executar()
{
    const std::optional<fil::Regra> regra = confirmarRegra(
        [this] { return lerFormulario(); }, &fil::objetoDaRegra, &fil::bloqueiaSeuAcesso,
        {QStringLiteral("Esta regra alcança a sua conexão"),
         QStringLiteral("Do jeito que está, ela <b>bloqueia o endereço com que você está falando com o equipamento</b> "
                        "(%1)."),
         QStringLiteral("Salvar não derruba nada agora — a queda vem no APLICAR. Até lá, garanta que existe uma regra "
                        "LIBERANDO a administração antes desta na ordem.")});
    return salvamento(regra, &fil::salvar, &fil::pedirQuadro, &fil::objetoDaRegra);
}

} // namespace zuna
