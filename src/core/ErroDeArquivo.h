#pragma once

#include <QFileDevice>
#include <QString>

namespace zuna::dominio {

// Why a file on this computer could not be opened, written or kept, in
// Portuguese words ("o disco só permite leitura"): the one place that turns
// what the system and Qt say about a file into the program's language.
// `texto` is the device's errorString() and `erro` its error(): a reason
// the system gave (its errno as Qt words it) comes out in Portuguese, one
// this program has no words for says the kind of failure and the system's
// number; Qt's own sentences come as Qt's translations give them.
QString motivoDoErroDeArquivo(QFileDevice::FileError erro, const QString& texto);
inline QString motivoDoErroDeArquivo(const QFileDevice& arquivo)
{
    return motivoDoErroDeArquivo(arquivo.error(), arquivo.errorString());
}

} // namespace zuna::dominio
