/*
 * Holds one list of key names per action and keeps every key name under at most one action, which
 * the reverse lookup relies on. The constructor fills in the defaults, and rebind() is the only
 * other place that changes the lists. It parses the requests into a working copy, settles
 * conflicts there and stores the result at the end. Key names pass through the caller's namer
 * first, because lookups compare them exactly. The mapping between actions and Key values is a
 * fixed pair of switches that rebinding does not touch.
 */
#include "engine/KeyBindings.h"

#include <algorithm>

#include "engine/Services.h"

namespace engine {

namespace {

// Indexed by Action, so the order must follow the enum.
constexpr const char* kNames[] = {"left", "right", "up",    "down", "sling",     "press",
                                  "back", "fine",  "pause", "next", "fullscreen"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == KeyBindings::kActions);

// Action::Count gives kActions, one past the end, so name() and keys() check the range before
// indexing.
size_t at(KeyBindings::Action a) {
    return static_cast<size_t>(a);
}

// Strips spaces and tabs at both ends only: " Left Shift " becomes "Left Shift". Blank text gives
// an empty string.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

}  // namespace

KeyBindings::KeyBindings() {
    bound[at(Action::Left)] = {"Left", "A"};
    bound[at(Action::Right)] = {"Right", "D"};
    bound[at(Action::Up)] = {"Up", "W"};
    bound[at(Action::Down)] = {"Down", "S"};
    bound[at(Action::Sling)] = {"Space"};
    bound[at(Action::Press)] = {"Return", "Keypad Enter"};
    bound[at(Action::Back)] = {"Escape"};
    bound[at(Action::Fine)] = {"Left Shift", "Right Shift"};
    bound[at(Action::Pause)] = {"P", "Pause"};
    bound[at(Action::Next)] = {"Tab"};
    bound[at(Action::Fullscreen)] = {"F11"};
}

// Built on first use and shared from then on; rebind() copies single actions back from it.
const KeyBindings& KeyBindings::defaults() {
    static const KeyBindings game;
    return game;
}

const KeyBindings& KeyBindings::installed() {
    const KeyBindings* keys = services().keys;
    return keys != nullptr ? *keys : defaults();
}

const char* KeyBindings::name(Action action) {
    return at(action) < kActions ? kNames[at(action)] : "?";
}

// The match is exact and case-sensitive: "left" is found, "Left" is not.
std::optional<KeyBindings::Action> KeyBindings::action(const std::string& name) {
    for (size_t i = 0; i < kActions; ++i) {
        if (name == kNames[i]) return static_cast<Action>(i);
    }
    return std::nullopt;
}

std::string KeyBindings::actionList() {
    std::string out;
    for (const char* n : kNames) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

std::optional<Key> KeyBindings::gameKey(Action action) {
    switch (action) {
        case Action::Left:
            return Key::Left;
        case Action::Right:
            return Key::Right;
        case Action::Up:
            return Key::Up;
        case Action::Down:
            return Key::Down;
        case Action::Sling:
            return Key::Space;
        case Action::Press:
            return Key::Enter;
        case Action::Fine:
            return Key::Shift;
        case Action::Pause:
            return Key::P;
        case Action::Next:
            return Key::Tab;
        case Action::Back:
        case Action::Fullscreen:
        case Action::Count:
            break;
    }
    return std::nullopt;
}

// Wider than the inverse of gameKey(): Key::A and Key::Left both give Left, and Escape gives Back
// although gameKey(Back) is empty.
std::optional<KeyBindings::Action> KeyBindings::actionOf(Key key) {
    switch (key) {
        case Key::Left:
        case Key::A:
            return Action::Left;
        case Key::Right:
        case Key::D:
            return Action::Right;
        case Key::Up:
        case Key::W:
            return Action::Up;
        case Key::Down:
        case Key::S:
            return Action::Down;
        case Key::Space:
            return Action::Sling;
        case Key::Enter:
            return Action::Press;
        case Key::Escape:
            return Action::Back;
        case Key::Shift:
            return Action::Fine;
        case Key::P:
            return Action::Pause;
        case Key::Tab:
            return Action::Next;
        case Key::Count:
            break;
    }
    return std::nullopt;
}

const std::vector<std::string>& KeyBindings::keys(Action action) const {
    // Gives an out-of-range action an empty list that outlives the call, since the result is a
    // reference.
    static const std::vector<std::string> none;
    return at(action) < kActions ? bound[at(action)] : none;
}

std::string KeyBindings::describe(Action action) const {
    return joined(keys(action));
}

// The first match is the only one, because no key is held by two actions.
std::optional<KeyBindings::Action> KeyBindings::actionOfKey(const std::string& keyName) const {
    for (size_t i = 0; i < kActions; ++i) {
        for (const std::string& k : bound[i]) {
            if (k == keyName) return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

std::vector<std::string> KeyBindings::rebind(const std::vector<Request>& requests,
                                             const KeyNamer& namer) {
    std::vector<std::string> problems;
    std::array<int, kActions> askedOn{};  // the line of the player's keys, 0 for the defaults
    // Starting from the current keys leaves unmentioned actions as they are. A later request for
    // the same action replaces an earlier one.
    std::array<std::vector<std::string>, kActions> wanted = bound;
    for (const Request& r : requests) {
        const std::string where = "yarrowfell.conf line " + std::to_string(r.line) + ": ";
        const auto a = action(r.action);
        if (!a) {
            problems.push_back(where + "no key action \"" + r.action + "\" (there are " +
                               actionList() + "); ignored");
            continue;
        }
        std::vector<std::string> keys;
        std::string unknown;
        size_t from = 0;
        // With "A, D" the words are "A" and " D", then from is 5, past the size of 4, and the loop
        // ends. Using <= lets from equal the size after a trailing comma, where substr() still
        // gives an empty word that is skipped.
        while (from <= r.keys.size()) {
            const size_t comma = std::min(r.keys.find(',', from), r.keys.size());
            const std::string word = trim(r.keys.substr(from, comma - from));
            from = comma + 1;
            if (word.empty()) continue;
            const std::string key = namer(word);
            if (key.empty()) {
                // One unknown name refuses the whole request, even if the names before it were
                // good.
                unknown = word;
                break;
            }
            // Duplicates are checked after naming, so two spellings that the namer maps to one key
            // count once.
            bool seen = false;
            for (const std::string& k : keys) seen |= k == key;
            if (!seen) keys.push_back(key);
        }
        const std::string keeps = std::string(name(*a)) + " keeps " + joined(wanted[at(*a)]);
        if (!unknown.empty()) {
            problems.push_back(where + "\"" + unknown + "\" is no key name (such as Left, A, " +
                               "Space, Return, Left Ctrl, F5): " + keeps);
        } else if (keys.empty()) {
            problems.push_back(where + name(*a) + " has no key: " + keeps);
        } else {
            wanted[at(*a)] = keys;
            askedOn[at(*a)] = r.line;
        }
    }
    // A key may do one thing only: both actions of a key bound twice keep
    // their defaults, until no key is bound twice (the defaults never are).
    for (bool clash = true; clash;) {
        // Restarts the search after each reset, since restored defaults can clash anew. With left
        // = X, sling = A and back = X, left and back are reset first; left then holds A again, so
        // sling is reset too. Each pass returns at least one changed action to its defaults, so
        // the loop ends.
        clash = false;
        for (size_t i = 0; i < kActions && !clash; ++i) {
            for (size_t j = i + 1; j < kActions && !clash; ++j) {
                for (const std::string& k : wanted[i]) {
                    bool both = false;
                    for (const std::string& other : wanted[j]) both |= other == k;
                    if (!both) continue;
                    clash = true;
                    // The later of the two request lines; an action that was not requested, or was
                    // already reset, counts as 0.
                    const int line = std::max(askedOn[i], askedOn[j]);
                    // Copies k into the text before the reset below, because k refers into
                    // wanted[i], which is about to be overwritten.
                    std::string message = "yarrowfell.conf line " + std::to_string(line) + ": " +
                                          k + " is bound to both " + kNames[i] + " and " +
                                          kNames[j] + ", refused:";
                    for (size_t a : {i, j}) {
                        wanted[a] = defaults().bound[a];
                        askedOn[a] = 0;
                        message += std::string(a == i ? " " : "; ") + kNames[a] + " keeps " +
                                   joined(wanted[a]);
                    }
                    problems.push_back(message);
                    // Must leave the loop here: the list it walks has just been replaced.
                    break;
                }
            }
        }
    }
    bound = wanted;
    return problems;
}

}  // namespace engine
