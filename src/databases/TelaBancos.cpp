#include "databases/TelaBancos.h"

#include "databases/AbaConsoleSqlBanco.h"
#include "databases/AbaExploradorBanco.h"
#include "databases/AbaServidorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "databases/PainelEmDialogo.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"

#include <QVBoxLayout>

namespace zuna {

namespace bancos = dominio::bancos;

TelaBancos::TelaBancos(QWidget* pai) : Tela(QStringLiteral("sgdb"), QStringLiteral("Banco de Dados"), pai)
{
    const struct {
        bancos::Motor motor;
        const char* chave;
    } motores[] = {{bancos::MariaDB, "mariadb"}, {bancos::PostgreSQL, "postgre"}, {bancos::Firebird, "firebird"}};
    for (const auto& m : motores) {
        PaginaDoBanco p;
        p.motor = m.motor;
        p.chave = QLatin1String(m.chave);
        p.nome = bancos::nomeDoServidor(m.motor);
        p.ferramenta = bancos::caminhoDaFerramenta(m.motor);
        paginas.append(p);
    }
    montar();
}

void TelaBancos::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("BANCO_DE_DADOS"), this);
    raiz->addWidget(moldura, 1);

    auto* conteudo = new QWidget(moldura);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
    coluna->addWidget(linhaDeAviso());

    abasDeMotor = new Abas(conteudo);
    for (int i = 0; i < paginas.size(); ++i)
        abasDeMotor->acrescentar(paginas[i].chave, paginas[i].nome, montarBanco(i));
    // A change of engine tab enters that engine's page, which reloads it.
    usarAbas(abasDeMotor);
    coluna->addWidget(abasDeMotor, 1);
    moldura->definirConteudo(conteudo);
}

QWidget* TelaBancos::montarBanco(int indice)
{
    PaginaDoBanco& p = paginas[indice];
    auto* pagina = new PaginaDoMotorDeBanco(p.motor, p.chave);
    p.pagina = pagina;
    p.painel = pagina->painel;
    p.resumo = pagina->resumo;
    p.abaServidor = pagina->abaServidor;
    p.painelDeContas = pagina->painelDeContas;
    p.painelDeConsultas = pagina->painelDeConsultas;
    p.explorador = pagina->abaExplorador->explorador;
    p.seletorDeBase = p.explorador->seletorDeBase;
    p.tabelaDeEstrutura = p.explorador->tabelaDeEstrutura;
    p.resumoDaEstrutura = p.explorador->resumoDaEstrutura;
    p.botoesDeCriacao = p.explorador->botoesDeCriacao;
    p.abaSql = pagina->abaSql;
    p.seletorDeBaseDoSql = p.abaSql->seletorDeBaseDoSql;
    p.editorDeSql = p.abaSql->editorDeSql;
    p.resumoDoSql = p.abaSql->resumoDoSql;
    p.tabelaDoSql = p.abaSql->tabelaDoSql;
    ligarExplorador(indice);
    return pagina;
}

void TelaBancos::ligarExplorador(int i)
{
    PainelDoExploradorBanco* e = paginas[i].explorador;
    connect(e, &PainelDoExploradorBanco::pediuNovoObjeto, this, [this, i](bancos::TipoDeObjeto tipo) {
        switch (tipo) {
        case bancos::TipoDeObjeto::Visao: abrirNovaVisao(i); break;
        case bancos::TipoDeObjeto::Rotina: abrirNovoProcedimento(i); break;
        case bancos::TipoDeObjeto::Gatilho: abrirNovoGatilho(i); break;
        default: abrirNovaTabela(i); break;
        }
    });
    connect(e, &PainelDoExploradorBanco::pediuColunas, this,
            [this, i](const QString& base, const QString& tabela) { abrirColunas(i, base, tabela); });
    connect(e, &PainelDoExploradorBanco::pediuDados, this,
            [this, i](const QString& base, const QString& tabela) { abrirDados(i, base, tabela); });
    connect(e, &PainelDoExploradorBanco::pediuRenomearTabela, this,
            [this, i](const QString& base, const QString& tabela) { abrirRenomearTabela(i, base, tabela); });
    connect(e, &PainelDoExploradorBanco::pediuDefinicao, this,
            [this, i](const QString& base, const bancos::ObjetoDoBanco& o) { abrirDefinicao(i, base, o); });
    connect(e, &PainelDoExploradorBanco::pediuDroparObjeto, this,
            [this, i](const QString& base, const bancos::ObjetoDoBanco& o) { confirmarDroparObjeto(i, base, o); });
}

void TelaBancos::carregarEstrutura(int i)
{
    paginas[i].explorador->carregarEstrutura();
}

void TelaBancos::recarregarPagina(int i)
{
    paginas[i].pagina->recarregar();
}

QString TelaBancos::baseEscolhida(int i) const
{
    return paginas[i].explorador->baseEscolhida();
}

const bancos::Estrutura& TelaBancos::estruturaDaPagina(int i) const
{
    return paginas[i].explorador->estruturaMostrada();
}

QList<bancos::ObjetoDoBanco> TelaBancos::objetosDaBase(int i) const
{
    return estruturaDaPagina(i).objetos;
}

void TelaBancos::rodarSqlDaAba(int i)
{
    paginas[i].abaSql->rodarSqlDaAba();
}

void TelaBancos::aoEntrar()
{
    Tela::aoEntrar();
}

int TelaBancos::paginaMostrada() const
{
    const QString atual = abasDeMotor->abaAtual();
    for (int i = 0; i < paginas.size(); ++i)
        if (paginas[i].chave == atual)
            return i;
    return -1;
}

void TelaBancos::mostrarStatus(const QString& texto, Rotulo::Cor cor)
{
    mostrarAviso(texto, cor);
}

void TelaBancos::mostrarEstadoDoServidor(const QString& chave, const dominio::servico::Estado& estado)
{
    for (const PaginaDoBanco& p : paginas)
        if (p.chave == chave)
            p.pagina->mostrarEstadoDoServidor(estado);
}

void TelaBancos::abrirResetDeAdministrador(int indice)
{
    paginas[indice].abaServidor->abrirResetDeAdministrador();
}

void TelaBancos::salvarAjustes(int indice)
{
    paginas[indice].abaServidor->salvarAjustes();
}

void TelaBancos::abrirPainelEmDialogo(QWidget* painel, const QString& titulo, QWidget* pai)
{
    zuna::abrirPainelEmDialogo(painel, titulo, pai);
}

} // namespace zuna
