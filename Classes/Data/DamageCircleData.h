#pragma once
// One hit circle of an action, relative to the acting entity's foot point.
// A circle with damage <= 0 ends an action's list of circles.

#include <cstdint>

class DamageCircleData {
public:
    int32_t damage = 0;
    float radius = 0.0f;
    float offsetX = 0.0f;  // negated while the entity faces left
    float offsetY = 0.0f;

    void initDamageCircleDataData(int32_t damage_, float radius_, float offsetX_, float offsetY_);
};
