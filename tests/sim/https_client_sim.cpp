// The simulated network: a table of answers by address.
#include <map>
#include <mutex>

#include "sim/sim_pc.h"
#include "updater/https_client.h"

namespace {

std::mutex network_mutex;
std::map<std::string, sim::SimAnswer> served;
std::vector<HttpsRequest> requests;

// Cuts the address at its first '?', so "a/b?x=1" and "a/b" share one entry. Without a '?', find
// gives npos and substr keeps the whole text.
std::string without_query(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

namespace sim {

void reset_network() {
    std::lock_guard<std::mutex> lock(network_mutex);
    served.clear();
    requests.clear();
}

void serve(const std::string& address, SimAnswer answer) {
    std::lock_guard<std::mutex> lock(network_mutex);
    served[without_query(address)] = std::move(answer);
}

std::vector<HttpsRequest> https_requests() {
    std::lock_guard<std::mutex> lock(network_mutex);
    return requests;
}

}  // namespace sim

Result<HttpsAnswer> https_get(const HttpsRequest& request) {
    std::lock_guard<std::mutex> lock(network_mutex);
    // Recorded before the lookup, so a request that then fails is listed by https_requests() too.
    requests.push_back(request);
    auto found = served.find(without_query(request.url));
    if (found == served.end())
        return Result<HttpsAnswer>::failure(request.url + ": could not connect to the server (WinHTTP error 12029)");
    const sim::SimAnswer& answer = found->second;
    // The clock moves before the error is looked at, so a failing answer also costs its time; an
    // address nobody serves has already returned and costs none.
    sim::advance_clock(answer.seconds);
    if (!answer.error.empty())
        return Result<HttpsAnswer>::failure(answer.error);
    HttpsAnswer out;
    out.status = answer.status;
    out.location = answer.location;
    if (answer.status >= 200 && answer.status < 300) {
        // With a limit of 4, "abcdef" arrives as "abcd" with cut set, while "abcd" itself fits and
        // is not cut.
        out.cut = answer.body.size() > request.body_limit;
        out.body = answer.body.substr(0, request.body_limit);
    }
    return Result<HttpsAnswer>::success(std::move(out));
}
