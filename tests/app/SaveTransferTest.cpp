// --export-save and --import-save: a save goes to a file and comes back
// into another save whole; a file that is refused, or a save another copy of
// the game holds, leaves the save exactly as it was. The program runs them
// from the command line with the save the window would use.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveTransfer.h"
#include "engine/SaveFile.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "support/TestServices.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteKeyValueStore;
using engine::StoredValue;

// A store that can not be listed fails the test here, so two empty lists from failed reads do not
// pass unnoticed as equal saves.
std::vector<StoredValue> valuesOf(engine::KeyValueStore& store) {
    std::vector<StoredValue> v;
    EXPECT_TRUE(store.listValues(v));
    return v;
}

void writeText(const std::string& file, const std::string& text) {
    // Binary mode keeps each byte as given, which matters for a file with a checksum. The unnamed
    // stream closes at the end of the statement, so the text is on disk when the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class SaveTransferTest : public ServicesTest {
protected:
    std::string at(const std::string& name) const { return env.dir + "/" + name; }
    // Covers both types with a positive and a negative number and both bool values. The program
    // test below expects the count of four in its output, so a value added here changes that text
    // too.
    void fill(SqliteKeyValueStore& s) {
        s.setInteger("totalKillNum", 19);
        s.setInteger("records.3", -7);
        s.setBool("tutorialDone", true);
        s.setBool("slingReverse", false);
        s.flush();
    }
};

}  // namespace

TEST_F(SaveTransferTest, aSaveExportedIntoAFileImportsIntoAnotherSaveWhole) {
    SqliteKeyValueStore from(at("from.db"));
    fill(from);
    const SaveTransfer::Outcome out = SaveTransfer::exportTo(from, at("save.txt"));
    ASSERT_EQ(out.exitCode, 0) << out.message;
    // No .part file may stay beside a finished export.
    EXPECT_FALSE(fs::exists(at("save.txt.part")));
    ASSERT_TRUE(engine::SaveFile::read(readText(at("save.txt"))).ok());

    SqliteKeyValueStore to(at("to.db"));
    to.setInteger("onlyHere", 5);  // the import replaces the save, it does not merge
    to.flush();
    const SaveTransfer::Outcome in = SaveTransfer::importFrom(to, at("save.txt"));
    ASSERT_EQ(in.exitCode, 0) << in.message;
    // Compares the full lists, so a value that is lost, added or changed in type shows up.
    EXPECT_EQ(valuesOf(to), valuesOf(from));
    EXPECT_EQ(to.getInteger("onlyHere", -1), -1);
}

TEST_F(SaveTransferTest, aRefusedFileLeavesTheSaveAsItWas) {
    SqliteKeyValueStore from(at("from.db"));
    fill(from);
    ASSERT_EQ(SaveTransfer::exportTo(from, at("good.txt")).exitCode, 0);
    const std::string good = readText(at("good.txt"));
    std::string edited = good;
    // "totalKillNum 19" is 15 characters long and so is its replacement: the file keeps its length
    // and its old sum line, and the number alone is different.
    edited.replace(edited.find("totalKillNum 19"), 15, "totalKillNum 99");
    // The cut file loses its sum line and the last three characters before it, while the edited
    // one keeps a sum that no longer fits. Each has to be told apart in the message.
    const struct {
        const char* what;
        std::string file;
        std::string content;  // not written when empty
        const char* said;
    } cases[] = {
        {"a file cut short", "cut.txt", good.substr(0, good.find("\nsum ") - 3), "cut short"},
        {"a file edited by hand", "edited.txt", edited, "checksum does not match"},
        {"another program's file", "other.txt", "{\"kills\": 19}\n", "not a Yarrowfell save"},
        {"no file at all", "missing.txt", "", "could not read"},
    };
    SqliteKeyValueStore save(at("save.db"));
    save.setInteger("totalKillNum", 3);
    save.flush();
    // One save goes through all the cases and is compared with this list after each, so the first
    // refusal that touches it is named.
    const std::vector<StoredValue> before = valuesOf(save);
    for (const auto& c : cases) {
        // missing.txt has no content and is therefore not created, which makes it the case of a
        // file that is not there.
        if (!c.content.empty()) writeText(at(c.file), c.content);
        const SaveTransfer::Outcome r = SaveTransfer::importFrom(save, at(c.file));
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_NE(r.message.find(c.said), std::string::npos) << c.what << ": " << r.message;
        EXPECT_NE(r.message.find("kept as it was"), std::string::npos) << c.what;
        EXPECT_EQ(valuesOf(save), before) << c.what;
    }
}

TEST_F(SaveTransferTest, aSaveAnotherCopyOfTheGameHoldsIsNotReplaced) {
    SqliteKeyValueStore from(at("from.db"));
    fill(from);
    ASSERT_EQ(SaveTransfer::exportTo(from, at("save.txt")).exitCode, 0);
    SqliteKeyValueStore running(at("save.db"));  // the game, playing
    running.setInteger("totalKillNum", 3);
    running.flush();
    {
        // The first store is still open and holds the save, so this one gets a read-only copy. The
        // file to import is good, which leaves the held save as the reason for the refusal.
        SqliteKeyValueStore second(at("save.db"));
        ASSERT_TRUE(second.readOnlyCopy());
        const SaveTransfer::Outcome r = SaveTransfer::importFrom(second, at("save.txt"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.message.find("kept as it was"), std::string::npos) << r.message;
    }
    EXPECT_EQ(running.getInteger("totalKillNum", 0), 3);
}

// The program: the save the window uses ($YARROWFELL_SAVE here), exported
// and imported into another, and a refused import that keeps it.
TEST_F(SaveTransferTest, theProgramExportsAndImportsTheWindowsSave) {
    std::error_code ec;
    // Starts from the path of the running test binary, goes up two levels and then into app. An
    // error in reading the link lands in ec, and the test is skipped.
    const fs::path program =
        fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "yarrowfell";
    if (ec || !fs::exists(program)) GTEST_SKIP() << "the yarrowfell program is not built yet";
    {
        // Closed at the end of the block, so that the program can open the save as its only
        // holder.
        SqliteKeyValueStore s(at("player.db"));
        fill(s);
    }
    // Runs the program through the shell with its own save and state directory and gives its exit
    // code, or -1 when it did not exit normally. Both output streams go to out.txt, which each run
    // overwrites, so read it before the next call. The time limit keeps a program that hangs from
    // blocking the tests.
    auto run = [&](const std::string& save, const std::string& args) {
        const std::string cmd = "YARROWFELL_SAVE=" + save + " XDG_STATE_HOME=" + env.dir +
                                " timeout 60 " + program.string() + " " + args + " >" +
                                at("out.txt") + " 2>&1 </dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run(at("player.db"), "--export-save " + at("mine.txt")), 0)
        << readText(at("out.txt"));
    EXPECT_NE(readText(at("out.txt")).find("4 values"), std::string::npos);
    ASSERT_EQ(run(at("other.db"), "--import-save " + at("mine.txt")), 0) << readText(at("out.txt"));
    {
        // Both stores must be closed again before the next run of the program opens other.db.
        SqliteKeyValueStore player(at("player.db"));
        SqliteKeyValueStore other(at("other.db"));
        EXPECT_EQ(valuesOf(other), valuesOf(player));
    }
    writeText(at("bad.txt"), "not a save\n");
    EXPECT_EQ(run(at("other.db"), "--import-save " + at("bad.txt")), 1);
    EXPECT_NE(readText(at("out.txt")).find("refused"), std::string::npos)
        << readText(at("out.txt"));
    SqliteKeyValueStore other(at("other.db"));
    // 19 came with the good import, so the refused one after it has changed nothing.
    EXPECT_EQ(other.getInteger("totalKillNum", 0), 19);
    // Nothing to export is said, and no empty save is made.
    EXPECT_EQ(run(at("none.db"), "--export-save " + at("none.txt")), 1);
    EXPECT_FALSE(fs::exists(at("none.db")));
    EXPECT_FALSE(fs::exists(at("none.txt")));
}
