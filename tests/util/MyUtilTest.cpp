/*
 * Exercises the random numbers, the shuffle, angle conversion, digit counts and number texts. The
 * random tests share one piece of state, the C library's 48-bit generator: initRand sets it,
 * getRand, shuffleArray and lrand48 move it on, and randState reads it. Tests that depend on
 * particular draws therefore seed first, and none may rely on where an earlier test left the
 * generator. The text tests compare exact UTF-8 strings and need no setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "util/MyUtil.h"

TEST(MyUtilTest, getRandStaysInHalfOpenRange) {
    MyUtil::initRand(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = MyUtil::getRand(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    // The range checks alone would pass a generator stuck on one value; this needs 0 and 4, the
    // ends of the range, to turn up as well.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(MyUtilTest, getRandWithEmptyRangeAnswersUpperBound) {
    EXPECT_EQ(MyUtil::getRand(3, 3), 3);
    // An empty or inverted range gives back the second argument, which is otherwise excluded, so a
    // caller picking an index from an empty array must check the count first.
    EXPECT_EQ(MyUtil::getRand(5, 2), 2);
}

TEST(MyUtilTest, getRandFloatIsBelowOne) {
    MyUtil::initRand(99);
    for (int i = 0; i < 10000; ++i) {
        const float f = MyUtil::getRand();
        ASSERT_GE(f, 0.0f);
        // The bound is strict because narrowing can break it: a double such as 1 - 2^-31 rounds up
        // to 1.0f.
        ASSERT_LT(f, 1.0f);
    }
}

TEST(MyUtilTest, sameSeedGivesSameSequence) {
    MyUtil::initRand(42);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(MyUtil::getRand(0, 1000));
    MyUtil::initRand(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MyUtil::getRand(0, 1000), a[i]);
}

TEST(MyUtilTest, shuffleArrayKeepsEveryValue) {
    MyUtil::initRand(7);
    int values[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    MyUtil::shuffleArray(values, 10);
    std::vector<int> sorted(values, values + 10);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[i], i);
}

// The order of the draws is part of the contract: a replay with the same seed
// must shuffle the same way. i runs upwards from 1 and swaps with getRand(0, i + 1).
TEST(MyUtilTest, shuffleArrayIsAForwardFisherYatesOnTheSharedGenerator) {
    // Counts 0 and 1 make no draw at all, and for 0 the data pointer may be null.
    for (int count : {0, 1, 2, 7, 30}) {
        SCOPED_TRACE(count);
        std::vector<int> expected(count);
        for (int i = 0; i < count; ++i) expected[i] = 100 + i;
        std::vector<int> shuffled = expected;

        MyUtil::initRand(2024);
        for (int i = 1; i < count; ++i) std::swap(expected[i], expected[MyUtil::getRand(0, i + 1)]);
        // Taken right after the reference shuffle, this marks where the generator stands. For
        // count 7 the loop draws six times; a draw more or less in shuffleArray would shift the
        // sequence and almost surely change this number.
        const int nextDraw = MyUtil::getRand(0, 1000000);

        MyUtil::initRand(2024);
        MyUtil::shuffleArray(shuffled.data(), count);
        EXPECT_EQ(shuffled, expected);
        EXPECT_EQ(MyUtil::getRand(0, 1000000), nextDraw) << "exactly count - 1 draws";
    }
}

TEST(MyUtilTest, angleConversions) {
    EXPECT_FLOAT_EQ(MyUtil::deg2rad(180), 3.14159265359f);
    EXPECT_EQ(MyUtil::rad2deg(1.0f), 57);  // 57.29..., truncated toward zero
    // Rounding down would give -58 here, so the negative case pins truncation.
    EXPECT_EQ(MyUtil::rad2deg(-1.0f), -57);
}

TEST(MyUtilTest, calcDigit) {
    const struct {
        int n;
        int digits;
    } cases[] = {{-5, 1}, {0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999999999, 9}};
    for (const auto& c : cases) EXPECT_EQ(MyUtil::calcDigit(c.n), c.digits) << c.n;
}

TEST(MyUtilTest, createNumStrPadsWithFullWidthSpaces) {
    // The width counts characters, not bytes: 42 in width 4 gets two spaces of three bytes each.
    // The flag puts them after the digits when true and in front when false, and a number wider
    // than the field is kept whole.
    EXPECT_EQ(MyUtil::createNumStr(42, 4, false), "\u3000\u3000４２");
    EXPECT_EQ(MyUtil::createNumStr(42, 4, true), "４２\u3000\u3000");
    EXPECT_EQ(MyUtil::createNumStr(12345, 3, true), "１２３４５");
    EXPECT_EQ(MyUtil::createNumStr(0, 1, true), "０");
}

TEST(MyUtilTest, createMoneyStr) {
    // The amount is high * 10^9 + low, so {1, 0} is ten 億. Digits are grouped by four and groups
    // of zero are left out: 12345678 * 10^9 splits into 1, 2345, 6780, 0000, 0000.
    const struct {
        int high;
        int low;
        const char* text;
    } cases[] = {
        {0, 0, "0"},
        {0, 123456789, "1億2345万6789"},
        {1, 0, "10億"},
        {0, 10000, "1万"},
        {0, 100000000, "1億"},
        {12345678, 0,
         "1京2345兆678"
         "0億"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtil::createMoneyStr(c.high, c.low), c.text);
}

TEST(MyUtilTest, createMoneyEngStr) {
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 1234567, ",", "G"), "1,234,567G");
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 999, ",", "G"), "999G");
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 1000, ",", "G"), "1,000G");
    // Below a non-zero high part, low must be filled up to nine digits: 2 and 5 make 2000000005,
    // not 25.
    EXPECT_EQ(MyUtil::createMoneyEngStr(2, 5, ".", ""), "2.000.000.005");
    EXPECT_EQ(MyUtil::createMoneyEngStr(1000000, 0, ",", "G"), "1,000,000,000,000,000G");
}

// Seeds: every value the 48-bit generator can hold starts its own sequence,
// those below 2^32 the one srand48 starts, and the rest are refused.
TEST(MyUtilTest, seedsKeepAllFortyEightBitsAndAgreeWithSrand48Below32) {
    auto firstDraws = [](int64_t seed) {
        EXPECT_TRUE(MyUtil::initRand(seed)) << seed;
        std::vector<long> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(lrand48());
        return draws;
    };
    for (int64_t seed : {int64_t{0}, int64_t{7}, int64_t{2026}, int64_t{4294967295}}) {
        // Our draws are collected before srand48 runs, since both seed the same generator and
        // mixing them would disturb the sequence.
        const std::vector<long> ours = firstDraws(seed);
        srand48(static_cast<long>(seed));
        for (long d : ours) EXPECT_EQ(d, lrand48()) << "seed " << seed;
    }
    // All four share the low 32 bits, 7, which is all that srand48 keeps; only the upper 16 bits
    // tell them apart.
    const int64_t wide[] = {7, 7 + (int64_t{1} << 32), 7 + (int64_t{5} << 32),
                            7 + (int64_t{0xffff} << 32)};
    std::set<std::vector<long>> sequences;
    for (int64_t seed : wide) sequences.insert(firstDraws(seed));
    EXPECT_EQ(sequences.size(), std::size(wide)) << "seeds 2^32 apart must not alias";
    EXPECT_TRUE(MyUtil::initRand(MyUtil::kSeedMax));
}

TEST(MyUtilTest, seedsOutsideTheGeneratorAreRefusedAndChangeNothing) {
    MyUtil::initRand(99);
    const uint64_t before = MyUtil::randState();
    for (int64_t seed : {int64_t{-1}, MyUtil::kSeedMax + 1, INT64_MIN, INT64_MAX}) {
        EXPECT_FALSE(MyUtil::isSeedInRange(seed)) << seed;
        EXPECT_FALSE(MyUtil::initRand(seed)) << seed;
        EXPECT_EQ(MyUtil::randState(), before) << seed;
    }
}

TEST(MyUtilTest, randStateIsTheGeneratorsPositionAndReadingItChangesNothing) {
    MyUtil::initRand(2026);
    EXPECT_EQ(MyUtil::randState(), (uint64_t{2026} << 16) | 0x330e);
    MyUtil::initRand(int64_t{3} << 32);
    // Seed bits 32 to 47 are XORed into the low word, here 0x330e ^ 3 = 0x330d, which leaves
    // smaller seeds with the state srand48 gives them.
    EXPECT_EQ(MyUtil::randState(), 0x330eu ^ 3u);
    MyUtil::initRand(5);
    const uint64_t s0 = MyUtil::randState();
    EXPECT_EQ(MyUtil::randState(), s0);
    const int draw = MyUtil::getRand(0, 1000);
    // One step of the 48-bit generator: x' = 0x5deece66d x + 11 (mod 2^48).
    EXPECT_EQ(MyUtil::randState(), (0x5deece66dull * s0 + 11) & ((uint64_t{1} << 48) - 1));
    MyUtil::initRand(5);
    (void)MyUtil::randState();
    EXPECT_EQ(MyUtil::getRand(0, 1000), draw) << "reading the state must not move it";
}
