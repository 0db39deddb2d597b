// The main of every test executable: runs the test registered under the name
// given as the first argument (see RegistroDeTestes.h).
#include "principal/RegistroDeTestes.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace zuna::teste {
namespace {

struct Registro {
    std::map<std::string, PrincipalDeTeste> testes;
    std::vector<std::string> repetidos;
};

// Filled by static initialisers of the test files: built on first use.
Registro& registro()
{
    static Registro r;
    return r;
}

}  // namespace

bool registrarTeste(const char* nome, PrincipalDeTeste principal)
{
    Registro& r = registro();
    if (!r.testes.emplace(nome, principal).second)
        r.repetidos.emplace_back(nome);
    return true;
}

}  // namespace zuna::teste

int main(int argc, char* argv[])
{
    const auto& r = zuna::teste::registro();
    for (const std::string& nome : r.repetidos)
        std::fprintf(stderr, "Teste registrado duas vezes: %s\n", nome.c_str());
    if (!r.repetidos.empty())
        return 2;

    const auto teste = argc >= 2 ? r.testes.find(argv[1]) : r.testes.end();
    if (teste == r.testes.end()) {
        if (argc >= 2)
            std::fprintf(stderr, "Teste desconhecido: %s\n", argv[1]);
        std::fprintf(stderr, "Uso: %s <teste> [opções do Qt Test]\nTestes:\n", argv[0]);
        for (const auto& par : r.testes)
            std::fprintf(stderr, "  %s\n", par.first.c_str());
        return 2;
    }

    // The test sees the command line without its name, as under its own main.
    // Unless told how much to print, it says which function it enters (Qt
    // Test's -v1): a test that CTest stops at its time limit leaves in its
    // output the function it was in.
    std::vector<char*> argumentos;
    argumentos.push_back(argv[0]);
    bool verbosidadeDada = false;
    for (int i = 2; i < argc; ++i) {
        const char* a = argv[i];
        verbosidadeDada = verbosidadeDada || std::strcmp(a, "-silent") == 0 || std::strcmp(a, "-v1") == 0
                          || std::strcmp(a, "-v2") == 0;
    }
    static char entrada[] = "-v1";
    if (!verbosidadeDada)
        argumentos.push_back(entrada);
    for (int i = 2; i < argc; ++i)
        argumentos.push_back(argv[i]);
    argumentos.push_back(nullptr);
    return teste->second(int(argumentos.size()) - 1, argumentos.data());
}
