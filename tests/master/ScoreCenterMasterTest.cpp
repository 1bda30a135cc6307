/*
 * Checks the leaderboard ids that ScoreCenterMaster returns for endless mode and for the boss rush
 * of each playable character. Some ids are compared in full, and a loop over the playable range
 * then checks prefix, spelling and uniqueness. Values outside that range must give an empty id and
 * one logged report, which TableLogCapture records.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Master/ScoreCenterMaster.h"
#include "master/TableLogCapture.h"

namespace {
const std::string kPrefix = "jp.kvo.corvel.app.yarrowfell_";
}

TEST(ScoreCenterMasterTest, endlessBoardFollowsTheProFlag) {
    EXPECT_STREQ(ScoreCenterMaster::getEndlessBoardId(true),
                 "jp.kvo.corvel.app.yarrowfell_endless");
    EXPECT_STREQ(ScoreCenterMaster::getEndlessBoardId(false),
                 "jp.kvo.corvel.app.yarrowfell_endless_novice");
}

TEST(ScoreCenterMasterTest, bossRushBoardsUseInternalNames) {
    struct Case {
        CHARA_ID id;
        const char* board;
    };
    const Case cases[] = {
        {CHARA_KNIGHT, "jp.kvo.corvel.app.yarrowfell_br_knight"},
        {CHARA_OGRE2, "jp.kvo.corvel.app.yarrowfell_br_ogre2"},
        {CHARA_SCIENTIST2, "jp.kvo.corvel.app.yarrowfell_br_scientist2"},
        {CHARA_LUCIFER2, "jp.kvo.corvel.app.yarrowfell_br_lucifer2"},
        {CHARA_SWORDSMAN, "jp.kvo.corvel.app.yarrowfell_br_swordsman"},
        {CHARA_CATS, "jp.kvo.corvel.app.yarrowfell_br_cats"},
        {CHARA_ALIEN, "jp.kvo.corvel.app.yarrowfell_br_alien"},
    };
    for (const Case& c : cases) EXPECT_STREQ(ScoreCenterMaster::getBossRushBoardId(c.id), c.board);
}

TEST(ScoreCenterMasterTest, everyCharacterHasItsOwnWellFormedBoard) {
    TableLogCapture capture;
    std::set<std::string> boards;
    for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
        const std::string board = ScoreCenterMaster::getBossRushBoardId(static_cast<CHARA_ID>(v));
        // rfind with position 0 only tries a match at the start, so it is a prefix test. It must
        // hold before the substr below, which throws if its start lies past the end of the string.
        ASSERT_EQ(board.rfind(kPrefix + "br_", 0), 0u) << board;
        // The 3 skips "br_", so that "br_ogre2" leaves "ogre2" for the character check.
        const std::string suffix = board.substr(kPrefix.size() + 3);
        EXPECT_FALSE(suffix.empty()) << v;
        for (char c : suffix)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << board;
        boards.insert(board);
    }
    // A set drops duplicates, so 30 entries mean that no two characters share a board.
    EXPECT_EQ(boards.size(), 30u);
    EXPECT_EQ(boards.count(ScoreCenterMaster::getEndlessBoardId(true)), 0u);
    EXPECT_TRUE(capture.empty());
}

TEST(ScoreCenterMasterTest, nonPlayerKindsLogAndAnswerEmpty) {
    for (int v : {0, 31, 32, 127, -2}) {
        SCOPED_TRACE(v);
        // A new capture for each value, because expectUndefined accepts exactly one report of two
        // entries.
        TableLogCapture capture;
        EXPECT_STREQ(ScoreCenterMaster::getBossRushBoardId(static_cast<CHARA_ID>(v)), "");
        capture.expectUndefined("CHARA_ID (" + std::to_string(v) + ") is undefined.",
                                "getBossRushBoardId", "ScoreCenterMaster.cpp");
    }
}
