// Adds a test certificate authority to the machine's trusted roots of the Wine prefix it runs in,
// so that the loopback update server's certificate verifies there and nowhere else.
// Usage: trust_ca.exe CA.der
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <vector>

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
    std::vector<BYTE> der;
    BYTE buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        der.insert(der.end(), buffer, buffer + got);
    std::fclose(file);

    HCERTSTORE store = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
    if (!store) {
        std::fprintf(stderr, "cannot open the root store (%lu)\n", ::GetLastError());
        return 1;
    }
    const BOOL added = ::CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(),
                                                          static_cast<DWORD>(der.size()),
                                                          CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    const DWORD error = ::GetLastError();
    ::CertCloseStore(store, 0);
    if (!added) {
        std::fprintf(stderr, "cannot add the certificate (%lu)\n", error);
        return 1;
    }
    std::printf("trusted\n");
    return 0;
}
