#include "shell/TelaMostruario.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FundoCyber.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

TelaMostruario::TelaMostruario(QWidget* pai) : QWidget(pai)
{
    setMinimumSize(1100, 620);
    fundo = new FundoCyber(this);
    montar();
}

void TelaMostruario::montar()
{
    painel = new PainelCyber(QStringLiteral("USUARIOS_DO_EQUIPAMENTO"), this);
    conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(12);

    auto* descricao = new Rotulo(QStringLiteral("Contas com que as pessoas entram no painel deste equipamento — "
                                                "funcionam mesmo quando o cadastro central está fora de alcance."),
                                 12, Rotulo::Fraco, conteudo);
    descricao->definirQuebraDeLinha(true);
    coluna->addWidget(descricao);

    auto* acoes = new QHBoxLayout;
    acoes->setSpacing(8);
    acoes->addWidget(new BotaoCyber(QStringLiteral("NOVA CONTA"), conteudo));
    acoes->addWidget(new BotaoCyber(QStringLiteral("Atualizar"), BotaoCyber::Neutra, conteudo));
    acoes->addWidget(new BotaoCyber(QStringLiteral("Bloquear"), BotaoCyber::Atencao, conteudo));
    acoes->addWidget(new BotaoCyber(QStringLiteral("Remover"), BotaoCyber::Perigo, conteudo));
    acoes->addStretch(1);
    auto* busca = new CampoCyber(QStringLiteral("procurar conta..."), conteudo);
    busca->setMinimumWidth(220);
    acoes->addWidget(busca);
    coluna->addLayout(acoes);

    auto* selos = new QHBoxLayout;
    selos->setSpacing(6);
    selos->addWidget(new Selo(QStringLiteral("ATIVA"), Selo::Ok, conteudo));
    selos->addWidget(new Selo(QStringLiteral("BLOQUEADA"), Selo::Perigo, conteudo));
    selos->addWidget(new Selo(QStringLiteral("SEM SENHA"), Selo::Atencao, conteudo));
    selos->addWidget(new Selo(QStringLiteral("DO SISTEMA"), Selo::Atencao, conteudo));
    selos->addWidget(new Selo(QStringLiteral("VOCÊ"), Selo::Ciano, conteudo));
    selos->addStretch(1);
    coluna->addLayout(selos);

    auto* tabela = new TabelaCyber(conteudo);
    const QStringList colunas = {QStringLiteral("USUÁRIO"), QStringLiteral("NOME"),     QStringLiteral("SITUAÇÃO"),
                                 QStringLiteral("PAINEL"),  QStringLiteral("ARQUIVOS"), QStringLiteral("ONDE ENTRA")};
    tabela->setColumnCount(int(colunas.size()));
    tabela->setHorizontalHeaderLabels(colunas);
    struct Amostra {
        QStringList celulas;
        Rotulo::Cor tom;
    };
    const QList<Amostra> amostras = {
        {{QStringLiteral("root"), QStringLiteral("root"), QStringLiteral("ativa"), QStringLiteral("sempre"),
          QStringLiteral("—"), QStringLiteral("todos (é o dono)")},
         Rotulo::Ok},
        {{QStringLiteral("marina"), QStringLiteral("marina"), QStringLiteral("ativa"), QStringLiteral("pode"),
          QStringLiteral("—"), QStringLiteral("W M B T")},
         Rotulo::Ok},
        {{QStringLiteral("teste"), QStringLiteral("teste"), QStringLiteral("BLOQUEADA"), QStringLiteral("não"),
          QStringLiteral("liberado"), QStringLiteral("W M B T")},
         Rotulo::Perigo},
    };
    QList<LinhaDaTabela> linhas;
    for (const Amostra& a : amostras) {
        LinhaDaTabela l;
        l.textos = a.celulas;
        l.definirTom(2, a.tom);
        linhas << l;
    }
    tabela->preencherEmLote(std::move(linhas));
    coluna->addWidget(tabela, 1);

    coluna->activate();
}

void TelaMostruario::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    fundo->setGeometry(rect());
    painel->setGeometry(rect().adjusted(24, 24, -24, -24));
    conteudo->setGeometry(painel->areaConteudo());
}

} // namespace zuna
