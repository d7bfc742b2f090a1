/*
 * Checks a text against the JSON grammar in one forward pass, by recursive descent: value() picks
 * a routine by the first character, and object() and array() call back into it for what they
 * contain. All routines share one position, which advance() moves along with line and column, and
 * one error text. Each returns false once something is wrong, and the callers pass that up
 * unchanged. Only the members of the outermost object are collected; deeper values are checked and
 * dropped.
 */
#include "updater/json_members.h"

#include <cstdint>

#include "text/unicode.h"

namespace {

// Nesting deeper than this is refused instead of recursing further.
constexpr int MAX_DEPTH = 128;

// Good for one pass over one text, since the position and the error are never reset. It only views
// the text, which must outlive it; the members it returns own their strings.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Result<std::vector<JsonMember>> members() {
        skip_space();
        const int line = line_, column = column_;
        if (at_end())
            return fail("EOF while parsing a value");
        if (peek() != '{') {
            JsonKind kind;
            std::string ignored;
            // The value is read in full first, so a syntax error inside it is reported rather than
            // its wrong type.
            if (!value(kind, ignored, 0))
                return failure();
            return Result<std::vector<JsonMember>>::failure(std::string("invalid type: ") + json_kind_name(kind) +
                                                            ", expected an object" + json_position(line, column));
        }
        std::vector<JsonMember> found;
        if (!object(&found, 0))
            return failure();
        skip_space();
        if (!at_end())
            return fail("trailing characters");
        return Result<std::vector<JsonMember>>::success(std::move(found));
    }

private:
    bool at_end() const { return pos_ >= text_.size(); }
    // Needs !at_end(); there is no bounds check here or in advance().
    char peek() const { return text_[pos_]; }

    void advance() {
        const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
        if (c == '\n') {
            line_++;
            column_ = 1;
        } else if (starts_utf8_character(c)) {  // continuation bytes belong to the character before
            column_++;
        }
    }

    void skip_space() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            advance();
    }

    // Keeps the first error only, with the position of the next unread character. The false it
    // returns lets a routine report and give up in one statement.
    bool error(const std::string& what) {
        if (error_.empty())
            error_ = what + json_position(line_, column_);
        return false;
    }
    Result<std::vector<JsonMember>> fail(const std::string& what) {
        error(what);
        return failure();
    }
    Result<std::vector<JsonMember>> failure() const { return Result<std::vector<JsonMember>>::failure(error_); }

    // Stops at the first wrong character: "nulx" fails at the x, while "nul" at the end of the
    // text is an EOF error. What follows a complete word is left to the caller, which finds no
    // comma or bracket there.
    bool expect_literal(std::string_view word) {
        for (char c : word) {
            if (at_end())
                return error("EOF while parsing a value");
            if (peek() != c)
                return error("expected value");
            advance();
        }
        return true;
    }

    // Fills `text` for strings only. `depth` is the level of the container around the value; the
    // step to the next level happens here, and object() and array() compare it with the limit.
    bool value(JsonKind& kind, std::string& text, int depth) {
        if (at_end())
            return error("EOF while parsing a value");
        switch (peek()) {
        case '{':
            kind = JsonKind::Object;
            return object(nullptr, depth + 1);
        case '[':
            kind = JsonKind::Array;
            return array(depth + 1);
        case '"':
            kind = JsonKind::String;
            return string(text);
        case 't':
            kind = JsonKind::Boolean;
            return expect_literal("true");
        case 'f':
            kind = JsonKind::Boolean;
            return expect_literal("false");
        case 'n':
            kind = JsonKind::Null;
            return expect_literal("null");
        // Every other character lands here, including ones that start no value at all; number()
        // turns those down with "expected value".
        default:
            kind = JsonKind::Number;
            return number();
        }
    }

    // Members go to `found` only for the top-level object.
    bool object(std::vector<JsonMember>* found, int depth) {
        // The outermost object has depth 0, so 128 levels may be nested inside it and the next one
        // fails. This bounds the stack that a hostile or broken text can use up.
        if (depth > MAX_DEPTH)
            return error("recursion limit exceeded");
        advance();  // '{'
        skip_space();
        // An immediate closing brace is accepted only here, before the first member. After a comma
        // the loop insists on a key, so {"a":1,} fails with "key must be a string".
        if (!at_end() && peek() == '}') {
            advance();
            return true;
        }
        for (;;) {
            skip_space();
            if (at_end())
                return error("EOF while parsing an object");
            if (peek() != '"')
                return error("key must be a string");
            JsonMember member;
            if (!string(member.key))
                return false;
            skip_space();
            if (at_end())
                return error("EOF while parsing an object");
            if (peek() != ':')
                return error("expected `:`");
            advance();
            skip_space();
            // Taken after the white space and before value() moves on, so it marks the first
            // character of the value, not the key.
            member.line = line_;
            member.column = column_;
            if (!value(member.kind, member.text, depth))
                return false;
            // Added only once its value was read without error. Equal keys are all kept, in the
            // order of the text.
            if (found)
                found->push_back(std::move(member));
            skip_space();
            if (at_end())
                return error("EOF while parsing an object");
            if (peek() == '}') {
                advance();
                return true;
            }
            if (peek() != ',')
                return error("expected `,` or `}`");
            advance();
        }
    }

    bool array(int depth) {
        if (depth > MAX_DEPTH)
            return error("recursion limit exceeded");
        advance();  // '['
        skip_space();
        // As in object(), the empty form is recognised only before the first element: in [1,] the
        // bracket after the comma is read as a value and refused.
        if (!at_end() && peek() == ']') {
            advance();
            return true;
        }
        for (;;) {
            skip_space();
            JsonKind kind;
            std::string ignored;
            if (!value(kind, ignored, depth))
                return false;
            skip_space();
            if (at_end())
                return error("EOF while parsing a list");
            if (peek() == ']') {
                advance();
                return true;
            }
            if (peek() != ',')
                return error("expected `,` or `]`");
            advance();
        }
    }

    // Needs at least one digit, which is what refuses "1." and "1e+".
    bool digits() {
        if (at_end() || peek() < '0' || peek() > '9')
            return error(at_end() ? "EOF while parsing a value" : "invalid number");
        while (!at_end() && peek() >= '0' && peek() <= '9')
            advance();
        return true;
    }

    // Checks the form without computing the value, so no number is too large.
    bool number() {
        if (peek() == '-')
            advance();
        if (at_end())
            return error("EOF while parsing a value");
        // A leading zero stands alone: in 012 the number ends after the 0, and the caller then
        // fails on the 1 where it expects a comma or a closing bracket. The result of digits()
        // below can be ignored, as its first digit has just been seen.
        if (peek() == '0')
            advance();
        else if (peek() >= '1' && peek() <= '9')
            digits();
        else
            return error("expected value");
        if (!at_end() && peek() == '.') {
            advance();
            if (!digits())
                return false;
        }
        if (!at_end() && (peek() == 'e' || peek() == 'E')) {
            advance();
            if (!at_end() && (peek() == '+' || peek() == '-'))
                advance();
            if (!digits())
                return false;
        }
        return true;
    }

    // Reads exactly four digits, the highest first: 00e9 goes through 0, 0, 14 and ends at 14 * 16
    // + 9 = 233.
    bool hex4(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; i++) {
            if (at_end())
                return error("EOF while parsing a string");
            const char c = peek();
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return error("invalid escape");
            out = out * 16 + static_cast<std::uint32_t>(digit);
            advance();
        }
        return true;
    }

    bool unicode_escape(std::string& out) {
        std::uint32_t cp;
        if (!hex4(cp))
            return false;
        std::u16string units(1, static_cast<char16_t>(cp));
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            return error("lone trailing surrogate in hex escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A leading surrogate must be followed by the escaped trailing one.
            if (at_end())
                return error("EOF while parsing a string");
            if (peek() != '\\')
                return error("unexpected end of hex escape");
            advance();
            if (at_end() || peek() != 'u')
                return error("unexpected end of hex escape");
            advance();
            std::uint32_t low;
            if (!hex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return error("lone leading surrogate in hex escape");
            units += static_cast<char16_t>(low);
        }
        // Both units are converted together, since half a pair has no UTF-8 form. Unpaired halves
        // were refused above, so the lossy conversion has nothing to replace.
        out += utf16_to_utf8_lossy(units);
        return true;
    }

    // Appends to `out`, so callers pass an empty string. Keys and values both come through here,
    // which means escapes in keys are decoded before anyone compares them.
    bool string(std::string& out) {
        advance();  // '"'
        for (;;) {
            if (at_end())
                return error("EOF while parsing a string");
            const char c = peek();
            if (c == '"') {
                advance();
                return true;
            }
            // Without the cast, bytes from 0x80 on would be negative where char is signed, and
            // UTF-8 text would be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return error("control character (\\u0000-\\u001F) found while parsing a string");
            if (c != '\\') {
                out += c;
                advance();
                continue;
            }
            advance();
            if (at_end())
                return error("EOF while parsing a string");
            const char e = peek();
            // Tested before advancing, so that the error points to the wrong letter. It also
            // leaves "u" as the only letter that can reach the default case below.
            if (std::string_view("\"\\/bfnrtu").find(e) == std::string_view::npos)
                return error("invalid escape");
            advance();
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default:  // 'u'
                if (!unicode_escape(out))
                    return false;
                break;
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    std::string error_;
};

}  // namespace

const char* json_kind_name(JsonKind kind) {
    switch (kind) {
    case JsonKind::String: return "a string";
    case JsonKind::Number: return "a number";
    case JsonKind::Boolean: return "a boolean";
    case JsonKind::Null: return "null";
    case JsonKind::Array: return "an array";
    case JsonKind::Object: return "an object";
    }
    // Reached only by a value outside the enumerators.
    return "a value";
}

std::string json_position(int line, int column) {
    return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Result<std::vector<JsonMember>> read_json_members(std::string_view text) {
    return Reader(text).members();
}
