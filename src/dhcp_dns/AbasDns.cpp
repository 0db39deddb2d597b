#include "dhcp_dns/AbasDns.h"

#include "dhcp_dns/Dns.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace {

QVBoxLayout* coluna(QWidget* pagina, int espaco)
{
    auto* c = new QVBoxLayout(pagina);
    c->setContentsMargins(0, 10, 0, 0);
    c->setSpacing(espaco);
    return c;
}

Rotulo* nota(const QString& texto, QWidget* pai)
{
    auto* r = new Rotulo(texto, 11, Rotulo::Fraco, pai);
    r->definirQuebraDeLinha(true);
    return r;
}

// A caption above a field.
QWidget* campoComRotulo(const QString& rotulo, QWidget* campo)
{
    auto* w = new QWidget;
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(3);
    auto* r = new Rotulo(rotulo, 11, Rotulo::Fraco, w);
    if (rotulo.size() > 48)
        r->definirQuebraDeLinha(true);
    c->addWidget(r);
    c->addWidget(campo);
    return w;
}

QCheckBox* caixa(const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    const auto estilo = [c] {
        c->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
        c->setFont(Tema::instancia()->fonteMono(12, false));
    };
    estilo();
    // Set once, the box would keep the colours of the theme it was built in.
    QObject::connect(Tema::instancia(), &Tema::mudou, c, estilo);
    return c;
}

void formatar(TabelaCyber* t, const QStringList& cabecalhos, int esticada)
{
    t->setColumnCount(int(cabecalhos.size()));
    t->setHorizontalHeaderLabels(cabecalhos);
    for (int c = 0; c < cabecalhos.size(); ++c)
        t->horizontalHeader()->setSectionResizeMode(c, c == esticada ? QHeaderView::Stretch
                                                                     : QHeaderView::ResizeToContents);
}

} // namespace

AbaResolverDns::AbaResolverDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = coluna(this, 8);
    c->addWidget(nota(QStringLiteral("Os servidores que ESTE equipamento consulta para resolver nomes."), this));
    campoServidores = new CampoCyber(QStringLiteral("ex: 1.1.1.1, 8.8.8.8"));
    c->addWidget(campoComRotulo(QStringLiteral("Servidores consultados (separados por vírgula)"), campoServidores));
    campoDominio = new CampoCyber(QStringLiteral("ex: ") + dominio::dns::kDominioDeExemplo);
    c->addWidget(campoComRotulo(QStringLiteral("Domínio local (opcional)"), campoDominio));
    rotuloDaBusca = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    rotuloDaBusca->definirQuebraDeLinha(true);
    rotuloDaBusca->hide();
    c->addWidget(rotuloDaBusca);
    auto* linha = new QHBoxLayout;
    botaoSalvarResolver = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, this);
    linha->addWidget(botaoSalvarResolver);
    linha->addStretch(1);
    c->addLayout(linha);
    c->addWidget(nota(QStringLiteral("Sem um DNS que funcione, o equipamento não resolve nomes: atualização de "
                                     "pacotes, hora por NTP e certificados param."),
                      this));
    c->addStretch(1);
}

AbaServidorDns::AbaServidorDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = coluna(this, 8);
    auto* topo = new QHBoxLayout;
    seloDoServidor = new Selo(QStringLiteral("—"), Selo::Fraco, this);
    seloDoServidor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topo->addWidget(seloDoServidor);
    topo->addStretch(1);
    c->addLayout(topo);
    c->addWidget(nota(QStringLiteral("O equipamento respondendo consultas de DNS para quem estiver na rede."), this));
    caixaLigado = caixa(QStringLiteral("Servidor de DNS ligado"), this);
    caixaAtenderRede = caixa(QStringLiteral("Atender também outros equipamentos da rede"), this);
    c->addWidget(caixaLigado);
    c->addWidget(caixaAtenderRede);
    c->addWidget(nota(QStringLiteral("Sem esta opção, o servidor atende só o próprio equipamento."), this));
    auto* campos = new QHBoxLayout;
    campos->setSpacing(8);
    campoTtlMaximo = new CampoCyber(QStringLiteral("segundos"));
    campoProcessos = new CampoCyber(QStringLiteral("quantidade"));
    campoMemoria = new CampoCyber(QStringLiteral("MB"));
    campos->addWidget(campoComRotulo(QStringLiteral("Tempo máximo de cache (segundos)"), campoTtlMaximo));
    campos->addWidget(campoComRotulo(QStringLiteral("Processos"), campoProcessos));
    campos->addWidget(campoComRotulo(QStringLiteral("Memória do cache (MB)"), campoMemoria));
    c->addLayout(campos);
    auto* linha = new QHBoxLayout;
    botaoSalvarServidor = new BotaoCyber(QStringLiteral("Salvar"), BotaoCyber::Primaria, this);
    linha->addWidget(botaoSalvarServidor);
    linha->addStretch(1);
    c->addLayout(linha);
    c->addStretch(1);
}

AbaEstaticosDns::AbaEstaticosDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = coluna(this, 6);
    auto* topo = new QHBoxLayout;
    topo->addWidget(nota(QStringLiteral("Nomes que só existem nesta rede."), this));
    topo->addStretch(1);
    botaoNovoRegistro = new BotaoCyber(QStringLiteral("NOVO REGISTRO"), BotaoCyber::Primaria, this);
    botaoNovoRegistro->definirCompacto(true);
    topo->addWidget(botaoNovoRegistro);
    c->addLayout(topo);
    tabelaDeRegistros = new TabelaCyber(this);
    formatar(tabelaDeRegistros,
             {QStringLiteral("NOME (DOMAIN)"), QStringLiteral("TIPO"), QStringLiteral("ENDEREÇO (DATA)"),
              QStringLiteral("COMENTÁRIO"), QStringLiteral("AÇÕES")},
             3);
    tabelaDeRegistros->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeRegistros->definirMensagemVazia(QStringLiteral("Nenhum registro local.\n\nServem para dar nome a "
                                                           "equipamentos desta rede sem depender de um DNS externo."));
    c->addWidget(tabelaDeRegistros, 1);
}

AbaCacheDns::AbaCacheDns(QWidget* pai) : PaginaDeAba(pai)
{
    auto* c = coluna(this, 6);
    auto* topo = new QHBoxLayout;
    rotuloDoCache = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    rotuloDoCache->definirQuebraDeLinha(true);
    topo->addWidget(rotuloDoCache);
    topo->addStretch(1);
    botaoLimparCache = new BotaoCyber(QStringLiteral("LIMPAR CACHE"), BotaoCyber::Atencao, this);
    botaoLimparCache->definirCompacto(true);
    botaoLimparCache->setToolTip(QStringLiteral("Faz o servidor esquecer o que aprendeu e perguntar de novo"));
    topo->addWidget(botaoLimparCache);
    c->addLayout(topo);
    tabelaDoCache = new TabelaCyber(this);
    formatar(tabelaDoCache,
             {QStringLiteral("DOMÍNIO"), QStringLiteral("TTL (SEC)"), QStringLiteral("TIPO"),
              QStringLiteral("RESULTADO / IP")},
             0);
    tabelaDoCache->definirMensagemVazia(QStringLiteral("O cache está vazio."));
    c->addWidget(tabelaDoCache, 1);
}

} // namespace zuna
