// Prints its arguments as one JSON array of strings, so a test can see
// exactly which words a shell handed over.
#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    std::string saida = "[";
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            saida += ',';
        saida += '"';
        for (const char* p = argv[i]; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (c == '"' || c == '\\') {
                saida += '\\';
                saida += static_cast<char>(c);
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                saida += esc;
            } else {
                saida += static_cast<char>(c);
            }
        }
        saida += '"';
    }
    saida += "]";
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    return 0;
}
