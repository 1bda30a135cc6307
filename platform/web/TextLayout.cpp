// Line breaking for the web renderer's text, on code points and advances.
// Pure text arithmetic; the renderer measures and draws.
#include "platform/web/TextLayout.h"

namespace web {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: for E3
// 81 82, cp starts as 3, becomes 193 and ends as 0x3042.
std::u32string TextLayout::decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are read afresh: E3 41 gives U+FFFD
        // and then "A". A sequence cut short by the end of the text ends up here too.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// With 10 pixels a character and wrapWidth 35, "ab cd" overflows at "c" (30 + 10), goes back to
// the space and gives the lines {0, 2, 20} and {3, 5, 20}.
std::vector<TextLayout::Line> TextLayout::wrap(const std::u32string& text,
                                               const std::function<int(char32_t)>& advance,
                                               int wrapWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    int width = 0;
    size_t lastSpace = std::u32string::npos;  // in the current line
    int widthBeforeSpace = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n' || c == U'\r') {
            lines.push_back({begin, i, width});
            // "\r\n" is one break.
            i += c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n' ? 2 : 1;
            begin = i;
            width = 0;
            lastSpace = std::u32string::npos;
            continue;
        }
        const int w = advance(c);
        // A line takes at least one character, even one wider than the box. Without `i > begin`
        // such a character would be put off to a new line again and again, and the loop would not
        // end.
        if (wrapWidth > 0 && width + w > wrapWidth && i > begin) {
            if (c == U' ') {
                // The overflowing character is the space itself: break there.
                lines.push_back({begin, i, width});
                begin = i + 1;
                width = 0;
                lastSpace = std::u32string::npos;
                ++i;
                continue;
            }
            if (lastSpace != std::u32string::npos) {
                lines.push_back({begin, lastSpace, widthBeforeSpace});
                begin = lastSpace + 1;
                lastSpace = std::u32string::npos;
                width = 0;
                // The characters after the space move to the new line, so their width is summed
                // again from nothing.
                for (size_t k = begin; k < i; ++k) width += advance(text[k]);
            } else {
                lines.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            continue;  // the same character again, on the new line
        }
        if (c == U' ') {
            lastSpace = i;
            widthBeforeSpace = width;
        }
        width += w;
        ++i;
    }
    // The rest is a line even when it is empty: an empty text gives {0, 0, 0}, and "a\n" gives a
    // second line of width 0.
    lines.push_back({begin, text.size(), width});
    return lines;
}

}  // namespace web
