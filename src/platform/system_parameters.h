#pragma once
// SystemParametersInfoW as a value that can be handed on, so that the code that reads and writes
// Windows' accessibility, animation and high-contrast settings can be given known answers, and the
// arguments of its calls seen, where Wine answers every query the same way. Included only by
// *_win32.cpp files and the Windows tests.
#include <windows.h>

#include <functional>

// One call: the action, its uiParam, its pvParam and its fWinIni; true when Windows took it.
using SystemParameters = std::function<bool(UINT action, UINT size, void* data, UINT save)>;

// Windows' own SystemParametersInfoW.
bool windows_system_parameters(UINT action, UINT size, void* data, UINT save);

// A system colour (GetSysColor's index) as a value that can be handed on, for the same reason.
using SystemColour = std::function<COLORREF(int index)>;
COLORREF windows_system_colour(int index);
