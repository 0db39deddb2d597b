#include "storage/AbaAutoSnapZfs.h"

#include "core/Formatos.h"
#include "shell/LeituraDaTabela.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

AbaAutoSnapZfs::AbaAutoSnapZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);

    botaoAplicarCron = new BotaoCyber(QStringLiteral("APLICAR_CRON"), BotaoCyber::Atencao, this);
    botaoAplicarCron->definirCompacto(true);
    botaoAplicarCron->setToolTip(QStringLiteral("Reinstala o agendamento com base nas políticas ativas"));
    botaoExecutarAgora = new BotaoCyber(QStringLiteral("EXECUTAR_AGORA"), BotaoCyber::Neutra, this);
    botaoExecutarAgora->definirCompacto(true);
    botaoExecutarAgora->setToolTip(QStringLiteral("Executa o agendamento agora (teste)"));
    botaoNovaPolitica = new BotaoCyber(QStringLiteral("NOVA_POLICY"), BotaoCyber::Primaria, this);
    botaoNovaPolitica->definirCompacto(true);
    connect(botaoAplicarCron, &QAbstractButton::clicked, this, &AbaAutoSnapZfs::aplicarCron);
    connect(botaoExecutarAgora, &QAbstractButton::clicked, this, &AbaAutoSnapZfs::executarAgora);
    connect(botaoNovaPolitica, &QAbstractButton::clicked, this, [this] { abrirPolitica(zfs::Politica{}, true); });
    caixa->addWidget(montarCabecalho(QStringLiteral("POLÍTICAS DE SNAPSHOT AUTOMÁTICO"),
                                     {botaoAplicarCron, botaoExecutarAgora, botaoNovaPolitica}, this));

    tabelaDePoliticas = criarTabela(this,
                                    {QStringLiteral("Dataset"), QStringLiteral("Ativa"), QStringLiteral("Frequente"),
                                     QStringLiteral("Hora"), QStringLiteral("Dia"), QStringLiteral("Semana"),
                                     QStringLiteral("Mês"), QStringLiteral("Ações")});
    tabelaDePoliticas->definirMensagemVazia(
        QStringLiteral("Nenhuma política. Com uma, o equipamento tira snapshots sozinho e apaga os antigos."));
    tabelaDePoliticas->definirColunaDoNome(ColDataset);
    tabelaDePoliticas->definirTipoDaColuna(ColDataset, TipoDeColuna::Caminho);
    soltarAoDeixar(tabelaDePoliticas, this, [this] {
        ++leituras;
        politicasLidas = false;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePoliticas, {}));
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(datasetsDasPoliticas, {}));
    });
    caixa->addWidget(tabelaDePoliticas, 1);
}

void AbaAutoSnapZfs::recarregar()
{
    indisponiveisSeSomenteLeitura({botaoAplicarCron, botaoExecutarAgora, botaoNovaPolitica});
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirPoliticas(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<zfs::Politica>& politicas,
                            const QList<QString>& datasets, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDePoliticas->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarPoliticas(politicas, QStringList(datasets), std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(politicas.ilegiveis, QStringLiteral("política"),
                                                        QStringLiteral("políticas"), true),
                              Rotulo::Atencao);
        },
        [linhas](const QList<zfs::Politica>& politicas) {
            *linhas = tabelaEmLote::linhasDe<zfs::Politica>(politicas, &AbaAutoSnapZfs::linhaDaPolitica);
        });
}

LinhaDaTabela AbaAutoSnapZfs::linhaDaPolitica(const zfs::Politica& p)
{
    LinhaDaTabela l;
    // "Ativa" is a badge painted by the table (definirSelos).
    l.textos = {p.dataset,
                QString(),
                QString::number(p.manterFrequentes),
                QString::number(p.manterPorHora),
                QString::number(p.manterPorDia),
                QString::number(p.manterPorSemana),
                QString::number(p.manterPorMes),
                QString()};
    return l;
}

void AbaAutoSnapZfs::aplicarPoliticas(const QList<zfs::Politica>& politicas, const QStringList& datasets)
{
    aplicarPoliticas(politicas, datasets,
                     tabelaEmLote::linhasDe<zfs::Politica>(politicas, &AbaAutoSnapZfs::linhaDaPolitica));
}

void AbaAutoSnapZfs::aplicarPoliticas(const QList<zfs::Politica>& politicas, const QStringList& datasets,
                                      QList<LinhaDaTabela> linhas)
{
    datasetsDasPoliticas = datasets;
    politicasLidas = true;
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePoliticas, politicas));
    const bool podeAlterar = Tela::podeAlterar();
    tabelaDePoliticas->definirSelos(ColAtiva, [politicas](int r) {
        return QList<SeloDaCelula>{politicas.value(r).ativa ? SeloDaCelula{QStringLiteral("SIM"), Selo::Ok, {}}
                                                            : SeloDaCelula{QStringLiteral("NÃO"), Selo::Fraco, {}}};
    });
    // The row's actions act on the policy the row showed (a copy taken now).
    tabelaDePoliticas->definirAcoes(ColAcoes, [this, politicas, podeAlterar](int r) {
        const zfs::Politica politica = politicas.value(r);
        AcaoDaLinha editar = acaoDeTexto(QStringLiteral("Editar"), BotaoCyber::Neutra, podeAlterar,
                                         [this, politica] { abrirPolitica(politica, false); });
        editar.principal = true;
        return QList<AcaoDaLinha>{editar,
                                  acaoDeTexto(QStringLiteral("Remover"), BotaoCyber::Perigo, podeAlterar,
                                              [this, dataset = politica.dataset] { removerPolitica(dataset); })};
    });
    tabelaDePoliticas->preencherEmLote(std::move(linhas));
}

bool AbaAutoSnapZfs::lerQuantidade(const QString& texto, int* valor)
{
    int n = 0;
    if (!zfs::lerNumeroDigitado(texto, &n) || n < 0)
        return false;
    if (valor)
        *valor = n;
    return true;
}

void AbaAutoSnapZfs::abrirPolitica(const zfs::Politica& politica, bool nova,
                                   const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    // Which datasets have a policy, and which may get one, come with the list.
    if (!politicasLidas && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALista(tabelaDePoliticas, QStringLiteral("a lista de políticas"),
                                                QStringLiteral("Espere a lista de políticas ser lida.")),
                     Rotulo::Atencao);
        return;
    }
    // Copied: the dialog runs a nested loop while a reload may refill the lists.
    const QStringList nomes = datasetsDasPoliticas;
    QStringList comPolitica;
    for (const zfs::Politica& p : listaDePoliticas)
        comPolitica << p.dataset;

    struct Contagem {
        const char* chave;
        QString rotulo;
        QString dica;
        int zfs::Politica::*campo;
    };
    static const QList<Contagem> contagensDaPolitica{
        {"keep_frequent", QStringLiteral("A cada 15 minutos"), QStringLiteral("a cada 15 minutos — quantos manter"),
         &zfs::Politica::manterFrequentes},
        {"keep_hourly", QStringLiteral("Por hora"), QStringLiteral("por hora — quantos manter"),
         &zfs::Politica::manterPorHora},
        {"keep_daily", QStringLiteral("Por dia"), QStringLiteral("por dia — quantos manter"),
         &zfs::Politica::manterPorDia},
        {"keep_weekly", QStringLiteral("Por semana"), QStringLiteral("por semana — quantos manter"),
         &zfs::Politica::manterPorSemana},
        {"keep_monthly", QStringLiteral("Por mês"), QStringLiteral("por mês — quantos manter"),
         &zfs::Politica::manterPorMes}};

    zfs::Politica salva = politica;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(nova ? QStringLiteral("Nova política de snapshot")
                       : QStringLiteral("Política de %1").arg(politica.dataset),
                  this);
        d.acrescentarTexto(QStringLiteral("O equipamento tira snapshots sozinho e guarda os últimos de cada período. "
                                          "Diga <b>quantos manter</b> em cada um."),
                           Rotulo::Texto);
        QComboBox* escolha = nullptr;
        CampoCyber* campoDataset = nullptr;
        if (nova && !nomes.isEmpty()) {
            QList<std::pair<QString, QString>> opcoes;
            for (const QString& n : nomes)
                opcoes.append({n, n});
            escolha = d.acrescentarSeletor(QStringLiteral("Dataset"), opcoes, nomes.first());
        } else if (nova) {
            campoDataset = d.acrescentarCampoRotulado(QStringLiteral("Dataset"), QStringLiteral("dataset"), false);
        }
        const bool ativaAntes = nova || politica.ativa;
        QCheckBox* ativa = d.acrescentarCaixa(QStringLiteral("Política ativa"), ativaAntes);
        QCheckBox* filhos = d.acrescentarCaixa(QStringLiteral("Inclui os datasets filhos"), politica.recursiva);

        // Each count shows what was read: the number, or the stored text the
        // form could not read (kept as read while the field is untouched).
        QList<CampoCyber*> contagens;
        QStringList iniciais;
        QList<bool> ilegiveis;
        for (const Contagem& c : contagensDaPolitica) {
            const bool ilegivel = politica.ilegiveis.contains(QLatin1String(c.chave));
            const QString inicial = ilegivel ? textoComoLido(politica.lido.value(QLatin1String(c.chave)))
                                             : QString::number(politica.*(c.campo));
            CampoCyber* campo = d.acrescentarCampoRotulado(c.rotulo, c.dica, false);
            campo->definirValor(inicial);
            contagens << campo;
            iniciais << inicial;
            ilegiveis << ilegivel;
        }
        CampoCyber* nota =
            d.acrescentarCampoRotulado(QStringLiteral("Observação"), QStringLiteral("observação (opcional)"), false);
        nota->definirValor(politica.comentario);
        d.acrescentarTexto(
            QStringLiteral(
                "Depois de salvar, use <b>APLICAR_CRON</b> para o equipamento passar a seguir as políticas."),
            Rotulo::Fraco);
        CamposDoFormulario campos{
            {QStringLiteral("dataset"), escolha ? static_cast<QWidget*>(escolha) : static_cast<QWidget*>(campoDataset)},
            {QStringLiteral("enabled"), ativa},
            {QStringLiteral("recursive"), filhos},
            {QStringLiteral("comment"), nota}};
        for (int i = 0; i < contagens.size(); ++i)
            campos.append({QLatin1String(contagensDaPolitica.at(i).chave), contagens.at(i)});
        avisoNoCampo::reabrirDialogo(d, campos, recusada);
        // A count the user left as read is not checked again: it goes back as it was.
        const auto intocada = [contagens, iniciais, nova](int i) {
            return !nova && contagens.at(i)->text() == iniciais.at(i);
        };
        d.definirConferencia([contagens, intocada, campoDataset, escolha, nota, comPolitica, nova]() -> QString {
            for (int i = 0; i < contagens.size(); ++i)
                if (!intocada(i) && !lerQuantidade(contagens.at(i)->text(), nullptr))
                    return QStringLiteral("Os períodos precisam ser números (0 = não guardar).");
            if (campoDataset && campoDataset->valor().trimmed().isEmpty())
                return QStringLiteral("Informe o dataset.");
            if (nova) {
                const QString dataset = escolha ? escolha->currentData().toString() : campoDataset->valor().trimmed();
                if (comPolitica.contains(dataset))
                    return QStringLiteral("Este dataset já tem uma política — use Editar na linha dele.");
            }
            for (CampoCyber* c : {campoDataset, nota}) {
                const QString problema = c ? zfs::validarUmaLinha(c->valor()) : QString();
                if (!problema.isEmpty())
                    return problema;
            }
            return QString();
        });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();

        bool mudou = nova;
        if (escolha)
            salva.dataset = escolha->currentData().toString();
        else if (campoDataset)
            salva.dataset = campoDataset->valor().trimmed();
        // A field the user changed goes in the type the tool takes; one left
        // alone keeps the value as read.
        const auto trocar = [&salva, &mudou](const char* chave) {
            salva.ilegiveis.removeAll(QLatin1String(chave));
            mudou = true;
        };
        if (ativa->isChecked() != ativaAntes) {
            salva.ativa = ativa->isChecked();
            trocar("enabled");
        }
        if (filhos->isChecked() != politica.recursiva) {
            salva.recursiva = filhos->isChecked();
            trocar("recursive");
        }
        for (int i = 0; i < contagens.size(); ++i) {
            if (intocada(i))
                continue;
            int n = 0;
            lerQuantidade(contagens.at(i)->text(), &n);
            // The same number typed again ("4" over 4, " 04") changes nothing.
            if (!nova && !ilegiveis.at(i) && n == politica.*(contagensDaPolitica.at(i).campo))
                continue;
            salva.*(contagensDaPolitica.at(i).campo) = n;
            trocar(contagensDaPolitica.at(i).chave);
        }
        if (nova || nota->valor().trimmed() != politica.comentario.trimmed()) {
            salva.comentario = nota->valor().trimmed();
            trocar("comment");
        }
        if (nova)
            salva.ativa = ativa->isChecked();
        if (!mudou) {
            mostrarAviso(QStringLiteral("Nada foi alterado."), Rotulo::Ok);
            return;
        }
    }
    const QString chave = QStringLiteral("zfs:autosnap-salvar:") + salva.dataset;
    if (!comecarOrdem(chave))
        return;
    const auto reabrir = [this, politica, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirPolitica(politica, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the policies as typed.
    const Tela::ConferenciaDoEditor conferir = [salva](const QObject* contexto,
                                                       std::function<void(bool, bool)> responder) {
        zfs::pedirPoliticas(
            contexto,
            [salva, responder](bool ok, const QList<zfs::Politica>& politicas, const QList<QString>&, const QString&) {
                responder(ok, ok && zfs::salvoNaLista(politicas, salva));
            });
    };
    enviarDoEditor(
        recusada, conferir,
        [this, salva, reabrir, chave, conferir] {
            zfs::salvarPolitica(this, salva, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void AbaAutoSnapZfs::removerPolitica(const QString& dataset)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Remover a política de %1?").arg(dataset), this);
        d.acrescentarTexto(
            QStringLiteral("O equipamento <b>para de tirar snapshots sozinho</b> de %1.").arg(escaparHtml(dataset)),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Os snapshots que já existem continuam guardados — o que para é a criação "
                                          "automática dos próximos."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Remover a política"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:autosnap-remover:") + dataset;
    if (!comecarOrdem(chave))
        return;
    zfs::removerPolitica(this, dataset, concluirOrdem(chave));
}

void AbaAutoSnapZfs::aplicarCron()
{
    const QString chave = QStringLiteral("zfs:autosnap-aplicar");
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave, botaoAplicarCron))
        return;
    zfs::aplicarAgendamento(this, concluirOrdem(chave));
}

void AbaAutoSnapZfs::executarAgora()
{
    const QString chave = QStringLiteral("zfs:autosnap-executar");
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave, botaoExecutarAgora))
        return;
    zfs::executarAgendamento(this, concluirOrdem(chave));
}

} // namespace zuna
