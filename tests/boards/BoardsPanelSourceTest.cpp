// The desktop's shared board as the ranking panel shows it: the client's
// entries as rows (the player's own by the name it posts under, dates read
// from the server's UTC text, ten at most), and each state as a plain note.

#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/boards/BoardsPanelSource.h"

namespace {

using desktop::BoardsClient;
using desktop::BoardsPanelSource;
using State = BoardsClient::Board::State;

TEST(BoardsPanelSourceTest, entriesBecomeRowsAndStatesBecomeNotes) {
    BoardsClient::Board ready;
    ready.state = State::Ready;
    for (int i = 1; i <= 12; ++i) {
        ready.entries.push_back({i, i % 2 == 0 ? "Yui" : "Aoi", 1000L - i,
                                 i == 2 ? "2026-12-24T10:00:00Z" : "not a date", "r"});
    }
    const hostui::ScorePanel::Board b = BoardsPanelSource::toPanel(ready, "Yui");
    EXPECT_EQ(b.title, hostui::SharedBoardSource::kTitle);
    EXPECT_EQ(b.note, "");
    ASSERT_EQ(b.rows.size(), 10u) << "the top ten";
    EXPECT_EQ(b.rows[0].name, "Aoi");
    EXPECT_FALSE(b.rows[0].mine);
    EXPECT_TRUE(b.rows[1].mine) << "posted under the player's name";
    EXPECT_EQ(b.rows[1].rank, 2);
    EXPECT_EQ(b.rows[1].score, 998);
    EXPECT_EQ(b.rows[1].posted, 1798106400);
    EXPECT_EQ(b.rows[0].posted, 0) << "a date it can not read shows as none";
    EXPECT_FALSE(BoardsPanelSource::toPanel(ready, "").rows[1].mine) << "no name: none is mine";

    const struct {
        State state;
        std::string error;
        std::string note;
    } cases[] = {
        {State::None, "", hostui::SharedBoardSource::kNotFetched},
        {State::Loading, "", hostui::SharedBoardSource::kFetching},
        {State::Failed, "the boards can not be reached", "OFFLINE: the boards can not be reached"},
        {State::Ready, "", ""},
    };
    for (const auto& c : cases) {
        BoardsClient::Board board;
        board.state = c.state;
        board.error = c.error;
        const hostui::ScorePanel::Board shown = BoardsPanelSource::toPanel(board, "Yui");
        EXPECT_EQ(shown.note, c.note) << static_cast<int>(c.state);
        EXPECT_TRUE(shown.rows.empty());
    }
    // A refresh under way keeps the last copy in view, without a note.
    BoardsClient::Board refreshing = ready;
    refreshing.state = State::Loading;
    EXPECT_EQ(BoardsPanelSource::toPanel(refreshing, "Yui").rows.size(), 10u);
    EXPECT_EQ(BoardsPanelSource::toPanel(refreshing, "Yui").note, "");
}

}  // namespace
