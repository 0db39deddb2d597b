#pragma once

#include "dhcp_dns/Dns.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

namespace zuna {

class AbaCacheDns;
class AbaEstaticosDns;
class AbaResolverDns;
class AbaServidorDns;
class Abas;
class LinhaDeAviso;
class PaginaDeAba;

// "dns": the appliance's DNS in four tabs — the resolver it uses itself, its
// own caching server, the local records and the server's cache. Entering the
// screen, switching tabs and the answer to a change each reload only the
// current tab; every reply fills only its own tab. No timer, no stream.
class TelaDns : public Tela {
    Q_OBJECT
public:
    explicit TelaDns(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aoSair() override;
    void recarregar();

    void salvarResolverDaTela();
    void salvarServidorDaTela();
    void abrirRegistro(const dominio::dns::RegistroLocal& registro, bool novo);
    void confirmarRemoverRegistro(const dominio::dns::RegistroLocal& registro);
    void limparCacheDaTela();

    void mostrarResolver(const dominio::dns::Resolver& resolver);
    void mostrarServidor(const dominio::dns::Servidor& servidor);
    void mostrarRegistros(const QList<dominio::dns::RegistroLocal>& registros);
    void mostrarCache(const QList<dominio::dns::EntradaDeCache>& entradas);

    // "—", "%1 s", "%1 min" or "%1 h" for a cache entry's time left.
    static QString textoDoTtl(qint64 segundos);

    static constexpr int kLimiteDeRegistros = 500;
    static constexpr int kLimiteDoCache = 5000;

private:
    friend class TesteTelaDns;

    void montar();
    // A yes/no dialog with the screen as parent; true only when accepted and
    // the screen is still there (a logout during the dialog takes both away).
    static bool perguntar(QWidget* tela, const QString& titulo,
                          const QList<std::pair<QString, Rotulo::Cor>>& textos, const QString& confirmar,
                          int variante);
    static bool podeAlterar();
    bool recusarSeSomenteLeitura();
    void mostrarMensagem(const QString& texto, bool sucesso);
    void aoAlterar(bool ok, const QString& mensagem, const QString& erro);
    void mudarDeAba(const QString& id);
    PaginaDeAba* paginaDaAba(const QString& id) const;

    Abas* abas = nullptr;
    LinhaDeAviso* rotuloDeSituacao = nullptr;
    AbaResolverDns* abaResolver = nullptr;
    AbaServidorDns* abaServidor = nullptr;
    AbaEstaticosDns* abaEstaticos = nullptr;
    AbaCacheDns* abaCache = nullptr;
    QString abaMostrada;

    dominio::dns::Servidor servidorLido;
    dominio::dns::Resolver resolverLido;
    QList<dominio::dns::RegistroLocal> registrosLidos;
};

} // namespace zuna
