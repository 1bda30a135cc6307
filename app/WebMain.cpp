// The yarrowfell program in a web page: the page hands its address's options
// as "name=value" words (?seed=7&lang=ja -> seed=7 lang=ja); the browser's
// frame callback runs the game after main returns.

#include <string>
#include <vector>

#include "app/PageOptions.h"
#include "app/WebRunner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // A mistyped option in the address is left out; the others still count.
    // The runtime stays alive after main returns (the page is linked so):
    // the frames go on from the browser's frame callback.
    return runWeb(PageOptions::parse(words));
}
