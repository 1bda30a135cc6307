/*
 * Checks the ring of player characters that next and previous steps move through, and the random
 * pick of a character. walkForward turns the steps into a vector, from which the tests read
 * completeness and exact order; the others check single steps, wrap-around and the fallback for
 * ids outside the list. The random test depends on the generator state shared through MyUtil, so
 * it seeds that itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Master/ListMaster.h"
#include "util/MyUtil.h"

namespace {

// Walks the list from the knight with getNextPlayerChara.
std::vector<CHARA_ID> walkForward() {
    std::vector<CHARA_ID> order;
    CHARA_ID id = CHARA_KNIGHT;
    // Bounded by the list size, so a broken ring cannot loop forever; a ring that closes too early
    // shows up as repeated ids instead.
    for (int i = 0; i < ListMaster::getPlayerListSize(); ++i) {
        order.push_back(id);
        id = ListMaster::getNextPlayerChara(id);
    }
    return order;
}

}  // namespace

TEST(ListMasterTest, listHoldsEveryPlayerCharacterOnce) {
    ASSERT_EQ(ListMaster::getPlayerListSize(), 30);
    const std::vector<CHARA_ID> order = walkForward();
    const std::set<CHARA_ID> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), 30u);
    // The set is sorted by enum value, so its ends are the lowest and highest ids, not the first
    // and last in selection order.
    EXPECT_EQ(*distinct.begin(), CHARA_KNIGHT);
    EXPECT_EQ(*distinct.rbegin(), CHARA_ALIEN);
    EXPECT_EQ(order.back(), CHARA_LUCIFER2);
    EXPECT_EQ(ListMaster::getNextPlayerChara(order.back()), CHARA_KNIGHT);
}

TEST(ListMasterTest, selectionOrderGroupsByUnlock) {
    const std::vector<CHARA_ID> order = walkForward();
    const std::vector<CHARA_ID> expected = {
        CHARA_KNIGHT,      CHARA_WIZARD,    CHARA_SAMURAI,    CHARA_DRAGOON, CHARA_HUNTER,
        CHARA_FIGHTER,     CHARA_ROBOT,     CHARA_NINJA,      CHARA_MONK,    CHARA_GUNMAN,
        CHARA_NECROMANCER, CHARA_PIRATES,   CHARA_BIRDMAN,    CHARA_PRIEST,  CHARA_CATS,
        CHARA_SWORDSMAN,   CHARA_GENTLEMAN, CHARA_MOLE,       CHARA_ANGEL,   CHARA_PYROTECHNIST,
        CHARA_FROGMAN,     CHARA_PRINCESS,  CHARA_SLIMEKING,  CHARA_ALIEN,   CHARA_OGRE,
        CHARA_OGRE2,       CHARA_SCIENTIST, CHARA_SCIENTIST2, CHARA_LUCIFER, CHARA_LUCIFER2,
    };
    EXPECT_EQ(order, expected);
}

TEST(ListMasterTest, previousUndoesNext) {
    // This also proves that each value in the range is listed: an unlisted id would step to the
    // knight and from there back to CHARA_LUCIFER2, not to itself.
    for (int v = CHARA_KNIGHT; v <= CHARA_ALIEN; ++v) {
        const auto id = static_cast<CHARA_ID>(v);
        EXPECT_EQ(ListMaster::getPrevPlayerChara(ListMaster::getNextPlayerChara(id)), id) << v;
        EXPECT_EQ(ListMaster::getNextPlayerChara(ListMaster::getPrevPlayerChara(id)), id) << v;
    }
}

TEST(ListMasterTest, stepsAndWrapAround) {
    struct Case {
        CHARA_ID from, next, prev;
    };
    const Case cases[] = {
        {CHARA_NINJA, CHARA_MONK, CHARA_ROBOT},
        {CHARA_MONK, CHARA_GUNMAN, CHARA_NINJA},
        {CHARA_LUCIFER2, CHARA_KNIGHT, CHARA_LUCIFER},
        {CHARA_KNIGHT, CHARA_WIZARD, CHARA_LUCIFER2},
        {CHARA_ALIEN, CHARA_OGRE, CHARA_SLIMEKING},
        // Not in the list: next falls back to the first, previous to the last.
        {CHARA_SLIME, CHARA_KNIGHT, CHARA_LUCIFER2},
        {CHARA_NONE, CHARA_KNIGHT, CHARA_LUCIFER2},
        {CHARA_TARGET, CHARA_KNIGHT, CHARA_LUCIFER2},
        {static_cast<CHARA_ID>(-5), CHARA_KNIGHT, CHARA_LUCIFER2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListMaster::getNextPlayerChara(c.from), c.next) << c.from;
        EXPECT_EQ(ListMaster::getPrevPlayerChara(c.from), c.prev) << c.from;
    }
}

TEST(ListMasterTest, randomCharaDrawsFromTheSharedGenerator) {
    // The draw is getRand(1, 30): the same seed gives the same kinds, all of
    // them player characters below CHARA_ALIEN.
    MyUtil::initRand(77);
    std::vector<int> expected;
    for (int i = 0; i < 500; ++i) expected.push_back(MyUtil::getRand(1, 30));
    // Seeding again rewinds the generator, so getRandomChara must use exactly one draw per call;
    // an extra draw would shift the sequence against expected.
    MyUtil::initRand(77);
    std::set<CHARA_ID> seen;
    for (int i = 0; i < 500; ++i) {
        const CHARA_ID id = ListMaster::getRandomChara();
        ASSERT_EQ(id, expected[i]) << i;
        ASSERT_GE(id, CHARA_KNIGHT);
        // The upper bound of getRand is exclusive: the knight is 1 and the alien 30, so draws run
        // from 1 to 29 and the alien never comes up.
        ASSERT_LT(id, CHARA_ALIEN);
        seen.insert(id);
    }
    // All 29 possible kinds must turn up within the 500 draws. This depends on the seed, so
    // another seed or fewer draws may miss one.
    EXPECT_EQ(seen.size(), 29u);
}
