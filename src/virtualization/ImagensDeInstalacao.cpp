// The installation images the appliance keeps.
#include "virtualization/Virtualizacao.h"

#include "core/Leitura.h"

namespace zuna::dominio::virtualizacao {

namespace lts = zuna::dominio::leitura;

bool lerIsos(const QJsonObject& dados, lts::ListaLida<QString>& isos)
{
    // An image is named by its file: an element without a name is counted.
    lts::ContagemDaLista contagem;
    for (const QJsonValue& v : lts::lista(dados, "isos")) {
        const bool lida = v.isString() && !v.toString().isEmpty();
        contagem.contar(lida);
        if (lida)
            isos.append(v.toString());
    }
    isos.ilegiveis = contagem.ilegiveis;
    return !contagem.nenhumLegivel();
}

void pedirIsos(const QObject* contexto, AoLerIsos aoTerminar)
{
    pedirLeituraEmSegundoPlano<lts::ListaLida<QString>>(
        detalhe::linha(QStringLiteral("iso-listar")), contexto, &lerIsos,
        [aoTerminar = std::move(aoTerminar)](bool ok, const lts::ListaLida<QString>& isos, const QString& erro) {
            if (aoTerminar)
                aoTerminar(ok, isos, erro);
        });
}

QString validarArquivoDeImagem(const QString& arquivo)
{
    const QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Escolha o arquivo de instalação.");
    for (QChar c : nome) {
        const char16_t u = c.unicode();
        const bool aceito = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || QStringView(u"_-.+ ").contains(c);
        if (!aceito)
            return QStringLiteral("O nome do arquivo tem um caractere que não serve: \"%1\".").arg(c);
    }
    if (!nome.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive)
        && !nome.endsWith(QLatin1String(".img"), Qt::CaseInsensitive))
        return QStringLiteral("O arquivo precisa terminar em .iso ou .img.");
    return {};
}

void instalarImagem(const QObject* contexto, const QString& caminho, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Imagem de instalação %1 acrescentada").arg(caminho));
    despacharJson(contexto, QStringLiteral("iso-instalar"), QJsonObject{{QStringLiteral("path"), caminho.trimmed()}},
                  std::move(aoTerminar), QStringLiteral("Imagem instalada."), kSilencioDaCopiaDeImagemMs);
}

void removerImagem(const QObject* contexto, const QString& nome, bool forcar, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Imagem de instalação %1 removida").arg(nome));
    QJsonObject o{{QStringLiteral("nome"), nome.trimmed()}};
    if (forcar)
        o.insert(QStringLiteral("forcar"), true);
    // The result carries the reply's code: "iso_em_uso" asks for the second step.
    despacharJson(contexto, QStringLiteral("iso-remover"), o, std::move(aoTerminar),
                  QStringLiteral("Imagem removida."));
}

void importarDisco(const QObject* contexto, const QString& nome, const QString& caminho, const QString& tipo,
                   AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %2 importado na máquina %1").arg(nome, caminho));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("path"), caminho.trimmed());
    if (!tipo.isEmpty())
        o.insert(QStringLiteral("tipo"), tipo);
    despacharJson(contexto, QStringLiteral("disco-converter-anexar"), o, std::move(aoTerminar),
                  QStringLiteral("Disco importado e anexado."), kSilencioDaConversaoDeDiscoMs);
}

} // namespace zuna::dominio::virtualizacao
