// Texts of any length from the appliance: one account named with 10 MB, one
// whose login has 10 MB, a 10 MB error in answer to the accounts list, and a
// 10 MB host name that reads differently on every read of the dashboard. The
// screens show them cut; the window never waits on their length.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"
#include "simulador/Equipamento.h"
#include "simulador/Maquina.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

constexpr int kTamanhoDoTextoLongo = 10 * 1024 * 1024;

QString textoLongo(const QString& trecho)
{
    QString texto = trecho.repeated(kTamanhoDoTextoLongo / int(trecho.size()) + 1);
    texto.truncate(kTamanhoDoTextoLongo);
    return texto;
}

// After the screen is shown: back to the dashboard, as a user who clicks
// PAINEL (the long texts' table is repainted on the way out).
void voltarAoPainel(Tela* tela)
{
    if (auto* janela = tela ? qobject_cast<JanelaPrincipal*>(tela->window()) : nullptr) {
        janela->mostrar(QStringLiteral("painel"));
        teste::esperarSemPedidos(120000);
        deixarCorrer(500);
    }
}

// One more account on the simulated appliance, with the panel on.
void acrescentarConta(teste::EquipamentoSimulado& eq, const QString& usuario, const QString& nome)
{
    QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
    QJsonArray contas = estado.value(QLatin1String("usuarios")).toArray();
    contas.append(QJsonObject{{QStringLiteral("usuario"), usuario},
                              {QStringLiteral("nome"), nome},
                              {QStringLiteral("painel"), true}});
    estado.insert(QStringLiteral("usuarios"), contas);
    eq.definirEstado(QStringLiteral("Usuarios"), estado);
}

} // namespace

QList<CasoGrande> casosDeTextos()
{
    CasoGrande nome;
    nome.nome = QStringLiteral("Textos: conta com nome de 10 MB");
    nome.tela = QStringLiteral("usuarios");
    nome.semear = [](teste::EquipamentoSimulado& eq) {
        acrescentarConta(eq, QStringLiteral("longa"), textoLongo(QStringLiteral("Nome muito longo ")));
    };
    nome.agir = voltarAoPainel;

    // The login itself long: it names the row's actions, its menu and its
    // accessible name too.
    CasoGrande usuario;
    usuario.nome = QStringLiteral("Textos: conta com usuário de 10 MB");
    usuario.tela = QStringLiteral("usuarios");
    usuario.semear = [](teste::EquipamentoSimulado& eq) {
        acrescentarConta(eq, textoLongo(QStringLiteral("usuario")), QStringLiteral("Conta de nome longo"));
    };
    usuario.agir = voltarAoPainel;

    CasoGrande erro;
    erro.nome = QStringLiteral("Textos: erro de 10 MB na lista de usuários");
    erro.tela = QStringLiteral("usuarios");
    erro.semear = [](teste::EquipamentoSimulado& eq) {
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("listar"),
                        sim::Falha::okFalso(QStringLiteral("erro"), textoLongo(QStringLiteral("falhou "))));
    };
    erro.agir = voltarAoPainel;

    CasoGrande host;
    host.nome = QStringLiteral("Textos: nome do equipamento de 10 MB, novo a cada leitura do painel");
    host.tela = QStringLiteral("painel");
    host.semear = [](teste::EquipamentoSimulado& eq) {
        eq.equipamento().maquina().alterar(
            [](QJsonObject& e) { e.insert(QStringLiteral("hostname"), textoLongo(QStringLiteral("borda"))); });
        QJsonObject estado = eq.estado(QStringLiteral("Painel"));
        estado.insert(QStringLiteral("hostname_muda"), true);
        eq.definirEstado(QStringLiteral("Painel"), estado);
    };
    // Three reads of the dashboard while it is shown.
    host.agir = [](Tela*) { deixarCorrer(7000); };
    return {nome, usuario, erro, host};
}

} // namespace zuna::bancada
