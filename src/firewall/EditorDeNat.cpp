#include "firewall/EditorDeNat.h"

#include "firewall/ChecagensDeFiltros.h"
#include "firewall/TelaFirewall.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>

namespace zuna {

namespace nat = dominio::nat;

namespace {

using Opcoes = QList<QPair<QString, QString>>;

Opcoes opcoesDeAcao(const QString& cadeia)
{
    Opcoes o;
    for (const QString& a : nat::acoesDaCadeia(cadeia))
        o.append({a, QStringLiteral("%1 — %2").arg(a, nat::textoDaAcao(a))});
    return o;
}

} // namespace

EditorDeNat::EditorDeNat(TelaFirewall* t, const nat::Regra& regra, bool n)
    : tela(t), original(regra), novo(n), campos(std::make_shared<Form>())
{
    Form& f = *campos;
    janela = new Dialogo(novo ? QStringLiteral("Nova regra de NAT") : QStringLiteral("Regra %1").arg(regra.name), tela);
    Dialogo* d = janela;
    d->acrescentarTexto(QStringLiteral("NAT reescreve endereços: <b>srcnat</b> troca de onde o pacote parece vir, "
                                       "<b>dstnat</b> troca para onde ele vai."),
                        Rotulo::Texto);

    d->abrirAba(QStringLiteral("general"), QStringLiteral("General"));
    f.nome = d->acrescentarCampoRotulado(QStringLiteral("Nome da regra"), QStringLiteral("ex: Masquerade_WAN"), false);
    const QString cadeia = regra.chain.isEmpty() ? QStringLiteral("srcnat") : regra.chain;
    f.cadeia = d->acrescentarSeletor(
        QStringLiteral("Onde age (chain)"),
        comValorGuardado({{QStringLiteral("srcnat"), QStringLiteral("srcnat — saída, reescreve de onde veio")},
                          {QStringLiteral("dstnat"), QStringLiteral("dstnat — entrada, reescreve para onde vai")}},
                         cadeia),
        cadeia);
    f.origem = d->acrescentarCampoRotulado(QStringLiteral("Origem (de onde vem)"),
                                           QStringLiteral("any, me, 192.168.1.0/24 ou list:NOME"), false);
    f.destino = d->acrescentarCampoRotulado(QStringLiteral("Destino (para onde vai)"),
                                            QStringLiteral("any, me, IP público ou list:NOME"), false);
    Opcoes protocolos;
    for (const QString& p : nat::protocolos())
        protocolos.append({p, p});
    const QString protocolo = regra.protocol.isEmpty() ? QStringLiteral("any") : regra.protocol;
    f.protocolo = d->acrescentarSeletor(QStringLiteral("Protocolo"), comValorGuardado(protocolos, protocolo), protocolo);
    f.portaDestino = d->acrescentarCampoRotulado(QStringLiteral("Porta de destino"), QStringLiteral("80 ou 80-443"),
                                                 false);
    f.interface = d->acrescentarSeletor(QStringLiteral("Interface de saída"),
                                        montarOpcoesDeInterface(tela->placas(), regra.out_interface),
                                        regra.out_interface.isEmpty() ? QStringLiteral("any") : regra.out_interface);
    f.comentario = d->acrescentarCampoRotulado(QStringLiteral("Comentário"),
                                               QStringLiteral("descrição da regra (opcional)"), false);
    f.registrar = d->acrescentarCaixa(QStringLiteral("Registrar no log quando esta regra agir"), !novo && regra.log);
    f.habilitada = d->acrescentarCaixa(QStringLiteral("Regra habilitada"), novo || regra.enabled);

    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    d->acrescentarSecao(QStringLiteral("CONDIÇÕES EXTRAS"));
    const QString estado = regra.tcp_state.isEmpty() ? QStringLiteral("any") : regra.tcp_state;
    f.estadoTcp = d->acrescentarSeletor(QStringLiteral("Estado do TCP"),
                                        comValorGuardado({{QStringLiteral("any"), QStringLiteral("any")},
                                                          {QStringLiteral("established"), QStringLiteral("established")},
                                                          {QStringLiteral("setup"), QStringLiteral("setup")}},
                                                         estado),
                                        estado);
    f.soFragmentos = d->acrescentarCaixa(QStringLiteral("Só pacotes fragmentados (only fragments)"), regra.only_fragments);
    d->acrescentarSecao(QStringLiteral("REGISTRO"));
    f.prefixoLog = d->acrescentarCampoRotulado(QStringLiteral("Prefixo no log"), QStringLiteral("ex: SNAT_WAN"), false);
    d->acrescentarSecao(QStringLiteral("AGENDAMENTO (em branco = vale 24 horas por dia)"));
    f.horaInicio = d->acrescentarCampoRotulado(QStringLiteral("Hora de início"), QStringLiteral("08:00"), false);
    f.horaFim = d->acrescentarCampoRotulado(QStringLiteral("Hora de fim"), QStringLiteral("18:00"), false);
    f.dias = new SeletorDeDias(regra.days_mask);
    d->acrescentarWidget(f.dias);

    d->abrirAba(QStringLiteral("action"), QStringLiteral("Action"));
    const Opcoes acoes = opcoesDeAcao(cadeia);
    const QString acao = regra.action.isEmpty() ? acoes.first().first : regra.action;
    f.acao = d->acrescentarSeletor(QStringLiteral("O que faz (action)"), comValorGuardado(acoes, acao), acao);
    f.textoDaAcao = new Rotulo(QString(), 12, Rotulo::Fraco);
    f.textoDaAcao->definirQuebraDeLinha(true);
    d->acrescentarWidget(f.textoDaAcao);
    f.enderecoTraduzido =
        d->acrescentarCampoRotulado(QStringLiteral("Traduzir p/ endereço"), QStringLiteral("ex: 10.0.0.50"), false);
    f.portaTraduzida = d->acrescentarCampoRotulado(QStringLiteral("Traduzir p/ porta"), QStringLiteral("ex: 22"), false);
    f.previa = criarCaixaDePrevia();
    d->acrescentarWidget(f.previa.caixa);

    f.nome->setText(regra.name);
    f.origem->setText(novo ? QStringLiteral("any") : regra.src_address);
    f.destino->setText(novo ? QStringLiteral("any") : regra.dst_address);
    f.portaDestino->setText(regra.dst_port);
    f.comentario->setText(regra.comment);
    f.enderecoTraduzido->setText(regra.to_address);
    f.portaTraduzida->setText(regra.to_port);
    f.prefixoLog->setText(regra.log_prefix);
    f.horaInicio->setText(regra.time_start);
    f.horaFim->setText(regra.time_end);
    f.ultimoProtocolo = valorDoSeletor(f.protocolo);

    f.temporizador = criarTemporizadorDePrevia(d, [this] { pedirPrevia(); });
    reiniciarAoMudar(f.temporizador,
                     {f.nome, f.origem, f.destino, f.portaDestino, f.comentario, f.enderecoTraduzido,
                      f.portaTraduzida, f.prefixoLog, f.horaInicio, f.horaFim},
                     {f.interface, f.estadoTcp}, {f.soFragmentos, f.registrar, f.habilitada});
    QTimer* timer = f.temporizador;
    f.dias->definirAoMudar([timer] { timer->start(); });
    QObject::connect(f.cadeia, &QComboBox::currentIndexChanged, d, [this] { trocarCadeia(); });
    QObject::connect(f.acao, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposDaAcaoNat(false); });
    QObject::connect(f.protocolo, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposDaAcaoNat(true); });

    d->definirConferencia([this] { return validar(); });
    d->definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    atualizarCamposDaAcaoNat(false);
}

EditorDeNat::~EditorDeNat()
{
    if (janela)
        delete janela.data();
}

void EditorDeNat::trocarCadeia()
{
    Form& f = *campos;
    const QString anterior = valorDoSeletor(f.acao);
    {
        const QSignalBlocker bloqueio(f.acao);
        f.acao->clear();
        for (const auto& [v, texto] : opcoesDeAcao(valorDoSeletor(f.cadeia)))
            f.acao->addItem(texto, v);
        const int i = f.acao->findData(anterior);
        f.acao->setCurrentIndex(i >= 0 ? i : 0);
    }
    atualizarCamposDaAcaoNat(false);
}

void EditorDeNat::atualizarCamposDaAcaoNat(bool protocoloMudou)
{
    Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    const QString cadeia = valorDoSeletor(f.cadeia);
    protocoloMudou = protocoloMudou && protocolo != f.ultimoProtocolo;
    f.ultimoProtocolo = protocolo;

    const bool tcpOuUdp = protocolo == QLatin1String("tcp") || protocolo == QLatin1String("udp");
    bool porta = tcpOuUdp;
    if (!tcpOuUdp) {
        if (protocoloMudou)
            f.portaDestino->clear();
        else
            porta = !f.portaDestino->text().isEmpty();   // a stored port stays in view until the user changes the protocol
    }
    Dialogo::mostrarLinhaDe(f.portaDestino, porta);
    Dialogo::mostrarLinhaDe(f.enderecoTraduzido, acao == QLatin1String("netmap") || acao == QLatin1String("dst-nat")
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
    if (novo)
        r.id = 0;
    r.name = f.nome->text().trimmed();
    r.src_address = f.origem->text().trimmed();
    r.dst_address = f.destino->text().trimmed();
    r.dst_port = f.portaDestino->text().trimmed();
    r.comment = f.comentario->text().trimmed();
    r.to_address = f.enderecoTraduzido->text().trimmed();
    r.to_port = f.portaTraduzida->text().trimmed();
    r.log_prefix = f.prefixoLog->text().trimmed();
    r.time_start = f.horaInicio->text().trimmed();
    r.time_end = f.horaFim->text().trimmed();
    r.chain = valorDoSeletor(f.cadeia);
    r.protocol = valorDoSeletor(f.protocolo);
    r.action = valorDoSeletor(f.acao);
    r.out_interface = valorDoSeletor(f.interface);
    r.tcp_state = valorDoSeletor(f.estadoTcp);
    r.only_fragments = f.soFragmentos->isChecked();
    r.log = f.registrar->isChecked();
    r.enabled = f.habilitada->isChecked();
    r.days_mask = f.dias->mascara();
    return r;
}

QString EditorDeNat::validar() const
{
    const Form& f = *campos;
    for (const QString& erro :
         {nat::validarNome(f.nome->text()), nat::validarAcao(valorDoSeletor(f.acao), valorDoSeletor(f.cadeia)),
          dominio::filtros::validarEndereco(f.origem->text(), QStringLiteral("origem")),
          dominio::filtros::validarEndereco(f.destino->text(), QStringLiteral("destino")),
          dominio::filtros::validarPortas(f.portaDestino->text(), QStringLiteral("destino")),
          validarAgendamento(f.horaInicio->text(), f.horaFim->text(), f.dias->mascara()),
          nat::validarTraducao(valorDoSeletor(f.acao), f.enderecoTraduzido->text(), f.portaTraduzida->text())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeNat::pedirPrevia()
{
    std::shared_ptr<Form> f = campos;
    nat::prever(janela, lerFormularioNat(), [f](bool ok, const nat::Previsao& p, const QString& erro) {
        if (ok)
            mostrarPrevia(f->previa, p.descricao, p.comandos, p.gera_regra);
        else
            mostrarErroDePrevia(f->previa, erro);
    });
}

void EditorDeNat::executar(std::function<void(bool, const QString&, const QString&)> aoSalvar)
{
    QPointer<TelaFirewall> viva(tela);
    campos->temporizador->start();
    const int resultado = janela->exec();
    if (!viva || !janela || resultado != QDialog::Accepted)
        return;
    const nat::Regra regra = lerFormularioNat();
    const QString endereco = TelaFirewall::enderecoDaSessao();
    if (nat::afetaAdministracao(regra, endereco, TelaFirewall::portaDaSessao())) {
        QPointer<Dialogo> aviso = new Dialogo(QStringLiteral("Esta regra desvia a sua conexão"), tela);
        aviso->acrescentarTexto(
            QStringLiteral("Ela reescreve o destino da porta pela qual você administra este equipamento (%1).")
                .arg(escaparHtml(endereco)),
            Rotulo::Texto);
        aviso->acrescentarTexto(QStringLiteral("Ao aplicar, a sua próxima conexão pode cair em OUTRA máquina — e o "
                                               "sintoma é confuso, porque alguma coisa responde."),
                                Rotulo::Perigo);
        aviso->definirBotoes(QStringLiteral("Salvar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        const int r = aviso->exec();
        if (!viva || !aviso)
            return;
        delete aviso.data();
        if (r != QDialog::Accepted)
            return;
    }
    nat::salvar(tela, regra, std::move(aoSalvar));
}

} // namespace zuna
