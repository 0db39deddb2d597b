// zuna-tabela: how long TabelaCyber's batch fill holds the GUI thread.
//
// Fills a five-column log table (tones on two columns, as the log viewer
// does) with 500, 5000 and 100 000 rows, appends follow-sized batches to a
// table at its 5000-row cap, fills a table on a tab not shown and one with
// many note rows, refills 100 000 rows keeping a row far down selected, and
// reports for each the median and the worst of several runs: the fill
// itself, and the fill plus the first paint (what the user waits for: the GUI
// thread does nothing else meanwhile).
//
//   QT_QPA_PLATFORM=offscreen build/<dir>/bench/zuna-tabela [repeticoes]

#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

using zuna::LinhaDaTabela;
using zuna::Rotulo;
using zuna::TabelaCyber;

namespace {

QList<LinhaDaTabela> linhasDeLog(int quantas, int inicio = 0)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(quantas);
    for (int i = inicio; i < inicio + quantas; ++i) {
        LinhaDaTabela l;
        l.textos = {QStringLiteral("Dec 13 12:%1:%2").arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                    QStringLiteral("messages:%1").arg(i), QStringLiteral("sshd[%1]").arg(1000 + i % 97),
                    i % 7 == 0 ? QStringLiteral("err") : QStringLiteral("info"),
                    QStringLiteral("Accepted publickey for admin from 10.0.0.%1 port %2 ssh2").arg(i % 250).arg(40000 + i)};
        if (i % 7 == 0) {
            l.definirTom(3, Rotulo::Perigo);
            l.definirTom(4, Rotulo::Perigo);
        }
        linhas.append(l);
    }
    return linhas;
}

TabelaCyber* novaTabela()
{
    auto* t = new TabelaCyber;
    t->setColumnCount(5);
    t->setHorizontalHeaderLabels({QStringLiteral("QUANDO"), QStringLiteral("ORIGEM"), QStringLiteral("ASSUNTO"),
                                  QStringLiteral("GRAVIDADE"), QStringLiteral("MENSAGEM")});
    for (int c = 0; c < 4; ++c)
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    t->resize(1200, 700);
    t->show();
    return t;
}

struct Medida {
    double preencher = 0;   // ms in the fill call
    double total = 0;       // ms fill + first paint
};

template <typename Passo>
void relatar(const char* nome, int repeticoes, Passo passo)
{
    QList<Medida> medidas;
    for (int r = 0; r < repeticoes; ++r)
        medidas.append(passo());
    const auto mediana = [&](auto campo) {
        QList<double> v;
        for (const Medida& m : medidas)
            v.append(m.*campo);
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    const auto pior = [&](auto campo) {
        double p = 0;
        for (const Medida& m : medidas)
            p = std::max(p, m.*campo);
        return p;
    };
    std::printf("%-44s preencher %8.1f ms (pior %8.1f)   com a pintura %8.1f ms (pior %8.1f)\n", nome,
                mediana(&Medida::preencher), pior(&Medida::preencher), mediana(&Medida::total), pior(&Medida::total));
    std::fflush(stdout);
}

// A table already shown filled again with `linhas`: the fill, and the fill
// with the repaint that follows.
Medida medirRepreenchimento(TabelaCyber* t, const QList<LinhaDaTabela>& linhas, int limite = -1,
                            TabelaCyber::Manter manter = TabelaCyber::Manter::Primeiras)
{
    QElapsedTimer relogio;
    relogio.start();
    t->preencherEmLote(linhas, limite, manter);
    Medida m;
    m.preencher = relogio.nsecsElapsed() / 1e6;
    t->repaint();
    QCoreApplication::processEvents();
    m.total = relogio.nsecsElapsed() / 1e6;
    return m;
}

Medida preencher(int quantas, int limite, TabelaCyber::Manter manter)
{
    const QList<LinhaDaTabela> linhas = linhasDeLog(quantas);
    // A table already on screen with a first read in it, as the log viewer's
    // is when the user picks another log: the first polish and paint of a new
    // widget are not the fill's.
    TabelaCyber* t = novaTabela();
    t->preencherEmLote(linhasDeLog(500), 500);
    t->repaint();
    QCoreApplication::processEvents();
    const Medida m = medirRepreenchimento(t, linhas, limite, manter);
    delete t;
    return m;
}

// A refill of `quantas` rows with one row fewer at the top while a row far
// down is selected: the selection is found again by its key.
Medida repreencherMantendoASelecao(int quantas)
{
    TabelaCyber* t = novaTabela();
    // The time repeats every hour of rows: the log line's name is the key.
    t->definirChaveDaLinha([t](int linha) { return t->texto(linha, 1); });
    t->preencherEmLote(linhasDeLog(quantas));
    t->selecionarLinha(quantas - 2);
    t->repaint();
    QCoreApplication::processEvents();
    const Medida m = medirRepreenchimento(t, linhasDeLog(quantas - 1, 1));
    if (t->linhaSelecionada() != quantas - 3)
        std::printf("  (a seleção não acompanhou a linha: %d)\n", t->linhaSelecionada());
    delete t;
    return m;
}

Medida acrescentarNoLimite(int novas)
{
    TabelaCyber* t = novaTabela();
    t->preencherEmLote(linhasDeLog(5000), 5000);
    t->repaint();
    QCoreApplication::processEvents();
    const QList<LinhaDaTabela> linhas = linhasDeLog(novas, 5000);
    QElapsedTimer relogio;
    relogio.start();
    t->acrescentarEmLote(linhas, 5000);
    Medida m;
    m.preencher = relogio.nsecsElapsed() / 1e6;
    t->scrollToBottom();
    t->repaint();
    QCoreApplication::processEvents();
    m.total = relogio.nsecsElapsed() / 1e6;
    delete t;
    return m;
}

// A table on a tab not shown yet, with a column of row actions, filled and
// then shown: what a screen whose list sits on a second tab pays.
Medida preencherEscondida(int quantas)
{
    QTabWidget abas;
    abas.resize(1200, 700);
    abas.addTab(new QWidget, QStringLiteral("primeira"));
    auto* t = new TabelaCyber;
    t->setColumnCount(6);
    t->setHorizontalHeaderLabels({QStringLiteral("QUANDO"), QStringLiteral("ORIGEM"), QStringLiteral("ASSUNTO"),
                                  QStringLiteral("GRAVIDADE"), QStringLiteral("MENSAGEM"), QStringLiteral("AÇÕES")});
    t->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    int pedidas = 0;
    t->definirAcoes(5, [&pedidas](int) {
        ++pedidas;
        return QList<zuna::AcaoDaLinha>{zuna::AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta linha"),
                                                                  true, [] {})};
    });
    abas.addTab(t, QStringLiteral("segunda"));
    abas.show();
    QCoreApplication::processEvents();
    const QList<LinhaDaTabela> linhas = linhasDeLog(quantas);
    QElapsedTimer relogio;
    relogio.start();
    t->preencherEmLote(linhas);
    QCoreApplication::processEvents();
    Medida m;
    m.preencher = relogio.nsecsElapsed() / 1e6;
    abas.setCurrentIndex(1);
    abas.repaint();
    QCoreApplication::processEvents();
    m.total = relogio.nsecsElapsed() / 1e6;
    if (pedidas > 2000)
        std::printf("  (as ações de %d linhas foram pedidas)\n", pedidas);
    return m;
}

// Every fourth row a note spanning the table (a share's reason, a rule's
// comment): notes are measured for their wrapped height.
Medida preencherComNotas(int quantas)
{
    QList<LinhaDaTabela> linhas = linhasDeLog(quantas);
    for (int i = 3; i < linhas.size(); i += 4) {
        linhas[i].nota = true;
        linhas[i].textos = {i % 8 == 3 ? QStringLiteral("Sem acesso: a pasta não existe mais no disco.")
                                       : QStringLiteral("Motivo: ") + QString(300, QLatin1Char('x'))};
    }
    TabelaCyber* t = novaTabela();
    t->preencherEmLote(linhasDeLog(500));
    t->repaint();
    QCoreApplication::processEvents();
    const Medida m = medirRepreenchimento(t, linhas);
    delete t;
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int repeticoes = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    zuna::Tema::instancia();
    std::printf("TabelaCyber, %d repetições (mediana e pior)\n", repeticoes);
    using M = TabelaCyber::Manter;
    relatar("500 linhas (leitura de um registro)", repeticoes, [] { return preencher(500, 5000, M::Ultimas); });
    relatar("5000 linhas (o limite do acompanhamento)", repeticoes, [] { return preencher(5000, 5000, M::Ultimas); });
    relatar("100 000 linhas, limite 5000", repeticoes, [] { return preencher(100000, 5000, M::Ultimas); });
    relatar("100 000 linhas, sem limite", std::min(repeticoes, 3), [] { return preencher(100000, 100000, M::Ultimas); });
    relatar("100 000 linhas, repreencher mantendo a seleção", std::min(repeticoes, 3),
            [] { return repreencherMantendoASelecao(100000); });
    relatar("+50 linhas numa tabela cheia (5000)", repeticoes, [] { return acrescentarNoLimite(50); });
    relatar("+1000 linhas numa tabela cheia (5000)", repeticoes, [] { return acrescentarNoLimite(1000); });
    relatar("20 000 linhas numa aba escondida, com ações", repeticoes, [] { return preencherEscondida(20000); });
    relatar("20 000 linhas, uma nota a cada quatro", repeticoes, [] { return preencherComNotas(20000); });
    return 0;
}
