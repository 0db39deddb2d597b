// "/opt/zuna/bin/zfs": pools, scrub, datasets, snapshots, automatic-snapshot
// policies, replication targets and boot environments. The model lives in the
// "discos" tool's state (Armazenamento.h), so both tools see one machine.

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/storage/Armazenamento.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zuna::sim {
namespace {

using Mudanca = std::function<Resposta(QJsonObject& modelo)>;

const QString kArgumento = QStringLiteral("argumento");

Resposta argumentoRuim()
{
    return falha(QStringLiteral("Argumento inválido: esperava um objeto JSON."), kArgumento);
}

Resposta naoEncontrado(const QString& oque, const QString& nome)
{
    return falha(QStringLiteral("%1 %2 não encontrado.").arg(oque, nome), QStringLiteral("nao_encontrado"));
}

bool nomeValido(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_.:-]*$"));
    return forma.match(nome).hasMatch();
}

// Runs `m` on the storage model, under the "discos" tool's lock.
Resposta noModelo(const Pedido& p, const Mudanca& m)
{
    Ferramenta* discos = p.equipamento ? p.equipamento->ferramenta(QStringLiteral("discos")) : nullptr;
    if (!discos)
        return falha(QStringLiteral("O módulo de discos não está disponível."), QStringLiteral("indisponivel"));
    Resposta r;
    discos->alterarEstado([&](QJsonObject& modelo) { r = m(modelo); });
    return r;
}

int indicePorChave(const QJsonArray& lista, const char* chave, const QJsonValue& valor)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).toObject().value(QLatin1String(chave)) == valor)
            return i;
    return -1;
}

QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

bool poolAtivo(const QJsonObject& modelo, const QString& pool)
{
    const QJsonArray pools = modelo.value(QLatin1String("pools")).toArray();
    const int i = indicePorChave(pools, "name", pool);
    return i >= 0 && !pools.at(i).toObject().value(QLatin1String("exportado")).toBool();
}

QString poolDe(const QString& dataset)
{
    return dataset.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('@'), 0, 0);
}

// The object as stored, or a copy without the model's own keys when it has
// any: a listing of 100 000 elements copies none of those that have none.
QJsonObject semChavesInternas(const QJsonObject& o, std::initializer_list<const char*> internas)
{
    QJsonObject saida = o;
    for (const char* chave : internas)
        if (o.contains(QLatin1String(chave)))
            saida.remove(QLatin1String(chave));
    return saida;
}

// The names of the pools not exported, looked up once per listing (a list
// of 100 000 datasets asks for each element).
QSet<QString> poolsAtivos(const QJsonObject& modelo)
{
    QSet<QString> nomes;
    for (const QJsonValue& v : modelo.value(QLatin1String("pools")).toArray()) {
        const QJsonObject pool = v.toObject();
        if (!pool.value(QLatin1String("exportado")).toBool())
            nomes.insert(pool.value(QLatin1String("name")).toString());
    }
    return nomes;
}

QJsonArray datasetsVisiveis(const QJsonObject& modelo)
{
    const QSet<QString> ativos = poolsAtivos(modelo);
    const QJsonArray todos = modelo.value(QLatin1String("datasets")).toArray();
    QJsonArray saida;
    for (const QJsonValue& v : todos)
        if (ativos.contains(poolDe(v.toObject().value(QLatin1String("name")).toString())))
            saida.append(v);
    return saida;
}

bool discoLivreParaPool(const QJsonObject& d)
{
    return d.value(QLatin1String("pool")).toString().isEmpty()
        && d.value(QLatin1String("particoes")).toArray().isEmpty() && !d.value(QLatin1String("em_uso")).toBool()
        && !d.value(QLatin1String("sistema")).toBool() && !d.value(QLatin1String("protegido")).toBool();
}

int minimoDoArranjo(const QString& tipo)
{
    static const QStringList arranjos{QStringLiteral("stripe"), QStringLiteral("mirror"), QStringLiteral("raidz1"),
                                      QStringLiteral("raidz2"), QStringLiteral("raidz3")};
    const int i = int(arranjos.indexOf(tipo));
    return i < 0 ? -1 : (i == 0 ? 1 : i + 1);
}

QString textoDeStatus(const QJsonObject& pool)
{
    QStringList linhas;
    const QString nome = pool.value(QLatin1String("name")).toString();
    const QString saude = pool.value(QLatin1String("health")).toString();
    linhas << QStringLiteral("  pool: %1").arg(nome) << QStringLiteral(" state: %1").arg(saude)
           << QStringLiteral("  scan: %1").arg(pool.value(QLatin1String("scrub")).toString()) << QString()
           << QStringLiteral("config:") << QString()
           << QStringLiteral("\tNAME        STATE     READ WRITE CKSUM")
           << QStringLiteral("\t%1  %2     0     0     0").arg(nome.leftJustified(10), saude);
    const QString tipo = pool.value(QLatin1String("type")).toString();
    const bool agrupa = tipo != QLatin1String("stripe") && !tipo.isEmpty();
    if (agrupa)
        linhas << QStringLiteral("\t  %1-0  %2     0     0     0").arg(tipo.leftJustified(6), saude);
    const QJsonArray ausentes = pool.value(QLatin1String("ausentes")).toArray();
    for (const QJsonValue& d : pool.value(QLatin1String("disks")).toArray())
        linhas << QStringLiteral("\t%1%2  %3     0     0     0")
                      .arg(QString(agrupa ? 4 : 2, QLatin1Char(' ')), d.toString().leftJustified(8),
                           ausentes.contains(d) ? QStringLiteral("UNAVAIL") : saude);
    if (saude != QLatin1String("ONLINE"))
        linhas << QString()
               << QStringLiteral("action: Troque o disco com 'zpool replace %1 <disco-velho> <disco-novo>' & rode "
                                 "uma verificação.")
                      .arg(nome);
    linhas << QString() << QStringLiteral("errors: No known data errors");
    return linhas.join(QLatin1Char('\n'));
}

QJsonArray comLetra(const QJsonArray& bes, const QString& alvo, QChar letra)
{
    QJsonArray saida;
    for (const QJsonValue& v : bes) {
        QJsonObject be = v.toObject();
        QString ativo = be.value(QLatin1String("active")).toString();
        ativo.remove(QLatin1Char('-'));
        ativo.remove(letra);
        if (be.value(QLatin1String("name")).toString() == alvo)
            ativo += letra;
        std::sort(ativo.begin(), ativo.end());
        be.insert(QStringLiteral("active"), ativo.isEmpty() ? QStringLiteral("-") : ativo);
        saida.append(be);
    }
    return saida;
}

class Zfs : public Ferramenta {
public:
    Zfs() : Ferramenta(QStringLiteral("/opt/zuna/bin/zfs"), "{}")
    {
        pools();
        scrub();
        datasets();
        snapshots();
        politicas();
        destinos();
        ambientes();
        renomear();
    }

private:
    // A verb whose handler works on the model. A test may fix its answer: the
    // model's "respostas_zfs"."<verbo>" object is answered as the reply's "dados".
    void verbo(const QString& nome, bool altera, std::function<Resposta(const Pedido&, QJsonObject&)> m)
    {
        auto manipulador = [m, nome](const Pedido& p, QJsonObject&) {
            return noModelo(p, [&](QJsonObject& modelo) {
                const QJsonValue fixa = modelo.value(QLatin1String("respostas_zfs")).toObject().value(nome);
                return fixa.isObject() ? ok(fixa.toObject()) : m(p, modelo);
            });
        };
        if (altera)
            verboDeAlteracao(nome, manipulador);
        else
            verboDeLeitura(nome, manipulador);
    }

    void pools()
    {
        verbo(QStringLiteral("pool-listar"), false, [](const Pedido&, QJsonObject& m) {
            QJsonArray lista;
            for (const QJsonValue& v : m.value(QLatin1String("pools")).toArray()) {
                const QJsonObject o = v.toObject();
                if (o.value(QLatin1String("exportado")).toBool())
                    continue;
                lista.append(semChavesInternas(o, {"type", "disks", "ausentes", "sistema", "exportado"}));
            }
            return ok({{QStringLiteral("pools"), lista}});
        });
        verbo(QStringLiteral("pool-discos"), false, [](const Pedido&, QJsonObject& m) {
            QJsonArray lista;
            for (const QJsonValue& v : m.value(QLatin1String("discos")).toArray()) {
                const QJsonObject d = v.toObject();
                if (d.value(QLatin1String("tipo")).toString() == QLatin1String("optico"))
                    continue;
                lista.append(QJsonObject{{QStringLiteral("name"), d.value(QLatin1String("name"))},
                                         {QStringLiteral("size"), d.value(QLatin1String("bytes"))},
                                         {QStringLiteral("in_use"), !discoLivreParaPool(d)}});
            }
            return ok({{QStringLiteral("discos"), lista}});
        });
        verbo(QStringLiteral("pool-status"), false, [](const Pedido& p, QJsonObject& m) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QString nome = p.argumentoJson().value(QLatin1String("pool")).toString();
            const QJsonArray pools = m.value(QLatin1String("pools")).toArray();
            const int i = indicePorChave(pools, "name", nome);
            if (i < 0 || pools.at(i).toObject().value(QLatin1String("exportado")).toBool())
                return naoEncontrado(QStringLiteral("Pool"), nome);
            return ok({{QStringLiteral("output"), textoDeStatus(pools.at(i).toObject())}});
        });
        verbo(QStringLiteral("pool-criar"), true, [](const Pedido& p, QJsonObject& m) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("name")).toString();
            const QString tipo = a.value(QLatin1String("type")).toString();
            if (!nomeValido(nome))
                return falha(QStringLiteral("Nome de pool inválido."), kArgumento);
            QJsonArray pools = m.value(QLatin1String("pools")).toArray();
            if (indicePorChave(pools, "name", nome) >= 0)
                return falha(QStringLiteral("Já existe um pool %1.").arg(nome), QStringLiteral("ja_existe"));
            const int minimo = minimoDoArranjo(tipo);
            if (minimo < 0)
                return falha(QStringLiteral("Arranjo desconhecido: %1.").arg(tipo), kArgumento);
            const QJsonArray pedidos = a.value(QLatin1String("disks")).toArray();
            if (pedidos.size() < minimo)
                return falha(QStringLiteral("O arranjo %1 precisa de pelo menos %2 disco(s).")
                                 .arg(tipo, QString::number(minimo)),
                             QStringLiteral("poucos_discos"));
            QJsonArray discos = m.value(QLatin1String("discos")).toArray();
            qint64 menor = -1;
            qint64 soma = 0;
            QStringList usados;
            for (const QJsonValue& v : pedidos) {
                const QString dn = v.toString();
                const int i = indicePorChave(discos, "name", dn);
                if (i < 0)
                    return naoEncontrado(QStringLiteral("Disco"), dn);
                if (usados.contains(dn) || !discoLivreParaPool(discos.at(i).toObject()))
                    return falha(QStringLiteral("O disco %1 está em uso.").arg(dn), QStringLiteral("em_uso"));
                usados << dn;
                const qint64 b = qint64(discos.at(i).toObject().value(QLatin1String("bytes")).toDouble());
                menor = menor < 0 ? b : std::min(menor, b);
                soma += b;
            }
            const qint64 n = pedidos.size();
            qint64 tamanho = soma;
            if (tipo == QLatin1String("mirror"))
                tamanho = menor;
            else if (tipo.startsWith(QLatin1String("raidz")))
                tamanho = menor * (n - (minimo - 1));
            for (const QString& dn : usados) {
                const int i = indicePorChave(discos, "name", dn);
                QJsonObject d = discos.at(i).toObject();
                d.insert(QStringLiteral("pool"), nome);
                d.insert(QStringLiteral("resumo"), QStringLiteral("Membro do pool %1.").arg(nome));
                d.insert(QStringLiteral("fs_cru"), QString());
                d.insert(QStringLiteral("livres"), QJsonArray());
                discos.replace(i, d);
            }
            m.insert(QStringLiteral("discos"), discos);
            pools.append(QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("health"), QStringLiteral("ONLINE")},
                                     {QStringLiteral("scrub"), QStringLiteral("nenhuma verificação ainda")},
                                     {QStringLiteral("dedup"), QStringLiteral("1.00x")},
                                     {QStringLiteral("size"), double(tamanho)}, {QStringLiteral("alloc"), 0},
                                     {QStringLiteral("free"), double(tamanho)}, {QStringLiteral("frag"), 0},
                                     {QStringLiteral("cap"), 0}, {QStringLiteral("type"), tipo},
                                     {QStringLiteral("disks"), QJsonArray::fromStringList(usados)}});
            m.insert(QStringLiteral("pools"), pools);
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            ds.append(QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("mountpoint"), QLatin1Char('/') + nome},
                                  {QStringLiteral("compression"), QStringLiteral("lz4")},
                                  {QStringLiteral("quota"), QStringLiteral("none")},
                                  {QStringLiteral("compressratio"), QStringLiteral("1.00x")},
                                  {QStringLiteral("used"), 98304}, {QStringLiteral("avail"), double(tamanho)},
                                  {QStringLiteral("refer"), 98304}});
            m.insert(QStringLiteral("datasets"), ds);
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Pool %1 criado.").arg(nome)}});
        });
        auto comPool = [](const QString& verbo, std::function<Resposta(QJsonObject&, QJsonArray&, int)> f) {
            return [verbo, f](const Pedido& p, QJsonObject& m) {
                if (!p.argumentoValido())
                    return argumentoRuim();
                const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
                QJsonArray pools = m.value(QLatin1String("pools")).toArray();
                const int i = indicePorChave(pools, "name", nome);
                const bool importar = verbo == QLatin1String("pool-importar");
                if (i < 0 || pools.at(i).toObject().value(QLatin1String("exportado")).toBool() != importar)
                    return importar ? falha(QStringLiteral("Nenhum pool %1 para importar.").arg(nome),
                                            QStringLiteral("nao_encontrado"))
                                    : naoEncontrado(QStringLiteral("Pool"), nome);
                Resposta r = f(m, pools, i);
                m.insert(QStringLiteral("pools"), pools);
                return r;
            };
        };
        verbo(QStringLiteral("pool-destruir"), true,
              comPool(QStringLiteral("pool-destruir"), [](QJsonObject& m, QJsonArray& pools, int i) {
                  const QJsonObject pool = pools.at(i).toObject();
                  const QString nome = pool.value(QLatin1String("name")).toString();
                  if (pool.value(QLatin1String("sistema")).toBool())
                      return falha(QStringLiteral("O pool %1 carrega o sistema e não pode ser destruído.").arg(nome),
                                   QStringLiteral("protegido"));
                  pools.removeAt(i);
                  QJsonArray discos = m.value(QLatin1String("discos")).toArray();
                  for (int k = 0; k < discos.size(); ++k) {
                      QJsonObject d = discos.at(k).toObject();
                      if (d.value(QLatin1String("pool")).toString() != nome)
                          continue;
                      d.insert(QStringLiteral("pool"), QString());
                      d.insert(QStringLiteral("resumo"), QStringLiteral("Disco livre."));
                      d.insert(QStringLiteral("livres"),
                               QJsonArray{QJsonObject{{QStringLiteral("bytes"), d.value(QLatin1String("bytes"))}}});
                      discos.replace(k, d);
                  }
                  m.insert(QStringLiteral("discos"), discos);
                  for (const char* lista : {"datasets", "snapshots"}) {
                      QJsonArray resto;
                      for (const QJsonValue& v : m.value(QLatin1String(lista)).toArray())
                          if (poolDe(v.toObject().value(QLatin1String("name")).toString()) != nome)
                              resto.append(v);
                      m.insert(QLatin1String(lista), resto);
                  }
                  return ok({{QStringLiteral("mensagem"), QStringLiteral("Pool %1 destruído.").arg(nome)}});
              }));
        verbo(QStringLiteral("pool-scrub"), true,
              comPool(QStringLiteral("pool-scrub"), [](QJsonObject&, QJsonArray& pools, int i) {
                  QJsonObject pool = pools.at(i).toObject();
                  pool.insert(QStringLiteral("scrub"), QStringLiteral("verificação em andamento desde %1").arg(agora()));
                  pools.replace(i, pool);
                  return ok();
              }));
        verbo(QStringLiteral("pool-exportar"), true,
              comPool(QStringLiteral("pool-exportar"), [](QJsonObject&, QJsonArray& pools, int i) {
                  QJsonObject pool = pools.at(i).toObject();
                  if (pool.value(QLatin1String("sistema")).toBool())
                      return falha(QStringLiteral("O pool do sistema não pode ser exportado."), QStringLiteral("protegido"));
                  pool.insert(QStringLiteral("exportado"), true);
                  pools.replace(i, pool);
                  return ok();
              }));
        verbo(QStringLiteral("pool-importar"), true,
              comPool(QStringLiteral("pool-importar"), [](QJsonObject&, QJsonArray& pools, int i) {
                  QJsonObject pool = pools.at(i).toObject();
                  pool.remove(QStringLiteral("exportado"));
                  pools.replace(i, pool);
                  return ok();
              }));
    }

    void scrub()
    {
        verbo(QStringLiteral("scrub-status"), false, [](const Pedido&, QJsonObject& m) {
            return ok({{QStringLiteral("scheduled"), m.value(QLatin1String("scrub_agendado")).toBool()}});
        });
        verbo(QStringLiteral("scrub-agendar"), true, [](const Pedido& p, QJsonObject& m) {
            const QJsonValue v = p.argumentoJson().value(QLatin1String("enabled"));
            if (!v.isBool())
                return falha(QStringLiteral("Informe \"enabled\" como true ou false."), kArgumento);
            m.insert(QStringLiteral("scrub_agendado"), v.toBool());
            return ok();
        });
        verbo(QStringLiteral("scrub-executar"), true, [](const Pedido& p, QJsonObject& m) {
            if (!p.argumentos.isEmpty())
                return falha(QStringLiteral("scrub-executar não leva argumento."), kArgumento);
            QJsonArray pools = m.value(QLatin1String("pools")).toArray();
            for (int i = 0; i < pools.size(); ++i) {
                QJsonObject pool = pools.at(i).toObject();
                if (pool.value(QLatin1String("exportado")).toBool())
                    continue;
                pool.insert(QStringLiteral("scrub"), QStringLiteral("verificação em andamento desde %1").arg(agora()));
                pools.replace(i, pool);
            }
            m.insert(QStringLiteral("pools"), pools);
            return ok();
        });
    }

    void datasets()
    {
        verbo(QStringLiteral("dataset-listar"), false, [](const Pedido&, QJsonObject& m) {
            QJsonArray lista;
            for (const QJsonValue& v : datasetsVisiveis(m))
                lista.append(semChavesInternas(v.toObject(), {"props"}));
            return ok({{QStringLiteral("datasets"), lista}});
        });
        verbo(QStringLiteral("dataset-criar"), true, [](const Pedido& p, QJsonObject& m) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("name")).toString();
            const QString pai = nome.section(QLatin1Char('/'), 0, -2);
            const QString folha = nome.section(QLatin1Char('/'), -1);
            if (pai.isEmpty() || !nomeValido(folha))
                return falha(QStringLiteral("Nome de dataset inválido: use pool/nome."), kArgumento);
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            if (indicePorChave(ds, "name", nome) >= 0)
                return falha(QStringLiteral("Já existe o dataset %1.").arg(nome), QStringLiteral("ja_existe"));
            const int ip = indicePorChave(ds, "name", pai);
            if (ip < 0 || !poolAtivo(m, poolDe(nome)))
                return naoEncontrado(QStringLiteral("Dataset"), pai);
            for (const char* c : {"compression", "quota"})
                if (a.contains(QLatin1String(c)) && (!a.value(QLatin1String(c)).isString()
                                                     || a.value(QLatin1String(c)).toString().isEmpty()))
                    return falha(QStringLiteral("\"%1\" vazio ou inválido.").arg(QLatin1String(c)), kArgumento);
            const QJsonObject dpai = ds.at(ip).toObject();
            const QString mp = dpai.value(QLatin1String("mountpoint")).toString();
            ds.append(QJsonObject{
                {QStringLiteral("name"), nome},
                {QStringLiteral("mountpoint"), (mp.startsWith(QLatin1Char('/')) ? mp : QStringLiteral("/") + pai) + QLatin1Char('/') + folha},
                {QStringLiteral("compression"), a.contains(QLatin1String("compression")) ? a.value(QLatin1String("compression"))
                                                                                          : dpai.value(QLatin1String("compression"))},
                {QStringLiteral("quota"), a.contains(QLatin1String("quota")) ? a.value(QLatin1String("quota")) : QJsonValue(QStringLiteral("none"))},
                {QStringLiteral("compressratio"), QStringLiteral("1.00x")},
                {QStringLiteral("used"), 98304}, {QStringLiteral("avail"), dpai.value(QLatin1String("avail"))},
                {QStringLiteral("refer"), 98304}});
            m.insert(QStringLiteral("datasets"), ds);
            return ok();
        });
        verbo(QStringLiteral("dataset-destruir"), true, [](const Pedido& p, QJsonObject& m) {
            const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            const int i = indicePorChave(ds, "name", nome);
            if (i < 0 || !poolAtivo(m, poolDe(nome)))
                return naoEncontrado(QStringLiteral("Dataset"), nome);
            if (!nome.contains(QLatin1Char('/')))
                return falha(QStringLiteral("%1 é a raiz de um pool: destrua o pool.").arg(nome), QStringLiteral("raiz"));
            for (const QJsonValue& v : ds)
                if (v.toObject().value(QLatin1String("name")).toString().startsWith(nome + QLatin1Char('/')))
                    return falha(QStringLiteral("O dataset %1 tem filhos: destrua-os antes.").arg(nome),
                                 QStringLiteral("tem_filhos"));
            ds.removeAt(i);
            m.insert(QStringLiteral("datasets"), ds);
            QJsonArray resto;
            for (const QJsonValue& v : m.value(QLatin1String("snapshots")).toArray())
                if (v.toObject().value(QLatin1String("dataset")).toString() != nome)
                    resto.append(v);
            m.insert(QStringLiteral("snapshots"), resto);
            return ok();
        });
        verbo(QStringLiteral("dataset-set"), true, [](const Pedido& p, QJsonObject& m) {
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("name")).toString();
            const QString prop = a.value(QLatin1String("property")).toString();
            const QJsonValue valor = a.value(QLatin1String("value"));
            static const QStringList conhecidas{QStringLiteral("compression"), QStringLiteral("quota"),
                                                QStringLiteral("mountpoint"), QStringLiteral("atime"),
                                                QStringLiteral("readonly"), QStringLiteral("recordsize"),
                                                QStringLiteral("reservation"), QStringLiteral("dedup")};
            if (!conhecidas.contains(prop))
                return falha(QStringLiteral("Propriedade desconhecida: %1.").arg(prop), QStringLiteral("propriedade"));
            if (!valor.isString() || valor.toString().isEmpty())
                return falha(QStringLiteral("Informe o valor como texto."), kArgumento);
            if (m.value(QLatin1String("dataset_set_recusa")).toString() == prop)
                return falha(QStringLiteral("O equipamento não deixou mudar %1 agora.").arg(prop),
                             QStringLiteral("recusado"));
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            const int i = indicePorChave(ds, "name", nome);
            if (i < 0 || !poolAtivo(m, poolDe(nome)))
                return naoEncontrado(QStringLiteral("Dataset"), nome);
            QJsonObject d = ds.at(i).toObject();
            if (prop == QLatin1String("compression") || prop == QLatin1String("quota") || prop == QLatin1String("mountpoint")) {
                d.insert(prop, valor);
            } else {
                QJsonObject props = d.value(QLatin1String("props")).toObject();
                props.insert(prop, valor);
                d.insert(QStringLiteral("props"), props);
            }
            ds.replace(i, d);
            m.insert(QStringLiteral("datasets"), ds);
            return ok();
        });
    }

    void snapshots()
    {
        verbo(QStringLiteral("snapshot-listar"), false, [](const Pedido&, QJsonObject& m) {
            const QSet<QString> ativos = poolsAtivos(m);
            QJsonArray lista;
            for (const QJsonValue& v : m.value(QLatin1String("snapshots")).toArray())
                if (ativos.contains(poolDe(v.toObject().value(QLatin1String("dataset")).toString())))
                    lista.append(v);
            return ok({{QStringLiteral("snapshots"), lista}});
        });
        verbo(QStringLiteral("snapshot-criar"), true, [](const Pedido& p, QJsonObject& m) {
            const QJsonObject a = p.argumentoJson();
            const QString dataset = a.value(QLatin1String("dataset")).toString();
            const QString snap = a.value(QLatin1String("snapname")).toString();
            if (!a.value(QLatin1String("recursivo")).isBool())
                return falha(QStringLiteral("Informe \"recursivo\" como true ou false."), kArgumento);
            if (!nomeValido(snap))
                return falha(QStringLiteral("Nome de snapshot inválido."), kArgumento);
            const QJsonArray ds = datasetsVisiveis(m);
            if (indicePorChave(ds, "name", dataset) < 0)
                return naoEncontrado(QStringLiteral("Dataset"), dataset);
            QJsonArray snaps = m.value(QLatin1String("snapshots")).toArray();
            if (indicePorChave(snaps, "name", QString(dataset + QLatin1Char('@') + snap)) >= 0)
                return falha(QStringLiteral("Já existe o snapshot %1@%2.").arg(dataset, snap), QStringLiteral("ja_existe"));
            for (const QJsonValue& v : ds) {
                const QString n = v.toObject().value(QLatin1String("name")).toString();
                const bool filho = a.value(QLatin1String("recursivo")).toBool() && n.startsWith(dataset + QLatin1Char('/'));
                if (n != dataset && !filho)
                    continue;
                snaps.append(QJsonObject{{QStringLiteral("name"), n + QLatin1Char('@') + snap},
                                         {QStringLiteral("dataset"), n}, {QStringLiteral("snapname"), snap},
                                         {QStringLiteral("creation"), agora()}, {QStringLiteral("used"), 0},
                                         {QStringLiteral("refer"), v.toObject().value(QLatin1String("refer"))}});
            }
            m.insert(QStringLiteral("snapshots"), snaps);
            return ok();
        });
        verbo(QStringLiteral("snapshot-destruir"), true, [](const Pedido& p, QJsonObject& m) {
            const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
            QJsonArray snaps = m.value(QLatin1String("snapshots")).toArray();
            const int i = indicePorChave(snaps, "name", nome);
            if (i < 0)
                return naoEncontrado(QStringLiteral("Snapshot"), nome);
            snaps.removeAt(i);
            m.insert(QStringLiteral("snapshots"), snaps);
            return ok();
        });
        verbo(QStringLiteral("snapshot-rollback"), true, [](const Pedido& p, QJsonObject& m) {
            const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
            const QJsonArray snaps = m.value(QLatin1String("snapshots")).toArray();
            const int i = indicePorChave(snaps, "name", nome);
            if (i < 0)
                return naoEncontrado(QStringLiteral("Snapshot"), nome);
            const QJsonObject alvo = snaps.at(i).toObject();
            const QString dataset = alvo.value(QLatin1String("dataset")).toString();
            // Like "zfs rollback" without -r: only to the newest snapshot (the
            // list keeps them in the order they were taken).
            QStringList maisNovos;
            for (qsizetype k = i + 1; k < snaps.size(); ++k) {
                const QJsonObject o = snaps.at(k).toObject();
                if (o.value(QLatin1String("dataset")).toString() == dataset)
                    maisNovos << o.value(QLatin1String("snapname")).toString();
            }
            if (!maisNovos.isEmpty())
                return falha(QStringLiteral("%1 não é o snapshot mais recente de %2: destrua antes %3.")
                                 .arg(nome, dataset, maisNovos.join(QStringLiteral(", "))),
                             QStringLiteral("mais_recentes"));
            QJsonArray ds = m.value(QLatin1String("datasets")).toArray();
            const int d = indicePorChave(ds, "name", dataset);
            if (d >= 0) {
                QJsonObject o = ds.at(d).toObject();
                o.insert(QStringLiteral("refer"), alvo.value(QLatin1String("refer")));
                ds.replace(d, o);
                m.insert(QStringLiteral("datasets"), ds);
            }
            return ok();
        });
    }

    void politicas()
    {
        verbo(QStringLiteral("autosnap-listar"), false, [](const Pedido&, QJsonObject& m) {
            QJsonArray nomes;
            for (const QJsonValue& v : datasetsVisiveis(m))
                nomes.append(v.toObject().value(QLatin1String("name")));
            return ok({{QStringLiteral("policies"), m.value(QLatin1String("politicas"))}, {QStringLiteral("datasets"), nomes}});
        });
        verbo(QStringLiteral("autosnap-salvar"), true, [](const Pedido& p, QJsonObject& m) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString dataset = a.value(QLatin1String("dataset")).toString();
            if (indicePorChave(datasetsVisiveis(m), "name", dataset) < 0)
                return naoEncontrado(QStringLiteral("Dataset"), dataset);
            for (const char* c : {"keep_frequent", "keep_hourly", "keep_daily", "keep_weekly", "keep_monthly"}) {
                // A count is a JSON whole number: the tool refuses its digits in text.
                const QJsonValue v = a.value(QLatin1String(c));
                if (!v.isDouble() || v.toDouble() < 0 || v.toDouble() != std::floor(v.toDouble()))
                    return falha(
                        QStringLiteral("\"%1\" deve ser um número inteiro a partir de 0.").arg(QLatin1String(c)),
                        kArgumento);
            }
            for (const char* c : {"enabled", "recursive"})
                if (!a.value(QLatin1String(c)).isBool())
                    return falha(QStringLiteral("\"%1\" deve ser true ou false.").arg(QLatin1String(c)), kArgumento);
            if (!a.value(QLatin1String("comment")).isString())
                return falha(QStringLiteral("\"comment\" deve ser um texto."), kArgumento);
            QJsonObject politica;
            for (const char* c : {"dataset", "enabled", "recursive", "keep_frequent", "keep_hourly", "keep_daily",
                                  "keep_weekly", "keep_monthly", "comment"})
                politica.insert(QLatin1String(c), a.value(QLatin1String(c)));
            QJsonArray ps = m.value(QLatin1String("politicas")).toArray();
            const int i = indicePorChave(ps, "dataset", dataset);
            if (i < 0)
                ps.append(politica);
            else
                ps.replace(i, politica);
            m.insert(QStringLiteral("politicas"), ps);
            return ok();
        });
        verbo(QStringLiteral("autosnap-remover"), true, [](const Pedido& p, QJsonObject& m) {
            const QString dataset = p.argumentoJson().value(QLatin1String("dataset")).toString();
            QJsonArray ps = m.value(QLatin1String("politicas")).toArray();
            const int i = indicePorChave(ps, "dataset", dataset);
            if (i < 0)
                return falha(QStringLiteral("Não há política para %1.").arg(dataset), QStringLiteral("nao_encontrado"));
            ps.removeAt(i);
            m.insert(QStringLiteral("politicas"), ps);
            return ok();
        });
        verbo(QStringLiteral("autosnap-aplicar"), true, [](const Pedido&, QJsonObject& m) {
            m.insert(QStringLiteral("autosnap_aplicacoes"), m.value(QLatin1String("autosnap_aplicacoes")).toInt() + 1);
            return ok();
        });
        verbo(QStringLiteral("autosnap-executar"), true, [](const Pedido&, QJsonObject& m) {
            const int vez = m.value(QLatin1String("autosnap_execucoes")).toInt() + 1;
            m.insert(QStringLiteral("autosnap_execucoes"), vez);
            QJsonArray snaps = m.value(QLatin1String("snapshots")).toArray();
            for (const QJsonValue& v : m.value(QLatin1String("politicas")).toArray()) {
                const QJsonObject pol = v.toObject();
                if (!pol.value(QLatin1String("enabled")).toBool())
                    continue;
                const QString ds = pol.value(QLatin1String("dataset")).toString();
                const QString snap = QStringLiteral("auto-%1").arg(vez);
                snaps.append(QJsonObject{{QStringLiteral("name"), ds + QLatin1Char('@') + snap},
                                         {QStringLiteral("dataset"), ds}, {QStringLiteral("snapname"), snap},
                                         {QStringLiteral("creation"), agora()}, {QStringLiteral("used"), 0},
                                         {QStringLiteral("refer"), 0}});
            }
            m.insert(QStringLiteral("snapshots"), snaps);
            return ok();
        });
    }

    void destinos()
    {
        // The stored password never leaves the appliance.
        verbo(QStringLiteral("repl-listar"), false, [](const Pedido&, QJsonObject& m) {
            QJsonArray lista;
            for (const QJsonValue& v : m.value(QLatin1String("destinos")).toArray()) {
                QJsonObject d = v.toObject();
                d.remove(QStringLiteral("remote_pass"));
                lista.append(d);
            }
            return ok({{QStringLiteral("destinations"), lista}});
        });
        verbo(QStringLiteral("repl-salvar"), true, [](const Pedido& p, QJsonObject& m) {
            if (!p.comEntrada || !p.argumentoValido())
                return falha(QStringLiteral("repl-salvar lê o destino da entrada padrão."), kArgumento);
            const QJsonObject a = p.argumentoJson();
            const QJsonValue vid = a.value(QLatin1String("id"));
            const QJsonValue vporta = a.value(QLatin1String("remote_port"));
            if (!vid.isDouble() || !vporta.isDouble())
                return falha(QStringLiteral("\"id\" e \"remote_port\" devem ser números."), kArgumento);
            const QString nome = a.value(QLatin1String("name")).toString();
            if (nome.trimmed().isEmpty())
                return falha(QStringLiteral("Informe o nome do destino."), kArgumento);
            const int porta = vporta.toInt();
            if (porta < 1 || porta > 65535)
                return falha(QStringLiteral("Porta remota inválida."), kArgumento);
            if (indicePorChave(datasetsVisiveis(m), "name", a.value(QLatin1String("source_dataset"))) < 0)
                return naoEncontrado(QStringLiteral("Dataset"), a.value(QLatin1String("source_dataset")).toString());
            QJsonArray ds = m.value(QLatin1String("destinos")).toArray();
            int id = vid.toInt();
            QJsonObject destino;
            int i = -1;
            if (id == 0) {
                id = m.value(QLatin1String("proximo_destino")).toInt(1);
                m.insert(QStringLiteral("proximo_destino"), id + 1);
            } else {
                i = indicePorChave(ds, "id", id);
                if (i < 0)
                    return naoEncontrado(QStringLiteral("Destino"), QString::number(id));
                destino = ds.at(i).toObject();
            }
            for (const char* c : {"name", "source_dataset", "target_dataset", "remote_user", "remote_host",
                                  "recursive", "enabled", "remote_port"})
                destino.insert(QLatin1String(c), a.value(QLatin1String(c)));
            // An empty password keeps the stored one.
            const QString senha = a.value(QLatin1String("remote_pass")).toString();
            if (!senha.isEmpty() || !destino.contains(QLatin1String("remote_pass")))
                destino.insert(QStringLiteral("remote_pass"), senha);
            destino.insert(QStringLiteral("id"), id);
            if (i < 0)
                ds.append(destino);
            else
                ds.replace(i, destino);
            m.insert(QStringLiteral("destinos"), ds);
            return ok();
        });
        auto comDestino = [](std::function<Resposta(QJsonObject&, QJsonArray&, int)> f) {
            return [f](const Pedido& p, QJsonObject& m) {
                const QJsonValue vid = p.argumentoJson().value(QLatin1String("id"));
                if (!vid.isDouble())
                    return falha(QStringLiteral("\"id\" deve ser um número."), kArgumento);
                QJsonArray ds = m.value(QLatin1String("destinos")).toArray();
                const int i = indicePorChave(ds, "id", vid.toInt());
                if (i < 0)
                    return naoEncontrado(QStringLiteral("Destino"), QString::number(vid.toInt()));
                Resposta r = f(m, ds, i);
                m.insert(QStringLiteral("destinos"), ds);
                return r;
            };
        };
        verbo(QStringLiteral("repl-remover"), true, comDestino([](QJsonObject&, QJsonArray& ds, int i) {
                  ds.removeAt(i);
                  return ok();
              }));
        verbo(QStringLiteral("repl-testar"), true, comDestino([](QJsonObject& m, QJsonArray& ds, int i) {
                  const QJsonObject d = ds.at(i).toObject();
                  for (const QJsonValue& v : m.value(QLatin1String("repl_inalcancavel")).toArray())
                      if (v.toInt() == d.value(QLatin1String("id")).toInt())
                          return falha(QStringLiteral("Não consegui alcançar %1 na porta %2.")
                                           .arg(d.value(QLatin1String("remote_host")).toString(),
                                                QString::number(d.value(QLatin1String("remote_port")).toInt())),
                                       QStringLiteral("inalcancavel"));
                  return ok();
              }));
        verbo(QStringLiteral("repl-executar"), true, comDestino([](QJsonObject& m, QJsonArray& ds, int i) {
                  QJsonObject d = ds.at(i).toObject();
                  d.insert(QStringLiteral("last_run"), agora());
                  d.insert(QStringLiteral("last_status"), QStringLiteral("em andamento"));
                  d.insert(QStringLiteral("last_message"), QStringLiteral("Enviando snapshots."));
                  ds.replace(i, d);
                  QJsonArray feitas = m.value(QLatin1String("replicacoes")).toArray();
                  feitas.append(d.value(QLatin1String("id")));
                  m.insert(QStringLiteral("replicacoes"), feitas);
                  return ok();
              }));
    }

    void ambientes()
    {
        verbo(QStringLiteral("be-listar"), false, [](const Pedido&, QJsonObject& m) {
            const QString semSuporte =
                QStringLiteral("O sistema deste equipamento não está em ZFS: ambientes de boot não se aplicam.");
            if (m.value(QLatin1String("bes_quebrado")).toBool())
                return ok({{QStringLiteral("unsupported"), true}, {QStringLiteral("mensagem"), semSuporte}});
            if (m.value(QLatin1String("bes_sem_suporte")).toBool())
                return ok({{QStringLiteral("bes"), QJsonArray()}, {QStringLiteral("unsupported"), true},
                           {QStringLiteral("mensagem"), semSuporte}});
            return ok({{QStringLiteral("bes"), m.value(QLatin1String("bes"))}, {QStringLiteral("unsupported"), false}});
        });
        auto comBe = [](const char* chave, std::function<Resposta(QJsonArray&, int, const QString&)> f) {
            return [chave, f](const Pedido& p, QJsonObject& m) {
                if (m.value(QLatin1String("bes_sem_suporte")).toBool())
                    return falha(QStringLiteral("Ambientes de boot não se aplicam a este equipamento."),
                                 QStringLiteral("nao_suportado"));
                const QString nome = p.argumentoJson().value(QLatin1String(chave)).toString();
                if (nome.isEmpty())
                    return falha(QStringLiteral("Informe \"%1\".").arg(QLatin1String(chave)), kArgumento);
                QJsonArray bes = m.value(QLatin1String("bes")).toArray();
                Resposta r = f(bes, indicePorChave(bes, "name", nome), nome);
                m.insert(QStringLiteral("bes"), bes);
                return r;
            };
        };
        verbo(QStringLiteral("be-criar"), true, comBe("name", [](QJsonArray& bes, int i, const QString& nome) {
                  if (!nomeValido(nome))
                      return falha(QStringLiteral("Nome de ambiente inválido."), kArgumento);
                  if (i >= 0)
                      return falha(QStringLiteral("Já existe o ambiente %1.").arg(nome), QStringLiteral("ja_existe"));
                  // A copy of the running environment: it starts as big as that one.
                  QString espaco = QStringLiteral("8K");
                  for (const QJsonValue& v : bes)
                      if (v.toObject().value(QLatin1String("active")).toString().contains(QLatin1Char('N')))
                          espaco = v.toObject().value(QLatin1String("space")).toString();
                  bes.append(QJsonObject{{QStringLiteral("name"), nome}, {QStringLiteral("active"), QStringLiteral("-")},
                                         {QStringLiteral("mountpoint"), QStringLiteral("-")},
                                         {QStringLiteral("created"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                                         {QStringLiteral("space"), espaco}});
                  return ok();
              }));
        verbo(QStringLiteral("be-ativar"), true, comBe("name", [](QJsonArray& bes, int i, const QString& nome) {
                  if (i < 0)
                      return naoEncontrado(QStringLiteral("Ambiente"), nome);
                  bes = comLetra(bes, nome, QLatin1Char('R'));
                  return ok();
              }));
        verbo(QStringLiteral("be-destruir"), true, comBe("name", [](QJsonArray& bes, int i, const QString& nome) {
                  if (i < 0)
                      return naoEncontrado(QStringLiteral("Ambiente"), nome);
                  const QString ativo = bes.at(i).toObject().value(QLatin1String("active")).toString();
                  if (ativo.contains(QLatin1Char('N')))
                      return falha(QStringLiteral("O ambiente %1 é o sistema em execução.").arg(nome), QStringLiteral("em_uso"));
                  if (ativo.contains(QLatin1Char('R')))
                      return falha(QStringLiteral("O ambiente %1 está marcado para o próximo boot.").arg(nome),
                                   QStringLiteral("em_uso"));
                  bes.removeAt(i);
                  return ok();
              }));
        verbo(QStringLiteral("be-montar"), true, comBe("nome", [](QJsonArray& bes, int i, const QString& nome) {
                  if (i < 0)
                      return naoEncontrado(QStringLiteral("Ambiente"), nome);
                  QJsonObject be = bes.at(i).toObject();
                  const QString mp = be.value(QLatin1String("mountpoint")).toString();
                  if (!mp.isEmpty() && mp != QLatin1String("-"))
                      return falha(QStringLiteral("O ambiente %1 já está montado em %2.").arg(nome, mp),
                                   QStringLiteral("ja_montado"));
                  be.insert(QStringLiteral("mountpoint"), QStringLiteral("/tmp/be_mount.") + nome);
                  bes.replace(i, be);
                  return ok();
              }));
        verbo(QStringLiteral("be-desmontar"), true, comBe("nome", [](QJsonArray& bes, int i, const QString& nome) {
                  if (i < 0)
                      return naoEncontrado(QStringLiteral("Ambiente"), nome);
                  QJsonObject be = bes.at(i).toObject();
                  if (be.value(QLatin1String("active")).toString().contains(QLatin1Char('N')))
                      return falha(QStringLiteral("O sistema em execução não pode ser desmontado."), QStringLiteral("em_uso"));
                  if (!be.value(QLatin1String("mountpoint")).toString().startsWith(QLatin1Char('/')))
                      return falha(QStringLiteral("O ambiente %1 não está montado.").arg(nome), QStringLiteral("nao_montado"));
                  be.insert(QStringLiteral("mountpoint"), QStringLiteral("-"));
                  bes.replace(i, be);
                  return ok();
              }));
    }

    // Renaming needs both names, so it runs apart from comBe.
    void renomear()
    {
        verbo(QStringLiteral("be-renomear"), true, [](const Pedido& p, QJsonObject& m) {
            if (m.value(QLatin1String("bes_sem_suporte")).toBool())
                return falha(QStringLiteral("Ambientes de boot não se aplicam a este equipamento."),
                             QStringLiteral("nao_suportado"));
            const QJsonObject a = p.argumentoJson();
            const QString antigo = a.value(QLatin1String("old")).toString();
            const QString novo = a.value(QLatin1String("new")).toString();
            QJsonArray bes = m.value(QLatin1String("bes")).toArray();
            const int i = indicePorChave(bes, "name", antigo);
            if (i < 0)
                return naoEncontrado(QStringLiteral("Ambiente"), antigo);
            if (!nomeValido(novo))
                return falha(QStringLiteral("Nome novo inválido."), kArgumento);
            if (novo == antigo)
                return falha(QStringLiteral("O nome novo é igual ao atual."), kArgumento);
            if (indicePorChave(bes, "name", novo) >= 0)
                return falha(QStringLiteral("Já existe o ambiente %1.").arg(novo), QStringLiteral("ja_existe"));
            QJsonObject be = bes.at(i).toObject();
            be.insert(QStringLiteral("name"), novo);
            bes.replace(i, be);
            m.insert(QStringLiteral("bes"), bes);
            return ok();
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Zfs)
} // namespace zuna::sim
