#include "network/AbaVxlans.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "network/ConfiguracaoDaPlaca.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace zuna {

using dominio::interfaces::Placa;
using dominio::interfaces::Vxlan;
namespace ifs = dominio::interfaces;

namespace {

QString porta(int p)
{
    return p > 0 ? QString::number(p) : QStringLiteral("4789");
}

bool ehEnderecoDeGrupo(const QString& endereco)
{
    if (!endereco.contains(QLatin1Char(':'))) {
        bool ok = false;
        const int primeiro = endereco.section(QLatin1Char('.'), 0, 0).toInt(&ok);
        return ok && primeiro >= 224 && primeiro <= 239;
    }
    return endereco.startsWith(QLatin1String("ff"), Qt::CaseInsensitive);
}

int inteiroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

AbaVxlans::AbaVxlans(QWidget* pai) : PaginaDeAba(pai)
{
    auto* vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 10, 0, 0);
    vertical->setSpacing(6);

    auto* topo = new QHBoxLayout;
    auto* explicacao = new Rotulo(QStringLiteral("Uma VXLAN é um túnel entre dois equipamentos: liga duas redes "
                                                 "distantes como se fossem a mesma."),
                                  11, Rotulo::Fraco, this);
    explicacao->definirQuebraDeLinha(true);
    topo->addWidget(explicacao);
    topo->addStretch();
    botaoNovoTunel = new BotaoCyber(QStringLiteral("NOVO TÚNEL"), BotaoCyber::Primaria, this);
    botaoNovoTunel->setObjectName(QStringLiteral("botaoNovoTunel"));
    botaoNovoTunel->definirCompacto(true);
    connect(botaoNovoTunel, &BotaoCyber::clicked, this, [this] { abrirNovaVxlan(); });
    topo->addWidget(botaoNovoTunel);
    vertical->addLayout(topo);

    tabelaVxlans = new TabelaCyber(this);
    tabelaVxlans->setObjectName(QStringLiteral("tabelaVxlans"));
    tabelaVxlans->setColumnCount(NumColunas);
    tabelaVxlans->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("NOME"), QStringLiteral("VNI"), QStringLiteral("LOCAL → REMOTO"),
         QStringLiteral("PORTAS"), QStringLiteral("IP/PREFIXO"), QStringLiteral("MTU"), QStringLiteral("AÇÕES")});
    tabelaVxlans->definirTipoDaColuna(ColEstado, TipoDeColuna::Selos);
    tabelaVxlans->definirTipoDaColuna(ColVni, TipoDeColuna::Numero);
    tabelaVxlans->definirTipoDaColuna(ColPontas, TipoDeColuna::Endereco);
    tabelaVxlans->definirTipoDaColuna(ColEndereco, TipoDeColuna::Endereco);
    tabelaVxlans->definirTipoDaColuna(ColMtu, TipoDeColuna::Numero);
    tabelaVxlans->verticalHeader()->setDefaultSectionSize(34);
    tabelaVxlans->definirMensagemVazia(
        QStringLiteral("Nenhum túnel VXLAN.\n\nUm túnel liga esta rede à de outro "
                       "equipamento pela internet, como se estivessem no mesmo switch."));
    tabelaVxlans->definirColunaDoNome(ColNome);
    // Read again each time this tab is shown: a long list is let go while it is left.
    tabelaEmLote::soltarAoSair(
        tabelaVxlans, this, geracaoDasLinhas, vxlans, [this] { ++solturas; }, TabelaCyber::Soltar::AoDeixarAAba);
    vertical->addWidget(tabelaVxlans, 1);
    // Under the table: the elements its list held that no row shows.
    resumoVxlans = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    resumoVxlans->setObjectName(QStringLiteral("resumoVxlans"));
    resumoVxlans->definirQuebraDeLinha(true);
    resumoVxlans->hide();
    tabelaVxlans->definirResumo(resumoVxlans, [this](int) {
        return dominio::textoDeIlegiveis(ilegiveisMostradas, QStringLiteral("túnel VXLAN"),
                                         QStringLiteral("túneis VXLAN"), false);
    });
    vertical->addWidget(resumoVxlans);
}

void AbaVxlans::recarregar()
{
    ifs::pedirVxlans(
        this, [this, solta = solturas](bool ok, const dominio::leitura::ListaLida<Vxlan>& lista, const QString& erro) {
            if (solta != solturas)
                return; // asked before the list was let go: the next entry reads again
            if (ok) {
                ilegiveisLidas = lista.ilegiveis;
                preencherVxlans(lista);
            } else {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaVxlans->marcarFalhaDeLeitura(erro);
            }
        });
}

void AbaVxlans::preencherVxlans(const QList<Vxlan>& lista)
{
    vxlans = lista;
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    foco::definirDisponivel(botaoNovoTunel, podeAlterar);
    botaoNovoTunel->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);

    // Thousands of tunnels: their rows are built off the GUI thread.
    const int geracao = ++geracaoDasLinhas;
    tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
        this, lista.size(),
        [lista] {
            QList<LinhaDaTabela> linhas;
            linhas.reserve(lista.size());
            for (const Vxlan& v : lista) {
                LinhaDaTabela l;
                const QString pontas = v.local.isEmpty() && v.remote.isEmpty()
                    ? QStringLiteral("—")
                    : QStringLiteral("%1 → %2").arg(v.local.isEmpty() ? QStringLiteral("?") : v.local,
                                                    v.remote.isEmpty() ? QStringLiteral("?") : v.remote);
                l.textos = {QString(),
                            v.nome,
                            QString::number(v.vni),
                            pontas,
                            QStringLiteral("%1 → %2").arg(porta(v.localPort), porta(v.remotePort)),
                            v.ip.isEmpty() ? QStringLiteral("(sem endereço)") : v.ip,
                            QString::number(v.mtu),
                            QString()};
                if (v.status != QLatin1String("active")) {
                    for (int c = ColNome; c <= ColMtu; ++c)
                        l.definirTom(c, Rotulo::Fraco);
                }
                if (!v.mode.isEmpty()) {
                    l.dicas.resize(ColPortas + 1);
                    l.dicas[ColPortas] = QStringLiteral("Modo do túnel: %1").arg(v.mode);
                }
                linhas.append(std::move(l));
            }
            return linhas;
        },
        [this, geracao, lista, ilegiveis = ilegiveisLidas](QList<LinhaDaTabela>& linhas) {
            if (geracao != geracaoDasLinhas)
                return;
            ilegiveisMostradas = ilegiveis;
            resumoVxlans->setVisible(ilegiveis > 0);
            mostrarLinhas(lista, linhas);
        });
}

void AbaVxlans::mostrarLinhas(const QList<Vxlan>& lista, QList<LinhaDaTabela>& linhas)
{
    const bool podeAlterar = Sessao::instancia()->podeAlterar();
    tabelaVxlans->definirChaveDaLinha([lista](int linha) { return lista.value(linha).nome; });
    tabelaVxlans->definirSelos(ColEstado, [lista](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const bool noAr = lista.at(linha).status == QLatin1String("active");
        return {SeloDaCelula{noAr ? QStringLiteral("NO AR") : QStringLiteral("FORA"), noAr ? Selo::Ok : Selo::Fraco,
                             QString()}};
    });
    tabelaVxlans->definirAcoes(ColAcoes, [this, lista, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= lista.size())
            return {};
        const Vxlan v = lista.at(linha);
        AcaoDaLinha renomear =
            AcaoDaLinha::icone(QStringLiteral("editar"), QStringLiteral("este túnel"), podeAlterar, [this, v] {
                QMetaObject::invokeMethod(
                    this, [this, v] { renomearVxlan(v); }, Qt::QueuedConnection);
            });
        if (podeAlterar)
            renomear.dica = QStringLiteral("Editar este túnel");
        renomear.principal = true;
        AcaoDaLinha remover =
            AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta placa"), podeAlterar, [this, v] {
                QMetaObject::invokeMethod(
                    this, [this, v] { confirmarRemoverVxlan(v); }, Qt::QueuedConnection);
            });
        return {renomear, remover};
    });
    tabelaVxlans->preencherEmLote(std::move(linhas));
}

void AbaVxlans::abrirNovaVxlan(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Novo túnel VXLAN"), this);
    d.acrescentarTexto(QStringLiteral("O túnel liga esta rede à de outro equipamento. Os dois lados precisam do "
                                      "<b>mesmo VNI</b>, com os endereços trocados."),
                       Rotulo::Texto);
    CampoCyber* vni = d.acrescentarCampoRotulado(QStringLiteral("VNI"), QStringLiteral("1 a 16777214"), false);
    CampoCyber* local =
        d.acrescentarCampoRotulado(QStringLiteral("Endereço daqui"), QStringLiteral("192.168.1.1"), false);
    local->definirValor(Sessao::instancia()->equipamento());
    CampoCyber* remoto =
        d.acrescentarCampoRotulado(QStringLiteral("Endereço do outro lado"), QStringLiteral("192.168.1.2"), false);
    QList<std::pair<QString, QString>> saidas{{QString(), QStringLiteral("(nenhuma — sai pelo caminho padrão)")}};
    for (const Placa& p : std::as_const(placas)) {
        if (p.tipo != QLatin1String("loopback"))
            saidas.append({p.nome, p.nome});
    }
    QComboBox* pai = d.acrescentarSeletor(QStringLiteral("Sair pela placa"), saidas, QString());
    QComboBox* tipo =
        d.acrescentarSeletor(QStringLiteral("Tipo de ligação"),
                             {{QStringLiteral("remote"), QStringLiteral("Com UM equipamento (ponto a ponto)")},
                              {QStringLiteral("group"), QStringLiteral("Com VÁRIOS (rede em grupo)")}},
                             QStringLiteral("remote"));
    CampoCyber* alcance = d.acrescentarCampoRotulado(QStringLiteral("Alcance (saltos)"),
                                                     QStringLiteral("vazio = padrão do sistema"), false);
    CampoCyber* portaLocal =
        d.acrescentarCampoRotulado(QStringLiteral("Porta UDP daqui"), QStringLiteral("vazio = 4789"), false);
    CampoCyber* portaRemota =
        d.acrescentarCampoRotulado(QStringLiteral("Porta UDP do outro lado"), QStringLiteral("vazio = 4789"), false);
    CampoCyber* mtu = d.acrescentarCampoRotulado(QStringLiteral("MTU"), QStringLiteral("vazio = o da placa"), false);
    d.acrescentarTexto(QStringLiteral("O túnel embrulha cada pacote, então o MTU dele precisa ser MENOR que o da placa "
                                      "por onde sai — normalmente 50 bytes a menos."),
                       Rotulo::Fraco);

    const QList<Vxlan> copia = vxlans;
    d.definirConferencia([=] {
        QString erro = ifs::validarVni(vni->valor());
        if (erro.isEmpty())
            erro = ifs::validarEnderecoDoTunel(local->valor(), QStringLiteral("deste equipamento"));
        if (erro.isEmpty())
            erro = ifs::validarEnderecoDoTunel(remoto->valor(), QStringLiteral("do outro lado"));
        if (!erro.isEmpty())
            return erro;
        const QString r = remoto->valor().trimmed();
        const bool grupo = tipo->currentData().toString() == QLatin1String("group");
        const bool deGrupo = ehEnderecoDeGrupo(r);
        if (grupo && !deGrupo)
            return QStringLiteral("Para uma rede em grupo, o endereço tem de estar na faixa de grupo: 224.0.0.0 a "
                                  "239.255.255.255 (ou ff00::/8 em IPv6).");
        if (!grupo && deGrupo)
            return QStringLiteral("Esse é um endereço de grupo. Para falar com UM equipamento, use o endereço dele; "
                                  "para uma rede com vários, mude o tipo de ligação para \"rede em grupo\".");
        if (!grupo && r == local->valor().trimmed())
            return QStringLiteral("Os dois lados do túnel não podem ser o mesmo endereço.");
        const QString saltos = alcance->valor().trimmed();
        if (!saltos.isEmpty()) {
            bool ok = false;
            const int n = saltos.toInt(&ok, 10);
            if (!ok || n < 1 || n > 255)
                return QStringLiteral("Alcance: use um número de 1 a 255 (ou deixe vazio).");
        }
        const int numero = vni->valor().trimmed().toInt();
        for (const Vxlan& v : copia) {
            if (v.vni == numero)
                return QStringLiteral("Já existe um túnel com o VNI %1 (%2).").arg(QString::number(numero), v.nome);
        }
        erro = ifs::validarPortaDoTunel(portaLocal->valor());
        if (!erro.isEmpty())
            return QStringLiteral("Porta daqui: %1").arg(erro);
        erro = ifs::validarPortaDoTunel(portaRemota->valor());
        if (!erro.isEmpty())
            return QStringLiteral("Porta do outro lado: %1").arg(erro);
        if (!mtu->valor().trimmed().isEmpty())
            return ifs::validarMtuDoTunel(mtu->valor());
        return QString();
    });
    // Opened again after a refusal: what the user typed, and why.
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const int numero = inteiroOuZero(vni->valor());
    const QString daqui = local->valor().trimmed();
    const QString outroLado = remoto->valor().trimmed();
    const bool grupo = tipo->currentData().toString() == QLatin1String("group");
    const QString placa = pai->currentData().toString();
    const int lport = inteiroOuZero(portaLocal->valor());
    const int rport = inteiroOuZero(portaRemota->valor());
    const int tamanho = inteiroOuZero(mtu->valor());
    const int saltos = inteiroOuZero(alcance->valor());
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirNovaVxlan({digitada, r}); };
    // A create whose answer never came is looked for in the tunnels: its VNI between the two ends typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<Vxlan>>(
        ifs::pedirVxlans, [numero, daqui, outroLado](const QList<Vxlan>& lista) {
            return ifs::vxlanNaLista(lista, numero, daqui, outroLado);
        });
    enviarDoEditor(
        recusada, conferir,
        [=, this] {
            ifs::criarVxlan(this, numero, daqui, outroLado, grupo, placa, lport, rport, tamanho, saltos,
                            concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

void AbaVxlans::renomearVxlan(const Vxlan& tunel, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Nome do túnel %1").arg(tunel.nome), this);
    d.acrescentarTexto(QStringLiteral("Um nome que diga o que este túnel liga é mais fácil de reconhecer depois do que "
                                      "<b>%1</b>.")
                           .arg(escaparHtml(tunel.nome)),
                       Rotulo::Texto);
    CampoCyber* novo = d.acrescentarCampoRotulado(QStringLiteral("Novo nome"), QStringLiteral("tunel_sp"), false);
    novo->definirValor(tunel.nome);
    const QString atual = tunel.nome;
    d.definirConferencia([novo, atual] {
        static const QRegularExpression permitido(QStringLiteral("^[A-Za-z0-9_-]+$"));
        const QString n = novo->valor().trimmed();
        if (n.isEmpty())
            return QStringLiteral("Escreva o novo nome.");
        if (n == atual)
            return QStringLiteral("Esse já é o nome atual.");
        if (n.size() >= 16)
            return QStringLiteral("O nome pode ter no máximo 15 caracteres.");
        if (!permitido.match(n).hasMatch())
            return QStringLiteral("Use apenas letras, números, _ e - (sem espaços e sem acentos).");
        // The tool takes the name as a positional word: a leading hyphen would read as an option.
        if (n.startsWith(QLatin1Char('-')))
            return QStringLiteral("O nome não pode começar com hífen.");
        return QString();
    });
    d.acrescentarTexto(QStringLiteral("O nome muda no equipamento e no arranque. Regras de firewall, rotas ou "
                                      "compartilhamentos que citem o nome antigo precisam ser atualizadas depois."),
                       Rotulo::Atencao);
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
    d.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString nome = novo->valor().trimmed();
    const auto reabrir = [this, tunel, digitada](const dominio::ResultadoDeAlteracao& r) {
        renomearVxlan(tunel, {digitada, r});
    };
    // A rename whose answer never came is looked for in the tunnels: the new name there, the old one gone.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<dominio::leitura::ListaLida<Vxlan>>(
        ifs::pedirVxlans,
        [atual, nome](const QList<Vxlan>& lista) { return ifs::renomeadaNaLista(lista, atual, nome); });
    enviarDoEditor(
        recusada, conferir,
        [this, atual, nome, reabrir, conferir] {
            ifs::renomear(this, atual, nome, concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

void AbaVxlans::confirmarRemoverVxlan(const Vxlan& tunel)
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Remover o túnel %1?").arg(tunel.nome), this);
    d.acrescentarTexto(QStringLiteral("A ligação com <b>%1</b> deixa de existir.").arg(escaparHtml(tunel.remote)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Tudo que atravessava o túnel para de passar na hora. O outro lado continua com "
                                      "a configuração dele — e tentando falar com um túnel que não existe mais."),
                       Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ifs::removerVxlan(this, tunel.nome, concluirAlteracao());
}

} // namespace zuna
