/*
 * Tests addresses for https and works out where a redirect leads. resolve_location returns a
 * location with its own scheme unchanged; for the others it splits the base address and replaces
 * the part that the location gives anew.
 */
#include "updater/url.h"

#include <cctype>

#include "text/ascii.h"

namespace {

// Letters, digits, "+", "-" and "." up to a ":" make a scheme.
size_t scheme_length(std::string_view url) {
    for (size_t i = 0; i < url.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':')
            return i > 0 && std::isalpha(static_cast<unsigned char>(url[0])) ? i : 0;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

struct Parts {
    std::string scheme;     // "https"
    std::string authority;  // "host:port"
    std::string path;       // "/a/b", may be empty
    std::string rest;       // "?query", may be empty (fragments are dropped)
};

// Needs an address with a scheme: with a length of 0 the first character would be lost as if it
// were the colon.
Parts split(const std::string& url) {
    Parts parts;
    const size_t colon = scheme_length(url);
    parts.scheme = url.substr(0, colon);
    std::string rest = url.substr(colon + 1);
    // The fragment goes first, as it may itself contain "/" or "?".
    const size_t fragment = rest.find('#');
    if (fragment != std::string::npos)
        rest.erase(fragment);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t end = rest.find_first_of("/?", 2);
        parts.authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        rest = end == std::string::npos ? "" : rest.substr(end);
    }
    const size_t query = rest.find('?');
    parts.path = rest.substr(0, query);
    parts.rest = query == std::string::npos ? "" : rest.substr(query);
    return parts;
}

}  // namespace

bool is_https_address(std::string_view url) {
    if (url.size() <= 8)
        return false;
    const std::string scheme = ascii_lower(url.substr(0, 8));
    const char next = url[8];
    return scheme == "https://" && next != '/' && next != '?' && next != '#';
}

std::string resolve_location(const std::string& base, const std::string& location) {
    if (scheme_length(location) > 0)
        return location;
    const Parts from = split(base);
    const std::string origin = from.scheme + "://" + from.authority;
    // This must come before the test for a single "/", which would also match "//h/p" and keep the
    // old host.
    if (location.compare(0, 2, "//") == 0)
        return from.scheme + ":" + location;
    if (location.empty())
        return origin + from.path + from.rest;
    if (location[0] == '/')
        return origin + location;
    if (location[0] == '?')
        return origin + from.path + location;
    const size_t slash = from.path.rfind('/');
    const std::string folder = slash == std::string::npos ? "/" : from.path.substr(0, slash + 1);
    return origin + folder + location;
}
