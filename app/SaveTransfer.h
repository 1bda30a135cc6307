#pragma once
// --export-save and --import-save: the desktop's save written to a save file
// (engine/SaveFile, the web page's format too) and a save file taken in as
// the whole save. An import is all or nothing: a file that is refused, or a
// save that can not be written (another copy of the game holds it), leaves
// the save exactly as it was.

#include <string>

#include "app/AppOptions.h"
#include "engine/KeyValueStore.h"

class SaveTransfer {
public:
    struct Outcome {
        int exitCode = 0;     // 0 done, 1 refused or failed
        std::string message;  // one line for the player
    };

    SaveTransfer() = delete;

    static Outcome exportTo(engine::KeyValueStore& store, const std::string& file);
    static Outcome importFrom(engine::KeyValueStore& store, const std::string& file);

    // Opens the save at `savePath` and does what the options ask; prints the
    // outcome (stdout when done, stderr otherwise) and answers the exit code.
    static int run(const AppOptions& options, const std::string& savePath);
};
