// The PPP screen's address pools, access profiles and dial-in users: one copy
// of each sub-tab per server family, each with its own widgets and lists, and
// every command sent to that family's group.
//
// A profile names its pool and a user names its profile, by name and without
// regard to letter case. So the editors select a stored name that differs from
// an option only in letter case (and send it back unchanged when the choice is
// left alone), and the warnings about who uses a pool or a profile are asked
// only after a fresh read of the profiles or users: a warning built on a list
// that was never read would say "nobody uses it" when it does not know.
#include "ppp/TelaPpp.h"

#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "network/Ip.h"
#include "ppp/Checagens.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace zuna {

using dominio::ppp::Familia;
using dominio::ppp::PerfilDeAcesso;
using dominio::ppp::PoolDeEnderecos;
using dominio::ppp::UsuarioQueDisca;

namespace {

const QString kTracoDeObjeto = QStringLiteral("—");

bool objetoConta(const QString& texto)
{
    return !texto.trimmed().isEmpty();
}

QString objetoOuTraco(const QString& texto)
{
    return objetoConta(texto) ? texto : kTracoDeObjeto;
}

// A sub-tab page: vertical, 8 px from the strip, 8 px between parts.
QVBoxLayout* colunaDeObjetos(QWidget* pagina)
{
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);
    return coluna;
}

// The columns: every one sized to its contents but `estica`; rows 34 px.
void formatarTabelaDeObjetos(TabelaCyber* tabela, const QStringList& titulos, int estica, const QString& vazia)
{
    tabela->setColumnCount(int(titulos.size()));
    tabela->setHorizontalHeaderLabels(titulos);
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    for (int c = 0; c < titulos.size(); ++c)
        cabecalho->setSectionResizeMode(c, c == estica ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(vazia);
}

// A labelled text field of an editor, holding `texto`.
CampoCyber* objetoCampo(Dialogo& d, const QString& rotulo, const QString& dica, const QString& texto)
{
    CampoCyber* c = d.acrescentarCampoRotulado(rotulo, dica, false);
    c->setText(texto);
    return c;
}

// The choice in an editor that names another object: the option whose value
// is `atual` exactly, else the first one equal to it ignoring case and blanks
// (the appliance resolves names that way). Returns the value to select.
QString objetoEscolhido(const QList<std::pair<QString, QString>>& opcoes, const QString& atual)
{
    for (const auto& [valor, texto] : opcoes)
        if (valor == atual)
            return valor;
    const QString procurado = atual.trimmed();
    if (procurado.isEmpty())
        return QString();
    for (const auto& [valor, texto] : opcoes)
        if (!valor.isEmpty() && QString::compare(valor.trimmed(), procurado, Qt::CaseInsensitive) == 0)
            return valor;
    return atual;
}

// Appends "%1  (não existe mais)" for a stored name that no option holds.
void acrescentarNomeQueSumiu(QList<std::pair<QString, QString>>& opcoes, const QString& atual)
{
    if (!objetoConta(atual))
        return;
    for (const auto& [valor, texto] : opcoes)
        if (!valor.isEmpty() && QString::compare(valor.trimmed(), atual.trimmed(), Qt::CaseInsensitive) == 0)
            return;
    opcoes.append({atual, QStringLiteral("%1  (não existe mais)").arg(atual)});
}

// The value to save from a choice: the stored name unchanged when the user
// left the choice where it opened, else the chosen option's value.
QString objetoDoSeletor(const QComboBox* seletor, int indiceInicial, const QString& armazenado)
{
    if (seletor->currentIndex() == indiceInicial)
        return armazenado;
    return seletor->currentData().toString();
}

QString objetoLinhaDeContagem(const QString& texto, int deFora, int limite)
{
    if (deFora <= 0)
        return texto;
    return QStringLiteral("%1 A tabela mostra %2 (+%3).").arg(texto, QString::number(limite), QString::number(deFora));
}

// The names of the users whose profile is `perfil` (ignoring case, neither side trimmed).
QStringList objetoUsuariosDoPerfil(const QList<UsuarioQueDisca>& usuarios, const QString& perfil)
{
    QStringList nomes;
    for (const UsuarioQueDisca& u : usuarios)
        if (QString::compare(u.perfil, perfil, Qt::CaseInsensitive) == 0)
            nomes.append(u.usuario);
    return nomes;
}

// The line over a sub-tab's table: the count at the left, the add button
// (compact) at the right; both named for the tests.
void objetoTopoDaAba(QVBoxLayout* coluna, QWidget* pagina, Rotulo*& contagem, const QString& nomeDaContagem,
                     BotaoCyber*& botao, const QString& textoDoBotao, const QString& nomeDoBotao)
{
    auto* topo = new QHBoxLayout;
    contagem = new Rotulo(QString(), 11, Rotulo::Fraco, pagina);
    contagem->setObjectName(nomeDaContagem);
    botao = new BotaoCyber(textoDoBotao, BotaoCyber::Primaria, pagina);
    botao->setObjectName(nomeDoBotao);
    botao->definirCompacto(true);
    topo->addWidget(contagem, 1);
    topo->addWidget(botao);
    coluna->addLayout(topo);
}

// A row's actions cell: edit and remove `alvo`. Queued: the click is over
// (and the row may be rebuilt) before a dialog opens.
QWidget* objetoAcoesDaLinha(QObject* contexto, const QString& alvo, bool alterar, std::function<void()> editar,
                            std::function<void()> remover)
{
    auto* botaoEditar = acaoDeLinha(QStringLiteral("editar"), alvo, alterar);
    auto* botaoRemover = acaoDeLinha(QStringLiteral("remover"), alvo, alterar);
    QObject::connect(botaoEditar, &QAbstractButton::clicked, contexto, std::move(editar), Qt::QueuedConnection);
    QObject::connect(botaoRemover, &QAbstractButton::clicked, contexto, std::move(remover), Qt::QueuedConnection);
    return TelaPpp::celulaDeWidgets({botaoEditar, botaoRemover});
}

// The reply of a list read for a sub-tab: the list goes to `aplicar`, an
// error to the status line.
template <typename T>
dominio::ppp::AoLerLista<T> objetoAoRecarregar(TelaPpp* tela, std::function<void(const QList<T>&)> aplicar)
{
    return [tela, aplicar](bool ok, const QList<T>& lista, const QString& erro) {
        if (ok)
            aplicar(lista);
        else
            tela->mostrarStatus(erro, Rotulo::Perigo);
    };
}

// The reply of a fresh read before a warning: the list goes to `aplicar`
// when read, then `seguir` runs with the outcome after the reply has been
// handed over (the dialog opens outside it).
template <typename T>
dominio::ppp::AoLerLista<T> objetoAoConferir(QObject* contexto, std::function<void(const QList<T>&)> aplicar,
                                             std::function<void(bool, const QString&)> seguir)
{
    return [contexto, aplicar, seguir](bool ok, const QList<T>& lista, const QString& erro) {
        if (ok)
            aplicar(lista);
        QTimer::singleShot(0, contexto, [seguir, ok, erro] { seguir(ok, erro); });
    };
}

} // namespace

// ---- lists shared with the server pages ----

TelaPpp::ObjetosDaFamilia& TelaPpp::objetosDe(Familia familia)
{
    return familia == Familia::Pppoe ? objetosPppoe : objetosL2tp;
}

const TelaPpp::ObjetosDaFamilia& TelaPpp::objetosDe(Familia familia) const
{
    return familia == Familia::Pppoe ? objetosPppoe : objetosL2tp;
}

const QList<PoolDeEnderecos>& TelaPpp::poolsDaFamilia(Familia familia) const
{
    return objetosDe(familia).pools;
}

const QList<PerfilDeAcesso>& TelaPpp::perfisDaFamilia(Familia familia) const
{
    return objetosDe(familia).perfis;
}

const QList<UsuarioQueDisca>& TelaPpp::usuariosDaFamilia(Familia familia) const
{
    return objetosDe(familia).usuariosQueDiscam;
}

bool TelaPpp::poolsForamLidos(Familia familia) const
{
    return objetosDe(familia).poolsLidos;
}

bool TelaPpp::perfisForamLidos(Familia familia) const
{
    return objetosDe(familia).perfisLidos;
}

bool TelaPpp::usuariosForamLidos(Familia familia) const
{
    return objetosDe(familia).usuariosLidos;
}

// ---- address pools ----

QWidget* TelaPpp::montarAbaPools(Familia familia)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    auto* pagina = new QWidget;
    auto* coluna = colunaDeObjetos(pagina);

    objetoTopoDaAba(coluna, pagina, o.contagemPools, QStringLiteral("contagemPools"), o.botaoNovaPool,
                    QStringLiteral("ADICIONAR_FAIXA"), QStringLiteral("botaoNovaPool"));
    connect(
        o.botaoNovaPool, &BotaoCyber::clicked, this, [this, familia] { abrirPool(familia, PoolDeEnderecos{}, true); },
        Qt::QueuedConnection);

    coluna->addWidget(rotuloDaTela(QStringLiteral("Uma faixa é o conjunto de endereços entregues a quem conecta. O "
                                                  "perfil aponta para ela pelo nome."),
                                   11, Rotulo::Fraco));

    o.tabelaPools = new TabelaCyber(pagina);
    o.tabelaPools->setObjectName(QStringLiteral("tabelaPools"));
    formatarTabelaDeObjetos(
        o.tabelaPools,
        {QStringLiteral("NOME"), QStringLiteral("DO ENDEREÇO"), QStringLiteral("ATÉ"), QStringLiteral("COMENTÁRIO"),
         QStringLiteral("AÇÕES")},
        3, QStringLiteral("Nenhuma faixa.\n\nSem faixa, quem discar conecta e fica sem endereço nenhum."));
    coluna->addWidget(o.tabelaPools, 1);
    return pagina;
}

void TelaPpp::recarregarPools(Familia familia)
{
    dominio::ppp::pedirPools(this, familia,
                             objetoAoRecarregar<PoolDeEnderecos>(
                                 this, [this, familia](const QList<PoolDeEnderecos>& l) { aplicarPools(familia, l); }));
}

void TelaPpp::aplicarPools(Familia familia, const QList<PoolDeEnderecos>& lista)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    o.pools = lista;
    o.poolsLidos = true;
    const bool alterar = podeAlterar();
    if (!o.tabelaPools)
        return;
    o.botaoNovaPool->setEnabled(alterar);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    for (const PoolDeEnderecos& p : lista) {
        LinhaDaTabela l;
        l.textos = {p.nome, p.inicio, p.fim, objetoOuTraco(p.comentario), QString()};
        linhas.append(l);
    }
    const int deFora = o.tabelaPools->preencherEmLote(linhas, kLimiteDeObjetos);

    const QString alvo = QStringLiteral("esta faixa");
    for (int i = 0; i < o.tabelaPools->rowCount(); ++i) {
        const PoolDeEnderecos p = lista.at(i);
        if (objetoConta(p.comentario))
            if (QTableWidgetItem* item = o.tabelaPools->item(i, 3))
                item->setToolTip(dicaEmTextoSimples(p.comentario));
        o.tabelaPools->setCellWidget(i, 4,
                                     objetoAcoesDaLinha(
                                         this, alvo, alterar, [this, familia, p] { abrirPool(familia, p, false); },
                                         [this, familia, p] { confirmarRemocaoDoPool(familia, p); }));
    }
    o.contagemPools->definirTexto(
        objetoLinhaDeContagem(QStringLiteral("%1 faixa(s) de endereço.").arg(lista.size()), deFora, kLimiteDeObjetos));
}

void TelaPpp::abrirPool(Familia familia, const PoolDeEnderecos& pool, bool novo)
{
    if (recusarSomenteLeitura())
        return;
    const QList<PoolDeEnderecos> copia = objetosDe(familia).pools;

    Dialogo d(novo ? QStringLiteral("Nova faixa de endereços") : QStringLiteral("Faixa %1").arg(pool.nome), this);
    d.acrescentarTexto(QStringLiteral("A faixa é de onde saem os endereços entregues a quem conecta. O perfil aponta "
                                      "para ela <b>pelo nome</b>."),
                       Rotulo::Texto);
    CampoCyber* nome = objetoCampo(d, QStringLiteral("Nome da faixa"), QStringLiteral("clientes"), pool.nome);
    CampoCyber* inicio = objetoCampo(d, QStringLiteral("Primeiro endereço"), QStringLiteral("10.10.0.10"), pool.inicio);
    CampoCyber* fim = objetoCampo(d, QStringLiteral("Último endereço"), QStringLiteral("10.10.0.250"), pool.fim);
    CampoCyber* comentario = objetoCampo(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), pool.comentario);

    d.definirConferencia([&] {
        QString erro = dominio::ppp::validarNome(nome->text());
        if (!erro.isEmpty())
            return erro;
        PoolDeEnderecos candidato;
        candidato.id = pool.id;
        candidato.nome = nome->text();
        candidato.inicio = inicio->text();
        candidato.fim = fim->text();
        erro = dominio::ppp::validarFaixa(candidato);
        if (!erro.isEmpty())
            return erro;
        return dominio::ppp::validarFaixaRepetida(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar faixa") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    PoolDeEnderecos salvar;
    salvar.id = pool.id;
    salvar.nome = nome->text().trimmed();
    salvar.inicio = inicio->text().trimmed();
    salvar.fim = fim->text().trimmed();
    salvar.comentario = comentario->text().trimmed();

    if (!novo && QString::compare(salvar.nome, pool.nome, Qt::CaseInsensitive) != 0) {
        renomearPool(familia, pool.nome, salvar);
        return;
    }
    dominio::ppp::salvarPool(this, familia, salvar, aoConcluirAlteracao());
}

void TelaPpp::renomearPool(Familia familia, const QString& nomeAntigo, const PoolDeEnderecos& pool)
{
    conferirPerfis(familia, [this, familia, nomeAntigo, pool](bool lidos, const QString& erro) {
        const QString emUso = lidos ? dominio::ppp::avisarFaixaEmUso(objetosDe(familia).perfis, nomeAntigo) : QString();
        if (lidos && emUso.isEmpty()) {
            dominio::ppp::salvarPool(this, familia, pool, aoConcluirAlteracao());
            return;
        }
        Dialogo d(QStringLiteral("Trocar o nome desta faixa?"), this);
        if (lidos)
            d.acrescentarTexto(escaparHtml(emUso), Rotulo::Atencao);
        else
            d.acrescentarTexto(
                QStringLiteral("Não foi possível conferir quais perfis usam esta faixa: %1").arg(escaparHtml(erro)),
                Rotulo::Atencao);
        d.acrescentarTexto(
            QStringLiteral("Os perfis apontam para a faixa <b>pelo nome</b>. Trocando aqui, eles passam a "
                           "apontar para um nome que não existe mais, e quem usar esses perfis conecta "
                           "<b>sem endereço</b>."),
            Rotulo::Perigo);
        d.definirBotoes(QStringLiteral("Trocar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        dominio::ppp::salvarPool(this, familia, pool, aoConcluirAlteracao());
    });
}

bool TelaPpp::comecarConferencia(Familia familia)
{
    if (recusarSomenteLeitura())
        return false;
    // One removal check at a time per family: a second click while the read is on its way does nothing.
    ObjetosDaFamilia& o = objetosDe(familia);
    if (o.conferindo)
        return false;
    o.conferindo = true;
    return true;
}

void TelaPpp::confirmarRemocaoDoPool(Familia familia, const PoolDeEnderecos& pool)
{
    if (!comecarConferencia(familia))
        return;
    conferirPerfis(familia, [this, familia, pool](bool lidos, const QString& erro) {
        objetosDe(familia).conferindo = false;
        removerPoolConferido(familia, pool, lidos, erro);
    });
}

void TelaPpp::removerPoolConferido(Familia familia, const PoolDeEnderecos& pool, bool lidos, const QString& erro)
{
    Dialogo d(QStringLiteral("Remover a faixa %1?").arg(pool.nome), this);
    d.acrescentarTexto(QStringLiteral("Os endereços de <b>%1</b> a <b>%2</b> deixam de ser entregues.")
                           .arg(escaparHtml(pool.inicio), escaparHtml(pool.fim)),
                       Rotulo::Texto);
    if (!lidos) {
        d.acrescentarTexto(
            QStringLiteral("Não foi possível conferir quais perfis usam esta faixa: %1").arg(escaparHtml(erro)),
            Rotulo::Perigo);
        d.acrescentarTexto(
            QStringLiteral("Se algum perfil usar esta faixa, ele continua existindo e para de funcionar: "
                           "quem usar esse perfil conecta e <b>fica sem endereço</b>."),
            Rotulo::Perigo);
        d.exigirDigitar(pool.nome);
    } else {
        const QString emUso = dominio::ppp::avisarFaixaEmUso(objetosDe(familia).perfis, pool.nome);
        if (!emUso.isEmpty()) {
            d.acrescentarTexto(escaparHtml(emUso), Rotulo::Perigo);
            d.acrescentarTexto(
                QStringLiteral("Esses perfis continuam existindo e param de funcionar: quem usar um deles "
                               "conecta e <b>fica sem endereço</b>."),
                Rotulo::Perigo);
            d.exigirDigitar(pool.nome);
        }
    }
    d.definirBotoes(QStringLiteral("Remover faixa"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    dominio::ppp::removerPool(this, familia, pool.id, aoConcluirAlteracao());
}

void TelaPpp::conferirPerfis(Familia familia, std::function<void(bool, const QString&)> seguir)
{
    dominio::ppp::pedirPerfis(
        this, familia,
        objetoAoConferir<PerfilDeAcesso>(
            this, [this, familia](const QList<PerfilDeAcesso>& l) { aplicarPerfis(familia, l); }, std::move(seguir)));
}

void TelaPpp::conferirUsuarios(Familia familia, std::function<void(bool, const QString&)> seguir)
{
    dominio::ppp::pedirUsuariosQueDiscam(
        this, familia,
        objetoAoConferir<UsuarioQueDisca>(
            this, [this, familia](const QList<UsuarioQueDisca>& l) { aplicarUsuarios(familia, l); },
            std::move(seguir)));
}

// ---- access profiles ----

QWidget* TelaPpp::montarAbaPerfis(Familia familia)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    auto* pagina = new QWidget;
    auto* coluna = colunaDeObjetos(pagina);

    objetoTopoDaAba(coluna, pagina, o.contagemPerfis, QStringLiteral("contagemPerfis"), o.botaoNovoPerfil,
                    QStringLiteral("ADICIONAR_PERFIL"), QStringLiteral("botaoNovoPerfil"));
    connect(
        o.botaoNovoPerfil, &BotaoCyber::clicked, this,
        [this, familia] { abrirPerfil(familia, PerfilDeAcesso{}, true); }, Qt::QueuedConnection);

    coluna->addWidget(rotuloDaTela(QStringLiteral("O perfil define o que cada grupo recebe: de qual faixa sai o "
                                                  "endereço, qual DNS e qual velocidade."),
                                   11, Rotulo::Fraco));

    o.tabelaPerfis = new TabelaCyber(pagina);
    o.tabelaPerfis->setObjectName(QStringLiteral("tabelaPerfis"));
    formatarTabelaDeObjetos(o.tabelaPerfis,
                            {QStringLiteral("NOME"), QStringLiteral("FAIXA"), QStringLiteral("ENDEREÇO DAQUI"),
                             QStringLiteral("DNS"), QStringLiteral("VELOCIDADE"), QStringLiteral("TEMPOS"),
                             QStringLiteral("AÇÕES")},
                            4, QStringLiteral("Nenhum perfil.\n\nSem perfil, quem conecta cai no padrão do servidor."));
    o.tabelaPerfis->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Interactive);
    o.tabelaPerfis->setColumnWidth(3, 120);
    o.tabelaPerfis->setTextElideMode(Qt::ElideMiddle);
    coluna->addWidget(o.tabelaPerfis, 1);
    return pagina;
}

void TelaPpp::recarregarPerfis(Familia familia)
{
    dominio::ppp::pedirPerfis(this, familia,
                              objetoAoRecarregar<PerfilDeAcesso>(this, [this, familia](const QList<PerfilDeAcesso>& l) {
                                  aplicarPerfis(familia, l);
                              }));
}

void TelaPpp::aplicarPerfis(Familia familia, const QList<PerfilDeAcesso>& lista)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    o.perfis = lista;
    o.perfisLidos = true;
    const bool alterar = podeAlterar();
    if (!o.tabelaPerfis)
        return;
    o.botaoNovoPerfil->setEnabled(alterar);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    QStringList avisos;
    for (const PerfilDeAcesso& p : lista) {
        LinhaDaTabela l;
        QString dns = kTracoDeObjeto;
        if (objetoConta(p.dnsSecundario))
            dns = QStringLiteral("%1, %2").arg(p.dnsPrimario, p.dnsSecundario);
        else if (objetoConta(p.dnsPrimario))
            dns = p.dnsPrimario;
        QString velocidade = QStringLiteral("sem limite");
        if (objetoConta(p.limiteDeSubida) || objetoConta(p.limiteDeDescida))
            velocidade =
                QStringLiteral("↑%1 ↓%2").arg(objetoOuTraco(p.limiteDeSubida), objetoOuTraco(p.limiteDeDescida));
        QString tempos = QStringLiteral("sem limite");
        if (p.tempoDeSessao != 0 || p.tempoOcioso != 0) {
            const auto tempo = [](int s) { return s > 0 ? QString::number(s) : QStringLiteral("livre"); };
            tempos = QStringLiteral("sessão %1 / parado %2").arg(tempo(p.tempoDeSessao), tempo(p.tempoOcioso));
        }
        l.textos = {p.nome, objetoOuTraco(p.faixa), objetoOuTraco(p.enderecoLocal), dns, velocidade, tempos, QString()};
        const QString aviso = dominio::ppp::validarFaixaDoPerfil(o.pools, p);
        if (!aviso.isEmpty())
            l.definirTom(1, Rotulo::Atencao);
        avisos.append(aviso);
        linhas.append(l);
    }
    const int deFora = o.tabelaPerfis->preencherEmLote(linhas, kLimiteDeObjetos);

    const QString alvo = QStringLiteral("este perfil");
    for (int i = 0; i < o.tabelaPerfis->rowCount(); ++i) {
        const PerfilDeAcesso p = lista.at(i);
        if (objetoConta(p.comentario)) {
            const QString dica = dicaEmTextoSimples(p.comentario.trimmed());
            for (int c = 0; c < 6; ++c)
                if (QTableWidgetItem* item = o.tabelaPerfis->item(i, c))
                    item->setToolTip(dica);
        }
        if (!avisos.at(i).isEmpty())
            if (QTableWidgetItem* item = o.tabelaPerfis->item(i, 1))
                item->setToolTip(dicaEmTextoSimples(avisos.at(i)));
        o.tabelaPerfis->setCellWidget(i, 6,
                                      objetoAcoesDaLinha(
                                          this, alvo, alterar, [this, familia, p] { abrirPerfil(familia, p, false); },
                                          [this, familia, p] { confirmarRemocaoDoPerfil(familia, p); }));
    }
    o.contagemPerfis->definirTexto(
        objetoLinhaDeContagem(QStringLiteral("%1 perfil(is).").arg(lista.size()), deFora, kLimiteDeObjetos));
}

void TelaPpp::abrirPerfil(Familia familia, const PerfilDeAcesso& perfil, bool novo)
{
    if (recusarSomenteLeitura())
        return;
    const QList<PerfilDeAcesso> copia = objetosDe(familia).perfis;
    const QList<PoolDeEnderecos> pools = objetosDe(familia).pools;

    Dialogo d(novo ? QStringLiteral("Novo perfil") : QStringLiteral("Perfil %1").arg(perfil.nome), this);
    d.acrescentarTexto(QStringLiteral("O perfil diz o que um grupo de clientes recebe: de qual faixa sai o endereço, "
                                      "qual DNS e qual velocidade."),
                       Rotulo::Texto);
    CampoCyber* nome = objetoCampo(d, QStringLiteral("Nome do perfil"), QStringLiteral("padrao"), perfil.nome);

    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(nenhuma — usa o padrão do servidor)")}};
    for (const PoolDeEnderecos& p : pools)
        opcoes.append({p.nome, QStringLiteral("%1  (%2 a %3)").arg(p.nome, p.inicio, p.fim)});
    acrescentarNomeQueSumiu(opcoes, perfil.faixa);
    QComboBox* faixa =
        d.acrescentarSeletor(QStringLiteral("Faixa de endereços"), opcoes, objetoEscolhido(opcoes, perfil.faixa));
    const int faixaInicial = faixa->currentIndex();

    CampoCyber* local =
        objetoCampo(d, QStringLiteral("Endereço deste lado"), QStringLiteral("10.10.0.1"), perfil.enderecoLocal);
    CampoCyber* dns1 = objetoCampo(d, QStringLiteral("DNS principal"), QStringLiteral("opcional"), perfil.dnsPrimario);
    CampoCyber* dns2 = objetoCampo(d, QStringLiteral("DNS reserva"), QStringLiteral("opcional"), perfil.dnsSecundario);
    CampoCyber* subida = objetoCampo(d, QStringLiteral("Limite de subida"),
                                     QStringLiteral("ex.: 2M — vazio = sem limite"), perfil.limiteDeSubida);
    CampoCyber* descida =
        objetoCampo(d, QStringLiteral("Limite de descida"), QStringLiteral("ex.: 10M"), perfil.limiteDeDescida);
    CampoCyber* sessao = objetoCampo(d, QStringLiteral("Tempo de sessão (s)"), QStringLiteral("0 = sem limite"),
                                     QString::number(perfil.tempoDeSessao));
    CampoCyber* ocioso = objetoCampo(d, QStringLiteral("Tempo parado (s)"), QStringLiteral("0 = sem limite"),
                                     QString::number(perfil.tempoOcioso));
    CampoCyber* comentario =
        objetoCampo(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), perfil.comentario);

    d.definirConferencia([&] {
        QString erro = dominio::ppp::validarNome(nome->text());
        if (!erro.isEmpty())
            return erro;
        const std::pair<CampoCyber*, QString> enderecos[] = {{local, QStringLiteral("Endereço deste lado: %1")},
                                                             {dns1, QStringLiteral("DNS principal: %1")},
                                                             {dns2, QStringLiteral("DNS reserva: %1")}};
        for (const auto& [c, molde] : enderecos) {
            if (!objetoConta(c->text()))
                continue;
            erro = dominio::ip::validarIpv4(c->text());
            if (!erro.isEmpty())
                return molde.arg(erro);
        }
        PerfilDeAcesso candidato;
        candidato.id = perfil.id;
        candidato.nome = nome->text();
        return dominio::ppp::validarPerfilRepetido(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar perfil") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    PerfilDeAcesso salvar;
    salvar.id = perfil.id;
    salvar.nome = nome->text().trimmed();
    salvar.faixa = objetoDoSeletor(faixa, faixaInicial, perfil.faixa);
    salvar.enderecoLocal = local->text().trimmed();
    salvar.dnsPrimario = dns1->text().trimmed();
    salvar.dnsSecundario = dns2->text().trimmed();
    salvar.limiteDeSubida = subida->text().trimmed();
    salvar.limiteDeDescida = descida->text().trimmed();
    bool lido = false;
    salvar.tempoDeSessao = dominio::ppp::textoParaInteiro(sessao->text(), &lido);
    salvar.tempoOcioso = dominio::ppp::textoParaInteiro(ocioso->text(), &lido);
    salvar.comentario = comentario->text().trimmed();

    const QString semFaixa = dominio::ppp::validarFaixaDoPerfil(objetosDe(familia).pools, salvar);
    if (!semFaixa.isEmpty()) {
        Dialogo aviso(QStringLiteral("Este perfil não tem faixa válida"), this);
        aviso.acrescentarTexto(escaparHtml(semFaixa), Rotulo::Perigo);
        aviso.definirBotoes(QStringLiteral("Salvar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (aviso.exec() != QDialog::Accepted)
            return;
    }
    dominio::ppp::salvarPerfil(this, familia, salvar, aoConcluirAlteracao());
}

void TelaPpp::confirmarRemocaoDoPerfil(Familia familia, const PerfilDeAcesso& perfil)
{
    if (!comecarConferencia(familia))
        return;
    conferirUsuarios(familia, [this, familia, perfil](bool lidos, const QString& erro) {
        objetosDe(familia).conferindo = false;
        removerPerfilConferido(familia, perfil, lidos, erro);
    });
}

void TelaPpp::removerPerfilConferido(Familia familia, const PerfilDeAcesso& perfil, bool lidos, const QString& erro)
{
    Dialogo d(QStringLiteral("Remover o perfil %1?").arg(perfil.nome), this);
    const QStringList usuarios = objetoUsuariosDoPerfil(objetosDe(familia).usuariosQueDiscam, perfil.nome);
    if (!lidos) {
        d.acrescentarTexto(
            QStringLiteral("Não foi possível conferir quais usuários usam este perfil: %1").arg(escaparHtml(erro)),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Quem usar este perfil passa a cair no perfil padrão do servidor — que pode "
                                          "ter outra velocidade e outra faixa."),
                           Rotulo::Perigo);
        d.exigirDigitar(perfil.nome);
    } else if (!usuarios.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("%1 usuário(s) usam este perfil: <b>%2</b>.")
                               .arg(QString::number(usuarios.size()), escaparHtml(usuarios.join(QStringLiteral(", ")))),
                           Rotulo::Atencao);
        d.acrescentarTexto(QStringLiteral("Eles passam a cair no perfil padrão do servidor — que pode ter outra "
                                          "velocidade e outra faixa."),
                           Rotulo::Perigo);
        d.exigirDigitar(perfil.nome);
    } else {
        d.acrescentarTexto(QStringLiteral("Nenhum usuário usa este perfil."), Rotulo::Fraco);
    }
    d.definirBotoes(QStringLiteral("Remover perfil"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    dominio::ppp::removerPerfil(this, familia, perfil.id, aoConcluirAlteracao());
}

// ---- dial-in users ----

QWidget* TelaPpp::montarAbaUsuarios(Familia familia)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    auto* pagina = new QWidget;
    auto* coluna = colunaDeObjetos(pagina);

    objetoTopoDaAba(coluna, pagina, o.contagemUsuarios, QStringLiteral("contagemUsuarios"), o.botaoNovoUsuario,
                    QStringLiteral("ADICIONAR_USUÁRIO"), QStringLiteral("botaoNovoUsuario"));
    connect(
        o.botaoNovoUsuario, &BotaoCyber::clicked, this,
        [this, familia] { abrirUsuarioQueDisca(familia, UsuarioQueDisca{}, true); }, Qt::QueuedConnection);

    o.tabelaUsuarios = new TabelaCyber(pagina);
    o.tabelaUsuarios->setObjectName(QStringLiteral("tabelaUsuarios"));
    formatarTabelaDeObjetos(o.tabelaUsuarios,
                            {QString(), QStringLiteral("USUÁRIO"), QStringLiteral("PERFIL"),
                             QStringLiteral("ENDEREÇO FIXO"), QStringLiteral("IDENTIFICADOR"),
                             QStringLiteral("COMENTÁRIO"), QStringLiteral("AÇÕES")},
                            5, QStringLiteral("Nenhum usuário cadastrado.\n\nSem usuário, ninguém consegue conectar."));
    o.tabelaUsuarios->setTextElideMode(Qt::ElideMiddle);
    coluna->addWidget(o.tabelaUsuarios, 1);

    coluna->addWidget(rotuloDaTela(QStringLiteral("A senha não é mostrada. Para trocá-la, edite o usuário e digite a "
                                                  "nova."),
                                   11, Rotulo::Fraco));
    return pagina;
}

void TelaPpp::recarregarUsuarios(Familia familia)
{
    dominio::ppp::pedirUsuariosQueDiscam(
        this, familia, objetoAoRecarregar<UsuarioQueDisca>(this, [this, familia](const QList<UsuarioQueDisca>& l) {
            aplicarUsuarios(familia, l);
        }));
}

void TelaPpp::aplicarUsuarios(Familia familia, const QList<UsuarioQueDisca>& lista)
{
    ObjetosDaFamilia& o = objetosDe(familia);
    o.usuariosQueDiscam = lista;
    o.usuariosLidos = true;
    const bool alterar = podeAlterar();
    if (!o.tabelaUsuarios)
        return;
    o.botaoNovoUsuario->setEnabled(alterar);

    QList<LinhaDaTabela> linhas;
    linhas.reserve(lista.size());
    QStringList avisos;
    int liberados = 0;
    for (const UsuarioQueDisca& u : lista) {
        if (!u.desativado)
            ++liberados;
        LinhaDaTabela l;
        l.textos = {QString(),
                    u.usuario,
                    objetoConta(u.perfil) ? u.perfil : QStringLiteral("padrão"),
                    objetoConta(u.enderecoRemoto) ? u.enderecoRemoto : QStringLiteral("da faixa"),
                    objetoOuTraco(u.idDoChamador),
                    objetoOuTraco(u.comentario),
                    QString()};
        if (u.desativado)
            for (int c = 1; c <= 5; ++c)
                l.definirTom(c, Rotulo::Fraco);
        const QString aviso = dominio::ppp::validarPerfilDoUsuario(o.perfis, u);
        if (!aviso.isEmpty())
            l.definirTom(2, Rotulo::Atencao);
        avisos.append(aviso);
        linhas.append(l);
    }
    const int deFora = o.tabelaUsuarios->preencherEmLote(linhas, kLimiteDeObjetos);

    const QString alvo = QStringLiteral("este usuário");
    for (int i = 0; i < o.tabelaUsuarios->rowCount(); ++i) {
        const UsuarioQueDisca u = lista.at(i);
        if (!avisos.at(i).isEmpty())
            if (QTableWidgetItem* item = o.tabelaUsuarios->item(i, 2))
                item->setToolTip(dicaEmTextoSimples(avisos.at(i)));
        o.tabelaUsuarios->setCellWidget(
            i, 0,
            celulaDeWidgets({new Selo(u.desativado ? QStringLiteral("BLOQUEADO") : QStringLiteral("LIBERADO"),
                                      u.desativado ? Selo::Atencao : Selo::Ok)}));
        o.tabelaUsuarios->setCellWidget(i, 6,
                                        objetoAcoesDaLinha(
                                            this, alvo, alterar,
                                            [this, familia, u] { abrirUsuarioQueDisca(familia, u, false); },
                                            [this, familia, u] { confirmarRemocaoDoUsuario(familia, u); }));
    }
    o.contagemUsuarios->definirTexto(objetoLinhaDeContagem(
        QStringLiteral("%1 usuário(s), %2 liberado(s).").arg(QString::number(lista.size()), QString::number(liberados)),
        deFora, kLimiteDeObjetos));
}

void TelaPpp::abrirUsuarioQueDisca(Familia familia, const UsuarioQueDisca& usuario, bool novo)
{
    if (recusarSomenteLeitura())
        return;
    const QList<UsuarioQueDisca> copia = objetosDe(familia).usuariosQueDiscam;
    const QList<PerfilDeAcesso> perfis = objetosDe(familia).perfis;

    Dialogo d(novo ? QStringLiteral("Novo usuário") : QStringLiteral("Usuário %1").arg(usuario.usuario), this);
    d.acrescentarTexto(QStringLiteral("Quem pode discar, com que senha e sob qual perfil."), Rotulo::Texto);
    CampoCyber* nome = objetoCampo(d, QStringLiteral("Usuário"), QStringLiteral("cliente01"), usuario.usuario);
    CampoCyber* senha = d.acrescentarCampoRotulado(
        QStringLiteral("Senha"), novo ? QStringLiteral("obrigatória") : QStringLiteral("vazio = não mexer"), true);

    QList<std::pair<QString, QString>> opcoes{{QString(), QStringLiteral("(padrão do servidor)")}};
    for (const PerfilDeAcesso& p : perfis)
        opcoes.append({p.nome, p.nome});
    acrescentarNomeQueSumiu(opcoes, usuario.perfil);
    QComboBox* perfil = d.acrescentarSeletor(QStringLiteral("Perfil"), opcoes, objetoEscolhido(opcoes, usuario.perfil));
    const int perfilInicial = perfil->currentIndex();

    CampoCyber* endereco = objetoCampo(d, QStringLiteral("Endereço fixo"), QStringLiteral("vazio = pega da faixa"),
                                       usuario.enderecoRemoto);
    CampoCyber* chamador =
        objetoCampo(d, QStringLiteral("Identificador"), QStringLiteral("opcional"), usuario.idDoChamador);
    CampoCyber* comentario =
        objetoCampo(d, QStringLiteral("Comentário"), QStringLiteral("opcional"), usuario.comentario);
    QCheckBox* bloquear = d.acrescentarCaixa(QStringLiteral("Bloquear este usuário"), usuario.desativado && !novo);

    d.definirConferencia([&] {
        QString erro = dominio::ppp::validarUsuario(nome->text());
        if (!erro.isEmpty())
            return erro;
        if (novo && senha->text().isEmpty())
            return QStringLiteral("Usuário novo precisa de senha.");
        erro = dominio::ppp::validarSenha(senha->text());
        if (!erro.isEmpty())
            return erro;
        if (objetoConta(endereco->text())) {
            erro = dominio::ip::validarIpv4(endereco->text());
            if (!erro.isEmpty())
                return QStringLiteral("Endereço fixo: %1").arg(erro);
        }
        UsuarioQueDisca candidato;
        candidato.id = usuario.id;
        candidato.usuario = nome->text();
        return dominio::ppp::validarUsuarioRepetido(copia, candidato);
    });
    d.definirBotoes(novo ? QStringLiteral("Criar usuário") : QStringLiteral("Salvar"), BotaoCyber::Primaria,
                    QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    UsuarioQueDisca salvar;
    salvar.id = usuario.id;
    salvar.usuario = nome->text().trimmed();
    salvar.senha = senha->text();
    salvar.perfil = objetoDoSeletor(perfil, perfilInicial, usuario.perfil);
    salvar.enderecoRemoto = endereco->text().trimmed();
    salvar.idDoChamador = chamador->text().trimmed();
    salvar.comentario = comentario->text().trimmed();
    salvar.desativado = bloquear->isChecked();
    senha->clear();
    dominio::ppp::salvarUsuarioQueDisca(this, familia, salvar, aoConcluirAlteracao());
}

void TelaPpp::confirmarRemocaoDoUsuario(Familia familia, const UsuarioQueDisca& usuario)
{
    if (recusarSomenteLeitura())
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
    dominio::ppp::removerUsuarioQueDisca(this, familia, usuario.id, aoConcluirAlteracao());
}

} // namespace zuna
