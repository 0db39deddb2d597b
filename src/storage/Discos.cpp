#include "storage/Discos.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonArray>
#include <QVariant>

#include <algorithm>

namespace zuna::dominio::discos {

namespace {

namespace lt = zuna::dominio::leitura;

// Changes that rewrite a disk or a file system can keep the tool quiet for
// minutes on a large or slow disk.
constexpr int kSilencioDeMudancaLongaMs = 180000;

// A JSON string unchanged; a JSON number as %g (six significant digits).
QString lerTexto(const QJsonObject& o, const char* chave)
{
    return lt::textoOuNumero(o, chave, 6);
}

// A size in the client's one style ("3.6 TB"), whether the appliance sent a
// number of bytes or a text with its suffix ("3.6T"); a text that is no
// size as it came.
QString lerTamanho(const QJsonObject& o, const char* chave)
{
    const QJsonValue valor = leitura::valor(o, chave);
    if (valor.isDouble() && valor.toDouble() >= 0 && valor.toDouble() < 9.0e18)
        return formatarBytes(qint64(valor.toDouble()));
    return tamanhoComoOCliente(lerTexto(o, chave));
}

QString linha(const QString& verbo, const QJsonObject& argumento = {})
{
    return comando::montar(kFerramenta, verbo, argumento.isEmpty() ? QString() : lt::jsonCompacto(argumento));
}

// Runs one change; its result carries the reply's code as well.
void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumento, AoAlterar aoConcluir,
               int limiteDeSilencioMs = kSilencioPadraoMs)
{
    pedirAlteracao(linha(verbo, argumento), contexto, std::move(aoConcluir), kPronto, limiteDeSilencioMs);
}

Disco lerDisco(const QJsonObject& o)
{
    Disco d;
    d.nome = lerTexto(o, "name");
    d.modelo = lerTexto(o, "model");
    d.tamanho = lerTamanho(o, "size");
    d.tipo = lerTexto(o, "tipo");
    d.esquema = lerTexto(o, "esquema");
    d.livre = lerTamanho(o, "livre");
    d.pool = lerTexto(o, "pool");
    d.resumo = lerTexto(o, "resumo");
    d.particoes = lt::inteiro(o, "particoes", 0);
    d.montagens = lt::inteiro(o, "montagens", 0);
    d.sistema = lt::booleano(o, "sistema", false);
    d.emUso = lt::booleano(o, "em_uso", false);
    d.protegido = lt::booleano(o, "protegido", false);
    d.podeParticionar = lt::booleano(o, "pode_particionar", true);
    return d;
}

Particao lerParticao(const QJsonObject& o)
{
    Particao p;
    p.indice = lt::inteiro(o, "index", 0);
    p.tipo = lerTexto(o, "type");
    p.tamanho = lerTamanho(o, "size");
    p.rotulo = lerTexto(o, "label");
    p.sistemaDeArquivos = lerTexto(o, "fs");
    p.montadoEm = lerTexto(o, "montado_em");
    p.via = lerTexto(o, "via");
    p.pool = lerTexto(o, "pool");
    p.sistema = lt::booleano(o, "sistema", false);
    p.podeFormatar = lt::booleano(o, "pode_formatar", true);
    p.podeRemover = lt::booleano(o, "pode_remover", true);
    return p;
}

AtributoSmart lerAtributo(const QJsonObject& o)
{
    AtributoSmart a;
    a.id = lt::inteiro(o, "id", 0);
    a.nome = lerTexto(o, "name");
    a.rotulo = lerTexto(o, "label");
    a.tipo = lerTexto(o, "type");
    a.bruto = lerTexto(o, "raw");
    a.severidade = lerTexto(o, "severity");
    a.dica = lerTexto(o, "hint");
    a.limite = lerTexto(o, "thresh");
    a.valor = lt::inteiro(o, "value", 0);
    a.pior = lt::inteiro(o, "worst", 0);
    a.critico = lt::booleano(o, "critical_attr", false);
    return a;
}

// A hardware value as a variant writes it: strings as they are, numbers in
// their shortest exact form, true/false, and nothing for null, arrays and objects.
QString textoDoValor(const QJsonValue& v)
{
    if (v.isArray() || v.isObject() || v.isNull() || v.isUndefined())
        return {};
    return v.toVariant().toString();
}

struct Montagens {
    leitura::ListaLida<MontagemDisco> montadas;
    leitura::ListaLida<MontagemDisco> outras;
};

} // namespace

leitura::ListaLida<Disco> lerDiscos(const QJsonArray& lista)
{
    leitura::ListaLida<Disco> saida;
    for (const QJsonValue& v : lista) {
        Disco d = lerDisco(v.toObject());
        // A disk is acted on by its name: one without it, or whose flag says
        // neither yes nor no, is counted.
        if (!d.nome.isEmpty()
            && !lt::algumBooleanoIlegivel(v.toObject(), {"sistema", "em_uso", "protegido", "pode_particionar"}))
            saida.append(d);
        else
            ++saida.ilegiveis;
    }
    return saida;
}

Info lerInfo(const QJsonObject& dados)
{
    Info info;
    const QJsonObject hardware = lt::objeto(dados, "hardware");
    if (hardware.isEmpty() && !leitura::contem(dados, "particoes"))
        return info;

    static const char* const conhecidos[] = {"Modelo",           "Serial",    "Capacidade Total", "Tamanho do Bloco",
                                             "Total de Setores", "Interface", "SSD TRIM"};
    QStringList vistos;
    for (const char* rotulo : conhecidos) {
        const QString chave = QString::fromUtf8(rotulo);
        if (!hardware.contains(chave))
            continue;
        info.hardware.append({chave, textoDoValor(hardware.value(chave))});
        vistos << chave;
    }
    for (auto it = hardware.begin(); it != hardware.end(); ++it)
        if (!vistos.contains(it.key()))
            info.hardware.append({it.key(), textoDoValor(it.value())});

    // A flag that says neither yes nor no, the disk's or a partition's,
    // leaves the detail unknown: never read as either.
    if (lt::algumBooleanoIlegivel(dados, {"sistema", "protegido", "pode_particionar"}))
        return info;
    for (const QJsonValue& v : lt::lista(dados, "particoes")) {
        if (lt::algumBooleanoIlegivel(v.toObject(), {"sistema", "pode_formatar", "pode_remover"}))
            return Info();
        info.particoes.append(lerParticao(v.toObject()));
    }

    info.tipo = lerTexto(dados, "tipo");
    info.esquema = lerTexto(dados, "esquema");
    info.pool = lerTexto(dados, "pool");
    info.fsCru = lerTexto(dados, "fs_cru");
    info.livreMaior = lerTamanho(dados, "livre_maior");
    info.livreTotal = lerTamanho(dados, "livre_total");
    info.resumo = lerTexto(dados, "resumo");
    info.montadas = lt::inteiro(dados, "montadas", 0);
    info.sistema = lt::booleano(dados, "sistema", false);
    info.protegido = lt::booleano(dados, "protegido", false);
    info.podeParticionar = lt::booleano(dados, "pode_particionar", true);
    info.livres = int(lt::lista(dados, "livres").size());
    for (const QString& aviso : lt::textos(dados, "avisos"))
        if (!aviso.isEmpty())
            info.avisos << aviso;
    info.valido = true;
    return info;
}

leitura::ListaLida<MontagemDisco> lerMontagens(const QJsonValue& lista, bool desmontavelPadrao)
{
    leitura::ListaLida<MontagemDisco> saida;
    for (const QJsonValue& v : lista.toArray()) {
        const QJsonObject o = v.toObject();
        MontagemDisco m;
        m.dispositivo = lerTexto(o, "device");
        // A mount is known by its device: one without it is counted, and so
        // is one whose "desmontavel" says neither yes nor no.
        if (m.dispositivo.isEmpty() || lt::booleanoIlegivel(o, "desmontavel")) {
            ++saida.ilegiveis;
            continue;
        }
        m.pontoDeMontagem = lerTexto(o, "mountpoint");
        m.sistemaDeArquivos = lerTexto(o, "fstype");
        m.total = lerTexto(o, "total");
        m.usado = lerTexto(o, "usado");
        m.livre = lerTexto(o, "livre");
        m.usoPct = lerTexto(o, "uso_pct");
        m.desmontavel = booleanoTolerante(leitura::valor(o, "desmontavel")).value_or(desmontavelPadrao);
        saida.append(m);
    }
    return saida;
}

SaudeDisco lerSaude(const QJsonObject& o)
{
    SaudeDisco s;
    s.dispositivo = lerTexto(o, "device");
    s.tipo = lerTexto(o, "type");
    s.modelo = lerTexto(o, "model");
    s.serie = lerTexto(o, "serial");
    s.saude = lerTexto(o, "health");
    s.severidade = lerTexto(o, "severity");
    s.temperatura = TalvezNumero::doJson(o, "temp_c");
    s.horasLigado = TalvezNumero::doJson(o, "power_on_hours");
    s.realocados = TalvezNumero::doJson(o, "reallocated");
    s.pendentes = TalvezNumero::doJson(o, "pending");
    s.desgaste = TalvezNumero::doJson(o, "wear_level");
    return s;
}

DetalheSmart lerDetalheSmart(const QJsonObject& dados)
{
    DetalheSmart d;
    if (!leitura::ehLista(dados, "attrs"))
        return d;
    d.dispositivo = lerTexto(dados, "device");
    lt::ContagemDaLista contagem;
    for (const QJsonValue& v : lt::lista(dados, "attrs")) {
        // An attribute whose critical mark reads as no word is counted, never shown as not critical.
        const bool legivel = !lt::booleanoIlegivel(v.toObject(), "critical_attr");
        contagem.contar(legivel);
        if (legivel)
            d.atributos.append(lerAtributo(v.toObject()));
    }
    d.ilegiveis = contagem.ilegiveis;
    d.valido = !contagem.nenhumLegivel();
    return d;
}

void pedirDiscos(const QObject* contexto, AoLer<leitura::ListaLida<Disco>> aoLer,
                 NoFundo<leitura::ListaLida<Disco>> noFundo)
{
    pedirLeituraEmSegundoPlano<leitura::ListaLida<Disco>>(
        linha(QStringLiteral("listar")), contexto,
        [noFundo = std::move(noFundo)](const QJsonObject& dados, leitura::ListaLida<Disco>& discos) {
            if (!leitura::ehLista(dados, "discos"))
                return false;
            discos = lerDiscos(lt::lista(dados, "discos"));
            // Disks came and none could be read: a failed read, never "no disk".
            if (!discos.isEmpty() || discos.ilegiveis == 0) {
                if (noFundo)
                    noFundo(discos);
                return true;
            }
            return false;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem a lista de discos."));
}

void pedirInfo(const QObject* contexto, const QString& disco, AoLer<Info> aoLer)
{
    pedirLeitura<Info>(
        linha(QStringLiteral("info"), {{QStringLiteral("disk"), disco}}), contexto,
        [](const QJsonObject& dados, Info& info) {
            info = lerInfo(dados);
            return info.valido;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem os dados do disco."));
}

void pedirMontagens(const QObject* contexto, AoLerMontagens aoLer)
{
    pedirLeitura<Montagens>(
        linha(QStringLiteral("montagens")), contexto,
        [](const QJsonObject& dados, Montagens& m) {
            if (!leitura::ehLista(dados, "mounts"))
                return false;
            m.montadas = lerMontagens(leitura::valorDeLista(dados, "mounts"), true);
            m.outras = lerMontagens(leitura::valorDeLista(dados, "outras"), false);
            // Mounts came and none could be read: a failed read, never "none".
            const auto nenhumLegivel = [](const leitura::ListaLida<MontagemDisco>& l) {
                return l.isEmpty() && l.ilegiveis > 0;
            };
            return !nenhumLegivel(m.montadas) && !nenhumLegivel(m.outras);
        },
        [aoLer = std::move(aoLer)](bool ok, const Montagens& m, const QString& erro) {
            // A failed read gives no mount, but still the count of those
            // that came and could not be read.
            const auto semMontagens = [](const leitura::ListaLida<MontagemDisco>& lidas) {
                leitura::ListaLida<MontagemDisco> nenhuma;
                nenhuma.ilegiveis = lidas.ilegiveis;
                return nenhuma;
            };
            if (aoLer)
                aoLer(ok, ok ? m.montadas : semMontagens(m.montadas), ok ? m.outras : semMontagens(m.outras), erro);
        },
        QStringLiteral("O equipamento respondeu, mas sem as montagens."));
}

bool lerListaDeSaude(const QJsonObject& dados, leitura::ListaLida<SaudeDisco>& lista)
{
    // A disk's health is known by its device.
    return leitura::lerLista(
        dados, "discos", lerSaude, [](const SaudeDisco& s) { return !s.dispositivo.isEmpty(); }, lista);
}

void pedirSaude(const QObject* contexto, AoLer<leitura::ListaLida<SaudeDisco>> aoLer,
                NoFundo<QList<SaudeDisco>> noFundo)
{
    pedirLeituraEmSegundoPlano<leitura::ListaLida<SaudeDisco>>(
        linha(QStringLiteral("smart-listar")), contexto,
        [noFundo = std::move(noFundo)](const QJsonObject& dados, leitura::ListaLida<SaudeDisco>& lista) {
            if (!lerListaDeSaude(dados, lista))
                return false;
            if (noFundo)
                noFundo(lista);
            return true;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem os dados de saúde."));
}

void pedirDetalheSmart(const QObject* contexto, const QString& dispositivo, AoLer<DetalheSmart> aoLer)
{
    pedirLeitura<DetalheSmart>(
        linha(QStringLiteral("smart-detalhes"), {{QStringLiteral("device"), dispositivo}}), contexto,
        [](const QJsonObject& dados, DetalheSmart& d) {
            d = lerDetalheSmart(dados);
            return d.valido;
        },
        std::move(aoLer), QStringLiteral("Este disco não devolveu os atributos de saúde."));
}

void montar(const QObject* contexto, const QString& particao, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Partição %1 montada").arg(particao));
    despachar(contexto, QStringLiteral("montar"), {{QStringLiteral("partition"), particao}}, std::move(aoConcluir));
}

void desmontar(const QObject* contexto, const QString& particao, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Partição %1 desmontada").arg(particao));
    despachar(contexto, QStringLiteral("desmontar"), {{QStringLiteral("partition"), particao}}, std::move(aoConcluir));
}

void testarSmart(const QObject* contexto, const QString& dispositivo, TipoDeTeste tipo, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Teste SMART de %1 iniciado").arg(dispositivo));
    despachar(contexto, QStringLiteral("smart-teste"),
              {{QStringLiteral("device"), dispositivo},
               {QStringLiteral("kind"), tipo == Longo ? QStringLiteral("long") : QStringLiteral("short")}},
              std::move(aoConcluir));
}

void formatar(const QObject* contexto, const QString& particao, const QString& sistemaDeArquivos, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Partição %1 formatada em %2").arg(particao, sistemaDeArquivos));
    despachar(contexto, QStringLiteral("formatar"),
              {{QStringLiteral("fs"), sistemaDeArquivos}, {QStringLiteral("partition"), particao}},
              std::move(aoConcluir), kSilencioDeMudancaLongaMs);
}

void criarParticao(const QObject* contexto, const QString& disco, const QString& tipo, const QString& tamanho,
                   AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Partição criada em %1").arg(disco));
    despachar(contexto, QStringLiteral("particao-criar"),
              {{QStringLiteral("disk"), disco}, {QStringLiteral("size"), tamanho}, {QStringLiteral("type"), tipo}},
              std::move(aoConcluir), kSilencioDeMudancaLongaMs);
}

void removerParticao(const QObject* contexto, const QString& disco, int indice, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Partição %1 de %2 removida").arg(QString::number(indice), disco));
    despachar(contexto, QStringLiteral("particao-remover"),
              {{QStringLiteral("disk"), disco}, {QStringLiteral("index"), indice}}, std::move(aoConcluir),
              kSilencioDeMudancaLongaMs);
}

void limparDisco(const QObject* contexto, const QString& disco, AoAlterar aoConcluir, int confirmar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %1 limpo").arg(disco));
    despachar(contexto, QStringLiteral("limpar"),
              {{QStringLiteral("confirmar"), confirmar}, {QStringLiteral("disk"), disco}}, std::move(aoConcluir),
              kSilencioDeMudancaLongaMs);
}

void inicializarDisco(const QObject* contexto, const QString& disco, TipoDeTabela esquema, AoAlterar aoConcluir,
                      int confirmar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Disco %1 inicializado").arg(disco));
    despachar(contexto, QStringLiteral("inicializar"),
              {{QStringLiteral("confirmar"), confirmar},
               {QStringLiteral("disk"), disco},
               {QStringLiteral("esquema"), esquema == Mbr ? QStringLiteral("MBR") : QStringLiteral("GPT")}},
              std::move(aoConcluir), kSilencioDeMudancaLongaMs);
}

bool particaoFormatada(const Info& info, const QString& particao, const QString& sistema)
{
    return info.valido && std::any_of(info.particoes.cbegin(), info.particoes.cend(), [&](const Particao& p) {
               return p.rotulo == particao && !sistema.isEmpty()
                   && p.sistemaDeArquivos.trimmed().startsWith(sistema, Qt::CaseInsensitive);
           });
}

bool discoPreparado(const Info& info, TipoDeTabela esquema)
{
    return info.valido
        && info.esquema.trimmed().compare(esquema == Mbr ? QLatin1String("MBR") : QLatin1String("GPT"),
                                          Qt::CaseInsensitive)
        == 0;
}

bool particaoCriada(const QList<Particao>& antes, const Info& agora, const QString& tipo)
{
    const auto contar = [&tipo](const QList<Particao>& particoes) {
        return std::count_if(particoes.cbegin(), particoes.cend(),
                             [&tipo](const Particao& p) { return p.tipo == tipo; });
    };
    return agora.valido && contar(agora.particoes) > contar(antes);
}

} // namespace zuna::dominio::discos
