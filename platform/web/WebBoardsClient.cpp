// The browser's side of the shared boards client: fetch() with a timeout
// and CORS for the requests, one setTimeout for the next pump, localStorage
// for the two items. Answers come back through exported functions.
#include "platform/web/WebBoardsClient.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/hostui/HostWords.h"

namespace web {

namespace {

// The common client's items as localStorage items beside the save
// ("boards-queue.json" -> "yarrowfell.boards-queue").
class BoardsItems : public boards::BoardsStorage {
public:
    explicit BoardsItems(StorageArea& area) : area(area) {}
    std::optional<std::string> read(const std::string& name) override {
        return area.read(itemName(name));
    }
    bool write(const std::string& name, const std::string& text) override {
        return area.write(itemName(name), text);
    }
    static std::string itemName(std::string name) {
        // Only the first ".json" goes, wherever it stands in the name; a name without one just
        // gets the prefix.
        if (const size_t json = name.find(".json"); json != std::string::npos) name.erase(json, 5);
        return "yarrowfell." + name;
    }

private:
    StorageArea& area;
};

// clang-format off
EM_JS(void, yf_boards_fetch, (int id, const char* method, const char* url, const char* body), {
    var m = UTF8ToString(method), u = UTF8ToString(url), b = UTF8ToString(body);
    var answered = false;
    var answer = function(status, text, retry, error) {
        // The timeout and the fetch can both report: aborting makes the fetch reject, and its
        // catch calls answer again. Only the first report counts, so the C++ side hears of an id
        // once.
        if (answered) return;
        answered = true;
        // The strings live on the wasm heap for the length of the call and are freed even if the
        // handler throws, so the C++ side has to copy what it keeps.
        var t = allocateUTF8(text), r = allocateUTF8(retry), e = allocateUTF8(error);
        try {
            _yf_web_boards_answer(id, status, t, r, e);
        } finally {
            _free(t); _free(r); _free(e);
        }
    };
    // A server that takes the connection and never answers is given up on.
    var abort = typeof AbortController !== "undefined" ? new AbortController() : null;
    var timer = setTimeout(function() {
        // The rejection caused by the abort is delivered later, so the timeout text on the next
        // line is the one reported.
        if (abort) abort.abort();
        answer(0, "", "", "no answer within 20 s");
    }, 20000);
    var init = { method: m, mode: "cors", credentials: "omit", cache: "no-store" };
    if (abort) init.signal = abort.signal;
    if (m === "POST") {
        // This content type makes a cross-origin POST send a preflight first, so the server has to
        // answer OPTIONS too.
        init.headers = { "Content-Type": "application/json" };
        init.body = b;
    }
    fetch(u, init).then(function(res) {
        // HTTP errors such as 503 also arrive here, since fetch rejects on network failures and
        // not on status codes. The timer runs until the body is read, so the 20 s cover headers
        // and body together.
        return res.text().then(function(text) {
            clearTimeout(timer);
            // Across origins the header is readable only if the server exposes it; otherwise get
            // gives null and "" is passed on.
            answer(res.status, text, res.headers.get("Retry-After") || "", "");
        });
    }).catch(function(e) {
        clearTimeout(timer);
        // The browser says no more than this (offline, refused, CORS).
        answer(0, "", "", String(e && e.message ? e.message : e));
    });
});

// The page has one pump timer, and a new call replaces the waiting one whether it is sooner or
// later: with 30 s left, a call with 0 pumps almost at once.
EM_JS(void, yf_boards_pump_after, (double ms), {
    if (Module.yfBoardsTimer) clearTimeout(Module.yfBoardsTimer);
    Module.yfBoardsTimer = setTimeout(function() {
        // Cleared before pumping, because the pump may set a new timer and a reset afterwards
        // would wipe out its id.
        Module.yfBoardsTimer = 0;
        _yf_web_boards_pump();
    }, ms);
    if (!Module.yfBoardsOnline) {
        // Back online: try at once instead of waiting out the pause.
        Module.yfBoardsOnline = true;
        // Registered once per page and never removed; the exported function checks for a current
        // client itself.
        window.addEventListener("online", function() { _yf_web_boards_online(); });
    }
});
// clang-format on

}  // namespace

WebBoardsClient* WebBoardsClient::instance = nullptr;

std::string WebBoardsClient::baseOf(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return "";
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.find_first_of(" \"'<>\\?#") != std::string::npos) return "";
    return base;
}

WebBoardsClient::WebBoardsClient(const std::string& baseUrl, const std::string& name,
                                 bool keepNothing)
    : base(baseOf(baseUrl)), storage(std::make_unique<BrowserStorage>()) {
    // With keepNothing or refused storage, items stays null and the link is built without any
    // storage.
    if (keepNothing) {
        engine::logLine("Shared boards: a test run; its player id and posts are kept nowhere");
    } else if (storage->available()) {
        items = std::make_unique<BoardsItems>(*storage);
    } else {
        engine::logWarning(
            "Shared boards: browser storage is refused; the player id and the "
            "posts still to go out last as long as this page");
    }
    boards::BoardsLink::Options o;
    o.name = name;
    // A clock in seconds that counts from the page's start, not wall time: 12500 ms reads as 12.5.
    o.now = [] { return emscripten_get_now() / 1000.0; };
    o.ticketPool = 4;
    o.boardAnswered = [this](const std::string& board, const boards::SharedBoard& answer) {
        boardAnswered(board, answer);
    };
    // The transport base is private, so the conversion has to happen here, inside the class;
    // make_unique could not do it from *this.
    boards::BoardsTransport& transport = *this;
    link = std::make_unique<boards::BoardsLink>(o, items.get(), transport);
    // Set after the link exists, because the exported functions reach straight through the client
    // into link.
    instance = this;
    if (link->pending() > 0) {
        engine::logLine("Shared boards: %zu post(s) kept from an earlier visit go out now",
                        link->pending());
    }
    pumpSoon(0);
}

WebBoardsClient::~WebBoardsClient() {
    // A newer client may have taken the slot already; then it must stay.
    if (instance == this) instance = nullptr;
}

void WebBoardsClient::submit(const std::string& board, long score, std::string recording,
                             std::string ticket) {
    link->submit(board, score, std::move(recording), std::move(ticket));
    pumpSoon(0);  // written and sent after this frame
}

std::optional<boards::BoardsLink::Ticket> WebBoardsClient::takeTicket() {
    std::optional<boards::BoardsLink::Ticket> t = link->takeTicket();
    pumpSoon(0);  // another one is fetched
    return t;
}

void WebBoardsClient::requestBoard(const std::string& board, int top) {
    link->requestBoard(board, top);
    pumpSoon(0);
}

void WebBoardsClient::feedInto(hostui::SharedBoardFeed& f) {
    feed = &f;
    // The panel names just the board, so requestBoard's default of 10 entries applies.
    f.setRequester([this](const std::string& board) { requestBoard(board); });
}

void WebBoardsClient::boardAnswered(const std::string& board, const boards::SharedBoard& answer) {
    if (feed == nullptr) return;
    if (answer.state == boards::SharedBoard::State::Failed) {
        feed->offline(board, answer.error);
        return;
    }
    // The player's unranked runs stand under the shared rows, in the room
    // of the last ones (the panel shows ten).
    constexpr size_t kShown = 10;
    // Three unranked runs leave 7 shared rows. With 12, min caps the count at 10 and leaves 0,
    // which keeps the unsigned subtraction from wrapping.
    const size_t shared = kShown - std::min(answer.unranked.size(), kShown);
    std::vector<hostui::ScorePanel::Row> rows;
    for (const auto& e : answer.entries) {
        if (rows.size() >= shared) break;
        rows.push_back({e.rank, static_cast<int64_t>(e.score),
                        hostui::ScorePanel::parseDate(e.date), e.name == link->playerName(),
                        e.name});
    }
    // Rank 0 and the "unranked" word in the name column mark these rows; the loop stops once ten
    // rows are filled in total.
    for (const auto& e : answer.unranked) {
        if (rows.size() >= kShown) break;
        rows.push_back({0, static_cast<int64_t>(e.score), hostui::ScorePanel::parseDate(e.date),
                        false, hostui::HostWords::get(hostui::HostWords::Word::Unranked)});
    }
    feed->ready(board, std::move(rows));
}

void WebBoardsClient::pump() {
    const double wait = link->pump();
    // A negative wait means no timer is needed; the next pump then comes from a submit, a request,
    // an answer or the browser coming online.
    if (wait >= 0) pumpSoon(wait);
}

void WebBoardsClient::online() {
    engine::logLine("Shared boards: the browser is online again; waiting posts go out now");
    link->retryNow();
    pump();
}

void WebBoardsClient::pumpSoon(double seconds) {
    // Calls made within one frame share the single timer, so three submits with 0 lead to one
    // pump.
    yf_boards_pump_after(seconds * 1000.0);
}

void WebBoardsClient::start(const boards::BoardsRequest& request, Done done) {
    const int id = nextId++;
    // Stored before the fetch starts, so that the answer finds its callback by id. The temporary
    // address below lives until the call returns, and the JavaScript copies all three strings
    // before that.
    waiting[id] = std::move(done);
    yf_boards_fetch(id, request.method.c_str(), (base + request.path).c_str(),
                    request.body.c_str());
}

void WebBoardsClient::answered(int id, const boards::BoardsResponse& response) {
    auto it = waiting.find(id);
    if (it == waiting.end()) return;
    // Taken out of the map before it runs: the callback may start another request, which changes
    // the map, and a repeated answer for this id then finds nothing.
    const Done done = std::move(it->second);
    waiting.erase(it);
    done(response);
    // The answer may have freed the link to send its next request, so it is asked now and not at
    // the next timer.
    pump();
}

std::string WebBoardsClient::status() const {
    using nlohmann::json;
    const json s = {{"server", base},
                    {"player", link->playerId()},
                    {"name", link->playerName()},
                    {"pending", link->pending()},
                    {"tickets", link->ticketsKept()},
                    {"idle", link->idle()}};
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw.
    return s.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string WebBoardsClient::boardJson(const std::string& id) const {
    using nlohmann::json;
    const boards::SharedBoard b = link->board(id);
    // Indexed by the number of the SharedBoard::State value, so the order and count here must
    // match that enum.
    static const char* const states[] = {"none", "loading", "ready", "failed"};
    json rows = json::array();
    for (const auto& e : b.entries) {
        rows.push_back({{"rank", e.rank},
                        {"name", e.name},
                        {"score", e.score},
                        {"date", e.date},
                        {"replay", e.replay}});
    }
    const json s = {
        {"state", states[static_cast<int>(b.state)]}, {"error", b.error}, {"entries", rows}};
    return s.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void yf_web_boards_answer(int id, int status, const char* body,
                                               const char* retryAfter, const char* error) {
    if (auto* c = web::WebBoardsClient::current()) {
        c->answered(id, boards::BoardsResponse{status, body, retryAfter, error});
    }
}

EMSCRIPTEN_KEEPALIVE void yf_web_boards_online() {
    if (auto* c = web::WebBoardsClient::current()) c->online();
}

EMSCRIPTEN_KEEPALIVE void yf_web_boards_pump() {
    if (auto* c = web::WebBoardsClient::current()) c->pump();
}

// The page's test hook: a JSON object (the caller frees it), or null when
// no boards server is configured.
EMSCRIPTEN_KEEPALIVE char* yf_web_boards_status() {
    auto* c = web::WebBoardsClient::current();
    if (c == nullptr) return nullptr;
    const std::string s = c->status();
    // One byte more than the text for the closing zero. If the allocation fails, the caller gets
    // null, the same as with no client.
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// The shared board for `board` as a JSON object of its state, error and
// rows (the caller frees it); asks for a fresh copy unless one is coming.
EMSCRIPTEN_KEEPALIVE char* yf_web_boards_board(const char* board) {
    auto* c = web::WebBoardsClient::current();
    if (c == nullptr || board == nullptr) return nullptr;
    // The text is built before a new request is made, so it shows the board as it stood; the page
    // has to call again to see the fresh copy.
    const std::string s = c->boardJson(board);
    if (c->board(board).state != boards::SharedBoard::State::Loading) c->requestBoard(board);
    char* out = static_cast<char*>(std::malloc(s.size() + 1));
    if (out != nullptr) std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

}  // extern "C"
