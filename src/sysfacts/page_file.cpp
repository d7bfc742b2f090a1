#include "sysfacts/page_file.h"

#include "text/unicode.h"

namespace {

// Letters and digits: exact for ASCII; beyond ASCII every character but white space and the
// replacement character counts, since paths there are names in other scripts.
bool names_something(const std::u16string& units) {
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t u = units[i];
        if (u < 0x80) {
            if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
                return true;
        } else if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                return true;
        } else if (u < 0xDC00 || u > 0xDFFF) {
            if (u != 0xFFFD && !is_unicode_space(u))
                return true;
        }
    }
    return false;
}

}  // namespace

bool page_file_configured(const RegValue& paging_files) {
    switch (paging_files.kind) {
    case RegValue::Kind::Bin: {
        std::u16string units;
        for (size_t i = 0; i + 1 < paging_files.bin.size(); i += 2)  // an odd last byte is ignored
            units += static_cast<char16_t>(paging_files.bin[i] | (paging_files.bin[i + 1] << 8));
        return names_something(units);
    }
    case RegValue::Kind::Str:
        return !trim_text(paging_files.str).empty();
    case RegValue::Kind::Dword:
    case RegValue::Kind::Missing:
        return true;
    }
    return true;
}

bool read_page_file_on() {
    return page_file_configured(read_value(RegRoot::HKLM, MEMORY_MANAGEMENT_KEY, "PagingFiles"));
}
