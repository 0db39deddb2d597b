// "/opt/zuna/bin/discos": disks, partitions, mounts, formatting and SMART, over
// the storage model of Armazenamento.h (this tool's state).

#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/storage/Armazenamento.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace zuna::sim {
namespace {

using armazenamento::textoDeTamanho;

Resposta argumentoRuim()
{
    return falha(QStringLiteral("Argumento inválido: esperava um objeto JSON."), QStringLiteral("argumento"));
}

int indiceDoDisco(const QJsonArray& discos, const QString& nome)
{
    for (int i = 0; i < discos.size(); ++i)
        if (discos.at(i).toObject().value(QLatin1String("name")).toString() == nome)
            return i;
    return -1;
}

// Where a partition lives: disk index and partition index in the arrays.
struct Local {
    int disco = -1;
    int particao = -1;
};

Local acharParticao(const QJsonArray& discos, const QString& rotulo)
{
    for (int d = 0; d < discos.size(); ++d) {
        const QJsonArray ps = discos.at(d).toObject().value(QLatin1String("particoes")).toArray();
        for (int p = 0; p < ps.size(); ++p)
            if (ps.at(p).toObject().value(QLatin1String("label")).toString() == rotulo)
                return {d, p};
    }
    return {};
}

bool montadaNaLista(const QJsonArray& mounts, const QString& rotulo)
{
    for (const QJsonValue& m : mounts) {
        const QString dev = m.toObject().value(QLatin1String("device")).toString();
        if (dev == rotulo || dev == QLatin1String("/dev/") + rotulo)
            return true;
    }
    return false;
}

bool estaMontada(const QJsonObject& particao, const QJsonArray& mounts)
{
    return !particao.value(QLatin1String("montado_em")).toString().isEmpty()
        || montadaNaLista(mounts, particao.value(QLatin1String("label")).toString());
}

qint64 bytesDe(const QJsonObject& o)
{
    return qint64(o.value(QLatin1String("bytes")).toDouble());
}

struct Livres {
    qint64 maior = 0;
    qint64 total = 0;
};

Livres livresDe(const QJsonObject& disco)
{
    Livres l;
    for (const QJsonValue& v : disco.value(QLatin1String("livres")).toArray()) {
        const qint64 b = bytesDe(v.toObject());
        l.maior = std::max(l.maior, b);
        l.total += b;
    }
    return l;
}

bool discoEmUso(const QJsonObject& disco, const QJsonArray& mounts)
{
    if (disco.value(QLatin1String("em_uso")).toBool() || !disco.value(QLatin1String("pool")).toString().isEmpty())
        return true;
    for (const QJsonValue& p : disco.value(QLatin1String("particoes")).toArray())
        if (estaMontada(p.toObject(), mounts) || !p.toObject().value(QLatin1String("pool")).toString().isEmpty())
            return true;
    return false;
}

QJsonObject itemDaLista(const QJsonObject& d, const QJsonArray& mounts)
{
    const QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
    int montadas = 0;
    for (const QJsonValue& p : ps)
        montadas += estaMontada(p.toObject(), mounts) ? 1 : 0;
    const Livres l = livresDe(d);
    QJsonObject o;
    for (const char* chave : {"name", "model", "size", "tipo", "esquema", "pool", "resumo", "sistema", "protegido"})
        if (d.contains(QLatin1String(chave)))
            o.insert(QLatin1String(chave), d.value(QLatin1String(chave)));
    o.insert(QStringLiteral("livre"), l.total > 0 ? textoDeTamanho(l.total) : QString());
    o.insert(QStringLiteral("particoes"), ps.size());
    o.insert(QStringLiteral("montagens"), montadas);
    o.insert(QStringLiteral("em_uso"), discoEmUso(d, mounts));
    o.insert(QStringLiteral("pode_particionar"), d.value(QLatin1String("pode_particionar")).toBool(true));
    return o;
}

QJsonObject detalheDoDisco(const QJsonObject& d, const QJsonArray& mounts)
{
    const Livres l = livresDe(d);
    QJsonObject o;
    for (const char* chave : {"tipo", "esquema", "pool", "fs_cru", "resumo", "avisos", "sistema", "protegido",
                              "hardware"})
        if (d.contains(QLatin1String(chave)))
            o.insert(QLatin1String(chave), d.value(QLatin1String(chave)));
    o.insert(QStringLiteral("pode_particionar"), d.value(QLatin1String("pode_particionar")).toBool(true));
    QJsonArray livres;
    for (const QJsonValue& v : d.value(QLatin1String("livres")).toArray())
        livres.append(QJsonObject{{QStringLiteral("size"), textoDeTamanho(bytesDe(v.toObject()))}});
    o.insert(QStringLiteral("livres"), livres);
    o.insert(QStringLiteral("livre_maior"), l.maior > 0 ? textoDeTamanho(l.maior) : QString());
    o.insert(QStringLiteral("livre_total"), l.total > 0 ? textoDeTamanho(l.total) : QString());
    QJsonArray particoes;
    int montadas = 0;
    for (const QJsonValue& v : d.value(QLatin1String("particoes")).toArray()) {
        QJsonObject p = v.toObject();
        montadas += estaMontada(p, mounts) ? 1 : 0;
        p.remove(QStringLiteral("bytes"));
        particoes.append(p);
    }
    o.insert(QStringLiteral("particoes"), particoes);
    o.insert(QStringLiteral("montadas"), montadas);
    return o;
}

bool discoIntocavel(const QJsonObject& d)
{
    return d.value(QLatin1String("sistema")).toBool() || d.value(QLatin1String("protegido")).toBool()
        || d.value(QLatin1String("tipo")).toString() == QLatin1String("optico");
}

// A change's answer: "mensagem" as given, left out with the switch
// "sem_mensagem", or empty with "mensagem_vazia".
Resposta okCom(const QJsonObject& estado, const QString& mensagem)
{
    if (estado.value(QLatin1String("sem_mensagem")).toBool())
        return ok();
    if (estado.value(QLatin1String("mensagem_vazia")).toBool())
        return ok({{QStringLiteral("mensagem"), QString()}});
    return ok({{QStringLiteral("mensagem"), mensagem}});
}

Resposta recusaDeDisco(const QString& nome)
{
    return falha(QStringLiteral("O disco %1 é protegido (sistema ou leitor óptico): nada foi feito.").arg(nome),
                 QStringLiteral("protegido"));
}

class Discos : public Ferramenta {
public:
    Discos() : Ferramenta(QStringLiteral("/opt/zuna/bin/discos"), armazenamento::textoDaSemente())
    {
        leituras();
        montagensEFormatacao();
        particoes();
        esquemas();
        smart();
    }

private:
    // Verbs whose answer a test may fix: the state's "respostas"."<verbo>"
    // object is answered as the reply's "dados", whatever the model holds.
    static Manipulador comRespostaFixa(const QString& nome, Manipulador m)
    {
        return [nome, m](const Pedido& p, QJsonObject& e) {
            const QJsonValue fixa = e.value(QLatin1String("respostas")).toObject().value(nome);
            if (fixa.isObject())
                return ok(fixa.toObject());
            return m(p, e);
        };
    }
    void leitura(const QString& nome, Manipulador m) { verboDeLeitura(nome, comRespostaFixa(nome, std::move(m))); }
    void alteracao(const QString& nome, Manipulador m) { verboDeAlteracao(nome, comRespostaFixa(nome, std::move(m))); }

    void leituras()
    {
        leitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& e) {
            const QJsonArray mounts = e.value(QLatin1String("mounts")).toArray();
            QJsonArray lista;
            for (const QJsonValue& d : e.value(QLatin1String("discos")).toArray())
                lista.append(itemDaLista(d.toObject(), mounts));
            return ok({{QStringLiteral("discos"), lista}});
        });
        leitura(QStringLiteral("info"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QString nome = p.argumentoJson().value(QLatin1String("disk")).toString();
            const QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const int i = indiceDoDisco(discos, nome);
            if (i < 0)
                return falha(QStringLiteral("Disco %1 não encontrado.").arg(nome), QStringLiteral("nao_encontrado"));
            return ok(detalheDoDisco(discos.at(i).toObject(), e.value(QLatin1String("mounts")).toArray()));
        });
        leitura(QStringLiteral("montagens"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("mounts"), e.value(QLatin1String("mounts"))},
                       {QStringLiteral("outras"), e.value(QLatin1String("outras"))}});
        });
    }

    void montagensEFormatacao()
    {
        alteracao(QStringLiteral("montar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QString rotulo = p.argumentoJson().value(QLatin1String("partition")).toString();
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            QJsonArray mounts = e.value(QLatin1String("mounts")).toArray();
            const Local l = acharParticao(discos, rotulo);
            if (l.disco < 0)
                return falha(QStringLiteral("Partição %1 não encontrada.").arg(rotulo), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(l.disco).toObject();
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            QJsonObject part = ps.at(l.particao).toObject();
            if (estaMontada(part, mounts))
                return falha(QStringLiteral("A partição %1 já está montada.").arg(rotulo), QStringLiteral("ja_montada"));
            const QString fs = part.value(QLatin1String("fs")).toString();
            if (fs.isEmpty() || fs == QLatin1String("zfs"))
                return falha(QStringLiteral("A partição %1 não tem sistema de arquivos que se possa montar.").arg(rotulo),
                             QStringLiteral("sem_sistema_de_arquivos"));
            const QString ponto = QStringLiteral("/mnt/") + rotulo;
            part.insert(QStringLiteral("montado_em"), ponto);
            ps.replace(l.particao, part);
            d.insert(QStringLiteral("particoes"), ps);
            discos.replace(l.disco, d);
            const QString total = part.value(QLatin1String("size")).toString();
            mounts.append(QJsonObject{{QStringLiteral("device"), QStringLiteral("/dev/") + rotulo},
                                      {QStringLiteral("mountpoint"), ponto},
                                      {QStringLiteral("fstype"), fs == QLatin1String("msdos") ? QStringLiteral("msdosfs") : fs},
                                      {QStringLiteral("total"), total},
                                      {QStringLiteral("usado"), QStringLiteral("0")},
                                      {QStringLiteral("livre"), total},
                                      {QStringLiteral("uso_pct"), QStringLiteral("0%")}});
            e.insert(QStringLiteral("discos"), discos);
            e.insert(QStringLiteral("mounts"), mounts);
            return okCom(e, QStringLiteral("Partição %1 montada em %2.").arg(rotulo, ponto));
        });
        alteracao(QStringLiteral("desmontar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QString rotulo = p.argumentoJson().value(QLatin1String("partition")).toString();
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            QJsonArray mounts = e.value(QLatin1String("mounts")).toArray();
            const Local l = acharParticao(discos, rotulo);
            if (l.disco < 0)
                return falha(QStringLiteral("Partição %1 não encontrada.").arg(rotulo), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(l.disco).toObject();
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            QJsonObject part = ps.at(l.particao).toObject();
            if (part.value(QLatin1String("sistema")).toBool())
                return falha(QStringLiteral("A partição %1 é do sistema e não pode ser desmontada.").arg(rotulo),
                             QStringLiteral("protegido"));
            if (!estaMontada(part, mounts))
                return falha(QStringLiteral("A partição %1 não está montada.").arg(rotulo), QStringLiteral("nao_montada"));
            const QString ponto = part.value(QLatin1String("montado_em")).toString();
            const QString via = part.value(QLatin1String("via")).toString();
            QJsonArray restantes;
            for (const QJsonValue& m : mounts) {
                const QJsonObject o = m.toObject();
                const QString dev = o.value(QLatin1String("device")).toString();
                const bool desta = dev == rotulo || dev == QLatin1String("/dev/") + rotulo
                    || (!via.isEmpty() && dev == QLatin1String("/dev/") + via)
                    || (!ponto.isEmpty() && o.value(QLatin1String("mountpoint")).toString() == ponto);
                if (!desta)
                    restantes.append(o);
            }
            part.remove(QStringLiteral("montado_em"));
            part.remove(QStringLiteral("via"));
            ps.replace(l.particao, part);
            d.insert(QStringLiteral("particoes"), ps);
            discos.replace(l.disco, d);
            e.insert(QStringLiteral("discos"), discos);
            e.insert(QStringLiteral("mounts"), restantes);
            return okCom(e, QStringLiteral("Partição %1 desmontada.").arg(rotulo));
        });
        alteracao(QStringLiteral("formatar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString rotulo = a.value(QLatin1String("partition")).toString();
            const QString fs = a.value(QLatin1String("fs")).toString();
            const QString codigo = e.value(QLatin1String("codigo_ao_formatar")).toString();
            if (!codigo.isEmpty())
                return falha(QStringLiteral("Confirme a formatação de %1.").arg(rotulo), codigo);
            if (fs != QLatin1String("ufs") && fs != QLatin1String("msdos") && fs != QLatin1String("exfat"))
                return falha(QStringLiteral("Sistema de arquivos desconhecido: use ufs, msdos ou exfat."),
                             QStringLiteral("argumento"));
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const Local l = acharParticao(discos, rotulo);
            if (l.disco < 0)
                return falha(QStringLiteral("Partição %1 não encontrada.").arg(rotulo), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(l.disco).toObject();
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            QJsonObject part = ps.at(l.particao).toObject();
            if (part.value(QLatin1String("sistema")).toBool() || !part.value(QLatin1String("pode_formatar")).toBool(true))
                return falha(QStringLiteral("A partição %1 não pode ser formatada.").arg(rotulo), QStringLiteral("protegido"));
            if (estaMontada(part, e.value(QLatin1String("mounts")).toArray()))
                return falha(QStringLiteral("A partição %1 está montada: desmonte antes.").arg(rotulo),
                             QStringLiteral("montada"));
            part.insert(QStringLiteral("fs"), fs);
            ps.replace(l.particao, part);
            d.insert(QStringLiteral("particoes"), ps);
            discos.replace(l.disco, d);
            e.insert(QStringLiteral("discos"), discos);
            return okCom(e, QStringLiteral("Partição %1 formatada em %2.").arg(rotulo, fs));
        });
    }

    void particoes()
    {
        alteracao(QStringLiteral("particao-criar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("disk")).toString();
            const QString tipo = a.value(QLatin1String("type")).toString();
            const QString tamanho = a.value(QLatin1String("size")).toString();
            static const QStringList tipos{QStringLiteral("freebsd-ufs"), QStringLiteral("freebsd-zfs"),
                                           QStringLiteral("freebsd-swap"), QStringLiteral("ms-basic-data")};
            if (!tipos.contains(tipo))
                return falha(QStringLiteral("Tipo de partição desconhecido: %1.").arg(tipo), QStringLiteral("argumento"));
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const int i = indiceDoDisco(discos, nome);
            if (i < 0)
                return falha(QStringLiteral("Disco %1 não encontrado.").arg(nome), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(i).toObject();
            if (discoIntocavel(d) || !d.value(QLatin1String("pode_particionar")).toBool(true))
                return recusaDeDisco(nome);
            const QString esquema = d.value(QLatin1String("esquema")).toString();
            if (esquema.isEmpty())
                return falha(QStringLiteral("O disco %1 não tem tabela de partições: prepare-o antes.").arg(nome),
                             QStringLiteral("sem_tabela"));
            QJsonArray livres = d.value(QLatin1String("livres")).toArray();
            int maior = -1;
            for (int b = 0; b < livres.size(); ++b)
                if (maior < 0 || bytesDe(livres.at(b).toObject()) > bytesDe(livres.at(maior).toObject()))
                    maior = b;
            if (maior < 0 || bytesDe(livres.at(maior).toObject()) <= 0)
                return falha(QStringLiteral("Não há espaço livre no disco %1.").arg(nome), QStringLiteral("sem_espaco"));
            const qint64 disponivel = bytesDe(livres.at(maior).toObject());
            qint64 pedido = disponivel;
            if (!tamanho.trimmed().isEmpty()) {
                if (!armazenamento::lerTamanho(tamanho, &pedido))
                    return falha(QStringLiteral("Tamanho inválido: \"%1\". Use por exemplo 10G ou 500M.").arg(tamanho),
                                 QStringLiteral("argumento"));
                if (pedido > disponivel)
                    return falha(QStringLiteral("Não cabe: o maior espaço livre tem %1.").arg(textoDeTamanho(disponivel)),
                                 QStringLiteral("sem_espaco"));
            }
            if (pedido == disponivel)
                livres.removeAt(maior);
            else
                livres.replace(maior, QJsonObject{{QStringLiteral("bytes"), double(disponivel - pedido)}});
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            int indice = 1;
            for (const QJsonValue& v : ps)
                indice = std::max(indice, v.toObject().value(QLatin1String("index")).toInt() + 1);
            const QString rotulo = nome + (esquema == QLatin1String("MBR") ? QStringLiteral("s") : QStringLiteral("p"))
                + QString::number(indice);
            ps.append(QJsonObject{{QStringLiteral("index"), indice},
                                  {QStringLiteral("type"), tipo},
                                  {QStringLiteral("size"), textoDeTamanho(pedido)},
                                  {QStringLiteral("bytes"), double(pedido)},
                                  {QStringLiteral("label"), rotulo},
                                  {QStringLiteral("fs"), QString()}});
            d.insert(QStringLiteral("particoes"), ps);
            d.insert(QStringLiteral("livres"), livres);
            discos.replace(i, d);
            e.insert(QStringLiteral("discos"), discos);
            return okCom(e, QStringLiteral("Partição %1 criada (%2).").arg(rotulo, textoDeTamanho(pedido)));
        });
        alteracao(QStringLiteral("particao-remover"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("disk")).toString();
            const QJsonValue vi = a.value(QLatin1String("index"));
            if (!vi.isDouble())
                return falha(QStringLiteral("Informe o número da partição."), QStringLiteral("argumento"));
            const int indice = vi.toInt();
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const int i = indiceDoDisco(discos, nome);
            if (i < 0)
                return falha(QStringLiteral("Disco %1 não encontrado.").arg(nome), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(i).toObject();
            if (discoIntocavel(d))
                return recusaDeDisco(nome);
            QJsonArray ps = d.value(QLatin1String("particoes")).toArray();
            for (int k = 0; k < ps.size(); ++k) {
                const QJsonObject part = ps.at(k).toObject();
                if (part.value(QLatin1String("index")).toInt() != indice)
                    continue;
                if (part.value(QLatin1String("sistema")).toBool() || !part.value(QLatin1String("pode_remover")).toBool(true))
                    return falha(QStringLiteral("A partição %1 não pode ser removida.").arg(indice), QStringLiteral("protegido"));
                if (estaMontada(part, e.value(QLatin1String("mounts")).toArray()))
                    return falha(QStringLiteral("A partição %1 está montada: desmonte antes.").arg(indice),
                                 QStringLiteral("montada"));
                ps.removeAt(k);
                QJsonArray livres = d.value(QLatin1String("livres")).toArray();
                livres.append(QJsonObject{{QStringLiteral("bytes"), double(bytesDe(part))}});
                d.insert(QStringLiteral("livres"), livres);
                d.insert(QStringLiteral("particoes"), ps);
                discos.replace(i, d);
                e.insert(QStringLiteral("discos"), discos);
                return ok({{QStringLiteral("mensagem"),
                            QStringLiteral("Partição %1 removida de %2.").arg(QString::number(indice), nome)}});
            }
            return falha(QStringLiteral("O disco %1 não tem a partição %2.").arg(nome, QString::number(indice)),
                         QStringLiteral("nao_encontrado"));
        });
    }

    // Wiping and preparing: the disk becomes blank / gets a new table.
    void esquemas()
    {
        alteracao(QStringLiteral("limpar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("disk")).toString();
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const int i = indiceDoDisco(discos, nome);
            if (i < 0)
                return falha(QStringLiteral("Disco %1 não encontrado.").arg(nome), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(i).toObject();
            if (discoIntocavel(d))
                return recusaDeDisco(nome);
            if (discoEmUso(d, e.value(QLatin1String("mounts")).toArray()))
                return falha(QStringLiteral("O disco %1 está em uso (montado ou num pool): libere-o antes.").arg(nome),
                             QStringLiteral("em_uso"));
            if (a.value(QLatin1String("confirmar")).toInt() != 1 || !a.value(QLatin1String("confirmar")).isDouble()) {
                const int n = d.value(QLatin1String("particoes")).toArray().size();
                return falha(QStringLiteral("O disco %1 tem %2 partição(ões). Limpar apaga todas elas; confirme.")
                                 .arg(nome, QString::number(n)),
                             QStringLiteral("precisa_confirmar"));
            }
            d.insert(QStringLiteral("esquema"), QString());
            d.insert(QStringLiteral("particoes"), QJsonArray());
            d.insert(QStringLiteral("fs_cru"), QString());
            d.insert(QStringLiteral("avisos"), QJsonArray());
            d.insert(QStringLiteral("resumo"), QStringLiteral("Disco em branco, sem tabela de partições."));
            d.insert(QStringLiteral("livres"), QJsonArray{QJsonObject{{QStringLiteral("bytes"), double(bytesDe(d))}}});
            discos.replace(i, d);
            e.insert(QStringLiteral("discos"), discos);
            return okCom(e, QStringLiteral("Disco %1 limpo.").arg(nome));
        });
        alteracao(QStringLiteral("inicializar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString nome = a.value(QLatin1String("disk")).toString();
            const QString esquema = a.value(QLatin1String("esquema")).toString();
            if (esquema != QLatin1String("GPT") && esquema != QLatin1String("MBR"))
                return falha(QStringLiteral("Esquema desconhecido: use GPT ou MBR."), QStringLiteral("argumento"));
            QJsonArray discos = e.value(QLatin1String("discos")).toArray();
            const int i = indiceDoDisco(discos, nome);
            if (i < 0)
                return falha(QStringLiteral("Disco %1 não encontrado.").arg(nome), QStringLiteral("nao_encontrado"));
            QJsonObject d = discos.at(i).toObject();
            if (discoIntocavel(d))
                return recusaDeDisco(nome);
            if (!d.value(QLatin1String("esquema")).toString().isEmpty())
                return falha(QStringLiteral("O disco %1 já tem tabela de partições.").arg(nome),
                             QStringLiteral("ja_tem_tabela"));
            const QString cru = d.value(QLatin1String("fs_cru")).toString();
            const bool confirmado = a.value(QLatin1String("confirmar")).isDouble()
                && a.value(QLatin1String("confirmar")).toInt() == 1;
            if (!cru.isEmpty() && !confirmado)
                return falha(QStringLiteral("Há dados crus (%1) no disco %2. Criar a tabela apaga esses dados.")
                                 .arg(cru, nome),
                             QStringLiteral("dados_no_disco_cru"));
            d.insert(QStringLiteral("esquema"), esquema);
            d.insert(QStringLiteral("fs_cru"), QString());
            d.insert(QStringLiteral("avisos"), QJsonArray());
            d.insert(QStringLiteral("resumo"), QStringLiteral("Tabela %1 criada; sem partições ainda.").arg(esquema));
            d.insert(QStringLiteral("livres"), QJsonArray{QJsonObject{{QStringLiteral("bytes"), double(bytesDe(d))}}});
            discos.replace(i, d);
            e.insert(QStringLiteral("discos"), discos);
            return okCom(e, QStringLiteral("Tabela %1 criada em %2.").arg(esquema, nome));
        });
    }

    void smart()
    {
        leitura(QStringLiteral("smart-listar"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("discos"), e.value(QLatin1String("smart"))}});
        });
        leitura(QStringLiteral("smart-detalhes"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QString dev = p.argumentoJson().value(QLatin1String("device")).toString();
            const QJsonObject todos = e.value(QLatin1String("smart_attrs")).toObject();
            if (!todos.contains(dev))
                return falha(QStringLiteral("Não consegui ler o S.M.A.R.T. de %1.").arg(dev), QStringLiteral("nao_encontrado"));
            QString sobre = e.value(QLatin1String("smart_detalhe_de")).toString();
            if (sobre.isEmpty())
                sobre = dev;
            if (e.value(QLatin1String("smart_sem_attrs")).toBool())
                return ok({{QStringLiteral("device"), sobre}});
            return ok({{QStringLiteral("device"), sobre}, {QStringLiteral("attrs"), todos.value(dev)}});
        });
        alteracao(QStringLiteral("smart-teste"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return argumentoRuim();
            const QJsonObject a = p.argumentoJson();
            const QString dev = a.value(QLatin1String("device")).toString();
            const QString tipo = a.value(QLatin1String("kind")).toString();
            if (tipo != QLatin1String("short") && tipo != QLatin1String("long"))
                return falha(QStringLiteral("Tipo de teste desconhecido: use short ou long."), QStringLiteral("argumento"));
            if (!e.value(QLatin1String("smart_attrs")).toObject().contains(dev))
                return falha(QStringLiteral("O disco %1 não aceita testes S.M.A.R.T.").arg(dev), QStringLiteral("nao_encontrado"));
            QJsonArray testes = e.value(QLatin1String("smart_testes")).toArray();
            testes.append(QJsonObject{{QStringLiteral("device"), dev}, {QStringLiteral("kind"), tipo}});
            e.insert(QStringLiteral("smart_testes"), testes);
            return okCom(e, tipo == QLatin1String("long") ? QStringLiteral("Teste completo iniciado em %1.").arg(dev)
                                                           : QStringLiteral("Teste rápido iniciado em %1.").arg(dev));
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Discos)
} // namespace zuna::sim
