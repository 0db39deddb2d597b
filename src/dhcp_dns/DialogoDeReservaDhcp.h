#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/Dialogo.h"

#include <QList>

#include <functional>
#include <optional>

class QCheckBox;

namespace zuna {

class CampoCyber;

// The DHCP reservation editor: name, physical address, reserved address,
// card (optional), comment and the on/off box, filled from `reserva`, with
// the module's checks run on each confirmation; the duplicate check runs
// against `lidas`, the reservations as they were when the editor opened, or,
// for an editor opened while they were not known (definirLidasDeAgora), the
// ones known at the confirmation; none known then, the appliance checks.
// reserva() is the reservation to save: the given one's id, the texts trimmed
// (the comment as typed), the physical address in its normal form.
class DialogoDeReservaDhcp : public Dialogo {
    Q_OBJECT
public:
    DialogoDeReservaDhcp(const dominio::dhcp::Reserva& reserva, bool nova, const QList<dominio::dhcp::Reserva>& lidas,
                         QWidget* pai);

    dominio::dhcp::Reserva reserva() const;
    // The reservations as known at each confirmation (none: not known yet),
    // in place of `lidas`.
    void definirLidasDeAgora(std::function<std::optional<QList<dominio::dhcp::Reserva>>()> deAgora);

private:
    QString conferir() const;

    const dominio::dhcp::Reserva original;
    const QList<dominio::dhcp::Reserva> lidas;
    std::function<std::optional<QList<dominio::dhcp::Reserva>>()> lidasDeAgora;
    CampoCyber* nome = nullptr;
    CampoCyber* mac = nullptr;
    CampoCyber* ip = nullptr;
    CampoCyber* placa = nullptr;
    CampoCyber* comentario = nullptr;
    QCheckBox* valendo = nullptr;
};

} // namespace zuna
