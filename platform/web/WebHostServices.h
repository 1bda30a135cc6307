#pragma once
// The host app's services on the web page: sharing through the Web Share
// API, else the share page in a new tab (noopener); web pages in a new tab,
// http and https only; adverts do nothing; leaderboards kept in browser
// storage and shown in a panel over the canvas. Nothing blocks the frame.
//
// [x] openTweetDialog  Web Share, else the share page   [x] openSite  http(s) only, noopener
// [x] load/showInterstitial  logged, nothing shown      [x] post/showScoreCenter  kept, shown

#include <functional>
#include <string>

#include "engine/HostServices.h"
#include "platform/boards/SharedBoard.h"
#include "platform/web/WebScoreBoard.h"

namespace web {

class WebHostServices : public engine::HostServices {
public:
    explicit WebHostServices(StorageArea& storage);

    void openTweetDialog(const std::string& text) override;
    void openSite(const std::string& url) override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void showScoreCenter(const std::string& boardId) override;
    void postScoreCenter(const std::string& boardId, const std::string& score) override;

    WebScoreBoard& scores() { return board; }

    // Hears every post after the local board has kept it (the shared
    // boards' client: the runner hands it the recording at the frame's end).
    std::function<void(const std::string& boardId, const std::string& score)> postListener;
    // The shared board to show beside the local one (the last copy, asking
    // for a fresh one); empty when no boards server is configured.
    std::function<boards::SharedBoard(const std::string& boardId)> sharedBoard;

    static constexpr int kShownScores = 10;

private:
    WebScoreBoard board;
};

}  // namespace web
