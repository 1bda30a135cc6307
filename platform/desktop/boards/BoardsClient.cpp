#include "platform/desktop/boards/BoardsClient.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

namespace desktop {

using nlohmann::json;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and renamed over, so a crash leaves the old file or the new.
bool writeFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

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

bool isPlayerId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

BoardsClient::BoardsClient(Options options_) : options(std::move(options_)) {
    loadState();
    worker = std::thread([this] { work(); });
}

BoardsClient::~BoardsClient() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Quitting never waits for a slow server.
        if (inFlight != nullptr) static_cast<httplib::Client*>(inFlight)->stop();
    }
    changed.notify_all();
    worker.join();
}

void BoardsClient::loadState() {
    if (options.stateDir.empty()) {
        player = newPlayerId();
        name = options.name.empty() ? "PLAYER" : options.name;
        return;
    }
    const std::string playerPath = options.stateDir + "/" + kPlayerFile;
    const json p = json::parse(readFile(playerPath), nullptr, false);
    if (p.is_object() && p.value("id", "") != "" && isPlayerId(p.value("id", ""))) {
        player = p.value("id", "");
        name = p.value("name", "PLAYER");
    } else {
        if (std::filesystem::exists(playerPath)) {
            std::fprintf(stderr, "boards: %s is damaged; a new anonymous player id is made\n",
                         playerPath.c_str());
        }
        player = newPlayerId();
        name = "PLAYER";
    }
    if (!options.name.empty()) name = options.name;
    if (!writeFile(playerPath, dump({{"id", player}, {"name", name}}))) {
        std::fprintf(stderr, "boards: can not write %s; the player id lasts this run only\n",
                     playerPath.c_str());
    }
    const std::string queuePath = options.stateDir + "/" + kQueueFile;
    const std::string text = readFile(queuePath);
    if (text.empty()) return;
    const json q = json::parse(text, nullptr, false);
    if (!q.is_array()) {
        std::fprintf(stderr,
                     "boards: %s is damaged; it is left as %s.bad and no queued post is sent\n",
                     queuePath.c_str(), queuePath.c_str());
        std::error_code ec;
        std::filesystem::rename(queuePath, queuePath + ".bad", ec);
        return;
    }
    for (const json& e : q) {
        if (!e.is_object() || !e["board"].is_string() || !e["score"].is_number_integer() ||
            !e["recording"].is_string()) {
            continue;
        }
        queue.push_back({e["board"].get<std::string>(), e["score"].get<long>(),
                         e["recording"].get<std::string>()});
    }
}

void BoardsClient::persistLocked() {
    if (options.stateDir.empty() || !queueDirty) return;
    json q = json::array();
    for (const Post& p : queue)
        q.push_back({{"board", p.board}, {"score", p.score}, {"recording", p.recording}});
    const std::string path = options.stateDir + "/" + kQueueFile;
    if (writeFile(path, dump(q))) {
        queueDirty = false;
    } else {
        std::fprintf(stderr, "boards: can not write %s; queued posts are kept in memory\n",
                     path.c_str());
    }
}

void BoardsClient::submit(const std::string& board, long score, std::string recording) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back({board, score, std::move(recording)});
        queueDirty = true;  // the worker writes the file, not the game's thread
    }
    changed.notify_all();
}

void BoardsClient::requestBoard(const std::string& board, int top) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        boardRequests.emplace_back(board, top);
        for (auto& [id, b] : boards) {
            if (id == board) b.state = Board::State::Loading;
        }
    }
    changed.notify_all();
}

BoardsClient::Board BoardsClient::board(const std::string& board) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [id, b] : boards) {
        if (id == board) return b;
    }
    for (const auto& r : boardRequests) {
        if (r.first == board) return Board{Board::State::Loading, {}, ""};
    }
    return Board{};
}

size_t BoardsClient::pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return queue.size();
}

bool BoardsClient::waitIdle(double seconds) const {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return queue.empty() && boardRequests.empty() && !busy; });
}

namespace {

// Makes the worker's client known to the destructor while it is in use.
class InFlight {
public:
    InFlight(std::mutex& m, void*& slot, httplib::Client& c) : mutex(m), slot(slot) {
        std::lock_guard<std::mutex> lock(mutex);
        slot = &c;
    }
    ~InFlight() {
        std::lock_guard<std::mutex> lock(mutex);
        slot = nullptr;
    }

private:
    std::mutex& mutex;
    void*& slot;
};

}  // namespace

bool BoardsClient::send(const Post& p, double* retryAfter) {
    httplib::Client http(options.baseUrl);
    const InFlight shown(mutex, inFlight, http);
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) return false;  // the game is quitting: the post waits in the file
    }
    http.set_connection_timeout(options.connectSeconds, 0);
    http.set_read_timeout(options.timeoutSeconds, 0);
    http.set_write_timeout(options.timeoutSeconds, 0);
    const json body = {
        {"player", player}, {"name", name}, {"score", p.score}, {"recording", p.recording}};
    const auto r =
        http.Post(("/v1/boards/" + p.board + "/scores").c_str(), dump(body), "application/json");
    if (!r) {
        std::fprintf(stderr, "boards: %s can not be reached (%s); the post waits\n",
                     options.baseUrl.c_str(), httplib::to_string(r.error()).c_str());
        return false;
    }
    if (r->status == 200) {
        const json a = json::parse(r->body, nullptr, false);
        std::fprintf(stderr, "boards: %s took the score %ld (rank %d)\n", p.board.c_str(), p.score,
                     a.is_object() ? a.value("rank", 0) : 0);
        return true;
    }
    if (r->status == 429 || r->status == 408 || r->status >= 500) {
        *retryAfter = std::atof(r->get_header_value("Retry-After").c_str());
        std::fprintf(stderr, "boards: the server answered %d; the post waits\n", r->status);
        return false;
    }
    // Refused for good (a run the server's replay does not confirm): sending
    // it again would change nothing.
    std::fprintf(stderr, "boards: the server refused the score %ld for %s (%d %s); dropped\n",
                 p.score, p.board.c_str(), r->status, r->body.c_str());
    return true;
}

void BoardsClient::fetch(const std::string& board, int top) {
    Board result;
    httplib::Client http(options.baseUrl);
    const InFlight shown(mutex, inFlight, http);
    http.set_connection_timeout(options.connectSeconds, 0);
    http.set_read_timeout(options.timeoutSeconds, 0);
    const auto r = http.Get(("/v1/boards/" + board + "?top=" + std::to_string(top)).c_str());
    const json j = r ? json::parse(r->body, nullptr, false) : json();
    if (!r || r->status != 200 || !j.is_object() || !j["entries"].is_array()) {
        result.state = Board::State::Failed;
        result.error = !r ? "the boards can not be reached"
                          : "the boards answered " + std::to_string(r->status);
    } else {
        result.state = Board::State::Ready;
        for (const json& e : j["entries"]) {
            if (!e.is_object()) continue;
            result.entries.push_back({e.value("rank", 0), e.value("name", ""), e.value("score", 0L),
                                      e.value("date", ""), e.value("replay", "")});
        }
    }
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& [id, b] : boards) {
        if (id == board) {
            b = std::move(result);
            return;
        }
    }
    boards.emplace_back(board, std::move(result));
}

void BoardsClient::work() {
    using clock = std::chrono::steady_clock;
    double delay = options.firstRetrySeconds;
    clock::time_point nextTry = clock::now();
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        persistLocked();
        if (!boardRequests.empty()) {
            const auto [board, top] = boardRequests.front();
            busy = true;
            lock.unlock();
            fetch(board, top);
            lock.lock();
            boardRequests.erase(boardRequests.begin());
            busy = false;
            changed.notify_all();
            continue;
        }
        if (!queue.empty() && clock::now() >= nextTry) {
            const Post post = queue.front();
            busy = true;
            lock.unlock();
            double retryAfter = 0;
            const bool done = send(post, &retryAfter);
            lock.lock();
            busy = false;
            if (done) {
                queue.pop_front();
                queueDirty = true;
                delay = options.firstRetrySeconds;
                nextTry = clock::now();
            } else {
                const double wait = std::max(delay, retryAfter);
                nextTry = clock::now() + std::chrono::duration_cast<clock::duration>(
                                             std::chrono::duration<double>(wait));
                delay = std::min(delay * 2, options.maxRetrySeconds);
            }
            changed.notify_all();
            continue;
        }
        if (queue.empty()) {
            changed.wait(lock);
        } else {
            changed.wait_until(lock, nextTry);
        }
    }
    persistLocked();
}

}  // namespace desktop
