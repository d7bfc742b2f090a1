// A small Windows console program for the end-to-end tests: looks at and acts on a top-level
// window by its exact title, from inside the Wine session the program runs in.
//   window_tool state TITLE     prints "missing", or "<normal|minimized> <foreground|background> W H"
//                               (W x H: the client area in pixels)
//   window_tool minimize TITLE  minimises the window
//   window_tool count TITLE     prints how many top-level windows have exactly this title
//   window_tool place TITLE     prints "L T R B WL WT WR WB DPI MAXIMIZED": the window's outer
//                               rectangle, the work area of its monitor, the system's DPI (Wine
//                               tells no other process a window's own), 1 when maximised
//   window_tool close TITLE     asks the window to close, as its close box does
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
    // Aware of the DPI as the program is, so that Windows does not scale the places it reports.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_tool state|minimize|count|place|close TITLE\n");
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
    if (std::wcscmp(command, L"place") == 0) {
        RECT outer{};
        ::GetWindowRect(hwnd, &outer);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        std::printf("%ld %ld %ld %ld %ld %ld %ld %ld %u %d\n", outer.left, outer.top, outer.right, outer.bottom,
                    work.left, work.top, work.right, work.bottom, ::GetDpiForSystem(),
                    ::IsZoomed(hwnd) ? 1 : 0);
        return 0;
    }
    if (std::wcscmp(command, L"close") == 0) {
        ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fprintf(stderr, "unknown command\n");
    return 2;
}
