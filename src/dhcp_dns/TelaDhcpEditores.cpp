// The DHCP screen's editors and whole-configuration actions: the range and
// reservation editors with their removal questions, the general options'
// save, APLICAR and TESTAR.
//
// Dialogs are made on the heap with the screen as parent and run modally;
// replies keep arriving meanwhile (a reload may rebuild the tables), so each
// editor works on copies taken when it opened, and nothing is touched after
// exec() when the screen itself went away (the dialog went with it).
#include "dhcp_dns/TelaDhcp.h"

#include "dhcp_dns/AbaGeralDhcp.h"
#include "network/Ip.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QPointer>

namespace zuna {

namespace dhcp = dominio::dhcp;

namespace {

// The trimmed text as a whole 32-bit number; 0 when it is none.
int numeroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

// Runs `d` modally. False when it was not accepted or when the screen (and
// with it the dialog) is gone by the time it returns; the dialog is deleted
// later by the caller's guard.
bool executarDialogo(QPointer<Dialogo>& d, const QPointer<QObject>& tela)
{
    const int resultado = d->exec();
    return tela && d && resultado == QDialog::Accepted;
}

// A yes/no question with the screen as parent; true only when accepted
// and the screen is still there.
bool perguntar(QWidget* tela, const QString& titulo, const QList<std::pair<QString, Rotulo::Cor>>& textos,
               const QString& confirmar, BotaoCyber::Variante variante)
{
    QPointer<QObject> vivo(tela);
    QPointer<Dialogo> d = new Dialogo(titulo, tela);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, cor);
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const bool aceito = executarDialogo(d, vivo);
    delete d.data();
    return aceito;
}

} // namespace

void TelaDhcp::abrirFaixa(const dhcp::Faixa& faixa, bool nova)
{
    if (recusarSeSomenteLeitura())
        return;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(nova ? QStringLiteral("Nova faixa de endereços")
                                           : QStringLiteral("Faixa da placa %1").arg(faixa.interface),
                                      this);
    d->acrescentarTexto(QStringLiteral("Uma faixa diz <b>quais endereços</b> esta placa entrega e <b>com que "
                                       "configuração</b> — caminho padrão, DNS e domínio."),
                        Rotulo::Texto);
    const auto campo = [&d](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = d->acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->setText(valor);
        return c;
    };
    CampoCyber* placa = campo("Placa de rede", "em0", faixa.interface);
    CampoCyber* rede = campo("Rede", "192.168.10.0", faixa.network);
    CampoCyber* mascara = campo("Máscara", "255.255.255.0", faixa.netmask);
    CampoCyber* inicio = campo("Primeiro endereço", "192.168.10.100", faixa.range_start);
    CampoCyber* fim = campo("Último endereço", "192.168.10.200", faixa.range_end);
    CampoCyber* caminho = campo("Caminho padrão", "192.168.10.1", faixa.gateway);
    CampoCyber* dns1 = campo("DNS principal", "1.1.1.1", faixa.dns_primary);
    CampoCyber* dns2 = campo("DNS reserva", "9.9.9.9", faixa.dns_secondary);
    CampoCyber* dominio = campo("Domínio", "empresa.lan", faixa.domain_name);
    CampoCyber* hora = campo("Servidor de hora", "opcional", faixa.ntp_server);
    CampoCyber* aluguel = campo("Tempo de aluguel (s)", "0 = usar o geral", QString::number(faixa.lease_time));
    CampoCyber* comentario = campo("Comentário", "Ex.: rede da produção", faixa.comment);
    QCheckBox* entregar = d->acrescentarCaixa(QStringLiteral("Entregar endereços nesta faixa"),
                                              nova ? true : faixa.enabled);

    d->definirConferencia([=]() -> QString {
        for (const QString& m : {dhcp::validarPlaca(placa->text()), dhcp::validarDominio(dominio->text()),
                                 dhcp::validarTempoDaFaixa(aluguel->text()), dhcp::validarComentario(comentario->text())})
            if (!m.isEmpty())
                return m;
        dhcp::Faixa teste;
        teste.network = rede->text();
        teste.netmask = mascara->text();
        teste.range_start = inicio->text();
        teste.range_end = fim->text();
        teste.gateway = caminho->text();
        teste.dns_primary = dns1->text();
        teste.dns_secondary = dns2->text();
        teste.ntp_server = hora->text();
        return dhcp::validarFaixa(teste);
    });
    d->definirBotoes(nova ? QStringLiteral("Criar faixa") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    if (!executarDialogo(d, vivo)) {
        if (vivo)
            delete d.data();
        return;
    }

    dhcp::Faixa salvar = faixa;
    salvar.interface = placa->text().trimmed();
    salvar.network = rede->text().trimmed();
    salvar.netmask = mascara->text().trimmed();
    salvar.range_start = inicio->text().trimmed();
    salvar.range_end = fim->text().trimmed();
    salvar.gateway = caminho->text().trimmed();
    salvar.dns_primary = dns1->text().trimmed();
    salvar.dns_secondary = dns2->text().trimmed();
    salvar.domain_name = dominio->text().trimmed();
    salvar.ntp_server = hora->text().trimmed();
    salvar.lease_time = numeroOuZero(aluguel->text());
    salvar.comment = comentario->text();
    salvar.enabled = entregar->isChecked();
    delete d.data();

    // The ranges as they are now (a reload may have come in while the editor was open).
    const QString aviso = dhcp::avisoDePlacaComFaixa(config.subnets, salvar, nova ? QString() : faixa.interface);
    if (!aviso.isEmpty() &&
        !perguntar(this, QStringLiteral("Esta placa já tem uma faixa"),
                   {{escaparHtml(aviso), Rotulo::Perigo},
                    {QStringLiteral("A faixa antiga não vai para lugar nenhum — ela deixa de existir."), Rotulo::Fraco}},
                   QStringLiteral("Substituir"), BotaoCyber::Atencao))
        return;
    dhcp::salvarFaixa(this, salvar, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::confirmarRemocaoDaFaixa(const dhcp::Faixa& faixa)
{
    if (recusarSeSomenteLeitura())
        return;
    const bool aceito = perguntar(
        this, QStringLiteral("Remover a faixa da placa %1?").arg(faixa.interface),
        {{QStringLiteral("A placa <b>%1</b> deixa de entregar endereços (<b>%2 a %3</b>).")
              .arg(escaparHtml(faixa.interface), escaparHtml(faixa.range_start), escaparHtml(faixa.range_end)),
          Rotulo::Texto},
         {QStringLiteral("Quem já está com endereço <b>continua funcionando</b>. As máquinas vão parando conforme cada "
                         "uma tenta renovar — pode levar horas, e não haverá aviso nenhum."),
          Rotulo::Perigo},
         {QStringLiteral("Só passa a valer quando você clicar em APLICAR."), Rotulo::Fraco}},
        QStringLiteral("Remover faixa"), BotaoCyber::Perigo);
    if (!aceito)
        return;
    dhcp::removerFaixa(this, faixa.interface, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::abrirReserva(const dhcp::Reserva& reserva, bool nova)
{
    if (recusarSeSomenteLeitura())
        return;
    // The duplicate check runs against the list as it was when the editor opened.
    const QList<dhcp::Reserva> lidas = reservasLidas;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(nova ? QStringLiteral("Nova reserva")
                                           : QStringLiteral("Reserva de %1").arg(reserva.hostname),
                                      this);
    d->acrescentarTexto(QStringLiteral("Uma reserva faz uma máquina receber <b>sempre o mesmo endereço</b>, sem "
                                       "precisar configurar nada nela. Ela é reconhecida pelo endereço físico da "
                                       "placa."),
                        Rotulo::Texto);
    const auto campo = [&d](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = d->acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->setText(valor);
        return c;
    };
    CampoCyber* nome = campo("Nome da máquina", "impressora-rh", reserva.hostname);
    CampoCyber* mac = campo("Endereço físico", "AA:BB:CC:DD:EE:FF", reserva.mac);
    CampoCyber* ip = campo("Endereço reservado", "192.168.10.50", reserva.ip);
    CampoCyber* placa = campo("Placa (opcional)", "em0", reserva.interface);
    CampoCyber* comentario = campo("Comentário", "Ex.: impressora do financeiro", reserva.comment);
    QCheckBox* valendo = d->acrescentarCaixa(QStringLiteral("Reserva valendo"), nova ? true : reserva.enabled);
    const int id = reserva.id;

    d->definirConferencia([=]() -> QString {
        QString m = dhcp::validarNomeDaMaquina(nome->text());
        if (m.isEmpty())
            m = dhcp::validarMac(mac->text());
        if (m.isEmpty())
            m = dominio::ip::validarIpv4(ip->text());
        if (m.isEmpty() && !placa->text().trimmed().isEmpty())
            m = dhcp::validarPlaca(placa->text());
        if (m.isEmpty())
            m = dhcp::validarComentario(comentario->text());
        if (m.isEmpty()) {
            dhcp::Reserva teste;
            teste.id = id;
            teste.mac = mac->text();
            teste.ip = ip->text();
            m = dhcp::validarReservaDuplicada(lidas, teste);
        }
        return m;
    });
    d->definirBotoes(nova ? QStringLiteral("Criar reserva") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    if (!executarDialogo(d, vivo)) {
        if (vivo)
            delete d.data();
        return;
    }

    dhcp::Reserva salvar = reserva;
    salvar.hostname = nome->text().trimmed();
    salvar.mac = dhcp::normalizarMac(mac->text());
    salvar.ip = ip->text().trimmed();
    salvar.interface = placa->text().trimmed();
    salvar.comment = comentario->text();
    salvar.enabled = valendo->isChecked();
    delete d.data();

    const QString aviso = dhcp::avisoDeReservaForaDasFaixas(config.subnets, salvar);
    if (!aviso.isEmpty() &&
        !perguntar(this, QStringLiteral("Este endereço fica fora das faixas"),
                   {{escaparHtml(aviso), Rotulo::Atencao},
                    {QStringLiteral("Isto é permitido: a reserva fica guardada e passa a valer no dia em que existir "
                                    "uma faixa que a contenha."),
                     Rotulo::Fraco}},
                   QStringLiteral("Guardar assim mesmo"), BotaoCyber::Atencao))
        return;
    dhcp::salvarReserva(this, salvar, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::confirmarRemocaoDaReserva(const dhcp::Reserva& reserva)
{
    if (recusarSeSomenteLeitura())
        return;
    const bool aceito = perguntar(
        this, QStringLiteral("Remover a reserva de %1?").arg(reserva.hostname),
        {{QStringLiteral("A máquina <b>%1</b> deixa de receber sempre o endereço <b>%2</b> e passa a pegar um endereço "
                         "qualquer da faixa.")
              .arg(escaparHtml(reserva.hostname), escaparHtml(reserva.ip)),
          Rotulo::Texto},
         {QStringLiteral("Se alguma configuração aponta para esse endereço (uma impressora, uma regra de firewall), ela "
                         "para de achar a máquina."),
          Rotulo::Atencao}},
        QStringLiteral("Remover reserva"), BotaoCyber::Perigo);
    if (!aceito)
        return;
    dhcp::removerReserva(this, reserva.id, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::salvarGeral()
{
    if (recusarSeSomenteLeitura())
        return;
    // Saving over options never read would switch the server off with an unchecked box.
    if (!configLida) {
        mostrarMensagem(QStringLiteral("Ainda não li a configuração do DHCP. Aguarde a tela carregar."), false);
        return;
    }
    for (const QString& m : {dhcp::validarTempoGeral(abaGeral->campoAluguelPadrao->text()),
                             dhcp::validarTempoGeral(abaGeral->campoAluguelMaximo->text()),
                             dhcp::validarDestinoDoRegistro(abaGeral->campoRegistro->text())}) {
        if (!m.isEmpty()) {
            mostrarMensagem(m, false);
            return;
        }
    }
    dhcp::OpcoesGerais opcoes;
    opcoes.enabled = abaGeral->caixaEntregar->isChecked();
    opcoes.authoritative = abaGeral->caixaAutoritativo->isChecked();
    opcoes.default_lease_time = numeroOuZero(abaGeral->campoAluguelPadrao->text());
    opcoes.max_lease_time = numeroOuZero(abaGeral->campoAluguelMaximo->text());
    opcoes.log_facility = abaGeral->campoRegistro->text();
    if (opcoes.default_lease_time > opcoes.max_lease_time) {
        mostrarMensagem(QStringLiteral("O tempo padrão (%1 s) é maior que o máximo (%2 s) — nesse caso o padrão nunca "
                                       "vale.")
                            .arg(QString::number(opcoes.default_lease_time), QString::number(opcoes.max_lease_time)),
                        false);
        return;
    }
    dhcp::salvarOpcoesGerais(this, opcoes, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

void TelaDhcp::pedirAplicar()
{
    if (recusarSeSomenteLeitura() || aplicando)
        return;
    mostrarMensagem(QStringLiteral("Aplicando…"), true);
    aplicando = true;
    botaoAplicar->setEnabled(false);
    dhcp::aplicar(this, [this](bool ok, bool rodando, const QString& texto, const QString& erro) {
        aplicando = false;
        botaoAplicar->setEnabled(podeAlterar());
        if (!ok) {
            mostrarMensagem(erro, false);
            return;
        }
        avisoPendente->hide();
        if (rodando || !config.global.enabled)
            mostrarMensagem(texto, true);
        else
            mostrarMensagem(QStringLiteral("A configuração foi gravada, mas o serviço NÃO subiu. Nenhum endereço está "
                                           "sendo entregue."),
                            false);
        recarregar();
    });
}

void TelaDhcp::pedirTestar()
{
    if (testando)
        return;
    mostrarMensagem(QStringLiteral("Testando…"), true);
    testando = true;
    botaoTestar->setEnabled(false);
    dhcp::testar(this, [this](bool ok, bool valido, const QString& saida, const QString& conf, const QString& erro) {
        testando = false;
        botaoTestar->setEnabled(true);
        if (!ok) {
            mostrarMensagem(erro, false);
            return;
        }
        mostrarMensagem(valido ? QStringLiteral("A configuração está válida.")
                               : QStringLiteral("A configuração tem erro — o serviço recusaria."),
                        valido);
        QString html = QStringLiteral("<p><b>%1</b></p>")
                           .arg(valido ? QStringLiteral("Configuração válida.")
                                       : QStringLiteral("Configuração inválida — nada foi alterado no serviço."));
        if (!saida.trimmed().isEmpty())
            html += QStringLiteral("<p>Resposta do serviço:</p><pre>%1</pre>").arg(escaparHtml(saida.trimmed()));
        html += QStringLiteral("<p>Configuração que seria escrita:</p><pre>%1</pre>")
                    .arg(conf.isEmpty() ? QStringLiteral("(vazia)") : escaparHtml(conf));
        DialogoAjuda::mostrar(this, QStringLiteral("Teste da configuração"), html);
    });
}

} // namespace zuna
