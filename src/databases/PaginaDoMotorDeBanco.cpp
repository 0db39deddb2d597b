#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/ColunasDeBanco.h"

#include "databases/AbaConsoleSqlBanco.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/AbaManutencaoBanco.h"
#include "databases/AbaServidorBanco.h"
#include "databases/OrdensDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/LeituraDaTabela.h"
#include "shell/PainelDeServico.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;
namespace servico = dominio::servico;

PaginaDoMotorDeBanco::PaginaDoMotorDeBanco(bancos::Motor motor, const QString& chave, QWidget* pai)
    : PaginaDeAba(pai),
      qual(motor),
      chaveDaPagina(chave),
      nomeDoMotor(bancos::nomeDoServidor(motor)),
      caminho(bancos::caminhoDaFerramenta(motor))
{
    montar();
    ligarPainelDeServico();
}

void PaginaDoMotorDeBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(8);

    painel = new PainelDeServico(nomeDoMotor, QStringLiteral("os programas que guardam dados nele"), this);
    if (chaveDaPagina == QLatin1String("mariadb"))
        painel->definirAjuda(ajuda::tituloMariaDb(), &ajuda::corpoMariaDb);
    else if (chaveDaPagina == QLatin1String("postgre"))
        painel->definirAjuda(ajuda::tituloPostgre(), &ajuda::corpoPostgre);
    else if (chaveDaPagina == QLatin1String("firebird"))
        painel->definirAjuda(ajuda::tituloFirebird(), &ajuda::corpoFirebird);
    coluna->addWidget(painel);

    auto* aviso = new Rotulo(QStringLiteral("Parar o banco derruba na hora os programas que guardam dados nele — e o "
                                            "erro aparece neles, não aqui."),
                             11, Rotulo::Atencao, this);
    aviso->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(aviso);
    coluna->addWidget(aviso);

    resumo = new Rotulo(QString(), 12, Rotulo::Texto, this);
    resumo->definirCorte(true);
    coluna->addWidget(resumo);

    // Shown only inside the Servidor tab's dialogs, never in this layout.
    painelDeContas = new PainelDeContasBanco(qual, this);
    painelDeContas->hide();
    painelDeConsultas = new PainelDeConsultasBanco(qual, this);
    painelDeConsultas->hide();

    abas = new Abas(this);
    abaServidor = new AbaServidorBanco(qual, resumo, painelDeContas, painelDeConsultas);
    abaExplorador = new AbaExploradorBanco(qual);
    painelDeContas->definirFonteDeBases([this] { return abaExplorador->painelDeBases->basesLidas(); },
                                        [this] { return abaExplorador->painelDeBases->basesForamLidas(); },
                                        abaExplorador->painelDeBases->tabela());
    abaSql = new AbaConsoleSqlBanco(qual);
    abaManutencao = new AbaManutencaoBanco(qual);
    abas->acrescentar(QStringLiteral("servidor"), QStringLiteral("Servidor"), abaServidor);
    abas->acrescentar(QStringLiteral("explorador"), QStringLiteral("Explorador"), abaExplorador);
    abas->acrescentar(QStringLiteral("sql"), QStringLiteral("Console SQL"), abaSql);
    abas->acrescentar(QStringLiteral("manutencao"), QStringLiteral("Manutenção"), abaManutencao);
    abaExplorador->painelDeBases->definirSeletores(
        abaExplorador->explorador->seletorDeBase, abaExplorador->explorador->resumoDaEstrutura,
        abaSql->seletorDeBaseDoSql, abaManutencao->seletorDeBaseDaManutencao);
    // A command run from the console may have created or dropped objects.
    connect(abaSql, &AbaConsoleSqlBanco::executouAlteracao, abaExplorador->explorador,
            [this] { abaExplorador->explorador->carregarEstrutura(); });
    connect(abaExplorador->painelDeBases, &PainelDeBasesBanco::pediuManutencao, abaManutencao,
            &AbaManutencaoBanco::abrirManutencao);
    // Choosing a tab reads nothing: the page's reload fills every tab.
    connect(abas, &Abas::mudou, this, [this](const QString&) { trocarAbaInterna(); });
    coluna->addWidget(abas, 1);
}

void PaginaDoMotorDeBanco::ligarPainelDeServico()
{
    // Each command runs this page's own tool, one at a time (the panel is
    // unavailable until the answer); its message or error goes to the
    // notice line and the engine shown is reloaded.
    const auto comecar = [this]() {
        return !recusarSeSomenteLeitura() && comecarOrdem(chaveDeOrdemDeBanco(qual, QStringLiteral("servico")), painel);
    };
    const auto fim = [this]() { return concluirOrdem(chaveDeOrdemDeBanco(qual, QStringLiteral("servico"))); };
    connect(painel, &PainelDeServico::pediuIniciar, this, [this, comecar, fim] {
        if (comecar())
            servico::iniciar(this, caminho, fim(), servico::Verbos);
    });
    connect(painel, &PainelDeServico::pediuParar, this, [this, comecar, fim] {
        if (comecar())
            servico::parar(this, caminho, fim(), servico::Verbos);
    });
    connect(painel, &PainelDeServico::pediuReiniciar, this, [this, comecar, fim] {
        if (comecar())
            servico::reiniciar(this, caminho, fim(), servico::Verbos);
    });
    connect(painel, &PainelDeServico::pediuBoot, this, [this, comecar, fim](bool sobe) {
        if (comecar())
            servico::definirBoot(this, caminho, sobe, fim());
    });
}

PaginaDeAba* PaginaDoMotorDeBanco::abaInterna() const
{
    return qobject_cast<PaginaDeAba*>(abas->paginaAtual());
}

void PaginaDoMotorDeBanco::trocarAbaInterna()
{
    if (!mostrada)
        return;
    if (abaInternaMostrada)
        abaInternaMostrada->aoSair();
    abaInternaMostrada = abaInterna();
    if (abaInternaMostrada)
        abaInternaMostrada->aoEntrar();
}

void PaginaDoMotorDeBanco::aoEntrar()
{
    mostrada = true;
    recarregar();
    abaInternaMostrada = abaInterna();
    if (abaInternaMostrada)
        abaInternaMostrada->aoEntrar();
}

void PaginaDoMotorDeBanco::aoSair()
{
    mostrada = false;
    if (abaInternaMostrada)
        abaInternaMostrada->aoSair();
    abaInternaMostrada = nullptr;
}

void PaginaDoMotorDeBanco::recarregar()
{
    // Failed reads leave the notice line alone: the page keeps what it
    // showed, and a list that had nothing to show yet says the failure (an
    // engine not installed or stopped answers no list). Without the bases
    // the explorer has no base to show either.
    bancos::pedirBases(
        this, qual,
        leituraDaTabela::dizerFalha(
            {abaExplorador->painelDeBases->tabela(), abaExplorador->explorador->tabelaDeEstrutura},
            [this](bool ok, const dominio::leitura::ListaLida<bancos::Base>& bases, const QString& erro) {
                abaServidor->basesLidas(ok);
                if (ok)
                    mostrarBases(bases, bases.ilegiveis);
                else
                    abaExplorador->explorador->basesNaoLidas(erro);
            }));
    bancos::pedirContas(this, qual,
                        leituraDaTabela::dizerFalha(
                            painelDeContas->tabela(),
                            [this](bool ok, const dominio::leitura::ListaLida<bancos::Conta>& contas, const QString&) {
                                if (ok)
                                    painelDeContas->mostrarContas(contas, contas.ilegiveis);
                            }));
    bancos::pedirConexao(this, qual, [this](bool ok, const bancos::Conexao& conexao, const QString&) {
        if (ok)
            abaServidor->preencherConexao(conexao);
    });
    bancos::pedirVariaveis(this, qual, [this](bool ok, const bancos::Variaveis& variaveis, const QString& erro) {
        // Unread, the settings' switches stay empty (their save refuses): the
        // line says why, as a read's failure (never over a change's outcome).
        if (ok)
            abaServidor->preencherVariaveis(variaveis);
        else
            mostrarErroDeLeitura(erro);
    });
    bancos::pedirProcessos(
        this, qual,
        leituraDaTabela::dizerFalha(
            painelDeConsultas->tabela(),
            [this](bool ok, const dominio::leitura::ListaLida<bancos::Processo>& processos, const QString&) {
                if (ok)
                    preencherConsultas(processos, processos.ilegiveis);
            }));
    abaExplorador->explorador->carregarEstrutura(true);

    painel->definirPodeAlterar(Tela::podeAlterar());
    abaExplorador->painelDeBases->mostrarPermissao();
    abaExplorador->explorador->mostrarPermissao();
    servico::pedirEstado(this, caminho, [this](bool ok, const servico::Estado& estado, const QString& erro) {
        // A read's failure never replaces a change's outcome on the line.
        if (ok)
            mostrarEstadoDoServidor(estado);
        else
            mostrarErroDeLeitura(erro);
    });
}

void PaginaDoMotorDeBanco::mostrarEstadoDoServidor(const servico::Estado& estado)
{
    painel->aplicar(estado);
    abaServidor->mostrarEstadoDoServidor(estado);
}

void PaginaDoMotorDeBanco::mostrarBases(const QList<bancos::Base>& bases, qsizetype ilegiveis)
{
    abaExplorador->painelDeBases->mostrarBases(bases, ilegiveis);
    abaExplorador->explorador->basesRecarregadas();
    abaManutencao->basesRecarregadas();
}

void PaginaDoMotorDeBanco::preencherConsultas(const QList<bancos::Processo>& processos, qsizetype ilegiveis)
{
    painelDeConsultas->preencherConsultas(processos, ilegiveis);
}

} // namespace zuna
