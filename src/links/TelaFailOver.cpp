#include "links/TelaFailOver.h"

#include "core/Formatos.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/ColunaDeDatas.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace zuna {

namespace fo = dominio::failover;

namespace {

// The monitor's button starts or stops it as the last reading found it.
const QString kMonitorNaoLido = QStringLiteral("o estado do monitor não foi lido do equipamento.");
const QString kAcaoDoMonitor = QStringLiteral("Iniciar ou parar o monitor");

const QString kRegrasNaoLidas =
    QStringLiteral("Ainda não consegui ler as regras: sem elas não dá para conferir se o destino já tem uma regra "
                   "ligada. Atualize e tente de novo.");

} // namespace

TelaFailOver::TelaFailOver(QWidget* pai) : Tela(QStringLiteral("failover"), QStringLiteral("FailOver"), pai)
{
    montar();
}

void TelaFailOver::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new PainelCyber(QStringLiteral("FAILOVER"), this);
    raiz->addWidget(moldura, 1);
    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* descricao = new Rotulo(QStringLiteral("Se o caminho principal parar de responder, o equipamento passa a usar "
                                                "o de reserva sozinho."),
                                 11, Rotulo::Fraco, conteudo);
    descricao->definirQuebraDeLinha(true);
    coluna->addWidget(descricao);

    auto* linha = new QHBoxLayout;
    linha->setSpacing(8);
    seloDoMonitor = new Selo(QStringLiteral("—"), Selo::Fraco, conteudo);
    seloDoMonitor->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frase = new Rotulo(QString(), 12, Rotulo::Texto, conteudo);
    frase->definirQuebraDeLinha(true);
    botaoMonitor = new BotaoCyber(QStringLiteral("—"), BotaoCyber::Primaria, conteudo);
    botaoMonitor->definirCompacto(true);
    botaoNova = new BotaoCyber(QStringLiteral("NOVA REGRA"), BotaoCyber::Primaria, conteudo);
    botaoNova->definirCompacto(true);
    foco::definirDisponivel(botaoNova, false); // until the rules are read
    botaoNova->setToolTip(kRegrasNaoLidas);
    desabilitarComMotivo(botaoMonitor, kAcaoDoMonitor, kMonitorNaoLido);
    linha->addWidget(seloDoMonitor);
    linha->addWidget(frase, 1);
    linha->addWidget(botaoMonitor);
    linha->addWidget(botaoNova);
    coluna->addLayout(linha);

    aviso = new LinhaDeAviso(conteudo);
    coluna->addWidget(aviso);
    resultado = linhaDeAviso();
    coluna->addWidget(resultado);

    tabela = new TabelaCyber(conteudo);
    tabela->definirColunaDoNome(ColNome);
    // The name takes the width the other columns leave (they are sized to
    // their header and first rows at each fill), so the actions stay in view.
    tabelaEmLote::formatar(tabela,
                           {QStringLiteral("NOME"), QStringLiteral("DESTINO"), QStringLiteral("GW PRIMÁRIO"),
                            QStringLiteral("GW BACKUP"), QStringLiteral("GW ATIVO"), QStringLiteral("ÚLT. CHECK"),
                            QStringLiteral("TROCAS"), QStringLiteral("AÇÃO")},
                           ColNome, 34);
    tabela->definirTipoDaColuna(ColDestino, TipoDeColuna::Endereco);
    tabela->definirTipoDaColuna(ColTrocas, TipoDeColuna::Numero);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma regra de FailOver.\n\nUma regra diz por qual caminho "
                                                "alternativo seguir quando o principal parar de responder."));
    coluna->addWidget(tabela, 1);
    moldura->definirConteudo(conteudo);
    // The rules are read whenever the screen is shown: a long list goes
    // while it is left, with every copy of it. A new rule is checked against
    // the rules and stopping the monitor counts the rules on their backup
    // path: both wait for the next reading.
    tabela->soltarAoSair(TabelaCyber::kListaLonga);
    connect(tabela, &TabelaCyber::listaSolta, this, [this] {
        ++geracaoDasLinhas; // a build still running shows nothing
        ++ultimaLeitura;    // nor does a list asked before leaving
        tabela->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDasLinhas, {}));
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(quadro.regras, {}));
        quadroLido = false;
        regrasSoltas = true;
        foco::definirDisponivel(botaoNova, false);
        botaoNova->setToolTip(podeAlterar() ? kRegrasNaoLidas : dominio::kSomenteLeitura);
        desabilitarComMotivo(botaoMonitor, kAcaoDoMonitor,
                             podeAlterar() ? kMonitorNaoLido : QStringLiteral("sua sessão é somente leitura."));
    });

    connect(botaoMonitor, &QAbstractButton::clicked, this, &TelaFailOver::alternarMonitor);
    connect(botaoNova, &QAbstractButton::clicked, this, [this] { abrirRegra(fo::Regra{}, true); });
}

void TelaFailOver::aoEntrar()
{
    limparAviso();
    recarregar();
}

void TelaFailOver::recarregar()
{
    const int leitura = ++ultimaLeitura;
    leituraDoQuadroFalhou = false;
    fo::pedirQuadro(
        this, leituraDaTabela::dizerFalha(tabela, [this, leitura](bool ok, const fo::Quadro& q, const QString& erro) {
            if (leitura != ultimaLeitura)
                return; // read on a pool thread: an older list that came after a newer one
            leituraDoQuadroFalhou = !ok;
            if (ok) {
                quadroLido = true;
                aplicarQuadro(q);
                // Beside the table: the rules the list held that no row shows.
                mostrarInformacao(
                    dominio::textoDeIlegiveis(q.ilegiveis, QStringLiteral("regra"), QStringLiteral("regras"), true),
                    Rotulo::Atencao);
            } else {
                quadroLido = false;
                foco::definirDisponivel(botaoNova, false);
                botaoNova->setToolTip(podeAlterar() ? kRegrasNaoLidas : dominio::kSomenteLeitura);
                // What an earlier reading said of the monitor may no longer hold.
                desabilitarComMotivo(botaoMonitor, kAcaoDoMonitor,
                                     podeAlterar() ? kMonitorNaoLido
                                                   : QStringLiteral("sua sessão é somente leitura."));
                mostrarAviso(erro, Rotulo::Perigo);
            }
        }));
}

bool TelaFailOver::perguntar(const QString& titulo, const QList<std::pair<QString, int>>& textos,
                             const QString& confirmar, int variante, const QString& palavra)
{
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d = new Dialogo(titulo, this);
    for (const auto& [texto, cor] : textos)
        d->acrescentarTexto(texto, Rotulo::Cor(cor));
    if (!palavra.isNull())
        d->exigirDigitar(palavra);
    d->definirBotoes(confirmar, variante, QStringLiteral("Cancelar"));
    const int r = d->exec();
    if (!vivo)
        return false;
    const bool aceito = d && r == QDialog::Accepted;
    delete d.data();
    return aceito;
}

void TelaFailOver::aplicarQuadro(const fo::Quadro& q)
{
    quadro = q;
    regrasSoltas = false;
    const bool pode = podeAlterar();
    const int ligadas = fo::contarLigadas(q);
    seloDoMonitor->definirTexto(q.daemon_running ? QStringLiteral("VIGIANDO") : QStringLiteral("PARADO"));
    seloDoMonitor->definirTom(q.daemon_running ? Selo::Ok : Selo::Fraco);
    frase->definirTexto(q.daemon_running ? QStringLiteral("O equipamento está checando os caminhos. %1 regra(s) "
                                                          "ligada(s).")
                                               .arg(ligadas)
                                         : QStringLiteral("Ninguém está checando os caminhos."));
    botaoMonitor->setText(q.daemon_running ? QStringLiteral("PARAR MONITOR") : QStringLiteral("INICIAR MONITOR"));
    botaoMonitor->definirVariante(q.daemon_running ? BotaoCyber::Atencao : BotaoCyber::Primaria);
    for (BotaoCyber* b : {botaoMonitor, botaoNova}) {
        foco::definirDisponivel(b, pode);
        b->setToolTip(pode ? QString() : dominio::kSomenteLeitura);
    }
    if (!q.daemon_running && ligadas >= 1)
        aviso->mostrar(
            QStringLiteral("%1 regra(s) ligada(s), mas o monitor está PARADO: nenhuma troca vai acontecer se "
                           "o link cair. Inicie o monitor.")
                .arg(ligadas),
            Rotulo::Perigo);
    else if (q.daemon_running && ligadas == 0)
        aviso->mostrar(QStringLiteral("O monitor está de pé, mas nenhuma regra está ligada — não há o que vigiar."),
                       Rotulo::Atencao);
    else
        aviso->limpar();

    // Each row acts on the rule as read now.
    const QList<fo::Regra> regras = q.regras;
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, regras.size(), [regras] { return montarLinhas(regras); },
        [this, regras, geracao, pode](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            tabela->definirIdDaLinha([regras](int linha) { return regras.value(linha).id; });
            tabela->definirAcoes(ColAcao, [tela = QPointer<TelaFailOver>(this), regras, pode](int linha) {
                if (!tela || linha < 0 || linha >= regras.size())
                    return QList<AcaoDaLinha>();
                return tela->acoesDaLinha(regras.at(linha), pode);
            });
            std::shared_ptr<const void> velha =
                std::exchange(listaDasLinhas, std::make_shared<const std::decay_t<decltype(regras)>>(regras));
            tabelaEmLote::preencher(tabela, std::move(linhas), ColNome);
            tabelaEmLote::soltarEmSegundoPlano(std::move(velha));
        });
}

QList<LinhaDaTabela> TelaFailOver::montarLinhas(const QList<fo::Regra>& regras)
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(regras.size());
    for (const fo::Regra& r : regras) {
        LinhaDaTabela l;
        QString ativo = r.active_gateway;
        if (ativo.isEmpty())
            ativo = r.enabled ? QStringLiteral("—") : QStringLiteral("(desligada)");
        l.textos = {r.name,
                    r.destination,
                    r.primary_gw,
                    r.backup_gw,
                    ativo,
                    r.last_check.isEmpty() ? QStringLiteral("—") : r.last_check,
                    QString::number(r.switches),
                    QString()};
        l.dicas = QStringList(NumColunas);
        l.dicas[ColTrocas] = r.switches != 0 ? QStringLiteral("Já trocou de caminho %1 vez(es).").arg(r.switches)
                                             : QStringLiteral("Nunca precisou trocar de caminho.");
        if (fo::estaNaReserva(r)) {
            l.definirTom(ColAtivo, Rotulo::Atencao);
            l.dicas[ColAtivo] = QStringLiteral("Está usando o caminho de RESERVA — o principal caiu.");
        }
        if (!r.enabled)
            for (int c = 0; c < ColAcao; ++c)
                l.definirTom(c, Rotulo::Fraco);
        linhas.append(std::move(l));
    }
    tabelaEmLote::datasNumaForma(linhas, ColUltimoCheck);
    return linhas;
}

QList<AcaoDaLinha> TelaFailOver::acoesDaLinha(const fo::Regra& r, bool pode)
{
    const auto depois = [this](std::function<void(TelaFailOver*)> fazer) {
        return depoisDoClique(this, std::move(fazer));
    };
    const QString alvo = QStringLiteral("esta regra");
    AcaoDaLinha interruptor = AcaoDaLinha::icone(r.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"), alvo,
                                                 pode, depois([r](TelaFailOver* t) { t->alternarRegra(r); }));
    AcaoDaLinha editar = AcaoDaLinha::icone(QStringLiteral("editar"), alvo, pode,
                                            depois([r](TelaFailOver* t) { t->abrirRegra(r, false); }));
    editar.principal = true;
    AcaoDaLinha remover = AcaoDaLinha::icone(QStringLiteral("remover"), alvo, pode,
                                             depois([r](TelaFailOver* t) { t->confirmarRemocao(r); }));
    if (pode) {
        interruptor.dica = r.enabled ? QStringLiteral("Desligar esta regra") : QStringLiteral("Ligar esta regra");
        editar.dica = QStringLiteral("Editar esta regra");
        remover.dica = QStringLiteral("Remover esta regra");
    }
    return {interruptor, editar, remover};
}

void TelaFailOver::alternarMonitor()
{
    if (recusarSeSomenteLeitura() || regrasSoltas)
        return;
    if (!quadroLido) {
        mostrarAviso(leituraDaTabela::semALeitura(
                         leituraDoQuadroFalhou, QStringLiteral("o estado do monitor"),
                         QStringLiteral("O estado do monitor ainda não foi lido do equipamento; aguarde a leitura.")),
                     Rotulo::Atencao);
        return;
    }
    if (!quadro.daemon_running) {
        if (!comecarOrdem(QStringLiteral("monitor"), botaoMonitor))
            return;
        fo::iniciarMonitor(this, concluirOrdem(QStringLiteral("monitor")));
        return;
    }
    QList<std::pair<QString, int>> textos{
        {QStringLiteral("As regras continuam salvas, mas <b>ninguém vai mais checar os caminhos</b>."), Rotulo::Texto},
        {QStringLiteral(
             "Nada muda agora. A diferença só aparece no dia em que o link principal cair — e aí a troca não "
             "acontece."),
         Rotulo::Atencao}};
    const int naReserva = fo::contarNaReserva(quadro);
    if (naReserva > 0)
        textos.append(
            {QStringLiteral("Agora mesmo há %1 regra(s) usando o caminho de reserva. Sem o monitor, elas <b>não "
                            "voltam sozinhas</b> para o principal.")
                 .arg(naReserva),
             Rotulo::Perigo});
    if (!perguntar(QStringLiteral("Parar o monitor de FailOver?"), textos, QStringLiteral("Parar"), BotaoCyber::Atencao)
        || !comecarOrdem(QStringLiteral("monitor"), botaoMonitor))
        return;
    fo::pararMonitor(this, concluirOrdem(QStringLiteral("monitor")));
}

void TelaFailOver::alternarRegra(const fo::Regra& r)
{
    if (recusarSeSomenteLeitura())
        return;
    if (r.enabled) {
        QList<std::pair<QString, int>> textos{
            {QStringLiteral("O caminho para <b>%1</b> deixa de ser vigiado.").arg(escaparHtml(r.destination)),
             Rotulo::Texto}};
        if (fo::estaNaReserva(r))
            textos.append(
                {QStringLiteral("Esta regra está usando o caminho de reserva agora. Desligada, ela <b>não volta "
                                "sozinha</b> para o principal."),
                 Rotulo::Perigo});
        if (!perguntar(QStringLiteral("Desligar a regra %1?").arg(r.name), textos, QStringLiteral("Desligar"),
                       BotaoCyber::Atencao))
            return;
    }
    fo::ativar(this, r.id, !r.enabled, concluirAlteracao());
}

void TelaFailOver::confirmarRemocao(const fo::Regra& r)
{
    if (recusarSeSomenteLeitura())
        return;
    QList<std::pair<QString, int>> textos{
        {QStringLiteral("O caminho para <b>%1</b> deixa de ter reserva.").arg(escaparHtml(r.destination)),
         Rotulo::Texto}};
    if (fo::estaNaReserva(r))
        textos.append(
            {QStringLiteral("Esta regra está usando o caminho de reserva agora. Removendo-a, o equipamento "
                            "<b>volta para o principal na hora</b> — que é justamente o que está fora do ar."),
             Rotulo::Perigo});
    // The default route asks for the rule's name typed; a name that trims to
    // nothing asks for "default", so the confirmation can always be given.
    QString palavra;
    if (fo::ehDestinoPadrao(r)) {
        palavra = r.name.trimmed();
        if (palavra.isEmpty())
            palavra = QStringLiteral("default");
    }
    if (!perguntar(QStringLiteral("Remover a regra %1?").arg(r.name), textos, QStringLiteral("Remover"),
                   BotaoCyber::Perigo, palavra))
        return;
    fo::remover(this, r.id, concluirAlteracao());
}

void TelaFailOver::abrirRegra(const fo::Regra& regra, bool nova, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!quadroLido && !recusada.reaberta()) {
        mostrarAviso(kRegrasNaoLidas, Rotulo::Perigo);
        return;
    }
    const QList<fo::Regra> regras = quadro.regras; // the field check's copy
    const QString idProprio = nova ? QString() : regra.id;
    QPointer<QObject> vivo(this);
    QPointer<Dialogo> d =
        new Dialogo(nova ? QStringLiteral("Nova regra de FailOver") : QStringLiteral("Regra %1").arg(regra.name), this);
    d->acrescentarTexto(
        QStringLiteral("O equipamento vai pingar o alvo de checagem. Depois de N falhas seguidas, troca o "
                       "caminho para o de reserva."),
        Rotulo::Texto);
    const auto campo = [&d](const char* dica, const QString& valor) {
        CampoCyber* c = d->acrescentarCampo(QString::fromUtf8(dica), false);
        c->definirValor(valor);
        return c;
    };
    CampoCyber* nome = campo("nome (ex: link da operadora)", nova ? QString() : regra.name);
    CampoCyber* destino =
        campo("destino (default ou 10.0.0.0/8)", nova ? QStringLiteral("default") : regra.destination);
    CampoCyber* principal = campo("gateway principal", nova ? QString() : regra.primary_gw);
    CampoCyber* reserva = campo("gateway de reserva", nova ? QString() : regra.backup_gw);
    CampoCyber* alvo = campo("alvo do ping (vazio = o principal)", nova ? QString() : regra.check_target);
    CampoCyber* intervalo =
        campo("intervalo em segundos (5 a 300)", nova ? QStringLiteral("10") : QString::number(regra.check_interval));
    CampoCyber* falhas =
        campo("falhas seguidas (1 a 10)", nova ? QStringLiteral("3") : QString::number(regra.fail_threshold));
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(*d,
                                 {{QStringLiteral("name"), nome},
                                  {QStringLiteral("destination"), destino},
                                  {QStringLiteral("primary_gw"), principal},
                                  {QStringLiteral("backup_gw"), reserva},
                                  {QStringLiteral("check_target"), alvo},
                                  {QStringLiteral("check_interval"), intervalo},
                                  {QStringLiteral("fail_threshold"), falhas}},
                                 recusada);

    d->definirConferencia([=]() -> QString {
        QString m = fo::validarNome(nome->valor());
        if (m.isEmpty())
            m = fo::validarDestino(destino->valor());
        if (m.isEmpty())
            m = fo::validarGateway(principal->valor(), QStringLiteral("principal"));
        if (m.isEmpty())
            m = fo::validarGateway(reserva->valor(), QStringLiteral("de reserva"));
        if (!m.isEmpty())
            return m;
        if (principal->valor().trimmed() == reserva->valor().trimmed())
            return QStringLiteral("O gateway de reserva é igual ao principal — a troca não levaria a lugar nenhum.");
        m = fo::validarAlvo(alvo->valor());
        if (!m.isEmpty())
            return m;
        if (fo::mesmoGateway(alvo->valor(), reserva->valor()))
            return QStringLiteral("O alvo do ping não pode ser o gateway de reserva: ele responderia mesmo com o "
                                  "principal fora, e a troca nunca aconteceria.");
        if (fo::destinoJaVigiado(regras, destino->valor().trimmed(), idProprio))
            return QStringLiteral("Já existe uma regra ligada para o destino \"%1\". Duas regras não podem disputar o "
                                  "mesmo caminho.")
                .arg(destino->valor().trimmed());
        bool okIntervalo = false;
        bool okFalhas = false;
        const int i = intervalo->valor().trimmed().toInt(&okIntervalo, 10);
        const int f = falhas->valor().trimmed().toInt(&okFalhas, 10);
        if (!okIntervalo)
            return QStringLiteral("O intervalo é um número de segundos.");
        if (!okFalhas)
            return QStringLiteral("O número de falhas é um número inteiro.");
        m = fo::validarIntervalo(i);
        if (m.isEmpty())
            m = fo::validarFalhas(f);
        return m;
    });
    d->definirBotoes(nova ? QStringLiteral("Criar") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                     QStringLiteral("Cancelar"));
    const int r = d->exec();
    if (!vivo)
        return;
    if (!d || r != QDialog::Accepted) {
        delete d.data();
        return;
    }
    const int i = intervalo->valor().trimmed().toInt();
    const int f = falhas->valor().trimmed().toInt();
    fo::Regra salvar = regra;
    if (nova) {
        salvar.id.clear();
        salvar.enabled = true;
    }
    salvar.name = nome->valor().trimmed();
    salvar.destination = destino->valor().trimmed();
    salvar.primary_gw = principal->valor().trimmed();
    salvar.backup_gw = reserva->valor().trimmed();
    salvar.check_target = alvo->valor().trimmed();
    salvar.check_interval = i;
    salvar.fail_threshold = f;
    const Dialogo::Digitacao digitada = d->digitacao();
    delete d.data();
    if (!nova && fo::semMudanca(salvar)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }

    const qint64 t = fo::segundosAteTrocar(i, f);
    if (t > 120
        && !perguntar(
            QStringLiteral("A troca vai demorar"),
            {{QStringLiteral("Com %1 segundos entre checagens e %2 falhas seguidas, o equipamento leva até "
                             "<b>%3</b> para trocar de caminho.")
                  .arg(QString::number(i), QString::number(f), QStringLiteral("%1 minutos").arg(t / 60)),
              Rotulo::Texto},
             {QStringLiteral("Durante esse tempo o tráfego continua saindo pelo caminho que caiu."), Rotulo::Atencao}},
            QStringLiteral("Está certo"), BotaoCyber::Atencao))
        return;
    if (fo::ehDestinoPadrao(salvar)
        && !perguntar(
            QStringLiteral("Esta regra controla a rota padrão"),
            {{QStringLiteral("Quando ela trocar, <b>todo o tráfego que não é da rede local</b> passa a sair pelo "
                             "caminho de reserva."),
              Rotulo::Texto},
             {QStringLiteral("Se você administra o equipamento de fora, a troca muda o caminho da sua própria "
                             "conexão — e a sessão pode cair no momento em que ela acontecer."),
              Rotulo::Atencao}},
            QStringLiteral("Continuar"), BotaoCyber::Atencao))
        return;
    const auto reabrir = [this, regra, nova, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirRegra(regra, nova, {digitada, r});
    };
    // A save whose answer never came is looked for in the rules as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<fo::Quadro>(
        fo::pedirQuadro, [salvar](const fo::Quadro& q) { return fo::salvaNaLista(q.regras, salvar); });
    enviarDoEditor(
        recusada, conferir,
        [this, salvar, reabrir, conferir] {
            fo::salvar(this, salvar, concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

} // namespace zuna
