// Power cuts during play: a scripted session of the game's saves (kills,
// records, quests, settings, two restarts) runs on the crash-simulating VFS,
// and the power goes at one of its I/O events, with the unsynced writes lost
// (or some of them kept) and the write under way torn. After each reboot the
// save must open as it is (nothing moved aside) and hold every value of the
// last flush that returned, or of the flush that was under way: never a mix,
// never less. YF_CRASH_POINTS sets how many crash points each shard tries.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveData.h"
#include "Data/SaveKeys.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/CrashVfs.h"
#include "support/SaveSnapshot.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using Snapshot = SaveSnapshot;

constexpr int kSaves = 36;
constexpr int kShards = 4;
constexpr int kDefaultPointsPerShard = 250;  // 1,000 in all

long pointsPerShard() {
    const char* env = std::getenv("YF_CRASH_POINTS");
    if (env == nullptr) return kDefaultPointsPerShard;
    const long total = std::strtol(env, nullptr, 10);
    return total > 0 ? (total + kShards - 1) / kShards : kDefaultPointsPerShard;
}

// One play session on `vfs`; stops at the power cut. `snaps` gets the
// store's values at the start and after every save whose flush returned;
// `underWay` is set when the power went during a save (the index in snaps
// it would have made).
struct SessionResult {
    std::vector<Snapshot> snaps;
    bool crashedInSave = false;
};

SessionResult playSession(TestServices& env, const std::string& file, CrashVfs& vfs) {
    SessionResult r;
    auto store = std::make_unique<SqliteKeyValueStore>(file, vfs.name());
    auto install = [&env, &store] {
        engine::Services s = engine::services();
        s.store = store.get();
        engine::installServices(s);
        env.resetGlobal();
        Global::instance()->saveData.doLoad();
    };
    install();
    r.snaps.push_back(snapshotSaveKeys(*store));
    for (int i = 0; i < kSaves && !vfs.crashed(); ++i) {
        if (i == 12 || i == 24) {
            // The game is quit and started again.
            store.reset();
            if (vfs.crashed()) break;
            store = std::make_unique<SqliteKeyValueStore>(file, vfs.name());
            install();
            if (vfs.crashed()) break;
        }
        SaveData& save = Global::instance()->saveData;
        for (int k = 0; k < 1 + i % 4; ++k) save.addTotalKillNum();
        if (i % 3 == 0) save.updateRecord(static_cast<SaveData::RECORD>((i / 3) % 14), 900 - i * 7);
        if (i % 5 == 4) save.updateQuestClearIndex(i / 5 + 1);
        save.setSoundVolume(i % 11);
        if (i % 7 == 3) save.slingReverseFlg = !save.slingReverseFlg;
        save.playTime += 37;
        save.doSave();
        if (vfs.crashed()) {
            r.crashedInSave = true;
            break;
        }
        EXPECT_TRUE(store->lastFlushSucceeded()) << "save " << i;
        r.snaps.push_back(snapshotSaveKeys(*store));
    }
    store.reset();
    env.install();
    return r;
}

class SaveCrashTest : public ServicesTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        file = env.dir + "/crash.db";
        // A player who has played a little: the kill guard lets saves pass.
        SqliteKeyValueStore s(file);
        s.setInteger(SaveKeys::TOTAL_KILL, 5);
        s.setInteger(SaveKeys::QUEST_CLEAR, 1);
        s.setInteger(SaveKeys::record(1), 400);
        s.flush();
    }
    std::string readAll(const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    void writeAll(const std::string& f, const std::string& bytes) {
        std::ofstream out(f, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string file;
};

}  // namespace

TEST_P(SaveCrashTest, noFlushedValueIsLostAtAnyCrashPoint) {
    const std::string start = readAll(file);
    // The whole session once without a power cut: how many events it makes,
    // and the values after every save.
    SessionResult reference;
    long events = 0;
    {
        CrashVfs vfs(0, 0);
        reference = playSession(env, file, vfs);
        events = vfs.events();
    }
    ASSERT_EQ(reference.snaps.size(), static_cast<size_t>(kSaves) + 1);
    ASSERT_GT(events, kSaves * 3) << "every save writes, syncs and deletes its journal";

    const long points = pointsPerShard();
    const int shard = GetParam();
    long lost = 0;
    long tried = 0;
    long torn = 0;
    for (long p = 0; p < points; ++p) {
        const long index = p * kShards + shard;
        const long crashAt = 1 + (index * 7919) % events;  // spread over the session
        const CrashVfs::Unsynced mode =
            index % 2 == 0 ? CrashVfs::Unsynced::DROPPED : CrashVfs::Unsynced::SOME;
        writeAll(file, start);
        fs::remove(file + "-journal");

        CrashVfs vfs(crashAt, static_cast<uint32_t>(index), mode);
        const SessionResult run = playSession(env, file, vfs);
        if (!vfs.crashed()) continue;
        ++tried;
        torn += vfs.crashNote().rfind("torn", 0) == 0;
        vfs.applyCrash();

        const std::string where = "crash at event " + std::to_string(crashAt) + " of " +
                                  std::to_string(events) + " (" + vfs.crashNote() + ", " +
                                  (mode == CrashVfs::Unsynced::SOME ? "some" : "no") +
                                  " unsynced writes kept)";
        SqliteKeyValueStore after(file);
        ASSERT_TRUE(after.movedAsideTo().empty()) << where;
        ASSERT_FALSE(after.inMemory()) << where;
        const Snapshot found = snapshotSaveKeys(after);
        const size_t done = run.snaps.size() - 1;  // the last save whose flush returned
        const Snapshot& flushed = reference.snaps[done];
        ASSERT_EQ(run.snaps.back(), flushed) << "the session is deterministic";
        const bool underWay = run.crashedInSave && done + 1 < reference.snaps.size();
        if (found == flushed || (underWay && found == reference.snaps[done + 1])) continue;
        for (const auto& [key, value] : flushed) {
            const auto it = found.find(key);
            const bool asFlushed = it != found.end() && it->second == value;
            const bool asNext = underWay && it != found.end() &&
                                reference.snaps[done + 1].count(key) != 0 &&
                                reference.snaps[done + 1].at(key) == it->second;
            lost += !asFlushed && !asNext;
        }
        ADD_FAILURE() << where << ": found " << describeSnapshot(found) << "\nflushed "
                      << describeSnapshot(flushed)
                      << (underWay ? "\nunder way " + describeSnapshot(reference.snaps[done + 1])
                                   : "");
    }
    std::printf("crash points: %ld tried, %ld torn writes, flushed values lost: %ld\n", tried, torn,
                lost);
    EXPECT_EQ(lost, 0);
    EXPECT_GE(tried, points * 9 / 10) << "nearly every point lands inside the session";
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveCrashTest, ::testing::Range(0, kShards));
