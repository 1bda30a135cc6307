#pragma once
// The host app's services on the web page: sharing through the Web Share
// API, else the share page in a new tab (noopener); web pages in a new tab,
// http and https only; adverts do nothing; leaderboards kept in browser
// storage and shown in the host layer's ranking panel, drawn in the canvas
// over the game, with the shared board beside the local one when a boards
// client feeds it. Nothing blocks the frame.
//
// [x] openTweetDialog  Web Share, else the share page   [x] openSite  http(s) only, noopener
// [x] load/showInterstitial  logged, nothing shown      [x] post/showScoreCenter  kept, shown

#include <cstdint>
#include <functional>
#include <string>

#include "engine/HostServices.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/SharedBoardFeed.h"
#include "platform/web/WebScoreBoard.h"

namespace web {

class WebHostServices : public engine::HostServices {
public:
    explicit WebHostServices(StorageArea& storage);
    ~WebHostServices() override;
    WebHostServices(const WebHostServices&) = delete;
    WebHostServices& operator=(const WebHostServices&) = delete;

    void openTweetDialog(const std::string& text) override;
    void openSite(const std::string& url) override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void showScoreCenter(const std::string& boardId) override;
    void postScoreCenter(const std::string& boardId, const std::string& score) override;

    WebScoreBoard& scores() { return board; }
    // The layer the ranking panel opens in (not owned; null: only logged).
    void setLayer(hostui::HostLayer* layer) { shownIn = layer; }
    // The local board's best scores as the panel's rows.
    hostui::ScorePanel::Board localBoard(const std::string& boardId);

    // Where the web build's boards client feeds the shared board: it sets a
    // requester (called with the board id when the panel opens on it) and
    // hands in fetching / ready(rows) / offline(why) as its answers come.
    // With no requester set the panel shows the local board alone. A client
    // in the page's JavaScript does the same through yf.sharedBoards
    // (page.js), which reaches the yf_web_shared_board* entry points below.
    hostui::SharedBoardFeed& sharedBoards() { return shared; }
    // The page's one host (the entry points reach it); null before it is made.
    static WebHostServices* current() { return instance; }

    // Hears every post after the local board has kept it (the shared
    // boards' client: the runner hands it the recording at the frame's end).
    std::function<void(const std::string& boardId, const std::string& score)> postListener;

    static constexpr int kShownScores = 10;

    // The score from which a board ranks runs (0: every score), so that an
    // empty board says so instead of having no scores yet.
    void setRankedFrom(std::function<int64_t(const std::string&)> from) {
        rankedFrom = std::move(from);
    }

private:
    std::function<int64_t(const std::string&)> rankedFrom;
    WebScoreBoard board;
    hostui::SharedBoardFeed shared;
    hostui::HostLayer* shownIn = nullptr;
    static WebHostServices* instance;
};

}  // namespace web
