#pragma once
// One HTTPS GET, the way the updater asks for it (WinHTTP on Windows). Certificates are verified
// as Windows verifies them; redirects are not followed here, so that the caller decides about
// each one.
#include <cstddef>
#include <string>

#include "core/result.h"

struct HttpsRequest {
    std::string url;          // https only
    std::string user_agent;
    int connect_timeout_ms = 0;
    int timeout_ms = 0;       // the whole request, answer included
    std::size_t body_limit = 0;
};

struct HttpsAnswer {
    int status = 0;
    std::string location;  // the Location header, "" when there is none
    std::string body;      // read only for 2xx answers, at most body_limit bytes
    bool cut = false;      // the body went on past body_limit and was not read further
};

// Fails with "<url>: <reason>" when no answer came (name, connection, TLS or certificate errors,
// time-out).
Result<HttpsAnswer> https_get(const HttpsRequest& request);
