/*
 * Fills a quest record and serves its enemies strictly first in, first out: addEnemy appends,
 * getFrontEnemy peeks, popFrontEnemy drops.
 */
#include "Data/QuestData.h"

void QuestData::initQuestData(int questNo, CHARA_ID playerCharaId, const char* name) {
    this->questNo = questNo;
    this->playerCharaId = playerCharaId;
    this->name = name != nullptr ? name : "";
    parallelZakoNum = 3;
    enemyList.clear();
}

void QuestData::addEnemy(CHARA_ID id) {
    enemyList.push_back(id);
}

CHARA_ID QuestData::getFrontEnemy() const {
    return enemyList.empty() ? CHARA_SLIME : enemyList.front();
}

bool QuestData::isBoss() const {
    const CHARA_ID front = getFrontEnemy();
    // Both ends count, so the playable ids have to stay contiguous in CHARA_ID.
    return front >= CHARA_KNIGHT && front <= CHARA_ALIEN;
}

void QuestData::popFrontEnemy() {
    if (!enemyList.empty()) enemyList.pop_front();
}
