// --version: the version the title screen shows and the commit the build
// was configured from; --help names the controls of every device.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "engine/Label.h"
#include "scenes/Title.h"
#include "support/SceneTest.h"

namespace {

// The fixture comes from SceneTest because the first test has to run the real title scene.
class BuildInfoTest : public SceneTest {};

}  // namespace

TEST_F(BuildInfoTest, theVersionIsTheOneTheTitleShows) {
    Title* title = start<Title>(Title::scene());
    ASSERT_NE(title, nullptr);
    auto* label = dynamic_cast<engine::Label*>(title->getChildByTag(Title::kTagVersion));
    // The cast gives null both for a missing tag and for a node that is not a label; stopping here
    // keeps the next line from dereferencing it.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::string("VER ") + BuildInfo::version());
}

TEST_F(BuildInfoTest, theVersionLineNamesTheCommitOrSaysItIsUnknown) {
    const std::string line = BuildInfo::versionLine();
    // regex_match must cover the whole line: "yarrowfell 1.2.3 (commit 0a1b2c3)" passes, while a
    // six-digit commit or a trailing newline fails.
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(yarrowfell \d+\.\d+\.\d+ \(commit ([0-9a-f]{7,40}|unknown)\))")))
        << line;
    const CommandLineResult parsed = parseCommandLine({"--version"});
    EXPECT_TRUE(parsed.ok);
    EXPECT_TRUE(parsed.versionRequested);
}

TEST_F(BuildInfoTest, helpNamesTheControls) {
    const std::string help = commandLineHelp();
    // These are plain substrings, so the wording around them in the help may change freely.
    for (const char* part : {"--version", "mouse", "keyboard", "gamepad", "Space", "Shift",
                             "Escape", "Start", "F11", "key down|up"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
}
