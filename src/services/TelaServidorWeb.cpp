#include "services/TelaServidorWeb.h"

#include "services/AbaWebGeral.h"
#include "services/AbaWebSites.h"
#include "services/PecasDeServico.h"
#include "shell/Relatorio.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/DialogoAjuda.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace web = dominio::servidorweb;

namespace {

TelaDeServico::Identidade identidadeDoWeb()
{
    TelaDeServico::Identidade i;
    i.id = QStringLiteral("webserver");
    i.titulo = QStringLiteral("Servidor Web");
    i.tituloDoPainel = QStringLiteral("SERVIDOR_WEB");
    i.programa = web::kProgramaWeb;
    i.nomeDoServico = QStringLiteral("Servidor Web");
    i.serve = QStringLiteral("os sites hospedados aqui");
    i.tituloDaAjuda = ajuda::tituloWeb();
    i.corpoDaAjuda = &ajuda::corpoWeb;
    i.dicaDeAplicar = QStringLiteral("Escreve a configuração e recarrega o servidor sem derrubar quem está navegando");
    return i;
}

} // namespace

TelaServidorWeb::TelaServidorWeb(QWidget* pai) : TelaDeServico(identidadeDoWeb(), pai)
{
    QWidget* pagina = painelDeServico->parentWidget();
    coluna()->addWidget(
        servicos::rotuloFixo(QStringLiteral("Em algumas instalações o painel de administração do Zuna é "
                                            "servido por este mesmo servidor."),
                             11, Rotulo::Atencao, pagina));
    coluna()->addWidget(
        servicos::rotuloFixo(QStringLiteral("Parar aqui pode derrubar o painel de quem o usa pelo navegador."), 11,
                             Rotulo::Atencao, pagina));
    botaoTestar = new BotaoCyber(QStringLiteral("TESTAR"), BotaoCyber::Neutra, pagina);
    botaoTestar->definirCompacto(true);
    botaoTestar->setToolTip(QStringLiteral("Confere a configuração sem mexer no servidor"));
    linhaDeBotoes()->setSpacing(6);
    linhaDeBotoes()->insertWidget(1, botaoTestar);
    // Tab follows the row: before the button laid after it.
    for (int i = 2; i < linhaDeBotoes()->count(); ++i) {
        if (QWidget* depois = linhaDeBotoes()->itemAt(i)->widget()) {
            foco::porAntes(botaoTestar, depois);
            break;
        }
    }
    coluna()->addLayout(linhaDeBotoes());
    coluna()->addWidget(rotuloMensagem);
    coluna()->addWidget(linhaDeInformacao());
    coluna()->addWidget(rotuloPendencias);
    coluna()->addWidget(abas, 1);

    abaSites = new AbaWebSites(abas);
    abaGeral = new AbaWebGeral(abas);
    abas->acrescentar(QStringLiteral("sites"), QStringLiteral("Sites"), abaSites);
    abas->acrescentar(QStringLiteral("geral"), QStringLiteral("Opções gerais"), abaGeral);
    connect(abaSites, &AbaWebSites::mudancaGravada, this, [this] { mostrarPendencias(true); });
    connect(abaGeral, &AbaWebGeral::mudancaGravada, this, [this] { mostrarPendencias(true); });
    // The sites' table let go of a long list: so does the screen's copy of
    // what was read (the sites and their raw record).
    connect(abaSites->tabelaSites, &TabelaCyber::listaSolta, this,
            [this] { tabelaEmLote::soltarEmSegundoPlano(std::exchange(configLida, {})); });
    connect(botaoTestar, &QAbstractButton::clicked, this, &TelaServidorWeb::pedirTestar);
}

void TelaServidorWeb::aoEntrar()
{
    permitirAplicar();
    abaGeral->atualizarPermissao();
    TelaDeServico::aoEntrar();
}

void TelaServidorWeb::lerEstado()
{
    web::pedirEstadoDoWeb(this,
                          [this](bool ok, const dominio::servico::Estado& estado, bool pendente, const QString& erro) {
                              if (!ok) {
                                  mostrarMensagem(erro, Rotulo::Perigo);
                                  return;
                              }
                              mostrarPendencias(pendente);
                              abaSites->definirPendenteNoEquipamento(pendente);
                              aplicarEstado(estado);
                          });
}

void TelaServidorWeb::lerDados()
{
    abaGeral->definirLeituraFalhou(false);
    web::pedirConfig(this,
                     leituraDaTabela::dizerFalha(abaSites->tabelaSites,
                                                 [this](bool ok, const web::Config& config, const QString& erro) {
                                                     abaGeral->definirLeituraFalhou(!ok);
                                                     if (ok)
                                                         aplicarConfig(config);
                                                     else
                                                         mostrarMensagem(erro, Rotulo::Perigo);
                                                 }));
}

void TelaServidorWeb::enviarAplicar(dominio::AoAlterar aoAlterar)
{
    web::aplicar(this, std::move(aoAlterar));
}

void TelaServidorWeb::aplicarConfig(const web::Config& config)
{
    configLida = config;
    abaSites->aplicarSites(config.vhosts, config.vhosts.ilegiveis);
    servicos::permitirAlteracao(abaSites->botaoAdicionarSite, podeAlterar(), QStringLiteral("ADICIONAR_SITE"));
    abaGeral->aplicarConfig(config);
}

void TelaServidorWeb::pedirTestar()
{
    const QString chave = QStringLiteral("testar");
    if (!comecarOrdem(chave, botaoTestar))
        return;
    mostrarMensagem(QStringLiteral("Testando…"), Rotulo::Ok);
    web::testar(
        this, [this, chave](bool ok, bool sintaxeOk, const QString& saida, const QString& config, const QString& erro) {
            if (!ok) {
                terminarOrdem(chave);
                mostrarMensagem(erro, Rotulo::Perigo);
                return;
            }
            if (sintaxeOk)
                mostrarMensagem(QStringLiteral("A configuração está válida."), Rotulo::Ok);
            else
                mostrarMensagem(QStringLiteral("A configuração tem erro — o servidor recusaria."), Rotulo::Perigo);
            // The report opens only while the screen is the one shown, after
            // another reply's dialog; the line above says the outcome either
            // way. Until it opens the test is still in flight: a second press
            // asks nothing again.
            abrirDialogoDaOrdem(chave, [this, sintaxeOk, saida, config] {
                Relatorio relatorio(QStringLiteral("Teste da configuração"), this);
                relatorio.acrescentarTexto(
                    QStringLiteral("<b>%1</b>")
                        .arg(sintaxeOk ? QStringLiteral("Configuração válida.")
                                       : QStringLiteral("Configuração inválida — nada foi alterado no servidor.")));
                if (!saida.trimmed().isEmpty())
                    relatorio.acrescentarSaida(QStringLiteral("Resposta do servidor"), saida.trimmed(),
                                               QStringLiteral("teste-web.txt"));
                relatorio.acrescentarSaida(QStringLiteral("Configuração que seria escrita"), config,
                                           QStringLiteral("web.conf"));
                relatorio.exec();
            });
        });
}

} // namespace zuna
