/*
 * Judges a declared starting save by comparing it with what the game made of it, and writes the
 * loaded save as fixed text. The check goes through the declared values one by one, then tests the
 * loaded save's counters against each other and against the character in use; the first mismatch
 * is the answer. Comparison and text both take their values from one list, so a value missing
 * there is neither compared nor written.
 */
#include "server/StartingSave.h"

#include <set>
#include <utility>

#include "Data/SaveData.h"
#include "Data/SaveKeys.h"
#include "Master/LockInfoMaster.h"

namespace {

// Every value of the save data by its store key, as SaveData holds it.
std::vector<std::pair<std::string, int>> valuesOf(const SaveData& s) {
    // The order is part of the canonical text, so moving an entry changes that text for every
    // save. The flag becomes 1 or 0 to compare with a declared number.
    std::vector<std::pair<std::string, int>> v = {
        {SaveKeys::SLING_REVERSE, s.slingReverseFlg ? 1 : 0},
        {SaveKeys::SOUND_VOLUME, s.soundVolume},
        {SaveKeys::BGM_VOLUME, s.bgmVolume},
        {SaveKeys::BACK_COLOR, s.backColor},
        {SaveKeys::PLAY_TIME, s.playTime},
        {SaveKeys::TOTAL_KILL, s.totalKillNum},
        {SaveKeys::QUEST_CLEAR, s.questClearIndex},
        {SaveKeys::NOW_CHARA, static_cast<int>(s.nowCharaId)},
    };
    for (int i = 0; i < SaveData::RECORD_NUM; ++i) v.push_back({SaveKeys::record(i), s.records[i]});
    return v;
}

// Null when the game has no such key. The result points into the list that all() hands out, which
// must outlive its use.
const SaveKeys::Key* saveKey(const std::string& name) {
    for (const SaveKeys::Key& k : SaveKeys::all()) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// Three decimal digits for each part, each at most 255: 255128000 splits into 255, 128 and 0,
// while 12300045 fails on its 300. Negative numbers need their own test, since their remainders
// would pass.
bool packedColour(int v) {
    return v >= 0 && v / 1000000 <= 255 && v / 1000 % 1000 <= 255 && v % 1000 <= 255;
}

}  // namespace

std::string StartingSave::problem(const std::vector<StoredValue>& declared, SaveData& loaded) {
    std::set<std::string> seen;
    const std::vector<std::pair<std::string, int>> used = valuesOf(loaded);
    for (const StoredValue& v : declared) {
        const SaveKeys::Key* key = saveKey(v.key);
        if (key == nullptr)
            return "the save has a value under \"" + v.key + "\", no key of the game";
        if (key->isBool != v.boolean) {
            return "the save's \"" + v.key + "\" is " + (v.boolean ? "a flag" : "a number") +
                   "; the game keeps " + (key->isBool ? "a flag" : "a number") + " there";
        }
        // insert reports false in second when the key was already there.
        if (!seen.insert(v.key).second) return "the save names \"" + v.key + "\" twice";
        if (v.key == SaveKeys::BACK_COLOR && loaded.totalKillNum < 1) {
            // The game draws a new colour at every start until the first
            // kill, so the loaded one is not the declared one.
            if (!packedColour(v.value)) return "the save's background colour is no colour";
            continue;
        }
        for (const auto& [name, value] : used) {
            // A declared 500 that the game loaded as 100 is reported with both numbers. Values the
            // recording leaves out are not compared at all.
            if (name == v.key && value != v.value) {
                return "the save's \"" + v.key + "\" is " + std::to_string(v.value) +
                       ", out of the game's range (it would play " + std::to_string(value) + ")";
            }
        }
    }
    // Every defeated enemy counts once in the total, so the best endless run
    // and the best boss rush, two different runs, took that many at least.
    const long recordKills = static_cast<long>(loaded.getRecord(SaveData::RECORD_ENDLESS)) +
                             loaded.getRecord(SaveData::RECORD_BOSS_RUSH);
    // With records of 40 and 12 the total must be at least 52; exactly 52 passes.
    if (loaded.totalKillNum < recordKills) {
        return "the save's records took " + std::to_string(recordKills) +
               " defeated enemies, but it counts only " + std::to_string(loaded.totalKillNum);
    }
    // Comes last, when the declared counters are known to match the loaded ones the unlock table
    // reads.
    if (!LockInfoMaster::hasChara(loaded.nowCharaId, &loaded)) {
        return "the save plays character " + std::to_string(static_cast<int>(loaded.nowCharaId)) +
               ", which its own counters have not opened";
    }
    return "";
}

// Built from the loaded save, so the order in which a recording lists its values makes no
// difference.
std::string StartingSave::canonical(const SaveData& loaded) {
    std::string text;
    for (const auto& [name, value] : valuesOf(loaded)) {
        text += name + "=" + std::to_string(value) + "\n";
    }
    return text;
}
