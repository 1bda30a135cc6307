#pragma once
// Where the desktop save database lives: the --save flag, else the
// YARROWFELL_SAVE variable, else $XDG_DATA_HOME/yarrowfell/save.db, else
// ~/.local/share/yarrowfell/save.db. Decides the path and makes its folder;
// never opens or touches the database itself.

#include <string>

namespace sdl {

struct SavePathInputs {
    std::string flag;         // --save FILE, empty when not given
    std::string envSave;      // $YARROWFELL_SAVE
    std::string xdgDataHome;  // $XDG_DATA_HOME
    std::string home;         // $HOME
};

class SavePath {
public:
    SavePath() = delete;

    // The path the rules above give. A relative XDG_DATA_HOME is ignored, as
    // the XDG rules ask; with no usable home either the file goes in the
    // working folder (after a log line).
    static std::string resolve(const SavePathInputs& in);

    // The inputs read from the process environment, with `flag` from the
    // command line.
    static SavePathInputs fromEnvironment(const std::string& flag);

    // Creates the folder that will hold `path` (and its parents). Answers
    // false after a log line when it can not.
    static bool ensureFolder(const std::string& path);
};

}  // namespace sdl
