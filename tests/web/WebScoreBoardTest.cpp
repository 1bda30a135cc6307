// Leaderboards kept in browser storage: best first, kept across pages with
// the dates they were posted, refusals of what the game never sends, a cap
// per board.

#include <gtest/gtest.h>

#include <ctime>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/MemoryStorage.h"
#include "platform/web/WebScoreBoard.h"

namespace {

using web::WebScoreBoard;

TEST(WebScoreBoardTest, scoresComeBackBestFirstOnANewPage) {
    headless::HeadlessPlatform platform;
    web::MemoryStorage storage;
    {
        WebScoreBoard board(storage);
        // 340 is posted twice on purpose: equal scores are separate entries and both come back.
        for (const char* s : {"340", "-12", "5000", "340", "0"})
            EXPECT_TRUE(board.post("stage1", s));
        EXPECT_TRUE(board.post("endless", "7"));
    }
    WebScoreBoard again(storage);
    EXPECT_EQ(again.best("stage1", 10), (std::vector<int64_t>{5000, 340, 340, 0, -12}));
    EXPECT_EQ(again.best("stage1", 2), (std::vector<int64_t>{5000, 340}));
    EXPECT_EQ(again.best("endless", 10), (std::vector<int64_t>{7}));
    EXPECT_TRUE(again.best("never", 10).empty());
}

TEST(WebScoreBoardTest, whatIsNotABoardOrAScoreIsRefused) {
    headless::HeadlessPlatform platform;
    web::MemoryStorage storage;
    WebScoreBoard board(storage);
    // Length decides for long scores: 19 digits are refused here, while 18 digits and a minus sign
    // are accepted below. Any 18-digit number fits in an int64_t, which ends a little above 9.2 x
    // 10^18.
    const struct {
        const char* board;
        const char* score;
    } refused[] = {{"stage1", ""},   {"stage1", "12a"}, {"stage1", "1.5"},
                   {"stage1", "+3"}, {"stage1", "-"},   {"stage1", "1234567890123456789"},
                   {"", "10"},       {"a b", "10"},     {"x\n", "10"}};
    for (const auto& c : refused) {
        EXPECT_FALSE(board.post(c.board, c.score)) << c.board << " / " << c.score;
    }
    // Has to come before the accepted post below, which would put an item into storage. A refused
    // post must not leave even an empty board behind.
    EXPECT_TRUE(storage.items.empty());
    EXPECT_TRUE(board.post("stage1", "-123456789012345678"));
}

TEST(WebScoreBoardTest, aBoardKeepsItsBestHundredAndSkipsDamagedLines) {
    headless::HeadlessPlatform platform;
    web::MemoryStorage storage;
    // The good lines are out of order, so the expected 30, 20, 10 also shows that reading sorts
    // them. The word and the blank line are dropped without losing the lines after them.
    storage.items[WebScoreBoard::itemName("quest")] = "10\nrubbish\n30\n\n20\n";
    WebScoreBoard board(storage);
    EXPECT_EQ(board.best("quest", 10), (std::vector<int64_t>{30, 20, 10}));
    // With the three scores already stored this makes 203, of which the best hundred are 199 down
    // to 100. The stored 10, 20 and 30 fall off together with the low posts.
    for (int i = 0; i < 200; ++i) board.post("quest", std::to_string(i));
    const std::vector<int64_t> best = board.best("quest", 1000);
    ASSERT_EQ(best.size(), static_cast<size_t>(WebScoreBoard::kKeptScores));
    EXPECT_EQ(best.front(), 199);
    EXPECT_EQ(best.back(), 100);
    EXPECT_FALSE(board.post("quest", "50"));  // below all hundred kept
}

TEST(WebScoreBoardTest, eachScoreKeepsItsDateAndOldUndatedScoresStay) {
    headless::HeadlessPlatform platform;
    web::MemoryStorage storage;
    // Kept by an earlier version, without dates; a damaged date is skipped.
    storage.items[WebScoreBoard::itemName("endless")] = "120\n900\n45 -3\n45 x\n";
    {
        WebScoreBoard board(storage);
        EXPECT_TRUE(board.post("endless", "500", 1798106400));
        EXPECT_TRUE(board.post("endless", "900", 1798200000));  // after the older 900
    }
    WebScoreBoard again(storage);
    using E = WebScoreBoard::Entry;
    // Equal scores are ordered by date, oldest first. An undated score has date 0 and so leads the
    // 900 posted later. Both lines with a bad date lose their score of 45 as well.
    EXPECT_EQ(again.entries("endless", 10),
              (std::vector<E>{{900, 0}, {900, 1798200000}, {500, 1798106400}, {120, 0}}));
    EXPECT_EQ(again.entries("endless", 1), (std::vector<E>{{900, 0}}));
    // Read before the post, so the stored date can not be earlier; the 60 seconds allowed below
    // leave room for a slow run.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    EXPECT_TRUE(again.post("endless", "1"));
    // The score of 1 is the lowest of the five on the board, so the entry just posted is the last
    // one.
    const int64_t when = again.entries("endless", 10).back().posted;
    EXPECT_GE(when, before) << "no date given: the clock's";
    EXPECT_LE(when, before + 60);
}

}  // namespace
