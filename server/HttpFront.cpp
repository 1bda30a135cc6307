/*
 * Serves HTTP through libmicrohttpd, whose polling threads read requests while a separate set of
 * handler threads runs the given `handle` callback. A request gathers in one exchange, its
 * connection is suspended and the exchange queued; a handler fills the response and resumes the
 * connection, and libmicrohttpd then calls `answer` again to send it. The mutex guards the queue
 * and both stop flags, while the exchange itself passes from one thread to the other without a
 * lock. Bodies over the limit never reach a handler and get a 413. `start` opens the port, `wait`
 * blocks until `stop`, and the destructor does the real shutdown.
 */
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// For header names, which HTTP compares without regard to case.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Gives the first match, so of a name sent twice the earlier value counts. The pointer leads into
// the caller's vector and holds only as long as that is not changed.
const std::string* find(const std::vector<std::pair<std::string, std::string>>& pairs,
                        const std::string& name, bool anyCase) {
    for (const auto& [key, value] : pairs) {
        if (anyCase ? sameName(key, name) : key == name) return &value;
    }
    return nullptr;
}

MHD_Result collect(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* into = static_cast<std::vector<std::pair<std::string, std::string>>*>(cls);
    // A query argument without "=" comes with a null value: "?all" is stored as "all" with an
    // empty text, so `hasParam` still finds it.
    into->emplace_back(key != nullptr ? key : "", value != nullptr ? value : "");
    // MHD_YES asks for the next pair; MHD_NO would end the iteration here.
    return MHD_YES;
}

// An address that is neither IPv4 nor IPv6, or none at all, gives an empty text. The buffer has
// the IPv6 size, which is enough for both.
std::string addressText(const sockaddr* sa) {
    char text[INET6_ADDRSTRLEN] = {};
    if (sa == nullptr) return "";
    if (sa->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
    } else if (sa->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

// libmicrohttpd says a line for every client it closes or refuses, so a
// flood of hostile connections would flood the log too: at most ten lines a
// minute, and how many were left out.
void logLine(void*, const char* format, va_list args) {
    // One window and one count for all the polling threads, hence static and under a lock.
    static std::mutex mutex;
    static std::chrono::steady_clock::time_point windowStart;
    static int shown = 0;
    static long leftOut = 0;
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex);
    // The window is only looked at when a message comes. Of 25 messages within a minute ten are
    // printed and 15 counted, and the line about those 15 appears with the first message after
    // that minute.
    if (now - windowStart > std::chrono::minutes(1)) {
        windowStart = now;
        shown = 0;
        if (leftOut > 0) {
            std::fprintf(stderr, "yarrowfell-boards: http: %ld more messages left out\n", leftOut);
        }
        leftOut = 0;
    }
    if (shown >= 10) {
        ++leftOut;
        return;
    }
    ++shown;
    const size_t n = std::strlen(text);
    // A text cut at 511 characters has lost its line end, so one is added where it is missing.
    std::fprintf(stderr, "yarrowfell-boards: http: %s%s", text,
                 n > 0 && text[n - 1] == '\n' ? "" : "\n");
}

}  // namespace

std::string HttpRequest::header(const std::string& name) const {
    const std::string* v = find(headers, name, true);
    return v != nullptr ? *v : "";
}

bool HttpRequest::hasHeader(const std::string& name) const {
    return find(headers, name, true) != nullptr;
}

std::string HttpRequest::param(const std::string& name) const {
    const std::string* v = find(params, name, false);
    return v != nullptr ? *v : "";
}

bool HttpRequest::hasParam(const std::string& name) const {
    return find(params, name, false) != nullptr;
}

void HttpResponse::setContent(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
}

// Replaces the value in place if the name is there in any case, and the first spelling stays:
// "X-Id" set again as "x-id" remains one header "X-Id".
void HttpResponse::setHeader(const std::string& name, const std::string& value) {
    for (auto& [key, old] : headers) {
        if (sameName(key, name)) {
            old = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

bool HttpResponse::hasHeader(const std::string& name) const {
    return find(headers, name, true) != nullptr;
}

// One request on its way through the front: read by a polling thread, handed
// to a handler thread with its connection suspended, answered when resumed.
struct HttpFront::Exchange {
    // Belongs to libmicrohttpd; this is only a reference to it.
    MHD_Connection* connection = nullptr;
    HttpRequest request;
    HttpResponse response;
    bool refused = false;   // over the body limit: the rest is not kept
    bool answered = false;  // the response is filled (or, when refused, sent)
    bool handed = false;    // given to the handler threads
};

// Static functions, because libmicrohttpd takes plain function pointers; the front comes back to
// them through the `cls` argument.
struct HttpFrontCalls {
    static bool queue(MHD_Connection* connection, const HttpResponse& r, bool close) {
        // The body is copied because `r` may be a local of the caller, as in `refuseBody`, and be
        // gone before the bytes are sent.
        MHD_Response* out = MHD_create_response_from_buffer(
            r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
        if (out == nullptr) return false;
        if (!r.contentType.empty())
            MHD_add_response_header(out, "Content-Type", r.contentType.c_str());
        for (const auto& [name, value] : r.headers) {
            MHD_add_response_header(out, name.c_str(), value.c_str());
        }
        if (close) MHD_add_response_header(out, "Connection", "close");
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned int>(r.status), out);
        // Gives up only our own reference; a queued response lives on until libmicrohttpd has sent
        // it.
        MHD_destroy_response(out);
        return queued == MHD_YES;
    }

    // Answers 413, in the server's own words, and closes the connection
    // after it.
    static MHD_Result refuseBody(HttpFront& front, HttpFront::Exchange& ex) {
        // Marked first, so that a later call for the same request does not queue a second
        // response.
        ex.answered = true;
        HttpResponse r;
        r.status = 413;
        front.refuse(ex.request, r);
        return queue(ex.connection, r, true) ? MHD_YES : MHD_NO;
    }

    // From here on the body is read and dropped, and the 413 goes out at its
    // end: libmicrohttpd answers no sooner, and a client that sends its
    // whole body before it reads (most do) would not read an earlier answer.
    // The memory is what was kept up to the limit, freed here.
    static void overLimit(HttpFront::Exchange& ex) {
        ex.refused = true;
        // Swapped with an empty string because clear() would keep the capacity allocated.
        std::string().swap(ex.request.body);
    }

    // Called several times per request: once with the headers, then for each piece of the body,
    // once with size 0 at its end, and again after a resume. The exchange in `*context` tells
    // these calls apart. MHD_YES without a queued response means go on; MHD_NO drops the
    // connection.
    static MHD_Result answer(void* cls, MHD_Connection* connection, const char* url,
                             const char* method, const char*, const char* upload,
                             size_t* uploadSize, void** context) {
        HttpFront& front = *static_cast<HttpFront*>(cls);
        auto* ex = static_cast<HttpFront::Exchange*>(*context);
        if (ex == nullptr) {
            // The request line and headers are in (within the connection's
            // memory bound); nothing of the body yet.
            ex = new HttpFront::Exchange;
            *context = ex;
            ex->connection = connection;
            ex->request.method = method != nullptr ? method : "";
            ex->request.path = url != nullptr ? url : "";
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collect, &ex->request.headers);
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collect,
                                      &ex->request.params);
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            if (info != nullptr) ex->request.remoteAddress = addressText(info->client_addr);
            const std::string length = ex->request.header("Content-Length");
            // Refuses early on the announced length: with a limit of 1000, 1001 is refused here
            // and 1000 goes on. A chunked body announces none and is measured as it arrives.
            if (!length.empty() &&
                std::strtoull(length.c_str(), nullptr, 10) > front.options.maxBodyBytes) {
                overLimit(*ex);
                // A client that waits for "100 Continue" sends nothing more.
                if (sameName(ex->request.header("Expect"), "100-continue"))
                    return refuseBody(front, *ex);
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            // Body bytes as they come, after the chunked framing is taken off.
            const size_t n = *uploadSize;
            *uploadSize = 0;
            if (ex->refused) return MHD_YES;
            // Counts what really arrives. With a limit of 1000 and 900 bytes kept, a piece of 100
            // still fits and one of 101 refuses the whole body.
            if (ex->request.body.size() + n > front.options.maxBodyBytes) {
                overLimit(*ex);
            } else {
                ex->request.body.append(upload, n);
            }
            return MHD_YES;
        }
        // Already answered here means the 413 went out at the headers, to a client waiting for
        // "100 Continue".
        if (ex->refused) return ex->answered ? MHD_YES : refuseBody(front, *ex);
        // The call after the resume: a handler has filled the response. This test has to come
        // before the one for `handed`, which is true by then as well.
        if (ex->answered) {
            return queue(connection, ex->response, false) ? MHD_YES : MHD_NO;
        }
        if (ex->handed) return MHD_YES;
        ex->handed = true;
        {
            // The test for stopping and the push are one step under the lock. Otherwise the last
            // handler could leave in between, and the connection would stay suspended with nobody
            // to resume it.
            std::lock_guard<std::mutex> lock(front.mutex);
            if (front.stopping) {
                ex->response.status = 503;
                ex->response.setContent(
                    "{\"error\":\"busy\",\"message\":\"the server is stopping\"}",
                    "application/json");
                return queue(connection, ex->response, true) ? MHD_YES : MHD_NO;
            }
            // Suspended before a handler can take it, so that its resume
            // never comes first.
            MHD_suspend_connection(connection);
            front.pending.push_back(ex);
        }
        front.changed.notify_one();
        return MHD_YES;
    }

    // Runs once the request is over, however it ended, and frees the exchange that `answer` made.
    // A null context is harmless to delete.
    static void completed(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
        delete static_cast<HttpFront::Exchange*>(*context);
        *context = nullptr;
    }
};

HttpFront::HttpFront(HttpFrontOptions options_, Handler handle_, Handler refuse_)
    : options(std::move(options_)), handle(std::move(handle_)), refuse(std::move(refuse_)) {}

// The order matters: handlers are joined first because they still resume connections of the
// daemon, and libmicrohttpd must not be stopped while connections are suspended. Requests that
// arrive meanwhile get their 503 straight from `answer`.
HttpFront::~HttpFront() {
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    // Each handler finishes the request in its hands and resumes it; the
    // ones still waiting are answered 503 on the way out.
    for (std::thread& t : handlers) t.join();
    if (daemon != nullptr) MHD_stop_daemon(daemon);
}

// Returns the port really bound, so with port 0 the caller learns which one the system chose, or
// -1 on failure.
int HttpFront::start() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(options.host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        std::fprintf(stderr, "yarrowfell-boards: no address for \"%s\"\n", options.host.c_str());
        return -1;
    }
    sockaddr_storage address{};
    // Only the first address found is used, copied out because freeaddrinfo releases the list. The
    // lookup had no service name, so the port is filled in below.
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    const bool six = found->ai_family == AF_INET6;
    freeaddrinfo(found);
    if (six) {
        reinterpret_cast<sockaddr_in6*>(&address)->sin6_port =
            htons(static_cast<uint16_t>(options.port));
    } else {
        reinterpret_cast<sockaddr_in*>(&address)->sin_port =
            htons(static_cast<uint16_t>(options.port));
    }

    // Without MHD_ALLOW_SUSPEND_RESUME the handing over to the handler threads would not work.
    unsigned int flags =
        MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (six) flags |= MHD_USE_IPv6;
    // The options are a C variable argument list: each value must have exactly the type its option
    // expects, hence the casts, and MHD_OPTION_END closes the list. The logger comes first so that
    // it also gets errors about the options after it. The socket address overrides the port
    // argument 0.
    daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &HttpFrontCalls::answer, this, MHD_OPTION_EXTERNAL_LOGGER,
        &logLine, nullptr, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
        MHD_OPTION_NOTIFY_COMPLETED, &HttpFrontCalls::completed, this, MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned int>(options.pollingThreads), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned int>(options.idleSeconds), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned int>(options.maxConnections), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned int>(options.connectionsPerAddress),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, options.headerBytes, MHD_OPTION_LISTEN_BACKLOG_SIZE,
        static_cast<unsigned int>(options.listenBacklog), MHD_OPTION_END);
    if (daemon == nullptr) return -1;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT);
    // Requests that came in since the daemon started simply wait in `pending` for these threads.
    for (int i = 0; i < options.handlerThreads; ++i) handlers.emplace_back([this] { work(); });
    return info != nullptr ? info->port : -1;
}

void HttpFront::wait() {
    std::unique_lock<std::mutex> lock(mutex);
    // The condition covers a `stop` that came before `wait`, which then returns at once.
    ended.wait(lock, [this] { return stopped; });
}

// Only lets `wait` return; requests are still served until the destructor sets `stopping`.
void HttpFront::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
    }
    ended.notify_all();
}

void HttpFront::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !pending.empty(); });
        // Empty here can only mean stopping. While anything is queued the thread stays, so the
        // queue is drained before the last handler leaves.
        if (pending.empty()) return;
        Exchange* ex = pending.front();
        pending.pop_front();
        const bool late = stopping;
        // The handler runs without the lock, so several requests are handled at once and `handle`
        // must bear calls from different threads.
        lock.unlock();
        if (late) {
            ex->response.status = 503;
            ex->response.setContent("{\"error\":\"busy\",\"message\":\"the server is stopping\"}",
                                    "application/json");
        } else {
            try {
                handle(ex->request, ex->response);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "yarrowfell-boards: a request failed: %s; answered 500\n",
                             e.what());
                // Drops whatever the handler had filled in before it threw, so no half-made body
                // or header goes out with the 500.
                ex->response = HttpResponse{};
                ex->response.status = 500;
                ex->response.setContent(
                    "{\"error\":\"internal\",\"message\":\"the server failed on this request\"}",
                    "application/json");
            }
        }
        // Set before the resume, since a polling thread may call `answer` at once and then free
        // the exchange; `ex` must not be touched after that.
        ex->answered = true;
        // The exchange belongs to the polling thread again from here on.
        MHD_resume_connection(ex->connection);
        lock.lock();
    }
}
