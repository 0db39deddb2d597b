#include "services/PecasDeServico.h"

#include "shell/Acessibilidade.h"

#include "shell/CelulaDeAcoes.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableWidget>

namespace zuna::servicos {

QWidget* celula(const QList<QWidget*>& widgets)
{
    return celulaDeAcoes(widgets);
}

Rotulo* rotuloFixo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
{
    auto* r = new Rotulo(texto, tamanho, cor, pai);
    if (texto.size() > 48)
        r->definirQuebraDeLinha(true);
    return r;
}

void formatarTabela(QTableWidget* tabela, const QStringList& cabecalhos, int esticada)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    for (int c = 0; c < cabecalhos.size(); ++c)
        tabela->horizontalHeader()->setSectionResizeMode(
            c, c == esticada ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

QString ouTraco(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QStringLiteral("—") : texto;
}

void permitirAlteracao(QWidget* botao, bool pode, const QString& acao, const QString& dica)
{
    if (pode) {
        botao->setEnabled(true);
        botao->setToolTip(dica);
    } else {
        desabilitarComMotivo(botao, acao, QStringLiteral("sua sessão é somente leitura."));
    }
}

QString textoSemMudanca()
{
    return QStringLiteral("Nada mudou; nada foi enviado ao equipamento.");
}

} // namespace zuna::servicos
