// The settings file: what is read, what is reported, and that writing a
// value back keeps every other line of the player's as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sdl/SettingsFile.h"
#include "sdl/SdlTestSupport.h"

using sdl::SettingsFile;

// An absolute first argument wins over the home folder. Null, empty and relative values all fall
// back to ".config" under home, and when home is not absolute either the result is an empty
// string, not a path relative to the working folder.
TEST(SettingsFileTest, theFileIsFoundWhereTheXdgRulesPutIt) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    };
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/yarrowfell/yarrowfell.conf"},
        {nullptr, "/home/p", "/home/p/.config/yarrowfell/yarrowfell.conf"},
        {"relative/cfg", "/home/p", "/home/p/.config/yarrowfell/yarrowfell.conf"},
        {"", "/home/p", "/home/p/.config/yarrowfell/yarrowfell.conf"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsFile::defaultPath(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
    }
}

TEST(SettingsFileTest, readsSectionsValuesAndCommentsAndReportsWhatIsNoneOfThem) {
    SettingsFile f;
    f.parse(
        "# comment\n[window]\n  width =  400 \nx=3\n\n; also a comment\n[keys]\n"
        "sling = Space, Left Ctrl\nnonsense\n= 5\n[ window ]\ny = -4\n");
    // Both window headers, the second with spaces inside its brackets, feed one list in file
    // order: width, x, then y from the last line.
    const auto window = f.section("window");
    ASSERT_EQ(window.size(), 3u);
    EXPECT_EQ(window[0].name, "width");
    EXPECT_EQ(window[0].value, "400");
    EXPECT_EQ(window[0].line, 3);
    EXPECT_EQ(window[1].value, "3");
    EXPECT_EQ(window[2].name, "y");
    EXPECT_EQ(window[2].value, "-4");
    ASSERT_EQ(f.section("keys").size(), 1u);
    EXPECT_EQ(f.section("keys")[0].value, "Space, Left Ctrl");
    // One problem for a line without an equals sign, one for a line with nothing before it.
    // Neither stops the parsing, since "y" after them is still read.
    ASSERT_EQ(f.problems().size(), 2u);
    EXPECT_NE(f.problems()[0].find("line 9:"), std::string::npos) << f.problems()[0];
    EXPECT_NE(f.problems()[1].find("line 10:"), std::string::npos) << f.problems()[1];
}

TEST(SettingsFileTest, settingAValueKeepsEveryOtherLine) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // The expected texts are compared whole, so blank lines, comments and even the broken line
    // must survive. In the third case the new line goes before the blank line that separates the
    // sections, not after it.
    const Case cases[] = {
        {"an empty file", "", "[window]\nwidth = 400\n"},
        {"the value replaced in place", "# mine\n[window]\nwidth = 1\n# note\nx = 2\n",
         "# mine\n[window]\nwidth = 400\n# note\nx = 2\n"},
        {"added after the section's last line, before the next section",
         "[window]\nx = 2\n\n[keys]\nsling = Space\n",
         "[window]\nx = 2\nwidth = 400\n\n[keys]\nsling = Space\n"},
        {"a section of its own after the others", "[keys]\nback = Escape\nbroken line\n",
         "[keys]\nback = Escape\nbroken line\n\n[window]\nwidth = 400\n"},
        {"the last of two values is the one read, and replaced", "[window]\nwidth = 1\nwidth = 2\n",
         "[window]\nwidth = 1\nwidth = 400\n"},
    };
    for (const Case& c : cases) {
        SettingsFile f;
        f.parse(c.before);
        f.set("window", "width", "400");
        EXPECT_EQ(f.text(), c.after) << c.what;
        // Later matches overwrite earlier ones, so with "width = 1" followed by "width = 400" this
        // ends at 400.
        std::string width;  // the value read back, the last of the name
        for (const auto& e : f.section("window")) {
            if (e.name == "width") width = e.value;
        }
        EXPECT_EQ(width, "400") << c.what;
    }
}

TEST(SettingsFileTest, aFileThatCanNotBeTakenIsNeitherReadNorOverwritten) {
    sdltest::TempDir dir;
    const std::string big = dir.file("big.conf");
    // One byte over the limit, and all of it a comment, so only the size can be the reason for
    // refusal. The temporary stream closes at the end of the statement, which puts the bytes on
    // disk before the load.
    std::ofstream(big) << std::string(SettingsFile::kMaxBytes + 1, '#');
    const std::string folder = dir.file("folder.conf");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {big, folder}) {
        SettingsFile f;
        f.load(path);
        EXPECT_FALSE(f.writable()) << path;
        ASSERT_EQ(f.problems().size(), 1u) << path;
        EXPECT_NE(f.problems()[0].find("the file is left as it is"), std::string::npos);
        // A change made in memory must not make the refused file writable again.
        f.set("window", "width", "400");
        EXPECT_FALSE(f.save(path));
    }
    // An unchanged size shows that the failed save did not truncate or replace the file.
    EXPECT_EQ(std::filesystem::file_size(big), SettingsFile::kMaxBytes + 1);

    // A missing file is a first start; what is saved reads back.
    const std::string fresh = dir.file("sub/yarrowfell.conf");
    // The folder "sub" does not exist yet, so the save has to create it.
    SettingsFile f;
    f.load(fresh);
    EXPECT_TRUE(f.writable());
    EXPECT_TRUE(f.problems().empty());
    f.set("window", "x", "7");
    ASSERT_TRUE(f.save(fresh));
    // A second object, so the value can only come from the disk.
    SettingsFile again;
    again.load(fresh);
    ASSERT_EQ(again.section("window").size(), 1u);
    EXPECT_EQ(again.section("window")[0].value, "7");
    // No file with the ".new" suffix may remain beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(fresh + ".new"));
}
