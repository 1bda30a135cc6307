// The yarrowfell program: parses the command line and hands it to the
// headless runner or, where SDL2 was built in, the desktop window.

#include <cstdio>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/PortableMathCheck.h"
#include "app/SaveTransfer.h"
#if YF_HAVE_SDL
#include "app/DesktopRunner.h"
#include "platform/sdl/SavePath.h"
#endif

// Works through the possible jobs in a fixed order, and the first that applies ends the program:
// refused arguments, version, help, file check, maths check, save transfer, then a game run.
// Status 2 means the request was refused here, and 1 that the maths check found differences. Save
// transfers and game runs return their own runner's status.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "yarrowfell: %s\n", parsed.error.c_str());
        return 2;
    }
    // With both flags given, help wins: this test fails and the next branch prints the help.
    if (parsed.versionRequested && !parsed.helpRequested) {
        std::printf("%s\n", BuildInfo::versionLine().c_str());
        return 0;
    }
    if (parsed.helpRequested) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    // Comes after version and help, so a bad file name can't keep those from answering.
    const std::string badFile = checkFileArguments(parsed.options);
    if (!badFile.empty()) {
        std::fprintf(stderr, "yarrowfell: %s\n", badFile.c_str());
        return 2;
    }
    if (parsed.options.checkMaths) {
        const std::vector<std::string> problems = PortableMathCheck::run();
        for (const std::string& p : problems) std::fprintf(stderr, "yarrowfell: %s\n", p.c_str());
        std::printf("maths: %d results %s\n", PortableMathCheck::entryCount(),
                    problems.empty() ? "the same as every build" : "DIFFER from other builds");
        return problems.empty() ? 0 : 1;
    }
    if (!parsed.options.exportSaveFile.empty() || !parsed.options.importSaveFile.empty()) {
        // The player's save, as the window finds it (headless builds: --save only).
        std::string savePath = parsed.options.savePath;
#if YF_HAVE_SDL
        savePath = sdl::SavePath::resolve(sdl::SavePath::fromEnvironment(savePath));
        // Only an import asks for the folder; an export alone skips this.
        if (!parsed.options.importSaveFile.empty()) sdl::SavePath::ensureFolder(savePath);
#endif
        // Tested after the SDL lookup, which replaces the path. Without SDL, empty means --save
        // gave no name.
        if (savePath.empty()) {
            std::fprintf(stderr,
                         "yarrowfell: this build has no save of its own: name one with "
                         "--save FILE\n");
            return 2;
        }
        return SaveTransfer::run(parsed.options, savePath);
    }
#if YF_HAVE_SDL
    // A picture needs pixels: SDL's software renderer draws a headless run's
    // frames offscreen.
    if (parsed.options.headless && !parsed.options.screenshotFile.empty() &&
        parsed.options.replayFile.empty()) {
        // Headless with a screenshot and no replay ends here; add a replay file and the same
        // request goes to runHeadless.
        return runDesktop(parsed.options);
    }
#endif
    if (parsed.options.headless) return runHeadless(parsed.options);
#if YF_HAVE_SDL
    return runDesktop(parsed.options);
#else
    std::fprintf(stderr, "yarrowfell: built without SDL2; running headless\n");
    // Lacking a window is not an error: the notice goes to stderr and the status is the headless
    // run's.
    return runHeadless(parsed.options);
#endif
}
