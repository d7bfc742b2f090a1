/*
 * Finds an RCDATA resource of the executable and returns a pointer straight into the loaded module
 * with its size, so nothing is copied and the caller frees nothing.
 */
#include "platform/resources.h"

#include <windows.h>

ResourceBytes load_resource(int id) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info)
        return {};
    HGLOBAL loaded = ::LoadResource(module, info);  // resources need no freeing
    if (!loaded)
        return {};
    const void* data = ::LockResource(loaded);
    const DWORD size = ::SizeofResource(module, info);
    if (!data || size == 0)
        return {};
    return {data, size};
}
