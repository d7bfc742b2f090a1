#pragma once
// Adding a test certificate authority to the machine's trusted roots of the Wine prefix the
// program runs in, so that the loopback update server's certificate verifies there and nowhere
// else (trust_ca.exe for the end-to-end cases; the Windows tests of the HTTPS client call it).
#include <string>

// The DER-encoded certificate added to LOCAL_MACHINE\ROOT: "" when it is, otherwise why not.
std::string trust_root_certificate(const std::string& der);
