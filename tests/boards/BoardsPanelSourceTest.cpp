// The desktop's shared board as the ranking panel shows it: the client's
// entries as rows (the player's own by the name it posts under, dates read
// from the server's UTC text, ten at most), each state as a plain note, and
// RANK on the desktop host showing a run the real server took in the
// panel's shared tab beside the local board.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Director.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/desktop/boards/BoardsPanelSource.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/HostWords.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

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
    EXPECT_EQ(b.title, "SHARED");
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
        {State::None, "", "NOT YET FETCHED"},
        {State::Loading, "", "FETCHING..."},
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

// The player's unranked runs stand under the shared rows, taking the room of
// the last ones, marked in the name column and never as the best row; they
// show whatever the board's state.
TEST(BoardsPanelSourceTest, unrankedRunsStandUnderTheSharedRowsMarkedAsUnranked) {
    BoardsClient::Board board;
    board.state = State::Ready;
    for (int i = 1; i <= 12; ++i) board.entries.push_back({i, "Aoi", 1000L - i, "", ""});
    board.unranked = {{0, "Yui", 5000, "2026-12-24T10:00:00Z", ""}, {0, "Yui", 40, "", ""}};
    hostui::ScorePanel::Board b = BoardsPanelSource::toPanel(board, "Yui");
    ASSERT_EQ(b.rows.size(), 10u);
    EXPECT_EQ(b.rows[7].rank, 8) << "eight shared rows first";
    EXPECT_EQ(b.rows[8].rank, 0);
    EXPECT_EQ(b.rows[8].name, "UNRANKED");
    EXPECT_EQ(b.rows[8].score, 5000);
    EXPECT_EQ(b.rows[8].posted, 1798106400);
    EXPECT_FALSE(b.rows[8].mine) << "a kept run is no best row of the shared board";
    EXPECT_EQ(b.rows[9].score, 40);

    hostui::HostWords::setJapanese(true);
    EXPECT_EQ(BoardsPanelSource::toPanel(board, "Yui").rows[9].name, "ランクなし");
    hostui::HostWords::setJapanese(false);

    for (State s : {State::None, State::Loading, State::Failed}) {
        BoardsClient::Board away;
        away.state = s;
        away.unranked = board.unranked;
        b = BoardsPanelSource::toPanel(away, "Yui");
        ASSERT_EQ(b.rows.size(), 2u) << static_cast<int>(s);
        EXPECT_EQ(b.rows[0].name, "UNRANKED");
    }
}

TEST(BoardsPanelSourceTest, rankShowsTheRunTheServerTookInTheSharedTab) {
    RedisServer redis;
    ASSERT_TRUE(redis.start());
    BoardsProcess server;
    ASSERT_TRUE(server.start(YF_BOARDS_PROGRAM, redis.port()));
    const RecordedRun& run = RecordedRuns::get("endless", 77);
    BoardsClient::Options o;
    o.baseUrl = "http://127.0.0.1:" + std::to_string(server.port());
    o.name = "Yui";
    o.timeoutSeconds = 60;
    BoardsClient client(o);
    client.submit(run.board, run.score, run.text);
    ASSERT_TRUE(client.waitIdle(120));

    const char* assets = std::getenv("YF_ASSET_DIR");
    headless::HeadlessPlatform platform(assets != nullptr ? assets : "");
    BoardsPanelSource shared(client);
    hostui::HostLayer layer;
    desktop::DesktopHostServices host("");
    host.setLayer(&layer);
    host.setSharedBoards(&shared);
    host.postScoreCenter(run.board, std::to_string(run.score));
    host.showScoreCenter(run.board);
    ASSERT_TRUE(layer.isScorePanelOpen());
    ASSERT_EQ(layer.boards().size(), 2u);
    EXPECT_EQ(layer.boards()[0].rows.size(), 1u) << "the local board first";
    // The fetch the panel asked for comes in while it is open.
    for (int i = 0; i < 600 && layer.boards()[1].rows.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        layer.update(0.016f);
    }
    const hostui::ScorePanel::Board& b = layer.boards()[1];
    ASSERT_EQ(b.rows.size(), 1u) << b.note;
    EXPECT_EQ(b.rows[0].name, "Yui");
    EXPECT_EQ(b.rows[0].score, run.score);
    EXPECT_TRUE(b.rows[0].mine);
    EXPECT_GT(b.rows[0].posted, 1700000000) << "the server's date, read";
    layer.closeScores();
    engine::Director::getInstance()->reset();
}

}  // namespace
