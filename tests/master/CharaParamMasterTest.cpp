// Tests of the parameter table: the default row for ids without a row, the
// reset before every fill, the layout every group of kinds shares, and the
// rows that the battle rules lean on. The big table is checked by invariants,
// not by a second copy of it.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Master/CharaParamMaster.h"
#include "master/TableLogCapture.h"

namespace {

constexpr int kUnlimited = 999999999;

CharaParamData rowOf(int id) {
    CharaParamData p;
    CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(id), &p);
    return p;
}

std::string str(const char* s) {
    return s == nullptr ? std::string("(null)") : std::string(s);
}

bool hasDefaultBands(const CharaParamData& p) {
    return p.startAngle[0] == 67 && p.startAngle[1] == 23 && p.startAngle[2] == -23 &&
           p.startAngle[3] == -67;
}

// The default row, written out from its description rather than taken from
// initCharaParamData, so that a wrong default is caught here too.
void expectDefaultRow(const CharaParamData& p, int id) {
    SCOPED_TRACE("id " + std::to_string(id));
    EXPECT_EQ(str(p.picFile), "img/chara_zako.png");
    EXPECT_EQ(p.picSize, 20);
    EXPECT_EQ(p.picColumns, 25);
    EXPECT_EQ(p.picNo, 1);
    EXPECT_EQ(p.damagePicOffset, 0);
    EXPECT_EQ(p.deathPicOffset, 0);
    EXPECT_FALSE(p.useAimPoses);
    EXPECT_EQ(p.actionLimit, -1);
    EXPECT_EQ(p.maxLife, 2);
    EXPECT_EQ(p.bodySize, 10);
    EXPECT_EQ(p.bodyHeight, 10);
    EXPECT_TRUE(p.startInAir);
    EXPECT_FLOAT_EQ(p.gravity, 0.2f);
    EXPECT_EQ(p.airJumpMax, 0);
    EXPECT_EQ(p.bulletInterval, 40);
    EXPECT_FALSE(p.bounceOnWall);
    EXPECT_EQ(str(p.hitSound), "snd_ogg/hit_normal5.ogg");
    EXPECT_TRUE(hasDefaultBands(p));
}

}  // namespace

TEST(CharaParamMasterTest, idsWithoutARowGiveTheDefaultRowSilently) {
    // Freeing a slot passes CHARA_NONE every time, so no id here is reported.
    TableLogCapture capture;
    for (int id : {0, -1, -1000, 128, 129, 100000}) {
        CharaParamData p = rowOf(CHARA_ROBOT);  // a row far from the default
        CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(id), &p);
        expectDefaultRow(p, id);
    }
    EXPECT_TRUE(capture.empty());
}

TEST(CharaParamMasterTest, everyFillStartsFromTheDefaultRow) {
    // The robot differs from the default in its interval and lowest band; the
    // knight does not, so nothing of the robot may be left after the refill.
    CharaParamData p = rowOf(CHARA_ROBOT);
    ASSERT_EQ(p.bulletInterval, 32);
    ASSERT_EQ(p.startAngle[3], -75);
    CharaParamMaster::setCharaParamData(CHARA_KNIGHT, &p);
    EXPECT_EQ(p.bulletInterval, 40);
    EXPECT_TRUE(hasDefaultBands(p));

    // A projectile after a character loses the character sheet and aim poses.
    CharaParamMaster::setCharaParamData(CHARA_ARROW_1, &p);
    EXPECT_EQ(str(p.picFile), "img/chara_zako.png");
    EXPECT_EQ(p.picSize, 20);
    EXPECT_FALSE(p.useAimPoses);
    EXPECT_EQ(p.damagePicOffset, 0);
}

TEST(CharaParamMasterTest, nullRecordIsReportedAndIgnored) {
    TableLogCapture capture;
    CharaParamMaster::setCharaParamData(CHARA_KNIGHT, nullptr);
    const auto& e = capture.log.entries();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0].error);
    EXPECT_EQ(e[0].text, "setCharaParamData: no record to fill for CHARA_ID (1); nothing written.");
}

TEST(CharaParamMasterTest, everyKindHasAPlausibleRow) {
    for (int id = CHARA_KNIGHT; id <= CHARA_ID_LAST; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const CharaParamData p = rowOf(id);
        EXPECT_GT(p.maxLife, 0);
        EXPECT_GE(p.bodySize, 0);
        EXPECT_GE(p.bodyHeight, 0);
        EXPECT_GT(p.gravity, 0.0f);
        EXPECT_LE(p.gravity, 0.4f);
        EXPECT_GE(p.airJumpMax, 0);
        EXPECT_GT(p.bulletInterval, 0);
        EXPECT_GE(p.picNo, 0);
        EXPECT_GE(p.damagePicOffset, 0);
        EXPECT_GE(p.deathPicOffset, 0);
        ASSERT_NE(p.picFile, nullptr);
        const std::string file = p.picFile;
        EXPECT_EQ(file.rfind("img/chara_", 0), 0u) << file;
        EXPECT_EQ(file.substr(file.size() - 4), ".png") << file;
        EXPECT_TRUE(p.picSize == 20 || p.picSize == 32) << p.picSize;
        EXPECT_GT(p.picColumns, 0);
        const std::string hit = str(p.hitSound);
        EXPECT_TRUE(hit == "snd_ogg/hit_normal5.ogg" || hit == "snd_ogg/hit_normal2.ogg") << hit;
        // Aim bands are lower bounds from steep up to steep down.
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(p.startAngle[i], -90);
            EXPECT_LE(p.startAngle[i], 90);
            if (i > 0) {
                EXPECT_LT(p.startAngle[i], p.startAngle[i - 1]);
            }
        }
        // Bouncing only applies to kinds that fly free of the field limits.
        if (p.bounceOnWall) {
            EXPECT_GE(p.actionLimit, 0);
        }
        EXPECT_TRUE(p.actionLimit == -1 || p.actionLimit > 0) << p.actionLimit;
    }
}

TEST(CharaParamMasterTest, playerCharactersShareOneSheetLayout) {
    std::set<std::string> files;
    for (int id = CHARA_PLAYABLE_FIRST; id <= CHARA_PLAYABLE_LAST; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const CharaParamData p = rowOf(id);
        EXPECT_EQ(p.picSize, 32);
        EXPECT_EQ(p.picColumns, 8);
        EXPECT_EQ(p.picNo, 0);
        EXPECT_EQ(p.damagePicOffset, 2);
        EXPECT_EQ(p.deathPicOffset, 3);
        EXPECT_TRUE(p.useAimPoses);
        EXPECT_EQ(p.actionLimit, -1);
        EXPECT_TRUE(p.startInAir);
        EXPECT_FALSE(p.bounceOnWall);
        EXPECT_EQ(str(p.hitSound), "snd_ogg/hit_normal5.ogg");
        EXPECT_STRNE(p.picFile, "img/chara_zako.png");
        files.insert(str(p.picFile));
    }
    // Each character has a sheet of its own.
    EXPECT_EQ(files.size(), static_cast<size_t>(CHARA_PLAYABLE_LAST - CHARA_PLAYABLE_FIRST + 1));
}

TEST(CharaParamMasterTest, enemiesAreDrawnFromTheEnemySheet) {
    int lastPicNo = -1;
    for (int id = CHARA_TARGET; id <= CHARA_ENEMY_LAST; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const CharaParamData p = rowOf(id);
        EXPECT_EQ(str(p.picFile), "img/chara_zako.png");
        EXPECT_EQ(p.picSize, 20);
        EXPECT_EQ(p.picColumns, 25);
        EXPECT_FALSE(p.useAimPoses);
        EXPECT_TRUE(hasDefaultBands(p));
        EXPECT_EQ(str(p.hitSound), "snd_ogg/hit_normal5.ogg");
        EXPECT_EQ(p.damagePicOffset, p.deathPicOffset);
        EXPECT_GE(p.damagePicOffset, 1);
        EXPECT_EQ(p.bulletInterval, id == CHARA_UFO ? 120 : 40);
        EXPECT_EQ(p.startInAir, id != CHARA_TARGET);
        // Enemies either stay in the field, or fly free and bounce off its walls.
        EXPECT_TRUE(p.actionLimit == -1 || p.actionLimit == kUnlimited) << p.actionLimit;
        EXPECT_EQ(p.bounceOnWall, p.actionLimit == kUnlimited);
        // The sheet holds the enemies in id order (the target sits among them).
        if (id != CHARA_TARGET) {
            EXPECT_GT(p.picNo, lastPicNo);
            lastPicNo = p.picNo;
        }
    }
}

TEST(CharaParamMasterTest, projectilesAreFreeFlyingOnTheSharedSheetSize) {
    for (int id = CHARA_BULLET_FIRST; id <= CHARA_ID_LAST; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        const CharaParamData p = rowOf(id);
        // The battle scene draws them from the projectile sheet itself; the
        // row keeps the default file name.
        EXPECT_EQ(str(p.picFile), "img/chara_zako.png");
        EXPECT_EQ(p.picSize, 20);
        EXPECT_EQ(p.picColumns, 25);
        EXPECT_EQ(p.damagePicOffset, 0);
        EXPECT_EQ(p.deathPicOffset, 0);
        EXPECT_FALSE(p.useAimPoses);
        EXPECT_TRUE(hasDefaultBands(p));
        EXPECT_GE(p.actionLimit, 1);  // a projectile's flight is its first action
        EXPECT_EQ(p.bulletInterval, id == CHARA_ROCKET ? 5 : 40);
    }
}

TEST(CharaParamMasterTest, onlyTheThreeFusesHaveNoBody) {
    const std::set<int> bodiless = {CHARA_BOM, CHARA_FIREWORKS_BALL, CHARA_CRACKER_BALL};
    for (int id = CHARA_KNIGHT; id <= CHARA_ID_LAST; ++id) {
        const CharaParamData p = rowOf(id);
        const bool none = bodiless.count(id) > 0;
        EXPECT_EQ(p.bodySize == 0, none) << "id " << id;
        EXPECT_EQ(p.bodyHeight == 0, none) << "id " << id;
    }
}

TEST(CharaParamMasterTest, rowsTheBattleRulesDependOn) {
    struct Row {
        CHARA_ID id;
        int picNo, maxLife, bodySize, bodyHeight;
        float gravity;
        int airJumpMax, bulletInterval, actionLimit;
        bool startInAir, bounceOnWall;
        int a0, a1, a2, a3;
        const char* hitSound;
    };
    const char* n5 = "snd_ogg/hit_normal5.ogg";
    const char* n2 = "snd_ogg/hit_normal2.ogg";
    const Row rows[] = {
        {CHARA_KNIGHT, 0, 6, 18, 22, 0.2f, 1, 40, -1, true, false, 67, 23, -23, -67, n5},
        {CHARA_DRAGOON, 0, 6, 18, 22, 0.15f, 3, 40, -1, true, false, 70, 38, 10, -67, n5},
        {CHARA_ROBOT, 0, 8, 18, 22, 0.3f, 1, 32, -1, true, false, 70, 23, -23, -75, n5},
        {CHARA_SCIENTIST2, 0, 4, 34, 36, 0.0001f, kUnlimited, 40, -1, true, false, 67, 23, -23, -67,
         n5},
        {CHARA_ALIEN, 0, 8, 24, 26, 0.1f, 3, 25, -1, true, false, 75, 25, -25, -70, n5},
        {CHARA_TARGET, 34, 1, 14, 14, 0.2f, 0, 40, -1, false, false, 67, 23, -23, -67, n5},
        {CHARA_BALLER, 40, 1, 14, 15, 0.05f, 0, 40, kUnlimited, true, true, 67, 23, -23, -67, n5},
        {CHARA_UFO, 155, 2, 18, 16, 0.005f, kUnlimited, 120, kUnlimited, true, true, 67, 23, -23,
         -67, n5},
        {CHARA_SKELETON_2, 158, 1, 16, 28, 0.2f, kUnlimited, 40, -1, true, false, 67, 23, -23, -67,
         n5},
        {CHARA_STONE_BALL, 1, 3, 16, 16, 0.2f, 0, 40, 1, false, false, 67, 23, -23, -67, n5},
        {CHARA_ROCKET, 46, 2, 12, 16, 0.2f, 2, 5, 1, false, false, 67, 23, -23, -67, n5},
        {CHARA_GUN, 29, 2, 12, 2, 0.0001f, 1, 40, 1, false, false, 67, 23, -23, -67, n5},
        {CHARA_ELEC_CROSS, 40, 2, 8, 8, 0.0001f, kUnlimited, 40, 24, false, false, 67, 23, -23, -67,
         n5},
        {CHARA_KUNAI, 45, 2, 8, 8, 0.2f, 0, 40, 1, false, false, 67, 23, -23, -67, n2},
        {CHARA_RABBIT, 79, 2, 14, 20, 0.2f, 0, 40, 13, true, true, 67, 23, -23, -67, n5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("id " + std::to_string(r.id));
        const CharaParamData p = rowOf(r.id);
        EXPECT_EQ(p.picNo, r.picNo);
        EXPECT_EQ(p.maxLife, r.maxLife);
        EXPECT_EQ(p.bodySize, r.bodySize);
        EXPECT_EQ(p.bodyHeight, r.bodyHeight);
        EXPECT_FLOAT_EQ(p.gravity, r.gravity);
        EXPECT_EQ(p.airJumpMax, r.airJumpMax);
        EXPECT_EQ(p.bulletInterval, r.bulletInterval);
        EXPECT_EQ(p.actionLimit, r.actionLimit);
        EXPECT_EQ(p.startInAir, r.startInAir);
        EXPECT_EQ(p.bounceOnWall, r.bounceOnWall);
        EXPECT_EQ(p.startAngle[0], r.a0);
        EXPECT_EQ(p.startAngle[1], r.a1);
        EXPECT_EQ(p.startAngle[2], r.a2);
        EXPECT_EQ(p.startAngle[3], r.a3);
        EXPECT_EQ(str(p.hitSound), r.hitSound);
    }
    EXPECT_STREQ(rowOf(CHARA_KNIGHT).picFile, "img/chara_knight.png");
    EXPECT_STREQ(rowOf(CHARA_OGRE2).picFile, "img/chara_ogre2.png");
    EXPECT_STREQ(rowOf(CHARA_ALIEN).picFile, "img/chara_alien.png");
}
