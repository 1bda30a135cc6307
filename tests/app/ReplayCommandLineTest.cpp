// The command-line flags of recording, replaying and autoplay.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(ReplayCommandLineTest, readsRecordReplayAndAutoplay) {
    CommandLineResult r = parseCommandLine({"--autoplay", "--record", "run.rec", "--seed", "4"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.recordFile, "run.rec");
    EXPECT_FALSE(r.options.headless);  // a recording can come from the window too

    r = parseCommandLine({"--replay", "run.rec", "--assets", "a"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.replayFile, "run.rec");
    EXPECT_TRUE(r.options.headless) << "a replay always plays headless";

    const std::string help = commandLineHelp();
    for (const char* flag : {"--autoplay", "--record", "--replay"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

// A recording brings its own start and touches: anything that would change
// them is refused instead of silently giving another run.
TEST(ReplayCommandLineTest, replayRefusesWhatWouldChangeTheRun) {
    const std::vector<std::string> extras[] = {
        {"--seed", "3"}, {"--lang", "ja"},      {"--scene", "title"},  {"--frames", "9"},
        {"--autoplay"},  {"--input", "in.txt"}, {"--record", "b.rec"}, {"--window"},
    };
    for (const auto& extra : extras) {
        std::vector<std::string> args = {"--replay", "run.rec"};
        args.insert(args.end(), extra.begin(), extra.end());
        const CommandLineResult r = parseCommandLine(args);
        EXPECT_FALSE(r.ok) << extra[0];
        EXPECT_NE(r.error.find("--replay"), std::string::npos) << r.error;
    }
    EXPECT_FALSE(parseCommandLine({"--record"}).ok);
    EXPECT_FALSE(parseCommandLine({"--replay", ""}).ok);
}
