#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/Dialogo.h"

class QCheckBox;

namespace zuna {

class CampoCyber;

// The DHCP range editor: the range's twelve fields and its on/off box,
// filled from `faixa` (a new range shows every field empty but the lease
// time, "0", and the box checked), with the module's checks run on each
// confirmation. faixa() is the range to save: the given one's id, the texts
// trimmed (the comment as typed), the lease time as a whole number (0 when
// it is none).
class DialogoDeFaixaDhcp : public Dialogo {
    Q_OBJECT
public:
    DialogoDeFaixaDhcp(const dominio::dhcp::Faixa& faixa, bool nova, QWidget* pai);

    dominio::dhcp::Faixa faixa() const;

private:
    QString conferir() const;

    const dominio::dhcp::Faixa original;
    CampoCyber* placa = nullptr;
    CampoCyber* rede = nullptr;
    CampoCyber* mascara = nullptr;
    CampoCyber* inicio = nullptr;
    CampoCyber* fim = nullptr;
    CampoCyber* caminho = nullptr;
    CampoCyber* dns1 = nullptr;
    CampoCyber* dns2 = nullptr;
    CampoCyber* dominioDaFaixa = nullptr;
    CampoCyber* hora = nullptr;
    CampoCyber* aluguel = nullptr;
    CampoCyber* comentario = nullptr;
    QCheckBox* entregar = nullptr;
};

} // namespace zuna
