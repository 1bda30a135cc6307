/*
 * Checks the character names that NameMaster returns in English and Japanese, and first the UTF-8
 * helper that the name checks build on. A few names are compared literally; the rest are held to
 * rules on alphabet, uniqueness and silence in the log. Any id outside the player characters has
 * to give an empty name and one logged line.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Master/NameMaster.h"
#include "master/TableLogCapture.h"
#include "master/TableUtf8.h"

TEST(TableUtf8Test, rejectsMalformedText) {
    EXPECT_TRUE(tableutf8::isValid("KNIGHT"));
    EXPECT_TRUE(tableutf8::isValid("\xE3\x83\x8A"));       // ナ
    EXPECT_FALSE(tableutf8::isValid("\xE3\x83"));          // cut short
    EXPECT_FALSE(tableutf8::isValid("\xC0\xAF"));          // overlong '/'
    // These bytes would decode to U+D800, the first surrogate. The last sample works out to
    // 0x110000, one past the highest code point.
    EXPECT_FALSE(tableutf8::isValid("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(tableutf8::isValid("\x83"));              // stray continuation
    EXPECT_FALSE(tableutf8::isValid("\xF4\x90\x80\x80"));  // above U+10FFFF
}

TEST(NameMasterTest, englishNamesOfTheIdentifierTable) {
    struct Case {
        CHARA_ID id;
        const char* english;
    };
    // Includes names that can't be guessed from the identifier, such as SHADOW for CHARA_LUCIFER2.
    const Case cases[] = {
        {CHARA_KNIGHT, "KNIGHT"},
        {CHARA_SCIENTIST, "SCIENTIST"},
        {CHARA_SWORDSMAN, "SWORDSMAN"},
        {CHARA_OGRE2, "NAKED OGRE"},
        {CHARA_SCIENTIST2, "SCIENTIST MK2"},
        {CHARA_LUCIFER2, "SHADOW"},
        {CHARA_ALIEN, "ALIEN"},
    };
    for (const Case& c : cases) EXPECT_STREQ(NameMaster::getCharaName(c.id, true), c.english);
}

TEST(NameMasterTest, japaneseNamesUseTheirOwnWords) {
    EXPECT_STREQ(NameMaster::getCharaName(CHARA_KNIGHT, false), "ナイト");
    EXPECT_STREQ(NameMaster::getCharaName(CHARA_SWORDSMAN, false), "ケンゴウ");
    EXPECT_STREQ(NameMaster::getCharaName(CHARA_MOLE, false), "モグタン");
    EXPECT_STREQ(NameMaster::getCharaName(CHARA_ALIEN, false), "エイリアン");
    // Entry 22 carries a full-width two (U+FF12), not an ASCII '2'.
    std::vector<char32_t> cps;
    ASSERT_TRUE(tableutf8::decode(NameMaster::getCharaName(CHARA_SCIENTIST2, false), &cps));
    // Comparing code points instead of bytes tells the full-width two from an ASCII one.
    EXPECT_EQ(std::u32string(cps.begin(), cps.end()), U"ハカセマシン２ごう");
}

// Invariants over all thirty rows instead of a second copy of the table.
TEST(NameMasterTest, everyPlayerCharacterHasTwoDistinctWellFormedNames) {
    TableLogCapture capture;
    std::set<std::string> english, japanese;
    for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
        const auto id = static_cast<CHARA_ID>(v);
        const std::string en = NameMaster::getCharaName(id, true);
        const std::string ja = NameMaster::getCharaName(id, false);
        SCOPED_TRACE(v);
        EXPECT_FALSE(en.empty());
        EXPECT_FALSE(ja.empty());
        EXPECT_TRUE(tableutf8::isPrintableAscii(en)) << en;
        for (char c : en) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ');
        std::vector<char32_t> cps;
        ASSERT_TRUE(tableutf8::decode(ja, &cps)) << "malformed UTF-8 in entry " << v;
        // Kana and full-width forms lie at U+3000 or above, so this bound catches any ASCII
        // character that slips into a Japanese name.
        for (char32_t cp : cps) EXPECT_GE(cp, 0x3000u) << "ASCII or half-width in entry " << v;
        english.insert(en);
        japanese.insert(ja);
    }
    // A set drops duplicates, so a size of 30 proves that no two characters share a name in that
    // language.
    EXPECT_EQ(english.size(), 30u);
    EXPECT_EQ(japanese.size(), 30u);
    EXPECT_TRUE(capture.empty());
}

TEST(NameMasterTest, nonPlayerKindsLogAndAnswerEmpty) {
    for (int v : {0, 31, 32, 76, 127, -1, 1000}) {
        for (bool english : {true, false}) {
            SCOPED_TRACE(v);
            TableLogCapture capture;
            // The answer must be a real empty string: EXPECT_STREQ treats null as different from
            // "".
            EXPECT_STREQ(NameMaster::getCharaName(static_cast<CHARA_ID>(v), english), "");
            capture.expectUndefined("CHARA_ID (" + std::to_string(v) + ") is undefined.",
                                    "getCharaName", "NameMaster.cpp");
        }
    }
}
