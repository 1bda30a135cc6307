/*
 * Supplies the constant leaderboard identifiers, one of two for the endless mode and one per
 * player character for the boss rush. The character's id is checked against the player range and
 * then indexes the table, so the rows must follow the order of CHARA_ID.
 */
#include "Master/ScoreCenterMaster.h"

#include "engine/Log.h"

// A macro because the compiler joins adjacent string literals, which it would not do with a
// constant variable.
#define YF_BOARD_PREFIX "jp.kvo.corvel.app.yarrowfell_"

namespace {

// Indexed by CHARA_ID - 1. The suffixes are the characters' internal names,
// not their display names ("ogre2", not "naked ogre").
constexpr const char* kBossRushBoards[] = {
    YF_BOARD_PREFIX "br_knight",       YF_BOARD_PREFIX "br_wizard",
    YF_BOARD_PREFIX "br_samurai",      YF_BOARD_PREFIX "br_dragoon",
    YF_BOARD_PREFIX "br_hunter",       YF_BOARD_PREFIX "br_fighter",
    YF_BOARD_PREFIX "br_robot",        YF_BOARD_PREFIX "br_ninja",
    YF_BOARD_PREFIX "br_ogre",         YF_BOARD_PREFIX "br_scientist",
    YF_BOARD_PREFIX "br_lucifer",      YF_BOARD_PREFIX "br_monk",
    YF_BOARD_PREFIX "br_gunman",       YF_BOARD_PREFIX "br_necromancer",
    YF_BOARD_PREFIX "br_pirates",      YF_BOARD_PREFIX "br_birdman",
    YF_BOARD_PREFIX "br_priest",       YF_BOARD_PREFIX "br_cats",
    YF_BOARD_PREFIX "br_swordsman",    YF_BOARD_PREFIX "br_slimeking",
    YF_BOARD_PREFIX "br_ogre2",        YF_BOARD_PREFIX "br_scientist2",
    YF_BOARD_PREFIX "br_lucifer2",     YF_BOARD_PREFIX "br_gentleman",
    YF_BOARD_PREFIX "br_mole",         YF_BOARD_PREFIX "br_angel",
    YF_BOARD_PREFIX "br_pyrotechnist", YF_BOARD_PREFIX "br_frogman",
    YF_BOARD_PREFIX "br_princess",     YF_BOARD_PREFIX "br_alien",
};

// Requires 30 - 1 + 1 = 30 entries. This also catches a forgotten comma, which would join two
// neighbouring identifiers into one text and leave 29.
static_assert(sizeof kBossRushBoards / sizeof kBossRushBoards[0] == CHARA_ALIEN - CHARA_KNIGHT + 1);

}  // namespace

const char* ScoreCenterMaster::getEndlessBoardId(bool pro) {
    return pro ? YF_BOARD_PREFIX "endless" : YF_BOARD_PREFIX "endless_novice";
}

const char* ScoreCenterMaster::getBossRushBoardId(CHARA_ID id) {
    if (id < CHARA_KNIGHT || id > CHARA_ALIEN) {
        engine::logLine("CHARA_ID (%d) is undefined.", static_cast<int>(id));
        YF_LOG_ASSERT();
        return "";
    }
    return kBossRushBoards[id - CHARA_KNIGHT];
}
