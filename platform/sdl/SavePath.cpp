/*
 * Picks the save file's path by trying the inputs in a fixed order, stopping at the first usable
 * one, and separately makes the folder above it. Only fromEnvironment reads the process
 * environment; resolve works from the struct alone, so its rules can be run on made-up inputs.
 */
#include "platform/sdl/SavePath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace sdl {

namespace {

const char* kFileName = "save.db";
const char* kAppFolder = "yarrowfell";

// getenv gives null for an unset variable, which a std::string can not be built from. Unset and
// empty come out the same, and resolve skips both.
std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

std::string SavePath::resolve(const SavePathInputs& in) {
    // The flag and YARROWFELL_SAVE name the file itself and are taken as given, even when
    // relative.
    if (!in.flag.empty()) return in.flag;
    if (!in.envSave.empty()) return in.envSave;
    namespace fs = std::filesystem;
    if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute()) {
        return (fs::path(in.xdgDataHome) / kAppFolder / kFileName).string();
    }
    if (!in.home.empty() && fs::path(in.home).is_absolute()) {
        return (fs::path(in.home) / ".local" / "share" / kAppFolder / kFileName).string();
    }
    engine::logError(
        "No HOME or XDG_DATA_HOME folder: the save data goes to ./%s in the "
        "working folder (use --save FILE to choose).",
        kFileName);
    return kFileName;
}

SavePathInputs SavePath::fromEnvironment(const std::string& flag) {
    return {flag, envOrEmpty("YARROWFELL_SAVE"), envOrEmpty("XDG_DATA_HOME"), envOrEmpty("HOME")};
}

bool SavePath::ensureFolder(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) return true;  // the working folder exists already
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code statError;
    // The result of create_directories is not used, because it is false for a folder that already
    // exists too.
    if (!ec && fs::is_directory(folder, statError)) return true;
    const std::string why = ec ? ec.message() : std::string("a file is in the way");
    engine::logError("Can not create the save folder %s (%s): the game will not be saved.",
                     folder.string().c_str(), why.c_str());
    return false;
}

}  // namespace sdl
