#pragma once
// The thirty-seven things the player unlocks. The values are fixed and the
// character entries stand in unlock order; LockInfoMaster answers for each.

#include <cstdint>

enum LOCK_ID : int32_t {
    LOCK_STAGE1 = 0,
    LOCK_STAGE2 = 1,
    LOCK_STAGE3 = 2,
    LOCK_QUEST = 3,
    LOCK_BOSS_RUSH = 4,
    LOCK_ENDLESS_SKIP_10 = 5,  // skip up to 10 enemies at the start of the endless mode
    LOCK_ENDLESS_SKIP_30 = 6,  // skip up to 30
    LOCK_CHARA_KNIGHT = 7,
    LOCK_CHARA_WIZARD = 8,
    LOCK_CHARA_SAMURAI = 9,
    LOCK_CHARA_DRAGOON = 10,
    LOCK_CHARA_HUNTER = 11,
    LOCK_CHARA_FIGHTER = 12,
    LOCK_CHARA_ROBOT = 13,
    LOCK_CHARA_NINJA = 14,
    LOCK_CHARA_MONK = 15,
    LOCK_CHARA_OGRE = 16,
    LOCK_CHARA_SCIENTIST = 17,
    LOCK_CHARA_LUCIFER = 18,
    LOCK_CHARA_GUNMAN = 19,
    LOCK_CHARA_NECROMANCER = 20,
    LOCK_CHARA_PIRATES = 21,
    LOCK_CHARA_BIRDMAN = 22,
    LOCK_CHARA_PRIEST = 23,
    LOCK_CHARA_SWORDSMAN = 24,
    LOCK_CHARA_CATS = 25,
    LOCK_CHARA_SLIMEKING = 26,
    LOCK_CHARA_GENTLEMAN = 27,
    LOCK_CHARA_OGRE2 = 28,
    LOCK_CHARA_SCIENTIST2 = 29,
    LOCK_CHARA_LUCIFER2 = 30,
    LOCK_CHARA_MOLE = 31,
    LOCK_CHARA_ANGEL = 32,
    LOCK_CHARA_PYROTECHNIST = 33,
    LOCK_CHARA_FROGMAN = 34,
    LOCK_CHARA_PRINCESS = 35,
    LOCK_CHARA_ALIEN = 36,
};
