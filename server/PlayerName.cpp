/*
 * Checks a name in two passes: decode() turns the bytes into code points, then problem() checks
 * their count, the permitted characters and the spacing. Counting code points makes a kanji of
 * three bytes one character towards the limit. The first rule broken decides the text returned.
 */
#include "server/PlayerName.h"

#include <cstdint>
#include <vector>

namespace {

// Decodes strict UTF-8 (no overlong forms, no surrogates); false on any fault.
bool decode(const std::string& text, std::vector<uint32_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // The last byte of the sequence, at i + extra, must lie inside the text; a three-byte lead
        // with just one byte after it is refused here, before the loop could read past the end.
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 and then to
            // 0x3042, a hiragana.
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest code point that needs the given number of continuation bytes. C0
        // 80 decodes to 0, below 0x80, and so is refused as overlong.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool allowed(uint32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == ' ' || c == '-' || c == '_' || c == '.') return true;
    if (c >= 0x3041 && c <= 0x3096) return true;  // hiragana
    if (c >= 0x30A1 && c <= 0x30FC) return true;  // katakana and the long vowel mark
    if (c >= 0x4E00 && c <= 0x9FFF) return true;  // common kanji
    if (c >= 0xFF10 && c <= 0xFF19) return true;  // full-width digits
    if (c >= 0xFF21 && c <= 0xFF3A) return true;  // full-width capitals
    if (c >= 0xFF41 && c <= 0xFF5A) return true;  // full-width small letters
    return false;
}

}  // namespace

std::string PlayerName::problem(const std::string& name) {
    std::vector<uint32_t> cps;
    if (!decode(name, cps)) return "the name is not valid UTF-8";
    if (cps.empty()) return "the name is empty";
    if (cps.size() > static_cast<size_t>(kMaxLength)) {
        return "the name is longer than " + std::to_string(kMaxLength) + " characters";
    }
    for (size_t i = 0; i < cps.size(); ++i) {
        if (!allowed(cps[i])) return "the name holds a character that is not allowed";
        // Testing i == 0 first keeps cps[i - 1] from reading before the start.
        if (cps[i] == ' ' && (i == 0 || i + 1 == cps.size() || cps[i - 1] == ' ')) {
            return "the name starts, ends or has two spaces in a row";
        }
    }
    return "";
}
