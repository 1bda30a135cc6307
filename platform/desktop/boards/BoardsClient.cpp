// The desktop's transport and storage for the shared boards client: one
// worker thread sends with cpp-httplib, the player and the queue are files
// beside the save written by rename, so a crash leaves the old or the new.
#include "platform/desktop/boards/BoardsClient.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace desktop {

namespace {

// Maps each item name to a file of that name in one directory. It has no lock of its own: calls
// must be serialised by the caller, which the link's use under the client's mutex provides.
class FileStorage : public boards::BoardsStorage {
public:
    explicit FileStorage(std::string dir) : dir(std::move(dir)) {}

    std::optional<std::string> read(const std::string& name) override {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        // A file that can't be opened reads as absent, while an existing empty file gives an empty
        // string.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The temporary file sits beside its target, so the rename stays within one filesystem. Any
    // failure returns false with the previous file untouched; a leftover .tmp is truncated by the
    // next write.
    bool write(const std::string& name, const std::string& text) override {
        const std::string path = dir + "/" + name;
        const std::string tmp = path + ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            // Flushing before the rename brings out buffered write errors; it also fails if the
            // file never opened.
            if (!out.flush()) return false;
        }
        std::error_code ec;
        std::filesystem::rename(tmp, path, ec);
        return !ec;
    }

private:
    std::string dir;
};

// Makes the worker's client known to the destructor while it is in use.
class InFlight {
public:
    InFlight(std::mutex& m, void*& slot, httplib::Client& c) : mutex(m), slot(slot) {
        std::lock_guard<std::mutex> lock(mutex);
        slot = &c;
    }
    // Locks the mutex, so the scope holding this object must be left without it held, or the
    // worker would deadlock on itself.
    ~InFlight() {
        std::lock_guard<std::mutex> lock(mutex);
        slot = nullptr;
    }

private:
    std::mutex& mutex;
    void*& slot;
};

}  // namespace

BoardsClient::BoardsClient(Options options_) : options(std::move(options_)) {
    if (!options.stateDir.empty()) files = std::make_unique<FileStorage>(options.stateDir);
    boards::BoardsLink::Options o;
    o.name = options.name;
    o.firstRetrySeconds = options.firstRetrySeconds;
    o.maxRetrySeconds = options.maxRetrySeconds;
    o.ticketPool = options.ticketPool;
    // The transport base is private, so the conversion has to happen here, inside the class;
    // make_unique could not do it.
    boards::BoardsTransport& transport = *this;
    link = std::make_unique<boards::BoardsLink>(o, files.get(), transport);
    // Started last, because the worker uses the link and the mutex straight away.
    worker = std::thread([this] { work(); });
}

BoardsClient::~BoardsClient() {
    {
        // Set under the mutex, so the worker can't miss it between testing the flag and going to
        // sleep. After the join no worker is left to share the link, so the final flush needs no
        // lock.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Quitting never waits for a slow server.
        if (inFlight != nullptr) static_cast<httplib::Client*>(inFlight)->stop();
    }
    changed.notify_all();
    worker.join();
    link->flush();
}

void BoardsClient::submit(const std::string& board, long score, std::string recording,
                          std::string ticket) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The worker writes the file.
        link->submit(board, score, std::move(recording), std::move(ticket));
    }
    // The worker and waitIdle callers sleep on the same condition variable, so waking just one
    // could pick the wrong sleeper.
    changed.notify_all();
}

std::optional<boards::BoardsLink::Ticket> BoardsClient::takeTicket() {
    std::optional<boards::BoardsLink::Ticket> t;
    {
        std::lock_guard<std::mutex> lock(mutex);
        t = link->takeTicket();
    }
    changed.notify_all();  // the worker fetches another
    return t;
}

size_t BoardsClient::ticketsKept() const {
    std::lock_guard<std::mutex> lock(mutex);
    return link->ticketsKept();
}

void BoardsClient::requestBoard(const std::string& board, int top) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        link->requestBoard(board, top);
    }
    changed.notify_all();
}

BoardsClient::Board BoardsClient::board(const std::string& board) const {
    std::lock_guard<std::mutex> lock(mutex);
    return link->board(board);
}

size_t BoardsClient::pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return link->pending();
}

std::string BoardsClient::playerId() const {
    std::lock_guard<std::mutex> lock(mutex);
    return link->playerId();
}

std::string BoardsClient::playerName() const {
    std::lock_guard<std::mutex> lock(mutex);
    return link->playerName();
}

bool BoardsClient::waitIdle(double seconds) const {
    std::unique_lock<std::mutex> lock(mutex);
    // Answers false if still busy at the timeout. The sending flag covers the stretch where next
    // is already emptied but its answer hasn't come back.
    return changed.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return link->idle() && !next && !sending; });
}

void BoardsClient::start(const boards::BoardsRequest& request, Done done) {
    // There is a single slot: a second request stored before the worker takes this one would
    // replace it.
    next = request;  // called by pump(), under the lock, on the worker
    nextDone = std::move(done);
}

boards::BoardsResponse BoardsClient::perform(const boards::BoardsRequest& request) {
    boards::BoardsResponse answer;
    httplib::Client http(options.baseUrl);
    // Declared after the client, so it is destroyed first and the destructor never sees a pointer
    // to a dead client.
    const InFlight shown(mutex, inFlight, http);
    {
        // Registering comes before this check: a destructor that locked earlier is noticed here,
        // and one that locks later finds the client in inFlight.
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) {
            answer.error = "the game is quitting";
            return answer;
        }
    }
    http.set_connection_timeout(options.connectSeconds, 0);
    http.set_read_timeout(options.timeoutSeconds, 0);
    http.set_write_timeout(options.timeoutSeconds, 0);
    const auto r = request.method == "POST"
                       ? http.Post(request.path.c_str(), request.body, "application/json")
                       : http.Get(request.path.c_str());
    // Only a transport failure lands here; an HTTP error such as 404 goes on as an ordinary answer
    // with its status.
    if (!r) {
        answer.error = options.baseUrl + ": " + httplib::to_string(r.error());
        return answer;
    }
    answer.status = r->status;
    answer.body = r->body;
    answer.retryAfter = r->get_header_value("Retry-After");
    return answer;
}

void BoardsClient::work() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        // Pumping may call start() on this thread, filling next before it returns.
        const double wait = link->pump();
        if (next) {
            const boards::BoardsRequest request = std::move(*next);
            const Done done = std::move(nextDone);
            next.reset();
            sending = true;
            lock.unlock();
            const boards::BoardsResponse answer = perform(request);
            lock.lock();
            sending = false;
            // Cut off by quitting: the post stays queued for the next start.
            if (stopping) break;
            // Runs with the mutex held again, so it must not call the public methods that lock it.
            done(answer);
            changed.notify_all();
            continue;
        }
        changed.notify_all();
        // A negative wait means no timed retry: sleep until notified. With 1.0 the worker pumps
        // again after a second, or sooner if a submit wakes it. The lock is held from the pump to
        // the wait, so no change slips between, and a spurious wake merely pumps once more.
        if (wait < 0) {
            changed.wait(lock);
        } else {
            changed.wait_for(lock, std::chrono::duration<double>(wait));
        }
    }
}

}  // namespace desktop
