#include "system/Configuracoes.h"

#include "core/Comando.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::configuracoes {

namespace {

const QString kIp = QStringLiteral("/opt/zuna/bin/ip");
const QString kServicoPainel = QStringLiteral("/opt/zuna/bin/ServicoPainel");
const QString kAutenticacao = QStringLiteral("/opt/zuna/bin/Autenticacao");

void despachar(const QObject* contexto, const QString& linha, AoAlterar aoAlterar, const QString& textoDeSucesso)
{
    pedirAlteracao(linha, contexto, std::move(aoAlterar), textoDeSucesso);
}

// A read: (false, default record, message) when the reply lacks the record.
template <typename T>
void ler(const QString& linha, const QObject* contexto, T (*parser)(const QJsonObject&), AoLer<T> aoLer,
         const QString& semDados)
{
    pedirLeitura<T>(
        linha, contexto,
        [parser](const QJsonObject& dados, T& registro) {
            registro = parser(dados);
            return registro.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const T& registro, const QString& erro) {
            if (aoLer)
                aoLer(ok, ok ? registro : T{}, erro);
        },
        semDados);
}

} // namespace

Resgate lerResgate(const QJsonObject& dados)
{
    Resgate r;
    // On or off, or no answer: a word that says neither is never "off".
    if (!leitura::contem(dados, "ligado") || leitura::booleanoIlegivel(dados, "ligado"))
        return r;
    r.ligado = leitura::booleano(dados, "ligado");
    r.interface = leitura::texto(dados, "interface");
    r.ip = leitura::texto(dados, "ip");
    r.mascara = leitura::texto(dados, "mascara");
    r.padrao = leitura::texto(dados, "padrao");
    r.mensagem = leitura::texto(dados, "mensagem");
    r.valido = true;
    return r;
}

PainelWeb lerPainelWeb(const QJsonObject& dados)
{
    PainelWeb p;
    if (!leitura::contem(dados, "instalado"))
        return p;
    for (const char* flag : {"instalado", "ativo", "rodando", "config_ok"}) {
        if (leitura::booleanoIlegivel(dados, flag))
            return p;
    }
    p.instalado = leitura::booleano(dados, "instalado");
    p.ativo = leitura::booleano(dados, "ativo");
    p.rodando = leitura::booleano(dados, "rodando");
    p.porta = leitura::inteiro(dados, "porta");
    p.segundosNoAr = leitura::inteiroLongo(dados, "uptime_seconds");
    p.configOk = leitura::booleano(dados, "config_ok");
    p.avisoDesativar = leitura::texto(dados, "aviso_desativar");
    p.valido = true;
    return p;
}

AcessoAoPainel lerAcessoAoPainel(const QJsonObject& dados)
{
    AcessoAoPainel a;
    // An account is allowed or refused by its name: one without it, or whose
    // flags say neither yes nor no, is counted, never left out unsaid.
    bool eLista = false;
    const QJsonArray usuarios = leitura::lista(dados, {"usuarios", "usuario"}, &eLista);
    if (!eLista)
        return a;
    a.grupo = leitura::texto(dados, "grupo");
    a.grupoExiste = leitura::booleano(dados, "grupo_existe");
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : usuarios) {
        const QJsonObject o = v.toObject();
        ContaDoPainel c;
        c.usuario = leitura::texto(o, "usuario");
        const bool legivel = v.isObject() && !c.usuario.isEmpty() && !leitura::booleanoIlegivel(o, "permitido")
            && !leitura::booleanoIlegivel(o, "sempre");
        contagem.contar(legivel);
        if (!legivel)
            continue;
        c.nome = leitura::texto(o, "nome");
        c.uid = leitura::inteiro(o, "uid");
        c.permitido = leitura::booleano(o, "permitido");
        c.sempre = leitura::booleano(o, "sempre");
        a.usuarios.append(c);
    }
    a.ilegiveis = contagem.ilegiveis;
    a.valido = !contagem.nenhumLegivel();
    return a;
}

bool lerPlacas(const QJsonObject& dados, QList<Placa>& placas)
{
    placas.clear();
    bool eLista = false;
    const QJsonArray lista = leitura::lista(dados, {"interfaces", "nome"}, &eLista);
    if (!eLista)
        return false;
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        Placa p;
        p.nome = leitura::texto(o, "nome");
        contagem.contar(!p.nome.isEmpty());
        if (p.nome.isEmpty())
            continue;
        p.tipo = leitura::texto(o, "tipo");
        p.ipPrimario = leitura::texto(o, "ip_primario");
        p.ativa = leitura::booleano(o, "ativa");
        placas.append(p);
    }
    // Cards came and none could be read: no chooser of none.
    return !contagem.nenhumLegivel();
}

void pedirResgate(const QObject* contexto, AoLer<Resgate> aoLer)
{
    ler<Resgate>(comando::montar(kIp, QStringLiteral("resgate")), contexto, &lerResgate, std::move(aoLer),
                 QStringLiteral("Não consegui ler o endereço de emergência."));
}

void pedirPlacas(const QObject* contexto, AoLer<QList<Placa>> aoLer)
{
    // Thousands of cards (VLANs and tunnels among them) take long to read:
    // that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<QList<Placa>>(
        comando::montar(kIp, QStringLiteral("interfaces")), contexto,
        [](const QJsonObject& dados, QList<Placa>& placas) { return lerPlacas(dados, placas); }, std::move(aoLer),
        QStringLiteral("O equipamento respondeu, mas sem as placas de rede."));
}

void pedirPainelWeb(const QObject* contexto, AoLer<PainelWeb> aoLer)
{
    ler<PainelWeb>(comando::montar(kServicoPainel, QStringLiteral("status")), contexto, &lerPainelWeb, std::move(aoLer),
                   QStringLiteral("Não consegui ler o estado do painel web."));
}

void pedirAcessoAoPainel(const QObject* contexto, AoLer<AcessoAoPainel> aoLer)
{
    // Every account of the appliance: read off the GUI thread.
    pedirLeituraEmSegundoPlano<AcessoAoPainel>(
        comando::montar(kAutenticacao, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, AcessoAoPainel& registro) {
            registro = lerAcessoAoPainel(dados);
            return registro.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const AcessoAoPainel& registro, const QString& erro) {
            if (aoLer)
                aoLer(ok, ok ? registro : AcessoAoPainel{}, erro);
        },
        QStringLiteral("Não consegui ler quem entra no painel."));
}

void ligarResgate(const QObject* contexto, const QString& placa, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço de emergência ligado em %1").arg(placa.trimmed()));
    const QString nome = placa.trimmed();
    if (nome.isEmpty() || nome == QLatin1String("desligar")) {
        if (aoAlterar)
            aoAlterar(false, QString(), nome.isEmpty() ? kEscolhaAPlaca : kPlacaDesligar);
        return;
    }
    despachar(contexto, comando::montar(kIp, QStringLiteral("resgate"), nome), std::move(aoAlterar),
              QStringLiteral("Endereço de emergência ligado."));
}

void desligarResgate(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço de emergência desligado"));
    despachar(contexto, comando::montar(kIp, QStringLiteral("resgate"), QStringLiteral("desligar")),
              std::move(aoAlterar), QStringLiteral("Endereço de emergência desligado."));
}

void definirPainelWeb(const QObject* contexto, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((ligar ? QStringLiteral("Painel web ligado") : QStringLiteral("Painel web desligado")));
    despachar(contexto, comando::montar(kServicoPainel, ligar ? QStringLiteral("ativar") : QStringLiteral("desativar")),
              std::move(aoAlterar),
              ligar ? QStringLiteral("Painel web ligado.") : QStringLiteral("Painel web desligado."));
}

void definirAcessoAoPainel(const QObject* contexto, const QString& usuario, bool permitir, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (permitir ? QStringLiteral("Conta %1 liberada no painel") : QStringLiteral("Conta %1 removida do painel"))
            .arg(usuario));
    despachar(contexto,
              comando::montar(kAutenticacao, permitir ? QStringLiteral("permitir") : QStringLiteral("revogar"),
                              leitura::jsonCompacto(QJsonObject{{QStringLiteral("usuario"), usuario}})),
              std::move(aoAlterar),
              permitir ? QStringLiteral("Conta liberada no painel.") : QStringLiteral("Conta removida do painel."));
}

} // namespace zuna::dominio::configuracoes
