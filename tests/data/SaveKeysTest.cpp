// The store keys as the players' saves hold them. Every other test, the fuzz
// seeds and the recordings name them through SaveKeys, so this table is the
// one place where a changed key (every player's value lost) shows.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Data/SaveData.h"
#include "Data/SaveKeys.h"

TEST(SaveKeys, theKeysAreTheOnesSavesHold) {
    const struct {
        const char* key;
        const char* stored;
    } cases[] = {
        {SaveKeys::SLING_REVERSE, "6125"}, {SaveKeys::SOUND_VOLUME, "5456"},
        {SaveKeys::BGM_VOLUME, "7209"},    {SaveKeys::BACK_COLOR, "1532"},
        {SaveKeys::PLAY_TIME, "9174"},     {SaveKeys::TOTAL_KILL, "9273"},
        {SaveKeys::QUEST_CLEAR, "8153"},   {SaveKeys::NOW_CHARA, "3215"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.key, c.stored);
    EXPECT_EQ(SaveKeys::record(0), "58090");
    EXPECT_EQ(SaveKeys::record(13), "580913");
}

TEST(SaveKeys, theListHoldsEveryKeyOnceTheFlagFirstThenTheIntegersAndRecords) {
    const auto& all = SaveKeys::all();
    ASSERT_EQ(all.size(), 8u + SaveData::RECORD_NUM);
    EXPECT_EQ(all[0].name, SaveKeys::SLING_REVERSE);
    EXPECT_TRUE(all[0].isBool);
    std::set<std::string> seen;
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(seen.insert(all[i].name).second) << all[i].name << " twice";
        if (i > 0) {
            EXPECT_FALSE(all[i].isBool) << all[i].name;
        }
    }
    EXPECT_EQ(all[7].name, SaveKeys::NOW_CHARA);
    for (int slot = 0; slot < SaveData::RECORD_NUM; ++slot) {
        EXPECT_EQ(all[8 + slot].name, SaveKeys::record(slot));
    }
}
