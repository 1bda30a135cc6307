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

// The options a web page hands over from its address: each flag with its
// value is kept or refused on its own, so one mistyped option costs only
// itself. Every refusal is added to `refused` as the parser's message.
AppOptions parsePageOptions(const std::vector<std::string>& args,
                            std::vector<std::string>* refused);

// Empty when every file the options name is of the right kind (regular, or
// for an output not there yet), else a message naming the flag and the file.
std::string checkFileArguments(const AppOptions& options);

// The text printed by --help: every flag, one per line.
std::string commandLineHelp();
