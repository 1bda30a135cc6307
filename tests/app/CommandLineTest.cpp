/*
 * Pins down how the program's command line is parsed: which values reach the options, which input
 * is refused and with what message, and that the help text lists the flags. The tests call the
 * parser and the help text directly, so no game is started.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// One call carries switches and flags with values together, so a flag that swallowed its neighbour
// would show up in a later check. --window is left out because it can not stand beside --headless.
TEST(CommandLineTest, readsEveryFlag) {
    const CommandLineResult r = parseCommandLine({"--headless",
                                                  "--frames",
                                                  "120",
                                                  "--save",
                                                  "s.db",
                                                  "--lang",
                                                  "ja",
                                                  "--seed",
                                                  "4294967303",
                                                  "--scene",
                                                  "title",
                                                  "--input",
                                                  "in.txt",
                                                  "--dump-tree",
                                                  "t.json",
                                                  "--assets",
                                                  "a",
                                                  "--scale",
                                                  "3",
                                                  "--fullscreen",
                                                  "--integer-scale",
                                                  "--screenshot",
                                                  "x.png"});
    ASSERT_TRUE(r.ok) << r.error;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.savePath, "s.db");
    EXPECT_EQ(o.lang, "ja");
    // 4294967303 is 2^32 + 7, so a seed cut to 32 bits would arrive as 7.
    EXPECT_EQ(o.seed, 4294967303) << "seeds wider than 32 bits are kept whole";
    EXPECT_EQ(o.scene, "title");
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.dumpTreeFile, "t.json");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.integerScale);
    EXPECT_EQ(o.screenshotFile, "x.png");
}

TEST(CommandLineTest, refusesBadInputWithAMessage) {
    // Only a part of each message is compared, so the wording around it may change. The numbers
    // sit on the edges: 4294967297 is 2^32 + 1 and would pass as 1 if narrowed before the limit is
    // checked, 864001 is one above the limit, and 281474976710656 is 2^48, one above the largest
    // seed. The last seed does not fit in 64 bits and is reported as no whole number rather than
    // as out of range.
    const struct {
        std::vector<std::string> args;
        const char* messagePart;
    } cases[] = {
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "must not be negative"},
        {{"--frames", "4294967297"}, "--frames must be at most 864000"},
        {{"--frames", "864001"}, "--frames must be at most 864000"},
        {{"--lang", "fr"}, "--lang must be en or ja"},
        {{"--scale", "0"}, "--scale must be between"},
        {{"--save", ""}, "--save needs a value"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--headless", "--window"}, "exclude each other"},
        {{"--seed", "-7"}, "--seed must be between 0 and 281474976710655"},
        {{"--seed", "281474976710656"}, "the random generator holds 48 bits"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
    };
    for (const auto& c : cases) {
        const CommandLineResult r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
    }
}

// Every flag has exactly one line of its own in the list of options.
TEST(CommandLineTest, helpListsEveryFlagOnce) {
    EXPECT_TRUE(parseCommandLine({"--help"}).helpRequested);
    const std::string help = commandLineHelp();
    // The controls section is cut off so that a flag named there is not counted. Without that
    // heading find gives npos and the whole text is searched.
    const std::string options = help.substr(0, help.find("\ncontrols:"));
    for (const char* flag :
         {"--help", "--version", "--headless", "--frames", "--save", "--lang", "--seed", "--scene",
          "--input", "--dump-tree", "--assets", "--scale", "--fullscreen", "--integer-scale",
          "--screenshot", "--window", "--record", "--replay", "--verbose"}) {
        // The line break and two spaces tie the match to the start of a line, so a flag mentioned
        // in another's description does not count; the space after it keeps out longer flags that
        // begin alike.
        const std::string line = std::string("\n  ") + flag + " ";
        size_t count = 0;
        for (size_t at = options.find(line); at != std::string::npos;
             at = options.find(line, at + 1)) {
            ++count;
        }
        // A count of 0 means the flag has no line, 2 that it is listed twice.
        EXPECT_EQ(count, 1u) << flag;
    }
}
