// The file, FTP and web servers with the lists a large office reaches: tens
// of thousands of shares, accounts, sessions and sites. Some shares name an
// account that does not exist or take visitors with writing, so the shares
// table carries reason rows too.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

constexpr int kMuitos = 20000;

// The screen's tabs (every service screen has one zuna::Abas).
void mostrarAba(Tela* tela, const QString& id)
{
    if (auto* abas = tela->findChild<Abas*>())
        abas->mostrar(id);
}

void semearArquivos(teste::EquipamentoSimulado& eq)
{
    const QString ferramenta = QStringLiteral("ServidorArquivos");
    QJsonObject estado = eq.estado(ferramenta);
    QJsonArray shares;
    QJsonArray contas;
    QJsonObject pastas = estado.value(QLatin1String("pastas")).toObject();
    for (int i = 0; i < kMuitos; ++i) {
        const QString conta = QStringLiteral("usuario%1").arg(i, 5, 10, QLatin1Char('0'));
        contas.append(QJsonObject{{QStringLiteral("username"), conta},
                                  {QStringLiteral("full_name"), QStringLiteral("Pessoa número %1 do setor %2")
                                                                    .arg(QString::number(i), QString::number(i % 40))},
                                  {QStringLiteral("enabled"), i % 9 != 0},
                                  {QStringLiteral("is_zuna_smb"), i % 50 != 0},
                                  {QStringLiteral("senha"), QStringLiteral("x")}});
        const QString pasta = QStringLiteral("/HD_01/setores/setor-%1/pasta-%2")
                                  .arg(QString::number(i % 40), QString::number(i));
        if (i % 10 != 0)
            pastas.insert(pasta, QJsonObject{{QStringLiteral("modo"), QStringLiteral("0770")},
                                             {QStringLiteral("dono"), QStringLiteral("root")},
                                             {QStringLiteral("grupo"), QStringLiteral("wheel")},
                                             {QStringLiteral("livre"), QStringLiteral("412 GB")},
                                             {QStringLiteral("total"), QStringLiteral("931 GB")},
                                             {QStringLiteral("uso"), QStringLiteral("56%")}});
        // Every 7th takes visitors and writing; every 13th names a missing account.
        const bool visitante = i % 7 == 0;
        const QString quem = i % 13 == 0 ? QStringLiteral("ninguem%1 %2").arg(QString::number(i), conta) : conta;
        shares.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                  {QStringLiteral("name"), QStringLiteral("pasta%1").arg(i, 5, 10, QLatin1Char('0'))},
                                  {QStringLiteral("path"), pasta},
                                  {QStringLiteral("comment"), QStringLiteral("Pasta do setor %1").arg(i % 40)},
                                  {QStringLiteral("valid_users"), visitante ? QString() : quem},
                                  {QStringLiteral("hosts_allow"), QString()},
                                  {QStringLiteral("hosts_deny"), QString()},
                                  {QStringLiteral("browseable"), true},
                                  {QStringLiteral("read_only"), !visitante && i % 3 != 0},
                                  {QStringLiteral("guest_ok"), visitante},
                                  {QStringLiteral("create_mask"), QStringLiteral("0660")},
                                  {QStringLiteral("directory_mask"), QStringLiteral("0770")},
                                  {QStringLiteral("force_user"), QString()},
                                  {QStringLiteral("force_group"), QString()},
                                  {QStringLiteral("write_list"), QString()},
                                  {QStringLiteral("read_list"), QString()},
                                  {QStringLiteral("force_create_mode"), QString()},
                                  {QStringLiteral("force_directory_mode"), QString()},
                                  {QStringLiteral("hide_unreadable"), QString()}});
    }
    estado.insert(QStringLiteral("shares"), shares);
    estado.insert(QStringLiteral("usuarios"), contas);
    estado.insert(QStringLiteral("pastas"), pastas);
    estado.insert(QStringLiteral("proximo_id"), kMuitos + 1);
    eq.definirEstado(ferramenta, estado);
}

void semearFtp(teste::EquipamentoSimulado& eq)
{
    const QString ferramenta = QStringLiteral("ServidorFTP");
    QJsonObject estado = eq.estado(ferramenta);
    QJsonArray contas;
    QJsonArray sessoes;
    for (int i = 0; i < kMuitos; ++i) {
        const QString conta = QStringLiteral("ftp%1").arg(i, 5, 10, QLatin1Char('0'));
        contas.append(QJsonObject{{QStringLiteral("username"), conta},
                                  {QStringLiteral("home"), QStringLiteral("/home/%1").arg(conta)},
                                  {QStringLiteral("shell"), i % 5 == 0 ? QStringLiteral("/bin/sh")
                                                                       : QStringLiteral("/usr/sbin/nologin")},
                                  {QStringLiteral("is_zuna_ftp"), i % 20 != 0},
                                  {QStringLiteral("protegido"), i % 500 == 0},
                                  {QStringLiteral("senha"), QStringLiteral("x")}});
        sessoes.append(QJsonObject{
            {QStringLiteral("pid"), 10000 + i},
            {QStringLiteral("user"), conta},
            {QStringLiteral("host"), QStringLiteral("10.%1.%2.%3")
                                         .arg(QString::number(i / 65536), QString::number((i / 256) % 256),
                                              QString::number(i % 256))},
            {QStringLiteral("status"), i % 3 == 0 ? QStringLiteral("RETR") : QStringLiteral("IDLE")},
            {QStringLiteral("idle"), QStringLiteral("%1s").arg(i % 600)},
            {QStringLiteral("file"), i % 3 == 0 ? QStringLiteral("/home/%1/relatorios/2026/relatorio-anual-%2.pdf")
                                                      .arg(conta, QString::number(i))
                                                : QString()}});
    }
    estado.insert(QStringLiteral("usuarios"), contas);
    estado.insert(QStringLiteral("sessoes"), sessoes);
    QJsonObject servico = estado.value(QLatin1String("servico")).toObject();
    servico.insert(QStringLiteral("rodando"), true);
    estado.insert(QStringLiteral("servico"), servico);
    eq.definirEstado(ferramenta, estado);
}

void semearWeb(teste::EquipamentoSimulado& eq)
{
    const QString ferramenta = QStringLiteral("ServidorWeb");
    QJsonObject estado = eq.estado(ferramenta);
    QJsonObject config = estado.value(QLatin1String("config")).toObject();
    QJsonArray sites;
    for (int i = 0; i < kMuitos; ++i) {
        const QString nome = QStringLiteral("cliente%1.hospedagem.exemplo.com.br").arg(i);
        sites.append(QJsonObject{
            {QStringLiteral("id"), i + 1},
            {QStringLiteral("server_name"), nome},
            {QStringLiteral("server_alias"), QStringLiteral("www.%1 loja.%1 blog.%1").arg(nome)},
            {QStringLiteral("document_root"), QStringLiteral("/usr/local/www/clientes/%1/public_html").arg(nome)},
            {QStringLiteral("port"), i % 2 == 0 ? 80 : 443},
            {QStringLiteral("php_enabled"), i % 4 != 0},
            {QStringLiteral("allow_override"), QStringLiteral("All")},
            {QStringLiteral("enabled"), i % 11 != 0},
            {QStringLiteral("comment"), QStringLiteral("Cliente %1 — plano de hospedagem com PHP e banco").arg(i)}});
    }
    config.insert(QStringLiteral("vhosts"), sites);
    estado.insert(QStringLiteral("config"), config);
    estado.insert(QStringLiteral("proximo_id"), kMuitos + 1);
    eq.definirEstado(ferramenta, estado);
}

} // namespace

QList<CasoGrande> casosDeServicos()
{
    CasoGrande pastas;
    pastas.nome = QStringLiteral("Servidor de arquivos: 20 000 compartilhamentos e contas");
    pastas.tela = QStringLiteral("samba");
    pastas.semear = semearArquivos;

    CasoGrande contas = pastas;
    contas.nome = QStringLiteral("Servidor de arquivos: aba de 20 000 contas");
    contas.agir = [](Tela* tela) { mostrarAba(tela, QStringLiteral("contas")); };

    CasoGrande ftp;
    ftp.nome = QStringLiteral("FTP: 20 000 contas");
    ftp.tela = QStringLiteral("ftp");
    ftp.semear = semearFtp;

    CasoGrande sessoes = ftp;
    sessoes.nome = QStringLiteral("FTP: 20 000 conexões");
    sessoes.agir = [](Tela* tela) { mostrarAba(tela, QStringLiteral("sessoes")); };

    CasoGrande web;
    web.nome = QStringLiteral("Servidor web: 20 000 sites");
    web.tela = QStringLiteral("webserver");
    web.semear = semearWeb;

    return {pastas, contas, ftp, sessoes, web};
}

} // namespace zuna::bancada
