// Pictures of the shell for review: the connect screen, the host-key question
// and the main window (sidebar open and collapsed) in the three themes,
// against the simulated appliance in this process. Not a test.
//
//   fotografar_casca <pasta-de-saida>
//
// Run it under Xvfb (QT_QPA_PLATFORM=xcb) or with the offscreen platform.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/TelaConexao.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

using namespace zuna;

namespace {

void esperar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool esperarAte(const std::function<bool()>& condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}

void salvar(const QPixmap& imagem, const QString& arquivo)
{
    if (!imagem.save(arquivo))
        std::fprintf(stderr, "não consegui gravar %s\n", qPrintable(arquivo));
    else
        std::printf("%s\n", qPrintable(arquivo));
}

} // namespace

int main(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fotos");
    QDir().mkpath(saida);

    teste::EquipamentoSimulado eq;
    const QString senha = eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(),
                                              QStringLiteral("ADMINISTRADOR"));
    if (!eq.iniciar()) {
        std::fprintf(stderr, "%s\n", qPrintable(eq.erro()));
        return 1;
    }

    Tema* tema = Tema::instancia();
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 760);
    janela.show();

    for (const Tema::Variante v : {Tema::Neon, Tema::Escuro, Tema::Claro}) {
        tema->definirVariante(v);
        app.setStyleSheet(tema->folhaDeEstilo());
        const QString nome = tema->nomeDaVariante();
        QFile::remove(chaves::arquivo());

        paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq.endereco());
        paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(QStringLiteral("admin"));
        paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(QString::number(eq.porta()));
        paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(senha);
        esperar(400);
        salvar(janela.grab(), saida + QStringLiteral("/conexao-%1.png").arg(nome));

        teste::UsuarioDeDialogos usuario;
        usuario.responder([&](teste::DialogoAberto& d) {
            esperar(300);
            QPixmap quadro = janela.grab();
            QPainter p(&quadro);
            const QPoint onde = janela.mapFromGlobal(d.dialogo()->mapToGlobal(QPoint(0, 0)));
            const QPoint centro((janela.width() - d.dialogo()->width()) / 2,
                                (janela.height() - d.dialogo()->height()) / 2);
            p.drawPixmap(janela.rect().contains(onde) ? onde : centro, d.dialogo()->grab());
            p.end();
            salvar(quadro, saida + QStringLiteral("/confianca-%1.png").arg(nome));
            d.confirmar();
        });
        paginas.conexao->tentarConectar();
        if (!esperarAte([&] { return janela.currentWidget() == paginas.principal; }, 8000)) {
            std::fprintf(stderr, "o login não terminou: %s\n", qPrintable(paginas.conexao->textoDoAviso()));
            return 1;
        }
        BarraLateral* barra = paginas.principal->barraLateral();
        paginas.principal->mostrar(QStringLiteral("logs"));
        esperar(600);
        salvar(janela.grab(), saida + QStringLiteral("/principal-%1.png").arg(nome));
        // Further arguments: menu ids to shoot as well ("firewall", "dhcp", ...).
        for (int i = 2; i < argc; ++i) {
            const QString id = QString::fromLocal8Bit(argv[i]);
            paginas.principal->mostrar(id);
            esperar(1500);
            salvar(janela.grab(), saida + QStringLiteral("/%1-%2.png").arg(id, nome));
        }
        barra->definirRecolhida(true);
        esperar(600);
        salvar(janela.grab(), saida + QStringLiteral("/principal-recolhida-%1.png").arg(nome));
        barra->definirRecolhida(false);
        esperar(300);
        Sessao::instancia()->desconectar();
        esperar(200);
    }
    Sessao::instancia()->encerrar();
    return 0;
}
