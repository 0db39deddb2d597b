// Every screen and tab of the factory (nested tabs too), in the real main
// window on a 1280×720 screen with the sidebar open, against the simulated
// appliance seeded with the long texts tables meet: the walk stops on each
// screen and tab once its reads are answered and measures every table in
// view. Each check is one function, and each prints its failures (screen,
// tab, table, column) before failing:
//   - every badge of every row in view lies whole inside its cell;
//   - every row action in view lies whole inside the table's view, and so
//     does every action column, the table scrolled to its left;
//   - the window, and every window the walk opens, stays inside 1280×720;
//   - the column that names the rows and the column that stretches keep a
//     readable width;
//   - every table shows a few rows;
//   - a text cut in its cell reads whole in its tooltip;
//   - every badge is whole again after the window was resized while the
//     tables were scrolled to their end (the sidebar collapsed and opened);
//   - no text is cut in a column that could have had its room: the other
//     columns (the one that stretches too) had that much to spare;
//   - no two rows in view show the same name, address or path while their
//     texts differ (a cut falls where rows differ);
//   - every column's width is the kit's (no screen sizes one itself);
//   - no table whose view holds what its columns never give up scrolls
//     sideways (nothing past its edge, nothing under its vertical bar);
//   - no name, address or path is cut while a comment, a list or a
//     description column is wider than its widest text;
//   - no two rows of a table read alike in every column shown while their
//     texts differ (every row, numbers and "#" aside);
//   - no column of sizes mixes the client's unit style with the appliance's;
//   - every part a cut keeps reads: whole words, or the floor's letters;
//   - a date cut short keeps its hour;
//   - a column of a few fixed words (a state, an action) is never cut;
//   - a mark after a text stays whole after the cut;
//   - a column of check boxes is no wider than its box;
//   - a title narrower than its section wraps or shortens, never clipped.
// Besides the hostile names, the seeds carry ordinary long data in every
// text column: logins of 18 to 24 characters with dots, digits and a
// domain, /24, /22 and IPv6 networks, paths of 40 to 60 characters with a
// shared start, names of 26 to 32 characters beside a badge, 60-character
// comments; and every list of every tool's state gets pairs of rows that
// differ in one text only (a name, an address, a network, a MAC, a path, a
// date; a range through its first address), at its end, in its middle or
// at its start; and rows of a third shape: names that differ in a middle
// word, names told apart by their start beside a shared end, one letter
// inside a long address, comments that differ in their middle, dates a
// second apart. The walk runs on a 1280×720 screen, and again on a 1920×1080 one
// (ZUNA_TELA_DO_PASSEIO, tst_tabelas_em_1920).
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "app/TemaInicial.h"
#include "core/Sessao.h"
#include "principal/RegistroDeTestes.h"
#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/CabecalhoDaTabela.h"
#include "shell/CampoCyber.h"
#include "shell/DelegadoDaTabela.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/PaginaDeAba.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// The screen the walk runs on: 1280×720, or the one ZUNA_TELA_DO_PASSEIO
// names ("1920x1080", the second CTest run of this walk).
QSize telaDoPasseio1280()
{
    const QStringList partes = qEnvironmentVariable("ZUNA_TELA_DO_PASSEIO").split(QLatin1Char('x'));
    if (partes.size() == 2 && partes.at(0).toInt() > 0 && partes.at(1).toInt() > 0)
        return {partes.at(0).toInt(), partes.at(1).toInt()};
    return {1280, 720};
}
const QSize kTela1280 = telaDoPasseio1280();
// A name reads when it shows whole, or at least this many characters of it;
// so does every part a cut keeps that is not whole words.
constexpr int kLetrasLegiveis = 14;
// A table shows at least this many rows.
constexpr int kLinhasAMostrar = 3;
// A cell's text padding and the space between its badges, as the kit's
// delegate lays them out.
constexpr int kRecuoDoTexto1280 = 6;
constexpr int kEspacoEntreSelos1280 = 3;

// A firewall NAT rule whose 54-character name carries the ACESSO badge: it
// diverts the port the test's session came in through.
const QString kRegraLonga1280 = QStringLiteral("Desviar o SSH de quem vem da filial para o honeypot 01");

enum Ponto1280 {
    Selos,
    Acoes,
    Janelas,
    Nomes,
    Alturas,
    Dicas,
    SelosRolados,
    CortesComEspaco,
    Iguais,
    LargurasProprias,
    RolagemComEspaco,
    ComentarioLargo,
    Resumos,
    LinhasIguais,
    Unidades,
    PartesIlegiveis,
    DatasSemHora,
    PalavrasCortadas,
    MarcasCortadas,
    PalavrasPartidas,
    CaixasLargas,
    TitulosCortados
};

// Ordinary long data, as a real appliance has it.
const QString kLoginLongo1280 = QStringLiteral("bar.financeiro.ana1");
const QString kComentario1280 = QStringLiteral("Comentário comum, de sessenta letras, como se escreve em uso");

// A 40-character path under `caminho` ("/HD_01/publico" →
// "/HD_01/publico/setor/arquivos-de-todo-o-ano").
QString caminhoLongo1280(const QString& caminho)
{
    QString longo = caminho + QStringLiteral("/setor/arquivos-de-todo-o-ano-corrente-e-do-anterior");
    return longo.left(qMax(40, int(caminho.size())));
}

// "200.10.20.30" → "200.10.20.0/24"; anything else as it was.
QString redeLonga1280(const QString& endereco)
{
    const QStringList partes = endereco.split(QLatin1Char('.'));
    if (partes.size() != 4 || endereco.contains(QLatin1Char('/')))
        return endereco;
    for (const QString& p : partes) {
        bool numero = false;
        p.toInt(&numero);
        if (!numero)
            return endereco;
    }
    return QStringLiteral("%1.%2.%3.0/24").arg(partes.at(0), partes.at(1), partes.at(2));
}

// Every object of a tool's state, deep: comments, paths and (in the
// firewall) addresses made long.
QJsonValue alongar1280(const QJsonValue& valor, bool firewall)
{
    static const QSet<QString> comentarios{QStringLiteral("comment"), QStringLiteral("comentario"),
                                           QStringLiteral("descricao"), QStringLiteral("description")};
    static const QSet<QString> caminhos{QStringLiteral("path"), QStringLiteral("caminho"), QStringLiteral("mountpoint"),
                                        QStringLiteral("home")};
    static const QSet<QString> enderecos{QStringLiteral("src_address"), QStringLiteral("dst_address"),
                                         QStringLiteral("to_address")};
    if (valor.isArray()) {
        QJsonArray saida;
        for (const QJsonValue& v : valor.toArray())
            saida.append(alongar1280(v, firewall));
        return saida;
    }
    if (!valor.isObject())
        return valor;
    QJsonObject o = valor.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString chave = it.key();
        const QJsonValue v = it.value();
        if (v.isString() && !v.toString().isEmpty()) {
            const QString texto = v.toString();
            if (comentarios.contains(chave))
                it.value() = kComentario1280;
            else if (caminhos.contains(chave) && texto.startsWith(QLatin1Char('/')) && texto.size() > 1)
                it.value() = caminhoLongo1280(texto);
            else if (firewall && enderecos.contains(chave))
                it.value() = redeLonga1280(texto);
        } else if (v.isArray() || v.isObject()) {
            it.value() = alongar1280(v, firewall);
        }
    }
    return o;
}

// The seeds with ordinary long data; beside them, a 20-character login among
// enough accounts that the users' list scrolls, a share with a 200-character
// name and a PPPoE client whose name is longer than its login.
void semearDadosLongos1280(EquipamentoSimulado& eq)
{
    for (const QString& caminho : eq.equipamento().caminhos()) {
        const QJsonObject estado = eq.estado(caminho);
        if (estado.isEmpty())
            continue;
        const bool firewall = caminho.contains(QLatin1String("firewall"));
        eq.definirEstado(caminho, alongar1280(estado, firewall).toObject());
    }

    QJsonObject usuarios = eq.estado(QStringLiteral("/opt/zuna/bin/Usuarios"));
    QJsonArray contas = usuarios.value(QLatin1String("usuarios")).toArray();
    contas.append(QJsonObject{{QStringLiteral("usuario"), kLoginLongo1280},
                              {QStringLiteral("nome"), QStringLiteral("Ana Paula do Financeiro")},
                              {QStringLiteral("uid"), 1100},
                              {QStringLiteral("painel"), true},
                              {QStringLiteral("samba"), true}});
    for (int i = 0; i < 30; ++i)
        contas.append(
            QJsonObject{{QStringLiteral("usuario"), QStringLiteral("caixa.loja%1").arg(i, 2, 10, QLatin1Char('0'))},
                        {QStringLiteral("nome"), QStringLiteral("Caixa %1 da loja").arg(i)},
                        {QStringLiteral("uid"), 1200 + i},
                        {QStringLiteral("painel"), false}});
    usuarios.insert(QStringLiteral("usuarios"), contas);
    eq.definirEstado(QStringLiteral("/opt/zuna/bin/Usuarios"), usuarios);

    // Networks that differ only in their middle or their end, and logins
    // of 18 to 24 characters that share their start.
    QJsonObject nat = eq.estado(QStringLiteral("/opt/zuna/bin/firewall_nat"));
    QJsonArray regrasNat = nat.value(QLatin1String("regras")).toArray();
    const QStringList redes{QStringLiteral("192.168.1.0/24"), QStringLiteral("192.168.120.0/24"),
                            QStringLiteral("10.20.0.0/22"), QStringLiteral("2001:db8:cafe:120::/64"),
                            QStringLiteral("2001:db8:cafe:121::/64")};
    for (int i = 0; !regrasNat.isEmpty() && i < redes.size(); ++i) {
        QJsonObject r = regrasNat.first().toObject();
        r.insert(QStringLiteral("id"), 70 + i);
        r.insert(QStringLiteral("name"), QStringLiteral("Saída da rede %1 do condomínio").arg(i + 1));
        r.insert(QStringLiteral("src_address"), redes.at(i));
        regrasNat.append(r);
    }
    nat.insert(QStringLiteral("regras"), regrasNat);
    eq.definirEstado(QStringLiteral("/opt/zuna/bin/firewall_nat"), nat);
    for (const QString& login : {QStringLiteral("joao.magalhaes.sul2024"), QStringLiteral("joao.magalhaes.sul2025")})
        contas.append(QJsonObject{{QStringLiteral("usuario"), login},
                                  {QStringLiteral("nome"), QStringLiteral("João Magalhães do Escritório Sul")},
                                  {QStringLiteral("uid"), 1300 + int(login.back().digitValue())},
                                  {QStringLiteral("painel"), false}});
    usuarios.insert(QStringLiteral("usuarios"), contas);
    eq.definirEstado(QStringLiteral("/opt/zuna/bin/Usuarios"), usuarios);

    QJsonObject arquivos = eq.estado(QStringLiteral("/opt/zuna/bin/ServidorArquivos"));
    QJsonArray shares = arquivos.value(QLatin1String("shares")).toArray();
    QJsonObject share = shares.first().toObject();
    share.insert(QStringLiteral("id"), 90);
    share.insert(QStringLiteral("name"), QStringLiteral("pasta").repeated(40));
    share.insert(QStringLiteral("path"), caminhoLongo1280(QStringLiteral("/HD_02/longa")));
    shares.append(share);
    arquivos.insert(QStringLiteral("shares"), shares);
    eq.definirEstado(QStringLiteral("/opt/zuna/bin/ServidorArquivos"), arquivos);

    QJsonObject ppp = eq.estado(QStringLiteral("/opt/zuna/bin/ppp"));
    QJsonObject pppoe = ppp.value(QLatin1String("pppoe-cliente")).toObject();
    QJsonArray clientes = pppoe.value(QLatin1String("clientes")).toArray();
    QJsonObject cliente = clientes.first().toObject();
    cliente.insert(QStringLiteral("id"), 90);
    cliente.insert(QStringLiteral("name"), QStringLiteral("Fibra principal da matriz 01"));
    cliente.insert(QStringLiteral("username"), QStringLiteral("f1"));
    clientes.append(cliente);
    pppoe.insert(QStringLiteral("clientes"), clientes);
    ppp.insert(QStringLiteral("pppoe-cliente"), pppoe);
    eq.definirEstado(QStringLiteral("/opt/zuna/bin/ppp"), ppp);
}

// Copies of the first object of `lista` (a list under `chaves` in the tool's
// state) with the fields of each of `novos` over it: new rows of that list
// that keep every field the tool expects.
void acrescentarCopias1280(EquipamentoSimulado& eq, const QString& caminho, const QStringList& chaves,
                           const QList<QJsonObject>& novos)
{
    const std::function<QJsonObject(QJsonObject, int)> descer = [&](QJsonObject o, int nivel) {
        const QString chave = chaves.at(nivel);
        if (nivel + 1 < chaves.size()) {
            o.insert(chave, descer(o.value(chave).toObject(), nivel + 1));
            return o;
        }
        QJsonArray lista = o.value(chave).toArray();
        const QJsonObject modelo = lista.isEmpty() ? QJsonObject() : lista.first().toObject();
        for (const QJsonObject& novo : novos) {
            QJsonObject linha = modelo;
            for (auto it = novo.begin(); it != novo.end(); ++it)
                linha.insert(it.key(), it.value());
            lista.append(linha);
        }
        o.insert(chave, lista);
        return o;
    };
    eq.definirEstado(caminho, descer(eq.estado(caminho), 0));
}

// Ordinary data of the kinds that tell rows apart, as an appliance in use
// has them and no table's own test does: names of 26 to 32 characters beside
// a badge, logins of 18 to 24 characters with dots, digits and a domain,
// /24, /22 and IPv6 networks, paths of 40 to 60 characters that share their
// start, snapshots of the same dataset that differ after the "@".
void semearUsoComum1280(EquipamentoSimulado& eq)
{
    const QString comentario = kComentario1280;
    acrescentarCopias1280(
        eq, QStringLiteral("/opt/zuna/bin/FireWall_ListaEnderecos"), {QStringLiteral("listas")},
        {QJsonObject{{"id", 11}, {"name", "fornecedores_autorizados_2024"}, {"comment", comentario}},
         QJsonObject{{"id", 12}, {"name", "fornecedores_autorizados_2025"}, {"comment", comentario}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ppp"),
                          {QStringLiteral("pppoe-servidor"), QStringLiteral("pools")},
                          {QJsonObject{{"id", 61},
                                       {"name", "condominio_vale_verde_bloco_a"},
                                       {"range_start", "10.40.0.10"},
                                       {"range_end", "10.40.3.250"},
                                       {"comment", comentario}},
                           QJsonObject{{"id", 62},
                                       {"name", "condominio_vale_verde_bloco_b"},
                                       {"range_start", "10.40.4.10"},
                                       {"range_end", "10.40.7.250"},
                                       {"comment", comentario}}});
    acrescentarCopias1280(
        eq, QStringLiteral("/opt/zuna/bin/ppp"), {QStringLiteral("pppoe-servidor"), QStringLiteral("secrets")},
        {QJsonObject{{"id", 63}, {"username", "joao.magalhaes@sul.com.br"}, {"comment", comentario}},
         QJsonObject{{"id", 64}, {"username", "joao.magalhaes@sul.net.br"}, {"comment", comentario}}});
    acrescentarCopias1280(
        eq, QStringLiteral("/opt/zuna/bin/ppp"), {QStringLiteral("pppoe-cliente"), QStringLiteral("clientes")},
        {QJsonObject{
            {"id", 91}, {"name", "Fibra Provedor Regional Sul 02"}, {"username", "matriz.loja02@provedor.com.br"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ServidorWeb"),
                          {QStringLiteral("config"), QStringLiteral("vhosts")},
                          {QJsonObject{{"id", 61},
                                       {"server_name", "intranet.departamento.exemplo.com.br"},
                                       {"server_alias", "www.intranet.departamento.exemplo.com.br"},
                                       {"document_root", "/usr/local/www/departamentos/recursos-humanos/intranet"},
                                       {"comment", comentario}},
                           QJsonObject{{"id", 62},
                                       {"server_name", "intranet.departamento.exemplo.net.br"},
                                       {"server_alias", "www.intranet.departamento.exemplo.net.br"},
                                       {"document_root", "/usr/local/www/departamentos/recursos-humanos/extranet"},
                                       {"comment", comentario}}});
    acrescentarCopias1280(
        eq, QStringLiteral("/opt/zuna/bin/WatchDog"), {QStringLiteral("monitores")},
        {QJsonObject{{"id", "m61"}, {"name", "Link da filial Vale Verde 01"}, {"target", "2001:db8:cafe:120::1"}},
         QJsonObject{{"id", "m62"}, {"name", "Link da filial Vale Verde 02"}, {"target", "2001:db8:cafe:121::1"}},
         QJsonObject{{"id", "m63"}, {"name", "Gateway da rede 192.168.120.0/24"}, {"target", "192.168.120.1"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/DHCP_Server"), {QStringLiteral("subnets")},
                          {QJsonObject{{"id", 61},
                                       {"network", "10.20.0.0"},
                                       {"netmask", "255.255.252.0"},
                                       {"range_start", "10.20.0.10"},
                                       {"range_end", "10.20.3.250"},
                                       {"comment", comentario}},
                           QJsonObject{{"id", 62},
                                       {"network", "192.168.120.0"},
                                       {"netmask", "255.255.255.0"},
                                       {"range_start", "192.168.120.100"},
                                       {"range_end", "192.168.120.250"},
                                       {"comment", comentario}}});
    // Datasets under a shared start, and their snapshots.
    const QString base = QStringLiteral("dados/departamentos/financeiro");
    QList<QJsonObject> datasets;
    QList<QJsonObject> snapshots;
    for (const QString& folha : {QStringLiteral("contas-a-pagar-2024"), QStringLiteral("contas-a-receber-2024"),
                                 QStringLiteral("contas-a-pagar-2025")}) {
        const QString nome = base + QLatin1Char('/') + folha;
        datasets << QJsonObject{{"name", nome}, {"mountpoint", QLatin1Char('/') + nome}};
        for (const QString& foto : {QStringLiteral("auto-2026-12-01_03.00"), QStringLiteral("auto-2026-12-08_03.00")})
            snapshots << QJsonObject{{"name", nome + QLatin1Char('@') + foto}, {"dataset", nome}, {"snapname", foto}};
    }
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/discos"), {QStringLiteral("datasets")}, datasets);
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/discos"), {QStringLiteral("snapshots")}, snapshots);
    QList<QJsonObject> pastas;
    for (const QString& ano : {QStringLiteral("2024"), QStringLiteral("2025")})
        pastas << QJsonObject{{"id", 60 + ano.toInt() % 10},
                              {"name", QStringLiteral("financeiro_contas_%1").arg(ano)},
                              {"path", QStringLiteral("/HD_01/departamentos/financeiro/contas-a-pagar/%1").arg(ano)}};
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ServidorArquivos"), {QStringLiteral("shares")}, pastas);
    // A data disk whose partitions carry labels of 27 to 36 characters,
    // mounted on paths of 45 to 55 that share their start: its partitions
    // are the most of any disk, so the walk chooses it.
    QJsonArray particoes;
    const QStringList folhas{QStringLiteral("contas-a-pagar-2024"), QStringLiteral("contas-a-receber-2024"),
                             QStringLiteral("contas-a-pagar-2025"), QStringLiteral("notas-fiscais-de-entrada-2025")};
    for (int i = 0; i < folhas.size(); ++i)
        particoes.append(QJsonObject{{"index", i + 1},
                                     {"type", "freebsd-ufs"},
                                     {"size", "900G"},
                                     {"bytes", 966367641600.0},
                                     {"label", QStringLiteral("gpt/fin-") + folhas.at(i)},
                                     {"fs", "ufs"},
                                     {"montado_em", QStringLiteral("/mnt/departamentos/financeiro/") + folhas.at(i)}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/discos"), {QStringLiteral("discos")},
                          {QJsonObject{{"name", "da1"},
                                       {"model", "WDC WD40EFAX-68JH4N1"},
                                       // In bytes, beside the others' "465.8G".
                                       {"size", 4000787030016.0},
                                       {"bytes", 4000787030016.0},
                                       {"tipo", "hdd"},
                                       {"esquema", "GPT"},
                                       {"pool", ""},
                                       {"sistema", false},
                                       {"protegido", false},
                                       {"pode_particionar", true},
                                       {"avisos", QJsonArray()},
                                       {"resumo", "Gaveta externa do financeiro."},
                                       {"hardware", QJsonObject{{"Modelo", "WDC WD40EFAX-68JH4N1"}}},
                                       {"livres", QJsonArray{QJsonObject{{"bytes", 134217728000.0}}}},
                                       {"particoes", particoes}}});
}

// Ordinary long data of a third shape: names that differ in a word of their
// middle and share a long start and end, names whose start alone tells them
// apart beside a shared end, one letter inside a long address, comments that
// differ in their middle, dates a second apart.
void semearTerceiraForma1280(EquipamentoSimulado& eq)
{
    QList<QJsonObject> contas;
    const QStringList nomes{QStringLiteral("Atendente Plantão 01 - Turno da Noite (SAC)"),
                            QStringLiteral("Atendente Plantão 01 - Turno da Tarde (SAC)"),
                            QStringLiteral("Conta de aceitação (administração)"),
                            QStringLiteral("Conta de aceitação (administrador)")};
    for (int i = 0; i < nomes.size(); ++i)
        contas << QJsonObject{{"usuario", QStringLiteral("sac.plantao%1").arg(i + 1)},
                              {"nome", nomes.at(i)},
                              {"uid", 1400 + i},
                              {"painel", false}};
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/Usuarios"), {QStringLiteral("usuarios")}, contas);
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/failover"), {QStringLiteral("regras")},
                          {QJsonObject{{"id", "f71"},
                                       {"name", "Operadora Sul Fibra 2 - link principal do datacenter"},
                                       {"destination", "10.60.0.0/16"},
                                       {"last_check", "2026-12-17 10:15:41"}},
                           QJsonObject{{"id", "f72"},
                                       {"name", "Operadora Sul Fibra 1 - link principal do datacenter"},
                                       {"destination", "10.61.0.0/16"},
                                       {"last_check", "2026-12-17 10:15:42"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ServidorWeb"),
                          {QStringLiteral("config"), QStringLiteral("vhosts")},
                          {QJsonObject{{"id", 71},
                                       {"server_name", "lojar.exemplo.net.br"},
                                       {"server_alias", "www.intranet.departamento.lojar.net.br"}},
                           QJsonObject{{"id", 72},
                                       {"server_name", "lojas.exemplo.net.br"},
                                       {"server_alias", "www.intranet.departamento.lojas.net.br"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/DHCP_Server"), {QStringLiteral("subnets")},
                          {QJsonObject{{"id", 71},
                                       {"network", "10.30.0.0"},
                                       {"netmask", "255.255.255.0"},
                                       {"range_start", "10.30.0.10"},
                                       {"range_end", "10.30.0.250"},
                                       {"comment", "Rede do setor de contas-a-pagar, ligada ao cofre do banco"}},
                           QJsonObject{{"id", 72},
                                       {"network", "10.31.0.0"},
                                       {"netmask", "255.255.255.0"},
                                       {"range_start", "10.31.0.10"},
                                       {"range_end", "10.31.0.250"},
                                       {"comment", "Rede do setor de contas-a-receber, ligada ao cofre do banco"}}});
    // Queues whose guaranteed band is stored but not applied (their name
    // carries the mark), with long names told apart by their start.
    QList<QJsonObject> filas;
    for (const QString& lado : {QStringLiteral("norte"), QStringLiteral("sul")})
        filas << QJsonObject{{"id", lado == QLatin1String("norte") ? 71 : 72},
                             {"name", lado + QStringLiteral("_convidados_do_condominio_vale_verde")},
                             {"limit_at_up", "512K"},
                             {"burst_limit_down", "2M"}};
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/controle_de_banda"), {QStringLiteral("filas")}, filas);
}

// Ordinary data of a fourth shape: host names that share a long domain,
// names in capitals, digits in the middle of names, an IPv6 address written
// two ways, UUIDs, paths with spaces, deep datasets, numbers with thousands.
void semearQuartaForma1280(EquipamentoSimulado& eq)
{
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/DHCP_Server"), {QStringLiteral("reservas")},
                          {QJsonObject{{"id", 81},
                                       {"hostname", "caixa-pagar-01.financeiro.matriz.escritorio.lan"},
                                       {"mac", "3C:52:82:10:20:81"},
                                       {"ip", "192.168.10.81"},
                                       {"comment", "Caixa a pagar (1.234.567 lançamentos)"}},
                           QJsonObject{{"id", 82},
                                       {"hostname", "caixa-receber-01.financeiro.matriz.escritorio.lan"},
                                       {"mac", "3C:52:82:10:20:82"},
                                       {"ip", "192.168.10.82"},
                                       {"comment", "Caixa a receber (1.234.568 lançamentos)"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ppp"),
                          {QStringLiteral("pppoe-servidor"), QStringLiteral("pools")},
                          {QJsonObject{{"id", 81},
                                       {"name", "POOL_BLOCO_A_2024"},
                                       {"range_start", "10.50.0.10"},
                                       {"range_end", "10.50.4.250"},
                                       {"comment", "Condomínio Vale Verde — 1.234 unidades"}},
                           QJsonObject{{"id", 82},
                                       {"name", "POOL_BLOCO_B_2024"},
                                       {"range_start", "10.50.5.10"},
                                       {"range_end", "10.50.9.250"},
                                       {"comment", "Condomínio Vale Verde — 2.345 unidades"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ppp"),
                          {QStringLiteral("pppoe-servidor"), QStringLiteral("secrets")},
                          {QJsonObject{{"id", 83},
                                       {"username", "ap1204.bloco1@valeverde.com.br"},
                                       {"comment", "Apartamento 1204, torre amarelo, bloco 1"}},
                           QJsonObject{{"id", 84},
                                       {"username", "ap1204.bloco2@valeverde.com.br"},
                                       {"comment", "Apartamento 1204, torre amarelo, bloco 2"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ppp"),
                          {QStringLiteral("l2tp-cliente"), QStringLiteral("clientes")},
                          {QJsonObject{{"id", 81},
                                       {"name", "VPN-CAMPINAS-FILIAL-2024A"},
                                       {"server", "vpn.campinas.matriz.exemplo.com.br"},
                                       {"username", "srv-07"}},
                           QJsonObject{{"id", 82},
                                       {"name", "VPN-CAMPINAS-FILIAL-2025A"},
                                       {"server", "vpn.campinas.matriz.exemplo.com.br"},
                                       {"username", "srv-07"}}});
    acrescentarCopias1280(
        eq, QStringLiteral("/opt/zuna/bin/WatchDog"), {QStringLiteral("monitores")},
        {QJsonObject{{"id", "m81"}, {"name", "Link IPv6 da matriz por extenso"}, {"target", "2001:db8:0:0:0:0:0:1"}},
         QJsonObject{{"id", "m82"}, {"name", "Link IPv6 da matriz abreviado"}, {"target", "2001:db8::1"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ServidorWeb"),
                          {QStringLiteral("config"), QStringLiteral("vhosts")},
                          {QJsonObject{{"id", 81},
                                       {"server_name", "srv-08.intranet.departamento.exemplo.com.br"},
                                       {"server_alias", "srv-08.exemplo.com.br srv-08.exemplo.net.br"},
                                       {"document_root", "/usr/local/www/Departamento Comercial/srv-08"}},
                           QJsonObject{{"id", 82},
                                       {"server_name", "srv-09.intranet.departamento.exemplo.com.br"},
                                       {"server_alias", "srv-09.exemplo.com.br"},
                                       {"document_root", "/usr/local/www/Departamento Comercial/srv-09"}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/ServidorArquivos"), {QStringLiteral("shares")},
                          {QJsonObject{{"id", 81},
                                       {"name", "FINANCEIRO_CONTAS_2024"},
                                       {"path", "/HD_01/Departamento Financeiro/Contas a Pagar 2024"},
                                       {"valid_users", "@financeiro op2024a"}},
                           QJsonObject{{"id", 82},
                                       {"name", "FINANCEIRO_CONTAS_2025"},
                                       {"path", "/HD_01/Departamento Financeiro/Contas a Pagar 2025"},
                                       {"valid_users", "@financeiro op2025a"}}});
    QList<QJsonObject> maquinas;
    for (const QString& nome :
         {QStringLiteral("a1-replica-pedidos-2024-01"), QStringLiteral("a1-replica-pedidos-2024-02"),
          QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301")})
        maquinas << QJsonObject{{"name", nome}, {"state", "stopped"}, {"pid", 0}, {"cpu", 8}, {"vnc", ""}};
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/Virtualizacao"), {QStringLiteral("maquinas")}, maquinas);
    // Deep datasets, and snapshots a day apart.
    const QString fundo = QStringLiteral("dados/departamentos/financeiro/contas-a-pagar/2026/dezembro");
    QList<QJsonObject> snapshots;
    for (const QString& foto : {QStringLiteral("auto-2026-12-16_03.00.01"), QStringLiteral("auto-2026-12-17_03.00.01")})
        snapshots << QJsonObject{{"name", fundo + QLatin1Char('@') + foto}, {"dataset", fundo}, {"snapname", foto}};
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/discos"), {QStringLiteral("datasets")},
                          {QJsonObject{{"name", fundo}, {"mountpoint", QLatin1Char('/') + fundo}}});
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/discos"), {QStringLiteral("snapshots")}, snapshots);
    acrescentarCopias1280(eq, QStringLiteral("/opt/zuna/bin/controle_de_banda"), {QStringLiteral("filas")},
                          {QJsonObject{{"id", 81}, {"name", "CONVIDADOS_BLOCO_07"}, {"target", ""}, {"packet_mark", "7"}},
                           QJsonObject{{"id", 82}, {"name", "CONVIDADOS_BLOCO_08"}, {"target", ""}, {"packet_mark", "8"}}});
}

// The kinds of text a seeded pair of rows differs in.
enum class TipoDaSemente1280 { Nome, Ipv4, Ipv6, Mac, Caminho, Data };

// The kind of a tool's field, from its key and value; none for the rest
// (states, ids, numbers, words the tool reads back).
std::optional<TipoDaSemente1280> tipoDaSemente1280(const QString& chave, const QString& valor)
{
    static const QRegularExpression ipv4(QStringLiteral(R"(^\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}(/\d{1,2})?$)"));
    static const QRegularExpression ipv6(QStringLiteral(R"(^[0-9a-fA-F]{1,4}:[0-9a-fA-F:]*(/\d{1,3})?$)"));
    static const QRegularExpression mac(QStringLiteral(R"(^([0-9a-fA-F]{2}:){5}[0-9a-fA-F]{2}$)"));
    static const QRegularExpression data(QStringLiteral(R"(\d{4}-\d{2}-\d{2}|\d{2}/\d{2}/\d{4})"));
    static const QSet<QString> nomes{
        QStringLiteral("name"),        QStringLiteral("nome"),  QStringLiteral("usuario"),
        QStringLiteral("username"),    QStringLiteral("label"), QStringLiteral("user"),
        QStringLiteral("server_name"), QStringLiteral("banco"), QStringLiteral("database")};
    if (mac.match(valor).hasMatch())
        return TipoDaSemente1280::Mac;
    if (ipv4.match(valor).hasMatch())
        return TipoDaSemente1280::Ipv4;
    if (valor.count(QLatin1Char(':')) >= 2 && ipv6.match(valor).hasMatch())
        return TipoDaSemente1280::Ipv6;
    if (valor.startsWith(QLatin1Char('/')) && valor.size() > 1 && !valor.contains(QLatin1Char(' ')))
        return TipoDaSemente1280::Caminho;
    if (data.match(valor).hasMatch() && valor.size() <= 25)
        return TipoDaSemente1280::Data;
    if (nomes.contains(chave) && !valor.isEmpty() && valor.size() <= 40)
        return TipoDaSemente1280::Nome;
    return std::nullopt;
}

// Two values of `tipo` built from `valor` that differ only at their end
// (onde 0), only in their middle (1) or only at their start (2).
std::pair<QString, QString> parQueDifere1280(TipoDaSemente1280 tipo, const QString& valor, int onde)
{
    const QString prefixo = valor.section(QLatin1Char('/'), 1, 1);
    const QString barra = valor.contains(QLatin1Char('/')) ? QLatin1Char('/') + prefixo : QString();
    switch (tipo) {
    case TipoDaSemente1280::Nome: {
        const QString base = QString(valor).replace(QLatin1Char(' '), QLatin1Char('_'));
        if (onde == 0)
            return {base + QStringLiteral("_compartilhado_filial_norte_01"),
                    base + QStringLiteral("_compartilhado_filial_norte_02")};
        if (onde == 1)
            return {base + QStringLiteral("_compartilhado_A_filial_norte"),
                    base + QStringLiteral("_compartilhado_B_filial_norte")};
        return {QStringLiteral("norte_") + base + QStringLiteral("_compartilhado"),
                QStringLiteral("sul_") + base + QStringLiteral("_compartilhado")};
    }
    case TipoDaSemente1280::Ipv4: {
        const QString b = barra.isEmpty() ? QString() : QStringLiteral("/32");
        if (onde == 0)
            return {QStringLiteral("200.155.17.34") + b, QStringLiteral("200.155.17.35") + b};
        if (onde == 1)
            return {QStringLiteral("192.168.30.0") + (b.isEmpty() ? b : QStringLiteral("/24")),
                    QStringLiteral("192.168.120.0") + (b.isEmpty() ? b : QStringLiteral("/24"))};
        return {QStringLiteral("10.155.17.34") + b, QStringLiteral("172.155.17.34") + b};
    }
    case TipoDaSemente1280::Ipv6: {
        const QString b = barra.isEmpty() ? QString() : QStringLiteral("/56");
        if (onde == 0)
            return {QStringLiteral("2001:db8:4a00:1200::1"), QStringLiteral("2001:db8:4a00:1200::2")};
        if (onde == 1)
            return {QStringLiteral("2001:db8:4a00:1200::") + b, QStringLiteral("2001:db8:4a00:1300::") + b};
        return {QStringLiteral("2001:db8:4a00:1200::") + b, QStringLiteral("3001:db8:4a00:1200::") + b};
    }
    case TipoDaSemente1280::Mac:
        if (onde == 0)
            return {QStringLiteral("00:11:22:33:44:55"), QStringLiteral("00:11:22:33:44:56")};
        if (onde == 1)
            return {QStringLiteral("00:11:22:33:44:55"), QStringLiteral("00:11:2f:33:44:55")};
        return {QStringLiteral("00:11:22:33:44:55"), QStringLiteral("02:11:22:33:44:55")};
    case TipoDaSemente1280::Caminho: {
        const QString base = valor.endsWith(QLatin1Char('/')) ? valor.chopped(1) : valor;
        if (onde == 0)
            return {base + QStringLiteral("/departamentos/financeiro/contas-a-pagar-2024"),
                    base + QStringLiteral("/departamentos/financeiro/contas-a-pagar-2025")};
        if (onde == 1)
            return {base + QStringLiteral("/departamentos/financeiro/contas-a-pagar-2024"),
                    base + QStringLiteral("/departamentos/juridico/contas-a-pagar-2024")};
        return {QStringLiteral("/mnt") + base + QStringLiteral("/departamentos/financeiro"),
                QStringLiteral("/srv") + base + QStringLiteral("/departamentos/financeiro")};
    }
    case TipoDaSemente1280::Data: {
        // A digit of the date changed: its last, one in its middle, its first.
        QList<qsizetype> digitos;
        for (qsizetype i = 0; i < valor.size(); ++i)
            if (valor.at(i).isDigit())
                digitos << i;
        const qsizetype i = onde == 0 ? digitos.last() : onde == 1 ? digitos.at(digitos.size() / 2) : digitos.first();
        QString a = valor;
        QString b = valor;
        a[i] = valor.at(i) == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
        b[i] = a.at(i) == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
        return {a, b};
    }
    }
    return {valor, valor};
}

// Every list of objects in every tool's state gets, for each field of a kind
// that tells rows apart (a name, an address, a network, a MAC, a path, a
// date), pairs of copies of its first object that differ only in that field:
// at its end, in its middle and at its start. The copies take new ids. Returns
// how many rows were added.
int semearLinhasQueDiferem1280(EquipamentoSimulado& eq)
{
    static const QSet<QString> ids{QStringLiteral("id"), QStringLiteral("uid"), QStringLiteral("gid"),
                                   QStringLiteral("index"), QStringLiteral("vmid")};
    int semeadas = 0;
    int proximoId = 7000;
    const std::function<QJsonValue(const QJsonValue&)> semear = [&](const QJsonValue& valor) -> QJsonValue {
        if (valor.isObject()) {
            QJsonObject o = valor.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.value().isArray() || it.value().isObject())
                    it.value() = semear(it.value());
            return o;
        }
        if (!valor.isArray())
            return valor;
        QJsonArray lista = valor.toArray();
        if (lista.isEmpty() || !lista.first().isObject())
            return lista;
        const QJsonObject modelo = lista.first().toObject();
        QJsonArray saida;
        for (const QJsonValue& v : std::as_const(lista))
            saida.append(semear(v));
        for (auto campo = modelo.begin(); campo != modelo.end(); ++campo) {
            if (!campo.value().isString() || ids.contains(campo.key()))
                continue;
            const auto tipo = tipoDaSemente1280(campo.key(), campo.value().toString());
            if (!tipo)
                continue;
            for (int onde = 0; onde < 3; ++onde) {
                const auto [a, b] = parQueDifere1280(*tipo, campo.value().toString(), onde);
                for (const QString& texto : {a, b}) {
                    QJsonObject copia = modelo;
                    copia.insert(campo.key(), texto);
                    for (const QString& id : ids)
                        if (copia.value(id).isDouble())
                            copia.insert(id, ++proximoId);
                        else if (copia.value(id).isString() && id == QLatin1String("id"))
                            copia.insert(id, QStringLiteral("%1-%2").arg(copia.value(id).toString()).arg(++proximoId));
                    saida.append(copia);
                    ++semeadas;
                }
            }
        }
        return saida;
    };
    for (const QString& caminho : eq.equipamento().caminhos()) {
        const QJsonObject estado = eq.estado(caminho);
        if (!estado.isEmpty())
            eq.definirEstado(caminho, semear(estado).toObject());
    }
    return semeadas;
}

// What a cell needs to show whole: its text beside the room the style keeps
// round a cell's text area, its badges after it, as the table's delegate
// measures it.
int precisaDaCelula1280(const TabelaCyber* t, int linha, int coluna)
{
    QStyleOptionViewItem opcao;
    opcao.initFrom(t);
    opcao.widget = t;
    opcao.font = t->font();
    opcao.showDecorationSelected = true;
    const QModelIndex indice = t->model()->index(linha, coluna);
    const int dela = t->itemDelegate()->sizeHint(opcao, indice).width();
    const QString texto = t->texto(linha, coluna).section(QLatin1Char('\n'), 0, 0);
    if (texto.isEmpty() || !t->selos(linha, coluna).isEmpty() || !t->acoes(linha, coluna).isEmpty())
        return dela;
    opcao.rect = QRect(0, 0, 500, 28);
    opcao.features |= QStyleOptionViewItem::HasDisplay;
    opcao.text = texto;
    // The style lays the text inside its area's margins, as the kit paints it.
    const int margem = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const int area = t->style()->subElementRect(QStyle::SE_ItemViewItemText, &opcao, t).width() - 2 * margem;
    return qMax(dela, QFontMetrics(t->font()).horizontalAdvance(texto) + opcao.rect.width() - area);
}

QString tituloDaColuna1280(const TabelaCyber* t, int coluna)
{
    return t->model()->headerData(coluna, Qt::Horizontal).toString();
}

// The part of a column inside the table's view, in pixels.
int larguraEmVista1280(const TabelaCyber* t, int coluna)
{
    const QHeaderView* h = t->horizontalHeader();
    const int esquerda = qMax(0, h->sectionViewportPosition(coluna));
    const int direita = qMin(t->viewport()->width(), h->sectionViewportPosition(coluna) + h->sectionSize(coluna));
    return qMax(0, direita - esquerda);
}

// What a column never gives up when the names are squeezed: its title, and
// in the rows in view its actions and its badges whole (its text may be cut).
int larguraQueNaoCede1280(const TabelaCyber* t, int coluna, const QList<int>& linhas)
{
    int largura = t->horizontalHeader()->sectionSizeHint(coluna);
    const bool inteira = t->tipoDaColuna(coluna) == TipoDeColuna::Numero;
    for (const int l : linhas)
        if (inteira || !t->acoes(l, coluna).isEmpty() || !t->selos(l, coluna).isEmpty())
            largura = qMax(largura, precisaDaCelula1280(t, l, coluna));
    return largura;
}

// The column the rows' names are in (the row's name as the table gives it).
int colunaDoNome1280(const TabelaCyber* t, const QList<int>& linhas)
{
    for (const int l : linhas) {
        const QString nome = t->nomeDaLinha(l);
        for (int c = 0; !nome.isEmpty() && c < t->columnCount(); ++c)
            if (!t->isColumnHidden(c) && t->texto(l, c).simplified() == nome)
                return c;
    }
    return -1;
}

// Whether every part a cut keeps of `inteiro` reads: whole words (bounded by
// the text's ends or by what is no letter nor digit) or at least
// kLetrasLegiveis letters; never a letter alone.
bool partesLegiveis1280(const QString& mostrado, const QString& inteiro)
{
    if (mostrado == inteiro)
        return true;
    const auto borda = [&inteiro](qsizetype i) {
        return i <= 0 || i >= inteiro.size() || !inteiro.at(i - 1).isLetterOrNumber()
            || !inteiro.at(i).isLetterOrNumber();
    };
    const QStringList partes = mostrado.split(QChar(0x2026));
    qsizetype depois = 0;
    for (qsizetype k = 0; k < partes.size(); ++k) {
        const QString& parte = partes.at(k);
        if (parte.isEmpty())
            continue;
        qsizetype de = -1;
        if (k == 0)
            de = inteiro.startsWith(parte) ? 0 : -1;
        else if (k == partes.size() - 1)
            de = inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1;
        else
            de = inteiro.indexOf(parte, depois);
        if (de < 0)
            return false;
        depois = de + parte.size();
        if (parte.size() < 2 || (parte.size() < kLetrasLegiveis && !(borda(de) && borda(depois))))
            return false;
    }
    return true;
}

// Whether a part a cut keeps of `inteiro` starts or ends inside a number with
// its thousands dots or decimal comma ("1.234.567", "1.500,75"), or inside
// an address's prefix or port ("/32", ":443"): a scrap of it reads as
// another value.
bool cortaUmNumero1280(const QString& mostrado, const QString& inteiro)
{
    static const QRegularExpression numero(QStringLiteral(R"((?<![\w.,])\d{1,3}(?:\.\d{3})+(?:,\d+)?(?!\w|[.,]\d)|(?<![\w.,])\d+,\d+(?!\w))"));
    static const QRegularExpression prefixo(
        QStringLiteral(R"((?<=[\da-fA-F.:])/\d{1,3}(?![\w./])|(?<=\.\d|\.\d\d|\.\d\d\d|/\d|/\d\d|/\d\d\d):\d{1,5}(?![\w.:/]))"));
    static const QRegularExpression ipv4(QStringLiteral(R"(^\d{1,3}(?:\.\d{1,3}){3}$)"));
    if (mostrado == inteiro)
        return false;
    QList<std::pair<qsizetype, qsizetype>> valores;
    for (auto it = numero.globalMatch(inteiro); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!ipv4.match(m.captured(0)).hasMatch())
            valores.append({m.capturedStart(0), m.capturedEnd(0)});
    }
    for (auto it = prefixo.globalMatch(inteiro); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        valores.append({m.capturedStart(0), m.capturedEnd(0)});
    }
    const auto dentro = [&valores](qsizetype lugar) {
        return std::any_of(valores.cbegin(), valores.cend(),
                           [lugar](const auto& v) { return lugar > v.first && lugar < v.second; });
    };
    const QStringList partes = mostrado.split(QChar(0x2026));
    qsizetype depois = 0;
    for (qsizetype k = 0; k < partes.size(); ++k) {
        const QString& parte = partes.at(k);
        if (parte.isEmpty())
            continue;
        const qsizetype de = k == 0 ? (inteiro.startsWith(parte) ? 0 : -1)
            : k == partes.size() - 1 ? (inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1)
                                     : inteiro.indexOf(parte, depois);
        if (de < 0)
            return false;
        depois = de + parte.size();
        if (dentro(de) || dentro(depois))
            return true;
    }
    return false;
}

// A column of a few fixed words (a state, an action): at most eight texts,
// each short and without digits.
bool colunaDePalavras1280(const TabelaCyber* t, int coluna)
{
    if (t->tipoDaColuna(coluna) != TipoDeColuna::Texto)
        return false;
    QSet<QString> palavras;
    const int linhas = qMin(t->rowCount(), 2000);
    for (int l = 0; l < linhas; ++l) {
        if (t->columnSpan(l, 0) > 1)
            continue;
        if (!t->acoes(l, coluna).isEmpty())
            return false;
        const QString texto = t->texto(l, coluna).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (texto.isEmpty())
            continue;
        if (texto.size() > 24 || texto.count(QLatin1Char(' ')) > 3
            || std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); }))
            return false;
        palavras.insert(texto);
        if (palavras.size() > 8)
            return false;
    }
    return !palavras.isEmpty();
}

} // namespace

class TesteTabelasEm1280 : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<QStackedWidget> janela;
    PaginasDoModoNormal paginas;
    QMap<int, QStringList> falhas; // per Ponto1280, in the walk's order
    QMap<int, QSet<QString>> vistas;
    QSize tamanhoAoAbrir; // the window's size as the normal start-up builds it
    int paradas = 0;
    int tabelasMedidas = 0;
    // The walk's figures, printed at its end: cells measured (rows in view
    // by columns shown), names, addresses and paths cut among them, rows
    // shown alike while their texts differ, tables that scroll sideways.
    int celulasMedidas = 0;
    int identificadoresCortados = 0;
    int linhasIguais = 0;
    int barrasHorizontais = 0;
    // Rows seeded that differ in one text only, and pairs of rows found
    // reading alike in every column shown (over every row, not only those
    // in view).
    int linhasSemeadas = 0;
    int linhasLidasIguais = 0;
    // Cells in view whose text is cut inside a word while the other columns
    // stand blank past what their cells need.
    int palavrasPartidas = 0;
    // The stops whose tables were filled by a choice ("discos/discos").
    QStringList escolhidas;

    void anotar(Ponto1280 ponto, const QString& texto)
    {
        if (vistas[ponto].contains(texto))
            return;
        vistas[ponto].insert(texto);
        falhas[ponto].append(texto);
    }

    void medirTabela(TabelaCyber* t, const QString& onde);
    int selosCortados(TabelaCyber* t, int coluna, QString* exemplo);
    void rolarERedimensionar(const QList<TabelaCyber*>& tabelas, const QString& onde);
    void medirCortes(TabelaCyber* t, const QString& tabela);
    void medirIguais(TabelaCyber* t, const QString& tabela);
    void medirLinhasIguais(TabelaCyber* t, const QString& tabela);
    void medirUnidades(TabelaCyber* t, const QString& tabela);
    void medirLeitura(TabelaCyber* t, const QString& tabela);
    void medirLarguras(TabelaCyber* t, const QString& tabela, const QList<int>& linhas);
    void medirPalavrasPartidas(TabelaCyber* t, const QString& tabela);
    void medir(const QString& onde);
    void escolherParaEncher(const QString& onde);
    void conferirResumos(const QString& onde);
    void percorrerAbas(QWidget* raiz, const QString& onde, QSet<const Abas*>& vistasAbas);
    void inspecionarNoIpScan(Tela* tela, const QString& onde);
    void fotografar(const QString& onde);
    void fotografarDicaDaMarca(const teste::Captura& captura, const QString& nome);
    void relatar(Ponto1280 ponto, const char* oQue);

private slots:
    void initTestCase();
    void cleanupTestCase();

    void janelaAbreNaTela();
    void selosInteiros();
    void acoesNaVista();
    void janelasNaTela();
    void nomesLegiveis();
    void tabelasMostramLinhas();
    void cortadosTemDica();
    void selosAposRolar();
    void cortesComEspaco();
    void identificadoresDistintos();
    void largurasDoKit();
    void semRolagemComEspaco();
    void identificadorAntesDoComentario();
    void resumosDoKit();
    void linhasLidasDistintas();
    void umaUnidadePorColuna();
    void partesQueSeLeem();
    void datasComAHora();
    void palavrasInteiras();
    void marcasInteiras();
    void palavrasInteirasComEspaco();
    void caixasJustas();
    void titulosQueCabem();
};

void TesteTabelasEm1280::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    semearDadosLongos1280(*eq);
    semearUsoComum1280(*eq);
    semearTerceiraForma1280(*eq);
    semearQuartaForma1280(*eq);
    linhasSemeadas = semearLinhasQueDiferem1280(*eq);
    // A long rule name with the ACESSO badge on the NAT tab: the rule diverts
    // the port this session came in through.
    QJsonObject nat = eq->estado(QStringLiteral("/opt/zuna/bin/firewall_nat"));
    QJsonArray regras = nat.value(QStringLiteral("regras")).toArray();
    QJsonObject longa = regras.last().toObject();
    longa.insert(QStringLiteral("id"), 99);
    longa.insert(QStringLiteral("name"), kRegraLonga1280);
    longa.insert(QStringLiteral("action"), QStringLiteral("dst-nat"));
    longa.insert(QStringLiteral("dst_port"), QString::number(eq->porta()));
    longa.insert(QStringLiteral("to_address"), QStringLiteral("10.0.0.99"));
    longa.insert(QStringLiteral("to_port"), QStringLiteral("22"));
    regras.append(longa);
    nat.insert(QStringLiteral("regras"), regras);
    eq->definirEstado(QStringLiteral("/opt/zuna/bin/firewall_nat"), nat);

    janela = std::make_unique<QStackedWidget>();
    paginas = montarModoNormal(*janela);
    tamanhoAoAbrir = janela->size();
    janela->show();
    teste::UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key when asked
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    // The walk measures the main window at 1280×720 whatever size it opened
    // at (janelaAbreNaTela checks that).
    janela->resize(kTela1280);
    paginas.principal->barraLateral()->definirRecolhida(false);
    QVERIFY(teste::esperarSemPedidos());

    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
            QVERIFY2(teste::esperarSemPedidos(30000), qPrintable(item.id));
            teste::assentarJanela();
            medir(item.id);
            escolherParaEncher(item.id);
            QSet<const Abas*> vistasAbas;
            percorrerAbas(tela, item.id, vistasAbas);
            if (item.id == QLatin1String("ipscan"))
                inspecionarNoIpScan(tela, item.id);
        }
    }
    qInfo().noquote() << QStringLiteral("%1 paradas, %2 tabelas medidas").arg(paradas).arg(tabelasMedidas);
    qInfo().noquote() << QStringLiteral("figuras em %1×%2: %3 tabelas, %4 células, %5 identificadores cortados, "
                                        "%6 linhas iguais, %7 barras horizontais")
                             .arg(kTela1280.width())
                             .arg(kTela1280.height())
                             .arg(tabelasMedidas)
                             .arg(celulasMedidas)
                             .arg(identificadoresCortados)
                             .arg(linhasIguais)
                             .arg(barrasHorizontais);
    qInfo().noquote() << QStringLiteral(
                             "linhas semeadas que diferem num texto só: %1; pares de linhas lidas iguais: %2")
                             .arg(linhasSemeadas)
                             .arg(linhasLidasIguais);
    qInfo().noquote() << QStringLiteral("células cortadas dentro de uma palavra com espaço ao lado: %1")
                             .arg(palavrasPartidas);
    qInfo().noquote()
        << QStringLiteral("tabelas cheias por uma escolha: %1").arg(escolhidas.join(QStringLiteral("; ")));
    QVERIFY(paradas > 35);
    QVERIFY(tabelasMedidas > 35);
    // The partitions are listed once a disk is chosen: the walk measured them
    // filled.
    QVERIFY2(std::any_of(escolhidas.cbegin(), escolhidas.cend(),
                         [](const QString& e) { return e.contains(QLatin1String(" [#|DISPOSITIVO|TIPO|TAMANHO] ")); }),
             qPrintable(escolhidas.join(QStringLiteral("; "))));
}

void TesteTabelasEm1280::cleanupTestCase()
{
    if (paginas.principal)
        paginas.principal->limparSessao();
    Sessao::instancia()->desconectar();
    janela.reset();
}

void TesteTabelasEm1280::percorrerAbas(QWidget* raiz, const QString& onde, QSet<const Abas*>& vistasAbas)
{
    const auto todas = raiz->findChildren<Abas*>();
    for (const QPointer<Abas> abas : todas) {
        if (!abas || vistasAbas.contains(abas.data()) || !abas->isVisible())
            continue;
        vistasAbas.insert(abas.data());
        for (int k = 0; abas && k < abas->quantidade(); ++k) {
            const QString aba = abas->idDa(k);
            abas->mostrar(aba);
            teste::esperarSemPedidos(30000);
            teste::assentarJanela();
            const QString aqui = QStringLiteral("%1/%2").arg(onde, aba);
            medir(aqui);
            escolherParaEncher(aqui);
            if (abas)
                percorrerAbas(abas->paginaAtual() ? abas->paginaAtual() : raiz, aqui, vistasAbas);
        }
    }
}

// A table in view that shows no rows while another beside it has some may be
// one that lists what is chosen in the other (a disk's partitions, its
// health attributes): each of the first rows of the other is chosen in turn,
// and the walk stops again with the row that fills it most.
void TesteTabelasEm1280::escolherParaEncher(const QString& onde)
{
    QList<QPointer<TabelaCyber>> emVista;
    for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>())
        if (t->isVisible() && !t->visibleRegion().isEmpty())
            emVista << t;
    for (const QPointer<TabelaCyber>& vazia : std::as_const(emVista)) {
        if (!vazia || vazia->rowCount() > 0)
            continue;
        for (const QPointer<TabelaCyber>& escolha : std::as_const(emVista)) {
            if (!escolha || !vazia || escolha == vazia || escolha->rowCount() == 0)
                continue;
            int melhor = -1;
            int maisLinhas = 0;
            for (int l = 0; escolha && vazia && l < qMin(escolha->rowCount(), 10); ++l) {
                escolha->selecionarLinha(l);
                QVERIFY(teste::esperarSemPedidos(30000));
                if (vazia && vazia->rowCount() > maisLinhas) {
                    melhor = l;
                    maisLinhas = vazia->rowCount();
                }
            }
            if (melhor < 0 || !escolha || !vazia)
                continue;
            escolha->selecionarLinha(melhor);
            QVERIFY(teste::esperarSemPedidos(30000));
            teste::assentarJanela();
            if (!vazia || vazia->rowCount() == 0)
                continue;
            escolhidas << QStringLiteral("%1 %2 pela linha \"%3\" de %4")
                              .arg(onde, teste::nomeDaTabela(vazia), escolha->nomeDaLinha(melhor),
                                   teste::nomeDaTabela(escolha));
            medir(onde + QStringLiteral("/escolhido"));
            break;
        }
    }
}

// IP scan's port table shows only once a host is inspected: a sweep, then
// the first host's details.
void TesteTabelasEm1280::inspecionarNoIpScan(Tela* tela, const QString& onde)
{
    CampoCyber* rede = nullptr;
    for (CampoCyber* c : tela->findChildren<CampoCyber*>())
        if (c->accessibleName() == QLatin1String("Rede a varrer"))
            rede = c;
    BotaoCyber* varrer = nullptr;
    for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
        if (b->text() == QLatin1String("VARRER"))
            varrer = b;
    QVERIFY(rede && varrer);
    teste::UsuarioDeDialogos dialogos;
    for (int i = 0; i < 4; ++i)
        dialogos.confirmar(); // a network outside the appliance's, a long run
    rede->setText(QStringLiteral("192.168.1.0/24"));
    varrer->click();
    QVERIFY(teste::esperarSemPedidos(60000));
    TabelaCyber* equipamentos = nullptr;
    for (TabelaCyber* t : tela->findChildren<TabelaCyber*>())
        if (t->model()->headerData(0, Qt::Horizontal).toString() == QStringLiteral("ENDEREÇO"))
            equipamentos = t;
    QVERIFY(equipamentos);
    QTRY_VERIFY(equipamentos->rowCount() > 0);
    QVERIFY(equipamentos->acionar(0, QStringLiteral("detalhes")));
    QVERIFY(teste::esperarSemPedidos(60000));
    teste::assentarJanela();
    medir(onde + QStringLiteral("/detalhes"));
}

void TesteTabelasEm1280::medir(const QString& onde)
{
    ++paradas;
    // The window and every window the walk opened.
    const auto topos = QApplication::topLevelWidgets();
    for (const QWidget* w : topos) {
        if (!w->isVisible())
            continue;
        // The window's own area: its frame is the window system's.
        const QSize tamanho = w->size();
        if (tamanho.width() > kTela1280.width() || tamanho.height() > kTela1280.height())
            anotar(Janelas,
                   QStringLiteral("%1: %2 \"%3\" mede %4×%5")
                       .arg(onde, QString::fromLatin1(w->metaObject()->className()), w->windowTitle())
                       .arg(tamanho.width())
                       .arg(tamanho.height()));
    }
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (minimo.width() > kTela1280.width() || minimo.height() > kTela1280.height())
        anotar(Janelas,
               QStringLiteral("%1: a janela pede ao menos %2×%3").arg(onde).arg(minimo.width()).arg(minimo.height()));

    QList<TabelaCyber*> emVista;
    for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>())
        if (t->isVisible() && !t->visibleRegion().isEmpty())
            emVista << t;
    rolarERedimensionar(emVista, onde);
    for (TabelaCyber* t : std::as_const(emVista))
        medirTabela(t, onde);
    conferirResumos(onde);
    fotografar(onde);
}

// The tab page (or, outside tabs, the screen) a widget lies on.
static const QWidget* paginaDoWidget1280(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (qobject_cast<const PaginaDeAba*>(w) || qobject_cast<const Tela*>(w))
            return w;
    return nullptr;
}

// A line in view that counts as many things as a table in view on the same
// page has rows ("5 regra(s), 4 ligada(s).") sums that table up: it is the
// table's own (definirResumo), so it never speaks of rows the table no
// longer shows.
void TesteTabelasEm1280::conferirResumos(const QString& onde)
{
    static const QRegularExpression contagem(QStringLiteral("^(\\d+) \\p{L}"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    QList<const TabelaCyber*> tabelas;
    QSet<const Rotulo*> resumos;
    for (const TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>()) {
        if (t->resumo())
            resumos.insert(t->resumo());
        if (t->isVisible() && !t->visibleRegion().isEmpty() && t->rowCount() > 0)
            tabelas << t;
    }
    for (const Rotulo* r : paginas.principal->findChildren<Rotulo*>()) {
        if (!r->isVisible() || r->visibleRegion().isEmpty() || resumos.contains(r))
            continue;
        const QRegularExpressionMatch m = contagem.match(r->texto());
        if (!m.hasMatch())
            continue;
        for (const TabelaCyber* t : std::as_const(tabelas))
            if (t->rowCount() == m.captured(1).toInt() && paginaDoWidget1280(t) == paginaDoWidget1280(r)) {
                anotar(Resumos,
                       QStringLiteral("%1: \"%2\" conta as linhas de %3 fora da tabela")
                           .arg(onde, r->texto(), teste::nomeDaTabela(t)));
                break;
            }
    }
}

// With ZUNA_CAPTURAS set, the stops whose tables were laid out for this
// window are written as pictures of the whole window in the three themes
// ("1280-<tela>-<aba>-<tema>.png").
void TesteTabelasEm1280::fotografar(const QString& onde)
{
    static const QStringList paradas{QStringLiteral("usuarios"),
                                     QStringLiteral("failover"),
                                     QStringLiteral("firewall/nat"),
                                     QStringLiteral("firewall/filtros"),
                                     QStringLiteral("interfaces/placas"),
                                     QStringLiteral("dhcp/faixas"),
                                     QStringLiteral("webserver/sites"),
                                     QStringLiteral("sgdb/mariadb/explorador"),
                                     QStringLiteral("recursos/discos"),
                                     QStringLiteral("discos/zfs/be"),
                                     QStringLiteral("discos/discos"),
                                     QStringLiteral("discos/escolhido"),
                                     QStringLiteral("ppp/pppoe/pppoe-server/psrv-profiles"),
                                     QStringLiteral("ppp/pppoe/pppoe-server/psrv-pools"),
                                     QStringLiteral("ppp/pppoe/pppoe-server/psrv-secrets"),
                                     QStringLiteral("ipscan/detalhes"),
                                     QStringLiteral("samba/pastas"),
                                     QStringLiteral("ppp/pppoe/pppoe-client"),
                                     QStringLiteral("virtualizacao/maquinas"),
                                     QStringLiteral("firewall/listas"),
                                     QStringLiteral("watchdog"),
                                     QStringLiteral("discos/zfs/snapshots"),
                                     QStringLiteral("discos/zfs/datasets"),
                                     QStringLiteral("banda"),
                                     QStringLiteral("dhcp/reservas"),
                                     QStringLiteral("samba/pastas"),
                                     QStringLiteral("ppp/l2tp/l2tp-client"),
                                     QStringLiteral("sgdb/mariadb/bancos")};
    // Where a row's menu is shown open too: the actions in their words
    // beside the icons.
    static const QStringList comMenu{QStringLiteral("virtualizacao/maquinas")};
    // Where the first marked cell's tooltip is shown too: what a mark means.
    static const QStringList comDica{QStringLiteral("firewall/filtros"), QStringLiteral("banda")};
    if (teste::Captura::pasta().isEmpty() || !paradas.contains(onde))
        return;
    for (const int variante : {int(Tema::Neon), int(Tema::Escuro), int(Tema::Claro)}) {
        const teste::Captura captura(variante);
        teste::assentarJanela();
        QString nome = onde;
        nome.replace(QLatin1Char('/'), QLatin1Char('-'));
        QVERIFY(janela->grab().save(captura.arquivo(QStringLiteral("%1-").arg(kTela1280.width()) + nome)));
        if (comDica.contains(onde))
            fotografarDicaDaMarca(captura,
                                  QStringLiteral("%1-").arg(kTela1280.width()) + nome + QStringLiteral("-dica"));
        if (!comMenu.contains(onde))
            continue;
        TabelaCyber* tabela = nullptr;
        for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>())
            if (t->isVisible() && t->rowCount() > 0)
                tabela = t;
        QVERIFY(tabela);
        const std::unique_ptr<QMenu> menu(tabela->menuDaLinha(0, janela.get()));
        const QRect celula = tabela->visualRect(tabela->model()->index(0, 0));
        menu->popup(tabela->viewport()->mapToGlobal(celula.center()));
        teste::assentarJanela();
        QPixmap foto = janela->grab();
        {
            QPainter pintor(&foto);
            pintor.drawPixmap(janela->mapFromGlobal(menu->pos()), menu->grab());
        }
        menu->close();
        QVERIFY(
            foto.save(captura.arquivo(QStringLiteral("%1-").arg(kTela1280.width()) + nome + QStringLiteral("-menu"))));
    }
}

// The window with the tooltip of the first marked cell in view shown over it.
void TesteTabelasEm1280::fotografarDicaDaMarca(const teste::Captura& captura, const QString& nome)
{
    for (TabelaCyber* t : paginas.principal->findChildren<TabelaCyber*>()) {
        if (!t->isVisible())
            continue;
        for (const int l : teste::linhasEmVista(t))
            for (int c = 0; c < t->columnCount(); ++c) {
                if (t->marca(l, c).vazia())
                    continue;
                const QModelIndex indice = t->model()->index(l, c);
                const QRect celula = t->visualRect(indice);
                const QPoint onde = t->viewport()->mapToGlobal(celula.center());
                QToolTip::showText(onde, indice.data(Qt::ToolTipRole).toString(), t->viewport(), celula);
                teste::assentarJanela();
                QPixmap foto = janela->grab();
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("QTipLabel") && w->isVisible()) {
                        QPainter pintor(&foto);
                        pintor.drawPixmap(janela->mapFromGlobal(w->pos()), w->grab());
                    }
                QToolTip::hideText();
                QVERIFY(foto.save(captura.arquivo(nome)));
                return;
            }
    }
}

// The badges in view of `coluna` that are not whole in their cell.
int TesteTabelasEm1280::selosCortados(TabelaCyber* t, int coluna, QString* exemplo)
{
    const QRect vista = t->viewport()->rect();
    int cortados = 0;
    for (const int l : teste::linhasEmVista(t)) {
        if (!t->acoes(l, coluna).isEmpty())
            continue; // a cell with actions shows no badges
        const QList<SeloDaCelula> selos = t->selos(l, coluna);
        const QList<QRect> lugares = t->retangulosDosSelos(l, coluna);
        const QRect celula = t->visualRect(t->model()->index(l, coluna)).intersected(vista);
        for (int i = 0; i < lugares.size(); ++i) {
            if (celula.contains(lugares.at(i)))
                continue;
            ++cortados;
            if (exemplo && exemplo->isEmpty())
                *exemplo = QStringLiteral("\"%1\" na linha \"%2\"")
                               .arg(i < selos.size() ? selos.at(i).texto : QString(), t->nomeDaLinha(l));
        }
    }
    return cortados;
}

// The tables scrolled to their last row, the window narrowed and widened
// again (the sidebar collapsed and opened), then back to their first row:
// every badge in view is whole.
void TesteTabelasEm1280::rolarERedimensionar(const QList<TabelaCyber*>& tabelas, const QString& onde)
{
    QList<QPointer<TabelaCyber>> vivas;
    for (TabelaCyber* t : tabelas) {
        t->scrollToBottom();
        vivas << t;
    }
    teste::assentarJanela();
    BarraLateral* barra = paginas.principal->barraLateral();
    barra->definirRecolhida(true);
    teste::assentarJanela();
    barra->definirRecolhida(false);
    teste::assentarJanela();
    for (const QPointer<TabelaCyber>& t : std::as_const(vivas))
        if (t)
            t->scrollToTop();
    teste::assentarJanela();
    for (const QPointer<TabelaCyber>& t : std::as_const(vivas)) {
        if (!t)
            continue;
        for (int c = 0; c < t->columnCount(); ++c) {
            if (t->isColumnHidden(c))
                continue;
            QString exemplo;
            if (const int n = selosCortados(t, c, &exemplo); n > 0)
                anotar(SelosRolados,
                       QStringLiteral("%1 %2 coluna %3: %4 selo(s) cortado(s), como %5")
                           .arg(onde, teste::nomeDaTabela(t), tituloDaColuna1280(t, c))
                           .arg(n)
                           .arg(exemplo));
        }
    }
}

// A text cut in its cell while the other columns had its room to spare:
// what each other column shows beyond what its widest text (and its title)
// needs, and the view's width no column takes.
void TesteTabelasEm1280::medirCortes(TabelaCyber* t, const QString& tabela)
{
    const QHeaderView* cabecalho = t->horizontalHeader();
    const int linhas = qMin(t->rowCount(), 2000);
    QList<int> folgas(t->columnCount(), 0);
    int ocupada = 0;
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        ocupada += cabecalho->sectionSize(c);
        bool deAcoes = false;
        // No column is narrower than its title, nor than the header allows.
        int precisa = qMax(cabecalho->sectionSizeHint(c), cabecalho->minimumSectionSize());
        for (int l = 0; l < linhas && !deAcoes; ++l) {
            if (t->columnSpan(l, 0) > 1)
                continue;
            deAcoes = !t->acoes(l, c).isEmpty();
            precisa = qMax(precisa, precisaDaCelula1280(t, l, c));
        }
        if (!deAcoes)
            folgas[c] = qMax(0, cabecalho->sectionSize(c) - precisa);
    }
    const int livre = qMax(0, t->viewport()->width() - ocupada);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        const bool esticada = cabecalho->sectionResizeMode(c) == QHeaderView::Stretch;
        // A column at twice its cap is as wide as one long text may make it.
        if (!esticada && cabecalho->sectionSize(c) >= 2 * t->larguraMaxima(c))
            continue;
        int outras = livre;
        for (int k = 0; k < t->columnCount(); ++k)
            if (k != c)
                outras += folgas.at(k);
        for (int l = 0; l < linhas; ++l) {
            const QString texto = t->texto(l, c);
            if (texto.isEmpty() || texto.contains(QLatin1Char('\n')) || t->columnSpan(l, 0) > 1
                || !t->acoes(l, c).isEmpty())
                continue;
            if (!t->textoCortado(l, c))
                continue;
            const int falta = precisaDaCelula1280(t, l, c) - cabecalho->sectionSize(c);
            if (falta > 0 && falta <= outras) {
                anotar(CortesComEspaco,
                       QStringLiteral("%1 coluna %2: \"%3\" cortado (faltam %4 px), e as outras colunas tinham %5 px")
                           .arg(tabela, tituloDaColuna1280(t, c), texto)
                           .arg(falta)
                           .arg(outras));
                break;
            }
        }
    }
}

// Two rows in view whose name, address or path shows the same while their
// texts differ: the reader cannot tell them apart.
void TesteTabelasEm1280::medirIguais(TabelaCyber* t, const QString& tabela)
{
    for (int c = 0; c < t->columnCount(); ++c) {
        const TipoDeColuna tipo = t->tipoDaColuna(c);
        if (t->isColumnHidden(c) || !identifica(tipo))
            continue;
        QHash<QString, QString> vistosNaColuna; // what shows -> the whole text
        for (const int l : teste::linhasEmVista(t)) {
            const QString texto = t->texto(l, c).section(QLatin1Char('\n'), 0, 0);
            if (texto.isEmpty() || t->columnSpan(l, 0) > 1 || !t->acoes(l, c).isEmpty())
                continue;
            const QString mostrado = t->textoNaCelula(l, c);
            const auto antes = vistosNaColuna.constFind(mostrado);
            if (antes != vistosNaColuna.constEnd() && *antes != texto) {
                ++linhasIguais;
                anotar(Iguais,
                       QStringLiteral("%1 coluna %2: \"%3\" e \"%4\" aparecem como \"%5\"")
                           .arg(tabela, tituloDaColuna1280(t, c), *antes, texto, mostrado));
                continue;
            }
            vistosNaColuna.insert(mostrado, texto);
        }
    }
}

// Two rows whose every column shown (numbers and the "#" aside) reads the
// same while their texts differ: nothing on screen tells them apart. Every
// row of the table, not only those in view.
void TesteTabelasEm1280::medirLinhasIguais(TabelaCyber* t, const QString& tabela)
{
    QList<int> colunas;
    for (int c = 0; c < t->columnCount(); ++c)
        if (!t->isColumnHidden(c) && t->tipoDaColuna(c) != TipoDeColuna::Numero
            && t->tipoDaColuna(c) != TipoDeColuna::Acoes && tituloDaColuna1280(t, c) != QLatin1String("#"))
            colunas << c;
    if (colunas.isEmpty())
        return;
    QHash<QString, QString> vistas; // what the row shows -> its whole texts
    const int linhas = qMin(t->rowCount(), 2000);
    for (int l = 0; l < linhas; ++l) {
        if (t->columnSpan(l, 0) > 1)
            continue;
        QStringList mostrados;
        QStringList inteiros;
        for (const int c : std::as_const(colunas)) {
            if (!t->acoes(l, c).isEmpty())
                continue;
            mostrados << t->textoNaCelula(l, c);
            inteiros << t->texto(l, c).section(QLatin1Char('\n'), 0, 0);
        }
        const QString mostrada = mostrados.join(QLatin1String(" | "));
        const QString inteira = inteiros.join(QLatin1String(" | "));
        const auto antes = vistas.constFind(mostrada);
        if (antes == vistas.constEnd()) {
            vistas.insert(mostrada, inteira);
            continue;
        }
        if (*antes == inteira)
            continue;
        ++linhasLidasIguais;
        anotar(LinhasIguais,
               QStringLiteral("%1: \"%2\" e \"%3\" aparecem como \"%4\"").arg(tabela, *antes, inteira, mostrada));
    }
}

// A column of sizes speaks one unit style: the client's ("3.6 TB", "512 B")
// or, were it all the appliance's, that one ("3.6T"); never both.
void TesteTabelasEm1280::medirUnidades(TabelaCyber* t, const QString& tabela)
{
    static const QRegularExpression doCliente(QStringLiteral(R"(^\d+(\.\d+)? (B|KB|MB|GB|TB|PB)$)"));
    static const QRegularExpression doEquipamento(QStringLiteral(R"(^\d+(\.\d+)?[KMGTPE]i?B?$)"));
    const int linhas = qMin(t->rowCount(), 2000);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        QString cliente;
        QString equipamento;
        for (int l = 0; l < linhas && (cliente.isEmpty() || equipamento.isEmpty()); ++l) {
            const QString texto = t->texto(l, c).trimmed();
            if (cliente.isEmpty() && doCliente.match(texto).hasMatch())
                cliente = texto;
            else if (equipamento.isEmpty() && !doCliente.match(texto).hasMatch()
                     && doEquipamento.match(texto).hasMatch())
                equipamento = texto;
        }
        if (!cliente.isEmpty() && !equipamento.isEmpty())
            anotar(Unidades,
                   QStringLiteral("%1 coluna %2: \"%3\" e \"%4\"")
                       .arg(tabela, tituloDaColuna1280(t, c), cliente, equipamento));
    }
}

// What a cut cell in view shows reads: every part kept is whole words or
// the floor's letters, a number is never cut, a date keeps its hour, a column of fixed words (a
// state, an action) is never cut, and a mark stays whole after the cut.
void TesteTabelasEm1280::medirLeitura(TabelaCyber* t, const QString& tabela)
{
    static const QRegularExpression data(QStringLiteral(R"(^(\d{2}/\d{2}/\d{4}|\d{4}-\d{2}-\d{2})[ T](\d{2}:\d{2}))"));
    static const QRegularExpression maisUm(QStringLiteral(R"( +\(\+\d+\)$)"));
    // A number, never an IPv4 address ("200.155.17.34", whose octets are
    // its parts).
    static const QRegularExpression quantidade(
        QStringLiteral(R"(^(?!\d{1,3}(\.\d{1,3}){3}$)-?\d[\d.,]*( ?(%|[KMGTPE]?i?B(/s)?|[KkMG]?bps))?$)"));
    const QList<int> linhas = teste::linhasEmVista(t);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c) || t->tipoDaColuna(c) == TipoDeColuna::Acoes)
            continue;
        const bool palavras = colunaDePalavras1280(t, c);
        for (const int l : linhas) {
            if (t->columnSpan(l, 0) > 1 || !t->acoes(l, c).isEmpty() || !t->textoCortado(l, c))
                continue;
            const QString cru = t->texto(l, c);
            if (cru.contains(QLatin1Char('\n')) || cru.size() > 1000)
                continue;
            QString inteiro = textoLimpo(cru, true);
            QString mostrado = t->textoNaCelula(l, c);
            const QString onde = QStringLiteral("%1 coluna %2: \"%3\" mostra \"%4\"")
                                     .arg(tabela, tituloDaColuna1280(t, c), inteiro, mostrado);
            const MarcaDaCelula marca = t->marca(l, c);
            if (!marca.vazia()) {
                if (!mostrado.endsWith(marca.sinal)) {
                    anotar(MarcasCortadas, onde);
                    continue;
                }
                mostrado.chop(marca.sinal.size());
                if (inteiro.endsWith(marca.sinal))
                    inteiro.chop(marca.sinal.size());
            }
            // How many more after the first of a list ("(+2)") stays whole too.
            if (const QRegularExpressionMatch mais = maisUm.match(inteiro); mais.hasMatch()) {
                if (!mostrado.endsWith(mais.captured(0))) {
                    anotar(MarcasCortadas, onde);
                    continue;
                }
                mostrado.chop(mais.capturedLength(0));
                inteiro.chop(mais.capturedLength(0));
            }
            if (palavras)
                anotar(PalavrasCortadas, onde);
            if (const QRegularExpressionMatch m = data.match(inteiro);
                m.hasMatch() && !mostrado.contains(m.captured(2)))
                anotar(DatasSemHora, onde);
            // A number, a size or a rate cut reads as another one.
            if (!partesLegiveis1280(mostrado, inteiro) || quantidade.match(inteiro).hasMatch()
                || cortaUmNumero1280(mostrado, inteiro))
                anotar(PartesIlegiveis, onde);
        }
    }
}

// A word cut inside (its letters on both sides of the cut) while the other
// columns hold, past what their cells need with their titles wrapped, the
// room its missing letters take: the room belongs to the column cut.
void TesteTabelasEm1280::medirPalavrasPartidas(TabelaCyber* t, const QString& tabela)
{
    const QHeaderView* cabecalho = t->horizontalHeader();
    const QFontMetrics medida(t->font());
    const QFontMetrics doTitulo = cabecalho->fontMetrics();
    const int linhas = qMin(t->rowCount(), 2000);
    QList<int> folgas(t->columnCount(), 0);
    int ocupada = 0;
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        ocupada += cabecalho->sectionSize(c);
        // Its title at its narrowest: its first word, six letters at most,
        // and "…".
        const QString titulo = tituloDaColuna1280(t, c);
        int justa = 0;
        if (!titulo.isEmpty()) {
            QString curto = titulo.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            if (curto.size() > 7)
                curto.truncate(6);
            if (curto.size() < titulo.trimmed().size())
                curto += QChar(0x2026);
            justa = cabecalho->sectionSizeHint(c)
                - qMax(0, doTitulo.horizontalAdvance(titulo) - doTitulo.horizontalAdvance(curto));
        }
        // The header keeps its least width whatever a column holds.
        justa = qMax(justa, cabecalho->minimumSectionSize());
        for (int l = 0; l < linhas; ++l)
            if (t->columnSpan(l, 0) <= 1)
                justa = qMax(justa, precisaDaCelula1280(t, l, c));
        folgas[c] = qMax(0, cabecalho->sectionSize(c) - justa);
    }
    const int livre = qMax(0, t->viewport()->width() - ocupada);
    const auto letra = [](const QString& x, qsizetype i) { return i >= 0 && i < x.size() && x.at(i).isLetterOrNumber(); };
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        int outras = livre;
        for (int k = 0; k < t->columnCount(); ++k)
            if (k != c)
                outras += folgas.at(k);
        for (const int l : teste::linhasEmVista(t)) {
            const QString cru = t->texto(l, c);
            if (cru.isEmpty() || cru.contains(QLatin1Char('\n')) || cru.size() > 1000 || t->columnSpan(l, 0) > 1
                || !t->acoes(l, c).isEmpty() || !t->textoCortado(l, c))
                continue;
            QString inteiro = textoLimpo(cru, true);
            QString mostrado = t->textoNaCelula(l, c);
            const MarcaDaCelula marca = t->marca(l, c);
            if (!marca.vazia() && mostrado.endsWith(marca.sinal) && inteiro.endsWith(marca.sinal)) {
                mostrado.chop(marca.sinal.size());
                inteiro.chop(marca.sinal.size());
            }
            static const QRegularExpression maisUm(QStringLiteral(R"( +\(\+\d+\)$)"));
            if (const QRegularExpressionMatch mais = maisUm.match(inteiro);
                mais.hasMatch() && mostrado.endsWith(mais.captured(0))) {
                mostrado.chop(mais.capturedLength(0));
                inteiro.chop(mais.capturedLength(0));
            }
            // The letters each part kept leaves out of a word it cuts.
            int falta = 0;
            const QStringList partes = mostrado.split(QChar(0x2026));
            qsizetype depois = 0;
            for (qsizetype k = 0; k < partes.size(); ++k) {
                const QString& parte = partes.at(k);
                if (parte.isEmpty())
                    continue;
                const qsizetype de = k == 0 ? (inteiro.startsWith(parte) ? 0 : -1)
                    : k == partes.size() - 1
                    ? (inteiro.endsWith(parte) ? inteiro.size() - parte.size() : -1)
                    : inteiro.indexOf(parte, depois);
                if (de < 0)
                    break;
                const qsizetype ate = de + parte.size();
                depois = ate;
                if (letra(inteiro, de - 1) && letra(inteiro, de)) {
                    qsizetype inicio = de;
                    while (letra(inteiro, inicio - 1))
                        --inicio;
                    falta = qMax(falta, medida.horizontalAdvance(inteiro.mid(inicio, de - inicio)));
                }
                if (letra(inteiro, ate - 1) && letra(inteiro, ate)) {
                    qsizetype fim = ate;
                    while (letra(inteiro, fim))
                        ++fim;
                    falta = qMax(falta, medida.horizontalAdvance(inteiro.mid(ate, fim - ate)));
                }
            }
            if (falta > 0 && falta <= outras) {
                ++palavrasPartidas;
                anotar(PalavrasPartidas,
                       QStringLiteral("%1 coluna %2: \"%3\" mostra \"%4\" (a palavra cortada pede %5 px), e as "
                                      "outras colunas tinham %6 px em branco")
                           .arg(tabela, tituloDaColuna1280(t, c), inteiro, mostrado)
                           .arg(falta)
                           .arg(outras));
            }
        }
    }
}

// The widths are the kit's: no column sized by the screen; no horizontal
// scroll bar (nothing past the view's edge, nothing under the vertical bar)
// in a table whose view holds what its columns never give up; no name,
// address or path cut while a comment, a list or a description is wider than
// its widest text.
void TesteTabelasEm1280::medirLarguras(TabelaCyber* t, const QString& tabela, const QList<int>& linhas)
{
    const QHeaderView* cabecalho = t->horizontalHeader();
    int naoCedem = 0;
    int soma = 0;
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        if (!t->larguraDoKit(c))
            anotar(LargurasProprias,
                   QStringLiteral("%1 coluna %2: largura posta fora do kit (%3 px)")
                       .arg(tabela, tituloDaColuna1280(t, c))
                       .arg(cabecalho->sectionSize(c)));
        naoCedem += larguraQueNaoCede1280(t, c, linhas);
        soma += cabecalho->sectionSize(c);
    }
    const int vista = t->viewport()->width();
    // A column of check boxes is as wide as its box and margins; every
    // title shows in its section, wrapped or shortened when the section is
    // narrower than it.
    const auto* doKit = qobject_cast<const CabecalhoDaTabela*>(cabecalho);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        int caixa = 0;
        bool soCaixas = !linhas.isEmpty();
        for (const int l : linhas) {
            const QList<AcaoDaLinha> acoes = t->acoes(l, c);
            if (acoes.size() > 1 || (acoes.size() == 1 && acoes.first().forma != AcaoDaLinha::Forma::Caixa)
                || (acoes.isEmpty() && !t->texto(l, c).isEmpty()))
                soCaixas = false;
            if (!acoes.isEmpty())
                caixa = qMax(caixa, DelegadoDaTabela::larguraDasAcoes(acoes));
        }
        const int titulo = doKit ? doKit->secaoMaisEstreita(c) : 0;
        if (soCaixas && caixa > 0
            && cabecalho->sectionSize(c) > std::max({caixa, titulo, cabecalho->minimumSectionSize()}))
            anotar(CaixasLargas, QStringLiteral("%1 coluna %2: %3 px para caixas de %4 px")
                                     .arg(tabela, tituloDaColuna1280(t, c))
                                     .arg(cabecalho->sectionSize(c))
                                     .arg(caixa));
        const QString inteiro = t->model()->headerData(c, Qt::Horizontal).toString();
        if (inteiro.isEmpty() || cabecalho->sectionSize(c) >= cabecalho->sectionSizeHint(c))
            continue;
        // Each line the header paints, as wide as the style lays its
        // section: never past the column's edge.
        const QString mostrado = doKit ? doKit->tituloMostrado(c) : inteiro;
        for (const QString& linhaDoTitulo : mostrado.split(QLatin1Char('\n')))
            if ((doKit ? doKit->secaoPara(linhaDoTitulo) : cabecalho->sectionSizeHint(c)) > cabecalho->sectionSize(c)) {
                anotar(TitulosCortados, QStringLiteral("%1: o título \"%2\" mostra \"%3\" em %4 px")
                                            .arg(tabela, inteiro, mostrado)
                                            .arg(cabecalho->sectionSize(c)));
                break;
            }
    }
    if (naoCedem <= vista && (soma > vista || t->horizontalScrollBar()->maximum() > 0))
        anotar(RolagemComEspaco,
               QStringLiteral("%1: as colunas somam %2 px numa vista de %3 px (o que não cede: %4 px)")
                   .arg(tabela)
                   .arg(soma)
                   .arg(vista)
                   .arg(naoCedem));

    // What each comment-like column needs at most, over every row.
    const int todas = qMin(t->rowCount(), 2000);
    QList<int> sobras(t->columnCount(), 0);
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c) || t->tipoDaColuna(c) != TipoDeColuna::Comentario)
            continue;
        int precisa = qMax(cabecalho->sectionSizeHint(c), cabecalho->minimumSectionSize());
        for (int l = 0; l < todas; ++l)
            if (t->columnSpan(l, 0) <= 1)
                precisa = qMax(precisa, precisaDaCelula1280(t, l, c));
        sobras[c] = cabecalho->sectionSize(c) - precisa;
    }
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c) || !identifica(t->tipoDaColuna(c)) || cabecalho->sectionSize(c) >= t->larguraMaxima(c))
            continue;
        for (const int l : linhas) {
            if (t->columnSpan(l, 0) > 1 || !t->textoCortado(l, c))
                continue;
            for (int k = 0; k < t->columnCount(); ++k)
                if (sobras.at(k) > 0) {
                    anotar(ComentarioLargo,
                           QStringLiteral("%1 coluna %2: \"%3\" cortado, e a coluna %4 tem %5 px além do que precisa")
                               .arg(tabela, tituloDaColuna1280(t, c), t->texto(l, c), tituloDaColuna1280(t, k))
                               .arg(sobras.at(k)));
                    break;
                }
            break;
        }
    }
}

void TesteTabelasEm1280::medirTabela(TabelaCyber* t, const QString& onde)
{
    ++tabelasMedidas;
    t->horizontalScrollBar()->setValue(0);
    teste::assentarJanela();
    const QString tabela = QStringLiteral("%1 %2").arg(onde, teste::nomeDaTabela(t));
    const QRect vista = t->viewport()->rect();
    const QHeaderView* cabecalho = t->horizontalHeader();
    const QList<int> linhas = teste::linhasEmVista(t);
    const QFontMetrics medida(t->font());
    if (t->horizontalScrollBar()->maximum() > 0) {
        ++barrasHorizontais;
        qInfo().noquote() << QStringLiteral("barra horizontal: %1").arg(tabela);
    }
    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        for (const int l : linhas) {
            ++celulasMedidas;
            if (identifica(t->tipoDaColuna(c)) && t->acoes(l, c).isEmpty() && t->textoCortado(l, c))
                ++identificadoresCortados;
        }
    }

    // Rows shown: the table's view holds a few.
    const int alturaDaLinha = t->verticalHeader()->defaultSectionSize();
    if (vista.height() < kLinhasAMostrar * alturaDaLinha)
        anotar(Alturas,
               QStringLiteral("%1: mostra %2 px (%3 linha(s) de %4 px)")
                   .arg(tabela)
                   .arg(vista.height())
                   .arg(double(vista.height()) / alturaDaLinha, 0, 'f', 1)
                   .arg(alturaDaLinha));

    for (int c = 0; c < t->columnCount(); ++c) {
        if (t->isColumnHidden(c))
            continue;
        const QString coluna = QStringLiteral("%1 coluna %2").arg(tabela, tituloDaColuna1280(t, c));
        bool deAcoes = false;
        int acoesFora = 0;
        QString exemplo;
        for (const int l : linhas) {
            const QList<AcaoDaLinha> acoes = t->acoes(l, c);
            if (!acoes.isEmpty()) {
                deAcoes = true;
                for (const AcaoDaLinha& a : acoes) {
                    const QRect r = t->retanguloDaAcao(l, a.chave);
                    if (r.isEmpty() || !vista.contains(r)) {
                        ++acoesFora;
                        if (exemplo.isEmpty())
                            exemplo = QStringLiteral("\"%1\" na linha \"%2\"").arg(a.texto, t->nomeDaLinha(l));
                    }
                }
                continue; // a cell with actions shows no badges
            }
            const QList<SeloDaCelula> selos = t->selos(l, c);
            // A cell painted cut has its whole text in its tooltip.
            const QString inteiro = t->texto(l, c);
            if (!inteiro.isEmpty() && !inteiro.contains(QLatin1Char('\n')) && inteiro.size() < 1000
                && t->textoNaCelula(l, c) != inteiro && !t->dicaDoTexto(l, c).contains(inteiro))
                anotar(Dicas,
                       QStringLiteral("%1: \"%2\" pintado \"%3\", e a dica não o traz")
                           .arg(coluna, inteiro, t->textoNaCelula(l, c)));
            // A text cut in its cell reads whole in its tooltip (a summary
            // such as "a.com (+2)": its first word there, with the rest).
            const QString texto = t->texto(l, c);
            if (!texto.isEmpty() && selos.isEmpty()
                && medida.horizontalAdvance(texto) + 2 * kRecuoDoTexto1280 > cabecalho->sectionSize(c)
                && !t->dicaDoTexto(l, c).contains(texto.section(QLatin1Char(' '), 0, 0)))
                anotar(Dicas, QStringLiteral("%1: \"%2\" cortado, e a dica não o traz").arg(coluna, texto));
        }
        const int cortados = selosCortados(t, c, &exemplo);
        if (acoesFora > 0)
            anotar(Acoes,
                   QStringLiteral("%1: %2 ação(ões) fora da vista, como %3").arg(coluna).arg(acoesFora).arg(exemplo));
        if (deAcoes && cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c) > vista.width())
            anotar(Acoes,
                   QStringLiteral("%1: a coluna vai até %2 px, a vista tem %3")
                       .arg(coluna)
                       .arg(cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c))
                       .arg(vista.width()));
        if (cortados > 0)
            anotar(Selos, QStringLiteral("%1: %2 selo(s) cortado(s), como %3").arg(coluna).arg(cortados).arg(exemplo));
    }

    medirCortes(t, tabela);
    medirIguais(t, tabela);
    medirLinhasIguais(t, tabela);
    medirUnidades(t, tabela);
    medirLeitura(t, tabela);
    medirLarguras(t, tabela, linhas);
    medirPalavrasPartidas(t, tabela);

    // Readable widths: the column that names the rows and the one that
    // stretches show each text in view whole, or its first letters, unless
    // the view cannot hold them beside what the other columns never give
    // up (their actions, their badges, their titles).
    QList<int> legiveis;
    if (const int nome = colunaDoNome1280(t, linhas); nome >= 0)
        legiveis << nome;
    for (int c = 0; c < t->columnCount(); ++c)
        if (!t->isColumnHidden(c) && cabecalho->sectionResizeMode(c) == QHeaderView::Stretch && !legiveis.contains(c))
            legiveis << c;
    struct Espremida {
        int coluna = -1;
        int emVista = 0;
        int precisa = 0;
        QString texto;
    };
    QList<Espremida> espremidas;
    int precisamOsLegiveis = 0;
    for (const int c : std::as_const(legiveis)) {
        const int emVista = larguraEmVista1280(t, c);
        int maior = 0;
        Espremida primeira;
        for (const int l : linhas) {
            if (!t->acoes(l, c).isEmpty())
                continue;
            const QString texto = t->texto(l, c);
            if (texto.isEmpty())
                continue;
            int precisa = 2 * kRecuoDoTexto1280
                + qMin(medida.horizontalAdvance(texto), medida.horizontalAdvance(texto.left(kLetrasLegiveis)));
            const QList<SeloDaCelula> selos = t->selos(l, c);
            for (const SeloDaCelula& s : selos)
                precisa += Selo::tamanhoPara(s.texto).width() + kEspacoEntreSelos1280;
            maior = qMax(maior, precisa);
            if (emVista < precisa && primeira.coluna < 0)
                primeira = {c, emVista, precisa, texto};
        }
        precisamOsLegiveis += qMax(maior, cabecalho->sectionSizeHint(c));
        if (primeira.coluna >= 0)
            espremidas << primeira;
    }
    if (espremidas.isEmpty())
        return;
    int fixas = 0;
    for (int c = 0; c < t->columnCount(); ++c)
        if (!t->isColumnHidden(c) && !legiveis.contains(c))
            fixas += larguraQueNaoCede1280(t, c, linhas);
    const int vistaInteira = t->viewport()->width();
    for (const Espremida& e : std::as_const(espremidas)) {
        const QString falha = QStringLiteral("%1 coluna %2: %3 px em vista, \"%4\" pede %5")
                                  .arg(tabela, tituloDaColuna1280(t, e.coluna))
                                  .arg(e.emVista)
                                  .arg(e.texto)
                                  .arg(e.precisa);
        if (fixas + precisamOsLegiveis > vistaInteira)
            qInfo().noquote() << QStringLiteral("não cabe: %1 (as outras colunas não cedem %2 px, os nomes pedem %3, "
                                                "a vista tem %4)")
                                     .arg(falha)
                                     .arg(fixas)
                                     .arg(precisamOsLegiveis)
                                     .arg(vistaInteira);
        else
            anotar(Nomes, falha);
    }
}

void TesteTabelasEm1280::relatar(Ponto1280 ponto, const char* oQue)
{
    const QStringList lista = falhas.value(ponto);
    qInfo().noquote() << QStringLiteral("%1: %2").arg(QString::fromUtf8(oQue)).arg(lista.size());
    for (const QString& f : lista)
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(lista.isEmpty(), oQue);
}

void TesteTabelasEm1280::janelaAbreNaTela()
{
    // The offscreen platform was given a 1280×720 screen (see main below);
    // under a display the screen is what it is.
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(tela.contains(QRect(tela.topLeft(), tamanhoAoAbrir)),
             qPrintable(QStringLiteral("a janela abre com %1×%2 numa tela de %3×%4")
                            .arg(tamanhoAoAbrir.width())
                            .arg(tamanhoAoAbrir.height())
                            .arg(tela.width())
                            .arg(tela.height())));
}

void TesteTabelasEm1280::selosInteiros()
{
    relatar(Selos, "selos cortados");
}

void TesteTabelasEm1280::acoesNaVista()
{
    relatar(Acoes, "ações fora da vista");
}

void TesteTabelasEm1280::janelasNaTela()
{
    relatar(Janelas, "janelas maiores que 1280×720");
}

void TesteTabelasEm1280::nomesLegiveis()
{
    relatar(Nomes, "nomes espremidos");
}

void TesteTabelasEm1280::tabelasMostramLinhas()
{
    relatar(Alturas, "tabelas que mostram menos de três linhas");
}

void TesteTabelasEm1280::cortadosTemDica()
{
    relatar(Dicas, "textos cortados sem o texto inteiro na dica");
}

void TesteTabelasEm1280::selosAposRolar()
{
    relatar(SelosRolados, "selos cortados depois de redimensionar com a tabela rolada");
}

void TesteTabelasEm1280::cortesComEspaco()
{
    relatar(CortesComEspaco, "textos cortados onde a coluna podia ter o espaço");
}

void TesteTabelasEm1280::identificadoresDistintos()
{
    relatar(Iguais, "linhas diferentes que aparecem iguais");
}

void TesteTabelasEm1280::largurasDoKit()
{
    relatar(LargurasProprias, "colunas com largura posta fora do kit");
}

void TesteTabelasEm1280::semRolagemComEspaco()
{
    relatar(RolagemComEspaco, "tabelas que rolam para o lado tendo espaço");
}

void TesteTabelasEm1280::identificadorAntesDoComentario()
{
    relatar(ComentarioLargo, "identificadores cortados ao lado de um comentário mais largo que o necessário");
}

void TesteTabelasEm1280::resumosDoKit()
{
    relatar(Resumos, "contagens de linhas postas fora da tabela");
}

void TesteTabelasEm1280::linhasLidasDistintas()
{
    relatar(LinhasIguais, "linhas diferentes que se leem iguais em todas as colunas");
}

void TesteTabelasEm1280::umaUnidadePorColuna()
{
    relatar(Unidades, "colunas de tamanhos em dois estilos de unidade");
}

void TesteTabelasEm1280::partesQueSeLeem()
{
    relatar(PartesIlegiveis, "cortes que guardam um pedaço que não se lê");
}

void TesteTabelasEm1280::datasComAHora()
{
    relatar(DatasSemHora, "datas cortadas sem a hora");
}

void TesteTabelasEm1280::palavrasInteiras()
{
    relatar(PalavrasCortadas, "palavras de estado ou de ação cortadas");
}

void TesteTabelasEm1280::marcasInteiras()
{
    relatar(MarcasCortadas, "marcas cortadas junto com o texto");
}

void TesteTabelasEm1280::caixasJustas()
{
    relatar(CaixasLargas, "colunas de caixas mais largas que a caixa");
}

void TesteTabelasEm1280::titulosQueCabem()
{
    relatar(TitulosCortados, "títulos cortados pela borda da coluna");
}

void TesteTabelasEm1280::palavrasInteirasComEspaco()
{
    relatar(PalavrasPartidas, "palavras cortadas por dentro enquanto outra coluna tem espaço em branco");
}

static int executar_tst_tabelas_em_1280(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    isolada.usarTelaDe(kTela1280);
    QApplication app(argc, argv);
    prepararTema(app, QStringLiteral("neon")); // the style sheet the program runs with
    TesteTabelasEm1280 teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_tabelas_em_1280, executar_tst_tabelas_em_1280)

#include "tst_tabelas_em_1280.moc"
