// The TLS versions asked of WinHTTP, with the answers of a Windows that knows TLS 1.3 and one that
// does not (Wine 8 is the second, so its own answer alone never shows a lost TLS 1.2).
#include <gtest/gtest.h>

#include <windows.h>
#include <winhttp.h>

#include <vector>

#include "updater/https_protocols.h"

TEST(HttpsProtocols, TlsOneTwoAndOneThreeOrOneTwoAloneAndNothingOlder) {
    const unsigned long older = WINHTTP_FLAG_SECURE_PROTOCOL_SSL2 | WINHTTP_FLAG_SECURE_PROTOCOL_SSL3 |
                                WINHTTP_FLAG_SECURE_PROTOCOL_TLS1 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1;
    for (const bool knows_tls13 : {true, false}) {
        std::vector<unsigned long> asked;
        const bool taken = choose_secure_protocols([&](unsigned long protocols) {
            asked.push_back(protocols);
            return knows_tls13 || !(protocols & WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3);
        });
        EXPECT_TRUE(taken);
        const std::vector<unsigned long> expected =
            knows_tls13 ? std::vector<unsigned long>{WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3}
                        : std::vector<unsigned long>{WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3,
                                                     WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2};
        EXPECT_EQ(asked, expected) << (knows_tls13 ? "knows TLS 1.3" : "does not know TLS 1.3");
        for (unsigned long protocols : asked)
            EXPECT_EQ(protocols & older, 0u);
    }
    // A Windows that refuses both keeps its defaults; the client goes on.
    int asked = 0;
    EXPECT_FALSE(choose_secure_protocols([&asked](unsigned long) { return ++asked == 0; }));
    EXPECT_EQ(asked, 2);
}
