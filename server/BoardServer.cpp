/*
 * Answers the leaderboard's HTTP requests, from the first origin check to the JSON reply.
 * HttpFront calls route() on its handler threads; beforeRouting() may settle a request at once,
 * otherwise its path and method pick a handler. A posted run passes from cheap field checks over
 * the recording's own format to a replay in the worker pool, and only then to BoardStore, which
 * ranks it. Handlers share the store, the pool, the ticket book, two rate limiters and two atomic
 * counters, so these must exist before the front starts and outlive it. Wrong input is answered
 * through an error code that statusOf() turns into a status, while exceptions mean that storage or
 * the server itself failed.
 */
#include "server/BoardServer.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "app/Replay.h"
#include "server/BoardStore.h"
#include "server/BoardTable.h"
#include "server/HttpFront.h"
#include "server/PlayerName.h"
#include "server/RateLimiter.h"
#include "server/ReplayPool.h"
#include "server/ReplayVerifier.h"
#include "server/Sha256.h"
#include "server/TicketBook.h"

using nlohmann::json;

namespace {

// Must stay below 2^20 (1048576): BoardStore packs score and time into one double, which is exact
// only under that bound.
constexpr long kMaxScore = 1000000;
// Bounds the work of one board read, since the store sends Redis one more command for each row.
constexpr int kMaxTop = 100;

// For the rate limiters only: this clock does not jump when the system time is set. Tickets and
// post dates use std::time instead, because they are Unix times.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Messages can echo text from the request, such as a board id. The replace handler turns invalid
// UTF-8 into U+FFFD, where the default one would throw and make a plain refusal a 500.
std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

void sendJson(HttpResponse& res, int status, const json& body) {
    res.status = status;
    res.setContent(dump(body), "application/json");
}

// The status comes from the code alone, so a new code needs a row in statusOf() or it goes out as
// 500.
void sendError(HttpResponse& res, const std::string& code, const std::string& message) {
    sendJson(res, BoardServer::statusOf(code), {{"error", code}, {"message", message}});
}

// "application/json", in any case, with or without parameters (charset).
bool isJsonType(const std::string& contentType) {
    // Without a ';' find() gives npos and substr() keeps the whole text. "Application/JSON ;
    // charset=utf-8" becomes "Application/JSON ", is trimmed, then lowered to "application/json".
    std::string type = contentType.substr(0, contentType.find(';'));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.erase(0, 1);
    // The cast to unsigned char matters: tolower() is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type == "application/json";
}

// Upper-case digits are refused, so one player has one spelling. publicId() and the player's rate
// limit both work on the exact text and would see two spellings as two players.
bool isPlayerId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string sha256Hex(const std::string& data) {
    return Sha256::hex(data);
}

// A kept recording's id: its board and the digest of its canonical text.
std::string replayIdOf(const std::string& boardShort, const std::string& canonical) {
    // The digest part holds no '-', so whatever follows the last dash is the storage key, even if
    // the board's short name has dashes itself. getReplay() and the store's script split ids that
    // way; the length 24 is checked again in getReplay().
    return boardShort + "-" + sha256Hex(canonical).substr(0, 24);
}

}  // namespace

// Also maps codes that come from the format check, the ticket book and the replay verdict, not
// just those written in this class. A code without a row falls through to 500.
int BoardServer::statusOf(const std::string& code) {
    static const std::pair<const char*, int> table[] = {
        {"bad_json", 400},
        {"bad_request", 400},
        {"bad_player", 400},
        {"bad_name", 400},
        {"bad_claim", 400},
        {"bad_recording", 400},
        {"incomplete_recording", 400},
        {"bad_top", 400},
        {"bad_ticket", 403},
        {"ticket_expired", 403},
        {"ticket_required", 403},
        {"ticket_seed", 409},
        {"ticket_taken", 409},
        {"unknown_board", 404},
        {"unknown_replay", 404},
        {"not_found", 404},
        {"forbidden_origin", 403},
        {"unsupported_media_type", 415},
        {"score_mismatch", 409},
        {"board_mismatch", 409},
        {"replay_taken", 409},
        {"too_large", 413},
        {"too_many_frames", 413},
        {"format_version", 422},
        {"tampered", 422},
        {"run_not_over", 422},
        {"no_score", 422},
        {"replay_budget", 422},
        {"impossible_save", 422},
        {"rate_limited", 429},
        {"storage_unavailable", 503},
        {"not_replicated", 503},
        {"busy", 503},
        {"worker_failed", 503},
    };
    for (const auto& [name, status] : table) {
        if (code == name) return status;
    }
    return 500;
}

// This value is the player's member name in the ranking and part of the key of their entry.
// Changing the prefix or the length would cut players off from the scores they already have.
std::string BoardServer::publicId(const std::string& playerId) {
    return sha256Hex("yarrowfell-boards player " + playerId).substr(0, 16);
}

BoardServer::BoardServer(const ServerOptions& options_, const std::string& workerProgram)
    : options(options_) {
    // hardware_concurrency() may answer 0 when the count is unknown; at least one worker is
    // needed.
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    ReplayPoolOptions po;
    po.workerProgram = workerProgram;
    po.assetDir = options.assetDir;
    po.workers = options.workers > 0 ? options.workers : cores;
    po.replaysPerWorker = options.replaysPerWorker;
    po.queueWaitSeconds = options.queueWaitSeconds;
    pool = std::make_unique<ReplayPool>(po);
    store = std::make_unique<BoardStore>(options.redis, options.redisTimeoutMs, options.runWindow,
                                         options.waitReplicasMs);
    // The second argument is held at 1 or more even when the configured rate is lower. For
    // addresses it is a quarter of the rate: 120 a minute gives 30, and 2 a minute gives 1 rather
    // than 0.5.
    perPlayer = std::make_unique<RateLimiter>(options.postsPerPlayerPerMinute,
                                              std::max(1.0, options.postsPerPlayerPerMinute));
    perAddress =
        std::make_unique<RateLimiter>(options.requestsPerAddressPerMinute,
                                      std::max(1.0, options.requestsPerAddressPerMinute / 4));

    if (options.ticketKey.empty()) {
        std::fprintf(stderr,
                     "yarrowfell-boards: no --ticket-key-file: run tickets are signed with a "
                     "random key of this process and are refused once it stops\n");
        tickets =
            std::make_unique<TicketBook>(TicketBook::withRandomKey(options.ticketValidSeconds));
    } else {
        tickets = std::make_unique<TicketBook>(options.ticketKey, options.ticketValidSeconds);
    }

    // Requests waiting for a replay hold a handler thread each; with more
    // threads than workers plus their queue, reads are still answered meanwhile.
    HttpFrontOptions front;
    front.host = options.host;
    front.port = options.port;
    front.maxBodyBytes = options.maxBodyBytes;
    front.headerBytes = options.maxHeaderBytes;
    front.idleSeconds = options.idleSeconds;
    front.connectionsPerAddress = options.connectionsPerAddress;
    front.maxConnections = options.maxConnections;
    front.listenBacklog = options.listenBacklog;
    // po.workers is used rather than options.workers because a setting of 0 has already been
    // replaced by the core count there. With 4 workers this gives 4 * 4 + 16 = 32 threads.
    front.handlerThreads = options.httpThreads > 0 ? options.httpThreads : po.workers * 4 + 16;
    // Made last, as its callbacks reach the pool, the store, the limiters and the tickets. They
    // capture this, so the server object has to stay at one place in memory.
    http = std::make_unique<HttpFront>(
        front, [this](HttpRequest& req, HttpResponse& res) { route(req, res); },
        [this](const HttpRequest& req, HttpResponse& res) { refuseEarly(req, res); });
}

// The reset has to be explicit: http is declared before the other parts, so the default order
// would destroy it after them, with handler threads possibly still using the pool or the store.
BoardServer::~BoardServer() {
    // The front first: its handler threads use everything else.
    http.reset();
}

int BoardServer::bind() {
    return http->start();
}

// Only waits on the front that bind() started, so bind() comes first.
bool BoardServer::serve() {
    http->wait();
    return true;
}

void BoardServer::stop() {
    http->stop();
}

void BoardServer::route(HttpRequest& req, HttpResponse& res) {
    // Compiled once, on first use. [^/]+ takes exactly one path segment, so a board path with a
    // further segment matches only if that segment is "scores".
    static const std::regex scores(R"(/v1/boards/([^/]+)/scores)");
    static const std::regex boardPath(R"(/v1/boards/([^/]+))");
    static const std::regex replayPath(R"(/v1/replays/([^/]+))");
    try {
        // Comes before any routing, so that the origin headers are set on whatever answer follows,
        // the 404 below included.
        if (beforeRouting(req, res)) return;
        // HEAD is answered as GET; the front sends no body with it.
        const bool get = req.method == "GET" || req.method == "HEAD";
        std::smatch m;
        // On a match, req.matches[0] is the whole path and [1] the board or replay id, which is
        // where the handlers read it. They must therefore be reached only through a successful
        // matched().
        auto matched = [&](const std::regex& path) {
            if (!std::regex_match(req.path, m, path)) return false;
            req.matches.assign(m.begin(), m.end());
            return true;
        };
        if (req.method == "POST" && matched(scores)) return postScore(req, res);
        if (req.method == "POST" && req.path == "/v1/tickets") return postTicket(req, res);
        // Built from the board table alone, so it still answers while Redis is down.
        if (get && req.path == "/v1/boards") {
            json boards = json::array();
            for (const BoardInfo& b : BoardTable::all()) {
                boards.push_back({{"board", b.id},
                                  {"mode", b.mode == BoardMode::Endless ? "endless" : "bossrush"}});
            }
            return sendJson(res, 200, {{"boards", boards}});
        }
        if (get && matched(boardPath)) return getBoard(req, res);
        if (get && matched(replayPath)) return getReplay(req, res);
        if (get && req.path == "/v1/health") return getHealth(req, res);
        // A known path with the wrong method ends here too: DELETE on /v1/boards is answered 404,
        // not 405.
        sendError(res, "not_found", "no such address on this server");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "yarrowfell-boards: a request failed: %s; answered 500\n", e.what());
        // Drops whatever the handler had already put into the answer. That includes the origin
        // headers, so allowOrigin() has to run a second time. The exception's text goes to the log
        // only, not to the client.
        res = HttpResponse{};
        allowOrigin(req, res);
        sendJson(res, 500,
                 {{"error", "internal"}, {"message", "the server failed on this request"}});
    }
}

// These requests never reach route(), so the origin headers are set here; without them the web
// page could not read the 413.
void BoardServer::refuseEarly(const HttpRequest& req, HttpResponse& res) const {
    allowOrigin(req, res);
    sendError(res, "too_large", "the request body is larger than this server takes");
}

// With trustProxy on, "a, b" gives " b" and then "b". A missing header, or one whose last hop is
// empty, falls back to the address of the connection. The result is the key of the address rate
// limit.
std::string BoardServer::addressOf(const HttpRequest& req) const {
    if (options.trustProxy && req.hasHeader("X-Forwarded-For")) {
        // The last hop is the one our own proxy added.
        const std::string hops = req.header("X-Forwarded-For");
        std::string last =
            hops.substr(hops.rfind(',') == std::string::npos ? 0 : hops.rfind(',') + 1);
        while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        if (!last.empty()) return last;
    }
    return req.remoteAddress;
}

// With no origin configured it adds no headers and answers false, which makes beforeRouting()
// refuse every preflight and every post that carries an Origin. The hasHeader() tests keep a
// repeated call from adding a header twice.
bool BoardServer::allowOrigin(const HttpRequest& req, HttpResponse& res) const {
    if (options.corsOrigin.empty()) return false;
    // Answers differ by origin: caches must keep them apart.
    if (!res.hasHeader("Vary")) res.setHeader("Vary", "Origin");
    // Compared as exact text, so scheme, host and port all have to agree with the configured
    // origin. Vary is set before this, since answers to other origins, or to none, may be cached
    // as well.
    const std::string origin = req.header("Origin");
    if (origin.empty() || origin != options.corsOrigin) return false;
    if (!res.hasHeader("Access-Control-Allow-Origin")) {
        res.setHeader("Access-Control-Allow-Origin", origin);
        // The page's client waits as long as a 429 or 503 asks.
        res.setHeader("Access-Control-Expose-Headers", "Retry-After");
    }
    return true;
}

// Answers true when the response is complete and routing must stop, false when the request may go
// on to a handler.
bool BoardServer::beforeRouting(const HttpRequest& req, HttpResponse& res) {
    const bool allowedOrigin = allowOrigin(req, res);
    if (req.method == "OPTIONS") {
        if (!allowedOrigin) {
            sendError(res, "forbidden_origin",
                      "cross-origin requests are allowed only from the game's web page");
            return true;
        }
        // The reply to a preflight, with no body. Content-Type has to be listed because a JSON
        // post from another origin is not a "simple" request, and the browser may reuse this
        // permission for 600 seconds.
        res.status = 204;
        res.setHeader("Access-Control-Allow-Methods", "GET, POST");
        res.setHeader("Access-Control-Allow-Headers", "Content-Type");
        res.setHeader("Access-Control-Max-Age", "600");
        return true;
    }
    if (req.method == "POST") {
        // A page of another site can post without a preflight (a "simple"
        // text/plain request); the browser then hides the answer but the
        // post would still be made. So the origin is checked here, not left
        // to the browser, and a post is JSON or nothing.
        if (req.hasHeader("Origin") && !allowedOrigin) {
            ++refused;
            sendError(res, "forbidden_origin",
                      "posts are taken only from the game's web page or from no page at all");
            return true;
        }
        // Holds for ticket requests too, although postTicket() never looks at a body.
        if (!isJsonType(req.header("Content-Type"))) {
            ++refused;
            sendError(res, "unsupported_media_type",
                      "a post is JSON: send it with Content-Type: application/json");
            return true;
        }
    }
    const std::string encoding = req.header("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
        // Compressed bodies would slip past the size limit; clients send plain text.
        res.setHeader("Connection", "close");
        // Sent with its status directly, as this code has no row in statusOf().
        sendJson(res, 415,
                 {{"error", "unsupported_encoding"}, {"message", "send the body uncompressed"}});
        return true;
    }
    return false;
}

// Writes the whole 429 answer and counts the refusal itself, so a caller that gets true just
// returns.
bool BoardServer::addressLimited(const HttpRequest& req, HttpResponse& res) {
    const std::string address = addressOf(req);
    const double now = steadySeconds();
    if (perAddress->allow(address, now)) return false;
    // The cast drops the fraction and the 1 makes up for it: 3.2 s becomes 4, and 0.4 s becomes 1
    // rather than "retry after 0". The client is never told to come back too early.
    const int wait = static_cast<int>(perAddress->retryAfter(address, now)) + 1;
    res.setHeader("Retry-After", std::to_string(wait));
    sendError(res, "rate_limited",
              "too many requests from this address; try again in " + std::to_string(wait) + " s");
    ++refused;
    return true;
}

// The order runs from cheap to costly: address rate, board, field types, player rate, recording
// format, ticket, lookup of a known recording, replay, storage. Nothing of the run is written
// before accept(), so a return ahead of it leaves the boards as they were.
void BoardServer::postScore(const HttpRequest& req, HttpResponse& res) {
    // Use this rather than sendError() for refusals in this method, or the refused count in the
    // health report falls behind.
    auto refuse = [&](const std::string& code, const std::string& message) {
        ++refused;
        sendError(res, code, message);
    };
    if (addressLimited(req, res)) return;
    const std::string boardId = req.matches[1];
    const std::optional<BoardInfo> board = BoardTable::find(boardId);
    if (!board)
        return refuse("unknown_board",
                      "no board \"" + boardId + "\" in the game's leaderboard table");

    json body;
    try {
        body = json::parse(req.body);
    } catch (const json::exception&) {
        return refuse("bad_json", "the body is not JSON");
    }
    if (!body.is_object()) return refuse("bad_json", "the body is not a JSON object");
    // body is not const, so [] adds a null for a missing field, and the type tests below then
    // refuse it. Adding fields does not move the earlier ones, because the library keeps objects
    // in a std::map by default; the references stay valid.
    const json& player = body["player"];
    const json& name = body["name"];
    const json& score = body["score"];
    const json& recording = body["recording"];
    if (!player.is_string() || !isPlayerId(player.get<std::string>())) {
        return refuse("bad_player", "player must be the 32 lower-case hex digits the game made");
    }
    if (!name.is_string()) return refuse("bad_name", "name must be a text");
    if (std::string why = PlayerName::problem(name.get<std::string>()); !why.empty())
        return refuse("bad_name", why);
    // Only JSON integers pass: 340.0 is a float and "340" a string, and both are refused.
    if (!score.is_number_integer() || score.get<long>() < 0 || score.get<long>() > kMaxScore) {
        return refuse("bad_claim",
                      "score must be a whole number from 0 to " + std::to_string(kMaxScore));
    }
    if (!recording.is_string())
        return refuse("bad_request", "recording must be the text of the recording");
    // A missing ticket and an explicit null are treated alike: as a run without a ticket.
    const json& ticketText = body["ticket"];
    if (!ticketText.is_null() && !ticketText.is_string())
        return refuse("bad_ticket", "ticket must be the text the server gave");
    if (ticketText.is_null() && options.requireTickets) {
        return refuse("ticket_required",
                      "this server ranks only runs played on a ticket (POST /v1/tickets)");
    }
    const long claim = score.get<long>();
    // References into body, which spare a copy of the whole recording; body must stay unchanged
    // while they are in use.
    const std::string& text = recording.get_ref<const std::string&>();

    const double now = steadySeconds();
    const std::string& playerId = player.get_ref<const std::string&>();
    // Asked only once the fields are well formed, so a malformed post does not touch the player's
    // allowance, yet ahead of parsing the recording. The key is the private id, not the public
    // one.
    if (!perPlayer->allow(playerId, now)) {
        const int wait = static_cast<int>(perPlayer->retryAfter(playerId, now)) + 1;
        res.setHeader("Retry-After", std::to_string(wait));
        return refuse("rate_limited", "too many posts from this player; try again in " +
                                          std::to_string(wait) + " s");
    }

    // The cheap checks first: a recording that can not be replayed never
    // takes a worker.
    std::string message;
    if (std::string code = ReplayVerifier::formatProblem(text, &message); !code.empty())
        return refuse(code, message);
    const Replay parsed = Replay::parse(text);
    if (!parsed.error.empty()) return refuse("bad_recording", parsed.error);
    // The frame count is optional in the parsed recording. The code below dereferences it without
    // asking again, so this test must stay ahead of it.
    if (!parsed.frames || parsed.hash.empty()) {
        return refuse("incomplete_recording", "the recording has no final frame count and hash");
    }
    if (*parsed.frames > options.maxFrames) {
        return refuse("too_many_frames", "the recording runs " + std::to_string(*parsed.frames) +
                                             " frames; at most " +
                                             std::to_string(options.maxFrames) + " are replayed");
    }
    if (std::string why = ReplayVerifier::framesProblem(parsed); !why.empty())
        return refuse("too_many_frames", why);
    std::optional<TicketBook::Ticket> ticket;
    if (ticketText.is_string()) {
        // Wall-clock time, because a ticket's end is a Unix time that stays meaningful across
        // restarts.
        const TicketBook::Verdict v =
            tickets->check(ticketText.get<std::string>(), static_cast<int64_t>(std::time(nullptr)));
        if (!v.ok()) return refuse(v.code, v.message);
        // The recording covers the whole session from its start: its seed is
        // the one the session was started with.
        if (v.ticket.seed != parsed.seed) {
            return refuse("ticket_seed", "the recording was played on seed " +
                                             std::to_string(parsed.seed) + ", the ticket's is " +
                                             std::to_string(v.ticket.seed));
        }
        ticket = v.ticket;
    }

    // From here on only the public id is used; the store never receives the private one.
    const std::string me = publicId(playerId);
    try {
        // Answers for a run the board already has. Another player gets replay_taken, the same
        // player with a different claim gets score_mismatch, and the same player with the right
        // claim gets 200 with "duplicate", so a retried post ends in success.
        auto answerTaken = [&](const BoardStore::TakenRun& run) {
            if (run.player != me) {
                return refuse("replay_taken",
                              "this run is already on the board for another player");
            }
            if (run.score != claim) {
                return refuse("score_mismatch", "this run scored " + std::to_string(run.score) +
                                                    ", not " + std::to_string(claim));
            }
            sendJson(res, 200,
                     {{"accepted", true},
                      {"duplicate", true},
                      {"board", board->id},
                      {"score", run.score},
                      {"replay", run.replay}});
        };
        // A run already on the board is answered without replaying it again
        // (a client retrying a post it did not hear back from), but only when
        // it is that very recording; anything else is replayed, and its run
        // key tells whether it is a run already taken.
        const std::string postedId =
            replayIdOf(board->shortName, ReplayVerifier::canonicalText(parsed));
        // postedId is "<short name>-<24 digits>" and the store wants the digits only. Via
        // sentinels this lookup also waits for a replica to confirm, so it can end in the 503 for
        // an unconfirmed run below.
        if (std::optional<BoardStore::TakenRun> run =
                store->findRecording(board->shortName, postedId.substr(postedId.rfind('-') + 1))) {
            if (run->replay == postedId) return answerTaken(*run);
        }

        // The processor time a replay may take grows with the frames it
        // declares, so a short recording can not buy a long replay.
        const double budget =
            std::min(options.replayCpuSeconds,
                     options.replayCpuBaseSeconds + *parsed.frames * options.replayCpuPerFrame);
        // Holds this handler thread until the verdict is there. The score, board, run key and
        // canonical text stored further down come from this verdict, not from what the client
        // claimed.
        const ReplayVerdict verdict = pool->verify(text, ReplayLimits{options.maxFrames, budget});
        if (!verdict.ok()) {
            if (verdict.code == "busy") res.setHeader("Retry-After", "2");
            return refuse(verdict.code, verdict.message);
        }
        // The replay decides which board a run belongs to; the path only says where the client
        // wanted it.
        if (verdict.board != board->id) {
            return refuse("board_mismatch", "this run belongs on the board " + verdict.board);
        }
        if (verdict.score != claim) {
            return refuse("score_mismatch", "the replay scored " + std::to_string(verdict.score) +
                                                ", not " + std::to_string(claim));
        }
        // Taken from the verdict's canonical text, which is the text that gets stored, so an id
        // always matches the digest of the recording behind it.
        const std::string replayId = replayIdOf(board->shortName, verdict.canonical);
        // The time is read after the replay, so among equal scores the run accepted first ranks
        // higher. Without a ticket the id is "" and the script skips the binding.
        const BoardStore::Outcome out =
            store->accept(board->shortName, me, name.get<std::string>(), verdict.score,
                          static_cast<int64_t>(std::time(nullptr)), replayId, verdict.canonical,
                          verdict.runKey, ticket ? ticket->id : "", ticket ? ticket->expires : 0);
        // The script checks this before it writes anything. A ticket already bound to the same
        // player does not count as taken.
        if (out.ticketTaken) {
            return refuse("ticket_taken", "this ticket was already used by another player");
        }
        // Catches what the earlier lookup can not: a differing recording of the same run, found by
        // its run key, or two posts of one run that were replayed at the same time.
        if (out.taken) return answerTaken(*out.taken);
        // Counts runs newly taken, including those below the player's best; duplicates are not
        // counted.
        ++accepted;
        // Best and rank describe the player's standing, not this run. After a best of 500, a run
        // of 340 is answered with score 340, improved false, best 500 and the rank that the 500
        // holds.
        sendJson(res, 200,
                 {{"accepted", true},
                  {"board", board->id},
                  {"score", verdict.score},
                  {"improved", out.improved},
                  {"best", out.best},
                  {"rank", out.rank},
                  {"replay", replayId},
                  {"frames", verdict.frames}});
    } catch (const ReplicaUnconfirmed& e) {
        // It may be on the primary already: a retry of this run is then
        // answered as a duplicate, never counted twice.
        std::fprintf(stderr, "yarrowfell-boards: %s; the post was refused with 503\n", e.what());
        res.setHeader("Retry-After", "2");
        refuse("not_replicated",
               "no replica confirmed the run in time, so it is not claimed: post it again");
    } catch (const StorageUnavailable& e) {
        std::fprintf(stderr, "yarrowfell-boards: %s; the post was refused with 503\n", e.what());
        res.setHeader("Retry-After", "5");
        refuse("storage_unavailable",
               "the boards are out of reach for a moment; nothing was stored");
    }
}

void BoardServer::postTicket(const HttpRequest& req, HttpResponse& res) {
    if (addressLimited(req, res)) return;
    // The ticket names no player: it is bound to the one whose run is first accepted with it. The
    // client has to start its session on the seed given here, or postScore() refuses the
    // recording.
    const TicketBook::Ticket t = tickets->issue(static_cast<int64_t>(std::time(nullptr)));
    sendJson(res, 200,
             {{"ticket", t.text}, {"seed", t.seed}, {"issued", t.issued}, {"expires", t.expires}});
}

void BoardServer::getBoard(const HttpRequest& req, HttpResponse& res) {
    if (addressLimited(req, res)) return;
    const std::string boardId = req.matches[1];
    const std::optional<BoardInfo> board = BoardTable::find(boardId);
    if (!board)
        return sendError(res, "unknown_board",
                         "no board \"" + boardId + "\" in the game's leaderboard table");
    long top = 10;
    if (req.hasParam("top")) {
        const std::string v = req.param("top");
        char* end = nullptr;
        // "10x" leaves end at the 'x' and is refused. An empty value would leave end at the
        // terminator, hence the separate test for it. A number too big for long is clamped to the
        // largest long and fails the range test.
        top = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end != '\0' || top < 1 || top > kMaxTop) {
            return sendError(res, "bad_top",
                             "top must be a whole number from 1 to " + std::to_string(kMaxTop));
        }
    }
    try {
        // An explicit array, so a board without scores answers [] and not null.
        json entries = json::array();
        for (const BoardStore::Entry& e : store->top(board->shortName, static_cast<int>(top))) {
            entries.push_back({{"rank", e.rank},
                               {"player", e.player},
                               {"name", e.name},
                               {"score", e.score},
                               {"date", e.date},
                               {"replay", e.replay}});
        }
        sendJson(res, 200, {{"board", board->id}, {"entries", entries}});
    } catch (const StorageUnavailable& e) {
        std::fprintf(stderr, "yarrowfell-boards: %s; the board read was answered 503\n", e.what());
        res.setHeader("Retry-After", "5");
        sendError(res, "storage_unavailable", "the boards are out of reach for a moment");
    }
}

void BoardServer::getReplay(const HttpRequest& req, HttpResponse& res) {
    if (addressLimited(req, res)) return;
    const std::string id = req.matches[1];
    // Split at the last dash, the reverse of replayIdOf(). An id without a dash leaves board and
    // key empty and is answered like any unknown replay.
    const size_t dash = id.rfind('-');
    const std::optional<BoardInfo> board =
        dash == std::string::npos ? std::nullopt : BoardTable::findShort(id.substr(0, dash));
    const std::string key = dash == std::string::npos ? "" : id.substr(dash + 1);
    // The same shape that replayIdOf() makes: 24 lower-case hex digits. Anything else is answered
    // 404 without asking Redis.
    bool hex = key.size() == 24;
    for (char c : key) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    if (!board || !hex) return sendError(res, "unknown_replay", "no replay \"" + id + "\"");
    try {
        // Only the recording of a player's current best is kept. An id handed out for a run that
        // did not improve the best, or whose score was beaten later by the same player, can
        // therefore be answered 404.
        const std::optional<std::string> text = store->recording(board->shortName, key);
        if (!text) return sendError(res, "unknown_replay", "no replay \"" + id + "\"");
        res.status = 200;
        res.setContent(*text, "text/plain; charset=utf-8");
    } catch (const StorageUnavailable& e) {
        std::fprintf(stderr, "yarrowfell-boards: %s; the replay read was answered 503\n", e.what());
        res.setHeader("Retry-After", "5");
        sendError(res, "storage_unavailable", "the boards are out of reach for a moment");
    }
}

// With Redis out of reach the status is 503, but the body still carries all figures. The accepted
// and refused counts live in this process and start from zero with it.
void BoardServer::getHealth(const HttpRequest&, HttpResponse& res) {
    const bool redis = store->ping();
    const ReplayPool::Stats s = pool->stats();
    sendJson(res, redis ? 200 : 503,
             {{"redis", redis},
              {"accepted", accepted.load()},
              {"refused", refused.load()},
              {"replays", s.replays},
              {"replayCpuSeconds", s.cpuSeconds},
              {"busyRefusals", s.busyRefusals},
              {"workerFailures", s.workerFailures}});
}
