#include "storage/AbaReplicacaoZfs.h"

#include "core/Formatos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

AbaReplicacaoZfs::AbaReplicacaoZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    botaoNovoDestino = new BotaoCyber(QStringLiteral("NOVO_DESTINO"), BotaoCyber::Primaria, this);
    botaoNovoDestino->definirCompacto(true);
    connect(botaoNovoDestino, &QAbstractButton::clicked, this, [this] { abrirDestino(zfs::Destino{}, true); });
    caixa->addWidget(montarCabecalho(QStringLiteral("DESTINOS DE REPLICAÇÃO"), {botaoNovoDestino}, this));

    tabelaDeDestinos =
        criarTabela(this,
                    {QStringLiteral("Nome"), QStringLiteral("Origem"), QStringLiteral("Destino"),
                     QStringLiteral("Última execução"), QStringLiteral("Situação"), QStringLiteral("Ações")});
    tabelaDeDestinos->definirMensagemVazia(
        QStringLiteral("Nenhum destino. Replicação manda os snapshots para outro servidor — é backup fora daqui."));
    tabelaDeDestinos->definirColunaDoNome(ColNome);
    tabelaDeDestinos->definirTipoDaColuna(ColOrigem, TipoDeColuna::Caminho);
    tabelaDeDestinos->definirTipoDaColuna(ColDestino, TipoDeColuna::Endereco);
    soltarAoDeixar(tabelaDeDestinos, this, [this] { ++leituras; });
    caixa->addWidget(tabelaDeDestinos, 1);
}

void AbaReplicacaoZfs::recarregar()
{
    indisponiveisSeSomenteLeitura({botaoNovoDestino});
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirDestinos(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<zfs::Destino>& destinos, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDeDestinos->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarDestinos(destinos, std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(destinos.ilegiveis, QStringLiteral("destino"),
                                                        QStringLiteral("destinos"), false),
                              Rotulo::Atencao);
        },
        [linhas](const QList<zfs::Destino>& destinos) {
            *linhas = tabelaEmLote::linhasDe<zfs::Destino>(destinos, &AbaReplicacaoZfs::linhaDoDestino);
        });
}

bool AbaReplicacaoZfs::situacaoDeFalha(const QString& situacao)
{
    return situacao.startsWith(QLatin1String("err")) || situacao == QLatin1String("falha");
}

LinhaDaTabela AbaReplicacaoZfs::linhaDoDestino(const zfs::Destino& d)
{
    LinhaDaTabela l;
    l.textos = {d.nome,
                d.datasetDeOrigem,
                QStringLiteral("%1@%2:%3").arg(d.usuarioRemoto, d.servidorRemoto, d.datasetDeDestino),
                d.ultimaExecucao.isEmpty() ? QStringLiteral("nunca") : d.ultimaExecucao,
                d.ultimaSituacao.isEmpty() ? QStringLiteral("—") : d.ultimaSituacao,
                QString()};
    if (situacaoDeFalha(d.ultimaSituacao))
        l.definirTom(ColSituacao, Rotulo::Perigo);
    // The outcome's cell tells the appliance's message about the last run.
    if (!d.ultimaMensagem.isEmpty()) {
        l.dicas = QStringList(NumColunas, QString());
        l.dicas[ColSituacao] = d.ultimaMensagem;
    }
    return l;
}

void AbaReplicacaoZfs::aplicarDestinos(const QList<zfs::Destino>& destinos)
{
    aplicarDestinos(destinos, tabelaEmLote::linhasDe<zfs::Destino>(destinos, &AbaReplicacaoZfs::linhaDoDestino));
}

void AbaReplicacaoZfs::aplicarDestinos(const QList<zfs::Destino>& destinos, QList<LinhaDaTabela> linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    // Two targets may share a name: the appliance's number keeps the row.
    tabelaDeDestinos->definirIdDaLinha([destinos](int r) { return QString::number(destinos.value(r).id); });
    // The row's actions act on the target the row showed (a copy taken now).
    tabelaDeDestinos->definirAcoes(ColAcoes, [this, destinos, podeAlterar](int r) {
        const zfs::Destino destino = destinos.value(r);
        const int id = destino.id;
        AcaoDaLinha editar = acaoDeTexto(QStringLiteral("Editar"), BotaoCyber::Neutra, podeAlterar,
                                         [this, destino] { abrirDestino(destino, false); });
        editar.principal = true;
        return QList<AcaoDaLinha>{
            acaoDeTexto(
                QStringLiteral("TESTAR"), BotaoCyber::Neutra, podeAlterar, [this, id] { testar(id); },
                QStringLiteral("Confere se o destino responde antes da primeira execução")),
            acaoDeTexto(QStringLiteral("Replicar"), BotaoCyber::Primaria, podeAlterar, [this, id] { replicar(id); }),
            editar,
            acaoDeTexto(QStringLiteral("Remover"), BotaoCyber::Perigo, podeAlterar, [this, id] { remover(id); })};
    });
    tabelaDeDestinos->preencherEmLote(std::move(linhas));
}

void AbaReplicacaoZfs::testar(int id)
{
    const QString chave = QStringLiteral("zfs:repl-testar:%1").arg(id);
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave))
        return;
    mostrarAviso(QStringLiteral("Testando o destino…"), Rotulo::Ok);
    zfs::testarDestino(this, id, concluirOrdem(chave));
}

void AbaReplicacaoZfs::replicar(int id)
{
    const QString chave = QStringLiteral("zfs:repl-executar:%1").arg(id);
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave))
        return;
    zfs::executarReplicacao(this, id, concluirOrdem(chave));
}

void AbaReplicacaoZfs::remover(int id)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Remover este destino de replicação?"), this);
        d.acrescentarTexto(QStringLiteral("Os snapshots <b>param de ser enviados</b> para fora deste equipamento."),
                           Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("O que já foi enviado continua lá; o que para é o envio dos próximos — e é o "
                                          "backup que sobrevive a este equipamento."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Remover o destino"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:repl-remover:%1").arg(id);
    if (!comecarOrdem(chave))
        return;
    zfs::removerDestino(this, id, concluirOrdem(chave));
}

void AbaReplicacaoZfs::abrirDestino(const zfs::Destino& destino, bool novo,
                                    const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!novo && destino.id < 1) {
        // Saved with id 0, the appliance would take it for a new target.
        mostrarAviso(QStringLiteral("O equipamento não informou o número do destino %1; sem ele, salvar criaria "
                                    "outro destino. Nada foi enviado.")
                         .arg(destino.nome),
                     Rotulo::Perigo);
        return;
    }
    zfs::Destino salvo = destino;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(novo ? QStringLiteral("Novo destino de replicação") : QStringLiteral("Destino %1").arg(destino.nome),
                  this);
        d.acrescentarTexto(
            QStringLiteral("Manda os snapshots para outro servidor. A primeira vez envia tudo; depois só o que mudou."),
            Rotulo::Texto);
        // One labelled field per text of the target, in the dialog's order.
        struct Texto {
            const char* chave;
            QString zfs::Destino::*campo;
            CampoCyber* editor = nullptr;
        };
        QList<Texto> textos;
        const auto campo = [&](const QString& rotulo, const QString& dica, const QString& texto, bool senha = false) {
            CampoCyber* c = d.acrescentarCampoRotulado(rotulo, dica, senha);
            c->definirValor(texto);
            return c;
        };
        const auto campoDeTexto = [&](const char* chave, QString zfs::Destino::*membro, const QString& rotulo,
                                      const QString& dica) {
            CampoCyber* c = campo(rotulo, dica, destino.*membro);
            textos.append({chave, membro, c});
            return c;
        };
        CampoCyber* nome =
            campoDeTexto("name", &zfs::Destino::nome, QStringLiteral("Nome"), QStringLiteral("nome deste destino"));
        CampoCyber* origem =
            campoDeTexto("source_dataset", &zfs::Destino::datasetDeOrigem, QStringLiteral("Dataset daqui"),
                         QStringLiteral("dataset daqui (ex: tank/dados)"));
        CampoCyber* servidor = campoDeTexto("remote_host", &zfs::Destino::servidorRemoto, QStringLiteral("Servidor"),
                                            QStringLiteral("endereço do servidor de destino"));
        // A port stored in a form the field cannot hold shows as it was
        // stored and goes back so while the field is left alone.
        const bool portaIlegivel = destino.ilegiveis.contains(QLatin1String("remote_port"));
        const QString portaInicial = portaIlegivel
            ? textoComoLido(destino.lido.value(QLatin1String("remote_port")))
            : QString::number(destino.portaRemota < 1 ? 22 : destino.portaRemota);
        CampoCyber* porta = campo(QStringLiteral("Porta"), QStringLiteral("porta (padrão 22)"), portaInicial);
        const bool portaComoLida = !novo && (portaIlegivel || destino.portaRemota > 65535);
        CampoCyber* usuario = campoDeTexto("remote_user", &zfs::Destino::usuarioRemoto, QStringLiteral("Usuário"),
                                           QStringLiteral("usuário no destino"));
        CampoCyber* senha = campo(QStringLiteral("Senha"),
                                  novo ? QStringLiteral("senha no destino")
                                       : QStringLiteral("senha no destino (vazio = manter a atual)"),
                                  QString(), true);
        CampoCyber* alvo = campoDeTexto("target_dataset", &zfs::Destino::datasetDeDestino,
                                        QStringLiteral("Dataset no destino"), QStringLiteral("dataset no destino"));
        QCheckBox* filhos = d.acrescentarCaixa(QStringLiteral("Inclui os datasets filhos"), destino.recursivo);
        const bool ativoAntes = novo || destino.ativo;
        QCheckBox* ativo = d.acrescentarCaixa(QStringLiteral("Destino ativo"), ativoAntes);
        d.acrescentarTexto(QStringLiteral("Use <b>TESTAR</b> antes da primeira replicação."), Rotulo::Fraco);
        const auto portaIntocada = [porta, portaInicial, portaComoLida] {
            return portaComoLida && porta->valor() == portaInicial;
        };
        // A field left as read is not judged again (a value no field holds
        // goes back as it was), and a dialog left as it opened saves nothing.
        const auto intocado = [textos, destino, novo](CampoCyber* editor) {
            for (const Texto& t : textos)
                if (t.editor == editor)
                    return !novo && editor->valor() == destino.*(t.campo);
            return false;
        };
        const auto nadaMudou = [=] {
            for (const Texto& t : textos)
                if (!intocado(t.editor))
                    return false;
            return !novo && porta->valor() == portaInicial && senha->valor().isEmpty()
                && filhos->isChecked() == destino.recursivo && ativo->isChecked() == ativoAntes;
        };
        d.definirConferencia([=]() -> QString {
            if (nadaMudou())
                return QString();
            const auto vazio = [&](CampoCyber* c) { return c->valor().trimmed().isEmpty() && !intocado(c); };
            if (vazio(nome))
                return QStringLiteral("Dê um nome ao destino.");
            if (vazio(origem))
                return QStringLiteral("Informe o dataset daqui.");
            if (vazio(servidor))
                return QStringLiteral("Informe o servidor de destino.");
            if (vazio(usuario))
                return QStringLiteral("Informe o usuário no destino.");
            if (vazio(alvo))
                return QStringLiteral("Informe o dataset no destino.");
            int numero = 0;
            if (!portaIntocada() && (!zfs::lerNumeroDigitado(porta->valor(), &numero) || numero < 1 || numero > 65535))
                return QStringLiteral("A porta precisa ser um número entre 1 e 65535.");
            if (novo && senha->valor().isEmpty())
                return QStringLiteral("Informe a senha do destino.");
            for (CampoCyber* c : {nome, origem, servidor, usuario, senha, alvo}) {
                const QString problema = zfs::validarUmaLinha(c->valor());
                if (!problema.isEmpty())
                    return problema;
            }
            return QString();
        });
        // Opened again after a refusal: what the user typed (the password
        // is typed again), and why.
        avisoNoCampo::reabrirDialogo(d, {}, recusada);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();

        // A field the user changed goes in the type the tool takes; one left
        // alone keeps the value as read.
        bool mudou = novo;
        const auto trocar = [&salvo, &mudou](const char* chave) {
            salvo.ilegiveis.removeAll(QLatin1String(chave));
            mudou = true;
        };
        for (const Texto& t : textos) {
            if (novo || t.editor->valor() != destino.*(t.campo)) {
                salvo.*(t.campo) = t.editor->valor().trimmed();
                trocar(t.chave);
            }
        }
        if (!portaIntocada()) {
            zfs::lerNumeroDigitado(porta->valor(), &salvo.portaRemota);
            // The same port typed again (" 2222" over 2222) changes nothing.
            const bool mesmaPorta = !portaIlegivel && salvo.portaRemota == destino.portaRemota;
            if (novo || (porta->valor() != portaInicial && !mesmaPorta))
                trocar("remote_port");
        }
        if (novo || filhos->isChecked() != destino.recursivo) {
            salvo.recursivo = filhos->isChecked();
            trocar("recursive");
        }
        if (novo || ativo->isChecked() != ativoAntes) {
            salvo.ativo = ativo->isChecked();
            trocar("enabled");
        }
        if (!senha->valor().isEmpty()) {
            salvo.senhaRemota = senha->valor();
            mudou = true;
        }
        senha->clear();
        if (!mudou) {
            mostrarAviso(QStringLiteral("Nada foi alterado."), Rotulo::Ok);
            return;
        }
    }
    const QString chave = QStringLiteral("zfs:repl-salvar:%1").arg(salvo.id);
    if (!comecarOrdem(chave))
        return;
    const auto reabrir = [this, destino, novo, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirDestino(destino, novo, {digitada, r});
    };
    // A save whose answer never came is looked for in the targets as typed:
    // sent again, a new one would be a second target.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<zfs::Destino>>(
        [](const QObject* contexto, zfs::AoLerLista<zfs::Destino> aoLer) {
            zfs::pedirDestinos(contexto, std::move(aoLer));
        },
        [salvo](const QList<zfs::Destino>& destinos) { return zfs::salvoNaLista(destinos, salvo); });
    enviarDoEditor(
        recusada, conferir,
        [this, salvo, reabrir, chave, conferir] {
            zfs::salvarDestino(this, salvo, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

} // namespace zuna
