#pragma once
// The store keys of the save data, in one place: SaveData reads and writes
// them, recordings copy them, and tests and fuzz seeds write saves through
// them. Changing one loses every player's saved value under it.

#include <string>
#include <vector>

class SaveKeys {
public:
    SaveKeys() = delete;

    static constexpr const char* SLING_REVERSE = "6125";  // the only boolean key
    static constexpr const char* SOUND_VOLUME = "5456";
    static constexpr const char* BGM_VOLUME = "7209";
    static constexpr const char* BACK_COLOR = "1532";
    static constexpr const char* PLAY_TIME = "9174";
    static constexpr const char* TOTAL_KILL = "9273";
    static constexpr const char* QUEST_CLEAR = "8153";
    static constexpr const char* NOW_CHARA = "3215";
    static constexpr const char* RECORD_PREFIX = "5809";  // then the slot number

    // "5809<slot>", the key of record slot `slot` (SaveData::RECORD).
    static std::string record(int slot);

    struct Key {
        std::string name;
        bool isBool;
    };
    // Every key the save data keeps: the flag, the seven integers in the order
    // above, then the records 0 to 13.
    static const std::vector<Key>& all();
};
