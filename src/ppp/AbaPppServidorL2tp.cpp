// The IPsec secret read from the appliance lives only in the configuration
// read: the secret field is emptied on every fill and a save without a
// retyped secret sends the stored one back. SALVAR stays off until a
// configuration was read, so a save never writes defaults over the real one.
#include "ppp/AbaPppServidorL2tp.h"

#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "ppp/Checagens.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/PecasPpp.h"
#include "shell/AreaDeRolagem.h"
#include "shell/EscolhaLonga.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/Selo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

// The characters the default profile's choice is sized for.
constexpr int kLetrasDoSeletorDePerfil = 24;

// The default profile's choices: a text shown and the value saved per row.
class EscolhasDePerfil : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void trocar(QStringList novosTextos, QStringList novosValores)
    {
        beginResetModel();
        textos.swap(novosTextos);
        valores.swap(novosValores);
        endResetModel();
    }
    int rowCount(const QModelIndex& pai = QModelIndex()) const override
    {
        return pai.isValid() ? 0 : int(textos.size());
    }
    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (!indice.isValid() || indice.row() >= textos.size())
            return {};
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return textos.at(indice.row());
        if (papel == Qt::UserRole)
            return valores.at(indice.row());
        return {};
    }

private:
    QStringList textos;
    QStringList valores;
};

const QString kL2tpDicaSegredoNovo = QStringLiteral("8 a 64 caracteres");
const QString kL2tpDicaSegredoGuardado = QStringLiteral("vazio = manter o atual");
const QString kL2tpPadraoMtu = QStringLiteral("1460");

// The form's pieces, in the look the page gives them.
Rotulo* tituloDaSecaoL2tp(const QString& texto)
{
    auto* r = pecasPpp::rotulo(texto, 12, Rotulo::Ciano);
    r->definirNegrito(true);
    return r;
}

Rotulo* notaDoFormL2tp(const QString& texto)
{
    auto* r = new Rotulo(texto, 10, Rotulo::Fraco);
    r->definirQuebraDeLinha(true);
    return r;
}

QCheckBox* caixaDoFormL2tp(const QString& texto, bool marcada)
{
    auto* c = new QCheckBox(texto);
    c->setChecked(marcada);
    return c;
}

// A row of a 250 px label and the given control (stretch 1).
QWidget* linhaDoFormL2tp(const QString& rotulo, QWidget* controle)
{
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto* r = pecasPpp::rotulo(rotulo, 12, Rotulo::Texto);
    r->setFixedWidth(250);
    h->addWidget(r);
    h->addWidget(controle, 1);
    return linha;
}

// A whole number typed in a field; `ok` false (and 0) for anything else.
int numeroDoCampoL2tp(const CampoCyber* campo, bool* ok)
{
    return ppp::textoParaInteiro(campo->valor(), ok);
}

} // namespace

AbaPppServidorL2tp::AbaPppServidorL2tp(ListasDaFamiliaPpp* listas, QWidget* pai) : PaginaDeAba(pai), listas(listas)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 10, 0, 0);
    coluna->setSpacing(8);

    // The status row (filled by mostrarEstado).
    auto* linhaDoEstado = new QHBoxLayout;
    linhaDoEstado->setSpacing(8);
    seloL2tp = new Selo(QStringLiteral("—"), Selo::Fraco);
    seloL2tp->setObjectName(QStringLiteral("seloL2tp"));
    resumoL2tp = new Rotulo(QString(), 12, Rotulo::Texto);
    resumoL2tp->setObjectName(QStringLiteral("resumoL2tp"));
    botaoServidorL2tp = new BotaoCyber(QStringLiteral("—"), BotaoCyber::Primaria);
    botaoServidorL2tp->setObjectName(QStringLiteral("botaoServidorL2tp"));
    botaoServidorL2tp->definirCompacto(true);
    foco::definirDisponivel(botaoServidorL2tp, Tela::podeAlterar());
    connect(botaoServidorL2tp, &BotaoCyber::clicked, this, [this] { alternarServidor(); });
    linhaDoEstado->addWidget(seloL2tp);
    linhaDoEstado->addWidget(resumoL2tp);
    linhaDoEstado->addStretch(1);
    linhaDoEstado->addWidget(botaoServidorL2tp);
    coluna->addLayout(linhaDoEstado);

    coluna->addWidget(pecasPpp::rotulo(
        QStringLiteral("Com o servidor ligado, pessoas de fora entram na rede local como se estivessem aqui dentro."),
        11, Rotulo::Fraco));
    linhaDosServicosL2tp = new Rotulo(QString(), 11, Rotulo::Fraco);
    linhaDosServicosL2tp->setObjectName(QStringLiteral("linhaDosServicosL2tp"));
    linhaDosServicosL2tp->hide();
    coluna->addWidget(linhaDosServicosL2tp);

    // The form.
    formL2tp = new QWidget;
    formL2tp->setObjectName(QStringLiteral("formL2tp"));
    auto* form = new QVBoxLayout(formL2tp);
    form->setContentsMargins(0, 6, 0, 0);
    form->setSpacing(6);

    auto campo = [](const QString& dica) { return new CampoCyber(dica); };
    caixaLigadoL2tp = caixaDoFormL2tp(QStringLiteral("Servidor ligado"), false);
    caixaBootL2tp = caixaDoFormL2tp(QStringLiteral("Subir junto com o equipamento"), true);
    campoEnderecoL2tp = campo(QStringLiteral("vazio = todas as placas"));
    campoPortaL2tp = campo(QStringLiteral("1701"));
    seletorPerfilL2tp = new QComboBox;
    seletorPerfilL2tp->setObjectName(QStringLiteral("seletorPerfilL2tp"));
    // A family can hold thousands of profiles: the choices are one model
    // swapped whole, and neither the size nor the list measures every one.
    seletorPerfilL2tp->setModel(new EscolhasDePerfil(seletorPerfilL2tp));
    seletorPerfilL2tp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    seletorPerfilL2tp->setMinimumContentsLength(kLetrasDoSeletorDePerfil);
    if (auto* lista = qobject_cast<QListView*>(seletorPerfilL2tp->view()))
        lista->setUniformItemSizes(true);
    // The profiles are read on a pool thread and may come after the
    // configuration: the choices follow them, keeping the value chosen.
    connect(listas, &ListasDaFamiliaPpp::perfisMudaram, this, [this] {
        if (configFoiLida)
            preencherPerfis(seletorPerfilL2tp->currentData(Qt::UserRole).toString());
    });
    campoMaximoL2tp = campo(QStringLiteral("100"));
    campoMtuL2tp = campo(kL2tpPadraoMtu);
    campoMruL2tp = campo(kL2tpPadraoMtu);
    campoDnsPrimarioL2tp = campo(QStringLiteral("192.168.10.1"));
    campoDnsSecundarioL2tp = campo(QStringLiteral("opcional"));
    caixaPapL2tp = caixaDoFormL2tp(QStringLiteral("PAP"), false);
    caixaChapL2tp = caixaDoFormL2tp(QStringLiteral("CHAP"), true);
    caixaMschapL2tp = caixaDoFormL2tp(QStringLiteral("MS-CHAP"), true);
    caixaMschapV2L2tp = caixaDoFormL2tp(QStringLiteral("MS-CHAP v2  (o que o Windows usa)"), true);
    caixaIpsecL2tp = caixaDoFormL2tp(QStringLiteral("Cifrar o túnel com IPsec"), false);
    campoSegredoL2tp = campo(kL2tpDicaSegredoNovo);
    campoSegredoL2tp->setObjectName(QStringLiteral("campoSegredoL2tp"));
    campoSegredoL2tp->setEchoMode(QLineEdit::Password);
    campoKeepaliveL2tp = campo(QStringLiteral("30"));
    caixaProxyArpL2tp = caixaDoFormL2tp(QStringLiteral("Proxy ARP"), false);
    caixaMssL2tp = caixaDoFormL2tp(QStringLiteral("Corrigir o MSS automaticamente"), false);
    caixaBitDeTamanhoL2tp = caixaDoFormL2tp(QStringLiteral("Bit de tamanho no L2TP"), false);
    caixaAvpsL2tp = caixaDoFormL2tp(QStringLiteral("Esconder os AVPs"), false);

    // Named after their members, for tests.
    const std::pair<QWidget*, const char*> nomes[] = {{caixaLigadoL2tp, "caixaLigadoL2tp"},
                                                      {caixaBootL2tp, "caixaBootL2tp"},
                                                      {campoEnderecoL2tp, "campoEnderecoL2tp"},
                                                      {campoPortaL2tp, "campoPortaL2tp"},
                                                      {campoMaximoL2tp, "campoMaximoL2tp"},
                                                      {campoMtuL2tp, "campoMtuL2tp"},
                                                      {campoMruL2tp, "campoMruL2tp"},
                                                      {campoDnsPrimarioL2tp, "campoDnsPrimarioL2tp"},
                                                      {campoDnsSecundarioL2tp, "campoDnsSecundarioL2tp"},
                                                      {caixaPapL2tp, "caixaPapL2tp"},
                                                      {caixaChapL2tp, "caixaChapL2tp"},
                                                      {caixaMschapL2tp, "caixaMschapL2tp"},
                                                      {caixaMschapV2L2tp, "caixaMschapV2L2tp"},
                                                      {caixaIpsecL2tp, "caixaIpsecL2tp"},
                                                      {campoKeepaliveL2tp, "campoKeepaliveL2tp"},
                                                      {caixaProxyArpL2tp, "caixaProxyArpL2tp"},
                                                      {caixaMssL2tp, "caixaMssL2tp"},
                                                      {caixaBitDeTamanhoL2tp, "caixaBitDeTamanhoL2tp"},
                                                      {caixaAvpsL2tp, "caixaAvpsL2tp"}};
    for (const auto& [w, nome] : nomes)
        w->setObjectName(QLatin1String(nome));

    form->addWidget(tituloDaSecaoL2tp(QStringLiteral("> COMO O SERVIDOR ATENDE")));
    form->addWidget(caixaLigadoL2tp);
    form->addWidget(notaDoFormL2tp(QStringLiteral("Vale depois de SALVAR e APLICAR AGORA. Desmarcado, o APLICAR "
                                                  "AGORA desliga o serviço e o INICIAR SERVIDOR é recusado.")));
    form->addWidget(caixaBootL2tp);
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Endereço de escuta"), campoEnderecoL2tp));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Porta"), campoPortaL2tp));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Perfil padrão"), seletorPerfilL2tp));
    form->addWidget(notaDoFormL2tp(
        QStringLiteral("É o perfil de quem discar sem perfil próprio: velocidade, endereços e DNS vêm dele.")));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Máximo de conexões ao mesmo tempo"), campoMaximoL2tp));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("MTU"), campoMtuL2tp));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("MRU"), campoMruL2tp));
    form->addWidget(notaDoFormL2tp(QStringLiteral("MTU alto demais no túnel faz página grande travar no meio do "
                                                  "carregamento, e parece problema do site.")));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("DNS primário"), campoDnsPrimarioL2tp));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("DNS secundário"), campoDnsSecundarioL2tp));
    form->addWidget(tituloDaSecaoL2tp(QStringLiteral("> COMO A SENHA É CONFERIDA")));
    form->addWidget(caixaPapL2tp);
    form->addWidget(notaDoFormL2tp(QStringLiteral("⚠️ O PAP manda a senha em texto claro. Deixe desligado a menos "
                                                  "que algum aparelho antigo não consiga entrar sem ele.")));
    form->addWidget(caixaChapL2tp);
    form->addWidget(caixaMschapL2tp);
    form->addWidget(caixaMschapV2L2tp);
    form->addWidget(notaDoFormL2tp(
        QStringLiteral("Desmarcando todos, ninguém consegue entrar — o servidor sobe e recusa todo mundo.")));
    form->addWidget(tituloDaSecaoL2tp(QStringLiteral("> IPSEC (a cifra do túnel)")));
    form->addWidget(caixaIpsecL2tp);
    form->addWidget(notaDoFormL2tp(QStringLiteral("⚠️ Sem IPsec o túnel atravessa a internet SEM CIFRA: quem "
                                                  "estiver no caminho lê tudo. E o Windows e o celular só entram "
                                                  "em L2TP com IPsec ligado.")));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Segredo do IPsec"), campoSegredoL2tp));
    form->addWidget(notaDoFormL2tp(QStringLiteral("O mesmo segredo tem de ser digitado em cada aparelho que for "
                                                  "entrar. Trocá-lo derruba todos os que já estão conectados.")));
    form->addWidget(tituloDaSecaoL2tp(QStringLiteral("> AJUSTES FINOS")));
    form->addWidget(linhaDoFormL2tp(QStringLiteral("Keepalive (s)"), campoKeepaliveL2tp));
    form->addWidget(caixaProxyArpL2tp);
    form->addWidget(notaDoFormL2tp(QStringLiteral("Com Proxy ARP quem entra pelo túnel é visto pelos outros como se "
                                                  "estivesse no mesmo cabo da rede local.")));
    form->addWidget(caixaMssL2tp);
    form->addWidget(
        notaDoFormL2tp(QStringLiteral("Costuma resolver o caso de \"conecta mas alguns sites não abrem\".")));
    form->addWidget(caixaBitDeTamanhoL2tp);
    form->addWidget(caixaAvpsL2tp);
    form->addStretch(1);
    aplicarTemaDoForm();
    connect(Tema::instancia(), &Tema::mudou, this, [this] { aplicarTemaDoForm(); });

    QScrollArea* rolagem = areaDeRolagem::criar();
    rolagem->setWidget(formL2tp);
    coluna->addWidget(rolagem, 1);

    auto* botoes = new QHBoxLayout;
    botaoSalvarL2tp = new BotaoCyber(QStringLiteral("SALVAR"), BotaoCyber::Primaria);
    botaoSalvarL2tp->setObjectName(QStringLiteral("botaoSalvarL2tp"));
    botaoSalvarL2tp->definirCompacto(true);
    botaoAplicarL2tp = new BotaoCyber(QStringLiteral("APLICAR AGORA"), BotaoCyber::Atencao);
    botaoAplicarL2tp->setObjectName(QStringLiteral("botaoAplicarL2tp"));
    botaoAplicarL2tp->definirCompacto(true);
    botaoAplicarL2tp->setToolTip(
        QStringLiteral("Regrava os arquivos do serviço e recarrega — derruba quem está conectado"));
    // Nothing to save or apply before a configuration was read.
    foco::definirDisponivel(botaoSalvarL2tp, false);
    foco::definirDisponivel(botaoAplicarL2tp, false);
    connect(botaoSalvarL2tp, &BotaoCyber::clicked, this, [this] { salvarConfig(); });
    connect(botaoAplicarL2tp, &BotaoCyber::clicked, this, [this] { aplicarConfig(); });
    botoes->addWidget(botaoSalvarL2tp);
    botoes->addWidget(botaoAplicarL2tp);
    botoes->addStretch(1);
    coluna->addLayout(botoes);
}

void AbaPppServidorL2tp::aoEntrar()
{
    recarregar();
}

void AbaPppServidorL2tp::aoSair()
{
    esquecerSegredoDigitado();
}

void AbaPppServidorL2tp::recarregar()
{
    const auto aoFalhar = [this](const QString& erro) { mostrarAviso(erro, Rotulo::Perigo); };
    ppp::pedirEstadoL2tp(this, [this, aoFalhar](bool ok, const ppp::EstadoDoServidorL2tp& estado, const QString& erro) {
        if (ok)
            mostrarEstado(estado);
        else
            aoFalhar(erro);
    });
    // The default profile's choices: read before the configuration, whose reply fills them.
    listas->lerPerfis(this, aoFalhar);
    ppp::pedirServidorL2tp(this, [this, aoFalhar](bool ok, const ppp::ServidorL2tp& config, const QString& erro) {
        if (ok) {
            mostrarConfig(config);
        } else {
            // A failed read is no ground for a save until a good one.
            configFoiLida = false;
            foco::definirDisponivel(botaoSalvarL2tp, false);
            aoFalhar(erro);
        }
    });
}

void AbaPppServidorL2tp::aplicarTemaDoForm()
{
    Tema* tema = Tema::instancia();
    const QFont fonte = tema->fonteMono(12, false);
    for (QCheckBox* c : formL2tp->findChildren<QCheckBox*>()) {
        c->setFont(fonte);
        c->setStyleSheet(tema->estiloCaixaDeSelecao());
    }
    seletorPerfilL2tp->setFont(fonte);
    seletorPerfilL2tp->setStyleSheet(tema->estiloSeletor());
}

void AbaPppServidorL2tp::esquecerSegredoDigitado()
{
    if (campoSegredoL2tp)
        campoSegredoL2tp->clear();
}

// ---- status row

void AbaPppServidorL2tp::mostrarEstado(const ppp::EstadoDoServidorL2tp& estado)
{
    estadoLido = estado;
    const bool rodando = estado.rodando;
    seloL2tp->definirTexto(rodando ? QStringLiteral("NO AR") : QStringLiteral("PARADO"));
    seloL2tp->definirTom(rodando ? Selo::Ok : Selo::Fraco);
    resumoL2tp->definirTexto(rodando ? QStringLiteral("O equipamento está atendendo conexões de VPN.")
                                     : QStringLiteral("O equipamento não está atendendo VPN."));
    botaoServidorL2tp->setText(rodando ? QStringLiteral("PARAR SERVIDOR") : QStringLiteral("INICIAR SERVIDOR"));
    botaoServidorL2tp->definirVariante(rodando ? BotaoCyber::Atencao : BotaoCyber::Primaria);
    foco::definirDisponivel(botaoServidorL2tp, Tela::podeAlterar());
    const auto dePe = [](bool sim, const char* parado) {
        return sim ? QStringLiteral("de pé") : QString::fromUtf8(parado);
    };
    linhaDosServicosL2tp->definirTexto(
        QStringList{QStringLiteral("proteção IPsec: %1").arg(dePe(estado.ipsecRodando, "parada")),
                    QStringLiteral("xl2tpd: %1").arg(dePe(estado.xl2tpdRodando, "parado")),
                    QStringLiteral("mpd5: %1").arg(dePe(estado.mpd5Rodando, "parado"))}
            .join(QStringLiteral("   ·   ")));
    linhaDosServicosL2tp->show();
}

void AbaPppServidorL2tp::alternarServidor()
{
    if (recusarSeSomenteLeitura())
        return;
    if (estadoLido.rodando) {
        Dialogo d(QStringLiteral("Parar o servidor de VPN?"), this);
        d.acrescentarTexto(QStringLiteral("Quem estiver conectado por VPN <b>cai na hora</b>, e ninguém novo consegue "
                                          "entrar."),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Se você mesmo estiver administrando o equipamento por dentro da VPN, perde "
                                          "o acesso agora."),
                           Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Parar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        ppp::pararServidorL2tp(this, concluirAlteracao());
        return;
    }
    ppp::iniciarServidorL2tp(this, concluirAlteracao());
}

// ---- configuration form

void AbaPppServidorL2tp::mostrarConfig(const ppp::ServidorL2tp& config)
{
    configLida = config;
    configFoiLida = true;
    caixaLigadoL2tp->setChecked(config.ligado);
    caixaBootL2tp->setChecked(config.sobeNoBoot);
    caixaPapL2tp->setChecked(config.authPap);
    caixaChapL2tp->setChecked(config.authChap);
    caixaMschapL2tp->setChecked(config.authMschap);
    caixaMschapV2L2tp->setChecked(config.authMschapV2);
    caixaIpsecL2tp->setChecked(config.ipsecLigado);
    caixaProxyArpL2tp->setChecked(config.proxyArp);
    caixaMssL2tp->setChecked(config.ajusteDeMss);
    caixaBitDeTamanhoL2tp->setChecked(config.bitDeTamanho);
    caixaAvpsL2tp->setChecked(config.esconderAvps);

    campoEnderecoL2tp->definirValor(config.enderecoDeEscuta);
    campoDnsPrimarioL2tp->definirValor(config.dnsPrimario);
    campoDnsSecundarioL2tp->definirValor(config.dnsSecundario);
    campoPortaL2tp->definirValor(QString::number(config.portaDeEscuta));
    campoMaximoL2tp->definirValor(QString::number(config.maximoDeSessoes));
    campoMtuL2tp->definirValor(QString::number(config.mtu));
    campoMruL2tp->definirValor(QString::number(config.mru));
    campoKeepaliveL2tp->definirValor(QString::number(config.intervaloDeVerificacao));

    // The secret read from the appliance never goes into the field.
    campoSegredoL2tp->clear();
    campoSegredoL2tp->setPlaceholderText(config.segredoIpsec.isEmpty() ? kL2tpDicaSegredoNovo
                                                                       : kL2tpDicaSegredoGuardado);

    preencherPerfis(config.perfilPadrao);

    foco::definirDisponivel(botaoSalvarL2tp, Tela::podeAlterar());
    foco::definirDisponivel(botaoAplicarL2tp, Tela::podeAlterar());
}

void AbaPppServidorL2tp::preencherPerfis(const QString& escolhido)
{
    const QSignalBlocker bloqueio(seletorPerfilL2tp);
    const QList<ppp::PerfilDeAcesso>& perfis = listas->perfis();
    QStringList textos;
    QStringList valores;
    textos.reserve(perfis.size() + 2);
    valores.reserve(perfis.size() + 2);
    textos.append(QStringLiteral("(nenhum)"));
    valores.append(QString());
    int atual = escolhido.isEmpty() ? 0 : -1;
    for (const ppp::PerfilDeAcesso& p : perfis) {
        if (atual < 0 && p.nome == escolhido)
            atual = int(textos.size());
        textos.append(textoDeEscolha(p.nome)); // shown bounded and clean; the value whole
        valores.append(p.nome);
    }
    if (atual < 0) {
        atual = int(textos.size());
        textos.append(textoDeEscolha(QStringLiteral("%1  (não existe mais)").arg(escolhido)));
        valores.append(escolhido);
    }
    static_cast<EscolhasDePerfil*>(seletorPerfilL2tp->model())->trocar(std::move(textos), std::move(valores));
    seletorPerfilL2tp->setCurrentIndex(atual);
}

ppp::ServidorL2tp AbaPppServidorL2tp::lerConfig() const
{
    ppp::ServidorL2tp s = configLida;
    s.ligado = caixaLigadoL2tp->isChecked();
    s.sobeNoBoot = caixaBootL2tp->isChecked();
    s.authPap = caixaPapL2tp->isChecked();
    s.authChap = caixaChapL2tp->isChecked();
    s.authMschap = caixaMschapL2tp->isChecked();
    s.authMschapV2 = caixaMschapV2L2tp->isChecked();
    s.ipsecLigado = caixaIpsecL2tp->isChecked();
    s.proxyArp = caixaProxyArpL2tp->isChecked();
    s.ajusteDeMss = caixaMssL2tp->isChecked();
    s.bitDeTamanho = caixaBitDeTamanhoL2tp->isChecked();
    s.esconderAvps = caixaAvpsL2tp->isChecked();

    s.enderecoDeEscuta = campoEnderecoL2tp->valor().trimmed();
    s.dnsPrimario = campoDnsPrimarioL2tp->valor().trimmed();
    s.dnsSecundario = campoDnsSecundarioL2tp->valor().trimmed();

    bool ok = false;
    s.portaDeEscuta = numeroDoCampoL2tp(campoPortaL2tp, &ok);
    s.maximoDeSessoes = numeroDoCampoL2tp(campoMaximoL2tp, &ok);
    s.intervaloDeVerificacao = numeroDoCampoL2tp(campoKeepaliveL2tp, &ok);
    // An empty MTU or MRU is the usual 1460, its placeholder.
    s.mtu = campoMtuL2tp->valor().trimmed().isEmpty() ? kL2tpPadraoMtu.toInt() : numeroDoCampoL2tp(campoMtuL2tp, &ok);
    s.mru = campoMruL2tp->valor().trimmed().isEmpty() ? kL2tpPadraoMtu.toInt() : numeroDoCampoL2tp(campoMruL2tp, &ok);

    s.perfilPadrao = seletorPerfilL2tp->currentData(Qt::UserRole).toString();
    // Exactly as typed; an empty field keeps the stored secret.
    if (!campoSegredoL2tp->valor().isEmpty())
        s.segredoIpsec = campoSegredoL2tp->valor();
    // intervaloDeHello travels from the configuration read, untouched.
    return s;
}

void AbaPppServidorL2tp::salvarConfig()
{
    const auto recusar = [this](const QString& texto) { mostrarAviso(texto, Rotulo::Perigo); };
    if (recusarSeSomenteLeitura())
        return;
    if (!configFoiLida) {
        recusar(ppp::kFalhaAoLerConfigL2tp);
        return;
    }
    for (const QString& erro :
         {ppp::validarPortaDeEscuta(campoPortaL2tp->valor()), ppp::validarMaximoDeSessoes(campoMaximoL2tp->valor()),
          ppp::validarIntervaloDeVerificacao(campoKeepaliveL2tp->valor())}) {
        if (!erro.isEmpty()) {
            recusar(erro);
            return;
        }
    }
    // MTU and MRU: empty means 1460; anything but a whole number is refused
    // rather than sent as 0. Their range is the appliance's business.
    const std::pair<CampoCyber*, QString> numeros[] = {
        {campoMtuL2tp, QStringLiteral("O MTU tem de ser um número inteiro (vazio = 1460).")},
        {campoMruL2tp, QStringLiteral("O MRU tem de ser um número inteiro (vazio = 1460).")}};
    for (const auto& [campo, erro] : numeros) {
        bool ok = true;
        if (!campo->valor().trimmed().isEmpty())
            numeroDoCampoL2tp(campo, &ok);
        if (!ok) {
            recusar(erro);
            return;
        }
    }
    for (const auto& [rotulo, campo] : {std::pair{QStringLiteral("Endereço de escuta"), campoEnderecoL2tp},
                                        std::pair{QStringLiteral("DNS primário"), campoDnsPrimarioL2tp},
                                        std::pair{QStringLiteral("DNS secundário"), campoDnsSecundarioL2tp}}) {
        if (const QString erro = dominio::validarLinhaUnica(rotulo, campo->valor()); !erro.isEmpty()) {
            recusar(erro);
            return;
        }
    }
    if (!campoSegredoL2tp->valor().isEmpty()) {
        const QString erro = ppp::validarSegredoDoIpsec(campoSegredoL2tp->valor());
        if (!erro.isEmpty()) {
            recusar(erro);
            return;
        }
    }
    const ppp::ServidorL2tp s = lerConfig();
    if (const QString erro = ppp::validarServidorL2tp(s); !erro.isEmpty()) {
        recusar(erro);
        return;
    }
    if (ppp::semMudanca(s)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    if (!s.authPap && !s.authChap && !s.authMschap && !s.authMschapV2) {
        Dialogo d(QStringLiteral("Nenhum método de senha marcado"), this);
        d.acrescentarTexto(QStringLiteral("Sem PAP, CHAP, MS-CHAP ou MS-CHAP v2 <b>ninguém consegue entrar</b>. O "
                                          "servidor sobe e recusa todo mundo."),
                           Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Salvar assim mesmo"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    if (s.ligado && !s.ipsecLigado) {
        Dialogo d(QStringLiteral("Túnel sem cifra?"), this);
        d.acrescentarTexto(QStringLiteral("Sem IPsec o L2TP atravessa a internet <b>sem cifra nenhuma</b>: quem "
                                          "estiver no caminho lê as senhas e os dados."),
                           Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("E o Windows e o celular só entram em L2TP com IPsec ligado."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Salvar sem cifra"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    if (s.ipsecLigado && s.segredoIpsec.trimmed().isEmpty()) {
        recusar(QStringLiteral("Com IPsec ligado é preciso um segredo — sem ele nenhum aparelho consegue fechar o "
                               "túnel."));
        return;
    }
    // A refused save is not followed by a reload: the form keeps what was
    // typed, with the appliance's reason beside the field it names.
    const QString chave = QStringLiteral("l2tp:salvar");
    if (!comecarOrdem(chave, botaoSalvarL2tp))
        return;
    ppp::salvarServidorL2tp(
        this, s, [concluir = concluirGravacao(chave, camposDoFormulario())](const dominio::ResultadoDeAlteracao& r) {
            dominio::ResultadoDeAlteracao salvo = r;
            if (salvo.ok && salvo.mensagem.isEmpty())
                salvo.mensagem = QStringLiteral("Configuração salva. Use APLICAR AGORA para valer no serviço.");
            concluir(salvo);
        });
}

CamposDoFormulario AbaPppServidorL2tp::camposDoFormulario() const
{
    return {{QStringLiteral("enabled"), caixaLigadoL2tp},
            {QStringLiteral("load_on_boot"), caixaBootL2tp},
            {QStringLiteral("listen_address"), campoEnderecoL2tp},
            {QStringLiteral("listen_port"), campoPortaL2tp},
            {QStringLiteral("default_profile"), seletorPerfilL2tp},
            {QStringLiteral("max_sessions"), campoMaximoL2tp},
            {QStringLiteral("mtu"), campoMtuL2tp},
            {QStringLiteral("mru"), campoMruL2tp},
            {QStringLiteral("dns_primary"), campoDnsPrimarioL2tp},
            {QStringLiteral("dns_secondary"), campoDnsSecundarioL2tp},
            {QStringLiteral("auth_pap"), caixaPapL2tp},
            {QStringLiteral("auth_chap"), caixaChapL2tp},
            {QStringLiteral("auth_mschap"), caixaMschapL2tp},
            {QStringLiteral("auth_mschapv2"), caixaMschapV2L2tp},
            {QStringLiteral("ipsec_enabled"), caixaIpsecL2tp},
            {QStringLiteral("ipsec_psk"), campoSegredoL2tp},
            {QStringLiteral("keepalive"), campoKeepaliveL2tp},
            {QStringLiteral("proxy_arp"), caixaProxyArpL2tp},
            {QStringLiteral("tcp_mss_fix"), caixaMssL2tp},
            {QStringLiteral("l2tp_length_bit"), caixaBitDeTamanhoL2tp},
            {QStringLiteral("l2tp_hidden_avps"), caixaAvpsL2tp}};
}

void AbaPppServidorL2tp::aplicarConfig()
{
    if (recusarSeSomenteLeitura())
        return;
    Dialogo d(QStringLiteral("Aplicar a configuração do servidor L2TP?"), this);
    d.acrescentarTexto(QStringLiteral("Os arquivos do serviço são regravados e ele recarrega. <b>Quem está conectado "
                                      "agora cai</b> e precisa reconectar."),
                       Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Aplicar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ppp::aplicarServidorL2tp(this, concluirAlteracao());
}

} // namespace zuna
