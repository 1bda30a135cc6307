#pragma once
// What build this is: the game's version (the one the title screen shows)
// and the git commit the build was configured from ("unknown" outside git).
// Values only; printing them is the program's job.

#include <string>

class BuildInfo {
public:
    BuildInfo() = delete;

    static const char* version();
    static const char* commit();
    // "yarrowfell 1.4.2 (commit 0123abcd)"
    static std::string versionLine();
    // Where an installed program's assets are, relative to its folder
    // ("../share/games/yarrowfell").
    static const char* assetsFromProgram();
};
