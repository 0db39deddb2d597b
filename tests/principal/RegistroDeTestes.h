#pragma once
// The tests of one folder are one executable (testes_<folder>); CTest runs it
// once per test class, with the class's CTest name as the first argument:
//     testes_core tst_envelope [Qt Test options: -functions, a function name, -o ...]
// Each test file ends with one of the lines below instead of QTEST_MAIN and
// its kin. Each creates the application exactly as the Qt macro of the same
// suffix does (QTEST_MAIN: a QApplication when the executable links Qt
// Widgets, else a QGuiApplication or a QCoreApplication), then runs the class.
//     ZUNA_TESTE_MAIN(tst_x, Classe)            instead of QTEST_MAIN(Classe)
//     ZUNA_TESTE_GUILESS_MAIN(tst_x, Classe)    instead of QTEST_GUILESS_MAIN(Classe)
//     ZUNA_TESTE_APPLESS_MAIN(tst_x, Classe)    instead of QTEST_APPLESS_MAIN(Classe)
//     ZUNA_TESTE_PROPRIO(tst_x, funcao)         a test that sets up its own run:
//                                               int funcao(int argc, char** argv)
// The first argument is the test's CTest name (zuna_teste in cmake/Zuna.cmake).
// The files of one folder are compiled a few at a time as one translation
// unit: helpers local to a file need names of their own within the folder.

#include <QTest>

namespace zuna::teste {

using PrincipalDeTeste = int (*)(int argc, char** argv);

// Called before main by the macros below.
bool registrarTeste(const char* nome, PrincipalDeTeste principal);

}  // namespace zuna::teste

#define ZUNA_TESTE_REGISTRAR_(nome, principal)                                              \
    namespace {                                                                              \
    [[maybe_unused]] const bool zunaTesteRegistrado_##nome =                                 \
        ::zuna::teste::registrarTeste(#nome, principal);                                     \
    }

#define ZUNA_TESTE_CLASSE_(nome, Classe, ...)                                                \
    namespace {                                                                              \
    int zunaTestePrincipal_##nome(int argc, char** argv)                                     \
    {                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<Classe>();                      \
        __VA_ARGS__                                                                          \
        Classe tc;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return QTest::qExec(&tc, argc, argv);                                                \
    }                                                                                        \
    }                                                                                        \
    ZUNA_TESTE_REGISTRAR_(nome, zunaTestePrincipal_##nome)

#define ZUNA_TESTE_MAIN(nome, Classe) ZUNA_TESTE_CLASSE_(nome, Classe, QTEST_MAIN_SETUP())
#define ZUNA_TESTE_GUILESS_MAIN(nome, Classe)                                                \
    ZUNA_TESTE_CLASSE_(nome, Classe, QTEST_QAPP_SETUP(QCoreApplication))
#define ZUNA_TESTE_APPLESS_MAIN(nome, Classe) ZUNA_TESTE_CLASSE_(nome, Classe)
#define ZUNA_TESTE_PROPRIO(nome, funcao) ZUNA_TESTE_REGISTRAR_(nome, funcao)
