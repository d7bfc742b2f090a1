// A small Windows console program for the end-to-end tests: looks at and acts on a top-level
// window by its exact title, from inside the Wine session the program runs in.
//   window_tool state TITLE     prints "missing", or "<normal|minimized> <foreground|background> W H"
//                               (W x H: the client area in pixels)
//   window_tool minimize TITLE  minimises the window
//   window_tool count TITLE     prints how many top-level windows have exactly this title
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

struct CountContext {
    const wchar_t* title;
    int count;
};

BOOL CALLBACK count_titled(HWND hwnd, LPARAM param) {
    auto* context = reinterpret_cast<CountContext*>(param);
    wchar_t text[512];
    if (::GetWindowTextW(hwnd, text, 512) > 0 && std::wcscmp(text, context->title) == 0)
        context->count++;
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_tool state|minimize|count TITLE\n");
        return 2;
    }
    const wchar_t* command = argv[1];
    const wchar_t* title = argv[2];
    if (std::wcscmp(command, L"count") == 0) {
        CountContext context{title, 0};
        ::EnumWindows(count_titled, reinterpret_cast<LPARAM>(&context));
        std::printf("%d\n", context.count);
        return 0;
    }
    HWND hwnd = ::FindWindowW(nullptr, title);
    if (!hwnd) {
        std::printf("missing\n");
        return 1;
    }
    if (std::wcscmp(command, L"minimize") == 0) {
        ::ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    }
    if (std::wcscmp(command, L"state") == 0) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        std::printf("%s %s %ld %ld\n", ::IsIconic(hwnd) ? "minimized" : "normal",
                    ::GetForegroundWindow() == hwnd ? "foreground" : "background", client.right - client.left,
                    client.bottom - client.top);
        return 0;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
