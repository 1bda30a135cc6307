/*
 * Checks the table of lock entries behind LockInfoMaster: the texts, the flags and thresholds that
 * go with them, and the mapping from a character to its entry. entryOf fills a record for the
 * tests that look at its fields, while others hand a SaveData to isUnLock or hasChara. foldWidth
 * and readLine turn the condition texts back into numbers, so that wording and thresholds can be
 * compared. isUnLock and hasChara depend on the global pro flag, which the fixture clears before
 * each test, so a test about pro entries has to call setPro first.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "Data/SaveData.h"
#include "Master/LockInfoMaster.h"
#include "Master/NameMaster.h"
#include "master/TableLogCapture.h"
#include "master/TableUtf8.h"

namespace {

// Valid ids run from 0 to 36 without a gap, so the loops count up to this value, and 37 itself is
// the first undefined id.
constexpr int kLockCount = 37;

// Casts without a range check, because the tests also need ids outside the table, such as 37 and
// -1.
LOCK_ID lockId(int v) {
    return static_cast<LOCK_ID>(v);
}

// Fills a new record on each call, so nothing of an earlier entry can remain in it. The language
// is passed on explicitly, which keeps the result independent of the global language flag.
LockInfoData entryOf(int id, bool english = true) {
    LockInfoData d;
    LockInfoMaster::setLockInfoData(lockId(id), &d, english);
    return d;
}

// Sets the global pro flag (and language) for one test and restores them.
class LockInfoMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPro = Global::instance()->proFlg;
        savedEnglish = Global::instance()->englishFlg;
        // Starts each test without pro, whatever the global held before. The language is only
        // saved, so a test that relies on it must set it.
        Global::instance()->proFlg = false;
    }
    void TearDown() override {
        Global::instance()->proFlg = savedPro;
        Global::instance()->englishFlg = savedEnglish;
    }
    void setPro(bool pro) { Global::instance()->proFlg = pro; }

    bool savedPro = false;
    bool savedEnglish = true;
};

// Compares decoded code points, since U+3000 takes three bytes in UTF-8. Malformed text counts as
// having no such space.
bool hasIdeographicSpace(const std::string& text) {
    std::vector<char32_t> cps;
    if (!tableutf8::decode(text, &cps)) return false;
    for (char32_t cp : cps) {
        if (cp == 0x3000) return true;
    }
    return false;
}

// What the two condition lines of an entry promise, read back from the words.
// The list shows the texts and judge uses the numbers, so they must agree.
struct Promise {
    // A field that no line mentions keeps its reset value, kNever or the pair (0, 4), and so
    // equals the field of an entry that lacks the condition.
    int endless = LockInfoData::kNever;
    int kills = LockInfoData::kNever;
    int bossRush = LockInfoData::kNever;
    int quest = LockInfoData::kNever;
    int stage = 0;
    int mode = 4;
    // Compares all six fields, so a condition that is missing from the text fails the test just as
    // one that the text adds.
    bool operator==(const Promise&) const = default;
};

// Full-width digits and letters (U+FF01..U+FF5E) and the ideographic space
// folded to ASCII, kana kept as they are, so one set of patterns reads both
// languages.
std::string foldWidth(const std::string& text) {
    std::vector<char32_t> cps;
    // This marker matches none of the patterns in readLine, so a malformed line promises nothing
    // instead of something wrong.
    if (!tableutf8::decode(text, &cps)) return "<malformed>";
    std::string out;
    for (char32_t cp : cps) {
        // The full-width block keeps the order of ASCII from '!' (0x21) on, so one shift maps it
        // all. For '５', 0xFF15 - 0xFF01 + 0x21 gives 0x35, which is '5'.
        if (cp >= 0xFF01 && cp <= 0xFF5E) cp = cp - 0xFF01 + 0x21;
        if (cp == 0x3000) cp = ' ';
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Two-byte UTF-8: the upper five bits go into the lead byte and the lower six into the
            // continuation byte.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three-byte UTF-8, for code points up to U+FFFF, which is where the kana lie. ト
            // (U+30C8) becomes E3 83 88 again.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Adds what one condition line promises to p. Each line is read on its own,
// so that the words of one line can't run into the other's.
void readLine(const std::string& line, Promise* p) {
    // The first group holds the number of an English line and the second that of a Japanese one,
    // so at most one of them takes part in a match. Being static, the patterns are compiled once,
    // though readLine runs for each line of each entry.
    static const std::regex kEndless("BEST SCORE (\\d+)|ベストスコア(\\d+)");
    static const std::regex kKills("TOTAL KILL (\\d+)|トータルキル(\\d+)");
    static const std::regex kBossRush("BOSS RUSH (\\d+)|ボスラッシュ(\\d+)");
    static const std::regex kQuest("QUEST(\\d+)|クエスト(\\d+)");
    // One pattern is enough for both languages, since foldWidth turns the full-width stage words
    // and the ideographic space into ASCII. The blank has to be there for the line to match.
    static const std::regex kStage("STAGE(\\d) (EASY|NORMAL|HARD)");
    const std::string text = foldWidth(line);
    std::smatch m;
    // Searches anywhere in the line, so the words around a number don't matter: "OR TOTAL KILL 25"
    // yields 25. Without a match the field is left alone, which lets two lines add to the same
    // Promise.
    auto number = [&](const std::regex& pattern, int* field) {
        if (std::regex_search(text, m, pattern)) {
            *field = std::stoi(m[1].matched ? m[1].str() : m[2].str());
        }
    };
    number(kEndless, &p->endless);
    number(kKills, &p->kills);
    number(kBossRush, &p->bossRush);
    number(kQuest, &p->quest);
    if (std::regex_search(text, m, kStage)) {
        // The stage ids lie two above the printed digit: STAGE1 gives 3 and STAGE3 gives 5.
        // Renumbering the stages in EncountMaster means changing this offset too.
        p->stage = std::stoi(m[1].str()) + 2;
        // The pattern lets only three words through, so whatever is neither EASY nor NORMAL must
        // be HARD.
        p->mode = m[2] == "EASY" ? MODE_EASY : m[2] == "NORMAL" ? MODE_NORMAL : MODE_HARD;
    }
}

}  // namespace

// Invariants over all thirty-seven rows in both languages.
TEST_F(LockInfoMasterTest, everyEntryIsWellFormed) {
    // Opened before the loop, so the check at the end covers all seventy-four fills: a defined
    // entry must not log anything in either language.
    TableLogCapture capture;
    std::set<int> pictures;
    std::set<std::string> englishNames;
    for (int id = 0; id < kLockCount; ++id) {
        SCOPED_TRACE(id);
        const LockInfoData en = entryOf(id, true);
        const LockInfoData ja = entryOf(id, false);
        EXPECT_FALSE(en.name.empty());
        EXPECT_FALSE(en.info1.empty());
        EXPECT_TRUE(tableutf8::isPrintableAscii(en.name + en.info1 + en.info2));
        for (const std::string& text : {ja.name, ja.info1, ja.info2}) {
            std::vector<char32_t> cps;
            // Ends the whole test on malformed text, because the code points checked below would
            // mean nothing.
            ASSERT_TRUE(tableutf8::decode(text, &cps)) << "malformed UTF-8";
            for (char32_t cp : cps) {
                // Japanese lines use full-width letters and digits; only the
                // parentheses of the endless skip names are ASCII.
                EXPECT_TRUE(cp >= 0x3000 || cp == '(' || cp == ')') << text;
            }
        }
        // The second line is optional, but an entry must have it in both languages or in neither.
        EXPECT_EQ(en.info2.empty(), ja.info2.empty());
        // Only the texts depend on the language.
        EXPECT_EQ(ja.picNo, en.picNo);
        EXPECT_EQ(ja.freeFlg, en.freeFlg);
        EXPECT_EQ(ja.proFlg, en.proFlg);
        EXPECT_EQ(ja.needEndlessScore, en.needEndlessScore);
        EXPECT_EQ(ja.needTotalKill, en.needTotalKill);
        EXPECT_EQ(ja.needStage, en.needStage);
        EXPECT_EQ(ja.needMode, en.needMode);
        EXPECT_EQ(ja.needBossRushScore, en.needBossRushScore);
        EXPECT_EQ(ja.needQuestIndex, en.needQuestIndex);
        // The sheet holds a locked and an open picture per entry.
        EXPECT_EQ(en.picNo % 2, 0);
        EXPECT_GE(en.picNo, 0);
        // The even numbers from 0 to 74 leave 38 places for 37 entries, so one goes unused. The
        // set size checked after the loop shows that no two entries share a picture.
        EXPECT_LE(en.picNo, 74);
        pictures.insert(en.picNo);
        // English names must be unique, because the character tests further down find an entry by
        // its name.
        englishNames.insert(en.name);
        // A stage condition names a real stage record.
        if (en.needStage != 0) {
            EXPECT_GE(en.needStage, EncountMaster::STAGE_1);
            EXPECT_LE(en.needStage, EncountMaster::STAGE_3);
            EXPECT_GE(en.needMode, MODE_EASY);
            EXPECT_LE(en.needMode, MODE_HARD);
        } else {
            EXPECT_EQ(en.needMode, 4);
        }
    }
    EXPECT_EQ(pictures.size(), 37u);
    EXPECT_EQ(englishNames.size(), 37u);
    EXPECT_TRUE(capture.empty());
}

TEST_F(LockInfoMasterTest, entryTextsAsShownInTheList) {
    struct Case {
        int id;
        bool english;
        const char *name, *info1, *info2;
    };
    const Case cases[] = {
        {LOCK_STAGE1, true, "STAGE1", "BEST SCORE 5 CLEAR", "OR TOTAL KILL 25"},
        {LOCK_STAGE1, false, "ＳＴＡＧＥ１", "ベストスコア５たっせい",
         "またはトータルキル２５でかいほう"},
        {LOCK_BOSS_RUSH, true, "BOSS RUSH", "ALL STAGE CLEAR", ""},
        {LOCK_BOSS_RUSH, false, "ＢＯＳＳ\u3000ＲＵＳＨ", "ぜんステージＨＡＲＤクリア", ""},
        {LOCK_ENDLESS_SKIP_30, true, "ENDLESS SKIP(MAX30)", "ALL STAGE CLEAR",
         "BEST SCORE 60 CLEAR"},
        {LOCK_ENDLESS_SKIP_10, false, "エンドレスかいしスキップ(ＭＡＸ１０)",
         "ベストスコア２０たっせいでかいほう", ""},
        {LOCK_CHARA_KNIGHT, true, "KNIGHT", "FREE", ""},
        {LOCK_CHARA_WIZARD, false, "ウィザード", "さいしょからかいほう", ""},
        {LOCK_CHARA_SAMURAI, true, "SAMURAI", "STAGE1 EASY CLEAR", "OR TOTAL KILL 100"},
        {LOCK_CHARA_LUCIFER, false, "ルシファー", "ＳＴＡＧＥ３\u3000ＨＡＲＤクリア",
         "またはトータルキル２７００でかいほう"},
        {LOCK_CHARA_NECROMANCER, true, "NECROMANCER", "BOSS RUSH 3 CLEAR", "OR TOTAL KILL 4000"},
        {LOCK_CHARA_OGRE2, true, "NAKED OGRE", "QUEST28 CLEAR", "OR TOTAL KILL 8000"},
        {LOCK_CHARA_ALIEN, false, "エイリアン", "クエスト６０クリア",
         "またはトータルキル１４０００でかいほう"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const LockInfoData d = entryOf(c.id, c.english);
        EXPECT_STREQ(d.getName(), c.name);
        EXPECT_STREQ(d.getInfo1(), c.info1);
        EXPECT_STREQ(d.getInfo2(), c.info2);
    }
}

TEST_F(LockInfoMasterTest, conditionLinesStateTheThresholdsInBothLanguages) {
    for (int id = 0; id < kLockCount; ++id) {
        const LockInfoData en = entryOf(id, true);
        // The numbers come from the English record but serve both languages, as
        // everyEntryIsWellFormed requires the Japanese record to hold the same ones.
        Promise want;
        want.endless = en.needEndlessScore;
        want.kills = en.needTotalKill;
        want.bossRush = en.needBossRushScore;
        want.quest = en.needQuestIndex;
        want.stage = en.needStage;
        want.mode = en.needMode;
        for (bool english : {true, false}) {
            SCOPED_TRACE(std::to_string(id) + (english ? " en" : " ja"));
            const LockInfoData d = entryOf(id, english);
            Promise got;
            // Both lines add to one Promise. For the necromancer, "BOSS RUSH 3 CLEAR" sets
            // bossRush to 3, "OR TOTAL KILL 4000" sets kills to 4000, and the other fields keep
            // their reset values.
            readLine(d.info1, &got);
            readLine(d.info2, &got);
            EXPECT_TRUE(got == want)
                << d.info1 << " / " << d.info2 << ": endless " << got.endless << " kills "
                << got.kills << " boss rush " << got.bossRush << " quest " << got.quest << " stage "
                << got.stage << " mode " << got.mode;
            // "ALL STAGE CLEAR" stands for the pro flag.
            if (english && d.info1 == "ALL STAGE CLEAR") {
                // The pro flag has no number and so no field in Promise, which is why it is
                // checked apart.
                EXPECT_TRUE(d.proFlg);
            }
        }
    }
}

TEST_F(LockInfoMasterTest, japaneseStageClearLinesUseIdeographicSpaces) {
    // Relies on the samurai to lucifer entries having consecutive ids. An entry added between them
    // must have a stage condition or be skipped like the monk.
    for (int id = LOCK_CHARA_SAMURAI; id <= LOCK_CHARA_LUCIFER; ++id) {
        if (id == LOCK_CHARA_MONK) continue;  // an endless score condition, no stage
        const LockInfoData ja = entryOf(id, false);
        EXPECT_TRUE(hasIdeographicSpace(ja.info1)) << id << " " << ja.info1;
        // Ties the text to the numbers: a line checked for its space must belong to an entry that
        // really has a stage condition.
        EXPECT_NE(entryOf(id, true).needStage, 0) << id;
    }
}

TEST_F(LockInfoMasterTest, fillingFollowsTheGlobalLanguage) {
    LockInfoData d;
    Global::instance()->englishFlg = false;
    // Without the third argument the language comes from the global flag. Filling the same record
    // twice shows that the flag is read on each call and that the old text is replaced.
    LockInfoMaster::setLockInfoData(LOCK_CHARA_SWORDSMAN, &d);
    EXPECT_STREQ(d.getName(), "ケンゴウ");
    Global::instance()->englishFlg = true;
    LockInfoMaster::setLockInfoData(LOCK_CHARA_SWORDSMAN, &d);
    EXPECT_STREQ(d.getName(), "SWORDSMAN");
}

TEST_F(LockInfoMasterTest, refillingResetsTheEntryFirst) {
    LockInfoData d;
    LockInfoMaster::setLockInfoData(LOCK_QUEST, &d, true);
    ASSERT_TRUE(d.freeFlg);
    // The quest entry has both flags set and the stage 2 entry has neither, so a fill that didn't
    // reset the record first would leave them standing and keep the stage open.
    LockInfoMaster::setLockInfoData(LOCK_STAGE2, &d, true);
    EXPECT_FALSE(d.freeFlg);
    EXPECT_FALSE(d.proFlg);
    EXPECT_EQ(d.needEndlessScore, 15);
    EXPECT_EQ(d.needTotalKill, 300);
    EXPECT_STREQ(d.getInfo2(), "OR TOTAL KILL 300");
}

TEST_F(LockInfoMasterTest, characterPicturesMatchTheirEntries) {
    for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
        const auto c = static_cast<CHARA_ID>(v);
        const int pic = LockInfoMaster::getCharaPicNo(c);
        int found = 0;
        for (int id = LOCK_CHARA_KNIGHT; id < kLockCount; ++id) {
            const LockInfoData d = entryOf(id);
            // Entries are matched by English name, so the test doesn't assume that characters and
            // lock entries are numbered in the same order. Exactly one entry has to match.
            if (d.name == NameMaster::getCharaName(c, true)) {
                ++found;
                EXPECT_EQ(d.picNo, pic) << v;
            }
        }
        EXPECT_EQ(found, 1) << v;
    }
    // Fixed numbers anchor the table, because the loop above compares getCharaPicNo with the
    // entries and would still pass if both changed together.
    EXPECT_EQ(LockInfoMaster::getCharaPicNo(CHARA_KNIGHT), 12);
    EXPECT_EQ(LockInfoMaster::getCharaPicNo(CHARA_OGRE), 20);
    EXPECT_EQ(LockInfoMaster::getCharaPicNo(CHARA_GENTLEMAN), 52);
    EXPECT_EQ(LockInfoMaster::getCharaPicNo(CHARA_ALIEN), 70);
}

// hasChara must consult the character's own entry. The kill thresholds of the
// character entries rise strictly with their order, so opening exactly at the
// entry's own threshold (and not one below) pins the entry down.
TEST_F(LockInfoMasterTest, everyCharacterMapsToItsOwnEntry) {
    // With pro set, the pro condition can't keep an entry closed, so the kill count alone decides.
    setPro(true);
    for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
        const auto c = static_cast<CHARA_ID>(v);
        SCOPED_TRACE(NameMaster::getCharaName(c, true));
        const LockInfoData* own = nullptr;
        // Indexed by lock id, so the slots before LOCK_CHARA_KNIGHT just stay reset. The array has
        // to outlive the search, since own points into it.
        LockInfoData entries[kLockCount];
        for (int id = LOCK_CHARA_KNIGHT; id < kLockCount; ++id) {
            entries[id] = entryOf(id);
            if (entries[id].name == NameMaster::getCharaName(c, true)) own = &entries[id];
        }
        ASSERT_NE(own, nullptr);
        if (own->freeFlg) {
            // A free character is open without a save, so there is no threshold to probe.
            EXPECT_TRUE(LockInfoMaster::hasChara(c, nullptr));
            continue;
        }
        SaveData below;
        // One kill short must stay closed. For the samurai, whose threshold is 100, this tries 99
        // and then 100.
        below.totalKillNum = own->needTotalKill - 1;
        EXPECT_FALSE(LockInfoMaster::hasChara(c, &below));
        SaveData at;
        at.totalKillNum = own->needTotalKill;
        EXPECT_TRUE(LockInfoMaster::hasChara(c, &at));
    }
}

TEST_F(LockInfoMasterTest, characterKillThresholdsRiseWithUnlockOrder) {
    int previous = 0;
    for (int id = LOCK_CHARA_SAMURAI; id < kLockCount; ++id) {
        const LockInfoData d = entryOf(id);
        // everyCharacterMapsToItsOwnEntry depends on this strict rise: with two equal thresholds
        // it couldn't tell a wrong entry from the right one.
        EXPECT_GT(d.needTotalKill, previous) << id;
        // A threshold below never means that each of these characters can be opened by kills,
        // whatever its other condition is.
        EXPECT_LT(d.needTotalKill, 999999999) << id;
        previous = d.needTotalKill;
    }
}

TEST_F(LockInfoMasterTest, freshSaveOpensOnlyTheFreeEntries) {
    // Runs with and without pro, because the flag only lifts a barrier: on a fresh save it must
    // not open anything by itself.
    for (bool pro : {false, true}) {
        SCOPED_TRACE(pro);
        setPro(pro);
        SaveData fresh;
        for (int id = 0; id < kLockCount; ++id) {
            const bool free = id == LOCK_QUEST || id == LOCK_BOSS_RUSH || id == LOCK_CHARA_KNIGHT ||
                              id == LOCK_CHARA_WIZARD;
            EXPECT_EQ(LockInfoMaster::isUnLock(lockId(id), &fresh), free) << id;
        }
        for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
            const auto c = static_cast<CHARA_ID>(v);
            EXPECT_EQ(LockInfoMaster::hasChara(c, &fresh), c == CHARA_KNIGHT || c == CHARA_WIZARD)
                << v;
        }
    }
}

TEST_F(LockInfoMasterTest, stagesOpenByKillsOrEndlessBest) {
    struct Case {
        LOCK_ID id;
        int kills, endless;
        bool open;
    };
    // Each limit is tried one below and at its value: 25, 300 and 600 kills, or an endless best of
    // 5, 15 and 25. The row with 599 kills and 24 endless shows that two near misses don't add up.
    const Case cases[] = {
        {LOCK_STAGE1, 24, 0, false}, {LOCK_STAGE1, 25, 0, true},   {LOCK_STAGE1, 0, 4, false},
        {LOCK_STAGE1, 0, 5, true},   {LOCK_STAGE2, 299, 0, false}, {LOCK_STAGE2, 300, 0, true},
        {LOCK_STAGE2, 0, 14, false}, {LOCK_STAGE2, 0, 15, true},   {LOCK_STAGE3, 599, 24, false},
        {LOCK_STAGE3, 600, 0, true}, {LOCK_STAGE3, 0, 25, true},
    };
    for (const Case& c : cases) {
        SaveData save;
        save.totalKillNum = c.kills;
        save.updateRecord(SaveData::RECORD_ENDLESS, c.endless);
        EXPECT_EQ(LockInfoMaster::isUnLock(c.id, &save), c.open)
            << c.id << " kills " << c.kills << " endless " << c.endless;
    }
}

TEST_F(LockInfoMasterTest, clearingStageOneOnEasyOpensTheSamurai) {
    SaveData save;
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_SAMURAI, &save));
    // Only the stage record changes here, so the samurai opens through the stage condition and not
    // through kills. The dragoon stays closed, so this clear doesn't open every character with a
    // stage condition.
    save.updateRecord(EncountMaster::STAGE_1, MODE_EASY, 3599);
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_SAMURAI, &save));
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_DRAGOON, &save));
}

TEST_F(LockInfoMasterTest, gunmanNeedsTheProFlag) {
    SaveData maxed;
    maxed.totalKillNum = 999999999;
    maxed.updateRecord(SaveData::RECORD_ENDLESS, 999);
    // Kills at the cap and an endless best of 999 are both far past the limits, so only the
    // missing pro flag can close the entry.
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_GUNMAN, &maxed));
    setPro(true);
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_GUNMAN, &maxed));

    // Separate saves try the two conditions apart, at 3299 and 3300 kills here and at 59 and 60
    // endless below, so neither can cover for the other.
    SaveData kills;
    kills.totalKillNum = 3299;
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_GUNMAN, &kills));
    kills.totalKillNum = 3300;
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_GUNMAN, &kills));

    SaveData endless;
    endless.updateRecord(SaveData::RECORD_ENDLESS, 59);
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_GUNMAN, &endless));
    endless.updateRecord(SaveData::RECORD_ENDLESS, 60);
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_GUNMAN, &endless));
}

TEST_F(LockInfoMasterTest, bossRushAndQuestThresholdsOpenProCharacters) {
    setPro(true);
    SaveData save;
    save.updateRecord(SaveData::RECORD_BOSS_RUSH, 2);
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_NECROMANCER, &save));
    save.updateRecord(SaveData::RECORD_BOSS_RUSH, 3);
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_NECROMANCER, &save));
    // The same record that opens the necromancer is too low for the pirates, so the two characters
    // don't share a boss rush threshold.
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_PIRATES, &save));

    save.questClearIndex = 59;
    // An index of 59 is enough for the princess and one short for the alien, whose entry asks for
    // 60.
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_PRINCESS, &save));
    EXPECT_FALSE(LockInfoMaster::hasChara(CHARA_ALIEN, &save));
    save.questClearIndex = 60;
    EXPECT_TRUE(LockInfoMaster::hasChara(CHARA_ALIEN, &save));
}

TEST_F(LockInfoMasterTest, endlessSkipThirtyNeedsProAndSixty) {
    SaveData save;
    save.updateRecord(SaveData::RECORD_ENDLESS, 60);
    // The smaller skip asks for an endless best of 20 and no pro flag, so 60 opens it at once,
    // while the larger one waits for setPro.
    EXPECT_TRUE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_10, &save));
    EXPECT_FALSE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_30, &save));
    setPro(true);
    EXPECT_TRUE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_30, &save));
    SaveData fiftyNine;
    fiftyNine.updateRecord(SaveData::RECORD_ENDLESS, 59);
    EXPECT_FALSE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_30, &fiftyNine));
    EXPECT_TRUE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_10, &fiftyNine));
}

TEST_F(LockInfoMasterTest, questAndBossRushEntriesAreOpenWithoutPro) {
    // They carry both flags; the free flag wins, the scenes check the pro flag.
    for (LOCK_ID id : {LOCK_QUEST, LOCK_BOSS_RUSH}) {
        const LockInfoData d = entryOf(id);
        EXPECT_TRUE(d.freeFlg && d.proFlg) << id;
        // The free flag settles the answer without a save, so null is allowed here.
        EXPECT_TRUE(LockInfoMaster::isUnLock(id, nullptr)) << id;
        SaveData fresh;
        EXPECT_TRUE(LockInfoMaster::isUnLock(id, &fresh)) << id;
    }
}

TEST_F(LockInfoMasterTest, everythingOpensForAProWithEveryThreshold) {
    setPro(true);
    SaveData save;
    // Matches the kill threshold of the alien, the highest in the table. An entry with a higher
    // one would need this number raised.
    save.totalKillNum = 14000;
    for (int id = 0; id < kLockCount; ++id) {
        // The two skip entries have an endless threshold and none for kills, so they may still be
        // closed here. They are checked once the record of 60 is in.
        EXPECT_TRUE(LockInfoMaster::isUnLock(lockId(id), &save) || id == LOCK_ENDLESS_SKIP_10 ||
                    id == LOCK_ENDLESS_SKIP_30)
            << id;
    }
    save.updateRecord(SaveData::RECORD_ENDLESS, 60);
    EXPECT_TRUE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_10, &save));
    EXPECT_TRUE(LockInfoMaster::isUnLock(LOCK_ENDLESS_SKIP_30, &save));
}

TEST_F(LockInfoMasterTest, unknownIdLogsAndKeepsTheResetEntry) {
    for (int v : {37, -1, 1000}) {
        SCOPED_TRACE(v);
        TableLogCapture capture;
        LockInfoData d;
        // Starting from the knight makes the reset visible: the free flag and the picture number
        // have to disappear, while the name stays.
        LockInfoMaster::setLockInfoData(LOCK_CHARA_KNIGHT, &d, true);
        capture.log.clear();
        LockInfoMaster::setLockInfoData(lockId(v), &d, true);
        capture.expectUndefined("LOCK_ID (" + std::to_string(v) + ") is undefined.",
                                "setLockInfoData", "LockInfoMaster.cpp");
        EXPECT_FALSE(d.freeFlg);
        EXPECT_EQ(d.picNo, 0);
        EXPECT_STREQ(d.getName(), "KNIGHT");  // the texts are kept
        // With pro set and the kills at the cap, only the reset thresholds are left to keep the
        // entry closed.
        setPro(true);
        SaveData save;
        save.totalKillNum = 999999999;
        EXPECT_FALSE(d.judge(&save));
        capture.log.clear();
        // isUnLock fills a record from the id itself, so the undefined id is logged again, and
        // under the name of setLockInfoData.
        EXPECT_FALSE(LockInfoMaster::isUnLock(lockId(v), &save));
        capture.expectUndefined("LOCK_ID (" + std::to_string(v) + ") is undefined.",
                                "setLockInfoData", "LockInfoMaster.cpp");
    }
}

TEST_F(LockInfoMasterTest, nonPlayerKindsLogInHasCharaAndGetCharaPicNo) {
    SaveData save;
    save.totalKillNum = 999999999;
    setPro(true);
    // 0 and 31 lie directly outside the player characters, which run from 1 to 30.
    for (int v : {0, 31, 32, 127, -4}) {
        SCOPED_TRACE(v);
        const std::string line = "CHARA_ID (" + std::to_string(v) + ") is undefined.";
        {
            // Each call gets its own capture, so the line logged by hasChara can't stand in for
            // the one expected from getCharaPicNo.
            TableLogCapture capture;
            EXPECT_FALSE(LockInfoMaster::hasChara(static_cast<CHARA_ID>(v), &save));
            capture.expectUndefined(line, "hasChara", "LockInfoMaster.cpp");
        }
        {
            TableLogCapture capture;
            EXPECT_EQ(LockInfoMaster::getCharaPicNo(static_cast<CHARA_ID>(v)), 0);
            capture.expectUndefined(line, "getCharaPicNo", "LockInfoMaster.cpp");
        }
    }
}

TEST_F(LockInfoMasterTest, missingRecordIsReportedNotFilled) {
    TableLogCapture capture;
    LockInfoMaster::setLockInfoData(LOCK_STAGE1, nullptr, true);
    // The size is asserted, not just expected, because the next line reads the second entry and
    // would run past the end of a shorter log.
    ASSERT_EQ(capture.log.entries().size(), 2u);
    EXPECT_TRUE(capture.log.entries()[1].error);
}
