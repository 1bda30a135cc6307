#pragma once
// One unlock entry: the picture, name and condition lines of the unlock list,
// and the thresholds that open it. judge reads the save data and the global
// pro flag; it never changes either.

#include <cstdint>
#include <string>

#include "Data/GameIds.h"
#include "Master/EncountMaster.h"

class SaveData;

class LockInfoData {
public:
    static constexpr int32_t kNever = 999999999;  // a threshold that never opens

    int32_t picNo = 0;  // locked picture; picNo + 1 is the open one
    std::string name;
    std::string info1;
    std::string info2;     // may be empty
    bool freeFlg = false;  // open from the start, whatever else holds
    bool proFlg = false;   // only for players with the global pro flag
    int32_t needEndlessScore = kNever;
    int32_t needTotalKill = kNever;
    // With needMode: open once that stage is cleared on that difficulty. The
    // pair (0, 4) names no record.
    EncountMaster::STAGE needStage = static_cast<EncountMaster::STAGE>(0);
    MODE needMode = static_cast<MODE>(4);
    int32_t needBossRushScore = kNever;
    int32_t needQuestIndex = kNever;

    // Puts every value back to its reset value; keeps the three texts.
    void initLockInfoData();
    void setName(const char* name);
    void setInfo(const char* info1, const char* info2);
    const char* getName() const { return name.c_str(); }
    const char* getInfo1() const { return info1.c_str(); }
    const char* getInfo2() const { return info2.c_str(); }

    // Whether the entry is open for this save, with the global pro flag.
    bool judge(SaveData* save) const;
    // The same with the pro flag given.
    bool judge(SaveData* save, bool pro) const;
};
