#include "Data/SaveData.h"

#include <algorithm>
#include <string>

#include "Data/SaveKeys.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "util/MyUtil.h"

namespace {

constexpr int INITIAL_VOLUME = 3;
constexpr int INITIAL_BACK_COLOR = 255255255;
constexpr int COUNTER_MAX = 999999999;

struct Rgb {
    int r, g, b;
};
constexpr Rgb RANDOM_BACK_COLORS[6] = {
    {175, 175, 195}, {175, 195, 195}, {195, 175, 175},
    {175, 175, 175}, {195, 175, 155}, {155, 175, 155},
};

engine::KeyValueStore* store() {
    return engine::services().store;
}

int clampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// A stored value the game can't use is replaced in memory only; the store
// keeps what it holds until the next real save.
int checked(const char* key, int value, int used) {
    if (value != used) {
        engine::logWarning("save data key(%s): value (%d) is out of range, using (%d).", key, value,
                           used);
    }
    return used;
}

int checkedBackColor(int value) {
    if (value < 0) return checked(SaveKeys::BACK_COLOR, value, INITIAL_BACK_COLOR);
    const int r = clampInt(value / 1000000 % 1000, 0, 255);
    const int g = clampInt(value / 1000 % 1000, 0, 255);
    const int b = clampInt(value % 1000, 0, 255);
    return checked(SaveKeys::BACK_COLOR, value, r * 1000000 + g * 1000 + b);
}

}  // namespace

SaveData::SaveData()
    : updateFlg(false),
      slingReverseFlg(false),
      soundVolume(INITIAL_VOLUME),
      bgmVolume(INITIAL_VOLUME),
      backColor(INITIAL_BACK_COLOR),
      playTime(0),
      totalKillNum(0),
      questClearIndex(0),
      records{},
      nowCharaId(CHARA_KNIGHT) {}

void SaveData::doLoad() {
    engine::KeyValueStore* s = store();
    if (s == nullptr) {
        engine::logLine("pell doLoad: no store is installed, keeping the initial values.");
    } else {
        slingReverseFlg = s->getBool(SaveKeys::SLING_REVERSE, slingReverseFlg);
        soundVolume = s->getInteger(SaveKeys::SOUND_VOLUME, soundVolume);
        bgmVolume = s->getInteger(SaveKeys::BGM_VOLUME, bgmVolume);
        backColor = s->getInteger(SaveKeys::BACK_COLOR, backColor);
        playTime = s->getInteger(SaveKeys::PLAY_TIME, playTime);
        totalKillNum = s->getInteger(SaveKeys::TOTAL_KILL, totalKillNum);
        questClearIndex = s->getInteger(SaveKeys::QUEST_CLEAR, questClearIndex);
        for (int i = 0; i < RECORD_NUM; ++i) {
            records[i] = s->getInteger(SaveKeys::record(i), 0);
        }
        const int chara = s->getInteger(SaveKeys::NOW_CHARA, nowCharaId);

        // An edited or damaged save must not put the game out of its ranges.
        soundVolume = checked(SaveKeys::SOUND_VOLUME, soundVolume, clampInt(soundVolume, 0, 10));
        bgmVolume = checked(SaveKeys::BGM_VOLUME, bgmVolume, clampInt(bgmVolume, 0, 10));
        backColor = checkedBackColor(backColor);
        // Counters are kept at the game's counter cap so that adding one to
        // them (play seconds, the next quest) can never overflow.
        playTime = checked(SaveKeys::PLAY_TIME, playTime, clampInt(playTime, 0, COUNTER_MAX));
        totalKillNum =
            checked(SaveKeys::TOTAL_KILL, totalKillNum, clampInt(totalKillNum, 0, COUNTER_MAX));
        questClearIndex = checked(SaveKeys::QUEST_CLEAR, questClearIndex,
                                  clampInt(questClearIndex, 0, COUNTER_MAX));
        for (int i = 0; i < RECORD_NUM; ++i) {
            records[i] =
                checked(SaveKeys::record(i).c_str(), records[i], records[i] < 0 ? 0 : records[i]);
        }
        const bool playable = chara >= CHARA_KNIGHT && chara <= CHARA_ALIEN;
        nowCharaId = static_cast<CHARA_ID>(
            checked(SaveKeys::NOW_CHARA, chara, playable ? chara : CHARA_KNIGHT));
    }
    engine::logLine("pell doLoad finished.");

    // Someone who has never defeated an enemy gets a new colour at every start.
    if (totalKillNum < 1) setRandomBackColor();
}

void SaveData::doSave() {
    if (!updateFlg) {
        engine::logLine("pell doSave no update.");
        return;
    }
    engine::KeyValueStore* s = store();
    if (s == nullptr) {
        engine::logLine("pell doSave: no store is installed, nothing was saved.");
        return;
    }
    // The stored kill count never goes down: memory that holds fewer kills
    // than the store is not written over it, and updateFlg stays set so the
    // next save tries again. With an empty store the count is compared with 2,
    // so nothing is saved before the second opponent falls. A stored count
    // above the cap (only a damaged file has one) is measured as the cap that
    // load brought it to, or no save could ever pass again.
    const int storedKills = std::min(s->getInteger(SaveKeys::TOTAL_KILL, 2), COUNTER_MAX);
    if (totalKillNum < storedKills) {
        engine::logLine("save error. killNum (%d)->(%d)", s->getInteger(SaveKeys::TOTAL_KILL, 1),
                        totalKillNum);
        return;
    }
    s->setBool(SaveKeys::SLING_REVERSE, slingReverseFlg);
    s->setInteger(SaveKeys::SOUND_VOLUME, soundVolume);
    s->setInteger(SaveKeys::BGM_VOLUME, bgmVolume);
    s->setInteger(SaveKeys::BACK_COLOR, backColor);
    s->setInteger(SaveKeys::PLAY_TIME, playTime);
    s->setInteger(SaveKeys::TOTAL_KILL, totalKillNum);
    s->setInteger(SaveKeys::QUEST_CLEAR, questClearIndex);
    for (int i = 0; i < RECORD_NUM; ++i) {
        // A slot without a record is skipped, so a save never erases one.
        if (records[i] > 0) s->setInteger(SaveKeys::record(i), records[i]);
    }
    s->setInteger(SaveKeys::NOW_CHARA, nowCharaId);
    s->flush();
    if (!s->lastFlushSucceeded()) {
        // Keep updateFlg so the next save tries again instead of saying "no update".
        engine::logWarning("pell doSave failed: the store could not write, will retry.");
        return;
    }
    updateFlg = false;
    engine::logLine("pell doSave finished.");
}

void SaveData::setSoundVolume(int volume) {
    if (volume == soundVolume) return;
    soundVolume = volume;
    updateFlg = true;
}

void SaveData::setBgmVolume(int volume) {
    if (volume == bgmVolume) return;
    bgmVolume = volume;
    updateFlg = true;
}

void SaveData::addSoundVolme(int delta) {
    soundVolume = clampInt(soundVolume + delta, 0, 10);
    updateFlg = true;
}

void SaveData::addBgmVolme(int delta) {
    bgmVolume = clampInt(bgmVolume + delta, 0, 10);
    updateFlg = true;
}

void SaveData::setBackColor(int r, int g, int b) {
    const int packed = r * 1000000 + g * 1000 + b;
    if (packed == backColor) return;
    backColor = packed;
    updateFlg = true;
}

void SaveData::setRandomBackColor() {
    const Rgb& c = RANDOM_BACK_COLORS[MyUtil::getRand(0, 6)];
    setBackColor(c.r, c.g, c.b);
}

int SaveData::getBackColorR() const {
    return backColor / 1000000 % 1000;
}
int SaveData::getBackColorG() const {
    return backColor / 1000 % 1000;
}
int SaveData::getBackColorB() const {
    return backColor % 1000;
}

void SaveData::addTotalKillNum() {
    if (totalKillNum > COUNTER_MAX - 1) return;
    ++totalKillNum;
    updateFlg = true;
}

bool SaveData::updateQuestClearIndex(int questNo) {
    if (questNo <= questClearIndex) return false;
    questClearIndex = questNo;
    updateFlg = true;
    return true;
}

int SaveData::getRecord(RECORD record) const {
    if (record < 0 || record >= RECORD_NUM) {
        engine::logLine("record(%d) is undefined.", record);
        YF_LOG_ASSERT();
        return 0;
    }
    return records[record];
}

int SaveData::getRecord(EncountMaster::STAGE stage, MODE mode) const {
    switch (stage) {
        case EncountMaster::STAGE_ENDLESS:
            return records[RECORD_ENDLESS];
        case EncountMaster::STAGE_1:
        case EncountMaster::STAGE_2:
        case EncountMaster::STAGE_3:
            if (mode < MODE_EASY || mode > MODE_VERY_HARD) return 0;
            return records[4 * (stage - EncountMaster::STAGE_1) + mode + 1];
        default:
            break;
    }
    // The unlock table asks with 0 for "no record needed": that answers quietly.
    if (stage == 0 || stage == EncountMaster::STAGE_DEBUG) return 0;
    engine::logLine("stage(%d) mode(%d) is undefined.", stage, mode);
    YF_LOG_ASSERT();
    return 0;
}

bool SaveData::isAscRecord(RECORD record) const {
    if (record < 0 || record >= RECORD_NUM) {
        engine::logLine("record(%d) is undefined.", record);
        YF_LOG_ASSERT();
        return false;
    }
    return record >= RECORD_STAGE1_EASY && record <= RECORD_STAGE3_VERY_HARD;
}

bool SaveData::updateRecord(RECORD record, int value) {
    if (value <= 0) return false;
    const bool asc = isAscRecord(record);
    if (record < 0 || record >= RECORD_NUM) return false;
    const int stored = records[record];
    const bool beats = asc ? (value < stored || stored <= 0) : value > stored;
    if (!beats) return false;
    records[record] = value;
    updateFlg = true;
    return true;
}

bool SaveData::updateRecord(EncountMaster::STAGE stage, MODE mode, int value) {
    switch (stage) {
        case EncountMaster::STAGE_ENDLESS:
            return updateRecord(RECORD_ENDLESS, value);
        case EncountMaster::STAGE_1:
        case EncountMaster::STAGE_2:
        case EncountMaster::STAGE_3:
            if (mode < MODE_EASY || mode > MODE_VERY_HARD) return false;
            return updateRecord(
                static_cast<RECORD>(4 * (stage - EncountMaster::STAGE_1) + mode + 1), value);
        case EncountMaster::STAGE_DEBUG:
            return false;
        default:
            break;
    }
    engine::logLine("stage(%d) mode(%d) is undefined.", stage, mode);
    YF_LOG_ASSERT();
    return false;
}

void SaveData::setNowCharaId(CHARA_ID id) {
    if (id == nowCharaId) return;
    nowCharaId = id;
    updateFlg = true;
}
