// Every screen of the factory against an appliance whose every text is
// hostile (right-to-left letters and figures, direction and invisible
// characters, a line longer than a box shows), following each way the
// screen offers (its buttons, the first row of each table and each action of
// the tables' rows). Every report that opens must show what it leaves out of
// the output and offer to save it whole; every typed confirmation must ask
// for a bounded, clean word, and accept that word typed as shown.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Each text of every reply: figures among right-to-left letters, a direction
// override, a zero-width space, and a line longer than a box shows.
QString textoHostilDosRelatorios()
{
    return QStringLiteral("\u05D0 95.0 \u202Evm\u200B1 \u05D1 10 20 \u05D2\n") + QString(3000, QLatin1Char('h'))
           + QStringLiteral("\nfim");
}

// A direction control that turns the words around it (the kit's own
// isolation, U+2068…U+2069, is not one).
bool viraNoRelatorio(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || u == 0x2066 || u == 0x2067 || u == 0x200E || u == 0x200F
            || u == 0x061C;
    });
}

// That, or a character that shows nothing: no one types it from what shows.
bool escondeOuViraNaPalavra(const QString& texto)
{
    return viraNoRelatorio(texto) || texto.contains(QChar(0x200B));
}

} // namespace

class TesteRelatoriosEConfirmacoesHostis : public QObject {
    Q_OBJECT

private slots:
    // Every other screen of the menu in each of the two tests.
    void cadaRelatorioECadaConfirmacao_data() { teste::linhasDaMetadeDoMenu(true); }

    void cadaRelatorioECadaConfirmacao()
    {
        QFETCH(QString, id);
        EquipamentoSimulado eq;
        eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        eq.equipamento().definirTempoDeReinicio(300);
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        for (const QString& caminho : eq.equipamento().caminhos())
            if (!caminho.contains(QLatin1String("Autenticacao")))
                eq.definirFalha(caminho, QString(), sim::Falha::hostil(textoHostilDosRelatorios().toUtf8()));

        JanelaPrincipal janela(nullptr, criarTela);
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(id);
        QPointer<Tela> tela = janela.telaEmCache(id);
        QVERIFY2(tela, qPrintable(id));
        QVERIFY(teste::esperarSemPedidos(30000));

        QStringList faltas;
        QStringList alcancados;
        QString ondeAgora;
        UsuarioDeDialogos usuario;
        const auto responderACada = [&] {
            while (usuario.pendentes() < 12)
                usuario.responder([&](DialogoAberto& d) { atender(d, ondeAgora, faltas, alcancados); });
        };

        QList<QAbstractButton*> seguidos;
        QSet<std::pair<const QObject*, QString>> percorridos;
        const auto seguirOsCaminhos = [&](const QString& onde) {
            const QList<teste::CaminhoNaTela> caminhos = teste::caminhosNaTela(tela, seguidos, true);
            for (const teste::CaminhoNaTela& caminho : caminhos) {
                if (!tela || !Sessao::instancia()->conectado())
                    return;
                const auto chave = std::pair{caminho.alvo, caminho.nome};
                if (!caminho.botao && percorridos.contains(chave))
                    continue;
                ondeAgora = QStringLiteral("%1: %2").arg(onde, caminho.nome);
                responderACada();
                if (caminho.seguir())
                    percorridos.insert(chave);
                teste::esperarSemPedidos(30000);
                if (Sessao::instancia()->emCurso().bilhete != 0 && Sessao::instancia()->pedidosPendentes() == 0)
                    Sessao::instancia()->pararFluxo();
                teste::esperarSemPedidos(30000);
                if (janela.idAtual() != id) {
                    janela.mostrar(id);
                    teste::esperarSemPedidos(30000);
                }
            }
        };
        seguirOsCaminhos(id);
        faltas << teste::percorrerAbas(tela, seguirOsCaminhos);

        eq.limparFalhas();
        janela.limparSessao();
        Sessao::instancia()->desconectar();
        QTest::qWait(0);

        alcancados.removeDuplicates();
        qInfo().noquote() << QStringLiteral("%1: %2 relatório(s) e confirmação(ões)").arg(id).arg(alcancados.size());
        for (const QString& a : std::as_const(alcancados))
            qInfo().noquote() << "  " << a;
        faltas.removeDuplicates();
        for (const QString& f : std::as_const(faltas))
            qWarning().noquote() << f; // QTest cuts a long failure message
        QVERIFY2(faltas.isEmpty(), "a report cut its output silently, or a confirmation refused what it shows (above)");
    }

private:
    // A report: each output whole or saying what it leaves out, and copied
    // whole. A typed confirmation: its word bounded and clean wherever it is
    // said, and accepted as shown. Any other dialog is closed unchanged.
    static void atender(DialogoAberto& d, const QString& onde, QStringList& faltas, QStringList& alcancados)
    {
        const QString nome = QStringLiteral("%1: \"%2\"").arg(onde, textoCurto(d.titulo(), 60));
        if (auto* relatorio = qobject_cast<Relatorio*>(d.dialogo())) {
            alcancados << QStringLiteral("relatório %1").arg(nome);
            const QList<CaixaDeSaida*> caixas = relatorio->findChildren<CaixaDeSaida*>();
            const QList<Rotulo*> avisos = relatorio->findChildren<Rotulo*>(QStringLiteral("avisoDaSaida"));
            const QList<BotaoCyber*> salvar = relatorio->findChildren<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
            const QList<BotaoCyber*> copiar = relatorio->findChildren<BotaoCyber*>(QStringLiteral("botaoCopiar"));
            for (qsizetype i = 0; i < caixas.size(); ++i) {
                CaixaDeSaida* caixa = caixas.at(i);
                if (!QTest::qWaitFor([caixa] { return caixa->completa(); }, 60000)) {
                    faltas << QStringLiteral("%1: a saída não terminou de entrar").arg(nome);
                    continue;
                }
                if (caixa->letrasDeFora() > 0
                    && (i >= avisos.size() || avisos.at(i)->isHidden() || i >= salvar.size()
                        || salvar.at(i)->isHidden()))
                    faltas << QStringLiteral("%1: a saída deixa %2 caracteres de fora sem dizer")
                                  .arg(nome)
                                  .arg(caixa->letrasDeFora());
                if (viraNoRelatorio(caixa->toPlainText()))
                    faltas << QStringLiteral("%1: a saída mostra controles de direção").arg(nome);
                if (i < copiar.size()) {
                    copiar.at(i)->click();
                    if (QGuiApplication::clipboard()->text() != CaixaDeSaida::comoCopiada(caixa->saida()))
                        faltas << QStringLiteral("%1: COPIAR não copia a saída inteira").arg(nome);
                }
            }
            d.confirmar();
            return;
        }
        auto* dialogo = qobject_cast<Dialogo*>(d.dialogo());
        if (!dialogo || dialogo->palavraDeConfirmacao().isEmpty()) {
            d.apertarEsc();
            return;
        }
        alcancados << QStringLiteral("confirmação %1").arg(nome);
        auto* campo = dialogo->findChild<CampoCyber*>(QStringLiteral("campoDeDigitacao"));
        const QString mostrada = campo ? campo->placeholderText() : QString();
        if (mostrada.isEmpty() || mostrada.size() > kLetrasMostradas)
            faltas << QStringLiteral("%1: a palavra pedida tem %2 caracteres").arg(nome).arg(mostrada.size());
        if (escondeOuViraNaPalavra(mostrada) || (campo && escondeOuViraNaPalavra(campo->accessibleName())))
            faltas << QStringLiteral("%1: a palavra pedida traz controles ou o que não se vê").arg(nome);
        if (viraNoRelatorio(d.textos().join(QLatin1Char('\n'))))
            faltas << QStringLiteral("%1: o texto do diálogo traz controles de direção").arg(nome);
        if (campo && campo->accessibleName().size() > kLetrasMostradas + 40)
            faltas << QStringLiteral("%1: o nome acessível do campo tem %2 caracteres")
                          .arg(nome)
                          .arg(campo->accessibleName().size());
        // Typed as shown: accepted (the order goes to the appliance, which
        // answers hostile texts again), or refused for a reason of its own.
        d.digitarConfirmacao(mostrada);
        if (!d.confirmar()) {
            if (d.erro().startsWith(QLatin1String("Digite ")))
                faltas << QStringLiteral("%1: recusou a palavra digitada como mostrada").arg(nome);
            if (viraNoRelatorio(d.erro()))
                faltas << QStringLiteral("%1: a linha de erro traz controles de direção").arg(nome);
            d.apertarEsc();
        }
    }
};

static int executar_tst_relatorios_e_confirmacoes_hostis(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteRelatoriosEConfirmacoesHostis>(0, argc, argv);
}
static int executar_tst_relatorios_e_confirmacoes_hostis_2(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteRelatoriosEConfirmacoesHostis>(1, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_relatorios_e_confirmacoes_hostis, executar_tst_relatorios_e_confirmacoes_hostis)
ZUNA_TESTE_PROPRIO(tst_relatorios_e_confirmacoes_hostis_2, executar_tst_relatorios_e_confirmacoes_hostis_2)

#include "tst_relatorios_e_confirmacoes_hostis.moc"
