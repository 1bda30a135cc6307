#pragma once
// One quest of the quest mode: its number, the character the player must use
// (CHARA_NONE: free choice), its title, how many enemies are kept on the field
// at once, and the queue of enemies still to come. A plain record held by
// value; QuestMaster fills it and the quest mode consumes the queue.

#include <deque>
#include <string>

#include "Data/GameIds.h"

class QuestData {
public:
    int questNo = 0;
    CHARA_ID playerCharaId = CHARA_KNIGHT;
    std::string name;
    int parallelZakoNum = 3;
    std::deque<CHARA_ID> enemyList;  // front first

    // Sets the three values, puts parallelZakoNum back to 3 and empties the
    // queue. A null name is taken as "".
    void initQuestData(int questNo, CHARA_ID playerCharaId, const char* name);
    void addEnemy(CHARA_ID id);
    // The next enemy, or CHARA_SLIME when the queue is empty.
    CHARA_ID getFrontEnemy() const;
    // Whether the next enemy is a player character, called in as a boss.
    bool isBoss() const;
    // Drops the next enemy; does nothing on an empty queue.
    void popFrontEnemy();
    const char* getName() const { return name.c_str(); }
};
