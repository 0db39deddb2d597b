#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

class QCheckBox;

namespace zuna {

class AbaCacheDns;
class AbaEstaticosDns;
class AbaResolverDns;
class AbaServidorDns;
class Abas;
class BotaoCyber;
class CampoCyber;
class LinhaDeAviso;
class Selo;
class TabelaCyber;

// "dns": the appliance's DNS in four tabs — the resolver it uses itself, its
// own caching server, the local records and the server's cache. Entering the
// screen, switching tabs and the answer to a change each reload only the
// current tab; every reply goes to its own tab, which shows it. The screen
// runs what the tabs ask for (saves, the record editor, removal, flush).
// No timer, no stream.
class TelaDns : public Tela {
    Q_OBJECT
public:
    explicit TelaDns(QWidget* pai = nullptr);

    void aoEntrar() override;
    void recarregar() override;

    void salvarResolverDaTela();
    void salvarServidorDaTela();
    // The record editor; after a refusal, on what the user typed.
    void abrirRegistro(const dominio::dns::RegistroLocal& registro, bool novo,
                       const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemoverRegistro(const dominio::dns::RegistroLocal& registro);
    void limparCacheDaTela();

    void mostrarResolver(const dominio::dns::Resolver& resolver);
    void mostrarServidor(const dominio::dns::Servidor& servidor);
    void mostrarRegistros(const dominio::leitura::ListaLida<dominio::dns::RegistroLocal>& registros);
    void mostrarCache(const dominio::leitura::ListaLida<dominio::dns::EntradaDeCache>& entradas);

private:
    friend class TesteTelaDns;

    void montar();
    // A yes/no dialog with the screen as parent; true only when accepted and
    // the screen is still there (a logout during the dialog takes both away).
    bool perguntar(const QString& titulo, const QList<std::pair<QString, Rotulo::Cor>>& textos,
                   const QString& confirmar, int variante);
    // The answer to every change: its message or error, then the reload of the current tab.
    // The change's callback; with `ordem`, that of the order of this key
    // started with comecarOrdem; with `formulario` too, the save of that
    // form: a refusal keeps what the user typed and reloads nothing.
    dominio::AoAlterar aoAlterar(const QString& ordem = {}, const CamposDoFormulario& formulario = {});

    Abas* abas = nullptr;
    LinhaDeAviso* rotuloDeSituacao = nullptr; // the frame's notice line
    AbaResolverDns* abaResolver = nullptr;
    AbaServidorDns* abaServidor = nullptr;
    AbaEstaticosDns* abaEstaticos = nullptr;
    AbaCacheDns* abaCache = nullptr;

    // The tabs' widgets, under the names the screen gives them; the tabs own
    // and fill them.
    CampoCyber* campoServidores = nullptr;
    CampoCyber* campoDominio = nullptr;
    Rotulo* rotuloDaBusca = nullptr;
    BotaoCyber* botaoSalvarResolver = nullptr;
    BotaoCyber* botaoSalvarServidor = nullptr;
    BotaoCyber* botaoNovoRegistro = nullptr;
    BotaoCyber* botaoLimparCache = nullptr;
    Selo* seloDoServidor = nullptr;
    QCheckBox* caixaLigado = nullptr;
    QCheckBox* caixaAtenderRede = nullptr;
    CampoCyber* campoTtlMaximo = nullptr;
    CampoCyber* campoProcessos = nullptr;
    CampoCyber* campoMemoria = nullptr;
    TabelaCyber* tabelaDeRegistros = nullptr;
    TabelaCyber* tabelaDoCache = nullptr;
    Rotulo* rotuloDoCache = nullptr;

    dominio::dns::Servidor servidorLido;
    dominio::dns::Resolver resolverLido;
    QList<dominio::dns::RegistroLocal> registrosLidos;
    bool registrosLidosOk = false; // the last read of the records succeeded
    bool leituraDosRegistrosFalhou = false; // the last answer was a failure (else none came yet)
    // The same for the resolver and the server: their last read failed (else
    // one is under way, or none was asked yet).
    bool leituraDoResolverFalhou = false;
    bool leituraDoServidorFalhou = false;
    // Bumped when a long list is let go while its tab is left: a read of it asked before shows nothing.
    int solturasDosRegistros = 0;
    int solturasDoCache = 0;
};

} // namespace zuna
