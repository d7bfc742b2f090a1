/*
 * Follows one address to its final answer: each pass of the loop asks https_get for the current
 * address, then ends with the body, ends with an error text, or moves on to the address a redirect
 * named. One deadline, taken before the first request, leaves less time for each later one. No
 * request goes out before its address has passed the https check.
 */
#include "updater/fetch.h"

#include <algorithm>

#include "app_info.h"
#include "platform/clock.h"
#include "updater/https_client.h"
#include "updater/url.h"

namespace {

bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string redirected_from(const std::string& first, const std::string& current) {
    return current == first ? "" : " (redirected from " + first + ")";
}

}  // namespace

std::string updater_user_agent() {
    return std::string("ZintraBoost/") + APP_VERSION;
}

Result<Fetched> fetch(const std::string& url, std::size_t body_limit) {
    if (!is_https_address(url))
        return Result<Fetched>::failure("refused a non-https address: " + url);
    // The time-out covers the whole request, redirects included.
    const double deadline = monotonic_seconds() + REQUEST_TIMEOUT_MS / 1000.0;
    std::string current = url;
    // The counter holds the redirects already followed: at 5 the sixth answer may still be the
    // final one, but one more redirect fails.
    for (int redirects = 0;; redirects++) {
        const int left_ms = static_cast<int>((deadline - monotonic_seconds()) * 1000.0);
        if (left_ms <= 0)
            return Result<Fetched>::failure(current + ": operation timed out" + redirected_from(url, current));
        // Connecting may not take longer than what is left: 45 seconds in, left_ms is about 15000
        // and caps both time-outs.
        HttpsRequest request{current, updater_user_agent(), std::min(CONNECT_TIMEOUT_MS, left_ms), left_ms, body_limit};
        Result<HttpsAnswer> answer = https_get(request);
        if (!answer.ok())
            return Result<Fetched>::failure(answer.error() + redirected_from(url, current));
        HttpsAnswer& got = answer.value();
        if (got.status >= 400)
            return Result<Fetched>::failure(current + ": status code " + std::to_string(got.status) +
                                            redirected_from(url, current));
        if (!is_redirect(got.status) || got.location.empty())
            return Result<Fetched>::success(Fetched{std::move(got.body), got.cut});
        if (redirects == MAX_REDIRECTS)
            return Result<Fetched>::failure(current + ": too many redirects (more than " +
                                            std::to_string(MAX_REDIRECTS) + ")" + redirected_from(url, current));
        // Location is resolved against the address that sent it, not the first one, and the https
        // check then sees the full result.
        const std::string next = resolve_location(current, got.location);
        if (!is_https_address(next))
            return Result<Fetched>::failure(current + ": refused a redirect to a non-https address: " + next +
                                            redirected_from(url, current));
        current = next;
    }
}

bool is_not_found(const std::string& fetch_error) {
    // The form is fetch's own: "<address>: status code 404", maybe followed by the redirect note.
    return fetch_error.find(": status code 404") != std::string::npos;
}
