// The save store under injected I/O faults: a read, write or sync that fails
// (once or from then on) must never make a healthy save look damaged, never
// get it moved aside or written over, and never lose what was flushed.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/FaultVfs.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using Op = FaultVfs::Op;

constexpr int kKeys = 40;

std::string readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int corruptCopies(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        n += e.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    return n;
}

class SqliteStoreFaultTest : public ServicesTest {
protected:
    bool logged(const std::string& part) const {
        for (const std::string& line : env.log.texts()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    void SetUp() override {
        file = env.dir + "/faults.db";
        writeGeneration(1);
        pristine = readBytes(file);
    }

    void writeGeneration(int gen, const std::string& vfs = "") {
        SqliteKeyValueStore s(file, vfs);
        for (int k = 0; k < kKeys; ++k) s.setInteger("k" + std::to_string(k), gen * 1000 + k);
        s.setInteger("gen", gen);
        s.flush();
        ASSERT_TRUE(s.lastFlushSucceeded());
    }

    // Every key of one generation, or the test fails.
    int storedGeneration() {
        SqliteKeyValueStore s(file);
        EXPECT_TRUE(s.movedAsideTo().empty());
        EXPECT_FALSE(s.inMemory());
        const int gen = s.getInteger("gen", -1);
        int wrong = 0;
        for (int k = 0; k < kKeys; ++k) {
            wrong += s.getInteger("k" + std::to_string(k), -1) != gen * 1000 + k;
        }
        EXPECT_EQ(wrong, 0) << "a generation must be there whole, generation " << gen;
        return gen;
    }

    // How many calls of `op` opening the save makes.
    int callsToOpen(Op op) {
        FaultVfs counter;
        SqliteKeyValueStore s(file, counter.name());
        return counter.calls(op);
    }

    std::string file;
    std::string pristine;
};

struct ReadFault {
    const char* name;
    int rc;
};
// EIO from pread reaches SQLite as CORRUPTFS, which it reports as damage.
const ReadFault kReadFaults[] = {
    {"EIO", SQLITE_IOERR_CORRUPTFS},
    {"read error", SQLITE_IOERR_READ},
    {"no memory", SQLITE_IOERR_NOMEM},
};

}  // namespace

TEST_F(SqliteStoreFaultTest, aReadThatFailsOnceAtOpenIsRetriedAndTheSaveIsKept) {
    // The reads of opening, and the first read of a key after it.
    const int reads = callsToOpen(Op::READ) + 1;
    ASSERT_GE(reads, 3);
    for (const ReadFault& fault : kReadFaults) {
        for (int nth = 1; nth <= reads; ++nth) {
            SCOPED_TRACE(std::string(fault.name) + " at read " + std::to_string(nth));
            env.log.clear();
            FaultVfs vfs;
            vfs.failAt(Op::READ, nth, fault.rc);
            {
                SqliteKeyValueStore s(file, vfs.name());
                EXPECT_TRUE(s.movedAsideTo().empty());
                EXPECT_FALSE(s.inMemory());
                EXPECT_TRUE(s.notSavedReason().empty());
                EXPECT_EQ(s.getInteger("gen", -1), 1);
                EXPECT_EQ(s.getInteger("k7", -1), 1007);
                EXPECT_EQ(vfs.injected(), 1);
            }
            EXPECT_EQ(corruptCopies(env.dir), 0);
            EXPECT_TRUE(logged("later try") || logged("trying again")) << "the retry is told";
        }
    }
    writeGeneration(2);
    EXPECT_EQ(storedGeneration(), 2) << "the kept save goes on being written";
}

TEST_F(SqliteStoreFaultTest, aReadThatKeepsFailingLeavesTheFileAsItIsAndSavesNothing) {
    const int reads = callsToOpen(Op::READ);
    for (const ReadFault& fault : kReadFaults) {
        for (int nth : {1, reads / 2, reads}) {
            SCOPED_TRACE(std::string(fault.name) + " from read " + std::to_string(nth));
            env.log.clear();
            FaultVfs vfs;
            vfs.failAt(Op::READ, nth, fault.rc, true);
            {
                SqliteKeyValueStore s(file, vfs.name());
                EXPECT_TRUE(s.movedAsideTo().empty());
                EXPECT_TRUE(s.inMemory());
                EXPECT_EQ(s.notSavedReason(), "the save file could not be read");
                // The run goes on; what it writes stays in memory.
                s.setInteger("gen", 99);
                s.flush();
                EXPECT_FALSE(s.lastFlushSucceeded()) << "nothing may say it was saved";
                EXPECT_EQ(s.getInteger("gen", -1), 99);
            }
            EXPECT_EQ(readBytes(file), pristine) << "not one byte of the save changed";
            EXPECT_EQ(corruptCopies(env.dir), 0);
            EXPECT_TRUE(logged("left exactly as it is"));
            EXPECT_TRUE(logged("will not be saved"));
        }
    }
    EXPECT_EQ(storedGeneration(), 1) << "once the disk reads again, the save is all there";
}

TEST_F(SqliteStoreFaultTest, readsThatStartFailingDuringPlayWriteNothingOverTheSave) {
    const int reads = callsToOpen(Op::READ);
    for (const ReadFault& fault : kReadFaults) {
        SCOPED_TRACE(fault.name);
        FaultVfs vfs;
        {
            SqliteKeyValueStore s(file, vfs.name());
            ASSERT_FALSE(s.inMemory());
            vfs.failAt(Op::READ, 1, fault.rc, true);
            EXPECT_EQ(s.getInteger("gen", -1), -1) << "a key that can't be read is its fallback";
            s.setInteger("gen", 77);
            s.flush();
            EXPECT_FALSE(s.lastFlushSucceeded());
        }
        EXPECT_GT(vfs.calls(Op::READ), reads);
        EXPECT_EQ(readBytes(file), pristine);
        EXPECT_EQ(corruptCopies(env.dir), 0);
    }
    EXPECT_EQ(storedGeneration(), 1);
}

// Each write and each sync of a flush fails in turn, once or from then on,
// as an I/O error or a full disk.
TEST_F(SqliteStoreFaultTest, aFailedWriteOrSyncInAFlushIsReportedAndKeepsTheLastFlush) {
    struct WriteFault {
        Op op;
        int rc;
    };
    const WriteFault faults[] = {
        {Op::WRITE, SQLITE_IOERR_WRITE},
        {Op::WRITE, SQLITE_FULL},
        {Op::SYNC, SQLITE_IOERR_FSYNC},
    };
    int gen = 1;
    for (const WriteFault& fault : faults) {
        // How many calls of the kind one flush makes.
        int perFlush = 0;
        {
            FaultVfs counter;
            SqliteKeyValueStore s(file, counter.name());
            const int before = counter.calls(fault.op);
            ++gen;
            for (int k = 0; k < kKeys; ++k) s.setInteger("k" + std::to_string(k), gen * 1000 + k);
            s.setInteger("gen", gen);
            s.flush();
            perFlush = counter.calls(fault.op) - before;
        }
        ASSERT_GE(perFlush, 1);
        for (bool persist : {false, true}) {
            for (int nth = 1; nth <= perFlush; ++nth) {
                SCOPED_TRACE("call " + std::to_string(nth) + " of " + std::to_string(perFlush) +
                             (persist ? ", and every later one" : ", once") + ", code " +
                             std::to_string(fault.rc) + " on " +
                             (fault.op == Op::SYNC ? "sync" : "write"));
                const int next = gen + 1;
                {
                    FaultVfs vfs;
                    SqliteKeyValueStore s(file, vfs.name());
                    ASSERT_FALSE(s.inMemory());
                    // Armed before the writes: SQLite writes its journal as
                    // soon as a page changes, long before the commit.
                    vfs.failAt(fault.op, nth, fault.rc, persist);
                    for (int k = 0; k < kKeys; ++k) {
                        s.setInteger("k" + std::to_string(k), next * 1000 + k);
                    }
                    s.setInteger("gen", next);
                    s.flush();
                    EXPECT_FALSE(s.lastFlushSucceeded());
                    EXPECT_GE(vfs.injected(), 1);
                    vfs.clear();
                    // The game's next save writes every value again.
                    for (int k = 0; k < kKeys; ++k) {
                        s.setInteger("k" + std::to_string(k), next * 1000 + k);
                    }
                    s.setInteger("gen", next);
                    s.flush();
                    EXPECT_TRUE(s.lastFlushSucceeded()) << "a failed flush must not stop the next";
                }
                EXPECT_EQ(corruptCopies(env.dir), 0);
                EXPECT_EQ(storedGeneration(), next);
                gen = next;
            }
        }
    }
}

// A flush that fails and is never retried (the game quits at once) leaves
// the last good flush whole.
TEST_F(SqliteStoreFaultTest, aStoreClosedOnAFailingDiskKeepsTheLastGoodFlush) {
    for (Op op : {Op::WRITE, Op::SYNC}) {
        SCOPED_TRACE(op == Op::WRITE ? "writes fail" : "syncs fail");
        {
            FaultVfs vfs;
            SqliteKeyValueStore s(file, vfs.name());
            s.setInteger("gen", 50);
            for (int k = 0; k < kKeys; ++k) s.setInteger("k" + std::to_string(k), 50000 + k);
            vfs.failAt(op, 1, op == Op::WRITE ? SQLITE_FULL : SQLITE_IOERR_FSYNC, true);
            s.flush();
            EXPECT_FALSE(s.lastFlushSucceeded());
        }  // the closing commit fails too
        EXPECT_EQ(storedGeneration(), 1);
        EXPECT_EQ(corruptCopies(env.dir), 0);
    }
}

TEST_F(SqliteStoreFaultTest, contentDamageIsStillMovedAsideThroughAWatchedDisk) {
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096 + 8);  // into the table's page: garbage cells
        for (int i = 0; i < 300; ++i) f.put(static_cast<char>(0xA5));
    }
    const std::string damagedBytes = readBytes(file);
    FaultVfs vfs;  // armed with nothing: a disk that reads fine
    SqliteKeyValueStore s(file, vfs.name());
    EXPECT_EQ(s.movedAsideTo(), file + ".corrupt-1");
    EXPECT_FALSE(s.inMemory());
    EXPECT_EQ(readBytes(file + ".corrupt-1"), damagedBytes);
}

// A database SQLite itself refuses without any I/O error (a file format of a
// newer SQLite) is neither damage nor worth waiting for: it is left alone at
// once and the run goes on in memory.
TEST_F(SqliteStoreFaultTest, aFileFormatFromANewerSqliteIsLeftAloneWithoutRetrying) {
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(44);  // the schema format number: 1 to 4 are known
        const char future[4] = {0, 0, 0, 9};
        f.write(future, 4);
    }
    const std::string bytes = readBytes(file);
    env.log.clear();
    {
        SqliteKeyValueStore s(file);
        EXPECT_TRUE(s.inMemory());
        EXPECT_TRUE(s.movedAsideTo().empty());
        EXPECT_EQ(s.notSavedReason(), "the save file could not be read");
    }
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_EQ(corruptCopies(env.dir), 0);
    EXPECT_TRUE(logged("can't be opened by this program"));
    EXPECT_FALSE(logged("trying again")) << "nothing to wait for";
}
