#pragma once

// A run of a test (or of a picture tool) that keeps its settings (QSettings)
// and data (the known-hosts file) in a temporary folder of its own, under the
// program's own names, so paths are built as the program builds them and
// nothing of the user's is read or written. Create it first in main(), before
// the application object, and keep it until main() returns:
//
//   int main(int argc, char* argv[])
//   {
//       zuna::teste::ExecucaoIsolada isolada;
//       QApplication app(argc, argv);
//       TesteMinhaTela teste;
//       const int r = QTest::qExec(&teste, argc, argv);
//       zuna::Sessao::instancia()->encerrar();
//       return r;
//   }

#include <QSize>
#include <QTemporaryDir>

namespace zuna::teste {

class ExecucaoIsolada {
public:
    ExecucaoIsolada(); // XDG_CONFIG_HOME and XDG_DATA_HOME inside the folder; names "Zuna" / "ZunaBox" / "1.0.0"

    ExecucaoIsolada(const ExecucaoIsolada&) = delete;
    ExecucaoIsolada& operator=(const ExecucaoIsolada&) = delete;

    QString pasta() const { return temporaria.path(); }

    // Under the offscreen platform (or none named), gives it one screen of
    // `tamanho` (a file in this folder): call before the application object.
    // Another platform (a display) keeps its own screens.
    void usarTelaDe(const QSize& tamanho) const;

private:
    QTemporaryDir temporaria;
};

} // namespace zuna::teste
