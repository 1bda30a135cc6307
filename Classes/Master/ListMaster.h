#pragma once
// The order in which the player steps through the thirty characters with the
// previous/next buttons (grouped by how they unlock, not by CHARA_ID).
// Stateless; it knows nothing of which characters are owned.

#include "Data/GameIds.h"

class ListMaster {
public:
    ListMaster() = delete;

    // The character after id; after the last (and for any id not in the list)
    // comes the first, CHARA_KNIGHT.
    static CHARA_ID getNextPlayerChara(CHARA_ID id);
    // The character before id; before the first (and for any id not in the
    // list) comes the last, CHARA_LUCIFER2.
    static CHARA_ID getPrevPlayerChara(CHARA_ID id);
    static int getPlayerListSize();
    // A random kind drawn with MyUtil::getRand(1, 30), that is 1 to 29.
    static CHARA_ID getRandomChara();
};
