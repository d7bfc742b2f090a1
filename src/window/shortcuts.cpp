#include "window/shortcuts.h"

namespace {

// Windows virtual-key codes (winuser.h), named here so that the rule stays portable.
constexpr unsigned VK_TAB_KEY = 0x09;
constexpr unsigned VK_0_KEY = 0x30;
constexpr unsigned VK_NUMPAD0_KEY = 0x60;
constexpr unsigned VK_ADD_KEY = 0x6B;
constexpr unsigned VK_SUBTRACT_KEY = 0x6D;
constexpr unsigned VK_OEM_PLUS_KEY = 0xBB;  // "=" and "+" on most layouts
constexpr unsigned VK_OEM_MINUS_KEY = 0xBD;

}  // namespace

Shortcut shortcut_for(unsigned key, bool ctrl, bool shift, bool alt) {
    // Tab and Shift+Tab step through the controls, in text fields too (they take no tabs).
    if (key == VK_TAB_KEY && !ctrl && !alt)
        return shift ? Shortcut::PreviousControl : Shortcut::NextControl;
    // Ctrl+Alt is AltGr on many layouts: a character, not a shortcut.
    if (!ctrl || alt)
        return Shortcut::None;
    switch (key) {
    case VK_TAB_KEY: return shift ? Shortcut::PreviousTab : Shortcut::NextTab;
    case VK_OEM_PLUS_KEY:
    case VK_ADD_KEY: return Shortcut::TextLarger;
    case VK_OEM_MINUS_KEY:
    case VK_SUBTRACT_KEY: return Shortcut::TextSmaller;
    case VK_0_KEY:
    case VK_NUMPAD0_KEY: return shift ? Shortcut::None : Shortcut::TextNormal;
    default: return Shortcut::None;
    }
}
