// Every list reader against lists it cannot read whole: an element it
// cannot take is counted (for the screen to say), one it can read tolerantly
// is read, and a list whose elements none could be read is a failed read,
// never an empty list.
#include "core/Formatos.h"
#include "core/Leitura.h"
#include "databases/Bancos.h"
#include "databases/BancosTabelas.h"
#include "dhcp_dns/Dhcp.h"
#include "dhcp_dns/Dns.h"
#include "firewall/Filtros.h"
#include "firewall/Listas.h"
#include "firewall/Mangle.h"
#include "firewall/Nat.h"
#include "links/Banda.h"
#include "links/Failover.h"
#include "links/Watchdog.h"
#include "monitoring/Logs.h"
#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"
#include "monitoring/Resumo.h"
#include "network/Enderecos.h"
#include "network/Interfaces.h"
#include "network/Pontes.h"
#include "network/Rotas.h"
#include "network/Vlans.h"
#include "ppp/Ppp.h"
#include "ppp/ServidorL2tp.h"
#include "ppp/ServidoresPppoe.h"
#include "services/Arquivos.h"
#include "services/Ftp.h"
#include "services/ServidorWeb.h"
#include "shell/Servico.h"
#include "storage/Discos.h"
#include "storage/Zfs.h"
#include "system/Atualizacoes.h"
#include "system/Configuracoes.h"
#include "system/Energia.h"
#include "system/Hora.h"
#include "system/Usuarios.h"
#include "tools/Descoberta.h"
#include "tools/Ferramentas.h"
#include "tools/ZunaTraf.h"
#include "virtualization/Virtualizacao.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

#include <algorithm>

namespace {

namespace le = zuna::dominio::leitura;

// What a reader made of one list: read or failed, how many records, how
// many elements it could not read.
struct LidoDaLista {
    bool ok = false;
    qsizetype lidos = 0;
    qsizetype ilegiveis = 0;
};

template <typename Quadro> LidoDaLista lidoDoQuadro(const Quadro& q)
{
    return {q.valido, q.regras.size(), q.ilegiveis};
}

// One valid element of each list, by its key field: "id" for rules and
// reservations, "destino" for routes, "nome" for cards, "name" for DNS names,
// "usuario" for accounts, "name" for disks and ZFS records, "dataset" for
// snapshot policies, "id" for queues, monitors and failover rules.
QJsonObject elementoValido(const QString& campo, const QJsonValue& valor)
{
    QJsonObject o{{campo, valor}};
    if (campo == QLatin1String("id"))
        o.insert(QStringLiteral("enabled"), true);
    return o;
}

// ---- the lists of PPP, the servers' services, the databases and the tools

namespace servicosIlegiveis {

// How a list's reader knows a record: by an id of 1 or more ("3" is 3), by
// a text that names it (empty or no text: unreadable), or any object is one.
enum class Chave { Id, Nome, Objeto };

struct Leitor {
    const char* nome;
    const char* lista; // the reply's key holding the list
    const char* campo; // the key field of one element
    Chave chave;
};

const Leitor kLeitores[] = {
    {"ppp clientes pppoe", "clientes", "id", Chave::Id},
    {"ppp clientes l2tp", "clientes", "id", Chave::Id},
    {"ppp faixas", "pools", "id", Chave::Id},
    {"ppp perfis", "profiles", "id", Chave::Id},
    {"ppp usuários", "secrets", "id", Chave::Id},
    {"ppp servidores pppoe", "servers", "interface", Chave::Nome},
    {"ppp sessões", "sessions", "usuario", Chave::Objeto},
    {"smb compartilhamentos", "shares", "name", Chave::Nome},
    {"smb contas", "usuarios", "username", Chave::Nome},
    {"ftp contas", "usuarios", "username", Chave::Nome},
    {"ftp sessões", "sessoes", "user", Chave::Objeto},
    {"web sites", "vhosts", "server_name", Chave::Objeto},
    {"bancos bases", "bancos", "name", Chave::Nome},
    {"bancos contas", "usuarios", "user", Chave::Nome},
    {"bancos permissões", "grants", "texto", Chave::Nome},
    {"bancos objetos", "tables", "name", Chave::Nome},
    {"bancos colunas", "colunas", "name", Chave::Nome},
    {"bancos consultas", "processos", "user", Chave::Objeto},
    {"descoberta", "equipamentos", "mac", Chave::Nome},
    {"varredura", "hosts", "ip", Chave::Nome},
    {"tráfego", "conexoes", "origem", Chave::Objeto},
};

QJsonValue valorBom(Chave chave)
{
    return chave == Chave::Id ? QJsonValue(1) : QJsonValue(QStringLiteral("bom-1"));
}

template <typename T> LidoDaLista daLista(bool ok, const zuna::dominio::leitura::ListaLida<T>& lista)
{
    return {ok, lista.size(), lista.ilegiveis};
}
template <typename T> LidoDaLista daLista(const zuna::dominio::leitura::ListaLida<T>& lista)
{
    return daLista(!lista.nenhumLegivel(), lista);
}

// What the reader named `nome` made of `dados`: read or failed as its read
// would be, its records and the elements it counted unreadable.
LidoDaLista ler(const QString& nome, const QJsonObject& dados)
{
    namespace d = zuna::dominio;
    namespace le = zuna::dominio::leitura;
    const auto com = [&](auto lerLista, auto lista) {
        const bool ok = lerLista(dados, lista);
        return daLista(ok, lista);
    };
    if (nome == QStringLiteral("ppp clientes pppoe"))
        return com([](auto& o, auto& l) { return d::ppp::lerClientesPppoe(o, l); },
                   le::ListaLida<d::ppp::ClientePppoe>());
    if (nome == QStringLiteral("ppp clientes l2tp"))
        return com([](auto& o, auto& l) { return d::ppp::lerClientesL2tp(o, l); },
                   le::ListaLida<d::ppp::ClienteL2tp>());
    if (nome == QStringLiteral("ppp faixas"))
        return com([](auto& o, auto& l) { return d::ppp::lerPools(o, l); }, le::ListaLida<d::ppp::PoolDeEnderecos>());
    if (nome == QStringLiteral("ppp perfis"))
        return com([](auto& o, auto& l) { return d::ppp::lerPerfis(o, l); }, le::ListaLida<d::ppp::PerfilDeAcesso>());
    if (nome == QStringLiteral("ppp usuários"))
        return com([](auto& o, auto& l) { return d::ppp::lerUsuariosQueDiscam(o, l); },
                   le::ListaLida<d::ppp::UsuarioQueDisca>());
    if (nome == QStringLiteral("ppp servidores pppoe"))
        return com([](auto& o, auto& l) { return d::ppp::lerServidoresPppoe(o, l); },
                   le::ListaLida<d::ppp::ServidorPppoe>());
    if (nome == QStringLiteral("ppp sessões"))
        return com([](auto& o, auto& l) { return d::ppp::lerSessoes(o, l); }, le::ListaLida<d::ppp::SessaoAtiva>());
    if (nome == QStringLiteral("smb compartilhamentos"))
        return com([](auto& o, auto& l) { return d::arquivos::lerCompartilhamentos(o, l); },
                   le::ListaLida<d::arquivos::Compartilhamento>());
    if (nome == QStringLiteral("smb contas"))
        return daLista(d::arquivos::lerContas(dados));
    if (nome == QStringLiteral("ftp contas"))
        return daLista(d::ftp::lerContas(dados));
    if (nome == QStringLiteral("ftp sessões"))
        return daLista(d::ftp::lerSessoes(dados));
    if (nome == QStringLiteral("web sites"))
        return daLista(d::servidorweb::lerConfig(dados).vhosts);
    if (nome == QStringLiteral("bancos bases"))
        return daLista(d::bancos::lerBases(dados));
    if (nome == QStringLiteral("bancos contas"))
        return daLista(d::bancos::lerContas(dados));
    if (nome == QStringLiteral("bancos permissões"))
        return daLista(d::bancos::lerPermissoes(dados));
    if (nome == QStringLiteral("bancos colunas"))
        return daLista(d::bancos::lerColunas(dados));
    if (nome == QStringLiteral("bancos consultas"))
        return daLista(d::bancos::lerProcessos(dados));
    if (nome == QStringLiteral("bancos objetos")) {
        const d::bancos::Estrutura e = d::bancos::lerEstrutura(dados);
        return {!e.nenhumLegivel(), e.objetos.size(), e.ilegiveis};
    }
    if (nome == QStringLiteral("descoberta")) {
        const d::descoberta::Busca b = d::descoberta::lerBusca(dados);
        return {b.valido, b.equipamentos.size(), b.ilegiveis};
    }
    if (nome == QStringLiteral("tráfego")) {
        const d::zunatraf::Amostra a = d::zunatraf::lerAmostra(dados);
        return {a.valido, a.conexoes.size(), a.ilegiveis};
    }
    const d::ferramentas::Varredura v = d::ferramentas::Varredura::doJson(dados);
    return {v.valido, v.equipamentos.size(), v.ilegiveis};
}

} // namespace servicosIlegiveis

// ---- the card choosers, the IP scan's inspection, the database table
// choosers and the L2TP diagnosis

namespace escolhasIlegiveis {

// How a list's reader knows a record: by a text that names it, or any
// object is one; a list of names takes plain texts (Texto).
enum class Chave { Nome, Objeto, Texto };

struct Leitor {
    const char* nome;
    const char* lista; // the reply's key holding the list
    const char* campo; // the key field of one element ("" for a list of texts)
    Chave chave;
};

const Leitor kLeitores[] = {
    {"tráfego placas", "interfaces", "nome", Chave::Nome},
    {"inspeção sistemas", "os", "name", Chave::Nome},
    {"inspeção portas", "ports", "port", Chave::Objeto},
    {"inspeção scripts", "scripts", "name", Chave::Nome},
    {"manutenção tabelas", "tabelas", "name", Chave::Nome},
    {"cópia tabelas", "tabelas", "name", Chave::Nome},
    {"l2tp túneis presos", "orfaos", "", Chave::Texto},
    {"l2tp ipsec sem resposta", "ipsec_sem_resposta", "", Chave::Texto},
};

// One good element of the list.
QJsonValue elementoBom(const Leitor& l)
{
    if (l.chave == Chave::Texto)
        return QStringLiteral("bom-1");
    return QJsonObject{{QString::fromLatin1(l.campo),
                        l.chave == Chave::Objeto ? QJsonValue(22) : QJsonValue(QStringLiteral("bom-1"))}};
}

// A list whose elements came and none could be read is never an empty one:
// the read fails (the card chooser) or the place of the list says them.
LidoDaLista daLista(qsizetype lidos, qsizetype ilegiveis)
{
    return {!(lidos == 0 && ilegiveis > 0), lidos, ilegiveis};
}

// What the reader named `nome` made of `lista` held under the key `chave`.
LidoDaLista ler(const QString& nome, const QString& chave, const QJsonValue& lista)
{
    namespace d = zuna::dominio;
    const QJsonObject dados{{chave, lista}};
    if (nome == QStringLiteral("tráfego placas")) {
        bool tem = false;
        const auto placas = d::zunatraf::lerPlacas(dados, &tem);
        return {tem && !placas.nenhumLegivel(), placas.size(), placas.ilegiveis};
    }
    if (nome.startsWith(QStringLiteral("inspeção"))) {
        const auto det = d::ferramentas::DetalhesDoEquipamento::doJson(dados);
        if (nome == QStringLiteral("inspeção sistemas"))
            return daLista(det.sistemas.size(), det.sistemasIlegiveis);
        if (nome == QStringLiteral("inspeção portas"))
            return daLista(det.portas.size(), det.portasIlegiveis);
        return daLista(det.scripts.size(), det.scriptsIlegiveis);
    }
    if (nome == QStringLiteral("manutenção tabelas")) {
        const auto tabelas = d::bancos::lerTabelasDeManutencao(dados);
        return {!tabelas.nenhumLegivel(), tabelas.size(), tabelas.ilegiveis};
    }
    if (nome == QStringLiteral("cópia tabelas")) {
        const auto tabelas = d::bancos::lerTabelasParaExportar(dados);
        return {!tabelas.nenhumLegivel(), tabelas.size(), tabelas.ilegiveis};
    }
    const auto diagnostico = d::ppp::lerDiagnosticoL2tp(QJsonObject{{QStringLiteral("diagnostico"), dados}});
    if (nome == QStringLiteral("l2tp túneis presos"))
        return daLista(diagnostico.orfaos.size(), diagnostico.orfaosIlegiveis);
    return daLista(diagnostico.ipsecSemResposta.size(), diagnostico.ipsecIlegiveis);
}

} // namespace escolhasIlegiveis

// ---- the firewall's address lists, the bridges, a card's addresses, the
// processes, the web panel's accounts and the rescue address's cards

namespace nomeados {

struct Leitor {
    const char* nome;
    const char* lista; // the reply's key holding the list
    const char* campo; // the key field of one element
    bool numero;       // the key is a number (a pid)
};

const Leitor kLeitores[] = {
    {"listas de endereços", "listas", "name", false},   {"pontes", "pontes", "nome", false},
    {"endereços da placa", "enderecos", "ip", false},   {"processos", "processos", "pid", true},
    {"contas do painel", "usuarios", "usuario", false}, {"placas do resgate", "interfaces", "nome", false},
    {"dispositivos de disco", "devices", "dev", false}, {"interfaces da rede", "interfaces", "iface", false},
    {"registros de log", "logs", "nome", false},        {"cópias de log", "salvos", "arquivo", false},
};

QJsonValue bom(const Leitor& l, int n)
{
    return l.numero ? QJsonValue(100 + n) : QJsonValue(QStringLiteral("bom-%1").arg(n));
}

// What the reader named `nome` made of `dados`, as its read would be.
LidoDaLista ler(const QString& nome, const QJsonObject& dados)
{
    namespace d = zuna::dominio;
    if (nome == QStringLiteral("listas de endereços")) {
        const d::listas::Quadro q = d::listas::lerQuadro(dados);
        return {q.valido, q.listas.size(), q.ilegiveis};
    }
    if (nome == QStringLiteral("pontes")) {
        le::ListaLida<d::pontes::Ponte> pontes;
        const bool ok = d::pontes::lerPontes(dados, pontes);
        return {ok, pontes.size(), pontes.ilegiveis};
    }
    if (nome == QStringLiteral("endereços da placa")) {
        const d::ip::Enderecos e = d::ip::lerEnderecos(dados);
        return {e.valido, e.enderecos.size(), e.ilegiveis};
    }
    if (nome == QStringLiteral("processos")) {
        const d::recursos::ListaProcessos l = d::recursos::ListaProcessos::doJson(dados);
        return {l.valido, l.processos.size(), l.ilegiveis};
    }
    if (nome == QStringLiteral("dispositivos de disco")) {
        const d::recursos::DiscosIo io = d::recursos::DiscosIo::doJson(dados);
        return {io.valido, io.dispositivos.size(), io.dispositivosIlegiveis};
    }
    if (nome == QStringLiteral("interfaces da rede")) {
        le::ListaLida<d::recursos::InterfaceRede> interfaces;
        const bool ok = d::recursos::InterfaceRede::listaDoJson(dados, &interfaces);
        return {ok, interfaces.size(), interfaces.ilegiveis};
    }
    if (nome == QStringLiteral("registros de log")) {
        le::ListaLida<d::logs::Arquivo> logs;
        const bool ok = d::logs::lerArquivos(dados, logs);
        return {ok, logs.size(), logs.ilegiveis};
    }
    if (nome == QStringLiteral("cópias de log")) {
        le::ListaLida<d::logs::Copia> copias;
        const bool ok = d::logs::lerCopias(dados, copias);
        return {ok, copias.size(), copias.ilegiveis};
    }
    if (nome == QStringLiteral("contas do painel")) {
        const d::configuracoes::AcessoAoPainel a = d::configuracoes::lerAcessoAoPainel(dados);
        return {a.valido, a.usuarios.size(), a.ilegiveis};
    }
    QList<d::configuracoes::Placa> placas;
    const bool ok = d::configuracoes::lerPlacas(dados, placas);
    return {ok, placas.size(), -1};
}

} // namespace nomeados

// A copy of `o` with every key in capitals ("NOME" for "nome").
QJsonObject emMaiusculas(const QJsonObject& o)
{
    QJsonObject saida;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it)
        saida.insert(it.key().toUpper(), it.value());
    return saida;
}

// A second good value beside `bom`: the next number, or another text.
QJsonValue outroBom(const QJsonValue& bom)
{
    if (bom.isDouble())
        return bom.toDouble() + 1;
    return bom.toString() + QStringLiteral("-2");
}

} // namespace

class TesteListasIlegiveis : public QObject {
    Q_OBJECT

    static QJsonObject resposta(const QString& chave, const QJsonValue& elementos)
    {
        return QJsonObject{{chave, elementos}, {QStringLiteral("config_aplicada"), true}};
    }

private slots:
    void cadaLeitor_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QJsonValue>("bom");
        QTest::addColumn<QJsonArray>("outros"); // the elements beside one good one
        QTest::addColumn<qsizetype>("lidos");
        QTest::addColumn<qsizetype>("ilegiveis");

        const QList<DaTabela> leitores = leitoresDaTabela();
        // Readers whose key is a text, which take a number written in its
        // place as its text (a device "12" is "12"); the others count it.
        const QStringList numeroEhTexto{
            QStringLiteral("discos"),       QStringLiteral("pools zfs"),         QStringLiteral("discos livres zfs"),
            QStringLiteral("datasets zfs"), QStringLiteral("snapshots zfs"),     QStringLiteral("políticas zfs"),
            QStringLiteral("destinos zfs"), QStringLiteral("ambientes de boot"), QStringLiteral("montagens"),
            QStringLiteral("saúde smart")};
        for (const DaTabela& l : leitores) {
            const QString campo = l.campo;
            const bool numeroEhNome = numeroEhTexto.contains(QString::fromUtf8(l.nome.toLatin1()));
            // Monitors and failover rules are known by a text id.
            const bool idEmTexto = l.nome == QLatin1String("monitores") || l.nome == QLatin1String("regras de failover");
            const bool ehRegra =
                (campo == QLatin1String("id") || campo == QLatin1String("index")) && !numeroEhNome && !idEmTexto;
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(l.nome, QString::fromLatin1(caso))));
            };
            linha("inteira") << l.nome << campo << l.bom << QJsonArray() << qsizetype(1)
                             << qsizetype(0);
            linha("nulo") << l.nome << campo << l.bom
                          << QJsonArray{elementoValido(campo, QJsonValue())} << qsizetype(1) << qsizetype(1);
            linha("aninhado") << l.nome << campo << l.bom
                              << QJsonArray{elementoValido(campo, QJsonObject{{campo, l.bom}}),
                                            QJsonArray{elementoValido(campo, l.bom)}}
                              << qsizetype(1) << qsizetype(2);
            linha("não objeto") << l.nome << campo << l.bom
                                << QJsonArray{QJsonValue(), 7, QStringLiteral("x")} << qsizetype(1) << qsizetype(3);
            if (ehRegra) {
                // An id written as text is that id; one that is no whole
                // number within range cannot be acted on.
                linha("id em texto") << l.nome << campo << l.bom
                                     << QJsonArray{elementoValido(campo, QStringLiteral("3"))} << qsizetype(2)
                                     << qsizetype(0);
                linha("id enorme") << l.nome << campo << l.bom
                                   << QJsonArray{elementoValido(campo, 1e300), elementoValido(campo, 3000000000.0)}
                                   << qsizetype(1) << qsizetype(2);
                linha("id que não é número") << l.nome << campo << l.bom
                                             << QJsonArray{elementoValido(campo, QStringLiteral("três")),
                                                           elementoValido(campo, 2.5), elementoValido(campo, true)}
                                             << qsizetype(1) << qsizetype(3);
            } else {
                linha("nome que não é texto") << l.nome << campo << l.bom
                                              << QJsonArray{elementoValido(campo, 12), elementoValido(campo, true)}
                                              << qsizetype(numeroEhNome ? 2 : 1) << qsizetype(numeroEhNome ? 1 : 2);
                // A name of any length is a name; a huge number is one only
                // where numbers are read as text.
                linha("nome enorme") << l.nome << campo << l.bom
                                     << QJsonArray{elementoValido(campo, 1e300),
                                                   elementoValido(campo, QString(65536, QLatin1Char('n')))}
                                     << qsizetype(numeroEhNome ? 3 : 2) << qsizetype(numeroEhNome ? 0 : 1);
            }
        }
    }

    // One good element among malformed ones: the good one is shown and the
    // others are counted.
    void cadaLeitor()
    {
        QFETCH(QString, leitor);
        QFETCH(QString, campo);
        QFETCH(QJsonValue, bom);
        QFETCH(QJsonArray, outros);
        QFETCH(qsizetype, lidos);
        QFETCH(qsizetype, ilegiveis);

        QJsonArray elementos{elementoValido(campo, bom)};
        for (const QJsonValue& v : outros)
            elementos.append(v);
        const LidoDaLista r = ler(leitor, elementos);
        QVERIFY(r.ok);
        QCOMPARE(r.lidos, lidos);
        QCOMPARE(r.ilegiveis, ilegiveis);

        // None readable: a failed read, never an empty list. Truly empty: a
        // good read of no element.
        if (!outros.isEmpty() && ilegiveis == outros.size()) {
            const LidoDaLista nenhum = ler(leitor, outros);
            QVERIFY2(!nenhum.ok, "a list of unreadable elements read as an empty one");
        }
        const LidoDaLista vazia = ler(leitor, QJsonArray());
        QVERIFY(vazia.ok);
        QCOMPARE(vazia.lidos, qsizetype(0));
        QCOMPARE(vazia.ilegiveis, qsizetype(0));
    }

    // 33 rules in force, each with an id the client cannot act on: the
    // rules tab never says that there are none.
    void todasAsRegrasIlegiveis()
    {
        QJsonArray regras;
        for (int i = 0; i < 33; ++i)
            regras.append(QJsonObject{{QStringLiteral("id"), QJsonValue()}, {QStringLiteral("enabled"), true}});
        const QJsonObject dados = resposta(QStringLiteral("regras"), regras);
        QVERIFY(!zuna::dominio::filtros::lerQuadro(dados).valido);
        QVERIFY(!zuna::dominio::nat::lerQuadro(dados).valido);
        QVERIFY(!zuna::dominio::mangle::lerQuadro(dados).valido);
    }

    // A DHCP range is known by its card: any object is one, an element that
    // is no object is counted, and ranges none readable fail the read.
    void faixasDhcp()
    {
        namespace dhcp = zuna::dominio::dhcp;
        const auto ler = [](const QJsonArray& faixas, dhcp::Config& c) {
            return dhcp::lerConfig(
                QJsonObject{{QStringLiteral("global"), QJsonObject()}, {QStringLiteral("subnets"), faixas}}, c);
        };
        dhcp::Config c;
        QVERIFY(ler(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("4")},
                                           {QStringLiteral("interface"), QStringLiteral("em1")}},
                               7, QJsonValue(), QJsonArray()},
                    c));
        QCOMPARE(c.subnets.size(), 1);
        QCOMPARE(c.subnets.first().id, 4);
        QCOMPARE(c.subnets.ilegiveis, qsizetype(3));
        dhcp::Config nenhuma;
        QVERIFY(!ler(QJsonArray{7, QJsonValue()}, nenhuma));
        dhcp::Config vazia;
        QVERIFY(ler(QJsonArray(), vazia));
        QCOMPARE(vazia.subnets.ilegiveis, qsizetype(0));
    }

    // Installation images are texts: one that is no text, or empty, is
    // counted; images none of which could be read fail the read.
    void imagensDeInstalacao()
    {
        namespace vz = zuna::dominio::virtualizacao;
        le::ListaLida<QString> isos;
        QVERIFY(vz::lerIsos(resposta(QStringLiteral("isos"),
                                     QJsonArray{QStringLiteral("a.iso"), 7, QString(), QJsonValue(),
                                                QJsonArray{QStringLiteral("b.iso")}}),
                            isos));
        QCOMPARE(isos, QList<QString>{QStringLiteral("a.iso")});
        QCOMPARE(isos.ilegiveis, qsizetype(4));
        le::ListaLida<QString> nenhuma;
        QVERIFY(!vz::lerIsos(resposta(QStringLiteral("isos"), QJsonArray{7, QJsonValue()}), nenhuma));
        le::ListaLida<QString> vazia;
        QVERIFY(vz::lerIsos(resposta(QStringLiteral("isos"), QJsonArray()), vazia));
        QCOMPARE(vazia.ilegiveis, qsizetype(0));
    }

    void objetosConta()
    {
        const QJsonObject dados{{QStringLiteral("vlans"),
                                 QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}, 2, QJsonValue(), QJsonArray()}}};
        le::ContagemDaLista contagem;
        const auto lidos = le::objetos(
            dados, "vlans", [](const QJsonObject& o) { return o; }, nullptr, le::ForaDeObjeto::Pular, &contagem);
        QCOMPARE(lidos.size(), 1);
        QCOMPARE(contagem.elementos, qsizetype(4));
        QCOMPARE(contagem.ilegiveis, qsizetype(3));
        QVERIFY(!contagem.nenhumLegivel());
    }

    void textoDosIlegiveis_data()
    {
        QTest::addColumn<qsizetype>("quantos");
        QTest::addColumn<bool>("feminino");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nenhuma") << qsizetype(0) << true << QString();
        QTest::newRow("uma") << qsizetype(1) << true << QStringLiteral("1 regra não pôde ser lida.");
        QTest::newRow("várias") << qsizetype(1234) << true << QStringLiteral("1.234 regras não puderam ser lidas.");
        QTest::newRow("um") << qsizetype(1) << false << QStringLiteral("1 regra não pôde ser lido.");
    }
    void textoDosIlegiveis()
    {
        QFETCH(qsizetype, quantos);
        QFETCH(bool, feminino);
        QFETCH(QString, texto);
        QCOMPARE(zuna::dominio::textoDeIlegiveis(quantos, QStringLiteral("regra"), QStringLiteral("regras"), feminino),
                 texto);
    }

    // The lists of PPP, the file, FTP and web servers, the databases and the
    // tools, each beside one good element: the good one is read, the others
    // are counted; none readable is a failed read, an empty list a good one.
    void leitoresDosServicos_data()
    {
        namespace si = servicosIlegiveis;
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QJsonArray>("outros"); // the elements beside one good one
        QTest::addColumn<qsizetype>("lidos");
        QTest::addColumn<qsizetype>("ilegiveis");
        for (const si::Leitor& l : si::kLeitores) {
            const QString nome = QString::fromUtf8(l.nome);
            const QString campo = QString::fromLatin1(l.campo);
            const QJsonValue bom = si::valorBom(l.chave);
            const auto elemento = [&](const QJsonValue& v) { return QJsonObject{{campo, v}}; };
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(nome, QString::fromUtf8(caso)))) << nome;
            };
            const bool objeto = l.chave == si::Chave::Objeto; // any object is a record
            linha("inteira") << QJsonArray() << qsizetype(1) << qsizetype(0);
            linha("nulo") << QJsonArray{elemento(QJsonValue())} << qsizetype(objeto ? 2 : 1)
                          << qsizetype(objeto ? 0 : 1);
            linha("aninhado") << QJsonArray{elemento(QJsonObject{{campo, bom}}), QJsonArray{elemento(bom)}}
                              << qsizetype(objeto ? 2 : 1) << qsizetype(objeto ? 1 : 2);
            linha("não objeto") << QJsonArray{QJsonValue(), 7, false} << qsizetype(1) << qsizetype(3);
            if (l.chave == si::Chave::Id) {
                linha("id em texto") << QJsonArray{elemento(QStringLiteral("3")), elemento(QStringLiteral(" 4 "))}
                                     << qsizetype(3) << qsizetype(0);
                linha("id enorme") << QJsonArray{elemento(1e300), elemento(3000000000.0)} << qsizetype(1)
                                   << qsizetype(2);
                linha("id que não é número") << QJsonArray{elemento(QStringLiteral("três")), elemento(2.5),
                                                           elemento(true), elemento(0), elemento(-4)}
                                             << qsizetype(1) << qsizetype(5);
            } else if (l.chave == si::Chave::Nome) {
                linha("nome que não é texto")
                    << QJsonArray{elemento(12), elemento(true), elemento(QString())} << qsizetype(1) << qsizetype(3);
            }
        }
    }
    void leitoresDosServicos()
    {
        namespace si = servicosIlegiveis;
        QFETCH(QString, leitor);
        QFETCH(QJsonArray, outros);
        QFETCH(qsizetype, lidos);
        QFETCH(qsizetype, ilegiveis);
        const si::Leitor* l = std::find_if(std::begin(si::kLeitores), std::end(si::kLeitores),
                                           [&](const si::Leitor& x) { return leitor == QString::fromUtf8(x.nome); });
        QVERIFY(l != std::end(si::kLeitores));
        const QString chave = QString::fromLatin1(l->lista);
        QJsonArray elementos{QJsonObject{{QString::fromLatin1(l->campo), si::valorBom(l->chave)}}};
        for (const QJsonValue& v : outros)
            elementos.append(v);
        const LidoDaLista r = si::ler(leitor, resposta(chave, elementos));
        QVERIFY(r.ok);
        QCOMPARE(r.lidos, lidos);
        QCOMPARE(r.ilegiveis, ilegiveis);

        // None readable: a failed read, never an empty list. Truly empty: a
        // good read of no element.
        if (!outros.isEmpty() && ilegiveis == outros.size()) {
            const LidoDaLista nenhum = si::ler(leitor, resposta(chave, outros));
            QVERIFY2(!nenhum.ok, "a list of unreadable elements read as an empty one");
            QCOMPARE(nenhum.lidos, qsizetype(0));
            QCOMPARE(nenhum.ilegiveis, ilegiveis);
        }
        const LidoDaLista vazia = si::ler(leitor, resposta(chave, QJsonArray()));
        QVERIFY(vazia.ok);
        QCOMPARE(vazia.lidos, qsizetype(0));
        QCOMPARE(vazia.ilegiveis, qsizetype(0));
    }

    // The card choosers, the IP scan's inspection lists, the database table
    // choosers and the L2TP diagnosis names, each beside one good element:
    // the good one is read, the others are counted; none readable is never
    // an empty list.
    void leitoresDasEscolhas_data()
    {
        namespace ei = escolhasIlegiveis;
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QJsonArray>("outros"); // the elements beside one good one
        QTest::addColumn<qsizetype>("lidos");
        QTest::addColumn<qsizetype>("ilegiveis");
        for (const ei::Leitor& l : ei::kLeitores) {
            const QString nome = QString::fromUtf8(l.nome);
            const QString campo = QString::fromLatin1(l.campo);
            const QJsonValue bom = ei::elementoBom(l);
            const auto elemento = [&](const QJsonValue& v) { return QJsonObject{{campo, v}}; };
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(nome, QString::fromUtf8(caso)))) << nome;
            };
            const bool objeto = l.chave == ei::Chave::Objeto; // any object is a record
            linha("inteira") << QJsonArray() << qsizetype(1) << qsizetype(0);
            linha("nulo") << QJsonArray{elemento(QJsonValue())} << qsizetype(objeto ? 2 : 1)
                          << qsizetype(objeto ? 0 : 1);
            linha("aninhado") << QJsonArray{elemento(QJsonObject{{campo, bom}}), QJsonArray{bom}}
                              << qsizetype(objeto ? 2 : 1) << qsizetype(objeto ? 1 : 2);
            linha("não objeto") << QJsonArray{QJsonValue(), 7, false} << qsizetype(1) << qsizetype(3);
            if (objeto) {
                // A port written as text is that port.
                linha("número em texto") << QJsonArray{elemento(QStringLiteral("80"))} << qsizetype(2) << qsizetype(0);
            } else {
                linha("nome que não é texto")
                    << QJsonArray{elemento(12), elemento(true), elemento(QString())} << qsizetype(1) << qsizetype(3);
            }
        }
    }
    void leitoresDasEscolhas()
    {
        namespace ei = escolhasIlegiveis;
        QFETCH(QString, leitor);
        QFETCH(QJsonArray, outros);
        QFETCH(qsizetype, lidos);
        QFETCH(qsizetype, ilegiveis);
        const ei::Leitor* l = std::find_if(std::begin(ei::kLeitores), std::end(ei::kLeitores),
                                           [&](const ei::Leitor& x) { return leitor == QString::fromUtf8(x.nome); });
        QVERIFY(l != std::end(ei::kLeitores));
        const QString chave = QString::fromLatin1(l->lista);
        QJsonArray elementos{ei::elementoBom(*l)};
        for (const QJsonValue& v : outros)
            elementos.append(v);
        const LidoDaLista r = ei::ler(leitor, chave, elementos);
        QVERIFY(r.ok);
        QCOMPARE(r.lidos, lidos);
        QCOMPARE(r.ilegiveis, ilegiveis);

        if (!outros.isEmpty() && ilegiveis == outros.size()) {
            const LidoDaLista nenhum = ei::ler(leitor, chave, outros);
            QVERIFY2(!nenhum.ok, "a list of unreadable elements read as an empty one");
            QCOMPARE(nenhum.lidos, qsizetype(0));
            QCOMPARE(nenhum.ilegiveis, ilegiveis);
        }
        const LidoDaLista vazia = ei::ler(leitor, chave, QJsonArray());
        QVERIFY(vazia.ok);
        QCOMPARE(vazia.lidos, qsizetype(0));
        QCOMPARE(vazia.ilegiveis, qsizetype(0));
    }

    // Every reader against the other ordinary ways an appliance writes the
    // same list: the key field in capitals, the list as an object keyed by
    // the records' ids, and two records of one id (both read: which one a
    // row acts on is the table's to refuse). Each reads the two records.
    void outrasFormas_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QJsonObject>("primeiro");
        QTest::addColumn<QJsonObject>("segundo");
        const auto formas = [](const QString& nome, const QJsonObject& a, const QJsonObject& b, bool objeto) {
            QTest::newRow(qPrintable(nome + QStringLiteral(": chave em maiúsculas")))
                << nome << QStringLiteral("maiúsculas") << a << emMaiusculas(b);
            if (objeto)
                QTest::newRow(qPrintable(nome + QStringLiteral(": lista como objeto")))
                    << nome << QStringLiteral("objeto") << a << b;
            QTest::newRow(qPrintable(nome + QStringLiteral(": ids repetidos")))
                << nome << QStringLiteral("repetidos") << a << a;
        };
        for (const auto& [nome, campo, bom] : leitoresDaTabela()) {
            // The disks' and mounts' readers are handed the array itself.
            const bool objeto = nome != QLatin1String("discos") && nome != QLatin1String("montagens");
            formas(nome, elementoValido(campo, bom), elementoValido(campo, outroBom(bom)), objeto);
        }
        for (const servicosIlegiveis::Leitor& l : servicosIlegiveis::kLeitores) {
            const QString campo = QString::fromLatin1(l.campo);
            const QJsonValue bom = servicosIlegiveis::valorBom(l.chave);
            formas(QStringLiteral("s:") + QString::fromUtf8(l.nome), QJsonObject{{campo, bom}},
                   QJsonObject{{campo, outroBom(bom)}}, true);
        }
        for (const escolhasIlegiveis::Leitor& l : escolhasIlegiveis::kLeitores) {
            if (l.chave == escolhasIlegiveis::Chave::Texto)
                continue; // a list of names has no keys
            const QJsonObject a = escolhasIlegiveis::elementoBom(l).toObject();
            const QString campo = QString::fromLatin1(l.campo);
            formas(QStringLiteral("e:") + QString::fromUtf8(l.nome), a, QJsonObject{{campo, outroBom(a.value(campo))}},
                   true);
        }
        for (const nomeados::Leitor& l : nomeados::kLeitores) {
            const QString campo = QString::fromLatin1(l.campo);
            formas(QStringLiteral("n:") + QString::fromUtf8(l.nome), QJsonObject{{campo, nomeados::bom(l, 1)}},
                   QJsonObject{{campo, nomeados::bom(l, 2)}}, true);
        }
    }
    void outrasFormas()
    {
        QFETCH(QString, leitor);
        QFETCH(QString, forma);
        QFETCH(QJsonObject, primeiro);
        QFETCH(QJsonObject, segundo);
        const QJsonValue lista = forma == QLatin1String("objeto")
            ? QJsonValue(QJsonObject{{QStringLiteral("k1"), primeiro}, {QStringLiteral("k2"), segundo}})
            : QJsonValue(QJsonArray{primeiro, segundo});
        const LidoDaLista r = lerEmQualquerTabela(leitor, lista);
        QVERIFY2(r.ok, "the list read as failed");
        QCOMPARE(r.lidos, qsizetype(2));
        if (r.ilegiveis >= 0) // -1: a reader that says no count
            QCOMPARE(r.ilegiveis, qsizetype(0));
    }

    // The readers that left elements out unsaid: one without its key, or no
    // object, is counted; none readable is a failed read, an empty list a
    // good one, and a list that is no list (a text) a failed read.
    void leitoresNomeados_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QJsonArray>("outros"); // the elements beside one good one
        QTest::addColumn<qsizetype>("ilegiveis");
        for (const nomeados::Leitor& l : nomeados::kLeitores) {
            const QString nome = QString::fromUtf8(l.nome);
            const QString campo = QString::fromLatin1(l.campo);
            const auto linha = [&](const char* caso) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(nome, QString::fromUtf8(caso)))) << nome;
            };
            linha("inteira") << QJsonArray() << qsizetype(0);
            linha("sem a chave") << QJsonArray{QJsonObject{{QStringLiteral("outro"), 1}},
                                                QJsonObject{{campo, QJsonValue()}}}
                                 << qsizetype(2);
            linha("não objeto") << QJsonArray{7, QStringLiteral("x"), QJsonValue()} << qsizetype(3);
            if (l.numero)
                linha("número que não é válido") << QJsonArray{QJsonObject{{campo, 0}}, QJsonObject{{campo, -4}},
                                                                QJsonObject{{campo, QStringLiteral("três")}}}
                                                 << qsizetype(3);
            else
                linha("nome vazio") << QJsonArray{QJsonObject{{campo, QString()}}} << qsizetype(1);
        }
    }
    void leitoresNomeados()
    {
        QFETCH(QString, leitor);
        QFETCH(QJsonArray, outros);
        QFETCH(qsizetype, ilegiveis);
        const nomeados::Leitor* l = std::find_if(std::begin(nomeados::kLeitores), std::end(nomeados::kLeitores),
                                                 [&](const nomeados::Leitor& x) { return leitor == QString::fromUtf8(x.nome); });
        QVERIFY(l != std::end(nomeados::kLeitores));
        const QString chave = QString::fromLatin1(l->lista);
        QJsonArray elementos{QJsonObject{{QString::fromLatin1(l->campo), nomeados::bom(*l, 1)}}};
        for (const QJsonValue& v : outros)
            elementos.append(v);
        const LidoDaLista r = nomeados::ler(leitor, resposta(chave, elementos));
        QVERIFY(r.ok);
        QCOMPARE(r.lidos, qsizetype(1));
        // The rescue address's card chooser says no count: its read fails
        // only when none could be read.
        if (r.ilegiveis >= 0)
            QCOMPARE(r.ilegiveis, ilegiveis);
        if (!outros.isEmpty()) {
            const LidoDaLista nenhum = nomeados::ler(leitor, resposta(chave, outros));
            QVERIFY2(!nenhum.ok, "a list of unreadable elements read as an empty one");
        }
        const LidoDaLista vazia = nomeados::ler(leitor, resposta(chave, QJsonArray()));
        QVERIFY(vazia.ok);
        QCOMPARE(vazia.lidos, qsizetype(0));
        QVERIFY(!nomeados::ler(leitor, resposta(chave, QStringLiteral("nada"))).ok);
    }

    // A reply without the list's key: a failed read where the reply must
    // hold the list, an empty list where the tool may leave it out (the
    // monitors, the PPPoE servers and their sessions, the PPP pools); a key
    // that holds no list is never an empty one.
    void semAChaveDaLista_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        const auto linha = [](const char* leitor, const char* caso, const char* dados, bool ok) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(leitor), QString::fromUtf8(caso))))
                << QString::fromUtf8(leitor) << QByteArray(dados) << ok;
        };
        linha("endereços entregues", "sem a chave", R"({"pools":[]})", false);
        linha("endereços entregues", "texto", R"({"leases":"nenhum","pools":[]})", false);
        linha("endereços entregues", "vazia", R"({"leases":[],"pools":[]})", true);
        linha("uso das faixas", "texto", R"({"leases":[],"pools":"nenhuma"})", false);
        linha("uso das faixas", "sem a chave", R"({"leases":[]})", true);
        linha("servidores pppoe", "sem a chave", R"({"outro":1})", true);
        linha("servidores pppoe", "texto", R"({"servers":"nenhum"})", false);
        linha("sessões pppoe", "sem a chave", R"({"outro":1})", true);
        linha("sessões pppoe", "texto", R"({"sessions":"nenhuma"})", false);
        linha("conexões pppoe", "sem a chave", R"({"outro":1})", false);
        linha("monitores", "sem a chave", R"({"daemon_running":true})", true);
        linha("monitores", "texto", R"({"monitores":"nenhum"})", false);
        linha("interfaces da rede", "sem a chave", R"({"outro":1})", false);
    }
    void semAChaveDaLista()
    {
        namespace d = zuna::dominio;
        QFETCH(QString, leitor);
        QFETCH(QByteArray, dados);
        const QJsonObject o = QJsonDocument::fromJson(dados).object();
        bool ok = false;
        if (leitor == QStringLiteral("endereços entregues")) {
            le::ListaLida<d::dhcp::Aluguel> l;
            ok = d::dhcp::lerAlugueis(o, l);
        } else if (leitor == QStringLiteral("uso das faixas")) {
            d::dhcp::ResumoDeAlugueis r;
            ok = d::dhcp::lerResumo(o, r);
        } else if (leitor == QStringLiteral("servidores pppoe")) {
            le::ListaLida<d::ppp::ServidorPppoe> l;
            ok = d::ppp::lerServidoresPppoe(o, l);
        } else if (leitor == QStringLiteral("sessões pppoe")) {
            le::ListaLida<d::ppp::SessaoAtiva> l;
            ok = d::ppp::lerSessoes(o, l);
        } else if (leitor == QStringLiteral("conexões pppoe")) {
            le::ListaLida<d::ppp::ClientePppoe> l;
            ok = d::ppp::lerClientesPppoe(o, l);
        } else if (leitor == QStringLiteral("monitores")) {
            ok = d::watchdog::lerQuadro(o).valido;
        } else {
            le::ListaLida<d::recursos::InterfaceRede> l;
            ok = d::recursos::InterfaceRede::listaDoJson(o, &l);
        }
        QTEST(ok, "ok");
    }

    // The resources summary's cards feed the traffic totals: one without a
    // name is left out of them and counted, so the screen can say it.
    void interfacesDoResumo_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("lidas");
        QTest::addColumn<qsizetype>("ilegiveis");
        QTest::newRow("todas com nome") << QByteArray(R"({"ncpu":1,"rede":[{"iface":"em0"},{"IFACE":"em1"}]})")
                                        << QStringLiteral("em0,em1") << qsizetype(0);
        QTest::newRow("sem nome e não objeto")
            << QByteArray(R"({"ncpu":1,"rede":[{"iface":"em0"},{"rx_kbs":5},{"iface":""},7]})")
            << QStringLiteral("em0") << qsizetype(3);
        QTest::newRow("como objeto") << QByteArray(R"({"ncpu":1,"rede":{"em0":{"rx_kbs":1},"em1":{}}})")
                                     << QStringLiteral("em0,em1") << qsizetype(0);
        QTest::newRow("não é lista") << QByteArray(R"({"ncpu":1,"rede":"em0"})") << QString() << qsizetype(1);
        QTest::newRow("sem a lista") << QByteArray(R"({"ncpu":1})") << QString() << qsizetype(0);
    }
    void interfacesDoResumo()
    {
        QFETCH(QByteArray, dados);
        const zuna::dominio::recursos::Resumo r =
            zuna::dominio::recursos::Resumo::doJson(QJsonDocument::fromJson(dados).object());
        QVERIFY(r.valido);
        QStringList nomes;
        for (const zuna::dominio::recursos::TrafegoDeInterface& t : r.rede)
            nomes << t.iface;
        QTEST(nomes.join(QLatin1Char(',')), "lidas");
        QTEST(r.redeIlegiveis, "ilegiveis");
    }

    // Flags as the appliance may write them: words, 1 and 0, any letter
    // case, each read as what it says; a word that says neither is never
    // read as "off": the record is counted (in a list) or the read fails.
    void booleanosEmPalavras_data()
    {
        QTest::addColumn<QString>("leitor");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("lido"); // "sim", "não", "ilegível" (counted) or "falhou"
        const auto linha = [](const char* leitor, const char* caso, const char* dados, const char* lido) {
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QString::fromUtf8(leitor), QString::fromUtf8(caso))))
                << QString::fromUtf8(leitor) << QByteArray(dados) << QString::fromUtf8(lido);
        };
        linha("serviço", "sim", R"({"running":"sim"})", "sim");
        linha("serviço", "true", R"({"running":"true"})", "sim");
        linha("serviço", "1", R"({"running":1})", "sim");
        linha("serviço", "NÃO", R"({"running":"NÃO"})", "não");
        linha("serviço", "chave em maiúsculas", R"({"RUNNING":"on"})", "sim");
        linha("serviço", "talvez", R"({"running":"talvez"})", "falhou");
        linha("failover", "daemon sim", R"({"daemon_running":"sim","regras":[]})", "sim");
        linha("failover", "daemon talvez", R"({"daemon_running":"talvez","regras":[]})", "falhou");
        linha("regra de failover", "yes", R"({"regras":[{"id":"r1","enabled":"yes"}]})", "sim");
        linha("regra de failover", "0", R"({"regras":[{"id":"r1","enabled":"0"}]})", "não");
        linha("regra de failover", "talvez", R"({"regras":[{"id":"r1","enabled":"talvez"},{"id":"r2"}]})",
              "ilegível");
        linha("watchdog", "daemon true", R"({"daemon_running":"true","monitores":[]})", "sim");
        linha("watchdog", "daemon talvez", R"({"daemon_running":"x","monitores":[]})", "falhou");
        linha("monitor", "off", R"({"monitores":[{"id":"m1","enabled":"off"}]})", "não");
        linha("monitor", "talvez", R"({"monitores":[{"id":"m1","enabled":2},{"id":"m2"}]})", "ilegível");
        linha("fila de banda", "sim", R"({"filas":[{"id":1,"enabled":"Sim"}]})", "sim");
        linha("fila de banda", "fora do kernel", R"({"filas":[{"id":1,"enabled":true,"no_kernel":"true"}]})",
              "não");
        linha("fila de banda", "talvez", R"({"filas":[{"id":1,"enabled":"talvez"},{"id":2}]})", "ilegível");
        linha("regra de filtro", "não", R"({"regras":[{"id":1,"enabled":"não"}]})", "não");
        linha("regra de filtro", "on", R"({"regras":[{"id":1,"enabled":"on"}]})", "sim");
        linha("resgate", "true", R"({"ligado":"true","ip":"10.0.0.1"})", "sim");
        linha("resgate", "1", R"({"ligado":1})", "sim");
        linha("resgate", "talvez", R"({"ligado":"talvez"})", "falhou");
        linha("atualizações", "sim", R"({"atual":{},"tem_atualizacao":"sim"})", "sim");
        linha("atualizações", "talvez", R"({"atual":{},"tem_atualizacao":"?"})", "falhou");
        linha("conta do painel", "SIM", R"({"usuarios":[{"usuario":"ana","permitido":"SIM"}]})", "sim");
        linha("conta do painel", "talvez",
              R"({"usuarios":[{"usuario":"ana","permitido":"talvez"},{"usuario":"bia"}]})", "ilegível");
        linha("placa por dhcp", "yes", R"({"enderecos":[],"dhcp":"yes"})", "sim");
        linha("placa por dhcp", "talvez", R"({"enderecos":[],"dhcp":"talvez"})", "falhou");
        linha("conexão pppoe", "yes", R"({"clientes":[{"id":1,"use_peer_dns":"yes"}]})", "sim");
        linha("conexão pppoe", "talvez", R"({"clientes":[{"id":1,"auto_reconnect":"talvez"},{"id":2}]})",
              "ilegível");
        linha("conexão l2tp", "talvez", R"({"clientes":[{"id":1,"route_default":"x"},{"id":2}]})", "ilegível");
        linha("usuário que disca", "TRUE", R"({"secrets":[{"id":1,"disabled":"TRUE"}]})", "sim");
        linha("usuário que disca", "talvez", R"({"secrets":[{"id":1,"disabled":2},{"id":2}]})", "ilegível");
        linha("servidor pppoe", "on", R"({"servers":[{"interface":"em1","enabled":"on"}]})", "sim");
        linha("servidor pppoe", "talvez",
              R"({"servers":[{"interface":"em1","tcp_mss_fix":"talvez"},{"interface":"em2"}]})", "ilegível");
        linha("servidor l2tp", "sim", R"({"running":"sim","ipsec":"sim"})", "sim");
        linha("servidor l2tp", "talvez", R"({"running":true,"ipsec":"talvez"})", "falhou");
        linha("disco", "não", R"({"discos":[{"name":"ada0","protegido":"não"}]})", "não");
        linha("disco", "talvez", R"({"discos":[{"name":"ada0","pode_particionar":"talvez"},{"name":"ada1"}]})",
              "ilegível");
        linha("detalhe do disco", "yes", R"({"hardware":{"Modelo":"x"},"protegido":"yes"})", "sim");
        linha("detalhe do disco", "talvez", R"({"hardware":{"Modelo":"x"},"protegido":"talvez"})", "falhou");
        linha("detalhe do disco", "partição talvez",
              R"({"particoes":[{"index":1,"pode_remover":"talvez"}],"protegido":false})", "falhou");
        linha("registro dns", "off", R"({"registros":[{"name":"a.lan","enabled":"off"}]})", "não");
        linha("registro dns", "talvez", R"({"registros":[{"name":"a.lan","enabled":"?"},{"name":"b.lan"}]})",
              "ilegível");
        linha("reserva dhcp", "talvez", R"({"reservas":[{"id":1,"enabled":"talvez"},{"id":2}]})", "ilegível");
        linha("faixa dhcp", "0", R"({"global":{},"subnets":[{"interface":"em1","enabled":"0"}]})", "não");
        linha("faixa dhcp", "talvez",
              R"({"global":{},"subnets":[{"interface":"em1","enabled":"talvez"},{"interface":"em2"}]})",
              "ilegível");
        linha("dhcp geral", "talvez", R"({"global":{"authoritative":"talvez"},"subnets":[]})", "falhou");
        linha("rota", "sim", R"({"rotas":[{"destino":"default","sistema":"sim"}]})", "sim");
        linha("rota", "talvez", R"({"rotas":[{"destino":"default","sistema":"talvez"},{"destino":"10.0.0.0/8"}]})",
              "ilegível");
        linha("placa", "talvez", R"({"interfaces":[{"nome":"em0","ativa":"talvez"},{"nome":"em1"}]})", "ilegível");
        linha("relógio", "on", R"({"datetime":"2026-12-17 22:07:44","ntp_rodando":"on"})", "sim");
        linha("relógio", "talvez", R"({"datetime":"2026-12-17 22:07:44","ntp_rodando":"talvez"})", "falhou");
        linha("desligamento", "1", R"({"acao":"desligar","pendente":1})", "sim");
        linha("desligamento", "talvez", R"({"acao":"desligar","pendente":"talvez"})", "falhou");
        linha("conta do sistema", "yes", R"({"usuarios":[{"usuario":"ana","protegida":"yes"}]})", "sim");
        linha("conta do sistema", "talvez",
              R"({"usuarios":[{"usuario":"root","protegida":"talvez"},{"usuario":"ana"}]})", "ilegível");
        linha("compartilhamento", "yes", R"({"shares":[{"name":"pub","guest_ok":"yes"}]})", "sim");
        linha("compartilhamento", "talvez", R"({"shares":[{"name":"pub","read_only":"talvez"},{"name":"fin"}]})",
              "ilegível");
        linha("conta smb", "talvez", R"({"usuarios":[{"username":"ana","enabled":2},{"username":"bia"}]})", "ilegível");
        linha("servidor de arquivos", "sim", R"({"enabled":"sim"})", "sim");
        linha("servidor de arquivos", "talvez", R"({"enabled":true,"wide_links":"talvez"})", "falhou");
        linha("conta ftp", "não", R"({"usuarios":[{"username":"ana","protegido":"não"}]})", "não");
        linha("conta ftp", "talvez", R"({"usuarios":[{"username":"ana","protegido":"x"},{"username":"bia"}]})",
              "ilegível");
        linha("servidor ftp", "on", R"({"root_login":"on"})", "sim");
        linha("servidor ftp", "talvez", R"({"root_login":"talvez"})", "falhou");
        linha("site", "0", R"({"vhosts":[{"id":1,"enabled":"0"}]})", "não");
        linha("site", "talvez", R"({"vhosts":[{"id":1,"php_enabled":"talvez"},{"id":2}]})", "ilegível");
        linha("servidor web", "talvez", R"({"keepalive":"talvez","vhosts":[]})", "falhou");
        linha("máquina virtual", "sim", R"({"install":"ok","vms":[{"name":"web01","autostart":"sim"}]})", "sim");
        linha("máquina virtual", "talvez", R"({"install":"ok","vms":[{"name":"web01","autostart":2},{"name":"db01"}]})",
              "ilegível");
        linha("rede virtual", "talvez", R"({"switches":[{"name":"lan","nat":"talvez"},{"name":"wan"}]})", "ilegível");
        linha("disco da máquina", "talvez", R"({"disks":[{"index":0,"cdrom":"talvez"},{"index":1}]})", "ilegível");
        linha("placa da máquina", "talvez", R"({"nics":[{"index":0,"rede_existe":"x"},{"index":1}]})", "ilegível");
        linha("ordem de arranque", "talvez", R"({"ordem":[{"nome":"web01","existe":"talvez"},{"nome":"db01"}]})",
              "ilegível");
        linha("placa do tráfego", "true", R"({"interfaces":[{"nome":"em0","primary":"true"}]})", "sim");
        linha("placa do tráfego", "talvez", R"({"interfaces":[{"nome":"em0","primary":2},{"nome":"em1"}]})",
              "ilegível");
        linha("amostra de tráfego", "talvez", R"({"aquecendo":"talvez","conexoes":[]})", "falhou");
        linha("ferramenta", "sim", R"({"disponivel":"sim"})", "sim");
        linha("ferramenta", "talvez", R"({"disponivel":"talvez"})", "falhou");
        linha("autoteste", "talvez", R"({"bpf":true,"cripto":"talvez"})", "falhou");
        linha("internet do painel", "sim", R"({"sistema":{"hostname":"zb"},"conectividade":{"internet":"sim"}})",
              "sim");
        linha("internet do painel", "talvez", R"({"sistema":{"hostname":"zb"},"conectividade":{"internet":"talvez"}})",
              "ilegível");
        linha("serviço do painel", "on", R"({"sistema":{"hostname":"zb"},"servicos":[{"nome":"sshd","ativo":"on"}]})",
              "sim");
        linha("serviço do painel", "talvez",
              R"({"sistema":{"hostname":"zb"},"servicos":[{"nome":"sshd","ativo":"talvez"}]})", "ilegível");
        linha("variáveis do banco", "ON", R"({"general_log":"ON"})", "sim");
        linha("variáveis do banco", "talvez", R"({"general_log":"talvez"})", "falhou");
        linha("atributo smart", "sim", R"({"attrs":[{"id":5,"critical_attr":"sim"}]})", "sim");
        linha("atributo smart", "talvez", R"({"attrs":[{"id":5,"critical_attr":"talvez"},{"id":9}]})", "ilegível");
        linha("registro de log", "talvez", R"({"logs":[{"nome":"messages","legivel":"talvez"},{"nome":"security"}]})",
              "ilegível");
    }
    void booleanosEmPalavras()
    {
        namespace d = zuna::dominio;
        QFETCH(QString, leitor);
        QFETCH(QByteArray, dados);
        const QJsonObject o = QJsonDocument::fromJson(dados).object();
        QVERIFY(!o.isEmpty());
        const auto dito = [](bool ok, bool valor) {
            return !ok ? QStringLiteral("falhou") : (valor ? QStringLiteral("sim") : QStringLiteral("não"));
        };
        // A list of one record: its flag, or "ilegível" when it was counted.
        const auto daLista = [&](bool ok, qsizetype ilegiveis, bool primeiro) {
            return ok && ilegiveis > 0 ? QStringLiteral("ilegível") : dito(ok, primeiro);
        };
        QString lido;
        if (leitor == QStringLiteral("serviço")) {
            const d::servico::Estado e = d::servico::Estado::doJson(o);
            lido = dito(e.valido, e.rodando);
        } else if (leitor == QStringLiteral("failover")) {
            const d::failover::Quadro q = d::failover::lerQuadro(o);
            lido = dito(q.valido, q.daemon_running);
        } else if (leitor == QStringLiteral("regra de failover")) {
            const d::failover::Quadro q = d::failover::lerQuadro(o);
            lido = daLista(q.valido, q.ilegiveis, q.regras.value(0).enabled);
        } else if (leitor == QStringLiteral("watchdog")) {
            const d::watchdog::Quadro q = d::watchdog::lerQuadro(o);
            lido = dito(q.valido, q.daemon_running);
        } else if (leitor == QStringLiteral("monitor")) {
            const d::watchdog::Quadro q = d::watchdog::lerQuadro(o);
            lido = daLista(q.valido, q.ilegiveis, q.monitores.value(0).enabled);
        } else if (leitor == QStringLiteral("fila de banda")) {
            le::ListaLida<d::banda::Fila> filas;
            const bool ok = d::banda::lerFilas(o, filas);
            const d::banda::Fila f = filas.value(0);
            // A queue kept out of the kernel is not in force.
            lido = daLista(ok, filas.ilegiveis, f.enabled && !f.no_kernel);
        } else if (leitor == QStringLiteral("regra de filtro")) {
            const d::filtros::Quadro q = d::filtros::lerQuadro(o);
            lido = daLista(q.valido, q.ilegiveis, q.regras.value(0).enabled);
        } else if (leitor == QStringLiteral("resgate")) {
            const d::configuracoes::Resgate r = d::configuracoes::lerResgate(o);
            lido = dito(r.valido, r.ligado);
        } else if (leitor == QStringLiteral("atualizações")) {
            const d::atualizacoes::Disponibilidade disp = d::atualizacoes::lerDisponibilidade(o);
            lido = dito(disp.valido, disp.temAtualizacao);
        } else if (leitor == QStringLiteral("conta do painel")) {
            const d::configuracoes::AcessoAoPainel a = d::configuracoes::lerAcessoAoPainel(o);
            lido = daLista(a.valido, a.ilegiveis, a.usuarios.value(0).permitido);
        } else if (leitor == QStringLiteral("conexão pppoe")) {
            le::ListaLida<d::ppp::ClientePppoe> l;
            const bool ok = d::ppp::lerClientesPppoe(o, l);
            const d::ppp::ClientePppoe c = l.value(0);
            lido = daLista(ok, l.ilegiveis, c.usarDnsDoProvedor || c.reconectar);
        } else if (leitor == QStringLiteral("conexão l2tp")) {
            le::ListaLida<d::ppp::ClienteL2tp> l;
            const bool ok = d::ppp::lerClientesL2tp(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).rotaPadrao);
        } else if (leitor == QStringLiteral("usuário que disca")) {
            le::ListaLida<d::ppp::UsuarioQueDisca> l;
            const bool ok = d::ppp::lerUsuariosQueDiscam(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).desativado);
        } else if (leitor == QStringLiteral("servidor pppoe")) {
            le::ListaLida<d::ppp::ServidorPppoe> l;
            const bool ok = d::ppp::lerServidoresPppoe(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).ligado);
        } else if (leitor == QStringLiteral("servidor l2tp")) {
            const d::ppp::EstadoDoServidorL2tp e = d::ppp::lerEstadoDoServidorL2tp(o);
            lido = dito(e.valido, e.rodando && e.ipsecRodando);
        } else if (leitor == QStringLiteral("disco")) {
            const le::ListaLida<d::discos::Disco> l = d::discos::lerDiscos(le::lista(o, "discos"));
            lido = daLista(!l.nenhumLegivel(), l.ilegiveis, l.value(0).protegido);
        } else if (leitor == QStringLiteral("detalhe do disco")) {
            const d::discos::Info i = d::discos::lerInfo(o);
            lido = dito(i.valido, i.protegido);
        } else if (leitor == QStringLiteral("registro dns")) {
            le::ListaLida<d::dns::RegistroLocal> l;
            const bool ok = d::dns::lerRegistros(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).enabled);
        } else if (leitor == QStringLiteral("reserva dhcp")) {
            le::ListaLida<d::dhcp::Reserva> l;
            const bool ok = d::dhcp::lerReservas(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).enabled);
        } else if (leitor == QStringLiteral("relógio")) {
            const d::hora::Estado e = d::hora::lerEstado(o);
            lido = dito(e.valido, e.ntpRodando);
        } else if (leitor == QStringLiteral("desligamento")) {
            const d::energia::Estado e = d::energia::lerEstado(o);
            lido = dito(e.valido, e.pendente);
        } else if (leitor == QStringLiteral("rota")) {
            QList<d::rotas::Rota> rotas;
            le::ContagemDaLista contagem;
            const bool ok = d::rotas::lerRotas(o, rotas, &contagem);
            lido = daLista(ok, contagem.ilegiveis, rotas.value(0).sistema);
        } else if (leitor == QStringLiteral("placa")) {
            QList<d::interfaces::Placa> placas;
            le::ContagemDaLista contagem;
            const bool ok = d::interfaces::lerPlacas(o, placas, &contagem);
            lido = daLista(ok, contagem.ilegiveis, placas.value(0).ativa);
        } else if (leitor == QStringLiteral("conta do sistema")) {
            const d::usuarios::Lista l = d::usuarios::lerLista(o);
            lido = daLista(l.valido, l.ilegiveis, l.contas.value(0).protegida);
        } else if (leitor == QStringLiteral("faixa dhcp") || leitor == QStringLiteral("dhcp geral")) {
            d::dhcp::Config c;
            const bool ok = d::dhcp::lerConfig(o, c);
            lido = daLista(ok, c.subnets.ilegiveis, c.subnets.value(0).enabled);
        } else if (leitor == QStringLiteral("compartilhamento")) {
            le::ListaLida<d::arquivos::Compartilhamento> l;
            const bool ok = d::arquivos::lerCompartilhamentos(o, l);
            const d::arquivos::Compartilhamento c = l.value(0);
            lido = daLista(ok, l.ilegiveis, c.guest_ok || !c.read_only);
        } else if (leitor == QStringLiteral("conta smb")) {
            const le::ListaLida<d::arquivos::Conta> l = d::arquivos::lerContas(o);
            lido = daLista(!l.nenhumLegivel(), l.ilegiveis, l.value(0).enabled);
        } else if (leitor == QStringLiteral("servidor de arquivos")) {
            const d::arquivos::ConfiguracaoGlobal c = d::arquivos::lerConfiguracaoGlobal(o);
            lido = dito(c.valido, c.enabled);
        } else if (leitor == QStringLiteral("conta ftp")) {
            const le::ListaLida<d::ftp::Conta> l = d::ftp::lerContas(o);
            lido = daLista(!l.nenhumLegivel(), l.ilegiveis, l.value(0).protegido);
        } else if (leitor == QStringLiteral("servidor ftp")) {
            const d::ftp::Configuracao c = d::ftp::lerConfiguracao(o);
            lido = dito(c.valido, c.root_login);
        } else if (leitor == QStringLiteral("site") || leitor == QStringLiteral("servidor web")) {
            const d::servidorweb::Config c = d::servidorweb::lerConfig(o);
            lido = daLista(c.valido && !c.vhosts.nenhumLegivel(), c.vhosts.ilegiveis, c.vhosts.value(0).enabled);
        } else if (leitor == QStringLiteral("máquina virtual")) {
            const d::virtualizacao::Quadro q = d::virtualizacao::lerQuadro(o);
            lido = daLista(q.valido, q.ilegiveis, q.maquinas.value(0).arranqueAutomatico);
        } else if (leitor == QStringLiteral("rede virtual")) {
            le::ListaLida<d::virtualizacao::RedeVirtual> l;
            const bool ok = d::virtualizacao::lerRedes(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).nat);
        } else if (leitor == QStringLiteral("disco da máquina")) {
            le::ListaLida<d::virtualizacao::DiscoDaMaquina> l;
            const bool ok = d::virtualizacao::lerDiscosDaMaquina(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).ehLeitor);
        } else if (leitor == QStringLiteral("placa da máquina")) {
            le::ListaLida<d::virtualizacao::PlacaDaMaquina> l;
            const bool ok = d::virtualizacao::lerPlacasDaMaquina(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).redeExiste);
        } else if (leitor == QStringLiteral("ordem de arranque")) {
            const d::virtualizacao::OrdemDeArranque a = d::virtualizacao::lerOrdemDeArranque(o);
            lido = daLista(!a.itens.nenhumLegivel(), a.itens.ilegiveis, a.itens.value(0).existe);
        } else if (leitor == QStringLiteral("placa do tráfego")) {
            const le::ListaLida<d::zunatraf::Placa> l = d::zunatraf::lerPlacas(o);
            lido = daLista(!l.nenhumLegivel(), l.ilegiveis, l.value(0).primary);
        } else if (leitor == QStringLiteral("amostra de tráfego")) {
            const d::zunatraf::Amostra a = d::zunatraf::lerAmostra(o);
            lido = dito(a.valido, a.aquecendo);
        } else if (leitor == QStringLiteral("ferramenta")) {
            const d::ferramentas::Disponibilidade a = d::ferramentas::Disponibilidade::doJson(o);
            lido = dito(a.valido, a.disponivel);
        } else if (leitor == QStringLiteral("autoteste")) {
            const d::descoberta::Autoteste a = d::descoberta::lerAutoteste(o);
            lido = dito(a.valido, a.bpf && a.cripto);
        } else if (leitor == QStringLiteral("internet do painel")) {
            const d::Resumo r = d::Resumo::doJson(o);
            lido = daLista(r.valido, r.internetIlegivel ? 1 : 0, r.internet);
        } else if (leitor == QStringLiteral("serviço do painel")) {
            const d::Resumo r = d::Resumo::doJson(o);
            const d::ServicoInfo s = r.servicos.value(0);
            lido = daLista(r.valido && r.servicos.size() == 1, s.ativoIlegivel ? 1 : 0, s.ativo);
        } else if (leitor == QStringLiteral("variáveis do banco")) {
            const d::bancos::Variaveis v = d::bancos::lerVariaveis(o, d::bancos::MariaDB);
            lido = dito(v.valido, d::bancos::valorLigado(v, QStringLiteral("general_log")));
        } else if (leitor == QStringLiteral("atributo smart")) {
            const d::discos::DetalheSmart s = d::discos::lerDetalheSmart(o);
            lido = daLista(s.valido, s.ilegiveis, s.atributos.value(0).critico);
        } else if (leitor == QStringLiteral("registro de log")) {
            le::ListaLida<d::logs::Arquivo> l;
            const bool ok = d::logs::lerArquivos(o, l);
            lido = daLista(ok, l.ilegiveis, l.value(0).legivel);
        } else {
            const d::ip::Enderecos e = d::ip::lerEnderecos(o);
            lido = dito(e.valido, e.dhcp);
        }
        QTEST(lido, "lido");
    }

private:
    // Every reader of the tables above, by the name its row gives it.
    struct DaTabela {
        QString nome;
        QString campo;
        QJsonValue bom;
    };
    static QList<DaTabela> leitoresDaTabela()
    {
        struct Leitor {
            const char* nome;
            const char* campo;
            QJsonValue bom;
        };
        const Leitor leitores[] = {{"filtros", "id", 1},
                                   {"nat", "id", 1},
                                   {"mangle", "id", 1},
                                   {"rotas", "destino", QStringLiteral("10.0.0.0/8")},
                                   {"placas", "nome", QStringLiteral("em0")},
                                   {"vlans", "nome", QStringLiteral("vlan10")},
                                   {"vxlans", "nome", QStringLiteral("vxlan5")},
                                   {"reservas dhcp", "id", 1},
                                   {"registros dns", "name", QStringLiteral("impressora.lan")},
                                   {"cache dns", "name", QStringLiteral("exemplo.com")},
                                   {"usuários", "usuario", QStringLiteral("ana")},
                                   {"discos", "name", QStringLiteral("ada0")},
                                   {"pools zfs", "name", QStringLiteral("tank")},
                                   {"discos livres zfs", "name", QStringLiteral("ada1")},
                                   {"datasets zfs", "name", QStringLiteral("tank/dados")},
                                   {"snapshots zfs", "name", QStringLiteral("tank/dados@ontem")},
                                   {"políticas zfs", "dataset", QStringLiteral("tank/dados")},
                                   {"destinos zfs", "name", QStringLiteral("fora")},
                                   {"ambientes de boot", "name", QStringLiteral("default")},
                                   {"filas de banda", "id", 1},
                                   {"monitores", "id", QStringLiteral("m1")},
                                   {"regras de failover", "id", QStringLiteral("r1")},
                                   {"endereços entregues dhcp", "ip", QStringLiteral("10.0.0.10")},
                                   {"resumo dhcp", "interface", QStringLiteral("em1")},
                                   {"montagens", "device", QStringLiteral("/dev/da0s1")},
                                   {"saúde smart", "device", QStringLiteral("ada0")},
                                   {"máquinas virtuais", "name", QStringLiteral("web01")},
                                   {"redes virtuais", "name", QStringLiteral("lan")},
                                   {"discos da máquina", "index", 0},
                                   {"placas da máquina", "index", 0},
                                   {"retratos", "snap", QStringLiteral("antes")},
                                   {"ordem de arranque", "nome", QStringLiteral("web01")}};
        QList<DaTabela> saida;
        for (const Leitor& l : leitores)
            saida.append({QString::fromLatin1(l.nome), QString::fromLatin1(l.campo), l.bom});
        return saida;
    }

    static LidoDaLista lerEmQualquerTabela(const QString& leitor, const QJsonValue& lista)
    {
        if (leitor.startsWith(QLatin1String("s:"))) {
            const QString nome = leitor.mid(2);
            for (const servicosIlegiveis::Leitor& l : servicosIlegiveis::kLeitores)
                if (nome == QString::fromUtf8(l.nome))
                    return servicosIlegiveis::ler(nome, resposta(QString::fromLatin1(l.lista), lista));
        }
        if (leitor.startsWith(QLatin1String("e:"))) {
            const QString nome = leitor.mid(2);
            for (const escolhasIlegiveis::Leitor& l : escolhasIlegiveis::kLeitores)
                if (nome == QString::fromUtf8(l.nome))
                    return escolhasIlegiveis::ler(nome, QString::fromLatin1(l.lista), lista);
        }
        if (leitor.startsWith(QLatin1String("n:"))) {
            const QString nome = leitor.mid(2);
            for (const nomeados::Leitor& l : nomeados::kLeitores)
                if (nome == QString::fromUtf8(l.nome))
                    return nomeados::ler(nome, resposta(QString::fromLatin1(l.lista), lista));
        }
        return ler(leitor, lista);
    }

    template <typename T>
    static LidoDaLista lidoDaListaLida(bool (*lerLista)(const QJsonObject&, le::ListaLida<T>&), const QString& chave,
                                       const QJsonValue& elementos)
    {
        le::ListaLida<T> lista;
        const bool ok = lerLista(resposta(chave, elementos), lista);
        return {ok, lista.size(), lista.ilegiveis};
    }

    static LidoDaLista ler(const QString& leitor, const QJsonValue& elementos)
    {
        namespace d = zuna::dominio;
        if (leitor == QLatin1String("filtros"))
            return lidoDoQuadro(d::filtros::lerQuadro(resposta(QStringLiteral("regras"), elementos)));
        if (leitor == QLatin1String("nat"))
            return lidoDoQuadro(d::nat::lerQuadro(resposta(QStringLiteral("regras"), elementos)));
        if (leitor == QLatin1String("mangle"))
            return lidoDoQuadro(d::mangle::lerQuadro(resposta(QStringLiteral("regras"), elementos)));
        le::ContagemDaLista contagem;
        if (leitor == QLatin1String("rotas")) {
            QList<d::rotas::Rota> rotas;
            const bool ok = d::rotas::lerRotas(resposta(QStringLiteral("rotas"), elementos), rotas, &contagem);
            return {ok, rotas.size(), contagem.ilegiveis};
        }
        if (leitor == QLatin1String("vlans")) {
            le::ListaLida<d::interfaces::Vlan> vlans;
            const bool ok = d::interfaces::lerVlans(resposta(QStringLiteral("vlans"), elementos), vlans);
            return {ok, vlans.size(), vlans.ilegiveis};
        }
        if (leitor == QLatin1String("reservas dhcp"))
            return lidoDaListaLida<d::dhcp::Reserva>(d::dhcp::lerReservas, QStringLiteral("reservas"), elementos);
        if (leitor == QLatin1String("registros dns"))
            return lidoDaListaLida<d::dns::RegistroLocal>(d::dns::lerRegistros, QStringLiteral("registros"), elementos);
        if (leitor == QLatin1String("cache dns"))
            return lidoDaListaLida<d::dns::EntradaDeCache>(d::dns::lerCache, QStringLiteral("entradas"), elementos);
        if (leitor == QLatin1String("usuários")) {
            const d::usuarios::Lista l = d::usuarios::lerLista(resposta(QStringLiteral("usuarios"), elementos));
            return {l.valido, l.contas.size(), l.ilegiveis};
        }
        if (leitor == QLatin1String("discos")) {
            // The disks' reader takes the list; an array held under "discos" that
            // reads none is a failed read (pedirDiscos).
            const le::ListaLida<d::discos::Disco> discos = d::discos::lerDiscos(elementos.toArray());
            return {discos.ilegiveis == 0 || !discos.isEmpty(), discos.size(), discos.ilegiveis};
        }
        if (leitor == QLatin1String("endereços entregues dhcp")) {
            le::ListaLida<d::dhcp::Aluguel> alugueis;
            const bool ok = d::dhcp::lerAlugueis(resposta(QStringLiteral("leases"), elementos), alugueis);
            return {ok, alugueis.size(), alugueis.ilegiveis};
        }
        if (leitor == QLatin1String("resumo dhcp")) {
            d::dhcp::ResumoDeAlugueis r;
            const bool ok = d::dhcp::lerResumo(resposta(QStringLiteral("pools"), elementos), r);
            return {ok, r.pools.size(), r.faixasIlegiveis};
        }
        if (leitor == QLatin1String("montagens")) {
            // Read as pedirMontagens does: mounts none readable fail the read.
            const le::ListaLida<d::discos::MontagemDisco> m = d::discos::lerMontagens(elementos.toArray(), true);
            return {!(m.isEmpty() && m.ilegiveis > 0), m.size(), m.ilegiveis};
        }
        if (leitor == QLatin1String("saúde smart"))
            return lidoDaListaLida<d::discos::SaudeDisco>(d::discos::lerListaDeSaude, QStringLiteral("discos"),
                                                          elementos);
        namespace vz = d::virtualizacao;
        if (leitor == QLatin1String("máquinas virtuais")) {
            const vz::Quadro q = vz::lerQuadro(
                QJsonObject{{QStringLiteral("install"), QStringLiteral("ok")}, {QStringLiteral("vms"), elementos}});
            return {q.valido, q.maquinas.size(), q.ilegiveis};
        }
        if (leitor == QLatin1String("redes virtuais"))
            return lidoDaListaLida<vz::RedeVirtual>(vz::lerRedes, QStringLiteral("switches"), elementos);
        if (leitor == QLatin1String("retratos"))
            return lidoDaListaLida<vz::Retrato>(vz::lerRetratos, QStringLiteral("snapshots"), elementos);
        if (leitor == QLatin1String("ordem de arranque")) {
            // Read as pedirOrdemDeArranque does: machines none readable fail the read.
            const vz::OrdemDeArranque o = vz::lerOrdemDeArranque(resposta(QStringLiteral("ordem"), elementos));
            return {o.itens.ilegiveis == 0 || !o.itens.isEmpty(), o.itens.size(), o.itens.ilegiveis};
        }
        if (leitor == QLatin1String("discos da máquina"))
            return lidoDaListaLida<vz::DiscoDaMaquina>(vz::lerDiscosDaMaquina, QStringLiteral("disks"), elementos);
        if (leitor == QLatin1String("placas da máquina"))
            return lidoDaListaLida<vz::PlacaDaMaquina>(vz::lerPlacasDaMaquina, QStringLiteral("nics"), elementos);
        namespace zfs = d::zfs;
        if (leitor == QLatin1String("pools zfs"))
            return lidoDaListaLida<zfs::Pool>(zfs::lerPools, QStringLiteral("pools"), elementos);
        if (leitor == QLatin1String("discos livres zfs"))
            return lidoDaListaLida<zfs::DiscoLivre>(zfs::lerDiscosLivres, QStringLiteral("discos"), elementos);
        if (leitor == QLatin1String("datasets zfs"))
            return lidoDaListaLida<zfs::Dataset>(zfs::lerDatasets, QStringLiteral("datasets"), elementos);
        if (leitor == QLatin1String("snapshots zfs"))
            return lidoDaListaLida<zfs::Snapshot>(zfs::lerSnapshots, QStringLiteral("snapshots"), elementos);
        if (leitor == QLatin1String("políticas zfs"))
            return lidoDaListaLida<zfs::Politica>(zfs::lerPoliticas, QStringLiteral("policies"), elementos);
        if (leitor == QLatin1String("destinos zfs"))
            return lidoDaListaLida<zfs::Destino>(zfs::lerDestinos, QStringLiteral("destinations"), elementos);
        if (leitor == QLatin1String("ambientes de boot")) {
            const zfs::ListaBes l = zfs::lerListaBes(resposta(QStringLiteral("bes"), elementos));
            return {l.valido, l.bes.size(), l.ilegiveis};
        }
        if (leitor == QLatin1String("filas de banda"))
            return lidoDaListaLida<d::banda::Fila>(d::banda::lerFilas, QStringLiteral("filas"), elementos);
        if (leitor == QLatin1String("monitores")) {
            const d::watchdog::Quadro q = d::watchdog::lerQuadro(resposta(QStringLiteral("monitores"), elementos));
            return {q.valido, q.monitores.size(), q.ilegiveis};
        }
        if (leitor == QLatin1String("regras de failover"))
            return lidoDoQuadro(d::failover::lerQuadro(resposta(QStringLiteral("regras"), elementos)));
        if (leitor == QLatin1String("vxlans")) {
            le::ListaLida<d::interfaces::Vxlan> vxlans;
            const bool ok = d::interfaces::lerVxlans(resposta(QStringLiteral("vxlans"), elementos), vxlans);
            return {ok, vxlans.size(), vxlans.ilegiveis};
        }
        QList<d::interfaces::Placa> placas;
        const bool ok = d::interfaces::lerPlacas(resposta(QStringLiteral("interfaces"), elementos), placas, &contagem);
        return {ok, placas.size(), contagem.ilegiveis};
    }
};

ZUNA_TESTE_MAIN(tst_listas_ilegiveis, TesteListasIlegiveis)
#include "tst_listas_ilegiveis.moc"
