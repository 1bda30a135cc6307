#pragma once
// How a boards client's requests reach the server: cpp-httplib on a worker
// thread on the desktop, the browser's fetch on the page. A transport sends
// exactly what it is given and answers exactly once; it never retries,
// queues or reads the bodies (BoardsLink does).

#include <functional>
#include <string>

namespace boards {

struct BoardsRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // "/v1/boards/endless_normal/scores", from the server's root
    std::string body;    // JSON for a POST, else empty
};

struct BoardsResponse {
    int status = 0;          // the HTTP status; 0: no answer (unreachable, cut off)
    std::string body;        // the answer's body
    std::string retryAfter;  // the Retry-After header, as sent
    std::string error;       // with status 0: what went wrong, for the log
};

class BoardsTransport {
public:
    using Done = std::function<void(const BoardsResponse&)>;
    virtual ~BoardsTransport() = default;
    // Starts the request and returns; `done` is called once with the answer,
    // from wherever the transport's answers arrive (its own loop, never the
    // caller's stack of start()).
    virtual void start(const BoardsRequest& request, Done done) = 0;
};

}  // namespace boards
