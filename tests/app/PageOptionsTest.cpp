// A page's address: each value is a value (never a flag of its own), a
// mistyped option is refused alone with its reason and the options around
// it keep their values, and a run asked for as a test keeps nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PageOptions.h"

namespace {

TEST(PageOptionsTest, eachOptionIsAValueAndABadOneCostsOnlyItself) {
    // One page address and all that must come out of it. The trailing fields have defaults, so a
    // row names autoplay and scene just where they matter.
    struct Case {
        const char* what;
        std::vector<std::string> words;
        // How many options are refused, with one message for each.
        size_t refused;
        // nullopt means that no seed was taken, which differs from a seed of 0.
        std::optional<long> seed;
        std::string lang;
        std::string boards;
        bool autoplay = false;
        std::string scene = "";
    };
    const Case cases[] = {
        {"all good",
         {"seed=7", "lang=ja", "boards=http://127.0.0.1:9"},
         0,
         7,
         "ja",
         "http://127.0.0.1:9"},
        {"a bad address", {"seed=7", "boards=ftp://x", "lang=ja"}, 1, 7, "ja", ""},
        {"a bad seed", {"seed=x", "lang=ja"}, 1, std::nullopt, "ja", ""},
        {"an empty value", {"lang=", "seed=9"}, 1, 9, "", ""},
        {"a name without a value", {"lang", "seed=9"}, 1, 9, "", ""},
        {"an unknown option", {"nope=1", "seed=3"}, 1, 3, "", ""},
        {"help is nothing in a page", {"help=1", "seed=3"}, 1, 3, "", ""},
        {"nothing", {}, 0, std::nullopt, "", ""},
        // A value that looks like a flag is still that option's value.
        {"a seed of --autoplay", {"seed=--autoplay"}, 1, std::nullopt, "", "", false},
        {"a language of --autoplay", {"lang=--autoplay", "seed=2"}, 1, 2, "", "", false},
        {"a screen of --autoplay", {"scene=--autoplay"}, 1, std::nullopt, "", "", false},
        {"a name of --autoplay", {"boards-name=--autoplay"}, 0, std::nullopt, "", "", false},
        {"the CPU player on", {"autoplay=1"}, 0, std::nullopt, "", "", true},
        {"the CPU player off", {"autoplay=0"}, 0, std::nullopt, "", "", false},
        {"the CPU player asked oddly", {"autoplay=yes"}, 1, std::nullopt, "", "", false},
        {"a screen the program has", {"scene=stage1"}, 0, std::nullopt, "", "", false, "stage1"},
        {"a screen it has not", {"scene=nowhere", "lang=en"}, 1, std::nullopt, "en", "", false},
        {"a seed out of range", {"seed=999999999999999999"}, 1, std::nullopt, "", ""},
        {"a second seed wins", {"seed=1", "seed=4"}, 0, 4, "", ""},
    };
    for (const Case& c : cases) {
        const PageOptions page = PageOptions::parse(c.words);
        EXPECT_EQ(page.refused.size(), c.refused) << c.what;
        for (const std::string& why : page.refused) {
            EXPECT_FALSE(why.empty()) << c.what;
        }
        // Checked for rows with a refusal as well: in "a bad address" the seed before the bad word
        // and the language after it must both arrive.
        const AppOptions& o = page.options;
        EXPECT_EQ(o.seed.has_value(), c.seed.has_value()) << c.what;
        // Reading an empty optional is undefined, so the values are compared when both exist; the
        // line above has already reported a mismatch in presence.
        if (o.seed && c.seed) {
            EXPECT_EQ(static_cast<long>(*o.seed), *c.seed) << c.what;
        }
        EXPECT_EQ(o.lang, c.lang) << c.what;
        EXPECT_EQ(o.boardsUrl, c.boards) << c.what;
        EXPECT_EQ(o.autoplay, c.autoplay) << c.what;
        EXPECT_EQ(o.scene, c.scene) << c.what;
    }
}

TEST(PageOptionsTest, refusalsSayWhatWasWrong) {
    const struct {
        const char* word;
        const char* part;
    } cases[] = {
        {"seed=--autoplay", "--seed needs a whole number"},
        {"scene=nowhere", "unknown screen \"nowhere\""},
        {"autoplay=2", "autoplay must be 1 or 0"},
        {"keep=yes", "keep must be 1 or 0"},
        {"colour=red", "unknown option \"colour\""},
    };
    for (const auto& c : cases) {
        const PageOptions page = PageOptions::parse({c.word});
        // An assertion that stops the test, because refused[0] is read next.
        ASSERT_EQ(page.refused.size(), 1u) << c.word;
        EXPECT_NE(page.refused[0].find(c.part), std::string::npos) << page.refused[0];
    }
    // A long pasted value is cut in the message, never inside a character.
    const struct {
        std::string value;
        std::string shown;
    } longOnes[] = {
        {std::string(500, 'x'), std::string(40, 'x')},
        {std::string(38, 'x') + "\u3042" + std::string(60, 'y'), std::string(38, 'x')},
        {std::string(37, 'x') + "\u3042" + std::string(60, 'y'), std::string(37, 'x') + "\u3042"},
    };
    for (const auto& c : longOnes) {
        const PageOptions page = PageOptions::parse({"scene=" + c.value});
        ASSERT_EQ(page.refused.size(), 1u);
        // The quote before and the dots right after pin both ends of the shown part, so a cut one
        // byte longer or shorter fails.
        EXPECT_NE(page.refused[0].find("\"" + c.shown + "...\""), std::string::npos)
            << page.refused[0];
    }
}

TEST(PageOptionsTest, aTestStyleRunKeepsNothingUnlessAskedTo) {
    // A seed, a screen or autoplay=1 that was accepted makes the run keep nothing, while a
    // language or a boards option does not. keep=1 overrides that; keep=0 beside a seed leaves it
    // in force.
    const struct {
        std::vector<std::string> words;
        bool keepsNothing;
    } cases[] = {
        {{}, false},
        {{"lang=ja"}, false},
        {{"boards=none", "boards-name=Aki"}, false},
        {{"seed=7"}, true},
        {{"scene=title"}, true},
        {{"autoplay=1"}, true},
        {{"autoplay=0"}, false},
        {{"seed=x"}, false},         // refused: no test after all
        {{"scene=nowhere"}, false},  // likewise
        {{"seed=7", "keep=1"}, false},
        {{"seed=7", "keep=0"}, true},
        {{"keep=1"}, false},
    };
    for (const auto& c : cases) {
        // The words are joined just to name the case in a failure; the case without words shows as
        // an empty name.
        std::string what;
        for (const std::string& w : c.words) what += w + " ";
        EXPECT_EQ(PageOptions::parse(c.words).keepsNothing(), c.keepsNothing) << what;
    }
}

}  // namespace
