#pragma once
// The fixed parameter row of every entity kind: picture sheet and cells, life,
// body, gravity, air jumps, projectile interval, aim bands and hit sound.
// A stateless switch; it keeps nothing, allocates nothing and copies no string.

#include "Data/CharaParamData.h"
#include "Data/GameIds.h"

class CharaParamMaster {
public:
    // Resets `out` to the default row, then writes the fields in which the row
    // of `id` differs from it. Ids without a row (CHARA_NONE, negatives, above
    // the last projectile) keep the default row; a slot being freed passes
    // CHARA_NONE on purpose, so that is not reported.
    static void setCharaParamData(CHARA_ID id, CharaParamData* out);
};
