#include "ppp/Checagens.h"

#include "core/LinhaUnica.h"
#include "network/Ip.h"

#include <QStringList>

namespace zuna::dominio::ppp {
namespace {

bool letraOuDigitoAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

// The first character of `texto` that is neither an ASCII letter or digit nor
// one of `outros`, whole (a character outside the BMP is both its UTF-16
// units); "" when there is none.
QString primeiroForaDe(const QString& texto, const QString& outros)
{
    for (const char32_t c : texto.toUcs4()) {
        if (c < 0x80 && (letraOuDigitoAscii(QChar(char16_t(c))) || outros.contains(QChar(char16_t(c)))))
            continue;
        return QString::fromUcs4(&c, 1);
    }
    return QString();
}

bool iguaisSemCaixa(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The duplicate rule: entries with the checked record's non-zero id are skipped.
template <typename T, typename Igual> bool existeOutro(const QList<T>& lista, int id, Igual igual)
{
    for (const T& item : lista) {
        if (id != 0 && item.id == id)
            continue;
        if (igual(item))
            return true;
    }
    return false;
}

QString numeroNaFaixa(const QString& texto, int minimo, int maximo, const QString& mensagem)
{
    bool ok = false;
    const int n = textoParaInteiro(texto, &ok);
    return ok && n >= minimo && n <= maximo ? QString() : mensagem;
}

} // namespace

int textoParaInteiro(const QString& texto, bool* ok)
{
    bool convertido = false;
    const int n = texto.trimmed().toInt(&convertido, 10);
    if (ok)
        *ok = convertido;
    return convertido ? n : 0;
}

quint32 enderecoComoNumero(const QString& texto)
{
    const QString canonico = ip::ipv4Canonico(texto);
    if (canonico.isEmpty())
        return 0;
    quint32 valor = 0;
    for (const QString& parte : canonico.split(QLatin1Char('.')))
        valor = (valor << 8) | quint32(parte.toUInt());
    return valor;
}

// ---- client connections

QString validarNomeDaConexao(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome da conexão.");
    if (t.size() >= 64)
        return QStringLiteral("O nome é longo demais (máximo 63 caracteres).");
    return validarLinhaUnica(QStringLiteral("Nome da conexão"), t);
}

QString validarUsuarioDoProvedor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o usuário que o provedor forneceu.");
    if (t.size() >= 128)
        return QStringLiteral("O usuário é longo demais.");
    return validarLinhaUnica(QStringLiteral("Usuário do provedor"), t);
}

QString validarSenhaDoProvedor(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("Informe a senha do provedor.") : QString();
}

QString validarEnderecoDoServidor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço do servidor.");
    // Letters and numbers of any script, read by code point.
    for (const char32_t c : t.toUcs4()) {
        if (QChar::isLetterOrNumber(c) || c == U'-' || c == U'.' || c == U':')
            continue;
        return QStringLiteral("Use só o endereço ou o nome do servidor.");
    }
    return QString();
}

QString validarMtu(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    for (const QChar c : t)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return QStringLiteral("O MTU é um número inteiro.");
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    if (!ok || n < 576 || n > 1500)
        return QStringLiteral("Numa conexão PPPoE o MTU vai de 576 a 1500 (o comum é 1492).");
    return QString();
}

// ---- server objects

QString validarNome(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome.");
    const QString ruim = primeiroForaDe(t, QStringLiteral("_-"));
    if (!ruim.isEmpty())
        return QStringLiteral("O nome só aceita letras, números, _ e -. Encontrei \"%1\".").arg(ruim);
    return QString();
}

QString validarUsuario(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o usuário.");
    const QString ruim = primeiroForaDe(t, QStringLiteral("_-@."));
    if (!ruim.isEmpty())
        return QStringLiteral("O usuário só aceita letras, números, _, -, @ e ponto. Encontrei \"%1\".").arg(ruim);
    return QString();
}

QString validarSenha(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A senha tem um caractere de controle que o serviço não aceita.");
    return QString();
}

// ---- numbers of the server forms

QString validarMaximoDeSessoes(const QString& texto)
{
    return numeroNaFaixa(texto, 1, 10000, QStringLiteral("O máximo de conexões ao mesmo tempo vai de 1 a 10000."));
}

QString validarIntervaloDeVerificacao(const QString& texto)
{
    return numeroNaFaixa(texto, 0, 300, QStringLiteral("O intervalo de verificação vai de 0 a 300 segundos."));
}

QString validarPortaDeConsole(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return QString();
    return numeroNaFaixa(t, 1024, 65535,
                         QStringLiteral("A porta de console vai de 1024 a 65535 (ou vazia para desligar)."));
}

QString validarPortaDeEscuta(const QString& texto)
{
    return numeroNaFaixa(texto, 1, 65535, QStringLiteral("A porta de escuta vai de 1 a 65535."));
}

// ---- pools

QString validarFaixa(const PoolDeEnderecos& pool)
{
    const QString erroInicio = ip::validarIpv4(pool.inicio);
    if (!erroInicio.isEmpty())
        return QStringLiteral("Primeiro endereço: %1").arg(erroInicio);
    const QString erroFim = ip::validarIpv4(pool.fim);
    if (!erroFim.isEmpty())
        return QStringLiteral("Último endereço: %1").arg(erroFim);
    if (enderecoComoNumero(pool.fim) <= enderecoComoNumero(pool.inicio))
        return QStringLiteral("O último endereço (%1) precisa ser maior que o primeiro (%2).")
            .arg(pool.fim.trimmed(), pool.inicio.trimmed());
    return QString();
}

// ---- duplicates

QString validarFaixaRepetida(const QList<PoolDeEnderecos>& pools, const PoolDeEnderecos& pool)
{
    const QString n = pool.nome.trimmed();
    if (existeOutro(pools, pool.id, [&](const PoolDeEnderecos& p) { return iguaisSemCaixa(p.nome, n); }))
        return QStringLiteral("Já existe uma faixa chamada \"%1\".").arg(n);
    return QString();
}

QString validarPerfilRepetido(const QList<PerfilDeAcesso>& perfis, const PerfilDeAcesso& perfil)
{
    const QString n = perfil.nome.trimmed();
    if (existeOutro(perfis, perfil.id, [&](const PerfilDeAcesso& p) { return iguaisSemCaixa(p.nome, n); }))
        return QStringLiteral("Já existe um perfil chamado \"%1\".").arg(n);
    return QString();
}

QString validarUsuarioRepetido(const QList<UsuarioQueDisca>& usuarios, const UsuarioQueDisca& usuario)
{
    const QString n = usuario.usuario.trimmed();
    if (existeOutro(usuarios, usuario.id, [&](const UsuarioQueDisca& u) { return u.usuario == n; }))
        return QStringLiteral("Já existe um usuário chamado \"%1\".").arg(n);
    return QString();
}

// ---- references

QString validarFaixaDoPerfil(const QList<PoolDeEnderecos>& pools, const PerfilDeAcesso& perfil)
{
    const QString n = perfil.faixa.trimmed();
    if (n.isEmpty())
        return QString();
    for (const PoolDeEnderecos& p : pools)
        if (iguaisSemCaixa(p.nome, n))
            return QString();
    return QStringLiteral("Não existe nenhuma faixa chamada \"%1\". Quem usar este perfil consegue conectar e fica "
                          "SEM ENDEREÇO — parece que entrou, mas não navega.")
        .arg(n);
}

QString avisarFaixaEmUso(const QList<PerfilDeAcesso>& perfis, const QString& nomeDaFaixa)
{
    const QString n = nomeDaFaixa.trimmed();
    QStringList nomes;
    for (const PerfilDeAcesso& p : perfis)
        if (iguaisSemCaixa(p.faixa, n))
            nomes << p.nome;
    if (nomes.isEmpty())
        return QString();
    return QStringLiteral("%1 perfil(is) usam esta faixa: %2.").arg(QString::number(nomes.size()), resumirNomes(nomes));
}

QString validarPerfilDoUsuario(const QList<PerfilDeAcesso>& perfis, const UsuarioQueDisca& usuario)
{
    const QString n = usuario.perfil.trimmed();
    if (n.isEmpty())
        return QString();
    for (const PerfilDeAcesso& p : perfis)
        if (iguaisSemCaixa(p.nome, n))
            return QString();
    return QStringLiteral("Não existe nenhum perfil chamado \"%1\". Este usuário vai cair no perfil padrão do "
                          "servidor.")
        .arg(n);
}

} // namespace zuna::dominio::ppp
