#pragma once
// The boards server's HTTP front, served by GNU libmicrohttpd: a few polling
// threads read every connection (a client that drips its request holds a
// connection slot, never a thread), whole requests go to a pool of handler
// threads (a replay blocks a handler thread, never the polling), and every
// bound a hostile client could push on is enforced here, before a handler
// sees the request: body bytes however they are sent (chunked included),
// the request line and headers, idle connections, connections per address
// and in all, the listen backlog.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

struct HttpFrontOptions {
    std::string host = "127.0.0.1";
    int port = 0;                    // 0: any free port
    size_t maxBodyBytes = 8u << 20;  // decoded body bytes, chunked or not
    size_t headerBytes = 64u << 10;  // per connection: request line, headers, read buffer
    int idleSeconds = 10;            // a connection silent this long is closed
    int connectionsPerAddress = 16;  // 0: no limit (behind a proxy)
    int maxConnections = 512;        // in all
    int listenBacklog = 1024;        // connections waiting to be accepted
    int handlerThreads = 16;         // requests handled at once
    int pollingThreads = 2;          // threads reading and writing the sockets
};

struct HttpRequest {
    std::string method;
    std::string path;  // without the query
    std::string body;
    std::string remoteAddress;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> params;  // the query's, decoded
    std::vector<std::string> matches;                         // the router's captures

    // Header names are compared without case; "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    void setContent(std::string text, std::string type);
    // Replaces a header of that name (compared without case).
    void setHeader(const std::string& name, const std::string& value);
    bool hasHeader(const std::string& name) const;
};

class HttpFront {
public:
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;
    // handle: every whole request, on a handler thread. refuse: a request the
    // front refuses itself (413, its status preset) so that it answers as
    // every other refusal does; called on a polling thread, so it must be quick.
    HttpFront(HttpFrontOptions options, Handler handle, Handler refuse);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens; answers the bound port, or -1 (the reason on stderr).
    int start();
    // Returns once stop() was called.
    void wait();
    void stop();

private:
    struct Exchange;
    friend struct HttpFrontCalls;  // libmicrohttpd's callbacks, in HttpFront.cpp
    void work();

    HttpFrontOptions options;
    Handler handle;
    Handler refuse;
    MHD_Daemon* daemon = nullptr;

    std::mutex mutex;
    std::condition_variable changed;  // pending or stopping
    std::condition_variable ended;    // stopped
    std::deque<Exchange*> pending;
    std::vector<std::thread> handlers;
    bool stopping = false;
    bool stopped = false;
};
