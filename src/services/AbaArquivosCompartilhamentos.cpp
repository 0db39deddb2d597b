#include "services/AbaArquivosCompartilhamentos.h"

#include "core/Formatos.h"
#include "core/Preservacao.h"
#include "services/PecasDeServico.h"
#include "shell/LeituraDaTabela.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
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

    tabelaPastas = new TabelaCyber(this);
    tabelaEmLote::formatar(tabelaPastas,
                           {QStringLiteral("NOME"), QStringLiteral("PASTA"), QStringLiteral("QUEM ENTRA"),
                            QStringLiteral("PODE ESCREVER"), QStringLiteral("FUNCIONA?"), QStringLiteral("AÇÕES")},
                           ColPasta);
    tabelaPastas->definirMensagemVazia(QStringLiteral("Nenhuma pasta compartilhada.\n\nUm compartilhamento entrega "
                                                      "uma pasta do equipamento para quem estiver na rede."));
    tabelaPastas->definirColunaDoNome(ColNome);
    tabelaPastas->definirTipoDaColuna(ColPasta, TipoDeColuna::Caminho);
    tabelaPastas->definirTipoDaColuna(ColQuemEntra, TipoDeColuna::Comentario);
    // The screen reads the shares again each time it is shown: a long list
    // goes whole while it is left, and the editor waits for the next read.
    tabelaEmLote::soltarAoSair(tabelaPastas, this, geracaoDasLinhas, lidos, [this] { listaLida = false; });
    coluna->addWidget(tabelaPastas, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaPastas->definirResumo(rotuloResumoDasPastas, [this](int) {
        return dominio::contagemComIlegiveis(QStringLiteral("%1 pasta(s) compartilhada(s).").arg(pastasMostradas),
                                             ilegiveisMostradas, QStringLiteral("pasta compartilhada"),
                                             QStringLiteral("pastas compartilhadas"), true);
    });
    // A row's actions wait while an order on its share runs.
    connect(this, &PaginaDeAba::ordensMudaram, tabelaPastas->viewport(),
            [this] { tabelaPastas->viewport()->update(); });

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

namespace {

// What a share list turns into, built off the GUI thread: the rows (a share,
// then its note row when it has reasons), the share each row shows (-1 for a
// note row) and the counts of the alert line.
struct PastasMontadas {
    QList<LinhaDaTabela> linhas;
    QList<int> origem;
    int naoFuncionam = 0;
    int expoem = 0;
};

PastasMontadas montarPastas(const QList<Compartilhamento>& lista)
{
    PastasMontadas m;
    m.linhas.reserve(lista.size());
    m.origem.reserve(lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        const Compartilhamento& c = lista.at(i);
        const QStringList riscos = arquivos::riscosDoCompartilhamento(c);
        const QStringList motivos = riscos + c.problemas;
        m.naoFuncionam += c.ok ? 0 : 1;
        m.expoem += riscos.isEmpty() ? 0 : 1;
        LinhaDaTabela l;
        l.textos = {c.name,
                    c.path,
                    AbaArquivosCompartilhamentos::quemEntra(c),
                    c.read_only ? QStringLiteral("não") : QStringLiteral("SIM"),
                    QString(),
                    QString()};
        l.dado = c.id;
        if (!c.read_only)
            l.definirTom(AbaArquivosCompartilhamentos::ColPodeEscrever, Rotulo::Atencao);
        QString dicaDaPasta;
        if (!motivos.isEmpty()) {
            l.definirTom(AbaArquivosCompartilhamentos::ColPasta, Rotulo::Perigo);
            dicaDaPasta = dominio::listaLimitada(motivos, QStringLiteral("\n"));
        } else if (!c.espaco_livre.isEmpty()) {
            const QString uso = c.uso_pct.isEmpty() ? QString() : QStringLiteral(" (%1 usado)").arg(c.uso_pct);
            dicaDaPasta = QStringLiteral("%1 livre de %2%3").arg(c.espaco_livre, c.espaco_total, uso);
        }
        if (!dicaDaPasta.isEmpty())
            l.dicas = {QString(), dicaDaPasta};
        m.linhas.append(std::move(l));
        m.origem.append(i);
        if (!motivos.isEmpty()) {
            // The reasons in a note row that wraps inside the table's width.
            LinhaDaTabela nota;
            nota.nota = true;
            nota.textos = {QStringLiteral("⚠  %1").arg(dominio::listaLimitada(motivos, QStringLiteral("; ")))};
            nota.dicas = {dominio::listaLimitada(motivos, QStringLiteral("\n"))};
            nota.definirTom(AbaArquivosCompartilhamentos::ColNome, Rotulo::Perigo);
            m.linhas.append(std::move(nota));
            m.origem.append(-1);
        }
    }
    return m;
}

} // namespace

void AbaArquivosCompartilhamentos::aplicarCompartilhamentos(const QList<Compartilhamento>& lista, qsizetype ilegiveis)
{
    lidos = lista;
    listaLida = true;
    servicos::permitirAlteracao(botaoAdicionarPasta, Tela::podeAlterar(), QStringLiteral("ADICIONAR_PASTA"));
    // The rows are built on the pool; only the newest list's rows are shown.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarEmSegundoPlano<PastasMontadas>(
        this, [lista] { return montarPastas(lista); },
        [this, geracao, lista, ilegiveis](PastasMontadas& m) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            mostrarPastas(lista, m.linhas, m.origem, m.naoFuncionam, m.expoem);
        });
}

void AbaArquivosCompartilhamentos::mostrarPastas(const QList<Compartilhamento>& lista, QList<LinhaDaTabela>& linhas,
                                                 const QList<int>& origem, int naoFuncionam, int expoem)
{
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

    // What the badges, the actions and the row keys answer from: the list as
    // it was when these rows were drawn.
    const bool pode = Tela::podeAlterar();
    const auto registro = [lista, origem](int linha) -> const Compartilhamento* {
        const int i = linha >= 0 && linha < origem.size() ? origem.at(linha) : -1;
        return i >= 0 ? &lista.at(i) : nullptr;
    };
    tabelaPastas->definirChaveDaLinha([registro, origem](int linha) {
        if (const Compartilhamento* c = registro(linha))
            return QStringLiteral("pasta:%1:%2").arg(QString::number(c->id), c->name);
        return QStringLiteral("nota:%1").arg(linha);
    });
    // A share is saved and removed by its number: two rows of one number
    // are refused (a new one, 0, has none yet).
    tabelaPastas->definirIdDaLinha([registro](int linha) {
        const Compartilhamento* c = registro(linha);
        return c && c->id != 0 ? QString::number(c->id) : QString();
    });
    tabelaPastas->definirSelos(ColFunciona, [registro](int linha) -> QList<SeloDaCelula> {
        const Compartilhamento* c = registro(linha);
        if (!c)
            return {};
        return {SeloDaCelula{c->ok ? QStringLiteral("SIM") : QStringLiteral("NÃO"), c->ok ? Selo::Ok : Selo::Perigo,
                             QString()}};
    });
    tabelaPastas->definirAcoes(ColAcoes, [this, registro, pode](int linha) -> QList<AcaoDaLinha> {
        const Compartilhamento* c = registro(linha);
        if (!c)
            return {};
        const Compartilhamento copia = *c;
        const bool andamento = ordemEmAndamento(chaveDe(copia, false));
        const QString alvo = QStringLiteral("este compartilhamento");
        AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), alvo, pode,
                                                [this, copia] { abrirCompartilhamento(copia, false); });
        editar.principal = true;
        return {servicos::emAndamento(editar, andamento),
                servicos::emAndamento(AcaoDaLinha::icone(QStringLiteral("remover"), alvo, pode,
                                                         [this, copia] { confirmarRemocao(copia); }),
                                      andamento)};
    });
    pastasMostradas = lista.size();
    tabelaEmLote::preencher(tabelaPastas, std::move(linhas), ColPasta);
}

QString AbaArquivosCompartilhamentos::chaveDe(const Compartilhamento& c, bool novo)
{
    return novo ? QStringLiteral("compartilhamento-novo") : QStringLiteral("compartilhamento:%1").arg(c.id);
}

void AbaArquivosCompartilhamentos::abrirCompartilhamento(Compartilhamento original, bool novo)
{
    editarCompartilhamento(original, novo, original, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaArquivosCompartilhamentos::editarCompartilhamento(const Compartilhamento& original, bool novo,
                                                          const Compartilhamento& mostrado,
                                                          const dominio::ResultadoDeAlteracao& recusa)
{
    // One order per share (and one for a new share) at a time.
    const QString chave = chaveDe(original, novo);
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    if (!listaLida) {
        mostrarAviso(leituraDaTabela::semALista(tabelaPastas, QStringLiteral("a lista de compartilhamentos"),
                                                QStringLiteral("A lista de compartilhamentos ainda não foi lida; "
                                                               "espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    if (!novo) {
        if (const QString recusa = arquivos::validarNumeroDoCompartilhamento(original); !recusa.isEmpty()) {
            mostrarAviso(recusa, Rotulo::Perigo);
            return;
        }
    }
    // What the dialog works on is fixed now: a reload while it is open
    // changes neither the share nor the list the name is checked against.
    const QList<Compartilhamento> outros = lidos;

    Dialogo d(novo ? QStringLiteral("Nova pasta compartilhada")
                   : QStringLiteral("Compartilhamento %1").arg(original.name),
              this);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason.
    const bool recusado = !recusa.ok;
    const bool padrao = novo && !recusado;
    d.acrescentarTexto(
        QStringLiteral("Um compartilhamento entrega uma <b>pasta</b> do equipamento para quem estiver na rede."),
        Rotulo::Texto);
    auto campo = [&d](const char* rotulo, const char* dica, const QString& valor) {
        CampoCyber* c = d.acrescentarCampoRotulado(QString::fromUtf8(rotulo), QString::fromUtf8(dica), false);
        c->definirValor(valor);
        return c;
    };
    CampoCyber* nome = campo("Nome na rede", "publico", mostrado.name);
    CampoCyber* pasta = campo("Pasta", "/HD_01/publico", mostrado.path);
    CampoCyber* comentario = campo("Comentário", "Ex.: pasta do setor", mostrado.comment);
    CampoCyber* quem = campo("Quem pode entrar", "vazio = todos; @grupo", mostrado.valid_users);
    CampoCyber* gravam = campo("Quem pode gravar", "vazio = ninguém", mostrado.write_list);
    CampoCyber* leem = campo("Quem só lê", "vazio = ninguém", mostrado.read_list);
    CampoCyber* permitidas = campo("Máquinas permitidas", "192.168.1.0/24", mostrado.hosts_allow);
    CampoCyber* barradas = campo("Máquinas barradas", "vazio = nenhuma", mostrado.hosts_deny);
    CampoCyber* arquivo = campo("Permissão de arquivo", "0664", padrao ? QStringLiteral("0664") : mostrado.create_mask);
    CampoCyber* diretorio =
        campo("Permissão de pasta", "0775", padrao ? QStringLiteral("0775") : mostrado.directory_mask);
    CampoCyber* usuario = campo("Gravar como (usuário)", "opcional", mostrado.force_user);
    CampoCyber* grupo = campo("Gravar como (grupo)", "opcional", mostrado.force_group);
    // A stored value the chooser does not offer stays, marked, also when the
    // user had picked another before a refusal.
    QList<std::pair<QString, QString>> opcoesDeEsconder{
        {QString(), QStringLiteral("Como o servidor estiver configurado")},
        {QStringLiteral("yes"), QStringLiteral("Sim")},
        {QStringLiteral("no"), QStringLiteral("Não")}};
    if (!original.hide_unreadable.isEmpty() && original.hide_unreadable != QLatin1String("yes")
        && original.hide_unreadable != QLatin1String("no"))
        opcoesDeEsconder.append({original.hide_unreadable, QStringLiteral("%1 (atual)").arg(original.hide_unreadable)});
    QComboBox* esconder = d.acrescentarSeletor(QStringLiteral("Esconder o que a pessoa não pode abrir"),
                                               opcoesDeEsconder, mostrado.hide_unreadable);
    QCheckBox* naLista = d.acrescentarCaixa(QStringLiteral("Aparecer na lista da rede"), padrao || mostrado.browseable);
    QCheckBox* soLeitura = d.acrescentarCaixa(QStringLiteral("Somente leitura"), padrao || mostrado.read_only);
    QCheckBox* visitante =
        d.acrescentarCaixa(QStringLiteral("Aceitar visitante (sem senha)"), !padrao && mostrado.guest_ok);

    // Each text field with the share's field it edits. Of a share that
    // exists, only what the user edited is judged and sent as typed; the rest
    // goes back as the appliance holds it, even a value the rules would
    // refuse (a name with blanks, "Meus Documentos"). Edited means against
    // the share as read, also when the editor opens again after a refusal.
    struct CampoDoCompartilhamento {
        const char* chave;
        CampoCyber* campo;
        QString Compartilhamento::*membro;
    };
    const CampoDoCompartilhamento textos[] = {
        {"name", nome, &Compartilhamento::name},
        {"path", pasta, &Compartilhamento::path},
        {"comment", comentario, &Compartilhamento::comment},
        {"valid_users", quem, &Compartilhamento::valid_users},
        {"write_list", gravam, &Compartilhamento::write_list},
        {"read_list", leem, &Compartilhamento::read_list},
        {"hosts_allow", permitidas, &Compartilhamento::hosts_allow},
        {"hosts_deny", barradas, &Compartilhamento::hosts_deny},
        {"create_mask", arquivo, &Compartilhamento::create_mask},
        {"directory_mask", diretorio, &Compartilhamento::directory_mask},
        {"force_user", usuario, &Compartilhamento::force_user},
        {"force_group", grupo, &Compartilhamento::force_group},
    };
    CamposDoFormulario nomeados{{QStringLiteral("hide_unreadable"), esconder},
                                {QStringLiteral("browseable"), naLista},
                                {QStringLiteral("read_only"), soLeitura},
                                {QStringLiteral("guest_ok"), visitante}};
    for (const CampoDoCompartilhamento& t : textos)
        nomeados.append({QLatin1String(t.chave), t.campo});
    avisoNoCampo::mostrarRecusa(d, nomeados, recusa);

    dominio::CamposPreenchidos preenchidos;
    if (!novo)
        for (const CampoDoCompartilhamento& t : textos)
            preenchidos.lembrar(QLatin1String(t.chave), original.*t.membro);
    const auto tocado = [&](const CampoCyber* campo) {
        for (const CampoDoCompartilhamento& t : textos)
            if (t.campo == campo)
                return preenchidos.editado(QLatin1String(t.chave), campo->valor());
        return true;
    };

    // The share as the form holds it: the original with the edits on top
    // (as sent, or as typed: what the editor shows after a refusal).
    const auto editado = [&](bool comoDigitado) {
        Compartilhamento c = original;
        for (const CampoDoCompartilhamento& t : textos)
            if (tocado(t.campo))
                c.*t.membro = comoDigitado ? t.campo->valor() : t.campo->valor().trimmed();
        c.hide_unreadable = esconder->currentData().toString();
        c.browseable = naLista->isChecked();
        c.read_only = soLeitura->isChecked();
        c.guest_ok = visitante->isChecked();
        return c;
    };
    d.definirConferencia([&] {
        QString erro;
        if (tocado(nome)) {
            erro = arquivos::validarNomeDoCompartilhamento(nome->valor());
            if (!erro.isEmpty())
                return erro;
            if (!arquivos::validarNomeDaConta(nome->valor()).isEmpty())
                return QStringLiteral("O nome na rede só aceita letras, números, _ e -.");
        }
        if (tocado(pasta)) {
            erro = arquivos::validarPasta(pasta->valor());
            if (!erro.isEmpty())
                return erro;
        }
        // Control characters in free texts the tool writes into the server's
        // configuration (those edited).
        Compartilhamento textosEditados;
        for (const CampoDoCompartilhamento& t : textos)
            if (tocado(t.campo))
                textosEditados.*t.membro = t.campo->valor();
        erro = arquivos::validarTextosDoCompartilhamento(textosEditados);
        if (!erro.isEmpty())
            return erro;
        if (tocado(arquivo)) {
            erro = arquivos::validarPermissao(arquivo->valor());
            if (!erro.isEmpty())
                return QStringLiteral("Permissão de arquivo: %1").arg(erro);
        }
        if (tocado(diretorio)) {
            erro = arquivos::validarPermissao(diretorio->valor());
            if (!erro.isEmpty())
                return QStringLiteral("Permissão de pasta: %1").arg(erro);
        }
        if (!tocado(nome))
            return QString();
        Compartilhamento candidato;
        candidato.id = original.id;
        candidato.name = nome->valor();
        return arquivos::validarNomeUnico(outros, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Compartilhamento aSalvar = editado(false);
    const Compartilhamento digitado = editado(true);
    if (!novo && arquivos::compartilhamentoSemMudanca(original, aSalvar)) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    if (!confirmarRiscos(aSalvar) || !comecarOrdem(chave, novo ? botaoAdicionarPasta : nullptr))
        return;
    // A refusal opens the editor again with what the user typed.
    const auto reabrir = [this, original, novo, digitado](const dominio::ResultadoDeAlteracao& x) {
        editarCompartilhamento(original, novo, digitado, x);
    };
    // A save whose answer never came is looked for in the shares as typed:
    // sent again, a new one would be a second share of the same name.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<Compartilhamento>>(
        arquivos::pedirCompartilhamentos,
        [aSalvar](const QList<Compartilhamento>& lista) { return arquivos::salvoNaLista(lista, aSalvar); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, aSalvar, reabrir, chave, conferir] {
            arquivos::salvarCompartilhamento(this, aSalvar,
                                             concluirEditor(
                                                 reabrir,
                                                 [this](const dominio::ResultadoDeAlteracao& r) {
                                                     if (r.ok)
                                                         emit mudancaGravada();
                                                 },
                                                 chave, conferir));
        },
        reabrir, chave);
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
    const QString chave = chaveDe(c, false);
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chave))
        return;
    if (const QString recusa = arquivos::validarNumeroDoCompartilhamento(c); !recusa.isEmpty()) {
        mostrarAviso(recusa, Rotulo::Perigo);
        return;
    }
    Dialogo d(QStringLiteral("Remover o compartilhamento %1?").arg(c.name), this);
    d.acrescentarTexto(QStringLiteral("A pasta <b>%1</b> deixa de ser vista pela rede.").arg(escaparHtml(c.path)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Os arquivos continuam no equipamento — o que sai é o acesso pela rede."),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Só sai do ar quando você clicar em APLICAR."), Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    arquivos::removerCompartilhamento(this, c.id, resposta(chave));
}

dominio::AoAlterar AbaArquivosCompartilhamentos::resposta(const QString& chave)
{
    return concluirOrdem(chave, [this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            emit mudancaGravada();
    });
}

} // namespace zuna
