#include "databases/CampoDeVariavel.h"

#include "shell/CampoCyber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonValue>

namespace zuna {

bool CampoDeVariavel::tocado() const
{
    if (!preenchido)
        return true;
    if (caixaDeMarcar)
        return caixaDeMarcar->isChecked() != marcadaPreenchida;
    if (caixaDeOpcoes)
        return caixaDeOpcoes->currentData().toString() != opcaoPreenchida;
    return campo->text() != textoPreenchido;
}

QJsonValue CampoDeVariavel::valorDoCampo() const
{
    if (caixaDeMarcar)
        return caixaDeMarcar->isChecked();
    if (caixaDeOpcoes)
        return caixaDeOpcoes->currentData().toString();
    const QString texto = campo->text().trimmed();
    if (variavel.tipo == dominio::bancos::Numero) {
        bool ok = false;
        const int n = texto.toInt(&ok, 10);
        return ok ? n : 0;
    }
    return texto;
}

} // namespace zuna
