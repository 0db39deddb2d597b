// The machine model behind "/opt/zuna/bin/Virtualizacao": the seed and the
// helpers the tool's verbs share (ModeloDeVirtualizacao.h).
#include "simulador/ferramentas/virtualization/ModeloDeVirtualizacao.h"

#include <cmath>

namespace zuna::sim::vm {

const char* const kSementeVirtualizacao = R"json({
  "install": "ok",
  "maquinas": [
    {"name": "web01", "datastore": "default", "loader": "grub", "memory": "2048M", "state": "running",
     "vnc": "0.0.0.0:5900", "cpu": 2, "pid": 4211, "template": "linux", "graphics_res": "1024x768",
     "discos": [{"name": "disk0.img", "type": "virtio-blk", "size_gb": 20, "opts": ""}],
     "placas": [{"type": "virtio-net", "switch": "public", "mac": "58:9c:fc:00:00:01"}],
     "uso": {"cpu_pct": 12.5, "mem_mb": 1536, "uptime_s": 273784}},
    {"name": "banco", "datastore": "default", "loader": "bhyveload", "memory": "4G", "state": "stopped",
     "vnc": "", "cpu": 4, "pid": 0, "template": "freebsd", "graphics_res": "",
     "discos": [{"name": "disk0.img", "type": "virtio-blk", "size_gb": 40, "opts": "bootindex=1"},
                {"name": "disk1.img", "type": "ahci-hd", "size_gb": 100, "opts": ""},
                {"name": "../.iso/debian-12.8.0-amd64-netinst.iso", "type": "ahci-cd", "size_gb": 0, "opts": ""}],
     "placas": [{"type": "virtio-net", "switch": "interna", "mac": "58:9c:fc:00:00:02"},
                {"type": "e1000", "switch": "public", "mac": "58:9c:fc:00:00:04"}],
     "retratos": [{"snap": "antes-da-atualizacao", "descricao": "Antes de atualizar o banco de dados",
                   "criado_em": 1764950400, "tamanho_mb": 512, "maquina": {"cpu": 2, "memory": "2G"}}],
     "uso": {}},
    {"name": "win10", "datastore": "default", "loader": "uefi", "memory": "8G", "state": "stopped",
     "vnc": "0.0.0.0:5901", "cpu": 4, "pid": 0, "template": "windows", "graphics_res": "1280x720",
     "discos": [{"name": "disk0.img", "type": "ahci-hd", "size_gb": 60, "opts": ""},
                {"name": "../.iso/Win10_22H2.iso", "type": "ahci-cd", "size_gb": 0, "opts": ""}],
     "placas": [{"type": "e1000", "switch": "public", "mac": "58:9c:fc:00:00:03"}],
     "uso": {}}
  ],
  "ordem": ["web01", "antiga"],
  "atraso_s": 10,
  "isos": ["debian-12.8.0-amd64-netinst.iso", "FreeBSD-14.2-RELEASE-amd64-disc1.iso", "Win10_22H2.iso"],
  "switches": [{"name": "public", "type": "standard", "iface": "em0", "ports": "em0, tap0", "subnet": "", "nat": false},
               {"name": "interna", "type": "standard", "iface": "", "ports": "tap1", "subnet": "10.200.0.0/24",
                "nat": true},
               {"name": "laboratorio", "type": "standard", "iface": "em2", "ports": "em2", "subnet": "", "nat": false}],
  "proximo_pid": 5000,
  "proxima_porta_vnc": 5902,
  "arquivos": [{"caminho": "/tmp/debian-13.1.0-amd64-netinst.iso", "gb": 1},
               {"caminho": "/root/imagens/OpenBSD 7.6 install.img", "gb": 1},
               {"caminho": "/tmp/servidor-antigo.qcow2", "gb": 40}],
  "capacidade": {"processadores": 8, "modelo_do_processador": "Intel(R) Xeon(R) E-2236 CPU @ 3.40GHz",
                 "memoria_mb": 32768, "vmm": {"carregado": true, "iommu": false},
                 "armazenamento": {"default": "/zroot/vm", "livre_gb": 812}}
})json";

QString textoVm(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

int acharMaquinaVm(const QJsonArray& maquinas, const QString& nome, Qt::CaseSensitivity caso)
{
    for (int i = 0; i < maquinas.size(); ++i)
        if (textoVm(maquinas.at(i).toObject(), "name").compare(nome, caso) == 0)
            return i;
    return -1;
}

bool ligadaVm(const QJsonObject& m)
{
    return textoVm(m, "state").compare(QLatin1String("running"), Qt::CaseInsensitive) == 0
        || m.value(QLatin1String("pid")).toInt() > 0;
}

bool naOrdemVm(const QJsonObject& estado, const QString& nome)
{
    for (const QJsonValue& v : estado.value(kOrdemVm).toArray())
        if (v.toString() == nome)
            return true;
    return false;
}

// "2048M" -> 2048, "2G" -> 2048; anything else 0.
int megabytesVm(const QJsonValue& memoria)
{
    const QString t = memoria.toString().trimmed();
    if (t.size() < 2)
        return 0;
    bool ok = false;
    const int n = t.left(t.size() - 1).toInt(&ok);
    if (!ok)
        return 0;
    const QChar unidade = t.back().toUpper();
    return unidade == u'G' ? n * 1024 : unidade == u'M' ? n : 0;
}

QString memoriaEscritaVm(int mb)
{
    return mb % 1024 == 0 ? QStringLiteral("%1G").arg(mb / 1024) : QStringLiteral("%1M").arg(mb);
}

Resposta semMaquinaVm(const QString& nome)
{
    return falha(QStringLiteral("Não existe máquina virtual \"%1\".").arg(nome), QStringLiteral("nao_encontrada"));
}

Resposta ligadaRecusaVm(const QString& nome)
{
    return falha(QStringLiteral("A máquina \"%1\" está ligada; desligue-a antes.").arg(nome),
                 QStringLiteral("maquina_ligada"));
}

Resposta nomeRuimVm()
{
    return falha(QStringLiteral("Nome de máquina inválido."), QStringLiteral("validacao"));
}

bool nomeAceitoVm(const QString& nome)
{
    if (nome.size() < 2 || nome.size() > 231)
        return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = nome.at(i).unicode();
        const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        const bool ligacao = c == u'-' || c == u'_';
        if (!alnum && !(ligacao && i > 0 && i < nome.size() - 1))
            return false;
    }
    return true;
}

bool temTextoNaListaVm(const QJsonArray& lista, const QString& texto, const char* chave)
{
    for (const QJsonValue& v : lista)
        if ((chave ? textoVm(v.toObject(), chave) : v.toString()) == texto)
            return true;
    return false;
}

QString novoVncVm(QJsonObject& estado)
{
    const int porta = estado.value(QLatin1String("proxima_porta_vnc")).toInt(5900);
    estado.insert(QStringLiteral("proxima_porta_vnc"), porta + 1);
    return QStringLiteral("0.0.0.0:%1").arg(porta);
}

void ligarVm(QJsonObject& estado, QJsonObject& m)
{
    const int pid = estado.value(QLatin1String("proximo_pid")).toInt(5000);
    estado.insert(QStringLiteral("proximo_pid"), pid + 1);
    m.insert(QStringLiteral("state"), QStringLiteral("running"));
    m.insert(QStringLiteral("pid"), pid);
    m.insert(QStringLiteral("uso"),
             QJsonObject{{QStringLiteral("cpu_pct"), 3.0},
                         {QStringLiteral("mem_mb"), megabytesVm(m.value(QLatin1String("memory"))) / 2},
                         {QStringLiteral("uptime_s"), 0}});
}

void desligarVm(QJsonObject& m)
{
    m.insert(QStringLiteral("state"), QStringLiteral("stopped"));
    m.insert(QStringLiteral("pid"), 0);
    m.insert(QStringLiteral("uso"), QJsonObject());
}

QString macNovaVm(QJsonObject& estado)
{
    const int pid = estado.value(QLatin1String("proximo_pid")).toInt(5000);
    estado.insert(QStringLiteral("proximo_pid"), pid + 1);
    return QStringLiteral("58:9c:fc:%1:%2:%3")
        .arg((pid >> 16) & 0xff, 2, 16, QLatin1Char('0'))
        .arg((pid >> 8) & 0xff, 2, 16, QLatin1Char('0'))
        .arg(pid & 0xff, 2, 16, QLatin1Char('0'));
}

// The machine's configuration as the appliance's flat key/text file.
QJsonObject configuracaoVm(const QJsonObject& m)
{
    QJsonObject c;
    c.insert(QStringLiteral("loader"), textoVm(m, "loader"));
    c.insert(QStringLiteral("cpu"), QString::number(m.value(QLatin1String("cpu")).toInt()));
    c.insert(QStringLiteral("memory"), m.value(QLatin1String("memory")).toString());
    if (!textoVm(m, "graphics_res").isEmpty())
        c.insert(QStringLiteral("graphics_res"), textoVm(m, "graphics_res"));
    c.insert(QStringLiteral("graphics"), textoVm(m, "vnc").isEmpty() ? QStringLiteral("no") : QStringLiteral("yes"));
    const QJsonArray discos = m.value(QLatin1String("discos")).toArray();
    for (int i = 0; i < discos.size(); ++i) {
        const QJsonObject d = discos.at(i).toObject();
        c.insert(QStringLiteral("disk%1_name").arg(i), textoVm(d, "name"));
        c.insert(QStringLiteral("disk%1_type").arg(i), textoVm(d, "type"));
        if (!textoVm(d, "opts").isEmpty())
            c.insert(QStringLiteral("disk%1_opts").arg(i), textoVm(d, "opts"));
    }
    const QJsonArray placas = m.value(QLatin1String("placas")).toArray();
    for (int i = 0; i < placas.size(); ++i) {
        const QJsonObject p = placas.at(i).toObject();
        c.insert(QStringLiteral("network%1_type").arg(i), textoVm(p, "type"));
        c.insert(QStringLiteral("network%1_switch").arg(i), textoVm(p, "switch"));
        c.insert(QStringLiteral("network%1_mac").arg(i), textoVm(p, "mac"));
    }
    return c;
}

QJsonObject descricaoVm(const QJsonObject& estado, const QJsonObject& m)
{
    QJsonArray discos;
    for (const QJsonValue& v : m.value(QLatin1String("discos")).toArray())
        discos.append(textoVm(v.toObject(), "name"));
    QJsonObject rede;
    const QJsonArray placas = m.value(QLatin1String("placas")).toArray();
    for (int i = 0; i < placas.size(); ++i) {
        const QJsonObject p = placas.at(i).toObject();
        rede.insert(QStringLiteral("placa%1").arg(i),
                    QJsonObject{{QStringLiteral("tipo"), textoVm(p, "type")},
                                {QStringLiteral("rede"), textoVm(p, "switch")},
                                {QStringLiteral("mac"), textoVm(p, "mac")}});
    }
    QJsonObject d{{QStringLiteral("nome"), textoVm(m, "name")},
                  {QStringLiteral("estado"), textoVm(m, "state")},
                  {QStringLiteral("modelo"), textoVm(m, "template")},
                  {QStringLiteral("carregador"), textoVm(m, "loader")},
                  {QStringLiteral("armazenamento"), textoVm(m, "datastore")},
                  {QStringLiteral("processadores"), m.value(QLatin1String("cpu"))},
                  {QStringLiteral("memoria"), m.value(QLatin1String("memory"))},
                  {QStringLiteral("liga_no_boot"), naOrdemVm(estado, textoVm(m, "name"))},
                  {QStringLiteral("discos"), discos},
                  {QStringLiteral("rede"), rede},
                  {QStringLiteral("tela_remota"),
                   QJsonObject{{QStringLiteral("ligada"), !textoVm(m, "vnc").isEmpty()},
                               {QStringLiteral("endereco"), textoVm(m, "vnc")}}}};
    if (m.value(QLatin1String("pid")).toInt() > 0)
        d.insert(QStringLiteral("pid"), m.value(QLatin1String("pid")));
    return d;
}

bool tipoDeDiscoVm(const QString& tipo)
{
    return tipo == QLatin1String("virtio-blk") || tipo == QLatin1String("ahci-hd") || tipo == QLatin1String("nvme");
}

bool leitorVm(const QJsonObject& disco)
{
    return textoVm(disco, "type") == QLatin1String("ahci-cd")
        || textoVm(disco, "name").startsWith(QLatin1String("../.iso/"));
}

// "diskN.img" with the first N no disk of the machine uses.
QString nomeDeDiscoNovoVm(const QJsonArray& discos)
{
    for (int n = 0;; ++n) {
        const QString nome = QStringLiteral("disk%1.img").arg(n);
        if (!temTextoNaListaVm(discos, nome, "name"))
            return nome;
    }
}

// The size in GB of a file on the appliance; nullopt when there is none.
std::optional<int> arquivoVm(const QJsonObject& estado, const QString& caminho)
{
    for (const QJsonValue& v : estado.value(QLatin1String("arquivos")).toArray())
        if (textoVm(v.toObject(), "caminho") == caminho)
            return v.toObject().value(QLatin1String("gb")).toInt();
    return std::nullopt;
}

std::optional<Resposta> imagemGuardadaVm(const QJsonObject& estado, const QString& iso)
{
    if (!temTextoNaListaVm(estado.value(QLatin1String("isos")).toArray(), iso))
        return falha(QStringLiteral("Não existe a imagem \"%1\".").arg(iso), QStringLiteral("nao_encontrada"));
    return std::nullopt;
}

// The drives as "disco-listar" reports them.
QJsonArray listaDeDiscosVm(const QJsonObject& m)
{
    QJsonArray saida;
    const QJsonArray discos = m.value(QLatin1String("discos")).toArray();
    for (int i = 0; i < discos.size(); ++i) {
        const QJsonObject d = discos.at(i).toObject();
        const bool leitor = leitorVm(d);
        const int gb = d.value(QLatin1String("size_gb")).toInt();
        QJsonObject item{{QStringLiteral("index"), i},
                         {QStringLiteral("name"), textoVm(d, "name")},
                         {QStringLiteral("type"), textoVm(d, "type")},
                         {QStringLiteral("size"), leitor ? QString() : QStringLiteral("%1G").arg(gb)},
                         {QStringLiteral("size_gb"), gb},
                         {QStringLiteral("cdrom"), leitor}};
        if (leitor)
            item.insert(QStringLiteral("iso"), textoVm(d, "name").mid(8));
        saida.append(item);
    }
    return saida;
}

// Runs `mudar` on the stopped machine "nome" of `arg` and keeps the result
// unless it refuses.
Resposta naMaquinaParada(const QJsonObject& arg, QJsonObject& estado, const MudancaDeMaquinaVm& mudar)
{
    const QString nome = textoVm(arg, "nome");
    QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
    const int i = acharMaquinaVm(maquinas, nome);
    if (i < 0)
        return semMaquinaVm(nome);
    QJsonObject m = maquinas.at(i).toObject();
    if (ligadaVm(m))
        return ligadaRecusaVm(nome);
    if (std::optional<Resposta> recusa = mudar(m, estado))
        return *recusa;
    maquinas = estado.value(kMaquinasVm).toArray();
    maquinas[i] = m;
    estado.insert(kMaquinasVm, maquinas);
    return ok();
}

// The same on the drive "idx" of that machine: a disk, or an optical drive.
Resposta noDiscoVm(const QJsonObject& arg, QJsonObject& estado, bool leitor,
                   const std::function<std::optional<Resposta>(QJsonObject& disco)>& mudar)
{
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
        QJsonArray discos = m.value(QLatin1String("discos")).toArray();
        const int idx = arg.value(QLatin1String("idx")).toInt(-1);
        if (idx < 0 || idx >= discos.size() || leitorVm(discos.at(idx).toObject()) != leitor)
            return falha(leitor ? QStringLiteral("Não há leitor óptico na posição %1.").arg(idx)
                                : QStringLiteral("Não há disco na posição %1.").arg(idx),
                         QStringLiteral("nao_encontrado"));
        QJsonObject d = discos.at(idx).toObject();
        if (std::optional<Resposta> recusa = mudar(d))
            return recusa;
        discos[idx] = d;
        m.insert(QStringLiteral("discos"), discos);
        return std::nullopt;
    });
}

} // namespace zuna::sim::vm
