// The shared board a client pushes into: nothing to show until a client is
// there, the states a player sees in between (not fetched, fetching,
// offline), the rows once they came, and the last copy kept when a later
// fetch fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hostui/SharedBoardFeed.h"

using hostui::ScorePanel;
using hostui::SharedBoardFeed;

TEST(SharedBoardFeedTest, eachStateIsSaidPlainlyAndRowsOutliveAFailedRefresh) {
    SharedBoardFeed feed;
    EXPECT_FALSE(feed.hasRequester());
    feed.request("b");  // no client: nothing asked, nothing changes
    EXPECT_EQ(feed.board("b").note, "NOT YET FETCHED");
    EXPECT_EQ(feed.board("b").title, "SHARED");

    std::vector<std::string> asked;
    feed.setRequester([&asked](const std::string& id) { asked.push_back(id); });
    feed.request("b");
    EXPECT_EQ(asked, std::vector<std::string>{"b"});
    EXPECT_EQ(feed.board("b").note, "FETCHING...");
    EXPECT_EQ(feed.board("other").note, "NOT YET FETCHED") << "boards apart";

    feed.offline("b", "");
    EXPECT_EQ(feed.board("b").note, "OFFLINE");
    feed.offline("b", "the server answered 503");
    EXPECT_EQ(feed.board("b").note, "OFFLINE: the server answered 503");
    EXPECT_TRUE(feed.board("b").rows.empty());

    const std::vector<ScorePanel::Row> rows{{1, 90, 0, false, "Aoi"}, {2, 80, 0, true, "Yui"}};
    feed.ready("b", rows);
    EXPECT_EQ(feed.board("b").rows, rows);
    EXPECT_EQ(feed.board("b").note, "");

    feed.request("b");  // a refresh: the rows stay in view meanwhile
    EXPECT_EQ(feed.board("b").rows, rows);
    EXPECT_EQ(feed.board("b").note, "");
    feed.fetching("b");
    EXPECT_EQ(feed.board("b").rows, rows);
    EXPECT_EQ(feed.board("b").note, "");
    feed.offline("b", "no network");
    EXPECT_EQ(feed.board("b").rows, rows) << "the last copy stays";
    EXPECT_EQ(feed.board("b").note, "OFFLINE: no network");
    feed.ready("b", {});
    EXPECT_TRUE(feed.board("b").rows.empty()) << "an emptied board is empty";
    EXPECT_EQ(feed.board("b").note, "");
}

TEST(SharedBoardFeedTest, rowsHandedOverAsTextAreReadAndDamagedLinesSkipped) {
    const std::string text =
        "1\tAoi\t5000\t2026-12-24T10:00:00Z\t0\n"
        "2\tYui the Brave\t900\t\t1\n"
        "x\tBad\t1\t\t0\n"         // no rank
        "3\tBad\t12a\t\t0\n"       // no score
        "4\tBad\t1\t\t2\n"         // mine is 0 or 1
        "5\tBad\t1\t\n"            // a field missing
        "6\tBad\t1\t\t0\textra\n"  // one too many
        "0\tBad\t1\t\t0\n"         // ranks start at 1
        "7\t\t-3\tnot a date\t0";  // an empty name and an unreadable date are shown as such
    const std::vector<ScorePanel::Row> rows = SharedBoardFeed::rowsFromText(text);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (ScorePanel::Row{1, 5000, 1798106400, false, "Aoi"}));
    EXPECT_EQ(rows[1], (ScorePanel::Row{2, 900, 0, true, "Yui the Brave"}));
    EXPECT_EQ(rows[2], (ScorePanel::Row{7, -3, 0, false, ""}));

    std::string many;
    for (int i = 1; i <= 150; ++i) many += std::to_string(i) + "\tA\t1\t\t0\n";
    EXPECT_EQ(SharedBoardFeed::rowsFromText(many).size(), SharedBoardFeed::kMaxRows);
    EXPECT_TRUE(SharedBoardFeed::rowsFromText("").empty());
}
