#include "databases/TelaBancos.h"

#include "databases/AbaServidorBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeConsultasBanco.h"
#include "databases/PainelDeContasBanco.h"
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
    return pagina;
}

void TelaBancos::aoEntrar()
{
    mostrarStatus(QString(), Rotulo::Ok);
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
