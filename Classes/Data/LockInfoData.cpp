#include "Data/LockInfoData.h"

#include <utility>

#include "Data/Global.h"
#include "Data/SaveData.h"

namespace {

// The kill count is capped at the same 999999999 that marks a threshold as
// "never", so a plain >= would open every entry for a player at the cap.
bool reaches(int32_t have, int32_t need) {
    return need < LockInfoData::kNever && have >= need;
}

}  // namespace

void LockInfoData::initLockInfoData() {
    LockInfoData fresh;
    fresh.name = std::move(name);
    fresh.info1 = std::move(info1);
    fresh.info2 = std::move(info2);
    *this = std::move(fresh);
}

void LockInfoData::setName(const char* text) {
    name = text != nullptr ? text : "";
}

void LockInfoData::setInfo(const char* text1, const char* text2) {
    info1 = text1 != nullptr ? text1 : "";
    info2 = text2 != nullptr ? text2 : "";
}

bool LockInfoData::judge(SaveData* save) const {
    return judge(save, Global::instance()->proFlg);
}

bool LockInfoData::judge(SaveData* save, bool pro) const {
    // The free flag is tested first on purpose: the quest and boss rush
    // entries carry both flags and so are open for everyone; the title and
    // the unlock list show them by the pro flag themselves.
    if (freeFlg) return true;
    if (save == nullptr) return false;
    if (proFlg && !pro) return false;
    return reaches(save->getRecord(SaveData::RECORD_ENDLESS), needEndlessScore) ||
           reaches(save->totalKillNum, needTotalKill) || save->getRecord(needStage, needMode) > 0 ||
           reaches(save->getRecord(SaveData::RECORD_BOSS_RUSH), needBossRushScore) ||
           reaches(save->questClearIndex, needQuestIndex);
}
