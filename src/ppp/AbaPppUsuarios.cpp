#include "ppp/AbaPppUsuarios.h"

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
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;
using dominio::ppp::PerfilDeAcesso;
using dominio::ppp::UsuarioQueDisca;

AbaPppUsuarios::AbaPppUsuarios(ListasDaFamiliaPpp* listas, QWidget* pai) : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = pecasPpp::colunaDeObjetos(this);
    pecasPpp::topoDaAba(coluna, this, contagemUsuarios, QStringLiteral("contagemUsuarios"), botaoNovoUsuario,
                        QStringLiteral("ADICIONAR_USUÁRIO"), QStringLiteral("botaoNovoUsuario"));
    connect(
        botaoNovoUsuario, &BotaoCyber::clicked, this, [this] { abrir(UsuarioQueDisca{}, true); }, Qt::QueuedConnection);

    tabelaUsuarios = new TabelaCyber(this);
    tabelaUsuarios->setObjectName(QStringLiteral("tabelaUsuarios"));
    QStringList titulos(NumColunas);
    titulos[ColUsuario] = QStringLiteral("USUÁRIO");
    titulos[ColPerfil] = QStringLiteral("PERFIL");
    titulos[ColEnderecoFixo] = QStringLiteral("ENDEREÇO FIXO");
    titulos[ColIdentificador] = QStringLiteral("IDENTIFICADOR");
    titulos[ColComentario] = QStringLiteral("COMENTÁRIO");
    titulos[ColAcoes] = QStringLiteral("AÇÕES");
    pecasPpp::formatarTabelaDeObjetos(tabelaUsuarios, titulos, ColComentario,
                                      QStringLiteral("Nenhum usuário cadastrado.\n\nSem usuário, ninguém consegue "
                                                     "conectar."));
    tabelaUsuarios->definirTipoDaColuna(ColUsuario, TipoDeColuna::Nome);
    tabelaUsuarios->definirTipoDaColuna(ColPerfil, TipoDeColuna::Nome);
    tabelaUsuarios->definirTipoDaColuna(ColEnderecoFixo, TipoDeColuna::Endereco);
    tabelaUsuarios->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaUsuarios->definirColunaDoNome(ColUsuario);
    tabelaEmLote::soltarAoSair(
        tabelaUsuarios, this, geracaoDasLinhas, mostrados, [this] { this->listas->soltarUsuarios(); },
        TabelaCyber::Soltar::AoDeixarAAba);
    coluna->addWidget(tabelaUsuarios, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaUsuarios->definirResumo(contagemUsuarios, [this](int linhas) {
        return dominio::contagemComIlegiveis(
            QStringLiteral("%1 usuário(s), %2 liberado(s).").arg(linhas).arg(liberadosMostrados),
            this->listas->usuariosIlegiveis(), QStringLiteral("usuário"), QStringLiteral("usuários"), false);
    });

    coluna->addWidget(pecasPpp::rotulo(QStringLiteral("A senha não é mostrada. Para trocá-la, edite o usuário e digite "
                                                      "a nova."),
                                       11, Rotulo::Fraco));

    connect(listas, &ListasDaFamiliaPpp::usuariosMudaram, this, &AbaPppUsuarios::preencher);
    // The profiles and the users are read side by side and either can come
    // first: a profile read shown after the users' settles their warnings.
    connect(listas, &ListasDaFamiliaPpp::perfisMudaram, this, [this] {
        if (this->listas->usuariosLidos())
            preencher();
    });
}

void AbaPppUsuarios::aoEntrar()
{
    recarregar();
}

void AbaPppUsuarios::recarregar()
{
    const auto aoFalhar = [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); };
    listas->lerPerfis(this, aoFalhar);
    listas->lerUsuarios(this, [this, aoFalhar](const QString& erro) {
        aoFalhar(erro);
        leituraDaTabela::marcarFalha(tabelaUsuarios, erro);
    });
}

namespace {

// `perfis` is null while the profiles have not been read: no user is then
// warned about their profile.
QList<LinhaDaTabela> linhasDosUsuarios(const QList<UsuarioQueDisca>& lista,
                                       const std::optional<QList<PerfilDeAcesso>>& perfis)
{
    using A = AbaPppUsuarios;
    // The profiles' names once (the check compares them ignoring case): a
    // user's check is then one look-up, not a pass over every profile.
    QSet<QString> nomesDosPerfis;
    if (perfis) {
        nomesDosPerfis.reserve(perfis->size());
        for (const PerfilDeAcesso& p : *perfis)
            nomesDosPerfis.insert(p.nome.toCaseFolded());
    }
    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    for (const UsuarioQueDisca& u : lista) {
        LinhaDaTabela l;
        l.textos = pecasPpp::textosVazios(A::NumColunas);
        l.textos[A::ColUsuario] = u.usuario;
        l.textos[A::ColPerfil] = pecasPpp::conta(u.perfil) ? u.perfil : QStringLiteral("padrão");
        l.textos[A::ColEnderecoFixo] =
            pecasPpp::conta(u.enderecoRemoto) ? u.enderecoRemoto : QStringLiteral("da faixa");
        l.textos[A::ColIdentificador] = pecasPpp::ouTraco(u.idDoChamador);
        l.textos[A::ColComentario] = pecasPpp::ouTraco(u.comentario);
        if (u.desativado)
            for (int c = A::ColUsuario; c <= A::ColComentario; ++c)
                l.definirTom(c, Rotulo::Fraco);
        const QString aviso = !perfis || nomesDosPerfis.contains(u.perfil.trimmed().toCaseFolded())
            ? QString()
            : ppp::validarPerfilDoUsuario({}, u);
        if (!aviso.isEmpty()) {
            l.definirTom(A::ColPerfil, Rotulo::Atencao);
            l.dicas = pecasPpp::textosVazios(A::NumColunas);
            l.dicas[A::ColPerfil] = aviso;
        }
        linhas.append(std::move(l));
    }
    return linhas;
}

} // namespace

void AbaPppUsuarios::preencher()
{
    foco::definirDisponivel(botaoNovoUsuario, Tela::podeAlterar());
    std::optional<QList<PerfilDeAcesso>> perfis;
    if (listas->perfisLidos())
        perfis = listas->perfis();
    pecasPpp::montarLinhas<UsuarioQueDisca>(
        this, geracaoDasLinhas, listas->usuarios(),
        [perfis](const QList<UsuarioQueDisca>& lista) { return linhasDosUsuarios(lista, perfis); },
        [this](const QList<UsuarioQueDisca>& lista, QList<LinhaDaTabela>& linhas) { mostrar(lista, linhas); },
        perfis ? perfis->size() : 0);
}

void AbaPppUsuarios::mostrar(const QList<UsuarioQueDisca>& lista, QList<LinhaDaTabela>& linhas)
{
    QList<ppp::UsuarioQueDisca> antigos = std::exchange(mostrados, lista);
    const bool alterar = Tela::podeAlterar();
    const qsizetype liberados =
        std::count_if(lista.cbegin(), lista.cend(), [](const UsuarioQueDisca& u) { return !u.desativado; });
    tabelaUsuarios->definirIdDaLinha([lista](int linha) { return QString::number(lista.value(linha).id); });
    tabelaUsuarios->definirSelos(ColSelo, [lista](int linha) -> QList<SeloDaCelula> {
        const bool desativado = lista.value(linha).desativado;
        return {SeloDaCelula{desativado ? QStringLiteral("BLOQUEADO") : QStringLiteral("LIBERADO"),
                             desativado ? Selo::Atencao : Selo::Ok, QString()}};
    });
    // Each row acts on the user as read at this fill.
    tabelaUsuarios->definirAcoes(ColAcoes, [this, lista, alterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const UsuarioQueDisca u = lista.at(linha);
        QList<AcaoDaLinha> acoes = pecasPpp::acoesDeEditarERemover(
            this, QStringLiteral("este usuário"), alterar, [this, u] { abrir(u, false); },
            [this, u] { confirmarRemocao(u); });
        acoes[0].principal = true;
        return acoes;
    });
    liberadosMostrados = liberados;
    tabelaEmLote::preencher(tabelaUsuarios, std::move(linhas), ColComentario);
    tabelaEmLote::soltarEmSegundoPlano(std::move(antigos));
}

void AbaPppUsuarios::abrir(const UsuarioQueDisca& usuario, bool novo)
{
    editar(usuario, novo, usuario, dominio::ResultadoDeAlteracao{true, {}, {}, {}, false});
}

void AbaPppUsuarios::editar(const UsuarioQueDisca& usuario, bool novo, const UsuarioQueDisca& mostrado,
                            const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const QList<UsuarioQueDisca> copia = listas->usuarios();
    const QList<PerfilDeAcesso> perfis = listas->perfis();

    Dialogo d(novo ? QStringLiteral("Novo usuário") : QStringLiteral("Usuário %1").arg(usuario.usuario), this);
    d.acrescentarTexto(QStringLiteral("Quem pode discar, com que senha e sob qual perfil."), Rotulo::Texto);
    // After a refusal the editor opens again on what the user had typed
    // (the new password too, still hidden: an empty field would keep the
    // old one without a word), with the appliance's reason.
    CampoCyber* nome =
        pecasPpp::campoDoEditor(d, QStringLiteral("Usuário"), QStringLiteral("cliente01"), mostrado.usuario);
    CampoCyber* senha = d.acrescentarCampoRotulado(
        QStringLiteral("Senha"), novo ? QStringLiteral("obrigatória") : QStringLiteral("vazio = não mexer"), true);
    senha->definirValor(mostrado.senha);

    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(padrão do servidor)")}};
    for (const PerfilDeAcesso& p : perfis)
        opcoes.append({p.nome, p.nome});
    pecasPpp::acrescentarNomeQueSumiu(opcoes, usuario.perfil);
    QComboBox* perfil =
        d.acrescentarSeletor(QStringLiteral("Perfil"), opcoes, pecasPpp::nomeEscolhido(opcoes, usuario.perfil));
    const int perfilInicial = perfil->currentIndex();
    pecasPpp::mostrarEscolha(perfil, mostrado.perfil);

    CampoCyber* endereco = pecasPpp::campoDoEditor(d, QStringLiteral("Endereço fixo"),
                                                   QStringLiteral("vazio = pega da faixa"), mostrado.enderecoRemoto);
    CampoCyber* chamador =
        pecasPpp::campoDoEditor(d, QStringLiteral("Identificador"), QStringLiteral("opcional"), mostrado.idDoChamador);
    CampoCyber* comentario =
        pecasPpp::campoDoEditor(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), mostrado.comentario);
    QCheckBox* bloquear =
        d.acrescentarCaixa(QStringLiteral("Bloquear este usuário"), mostrado.desativado && (!novo || !recusa.ok));
    avisoNoCampo::mostrarRecusa(d,
                                {{QStringLiteral("username"), nome},
                                 {QStringLiteral("password"), senha},
                                 {QStringLiteral("profile"), perfil},
                                 {QStringLiteral("remote_address"), endereco},
                                 {QStringLiteral("caller_id"), chamador},
                                 {QStringLiteral("comment"), comentario},
                                 {QStringLiteral("disabled"), bloquear}},
                                recusa);

    d.definirConferencia([&] {
        QString erro = ppp::validarUsuario(nome->valor());
        if (!erro.isEmpty())
            return erro;
        if (novo && senha->valor().isEmpty())
            return QStringLiteral("Usuário novo precisa de senha.");
        erro = ppp::validarSenha(senha->valor());
        if (!erro.isEmpty())
            return erro;
        if (pecasPpp::conta(endereco->valor())) {
            erro = dominio::ip::validarIpv4(endereco->valor());
            if (!erro.isEmpty())
                return QStringLiteral("Endereço fixo: %1").arg(erro);
        }
        erro = pecasPpp::primeiroErro({dominio::validarLinhaUnica(QStringLiteral("Identificador"), chamador->valor()),
                                       dominio::validarLinhaUnica(QStringLiteral("Comentário"), comentario->valor())});
        if (!erro.isEmpty())
            return erro;
        UsuarioQueDisca candidato;
        candidato.id = usuario.id;
        candidato.usuario = nome->valor();
        return ppp::validarUsuarioRepetido(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar usuário") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    UsuarioQueDisca salvar;
    salvar.id = usuario.id;
    salvar.lido = usuario.lido;
    salvar.usuario = nome->valor().trimmed();
    salvar.senha = senha->valor();
    salvar.perfil = pecasPpp::nomeDoSeletor(perfil, perfilInicial, usuario.perfil);
    salvar.enderecoRemoto = endereco->valor().trimmed();
    salvar.idDoChamador = chamador->valor().trimmed();
    salvar.comentario = comentario->valor().trimmed();
    salvar.desativado = bloquear->isChecked();
    senha->clear();
    if (!novo && ppp::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, usuario, novo, salvar](const dominio::ResultadoDeAlteracao& x) {
        editar(usuario, novo, salvar, x);
    };
    // A save whose answer never came is looked for in the server's users as
    // typed: sent again, a new one would be a second user of the same name.
    const ppp::Familia familia = listas->familia();
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<UsuarioQueDisca>>(
        [familia](const QObject* contexto, ppp::AoLerLista<UsuarioQueDisca> aoLer) {
            ppp::pedirUsuariosQueDiscam(contexto, familia, std::move(aoLer));
        },
        [salvar](const QList<UsuarioQueDisca>& lista) { return ppp::salvoNaLista(lista, salvar); });
    enviarDoEditor(
        {{}, recusa}, conferir,
        [this, familia, salvar, reabrir, conferir] {
            ppp::salvarUsuarioQueDisca(this, familia, salvar, concluirEditor(reabrir, {}, {}, conferir));
        },
        reabrir);
}

void AbaPppUsuarios::confirmarRemocao(const UsuarioQueDisca& usuario)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover o usuário %1?").arg(usuario.usuario), this);
    d.acrescentarTexto(QStringLiteral("<b>%1</b> deixa de conseguir conectar.").arg(escaparHtml(usuario.usuario)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Se for por um tempo, <b>bloquear</b> guarda o usuário e a senha e tem o mesmo "
                                      "efeito."),
                       Rotulo::Fraco);
    d.acrescentarTexto(QStringLiteral("Quem estiver conectado agora <b>continua</b> até a conexão cair."),
                       Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Remover usuário"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::removerUsuarioQueDisca(this, listas->familia(), usuario.id, concluirAlteracao());
}

} // namespace zuna
