/*
 * Starts the external programs the tests talk to and produces recorded runs to post to them. A
 * RedisServer has to be up first, because its port is an argument of BoardsServer::start, whose
 * own port in turn feeds each client. RecordedRuns::get forks a child that plays through
 * recordHere and hands its result back through two files in a temporary directory. Finished runs
 * stay in a map for the life of the process, so tests asking for the same run share one recording.
 */
#include "boards/BoardsFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "app/GameSession.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"

namespace {

std::string tempDir(const std::string& what) {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string of its
    // own. A failure comes back as an empty string.
    std::string pattern = (std::filesystem::temp_directory_path() / ("yf-" + what + "-XXXXXX")).string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : "";
}

std::string assetDir() {
    const char* env = std::getenv("YF_ASSET_DIR");
    return env != nullptr ? env : "";
}

}  // namespace

bool RedisServer::start(int port) {
    // A restart of the same object reuses the directory made the first time.
    if (dir.empty()) dir = tempDir("redis");
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A free port can be taken by another process before redis-server binds it, so each
        // attempt picks a new one. A port the caller named gets a single attempt, since moving
        // elsewhere would break whoever holds the old number.
        portNumber = port != 0 ? port : ChildProcess::freePort();
        if (!process.start({"redis-server", "--port", std::to_string(portNumber), "--bind", "127.0.0.1",
                            "--save", "", "--appendonly", "no", "--dir", dir, "--daemonize", "no"})) {
            return false;
        }
        // Ready once it answers a ping.
        for (int i = 0; i < 200; ++i) {
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<uint16_t>(portNumber));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            // An accepted connection is the whole test; no Redis command is sent. With 200 tries
            // 25 ms apart, an attempt waits about 5 seconds.
            const bool open = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(s);
            if (open) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        process.stop();
        if (port != 0) return false;
    }
    return false;
}

bool BoardsServer::start(int redisPort, const std::vector<std::string>& extraFlags) {
    std::vector<std::string> argv = {YF_BOARDS_PROGRAM, "--port", "0", "--redis",
                                     "127.0.0.1:" + std::to_string(redisPort), "--assets", assetDir()};
    argv.insert(argv.end(), extraFlags.begin(), extraFlags.end());
    if (!process.start(argv)) return false;
    std::string line;
    while (process.readLine(&line, 20000)) {
        if (line.rfind("listening on ", 0) == 0) {
            portNumber = std::atoi(line.c_str() + line.rfind(':') + 1);
            return portNumber > 0;
        }
    }
    return false;
}

std::unique_ptr<httplib::Client> BoardsServer::client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", portNumber);
    // Two minutes for reading, because a post is answered after the server has replayed the run.
    c->set_read_timeout(120, 0);
    c->set_connection_timeout(5, 0);
    return c;
}

namespace {

// Plays and records one run in this process; writes the recording to `file`
// and "<board> <score>" of the game's last post to `file`.post.
void recordHere(const std::string& scene, long seed, int frames, const std::string& file) {
    AppOptions options;
    options.headless = true;
    options.scene = scene;
    options.seed = seed;
    options.autoplay = true;
    options.recordFile = file;
    headless::HeadlessPlatform platform(assetDir());
    engine::SqliteKeyValueStore store(":memory:");
    platform.setStore(&store);
    platform.install();
    GameSession session(options);
    if (!session.start()) return;
    engine::Director* director = engine::Director::getInstance();
    // The battle is the first child of the running scene. An endless run ends when lost, a boss
    // rush when cleared or lost; any other screen counts as still going.
    auto ended = [&] {
        engine::Scene* s = director->getRunningScene();
        engine::Node* screen = s != nullptr && !s->getChildren().empty() ? s->getChildren().front() : nullptr;
        if (auto* e = dynamic_cast<BattleEndless*>(screen)) return e->isLostFlg();
        if (auto* b = dynamic_cast<BattleBossRush*>(screen)) return b->isClearFlg() || b->isLostFlg();
        return false;
    };
    // Without a frame count the run is cut off at 108000 frames, 30 minutes of play at 60 steps a
    // second.
    const int limit = frames > 0 ? frames : 60 * 60 * 30;
    for (int frame = 0; frame < limit && (frames > 0 || !ended()); ++frame) {
        session.applyTouches(frame);
        platform.step(1.0f / 60.0f);
    }
    session.delegate().applicationDidEnterBackground();
    session.finish();
    std::ofstream post(file + ".post");
    for (const auto& call : platform.host.calls()) {
        if (call.method == "postScoreCenter") post << call.args[0] << " " << call.args[1] << "\n";
    }
    director->reset();
}

}  // namespace

const RecordedRun& RecordedRuns::get(const std::string& scene, long seed, int frames) {
    static std::map<std::string, RecordedRun> made;
    const std::string key = scene + "/" + std::to_string(seed) + "/" + std::to_string(frames);
    // Handing out references is sound because a std::map does not move its elements when others
    // are added.
    if (auto it = made.find(key); it != made.end()) return it->second;

    RecordedRun run;
    run.scene = scene;
    run.seed = seed;
    const std::string dir = tempDir("rec");
    const std::string file = dir + "/run.rec";
    // The game keeps some state for the whole process, so each run is made
    // in a child of its own, the way a player's game starts fresh: this test
    // process never plays itself.
    const pid_t child = fork();
    if (child == 0) {
        recordHere(scene, seed, frames, file);
        // _exit skips the exit handlers and stdio buffers inherited from the test process. The
        // files are complete by then, as the streams closed when recordHere returned.
        _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    run.text = text.str();
    std::ifstream post(file + ".post");
    std::string board;
    long score = -1;
    // Each pass overwrites the last, so the final post wins. With no post the board stays empty
    // and the score -1.
    while (post >> board >> score) {
        run.board = board;
        run.score = score;
    }
    std::filesystem::remove_all(dir);
    return made.emplace(key, run).first->second;
}

nlohmann::json postBody(const std::string& player, const std::string& name, long score,
                        const std::string& recording) {
    return {{"player", player}, {"name", name}, {"score", score}, {"recording", recording}};
}

std::string playerId(int n) {
    char text[33];
    // Four groups of eight digits plus the terminator fill the 33 bytes. For n = 1 the id is
    // 5eed000100abcdef9e3779b100012345; the first group alone keeps ids apart.
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", 0x5eed0000u + static_cast<unsigned>(n), 0xabcdefu,
                  static_cast<unsigned>(n) * 2654435761u, 0x12345u);
    return text;
}
