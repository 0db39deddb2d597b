#include "network/ConfiguracaoDaPlaca.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "network/Despachar.h"

#include <QJsonArray>

#include <memory>

namespace zuna::dominio::interfaces {

namespace le = zuna::dominio::leitura;

namespace {

bool hexadecimal(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

QString textoDoValor(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(le::inteiroLongo(v));
    if (v.isBool())
        return v.toBool() ? QStringLiteral("sim") : QStringLiteral("não");
    return QString();
}

struct Execucao {
    QList<PassoDeAplicacao> passos;
    QStringList aplicados;
    AoAlterar aoTerminar;
};

// Sends step i. Only the callback handed to the step holds the run.
void executarPasso(std::shared_ptr<Execucao> execucao, int i)
{
    if (i >= execucao->passos.size()) {
        execucao->aoTerminar(true, QStringLiteral("Aplicado: %1.").arg(execucao->aplicados.join(QStringLiteral(", "))),
                             QString());
        return;
    }
    const PassoDeAplicacao passo = execucao->passos.at(i);
    passo.enviar([execucao, i](const ResultadoDeAlteracao& r) {
        const QString rotulo = execucao->passos.at(i).rotulo;
        if (r.ok) {
            execucao->aplicados << rotulo;
            executarPasso(execucao, i + 1);
            return;
        }
        // A step whose answer never came may have been made: not a failure.
        ResultadoDeAlteracao fim = r;
        fim.erro = (desfechoIncerto(r) ? QStringLiteral("Sem resposta ao mudar %1: %2")
                                       : QStringLiteral("Falhou ao mudar %1: %2"))
                       .arg(rotulo, r.erro);
        if (!execucao->aplicados.isEmpty())
            fim.erro += QStringLiteral(" — o que já tinha sido aplicado (%1) continua aplicado.")
                            .arg(execucao->aplicados.join(QStringLiteral(", ")));
        execucao->aoTerminar(fim);
    });
}

} // namespace

ConfiguracaoDaPlaca lerConfiguracaoDaPlaca(const QJsonObject& dados)
{
    ConfiguracaoDaPlaca c;
    const QJsonObject atual = le::objeto(dados, "atual");
    if (atual.isEmpty())
        return c;
    c.valido = true;
    c.nome = le::texto(atual, "nome");
    c.isVlan = le::booleano(dados, "is_vlan");
    c.isFisica = le::booleano(dados, "is_fisica");
    c.descricao = le::texto(atual, "descricao");
    // The appliance may store it as text ("9000"): it is shown, and left alone unless edited.
    c.mtu = lerInteiro(atual, "mtu");
    c.mac = le::texto(atual, "mac");
    c.media = le::texto(atual, "media");
    c.mediaOpcoes = le::texto(atual, "media_opcoes");
    c.promiscuo = le::booleano(atual, "promiscuo");
    c.vlanId = lerInteiro(atual, "vlan_id");
    c.parent = le::texto(atual, "parent");
    c.flags = le::texto(atual, "flags");
    c.status = le::texto(atual, "status");
    c.midiasDisponiveis = le::textos(dados, "midias_disponiveis");
    c.parentsDisponiveis = le::textos(dados, "parents_disponiveis");
    return c;
}

QList<QPair<QString, QString>> linhasDeDetalhes(const QJsonObject& dados)
{
    struct Linha {
        const char* rotulo;
        const char* secao;
        const char* chave;
    };
    static const Linha linhas[] = {
        {"Fabricante", "hardware", "fabricante"},
        {"Modelo", "hardware", "dispositivo"},
        {"Estado", "config", "estado"},
        {"Endereço físico", "config", "mac"},
        {"Endereço", "config", "ip"},
        {"Máscara", "config", "mascara"},
        {"Velocidade", "config", "velocidade"},
        {"Cabo", "config", "conexao"},
        {"Pacotes recebidos", "estatisticas", "pacotes_recebidos"},
        {"Erros na entrada", "estatisticas", "erros_entrada"},
        {"Pacotes enviados", "estatisticas", "pacotes_enviados"},
        {"Erros na saída", "estatisticas", "erros_saida"},
        {"Colisões", "estatisticas", "colisoes"},
        {"Bytes recebidos", "estatisticas", "rx_bytes"},
        {"Bytes enviados", "estatisticas", "tx_bytes"},
    };
    QList<QPair<QString, QString>> r;
    for (const Linha& l : linhas) {
        const QString texto = textoDoValor(le::objeto(dados, l.secao).value(QLatin1String(l.chave))).trimmed();
        if (!texto.isEmpty())
            r.append({QString::fromUtf8(l.rotulo), texto});
    }
    return r;
}

void pedirConfiguracao(const QObject* contexto, const QString& placa, AoLer<ConfiguracaoDaPlaca> aoTerminar)
{
    pedirLeitura<ConfiguracaoDaPlaca>(
        comando::montarVarios(kFerramentaInterface, QStringLiteral("config"), {placa}), contexto,
        [](const QJsonObject& dados, ConfiguracaoDaPlaca& c) {
            c = lerConfiguracaoDaPlaca(dados);
            return c.valido;
        },
        std::move(aoTerminar), QStringLiteral("O equipamento respondeu, mas sem a configuração da placa."));
}

void pedirDetalhes(const QObject* contexto, const QString& placa, AoLer<QJsonObject> aoTerminar)
{
    pedirLeitura<QJsonObject>(
        comando::montarVarios(kFerramentaInterface, QStringLiteral("detalhes"), {placa}), contexto,
        [](const QJsonObject& dados, QJsonObject& registro) {
            registro = dados;
            return true;
        },
        std::move(aoTerminar));
}

QString validarMtu(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o MTU.");
    bool ok = false;
    const int mtu = t.toInt(&ok, 10);
    if (!soDigitos(t) || !ok)
        return QStringLiteral("O MTU é um número inteiro.");
    if (mtu < 68 || mtu > 16384)
        return QStringLiteral("O MTU precisa ficar entre 68 e 16384 (o comum é 1500).");
    return QString();
}

QString validarDescricao(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() > 200)
        return QStringLiteral("A descrição é longa demais (máximo 200 caracteres).");
    if (t == QLatin1String("--"))
        return QStringLiteral("\"--\" não pode ser usado como descrição — para remover a descrição, deixe o campo em "
                              "branco.");
    return validarLinhaUnica(QStringLiteral("Descrição"), t);
}

QString validarMac(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço físico.");
    const QString formato = QStringLiteral("Use o formato AA:BB:CC:DD:EE:FF.");
    const QStringList partes = t.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (partes.size() != 6)
        return formato;
    for (const QString& p : partes) {
        if (p.size() != 2)
            return formato;
        for (const QChar c : p) {
            if (!hexadecimal(c))
                return QStringLiteral("O endereço físico só tem dígitos de 0 a 9 e letras de A a F.");
        }
    }
    if (partes.first().toInt(nullptr, 16) & 1)
        return QStringLiteral("Este endereço é de grupo (o primeiro número é ímpar), não de placa. Com ele a placa não "
                              "recebe resposta de ninguém.");
    return QString();
}

QString validarNovoNome(const QString& novo, const QString& atual)
{
    const QString t = novo.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o novo nome.");
    if (t.size() >= 16)
        return QStringLiteral("O nome da placa vai até 15 letras.");
    if (t == atual.trimmed())
        return QStringLiteral("O novo nome é igual ao atual.");
    for (const QChar c : t) {
        const bool aceito = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!aceito)
            return QStringLiteral("Nome de placa inválido.");
    }
    return QString();
}

QString avisoDeConexaoPropria(const Placa& placa, const QString& equipamento, const QString& oQue)
{
    if (!ehPlacaDaConexao(placa, equipamento))
        return QString();
    return QStringLiteral("Você está conectado ao equipamento POR ESTA PLACA (%1). Mexer %2 pode derrubar a sua "
                          "conexão na hora — e, se derrubar, a tela não vai conseguir nem dizer que deu errado: a "
                          "resposta simplesmente não volta.")
        .arg(placa.nome, oQue);
}

void definirDescricao(const QObject* contexto, const QString& placa, const QString& descricao, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Descrição da placa %1 salva").arg(placa));
    despachar(contexto, QStringLiteral("descricao"), {placa, descricao}, std::move(aoTerminar),
              QStringLiteral("Descrição salva."));
}

void definirMtu(const QObject* contexto, const QString& placa, int mtu, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("MTU da placa %1 alterado para %2").arg(placa, QString::number(mtu)));
    despachar(contexto, QStringLiteral("mtu"), {placa, QString::number(mtu)}, std::move(aoTerminar),
              QStringLiteral("MTU alterado."));
}

void definirMac(const QObject* contexto, const QString& placa, const QString& mac, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço físico da placa %1 trocado").arg(placa));
    despachar(contexto, QStringLiteral("mac"), {placa, mac.trimmed()}, std::move(aoTerminar),
              QStringLiteral("Endereço físico trocado."));
}

void definirMidia(const QObject* contexto, const QString& placa, const QString& media, const QString& opcoes,
                  AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Velocidade da placa %1 alterada").arg(placa));
    QStringList palavras{placa, media.trimmed()};
    if (!opcoes.trimmed().isEmpty())
        palavras << opcoes.trimmed();
    despachar(contexto, QStringLiteral("media"), palavras, std::move(aoTerminar),
              QStringLiteral("Velocidade alterada."));
}

void definirPromiscuo(const QObject* contexto, const QString& placa, bool ligado, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue((ligado ? QStringLiteral("Modo promíscuo da placa %1 ligado")
                                       : QStringLiteral("Modo promíscuo da placa %1 desligado"))
                                   .arg(placa));
    despachar(contexto, QStringLiteral("promiscuo"), {placa, ligado ? QStringLiteral("on") : QStringLiteral("off")},
              std::move(aoTerminar),
              ligado ? QStringLiteral("Modo promíscuo ligado.") : QStringLiteral("Modo promíscuo desligado."));
}

void renomear(const QObject* contexto, const QString& placa, const QString& novoNome, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa %1 renomeada para %2").arg(placa, novoNome.trimmed()));
    despachar(contexto, QStringLiteral("renomear"), {placa, novoNome.trimmed()}, std::move(aoTerminar),
              QStringLiteral("Placa renomeada."));
}

void reconfigurarVlan(const QObject* contexto, const QString& placa, int vlanId, const QString& parent,
                      AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("VLAN da placa %1 reconfigurada").arg(placa));
    despachar(contexto, QStringLiteral("vlan-reconfig"), {placa, QString::number(vlanId), parent.trimmed()},
              std::move(aoTerminar), QStringLiteral("VLAN reconfigurada."));
}

bool configuracaoFeita(const ConfiguracaoDaPlaca& lida, const ConfiguracaoPedida& p)
{
    return lida.valido && (!p.descricao || lida.descricao.trimmed() == p.descricao->trimmed())
        && (!p.mtu || lida.mtu == *p.mtu)
        && (!p.mac || lida.mac.trimmed().compare(p.mac->trimmed(), Qt::CaseInsensitive) == 0)
        && (!p.media || lida.media == *p.media) && (!p.promiscuo || lida.promiscuo == *p.promiscuo)
        && (!p.vlanId || lida.vlanId == *p.vlanId) && (!p.parent || lida.parent == *p.parent);
}

void aplicarEmSequencia(QList<PassoDeAplicacao> passos, AoAlterar aoTerminar)
{
    auto execucao = std::make_shared<Execucao>();
    execucao->passos = std::move(passos);
    execucao->aoTerminar = std::move(aoTerminar);
    executarPasso(std::move(execucao), 0);
}

} // namespace zuna::dominio::interfaces
