#include "Master/EncountMaster.h"

#include "engine/Log.h"

namespace {

// Each list is the run of zako in calling order followed by the boss.
constexpr CHARA_ID kStage1[] = {
    CHARA_SKELETON,  CHARA_BALLOON, CHARA_TORNADO,   CHARA_STONE_MAN,
    CHARA_GRIFFON_3, CHARA_OSTRICH, CHARA_JELLYFISH, CHARA_SABO,
    CHARA_HOT_STUFF, CHARA_TREX,    CHARA_OGRE,
};

constexpr CHARA_ID kStage2[] = {
    CHARA_SHELLSHOULDER, CHARA_BALLER, CHARA_MERMAID, CHARA_FLYEYE,    CHARA_DEADBODY,  CHARA_GHOST,
    CHARA_DEATH,         CHARA_SPIDER, CHARA_PHOENIX, CHARA_GRIFFON_2, CHARA_SCIENTIST,
};

constexpr CHARA_ID kStage3[] = {
    CHARA_GRIFFON,    CHARA_STONE_BABY,  CHARA_PIERROT, CHARA_SALAMANDER,
    CHARA_DARKKNIGHT, CHARA_GHOSTKNIGHT, CHARA_AHRIMAN, CHARA_BEHEMOTH,
    CHARA_GHOST_2,    CHARA_DRAGON,      CHARA_LUCIFER,
};

// The endless pool names the slime three times and the bat and eye twice, so
// that they come up more often when the endless mode draws from it.
constexpr CHARA_ID kEndless[] = {
    CHARA_SLIME,      CHARA_BAT,         CHARA_EYE,       CHARA_HELL_HARE,     CHARA_SKELETON,
    CHARA_MUSH,       CHARA_OSTRICH,     CHARA_HOT_STUFF, CHARA_TORNADO,       CHARA_GRIFFON,
    CHARA_SABO,       CHARA_BALLER,      CHARA_SLIME,     CHARA_STONE_MAN,     CHARA_GRIFFON_2,
    CHARA_GRIFFON_3,  CHARA_MERMAID,     CHARA_PIERROT,   CHARA_BAT,           CHARA_STONE_BABY,
    CHARA_BALLOON,    CHARA_TREX,        CHARA_JELLYFISH, CHARA_SHELLSHOULDER, CHARA_SLIME,
    CHARA_DARKKNIGHT, CHARA_GHOSTKNIGHT, CHARA_FLYEYE,    CHARA_AHRIMAN,       CHARA_EYE,
    CHARA_SALAMANDER, CHARA_PHOENIX,     CHARA_DEATH,     CHARA_SPIDER,        CHARA_DEADBODY,
    CHARA_GHOST,      CHARA_GHOST_2,     CHARA_DRAGON,    CHARA_BEHEMOTH,      CHARA_OGRE,
};

template <int N>
constexpr int zakoCount(const CHARA_ID (&)[N]) {
    return N - 1;  // the last entry is the boss
}

static_assert(zakoCount(kStage1) == 10 && zakoCount(kStage2) == 10 && zakoCount(kStage3) == 10);
static_assert(zakoCount(kEndless) == 39);

// The list of a stage with zako, or null for the debug stage and unknown values.
const CHARA_ID* listOf(EncountMaster::STAGE stage) {
    switch (stage) {
        case EncountMaster::STAGE_ENDLESS:
            return kEndless;
        case EncountMaster::STAGE_1:
            return kStage1;
        case EncountMaster::STAGE_2:
            return kStage2;
        case EncountMaster::STAGE_3:
            return kStage3;
        default:
            return nullptr;
    }
}

bool isKnown(EncountMaster::STAGE stage) {
    return stage >= EncountMaster::STAGE_DEBUG && stage <= EncountMaster::STAGE_3;
}

}  // namespace

int EncountMaster::getZakoNum(STAGE stage) {
    switch (stage) {
        case STAGE_DEBUG:
            return 0;
        case STAGE_ENDLESS:
            return zakoCount(kEndless);
        case STAGE_1:
            return zakoCount(kStage1);
        case STAGE_2:
            return zakoCount(kStage2);
        case STAGE_3:
            return zakoCount(kStage3);
    }
    engine::logLine("stage(%d) is undefined.", static_cast<int>(stage));
    YF_LOG_ASSERT();
    return 0;
}

CHARA_ID EncountMaster::getEncountZako(STAGE stage, int index) {
    // An unknown stage has a count of 0, so every index falls out of range here.
    if (index < 0 || index >= getZakoNum(stage)) return CHARA_NONE;
    return listOf(stage)[index];
}

CHARA_ID EncountMaster::getBoss(STAGE stage) {
    if (!isKnown(stage)) {
        engine::logLine("stage(%d) is undefined.", static_cast<int>(stage));
        YF_LOG_ASSERT();
        return CHARA_SLIME;
    }
    if (stage == STAGE_DEBUG) return CHARA_ALIEN;
    return listOf(stage)[getZakoNum(stage)];
}
