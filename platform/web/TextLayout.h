#pragma once
// Breaks a text into lines the way the desktop's labels do: at line breaks,
// and in a box at the last space that fits, else (Japanese has no spaces)
// before the character that would overflow. Works on whole-pixel advances
// handed in by the caller; knows no font file and draws nothing.

#include <functional>
#include <string>
#include <vector>

namespace web {

class TextLayout {
public:
    struct Line {
        size_t begin = 0;  // code point range in the decoded text
        size_t end = 0;
        int width = 0;  // pixels
    };

    TextLayout() = delete;

    // UTF-8 to code points; a broken sequence becomes U+FFFD, never a crash.
    static std::u32string decodeUtf8(const std::string& text);

    // The lines of `text`; wrapWidth 0 breaks at line breaks only. A line
    // that ends at a wrap drops the space it broke at. At least one line.
    static std::vector<Line> wrap(const std::u32string& text,
                                  const std::function<int(char32_t)>& advance, int wrapWidth);
};

}  // namespace web
