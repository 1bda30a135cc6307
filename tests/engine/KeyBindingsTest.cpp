// Rebinding the keyboard: the player's lines over the game's keys, and every
// conflict, unknown name and empty binding refused with a message while the
// actions concerned keep their default keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/KeyBindings.h"
#include "engine/Services.h"

using engine::KeyBindings;
using Action = KeyBindings::Action;

namespace {

// Key names as a backend would spell them: a small known set, any case.
std::string namer(const std::string& name) {
    // The spelling in this table is what ends up in the bindings: a request for "left ctrl" comes
    // back as "Left Ctrl". "Hyper" must stay out of it, because the unknown-name case below relies
    // on that.
    static const char* known[] = {
        "Left",  "Right", "Up",     "Down",         "A",         "D",          "W",           "S",
        "Q",     "Space", "Return", "Keypad Enter", "Escape",    "Left Shift", "Right Shift", "P",
        "Pause", "Tab",   "F11",    "Left Ctrl",    "Backspace", "F5",         "J",           "K"};
    for (const char* k : known) {
        std::string a = k, b = name;
        // Both copies are lowered so case does not count. "F5" and "f5" give the same "F5", which
        // is what lets the line "F5, f5" end as a single key.
        std::transform(a.begin(), a.end(), a.begin(), ::tolower);
        std::transform(b.begin(), b.end(), b.begin(), ::tolower);
        if (a == b) return k;
    }
    // An empty result means the name is unknown; for "Hyper" it leads to the "is no key name"
    // message.
    return {};
}

// Puts the whole table in one string, so a single comparison covers every action and a failed case
// can print all of them. The cast relies on the actions being numbered from 0 up to kActions - 1.
std::string all(const KeyBindings& b) {
    std::string out;
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const auto a = static_cast<Action>(i);
        // `out` is empty only on the first pass, so the separator goes between entries and not in
        // front: "left: Left, A", then " | right: Right, D".
        out += std::string(out.empty() ? "" : " | ") + KeyBindings::name(a) + ": " + b.describe(a);
    }
    return out;
}

}  // namespace

TEST(KeyBindingsTest, theDefaultsAreTheGamesKeysAndEachKeyDoesOneThing) {
    const KeyBindings& d = KeyBindings::defaults();
    EXPECT_EQ(all(d),
              "left: Left, A | right: Right, D | up: Up, W | down: Down, S | sling: Space | "
              "press: Return, Keypad Enter | back: Escape | fine: Left Shift, Right Shift | "
              "pause: P, Pause | next: Tab | fullscreen: F11");
    EXPECT_EQ(d.actionOfKey("D"), Action::Right);
    // A key bound to nothing has to give an empty optional, not some fallback action.
    EXPECT_EQ(d.actionOfKey("F1"), std::nullopt);
    // Every action that reaches the game names a game key of its own.
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const auto a = static_cast<Action>(i);
        // Actions without a game key are skipped. For the others the trip from action to game key
        // and back must end where it began, so two actions sharing one game key would fail here
        // for at least one of them.
        if (const auto k = KeyBindings::gameKey(a)) {
            EXPECT_EQ(KeyBindings::actionOf(*k), a);
        }
    }
}

// Each case hands its lines to rebind as one batch. The swap shows why: sling takes Return while
// press still has it by default, and that is no conflict because press moves to Space in the same
// batch.
TEST(KeyBindingsTest, playersLinesAreTakenOrRefusedWithTheDefaultsKept) {
    struct Case {
        const char* what;
        std::vector<KeyBindings::Request> lines;
        std::vector<std::pair<Action, std::string>> keys;  // what the actions end with
        std::vector<std::string> messages;                 // a part of each message, in order
    };
    // Refusals can chain. When back asks for Return and press for Space, press is refused because
    // sling keeps Space; press then has Return again, so back is refused too. That is why the
    // message about Space comes first although back's line stands earlier.
    const Case cases[] = {
        {"nothing asked", {}, {{Action::Sling, "Space"}}, {}},
        {"a new key, any case",
         {{"sling", "left ctrl", 3}},
         {{Action::Sling, "Left Ctrl"}, {Action::Press, "Return, Keypad Enter"}},
         {}},
        {"two keys swapped in one go",
         {{"sling", "Return", 2}, {"press", "Space", 3}},
         {{Action::Sling, "Return"}, {Action::Press, "Space"}},
         {}},
        {"a key already another action's",
         {{"press", "Space", 4}},
         {{Action::Press, "Return, Keypad Enter"}, {Action::Sling, "Space"}},
         {"line 4: Space is bound to both sling and press, refused: sling keeps Space; press "
          "keeps Return, Keypad Enter"}},
        {"a refusal that frees nothing for the next",
         {{"back", "Return", 2}, {"press", "Space", 3}},
         {{Action::Back, "Escape"},
          {Action::Press, "Return, Keypad Enter"},
          {Action::Sling, "Space"}},
         {"Space is bound to both sling and press", "Return is bound to both press and back"}},
        {"two of the player's own lines on one key",
         {{"left", "Q", 2}, {"right", "Q, K", 5}},
         {{Action::Left, "Left, A"}, {Action::Right, "Right, D"}},
         {"line 5: Q is bound to both left and right"}},
        {"an action the game does not have",
         {{"jump", "J", 7}},
         {{Action::Up, "Up, W"}},
         {"line 7: no key action \"jump\" (there are left, right, up"}},
        {"a key name nobody knows",
         {{"sling", "Space, Hyper", 2}},
         {{Action::Sling, "Space"}},
         {"line 2: \"Hyper\" is no key name (such as Left, A, Space, Return, Left Ctrl, F5): "
          "sling keeps Space"}},
        {"no key at all",
         {{"back", " , ", 9}},
         {{Action::Back, "Escape"}},
         {"line 9: back has no key"}},
        {"a key twice in one line, the last line for an action wins",
         {{"pause", "J", 2}, {"pause", "F5, f5", 3}},
         {{Action::Pause, "F5"}},
         {}},
        {"the fullscreen key and back",
         {{"fullscreen", "F5", 2}, {"back", "Backspace, Escape", 3}},
         {{Action::Fullscreen, "F5"}, {Action::Back, "Backspace, Escape"}},
         {}},
    };
    for (const Case& c : cases) {
        // Fresh bindings for each case, so "keeps its keys" means the defaults and not what an
        // earlier case left.
        KeyBindings b;
        const std::vector<std::string> problems = b.rebind(c.lines, namer);
        for (const auto& [action, keys] : c.keys) {
            EXPECT_EQ(b.describe(action), keys) << c.what << ": " << KeyBindings::name(action);
        }
        // Must stop the test on a mismatch: the loop below indexes c.messages by the number of
        // problems and would run past its end.
        ASSERT_EQ(problems.size(), c.messages.size()) << c.what << ": " << all(b);
        for (size_t i = 0; i < problems.size(); ++i) {
            EXPECT_NE(problems[i].find(c.messages[i]), std::string::npos)
                << c.what << ": " << problems[i];
        }
        // Whatever was asked, no key ends bound twice.
        std::vector<std::string> seen;
        for (size_t i = 0; i < KeyBindings::kActions; ++i) {
            for (const std::string& k : b.keys(static_cast<Action>(i))) {
                // Counted before the key is added, over the keys of all actions so far, so it
                // catches a repeat within one action as well as a key shared by two.
                EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << c.what << ": " << k;
                seen.push_back(k);
            }
        }
    }
}

TEST(KeyBindingsTest, theInstalledBindingsAreTheBackendsElseTheDefaults) {
    // The services are global to the program. This copy is put back at the end so the tests that
    // follow do not run with this one's bindings.
    const engine::Services saved = engine::services();
    engine::Services s = saved;
    s.keys = nullptr;
    engine::installServices(s);
    // Compares addresses: with no bindings installed, the very defaults object must come back, not
    // an equal copy.
    EXPECT_EQ(&KeyBindings::installed(), &KeyBindings::defaults());
    KeyBindings mine;
    mine.rebind({{"sling", "J", 1}}, namer);
    // Only a pointer is handed over, so `mine` has to live until the saved services are installed
    // again.
    s.keys = &mine;
    engine::installServices(s);
    EXPECT_EQ(KeyBindings::installed().describe(Action::Sling), "J");
    engine::installServices(saved);
}
