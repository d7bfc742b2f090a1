#include "host/main_window.h"

#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "app_info.h"
#include "imgui.h"
#include "imgui_impl_opengl3.h"
#include "imgui_impl_win32.h"
#include "platform/clock.h"
#include "platform/high_contrast.h"
#include "platform/mapped_file.h"
#include "platform/resources.h"
#include "platform/wide_text.h"
#include "platform/win32_handle.h"
#include "resource_ids.h"
#include "app/app_start.h"
#include "app/carry_out.h"
#include "i18n/characters.h"
#include "i18n/cjk_font.h"
#include "ui/fonts.h"
#include "ui/frame.h"
#include "host/main_window_place.h"
#include "ui/style.h"
#include "window/shortcuts.h"
#include "window/text_size.h"

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

namespace {

constexpr UINT WM_APP_WAKE = WM_APP + 1;
constexpr DWORD WINDOW_STYLE = WS_OVERLAPPEDWINDOW;
constexpr int ICON_SIDE = 256;
constexpr float DEFAULT_DPI = 96.0f;
// Dear ImGui settles hover and click states one frame after the input that caused them.
constexpr int FRAMES_PER_INPUT = 2;

float window_scale(HWND hwnd) {
    const UINT dpi = ::GetDpiForWindow(hwnd);
    return dpi ? static_cast<float>(dpi) / DEFAULT_DPI : 1.0f;
}

struct WindowHost {
    HWND hwnd = nullptr;
    bool scale_changed = false;
    bool colours_changed = false;      // high-contrast mode or its theme's colours changed
    WindowPrefs prefs;                 // what the next start finds
    std::vector<Shortcut> shortcuts;   // taken from the keys, carried out before the next frame
    int focus_step = 0;                // Tab (+1) or Shift+Tab (-1) for the next frame
};

bool key_held(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The window's own shortcuts; true when the key was one of them (Dear ImGui does not see it).
bool take_shortcut(WindowHost& host, UINT msg, WPARAM wparam) {
    if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN)
        return false;
    const Shortcut shortcut = shortcut_for(static_cast<unsigned>(wparam), key_held(VK_CONTROL), key_held(VK_SHIFT),
                                           key_held(VK_MENU));
    if (shortcut == Shortcut::None)
        return false;
    host.shortcuts.push_back(shortcut);
    return true;
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* host = reinterpret_cast<WindowHost*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (host && take_shortcut(*host, msg, wparam))
        return 0;
    if (ImGui_ImplWin32_WndProcHandler(hwnd, msg, wparam, lparam))
        return TRUE;
    switch (msg) {
    case WM_GETMINMAXINFO: {
        const SIZE min = window_minimum_size(hwnd, WINDOW_STYLE);
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize.x = min.cx;
        info->ptMinTrackSize.y = min.cy;
        return 0;
    }
    case WM_DPICHANGED: {
        if (host)
            host->scale_changed = true;
        move_window_fitted(hwnd, *reinterpret_cast<const RECT*>(lparam));
        return 0;
    }
    case WM_DISPLAYCHANGE:
        refit_window(hwnd);
        break;
    case WM_SETTINGCHANGE:
        if (wparam == SPI_SETWORKAREA)
            refit_window(hwnd);
        if (wparam == SPI_SETHIGHCONTRAST && host)
            host->colours_changed = true;
        break;
    case WM_SYSCOLORCHANGE:
        if (host)
            host->colours_changed = true;
        break;
    case WM_WINDOWPOSCHANGED:
        if (host)
            note_window_place(hwnd, host->prefs);
        break;
    case WM_CLOSE:
        if (host) {
            note_window_place(hwnd, host->prefs);
            (void)save_window_prefs(host->prefs);  // not remembered is no reason to stay open
        }
        break;
    case WM_SYSCOMMAND:
        if ((wparam & 0xfff0) == SC_KEYMENU)  // no window menu on Alt
            return 0;
        break;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

// The window icon from the embedded 256 x 256 RGBA pixels.
UniqueIcon make_window_icon() {
    const ResourceBytes rgba = load_resource(ZB_IDR_WINDOW_ICON);
    if (rgba.size != static_cast<size_t>(ICON_SIDE * ICON_SIDE * 4))
        return UniqueIcon();
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = ICON_SIDE;
    header.bV5Height = -ICON_SIDE;  // rows top to bottom
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    UniqueBitmap colour;
    {
        const UniqueScreenDc screen(::GetDC(nullptr));
        colour.reset(::CreateDIBSection(screen.get(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                        nullptr, 0));
    }
    if (!colour || !bits)
        return UniqueIcon();
    const auto* src = static_cast<const unsigned char*>(rgba.data);
    auto* dst = static_cast<unsigned char*>(bits);
    for (int i = 0; i < ICON_SIDE * ICON_SIDE; i++) {  // RGBA -> BGRA
        dst[i * 4 + 0] = src[i * 4 + 2];
        dst[i * 4 + 1] = src[i * 4 + 1];
        dst[i * 4 + 2] = src[i * 4 + 0];
        dst[i * 4 + 3] = src[i * 4 + 3];
    }
    UniqueBitmap mask(::CreateBitmap(ICON_SIDE, ICON_SIDE, 1, 1, nullptr));
    if (!mask)
        return UniqueIcon();
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour.get();
    info.hbmMask = mask.get();
    return UniqueIcon(::CreateIconIndirect(&info));
}

std::string win32_error(const char* what) {
    return std::string(what) + " (error " + std::to_string(::GetLastError()) + ")";
}

// The window, its device context and OpenGL context, released in reverse order.
class GlWindow {
public:
    ~GlWindow() {
        if (glrc_) {
            ::wglMakeCurrent(nullptr, nullptr);
            ::wglDeleteContext(glrc_);
        }
        if (hdc_)
            ::ReleaseDC(hwnd_, hdc_);
        if (hwnd_)
            ::DestroyWindow(hwnd_);
        if (class_registered_)
            ::UnregisterClassW(CLASS_NAME, ::GetModuleHandleW(nullptr));
    }

    std::optional<std::string> create(WindowHost& host) {
        HINSTANCE instance = ::GetModuleHandleW(nullptr);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = window_proc;
        wc.hInstance = instance;
        wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(ZB_IDI_APP));
        wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
        wc.lpszClassName = CLASS_NAME;
        if (!::RegisterClassExW(&wc))
            return win32_error("window system: could not register the window class");
        class_registered_ = true;

        const std::wstring title = to_wide(WINDOW_TITLE);
        // Created on the main monitor, then sized for it (or put at its remembered place).
        hwnd_ = ::CreateWindowExW(0, CLASS_NAME, title.c_str(), WINDOW_STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
        if (!hwnd_)
            return win32_error("window system: could not create the window");
        place_window(hwnd_, WINDOW_STYLE, host.prefs);
        host.hwnd = hwnd_;
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&host));

        hdc_ = ::GetDC(hwnd_);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = sizeof(pfd);
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 32;
        const int format = ::ChoosePixelFormat(hdc_, &pfd);
        if (format == 0 || !::SetPixelFormat(hdc_, format, &pfd))
            return win32_error("no suitable OpenGL configuration");
        glrc_ = ::wglCreateContext(hdc_);
        if (!glrc_ || !::wglMakeCurrent(hdc_, glrc_))
            return win32_error("OpenGL context: could not create it");

        return std::nullopt;
    }

    // The title bar's icon, drawn from the embedded pixels. Set after the first frame: the window
    // class's icon stands in until then.
    void set_icon() {
        icon_ = make_window_icon();
        if (icon_) {
            ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
            ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
        }
    }

    HWND hwnd() const { return hwnd_; }
    HDC hdc() const { return hdc_; }

private:
    static constexpr const wchar_t* CLASS_NAME = L"Zintra Boost";
    bool class_registered_ = false;
    HWND hwnd_ = nullptr;
    HDC hdc_ = nullptr;
    HGLRC glrc_ = nullptr;
    UniqueIcon icon_;
};

// The Dear ImGui context with both backends, shut down in reverse order.
class ImGuiSession {
public:
    ~ImGuiSession() {
        if (gl_ready_)
            ImGui_ImplOpenGL3_Shutdown();
        if (win32_ready_)
            ImGui_ImplWin32_Shutdown();
        if (context_)
            ImGui::DestroyContext(context_);
    }

    std::optional<std::string> create(HWND hwnd) {
        IMGUI_CHECKVERSION();
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // the window keeps no state between runs
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        win32_ready_ = ImGui_ImplWin32_Init(hwnd);
        if (!win32_ready_)
            return std::string("event loop: could not attach to the window");
        gl_ready_ = ImGui_ImplOpenGL3_Init("#version 130");
        if (!gl_ready_)
            return std::string("OpenGL: could not load its functions");
        return std::nullopt;
    }

private:
    ImGuiContext* context_ = nullptr;
    bool win32_ready_ = false;
    bool gl_ready_ = false;
};

// The CJK face from Windows' Fonts folder, looked for once: Chinese needs it, and every other
// language needs it for the picker's "简体中文".
struct CjkFont {
    bool searched = false;
    std::shared_ptr<const FileView> view;
    int face = 0;

    const FileView* get() {
        if (!searched) {
            searched = true;
            if (const std::optional<FontFile> font = find_cjk_font()) {
                view = map_file(font->path);
                face = font->face;
            }
        }
        return view.get();
    }
};

// A language whose letters need a font Windows does not have here shows in English, with a line
// saying why; the pick stays remembered for when the font is there.
void fit_language_to_fonts(AppState& app, CjkFont& cjk) {
    if (app.texts->language().needs_cjk_font && !cjk.get()) {
        app.texts = std::make_shared<const Texts>(english());
        app.language_font_missing = true;
    }
}

FontSet load_fonts(float scale, const LanguageFile& language, CjkFont& cjk) {
    const ResourceBytes sans = load_resource(ZB_IDR_FONT_SANS);
    const ResourceBytes mono = load_resource(ZB_IDR_FONT_MONO);
    FontSources sources;
    sources.sans = {sans.data, sans.size};
    sources.mono = {mono.data, mono.size};
    if (const FileView* view = cjk.get()) {
        sources.cjk = {view->data(), view->size()};
        sources.cjk_face = cjk.face;
    }
    sources.characters = catalog_characters(language);
    return build_fonts(*ImGui::GetIO().Fonts, sources, scale);
}

void apply_scale(FontSet& fonts, const ImGuiStyle& base_style, float scale, const LanguageFile& language,
                 CjkFont& cjk) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    fonts = load_fonts(scale, language, cjk);
    ImGui_ImplOpenGL3_CreateFontsTexture();
    ImGui::GetIO().Fonts->ClearTexData();  // the texture holds them now
    ImGuiStyle& style = ImGui::GetStyle();
    style = base_style;
    style.ScaleAllSizes(scale);
}

void draw_frame(AppState& app, const FontSet& fonts, const GlWindow& window, int focus_step) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplWin32_NewFrame();
    // Enter presses the focused button or flips the focused switch, as Space does (Dear ImGui
    // keeps Enter for text fields, which still get it).
    ImGuiIO& io = ImGui::GetIO();
    if (!io.WantTextInput && io.KeysDown[VK_RETURN])
        io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
    ImGui::NewFrame();
    update(app, fonts, focus_step);
    ImGui::Render();
    RECT client{};
    ::GetClientRect(window.hwnd(), &client);
    glViewport(0, 0, client.right - client.left, client.bottom - client.top);
    glClearColor(27.0f / 255.0f, 27.0f / 255.0f, 27.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ::SwapBuffers(window.hdc());
}

// Messages that change nothing on screen: our own wake-up and the system's timers (Windows blinks
// the text caret with one every half second). They must not cost a frame.
bool is_housekeeping(UINT message) {
    constexpr UINT WM_SYSTIMER = 0x0118;
    return message == WM_APP_WAKE || message == WM_TIMER || message == WM_SYSTIMER;
}

// A press must reach a frame before its release does, or a quick click (a touchpad tap) or a key
// pressed and released at once (a program typing keys) is lost.
bool is_press(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
           message == WM_MBUTTONDBLCLK || message == WM_XBUTTONDBLCLK;
}

// Waits for a message or for the pending redraw's time, whichever comes first.
void wait_for_work(const RedrawSignal& redraw) {
    DWORD timeout = INFINITE;
    if (std::optional<double> deadline = redraw.deadline()) {
        const double ms = std::ceil((*deadline - monotonic_seconds()) * 1000.0);
        timeout = ms <= 0.0 ? 0 : static_cast<DWORD>(std::min(ms, 3600.0 * 1000.0));
    }
    ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// Pixels per point: the monitor's scale times the text size the user picked.
float ui_scale(HWND hwnd, int text_percent) {
    return window_scale(hwnd) * static_cast<float>(text_percent) / 100.0f;
}

// Carries out the shortcuts the keys gave since the last frame; true when the text size changed.
bool carry_out_shortcuts(WindowHost& host, AppState& app) {
    const int text_before = host.prefs.text_percent;
    for (Shortcut shortcut : host.shortcuts) {
        TopBarClicks clicks;
        switch (shortcut) {
        case Shortcut::NextTab: clicks.select = tab_beside(app.selected_tab, 1); break;
        case Shortcut::PreviousTab: clicks.select = tab_beside(app.selected_tab, -1); break;
        case Shortcut::NextControl: host.focus_step = 1; break;
        case Shortcut::PreviousControl: host.focus_step = -1; break;
        case Shortcut::TextLarger: host.prefs.text_percent = larger_text(host.prefs.text_percent); break;
        case Shortcut::TextSmaller: host.prefs.text_percent = smaller_text(host.prefs.text_percent); break;
        case Shortcut::TextNormal: host.prefs.text_percent = NORMAL_TEXT_PERCENT; break;
        case Shortcut::None: break;
        }
        if (clicks.select)
            carry_out(app, clicks);
    }
    host.shortcuts.clear();
    if (host.prefs.text_percent == text_before)
        return false;
    note_window_place(host.hwnd, host.prefs);
    (void)save_window_prefs(host.prefs);  // the size is in use even when it cannot be remembered
    return true;
}

}  // namespace

std::optional<std::string> run_main_window(const std::vector<std::string>& args) {
    WindowHost host;
    host.prefs = load_window_prefs();
    GlWindow window;
    if (std::optional<std::string> error = window.create(host))
        return error;
    ImGuiSession imgui;
    if (std::optional<std::string> error = imgui.create(window.hwnd()))
        return error;

    HWND hwnd = window.hwnd();
    auto redraw = std::make_shared<RedrawSignal>([hwnd] { ::PostMessageW(hwnd, WM_APP_WAKE, 0, 0); });
    float scale = ui_scale(hwnd, host.prefs.text_percent);

    CreationContext context;
    context.check_for_updates = true;
    context.args = args;
    context.redraw = redraw;
    // The views draw with the palette through the GUI context; it lives as long as the window.
    Palette palette = palette_for(high_contrast_colours());
    use_palette(&palette);
    apply_style(ImGui::GetStyle(), palette);
    AppState app = create_app_state(context);
    CjkFont cjk;
    fit_language_to_fonts(app, cjk);
    const LanguageFile* fonts_language = &app.texts->language();
    FontSet fonts = load_fonts(scale, *fonts_language, cjk);
    ImGuiStyle base_style = ImGui::GetStyle();
    ImGui::GetStyle().ScaleAllSizes(scale);

    ::ShowWindow(hwnd, host.prefs.maximized ? SW_SHOWMAXIMIZED : SW_SHOWDEFAULT);
    ::UpdateWindow(hwnd);

    int frames_left = FRAMES_PER_INPUT;
    bool readings_started = false;
    for (;;) {
        MSG msg;
        bool input = false;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return std::nullopt;
            if (!is_housekeeping(msg.message))
                input = true;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            // Draw now and take the rest of the messages afterwards.
            if (is_press(msg.message))
                break;
        }
        if (carry_out_shortcuts(host, app))
            host.scale_changed = true;
        if (host.colours_changed) {
            host.colours_changed = false;
            palette = palette_for(high_contrast_colours());
            apply_style(base_style, palette);
            ImGui::GetStyle() = base_style;
            ImGui::GetStyle().ScaleAllSizes(scale);
            input = true;
        }
        // A language picked in the last frame: its glyphs before the next one.
        if (&app.texts->language() != fonts_language) {
            fit_language_to_fonts(app, cjk);
            fonts_language = &app.texts->language();
            host.scale_changed = true;
        }
        if (host.scale_changed) {
            host.scale_changed = false;
            scale = ui_scale(hwnd, host.prefs.text_percent);
            apply_scale(fonts, base_style, scale, *fonts_language, cjk);
            input = true;
        }
        if (input)
            frames_left = std::max(frames_left, FRAMES_PER_INPUT);
        // What a job brings may open a window (a tooltip over the hovered button) that Dear ImGui
        // sizes in its first frame and shows in the next.
        if (redraw->take_due(monotonic_seconds()))
            frames_left = std::max(frames_left, FRAMES_PER_INPUT);
        if (frames_left > 0) {
            frames_left--;
            draw_frame(app, fonts, window, host.focus_step);
            host.focus_step = 0;
            if (!readings_started) {
                // The first frame made the font texture: its pixels on this side are not needed.
                ImGui::GetIO().Fonts->ClearTexData();
                window.set_icon();
                start_background_readings(app, context);
                readings_started = true;
            }
            continue;
        }
        wait_for_work(*redraw);
    }
}
