/*
 * Turns an unlock entry into the picture, texts and conditions shown to the player, and answers
 * whether a save meets those conditions. One switch fills a LockInfoData for display and for
 * judging alike, so the unlock screen and the actual test share their numbers. Questions about a
 * character go first through a table from CHARA_ID to LOCK_ID, then the same way. No state is kept
 * here; the language comes from Global unless the caller passes it.
 */
#include "Master/LockInfoMaster.h"

#include "Data/Global.h"
#include "Master/NameMaster.h"
#include "engine/Log.h"

namespace {

// Guards the two tables below, which are read at id - 1: an id of 0 would read before the first
// element and 31 past the last. The test relies on the playable characters being one unbroken run
// of values from 1 to 30.
bool isPlayerChara(CHARA_ID id) {
    return id >= CHARA_KNIGHT && id <= CHARA_ALIEN;
}

// Indexed by CHARA_ID - 1: each character's own entry.
constexpr LOCK_ID kCharaLock[] = {
    LOCK_CHARA_KNIGHT,   LOCK_CHARA_WIZARD,      LOCK_CHARA_SAMURAI,      LOCK_CHARA_DRAGOON,
    LOCK_CHARA_HUNTER,   LOCK_CHARA_FIGHTER,     LOCK_CHARA_ROBOT,        LOCK_CHARA_NINJA,
    LOCK_CHARA_OGRE,     LOCK_CHARA_SCIENTIST,   LOCK_CHARA_LUCIFER,      LOCK_CHARA_MONK,
    LOCK_CHARA_GUNMAN,   LOCK_CHARA_NECROMANCER, LOCK_CHARA_PIRATES,      LOCK_CHARA_BIRDMAN,
    LOCK_CHARA_PRIEST,   LOCK_CHARA_CATS,        LOCK_CHARA_SWORDSMAN,    LOCK_CHARA_SLIMEKING,
    LOCK_CHARA_OGRE2,    LOCK_CHARA_SCIENTIST2,  LOCK_CHARA_LUCIFER2,     LOCK_CHARA_GENTLEMAN,
    LOCK_CHARA_MOLE,     LOCK_CHARA_ANGEL,       LOCK_CHARA_PYROTECHNIST, LOCK_CHARA_FROGMAN,
    LOCK_CHARA_PRINCESS, LOCK_CHARA_ALIEN,
};

// Indexed by CHARA_ID - 1: the locked picture on the unlock sheet.
constexpr int kCharaPicNo[] = {
    12, 14, 16, 18, 26, 28, 32, 30, 20, 22, 24, 34, 36, 38, 40,
    42, 44, 46, 48, 50, 54, 56, 58, 52, 60, 62, 64, 66, 68, 70,
};

// Ties each table to the highest playable id, 30, so adding a character without extending both
// fails to compile. Only the length is checked: two swapped rows would still build and give
// characters each other's condition or picture.
static_assert(sizeof kCharaLock / sizeof kCharaLock[0] == CHARA_ALIEN);
static_assert(sizeof kCharaPicNo / sizeof kCharaPicNo[0] == CHARA_ALIEN);

// Used by the entries that are not characters and so carry their own name. Name and both info
// lines follow the same flag, so an entry never mixes languages. An unused second line is passed
// as an empty string, not as null.
void setTexts(LockInfoData* data, bool english, const char* enName, const char* en1,
              const char* en2, const char* jaName, const char* ja1, const char* ja2) {
    data->setName(english ? enName : jaName);
    data->setInfo(english ? en1 : ja1, english ? en2 : ja2);
}

// The counterpart for character entries, whose name setChara has already set; it leaves the name
// alone.
void setInfo(LockInfoData* data, bool english, const char* en1, const char* en2, const char* ja1,
             const char* ja2) {
    data->setInfo(english ? en1 : ja1, english ? en2 : ja2);
}

// A character entry shows the character's picture and name.
void setChara(LockInfoData* data, CHARA_ID id, bool english) {
    // There is no range check here, so id must be a playable character; the switch below passes
    // constants only. CHARA_OGRE, for example, is 9 and takes element 8, picture 20.
    data->picNo = kCharaPicNo[id - 1];
    data->setName(NameMaster::getCharaName(id, english));
}

}  // namespace

// Picks the language at the moment of filling. After englishFlg changes, an entry already filled
// keeps its old texts until it is filled again.
void LockInfoMaster::setLockInfoData(LOCK_ID id, LockInfoData* data) {
    setLockInfoData(id, data, Global::instance()->englishFlg);
}

// Takes the language as an argument and does not read the Global flag, so a caller can ask for
// either one. On return data holds the complete entry, or just the reset state if id has no case.
void LockInfoMaster::setLockInfoData(LOCK_ID id, LockInfoData* data, bool english) {
    // Must come before the reset, which already uses the object. The return keeps the function
    // from going on with null where the assert does not stop the program.
    if (data == nullptr) {
        engine::logLine("setLockInfoData: no LockInfoData given for LOCK_ID (%d); nothing filled.",
                        static_cast<int>(id));
        YF_LOG_ASSERT();
        return;
    }
    // Each case writes only the fields its entry needs, so the reset has to come first. Without
    // it, an object filled for the samurai and then reused for the knight would still carry
    // needTotalKill 100 and the samurai's stage and mode.
    data->initLockInfoData();
    // The numbers in the texts and those in the need fields are separate literals. Changing a
    // condition means editing three places together: the English line, the Japanese line, whose
    // digits are full width, and the field that is judged. There is no default label, so a
    // compiler that warns about unhandled enum values can point out a new LOCK_ID without a case.
    switch (id) {
        case LOCK_STAGE1:
            // Entries that are not characters give their picture number directly, on the same
            // numbering as kCharaPicNo. Characters take the even numbers 12 to 70, so these use
            // values outside that range.
            data->picNo = 0;
            setTexts(data, english, "STAGE1", "BEST SCORE 5 CLEAR", "OR TOTAL KILL 25",
                     "ＳＴＡＧＥ１", "ベストスコア５たっせい", "またはトータルキル２５でかいほう");
            // The best score in the text is the endless mode's, hence this field; the boss rush
            // has its own, needBossRushScore.
            data->needEndlessScore = 5;
            data->needTotalKill = 25;
            return;
        case LOCK_STAGE2:
            data->picNo = 2;
            setTexts(data, english, "STAGE2", "BEST SCORE 15 CLEAR", "OR TOTAL KILL 300",
                     "ＳＴＡＧＥ２", "ベストスコア１５たっせい",
                     "またはトータルキル３００でかいほう");
            data->needEndlessScore = 15;
            data->needTotalKill = 300;
            return;
        case LOCK_STAGE3:
            data->picNo = 4;
            setTexts(data, english, "STAGE3", "BEST SCORE 25 CLEAR", "OR TOTAL KILL 600",
                     "ＳＴＡＧＥ３", "ベストスコア２５たっせい",
                     "またはトータルキル６００でかいほう");
            data->needEndlessScore = 25;
            data->needTotalKill = 600;
            return;
        case LOCK_QUEST:
            data->picNo = 10;
            setTexts(data, english, "QUEST", "ALL STAGE CLEAR", "", "ＱＵＥＳＴ",
                     "ぜんステージＨＡＲＤクリア", "");
            data->proFlg = true;
            data->freeFlg = true;
            return;
        case LOCK_BOSS_RUSH:
            data->picNo = 8;
            setTexts(data, english, "BOSS RUSH", "ALL STAGE CLEAR", "", "ＢＯＳＳ　ＲＵＳＨ",
                     "ぜんステージＨＡＲＤクリア", "");
            data->proFlg = true;
            data->freeFlg = true;
            return;
        case LOCK_ENDLESS_SKIP_10:
            data->picNo = 72;
            setTexts(data, english, "ENDLESS SKIP(MAX10)", "BEST SCORE 20 CLEAR", "",
                     "エンドレスかいしスキップ(ＭＡＸ１０)", "ベストスコア２０たっせいでかいほう",
                     "");
            // The only condition of this entry: no kill total is offered as an alternative, and
            // the second info line is empty.
            data->needEndlessScore = 20;
            return;
        case LOCK_ENDLESS_SKIP_30:
            data->picNo = 74;
            setTexts(data, english, "ENDLESS SKIP(MAX30)", "ALL STAGE CLEAR", "BEST SCORE 60 CLEAR",
                     "エンドレスかいしスキップ(ＭＡＸ３０)", "ぜんステージＨＡＲＤクリア",
                     "ベストスコア６０たっせいでかいほう");
            // Unlike the skip of 10, this entry sets proFlg besides its score, and its text has a
            // line for the cleared stages as well as one for the score.
            data->proFlg = true;
            data->needEndlessScore = 60;
            return;
        case LOCK_CHARA_KNIGHT:
            setChara(data, CHARA_KNIGHT, english);
            setInfo(data, english, "FREE", "", "さいしょからかいほう", "");
            // The starting characters set freeFlg and no need field at all.
            data->freeFlg = true;
            return;
        case LOCK_CHARA_WIZARD:
            setChara(data, CHARA_WIZARD, english);
            setInfo(data, english, "FREE", "", "さいしょからかいほう", "");
            data->freeFlg = true;
            return;
        case LOCK_CHARA_SAMURAI:
            setChara(data, CHARA_SAMURAI, english);
            setInfo(data, english, "STAGE1 EASY CLEAR", "OR TOTAL KILL 100",
                    "ＳＴＡＧＥ１　ＥＡＳＹクリア", "またはトータルキル１００でかいほう");
            // needStage takes the STAGE value, not the number in the text: STAGE1 is stored as 3,
            // STAGE2 as 4 and STAGE3 as 5. Stage and mode belong together, since the text names
            // one stage on one difficulty. The next two entries repeat this for stages 2 and 3 on
            // easy.
            data->needStage = EncountMaster::STAGE_1;
            data->needMode = MODE_EASY;
            data->needTotalKill = 100;
            return;
        case LOCK_CHARA_DRAGOON:
            setChara(data, CHARA_DRAGOON, english);
            setInfo(data, english, "STAGE2 EASY CLEAR", "OR TOTAL KILL 250",
                    "ＳＴＡＧＥ２　ＥＡＳＹクリア", "またはトータルキル２５０でかいほう");
            data->needStage = EncountMaster::STAGE_2;
            data->needMode = MODE_EASY;
            data->needTotalKill = 250;
            return;
        case LOCK_CHARA_HUNTER:
            setChara(data, CHARA_HUNTER, english);
            setInfo(data, english, "STAGE3 EASY CLEAR", "OR TOTAL KILL 450",
                    "ＳＴＡＧＥ３　ＥＡＳＹクリア", "またはトータルキル４５０でかいほう");
            data->needStage = EncountMaster::STAGE_3;
            data->needMode = MODE_EASY;
            data->needTotalKill = 450;
            return;
        case LOCK_CHARA_FIGHTER:
            setChara(data, CHARA_FIGHTER, english);
            setInfo(data, english, "STAGE1 NORMAL CLEAR", "OR TOTAL KILL 700",
                    "ＳＴＡＧＥ１　ＮＯＲＭＡＬクリア", "またはトータルキル７００でかいほう");
            // Second round over the three stages, now on normal. The kill totals of the characters
            // keep rising in LOCK_ID order, from 100 for the samurai to 14000 for the alien, so a
            // new entry should fit between its neighbours.
            data->needStage = EncountMaster::STAGE_1;
            data->needMode = MODE_NORMAL;
            data->needTotalKill = 700;
            return;
        case LOCK_CHARA_ROBOT:
            setChara(data, CHARA_ROBOT, english);
            setInfo(data, english, "STAGE2 NORMAL CLEAR", "OR TOTAL KILL 1000",
                    "ＳＴＡＧＥ２　ＮＯＲＭＡＬクリア", "またはトータルキル１０００でかいほう");
            data->needStage = EncountMaster::STAGE_2;
            data->needMode = MODE_NORMAL;
            data->needTotalKill = 1000;
            return;
        case LOCK_CHARA_NINJA:
            setChara(data, CHARA_NINJA, english);
            setInfo(data, english, "STAGE3 NORMAL CLEAR", "OR TOTAL KILL 1350",
                    "ＳＴＡＧＥ３　ＮＯＲＭＡＬクリア", "またはトータルキル１３５０でかいほう");
            data->needStage = EncountMaster::STAGE_3;
            data->needMode = MODE_NORMAL;
            data->needTotalKill = 1350;
            return;
        case LOCK_CHARA_MONK:
            setChara(data, CHARA_MONK, english);
            setInfo(data, english, "BEST SCORE 40 CLEAR", "OR TOTAL KILL 1500",
                    "ベストスコア４０たっせい", "またはトータルキル１５００でかいほう");
            // Stands between the normal and the hard round and asks for an endless score, so
            // needStage and needMode stay as the reset left them.
            data->needEndlessScore = 40;
            data->needTotalKill = 1500;
            return;
        case LOCK_CHARA_OGRE:
            setChara(data, CHARA_OGRE, english);
            setInfo(data, english, "STAGE1 HARD CLEAR", "OR TOTAL KILL 1750",
                    "ＳＴＡＧＥ１　ＨＡＲＤクリア", "またはトータルキル１７５０でかいほう");
            // Third round over the stages, on hard; the ogre, the scientist and Lucifer take
            // stages 1, 2 and 3.
            data->needStage = EncountMaster::STAGE_1;
            data->needMode = MODE_HARD;
            data->needTotalKill = 1750;
            return;
        case LOCK_CHARA_SCIENTIST:
            setChara(data, CHARA_SCIENTIST, english);
            setInfo(data, english, "STAGE2 HARD CLEAR", "OR TOTAL KILL 2200",
                    "ＳＴＡＧＥ２　ＨＡＲＤクリア", "またはトータルキル２２００でかいほう");
            data->needStage = EncountMaster::STAGE_2;
            data->needMode = MODE_HARD;
            data->needTotalKill = 2200;
            return;
        case LOCK_CHARA_LUCIFER:
            setChara(data, CHARA_LUCIFER, english);
            setInfo(data, english, "STAGE3 HARD CLEAR", "OR TOTAL KILL 2700",
                    "ＳＴＡＧＥ３　ＨＡＲＤクリア", "またはトータルキル２７００でかいほう");
            data->needStage = EncountMaster::STAGE_3;
            data->needMode = MODE_HARD;
            data->needTotalKill = 2700;
            return;
        case LOCK_CHARA_GUNMAN:
            setChara(data, CHARA_GUNMAN, english);
            setInfo(data, english, "BEST SCORE 60 CLEAR", "OR TOTAL KILL 3300",
                    "ベストスコア６０たっせい", "またはトータルキル３３００でかいほう");
            // From this entry to the alien, every character also sets proFlg; the characters
            // before it leave it as the reset put it. A character added to this later group needs
            // the line too.
            data->proFlg = true;
            data->needEndlessScore = 60;
            data->needTotalKill = 3300;
            return;
        case LOCK_CHARA_NECROMANCER:
            setChara(data, CHARA_NECROMANCER, english);
            setInfo(data, english, "BOSS RUSH 3 CLEAR", "OR TOTAL KILL 4000",
                    "ボスラッシュ３にんぬきたっせい", "またはトータルキル４０００でかいほう");
            data->proFlg = true;
            // Counts opponents beaten in a row in the boss rush, as the Japanese line says; the
            // pirates ask for 6 in the same field.
            data->needBossRushScore = 3;
            data->needTotalKill = 4000;
            return;
        case LOCK_CHARA_PIRATES:
            setChara(data, CHARA_PIRATES, english);
            setInfo(data, english, "BOSS RUSH 6 CLEAR", "OR TOTAL KILL 4800",
                    "ボスラッシュ６にんぬきたっせい", "またはトータルキル４８００でかいほう");
            data->proFlg = true;
            data->needBossRushScore = 6;
            data->needTotalKill = 4800;
            return;
        case LOCK_CHARA_BIRDMAN:
            setChara(data, CHARA_BIRDMAN, english);
            setInfo(data, english, "QUEST4 CLEAR", "OR TOTAL KILL 5000", "クエスト４クリア",
                    "またはトータルキル５０００でかいほう");
            data->proFlg = true;
            // Holds the quest number exactly as the text prints it, 4 for QUEST4, with no shift to
            // a count from 0. The later quest entries follow the same rule up to 60.
            data->needQuestIndex = 4;
            data->needTotalKill = 5000;
            return;
        case LOCK_CHARA_PRIEST:
            setChara(data, CHARA_PRIEST, english);
            setInfo(data, english, "QUEST10 CLEAR", "OR TOTAL KILL 5500", "クエスト１０クリア",
                    "またはトータルキル５５００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 10;
            data->needTotalKill = 5500;
            return;
        case LOCK_CHARA_SWORDSMAN:
            setChara(data, CHARA_SWORDSMAN, english);
            setInfo(data, english, "QUEST15 CLEAR", "OR TOTAL KILL 6000", "クエスト１５クリア",
                    "またはトータルキル６０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 15;
            data->needTotalKill = 6000;
            return;
        case LOCK_CHARA_CATS:
            setChara(data, CHARA_CATS, english);
            setInfo(data, english, "QUEST20 CLEAR", "OR TOTAL KILL 6500", "クエスト２０クリア",
                    "またはトータルキル６５００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 20;
            data->needTotalKill = 6500;
            return;
        case LOCK_CHARA_SLIMEKING:
            setChara(data, CHARA_SLIMEKING, english);
            setInfo(data, english, "QUEST24 CLEAR", "OR TOTAL KILL 7000", "クエスト２４クリア",
                    "またはトータルキル７０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 24;
            data->needTotalKill = 7000;
            return;
        case LOCK_CHARA_GENTLEMAN:
            setChara(data, CHARA_GENTLEMAN, english);
            setInfo(data, english, "BEST SCORE 70 CLEAR", "OR TOTAL KILL 7500",
                    "ベストスコア７０たっせい", "またはトータルキル７５００でかいほう");
            data->proFlg = true;
            // The one entry among the quest characters that goes back to an endless score, so it
            // leaves needQuestIndex untouched.
            data->needEndlessScore = 70;
            data->needTotalKill = 7500;
            return;
        case LOCK_CHARA_OGRE2:
            setChara(data, CHARA_OGRE2, english);
            setInfo(data, english, "QUEST28 CLEAR", "OR TOTAL KILL 8000", "クエスト２８クリア",
                    "またはトータルキル８０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 28;
            data->needTotalKill = 8000;
            return;
        case LOCK_CHARA_SCIENTIST2:
            setChara(data, CHARA_SCIENTIST2, english);
            setInfo(data, english, "QUEST32 CLEAR", "OR TOTAL KILL 8500", "クエスト３２クリア",
                    "またはトータルキル８５００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 32;
            data->needTotalKill = 8500;
            return;
        case LOCK_CHARA_LUCIFER2:
            setChara(data, CHARA_LUCIFER2, english);
            setInfo(data, english, "QUEST35 CLEAR", "OR TOTAL KILL 9000", "クエスト３５クリア",
                    "またはトータルキル９０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 35;
            data->needTotalKill = 9000;
            return;
        case LOCK_CHARA_MOLE:
            setChara(data, CHARA_MOLE, english);
            setInfo(data, english, "QUEST40 CLEAR", "OR TOTAL KILL 9500", "クエスト４０クリア",
                    "またはトータルキル９５００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 40;
            data->needTotalKill = 9500;
            return;
        case LOCK_CHARA_ANGEL:
            setChara(data, CHARA_ANGEL, english);
            setInfo(data, english, "QUEST43 CLEAR", "OR TOTAL KILL 10000", "クエスト４３クリア",
                    "またはトータルキル１００００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 43;
            data->needTotalKill = 10000;
            return;
        case LOCK_CHARA_PYROTECHNIST:
            setChara(data, CHARA_PYROTECHNIST, english);
            setInfo(data, english, "QUEST47 CLEAR", "OR TOTAL KILL 11000", "クエスト４７クリア",
                    "またはトータルキル１１０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 47;
            data->needTotalKill = 11000;
            return;
        case LOCK_CHARA_FROGMAN:
            setChara(data, CHARA_FROGMAN, english);
            setInfo(data, english, "QUEST50 CLEAR", "OR TOTAL KILL 12000", "クエスト５０クリア",
                    "またはトータルキル１２０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 50;
            data->needTotalKill = 12000;
            return;
        case LOCK_CHARA_PRINCESS:
            setChara(data, CHARA_PRINCESS, english);
            setInfo(data, english, "QUEST54 CLEAR", "OR TOTAL KILL 13000", "クエスト５４クリア",
                    "またはトータルキル１３０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 54;
            data->needTotalKill = 13000;
            return;
        case LOCK_CHARA_ALIEN:
            setChara(data, CHARA_ALIEN, english);
            setInfo(data, english, "QUEST60 CLEAR", "OR TOTAL KILL 14000", "クエスト６０クリア",
                    "またはトータルキル１４０００でかいほう");
            data->proFlg = true;
            data->needQuestIndex = 60;
            data->needTotalKill = 14000;
            return;
    }
    // Reached only by an id without a case, since every case returns. The object has been reset by
    // then but has no picture, text or condition of its own.
    engine::logLine("LOCK_ID (%d) is undefined.", static_cast<int>(id));
    YF_LOG_ASSERT();
}

// Fills a temporary entry in full, texts included, and lets it judge the save. The result is
// worked out anew on each call and nothing is cached, so a change in the save counts at the next
// call.
bool LockInfoMaster::isUnLock(LOCK_ID id, SaveData* save) {
    LockInfoData data;
    setLockInfoData(id, &data);
    return data.judge(save);
}

// An id outside the playable range, such as an enemy's, is logged and answered with false before
// the save is looked at.
bool LockInfoMaster::hasChara(CHARA_ID id, SaveData* save) {
    if (!isPlayerChara(id)) {
        engine::logLine("CHARA_ID (%d) is undefined.", static_cast<int>(id));
        YF_LOG_ASSERT();
        return false;
    }
    // The table is needed because the two enums run in different orders, so no fixed offset
    // converts them: the knight goes from 1 to 7, but the ogre from 9 to 16.
    return isUnLock(kCharaLock[id - 1], save);
}

// Gives the same number that setChara puts into picNo, without filling an entry.
int LockInfoMaster::getCharaPicNo(CHARA_ID id) {
    if (!isPlayerChara(id)) {
        engine::logLine("CHARA_ID (%d) is undefined.", static_cast<int>(id));
        YF_LOG_ASSERT();
        // No character has picture 0, the lowest being 12, so a caller can tell this result from a
        // real one. It is still a valid number on the sheet, though: the picture of LOCK_STAGE1.
        return 0;
    }
    return kCharaPicNo[id - 1];
}
