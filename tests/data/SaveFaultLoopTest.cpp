// The fault loop: a scripted play session of the game's saves runs again and
// again with one injected I/O fault each time, at a random read, write or
// sync, once or from then on, as an I/O error or a full disk. After each
// run the save must open as it is (nothing moved aside) and hold exactly the
// values of one save at or after the last flush that reported success:
// nothing flushed is lost, nothing is a mix. YF_FAULT_POINTS sets how many
// runs (CI runs a few hundred; scripts/soak.sh many more).

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveData.h"
#include "Data/SaveKeys.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/FaultVfs.h"
#include "support/SaveSnapshot.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using Op = FaultVfs::Op;

constexpr int kSaves = 10;
constexpr long kDefaultRuns = 300;

long runsWanted() {
    const char* env = std::getenv("YF_FAULT_POINTS");
    const long n = env != nullptr ? std::strtol(env, nullptr, 10) : 0;
    return n > 0 ? n : kDefaultRuns;
}

// What one session saw: the values meant by every save attempted, and the
// index of the last one whose flush reported success (0: the start).
struct Session {
    std::vector<SaveSnapshot> attempts;  // [0] is the save as it was at the start
    size_t lastGood = 0;
};

class SaveFaultLoopTest : public ServicesTest {
protected:
    void SetUp() override {
        file = env.dir + "/loop.db";
        SqliteKeyValueStore s(file);
        s.setInteger(SaveKeys::TOTAL_KILL, 5);
        s.setInteger(SaveKeys::record(0), 300);
        s.flush();
    }

    void useStore(SqliteKeyValueStore* store) {
        engine::Services s = engine::services();
        s.store = store;
        engine::installServices(s);
        env.resetGlobal();
        Global::instance()->saveData.doLoad();
    }

    // The session; `arm` is called once the store is open, to arm a fault
    // that must hit opening too (nullptr: armed before the open).
    Session play(FaultVfs& vfs) {
        Session r;
        {
            SqliteKeyValueStore store(file, vfs.name());
            useStore(&store);
            r.attempts.push_back(snapshotSaveKeys(store));
            for (int i = 0; i < kSaves; ++i) {
                SaveData& save = Global::instance()->saveData;
                for (int k = 0; k <= i % 3; ++k) save.addTotalKillNum();
                if (i % 2 == 0) save.updateRecord(static_cast<SaveData::RECORD>(i % 14), 700 - i);
                if (i % 4 == 3) save.updateQuestClearIndex(i / 4 + 1);
                save.setBgmVolume(i % 11);
                // What this save means to write: the memory the game holds.
                SaveSnapshot meant = r.attempts.back();
                meant[SaveKeys::TOTAL_KILL] = save.totalKillNum;
                meant[SaveKeys::QUEST_CLEAR] = save.questClearIndex;
                meant[SaveKeys::BGM_VOLUME] = save.bgmVolume;
                meant[SaveKeys::SOUND_VOLUME] = save.soundVolume;
                meant[SaveKeys::BACK_COLOR] = save.backColor;
                meant[SaveKeys::PLAY_TIME] = save.playTime;
                meant[SaveKeys::NOW_CHARA] = save.nowCharaId;
                meant[SaveKeys::SLING_REVERSE] = save.slingReverseFlg ? 1 : 0;
                for (int k = 0; k < SaveData::RECORD_NUM; ++k) {
                    if (save.records[k] > 0) meant[SaveKeys::record(k)] = save.records[k];
                }
                save.doSave();
                r.attempts.push_back(meant);
                if (store.lastFlushSucceeded() && !save.updateFlg)
                    r.lastGood = r.attempts.size() - 1;
            }
        }  // closing commits what a failed save left pending, if the disk lets it
        env.install();
        return r;
    }

    std::string readAll() {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void restore(const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        fs::remove(file + "-journal");
    }

    std::string file;
};

}  // namespace

TEST_F(SaveFaultLoopTest, noInjectedFaultLosesAFlushedSave) {
    const std::string start = readAll();
    // How many calls of each kind one clean session makes.
    int callsPerSession[3] = {0, 0, 0};
    {
        FaultVfs counter;
        const Session clean = play(counter);
        ASSERT_EQ(clean.lastGood, static_cast<size_t>(kSaves))
            << "every save passes on a sound disk";
        for (Op op : {Op::READ, Op::WRITE, Op::SYNC}) {
            callsPerSession[static_cast<int>(op)] = counter.calls(op);
        }
    }
    ASSERT_GT(callsPerSession[1], kSaves);

    const int codes[][3] = {
        {SQLITE_IOERR_CORRUPTFS, SQLITE_IOERR_READ, SQLITE_IOERR_NOMEM},  // reads
        {SQLITE_IOERR_WRITE, SQLITE_FULL, SQLITE_IOERR_WRITE},            // writes
        {SQLITE_IOERR_FSYNC, SQLITE_IOERR_FSYNC, SQLITE_IOERR_FSYNC},     // syncs
    };
    std::mt19937 rng(20261224);
    const long runs = runsWanted();
    long injected = 0;
    for (long run = 0; run < runs; ++run) {
        restore(start);
        const Op op = static_cast<Op>(rng() % 3);
        const int kind = static_cast<int>(op);
        const int nth = 1 + static_cast<int>(rng() % static_cast<unsigned>(callsPerSession[kind]));
        const int code = codes[kind][rng() % 3];
        // A read that keeps failing from the open on only repeats the
        // unit test's case at the cost of its pauses: reads fail once.
        const bool persist = op != Op::READ && rng() % 2 == 0;
        const std::string what = "run " + std::to_string(run) + ": call " + std::to_string(nth) +
                                 " of " + std::to_string(callsPerSession[kind]) + " " +
                                 (op == Op::READ    ? "reads"
                                  : op == Op::WRITE ? "writes"
                                                    : "syncs") +
                                 " fails with " + std::to_string(code) +
                                 (persist ? " from then on" : " once");
        Session session;
        {
            FaultVfs vfs;
            vfs.failAt(op, nth, code, persist);
            session = play(vfs);
            injected += vfs.injected();
        }
        SqliteKeyValueStore after(file);
        ASSERT_TRUE(after.movedAsideTo().empty()) << what;
        ASSERT_FALSE(after.inMemory()) << what;
        const SaveSnapshot found = snapshotSaveKeys(after);
        bool matches = false;
        for (size_t i = session.lastGood; i < session.attempts.size() && !matches; ++i) {
            matches = found == session.attempts[i];
        }
        EXPECT_TRUE(matches) << what << "\nfound " << describeSnapshot(found) << "\nlast good save "
                             << describeSnapshot(session.attempts[session.lastGood]);
    }
    std::printf("fault loop: %ld runs, %ld faults injected, every flushed save kept\n", runs,
                injected);
    EXPECT_GE(injected, runs) << "every run met its fault";
}
