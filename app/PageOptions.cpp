/*
 * Translates the page's "name=value" words into the program's own flags and lets parseCommandLine
 * judge them, so both ways in obey the same rules. Each word is tried on top of the options
 * accepted so far; one that fails leaves a message in refused and changes nothing else. The
 * accepted list is parsed a last time to give the final options.
 */
#include "app/PageOptions.h"

#include "app/CommandLine.h"
#include "app/SceneRegistry.h"

namespace {

// The address's names, as the program's flags.
struct PageName {
    const char* name;
    const char* flag;
    bool takesValue;  // false: a switch, on with 1, off with 0
};

// Besides "keep", which parse handles itself, these are the only names taken, so this table
// decides which flags an address can reach.
constexpr PageName kNames[] = {
    {"seed", "--seed", true},     {"lang", "--lang", true},
    {"scene", "--scene", true},   {"autoplay", "--autoplay", false},
    {"boards", "--boards", true}, {"boards-name", "--boards-name", true},
};

// Addresses are typed and pasted: what goes into a message is kept short.
std::string shown(const std::string& text) {
    if (text.size() <= 40) return text;
    // If byte 40 continues a character that began at byte 39, the cut moves back to 39 and the
    // whole character is dropped.
    size_t cut = 40;  // never inside a UTF-8 character
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace

PageOptions PageOptions::parse(const std::vector<std::string>& words) {
    PageOptions page;
    std::vector<std::string> kept;
    for (const std::string& word : words) {
        const size_t eq = word.find('=');
        // Only the first '=' splits, so a value may hold more of them. Without one the whole word
        // is the name and the value is empty, which makes a bare "autoplay" a refused switch.
        const std::string name = word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        if (name == "keep") {
            if (value == "1" || value == "0") {
                page.keepSave = value == "1";
            } else {
                page.refused.push_back("keep must be 1 or 0, got \"" + shown(value) + "\"");
            }
            continue;
        }
        const PageName* known = nullptr;
        for (const PageName& n : kNames) {
            if (name == n.name) known = &n;
        }
        if (known == nullptr) {
            page.refused.push_back("unknown option \"" + shown(name) + "\"");
            continue;
        }
        std::vector<std::string> option{known->flag};
        if (known->takesValue) {
            // Next to its flag, the value is only ever read as the flag's
            // value, whatever it starts with.
            option.push_back(value);
        } else if (value == "0") {
            continue;
        } else if (value != "1") {
            page.refused.push_back(std::string(known->name) + " must be 1 or 0, got \"" +
                                   shown(value) + "\"");
            continue;
        }
        if (name == "scene") {
            bool found = false;
            for (const SceneEntry& e : SceneRegistry::entries()) found = found || value == e.name;
            if (!found) {
                page.refused.push_back("unknown screen \"" + shown(value) +
                                       "\" (screens: " + SceneRegistry::names() + ")");
                continue;
            }
        }
        // The option is tried on a copy together with all those kept, so one that clashes with an
        // earlier option is itself refused and the earlier one stays.
        std::vector<std::string> tried = kept;
        tried.insert(tried.end(), option.begin(), option.end());
        const CommandLineResult r = parseCommandLine(tried);
        if (!r.ok) {
            page.refused.push_back(r.error);
            continue;
        }
        kept = std::move(tried);
    }
    page.options = parseCommandLine(kept).options;
    // Judged from the parsed options, not the words: a refused seed does not make the run a test.
    page.testStyle =
        page.options.seed.has_value() || !page.options.scene.empty() || page.options.autoplay;
    return page;
}
