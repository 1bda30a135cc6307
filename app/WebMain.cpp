// The yarrowfell program in a web page: the page hands its query as
// command-line flags (?seed=7&lang=ja -> --seed 7 --lang ja); the browser's
// frame callback runs the game after main returns.

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WebRunner.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A mistyped option in the address is left out; the others still count.
    std::vector<std::string> refused;
    const AppOptions options = parsePageOptions(args, &refused);
    for (const std::string& why : refused) {
        engine::logError("Page option ignored: %s; the game plays without it", why.c_str());
    }
    // The runtime stays alive after main returns (the page is linked so):
    // the frames go on from the browser's frame callback.
    return runWeb(options);
}
