// One writer per save: a second store on the same file, in this process or
// in another copy of the game, reads the save but never writes it; paths
// that are not regular files are refused without being touched.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Data/Global.h"
#include "Data/SaveData.h"
#include "Data/SaveKeys.h"
#include "platform/sqlite/SaveFileLock.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveFileLock;
using engine::SqliteKeyValueStore;

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SaveFileLockTest : public ServicesTest {
protected:
    // True if one recorded line holds the whole of `part`; text spread over two lines does not
    // match.
    bool logged(const std::string& part) const {
        for (const std::string& line : env.log.texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::string path(const std::string& name) const { return env.dir + "/" + name; }
};

}  // namespace

TEST_F(SaveFileLockTest, aSecondStoreOnTheSameFileReadsACopyAndWritesNothing) {
    const std::string file = path("shared.db");
    SqliteKeyValueStore first(file);
    first.setInteger(SaveKeys::TOTAL_KILL, 58);
    first.flush();
    ASSERT_TRUE(first.lastFlushSucceeded());
    first.setInteger("pending", 1);  // the first holds an open batch
    // Taken while the first store's batch is still open, so the later comparison covers that
    // state: neither opening, using nor closing the second store may change a byte.
    const std::string before = readBytes(file);

    {
        // The inner scope closes the second store before the bytes are compared, because closing a
        // store normally commits what is pending.
        SqliteKeyValueStore second(file);
        EXPECT_TRUE(second.readOnlyCopy());
        EXPECT_TRUE(second.inMemory());
        EXPECT_EQ(second.notSavedReason(), "the save is in use by another copy of the game");
        EXPECT_EQ(second.getInteger(SaveKeys::TOTAL_KILL, -1), 58)
            << "the copy starts where the player is";
        second.setInteger(SaveKeys::TOTAL_KILL, 3);
        EXPECT_EQ(second.getInteger(SaveKeys::TOTAL_KILL, -1), 3)
            << "the run reads back its own writes";
        second.flush();
        EXPECT_FALSE(second.lastFlushSucceeded()) << "no save may say it was kept";
        EXPECT_TRUE(second.movedAsideTo().empty());
    }
    EXPECT_EQ(readBytes(file), before) << "the copy wrote nothing";
    EXPECT_TRUE(logged("in use by another copy of the game"));
    EXPECT_TRUE(logged("progress made now is not saved"));

    // The first goes on as if nothing happened.
    first.setInteger(SaveKeys::TOTAL_KILL, 60);
    // On POSIX, closing any descriptor of a file drops the fcntl locks the process holds on it.
    // The second store has just closed in this same process, so this flush shows that the first
    // can still write.
    first.flush();
    EXPECT_TRUE(first.lastFlushSucceeded());
    EXPECT_FALSE(first.inMemory());
}

TEST_F(SaveFileLockTest, anotherCopyOfTheGameCanNotRollTheProgressBack) {
    const std::string file = path("progress.db");
    {
        // Closed before the fork: the child must open the save itself, and an SQLite connection
        // must not be carried across a fork.
        SqliteKeyValueStore s(file);
        s.setInteger(SaveKeys::QUEST_CLEAR, 4);  // quest clear index
        s.flush();
    }
    // The pipes fix the order of events. The child opens the save and reports on toParent, the
    // parent opens its second store and sends the go on toChild, the child saves 9 and exits, and
    // only then does the parent try to save 4.
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first copy: plays on and saves better progress while the
        // second one runs.
        SqliteKeyValueStore s(file);
        char c = s.readOnlyCopy() ? 'r' : 'w';
        // Each exit code names the step that failed: 3 the report, 4 the wait for the go, 5 the
        // flush. _exit skips destructors, so the child neither runs the fixture's teardown nor
        // commits anything by closing the store; only the flush counts.
        if (write(toParent[1], &c, 1) != 1) _exit(3);
        if (read(toChild[0], &c, 1) != 1) _exit(4);
        s.setInteger(SaveKeys::QUEST_CLEAR, 9);
        s.flush();
        _exit(s.lastFlushSucceeded() ? 0 : 5);
    }
    char state = 0;
    // Blocks until the child has opened the save, so the store opened below is surely the second
    // one.
    ASSERT_EQ(read(toParent[0], &state, 1), 1);
    EXPECT_EQ(state, 'w') << "the first copy writes";
    {
        SqliteKeyValueStore second(file);
        EXPECT_TRUE(second.readOnlyCopy());
        // Still 4, since the child waits for the go before it writes 9.
        EXPECT_EQ(second.getInteger(SaveKeys::QUEST_CLEAR, -1), 4);
        const char go = 'g';
        ASSERT_EQ(write(toChild[1], &go, 1), 1);
        int status = 0;
        // Waiting for the child to end puts its 9 in the file before the older 4 is written below.
        // Without the wait the two saves could come in either order.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // The second copy's older progress, saved after the first one's.
        second.setInteger(SaveKeys::QUEST_CLEAR, 4);
        second.flush();
        EXPECT_FALSE(second.lastFlushSucceeded());
    }
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
    SqliteKeyValueStore after(file);
    EXPECT_FALSE(after.readOnlyCopy()) << "once the first copy is gone, the next one writes";
    EXPECT_EQ(after.getInteger(SaveKeys::QUEST_CLEAR, -1), 9) << "the better progress stays";
}

// The game's save rules are the same on a copy: the kill count guard still
// decides, and a save that could not be written keeps its update pending.
TEST_F(SaveFileLockTest, theGamesSaveOnACopyFailsAndStaysPending) {
    // The fixture's own store stays open on this path for the whole test, which makes `copy` the
    // second store.
    env.store->setInteger(SaveKeys::TOTAL_KILL, 10);
    env.store->flush();
    SqliteKeyValueStore copy(env.storePath);
    ASSERT_TRUE(copy.readOnlyCopy());
    engine::Services services = engine::services();
    // Only the store is swapped in the copied services; the log stays the recorder, so the failure
    // message can be checked.
    services.store = &copy;
    engine::installServices(services);
    SaveData& save = env.global()->saveData;
    save.doLoad();
    EXPECT_EQ(save.totalKillNum, 10);
    save.addTotalKillNum();
    save.doSave();
    EXPECT_TRUE(env.log.contains("pell doSave failed: the store could not write, will retry."));
    EXPECT_TRUE(save.updateFlg);
    // `copy` is a local, so the fixture's services go back in before it is destroyed and the
    // installed pointer never dangles.
    env.install();
    EXPECT_EQ(env.store->getInteger(SaveKeys::TOTAL_KILL, -1), 10);
}

TEST_F(SaveFileLockTest, pathsThatAreNotRegularFilesAreRefusedAndLeftAlone) {
    // Opening a pipe for reading blocks until a writer comes, and none does here, so the store has
    // to tell the kind of node before a plain open.
    const std::string fifo = path("pipe.db");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string socketPath = path("socket.db");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a short fixed array, so a long temporary folder name could overflow it. The
    // zeroed struct and the copy of one byte less keep the terminator.
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string device = path("device.db");
    fs::create_symlink("/dev/null", device);

    for (const std::string& file : {fifo, socketPath, device}) {
        SCOPED_TRACE(file);
        env.log.clear();
        // fs::status follows links, so for device.db this is the type of /dev/null, a character
        // device, and not of the link.
        const auto kindBefore = fs::status(file).type();
        {
            SqliteKeyValueStore s(file);  // must not hang on the pipe
            EXPECT_TRUE(s.inMemory());
            EXPECT_TRUE(s.movedAsideTo().empty());
            EXPECT_EQ(s.notSavedReason(), "the save path is not a file");
            s.setInteger("k", 1);
            s.flush();
            EXPECT_FALSE(s.lastFlushSucceeded());
        }
        EXPECT_EQ(fs::status(file).type(), kindBefore) << "the node is still what it was";
        EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
        EXPECT_TRUE(logged("is not a regular file"));
    }
    close(sock);
}

TEST_F(SaveFileLockTest, theLockTellsItsStates) {
    const std::string file = path("lock.db");
    SaveFileLock a;
    EXPECT_EQ(a.acquire(file), SaveFileLock::State::LOCKED);
    EXPECT_TRUE(fs::exists(file)) << "a missing file is created, empty";
    // Zero bytes matter: the store takes an empty file for a new save, not for a damaged one.
    EXPECT_EQ(fs::file_size(file), 0u);
    SaveFileLock b;
    // Both locks live in one process, where plain fcntl record locks would not conflict, yet the
    // second must still be turned away.
    EXPECT_EQ(b.acquire(file), SaveFileLock::State::HELD_ELSEWHERE);
    a.release();
    EXPECT_EQ(b.acquire(file), SaveFileLock::State::LOCKED);
    EXPECT_EQ(a.acquire(env.dir), SaveFileLock::State::NOT_REGULAR);
    // A missing file is created but missing folders are not, so this fails instead of locking.
    EXPECT_EQ(a.acquire(path("no/such/folder/x.db")), SaveFileLock::State::FAILED);
    EXPECT_FALSE(a.reason().empty());
}
