#pragma once
// Which enemies a battle calls up: for every stage programme an ordered run of
// minor enemies (zako) and the boss that follows them. Stateless constant
// tables only; it never keeps or changes anything.

#include <cstdint>

#include "Data/GameIds.h"

class EncountMaster {
public:
    // The enemy programmes. The values are stored and used in arithmetic (the
    // stage number shown to the player is the value minus 2): never renumber.
    enum STAGE : int32_t {
        STAGE_DEBUG = 1,    // used by no mode: no zako and one fixed boss
        STAGE_ENDLESS = 2,  // the endless mode's pool of minor enemies
        STAGE_1 = 3,
        STAGE_2 = 4,
        STAGE_3 = 5,
    };

    // Number of zako of the stage; 0 (and a log line) for an unknown stage.
    static int getZakoNum(STAGE stage);
    // The index-th zako (from 0); CHARA_NONE when the index is out of range.
    static CHARA_ID getEncountZako(STAGE stage, int index);
    // The boss after the last zako; CHARA_SLIME (and a log line) for an
    // unknown stage.
    static CHARA_ID getBoss(STAGE stage);
};
