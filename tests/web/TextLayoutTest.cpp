// Line breaking of the web renderer's text: line breaks, spaces that fit,
// Japanese (no spaces) broken by character, and UTF-8 that is broken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/TextLayout.h"

namespace {

using web::TextLayout;

// Every character 10 pixels wide.
int tenEach(char32_t) {
    return 10;
}

std::vector<std::u32string> linesOf(const std::string& utf8, int wrap) {
    const std::u32string text = TextLayout::decodeUtf8(utf8);
    std::vector<std::u32string> out;
    for (const auto& l : TextLayout::wrap(text, tenEach, wrap)) {
        out.push_back(text.substr(l.begin, l.end - l.begin));
        EXPECT_EQ(l.width, static_cast<int>(out.back().size()) * 10) << utf8;
    }
    return out;
}

TEST(TextLayoutTest, breaksAtLineBreaksSpacesAndCharacters) {
    const struct {
        std::string text;
        int wrap;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"", 0, {U""}},
        {"one line", 0, {U"one line"}},
        {"a\nb\r\nc", 0, {U"a", U"b", U"c"}},
        {"ends\n", 0, {U"ends", U""}},
        {"hello world again", 100, {U"hello", U"world", U"again"}},
        {"hello world again", 110, {U"hello world", U"again"}},  // exactly fits
        {"abcdefgh", 30, {U"abc", U"def", U"gh"}},               // no space: by character
        {"ab cdefghij", 50, {U"ab", U"cdefg", U"hij"}},          // a word longer than the box
        {"あいうえおかき", 30, {U"あいう", U"えおか", U"き"}},   // kana: by character
        {"x", 5, {U"x"}},                                        // wider than the box: still shown
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(c.text, c.wrap), c.lines) << c.text << " in " << c.wrap;
}

TEST(TextLayoutTest, utf8DecodesAndBrokenBytesBecomeReplacementCharacters) {
    EXPECT_EQ(TextLayout::decodeUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"), U"aéあ😀");
    EXPECT_EQ(TextLayout::decodeUtf8("\xFF"), U"\uFFFD");
    EXPECT_EQ(TextLayout::decodeUtf8("a\xE3\x81"), U"a\uFFFD\uFFFD");  // cut short
    EXPECT_EQ(TextLayout::decodeUtf8("\xC3(x"), U"\uFFFD(x");
}

}  // namespace
