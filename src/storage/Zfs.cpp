#include "storage/Zfs.h"

#include "core/AchadoNaLista.h"
#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"

#include <QJsonArray>

#include <algorithm>

namespace zuna::dominio::zfs {

namespace {

namespace lt = zuna::dominio::leitura;

// Pool creation and destruction, imports, roll-backs and the like may keep
// the tool quiet for minutes on large pools.
constexpr int kSilencioLongoMs = 180000;

// A JSON string unchanged; a JSON number as text with every digit
// (20240115, 1099511627776, 0.5).
QString lerTexto(const QJsonObject& o, const char* chave)
{
    return lt::textoOuNumero(o, chave);
}

// A JSON number truncated toward zero, or a text of digits only ("1048576").
qint64 lerBytes(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = lt::valor(o, chave);
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok, 10);
        return ok ? n : 0;
    }
    return lt::inteiroLongo(v);
}

int lerNumero(const QJsonObject& o, const char* chave)
{
    return lerNumeroInteiro(o, chave, 0);
}

bool lerFlag(const QJsonObject& o, const char* chave)
{
    return lerOpcao(o, chave, false);
}

// Reads one key of a record that goes back to the appliance, noting in
// `ilegiveis` a key whose value was not understood.
int lerNumeroGuardado(const QJsonObject& o, const char* chave, int padrao, QStringList& ilegiveis)
{
    bool entendido = true;
    const int n = lerNumeroInteiro(o, chave, padrao, &entendido);
    if (!entendido)
        ilegiveis << QLatin1String(chave);
    return n;
}

bool lerOpcaoGuardada(const QJsonObject& o, const char* chave, bool padrao, QStringList& ilegiveis)
{
    bool entendido = true;
    const bool b = lerOpcao(o, chave, padrao, &entendido);
    if (!entendido)
        ilegiveis << QLatin1String(chave);
    return b;
}

// A text (or a number shown as text); another type present is noted.
QString lerTextoGuardado(const QJsonObject& o, const char* chave, QStringList& ilegiveis)
{
    bool tem = false;
    const QString t = lerTexto(o, chave);
    lt::textoOuNumero(o, chave, &tem);
    if (!tem && o.contains(QLatin1String(chave)))
        ilegiveis << QLatin1String(chave);
    return t;
}

// The object to send with every key of `ilegiveis` put back as read.
QJsonObject comIlegiveisComoLidos(QJsonObject enviado, const QJsonObject& lido, const QStringList& ilegiveis)
{
    for (const QString& chave : ilegiveis)
        if (enviado.contains(chave) && lido.contains(chave))
            enviado.insert(chave, lido.value(chave));
    return enviado;
}

QString textoCompacto(const QJsonObject& o)
{
    return lt::jsonCompacto(o);
}

QString linha(const QString& verbo, const QJsonObject& argumento = {})
{
    return comando::montar(kFerramenta, verbo, argumento.isEmpty() ? QString() : textoCompacto(argumento));
}

// Every list can hold thousands of elements on a large appliance: the reply
// becomes the list on a pool thread (EmSegundoPlano), never on the GUI thread.
template <typename T>
void pedirLista(const QObject* contexto, const QString& verbo, bool (*lerLista)(const QJsonObject&, lt::ListaLida<T>&),
                AoLerLista<T> aoResponder, const QString& textoSemChave, NoFundo<QList<T>> noFundo)
{
    LerRegistro<lt::ListaLida<T>> ler = [lerLista, noFundo = std::move(noFundo)](const QJsonObject& dados,
                                                                                 lt::ListaLida<T>& lista) {
        if (!lerLista(dados, lista))
            return false;
        if (noFundo)
            noFundo(lista);
        return true;
    };
    pedirLeituraEmSegundoPlano<lt::ListaLida<T>>(linha(verbo), contexto, std::move(ler), std::move(aoResponder),
                                                 textoSemChave);
}

// A list of records known by their name: one without a name (or that is no
// object) is counted, never shown.
template <typename T>
bool lerListaPorNome(const QJsonObject& dados, const char* chave, T (*lerItem)(const QJsonObject&),
                     lt::ListaLida<T>& lista)
{
    return lt::lerLista(
        dados, chave, lerItem, [](const T& item) { return !item.nome.isEmpty(); }, lista);
}

void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumento, AoAlterar aoConcluir,
               const QString& textoDeSucesso, int limiteDeSilencioMs = kSilencioPadraoMs)
{
    pedirAlteracao(linha(verbo, argumento), contexto, std::move(aoConcluir), textoDeSucesso, limiteDeSilencioMs);
}

QString palavraDoArranjo(Arranjo arranjo)
{
    switch (arranjo) {
    case Mirror: return QStringLiteral("mirror");
    case Raidz1: return QStringLiteral("raidz1");
    case Raidz2: return QStringLiteral("raidz2");
    case Raidz3: return QStringLiteral("raidz3");
    default: return QStringLiteral("stripe");
    }
}

QJsonObject comNome(const char* chave, const QString& nome)
{
    return {{QLatin1String(chave), nome}};
}

QJsonObject comId(int id)
{
    return {{QStringLiteral("id"), id}};
}

struct Politicas {
    lt::ListaLida<Politica> politicas;
    QList<QString> datasets;
};

} // namespace

int lerNumeroInteiro(const QJsonObject& o, const char* chave, int padrao, bool* entendido)
{
    const QJsonValue v = lt::valor(o, chave);
    bool ok = v.isUndefined();
    int n = padrao;
    if (v.isDouble())
        n = lt::inteiro(o, chave, padrao, &ok);
    else if (v.isString())
        ok = lerNumeroDigitado(v.toString(), &n);
    if (entendido)
        *entendido = ok;
    return ok ? n : padrao;
}

bool lerOpcao(const QJsonObject& o, const char* chave, bool padrao, bool* entendido)
{
    const QJsonValue v = lt::valor(o, chave);
    const std::optional<bool> b = booleanoTolerante(v);
    if (entendido)
        *entendido = v.isUndefined() || b.has_value();
    return b.value_or(padrao);
}

bool lerNumeroDigitado(const QString& texto, int* valor)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    if (ok && valor)
        *valor = n;
    return ok;
}

QString validarUmaLinha(const QString& texto)
{
    return temCaractereDeControle(texto) ? QStringLiteral("Use uma linha só, sem caracteres de controle.") : QString();
}

int minimoDeDiscos(Arranjo arranjo)
{
    const int valor = int(arranjo);
    return valor >= 1 && valor <= 4 ? valor + 1 : 1;
}

Pool lerPool(const QJsonObject& o)
{
    Pool p;
    p.nome = lerTexto(o, "name");
    p.saude = lerTexto(o, "health");
    p.scrub = lerTexto(o, "scrub");
    p.dedup = lerTexto(o, "dedup");
    p.tamanho = lerBytes(o, "size");
    p.alocado = lerBytes(o, "alloc");
    p.livre = lerBytes(o, "free");
    p.fragmentacao = lerInteiro(o, "frag", 0);
    p.capacidade = lerInteiro(o, "cap", 0);
    return p;
}

DiscoLivre lerDiscoLivre(const QJsonObject& o)
{
    return {lerTexto(o, "name"), lerBytes(o, "size"), lerFlag(o, "in_use")};
}

Dataset lerDataset(const QJsonObject& o)
{
    Dataset d;
    d.nome = lerTexto(o, "name");
    d.pontoDeMontagem = lerTexto(o, "mountpoint");
    d.compressao = lerTexto(o, "compression");
    d.cota = lerTexto(o, "quota");
    d.taxaDeCompressao = lerTexto(o, "compressratio");
    d.usado = lerBytes(o, "used");
    d.disponivel = lerBytes(o, "avail");
    d.referenciado = lerBytes(o, "refer");
    return d;
}

Snapshot lerSnapshot(const QJsonObject& o)
{
    Snapshot s;
    s.nome = lerTexto(o, "name");
    s.dataset = lerTexto(o, "dataset");
    s.nomeDoSnapshot = lerTexto(o, "snapname");
    s.criadoEm = lerTexto(o, "creation");
    s.usado = lerBytes(o, "used");
    s.referenciado = lerBytes(o, "refer");
    return s;
}

Politica lerPolitica(const QJsonObject& o)
{
    Politica p;
    p.dataset = lerTexto(o, "dataset");
    if (p.dataset.isEmpty())
        return p;
    p.lido = o;
    p.ativa = lerOpcaoGuardada(o, "enabled", false, p.ilegiveis);
    p.recursiva = lerOpcaoGuardada(o, "recursive", false, p.ilegiveis);
    p.manterFrequentes = lerNumeroGuardado(o, "keep_frequent", 0, p.ilegiveis);
    p.manterPorHora = lerNumeroGuardado(o, "keep_hourly", 0, p.ilegiveis);
    p.manterPorDia = lerNumeroGuardado(o, "keep_daily", 0, p.ilegiveis);
    p.manterPorSemana = lerNumeroGuardado(o, "keep_weekly", 0, p.ilegiveis);
    p.manterPorMes = lerNumeroGuardado(o, "keep_monthly", 0, p.ilegiveis);
    p.comentario = lerTextoGuardado(o, "comment", p.ilegiveis);
    return p;
}

Destino lerDestino(const QJsonObject& o)
{
    Destino d;
    d.nome = lerTexto(o, "name");
    if (d.nome.isEmpty())
        return d;
    d.lido = o;
    // An id not understood stays 0: the editor refuses to save such a
    // target, which would be taken for a new one.
    d.id = lerNumero(o, "id");
    d.datasetDeOrigem = lerTextoGuardado(o, "source_dataset", d.ilegiveis);
    d.datasetDeDestino = lerTextoGuardado(o, "target_dataset", d.ilegiveis);
    d.usuarioRemoto = lerTextoGuardado(o, "remote_user", d.ilegiveis);
    d.servidorRemoto = lerTextoGuardado(o, "remote_host", d.ilegiveis);
    // A listed target without a port reads 0 (the dialog offers 22).
    d.portaRemota = lerNumeroGuardado(o, "remote_port", 0, d.ilegiveis);
    d.recursivo = lerOpcaoGuardada(o, "recursive", false, d.ilegiveis);
    d.ativo = lerOpcaoGuardada(o, "enabled", false, d.ilegiveis);
    d.ultimaExecucao = lerTexto(o, "last_run");
    d.ultimaSituacao = lerTexto(o, "last_status");
    d.ultimaMensagem = lerTexto(o, "last_message");
    d.senhaRemota = lerTexto(o, "remote_pass");
    return d;
}

ListaBes lerListaBes(const QJsonObject& dados)
{
    ListaBes lista;
    if (!lt::ehLista(dados, "bes"))
        return lista;
    lista.naoSuportado = lerFlag(dados, "unsupported");
    lista.mensagem = lerTexto(dados, "mensagem");
    const auto lerBe = [](const QJsonObject& o) {
        Be be;
        be.nome = lerTexto(o, "name");
        be.ativo = lerTexto(o, "active");
        be.pontoDeMontagem = lerTexto(o, "mountpoint");
        be.espaco = lerTexto(o, "space");
        be.criadoEm = lerTexto(o, "created");
        return be;
    };
    // Environments came and none could be read: a failed read, never "none".
    lt::ListaLida<Be> bes;
    lista.valido = lt::lerLista(
        dados, "bes", lerBe, [](const Be& be) { return !be.nome.isEmpty(); }, bes);
    lista.ilegiveis = bes.ilegiveis;
    lista.bes = std::move(bes);
    return lista;
}

bool lerPools(const QJsonObject& dados, lt::ListaLida<Pool>& lista)
{
    return lerListaPorNome(dados, "pools", &lerPool, lista);
}

bool lerDiscosLivres(const QJsonObject& dados, lt::ListaLida<DiscoLivre>& lista)
{
    return lerListaPorNome(dados, "discos", &lerDiscoLivre, lista);
}

bool lerDatasets(const QJsonObject& dados, lt::ListaLida<Dataset>& lista)
{
    return lerListaPorNome(dados, "datasets", &lerDataset, lista);
}

bool lerSnapshots(const QJsonObject& dados, lt::ListaLida<Snapshot>& lista)
{
    return lerListaPorNome(dados, "snapshots", &lerSnapshot, lista);
}

bool lerDestinos(const QJsonObject& dados, lt::ListaLida<Destino>& lista)
{
    return lerListaPorNome(dados, "destinations", &lerDestino, lista);
}

bool lerPoliticas(const QJsonObject& dados, lt::ListaLida<Politica>& lista)
{
    // A policy is known by its dataset.
    return lt::lerLista(
        dados, "policies", lerPolitica, [](const Politica& p) { return !p.dataset.isEmpty(); }, lista);
}

QJsonObject documentoDoDestino(const Destino& d)
{
    const QJsonObject documento{{QStringLiteral("id"), d.id},
                                {QStringLiteral("name"), d.nome},
                                {QStringLiteral("source_dataset"), d.datasetDeOrigem},
                                {QStringLiteral("remote_user"), d.usuarioRemoto},
                                {QStringLiteral("remote_host"), d.servidorRemoto},
                                {QStringLiteral("remote_port"), d.portaRemota},
                                {QStringLiteral("remote_pass"), d.senhaRemota},
                                {QStringLiteral("target_dataset"), d.datasetDeDestino},
                                {QStringLiteral("recursive"), d.recursivo},
                                {QStringLiteral("enabled"), d.ativo}};
    return comIlegiveisComoLidos(documento, d.lido, d.ilegiveis);
}

QJsonObject documentoDaPolitica(const Politica& p)
{
    const QJsonObject documento{{QStringLiteral("dataset"), p.dataset},
                                {QStringLiteral("enabled"), p.ativa},
                                {QStringLiteral("keep_frequent"), p.manterFrequentes},
                                {QStringLiteral("keep_hourly"), p.manterPorHora},
                                {QStringLiteral("keep_daily"), p.manterPorDia},
                                {QStringLiteral("keep_weekly"), p.manterPorSemana},
                                {QStringLiteral("keep_monthly"), p.manterPorMes},
                                {QStringLiteral("recursive"), p.recursiva},
                                {QStringLiteral("comment"), p.comentario}};
    return comIlegiveisComoLidos(documento, p.lido, p.ilegiveis);
}

// ---- Pools, free disks, pool health and scrub ----------------------------

void pedirPools(const QObject* contexto, AoLerLista<Pool> aoLer, NoFundo<QList<Pool>> noFundo)
{
    pedirLista<Pool>(contexto, QStringLiteral("pool-listar"), &lerPools, std::move(aoLer),
                     QStringLiteral("O equipamento respondeu, mas sem a lista de pools."), std::move(noFundo));
}

void pedirDiscosLivres(const QObject* contexto, AoLerLista<DiscoLivre> aoLer)
{
    pedirLista<DiscoLivre>(contexto, QStringLiteral("pool-discos"), &lerDiscosLivres, std::move(aoLer),
                           QStringLiteral("O equipamento respondeu, mas sem os discos."), {});
}

void pedirSaudeDoConjunto(const QObject* contexto, const QString& pool, AoLerSaida aoLer)
{
    pedirLeitura<QString>(
        linha(QStringLiteral("pool-status"), comNome("pool", pool)), contexto,
        [](const QJsonObject& dados, QString& saida) {
            saida = lt::texto(dados, "output");
            return true;
        },
        std::move(aoLer));
}

void pedirEstadoDoScrub(const QObject* contexto, AoLer<EstadoScrub> aoLer)
{
    pedirLeitura<EstadoScrub>(
        linha(QStringLiteral("scrub-status")), contexto,
        [](const QJsonObject& dados, EstadoScrub& estado) {
            if (!leitura::contem(dados, "scheduled"))
                return false;
            estado.valido = true;
            estado.agendado = lerFlag(dados, "scheduled");
            return true;
        },
        std::move(aoLer), QStringLiteral("Não consegui ler o agendamento."));
}

void criarPool(const QObject* contexto, const QString& nome, Arranjo arranjo, const QStringList& discos,
               AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Pool %1 criado").arg(nome.trimmed()));
    despachar(contexto, QStringLiteral("pool-criar"),
              {{QStringLiteral("name"), nome},
               {QStringLiteral("type"), palavraDoArranjo(arranjo)},
               {QStringLiteral("disks"), QJsonArray::fromStringList(discos)}},
              std::move(aoConcluir), QStringLiteral("Pool criado."), kSilencioLongoMs);
}

void destruirPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Pool %1 destruído").arg(nome));
    despachar(contexto, QStringLiteral("pool-destruir"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Pool destruído."), kSilencioLongoMs);
}

void verificarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Verificação do pool %1 iniciada").arg(nome));
    despachar(contexto, QStringLiteral("pool-scrub"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Verificação iniciada."));
}

void exportarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Pool %1 exportado").arg(nome));
    despachar(contexto, QStringLiteral("pool-exportar"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Pool exportado."), kSilencioLongoMs);
}

void importarPool(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Pool %1 importado").arg(nome));
    despachar(contexto, QStringLiteral("pool-importar"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Pool importado."), kSilencioLongoMs);
}

void agendarScrub(const QObject* contexto, bool ligado, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue((ligado ? QStringLiteral("Verificação periódica dos pools ligada")
                                       : QStringLiteral("Verificação periódica dos pools desligada")));
    despachar(contexto, QStringLiteral("scrub-agendar"), {{QStringLiteral("enabled"), ligado}}, std::move(aoConcluir),
              ligado ? QStringLiteral("Verificação mensal agendada.") : QStringLiteral("Agendamento removido."));
}

void executarScrub(const QObject* contexto, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Verificação dos pools iniciada"));
    despachar(contexto, QStringLiteral("scrub-executar"), {}, std::move(aoConcluir),
              QStringLiteral("Verificação iniciada. Ela roda em segundo plano e leva horas."));
}

// ---- Datasets and snapshots ----------------------------------------------

void pedirDatasets(const QObject* contexto, AoLerLista<Dataset> aoLer, NoFundo<QList<Dataset>> noFundo)
{
    pedirLista<Dataset>(contexto, QStringLiteral("dataset-listar"), &lerDatasets, std::move(aoLer),
                        QStringLiteral("O equipamento respondeu, mas sem os datasets."), std::move(noFundo));
}

void pedirSnapshots(const QObject* contexto, AoLerLista<Snapshot> aoLer, NoFundo<QList<Snapshot>> noFundo)
{
    pedirLista<Snapshot>(contexto, QStringLiteral("snapshot-listar"), &lerSnapshots, std::move(aoLer),
                         QStringLiteral("O equipamento respondeu, mas sem os snapshots."), std::move(noFundo));
}

void criarDataset(const QObject* contexto, const QString& nome, const QString& compressao, const QString& cota,
                  AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Dataset %1 criado").arg(nome.trimmed()));
    QJsonObject argumento = comNome("name", nome);
    if (!compressao.isEmpty())
        argumento.insert(QStringLiteral("compression"), compressao);
    if (!cota.isEmpty())
        argumento.insert(QStringLiteral("quota"), cota);
    despachar(contexto, QStringLiteral("dataset-criar"), argumento, std::move(aoConcluir),
              QStringLiteral("Dataset criado."));
}

void destruirDataset(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Dataset %1 destruído").arg(nome));
    despachar(contexto, QStringLiteral("dataset-destruir"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Dataset destruído."), kSilencioLongoMs);
}

void alterarPropriedade(const QObject* contexto, const QString& nome, const QString& propriedade, const QString& valor,
                        AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Propriedade %1 de %2 alterada para %3").arg(propriedade, nome, valor));
    despachar(
        contexto, QStringLiteral("dataset-set"),
        {{QStringLiteral("name"), nome}, {QStringLiteral("property"), propriedade}, {QStringLiteral("value"), valor}},
        std::move(aoConcluir), QStringLiteral("Propriedade alterada."));
}

void criarSnapshot(const QObject* contexto, const QString& dataset, const QString& nome, bool recursivo,
                   AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Snapshot %1@%2 criado").arg(dataset, nome.trimmed()));
    despachar(contexto, QStringLiteral("snapshot-criar"),
              {{QStringLiteral("dataset"), dataset},
               {QStringLiteral("snapname"), nome},
               {QStringLiteral("recursivo"), recursivo}},
              std::move(aoConcluir), QStringLiteral("Snapshot criado."));
}

void destruirSnapshot(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Snapshot %1 destruído").arg(nome));
    despachar(contexto, QStringLiteral("snapshot-destruir"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Snapshot destruído."));
}

void voltarAoSnapshot(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Dataset voltou ao snapshot %1").arg(nome));
    despachar(contexto, QStringLiteral("snapshot-rollback"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Dataset voltou ao estado do snapshot."), kSilencioLongoMs);
}

// ---- Automatic snapshots ---------------------------------------------------

void pedirPoliticas(const QObject* contexto, AoLerPoliticas aoLer, NoFundo<QList<Politica>> noFundo)
{
    pedirLeituraEmSegundoPlano<Politicas>(
        linha(QStringLiteral("autosnap-listar")), contexto,
        [noFundo = std::move(noFundo)](const QJsonObject& dados, Politicas& p) {
            if (!lerPoliticas(dados, p.politicas))
                return false;
            p.datasets = lt::textos(dados, "datasets");
            if (noFundo)
                noFundo(p.politicas);
            return true;
        },
        [aoLer = std::move(aoLer)](bool ok, const Politicas& p, const QString& erro) {
            if (aoLer)
                aoLer(ok, p.politicas, p.datasets, erro);
        },
        QStringLiteral("O equipamento respondeu, mas sem as políticas."));
}

void salvarPolitica(const QObject* contexto, const Politica& p, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Política de snapshots de %1 gravada").arg(p.dataset));
    despachar(contexto, QStringLiteral("autosnap-salvar"), documentoDaPolitica(p), std::move(aoConcluir),
              QStringLiteral("Política salva."));
}

void removerPolitica(const QObject* contexto, const QString& dataset, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Política de snapshots de %1 removida").arg(dataset));
    despachar(contexto, QStringLiteral("autosnap-remover"), comNome("dataset", dataset), std::move(aoConcluir),
              QStringLiteral("Política removida."));
}

void aplicarAgendamento(const QObject* contexto, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Agendamento dos snapshots aplicado"));
    despachar(contexto, QStringLiteral("autosnap-aplicar"), {}, std::move(aoConcluir),
              QStringLiteral("Agendamento aplicado."));
}

void executarAgendamento(const QObject* contexto, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Snapshots agendados executados"));
    despachar(contexto, QStringLiteral("autosnap-executar"), {}, std::move(aoConcluir),
              QStringLiteral("Execução disparada."), kSilencioLongoMs);
}

// ---- Replication -------------------------------------------------------------

void pedirDestinos(const QObject* contexto, AoLerLista<Destino> aoLer, NoFundo<QList<Destino>> noFundo)
{
    pedirLista<Destino>(contexto, QStringLiteral("repl-listar"), &lerDestinos, std::move(aoLer),
                        QStringLiteral("O equipamento respondeu, mas sem os destinos."), std::move(noFundo));
}

void salvarDestino(const QObject* contexto, const Destino& destino, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue((destino.id == 0 ? QStringLiteral("Destino de replicação %1 criado")
                                                : QStringLiteral("Destino de replicação %1 alterado"))
                                   .arg(destino.nome.trimmed()));
    // The remote password travels only in this standard-input document.
    pedirAlteracaoComEntrada(comando::montarComEntrada(kFerramenta, QStringLiteral("repl-salvar")),
                             textoCompacto(documentoDoDestino(destino)), contexto, std::move(aoConcluir),
                             QStringLiteral("Destino salvo."));
}

void removerDestino(const QObject* contexto, int id, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Destino de replicação nº %1 removido").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("repl-remover"), comId(id), std::move(aoConcluir),
              QStringLiteral("Destino removido."));
}

void testarDestino(const QObject* contexto, int id, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Destino de replicação nº %1 testado").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("repl-testar"), comId(id), std::move(aoConcluir),
              QStringLiteral("Destino alcançado."), kSilencioLongoMs);
}

void executarReplicacao(const QObject* contexto, int id, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Replicação nº %1 executada").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("repl-executar"), comId(id), std::move(aoConcluir),
              QStringLiteral("Replicação iniciada."), kSilencioLongoMs);
}

// ---- Boot environments -------------------------------------------------------

void pedirBes(const QObject* contexto, AoLer<ListaBes> aoLer, NoFundo<ListaBes> noFundo)
{
    pedirLeituraEmSegundoPlano<ListaBes>(
        linha(QStringLiteral("be-listar")), contexto,
        [noFundo = std::move(noFundo)](const QJsonObject& dados, ListaBes& lista) {
            lista = lerListaBes(dados);
            if (lista.valido && noFundo)
                noFundo(lista);
            return lista.valido;
        },
        std::move(aoLer), QStringLiteral("O equipamento respondeu, mas sem os ambientes."));
}

void criarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 criado").arg(nome.trimmed()));
    despachar(contexto, QStringLiteral("be-criar"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Ambiente criado."), kSilencioLongoMs);
}

void ativarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 ativado").arg(nome));
    despachar(contexto, QStringLiteral("be-ativar"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Ambiente marcado para o próximo boot."));
}

void destruirBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 destruído").arg(nome));
    despachar(contexto, QStringLiteral("be-destruir"), comNome("name", nome), std::move(aoConcluir),
              QStringLiteral("Ambiente destruído."), kSilencioLongoMs);
}

void montarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 montado").arg(nome));
    despachar(contexto, QStringLiteral("be-montar"), comNome("nome", nome), std::move(aoConcluir),
              QStringLiteral("Versão montada."));
}

void desmontarBe(const QObject* contexto, const QString& nome, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 desmontado").arg(nome));
    despachar(contexto, QStringLiteral("be-desmontar"), comNome("nome", nome), std::move(aoConcluir),
              QStringLiteral("Versão desmontada."));
}

void renomearBe(const QObject* contexto, const QString& antigo, const QString& novo, AoAlterar aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ambiente de boot %1 renomeado para %2").arg(antigo, novo.trimmed()));
    despachar(contexto, QStringLiteral("be-renomear"), {{QStringLiteral("old"), antigo}, {QStringLiteral("new"), novo}},
              std::move(aoConcluir), QStringLiteral("Ambiente renomeado."));
}

// ---- Outcomes read again ----------------------------------------------------

namespace {

// A quota as typed or listed: "none", "-" and "0" are no quota.
QString cotaComparavel(const QString& cota)
{
    const QString c = cota.trimmed().toLower();
    return c == QLatin1String("none") || c == QLatin1String("-") || c == QLatin1String("0") ? QString() : c;
}

} // namespace

bool poolNaLista(const QList<Pool>& pools, const QString& nome)
{
    return std::any_of(pools.cbegin(), pools.cend(), [&nome](const Pool& p) { return p.nome == nome.trimmed(); });
}

bool datasetNaLista(const QList<Dataset>& datasets, const QString& nome, const QString& compressao, const QString& cota)
{
    return std::any_of(datasets.cbegin(), datasets.cend(), [&](const Dataset& d) {
        return d.nome == nome.trimmed()
            && (compressao.trimmed().isEmpty()
                || d.compressao.trimmed().compare(compressao.trimmed(), Qt::CaseInsensitive) == 0)
            && cotaComparavel(d.cota) == cotaComparavel(cota);
    });
}

bool snapshotNaLista(const QList<Snapshot>& snapshots, const QString& dataset, const QString& nome)
{
    const QString completo = dataset.trimmed() + QLatin1Char('@') + nome.trimmed();
    return std::any_of(snapshots.cbegin(), snapshots.cend(), [&](const Snapshot& s) {
        return s.nome == completo || (s.dataset == dataset.trimmed() && s.nomeDoSnapshot == nome.trimmed());
    });
}

bool salvoNaLista(const QList<Politica>& politicas, const Politica& salva)
{
    return achadoComoEnviado(politicas, salva, documentoDaPolitica,
                             [&salva](const Politica& p) { return p.dataset == salva.dataset; });
}

bool salvoNaLista(const QList<Destino>& destinos, const Destino& salvo)
{
    return achadoComoEnviado(destinos, salvo, documentoDoDestino,
                             [&salvo](const Destino& d) { return salvo.id == 0 || d.id == salvo.id; },
                             {"id", "remote_pass"});
}

bool beNaLista(const ListaBes& lista, const QString& nome)
{
    return std::any_of(lista.bes.cbegin(), lista.bes.cend(), [&nome](const Be& b) { return b.nome == nome.trimmed(); });
}

bool beRenomeado(const ListaBes& lista, const QString& antigo, const QString& novo)
{
    return beNaLista(lista, novo) && !beNaLista(lista, antigo);
}

} // namespace zuna::dominio::zfs
