// The game's addresses as the build sets them, built twice (see
// tests/CMakeLists.txt): with none set every address is empty and share texts
// lose the empty slot; with a site and a share address set, "more games"
// falls back to the site and share texts are left exactly as built.

#include <gtest/gtest.h>

#include <string>

#include "util/StoreLinks.h"

#ifndef YF_EXPECT_SITE
#error "built by tests/CMakeLists.txt with the addresses it expects"
#endif

TEST(StoreLinks, eachAddressIsTheOneSetOrFallsBackToTheSite) {
    EXPECT_STREQ(StoreLinks::sitePage(), YF_EXPECT_SITE);
    EXPECT_STREQ(StoreLinks::developerPage(), YF_EXPECT_SITE);  // YF_MORE_GAMES_URL not set
    EXPECT_STREQ(StoreLinks::storePage(true), YF_EXPECT_SHARE);
    EXPECT_STREQ(StoreLinks::storePage(false), YF_EXPECT_SHARE);
}

TEST(StoreLinks, shareTextsLoseOnlyTheSlotOfAMissingAddress) {
    const std::string share = StoreLinks::storePage(true);
    const struct {
        std::string built;
        std::string withoutAddress;
    } cases[] = {
        {"[WIZARD] score12 " + share + " #Yarrowfell", "[WIZARD] score12 #Yarrowfell"},
        {"played 2 minutes.\xE3\x80\x90" + share + "\xE3\x80\x91 #Yarrowfell",
         "played 2 minutes. #Yarrowfell"},
        {"no slot at all", "no slot at all"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoreLinks::tidyShareText(c.built), share.empty() ? c.withoutAddress : c.built);
    }
}
