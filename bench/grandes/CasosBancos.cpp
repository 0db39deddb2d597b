// The database screen with a server that holds what a big installation
// holds: thousands of bases, accounts and running queries, a base with tens
// of thousands of objects, and an SQL query that answers tens of thousands of
// rows.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "databases/AbaConsoleSqlBanco.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/TelaBancos.h"
#include "shell/Abas.h"
#include "shell/Dialogo.h"
#include "simulador/Cenario.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>

namespace zuna::bancada {

namespace {

const QString kMariaDbGrande = QStringLiteral("ServidorMariaDB");

void mudarMariaDbGrande(teste::EquipamentoSimulado& eq, const std::function<void(QJsonObject&)>& mudanca)
{
    QJsonObject e = eq.estado(kMariaDbGrande);
    mudanca(e);
    eq.definirEstado(kMariaDbGrande, e);
}

// `quantas` tables named tabela_00000…, each with two columns and `registros`
// rows of its own.
QJsonArray tabelasGrandes(int quantas, int registros = 0)
{
    const QJsonArray colunas{
        QJsonObject{{QStringLiteral("nome"), QStringLiteral("id")},
                    {QStringLiteral("tipo"), QStringLiteral("int(11)")},
                    {QStringLiteral("chave"), QStringLiteral("PRI")},
                    {QStringLiteral("nulo"), false},
                    {QStringLiteral("extra"), QStringLiteral("auto_increment")}},
        QJsonObject{{QStringLiteral("nome"), QStringLiteral("descricao")},
                    {QStringLiteral("tipo"), QStringLiteral("varchar(120)")},
                    {QStringLiteral("chave"), QString()},
                    {QStringLiteral("nulo"), true},
                    {QStringLiteral("extra"), QString()}}};
    QJsonArray linhas;
    for (int r = 0; r < registros; ++r)
        linhas.append(QJsonArray{r + 1, QStringLiteral("item número %1 do estoque").arg(r + 1)});
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("tabela_%1").arg(i, 5, 10, QLatin1Char('0'))},
                                 {QStringLiteral("motor"), QStringLiteral("InnoDB")},
                                 {QStringLiteral("tamanho"), QStringLiteral("16.0 KB")},
                                 {QStringLiteral("linhas"), registros},
                                 {QStringLiteral("livre"), QStringLiteral("0 B")},
                                 {QStringLiteral("colacao"), QStringLiteral("utf8mb4_general_ci")},
                                 {QStringLiteral("criada"), QStringLiteral("2026-03-02 10:14")},
                                 {QStringLiteral("colunas"), colunas},
                                 {QStringLiteral("registros"), linhas}});
    return lista;
}

// Shows the engine page's tab `aba` ("explorador", "sql", "manutencao").
TelaBancos* telaDeBancos(Tela* tela)
{
    return qobject_cast<TelaBancos*>(tela);
}

} // namespace

QList<CasoGrande> casosDeBancos()
{
    QList<CasoGrande> casos;

    CasoGrande bases;
    bases.nome = QStringLiteral("Bancos: 2000 bases");
    bases.tela = QStringLiteral("sgdb");
    bases.semear = [](teste::EquipamentoSimulado& eq) {
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            QJsonArray lista = e.value(QLatin1String("bases")).toArray();
            for (int i = 0; i < 2000; ++i)
                lista.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("cliente_%1").arg(i, 4, 10, QLatin1Char('0'))},
                                         {QStringLiteral("tamanho"), 7364610.0 + i},
                                         {QStringLiteral("tabelas"), QJsonArray()}});
            e.insert(QStringLiteral("bases"), lista);
        });
    };
    bases.agir = [](Tela* tela) {
        if (TelaBancos* t = telaDeBancos(tela))
            t->paginasDoBanco()[0].pagina->abas->mostrar(QStringLiteral("explorador"));
    };
    casos << bases;

    CasoGrande objetos;
    objetos.nome = QStringLiteral("Bancos: explorador com 20000 tabelas");
    objetos.tela = QStringLiteral("sgdb");
    objetos.semear = [](teste::EquipamentoSimulado& eq) {
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            // The first base of use, the one the explorer reads first.
            QJsonArray lista = e.value(QLatin1String("bases")).toArray();
            lista.prepend(QJsonObject{{QStringLiteral("nome"), QStringLiteral("aaa_erp")},
                                      {QStringLiteral("tamanho"), QStringLiteral("2.1 GB")},
                                      {QStringLiteral("tabelas"), tabelasGrandes(20000)}});
            e.insert(QStringLiteral("bases"), lista);
        });
    };
    objetos.agir = bases.agir;
    casos << objetos;

    CasoGrande contas;
    contas.nome = QStringLiteral("Bancos: 5000 contas");
    contas.tela = QStringLiteral("sgdb");
    contas.semear = [](teste::EquipamentoSimulado& eq) {
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            QJsonArray lista = e.value(QLatin1String("contas")).toArray();
            for (int i = 0; i < 5000; ++i)
                lista.append(QJsonObject{{QStringLiteral("user"), QStringLiteral("app_%1").arg(i)},
                                         {QStringLiteral("host"), i % 3 == 0 ? QStringLiteral("%") : QStringLiteral("localhost")},
                                         {QStringLiteral("senha"), QStringLiteral("x")},
                                         {QStringLiteral("role"), false},
                                         {QStringLiteral("sistema"), false},
                                         {QStringLiteral("grants"), QJsonArray()}});
            e.insert(QStringLiteral("contas"), lista);
        });
    };
    casos << contas;

    CasoGrande consultas;
    consultas.nome = QStringLiteral("Bancos: 5000 consultas em execução");
    consultas.tela = QStringLiteral("sgdb");
    consultas.semear = [](teste::EquipamentoSimulado& eq) {
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            QJsonArray lista;
            for (int i = 0; i < 5000; ++i)
                lista.append(QJsonObject{
                    {QStringLiteral("id"), 100 + i},
                    {QStringLiteral("user"), QStringLiteral("app_%1").arg(i % 40)},
                    {QStringLiteral("host"), QStringLiteral("10.0.%1.%2:5%3").arg(i / 250).arg(i % 250).arg(i % 1000)},
                    {QStringLiteral("db"), QStringLiteral("loja")},
                    {QStringLiteral("command"), QStringLiteral("Query")},
                    {QStringLiteral("state"), QStringLiteral("Sending data")},
                    {QStringLiteral("info"), QStringLiteral("SELECT * FROM pedidos WHERE cliente = %1 ORDER BY data").arg(i)},
                    {QStringLiteral("time"), i % 90}});
            e.insert(QStringLiteral("processos"), lista);
        });
    };
    casos << consultas;

    CasoGrande sql;
    sql.nome = QStringLiteral("Bancos: console SQL com 20000 linhas");
    sql.tela = QStringLiteral("sgdb");
    sql.semear = [](teste::EquipamentoSimulado& eq) {
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            QJsonArray lista = e.value(QLatin1String("bases")).toArray();
            lista.prepend(QJsonObject{{QStringLiteral("nome"), QStringLiteral("aaa_erp")},
                                      {QStringLiteral("tamanho"), QStringLiteral("64.0 MB")},
                                      {QStringLiteral("tabelas"), tabelasGrandes(1, 20000)}});
            e.insert(QStringLiteral("bases"), lista);
            e.insert(QStringLiteral("limite_de_linhas_sql"), 100000);
        });
    };
    sql.agir = [](Tela* tela) {
        TelaBancos* t = telaDeBancos(tela);
        if (!t)
            return;
        const TelaBancos::PaginaDoBanco& p = t->paginasDoBanco()[0];
        p.pagina->abas->mostrar(QStringLiteral("sql"));
        p.seletorDeBaseDoSql->setCurrentIndex(p.seletorDeBaseDoSql->findData(QStringLiteral("aaa_erp")));
        p.editorDeSql->setPlainText(QStringLiteral("SELECT * FROM tabela_00000"));
        t->rodarSqlDaAba(0);
    };
    casos << sql;

    // "Ver as primeiras linhas" asks for 50 rows; this appliance sends
    // 5000 rows of 20 columns whatever it is asked.
    CasoGrande dados;
    dados.nome = QStringLiteral("Bancos: dados de tabela com 5000 linhas × 20 colunas");
    dados.tela = QStringLiteral("sgdb");
    dados.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray colunas;
        for (int c = 0; c < 20; ++c)
            colunas.append(QStringLiteral("coluna_%1").arg(c));
        QJsonArray linhas;
        for (int l = 0; l < 5000; ++l) {
            QJsonArray celulas;
            for (int c = 0; c < 20; ++c)
                celulas.append(QStringLiteral("https://exemplo.com.br/catalogo/produto/%1/foto/%2.jpg").arg(l).arg(c));
            linhas.append(celulas);
        }
        const QJsonObject resposta{{QStringLiteral("ok"), true},
                                   {QStringLiteral("dados"),
                                    QJsonObject{{QStringLiteral("columns"), colunas},
                                                {QStringLiteral("rows"), linhas},
                                                {QStringLiteral("total"), 5000}}}};
        sim::Falha propria = sim::Falha::lixo();
        propria.texto = QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
        eq.definirFalha(kMariaDbGrande, QStringLiteral("tabela-dados"), propria);
    };
    dados.agir = [](Tela* tela) {
        TelaBancos* t = telaDeBancos(tela);
        if (!t)
            return;
        // The dialog is built, laid out for a moment and closed.
        Dialogo::definirGanchoDeTeste([](QDialog* d) {
            deixarCorrer(500);
            d->accept();
        });
        t->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(300);
        Dialogo::definirGanchoDeTeste({});
    };
    casos << dados;

    // A result of a few rows and tens of thousands of named columns.
    CasoGrande largas;
    largas.nome = QStringLiteral("Bancos: dados de tabela com 50 linhas × 20000 colunas com nome");
    largas.tela = QStringLiteral("sgdb");
    largas.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray colunas;
        for (int c = 0; c < 20000; ++c)
            colunas.append(QStringLiteral("coluna_%1").arg(c));
        QJsonArray linhas;
        for (int l = 0; l < 50; ++l) {
            QJsonArray celulas;
            for (int c = 0; c < 20000; ++c)
                celulas.append(QStringLiteral("%1.%2").arg(l).arg(c));
            linhas.append(celulas);
        }
        const QJsonObject resposta{{QStringLiteral("ok"), true},
                                   {QStringLiteral("dados"),
                                    QJsonObject{{QStringLiteral("columns"), colunas},
                                                {QStringLiteral("rows"), linhas},
                                                {QStringLiteral("total"), 50}}}};
        sim::Falha propria = sim::Falha::lixo();
        propria.texto = QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n';
        eq.definirFalha(kMariaDbGrande, QStringLiteral("tabela-dados"), propria);
    };
    largas.agir = dados.agir;
    casos << largas;

    // Two hundred thousand bases fill the page's base choosers, then a read
    // that finds a few of them fills them again.
    CasoGrande muitasBases;
    muitasBases.nome = QStringLiteral("Bancos: 200000 bases nos seletores, depois 10");
    muitasBases.tela = QStringLiteral("sgdb");
    static teste::EquipamentoSimulado* semeado = nullptr;
    muitasBases.semear = [](teste::EquipamentoSimulado& eq) {
        semeado = &eq;
        mudarMariaDbGrande(eq, [](QJsonObject& e) {
            QJsonArray lista = e.value(QLatin1String("bases")).toArray();
            for (int i = 0; i < 200000; ++i)
                lista.append(QJsonObject{{QStringLiteral("nome"), QStringLiteral("cliente_%1").arg(i, 6, 10, QLatin1Char('0'))},
                                         {QStringLiteral("tamanho"), 7364610.0},
                                         {QStringLiteral("tabelas"), QJsonArray()}});
            e.insert(QStringLiteral("bases"), lista);
        });
    };
    muitasBases.agir = [](Tela* tela) {
        TelaBancos* t = telaDeBancos(tela);
        if (!t || !semeado)
            return;
        teste::esperarSemPedidos(120000);
        deixarCorrer(500);
        // The list shrinks: the choosers let the long one go.
        QJsonObject e = semeado->estado(kMariaDbGrande);
        QJsonArray poucas;
        const QJsonArray todas = e.value(QLatin1String("bases")).toArray();
        for (int i = 0; i < 10 && i < todas.size(); ++i)
            poucas.append(todas.at(i));
        e.insert(QStringLiteral("bases"), poucas);
        semeado->definirEstado(kMariaDbGrande, e);
        t->recarregarPagina(0);
        teste::esperarSemPedidos(120000);
        deixarCorrer(500);
    };
    casos << muitasBases;

    return casos;
}

} // namespace zuna::bancada
