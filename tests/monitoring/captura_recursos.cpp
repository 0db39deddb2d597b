// Screenshots of the resources screen: every tab, in every theme, against the
// in-process simulated appliance (and the memory view and the end-of-process
// dialog). Not a test; run it under a display (Xvfb) or offscreen:
//
//   captura_recursos <pasta>      writes <pasta>/recursos-<aba>-<tema>.png
//
// The process detail shows mysqld (pid 1204).

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "monitoring/TelaRecursos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/FundoCyber.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

using namespace zuna;

namespace {

void esperar(int ms)
{
    QTest::qWait(ms);
    if (!QTest::qWaitFor([] { return Sessao::instancia()->pedidosPendentes() == 0; }, 10000))
        qWarning("o equipamento não respondeu a tempo");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas");
    QDir().mkpath(pasta);

    teste::ChavesDeTeste chavesDoTeste;
    teste::EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"));
    if (!eq.iniciar() || !teste::entrarNaSessao(eq, QStringLiteral("admin"))) {
        qCritical("não consegui subir o equipamento simulado: %s", qPrintable(eq.erro()));
        return 1;
    }

    const struct {
        Tema::Variante variante;
        const char* nome;
    } temas[] = {{Tema::Neon, "neon"}, {Tema::Escuro, "escuro"}, {Tema::Claro, "claro"}};
    const char* abas[] = {"proc", "rede", "discos", "sensores", "sistema"};

    for (const auto& tema : temas) {
        Tema::instancia()->definirVariante(tema.variante);
        app.setStyleSheet(Tema::instancia()->folhaDeEstilo());

        auto* janela = new FundoCyber;
        janela->resize(1280, 760);
        auto* layout = new QVBoxLayout(janela);
        layout->setContentsMargins(16, 16, 16, 16);
        auto* tela = new TelaRecursos(janela);
        layout->addWidget(tela);
        janela->show();
        tela->aoEntrar();
        esperar(300);

        for (const char* aba : abas) {
            tela->findChild<Abas*>()->mostrar(QLatin1String(aba));
            if (qstrcmp(aba, "proc") == 0) {
                auto* tabela = tela->findChild<TabelaCyber*>(QStringLiteral("tabelaProcessos"));
                for (int l = 0; l < tabela->rowCount(); ++l)
                    if (tabela->texto(l, 0) == QLatin1String("1204"))
                        tabela->selecionarLinha(l);
            }
            esperar(900);
            const QString arquivo = QStringLiteral("%1/recursos-%2-%3.png").arg(pasta, QLatin1String(aba),
                                                                                QLatin1String(tema.nome));
            janela->grab().save(arquivo);
            qInfo("%s", qPrintable(arquivo));
        }

        // The dialogs, shot while they are open.
        tela->findChild<Abas*>()->mostrar(QStringLiteral("proc"));
        esperar(100);
        const auto fotografar = [&](const QString& nome) {
            Dialogo::definirGanchoDeTeste([&, nome](QDialog* d) {
                QTest::qWait(400);
                const QString arquivo =
                    QStringLiteral("%1/recursos-%2-%3.png").arg(pasta, nome, QLatin1String(tema.nome));
                d->grab().save(arquivo);
                qInfo("%s", qPrintable(arquivo));
            });
        };
        fotografar(QStringLiteral("memoria"));
        tela->findChild<BotaoCyber*>(QStringLiteral("botaoDetalhar"))->click();
        esperar(200);
        fotografar(QStringLiteral("forcar"));
        tela->findChild<BotaoCyber*>(QStringLiteral("botaoForcar"))->click();
        esperar(100);
        Dialogo::definirGanchoDeTeste({});

        tela->aoSair();
        delete janela;
        esperar(100);
    }
    Sessao::instancia()->encerrar();
    return 0;
}
