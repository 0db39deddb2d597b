#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/Dialogo.h"

#include <QList>

#include <functional>
#include <optional>

class QComboBox;

namespace zuna {

class CampoCyber;

// The DNS local-record editor: name, type (a stored type the list does not
// know stays offered, first), data (its hint follows the type) and comment,
// filled from `registro`, with the name and data checks and the duplicate
// check against `lidos`, the records as they were when the editor opened (or,
// for an editor opened while they were not known, definirLidosDeAgora: those
// known at the confirmation; none known then, the appliance checks).
// registro() is the record to send: id 0 for a new record, the texts
// trimmed, `enabled` as it was. A stored record confirmed as it was read
// (semMudanca) is not sent.
class DialogoDeRegistroDns : public Dialogo {
    Q_OBJECT
public:
    DialogoDeRegistroDns(const dominio::dns::RegistroLocal& registro, bool novo,
                         const QList<dominio::dns::RegistroLocal>& lidos, QWidget* pai);

    dominio::dns::RegistroLocal registro() const;
    // Whether the form gives back the stored record as it was read.
    bool semMudanca() const;
    // The records as known at each confirmation (none: not known yet), in
    // place of `lidos`.
    void definirLidosDeAgora(std::function<std::optional<QList<dominio::dns::RegistroLocal>>()> deAgora);

private:
    QString conferir() const;

    const dominio::dns::RegistroLocal original;
    const int id;
    const QList<dominio::dns::RegistroLocal> lidos;
    std::function<std::optional<QList<dominio::dns::RegistroLocal>>()> lidosDeAgora;
    const bool novo;
    CampoCyber* nome = nullptr;
    QComboBox* tipo = nullptr;
    CampoCyber* dado = nullptr;
    CampoCyber* comentario = nullptr;
};

} // namespace zuna
