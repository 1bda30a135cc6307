#pragma once
// The HTTP side of yarrowfell-boards: posting a run (checked against the
// game's board table, replayed by the worker pool, ranked in Redis), reading
// a board and a stored recording, CORS for the one web origin, rate limits
// per player and per address. Every refusal is a JSON error with its status;
// a refused post stores nothing.

#include <atomic>
#include <memory>
#include <string>

#include "server/ServerOptions.h"

struct HttpRequest;
struct HttpResponse;
class BoardStore;
class HttpFront;
class RateLimiter;
class ReplayPool;
class TicketBook;

class BoardServer {
public:
    // workerProgram: the executable started as replay worker.
    BoardServer(const ServerOptions& options, const std::string& workerProgram);
    ~BoardServer();

    // Binds (port 0: any free port); answers the bound port, or -1.
    int bind();
    // Serves until stop(); false when it could not.
    bool serve();
    void stop();

    // The public face of a player id on the boards: never the id itself, so
    // that reading a board never lets anyone post as someone else.
    static std::string publicId(const std::string& playerId);
    static int statusOf(const std::string& code);

private:
    // Routes a request to its handler; anything that reaches none answers
    // in JSON too.
    void route(HttpRequest& req, HttpResponse& res);
    // A request the HTTP front refused before any handler (an oversized body).
    void refuseEarly(const HttpRequest& req, HttpResponse& res) const;
    void postScore(const HttpRequest& req, HttpResponse& res);
    void postTicket(const HttpRequest& req, HttpResponse& res);
    void getBoard(const HttpRequest& req, HttpResponse& res);
    void getReplay(const HttpRequest& req, HttpResponse& res);
    void getHealth(const HttpRequest& req, HttpResponse& res);
    bool beforeRouting(const HttpRequest& req, HttpResponse& res);
    // The web page's origin gets the CORS headers on every answer, refusals
    // included, so its fetch reads the status instead of a network error.
    // Answers whether the request came from that origin.
    bool allowOrigin(const HttpRequest& req, HttpResponse& res) const;
    std::string addressOf(const HttpRequest& req) const;
    // Answers 429 and true when the request's address is over its rate.
    bool addressLimited(const HttpRequest& req, HttpResponse& res);

    ServerOptions options;
    std::unique_ptr<HttpFront> http;
    std::unique_ptr<BoardStore> store;
    std::unique_ptr<ReplayPool> pool;
    std::unique_ptr<RateLimiter> perPlayer;
    std::unique_ptr<RateLimiter> perAddress;
    std::unique_ptr<TicketBook> tickets;
    std::atomic<long> accepted{0};
    std::atomic<long> refused{0};
};
