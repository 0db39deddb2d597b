#include "app/ModoNormal.h"

#include "app/FabricaDeTelas.h"
#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/Identificacao.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TelaConexao.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QScreen>
#include <QStackedWidget>

namespace zuna {

QSize tamanhoInicialDaJanela(const QScreen* tela)
{
    const QSize desejado(1280, 760);
    return tela ? desejado.boundedTo(tela->availableGeometry().size()) : desejado;
}

PaginasDoModoNormal montarModoNormal(QStackedWidget& janela)
{
    janela.setWindowTitle(QStringLiteral("Zuna"));
    const QScreen* tela = janela.screen();
    janela.resize(tamanhoInicialDaJanela(tela));
    if (tela)
        janela.move(tela->availableGeometry().topLeft());

    PaginasDoModoNormal paginas;
    paginas.conexao = new TelaConexao(&janela); // the first use of the session creates it
    paginas.principal = new JanelaPrincipal(&janela, &criarTela);
    janela.addWidget(paginas.conexao);
    janela.addWidget(paginas.principal);
    janela.setCurrentWidget(paginas.conexao);

    TelaConexao* conexao = paginas.conexao;
    JanelaPrincipal* principal = paginas.principal;
    Sessao* sessao = Sessao::instancia();

    QObject::connect(conexao, &TelaConexao::conectou, &janela, [&janela, principal, sessao] {
        Identificacao id;
        id.equipamento = sessao->equipamento();
        id.usuario = sessao->usuario();
        id.permissao = sessao->permissao();
        id.somenteLeitura = sessao->somenteLeitura(); // "leitura", or any level other than "total"
        janela.setWindowTitle(QStringLiteral("Zuna — %1 (%2%3)")
                                  .arg(textoIsolado(id.equipamento), textoIsolado(id.usuario),
                                       id.somenteLeitura ? QStringLiteral(", só leitura") : QString()));
        principal->definirIdentificacao(id);
        principal->mostrar(navegacao::telaInicial());
        janela.setCurrentWidget(principal);
    });
    QObject::connect(principal, &JanelaPrincipal::pediuSair, &janela, [sessao] { sessao->desconectar(); });
    // The dialogs close and the screens are taken down before the connect
    // screen is shown: the main window is hidden with no screen left in it.
    QObject::connect(sessao, &Sessao::desconectou, &janela, [&janela, conexao, principal] {
        janela.setWindowTitle(QStringLiteral("Zuna"));
        principal->limparSessao();
        janela.setCurrentWidget(conexao);
    });
    // A lost connection leaves the session as SAIR does (back to the connect
    // screen, every dialog closed and every screen discarded, nothing more
    // sent) and says why there, after what the appliance confirmed of a change
    // whose answer came right before the loss. The session reports a loss
    // once per login; it may arrive inside a dialog's event loop.
    QObject::connect(sessao, &Sessao::conexaoPerdida, &janela, [sessao, conexao, principal](const QString& mensagem) {
        // A change whose answer never came is named with the screen it was
        // asked from (the screens are still there: they go once the session
        // is left, below).
        QStringList partes = sessao->desfechosAntesDaQueda([principal](const QObject* contexto) {
            const QString id = principal->telaDoPedido(contexto);
            return id.isEmpty() ? QString() : navegacao::destino(id).titulo;
        });
        partes.append(mensagem);
        // The typing the closing dialogs and screens take with them, named
        // while they are still there.
        const QStringList digitados = principal->digitacaoAPerder();
        if (!digitados.isEmpty())
            partes.append(QStringLiteral("O que foi digitado e não gravado se perdeu com a conexão: %1.")
                              .arg(dominio::listaLimitada(digitados, QStringLiteral("; "))));
        sessao->desconectar();
        conexao->mostrarAviso(partes.join(QLatin1Char('\n')), true);
    });
    return paginas;
}

int executarModoNormal(QApplication& app)
{
    QStackedWidget janela;
    montarModoNormal(janela);
    janela.showMaximized();
    const int codigo = app.exec();
    Sessao::instancia()->encerrar();
    return codigo;
}

} // namespace zuna
