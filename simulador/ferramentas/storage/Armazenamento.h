#pragma once

// The simulated appliance's storage: one model of disks, partitions, mounts,
// SMART readings and ZFS (pools, datasets, snapshots, automatic-snapshot
// policies, replication targets, boot environments), kept as the state of the
// "/opt/zuna/bin/discos" tool. The "/opt/zuna/bin/zfs" tool reads and changes
// that same state, so a pool made through "zfs" shows its disks in use through
// "discos" and a wiped disk is free again for a pool.
//
// Tests replace the whole model with eq.definirEstado("discos", ...) (start
// from estadoInicial() and change what the case needs). The zfs tool's own
// state is unused.
//
// Shape of the state (the keys the tools read; sizes of the model are bytes):
//
//   "discos": [{"name", "model", "size" (text or number, answered as stored),
//               "bytes" (whole size), "tipo" ("optico" for a reader), "esquema"
//               ("GPT", "MBR" or "" without a table), "fs_cru" (raw data on a
//               disk without table), "pool", "resumo", "avisos": [...],
//               "sistema", "protegido", "em_uso", "pode_particionar",
//               "hardware": {...}, "livres": [{"bytes": n}, ...],
//               "particoes": [{"index", "type", "size", "bytes", "label", "fs",
//                              "montado_em", "via", "pool", "sistema",
//                              "pode_formatar", "pode_remover"}]}]
//   "mounts": [{"device", "mountpoint", "fstype", "total", "usado", "livre",
//               "uso_pct", "desmontavel"}], "outras": [...]
//   "smart": [{"device", "type", "model", "serial", "health", "severity",
//              "temp_c", "power_on_hours", "reallocated", "pending", "wear_level"}]
//   "smart_attrs": {"<device>": [{"id", "name", "label", ...}]}
//   "smart_testes": [{"device", "kind"}]            (every self-test started)
//   "pools": [{"name", "health", "scrub", "dedup", "size", "alloc", "free",
//              "frag", "cap", "type", "disks": [...], "exportado",
//              "ausentes": [members the pool misses, shown UNAVAIL]}]
//   "scrub_agendado": bool
//   "datasets": [{"name", "mountpoint", "compression", "quota", "compressratio",
//                 "used", "avail", "refer", "props": {...}}]
//   "snapshots": [{"name", "dataset", "snapname", "creation", "used", "refer"}]
//                (in the order they were taken: a later one is newer)
//   "politicas": [...], "autosnap_aplicacoes": n, "autosnap_execucoes": n
//   "destinos": [{"id", "name", ..., "remote_pass"}], "proximo_destino": n
//   "bes": [{"name", "active", "mountpoint", "created", "space"}]
//
// Switches:
//   "codigo_ao_formatar": "<code>"   formatar answers ok:false with this code
//   "smart_detalhe_de": "<device>"   smart-detalhes answers about that device
//   "smart_sem_attrs": true          smart-detalhes answers without "attrs"
//   "sem_mensagem": true             disk changes answer without "mensagem"
//   "mensagem_vazia": true           disk changes answer "mensagem": ""
//   "respostas": {"<verbo>": {...}}      the discos verb answers exactly these "dados"
//   "respostas_zfs": {"<verbo>": {...}}  the same for a zfs verb
//   "dataset_set_recusa": "<prop>"   dataset-set refuses changing this property
//   "repl_inalcancavel": [ids]       repl-testar fails for these targets
//   "bes_sem_suporte": true          be-listar: "bes" [], "unsupported", "mensagem"
//   "bes_quebrado": true             be-listar answers without "bes"

#include <QJsonObject>
#include <QString>

namespace zuna::sim::armazenamento {

// The seeded appliance: a system disk, a disk in a pool, a new disk, a disk
// holding raw data, a USB stick, an optical reader and a disk with three free
// blocks; pools zroot and dados with datasets and snapshots, dados at 81% of
// its space, and a degraded mirror "arquivo" that misses one of its disks.
QJsonObject estadoInicial();
// The same model as the JSON text the tool is seeded from.
const char* textoDaSemente();

// "931.5G" style text of a byte count (1024 steps, one decimal when needed).
QString textoDeTamanho(qint64 bytes);

// A size typed by the user: digits with an optional K, M, G or T (any case,
// an optional B after it). False when it is no size.
bool lerTamanho(const QString& texto, qint64* bytes);

} // namespace zuna::sim::armazenamento
