/*
 * Writes and reads the text form of a recording: a first line naming the format, '#' lines for
 * seed, language, screen, save values, frame count and hash, and the input lines between them.
 * parse checks the first line, collects the '#' lines, then hands the same text to
 * InputScript::parse for the input. The writing methods must stay in step with these two parsers,
 * since what they print is what a replay reads. snapshot and restore carry the save values between
 * a store and the header.
 */
#include "app/Replay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Data/SaveKeys.h"
#include "app/FileArguments.h"
#include "engine/ControlNames.h"
#include "engine/KeyValueStore.h"
#include "util/MyUtil.h"

namespace {

// The caller passes only lines that start with '#', which is cut off here. Values go straight into
// r, so a repeated seed or hash line replaces the earlier one, while store lines add up.
bool parseHeaderLine(const std::string& line, Replay& r, std::string& problem) {
    std::istringstream in(line.substr(1));
    std::string word;
    in >> word;
    if (word == "seed") {
        if (!(in >> r.seed))
            problem = "a seed needs a whole number";
        else if (!MyUtil::isSeedInRange(r.seed))
            problem = "the seed must be between 0 and " + std::to_string(MyUtil::kSeedMax);
    } else if (word == "lang") {
        if (!(in >> r.lang) || (r.lang != "en" && r.lang != "ja")) problem = "lang is en or ja";
    } else if (word == "scene") {
        if (!(in >> r.scene)) problem = "scene needs a name";
    } else if (word == "frames") {
        int n = -1;
        // Zero frames is a valid count. The upper limit is not checked here but in runHeadless.
        if (!(in >> n) || n < 0)
            problem = "frames needs a count";
        else
            r.frames = n;
    } else if (word == "hash") {
        if (!(in >> r.hash) || r.hash.size() != 16) problem = "hash needs 16 hex digits";
    } else if (word == "store") {
        std::string kind;
        StoredValue v;
        if (!(in >> kind >> v.key >> v.value) || (kind != "int" && kind != "bool")) {
            problem = "store needs int|bool KEY VALUE";
        } else {
            v.boolean = kind == "bool";
            r.store.push_back(v);
        }
    }
    // Any other '#' line is a comment.
    return problem.empty();
}

// Why a recording of another format is refused.
std::string formatProblem(const std::string& version) {
    const std::string ours = std::to_string(Replay::kFormat);
    char* end = nullptr;
    const long n = std::strtol(version.c_str(), &end, 10);
    // strtol stops at the first character that is no digit, so "2x" is caught by end not standing
    // at the end of the text.
    if (version.empty() || end == nullptr || *end != '\0' || n <= 0) {
        return "not a yarrowfell recording (its format \"" + version + "\" is no number)";
    }
    if (n < Replay::kFormat) {
        return "recording format " + version + " is older than this program's format " + ours +
               ": its hash comes from an older game and can not be checked; record it again";
    }
    return "recording format " + version + " is newer than this program's format " + ours +
           ": update yarrowfell to replay it";
}

}  // namespace

Replay Replay::parse(const std::string& text) {
    Replay r;
    std::istringstream in(text);
    std::string line;
    // rfind from position 0 is a "starts with" test. The prefix alone tells a recording of another
    // format, which gets its own message below, from a file that is no recording at all.
    if (!std::getline(in, line) || line.rfind(kFirstLinePrefix, 0) != 0) {
        r.error = "not a yarrowfell recording (its first line is not \"" + std::string(kFirstLine) +
                  "\")";
        return r;
    }
    if (line != kFirstLine) {
        r.error = formatProblem(line.substr(std::string(kFirstLinePrefix).size()));
        return r;
    }
    int lineNo = 1;
    while (std::getline(in, line)) {
        ++lineNo;
        // A header's '#' must be the very first character. An indented one is not read here, and
        // InputScript::parse skips it as a comment.
        if (line.empty() || line[0] != '#') continue;
        std::string problem;
        if (!parseHeaderLine(line, r, problem)) {
            r.error = "recording line " + std::to_string(lineNo) + ": " + problem;
            return r;
        }
    }
    // The whole text is parsed again, not just what follows the header, so line numbers in error
    // messages match the file.
    r.input = InputScript::parse(text);
    if (!r.input.error.empty()) r.error = r.input.error;
    return r;
}

Replay Replay::load(const std::string& path) {
    std::string text;
    std::string error;
    if (!FileArguments::readInput(path, &text, &error)) {
        Replay r;
        r.error = "recording: " + error;
        return r;
    }
    return parse(text);
}

std::vector<StoredValue> Replay::snapshot(engine::KeyValueStore& store) {
    std::vector<StoredValue> values;
    // Every key of the save data (nothing else of the game lives in the
    // store); one is there when two different fallbacks read the same value.
    for (const SaveKeys::Key& key : SaveKeys::all()) {
        if (key.isBool) {
            const bool a = store.getBool(key.name, false);
            if (a == store.getBool(key.name, true)) values.push_back({key.name, true, a ? 1 : 0});
        } else {
            // A stored 5 reads as 5 both times and is kept, as is a stored 0. A missing key reads
            // as 0 and then 1, and is left out, so a replay also finds it missing.
            const int a = store.getInteger(key.name, 0);
            if (a == store.getInteger(key.name, 1)) values.push_back({key.name, false, a});
        }
    }
    return values;
}

// Sets only the listed keys; others keep what the store holds. The headless run calls this before
// it creates the session, so that the game starts from these values.
void Replay::restore(const std::vector<StoredValue>& values, engine::KeyValueStore& store) {
    for (const StoredValue& v : values) {
        if (v.boolean)
            store.setBool(v.key, v.value != 0);
        else
            store.setInteger(v.key, v.value);
    }
    store.flush();
}

std::string Replay::headerText(int64_t seed, const std::string& lang, const std::string& scene,
                               const std::vector<StoredValue>& store) {
    std::string text = std::string(kFirstLine) + "\n";
    text += "# seed " + std::to_string(seed) + "\n";
    text += "# lang " + lang + "\n";
    // An empty name must leave the line out: parseHeaderLine refuses a "scene" without a name.
    if (!scene.empty()) text += "# scene " + scene + "\n";
    for (const StoredValue& v : store) {
        text += std::string("# store ") + (v.boolean ? "bool " : "int ") + v.key + " " +
                std::to_string(v.value) + "\n";
    }
    return text;
}

std::string Replay::touchLine(int frame, ScriptedTouch::Phase phase, float x, float y) {
    const char* name = phase == ScriptedTouch::Phase::Began   ? "began"
                       : phase == ScriptedTouch::Phase::Moved ? "moved"
                       : phase == ScriptedTouch::Phase::Ended ? "ended"
                                                              : "cancelled";
    char line[96];
    // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001 and reads
    // as the same bits. Fewer could shift a touch slightly and let the replay drift from the
    // recorded hash.
    std::snprintf(line, sizeof line, "%d %s %.9g %.9g\n", frame, name, static_cast<double>(x),
                  static_cast<double>(y));
    return line;
}

std::string Replay::controlLine(const ScriptedControl& c) {
    char line[96];
    // The kind says which enum code was cast from, so each case has to cast back to its own to
    // find the right name.
    switch (c.kind) {
        case ScriptedControl::Kind::Key:
            std::snprintf(line, sizeof line, "%d key %s %s\n", c.frame, c.down ? "down" : "up",
                          engine::ControlNames::name(static_cast<engine::Key>(c.code)));
            break;
        case ScriptedControl::Kind::Button:
            std::snprintf(line, sizeof line, "%d pad %s %s\n", c.frame, c.down ? "down" : "up",
                          engine::ControlNames::name(static_cast<engine::PadButton>(c.code)));
            break;
        case ScriptedControl::Kind::Axis:
            // parseControl refuses values outside -1 to 1, so c.value must already lie in that
            // range for the line to be replayed.
            std::snprintf(line, sizeof line, "%d pad axis %s %.9g\n", c.frame,
                          engine::ControlNames::name(static_cast<engine::PadAxis>(c.code)),
                          static_cast<double>(c.value));
            break;
    }
    return line;
}

// These lines can come last because parse looks for '#' lines through the whole text. It takes
// them back only if frames is not negative and hash is 16 characters long.
std::string Replay::endText(int frames, const std::string& hash) {
    return "# frames " + std::to_string(frames) + "\n# hash " + hash + "\n";
}
