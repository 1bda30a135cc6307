#pragma once
// The host app's services on the desktop, when no JVM is attached: the share
// dialog and web pages in the system browser (xdg-open with an argument
// vector, never a shell), adverts as log lines, leaderboards in the save
// database. Must not block the frame: the browser is started, not awaited.
//
// [x] openTweetDialog  web share address of the text, percent-encoded
// [x] openSite         http and https only; anything else is refused
// [x] load/showInterstitial  logged, nothing shown
// [x] postScoreCenter / showScoreCenter  kept per board; shown in the host
//     layer's leaderboard panel (and logged), the shared board in a tab beside it

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HostServices.h"
#include "platform/desktop/LocalScoreBoard.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/SharedBoardSource.h"

namespace desktop {

using hostui::HostLayer;
using hostui::ScorePanel;

class DesktopHostServices : public engine::HostServices {
public:
    // Receives the exact argument vector of the program to start (argv[0] is
    // the program, looked up on PATH) and answers whether it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // databasePath: the save database (the table of scores lives beside the
    // key/value store's); empty keeps scores in memory. An empty launcher
    // starts programs for real through ProcessLauncher.
    explicit DesktopHostServices(const std::string& databasePath, Launcher launcher = {});

    void openTweetDialog(const std::string& text) override;
    void openSite(const std::string& url) override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void showScoreCenter(const std::string& boardId) override;
    void postScoreCenter(const std::string& boardId, const std::string& score) override;

    LocalScoreBoard& scores() { return board; }
    // The layer the leaderboard panel opens in (not owned; null: the scores are only logged).
    void setLayer(HostLayer* layer) { shownIn = layer; }
    // The local board's best scores as the panel's rows.
    ScorePanel::Board localBoard(const std::string& boardId);

    // Where the started programs' output goes (see ProcessLauncher::setOutput).
    void setChildOutput(int fd) { processes.setOutput(fd); }

    // Hears every post after the local board has kept it (the shared
    // boards' client: the runner hands it the recording at the frame's end).
    std::function<void(const std::string& boardId, const std::string& score)> postListener;
    // The shared boards shown in a tab beside the local one (not owned);
    // null when no boards address is configured: the local board alone.
    void setSharedBoards(hostui::SharedBoardSource* source) { shared = source; }

    static constexpr const char* kOpener = "xdg-open";
    static constexpr int kShownScores = 10;

    // The score from which a board ranks runs (0: every score), so that an
    // empty board says so instead of having no scores yet.
    void setRankedFrom(std::function<int64_t(const std::string&)> from) {
        rankedFrom = std::move(from);
    }

private:
    std::function<int64_t(const std::string&)> rankedFrom;
    bool openInBrowser(const std::string& address);

    Launcher launcher;
    ProcessLauncher processes;
    LocalScoreBoard board;
    HostLayer* shownIn = nullptr;
    hostui::SharedBoardSource* shared = nullptr;
};

}  // namespace desktop
