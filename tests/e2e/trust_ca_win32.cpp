// Adds a test certificate authority to the machine's trusted roots of the Wine prefix it runs in,
// so that the loopback update server's certificate verifies there and nowhere else.
// Usage: trust_ca.exe CA.der
#include <cstdio>
#include <string>

#include "trust_root.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trust_ca CA.der\n");
        return 2;
    }
    FILE* file = _wfopen(argv[1], L"rb");
    if (!file) {
        std::fprintf(stderr, "cannot open the certificate\n");
        return 1;
    }
    std::string der;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        der.append(buffer, got);
    std::fclose(file);
    const std::string refused = trust_root_certificate(der);
    if (!refused.empty()) {
        std::fprintf(stderr, "%s\n", refused.c_str());
        return 1;
    }
    std::printf("trusted\n");
    return 0;
}
