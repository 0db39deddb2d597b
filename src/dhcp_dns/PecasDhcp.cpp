#include "dhcp_dns/PecasDhcp.h"

#include "shell/CampoCyber.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna::pecasDhcp {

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

QString ouTraco(const QString& texto)
{
    return texto.isEmpty() ? QStringLiteral("—") : texto;
}

int numeroOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace zuna::pecasDhcp
