// Pictures of the log viewer in the three themes, for a person to look at:
//
//   imagens_logs <pasta>
//
// Starts the simulated appliance in-process, shows the screen on the window
// background with the global style sheet, and writes logs-registros-<tema>.png,
// logs-busca-<tema>.png and logs-copias-<tema>.png into <pasta>.
#include "apoio/SessaoDeTeste.h"

#include "monitoring/TelaLogs.h"
#include "shell/Abas.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/FundoCyber.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/monitoring/Logs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

void esperar(int ms)
{
    QTest::qWait(ms);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(pasta);

    zuna::teste::ChavesDeTeste chavesDoTeste;
    zuna::teste::EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"));
    if (!eq.iniciar() || !zuna::teste::entrarNaSessao(eq, QStringLiteral("admin"))) {
        qCritical("não conectou: %s", qPrintable(eq.erro()));
        return 1;
    }
    // The tool's own seed (an hour of made-up history), plus two copies and a
    // few lines of every severity on the security log.
    QJsonObject estado = zuna::sim::logs::estadoInicial();
    zuna::sim::logs::acrescentar(estado, QStringLiteral("security"), QStringLiteral("ipfw: 100 Deny TCP 203.0.113.7"),
                                 QStringLiteral("warning"), QStringLiteral("ipfw"));
    zuna::sim::logs::acrescentar(estado, QStringLiteral("security"),
                                 QStringLiteral("sshd[991]: error: maximum authentication attempts exceeded"),
                                 QStringLiteral("error"), QStringLiteral("sshd"));
    estado.insert(QStringLiteral("copias"),
                  QJsonArray{QJsonObject{{"arquivo", "antes-da-mudanca.log"}, {"data", "2026-12-12 18:02:11"},
                                         {"bytes", 48213}, {"linhas", 512}, {"entries", QJsonArray()}},
                             QJsonObject{{"arquivo", "antes-de-limpar-sistema-2026-12-01_09-30-00.log"},
                                         {"data", "2026-12-01 09:30:00"}, {"bytes", 1289331}, {"linhas", 11020},
                                         {"entries", QJsonArray()}}});
    eq.definirEstado(QStringLiteral("Logs"), estado);

    zuna::FundoCyber fundo;
    fundo.resize(1180, 720);
    auto* layout = new QVBoxLayout(&fundo);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* tela = new zuna::TelaLogs(&fundo);
    layout->addWidget(tela);
    fundo.show();

    const QStringList temas{QStringLiteral("neon"), QStringLiteral("escuro"), QStringLiteral("claro")};
    for (const QString& nome : temas) {
        zuna::Tema* t = zuna::Tema::instancia();
        t->definirVariante(zuna::Tema::varianteDoNome(nome));
        app.setStyleSheet(t->folhaDeEstilo());
        auto* abas = tela->findChild<zuna::Abas*>(QStringLiteral("abas"));
        auto* fontes = tela->findChild<QComboBox*>(QStringLiteral("fontes"));
        abas->mostrar(QStringLiteral("registros"));
        fontes->setCurrentIndex(0);
        tela->aoEntrar();
        esperar(1500);
        fundo.grab().save(QStringLiteral("%1/logs-registros-%2.png").arg(pasta, nome));

        tela->findChild<zuna::CampoCyber*>(QStringLiteral("busca"))->setText(QStringLiteral("sshd"));
        tela->findChild<QAbstractButton*>(QStringLiteral("botaoProcurar"))->click();
        esperar(800);
        fundo.grab().save(QStringLiteral("%1/logs-busca-%2.png").arg(pasta, nome));
        tela->findChild<zuna::CampoCyber*>(QStringLiteral("busca"))->clear();

        fontes->setCurrentIndex(fontes->findData(QStringLiteral("security")));
        tela->findChild<QAbstractButton*>(QStringLiteral("botaoAtualizar"))->click();
        esperar(800);
        fundo.grab().save(QStringLiteral("%1/logs-security-%2.png").arg(pasta, nome));

        // The clear dialog, photographed and left unanswered (so nothing is cleared).
        zuna::Dialogo::definirGanchoDeTeste([&](QDialog* d) {
            esperar(300);
            d->grab().save(QStringLiteral("%1/logs-limpar-%2.png").arg(pasta, nome));
        });
        tela->findChild<QAbstractButton*>(QStringLiteral("botaoLimpar"))->click();
        zuna::Dialogo::definirGanchoDeTeste({});

        abas->mostrar(QStringLiteral("copias"));
        esperar(800);
        fundo.grab().save(QStringLiteral("%1/logs-copias-%2.png").arg(pasta, nome));
        tela->aoSair();
    }
    zuna::Sessao::instancia()->encerrar();
    return 0;
}
