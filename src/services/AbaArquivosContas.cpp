#include "services/AbaArquivosContas.h"

#include "core/Formatos.h"
#include "services/PecasDeServico.h"
#include "shell/LeituraDaTabela.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace arquivos = dominio::arquivos;

AbaArquivosContas::AbaArquivosContas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    rotuloResumoDasContas = new Rotulo(QString(), 12, Rotulo::Texto, this);
    botaoCriarConta = new BotaoCyber(QStringLiteral("CRIAR_CONTA"), BotaoCyber::Primaria, this);
    botaoCriarConta->definirCompacto(true);
    topo->addWidget(rotuloResumoDasContas, 1);
    topo->addWidget(botaoCriarConta);
    coluna->addLayout(topo);

    coluna->addWidget(servicos::rotuloFixo(QStringLiteral("Estas contas servem só para abrir as pastas pela rede. "
                                                          "Elas não entram no painel nem no equipamento."),
                                           11, Rotulo::Fraco, this));

    tabelaContas = new TabelaCyber(this);
    tabelaEmLote::formatar(
        tabelaContas,
        {QString(), QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("ORIGEM"), QStringLiteral("AÇÕES")},
        ColNome);
    tabelaContas->definirMensagemVazia(
        QStringLiteral("Nenhuma conta criada aqui.\n\nSem conta, só dá para abrir as pastas que aceitam visitante."));
    tabelaContas->definirColunaDoNome(ColConta);
    tabelaContas->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaContas->definirTipoDaColuna(ColNome, TipoDeColuna::Comentario);
    // The screen reads the accounts again each time it is shown: a long
    // list goes whole while it is left, and a new account waits for the
    // next read.
    tabelaEmLote::soltarAoSair(tabelaContas, this, geracaoDasLinhas, lidas, [this] { listaLida = false; });
    coluna->addWidget(tabelaContas, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaContas->definirResumo(rotuloResumoDasContas, [this](int linhas) {
        return dominio::contagemComIlegiveis(
            QStringLiteral("%1 conta(s), %2 criada(s) aqui.").arg(linhas).arg(criadasAquiMostradas), ilegiveisMostradas,
            QStringLiteral("conta"), QStringLiteral("contas"), true);
    });
    // A row's actions wait while an order on its account runs.
    connect(this, &PaginaDeAba::ordensMudaram, tabelaContas->viewport(),
            [this] { tabelaContas->viewport()->update(); });

    connect(botaoCriarConta, &QAbstractButton::clicked, this, [this] { abrirConta(); });
}

namespace {

// The rows of an account list and how many were created here, built off the
// GUI thread.
struct ContasMontadas {
    QList<LinhaDaTabela> linhas;
    int criadasAqui = 0;
};

ContasMontadas montarContas(const QList<arquivos::Conta>& contas)
{
    ContasMontadas m;
    m.linhas.reserve(contas.size());
    for (const arquivos::Conta& c : contas) {
        m.criadasAqui += c.is_zuna_smb ? 1 : 0;
        LinhaDaTabela l;
        l.textos = {QString(), c.username, servicos::ouTraco(c.full_name),
                    c.is_zuna_smb ? QStringLiteral("criada aqui") : QStringLiteral("do equipamento"), QString()};
        if (!c.enabled)
            for (int col : {AbaArquivosContas::ColConta, AbaArquivosContas::ColNome, AbaArquivosContas::ColOrigem})
                l.definirTom(col, Rotulo::Fraco);
        m.linhas.append(std::move(l));
    }
    return m;
}

} // namespace

void AbaArquivosContas::aplicarContas(const QList<arquivos::Conta>& contas, qsizetype ilegiveis)
{
    lidas = contas;
    listaLida = true;
    servicos::permitirAlteracao(botaoCriarConta, Tela::podeAlterar(), QStringLiteral("CRIAR_CONTA"));
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarEmSegundoPlano<ContasMontadas>(
        this, [contas] { return montarContas(contas); },
        [this, geracao, contas, ilegiveis](ContasMontadas& m) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            mostrarContas(contas, m.linhas, m.criadasAqui);
        });
}

void AbaArquivosContas::mostrarContas(const QList<arquivos::Conta>& contas, QList<LinhaDaTabela>& linhas,
                                      int criadasAqui)
{
    const bool pode = Tela::podeAlterar();
    tabelaContas->definirChaveDaLinha([contas](int linha) { return contas.value(linha).username; });
    tabelaContas->definirSelos(ColSelo, [contas](int linha) -> QList<SeloDaCelula> {
        const bool liberada = contas.value(linha).enabled;
        return {SeloDaCelula{liberada ? QStringLiteral("LIBERADA") : QStringLiteral("BLOQUEADA"),
                             liberada ? Selo::Ok : Selo::Atencao, QString()}};
    });
    // Each account's order key and refusal, made once for this fill.
    struct DaConta {
        QString chave;
        QString recusa;
    };
    const DerivadoPorLinha<DaConta> derivados(contas.size(), [contas](int linha) {
        const arquivos::Conta& c = contas.at(linha);
        return DaConta{chaveDaConta(c), arquivos::validarContaPropria(c)};
    });
    tabelaContas->definirAcoes(ColAcoes, [this, contas, derivados, pode](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const arquivos::Conta c = contas.at(linha);
        const QString& recusa = derivados(linha).recusa;
        const bool andamento = ordemEmAndamento(derivados(linha).chave);
        QList<AcaoDaLinha> acoes{
            AcaoDaLinha::icone(c.enabled ? QStringLiteral("bloquear") : QStringLiteral("liberar"),
                               QStringLiteral("esta conta"), pode, [this, c] { alternarConta(c); }),
            AcaoDaLinha::icone(QStringLiteral("senha"), QStringLiteral("a senha desta conta"), pode,
                               [this, c] { trocarSenha(c); }),
            AcaoDaLinha::icone(QStringLiteral("configurar"), QStringLiteral("o nome completo desta conta"), pode,
                               [this, c] { editarNomeCompleto(c); }),
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta conta"), pode,
                               [this, c] { confirmarRemocaoDaConta(c); }),
        };
        // The switch blocks the account or lets it in again: its words say so.
        acoes[0].oQueFaz = c.enabled ? QStringLiteral("Bloquear esta conta (não entra mais nas pastas)")
                                     : QStringLiteral("Liberar esta conta para entrar nas pastas");
        if (acoes[0].habilitada)
            acoes[0].dica = acoes[0].oQueFaz;
        for (AcaoDaLinha& a : acoes)
            a = !recusa.isEmpty() ? servicos::recusada(a, recusa) : servicos::emAndamento(a, andamento);
        return acoes;
    });
    criadasAquiMostradas = criadasAqui;
    tabelaEmLote::preencher(tabelaContas, std::move(linhas), ColNome);
}

QString AbaArquivosContas::chaveDaConta(const arquivos::Conta& conta)
{
    return QStringLiteral("conta:") + conta.username;
}

bool AbaArquivosContas::recusarConta(const arquivos::Conta& conta)
{
    // One order per account: a second click while one runs does nothing.
    if (recusarSeSomenteLeitura() || ordemEmAndamento(chaveDaConta(conta)))
        return true;
    const QString recusa = arquivos::validarContaPropria(conta);
    if (recusa.isEmpty())
        return false;
    mostrarAviso(recusa, Rotulo::Perigo);
    return true;
}

void AbaArquivosContas::abrirConta(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura() || ordemEmAndamento(QStringLiteral("criar-conta")))
        return;
    if (!listaLida && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(
                         tabelaContas, QStringLiteral("a lista de contas"),
                         QStringLiteral("A lista de contas ainda não foi lida; espere a leitura e tente de novo.")),
                     Rotulo::Perigo);
        return;
    }
    const QList<arquivos::Conta> existentes = lidas;
    Dialogo d(QStringLiteral("Nova conta de compartilhamento"), this);
    d.acrescentarTexto(QStringLiteral("Esta conta serve <b>só para abrir as pastas pela rede</b>. Ela não entra no "
                                      "painel nem no equipamento."),
                       Rotulo::Texto);
    CampoCyber* conta = d.acrescentarCampoRotulado(QStringLiteral("Conta"), QStringLiteral("usuario"), false);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome da pessoa"), QStringLiteral("opcional"), false);
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    // Opened again after a refusal: what was typed (the password is typed again), and why.
    avisoNoCampo::reabrirDialogo(
        d,
        {{QStringLiteral("username"), conta}, {QStringLiteral("full_name"), nome}, {QStringLiteral("password"), senha}},
        recusada);
    d.definirConferencia([&] {
        QString erro = arquivos::validarNomeDaConta(conta->valor());
        if (erro.isEmpty())
            erro = arquivos::validarSenha(senha->valor());
        if (erro.isEmpty() && senha->valor() != repetida->valor())
            erro = QStringLiteral("As duas senhas não são iguais.");
        if (erro.isEmpty())
            erro = arquivos::validarContaNova(existentes, conta->valor());
        if (erro.isEmpty())
            erro = arquivos::validarNomeCompleto(nome->valor());
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("criar-conta"), botaoCriarConta))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirConta({digitada, r}); };
    // A creation whose answer never came is looked for in the accounts as
    // typed: sent again, it would be refused as a name already taken.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<arquivos::Conta>>(
        arquivos::pedirContas,
        [usuario = conta->valor(), nomeCompleto = nome->valor()](const QList<arquivos::Conta>& lista) {
            return arquivos::salvoNaLista(lista, usuario, nomeCompleto);
        });
    const QString chave = QStringLiteral("criar-conta");
    enviarDoEditor(
        recusada, conferir,
        [this, usuario = conta->valor(), nomeCompleto = nome->valor(), senhaDigitada = senha->valor(), reabrir, chave,
         conferir] {
            arquivos::adicionarConta(this, usuario, nomeCompleto, senhaDigitada,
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

void AbaArquivosContas::alternarConta(arquivos::Conta conta)
{
    if (recusarConta(conta) || !comecarOrdem(chaveDaConta(conta)))
        return;
    arquivos::alternarConta(this, conta.username, !conta.enabled, resposta(chaveDaConta(conta)));
}

void AbaArquivosContas::trocarSenha(arquivos::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("Quem estiver com a pasta aberta agora <b>continua</b> até fechar; a senha nova "
                                      "vale na próxima vez que a pessoa se conectar."),
                       Rotulo::Fraco);
    CampoCyber* senha =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("password"), senha}}, recusada);
    d.definirConferencia([&] {
        const QString erro = arquivos::validarSenha(senha->valor());
        if (!erro.isEmpty())
            return erro;
        if (senha->valor() != repetida->valor())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDaConta(conta)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    arquivos::trocarSenha(this, conta.username, senha->valor(),
                          concluirEditor(
                              [this, conta, digitada](const dominio::ResultadoDeAlteracao& r) {
                                  trocarSenha(conta, {digitada, r});
                              },
                              [this](const dominio::ResultadoDeAlteracao& r) {
                                  if (r.ok)
                                      emit mudancaGravada();
                              },
                              chaveDaConta(conta)));
}

void AbaArquivosContas::editarNomeCompleto(arquivos::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Nome completo de %1").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("Muda só a descrição que aparece na lista. O nome de entrada continua <b>%1</b>.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Fraco);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome completo"),
                                                  QStringLiteral("ex.: Maria Aparecida Souza"), false);
    nome->definirValor(conta.full_name);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("full_name"), nome}}, recusada);
    // Left as stored, nothing is sent, so nothing is checked.
    d.definirConferencia([nome, atual = conta.full_name] {
        return nome->valor() == atual ? QString() : arquivos::validarNomeCompleto(nome->valor());
    });
    d.definirBotoes(QStringLiteral("Gravar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    if (nome->valor() == conta.full_name || nome->valor().trimmed() == conta.full_name) {
        mostrarAviso(servicos::textoSemMudanca(), Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(chaveDaConta(conta)))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const auto reabrir = [this, conta, digitada](const dominio::ResultadoDeAlteracao& r) {
        editarNomeCompleto(conta, {digitada, r});
    };
    const QString nomeCompleto = nome->valor().trimmed();
    // A save whose answer never came is looked for in the accounts as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<arquivos::Conta>>(
        arquivos::pedirContas, [usuario = conta.username, nomeCompleto](const QList<arquivos::Conta>& lista) {
            return arquivos::salvoNaLista(lista, usuario, nomeCompleto);
        });
    const QString chave = chaveDaConta(conta);
    enviarDoEditor(
        recusada, conferir,
        [this, usuario = conta.username, nomeCompleto, reabrir, chave, conferir] {
            arquivos::definirNomeCompleto(this, usuario, nomeCompleto,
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

void AbaArquivosContas::confirmarRemocaoDaConta(arquivos::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Remover a conta %1?").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("A conta <b>%1</b> deixa de existir e quem a usava perde o acesso às pastas.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Esta conta foi criada pelo Zuna: remover apaga também a conta do sistema e a "
                                      "<b>pasta pessoal (home)</b> — os arquivos dentro dela se perdem."),
                       Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Se for por um tempo, <b>bloquear</b> a conta guarda o nome e a senha e faz o "
                                      "mesmo efeito."),
                       Rotulo::Fraco);
    d.exigirDigitar(conta.username.trimmed());
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chaveDaConta(conta)))
        return;
    arquivos::removerConta(this, conta.username, resposta(chaveDaConta(conta)));
}

dominio::AoAlterar AbaArquivosContas::resposta(const QString& chave)
{
    return concluirOrdem(chave, [this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            emit mudancaGravada();
    });
}

} // namespace zuna
