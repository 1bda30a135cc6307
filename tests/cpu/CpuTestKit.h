#pragma once
// Small helpers for the CPU behaviour tests: an entity placed where a case
// wants it, the action table's row for a band (to tell which band an entity
// acted with), and a replay of the random draws a behaviour is expected to
// make. They decide nothing about what a behaviour should do.

#include <cmath>

#include "Data/ActionInfoData.h"
#include "Data/CharaData.h"
#include "Master/CharaActionMaster.h"
#include "util/MyUtil.h"

namespace cpukit {

using CD = CharaData;

// An entity of the kind with its foot point at (x, y), airborne exactly
// when y > 0, uncharged and ready.
inline CharaData entity(CHARA_ID kind, float x, float y, CD::CPU_LEVEL level = CD::CPU_LEVEL_NONE,
                        TEAM team = TEAM_ENEMY) {
    CharaData c;
    c.initData(kind, team, level);
    c.setPostion(x, y);
    c.jumpFlg = y > 0.0f;
    return c;
}

// True when `c` performs the action table's row of `band` for its kind.
// The projectile id is left out: a launch clears it.
inline bool actsWith(const CharaData& c, ARROW_ANGLE band) {
    if (c.state != CD::STATE_ACTION) return false;
    ActionInfoData row;
    CharaActionMaster::setActionInfoData(c.charaId, band, &row);
    const ActionInfoData& a = c.actionInfo;
    return a.actionType == row.actionType && a.poseNo == row.poseNo && a.poseNo2 == row.poseNo2 &&
           a.actionTime == row.actionTime && a.speedX == row.speedX && a.speedY == row.speedY;
}

// Degrees of a vector, as setPower measures an aim.
inline float degreesOf(float x, float y) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * 180.0 /
                              3.14159265359);
}

// The draws a behaviour will see from a seed: draw the expected ones first,
// then rewind() and run the behaviour; next() after the expected draws is
// the first one the behaviour must leave untouched.
class Draws {
public:
    explicit Draws(long s) : seed(s) { MyUtil::initRand(seed); }
    float real() { return MyUtil::getRand(); }
    int range(int a, int b) { return MyUtil::getRand(a, b); }
    void rewind() { MyUtil::initRand(seed); }

private:
    long seed;
};

// A seed whose first real draw is at most p (wanted) or above it (!wanted).
inline long seedWithFirstDraw(float p, bool wanted) {
    for (long s = 1;; ++s) {
        MyUtil::initRand(s);
        if ((MyUtil::getRand() <= p) == wanted) return s;
    }
}

}  // namespace cpukit
