#include "services/AbaWebGeral.h"

#include "services/PecasDeServico.h"
#include "shell/Acessibilidade.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/EscolhaLonga.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zuna {

using dominio::servidorweb::Config;
namespace web = dominio::servidorweb;

AbaWebGeral::AbaWebGeral(QWidget* pai) : PaginaDeAba(pai)
{
    auto* externa = new QVBoxLayout(this);
    externa->setContentsMargins(0, 0, 0, 0);
    // The form scrolls, so the tab stays usable on a short window.
    const auto [rolagem, conteudo, coluna] = areaDeRolagem::pagina(this, {0, 8, 0, 0}, 8);
    externa->addWidget(rolagem);
    const Tema* tema = Tema::instancia();
    const auto caixa = [&](const char* texto, bool marcada) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), this);
        c->setFont(tema->fonteMono(12, false));
        c->setStyleSheet(tema->estiloCaixaDeSelecao());
        c->setChecked(marcada);
        return c;
    };
    caixaServir = caixa("Servir os sites configurados aqui", true);
    coluna->addWidget(caixaServir);
    auto* nota = new Rotulo(QStringLiteral("Desmarcado, o servidor continua no ar atendendo o painel de administração, "
                                           "e os sites da lista saem do ar."),
                            11, Rotulo::Fraco, this);
    nota->definirQuebraDeLinha(true);
    coluna->addWidget(nota);

    auto* bloco = new QVBoxLayout;
    bloco->setSpacing(6);
    const auto linha = [&](const char* rotulo, QWidget* controle) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        auto* r = new Rotulo(QString::fromUtf8(rotulo), 12, Rotulo::Texto, this);
        r->setFixedWidth(220);
        l->addWidget(r);
        l->addWidget(controle, 1);
        bloco->addLayout(l);
    };
    campoEmail = new CampoCyber(QStringLiteral("admin@exemplo.com.br"), this);
    campoEmail->setToolTip(QStringLiteral("Aparece nas páginas de erro do servidor"));
    linha("E-mail do administrador", campoEmail);
    campoNome = new CampoCyber(QStringLiteral("servidor.exemplo.com.br"), this);
    linha("Nome do servidor (opcional)", campoNome);
    campoTempo = new CampoCyber(QStringLiteral("60"), this);
    linha("Tempo limite (segundos)", campoTempo);
    seletorVersao = new QComboBox(this);
    seletorVersao->setFont(tema->fonteMono(12, false));
    seletorVersao->setStyleSheet(tema->estiloSeletor());
    for (const auto& [valor, texto] : web::opcoesServerTokens())
        acrescentarItem(seletorVersao, texto, valor);
    linha("Versão informada a quem acessa", seletorVersao);
    coluna->addLayout(bloco);

    caixaReusar = caixa("Reusar a conexão (mais rápido)", true);
    coluna->addWidget(caixaReusar);
    caixaAssinar = caixa("Assinar as páginas de erro com o nome do servidor", false);
    coluna->addWidget(caixaAssinar);
    connect(tema, &Tema::mudou, this, [this] {
        const Tema* t = Tema::instancia();
        seletorVersao->setStyleSheet(t->estiloSeletor());
        for (QCheckBox* c : {caixaServir, caixaReusar, caixaAssinar})
            c->setStyleSheet(t->estiloCaixaDeSelecao());
    });

    auto* rodape = new QHBoxLayout;
    botaoSalvarOpcoes = new BotaoCyber(QStringLiteral("SALVAR_OPÇÕES"), BotaoCyber::Primaria, this);
    botaoSalvarOpcoes->definirCompacto(true);
    foco::definirDisponivel(botaoSalvarOpcoes, false); // nothing is saved before a read
    rodape->addWidget(botaoSalvarOpcoes);
    rodape->addWidget(
        servicos::rotuloFixo(QStringLiteral("Depois de salvar, clique em APLICAR."), 11, Rotulo::Fraco, this));
    rodape->addStretch(1);
    coluna->addLayout(rodape);
    coluna->addStretch(1);

    connect(botaoSalvarOpcoes, &QAbstractButton::clicked, this, &AbaWebGeral::salvarGeral);
}

void AbaWebGeral::atualizarPermissao()
{
    const bool pode = Tela::podeAlterar();
    for (QWidget* w :
         {static_cast<QWidget*>(caixaServir), static_cast<QWidget*>(campoEmail), static_cast<QWidget*>(campoNome),
          static_cast<QWidget*>(campoTempo), static_cast<QWidget*>(seletorVersao), static_cast<QWidget*>(caixaReusar),
          static_cast<QWidget*>(caixaAssinar)})
        foco::definirDisponivel(w, pode);
    if (pode && !lida)
        desabilitarComMotivo(botaoSalvarOpcoes, QStringLiteral("SALVAR_OPÇÕES"),
                             QStringLiteral("a configuração ainda não foi lida do equipamento."));
    else
        servicos::permitirAlteracao(botaoSalvarOpcoes, pode, QStringLiteral("SALVAR_OPÇÕES"));
}

void AbaWebGeral::aplicarConfig(const Config& c)
{
    configLida = c;
    // The options keep only how many sites there are: the sites themselves
    // (a long list, and their raw record) belong to the sites tab.
    sitesNaLista = c.vhosts.size();
    configLida.vhosts = {};
    configLida.lido.remove(QStringLiteral("vhosts"));
    lida = true;
    caixaServir->setChecked(c.enabled);
    campoEmail->definirValor(c.server_admin);
    campoNome->definirValor(c.server_name);
    campoTempo->definirValor(QString::number(c.timeout));
    preenchidos.lembrar(QStringLiteral("server_admin"), campoEmail->valor());
    preenchidos.lembrar(QStringLiteral("server_name"), campoNome->valor());
    preenchidos.lembrar(QStringLiteral("timeout"), campoTempo->valor());
    {
        const QSignalBlocker bloqueio(seletorVersao);
        seletorVersao->clear();
        int atual = -1;
        for (const auto& [valor, texto] : web::opcoesServerTokens()) {
            if (valor == c.server_tokens)
                atual = seletorVersao->count();
            acrescentarItem(seletorVersao, texto, valor);
        }
        if (atual < 0) {
            atual = seletorVersao->count();
            acrescentarItem(seletorVersao, QStringLiteral("%1 (atual)").arg(c.server_tokens), c.server_tokens);
        }
        seletorVersao->setCurrentIndex(atual);
    }
    caixaReusar->setChecked(c.keepalive);
    caixaAssinar->setChecked(c.server_signature);
    atualizarPermissao();
}

void AbaWebGeral::salvarGeral()
{
    const QString chave = QStringLiteral("salvar-opcoes");
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    if (!lida) {
        mostrarAviso(leituraDaTabela::semALeitura(
                         leituraFalhou, QStringLiteral("a configuração"),
                         QStringLiteral("A configuração ainda não foi lida; espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    // Only what the user edited is judged: a value left as read goes back as
    // the appliance holds it.
    QString erro;
    if (preenchidos.editado(QStringLiteral("server_admin"), campoEmail->valor()))
        erro = web::validarEmail(campoEmail->valor());
    if (erro.isEmpty() && preenchidos.editado(QStringLiteral("server_name"), campoNome->valor()))
        erro = web::validarNomeDoServidor(campoNome->valor());
    if (erro.isEmpty() && preenchidos.editado(QStringLiteral("timeout"), campoTempo->valor()))
        erro = web::validarTempoLimite(campoTempo->valor());
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }
    Config c = configLida;
    c.enabled = caixaServir->isChecked();
    c.server_admin = campoEmail->valor();
    c.server_name = campoNome->valor();
    bool numero = false;
    const int tempo = campoTempo->valor().trimmed().toInt(&numero, 10);
    c.timeout = numero ? tempo : 0;
    c.server_tokens = seletorVersao->currentData().toString();
    c.keepalive = caixaReusar->isChecked();
    c.server_signature = caixaAssinar->isChecked();
    if (web::opcoesSemMudanca(configLida, c)) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    if (!c.enabled && configLida.enabled && sitesNaLista > 0) {
        Dialogo d(QStringLiteral("Tirar todos os sites do ar?"), this);
        d.acrescentarTexto(
            QStringLiteral("Os <b>%1 site(s)</b> desta lista param de ser atendidos quando você aplicar.")
                .arg(sitesNaLista),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("O painel de administração continua no ar."), Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Tirar do ar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    if (!comecarOrdem(chave, botaoSalvarOpcoes))
        return;
    const CamposDoFormulario campos{
        {QStringLiteral("enabled"), caixaServir},          {QStringLiteral("server_admin"), campoEmail},
        {QStringLiteral("server_name"), campoNome},        {QStringLiteral("timeout"), campoTempo},
        {QStringLiteral("server_tokens"), seletorVersao},  {QStringLiteral("keepalive"), caixaReusar},
        {QStringLiteral("server_signature"), caixaAssinar}};
    web::salvarOpcoesGerais(this, c, concluirGravacao(chave, campos, [this](const dominio::ResultadoDeAlteracao& r) {
                                if (r.ok)
                                    emit mudancaGravada();
                            }));
}

} // namespace zuna
