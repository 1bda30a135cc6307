#pragma once
// Parses the yarrowfell command line into AppOptions. Knows nothing of the
// backends; an unknown flag or a bad value is an error with a message that
// says what was wrong.

#include <string>
#include <vector>

#include "app/AppOptions.h"

struct CommandLineResult {
    AppOptions options;
    bool ok = true;
    bool helpRequested = false;
    bool versionRequested = false;  // --version
    std::string error;              // set when !ok
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// Empty when every file the options name is of the right kind (regular, or
// for an output not there yet), else a message naming the flag and the file.
std::string checkFileArguments(const AppOptions& options);

// The text printed by --help: every flag, one per line.
std::string commandLineHelp();
