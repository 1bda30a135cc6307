// The shared boards client's bookkeeping: the player, the queue, the backoff
// and the JSON of the requests and answers. No sockets, files or threads:
// the host's storage and transport do those.
#include "platform/boards/BoardsLink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Log.h"

namespace boards {

using nlohmann::json;

namespace {

// Sixteen random bytes become 32 lower-case hex digits, the form isPlayerId() demands when the id
// is read back. "%02x" keeps the leading zero (10 gives "0a"); without it the length would vary
// and load() would discard the id at the next start.
std::string newPlayerId() {
    std::random_device random;
    std::string id;
    char two[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(random() & 0xff));
        id += two;
    }
    return id;
}

// Writes compact JSON on one line. Bytes that are not valid UTF-8, in a name for example, are
// replaced; the library's default handler would throw here instead.
std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Board ids are the game's own names; anything else never reaches a path.
bool usableBoardId(const std::string& id) {
    // One to 64 characters pass. postRequest() and pump() put the id into a path unescaped, so
    // this check has to come first on every way in: submit(), requestBoard() and the two loaders.
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

// A ticket this close to its end is not started on: the session's posts
// would come too late.
constexpr long long kTicketMargin = 60 * 60;

}  // namespace

BoardsLink::BoardsLink(Options options_, BoardsStorage* storage_, BoardsTransport& transport_)
    : options(std::move(options_)), storage(storage_), transport(transport_) {
    // Posts and tickets each have their own pause and next time, so a failing ticket fetch does
    // not hold back the posts.
    delay = options.firstRetrySeconds;
    ticketDelay = options.firstRetrySeconds;
    load();
    loadTickets();
    loadUnranked();
    // Both times start at the present, so the first pump() may send at once, including posts left
    // from an earlier run.
    nextTry = now();
    nextTicketTry = nextTry;
}

// Wall clock, because ticket ends and the days of unranked runs must still mean something after a
// restart. Pauses use now() instead, which a changed system clock does not move.
long long BoardsLink::unixNow() const {
    if (options.unixNow) return options.unixNow();
    return static_cast<long long>(std::time(nullptr));
}

void BoardsLink::loadTickets() {
    const auto text = storage != nullptr ? storage->read(kTicketItem) : std::nullopt;
    if (!text) return;
    // With exceptions switched off, text that is not JSON gives a discarded value. That is not an
    // array either, so one test covers both kinds of damage.
    json t = json::parse(*text, nullptr, false);
    if (!t.is_array()) {
        engine::logWarning(
            "Shared boards: the kept run tickets (%s) are damaged; new ones are fetched",
            kTicketItem);
        // Tickets are simply emptied, with no copy set aside as for the queue, since the pool can
        // be filled again from the server.
        storage->write(kTicketItem, "[]");
        return;
    }
    for (json& e : t) {
        // is_object() must come first, as a string key on an array or number throws. On a
        // non-const object a missing key is added as null, which then fails its type test; this is
        // why the loop variable is not const.
        if (!e.is_object() || !e["ticket"].is_string() || !e["seed"].is_number_integer() ||
            !e["expires"].is_number_integer() || e["seed"].get<long long>() < 0)
            continue;
        tickets.push_back({e["ticket"].get<std::string>(), e["seed"].get<long long>(),
                           e["expires"].get<long long>()});
    }
}

void BoardsLink::saveTickets() {
    if (storage == nullptr) return;
    json t = json::array();
    for (const Ticket& k : tickets)
        t.push_back({{"ticket", k.text}, {"seed", k.seed}, {"expires", k.expires}});
    // A failed write leaves the tickets in memory, where they can still be taken.
    if (!storage->write(kTicketItem, dump(t))) {
        engine::logWarning(
            "Shared boards: %s can not be written; the run tickets last this run only",
            kTicketItem);
    }
}

// Clears out tickets too near their end, then hands out the one fetched first. With a margin of
// 3600 and the time at 10000, a ticket expiring at 13600 is dropped and one expiring at 13601 is
// kept.
std::optional<BoardsLink::Ticket> BoardsLink::takeTicket() {
    const long long t = unixNow();
    const size_t before = tickets.size();
    tickets.erase(std::remove_if(tickets.begin(), tickets.end(),
                                 [&](const Ticket& k) { return k.expires - kTicketMargin <= t; }),
                  tickets.end());
    std::optional<Ticket> taken;
    if (!tickets.empty()) {
        taken = tickets.front();
        tickets.erase(tickets.begin());
    }
    // The shortened pool is written before the ticket is handed over, so that a restart does not
    // read the same ticket back. Dropped tickets alone are reason enough to write.
    if (taken || tickets.size() != before) saveTickets();
    return taken;
}

void BoardsLink::loadUnranked() {
    const auto text = storage != nullptr ? storage->read(kUnrankedItem) : std::nullopt;
    if (!text) return;
    json k = json::parse(*text, nullptr, false);
    if (!k.is_array()) {
        const std::string aside = std::string(kUnrankedItem) + ".bad";
        engine::logWarning(
            "Shared boards: the kept unranked runs (%s) are damaged; they are kept as %s",
            kUnrankedItem, aside.c_str());
        // The damaged text is copied aside before the item is emptied; the other order would
        // overwrite the runs first. storage can not be null here, because text was read from it.
        storage->write(aside, *text);
        storage->write(kUnrankedItem, "[]");
        return;
    }
    for (json& e : k) {
        if (!e.is_object() || !e["board"].is_string() || !e["score"].is_number_integer() ||
            !e["recording"].is_string() || !e["when"].is_number_integer() ||
            !usableBoardId(e["board"].get<std::string>())) {
            engine::logWarning("Shared boards: a damaged unranked run was dropped");
            continue;
        }
        kept.push_back({e["board"].get<std::string>(), e["score"].get<long>(),
                        e["recording"].get<std::string>(), e["when"].get<long long>()});
    }
}

void BoardsLink::saveUnranked() {
    if (storage == nullptr) return;
    json k = json::array();
    for (const Kept& u : kept)
        k.push_back(
            {{"board", u.board}, {"score", u.score}, {"recording", u.recording}, {"when", u.when}});
    if (!storage->write(kUnrankedItem, dump(k))) {
        engine::logWarning(
            "Shared boards: %s can not be written; the unranked runs last this run only",
            kUnrankedItem);
    }
}

// Adds the run, then trims its own board only. Takes a reference to the post at the front of the
// queue, so it must run before answeredPost() pops that post.
void BoardsLink::keepUnranked(const Post& p) {
    kept.push_back({p.board, p.score, p.recording, unixNow()});
    size_t ofBoard = 0;
    for (const Kept& u : kept) ofBoard += u.board == p.board ? 1 : 0;
    // At least one run is kept even when the option is 0, so the run just added survives.
    const size_t most = std::max<size_t>(options.maxUnranked, 1);
    // kept is ordered oldest first, so the first match is the oldest run of the board. With a
    // limit of 2 and runs A, B and C of one board, A goes; runs of other boards are stepped over.
    for (auto it = kept.begin(); ofBoard > most && it != kept.end();) {
        if (it->board != p.board) {
            ++it;
            continue;
        }
        engine::logWarning(
            "Shared boards: %zu unranked runs of %s are kept already; the oldest (score %ld) is "
            "dropped",
            most, p.board.c_str(), it->score);
        // erase() answers the next element, so the loop has no step of its own.
        it = kept.erase(it);
        --ofBoard;
    }
    saveUnranked();
}

std::vector<SharedBoard::Entry> BoardsLink::unranked(const std::string& board, size_t most) const {
    // Pointers avoid copying the recordings, which can be large. They hold because nothing here
    // changes kept.
    std::vector<const Kept*> mine;
    for (const Kept& u : kept) {
        if (u.board == board) mine.push_back(&u);
    }
    // Newest first, so that of two alike scores the newer comes first.
    std::reverse(mine.begin(), mine.end());
    // Stability is what keeps the reversed order among equals: scores kept as 50, 80, 50 come out
    // as 80, the later 50, the earlier 50.
    std::stable_sort(mine.begin(), mine.end(),
                     [](const Kept* a, const Kept* b) { return a->score > b->score; });
    std::vector<SharedBoard::Entry> out;
    for (const Kept* u : mine) {
        if (out.size() >= most) break;
        char date[32] = "";
        const std::time_t t = static_cast<std::time_t>(u->when);
        std::tm utc{};
        // The date stays empty when the time is zero, negative or can not be converted. A time of
        // 86400 gives "1970-01-02T00:00:00Z".
        if (u->when > 0 && gmtime_r(&t, &utc) != nullptr)
            std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
        // Every row carries the player's present name, not the one in use when the run was kept.
        out.push_back({0, name, u->score, date, ""});
    }
    return out;
}

// Only differences between two of these values mean anything, so none is written to storage.
double BoardsLink::now() const {
    if (options.now) return options.now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool BoardsLink::isPlayerId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void BoardsLink::load() {
    const auto playerText = storage != nullptr ? storage->read(kPlayerItem) : std::nullopt;
    // Without a kept item p is null, which fails the object test below and leads to a new player
    // without a warning.
    json p = playerText ? json::parse(*playerText, nullptr, false) : json();
    if (p.is_object() && p["id"].is_string() && isPlayerId(p["id"].get<std::string>())) {
        player = p["id"].get<std::string>();
        name = p["name"].is_string() ? p["name"].get<std::string>() : "PLAYER";
    } else {
        if (playerText) {
            engine::logWarning(
                "Shared boards: the kept player (%s) is damaged; a new anonymous "
                "player id is made",
                kPlayerItem);
        }
        player = newPlayerId();
        name = "PLAYER";
    }
    // A name given by the host wins over the kept one and is written back, so it is still there at
    // a later start that gives none.
    if (!options.name.empty()) name = options.name;
    if (storage == nullptr) return;
    if (!storage->write(kPlayerItem, dump({{"id", player}, {"name", name}}))) {
        engine::logWarning(
            "Shared boards: %s can not be written; the player id lasts this run only", kPlayerItem);
    }
    const auto queueText = storage->read(kQueueItem);
    // An empty item counts as no queue and is not reported as damage.
    if (!queueText || queueText->empty()) return;
    json q = json::parse(*queueText, nullptr, false);
    if (!q.is_array()) {
        const std::string aside = std::string(kQueueItem) + ".bad";
        engine::logWarning(
            "Shared boards: the queued posts (%s) are damaged; they are kept as %s "
            "and none is sent",
            kQueueItem, aside.c_str());
        storage->write(aside, *queueText);
        storage->write(kQueueItem, "[]");
        return;
    }
    for (json& e : q) {
        if (!e.is_object() || !e["board"].is_string() || !e["score"].is_number_integer() ||
            !e["recording"].is_string() || !usableBoardId(e["board"].get<std::string>())) {
            engine::logWarning("Shared boards: a damaged queued post was dropped");
            // Marks the queue as changed, so the next save() writes it without the damaged post
            // and the warning does not return at every start.
            queueDirty = true;
            continue;
        }
        // The ticket is the one optional field: save() leaves it out when empty, and here its
        // absence reads back as "".
        queue.push_back({e["board"].get<std::string>(), e["score"].get<long>(),
                         e["recording"].get<std::string>(),
                         e["ticket"].is_string() ? e["ticket"].get<std::string>() : ""});
    }
}

void BoardsLink::flush() {
    save();
}

// Only the posts' pause is cut short; the ticket fetch keeps its own. A request already on its way
// must still be answered before anything new starts.
void BoardsLink::retryNow() {
    delay = options.firstRetrySeconds;
    nextTry = now();
}

void BoardsLink::save() {
    // pump() comes through here every time, so an unchanged queue must cost no write.
    if (storage == nullptr || !queueDirty) return;
    json q = json::array();
    for (const Post& p : queue) {
        json e = {{"board", p.board}, {"score", p.score}, {"recording", p.recording}};
        if (!p.ticket.empty()) e["ticket"] = p.ticket;
        q.push_back(std::move(e));
    }
    if (storage->write(kQueueItem, dump(q))) {
        queueDirty = false;
    } else {
        // Tried again at the next change; the posts go out all the same.
        engine::logWarning(
            "Shared boards: %s can not be written; the queued posts are kept in "
            "memory",
            kQueueItem);
        // Cleared after a failure too, or every pump() would write and warn again.
        queueDirty = false;
    }
}

// Only changes the queue in memory. The host has to call pump() or flush() afterwards for the run
// to reach storage.
void BoardsLink::submit(const std::string& board, long score, std::string recording,
                        std::string ticket) {
    if (!usableBoardId(board)) {
        engine::logWarning("Shared boards: no post for the board \"%s\" (not a board name)",
                           board.substr(0, 64).c_str());
        return;
    }
    queue.push_back({board, score, std::move(recording), std::move(ticket)});
    while (queue.size() > std::max<size_t>(options.maxQueued, 1)) {
        // The one on its way (the front) is never the one dropped.
        const size_t drop = inFlight && queue.size() > 1 ? 1 : 0;
        engine::logWarning("Shared boards: %zu posts wait already; the score %ld for %s is dropped",
                           queue.size() - 1, queue[drop].score, queue[drop].board.c_str());
        queue.erase(queue.begin() + static_cast<long>(drop));
    }
    queueDirty = true;
}

void BoardsLink::requestBoard(const std::string& board, int top) {
    if (!usableBoardId(board)) return;
    // A count of 0 becomes 1 and one of 500 becomes 100.
    top = std::clamp(top, 1, 100);
    // A request stays listed until its answer arrives, so this also catches one already sent. The
    // count asked for first stands.
    for (const auto& r : boardRequests) {
        if (r.first == board) return;  // asked already
    }
    boardRequests.emplace_back(board, top);
    // Only the state changes; the rows fetched earlier stay readable while the new copy is on its
    // way.
    for (auto& [id, b] : boards) {
        if (id == board) b.state = SharedBoard::State::Loading;
    }
}

SharedBoard BoardsLink::board(const std::string& board) const {
    SharedBoard out;
    bool found = false;
    for (const auto& [id, b] : boards) {
        if (id == board) {
            out = b;
            found = true;
            break;
        }
    }
    for (const auto& r : boardRequests) {
        if (!found && r.first == board) out.state = SharedBoard::State::Loading;
    }
    // Worked out afresh on each call, replacing what the stored copy holds, so a run kept since
    // the last answer shows up as well.
    out.unranked = unranked(board);
    return out;
}

// Does not check the board id itself; queued posts had theirs checked by submit() or load().
BoardsRequest BoardsLink::postRequest(const std::string& board, long score,
                                      const std::string& recording,
                                      const std::string& ticket) const {
    json body = {{"player", player}, {"name", name}, {"score", score}, {"recording", recording}};
    if (!ticket.empty()) body["ticket"] = ticket;
    return {"POST", "/v1/boards/" + board + "/scores", dump(body)};
}

// Starts at most one request per call, in a fixed order: boards first, since someone may be
// looking at them, then posts, then tickets. The host should call it again after each answer, as
// the answered methods start nothing themselves.
double BoardsLink::pump() {
    save();
    if (inFlight) return -1;
    if (!boardRequests.empty()) {
        // Raised before start(), because the answer lowers it; raised afterwards it could undo an
        // answer already in. The callbacks hold this, so the link must outlive a request on its
        // way.
        inFlight = true;
        // Copies the entry, and the callback gets its own copy of the id: answeredBoard() erases
        // the entry while still using the id.
        const auto [board, top] = boardRequests.front();
        transport.start(
            {"GET", "/v1/boards/" + board + "?top=" + std::to_string(top), ""},
            [this, board = board](const BoardsResponse& r) { answeredBoard(board, r); });
        return -1;
    }
    const double t = now();
    // Posts leave strictly in order, so a front post waiting for its retry holds back those behind
    // it.
    if (!queue.empty() && t >= nextTry) {
        inFlight = true;
        const Post& p = queue.front();
        transport.start(postRequest(p.board, p.score, p.recording, p.ticket),
                        [this](const BoardsResponse& r) { answeredPost(r); });
        return -1;
    }
    // The pool is filled while nothing else is due.
    if (tickets.size() < options.ticketPool && t >= nextTicketTry) {
        inFlight = true;
        transport.start({"POST", "/v1/tickets", "{}"},
                        [this](const BoardsResponse& r) { answeredTicket(r); });
        return -1;
    }
    double wait = -1;
    // Always above zero here, since a post already due would have been sent above. With a post due
    // in 8 seconds and a ticket in 3 the answer is 3; with neither wanted it stays -1.
    if (!queue.empty()) wait = nextTry - t;
    if (tickets.size() < options.ticketPool && (wait < 0 || nextTicketTry - t < wait))
        wait = nextTicketTry - t;
    return wait;
}

void BoardsLink::answeredTicket(const BoardsResponse& r) {
    inFlight = false;
    // Any status but 200 leaves a null value, which fails the test below just as a malformed body
    // does. Both end in the pause.
    json a = r.status == 200 ? json::parse(r.body, nullptr, false) : json();
    if (a.is_object() && a["ticket"].is_string() && a["seed"].is_number_integer() &&
        a["expires"].is_number_integer() && a["seed"].get<long long>() >= 0) {
        tickets.push_back({a["ticket"].get<std::string>(), a["seed"].get<long long>(),
                           a["expires"].get<long long>()});
        saveTickets();
        ticketDelay = options.firstRetrySeconds;
        // No pause after a success, so repeated pumps fill the pool one ticket after another.
        nextTicketTry = now();
        return;
    }
    // A server without tickets (404) or out of reach: asked again after a
    // growing pause, never in a loop.
    if (r.status == 0) {
        engine::logLine("Shared boards: no run ticket fetched (%s); tried again later",
                        r.error.c_str());
    } else {
        engine::logLine("Shared boards: the server answered %d to a run ticket; tried again later",
                        r.status);
    }
    // An empty header or one that does not start with a number reads as 0, leaving the own pause
    // to decide. Larger values are capped at an hour.
    const double retryAfter = std::clamp(std::atof(r.retryAfter.c_str()), 0.0, 3600.0);
    nextTicketTry = now() + std::max(ticketDelay, retryAfter);
    // Doubled only after use: with the default options the pauses run 1, 2, 4 and so on to 256,
    // then stay at 300.
    ticketDelay = std::min(ticketDelay * 2, options.maxRetrySeconds);
}

void BoardsLink::answeredPost(const BoardsResponse& r) {
    inFlight = false;
    if (queue.empty()) return;
    // Still the post that was sent, because submit() never drops the front while a request is out.
    // The reference ends with pop_front() below.
    const Post& p = queue.front();
    bool done = true;
    if (r.status == 0) {
        engine::logLine("Shared boards: the server can not be reached (%s); the post waits",
                        r.error.c_str());
        done = false;
    } else if (r.status == 200) {
        json a = json::parse(r.body, nullptr, false);
        // The status alone decides that the post is done. An unreadable body only means rank 0 in
        // the log; retrying would post an accepted run twice.
        const int rank = a.is_object() && a["rank"].is_number_integer() ? a["rank"].get<int>() : 0;
        engine::logLine("Shared boards: %s took the score %ld (rank %d)", p.board.c_str(), p.score,
                        rank);
    } else if (r.status == 429 || r.status == 408 || r.status >= 500) {
        engine::logLine("Shared boards: the server answered %d; the post waits", r.status);
        done = false;
    } else {
        // Refused for good (a run the server's replay does not confirm):
        // sending it again would change nothing.
        json a = json::parse(r.body, nullptr, false);
        const bool named = a.is_object() && a["error"].is_string();
        // Without a readable error field the log gets the first 120 characters of the body, so a
        // long error page does not flood it.
        const std::string why = named ? a["error"].get<std::string>() : r.body.substr(0, 120);
        if (r.status == 403 && named && why == "ticket_required") {
            // The server ranks only runs played on its tickets; the run is
            // the player's all the same, so it stays on this device.
            engine::logLine(
                "Shared boards: %s ranks only runs with a ticket; the score %ld is kept here "
                "as unranked",
                p.board.c_str(), p.score);
            keepUnranked(p);
        } else {
            engine::logWarning(
                "Shared boards: the server refused the score %ld for %s (%d %s); "
                "dropped",
                p.score, p.board.c_str(), r.status, why.c_str());
        }
    }
    if (done) {
        // Reached for accepted, refused and set-aside posts alike. The next one may go at once,
        // with its pauses starting short again.
        queue.pop_front();
        queueDirty = true;
        delay = options.firstRetrySeconds;
        nextTry = now();
        return;
    }
    const double retryAfter = std::clamp(std::atof(r.retryAfter.c_str()), 0.0, 3600.0);
    // The longer pause wins: with an own pause of 4 seconds and a Retry-After of 30 the post waits
    // 30, and the own pause then grows to 8.
    nextTry = now() + std::max(delay, retryAfter);
    delay = std::min(delay * 2, options.maxRetrySeconds);
}

SharedBoard BoardsLink::parseBoard(const BoardsResponse& r) {
    SharedBoard result;
    json j = r.status == 200 ? json::parse(r.body, nullptr, false) : json();
    // A failed answer carries no rows, only a reason that tells apart no connection, an error
    // status and a body without an entries array.
    if (r.status != 200 || !j.is_object() || !j["entries"].is_array()) {
        result.state = SharedBoard::State::Failed;
        result.error = r.status == 0     ? "the boards can not be reached"
                       : r.status != 200 ? "the boards answered " + std::to_string(r.status)
                                         : "the boards sent no board";
        return result;
    }
    result.state = SharedBoard::State::Ready;
    for (json& e : j["entries"]) {
        // Tolerant row by row: an entry that is no object is skipped, and a missing or mistyped
        // field keeps its default instead of costing the whole board.
        if (!e.is_object()) continue;
        SharedBoard::Entry row;
        if (e["rank"].is_number_integer()) row.rank = e["rank"].get<int>();
        if (e["name"].is_string()) row.name = e["name"].get<std::string>();
        if (e["score"].is_number_integer()) row.score = e["score"].get<long>();
        if (e["date"].is_string()) row.date = e["date"].get<std::string>();
        if (e["replay"].is_string()) row.replay = e["replay"].get<std::string>();
        result.entries.push_back(std::move(row));
    }
    return result;
}

void BoardsLink::answeredBoard(const std::string& board, const BoardsResponse& r) {
    inFlight = false;
    // Removed whether the answer was good or not, so a failed board is fetched again only when
    // requestBoard() is called anew.
    boardRequests.erase(std::remove_if(boardRequests.begin(), boardRequests.end(),
                                       [&](const auto& q) { return q.first == board; }),
                        boardRequests.end());
    SharedBoard result = parseBoard(r);
    result.unranked = unranked(board);
    // Called before the result is moved into boards. During the call board() still gives the
    // previous copy, so the listener should use the one it is handed.
    if (options.boardAnswered) options.boardAnswered(board, result);
    for (auto& [id, b] : boards) {
        if (id == board) {
            b = std::move(result);
            return;
        }
    }
    // Reached on the first answer for a board; later ones replace the copy in the loop above, so
    // each id appears once.
    boards.emplace_back(board, std::move(result));
}

}  // namespace boards
