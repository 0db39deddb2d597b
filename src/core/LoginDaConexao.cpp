#include "core/LoginDaConexao.h"

#include <cstring>

namespace zuna {

namespace {

// Overwritten in a way the compiler does not drop as a dead store.
void zerar(void* dados, std::size_t bytes)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(dados);
    while (bytes--)
        *p++ = 0;
}

} // namespace

void LoginDaConexao::guardar(const QString& equipamento, int porta, const QString& usuario, const QString& senha)
{
    apagar();
    equipamento_ = equipamento;
    porta_ = porta;
    usuario_ = usuario;
    senha_ = senha.toUtf8();
}

void LoginDaConexao::apagar()
{
    if (!senha_.isEmpty() && !senha_.isDetached())
        senha_ = QByteArray(); // shared: the other owner wipes its own copy
    if (!senha_.isEmpty())
        zerar(senha_.data(), std::size_t(senha_.size()));
    senha_ = QByteArray();
    equipamento_.clear();
    usuario_.clear();
    porta_ = 0;
}

void LoginDaConexao::apagarTexto(QString& texto)
{
    if (!texto.isEmpty() && texto.isDetached())
        zerar(texto.data(), std::size_t(texto.size()) * sizeof(QChar));
    texto = QString();
}

} // namespace zuna
