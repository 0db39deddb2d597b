// The system area's large cases: many accounts (users screen and the panel
// access table) and an update job with a 3 MB log polled every 2 s.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

namespace zuna::bancada {

namespace {

QJsonArray contasDoSistema(int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(
            QJsonObject{{QStringLiteral("usuario"), QStringLiteral("conta%1").arg(i, 6, 10, QLatin1Char('0'))},
                        {QStringLiteral("nome"), QStringLiteral("Pessoa número %1 do setor de atendimento").arg(i)},
                        {QStringLiteral("painel"), i % 3 != 0},
                        {QStringLiteral("samba"), i % 2 == 0},
                        {QStringLiteral("bloqueado"), i % 17 == 0},
                        {QStringLiteral("acesso"),
                         QJsonObject{{QStringLiteral("web"), QStringLiteral("total")},
                                     {QStringLiteral("mobile"), QStringLiteral("leitura")},
                                     {QStringLiteral("box"), QStringLiteral("nenhum")},
                                     {QStringLiteral("terminal"), QStringLiteral("leitura")}}}});
    return lista;
}

CasoGrande casoDeContas(int quantas)
{
    CasoGrande c;
    c.nome = QStringLiteral("Usuários: %1 contas").arg(quantas);
    c.tela = QStringLiteral("usuarios");
    c.semear = [quantas](teste::EquipamentoSimulado& eq) {
        QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
        estado.insert(QStringLiteral("usuarios"), contasDoSistema(quantas));
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
    };
    return c;
}

CasoGrande casoDoAcessoAoPainel(int quantas)
{
    CasoGrande c;
    c.nome = QStringLiteral("Configurações: %1 contas no painel").arg(quantas);
    c.tela = QStringLiteral("configuracoes");
    // The panel's list is the accounts tool's table (the login tool reads it).
    c.semear = [quantas](teste::EquipamentoSimulado& eq) {
        QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
        estado.insert(QStringLiteral("usuarios"), contasDoSistema(quantas));
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
    };
    return c;
}

CasoGrande casoDoRegistroDaAtualizacao()
{
    CasoGrande c;
    c.nome = QStringLiteral("Atualizações: registro de 3 MB, lido a cada 2 s");
    c.tela = QStringLiteral("atualizacao");
    c.semear = [](teste::EquipamentoSimulado& eq) {
        QString log;
        log.reserve(3 * 1024 * 1024);
        for (int i = 0; log.size() < 3 * 1024 * 1024; ++i)
            log += QStringLiteral("[%1] instalando pacote biblioteca-%1 versão 4.2.%2 … feito\n").arg(i).arg(i % 97);
        QJsonObject estado = eq.estado(QStringLiteral("Atualizador"));
        estado.insert(QStringLiteral("trabalho"),
                      QJsonObject{{QStringLiteral("estado"), QStringLiteral("executando")},
                                  {QStringLiteral("fase"), QStringLiteral("pacotes")},
                                  {QStringLiteral("log"), log}});
        eq.definirEstado(QStringLiteral("Atualizador"), estado);
    };
    // Two polls of the running job while the screen is shown.
    c.agir = [](Tela*) {
        QEventLoop laco;
        QTimer::singleShot(4500, &laco, &QEventLoop::quit);
        laco.exec();
    };
    return c;
}

} // namespace

QList<CasoGrande> casosDeSistema()
{
    return {casoDeContas(500), casoDeContas(100000), casoDoAcessoAoPainel(3000), casoDoAcessoAoPainel(100000),
            casoDoRegistroDaAtualizacao()};
}

} // namespace zuna::bancada
