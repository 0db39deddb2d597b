#include "firewall/EditorDeFiltro.h"

#include "firewall/ChecagensDeFiltros.h"
#include "firewall/TelaFirewall.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace zuna {

namespace fil = dominio::filtros;

namespace {

using Opcoes = QList<QPair<QString, QString>>;

Opcoes palavras(const QStringList& lista)
{
    Opcoes o;
    for (const QString& p : lista)
        o.append({p, p});
    return o;
}

QString ouPadrao(const QString& guardado, const char* padrao)
{
    return guardado.isEmpty() ? QString::fromLatin1(padrao) : guardado;
}

} // namespace

EditorDeFiltro::EditorDeFiltro(TelaFirewall* t, const fil::Regra& regra, bool n)
    : tela(t), original(regra), novo(n), campos(std::make_shared<Form>())
{
    Form& f = *campos;
    janela = new Dialogo(novo ? QStringLiteral("Nova regra de filtro") : QStringLiteral("Regra %1").arg(regra.name),
                         tela);
    Dialogo* d = janela;
    d->acrescentarTexto(QStringLiteral("As regras são avaliadas em ordem. A primeira que combinar decide o que "
                                       "acontece com o pacote."),
                        Rotulo::Texto);

    // Principal
    d->abrirAba(QStringLiteral("principal"), QStringLiteral("Principal"));
    f.nome = d->acrescentarCampoRotulado(QStringLiteral("Nome da regra"), QStringLiteral("ex: Bloquear_Acesso_Externo"),
                                         false);
    const Opcoes cadeias{{QStringLiteral("forward"), QStringLiteral("forward — repasse, atravessa o equipamento")},
                         {QStringLiteral("input"), QStringLiteral("input — entra, para o próprio equipamento")},
                         {QStringLiteral("output"), QStringLiteral("output — sai, partindo do equipamento")}};
    const QString cadeia = ouPadrao(regra.chain, "forward");
    f.cadeia = d->acrescentarSeletor(QStringLiteral("Onde age (chain)"), comValorGuardado(cadeias, cadeia), cadeia);
    f.origem = d->acrescentarCampoRotulado(QStringLiteral("Origem (de onde vem)"),
                                           QStringLiteral("any, me, 192.168.1.0/24 ou list:NOME"), false);
    f.destino = d->acrescentarCampoRotulado(QStringLiteral("Destino (para onde vai)"),
                                            QStringLiteral("any, me, 10.0.0.0/8 ou list:NOME"), false);
    const QString protocolo = ouPadrao(regra.protocol, "any");
    f.protocolo = d->acrescentarSeletor(QStringLiteral("Protocolo"), comValorGuardado(palavras(fil::protocolos()), protocolo),
                                        protocolo);
    f.portaOrigem = d->acrescentarCampoRotulado(QStringLiteral("Porta de origem"), QStringLiteral("vazio = qualquer"),
                                                false);
    f.portaDestino = d->acrescentarCampoRotulado(QStringLiteral("Porta de destino"),
                                                 QStringLiteral("80 ou 80-443 ou 80,443"), false);
    const QString entrada = ouPadrao(regra.in_interface, "any");
    f.interfaceEntrada = d->acrescentarSeletor(QStringLiteral("Interface de entrada"),
                                               montarOpcoesDeInterface(tela->placas(), regra.in_interface), entrada);
    f.interfaceEntrada->setToolTip(QStringLiteral("Por onde o pacote CHEGA (vira `recv` no ipfw). Usada nas chains "
                                                  "input e forward; em output ela é ignorada."));
    const QString saida = ouPadrao(regra.out_interface, "any");
    f.interfaceSaida = d->acrescentarSeletor(QStringLiteral("Interface de saída"),
                                             montarOpcoesDeInterface(tela->placas(), regra.out_interface), saida);
    f.interfaceSaida->setToolTip(QStringLiteral("Por onde o pacote SAI (vira `xmit` no ipfw). Usada nas chains "
                                                "output e forward; em input ela é ignorada."));
    f.comentario = d->acrescentarCampoRotulado(QStringLiteral("Comentário"),
                                               QStringLiteral("descrição da regra (opcional)"), false);

    // Avançado
    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    f.prefixoLog = d->acrescentarCampoRotulado(QStringLiteral("Prefixo no log"), QStringLiteral("ex: DROP_EXTERNO"),
                                               false);
    const QString estado = ouPadrao(regra.tcp_state, "any");
    f.estadoTcp = d->acrescentarSeletor(QStringLiteral("Estado do TCP"),
                                        comValorGuardado(palavras(fil::estadosTcp()), estado), estado);
    f.limiteOrigem = d->acrescentarCampoRotulado(QStringLiteral("Limite por origem"), QStringLiteral("0 = sem limite"),
                                                 false);
    f.tiposIcmp = d->acrescentarCampoRotulado(QStringLiteral("Tipos de ICMP"),
                                              QStringLiteral("ex: 0,8,11 (só com ICMP)"), false);
    f.manterEstado = d->acrescentarCaixa(
        QStringLiteral("Manter estado da conexão (keep-state) — a volta passa sozinha"), regra.keep_state);
    f.soFragmentos = d->acrescentarCaixa(QStringLiteral("Só pacotes fragmentados (only fragments)"),
                                         regra.only_fragments);
    d->acrescentarSecao(QStringLiteral("AGENDAMENTO (em branco = vale 24 horas por dia)"));
    f.horaInicio = d->acrescentarCampoRotulado(QStringLiteral("Hora de início"), QStringLiteral("08:00"), false);
    f.horaFim = d->acrescentarCampoRotulado(QStringLiteral("Hora de fim"), QStringLiteral("18:00"), false);
    f.dias = new SeletorDeDias(regra.days_mask);
    d->acrescentarWidget(f.dias);

    // Ação
    d->abrirAba(QStringLiteral("acao"), QStringLiteral("Ação"));
    Opcoes acoes;
    for (const QString& a : fil::acoes()) {
        const QString texto = fil::descreverAcao(a);
        acoes.append({a, texto.isEmpty() ? a : QStringLiteral("%1 — %2").arg(a, texto)});
    }
    const QString acao = ouPadrao(regra.action, "reject");
    f.acao = d->acrescentarSeletor(QStringLiteral("O que faz (action)"), comValorGuardado(acoes, acao), acao);
    f.textoDaAcao = new Rotulo(QString(), 12, Rotulo::Fraco);
    f.textoDaAcao->definirQuebraDeLinha(true);
    d->acrescentarWidget(f.textoDaAcao);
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
            auto* b = new QPushButton(texto, f.linhaMandarPara);
            b->setCursor(Qt::PointingHandCursor);
            CampoCyber* alvo = f.alvo;
            const QString n = numero;
            QObject::connect(b, &QPushButton::clicked, alvo, [alvo, n] { alvo->setText(n); });
            linha->addWidget(b);
        }
        linha->addStretch(1);
    }
    d->acrescentarWidget(f.linhaMandarPara);
    f.dicaDoAlvo = new Rotulo(QString(), 11, Rotulo::Fraco);
    f.dicaDoAlvo->definirQuebraDeLinha(true);
    d->acrescentarWidget(f.dicaDoAlvo);
    f.previa = criarCaixaDePrevia();
    d->acrescentarWidget(f.previa.caixa);
    f.registrar = d->acrescentarCaixa(QStringLiteral("Registrar no log quando esta regra agir"), novo ? false : regra.log);
    f.habilitada = d->acrescentarCaixa(QStringLiteral("Regra habilitada"), novo ? true : regra.enabled);

    // The rule's values.
    f.nome->setText(regra.name);
    f.origem->setText(novo ? QStringLiteral("any") : regra.src_address);
    f.destino->setText(novo ? QStringLiteral("any") : regra.dst_address);
    f.portaOrigem->setText(regra.src_port);
    f.portaDestino->setText(regra.dst_port);
    f.comentario->setText(regra.comment);
    f.prefixoLog->setText(regra.log_prefix);
    f.limiteOrigem->setText(novo || regra.limit_src < 1 ? QString() : QString::number(regra.limit_src));
    f.tiposIcmp->setText(regra.icmp_types);
    f.horaInicio->setText(regra.time_start);
    f.horaFim->setText(regra.time_end);
    f.alvo->setText(regra.action_target);
    f.ultimoProtocolo = valorDoSeletor(f.protocolo);

    // Live preview: every change restarts the one timer; its end asks the appliance.
    f.temporizador = criarTemporizadorDePrevia(d, [this] { pedirPrevia(); });
    reiniciarAoMudar(f.temporizador,
                     {f.nome, f.origem, f.destino, f.portaOrigem, f.portaDestino, f.comentario, f.prefixoLog,
                      f.limiteOrigem, f.tiposIcmp, f.horaInicio, f.horaFim, f.alvo},
                     {f.cadeia, f.interfaceEntrada, f.interfaceSaida, f.estadoTcp},
                     {f.manterEstado, f.soFragmentos, f.registrar, f.habilitada});
    QTimer* timer = f.temporizador;
    f.dias->definirAoMudar([timer] { timer->start(); });
    QObject::connect(f.acao, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposDaAcao(false); });
    QObject::connect(f.protocolo, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposDaAcao(true); });

    d->definirConferencia([this] { return validar(); });
    d->definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    atualizarCamposDaAcao(false);
}

EditorDeFiltro::~EditorDeFiltro()
{
    if (janela)
        delete janela.data();
}

void EditorDeFiltro::atualizarCamposDaAcao(bool protocoloMudou)
{
    Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    protocoloMudou = protocoloMudou && protocolo != f.ultimoProtocolo;
    f.ultimoProtocolo = protocolo;

    // Ports belong to TCP and UDP. They are emptied only when the user picks
    // another protocol: a stored rule whose ports do not fit its protocol
    // opens with them in view, and the check on confirm says why.
    const bool tcpOuUdp = protocolo == QLatin1String("tcp") || protocolo == QLatin1String("udp");
    bool portas = tcpOuUdp;
    if (!tcpOuUdp) {
        if (protocoloMudou) {
            f.portaOrigem->clear();
            f.portaDestino->clear();
        } else {
            portas = !f.portaOrigem->text().isEmpty() || !f.portaDestino->text().isEmpty();
        }
    }
    Dialogo::mostrarLinhaDe(f.portaOrigem, portas);
    Dialogo::mostrarLinhaDe(f.portaDestino, portas);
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
    if (novo)
        r.id = 0;
    r.name = f.nome->text().trimmed();
    r.src_address = f.origem->text().trimmed();
    r.dst_address = f.destino->text().trimmed();
    r.src_port = f.portaOrigem->text().trimmed();
    r.dst_port = f.portaDestino->text().trimmed();
    r.comment = f.comentario->text().trimmed();
    r.action_target = f.alvo->text().trimmed();
    r.log_prefix = f.prefixoLog->text().trimmed();
    r.icmp_types = f.tiposIcmp->text().trimmed();
    r.time_start = f.horaInicio->text().trimmed();
    r.time_end = f.horaFim->text().trimmed();
    r.chain = valorDoSeletor(f.cadeia);
    r.action = valorDoSeletor(f.acao);
    r.protocol = valorDoSeletor(f.protocolo);
    r.in_interface = valorDoSeletor(f.interfaceEntrada);
    r.out_interface = valorDoSeletor(f.interfaceSaida);
    r.tcp_state = valorDoSeletor(f.estadoTcp);
    bool ok = false;
    const int limite = f.limiteOrigem->text().trimmed().toInt(&ok, 10);
    r.limit_src = ok ? limite : 0;
    r.days_mask = f.dias->mascara();
    r.keep_state = f.manterEstado->isChecked();
    r.only_fragments = f.soFragmentos->isChecked();
    r.log = f.registrar->isChecked();
    r.enabled = f.habilitada->isChecked();
    return r;
}

QString EditorDeFiltro::validar() const
{
    const Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    for (const QString& erro :
         {fil::validarNome(f.nome->text()), fil::validarCadeia(valorDoSeletor(f.cadeia)), fil::validarAcao(acao),
          fil::validarProtocolo(protocolo), fil::validarEndereco(f.origem->text(), QStringLiteral("origem")),
          fil::validarEndereco(f.destino->text(), QStringLiteral("destino")),
          fil::validarPortas(f.portaOrigem->text(), QStringLiteral("origem")),
          fil::validarPortas(f.portaDestino->text(), QStringLiteral("destino")),
          fil::validarPortaComProtocolo(f.portaOrigem->text(), f.portaDestino->text(), protocolo),
          validarNumero(f.limiteOrigem->text(), QStringLiteral("Limite por origem"), 0, 65535),
          validarAgendamento(f.horaInicio->text(), f.horaFim->text(), f.dias->mascara()),
          fil::validarAlvo(acao, f.alvo->text())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeFiltro::pedirPrevia()
{
    std::shared_ptr<Form> f = campos;
    fil::prever(janela, lerFormulario(), [f](bool ok, const fil::Previsao& p, const QString& erro) {
        if (ok)
            mostrarPrevia(f->previa, p.descricao, p.comandos, p.gera_regra);
        else
            mostrarErroDePrevia(f->previa, erro);
    });
}

void EditorDeFiltro::executar()
{
    QPointer<TelaFirewall> viva(tela);
    campos->temporizador->start();   // the first preview, about 400 ms after opening
    const int resultado = janela->exec();
    if (!viva || !janela || resultado != QDialog::Accepted)
        return;
    const fil::Regra regra = lerFormulario();
    const QString endereco = TelaFirewall::enderecoDaSessao();
    if (fil::bloqueiaSeuAcesso(regra, endereco, TelaFirewall::portaDaSessao())) {
        QPointer<Dialogo> aviso = new Dialogo(QStringLiteral("Esta regra alcança a sua conexão"), tela);
        aviso->acrescentarTexto(QStringLiteral("Do jeito que está, ela <b>bloqueia o endereço com que você está "
                                               "falando com o equipamento</b> (%1).")
                                    .arg(escaparHtml(endereco)),
                                Rotulo::Texto);
        aviso->acrescentarTexto(QStringLiteral("Salvar não derruba nada agora — a queda vem no APLICAR. Até lá, "
                                               "garanta que existe uma regra LIBERANDO a administração antes desta "
                                               "na ordem."),
                                Rotulo::Perigo);
        aviso->definirBotoes(QStringLiteral("Salvar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        const int r = aviso->exec();
        if (!viva || !aviso)
            return;
        delete aviso.data();
        if (r != QDialog::Accepted)
            return;
    }
    TelaFirewall* t = tela;
    fil::salvar(t, regra, [t](bool ok, const QString& mensagem, const QString& erro) {
        t->mostrarResultado(ok, mensagem, erro);
        t->recarregar();
    });
}

} // namespace zuna
