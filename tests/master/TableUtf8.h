#pragma once
// Test helper for the fixed tables: a strict UTF-8 check (no overlong forms,
// no surrogates, nothing above U+10FFFF) and a decoder to code points, so that
// tests can ask for full-width characters without copying the tables.

#include <cstdint>
#include <string>
#include <vector>

namespace tableutf8 {

// Decodes text into code points; answers false on any malformed sequence.
inline bool decode(const std::string& text, std::vector<char32_t>* out) {
    out->clear();
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<uint8_t>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= text.size()) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<uint8_t>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out->push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

inline bool isValid(const std::string& text) {
    std::vector<char32_t> cps;
    return decode(text, &cps);
}

// Whether every code point is printable ASCII (0x20..0x7E).
inline bool isPrintableAscii(const std::string& text) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

}  // namespace tableutf8
