#include "apoio_gui/Captura.h"

#include <QApplication>
#include <QTest>

namespace zuna::teste {

void Captura::temas()
{
    QTest::addColumn<int>("variante");
    QTest::newRow("neon") << int(Tema::Neon);
    QTest::newRow("escuro") << int(Tema::Escuro);
    QTest::newRow("claro") << int(Tema::Claro);
}

QString Captura::pasta()
{
    return qEnvironmentVariable("ZUNA_CAPTURAS");
}

Captura::Captura(int variante)
    : varianteAnterior(Tema::instancia()->varianteAtual()), folhaAnterior(qApp->styleSheet())
{
    Tema::instancia()->definirVariante(static_cast<Tema::Variante>(variante));
    qApp->setStyleSheet(Tema::instancia()->folhaDeEstilo());
}

Captura::~Captura()
{
    qApp->setStyleSheet(folhaAnterior);
    Tema::instancia()->definirVariante(varianteAnterior);
}

QString Captura::arquivo(const QString& nome) const
{
    return QStringLiteral("%1/%2-%3.png").arg(pasta(), nome, Tema::instancia()->nomeDaVariante());
}

} // namespace zuna::teste
