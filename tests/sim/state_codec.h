#pragma once
// The form in which the simulated PC's parts write their lasting state into one text: numbers as
// decimal digits ended by ';', byte strings as their length, ':' and the bytes. Any byte may appear
// in a string, so file contents and registry data need no escaping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

class StateWriter {
public:
    void number(std::uint64_t value) { text_ += std::to_string(value) + ";"; }
    void bytes(std::string_view value) {
        text_ += std::to_string(value.size()) + ":";
        text_.append(value.data(), value.size());
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Reads what a StateWriter wrote; every read gives nothing once the text does not fit.
class StateReader {
public:
    explicit StateReader(std::string_view text) : text_(text) {}

    std::optional<std::uint64_t> number() { return digits(';'); }
    std::optional<std::string> bytes() {
        const std::optional<std::uint64_t> size = digits(':');
        if (!size || *size > text_.size() - at_)
            return fail();
        std::string value(text_.substr(at_, static_cast<size_t>(*size)));
        at_ += static_cast<size_t>(*size);
        return value;
    }
    bool at_end() const { return ok_ && at_ == text_.size(); }

private:
    std::optional<std::uint64_t> digits(char end) {
        std::uint64_t value = 0;
        size_t count = 0;
        while (ok_ && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && count < 19) {
            value = value * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
            at_++;
            count++;
        }
        if (!ok_ || count == 0 || at_ >= text_.size() || text_[at_] != end) {
            ok_ = false;
            return std::nullopt;
        }
        at_++;
        return value;
    }
    std::nullopt_t fail() {
        ok_ = false;
        return std::nullopt;
    }

    std::string_view text_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace sim
