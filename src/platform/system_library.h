#pragma once
// Functions of a Windows system DLL that only a part of the program needs, looked up when that part
// first runs rather than imported at start: the window then starts without loading, say, the HTTP
// and crypto stacks. The DLL comes from the system folder only, never from the program's folder,
// and stays loaded once it is. Included only by *_win32.cpp files.
#include <windows.h>

// The system DLL `name`, loaded when it is not yet; nullptr when it cannot be.
inline HMODULE load_system_library(const wchar_t* name) {
    return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The function `name` of `module` as the function pointer type F; nullptr when it is missing.
template <class F>
F system_function(HMODULE module, const char* name) {
    if (!module)
        return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}
