// The network tools' and the assistant's large cases: a flood of live ping
// lines, a port scan that finds every port open, an IP sweep of a /16 and
// the inspection of a host with 20 000 ports, 5 000 appliances found on the
// wire, a traffic capture of 20 000 connections followed live, a long
// streamed answer, and the assistant's settings with 20 000 accounts.
// Every run starts from what a user does (the screen's own buttons, its
// confirmations accepted), so the measured stall covers the replies.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace zuna::bancada {
namespace {

constexpr int kEquipamentosDaVarredura = 65534; // a /16
constexpr int kPortasDaInspecao = 20000;
constexpr int kAchadosNaBusca = 5000;
constexpr int kConexoesDoTrafego = 20000;
constexpr int kContasDoEquipamento = 20000;
constexpr int kModelosDaConta = 2000;

// The simulated appliance of the run under way when its large seed was
// sown; null in a run with the default seed (its appliance is another one,
// and the last large one is gone by then).
QPointer<teste::EquipamentoSimulado> simuladoGrande;

bool comSementeGrande()
{
    return !simuladoGrande.isNull();
}

void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
}

void mudarEstado(teste::EquipamentoSimulado& eq, const QString& ferramenta, const QJsonObject& chaves)
{
    QJsonObject estado = eq.estado(ferramenta);
    for (auto it = chaves.begin(); it != chaves.end(); ++it)
        estado.insert(it.key(), it.value());
    eq.definirEstado(ferramenta, estado);
}

template <typename T>
T* comTexto(Tela* tela, const QString& texto)
{
    const auto todos = tela->findChildren<T*>();
    for (T* w : todos)
        if (w->text() == texto)
            return w;
    return nullptr;
}

// Clicks the button with `texto`, every confirmation it opens accepted as built.
void clicarConfirmando(Tela* tela, const QString& texto)
{
    Dialogo::definirGanchoDeTeste([](QDialog* d) { d->accept(); });
    if (BotaoCyber* b = comTexto<BotaoCyber>(tela, texto); b && b->isEnabled())
        b->click();
    Dialogo::definirGanchoDeTeste({});
}

void digitar(Tela* tela, const QString& dica, const QString& texto)
{
    const auto campos = tela->findChildren<CampoCyber*>();
    for (CampoCyber* c : campos)
        if (c->placeholderText() == dica)
            c->setText(texto);
}

// A sweep of the /16 the screen is asked for (the hosts are the seed's).
void varrerRede(Tela* tela)
{
    digitar(tela, QStringLiteral("rede a varrer (ex: 192.168.1.0/24)"), QStringLiteral("10.20.0.0/16"));
    clicarConfirmando(tela, QStringLiteral("VARRER"));
    teste::esperarSemPedidos(120000);
}

QJsonArray hostsDaVarredura()
{
    QJsonArray hosts;
    for (int i = 0; i < kEquipamentosDaVarredura; ++i)
        hosts.append(QJsonObject{
            {QStringLiteral("ip"), QStringLiteral("10.20.%1.%2").arg((i + 1) / 256).arg((i + 1) % 256)},
            {QStringLiteral("mac"), QStringLiteral("02:00:00:%1:%2:%3")
                                        .arg(i / 65536 % 256, 2, 16, QLatin1Char('0'))
                                        .arg(i / 256 % 256, 2, 16, QLatin1Char('0'))
                                        .arg(i % 256, 2, 16, QLatin1Char('0'))},
            {QStringLiteral("vendor"), i % 3 ? QStringLiteral("Fabricante de Placas %1 Ltda").arg(i % 40) : QString()},
            {QStringLiteral("hostname"), QStringLiteral("estacao-%1.filial.lan").arg(i)}});
    return hosts;
}

} // namespace

QList<CasoGrande> casosDeFerramentas()
{
    CasoGrande ping;
    ping.nome = QStringLiteral("Ping ao vivo: rajada de 20 000 linhas/s por 3 s");
    ping.tela = QStringLiteral("ping");
    ping.semear = [](teste::EquipamentoSimulado& eq) {
        mudarEstado(eq, QStringLiteral("Ping"), {{QStringLiteral("intervaloMs"), 1}, {QStringLiteral("rajada"), 20}});
    };
    ping.agir = [](Tela* tela) {
        if (auto* caixa = tela->findChild<QCheckBox*>())
            caixa->setChecked(true);
        digitar(tela, QStringLiteral("endereço ou nome (ex: 192.168.1.1)"), QStringLiteral("10.0.0.1"));
        clicarConfirmando(tela, QStringLiteral("TRANSMITIR"));
        esperar(3000);
        if (BotaoCyber* parar = comTexto<BotaoCyber>(tela, QStringLiteral("PARAR")))
            parar->click();
    };

    CasoGrande scanner;
    scanner.nome = QStringLiteral("Scanner de Portas: 65 535 portas abertas");
    scanner.tela = QStringLiteral("scanner");
    scanner.semear = [](teste::EquipamentoSimulado& eq) {
        simuladoGrande = &eq;
        mudarEstado(eq, QStringLiteral("ScannerPortas"),
                    {{QStringLiteral("todasAbertas"), true}, {QStringLiteral("msPorSegundo"), 0}});
    };
    scanner.agir = [](Tela* tela) {
        digitar(tela, QStringLiteral("endereço ou nome (ex: 192.168.1.1)"), QStringLiteral("10.0.0.1"));
        // The default seed's run takes its estimate in real time: the tool's own ports then.
        digitar(tela, QStringLiteral("1-1024"), comSementeGrande() ? QStringLiteral("1-65535") : QString());
        clicarConfirmando(tela, QStringLiteral("EXECUTAR"));
    };

    CasoGrande varredura;
    varredura.nome = QStringLiteral("IP Scan: varredura de uma /16 (65 534 equipamentos)");
    varredura.tela = QStringLiteral("ipscan");
    varredura.semear = [](teste::EquipamentoSimulado& eq) {
        mudarEstado(eq, QStringLiteral("IPScan"),
                    {{QStringLiteral("hosts"), hostsDaVarredura()}, {QStringLiteral("msPorSegundo"), 0}});
    };
    varredura.agir = varrerRede;

    CasoGrande inspecao;
    inspecao.nome = QStringLiteral("IP Scan: inspeção de um equipamento com 20 000 portas");
    inspecao.tela = QStringLiteral("ipscan");
    inspecao.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray portas, sistemas, scripts;
        for (int i = 1; i <= kPortasDaInspecao; ++i) {
            portas.append(QJsonObject{{QStringLiteral("port"), i},
                                      {QStringLiteral("protocol"), QStringLiteral("tcp")},
                                      {QStringLiteral("state"), i % 5 ? QStringLiteral("open") : QStringLiteral("filtered")},
                                      {QStringLiteral("service"), QStringLiteral("servico-%1").arg(i % 300)},
                                      {QStringLiteral("product"), QStringLiteral("Produto %1").arg(i % 70)},
                                      {QStringLiteral("version"), QStringLiteral("%1.%2").arg(i % 9).arg(i % 13)}});
            if (i % 10 == 0)
                scripts.append(QJsonObject{{QStringLiteral("port"), i},
                                           {QStringLiteral("name"), QStringLiteral("banner")},
                                           {QStringLiteral("output"), QStringLiteral("resposta da porta %1").arg(i)}});
        }
        for (int i = 0; i < 200; ++i)
            sistemas.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("Sistema %1").arg(i)},
                                        {QStringLiteral("accuracy"), 99 - i % 50}});
        QJsonObject detalhes = eq.estado(QStringLiteral("IPScan")).value(QLatin1String("detalhes")).toObject();
        detalhes.insert(QStringLiteral("192.168.1.1"),
                        QJsonObject{{QStringLiteral("ip"), QStringLiteral("192.168.1.1")},
                                    {QStringLiteral("state"), QStringLiteral("up")},
                                    {QStringLiteral("hostname"), QStringLiteral("gateway.lan")},
                                    {QStringLiteral("os"), sistemas},
                                    {QStringLiteral("ports"), portas},
                                    {QStringLiteral("scripts"), scripts}});
        mudarEstado(eq, QStringLiteral("IPScan"),
                    {{QStringLiteral("detalhes"), detalhes}, {QStringLiteral("msPorSegundo"), 0}});
    };
    inspecao.agir = [](Tela* tela) {
        varrerRede(tela);
        // The first host's inspection, from its row's button.
        Dialogo::definirGanchoDeTeste([](QDialog* d) { d->accept(); });
        if (auto* tabela = tela->findChild<TabelaDeWidgets*>())
            if (QWidget* celula = tabela->cellWidget(0, tabela->columnCount() - 1))
                if (auto* botao = celula->findChild<BotaoDeAcao*>())
                    botao->click();
        esperar(50); // the click is queued
        Dialogo::definirGanchoDeTeste({});
    };

    CasoGrande busca;
    busca.nome = QStringLiteral("Buscar Equipamentos: 5 000 achados");
    busca.tela = QStringLiteral("busca");
    busca.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray achados;
        for (int i = 0; i < kAchadosNaBusca; ++i)
            achados.append(QJsonObject{
                {QStringLiteral("mac"), QStringLiteral("02:1a:2b:%1:%2:%3")
                                            .arg(i / 65536 % 256, 2, 16, QLatin1Char('0'))
                                            .arg(i / 256 % 256, 2, 16, QLatin1Char('0'))
                                            .arg(i % 256, 2, 16, QLatin1Char('0'))},
                {QStringLiteral("nome"), QStringLiteral("zuna-loja-%1").arg(i)},
                {QStringLiteral("kernel"), QStringLiteral("Linux 6.1.0-18-zuna #1 SMP PREEMPT_DYNAMIC")},
                {QStringLiteral("ips"), i % 4 ? QStringLiteral("10.%1.%2.1/24 fe80::%3/64")
                                                    .arg(i / 256 % 256)
                                                    .arg(i % 256)
                                                    .arg(i, 0, 16)
                                              : QString()}});
        mudarEstado(eq, QStringLiteral("descoberta"),
                    {{QStringLiteral("equipamentos"), achados}, {QStringLiteral("msPorSegundo"), 0}});
    };
    busca.agir = [](Tela* tela) { clicarConfirmando(tela, QStringLiteral("PROCURAR")); };

    CasoGrande trafego;
    trafego.nome = QStringLiteral("ZunaTraf: 20 000 conexões ao vivo por 4 s");
    trafego.tela = QStringLiteral("zunatraf");
    trafego.semear = [](teste::EquipamentoSimulado& eq) {
        mudarEstado(eq, QStringLiteral("ZunaTraf"),
                    {{QStringLiteral("conexoesGeradas"), kConexoesDoTrafego}, {QStringLiteral("aquecimentos"), 0}});
    };
    trafego.agir = [](Tela* tela) {
        const auto listas = tela->findChildren<QComboBox*>();
        for (QComboBox* l : listas)
            if (l->findData(1) >= 0 && l->itemText(0) == QLatin1String("1 s"))
                l->setCurrentIndex(0);
        clicarConfirmando(tela, QStringLiteral("ACOMPANHAR"));
        esperar(4000);
        if (BotaoCyber* parar = comTexto<BotaoCyber>(tela, QStringLiteral("PARAR")))
            parar->click();
    };

    return {ping, scanner, varredura, inspecao, busca, trafego};
}

QList<CasoGrande> casosDoAssistente()
{
    CasoGrande conversa;
    conversa.nome = QStringLiteral("Zuna IA: resposta de 20 000 pedaços");
    conversa.tela = QStringLiteral("ia");
    conversa.semear = [](teste::EquipamentoSimulado& eq) {
        const QJsonArray passos{QJsonObject{{QStringLiteral("pensando"), QStringLiteral("Lendo o equipamento")}},
                                QJsonObject{{QStringLiteral("pedacos"), 20000},
                                            {QStringLiteral("texto"), QStringLiteral("linha de uma resposta longa\n")}},
                                QJsonObject{{QStringLiteral("uso"), QJsonArray{120000, 40000}}},
                                QJsonObject{{QStringLiteral("fim"), true}}};
        mudarEstado(eq, QStringLiteral("ZUNA_IA"),
                    {{QStringLiteral("roteiros"), QJsonArray{QJsonObject{{QStringLiteral("passos"), passos}}}}});
    };
    conversa.agir = [](Tela* tela) {
        digitar(tela, QStringLiteral("escreva sua pergunta"), QStringLiteral("como está o equipamento?"));
        clicarConfirmando(tela, QStringLiteral("PERGUNTAR"));
    };

    CasoGrande ajustes;
    ajustes.nome = QStringLiteral("Zuna IA: 20 000 contas e 2 000 modelos");
    ajustes.tela = QStringLiteral("ia");
    ajustes.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray contas, liberados, modelos;
        for (int i = 0; i < kContasDoEquipamento; ++i) {
            const QString nome = QStringLiteral("usuario%1").arg(i);
            contas.append(QJsonObject{{QStringLiteral("usuario"), nome},
                                      {QStringLiteral("nome"), QStringLiteral("Usuário %1").arg(i)},
                                      {QStringLiteral("uid"), 2000 + i}});
            if (i % 3 == 0)
                liberados.append(nome);
        }
        for (int i = 0; i < kModelosDaConta; ++i)
            modelos.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("modelo-%1").arg(i)},
                                       {QStringLiteral("descricao"), QStringLiteral("Modelo número %1").arg(i)},
                                       {QStringLiteral("moeda"), QStringLiteral("USD")},
                                       {QStringLiteral("preco_milhao"), 0.1 * (i % 50)}});
        mudarEstado(eq, QStringLiteral("Usuarios"), {{QStringLiteral("usuarios"), contas}});
        mudarEstado(eq, QStringLiteral("ZUNA_IA"),
                    {{QStringLiteral("liberados"), liberados}, {QStringLiteral("modelos"), modelos}});
    };

    return {conversa, ajustes};
}

} // namespace zuna::bancada
