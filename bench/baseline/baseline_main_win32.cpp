// The start-up benchmark's baseline: the smallest Dear ImGui program on the same toolchain and
// backends (Win32 + OpenGL3), drawing one text into a window of the same size and background.
#include <windows.h>
#include <GL/gl.h>

#include "imgui.h"
#include "imgui_impl_opengl3.h"
#include "imgui_impl_win32.h"

// Window messages drive the program: wWinMain takes them from the queue, baseline_proc offers each
// one to the Win32 backend first, and one frame is drawn per drained batch. Set-up order matters,
// because the OpenGL3 backend needs a current GL context and both backends need the ImGui context.
// Teardown goes the other way: backends, ImGui context, GL context.
extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND, UINT, WPARAM, LPARAM);

static LRESULT CALLBACK baseline_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // A nonzero result means the backend has consumed the message, so default handling is skipped.
    if (ImGui_ImplWin32_WndProcHandler(hwnd, msg, wparam, lparam))
        return TRUE;
    if (msg == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wparam, lparam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The window keeps one private device context, so the pixel format and hdc stay usable for
    // every frame.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = baseline_proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"ImGuiBaseline";
    ::RegisterClassExW(&wc);
    // 916 x 759 is the outer size; title bar and borders leave a smaller client area to draw in.
    HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"ImGui Baseline", WS_OVERLAPPEDWINDOW, 0, 0, 916, 759,
                                  nullptr, nullptr, instance, nullptr);
    HDC hdc = ::GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    ::SetPixelFormat(hdc, ::ChoosePixelFormat(hdc, &pfd), &pfd);
    HGLRC glrc = ::wglCreateContext(hdc);
    ::wglMakeCurrent(hdc, glrc);
    ::ShowWindow(hwnd, SW_SHOWDEFAULT);

    ImGui::CreateContext();
    // Null stops ImGui from loading or saving window layout, so no run depends on an earlier one.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplWin32_Init(hwnd);
    ImGui_ImplOpenGL3_Init("#version 130");

    bool running = true;
    while (running) {
        MSG msg;
        // The usual example loop: sleep until a message arrives, then draw.
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        // Empties the queue before drawing, so a burst of ten messages costs one frame, not ten.
        do {
            // PeekMessageW also returns true for WM_QUIT, so the message itself has to be checked.
            if (msg.message == WM_QUIT)
                running = false;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        ImGui_ImplOpenGL3_NewFrame();
        // Updates DisplaySize and the frame time, which ImGui::NewFrame then reads.
        ImGui_ImplWin32_NewFrame();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 1.0f));
        ImGui::Begin("baseline", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted("Hello");
        ImGui::End();
        ImGui::PopStyleColor();
        ImGui::Render();
        RECT client;
        ::GetClientRect(hwnd, &client);
        glViewport(0, 0, client.right, client.bottom);
        glClearColor(27 / 255.0f, 27 / 255.0f, 27 / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        ::SwapBuffers(hdc);
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplWin32_Shutdown();
    ImGui::DestroyContext();
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(glrc);
    ::ReleaseDC(hwnd, hdc);
    return 0;
}
