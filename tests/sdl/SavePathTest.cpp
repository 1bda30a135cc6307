// Where the desktop save database goes, and its folder made on demand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SavePath.h"
#include "sdl/SdlTestSupport.h"

namespace {

// The first usable input wins, and an empty one is passed over. The flag and the variable name the
// database file itself and are returned as they are, while the two folders get the game's
// subfolder and file name added. A relative XDG folder is skipped in favour of home.
TEST(SavePathTest, flagThenVariableThenXdgThenHome) {
    const struct {
        sdl::SavePathInputs in;
        const char* expected;
    } cases[] = {
        {{"my.db", "/env/save.db", "/xdg", "/home/u"}, "my.db"},
        {{"", "/env/save.db", "/xdg", "/home/u"}, "/env/save.db"},
        {{"", "", "/xdg", "/home/u"}, "/xdg/yarrowfell/save.db"},
        {{"", "", "", "/home/u"}, "/home/u/.local/share/yarrowfell/save.db"},
        {{"", "", "relative/xdg", "/home/u"}, "/home/u/.local/share/yarrowfell/save.db"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdl::SavePath::resolve(c.in), c.expected);
    }
}

TEST(SavePathTest, noHomeAtAllFallsBackToTheWorkingFolderWithALogLine) {
    // Has to exist before resolve() runs, or the line would not be captured.
    sdltest::LogCapture logs;
    EXPECT_EQ(sdl::SavePath::resolve({"", "", "", ""}), "save.db");
    EXPECT_EQ(logs.countContaining("--save FILE"), 1u);
}

// Sets environment variables for one test and puts the old values back.
class EnvOverride {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer be valid after it.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        setenv(name, value, 1);
    }
    // Undoes the changes newest first. When YARROWFELL_SAVE is set to "" and then to a path, the
    // second entry restores "" and the first one then restores what was there before the test.
    ~EnvOverride() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

private:
    // `had` keeps a variable that was unset apart from one set to an empty string, which `value`
    // alone could not do.
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved;
};

TEST(SavePathTest, environmentIsRead) {
    sdltest::TempDir dir;
    EnvOverride env;
    // Hides a value from the developer's own shell, which would otherwise win over XDG_DATA_HOME.
    env.set("YARROWFELL_SAVE", "");
    env.set("XDG_DATA_HOME", dir.path.c_str());
    EXPECT_EQ(sdl::SavePath::resolve(sdl::SavePath::fromEnvironment("")),
              dir.file("yarrowfell/save.db"));
    env.set("YARROWFELL_SAVE", "/tmp/other.db");
    EXPECT_EQ(sdl::SavePath::resolve(sdl::SavePath::fromEnvironment("")), "/tmp/other.db");
    EXPECT_EQ(sdl::SavePath::resolve(sdl::SavePath::fromEnvironment("flag.db")), "flag.db");
}

TEST(SavePathTest, folderIsCreatedWithItsParents) {
    sdltest::TempDir dir;
    const std::string path = dir.file("a/b/yarrowfell/save.db");
    EXPECT_TRUE(sdl::SavePath::ensureFolder(path));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "a/b/yarrowfell"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the database itself is not made here";
    EXPECT_TRUE(sdl::SavePath::ensureFolder(path)) << "an existing folder is fine";
    EXPECT_TRUE(sdl::SavePath::ensureFolder("save.db")) << "the working folder";
}

TEST(SavePathTest, fileInTheWayOfTheFolderIsReportedNotHidden) {
    sdltest::TempDir dir;
    // The temporary stream closes at the end of the statement, so a plain file is already on disk
    // where the folder would have to go.
    std::ofstream(dir.file("blocker")) << "x";
    sdltest::LogCapture logs;
    EXPECT_FALSE(sdl::SavePath::ensureFolder(dir.file("blocker/save.db")));
    EXPECT_EQ(logs.countContaining("Can not create the save folder"), 1u);
}

}  // namespace
