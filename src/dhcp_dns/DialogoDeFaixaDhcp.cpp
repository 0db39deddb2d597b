#include "dhcp_dns/DialogoDeFaixaDhcp.h"

#include "dhcp_dns/PecasDhcp.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"

#include <QCheckBox>

namespace zuna {

namespace dhcp = dominio::dhcp;

DialogoDeFaixaDhcp::DialogoDeFaixaDhcp(const dhcp::Faixa& faixa, bool nova, QWidget* pai)
    : Dialogo(nova ? QStringLiteral("Nova faixa de endereços")
                   : QStringLiteral("Faixa da placa %1").arg(faixa.interface),
              pai),
      original(faixa)
{
    acrescentarTexto(QStringLiteral("Uma faixa diz <b>quais endereços</b> esta placa entrega e <b>com que "
                                    "configuração</b> — caminho padrão, DNS e domínio."),
                     Rotulo::Texto);
    const auto campo = [this](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->definirValor(valor);
        return c;
    };
    placa = campo("Placa de rede", "em0", faixa.interface);
    rede = campo("Rede", "192.168.10.0", faixa.network);
    mascara = campo("Máscara", "255.255.255.0", faixa.netmask);
    inicio = campo("Primeiro endereço", "192.168.10.100", faixa.range_start);
    fim = campo("Último endereço", "192.168.10.200", faixa.range_end);
    caminho = campo("Caminho padrão", "192.168.10.1", faixa.gateway);
    dns1 = campo("DNS principal", "1.1.1.1", faixa.dns_primary);
    dns2 = campo("DNS reserva", "9.9.9.9", faixa.dns_secondary);
    dominioDaFaixa = campo("Domínio", "empresa.lan", faixa.domain_name);
    hora = campo("Servidor de hora", "opcional", faixa.ntp_server);
    aluguel = campo("Tempo de aluguel (s)", "0 = usar o geral", QString::number(faixa.lease_time));
    comentario = campo("Comentário", "Ex.: rede da produção", faixa.comment);
    entregar = acrescentarCaixa(QStringLiteral("Entregar endereços nesta faixa"), nova ? true : faixa.enabled);

    definirConferencia([this] { return conferir(); });
    definirBotoes(nova ? QStringLiteral("Criar faixa") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                  QStringLiteral("Cancelar"));
}

QString DialogoDeFaixaDhcp::conferir() const
{
    for (const QString& m : {dhcp::validarPlaca(placa->valor()), dhcp::validarDominio(dominioDaFaixa->valor()),
                             dhcp::validarTempoDaFaixa(aluguel->valor()), dhcp::validarComentario(comentario->valor())})
        if (!m.isEmpty())
            return m;
    dhcp::Faixa teste;
    teste.network = rede->valor();
    teste.netmask = mascara->valor();
    teste.range_start = inicio->valor();
    teste.range_end = fim->valor();
    teste.gateway = caminho->valor();
    teste.dns_primary = dns1->valor();
    teste.dns_secondary = dns2->valor();
    teste.ntp_server = hora->valor();
    return dhcp::validarFaixa(teste);
}

dhcp::Faixa DialogoDeFaixaDhcp::faixa() const
{
    dhcp::Faixa salvar = original;
    salvar.interface = placa->valor().trimmed();
    salvar.network = rede->valor().trimmed();
    salvar.netmask = mascara->valor().trimmed();
    salvar.range_start = inicio->valor().trimmed();
    salvar.range_end = fim->valor().trimmed();
    salvar.gateway = caminho->valor().trimmed();
    salvar.dns_primary = dns1->valor().trimmed();
    salvar.dns_secondary = dns2->valor().trimmed();
    salvar.domain_name = dominioDaFaixa->valor().trimmed();
    salvar.ntp_server = hora->valor().trimmed();
    salvar.lease_time = pecasDhcp::numeroOuZero(aluguel->valor());
    salvar.comment = comentario->valor();
    salvar.enabled = entregar->isChecked();
    return salvar;
}

} // namespace zuna
