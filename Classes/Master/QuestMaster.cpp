/*
 * Fills a QuestData handed in by the caller with one of the fixed quests, chosen by number in a
 * single switch. The two-argument call only looks up the language flag and hands over to the other
 * overload. A matching case sets the basic values through row, then passes on its enemies in
 * listed order through add and addRun, and returns. A number without a case drops out of the
 * switch, is logged and gets quest 0 instead. The caller keeps ownership of the object, and this
 * code stores no pointer to it.
 */
#include "Master/QuestMaster.h"

#include <initializer_list>

#include "Data/Global.h"
#include "engine/Log.h"

namespace {

// Starts a quest: initQuestData gets the number, the player and the one name that english selects.
// Both names come in as string literals, so the pointer handed on stays valid for the whole run.
// The enemies are left to add and addRun, which the cases call afterwards.
void row(QuestData* quest, int questNo, bool english, CHARA_ID player, int parallelZakoNum,
         const char* englishName, const char* japaneseName) {
    quest->initQuestData(questNo, player, english ? englishName : japaneseName);
    // For 3 nothing is written, so the field keeps whatever value it has after initQuestData.
    // Quest 2 passes 4 and overwrites it; quest 5 passes 3 and does not. A change to the value
    // that initQuestData leaves there would therefore reach the rows that pass 3.
    if (parallelZakoNum != 3) quest->parallelZakoNum = parallelZakoNum;
}

// Makes one addEnemy call per list entry, left to right, so the braces in a case read in queue
// order. A repeated id is passed on as often as it is listed.
void add(QuestData* quest, std::initializer_list<CHARA_ID> enemies) {
    for (CHARA_ID id : enemies) quest->addEnemy(id);
}

// Shorthand for a run of one kind: a count of 5 makes five addEnemy calls, and a count of 0 or
// less makes none. Called after add, it carries on behind the entries already passed on.
void addRun(QuestData* quest, CHARA_ID id, int count) {
    for (int i = 0; i < count; ++i) quest->addEnemy(id);
}

}  // namespace

void QuestMaster::setQuestData(int questNo, QuestData* quest) {
    // The flag is read once and travels on as an argument, so a fallback to quest 0 uses the same
    // language as the call that led to it. The read comes before the null check on quest, so
    // Global must be usable even for a call that fills nothing.
    setQuestData(questNo, quest, Global::instance()->englishFlg);
}

// In a queue, a player character (1 to 30) is a boss called into the enemy
// slot; every other kind is a minor enemy.
void QuestMaster::setQuestData(int questNo, QuestData* quest, bool english) {
    // Has to stand before the switch, because row, add and addRun use quest without a check of
    // their own. A null quest ends the call here even when the number is unknown too, so only this
    // message is logged.
    if (quest == nullptr) {
        engine::logLine("setQuestData: no QuestData given for quest %d; nothing filled.", questNo);
        YF_LOG_ASSERT();
        return;
    }
    // The cases run from 0 to 60 without a default label, so an unmatched number continues below
    // the switch. Each case ends in return; without it control would run into the next row and
    // initQuestData would be called again with that row's values. The highest case and
    // getLastQuestIndex both say 60 and must move together.
    switch (questNo) {
        // The only row that adds no enemies. The fallback at the end depends on this case: without
        // it, that call would recurse without end.
        case 0:
            row(quest, 0, english, CHARA_KNIGHT, 3, "INIT", "INIT");
            return;
        case 1:
            // The number stands twice and must agree: the case label selects the row, while the
            // argument is what initQuestData receives.
            row(quest, 1, english, CHARA_KNIGHT, 1, "SWORD AND MAGIC", "けん　ＶＳ　まほう");
            add(quest, {CHARA_WIZARD});
            return;
        case 2:
            row(quest, 2, english, CHARA_DRAGOON, 4, "DRAGON BATTLE", "ドラゴンバトル");
            // Eight entries, the same four kinds in the same order twice. No player character is
            // among them, so this quest has no boss.
            add(quest, {CHARA_DRAGON, CHARA_FLYEYE_2, CHARA_TREX, CHARA_SKYDRAGON, CHARA_DRAGON,
                        CHARA_FLYEYE_2, CHARA_TREX, CHARA_SKYDRAGON});
            return;
        case 3:
            row(quest, 3, english, CHARA_HUNTER, 4, "HUNTING", "ハンティング");
            add(quest, {CHARA_BALLOON, CHARA_MUSH, CHARA_HELL_HARE, CHARA_OSTRICH, CHARA_GRIFFON_3,
                        CHARA_MUSH, CHARA_BALLOON, CHARA_HELL_HARE, CHARA_PHOENIX, CHARA_SPIDER,
                        CHARA_FLYEYE_2, CHARA_GRIFFON_3, CHARA_BEHEMOTH, CHARA_OSTRICH});
            return;
        case 4:
            // CHARA_NONE in the player position means that the row names no player character. The
            // queue gets six entries, the birdman as boss and then five balloons.
            row(quest, 4, english, CHARA_NONE, 3, "KING IN THE SKY", "そらのしはいしゃ");
            add(quest, {CHARA_BIRDMAN});
            addRun(quest, CHARA_BALLOON, 5);
            return;
        case 5:
            row(quest, 5, english, CHARA_OGRE, 3, "ENEMY POSITION 1", "わるもののきもち１");
            add(quest, {CHARA_SAMURAI, CHARA_HUNTER});
            return;
        case 6:
            row(quest, 6, english, CHARA_SCIENTIST, 3, "ENEMY POSITION 2", "わるもののきもち２");
            add(quest, {CHARA_KNIGHT, CHARA_MONK});
            return;
        case 7:
            row(quest, 7, english, CHARA_LUCIFER, 3, "ENEMY POSITION 3", "わるもののきもち３");
            add(quest, {CHARA_NINJA, CHARA_DRAGOON});
            return;
        case 8:
            row(quest, 8, english, CHARA_WIZARD, 3, "MAGIC VS POWER", "ちりょく　ＶＳ　ぶりょく");
            // A boss need not come first or last: the ogre is fourth of seven, with three minor
            // enemies before it and three after.
            add(quest, {CHARA_STONE_MAN, CHARA_GRIFFON_4, CHARA_SABO, CHARA_OGRE, CHARA_STONE_BABY,
                        CHARA_DRAGON, CHARA_BEHEMOTH});
            return;
        case 9:
            row(quest, 9, english, CHARA_NONE, 3, "HORROR NIGHT", "ホラーナイト");
            add(quest,
                {CHARA_DEADBODY, CHARA_GHOST, CHARA_NECROMANCER, CHARA_HOT_STUFF, CHARA_DEADBODY});
            return;
        case 10:
            row(quest, 10, english, CHARA_NECROMANCER, 2, "DARKNESS VS LIGHT",
                "やみ　ＶＳ　ひかり");
            add(quest, {CHARA_PRIEST});
            addRun(quest, CHARA_PHOENIX, 3);
            return;
        case 11:
            row(quest, 11, english, CHARA_FIGHTER, 3, "FIGHTERS BATTLE", "せんしたちのたたかい");
            add(quest, {CHARA_SAMURAI, CHARA_KNIGHT});
            return;
        case 12:
            row(quest, 12, english, CHARA_SCIENTIST, 3, "GARBAGE DISPOSAL", "ガラクタかいたい");
            add(quest, {CHARA_ROBOT});
            return;
        case 13:
            row(quest, 13, english, CHARA_HUNTER, 3, "BIRD WATCHING", "バードウォッチング");
            add(quest, {CHARA_BIRDMAN});
            return;
        case 14:
            row(quest, 14, english, CHARA_NONE, 3, "ROBOT AND WIZARD", "うざい２トップ");
            add(quest, {CHARA_ROBOT, CHARA_WIZARD});
            return;
        case 15:
            row(quest, 15, english, CHARA_SAMURAI, 2, "DUEL", "いくさ");
            add(quest, {CHARA_SWORDSMAN});
            addRun(quest, CHARA_BUSHI, 3);
            return;
        case 16:
            row(quest, 16, english, CHARA_SWORDSMAN, 4, "THE SWORDSMAN", "おおたちまわり");
            // Fifteen entries of one minor kind and no boss, with parallelZakoNum overwritten to
            // 4.
            addRun(quest, CHARA_BUSHI, 15);
            return;
        case 17:
            row(quest, 17, english, CHARA_NONE, 3, "IN THE DARKNESS", "やみにひそむものたち");
            // Bosses and minor enemies mix here: places 1, 3 and 4 are player characters, places 2
            // and 5 are minor.
            add(quest, {CHARA_NINJA, CHARA_BAT, CHARA_NECROMANCER, CHARA_LUCIFER, CHARA_AHRIMAN});
            return;
        case 18:
            row(quest, 18, english, CHARA_GUNMAN, 3, "SHOOTING BATTLE", "はやうちガンマン");
            // The boss may be the same character as the player; nothing in row or add compares the
            // two.
            add(quest, {CHARA_GUNMAN});
            return;
        case 19:
            row(quest, 19, english, CHARA_MONK, 3, "TRAINING", "しゅぎょう");
            // Twenty-four different minor kinds, each listed once, and no boss.
            add(quest,
                {CHARA_SLIME,     CHARA_BAT,        CHARA_EYE,     CHARA_HELL_HARE, CHARA_MUSH,
                 CHARA_OSTRICH,   CHARA_HOT_STUFF,  CHARA_GRIFFON, CHARA_SABO,      CHARA_BALLER,
                 CHARA_GRIFFON_3, CHARA_MERMAID,    CHARA_PIERROT, CHARA_BALLOON,   CHARA_JELLYFISH,
                 CHARA_FLYEYE,    CHARA_SALAMANDER, CHARA_DEATH,   CHARA_SPIDER,    CHARA_DEADBODY,
                 CHARA_GHOST,     CHARA_GHOST_2,    CHARA_DRAGON,  CHARA_BEHEMOTH});
            return;
        case 20:
            row(quest, 20, english, CHARA_PIRATES, 3, "POACHING", "みつりょう");
            add(quest, {CHARA_OSTRICH, CHARA_HELL_HARE, CHARA_MERMAID, CHARA_CATS});
            return;
        case 21:
            row(quest, 21, english, CHARA_CATS, 3, "SPEED BATTLE", "スピードバトル");
            add(quest, {CHARA_MONK, CHARA_DRAGOON});
            return;
        case 22:
            row(quest, 22, english, CHARA_LUCIFER, 3, "VS HEROS", "ゆうしゃなんてキライ");
            add(quest, {CHARA_KNIGHT, CHARA_WIZARD, CHARA_HUNTER});
            return;
        case 23:
            row(quest, 23, english, CHARA_NONE, 3, "BIRD MOB", "とりのむれ");
            add(quest, {CHARA_GRIFFON_4, CHARA_GRIFFON_3, CHARA_BIRDMAN, CHARA_GRIFFON_3,
                        CHARA_GRIFFON_4});
            return;
        case 24:
            row(quest, 24, english, CHARA_NONE, 5, "REVENGE OF A SLIME", "スライムのぎゃくしゅう");
            // Three minor kinds repeat five times, 5 x 3 = 15 entries, and the boss is the
            // sixteenth. Only its place in the list puts it last, so further minor enemies belong
            // before it.
            add(quest,
                {CHARA_SLIME, CHARA_BALLER_2, CHARA_BAT_2, CHARA_SLIME, CHARA_BALLER_2, CHARA_BAT_2,
                 CHARA_SLIME, CHARA_BALLER_2, CHARA_BAT_2, CHARA_SLIME, CHARA_BALLER_2, CHARA_BAT_2,
                 CHARA_SLIME, CHARA_BALLER_2, CHARA_BAT_2, CHARA_SLIMEKING});
            return;
        case 25:
            row(quest, 25, english, CHARA_NONE, 3, "ENEMY RUSH", "わるものラッシュ");
            add(quest, {CHARA_OGRE, CHARA_SCIENTIST, CHARA_LUCIFER});
            return;
        case 26:
            row(quest, 26, english, CHARA_BIRDMAN, 3, "BIRDMAN HUNT", "とがり");
            // Eleven entries without a boss: the hare takes the six odd places, and five other
            // kinds fill the even ones.
            add(quest, {CHARA_HELL_HARE, CHARA_MUSH, CHARA_HELL_HARE, CHARA_OSTRICH,
                        CHARA_HELL_HARE, CHARA_BALLOON, CHARA_HELL_HARE, CHARA_SHELLSHOULDER,
                        CHARA_HELL_HARE, CHARA_GRIFFON_4, CHARA_HELL_HARE});
            return;
        case 27:
            row(quest, 27, english, CHARA_BIRDMAN, 3, "BIRDMAN VS CATS", "とり　ＶＳ　ねこ");
            add(quest, {CHARA_CATS});
            return;
        case 28:
            row(quest, 28, english, CHARA_NONE, 2, "NAKED OGRE", "オーガ　ふくをぬぐ");
            // Ten minor enemies, then the boss as the eleventh entry. Quests 32 and 35 are built
            // the same way, also with parallelZakoNum 2.
            add(quest, {CHARA_SKELETON, CHARA_BALLOON, CHARA_TORNADO, CHARA_STONE_MAN,
                        CHARA_GRIFFON_3, CHARA_OSTRICH, CHARA_JELLYFISH, CHARA_SABO,
                        CHARA_HOT_STUFF, CHARA_TREX, CHARA_OGRE2});
            return;
        case 29:
            row(quest, 29, english, CHARA_ROBOT, 3, "MASS PRODUCTION", "りょうさんがたロボ");
            // Two separate entries of the same boss, set against a player of that character as
            // well.
            addRun(quest, CHARA_ROBOT, 2);
            return;
        case 30:
            row(quest, 30, english, CHARA_NINJA, 3, "THE NINJA", "ニンニン");
            add(quest, {CHARA_SAMURAI, CHARA_SWORDSMAN});
            return;
        case 31:
            row(quest, 31, english, CHARA_NONE, 3, "SHOOTING STAR", "シューティングスター");
            add(quest, {CHARA_GUNMAN, CHARA_HUNTER, CHARA_PIRATES});
            return;
        case 32:
            row(quest, 32, english, CHARA_NONE, 2, "SCIENTIST MK2",
                "ハカセ　マシンをかいりょうする");
            add(quest, {CHARA_SHELLSHOULDER, CHARA_BALLER, CHARA_MERMAID, CHARA_FLYEYE,
                        CHARA_DEADBODY, CHARA_GHOST, CHARA_DEATH, CHARA_SPIDER, CHARA_PHOENIX,
                        CHARA_GRIFFON_2, CHARA_SCIENTIST2});
            return;
        case 33:
            row(quest, 33, english, CHARA_NONE, 5, "SCUFFLE", "らんとう");
            // Five entries with the monk as boss in third place and two minor enemies on either
            // side.
            add(quest, {CHARA_STONE_MAN, CHARA_GRIFFON_4, CHARA_MONK, CHARA_GRIFFON_2, CHARA_TREX});
            return;
        case 34:
            row(quest, 34, english, CHARA_PRIEST, 4, "EXORCISM", "あくりょうたいさん");
            // Fifteen minor entries and no boss; the skeleton returns at places 3, 8, 12 and 15.
            add(quest,
                {CHARA_DEADBODY, CHARA_BAT, CHARA_SKELETON, CHARA_HOT_STUFF, CHARA_DEADBODY,
                 CHARA_GHOST, CHARA_BALLER, CHARA_SKELETON, CHARA_DARKKNIGHT, CHARA_GHOSTKNIGHT,
                 CHARA_GHOST_2, CHARA_SKELETON, CHARA_DEATH, CHARA_SALAMANDER, CHARA_SKELETON});
            return;
        case 35:
            row(quest, 35, english, CHARA_NONE, 2, "DARK SHADOW", "まおうのかげ");
            add(quest, {CHARA_GRIFFON, CHARA_STONE_BABY, CHARA_PIERROT, CHARA_SALAMANDER,
                        CHARA_DARKKNIGHT, CHARA_GHOSTKNIGHT, CHARA_AHRIMAN, CHARA_BEHEMOTH,
                        CHARA_GHOST_2, CHARA_DRAGON, CHARA_LUCIFER2});
            return;
        case 36:
            row(quest, 36, english, CHARA_MONK, 3, "FIGHTING GAME", "にくだんせん");
            add(quest, {CHARA_OGRE2, CHARA_BIRDMAN});
            return;
        case 37:
            row(quest, 37, english, CHARA_NONE, 3, "PIRATE HUNT", "かいぞくがり");
            add(quest, {CHARA_PIRATES, CHARA_SHELLSHOULDER, CHARA_SKELETON, CHARA_MERMAID,
                        CHARA_GRIFFON_4});
            return;
        case 38:
            row(quest, 38, english, CHARA_DRAGOON, 2, "AVERSION TO PIGEON", "ハトはにがて");
            add(quest, {CHARA_GENTLEMAN});
            addRun(quest, CHARA_HELL_HARE, 2);
            return;
        case 39:
            row(quest, 39, english, CHARA_NONE, 3, "THE 3 MUSKETEERS", "さんじゅうし");
            add(quest, {CHARA_KNIGHT, CHARA_SAMURAI, CHARA_SWORDSMAN});
            return;
        case 40:
            row(quest, 40, english, CHARA_NONE, 3, "CONSTRUCTION SITE", "こうじげんば");
            add(quest, {CHARA_STONE_MAN, CHARA_STONE_BABY, CHARA_MOLE});
            return;
        case 41:
            row(quest, 41, english, CHARA_NONE, 5, "A LOT OF ENEMIES", "ザコいっぱい");
            // The longest queue of all the quests: 29 different minor kinds and no boss. A limit
            // on the number of enemies in QuestData must not fall below 29, or this row no longer
            // fits.
            add(quest, {CHARA_SLIME,       CHARA_BAT,       CHARA_EYE,           CHARA_HELL_HARE,
                        CHARA_MUSH,        CHARA_OSTRICH,   CHARA_HOT_STUFF,     CHARA_TORNADO,
                        CHARA_GRIFFON,     CHARA_SABO,      CHARA_BALLER,        CHARA_GRIFFON_2,
                        CHARA_GRIFFON_3,   CHARA_MERMAID,   CHARA_PIERROT,       CHARA_STONE_BABY,
                        CHARA_BALLOON,     CHARA_JELLYFISH, CHARA_SHELLSHOULDER, CHARA_DARKKNIGHT,
                        CHARA_GHOSTKNIGHT, CHARA_FLYEYE,    CHARA_AHRIMAN,       CHARA_SALAMANDER,
                        CHARA_PHOENIX,     CHARA_DEATH,     CHARA_SPIDER,        CHARA_GHOST,
                        CHARA_GHOST_2});
            return;
        case 42:
            row(quest, 42, english, CHARA_GUNMAN, 3, "ZOMBIE SHOOTER", "ゾンビシューター");
            // Ten entries with the necromancer as boss in ninth place, so one minor enemy still
            // follows it.
            add(quest,
                {CHARA_DEADBODY, CHARA_BAT, CHARA_SKELETON, CHARA_HOT_STUFF, CHARA_GHOSTKNIGHT,
                 CHARA_DEATH, CHARA_DEADBODY, CHARA_GHOST, CHARA_NECROMANCER, CHARA_DEADBODY});
            return;
        case 43:
            row(quest, 43, english, CHARA_NONE, 2, "THE ANGEL", "ふわふわエンジェル");
            add(quest, {CHARA_ANGEL});
            // Placed after add so that the angel comes first and the three bats follow. Quests 4,
            // 10, 15, 38 and 49 have the same shape, one boss and then a run.
            addRun(quest, CHARA_BAT_3, 3);
            return;
        case 44:
            row(quest, 44, english, CHARA_OGRE2, 3, "EVOLUTION AND ATROPHY",
                "うしなったもの　えたもの");
            // CHARA_OGRE2 and CHARA_OGRE are separate ids, so swapping them would turn the fight
            // round. Quests 45 and 46 likewise set the id ending in 2 as player against the one
            // without it.
            add(quest, {CHARA_OGRE});
            return;
        case 45:
            row(quest, 45, english, CHARA_SCIENTIST2, 3, "OUTCOME OF REMODELING",
                "かいぞうのせいか");
            add(quest, {CHARA_SCIENTIST});
            return;
        case 46:
            row(quest, 46, english, CHARA_LUCIFER2, 3, "ORIGINAL VS SHADOW",
                "オリジナル　ＶＳ　カゲ");
            add(quest, {CHARA_LUCIFER});
            return;
        case 47:
            row(quest, 47, english, CHARA_NONE, 3, "FIREWORKS", "ひのようじん");
            add(quest, {CHARA_PYROTECHNIST, CHARA_GHOST_2, CHARA_PHOENIX});
            return;
        case 48:
            row(quest, 48, english, CHARA_PIRATES, 3, "GUNPOWDER BATTLE", "かやくバトル");
            add(quest, {CHARA_ROBOT, CHARA_SCIENTIST});
            return;
        case 49:
            row(quest, 49, english, CHARA_FIGHTER, 3, "POWER AND MAGIC", "ちから　ＶＳ　まほう");
            add(quest, {CHARA_WIZARD});
            addRun(quest, CHARA_EYE, 2);
            return;
        case 50:
            row(quest, 50, english, CHARA_NINJA, 3, "TAKE A FROG", "カエルにのりたい");
            add(quest, {CHARA_FROGMAN});
            return;
        case 51:
            row(quest, 51, english, CHARA_NONE, 3, "VS ARCHER", "ＶＳ　アーチャー");
            add(quest, {CHARA_ANGEL, CHARA_HUNTER});
            return;
        case 52:
            row(quest, 52, english, CHARA_GENTLEMAN, 2, "BIRD LOVER", "あいちょうか");
            add(quest, {CHARA_BIRDMAN, CHARA_GRIFFON_4, CHARA_GRIFFON_3, CHARA_PHOENIX});
            return;
        case 53:
            row(quest, 53, english, CHARA_NONE, 3, "ROMPERS", "ピョンピョン");
            add(quest, {CHARA_CATS, CHARA_FROGMAN});
            return;
        case 54:
            row(quest, 54, english, CHARA_KNIGHT, 3, "VIOLENT PRINCESS", "ヒメはあばれんぼう");
            add(quest, {CHARA_PRINCESS});
            return;
        case 55:
            row(quest, 55, english, CHARA_MOLE, 3, "DISADVANTAGEOUS BATTLE", "ふりなたたかい");
            add(quest, {CHARA_ANGEL});
            return;
        case 56:
            row(quest, 56, english, CHARA_NONE, 3, "BEAUTY AND THE BEAST", "びじょとやじゅう");
            add(quest, {CHARA_OGRE2, CHARA_PRINCESS});
            return;
        case 57:
            row(quest, 57, english, CHARA_PYROTECHNIST, 3, "EXPLOSION PARTY", "ばくはたいけつ");
            add(quest, {CHARA_ROBOT});
            return;
        case 58:
            row(quest, 58, english, CHARA_PRINCESS, 3, "DATE", "おじさまとデート");
            add(quest, {CHARA_GENTLEMAN, CHARA_HELL_HARE, CHARA_MUSH});
            return;
        case 59:
            row(quest, 59, english, CHARA_NONE, 3, "ENEMY RUSH 2", "わるものラッシュ２");
            // The same three bosses in the same order as quest 25, here with the ids ending in 2.
            add(quest, {CHARA_OGRE2, CHARA_SCIENTIST2, CHARA_LUCIFER2});
            return;
        case 60:
            row(quest, 60, english, CHARA_NONE, 3, "THE ALIEN", "みちとのそうぐう");
            // Nine minor enemies, then the alien as the tenth entry. The skeleton takes the odd
            // places 1 to 9, the gray UFO places 2 and 6, and the other UFO places 4 and 8.
            add(quest,
                {CHARA_SKELETON_2, CHARA_UFO_GRAY, CHARA_SKELETON_2, CHARA_UFO, CHARA_SKELETON_2,
                 CHARA_UFO_GRAY, CHARA_SKELETON_2, CHARA_UFO, CHARA_SKELETON_2, CHARA_ALIEN});
            return;
    }
    // Reached for a number below 0 or above 60, for example 61. The log line shows the number
    // asked for, since the filled quest will carry 0.
    engine::logLine("QEUST NO (%d) is undefined.", questNo);
    YF_LOG_ASSERT();
    // Goes one level deep only, because case 0 returns. Calling the overload with english keeps
    // the language the caller chose instead of reading the global flag.
    setQuestData(0, quest, english);
}
