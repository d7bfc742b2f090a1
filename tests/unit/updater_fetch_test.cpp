// Fetching under the updater's rules: redirects, https only, status codes, limits, time-outs.
#include <gtest/gtest.h>

#include "sim/sim_pc.h"
#include "updater/fetch.h"
#include "updater/url.h"

namespace {

// Runs fetch against simulated servers: a test registers answers by address through sim::serve,
// calls fetch with a body limit, then checks the Result and, where it matters, the requests the
// simulation recorded. Answers and recorded requests live in state shared by the whole simulation,
// so the fixture resets it before and after each test. Within one test both accumulate: request
// counts span all earlier fetch calls, and serving an address again replaces its answer. The
// address helpers that redirects depend on are checked first, without the simulation.
class Fetch : public ::testing::Test {
protected:
    void SetUp() override { sim::reset(); }
    void TearDown() override { sim::reset(); }

    // Also builds plain error answers: redirect(404, "") carries a status and no address to
    // follow.
    static sim::SimAnswer redirect(int status, const std::string& location) {
        sim::SimAnswer answer;
        answer.status = status;
        answer.location = location;
        return answer;
    }
    // Leaves the status at SimAnswer's default, which fetch has to accept as a final answer.
    static sim::SimAnswer ok(const std::string& body) {
        sim::SimAnswer answer;
        answer.body = body;
        return answer;
    }
};

}  // namespace

TEST(UpdateUrl, RedirectLocationsResolveAgainstTheCurrentAddress) {
    // The port, directory and query are there to show which parts survive: "/root.json" keeps only
    // scheme, host and port, "next.json" also keeps /zb/, and "?t=6" keeps the whole path and
    // swaps the query.
    const std::string base = "https://h.example:8443/zb/version.json?t=5";
    struct Case {
        const char* location;
        const char* resolved;
    };
    // Resolving does not judge the scheme, so http addresses come back unchanged and refusing them
    // is a separate step. The upper-case HTTP case must count as absolute; taken as relative, it
    // would be appended to /zb/.
    const Case cases[] = {
        {"https://other.example/a", "https://other.example/a"},
        {"http://other.example/a", "http://other.example/a"},
        {"//cdn.example/x.exe", "https://cdn.example/x.exe"},
        {"/root.json", "https://h.example:8443/root.json"},
        {"next.json", "https://h.example:8443/zb/next.json"},
        {"?t=6", "https://h.example:8443/zb/version.json?t=6"},
        {"HTTP://loud.example/", "HTTP://loud.example/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve_location(base, c.location), c.resolved) << c.location;
    EXPECT_TRUE(is_https_address("HTTPS://h.example"));
    EXPECT_FALSE(is_https_address("http://h.example"));
    // A single slash after the colon is not enough to pass as https.
    EXPECT_FALSE(is_https_address("https:/h.example"));
}

TEST_F(Fetch, SendsTheUserAgentTimeOutsAndLimit) {
    sim::serve("https://u.example/a", ok("body"));
    Result<Fetched> got = fetch("https://u.example/a", 123);
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got.value().body, "body");
    const std::vector<HttpsRequest> requests = sim::https_requests();
    // Stops the test here on a wrong count, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].user_agent, "ZintraBoost/0.10.0");
    EXPECT_EQ(requests[0].connect_timeout_ms, 30000);
    EXPECT_EQ(requests[0].timeout_ms, 60000);
    EXPECT_EQ(requests[0].body_limit, 123u);
}

TEST_F(Fetch, FollowsUpToFiveRedirectsAndNoMore) {
    for (int i = 0; i < 5; i++)
        sim::serve("https://u.example/" + std::to_string(i), redirect(i % 2 ? 302 : 308, "/" + std::to_string(i + 1)));
    sim::serve("https://u.example/5", ok("there"));
    Result<Fetched> five = fetch("https://u.example/0", 100);
    ASSERT_TRUE(five.ok()) << five.error();
    EXPECT_EQ(five.value().body, "there");
    EXPECT_EQ(sim::https_requests().size(), 6u);

    // Turns the end of the chain into a sixth redirect. The error names /5, whose redirect was one
    // too many, and then the address the caller asked for.
    sim::serve("https://u.example/5", redirect(301, "/6"));
    sim::serve("https://u.example/6", ok("too far"));
    Result<Fetched> six = fetch("https://u.example/0", 100);
    ASSERT_FALSE(six.ok());
    EXPECT_EQ(six.error(), "https://u.example/5: too many redirects (more than 5) (redirected from https://u.example/0)");
}

TEST_F(Fetch, ARedirectLoopEndsAfterFiveRedirects) {
    sim::serve("https://u.example/loop", redirect(302, "https://u.example/loop"));
    Result<Fetched> got = fetch("https://u.example/loop", 100);
    ASSERT_FALSE(got.ok());
    // The first request plus five followed redirects; a loop is ended by the same count as a long
    // chain.
    EXPECT_EQ(sim::https_requests().size(), 6u);
    EXPECT_NE(got.error().find("too many redirects"), std::string::npos);
}

TEST_F(Fetch, RefusesPlainHttpAddressesAndRedirectsWithoutAskingThem) {
    Result<Fetched> plain = fetch("http://u.example/a", 100);
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error(), "refused a non-https address: http://u.example/a");
    EXPECT_TRUE(sim::https_requests().empty());

    sim::serve("https://u.example/a", redirect(302, "http://u.example/a"));
    // Served so that following the redirect would succeed and be noticed; otherwise an unserved
    // address could fail for another reason.
    sim::serve("http://u.example/a", ok("MZ plain"));
    Result<Fetched> redirected = fetch("https://u.example/a", 100);
    ASSERT_FALSE(redirected.ok());
    EXPECT_EQ(redirected.error(), "https://u.example/a: refused a redirect to a non-https address: http://u.example/a");
    // Only the https request is counted: neither the first call nor the refused redirect reached
    // the http address.
    EXPECT_EQ(sim::https_requests().size(), 1u);
}

TEST_F(Fetch, StatusCodesFromFourHundredAreErrorsNamingTheFirstAddress) {
    sim::serve("https://u.example/gone", redirect(404, ""));
    Result<Fetched> direct = fetch("https://u.example/gone", 100);
    ASSERT_FALSE(direct.ok());
    // Without a redirect the message has no "(redirected from ...)" part, unlike the 503 case
    // below.
    EXPECT_EQ(direct.error(), "https://u.example/gone: status code 404");
    sim::serve("https://u.example/bad", redirect(400, ""));
    Result<Fetched> bad = fetch("https://u.example/bad", 100);
    ASSERT_FALSE(bad.ok()) << "400 is the first error code";
    EXPECT_EQ(bad.error(), "https://u.example/bad: status code 400");

    sim::serve("https://u.example/old", redirect(301, "https://cdn.example/new"));
    sim::serve("https://cdn.example/new", redirect(503, ""));
    Result<Fetched> after = fetch("https://u.example/old", 100);
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.error(), "https://cdn.example/new: status code 503 (redirected from https://u.example/old)");
}

TEST_F(Fetch, OtherAnswersBelowFourHundredAreFinal) {
    sim::serve("https://u.example/a", redirect(302, ""));  // no Location: nothing to follow
    EXPECT_TRUE(fetch("https://u.example/a", 100).ok());
    sim::serve("https://u.example/b", redirect(300, "/c"));  // not a redirect the client follows
    EXPECT_TRUE(fetch("https://u.example/b", 100).ok());
    // One request for each fetch, so neither answer led to a second address.
    EXPECT_EQ(sim::https_requests().size(), 2u);
}

TEST_F(Fetch, ABodyPastTheLimitIsCut) {
    sim::serve("https://u.example/big", ok(std::string(10, 'x')));
    // Ten bytes against a limit of ten is still complete; only a limit of nine sets the flag. A
    // cut body is returned as a success, so callers must look at cut before using it.
    Result<Fetched> exact = fetch("https://u.example/big", 10);
    ASSERT_TRUE(exact.ok());
    EXPECT_FALSE(exact.value().cut);
    Result<Fetched> cut = fetch("https://u.example/big", 9);
    ASSERT_TRUE(cut.ok());
    EXPECT_TRUE(cut.value().cut);
    EXPECT_EQ(cut.value().body, std::string(9, 'x'));
}

TEST_F(Fetch, ConnectionErrorsPassThroughWithTheRedirectNoted) {
    sim::SimAnswer refused;
    // The error text already names the failing address, so fetch must add only the starting
    // address and not a second prefix.
    refused.error = "https://cdn.example/x: could not connect to the server (WinHTTP error 12029)";
    sim::serve("https://u.example/x", redirect(307, "https://cdn.example/x"));
    sim::serve("https://cdn.example/x", refused);
    Result<Fetched> got = fetch("https://u.example/x", 100);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error(), refused.error + " (redirected from https://u.example/x)");
}

TEST_F(Fetch, TheSixtySecondsCoverTheRedirectsToo) {
    sim::SimAnswer slow = redirect(302, "/b");
    // Each answer uses 25 of the 60 simulated seconds: the second request gets 60 - 25 = 35, the
    // third 35 - 25 = 10, which is too short for another 25.
    slow.seconds = 25.0;
    sim::serve("https://u.example/a", slow);
    slow.location = "/c";
    sim::serve("https://u.example/b", slow);
    sim::serve("https://u.example/c", slow);
    Result<Fetched> got = fetch("https://u.example/a", 100);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error(), "https://u.example/c: operation timed out (redirected from https://u.example/a)");
    const std::vector<HttpsRequest> requests = sim::https_requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].timeout_ms, 35000);
    EXPECT_EQ(requests[2].timeout_ms, 10000);
    // The usual 30000 ms for connecting shrinks to the time left once less than that remains.
    EXPECT_EQ(requests[2].connect_timeout_ms, 10000);
}
