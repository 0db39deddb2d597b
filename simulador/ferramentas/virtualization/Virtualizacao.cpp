// "/opt/zuna/bin/Virtualizacao": the appliance's virtual machines over one
// machine model (this tool's state), so that a change made through one verb
// shows in every verb that reports it.
//
// State:
//   "install"    readiness word ("ok", "not_installed", "not_activated",
//                "not_initialized"); without the key the list leaves it out
//   "maquinas"   [{name, datastore, loader, memory ("2048M", "2G" or any
//                JSON value a test puts there), state, vnc, cpu, pid,
//                template, graphics_res, "discos": [{name, type, size_gb,
//                opts}], "placas": [{type, switch, mac}], "uso": {cpu_pct,
//                mem_mb, uptime_s}}]; "autostart" is not kept here: a
//                machine starts with the appliance while its name is in
//                "ordem"
//   "ordem"      the boot order (names; may name a machine that is gone)
//   "atraso_s"   the delay between two starts
//   "isos"       the stored installation images; "switches" the virtual
//                networks [{name, ...}]
//   each machine's "retratos": [{snap, descricao, criado_em, tamanho_mb, "maquina": what a restore brings back}]
//   "arquivos"   files on the appliance [{caminho, gb}] that iso-instalar and disco-converter-anexar take
//   "proximo_pid", "proxima_porta_vnc"
//   "capacidade" what "vm-hardware-ler" '{}' reports besides the counts
//   "respostas"  {verbo: dados}: a test's fixed reply data for a verb
//
// Verbs:
//   vm-listar                 {"install", "vms": [{name, datastore, loader, memory, state, vnc, cpu, pid,
//                             autostart}]}
//   vm-acao {nome, op}        iniciar (stopped only), reiniciar, parar, desligar (running only); the name
//                             is matched exactly, as sent
//   vm-criar {nome, template, cpu, memory_mb, disk_gb, vnc, switch?, iso?}
//                             a taken name (any letter case), an unknown template, network or image is
//                             refused; with "iso" the new machine starts installing
//   vm-instalar {nome, iso}   a stopped machine boots from the image
//   vm-remover {nome, preservar_disco}   a stopped machine leaves the list and the boot order
//   vm-clonar {nome, novo_nome}          a stopped machine is copied (stopped, new MACs)
//   vm-renomear {nome, novo_nome}        a stopped machine changes name (also in the boot order)
//   vm-info {nome}            a nested description of the machine
//   vm-hardware-ler '{}'      the appliance's capacity; with {nome}: {"config": flat key/text object}
//   vm-stats                  {"vms": [running machines' usage], "host": {load_1m, mem_livre_mb, mem_mb}}
//   switch-listar             {"switches": [{name, type, iface, ports, subnet, nat}], "host_nics": [{name}]}
//                             (the appliance's cards from the network model)
//   switch-criar {nome, iface?, nat}  switch-remover {nome, forcar?}: a network some card uses is refused
//                             with a text holding "em uso" unless forcar (the cards then name a network
//                             that is gone)
//   rede-listar {nome}        {"nics": [{index, type, switch, mac, rede_existe}], "switches"}
//   rede-adicionar {nome, switch, mac?, tipo?}  rede-editar {nome, idx, switch, mac?, tipo?}
//   rede-remover {nome, idx, mac_esperado?}: a stopped machine's cards; a MAC not sent is drawn unique
//   vm-snapshot-listar {nome} {"snapshots": [{snap, descricao, criado_em, tamanho_mb}]}
//   vm-snapshot-criar {nome, snap?, descricao?}  vm-snapshot-restaurar {nome, snap, confirmar}
//   vm-snapshot-remover {nome, snap}: taking and restoring need the machine stopped; a snapshot keeps the
//                             machine's configuration and disks, a restore brings them back; one taken
//                             without a name is named after the appliance's date and time
//   iso-listar                {"isos": [names]}
//   vm-editar {nome, cpu, memory_mb, vnc, loader?, graphics_res?, disks: [{name, type, is_cdrom, is_new,
//             size_gb, bootindex?}], nets: [{type, switch, mac}]}
//                             rewrites a stopped machine's whole configuration: what it leaves out is gone
//   disco-listar {nome}       {"disks": [{index, name, type, size, size_gb, cdrom, iso?}], "isos"}
//   disco-adicionar {nome, tipo, gb}  disco-editar {nome, idx, tipo}  disco-expandir {nome, idx, gb} (only
//                             larger)  disco-remover {nome, idx, nome_esperado?} (refused when the drive at idx
//                             has another name)  disco-cdrom-montar {nome, iso}  disco-cdrom-trocar {nome, idx,
//                             iso}  disco-cdrom-ejetar {nome, idx}: stopped machines only; an optical drive's
//                             name is "../.iso/<image>", "" when empty
//   iso-instalar {path}       stores a file of "arquivos" (files on the appliance) as an image
//   iso-remover {nome, forcar?}       an image in an optical drive is refused with "iso_em_uso" unless forcar
//   disco-converter-anexar {nome, path, tipo?}  a file of "arquivos" under /tmp/ (no ".." in the path)
//                             becomes a new disk of a stopped machine
//   boot-listar               {"ordem": [{nome, existe}], "atraso_s"}
//   boot-salvar {ordem, atraso_s} | {nome, autostart}
//                             the whole order (existing machines, each once, delay 0 to 300) or one
//                             machine's automatic start; a mix of the two shapes is refused
#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"
#include "simulador/ferramentas/virtualization/ModeloDeVirtualizacao.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <functional>
#include <optional>

namespace zuna::sim {
namespace vm {
namespace {

class Virtualizacao : public Ferramenta {
public:
    Virtualizacao() : Ferramenta(QStringLiteral("/opt/zuna/bin/Virtualizacao"), kSementeVirtualizacao)
    {
        leitura(QStringLiteral("vm-listar"), [](const Pedido&, QJsonObject& estado) {
            QJsonArray vms;
            // The boot order once as a set: a list of thousands answers at once.
            QSet<QString> naOrdem;
            for (const QJsonValue& v : estado.value(kOrdemVm).toArray())
                naOrdem.insert(v.toString());
            for (const QJsonValue& v : estado.value(kMaquinasVm).toArray()) {
                const QJsonObject m = v.toObject();
                QJsonObject item;
                for (const char* chave : {"name", "datastore", "loader", "memory", "state", "vnc", "cpu", "pid"})
                    if (m.contains(QLatin1String(chave)))
                        item.insert(QLatin1String(chave), m.value(QLatin1String(chave)));
                item.insert(QStringLiteral("autostart"), naOrdem.contains(textoVm(m, "name")));
                vms.append(item);
            }
            QJsonObject dados{{QStringLiteral("vms"), vms}};
            if (estado.contains(QLatin1String("install")))
                dados.insert(QStringLiteral("install"), estado.value(QLatin1String("install")));
            return ok(dados);
        });
        alteracao(QStringLiteral("vm-acao"),
                  [](const Pedido& p, QJsonObject& estado) { return acao(p.argumentoJson(), estado); });
        alteracao(QStringLiteral("vm-criar"),
                  [](const Pedido& p, QJsonObject& estado) { return criar(p.argumentoJson(), estado); });
        alteracao(QStringLiteral("vm-instalar"),
                  [](const Pedido& p, QJsonObject& estado) { return instalar(p.argumentoJson(), estado); });
        alteracao(QStringLiteral("vm-remover"),
                  [](const Pedido& p, QJsonObject& estado) { return remover(p.argumentoJson(), estado); });
        alteracao(QStringLiteral("vm-clonar"), [](const Pedido& p, QJsonObject& estado) {
            return copiarOuRenomear(p.argumentoJson(), estado, true);
        });
        alteracao(QStringLiteral("vm-renomear"), [](const Pedido& p, QJsonObject& estado) {
            return copiarOuRenomear(p.argumentoJson(), estado, false);
        });
        leitura(QStringLiteral("vm-info"), [](const Pedido& p, QJsonObject& estado) {
            const QString nome = textoVm(p.argumentoJson(), "nome");
            const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
            const int i = acharMaquinaVm(maquinas, nome);
            if (i < 0)
                return semMaquinaVm(nome);
            return ok(descricaoVm(estado, maquinas.at(i).toObject()));
        });
        leitura(QStringLiteral("vm-hardware-ler"), [](const Pedido& p, QJsonObject& estado) {
            if (!p.argumentoValido())
                return falha(QStringLiteral("Argumento inválido: esperava um objeto JSON."),
                             QStringLiteral("argumento"));
            const QJsonObject arg = p.argumentoJson();
            const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
            if (!arg.contains(QLatin1String("nome"))) {
                QJsonObject c = estado.value(QLatin1String("capacidade")).toObject();
                int ligadas = 0;
                for (const QJsonValue& v : maquinas)
                    ligadas += ligadaVm(v.toObject()) ? 1 : 0;
                c.insert(QStringLiteral("maquinas"), maquinas.size());
                c.insert(QStringLiteral("maquinas_ligadas"), ligadas);
                return ok(c);
            }
            const QString nome = textoVm(arg, "nome");
            const int i = acharMaquinaVm(maquinas, nome);
            if (i < 0)
                return semMaquinaVm(nome);
            return ok({{QStringLiteral("config"), configuracaoVm(maquinas.at(i).toObject())}});
        });
        leitura(QStringLiteral("vm-stats"), [](const Pedido& p, QJsonObject& estado) {
            QJsonArray vms;
            int usadaPelasMaquinas = 0;
            for (const QJsonValue& v : estado.value(kMaquinasVm).toArray()) {
                const QJsonObject m = v.toObject();
                if (textoVm(m, "state") != QLatin1String("running"))
                    continue;
                QJsonObject u = m.value(QLatin1String("uso")).toObject();
                u.insert(QStringLiteral("name"), textoVm(m, "name"));
                u.insert(QStringLiteral("state"), QStringLiteral("running"));
                usadaPelasMaquinas += u.value(QLatin1String("mem_mb")).toInt();
                vms.append(u);
            }
            const QJsonObject leituras = Maquina::de(p).leituras();
            const QJsonObject memoria = leituras.value(QLatin1String("memoria")).toObject();
            const double mb = 1024.0 * 1024.0;
            const int total = static_cast<int>(memoria.value(QLatin1String("total_b")).toDouble() / mb);
            const int livre = std::max(
                0, static_cast<int>(memoria.value(QLatin1String("free_b")).toDouble() / mb) - usadaPelasMaquinas);
            const double carga = leituras.value(QLatin1String("load_avg")).toArray().at(0).toDouble();
            return ok({{QStringLiteral("vms"), vms},
                       {QStringLiteral("host"),
                        QJsonObject{{QStringLiteral("load_1m"), std::round(carga * 100) / 100},
                                    {QStringLiteral("mem_livre_mb"), livre},
                                    {QStringLiteral("mem_mb"), total}}}});
        });
        leitura(QStringLiteral("switch-listar"), listarRedesVm);
        alteracao(QStringLiteral("switch-criar"), criarRedeVm);
        alteracao(QStringLiteral("switch-remover"), removerRedeVm);
        leitura(QStringLiteral("rede-listar"), listarPlacasVm);
        alteracao(QStringLiteral("rede-adicionar"), adicionarPlacaVm);
        alteracao(QStringLiteral("rede-editar"), editarPlacaVm);
        alteracao(QStringLiteral("rede-remover"), removerPlacaVm);
        leitura(QStringLiteral("vm-snapshot-listar"), listarRetratosVm);
        alteracao(QStringLiteral("vm-snapshot-criar"), criarRetratoVm);
        alteracao(QStringLiteral("vm-snapshot-restaurar"), restaurarRetratoVm);
        alteracao(QStringLiteral("vm-snapshot-remover"), removerRetratoVm);
        leitura(QStringLiteral("iso-listar"), [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("isos"), estado.value(QLatin1String("isos")).toArray()}});
        });
        leitura(QStringLiteral("boot-listar"), [](const Pedido&, QJsonObject& estado) {
            QSet<QString> existentes;
            for (const QJsonValue& v : estado.value(kMaquinasVm).toArray())
                existentes.insert(textoVm(v.toObject(), "name"));
            QJsonArray ordem;
            for (const QJsonValue& v : estado.value(kOrdemVm).toArray())
                ordem.append(QJsonObject{{QStringLiteral("nome"), v.toString()},
                                         {QStringLiteral("existe"), existentes.contains(v.toString())}});
            return ok({{QStringLiteral("ordem"), ordem},
                       {QStringLiteral("atraso_s"), estado.value(QLatin1String("atraso_s"))}});
        });
        alteracao(QStringLiteral("boot-salvar"),
                  [](const Pedido& p, QJsonObject& estado) { return salvarArranque(p.argumentoJson(), estado); });
        alteracao(QStringLiteral("vm-editar"),
                  [](const Pedido& p, QJsonObject& estado) { return editar(p.argumentoJson(), estado); });
        leitura(QStringLiteral("disco-listar"), [](const Pedido& p, QJsonObject& estado) {
            const QString nome = textoVm(p.argumentoJson(), "nome");
            const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
            const int i = acharMaquinaVm(maquinas, nome);
            if (i < 0)
                return semMaquinaVm(nome);
            return ok({{QStringLiteral("disks"), listaDeDiscosVm(maquinas.at(i).toObject())},
                       {QStringLiteral("isos"), estado.value(QLatin1String("isos")).toArray()}});
        });
        alteracao(QStringLiteral("disco-adicionar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
                const QString tipo = textoVm(arg, "tipo");
                const int gb = arg.value(QLatin1String("gb")).toInt();
                if (!tipoDeDiscoVm(tipo))
                    return falha(QStringLiteral("Tipo de disco desconhecido: \"%1\".").arg(tipo),
                                 QStringLiteral("validacao"));
                if (gb < 1 || gb > 2000)
                    return falha(QStringLiteral("O disco vai de 1 GB a 2000 GB."), QStringLiteral("validacao"));
                QJsonArray discos = m.value(QLatin1String("discos")).toArray();
                discos.append(QJsonObject{{QStringLiteral("name"), nomeDeDiscoNovoVm(discos)},
                                          {QStringLiteral("type"), tipo},
                                          {QStringLiteral("size_gb"), gb},
                                          {QStringLiteral("opts"), QString()}});
                m.insert(QStringLiteral("discos"), discos);
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-editar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return noDiscoVm(arg, estado, false, [&](QJsonObject& d) -> std::optional<Resposta> {
                if (!tipoDeDiscoVm(textoVm(arg, "tipo")))
                    return falha(QStringLiteral("Tipo de disco desconhecido: \"%1\".").arg(textoVm(arg, "tipo")),
                                 QStringLiteral("validacao"));
                d.insert(QStringLiteral("type"), textoVm(arg, "tipo"));
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-expandir"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return noDiscoVm(arg, estado, false, [&](QJsonObject& d) -> std::optional<Resposta> {
                const int gb = arg.value(QLatin1String("gb")).toInt();
                if (gb <= d.value(QLatin1String("size_gb")).toInt() || gb > 2000)
                    return falha(QStringLiteral("Um disco só aumenta: dê um tamanho maior que %1 GB (até 2000 GB).")
                                     .arg(d.value(QLatin1String("size_gb")).toInt()),
                                 QStringLiteral("validacao"));
                d.insert(QStringLiteral("size_gb"), gb);
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-remover"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
                QJsonArray discos = m.value(QLatin1String("discos")).toArray();
                const int idx = arg.value(QLatin1String("idx")).toInt(-1);
                if (idx < 0 || idx >= discos.size())
                    return falha(QStringLiteral("Não há disco na posição %1.").arg(idx),
                                 QStringLiteral("nao_encontrado"));
                const QString atual = textoVm(discos.at(idx).toObject(), "name");
                if (arg.contains(QLatin1String("nome_esperado")) && textoVm(arg, "nome_esperado") != atual)
                    return falha(QStringLiteral("O disco na posição %1 agora é \"%2\", não \"%3\". Nada foi removido.")
                                     .arg(QString::number(idx), atual, textoVm(arg, "nome_esperado")),
                                 QStringLiteral("nome_esperado"));
                discos.removeAt(idx);
                m.insert(QStringLiteral("discos"), discos);
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-cdrom-montar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject& e) -> std::optional<Resposta> {
                if (auto recusa = imagemGuardadaVm(e, textoVm(arg, "iso")))
                    return recusa;
                QJsonArray discos = m.value(QLatin1String("discos")).toArray();
                discos.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("../.iso/") + textoVm(arg, "iso")},
                                          {QStringLiteral("type"), QStringLiteral("ahci-cd")},
                                          {QStringLiteral("size_gb"), 0},
                                          {QStringLiteral("opts"), QString()}});
                m.insert(QStringLiteral("discos"), discos);
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-cdrom-trocar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            if (auto recusa = imagemGuardadaVm(estado, textoVm(arg, "iso")))
                return *recusa;
            return noDiscoVm(arg, estado, true, [&](QJsonObject& d) -> std::optional<Resposta> {
                d.insert(QStringLiteral("name"), QStringLiteral("../.iso/") + textoVm(arg, "iso"));
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("disco-cdrom-ejetar"), [](const Pedido& p, QJsonObject& estado) {
            return noDiscoVm(p.argumentoJson(), estado, true, [](QJsonObject& d) -> std::optional<Resposta> {
                d.insert(QStringLiteral("name"), QString());
                return std::nullopt;
            });
        });
        alteracao(QStringLiteral("iso-instalar"), [](const Pedido& p, QJsonObject& estado) {
            const QString caminho = textoVm(p.argumentoJson(), "path");
            if (!caminho.startsWith(QLatin1Char('/')) || !arquivoVm(estado, caminho))
                return falha(QStringLiteral("Arquivo não encontrado no equipamento: %1").arg(caminho),
                             QStringLiteral("nao_encontrado"));
            const QString nome = caminho.section(QLatin1Char('/'), -1);
            QJsonArray isos = estado.value(QLatin1String("isos")).toArray();
            if (temTextoNaListaVm(isos, nome))
                return falha(QStringLiteral("Já existe a imagem \"%1\".").arg(nome), QStringLiteral("existe"));
            isos.append(nome);
            estado.insert(QStringLiteral("isos"), isos);
            return ok();
        });
        alteracao(QStringLiteral("iso-remover"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString nome = textoVm(arg, "nome");
            QJsonArray isos = estado.value(QLatin1String("isos")).toArray();
            if (!temTextoNaListaVm(isos, nome))
                return falha(QStringLiteral("Não existe a imagem \"%1\".").arg(nome), QStringLiteral("nao_encontrada"));
            QStringList usando;
            for (const QJsonValue& v : estado.value(kMaquinasVm).toArray())
                for (const QJsonValue& d : v.toObject().value(QLatin1String("discos")).toArray())
                    if (textoVm(d.toObject(), "name") == QStringLiteral("../.iso/") + nome)
                        usando << textoVm(v.toObject(), "name");
            if (!usando.isEmpty() && arg.value(QLatin1String("forcar")) != QJsonValue(true))
                return falha(QStringLiteral("A imagem \"%1\" está no leitor de: %2.")
                                 .arg(nome, usando.join(QStringLiteral(", "))),
                             QStringLiteral("iso_em_uso"));
            QJsonArray restantes;
            for (const QJsonValue& v : isos)
                if (v.toString() != nome)
                    restantes.append(v);
            estado.insert(QStringLiteral("isos"), restantes);
            return ok();
        });
        alteracao(QStringLiteral("disco-converter-anexar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject& e) -> std::optional<Resposta> {
                const QString caminho = textoVm(arg, "path");
                // Only what was put in /tmp/ for it: no other file of the appliance.
                if (!caminho.startsWith(QLatin1String("/tmp/"))
                    || caminho.split(QLatin1Char('/')).contains(QLatin1String("..")))
                    return falha(QStringLiteral("O disco a importar tem de estar em /tmp/: %1").arg(caminho),
                                 QStringLiteral("validacao"));
                const std::optional<int> gb = arquivoVm(e, caminho);
                if (!gb)
                    return falha(QStringLiteral("Arquivo não encontrado no equipamento: %1").arg(caminho),
                                 QStringLiteral("nao_encontrado"));
                const QString tipo =
                    arg.contains(QLatin1String("tipo")) ? textoVm(arg, "tipo") : QStringLiteral("virtio-blk");
                if (!tipoDeDiscoVm(tipo))
                    return falha(QStringLiteral("Tipo de disco desconhecido: \"%1\".").arg(tipo),
                                 QStringLiteral("validacao"));
                QJsonArray discos = m.value(QLatin1String("discos")).toArray();
                discos.append(QJsonObject{{QStringLiteral("name"), nomeDeDiscoNovoVm(discos)},
                                          {QStringLiteral("type"), tipo},
                                          {QStringLiteral("size_gb"), *gb},
                                          {QStringLiteral("opts"), QString()}});
                m.insert(QStringLiteral("discos"), discos);
                return std::nullopt;
            });
        });
    }

private:
    // A test can fix the data of a verb's successful reply ("respostas":
    // {verbo: dados}); the verb still does its work first.
    static Manipulador comRespostaFixa(const QString& verbo, Manipulador m)
    {
        return [verbo, m = std::move(m)](const Pedido& p, QJsonObject& estado) {
            Resposta r = m(p, estado);
            const QJsonValue fixa = estado.value(QLatin1String("respostas")).toObject().value(verbo);
            if (r.status == 0 && fixa.isObject())
                return ok(fixa.toObject());
            return r;
        };
    }
    void leitura(const QString& verbo, Manipulador m) { verboDeLeitura(verbo, comRespostaFixa(verbo, std::move(m))); }
    void alteracao(const QString& verbo, Manipulador m)
    {
        verboDeAlteracao(verbo, comRespostaFixa(verbo, std::move(m)));
    }

    static Resposta acao(const QJsonObject& arg, QJsonObject& estado)
    {
        const QString nome = textoVm(arg, "nome");
        const QString op = textoVm(arg, "op");
        QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        const int i = acharMaquinaVm(maquinas, nome);
        if (i < 0)
            return semMaquinaVm(nome);
        QJsonObject m = maquinas.at(i).toObject();
        const bool ligada = ligadaVm(m);
        QString mensagem;
        if (op == QLatin1String("iniciar")) {
            if (ligada)
                return falha(QStringLiteral("A máquina \"%1\" já está ligada.").arg(nome), QStringLiteral("estado"));
            ligarVm(estado, m);
            mensagem = QStringLiteral("Máquina \"%1\" ligada.").arg(nome);
        } else if (op == QLatin1String("reiniciar") || op == QLatin1String("parar")
                   || op == QLatin1String("desligar")) {
            if (!ligada)
                return falha(QStringLiteral("A máquina \"%1\" já está desligada.").arg(nome), QStringLiteral("estado"));
            if (op == QLatin1String("reiniciar")) {
                ligarVm(estado, m);
                mensagem = QStringLiteral("Máquina \"%1\" reiniciada.").arg(nome);
            } else {
                desligarVm(m);
                mensagem = op == QLatin1String("parar")
                    ? QStringLiteral("Máquina \"%1\" desligada.").arg(nome)
                    : QStringLiteral("Energia da máquina \"%1\" cortada.").arg(nome);
            }
        } else {
            return falha(QStringLiteral("Operação desconhecida: \"%1\".").arg(op), QStringLiteral("validacao"));
        }
        maquinas[i] = m;
        estado.insert(kMaquinasVm, maquinas);
        return ok({{QStringLiteral("mensagem"), mensagem}});
    }

    static Resposta criar(const QJsonObject& arg, QJsonObject& estado)
    {
        const QString nome = textoVm(arg, "nome");
        if (!nomeAceitoVm(nome))
            return nomeRuimVm();
        QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        if (acharMaquinaVm(maquinas, nome, Qt::CaseInsensitive) >= 0)
            return falha(QStringLiteral("Já existe uma máquina chamada \"%1\".").arg(nome), QStringLiteral("existe"));
        static const QHash<QString, QString> carregadores{{QStringLiteral("linux"), QStringLiteral("grub")},
                                                          {QStringLiteral("freebsd"), QStringLiteral("bhyveload")},
                                                          {QStringLiteral("openbsd"), QStringLiteral("grub")},
                                                          {QStringLiteral("windows"), QStringLiteral("uefi")},
                                                          {QStringLiteral("default"), QStringLiteral("bhyveload")}};
        const QString modelo = textoVm(arg, "template");
        if (!carregadores.contains(modelo))
            return falha(QStringLiteral("Modelo de sistema desconhecido: \"%1\".").arg(modelo),
                         QStringLiteral("validacao"));
        const int cpu = arg.value(QLatin1String("cpu")).toInt();
        const int memoria = arg.value(QLatin1String("memory_mb")).toInt();
        const int disco = arg.value(QLatin1String("disk_gb")).toInt();
        if (cpu < 1 || cpu > 64 || memoria < 128 || memoria > 131072 || disco < 1 || disco > 2000)
            return falha(QStringLiteral("Processadores, memória ou disco fora da faixa."), QStringLiteral("validacao"));
        const QString rede = textoVm(arg, "switch");
        if (arg.contains(QLatin1String("switch"))
            && !temTextoNaListaVm(estado.value(QLatin1String("switches")).toArray(), rede, "name"))
            return falha(QStringLiteral("Não existe rede virtual \"%1\".").arg(rede), QStringLiteral("nao_encontrada"));
        const QString iso = textoVm(arg, "iso");
        if (arg.contains(QLatin1String("iso"))
            && !temTextoNaListaVm(estado.value(QLatin1String("isos")).toArray(), iso))
            return falha(QStringLiteral("Não existe a imagem \"%1\".").arg(iso), QStringLiteral("nao_encontrada"));
        QJsonObject m{{QStringLiteral("name"), nome},
                      {QStringLiteral("datastore"), QStringLiteral("default")},
                      {QStringLiteral("loader"), carregadores.value(modelo)},
                      {QStringLiteral("memory"), memoriaEscritaVm(memoria)},
                      {QStringLiteral("cpu"), cpu},
                      {QStringLiteral("template"), modelo},
                      {QStringLiteral("graphics_res"), QString()},
                      {QStringLiteral("vnc"), arg.value(QLatin1String("vnc")).toBool() ? novoVncVm(estado) : QString()},
                      {QStringLiteral("discos"),
                       QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("disk0.img")},
                                              {QStringLiteral("type"), QStringLiteral("virtio-blk")},
                                              {QStringLiteral("size_gb"), disco},
                                              {QStringLiteral("opts"), QString()}}}}};
        QJsonArray placas;
        if (!rede.isEmpty())
            placas.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("virtio-net")},
                                      {QStringLiteral("switch"), rede},
                                      {QStringLiteral("mac"), macNovaVm(estado)}});
        m.insert(QStringLiteral("placas"), placas);
        desligarVm(m);
        if (!iso.isEmpty())
            ligarVm(estado, m);
        maquinas.append(m);
        estado.insert(kMaquinasVm, maquinas);
        return ok();
    }

    static Resposta instalar(const QJsonObject& arg, QJsonObject& estado)
    {
        const QString nome = textoVm(arg, "nome");
        QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        const int i = acharMaquinaVm(maquinas, nome);
        if (i < 0)
            return semMaquinaVm(nome);
        QJsonObject m = maquinas.at(i).toObject();
        if (ligadaVm(m))
            return ligadaRecusaVm(nome);
        const QString iso = textoVm(arg, "iso");
        if (!temTextoNaListaVm(estado.value(QLatin1String("isos")).toArray(), iso))
            return falha(QStringLiteral("Não existe a imagem \"%1\".").arg(iso), QStringLiteral("nao_encontrada"));
        ligarVm(estado, m);
        maquinas[i] = m;
        estado.insert(kMaquinasVm, maquinas);
        return ok();
    }

    static Resposta remover(const QJsonObject& arg, QJsonObject& estado)
    {
        const QString nome = textoVm(arg, "nome");
        if (!arg.value(QLatin1String("preservar_disco")).isBool())
            return falha(QStringLiteral("Diga se os discos ficam (preservar_disco)."), QStringLiteral("validacao"));
        QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        const int i = acharMaquinaVm(maquinas, nome);
        if (i < 0)
            return semMaquinaVm(nome);
        if (ligadaVm(maquinas.at(i).toObject()))
            return ligadaRecusaVm(nome);
        if (arg.value(QLatin1String("preservar_disco")).toBool()) {
            QJsonArray guardados = estado.value(QLatin1String("discos_preservados")).toArray();
            guardados.append(
                QJsonObject{{QStringLiteral("maquina"), nome},
                            {QStringLiteral("discos"), maquinas.at(i).toObject().value(QLatin1String("discos"))}});
            estado.insert(QStringLiteral("discos_preservados"), guardados);
        }
        maquinas.removeAt(i);
        estado.insert(kMaquinasVm, maquinas);
        QJsonArray ordem;
        for (const QJsonValue& v : estado.value(kOrdemVm).toArray())
            if (v.toString() != nome)
                ordem.append(v);
        estado.insert(kOrdemVm, ordem);
        return ok();
    }

    static Resposta copiarOuRenomear(const QJsonObject& arg, QJsonObject& estado, bool copiar)
    {
        const QString nome = textoVm(arg, "nome");
        const QString novo = textoVm(arg, "novo_nome");
        QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        const int i = acharMaquinaVm(maquinas, nome);
        if (i < 0)
            return semMaquinaVm(nome);
        if (!nomeAceitoVm(novo))
            return nomeRuimVm();
        // A rename may change only the letter case of the name; a clone needs a name of its own.
        const int outra = acharMaquinaVm(maquinas, novo, Qt::CaseInsensitive);
        if (outra >= 0 && (copiar || outra != i))
            return falha(QStringLiteral("Já existe uma máquina chamada \"%1\".").arg(novo), QStringLiteral("existe"));
        QJsonObject m = maquinas.at(i).toObject();
        if (ligadaVm(m))
            return ligadaRecusaVm(nome);
        m.insert(QStringLiteral("name"), novo);
        if (copiar) {
            m.remove(QStringLiteral("retratos"));
            QJsonArray placas = m.value(QLatin1String("placas")).toArray();
            for (int k = 0; k < placas.size(); ++k) {
                QJsonObject placa = placas.at(k).toObject();
                placa.insert(QStringLiteral("mac"), macNovaVm(estado));
                placas[k] = placa;
            }
            m.insert(QStringLiteral("placas"), placas);
            if (!textoVm(m, "vnc").isEmpty())
                m.insert(QStringLiteral("vnc"), novoVncVm(estado));
            maquinas.append(m);
        } else {
            maquinas[i] = m;
            QJsonArray ordem = estado.value(kOrdemVm).toArray();
            for (int k = 0; k < ordem.size(); ++k)
                if (ordem.at(k).toString() == nome)
                    ordem[k] = novo;
            estado.insert(kOrdemVm, ordem);
        }
        estado.insert(kMaquinasVm, maquinas);
        return ok();
    }

    // Rewrites the machine's whole configuration from what it receives, as
    // the real tool does: a disk or card left out is gone.
    static Resposta editar(const QJsonObject& arg, QJsonObject& estado)
    {
        return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject& e) -> std::optional<Resposta> {
            const int cpu = arg.value(QLatin1String("cpu")).toInt();
            const int memoria = arg.value(QLatin1String("memory_mb")).toInt();
            if (cpu < 1 || cpu > 64 || memoria < 128 || memoria > 131072 || !arg.value(QLatin1String("disks")).isArray()
                || !arg.value(QLatin1String("nets")).isArray())
                return falha(QStringLiteral("Configuração inválida."), QStringLiteral("validacao"));
            const QJsonArray antigos = m.value(QLatin1String("discos")).toArray();
            QJsonArray discos;
            for (const QJsonValue& v : arg.value(QLatin1String("disks")).toArray()) {
                const QJsonObject d = v.toObject();
                int gb = d.value(QLatin1String("size_gb")).toInt();
                for (const QJsonValue& a : antigos)
                    if (textoVm(a.toObject(), "name") == textoVm(d, "name"))
                        gb = a.toObject().value(QLatin1String("size_gb")).toInt();
                discos.append(
                    QJsonObject{{QStringLiteral("name"), textoVm(d, "name")},
                                {QStringLiteral("type"), textoVm(d, "type")},
                                {QStringLiteral("size_gb"), gb},
                                {QStringLiteral("opts"),
                                 d.contains(QLatin1String("bootindex"))
                                     ? QStringLiteral("bootindex=%1").arg(d.value(QLatin1String("bootindex")).toInt())
                                     : QString()}});
            }
            QJsonArray placas;
            for (const QJsonValue& v : arg.value(QLatin1String("nets")).toArray()) {
                const QJsonObject n = v.toObject();
                placas.append(
                    QJsonObject{{QStringLiteral("type"), textoVm(n, "type")},
                                {QStringLiteral("switch"), textoVm(n, "switch")},
                                {QStringLiteral("mac"),
                                 textoVm(n, "mac") == QLatin1String("auto") ? macNovaVm(e) : textoVm(n, "mac")}});
            }
            m.insert(QStringLiteral("cpu"), cpu);
            m.insert(QStringLiteral("memory"), memoriaEscritaVm(memoria));
            const bool vnc = arg.value(QLatin1String("vnc")).toBool();
            if (!vnc)
                m.insert(QStringLiteral("vnc"), QString());
            else if (textoVm(m, "vnc").isEmpty())
                m.insert(QStringLiteral("vnc"), novoVncVm(e));
            m.insert(QStringLiteral("loader"), textoVm(arg, "loader"));
            m.insert(QStringLiteral("graphics_res"), textoVm(arg, "graphics_res"));
            m.insert(QStringLiteral("discos"), discos);
            m.insert(QStringLiteral("placas"), placas);
            return std::nullopt;
        });
    }

    static Resposta salvarArranque(const QJsonObject& arg, QJsonObject& estado)
    {
        const bool formaDaOrdem = arg.contains(QLatin1String("ordem")) || arg.contains(QLatin1String("atraso_s"));
        const bool formaDaMaquina = arg.contains(QLatin1String("nome")) || arg.contains(QLatin1String("autostart"));
        if (formaDaOrdem == formaDaMaquina)
            return falha(QStringLiteral("Envie a ordem com o atraso, ou uma máquina com autostart."),
                         QStringLiteral("validacao"));
        const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
        if (formaDaOrdem) {
            const QJsonValue atraso = arg.value(QLatin1String("atraso_s"));
            if (!arg.value(QLatin1String("ordem")).isArray() || !atraso.isDouble() || atraso.toDouble() < 0
                || atraso.toDouble() > 300 || atraso.toDouble() != std::floor(atraso.toDouble()))
                return falha(QStringLiteral("A ordem é uma lista e o atraso vai de 0 a 300 segundos."),
                             QStringLiteral("validacao"));
            QJsonArray ordem;
            for (const QJsonValue& v : arg.value(QLatin1String("ordem")).toArray()) {
                if (acharMaquinaVm(maquinas, v.toString()) < 0)
                    return semMaquinaVm(v.toString());
                if (temTextoNaListaVm(ordem, v.toString()))
                    return falha(QStringLiteral("A máquina \"%1\" aparece duas vezes.").arg(v.toString()),
                                 QStringLiteral("validacao"));
                ordem.append(v.toString());
            }
            estado.insert(kOrdemVm, ordem);
            estado.insert(QStringLiteral("atraso_s"), atraso.toInt());
            return ok();
        }
        const QString nome = textoVm(arg, "nome");
        if (acharMaquinaVm(maquinas, nome) < 0)
            return semMaquinaVm(nome);
        if (!arg.value(QLatin1String("autostart")).isBool())
            return falha(QStringLiteral("autostart é true ou false."), QStringLiteral("validacao"));
        QJsonArray ordem;
        for (const QJsonValue& v : estado.value(kOrdemVm).toArray())
            if (v.toString() != nome)
                ordem.append(v);
        if (arg.value(QLatin1String("autostart")).toBool()) {
            // A machine switched on keeps its place; a new one goes last.
            if (naOrdemVm(estado, nome))
                return ok();
            ordem.append(nome);
        }
        estado.insert(kOrdemVm, ordem);
        return ok();
    }
};

} // namespace
} // namespace vm

using vm::Virtualizacao;
ZUNA_FABRICA_DE_FERRAMENTA(Virtualizacao)

} // namespace zuna::sim
