#include "storage/AbaBesZfs.h"

#include "core/Formatos.h"
#include "core/Pedidos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/ColunaDeDatas.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

namespace {

// The check of a change of the environments whose answer never came: their
// list read again, `feita` on it.
Tela::ConferenciaDoEditor conferenciaDosBes(std::function<bool(const zfs::ListaBes&)> feita)
{
    return conferenciaPorLeitura<zfs::ListaBes>(
        [](const QObject* contexto, dominio::AoLer<zfs::ListaBes> aoLer) { zfs::pedirBes(contexto, std::move(aoLer)); },
        [feita = std::move(feita)](const zfs::ListaBes& lista) { return lista.valido && feita(lista); });
}

// Wide enough for its title and the usual "/" or "-"; a longer path is cut.

bool montado(const zfs::Be& be)
{
    return !be.pontoDeMontagem.isEmpty() && be.pontoDeMontagem != QLatin1String("-");
}

} // namespace

AbaBesZfs::AbaBesZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    botaoNovoBe = new BotaoCyber(QStringLiteral("NOVO_BE"), BotaoCyber::Primaria, this);
    botaoNovoBe->definirCompacto(true);
    connect(botaoNovoBe, &QAbstractButton::clicked, this, [this] { abrirCriarBe(); });
    caixa->addWidget(montarCabecalho(QStringLiteral("AMBIENTES DE BOOT"), {botaoNovoBe}, this));

    rotuloSemBes = new Rotulo(QString(), 12, Rotulo::Atencao, this);
    // The appliance's text wraps instead of widening the window.
    rotuloSemBes->definirQuebraDeLinha(true);
    rotuloSemBes->hide();
    caixa->addWidget(rotuloSemBes);

    tabelaDeBes = criarTabela(this,
                              {QStringLiteral("Nome"), QStringLiteral("Estado"), QStringLiteral("Montado em"),
                               QStringLiteral("Espaço"), QStringLiteral("Criado em"), QStringLiteral("Ações")});
    tabelaDeBes->definirMensagemVazia(QStringLiteral("Nenhum ambiente de boot."));
    tabelaDeBes->definirColunaDoNome(ColNome);
    tabelaDeBes->definirTipoDaColuna(ColMontadoEm, TipoDeColuna::Caminho);
    tabelaDeBes->definirTipoDaColuna(ColEspaco, TipoDeColuna::Numero);
    soltarAoDeixar(tabelaDeBes, this, [this] { ++leituras; });
    caixa->addWidget(tabelaDeBes, 1);
}

void AbaBesZfs::recarregar()
{
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirBes(
        this,
        [this, vez, linhas](bool ok, const zfs::ListaBes& lista, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDeBes->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarBes(lista, std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(lista.ilegiveis, QStringLiteral("ambiente de boot"),
                                                        QStringLiteral("ambientes de boot"), false),
                              Rotulo::Atencao);
        },
        [linhas](const zfs::ListaBes& lista) {
            *linhas = tabelaEmLote::linhasDe<zfs::Be>(lista.bes, &AbaBesZfs::linhaDoBe);
            tabelaEmLote::datasNumaForma(*linhas, ColCriadoEm);
        });
}

LinhaDaTabela AbaBesZfs::linhaDoBe(const zfs::Be& be)
{
    LinhaDaTabela l;
    // "Estado" holds the badges the table paints (definirSelos).
    l.textos = {be.nome, QString(), be.pontoDeMontagem, be.espaco, be.criadoEm, QString()};
    return l;
}

void AbaBesZfs::aplicarBes(const zfs::ListaBes& lista)
{
    QList<LinhaDaTabela> linhas = tabelaEmLote::linhasDe<zfs::Be>(lista.bes, &AbaBesZfs::linhaDoBe);
    tabelaEmLote::datasNumaForma(linhas, ColCriadoEm);
    aplicarBes(lista, std::move(linhas));
}

void AbaBesZfs::aplicarBes(const zfs::ListaBes& lista, QList<LinhaDaTabela> linhas)
{
    nomesMostrados.clear();
    for (const zfs::Be& be : lista.bes)
        nomesMostrados.insert(be.nome);
    rotuloSemBes->definirTexto(lista.mensagem);
    rotuloSemBes->setVisible(lista.naoSuportado && !lista.mensagem.isEmpty());
    foco::definirDisponivel(tabelaDeBes, !lista.naoSuportado);
    const bool naoSuportado = lista.naoSuportado;
    const bool podeAlterar = Tela::podeAlterar() && !naoSuportado;
    const QString semSuporte = QStringLiteral("este equipamento não tem ambientes de boot.");
    if (naoSuportado) {
        desabilitarComMotivo(botaoNovoBe, QStringLiteral("Novo ambiente de boot"), semSuporte);
    } else if (!podeAlterar) {
        desabilitarComMotivo(botaoNovoBe, QStringLiteral("Novo ambiente de boot"),
                             QStringLiteral("sua sessão é somente leitura."));
    } else {
        botaoNovoBe->setEnabled(true);
        botaoNovoBe->setToolTip(QString());
        botaoNovoBe->setAccessibleDescription(QString());
    }

    const QList<zfs::Be> bes = lista.bes;
    // Whether each environment is in use and the next to boot, read once
    // for this fill from its flags.
    struct DoBe {
        bool emUso = false;
        bool proximo = false;
    };
    const DerivadoPorLinha<DoBe> derivados(bes.size(), [bes](int r) {
        const QString& ativo = bes.at(r).ativo;
        return DoBe{ativo.contains(QLatin1Char('N')), ativo.contains(QLatin1Char('R'))};
    });
    tabelaDeBes->definirSelos(ColEstado, [derivados](int r) {
        QList<SeloDaCelula> selos;
        if (derivados(r).emUso)
            selos.append({QStringLiteral("EM USO"), Selo::Ok, {}});
        if (derivados(r).proximo)
            selos.append({QStringLiteral("PRÓXIMO BOOT"), Selo::Ciano, {}});
        if (selos.isEmpty())
            selos.append({QStringLiteral("INATIVO"), Selo::Fraco, {}});
        return selos;
    });
    // The row's actions act on the environment the row showed (a copy taken
    // now). One disabled because the appliance has no boot environments says
    // so (to an administrator too), not that the session is read-only.
    tabelaDeBes->definirAcoes(ColAcoes, [this, bes, derivados, podeAlterar, naoSuportado, semSuporte](int r) {
        const zfs::Be be = bes.value(r);
        const QString nome = be.nome;
        const bool emUso = derivados(r).emUso;
        const bool proximo = derivados(r).proximo;
        QList<AcaoDaLinha> acoes;
        const auto acrescentar = [&](AcaoDaLinha a, const QString& acao) {
            if (naoSuportado)
                desabilitarAcao(a, acao, semSuporte);
            acoes.append(std::move(a));
        };
        if (!proximo)
            acrescentar(acaoDeTexto(
                            QStringLiteral("ATIVAR"), BotaoCyber::Atencao, podeAlterar, [this, nome] { ativar(nome); },
                            QStringLiteral("Passa a valer no próximo boot")),
                        QStringLiteral("Ativar"));
        if (!emUso)
            acrescentar(acaoDeTexto(QStringLiteral("DESTRUIR"), BotaoCyber::Perigo, podeAlterar,
                                    [this, nome] { destruir(nome); }),
                        QStringLiteral("Destruir"));
        if (!montado(be))
            acrescentar(acaoDeTexto(
                            QStringLiteral("MONTAR"), BotaoCyber::Neutra, podeAlterar, [this, nome] { montar(nome); },
                            QStringLiteral("Abre os arquivos desta versão para leitura, sem reiniciar nada")),
                        QStringLiteral("Montar"));
        else if (!emUso)
            acrescentar(acaoDeTexto(
                            QStringLiteral("DESMONTAR"), BotaoCyber::Neutra, podeAlterar,
                            [this, nome] { desmontar(nome); },
                            QStringLiteral("Solta o disco desta versão — faça isto antes de destruí-la")),
                        QStringLiteral("Desmontar"));
        AcaoDaLinha nomeNovo = AcaoDaLinha::icone(QStringLiteral("renomear"), QStringLiteral("este ambiente"),
                                                  podeAlterar, [this, nome] { renomear(nome); });
        nomeNovo.principal = true;
        acrescentar(nomeNovo, nomeNovo.texto);
        return acoes;
    });
    tabelaDeBes->preencherEmLote(std::move(linhas));
}

void AbaBesZfs::abrirCriarBe(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString nome;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Novo ambiente de boot"), this);
        d.acrescentarTexto(QStringLiteral("Guarda uma cópia do sistema como ele está agora. Se algo der errado depois, "
                                          "dá para reiniciar nesta cópia."),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Use antes de uma atualização ou de uma mudança grande de configuração."),
                           Rotulo::Fraco);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Nome"),
                                                       QStringLiteral("nome (ex: antes-da-atualizacao)"), false);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}}, recusada);
        d.definirConferencia([campo]() -> QString {
            if (campo->text().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao ambiente.");
            return zfs::validarUmaLinha(campo->text());
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();
        nome = campo->text().trimmed();
    }
    const QString chave = QStringLiteral("zfs:be-criar");
    if (!comecarOrdem(chave, botaoNovoBe))
        return;
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirCriarBe({digitada, r}); };
    // A creation whose answer never came is looked for in the environments
    // (one of that name shown already says nothing of it).
    const Tela::ConferenciaDoEditor conferir =
        conferenciaDosBes([nome, jaMostrado = nomesMostrados.contains(nome)](const zfs::ListaBes& lista) {
            return !jaMostrado && zfs::beNaLista(lista, nome);
        });
    enviarDoEditor(
        recusada, conferir,
        [this, nome, reabrir, chave, conferir] {
            zfs::criarBe(this, nome, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaBesZfs::ativar(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Bootar em %1?").arg(nome), this);
        d.acrescentarTexto(
            QStringLiteral("No próximo reinício o equipamento vai subir no ambiente <b>%1</b>.").arg(escaparHtml(nome)),
            Rotulo::Texto);
        d.acrescentarTexto(
            QStringLiteral("O sistema de agora continua guardado — dá para voltar escolhendo o outro ambiente."),
            Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Ativar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:be-ativar:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::ativarBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::destruir(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!confirmarDestruicao(this, QStringLiteral("Destruir o ambiente %1?").arg(nome),
                             QStringLiteral("O ambiente de boot <b>%1</b> será apagado. Você perde a possibilidade de "
                                            "voltar o sistema para esse estado.")
                                 .arg(escaparHtml(nome)),
                             nome, QStringLiteral("Destruir o ambiente")))
        return;
    const QString chave = QStringLiteral("zfs:be-destruir:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::destruirBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::montar(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Montar a versão %1?").arg(nome), this);
        d.acrescentarTexto(QStringLiteral("Os arquivos de <b>%1</b> ficam acessíveis para leitura no equipamento.")
                               .arg(escaparHtml(nome)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Isto <b>não</b> troca o sistema em uso e <b>não</b> mexe no próximo boot — "
                                          "serve para pegar um arquivo de lá."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Montar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:be-montar:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::montarBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::desmontar(const QString& nome)
{
    const QString chave = QStringLiteral("zfs:be-desmontar:") + nome;
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave))
        return;
    zfs::desmontarBe(this, nome, concluirOrdem(chave));
}

QString AbaBesZfs::conferirNomeNovo(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_.:-]+$"));
    const QString nome = texto.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Escreva o nome novo.");
    if (!forma.match(nome).hasMatch())
        return QStringLiteral("Use só letras, números, _ - . e : — sem espaço e sem barra.");
    return QString();
}

void AbaBesZfs::renomear(const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    QString novo;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Renomear o ambiente %1").arg(nome), this);
        d.acrescentarTexto(QStringLiteral("O nome novo é o que vai aparecer no menu de arranque do equipamento."),
                           Rotulo::Texto);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Nome novo"), nome, false);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("name"), campo}}, recusada);
        d.definirConferencia([campo] { return conferirNomeNovo(campo->text()); });
        d.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();
        novo = campo->text().trimmed();
    }
    if (novo == nome) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const QString chave = QStringLiteral("zfs:be-renomear:") + nome;
    if (!comecarOrdem(chave))
        return;
    const auto reabrir = [this, nome, digitada](const dominio::ResultadoDeAlteracao& r) {
        renomear(nome, {digitada, r});
    };
    // A rename whose answer never came is looked for in the environments.
    const Tela::ConferenciaDoEditor conferir =
        conferenciaDosBes([nome, novo](const zfs::ListaBes& lista) { return zfs::beRenomeado(lista, nome, novo); });
    enviarDoEditor(
        recusada, conferir,
        [this, nome, novo, reabrir, chave, conferir] {
            zfs::renomearBe(this, nome, novo, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

} // namespace zuna
