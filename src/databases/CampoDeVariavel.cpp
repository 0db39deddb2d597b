#include "databases/CampoDeVariavel.h"

#include "shell/CampoCyber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonValue>

namespace zuna {

QVariant CampoDeVariavel::valorMostrado() const
{
    if (caixaDeMarcar)
        return caixaDeMarcar->isChecked();
    if (caixaDeOpcoes)
        return caixaDeOpcoes->currentData().toString();
    return campo->text();
}

bool CampoDeVariavel::tocado(const dominio::CamposPreenchidos& preenchidos) const
{
    return preenchidos.editado(variavel.chave, valorMostrado());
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
