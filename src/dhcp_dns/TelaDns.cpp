#include "dhcp_dns/TelaDns.h"

#include "core/Pedidos.h"
#include "dhcp_dns/AbaCacheDns.h"
#include "dhcp_dns/AbaEstaticosDns.h"
#include "dhcp_dns/AbaResolverDns.h"
#include "dhcp_dns/AbaServidorDns.h"
#include "dhcp_dns/DialogoDeRegistroDns.h"
#include "shell/Abas.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace dns = dominio::dns;

namespace {

// The trimmed text as a whole base-10 number within 32 bits.
bool lerNumeroDaTelaDns(const QString& texto, int& numero)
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

TelaDns::TelaDns(QWidget* pai) : Tela(QStringLiteral("dns"), QStringLiteral("DNS"), pai)
{
    montar();
}

bool TelaDns::perguntar(const QString& titulo, const QList<std::pair<QString, Rotulo::Cor>>& textos,
                        const QString& confirmar, int variante)
{
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(titulo, this);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, cor);
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const int resultado = d->exec();
    const bool aceito = vivo && d && resultado == QDialog::Accepted;
    delete d.data();
    return aceito;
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
    auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA"), BotaoCyber::Neutra, conteudo);
    ajuda->definirCompacto(true);
    cabecalho->addWidget(explica, 1);
    cabecalho->addStretch(0);
    cabecalho->addWidget(ajuda);
    coluna->addLayout(cabecalho);
    connect(ajuda, &QAbstractButton::clicked, this,
            [this] { DialogoAjuda::mostrar(this, ajuda::tituloDns(), ajuda::corpoDns()); });

    rotuloDeSituacao = linhaDeAviso();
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
    coluna->addWidget(abas, 1);
    usarAbas(abas);
    moldura->definirConteudo(conteudo);

    campoServidores = abaResolver->campoDosServidores();
    campoDominio = abaResolver->campoDoDominio();
    rotuloDaBusca = abaResolver->notaDaBusca();
    botaoSalvarResolver = abaResolver->botaoDeSalvar();
    seloDoServidor = abaServidor->seloDeEstado();
    caixaLigado = abaServidor->caixaDeLigado();
    caixaAtenderRede = abaServidor->caixaDeAtenderRede();
    campoTtlMaximo = abaServidor->campoDoTtlMaximo();
    campoProcessos = abaServidor->campoDosProcessos();
    campoMemoria = abaServidor->campoDaMemoria();
    botaoSalvarServidor = abaServidor->botaoDeSalvar();
    botaoNovoRegistro = abaEstaticos->botaoNovo();
    tabelaDeRegistros = abaEstaticos->tabela();
    rotuloDoCache = abaCache->contagem();
    botaoLimparCache = abaCache->botaoLimpar();
    tabelaDoCache = abaCache->tabela();

    connect(abas, &Abas::mudou, this, &TelaDns::recarregar);
    // The records let go with their tab go whole: until the next read no
    // change acts on them.
    connect(tabelaDeRegistros, &TabelaCyber::listaSolta, this, [this] {
        ++solturasDosRegistros;
        registrosLidosOk = false;
        leituraDosRegistrosFalhou = false;
        foco::definirDisponivel(botaoNovoRegistro, false);
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(registrosLidos, {}));
    });
    connect(tabelaDoCache, &TabelaCyber::listaSolta, this, [this] { ++solturasDoCache; });
    connect(abaResolver, &AbaResolverDns::pediuSalvar, this, &TelaDns::salvarResolverDaTela);
    connect(abaServidor, &AbaServidorDns::pediuSalvar, this, &TelaDns::salvarServidorDaTela);
    connect(abaEstaticos, &AbaEstaticosDns::pediuNovo, this, [this] { abrirRegistro(dns::RegistroLocal{}, true); });
    connect(abaEstaticos, &AbaEstaticosDns::pediuEditar, this,
            [this](const dns::RegistroLocal& r) { abrirRegistro(r, false); });
    connect(abaEstaticos, &AbaEstaticosDns::pediuRemover, this, &TelaDns::confirmarRemoverRegistro);
    connect(abaCache, &AbaCacheDns::pediuLimpar, this, &TelaDns::limparCacheDaTela);
}

void TelaDns::aoEntrar()
{
    limparAviso();
    Tela::aoEntrar();
    recarregar();
}

void TelaDns::recarregar()
{
    const QString id = abas->abaAtual();
    if (id == QLatin1String("resolver")) {
        // A failed read leaves the form showing what the appliance may no
        // longer hold: its save is refused until a read succeeds again.
        leituraDoResolverFalhou = false;
        dns::pedirResolver(this, [this](bool ok, const dns::Resolver& r, const QString& erro) {
            leituraDoResolverFalhou = !ok;
            if (!ok)
                resolverLido.valido = false;
            ok ? mostrarResolver(r) : mostrarAviso(erro, Rotulo::Perigo);
        });
    } else if (id == QLatin1String("servidor")) {
        leituraDoServidorFalhou = false;
        dns::pedirServidor(this, [this](bool ok, const dns::Servidor& s, const QString& erro) {
            leituraDoServidorFalhou = !ok;
            if (!ok)
                servidorLido.valido = false;
            ok ? mostrarServidor(s) : mostrarAviso(erro, Rotulo::Perigo);
        });
    } else if (id == QLatin1String("estaticos")) {
        leituraDosRegistrosFalhou = false;
        dns::pedirRegistros(
            this,
            leituraDaTabela::dizerFalha(
                abaEstaticos->tabela(),
                [this, solta = solturasDosRegistros](bool ok, const dominio::leitura::ListaLida<dns::RegistroLocal>& l,
                                                     const QString& erro) {
                    if (solta != solturasDosRegistros)
                        return; // asked before the list was let go: the next entry reads again
                    leituraDosRegistrosFalhou = !ok;
                    if (!ok) {
                        registrosLidosOk = false;
                        foco::definirDisponivel(botaoNovoRegistro, false);
                    }
                    ok ? mostrarRegistros(l) : mostrarAviso(erro, Rotulo::Perigo);
                }));
    } else if (id == QLatin1String("cache")) {
        dns::pedirCache(
            this,
            leituraDaTabela::dizerFalha(
                abaCache->tabela(),
                [this, solta = solturasDoCache](bool ok, const dominio::leitura::ListaLida<dns::EntradaDeCache>& l,
                                                const QString& erro) {
                    if (solta != solturasDoCache)
                        return;
                    ok ? mostrarCache(l) : mostrarAviso(erro, Rotulo::Perigo);
                }));
    }
}

dominio::AoAlterar TelaDns::aoAlterar(const QString& ordem, const CamposDoFormulario& formulario)
{
    auto depois = [this](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.ok && r.mensagem.isEmpty())
            limparAviso();
    };
    if (ordem.isEmpty())
        return concluirAlteracao(depois);
    return formulario.isEmpty() ? concluirOrdem(ordem, depois) : concluirGravacao(ordem, formulario, depois);
}

void TelaDns::mostrarResolver(const dns::Resolver& r)
{
    resolverLido = r;
    abaResolver->mostrar(r, podeAlterar());
}

void TelaDns::mostrarServidor(const dns::Servidor& s)
{
    servidorLido = s;
    abaServidor->mostrar(s, podeAlterar());
}

void TelaDns::mostrarRegistros(const dominio::leitura::ListaLida<dns::RegistroLocal>& registros)
{
    abaEstaticos->definirIlegiveis(registros.ilegiveis);
    // The previous list (it can hold thousands of records) is let go on a pool thread.
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(registrosLidos, registros));
    registrosLidosOk = true;
    abaEstaticos->mostrar(registros, podeAlterar());
}

void TelaDns::mostrarCache(const dominio::leitura::ListaLida<dns::EntradaDeCache>& entradas)
{
    abaCache->definirIlegiveis(entradas.ilegiveis);
    abaCache->mostrar(entradas, podeAlterar());
}

void TelaDns::salvarResolverDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    // Until the resolver was read, the appliance's search domain is unknown:
    // an empty domain would remove it without the warning.
    if (!resolverLido.valido) {
        mostrarAviso(
            leituraDaTabela::semALeitura(leituraDoResolverFalhou, QStringLiteral("os servidores de DNS"),
                                         QStringLiteral("Ainda não li os servidores de DNS. Aguarde a tela carregar.")),
            Rotulo::Perigo);
        return;
    }
    static const QRegularExpression separador(QStringLiteral("[,;\\s]+"));
    QStringList servidores;
    QStringList repetidos;
    for (const QString& pedaco : abaResolver->servidoresDigitados().split(separador, Qt::SkipEmptyParts)) {
        const QString t = pedaco.trimmed();
        if (t.isEmpty())
            continue;
        const QString m = dns::validarServidor(t);
        if (!m.isEmpty()) {
            mostrarAviso(m, Rotulo::Perigo);
            return;
        }
        if (servidores.contains(t))
            repetidos << t;
        else
            servidores << t;
    }
    if (servidores.isEmpty()) {
        mostrarAviso(QStringLiteral("Informe ao menos um servidor de DNS."), Rotulo::Perigo);
        return;
    }
    const QString m = dns::validarDominio(abaResolver->dominioDigitado());
    if (!m.isEmpty()) {
        mostrarAviso(m, Rotulo::Perigo);
        return;
    }
    const QString dominio = abaResolver->dominioDigitado().trimmed();
    if (dns::semMudanca(resolverLido, servidores, dominio)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const QString lista = QStringLiteral(", ");

    QList<std::pair<QString, Rotulo::Cor>> textos;
    textos.append(
        {QStringLiteral("O equipamento passa a consultar: <b>%1</b>.").arg(escaparHtml(servidores.join(lista))),
         Rotulo::Texto});
    if (!repetidos.isEmpty())
        textos.append({QStringLiteral("Repetido(s) e descartado(s): %1.").arg(escaparHtml(repetidos.join(lista))),
                       Rotulo::Fraco});
    if (servidores.size() > 3)
        textos.append(
            {QStringLiteral("O sistema consulta só os <b>%1 primeiros</b>. Estes ficam gravados mas nunca são "
                            "usados: %2.")
                 .arg(QStringLiteral("3"), escaparHtml(servidores.mid(3).join(lista))),
             Rotulo::Atencao});
    if (!resolverLido.search.isEmpty() && dominio.isEmpty())
        textos.append(
            {QStringLiteral("A busca automática por <b>%1</b> será removida — nomes curtos deixam de completar "
                            "sozinhos.")
                 .arg(escaparHtml(resolverLido.search)),
             Rotulo::Atencao});
    if (!dominio.isEmpty() && dominio != resolverLido.search)
        textos.append(
            {QStringLiteral("A busca automática passa a ser <b>%1</b>.").arg(escaparHtml(dominio)), Rotulo::Fraco});
    textos.append({QStringLiteral("Se eles não responderem, o equipamento deixa de resolver nomes — atualização de "
                                  "pacotes, hora por NTP e certificados param de funcionar."),
                   Rotulo::Atencao});
    if (!perguntar(QStringLiteral("Salvar os servidores de DNS?"), textos, QStringLiteral("Salvar"),
                   BotaoCyber::Primaria)
        || !comecarOrdem(QStringLiteral("resolver:salvar"), botaoSalvarResolver))
        return;
    dns::salvarResolver(
        this, servidores, dominio,
        aoAlterar(QStringLiteral("resolver:salvar"),
                  {{QStringLiteral("nameservers"), campoServidores}, {QStringLiteral("domain"), campoDominio}}));
}

void TelaDns::salvarServidorDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    // A read that failed will not come by waiting: said before any question
    // (while one is under way, the save's own refusal below says to wait).
    if (!servidorLido.valido && leituraDoServidorFalhou) {
        mostrarAviso(leituraDaTabela::semALeitura(true, QStringLiteral("o servidor de DNS"), QString()),
                     Rotulo::Perigo);
        return;
    }
    const AbaServidorDns::Formulario f = abaServidor->formulario();
    int ttl = 0;
    int processos = 0;
    int memoria = 0;
    if (!lerNumeroDaTelaDns(f.ttlMaximo, ttl)) {
        mostrarAviso(QStringLiteral("O tempo máximo de cache é um número de segundos."), Rotulo::Perigo);
        return;
    }
    if (!lerNumeroDaTelaDns(f.processos, processos)) {
        mostrarAviso(QStringLiteral("O número de processos é um número inteiro."), Rotulo::Perigo);
        return;
    }
    if (!lerNumeroDaTelaDns(f.memoria, memoria)) {
        mostrarAviso(QStringLiteral("A memória do cache é um número em MB."), Rotulo::Perigo);
        return;
    }
    for (const QString& m :
         {dns::validarTtlMaximo(ttl), dns::validarProcessos(processos), dns::validarMemoriaDoCache(memoria)}) {
        if (!m.isEmpty()) {
            mostrarAviso(m, Rotulo::Perigo);
            return;
        }
    }
    dns::Servidor enviar = servidorLido;
    enviar.enabled = f.ligado;
    enviar.allow_remote = f.atenderRede;
    enviar.max_ttl = ttl;
    enviar.num_threads = processos;
    enviar.cache_size = memoria;
    if (dns::semMudanca(enviar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    if (!servidorLido.allow_remote && f.atenderRede
        && !perguntar(
            QStringLiteral("Atender a rede inteira?"),
            {{QStringLiteral("Qualquer equipamento que alcance este passa a poder usá-lo como servidor de DNS."),
              Rotulo::Texto},
             {QStringLiteral("Se esta rede for aberta, isso expõe o servidor a quem estiver nela."), Rotulo::Atencao}},
            QStringLiteral("Atender a rede"), BotaoCyber::Atencao))
        return;
    if (servidorLido.running && !f.ligado
        && !perguntar(QStringLiteral("Desligar o servidor de DNS?"),
                      {{QStringLiteral("Quem estiver usando este equipamento como servidor de DNS <b>para de resolver "
                                       "nomes</b>."),
                        Rotulo::Texto},
                       {QStringLiteral("Para essas pessoas o sintoma é \"a internet caiu\" — elas não vão associar ao "
                                       "DNS."),
                        Rotulo::Atencao}},
                      QStringLiteral("Desligar"), BotaoCyber::Atencao))
        return;
    // Nothing read to save over: refused without sending, and the tab is
    // read again (the form holds no ground to keep yet).
    if (!enviar.valido) {
        dns::salvarServidor(this, enviar, aoAlterar());
        return;
    }
    if (!comecarOrdem(QStringLiteral("servidor:salvar"), botaoSalvarServidor))
        return;
    dns::salvarServidor(this, enviar,
                        aoAlterar(QStringLiteral("servidor:salvar"),
                                  {{QStringLiteral("enable"), caixaLigado},
                                   {QStringLiteral("allow_remote"), caixaAtenderRede},
                                   {QStringLiteral("max_ttl"), campoTtlMaximo},
                                   {QStringLiteral("num_threads"), campoProcessos},
                                   {QStringLiteral("cache_size"), campoMemoria}}));
}

void TelaDns::abrirRegistro(const dns::RegistroLocal& registro, bool novo, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    // The duplicate check needs the records as the appliance holds them.
    if (!registrosLidosOk && !recusada.reaberta()) {
        if (leituraDosRegistrosFalhou)
            mostrarAviso(QStringLiteral("A última leitura dos registros locais falhou; nada foi enviado. Entre na "
                                        "aba de novo para lê-los outra vez."),
                         Rotulo::Perigo);
        else
            mostrarAviso(QStringLiteral("Os registros locais ainda estão sendo lidos; nada foi enviado. Espere a "
                                        "lista aparecer e clique de novo."),
                         Rotulo::Atencao);
        return;
    }
    QPointer<QObject> vivo(this);
    // The duplicate check runs against the records as they were when the editor opened.
    QPointer<DialogoDeRegistroDns> d = new DialogoDeRegistroDns(registro, novo, registrosLidos, this);
    if (!registrosLidosOk)
        // Opened again before the records were read back: checked against
        // them once they are, at the confirmation.
        d->definirLidosDeAgora([tela = QPointer<TelaDns>(this)]() -> std::optional<QList<dns::RegistroLocal>> {
            if (tela && tela->registrosLidosOk)
                return tela->registrosLidos;
            return std::nullopt;
        });
    avisoNoCampo::reabrirDialogo(*d, {}, recusada);
    const int resultado = d->exec();
    if (!vivo)
        return;
    if (!d || resultado != QDialog::Accepted) {
        delete d.data();
        return;
    }
    const dns::RegistroLocal enviar = d->registro();
    const bool semMudanca = d->semMudanca();
    const Dialogo::Digitacao digitada = d->digitacao();
    delete d.data();
    if (semMudanca) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, registro, novo, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirRegistro(registro, novo, {digitada, r});
    };
    const auto depois = [this](const dominio::ResultadoDeAlteracao& r) {
        // A success without a message leaves the line empty, not showing an older notice.
        if (r.ok && r.mensagem.isEmpty())
            limparAviso();
    };
    // A save whose answer never came is looked for in the records as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<dns::RegistroLocal>>(
        dns::pedirRegistros,
        [enviar](const QList<dns::RegistroLocal>& lista) { return dns::salvoNaLista(lista, enviar); });
    // A new record is one order in flight: a second NOVO REGISTRO while it
    // is saved would add it twice.
    const QString chave = novo ? QStringLiteral("estaticos:novo") : QString();
    if (novo && !comecarOrdem(chave, botaoNovoRegistro))
        return;
    enviarDoEditor(
        recusada, conferir,
        [this, enviar, reabrir, depois, chave, conferir] {
            dns::salvarRegistro(this, enviar, concluirEditor(reabrir, depois, chave, conferir));
        },
        reabrir, chave);
}

void TelaDns::confirmarRemoverRegistro(const dns::RegistroLocal& registro)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(QStringLiteral("Remover o registro %1?").arg(registro.name),
                   {{QStringLiteral("O nome <b>%1</b> deixa de existir nesta rede — quem usava esse nome passa a não "
                                    "encontrar o equipamento.")
                         .arg(escaparHtml(registro.name)),
                     Rotulo::Texto}},
                   QStringLiteral("Remover"), BotaoCyber::Perigo))
        return;
    dns::removerRegistro(this, registro.id, aoAlterar());
}

void TelaDns::limparCacheDaTela()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!perguntar(QStringLiteral("Limpar o cache de DNS?"),
                   {{QStringLiteral("O servidor esquece o que já aprendeu e volta a perguntar. As primeiras consultas "
                                    "ficam mais lentas por alguns instantes."),
                     Rotulo::Texto},
                    {QStringLiteral("Útil quando um nome mudou de endereço e o equipamento ainda responde o antigo."),
                     Rotulo::Fraco}},
                   QStringLiteral("Limpar"), BotaoCyber::Atencao)
        || !comecarOrdem(QStringLiteral("cache:limpar"), botaoLimparCache))
        return;
    dns::limparCache(this, aoAlterar(QStringLiteral("cache:limpar")));
}

} // namespace zuna
