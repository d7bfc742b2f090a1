/*
 * Passes each call straight to Windows; only the BOOL becomes a bool.
 */
#include "platform/system_parameters.h"

bool windows_system_parameters(UINT action, UINT size, void* data, UINT save) {
    return ::SystemParametersInfoW(action, size, data, save) != FALSE;
}

COLORREF windows_system_colour(int index) {
    return ::GetSysColor(index);
}
