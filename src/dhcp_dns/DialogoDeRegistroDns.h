#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/Dialogo.h"

#include <QList>

class QComboBox;

namespace zuna {

class CampoCyber;

// The DNS local-record editor: name, type (a stored type the list does not
// know stays offered, first), data (its hint follows the type) and comment,
// filled from `registro`, with the name and data checks and the duplicate
// check against `lidos`, the records as they were when the editor opened.
// registro() is the record to send: id 0 for a new record, the texts
// trimmed, `enabled` as it was.
class DialogoDeRegistroDns : public Dialogo {
    Q_OBJECT
public:
    DialogoDeRegistroDns(const dominio::dns::RegistroLocal& registro, bool novo,
                         const QList<dominio::dns::RegistroLocal>& lidos, QWidget* pai);

    dominio::dns::RegistroLocal registro() const;

private:
    QString conferir() const;

    const dominio::dns::RegistroLocal original;
    const int id;
    const QList<dominio::dns::RegistroLocal> lidos;
    CampoCyber* nome = nullptr;
    QComboBox* tipo = nullptr;
    CampoCyber* dado = nullptr;
    CampoCyber* comentario = nullptr;
};

} // namespace zuna
