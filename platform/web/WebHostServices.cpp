// Host requests of the game served by the browser. Addresses leave only
// through window.open with noopener, after the scheme was checked.
#include "platform/web/WebHostServices.h"

#include <emscripten.h>

#include "engine/Log.h"
#include "platform/hostui/HostWords.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, yf_host_share, (const char* text), {
    var t = UTF8ToString(text);
    var page = "https://twitter.com/intent/tweet?text=" + encodeURIComponent(t);
    var open = function() {
        var w = window.open(page, "_blank", "noopener");
        if (!w) console.log("The share page could not open (a pop-up blocker?): " + page);
    };
    Module.yfLastShare = t;
    if (navigator.share) {
        navigator.share({ text: t }).catch(function(e) {
            // The player closing the sheet is an answer; anything else falls back.
            if (!e || e.name !== "AbortError") open();
        });
    } else {
        open();
    }
});

EM_JS(int, yf_host_open_site, (const char* address), {
    var a = UTF8ToString(address), u;
    try { u = new URL(a); } catch (e) { return 0; }
    if (u.protocol !== "http:" && u.protocol !== "https:") return 0;
    Module.yfLastSite = u.href;
    var w = window.open(u.href, "_blank", "noopener");
    if (!w) console.log("The page could not open (a pop-up blocker?): " + u.href);
    return 1;
});

// The shared board the ranking panel opened on, for a boards client in the
// page's JavaScript (yf.sharedBoards.enable in page.js).
EM_JS(void, yf_host_shared_board_wanted, (const char* board), {
    if (Module.yfSharedBoardWanted) Module.yfSharedBoardWanted(UTF8ToString(board));
});
// clang-format on

}  // namespace

WebHostServices* WebHostServices::instance = nullptr;

WebHostServices::WebHostServices(StorageArea& storage) : board(storage) {
    instance = this;
}

WebHostServices::~WebHostServices() {
    if (instance == this) instance = nullptr;
}

void WebHostServices::openTweetDialog(const std::string& text) {
    yf_host_share(text.c_str());
}

void WebHostServices::openSite(const std::string& url) {
    if (yf_host_open_site(url.c_str()) == 0) {
        engine::logWarning("WebHostServices: refused to open \"%s\": only http and https addresses",
                           url.substr(0, 80).c_str());
    }
}

void WebHostServices::loadInterstitial() {
    engine::logLine("WebHostServices: interstitial advert requested (none on the web)");
}

void WebHostServices::showInterstitial() {
    engine::logLine("WebHostServices: interstitial advert shown (none on the web)");
}

void WebHostServices::postScoreCenter(const std::string& boardId, const std::string& score) {
    if (board.post(boardId, score)) {
        engine::logLine("WebHostServices: score %s posted to %s", score.c_str(), boardId.c_str());
    }
    if (postListener) postListener(boardId, score);
}

hostui::ScorePanel::Board WebHostServices::localBoard(const std::string& boardId) {
    hostui::ScorePanel::Board local;
    local.title = hostui::HostWords::get(hostui::HostWords::Word::ThisDevice);
    const std::vector<WebScoreBoard::Entry> best = board.entries(boardId, kShownScores);
    for (size_t i = 0; i < best.size(); ++i)
        local.rows.push_back({static_cast<int>(i + 1), best[i].score, best[i].posted, true});
    if (local.rows.empty() && rankedFrom) {
        if (const int64_t from = rankedFrom(boardId); from > 0)
            local.note = hostui::HostWords::rankedFrom(from);
    }
    return local;
}

void WebHostServices::showScoreCenter(const std::string& boardId) {
    const hostui::ScorePanel::Board local = localBoard(boardId);
    engine::logLine("Leaderboard %s: %zu best score(s)", boardId.c_str(), local.rows.size());
    const bool sharedBoards = shared.hasRequester();
    if (sharedBoards) shared.request(boardId);  // a fresh copy while the panel is open
    if (shownIn == nullptr) return;
    // The local board is read once; the shared one as its client feeds it.
    shownIn->showScoresFrom(hostui::ScorePanel::boardName(boardId),
                            [this, local, boardId, sharedBoards] {
                                std::vector<hostui::ScorePanel::Board> boards{local};
                                if (sharedBoards) boards.push_back(shared.board(boardId));
                                return boards;
                            });
}

}  // namespace web

// A boards client in the page's JavaScript feeds the shared board through
// these (page.js wraps them as yf.sharedBoards). Text only: ids, rows as
// SharedBoardFeed::rowsFromText reads them, a reason.
extern "C" {

EMSCRIPTEN_KEEPALIVE void yf_web_shared_boards_enable() {
    if (auto* host = web::WebHostServices::current()) {
        host->sharedBoards().setRequester(
            [](const std::string& board) { web::yf_host_shared_board_wanted(board.c_str()); });
    }
}

EMSCRIPTEN_KEEPALIVE void yf_web_shared_board_fetching(const char* board) {
    auto* host = web::WebHostServices::current();
    if (host != nullptr && board != nullptr) host->sharedBoards().fetching(board);
}

EMSCRIPTEN_KEEPALIVE void yf_web_shared_board_ready(const char* board, const char* rows) {
    auto* host = web::WebHostServices::current();
    if (host == nullptr || board == nullptr) return;
    host->sharedBoards().ready(board, hostui::SharedBoardFeed::rowsFromText(rows ? rows : ""));
}

EMSCRIPTEN_KEEPALIVE void yf_web_shared_board_offline(const char* board, const char* why) {
    auto* host = web::WebHostServices::current();
    if (host != nullptr && board != nullptr) host->sharedBoards().offline(board, why ? why : "");
}

}  // extern "C"
