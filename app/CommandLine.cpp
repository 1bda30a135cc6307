/*
 * Turns the program's arguments into an AppOptions, supplies the usage text, and checks the files
 * those options name. Parsing is one left-to-right pass that checks each value on its own,
 * followed by checks on combinations that need the whole command line. The first problem ends the
 * parse and comes back as a message in the result; nothing is printed here. Parsing looks at the
 * text of a path only, while checkFileArguments takes the filled options and passes their paths to
 * FileArguments. The limits quoted in the help and in the error messages come from shared
 * constants.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "app/FileArguments.h"
#include "util/MyUtil.h"

namespace {

// Accepts a decimal number only if the whole text is used up, and leaves `out` untouched on
// failure. "12" gives 12, while "12x" and "abc" fail because `end` stops at a letter. Leading
// blanks and a sign pass, as strtoll allows them, so callers check the range themselves.
bool parseLong(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

// The option list is kept by hand beside the parser: a flag added to parseCommandLine needs its
// line here as well.
std::string commandLineHelp() {
    // The literals join at compile time, and the first std::to_string makes the sum a std::string.
    // Shifting the byte limit right by 20 turns it into whole MiB; the frame limit prints as
    // 864000, which is 4 hours x 3600 s x 60 frames.
    return "usage: yarrowfell [options]\n"
           "  --help               show this list\n"
           "  --version            show the version and the build's commit\n"
           "  --headless           run without a window or sound card\n"
           "  --window             force the desktop window\n"
           "  --frames N           stop after N frames of 1/60 s\n"
           "  --save FILE          save database (default: $YARROWFELL_SAVE, else\n"
           "                       $XDG_DATA_HOME/yarrowfell/save.db)\n"
           "  --lang en|ja         language of the texts (default: the locale)\n"
           "  --seed S             seed of the random generator (default: the clock)\n"
           "  --scene NAME         start in a screen: title, tutorial, battle, endless,\n"
           "                       stage1, stage2, stage3, bossrush, quest, option,\n"
           "                       locklist, exit\n"
           "  --input FILE         inject touches, one per line: FRAME began|moved|ended X Y\n"
           "  --dump-tree FILE     write the running scene's node tree as JSON at the end\n"
           "  --assets DIR         folder with img/, snd_ogg/ and fonts/\n"
           "  --scale K            window size in multiples of the 200 x 300 canvas\n"
           "                       (default: the size the window was left at)\n"
           "  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --integer-scale      scale the canvas by whole numbers only\n"
           "  --screenshot FILE    write the last frame as a PNG\n"
           "  --autoplay           the CPU plays the player's character and presses\n"
           "                       the fight and retry buttons\n"
           "  --record FILE        write the seed, language, save at start and every\n"
           "                       touch with its frame; prints the final state hash\n"
           "  --replay FILE        play a recording back headless and check its hash\n"
           "  --check-maths        check that this build computes what every build does\n"
           "  --verbose            every log line on stderr too (otherwise information\n"
           "                       goes to $XDG_STATE_HOME/yarrowfell/yarrowfell.log\n"
           "                       and only warnings and errors to stderr)\n"
           "  --boards URL         post runs to the shared boards at URL (http or https;\n"
           "                       \"none\" keeps every score on this machine)\n"
           "  --boards-name NAME   the name the shared boards show for you\n"
           "  --export-save FILE   write the save to FILE (a text file the web page can\n"
           "                       import too) and exit\n"
           "  --import-save FILE   replace the save by the one in FILE (from this\n"
           "                       program or the web page) and exit; a damaged or\n"
           "                       foreign file is refused and the save kept\n"
           "\n"
           "controls:\n"
           "  mouse or touch       the finger: drag away from the hero, let go to attack;\n"
           "                       click or tap a button to press it\n"
           "  keyboard             hold Space (or Enter) to take the sling, arrows or WASD\n"
           "                       pull, Shift for fine steps, let go to attack; arrows,\n"
           "                       WASD or Tab move the focus frame between buttons and\n"
           "                       Enter or Space press it; Escape is back, P pauses,\n"
           "                       F11 or Alt+Enter toggles fullscreen\n"
           "  gamepad              the left stick pulls, letting it spring back (or A)\n"
           "                       attacks; the d-pad moves the focus, A presses, B is\n"
           "                       back, Start pauses\n"
           "  keys can be bound again in $XDG_CONFIG_HOME/yarrowfell/yarrowfell.conf,\n"
           "  [keys] section (man yarrowfell)\n"
           "  --input FILE         also takes key and pad lines: FRAME key down|up NAME,\n"
           "                       FRAME pad down|up BUTTON, FRAME pad axis leftx|lefty V\n"
           "\n"
           "--save, --input, --replay, --screenshot and --record name regular files\n"
           "(a missing --save, --screenshot or --record file is made); --input and\n"
           "--replay files are read up to " +
           std::to_string(FileArguments::kMaxInputBytes >> 20) +
           " MiB; --frames and the frames of touches\n"
           "go up to " +
           std::to_string(kLongestRunFrames) + " (four hours).\n";
}

// Returns the first problem found, in table order, or an empty string when no named file has one.
std::string checkFileArguments(const AppOptions& o) {
    const struct {
        const char* flag;
        // A reference into `o`, not a copy; the table lives only inside this call, so it can not
        // outlast the options.
        const std::string& path;
        // True for files the program reads, false for those it may write; it picks the check
        // below. The save counts as an output, since a missing one is made.
        bool input;
    } files[] = {
        {"--input", o.inputFile, true},
        {"--replay", o.replayFile, true},
        {"--save", o.savePath, false},
        {"--screenshot", o.screenshotFile, false},
        {"--record", o.recordFile, false},
        {"--import-save", o.importSaveFile, true},
        {"--export-save", o.exportSaveFile, false},
    };
    for (const auto& f : files) {
        // An empty path means the option was not given, as the parser refuses empty values for
        // these flags.
        if (f.path.empty()) continue;
        const std::string problem = f.input ? FileArguments::checkInput(f.flag, f.path)
                                            : FileArguments::checkOutput(f.flag, f.path);
        if (!problem.empty()) return problem;
    }
    return {};
}

// A flag given twice keeps its last value: "--frames 10 --frames 20" runs 20. Success never writes
// `ok`, so it relies on the value CommandLineResult starts with.
CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result, so a failed parse still carries the options read before the
    // error.
    auto fail = [&result](std::string message) {
        result.ok = false;
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like, and moves `i` past it so that the loop
        // does not read it as a flag. This is how "--frames -5" reaches the range check instead of
        // failing as an unknown option.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad option later in the line still makes the result
            // an error.
            result.helpRequested = true;
        } else if (flag == "--version") {
            result.versionRequested = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--window") {
            o.window = true;
        } else if (flag == "--fullscreen") {
            o.fullscreen = true;
        } else if (flag == "--integer-scale") {
            o.integerScale = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--verbose") {
            o.verbose = true;
        } else if (flag == "--check-maths") {
            o.checkMaths = true;
        } else if (flag == "--frames" || flag == "--seed" || flag == "--scale") {
            int64_t n = 0;
            if (!value(v) || !parseLong(v, n)) return fail(flag + " needs a whole number");
            if (flag == "--frames") {
                if (n < 0) return fail("--frames must not be negative");
                // Checked while the number is still 64 bits wide, so the narrowing to int below
                // can not change it. 0 is accepted.
                if (n > kLongestRunFrames) {
                    return fail("--frames must be at most " + std::to_string(kLongestRunFrames) +
                                " (four hours)");
                }
                o.frames = static_cast<int>(n);
            } else if (flag == "--seed") {
                if (!MyUtil::isSeedInRange(n)) {
                    return fail("--seed must be between 0 and " + std::to_string(MyUtil::kSeedMax) +
                                " (the random generator holds 48 bits)");
                }
                o.seed = n;
            } else {
                if (n < 1 || n > 16) return fail("--scale must be between 1 and 16");
                o.scale = static_cast<int>(n);
            }
        } else if (flag == "--lang") {
            if (!value(v) || (v != "en" && v != "ja")) return fail("--lang must be en or ja");
            o.lang = v;
        } else if (flag == "--save" || flag == "--scene" || flag == "--input" ||
                   flag == "--dump-tree" || flag == "--assets" || flag == "--screenshot" ||
                   flag == "--record" || flag == "--replay") {
            if (!value(v) || v.empty()) return fail(flag + " needs a value");
            if (flag == "--save")
                o.savePath = v;
            else if (flag == "--scene")
                o.scene = v;
            else if (flag == "--input")
                o.inputFile = v;
            else if (flag == "--dump-tree")
                o.dumpTreeFile = v;
            else if (flag == "--assets")
                o.assetsDir = v;
            else if (flag == "--record")
                o.recordFile = v;
            else if (flag == "--replay")
                o.replayFile = v;
            else
                o.screenshotFile = v;
        } else if (flag == "--export-save" || flag == "--import-save") {
            // Both branches are strings of `o`, so the conditional names the one to assign to.
            if (!value(v) || v.empty()) return fail(flag + " needs a file");
            (flag == "--export-save" ? o.exportSaveFile : o.importSaveFile) = v;
        } else if (flag == "--boards" || flag == "--boards-name") {
            if (!value(v) || v.empty()) return fail(flag + " needs a value");
            if (flag == "--boards-name") {
                // Any name that is not empty is taken as it stands; only the address has a form to
                // meet.
                o.boardsName = v;
            } else if (v != "none" && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0) {
                return fail("--boards needs an http:// or https:// address, or none");
            } else {
                o.boardsUrl = v;
            }
        } else {
            return fail("unknown option " + flag + " (see --help)");
        }
    }
    // The combinations are checked after the loop so that the order of the flags does not matter.
    if (o.headless && o.window) return fail("--headless and --window exclude each other");
    if (!o.exportSaveFile.empty() && !o.importSaveFile.empty())
        return fail("--export-save and --import-save exclude each other");
    if (!o.replayFile.empty()) {
        // A recording holds its own start and touches; nothing may add to them.
        if (o.window) return fail("--replay plays headless; it can not use --window");
        // The seed and frames are optionals and are tested for being present, not for their value,
        // so "--seed 0" or "--frames 0" also clashes with --replay.
        if (!o.recordFile.empty() || !o.inputFile.empty() || o.autoplay || o.seed ||
            !o.scene.empty() || !o.lang.empty() || o.frames) {
            return fail(
                "--replay takes the seed, language, screen, frames and touches from "
                "the recording; leave out --record, --input, --autoplay, --seed, "
                "--lang, --scene and --frames");
        }
        // Set only after --window has been ruled out, so the two are never both true in a
        // successful result. Giving --headless along with --replay is allowed and changes nothing.
        o.headless = true;
    }
    return result;
}
