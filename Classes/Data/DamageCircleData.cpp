/*
 * Sets all four fields of a hit circle together, so a reused one keeps no old values.
 */
#include "Data/DamageCircleData.h"

void DamageCircleData::initDamageCircleDataData(int32_t damage_, float radius_, float offsetX_,
                                                float offsetY_) {
    damage = damage_;
    radius = radius_;
    offsetX = offsetX_;
    offsetY = offsetY_;
}
