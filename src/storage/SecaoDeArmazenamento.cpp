#include "storage/SecaoDeArmazenamento.h"

namespace zuna::armazenamento {

Rotulo* tituloDeSecao(const QString& texto, Rotulo::Cor cor)
{
    auto* r = new Rotulo(QStringLiteral("> ") + texto, 13, cor);
    r->definirNegrito(true);
    r->definirBrilho(true);
    return r;
}

} // namespace zuna::armazenamento
