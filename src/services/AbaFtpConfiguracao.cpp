#include "services/AbaFtpConfiguracao.h"

#include "services/Checagens.h"
#include "services/PecasDeServico.h"
#include "shell/Acessibilidade.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

using dominio::ftp::Configuracao;
namespace ftp = dominio::ftp;

namespace {

int inteiroDoCampo(const CampoCyber* campo)
{
    bool ok = false;
    const int n = campo->valor().trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

AbaFtpConfiguracao::AbaFtpConfiguracao(QWidget* pai) : PaginaDeAba(pai)
{
    auto* externa = new QVBoxLayout(this);
    externa->setContentsMargins(0, 0, 0, 0);
    // The form scrolls, so the tab stays usable on a short window.
    const auto [rolagem, conteudo, coluna] = areaDeRolagem::pagina(this, {0, 8, 0, 0}, 6);
    externa->addWidget(rolagem);

    const auto campo = [&](const char* rotulo, const char* dica) {
        auto* linha = new QHBoxLayout;
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(10);
        auto* r = new Rotulo(QString::fromUtf8(rotulo), 12, Rotulo::Texto, conteudo);
        r->setFixedWidth(250);
        auto* c = new CampoCyber(QString::fromUtf8(dica), conteudo);
        linha->addWidget(r);
        linha->addWidget(c, 1);
        coluna->addLayout(linha);
        return c;
    };
    const Tema* tema = Tema::instancia();
    const auto caixa = [&](const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), conteudo);
        c->setFont(tema->fonteMono(12, false));
        c->setStyleSheet(tema->estiloCaixaDeSelecao());
        coluna->addWidget(c);
        return c;
    };
    campoNome = campo("Nome que aparece ao conectar", "Servidor de arquivos");
    campoPorta = campo("Porta", "21");
    campoConexoes = campo("Máximo de conexões", "10");
    campoProcessos = campo("Máximo de processos", "30");
    campoPassivaInicio = campo("Primeira porta de transferência", "49152");
    campoPassivaFim = campo("Última porta de transferência", "50000");
    campoEndereco = campo("Endereço visto de fora", "vazio = o do equipamento");
    campoUmask = campo("Permissão dos arquivos novos", "022");
    campoParado = campo("Derrubar parado após (s)", "0 = nunca");
    campoRaiz = campo("Pasta que cada conta enxerga", "~ = a casa da própria conta");
    coluna->addWidget(servicos::rotuloFixo(
        QStringLiteral("Com ~, cada conta fica presa na pasta dela. Com um caminho (por exemplo /var/ftp/publico), "
                       "TODAS as contas passam a enxergar aquele lugar — e com /, o disco inteiro do equipamento."),
        11, Rotulo::Atencao, conteudo));
    caixaRoot = caixa("Deixar a conta root entrar pelo FTP");
    coluna->addWidget(servicos::rotuloFixo(
        QStringLiteral("O FTP não protege a senha no caminho: a do root trafega legível e dá acesso a tudo."), 11,
        Rotulo::Perigo, conteudo));
    caixaSobrescrever = caixa("Deixar sobrescrever arquivo existente");
    caixaIpv6 = caixa("Atender também em IPv6");
    connect(tema, &Tema::mudou, this, [this] {
        for (QCheckBox* c : {caixaRoot, caixaSobrescrever, caixaIpv6})
            c->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
    });

    auto* rodape = new QHBoxLayout;
    botaoSalvar = new BotaoCyber(QStringLiteral("SALVAR"), BotaoCyber::Primaria, conteudo);
    botaoSalvar->definirCompacto(true);
    // Nothing is saved before the settings were read.
    foco::definirDisponivel(botaoSalvar, false);
    botaoReescrever = new BotaoCyber(QStringLiteral("REESCREVER"), BotaoCyber::Atencao, conteudo);
    botaoReescrever->definirCompacto(true);
    botaoReescrever->setToolTip(QStringLiteral("Refaz a configuração do zero — use quando o serviço não sobe"));
    rodape->addWidget(botaoSalvar);
    rodape->addWidget(botaoReescrever);
    rodape->addWidget(
        servicos::rotuloFixo(QStringLiteral("Depois de salvar, clique em APLICAR."), 11, Rotulo::Fraco, conteudo));
    rodape->addStretch(1);
    coluna->addLayout(rodape);
    coluna->addStretch(1);

    connect(botaoSalvar, &QAbstractButton::clicked, this, &AbaFtpConfiguracao::salvarConfiguracao);
    connect(botaoReescrever, &QAbstractButton::clicked, this, &AbaFtpConfiguracao::pediuReparar);
}

void AbaFtpConfiguracao::aplicarConfiguracao(const Configuracao& c)
{
    configuracaoLida = c;
    campoNome->definirValor(c.server_name);
    campoPorta->definirValor(QString::number(c.port));
    campoConexoes->definirValor(QString::number(c.max_clients));
    campoProcessos->definirValor(QString::number(c.max_instances));
    // No range stored: both fields empty, as the next save must send it.
    campoPassivaInicio->definirValor(c.passive_ports_min >= 1 ? QString::number(c.passive_ports_min) : QString());
    campoPassivaFim->definirValor(c.passive_ports_max >= 1 ? QString::number(c.passive_ports_max) : QString());
    campoEndereco->definirValor(c.masquerade_address);
    campoUmask->definirValor(c.umask);
    campoParado->definirValor(QString::number(c.timeout_idle));
    campoRaiz->definirValor(c.default_root);
    caixaRoot->setChecked(c.root_login);
    caixaSobrescrever->setChecked(c.allow_overwrite);
    caixaIpv6->setChecked(c.use_ipv6);
    for (const auto& [chave, campo] : camposDeTexto())
        preenchidos.lembrar(QLatin1String(chave), campo->valor());
    if (!Tela::podeAlterar()) {
        desabilitarComMotivo(botaoSalvar, QStringLiteral("SALVAR"), QStringLiteral("sua sessão é somente leitura."));
        desabilitarComMotivo(botaoReescrever, QStringLiteral("REESCREVER"),
                             QStringLiteral("sua sessão é somente leitura."));
    } else if (!c.valido)
        desabilitarComMotivo(botaoSalvar, QStringLiteral("SALVAR"),
                             QStringLiteral("a configuração ainda não foi lida do equipamento."));
    else {
        botaoSalvar->setEnabled(true);
        botaoSalvar->setToolTip(QString());
    }
}

void AbaFtpConfiguracao::salvarConfiguracao()
{
    const QString chave = QStringLiteral("salvar-configuracao");
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    if (!configuracaoLida.valido) {
        mostrarAviso(leituraDaTabela::semALeitura(
                         leituraFalhou, QStringLiteral("a configuração"),
                         QStringLiteral("A configuração ainda não foi lida; espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    // Only what the user edited is judged: a value left as read goes back as
    // the appliance holds it, even one these rules would refuse.
    const auto editado = [this](const char* chave, const CampoCyber* campo) {
        return preenchidos.editado(QLatin1String(chave), campo->valor());
    };
    QString erro;
    if (editado("port", campoPorta))
        erro = ftp::validarPorta(campoPorta->valor());
    if (erro.isEmpty() && editado("max_clients", campoConexoes))
        erro = ftp::validarQuantidade(campoConexoes->valor(), QStringLiteral("Máximo de conexões"));
    if (erro.isEmpty() && editado("max_instances", campoProcessos))
        erro = ftp::validarQuantidade(campoProcessos->valor(), QStringLiteral("Máximo de processos"));
    if (erro.isEmpty()
        && (editado("passive_ports_min", campoPassivaInicio) || editado("passive_ports_max", campoPassivaFim)))
        erro = ftp::validarFaixaPassiva(campoPassivaInicio->valor(), campoPassivaFim->valor());
    if (erro.isEmpty() && editado("umask", campoUmask))
        erro = ftp::validarUmask(campoUmask->valor());
    if (erro.isEmpty() && editado("timeout_idle", campoParado))
        erro = ftp::validarTempo(campoParado->valor());
    if (erro.isEmpty() && editado("default_root", campoRaiz))
        erro = ftp::validarPastaRaiz(campoRaiz->valor());
    // Texts the tool writes into the server's configuration.
    if (erro.isEmpty() && editado("server_name", campoNome))
        erro = dominio::servicos::validarLinhaUnica(QStringLiteral("Nome que aparece ao conectar"),
                                                    campoNome->valor().trimmed());
    if (erro.isEmpty() && editado("masquerade_address", campoEndereco))
        erro = dominio::servicos::validarLinhaUnica(QStringLiteral("Endereço visto de fora"),
                                                    campoEndereco->valor().trimmed());
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }

    Configuracao nova = configuracaoLida;
    nova.server_name = campoNome->valor();
    nova.masquerade_address = campoEndereco->valor();
    nova.umask = campoUmask->valor();
    nova.port = inteiroDoCampo(campoPorta);
    nova.max_clients = inteiroDoCampo(campoConexoes);
    nova.max_instances = inteiroDoCampo(campoProcessos);
    nova.passive_ports_min = inteiroDoCampo(campoPassivaInicio);
    nova.passive_ports_max = inteiroDoCampo(campoPassivaFim);
    nova.timeout_idle = inteiroDoCampo(campoParado);
    nova.default_root = campoRaiz->valor().trimmed();
    nova.root_login = caixaRoot->isChecked();
    nova.allow_overwrite = caixaSobrescrever->isChecked();
    nova.use_ipv6 = caixaIpv6->isChecked();
    if (ftp::configuracaoSemMudanca(configuracaoLida, nova)) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    if (!confirmarRiscos(nova) || !comecarOrdem(chave, botaoSalvar))
        return;
    ftp::salvarConfiguracao(this, nova, concluirGravacao(chave, camposDoFormulario()));
}

CamposDoFormulario AbaFtpConfiguracao::camposDoFormulario() const
{
    CamposDoFormulario campos;
    for (const auto& [chave, campo] : camposDeTexto())
        campos.append({QLatin1String(chave), campo});
    campos.append({QStringLiteral("root_login"), caixaRoot});
    campos.append({QStringLiteral("allow_overwrite"), caixaSobrescrever});
    campos.append({QStringLiteral("use_ipv6"), caixaIpv6});
    return campos;
}

QList<std::pair<const char*, CampoCyber*>> AbaFtpConfiguracao::camposDeTexto() const
{
    return {{"server_name", campoNome},
            {"port", campoPorta},
            {"max_clients", campoConexoes},
            {"max_instances", campoProcessos},
            {"passive_ports_min", campoPassivaInicio},
            {"passive_ports_max", campoPassivaFim},
            {"masquerade_address", campoEndereco},
            {"umask", campoUmask},
            {"timeout_idle", campoParado},
            {"default_root", campoRaiz}};
}

bool AbaFtpConfiguracao::confirmarRiscos(const Configuracao& nova)
{
    // Asked when the accounts leave their homes, whenever the folder
    // becomes the whole disk, however it is spelled ("/var/ftp/../.."), and
    // whenever it climbs above each account's home ("~/..", "~/../..").
    const QString raizLida = configuracaoLida.default_root.trimmed();
    const QString raizNova = nova.default_root.trimmed();
    const bool discoInteiro = dominio::servicos::resolverCaminho(raizNova) == QLatin1String("/");
    const bool acimaDaCasa = ftp::sobeAcimaDaCasa(raizNova);
    const bool saiDeCasa = raizNova != QLatin1String("~") && raizLida == QLatin1String("~");
    const bool mesmaRaiz = dominio::servicos::resolverCaminho(raizNova) == dominio::servicos::resolverCaminho(raizLida);
    if (saiDeCasa || ((discoInteiro || acimaDaCasa) && !mesmaRaiz)) {
        Dialogo d(discoInteiro      ? QStringLiteral("Soltar as contas pelo disco inteiro?")
                      : acimaDaCasa ? QStringLiteral("Soltar as contas para fora da casa delas?")
                                    : QStringLiteral("Apontar todas as contas para %1?").arg(raizNova),
                  this);
        if (discoInteiro)
            d.acrescentarTexto(QStringLiteral("Com <b>/</b>, toda conta de FTP passa a enxergar o disco inteiro do "
                                              "equipamento — configuração, senhas, arquivos do sistema."),
                               Rotulo::Perigo);
        else if (acimaDaCasa)
            d.acrescentarTexto(QStringLiteral("Com <b>%1</b>, toda conta de FTP sai da casa dela e passa a enxergar "
                                              "o que está acima — as casas das outras contas e, subindo mais, o "
                                              "disco inteiro do equipamento.")
                                   .arg(escaparHtml(raizNova)),
                               Rotulo::Perigo);
        else
            d.acrescentarTexto(QStringLiteral("Toda conta de FTP passa a enxergar <b>%1</b> em vez da pasta dela — "
                                              "inclusive os arquivos que as outras contas puserem lá.")
                                   .arg(escaparHtml(raizNova)),
                               Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Mudar assim mesmo"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return false;
    }
    if (nova.root_login && !configuracaoLida.root_login) {
        Dialogo d(QStringLiteral("Deixar o root entrar pelo FTP?"), this);
        d.acrescentarTexto(QStringLiteral("O FTP <b>não protege a senha</b> no caminho. A senha do root passaria "
                                          "legível pela rede, e ela dá acesso a tudo no equipamento."),
                           Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Permitir"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return false;
    }
    return true;
}

} // namespace zuna
