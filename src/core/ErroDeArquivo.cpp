#include "core/ErroDeArquivo.h"

#include <cerrno>
#include <utility>

namespace zuna::dominio {

namespace {

// The reasons a person meets when saving a file, in the system's numbers.
const std::pair<int, const char*> kMotivos[] = {
    {EROFS, "o disco só permite leitura"},
    {EACCES, "sem permissão para gravar ali"},
    {EPERM, "a operação não é permitida"},
    {ENOSPC, "não há mais espaço no disco"},
    {EDQUOT, "a cota de disco acabou"},
    {ENOENT, "a pasta não existe"},
    {ENOTDIR, "parte do caminho não é uma pasta"},
    {EISDIR, "o caminho é uma pasta"},
    {EEXIST, "o arquivo já existe"},
    {ENAMETOOLONG, "o nome é longo demais"},
    {EFBIG, "o arquivo ficou grande demais"},
    {EIO, "erro de entrada e saída no disco"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ETXTBSY, "o arquivo está em uso"},
    {EBUSY, "o arquivo está em uso"},
    {ENXIO, "o dispositivo não está disponível"},
    {ENODEV, "o dispositivo não está disponível"},
    {ELOOP, "o caminho dá voltas em atalhos demais"},
};

// The highest errno Linux defines is below this.
constexpr int kMaiorErroDoSistema = 134;

QString tipoDaFalha(QFileDevice::FileError erro)
{
    switch (erro) {
    case QFileDevice::ReadError: return QStringLiteral("falha ao ler");
    case QFileDevice::WriteError: return QStringLiteral("falha ao gravar");
    case QFileDevice::OpenError: return QStringLiteral("não foi possível abrir o arquivo");
    case QFileDevice::RenameError: return QStringLiteral("não foi possível dar o nome final ao arquivo");
    case QFileDevice::RemoveError: return QStringLiteral("não foi possível apagar o arquivo");
    case QFileDevice::PermissionsError: return QStringLiteral("sem permissão");
    case QFileDevice::ResizeError: return QStringLiteral("não foi possível mudar o tamanho do arquivo");
    case QFileDevice::CopyError: return QStringLiteral("não foi possível copiar o arquivo");
    default: return QStringLiteral("falha no arquivo");
    }
}

} // namespace

QString motivoDoErroDeArquivo(QFileDevice::FileError erro, const QString& texto)
{
    const QString dito = texto.trimmed();
    for (const auto& [numero, motivo] : kMotivos)
        if (dito == qt_error_string(numero))
            return QString::fromUtf8(motivo);
    for (int numero = 1; numero < kMaiorErroDoSistema; ++numero)
        if (dito == qt_error_string(numero))
            return QStringLiteral("%1 (erro %2 do sistema)").arg(tipoDaFalha(erro), QString::number(numero));
    // Qt's own sentence (translated with Qt's words), or none at all.
    return dito.isEmpty() ? tipoDaFalha(erro) : dito;
}

} // namespace zuna::dominio
