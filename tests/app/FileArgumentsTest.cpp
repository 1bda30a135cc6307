// The files named on the command line: only regular files (or outputs not
// made yet) pass, every other kind is named in the refusal, and inputs are
// read with a limit, never from a pipe or a device.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/FileArguments.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder with one file of every kind the checks tell apart: regular, named pipe,
// socket and device.
class FileArgumentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name make the folder unique, so tests running in parallel
        // do not remove each other's files.
        dir = fs::temp_directory_path() /
              ("yf-files-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        regular = (dir / "touches.txt").string();
        std::ofstream(regular) << "1 began 2 3\n";
        fifo = (dir / "pipe").string();
        mkfifo(fifo.c_str(), 0644);
        socketPath = (dir / "sock").string();
        // Binding is what creates the socket's file in the folder; nobody has to listen on it.
        sock = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // addr starts zeroed and the copy stops one byte short, so the path stays terminated.
        std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
        bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        device = (dir / "zero").string();
        // Making a device node needs privileges, a link to one does not. The checks must follow
        // the link to see the device behind it, while remove_all takes away only the link.
        fs::create_symlink("/dev/zero", device);
    }
    void TearDown() override {
        close(sock);
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string regular, fifo, socketPath, device;
    int sock = -1;
};

}  // namespace

TEST_F(FileArgumentsTest, onlyRegularFilesPassAndEveryOtherKindIsNamed) {
    const struct {
        std::string path;
        const char* kind;  // nullptr: accepted
    } cases[] = {
        {regular, nullptr},          {dir.string(), "is a folder"}, {fifo, "is a named pipe"},
        {socketPath, "is a socket"}, {device, "is a device"},
    };
    for (const auto& c : cases) {
        // Every kind goes through both checks, because an output that already exists must be a
        // regular file just as an input must.
        for (bool input : {true, false}) {
            SCOPED_TRACE(c.path + (input ? " as input" : " as output"));
            const std::string problem = input ? FileArguments::checkInput("--input", c.path)
                                              : FileArguments::checkOutput("--save", c.path);
            if (c.kind == nullptr) {
                EXPECT_EQ(problem, "");
            } else {
                EXPECT_NE(problem.find(c.kind), std::string::npos) << problem;
                EXPECT_NE(problem.find(c.path), std::string::npos) << "names the file";
                EXPECT_NE(problem.find(input ? "--input" : "--save"), std::string::npos);
            }
        }
    }
    // A path that does not exist is where the two differ: fine for an output, an error for an
    // input.
    const std::string missing = (dir / "not-yet.db").string();
    EXPECT_EQ(FileArguments::checkOutput("--save", missing), "") << "an output may be new";
    EXPECT_NE(FileArguments::checkInput("--input", missing).find("No such file"),
              std::string::npos);
}

TEST_F(FileArgumentsTest, theCommandLineChecksEveryFileFlag) {
    // A good set to start from: two outputs not made yet and an input that exists.
    AppOptions o;
    o.savePath = (dir / "new.db").string();
    o.recordFile = (dir / "new.rec").string();
    o.inputFile = regular;
    EXPECT_EQ(checkFileArguments(o), "");
    // Pointers to members let one loop spoil each file option in turn.
    const struct {
        std::string AppOptions::*field;
        const char* flag;
    } flags[] = {
        {&AppOptions::savePath, "--save"},     {&AppOptions::inputFile, "--input"},
        {&AppOptions::replayFile, "--replay"}, {&AppOptions::screenshotFile, "--screenshot"},
        {&AppOptions::recordFile, "--record"},
    };
    for (const auto& f : flags) {
        // A fresh copy each time leaves one bad field, so the refusal can only come from that one.
        // It must read like "--save" followed by the pipe's path.
        AppOptions bad = o;
        bad.*f.field = fifo;
        const std::string problem = checkFileArguments(bad);
        EXPECT_NE(problem.find(std::string(f.flag) + " " + fifo), std::string::npos) << problem;
    }
}

TEST_F(FileArgumentsTest, inputsAreReadWithALimitAndNeverFromAPipeOrDevice) {
    std::string text, error;
    ASSERT_TRUE(FileArguments::readInput(regular, &text, &error)) << error;
    EXPECT_EQ(text, "1 began 2 3\n");

    const std::string big = (dir / "big.txt").string();
    { std::ofstream(big) << "x"; }
    // Growing the file by resizing avoids writing 16 MiB; the added bytes read as zeros.
    fs::resize_file(big, FileArguments::kMaxInputBytes + 1);
    EXPECT_FALSE(FileArguments::readInput(big, &text, &error));
    EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;
    // The same file, shrunk by one byte to the limit itself, must now pass and arrive whole.
    fs::resize_file(big, FileArguments::kMaxInputBytes);
    EXPECT_TRUE(FileArguments::readInput(big, &text, &error)) << "exactly the limit is fine";
    EXPECT_EQ(text.size(), FileArguments::kMaxInputBytes);

    // Nothing writes into the pipe: a read that waited would hang the test.
    for (const std::string& path : {fifo, device, dir.string()}) {
        // The device would never reach an end, so it has to be refused by its kind and not by
        // reading up to the limit.
        EXPECT_FALSE(FileArguments::readInput(path, &text, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_NE(commandLineHelp().find("16 MiB"), std::string::npos) << "--help states the limit";
    EXPECT_NE(commandLineHelp().find("864000"), std::string::npos);
}
