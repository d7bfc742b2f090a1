#pragma once
// A GET that follows redirects under the updater's rules: at most five, each to an https address
// only, and any status code from 400 on is an error.
#include <cstddef>
#include <string>

#include "core/result.h"

inline constexpr int MAX_REDIRECTS = 5;
inline constexpr int CONNECT_TIMEOUT_MS = 30'000;
inline constexpr int REQUEST_TIMEOUT_MS = 60'000;

// The user agent: "ZintraBoost/" and the version.
std::string updater_user_agent();

struct Fetched {
    std::string body;
    bool cut = false;  // there was more than the limit; only the limit was read
};

// Errors read "<address>: status code 404", with " (redirected from <first address>)" when the
// answer came after redirects; a refused address or redirect names it.
Result<Fetched> fetch(const std::string& url, std::size_t body_limit);

// Whether a fetch error is the server's answer that the file is not there (status code 404).
bool is_not_found(const std::string& fetch_error);
