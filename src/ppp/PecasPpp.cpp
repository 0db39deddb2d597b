#include "ppp/PecasPpp.h"

#include "core/Pedidos.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna::pecasPpp {

namespace {

// Longer descriptive labels wrap; shorter ones stay on one line.
constexpr int kRotuloDeUmaLinha = 48;

} // namespace

Rotulo* rotulo(const QString& texto, int tamanho, Rotulo::Cor cor)
{
    auto* r = new Rotulo(texto, tamanho, cor);
    if (texto.size() > kRotuloDeUmaLinha)
        r->definirQuebraDeLinha(true);
    return r;
}

void acrescentarAba(Abas* abas, const QString& id, const QString& titulo, QWidget* pagina)
{
    pagina->setObjectName(id);
    abas->acrescentar(id, titulo, pagina);
}

void ajustarBotaoNovo(BotaoCyber* botao, bool podeAlterar)
{
    foco::definirDisponivel(botao, podeAlterar);
    botao->setToolTip(podeAlterar ? QString() : dominio::kSomenteLeitura);
}

QString primeiroErro(std::initializer_list<QString> mensagens)
{
    for (const QString& m : mensagens)
        if (!m.isEmpty())
            return m;
    return {};
}

// ---- client connections

TabelaCyber* novaTabelaDeClientes(const QStringList& titulos, int esticada, const QString& vazia)
{
    auto* t = new TabelaCyber;
    formatarTabelaDeObjetos(t, titulos, esticada, vazia);
    return t;
}

BotaoCyber* linhaDoTopoDeClientes(QVBoxLayout* coluna, Rotulo* texto, const QString& nomeDoBotao)
{
    auto* linha = new QHBoxLayout;
    linha->addWidget(texto);
    linha->addStretch(1);
    auto* botao = new BotaoCyber(QStringLiteral("NOVA CONEXÃO"), BotaoCyber::Primaria);
    botao->setObjectName(nomeDoBotao);
    botao->definirCompacto(true);
    linha->addWidget(botao);
    coluna->addLayout(linha);
    return botao;
}

// ---- pools, profiles and dial-in users

QString traco()
{
    return QStringLiteral("—");
}

bool conta(const QString& texto)
{
    return !texto.trimmed().isEmpty();
}

QString ouTraco(const QString& texto)
{
    return conta(texto) ? texto : traco();
}

QVBoxLayout* colunaDeObjetos(QWidget* pagina)
{
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);
    return coluna;
}

namespace {

// Every column but `esticada` keeps the width it is given.
void fixarColunas(TabelaCyber* tabela, int esticada)
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    for (int c = 0; c < tabela->columnCount(); ++c)
        cabecalho->setSectionResizeMode(c, c == esticada ? QHeaderView::Stretch : QHeaderView::Interactive);
}

} // namespace

void formatarTabelaDeObjetos(TabelaCyber* tabela, const QStringList& titulos, int estica, const QString& vazia)
{
    tabela->setColumnCount(int(titulos.size()));
    tabela->setHorizontalHeaderLabels(titulos);
    fixarColunas(tabela, estica);
    for (int c = 0; c < tabela->columnCount(); ++c)
        tabela->definirLarguraMaxima(c, kLarguraMaximaDaColuna);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    tabela->definirMensagemVazia(vazia);
}

void topoDaAba(QVBoxLayout* coluna, QWidget* pagina, Rotulo*& contagem, const QString& nomeDaContagem,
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

std::function<void()> depois(QObject* contexto, std::function<void()> acao)
{
    return [guarda = QPointer<QObject>(contexto), acao = std::move(acao)] {
        if (guarda)
            QMetaObject::invokeMethod(guarda.data(), acao, Qt::QueuedConnection);
    };
}

QList<AcaoDaLinha> acoesDeEditarERemover(QObject* contexto, const QString& alvo, bool alterar,
                                         std::function<void()> editar, std::function<void()> remover)
{
    return {AcaoDaLinha::icone(QStringLiteral("editar"), alvo, alterar, depois(contexto, std::move(editar))),
            AcaoDaLinha::icone(QStringLiteral("remover"), alvo, alterar, depois(contexto, std::move(remover)))};
}

CampoCyber* campoDoEditor(Dialogo& d, const QString& rotulo, const QString& dica, const QString& texto)
{
    CampoCyber* c = d.acrescentarCampoRotulado(rotulo, dica, false);
    c->setText(texto);
    return c;
}

QString nomeEscolhido(const QList<std::pair<QString, QString>>& opcoes, const QString& atual)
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

void acrescentarNomeQueSumiu(QList<std::pair<QString, QString>>& opcoes, const QString& atual)
{
    if (!conta(atual))
        return;
    for (const auto& [valor, texto] : opcoes)
        if (!valor.isEmpty() && QString::compare(valor.trimmed(), atual.trimmed(), Qt::CaseInsensitive) == 0)
            return;
    opcoes.append({atual, QStringLiteral("%1  (não existe mais)").arg(atual)});
}

QString nomeDoSeletor(const QComboBox* seletor, int indiceInicial, const QString& armazenado)
{
    if (seletor->currentIndex() == indiceInicial)
        return armazenado;
    return seletor->currentData().toString();
}

void mostrarEscolha(QComboBox* seletor, const QString& escolhido)
{
    const int i = seletor->findData(escolhido);
    if (i >= 0)
        seletor->setCurrentIndex(i);
}

} // namespace zuna::pecasPpp
