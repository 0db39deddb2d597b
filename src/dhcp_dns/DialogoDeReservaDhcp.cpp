#include "dhcp_dns/DialogoDeReservaDhcp.h"

#include "network/Ip.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"

#include <QCheckBox>

namespace zuna {

namespace dhcp = dominio::dhcp;

DialogoDeReservaDhcp::DialogoDeReservaDhcp(const dhcp::Reserva& reserva, bool nova, const QList<dhcp::Reserva>& lidas,
                                           QWidget* pai)
    : Dialogo(nova ? QStringLiteral("Nova reserva") : QStringLiteral("Reserva de %1").arg(reserva.hostname), pai),
      original(reserva),
      lidas(lidas)
{
    acrescentarTexto(QStringLiteral("Uma reserva faz uma máquina receber <b>sempre o mesmo endereço</b>, sem "
                                    "precisar configurar nada nela. Ela é reconhecida pelo endereço físico da "
                                    "placa."),
                     Rotulo::Texto);
    const auto campo = [this](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->definirValor(valor);
        return c;
    };
    nome = campo("Nome da máquina", "impressora-rh", reserva.hostname);
    mac = campo("Endereço físico", "AA:BB:CC:DD:EE:FF", reserva.mac);
    ip = campo("Endereço reservado", "192.168.10.50", reserva.ip);
    placa = campo("Placa (opcional)", "em0", reserva.interface);
    comentario = campo("Comentário", "Ex.: impressora do financeiro", reserva.comment);
    valendo = acrescentarCaixa(QStringLiteral("Reserva valendo"), nova ? true : reserva.enabled);

    definirConferencia([this] { return conferir(); });
    definirBotoes(nova ? QStringLiteral("Criar reserva") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                  QStringLiteral("Cancelar"));
}

QString DialogoDeReservaDhcp::conferir() const
{
    QString m = dhcp::validarNomeDaMaquina(nome->valor());
    if (m.isEmpty())
        m = dhcp::validarMac(mac->valor());
    if (m.isEmpty())
        m = dominio::ip::validarIpv4(ip->valor());
    if (m.isEmpty() && !placa->valor().trimmed().isEmpty())
        m = dhcp::validarPlaca(placa->valor());
    if (m.isEmpty())
        m = dhcp::validarComentario(comentario->valor());
    if (m.isEmpty()) {
        dhcp::Reserva teste;
        teste.id = original.id;
        teste.mac = mac->valor();
        teste.ip = ip->valor();
        const std::optional<QList<dhcp::Reserva>> lista =
            lidasDeAgora ? lidasDeAgora() : std::optional<QList<dhcp::Reserva>>(lidas);
        if (lista)
            m = dhcp::validarReservaDuplicada(*lista, teste);
    }
    return m;
}

void DialogoDeReservaDhcp::definirLidasDeAgora(std::function<std::optional<QList<dhcp::Reserva>>()> deAgora)
{
    lidasDeAgora = std::move(deAgora);
}

dhcp::Reserva DialogoDeReservaDhcp::reserva() const
{
    dhcp::Reserva salvar = original;
    salvar.hostname = nome->valor().trimmed();
    salvar.mac = dhcp::normalizarMac(mac->valor());
    salvar.ip = ip->valor().trimmed();
    salvar.interface = placa->valor().trimmed();
    salvar.comment = comentario->valor();
    salvar.enabled = valendo->isChecked();
    return salvar;
}

} // namespace zuna
