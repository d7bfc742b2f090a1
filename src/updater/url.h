#pragma once
// Just enough of web addresses for the updater: the scheme test and where a redirect points.
#include <string>
#include <string_view>

// Whether the address starts with "https://" (scheme in any letter case) and names a host.
bool is_https_address(std::string_view url);

// The address a redirect's Location leads to, seen from `base`: absolute ("https://h/p"),
// scheme-relative ("//h/p"), rooted ("/p"), query-only ("?q") or relative to base's folder ("p").
std::string resolve_location(const std::string& base, const std::string& location);
