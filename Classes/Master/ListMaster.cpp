/*
 * Steps through a fixed ring of characters in display order, which is independent of the CHARA_ID
 * values; both directions search the same table, so a change of order belongs there alone.
 */
#include "Master/ListMaster.h"

#include "util/MyUtil.h"

namespace {

constexpr CHARA_ID kPlayerList[] = {
    CHARA_KNIGHT,      CHARA_WIZARD,    CHARA_SAMURAI,    CHARA_DRAGOON, CHARA_HUNTER,
    CHARA_FIGHTER,     CHARA_ROBOT,     CHARA_NINJA,      CHARA_MONK,    CHARA_GUNMAN,
    CHARA_NECROMANCER, CHARA_PIRATES,   CHARA_BIRDMAN,    CHARA_PRIEST,  CHARA_CATS,
    CHARA_SWORDSMAN,   CHARA_GENTLEMAN, CHARA_MOLE,       CHARA_ANGEL,   CHARA_PYROTECHNIST,
    CHARA_FROGMAN,     CHARA_PRINCESS,  CHARA_SLIMEKING,  CHARA_ALIEN,   CHARA_OGRE,
    CHARA_OGRE2,       CHARA_SCIENTIST, CHARA_SCIENTIST2, CHARA_LUCIFER, CHARA_LUCIFER2,
};

constexpr int kListSize = sizeof kPlayerList / sizeof kPlayerList[0];
static_assert(kListSize == 30);

}  // namespace

CHARA_ID ListMaster::getNextPlayerChara(CHARA_ID id) {
    // Stops one short of the end so that i + 1 stays in the table; the last entry and an unlisted
    // id both fall through to the first.
    for (int i = 0; i < kListSize - 1; ++i) {
        if (kPlayerList[i] == id) return kPlayerList[i + 1];
    }
    return kPlayerList[0];
}

CHARA_ID ListMaster::getPrevPlayerChara(CHARA_ID id) {
    // Starts at 1 so that i - 1 stays in the table.
    for (int i = 1; i < kListSize; ++i) {
        if (kPlayerList[i] == id) return kPlayerList[i - 1];
    }
    return kPlayerList[kListSize - 1];
}

int ListMaster::getPlayerListSize() {
    return kListSize;
}

CHARA_ID ListMaster::getRandomChara() {
    return static_cast<CHARA_ID>(MyUtil::getRand(1, 30));
}
