#include "simulador/Ferramenta.h"

#include "simulador/Equipamento.h"
#include "simulador/Maquina.h"

#include <QJsonDocument>

namespace zuna::sim {

namespace {

QJsonObject objetoDe(const QByteArray& json, bool* valido)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    *valido = e.error == QJsonParseError::NoError && doc.isObject();
    return *valido ? doc.object() : QJsonObject();
}

// The bool at a path of object keys, if there is one.
std::optional<bool> flagEm(const QJsonObject& o, const QStringList& caminho)
{
    QJsonValue v = o;
    for (const QString& chave : caminho)
        v = v.toObject().value(chave);
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

void gravarFlag(QJsonObject& o, QStringList caminho, bool valor)
{
    if (caminho.isEmpty())
        return;
    const QString chave = caminho.takeFirst();
    if (caminho.isEmpty()) {
        o.insert(chave, valor);
        return;
    }
    QJsonObject dentro = o.value(chave).toObject();
    gravarFlag(dentro, caminho, valor);
    o.insert(chave, dentro);
}

QByteArray linhaDe(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QJsonObject Pedido::argumentoJson() const
{
    bool valido = false;
    return objetoDe(comEntrada ? entrada : argumentos.value(0).toUtf8(), &valido);
}

bool Pedido::argumentoValido() const
{
    bool valido = false;
    objetoDe(comEntrada ? entrada : argumentos.value(0).toUtf8(), &valido);
    return valido;
}

Resposta ok(const QJsonObject& dados)
{
    return {linhaDe({{QStringLiteral("ok"), true}, {QStringLiteral("dados"), dados}}), {}, 0};
}

Resposta falha(const QString& erro, const QString& codigo)
{
    return {
        linhaDe({{QStringLiteral("ok"), false}, {QStringLiteral("erro"), erro}, {QStringLiteral("codigo"), codigo}}),
        {},
        1};
}

Resposta objeto(const QJsonObject& o, int status)
{
    return {linhaDe(o), {}, status};
}

Resposta bruta(const QByteArray& saida, const QByteArray& erro, int status)
{
    return {saida, erro, status};
}

Ferramenta::Ferramenta(QString caminho, const char* sementeJson) : caminhoFerramenta(std::move(caminho))
{
    if (sementeJson && *sementeJson) {
        bool valido = false;
        sementeInicial = objetoDe(QByteArray(sementeJson), &valido);
        Q_ASSERT_X(valido, "Ferramenta", "the seed text is not a JSON object");
    }
    estadoAtual = sementeInicial;
}

const Ferramenta::Verbo* Ferramenta::verbo(const QString& nome) const
{
    const auto it = tabela.constFind(nome);
    return it == tabela.cend() ? nullptr : &*it;
}

QJsonObject Ferramenta::estado() const
{
    std::lock_guard trancado(trava);
    return estadoAtual;
}

void Ferramenta::definirEstado(const QJsonObject& novo)
{
    std::lock_guard trancado(trava);
    estadoAtual = novo;
    if (!equipamentoDono)
        return;
    for (const LigacaoDeServico& l : ligacoes)
        if (const std::optional<bool> flag = flagEm(estadoAtual, l.caminho))
            equipamentoDono->maquina().definirServico(l.servico, *flag);
}

void Ferramenta::alterarEstado(const std::function<void(QJsonObject&)>& mudar)
{
    std::lock_guard trancado(trava);
    if (!equipamentoDono || ligacoes.isEmpty()) {
        mudar(estadoAtual);
        return;
    }
    Maquina& maquina = equipamentoDono->maquina();
    const QList<std::optional<bool>> antes = lerServicos(maquina);
    mudar(estadoAtual);
    gravarServicos(maquina, antes);
}

QList<std::optional<bool>> Ferramenta::lerServicos(Maquina& maquina)
{
    QList<std::optional<bool>> antes;
    for (const LigacaoDeServico& l : ligacoes) {
        if (const std::optional<bool> ativo = maquina.servicoAtivo(l.servico))
            gravarFlag(estadoAtual, l.caminho, *ativo);
        antes.append(flagEm(estadoAtual, l.caminho));
    }
    return antes;
}

void Ferramenta::gravarServicos(Maquina& maquina, const QList<std::optional<bool>>& antes)
{
    for (qsizetype i = 0; i < ligacoes.size(); ++i) {
        const std::optional<bool> depois = flagEm(estadoAtual, ligacoes.at(i).caminho);
        if (depois && depois != antes.value(i))
            maquina.definirServico(ligacoes.at(i).servico, *depois);
    }
}

Resposta Ferramenta::executar(const Verbo& v, const Pedido& p)
{
    std::lock_guard trancado(trava);
    if (ligacoes.isEmpty())
        return v.manipulador(p, estadoAtual);
    Maquina& maquina = Maquina::de(p);
    const QList<std::optional<bool>> antes = lerServicos(maquina);
    Resposta r = v.manipulador(p, estadoAtual);
    gravarServicos(maquina, antes);
    return r;
}

void Ferramenta::ligarServico(const QString& servico, const QStringList& caminhoDoFlag)
{
    ligacoes.append({servico, caminhoDoFlag});
}

void Ferramenta::verboComRespostaFixa(const QString& nome, bool altera, Manipulador m)
{
    Manipulador comFixa = [nome, m = std::move(m)](const Pedido& p, QJsonObject& estado) {
        const QJsonValue fixa = estado.value(QLatin1String("respostas_fixas")).toObject().value(nome);
        if (fixa.isObject())
            return ok(fixa.toObject());
        return m(p, estado);
    };
    if (altera)
        verboDeAlteracao(nome, std::move(comFixa));
    else
        verboDeLeitura(nome, std::move(comFixa));
}

void Ferramenta::verboDeLeitura(const QString& nome, Manipulador m)
{
    tabela.insert(nome, Verbo{false, std::move(m), {}});
}

void Ferramenta::verboDeAlteracao(const QString& nome, Manipulador m)
{
    tabela.insert(nome, Verbo{true, std::move(m), {}});
}

void Ferramenta::verboDeAlteracaoComEntrada(const QString& nome, Manipulador m)
{
    tabela.insert(nome, Verbo{true, std::move(m), {}, true});
}

void Ferramenta::verboEmFluxo(const QString& nome, ManipuladorDeFluxo m, bool altera)
{
    tabela.insert(nome, Verbo{altera, {}, std::move(m)});
}

} // namespace zuna::sim
