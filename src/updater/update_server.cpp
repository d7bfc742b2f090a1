#include "updater/update_server.h"

#include "reg/registry.h"
#include "text/unicode.h"
#include "updater/url.h"

std::string configured_update_server() {
    const RegValue value = read_value(RegRoot::HKLM, UPDATE_SERVER_KEY, UPDATE_SERVER_VALUE);
    if (value.kind == RegValue::Kind::Str && !trim_text(value.str).empty())
        return value.str;
    return BUILT_IN_UPDATE_SERVER;
}

Result<std::string> usable_base_address(const std::string& setting) {
    std::string base = trim_text(setting);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // Anything but https would let a download arrive unverified by the server's certificate.
    if (!is_https_address(base))
        return Result<std::string>::failure("the update server address is not https: " + base);
    return Result<std::string>::success(base);
}

std::string manifest_address(const std::string& base, std::int64_t unix_seconds) {
    return base + "/version.json?t=" + std::to_string(unix_seconds < 0 ? 0 : unix_seconds);
}

std::string download_address(const std::string& base, const std::string& file) {
    return base + "/" + file;
}
