#include "tweaks/apply_revert.h"

#include <cctype>
#include <utility>

#include "text/unicode.h"
#include "tweaks/kinds/kind_ops.h"
#include "tweaks/windows_settings.h"

namespace {

int parse_mouse_number(const RegValue& value) {
    if (value.kind != RegValue::Kind::Str)
        return 0;
    const std::string text = trim_text(value.str);
    if (text.empty())
        return 0;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i >= text.size())
        return 0;
    long long n = 0;
    for (; i < text.size(); i++) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])) || n > 2147483647LL)
            return 0;
        n = n * 10 + (text[i] - '0');
    }
    n = negative ? -n : n;
    return (n > 2147483647LL || n < -2147483648LL) ? 0 : static_cast<int>(n);
}

}  // namespace

Outcome set_tweak(TweakEngine& engine, size_t index, bool on, const std::optional<std::string>& game_folder) {
    const Tweak& tweak = engine.catalog.at(index);
    const KindOps& kind = kind_ops(tweak.kind);
    const Backup before = engine.backup;
    const Step result = on ? kind.apply(tweak, engine.backup, game_folder) : kind.revert(tweak, engine.backup, game_folder);
    if (result.nothing_changed)
        engine.backup = before;  // what was recorded for a change that was not made is not an old value
    Outcome outcome;
    if (result.ok()) {
        // The pointer values go live before a revert's record is dropped from the file: a program
        // ended in between then leaves the record, and the next revert makes them live again.
        if (tweak.id == tweak_id::MOUSE_ACCEL_OFF)
            refresh_mouse();
        if (!on)
            (void)save_backup(engine.backup);  // a failure is quiet: the old values went back to Windows
        if (tweak.needs_restart && tweak.id != tweak_id::HAGS)
            engine.restart_requested = true;
        outcome = {true, tweak.title + ": " + (on ? "on" : "back to your original setting")};
    } else {
        outcome = {false, tweak.title + ": " + result.error()};
    }
    if (tweak.kind == TweakKind::PowerPlan) {
        rescan(engine, game_folder);  // every state can depend on the active plan
    } else {
        engine.states[index] = detect_state(
            tweak, DetectionContext{engine.backup, game_folder, engine.dual_ccd_x3d, run_powercfg, std::nullopt});
    }
    return outcome;
}

void refresh_mouse() {
    const char* path = "Control Panel\\Mouse";
    apply_mouse_parameters(parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold1")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseThreshold2")),
                           parse_mouse_number(read_value(RegRoot::HKCU, path, "MouseSpeed")));
}

std::string powershell_quoted(const std::string& text) {
    static const char* const QUOTES[] = {"'", "\xE2\x80\x98", "\xE2\x80\x99", "\xE2\x80\x9A", "\xE2\x80\x9B"};
    std::string out = "'";
    for (size_t i = 0; i < text.size();) {
        size_t matched = 0;
        for (const char* quote : QUOTES) {
            const size_t n = std::char_traits<char>::length(quote);
            if (text.compare(i, n, quote) == 0) {
                matched = n;
                break;
            }
        }
        if (matched) {
            out.append(text, i, matched);
            out.append(text, i, matched);  // doubled: a literal quote inside the string
            i += matched;
        } else {
            out += text[i++];
        }
    }
    return out + "'";
}
