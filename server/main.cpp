// yarrowfell-boards: the shared leaderboard server, or (with --replay-worker)
// one of its replay workers. Parses the flags, starts serving and stops on
// SIGINT/SIGTERM; all the work is in BoardServer and ReplayWorker.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/BoardServer.h"
#include "server/ReplayWorker.h"
#include "server/ServerOptions.h"
#include "server/TicketBook.h"

namespace {

BoardServer* running = nullptr;

std::string selfProgram(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : exe.string();
}

}  // namespace

int main(int argc, char** argv) {
    const ServerCommandLine cl =
        parseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!cl.ok) {
        std::fprintf(stderr, "yarrowfell-boards: %s\n%s", cl.error.c_str(),
                     serverCommandLineHelp().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", serverCommandLineHelp().c_str());
        return 0;
    }
    ServerOptions options = cl.options;
    if (!options.ticketKeyFile.empty() && !options.replayWorker) {
        std::string error;
        const std::optional<std::string> key = TicketBook::readKey(options.ticketKeyFile, &error);
        if (!key) {
            std::fprintf(stderr, "yarrowfell-boards: %s\n", error.c_str());
            return 2;
        }
        options.ticketKey = *key;
    }
    if (cl.options.replayWorker) {
        // Only the two pipes and the standard streams belong to a worker.
        for (int fd = ReplayWorker::kReplyFd + 1; fd < 1024; ++fd) close(fd);
        return ReplayWorker::run(cl.options.assetDir);
    }
    signal(SIGPIPE, SIG_IGN);  // a worker or a client gone is an error return, not a kill
    // Stopping from a signal handler is not safe; a thread waits for the
    // signals, blocked in every other thread (set before any is started).
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BoardServer server(options, selfProgram(argv[0]));
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "yarrowfell-boards: can not listen on %s:%d\n",
                     cl.options.host.c_str(), cl.options.port);
        return 1;
    }
    std::printf("listening on %s:%d\n", cl.options.host.c_str(), port);
    std::fflush(stdout);

    running = &server;
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::fprintf(stderr, "yarrowfell-boards: signal %d, stopping\n", sig);
        running->stop();
    });
    const bool served = server.serve();
    if (!served) {
        // stop() was not the reason: let the waiter go too.
        pthread_kill(waiter.native_handle(), SIGTERM);
    }
    waiter.join();
    return served ? 0 : 1;
}
