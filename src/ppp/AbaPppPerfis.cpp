#include "ppp/AbaPppPerfis.h"

#include "core/Formatos.h"
#include "core/LinhaUnica.h"
#include "network/Ip.h"
#include "ppp/Checagens.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/AvisoNoCampo.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSet>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;
using dominio::ppp::PerfilDeAcesso;
using dominio::ppp::PoolDeEnderecos;
using dominio::ppp::UsuarioQueDisca;

namespace {

// The names of the users whose profile is `perfil` (ignoring case, neither side trimmed).
QStringList usuariosDoPerfilPpp(const QList<UsuarioQueDisca>& usuarios, const QString& perfil)
{
    QStringList nomes;
    for (const UsuarioQueDisca& u : usuarios)
        if (QString::compare(u.perfil, perfil, Qt::CaseInsensitive) == 0)
            nomes.append(u.usuario);
    return nomes;
}

// The word the removal asks for: the profile's name, or "perfil-<id>" for a
// profile stored without one, so the word is never empty.
QString palavraDoPerfilPpp(const PerfilDeAcesso& perfil)
{
    return perfil.nome.trimmed().isEmpty() ? QStringLiteral("perfil-%1").arg(perfil.id) : perfil.nome;
}

} // namespace

AbaPppPerfis::AbaPppPerfis(ListasDaFamiliaPpp* listas, QWidget* pai) : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = pecasPpp::colunaDeObjetos(this);
    pecasPpp::topoDaAba(coluna, this, contagemPerfis, QStringLiteral("contagemPerfis"), botaoNovoPerfil,
                        QStringLiteral("ADICIONAR_PERFIL"), QStringLiteral("botaoNovoPerfil"));
    connect(
        botaoNovoPerfil, &BotaoCyber::clicked, this, [this] { abrir(PerfilDeAcesso{}, true); }, Qt::QueuedConnection);

    coluna->addWidget(pecasPpp::rotulo(QStringLiteral("O perfil define o que cada grupo recebe: de qual faixa sai o "
                                                      "endereço, qual DNS e qual velocidade."),
                                       11, Rotulo::Fraco));

    tabelaPerfis = new TabelaCyber(this);
    tabelaPerfis->setObjectName(QStringLiteral("tabelaPerfis"));
    QStringList titulos(NumColunas);
    titulos[ColNome] = QStringLiteral("NOME");
    titulos[ColFaixa] = QStringLiteral("FAIXA");
    titulos[ColEnderecoLocal] = QStringLiteral("ENDEREÇO DAQUI");
    titulos[ColDns] = QStringLiteral("DNS");
    titulos[ColVelocidade] = QStringLiteral("VELOCIDADE");
    titulos[ColTempos] = QStringLiteral("TEMPOS");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasPpp::formatarTabelaDeObjetos(
        tabelaPerfis, titulos, ColTempos,
        QStringLiteral("Nenhum perfil.\n\nSem perfil, quem conecta cai no padrão do servidor."));
    tabelaPerfis->definirTipoDaColuna(ColFaixa, TipoDeColuna::Nome);
    tabelaPerfis->definirTipoDaColuna(ColEnderecoLocal, TipoDeColuna::Endereco);
    tabelaPerfis->definirTipoDaColuna(ColDns, TipoDeColuna::Endereco);
    tabelaPerfis->definirColunaDoNome(ColNome);
    tabelaEmLote::soltarAoSair(
        tabelaPerfis, this, geracaoDasLinhas, mostrados, [this] { this->listas->soltarPerfis(); },
        TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaPerfis, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaPerfis->definirResumo(contagemPerfis, [this](int linhas) {
        return dominio::contagemComIlegiveis(QStringLiteral("%1 perfil(is).").arg(linhas),
                                             this->listas->perfisIlegiveis(), QStringLiteral("perfil"),
                                             QStringLiteral("perfis"), false);
    });

    connect(listas, &ListasDaFamiliaPpp::perfisMudaram, this, &AbaPppPerfis::preencher);
    // The pools and the profiles are read side by side and either can come
    // first: a pool read shown after the profiles' settles their warnings.
    connect(listas, &ListasDaFamiliaPpp::poolsMudaram, this, [this] {
        if (this->listas->perfisLidos())
            preencher();
    });
}

void AbaPppPerfis::aoEntrar()
{
    recarregar();
}

void AbaPppPerfis::recarregar()
{
    const auto aoFalhar = [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); };
    listas->lerPools(this, aoFalhar);
    listas->lerPerfis(this, [this, aoFalhar](const QString& erro) {
        aoFalhar(erro);
        leituraDaTabela::marcarFalha(tabelaPerfis, erro);
    });
}

namespace {

// `pools` is null while the pools have not been read: no profile is then
// warned about its pool.
QList<LinhaDaTabela> linhasDosPerfis(const QList<PerfilDeAcesso>& lista,
                                     const std::optional<QList<PoolDeEnderecos>>& pools)
{
    using A = AbaPppPerfis;
    // The pools' names once (the check compares them ignoring case): a
    // profile's check is then one look-up, not a pass over every pool.
    QSet<QString> nomesDasFaixas;
    if (pools) {
        nomesDasFaixas.reserve(pools->size());
        for (const PoolDeEnderecos& f : *pools)
            nomesDasFaixas.insert(f.nome.toCaseFolded());
    }
    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    for (const PerfilDeAcesso& p : lista) {
        LinhaDaTabela l;
        QString dns = pecasPpp::traco();
        if (pecasPpp::conta(p.dnsSecundario))
            dns = QStringLiteral("%1, %2").arg(p.dnsPrimario, p.dnsSecundario);
        else if (pecasPpp::conta(p.dnsPrimario))
            dns = p.dnsPrimario;
        QString velocidade = QStringLiteral("sem limite");
        if (pecasPpp::conta(p.limiteDeSubida) || pecasPpp::conta(p.limiteDeDescida))
            velocidade = QStringLiteral("↑%1 ↓%2").arg(pecasPpp::ouTraco(p.limiteDeSubida),
                                                       pecasPpp::ouTraco(p.limiteDeDescida));
        QString tempos = QStringLiteral("sem limite");
        if (p.tempoDeSessao != 0 || p.tempoOcioso != 0) {
            const auto tempo = [](int s) { return s > 0 ? QString::number(s) : QStringLiteral("livre"); };
            tempos = QStringLiteral("sessão %1 / parado %2").arg(tempo(p.tempoDeSessao), tempo(p.tempoOcioso));
        }
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.textos[A::ColNome] = p.nome;
        l.textos[A::ColFaixa] = pecasPpp::ouTraco(p.faixa);
        l.textos[A::ColEnderecoLocal] = pecasPpp::ouTraco(p.enderecoLocal);
        l.textos[A::ColDns] = dns;
        l.textos[A::ColVelocidade] = velocidade;
        l.textos[A::ColTempos] = tempos;
        // Every cell's tooltip is its whole text (a cut TEMPOS reads there)
        // with the comment under it; a pool warning is the pool's.
        l.dicas = pecasPpp::textosVazios(A::NumColunas);
        if (pecasPpp::conta(p.comentario))
            for (int c = 0; c < A::ColAcoes; ++c)
                l.dicas[c] = QStringLiteral("%1\n%2").arg(l.textos.at(c), p.comentario.trimmed());
        const QString aviso = !pools || nomesDasFaixas.contains(p.faixa.trimmed().toCaseFolded())
            ? QString()
            : ppp::validarFaixaDoPerfil({}, p);
        if (!aviso.isEmpty()) {
            l.definirTom(A::ColFaixa, Rotulo::Atencao);
            l.dicas[A::ColFaixa] = aviso;
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppPerfis::preencher()
{
    foco::definirDisponivel(botaoNovoPerfil, Tela::podeAlterar());
    std::optional<QList<PoolDeEnderecos>> pools;
    if (listas->poolsLidos())
        pools = listas->pools();
    pecasPpp::montarLinhas<PerfilDeAcesso>(
        this, geracaoDasLinhas, listas->perfis(),
        [pools](const QList<PerfilDeAcesso>& lista) { return linhasDosPerfis(lista, pools); },
        [this](const QList<PerfilDeAcesso>& lista, QList<LinhaDaTabela>& linhas) { mostrar(lista, linhas); },
        pools ? pools->size() : 0);
}

void AbaPppPerfis::mostrar(const QList<PerfilDeAcesso>& lista, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::PerfilDeAcesso> antigos = std::exchange(mostrados, lista);
    const bool alterar = Tela::podeAlterar();
    tabelaPerfis->definirIdDaLinha([lista](int linha) { return QString::number(lista.value(linha).id); });
    // Each row acts on the profile as read at this fill.
    tabelaPerfis->definirAcoes(ColAcoes, [this, lista, alterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const PerfilDeAcesso p = lista.at(linha);
        QList<AcaoDaLinha> acoes = pecasPpp::acoesDeEditarERemover(
            this, QStringLiteral("este perfil"), alterar, [this, p] { abrir(p, false); },
            [this, p] { confirmarRemocao(p); });
        acoes[0].principal = true;
        return acoes;
    });
    // TEMPOS, the longest text ("sessão 86400 / parado 1800"), takes what
    // the other columns leave.
    tabelaEmLote::preencher(tabelaPerfis, std::move(linhas), ColTempos);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppPerfis::abrir(const PerfilDeAcesso& perfil, bool novo)
{
    editar(perfil, novo, perfil, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppPerfis::editar(const PerfilDeAcesso& perfil, bool novo, const PerfilDeAcesso& mostrado,
                          const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const QList<PerfilDeAcesso> copia = listas->perfis();
    const QList<PoolDeEnderecos> pools = listas->pools();

    Dialogo d(novo ? QStringLiteral("Novo perfil") : QStringLiteral("Perfil %1").arg(perfil.nome), this);
    d.acrescentarTexto(QStringLiteral("O perfil diz o que um grupo de clientes recebe: de qual faixa sai o endereço, "
                                      "qual DNS e qual velocidade."),
                       Rotulo::Texto);
    // After a refusal the editor opens again on what the user had typed,
    // with the appliance's reason.
    CampoCyber* nome =
        pecasPpp::campoDoEditor(d, QStringLiteral("Nome do perfil"), QStringLiteral("padrao"), mostrado.nome);

    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(nenhuma — usa o padrão do servidor)")}};
    for (const PoolDeEnderecos& p : pools)
        opcoes.append({p.nome, QStringLiteral("%1  (%2 a %3)").arg(p.nome, p.inicio, p.fim)});
    pecasPpp::acrescentarNomeQueSumiu(opcoes, perfil.faixa);
    QComboBox* faixa = d.acrescentarSeletor(QStringLiteral("Faixa de endereços"), opcoes,
                                            pecasPpp::nomeEscolhido(opcoes, perfil.faixa));
    const int faixaInicial = faixa->currentIndex();
    pecasPpp::mostrarEscolha(faixa, mostrado.faixa);

    CampoCyber* local = pecasPpp::campoDoEditor(d, QStringLiteral("Endereço deste lado"), QStringLiteral("10.10.0.1"),
                                                mostrado.enderecoLocal);
    CampoCyber* dns1 =
        pecasPpp::campoDoEditor(d, QStringLiteral("DNS principal"), QStringLiteral("opcional"), mostrado.dnsPrimario);
    CampoCyber* dns2 =
        pecasPpp::campoDoEditor(d, QStringLiteral("DNS reserva"), QStringLiteral("opcional"), mostrado.dnsSecundario);
    CampoCyber* subida = pecasPpp::campoDoEditor(
        d, QStringLiteral("Limite de subida"), QStringLiteral("ex.: 2M — vazio = sem limite"), mostrado.limiteDeSubida);
    CampoCyber* descida = pecasPpp::campoDoEditor(d, QStringLiteral("Limite de descida"), QStringLiteral("ex.: 10M"),
                                                  mostrado.limiteDeDescida);
    CampoCyber* sessao =
        pecasPpp::campoDoEditor(d, QStringLiteral("Tempo de sessão (s)"), QStringLiteral("0 = sem limite"),
                                QString::number(mostrado.tempoDeSessao));
    CampoCyber* ocioso = pecasPpp::campoDoEditor(
        d, QStringLiteral("Tempo parado (s)"), QStringLiteral("0 = sem limite"), QString::number(mostrado.tempoOcioso));
    CampoCyber* comentario =
        pecasPpp::campoDoEditor(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), mostrado.comentario);
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("name"), nome},
                                 {QStringLiteral("remote_address_pool"), faixa},
                                 {QStringLiteral("local_address"), local},
                                 {QStringLiteral("dns_primary"), dns1},
                                 {QStringLiteral("dns_secondary"), dns2},
                                 {QStringLiteral("rate_limit_up"), subida},
                                 {QStringLiteral("rate_limit_down"), descida},
                                 {QStringLiteral("session_timeout"), sessao},
                                 {QStringLiteral("idle_timeout"), ocioso},
                                 {QStringLiteral("comment"), comentario}},
                                recusa);

    d.definirConferencia([&] {
        QString erro = ppp::validarNome(nome->text());
        if (!erro.isEmpty())
            return erro;
        const std::pair<CampoCyber*, QString> enderecos[] = {{local, QStringLiteral("Endereço deste lado: %1")},
                                                             {dns1, QStringLiteral("DNS principal: %1")},
                                                             {dns2, QStringLiteral("DNS reserva: %1")}};
        for (const auto& [c, molde] : enderecos) {
            if (!pecasPpp::conta(c->text()))
                continue;
            erro = dominio::ip::validarIpv4(c->text());
            if (!erro.isEmpty())
                return molde.arg(erro);
        }
        erro = pecasPpp::primeiroErro({dominio::validarLinhaUnica(QStringLiteral("Limite de subida"), subida->text()),
                                       dominio::validarLinhaUnica(QStringLiteral("Limite de descida"), descida->text()),
                                       dominio::validarLinhaUnica(QStringLiteral("Comentário"), comentario->text())});
        if (!erro.isEmpty())
            return erro;
        PerfilDeAcesso candidato;
        candidato.id = perfil.id;
        candidato.nome = nome->text();
        return ppp::validarPerfilRepetido(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar perfil") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    PerfilDeAcesso salvar;
    salvar.id = perfil.id;
    salvar.lido = perfil.lido;
    salvar.nome = nome->text().trimmed();
    salvar.faixa = pecasPpp::nomeDoSeletor(faixa, faixaInicial, perfil.faixa);
    salvar.enderecoLocal = local->text().trimmed();
    salvar.dnsPrimario = dns1->text().trimmed();
    salvar.dnsSecundario = dns2->text().trimmed();
    salvar.limiteDeSubida = subida->text().trimmed();
    salvar.limiteDeDescida = descida->text().trimmed();
    bool lido = false;
    salvar.tempoDeSessao = ppp::textoParaInteiro(sessao->text(), &lido);
    salvar.tempoOcioso = ppp::textoParaInteiro(ocioso->text(), &lido);
    salvar.comentario = comentario->text().trimmed();
    if (!novo && ppp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    const QString semFaixa = ppp::validarFaixaDoPerfil(listas->pools(), salvar);
    if (!semFaixa.isEmpty()) {
        Dialogo aviso(QStringLiteral("Este perfil não tem faixa válida"), this);
        aviso.acrescentarTexto(escaparHtml(semFaixa), Rotulo::Perigo);
        aviso.definirBotoes(QStringLiteral("Salvar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }
    const auto reabrir = [this, perfil, novo, salvar](const dominio::ResultadoDeAlteracao& x) {
        editar(perfil, novo, salvar, x);
    };
    // A save whose answer never came is looked for in the server's profiles as typed.
    const ppp::Familia familia = listas->familia();
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<PerfilDeAcesso>>(
        [familia](const QObject* contexto, ppp::AoLerLista<PerfilDeAcesso> aoLer) {
            ppp::pedirPerfis(contexto, familia, std::move(aoLer));
        },
        [salvar](const QList<PerfilDeAcesso>& lista) { return ppp::salvoNaLista(lista, salvar); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, familia, salvar, reabrir, conferir] {
            ppp::salvarPerfil(this, familia, salvar, concluirEditor(reabrir, {}, {}, conferir));
        },
        reabrir);
}

void AbaPppPerfis::confirmarRemocao(const PerfilDeAcesso& perfil)
{
    if (recusarSeSomenteLeitura() || !listas->comecarConferencia())
        return;
    // From the click until the question opens, the check is the row's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("conferir-perfil:%1").arg(perfil.id);
    if (!comecarOrdem(chave)) {
        listas->terminarConferencia();
        return;
    }
    listas->conferirUsuarios(contextoDaOrdem(), [this, perfil, chave](bool lidos, const QString& erro) {
        listas->terminarConferencia();
        // Not over another screen; after another reply's dialog.
        abrirDialogoDaOrdem(chave, [this, perfil, lidos, erro] { removerConferido(perfil, lidos, erro); });
    });
}

void AbaPppPerfis::removerConferido(const PerfilDeAcesso& perfil, bool lidos, const QString& erro)
{
    Dialogo d(QStringLiteral("Remover o perfil %1?").arg(perfil.nome), this);
    const QStringList usuarios = usuariosDoPerfilPpp(listas->usuarios(), perfil.nome);
    if (!lidos) {
        d.acrescentarTexto(
            QStringLiteral("Não foi possível conferir quais usuários usam este perfil: %1").arg(escaparHtml(erro)),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Quem usar este perfil passa a cair no perfil padrão do servidor — que pode "
                                          "ter outra velocidade e outra faixa."),
                           Rotulo::Perigo);
        d.exigirDigitar(palavraDoPerfilPpp(perfil));
    } else if (!usuarios.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("%1 usuário(s) usam este perfil: <b>%2</b>.")
                               .arg(QString::number(usuarios.size()), escaparHtml(ppp::resumirNomes(usuarios))),
                           Rotulo::Atencao);
        d.acrescentarTexto(QStringLiteral("Eles passam a cair no perfil padrão do servidor — que pode ter outra "
                                          "velocidade e outra faixa."),
                           Rotulo::Perigo);
        d.exigirDigitar(palavraDoPerfilPpp(perfil));
    } else {
        d.acrescentarTexto(QStringLiteral("Nenhum usuário usa este perfil."), Rotulo::Fraco);
    }
    d.definirBotoes(QStringLiteral("Remover perfil"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerPerfil(this, listas->familia(), perfil.id, concluirAlteracao());
}

} // namespace zuna
