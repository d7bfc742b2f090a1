// The simulated clipboard.
#include <algorithm>
#include <mutex>

#include "platform/clipboard.h"
#include "sim/sim_pc.h"
#include "text/unicode.h"

namespace {

std::mutex clipboard_mutex;
std::optional<std::u16string> clipboard;

}  // namespace

namespace sim {

void set_clipboard(std::optional<std::u16string> units) {
    std::lock_guard<std::mutex> lock(clipboard_mutex);
    clipboard = std::move(units);
}

}  // namespace sim

std::optional<std::u16string> clipboard_units() {
    std::lock_guard<std::mutex> lock(clipboard_mutex);
    if (!clipboard)
        return std::nullopt;
    // As Windows' side reads it: at most this many units, up to and with the first NUL.
    const size_t nul = clipboard->find(u'\0');
    const size_t length = nul == std::u16string::npos ? clipboard->size() : nul + 1;
    return clipboard->substr(0, std::min(length, CLIPBOARD_UNITS_READ));
}

bool set_clipboard_text(const std::string& text) {
    std::lock_guard<std::mutex> lock(clipboard_mutex);
    clipboard = utf8_to_utf16(text) + u'\0';
    return true;
}
