#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>

namespace zuna::dominio::bancos {

OpcoesDeTexto formatosDeExportacao()
{
    return {
        {QStringLiteral("full"), QStringLiteral("Cópia completa (estrutura e dados)")},
        {QStringLiteral("tables"), QStringLiteral("Só a estrutura das tabelas")},
        {QStringLiteral("csv"), QStringLiteral("Dados em CSV (para planilha)")},
        {QStringLiteral("txt"), QStringLiteral("Dados em texto")},
    };
}

leitura::ListaLida<QString> lerTabelasParaExportar(const QJsonObject& dados)
{
    leitura::ListaLida<QString> nomes;
    leitura::ContagemDaLista contagem;
    for (const char* chave : {"tabelas", "tables"}) {
        for (const QJsonValue& v : leitura::lista(dados, chave)) {
            const QString nome = v.isObject() ? leitura::texto(v.toObject(), "name") : v.toString();
            contagem.contar(!nome.isEmpty());
            if (!nome.isEmpty())
                nomes << nome;
        }
    }
    nomes.ilegiveis = contagem.ilegiveis;
    return nomes;
}

ResultadoDeCopia ResultadoDeCopia::doJson(const QJsonObject& dados)
{
    ResultadoDeCopia r;
    for (const char* chave : {"arquivo", "path", "caminho"}) {
        r.caminho = leitura::texto(dados, chave);
        if (!r.caminho.isEmpty())
            break;
    }
    const QJsonValue mensagem = leitura::valor(dados, "mensagem");
    r.mensagem = mensagem.isString() ? mensagem.toString() : QStringLiteral("Cópia gerada.");
    return r;
}

void pedirTabelasParaExportar(const QObject* contexto, Motor motor, const QString& base,
                              AoLer<leitura::ListaLida<QString>> aoLer)
{
    if (recusarSeNaoCabe(base.size(), contexto, aoLer))
        return;
    detalhe::consultar<leitura::ListaLida<QString>>(contexto, motor, QStringLiteral("export-tabelas-listar"),
                                                    detalhe::textoJson({{QStringLiteral("db"), base}}),
                                                    &lerTabelasParaExportar, std::move(aoLer));
}

void exportar(const QObject* contexto, Motor motor, const QString& base, const QString& formato, AoCopiar aoCopiar,
              int limiteDeSilencioMs)
{
    const Sessao::Mudanca oQue(QStringLiteral("Cópia da base %1 gravada no equipamento").arg(base.trimmed()));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base.trimmed()},
        {QStringLiteral("formato"), formato},
        {QStringLiteral("all_tables"), true},
    };
    const QString linha =
        comando::montar(caminhoDaFerramenta(motor), QStringLiteral("exportar"), detalhe::textoJson(argumentos));
    // A big base keeps the tool silent for long before it answers. The copy
    // is a change: the appliance writes a file.
    Sessao::instancia()->executarAlteracao(
        linha, contexto,
        [aoCopiar = std::move(aoCopiar)](Envelope e) {
            if (!aoCopiar)
                return;
            if (!e.ok) {
                aoCopiar(false, QString(), QString(), e.erro);
                return;
            }
            const ResultadoDeCopia r = ResultadoDeCopia::doJson(e.dados);
            aoCopiar(true, r.caminho, r.mensagem, QString());
        },
        QString(), limiteDeSilencioMs, detalhe::limiteTotalPara(limiteDeSilencioMs));
}

void importar(const QObject* contexto, Motor motor, const QString& base, const QString& caminho, bool gz,
              AoAlterar aoAlterar, int limiteDeSilencioMs)
{
    const Sessao::Mudanca oQue(QStringLiteral("Cópia %1 restaurada na base %2").arg(caminho.trimmed(), base.trimmed()));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base.trimmed()},
        {QStringLiteral("caminho"), caminho.trimmed()},
        {QStringLiteral("gz"), gz},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("importar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Cópia restaurada."), limiteDeSilencioMs);
}

} // namespace zuna::dominio::bancos
