/*
 * Performs one synchronous GET through function pointers looked up in winhttp.dll. The path starts
 * at https_get, which splits the address, opens session, connection and request handles in that
 * order, sends, then reads status and Location, and for 2xx answers hands over to read_body.
 * Failures become text through the two failure overloads, and those after the lookup carry a
 * WinHTTP error number. The table of pointers is the only state shared between calls.
 */
#include "updater/https_client.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/system_library.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "updater/https_protocols.h"

namespace {

// WinHTTP, from winhttp.dll loaded when the updater first fetches (see platform/system_library.h).
struct WinHttpApi {
    decltype(&::WinHttpCrackUrl) crack_url = nullptr;
    decltype(&::WinHttpOpen) open = nullptr;
    decltype(&::WinHttpSetOption) set_option = nullptr;
    decltype(&::WinHttpSetTimeouts) set_timeouts = nullptr;
    decltype(&::WinHttpConnect) connect = nullptr;
    decltype(&::WinHttpOpenRequest) open_request = nullptr;
    decltype(&::WinHttpSendRequest) send_request = nullptr;
    decltype(&::WinHttpReceiveResponse) receive_response = nullptr;
    decltype(&::WinHttpQueryHeaders) query_headers = nullptr;
    decltype(&::WinHttpQueryDataAvailable) query_data_available = nullptr;
    decltype(&::WinHttpReadData) read_data = nullptr;
    decltype(&::WinHttpCloseHandle) close_handle = nullptr;

    // One missing function is enough to refuse the whole table; https_get asks this before it
    // calls through any pointer.
    bool complete() const {
        return crack_url && open && set_option && set_timeouts && connect && open_request && send_request &&
               receive_response && query_headers && query_data_available && read_data && close_handle;
    }
};

// Looked up once, on the first fetch; every pointer is null when winhttp.dll could not be loaded.
const WinHttpApi& winhttp() {
    // A function-local static is initialised once even when several threads arrive together, so
    // later calls only read the finished table.
    static const WinHttpApi api = [] {
        const HMODULE dll = load_system_library(L"winhttp.dll");
        WinHttpApi found;
        found.crack_url = system_function<decltype(found.crack_url)>(dll, "WinHttpCrackUrl");
        found.open = system_function<decltype(found.open)>(dll, "WinHttpOpen");
        found.set_option = system_function<decltype(found.set_option)>(dll, "WinHttpSetOption");
        found.set_timeouts = system_function<decltype(found.set_timeouts)>(dll, "WinHttpSetTimeouts");
        found.connect = system_function<decltype(found.connect)>(dll, "WinHttpConnect");
        found.open_request = system_function<decltype(found.open_request)>(dll, "WinHttpOpenRequest");
        found.send_request = system_function<decltype(found.send_request)>(dll, "WinHttpSendRequest");
        found.receive_response = system_function<decltype(found.receive_response)>(dll, "WinHttpReceiveResponse");
        found.query_headers = system_function<decltype(found.query_headers)>(dll, "WinHttpQueryHeaders");
        found.query_data_available =
            system_function<decltype(found.query_data_available)>(dll, "WinHttpQueryDataAvailable");
        found.read_data = system_function<decltype(found.read_data)>(dll, "WinHttpReadData");
        found.close_handle = system_function<decltype(found.close_handle)>(dll, "WinHttpCloseHandle");
        return found;
    }();
    return api;
}

// Handles are only made once the functions were found, so closing never meets a null pointer.
struct InternetTraits {
    // WinHTTP reports a failed open with a null handle, not with INVALID_HANDLE_VALUE.
    static bool valid(HINTERNET h) { return h != nullptr; }
    static void close(HINTERNET h) { winhttp().close_handle(h); }
};
using UniqueInternet = UniqueWin32<HINTERNET, InternetTraits>;

// The buffer for a body starts at 8 MiB (less when the limit is lower) and grows as needed.
constexpr std::size_t FIRST_BUFFER = 8u * 1024 * 1024;

// Codes without a text of their own share the default one; failure adds the number, which still
// tells them apart.
std::string reason(DWORD code) {
    switch (code) {
    case ERROR_WINHTTP_TIMEOUT: return "operation timed out";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: return "could not resolve the server's name";
    case ERROR_WINHTTP_CANNOT_CONNECT: return "could not connect to the server";
    case ERROR_WINHTTP_CONNECTION_ERROR: return "the connection was reset";
    case ERROR_WINHTTP_SECURE_FAILURE: return "the server's certificate was refused";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR: return "the secure connection could not be made";
    case ERROR_WINHTTP_SECURE_INVALID_CA: return "the server's certificate comes from an untrusted authority";
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID: return "the server's certificate is for another name";
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID: return "the server's certificate has expired or is not yet valid";
    case ERROR_WINHTTP_SECURE_CERT_REVOKED: return "the server's certificate was revoked";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return "the server's answer could not be read";
    case ERROR_WINHTTP_INVALID_URL: return "the address is not valid";
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: return "the address is not https";
    default: return "the request failed";
    }
}

Result<HttpsAnswer> failure(const HttpsRequest& request, DWORD code) {
    return Result<HttpsAnswer>::failure(request.url + ": " + reason(code) + " (WinHTTP error " + std::to_string(code) +
                                        ")");
}

// Takes the calling thread's last error, so it must run right after the WinHTTP call that failed,
// before another call can overwrite the code.
Result<HttpsAnswer> failure(const HttpsRequest& request) {
    return failure(request, ::GetLastError());
}

// Reads the body up to the limit; `cut` tells whether the server had more.
bool read_body(HINTERNET handle, const HttpsRequest& request, double deadline, HttpsAnswer& answer, DWORD& error) {
    // A limit of 10 MiB reserves 8 MiB, one of 1 MiB reserves just that.
    answer.body.reserve(std::min(FIRST_BUFFER, request.body_limit));
    for (;;) {
        // WinHTTP's receive time-out covers a single wait, so a server that trickles bytes could
        // stay under it indefinitely. This check, made once a round, ends such a body.
        if (monotonic_seconds() > deadline) {
            error = ERROR_WINHTTP_TIMEOUT;
            return false;
        }
        // The session is synchronous, so this waits until bytes arrive; success with 0 means the
        // body has ended.
        DWORD available = 0;
        if (!winhttp().query_data_available(handle, &available)) {
            error = ::GetLastError();
            return false;
        }
        if (available == 0)
            return true;
        // Cannot wrap below zero: each read is capped at the room left, so the body never outgrows
        // the limit.
        const std::size_t room = request.body_limit - answer.body.size();
        // Tested only after more bytes were announced, so a body of exactly the limit is not
        // marked as cut. With a limit of 100, a 100-byte body ends above with 0 available, while a
        // 101-byte one arrives here with 1 available.
        if (room == 0) {
            answer.cut = true;  // more is not read
            return true;
        }
        const std::size_t start = answer.body.size();
        // The minimum is taken as size_t and is at most `available`, so narrowing it to DWORD
        // loses nothing.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(available, room));
        answer.body.resize(start + wanted);
        DWORD got = 0;
        if (!winhttp().read_data(handle, answer.body.data() + start, wanted, &got)) {
            error = ::GetLastError();
            return false;
        }
        // Drops the part of the buffer that was not filled: with 100 bytes held, 50 wanted and 30
        // received, the size goes from 150 back to 130.
        answer.body.resize(start + got);
        if (got == 0)
            return true;
    }
}

// Asks twice, first for the size and then for the text; a header that is absent gives an empty
// string.
std::wstring header_text(HINTERNET handle, DWORD which) {
    DWORD size = 0;
    winhttp().query_headers(handle, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                            WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0)
        return {};
    // Sizes are in bytes. The first call counts the terminator, the second leaves it out: "/a"
    // reports 6, gets 4 characters of room, then reports 4 and is trimmed to 2.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    if (!winhttp().query_headers(handle, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &size,
                                 WINHTTP_NO_HEADER_INDEX))
        return {};
    text.resize(size / sizeof(wchar_t));
    return text;
}

}  // namespace

Result<HttpsAnswer> https_get(const HttpsRequest& request) {
    if (!winhttp().complete())
        return Result<HttpsAnswer>::failure(request.url + ": winhttp.dll could not be loaded");
    // Counted from before the connection is made, so time spent connecting and sending shortens
    // what is left for the body.
    const double deadline = monotonic_seconds() + request.timeout_ms / 1000.0;
    // Must outlive `parts`, whose pointers lead into this text.
    const std::wstring url = to_wide(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    // A null pointer with a non-zero length asks WinHttpCrackUrl to point at the component inside
    // the address instead of copying it.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    if (!winhttp().crack_url(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts))
        return failure(request);
    if (parts.nScheme != INTERNET_SCHEME_HTTPS)
        return failure(request, ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
    // The components are not null-terminated, so the lengths must be used.
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The query is split off the path and has to be joined again: "/version.json" and "?t=5"
    // become "/version.json?t=5".
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty())
        path = L"/";

    UniqueInternet session(winhttp().open(to_wide(request.user_agent).c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                          WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session)
        return failure(request);
    // TLS 1.2 and 1.3; systems that do not know 1.3 refuse the pair and get TLS 1.2 alone.
    choose_secure_protocols([&session](unsigned long value) {
        DWORD protocols = value;
        return winhttp().set_option(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof(protocols)) !=
               FALSE;
    });
    // The order is resolve, connect, send, receive; only the second uses the shorter connect
    // time-out.
    if (!winhttp().set_timeouts(session.get(), request.timeout_ms, request.connect_timeout_ms, request.timeout_ms,
                                request.timeout_ms))
        return failure(request);

    UniqueInternet connection(winhttp().connect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection)
        return failure(request);
    UniqueInternet handle(winhttp().open_request(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                                 WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
    if (!handle)
        return failure(request);
    // Redirects are the caller's: each one is checked before it is followed. The certificate is
    // verified by WinHTTP as always; no security flag is lowered.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    if (!winhttp().set_option(handle.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy)))
        return failure(request);

    // The answer is awaited only if sending succeeded, and the last error belongs to whichever
    // call failed.
    if (!winhttp().send_request(handle.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !winhttp().receive_response(handle.get(), nullptr))
        return failure(request);

    HttpsAnswer answer;
    DWORD status = 0, size = sizeof(status);
    // The number flag makes WinHTTP write a DWORD instead of the digits as text.
    if (!winhttp().query_headers(handle.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return failure(request);
    answer.status = static_cast<int>(status);
    answer.location = from_wide(header_text(handle.get(), WINHTTP_QUERY_LOCATION));
    // Other answers, such as 302 or 404, still return success with an empty body; the caller
    // judges them by the status.
    if (answer.status >= 200 && answer.status < 300) {
        DWORD error = 0;
        if (!read_body(handle.get(), request, deadline, answer, error))
            return failure(request, error);
    }
    return Result<HttpsAnswer>::success(std::move(answer));
}
