#include "dhcp_dns/PecasDhcp.h"

#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna::pecasDhcp {

QWidget* celulaComWidgets(const QList<QWidget*>& widgets)
{
    auto* celula = new QWidget;
    auto* linha = new QHBoxLayout(celula);
    linha->setContentsMargins(3, 2, 3, 2);
    linha->setSpacing(3);
    for (QWidget* w : widgets) {
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(w);
    }
    linha->addStretch(1);
    return celula;
}

QCheckBox* criarCaixaDeMarcar(QWidget* pai, const QString& texto, bool marcada)
{
    auto* caixa = new QCheckBox(texto, pai);
    caixa->setChecked(marcada);
    caixa->setFont(Tema::instancia()->fonteMono(12, false));
    caixa->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
    QObject::connect(Tema::instancia(), &Tema::mudou, caixa, [caixa] {
        caixa->setFont(Tema::instancia()->fonteMono(12, false));
        caixa->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
    });
    return caixa;
}

CampoCyber* criarLinhaDeCampo(QWidget* pagina, QVBoxLayout* coluna, const QString& rotulo, const QString& dica)
{
    auto* linha = new QWidget(pagina);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->setSpacing(10);
    auto* texto = new Rotulo(rotulo, 12, Rotulo::Texto, linha);
    texto->setFixedWidth(260);
    auto* campo = new CampoCyber(dica, linha);
    caixa->addWidget(texto);
    caixa->addWidget(campo, 1);
    coluna->addWidget(linha);
    return campo;
}

QVBoxLayout* colunaDaPagina(QWidget* pagina)
{
    auto* coluna = new QVBoxLayout(pagina);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);
    return coluna;
}

void formatarTabela(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada, bool elidirNoMeio)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    for (int c = 0; c < cabecalhos.size(); ++c)
        tabela->horizontalHeader()->setSectionResizeMode(
            c, c == esticada ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    if (elidirNoMeio)
        tabela->setTextElideMode(Qt::ElideMiddle);
}

QString ouTraco(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

} // namespace zuna::pecasDhcp
