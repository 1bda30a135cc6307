// Desktop host services. The only way out of the process is the launcher with
// {"xdg-open", address}, and an address reaches it only after WebAddress has
// checked it (or built it from percent-encoded text).

#include "platform/desktop/DesktopHostServices.h"

#include "engine/Log.h"
#include "platform/desktop/WebAddress.h"
#include "platform/hostui/HostWords.h"

namespace desktop {

DesktopHostServices::DesktopHostServices(const std::string& databasePath, Launcher launcher)
    : launcher(std::move(launcher)), board(databasePath) {
    if (!this->launcher) {
        this->launcher = [this](const std::vector<std::string>& argv) {
            return processes.launch(argv) > 0;
        };
    }
}

bool DesktopHostServices::openInBrowser(const std::string& address) {
    // "--" is not used: xdg-open takes no options after its first argument,
    // and a checked address always starts with its scheme, never with '-'.
    if (!launcher({kOpener, address})) {
        engine::logWarning("DesktopHostServices: the browser could not be started for %s",
                           address.c_str());
        return false;
    }
    return true;
}

void DesktopHostServices::openTweetDialog(const std::string& text) {
    openInBrowser(WebAddress::shareAddress(text));
}

void DesktopHostServices::openSite(const std::string& url) {
    if (!WebAddress::isWebAddress(url)) {
        engine::logWarning(
            "DesktopHostServices: refused to open \"%s\": only http and https "
            "addresses without spaces or control characters are opened",
            WebAddress::percentEncode(url).c_str());
        return;
    }
    openInBrowser(url);
}

void DesktopHostServices::loadInterstitial() {
    engine::logLine("DesktopHostServices: interstitial advert requested (none on the desktop)");
}

void DesktopHostServices::showInterstitial() {
    engine::logLine("DesktopHostServices: interstitial advert shown (none on the desktop)");
}

void DesktopHostServices::postScoreCenter(const std::string& boardId, const std::string& score) {
    if (board.post(boardId, score)) {
        engine::logLine("DesktopHostServices: score %s posted to %s", score.c_str(),
                        boardId.c_str());
    }
    if (postListener) postListener(boardId, score);
}

ScorePanel::Board DesktopHostServices::localBoard(const std::string& boardId) {
    ScorePanel::Board local;
    local.title = hostui::HostWords::get(hostui::HostWords::Word::ThisComputer);
    const std::vector<LocalScoreBoard::Entry> best = board.best(boardId, kShownScores);
    for (size_t i = 0; i < best.size(); ++i)
        local.rows.push_back({static_cast<int>(i + 1), best[i].score, best[i].posted, true});
    if (local.rows.empty() && rankedFrom) {
        if (const int64_t from = rankedFrom(boardId); from > 0)
            local.note = hostui::HostWords::rankedFrom(from);
    }
    return local;
}

void DesktopHostServices::showScoreCenter(const std::string& boardId) {
    const ScorePanel::Board local = localBoard(boardId);
    engine::logLine("Leaderboard %s: %zu best score(s)", boardId.c_str(), local.rows.size());
    for (const ScorePanel::Row& r : local.rows) {
        engine::logLine("  %2d. %lld", r.rank, static_cast<long long>(r.score));
    }
    if (shared != nullptr) shared->request(boardId);  // a fresh copy while the panel is open
    if (shownIn == nullptr) return;
    // The local board is read once; the shared one as it comes in.
    hostui::SharedBoardSource* from = shared;
    shownIn->showScoresFrom(ScorePanel::boardName(boardId), [local, from, boardId] {
        std::vector<ScorePanel::Board> boards{local};
        if (from != nullptr) boards.push_back(from->board(boardId));
        return boards;
    });
}

}  // namespace desktop
