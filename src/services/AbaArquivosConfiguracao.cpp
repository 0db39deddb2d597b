#include "services/AbaArquivosConfiguracao.h"

#include "services/Checagens.h"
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
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

using dominio::arquivos::ConfiguracaoGlobal;
namespace arquivos = dominio::arquivos;

namespace {

QString textoDoAtual(const QString& valor)
{
    return QStringLiteral("%1 (atual)").arg(valor.isEmpty() ? QStringLiteral("—") : valor);
}

} // namespace

AbaArquivosConfiguracao::AbaArquivosConfiguracao(QWidget* pai) : PaginaDeAba(pai)
{
    auto* externa = new QVBoxLayout(this);
    externa->setContentsMargins(0, 0, 0, 0);
    // The form scrolls, so the tab stays usable on a short window.
    const auto [rolagem, conteudo, coluna] = areaDeRolagem::pagina(this, {0, 8, 0, 0}, 6);
    externa->addWidget(rolagem);

    rotuloAlertaDaConfiguracao = new Rotulo(QString(), 12, Rotulo::Perigo, conteudo);
    rotuloAlertaDaConfiguracao->definirNegrito(true);
    rotuloAlertaDaConfiguracao->definirQuebraDeLinha(true);
    rotuloAlertaDaConfiguracao->hide();
    coluna->addWidget(rotuloAlertaDaConfiguracao);

    const Tema* tema = Tema::instancia();
    const auto linha = [&](const char* rotulo, QWidget* controle) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        auto* r = new Rotulo(QString::fromUtf8(rotulo), 12, Rotulo::Texto, conteudo);
        r->setFixedWidth(250);
        l->addWidget(r);
        l->addWidget(controle, 1);
        coluna->addLayout(l);
    };
    const auto campo = [&](const char* rotulo, const char* dica) {
        auto* c = new CampoCyber(QString::fromUtf8(dica), conteudo);
        linha(rotulo, c);
        return c;
    };
    const auto seletor = [&](const char* rotulo, const arquivos::Opcoes& opcoes) {
        auto* s = new QComboBox(conteudo);
        s->setFont(tema->fonteMono(12, false));
        s->setStyleSheet(tema->estiloSeletor());
        for (const auto& [valor, texto] : opcoes)
            acrescentarItem(s, texto, valor);
        linha(rotulo, s);
        return s;
    };
    const auto caixa = [&](const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), conteudo);
        c->setFont(tema->fonteMono(12, false));
        c->setStyleSheet(tema->estiloCaixaDeSelecao());
        coluna->addWidget(c);
        return c;
    };
    campoGrupo = campo("Grupo de trabalho", "WORKGROUP");
    campoNome = campo("Nome na rede", "ZUNA");
    campoPrioridade = campo("Prioridade de mestre", "0 a 255 — vazio = 20");
    campoDescricao = campo("Descrição", "aparece ao lado do nome");
    seletorSeguranca = seletor("Como confere a senha", arquivos::opcoesDeSeguranca());
    seletorVisitante = seletor("Entrar como visitante", arquivos::opcoesDeVisitante());
    seletorProtocolo = seletor("Protocolo mais antigo aceito", arquivos::opcoesDeProtocolo());
    campoPermitidas = campo("Máquinas permitidas", "192.168.1. — vazio = todas");
    campoBarradas = campo("Máquinas barradas", "vazio = nenhuma");
    caixaSoPlacas = caixa("Atender só nas placas escolhidas");
    campoPlacas = campo("Placas", "em0 lo0");
    campoDetalhe = campo("Detalhe do registro (0 a 10)", "0");
    caixaEsconder = caixa("Esconder o que a pessoa não pode abrir");
    caixaAtalhos = caixa("Deixar atalho apontar para fora da pasta");
    connect(tema, &Tema::mudou, this, [this] {
        const Tema* t = Tema::instancia();
        for (QComboBox* s : {seletorSeguranca, seletorVisitante, seletorProtocolo})
            s->setStyleSheet(t->estiloSeletor());
        for (QCheckBox* c : {caixaSoPlacas, caixaEsconder, caixaAtalhos})
            c->setStyleSheet(t->estiloCaixaDeSelecao());
    });

    auto* nota =
        servicos::rotuloFixo(QStringLiteral("Marcado, um atalho dentro de uma pasta compartilhada pode apontar "
                                            "para FORA dela — um atalho para a raiz entrega o disco inteiro."),
                             11, Rotulo::Perigo, conteudo);
    coluna->addWidget(nota);

    auto* rodape = new QHBoxLayout;
    botaoSalvar = new BotaoCyber(QStringLiteral("SALVAR"), BotaoCyber::Primaria, conteudo);
    botaoSalvar->definirCompacto(true);
    // Nothing is saved before the settings were read.
    foco::definirDisponivel(botaoSalvar, false);
    rodape->addWidget(botaoSalvar);
    rodape->addWidget(
        servicos::rotuloFixo(QStringLiteral("Depois de salvar, clique em APLICAR."), 11, Rotulo::Fraco, conteudo));
    rodape->addStretch(1);
    coluna->addLayout(rodape);
    coluna->addStretch(1);

    connect(botaoSalvar, &QAbstractButton::clicked, this, &AbaArquivosConfiguracao::salvarConfiguracaoGlobal);
}

void AbaArquivosConfiguracao::preencherSeletor(QComboBox* seletor, const arquivos::Opcoes& opcoes, const QString& valor)
{
    const QSignalBlocker bloqueio(seletor);
    seletor->clear();
    int atual = -1;
    for (const auto& [v, texto] : opcoes) {
        if (v == valor)
            atual = seletor->count();
        acrescentarItem(seletor, texto, v);
    }
    if (atual < 0) {
        atual = seletor->count();
        acrescentarItem(seletor, textoDoAtual(valor), valor);
    }
    seletor->setCurrentIndex(atual);
}

void AbaArquivosConfiguracao::aplicarConfiguracaoGlobal(const ConfiguracaoGlobal& c)
{
    configuracaoLida = c;
    campoGrupo->definirValor(c.workgroup);
    campoNome->definirValor(c.netbios_name);
    campoPrioridade->definirValor(c.os_level);
    campoDescricao->definirValor(c.server_string);
    campoPermitidas->definirValor(c.hosts_allow);
    campoBarradas->definirValor(c.hosts_deny);
    campoPlacas->definirValor(c.interfaces);
    campoDetalhe->definirValor(QString::number(c.log_level));
    for (const auto& [chave, campo] : camposDeTexto())
        preenchidos.lembrar(QLatin1String(chave), campo->valor());
    caixaSoPlacas->setChecked(c.bind_interfaces_only);
    caixaEsconder->setChecked(c.hide_unreadable);
    caixaAtalhos->setChecked(c.wide_links);
    // A read without the settings leaves the choices as they were.
    if (c.valido) {
        preencherSeletor(seletorSeguranca, arquivos::opcoesDeSeguranca(), c.security);
        preencherSeletor(seletorVisitante, arquivos::opcoesDeVisitante(), c.map_to_guest);
        preencherSeletor(seletorProtocolo, arquivos::opcoesDeProtocolo(), c.min_protocol);
    }

    const QStringList riscos = arquivos::riscosDaConfiguracao(c);
    rotuloAlertaDaConfiguracao->definirTexto(
        riscos.isEmpty() ? QString() : QStringLiteral("Esta configuração %1.").arg(riscos.join(QStringLiteral("; "))));
    rotuloAlertaDaConfiguracao->setVisible(!riscos.isEmpty());
    if (Tela::podeAlterar() && !c.valido)
        desabilitarComMotivo(botaoSalvar, QStringLiteral("SALVAR"),
                             QStringLiteral("o equipamento não mandou a configuração."));
    else
        servicos::permitirAlteracao(botaoSalvar, Tela::podeAlterar(), QStringLiteral("SALVAR"));
}

QList<std::pair<const char*, CampoCyber*>> AbaArquivosConfiguracao::camposDeTexto() const
{
    return {{"workgroup", campoGrupo},         {"netbios_name", campoNome},      {"os_level", campoPrioridade},
            {"server_string", campoDescricao}, {"hosts_allow", campoPermitidas}, {"hosts_deny", campoBarradas},
            {"interfaces", campoPlacas},       {"log_level", campoDetalhe}};
}

ConfiguracaoGlobal AbaArquivosConfiguracao::configuracaoDoFormulario() const
{
    ConfiguracaoGlobal c = configuracaoLida;
    c.workgroup = campoGrupo->valor();
    c.netbios_name = campoNome->valor();
    c.os_level = campoPrioridade->valor();
    c.server_string = campoDescricao->valor();
    c.hosts_allow = campoPermitidas->valor();
    c.hosts_deny = campoBarradas->valor();
    c.interfaces = campoPlacas->valor();
    c.security = seletorSeguranca->currentData().toString();
    c.map_to_guest = seletorVisitante->currentData().toString();
    c.min_protocol = seletorProtocolo->currentData().toString();
    c.bind_interfaces_only = caixaSoPlacas->isChecked();
    c.hide_unreadable = caixaEsconder->isChecked();
    c.wide_links = caixaAtalhos->isChecked();
    bool numero = false;
    const int detalhe = campoDetalhe->valor().trimmed().toInt(&numero, 10);
    c.log_level = numero ? detalhe : 0;
    return c;
}

void AbaArquivosConfiguracao::salvarConfiguracaoGlobal()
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
    if (editado("workgroup", campoGrupo))
        erro = arquivos::validarGrupoDeTrabalho(campoGrupo->valor());
    if (erro.isEmpty() && editado("log_level", campoDetalhe))
        erro = arquivos::validarDetalheDoRegistro(campoDetalhe->valor());
    if (erro.isEmpty() && editado("os_level", campoPrioridade))
        erro = arquivos::validarPrioridadeDeMestre(campoPrioridade->valor());
    // Free texts the tool writes into the server's configuration.
    const std::tuple<const char*, const char*, CampoCyber*> textos[] = {
        {"netbios_name", "Nome na rede", campoNome},
        {"server_string", "Descrição", campoDescricao},
        {"hosts_allow", "Máquinas permitidas", campoPermitidas},
        {"hosts_deny", "Máquinas barradas", campoBarradas},
        {"interfaces", "Placas", campoPlacas}};
    for (const auto& [chave, rotulo, c] : textos)
        if (erro.isEmpty() && editado(chave, c))
            erro = dominio::servicos::validarLinhaUnica(QString::fromUtf8(rotulo), c->valor().trimmed());
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }

    const ConfiguracaoGlobal aSalvar = configuracaoDoFormulario();
    if (arquivos::configuracaoSemMudanca(configuracaoLida, aSalvar)) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    const QStringList antes = arquivos::riscosDaConfiguracao(configuracaoLida);
    QStringList novos;
    for (const QString& risco : arquivos::riscosDaConfiguracao(aSalvar))
        if (!antes.contains(risco))
            novos << risco;
    if (!novos.isEmpty()) {
        Dialogo d(QStringLiteral("Confira o que esta mudança abre"), this);
        for (const QString& risco : novos)
            d.acrescentarTexto(QStringLiteral("• A configuração passa a %1.").arg(escaparHtml(risco)), Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Salvar assim mesmo"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    if (!comecarOrdem(chave, botaoSalvar))
        return;
    arquivos::salvarConfiguracaoGlobal(
        this, aSalvar, concluirGravacao(chave, camposDoFormulario(), [this](const dominio::ResultadoDeAlteracao& r) {
            if (r.ok)
                emit mudancaGravada();
        }));
}

CamposDoFormulario AbaArquivosConfiguracao::camposDoFormulario() const
{
    CamposDoFormulario campos;
    for (const auto& [chave, campo] : camposDeTexto())
        campos.append({QLatin1String(chave), campo});
    campos.append({QStringLiteral("security"), seletorSeguranca});
    campos.append({QStringLiteral("map_to_guest"), seletorVisitante});
    campos.append({QStringLiteral("min_protocol"), seletorProtocolo});
    campos.append({QStringLiteral("bind_interfaces_only"), caixaSoPlacas});
    campos.append({QStringLiteral("hide_unreadable"), caixaEsconder});
    campos.append({QStringLiteral("wide_links"), caixaAtalhos});
    return campos;
}

} // namespace zuna
