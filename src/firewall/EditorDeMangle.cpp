#include "firewall/EditorDeMangle.h"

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

namespace mangle = dominio::mangle;

namespace {

using Opcoes = QList<QPair<QString, QString>>;

Opcoes palavras(const QStringList& lista)
{
    Opcoes o;
    for (const QString& p : lista)
        o.append({p, p});
    return o;
}

Opcoes opcoesDeAcaoDeMangle(const QString& cadeia)
{
    Opcoes o;
    for (const QString& a : mangle::acoesDaCadeia(cadeia))
        o.append({a, QStringLiteral("%1 — %2").arg(a, mangle::textoDaAcao(a))});
    return o;
}

} // namespace

EditorDeMangle::EditorDeMangle(TelaFirewall* t, const mangle::Regra& regra, bool n)
    : tela(t), original(regra), novo(n), campos(std::make_shared<Form>())
{
    Form& f = *campos;
    janela = new Dialogo(novo ? QStringLiteral("Nova regra de mangle") : QStringLiteral("Regra %1").arg(regra.name),
                         tela);
    Dialogo* d = janela;
    d->acrescentarTexto(QStringLiteral("Mangle marca e classifica tráfego — não bloqueia nada. Para usar no Controle de "
                                       "Banda, escolha <b>mark-packet</b> e anote o número da marca."),
                        Rotulo::Texto);
    const QString cadeia = regra.chain.isEmpty() ? QStringLiteral("prerouting") : regra.chain;
    const QString acao = regra.action.isEmpty() ? QStringLiteral("mark-packet") : regra.action;

    d->abrirAba(QStringLiteral("general"), QStringLiteral("General"));
    f.nome = d->acrescentarCampoRotulado(QStringLiteral("Nome da regra"), QStringLiteral("ex: Mark_PPPoE_Download"),
                                         false);
    f.cadeia = d->acrescentarSeletor(QStringLiteral("Onde age (chain)"),
                                     comValorGuardado(palavras(mangle::cadeias()), cadeia), cadeia);
    f.origem = d->acrescentarCampoRotulado(QStringLiteral("Origem (de onde vem)"),
                                           QStringLiteral("any, me, 192.168.1.0/24 ou list:NOME"), false);
    f.destino = d->acrescentarCampoRotulado(QStringLiteral("Destino (para onde vai)"),
                                            QStringLiteral("any, me, 10.0.0.0/8 ou list:NOME"), false);
    const QString protocolo = regra.protocol.isEmpty() ? QStringLiteral("any") : regra.protocol;
    f.protocolo = d->acrescentarSeletor(QStringLiteral("Protocolo"),
                                        comValorGuardado(palavras(mangle::protocolos()), protocolo), protocolo);
    f.portaOrigem = d->acrescentarCampoRotulado(QStringLiteral("Porta de origem"), QStringLiteral("vazio = qualquer"),
                                                false);
    f.portaDestino = d->acrescentarCampoRotulado(QStringLiteral("Porta de destino"),
                                                 QStringLiteral("80 ou 80-443 ou 80,443"), false);
    f.interfaceEntrada = d->acrescentarSeletor(
        QStringLiteral("Interface de entrada"), montarOpcoesDeInterface(tela->placas(), regra.in_interface),
        regra.in_interface.isEmpty() ? QStringLiteral("any") : regra.in_interface);
    f.interfaceEntrada->setToolTip(QStringLiteral("Por onde o pacote CHEGA (vira `recv` no ipfw)."));
    f.interfaceSaida = d->acrescentarSeletor(
        QStringLiteral("Interface de saída"), montarOpcoesDeInterface(tela->placas(), regra.out_interface),
        regra.out_interface.isEmpty() ? QStringLiteral("any") : regra.out_interface);
    f.interfaceSaida->setToolTip(QStringLiteral("Por onde o pacote SAI (vira `xmit` no ipfw)."));
    f.estadoDaConexao = d->acrescentarSeletor(
        QStringLiteral("Estado da conexão"),
        comValorGuardado({{QString(), QStringLiteral("any")},
                          {QStringLiteral("new"), QStringLiteral("new — abertura da conexão (SYN)")},
                          {QStringLiteral("established"), QStringLiteral("established — conexão já aberta")}},
                         regra.connection_state),
        regra.connection_state);
    f.tamanhoDoPacote = d->acrescentarCampoRotulado(QStringLiteral("Tamanho do pacote"),
                                                    QStringLiteral("em bytes, ex: 1024"), false);
    f.marcaDoPacote = d->acrescentarCampoRotulado(QStringLiteral("Casar marca do pacote"),
                                                  QStringLiteral("1 a 65534 — pacotes já marcados"), false);
    f.marcaDaConexao = d->acrescentarCampoRotulado(QStringLiteral("Casar marca da conexão"),
                                                   QStringLiteral("0 a 63 (DSCP) — conexões já marcadas"), false);
    f.comentario = d->acrescentarCampoRotulado(QStringLiteral("Comentário"),
                                               QStringLiteral("descrição da regra (opcional)"), false);

    d->abrirAba(QStringLiteral("avancado"), QStringLiteral("Avançado"));
    d->acrescentarSecao(QStringLiteral("REGISTRO"));
    f.prefixoLog = d->acrescentarCampoRotulado(QStringLiteral("Prefixo no log"), QStringLiteral("ex: MARK_VOIP"), false);
    d->acrescentarSecao(QStringLiteral("AGENDAMENTO (em branco = vale 24 horas por dia)"));
    f.horaInicio = d->acrescentarCampoRotulado(QStringLiteral("Hora de início"), QStringLiteral("08:00"), false);
    f.horaFim = d->acrescentarCampoRotulado(QStringLiteral("Hora de fim"), QStringLiteral("18:00"), false);
    f.dias = new SeletorDeDias(regra.days_mask);
    d->acrescentarWidget(f.dias);

    d->abrirAba(QStringLiteral("action"), QStringLiteral("Action"));
    f.acao = d->acrescentarSeletor(QStringLiteral("O que carimba (action)"),
                                   comValorGuardado(opcoesDeAcaoDeMangle(cadeia), acao), acao);
    f.textoDaAcao = new Rotulo(QString(), 12, Rotulo::Fraco);
    f.textoDaAcao->definirQuebraDeLinha(true);
    d->acrescentarWidget(f.textoDaAcao);
    f.valor = d->acrescentarCampoRotulado(QStringLiteral("Valor da ação"), mangle::rotuloDoValor(acao), false);
    f.previa = criarCaixaDePrevia();
    d->acrescentarWidget(f.previa.caixa);
    f.registrar = d->acrescentarCaixa(QStringLiteral("Registrar no log quando esta regra agir"), !novo && regra.log);
    f.habilitada = d->acrescentarCaixa(QStringLiteral("Regra habilitada"), novo || regra.enabled);

    f.nome->setText(regra.name);
    f.origem->setText(novo ? QStringLiteral("any") : regra.src_address);
    f.destino->setText(novo ? QStringLiteral("any") : regra.dst_address);
    f.portaOrigem->setText(regra.src_port);
    f.portaDestino->setText(regra.dst_port);
    f.comentario->setText(regra.comment);
    f.tamanhoDoPacote->setText(regra.packet_size);
    f.marcaDoPacote->setText(regra.packet_mark);
    f.marcaDaConexao->setText(regra.connection_mark);
    f.valor->setText(mangle::valorDaAcao(regra, acao));
    f.prefixoLog->setText(regra.log_prefix);
    f.horaInicio->setText(regra.time_start);
    f.horaFim->setText(regra.time_end);
    f.ultimoProtocolo = valorDoSeletor(f.protocolo);

    f.temporizador = criarTemporizadorDePrevia(d, [this] { pedirPrevia(); });
    reiniciarAoMudar(f.temporizador,
                     {f.nome, f.origem, f.destino, f.portaOrigem, f.portaDestino, f.comentario, f.tamanhoDoPacote,
                      f.marcaDoPacote, f.marcaDaConexao, f.valor, f.prefixoLog, f.horaInicio, f.horaFim},
                     {f.interfaceEntrada, f.interfaceSaida, f.estadoDaConexao}, {f.registrar, f.habilitada});
    QTimer* timer = f.temporizador;
    f.dias->definirAoMudar([timer] { timer->start(); });
    QObject::connect(f.cadeia, &QComboBox::currentIndexChanged, d, [this] { trocarCadeia(); });
    QObject::connect(f.acao, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposMangle(false); });
    QObject::connect(f.protocolo, &QComboBox::currentIndexChanged, d, [this] { atualizarCamposMangle(true); });

    d->definirConferencia([this] { return validar(); });
    d->definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    atualizarCamposMangle(false);
}

EditorDeMangle::~EditorDeMangle()
{
    if (janela)
        delete janela.data();
}

void EditorDeMangle::trocarCadeia()
{
    Form& f = *campos;
    const QString anterior = valorDoSeletor(f.acao);
    {
        const QSignalBlocker bloqueio(f.acao);
        f.acao->clear();
        for (const auto& [v, texto] : opcoesDeAcaoDeMangle(valorDoSeletor(f.cadeia)))
            f.acao->addItem(texto, v);
        const int i = f.acao->findData(anterior);
        f.acao->setCurrentIndex(i >= 0 ? i : 0);
    }
    atualizarCamposMangle(false);
}

void EditorDeMangle::atualizarCamposMangle(bool protocoloMudou)
{
    Form& f = *campos;
    const QString protocolo = valorDoSeletor(f.protocolo);
    const QString acao = valorDoSeletor(f.acao);
    protocoloMudou = protocoloMudou && protocolo != f.ultimoProtocolo;
    f.ultimoProtocolo = protocolo;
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
    Dialogo::mostrarLinhaDe(f.valor, acao != QLatin1String("passthrough") && acao != QLatin1String("accept")
                                         && acao != QLatin1String("log"));
    f.valor->setPlaceholderText(mangle::rotuloDoValor(acao));
    f.textoDaAcao->definirTexto(mangle::textoDaAcao(acao));
    f.temporizador->start();
}

mangle::Regra EditorDeMangle::lerFormularioMangle() const
{
    const Form& f = *campos;
    mangle::Regra r = original;
    if (novo)
        r.id = 0;
    r.name = f.nome->text().trimmed();
    r.chain = valorDoSeletor(f.cadeia);
    r.action = valorDoSeletor(f.acao);
    r.protocol = valorDoSeletor(f.protocolo);
    r.src_address = f.origem->text().trimmed();
    r.dst_address = f.destino->text().trimmed();
    r.src_port = f.portaOrigem->text().trimmed();
    r.dst_port = f.portaDestino->text().trimmed();
    r.in_interface = valorDoSeletor(f.interfaceEntrada);
    r.out_interface = valorDoSeletor(f.interfaceSaida);
    r.connection_state = valorDoSeletor(f.estadoDaConexao);
    r.packet_size = f.tamanhoDoPacote->text().trimmed();
    r.packet_mark = f.marcaDoPacote->text().trimmed();
    r.connection_mark = f.marcaDaConexao->text().trimmed();
    r.comment = f.comentario->text().trimmed();
    r.log_prefix = f.prefixoLog->text().trimmed();
    r.time_start = f.horaInicio->text().trimmed();
    r.time_end = f.horaFim->text().trimmed();
    r.days_mask = f.dias->mascara();
    r.log = f.registrar->isChecked();
    r.enabled = f.habilitada->isChecked();
    mangle::definirValorDaAcao(r, r.action, f.valor->text().trimmed());
    return r;
}

QString EditorDeMangle::validar() const
{
    const Form& f = *campos;
    for (const QString& erro :
         {mangle::validarNome(f.nome->text()), mangle::validarAcao(valorDoSeletor(f.acao), valorDoSeletor(f.cadeia)),
          dominio::filtros::validarEndereco(f.origem->text(), QStringLiteral("origem")),
          dominio::filtros::validarEndereco(f.destino->text(), QStringLiteral("destino")),
          dominio::filtros::validarPortas(f.portaOrigem->text(), QStringLiteral("origem")),
          dominio::filtros::validarPortas(f.portaDestino->text(), QStringLiteral("destino")),
          validarNumero(f.tamanhoDoPacote->text(), QStringLiteral("Tamanho do pacote"), 1, 65535),
          validarNumero(f.marcaDoPacote->text(), QStringLiteral("Casar marca do pacote"), 1, 65534),
          validarNumero(f.marcaDaConexao->text(), QStringLiteral("Casar marca da conexão"), 0, 63),
          validarAgendamento(f.horaInicio->text(), f.horaFim->text(), f.dias->mascara()),
          mangle::validarValor(valorDoSeletor(f.acao), f.valor->text())})
        if (!erro.isEmpty())
            return erro;
    return {};
}

void EditorDeMangle::pedirPrevia()
{
    std::shared_ptr<Form> f = campos;
    mangle::prever(janela, lerFormularioMangle(), [f](bool ok, const mangle::Previsao& p, const QString& erro) {
        if (ok)
            mostrarPrevia(f->previa, p.descricao, p.comandos, p.gera_regra);
        else
            mostrarErroDePrevia(f->previa, erro);
    });
}

void EditorDeMangle::executar(std::function<void(bool, const QString&, const QString&)> aoSalvar)
{
    QPointer<TelaFirewall> viva(tela);
    campos->temporizador->start();
    const int resultado = janela->exec();
    if (!viva || !janela || resultado != QDialog::Accepted)
        return;
    const mangle::Regra regra = lerFormularioMangle();
    const QString endereco = TelaFirewall::enderecoDaSessao();
    if (mangle::afetaAdministracao(regra, endereco, TelaFirewall::portaDaSessao())) {
        QPointer<Dialogo> aviso = new Dialogo(QStringLiteral("Esta regra muda o caminho da sua conexão"), tela);
        aviso->acrescentarTexto(QStringLiteral("Ela manda o tráfego que envolve <b>%1</b> para outra tabela de rotas.")
                                    .arg(escaparHtml(endereco)),
                                Rotulo::Texto);
        aviso->acrescentarTexto(QStringLiteral("Se essa tabela não tiver o caminho de volta, o efeito é o mesmo de um "
                                               "bloqueio — só que nada aqui diz \"bloquear\"."),
                                Rotulo::Perigo);
        aviso->definirBotoes(QStringLiteral("Salvar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        const int r = aviso->exec();
        if (!viva || !aviso)
            return;
        delete aviso.data();
        if (r != QDialog::Accepted)
            return;
    }
    mangle::salvar(tela, regra, std::move(aoSalvar));
}

} // namespace zuna
