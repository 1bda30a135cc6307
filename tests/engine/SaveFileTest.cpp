// The save file both hosts read and write: what is written reads back the
// same, and a file that is not ours, from another version, cut short,
// changed by hand or malformed is refused whole with a reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/SaveFile.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using engine::SaveFile;
using engine::StoredValue;

// The keys are out of order on purpose, so the sorting done on the way through shows. The flag
// marks a boolean, written with "b" instead of "i". The smallest int is spelled as a subtraction
// because 2147483648 does not fit a 32-bit int.
const std::vector<StoredValue> kValues{
    {"bgmVolume", false, 3},    {"min", false, -2147483647 - 1},
    {"max", false, 2147483647}, {"tutorialDone", true, 1},
    {"reverse", true, 0},       {"records.0", false, 19},
};

// A file with a correct checksum around `body` (the lines after the first).
std::string signedFile(const std::string& body, const std::string& first = SaveFile::kFirstLine) {
    // The sum covers the first line and its newline too. Passing another first line therefore
    // still gives a matching checksum, and the refusal has to come from the version.
    const std::string text = first + "\n" + body;
    char sum[32];
    std::snprintf(sum, sizeof sum, "sum %08x\n", SaveFile::crc32(text));
    return text + sum;
}

}  // namespace

TEST(SaveFileTest, whatIsWrittenReadsBackOrderedByKey) {
    headless::HeadlessPlatform platform;
    const std::string text = SaveFile::write(kValues);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(std::string(SaveFile::kFirstLine) + "\n", 0), 0u);
    EXPECT_NE(text.find("\nb tutorialDone 1\n"), std::string::npos);
    // The newlines on both sides pin a whole line, not a piece of a longer one.
    EXPECT_NE(text.find("\ni min -2147483648\n"), std::string::npos);
    const SaveFile::Reading r = SaveFile::read(text);
    ASSERT_TRUE(r.ok()) << r.error;
    std::vector<StoredValue> sorted = kValues;
    // Vector equality depends on order, so the expected values are sorted by key as the file's
    // are: bgmVolume, max, min, records.0, reverse, tutorialDone.
    std::sort(sorted.begin(), sorted.end(),
              [](const StoredValue& a, const StoredValue& b) { return a.key < b.key; });
    EXPECT_EQ(r.values, sorted);
    // A fresh save is a file too, and reads as no values.
    const SaveFile::Reading empty = SaveFile::read(SaveFile::write({}));
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.values.empty());
}

TEST(SaveFileTest, theChecksumIsTheCrc32OfZipAndPng) {
    // A fixed value from outside the code. Round trips alone would still pass if the checksum
    // changed, while files saved before would be refused.
    EXPECT_EQ(SaveFile::crc32("123456789"), 0xcbf43926u);
    EXPECT_EQ(SaveFile::crc32(""), 0u);
}

TEST(SaveFileTest, lineEndsMadeCrLfOnTheWayStillRead) {
    std::string text = SaveFile::write(kValues);
    std::string crlf;
    // The sum was taken over text with plain "\n", so this reads only if the added "\r" are kept
    // out of the checksum.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const SaveFile::Reading r = SaveFile::read(crlf);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.values.size(), kValues.size());
}

TEST(SaveFileTest, keysALineCanNotHoldAreLeftOutWithALine) {
    headless::HeadlessPlatform platform;
    // A space separates the fields of a line, so "two words" can not be a key, nor can an empty
    // one. Each is dropped with one log entry, hence two below, and the rest is still written.
    const std::string text =
        SaveFile::write({{"fine", false, 1}, {"two words", false, 2}, {"", true, 1}});
    const SaveFile::Reading r = SaveFile::read(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.values, (std::vector<StoredValue>{{"fine", false, 1}}));
    EXPECT_EQ(platform.log.entries().size(), 2u);
}

TEST(SaveFileTest, aFileThatIsNotAWholeSaveOfOursIsRefusedWithItsReason) {
    const std::string good = SaveFile::write(kValues);
    std::string changed = good;
    // 14 is the length of "i records.0 19". Only the value changes and the old sum stays, so the
    // checksum alone gives the edit away.
    changed.replace(changed.find("i records.0 19"), 14, "i records.0 99");
    std::string cut = good.substr(0, good.size() / 2);
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a Yarrowfell save file"},
        {"another program's file", "PK\x03\x04 zip", "not a Yarrowfell save file"},
        {"the browser store's own item", "yarrowfell save 1\ni a 1\nend\n",
         "not a Yarrowfell save file"},
        {"a newer version", signedFile("i a 1\n", "yarrowfell save file 2"), "another version"},
        {"cut in half", cut, "checksum line is missing"},
        {"a value changed by hand", changed, "checksum does not match"},
        {"something after the checksum", good + "i more 1\n", "checksum does not match"},
        {"a line that is no value", signedFile("hello\n"), "line 2 is not a value"},
        {"an unknown kind", signedFile("s name 1\n"), "line 2 is not a value"},
        {"a boolean of 2", signedFile("i a 1\nb flag 2\n"), "line 3 holds \"2\", not 0 or 1"},
        {"a number too large", signedFile("i big 2147483648\n"), "not a whole number"},
        {"a number with a plus", signedFile("i n +5\n"), "not a whole number"},
        {"no number", signedFile("i n \n"), "not a whole number"},
        {"a key twice", signedFile("i a 1\ni a 2\n"), "key a is there twice"},
        {"a control character in a key", signedFile("i a\x01 1\n"), "bad key"},
        {"far too large", std::string(SaveFile::kMaxBytes + 1, 'x'), "far too large"},
    };
    for (const auto& c : cases) {
        const SaveFile::Reading r = SaveFile::read(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        // Good lines before the bad one must not leak out: with "i a 1" followed by "i a 2", not
        // even the first a is returned.
        EXPECT_TRUE(r.values.empty()) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}
