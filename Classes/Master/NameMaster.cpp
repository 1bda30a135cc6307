/*
 * Turns a player character's id into its display name in one of two languages. A constant table
 * holds an English and a Japanese text per character, and getCharaName checks the range of the id
 * before using it as an index, so the rows must follow the order of CHARA_ID.
 */
#include "Master/NameMaster.h"

#include "engine/Log.h"

namespace {

struct Name {
    const char* english;
    const char* japanese;
};

// Indexed by CHARA_ID - 1.
constexpr Name kNames[] = {
    {"KNIGHT", "ナイト"},
    {"WIZARD", "ウィザード"},
    {"SAMURAI", "サムライ"},
    {"DRAGOON", "ドラグーン"},
    {"HUNTER", "ハンター"},
    {"FIGHTER", "ファイター"},
    {"ROBOT", "ロボット"},
    {"NINJA", "ニンジャ"},
    {"OGRE", "オーガ"},
    {"SCIENTIST", "ハカセマシン"},
    {"LUCIFER", "ルシファー"},
    {"MONK", "モンク"},
    {"GUNMAN", "ガンマン"},
    {"NECROMANCER", "ネクロマンサー"},
    {"PIRATES", "パイレーツ"},
    {"BIRDMAN", "バードマン"},
    {"PRIEST", "プリースト"},
    {"CATS", "キャッツ"},
    {"SWORDSMAN", "ケンゴウ"},
    {"SLIMEKING", "スライムキング"},
    {"NAKED OGRE", "はだかオーガ"},
    {"SCIENTIST MK2", "ハカセマシン２ごう"},  // full-width digit two
    {"SHADOW", "シャドー"},
    {"GENTLEMAN", "ジェントルマン"},
    {"MOLE", "モグタン"},
    {"ANGEL", "エンジェル"},
    {"PYROTECHNIST", "ハナビシ"},
    {"FROGMAN", "フロッグマン"},
    {"PRINCESS", "プリンセス"},
    {"ALIEN", "エイリアン"},
};

// With the knight at 1 and the alien at 30, 30 - 1 + 1 = 30 rows are required. A missing or extra
// row stops the build; two swapped rows do not.
static_assert(sizeof kNames / sizeof kNames[0] == CHARA_ALIEN - CHARA_KNIGHT + 1);

}  // namespace

const char* NameMaster::getCharaName(CHARA_ID id, bool english) {
    if (id < CHARA_KNIGHT || id > CHARA_ALIEN) {
        engine::logLine("CHARA_ID (%d) is undefined.", static_cast<int>(id));
        YF_LOG_ASSERT();
        return "";
    }
    const Name& name = kNames[id - CHARA_KNIGHT];
    return english ? name.english : name.japanese;
}
