// The record keys are made from the prefix and the slot; the full list is
// built once and never changes.

#include "Data/SaveKeys.h"

#include "Data/SaveData.h"

std::string SaveKeys::record(int slot) {
    return RECORD_PREFIX + std::to_string(slot);
}

const std::vector<SaveKeys::Key>& SaveKeys::all() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> list = {{SLING_REVERSE, true}, {SOUND_VOLUME, false}, {BGM_VOLUME, false},
                                 {BACK_COLOR, false},   {PLAY_TIME, false},    {TOTAL_KILL, false},
                                 {QUEST_CLEAR, false},  {NOW_CHARA, false}};
        for (int i = 0; i < SaveData::RECORD_NUM; ++i) list.push_back({record(i), false});
        return list;
    }();
    return keys;
}
