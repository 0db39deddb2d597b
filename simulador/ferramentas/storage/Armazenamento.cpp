#include "simulador/ferramentas/storage/Armazenamento.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace zuna::sim::armazenamento {

namespace {

constexpr const char* kSemente = R"json({
  "discos": [
    {"name": "ada0", "model": "Samsung SSD 870 EVO 500GB", "size": "465.8G", "bytes": 500107862016,
     "tipo": "ssd", "esquema": "GPT", "pool": "zroot", "sistema": true, "protegido": true,
     "pode_particionar": false, "resumo": "Disco do sistema: carrega o boot e o pool zroot.",
     "avisos": ["Qualquer mudança aqui pode deixar a máquina sem boot."],
     "hardware": {"Serial": "S4XBNF0R123456", "SSD TRIM": "sim", "Firmware": "SVT02B6Q",
                  "Modelo": "Samsung SSD 870 EVO 500GB", "Tamanho do Bloco": 512,
                  "Capacidade Total": "500 GB", "Interface": "SATA 6.0 Gb/s", "Rotação": "SSD"},
     "livres": [],
     "particoes": [
       {"index": 1, "type": "efi", "size": "260M", "bytes": 272629760, "label": "ada0p1", "fs": "msdos",
        "sistema": true, "pode_formatar": false, "pode_remover": false},
       {"index": 2, "type": "freebsd-swap", "size": "2G", "bytes": 2147483648, "label": "ada0p2", "fs": "",
        "sistema": true, "pode_formatar": false, "pode_remover": false},
       {"index": 3, "type": "freebsd-zfs", "size": "463.5G", "bytes": 497687748608, "label": "ada0p3", "fs": "zfs",
        "pool": "zroot", "sistema": true, "pode_formatar": false, "pode_remover": false}]},
    {"name": "ada1", "model": "WDC WD20EFRX-68EUZN0", "size": "1.8T", "bytes": 2000398934016,
     "tipo": "hdd", "esquema": "GPT", "pool": "dados", "resumo": "Membro do pool dados.",
     "hardware": {"Modelo": "WDC WD20EFRX-68EUZN0", "Serial": "WD-WCC4M1234567", "Capacidade Total": "2,00 TB",
                  "Interface": "SATA 6.0 Gb/s", "Rotação": "5400 rpm"},
     "livres": [],
     "particoes": [
       {"index": 1, "type": "freebsd-zfs", "size": "1.8T", "bytes": 2000398934016, "label": "ada1p1", "fs": "zfs",
        "pool": "dados", "pode_formatar": false, "pode_remover": false}]},
    {"name": "ada2", "model": "ST4000VN008-2DR166", "size": "3.6T", "bytes": 4000787030016,
     "tipo": "hdd", "esquema": "", "resumo": "Disco novo, sem tabela de partições.",
     "hardware": {"Modelo": "ST4000VN008-2DR166", "Serial": "ZGY8ABCD", "Capacidade Total": "4,00 TB",
                  "Total de Setores": 7814037168, "Interface": "SATA 6.0 Gb/s"},
     "livres": [{"bytes": 4000787030016}], "particoes": []},
    {"name": "ada3", "model": "TOSHIBA HDWD110", "size": "931.5G", "bytes": 1000204886016,
     "tipo": "hdd", "esquema": "", "fs_cru": "ext4",
     "resumo": "Sem tabela de partições, mas há dados crus no disco (ext4).",
     "avisos": ["Preparar este disco apaga o sistema de arquivos ext4 que está nele."],
     "hardware": {"Modelo": "TOSHIBA HDWD110", "Serial": "X7Q1ABCDE", "Capacidade Total": "1,00 TB"},
     "livres": [{"bytes": 1000204886016}], "particoes": []},
    {"name": "da0", "model": "SanDisk Ultra Fit", "size": "28.6G", "bytes": 30752000000,
     "tipo": "usb", "esquema": "MBR", "resumo": "Pen drive USB.",
     "hardware": {"Modelo": "SanDisk Ultra Fit", "Interface": "USB 3.0", "Serial": "4C530001230101115362",
                  "Removível": true},
     "livres": [],
     "particoes": [
       {"index": 1, "type": "freebsd", "size": "16G", "bytes": 17179869184, "label": "da0s1", "fs": "ufs",
        "montado_em": "/mnt/pendrive", "via": "da0s1a"},
       {"index": 2, "type": "fat32", "size": "12.6G", "bytes": 13572130816, "label": "da0s2", "fs": "msdos"}]},
    {"name": "cd0", "model": "TSSTcorp DVD+-RW SU-208GB", "size": "", "bytes": 0,
     "tipo": "optico", "esquema": "", "em_uso": true, "sistema": true, "protegido": true, "pode_particionar": false,
     "resumo": "", "hardware": {}, "livres": [], "particoes": []},
    {"name": "ada4", "model": "Kingston A400 240GB", "size": "223.6G", "bytes": 240057409536,
     "tipo": "ssd", "esquema": "GPT", "resumo": "Disco de dados com espaço livre em três pedaços.",
     "hardware": {"Modelo": "Kingston A400 240GB", "Serial": "50026B7782A1B2C3", "Capacidade Total": "240 GB",
                  "SSD TRIM": "sim"},
     "livres": [{"bytes": 21474836480}, {"bytes": 53687091200}, {"bytes": 57521299456}],
     "particoes": [
       {"index": 1, "type": "freebsd-ufs", "size": "40G", "bytes": 42949672960, "label": "ada4p1", "fs": "ufs"},
       {"index": 2, "type": "freebsd-ufs", "size": "60G", "bytes": 64424509440, "label": "ada4p2", "fs": ""}]}
  ],
  "mounts": [
    {"device": "zroot/ROOT/default", "mountpoint": "/", "fstype": "zfs", "total": "448G", "usado": "12G",
     "livre": "436G", "uso_pct": "3%", "desmontavel": false},
    {"device": "/dev/da0s1a", "mountpoint": "/mnt/pendrive", "fstype": "ufs", "total": "15.5G", "usado": "2.1G",
     "livre": "13.4G", "uso_pct": "14%"},
    {"device": "/dev/da0s2", "mountpoint": "/media/FOTOS", "fstype": "msdosfs", "total": "12.6G", "usado": "9.8G",
     "livre": "2.8G", "uso_pct": "78%"}
  ],
  "outras": [
    {"device": "devfs", "mountpoint": "/dev", "fstype": "devfs"},
    {"device": "tmpfs", "mountpoint": "/tmp", "fstype": "tmpfs", "total": "2G", "usado": "12M", "livre": "2G",
     "uso_pct": "1%"}
  ],
  "smart": [
    {"device": "ada0", "type": "ssd", "model": "Samsung SSD 870 EVO 500GB", "serial": "S4XBNF0R123456",
     "health": "PASSOU", "severity": "ok", "temp_c": 41.6, "power_on_hours": 12000, "reallocated": 0,
     "pending": 0, "wear_level": 3},
    {"device": "ada1", "type": "hdd", "model": "WDC WD20EFRX-68EUZN0", "serial": "WD-WCC4M1234567",
     "health": "ATENÇÃO", "severity": "atencao", "temp_c": "38", "power_on_hours": 41234.0, "reallocated": 8,
     "pending": null},
    {"device": "ada4", "type": "ssd", "model": "Kingston A400 240GB", "serial": "50026B7782A1B2C3",
     "health": "FALHANDO", "severity": "critico", "power_on_hours": "9000", "reallocated": 152, "pending": 12}
  ],
  "smart_attrs": {
    "ada0": [
      {"id": 5, "name": "Reallocated_Sector_Ct", "label": "Setores realocados", "type": "Pre-fail", "raw": "0",
       "severity": "ok", "hint": "Setores ruins trocados por reservas.", "thresh": "010", "value": 100, "worst": 100,
       "critical_attr": true},
      {"id": 9, "name": "Power_On_Hours", "label": "", "type": "Old_age", "raw": "12000", "thresh": "000",
       "value": 97, "worst": 97},
      {"id": 194, "name": "Temperature_Celsius", "label": "Temperatura", "type": "Old_age", "raw": 41.6,
       "thresh": "000", "value": 59, "worst": 45}],
    "ada1": [
      {"id": 5, "name": "Reallocated_Sector_Ct", "label": "Setores realocados", "type": "Pre-fail", "raw": "8",
       "severity": "atencao", "hint": "Há setores trocados: acompanhe.", "thresh": "140", "value": 198,
       "worst": 198, "critical_attr": true}],
    "ada4": [
      {"id": 5, "name": "Reallocated_Sector_Ct", "label": "Setores realocados", "type": "Pre-fail", "raw": "152",
       "severity": "critico", "hint": "Muitos setores trocados: troque o disco.", "thresh": "010", "value": 3,
       "worst": 3, "critical_attr": true},
      {"id": 197, "name": "Current_Pending_Sector", "label": "Setores pendentes", "type": "Old_age", "raw": "12",
       "severity": "atencao", "thresh": "000", "value": 100, "worst": 100}]
  },
  "smart_testes": [],
  "pools": [
    {"name": "zroot", "health": "ONLINE", "scrub": "última verificação em 01/12/2026, sem erros", "dedup": "1.00x",
     "size": 493921239040, "alloc": 12884901888, "free": 481036337152, "frag": 3, "cap": 2, "type": "stripe",
     "disks": ["ada0p3"], "sistema": true},
    {"name": "dados", "health": "ONLINE", "scrub": "nenhuma verificação ainda", "dedup": "1.00x",
     "size": 1992864825344, "alloc": 1614208434176, "free": 378656391168, "frag": 12, "cap": 81, "type": "stripe",
     "disks": ["ada1"]},
    {"name": "arquivo", "health": "DEGRADED", "scrub": "verificação em 10/12/2026 reparou 12K com 3 erros",
     "dedup": "1.00x", "size": 998579896320, "alloc": 449361953280, "free": 549217943040, "frag": 7, "cap": 45,
     "type": "mirror", "disks": ["da1", "da2"], "ausentes": ["da2"]}
  ],
  "scrub_agendado": true,
  "datasets": [
    {"name": "zroot", "mountpoint": "none", "compression": "lz4", "quota": "none", "compressratio": "1.82x",
     "used": 12884901888, "avail": 465567830016, "refer": 98304},
    {"name": "zroot/ROOT", "mountpoint": "none", "compression": "", "quota": "none", "compressratio": "1.90x",
     "used": 6442450944, "avail": 465567830016, "refer": 98304},
    {"name": "zroot/ROOT/default", "mountpoint": "/", "compression": "lz4", "quota": "none",
     "compressratio": "1.90x", "used": 6442450944, "avail": 465567830016, "refer": 6442450944},
    {"name": "dados", "mountpoint": "/dados", "compression": "lz4", "quota": "none", "compressratio": "1.12x",
     "used": 1603022848000, "avail": 376543117312, "refer": 98304},
    {"name": "dados/backup", "mountpoint": "/dados/backup", "compression": "zstd", "quota": "1T",
     "compressratio": "1.35x", "used": 858993459200, "avail": 240518168576, "refer": 858993459200}
  ],
  "snapshots": [
    {"name": "dados/backup@2026-12-01", "dataset": "dados/backup", "snapname": "2026-12-01",
     "creation": "01/12/2026 03:00", "used": 1073741824, "refer": 805306368000},
    {"name": "dados/backup@2026-12-08", "dataset": "dados/backup", "snapname": "2026-12-08",
     "creation": "08/12/2026 03:00", "used": 536870912, "refer": 850403524608}
  ],
  "politicas": [
    {"dataset": "dados/backup", "enabled": true, "recursive": false, "keep_frequent": 4, "keep_hourly": 24,
     "keep_daily": 7, "keep_weekly": 4, "keep_monthly": 12, "comment": "cópias do servidor de arquivos"}
  ],
  "autosnap_aplicacoes": 0,
  "autosnap_execucoes": 0,
  "destinos": [
    {"id": 1, "name": "filial", "source_dataset": "dados/backup", "target_dataset": "copia/matriz",
     "remote_user": "replica", "remote_host": "203.0.113.20", "remote_port": 2222, "remote_pass": "s3gr3d0-f1l1al",
     "recursive": true, "enabled": true, "last_run": "12/12/2026 02:00", "last_status": "ok",
     "last_message": "12 GB enviados."}
  ],
  "proximo_destino": 2,
  "replicacoes": [],
  "bes": [
    {"name": "default", "active": "NR", "mountpoint": "/", "created": "2026-03-14 10:22", "space": "6.1G"},
    {"name": "antes-da-atualizacao", "active": "-", "mountpoint": "-", "created": "2026-11-30 21:05",
     "space": "812M"},
    {"name": "13.2-RELEASE", "active": "", "mountpoint": "/tmp/be_mount.13.2-RELEASE", "created": "2026-06-02 08:40",
     "space": "1.4G"}
  ]
})json";

} // namespace

const char* textoDaSemente()
{
    return kSemente;
}

QJsonObject estadoInicial()
{
    return QJsonDocument::fromJson(QByteArray(kSemente)).object();
}

QString textoDeTamanho(qint64 bytes)
{
    static const char* const unidades[] = {"B", "K", "M", "G", "T", "P"};
    double valor = double(std::max<qint64>(bytes, 0));
    int u = 0;
    while (valor >= 1024.0 && u < 5) {
        valor /= 1024.0;
        ++u;
    }
    const double arredondado = std::round(valor * 10.0) / 10.0;
    QString numero = QString::number(arredondado, 'f', 1);
    if (numero.endsWith(QLatin1String(".0")))
        numero.chop(2);
    return numero + QLatin1String(unidades[u]);
}

bool lerTamanho(const QString& texto, qint64* bytes)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*([KMGTkmgt]?)[Bb]?$"));
    const auto m = forma.match(texto.trimmed());
    if (!m.hasMatch())
        return false;
    double valor = m.captured(1).toDouble();
    const QString unidade = m.captured(2).toUpper();
    const QString ordem = QStringLiteral("KMGT");
    if (!unidade.isEmpty())
        valor *= std::pow(1024.0, ordem.indexOf(unidade) + 1);
    if (valor < 1 || valor > 9.0e18)
        return false;
    *bytes = qint64(valor);
    return true;
}

} // namespace zuna::sim::armazenamento
