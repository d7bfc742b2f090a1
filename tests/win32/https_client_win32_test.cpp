// The updater's HTTPS client (WinHTTP) against loopback HTTPS servers that only this test's Wine
// prefix trusts (tests/win32/https_servers.sh, tests/e2e/update_server.py): the body's limit, the
// answers it hands back as they are, the whole request's deadline, TLS and the certificate.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/trust_root.h"
#include "updater/https_client.h"

namespace {

std::string read_all(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The three servers of https_servers.sh, started for this test and trusted by this prefix.
class HttpsServers {
public:
    enum Server { ANY, TLS12, UNTRUSTED };

    // A folder of its own, never one an earlier run left: Wine gives a later process the same id.
    HttpsServers()
        : unix_folder_(std::string(ZB_HTTPS_TEST_FOLDER) + "/" + std::to_string(::GetCurrentProcessId()) + "-" +
                       std::to_string(::GetTickCount64())) {
        folder_ = "Z:" + unix_folder_;
        std::wstring command = L"bash " + wide(ZB_HTTPS_SERVERS_SCRIPT) + L" " + wide(unix_folder_);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // A Linux program: Wine starts it and gives back no handle to wait on.
        if (!::CreateProcessW(L"Z:\\bin\\bash", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &started)) {
            error_ = "could not start the servers' script (" + std::to_string(::GetLastError()) + ")";
            return;
        }
        for (int waited = 0; waited < 600 && !exists("/ports") && !exists("/failed"); waited++)
            ::Sleep(50);
        std::istringstream ports(read_all(folder_ + "\\ports"));
        if (!(ports >> ports_[ANY] >> ports_[TLS12] >> ports_[UNTRUSTED])) {
            error_ = "the servers did not start: " + read_all(folder_ + "\\failed");
            return;
        }
        error_ = trust_root_certificate(read_all(folder_ + "\\pki\\ca.der"));
    }

    // "" once every server listens and the test CA is trusted.
    const std::string& error() const { return error_; }

    std::string url(Server server, const std::string& path) const {
        return "https://localhost:" + std::to_string(ports_[server]) + path;
    }

    // The requests a server answered, "https <path> <user agent>" a line.
    std::string requests(Server server) const {
        static const char* const names[] = {"any", "tls12", "untrusted"};
        return read_all(folder_ + "\\" + names[server] + ".log");
    }

private:
    static std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }
    bool exists(const char* name) const {
        return ::GetFileAttributesA((folder_ + name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string unix_folder_, folder_, error_;
    int ports_[3] = {};
};

HttpsRequest request_for(const std::string& url, std::size_t body_limit = 1 << 20) {
    return HttpsRequest{url, "ZintraBoost/0.10.0 (test)", 5000, 10000, body_limit};
}

// The bytes of body/exact.bin, over.bin (i % 251) and big.bin (i % 253), as https_servers.sh writes them.
std::string pattern(std::size_t size, int modulo) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; i++)
        bytes[i] = static_cast<char>(i % modulo);
    return bytes;
}

// How often `line` is one of the lines of `log`.
int lines_equal_to(const std::string& log, const std::string& line) {
    int count = 0;
    std::istringstream lines(log);
    for (std::string each; std::getline(lines, each);)
        count += each == line ? 1 : 0;
    return count;
}

}  // namespace

// The servers start once for all tests of a process: a process's certificate checks keep the
// trusted roots they first read, so a CA trusted later in the same process would not count.
class HttpsClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() { started_ = new HttpsServers(); }
    static void TearDownTestSuite() {
        delete started_;
        started_ = nullptr;
    }
    void SetUp() override { ASSERT_EQ(started_->error(), ""); }

    const HttpsServers& servers = *started_;

private:
    static HttpsServers* started_;
};

HttpsServers* HttpsClient::started_ = nullptr;

TEST_F(HttpsClient, TheBodyIsReadUpToTheLimitAndMarkedCutWhenTheServerHadMore) {
    struct Case {
        const char* path;
        std::size_t limit;
        std::string body;
        bool cut;
    };
    const Case cases[] = {
        {"/body/small.txt", 3000, "hello", false},
        {"/body/exact.bin", 3000, pattern(3000, 251), false},
        {"/body/over.bin", 3000, pattern(3000, 251), true},
        {"/body/over.bin", 3001, pattern(3001, 251), false},
        {"/body/big.bin", 3 * 1024 * 1024, pattern(3 * 1024 * 1024, 253), false},  // many reads
        {"/body/big.bin", 1024 * 1024 + 7, pattern(1024 * 1024 + 7, 253), true},
    };
    for (const Case& c : cases) {
        Result<HttpsAnswer> answer = https_get(request_for(servers.url(HttpsServers::ANY, c.path), c.limit));
        ASSERT_TRUE(answer.ok()) << c.path << ": " << answer.error();
        EXPECT_EQ(answer.value().status, 200) << c.path;
        EXPECT_EQ(answer.value().body.size(), c.body.size()) << c.path << " limit " << c.limit;
        EXPECT_TRUE(answer.value().body == c.body) << c.path << " limit " << c.limit;
        EXPECT_EQ(answer.value().cut, c.cut) << c.path << " limit " << c.limit;
    }
}

// A redirect or an error status is the caller's to judge: it comes back as it is, with its
// Location and without a body, and WinHTTP follows no redirect itself.
TEST_F(HttpsClient, AnswersOtherThan2xxComeBackAsTheyAreAndNoRedirectIsFollowed) {
    Result<HttpsAnswer> redirect = https_get(request_for(servers.url(HttpsServers::ANY, "/loop/version.json?t=7")));
    ASSERT_TRUE(redirect.ok()) << redirect.error();
    EXPECT_EQ(redirect.value().status, 302);
    EXPECT_EQ(redirect.value().location, "/loop/version.json?t=7");
    EXPECT_EQ(redirect.value().body, "");

    Result<HttpsAnswer> missing = https_get(request_for(servers.url(HttpsServers::ANY, "/body/missing.bin")));
    ASSERT_TRUE(missing.ok()) << missing.error();
    EXPECT_EQ(missing.value().status, 404);
    EXPECT_EQ(missing.value().location, "");
    EXPECT_EQ(missing.value().body, "");  // the server's "not found" is not read

    Result<HttpsAnswer> found = https_get(request_for(servers.url(HttpsServers::ANY, "/body/small.txt?t=42")));
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(found.value().location, "");
    // One request each (a followed redirect would ask again), with the path, the query and the user
    // agent as given.
    const std::string log = servers.requests(HttpsServers::ANY);
    for (const char* line : {"https /loop/version.json?t=7 ZintraBoost/0.10.0 (test)",
                             "https /body/missing.bin ZintraBoost/0.10.0 (test)",
                             "https /body/small.txt?t=42 ZintraBoost/0.10.0 (test)"})
        EXPECT_EQ(lines_equal_to(log, line), 1) << line << " in\n" << log;
}

// A server that sends its answer a byte at a time, each in time for WinHTTP's own timeouts, is cut
// off at the request's deadline.
TEST_F(HttpsClient, TheWholeRequestEndsAtItsDeadline) {
    const std::string url = servers.url(HttpsServers::ANY, "/trickle/version.json");
    Result<HttpsAnswer> answer = https_get(HttpsRequest{url, "ZintraBoost/0.10.0 (test)", 2000, 2000, 1 << 20});
    ASSERT_FALSE(answer.ok()) << "read " << answer.value().body.size() << " bytes";
    EXPECT_EQ(answer.error(), url + ": operation timed out (WinHTTP error 12002)");
}

// TLS 1.2 works (Wine 8's WinHTTP has no TLS 1.3: tests/win32/https_protocols_win32_test.cpp
// checks what is asked of Windows); a certificate from a CA that Windows does not trust is refused before anything is
// asked of the server.
TEST_F(HttpsClient, TlsOneTwoWithATrustedCertificateOnly) {
    Result<HttpsAnswer> answer = https_get(request_for(servers.url(HttpsServers::TLS12, "/body/small.txt")));
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value().body, "hello");

    const std::string url = servers.url(HttpsServers::UNTRUSTED, "/body/small.txt");
    Result<HttpsAnswer> refused = https_get(request_for(url));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().rfind(url + ": ", 0), 0u) << refused.error();
    EXPECT_EQ(servers.requests(HttpsServers::UNTRUSTED), "ready\n");  // nothing was asked of it
}
