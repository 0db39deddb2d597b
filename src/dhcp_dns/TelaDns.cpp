#include "dhcp_dns/TelaDns.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbasDns.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zuna {

namespace dns = dominio::dns;

namespace {

// The trimmed text as a whole base-10 number within 32 bits.
bool lerNumero(const QString& texto, int& numero)
{
    const QString t = texto.trimmed();
    static const QRegularExpression forma(QStringLiteral("^[+-]?[0-9]+$"));
    if (!forma.match(t).hasMatch())
        return false;
    bool ok = false;
    numero = t.toInt(&ok, 10);
    return ok;
}

} // namespace

bool TelaDns::perguntar(QWidget* tela, const QString& titulo, const QList<std::pair<QString, Rotulo::Cor>>& textos,
                        const QString& confirmar, int variante)
{
    QPointer<QObject> vivo(tela);
    QPointer<Dialogo> d = new Dialogo(titulo, tela);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, cor);
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    const bool aceito = vivo && d && resultado == QDialog::Accepted;
    delete d.data();
    return aceito;
}

TelaDns::TelaDns(QWidget* pai) : Tela(QStringLiteral("dns"), QStringLiteral("DNS"), pai)
{
    montar();
}

bool TelaDns::podeAlterar()
{
    return Sessao::instancia()->podeAlterar();
}

void TelaDns::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("DNS"), this);
    raiz->addWidget(moldura, 1);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* cabecalho = new QHBoxLayout;
    auto* explica = new Rotulo(QStringLiteral("Resolver = o DNS que este equipamento consulta. Server = o equipamento "
                                              "servindo DNS para a rede."),
                               11, Rotulo::Fraco, conteudo);
    explica->definirQuebraDeLinha(true);
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA_DNS"), BotaoCyber::Neutra, conteudo);
    ajuda->definirCompacto(true);
    cabecalho->addWidget(explica, 1);
    cabecalho->addStretch(0);
    cabecalho->addWidget(ajuda);
    coluna->addLayout(cabecalho);
    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloDns(), ajuda::corpoDns()); });

    rotuloDeSituacao = new LinhaDeAviso(conteudo);
    coluna->addWidget(rotuloDeSituacao);

    abas = new Abas(conteudo);
    abaResolver = new AbaResolverDns;
    abaServidor = new AbaServidorDns;
    abaEstaticos = new AbaEstaticosDns;
    abaCache = new AbaCacheDns;
    abas->acrescentar(QStringLiteral("resolver"), QStringLiteral("Resolver"), abaResolver);
    abas->acrescentar(QStringLiteral("servidor"), QStringLiteral("Server"), abaServidor);
    abas->acrescentar(QStringLiteral("estaticos"), QStringLiteral("Estático"), abaEstaticos);
    abas->acrescentar(QStringLiteral("cache"), QStringLiteral("Cache"), abaCache);
    abaMostrada = abas->abaAtual();
    coluna->addWidget(abas, 1);
    moldura->definirConteudo(conteudo);

    connect(abas, &Abas::mudou, this, &TelaDns::mudarDeAba);
    connect(abaResolver->botaoSalvarResolver, &QAbstractButton::clicked, this, &TelaDns::salvarResolverDaTela);
    connect(abaServidor->botaoSalvarServidor, &QAbstractButton::clicked, this, &TelaDns::salvarServidorDaTela);
    connect(abaEstaticos->botaoNovoRegistro, &QAbstractButton::clicked, this,
            [this] { abrirRegistro(dns::RegistroLocal{}, true); });
    connect(abaCache->botaoLimparCache, &QAbstractButton::clicked, this, &TelaDns::limparCacheDaTela);
}

PaginaDeAba* TelaDns::paginaDaAba(const QString& id) const
{
    if (id == QLatin1String("resolver"))
        return abaResolver;
    if (id == QLatin1String("servidor"))
        return abaServidor;
    if (id == QLatin1String("estaticos"))
        return abaEstaticos;
    if (id == QLatin1String("cache"))
        return abaCache;
    return nullptr;
}

void TelaDns::mudarDeAba(const QString& id)
{
    if (PaginaDeAba* antes = paginaDaAba(abaMostrada))
        antes->aoSair();
    abaMostrada = id;
    if (PaginaDeAba* agora = paginaDaAba(id))
        agora->aoEntrar();
    recarregar();
}

void TelaDns::aoEntrar()
{
    rotuloDeSituacao->limpar();
    if (PaginaDeAba* pagina = paginaDaAba(abaMostrada))
        pagina->aoEntrar();
    recarregar();
}

void TelaDns::aoSair()
{
    if (PaginaDeAba* pagina = paginaDaAba(abaMostrada))
        pagina->aoSair();
}

void TelaDns::recarregar()
{
    const QString id = abas->abaAtual();
    if (id == QLatin1String("resolver")) {
        dns::pedirResolver(this, [this](bool ok, const dns::Resolver& r, const QString& erro) {
            ok ? mostrarResolver(r) : mostrarMensagem(erro, false);
        });
    } else if (id == QLatin1String("servidor")) {
        dns::pedirServidor(this, [this](bool ok, const dns::Servidor& s, const QString& erro) {
            ok ? mostrarServidor(s) : mostrarMensagem(erro, false);
        });
    } else if (id == QLatin1String("estaticos")) {
        dns::pedirRegistros(this, [this](bool ok, const QList<dns::RegistroLocal>& l, const QString& erro) {
            ok ? mostrarRegistros(l) : mostrarMensagem(erro, false);
        });
    } else if (id == QLatin1String("cache")) {
        dns::pedirCache(this, [this](bool ok, const QList<dns::EntradaDeCache>& l, const QString& erro) {
            ok ? mostrarCache(l) : mostrarMensagem(erro, false);
        });
    }
}

void TelaDns::mostrarMensagem(const QString& texto, bool sucesso)
{
    rotuloDeSituacao->mostrar(texto, sucesso ? Rotulo::Ok : Rotulo::Perigo);
}

bool TelaDns::recusarSeSomenteLeitura()
{
    if (podeAlterar())
        return false;
    mostrarMensagem(dominio::kSomenteLeitura, false);
    return true;
}

void TelaDns::aoAlterar(bool ok, const QString& mensagem, const QString& erro)
{
    mostrarMensagem(ok ? mensagem : erro, ok);
    recarregar();
}

void TelaDns::mostrarResolver(const dns::Resolver& r)
{
    resolverLido = r;
    abaResolver->campoServidores->setText(r.nameservers.join(QStringLiteral(", ")));
    abaResolver->campoDominio->setText(r.domain);
    // A painted plain-text label: the search domain goes in as it is.
    if (!r.search.isEmpty() && r.domain.isEmpty()) {
        abaResolver->rotuloDaBusca->definirTexto(
            QStringLiteral("Este equipamento busca hoje em \"%1\". Salvar com o domínio em branco apaga essa busca.")
                .arg(r.search));
        abaResolver->rotuloDaBusca->show();
    } else {
        abaResolver->rotuloDaBusca->definirTexto(QString());
        abaResolver->rotuloDaBusca->hide();
    }
    const bool pode = podeAlterar();
    abaResolver->campoServidores->setEnabled(pode);
    abaResolver->campoDominio->setEnabled(pode);
    abaResolver->botaoSalvarResolver->setEnabled(pode);
    abaResolver->botaoSalvarResolver->setToolTip(pode ? QString() : dominio::kSomenteLeitura);
}

void TelaDns::salvarResolverDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    // Until the resolver was read, the appliance's search domain is unknown:
    // an empty domain would remove it without the warning.
    if (!resolverLido.valido) {
        mostrarMensagem(QStringLiteral("Ainda não li os servidores de DNS. Aguarde a tela carregar."), false);
        return;
    }
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QStringList servidores;
    QStringList repetidos;
    for (const QString& pedaco : abaResolver->campoServidores->text().split(separador, Qt::SkipEmptyParts)) {
        const QString t = pedaco.trimmed();
        if (t.isEmpty())
            continue;
        const QString m = dns::validarServidor(t);
        if (!m.isEmpty()) {
            mostrarMensagem(m, false);
            return;
        }
        if (servidores.contains(t))
            repetidos << t;
        else
            servidores << t;
    }
    if (servidores.isEmpty()) {
        mostrarMensagem(QStringLiteral("Informe ao menos um servidor de DNS."), false);
        return;
    }
    const QString m = dns::validarDominio(abaResolver->campoDominio->text());
    if (!m.isEmpty()) {
        mostrarMensagem(m, false);
        return;
    }
    const QString dominio = abaResolver->campoDominio->text().trimmed();
    const QString lista = QStringLiteral(", ");

    QList<std::pair<QString, Rotulo::Cor>> textos;
    textos.append({QStringLiteral("O equipamento passa a consultar: <b>%1</b>.").arg(escaparHtml(servidores.join(lista))),
                   Rotulo::Texto});
    if (!repetidos.isEmpty())
        textos.append({QStringLiteral("Repetido(s) e descartado(s): %1.").arg(escaparHtml(repetidos.join(lista))),
                       Rotulo::Fraco});
    if (servidores.size() > 3)
        textos.append({QStringLiteral("O sistema consulta só os <b>%1 primeiros</b>. Estes ficam gravados mas nunca são "
                                      "usados: %2.")
                           .arg(QStringLiteral("3"), escaparHtml(servidores.mid(3).join(lista))),
                       Rotulo::Atencao});
    if (!resolverLido.search.isEmpty() && dominio.isEmpty())
        textos.append({QStringLiteral("A busca automática por <b>%1</b> será removida — nomes curtos deixam de completar "
                                      "sozinhos.")
                           .arg(escaparHtml(resolverLido.search)),
                       Rotulo::Atencao});
    if (!dominio.isEmpty() && dominio != resolverLido.search)
        textos.append({QStringLiteral("A busca automática passa a ser <b>%1</b>.").arg(escaparHtml(dominio)),
                       Rotulo::Fraco});
    textos.append({QStringLiteral("Se eles não responderem, o equipamento deixa de resolver nomes — atualização de "
                                  "pacotes, hora por NTP e certificados param de funcionar."),
                   Rotulo::Atencao});
    if (!perguntar(this, QStringLiteral("Salvar os servidores de DNS?"), textos, QStringLiteral("Salvar"),
                            BotaoCyber::Primaria))
        return;
    dns::salvarResolver(this, servidores, dominio,
                        [this](bool ok, const QString& msg, const QString& e) { aoAlterar(ok, msg, e); });
}

void TelaDns::mostrarServidor(const dns::Servidor& s)
{
    servidorLido = s;
    abaServidor->seloDoServidor->definirTexto(s.running ? QStringLiteral("NO AR") : QStringLiteral("PARADO"));
    abaServidor->seloDoServidor->definirTom(s.running ? Selo::Ok : Selo::Fraco);
    abaServidor->caixaLigado->setChecked(s.enabled);
    abaServidor->caixaAtenderRede->setChecked(s.allow_remote);
    abaServidor->campoTtlMaximo->setText(QString::number(s.max_ttl));
    abaServidor->campoProcessos->setText(QString::number(s.num_threads));
    abaServidor->campoMemoria->setText(QString::number(s.cache_size));
    const bool pode = podeAlterar();
    for (QWidget* w : QList<QWidget*>{abaServidor->caixaLigado, abaServidor->caixaAtenderRede,
                                      abaServidor->campoTtlMaximo, abaServidor->campoProcessos,
                                      abaServidor->campoMemoria, abaServidor->botaoSalvarServidor})
        w->setEnabled(pode);
    abaServidor->botaoSalvarServidor->setToolTip(pode ? QString() : dominio::kSomenteLeitura);
}

void TelaDns::salvarServidorDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    int ttl = 0;
    int processos = 0;
    int memoria = 0;
    if (!lerNumero(abaServidor->campoTtlMaximo->text(), ttl)) {
        mostrarMensagem(QStringLiteral("O tempo máximo de cache é um número de segundos."), false);
        return;
    }
    if (!lerNumero(abaServidor->campoProcessos->text(), processos)) {
        mostrarMensagem(QStringLiteral("O número de processos é um número inteiro."), false);
        return;
    }
    if (!lerNumero(abaServidor->campoMemoria->text(), memoria)) {
        mostrarMensagem(QStringLiteral("A memória do cache é um número em MB."), false);
        return;
    }
    for (const QString& m :
         {dns::validarTtlMaximo(ttl), dns::validarProcessos(processos), dns::validarMemoriaDoCache(memoria)}) {
        if (!m.isEmpty()) {
            mostrarMensagem(m, false);
            return;
        }
    }
    const bool ligar = abaServidor->caixaLigado->isChecked();
    const bool atender = abaServidor->caixaAtenderRede->isChecked();
    if (!servidorLido.allow_remote && atender &&
        !perguntar(this, QStringLiteral("Atender a rede inteira?"),
                            {{QStringLiteral("Qualquer equipamento que alcance este passa a poder usá-lo como servidor "
                                             "de DNS."),
                              Rotulo::Texto},
                             {QStringLiteral("Se esta rede for aberta, isso expõe o servidor a quem estiver nela."),
                              Rotulo::Atencao}},
                            QStringLiteral("Atender a rede"), BotaoCyber::Atencao))
        return;
    if (servidorLido.running && !ligar &&
        !perguntar(this, QStringLiteral("Desligar o servidor de DNS?"),
                            {{QStringLiteral("Quem estiver usando este equipamento como servidor de DNS <b>para de "
                                             "resolver nomes</b>."),
                              Rotulo::Texto},
                             {QStringLiteral("Para essas pessoas o sintoma é \"a internet caiu\" — elas não vão associar "
                                             "ao DNS."),
                              Rotulo::Atencao}},
                            QStringLiteral("Desligar"), BotaoCyber::Atencao))
        return;
    dns::Servidor enviar = servidorLido;
    enviar.enabled = ligar;
    enviar.allow_remote = atender;
    enviar.max_ttl = ttl;
    enviar.num_threads = processos;
    enviar.cache_size = memoria;
    dns::salvarServidor(this, enviar, [this](bool ok, const QString& m, const QString& e) { aoAlterar(ok, m, e); });
}

} // namespace zuna
