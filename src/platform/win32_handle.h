#pragma once
// Owners for Windows handles: each closes its handle exactly once, in its destructor.
// Included only by *_win32.cpp files.
#include <windows.h>

#include <utility>

template <class H, class Traits>
class UniqueWin32 {
public:
    UniqueWin32() = default;
    explicit UniqueWin32(H handle) : handle_(handle) {}
    UniqueWin32(const UniqueWin32&) = delete;
    UniqueWin32& operator=(const UniqueWin32&) = delete;
    UniqueWin32(UniqueWin32&& other) noexcept : handle_(std::exchange(other.handle_, H{})) {}
    UniqueWin32& operator=(UniqueWin32&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.handle_, H{}));
        return *this;
    }
    ~UniqueWin32() { reset(); }

    H get() const { return handle_; }
    // For a call that hands out a new handle through a pointer; the held one is closed first.
    H* receive() {
        reset();
        return &handle_;
    }
    explicit operator bool() const { return Traits::valid(handle_); }
    void reset(H handle = H{}) {
        if (Traits::valid(handle_))
            Traits::close(handle_);
        handle_ = handle;
    }

private:
    H handle_{};
};

struct KernelHandleTraits {
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { ::CloseHandle(h); }
};
struct IconTraits {
    static bool valid(HICON h) { return h != nullptr; }
    static void close(HICON h) { ::DestroyIcon(h); }
};
struct BitmapTraits {
    static bool valid(HBITMAP h) { return h != nullptr; }
    static void close(HBITMAP h) { ::DeleteObject(h); }
};
struct ModuleTraits {
    static bool valid(HMODULE h) { return h != nullptr; }
    static void close(HMODULE h) { ::FreeLibrary(h); }
};

struct FindTraits {
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { ::FindClose(h); }
};
struct RegKeyTraits {
    static bool valid(HKEY h) { return h != nullptr; }
    static void close(HKEY h) { ::RegCloseKey(h); }
};
// A source of the event log, from RegisterEventSourceW.
struct EventSourceTraits {
    static bool valid(HANDLE h) { return h != nullptr; }
    static void close(HANDLE h) { ::DeregisterEventSource(h); }
};
// The whole screen's device context, from GetDC(nullptr).
struct ScreenDcTraits {
    static bool valid(HDC h) { return h != nullptr; }
    static void close(HDC h) { ::ReleaseDC(nullptr, h); }
};
// Memory that a Windows call allocated for its caller with LocalAlloc.
struct LocalMemoryTraits {
    static bool valid(HLOCAL h) { return h != nullptr; }
    static void close(HLOCAL h) { ::LocalFree(h); }
};

using UniqueHandle = UniqueWin32<HANDLE, KernelHandleTraits>;
using UniqueFind = UniqueWin32<HANDLE, FindTraits>;
using UniqueRegKey = UniqueWin32<HKEY, RegKeyTraits>;
using UniqueEventSource = UniqueWin32<HANDLE, EventSourceTraits>;
using UniqueLocalMemory = UniqueWin32<HLOCAL, LocalMemoryTraits>;
using UniqueScreenDc = UniqueWin32<HDC, ScreenDcTraits>;
using UniqueIcon = UniqueWin32<HICON, IconTraits>;
using UniqueBitmap = UniqueWin32<HBITMAP, BitmapTraits>;
using UniqueModule = UniqueWin32<HMODULE, ModuleTraits>;
