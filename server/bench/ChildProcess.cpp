/*
 * Forks and execs a program with its stdout on a pipe, hands that output back by lines, and ends
 * the program with a signal and a wait. start() sets pid and out, readLine() moves bytes from out
 * into buffered, and stop() resets all three, so the object can then be started again. Calling
 * start() while a child runs would overwrite its pid and pipe, so stop() has to come first.
 */
#include "server/bench/ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const std::vector<std::string>& args) {
    int pipeFds[2];
    // Both ends close on exec; the copy dup2 makes on descriptor 1 does not carry that flag, so it
    // is what the new program keeps.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    // execvp wants writable char pointers. They point into this copy, which must stay unchanged
    // from here on.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        // A test that dies half-way takes its servers with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeFds[1], 1);
        execvp(argv[0], argv.data());
        // Reached when execvp fails. start() has still returned true in the parent, and the
        // failure shows up as readLine() finding the end of the stream.
        _exit(127);
    }
    // While the parent held this end open, read() would not report the end of the child's output.
    close(pipeFds[1]);
    if (pid < 0) {
        close(pipeFds[0]);
        return false;
    }
    out = pipeFds[0];
    return true;
}

bool ChildProcess::readLine(std::string* line, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One read may bring several lines or part of one: after "a\nb" this call returns "a" and
        // "b" waits for its newline.
        const size_t nl = buffered.find('\n');
        if (nl != std::string::npos) {
            *line = buffered.substr(0, nl);
            buffered.erase(0, nl + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (out < 0 || left.count() <= 0) return false;
        pollfd p{out, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the deadline decides.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(out, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffered.append(chunk, static_cast<size_t>(n));
    }
}

void ChildProcess::stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        // 200 waits of 25 ms give the child about five seconds to end before SIGKILL.
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    if (out >= 0) close(out);
    out = -1;
    buffered.clear();
}

int ChildProcess::freePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then tells which one it took.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = -1;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        port = ntohs(a.sin_port);
    }
    close(s);
    return port;
}

bool ChildProcess::acceptsSoon(int port) {
    for (int i = 0; i < 200; ++i) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool open = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (open) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return false;
}
