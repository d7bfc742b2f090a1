/*
 * Reads and writes keyboard shortcut flags, animation switches and mouse parameters through a
 * SystemParametersInfo-style call that the caller hands in. The _from and _with functions do the
 * work, and the plain-named ones run them with windows_system_parameters. A read gives a value
 * only when each of its calls succeeds. The flag and animation setters report a refused write as a
 * failed Status, while the mouse setter returns nothing.
 */
#include "tweaks/system_parameter_settings.h"

#include <windows.h>

std::optional<AccessFlags> access_flags_from(const SystemParameters& parameters) {
    // Windows checks the size field before filling such a structure, so it must be set before the
    // call. FILTERKEYS has more members, so it is zeroed first and sized on its own line.
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    FILTERKEYS filter{};
    filter.cbSize = sizeof(FILTERKEYS);
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    // The first failing call ends the chain, so a partly read set of flags is never returned.
    if (!parameters(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0) ||
        !parameters(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0) ||
        !parameters(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0))
        return std::nullopt;
    return AccessFlags{sticky.dwFlags, filter.dwFlags, toggle.dwFlags};
}

std::optional<AccessFlags> access_flags() {
    return access_flags_from(windows_system_parameters);
}

std::optional<AnimationSwitches> animation_switches_from(const SystemParameters& parameters) {
    // Windows writes a whole BOOL through this pointer, which is wider than a C++ bool; the value
    // is converted on return.
    BOOL client_area = FALSE;
    ANIMATIONINFO animation{sizeof(ANIMATIONINFO), 0};
    if (!parameters(SPI_GETCLIENTAREAANIMATION, 0, &client_area, 0) ||
        !parameters(SPI_GETANIMATION, sizeof(animation), &animation, 0))
        return std::nullopt;
    return AnimationSwitches{client_area != FALSE, animation.iMinAnimate != 0};
}

std::optional<AnimationSwitches> animation_switches() {
    return animation_switches_from(windows_system_parameters);
}

namespace {

constexpr UINT SAVE_AND_ANNOUNCE = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

}  // namespace

Status set_shortcut_flags_with(const SystemParameters& parameters, std::uint32_t sticky_flags,
                               std::uint32_t filter_flags, std::uint32_t toggle_flags) {
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    FILTERKEYS filter{};
    filter.cbSize = sizeof(FILTERKEYS);
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    // The reads fill in the other fields; their results do not matter.
    parameters(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0);
    parameters(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0);
    parameters(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0);
    // Runs after the reads, because the word just read supplies the bits to keep: 0x3 now and 0x4
    // asked for gives 0x7.
    sticky.dwFlags = with_hotkey_bit(sticky.dwFlags, sticky_flags);
    filter.dwFlags = with_hotkey_bit(filter.dwFlags, filter_flags);
    toggle.dwFlags = with_hotkey_bit(toggle.dwFlags, toggle_flags);
    // Nothing is rolled back: when the Filter Keys write is refused, Sticky Keys is already
    // changed and Toggle Keys is untouched.
    if (!parameters(SPI_SETSTICKYKEYS, sizeof(sticky), &sticky, SAVE_AND_ANNOUNCE) ||
        !parameters(SPI_SETFILTERKEYS, sizeof(filter), &filter, SAVE_AND_ANNOUNCE) ||
        !parameters(SPI_SETTOGGLEKEYS, sizeof(toggle), &toggle, SAVE_AND_ANNOUNCE))
        return Status::failure(SHORTCUTS_REFUSED);
    return Status::success();
}

Status set_shortcut_flags(std::uint32_t sticky_flags, std::uint32_t filter_flags, std::uint32_t toggle_flags) {
    return set_shortcut_flags_with(windows_system_parameters, sticky_flags, filter_flags, toggle_flags);
}

Status set_animation_switches_with(const SystemParameters& parameters, bool client_area, bool minimize_maximize) {
    ANIMATIONINFO animation{sizeof(ANIMATIONINFO), minimize_maximize ? 1 : 0};
    // This action takes the value itself in the pointer argument, not an address. The address of a
    // variable would be non-null and so would mean "on" even for false. SPI_SETANIMATION below
    // does take a pointer to its structure.
    if (!parameters(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(client_area)),
                    SAVE_AND_ANNOUNCE) ||
        !parameters(SPI_SETANIMATION, sizeof(animation), &animation, SAVE_AND_ANNOUNCE))
        return Status::failure(ANIMATIONS_REFUSED);
    return Status::success();
}

Status set_animation_switches(bool client_area, bool minimize_maximize) {
    return set_animation_switches_with(windows_system_parameters, client_area, minimize_maximize);
}

void apply_mouse_parameters_with(const SystemParameters& parameters, int threshold1, int threshold2, int speed) {
    // SPI_SETMOUSE reads exactly three ints in this order.
    int values[3] = {threshold1, threshold2, speed};
    parameters(SPI_SETMOUSE, 0, values, SAVE_AND_ANNOUNCE);
}

void apply_mouse_parameters(int threshold1, int threshold2, int speed) {
    apply_mouse_parameters_with(windows_system_parameters, threshold1, threshold2, speed);
}
