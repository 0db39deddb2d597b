#include "services/AbaArquivosCompartilhamentos.h"

#include "services/PecasDeServico.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

using dominio::arquivos::Compartilhamento;
namespace arquivos = dominio::arquivos;

AbaArquivosCompartilhamentos::AbaArquivosCompartilhamentos(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    rotuloResumoDasPastas = new Rotulo(QString(), 12, Rotulo::Texto, this);
    botaoAdicionarPasta = new BotaoCyber(QStringLiteral("ADICIONAR_PASTA"), BotaoCyber::Primaria, this);
    botaoAdicionarPasta->definirCompacto(true);
    topo->addWidget(rotuloResumoDasPastas, 1);
    topo->addWidget(botaoAdicionarPasta);
    coluna->addLayout(topo);

    rotuloAlertaDasPastas = new Rotulo(QString(), 12, Rotulo::Perigo, this);
    rotuloAlertaDasPastas->definirNegrito(true);
    rotuloAlertaDasPastas->definirQuebraDeLinha(true);
    rotuloAlertaDasPastas->hide();
    coluna->addWidget(rotuloAlertaDasPastas);

    tabelaPastas = new TabelaDeWidgets(this);
    servicos::formatarTabela(tabelaPastas,
                             {QStringLiteral("NOME"), QStringLiteral("PASTA"), QStringLiteral("QUEM ENTRA"),
                              QStringLiteral("PODE ESCREVER"), QStringLiteral("FUNCIONA?"), QStringLiteral("AÇÕES")},
                             ColPasta);
    tabelaPastas->definirMensagemVazia(QStringLiteral("Nenhuma pasta compartilhada.\n\nUm compartilhamento entrega "
                                                      "uma pasta do equipamento para quem estiver na rede."));
    coluna->addWidget(tabelaPastas, 1);

    connect(botaoAdicionarPasta, &QAbstractButton::clicked, this,
            [this] { abrirCompartilhamento(Compartilhamento(), true); });
}

QString AbaArquivosCompartilhamentos::quemEntra(const Compartilhamento& c)
{
    if (c.guest_ok)
        return QStringLiteral("qualquer um (sem senha)");
    if (!c.valid_users.isEmpty())
        return c.valid_users;
    if (!c.hosts_allow.isEmpty())
        return c.hosts_allow;
    return QStringLiteral("qualquer um");
}

void AbaArquivosCompartilhamentos::aplicarCompartilhamentos(const QList<Compartilhamento>& lista)
{
    lidos = lista;
    listaLida = true;
    const bool pode = Tela::podeAlterar();
    botaoAdicionarPasta->setEnabled(pode);

    // The alert line.
    int naoFuncionam = 0;
    int expoem = 0;
    QList<QStringList> motivos;
    motivos.reserve(lista.size());
    for (const Compartilhamento& c : lista) {
        const QStringList riscos = arquivos::riscosDoCompartilhamento(c);
        if (!c.ok)
            ++naoFuncionam;
        if (!riscos.isEmpty())
            ++expoem;
        motivos.append(riscos + c.problemas);
    }
    QStringList alertas;
    if (naoFuncionam > 0)
        alertas << QStringLiteral("%1 compartilhamento(s) NÃO funcionam como estão (usuário que não existe, pasta sem "
                                  "permissão de gravação...).")
                       .arg(naoFuncionam);
    if (expoem > 0)
        alertas << QStringLiteral("%1 compartilhamento(s) expõem mais do que o normal.").arg(expoem);
    if (!alertas.isEmpty())
        alertas << QStringLiteral("O motivo de cada um está escrito na linha.");
    rotuloAlertaDasPastas->definirTexto(alertas.join(QLatin1Char(' ')));
    rotuloAlertaDasPastas->setVisible(!alertas.isEmpty());

    // The rows: each share, and its reason row when it has reasons.
    QList<LinhaDaTabelaDeWidgets> linhas;
    QList<int> origem; // share index of each row; -1 for a reason row
    for (int i = 0; i < lista.size(); ++i) {
        const Compartilhamento& c = lista.at(i);
        LinhaDaTabelaDeWidgets l;
        l.textos = {c.name,    c.path,   quemEntra(c), c.read_only ? QStringLiteral("não") : QStringLiteral("SIM"),
                    QString(), QString()};
        if (!c.read_only)
            l.definirTom(ColPodeEscrever, Rotulo::Atencao);
        if (!motivos.at(i).isEmpty())
            l.definirTom(ColPasta, Rotulo::Perigo);
        linhas.append(l);
        origem.append(i);
        if (!motivos.at(i).isEmpty()) {
            LinhaDaTabelaDeWidgets m;
            m.textos = {QStringLiteral("⚠  %1").arg(motivos.at(i).join(QStringLiteral("; ")))};
            m.definirTom(ColNome, Rotulo::Perigo);
            linhas.append(m);
            origem.append(-1);
        }
    }
    tabelaPastas->clearSpans();
    const int deFora = tabelaPastas->preencherEmLote(linhas, kLimiteDeLinhas);

    for (int r = 0; r < tabelaPastas->rowCount(); ++r) {
        if (origem.at(r) < 0) {
            const QStringList& m = motivos.at(origem.at(r - 1));
            tabelaPastas->setSpan(r, 0, 1, NumColunas);
            tabelaPastas->item(r, ColNome)->setToolTip(dicaEmTextoSimples(m.join(QLatin1Char('\n'))));
            continue;
        }
        const Compartilhamento& c = lista.at(origem.at(r));
        QTableWidgetItem* pasta = tabelaPastas->item(r, ColPasta);
        if (!motivos.at(origem.at(r)).isEmpty()) {
            pasta->setToolTip(dicaEmTextoSimples(motivos.at(origem.at(r)).join(QLatin1Char('\n'))));
        } else if (!c.espaco_livre.isEmpty()) {
            const QString uso = c.uso_pct.isEmpty() ? QString() : QStringLiteral(" (%1 usado)").arg(c.uso_pct);
            pasta->setToolTip(
                dicaEmTextoSimples(QStringLiteral("%1 livre de %2%3").arg(c.espaco_livre, c.espaco_total, uso)));
        }
        tabelaPastas->item(r, ColNome)->setToolTip(dicaEmTextoSimples(c.name));
        tabelaPastas->item(r, ColQuemEntra)->setToolTip(dicaEmTextoSimples(quemEntra(c)));

        tabelaPastas->setCellWidget(r, ColFunciona,
                                    servicos::celula({new Selo(c.ok ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                                                               c.ok ? Selo::Ok : Selo::Perigo)}));
        const QString alvo = QStringLiteral("este compartilhamento");
        auto* editar = acaoDeLinha(QStringLiteral("editar"), alvo, pode);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), alvo, pode);
        // Queued: the dialog opens after the click is over, so a reload that
        // rebuilds the rows meanwhile never deletes a button inside its signal.
        connect(
            editar, &QAbstractButton::clicked, this, [this, c] { abrirCompartilhamento(c, false); },
            Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, c] { confirmarRemocao(c); }, Qt::QueuedConnection);
        tabelaPastas->setCellWidget(r, ColAcoes, servicos::celula({editar, remover}));
    }

    QString resumo = QStringLiteral("%1 pasta(s) compartilhada(s).").arg(lista.size());
    if (deFora > 0)
        resumo += QStringLiteral(" A tabela mostra as primeiras %1 linhas (+%2).")
                      .arg(QString::number(kLimiteDeLinhas), QString::number(deFora));
    rotuloResumoDasPastas->definirTexto(resumo);
}

void AbaArquivosCompartilhamentos::abrirCompartilhamento(Compartilhamento original, bool novo)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!listaLida) {
        mostrarAviso(QStringLiteral("A lista de compartilhamentos ainda não foi lida; espere a leitura e tente de "
                                    "novo."),
                     Rotulo::Perigo);
        return;
    }
    // What the dialog works on is fixed now: a reload while it is open
    // changes neither the share nor the list the name is checked against.
    const QList<Compartilhamento> outros = lidos;

    Dialogo d(novo ? QStringLiteral("Nova pasta compartilhada")
                   : QStringLiteral("Compartilhamento %1").arg(original.name),
              this);
    d.acrescentarTexto(
        QStringLiteral("Um compartilhamento entrega uma <b>pasta</b> do equipamento para quem estiver na rede."),
        Rotulo::Texto);
    auto campo = [&d](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = d.acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->setText(valor);
        return c;
    };
    CampoCyber* nome = campo("Nome na rede", "publico", original.name);
    CampoCyber* pasta = campo("Pasta", "/HD_01/publico", original.path);
    CampoCyber* comentario = campo("Comentário", "Ex.: pasta do setor", original.comment);
    CampoCyber* quem = campo("Quem pode entrar", "vazio = todos; @grupo", original.valid_users);
    CampoCyber* gravam = campo("Quem pode gravar", "vazio = ninguém", original.write_list);
    CampoCyber* leem = campo("Quem só lê", "vazio = ninguém", original.read_list);
    CampoCyber* permitidas = campo("Máquinas permitidas", "192.168.1.0/24", original.hosts_allow);
    CampoCyber* barradas = campo("Máquinas barradas", "vazio = nenhuma", original.hosts_deny);
    CampoCyber* arquivo = campo("Permissão de arquivo", "0664", novo ? QStringLiteral("0664") : original.create_mask);
    CampoCyber* diretorio =
        campo("Permissão de pasta", "0775", novo ? QStringLiteral("0775") : original.directory_mask);
    CampoCyber* usuario = campo("Gravar como (usuário)", "opcional", original.force_user);
    CampoCyber* grupo = campo("Gravar como (grupo)", "opcional", original.force_group);
    QComboBox* esconder = d.acrescentarSeletor(QStringLiteral("Esconder o que a pessoa não pode abrir"),
                                               {{QString(), QStringLiteral("Como o servidor estiver configurado")},
                                                {QStringLiteral("yes"), QStringLiteral("Sim")},
                                                {QStringLiteral("no"), QStringLiteral("Não")}},
                                               original.hide_unreadable);
    QCheckBox* naLista = d.acrescentarCaixa(QStringLiteral("Aparecer na lista da rede"), novo || original.browseable);
    QCheckBox* soLeitura = d.acrescentarCaixa(QStringLiteral("Somente leitura"), novo || original.read_only);
    QCheckBox* visitante =
        d.acrescentarCaixa(QStringLiteral("Aceitar visitante (sem senha)"), !novo && original.guest_ok);

    // The share as the form holds it: the original with the edits on top.
    const auto editado = [&] {
        Compartilhamento c = original;
        c.name = nome->text().trimmed();
        c.path = pasta->text().trimmed();
        c.comment = comentario->text().trimmed();
        c.valid_users = quem->text().trimmed();
        c.write_list = gravam->text().trimmed();
        c.read_list = leem->text().trimmed();
        c.hosts_allow = permitidas->text().trimmed();
        c.hosts_deny = barradas->text().trimmed();
        c.create_mask = arquivo->text().trimmed();
        c.directory_mask = diretorio->text().trimmed();
        c.force_user = usuario->text().trimmed();
        c.force_group = grupo->text().trimmed();
        c.hide_unreadable = esconder->currentData().toString();
        c.browseable = naLista->isChecked();
        c.read_only = soLeitura->isChecked();
        c.guest_ok = visitante->isChecked();
        return c;
    };
    d.definirConferencia([&] {
        QString erro = arquivos::validarNomeDoCompartilhamento(nome->text());
        if (!erro.isEmpty())
            return erro;
        if (!arquivos::validarNomeDaConta(nome->text()).isEmpty())
            return QStringLiteral("O nome na rede só aceita letras, números, _ e -.");
        erro = arquivos::validarPasta(pasta->text());
        if (!erro.isEmpty())
            return erro;
        // Control characters in free texts the tool writes into the server's
        // configuration.
        Compartilhamento textos = original;
        textos.path = pasta->text();
        textos.comment = comentario->text();
        textos.valid_users = quem->text();
        textos.write_list = gravam->text();
        textos.read_list = leem->text();
        textos.hosts_allow = permitidas->text();
        textos.hosts_deny = barradas->text();
        textos.force_user = usuario->text();
        textos.force_group = grupo->text();
        erro = arquivos::validarTextosDoCompartilhamento(textos);
        if (!erro.isEmpty())
            return erro;
        erro = arquivos::validarPermissao(arquivo->text());
        if (!erro.isEmpty())
            return QStringLiteral("Permissão de arquivo: %1").arg(erro);
        erro = arquivos::validarPermissao(diretorio->text());
        if (!erro.isEmpty())
            return QStringLiteral("Permissão de pasta: %1").arg(erro);
        Compartilhamento candidato;
        candidato.id = original.id;
        candidato.name = nome->text();
        return arquivos::validarNomeUnico(outros, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Compartilhamento aSalvar = editado();
    if (!confirmarRiscos(aSalvar))
        return;
    arquivos::salvarCompartilhamento(this, aSalvar, resposta());
}

bool AbaArquivosCompartilhamentos::confirmarRiscos(const Compartilhamento& c)
{
    const QStringList riscos = arquivos::riscosDoCompartilhamento(c);
    if (riscos.isEmpty())
        return true;
    Dialogo d(QStringLiteral("Confira o que este compartilhamento entrega"), this);
    for (const QString& risco : riscos)
        d.acrescentarTexto(QStringLiteral("• Ele %1.").arg(escaparHtml(risco)), Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Isso vale para <b>todo mundo que alcança este equipamento pela rede</b>."),
                       Rotulo::Fraco);
    if (arquivos::compartilhaRaiz(c) && !c.read_only)
        d.exigirDigitar(c.name.trimmed());
    d.definirBotoes(QStringLiteral("Salvar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

void AbaArquivosCompartilhamentos::confirmarRemocao(Compartilhamento c)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover o compartilhamento %1?").arg(c.name), this);
    d.acrescentarTexto(QStringLiteral("A pasta <b>%1</b> deixa de ser vista pela rede.").arg(escaparHtml(c.path)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Os arquivos continuam no equipamento — o que sai é o acesso pela rede."),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Só sai do ar quando você clicar em APLICAR."), Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    arquivos::removerCompartilhamento(this, c.id, resposta());
}

dominio::AoAlterar AbaArquivosCompartilhamentos::resposta()
{
    return concluirAlteracao([this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            emit mudancaGravada();
    });
}

} // namespace zuna
