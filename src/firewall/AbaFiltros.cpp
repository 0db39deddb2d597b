#include "firewall/AbaFiltros.h"

#include "firewall/ChecagensDeFiltros.h"
#include "firewall/EditorDeFiltro.h"
#include "shell/Ajuda.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CorteOndeDifere.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>

namespace zuna {

namespace fil = dominio::filtros;

namespace {

QString textoDeEndereco(const QString& endereco, const QString& porta)
{
    QString t = endereco.isEmpty() ? QStringLiteral("qualquer") : endereco;
    if (!porta.isEmpty() && porta != QLatin1String("any"))
        t += QLatin1Char(':') + porta;
    return t;
}

QString textoDaCadeia(const QString& cadeia)
{
    if (cadeia == QLatin1String("input"))
        return QStringLiteral("entrada");
    if (cadeia == QLatin1String("output"))
        return QStringLiteral("saída");
    return QStringLiteral("repasse");
}

} // namespace

AbaFiltros::AbaFiltros(QWidget* pai) : AbaDeRegras(pai)
{
    Configuracao c;
    c.tituloDaAjuda = &ajuda::tituloFwFiltros;
    c.corpoDaAjuda = &ajuda::corpoFwFiltros;
    c.colunas = {QStringLiteral("#"),         QStringLiteral("NOME"),    QStringLiteral("ONDE"),
                 QStringLiteral("O QUE FAZ"), QStringLiteral("DE"),      QStringLiteral("PARA"),
                 QStringLiteral("PROTO"),     QStringLiteral("TRÁFEGO"), QStringLiteral("AÇÕES")};
    c.mensagemVazia = QStringLiteral("Nenhuma regra de filtro.\n\nSem regras, tudo passa. As regras são avaliadas em "
                                     "ordem: a primeira que combinar decide.");
    QVBoxLayout* extras = montarPagina(c);

    textoExternas = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    textoExternas->definirQuebraDeLinha(true);
    textoExternas->hide();
    extras->addWidget(textoExternas);
    botaoRemoverExterna = new BotaoCyber(QStringLiteral("REMOVER REGRA EXTERNA"), BotaoCyber::Perigo, this);
    botaoRemoverExterna->hide();
    connect(botaoRemoverExterna, &BotaoCyber::clicked, this, &AbaFiltros::pedirRemocaoDeExterna);
    auto* linhaDoBotao = new QHBoxLayout;
    linhaDoBotao->addWidget(botaoRemoverExterna);
    linhaDoBotao->addStretch(1);
    extras->addLayout(linhaDoBotao);
    // Shown above the table: Tab reaches it before the table.
    foco::porAntes(botaoRemoverExterna, tabela());
    ajustarBotaoDeAlteracao(zerar, Tela::podeAlterar(), dicaDoZerar);
    ajustarBotaoDeAlteracao(botaoRemoverExterna, Tela::podeAlterar(), dicaDoRemoverExterna);
}

void AbaFiltros::recarregar()
{
    pedirQuadroCom<fil::Quadro>(&fil::pedirQuadro, [this](const fil::Quadro& q) { preencherFiltros(q); });
}

int AbaFiltros::contarRegrasQueBloqueiamAcesso() const
{
    return contarNaSessao(quadroFiltros.regras, &fil::bloqueiaSeuAcesso);
}

void AbaFiltros::preencherFiltros(const fil::Quadro& q)
{
    quadroFiltros = q;
    ajustarColunaDeTrafego();
    const bool pode = Tela::podeAlterar();
    ajustarBotoesDeAlteracao(true);
    ajustarBotaoDeAlteracao(botaoRemoverExterna, pode, dicaDoRemoverExterna);

    const QList<fil::Regra>& regras = quadroFiltros.regras;

    externas = quadroFiltros.externas;
    if (!externas.isEmpty()) {
        QString texto = QStringLiteral("Há %1 regra(s) no equipamento que não foram criadas por aqui. Elas continuam "
                                       "valendo e podem ser a explicação de algo bloqueado:")
                            .arg(externas.size());
        // At most kExternasNoTexto lines, each cut short, the last one "+N"
        // when there are more: the text does not grow with the appliance.
        const qsizetype mostradas = externas.size() > kExternasNoTexto ? kExternasNoTexto - 1 : externas.size();
        for (qsizetype i = 0; i < mostradas; ++i) {
            QString linha = externas.at(i).texto;
            if (linha.size() > kLarguraDaExterna)
                linha = linha.left(kLarguraDaExterna - 1) + QChar(0x2026);
            texto += QStringLiteral("\n  #%1  %2").arg(QString::number(externas.at(i).num), linha);
        }
        if (externas.size() > mostradas)
            texto += QStringLiteral("\n  +%1").arg(externas.size() - mostradas);
        texto += QStringLiteral("\nPara remover uma delas use o botão abaixo (quem decide se pode remover é o próprio "
                                "equipamento).");
        textoExternas->definirTexto(texto);
        textoExternas->show();
        botaoRemoverExterna->show();
    } else {
        textoExternas->definirTexto(QString());
        textoExternas->hide();
        botaoRemoverExterna->hide();
    }

    ajustarBanner(quadroFiltros.config_aplicada);
    // Shown with the rows, counted where they are built.
    const QString textoDeAcesso =
        QStringLiteral("%1 regra(s) ligada(s) podem bloquear a SUA conexão quando você clicar em "
                       "APLICAR. Estão marcadas com ACESSO abaixo.");

    Desenho<fil::Regra> desenho;
    desenho.textoDeAcesso = textoDeAcesso;
    desenho.alcanca = &fil::bloqueiaSeuAcesso;
    desenho.colunas = [](const fil::Regra& r) {
        return QStringList{textoDaCadeia(r.chain), r.action, textoDeEndereco(r.src_address, r.src_port),
                           textoDeEndereco(r.dst_address, r.dst_port),
                           r.protocol.isEmpty() ? QStringLiteral("any") : r.protocol};
    };
    desenho.tons = [](const fil::Regra& r, LinhaDaTabela& l) {
        if (fil::bloqueia(r))
            l.definirTom(ColAcao, Rotulo::Perigo);
    };
    desenho.dicaDaAcao = &fil::descreverAcao;
    desenho.dicaDeAcesso = QStringLiteral("Esta regra alcança o endereço com que você está conectado agora.");
    desenho.acoes = [this](const fil::Regra& r, int linha, int total, bool podeAlterar) {
        return montarAcoes(r, linha, total, podeAlterar);
    };
    desenho.ilegiveis = quadroFiltros.ilegiveis;
    desenharRegras(regras, desenho, pode);
    emit quadroMostrado(quadroFiltros);
}

QList<AcaoDaLinha> AbaFiltros::montarAcoes(const fil::Regra& regra, int linha, int total, bool pode)
{
    // Seeing what a rule becomes changes nothing: a read-only session has it too.
    AcaoDaLinha detalhes = AcaoDaLinha::icone(QStringLiteral("detalhes"), QStringLiteral("esta regra"), true,
                                              [this, regra] { preverRegra(regra); });
    detalhes.dica = QStringLiteral("Ver o comando que esta regra vira no equipamento");
    return montarAcoesDaLinha({detalhes}, linha, total, pode, regra.enabled,
                              {[this, regra](int passo) { moverRegra(regra, passo); },
                               [this, regra] { alternarRegra(regra); }, [this, regra] { abrirRegra(regra, false); },
                               [this, regra] { confirmarRemocao(regra); }});
}

void AbaFiltros::regrasSoltas()
{
    tabelaEmLote::soltarEmSegundoPlano(std::make_shared<const fil::Quadro>(std::exchange(quadroFiltros, {})));
    externas.clear();
    textoExternas->definirTexto(QString());
    textoExternas->hide();
    botaoRemoverExterna->hide();
    // The list tab's copy of the table shown goes too.
    emit quadroMostrado(quadroFiltros);
}

void AbaFiltros::preverRegra(const fil::Regra& regra)
{
    // From the click until its window opens, the read is the row's order:
    // a second click asks nothing again.
    const QString chave = QStringLiteral("prever:%1").arg(regra.id);
    if (!comecarOrdem(chave))
        return;
    QPointer<AbaFiltros> aba(this);
    fil::prever(this, regra, [this, aba, chave](bool ok, const fil::Previsao& p, const QString& erro) {
        if (!aba)
            return;
        if (!ok) {
            terminarOrdem(chave);
            mostrarAviso(erro, Rotulo::Perigo);
            return;
        }
        // Not over another screen; after another reply's dialog.
        abrirDialogoDaOrdem(chave, [this, p] {
            Relatorio relatorio(QStringLiteral("O que esta regra faz"), donoDosDialogos());
            relatorio.acrescentarTexto(escaparHtml(p.descricao));
            if (p.gera_regra)
                relatorio.acrescentarSaida(QStringLiteral("No equipamento ela vira"),
                                           p.comandos.join(QLatin1Char('\n')), QStringLiteral("regra.txt"));
            else
                relatorio.acrescentarTexto(
                    QStringLiteral("<b>Esta regra não vira comando nenhum</b> — ela está "
                                   "gravada, mas não age. Normalmente é porque está desligada."));
            relatorio.exec();
        });
    });
}

void AbaFiltros::aplicarNoEquipamento()
{
    lerEAplicar<fil::Quadro>(
        &fil::pedirQuadro, [this](const fil::Quadro& q) { preencherFiltros(q); },
        [this] { confirmarAplicacaoFiltros(); });
}

void AbaFiltros::confirmarAplicacaoFiltros()
{
    confirmarAplicacao(QStringLiteral("Aplicar as regras no equipamento?"),
                       QStringLiteral("As regras ligadas passam a valer <b>agora</b>."),
                       contarRegrasQueBloqueiamAcesso(),
                       QStringLiteral("<b>%1 regra(s) podem bloquear a sua própria conexão.</b> Se isso acontecer, o "
                                      "equipamento continua funcionando e você é que perde o caminho até ele — sem "
                                      "mensagem de erro."),
                       QStringLiteral("Antes de aplicar, confirme que existe uma regra LIBERANDO a sua administração "
                                      "ANTES delas na ordem — a primeira regra que combina é a que vale."),
                       &fil::aplicar);
}

void AbaFiltros::alternarRegra(const fil::Regra& regra)
{
    if (recusarSeSomenteLeitura())
        return;
    const bool ligar = !regra.enabled;
    const int id = regra.id;
    QPointer<AbaFiltros> aba(this);
    if (ligar) {
        fil::Regra ligada = regra;
        ligada.enabled = true;
        if (fil::bloqueiaSeuAcesso(ligada, enderecoDaSessao(), portaDaSessao())) {
            QPointer<Dialogo> d = new Dialogo(QStringLiteral("Ligar a regra %1?").arg(regra.name), donoDosDialogos());
            d->acrescentarTexto(QStringLiteral("Esta regra <b>bloqueia a sua própria conexão</b> quando entrar em "
                                               "vigor."),
                                Rotulo::Texto);
            d->acrescentarTexto(QStringLiteral("Ligar não derruba nada agora — a queda vem no APLICAR."),
                                Rotulo::Atencao);
            d->definirBotoes(QStringLiteral("Ligar mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
            if (!executarDialogo(d) || !aba)
                return;
        }
    }
    fil::alternar(this, id, ligar, aoMudar());
}

void AbaFiltros::moverRegra(const fil::Regra& regra, int passo)
{
    moverCom(regra.id, passo, idsDe(quadroFiltros.regras), &fil::reordenar);
}

void AbaFiltros::confirmarRemocao(const fil::Regra& regra)
{
    const bool liberaAdministracao =
        !fil::bloqueia(regra) && regra.enabled && fil::ageNaEntrada(regra) && fil::casaPorta(regra.dst_port, 22);
    confirmarRemocaoCom(regra.name, regra.id, QStringLiteral("A regra sai da lista."),
                        liberaAdministracao
                            ? QStringLiteral("Esta regra <b>libera</b> a porta de administração na entrada. Sem ela, "
                                             "qualquer bloqueio que venha depois passa a valer para a sua conexão.")
                            : QString(),
                        Rotulo::Perigo, &fil::remover);
}

void AbaFiltros::pedirRemocaoDeExterna()
{
    if (externas.isEmpty())
        return;
    if (recusarSeSomenteLeitura())
        return;
    QList<std::pair<QString, QString>> opcoes;
    for (const fil::Externa& x : externas)
        opcoes.append({QString::number(x.num), QStringLiteral("#%1  %2").arg(QString::number(x.num), x.texto)});
    QPointer<AbaFiltros> aba(this);
    QPointer<Dialogo> d = new Dialogo(QStringLiteral("Remover regra externa"), donoDosDialogos());
    d->acrescentarTexto(QStringLiteral("Estas regras existem no equipamento e não foram criadas pelo Zuna. Elas "
                                       "valem igual às daqui. Remover é definitivo: o Zuna não a recria."),
                        Rotulo::Texto);
    QComboBox* escolha = d->acrescentarSeletor(QStringLiteral("Regra"), opcoes, opcoes.first().first);
    d->definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    QString escolhido;
    QObject::connect(d.data(), &QDialog::finished, escolha,
                     [escolha, &escolhido](int) { escolhido = escolha->currentData().toString(); });
    if (!executarDialogo(d) || !aba || !comecarOrdem(ordem(QStringLiteral("remover-externa")), botaoRemoverExterna))
        return;
    bool convertido = false;
    int num = escolhido.toInt(&convertido);
    if (!convertido)
        num = 0;
    fil::removerExterna(
        this, num,
        concluirOrdem(ordem(QStringLiteral("remover-externa")), [this](const dominio::ResultadoDeAlteracao& r) {
            if (r.ok && r.mensagem.isEmpty())
                limparAviso();
        }));
}

void AbaFiltros::mostrarContadores()
{
    lerContadoresCom(
        &fil::pedirContadores, [this](const QList<fil::Contador>& lista) { guardarContadores(lista); }, true);
}

void AbaFiltros::guardarContadores(const QList<fil::Contador>& lista)
{
    guardarContadoresNoMapa(lista, false);
    if (temRegras())
        preencherFiltros(quadroFiltros);

    QHash<int, const fil::Regra*> porId;
    for (const fil::Regra& r : std::as_const(quadroFiltros.regras))
        porId.insert(r.id, &r);
    QString html = QStringLiteral("<p>Quantos pacotes cada regra pegou desde a última vez que os contadores foram "
                                  "zerados.</p><table cellpadding='4'><tr><td><b>REGRA</b></td><td><b>PACOTES</b>"
                                  "</td><td><b>BYTES</b></td></tr>");
    int parados = 0;
    QStringList rotulos;
    QList<const fil::Contador*> mostrados;
    for (const fil::Contador& c : lista) {
        const fil::Regra* r = porId.value(c.id, nullptr);
        if (c.packets == 0 && (!r || r->enabled))
            ++parados;
        if (mostrados.size() >= kContadoresNoRelatorio)
            continue;
        mostrados.append(&c);
        // Both ends of a long name kept: what tells two apart may be at either.
        rotulos.append(r && !r->name.trimmed().isEmpty()
                           ? textoLimpo(textoComPontas(r->name, kLetrasNaDica), false, kLetrasNaDica)
                           : QStringLiteral("#%1").arg(c.id));
    }
    // Each name cut where it differs from the others: two rules alike for
    // thousands of letters read apart (the table has each whole).
    const QList<corte::Diferenca> diferencas = corte::diferencasDaColuna(rotulos);
    const corte::Medida letras = [](const QString& t) { return int(t.size()); };
    for (qsizetype i = 0; i < mostrados.size(); ++i) {
        const fil::Contador& c = *mostrados.at(i);
        const QString rotulo =
            corte::cortar(rotulos.at(i), kLetrasDoNomeNosContadores, TipoDeColuna::Nome, diferencas.value(i), letras);
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(escaparHtml(rotulo), QString::number(c.packets), QString::number(c.bytes));
    }
    const qsizetype linhas = mostrados.size();
    html += QStringLiteral("</table>");
    if (lista.size() > linhas)
        html += QStringLiteral("<p>+%1 — a coluna TRÁFEGO da tabela mostra a contagem de cada regra.</p>")
                    .arg(lista.size() - linhas);
    if (parados > 0)
        html += QStringLiteral("<p><b>%1 regra(s) ligadas não pegaram nenhum pacote.</b> Ou elas não servem mais, ou "
                               "há uma regra ACIMA delas que casa antes — e nesse caso elas nunca vão pegar nada, "
                               "onde estão.</p>")
                    .arg(parados);
    html += QStringLiteral("<p>Para medir de novo a partir de agora, zere os contadores.</p>");
    // Not over another screen; after another reply's dialog. "CONTADORES"
    // is busy until the window opens (or never does).
    abrirDialogoDaOrdem(chaveDosContadores(), [this, html] {
        DialogoAjuda::mostrar(donoDosDialogos(), QStringLiteral("Contadores das regras"), html);
    });
}

void AbaFiltros::zerarOsContadores()
{
    zerarCom(&fil::zerarContadores, [this] {
        if (temRegras())
            preencherFiltros(quadroFiltros);
    });
}

void AbaFiltros::abrirRegra(const fil::Regra& regra, bool novo, const DigitacaoDaRegra& digitada,
                            const dominio::ResultadoDeAlteracao& recusa)
{
    if (recusarSeSomenteLeitura())
        return;
    const fil::Regra copia = regra; // the row's button may go while the dialog is open
    EditorDeFiltro editor(donoDosDialogos(), placas(), copia, novo);
    editor.reabrirCom(digitada, recusa);
    salvarPeloEditor(
        novo, editor, recusa, [&editor] { return editor.executar(); },
        [this, copia, novo](const DigitacaoDaRegra& d, const dominio::ResultadoDeAlteracao& r) {
            abrirRegra(copia, novo, d, r);
        });
}

} // namespace zuna
