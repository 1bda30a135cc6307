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
    EXPECT_EQ(feed.board("b").note, SharedBoardFeed::kNotFetched);
    EXPECT_EQ(feed.board("b").title, SharedBoardFeed::kTitle);

    std::vector<std::string> asked;
    feed.setRequester([&asked](const std::string& id) { asked.push_back(id); });
    feed.request("b");
    EXPECT_EQ(asked, std::vector<std::string>{"b"});
    EXPECT_EQ(feed.board("b").note, SharedBoardFeed::kFetching);
    EXPECT_EQ(feed.board("other").note, SharedBoardFeed::kNotFetched) << "boards apart";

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
