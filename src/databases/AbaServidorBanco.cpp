#include "databases/AbaServidorBanco.h"

#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Preservacao.h"
#include "databases/CartaoDoServidorBanco.h"
#include "databases/OrdensDeBanco.h"
#include "databases/PainelEmDialogo.h"
#include "shell/Acessibilidade.h"
#include "shell/AreaDeRolagem.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include "shell/EscolhaLonga.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace zuna {

namespace bancos = dominio::bancos;
namespace leitura = dominio::leitura;

namespace {

const QString kSemValorServidor = QStringLiteral("—");

BotaoCyber* botaoCompactoDoServidor(const QString& texto, BotaoCyber::Variante variante, const QString& dica,
                                    QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// What a number variable's field shows: the whole number the server gave, or
// the catalogue default when it gave none. A value that is not a plain whole
// number ("1G", "10.000000", 0.5) is shown as the server wrote it; untouched,
// it goes back so.
QString textoDeNumeroLido(const bancos::Variaveis& lidas, const bancos::VariavelDoServidor& v)
{
    const QJsonValue bruto = lidas.valores.value(v.chave);
    if (bruto.isString() && !bruto.toString().trimmed().isEmpty()) {
        bool ok = false;
        bruto.toString().trimmed().toInt(&ok, 10);
        if (!ok)
            return bruto.toString().trimmed();
    }
    // A number the field cannot hold as a whole 32-bit value (2.5,
    // 5000000000) is shown whole, as the server wrote it.
    if (bruto.isDouble() && !dominio::inteiroTolerante(bruto))
        return bancos::valorEmTexto(lidas, v.chave);
    bool padraoOk = false;
    int padrao = v.padrao.toInt(&padraoOk, 10);
    if (!padraoOk)
        padrao = 0;
    return QString::number(bancos::valorInteiro(lidas, v.chave, padrao));
}

// What the port field shows: the port read as a whole number (a number or a
// text), else what the tool wrote there, so a value the form cannot hold is
// seen as it is and goes back so while untouched.
QString textoDaPortaLida(const bancos::Conexao& lida)
{
    const QJsonValue bruto = lida.lido.value(QLatin1String("port"));
    if (lida.lido.isEmpty() || dominio::inteiroTolerante(bruto))
        return lida.porta == 0 && bruto.isUndefined() ? QString() : QString::number(lida.porta);
    if (bruto.isString())
        return bruto.toString().trimmed();
    if (bruto.isDouble())
        return QString::number(bruto.toDouble(), 'g', QLocale::FloatingPointShortest);
    return QString();
}

} // namespace

AbaServidorBanco::AbaServidorBanco(bancos::Motor motor, Rotulo* resumo, QWidget* painelDeContas,
                                   QWidget* painelDeConsultas, QWidget* pai)
    : PaginaDeAba(pai),
      motor(motor),
      nome(bancos::nomeDoServidor(motor)),
      resumo(resumo),
      painelDeContas(painelDeContas),
      painelDeConsultas(painelDeConsultas)
{
    montar();
}

void AbaServidorBanco::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    const auto [rolagem, conteudo, pilha] = areaDeRolagem::pagina(this, {0, 8, 0, 0}, 6);

    pilha->addWidget(montarCaixaDeAcesso(conteudo));
    pilha->addWidget(montarCartoes(conteudo));
    pilha->addSpacing(4);
    montarConexao(conteudo, pilha);
    pilha->addSpacing(8);
    pilha->addWidget(montarCabecalhoDeAjustes(conteudo));
    montarVariaveis(conteudo, pilha);
    pilha->addStretch(1);
    coluna->addWidget(rolagem, 1);

    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    botaoSalvar = botaoCompactoDoServidor(QStringLiteral("SALVAR E TESTAR"), BotaoCyber::Primaria, QString(), this);
    connect(botaoSalvar, &QAbstractButton::clicked, this, [this] { salvarAjustes(); });
    botoes->addWidget(botaoSalvar);
    if (bancos::permiteRedefinirAdministrador(motor)) {
        auto* trocar = botaoCompactoDoServidor(QStringLiteral("TROCAR SENHA DO ADMINISTRADOR"), BotaoCyber::Perigo,
                                               QStringLiteral("Para o banco, troca a senha e sobe de novo"), this);
        connect(trocar, &QAbstractButton::clicked, this, [this, trocar] { abrirResetDeAdministrador(trocar); });
        botoes->addWidget(trocar);
        if (!Tela::podeAlterar())
            desabilitarComMotivo(trocar, trocar->text(), QStringLiteral("sua sessão é somente leitura."));
    }
    if (!Tela::podeAlterar())
        desabilitarComMotivo(botaoSalvar, botaoSalvar->text(), QStringLiteral("sua sessão é somente leitura."));
    botoes->addStretch(1);
    coluna->addLayout(botoes);
}

QWidget* AbaServidorBanco::montarCaixaDeAcesso(QWidget* pai)
{
    caixaDeAcesso = new QWidget(pai);
    auto* coluna = new QVBoxLayout(caixaDeAcesso);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(6);
    rotuloDeAcesso = new Rotulo(QString(), 12, Rotulo::Perigo, caixaDeAcesso);
    rotuloDeAcesso->definirNegrito(true);
    rotuloDeAcesso->definirQuebraDeLinha(true);
    coluna->addWidget(rotuloDeAcesso);

    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(8);
    botaoDeAcesso = botaoCompactoDoServidor(QStringLiteral("CORRIGIR A SENHA AQUI"), BotaoCyber::Primaria, QString(),
                                            caixaDeAcesso);
    connect(botaoDeAcesso, &QAbstractButton::clicked, this, &AbaServidorBanco::clicarAcesso);
    linha->addWidget(botaoDeAcesso);
    if (bancos::permiteRedefinirAdministrador(motor)) {
        auto* redefinir = botaoCompactoDoServidor(
            QStringLiteral("REDEFINIR SENHA DO ROOT"), BotaoCyber::Perigo,
            QStringLiteral("Para o banco, troca a senha e sobe de novo — para quando a senha foi perdida"),
            caixaDeAcesso);
        connect(redefinir, &QAbstractButton::clicked, this,
                [this, redefinir] { abrirResetDeAdministrador(redefinir); });
        linha->addWidget(redefinir);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);
    caixaDeAcesso->hide();
    return caixaDeAcesso;
}

QWidget* AbaServidorBanco::montarCartoes(QWidget* pai)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(8);
    Rotulo** valores[] = {&valorVersao, &valorNoAr, &valorConexoes, &valorConsultas};
    const char* legendas[] = {"VERSÃO", "NO AR HÁ", "CONEXÕES", "CONSULTAS"};
    for (int i = 0; i < 4; ++i) {
        auto* cartao = new CartaoDoServidorBanco(QString::fromUtf8(legendas[i]), linha);
        *valores[i] = cartao->valor();
        caixa->addWidget(cartao, 1);
    }
    return linha;
}

QWidget* AbaServidorBanco::montarCabecalhoDeAjustes(QWidget* pai)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(8);
    auto* titulo = new Rotulo(QStringLiteral("> AJUSTES DO SERVIDOR"), 12, Rotulo::Ciano, linha);
    titulo->definirNegrito(true);
    caixa->addWidget(titulo, 1);
    botaoUsuarios = botaoCompactoDoServidor(QStringLiteral("USUÁRIOS"), BotaoCyber::Neutra,
                                            QStringLiteral("As contas que entram neste banco e o que cada uma pode "
                                                           "fazer"),
                                            linha);
    connect(botaoUsuarios, &QAbstractButton::clicked, this, [this] {
        abrirPainelEmDialogo(painelDeContas, QStringLiteral("Usuários do %1").arg(nome), tela() ? tela() : window());
    });
    caixa->addWidget(botaoUsuarios);
    botaoProcessos = botaoCompactoDoServidor(QStringLiteral("PROCESSOS"), BotaoCyber::Neutra,
                                             QStringLiteral("As consultas que estão rodando agora"), linha);
    connect(botaoProcessos, &QAbstractButton::clicked, this, [this] {
        abrirPainelEmDialogo(painelDeConsultas, QStringLiteral("Consultas em execução no %1").arg(nome),
                             tela() ? tela() : window());
    });
    caixa->addWidget(botaoProcessos);
    return linha;
}

CampoCyber* AbaServidorBanco::adicionarLinhaDeCampo(QWidget* pai, QBoxLayout* layout, const QString& rotulo,
                                                    const QString& dica)
{
    auto* linha = new QWidget(pai);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(10);
    auto* r = new Rotulo(rotulo, 12, Rotulo::Texto, linha);
    if (rotulo.size() > 48)
        r->definirQuebraDeLinha(true);
    r->setFixedWidth(260);
    caixa->addWidget(r);
    auto* campo = new CampoCyber(dica, linha);
    acessibilidade::rotular(r, campo);
    caixa->addWidget(campo, 1);
    layout->addWidget(linha);
    return campo;
}

void AbaServidorBanco::montarConexao(QWidget* pai, QBoxLayout* pilha)
{
    auto* titulo = new Rotulo(QStringLiteral("> COMO O EQUIPAMENTO FALA COM O BANCO"), 12, Rotulo::Ciano, pai);
    titulo->definirNegrito(true);
    pilha->addWidget(titulo);
    auto* nota = new Rotulo(QStringLiteral("Estes dados são do painel e do Zuna BOX, não dos programas dos clientes. "
                                           "Errar aqui derruba as telas de banco — não o banco."),
                            11, Rotulo::Atencao, pai);
    nota->definirQuebraDeLinha(true);
    pilha->addWidget(nota);
    campoEndereco = adicionarLinhaDeCampo(pai, pilha, QStringLiteral("Endereço"), QStringLiteral("127.0.0.1"));
    // Each engine's own port and administrator as examples.
    campoPorta =
        adicionarLinhaDeCampo(pai, pilha, QStringLiteral("Porta"), QString::number(bancos::portaPadrao(motor)));
    campoConta = adicionarLinhaDeCampo(pai, pilha, QStringLiteral("Conta de administração"),
                                       bancos::contaDeAdministrador(motor));
    campoSenha = adicionarLinhaDeCampo(pai, pilha, QStringLiteral("Senha"), QStringLiteral("vazio = não mexer"));
    campoSenha->setEchoMode(QLineEdit::Password);
    if (motor == bancos::Firebird)
        campoPasta =
            adicionarLinhaDeCampo(pai, pilha, QStringLiteral("Pasta dos bancos"), QStringLiteral("/var/db/firebird"));
}

QString AbaServidorBanco::dicaDaChaveDoBanco(const bancos::VariavelDoServidor& v)
{
    return QStringLiteral("%1 — na configuração do servidor: %2").arg(v.rotulo, v.chave);
}

void AbaServidorBanco::montarVariaveis(QWidget* pai, QBoxLayout* pilha)
{
    auto* nota = new Rotulo(QStringLiteral("Só passam a valer depois de reiniciar o banco. Valor grande demais faz o "
                                           "serviço não subir — suba aos poucos."),
                            11, Rotulo::Atencao, pai);
    nota->definirQuebraDeLinha(true);
    pilha->addWidget(nota);
    const QFont fonte = Tema::instancia()->fonteMono(12, false);
    for (const bancos::VariavelDoServidor& v : bancos::catalogoDeVariaveis(motor)) {
        CampoDeVariavel c;
        c.variavel = v;
        if (v.tipo == bancos::Escolha) {
            auto* linha = new QWidget(pai);
            auto* caixa = new QHBoxLayout(linha);
            caixa->setContentsMargins(0, 0, 0, 0);
            caixa->setSpacing(10);
            auto* r = new Rotulo(v.rotulo, 12, Rotulo::Texto, linha);
            if (v.rotulo.size() > 48)
                r->definirQuebraDeLinha(true);
            r->setFixedWidth(260);
            caixa->addWidget(r);
            c.caixaDeOpcoes = new QComboBox(linha);
            c.caixaDeOpcoes->setFont(fonte);
            // A long value the server holds never widens the window.
            c.caixaDeOpcoes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            c.caixaDeOpcoes->setMinimumContentsLength(12);
            for (const auto& [valor, rotulo] : v.opcoes)
                acrescentarItem(c.caixaDeOpcoes, rotulo, valor);
            acessibilidade::rotular(r, c.caixaDeOpcoes);
            caixa->addWidget(c.caixaDeOpcoes, 1);
            pilha->addWidget(linha);
        } else if (v.tipo == bancos::LigaDesliga) {
            c.caixaDeMarcar = new QCheckBox(v.rotulo, pai);
            c.caixaDeMarcar->setFont(fonte);
            pilha->addWidget(c.caixaDeMarcar);
        } else {
            c.campo = adicionarLinhaDeCampo(pai, pilha, v.rotulo, v.padrao);
        }
        // The field shows its label; its tooltip names the key it is in the
        // server's configuration, as the help page does beside the label.
        QWidget* campoDaChave = c.caixaDeOpcoes ? static_cast<QWidget*>(c.caixaDeOpcoes)
            : c.caixaDeMarcar                   ? static_cast<QWidget*>(c.caixaDeMarcar)
                                                : static_cast<QWidget*>(c.campo);
        definirDicaSimples(campoDaChave, dicaDaChaveDoBanco(v));
        if (!v.dica.isEmpty()) {
            auto* dica = new Rotulo(v.dica, 10, Rotulo::Fraco, pai);
            dica->definirQuebraDeLinha(true);
            pilha->addWidget(dica);
        }
        camposDeVariavel.append(c);
    }
    aplicarEstiloDosSeletores();
    connect(Tema::instancia(), &Tema::mudou, this, &AbaServidorBanco::aplicarEstiloDosSeletores);
}

void AbaServidorBanco::aplicarEstiloDosSeletores()
{
    for (const CampoDeVariavel& c : camposDeVariavel) {
        if (c.caixaDeOpcoes)
            c.caixaDeOpcoes->setStyleSheet(Tema::instancia()->estiloSeletor());
        if (c.caixaDeMarcar)
            c.caixaDeMarcar->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
    }
}

void AbaServidorBanco::aoSair()
{
    campoSenha->clear();
}

void AbaServidorBanco::preencherConexao(const bancos::Conexao& lida)
{
    conexao = lida;
    // After a save that failed, what the user typed stays; the next save
    // starts from this read.
    if (manterConexaoDigitada) {
        manterConexaoDigitada = false;
        return;
    }
    campoEndereco->definirValor(lida.host);
    campoPorta->definirValor(textoDaPortaLida(lida));
    preenchidos.lembrar(QStringLiteral("conexao:porta"), campoPorta->valor());
    campoConta->definirValor(lida.usuarioAdmin);
    if (campoPasta)
        campoPasta->definirValor(lida.pastaDosBancos);
}

void AbaServidorBanco::preencherVariaveis(const bancos::Variaveis& lidas)
{
    variaveis = lidas;
    if (manterVariaveisDigitadas) {
        manterVariaveisDigitadas = false;
        return;
    }
    const QString kAtual = QStringLiteral("  (o atual)");
    for (CampoDeVariavel& c : camposDeVariavel) {
        const bancos::VariavelDoServidor& v = c.variavel;
        if (c.caixaDeMarcar) {
            c.caixaDeMarcar->setChecked(bancos::valorLigado(lidas, v.chave));
        } else if (c.caixaDeOpcoes) {
            QComboBox* caixa = c.caixaDeOpcoes;
            // The extra item of an earlier fill goes; this fill adds its own.
            if (caixa->count() > v.opcoes.size())
                caixa->removeItem(0);
            QString t = bancos::valorEmTexto(lidas, v.chave).trimmed();
            if (t.isEmpty())
                t = v.padrao;
            int indice = caixa->findData(t);
            if (indice < 0) {
                // A value the options do not know stays, shown as it is.
                inserirItem(caixa, 0, t + kAtual, t);
                indice = 0;
            }
            caixa->setCurrentIndex(indice);
        } else if (v.tipo == bancos::Numero) {
            c.campo->definirValor(textoDeNumeroLido(lidas, v));
        } else {
            const QString t = bancos::valorEmTexto(lidas, v.chave).trimmed();
            c.campo->definirValor(t.isEmpty() ? v.padrao : t);
        }
        preenchidos.lembrar(v.chave, c.valorMostrado());
    }
}

AbaServidorBanco::PerguntaDeExposicao AbaServidorBanco::perguntaDeExposicao(bancos::Motor motor, const QString& antes,
                                                                            const QString& depois)
{
    PerguntaDeExposicao p;
    if (bancos::chaveDeAcesso(motor).isEmpty())
        return p;
    const int alcanceAntes = bancos::alcanceDoBanco(motor, antes);
    const int alcanceDepois = bancos::alcanceDoBanco(motor, depois);
    if (alcanceDepois == 1 && alcanceAntes != 1) {
        p.perguntar = true;
        p.titulo = QStringLiteral("Abrir o banco para a rede?");
        p.texto = QStringLiteral("O banco passa a aceitar conexão de <b>outras máquinas</b>, e não só de dentro do "
                                 "equipamento.");
        p.botao = QStringLiteral("Abrir");
    } else if (alcanceDepois == 2 && alcanceAntes == 0) {
        p.perguntar = true;
        p.titulo = QStringLiteral("Este valor pode abrir o banco para a rede");
        p.texto = QStringLiteral("Com este valor não é possível dizer quem alcança o banco — e no %1 o padrão, quando "
                                 "não está definido, é aceitar conexão de <b>qualquer máquina</b>.")
                      .arg(escaparHtml(bancos::nomeDoServidor(motor)));
        p.botao = QStringLiteral("Gravar assim mesmo");
    }
    return p;
}

QString AbaServidorBanco::textoNoAr(qint64 s)
{
    if (s < 1)
        return QString();
    if (s < 60)
        return QStringLiteral("%1 s").arg(s);
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    if (s < 86400)
        return QStringLiteral("%1 h %2 min").arg(s / 3600).arg((s / 60) % 60);
    return QStringLiteral("%1 d %2 h").arg(s / 86400).arg((s / 3600) % 24);
}

int AbaServidorBanco::contagemDeConexoes(const QJsonObject& dados)
{
    if (leitura::contem(dados, "threads"))
        return leitura::inteiro(dados, "threads", 0);
    return leitura::inteiro(dados, "connections", -1);
}

QString AbaServidorBanco::textoDeConsultas(const QJsonObject& dados)
{
    bool tem = false;
    const qint64 n = leitura::inteiroLongo(dados, "questions", &tem);
    return tem ? QString::number(n) : QString();
}

QString AbaServidorBanco::resumoComAcesso(const QJsonObject& dados, int conexoes, bool comBases)
{
    QStringList partes;
    const int bases = leitura::inteiro(dados, "db_count", -1);
    if (comBases && bases >= 0)
        partes << QStringLiteral("%1 banco(s)").arg(bases);
    const int porta = leitura::inteiro(dados, "port", 0);
    if (porta > 0)
        partes << QStringLiteral("porta %1").arg(porta);
    if (conexoes >= 0)
        partes << QStringLiteral("%1 conexão(ões)").arg(conexoes);
    return partes.join(QStringLiteral("   ·   "));
}

void AbaServidorBanco::definirValor(Rotulo* valor, const QString& texto)
{
    const QString mostrado = texto.isEmpty() ? kSemValorServidor : texto;
    valor->definirTexto(mostrado);
    definirDicaSimples(valor, texto);
}

void AbaServidorBanco::definirTextoDoResumo(const QString& texto)
{
    resumo->definirTexto(texto);
    definirDicaSimples(resumo, texto);
}

void AbaServidorBanco::basesLidas(bool lidas)
{
    if (basesNaoLidas == !lidas)
        return;
    basesNaoLidas = !lidas;
    if (estadoLido)
        mostrarEstadoDoServidor(*estadoLido);
}

void AbaServidorBanco::mostrarEstadoDoServidor(const dominio::servico::Estado& estado)
{
    estadoLido = estado;
    if (!(estado.valido && estado.instalado && estado.rodando)) {
        definirTextoDoResumo(QString());
        for (Rotulo* v : {valorVersao, valorNoAr, valorConexoes, valorConsultas})
            definirValor(v, QString());
        caixaDeAcesso->hide();
        return;
    }
    const QJsonObject& dados = estado.dados;
    const int conexoes = contagemDeConexoes(dados);
    definirValor(valorVersao, estado.versao);
    definirValor(valorNoAr, textoNoAr(estado.segundosNoAr));
    definirValor(valorConexoes, conexoes < 0 ? QString() : QString::number(conexoes));
    definirValor(valorConsultas, textoDeConsultas(dados));

    // Only an explicit answer other than yes ("true", 1...) means the panel
    // cannot log in.
    const bool semAcesso =
        leitura::contem(dados, "conectado") && !dominio::lerBooleano(dados, "conectado", false);
    if (!semAcesso) {
        caixaDeAcesso->hide();
        // The count of bases is the state read's, but it speaks of the bases
        // list: it is never said while that list fails to read.
        definirTextoDoResumo(resumoComAcesso(dados, conexoes, !basesNaoLidas));
        return;
    }
    QString motivo = leitura::texto(dados, "motivo");
    if (motivo.isEmpty())
        motivo = QStringLiteral("o Zuna não consegue entrar neste servidor.");
    definirTextoDoResumo(QStringLiteral("SEM ACESSO — o Zuna não está entrando neste servidor (veja a aba Servidor)"));
    motivoDeAcesso = leitura::texto(dados, "motivo_codigo");
    rotuloDeAcesso->definirTexto(QStringLiteral("SEM ACESSO — %1").arg(motivo));
    if (motivoDeAcesso == QLatin1String("unix_socket")) {
        botaoDeAcesso->setText(QStringLiteral("ENTRAR PELO SISTEMA (SEM SENHA)"));
        botaoDeAcesso->setToolTip(QStringLiteral("Limpa o campo de senha e testa: o Zuna passa a entrar pelo socket, "
                                                 "como o root do sistema"));
    } else {
        botaoDeAcesso->setText(QStringLiteral("CORRIGIR A SENHA AQUI"));
        botaoDeAcesso->setToolTip(QStringLiteral("Leva o cursor para o campo de senha de administração, logo abaixo"));
    }
    caixaDeAcesso->show();
}

void AbaServidorBanco::clicarAcesso()
{
    if (motivoDeAcesso == QLatin1String("unix_socket")) {
        if (campoSenha)
            campoSenha->clear();
        salvarAjustes(true);
        return;
    }
    if (campoSenha) {
        campoSenha->setFocus(Qt::OtherFocusReason);
        campoSenha->selectAll();
    }
}

QString AbaServidorBanco::conferirAntesDeSalvar() const
{
    QString erro = bancos::validarEnderecoDoBanco(campoEndereco->valor());
    // A port left as read goes back as the tool wrote it.
    if (erro.isEmpty() && preenchidos.editado(QStringLiteral("conexao:porta"), campoPorta->valor()))
        erro = bancos::validarPorta(campoPorta->valor());
    if (erro.isEmpty())
        erro = dominio::validarLinhaUnica(QStringLiteral("Conta de administração"), campoConta->valor());
    if (erro.isEmpty() && !campoSenha->valor().isEmpty())
        erro = bancos::validarSenha(campoSenha->valor());
    // Only what the user edited is checked: a value left as read goes back
    // as the server wrote it, whatever its form.
    for (const CampoDeVariavel& c : camposDeVariavel) {
        if (!erro.isEmpty())
            break;
        if (!c.campo || !c.tocado(preenchidos))
            continue;
        if (c.variavel.tipo == bancos::Numero)
            erro = bancos::validarFaixa(c.campo->valor(), c.variavel.rotulo, c.variavel.minimo, c.variavel.maximo);
        else
            erro = dominio::validarLinhaUnica(c.variavel.rotulo, c.campo->valor());
    }
    if (erro.isEmpty() && campoPasta) {
        erro = bancos::validarPastaDoFirebird(campoPasta->valor());
        if (erro.isEmpty())
            erro = dominio::validarLinhaUnica(QStringLiteral("Pasta dos bancos"), campoPasta->valor());
    }
    return erro;
}

bool AbaServidorBanco::confirmarExposicao(const bancos::Variaveis& novas)
{
    const QString chave = bancos::chaveDeAcesso(motor);
    if (chave.isEmpty())
        return true;
    const PerguntaDeExposicao p =
        perguntaDeExposicao(motor, bancos::valorEmTexto(variaveis, chave), bancos::valorEmTexto(novas, chave));
    if (!p.perguntar)
        return true;
    Dialogo d(p.titulo, tela() ? tela() : window());
    d.acrescentarTexto(p.texto, Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Só faça isso se algum programa de fora precisar — e feche a porta no firewall "
                                      "para o resto."),
                       Rotulo::Fraco);
    d.definirBotoes(p.botao, BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    return d.exec() == QDialog::Accepted;
}

void AbaServidorBanco::salvarAjustes(bool pelaSocket)
{
    if (recusarSeSomenteLeitura())
        return;
    // One save at a time: its button is back when the last step answers.
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("ajustes"));
    if (ordemEmAndamento(chave))
        return;
    // A save rebuilds both documents from what was read: without a read it
    // would write defaults over the appliance's settings.
    if (!conexao.valido || !variaveis.valido) {
        mostrarAviso(QStringLiteral("Os ajustes deste banco ainda não foram lidos — nada foi gravado."),
                     Rotulo::Perigo);
        return;
    }
    const QString erro = conferirAntesDeSalvar();
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }

    bancos::Conexao nova = conexao;
    nova.host = campoEndereco->valor();
    bool portaOk = false;
    nova.porta = campoPorta->valor().trimmed().toInt(&portaOk, 10);
    if (!portaOk)
        nova.porta = 0;
    nova.usuarioAdmin = campoConta->valor();
    // The socket button saves with no password: the stored one is not sent
    // over, and the tool's test then enters through the system socket.
    nova.senhaAdmin = pelaSocket ? QString() : campoSenha->valor();
    if (campoPasta)
        nova.pastaDosBancos = campoPasta->valor();
    // A connection form left as read is not saved again: its save is what
    // the socket button sends, and it would change how the tools log in.
    const bool conexaoTocada = pelaSocket || !nova.senhaAdmin.isEmpty()
        || bancos::documentoDeConexao(motor, nova) != bancos::documentoDeConexao(motor, conexao);

    // A value left as read goes in the type the save writes when the form
    // understood it ("151" as 151, "OFF" as false), else exactly as read.
    // No variable edited: the variables are not saved.
    bancos::Variaveis novas = variaveis;
    bool algumaTocada = false;
    for (const CampoDeVariavel& c : camposDeVariavel) {
        const QString& chave = c.variavel.chave;
        if (c.tocado(preenchidos)) {
            novas.valores.insert(chave, c.valorDoCampo());
            algumaTocada = true;
        } else if (variaveis.valores.contains(chave)) {
            novas.valores.insert(chave, dominio::valorIntocado(variaveis.valores.value(chave), c.valorDoCampo()));
        }
    }
    // A variable the server reported without a value (null) is not written.
    for (auto it = novas.valores.begin(); it != novas.valores.end();)
        it = it.value().isNull() ? novas.valores.erase(it) : std::next(it);

    if (!conexaoTocada && !algumaTocada) {
        // Nothing to save: the test is the reload that ends it, which reads
        // the access again.
        dominio::ResultadoDeAlteracao soTeste;
        soTeste.ok = true;
        soTeste.mensagem = QStringLiteral("Nada mudou; nada foi gravado. O acesso ao banco foi testado de novo.");
        concluirAlteracao()(soTeste);
        return;
    }

    // The dialog runs a nested loop while replies arrive: everything the
    // save needs was copied above.
    if (!confirmarExposicao(novas) || !comecarOrdem(chave, pelaSocket ? botaoDeAcesso : botaoSalvar))
        return;

    // Whatever fails, the reload that follows leaves what the user typed
    // in both forms.
    const auto manterODigitado = [this](const dominio::ResultadoDeAlteracao& r) {
        if (!r.ok)
            manterConexaoDigitada = manterVariaveisDigitadas = true;
    };
    const bancos::Motor m = motor;
    const auto salvarAsVariaveis = [this, m, novas, conexaoTocada](dominio::AoAlterar fim) {
        bancos::salvarVariaveis(this, m, novas,
                                [fim = std::move(fim), conexaoTocada](const dominio::ResultadoDeAlteracao& rv) {
                                    if (rv.ok || !conexaoTocada) {
                                        fim(rv);
                                        return;
                                    }
                                    dominio::ResultadoDeAlteracao dito = rv;
                                    dito.erro = QStringLiteral("A conexão foi salva, mas as variáveis não: %1 — o "
                                                               "que você digitou continua no formulário.")
                                                    .arg(rv.erro);
                                    fim(dito);
                                });
    };
    if (!conexaoTocada) {
        salvarAsVariaveis(concluirOrdem(chave, manterODigitado));
        return;
    }
    // The password is forgotten when the screen is left: refused after
    // that, it is asked again.
    const QList<QPointer<QWidget>> segredos = avisoNoCampo::segredosDigitados({{QString(), campoSenha}});
    bancos::salvarConexao(
        this, m, nova,
        [this, algumaTocada, salvarAsVariaveis, segredos, fim = concluirOrdem(chave, manterODigitado),
         fimDasVariaveis = concluirOrdem(chave, manterODigitado)](const dominio::ResultadoDeAlteracao& r) {
            if (!r.ok) {
                fim(avisoNoCampo::pedirSegredosDeNovo(segredos, r)); // the variables are not sent
                return;
            }
            campoSenha->clear();
            if (!algumaTocada) {
                fim(r);
                return;
            }
            salvarAsVariaveis(fimDasVariaveis);
        });
}

void AbaServidorBanco::abrirResetDeAdministrador(QWidget* botao, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("administrador"));
    if (ordemEmAndamento(chave)) {
        mostrarAviso(textoDeOrdemEmAndamentoDeBanco(), Rotulo::Atencao);
        return;
    }
    Dialogo d(QStringLiteral("Trocar a senha do administrador do %1").arg(nome), tela() ? tela() : window());
    d.acrescentarTexto(QStringLiteral("Isto <b>para o banco</b>, troca a senha e sobe de novo. Serve para quando a "
                                      "senha do administrador se perdeu."),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Todo programa conectado <b>cai</b> enquanto isso, e o painel só volta a ver o "
                                      "banco depois que você atualizar a senha aqui nos Ajustes."),
                       Rotulo::Perigo);
    CampoCyber* nova =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha do administrador"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.exigirDigitar(nome);
    // Opened again after a refusal: the word typed and the reason (the
    // password is typed again).
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("password"), nova}}, recusada);
    d.definirConferencia([nova, repetida] {
        const QString erro = bancos::validarSenha(nova->valor());
        if (!erro.isEmpty())
            return erro;
        if (nova->valor() != repetida->valor())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Parar o banco e trocar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const QString senha = nova->valor();
    if (!comecarOrdem(chave, botao))
        return;
    // The tab may be left for another of the engine's: the editor opens
    // again for the screen.
    bancos::redefinirSenhaDoAdministrador(
        this, motor, senha,
        concluirEditorDaTela(
            [this, botao = QPointer<QWidget>(botao), digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
                abrirResetDeAdministrador(botao, {digitada, r});
            },
            {}, chave));
}

} // namespace zuna
