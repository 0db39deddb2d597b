#include "shell/TelaMostruario.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FundoCyber.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tema.h"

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

    auto* tabela = new TabelaDeWidgets(conteudo);
    const QStringList colunas = {QStringLiteral("USUÁRIO"), QStringLiteral("NOME"),     QStringLiteral("SITUAÇÃO"),
                                 QStringLiteral("PAINEL"),  QStringLiteral("ARQUIVOS"), QStringLiteral("ONDE ENTRA")};
    tabela->setColumnCount(int(colunas.size()));
    tabela->setHorizontalHeaderLabels(colunas);
    const Tema* t = Tema::instancia();
    struct Amostra {
        QStringList celulas;
        QColor cor;
    };
    const QList<Amostra> amostras = {
        {{QStringLiteral("root"), QStringLiteral("root"), QStringLiteral("ativa"), QStringLiteral("sempre"),
          QStringLiteral("—"), QStringLiteral("todos (é o dono)")},
         t->ok()},
        {{QStringLiteral("marina"), QStringLiteral("marina"), QStringLiteral("ativa"), QStringLiteral("pode"),
          QStringLiteral("—"), QStringLiteral("W M B T")},
         t->ok()},
        {{QStringLiteral("teste"), QStringLiteral("teste"), QStringLiteral("BLOQUEADA"), QStringLiteral("não"),
          QStringLiteral("liberado"), QStringLiteral("W M B T")},
         t->perigo()},
    };
    for (const Amostra& a : amostras) {
        const int linha = tabela->acrescentarLinha(a.celulas);
        tabela->definirCorDaCelula(linha, 2, a.cor);
    }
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
