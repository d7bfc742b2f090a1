/*
 * Opens the local machine's ROOT store, adds the DER certificate to it, and turns a failure of
 * either step into a text with the Windows error code.
 */
#include "trust_root.h"

#include <windows.h>
#include <wincrypt.h>

std::string trust_root_certificate(const std::string& der) {
    HCERTSTORE store = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
    if (!store)
        return "cannot open the root store (" + std::to_string(::GetLastError()) + ")";
    const BOOL added = ::CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING,
                                                          reinterpret_cast<const BYTE*>(der.data()),
                                                          static_cast<DWORD>(der.size()),
                                                          CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    // Read before the store is closed, since CertCloseStore may overwrite the thread's last error.
    const DWORD error = ::GetLastError();
    ::CertCloseStore(store, 0);
    if (!added)
        return "cannot add the certificate (" + std::to_string(error) + ")";
    return "";
}
