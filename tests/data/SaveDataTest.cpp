// SaveData against a real store on a temporary file: what it loads, what it
// writes and when it refuses, the record rules and the repair of bad values.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "Data/SaveData.h"
#include "Data/SaveKeys.h"
#include "support/TestServices.h"
#include "util/MyUtil.h"

namespace {

using STAGE = EncountMaster::STAGE;

// Every key the save data owns, with the value a loaded game should show.
struct StoredRow {
    std::string key;
    int value;
};

// GoogleTest builds a new fixture for every TEST_F, so no test sees the store, log or save data of
// another. The fixture does not load anything: a test that needs stored values in `data` calls
// doLoad itself, after seeding.
class SaveDataTest : public ServicesTest {
protected:
    // Writes integers only, so the sling flag, which is kept as a boolean, has to be set apart
    // with setBool. The flush comes last so that the rows are in the file before a test loads or
    // reopens the store.
    void seed(std::initializer_list<StoredRow> rows) {
        for (const StoredRow& r : rows) env.store->setInteger(r.key, r.value);
        env.store->flush();
    }
    // What a fresh start of the app would find in the file.
    int storedInt(const std::string& key, int fallback = -12345) {
        // Reopening first means the answer comes from the file and not from what the open store
        // still holds. The odd default fallback is a value no test here stores, so getting it back
        // means the key is missing.
        env.reopenStore();
        return env.store->getInteger(key, fallback);
    }
    bool logged(const std::string& text) const { return env.log.contains(text); }

    // The error-priority assertion record of `function` in SaveData.cpp.
    void expectAssertRecord(const std::string& function) const {
        // The text is matched up to " line:" and the number after it is left open, so code may
        // move within SaveData.cpp without breaking the tests. The entry must also carry the error
        // mark; the same text at a lower priority does not count.
        bool found = false;
        for (const auto& e : env.log.entries()) {
            if (e.error &&
                e.text.find("SaveData.cpp function:" + function + " line:") != std::string::npos) {
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no assertion record for " << function;
    }

    // Holds the constructor's values until a test loads it or sets its fields. Setting a field
    // directly leaves updateFlg alone, and many tests rely on that to prepare a state which does
    // not yet count as changed.
    SaveData data;
};

// Colours are packed as red * 1000000 + green * 1000 + blue, so 175195195 stands for (175, 195,
// 195). This is the full set: randomBackColorComesFromTheSixColours fails if a colour is added to
// the draw or dropped from it.
const std::set<int> kRandomColours = {175175195, 175195195, 195175175,
                                      175175175, 195175155, 155175155};

}  // namespace

TEST_F(SaveDataTest, constructorSetsTheInitialValues) {
    EXPECT_FALSE(data.updateFlg);
    EXPECT_FALSE(data.slingReverseFlg);
    EXPECT_EQ(data.soundVolume, 3);
    EXPECT_EQ(data.bgmVolume, 3);
    EXPECT_EQ(data.backColor, 255255255);
    EXPECT_EQ(data.playTime, 0);
    EXPECT_EQ(data.totalKillNum, 0);
    EXPECT_EQ(data.questClearIndex, 0);
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) EXPECT_EQ(data.records[i], 0) << i;
    EXPECT_EQ(data.nowCharaId, CHARA_KNIGHT);
}

TEST_F(SaveDataTest, firstStartWithEmptyStoreKeepsInitialValuesAndRefusesToSave) {
    // A fixed seed makes the colour drawn during the load the same on every run; the check below
    // still accepts any of the six.
    MyUtil::initRand(7);
    data.doLoad();
    EXPECT_TRUE(logged("pell doLoad finished."));
    EXPECT_EQ(data.soundVolume, 3);
    EXPECT_EQ(data.bgmVolume, 3);
    EXPECT_EQ(data.totalKillNum, 0);
    EXPECT_EQ(data.nowCharaId, CHARA_KNIGHT);
    EXPECT_EQ(kRandomColours.count(data.backColor), 1u) << data.backColor;
    // With no kills stored the load draws a random colour, and that change alone marks the data as
    // changed. Without the mark, the doSave below would stop at "no update" and never reach the
    // kill guard.
    EXPECT_TRUE(data.updateFlg);

    env.log.clear();
    data.doSave();
    // The whole log is compared, so a refused save may not also say that it finished. A missing
    // kill count is reported as 1, hence (1)->(0).
    EXPECT_EQ(env.log.texts(), std::vector<std::string>{"save error. killNum (1)->(0)"});
    EXPECT_TRUE(data.updateFlg);
    for (const char* key : {SaveKeys::SLING_REVERSE, SaveKeys::SOUND_VOLUME, SaveKeys::BGM_VOLUME,
                            SaveKeys::BACK_COLOR, SaveKeys::PLAY_TIME, SaveKeys::TOTAL_KILL,
                            SaveKeys::QUEST_CLEAR, SaveKeys::NOW_CHARA}) {
        EXPECT_EQ(storedInt(key), -12345) << key;
    }
    env.reopenStore();
    // The flag in memory is false, so a stored flag would read as false. Only a missing key gives
    // back the fallback true, which shows that the refused save did not write it.
    EXPECT_TRUE(env.store->getBool(SaveKeys::SLING_REVERSE, true)) << "the flag was written";
}

TEST_F(SaveDataTest, loadReadsEveryKey) {
    env.store->setBool(SaveKeys::SLING_REVERSE, true);
    // All the seeded numbers differ, the records below included (100 to 113), so a field loaded
    // from the wrong key shows up as a wrong value.
    seed({{SaveKeys::SOUND_VOLUME, 7},
          {SaveKeys::BGM_VOLUME, 2},
          {SaveKeys::BACK_COLOR, 10020030},
          {SaveKeys::PLAY_TIME, 3600},
          {SaveKeys::TOTAL_KILL, 42},
          {SaveKeys::QUEST_CLEAR, 12},
          {SaveKeys::NOW_CHARA, CHARA_ALIEN}});
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) {
        env.store->setInteger(SaveKeys::record(i), 100 + i);
    }
    env.store->flush();

    data.doLoad();
    EXPECT_TRUE(data.slingReverseFlg);
    EXPECT_EQ(data.soundVolume, 7);
    EXPECT_EQ(data.bgmVolume, 2);
    EXPECT_EQ(data.backColor, 10020030);
    EXPECT_EQ(data.playTime, 3600);
    EXPECT_EQ(data.totalKillNum, 42);
    EXPECT_EQ(data.questClearIndex, 12);
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) EXPECT_EQ(data.records[i], 100 + i) << i;
    EXPECT_EQ(data.nowCharaId, CHARA_ALIEN);
    // Someone who has defeated enemies keeps the colour and has nothing to save.
    EXPECT_FALSE(data.updateFlg);
    // Comparing the complete log also proves that none of these values was reported as out of
    // range.
    EXPECT_EQ(env.log.texts(), std::vector<std::string>{"pell doLoad finished."});
}

TEST_F(SaveDataTest, saveWritesEveryFieldWithItsType) {
    data.slingReverseFlg = true;
    data.setSoundVolume(9);
    data.setBgmVolume(1);
    data.setBackColor(1, 2, 3);
    data.playTime = 77;
    // Five kills get the save past the guard: with no stored count, fewer than two would be
    // refused and nothing below would be written.
    for (int i = 0; i < 5; ++i) data.addTotalKillNum();
    data.updateQuestClearIndex(4);
    data.setNowCharaId(CHARA_NINJA);
    data.updateRecord(SaveData::RECORD_BOSS_RUSH, 6);

    data.doSave();
    EXPECT_FALSE(data.updateFlg);
    EXPECT_TRUE(logged("pell doSave finished."));

    env.reopenStore();
    engine::KeyValueStore& s = *env.store;
    EXPECT_TRUE(s.getBool(SaveKeys::SLING_REVERSE, false));
    // The store keeps the two types apart: reading a boolean as an integer gives the fallback. If
    // the save wrote the flag with setInteger, this would read 1 and the getBool above would fail.
    EXPECT_EQ(s.getInteger(SaveKeys::SLING_REVERSE, -1), -1)
        << "the flag must be stored as a boolean";
    EXPECT_EQ(s.getInteger(SaveKeys::SOUND_VOLUME, -1), 9);
    EXPECT_EQ(s.getInteger(SaveKeys::BGM_VOLUME, -1), 1);
    // (1, 2, 3) packs to 1 * 1000000 + 2 * 1000 + 3.
    EXPECT_EQ(s.getInteger(SaveKeys::BACK_COLOR, -1), 1002003);
    EXPECT_EQ(s.getInteger(SaveKeys::PLAY_TIME, -1), 77);
    EXPECT_EQ(s.getInteger(SaveKeys::TOTAL_KILL, -1), 5);
    EXPECT_EQ(s.getInteger(SaveKeys::QUEST_CLEAR, -1), 4);
    EXPECT_EQ(s.getInteger(SaveKeys::NOW_CHARA, -1), CHARA_NINJA);
    EXPECT_EQ(s.getInteger(SaveKeys::record(13), -1), 6);
    EXPECT_FALSE(s.getBool(SaveKeys::SOUND_VOLUME, false)) << "integers must not read as booleans";

    // A second object loads from the reopened store, so these values can only have come through
    // the file.
    SaveData loaded;
    loaded.doLoad();
    EXPECT_EQ(loaded.records[SaveData::RECORD_BOSS_RUSH], 6);
    EXPECT_EQ(loaded.nowCharaId, CHARA_NINJA);
}

TEST_F(SaveDataTest, saveWithoutChangesWritesNothing) {
    // Set directly, so updateFlg stays false. A count of 50 would pass the kill guard, which
    // leaves the missing change mark as the only reason not to write.
    data.totalKillNum = 50;
    data.doSave();
    EXPECT_EQ(env.log.texts(), std::vector<std::string>{"pell doSave no update."});
    EXPECT_EQ(storedInt(SaveKeys::TOTAL_KILL), -12345);
}

TEST_F(SaveDataTest, saveGuardComparesWithTheStoredKillCount) {
    struct Case {
        int stored;  // -1: key missing
        int memory;
        bool saves;
        const char* refusal;
    };
    // A save passes when the count in memory is at least the stored one, with the stored one cut
    // to the cap of 999999999. That is why 999999998 is still refused against 1500000000: it is
    // compared with 999999999, though the message shows the raw number.
    const Case cases[] = {
        {5, 5, true, nullptr},
        {5, 6, true, nullptr},
        {6, 5, false, "save error. killNum (6)->(5)"},
        // An empty store is compared with 2 but reported with 1.
        {-1, 1, false, "save error. killNum (1)->(1)"},
        {-1, 2, true, nullptr},
        // A damaged count above the cap still refuses memory below the cap.
        {1500000000, 999999998, false, "save error. killNum (1500000000)->(999999998)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " memory " + std::to_string(c.memory));
        // Each case has its own store and log, so a count or a message left by one row cannot
        // decide the next.
        TestServices fresh;
        if (c.stored >= 0) {
            fresh.store->setInteger(SaveKeys::TOTAL_KILL, c.stored);
            fresh.store->flush();
        }
        SaveData d;
        d.totalKillNum = c.memory;
        // Does two jobs: it marks the data as changed, without which doSave would return before
        // the guard, and it leaves a value (8, not the initial 3) that tells whether the other
        // keys were written.
        d.setSoundVolume(8);
        d.doSave();
        fresh.reopenStore();
        if (c.saves) {
            EXPECT_FALSE(d.updateFlg);
            EXPECT_EQ(fresh.store->getInteger(SaveKeys::SOUND_VOLUME, -1), 8);
            EXPECT_EQ(fresh.store->getInteger(SaveKeys::TOTAL_KILL, -1), c.memory);
        } else {
            EXPECT_TRUE(d.updateFlg) << "a refused save must be tried again";
            EXPECT_TRUE(fresh.log.contains(c.refusal));
            EXPECT_EQ(fresh.store->getInteger(SaveKeys::SOUND_VOLUME, -1), -1);
            // Also covers the rows with no stored count: the fallback -1 equals c.stored there, so
            // the check holds only if the key is still missing.
            EXPECT_EQ(fresh.store->getInteger(SaveKeys::TOTAL_KILL, -1), c.stored);
        }
    }
}

TEST_F(SaveDataTest, refusedSaveSucceedsOnceTheCountCatchesUp) {
    seed({{SaveKeys::TOTAL_KILL, 3}});
    data.doLoad();
    data.totalKillNum = 2;  // a stale copy
    data.setBgmVolume(6);
    data.doSave();
    EXPECT_TRUE(data.updateFlg);
    // Brings memory from 2 back to the stored 3; an equal count is enough to pass.
    data.addTotalKillNum();
    data.doSave();
    EXPECT_FALSE(data.updateFlg);
    // The volume was set before the refused save, so a refusal only delays a change and does not
    // drop it.
    EXPECT_EQ(storedInt(SaveKeys::BGM_VOLUME), 6);
}

TEST_F(SaveDataTest, saveNeverErasesAStoredRecord) {
    seed({{SaveKeys::record(3), 100}, {SaveKeys::record(0), 40}, {SaveKeys::TOTAL_KILL, 10}});
    // Memory that never loaded: every slot at 0 (and one negative).
    data.totalKillNum = 10;
    // This slot holds 40 in the file. A value of zero or below in memory means "no record" and
    // must not replace a stored one, just as slot 3 (0 in memory, 100 in the file) must stay.
    data.records[SaveData::RECORD_ENDLESS] = -3;
    data.updateRecord(SaveData::RECORD_STAGE2_EASY, 90);
    data.doSave();
    EXPECT_FALSE(data.updateFlg);
    EXPECT_EQ(storedInt(SaveKeys::record(3)), 100);
    EXPECT_EQ(storedInt(SaveKeys::record(0)), 40);
    EXPECT_EQ(storedInt(SaveKeys::record(5)), 90);
}

TEST_F(SaveDataTest, recordSlotsUseKeysFrom58090To580913) {
    // Written out, as the players' saves hold them: a change to SaveKeys must fail here.
    const char* keys[SaveData::RECORD_NUM] = {"58090",  "58091",  "58092",  "58093", "58094",
                                              "58095",  "58096",  "58097",  "58098", "58099",
                                              "580910", "580911", "580912", "580913"};
    // Two is the lowest count that the guard accepts against a store without one.
    data.totalKillNum = 2;
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) {
        // Every slot starts at 0, so the first value is accepted for times and scores alike. A
        // different value per slot makes two swapped keys visible.
        ASSERT_TRUE(data.updateRecord(static_cast<SaveData::RECORD>(i), 500 + i)) << i;
    }
    data.doSave();
    env.reopenStore();
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) {
        EXPECT_EQ(env.store->getInteger(keys[i], -1), 500 + i) << keys[i];
    }
}

TEST_F(SaveDataTest, updateRecordAcceptsOnlyABetterValue) {
    struct Case {
        SaveData::RECORD record;
        int stored;
        int value;
        bool accepted;
    };
    // A stored time of zero or below counts as no record, so 300 replaces -5. A new value must
    // itself be above zero: 0 and -1 are refused on an empty time slot, and a score of -1 is
    // refused although it is higher than the stored -2.
    const Case cases[] = {
        // times: lower is better, and any first clear counts
        {SaveData::RECORD_STAGE1_EASY, 0, 9999, true},
        {SaveData::RECORD_STAGE1_EASY, 120, 119, true},
        {SaveData::RECORD_STAGE1_EASY, 120, 120, false},
        {SaveData::RECORD_STAGE1_EASY, 120, 121, false},
        {SaveData::RECORD_STAGE3_VERY_HARD, -5, 300, true},
        {SaveData::RECORD_STAGE2_HARD, 0, 0, false},
        {SaveData::RECORD_STAGE2_HARD, 0, -1, false},
        // scores: higher is better
        {SaveData::RECORD_ENDLESS, 0, 1, true},
        {SaveData::RECORD_ENDLESS, 30, 30, false},
        {SaveData::RECORD_ENDLESS, 30, 29, false},
        {SaveData::RECORD_ENDLESS, 30, 31, true},
        {SaveData::RECORD_BOSS_RUSH, 4, 5, true},
        {SaveData::RECORD_BOSS_RUSH, 4, 4, false},
        {SaveData::RECORD_BOSS_RUSH, 0, 0, false},
        {SaveData::RECORD_BOSS_RUSH, -2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.record) + " stored " + std::to_string(c.stored) +
                     " value " + std::to_string(c.value));
        SaveData d;
        // Set directly to keep updateFlg false, so that the flag checked below can only come from
        // updateRecord.
        d.records[c.record] = c.stored;
        EXPECT_EQ(d.updateRecord(c.record, c.value), c.accepted);
        EXPECT_EQ(d.records[c.record], c.accepted ? c.value : c.stored);
        EXPECT_EQ(d.updateFlg, c.accepted);
        EXPECT_EQ(d.getRecord(c.record), d.records[c.record]);
    }
}

TEST_F(SaveDataTest, isAscRecordOnlyForStageTimes) {
    for (int r = 0; r < SaveData::RECORD_NUM; ++r) {
        // Slot 0 (endless) and slot 13 (boss rush) hold scores; the twelve between them hold stage
        // times, where lower is better.
        EXPECT_EQ(data.isAscRecord(static_cast<SaveData::RECORD>(r)), r >= 1 && r <= 12) << r;
    }
    EXPECT_TRUE(env.log.entries().empty());
}

TEST_F(SaveDataTest, undefinedRecordIsLoggedAndChangesNothing) {
    // The values just outside the valid slots 0 to 13, one on each side.
    for (int r : {14, -1}) {
        env.log.clear();
        const auto record = static_cast<SaveData::RECORD>(r);
        EXPECT_FALSE(data.isAscRecord(record));
        EXPECT_TRUE(logged("record(" + std::to_string(r) + ") is undefined."));
        expectAssertRecord("isAscRecord");

        // Cleared again so that the message found below comes from updateRecord and not from the
        // isAscRecord call above.
        env.log.clear();
        EXPECT_FALSE(data.updateRecord(record, 5));
        EXPECT_TRUE(logged("record(" + std::to_string(r) + ") is undefined."));
        EXPECT_FALSE(data.updateFlg);

        EXPECT_EQ(data.getRecord(record), 0);
    }
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) EXPECT_EQ(data.records[i], 0);
}

TEST_F(SaveDataTest, stageAndModeNameTheirRecordSlot) {
    // Makes each answer name its slot: 107 means slot 7, and 0 can only mean that no record was
    // found.
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) data.records[i] = 100 + i;
    struct Case {
        int stage;
        int mode;
        int slot;  // -1: names no record, answers 0
    };
    // For stages 1 to 3 the slot is 1 + 4 * (stage - 1) + mode, so stage 2 on hard gives 1 + 4 + 2
    // = 7. The mode has to be checked before this sum: stage 1 with mode 4 would give 5, the easy
    // slot of stage 2, and stage 3 with mode -1 would give 8. Endless ignores the mode altogether.
    const Case cases[] = {
        {EncountMaster::STAGE_ENDLESS, MODE_EASY, 0},
        {EncountMaster::STAGE_ENDLESS, MODE_VERY_HARD, 0},
        {EncountMaster::STAGE_ENDLESS, 9, 0},
        {EncountMaster::STAGE_1, MODE_EASY, 1},
        {EncountMaster::STAGE_1, MODE_VERY_HARD, 4},
        {EncountMaster::STAGE_2, MODE_NORMAL, 6},
        {EncountMaster::STAGE_2, MODE_HARD, 7},
        {EncountMaster::STAGE_3, MODE_EASY, 9},
        {EncountMaster::STAGE_3, MODE_VERY_HARD, 12},
        {EncountMaster::STAGE_1, 4, -1},
        {EncountMaster::STAGE_3, -1, -1},
        {EncountMaster::STAGE_DEBUG, MODE_NORMAL, -1},
        {0, MODE_NORMAL, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(data.getRecord(static_cast<STAGE>(c.stage), static_cast<MODE>(c.mode)),
                  c.slot < 0 ? 0 : 100 + c.slot);
    }
    EXPECT_TRUE(env.log.entries().empty()) << "none of these may log";

    // Every stage record slot is named by exactly one pair.
    std::set<int> named;
    for (int s = EncountMaster::STAGE_1; s <= EncountMaster::STAGE_3; ++s) {
        for (int m = MODE_EASY; m <= MODE_VERY_HARD; ++m) {
            // A pair that names no record would add -100 and fail the comparison. Twelve pairs
            // have to fill twelve different slots, so two pairs sharing one would leave a gap.
            named.insert(data.getRecord(static_cast<STAGE>(s), static_cast<MODE>(m)) - 100);
        }
    }
    EXPECT_EQ(named, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(SaveDataTest, getRecordLogsAStageOutOfRange) {
    for (int stage : {6, -1}) {
        env.log.clear();
        EXPECT_EQ(data.getRecord(static_cast<STAGE>(stage), MODE_HARD), 0);
        const auto& e = env.log.entries();
        // The message comes first and the assertion record second. ASSERT stops the test here if
        // an entry is missing, before e[0] is read.
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0].text, "stage(" + std::to_string(stage) + ") mode(2) is undefined.");
        expectAssertRecord("getRecord");
    }
}

TEST_F(SaveDataTest, updateRecordByStageAndMode) {
    EXPECT_TRUE(data.updateRecord(EncountMaster::STAGE_2, MODE_HARD, 95));
    EXPECT_EQ(data.records[SaveData::RECORD_STAGE2_HARD], 95);
    // Endless has one slot whatever the mode, so even an undefined mode is accepted.
    EXPECT_TRUE(data.updateRecord(EncountMaster::STAGE_ENDLESS, static_cast<MODE>(7), 12));
    EXPECT_EQ(data.records[SaveData::RECORD_ENDLESS], 12);
    EXPECT_FALSE(data.updateRecord(EncountMaster::STAGE_2, MODE_HARD, 95)) << "equal time";
    EXPECT_FALSE(data.updateRecord(EncountMaster::STAGE_1, static_cast<MODE>(4), 10));
    EXPECT_FALSE(data.updateRecord(EncountMaster::STAGE_DEBUG, MODE_EASY, 10));
    // A bad mode or the debug stage is turned down without a message; only a stage out of range is
    // logged.
    EXPECT_TRUE(env.log.entries().empty());

    // Stage 0 is treated differently by the two methods: updateRecord logs it as undefined, while
    // getRecord answers 0 in silence (see stageAndModeNameTheirRecordSlot).
    for (int stage : {0, 6, -2}) {
        env.log.clear();
        EXPECT_FALSE(data.updateRecord(static_cast<STAGE>(stage), MODE_EASY, 10));
        EXPECT_TRUE(logged("stage(" + std::to_string(stage) + ") mode(0) is undefined."));
        expectAssertRecord("updateRecord");
    }
    // Counts the slots in use, which catches a refused call that wrote to some other slot. Only
    // the two accepted records may remain.
    int changed = 0;
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) changed += data.records[i] != 0;
    EXPECT_EQ(changed, 2);
}

TEST_F(SaveDataTest, totalKillNumStopsAtTheCap) {
    data.addTotalKillNum();
    EXPECT_EQ(data.totalKillNum, 1);
    EXPECT_TRUE(data.updateFlg);

    data.totalKillNum = 999999998;
    data.updateFlg = false;
    data.addTotalKillNum();
    EXPECT_EQ(data.totalKillNum, 999999999);
    EXPECT_TRUE(data.updateFlg);

    data.updateFlg = false;
    // At the cap nothing changes, so the data must not be marked as changed either.
    data.addTotalKillNum();
    EXPECT_EQ(data.totalKillNum, 999999999);
    EXPECT_FALSE(data.updateFlg);
}

TEST_F(SaveDataTest, backColorPacksAndUnpacks) {
    data.setBackColor(175, 195, 195);
    EXPECT_EQ(data.backColor, 175195195);
    EXPECT_EQ(data.getBackColorR(), 175);
    EXPECT_EQ(data.getBackColorG(), 195);
    EXPECT_EQ(data.getBackColorB(), 195);
    EXPECT_TRUE(data.updateFlg);

    data.updateFlg = false;
    data.setBackColor(175, 195, 195);
    EXPECT_FALSE(data.updateFlg);

    // Leading zeros vanish in the packed number, (0, 0, 7) being plain 7, and unpacking must still
    // give 0 for red.
    data.setBackColor(0, 0, 7);
    EXPECT_EQ(data.backColor, 7);
    EXPECT_EQ(data.getBackColorR(), 0);
    EXPECT_EQ(data.getBackColorB(), 7);
}

TEST_F(SaveDataTest, randomBackColorComesFromTheSixColours) {
    std::set<int> seen;
    for (long seed = 0; seed < 200; ++seed) {
        MyUtil::initRand(seed);
        SaveData d;
        // A new SaveData has the colour 255255255, which is not among the six, so every draw here
        // is a real change and must set the flag.
        d.setRandomBackColor();
        EXPECT_EQ(kRandomColours.count(d.backColor), 1u) << d.backColor;
        EXPECT_TRUE(d.updateFlg);
        seen.insert(d.backColor);
    }
    // Equality asks for more than the check in the loop: each of the six must also turn up at
    // least once over the 200 seeds.
    EXPECT_EQ(seen, kRandomColours);
}

TEST_F(SaveDataTest, volumes) {
    struct Case {
        int start;
        int delta;
        int result;
    };
    // Results are held to 0 to 10: 3 - 5 gives 0 and 3 + 20 gives 10. The rows {3, 0, 3} and {10,
    // 1, 10} leave the volume as it was, for the flag check below.
    const Case adds[] = {{3, -5, 0}, {3, 20, 10}, {3, 0, 3}, {10, 1, 10}, {0, 4, 4}};
    for (const Case& c : adds) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta));
        SaveData d;
        d.soundVolume = c.start;
        d.bgmVolume = c.start;
        d.addSoundVolme(c.delta);
        EXPECT_EQ(d.soundVolume, c.result);
        EXPECT_TRUE(d.updateFlg) << "adding marks changed even when nothing moved";
        // Cleared so that the flag checked after addBgmVolme is not the one left by the sound
        // volume.
        d.updateFlg = false;
        d.addBgmVolme(c.delta);
        EXPECT_EQ(d.bgmVolume, c.result);
        EXPECT_TRUE(d.updateFlg);
    }

    // 3 is already the initial volume. Unlike the add methods, the setters mark the data only when
    // the value differs.
    data.setSoundVolume(3);
    data.setBgmVolume(3);
    EXPECT_FALSE(data.updateFlg);
    data.setSoundVolume(7);
    EXPECT_TRUE(data.updateFlg);
    EXPECT_EQ(data.soundVolume, 7);
    data.updateFlg = false;
    data.setBgmVolume(0);
    EXPECT_TRUE(data.updateFlg);
    EXPECT_EQ(data.bgmVolume, 0);
}

TEST_F(SaveDataTest, questClearIndexOnlyGoesUp) {
    data.questClearIndex = 7;
    EXPECT_FALSE(data.updateQuestClearIndex(5));
    EXPECT_FALSE(data.updateQuestClearIndex(7));
    EXPECT_EQ(data.questClearIndex, 7);
    EXPECT_FALSE(data.updateFlg);
    EXPECT_TRUE(data.updateQuestClearIndex(8));
    EXPECT_EQ(data.questClearIndex, 8);
    EXPECT_TRUE(data.updateFlg);
}

TEST_F(SaveDataTest, nowCharaIdMarksChangedOnlyWhenItChanges) {
    data.setNowCharaId(CHARA_KNIGHT);
    EXPECT_FALSE(data.updateFlg);
    data.setNowCharaId(CHARA_PRINCESS);
    EXPECT_EQ(data.nowCharaId, CHARA_PRINCESS);
    EXPECT_TRUE(data.updateFlg);
}

TEST_F(SaveDataTest, badStoredValuesAreBroughtIntoRange) {
    struct Case {
        const char* key;
        int stored;
        int used;
        // A pointer to member lets one loop check whichever field the row's key is loaded into.
        int SaveData::*field;
    };
    // A colour is repaired channel by channel, three decimal digits each: 300100999 is (300, 100,
    // 999) and becomes (255, 100, 255). In 2000000000 the digits of all three channels are 000, so
    // the result is 0. A negative colour falls back to the initial white.
    const Case cases[] = {
        {SaveKeys::SOUND_VOLUME, 11, 10, &SaveData::soundVolume},
        {SaveKeys::SOUND_VOLUME, -1, 0, &SaveData::soundVolume},
        {SaveKeys::BGM_VOLUME, 50, 10, &SaveData::bgmVolume},
        {SaveKeys::BGM_VOLUME, -2147483647, 0, &SaveData::bgmVolume},
        {SaveKeys::BACK_COLOR, 256000000, 255000000, &SaveData::backColor},
        {SaveKeys::BACK_COLOR, 300100999, 255100255, &SaveData::backColor},
        {SaveKeys::BACK_COLOR, 2000000000, 0, &SaveData::backColor},
        {SaveKeys::BACK_COLOR, -5, 255255255, &SaveData::backColor},
        {SaveKeys::PLAY_TIME, -10, 0, &SaveData::playTime},
        {SaveKeys::PLAY_TIME, 2147483647, 999999999, &SaveData::playTime},
        {SaveKeys::QUEST_CLEAR, 1000000000, 999999999, &SaveData::questClearIndex},
        {SaveKeys::TOTAL_KILL, -1, 0, &SaveData::totalKillNum},
        {SaveKeys::TOTAL_KILL, 1000000000, 999999999, &SaveData::totalKillNum},
        {SaveKeys::QUEST_CLEAR, -2, 0, &SaveData::questClearIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        TestServices fresh;
        fresh.store->setInteger(SaveKeys::TOTAL_KILL, 5);  // so the colour is not redrawn
        // Has to come after the kill count above: in the TOTAL_KILL rows it replaces the 5 with
        // the bad value under test.
        fresh.store->setInteger(c.key, c.stored);
        fresh.store->flush();
        SaveData d;
        d.doLoad();
        EXPECT_EQ(d.*(c.field), c.used);
        const std::string said = "save data key(" + std::string(c.key) + "): value (" +
                                 std::to_string(c.stored) + ") is out of range, using (" +
                                 std::to_string(c.used) + ").";
        EXPECT_TRUE(fresh.log.contains(said));
        // A refused value is a warning, seen on stderr without --verbose.
        EXPECT_TRUE(std::any_of(fresh.log.entries().begin(), fresh.log.entries().end(),
                                [&said](const auto& e) { return e.warning && e.text == said; }));
        fresh.reopenStore();
        // The bad value is still in the file: load repairs only the copy in memory, and the file
        // changes with the next save that passes.
        EXPECT_EQ(fresh.store->getInteger(c.key, 0), c.stored) << "load must not write";
    }
}

TEST_F(SaveDataTest, badStoredCharacterAndRecordsAreRepaired) {
    struct Case {
        int stored;
        CHARA_ID used;
    };
    // Valid ids run from 1 to 30, so 0 and 31 are the nearest bad values and 1 and 30 the
    // outermost good ones. Anything outside becomes the knight instead of the nearest id.
    const Case charas[] = {{0, CHARA_KNIGHT},  {31, CHARA_KNIGHT}, {99, CHARA_KNIGHT},
                           {-3, CHARA_KNIGHT}, {1, CHARA_KNIGHT},  {30, CHARA_ALIEN}};
    for (const Case& c : charas) {
        SCOPED_TRACE(c.stored);
        TestServices fresh;
        fresh.store->setInteger(SaveKeys::NOW_CHARA, c.stored);
        fresh.store->setInteger(SaveKeys::record(7), -40);
        fresh.store->setInteger(SaveKeys::record(0), 25);
        fresh.store->flush();
        SaveData d;
        d.doLoad();
        EXPECT_EQ(d.nowCharaId, c.used);
        // Works because a good id is used unchanged. The comparison below then checks both ways: a
        // bad id must be reported and a good one must not.
        const bool bad = c.stored != c.used;
        EXPECT_EQ(fresh.log.contains("save data key(3215): value (" + std::to_string(c.stored) +
                                     ") is out of range, using (1)."),
                  bad);
        EXPECT_EQ(d.records[SaveData::RECORD_STAGE2_HARD], 0);
        EXPECT_EQ(d.records[SaveData::RECORD_ENDLESS], 25);
        EXPECT_TRUE(
            fresh.log.contains("save data key(58097): value (-40) is out of range, "
                               "using (0)."));
    }
}

TEST_F(SaveDataTest, goodStoredValuesAreNotReported) {
    // Most of these sit exactly on a limit (0 and 10 for the volumes, 255 in each channel, the
    // kill cap, the last character id), so a check that is off by one would add a line to the log.
    seed({{SaveKeys::SOUND_VOLUME, 0},
          {SaveKeys::BGM_VOLUME, 10},
          {SaveKeys::BACK_COLOR, 255255255},
          {SaveKeys::TOTAL_KILL, 999999999},
          {SaveKeys::NOW_CHARA, 30},
          {SaveKeys::PLAY_TIME, 0},
          {SaveKeys::QUEST_CLEAR, 60},
          {SaveKeys::record(1), 1}});
    data.doLoad();
    EXPECT_EQ(env.log.texts(), std::vector<std::string>{"pell doLoad finished."});
}

// Only an edited or damaged file holds a count above the cap. Load keeps the
// cap in memory, and the guard measures the stored count on the same scale:
// otherwise memory could never catch up and no progress would ever be saved.
TEST_F(SaveDataTest, storedCountAboveTheCapDoesNotBlockSaving) {
    seed({{SaveKeys::TOTAL_KILL, 1500000000}});
    data.doLoad();
    EXPECT_EQ(data.totalKillNum, 999999999);
    data.setSoundVolume(9);
    EXPECT_TRUE(data.updateQuestClearIndex(12));
    data.doSave();
    EXPECT_FALSE(data.updateFlg);
    EXPECT_FALSE(logged("save error. killNum (1500000000)->(999999999)"));
    // The save writes the capped count over the damaged one, so the file itself is repaired by the
    // first save that passes.
    EXPECT_EQ(storedInt(SaveKeys::TOTAL_KILL), 999999999);
    EXPECT_EQ(storedInt(SaveKeys::SOUND_VOLUME), 9);
    EXPECT_EQ(storedInt(SaveKeys::QUEST_CLEAR), 12);
}

namespace {

// A store whose flush reports that nothing became durable (a full disk).
class FailingFlushStore : public engine::KeyValueStore {
public:
    int getInteger(const std::string& key, int fallback) override {
        auto it = ints.find(key);
        return it == ints.end() ? fallback : it->second;
    }
    // Writes are accepted and readable at once, so a save runs its normal course and only the
    // answer after the flush tells it that nothing was kept.
    void setInteger(const std::string& key, int value) override { ints[key] = value; }
    bool getBool(const std::string&, bool fallback) override { return fallback; }
    void setBool(const std::string&, bool) override {}
    void flush() override { ++flushes; }
    // flush returns nothing, so this is where a caller learns of the failure; it has to be asked
    // after the flush.
    bool lastFlushSucceeded() const override { return false; }

    std::map<std::string, int> ints;
    int flushes = 0;
};

}  // namespace

TEST_F(SaveDataTest, failedFlushIsNotReportedAsSaved) {
    FailingFlushStore failing;
    // Copies the installed services and swaps only the store, so messages still reach env.log for
    // the checks below.
    engine::Services s = engine::services();
    s.store = &failing;
    engine::installServices(s);

    // The failing store has no kill count, so at least 2 is needed to pass the guard; otherwise
    // doSave would be refused before it got to the flush.
    data.totalKillNum = 3;
    data.setSoundVolume(5);
    data.doSave();
    EXPECT_EQ(failing.flushes, 1);
    EXPECT_TRUE(data.updateFlg) << "the next save must try again";
    EXPECT_FALSE(logged("pell doSave finished."));
    EXPECT_TRUE(logged("pell doSave failed: the store could not write, will retry."));
    // Puts the fixture's own store back before `failing` goes out of scope, since the installed
    // services hold a plain pointer to it.
    env.install();
}
