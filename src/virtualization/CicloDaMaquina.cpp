// A new machine's checks and templates, and the requests that create,
// install, remove, clone and rename a machine.
#include "virtualization/Virtualizacao.h"

#include <QJsonValue>

namespace zuna::dominio::virtualizacao {

namespace {

bool letraOuDigitoDoNome(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

bool ligacaoDoNome(QChar c)
{
    return c == u'-' || c == u'_';
}

// The whole trimmed text as a base-10 32-bit integer within [minimo, maximo].
bool inteiroNaFaixaDaMaquina(const QString& texto, int minimo, int maximo)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    return ok && v >= minimo && v <= maximo;
}

} // namespace

QList<std::pair<QString, QString>> modelosDeSistema()
{
    return {
        {QStringLiteral("linux"), QStringLiteral("Linux (Ubuntu, Debian, CentOS…)")},
        {QStringLiteral("freebsd"), QStringLiteral("FreeBSD")},
        {QStringLiteral("openbsd"), QStringLiteral("OpenBSD")},
        {QStringLiteral("windows"), QStringLiteral("Windows")},
        {QStringLiteral("default"), QStringLiteral("Genérico")},
    };
}

QString validarNomeDaMaquina(const QString& nome)
{
    const QString n = nome.trimmed();
    const QString sinaisRuins = QStringLiteral("Use só letras sem acento, números, hífen e sublinhado.");
    if (n.isEmpty())
        return QStringLiteral("Informe o nome da máquina.");
    if (n.size() == 1)
        return QStringLiteral("O nome precisa de pelo menos 2 caracteres.");
    if (n.size() > 231)
        return QStringLiteral("O nome pode ter no máximo 231 caracteres.");
    if (!letraOuDigitoDoNome(n.front()))
        return ligacaoDoNome(n.front()) ? QStringLiteral("O nome tem de COMEÇAR com letra ou número.") : sinaisRuins;
    for (qsizetype i = 1; i < n.size(); ++i) {
        const QChar c = n.at(i);
        if (letraOuDigitoDoNome(c))
            continue;
        if (!ligacaoDoNome(c))
            return sinaisRuins;
        if (i == n.size() - 1)
            return QStringLiteral("O nome tem de TERMINAR com letra ou número.");
    }
    return {};
}

QString validarProcessadores(const QString& texto)
{
    return inteiroNaFaixaDaMaquina(texto, 1, 64) ? QString()
                                                 : QStringLiteral("O número de processadores vai de 1 a 64.");
}

QString validarMemoria(const QString& texto)
{
    return inteiroNaFaixaDaMaquina(texto, 128, 131072)
        ? QString()
        : QStringLiteral("A memória vai de 128 MB a 131072 MB (128 GB), em megabytes.");
}

QString validarDisco(const QString& texto)
{
    return inteiroNaFaixaDaMaquina(texto, 1, 2000)
        ? QString()
        : QStringLiteral("O disco vai de 1 GB a 2000 GB (2 TB), em gigabytes.");
}

QString validarNomeRepetido(const QList<Maquina>& maquinas, const QString& nome)
{
    const QString n = nome.trimmed();
    for (const Maquina& m : maquinas)
        if (m.nome.compare(n, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Já existe uma máquina chamada \"%1\".").arg(n);
    return {};
}

void criarMaquina(const QObject* contexto, const NovaMaquina& nova, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 criada").arg(nova.nome.trimmed()));
    QJsonObject argumento{
        {QStringLiteral("nome"), nova.nome.trimmed()}, {QStringLiteral("template"), nova.modelo},
        {QStringLiteral("cpu"), nova.processadores},   {QStringLiteral("memory_mb"), nova.memoriaMb},
        {QStringLiteral("disk_gb"), nova.discoGb},     {QStringLiteral("vnc"), nova.vnc},
    };
    if (!nova.rede.trimmed().isEmpty())
        argumento.insert(QStringLiteral("switch"), nova.rede.trimmed());
    if (!nova.imagem.trimmed().isEmpty())
        argumento.insert(QStringLiteral("iso"), nova.imagem.trimmed());
    despacharJson(contexto, QStringLiteral("vm-criar"), argumento, std::move(aoTerminar),
                  QStringLiteral("Máquina criada."));
}

void instalarMaquina(const QObject* contexto, const QString& nome, const QString& imagem, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Sistema %2 instalado na máquina %1").arg(nome, imagem));
    QJsonObject argumento = montarObjetoDaMaquina(nome);
    argumento.insert(QStringLiteral("iso"), imagem.trimmed());
    despacharJson(contexto, QStringLiteral("vm-instalar"), argumento, std::move(aoTerminar),
                  QStringLiteral("Instalação iniciada."));
}

void removerMaquina(const QObject* contexto, const QString& nome, bool preservarDisco, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 removida").arg(nome));
    QJsonObject argumento = montarObjetoDaMaquina(nome);
    argumento.insert(QStringLiteral("preservar_disco"), preservarDisco);
    despacharJson(contexto, QStringLiteral("vm-remover"), argumento, std::move(aoTerminar),
                  preservarDisco ? QStringLiteral("Máquina removida; discos preservados.")
                                 : QStringLiteral("Máquina removida."));
}

void clonarMaquina(const QObject* contexto, const QString& nome, const QString& novoNome, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 clonada como %2").arg(nome, novoNome.trimmed()));
    QJsonObject argumento = montarObjetoDaMaquina(nome);
    argumento.insert(QStringLiteral("novo_nome"), novoNome.trimmed());
    despacharJson(contexto, QStringLiteral("vm-clonar"), argumento, std::move(aoTerminar),
                  QStringLiteral("Máquina clonada."), kSilencioDaClonagemMs);
}

void renomearMaquina(const QObject* contexto, const QString& nome, const QString& novoNome, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 renomeada para %2").arg(nome, novoNome.trimmed()));
    QJsonObject argumento = montarObjetoDaMaquina(nome);
    argumento.insert(QStringLiteral("novo_nome"), novoNome.trimmed());
    despacharJson(contexto, QStringLiteral("vm-renomear"), argumento, std::move(aoTerminar),
                  QStringLiteral("Máquina renomeada."));
}

} // namespace zuna::dominio::virtualizacao
