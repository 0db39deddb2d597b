#include "services/TelaServidorArquivos.h"

#include "services/AbaArquivosCompartilhamentos.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/AbaArquivosContas.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"

#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace arquivos = dominio::arquivos;

namespace {

TelaDeServico::Identidade identidadeDoServidorDeArquivos()
{
    TelaDeServico::Identidade i;
    i.id = QStringLiteral("samba");
    i.titulo = QStringLiteral("Servidor de Arquivos");
    i.tituloDoPainel = QStringLiteral("SERVIDOR_DE_ARQUIVOS");
    i.programa = arquivos::kProgramaArquivos;
    i.nomeDoServico = QStringLiteral("Servidor de Arquivos");
    i.serve = QStringLiteral("as pastas compartilhadas");
    i.tituloDaAjuda = ajuda::tituloArquivos();
    i.corpoDaAjuda = &ajuda::corpoArquivos;
    i.dicaDeAplicar = QStringLiteral("Escreve a configuração e faz o servidor passar a usá-la");
    return i;
}

} // namespace

TelaServidorArquivos::TelaServidorArquivos(QWidget* pai) : TelaDeServico(identidadeDoServidorDeArquivos(), pai)
{
    coluna()->addLayout(linhaDeBotoes());
    coluna()->addWidget(rotuloMensagem);
    coluna()->addWidget(linhaDeInformacao());
    coluna()->addWidget(rotuloPendencias);
    coluna()->addWidget(abas, 1);

    abaCompartilhamentos = new AbaArquivosCompartilhamentos(abas);
    abaContas = new AbaArquivosContas(abas);
    abaConfiguracao = new AbaArquivosConfiguracao(abas);
    abas->acrescentar(QStringLiteral("pastas"), QStringLiteral("Compartilhamentos"), abaCompartilhamentos);
    abas->acrescentar(QStringLiteral("contas"), QStringLiteral("Contas"), abaContas);
    abas->acrescentar(QStringLiteral("config"), QStringLiteral("Configuração"), abaConfiguracao);
    // A change stored by a tab is not in force until APLICAR.
    connect(abaCompartilhamentos, &AbaArquivosCompartilhamentos::mudancaGravada, this,
            [this] { mostrarPendencias(true); });
    connect(abaContas, &AbaArquivosContas::mudancaGravada, this, [this] { mostrarPendencias(true); });
    connect(abaConfiguracao, &AbaArquivosConfiguracao::mudancaGravada, this, [this] { mostrarPendencias(true); });
    // The shares' table let go of a long list: so does the screen's copy.
    connect(abaCompartilhamentos->tabelaPastas, &TabelaCyber::listaSolta, this,
            [this] { tabelaEmLote::soltarEmSegundoPlano(std::exchange(compartilhamentos, {})); });
}

void TelaServidorArquivos::lerDados()
{
    arquivos::pedirCompartilhamentos(
        this,
        leituraDaTabela::dizerFalha(
            abaCompartilhamentos->tabelaPastas,
            [this](bool ok, const dominio::leitura::ListaLida<arquivos::Compartilhamento>& lista, const QString& erro) {
                if (ok)
                    aplicarCompartilhamentos(lista, lista.ilegiveis);
                else
                    mostrarMensagem(erro, Rotulo::Perigo);
            }));
    // A failed account read leaves the notice line alone: the tab keeps what it
    // showed, and its list, with nothing shown yet, says the failure.
    arquivos::pedirContas(
        this,
        leituraDaTabela::dizerFalha(
            abaContas->tabelaContas,
            [this](bool ok, const dominio::leitura::ListaLida<arquivos::Conta>& contas, const QString&) {
                if (ok)
                    aplicarContas(contas, contas.ilegiveis);
            }));
    // A failed settings read leaves it alone too: the form and the record stay.
    abaConfiguracao->definirLeituraFalhou(false);
    arquivos::pedirConfiguracaoGlobal(
        this, [this](bool ok, const arquivos::ConfiguracaoGlobal& configuracao, const QString&) {
            abaConfiguracao->definirLeituraFalhou(!ok);
            if (ok)
                aplicarConfiguracaoGlobal(configuracao);
        });
}

void TelaServidorArquivos::enviarAplicar(dominio::AoAlterar aoAlterar)
{
    arquivos::aplicar(this, std::move(aoAlterar));
}

void TelaServidorArquivos::aplicarCompartilhamentos(const QList<arquivos::Compartilhamento>& lista, qsizetype ilegiveis)
{
    compartilhamentos = lista;
    permitirAplicar();
    abaCompartilhamentos->aplicarCompartilhamentos(lista, ilegiveis);
}

void TelaServidorArquivos::aplicarConfiguracaoGlobal(const arquivos::ConfiguracaoGlobal& configuracao)
{
    configuracaoLida = configuracao;
    abaConfiguracao->aplicarConfiguracaoGlobal(configuracao);
}

void TelaServidorArquivos::aplicarContas(const QList<arquivos::Conta>& contas, qsizetype ilegiveis)
{
    abaContas->aplicarContas(contas, ilegiveis);
}

} // namespace zuna
