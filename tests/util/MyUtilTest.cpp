#include "util/MyUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

TEST(MyUtilTest, getRandStaysInHalfOpenRange) {
    MyUtil::initRand(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = MyUtil::getRand(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(MyUtilTest, getRandWithEmptyRangeAnswersUpperBound) {
    EXPECT_EQ(MyUtil::getRand(3, 3), 3);
    EXPECT_EQ(MyUtil::getRand(5, 2), 2);
}

TEST(MyUtilTest, getRandFloatIsBelowOne) {
    MyUtil::initRand(99);
    for (int i = 0; i < 10000; ++i) {
        const float f = MyUtil::getRand();
        ASSERT_GE(f, 0.0f);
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
    for (int count : {0, 1, 2, 7, 30}) {
        SCOPED_TRACE(count);
        std::vector<int> expected(count);
        for (int i = 0; i < count; ++i) expected[i] = 100 + i;
        std::vector<int> shuffled = expected;

        MyUtil::initRand(2024);
        for (int i = 1; i < count; ++i) std::swap(expected[i], expected[MyUtil::getRand(0, i + 1)]);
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
    EXPECT_EQ(MyUtil::rad2deg(-1.0f), -57);
}

TEST(MyUtilTest, calcDigit) {
    const struct { int n; int digits; } cases[] = {
        {-5, 1}, {0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999999999, 9}};
    for (const auto& c : cases) EXPECT_EQ(MyUtil::calcDigit(c.n), c.digits) << c.n;
}

TEST(MyUtilTest, createNumStrPadsWithFullWidthSpaces) {
    EXPECT_EQ(MyUtil::createNumStr(42, 4, false), "\u3000\u3000４２");
    EXPECT_EQ(MyUtil::createNumStr(42, 4, true), "４２\u3000\u3000");
    EXPECT_EQ(MyUtil::createNumStr(12345, 3, true), "１２３４５");
    EXPECT_EQ(MyUtil::createNumStr(0, 1, true), "０");
}

TEST(MyUtilTest, createMoneyStr) {
    const struct { int high; int low; const char* text; } cases[] = {
        {0, 0, "0"},
        {0, 123456789, "1億2345万6789"},
        {1, 0, "10億"},
        {0, 10000, "1万"},
        {0, 100000000, "1億"},
        {12345678, 0, "1京2345兆678" "0億"},
    };
    for (const auto& c : cases) EXPECT_EQ(MyUtil::createMoneyStr(c.high, c.low), c.text);
}

TEST(MyUtilTest, createMoneyEngStr) {
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 1234567, ",", "G"), "1,234,567G");
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 999, ",", "G"), "999G");
    EXPECT_EQ(MyUtil::createMoneyEngStr(0, 1000, ",", "G"), "1,000G");
    EXPECT_EQ(MyUtil::createMoneyEngStr(2, 5, ".", ""), "2.000.000.005");
    EXPECT_EQ(MyUtil::createMoneyEngStr(1000000, 0, ",", "G"), "1,000,000,000,000,000G");
}
