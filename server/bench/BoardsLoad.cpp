// yarrowfell-boards-load: a bounded load run against a real redis-server and
// yarrowfell-boards on 127.0.0.1, both started here on free ports and
// stopped at the end. Tens of clients post genuine runs (each replayed),
// tampered runs (replayed and refused) and then a few thousand posts that the
// server answers from its run index (retries, forged claims, runs of another
// player, junk) between board reads. Reports latency percentiles and replays
// verified per second per core, counted against the whole processor time of
// the server and its worker processes (start-up, reading the request and
// answering included, not only the replay itself), as ratios to one replay
// measured in this process; asserts only that every answer was the right one.

#include <httplib.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/ReplayVerifier.h"
#include "server/bench/BoardsProcess.h"
#include "server/bench/RecordedRuns.h"
#include "server/bench/RedisServer.h"

using nlohmann::json;

namespace {

struct Options {
    int posts = 3000;
    int clients = 24;
    int freshRuns = 8;
    int workers = 2;
    int replaysPerWorker = 1000;
    int secondsMax = 300;
    int listenBacklog = 0;  // 0: the server's own
};

// User and system time of a process, with its children that it has reaped
// when `reaped`, in seconds; 0 when it is gone.
double processCpu(int pid, bool reaped) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    // After the name: state is the 3rd field of the line, utime the 14th.
    if (fields.size() < 15) return 0;
    double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    if (reaped) ticks += std::stod(fields[13]) + std::stod(fields[14]);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The whole processor time of the server: its own, its workers' that have
// ended and those still running.
double serverTreeCpu(const BoardsProcess& server) {
    double total = processCpu(server.pid(), true);
    for (int child : server.children()) total += processCpu(child, false);
    return total;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Samples {
    std::mutex mutex;
    std::vector<double> ms;
    void add(double v) {
        std::lock_guard<std::mutex> lock(mutex);
        ms.push_back(v);
    }
    double pct(double p) {
        std::lock_guard<std::mutex> lock(mutex);
        if (ms.empty()) return 0;
        std::sort(ms.begin(), ms.end());
        return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
    }
};

std::atomic<int> wrong{0};
std::atomic<int> busyRetries{0};
std::atomic<int> connectionRetries{0};

// A kept-alive connection the server has just closed fails the request;
// posts are idempotent on the server, so the client sends it once more on a
// new connection, as a browser would. Counted and reported.
template <class Send>
httplib::Result once(Send send) {
    httplib::Result r = send();
    if (!r && (r.error() == httplib::Error::Read || r.error() == httplib::Error::Write)) {
        ++connectionRetries;
        r = send();
    }
    return r;
}

void check(const char* what, const httplib::Result& r, int status, const char* code = nullptr) {
    if (!r) {
        std::fprintf(stderr, "%s: no answer (%s)\n", what, httplib::to_string(r.error()).c_str());
        ++wrong;
        return;
    }
    bool ok = r->status == status;
    if (ok && code != nullptr) ok = json::parse(r->body, nullptr, false).value("error", "") == code;
    if (!ok) {
        if (wrong++ < 10)
            std::fprintf(stderr, "%s: answered %d %s\n", what, r->status, r->body.c_str());
    }
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const int v = std::atoi(argv[i + 1]);
        if (v <= 0) return false;
        if (a == "--posts")
            o.posts = v;
        else if (a == "--clients")
            o.clients = v;
        else if (a == "--fresh-runs")
            o.freshRuns = v;
        else if (a == "--workers")
            o.workers = v;
        else if (a == "--replays-per-worker")
            o.replaysPerWorker = v;
        else if (a == "--seconds-max")
            o.secondsMax = v;
        else if (a == "--listen-backlog")
            o.listenBacklog = v;
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: yarrowfell-boards-load [--posts N] [--clients N] [--fresh-runs N] "
                     "[--workers N] [--replays-per-worker N] "
                     "[--seconds-max S] [--listen-backlog N]\n");
        return 2;
    }
    // Stops by itself, whatever happens to the servers: an alarm, not a
    // thread, because the recorded runs are made in forked children and a
    // fork must not happen while another thread may hold a lock. The servers
    // it started are told to go when it dies.
    signal(SIGALRM, [](int) {
        static const char line[] = "yarrowfell-boards-load: ran out of time; stopped\n";
        (void)!write(2, line, sizeof line - 1);
        _exit(3);
    });
    alarm(static_cast<unsigned>(o.secondsMax));

    // Genuine runs, half endless and half boss rush, each made in a child process.
    std::vector<RecordedRun> runs;
    for (int i = 0; i < o.freshRuns; ++i) {
        const RecordedRun& r = RecordedRuns::get(i % 2 == 0 ? "endless" : "bossrush", 300 + i);
        if (r.board.empty()) {
            std::fprintf(stderr, "run %d (%s seed %ld) posted no score; skipped\n", i,
                         r.scene.c_str(), r.seed);
            continue;
        }
        runs.push_back(r);
    }
    if (runs.empty()) return 1;

    // Calibration: the first run replayed right here, with no server around it.
    const double c0 = cpuSeconds();
    const ReplayVerdict calib = ReplayVerifier("").verify(runs[0].text, ReplayLimits{});
    const double calibration = cpuSeconds() - c0;
    if (!calib.ok()) {
        std::fprintf(stderr, "calibration replay refused: %s\n", calib.message.c_str());
        return 1;
    }

    RedisServer redis;
    BoardsProcess server;
    // Every client comes from 127.0.0.1 here, as many players behind one
    // proxy would: the limits per address are off.
    std::vector<std::string> flags = {"--workers",
                                      std::to_string(o.workers),
                                      "--replays-per-worker",
                                      std::to_string(o.replaysPerWorker),
                                      "--posts-per-minute",
                                      "0",
                                      "--requests-per-minute",
                                      "0",
                                      "--connections-per-address",
                                      "0",
                                      "--http-threads",
                                      std::to_string(o.clients + 8)};
    // Set to compare with a small backlog (cpp-httplib's was 5).
    if (o.listenBacklog > 0) {
        flags.push_back("--listen-backlog");
        flags.push_back(std::to_string(o.listenBacklog));
    }
    if (!redis.start() || !server.start(YF_BOARDS_PROGRAM, redis.port(), flags)) {
        std::fprintf(stderr, "could not start redis-server and yarrowfell-boards\n");
        return 1;
    }
    auto client = [&] {
        auto c = server.client();
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        return c;
    };
    auto scores = [](const RecordedRun& r) { return "/v1/boards/" + r.board + "/scores"; };

    // Phase 1: every genuine run and a tampered copy of each, all replayed.
    Samples replayed;
    const double tree1 = serverTreeCpu(server);
    const double own1 = cpuSeconds();
    const double t1 = now();
    {
        std::vector<std::thread> threads;
        std::atomic<size_t> next{0};
        for (int c = 0; c < std::min<int>(o.clients, static_cast<int>(runs.size()) * 2); ++c) {
            threads.emplace_back([&] {
                auto http = client();
                for (size_t i; (i = next++) < runs.size() * 2;) {
                    const RecordedRun& r = runs[i / 2];
                    std::string text = r.text;
                    if (i % 2 == 1)
                        text.replace(
                            text.find("# hash ") + 7, 4,
                            text.substr(text.find("# hash ") + 7, 4) == "0000" ? "1111" : "0000");
                    const std::string body =
                        RecordedRuns::postBody(RecordedRuns::playerId(static_cast<int>(i / 2)),
                                               "Load", r.score, text)
                            .dump();
                    const double s = now();
                    // Every worker busy: come back as the answer says, as the hosts do.
                    auto sendIt = [&] {
                        return http->Post(scores(r).c_str(), body, "application/json");
                    };
                    httplib::Result res = once(sendIt);
                    for (int tries = 0; res && res->status == 503 && tries < 50; ++tries) {
                        ++busyRetries;
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                        res = once(sendIt);
                    }
                    replayed.add((now() - s) * 1000);
                    if (i % 2 == 0)
                        check("genuine run", res, 200);
                    else
                        check("tampered run", res, 422, "tampered");
                }
            });
        }
        for (auto& t : threads) t.join();
    }
    const double phase1 = now() - t1;
    const double treeCpu = serverTreeCpu(server) - tree1;
    const double ownCpu = cpuSeconds() - own1;
    const json stats1 = json::parse(server.client()->Get("/v1/health")->body, nullptr, false);

    // Phase 2: the bulk, answered from the run index and the boards.
    Samples indexed;
    Samples reads;
    std::atomic<int> postsDone{0};
    const double t2 = now();
    {
        std::vector<std::thread> threads;
        for (int c = 0; c < o.clients; ++c) {
            threads.emplace_back([&, c] {
                auto http = client();
                unsigned seed = 977u * static_cast<unsigned>(c) + 1;
                while (postsDone++ < o.posts) {
                    seed = seed * 1103515245u + 12345u;
                    const int kind = static_cast<int>((seed >> 16) % 10);
                    const size_t owner = (seed >> 8) % runs.size();
                    const RecordedRun& r = runs[owner];
                    const std::string me = RecordedRuns::playerId(static_cast<int>(owner));
                    const std::string other = RecordedRuns::playerId(1000 + c);
                    const double s = now();
                    if (kind < 2) {
                        auto res = once([&] {
                            return http->Get(("/v1/boards/" + r.board + "?top=10").c_str());
                        });
                        reads.add((now() - s) * 1000);
                        check("board read", res, 200);
                        --postsDone;  // reads come on top of the posts
                        continue;
                    }
                    json body;
                    int status = 200;
                    const char* code = nullptr;
                    if (kind < 5) {
                        body = RecordedRuns::postBody(me, "Load", r.score, r.text);  // a retry
                    } else if (kind < 7) {
                        body = RecordedRuns::postBody(me, "Load", r.score + 1, r.text);
                        status = 409;
                        code = "score_mismatch";
                    } else if (kind < 9) {
                        body = RecordedRuns::postBody(other, "Thief", r.score, r.text);
                        status = 409;
                        code = "replay_taken";
                    } else {
                        body =
                            RecordedRuns::postBody(other, "Junk", 5, "# yarrowfell recording 7\n");
                        status = 422;
                        code = "format_version";
                    }
                    const std::string text = body.dump();
                    auto res = once(
                        [&] { return http->Post(scores(r).c_str(), text, "application/json"); });
                    indexed.add((now() - s) * 1000);
                    check("indexed post", res, status, code);
                }
            });
        }
        for (auto& t : threads) t.join();
    }
    const double phase2 = now() - t2;
    const json stats = json::parse(server.client()->Get("/v1/health")->body, nullptr, false);

    const long replays = stats1.value("replays", 0L);
    const double replayCpu = stats1.value("replayCpuSeconds", 0.0);
    const double perReplayCore = replayCpu > 0 ? static_cast<double>(replays) / replayCpu : 0;
    const double perCore = treeCpu > 0 ? static_cast<double>(replays) / treeCpu : 0;
    std::printf(
        "yarrowfell-boards load run: %d clients, %d workers (%d replays each before a fresh "
        "one), %zu genuine runs\n",
        o.clients, o.workers, o.replaysPerWorker, runs.size());
    std::printf("calibration: one replay in this process          %8.1f ms CPU (%d frames)\n",
                calibration * 1000, calib.frames);
    std::printf("phase 1: %ld posts replayed in %.2f s\n", replays, phase1);
    std::printf("  replay CPU in the workers, mean               %8.1f ms  (%.2f x calibration)\n",
                replays > 0 ? replayCpu / static_cast<double>(replays) * 1000 : 0,
                replays > 0 ? replayCpu / static_cast<double>(replays) / calibration : 0);
    std::printf("  server and workers' whole CPU, per replay     %8.1f ms  (%.2f x calibration)\n",
                replays > 0 ? treeCpu / static_cast<double>(replays) * 1000 : 0,
                replays > 0 ? treeCpu / static_cast<double>(replays) / calibration : 0);
    std::printf(
        "  replays verified per second per core          %8.1f  (%.2f of 1 / calibration)\n",
        perCore, perCore * calibration);
    std::printf("  the same counting the replays' own CPU only   %8.1f\n", perReplayCore);
    std::printf("  this load program's own CPU (the clients)     %8.2f s\n", ownCpu);
    std::printf("  replays per second (wall, all workers)        %8.1f\n",
                static_cast<double>(replays) / phase1);
    std::printf("  posts sent again after a busy answer          %8d\n", busyRetries.load());
    std::printf(
        "  post latency p50 / p99                        %8.1f / %.1f ms  (%.2f / %.2f x "
        "calibration)\n",
        replayed.pct(0.5), replayed.pct(0.99), replayed.pct(0.5) / 1000 / calibration,
        replayed.pct(0.99) / 1000 / calibration);
    std::printf("phase 2: %d posts and %zu reads in %.2f s (%.0f requests/s)\n", o.posts,
                reads.ms.size(), phase2,
                static_cast<double>(o.posts + static_cast<int>(reads.ms.size())) / phase2);
    std::printf("  indexed post latency p50 / p99                %8.2f / %.2f ms\n",
                indexed.pct(0.5), indexed.pct(0.99));
    std::printf("  board read latency p50 / p99                  %8.2f / %.2f ms\n", reads.pct(0.5),
                reads.pct(0.99));
    std::printf(
        "  replays run in phase 2                        %8ld (all answered from the run index)\n",
        stats.value("replays", 0L) - replays);
    std::printf("requests sent again on a new connection         %8d\n", connectionRetries.load());
    std::printf("wrong answers: %d\n", wrong.load());
    server.stop();
    redis.stop();
    return wrong.load() == 0 && stats.value("replays", 0L) == replays ? 0 : 1;
}
